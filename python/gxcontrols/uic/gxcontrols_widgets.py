# SPDX-FileCopyrightText: 2026 The GXControls authors
# SPDX-License-Identifier: MIT
# A widget plugin for PyQt6.uic: the classes of .ui files saved with the
# Designer plugin (whose headers name the C++ files, controls/GXLabel.h) are
# made from gxcontrols. See gxcontrols.UIC_PLUGIN_DIR.

pluginType = MODULE  # noqa: F821 (uic defines it for its plugins)


def moduleInformation():
    # gx for the enumerations a .ui file names (gx::GXBar::GXBS_VALUE).
    return "gxcontrols", ("TGXLabel", "TGXEdit", "TGXGraphicBar", "TGXDotLabel", "TGXSegment", "gx")
