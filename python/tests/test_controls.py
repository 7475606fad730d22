# SPDX-FileCopyrightText: 2026 The GXControls authors
# SPDX-License-Identifier: MIT
# The five controls from Python: made, laid out and painted; their
# Qt-style properties, slots and signals; the stored-form accessors and
# style objects; colour arguments; events as callables.
import pytest
from PyQt6.QtCore import QPoint, Qt
from PyQt6.QtGui import QColor, QImage
from PyQt6.QtTest import QTest
from PyQt6.QtWidgets import QVBoxLayout, QWidget

from conftest import has_colour
from gxcontrols import TGXDotLabel, TGXEdit, TGXGraphicBar, TGXLabel, TGXSegment, gx

MARK = QColor(12, 140, 201)


def colour_label(c):
    c.SetCaption("Python")
    c.Color().SetSolidColor(MARK)


def colour_edit(c):
    c.SetText("Python")
    c.Color().SetSolidColor(MARK)


def colour_bar(c):
    c.setValue(100)
    c.Bar().SetStartColor(MARK)
    c.Bar().SetEndColor(MARK)


def colour_dot(c):
    c.setCaption("8888")
    c.setColor(MARK)


def colour_segment(c):
    c.setCaption("888")
    c.setOnColor(MARK)


PAINTED = [
    (TGXLabel, colour_label),
    (TGXEdit, colour_edit),
    (TGXGraphicBar, colour_bar),
    (TGXDotLabel, colour_dot),
    (TGXSegment, colour_segment),
]


@pytest.mark.parametrize("cls,paint", PAINTED, ids=[c.__name__ for c, _ in PAINTED])
def test_control_in_a_layout_paints_a_colour_set_from_python(cls, paint):
    window = QWidget()
    layout = QVBoxLayout(window)
    control = cls()
    layout.addWidget(control)
    assert control.parent() is window
    window.resize(240, 120)
    image = control.grab().toImage()
    assert not has_colour(image, MARK)
    paint(control)
    image = control.grab().toImage()
    assert image.width() > 0 and has_colour(image, MARK)


SIGNALS = [
    # class, slot, value, getter, signal, Qt property
    (TGXLabel, "setCaption", "héllo", "caption", "captionChanged", "caption"),
    (TGXLabel, "setAlignment", Qt.AlignmentFlag.AlignLeft | Qt.AlignmentFlag.AlignTop,
     "alignment", "alignmentChanged", "alignment"),
    (TGXEdit, "setText", "12ab", "text", "textChanged", "text"),
    (TGXEdit, "setReadOnly", True, "ReadOnly", "readOnlyChanged", "readOnly"),
    (TGXEdit, "setMask", True, "Mask", "maskChanged", "mask"),
    (TGXEdit, "setNumeral", True, "Numeral", "numeralChanged", "numeral"),
    (TGXGraphicBar, "setCaption", "gauge", "caption", "captionChanged", "caption"),
    (TGXGraphicBar, "setValue", 42, "Value", "valueChanged", "value"),
    (TGXGraphicBar, "setMaximum", 250, "Maximum", "maximumChanged", "maximum"),
    (TGXGraphicBar, "setOrientation", Qt.Orientation.Vertical, "orientation", "orientationChanged",
     "orientation"),
    (TGXDotLabel, "setCaption", "DOTS", "caption", "captionChanged", "caption"),
    (TGXDotLabel, "setDigitCount", 7, "digitCount", "digitCountChanged", "digitCount"),
    (TGXDotLabel, "setColor", QColor(1, 2, 3), "color", "colorChanged", "color"),
    (TGXDotLabel, "setBackgroundColor", QColor(4, 5, 6), "backgroundColor", "backgroundColorChanged",
     "backgroundColor"),
    (TGXDotLabel, "setScrollInterval", 150, "ScrollInterval", "scrollIntervalChanged", "scrollInterval"),
    pytest.param(TGXDotLabel, "setScrollDirection", gx.sdRight, "ScrollDirection", "scrollDirectionChanged",
                 None, marks=pytest.mark.xfail(
                     reason="PyQt6 reads a signal's enum argument as an int; this one is one byte",
                     strict=False)),
    (TGXSegment, "setCaption", "2026", "caption", "captionChanged", "caption"),
    (TGXSegment, "setDigitCount", 6, "digitCount", "digitCountChanged", "digitCount"),
    (TGXSegment, "setOnColor", QColor("darkred"), "onColor", "onColorChanged", "onColor"),
    (TGXSegment, "setOffColor", QColor(9, 9, 9), "offColor", "offColorChanged", "offColor"),
    (TGXSegment, "setSigns", True, "Signs", "signsChanged", "signs"),
    (TGXSegment, "setFitDigits", True, "FitDigits", "fitDigitsChanged", "fitDigits"),
]


