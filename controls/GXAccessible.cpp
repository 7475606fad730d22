// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "GXAccessible.h"

#include "GXDotLabel.h"
#include "GXEdit.h"
#include "GXGraphicBar.h"
#include "GXLabel.h"
#include "GXSegment.h"

#include <QAccessibleWidget>
#include <algorithm>
#include <limits>
#include <utility>

namespace gx {

namespace {

// A screen reader has no use for millions of padding characters: a row
// padded with more than this many is read with this many.
constexpr std::size_t kMaxReadPadding = 256;

// The separator goes in front of each line but the first, so the result has no trailing newline,
// and an empty list gives an empty string.
QString JoinLines(const TStrings& lines) {
  QString out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) out += QLatin1Char('\n');
    out += QString::fromStdString(lines[i]);
  }
  return out;
}

// The characters of a row of cells: DigitCount cells (all of the caption
// when 0), the caption's first characters when it is longer, padded in
// front with `pad` when it is shorter. A cell holds one character.
QString RowText(const std::string& caption, int digitCount, char pad) {
  const QString text = QString::fromStdString(caption);
  // A negative count is treated like 0. Returning here also keeps it from turning into a huge
  // unsigned number in the cast below.
  if (digitCount <= 0) return text;
  const auto cells = static_cast<std::size_t>(digitCount);
  // Counted in code points, not UTF-16 units, so a character stored as a surrogate pair fills one
  // cell.
  const auto have = static_cast<std::size_t>(text.toUcs4().size());
  if (cells == have) return text;
  if (cells < have) {
    // Finds the UTF-16 length of the first `cells` characters without cutting a surrogate pair in
    // half. For an A, a pair and a B in 2 cells, `end` goes 0, 1, 3. As cells < have, the walk
    // stays inside the text.
    qsizetype end = 0;
    for (std::size_t n = 0; n < cells; ++n) end += text.at(end).isHighSurrogate() ? 2 : 1;
    return text.left(end);
  }
  // Here cells > have, so the subtraction cannot wrap below zero. "42" in 4 cells gets two pads;
  // in 1000000 cells it gets 256.
  return QString(static_cast<qsizetype>(std::min(cells - have, kMaxReadPadding)),
                 QLatin1Char(pad)) +
         text;
}

// What a control shows, as the text of its accessible name.
QString ShownText(QWidget* w) {
  if (auto* label = qobject_cast<TGXLabel*>(w)) return JoinLines(label->Text()->Strings());
  if (auto* dots = qobject_cast<TGXDotLabel*>(w)) {
    // Trimming removes only white space, so a visible pad character is read: "42" in 4 cells
    // padded with '0' reads as "0042".
    TGXDot& dot = *dots->Dot();
    // Blank padding before a short caption is not read.
    return RowText(dots->Caption(), dot.DigitCount(), dot.DigitChar()).trimmed();
  }
  if (auto* segment = qobject_cast<TGXSegment*>(w)) {
    // The blank cells before a short number are not read.
    return RowText(segment->Caption(), segment->FontStyle()->DigitCount(), ' ').trimmed();
  }
  return {};
}

// The name is worked out from the control at each query, so there is no copy to keep in step with
// the caption. A name the application has set with setAccessibleName takes precedence.
class TStaticTextAccessible : public QAccessibleWidget {
 public:
  explicit TStaticTextAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::StaticText) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return ShownText(widget());
    return QAccessibleWidget::text(t);
  }
};

// Answers both as a widget and as a value. The cast in Bar() holds because the constructor accepts
// nothing but a TGXGraphicBar.
class TBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit TBarAccessible(TGXGraphicBar* bar) : QAccessibleWidget(bar, QAccessible::ProgressBar) {}
  TGXGraphicBar* Bar() const { return static_cast<TGXGraphicBar*>(widget()); }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
      return QString::fromStdString(Bar()->Caption());
    if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty())
      return QString::fromStdString(Bar()->ViewText());
    if (t == QAccessible::Value) return QString::number(Bar()->Value());
    return QAccessibleWidget::text(t);
  }
  // The pointer must be cast to the requested base before it becomes void*: with several bases,
  // each one sits at its own address inside the object, and the caller casts straight back to the
  // interface type.
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  QVariant currentValue() const override { return Bar()->Value(); }
  // A gauge shows a value; it does not take one from its reader.
  void setCurrentValue(const QVariant&) override {}
  QVariant maximumValue() const override { return Bar()->Maximum(); }
  QVariant minimumValue() const override { return 0; }
  QVariant minimumStepSize() const override { return 1; }
};

