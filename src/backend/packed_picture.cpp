/*
 * Reads a picture stored as deflated tiles in a folder beside it, checking each piece before it is
 * handed on. The index is read first: its level sizes, put through tileAreas and storedArea, give
 * the stored size that readPackedTile expects of a tile. Tile bytes stay deflated here;
 * unpackPixels inflates them later. Failures come back as an empty result with a reason in `why`,
 * which a success leaves untouched.
 */
#include "backend/packed_picture.h"

#include <charconv>
#include <cstring>
#include <nlohmann/json.hpp>

#include "backend/resource_reader.h"

namespace nt::backend {

namespace {
constexpr char kMagic[4] = {'N', 'T', 'P', 'K'};
// Magic at 0, then little-endian width at 4, height at 8 and an alpha flag at 12; the deflated
// rows start at 16.
constexpr std::size_t kHeader = 16;

// Bytes 00 04 00 00 give 1024. The unsigned cast keeps a byte of 0x80 or more from sign-extending
// over the higher ones. The caller makes sure four bytes exist at `at`.
std::uint32_t le32(const std::string& bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

std::optional<std::string> readFile(const std::filesystem::path& file) {
  // Through SDL, as every picture is read (package assets on a phone).
  return readResource(file.parent_path(), file.filename().string());
}
}  // namespace

// The extension is dropped, so pictures that differ only in extension share one folder.
std::filesystem::path packedPictureDir(const std::filesystem::path& picture) {
  std::filesystem::path dir = picture;
  return dir.replace_filename(picture.stem().string() + ".levels");
}

std::filesystem::path packedTileFile(const std::filesystem::path& dir, int level, int index) {
  return dir / (std::to_string(level) + "-" + std::to_string(index) + ".tile");
}

std::optional<PackedPictureIndex> readPackedIndex(const std::filesystem::path& dir, std::string& why) {
  const auto text = readFile(dir / "index.json");
  if (!text) {
    why = "no index";
    return std::nullopt;
  }
  // With exceptions off, malformed text gives a discarded value, which the next test turns away.
  const auto json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded() || !json.contains("levels") || !json["levels"].is_array() || json["levels"].size() != 2) {
    why = "the index does not list two levels";
    return std::nullopt;
  }
  PackedPictureIndex index;
  for (int l = 0; l < 2; ++l) {
    const auto& level = json["levels"][l];
    // An absent or non-integer field counts as 0, which the check below refuses.
    auto number = [&](const char* key) {
      return level.is_object() && level.contains(key) && level[key].is_number_integer() ? level[key].get<int>() : 0;
    };
    index.levels[l] = {number("width"), number("height"), number("tiles")};
    const auto& got = index.levels[l];
    // A 4190 x 2800 level must list 5 x 11 = 55 tiles, so that an index means the same area here
    // as in tileAreas.
    if (got.width <= 0 || got.height <= 0 || got.tiles != static_cast<int>(tileAreas(got.width, got.height).size())) {
      why = "level " + std::to_string(l) + " is not a picture cut into tiles";
      return std::nullopt;
    }
  }
  const auto& full = index.levels[0];
  const auto& half = index.levels[1];
  // Halves round up, as in HalfLevelWriter: a width of 5 needs a copy 3 wide.
  if (half.width != (full.width + 1) / 2 || half.height != (full.height + 1) / 2) {
    why = "level 1 is not the half-size copy of level 0";
    return std::nullopt;
  }
  return index;
}

std::shared_ptr<const PackedPixels> readPackedTile(const std::filesystem::path& file, const SDL_Rect& stored,
                                                   std::string& why, bool& missing) {
  const auto bytes = readFile(file);
  // Set on every call, so the caller can tell an absent file from a bad one.
  missing = !bytes;
  if (!bytes) {
    why = "missing";
    return nullptr;
  }
  if (bytes->size() <= kHeader || std::memcmp(bytes->data(), kMagic, sizeof kMagic) != 0) {
    why = "not a packed tile";
    return nullptr;
  }
  auto packed = std::make_shared<PackedPixels>();
  packed->width = static_cast<int>(le32(*bytes, 4));
  packed->height = static_cast<int>(le32(*bytes, 8));
  packed->alpha = le32(*bytes, 12) != 0;
  // The size must match with seam pixels included, and alpha is refused because only opaque
  // pictures are kept in levels.
  if (packed->width != stored.w || packed->height != stored.h || packed->alpha) {
    why = "a tile of " + std::to_string(packed->width) + " x " + std::to_string(packed->height) +
          " where one of " + std::to_string(stored.w) + " x " + std::to_string(stored.h) + " opaque belongs";
    return nullptr;
  }
  // Damaged deflate data passes here and shows only when unpackPixels returns null.
  packed->bytes.assign(bytes->begin() + kHeader, bytes->end());
  return packed;
}

std::optional<PackedTileName> parsePackedTileName(const std::string& relative) {
  const std::filesystem::path path(relative);
  const std::string name = path.filename().string();
  const std::string dir = path.parent_path().generic_string();
  constexpr std::string_view suffix = ".tile";
  // Both names must be longer than their suffix, so a bare ".levels" or ".tile" is refused.
  if (dir.size() <= 7 || dir.compare(dir.size() - 7, 7, ".levels") != 0 || name.size() <= suffix.size() ||
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
    return std::nullopt;
  PackedTileName out{dir};
  const char* p = name.data();
  const char* end = name.data() + name.size() - suffix.size();
  auto r = std::from_chars(p, end, out.level);
  if (r.ec != std::errc() || r.ptr == end || *r.ptr != '-') return std::nullopt;
  r = std::from_chars(r.ptr + 1, end, out.index);
  // The number must run right up to the suffix: "0-12.tile" gives level 0, index 12, while
  // "0-12x.tile" is refused. from_chars accepts a minus sign, so "0--1.tile" gets as far as the
  // index test.
  if (r.ec != std::errc() || r.ptr != end || out.level < 0 || out.level > 1 || out.index < 0) return std::nullopt;
  return out;
}

}  // namespace nt::backend
