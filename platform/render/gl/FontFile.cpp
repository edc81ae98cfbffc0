/*
 * Looks for offsets, counts and glyph references that lead outside a font's bytes. FontFileProblem
 * runs one FontCheck, which reads the table directory and then goes from table to table, stopping
 * at the first problem and returning it as the end of a sentence that the caller begins. The order
 * matters: CheckHeader sets the glyph count and offset width that checks after it rely on, and the
 * outline checks fill the part lists that are then searched for compound glyphs containing
 * themselves.
 */
#include "platform/render/gl/FontFile.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform::gl {

namespace {

// A bounded view of the file: every read past the end is a refusal, never a read.
class Bytes {
 public:
  explicit Bytes(std::span<const unsigned char> bytes) : bytes_(bytes) {}

  // Subtracting, instead of adding offset and count, keeps huge values from wrapping around: with
  // 100 bytes, offset 96 and count 8, the test 8 <= 4 fails.
  [[nodiscard]] bool Has(std::uint64_t offset, std::uint64_t count) const {
    return offset <= bytes_.size() && count <= bytes_.size() - offset;
  }
  // Numbers are stored high byte first, so 0x12 0x34 reads as 0x1234. U16, I16, U32 and U8 index
  // without a bounds test, so the range must be established beforehand with Has or a table's
  // length.
  [[nodiscard]] std::uint16_t U16(std::uint64_t at) const {
    return static_cast<std::uint16_t>(bytes_[at] << 8 | bytes_[at + 1]);
  }
  [[nodiscard]] std::int16_t I16(std::uint64_t at) const { return static_cast<std::int16_t>(U16(at)); }
  [[nodiscard]] std::uint32_t U32(std::uint64_t at) const {
    return static_cast<std::uint32_t>(U16(at)) << 16 | U16(at + 2);
  }
  [[nodiscard]] std::uint8_t U8(std::uint64_t at) const { return bytes_[at]; }
  [[nodiscard]] bool TagAt(std::uint64_t at, std::string_view tag) const {
    return Has(at, 4) && std::string_view(reinterpret_cast<const char*>(bytes_.data() + at), 4) == tag;
  }

 private:
  std::span<const unsigned char> bytes_;
};

// The offset counts from the start of the file, also for a font inside a collection. An absent
// table keeps offset and length 0.
struct Table {
  std::uint32_t offset = 0;
  std::uint32_t length = 0;
  bool present = false;
};

class FontCheck {
 public:
  explicit FontCheck(std::span<const unsigned char> bytes) : file_(bytes) {}

  std::optional<std::string> Run() {
    if (!file_.Has(0, 12)) return "it is too short to be a font";
    std::uint32_t font = 0;
    // A collection begins with its own header, whose word at byte 12 is the offset of its first
    // font; a plain font starts at 0.
    if (file_.TagAt(0, "ttcf")) {
      const std::uint32_t version = file_.U32(4);
      if ((version != 0x00010000 && version != 0x00020000) || !file_.Has(12, 4)) {
        return "it is a damaged font collection";
      }
      font = file_.U32(12);
    }
    if (!file_.Has(font, 12)) return "its font lies outside the file";
    const std::uint32_t version = file_.U32(font);
    // Tested before the general version check so that fonts with PostScript outlines get their own
    // message.
    if (file_.TagAt(font, "OTTO")) return "it holds PostScript outlines; expected TrueType outlines";
    if (version != 0x00010000 && !file_.TagAt(font, "true") && !file_.TagAt(font, "typ1")) {
      return "it is not a TrueType font";
    }
    if (auto problem = ReadDirectory(font)) return problem;
    for (const char* required : {"cmap", "head", "hhea", "hmtx", "maxp", "loca", "glyf"}) {
      if (!Find(required).present) return std::string("it has no ") + required + " table";
    }
    if (auto problem = CheckHeader()) return problem;
    if (auto problem = CheckMetrics()) return problem;
    if (auto problem = CheckCharacterMap()) return problem;
    if (auto problem = CheckGlyphs()) return problem;
    if (auto problem = CheckKerning()) return problem;
    return std::nullopt;
  }

