/*
 * Search, dump and file helpers. A nested table's identity is the address of its JSON value;
 * comparison, the dump's record of printed tables and identityText() all rest on that, so a copy
 * counts as another table. The file helpers resolve names through Files and treat one that does
 * not resolve as a file that is not there.
 */
#include "framework/helper.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace nt::helper {

Table copy(const Table& value) { return value; }

namespace {

bool isTable(const Table& v) { return v.is_array() || v.is_object(); }

bool sameValue(const Table& a, const Table& b) {
  // Compared as doubles, so an integer 2 matches a floating-point 2.0.
  if (a.is_number() && b.is_number()) return a.get<double>() == b.get<double>();
  if (a.is_string() && b.is_string()) return a.get_ref<const std::string&>() == b.get_ref<const std::string&>();
  if (a.is_boolean() && b.is_boolean()) return a.get<bool>() == b.get<bool>();
  if (isTable(a) && isTable(b)) return &a == &b;  // tables match only themselves
  if (a.is_null() && b.is_null()) return true;
  return false;
}

// Numbers with up to 14 significant digits and no trailing zeros: 5, 0.5.
std::string numberText(const Table& v) {
  // Integers skip the 14-digit format, which would turn 123456789012345678 into
  // 1.2345678901235e+17.
  if (v.is_number_integer()) return v.dump();
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14g", v.get<double>());
  return buf;
}

std::string scalarText(const Table& v) {
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  if (v.is_number()) return numberText(v);
  if (v.is_string()) return v.get<std::string>();
  if (v.is_null()) return "nil";
  return v.dump();
}

// Declared ahead because dumpEntry() and dumpEntries() call each other, once per level of nesting.
void dumpEntries(const Table& table, const std::string& indent, const Console& console,
                 std::set<const Table*>& seen);

void dumpEntry(const std::string& key, const Table& value, const Table& holder,
               const std::string& indent, const Console& console, std::set<const Table*>& seen) {
  const std::string head = indent + "[" + key + "] => ";
  if (value.is_string()) {
    console.line(head + "\"" + value.get<std::string>() + "\"");
  } else if (isTable(value)) {
    console.line(head + identityText(holder) + " {");
    // The head is the key plus 6 characters wide, so the closing brace lines up under the start of
    // the value and the entries sit two further in: for key "ab", columns 8 and 10 past the
    // indent.
    const std::string inner = indent + std::string(key.size() + 8, ' ');
    // A table already printed in this dump gets one starred line instead of being opened again.
    if (seen.count(&value)) {
      console.line(inner + "*" + identityText(value));
    } else {
      seen.insert(&value);
      dumpEntries(value, inner, console, seen);
    }
    console.line(indent + std::string(key.size() + 6, ' ') + "}");
  } else {
    console.line(head + scalarText(value));
  }
}

void dumpEntries(const Table& table, const std::string& indent, const Console& console,
                 std::set<const Table*>& seen) {
  if (table.is_array()) {
    for (std::size_t i = 0; i < table.size(); ++i)
      dumpEntry(std::to_string(i + 1), table[i], table, indent, console, seen);
  } else {
    // Objects of this JSON type keep their keys sorted, so records print in key order, not in
    // order of insertion.
    for (auto it = table.begin(); it != table.end(); ++it)
      dumpEntry(it.key(), it.value(), table, indent, console, seen);
  }
}

}  // namespace

// Searching ["a", "b"] for "b" gives 2. List positions start at 1, so 0 is never a result; a first
// argument that is neither list nor record gives false.
Table inTable(const Table& table, const Table& value) {
  if (table.is_array()) {
    for (std::size_t i = 0; i < table.size(); ++i)
      if (sameValue(table[i], value)) return Table(i + 1);
  } else if (table.is_object()) {
    for (auto it = table.begin(); it != table.end(); ++it)
      if (sameValue(it.value(), value)) return Table(it.key());
  }
  return Table(false);
}

std::optional<std::size_t> inTable(const std::vector<int>& list, int value) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == value) return i + 1;
  return std::nullopt;
}

std::string identityText(const Table& table) {
  std::ostringstream out;
  // An address is unique only among live values; it may be reused once the table is gone.
  out << "table: " << static_cast<const void*>(&table);
  return out.str();
}

void print_r(const Table& value, const Console& console) {
  if (isTable(value)) {
    std::set<const Table*> seen{&value};
    console.line(identityText(value) + " {");
    dumpEntries(value, "  ", console, seen);
    console.line("}");
  } else {
    console.line("  " + scalarText(value));
  }
  console.line("");
}

void debug(const std::string& message, const Console& console, bool flag) {
  if (flag) console.line(message);
}

bool fileExists(const Files& files, const std::optional<std::string>& fileName, Directory dir) {
  // An absent name is a caller's error and throws, while a name that does not resolve is just
  // false.
  if (!fileName) throw std::invalid_argument("fileName is missing");
  const auto path = files.resolve(*fileName, dir);
  if (!path) return false;
  std::error_code ec;
  // Checked first because opening a directory for reading can succeed on POSIX systems. If the
  // check itself fails, the open below decides.
  if (std::filesystem::is_directory(*path, ec)) return false;
  std::ifstream in(*path, std::ios::binary);
  return in.is_open();
}

bool deleteFile(const Files& files, const std::optional<std::string>& fileName, Directory dir) {
  // This also passes on the exception for an absent name, and it means a file that cannot be
  // opened for reading is not removed.
  if (!fileExists(files, fileName, dir)) return false;
  std::error_code ec;
  // Dereferenced without a check: fileExists() has just resolved the same name and directory.
  const bool removed = std::filesystem::remove(*files.resolve(*fileName, dir), ec) && !ec;
  if (removed && dir == Directory::Documents) files.documentsChanged();
  return removed;
}

}  // namespace nt::helper
