# SPDX-FileCopyrightText: 2026 The GXControls authors
# SPDX-License-Identifier: MIT
# One QApplication for the session, with the designed look, so that
# pictures are the same on every machine; GX_BUILD_DIR and GX_SOURCE_DIR
# (set by ctest) name the build's programs and the repository's samples.
import os
import pathlib

import pytest

os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")

from PyQt6.QtGui import QImage  # noqa: E402
from PyQt6.QtWidgets import QApplication  # noqa: E402

from gxcontrols import gx  # noqa: E402

SOURCE_DIR = pathlib.Path(os.environ.get("GX_SOURCE_DIR", pathlib.Path(__file__).resolve().parents[2]))
BUILD_DIR = pathlib.Path(os.environ.get("GX_BUILD_DIR", SOURCE_DIR / "build"))


@pytest.fixture(scope="session", autouse=True)
def app():
    application = QApplication.instance() or QApplication([])
    gx.UseLook(gx.TLook.Classic)
    gx.RegisterGXClasses()
    yield application


def pixels(image):
    """The image's pixels as 0xAARRGGBB ints, row by row."""
    image = image.convertToFormat(QImage.Format.Format_ARGB32)
    data = image.constBits().asstring(image.sizeInBytes())
    width = image.width()
    stride = image.bytesPerLine()
    out = []
    for y in range(image.height()):
        row = memoryview(data)[y * stride:y * stride + width * 4].cast("I")
        out.extend(row)
    return out


def has_colour(image, qcolor):
    return (qcolor.rgba() & 0xFFFFFFFF) in set(pixels(image))
