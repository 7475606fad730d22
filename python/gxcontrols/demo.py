# SPDX-FileCopyrightText: 2026 The GXControls authors
# SPDX-License-Identifier: MIT
"""The demonstration form in Python: python3 -m gxcontrols.demo.

Shows Form1, whose timer counts in an edit box, a seven-segment display
and a dot-matrix label every 100 ms, as build/bin/gxdemo does; with
--screenshot FILE it paints the form after --ticks N ticks into a PNG file,
without a display, the same picture as gxdemo --screenshot FILE.
"""

import argparse
import os
import sys

from PyQt6.QtCore import QObject, pyqtSlot

from gxcontrols import TGXDotLabel, TGXEdit, TGXGraphicBar, TGXLabel, TGXSegment, gx

# The stored layout, a copy of demo/Unit1.form shipped with the package.
DEFAULT_FORM_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "Unit1.form")

# The components the code uses, and their classes.
COMPONENTS = {
    "GXLabel1": TGXLabel,
    "GXGraphicBar1": TGXGraphicBar,
    "GXLabel2": TGXLabel,
    "GXDotLabel1": TGXDotLabel,
    "ImageList1": gx.TImageList,
    "Timer1": gx.TTimer,
    "GXEdit2": TGXEdit,
    "GXEdit3": TGXEdit,
    "GXLabel3": TGXLabel,
    "GXLabel4": TGXLabel,
    "GXLabel5": TGXLabel,
    "GXGraphicBar2": TGXGraphicBar,
    "GXDotLabel2": TGXDotLabel,
    "GXSegment1": TGXSegment,
    "GXEdit1": TGXEdit,
    "GXSegment2": TGXSegment,
}


def _wrap_add(a, b):
    """32-bit two's complement addition, as the C++ form counts."""
    return (a + b + 2**31) % 2**32 - 2**31


class TForm1(gx.TForm):
    """Form1: reads the stored layout and binds its OnTimer to Timer1Timer."""

    def __init__(self, form_file=DEFAULT_FORM_FILE, parent=None):
        super().__init__(parent)
        self.setObjectName("Form1")
        self.FCount = 0
        gx.ReadFormFile(form_file, self, BindEvents=True)
        for name, cls in COMPONENTS.items():
            found = self.findChild(QObject, name)
            if found is None or found.parent() is not self:
                raise gx.FormError(f"{form_file}:0:0: the form has no component {name}")
            if not isinstance(found, cls):
                raise gx.FormError(
                    f"{form_file}:0:0: component {name} is a {type(found).__name__}, "
                    f"not a {cls.__name__}")
            setattr(self, name, found)

    def Count(self):
        return self.FCount

    # Every tick: one more, written into the edit, the segment display and
    # the dot-matrix label.
    @pyqtSlot(QObject)
    def Timer1Timer(self, sender):
        self.FCount = _wrap_add(self.FCount, 1)
        self.GXEdit1.SetDoubleBuffered(True)
        text = str(self.FCount)
        self.GXEdit2.SetText(text)
        self.GXSegment1.SetCaption(text)
        self.GXDotLabel1.SetCaption(text)


def _scale(text):
    try:
        value = float(text)
    except ValueError:
        value = float("nan")
    if not 1.0 <= value <= 4.0:
        raise argparse.ArgumentTypeError(f"--scale takes a ratio from 1 to 4, not '{text}'")
    return value


def _ticks(text):
    if not text.isdigit():
        raise argparse.ArgumentTypeError(f"--ticks takes a count of 0 or more, not '{text}'")
    return int(text)


def _has_display():
    """Whether a window can be shown: a platform chosen by the user, a Wayland
    session, or an X display whose local socket exists (Qt aborts the program
    when it cannot reach the display it is given)."""
    if os.environ.get("QT_QPA_PLATFORM") or os.environ.get("WAYLAND_DISPLAY"):
        return True
    display = os.environ.get("DISPLAY", "")
    if not display:
        return False
    if not display.startswith(":"):
        return True
    number = display[1:].split(".")[0]
    return os.path.exists("/tmp/.X11-unix/X" + number)


def main(argv=None):
    parser = argparse.ArgumentParser(
        prog="python3 -m gxcontrols.demo",
        description="Shows Form1, the demonstration of the GX display controls; its timer "
                    "counts in an edit box, a seven-segment display and a dot-matrix label "
                    "every 100 ms.")
    parser.add_argument("--screenshot", metavar="FILE",
                        help="paint the form's client area into the PNG file FILE and exit; "
                             "needs no display")
    parser.add_argument("--ticks", type=_ticks, default=None, metavar="N",
                        help="run exactly N timer ticks first, at once (with --screenshot)")
    parser.add_argument("--palette", choices=["classic", "dark", "system"],
                        help="the colours and font the controls follow (a screenshot: classic)")
    parser.add_argument("--scale", type=_scale, metavar="R",
                        help="device pixel ratio from 1 to 4 (1.5 allowed)")
    parser.add_argument("--form", default=DEFAULT_FORM_FILE, help=argparse.SUPPRESS)
    args = parser.parse_args(argv)
    if args.ticks is not None and not args.screenshot:
        parser.error("--ticks goes with --screenshot")

    if args.screenshot:
        os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")
    elif not _has_display():
        print("gxcontrols.demo: no display to show the window on; run headless with "
              "python3 -m gxcontrols.demo --screenshot form.png [--ticks N]", file=sys.stderr)
        return 1
    if args.scale and not args.screenshot:
        os.environ["QT_SCALE_FACTOR"] = repr(args.scale)

    from PyQt6.QtWidgets import QApplication

    app = QApplication(sys.argv[:1])
    looks = {"classic": gx.TLook.Classic, "dark": gx.TLook.Dark, "system": gx.TLook.System}
    gx.UseLook(looks[args.palette or ("classic" if args.screenshot else "system")])
    gx.RegisterGXClasses()
    try:
        form = TForm1(args.form)
    except (gx.FormError, RuntimeError) as e:
        print(f"gxcontrols.demo: {e}", file=sys.stderr)
        return 1
    if args.screenshot:
        # The ticks run at once, and the real timer not at all, so the
        # picture shows exactly the count asked for.
        form.Timer1.SetEnabled(False)
        for _ in range(args.ticks or 0):
            form.Timer1Timer(form.Timer1)
        image = form.RenderClient(args.scale or 1.0)
        if not image.save(args.screenshot, "PNG"):
            print(f"gxcontrols.demo: cannot write {args.screenshot}", file=sys.stderr)
            return 1
        return 0
    form.show()
    return app.exec()


if __name__ == "__main__":
    sys.exit(main())