 private:
  std::optional<std::string> ReadDirectory(std::uint32_t font) {
    const std::uint16_t count = file_.U16(font + 4);
    if (!file_.Has(font + 12, std::uint64_t{count} * 16)) return "its table directory lies outside the file";
    for (std::uint16_t i = 0; i < count; ++i) {
      const std::uint64_t record = font + 12 + std::uint64_t{i} * 16;
      for (const char* name : kTableNames) {
        if (!file_.TagAt(record, name)) continue;
        Table& table = tables_[Index(name)];
        table = {file_.U32(record + 8), file_.U32(record + 12), true};
        // With the table known to lie inside the file, later checks need only compare positions
        // with its length.
        if (!file_.Has(table.offset, table.length)) return std::string("its ") + name + " table lies outside the file";
      }
    }
    return std::nullopt;
  }

  std::optional<std::string> CheckHeader() {
    const Table head = Find("head");
    const Table maxp = Find("maxp");
    if (head.length < 54) return "its head table is too short";
    if (maxp.length < 6) return "its maxp table is too short";
    const std::int16_t locaFormat = file_.I16(head.offset + 50);
    if (locaFormat != 0 && locaFormat != 1) return "its head table names an unknown glyph index format";
    longOffsets_ = locaFormat == 1;
    glyphCount_ = file_.U16(maxp.offset + 4);
    if (glyphCount_ == 0) return "it has no glyphs";
    return std::nullopt;
  }

  std::optional<std::string> CheckMetrics() const {
    const Table hhea = Find("hhea");
    const Table hmtx = Find("hmtx");
    if (hhea.length < 36) return "its hhea table is too short";
    const std::uint32_t metrics = file_.U16(hhea.offset + 34);
    if (metrics == 0 || metrics > glyphCount_) return "its hhea table counts the glyph metrics wrongly";
    // The first metrics take 4 bytes each and the remaining glyphs 2: 100 glyphs with 90 metrics
    // need 360 + 20 = 380 bytes. The test above keeps the subtraction from going below zero.
    if (hmtx.length < std::uint64_t{metrics} * 4 + (std::uint64_t{glyphCount_} - metrics) * 2) {
      return "its hmtx table is too short for its glyphs";
    }
    return std::nullopt;
  }

  // Unicode maps of a format the rasteriser reads, whole inside the cmap table.
  std::optional<std::string> CheckCharacterMap() const {
    const Table cmap = Find("cmap");
    if (cmap.length < 4) return "its cmap table is too short";
    const std::uint16_t count = file_.U16(cmap.offset + 2);
    if (cmap.length < 4 + std::uint64_t{count} * 8) return "its cmap table is too short for its encodings";
    // The rasteriser takes the last Unicode map listed, so every one of them must hold.
    bool found = false;
    for (std::uint16_t i = 0; i < count; ++i) {
      const std::uint64_t record = cmap.offset + 4 + std::uint64_t{i} * 8;
      const std::uint16_t platform = file_.U16(record);
      const std::uint16_t encoding = file_.U16(record + 2);
      const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
      if (!unicode) continue;
      const std::uint32_t offset = file_.U32(record + 4);
      // Four bytes cover the format and the 16-bit value after it; CheckMapFormat reads no further
      // before it tests the room itself.
      if (offset > cmap.length || cmap.length - offset < 4) return "its character map lies outside the cmap table";
      if (auto problem = CheckMapFormat(cmap.offset + offset, cmap.length - offset)) return problem;
      found = true;
    }
    if (!found) return "it has no Unicode character map";
    return std::nullopt;
  }

