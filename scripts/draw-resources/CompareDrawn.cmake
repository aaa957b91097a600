# SPDX-FileCopyrightText: 2026 The Wisplet developers
# SPDX-License-Identifier: MIT

# Runs DRAWER into a fresh OUTPUT folder and compares what it wrote with the
# PNGs in REFERENCE, byte for byte: the drawing is deterministic, and the
# committed files are this program's output through the same PNG encoder.
file(REMOVE_RECURSE "${OUTPUT}")
file(MAKE_DIRECTORY "${OUTPUT}")
execute_process(COMMAND "${DRAWER}" "${OUTPUT}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "draw-resources failed: ${result}")
endif()

file(GLOB drawn RELATIVE "${OUTPUT}" "${OUTPUT}/*.png")
file(GLOB committed RELATIVE "${REFERENCE}" "${REFERENCE}/*.png")
list(SORT drawn)
list(SORT committed)
if(NOT drawn STREQUAL committed)
    message(FATAL_ERROR "draw-resources writes ${drawn}\nbut src/resources holds ${committed}")
endif()

set(differing "")
foreach(name IN LISTS drawn)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUTPUT}/${name}" "${REFERENCE}/${name}"
                    RESULT_VARIABLE same)
    if(NOT same EQUAL 0)
        list(APPEND differing "${name}")
    endif()
endforeach()
if(differing)
    message(FATAL_ERROR "drawn differently from src/resources: ${differing}\n"
                        "(the new drawing is in ${OUTPUT}; commit it if the change is meant)")
endif()
