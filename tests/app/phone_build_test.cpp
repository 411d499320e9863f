// The phone builds as far as this machine takes them: no Android or iOS
// toolchain is here, so the sources are configured as each phone build does,
// with stand-ins for the SDL, SDL_image, SDL_ttf and JSON source trees that
// record what the build asked of them; and the assets staged for a phone
// are checked against the resources the app reads.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "support/run_app.h"

namespace fs = std::filesystem;
using nt::testing::AppRun;
using nt::testing::readText;
using nt::testing::runShell;
using nt::testing::freshDir;
using nt::testing::writeFile;

namespace {

// Source trees that make the targets the real libraries make, under the names
// their own CMake gives them (SDL_ttf's static one, as a static build names it).
// At the end of the configure the SDL stand-in writes down the phone build's
// targets and the SDL options it was given.
void writeStandIns(const fs::path& deps) {
  for (const char* d : {"SDL", "SDL_image", "SDL_ttf", "json"}) fs::create_directories(deps / d);
  writeFile(deps / "SDL" / "CMakeLists.txt", R"(
add_library(SDL2 INTERFACE)
add_library(SDL2::SDL2 ALIAS SDL2)
add_library(SDL2main INTERFACE)
add_library(SDL2::SDL2main ALIAS SDL2main)
function(nt_probe)
  set(out "sdl_shared=${SDL_SHARED}\nsdl_static=${SDL_STATIC}\ntests=${NT_BUILD_TESTS}\n")
  foreach(t main nighttrail nighttrail_settings nighttrail_framework nighttrail_game nighttrail_views
            nighttrail_pages nighttrail_backend nighttrail_app test_app test_framework)
    if(TARGET ${t})
      get_target_property(type ${t} TYPE)
      get_target_property(libs ${t} LINK_LIBRARIES)
      if(NOT libs)
        set(libs "")
      endif()
      string(APPEND out "${t}=${type} ${libs}\n")
    endif()
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/probe.txt "${out}")
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL nt_probe)
)");
  writeFile(deps / "SDL_image" / "CMakeLists.txt",
            "add_library(SDL2_image INTERFACE)\nadd_library(SDL2_image::SDL2_image ALIAS SDL2_image)\n");
  writeFile(deps / "SDL_ttf" / "CMakeLists.txt",
            "add_library(SDL2_ttf-static INTERFACE)\nadd_library(SDL2_ttf::SDL2_ttf-static ALIAS SDL2_ttf-static)\n");
  writeFile(deps / "json" / "CMakeLists.txt",
            "add_library(nlohmann_json INTERFACE)\nadd_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)\n");
}

std::map<std::string, std::string> readProbe(const fs::path& file) {
  std::map<std::string, std::string> out;
  std::istringstream in(readText(file));
  for (std::string line; std::getline(in, line);) {
    const auto eq = line.find('=');
    if (eq != std::string::npos) out[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return out;
}

AppRun configure(const fs::path& build, const std::string& arguments) {
  return runShell(std::string(NT_CMAKE_COMMAND) + " -S " + NT_SOURCE_DIR + " -B " + build.string() + " -G \"" +
            NT_CMAKE_GENERATOR + "\" " + arguments);
}

std::set<std::string> filesUnder(const fs::path& root) {
  std::set<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file()) out.insert(fs::relative(e.path(), root).generic_string());
  return out;
}

}  // namespace