  // The map's own length, its search fields and every glyph it maps to stay
  // inside the map and the font, as the rasteriser reads them unchecked.
  std::optional<std::string> CheckMapFormat(std::uint64_t at, std::uint64_t room) const {
    const std::string cut = "its character map is cut short";
    const std::string wrong = "its character map names glyphs the font does not have";
    const std::uint16_t format = file_.U16(at);
    switch (format) {
      case 0: {
        const std::uint64_t length = file_.U16(at + 2);
        if (length > room) return cut;
        for (std::uint64_t i = 6; i < length; ++i) {
          if (file_.U8(at + i) >= glyphCount_) return wrong;
        }
        return std::nullopt;
      }
      case 4: return CheckSegmentMap(at, room);
      case 6: {
        if (room < 10) return cut;
        const std::uint64_t count = file_.U16(at + 8);
        if (10 + count * 2 > room) return cut;
        for (std::uint64_t i = 0; i < count; ++i) {
          if (file_.U16(at + 10 + i * 2) >= glyphCount_) return wrong;
        }
        return std::nullopt;
      }
      case 12:
      case 13: {
        if (room < 16) return cut;
        const std::uint64_t groups = file_.U32(at + 12);
        if (16 + groups * 12 > room) return cut;
        for (std::uint64_t i = 0; i < groups; ++i) {
          const std::uint64_t group = at + 16 + i * 12;
          const std::uint64_t first = file_.U32(group);
          const std::uint64_t last = file_.U32(group + 4);
          const std::uint64_t glyph = file_.U32(group + 8);
          if (last < first) return "its character map is out of order";
          // Format 12 numbers glyphs upwards through the group, so characters 100 to 104 starting
          // at glyph 7 end at glyph 11. In format 13 the whole group shares one glyph.
          if ((format == 12 ? glyph + (last - first) : glyph) >= glyphCount_) return wrong;
        }
        return std::nullopt;
      }
      default: return "its character map has a format the rasteriser does not read";
    }
  }

  // Checks format 4, which groups characters into segments held in four parallel arrays of 16-bit
  // values: ends, starts, deltas and range offsets. Segments must rise without overlapping, which
  // also limits the character loop to 65536 steps in all.
  std::optional<std::string> CheckSegmentMap(std::uint64_t at, std::uint64_t room) const {
    const std::string cut = "its character map is cut short";
    if (room < 14) return cut;
    const std::uint64_t length = file_.U16(at + 2);
    const std::uint64_t segments = file_.U16(at + 6) / 2;
    // A 14-byte header, a 2-byte gap after the ends and 8 bytes per segment have to fit. With two
    // segments, the ends begin at 14, the starts at 20, the deltas at 24 and the range offsets at
    // 28, for 32 bytes in total.
    if (length > room || length < 16 + segments * 8) return cut;
    const std::uint64_t searchRange = file_.U16(at + 8) / 2;
    const std::uint64_t rangeShift = file_.U16(at + 12) / 2;
    if (searchRange + rangeShift > segments) return "its character map has search fields past its segments";
    const std::uint64_t ends = at + 14;
    const std::uint64_t starts = ends + segments * 2 + 2;
    const std::uint64_t deltas = starts + segments * 2;
    const std::uint64_t rangeOffsets = deltas + segments * 2;
    std::int64_t previousEnd = -1;
    for (std::uint64_t i = 0; i < segments; ++i) {
      const std::uint32_t first = file_.U16(starts + i * 2);
      const std::uint32_t last = file_.U16(ends + i * 2);
      if (static_cast<std::int64_t>(last) <= previousEnd) return "its character map is out of order";
      // An empty segment maps nothing, but its end still counts for the order.
      if (first > last) {
        previousEnd = last;
        continue;
      }
      if (static_cast<std::int64_t>(first) <= previousEnd) return "its character map is out of order";
      previousEnd = last;
      const std::uint16_t delta = file_.U16(deltas + i * 2);
      const std::uint64_t slot = rangeOffsets + i * 2;
      const std::uint64_t rangeOffset = file_.U16(slot);
      // A range offset counts from its own slot, not from the start of the map. In a two-segment
      // map the second slot is at 30, so an offset of 2 points to 32, just after the arrays. The
      // entry for the segment's last character must still end within the map.
      if (rangeOffset != 0 && slot + rangeOffset + std::uint64_t{last - first} * 2 + 2 > at + length) return cut;
      // The counter is 32 bits wide so that it can pass 65535 and end the loop when the last
      // character is 0xFFFF.
      for (std::uint32_t c = first; c <= last; ++c) {
        // The cast wraps the sum at 65536: character 0x41 with delta 0xFFE0 gives 0x10021, kept as
        // glyph 0x21.
        const std::uint32_t glyph =
            rangeOffset == 0 ? static_cast<std::uint16_t>(c + delta) : file_.U16(slot + rangeOffset + (c - first) * 2);
        if (glyph >= glyphCount_) return "its character map names glyphs the font does not have";
      }
    }
    return std::nullopt;
  }

