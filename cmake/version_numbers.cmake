# project(VERSION) is major.minor.0.revision. The version dialog, the zip's
# name and the readme show major.minor.revision (1.0.0.7 is "1.0.7"), as the
# program's version numbers have always read; the resource's third number is
# shown nowhere, so it stays 0 and a release raises the fourth.
#
# Also a script of its own, for its test:
#   cmake -DVELMORA_VERSION=1.0.0.7 -P cmake/version_numbers.cmake
function(velmora_check_version version)
  if(NOT version MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)\\.([0-9]+)$")
    message(FATAL_ERROR "project(VERSION ${version}): give four numbers, major.minor.0.revision "
                        "(the version dialog shows major.minor.revision)")
  endif()
  if(NOT CMAKE_MATCH_3 EQUAL 0)
    message(FATAL_ERROR "project(VERSION ${version}): the third number is shown nowhere (the version "
                        "dialog and the zip show major.minor.revision, the first, second and fourth): "
                        "keep it 0 and raise the fourth")
  endif()
  set(VELMORA_VERSION_SHOWN "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${CMAKE_MATCH_4}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  velmora_check_version("${VELMORA_VERSION}")
  message("${VELMORA_VERSION_SHOWN}")
endif()
