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