  std::optional<std::string> CheckGlyphs() {
    const Table loca = Find("loca");
    const Table glyf = Find("glyf");
    const std::uint64_t entry = longOffsets_ ? 4 : 2;
    if (loca.length < (std::uint64_t{glyphCount_} + 1) * entry) return "its loca table is too short for its glyphs";
    spans_.resize(glyphCount_);
    std::uint64_t previous = 0;
    // A glyph runs from its own offset to the next one: offsets 0, 40, 40 give glyph 0 a length of
    // 40 and glyph 1 none. The one extra entry closes the last glyph.
    for (std::uint32_t g = 0; g <= glyphCount_; ++g) {
      const std::uint64_t at = loca.offset + g * entry;
      // Short offsets are stored halved, so a stored 50 means byte 100.
      const std::uint64_t offset = longOffsets_ ? file_.U32(at) : std::uint64_t{file_.U16(at)} * 2;
      if (offset > glyf.length || (g > 0 && offset < previous)) return "its loca table points outside the glyf table";
      if (g > 0) spans_[g - 1] = {previous, offset - previous};
      previous = offset;
    }
    composites_.assign(glyphCount_, {});
    for (std::uint32_t g = 0; g < glyphCount_; ++g) {
      if (auto problem = CheckOutline(g, glyf.offset)) return problem;
    }
    // This needs a pass of its own, because a compound glyph may refer to a part with a higher
    // number, whose list must be filled by then.
    state_.assign(glyphCount_, Visit::New);
    for (std::uint32_t g = 0; g < glyphCount_; ++g) {
      if (!Ends(g, 0)) return "its compound glyph " + std::to_string(g) + " contains itself or nests too deep";
    }
    return std::nullopt;
  }

  std::optional<std::string> CheckOutline(std::uint32_t glyph, std::uint64_t glyf) {
    const auto [start, length] = spans_[glyph];
    // An empty span is valid: the glyph draws nothing, as for a space.
    if (length == 0) return std::nullopt;
    const std::string bad = "its glyph " + std::to_string(glyph) + " is damaged";
    if (length < 10) return bad;
    const std::uint64_t at = glyf + start;
    const std::uint64_t end = at + length;
    const std::int16_t contours = file_.I16(at);
    if (contours >= 0) return CheckSimpleOutline(at, end, static_cast<std::uint32_t>(contours), bad);
    // A compound glyph: parts that refer to other glyphs, each with its placement.
    std::uint64_t cursor = at + 10;
    for (;;) {
      if (cursor + 4 > end) return bad;
      const std::uint16_t flags = file_.U16(cursor);
      const std::uint16_t part = file_.U16(cursor + 2);
      // Must come before the part is stored, since Ends uses it as an index into state_ and
      // composites_.
      if (part >= glyphCount_) return bad;
      composites_[glyph].push_back(part);
      // Two placement values of one or two bytes each follow, then an optional scale. Flags 0x0029
      // mean 4 + 4 + 2 = 10 bytes, with another part after them. The cursor grows by at least 6
      // per part, so the bounds tests also guarantee that the loop ends.
      cursor += 4 + ((flags & 0x0001) != 0 ? 4 : 2);
      if ((flags & 0x0008) != 0)
        cursor += 2;
      else if ((flags & 0x0040) != 0)
        cursor += 4;
      else if ((flags & 0x0080) != 0)
        cursor += 8;
      if (cursor > end) return bad;
      if ((flags & 0x0020) == 0) return std::nullopt;
    }
  }

