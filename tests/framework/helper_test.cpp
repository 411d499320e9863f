// helper: copy, inTable, print_r, debug and the file checks.
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "fw_support.h"
#include "framework/helper.h"

namespace {

using nt::Directory;
using nt::Files;
using nt::helper::Table;
namespace helper = nt::helper;

// The nested case shows that the copy goes below the top level: a shared inner list would grow to
// 3 in the source as well.
TEST(HelperCopy, AppendingToACopiedListLeavesTheSource) {
  const Table source = Table::array({3, 7});
  Table copied = helper::copy(source);
  copied.push_back(8);
  EXPECT_EQ(source, Table::array({3, 7}));
  EXPECT_EQ(copied, Table::array({3, 7, 8}));

  const Table nested = {{"path", Table::array({1, 2})}};
  Table deep = helper::copy(nested);
  deep["path"].push_back(3);
  EXPECT_EQ(nested["path"].size(), 2u);
}

// The answer is the place of the match: a position counted from 1 in a list, the key in a record,
// and false when nothing matches. Numbers compare by value across integer and floating point, but
// a number never equals a string or a boolean here, so 0 does not match false.
TEST(HelperInTable, FindsByValueAndKind) {
  EXPECT_EQ(helper::inTable(Table::array(), Table(9)), Table(false));
  const Table list = Table::array({4, 9});
  EXPECT_EQ(helper::inTable(list, Table(9)), Table(2));
  EXPECT_EQ(helper::inTable(list, Table(9.0)), Table(2));  // numerically equal
  EXPECT_EQ(helper::inTable(list, Table("9")), Table(false));
  EXPECT_EQ(helper::inTable(Table::array({"9"}), Table(9)), Table(false));
  EXPECT_EQ(helper::inTable(Table::array({1, true}), Table(true)), Table(2));
  EXPECT_EQ(helper::inTable(Table::array({0}), Table(false)), Table(false));

  const Table record = {{"a", "x"}, {"b", 9}};
  EXPECT_EQ(helper::inTable(record, Table(9)), Table("b"));

  // The typed lists of the game search the same way.
  EXPECT_EQ(helper::inTable(std::vector<int>{4, 9}, 9), 2u);
  // The typed version has no false to return, so a miss is an empty optional; a hit still counts
  // from 1, as 9 in {4, 9} gives 2.
  EXPECT_FALSE(helper::inTable(std::vector<int>{}, 9).has_value());
}

TEST(HelperInTable, ATableMatchesOnlyItself) {
  const Table list = Table::array({Table::array({1}), Table::array({1})});
  // An equal but distinct table is no match; the very element is.
  EXPECT_EQ(helper::inTable(list, Table::array({1})), Table(false));
  // The element itself is handed over, not an equal table, and the index counts from 0 while the
  // answer counts from 1. The first element has the same contents, so comparing by value would
  // have answered 1.
  EXPECT_EQ(helper::inTable(list, list[1]), Table(2));
  EXPECT_EQ(helper::inTable(list, list[0]), Table(1));
}

// The console writes into the list that `out` shares with it, so lines() shows what has been
// printed so far; `out` must be declared before `console`, which is made from it.
class PrintR : public ::testing::Test {
 protected:
  nt::testing::ConsoleLines out;
  nt::Console console = out.console();
  const std::vector<std::string>& lines() const { return *out.lines; }
};

// Each value is followed by an empty line. A whole floating-point number prints without its
// fraction, and a third stops after fourteen digits.
TEST_F(PrintR, ScalarsAndNumbers) {
  helper::print_r(Table(5), console);
  helper::print_r(Table(5.0), console);
  helper::print_r(Table(0.5), console);
  helper::print_r(Table(1.0 / 3.0), console);
  helper::print_r(Table(true), console);
  EXPECT_EQ(lines(), (std::vector<std::string>{"  5", "", "  5", "", "  0.5", "", "  0.33333333333333", "",
                                               "  true", ""}));
}

TEST_F(PrintR, EmptyTableAndTheErrorList) {
  const Table empty = Table::array();
  helper::print_r(empty, console);
  const Table error = Table::array({"Handling the unhandled error", "boom"});
  helper::print_r(error, console);
  // The header text belongs to the particular table, so the expected lines are built from the same
  // objects that were printed, not from fixed strings.
  const std::string e = helper::identityText(empty), l = helper::identityText(error);
  EXPECT_NE(e, l);
  EXPECT_EQ(lines(), (std::vector<std::string>{e + " {", "}", "", l + " {",
                                               "  [1] => \"Handling the unhandled error\"",
                                               "  [2] => \"boom\"", "}", ""}));
}

// The indents add up level by level. Top entries stand at 2; under "ab" (length 2) entries stand
// at 2 + 2 + 8 = 12 and the brace at 2 + 2 + 6 = 10. Under "[2]" (length 1) they stand at 12 + 1 +
// 8 = 21 and 12 + 1 + 6 = 19.
TEST_F(PrintR, NestedTablesHeaderIndentAndClosing) {
  const Table t = {{"ab", Table::array({"s", {{"k", true}}, 5.0})}};
  helper::print_r(t, console);
  const std::string top = helper::identityText(t), list = helper::identityText(t["ab"]);
  // The header names the table that holds the entry; entries indent by the
  // key's length plus 8, the closing brace by the key's length plus 6.
  EXPECT_EQ(lines(), (std::vector<std::string>{
                         top + " {",
                         "  [ab] => " + top + " {",
                         std::string(12, ' ') + "[1] => \"s\"",
                         std::string(12, ' ') + "[2] => " + list + " {",
                         std::string(21, ' ') + "[k] => true",
                         std::string(19, ' ') + "}",
                         std::string(12, ' ') + "[3] => 5",
                         std::string(10, ' ') + "}",
                         "}",
                         "",
                     }));
}

// Leaving the flag out is the same as passing false. Unlike print_r, a written message is not
// followed by an empty line.
TEST(HelperDebug, WritesOnlyWithTheFlag) {
  nt::testing::ConsoleLines out;
  const auto console = out.console();
  helper::debug("[m][op] quiet", console);
  helper::debug("[m][op] off", console, false);
  EXPECT_TRUE(out.lines->empty());
  helper::debug("[m][op] on", console, true);
  EXPECT_EQ(*out.lines, std::vector<std::string>{"[m][op] on"});
}

class HelperFiles : public ::testing::Test {
 protected:
  nt::testing::ScratchDir resources, documents;
  // The paths are read from the two scratch directories while this member is initialised, so those
  // must stay declared above it.
  Files files{resources.path(), documents.path()};

