// The back key's stack: the newest entry alone gets the key, an entry leaves
// from wherever it stands when it is dropped, and an action may close what
// pushed it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "framework/back_actions.h"

namespace nt {
namespace {

TEST(BackActions, TheNewestEntryAloneGetsTheKey) {
  BackActions back;
  EXPECT_FALSE(back.press()) << "nothing to go back from";
  std::string log;
  BackEntry screen = back.push([&] {
    log += "screen ";
    return true;
  });
  BackEntry choice = back.push([&] {
    log += "choice ";
    return false;  // back means nothing here
  });
  EXPECT_FALSE(back.press());
  EXPECT_EQ(log, "choice ") << "the entry beneath is not tried instead";
  choice.release();
  EXPECT_TRUE(back.press());
  EXPECT_EQ(log, "choice screen ");
}

TEST(BackActions, AnEntryLeavesFromWhereverItStands) {
  BackActions back;
  std::string log;
  auto entry = [&](const char* name) {
    return back.push([&log, name] {
      log += name;
      return true;
    });
  };
  BackEntry a = entry("a");
  std::optional<BackEntry> b = entry("b");
  BackEntry c = entry("c");
  b.reset();  // closed beneath the newest
  back.press();
  c.release();
  back.press();
  EXPECT_EQ(log, "ca");
  {
    BackEntry moved = std::move(a);
    EXPECT_FALSE(a.active());
    EXPECT_TRUE(moved.active());
    back.press();
  }
  EXPECT_EQ(log, "caa");
  EXPECT_TRUE(back.empty()) << "the moved entry left as it went";
  EXPECT_FALSE(back.press());
}

TEST(BackActions, AnActionMayCloseWhatPushedIt) {
  BackActions back;
  int screen = 0;
  BackEntry beneath = back.push([&] { return ++screen > 0; });
  BackEntry sheet;
  sheet = back.push([&] {
    sheet.release();  // the sheet closes, dropping its own entry
    return true;
  });
  EXPECT_TRUE(back.press());
  EXPECT_EQ(screen, 0);
  EXPECT_FALSE(sheet.active());
  EXPECT_TRUE(back.press());
  EXPECT_EQ(screen, 1);
}

}  // namespace
}  // namespace nt