@pytest.mark.parametrize("cls,slot,value,getter,signal,prop", SIGNALS,
                         ids=[f"{s.values[0].__name__}.{s.values[1]}" if hasattr(s, "values") else
                              f"{s[0].__name__}.{s[1]}" for s in SIGNALS])
def test_slot_signal_and_property(cls, slot, value, getter, signal, prop):
    control = cls()
    seen = []
    getattr(control, signal).connect(lambda *args: seen.append(args))
    getattr(control, slot)(value)
    assert getattr(control, getter)() == value
    assert len(seen) == 1
    if seen[0]:
        assert seen[0][0] == value
    # The same value again is no change.
    getattr(control, slot)(value)
    assert len(seen) == 1
    if prop:
        assert control.property(prop) == value
        other = cls()
        assert other.setProperty(prop, value)
        assert getattr(other, getter)() == value


def test_readme_example():
    window = QWidget()
    layout = QVBoxLayout(window)
    counter = TGXSegment()
    counter.setDigitCount(6)
    counter.setOnColor(QColor("darkred"))
    gauge = TGXGraphicBar()
    values = []
    gauge.valueChanged.connect(values.append)
    layout.addWidget(counter)
    layout.addWidget(gauge)
    counter.setCaption("17")
    gauge.setValue(17)
    assert values == [17]
    assert counter.FontStyle().DigitCount() == 6
    assert counter.FontStyle().FontOnColor() == gx.ToTColor(QColor("darkred"))
    assert has_colour(window.grab().toImage(), QColor("darkred"))


CAPTIONS = [TGXLabel, TGXGraphicBar, TGXDotLabel, TGXSegment]


@pytest.mark.parametrize("cls", CAPTIONS, ids=[c.__name__ for c in CAPTIONS])
def test_stored_form_caption_is_utf8_str(cls):
    control = cls()
    text = "123" if cls is TGXSegment else "Grüße °C 한"
    changes = []
    control.captionChanged.connect(changes.append)
    control.SetCaption(text)
    assert control.Caption() == text
    assert control.caption() == text
    assert changes == [text]


def test_text_lists_and_edit_text():
    label = TGXLabel()
    label.Text().SetStrings(["one", "twö"])
    assert label.Text().Strings() == ["one", "twö"]
    assert len(label.Text()) == 2 and label.Text()[1] == "twö" and label.Text()[-1] == "twö"
    assert label.Caption() == "one"
    with pytest.raises(IndexError):
        label.Text()[2]
    with pytest.raises(TypeError):
        label.Text().SetStrings("not a list")
    with pytest.raises(TypeError):
        label.Text().SetStrings(["ok", 3])
    edit = TGXEdit()
    edit.SetText("abc")
    assert edit.Text() == "abc" and edit.text() == "abc"


STYLE_GETTERS = [
    (TGXLabel, {"Text": gx.TStringList, "Style": gx.TGXStyle, "Image": gx.TGXImageEx,
                "Color": gx.TGXGradient, "Shadow": gx.TGXShadow, "Bevel": gx.TGXBorderBevel,
                "Outline": gx.TGXOutline, "EnterColor": gx.TGXGradient, "Font": gx.TFont,
                "Constraints": gx.TSizeConstraints}),
    (TGXEdit, {"Image": gx.TGXImageEx, "Color": gx.TGXGradient, "Shadow": gx.TGXShadow,
               "Style": gx.TGXStyleCustom, "Bevel": gx.TGXBorderBevel, "Outline": gx.TGXOutline,
               "FocusColor": gx.TGXGradient, "Font": gx.TFont}),
    (TGXGraphicBar, {"Bar": gx.TGXGradient, "Text": gx.TStringList, "Style": gx.TGXStyle,
                     "Shadow": gx.TGXShadow, "Bevel": gx.TGXBorderBevel, "Outline": gx.TGXOutline}),
    (TGXDotLabel, {"Dot": gx.TGXDot, "Color": gx.TGXGradient, "Style": gx.TGXStyleBasic,
                   "Bevel": gx.TGXBorderBevel, "Outline": gx.TGXOutline}),
    (TGXSegment, {"Color": gx.TGXGradient, "Style": gx.TGXStyleBasic, "Bevel": gx.TGXBorderBevel,
                  "Outline": gx.TGXOutline, "FontStyle": gx.TGXSegmentFontStyle}),
]


