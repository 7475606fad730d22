# SPDX-FileCopyrightText: 2026 The GXControls authors
# SPDX-License-Identifier: MIT
# Builds and runs examples/consumer against this build, in one of these ways:
#   MODE=install       cmake --install into a fresh prefix, then find_package()
#   MODE=pkgconfig     the same prefix, a plain g++ $(pkg-config ...)
#   MODE=qmake         the same prefix, qmake6 with PKGCONFIG += gxcontrols
#   MODE=deb           cpack's Debian packages unpacked with dpkg-deb -x,
#                      then find_package() and pkg-config in what they hold
#   MODE=subdirectory  add_subdirectory() of the source tree
#   MODE=headers       every installed header compiled alone against the
#                      installed tree, so that one that includes a header
#                      that is not installed fails
# Each run loads a .ui file through the Designer plugin that came with it.
# Run as: cmake -DMODE=... -DGX_BUILD_DIR=... -DGX_SOURCE_DIR=... -DWORK_DIR=...
#   -DGENERATOR=... -DBUILD_TYPE=... -DCXX_FLAGS=... -DEXE_LINKER_FLAGS=...
#   -DLIBDIR=... -DPLUGINDIR=... -P consumer.cmake
cmake_minimum_required(VERSION 3.25)

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}")
  endif()
  message(STATUS "${what}: ok")
  set(last_output "${out}" PARENT_SCOPE)
endfunction()

function(expect_files root)
  foreach(f ${ARGN})
    if(NOT EXISTS ${root}/${f})
      message(FATAL_ERROR "not installed: ${f}")
    endif()
  endforeach()
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
set(build ${WORK_DIR}/build)
set(source ${GX_SOURCE_DIR}/examples/consumer)
# The consumer is built with the flags of this build, so that a sanitizer
# build's libraries find their run-time library.
set(args -G ${GENERATOR} -S ${source} -B ${build}
    -DCMAKE_BUILD_TYPE=${BUILD_TYPE} "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
    "-DCMAKE_EXE_LINKER_FLAGS=${EXE_LINKER_FLAGS}")
set(installed
  include/GXControls/TGXSegment include/GXControls/TGXLabel include/GXControls/FormReader
  include/GXControls/controls/GXSegment.h include/GXControls/platform/Types.h
  include/GXControls/gxcontrols_version.h
  ${LIBDIR}/libgxcontrols.so.1 ${LIBDIR}/libgxplatform.so.1 ${LIBDIR}/libgxcontrols.so
  ${LIBDIR}/cmake/GXControls/GXControlsConfig.cmake
  ${LIBDIR}/cmake/GXControls/GXControlsConfigVersion.cmake
  ${LIBDIR}/pkgconfig/gxcontrols.pc bin/gxrender ${PLUGINDIR}/libgxdesigner.so)

# Builds with CMake against `root`, whose package must be the one found.
function(cmake_consumer root)
  run("configure" ${CMAKE_COMMAND} ${args} -DCMAKE_PREFIX_PATH=${root})
  file(STRINGS ${build}/CMakeCache.txt found REGEX "^GXControls_DIR:")
  if(NOT found STREQUAL "GXControls_DIR:PATH=${root}/${LIBDIR}/cmake/GXControls")
    message(FATAL_ERROR "found another package: ${found}")
  endif()
  run("build" ${CMAKE_COMMAND} --build ${build} --target consumer --parallel 2)
endfunction()

# Builds with g++ and pkg-config against `root`.
function(pkgconfig_consumer root)
  set(ENV{PKG_CONFIG_PATH} ${root}/${LIBDIR}/pkgconfig)
  run("pkg-config" pkg-config --cflags --libs gxcontrols Qt6UiTools)
  string(STRIP "${last_output}" flags)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  file(MAKE_DIRECTORY ${build})
  run("g++" g++ -Iinclude main.cpp collide.cpp ${flags} -o ${build}/consumer
    WORKING_DIRECTORY ${source})
endfunction()

function(run_consumer root)
  set(ENV{LD_LIBRARY_PATH} ${root}/${LIBDIR})
  run("run" ${build}/consumer ${root}/${PLUGINDIR})
  message(STATUS "${last_output}")
endfunction()

