#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The GXControls authors
# SPDX-License-Identifier: MIT
# The README's layout example in Python: a seven-segment counter and a bar
# gauge in a layout, counting every 100 ms (examples/layout/main.cpp).
import sys

from PyQt6.QtCore import QTimer
from PyQt6.QtGui import QColor
from PyQt6.QtWidgets import QApplication, QVBoxLayout, QWidget

from gxcontrols import TGXGraphicBar, TGXSegment


def main():
    app = QApplication(sys.argv)
    window = QWidget()
    layout = QVBoxLayout(window)
    counter = TGXSegment()      # a seven-segment display
    gauge = TGXGraphicBar()     # a bar gauge, 0 to 100
    counter.setDigitCount(6)
    counter.setOnColor(QColor("darkred"))
    layout.addWidget(counter)
    layout.addWidget(gauge)
    n = 0

    def tick():
        nonlocal n
        n += 1
        counter.setCaption(str(n))
        gauge.setValue(n % 101)

    timer = QTimer()
    timer.timeout.connect(tick)
    timer.start(100)
    window.show()
    return app.exec()


if __name__ == "__main__":
    sys.exit(main())
