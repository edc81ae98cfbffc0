/*
 * Checks that the font check accepts the bundled TrueType font and rejects damaged copies of it.
 * Each case loads the font afresh, lets one function spoil the bytes in place and asks whether a
 * problem is reported. The helpers find tables through the font's own directory, so the edits land
 * on the right fields without fixed file positions. They trust the bytes they read, so they have
 * to run while the copy is still intact in the places they use.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/render/gl/FontFile.h"
#include "tests/support/Files.h"

namespace platform::gl {
namespace {

using FontBytes = std::vector<unsigned char>;

FontBytes BundledFont() {
  const std::string text = testing::ReadFile(std::filesystem::path(TS_SOURCE_DIR) / "assets/fonts/DejaVuSans.ttf");
  return {text.begin(), text.end()};
}

// Font files store numbers with the high byte first, whatever the machine's own order. There is no
// bounds check beyond what the caller ensures.
std::uint32_t ReadU32(const FontBytes& font, std::size_t at) {
  return std::uint32_t{font[at]} << 24 | std::uint32_t{font[at + 1]} << 16 | std::uint32_t{font[at + 2]} << 8 |
         font[at + 3];
}
std::uint16_t ReadU16(const FontBytes& font, std::size_t at) {
  return static_cast<std::uint16_t>(font[at] << 8 | font[at + 1]);
}
// Bytes 0x12 and 0x34 are written for 0x1234, the reverse of ReadU16.
void WriteU16(FontBytes& font, std::size_t at, std::uint16_t value) {
  font[at] = static_cast<unsigned char>(value >> 8);
  font[at + 1] = static_cast<unsigned char>(value);
}
void WriteU32(FontBytes& font, std::size_t at, std::uint32_t value) {
  WriteU16(font, at, static_cast<std::uint16_t>(value >> 16));
  WriteU16(font, at + 2, static_cast<std::uint16_t>(value));
}

// The directory record of a table: where its offset and length are written.
std::size_t Record(const FontBytes& font, std::string_view tag) {
  const std::uint16_t count = ReadU16(font, 4);
  for (std::size_t i = 0; i < count; ++i) {
    // Records start after the 12-byte header and take 16 bytes each: tag, checksum, offset at +8
    // and length at +12.
    const std::size_t record = 12 + i * 16;
    if (std::string_view(reinterpret_cast<const char*>(font.data() + record), 4) == tag) return record;
  }
  ADD_FAILURE() << "the bundled font has no " << tag << " table";
  // The first record, so that callers which go on after the failure still read inside the font.
  return 12;
}
std::size_t TableStart(const FontBytes& font, std::string_view tag) { return ReadU32(font, Record(font, tag) + 8); }

// Where glyph `glyph`'s outline starts and ends inside the glyf table.
std::pair<std::size_t, std::size_t> GlyphSpan(const FontBytes& font, std::size_t glyph) {
  // The field at 50 in the head table picks the width of the loca entries: 1 means 32-bit offsets,
  // 0 means 16-bit ones.
  const bool longOffsets = ReadU16(font, TableStart(font, "head") + 50) == 1;
  const std::size_t loca = TableStart(font, "loca");
  const auto offset = [&](std::size_t g) {
    // Short entries store half the offset, so an entry of 100 stands for byte 200.
    return longOffsets ? std::size_t{ReadU32(font, loca + g * 4)} : std::size_t{ReadU16(font, loca + g * 2)} * 2u;
  };
  // The loca table has one entry more than there are glyphs, so glyph + 1 is valid for the last
  // glyph too.
  return {offset(glyph), offset(glyph + 1)};
}

// Makes the first glyph with room for it a compound glyph whose only part is itself.
void SelfContainingGlyph(FontBytes& font) {
  const std::size_t glyf = TableStart(font, "glyf");
  // The glyph count is the 16-bit field at 4 in the maxp table.
  for (std::uint16_t glyph = 0; glyph < ReadU16(font, TableStart(font, "maxp") + 4); ++glyph) {
    const auto [start, end] = GlyphSpan(font, glyph);
    // A compound glyph with one part needs 16 bytes: 10 for the header, 2 for flags, 2 for the
    // part's index and 2 for its byte arguments. Glyphs without an outline have equal start and
    // end and are passed over as well.
    if (end - start < 16) continue;
    WriteU16(font, glyf + start, 0xffff);       // -1 contours: compound
    WriteU16(font, glyf + start + 10, 0x0000);  // one part, byte arguments, no more parts
    WriteU16(font, glyf + start + 12, glyph);   // the part is the glyph itself
    return;
  }
  ADD_FAILURE() << "no glyph of the bundled font has an outline";
}

struct FontCase {
  const char* name;
  // Edits the font in place and may shrink or replace it altogether.
  std::function<void(FontBytes&)> spoil;
  bool usable;
};

// GoogleTest finds this by name lookup and uses it to show the case by name instead of as raw
// bytes.
void PrintTo(const FontCase& c, std::ostream* out) { *out << c.name; }

class FontFileTest : public ::testing::TestWithParam<FontCase> {};

TEST_P(FontFileTest, OnlyAWholeTrueTypeFontIsHandedToTheRasteriser) {
  FontBytes font = BundledFont();
  // Stops here if the font could not be read, since otherwise the rejecting cases would pass for
  // the wrong reason and the helpers would index past the end.
  ASSERT_GT(font.size(), 1000u);
  GetParam().spoil(font);
  // Only the presence of a problem is compared; its text is shown when the intact font is refused.
  const auto problem = FontFileProblem(font);
  if (GetParam().usable) {
    EXPECT_FALSE(problem.has_value()) << *problem;
  } else {
    EXPECT_TRUE(problem.has_value());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FontFileTest,
    ::testing::Values(
        FontCase{"the bundled font", [](FontBytes&) {}, true},
        FontCase{"an empty file", [](FontBytes& f) { f.clear(); }, false},
        FontCase{"a text file",
                 [](FontBytes& f) {
                   // Long enough to hold a font header, so the content has to be refused and not
                   // just the size.
                   const std::string text = "This is not a font, only some words in a file.\n";
                   f.assign(text.begin(), text.end());
                 },
                 false},
        FontCase{"the header alone", [](FontBytes& f) { f.resize(12); }, false},
        FontCase{"cut in the table directory", [](FontBytes& f) { f.resize(100); }, false},
        FontCase{"cut in half", [](FontBytes& f) { f.resize(f.size() / 2); }, false},
        FontCase{"cut inside the maxp table", [](FontBytes& f) { f.resize(TableStart(f, "maxp") + 10); }, false},
        FontCase{"PostScript outlines", [](FontBytes& f) { WriteU32(f, 0, 0x4f54544f); }, false},
        FontCase{"a collection pointing past the end",
                 [](FontBytes& f) {
                   WriteU32(f, 0, 0x74746366);
                   WriteU32(f, 4, 0x00010000);
                   // The offset of the collection's first font, far beyond the end of the file.
                   WriteU32(f, 12, 0xfffffff0);
                 },
                 false},
        FontCase{"a table offset past the end", [](FontBytes& f) { WriteU32(f, Record(f, "cmap") + 8, 0x7ffffff0); },
                 false},
        FontCase{"a table length past the end", [](FontBytes& f) { WriteU32(f, Record(f, "glyf") + 12, 0xffffffff); },
                 false},
        FontCase{"a head table too short", [](FontBytes& f) { WriteU32(f, Record(f, "head") + 12, 20); }, false},
        FontCase{"an unknown glyph index format", [](FontBytes& f) { WriteU16(f, TableStart(f, "head") + 50, 7); },
                 false},
        FontCase{"no glyphs", [](FontBytes& f) { WriteU16(f, TableStart(f, "maxp") + 4, 0); }, false},
        FontCase{"more glyphs than the loca table lists",
                 [](FontBytes& f) { WriteU16(f, TableStart(f, "maxp") + 4, 0xffff); }, false},
        FontCase{"a character map offset past its table",
                 [](FontBytes& f) {
                   const std::size_t cmap = TableStart(f, "cmap");
                   // The subtable count is at +2 and the 8-byte records start at +4, each with its
                   // offset in the last four bytes, hence 8 + i * 8. All of them are changed, so
                   // no usable character map is left to fall back on.
                   for (std::size_t i = 0; i < ReadU16(f, cmap + 2); ++i) WriteU32(f, cmap + 8 + i * 8, 0x00fffff0);
                 },
                 false},
        FontCase{"no cmap table", [](FontBytes& f) { WriteU32(f, Record(f, "cmap"), 0x786d6170); }, false},
        FontCase{"a compound glyph that contains itself", SelfContainingGlyph, false}));

}  // namespace
}  // namespace platform::gl
