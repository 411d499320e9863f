// The JSON store: round trips, atomic saves, and files that load as nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "fw_support.h"
#include "framework/json_store.h"

namespace {

using nt::JsonStore;
using Json = nlohmann::json;

// Round trips values through a JsonStore and checks how it fails, with two scratch directories per
// test so no files carry over. The members build on each other in declaration order: the
// directories first, then a Files over them, then the store over that. Tests save and load through
// the store, and use raw reads and writes where the exact bytes on disk matter. A fault hook that
// returns true for a Step stops the save there. Failed saves and loads test as false and carry a
// reason.
class JsonStoreTest : public ::testing::Test {
 protected:
  nt::testing::ScratchDir resources, documents;
  nt::Files files{resources.path(), documents.path()};
  JsonStore store{files};

  // Goes round the store to plant bytes it would not write itself. The stream is a temporary,
  // closed at the end of the statement, so the text is on disk before the next load.
  void writeRaw(const std::string& name, const std::string& text) {
    std::ofstream(documents.path() / name, std::ios::binary) << text;
  }
  // A file that cannot be opened reads as an empty string, the same as an empty file.
  std::string readRaw(const std::string& name) {
    std::ifstream in(documents.path() / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

TEST_F(JsonStoreTest, SaveAndLoadRoundTrip) {
  // An empty array sits beside a filled one, and 0.25 has an exact binary form, so plain equality
  // is a fair check.
  const Json game = {{"version", "1.2.0"},
                     {"nights", Json::array({Json::array({{{"type", "spot_tap"}, {"spot", 17}}}), Json::array()})},
                     {"hideout", false},
                     {"ratio", 0.25}};
  ASSERT_TRUE(store.save("resume_1.2.0.json", game));
  const auto loaded = store.load("resume_1.2.0.json");
  // Must be an ASSERT, since the next line dereferences the value.
  ASSERT_TRUE(loaded) << loaded.reason;
  EXPECT_EQ(*loaded.value, game);

  ASSERT_TRUE(store.save("resume_1.2.0.json", Json{{"n", 2}}));  // over the old one
  EXPECT_EQ(*store.load("resume_1.2.0.json").value, (Json{{"n", 2}}));
}

TEST_F(JsonStoreTest, AnInterruptedSaveLeavesTheOldFile) {
  const Json old = {{"move", 1}};
  ASSERT_TRUE(store.save("history.json", old));
  const std::string before = readRaw("history.json");
  for (const auto step : {JsonStore::Step::Written, JsonStore::Step::Synced}) {
    store.setFaultHook([step](JsonStore::Step s) { return s == step; });
    // The padding makes the new text much longer than the old, so even a partial overwrite would
    // show in the byte comparison.
    const auto saved = store.save("history.json", Json{{"move", 2}, {"pad", std::string(4096, 'x')}});
    EXPECT_FALSE(saved);
    EXPECT_FALSE(saved.reason.empty());
    EXPECT_EQ(readRaw("history.json"), before);
    const auto loaded = store.load("history.json");
    ASSERT_TRUE(loaded) << loaded.reason;
    EXPECT_EQ(*loaded.value, old);
  }
  // Once the fault is gone the next save goes through.
  store.setFaultHook({});
  ASSERT_TRUE(store.save("history.json", Json{{"move", 3}}));
  EXPECT_EQ(*store.load("history.json").value, (Json{{"move", 3}}));
}

// A folder kept elsewhere too is written through once a save is complete on
// disk, and never for a save that stopped part way.
TEST_F(JsonStoreTest, TheDocumentsChangedHookFollowsEachCompleteSave) {
  std::vector<std::string> seen;  // the file as it was when the hook ran
  // Reading the file inside the hook shows what is under the real name at that moment, not merely
  // that the hook ran.
  files.setDocumentsChangedHook([&] { seen.push_back(readRaw("history.json")); });
  // Renamed is included here: a save stopped even that late reports failure and does not run the
  // hook.
  for (const auto step : {JsonStore::Step::Written, JsonStore::Step::Synced, JsonStore::Step::Renamed}) {
    store.setFaultHook([step](JsonStore::Step s) { return s == step; });
    EXPECT_FALSE(store.save("history.json", Json{{"move", 1}}));
  }
  store.setFaultHook({});
  EXPECT_TRUE(seen.empty()) << "the hook ran for a save that did not finish";
  seen.clear();
  ASSERT_TRUE(store.save("history.json", Json{{"move", 2}}));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(Json::parse(seen[0]), (Json{{"move", 2}}));
  // A refused name must not run the hook either, so the count stays at one.
  EXPECT_FALSE(store.save("../outside.json", Json{{"move", 3}}));
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(JsonStoreTest, UnreadableFilesLoadAsNothingWithAReason) {
  writeRaw("text.json", "not json {");
  writeRaw("empty.json", "");
  writeRaw("torn.json", "{\"move\": [1, 2");
  // Two bytes over the limit and otherwise valid JSON, an empty array full of spaces, so only its
  // size can get it refused.
  writeRaw("large.json", "[" + std::string(JsonStore::kMaxFileBytes, ' ') + "]");
  std::filesystem::create_directory(documents.path() / "folder.json");
  for (const char* name : {"text.json", "empty.json", "torn.json", "large.json", "folder.json", "absent.json"}) {
    const auto loaded = store.load(name);
    EXPECT_FALSE(loaded) << name;
    EXPECT_FALSE(loaded.reason.empty()) << name;
  }
}

TEST_F(JsonStoreTest, NamesOutsideTheDocumentsDirectoryAreRefused) {
  const std::string outside = (resources.path() / "x.json").string();
  const std::string up = "../" + resources.path().filename().string() + "/x.json";
  // An absolute path, a climb through the parent directory, and an empty name.
  for (const std::string& name : {outside, up, std::string()}) {
    const auto saved = store.save(name, Json{{"a", 1}});
    EXPECT_FALSE(saved) << name;
    EXPECT_FALSE(saved.reason.empty());
    EXPECT_FALSE(store.load(name)) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(resources.path() / "x.json"));
}

TEST_F(JsonStoreTest, ATextThatIsNotUtf8IsRefusedNotThrown) {
  nt::JsonSave saved;
  // The bytes 0xff and 0xfe never occur in UTF-8, and nlohmann's dump throws on them by default.
  // The caller must see a failed save with a reason instead.
  EXPECT_NO_THROW(saved = store.save("bad.json", Json{{"name", std::string("\xff\xfe")}}));
  EXPECT_FALSE(saved);
  EXPECT_FALSE(saved.reason.empty());
}

}  // namespace