@pytest.mark.parametrize("cls,getters", STYLE_GETTERS, ids=[c.__name__ for c, _ in STYLE_GETTERS])
def test_style_getters_give_the_controls_own_objects(cls, getters):
    control = cls()
    for name, style_cls in getters.items():
        obj = getattr(control, name)()
        assert type(obj) is style_cls, name
        # The same object every time, owned by the control.
        assert getattr(control, name)() is obj, name
        if hasattr(control, "Set" + name) and name not in ("Font",):
            # A Python-made object is copied in, and stays Python's.
            getattr(control, "Set" + name)(style_cls())


def test_style_object_change_repaints():
    label = TGXLabel()
    label.resize(120, 40)
    label.SetCaption("x")
    before = label.grab().toImage()
    label.Bevel().SetBorderWidth(3)
    label.Bevel().SetBorderColor(MARK)
    after = label.grab().toImage()
    assert not has_colour(before, MARK) and has_colour(after, MARK)
    label.Style().SetLayOut(gx.tlTop)
    after = label.grab().toImage()
    label.Style().Margin().SetTop(12)
    assert label.Style().Margin().Top() == 12
    assert label.grab().toImage() != after


def test_segment_font_style_from_python():
    counter = TGXSegment()
    counter.resize(120, 50)
    counter.SetCaption("8")
    counter.FontStyle().SetFontOnColor(QColor("red"))
    assert counter.onColor() == QColor("red")
    assert has_colour(counter.grab().toImage(), QColor("red"))
    counter.FontStyle().SetFont(gx.GXF_55x74)
    assert counter.FontStyle().Font() == gx.TGXSEGFONT.GXF_55x74


COLOURS = [
    (QColor(255, 0, 0), gx.clRed),
    (Qt.GlobalColor.blue, gx.clBlue),
    (gx.clLime, gx.clLime),
    (gx.RGB(1, 2, 3), 0x030201),
    (gx.clBtnFace, gx.clBtnFace),
]


@pytest.mark.parametrize("value,stored", COLOURS)
def test_colour_arguments(value, stored):
    outline = gx.TGXOutline()
    outline.SetColor(value)
    assert outline.Color() == stored
    bar = TGXGraphicBar()
    bar.SetColor(value)
    assert bar.Color() == stored


@pytest.mark.parametrize("value,error", [(True, TypeError), (1.5, TypeError), (None, TypeError),
                                         ("red", TypeError), (2**32, OverflowError)])
def test_colour_arguments_refused(value, error):
    with pytest.raises(error):
        gx.TGXOutline().SetColor(value)


def test_enumerations_in_gx():
    assert gx.bvLowered is gx.TBevelCut.bvLowered
    assert gx.TGXRotation.GXR_90 is gx.GXR_90
    assert gx.sdLeft is gx.TGXScrollDirection.sdLeft
    assert gx.GXBS_VALUE is gx.TGXGraphicBarStyle.GXBS_VALUE
    assert gx.akLeft | gx.akTop == gx.TAnchorKind.akLeft | gx.TAnchorKind.akTop
    assert gx.TLook.Dark != gx.TLook.Classic
    label = TGXLabel()
    label.Style().SetRotation(gx.GXR_90)
    assert label.Style().Rotation() is gx.GXR_90
    label.SetAnchors(gx.akLeft | gx.akRight)
    assert label.Anchors() == gx.akLeft | gx.akRight
    label.Font().SetStyle(gx.fsBold | gx.fsItalic)
    assert label.Font().Style() == gx.fsBold | gx.fsItalic
    assert gx.ColorToIdent(gx.clSilver) == "clSilver" and gx.IdentToColor("clRed") == gx.clRed
    assert gx.ColorToIdent(gx.RGB(1, 2, 3)) is None


