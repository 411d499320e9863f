// The app as a player gets it: the Debian package built from this build tree,
// unpacked into a temporary root, and `cmake --install` trees under a prefix
// or a DESTDIR. Each installed binary is run headless, without --resources,
// so it has to find its own resources from where it was installed.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "backend/headless_renderer.h"
#include "settings/version.h"
#include "support/run_app.h"

namespace fs = std::filesystem;
using nt::testing::AppRun;
using nt::testing::readText;
using nt::testing::runShell;
using nt::testing::freshDir;
using nt::testing::writeFile;

namespace {

std::set<std::string> filesUnder(const fs::path& root) {
  std::set<std::string> out;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->is_regular_file()) out.insert(fs::relative(it->path(), root).generic_string());
  return out;
}

const std::string kResumeFile = std::string("resume_") + nt::settings::kVersion + ".json";

// Menu, board, and Jack's hideout chosen (which saves the game).
void writeScript(const fs::path& dir) {
  writeFile(dir / "play.txt", "wait 300\nshot " + (dir / "menu.png").string() +
                                  "\ntap @newGame\nwait 400\ntap @mode.open\nwait 800\nshot " + (dir / "board.png").string() +
                                  "\nreveal @jack:60\ntap @jack:60\nwait 800\nquit\n");
}

// Runs a binary headless on the script, from an empty folder so that nothing
// is found through the working directory.
AppRun play(const fs::path& binary, const fs::path& dir, const std::string& documents, const std::string& env = "") {
  writeScript(dir);
  fs::create_directories(dir / "cwd");
  return runShell("cd " + (dir / "cwd").string() + " && env " + env + " " + binary.string() + " --headless" + documents +
            " --script " + (dir / "play.txt").string());
}

// The frames the build tree's own binary draws for the script, to hold the
// installed ones against; kept in the test's folder, next to the installed run's.
fs::path referenceRun(const fs::path& dir) {
  const auto ref = dir / "reference";
  if (!fs::exists(ref / "board.png")) {
    fs::create_directories(ref);
    const auto run = play(nt::testing::appBinary(), ref, " --documents " + (ref / "docs").string());
    EXPECT_EQ(run.status, 0) << run.output;
  }
  return ref;
}

// The installed app drew what the build tree draws (so it found every picture
// and the font) and saved the game where it was told to.
void expectPlayedLikeTheBuildTree(const fs::path& dir, const fs::path& documents) {
  for (const char* shot : {"menu.png", "board.png"}) {
    const auto d = nt::backend::compareImages(dir / shot, referenceRun(dir) / shot, 0);
    ASSERT_TRUE(d.comparable) << shot << ": " << d.problem;
    EXPECT_EQ(d.differingFraction, 0) << shot;
  }
  const auto resume = documents / kResumeFile;
  ASSERT_TRUE(fs::exists(resume)) << resume;
  const auto saved = nlohmann::json::parse(readText(resume), nullptr, false);
  ASSERT_TRUE(saved.is_array() && !saved.empty());
  EXPECT_EQ(saved.back(), 60) << "the hideout chosen in the script";
}

// The package that provides a shared library, e.g. libsdl2-2.0-0 for libSDL2-2.0.so.0.
std::set<std::string> packagesProviding(const std::string& soname) {
  std::set<std::string> out;
  std::istringstream lines(runShell("dpkg -S '*/" + soname + "'").output);
  for (std::string line; std::getline(lines, line);) {
    const auto colon = line.find(':');
    if (colon != std::string::npos && line.find("diversion") == std::string::npos)
      out.insert(line.substr(0, colon));
  }
  return out;
}

std::vector<std::string> neededLibraries(const fs::path& binary) {
  std::vector<std::string> out;
  std::istringstream lines(runShell("readelf -d " + binary.string()).output);
  for (std::string line; std::getline(lines, line);) {
    const auto a = line.find("(NEEDED)"), b = line.find('['), c = line.find(']');
    if (a != std::string::npos && b != std::string::npos && c > b) out.push_back(line.substr(b + 1, c - b - 1));
  }
  return out;
}

