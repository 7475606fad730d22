// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// Stored forms the reader refuses: each names file, line and column, and
// leaves nothing of the form alive (every component it created is deleted
// again, the root keeps its values).
#include "controls/GXDotLabel.h"
#include "controls/GXEdit.h"
#include "controls/GXGraphicBar.h"
#include "controls/GXLabel.h"
#include "controls/GXRegister.h"
#include "controls/GXSegment.h"
#include "platform/FormReader.h"
#include "platform/Forms.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <cstdint>
#include <string>
#include <type_traits>

using namespace gx;

namespace {

// Feeds form texts to ReadFormText and checks what it refuses, what it still accepts at its
// limits, and how its messages cut oversized input short. The component classes are registered
// anew with factories that raise this counter on creation and lower it on destruction, so after a
// refused form it has to be back at zero. Small helpers build the input: PNG headers with correct
// checksums, their hex form, and deeply nested objects. The counter is shared by the tests, so it
// is set to zero before each read.
int gLiveComponents = 0;

// Registers T under its name with a factory that counts the live objects.
template <class T>
void RegisterCounted(const char* name) {
  // The lambda captures nothing: T is fixed by the template and the counter has namespace scope,
  // so each class gets a factory of its own.
  RegisterComponentClass(name, [](QObject* owner, QWidget* parent) -> QObject* {
    QObject* obj = nullptr;
    // Widgets are built on the parent widget, the others (such as TTimer and TImageList) on the
    // owner. The choice has to be made at compile time, since only one of the two constructor
    // calls need exist for T.
    if constexpr (std::is_base_of_v<QWidget, T>)
      obj = new T(parent);
    else
      obj = new T(owner);
    ++gLiveComponents;
    // QObject emits destroyed from its destructor, so the count falls whoever deletes the object,
    // be it the reader or the form that owns it.
    QObject::connect(obj, &QObject::destroyed, [] { --gLiveComponents; });
    return obj;
  });
}

// Holds the counting factories in place for one test. Declare it before any form, so that the form
// and its components are gone before the destructor runs.
struct CountedClasses {
  CountedClasses() {
    RegisterCounted<TTimer>("TTimer");
    RegisterCounted<TImageList>("TImageList");
    RegisterCounted<TGXDotLabel>("TGXDotLabel");
    RegisterCounted<TGXLabel>("TGXLabel");
    RegisterCounted<TGXSegment>("TGXSegment");
    RegisterCounted<TGXGraphicBar>("TGXGraphicBar");
    RegisterCounted<TGXEdit>("TGXEdit");
  }
  // Registrations outlive this object, so the classes are registered once more here instead of
  // leaving the counting factories to later tests.
  ~CountedClasses() { RegisterGXClasses(); }
};

// Computes the CRC-32 that PNG chunks carry, bit by bit without a table: it starts with all bits
// set and inverts the result at the end.
std::uint32_t Crc32(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char c : bytes) {
    // Without the cast a byte such as 0x89 could be sign-extended and flip the upper 24 bits as
    // well.
    crc ^= static_cast<unsigned char>(c);
    // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // applied only for a set bit, without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Yields exactly four bytes, zeros included: 100000 is 0x000186A0 and becomes 00 01 86 A0.
std::string BigEndian(std::uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
          static_cast<char>(v)};
}

// A PNG file that announces a W x H RGBA picture and holds no pixels:
// signature, header chunk and an empty data chunk, which is as far as a
// reader looks for the size.
std::string PngHeader(std::uint32_t w, std::uint32_t h) {
  // The length field leaves out the four type letters, while the checksum covers them. For the
  // header chunk, 4 + 4 + 4 + 5 = 17 bytes go in and the length written is 13.
  const auto chunk = [](const std::string& typeAndData) {
    return BigEndian(static_cast<std::uint32_t>(typeAndData.size() - 4)) + typeAndData +
           BigEndian(Crc32(typeAndData));
  };
  // The explicit lengths 8 and 5 matter: the last three header bytes are zeros, and a string built
  // without a length would stop at the first of them.
  return std::string("\x89PNG\r\n\x1A\n", 8) +
         chunk("IHDR" + BigEndian(w) + BigEndian(h) + std::string("\x08\x06\0\0\0", 5)) +
         chunk("IDAT");
}

std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : bytes) {
    // The cast keeps the index within 0 to 15 where char is signed; the low half needs none, as
    // the mask already does that.
    out += digits[static_cast<unsigned char>(c) >> 4];
    out += digits[c & 0xF];
  }
  return out;
}

