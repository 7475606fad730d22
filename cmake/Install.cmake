# SPDX-FileCopyrightText: 2026 The GXControls authors
# SPDX-License-Identifier: MIT
# The installed package, in three parts that the Debian packages follow:
#   Runtime      the shared libraries (lib*.so.N)
#   Development  headers, the .so links, GXControlsConfig.cmake, gxcontrols.pc
#                and gxrender
#   Designer     the Qt Designer plugin
#   Python       the PyQt6 bindings (python/), package gxcontrols

install(TARGETS gxplatform gxcontrols EXPORT GXControlsTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime
    NAMELINK_COMPONENT Development
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime)
install(TARGETS gxrender RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Development)

# Only the public headers: the five controls, their style objects and the
# platform types their signatures show (all in namespace gx but the five
# control classes), beside the forwarding headers. Arithmetic, painting
# helpers, messages and services stay private to the library and its tests.
list(TRANSFORM GX_PUBLIC_PLATFORM_HEADERS PREPEND platform/ OUTPUT_VARIABLE platform_headers)
list(TRANSFORM GX_PUBLIC_CONTROL_HEADERS PREPEND controls/ OUTPUT_VARIABLE control_headers)
install(FILES ${platform_headers} DESTINATION ${GX_INSTALL_INCLUDEDIR}/platform COMPONENT Development)
install(FILES ${control_headers} DESTINATION ${GX_INSTALL_INCLUDEDIR}/controls COMPONENT Development)
install(FILES ${GX_FORWARDING_FILES}
  ${GX_GENERATED_INCLUDE}/GXControls/gxplatform_export.h
  ${GX_GENERATED_INCLUDE}/GXControls/gxcontrols_export.h
  ${GX_GENERATED_INCLUDE}/GXControls/gxcontrols_version.h
  DESTINATION ${GX_INSTALL_INCLUDEDIR} COMPONENT Development)

# find_package(GXControls 1.0): any 1.x satisfies it.
set(GX_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/GXControls)
install(EXPORT GXControlsTargets NAMESPACE GXControls::
  DESTINATION ${GX_INSTALL_CMAKEDIR} COMPONENT Development)
include(CMakePackageConfigHelpers)
configure_package_config_file(cmake/GXControlsConfig.cmake.in
  ${PROJECT_BINARY_DIR}/GXControlsConfig.cmake
  INSTALL_DESTINATION ${GX_INSTALL_CMAKEDIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/GXControlsConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/GXControlsConfig.cmake
  ${PROJECT_BINARY_DIR}/GXControlsConfigVersion.cmake
  DESTINATION ${GX_INSTALL_CMAKEDIR} COMPONENT Development)

# pkg-config, and through it qmake (CONFIG += link_pkgconfig). The prefix is
# found from the file's own place, so an unpacked package works where it is.
set(GX_INSTALL_PKGCONFIGDIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH GX_PC_TO_PREFIX /${GX_INSTALL_PKGCONFIGDIR} /)
string(REGEX REPLACE "/$" "" GX_PC_TO_PREFIX "${GX_PC_TO_PREFIX}")
set(GX_PC_CFLAGS "-std=c++20")
if(NOT BUILD_SHARED_LIBS)
  string(APPEND GX_PC_CFLAGS " -DGXPLATFORM_STATIC_DEFINE -DGXCONTROLS_STATIC_DEFINE")
endif()
configure_file(cmake/gxcontrols.pc.in ${PROJECT_BINARY_DIR}/gxcontrols.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/gxcontrols.pc DESTINATION ${GX_INSTALL_PKGCONFIGDIR}
  COMPONENT Development)

install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/gxcontrols COMPONENT Runtime)

# Debian packages: cpack -G DEB in the build folder makes
# libgxcontrols1, libgxcontrols-dev, gxcontrols-designer-plugin and
# python3-gxcontrols.
set(CPACK_PACKAGE_NAME gxcontrols)
set(CPACK_PACKAGE_VENDOR "The GXControls authors")
set(CPACK_PACKAGE_CONTACT "The GXControls authors <gxcontrols@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Owner-drawn display controls for Qt 6 Widgets")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_COMPONENTS_ALL Runtime Development)
if(GX_BUILD_DESIGNER_PLUGIN)
  list(APPEND CPACK_COMPONENTS_ALL Designer)
endif()
if(GX_BUILD_PYTHON)
  list(APPEND CPACK_COMPONENTS_ALL Python)
endif()
set(gx_deb_version "${PROJECT_VERSION}")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libgxcontrols${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4)")
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION "Owner-drawn display controls for Qt 6 Widgets: the libraries")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libgxcontrols-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS
  "libgxcontrols${PROJECT_VERSION_MAJOR} (= ${gx_deb_version}), qt6-base-dev (>= 6.4)")
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION
  "Owner-drawn display controls for Qt 6 Widgets: headers, CMake and pkg-config files, gxrender")
set(CPACK_DEBIAN_DESIGNER_PACKAGE_NAME gxcontrols-designer-plugin)
set(CPACK_DEBIAN_DESIGNER_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_DESIGNER_PACKAGE_DEPENDS
  "libgxcontrols${PROJECT_VERSION_MAJOR} (= ${gx_deb_version}), libqt6designer6 (>= 6.4), designer-qt6")
set(CPACK_COMPONENT_DESIGNER_DESCRIPTION
  "Owner-drawn display controls for Qt 6 Widgets: the Qt Designer plugin")
# The extension module is built for one Python version (its file name says
# which), so the package asks for that one.
if(GX_BUILD_PYTHON)
  execute_process(COMMAND ${GX_PYTHON_EXECUTABLE} -c
    "import sys; print('%d.%d;%d.%d' % (sys.version_info[0], sys.version_info[1], sys.version_info[0], sys.version_info[1] + 1))"
    OUTPUT_VARIABLE gx_py_versions OUTPUT_STRIP_TRAILING_WHITESPACE)
  list(GET gx_py_versions 0 gx_py_this)
  list(GET gx_py_versions 1 gx_py_next)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-gxcontrols)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
    "libgxcontrols${PROJECT_VERSION_MAJOR} (= ${gx_deb_version}), python3-pyqt6 (>= 6.4), python3 (>= ${gx_py_this}), python3 (<< ${gx_py_next})")
  set(CPACK_COMPONENT_PYTHON_DESCRIPTION
    "Owner-drawn display controls for Qt 6 Widgets: the PyQt6 bindings (import gxcontrols)")
endif()
if(PROJECT_IS_TOP_LEVEL)
  include(CPack)
endif()
