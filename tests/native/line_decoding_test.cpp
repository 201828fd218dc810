// What other editors save reads as the text they showed, and what the
// program writes back stays readable by its earlier readers (the mark means
// UTF-8, anything else is the code page, lines end at LF).
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "common/line_file.h"
#include "common/unicode_text.h"
#include "support/iconv_codec.h"

namespace velmora {
namespace {

using Lines = std::vector<std::string>;
using test::IconvCodec;

const std::string kBom = "\xEF\xBB\xBF";

const IconvCodec& Codec(const char* name) {
  static const IconvCodec cp932("CP932"), le("UTF-16LE"), be("UTF-16BE");
  const std::string n = name;
  return n == "CP932" ? cp932 : n == "UTF-16LE" ? le : be;
}

// The readers before these rules, as the files of earlier versions were read.
Lines ReadByEarlierRules(std::string_view bytes) {
  const std::string text =
      bytes.starts_with(kBom) ? std::string(bytes.substr(kBom.size())) : Codec("CP932").ToUtf8(bytes);
  Lines lines;
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.emplace_back(line);
  }
  return lines;
}

enum class Form { Cp932, Utf8, Utf8Bom, Utf16LeBom, Utf16BeBom };
const char* NameOf(Form f) {
  switch (f) {
    case Form::Cp932: return "Cp932";
    case Form::Utf8: return "Utf8";
    case Form::Utf8Bom: return "Utf8Bom";
    case Form::Utf16LeBom: return "Utf16LeBom";
    case Form::Utf16BeBom: return "Utf16BeBom";
  }
  return "";
}

// The file another editor saves; nullopt when the form cannot hold the text.
std::optional<std::string> Saved(const std::string& text, Form form) {
  switch (form) {
    case Form::Cp932: return Codec("CP932").FromUtf8(text);
    case Form::Utf8: return text;
    case Form::Utf8Bom: return kBom + text;
    case Form::Utf16LeBom: return "\xFF\xFE" + *Codec("UTF-16LE").FromUtf8(text);
    case Form::Utf16BeBom: return "\xFE\xFF" + *Codec("UTF-16BE").FromUtf8(text);
  }
  return std::nullopt;
}

struct Sample {
  const char* name;
  Lines lines;
};
const Sample kSamples[] = {
    {"Ascii", {"300", "-120", "2055"}},
    {"Name", {"山田 太郎", "yamada@mail.example", "", "C:\\音楽\\表.mp3"}},
    {"KanaAndSymbols", {"ｱｲｳ ～ Ω≠", "パスワード"}},
    {"OutsideCodePage", {"한글 노래", "🎵 track", "1〜3 ¥100"}},
    {"EmptyLines", {"", "", "x"}},
};
const char* const kEnds[] = {"\r\n", "\n", "\r"};

struct Case {
  std::string name;
  Lines lines;
  std::string bytes;
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (const Sample& sample : kSamples) {
    for (Form form : {Form::Cp932, Form::Utf8, Form::Utf8Bom, Form::Utf16LeBom, Form::Utf16BeBom}) {
      for (const char* end : kEnds) {
        for (bool lastEnded : {true, false}) {
          std::string text;
          for (std::size_t i = 0; i < sample.lines.size(); ++i) {
            text += sample.lines[i];
            if (i + 1 < sample.lines.size() || lastEnded) text += end;
          }
          // Without a terminator an empty last line is no line.
          if (!lastEnded && sample.lines.back().empty()) continue;
          std::optional<std::string> bytes = Saved(text, form);
          if (!bytes) continue;
          const std::string endName = end == std::string("\r\n") ? "CrLf" : end == std::string("\n") ? "Lf" : "Cr";
          cases.push_back({std::string(sample.name) + NameOf(form) + endName + (lastEnded ? "" : "Unended"),
                           sample.lines, *bytes});
        }
      }
    }
  }
  return cases;
}

class EveryForm : public ::testing::TestWithParam<Case> {};

TEST_P(EveryForm, ReadsAsTheTextAndIsWrittenBackReadableByEarlierReaders) {
  const Case& c = GetParam();
  const Lines read = DecodeLines(c.bytes, Codec("CP932"));
  EXPECT_EQ(read, c.lines);
  const std::string written = EncodeLines(read, Codec("CP932"));
  EXPECT_EQ(ReadByEarlierRules(written), c.lines);
  EXPECT_EQ(DecodeLines(written, Codec("CP932")), c.lines);
  // What the code page holds is written in it, as before.
  if (c.name.find("OutsideCodePage") == std::string::npos) {
    EXPECT_FALSE(written.starts_with(kBom));
  }
}

INSTANTIATE_TEST_SUITE_P(Table, EveryForm, ::testing::ValuesIn(Cases()),
                         [](const auto& p) { return p.param.name; });

struct DecodeCase {
  const char* name;
  std::string bytes;
  Lines lines;
  friend void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }
};

class Decoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Decoding, GivesTheseLines) { EXPECT_EQ(DecodeLines(GetParam().bytes, Codec("CP932")), GetParam().lines); }

INSTANTIATE_TEST_SUITE_P(
    Table, Decoding,
    ::testing::Values(
        DecodeCase{"NulKeepsTheRestOfTheLine", std::string("ab\0cd\r\nef", 9), {"abcd", "ef"}},
        DecodeCase{"NulInUtf16", std::string("\xFF\xFE" "a\0\0\0b\0\n\0", 10), {"ab"}},
        DecodeCase{"NulOnlyLine", std::string("\0\r\nx", 4), {"", "x"}},
        DecodeCase{"CrOnlyPlaylist", "C:\\a.mp3\rC:\\b.mp3\rC:\\c.mp3\r", {"C:\\a.mp3", "C:\\b.mp3", "C:\\c.mp3"}},
        DecodeCase{"LfCr", "a\n\rb", {"a", "", "b"}},
        // Shift-JIS for 月 is not well-formed UTF-8: the code page reads it.
        DecodeCase{"Cp932NotUtf8", "\x8C\x8E\r\n", {"月"}},
        // Well-formed UTF-8 without the mark.
        DecodeCase{"Utf8WithoutMark", "\xE5\xB1\xB1\xE7\x94\xB0", {"山田"}},
        // Overlong forms and surrogates are not UTF-8: the code page reads them.
        DecodeCase{"OverlongIsNotUtf8", "\xC0\xAF", {"ﾀｯ"}},
        DecodeCase{"BrokenUtf8AfterMark", kBom + "a\xFF" "b", {"a\xEF\xBF\xBD" "b"}},
        DecodeCase{"Utf16LeSurrogatePair", std::string("\xFF\xFE\x3C\xD8\xB5\xDF", 6), {"🎵"}},
        DecodeCase{"Utf16BeLoneSurrogate", std::string("\xFE\xFF\xD8\x3C\x00\x61", 6), {"\xEF\xBF\xBD" "a"}},
        DecodeCase{"Utf16OddLastByte", std::string("\xFF\xFE" "a\0b", 5), {"a\xEF\xBF\xBD"}},
        DecodeCase{"Utf16MarkOnly", "\xFF\xFE", {}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Encoding, CodePageTextThatIsAlsoUtf8GoesOutAsUtf8) {
  // ﾂｱ in code page 932 is C2 B1, which is also the UTF-8 of "±".
  const Lines lines = {"ﾂｱ"};
  const std::string written = EncodeLines(lines, Codec("CP932"));
  EXPECT_EQ(written, kBom + "ﾂｱ\r\n");
  EXPECT_EQ(DecodeLines(written, Codec("CP932")), lines);
  EXPECT_EQ(ReadByEarlierRules(written), lines);
}

TEST(Encoding, CodePageTextThatStartsLikeAUtf16MarkGoesOutAsUtf8) {
  const IconvCodec cp1252("CP1252");
  for (const Lines& lines : {Lines{"ÿþx"}, Lines{"þÿx"}}) {
    const std::string written = EncodeLines(lines, cp1252);
    EXPECT_TRUE(written.starts_with(kBom)) << lines[0];
    EXPECT_EQ(DecodeLines(written, cp1252), lines);
  }
}

TEST(UnicodeText, WellFormedUtf8) {
  EXPECT_TRUE(IsUtf8(""));
  EXPECT_TRUE(IsUtf8("abc"));
  EXPECT_TRUE(IsUtf8("\xF4\x8F\xBF\xBF"));   // U+10FFFF
  EXPECT_FALSE(IsUtf8("\xF4\x90\x80\x80"));  // past it
  EXPECT_FALSE(IsUtf8("\xED\xA0\x80"));      // a surrogate
  EXPECT_FALSE(IsUtf8("\xE0\x80\xAF"));      // overlong
  EXPECT_FALSE(IsUtf8("\xE5\xB1"));          // cut short
  EXPECT_FALSE(IsUtf8("\x80"));
}

}  // namespace
}  // namespace velmora