  // Walks the contour ends, instructions and flags to work out how many coordinate bytes must
  // follow, without decoding the coordinates themselves.
  std::optional<std::string> CheckSimpleOutline(std::uint64_t at, std::uint64_t end, std::uint32_t contours,
                                                const std::string& bad) const {
    std::uint64_t cursor = at + 10;
    if (cursor + std::uint64_t{contours} * 2 + 2 > end) return bad;
    std::uint32_t points = 0;
    for (std::uint32_t c = 0; c < contours; ++c) {
      // A contour is stored as the index of its last point, so ends of 3 and 7 make 8 points.
      const std::uint32_t last = file_.U16(cursor + c * 2);
      if (c > 0 && last + 1 < points) return bad;
      points = last + 1;
    }
    cursor += std::uint64_t{contours} * 2;
    cursor += 2 + std::uint64_t{file_.U16(cursor)};
    std::uint64_t coordinateBytes = 0;
    for (std::uint32_t point = 0; point < points;) {
      if (cursor >= end) return bad;
      const std::uint8_t flags = file_.U8(cursor++);
      std::uint32_t repeat = 1;
      if ((flags & 0x08) != 0) {
        if (cursor >= end) return bad;
        repeat += file_.U8(cursor++);
      }
      // A short coordinate takes one byte, an unchanged one none and any other two. Flags 0x0E
      // with a repeat byte of 3 cover four points of 1 + 1 bytes, 8 in all.
      const std::uint32_t xBytes = (flags & 0x02) != 0 ? 1 : ((flags & 0x10) != 0 ? 0 : 2);
      const std::uint32_t yBytes = (flags & 0x04) != 0 ? 1 : ((flags & 0x20) != 0 ? 0 : 2);
      coordinateBytes += std::uint64_t{repeat} * (xBytes + yBytes);
      point += repeat;
    }
    if (cursor + coordinateBytes > end) return bad;
    return std::nullopt;
  }

  // Open marks the glyphs on the path now being walked, so meeting one again means that it
  // contains itself. Done glyphs are not walked again, which keeps widely shared parts cheap.
  // Marks left Open by a failure do not matter, since CheckGlyphs stops at the first one.
  enum class Visit { New, Open, Done };

  // True when every part of the glyph ends in simple outlines within a few levels.
  bool Ends(std::uint32_t glyph, int depth) {
    constexpr int kMaxDepth = 16;
    if (state_[glyph] == Visit::Done) return true;
    if (state_[glyph] == Visit::Open || depth > kMaxDepth) return false;
    state_[glyph] = Visit::Open;
    for (const std::uint32_t part : composites_[glyph]) {
      if (!Ends(part, depth + 1)) return false;
    }
    state_[glyph] = Visit::Done;
    return true;
  }

  // A font without a kern table, or with one that lists no subtables, passes. Otherwise the first
  // subtable's pair count is at byte 10 and its 6-byte pairs start at 18, so 100 pairs need 618
  // bytes.
  std::optional<std::string> CheckKerning() const {
    const Table kern = Find("kern");
    if (!kern.present) return std::nullopt;
    if (kern.length < 4) return "its kern table is too short";
    if (file_.U16(kern.offset + 2) == 0) return std::nullopt;
    if (kern.length < 18) return "its kern table is too short";
    if (kern.length < 18 + std::uint64_t{file_.U16(kern.offset + 10)} * 6) return "its kern table is too short";
    return std::nullopt;
  }

  // A name's place in this list is its slot in tables_. Index gives 0, the cmap slot, for a name
  // that is not listed, so a table must be added here before it is looked up.
  static constexpr const char* kTableNames[] = {"cmap", "head", "hhea", "hmtx", "maxp", "loca", "glyf", "kern"};
  static std::size_t Index(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kTableNames); ++i) {
      if (name == kTableNames[i]) return i;
    }
    return 0;
  }
  [[nodiscard]] Table Find(std::string_view name) const { return tables_[Index(name)]; }

  struct Span {
    std::uint64_t start = 0;
    std::uint64_t length = 0;
  };

  Bytes file_;
  Table tables_[std::size(kTableNames)]{};
  bool longOffsets_ = false;
  std::uint32_t glyphCount_ = 0;
  std::vector<Span> spans_;
  std::vector<std::vector<std::uint32_t>> composites_;
  std::vector<Visit> state_;
};

}  // namespace

std::optional<std::string> FontFileProblem(std::span<const unsigned char> bytes) { return FontCheck(bytes).Run(); }

}  // namespace platform::gl