fs::path installTree(const std::string& prefix, const std::string& destdir) {
  const auto run = runShell((destdir.empty() ? "" : "DESTDIR=" + destdir + " ") + std::string(NT_CMAKE_COMMAND) +
                      " --install " + NT_BINARY_DIR + " --prefix " + prefix);
  EXPECT_EQ(run.status, 0) << run.output;
  return fs::path(destdir.empty() ? prefix : destdir + prefix);
}

}  // namespace

TEST(Package, TheDebianPackageCarriesTheAppAndRunsFromItsOwnFolder) {
  if (runShell("command -v dpkg-deb").status != 0) GTEST_SKIP() << "not a Debian system: no dpkg-deb";
  const auto dir = freshDir("package");
  const auto built = runShell(std::string(NT_CPACK_COMMAND) + " --config " + NT_BINARY_DIR + "/CPackConfig.cmake -B " +
                        (dir / "out").string());
  ASSERT_EQ(built.status, 0) << built.output;
  std::vector<fs::path> debs;
  for (const auto& e : fs::directory_iterator(dir / "out"))
    if (e.path().extension() == ".deb") debs.push_back(e.path());
  ASSERT_EQ(debs.size(), 1u) << built.output;

  const auto root = dir / "root";
  const auto unpacked = runShell("dpkg-deb -x " + debs[0].string() + " " + root.string());
  ASSERT_EQ(unpacked.status, 0) << unpacked.output;

  // The files a desktop and a player look for.
  const auto usr = root / "usr";
  const auto bin = usr / "bin" / "nighttrail";
  ASSERT_TRUE(fs::exists(bin));
  EXPECT_NE(fs::status(bin).permissions() & fs::perms::others_exec, fs::perms::none);
  for (const char* file : {"share/nighttrail/data/mapPoints.json", "share/nighttrail/fonts/DancingScript-Bold.otf",
                           "share/applications/nighttrail.desktop", "share/icons/hicolor/512x512/apps/nighttrail.png",
                           "share/doc/nighttrail/copyright", "share/doc/nighttrail/ASSETS.md",
                           "share/doc/nighttrail/font-copyright"})
    EXPECT_TRUE(fs::is_regular_file(usr / file)) << file;

  // Every picture the app reads from the build tree, and not the desktop's icon.
  auto pictures = filesUnder(fs::path(NT_TEST_RESOURCES) / "images");
  pictures.erase("appIcon.png");
  EXPECT_EQ(filesUnder(usr / "share" / "nighttrail" / "images"), pictures);

  const auto desktop = readText(usr / "share" / "applications" / "nighttrail.desktop");
  for (const char* line : {"[Desktop Entry]", "\nType=Application\n", "\nExec=nighttrail\n", "\nIcon=nighttrail\n"})
    EXPECT_NE(desktop.find(line), std::string::npos) << line;
  if (runShell("command -v desktop-file-validate").status == 0) {  // Debian's desktop-file-utils, where installed
    const auto valid = runShell("desktop-file-validate " + (usr / "share/applications/nighttrail.desktop").string());
    EXPECT_EQ(valid.status, 0) << valid.output;
    EXPECT_EQ(valid.output, "") << "no warnings either";
  }
  SDL_Surface* icon = IMG_Load((usr / "share/icons/hicolor/512x512/apps/nighttrail.png").c_str());
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->w, 512);
  EXPECT_EQ(icon->h, 512);
  SDL_FreeSurface(icon);

  const auto copyright = readText(usr / "share/doc/nighttrail/copyright");
  for (const char* licence : {"License: CC0-1.0", "License: OFL-1.1", "DancingScript-Bold.otf"})
    EXPECT_NE(copyright.find(licence), std::string::npos) << licence;
  // The code's licence is the MIT licence of LICENSE, word for word.
  const std::string code = "Files: *\nCopyright: 2026 The Nighttrail developers\nLicense: MIT\n";
  const auto codeAt = copyright.find(code);
  ASSERT_NE(codeAt, std::string::npos) << copyright;
  std::string terms;
  std::istringstream paragraph(copyright.substr(codeAt + code.size()));
  for (std::string line; std::getline(paragraph, line) && !line.empty();)
    terms += (line == " ." ? "" : line.substr(1)) + "\n";
  const auto licence = readText(fs::path(NT_SOURCE_DIR) / "LICENSE");
  const std::string holder = "Copyright (c) 2026 The Nighttrail developers\n\n";
  const auto holderAt = licence.find(holder);
  ASSERT_NE(holderAt, std::string::npos);
  EXPECT_EQ(licence.substr(0, holderAt), "MIT License\n\n");
  EXPECT_EQ(terms, licence.substr(holderAt + holder.size()));
  EXPECT_NE(readText(usr / "share/doc/nighttrail/font-copyright").find("SIL OPEN FONT LICENSE"), std::string::npos);

  // The control fields, and a dependency for every library the binary loads.
  EXPECT_EQ(runShell("dpkg-deb -f " + debs[0].string() + " Package").output, "nighttrail\n");
  EXPECT_EQ(runShell("dpkg-deb -f " + debs[0].string() + " Version").output, std::string(nt::settings::kVersion) + "\n");
  const auto depends = runShell("dpkg-deb -f " + debs[0].string() + " Depends").output;
  const auto libraries = neededLibraries(bin);
  ASSERT_FALSE(libraries.empty());
  for (const auto& lib : libraries) {
    bool covered = false;
    for (const auto& pkg : packagesProviding(lib))
      covered = covered || depends.find(pkg + " ") != std::string::npos || depends.find(pkg + ",") != std::string::npos ||
                depends.find(pkg + "\n") != std::string::npos;
    EXPECT_TRUE(covered) << lib << " is not in Depends: " << depends;
  }

  // Run from the unpacked root, with nothing of the build tree to lean on.
  const auto run = play(bin, dir, " --documents " + (dir / "docs").string(),
                        "HOME=" + (dir / "home").string() + " XDG_DATA_HOME=" + (dir / "xdg").string());
  ASSERT_EQ(run.status, 0) << run.output;
  expectPlayedLikeTheBuildTree(dir, dir / "docs");
  EXPECT_FALSE(fs::exists(dir / "xdg")) << "--documents is where the saves go";
  if (!::testing::Test::HasFailure()) fs::remove_all(dir);  // the package and its root are large
}

