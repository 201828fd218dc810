# Windows build: velmora.exe and the Windows-side tests, one static exe each.
enable_language(RC)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
# Optimised for size: against -O3 the exe is 120 kB smaller and starts and
# ticks no slower under Wine (bench/startup.sh, bench/music.sh). clang also
# optimises the program's own code and TagLib (built alike) as one at the
# exe's link. Only those: a test's own call of std::call_once (through
# <future>, say) reaches libstdc++'s thread-local state by a name that lld
# cannot resolve for link-time code. LTO is no option with GCC: GCC 12 fails
# inside its dead-store pass.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(VELMORA_SIZE_FLAGS "-Oz")
  set(VELMORA_LTO -flto)
else()
  set(VELMORA_SIZE_FLAGS "-Os")
  set(VELMORA_LTO)
endif()
foreach(lang C CXX)
  string(REGEX REPLACE "-O[0-9sz]" "${VELMORA_SIZE_FLAGS}" CMAKE_${lang}_FLAGS_RELEASE "${CMAKE_${lang}_FLAGS_RELEASE}")
endforeach()

# Every exe is linked by lld: GNU ld's mingw script keeps every function's
# unwind data (.pdata/.xdata) as a root, so --gc-sections drops little of
# libstdc++; lld drops them with their function. Debian's GCC ignores
# -fuse-ld=lld, so GCC's objects are linked through clang's driver, on the
# same runtime GCC would link.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-libgcc-file-name
                  OUTPUT_VARIABLE VELMORA_LIBGCC OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(VELMORA_GCC_DIR "${VELMORA_LIBGCC}" DIRECTORY)
  find_program(VELMORA_CLANG_DRIVER clang++ REQUIRED)
  # CMake's own rule, with clang's driver in GCC's place.
  string(REPLACE "<CMAKE_CXX_COMPILER>" "${VELMORA_CLANG_DRIVER} --target=x86_64-w64-mingw32 \
--sysroot=${CMAKE_FIND_ROOT_PATH} -B${VELMORA_GCC_DIR} -L${VELMORA_GCC_DIR} -fuse-ld=lld -pthread"
         CMAKE_CXX_LINK_EXECUTABLE "${CMAKE_CXX_LINK_EXECUTABLE}")
endif()

set(VELMORA_WIN_FLAGS -municode -DUNICODE -D_UNICODE -DWIN32_LEAN_AND_MEAN -DNOMINMAX
    -D_WIN32_WINNT=0x0A00 -DWINVER=0x0A00 -ffunction-sections -fdata-sections)
target_compile_options(velmora_core PRIVATE -ffunction-sections -fdata-sections ${VELMORA_LTO})
# Sections at page-aligned offsets in the file: Wine then maps the image
# instead of reading all of it in: 4-6 ms less from launch to the first window.
# No link time in the header: the same sources make the same exe.
set(VELMORA_WIN_LINK -static -municode -Wl,--gc-sections -Wl,--file-alignment=0x1000 -Wl,--no-insert-timestamp)
set(VELMORA_WIN_LIBS uuid gdi32 user32 advapi32)

# The pictures are drawn by a script of ours at build time.
set(VELMORA_ART_DIR ${CMAKE_BINARY_DIR}/art)
set(VELMORA_ART_FILES logo.bmp band.bmp screensaver.bmp lock.bmp clip.bmp note_black.bmp note_blue.bmp
    playlist_title.bmp hand.cur arrow.cur velmora.ico)
list(APPEND VELMORA_ART_FILES lock_background.bmp lock_emblem.bmp)
list(TRANSFORM VELMORA_ART_FILES PREPEND ${VELMORA_ART_DIR}/ OUTPUT_VARIABLE VELMORA_ART_OUTPUTS)
add_custom_command(OUTPUT ${VELMORA_ART_OUTPUTS}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/art/make_art.py ${VELMORA_ART_DIR}
  DEPENDS ${CMAKE_SOURCE_DIR}/art/make_art.py
  COMMENT "Drawing the program's pictures")
