// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// Style objects shared by the controls, the painting primitives and the
// frame every control paints.
#include <GXControls/gxcontrols_export.h>
#include "../platform/Bitmap.h"
#include "../platform/Canvas.h"
#include "../platform/Forms.h"
#include "../platform/Persistent.h"
#include "../platform/StringList.h"
#include "../platform/Types.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace gx {

namespace GX {
Q_NAMESPACE_EXPORT(GXCONTROLS_EXPORT)
enum TGXRotation : std::uint8_t { GXR_0, GXR_90, GXR_180, GXR_270 };
Q_ENUM_NS(TGXRotation)
}  // namespace GX
using GX::TGXRotation;
using enum GX::TGXRotation;

// The change callback every style object carries, and the change rule its
// setters follow: an equal or refused value does nothing; an accepted one is
// stored and reported when the property's condition holds.
class GXCONTROLS_EXPORT TGXStyleNotifier {
 public:
  TNotifyEvent OnStyleChange;

 protected:
  void Report(TObject* sender) const { CallHandler(OnStyleChange, sender); }
  template <class T>
  bool Change(T& field, const T& value, bool accepted = true) {
    if (field == value || !accepted) return false;
    field = value;
    return true;
  }
};

class GXCONTROLS_EXPORT TGXOutline : public TPersistent, public TGXStyleNotifier {
  Q_OBJECT
  Q_PROPERTY(int Color READ Color WRITE SetColor)
  Q_PROPERTY(int Width READ Width WRITE SetWidth)
  Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
 public:
  TGXOutline() = default;
  TColor Color() const { return FColor; }
  void SetColor(TColorArg v) {
    if (Change(FColor, TColor(v)) && FVisible) Report(this);
  }
  int Width() const { return FWidth; }
  void SetWidth(int v) {
    if (Change(FWidth, v, v > 0) && FVisible) Report(this);
  }
  bool Visible() const { return FVisible; }
  void SetVisible(bool v) {
    if (Change(FVisible, v)) Report(this);
  }
  void Assign(const TPersistent* Source) override;

 private:
  TColor FColor = clBlack;
  int FWidth = 1;
  bool FVisible = true;
};

class GXCONTROLS_EXPORT TGXBevel : public TPersistent, public TGXStyleNotifier {
  Q_OBJECT
  Q_PROPERTY(int Width READ Width WRITE SetWidth)
  Q_PROPERTY(gx::Plat::TBevelCut Inner READ Inner WRITE SetInner)
  Q_PROPERTY(gx::Plat::TBevelCut Outer READ Outer WRITE SetOuter)
 public:
  TGXBevel() = default;
  int Width() const { return FWidth; }
  void SetWidth(int v) {
    if (Change(FWidth, v, v > 0)) Report(this);
  }
  TBevelCut Inner() const { return FInner; }
  void SetInner(TBevelCut v) {
    if (Change(FInner, v)) Report(this);
  }
  TBevelCut Outer() const { return FOuter; }
  void SetOuter(TBevelCut v) {
    if (Change(FOuter, v)) Report(this);
  }
  void Assign(const TPersistent* Source) override;

 protected:
  void CopyBevel(const TGXBevel& src);

 private:
  int FWidth = 1;
  TBevelCut FInner = bvNone;
  TBevelCut FOuter = bvNone;
};

class GXCONTROLS_EXPORT TGXBorderBevel : public TGXBevel {
  Q_OBJECT
  Q_PROPERTY(int BorderColor READ BorderColor WRITE SetBorderColor)
  Q_PROPERTY(int BorderWidth READ BorderWidth WRITE SetBorderWidth)
 public:
  TGXBorderBevel() = default;
  TColor BorderColor() const { return FBorderColor; }
  void SetBorderColor(TColorArg v) {
    if (Change(FBorderColor, TColor(v)) && FBorderWidth > 0) Report(this);
  }
  int BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int v) {
    if (Change(FBorderWidth, v)) Report(this);
  }
  void Assign(const TPersistent* Source) override;

 private:
  TColor FBorderColor = clBtnFace;
  int FBorderWidth = 0;
};