def test_events_are_python_callables():
    label = TGXLabel()
    label.resize(80, 30)
    clicks = []
    label.SetOnClick(lambda sender: clicks.append(sender))
    downs = []
    label.SetOnMouseDown(lambda sender, button, shift, x, y: downs.append((button, x, y)))
    QTest.mouseClick(label, Qt.MouseButton.LeftButton, Qt.KeyboardModifier.NoModifier, QPoint(5, 6))
    assert clicks == [label] and clicks[0] is label
    assert downs == [(gx.mbLeft, 5, 6)]
    handler = label.OnClick()
    assert callable(handler)
    label.SetOnClick(None)
    assert label.OnClick() is None

    counter = TGXSegment()
    changes = []
    counter.SetOnChange(lambda sender: changes.append(sender.Caption()))
    counter.SetCaption("12")
    assert changes == ["12"]


def test_key_events_can_change_the_key():
    edit = TGXEdit()
    edit.resize(100, 24)
    edit.SetOnKeyPress(lambda sender, key: key.upper())
    QTest.keyClicks(edit, "abc")
    assert edit.Text() == "ABC"


def test_a_failing_handler_does_not_stop_the_control(capsys):
    counter = TGXSegment()

    def fail(sender):
        raise ValueError("from the handler")

    counter.SetOnChange(fail)
    counter.SetCaption("5")
    assert counter.Caption() == "5"
    assert "from the handler" in capsys.readouterr().err


def test_paint_to_an_image():
    bar = TGXGraphicBar()
    bar.resize(60, 20)
    bar.setValue(100)
    bar.Bar().SetSolidColor(MARK)
    image = QImage(60, 20, QImage.Format.Format_RGB32)
    image.fill(0)
    bar.PaintTo(image)
    assert has_colour(image, MARK)


def test_library_errors_are_runtime_errors():
    from gxcontrols import GXError
    with pytest.raises(GXError) as caught:
        gx.TGXMargin().Assign(gx.TGXOutline())
    assert isinstance(caught.value, RuntimeError)
    assert "Cannot assign a TGXOutline to a TGXMargin" in str(caught.value)
    # A style object of the right class is copied, the control repainted.
    label = TGXLabel()
    shadow = gx.TGXShadow()
    shadow.SetVisible(True)
    shadow.SetColor(MARK)
    label.Shadow().Assign(shadow)
    assert label.Shadow().Visible() and label.Shadow().Color() == gx.ToTColor(MARK)


def test_image_list_reference_and_its_removal():
    label = TGXLabel()
    images = gx.TImageList()
    images.SetWidth(8)
    images.SetHeight(8)
    image = QImage(8, 8, QImage.Format.Format_ARGB32)
    # The corner pixel is the transparent colour: a black frame round MARK.
    image.fill(QColor("black"))
    for y in range(1, 7):
        for x in range(1, 7):
            image.setPixelColor(x, y, MARK)
    assert images.Add(image) == 0 and images.Count() == 1
    label.SetImageList(images)
    assert label.ImageList() is images
    label.Image().SetVisible(True)
    label.Image().SetOffIndex(0)
    label.resize(60, 20)
    assert has_colour(label.grab().toImage(), MARK)
    del images
    import gc
    gc.collect()
    # The list went with its Python reference; the label forgot it.
    assert label.ImageList() is None
    label.grab()


STORED_PROPERTIES = [
    (TGXLabel, "Caption", "Grüße"),
    (TGXLabel, "Text", ["one", "twö"]),
    (TGXEdit, "Text", "12ab"),
    (TGXGraphicBar, "Value", 37),
    (TGXGraphicBar, "View", gx.GXBS_VALUE),
    (TGXSegment, "Caption", "0042"),
    (TGXDotLabel, "ScrollInterval", 120),
]


@pytest.mark.parametrize("cls,name,value", STORED_PROPERTIES,
                         ids=[f"{c.__name__}.{n}" for c, n, _ in STORED_PROPERTIES])
def test_stored_form_properties_through_qt(cls, name, value):
    control = cls()
    assert control.setProperty(name, value)
    assert control.property(name) == value