add_custom_target(velmora_art DEPENDS ${VELMORA_ART_OUTPUTS})
set(VELMORA_RC ${CMAKE_SOURCE_DIR}/src/velmora.rc)
# The version resource takes its numbers from project(VERSION ...).
configure_file(${CMAKE_SOURCE_DIR}/cmake/version_numbers.h.in ${CMAKE_BINARY_DIR}/generated/version_numbers.h)
set_source_files_properties(${VELMORA_RC} PROPERTIES
  OBJECT_DEPENDS "${VELMORA_ART_OUTPUTS};${CMAKE_SOURCE_DIR}/src/velmora.manifest;${CMAKE_SOURCE_DIR}/src/resource.h;${CMAKE_SOURCE_DIR}/src/version_info.rc2;${CMAKE_BINARY_DIR}/generated/version_numbers.h")
set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -I${VELMORA_ART_DIR} -I${CMAKE_SOURCE_DIR}/src -I${CMAKE_BINARY_DIR}/generated")

# The Win32 glue: every *_win.cpp under src/<room>/.
file(GLOB VELMORA_WIN_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*/*_win.cpp)
# The password record's PBKDF2 and random salt from bcrypt.dll, in place of
# the native build's OpenSSL: built into the core, whose record calls it.
set(VELMORA_CNG_SOURCES ${CMAKE_SOURCE_DIR}/src/platform/cng_win.cpp)
list(REMOVE_ITEM VELMORA_WIN_SOURCES ${VELMORA_CNG_SOURCES})
get_target_property(VELMORA_CORE_WIN_SOURCES velmora_core SOURCES)
list(FILTER VELMORA_CORE_WIN_SOURCES EXCLUDE REGEX "_openssl\\.cpp$")
set_property(TARGET velmora_core PROPERTY SOURCES ${VELMORA_CORE_WIN_SOURCES} ${VELMORA_CNG_SOURCES})
set_source_files_properties(${VELMORA_CNG_SOURCES} PROPERTIES COMPILE_OPTIONS "${VELMORA_WIN_FLAGS}")
set(VELMORA_IS_EXE "$<STREQUAL:$<TARGET_PROPERTY:NAME>,velmora>")
target_link_libraries(velmora_core PUBLIC "$<$<NOT:${VELMORA_IS_EXE}>:bcrypt>")

add_library(velmora_win STATIC ${VELMORA_WIN_SOURCES})
target_include_directories(velmora_win PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_compile_options(velmora_win PRIVATE ${VELMORA_WARNINGS} ${VELMORA_WIN_FLAGS} ${VELMORA_LTO})
target_compile_definitions(velmora_win PUBLIC UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX
                           _WIN32_WINNT=0x0A00 WINVER=0x0A00)
target_link_libraries(velmora_win PUBLIC velmora_core ${VELMORA_WIN_LIBS})
# OLE and its automation part, the shell, the common controls, bcrypt and the
# accessibility library and Media Foundation (one cmake/delayload/<dll>.def each, naming what the
# program calls): imported as usual, but loaded on first use in velmora.exe
# itself, where under Wine their imports cost more than the whole window
# (bcrypt.dll alone adds 2.5 MB to the peak working set at start-up; one
# function of ole32 or oleaut32 imported the usual way loads both at start).
# lld builds the delay-load tables itself from short import libraries; the
# tables of dlltool's --output-delaylib land in read-only memory under lld
# and the exe faults at its first delay-loaded call.
find_program(VELMORA_LLVM_DLLTOOL llvm-dlltool REQUIRED)
file(GLOB VELMORA_DELAY_DEFS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/delayload/*.def)
set(VELMORA_DELAY_DLLS)
set(VELMORA_DELAY_LIBS)
set(VELMORA_DELAY_LINK)
foreach(def IN LISTS VELMORA_DELAY_DEFS)
  get_filename_component(dll ${def} NAME_WE)
  set(lib ${CMAKE_BINARY_DIR}/delayload/lib${dll}_delay.a)
  add_custom_command(OUTPUT ${lib}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/delayload
    COMMAND ${VELMORA_LLVM_DLLTOOL} -m i386:x86-64 -d ${def} -D ${dll}.dll -l ${lib}
    DEPENDS ${def})
  list(APPEND VELMORA_DELAY_DLLS ${dll})
  list(APPEND VELMORA_DELAY_LIBS ${lib})
  list(APPEND VELMORA_DELAY_LINK -Wl,--delayload=${dll}.dll)
endforeach()
add_custom_target(velmora_delayload DEPENDS ${VELMORA_DELAY_LIBS})
add_dependencies(velmora_win velmora_delayload)
target_link_libraries(velmora_win PUBLIC
  "$<${VELMORA_IS_EXE}:${VELMORA_DELAY_LIBS}>"
  "$<$<NOT:${VELMORA_IS_EXE}>:${VELMORA_DELAY_DLLS}>")

# TagLib for the tags of music files (scripts/build-taglib.sh), DirectShow
# and Media Foundation to play them (mfuuid: the Media Foundation GUIDs, data only).
set(VELMORA_TAGLIB "" CACHE PATH "Install prefix of the mingw TagLib")
if(NOT EXISTS "${VELMORA_TAGLIB}/lib/libtag.a")
  message(FATAL_ERROR "VELMORA_TAGLIB='${VELMORA_TAGLIB}' holds no lib/libtag.a: pass the prefix "
                      "scripts/build-taglib.sh prints")
endif()
target_include_directories(velmora_win SYSTEM PUBLIC ${VELMORA_TAGLIB}/include)
target_compile_definitions(velmora_win PUBLIC TAGLIB_STATIC)
target_link_libraries(velmora_win PUBLIC ${VELMORA_TAGLIB}/lib/libtag.a z strmiids mfuuid uuid ole32 oleaut32)

add_executable(velmora WIN32 ${CMAKE_SOURCE_DIR}/src/main_win.cpp ${VELMORA_RC})
add_dependencies(velmora velmora_art)
target_compile_options(velmora PRIVATE ${VELMORA_WARNINGS} ${VELMORA_WIN_FLAGS} ${VELMORA_LTO})
target_link_options(velmora PRIVATE ${VELMORA_WIN_LINK} ${VELMORA_DELAY_LINK} -s)
# The delay-load libraries ahead of every other library on the exe's link
# line: lld takes each function they name from them, not from the system's
# import library of the same DLL.
target_link_libraries(velmora PRIVATE ${VELMORA_DELAY_LIBS} velmora_win)
# The link map scripts/size-by-library.py reads, beside the exe.
option(VELMORA_LINK_MAP "Write velmora.map beside velmora.exe at its link" OFF)
if(VELMORA_LINK_MAP)
  target_link_options(velmora PRIVATE -Wl,-Map=${CMAKE_BINARY_DIR}/velmora.map)
endif()
set_target_properties(velmora PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# Windows-side tests, run under Wine through the emulator wrapper.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/scripts/wine-run.sh)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
include(GoogleTest)
file(GLOB VELMORA_WIN_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/win/*.cpp)
if(VELMORA_WIN_TESTS)
  add_executable(velmora_win_tests ${VELMORA_WIN_TESTS} ${VELMORA_RC})
  add_dependencies(velmora_win_tests velmora_art)
  target_compile_options(velmora_win_tests PRIVATE ${VELMORA_WIN_FLAGS})
  target_include_directories(velmora_win_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/win)
  target_link_options(velmora_win_tests PRIVATE -static)
  target_link_libraries(velmora_win_tests PRIVATE velmora_win gtest)
  # Small music files for the player tests, made at build time; Wine sees / as Z:.
  set(VELMORA_MEDIA_DIR ${CMAKE_BINARY_DIR}/media)
  add_custom_command(OUTPUT ${VELMORA_MEDIA_DIR}.stamp
    # Made in the plain C locale of a bare machine, so the tag tests see
    # what such a machine would give them.
    COMMAND ${CMAKE_COMMAND} -E env --unset=LANG --unset=LANGUAGE --unset=LC_CTYPE LC_ALL=C
            ${CMAKE_SOURCE_DIR}/tests/media/make_media.sh ${VELMORA_MEDIA_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${VELMORA_MEDIA_DIR}.stamp
    DEPENDS ${CMAKE_SOURCE_DIR}/tests/media/make_media.sh
    COMMENT "Making the test media")
  add_custom_target(velmora_media DEPENDS ${VELMORA_MEDIA_DIR}.stamp)
  add_dependencies(velmora_win_tests velmora_media)
  target_compile_definitions(velmora_win_tests PRIVATE VELMORA_MEDIA_DIR="Z:${VELMORA_MEDIA_DIR}")
  # A program of another version, for the version dialog's test.
  add_executable(version_fixture ${CMAKE_SOURCE_DIR}/tests/win/fixtures/version_fixture.c
                 ${CMAKE_SOURCE_DIR}/tests/win/fixtures/version_fixture.rc)
  set_source_files_properties(${CMAKE_SOURCE_DIR}/tests/win/fixtures/version_fixture.rc PROPERTIES
    OBJECT_DEPENDS ${CMAKE_SOURCE_DIR}/src/version_info.rc2)
  add_dependencies(velmora_win_tests version_fixture)
  target_compile_definitions(velmora_win_tests PRIVATE
    VELMORA_VERSION_FIXTURE="Z:$<TARGET_FILE:version_fixture>")
  # Another process that holds a file open, sharing nothing.
  add_executable(file_holder ${CMAKE_SOURCE_DIR}/tests/win/fixtures/file_holder.c)
  target_link_options(file_holder PRIVATE -static -municode)
  add_dependencies(velmora_win_tests file_holder)
  target_compile_definitions(velmora_win_tests PRIVATE VELMORA_FILE_HOLDER="Z:$<TARGET_FILE:file_holder>")
  gtest_discover_tests(velmora_win_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
                       PROPERTIES TIMEOUT 60)
endif()

# A bare window exe for the start-up benchmark.
add_executable(bare_window WIN32 ${CMAKE_SOURCE_DIR}/bench/win/bare_window.cpp)
target_compile_options(bare_window PRIVATE ${VELMORA_WIN_FLAGS})
target_link_options(bare_window PRIVATE ${VELMORA_WIN_LINK} -s)
set_target_properties(bare_window PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)

# The screen lock's yardstick for the cost at rest (bench/idle.sh).
add_executable(lock_only_looks WIN32 ${CMAKE_SOURCE_DIR}/bench/win/lock_only_looks.cpp)
target_compile_options(lock_only_looks PRIVATE ${VELMORA_WIN_FLAGS})
target_link_options(lock_only_looks PRIVATE ${VELMORA_WIN_LINK} -s)
set_target_properties(lock_only_looks PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)

# Opening many dropped files in the probe player, one after another.
add_executable(drop_probe_bench ${CMAKE_SOURCE_DIR}/bench/win/drop_probe_bench.cpp)
target_compile_options(drop_probe_bench PRIVATE ${VELMORA_WARNINGS} ${VELMORA_WIN_FLAGS})
target_link_options(drop_probe_bench PRIVATE ${VELMORA_WIN_LINK} -s)
target_link_libraries(drop_probe_bench PRIVATE velmora_win)
set_target_properties(drop_probe_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)

# The password check through bcrypt.dll (bench/password.sh).
add_executable(password_bench ${CMAKE_SOURCE_DIR}/bench/win/password_bench.cpp)
target_compile_options(password_bench PRIVATE ${VELMORA_WARNINGS} ${VELMORA_WIN_FLAGS})
target_link_options(password_bench PRIVATE -static -s)
target_link_libraries(password_bench PRIVATE velmora_core)
set_target_properties(password_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)

# Music benchmarks (bench/music.sh): a drop of many files on a real playlist
# window, and the clock tick of a real bar while it plays. They borrow the
# recording fakes of the Windows-side tests.
foreach(bench drop_bench tick_bench playlist_bench)
  add_executable(${bench} ${CMAKE_SOURCE_DIR}/bench/win/${bench}.cpp ${VELMORA_RC})
  add_dependencies(${bench} velmora_art)
  target_compile_options(${bench} PRIVATE ${VELMORA_WARNINGS} ${VELMORA_WIN_FLAGS})
  target_include_directories(${bench} PRIVATE ${CMAKE_SOURCE_DIR}/tests/win)
  target_link_options(${bench} PRIVATE ${VELMORA_WIN_LINK} -s)
  target_link_libraries(${bench} PRIVATE velmora_win)
  set_target_properties(${bench} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endforeach()


# End-to-end tests and their fixtures.
include(${CMAKE_SOURCE_DIR}/cmake/e2e.cmake OPTIONAL)

# The exe's size and what it links: no crypto library of its own.
add_test(NAME exe_budget COMMAND bash ${CMAKE_SOURCE_DIR}/tests/win/exe_budget.sh $<TARGET_FILE:velmora>)
