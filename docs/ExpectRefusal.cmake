# SPDX-FileCopyrightText: 2026 The Wisplet developers
# SPDX-License-Identifier: MIT

# Runs Doxygen and passes only when it fails the run and names what it refused:
#   cmake -DDOXYGEN=<doxygen> -DDOXYFILE=<file> -DEXPECTED=<regex> -P ExpectRefusal.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND "${DOXYGEN}" "${DOXYFILE}" RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(result EQUAL 0)
    message(FATAL_ERROR "Doxygen accepted what it must refuse:\n${out}${err}")
endif()
if(NOT "${out}${err}" MATCHES "${EXPECTED}")
    message(FATAL_ERROR "Doxygen failed, but without naming ${EXPECTED}:\n${out}${err}")
endif()
message(STATUS "refused: ${CMAKE_MATCH_0}")