if(MODE MATCHES "^(install|pkgconfig|qmake|headers)$")
  run("install" ${CMAKE_COMMAND} --install ${GX_BUILD_DIR} --prefix ${prefix})
  expect_files(${prefix} ${installed})
  # No header of the tree that is not for applications.
  foreach(private GXPaint.h GXCellRow.h Messages.h Blit.h Caret.h Ime.h PropertyPath.h)
    file(GLOB_RECURSE found ${prefix}/include/*/${private})
    if(found)
      message(FATAL_ERROR "a private header is installed: ${found}")
    endif()
  endforeach()
  if(MODE STREQUAL "headers")
    # One source file per installed header, each including it alone.
    file(GLOB_RECURSE headers RELATIVE ${prefix}/include ${prefix}/include/GXControls/*)
    set(sources)
    set(n 0)
    foreach(h IN LISTS headers)
      math(EXPR n "${n} + 1")
      file(WRITE ${WORK_DIR}/headers/h${n}.cpp "#include <${h}>\n")
      list(APPEND sources h${n}.cpp)
    endforeach()
    list(LENGTH headers count)
    message(STATUS "${count} installed headers")
    file(WRITE ${WORK_DIR}/headers/CMakeLists.txt
      "cmake_minimum_required(VERSION 3.25)\nproject(headers CXX)\n"
      "find_package(GXControls REQUIRED)\n"
      "add_library(headers OBJECT ${sources})\n"
      "target_compile_options(headers PRIVATE -Wall -Wextra -Werror)\n"
      "target_link_libraries(headers PRIVATE GXControls::gxcontrols)\n")
    run("configure" ${CMAKE_COMMAND} -G ${GENERATOR} -S ${WORK_DIR}/headers -B ${build}
      -DCMAKE_PREFIX_PATH=${prefix} "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}")
    run("compile each header" ${CMAKE_COMMAND} --build ${build} --parallel 8)
    file(REMOVE_RECURSE ${WORK_DIR})
    return()
  elseif(MODE STREQUAL "install")
    cmake_consumer(${prefix})
    # The version file takes any 1.x up to this one and refuses 2.0.
    foreach(asked 1.0:TRUE 1:TRUE 1.0.0:TRUE 2.0:FALSE 1.1:FALSE)
      string(REPLACE ":" ";" asked ${asked})
      list(GET asked 0 PACKAGE_FIND_VERSION)
      list(GET asked 1 expected)
      string(REGEX MATCH "^[0-9]+" PACKAGE_FIND_VERSION_MAJOR ${PACKAGE_FIND_VERSION})
      unset(PACKAGE_VERSION_COMPATIBLE)
      include(${prefix}/${LIBDIR}/cmake/GXControls/GXControlsConfigVersion.cmake)
      if(NOT PACKAGE_VERSION_COMPATIBLE STREQUAL expected)
        message(FATAL_ERROR "find_package(GXControls ${PACKAGE_FIND_VERSION}): "
          "compatible is ${PACKAGE_VERSION_COMPATIBLE}, not ${expected}")
      endif()
    endforeach()
  elseif(MODE STREQUAL "pkgconfig")
    pkgconfig_consumer(${prefix})
  else()
    set(ENV{PKG_CONFIG_PATH} ${prefix}/${LIBDIR}/pkgconfig)
    file(MAKE_DIRECTORY ${build})
    find_program(QMAKE NAMES qmake6 REQUIRED)
    run("qmake" ${QMAKE} -o ${build}/Makefile ${source}/consumer.pro)
    run("make" make -C ${build} -j2)
  endif()
  run_consumer(${prefix})
elseif(MODE STREQUAL "deb")
  run("cpack" cpack -G DEB -B ${WORK_DIR}/packages WORKING_DIRECTORY ${GX_BUILD_DIR})
  file(GLOB debs ${WORK_DIR}/packages/*.deb)
  set(names)
  foreach(deb IN LISTS debs)
    run("dpkg-deb -f" dpkg-deb -f ${deb} Package Depends)
    message(STATUS "${last_output}")
    string(REGEX MATCH "Package: ([^\n]*)" _ "${last_output}")
    list(APPEND names ${CMAKE_MATCH_1})
    run("dpkg-deb -x" dpkg-deb -x ${deb} ${WORK_DIR}/root)
  endforeach()
  list(SORT names)
  set(expected gxcontrols-designer-plugin libgxcontrols-dev libgxcontrols1)
  # The PyQt6 bindings' package, where the build made them.
  if(EXISTS ${GX_BUILD_DIR}/python/gxcontrols/__init__.py)
    list(APPEND expected python3-gxcontrols)
  endif()
  if(NOT names STREQUAL expected)
    message(FATAL_ERROR "packages made: ${names}")
  endif()
  set(root ${WORK_DIR}/root/usr)
  expect_files(${root} ${installed})
  cmake_consumer(${root})
  run_consumer(${root})
  file(REMOVE_RECURSE ${build})
  pkgconfig_consumer(${root})
  run_consumer(${root})
elseif(MODE STREQUAL "subdirectory")
  run("configure" ${CMAKE_COMMAND} ${args} -DGX_SOURCE_DIR=${GX_SOURCE_DIR}
    -DGX_BUILD_DESIGNER_PLUGIN=ON)
  run("build" ${CMAKE_COMMAND} --build ${build} --target consumer gxdesigner --parallel 2)
  run("run" ${build}/consumer ${build}/gxcontrols/plugins/designer)
  message(STATUS "${last_output}")
else()
  message(FATAL_ERROR "MODE must be install, pkgconfig, qmake, deb, subdirectory or headers")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