class GXCONTROLS_EXPORT TGXGradient : public TPersistent, public TGXStyleNotifier {
  Q_OBJECT
  Q_PROPERTY(int EndColor READ EndColor WRITE SetEndColor)
  Q_PROPERTY(bool Vertical READ Vertical WRITE SetVertical)
  Q_PROPERTY(int StartColor READ StartColor WRITE SetStartColor)
 public:
  TGXGradient() = default;
  TColor EndColor() const { return FEndColor; }
  void SetEndColor(TColorArg v) {
    if (Change(FEndColor, TColor(v))) Report(this);
  }
  bool Vertical() const { return FVertical; }
  void SetVertical(bool v) {
    if (Change(FVertical, v)) Report(this);
  }
  TColor StartColor() const { return FStartColor; }
  void SetStartColor(TColorArg v) {
    if (Change(FStartColor, TColor(v))) Report(this);
  }
  // Sets both colours and reports once, unless both already are `color`.
  void SetSolidColor(TColorArg color);
  void Assign(const TPersistent* Source) override;

 private:
  TColor FEndColor = clBtnFace;
  bool FVertical = false;
  TColor FStartColor = clBtnFace;
};

class GXCONTROLS_EXPORT TGXMargin : public TPersistent, public TGXStyleNotifier {
  Q_OBJECT
  Q_PROPERTY(int Top READ Top WRITE SetTop)
  Q_PROPERTY(int Left READ Left WRITE SetLeft)
  Q_PROPERTY(int Right READ Right WRITE SetRight)
  Q_PROPERTY(int Bottom READ Bottom WRITE SetBottom)
 public:
  TGXMargin() = default;
  int Top() const { return FTop; }
  void SetTop(int v) {
    if (Change(FTop, v)) Report(this);
  }
  int Left() const { return FLeft; }
  void SetLeft(int v) {
    if (Change(FLeft, v)) Report(this);
  }
  int Right() const { return FRight; }
  void SetRight(int v) {
    if (Change(FRight, v)) Report(this);
  }
  int Bottom() const { return FBottom; }
  void SetBottom(int v) {
    if (Change(FBottom, v)) Report(this);
  }
  void Assign(const TPersistent* Source) override;

 private:
  int FTop = 0;
  int FLeft = 0;
  int FRight = 0;
  int FBottom = 0;
};

class GXCONTROLS_EXPORT TGXShadow : public TPersistent, public TGXStyleNotifier {
  Q_OBJECT
  Q_PROPERTY(int Color READ Color WRITE SetColor)
  Q_PROPERTY(int DepthX READ DepthX WRITE SetDepthX)
  Q_PROPERTY(int DepthY READ DepthY WRITE SetDepthY)
  Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
 public:
  TGXShadow() = default;
  TColor Color() const { return FColor; }
  void SetColor(TColorArg v) {
    if (Change(FColor, TColor(v)) && FVisible) Report(this);
  }
  int DepthX() const { return FDepthX; }
  void SetDepthX(int v) {
    if (Change(FDepthX, v) && FVisible) Report(this);
  }
  int DepthY() const { return FDepthY; }
  void SetDepthY(int v) {
    if (Change(FDepthY, v) && FVisible) Report(this);
  }
  bool Visible() const { return FVisible; }
  void SetVisible(bool v) {
    if (Change(FVisible, v)) Report(this);
  }
  void Assign(const TPersistent* Source) override;

 private:
  TColor FColor = clWhite;
  int FDepthX = 1;
  int FDepthY = 1;
  bool FVisible = false;
};

