# SPDX-FileCopyrightText: 2026 The GXControls authors
# SPDX-License-Identifier: MIT
# Ownership as PyQt has it: a parent takes its controls with it; a style
# object belongs to its control and reads as deleted once the control is
# gone; many controls made and destroyed leave the memory as it was.
import gc

import pytest
from PyQt6 import sip
from PyQt6.QtGui import QImage
from PyQt6.QtWidgets import QWidget

from gxcontrols import TGXDotLabel, TGXEdit, TGXGraphicBar, TGXLabel, TGXSegment

ALL = [TGXLabel, TGXEdit, TGXGraphicBar, TGXDotLabel, TGXSegment]


@pytest.mark.parametrize("cls", ALL, ids=[c.__name__ for c in ALL])
def test_deleted_parent_takes_its_controls(cls):
    parent = QWidget()
    control = cls(parent)
    style = control.Bevel()
    sip.delete(parent)
    assert sip.isdeleted(control) and sip.isdeleted(style)
    with pytest.raises(RuntimeError):
        control.Caption() if hasattr(control, "Caption") else control.Text()
    with pytest.raises(RuntimeError):
        style.Width()


@pytest.mark.parametrize("cls", ALL, ids=[c.__name__ for c in ALL])
def test_style_object_outliving_its_control(cls):
    control = cls()
    outline = control.Outline()
    margin = control.Style().Margin()
    del control
    gc.collect()
    assert sip.isdeleted(outline) and sip.isdeleted(margin)
    with pytest.raises(RuntimeError):
        outline.SetWidth(2)
    with pytest.raises(RuntimeError):
        margin.Top()


def test_python_made_style_object_is_pythons():
    from gxcontrols import gx
    margin = gx.TGXMargin()
    margin.SetTop(7)
    label = TGXLabel()
    label.Style().SetMargin(margin)
    del label
    gc.collect()
    assert not sip.isdeleted(margin) and margin.Top() == 7


def rss_kib():
    with open("/proc/self/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def cycle(parent, image, n):
    for i in range(n):
        cls = ALL[i % len(ALL)]
        control = cls(parent)
        control.resize(40, 16)
        control.Outline().SetWidth(1 + i % 3)
        if cls is not TGXEdit:
            control.SetCaption(str(i % 10))
        control.PaintTo(image)
        sip.delete(control)


def test_ten_thousand_cycles_keep_memory_flat():
    parent = QWidget()
    image = QImage(40, 16, QImage.Format.Format_RGB32)
    cycle(parent, image, 1000)
    gc.collect()
    before = rss_kib()
    cycle(parent, image, 10000)
    gc.collect()
    grown = rss_kib() - before
    assert grown < 4096, f"memory grew by {grown} KiB over 10,000 controls"
    assert parent.children() == []


def test_handlers_are_held_while_set_and_let_go_after():
    import weakref

    class Handler:
        def __call__(self, sender):
            pass

    handler = Handler()
    ref = weakref.ref(handler)
    label = TGXLabel()
    label.SetOnClick(handler)
    del handler
    gc.collect()
    assert ref() is not None
    sip.delete(label)
    gc.collect()
    assert ref() is None

    handler = Handler()
    ref = weakref.ref(handler)
    counter = TGXSegment()
    counter.SetOnChange(handler)
    del handler
    counter.SetOnChange(None)
    gc.collect()
    assert ref() is None