  void write(const std::filesystem::path& p, const std::string& text = "x") {
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before a test looks for the file.
    std::ofstream(p) << text;
  }
};

TEST_F(HelperFiles, FileExists) {
  // The message is part of what is checked, so the exception is caught by hand; EXPECT_THROW would
  // compare its type alone.
  try {
    helper::fileExists(files, std::nullopt);
    FAIL() << "no error for a missing name";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "fileName is missing");
  }
  write(documents.path() / "saved.json");
  EXPECT_TRUE(helper::fileExists(files, "saved.json", Directory::Documents));
  EXPECT_FALSE(helper::fileExists(files, "saved.json"));  // the resource directory by default
  EXPECT_FALSE(helper::fileExists(files, "absent.json", Directory::Documents));

  std::filesystem::create_directory(documents.path() / "folder");
  // A folder with the right name exists, but it is not a file.
  EXPECT_FALSE(helper::fileExists(files, "folder", Directory::Documents));

  // Names that would leave the directory are never looked up.
  write(resources.path() / "outside.json");
  // Both scratch directories lie side by side in the temporary directory, so this path does lead
  // to an existing file. The false answer has to come from refusing the name, not from a failed
  // lookup.
  EXPECT_FALSE(helper::fileExists(files, "../" + resources.path().filename().string() + "/outside.json",
                                  Directory::Documents));
  // Joining a directory with an absolute path yields the absolute path, so a plain join would find
  // this file too.
  EXPECT_FALSE(helper::fileExists(files, (resources.path() / "outside.json").string(), Directory::Documents));
  EXPECT_FALSE(helper::fileExists(files, "", Directory::Documents));
}

TEST_F(HelperFiles, DeleteFile) {
  int changes = 0;  // a folder kept elsewhere too is told of each removal
  files.setDocumentsChangedHook([&] { ++changes; });
  EXPECT_THROW(helper::deleteFile(files, std::nullopt, Directory::Documents), std::invalid_argument);
  write(documents.path() / "keep.json");
  EXPECT_FALSE(helper::deleteFile(files, "absent.json", Directory::Documents));
  EXPECT_TRUE(std::filesystem::exists(documents.path() / "keep.json"));
  // One entry left shows that the failed deletion neither removed nor created anything.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(documents.path()), {}), 1);

  // Neither the missing name nor the absent file may reach the hook. write() goes straight to the
  // disk, past `files`, and so does not count.
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(helper::deleteFile(files, "keep.json", Directory::Documents));
  EXPECT_FALSE(std::filesystem::exists(documents.path() / "keep.json"));
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(helper::deleteFile(files, "keep.json", Directory::Documents));

  std::filesystem::create_directory(documents.path() / "folder");
  // The standard remove() would delete an empty folder, so it takes a check for a regular file to
  // keep this one, and the hook stays silent.
  EXPECT_FALSE(helper::deleteFile(files, "folder", Directory::Documents));
  EXPECT_TRUE(std::filesystem::is_directory(documents.path() / "folder"));
  EXPECT_EQ(changes, 1);
}

}  // namespace
