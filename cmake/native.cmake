# Native Linux build: the portable logic with its tests under the sanitizers.
option(VELMORA_SANITIZE "Build with AddressSanitizer and UBSan" ON)
if(VELMORA_SANITIZE)
  set(VELMORA_SAN_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_compile_options(velmora_core PRIVATE ${VELMORA_SAN_FLAGS})
  target_link_options(velmora_core PUBLIC ${VELMORA_SAN_FLAGS})
endif()

# The password record's PBKDF2 and random bytes: the distribution's OpenSSL,
# the reference the Windows build's bcrypt.dll is checked against.
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
target_link_libraries(velmora_core PUBLIC OpenSSL::Crypto)

find_package(GTest REQUIRED)
include(GoogleTest)
file(GLOB VELMORA_NATIVE_TESTS CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/tests/native/*.cpp ${CMAKE_SOURCE_DIR}/tests/native/support/*.cpp)
add_executable(velmora_native_tests ${VELMORA_NATIVE_TESTS})
target_include_directories(velmora_native_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/native)
target_compile_options(velmora_native_tests PRIVATE ${VELMORA_WARNINGS} ${VELMORA_SAN_FLAGS})
target_link_libraries(velmora_native_tests PRIVATE velmora_core GTest::gtest_main)
target_compile_definitions(velmora_native_tests PRIVATE
  VELMORA_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data")
gtest_discover_tests(velmora_native_tests DISCOVERY_TIMEOUT 60)

# Benchmarks: plain optimised code, no sanitizers.
find_package(benchmark QUIET)
file(GLOB VELMORA_BENCHES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/native/*.cpp)
if(benchmark_FOUND AND VELMORA_BENCHES)
  add_library(velmora_core_bench STATIC ${VELMORA_CORE_SOURCES})
  target_include_directories(velmora_core_bench PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests/native)
  add_executable(velmora_native_bench ${VELMORA_BENCHES}
                 ${CMAKE_SOURCE_DIR}/tests/native/support/iconv_codec.cpp
                 ${CMAKE_SOURCE_DIR}/tests/native/support/posix_file_system.cpp)
  target_link_libraries(velmora_core_bench PUBLIC OpenSSL::Crypto)
  target_link_libraries(velmora_native_bench PRIVATE velmora_core_bench benchmark::benchmark)
endif()

# Checks of the set-up and Wine scripts themselves.
file(GLOB VELMORA_SCRIPT_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/scripts/*.sh)
foreach(script IN LISTS VELMORA_SCRIPT_TESTS)
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME script_${name} COMMAND bash ${script})
endforeach()
