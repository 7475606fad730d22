# SPDX-FileCopyrightText: 2026 The GXControls authors
# SPDX-License-Identifier: MIT
"""Namespace gx: style objects, colours, enumerations, forms and helpers.

The enumerations are Python enums, as PyQt6's are, under the names C++
gives them in gx (``gx.TBevelCut.bvLowered``, ``gx.TAnchorKind.akLeft``);
their members are also in gx itself, as C++'s ``using enum`` puts them
there (``gx.bvLowered``, ``gx.GXR_90``, ``gx.sdLeft``). Colours are ints
(``gx.clRed``, ``gx.RGB(255, 0, 0)``), and every colour setter also takes a
QColor or a Qt.GlobalColor.
"""

import enum as _enum
import types as _types

from ._gxcontrols import FormError, GXError  # noqa: F401
from ._gxcontrols import gx as _ns

# The C++ namespaces the enumerations are declared in (Plat, GX, GXSeg,
# GXBar, GXDot) are part of Qt's signal signatures; Python code names the
# enumerations through gx, as C++ code does.
_SCOPES = ("Plat", "GX", "GXSeg", "GXBar", "GXDot")


def _export():
    names = {}
    for name in dir(_ns):
        if not name.startswith("_") and name not in _SCOPES:
            names[name] = getattr(_ns, name)
    for scope in _SCOPES:
        inner = getattr(_ns, scope)
        for name in dir(inner):
            value = getattr(inner, name)
            if isinstance(value, type) and issubclass(value, _enum.Enum):
                names[name] = value
    unscoped = {}
    for value in list(names.values()):
        if isinstance(value, type) and issubclass(value, _enum.Enum) and value is not names.get("TLook"):
            for member in value:
                unscoped[member.name] = member
    names.update({k: v for k, v in unscoped.items() if k not in names})
    # The C++ namespaces themselves, as a .ui file names their members
    # (gx::GXBar::GXBS_VALUE): each holds its enumerations and their members.
    for scope in _SCOPES:
        inner = getattr(_ns, scope)
        content = {}
        for name in dir(inner):
            value = getattr(inner, name)
            if isinstance(value, type) and issubclass(value, _enum.Enum):
                content[name] = value
                content.update({m.name: m for m in value})
        names[scope] = _types.SimpleNamespace(**content)
    return names


globals().update(_export())
del _export
