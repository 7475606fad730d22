// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// Private to the library: the seven-segment display's glyph source, the two
// templates and their masks, loaded from the library's resources once per
// process and shared by every font style.
#include "../platform/Bitmap.h"
#include "GXSegmentFont.h"

#include <array>
#include <memory>

namespace gx {

// The templates and their black-and-white masks, once per process. Font
// styles share it through AcquireSegmentFont and ReleaseSegmentFont.
class TGXSegmentFont {
 public:
  TGXSegmentFont() = default;
  TGXSegmentFont(const TGXSegmentFont&) = delete;
  TGXSegmentFont& operator=(const TGXSegmentFont&) = delete;
  ~TGXSegmentFont();

  // A 24-bit template, loaded from the module's resources on first request.
  // A missing resource throws EResNotFound and leaves the slot empty, so a
  // later request tries again.
  const TBitmap& GetTemplate(TGXSEGFONT Font);
  // The template's mask, built on first request: white where the template
  // is white, black everywhere else.
  const TBitmap& GetMask(TGXSEGFONT Font);

  int RefCount() const { return FRefCount; }
  // How often a template was loaded and a mask built, for tests and
  // diagnostics.
  int TemplateLoads() const { return FTemplateLoads; }
  int MaskBuilds() const { return FMaskBuilds; }

 private:
  friend TGXSegmentFont* AcquireSegmentFont();
  friend void ReleaseSegmentFont();

  int FRefCount = 0;
  std::array<std::unique_ptr<TBitmap>, 2> FTemplates;
  std::array<std::unique_ptr<TBitmap>, 2> FMasks;
  int FTemplateLoads = 0;
  int FMaskBuilds = 0;
};

// Hands out the one glyph source, creating it when there is none, and counts
// the reference.
TGXSegmentFont* AcquireSegmentFont();
// Gives a reference back; the last one frees the source, so the next
// AcquireSegmentFont starts a fresh one. Without a source it does nothing.
void ReleaseSegmentFont();

}  // namespace gx
