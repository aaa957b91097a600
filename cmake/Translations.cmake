# SPDX-FileCopyrightText: 2026 The Wisplet developers
# SPDX-License-Identifier: MIT

# wisplet_add_translations(<target> TS_FILES <ts>... [QM_FILES_OUTPUT_VARIABLE <var>])
# Builds the .ts files of <target>'s folder to .qm files, compiled into the
# target under :/i18n, and adds <target>_lupdate, which brings the .ts files in
# step with the folder's sources. The .ts files carry no source locations, so
# that they change only when a text does; tests/CMakeLists.txt checks, with
# the same lupdate call, that they are in step and complete.
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)

set(WISPLET_LUPDATE_OPTIONS -locations none CACHE INTERNAL "How every .ts file of the tree is updated")

function(wisplet_add_translations target)
    cmake_parse_arguments(arg "" "QM_FILES_OUTPUT_VARIABLE" "TS_FILES" ${ARGN})
    list(TRANSFORM arg_TS_FILES PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/")
    qt_add_lrelease(${target} TS_FILES ${arg_TS_FILES} QM_FILES_OUTPUT_VARIABLE qm_files OPTIONS -silent)
    qt_add_resources(${target} ${target}_translations PREFIX /i18n BASE "${CMAKE_CURRENT_BINARY_DIR}" FILES ${qm_files})
    add_custom_target(${target}_lupdate
        COMMAND Qt6::lupdate ${WISPLET_LUPDATE_OPTIONS} -no-obsolete "${CMAKE_CURRENT_SOURCE_DIR}" -ts ${arg_TS_FILES}
        COMMENT "Bringing the translations of ${target} in step with its sources"
        VERBATIM)
    # For the check that they are in step (tests/CMakeLists.txt).
    set_target_properties(${target} PROPERTIES WISPLET_TS_FILES "${arg_TS_FILES}"
                                               WISPLET_TS_SOURCES "${CMAKE_CURRENT_SOURCE_DIR}")
    if(arg_QM_FILES_OUTPUT_VARIABLE)
        set(${arg_QM_FILES_OUTPUT_VARIABLE} ${qm_files} PARENT_SCOPE)
    endif()
endfunction()