// Puts one opening line per level, the root being level 1, so level n opens on line n, column 1.
// With MaxFormNesting + 1 levels, the first one too many is therefore on line MaxFormNesting + 1.
std::string Nested(int levels) {
  std::string text;
  for (int i = 0; i < levels; ++i)
    text += i == 0 ? "object F: TForm1\n" : "object L" + std::to_string(i) + ": TGXLabel\n";
  for (int i = 0; i < levels; ++i) text += "end\n";
  return text;
}

}  // namespace

TEST(FormReaderRefuses, EveryFaultWithItsPlaceAndNothingLeftBehind) {
  CountedClasses counted;
  // Unless a case is whole, it is the text between this head, which sets
  // root values and creates two components first, and a final "end".
  const std::string head =
      "object Form1: TForm1\n"
      "  Caption = 'Changed'\n"
      "  Width = 400\n"
      "  object A: TGXLabel\n"
      "    Caption = 'a'\n"
      "  end\n"
      "  object B: TImageList\n"
      "  end\n";  // the case's first line is line 9
  // The size has to be refused from the header alone: 100000 x 100000 is 10^10 pixels, more than
  // 32 bits can count. Decoding first would find no pixels and report another error.
  const std::string huge = Hex(PngHeader(100000, 100000));
  struct Case {
    const char* Name;
    std::string Text;
    // Both count from 1, and columns count characters, not bytes. In "    Caption = '" the quote
    // is column 15; after a two-byte letter in column 16, the broken sequence starts in column 17.
    int Line, Column;
    // A part of the message is enough, as it is searched for and not compared.
    const char* Message;
    // Set for texts that must end early or have no head; the added "end" would otherwise change
    // the fault.
    bool Whole = false;
  } cases[] = {
      {"integer above 32 bits", "  object C: TGXLabel\n    Left = 2147483648\n  end\n", 10, 12,
       "integer 2147483648 out of range"},
      {"integer below 32 bits", "  object C: TGXDotLabel\n    Dot.FontSize = -2147483649\n  end\n",
       10, 20, "integer -2147483649 out of range"},
      {"integer beyond 64 bits", "  object C: TGXLabel\n    Top = -99999999999999999999\n  end\n",
       10, 11, "out of range"},
      {"unterminated string", "  object C: TGXLabel\n    Caption = 'abc\n  end\n", 10, 15,
       "unterminated string"},
      {"string cut by the end of the file", head + "  object C: TGXLabel\n    Caption = 'abc", 10,
       15, "unterminated string", true},
      {"unknown class", "  object C: TGXClock\n  end\n", 9, 13, "unknown class 'TGXClock'"},
      {"unknown property", "  object C: TGXSegment\n    FontStyle.Size = 3\n  end\n", 10, 5,
       "unknown property 'FontStyle.Size' of TGXSegment"},
      {"string for an integer", "  object C: TGXGraphicBar\n    Value = '50'\n  end\n", 10, 13,
       "takes an integer, not a string"},
      {"integer for a flag", "  object C: TGXEdit\n    Numeral = 1\n  end\n", 10, 15,
       "takes True or False, not an integer"},
      {"identifier for a string", "  object C: TGXLabel\n    Caption = Hello\n  end\n", 10, 15,
       "takes a string, not an identifier"},
      {"missing end of a child", head + "  object C: TGXLabel\n", 10, 1,
       "expected 'object' or 'end', found end of file", true},
      {"missing end of the root", head, 9, 1, "expected 'object' or 'end', found end of file",
       true},
      {"empty file", "", 1, 1, "expected 'object', found end of file", true},
      {"nesting too deep", Nested(MaxFormNesting + 1), MaxFormNesting + 1, 1,
       "nested more than 64 levels", true},
      {"bytes that are no picture",
       "  object C: TGXLabel\n    Image.OnImage.Data = {0102}\n  end\n", 10, 26,
       "Bitmap data is not a picture"},
      {"a picture of 100000 x 100000 pixels",
       "  object C: TGXLabel\n    Image.OffImage.Data = {" + huge + "}\n  end\n", 10, 27,
       "Bitmap data is too large (100000 x 100000)"},
      {"a strip of 100000 x 100000 pixels",
       "  object C: TImageList\n    Width = 100000\n    Height = 100000\n    Bitmap = {" + huge +
           "}\n  end\n",
       12, 14, "Image list data is too large (100000 x 100000)"},
      {"a picture one pixel over the limit",
       "  object C: TGXLabel\n    Image.OnImage.Data = {" + Hex(PngHeader(4097, 4096)) +
           "}\n  end\n",
       10, 26, "too large (4097 x 4096)"},
      {"a picture wider than a side may be",
       "  object C: TGXLabel\n    Image.OnImage.Data = {" + Hex(PngHeader(40000, 1)) + "}\n  end\n",
       10, 26, "too large (40000 x 1)"},
      {"a picture header without pixels",
       "  object C: TGXLabel\n    Image.OnImage.Data = {" + Hex(PngHeader(2, 2)) + "}\n  end\n", 10,
       26, "Bitmap data is not a picture"},
      {"a lone continuation byte", "  object C: TGXLabel\n    Caption = 'ab\x80'\n  end\n", 10, 18,
       "invalid UTF-8 in a string"},
      {"a lead byte cut short", "  object C: TGXLabel\n    Caption = '\xC3\xA4\xE2\x82'\n  end\n",
       10, 17, "invalid UTF-8"},
      {"an overlong form", "  object C: TGXLabel\n    Caption = '\xC0\xAF'\n  end\n", 10, 16,
       "invalid UTF-8"},
      {"a surrogate", "  object C: TGXLabel\n    Caption = 'x\xED\xA0\x80'\n  end\n", 10, 17,
       "invalid UTF-8"},
      {"beyond U+10FFFF", "  object C: TGXLabel\n    Caption = '\xF4\x90\x80\x80'\n  end\n", 10, 16,
       "invalid UTF-8"},
      {"a byte of 0xFF", "  object C: TGXEdit\n    Text = 'x\xFF'\n  end\n", 10, 14,
       "invalid UTF-8 in a string for property 'Text' of TGXEdit"},
      {"invalid UTF-8 in a list",
       "  object C: TGXLabel\n    Text = (\n      'fine'\n      '\xFE')\n  end\n", 12, 8,
       "invalid UTF-8 in a string for property 'Text' of TGXLabel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TForm form;
    // These differ from the head's 'Changed' and 400, so the checks below notice if root values
    // read before the fault were kept.
    form.SetCaption("Initial");
    form.SetWidth(100);
    gLiveComponents = 0;
    try {
      ReadFormText(c.Whole ? c.Text : head + c.Text + "end\n", "refused.form", form);
      // Does not end the test, so the checks after the catch still run for this case.
      ADD_FAILURE() << "no error";
    } catch (const EFormError& e) {
      EXPECT_EQ(e.File(), "refused.form");
      EXPECT_EQ(e.Line(), c.Line);
      EXPECT_EQ(e.Column(), c.Column);
      EXPECT_NE(e.Message().find(c.Message), std::string::npos) << e.Message();
    }
    EXPECT_EQ(gLiveComponents, 0);
    // Also catches children that did not come from a counting factory.
    EXPECT_TRUE(form.children().isEmpty());
    EXPECT_EQ(form.Caption(), "Initial");
    EXPECT_EQ(form.Width(), 100);
  }
}

TEST(FormReaderRefuses, NotWhatTheLimitsAllow) {
  // One byte of any value stays a one-byte property's value, and a picture
  // at the limit loads.
  CountedClasses counted;
  gLiveComponents = 0;
  // The largest square that loads; the case above with 4097 x 4096 is one column more.
  QImage image(4096, 4096, QImage::Format_RGB32);
  // A new QImage holds uninitialised pixels. A single colour also compresses well, which keeps the
  // form text short.
  image.fill(0xFF336699u);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(image.save(&buffer, "PNG"));
  // The lone byte 0xFF is no valid UTF-8, yet DigitChar takes it because it holds one byte. The
  // caption has a two-byte and a four-byte sequence, both valid.
  const std::string text =
      "object F: TForm1\n  object C: TGXDotLabel\n    Dot.DigitChar = '\xFF'\n"
      "    Caption = '\xC3\xA4\xF0\x9F\x98\x80'\n  end\n"
      "  object D: TGXLabel\n    Image.OnImage.Data = {" +
      Hex(png.toStdString()) + "}\n  end\nend\n";
  TForm form;
  ReadFormText(text, "limits.form", form);
  auto* dots = form.findChild<TGXDotLabel*>("C");
  auto* label = form.findChild<TGXLabel*>("D");
  ASSERT_TRUE(dots && label);
  EXPECT_EQ(dots->Dot()->DigitChar(), '\xFF');
  EXPECT_EQ(label->Image()->OnImage()->Width(), 4096);
  // C and D are counted; the root is not, since it was not made by a factory.
  EXPECT_EQ(gLiveComponents, 2);
}

TEST(FormReaderRefuses, AHugeNameOrValueIsQuotedInAShortPiece) {
  // Each message quotes 64 characters of what it names and "...", and
  // still tells line and column.
  CountedClasses counted;
  const std::string huge(1'000'000, 'N');
  const std::string digits(1'000'000, '9');
  // For a class named "T" and a million N, the piece is T and 63 N; the quotes and dots come on
  // top of the 64 characters.
  const auto cut = [](const std::string& s) {
    std::string quoted = "'";
    quoted.append(s, 0, 64);
    return quoted + "...'";
  };
  const auto child = [](const std::string& lines) {
    return "object F: TForm1\n  object C: TGXLabel\n" + lines + "  end\nend\n";
  };
  struct Case {
    const char* Name;
    std::string Text;
    int Line, Column;
    // A std::string here, because the expected texts are put together at run time. Integers are
    // quoted without quotation marks, so that case uses substr instead of cut.
    std::string Message;
  } cases[] = {
      {"class", "object F: TForm1\n  object C: T" + huge + "\n  end\nend\n", 2, 13,
       "unknown class " + cut("T" + huge)},
      {"component name",
       "object F: TForm1\n  object " + huge + ": TGXLabel\n  end\n  object " + huge +
           ": TGXLabel\n  end\nend\n",
       4, 10, "duplicate component name " + cut(huge)},
      {"property", child("    " + huge + " = 1\n"), 3, 5,
       "unknown property " + cut(huge) + " of TGXLabel"},
      {"property path", child("    Style." + huge + " = 1\n"), 3, 5,
       "unknown property " + cut("Style." + huge) + " of TGXLabel"},
      {"enumeration value", child("    Style.Alignment = " + huge + "\n"), 3, 23,
       "unknown value " + cut(huge)},
      {"component reference", child("    ImageList = " + huge + "\n"), 3, 17,
       "unknown component " + cut(huge)},
      {"integer", child("    Left = " + digits + "\n"), 3, 12,
       "integer " + digits.substr(0, 64) + "... out of range for property 'Left' of TGXLabel"},
      {"identifier for an integer", child("    Left = " + huge + "\n"), 3, 12,
       "unknown identifier " + cut(huge)},
      {"identifier for a flag", child("    Visible = " + huge + "\n"), 3, 15,
       "takes True or False, not " + cut(huge)},
      {"set member", child("    Font.Style = [" + huge + "]\n"), 3, 19,
       "unknown member " + cut(huge)},
      {"after the root", "object F: TForm1\nend\n" + huge, 3, 1, "found " + cut(huge)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TForm form;
    gLiveComponents = 0;
    try {
      ReadFormText(c.Text, "huge.form", form);
      ADD_FAILURE() << "no error";
    } catch (const EFormError& e) {
      EXPECT_EQ(e.Line(), c.Line);
      EXPECT_EQ(e.Column(), c.Column);
      // Prints only the start, as a message that failed to be cut could hold a million characters.
      EXPECT_NE(e.Message().find(c.Message), std::string::npos) << e.Message().substr(0, 300);
      // Bounds the whole text of the exception, not just the quoted piece.
      EXPECT_LT(std::string(e.what()).size(), 300u);
    }
    EXPECT_EQ(gLiveComponents, 0);
  }
}
