# End-to-end tests: the real velmora.exe under Wine, driven with real X input.
# Every tests/e2e/*.sh but the shared library and the screenshot maker is one
# test. They share one display, its pointer and its focus, and the program
# allows one instance per session: never two at once.
find_program(VELMORA_BASH bash REQUIRED)
file(GLOB VELMORA_E2E_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/*.sh)
list(FILTER VELMORA_E2E_SCRIPTS EXCLUDE REGEX "/(lib|screenshots)\\.sh$")
foreach(script IN LISTS VELMORA_E2E_SCRIPTS)
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME e2e_${name} COMMAND ${VELMORA_BASH} ${script} $<TARGET_FILE:velmora>)
  set_tests_properties(e2e_${name} PROPERTIES TIMEOUT 120 RESOURCE_LOCK display LABELS e2e)
endforeach()

# The second program the music tests need: a drag source like Explorer's and
# a reader of the playlist window's list.
add_executable(e2e_probe ${CMAKE_SOURCE_DIR}/tests/e2e/tools/e2e_probe.cpp)
target_include_directories(e2e_probe PRIVATE ${CMAKE_SOURCE_DIR}/tests/win)
target_compile_options(e2e_probe PRIVATE ${VELMORA_WARNINGS} ${VELMORA_WIN_FLAGS})
target_link_options(e2e_probe PRIVATE -static -municode)
target_link_libraries(e2e_probe PRIVATE ole32 shell32 uuid)
set_target_properties(e2e_probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/e2e-tools)

# A second program of the tests' own, built beside the others.
function(velmora_e2e_tool name)
  add_executable(${name} ${CMAKE_SOURCE_DIR}/tests/e2e/tools/${name}.cpp)
  target_compile_options(${name} PRIVATE ${VELMORA_WARNINGS} ${VELMORA_WIN_FLAGS})
  target_link_options(${name} PRIVATE -static -municode)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/e2e-tools)
endfunction()

# The witness of the always-on-top test: plays each case with windows of its
# own and judges the bar from the Win32 side.
velmora_e2e_tool(topmost_witness)
# What Wine's programs see of the monitors, and a display change of another program.
velmora_e2e_tool(display_witness)
# The lock's witness: an ordinary window and keyboard hook of another program.
velmora_e2e_tool(lock_witness)
# A screen reader's eyes: the accessible objects and events of the program's windows.
velmora_e2e_tool(reader_witness)
target_link_libraries(reader_witness PRIVATE oleacc ole32 oleaut32)
# The lock as a reader meets it, and a program after its typed password.
velmora_e2e_tool(lock_reader_witness)
target_link_libraries(lock_reader_witness PRIVATE oleacc ole32 oleaut32)
# The same eyes on the playlist's list and the clip editor's boxes.
velmora_e2e_tool(playlist_witness)
target_link_libraries(playlist_witness PRIVATE oleacc ole32 oleaut32)
# A reader that follows the focus and says what it lands on.
velmora_e2e_tool(focus_reader)
target_link_libraries(focus_reader PRIVATE oleacc ole32 oleaut32)

# Another program at the program's files: rewrites one in place, slowly, and
# reads the message box that names one.
velmora_e2e_tool(file_witness)

# Records handed between the builds: one tool, built for Windows on bcrypt.dll
# and for this machine on the distribution's OpenSSL.
set(VELMORA_PASSWORD_LINE ${CMAKE_SOURCE_DIR}/tests/e2e/tools/password_line.cpp)
add_executable(password_line ${VELMORA_PASSWORD_LINE})
target_compile_options(password_line PRIVATE ${VELMORA_WARNINGS})
target_link_options(password_line PRIVATE -static)
target_link_libraries(password_line PRIVATE velmora_core)
set_target_properties(password_line PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/e2e-tools)
find_program(VELMORA_HOST_CXX NAMES c++ g++ REQUIRED)
set(VELMORA_PASSWORD_LINE_HOST_SOURCES ${VELMORA_PASSWORD_LINE} ${CMAKE_SOURCE_DIR}/src/common/password_record.cpp
    ${CMAKE_SOURCE_DIR}/src/common/pbkdf2.cpp ${CMAKE_SOURCE_DIR}/src/platform/system_crypto_openssl.cpp)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/e2e-tools/password_line_native
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/e2e-tools
  COMMAND ${VELMORA_HOST_CXX} -std=c++20 -O2 -I${CMAKE_SOURCE_DIR}/src ${VELMORA_PASSWORD_LINE_HOST_SOURCES}
          -lcrypto -o ${CMAKE_BINARY_DIR}/e2e-tools/password_line_native
  DEPENDS ${VELMORA_PASSWORD_LINE_HOST_SOURCES} ${CMAKE_SOURCE_DIR}/src/common/password_record.h
          ${CMAKE_SOURCE_DIR}/src/common/pbkdf2.h ${CMAKE_SOURCE_DIR}/src/platform/system_crypto.h
  COMMENT "Building password_line for this machine")
add_custom_target(password_line_native ALL DEPENDS ${CMAKE_BINARY_DIR}/e2e-tools/password_line_native)
add_dependencies(password_line password_line_native)

# A DLL of the tests' own, built beside the tools.
function(velmora_e2e_dll name)
  add_library(${name} SHARED ${CMAKE_SOURCE_DIR}/tests/e2e/tools/${name}.c)
  set_target_properties(${name} PROPERTIES PREFIX "" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/e2e-tools)
endfunction()

# The planted-DLL test's stranger: records each process that loads it. No C
# runtime (its copies stand in for any library), so no loop may become a
# call to memcpy (clang makes none from loops when freestanding).
velmora_e2e_dll(planted_witness)
target_compile_options(planted_witness PRIVATE -ffreestanding
                       $<$<C_COMPILER_ID:GNU>:-fno-tree-loop-distribute-patterns>)
target_link_options(planted_witness PRIVATE -nostdlib -Wl,--entry=DllMain -Wl,--no-insert-timestamp)
target_link_libraries(planted_witness PRIVATE kernel32)
# Its control: a program that loads libraries the plain way.
velmora_e2e_tool(plain_loader)
# The Windows-side tests plant it too, as a stray DLL in a folder of their own.
if(TARGET velmora_win_tests)
  add_dependencies(velmora_win_tests planted_witness)
  target_compile_definitions(velmora_win_tests PRIVATE VELMORA_PLANTED_WITNESS=L"Z:$<TARGET_FILE:planted_witness>")
endif()
