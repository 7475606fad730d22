// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// Properties named by their path through nested objects ("Style.Margin.Top"),
// as stored forms, Designer and .ui files name them: resolved one way for
// the form reader and for the values Qt's loaders hand a control.
#include <GXControls/gxplatform_export.h>
#include <QMetaProperty>
#include <QObject>
#include <QVariant>

#include <cstdint>
#include <string>
#include <string_view>

namespace gx {

// Where a path leads: the object holding the last property and that
// property, or why it leads nowhere.
struct GXPLATFORM_EXPORT TPropertyPath {
  enum TFailure : std::uint8_t {
    None,
    Unknown,      // a name that is not a published property
    NotAnObject,  // a name before a dot whose property holds no properties
    ReadFailed,   // a getter on the way threw (Reason holds its message)
    NoObject,     // a getter on the way gave no object
  };
  QObject* Object = nullptr;
  QMetaProperty Property;
  TFailure Failure = None;
  std::string Prefix;  // the part of the path before the failing name
  std::string Reason;
  explicit operator bool() const { return Failure == None; }
};

// Follows `path` from `root` through the getters of the nested objects,
// which creates the style objects that are created on first use. Only the
// properties our own classes declare count (FirstPublishedProperty).
GXPLATFORM_EXPORT TPropertyPath ResolvePropertyPath(QObject* root, std::string_view path);

// A colour property is one named ...Color, and the bar outline's colour:
// stored forms write their values by name, Designer edits them as colours.
GXPLATFORM_EXPORT bool IsColorPropertyName(std::string_view name);
GXPLATFORM_EXPORT bool IsColorProperty(const QMetaProperty& property);

// `value` as the property's own type, from what Qt code and Qt's form
// loaders give: a QColor or a stored form's colour name ("clBtnFace", which
// stays a system colour) for a colour, a name or a number for an
// enumeration, "a|b" or a number for a set, a QString for text or a
// one-byte character, anything QVariant converts. Invalid when none fits.
GXPLATFORM_EXPORT QVariant ToPropertyType(const QMetaProperty& property, const QVariant& value);

// A bitmap property (Image.OnImage), which takes a picture.
GXPLATFORM_EXPORT bool IsPictureProperty(const QMetaProperty& property);

// Writes `value` to the property `path` names on `root`, converted as
// above, a QPixmap or QImage into a bitmap property's bitmap; false when
// the path leads nowhere, the value does not fit or the setter refuses it.
GXPLATFORM_EXPORT bool WritePropertyPath(QObject* root, std::string_view path,
                                         const QVariant& value);

}  // namespace gx
