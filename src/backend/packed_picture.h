#pragma once
// A large picture that comes as its packed tiles instead of a PNG: the
// page's board, cut at build time (tools/web/pack_picture.py) into the two
// levels a decode makes (picture_levels.h), so that the page, which has one
// thread, never decodes it. Its index is there from the start; its tiles
// arrive one file at a time, and until one is in, the half-size copy stands
// in for it (or, for a tile of the half-size copy, nothing is drawn there).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/picture_levels.h"

namespace nt::backend {

struct PackedPictureIndex {
  struct Level {
    int width = 0, height = 0;
    int tiles = 0;
  };
  Level levels[2];  // 0: the picture's own pixels; 1: its half-size copy
};

// Where a picture of that path (e.g. images/board.png) keeps its packed
// tiles, if it does: images/board.levels/.
std::filesystem::path packedPictureDir(const std::filesystem::path& picture);
// A tile's file in that folder.
std::filesystem::path packedTileFile(const std::filesystem::path& dir, int level, int index);

// The index in `dir`, or nothing (and why) when it is missing or does not
// describe a picture and its half-size copy cut into tiles as a decode cuts them.
std::optional<PackedPictureIndex> readPackedIndex(const std::filesystem::path& dir, std::string& why);

// One tile's packed pixels from its file; null (and why) when the file is
// missing (then `missing` is set), not a tile, or not of the size the tile stores.
std::shared_ptr<const PackedPixels> readPackedTile(const std::filesystem::path& file, const SDL_Rect& stored,
                                                   std::string& why, bool& missing);

// Tells a tile's file name (relative to the resources) apart: which picture
// folder, level and index it is.
struct PackedTileName {
  std::string dir;  // relative to the resources, e.g. images/board.levels
  int level = 0, index = 0;
};
std::optional<PackedTileName> parsePackedTileName(const std::string& relative);

}  // namespace nt::backend
