# SPDX-FileCopyrightText: 2026 The GXControls authors
# SPDX-License-Identifier: MIT
# Stored forms from Python: every sample read, painted as gxrender paints
# it, written back and read again byte for byte; the reader's errors as
# gxcontrols.FormError with file, line and column.
import subprocess

import pytest
from PyQt6.QtCore import QObject
from PyQt6.QtGui import QImage

from conftest import BUILD_DIR, SOURCE_DIR
from gxcontrols import FormError, TGXLabel, gx

SAMPLES = sorted((SOURCE_DIR / "samples").glob("*.form"))


@pytest.mark.parametrize("path", SAMPLES, ids=[p.stem for p in SAMPLES])
def test_sample_form_paints_as_gxrender_and_writes_back(path, tmp_path):
    form = gx.TForm()
    gx.ReadFormFile(str(path), form)
    picture = form.RenderClient()
    expected = tmp_path / "gxrender.png"
    subprocess.run([str(BUILD_DIR / "bin" / "gxrender"), str(path), str(expected)], check=True)
    assert picture.convertToFormat(QImage.Format.Format_RGB32) == \
        QImage(str(expected)).convertToFormat(QImage.Format.Format_RGB32)

    written = gx.WriteFormText(form, "Sample")
    again = gx.TForm()
    gx.ReadFormText(written, "written.form", again)
    assert gx.WriteFormText(again, "Sample").encode() == written.encode()
    assert again.RenderClient() == picture


def test_form_components_come_as_their_classes():
    form = gx.TForm()
    gx.ReadFormFile(str(SOURCE_DIR / "samples" / "labels.form"), form)
    labels = [c for c in form.children() if isinstance(c, TGXLabel)]
    assert labels and all(type(c) is TGXLabel for c in labels)
    assert isinstance(form.findChild(QObject, "ImageList1"), gx.TImageList)
    assert form.Caption() == "Labels"


BAD = [
    ("object X: TForm\n  Bogus = 1\nend\n", 2, 3, "unknown property"),
    ("object X: TForm\n  object L: TNoSuchClass\n  end\nend\n", 2, 13, "TNoSuchClass"),
    ("object X: TForm\n  Caption = 5\nend\n", 2, 13, "Caption"),
]


@pytest.mark.parametrize("text,line,column,words", BAD)
def test_reader_error_is_a_python_exception(text, line, column, words):
    form = gx.TForm()
    with pytest.raises(FormError) as caught:
        gx.ReadFormText(text, "bad.form", form)
    e = caught.value
    assert isinstance(e, ValueError)
    assert (e.file, e.line, e.column) == ("bad.form", line, column)
    assert words in e.message
    assert str(e).startswith(f"bad.form:{line}:{column}: ")
    assert form.children() == [] or all(not isinstance(c, TGXLabel) for c in form.children())


def test_missing_file_is_a_form_error_at_zero():
    with pytest.raises(FormError) as caught:
        gx.ReadFormFile("/nonexistent/x.form", gx.TForm())
    assert (caught.value.line, caught.value.column) == (0, 0)


def test_events_bind_to_python_slots():
    from PyQt6.QtCore import pyqtSlot

    class Form(gx.TForm):
        ticks = []

        @pyqtSlot(QObject)
        def TickTimer(self, sender):
            self.ticks.append(sender)

    form = Form()
    gx.ReadFormText("object F: TForm\n  object T: TTimer\n    OnTimer = TickTimer\n  end\nend\n",
                    "t.form", form, BindEvents=True)
    timer = form.findChild(gx.TTimer, "T")
    timer.OnTimer()(timer)
    assert Form.ticks == [timer]
    assert "OnTimer = TickTimer" in gx.WriteFormText(form, "F")
