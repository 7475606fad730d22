// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// Placement on the parent: AlignControls, anchors, constraints and the
// bounds setters that keep them.
#include "Controls.h"

#include "Controls_p.h"

#include <QEvent>
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <vector>

namespace gx {

void TSizeConstraints::SetMaxHeight(int v) {
  if (v < 0 || v == FMaxHeight) return;
  FMaxHeight = v;
  if (v > 0 && v < FMinHeight) FMinHeight = v;
  Changed();
}

void TSizeConstraints::SetMaxWidth(int v) {
  if (v < 0 || v == FMaxWidth) return;
  FMaxWidth = v;
  if (v > 0 && v < FMinWidth) FMinWidth = v;
  Changed();
}

void TSizeConstraints::SetMinHeight(int v) {
  if (v < 0 || v == FMinHeight) return;
  FMinHeight = v;
  if (FMaxHeight > 0 && v > FMaxHeight) FMaxHeight = v;
  Changed();
}

void TSizeConstraints::SetMinWidth(int v) {
  if (v < 0 || v == FMinWidth) return;
  FMinWidth = v;
  if (FMaxWidth > 0 && v > FMaxWidth) FMaxWidth = v;
  Changed();
}

void TSizeConstraints::Assign(const TPersistent* Source) {
  const auto* source = qobject_cast<const TSizeConstraints*>(Source);
  if (!source) AssignError(Source);
  FMaxHeight = source->FMaxHeight;
  FMaxWidth = source->FMaxWidth;
  FMinHeight = source->FMinHeight;
  FMinWidth = source->FMinWidth;
  Changed();
}

namespace {

constexpr TAnchors kDefaultAnchors = akLeft | akTop;

int ToInt(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

// a * b / c rounded half away from zero; c > 0, and a * b fits in 64 bits.
std::int64_t Scale(std::int64_t a, std::int64_t b, std::int64_t c) {
  const std::int64_t p = a * b;
  std::int64_t q = p / c;
  const std::int64_t r = p % c;
  if (2 * (r < 0 ? -r : r) >= c) q += p < 0 ? -1 : 1;
  return q;
}

// The part of the parent's client area the aligned controls have not taken.
struct TBand {
  std::int64_t Left, Top, Right, Bottom;
};

// The aligned controls of one kind in the order they take their places:
// the higher one first against the top, the lower one first against the
// bottom, and so on; at the same place, the earlier child first against
// the top or left edge and the later one against the bottom or right one.
// The one that changed goes first among those at its place against the
// top or left, last against the bottom or right; among the client-aligned
// ones, first of all.
std::vector<TControl*> AlignOrder(const std::vector<TControl*>& controls, TAlign kind,
                                  TControl* trigger) {
  struct TEntry {
    std::int64_t Place;
    bool Trigger;
    std::size_t Index;
    TControl* Control;
  };
  const auto place = [kind](const TControl& c) -> std::int64_t {
    switch (kind) {
      case alTop: return c.y();
      case alBottom: return std::int64_t{c.y()} + c.height();
      case alLeft: return c.x();
      case alRight: return std::int64_t{c.x()} + c.width();
      default: return 0;
    }
  };
  std::vector<TEntry> entries;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    TControl* c = controls[i];
    if (c->Align() == kind && (c->Visible() || c->Designing()))
      entries.push_back({place(*c), c == trigger, i, c});
  }
  const bool fromFarEdge = kind == alBottom || kind == alRight;
  std::sort(entries.begin(), entries.end(), [fromFarEdge](const TEntry& a, const TEntry& b) {
    if (a.Place != b.Place) return fromFarEdge ? a.Place > b.Place : a.Place < b.Place;
    if (a.Trigger != b.Trigger) return fromFarEdge ? b.Trigger : a.Trigger;
    return fromFarEdge ? a.Index > b.Index : a.Index < b.Index;
  });
  std::vector<TControl*> order;
  order.reserve(entries.size());
  for (const TEntry& e : entries) order.push_back(e.Control);
  return order;
}

// The parents being placed right now: placing one never starts over on it.
std::vector<const QWidget*>& PlacingNow() {
  static std::vector<const QWidget*> parents;
  return parents;
}

}  // namespace

void AlignControls(QWidget* parent, TControl* trigger) {
  if (!parent || parent->layout()) return;
  auto& placing = PlacingNow();
  if (std::find(placing.begin(), placing.end(), parent) != placing.end()) return;
  placing.push_back(parent);
  struct TDone {
    std::vector<const QWidget*>& Placing;
    ~TDone() { Placing.pop_back(); }
  } done{placing};

  std::vector<TControl*> controls;
  for (QObject* child : parent->children())
    if (auto* c = qobject_cast<TControl*>(child); c && !c->IsDestroying()) controls.push_back(c);
  const QRect client = parent->contentsRect();
  TBand rest{client.left(), client.top(), std::int64_t{client.left()} + client.width(),
             std::int64_t{client.top()} + client.height()};
  for (const TAlign kind : {alTop, alBottom, alLeft, alRight, alClient}) {
    for (TControl* c : AlignOrder(controls, kind, trigger)) {
      // Against the top or bottom a control keeps its height, against the
      // left or right its width; it takes the band's other extent, or its
      // own where the band has none left.
      std::int64_t w = rest.Right - rest.Left, h = rest.Bottom - rest.Top;
      if (w < 0 || kind == alLeft || kind == alRight) w = c->width();
      if (h < 0 || kind == alTop || kind == alBottom) h = c->height();
      std::int64_t l = rest.Left, t = rest.Top;
      switch (kind) {
        case alTop: rest.Top += h; break;
        case alBottom:
          rest.Bottom -= h;
          t = rest.Bottom;
          break;
        case alLeft: rest.Left += w; break;
        case alRight:
          rest.Right -= w;
          l = rest.Right;
          break;
        default: break;
      }
      TControlPrivate::Get(c)->PlaceAt(l, t, w, h);
      // A control its constraints kept at another size gives back, or
      // takes, the difference.
      const std::int64_t dw = w - c->width(), dh = h - c->height();
      switch (kind) {
        case alTop: rest.Top -= dh; break;
        case alBottom: rest.Bottom += dh; break;
        case alLeft: rest.Left -= dw; break;
        case alRight: rest.Right += dw; break;
        default:
          rest.Right += dw;
          rest.Bottom += dh;
          break;
      }
    }
  }
  for (TControl* c : controls)
    if (c->Align() == alNone && c->Anchors() != kDefaultAnchors)
      TControlPrivate::Get(c)->FollowAnchors(client.size());
}

void TControl::SetBounds(int l, int t, int w, int h) {
  d->PlaceAt(l, t, w, h);
  d->MeasureAnchors();
  d->RequestAlign();
}

void TControlPrivate::PlaceAt(std::int64_t l, std::int64_t t, std::int64_t w, std::int64_t h) {
  // Held as Qt holds a resize: at least the minimum, at most the maximum.
  const int width = std::min(std::max(ToInt(w), q->minimumWidth()), q->maximumWidth());
  const int height = std::min(std::max(ToInt(h), q->minimumHeight()), q->maximumHeight());
  const QSize before = q->size();
  q->setGeometry(ClampControlPosition(ToInt(l)), ClampControlPosition(ToInt(t)), width, height);
  if (q->size() != before) AlignControls(q);
}

void TControlPrivate::MeasureAnchors() {
  if (const QWidget* parent = q->parentWidget())
    if (FAnchors != kDefaultAnchors || FRare.Made())
      OwnRare().FAnchorOrigin = {q->geometry(), parent->contentsRect().size()};
}

void TControlPrivate::FollowAnchors(QSize parent) {
  const TAnchorOrigin& o = Rare().FAnchorOrigin;
  if (!o.Parent.isValid()) return;
  std::int64_t l = o.Bounds.x(), t = o.Bounds.y(), w = o.Bounds.width(), h = o.Bounds.height();
  // Anchored to both edges the control stretches, to the far one it moves;
  // anchored to neither its centre keeps its proportional place.
  const std::int64_t dw = std::int64_t{parent.width()} - o.Parent.width();
  const std::int64_t dh = std::int64_t{parent.height()} - o.Parent.height();
  if (FAnchors.testFlag(akRight))
    (FAnchors.testFlag(akLeft) ? w : l) += dw;
  else if (!FAnchors.testFlag(akLeft) && o.Parent.width() > 0)
    l = Scale(l + w / 2, parent.width(), o.Parent.width()) - w / 2;
  if (FAnchors.testFlag(akBottom))
    (FAnchors.testFlag(akTop) ? h : t) += dh;
  else if (!FAnchors.testFlag(akTop) && o.Parent.height() > 0)
    t = Scale(t + h / 2, parent.height(), o.Parent.height()) - h / 2;
  PlaceAt(l, t, w, h);
}

bool TControlPrivate::FollowsParent() const {
  return FAlign != alNone || FAnchors != kDefaultAnchors;
}

void TControlPrivate::WatchParent(QWidget* parent) {
  if (!parent) return;
  if (FollowsParent())
    parent->installEventFilter(q);
  else
    parent->removeEventFilter(q);
}

void TControlPrivate::RequestAlign() {
  if (FAlign != alNone && !q->IsLoading()) AlignControls(q->parentWidget(), q);
}

TAlign TControl::Align() const { return d->FAlign; }
TAnchors TControl::Anchors() const { return d->FAnchors; }
TSizeConstraints* TControl::Constraints() {
  if (!d->FConstraints) {
    d->FConstraints = std::make_unique<TSizeConstraints>();
    d->FConstraints->OnChange = [this](TObject*) { d->ConstraintsChanged(); };
  }
  return d->FConstraints.get();
}
void TControl::SetConstraints(const TSizeConstraints* v) { Constraints()->Assign(v); }

void TControl::SetAlign(TAlign v) {
  if (v == d->FAlign) return;
  const TAlign old = d->FAlign;
  d->FAlign = v;
  // Turned from an edge to a neighbouring one, the control turns with it:
  // its height becomes its width and the other way round.
  const auto across = [](TAlign a) { return a == alLeft || a == alRight; };
  const auto along = [](TAlign a) { return a == alTop || a == alBottom; };
  if (!IsLoading() && ((along(old) && across(v)) || (across(old) && along(v))))
    d->PlaceAt(x(), y(), height(), width());
  d->WatchParent(parentWidget());
  if (v == alNone) d->MeasureAnchors();
  if (!IsLoading()) AlignControls(parentWidget(), this);
}

void TControl::SetAnchors(TAnchors v) {
  if (v == d->FAnchors) return;
  d->FAnchors = v;
  d->MeasureAnchors();
  d->WatchParent(parentWidget());
}

void TControlPrivate::ConstraintsChanged() {
  const auto bound = [](int v) { return std::min(v, QWIDGETSIZE_MAX); };
  const TSizeConstraints& c = *FConstraints;
  q->setMinimumSize(bound(c.MinWidth()), bound(c.MinHeight()));
  q->setMaximumSize(c.MaxWidth() > 0 ? bound(c.MaxWidth()) : QWIDGETSIZE_MAX,
                    c.MaxHeight() > 0 ? bound(c.MaxHeight()) : QWIDGETSIZE_MAX);
  q->SetBounds(q->x(), q->y(), q->width(), q->height());
}

bool TControl::eventFilter(QObject* watched, QEvent* e) {
  // A parent that resized, or lost a control, places its controls again,
  // once: through the first of them that watches it.
  if (watched == parentWidget() &&
      (e->type() == QEvent::Resize || e->type() == QEvent::ChildRemoved)) {
    auto* parent = parentWidget();
    for (QObject* child : parent->children()) {
      const auto* c = qobject_cast<const TControl*>(child);
      if (!c || !TControlPrivate::Get(c)->FollowsParent()) continue;
      if (c == this) AlignControls(parent);
      break;
    }
  }
  return QWidget::eventFilter(watched, e);
}
}  // namespace gx
