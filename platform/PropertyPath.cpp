// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "PropertyPath.h"

#include "Bitmap.h"
#include "Canvas.h"
#include "FormReader.h"

#include <QColor>
#include <QImage>
#include <QMetaEnum>
#include <QPixmap>

#include <exception>

namespace gx {

// Turns a dotted name into a live object and property, then fits a loosely typed value to that
// property and writes it. WritePropertyPath drives the sequence: ResolvePropertyPath walks the
// getters from the root, a picture for a bitmap goes straight into the bitmap object, and other
// values pass through ToPropertyType before the setter runs. Resolution records why it failed,
// while the write answers only true or false. The root must not be null, since its meta-object is
// read at once.
TPropertyPath ResolvePropertyPath(QObject* root, std::string_view path) {
  TPropertyPath result;
  QObject* obj = root;
  std::string_view rest = path;
  for (;;) {
    const std::size_t dot = rest.find('.');
    const std::string name(rest.substr(0, dot));
    const QMetaObject* mo = obj->metaObject();
    const int index = mo->indexOfProperty(name.c_str());
    // An empty name, as in "", "A..B" or "Style.", counts as unknown.
    if (name.empty() || index < FirstPublishedProperty(obj)) {
      result.Failure = TPropertyPath::Unknown;
      return result;
    }
    const QMetaProperty prop = mo->property(index);
    if (dot == std::string_view::npos) {
      result.Object = obj;
      result.Property = prop;
      return result;
    }
    // dot counts from the start of rest, so the length already consumed is added back: for
    // "Style.Margin.Top" the second pass has 16 - 10 + 6 = 12, giving "Style.Margin". It is set
    // before the checks below, so their failures include the name just looked up, while Unknown
    // keeps the prefix of the pass before.
    result.Prefix = std::string(path.substr(0, path.size() - rest.size() + dot));
    if (!(prop.metaType().flags() & QMetaType::PointerToQObject)) {
      result.Failure = TPropertyPath::NotAnObject;
      return result;
    }
    QObject* next = nullptr;
    try {
      next = prop.read(obj).value<QObject*>();
    } catch (const std::exception& e) {
      result.Failure = TPropertyPath::ReadFailed;
      result.Reason = e.what();
      return result;
    }
    if (!next) {
      result.Failure = TPropertyPath::NoObject;
      return result;
    }
    obj = next;
    rest.remove_prefix(dot + 1);
  }
}

bool IsColorPropertyName(std::string_view name) {
  // The size test keeps size() - 5 from wrapping, which would make substr throw.
  return name == "BarOutline" || (name.size() >= 5 && name.substr(name.size() - 5) == "Color");
}

bool IsColorProperty(const QMetaProperty& property) {
  return property.metaType().id() == QMetaType::Int && IsColorPropertyName(property.name());
}

namespace {

// A name ("taCenter") or a qualified one ("gx::Plat::taCenter").
QByteArray Unqualified(QByteArray key) {
  const qsizetype colon = key.lastIndexOf(':');
  return colon < 0 ? key.trimmed() : key.mid(colon + 1).trimmed();
}

}  // namespace

QVariant ToPropertyType(const QMetaProperty& property, const QVariant& value) {
  const QMetaType type = property.metaType();
  if (!value.isValid()) return {};
  if (IsColorProperty(property) && value.metaType().id() == QMetaType::QColor) {
    const QColor c = value.value<QColor>();
    if (!c.isValid()) return {};
    return QVariant(static_cast<int>(ToTColor(c)));
  }
  const bool text =
      value.metaType().id() == QMetaType::QString || value.metaType().id() == QMetaType::QByteArray;
  // Text that IdentToColor does not take goes on to the plain conversion at the end, where decimal
  // digits still become an int.
  if (IsColorProperty(property) && text) {
    // A colour by the name a stored form gives it: a system colour stays one.
    if (const auto c = IdentToColor(value.toByteArray().trimmed().toStdString()))
      return QVariant(static_cast<int>(*c));
  }
  if (property.isEnumType() && text) {
    const QMetaEnum e = property.enumerator();
    bool ok = false;
    int bits = 0;
    if (e.isFlag()) {
      // "fsBold|fsItalic", any member qualified or not; "" is the empty set.
      for (const QByteArray& key : value.toByteArray().split('|')) {
        const QByteArray name = Unqualified(key);
        // "" splits into one empty piece, so skipping it leaves bits at 0; a plain enumeration has
        // no such case and rejects empty text.
        if (name.isEmpty()) continue;
        const int v = e.keyToValue(name.constData(), &ok);
        if (!ok) return {};
        bits |= v;
      }
    } else {
      bits = e.keyToValue(Unqualified(value.toByteArray()).constData(), &ok);
      if (!ok) return {};
    }
    QVariant v(bits);
    // A failed convert can leave v valid with a default of the target type, so its result decides,
    // not isValid().
    return v.convert(type) ? v : QVariant();
  }
  if ((type.id() == QMetaType::Char || type.id() == QMetaType::SChar ||
       type.id() == QMetaType::UChar) &&
      text) {
    // One character of Latin-1 is one byte, as a stored form's one-byte
    // string gives it.
    const QByteArray bytes = value.metaType().id() == QMetaType::QString
                                 ? value.toString().toLatin1()
                                 : value.toByteArray();
    // toLatin1 puts '?' for a character it cannot hold, so U+20AC would pass as one byte without
    // the test of the code unit. The size test comes first because front() needs a non-empty
    // string.
    if (bytes.size() != 1 ||
        (value.metaType().id() == QMetaType::QString && value.toString().front().unicode() > 0xFF))
      return {};
    QVariant v = QVariant::fromValue(bytes[0]);
    return v.convert(type) ? v : QVariant();
  }
  QVariant v = value;
  if (v.metaType() == type) return v;
  return v.convert(type) ? v : QVariant();
}

namespace {

// A picture given to a bitmap property (Image.OnImage): the bitmap, which
// the getter creates, takes it; a null picture empties it.
bool WritePicture(const TPropertyPath& target, const QVariant& value) {
  QImage image;
  if (value.metaType().id() == QMetaType::QPixmap)
    image = value.value<QPixmap>().toImage();
  else
    image = value.value<QImage>();
  auto* bitmap = qobject_cast<TBitmap*>(target.Property.read(target.Object).value<QObject*>());
  if (!bitmap) return false;
  bitmap->SetImage(image);
  return true;
}

bool IsPictureValue(const QVariant& value) {
  return value.metaType().id() == QMetaType::QPixmap || value.metaType().id() == QMetaType::QImage;
}

}  // namespace

bool IsPictureProperty(const QMetaProperty& property) {
  // This describes the declared pointer type: a property declared as plain QObject* is no picture
  // property even while it holds a TBitmap.
  const QMetaObject* mo = property.metaType().metaObject();
  return (property.metaType().flags() & QMetaType::PointerToQObject) && mo &&
         mo->inherits(&TBitmap::staticMetaObject);
}

bool WritePropertyPath(QObject* root, std::string_view path, const QVariant& value) {
  const TPropertyPath target = ResolvePropertyPath(root, path);
  if (!target) return false;
  try {
    // Tested before isWritable, because the picture changes the bitmap the getter returns and
    // needs no setter.
    if (IsPictureProperty(target.Property) && IsPictureValue(value))
      return WritePicture(target, value);
  } catch (const std::exception&) {
    return false;
  }
  if (!target.Property.isWritable()) return false;
  const QVariant v = ToPropertyType(target.Property, value);
  if (!v.isValid()) return false;
  try {
    return target.Property.write(target.Object, v);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace gx
