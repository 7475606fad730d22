// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// The control shell: construction, properties, loading, messages sent to
// the control itself and free notification.
#include "Controls.h"

#include "Controls_p.h"
#include "PropertyPath.h"

#include <QDynamicPropertyChangeEvent>
#include <QPointer>
#include <QStringList>
#include <algorithm>
#include <unordered_set>
#include <utility>

namespace gx {

namespace {

// Text properties hold UTF-8 bytes; Qt code reads and writes them as
// QString through these (setProperty("Caption", QString(...)) takes effect),
// and text lists (a label's Text) as QStringList, as a .ui file gives them.
// Another copy of the library in the same process (the Designer plugin's,
// beside a program's own) may have registered them first; they are alike.
void RegisterTextConversions() {
  // The static's initialiser runs on the first call only, so later controls pay for no more than a
  // check. Each direction is tested separately, because Qt refuses a second converter for the same
  // pair of types with a warning.
  static const bool registered = [] {
    if (!QMetaType::hasRegisteredConverterFunction<QString, std::string>())
      QMetaType::registerConverter<QString, std::string>(
          [](const QString& s) { return s.toStdString(); });
    if (!QMetaType::hasRegisteredConverterFunction<std::string, QString>())
      QMetaType::registerConverter<std::string, QString>(
          [](const std::string& s) { return QString::fromStdString(s); });
    // Entries are converted one by one, so order, empty entries and line breaks inside an entry
    // survive in both directions.
    if (!QMetaType::hasRegisteredConverterFunction<QStringList, TStrings>())
      QMetaType::registerConverter<QStringList, TStrings>([](const QStringList& list) {
        TStrings lines;
        lines.reserve(static_cast<std::size_t>(list.size()));
        for (const QString& line : list) lines.push_back(line.toStdString());
        return lines;
      });
    if (!QMetaType::hasRegisteredConverterFunction<TStrings, QStringList>())
      QMetaType::registerConverter<TStrings, QStringList>([](const TStrings& lines) {
        QStringList list;
        list.reserve(static_cast<qsizetype>(lines.size()));
        for (const std::string& line : lines) list.append(QString::fromStdString(line));
        return list;
      });
    return true;
  }();
  (void)registered;
}

}  // namespace

namespace {

// One table serves IdentToCursor and CursorToIdent, so a row added here works both ways. The shape
// shown on screen needs its own row in kCursorShapes.
constexpr std::pair<std::string_view, TCursor> kCursorNames[] = {
    {"crDefault", crDefault},     {"crNone", crNone},           {"crArrow", crArrow},
    {"crCross", crCross},         {"crIBeam", crIBeam},         {"crSizeNESW", crSizeNESW},
    {"crSizeNS", crSizeNS},       {"crSizeNWSE", crSizeNWSE},   {"crSizeWE", crSizeWE},
    {"crUpArrow", crUpArrow},     {"crHourGlass", crHourGlass}, {"crDrag", crDrag},
    {"crNoDrop", crNoDrop},       {"crHSplit", crHSplit},       {"crVSplit", crVSplit},
    {"crMultiDrag", crMultiDrag}, {"crSQLWait", crSQLWait},     {"crNo", crNo},
    {"crAppStart", crAppStart},   {"crHelp", crHelp},           {"crHandPoint", crHandPoint},
    {"crSizeAll", crSizeAll},
};

// The stock cursors as Qt draws them. The size cursors name the directions
// they resize in; crHSplit splits side by side, crVSplit one above the other.
constexpr std::pair<TCursor, Qt::CursorShape> kCursorShapes[] = {
    {crNone, Qt::BlankCursor},         {crArrow, Qt::ArrowCursor},
    {crCross, Qt::CrossCursor},        {crIBeam, Qt::IBeamCursor},
    {crSizeNESW, Qt::SizeBDiagCursor}, {crSizeNS, Qt::SizeVerCursor},
    {crSizeNWSE, Qt::SizeFDiagCursor}, {crSizeWE, Qt::SizeHorCursor},
    {crUpArrow, Qt::UpArrowCursor},    {crHourGlass, Qt::WaitCursor},
    {crDrag, Qt::DragMoveCursor},      {crNoDrop, Qt::ForbiddenCursor},
    {crHSplit, Qt::SplitHCursor},      {crVSplit, Qt::SplitVCursor},
    {crMultiDrag, Qt::DragCopyCursor}, {crSQLWait, Qt::WaitCursor},
    {crNo, Qt::ForbiddenCursor},       {crAppStart, Qt::BusyCursor},
    {crHelp, Qt::WhatsThisCursor},     {crHandPoint, Qt::PointingHandCursor},
    {crSizeAll, Qt::SizeAllCursor},
};

}  // namespace

std::optional<TCursor> IdentToCursor(std::string_view ident) {
  return ValueOfName(kCursorNames, ident);
}

std::optional<std::string> CursorToIdent(TCursor cursor) {
  return NameOfValue(kCursorNames, cursor);
}

// crDefault has no row, so it yields nullopt, which SetCursor takes as "no cursor of its own".
// Shapes repeat (crHourGlass and crSQLWait both give Qt::WaitCursor), so the table cannot be read
// backwards.
std::optional<Qt::CursorShape> CursorShapeOf(TCursor cursor) {
  for (const auto& [value, shape] : kCursorShapes)
    if (value == cursor) return shape;
  return std::nullopt;
}

// Events that show() sends at once arrive while the object is still only a TControl: overrides in
// derived classes do not see them and must not be relied on for setup.
TControl::TControl(QWidget* parent) : QWidget(parent), d(std::make_unique<TControlPrivate>(this)) {
  RegisterTextConversions();
  // Controls are visible unless told otherwise, also when they are added to
  // a window already on screen (Qt leaves those hidden).
  if (parent) show();
}

// The body runs before d is freed and before QWidget's destructor, so parentWidget() and the
// private data can still be used here.
TControl::~TControl() {
  if (QWidget* parent = parentWidget()) parent->removeEventFilter(this);
  ForgetPaintScratch(this);
}

TControlStyle TControl::ControlStyle() const { return d->FControlStyle; }
TComponentState TControl::ComponentState() const { return d->FComponentState; }
bool TControl::Designing() const { return d->FComponentState & csDesigning; }
// Once this bit is set, Invalidate, RaiseMouseDown, KeyPress and RaiseKey do nothing, and Click no
// longer emits clicked().
void TControl::Destroying() { d->FComponentState |= csDestroying; }
bool TControl::IsDestroying() const { return d->FComponentState & csDestroying; }
void TControl::BeginLoading() { d->FComponentState |= csLoading; }
bool TControl::IsLoading() const { return d->FComponentState & csLoading; }

// A list of one. Ending several controls through the list version instead aligns a shared parent
// once rather than once per control.
void TControl::EndLoading() { TControlPrivate::EndLoading({this}); }

// Three passes: finish each control, align the parents concerned, then measure the anchors again.
// The list holds QPointers because Loaded() or an alignment may delete controls. It is iterated in
// place, so nothing called from here may add to or remove from it.
void TControlPrivate::EndLoading(const std::vector<QPointer<TControl>>& controls) {
  // Every parent places its aligned controls once, when all of them are
  // in: placing them at each one's end would place them all again each time.
  std::vector<QPointer<QWidget>> parents;
  std::unordered_set<const QWidget*> placed;
  for (const QPointer<TControl>& c : controls) {
    if (!c) continue;
    // Cleared before Loaded(), so that code run from there already finds IsLoading() false.
    c->d->FComponentState &= ~static_cast<TComponentState>(csLoading);
    c->Loaded();
    // Loaded() may have deleted this very control, so the pointer is tested again before it is
    // used.
    if (!c) continue;
    c->d->MeasureAnchors();
    QWidget* parent = c->parentWidget();
    // The insert is reached only for an aligned control with a parent, and its second is true only
    // the first time. Three aligned controls on one panel thus add the panel once; a parent whose
    // listed controls are all alNone is not added.
    if (c->d->FAlign != alNone && parent && placed.insert(parent).second)
      parents.emplace_back(parent);
  }
  for (const QPointer<QWidget>& parent : parents)
    if (parent) AlignControls(parent);
  // Anchors keep to where the placing left a control and its parent.
  for (const QPointer<TControl>& c : controls)
    if (c) c->d->MeasureAnchors();
}

// The old state has to be compared before setVisible changes it. setVisible is called even without
// a change; only a real change asks for a new alignment.
void TControl::SetVisible(bool v) {
  const bool changed = v != Visible();
  setVisible(v);
  if (changed) d->RequestAlign();
}

TCursor TControl::Cursor() const { return d->FCursor; }
TCursor TControl::DragCursor() const { return d->FDragCursor; }
void TControl::SetDragCursor(TCursor v) { d->FDragCursor = v; }
const TComponentName& TControl::Action() const { return d->Rare().FAction; }
// Setters of this group write through OwnRare(), getters read through Rare().
// RemoveFreeNotification asks Made() whether the block exists yet.
void TControl::SetAction(const TComponentName& v) { d->OwnRare().FAction = v; }
bool TControl::ParentColor() const { return d->FParentColor; }
void TControl::SetParentColor(bool v) { d->FParentColor = v; }
bool TControl::ParentShowHint() const { return d->FParentShowHint; }
void TControl::SetParentShowHint(bool v) { d->FParentShowHint = v; }
bool TControl::ShowHint() const { return d->FShowHint; }
void TControl::SetShowHint(bool v) { d->FShowHint = v; }
bool TControl::DoubleBuffered() const { return d->FDoubleBuffered; }
void TControl::SetDoubleBuffered(bool v) { d->FDoubleBuffered = v; }
int TControl::TabOrder() const { return d->FTabOrder; }
void TControl::SetTabOrder(int v) { d->FTabOrder = v; }
bool TControl::TabStop() const { return d->FTabStop; }
bool TControl::ParentFont() const { return d->FParentFont; }

const TNotifyEvent& TControl::OnClick() const { return d->Rare().FOnClick; }
void TControl::SetOnClick(const TNotifyEvent& v) { d->OwnRare().FOnClick = v; }
const TNotifyEvent& TControl::OnDblClick() const { return d->Rare().FOnDblClick; }
void TControl::SetOnDblClick(const TNotifyEvent& v) { d->OwnRare().FOnDblClick = v; }
const TMouseEvent& TControl::OnMouseDown() const { return d->Rare().FOnMouseDown; }
void TControl::SetOnMouseDown(const TMouseEvent& v) { d->OwnRare().FOnMouseDown = v; }
const TMouseEvent& TControl::OnMouseUp() const { return d->Rare().FOnMouseUp; }
void TControl::SetOnMouseUp(const TMouseEvent& v) { d->OwnRare().FOnMouseUp = v; }
const TMouseMoveEvent& TControl::OnMouseMove() const { return d->Rare().FOnMouseMove; }
void TControl::SetOnMouseMove(const TMouseMoveEvent& v) { d->OwnRare().FOnMouseMove = v; }

// The number is kept even when it has no shape, so Cursor() returns what was set. With crDefault,
// unsetCursor() lets the widget show its parent's cursor again.
void TControl::SetCursor(TCursor v) {
  d->FCursor = v;
  if (const auto shape = CursorShapeOf(v))
    setCursor(*shape);
  else
    unsetCursor();
}

bool TControl::event(QEvent* e) {
  switch (e->type()) {
    // At this point parentWidget() is still the old parent, the last chance to take the filter off
    // it. By ParentChange it is the new one, or null.
    case QEvent::ParentAboutToChange:
      if (QWidget* parent = parentWidget()) parent->removeEventFilter(this);
      break;
    case QEvent::ParentChange:
      d->WatchParent(parentWidget());
      d->MeasureAnchors();
      d->RequestAlign();
      break;
    case QEvent::DynamicPropertyChange: {
      // Qt's form loaders set a property they do not find declared as a
      // dynamic property: a .ui file names nested style properties by
      // their path ("Style.Margin.Top"), which go where a stored form's
      // would. Other dynamic properties are the application's own.
      const QByteArray name = static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName();
      if (name.contains('.')) {
        // Qt sends this event for a removed property too; its value then reads as invalid and
        // nothing is written.
        const QVariant value = property(name.constData());
        if (value.isValid() && !IsDestroying())
          WritePropertyPath(this, std::string_view(name.constData(), name.size()), value);
      }
      break;
    }
    default: break;
  }
  // The base class must still get the event: it is what dispatches to paintEvent, mousePressEvent
  // and the other handlers.
  return QWidget::event(e);
}

void TControl::SetDesigning(bool designing) {
  if (designing)
    d->FComponentState |= csDesigning;
  else
    d->FComponentState &= ~static_cast<TComponentState>(csDesigning);
  // Setting the same kind again recomputes the focus policy, which depends on Designing().
  SetFocusKind(d->FFocusKind);
}

void TControl::SetTabStop(bool v) {
  d->FTabStop = v;
  SetFocusKind(d->FFocusKind);
}

// For fkClick at run time, TabStop chooses between StrongFocus (Tab and click) and ClickFocus
// (click only). While designing the policy is NoFocus, but the kind is remembered, so leaving
// design mode brings the right policy back.
void TControl::SetFocusKind(TFocusKind kind) {
  d->FFocusKind = kind;
  if (kind == fkClick && !Designing())
    setFocusPolicy(d->FTabStop ? Qt::StrongFocus : Qt::ClickFocus);
  else
    setFocusPolicy(Qt::NoFocus);
}

void TControl::SetEnabled(bool v) {
  if (v == Enabled()) return;
  // The widget's change repaints; inside a disabled parent there is none,
  // and the setter still asks for its one repaint.
  const int before = d->FInvalidateCount;
  // The counter shows whether the change already invalidated the control. If it was 7 and is now
  // 8, nothing more is needed; if it is still 7, Invalidate() is called here.
  setEnabled(v);
  if (d->FInvalidateCount == before) Invalidate();
}

// Runs WndProc directly, not through a queue, so the handling is over on return. Result stays 0
// unless a handler sets it. A mouse message sent this way has its point unpacked from LParam by
// MousePoint: 0x0014000A means x 10, y 20.
std::intptr_t TControl::Perform(std::uint32_t msg, std::intptr_t wparam, std::intptr_t lparam) {
  TMessage m{msg, wparam, lparam, 0};
  WndProc(m);
  return m.Result;
}

// When called for a destroyed object, the component is only a bare QObject by then: compare its
// address, but do not cast it to its former class or use it as such.
void TControl::Notification(QObject* component, TOperation operation) {
  (void)component;
  (void)operation;
}

// Null and components already watched are ignored, so one destruction gives one Notification. With
// this control as the connection's context, Qt drops the connection when the control goes first.
void TControl::FreeNotification(QObject* component) {
  if (!component) return;
  auto& watched = d->OwnRare().FWatched;
  const auto same = [component](const auto& w) { return w.first == component; };
  if (!component || std::any_of(watched.begin(), watched.end(), same)) return;
  const auto connection =
      QObject::connect(component, &QObject::destroyed, this, [this](QObject* gone) {
        // The entry goes before Notification runs. Left behind, it would make a later object at
        // the same address look already watched.
        RemoveFreeNotification(gone);
        Notification(gone, opRemove);
      });
  watched.emplace_back(component, connection);
}

void TControl::RemoveFreeNotification(QObject* component) {
  // Without this test OwnRare() would be asked for a block merely to search an empty list.
  if (!d->FRare.Made()) return;
  auto& watched = d->OwnRare().FWatched;
  const auto it = std::find_if(watched.begin(), watched.end(),
                               [component](const auto& w) { return w.first == component; });
  if (it == watched.end()) return;
  // The handle lives in the entry, so the disconnect comes before the erase. Erasing alone would
  // leave the signal still calling Notification.
  QObject::disconnect(it->second);
  watched.erase(it);
}

// Replaces the whole set of flags and renews Qt's opaque-paint attribute to match. It asks for no
// repaint; SetOpaque does that itself.
void TControl::SetControlStyle(TControlStyle s) {
  d->FControlStyle = s;
  PaintsEveryPixelChanged();
}

void TControl::SetOpaque(bool opaque) {
  if (opaque == static_cast<bool>(ControlStyle() & csOpaque)) return;
  if (opaque)
    SetControlStyle(ControlStyle() | csOpaque);
  else
    SetControlStyle(ControlStyle() & ~static_cast<TControlStyle>(csOpaque));
  Invalidate();
}

TGraphicControl::TGraphicControl(QWidget* parent) : TControl(parent) { SetFocusKind(fkNone); }

// This d is separate from TControl's and is made only after the TControl constructor has finished,
// including its show().
TCustomControl::TCustomControl(QWidget* parent)
    : TControl(parent), d(std::make_unique<TCustomControlPrivate>(this)) {
  SetFocusKind(fkClick);
}

// Defined here, where TCustomControlPrivate is complete, as deleting it through the unique_ptr
// requires.
TCustomControl::~TCustomControl() = default;

// Empty means nothing is being composed; inputMethodEvent relies on that to tell a new composition
// from a running one.
const std::string& TCustomControl::CompositionString() const { return d->Handlers().FComposition; }
const TNotifyEvent& TCustomControl::OnEnter() const { return d->Handlers().FOnEnter; }
// Raised by WM_SETFOCUS, which for focus gained by a click is sent only after the press has been
// handled.
void TCustomControl::SetOnEnter(const TNotifyEvent& v) { d->OwnHandlers().FOnEnter = v; }
const TNotifyEvent& TCustomControl::OnExit() const { return d->Handlers().FOnExit; }
void TCustomControl::SetOnExit(const TNotifyEvent& v) { d->OwnHandlers().FOnExit = v; }
const TKeyEvent& TCustomControl::OnKeyDown() const { return d->Handlers().FOnKeyDown; }
// Keys for which VirtualKeyOf returns 0 do not reach this handler.
void TCustomControl::SetOnKeyDown(const TKeyEvent& v) { d->OwnHandlers().FOnKeyDown = v; }
const TKeyEvent& TCustomControl::OnKeyUp() const { return d->Handlers().FOnKeyUp; }
void TCustomControl::SetOnKeyUp(const TKeyEvent& v) { d->OwnHandlers().FOnKeyUp = v; }
const TKeyPressEvent& TCustomControl::OnKeyPress() const { return d->Handlers().FOnKeyPress; }
// Typed ASCII reaches this handler through WM_CHAR; other typed characters go out as WM_IME_CHAR,
// which KeyPress is not called for here.
void TCustomControl::SetOnKeyPress(const TKeyPressEvent& v) { d->OwnHandlers().FOnKeyPress = v; }
}  // namespace gx
