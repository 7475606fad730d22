# SPDX-FileCopyrightText: 2026 The GXControls authors
# SPDX-License-Identifier: MIT
# A .ui file saved with the Designer plugin (its headers name the C++
# files) loaded by PyQt6.uic: through the widget plugin the package ships,
# the controls are gxcontrols' classes, with the properties the form sets.
import pytest

uic = pytest.importorskip("PyQt6.uic")

import gxcontrols  # noqa: E402
from conftest import SOURCE_DIR  # noqa: E402
from gxcontrols import TGXDotLabel, TGXEdit, TGXGraphicBar, TGXLabel, TGXSegment  # noqa: E402


def test_load_ui_makes_the_controls():
    if gxcontrols.UIC_PLUGIN_DIR not in uic.widgetPluginPath:
        uic.widgetPluginPath.append(gxcontrols.UIC_PLUGIN_DIR)
    form = uic.loadUi(str(SOURCE_DIR / "tests" / "data" / "designer_form.ui"))
    label = form.findChild(TGXLabel, "label")
    assert isinstance(label, TGXLabel)
    assert label.Text().Strings() == ["Designer °C", "two lines"]
    assert label.Style().Margin().Left() == 6
    for cls in (TGXEdit, TGXGraphicBar, TGXDotLabel, TGXSegment):
        assert form.findChildren(cls), cls.__name__
    assert not form.grab().isNull()
