# SPDX-FileCopyrightText: 2026 The Wisplet developers
# SPDX-License-Identifier: MIT

# Fails when a .ts file is not in step with the sources it translates: lupdate
# runs over the sources into a copy of it, as <target>_lupdate would (a text
# new in the sources comes in unfinished, one gone from them is marked
# vanished), and the copy must hold neither, nor differ from the file.
#
#   cmake -DLUPDATE=<lupdate> -DSOURCES=<folder> -DTS_FILES=<ts;...> -DWORK_DIR=<folder>
#         ["-DOPTIONS=<lupdate options>"] [-DUPDATE_TARGET=<target>] -P CheckTranslations.cmake

if(NOT LUPDATE OR NOT SOURCES OR NOT TS_FILES OR NOT WORK_DIR)
    message(FATAL_ERROR "usage: cmake -DLUPDATE=<lupdate> -DSOURCES=<folder> -DTS_FILES=<ts;...> -DWORK_DIR=<folder> "
                        "-P CheckTranslations.cmake")
endif()

# The texts of the messages whose translation carries <kind>, one per line.
function(messages_of kind document out_var)
    string(REGEX MATCHALL "<source>[^<]*</source>[ \n]*(<[^t][^<]*</[^>]*>[ \n]*)*<translation type=\"${kind}\""
           found "${document}")
    set(texts "")
    foreach(entry ${found})
        string(REGEX REPLACE "^<source>([^<]*)</source>.*" "\\1" text "${entry}")
        string(APPEND texts "\n    ${text}")
    endforeach()
    set(${out_var} "${texts}" PARENT_SCOPE)
endfunction()

separate_arguments(OPTIONS UNIX_COMMAND "${OPTIONS}")
set(faults "")
file(MAKE_DIRECTORY "${WORK_DIR}")
foreach(ts ${TS_FILES})
    get_filename_component(name "${ts}" NAME)
    set(copy "${WORK_DIR}/${name}")
    file(COPY_FILE "${ts}" "${copy}")
    execute_process(COMMAND "${LUPDATE}" ${OPTIONS} "${SOURCES}" -ts "${copy}"
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "lupdate failed on ${name}:\n${out}${err}")
    endif()
    file(READ "${ts}" before)
    file(READ "${copy}" after)
    messages_of(unfinished "${after}" unfinished)
    messages_of(vanished "${after}" vanished)
    messages_of(obsolete "${after}" obsolete)
    string(APPEND vanished "${obsolete}")
    if(unfinished)
        string(APPEND faults "${name} leaves untranslated:${unfinished}\n")
    endif()
    if(vanished)
        string(APPEND faults "${name} translates what the sources no longer say:${vanished}\n")
    endif()
    if(NOT unfinished AND NOT vanished AND NOT before STREQUAL after)
        string(APPEND faults "${name} is not as lupdate writes it for the sources\n")
    endif()
endforeach()

if(faults)
    if(UPDATE_TARGET)
        string(APPEND faults "(cmake --build --preset default --target ${UPDATE_TARGET} brings it in step; then translate)")
    endif()
    message(FATAL_ERROR "${faults}")
endif()
