// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// Assign with a source it cannot take raises EConvertError and leaves its
// target exactly as it was: every published value, nested objects included,
// compared through the meta-object system before and after.
#include "controls/GXCustom.h"
#include "controls/GXSegment.h"
#include "platform/Canvas.h"
#include "platform/FormReader.h"

#include <gtest/gtest.h>

#include <QMetaProperty>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace gx;

namespace {

// Gives every writable value of `obj` (and of its nested objects) a value
// other than its default, so that a half-done copy would show.
void MakeDistinct(QObject* obj, int seed) {
  const QMetaObject* mo = obj->metaObject();
  for (int i = FirstPublishedProperty(obj); i < mo->propertyCount(); ++i) {
    const QMetaProperty p = mo->property(i);
    const QMetaType type = p.metaType();
    if (type.flags() & QMetaType::PointerToQObject) {
      if (QObject* nested = p.read(obj).value<QObject*>()) MakeDistinct(nested, seed + 100);
    } else if (!p.isWritable()) {
      continue;
    } else if (p.isEnumType() && !p.isFlagType()) {
      const QMetaEnum e = p.enumerator();
      p.write(obj, e.value(e.keyCount() - 1));
    } else if (type.id() == QMetaType::Int) {
      p.write(obj, seed + i * 3);
    } else if (type.id() == QMetaType::Bool) {
      p.write(obj, !p.read(obj).toBool());
    } else if (type.id() == QMetaType::Char) {
      p.write(obj, QVariant::fromValue('#'));
    }
  }
}

// "Name=value" for every published value, nested objects by path; events
// are left out, as they have no value to compare.
void Snapshot(QObject* obj, const std::string& prefix, std::vector<std::string>& out) {
  const QMetaObject* mo = obj->metaObject();
  for (int i = FirstPublishedProperty(obj); i < mo->propertyCount(); ++i) {
    const QMetaProperty p = mo->property(i);
    const std::string name = prefix + p.name();
    const QVariant v = p.read(obj);
    const QMetaType type = p.metaType();
    if (type.flags() & QMetaType::PointerToQObject) {
      if (QObject* nested = v.value<QObject*>()) Snapshot(nested, name + ".", out);
    } else if (QByteArrayView(type.name()).startsWith("std::function<")) {
      continue;
    } else if (type.id() == QMetaType::QByteArray) {
      out.push_back(name + "=" + v.toByteArray().toHex().toStdString());
    } else if (type.id() == QMetaType::Char) {
      out.push_back(name + "=" + std::to_string(static_cast<int>(v.value<char>())));
    } else {
      ASSERT_TRUE(v.canConvert<QString>()) << name << " of type " << type.name();
      out.push_back(name + "=" + v.toString().toStdString());
    }
  }
}

}  // namespace

TEST(Assign, ARefusedSourceLeavesTheTargetUnchanged) {
  using Make = std::function<std::unique_ptr<TPersistent>()>;
  auto make = []<class T>(T*) -> Make { return [] { return std::make_unique<T>(); }; };
  struct Case {
    const char* Target;
    Make MakeTarget;
    // A class close to the target's that it still cannot take: a base
    // class, or a sibling with the same kind of values.
    Make MakeNear;
  } cases[] = {
      {"TGXOutline", make((TGXOutline*)nullptr), make((TGXShadow*)nullptr)},
      {"TGXBevel", make((TGXBevel*)nullptr), make((TGXOutline*)nullptr)},
      {"TGXBorderBevel", make((TGXBorderBevel*)nullptr), make((TGXBevel*)nullptr)},
      {"TGXGradient", make((TGXGradient*)nullptr), make((TGXOutline*)nullptr)},
      {"TGXMargin", make((TGXMargin*)nullptr), make((TGXShadow*)nullptr)},
      {"TGXShadow", make((TGXShadow*)nullptr), make((TGXOutline*)nullptr)},
      {"TGXStyleBasic", make((TGXStyleBasic*)nullptr), make((TGXMargin*)nullptr)},
      {"TGXStyleCustom", make((TGXStyleCustom*)nullptr), make((TGXStyleBasic*)nullptr)},
      {"TGXStyle", make((TGXStyle*)nullptr), make((TGXStyleCustom*)nullptr)},
      {"TGXImage", make((TGXImage*)nullptr), make((TGXMargin*)nullptr)},
      {"TGXImageEx", make((TGXImageEx*)nullptr), make((TGXImage*)nullptr)},
      {"TGXDot", make((TGXDot*)nullptr), make((TGXSegmentFontStyle*)nullptr)},
      {"TGXSegmentFontStyle", make((TGXSegmentFontStyle*)nullptr), make((TGXDot*)nullptr)},
  };
  for (const Case& c : cases) {
    const std::unique_ptr<TPersistent> target = c.MakeTarget();
    ASSERT_EQ(target->ClassName(), c.Target);
    MakeDistinct(target.get(), 7);
    int changes = 0;
    if (auto* notifier = dynamic_cast<TGXStyleNotifier*>(target.get()))
      notifier->OnStyleChange = [&](TObject*) { ++changes; };
    std::vector<std::string> before;
    Snapshot(target.get(), "", before);
    ASSERT_GT(before.size(), 1u);

    const std::unique_ptr<TPersistent> nearSource = c.MakeNear();
    TFont font;
    for (const TPersistent* source :
         {static_cast<const TPersistent*>(nearSource.get()), static_cast<const TPersistent*>(&font),
          static_cast<const TPersistent*>(nullptr)}) {
      const std::string from = ClassNameOf(source);
      SCOPED_TRACE(std::string(c.Target) + " from " + from);
      try {
        target->Assign(source);
        ADD_FAILURE() << "no error";
      } catch (const EConvertError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot assign a " + from + " to a " + c.Target);
      }
      std::vector<std::string> after;
      Snapshot(target.get(), "", after);
      EXPECT_EQ(after, before);
      EXPECT_EQ(changes, 0);
    }
  }
}
