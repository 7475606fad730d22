# SPDX-FileCopyrightText: 2026 The GXControls authors
# SPDX-License-Identifier: MIT
# The cost of the controls from Python, beside build/bin/gxbench's figures
# for the same controls (BM_GXLabel2_Paint, BM_GXSegment1_Paint): the paint
# alone, which is the C++ code's, and a caption set from Python with the
# repaint it causes. Run with:
#   PYTHONPATH=build/python python3 -m pytest python/bench --benchmark-only
from PyQt6.QtGui import QImage

from gxcontrols import TGXLabel, TGXSegment, gx


def label2():
    label = TGXLabel()
    label.resize(241, 89)
    label.SetCaption("GXLabel1")
    label.Style().SetColor(33023)
    label.Color().SetStartColor(gx.clSilver)
    label.Color().SetEndColor(gx.clWhite)
    label.Color().SetVertical(True)
    return label, QImage(241, 89, QImage.Format.Format_RGB32)


def segment1():
    segment = TGXSegment()
    segment.resize(345, 57)
    segment.FontStyle().SetFontSize(5)
    segment.FontStyle().SetDigitCount(12)
    segment.FontStyle().SetFontOffColor(gx.clSilver)
    segment.Color().SetStartColor(gx.clWhite)
    segment.Color().SetEndColor(33023)
    segment.Color().SetVertical(True)
    segment.SetCaption("1234567890")
    return segment, QImage(345, 57, QImage.Format.Format_RGB32)


def test_label2_paint(benchmark):
    label, image = label2()
    benchmark(label.PaintTo, image)


def test_label2_caption_and_paint(benchmark):
    label, image = label2()
    captions = ["GXLabel1", "GXLabel2"]
    state = {"i": 0}

    def step():
        state["i"] ^= 1
        label.SetCaption(captions[state["i"]])
        label.PaintTo(image)

    benchmark(step)
    assert label.Caption() in captions


def test_segment1_paint(benchmark):
    segment, image = segment1()
    benchmark(segment.PaintTo, image)


def test_segment1_caption_and_paint(benchmark):
    segment, image = segment1()
    captions = ["1234567890", "0987654321"]
    state = {"i": 0}

    def step():
        state["i"] ^= 1
        segment.setCaption(captions[state["i"]])
        segment.PaintTo(image)

    benchmark(step)
