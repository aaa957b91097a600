# SPDX-FileCopyrightText: 2026 The Wisplet developers
# SPDX-License-Identifier: MIT

# Fails when a source includes against the layers of src/ (top first):
#   control > model > windows > framework > host > core, resources
# A folder may include its own files and those of any folder below it. An
# installed header <Wisplet/X.h> belongs to the folder that holds X.h.
# examples/, tools/ and designer/ see the installed headers only.
#
#   cmake -DROOT=<source tree> -P CheckIncludeLayers.cmake

if(NOT ROOT)
    message(FATAL_ERROR "usage: cmake -DROOT=<source tree> -P CheckIncludeLayers.cmake")
endif()

set(rank_control 5)
set(rank_model 4)
set(rank_windows 3)
set(rank_framework 2)
set(rank_host 1)
set(rank_core 0)
set(rank_resources 0)

# Where each installed header lives.
file(GLOB_RECURSE headers RELATIVE "${ROOT}/src" "${ROOT}/src/*.h")
foreach(header ${headers})
    get_filename_component(name "${header}" NAME)
    string(REGEX MATCH "^[^/]+" folder "${header}")
    set(home_${name} "${folder}")
endforeach()

set(violations "")

file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/src/*.h" "${ROOT}/src/*.cpp")
foreach(source ${sources})
    string(REGEX REPLACE "^src/([^/]+)/.*" "\\1" folder "${source}")
    if(NOT DEFINED rank_${folder})
        list(APPEND violations "${source}: folder ${folder} has no place in the layers")
        continue()
    endif()
    file(STRINGS "${ROOT}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line ${lines})
        set(target "")
        if(line MATCHES "#[ \t]*include[ \t]*\"([a-z]+)/[^\"]+\"")
            set(target "${CMAKE_MATCH_1}")
            string(REGEX MATCH "\"[^\"]+\"" shown "${line}")
        elseif(line MATCHES "#[ \t]*include[ \t]*<Wisplet/([^>]+)>")
            set(name "${CMAKE_MATCH_1}")
            set(shown "<Wisplet/${name}>")
            if(DEFINED home_${name})
                set(target "${home_${name}}")
            endif()
        endif()
        if(target STREQUAL "" OR target STREQUAL folder)
            continue()
        endif()
        if(NOT DEFINED rank_${target})
            list(APPEND violations "${source} includes ${shown}: no such layer")
        elseif(rank_${target} GREATER rank_${folder})
            string(REPLACE "\"" "" shown "${shown}")
            list(APPEND violations "${source} includes ${shown}, a layer above ${folder}")
        endif()
    endforeach()
endforeach()

# Hosts of the library: the installed headers and their own files only.
foreach(host examples tools designer)
    file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/${host}/*.h" "${ROOT}/${host}/*.cpp")
    foreach(source ${sources})
        file(STRINGS "${ROOT}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z]+/")
        foreach(line ${lines})
            string(REGEX MATCH "\"[^\"]+\"" shown "${line}")
            string(REPLACE "\"" "" shown "${shown}")
            list(APPEND violations "${source} includes ${shown}: hosts use <Wisplet/...> only")
        endforeach()
    endforeach()
endforeach()

if(violations)
    list(JOIN violations "\n  " text)
    message(FATAL_ERROR "includes against the layers:\n  ${text}")
endif()
message(STATUS "includes follow the layers")