class GXCONTROLS_EXPORT TGXStyleBasic : public TPersistent, public TGXStyleNotifier {
  Q_OBJECT
  Q_PROPERTY(TGXMargin* Margin READ Margin WRITE SetMargin)
  Q_PROPERTY(gx::Plat::TTextLayout LayOut READ LayOut WRITE SetLayOut)
  Q_PROPERTY(gx::Plat::TAlignment Alignment READ Alignment WRITE SetAlignment)
 public:
  TGXStyleBasic() = default;
  ~TGXStyleBasic() override;
  TGXMargin* Margin();
  // Made on first use as the other Margin makes it, for const code.
  const TGXMargin* Margin() const;
  void SetMargin(const TGXMargin* v);
  bool HasMargin() const { return FMargin != nullptr; }
  TTextLayout LayOut() const { return FLayOut; }
  void SetLayOut(TTextLayout v) {
    if (Change(FLayOut, v)) Report(this);
  }
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment v) {
    if (Change(FAlignment, v)) Report(this);
  }
  void Assign(const TPersistent* Source) override;

 protected:
  void CopyBasic(const TGXStyleBasic& src);

 private:
  void MarginChanged(TObject* sender) const { Report(sender); }
  TGXMargin* MadeMargin() const;
  mutable TGXMargin* FMargin = nullptr;
  TTextLayout FLayOut = tlCenter;
  TAlignment FAlignment = taCenter;
};

class GXCONTROLS_EXPORT TGXStyleCustom : public TGXStyleBasic {
  Q_OBJECT
  Q_PROPERTY(int Color READ Color WRITE SetColor)
  Q_PROPERTY(bool Outline READ Outline WRITE SetOutline)
 public:
  TGXStyleCustom() = default;
  TColor Color() const { return FColor; }
  void SetColor(TColorArg v) {
    if (Change(FColor, TColor(v))) Report(this);
  }
  bool Outline() const { return FOutline; }
  void SetOutline(bool v) {
    if (Change(FOutline, v)) Report(this);
  }
  void Assign(const TPersistent* Source) override;

 protected:
  void CopyCustom(const TGXStyleCustom& src);

 private:
  TColor FColor = clBlack;
  bool FOutline = false;
};

class GXCONTROLS_EXPORT TGXStyle : public TGXStyleCustom {
  Q_OBJECT
  Q_PROPERTY(int LineFeed READ LineFeed WRITE SetLineFeed)
  Q_PROPERTY(gx::GX::TGXRotation Rotation READ Rotation WRITE SetRotation)
 public:
  TGXStyle() = default;
  int LineFeed() const { return FLineFeed; }
  void SetLineFeed(int v) {
    if (Change(FLineFeed, v)) Report(this);
  }
  TGXRotation Rotation() const { return FRotation; }
  void SetRotation(TGXRotation v) {
    if (Change(FRotation, v)) Report(this);
  }
  void Assign(const TPersistent* Source) override;

 private:
  int FLineFeed = 4;
  TGXRotation FRotation = GXR_0;
};

