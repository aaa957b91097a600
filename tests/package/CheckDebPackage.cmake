# SPDX-FileCopyrightText: 2026 The Wisplet developers
# SPDX-License-Identifier: MIT

# Builds the Debian package of the build tree, checks what it holds and depends
# on, unpacks it, and builds and runs the consumer host against the unpacked tree:
#   cmake -DBUILD_DIR=<build> -DWORK_DIR=<scratch> -DSTAGE_DIR=<cmake --install tree>
#         -DCONSUMER_SOURCE=<tests/consumer> -DGENERATOR=... -DMAKE_PROGRAM=...
#         -DCXX_FLAGS=... -DEXE_LINKER_FLAGS=... [-DPLUGIN=<file name of the Designer plugin>]
#         -P CheckDebPackage.cmake
cmake_minimum_required(VERSION 3.25)
function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(failed)
        list(JOIN ARGN " " command)
        message(FATAL_ERROR "${command} failed:\n${out}\n${err}")
    endif()
    set(out "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
run("${CMAKE_CPACK_COMMAND}" -G DEB --config "${BUILD_DIR}/CPackConfig.cmake" -B "${WORK_DIR}/out")
file(GLOB debs "${WORK_DIR}/out/wisplet_*.deb")
list(LENGTH debs count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "cpack made ${count} packages, not one: ${debs}")
endif()
message(STATUS "package: ${debs}")

# dpkg-shlibdeps filled in what the binaries need.
run(dpkg-deb -f "${debs}" Depends)
foreach(needed libc6 libqt6core6 libqt6widgets6)
    if(NOT out MATCHES "(^|, )${needed}( |,|$)")
        message(FATAL_ERROR "Depends lacks ${needed}: ${out}")
    endif()
endforeach()

# Every file an install puts down is in the package, under /usr.
run(dpkg-deb -c "${debs}")
set(listing "${out}")
file(GLOB_RECURSE installed RELATIVE "${STAGE_DIR}" LIST_DIRECTORIES false "${STAGE_DIR}/*")
set(missing "")
foreach(file ${installed})
    string(REPLACE "+" "\\+" pattern "${file}")
    string(REPLACE "." "\\." pattern "${pattern}")
    if(NOT listing MATCHES " \\./usr/${pattern}( |\n)")
        list(APPEND missing "${file}")
    endif()
endforeach()
if(missing)
    list(JOIN missing "\n  " shown)
    message(FATAL_ERROR "installed but not in the package:\n  ${shown}")
endif()
list(LENGTH installed count)
message(STATUS "the package holds all ${count} installed files")

set(root "${WORK_DIR}/root")
run(dpkg-deb -x "${debs}" "${root}")

# The plugin finds the library through its RUNPATH, nothing set.
if(PLUGIN)
    file(GLOB_RECURSE plugin "${root}/*${PLUGIN}")
    list(FILTER plugin INCLUDE REGEX "/designer/[^/]*$")
    if(NOT plugin)
        message(FATAL_ERROR "no designer/${PLUGIN} in the package")
    endif()
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=LD_LIBRARY_PATH ldd "${plugin}" OUTPUT_VARIABLE out)
    if(NOT out MATCHES "libWisplet\\.so\\.[0-9]+ => ([^ ]+)")
        message(FATAL_ERROR "the plugin does not find libWisplet:\n${out}")
    endif()
    file(REAL_PATH "${CMAKE_MATCH_1}" found)
    file(REAL_PATH "${root}" real_root)
    string(FIND "${found}" "${real_root}/" at)
    if(NOT at EQUAL 0)
        message(FATAL_ERROR "the unpacked plugin loads ${found}, not the library beside it")
    endif()
    message(STATUS "the plugin loads ${found}")
endif()

run("${CMAKE_CTEST_COMMAND}" --build-and-test "${CONSUMER_SOURCE}" "${WORK_DIR}/consumer"
    --build-generator "${GENERATOR}" --build-makeprogram "${MAKE_PROGRAM}"
    --build-options "-DCMAKE_PREFIX_PATH=${root}/usr" "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
                    "-DCMAKE_EXE_LINKER_FLAGS=${EXE_LINKER_FLAGS}"
    --test-command myhost)
file(STRINGS "${WORK_DIR}/consumer/CMakeCache.txt" used REGEX "^Wisplet_DIR:")
if(NOT used MATCHES "=${root}/")
    message(FATAL_ERROR "the host was built against another Wisplet: ${used}")
endif()
message(STATUS "the host built from the package shows a balloon (${used})")
