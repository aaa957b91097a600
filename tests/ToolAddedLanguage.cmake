# SPDX-FileCopyrightText: 2026 The Wisplet developers
# SPDX-License-Identifier: MIT

# A language added to an installed tool: a .qm put beside the installed ones
# is spoken without a new build, and the built-in ones still are. Runs a copy
# of the staged tool in a prefix of its own, its library linked in.
#
#   cmake -DSTAGE=<prefix> -DBINDIR=<dir> -DLIBDIR=<dir> -DTRANSLATIONS_DIR=<dir> -DLRELEASE=<lrelease>
#         -DTS=<a .ts of the language> -DLANGUAGE_LANG=<LANG for it> -DLINE=<its line> -DWORK_DIR=<folder>
#         -P ToolAddedLanguage.cmake

set(prefix "${WORK_DIR}/prefix")
file(REMOVE_RECURSE "${prefix}")
file(COPY "${STAGE}/${BINDIR}/wisplet" DESTINATION "${prefix}/${BINDIR}")
get_filename_component(lib_parent "${prefix}/${LIBDIR}" DIRECTORY)
file(MAKE_DIRECTORY "${lib_parent}")
file(CREATE_LINK "${STAGE}/${LIBDIR}" "${prefix}/${LIBDIR}" SYMBOLIC)
file(COPY "${STAGE}/${TRANSLATIONS_DIR}/" DESTINATION "${prefix}/${TRANSLATIONS_DIR}")
get_filename_component(name "${TS}" NAME_WE)
execute_process(COMMAND "${LRELEASE}" -silent "${TS}" -qm "${prefix}/${TRANSLATIONS_DIR}/${name}.qm" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "lrelease failed on ${TS}")
endif()

# With no command: the one line of a refusal, in the language of LANG.
function(expect_refusal lang line)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LC_ALL --unset=LC_MESSAGES --unset=LANGUAGE --unset=LD_LIBRARY_PATH
                            "LANG=${lang}" "${prefix}/${BINDIR}/wisplet"
                    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
    if(NOT err STREQUAL "wisplet: ${line}\n" OR NOT status EQUAL 255)
        message(FATAL_ERROR "with LANG=${lang}, exit ${status} and on stderr:\n${err}\nexpected exit 255 and:\nwisplet: ${line}")
    endif()
endfunction()
expect_refusal("${LANGUAGE_LANG}" "${LINE}")
expect_refusal(de_DE.UTF-8 "kein Befehl angegeben (siehe 'wisplet --help')")
expect_refusal(C.UTF-8 "no command given (try 'wisplet --help')")
