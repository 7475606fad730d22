// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "GXCustom.h"

#include "GXDotFont.h"
#include "GXPaint.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace gx {

namespace {

template <class T>
T* CreateLinked(TNotifyEvent handler) {
  // The handler is attached only after construction. The caller owns the object returned.
  auto* obj = new T();
  obj->OnStyleChange = std::move(handler);
  return obj;
}

// A source whose margin was never created reads all four values as 0.
void CopyMargin(TGXMargin* target, const TGXMargin* source) {
  const TGXMargin zero;
  target->Assign(source ? source : &zero);
}

}  // namespace

// The Assign methods here share one pattern. A null Source or one of another class fails the cast
// and goes to AssignError, which must not return, since src is dereferenced next. The fields are
// then copied without a Report, and the target keeps its own OnStyleChange, so announcing the
// change is up to the caller.
void TGXOutline::Assign(const TPersistent* Source) {
  auto* src = qobject_cast<const TGXOutline*>(Source);
  if (!src) AssignError(Source);
  FColor = src->FColor;
  FWidth = src->FWidth;
  FVisible = src->FVisible;
}

void TGXBevel::CopyBevel(const TGXBevel& src) {
  FWidth = src.FWidth;
  FInner = src.FInner;
  FOuter = src.FOuter;
}

void TGXBevel::Assign(const TPersistent* Source) {
  auto* src = qobject_cast<const TGXBevel*>(Source);
  if (!src) AssignError(Source);
  CopyBevel(*src);
}

void TGXBorderBevel::Assign(const TPersistent* Source) {
  // A plain TGXBevel is refused here, as it has no border fields to copy.
  auto* src = qobject_cast<const TGXBorderBevel*>(Source);
  if (!src) AssignError(Source);
  CopyBevel(*src);
  FBorderColor = src->FBorderColor;
  FBorderWidth = src->FBorderWidth;
}

void TGXGradient::SetSolidColor(TColorArg color) {
  // Both ends must match to skip the change: a gradient from red to blue set to red still has its
  // end colour to change.
  if (color == FStartColor && color == FEndColor) return;
  // Both fields are written before the single Report, so a listener never sees a half-changed
  // gradient.
  FEndColor = color;
  FStartColor = color;
  Report(this);
}

void TGXGradient::Assign(const TPersistent* Source) {
  auto* src = qobject_cast<const TGXGradient*>(Source);
  if (!src) AssignError(Source);
  FEndColor = src->FEndColor;
  FVertical = src->FVertical;
  FStartColor = src->FStartColor;
}

void TGXMargin::Assign(const TPersistent* Source) {
  auto* src = qobject_cast<const TGXMargin*>(Source);
  if (!src) AssignError(Source);
  FTop = src->FTop;
  FLeft = src->FLeft;
  FRight = src->FRight;
  FBottom = src->FBottom;
}

void TGXShadow::Assign(const TPersistent* Source) {
  auto* src = qobject_cast<const TGXShadow*>(Source);
  if (!src) AssignError(Source);
  FColor = src->FColor;
  FDepthX = src->FDepthX;
  FDepthY = src->FDepthY;
  FVisible = src->FVisible;
}

TGXStyleBasic::~TGXStyleBasic() { delete FMargin; }

// Creates the margin at the first request, even through a const object; until then a null FMargin
// stands for four zeros. The handler captures `this`, which is sound because the margin is owned
// and deleted with the style.
TGXMargin* TGXStyleBasic::MadeMargin() const {
  if (!FMargin) FMargin = CreateLinked<TGXMargin>([this](TObject* s) { MarginChanged(s); });
  return FMargin;
}

TGXMargin* TGXStyleBasic::Margin() { return MadeMargin(); }
const TGXMargin* TGXStyleBasic::Margin() const { return MadeMargin(); }

void TGXStyleBasic::SetMargin(const TGXMargin* v) {
  Margin()->Assign(v);
  // Margin() above has made sure that FMargin exists. The handler is set again so that changes
  // report here even if it was replaced from outside. Assign is silent, hence the explicit Report.
  FMargin->OnStyleChange = [this](TObject* s) { MarginChanged(s); };
  Report(this);
}

void TGXStyleBasic::CopyBasic(const TGXStyleBasic& src) {
  // Passes src.FMargin itself, not src.Margin(), so that copying does not create a margin in the
  // source.
  CopyMargin(Margin(), src.FMargin);
  FLayOut = src.FLayOut;
  FAlignment = src.FAlignment;
}

