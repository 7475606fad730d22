# SPDX-FileCopyrightText: 2026 The GXControls authors
# SPDX-License-Identifier: MIT
# Whether the PyQt6 bindings can be built here: Debian's interpreter with
# PyQt6, the PyQt6 .sip files, sip-build with PyQt-builder and Python's
# headers. Sets GX_PYTHON_FOUND, and GX_PYTHON_MISSING to what is not there.
set(GX_PYTHON_EXECUTABLE /usr/bin/python3 CACHE FILEPATH
  "The Python interpreter the bindings are built for (one with PyQt6)")
find_program(GX_SIP_BUILD sip-build)
set(GX_PYTHON_MISSING)
if(NOT EXISTS ${GX_PYTHON_EXECUTABLE})
  list(APPEND GX_PYTHON_MISSING python3)
else()
  execute_process(COMMAND ${GX_PYTHON_EXECUTABLE} -c
    "import os, sysconfig, PyQt6.QtWidgets, sipbuild, pyqtbuild; print(os.path.join(os.path.dirname(PyQt6.__file__), 'bindings')); print(sysconfig.get_paths()['include'])"
    RESULT_VARIABLE gx_py_result OUTPUT_VARIABLE gx_py_out ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT gx_py_result EQUAL 0)
    list(APPEND GX_PYTHON_MISSING "python3-pyqt6, python3-sipbuild or python3-pyqtbuild")
  else()
    string(REPLACE "\n" ";" gx_py_out "${gx_py_out}")
    list(GET gx_py_out 0 GX_PYQT6_BINDINGS)
    list(GET gx_py_out 1 GX_PYTHON_INCLUDE)
    if(NOT EXISTS ${GX_PYQT6_BINDINGS}/QtWidgets/QtWidgetsmod.sip)
      list(APPEND GX_PYTHON_MISSING pyqt6-dev)
    endif()
    if(NOT EXISTS ${GX_PYTHON_INCLUDE}/Python.h)
      list(APPEND GX_PYTHON_MISSING python3-dev)
    endif()
  endif()
endif()
if(NOT GX_SIP_BUILD)
  list(APPEND GX_PYTHON_MISSING sip-tools)
endif()
if(GX_PYTHON_MISSING)
  set(GX_PYTHON_FOUND OFF)
else()
  set(GX_PYTHON_FOUND ON)
endif()
