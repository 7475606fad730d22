# Builds and runs examples/consumer against this build, in one of two ways:
#   MODE=install       cmake --install into a fresh prefix, then find_package()
#   MODE=subdirectory  add_subdirectory() of the source tree
# Run as: cmake -DMODE=... -DGX_BUILD_DIR=... -DGX_SOURCE_DIR=... -DWORK_DIR=...
#   -DGENERATOR=... -DBUILD_TYPE=... -DCXX_FLAGS=... -DEXE_LINKER_FLAGS=... -P consumer.cmake
cmake_minimum_required(VERSION 3.25)

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}")
  endif()
  message(STATUS "${what}: ok")
  set(last_output "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
set(build ${WORK_DIR}/build)
# The consumer is built with the flags of this build, so that a sanitizer
# build's libraries find their run-time library.
set(args -G ${GENERATOR} -S ${GX_SOURCE_DIR}/examples/consumer -B ${build}
    -DCMAKE_BUILD_TYPE=${BUILD_TYPE} "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
    "-DCMAKE_EXE_LINKER_FLAGS=${EXE_LINKER_FLAGS}")

if(MODE STREQUAL "install")
  run("install" ${CMAKE_COMMAND} --install ${GX_BUILD_DIR} --prefix ${prefix})
  foreach(f include/gxcontrols/controls/GXDotLabel.h include/gxcontrols/platform/Types.h
            lib/libgxcontrols.a lib/libgxplatform.a bin/gxrender
            lib/cmake/GXControls/GXControlsConfig.cmake
            lib/qt6/plugins/designer/libgxdesigner.so)
    if(NOT EXISTS ${prefix}/${f})
      message(FATAL_ERROR "not installed: ${f}")
    endif()
  endforeach()
  run("configure" ${CMAKE_COMMAND} ${args} -DCMAKE_PREFIX_PATH=${prefix})
  # The package found must be the one just installed.
  file(STRINGS ${build}/CMakeCache.txt found REGEX "^GXControls_DIR:")
  if(NOT found STREQUAL "GXControls_DIR:PATH=${prefix}/lib/cmake/GXControls")
    message(FATAL_ERROR "found another package: ${found}")
  endif()
elseif(MODE STREQUAL "subdirectory")
  run("configure" ${CMAKE_COMMAND} ${args} -DGX_SOURCE_DIR=${GX_SOURCE_DIR})
else()
  message(FATAL_ERROR "MODE must be install or subdirectory")
endif()

run("build" ${CMAKE_COMMAND} --build ${build} --target consumer --parallel 2)
run("run" ${build}/consumer)
message(STATUS "${last_output}")
file(REMOVE_RECURSE ${WORK_DIR})