TEST(Install, APrefixOrADestdirTreeRunsAndFindsItsResources) {
  struct Case {
    const char* name;
    const char* prefix;  // with a DESTDIR; without one, a folder of the test's own
    bool destdir;
  } cases[] = {{"prefix", "", false}, {"destdir", "/opt/nighttrail", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto dir = freshDir(std::string("install-") + c.name);
    const auto tree = c.destdir ? installTree(c.prefix, (dir / "stage").string())
                                : installTree((dir / "prefix").string(), "");
    ASSERT_TRUE(fs::exists(tree / "bin" / "nighttrail")) << tree;
    EXPECT_TRUE(fs::exists(tree / "share" / "nighttrail" / "data" / "mapPoints.json"));
    const auto run = play(tree / "bin" / "nighttrail", dir, " --documents " + (dir / "docs").string(),
                          "HOME=" + (dir / "home").string());
    ASSERT_EQ(run.status, 0) << run.output;
    expectPlayedLikeTheBuildTree(dir, dir / "docs");
    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
  }
}

TEST(Install, WithoutDocumentsTheSavesGoToThePreferenceFolder) {
  const auto dir = freshDir("install-prefs");
  const auto tree = installTree((dir / "usr").string(), "");
  const auto home = dir / "home", xdg = dir / "xdg";
  struct Case {
    const char* name;
    std::string env;
    fs::path expected;  // the folder the resume file lands in
  } cases[] = {
      {"XDG_DATA_HOME", "HOME=" + home.string() + " XDG_DATA_HOME=" + xdg.string(), xdg / "nighttrail" / "Nighttrail"},
      {"HOME only", "-u XDG_DATA_HOME HOME=" + home.string(), home / ".local/share/nighttrail/Nighttrail"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(home);
    fs::remove_all(xdg);
    const auto run = play(tree / "bin" / "nighttrail", dir, "", c.env);
    ASSERT_EQ(run.status, 0) << run.output;
    expectPlayedLikeTheBuildTree(dir, c.expected);
  }

  // No folder the platform can name: a clear error, and nothing written.
  fs::remove_all(home);
  fs::remove_all(xdg);
  const auto run = play(tree / "bin" / "nighttrail", dir, "", "-u XDG_DATA_HOME -u HOME");
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("--documents"), std::string::npos) << run.output;
  EXPECT_TRUE(filesUnder(dir / "cwd").empty());
  if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}
