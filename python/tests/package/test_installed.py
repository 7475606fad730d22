# SPDX-FileCopyrightText: 2026 The GXControls authors
# SPDX-License-Identifier: MIT
# The package as it is installed: cmake --install into a fresh prefix (the
# PYTHONPATH the README gives) and the Debian packages unpacked (their
# dist-packages, nothing else set); each imported and the demonstration's
# picture painted equal to gxdemo's.
import glob
import os
import subprocess
import sys

import pytest

BUILD_DIR = os.environ["GX_BUILD_DIR"]
CHECK = r"""
import sys
import gxcontrols
from gxcontrols import TGXLabel, gx
assert gxcontrols.__file__.startswith(sys.argv[1]), gxcontrols.__file__
from gxcontrols.demo import main
sys.exit(main(["--screenshot", sys.argv[2], "--ticks", "5"]))
"""


def clean_env(**extra):
    env = {k: v for k, v in os.environ.items() if k not in ("PYTHONPATH", "LD_LIBRARY_PATH")}
    env.update(QT_QPA_PLATFORM="offscreen", **extra)
    return env


def same_as_gxdemo(site, tmp_path, env):
    py = tmp_path / "py.png"
    cpp = tmp_path / "cpp.png"
    subprocess.run([sys.executable, "-c", CHECK, site, str(py)], check=True, env=env, cwd=tmp_path)
    subprocess.run([os.path.join(BUILD_DIR, "bin", "gxdemo"), "--screenshot", str(cpp), "--ticks", "5"],
                   check=True, env=env)
    assert py.read_bytes() == cpp.read_bytes()


def test_cmake_install_prefix(tmp_path):
    prefix = tmp_path / "prefix"
    for component in ("Runtime", "Python"):
        subprocess.run(["cmake", "--install", BUILD_DIR, "--prefix", str(prefix), "--component", component],
                       check=True, capture_output=True)
    site = str(prefix / "lib" / "python3" / "dist-packages")
    same_as_gxdemo(site, tmp_path, clean_env(PYTHONPATH=site))


def test_debian_packages(tmp_path):
    subprocess.run(["cpack", "-G", "DEB", "-B", str(tmp_path / "packages")], cwd=BUILD_DIR, check=True,
                   capture_output=True)
    root = tmp_path / "root"
    debs = glob.glob(str(tmp_path / "packages" / "*.deb"))
    names = []
    for deb in debs:
        names.append(subprocess.run(["dpkg-deb", "-f", deb, "Package"], check=True, capture_output=True,
                                    text=True).stdout.strip())
        if "python3-gxcontrols" in deb or "libgxcontrols1_" in deb:
            subprocess.run(["dpkg-deb", "-x", deb, str(root)], check=True)
    assert "python3-gxcontrols" in names
    depends = subprocess.run(["dpkg-deb", "-f", [d for d in debs if "python3-gxcontrols" in d][0], "Depends"],
                             check=True, capture_output=True, text=True).stdout
    assert "libgxcontrols1" in depends and "python3-pyqt6" in depends
    # Debian's interpreter finds /usr/lib/python3/dist-packages itself; the
    # unpacked copy stands in for it here.
    site = str(root / "usr" / "lib" / "python3" / "dist-packages")
    same_as_gxdemo(site, tmp_path, clean_env(PYTHONPATH=site))
