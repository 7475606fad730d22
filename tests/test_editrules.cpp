// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "controls/GXEditRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

using namespace gx;

namespace {

// One key pressed on a given text and the text it must leave. A row whose Before and After are
// equal is a key that must be refused, because the test takes the expected return value from
// comparing the two.
struct KeyCase {
  int Key;
  const char* Before;
  const char* After;
};

// Key 8 takes off the last character with all its bytes, so "x" followed by a two-byte letter goes
// back to "x". Codes 32 to 126 are appended. The rows for 31, 127 and 128 hold the edges of that
// range, where the text must stay as it was.
const KeyCase kPlainKeys[] = {
    {8, "ab", "a"},        {8, "", ""},       {8, "a\xED\x95\x9C", "a"},
    {8, "x\xC3\xA9", "x"}, {43, "a", "a+"},   {45, "a", "a-"},
    {46, "a", "a."},       {46, "a.", "a.."}, {'0', "", "0"},
    {'0', "0", "00"},      {'9', "1", "19"},  {32, "a", "a "},
    {33, "", "!"},         {42, "", "*"},     {44, "", ","},
    {47, "", "/"},         {58, "", ":"},     {64, "", "@"},
    {'A', "", "A"},        {'z', "y", "yz"},  {126, "", "~"},
    {0, "a", "a"},         {7, "a", "a"},     {9, "a", "a"},
    {13, "a", "a"},        {27, "a", "a"},    {31, "a", "a"},
    {127, "a", "a"},       {128, "a", "a"},   {200, "a", "a"},
    {255, "a", "a"},
};

// Here a key edits a number. A digit replaces a lone "0", a second "." is refused, "-" goes on the
// front unless the text is "0", empty or already negative, and "+" takes a leading "-" off. Key 8
// never leaves the box empty or ending in a bare zero and point: "-0.5" would become "-0." and so
// falls back to "0", while "5." becomes "5" and "-.5" may stop at "-.".
const KeyCase kNumeralKeys[] = {
    {8, "-5", "-"},      {8, "-", "0"},     {8, "0.5", "0"},    {8, "7", "0"},
    {8, "0", "0"},       {8, "12", "1"},    {8, "5.", "5"},     {8, "-0.5", "0"},
    {8, "1.25", "1.2"},  {8, "", "0"},      {43, "-5.", "5."},  {43, "5", "5"},
    {43, "0", "0"},      {43, "-", "0"},    {43, "", ""},       {43, "-0.5", "0.5"},
    {43, "-.", "0"},     {43, "-.5", ".5"}, {8, ".5", "0"},     {8, "-.5", "-."},
    {45, "5.", "-5."},   {45, "0", "0"},    {45, "-5", "-5"},   {45, "", ""},
    {45, "0.5", "-0.5"}, {46, "5", "5."},   {46, "5.", "5."},   {46, "0", "0."},
    {46, "1.5", "1.5"},  {46, "-", "-."},   {'5', "0", "5"},    {'0', "0", "0"},
    {'0', "5", "50"},    {'3', "-", "-3"},  {'5', "0.", "0.5"}, {'9', "-0.", "-0.9"},
    {'a', "5", "5"},     {32, "5", "5"},    {42, "5", "5"},     {44, "5", "5"},
    {47, "5", "5"},      {58, "5", "5"},    {'E', "5", "5"},    {126, "5", "5"},
    {0, "5", "5"},       {9, "5", "5"},     {13, "5", "5"},     {27, "5", "5"},
    {127, "5", "5"},     {200, "5", "5"},   {255, "5", "5"},
};

}  // namespace

