// Every control, with any caption or text bytes and any values of its
// integer, enumeration and flag properties (its own and those of its style
// objects, reached through the meta-object system as a stored form reaches
// them), painted into a small image: no sanitizer report, and in bounded
// time (libFuzzer's -timeout).
#include "FuzzCommon.h"
#include "controls/GXDotLabel.h"
#include "controls/GXEdit.h"
#include "controls/GXGraphicBar.h"
#include "controls/GXLabel.h"
#include "controls/GXSegment.h"
#include "platform/FormReader.h"

#include <QImage>
#include <QMetaProperty>

#include <memory>
#include <vector>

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

std::unique_ptr<TControl> MakeControl(int kind) {
  switch (kind % 5) {
    case 0: return std::make_unique<TGXLabel>();
    case 1: return std::make_unique<TGXDotLabel>();
    case 2: return std::make_unique<TGXSegment>();
    case 3: return std::make_unique<TGXGraphicBar>();
    default: return std::make_unique<TGXEdit>();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartFuzzApplication();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TFuzzBytes in(data, size);
  std::unique_ptr<TControl> control = MakeControl(in.Byte());
  control->SetBounds(0, 0, 1 + in.Byte() % 96, 1 + in.Byte() % 64);
  std::vector<TSlot> found;
  CollectSlots(control.get(), 0, found);
  if (found.empty()) return 0;
  QImage image(48, 32, QImage::Format_ARGB32);
  for (int steps = 0; !in.Empty() && steps < 64; ++steps) {
    const std::uint8_t pick = in.Byte();
    if (pick == 255) {
      image.fill(0u);
      control->PaintTo(image);
      continue;
    }
    Give(found[pick % found.size()], in);
  }
  image.fill(0u);
  control->PaintTo(image);
  return 0;
}
