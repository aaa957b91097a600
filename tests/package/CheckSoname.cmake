# SPDX-FileCopyrightText: 2026 The Wisplet developers
# SPDX-License-Identifier: MIT

# A host links lib<name>.so and records the SONAME lib<name>.so.<major>, the
# real file being lib<name>.so.<version>; it does not need the network stack:
#   cmake -DREADELF=readelf -DLIBRARY=<the .so a host links> -DVERSION=<x.y.z> -P CheckSoname.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND "${READELF}" -d "${LIBRARY}" OUTPUT_VARIABLE dynamic RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "readelf cannot read ${LIBRARY}")
endif()
get_filename_component(link_name "${LIBRARY}" NAME)
string(REGEX REPLACE "\\..*" "" major "${VERSION}")
if(NOT dynamic MATCHES "Library soname: \\[([^]]*)\\]")
    message(FATAL_ERROR "${link_name} has no SONAME")
endif()
set(soname "${CMAKE_MATCH_1}")
if(NOT soname STREQUAL "${link_name}.${major}")
    message(FATAL_ERROR "${link_name} has the SONAME ${soname}, not ${link_name}.${major}")
endif()
file(REAL_PATH "${LIBRARY}" real)
get_filename_component(real_name "${real}" NAME)
if(NOT real_name STREQUAL "${link_name}.${VERSION}")
    message(FATAL_ERROR "${link_name} is ${real_name}, not ${link_name}.${VERSION}")
endif()
# The network stack comes with the fetch module, on the first fetch, never with the library.
if(dynamic MATCHES "\\(NEEDED\\)[^\n]*\\[(libQt6Network[^]]*)\\]")
    message(FATAL_ERROR "${link_name} needs ${CMAKE_MATCH_1}: every host would load the network stack")
endif()
message(STATUS "${link_name} -> ${soname} -> ${real_name}")