TEST(EditRules, EveryKeyInBothModes) {
  for (const bool numeral : {false, true}) {
    // The two tables differ in length and so in type; a span gives both branches one type to loop
    // over.
    const auto keys =
        numeral ? std::span<const KeyCase>(kNumeralKeys) : std::span<const KeyCase>(kPlainKeys);
    for (const KeyCase& c : keys) {
      SCOPED_TRACE(std::string(numeral ? "numeral " : "plain ") + std::to_string(c.Key) + " on '" +
                   c.Before + "'");
      std::string text = c.Before;
      // The rule takes a single byte, so the cast hands 200 and 255 over as those values, whatever
      // the sign of a plain char.
      const bool changed = ApplyEditKey(text, static_cast<unsigned char>(c.Key), numeral);
      EXPECT_EQ(text, c.After);
      // The return value must tell whether the text differs, not whether the key is a permitted
      // one: "0" typed on a digits-only "0" is a valid digit and still reports false.
      EXPECT_EQ(changed, std::string(c.Before) != c.After);
    }
  }
}

// Finding the length and removing the character are checked together: a tail that is not valid
// UTF-8 has length 0, yet removal must still make progress on it.
TEST(EditRules, TheLastCharacterGoesWhole) {
  struct Case {
    const char* Text;
    std::size_t Length;  // of the last character; 0 when the tail is not one
  } cases[] = {
      {"", 0},
      {"ab", 1},
      {"a\xC3\xA9", 2},             // é
      {"\xED\x95\x9C", 3},          // 한
      {"x\xF0\x9F\x98\x80", 4},     // an emoji
      {"a\xED\x95", 0},             // a cut-off syllable
      {"\x80", 0},                  // a lone continuation byte
      {"a\xC3", 0},                 // a lead byte at the end
      {"a\x80\x80\x80\x80", 0},     // more continuations than a character has
      {"\xC0\xAF", 0},              // overlong
      {"\xE0\x80\xAF", 0},          // overlong
      {"\xED\xA0\x80", 0},          // a surrogate
      {"\xF4\x90\x80\x80", 0},      // beyond U+10FFFF
      {"\xF8\x88\x80\x80\x80", 0},  // a five-byte form
      {"\xFF", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(LastCharLength(c.Text), c.Length);
    std::string text = c.Text;
    RemoveLastChar(text);
    const std::string_view before = c.Text;
    // A broken tail loses one byte at a time. "a\xED\x95" has length 0, so one byte goes and
    // "a\xED" remains, whereas a whole three-byte syllable goes at once. Empty text loses nothing.
    const std::size_t removed = before.empty() ? 0 : std::max<std::size_t>(1, c.Length);
    EXPECT_EQ(text, before.substr(0, before.size() - removed));
  }
}

// The codes sit at the edges of the encoding: 0x7FF is the last that fits two bytes and 0x10FFFF
// the last there is. A null expectation marks a code that must be refused, such as the two ends of
// the surrogate range.
TEST(EditRules, CodePointsAsUtf8) {
  const std::pair<std::uint32_t, const char*> cases[] = {
      {0x41, "A"},
      {0xE9, "\xC3\xA9"},
      {0x7FF, "\xDF\xBF"},
      {0xD55C, "\xED\x95\x9C"},
      {0xFFFD, "\xEF\xBF\xBD"},
      {0x1F600, "\xF0\x9F\x98\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
      {0xD800, nullptr},
      {0xDFFF, nullptr},
      {0x110000, nullptr},
      {0xFFFFFFFF, nullptr},
  };
  for (const auto& [code, bytes] : cases) {
    // Starting from "x" shows that bytes are added after what is there, and that a refused code
    // leaves the text untouched.
    std::string text = "x";
    EXPECT_EQ(AppendUtf8(text, code), bytes != nullptr) << code;
    // The null has to be turned into "" first, since a string cannot be built from a null pointer.
    EXPECT_EQ(text, std::string("x") + (bytes ? bytes : "")) << code;
  }
}

// Text that is not a number from end to end, or is too large for one, becomes "0"; only blanks
// around it are allowed. At most 15 significant digits are kept, so sixteen nines round up to
// "1E16". Plain notation holds up to 999999999999999 and down to 0.0001, beyond which an exponent
// is written. Negative zero loses its sign.
TEST(EditRules, NumbersAreReadWholeAndWrittenWithAPoint) {
  const std::pair<const char*, const char*> cases[] = {
      {"007", "7"},
      {"abc", "0"},
      {"1.2.3", "0"},
      {"5x", "0"},
      {"12abc", "0"},
      {"-", "0"},
      {".", "0"},
      {"+", "0"},
      {"", "0"},
      {"   ", "0"},
      {"nan", "0"},
      {"inf", "0"},
      {"-infinity", "0"},
      {"1e999", "0"},
      {"-1e999", "0"},
      {"0x10", "0"},
      {"1,5", "0"},
      {"1e", "0"},
      {"+-4", "0"},
      {"++4", "0"},
      {"- 4", "0"},
      {"-0", "0"},
      {"-0.0", "0"},
      {"+4", "4"},
      {" 12 ", "12"},
      {"\t-3.50\n", "-3.5"},
      {"5.", "5"},
      {".5", "0.5"},
      {"0.1", "0.1"},
      {"1e3", "1000"},
      {"2.5E2", "250"},
      {"0.0001", "0.0001"},
      {"0.00001", "1E-5"},
      {"1.5e-7", "1.5E-7"},
      {"999999999999999", "999999999999999"},
      {"1e15", "1E15"},
      {"123456789012345678", "1.23456789012346E17"},
      {"0.1234567890123456789", "0.123456789012346"},
      {"9999999999999999", "1E16"},
      {"-2147483648", "-2147483648"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(NumeralText(in), out) << "'" << in << "'";
}

TEST(EditRules, VisibleMaskDots) {
  struct Case {
    // Dot i covers the columns from X + i * Pitch up to the next dot, and Right itself is outside
    // the visible part. The wanted span excludes its end: with X at -25 and a pitch of 10, dots 0
    // and 1 end before column 0, which gives {2, 5}. A pitch or count of zero or less gives an
    // empty span.
    I64 X, Pitch, Count, Left, Right;
    TDotSpan Want;
  } cases[] = {
      {0, 10, 5, 0, 100, {0, 5}},
      {-25, 10, 5, 0, 100, {2, 5}},  // the dot at -5 reaches column 2
      {95, 10, 5, 0, 100, {0, 1}},
      {100, 10, 5, 0, 100, {}},
      {-3, 1, 10, 0, 4, {3, 7}},
      {7, 18, 3, 10, 40, {0, 2}},
      {0, 0, 5, 0, 100, {}},
      {0, -5, 5, -100, 100, {}},
      {0, 10, 0, 0, 100, {}},
      {-1000000000000000, 18, 100000000000000, 0, 100, {55555555555555, 55555555555562}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VisibleMaskDots(c.X, c.Pitch, c.Count, c.Left, c.Right), c.Want)
        << c.X << " " << c.Pitch;
  EXPECT_EQ(MaskRowWidth(18, 3), 54);
  EXPECT_EQ(MaskRowWidth(-15, 2), -30);
  // The true product is 2 to the power 70, which does not fit in I64, so the width stops at 2 to
  // the power 62.
  EXPECT_EQ(MaskRowWidth(1 << 30, std::size_t{1} << 40), I64{1} << 62);
  // The caret stands two pixels past the text's end: 10 + 30 + 2 = 42. The parentheses around
  // TPoint keep the macro from splitting its arguments at the comma inside the braces.
  EXPECT_EQ(CaretPosition({10, 20}, 30), (TPoint{42, 20}));
  // Coordinates beyond the range of int are held at its limits instead of wrapping round.
  EXPECT_EQ(CaretPosition({I64{1} << 40, -(I64{1} << 40)}, 0),
            (TPoint{2147483647, -2147483647 - 1}));
}

// In digits-only rows a leading sign takes effect after the rest. "+4" on "-3" first gives "-34",
// and the plus then leaves "34". A sign further in acts where it stands: "3-4" on "0" goes through
// "3" and "-3" to "-34".
TEST(EditRules, PastedTextIsTypedCharacterByCharacter) {
  struct Case {
    bool Numeral;
    const char* Before;
    const char* Pasted;
    const char* After;
  } cases[] = {
      {false, "a", "bc", "abc"},
      {false, "",
       "Gr\xC3\xBC\xC3\x9F"
       "e \xE2\x82\xAC",
       "Gr\xC3\xBC\xC3\x9F"
       "e \xE2\x82\xAC"},
      {false, "x", "one\ntwo", "xone"},  // the first line only
      {false, "x", "one\r\ntwo", "xone"},
      {false, "x", "42\n", "x42"},    // a trailing line break goes
      {false, "x", "\nsecond", "x"},  // nothing before the break
      {false, "x",
       "a\xE2\x80\xA8"
       "b",
       "xa"},  // U+2028
      {false, "x",
       "a\xE2\x80\xA9"
       "b",
       "xa"},  // U+2029
      {false, "x",
       "a\xC2\x85"
       "b",
       "xa"},                       // NEL
      {false, "ab", "\b\b", "ab"},  // a pasted Backspace deletes nothing
      {false, "a",
       "b\tc\x1b\x7f"
       "d",
       "abcd"},  // control characters are dropped
      {false, "a",
       "b\xFF\xC3"
       "c",
       "abc"},  // so are bytes that are not UTF-8
      {false, "a", "", "a"},
      {true, "0", "-12.5", "-12.5"},  // the sign survives the "0"
      {true, "0", "+7", "7"},
      {true, "0", "12.3.4", "12.34"},  // one "." at most, as typed
      {true, "5", "0.5", "50.5"},
      {true, "0", "1,234", "1234"},
      {true, "0", "abc", "0"},
      {true, "0",
       "\xEC\x96\xB4"
       "5",
       "5"},  // no input-method characters
      {true, "-3", "-4", "-34"},
      {true, "-3", "+4", "34"},
      {true, "0", "0", "0"},
      {true, "0", " 42 \n", "42"},
      {true, "0", "3-4", "-34"},  // a "-" inside works as typed: on the front
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Numeral ? "numeral '" : "plain '") + c.Pasted + "' on '" + c.Before +
                 "'");
    std::string text = c.Before;
    EXPECT_EQ(ApplyPastedText(text, c.Pasted, c.Numeral), std::string(c.Before) != c.After);
    EXPECT_EQ(text, c.After);
  }
}

namespace {

// A digits-only paste typed through the per-key rule, key by key: the first
// line, a sign that starts it kept for last, and every printable ASCII byte
// through ApplyEditKey (the bytes of other characters are 0x80 and above, or
// control characters, and type nothing in a digits-only box).
std::string TypedOneByOne(std::string text, std::string_view pasted) {
  std::string_view line = FirstLine(pasted);
  char sign = 0;
  // Only the first sign is held back. For "--5" on "0" the second "-" is refused by the "0", the 5
  // replaces it, and the held sign then makes "-5".
  if (!line.empty() && (line[0] == '-' || line[0] == '+')) {
    sign = line[0];
    line.remove_prefix(1);
  }
  for (const char c : line) {
    const auto b = static_cast<unsigned char>(c);
    // Control characters must be kept out here, since a pasted code 8 would otherwise act as
    // Backspace. Letters and blanks do pass, and ApplyEditKey refuses them.
    if (b >= 32 && b < 127) ApplyEditKey(text, b, true);
  }
  // Typed first, a "-" would be lost on a box holding "0", which refuses it; after the digits it
  // finds a number to go in front of.
  if (sign) ApplyEditKey(text, static_cast<unsigned char>(sign), true);
  return text;
}

// Texts a digits-only box may hold or be given: its own numbers, signs and
// points being typed, and texts no typing makes (several leading "-", an
// exponent with its own "-", letters) that the rule takes as they are.
constexpr const char* kNumeralTexts[] = {
    "",   "0",   "-0", "5",   "-3",  "12.5",   "-12.5", ".",  "-",    "-.",
    "0.", "-0.", ".5", "--5", "---", "1.5E-7", "abc",   "+5", "-.5.", "00",
};

void ExpectPastedAsTyped(std::string_view pasted) {
  for (const char* before : kNumeralTexts) {
    std::string text = before;
    const std::string want = TypedOneByOne(before, pasted);
    // The result must report the net change. Pasting "+-" on "5" goes to "-5" and, with the held
    // plus, back to "5", so the answer is false although keys had an effect on the way.
    EXPECT_EQ(ApplyPastedText(text, pasted, true), want != before)
        << "'" << pasted << "' on '" << before << "'";
    EXPECT_EQ(text, want) << "'" << pasted << "' on '" << before << "'";
  }
}

}  // namespace

TEST(EditRules, ADigitsOnlyPasteIsTheSameAsTypingItKeyByKey) {
  // Of the 3000 points at most the first can be taken, so this covers a long run of accepted keys
  // followed by a long run of refused ones.
  const std::string digitsThenPoints = std::string(3000, '7') + std::string(3000, '.');
  std::string signPairs = "12";
  // The text starts with a digit, so no sign is held back and each pair puts a "-" on and takes it
  // off again.
  for (int i = 0; i < 2000; ++i) signPairs += "-+";
  std::string mixed;
  // The literal is 13 bytes long, so the remainder walks through all of it, including both bytes
  // of the last letter, and never reaches the closing null.
  for (int i = 0; i < 3000; ++i) mixed.push_back("1-.+0x-+.9 \xC3\xA9"[i % 13]);
  const std::string pastes[] = {
      "",
      "7",
      "-12.5",
      "+7",
      "12.3.4",
      "..5",
      "-.5",
      "+.",
      "-+",
      "+-",
      "-+-+-+",
      "+-+-",
      "5-+-",
      "0-",
      "00012",
      "0.0.0",
      "1,234.5",
      " 42 \n9",
      "-\n5",
      "x-1y+2z.3",
      "1-2+3-4",
      "--5",
      "++5",
      "-.",
      ".-+",
      "9.-+.8",
      "\xEC\x96\xB4"
      "5.",
      "\xFF-3",
      "1e-5",
      "-0",
      "+0.5",
      "0\t1\x7f"
      "2",
      digitsThenPoints,
      signPairs,
      mixed,
  };
  for (const std::string& pasted : pastes) ExpectPastedAsTyped(pasted);
}

TEST(EditRules, EveryShortDigitsOnlyPasteIsTheSameAsTypingItKeyByKey) {
  // Every paste of up to five keys of the numeric ones and one other.
  constexpr char kKeys[] = {'0', '1', '-', '+', '.', 'x'};
  std::string pasted;
  // The lambda receives itself as an argument because it cannot use its own name while that is
  // still being defined.
  const auto all = [&](const auto& self, int left) -> void {
    // Checking before extending covers the empty paste and every shorter one too: 1 + 6 + 36 + 216
    // + 1296 + 7776 = 9331 pastes, each on the 20 starting texts.
    ExpectPastedAsTyped(pasted);
    // After a failure no longer pastes are tried, which keeps one broken rule from flooding the
    // output with thousands of reports.
    if (left == 0 || ::testing::Test::HasFailure()) return;
    for (const char key : kKeys) {
      pasted.push_back(key);
      self(self, left - 1);
      // All levels share one buffer, so the key has to come off again before the next one is tried
      // on the same prefix.
      pasted.pop_back();
    }
  };
  all(all, 5);
}
