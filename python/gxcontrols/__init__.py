# SPDX-FileCopyrightText: 2026 The GXControls authors
# SPDX-License-Identifier: MIT
"""Owner-drawn display controls for PyQt6.

The five controls are classes of the package itself, as Qt's widgets are
classes of PyQt6.QtWidgets; everything else of the library (style objects,
colours, enumerations, forms) is in ``gxcontrols.gx``::

    from gxcontrols import TGXSegment, gx
    counter = TGXSegment()
    counter.setOnColor(QColor("darkred"))          # Qt-style
    counter.FontStyle().SetFontOffColor(gx.clGray)  # stored-form style
"""

# PyQt6 first: the extension module's types derive from its classes.
import PyQt6.QtWidgets  # noqa: F401

from ._gxcontrols import (  # noqa: F401
    FormError,
    GXError,
    TGXDotLabel,
    TGXEdit,
    TGXGraphicBar,
    TGXLabel,
    TGXSegment,
)
from . import gx  # noqa: F401

import os as _os

# For PyQt6.uic: uic.widgetPluginPath.append(gxcontrols.UIC_PLUGIN_DIR)
# before loadUi makes the controls of a .ui file gxcontrols' classes.
UIC_PLUGIN_DIR = _os.path.join(_os.path.dirname(_os.path.abspath(__file__)), "uic")

__all__ = [
    "FormError",
    "GXError",
    "TGXDotLabel",
    "TGXEdit",
    "TGXGraphicBar",
    "TGXLabel",
    "TGXSegment",
    "UIC_PLUGIN_DIR",
    "gx",
]
