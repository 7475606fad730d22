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


@pytest.hookimpl(tryfirst=True)
def pytest_configure(config):
    # Saved runs (--benchmark-autosave) go to the temporary folder unless a
    # storage is named, not into the folder pytest runs in.
    import tempfile
    if getattr(config.option, "benchmark_storage", None) == "file://./.benchmarks":
        config.option.benchmark_storage = "file://" + os.path.join(tempfile.gettempdir(), "gxcontrols-benchmarks")