// Queries for the text or its length go through Readable(), so a masked edit box gives an empty
// string and a count of 0, which hides even the length. Offsets are positions in the QString, that
// is, UTF-16 units.
class TEditAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
 public:
  explicit TEditAccessible(TGXEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}
  TGXEdit* Edit() const { return static_cast<TGXEdit*>(widget()); }
  // The text a reader may have: none while the edit box masks it.
  QString Readable() const {
    return Edit()->Mask() ? QString() : QString::fromStdString(Edit()->Text());
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = !Edit()->ReadOnly();
    s.readOnly = Edit()->ReadOnly();
    s.passwordEdit = Edit()->Mask();
    return s;
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Readable();
    return QAccessibleWidget::text(t);
  }
  // Only Value is the content of the edit box; other kinds, such as Name, are left to Qt. A
  // read-only edit box ignores the call. Mask is not checked here, because a whole new value needs
  // nothing of the old text.
  void setText(QAccessible::Text t, const QString& text) override {
    if (t != QAccessible::Value) {
      QAccessibleWidget::setText(t, text);
      return;
    }
    if (!Edit()->ReadOnly()) Edit()->SetText(text.toStdString());
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::EditableTextInterface)
      return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  // Text: one line. Appending, no selection and the caret after the last
  // character; line editing, the edit's own (nothing of them while masked).
  bool Positions() const { return Edit()->lineEditing() && !Edit()->Mask(); }
  // The edit box has at most one selection, index 0. The end offset is exclusive: a start of 2 and
  // a length of 3 give 2 and 5. In every other case both offsets stay 0.
  void selection(int index, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    if (index != 0 || !Positions() || !Edit()->hasSelectedText()) return;
    *startOffset = Edit()->selectionStart();
    *endOffset = *startOffset + Edit()->selectionLength();
  }
  int selectionCount() const override { return Positions() && Edit()->hasSelectedText() ? 1 : 0; }
  // With a single selection to hold, adding one replaces the current one.
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int index) override {
    if (index == 0 && Positions()) Edit()->deselect();
  }
  void setSelection(int index, int start, int end) override {
    // The interface passes two offsets while the edit box takes a start and a length, so 2 and 5
    // become 2 and 3.
    if (index == 0 && Positions()) Edit()->setSelection(start, end - start);
  }
  // Without usable positions the caret is reported at the end of the readable text, which is 0
  // while masked.
  int cursorPosition() const override {
    return Positions() ? Edit()->cursorPosition() : characterCount();
  }
  void setCursorPosition(int position) override {
    if (Positions()) Edit()->setCursorPosition(position);
  }
  QString text(int startOffset, int endOffset) const override {
    const QString all = Readable();
    // `from` is clamped first and then serves as the lower bound for `to`, so the length is never
    // negative. On "GXEdit1", 5 and 99 give "t1", while 5 and 2 give an empty string.
    const int from = std::clamp(startOffset, 0, static_cast<int>(all.size()));
    const int to = std::clamp(endOffset, from, static_cast<int>(all.size()));
    return all.mid(from, to - from);
  }
  int characterCount() const override { return static_cast<int>(Readable().size()); }
  // On the screen, from where the last paint put each character.
  QRect characterRect(int offset) const override {
    // An empty rectangle is returned as a null one, not translated, so that it does not pass for a
    // place on the screen.
    const QRect r = Edit()->CharacterRect(offset);
    return r.isEmpty() ? QRect() : r.translated(Edit()->mapToGlobal(QPoint(0, 0)));
  }
  int offsetAtPoint(const QPoint& point) const override {
    return Edit()->CharacterAt(Edit()->mapFromGlobal(point));
  }
  void scrollToSubstring(int, int) override {}
  // Reports no attributes, with -1 for both offsets to say that there is no run of them.
  QString attributes(int, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = -1;
    return {};
  }

  // Editable text, through Text (so Numeral and OnChange apply); nothing
  // while read-only or masked.
  void deleteText(int startOffset, int endOffset) override {
    replaceText(startOffset, endOffset, QString());
  }
  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
  // Insertion and deletion end up here too, as an empty range and an empty replacement. The new
  // text is spliced into a copy and set as a whole: replacing 2 to 6 of "GXEdit1" with "Box" gives
  // "GXBox1".
  void replaceText(int startOffset, int endOffset, const QString& text) override {
    // Under Mask, Readable() is empty, so without this check the splice would overwrite the whole
    // hidden text with the inserted piece.
    if (Edit()->ReadOnly() || Edit()->Mask()) return;
    QString all = Readable();
    const int from = std::clamp(startOffset, 0, static_cast<int>(all.size()));
    const int to = std::clamp(endOffset, from, static_cast<int>(all.size()));
    all.replace(from, to - from, text);
    Edit()->SetText(all.toStdString());
  }
};

