// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// The demonstration form created and destroyed a hundred times, and ten
// thousand timer ticks with the repaints they cause. Leaks are for
// LeakSanitizer (the sanitize build checks the whole test run at exit);
// here the heap in use must come back to where it stood: after the hundredth
// form as after the tenth, after the ten-thousandth tick as after the
// hundredth. The sanitizers' allocator keeps its own books, so the heap
// figures are compared in the other builds only.
#include "demo/Unit1.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>

using namespace gx;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kHeapFigures = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kHeapFigures = false;
#else
constexpr bool kHeapFigures = true;
#endif
#else
constexpr bool kHeapFigures = true;
#endif

// Bytes the program holds from malloc right now.
long long HeapInUse() { return static_cast<long long>(mallinfo2().uordblks); }

// What a run may leave above its starting point: caches that fill up once
// (shaped text, scaled glyphs) are warm by then, so this is room for the
// allocator's own bookkeeping, not for a leak of any size per round.
constexpr long long kSlack = 64 * 1024;

}  // namespace

TEST(LongRun, TheDemonstrationFormCreatedAndDestroyedAHundredTimes) {
  const qsizetype widgetsBefore = QApplication::allWidgets().size();
  // The least heap in use over rounds 10 to 19 against the least over rounds
  // 91 to 100: what Qt holds for a moment on a busy machine (a thread's
  // buffer, a font cache being filled) does not count, while a leak of L
  // bytes a round still shows as at least 72 L.
  long long early = std::numeric_limits<long long>::max();
  long long late = early;
  for (int round = 1; round <= 100; ++round) {
    {
      auto form = std::make_unique<TForm1>();
      form->Timer1Timer(form->Timer1);
      const QImage picture = form->RenderClient();
      ASSERT_FALSE(picture.isNull());
    }
    EXPECT_EQ(QApplication::allWidgets().size(), widgetsBefore) << "round " << round;
    if (round >= 10 && round < 20) early = std::min(early, HeapInUse());
    if (round > 90) late = std::min(late, HeapInUse());
  }
  if (kHeapFigures) {
    const long long grown = late - early;
    std::printf("heap in rounds 91-100: %+lld bytes against rounds 10-19\n", grown);
    EXPECT_LE(grown, kSlack);
  }
}

TEST(LongRun, TenThousandTicksWithTheirRepaints) {
  TForm1 form;
  // Each tick changes three controls; each repaints as Qt would have it
  // repaint, through its paint event, into an image of its own size.
  TControl* changed[] = {form.GXEdit2, form.GXSegment1, form.GXDotLabel1};
  QImage pictures[3];
  for (int i = 0; i < 3; ++i)
    pictures[i] = QImage(changed[i]->size(), QImage::Format_ARGB32_Premultiplied);
  const auto tick = [&] {
    form.Timer1Timer(form.Timer1);
    for (int i = 0; i < 3; ++i) changed[i]->render(&pictures[i]);
  };
  for (int t = 0; t < 100; ++t) tick();
  const long long afterHundred = HeapInUse();
  long long peak = afterHundred;
  for (int t = 100; t < 10000; ++t) {
    tick();
    if (t % 50 == 0) peak = std::max(peak, HeapInUse());
  }
  EXPECT_EQ(form.Count(), 10000);
  EXPECT_EQ(form.GXSegment1->Caption(), "10000");
  if (kHeapFigures) {
    const long long after = HeapInUse();
    std::printf("heap in use over 10,000 ticks: %lld bytes after 100, peak %lld, after %lld\n",
                afterHundred, peak, after);
    EXPECT_LE(after - afterHundred, kSlack);
  }
}