TEST(PhoneBuild, AndroidAndIosConfigureTheSameSourcesAgainstSdlFromSource) {
  const auto dir = freshDir("phone-build");
  writeStandIns(dir / "deps");
  struct Case {
    const char* name;
    const char* system;
    const char* target;      // what the platform template loads
    const char* targetLine;  // its type and what it links
    const char* sdlShared;
  } cases[] = {
      // SDLActivity loads libSDL2.so by name, then libmain.so.
      {"Android", "-DANDROID=ON", "main", "SHARED_LIBRARY nighttrail_app;log;android", "ON"},
      // An app bundle; SDL2main supplies the main that starts UIKit.
      {"iOS", "-DIOS=ON", "nighttrail", "EXECUTABLE SDL2::SDL2main;nighttrail_app", "OFF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto build = dir / c.name;
    const auto run = configure(build, std::string(c.system) + " -DNT_PHONE_DEPS=" + (dir / "deps").string());
    ASSERT_EQ(run.status, 0) << run.output;
    auto probe = readProbe(build / "probe.txt");
    EXPECT_EQ(probe[c.target], c.targetLine);
    // Each layer links only the one it is built on; SDL reaches the backend
    // alone, and the app through it.
    const std::pair<const char*, const char*> layers[] = {
        {"nighttrail_settings", "STATIC_LIBRARY "},  // nothing
        {"nighttrail_framework", "STATIC_LIBRARY nighttrail_settings;nlohmann_json::nlohmann_json"},
        {"nighttrail_game", "STATIC_LIBRARY nighttrail_framework"},
        {"nighttrail_views", "STATIC_LIBRARY nighttrail_game"},
        {"nighttrail_pages", "STATIC_LIBRARY nighttrail_views"},
        {"nighttrail_backend",
         "STATIC_LIBRARY nighttrail_framework;SDL2::SDL2;SDL2_image::SDL2_image;SDL2_ttf::SDL2_ttf-static"},
        {"nighttrail_app", "STATIC_LIBRARY nighttrail_pages;nighttrail_backend"},
    };
    for (const auto& [layer, line] : layers) EXPECT_EQ(probe[layer], line) << layer;
    EXPECT_EQ(probe["sdl_shared"], c.sdlShared);
    EXPECT_EQ(probe["tests"], "OFF");
    EXPECT_EQ(probe.count("test_app") + probe.count("test_framework"), 0u) << "no test programs for a phone";
  }
  // Without the source trees the build says what it needs.
  const auto run = configure(dir / "without-deps", "-DANDROID=ON");
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.output.find("NT_PHONE_DEPS"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("docs/phones.md"), std::string::npos) << run.output;
  // The iOS bundle carries the font from the build machine: without it the
  // build says so rather than ship an app with every text missing.
  const auto fontless = configure(dir / "ios-without-font", "-DIOS=ON -DNT_PHONE_DEPS=" + (dir / "deps").string() +
                                                                " -DNT_FONT_SOURCE=" + (dir / "no-such-font.otf").string());
  EXPECT_NE(fontless.status, 0);
  EXPECT_NE(fontless.output.find("NT_FONT_SOURCE"), std::string::npos) << fontless.output;
  fs::remove_all(dir);
}

TEST(PhoneAssets, TheStagedAssetsAreExactlyTheResourcesTheAppReads) {
  const auto dir = freshDir("phone-assets");
  const auto assets = dir / "app" / "src" / "main" / "assets";
  fs::create_directories(assets / "images");
  writeFile(assets / "images" / "stale.png", "left from an older staging");
  const auto script = fs::path(NT_SOURCE_DIR) / "tools" / "mobile" / "stage_assets.sh";
  const auto run = runShell("cd " + dir.string() + " && sh " + script.string() + " app/src/main/assets");
  ASSERT_EQ(run.status, 0) << run.output;

  // The build tree's resources, which every test of the app runs on; the
  // desktop's icon is the launcher's business on a phone.
  auto expected = filesUnder(NT_TEST_RESOURCES);
  expected.erase("images/appIcon.png");
  ASSERT_TRUE(expected.count("data/mapPoints.json"));
  ASSERT_TRUE(expected.count("fonts/DancingScript-Bold.otf"));
  EXPECT_EQ(filesUnder(assets), expected);
  for (const auto& f : expected)
    EXPECT_TRUE(readText(assets / f) == readText(fs::path(NT_TEST_RESOURCES) / f)) << f;
  fs::remove_all(dir);
}