class GXCONTROLS_EXPORT TGXImage : public TPersistent, public TGXStyleNotifier {
  Q_OBJECT
  Q_PROPERTY(bool Dock READ Dock WRITE SetDock)
  Q_PROPERTY(bool Value READ Value WRITE SetValue)
  Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
  Q_PROPERTY(TGXMargin* Margin READ Margin WRITE SetMargin)
  Q_PROPERTY(gx::Plat::TTextLayout LayOut READ LayOut WRITE SetLayOut)
  Q_PROPERTY(gx::Plat::TAlignment Alignment READ Alignment WRITE SetAlignment)
  Q_PROPERTY(int OnIndex READ OnIndex WRITE SetOnIndex)
  Q_PROPERTY(TBitmap* OnImage READ OnImage WRITE SetOnImage)
  Q_PROPERTY(int OffIndex READ OffIndex WRITE SetOffIndex)
  Q_PROPERTY(TBitmap* OffImage READ OffImage WRITE SetOffImage)
 public:
  TGXImage() = default;
  ~TGXImage() override;
  bool Dock() const { return FDock; }
  void SetDock(bool v) {
    if (Change(FDock, v) && FVisible) Report(this);
  }
  bool Value() const { return FValue; }
  void SetValue(bool v) {
    if (Change(FValue, v) && FVisible) Report(this);
  }
  bool Visible() const { return FVisible; }
  void SetVisible(bool v) {
    if (Change(FVisible, v)) Report(this);
  }
  TGXMargin* Margin();
  // Made on first use as the other Margin makes it, for const code.
  const TGXMargin* Margin() const;
  void SetMargin(const TGXMargin* v);
  TTextLayout LayOut() const { return FLayOut; }
  void SetLayOut(TTextLayout v) {
    if (Change(FLayOut, v) && FVisible) Report(this);
  }
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment v) {
    if (Change(FAlignment, v) && FVisible) Report(this);
  }
  int OnIndex() const { return FOnIndex; }
  void SetOnIndex(int v) {
    if (Change(FOnIndex, v, v >= -1) && OnShowing()) Report(this);
  }
  TBitmap* OnImage();
  const TBitmap* OnImage() const;
  void SetOnImage(const TBitmap* v);
  int OffIndex() const { return FOffIndex; }
  void SetOffIndex(int v) {
    if (Change(FOffIndex, v, v >= -1) && OffShowing()) Report(this);
  }
  TBitmap* OffImage();
  const TBitmap* OffImage() const;
  void SetOffImage(const TBitmap* v);
  bool HasMargin() const { return FMargin != nullptr; }
  bool HasOnImage() const { return FOnImage != nullptr; }
  bool HasOffImage() const { return FOffImage != nullptr; }
  void Assign(const TPersistent* Source) override;

 protected:
  void CopyImage(const TGXImage& src);

 private:
  bool OnShowing() const { return FVisible && FValue; }
  bool OffShowing() const { return FVisible && !FValue; }
  void MarginChanged(TObject* sender) const {
    if (FVisible) Report(sender);
  }
  void OnImageChanged(TObject* sender) const {
    if (OnShowing()) Report(sender);
  }
  void OffImageChanged(TObject* sender) const {
    if (OffShowing()) Report(sender);
  }
  TGXMargin* MadeMargin() const;
  TBitmap* MakeBitmap(TBitmap*& field, bool on) const;
  void CopyBitmap(TBitmap*& field, const TBitmap* src, bool on);

  bool FDock = true;
  bool FValue = false;
  bool FVisible = false;
  // Made on first use, also by const code.
  mutable TBitmap* FOnImage = nullptr;
  int FOnIndex = -1;
  mutable TBitmap* FOffImage = nullptr;
  int FOffIndex = -1;
  mutable TGXMargin* FMargin = nullptr;
  TTextLayout FLayOut = tlCenter;
  TAlignment FAlignment = taLeftJustify;
};

class GXCONTROLS_EXPORT TGXImageEx : public TGXImage {
  Q_OBJECT
  Q_PROPERTY(bool ClickLink READ ClickLink WRITE SetClickLink)
 public:
  TGXImageEx() = default;
  bool ClickLink() const { return FClickLink; }
  void SetClickLink(bool v) {
    if (Change(FClickLink, v) && FClickLink) Report(this);
  }
  void Assign(const TPersistent* Source) override;

 private:
  bool FClickLink = false;
};

using TGXGlyph = std::array<std::uint8_t, 7>;

class GXCONTROLS_EXPORT TGXDot : public TPersistent, public TGXStyleNotifier {
  Q_OBJECT
  Q_PROPERTY(int Color READ Color WRITE SetColor)
  Q_PROPERTY(char DigitChar READ DigitChar WRITE SetDigitChar)
  Q_PROPERTY(int FontSize READ FontSize WRITE SetFontSize)
  Q_PROPERTY(int FontSpace READ FontSpace WRITE SetFontSpace)
  Q_PROPERTY(int DigitCount READ DigitCount WRITE SetDigitCount)
  Q_PROPERTY(int PixelSpace READ PixelSpace WRITE SetPixelSpace)
  Q_PROPERTY(int BackGroundColor READ BackGroundColor WRITE SetBackGroundColor)
 public:
  TGXDot() = default;
  static constexpr TColor kDefaultColor = clLime, kDefaultBackGroundColor = clGreen;
  static constexpr int kDefaultDigitCount = 0;
  TColor Color() const { return FColor; }
  void SetColor(TColorArg v) {
    if (Change(FColor, TColor(v))) Report(this);
  }
  char DigitChar() const { return FDigitChar; }
  void SetDigitChar(char v) {
    if (Change(FDigitChar, v)) Report(this);
  }
  int FontSize() const { return FFontSize; }
  void SetFontSize(int v) {
    if (Change(FFontSize, v, v >= 1)) Report(this);
  }
  int FontSpace() const { return FFontSpace; }
  void SetFontSpace(int v) {
    if (Change(FFontSpace, v, v >= 0)) Report(this);
  }
  int DigitCount() const { return FDigitCount; }
  void SetDigitCount(int v) {
    if (Change(FDigitCount, v, v >= 0)) Report(this);
  }
  int PixelSpace() const { return FPixelSpace; }
  void SetPixelSpace(int v) {
    if (Change(FPixelSpace, v, v >= 0)) Report(this);
  }
  TColor BackGroundColor() const { return FBackGroundColor; }
  void SetBackGroundColor(TColorArg v) {
    if (Change(FBackGroundColor, TColor(v))) Report(this);
  }

