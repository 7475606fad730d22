// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// Every control, with any caption or text bytes and any values of its
// integer, enumeration and flag properties (its own and those of its style
// objects, reached through the meta-object system as a stored form reaches
// them), painted two ways: into a small image through PaintTo, and placed
// in a small window at any position and size, through the widget's own
// paint path (the window rendered into an image, whole or in part). No
// sanitizer report, and in bounded time (libFuzzer's -timeout). The event
// loop runs after every paint in the window and after every input, so that
// the events the window system posts do not pile up.
#include "FuzzCommon.h"
#include "controls/GXDotLabel.h"
#include "controls/GXEdit.h"
#include "controls/GXGraphicBar.h"
#include "controls/GXLabel.h"
#include "controls/GXSegment.h"
#include "platform/FormReader.h"
#include "platform/Forms.h"

#include <QCoreApplication>
#include <QImage>
#include <QMetaProperty>
#include <QRegion>

#include <algorithm>
#include <memory>
#include <vector>

using namespace gx;

namespace {

struct TSlot {
  QObject* Object;
  QMetaProperty Property;
};

// The writable properties a value can be given, nested objects followed
// (their getters create them); component references and events left out.
void CollectSlots(QObject* obj, int depth, std::vector<TSlot>& found) {
  const QMetaObject* mo = obj->metaObject();
  for (int i = FirstPublishedProperty(obj); i < mo->propertyCount(); ++i) {
    const QMetaProperty p = mo->property(i);
    const QMetaType type = p.metaType();
    if (type.flags() & QMetaType::PointerToQObject) {
      if (depth >= 4) continue;
      QObject* nested = p.read(obj).value<QObject*>();
      // Owned style objects only: a reference to another component is empty here.
      if (nested && nested->parent() == obj) CollectSlots(nested, depth + 1, found);
      continue;
    }
    if (!p.isWritable()) continue;
    if (p.isEnumType() || type.id() == QMetaType::Int || type.id() == QMetaType::Bool ||
        type.id() == QMetaType::Char || type == QMetaType::fromType<std::string>() ||
        type.id() == QMetaType::QString || type == QMetaType::fromType<TStrings>())
      found.push_back({obj, p});
  }
}

void Give(TSlot& s, TFuzzBytes& in) {
  const QMetaProperty& p = s.Property;
  const QMetaType type = p.metaType();
  QVariant v;
  if (p.isFlagType()) {
    v = QVariant(static_cast<int>(in.Byte()));
  } else if (p.isEnumType()) {
    const QMetaEnum e = p.enumerator();
    if (e.keyCount() == 0) return;
    v = QVariant(e.value(in.Byte() % e.keyCount()));
  } else if (type.id() == QMetaType::Int) {
    v = QVariant(in.Int());
  } else if (type.id() == QMetaType::Bool) {
    v = QVariant(static_cast<bool>(in.Byte() & 1));
  } else if (type.id() == QMetaType::Char) {
    v = QVariant::fromValue(static_cast<char>(in.Byte()));
  } else if (type == QMetaType::fromType<std::string>()) {
    v = QVariant::fromValue(in.Bytes(64));
  } else if (type.id() == QMetaType::QString) {
    const std::string bytes = in.Bytes(64);
    v = QVariant(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
  } else {
    TStrings lines;
    for (int n = in.Byte() % 4; n > 0; --n) lines.push_back(in.Bytes(32));
    v = QVariant::fromValue(lines);
  }
  if (!v.convert(type)) return;
  if (std::getenv("FUZZ_TRACE"))  // to see what a found input does
    std::fprintf(stderr, "%s.%s = %s\n", s.Object->metaObject()->className(), p.name(),
                 v.toString().toUtf8().constData());
  try {
    p.write(s.Object, v);
  } catch (const std::exception&) {
    // A setter may refuse a value; refusing is not a fault.
  }
}

std::unique_ptr<TControl> MakeControl(int kind, QWidget* window) {
  switch (kind % 5) {
    case 0: return std::make_unique<TGXLabel>(window);
    case 1: return std::make_unique<TGXDotLabel>(window);
    case 2: return std::make_unique<TGXSegment>(window);
    case 3: return std::make_unique<TGXGraphicBar>(window);
    default: return std::make_unique<TGXEdit>(window);
  }
}

// The window controls are placed in: small, as most of a huge control lies
// outside it.
constexpr int kWindowWidth = 64, kWindowHeight = 48;

// A position in the window: its edges, just past them, far out either way,
// or a small offset.
int Coordinate(TFuzzBytes& in) {
  static constexpr int kEdges[] = {-16777215, -1000000, -65536, -1000, -64,     -63,
                                   -1,        0,        1,      8,     47,      48,
                                   63,        64,       1000,   65535, 1000000, 16777215};
  const std::uint8_t pick = in.Byte();
  if (pick < 2 * std::size(kEdges)) return kEdges[pick % std::size(kEdges)];
  return static_cast<int>(pick) - 160;
}

// A size up to what Qt allows a widget (16777215).
int Side(TFuzzBytes& in) {
  static constexpr int kSides[] = {0, 1, 2, 7, 47, 48, 64, 65, 1000, 65535, 1000000, 16777215};
  const std::uint8_t pick = in.Byte();
  return pick < 2 * std::size(kSides) ? kSides[pick % std::size(kSides)] : pick;
}

// A control partly outside its window paints into a picture of its own
// size, so for now a control is held to under a million pixels a side and
// 16 million in all before the window paints it (its size may also come
// from its Width and Height properties); the caps can go once huge
// controls paint in bounded memory.
constexpr int kMaxSide = 999'999;
constexpr long long kMaxArea = 1LL << 24;

void HoldToCaps(TControl& control) {
  const int w = std::min(control.width(), kMaxSide);
  int h = std::min(control.height(), kMaxSide);
  if (static_cast<long long>(w) * h > kMaxArea) h = static_cast<int>(kMaxArea / w);
  if (w != control.width() || h != control.height()) control.resize(w, h);
}

void RunEventLoop() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

// The window rendered into an image, as a form is: whole, or the part a
// rectangle from the input covers.
void RenderWindow(TForm& window, TControl& control, TFuzzBytes& in) {
  HoldToCaps(control);
  QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(0u);
  const std::uint8_t part = in.Byte();
  if (part < 128) {
    window.render(&image);
  } else {
    const QRect r(part % 8 * 8, in.Byte() % kWindowHeight, 1 + in.Byte() % kWindowWidth,
                  1 + in.Byte() % kWindowHeight);
    window.render(&image, r.topLeft(), QRegion(r));
  }
  RunEventLoop();
}

// One control through its steps: property values, paints through PaintTo
// (step 255) and in the window at a new place and size (step 254), and both
// once more at the end.
void PaintControl(TFuzzBytes& in) {
  TForm window;
  window.resize(kWindowWidth, kWindowHeight);
  const std::unique_ptr<TControl> control = MakeControl(in.Byte(), &window);
  control->SetBounds(0, 0, 1 + in.Byte() % 96, 1 + in.Byte() % 64);
  std::vector<TSlot> found;
  CollectSlots(control.get(), 0, found);
  if (found.empty()) return;
  QImage image(48, 32, QImage::Format_ARGB32);
  for (int steps = 0; !in.Empty() && steps < 64; ++steps) {
    const std::uint8_t pick = in.Byte();
    if (pick == 255) {
      image.fill(0u);
      control->PaintTo(image);
      continue;
    }
    if (pick == 254) {
      const int left = Coordinate(in), top = Coordinate(in);
      const int w = Side(in), h = Side(in);
      control->SetBounds(left, top, w, h);
      RenderWindow(window, *control, in);
      continue;
    }
    Give(found[pick % found.size()], in);
  }
  image.fill(0u);
  control->PaintTo(image);
  RenderWindow(window, *control, in);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartFuzzApplication();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TFuzzBytes in(data, size);
  PaintControl(in);
  RunEventLoop();  // what the window and its control posted as they went
  return 0;
}
