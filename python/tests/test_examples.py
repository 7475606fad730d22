# SPDX-FileCopyrightText: 2026 The GXControls authors
# SPDX-License-Identifier: MIT
# examples/layout.py, the README's example, runs and counts: its event loop
# is given a little over three ticks.
import runpy

from PyQt6.QtTest import QTest
from PyQt6.QtWidgets import QApplication

from conftest import SOURCE_DIR
from gxcontrols import TGXGraphicBar, TGXSegment


def test_layout_example_counts(monkeypatch):
    shown = {}

    def run_a_while(app):
        QTest.qWait(350)
        for window in QApplication.topLevelWidgets():
            counter = window.findChild(TGXSegment)
            if counter is not None and window.isVisible():
                shown["caption"] = counter.caption()
                shown["value"] = window.findChild(TGXGraphicBar).Value()
                shown["digits"] = counter.digitCount()
                window.close()
        return 0

    monkeypatch.setattr(QApplication, "exec", run_a_while)
    module = runpy.run_path(str(SOURCE_DIR / "examples" / "layout.py"))
    assert module["main"]() == 0
    assert int(shown["caption"]) >= 2 and shown["value"] == int(shown["caption"]) % 101
    assert shown["digits"] == 6
