// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "demo/Unit1.h"

#include <GXControls/FormReader>

#include <QMetaObject>

using namespace gx;

// Builds the demonstration form from a stored layout and makes it count. The constructor reads the
// layout, then looks up its components by name to fill the form's fields, and throws if one is
// missing or of another type. Each timer tick then advances FCount and shows it in three controls.
const std::string TForm1::DefaultFormFile = ":/demo/Unit1.form";

namespace {

// A field of the form and the component of the stored layout it stands for.
template <class T>
void Find(TForm& form, const std::string& file, const char* name, T*& field) {
  // Only direct children match, so a component of that name nested inside another is reported as
  // absent.
  QObject* found = form.findChild<QObject*>(name, Qt::FindDirectChildrenOnly);
  if (!found) throw EFormError(file, 0, 0, std::string("the form has no component ") + name);
  // The object is known to exist here, so a null result can only mean another type.
  field = qobject_cast<T*>(found);
  if (!field)
    throw EFormError(file, 0, 0,
                     std::string("component ") + name + " is a " + ClassNameOf(found) + ", not a " +
                         ClassNameOf(T::staticMetaObject));
}

}  // namespace

// The built-in layout lives in this library's resources, which a static
// library must register itself.
static void InitDemoResources() { Q_INIT_RESOURCE(demo); }

TForm1::TForm1(const std::string& formFile) {
  // Must come before the reading: the default path starts with ":/", which Qt resolves among
  // registered resources.
  InitDemoResources();
  setObjectName("Form1");
  // Creates the components, so the lookups below have to follow it.
  ReadFormFile(formFile, *this, {.BindEvents = true});
  Find(*this, formFile, "GXLabel1", GXLabel1);
  Find(*this, formFile, "GXGraphicBar1", GXGraphicBar1);
  Find(*this, formFile, "GXLabel2", GXLabel2);
  Find(*this, formFile, "GXDotLabel1", GXDotLabel1);
  Find(*this, formFile, "ImageList1", ImageList1);
  Find(*this, formFile, "Timer1", Timer1);
  Find(*this, formFile, "GXEdit2", GXEdit2);
  Find(*this, formFile, "GXEdit3", GXEdit3);
  Find(*this, formFile, "GXLabel3", GXLabel3);
  Find(*this, formFile, "GXLabel4", GXLabel4);
  Find(*this, formFile, "GXLabel5", GXLabel5);
  Find(*this, formFile, "GXGraphicBar2", GXGraphicBar2);
  Find(*this, formFile, "GXDotLabel2", GXDotLabel2);
  Find(*this, formFile, "GXSegment1", GXSegment1);
  Find(*this, formFile, "GXEdit1", GXEdit1);
  Find(*this, formFile, "GXSegment2", GXSegment2);
}

void TForm1::Timer1Timer(TObject*) {
  FCount = WrapAdd(FCount, 1);
  GXEdit1->SetDoubleBuffered(true);
  // Made after the count advances, so all three controls show the same new value.
  const std::string text = std::to_string(FCount);
  GXEdit2->SetText(text);
  GXSegment1->SetCaption(text);
  GXDotLabel1->SetCaption(text);
}
