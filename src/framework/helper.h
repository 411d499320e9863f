#pragma once
// Small utilities every module uses: deep copy and search of the app's
// dynamic tables, the console dump, debug lines and file checks.
// (wiggle lives in framework/wiggle.h, next to the tweens it starts.)
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/console.h"
#include "framework/files.h"

namespace nt::helper {

using Table = nlohmann::json;

// A deep copy. The dynamic table is a value type, so nested tables are
// copied at every depth and appending to the copy leaves the source alone.
Table copy(const Table& value);

// The key of the first entry whose value equals `value` (1-based index for
// lists, the key text for records), or false. Numbers compare numerically,
// texts by content, booleans by value; nested tables only by identity; values
// of different kinds never match.
Table inTable(const Table& table, const Table& value);

// The same search on the typed lists the game uses: the 1-based position of
// the first match, or nothing.
std::optional<std::size_t> inTable(const std::vector<int>& list, int value);

// Writes the readable dump of a value to the console.
void print_r(const Table& value, const Console& console);

// The identity text of a table: distinct for every table alive at the time.
std::string identityText(const Table& table);

// Writes `message` as one console line when `flag` is true.
void debug(const std::string& message, const Console& console, bool flag = false);

// True when the file exists in the directory and can be opened for reading.
// Throws std::invalid_argument("fileName is missing") for an absent name.
bool fileExists(const Files& files, const std::optional<std::string>& fileName,
                Directory dir = Directory::Resource);

// Removes the file when it exists; true when it was found and removed.
bool deleteFile(const Files& files, const std::optional<std::string>& fileName,
                Directory dir = Directory::Resource);

}  // namespace nt::helper