void TGXStyleBasic::Assign(const TPersistent* Source) {
  auto* src = qobject_cast<const TGXStyleBasic*>(Source);
  if (!src) AssignError(Source);
  CopyBasic(*src);
}

// Each level copies its own fields after those of its base, without checking types; that is left
// to the Assign that calls it.
void TGXStyleCustom::CopyCustom(const TGXStyleCustom& src) {
  CopyBasic(src);
  FColor = src.FColor;
  FOutline = src.FOutline;
}

void TGXStyleCustom::Assign(const TPersistent* Source) {
  auto* src = qobject_cast<const TGXStyleCustom*>(Source);
  if (!src) AssignError(Source);
  CopyCustom(*src);
}

void TGXStyle::Assign(const TPersistent* Source) {
  auto* src = qobject_cast<const TGXStyle*>(Source);
  if (!src) AssignError(Source);
  CopyCustom(*src);
  FLineFeed = src->FLineFeed;
  FRotation = src->FRotation;
}

TGXImage::~TGXImage() {
  delete FOffImage;
  delete FOnImage;
  delete FMargin;
}

TGXMargin* TGXImage::MadeMargin() const {
  if (!FMargin) FMargin = CreateLinked<TGXMargin>([this](TObject* s) { MarginChanged(s); });
  return FMargin;
}

TGXMargin* TGXImage::Margin() { return MadeMargin(); }
const TGXMargin* TGXImage::Margin() const { return MadeMargin(); }

void TGXImage::SetMargin(const TGXMargin* v) {
  Margin()->Assign(v);
  FMargin->OnStyleChange = [this](TObject* s) { MarginChanged(s); };
  // The margin of a hidden image affects nothing on display, so the change is stored without a
  // report.
  if (FVisible) Report(this);
}

// Takes the field by reference so that one routine serves both images. The handler is set on every
// call, even for an existing bitmap, and CopyBitmap depends on this to reconnect it. A new bitmap
// is made transparent before it has a handler, so creating it reports nothing.
TBitmap* TGXImage::MakeBitmap(TBitmap*& field, bool on) const {
  if (!field) {
    field = new TBitmap();
    field->SetTransparent(true);
  }
  if (on)
    field->OnChange = [this](TObject* s) { OnImageChanged(s); };
  else
    field->OnChange = [this](TObject* s) { OffImageChanged(s); };
  return field;
}

void TGXImage::CopyBitmap(TBitmap*& field, const TBitmap* src, bool on) {
  if (!field) MakeBitmap(field, on);
  // The copy itself reports nothing: the caller decides what to report.
  field->OnChange = nullptr;
  // If the copy fails, the handler must go back before the exception travels on; otherwise later
  // changes to this bitmap would go unnoticed.
  try {
    field->Assign(src);
  } catch (...) {
    MakeBitmap(field, on);
    throw;
  }
  // Set again after the copy, so that the bitmap is transparent whatever the source was, and while
  // the handler is still off.
  field->SetTransparent(true);
  MakeBitmap(field, on);
}

// The getters do not return null. An existing bitmap is returned directly, which leaves its
// handler alone.
TBitmap* TGXImage::OnImage() { return FOnImage ? FOnImage : MakeBitmap(FOnImage, true); }
TBitmap* TGXImage::OffImage() { return FOffImage ? FOffImage : MakeBitmap(FOffImage, false); }
const TBitmap* TGXImage::OnImage() const {
  return FOnImage ? FOnImage : MakeBitmap(FOnImage, true);
}
const TBitmap* TGXImage::OffImage() const {
  return FOffImage ? FOffImage : MakeBitmap(FOffImage, false);
}

void TGXImage::SetOnImage(const TBitmap* v) {
  CopyBitmap(FOnImage, v, true);
  // CopyBitmap is silent, so the change is reported here, and only when the on image is the one
  // showing.
  if (OnShowing()) Report(this);
}

void TGXImage::SetOffImage(const TBitmap* v) {
  CopyBitmap(FOffImage, v, false);
  if (OffShowing()) Report(this);
}

