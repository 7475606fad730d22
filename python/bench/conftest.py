# SPDX-FileCopyrightText: 2026 The GXControls authors
# SPDX-License-Identifier: MIT
import os

import pytest

os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")

from PyQt6.QtWidgets import QApplication  # noqa: E402

from gxcontrols import gx  # noqa: E402


@pytest.fixture(scope="session", autouse=True)
def app():
    application = QApplication.instance() or QApplication([])
    gx.UseLook(gx.TLook.Classic)
    yield application
