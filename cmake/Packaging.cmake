# SPDX-FileCopyrightText: 2026 The Wisplet developers
# SPDX-License-Identifier: MIT

# Debian packages split as Debian splits its own Qt libraries: run
# `cpack -G DEB` in the build folder (configured with -DCMAKE_INSTALL_PREFIX=/usr
# for the multiarch layout). Each install() rule names its component:
#   runtime      libwisplet6             the shared library and its fetch module
#   development  libwisplet-dev          headers, CMake package, pkg-config file, the .so link
#   tool         wisplet                 the command-line tool and its manual page
#   designer     wisplet-designer-plugin the Qt Designer plugin
set(CPACK_PACKAGE_NAME wisplet)
set(CPACK_PACKAGE_VENDOR "Wisplet")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Nothing but the packages in the output folder: cpack's own work files go beside them.
set(CPACK_PACKAGE_DIRECTORY "${PROJECT_BINARY_DIR}/package")

set(WISPLET_PACKAGE_MAINTAINER "Wisplet maintainers <maintainers@wisplet.invalid>" CACHE STRING
    "Maintainer field of the Debian packages")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${WISPLET_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)   # <package>_<version>_<arch>.deb
# The build keeps its debug information; the packages do not.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime development)
if(WISPLET_BUILD_TOOLS)
    list(APPEND CPACK_COMPONENTS_ALL tool)
endif()
if(WISPLET_BUILD_DESIGNER)
    list(APPEND CPACK_COMPONENTS_ALL designer)
endif()
# A component's CPACK_COMPONENT_<NAME>_DEPENDS becomes "Depends: <package> (= <version>)".
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
# dpkg-shlibdeps (dpkg-dev) fills in what the binaries need of the system. The
# tool and the plugin also need the run-time package's library, which lies in
# another package's folder while they are made: it is looked up in the build
# tree, and the component dependency above names its package.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${PROJECT_BINARY_DIR}/src")

set(wisplet_runtime_package "libwisplet${PROJECT_VERSION_MAJOR}")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME "${wisplet_runtime_package}")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION "Speech-balloon dialogs for Qt hosts: the shared library
The Wisplet::Balloon control shows message, input and form dialogs, tips
and a suggest bulb, shaped like speech balloons that point at an
on-screen character. This package holds the shared library.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libwisplet-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS runtime)
# The public headers include Qt's.
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "qt6-base-dev")
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION "Speech-balloon dialogs for Qt hosts: development files
The headers, the CMake package (find_package(Wisplet)) and the pkg-config
file for building hosts of the Wisplet::Balloon control.")

set(CPACK_DEBIAN_TOOL_PACKAGE_NAME wisplet)
set(CPACK_DEBIAN_TOOL_PACKAGE_SECTION utils)
set(CPACK_COMPONENT_TOOL_DEPENDS runtime)
set(CPACK_COMPONENT_TOOL_DESCRIPTION "Speech-balloon dialogs from shell scripts
The wisplet command asks questions in speech balloons that point at a
window, a point or the mouse pointer, and answers on standard output and
in its exit status, as dialog tools for scripts do.")

set(CPACK_DEBIAN_DESIGNER_PACKAGE_NAME wisplet-designer-plugin)
set(CPACK_DEBIAN_DESIGNER_PACKAGE_SECTION devel)
set(CPACK_COMPONENT_DESIGNER_DEPENDS runtime)
set(CPACK_DEBIAN_DESIGNER_PACKAGE_RECOMMENDS "qt6-tools-dev-tools")
set(CPACK_COMPONENT_DESIGNER_DESCRIPTION "Speech-balloon dialogs for Qt hosts: Qt Designer plugin
Places the Wisplet::Balloon control on forms in Qt Designer and Qt Creator.")

# The run-time package says which package provides the library's soname and
# wakes ldconfig through a trigger. Written here rather than by cpack's own
# shlibs, which would also list the plugin and the module, which have none.
set(wisplet_control_dir "${PROJECT_BINARY_DIR}/package-control/runtime")
file(MAKE_DIRECTORY "${wisplet_control_dir}")
file(WRITE "${wisplet_control_dir}/shlibs"
     "libWisplet ${PROJECT_VERSION_MAJOR} ${wisplet_runtime_package} (>= ${PROJECT_VERSION})\n")
file(WRITE "${wisplet_control_dir}/triggers" "activate-noawait ldconfig\n")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA "${wisplet_control_dir}/shlibs;${wisplet_control_dir}/triggers")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# Every package carries its copyright and a changelog, compressed as Debian keeps them.
set(wisplet_changelog "${PROJECT_BINARY_DIR}/package-control/changelog")
configure_file("${CMAKE_CURRENT_LIST_DIR}/changelog.in" "${wisplet_changelog}" @ONLY)
add_custom_command(OUTPUT "${wisplet_changelog}.gz"
    COMMAND gzip -9n -c "${wisplet_changelog}" > "${wisplet_changelog}.gz"
    DEPENDS "${wisplet_changelog}" VERBATIM)
add_custom_target(wisplet_package_changelog ALL DEPENDS "${wisplet_changelog}.gz")
foreach(component ${CPACK_COMPONENTS_ALL})
    string(TOUPPER "${component}" upper)
    set(doc_dir "${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_DEBIAN_${upper}_PACKAGE_NAME}")
    install(FILES "${PROJECT_SOURCE_DIR}/LICENSE" DESTINATION "${doc_dir}" RENAME copyright COMPONENT ${component})
    install(FILES "${wisplet_changelog}.gz" DESTINATION "${doc_dir}" RENAME changelog.gz COMPONENT ${component})
endforeach()
# The pkg-config file's -fPIC is meant (the override says why).
install(FILES "${CMAKE_CURRENT_LIST_DIR}/lintian-overrides/libwisplet-dev"
    DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides" COMPONENT development)

include(CPack)
