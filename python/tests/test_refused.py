# SPDX-FileCopyrightText: 2026 The GXControls authors
# SPDX-License-Identifier: MIT
# Every public setter of the bindings, given a value of a wrong type or
# None, raises TypeError; nothing crashes. Event setters take None (no
# handler) and SetImageList takes None (no list), as their C++ twins take an
# empty handler and a null list.
import pytest
from gxcontrols import TGXDotLabel, TGXEdit, TGXGraphicBar, TGXLabel, TGXSegment, gx


def ours(cls):
    """The setters our classes declare, with the classes they come from."""
    names = set()
    for base in cls.__mro__:
        if base.__module__.startswith("gxcontrols"):
            names.update(n for n in vars(base) if n.startswith(("Set", "set")) and n != "setProperty")
    return sorted(names)


def make(cls):
    return cls()


CLASSES = [TGXLabel, TGXEdit, TGXGraphicBar, TGXDotLabel, TGXSegment, gx.TForm,
           gx.TGXOutline, gx.TGXBevel, gx.TGXBorderBevel, gx.TGXGradient, gx.TGXMargin,
           gx.TGXShadow, gx.TGXStyleBasic, gx.TGXStyleCustom, gx.TGXStyle, gx.TGXImage,
           gx.TGXImageEx, gx.TGXDot, gx.TGXSegmentFontStyle, gx.TStringList, gx.TFont,
           gx.TSizeConstraints, gx.TBitmap, gx.TTimer, gx.TImageList]
CASES = [(cls, name) for cls in CLASSES for name in ours(cls)]
TAKES_NONE = {"SetImageList"}


class Stranger:
    pass


@pytest.mark.parametrize("cls,name", CASES, ids=[f"{c.__name__}.{n}" for c, n in CASES])
def test_setter_refuses_wrong_types(cls, name):
    obj = make(cls)
    setter = getattr(obj, name)
    for bad in (Stranger(), 1.5j):
        for n in range(1, 5):
            with pytest.raises(TypeError):
                setter(*[bad] * n)
    if not (name.startswith("SetOn") or name in TAKES_NONE):
        for n in range(1, 5):
            with pytest.raises(TypeError):
                setter(*[None] * n)


def test_the_table_covers_the_setters():
    assert len(CASES) > 150
    assert ("TGXLabel", "SetCaption") in {(c.__name__, n) for c, n in CASES}
