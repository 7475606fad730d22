# SPDX-FileCopyrightText: 2026 The GXControls authors
# SPDX-License-Identifier: MIT
# python3 -m gxcontrols.demo --screenshot paints what gxdemo --screenshot
# paints, pixel for pixel; its form counts through the bound timer event.
import os
import subprocess
import sys

import pytest
from PyQt6.QtGui import QImage

from conftest import BUILD_DIR


@pytest.mark.parametrize("args", [[], ["--ticks", "12"], ["--ticks", "3", "--scale", "2"],
                                  ["--palette", "dark", "--ticks", "1"]])
def test_screenshot_equals_gxdemo(args, tmp_path):
    py = tmp_path / "py.png"
    cpp = tmp_path / "cpp.png"
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    subprocess.run([sys.executable, "-m", "gxcontrols.demo", "--screenshot", str(py), *args],
                   check=True, env=env)
    subprocess.run([str(BUILD_DIR / "bin" / "gxdemo"), "--screenshot", str(cpp), *args],
                   check=True, env=env)
    a, b = QImage(str(py)), QImage(str(cpp))
    assert a.size() == b.size() and a == b


def test_form_counts_through_its_timer():
    from gxcontrols.demo import TForm1
    form = TForm1()
    timer = form.Timer1
    assert timer.Interval() == 100
    handler = timer.OnTimer()
    for _ in range(3):
        handler(timer)
    assert form.Count() == 3
    assert form.GXEdit2.Text() == "3" and form.GXSegment1.Caption() == "3"
    assert form.GXDotLabel1.Caption() == "3"


def test_form_counts_with_its_running_timer():
    from PyQt6.QtCore import QDeadlineTimer
    from PyQt6.QtWidgets import QApplication
    from gxcontrols.demo import TForm1
    form = TForm1()
    assert form.Timer1.Enabled() and form.Timer1.Interval() == 100
    form.show()
    # The real timer's ticks, however fast the machine runs them.
    deadline = QDeadlineTimer(10000)
    while form.Count() < 2 and not deadline.hasExpired():
        QApplication.processEvents()
    assert form.Count() >= 2
    form.close()
    assert form.GXSegment1.Caption() == str(form.Count())
