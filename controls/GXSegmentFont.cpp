// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "GXSegmentFont_p.h"

#include <cstring>
#include <memory>
#include <stdexcept>
#include <utility>

// The resource compiler's registration of controls/resources/gxsegment.qrc.
// A static library's registration may be dropped by the linker, so the
// source registers it itself before its first load. Outside the library's
// namespace: the registration function it calls is a global one.
static void InitSegmentResources() {
  static const bool registered = [] {
    Q_INIT_RESOURCE(gxsegment);
    return true;
  }();
  (void)registered;
}

namespace gx {

namespace {

constexpr const char* kTemplateNames[] = {"GXSEG_21X40", "GXSEG_55X74"};

std::size_t Slot(TGXSEGFONT font) {
  const auto i = static_cast<std::size_t>(font);
  if (i >= std::size(kTemplateNames)) throw std::invalid_argument("no such segment template");
  return i;
}

std::unique_ptr<TGXSegmentFont>& Instance() {
  static std::unique_ptr<TGXSegmentFont> instance;
  return instance;
}

}  // namespace

TGXSegmentFont::~TGXSegmentFont() {
  FMasks[GXF_21x40].reset();
  FMasks[GXF_55x74].reset();
  FTemplates[GXF_21x40].reset();
  FTemplates[GXF_55x74].reset();
}

const TBitmap& TGXSegmentFont::GetTemplate(TGXSEGFONT Font) {
  auto& slot = FTemplates[Slot(Font)];
  if (!slot) {
    InitSegmentResources();
    auto loaded = std::make_unique<TBitmap>();
    loaded->SetPixelFormat(pf24bit);
    loaded->LoadFromResourceName(kTemplateNames[Slot(Font)]);
    slot = std::move(loaded);
    ++FTemplateLoads;
  }
  return *slot;
}

const TBitmap& TGXSegmentFont::GetMask(TGXSEGFONT Font) {
  auto& slot = FMasks[Slot(Font)];
  if (!slot) {
    auto mask = std::make_unique<TBitmap>();
    mask->Assign(&GetTemplate(Font));
    for (int y = 0; y < mask->Height(); ++y) {
      std::uint8_t* row = mask->ScanLine(y);
      for (int x = 0; x < mask->Width(); ++x) {
        std::uint8_t* p = row + 3 * x;
        const bool white = p[0] == 255 && p[1] == 255 && p[2] == 255;
        std::memset(p, white ? 255 : 0, 3);
      }
    }
    slot = std::move(mask);
    ++FMaskBuilds;
  }
  return *slot;
}

TGXSegmentFont* AcquireSegmentFont() {
  auto& instance = Instance();
  if (!instance) instance = std::make_unique<TGXSegmentFont>();
  ++instance->FRefCount;
  return instance.get();
}

void ReleaseSegmentFont() {
  auto& instance = Instance();
  if (!instance) return;
  if (--instance->FRefCount <= 0) instance.reset();
}

}  // namespace gx