void TGXImage::CopyImage(const TGXImage& src) {
  FDock = src.FDock;
  FValue = src.FValue;
  FVisible = src.FVisible;
  CopyMargin(Margin(), src.FMargin);
  FLayOut = src.FLayOut;
  FAlignment = src.FAlignment;
  FOnIndex = src.FOnIndex;
  // Stands in for a bitmap the source has never made, so this image's old picture is cleared and
  // nothing is created in the source.
  const TBitmap empty;
  CopyBitmap(FOnImage, src.FOnImage ? src.FOnImage : &empty, true);
  FOffIndex = src.FOffIndex;
  CopyBitmap(FOffImage, src.FOffImage ? src.FOffImage : &empty, false);
}

void TGXImage::Assign(const TPersistent* Source) {
  auto* src = qobject_cast<const TGXImage*>(Source);
  if (!src) AssignError(Source);
  CopyImage(*src);
}

void TGXImageEx::Assign(const TPersistent* Source) {
  auto* src = qobject_cast<const TGXImageEx*>(Source);
  if (!src) AssignError(Source);
  CopyImage(*src);
  FClickLink = src->FClickLink;
}

int TGXDot::GlyphWidth() const { return DotFontTable[0]; }
int TGXDot::GlyphHeight() const { return DotFontTable[1]; }

// One pitch (dot plus gap) for every dot but the last, which has no gap after it. With 5 dots
// across, a dot size of 2 and a gap of 1, that is 4 * 3 + 2 = 14. The wrapping helpers replace +
// and *, whose signed overflow would be undefined for very large sizes.
int TGXDot::CharPixelWidth() const {
  return WrapAdd(WrapMul(GlyphWidth() - 1, WrapAdd(FFontSize, FPixelSpace)), FFontSize);
}

int TGXDot::CharPixelHeight() const {
  return WrapAdd(WrapMul(GlyphHeight() - 1, WrapAdd(FFontSize, FPixelSpace)), FFontSize);
}

TGXGlyph TGXDot::Glyph(char ch) const {
  // Through unsigned char, since a plain char may be signed and would make codes above 127
  // negative.
  const int code = static_cast<unsigned char>(ch);
  // Records are 7 entries long, and record 0 holds the glyph size read above. Codes 33 to 126 map
  // to records 2 to 95; everything else, the space included, shows record 1. For example '0' is
  // code 48, record 17, starting at entry 119.
  const int record = (code >= 33 && code <= 126) ? code - 31 : 1;
  TGXGlyph g{};
  std::copy_n(DotFontTable.begin() + 7 * record, 7, g.begin());
  return g;
}

void TGXDot::Assign(const TPersistent* Source) {
  auto* src = qobject_cast<const TGXDot*>(Source);
  if (!src) AssignError(Source);
  FColor = src->FColor;
  FDigitChar = src->FDigitChar;
  FFontSize = src->FFontSize;
  FFontSpace = src->FFontSpace;
  FDigitCount = src->FDigitCount;
  FPixelSpace = src->FPixelSpace;
  FBackGroundColor = src->FBackGroundColor;
}

// The owner is kept by reference and must outlive the link. The handler is set once and serves
// whichever list is linked later.
TGXImageListLink::TGXImageListLink(TControl& owner, TNotifyEvent changed) : FOwner(owner) {
  FLink.OnChange = std::move(changed);
}

TGXImageListLink::~TGXImageListLink() { Release(); }

// Undoes both registrations made by SetList while FList is still known. Clearing it makes a second
// call harmless, such as the destructor's after SetList(nullptr).
void TGXImageListLink::Release() {
  if (!FList) return;
  FList->UnRegisterChanges(&FLink);
  FOwner.RemoveFreeNotification(FList);
  FList = nullptr;
}

void TGXImageListLink::SetList(TCustomImageList* list) {
  // Setting the same list again must not register a second time. A null list only releases the
  // current one.
  if (list == FList) return;
  Release();
  FList = list;
  if (!FList) return;
  FList->RegisterChanges(&FLink);
  FOwner.FreeNotification(FList);
}

// For the owner to call when a component is being destroyed. The result is true only if it was the
// linked list, so the owner can tell whether its images are gone. Unlike Release, it does not call
// UnRegisterChanges on the dying list.
bool TGXImageListLink::Forget(QObject* component) {
  if (!FList || component != FList) return false;
  // The list is going: its links are already cut on its side.
  FOwner.RemoveFreeNotification(FList);
  FList = nullptr;
  return true;
}

}  // namespace gx