// The class name Qt passes is ignored; the casts decide, so subclasses of the controls are covered
// as well. Returning nullptr lets Qt go on looking elsewhere for other objects. Qt takes ownership
// of the interface returned.
QAccessibleInterface* GXAccessibleFactory(const QString&, QObject* object) {
  auto* w = qobject_cast<QWidget*>(object);
  if (!w) return nullptr;
  if (qobject_cast<TGXLabel*>(w) || qobject_cast<TGXDotLabel*>(w) || qobject_cast<TGXSegment*>(w))
    return new TStaticTextAccessible(w);
  if (auto* bar = qobject_cast<TGXGraphicBar*>(w)) return new TBarAccessible(bar);
  if (auto* edit = qobject_cast<TGXEdit*>(w)) return new TEditAccessible(edit);
  return nullptr;
}

TAccessibleEventSink gSink = nullptr;

// The events passed in live on the stack of the announcing functions below, so a sink must copy
// what it needs and not keep the pointer.
void Send(QAccessibleEvent& event) {
  if (gSink)
    gSink(&event);
  else
    QAccessible::updateAccessibility(&event);
}

}  // namespace

TAccessibleEventSink SetAccessibleEventSink(TAccessibleEventSink sink) {
  // Handing back the previous sink lets a caller restore it afterwards.
  return std::exchange(gSink, sink);
}

bool AccessibleEventsWanted() { return gSink || QAccessible::isActive(); }

void InstallGXAccessibility() {
  // The initializer of a local static runs once, even when several threads arrive together; later
  // calls find it done.
  static const bool installed = [] {
    QAccessible::installFactory(GXAccessibleFactory);
    return true;
  }();
  (void)installed;
}

void AccessibleNameChanged(QObject* control) {
  if (!AccessibleEventsWanted()) return;
  QAccessibleEvent event(control, QAccessible::NameChanged);
  Send(event);
}

void AccessibleDescriptionChanged(QObject* control) {
  if (!AccessibleEventsWanted()) return;
  QAccessibleEvent event(control, QAccessible::DescriptionChanged);
  Send(event);
}

void AccessibleValueChanged(QObject* control, int value) {
  if (!AccessibleEventsWanted()) return;
  QAccessibleValueChangeEvent event(control, value);
  Send(event);
}

void AccessibleTextReplaced(QObject* control, const QString& before, const QString& after) {
  if (!AccessibleEventsWanted()) return;
  // Position 0 means that `before` and `after` are both counted from the start of the text.
  QAccessibleTextUpdateEvent event(control, 0, before, after);
  Send(event);
}

void AccessibleStateChanged(QObject* control, QAccessible::State changed) {
  if (!AccessibleEventsWanted()) return;
  // `changed` marks the flags that have changed, not their new values; a listener reads those from
  // the control's state().
  QAccessibleStateChangeEvent event(control, changed);
  Send(event);
}

}  // namespace gx
