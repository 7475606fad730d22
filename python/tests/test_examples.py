# SPDX-FileCopyrightText: 2026 The GXControls authors
# SPDX-License-Identifier: MIT
# examples/layout.py, the README's example, runs and counts: in a process
# of its own (it makes its own QApplication), its event loop is given a
# little over three ticks and then reports what it shows.
import json
import os
import subprocess
import sys

from conftest import SOURCE_DIR

DRIVER = r"""
import json, runpy, sys
from PyQt6.QtTest import QTest
from PyQt6.QtWidgets import QApplication
from gxcontrols import TGXGraphicBar, TGXSegment

def run_a_while():
    QTest.qWait(350)
    for window in QApplication.topLevelWidgets():
        counter = window.findChild(TGXSegment)
        if counter is not None and window.isVisible():
            print(json.dumps({"caption": counter.caption(), "digits": counter.digitCount(),
                              "value": window.findChild(TGXGraphicBar).Value()}))
    return 0

QApplication.exec = staticmethod(run_a_while)
sys.exit(runpy.run_path(sys.argv[1])["main"]())
"""


def test_layout_example_counts():
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    done = subprocess.run([sys.executable, "-c", DRIVER, str(SOURCE_DIR / "examples" / "layout.py")],
                          env=env, check=True, capture_output=True, text=True)
    shown = json.loads(done.stdout.strip().splitlines()[-1])
    assert int(shown["caption"]) >= 2 and shown["value"] == int(shown["caption"]) % 101
    assert shown["digits"] == 6


def test_readme_python_example_runs():
    readme = (SOURCE_DIR / "README.md").read_text(encoding="utf-8")
    section = readme[readme.index("## From Python"):]
    code = section[section.index("```python\n") + len("```python\n"):section.index("\n```\n")]
    check = code + (
        "\ngauge.setValue(3)\n"
        "print(counter.digitCount(), counter.onColor().name(), gauge.Value())\n")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    done = subprocess.run([sys.executable, "-c", check], env=env, check=True, capture_output=True, text=True)
    assert done.stdout.splitlines() == ["value 3", "6 #8b0000 3"]
