# SPDX-FileCopyrightText: 2026 The Wisplet developers
# SPDX-License-Identifier: MIT

# Builds the Debian packages of the build tree, checks what each holds and
# depends on and what lintian says of them, unpacks them, and builds and runs
# the consumer host against the unpacked tree:
#   cmake -DBUILD_DIR=<build> -DWORK_DIR=<scratch> -DSTAGE_DIR=<cmake --install tree>
#         -DCONSUMER_SOURCE=<tests/consumer> -DGENERATOR=... -DMAKE_PROGRAM=...
#         -DCXX_FLAGS=... -DEXE_LINKER_FLAGS=... -DVERSION=<x.y.z> [-DTOOL=ON]
#         [-DPLUGIN=<file name of the Designer plugin>] [-DLINTIAN=<lintian>]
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
string(REGEX MATCH "^[0-9]+" major "${VERSION}")
set(packages libwisplet${major} libwisplet-dev)
if(TOOL)
    list(APPEND packages wisplet)
endif()
if(PLUGIN)
    list(APPEND packages wisplet-designer-plugin)
endif()
file(GLOB debs "${WORK_DIR}/out/*.deb")
list(LENGTH debs count)
list(LENGTH packages wanted)
if(NOT count EQUAL wanted)
    message(FATAL_ERROR "cpack made ${count} packages, not the ${wanted} of ${packages}: ${debs}")
endif()

function(deb_of package out)
    file(GLOB found "${WORK_DIR}/out/${package}_${VERSION}_*.deb")
    if(NOT found)
        message(FATAL_ERROR "no package ${package}")
    endif()
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

function(expect_depends package)
    deb_of(${package} deb)
    run(dpkg-deb -f "${deb}" Depends)
    string(STRIP "${out}" out)
    foreach(needed ${ARGN})
        string(REPLACE "(" "\\(" pattern "${needed}")
        string(REPLACE ")" "\\)" pattern "${pattern}")
        string(REPLACE "." "\\." pattern "${pattern}")
        if(NOT out MATCHES "(^|, )${pattern}( |,|$)")
            message(FATAL_ERROR "${package}: Depends lacks ${needed}: ${out}")
        endif()
    endforeach()
    message(STATUS "${package}: Depends: ${out}")
endfunction()

# dpkg-shlibdeps filled in what the binaries need; each package needs the run-time one.
expect_depends(libwisplet${major} libc6 libqt6core6 libqt6widgets6)
expect_depends(libwisplet-dev "libwisplet${major} (= ${VERSION})" qt6-base-dev)
if(TOOL)
    expect_depends(wisplet "libwisplet${major} (= ${VERSION})" libqt6widgets6)
endif()
if(PLUGIN)
    expect_depends(wisplet-designer-plugin "libwisplet${major} (= ${VERSION})")
endif()

# The library, its development link, the manual page and the tool's translations where Debian keeps them.
function(expect_holds package pattern)
    deb_of(${package} deb)
    run(dpkg-deb -c "${deb}")
    if(NOT out MATCHES "${pattern}")
        message(FATAL_ERROR "${package} does not hold ${pattern}:\n${out}")
    endif()
endfunction()
expect_holds(libwisplet${major} " \\./usr/lib/[^ ]*libWisplet\\.so\\.${major}")
expect_holds(libwisplet-dev " \\./usr/lib/[^ ]*libWisplet\\.so -> ")
if(TOOL)
    expect_holds(wisplet " \\./usr/share/man/man1/wisplet\\.1\\.gz\n")
    expect_holds(wisplet " \\./usr/share/wisplet/translations/wisplet_de\\.qm\n")
endif()

if(LINTIAN)
    execute_process(COMMAND "${LINTIAN}" --tag-display-limit 0 ${debs} OUTPUT_VARIABLE out ERROR_VARIABLE err)
    message(STATUS "lintian:\n${out}")
    if(out MATCHES "(^|\n)E: ")
        message(FATAL_ERROR "lintian reports errors:\n${out}")
    endif()
endif()

set(listing "")
foreach(deb ${debs})
    run(dpkg-deb -c "${deb}")
    string(APPEND listing "${out}")
endforeach()

# Every file an install puts down is in one of the packages, under /usr.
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
    message(FATAL_ERROR "installed but in no package:\n  ${shown}")
endif()
list(LENGTH installed count)
message(STATUS "the packages hold all ${count} installed files")

set(root "${WORK_DIR}/root")
foreach(deb ${debs})
    run(dpkg-deb -x "${deb}" "${root}")
endforeach()

# The plugin finds the library through its RUNPATH, nothing set.
if(PLUGIN)
    file(GLOB_RECURSE plugin "${root}/*${PLUGIN}")
    list(FILTER plugin INCLUDE REGEX "/designer/[^/]*$")
    if(NOT plugin)
        message(FATAL_ERROR "no designer/${PLUGIN} in the packages")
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
