# SPDX-FileCopyrightText: 2026 The Wisplet developers
# SPDX-License-Identifier: MIT

# One Debian package holding everything the project installs (the library, its
# headers, the CMake and pkg-config files, the Designer plugin and whatever else
# an install() rule adds): run `cpack -G DEB` in the build folder.
set(CPACK_PACKAGE_NAME wisplet)
set(CPACK_PACKAGE_VENDOR "Wisplet")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Nothing but the package in the output folder: cpack's own work files go beside it.
set(CPACK_PACKAGE_DIRECTORY "${PROJECT_BINARY_DIR}/package")

set(WISPLET_PACKAGE_MAINTAINER "Wisplet maintainers <maintainers@wisplet.invalid>" CACHE STRING
    "Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${WISPLET_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)   # wisplet_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
set(CPACK_PACKAGE_DESCRIPTION "The Wisplet::Balloon control shows message, input and form dialogs
shaped like speech balloons that point at an on-screen character. The
package holds the shared library, its headers, the CMake package and the
pkg-config file for hosts, and the Qt Designer plugin.")
# The build keeps its debug information; the package does not.
set(CPACK_STRIP_FILES ON)
# dpkg-shlibdeps (dpkg-dev) fills in the run-time dependencies; building a
# host against the headers also needs Qt's development files.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-base-dev")
# The Designer plugin needs the library of the same package.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${CMAKE_INSTALL_FULL_LIBDIR}")

include(CPack)