  int GlyphWidth() const;
  int GlyphHeight() const;
  // Pixels one character covers; 32-bit arithmetic that wraps.
  int CharPixelWidth() const;
  int CharPixelHeight() const;
  // The rows of the glyph of a one-byte character; codes without a glyph of
  // their own give the blank glyph of the space.
  TGXGlyph Glyph(char ch) const;
  void Assign(const TPersistent* Source) override;

 private:
  TColor FColor = kDefaultColor;
  char FDigitChar = ' ';
  int FFontSize = 1;
  int FFontSpace = 1;
  int FDigitCount = kDefaultDigitCount;
  int FPixelSpace = 1;
  TColor FBackGroundColor = kDefaultBackGroundColor;
};

// A style object (or text list) a control owns and shows as a property:
// created with its class defaults on first use and linked to the owner's
// change handler, written by copying the caller's object into it (the
// caller keeps its own; the link stays), and freed with the owner.
template <class T>
class TOwned {
 public:
  // `prepare` gives a new object the owner's own defaults before it is
  // linked, so that setting them reports nothing.
  explicit TOwned(TNotifyEvent changed, std::function<void(T&)> prepare = {})
      : FChanged(std::move(changed)), FPrepare(std::move(prepare)) {}
  TOwned(const TOwned&) = delete;
  TOwned& operator=(const TOwned&) = delete;

  T* Get() { return Made(); }
  // The same object for an owner's const code (a Qt-style getter, a size
  // hint): reading a style object makes it as the other Get does.
  const T* Get() const { return Made(); }
  // The object if it was ever asked for, without creating it.
  const T* Peek() const { return FObject.get(); }
  void Assign(const T* source) {
    // Linked again after the copy: a refused source leaves a linked object.
    Get()->Assign(source);
    Link(*FObject);
  }

 private:
  T* Made() const {
    if (!FObject) {
      auto object = std::make_unique<T>();
      if (FPrepare) FPrepare(*object);
      Link(*object);
      FObject = std::move(object);
    }
    return FObject.get();
  }
  void Link(T& object) const {
    if constexpr (std::is_base_of_v<TStringList, T>)
      object.OnChange = FChanged;
    else
      object.OnStyleChange = FChanged;
  }
  TNotifyEvent FChanged;
  std::function<void(T&)> FPrepare;
  // Made on first use, also by a const Get.
  mutable std::unique_ptr<T> FObject;
};

// A background gradient whose default is one solid colour of the owner's.
inline std::function<void(TGXGradient&)> SolidGradient(TColor color) {
  return [color](TGXGradient& gradient) { gradient.SetSolidColor(color); };
}

// The image-list link of a control that shows images from a list it only
// references: a change link reports the list's changes to `changed`, a free
// notification its removal to the owner's Notification. Both are withdrawn
// on both sides when the list changes, when the list goes and when the
// owner goes, so neither side is left pointing at the other.
class GXCONTROLS_EXPORT TGXImageListLink {
 public:
  TGXImageListLink(TControl& owner, TNotifyEvent changed);
  TGXImageListLink(const TGXImageListLink&) = delete;
  TGXImageListLink& operator=(const TGXImageListLink&) = delete;
  ~TGXImageListLink();

  TCustomImageList* List() const { return FList; }
  void SetList(TCustomImageList* list);
  // The owner's Notification: forgets the list when it is `component`;
  // true when it was.
  bool Forget(QObject* component);

 private:
  void Release();
  TControl& FOwner;
  TChangeLink FLink;
  TCustomImageList* FList = nullptr;
};

}  // namespace gx
