/*
 * Plays the opening of night 1 with plain spot numbers: hideout 100, Jack in at 20, the turn
 * handed over, detective 1 placed.
 */
#include <gtest/gtest.h>
#include "game/support/game_rig.h"
using namespace nt::game;
using namespace nt::game::testing;
TEST(Smoke, Begins) {
  GameRig rig;
  rig.beginGame(100, 5);
  EXPECT_EQ(rig->night(), 1);
  EXPECT_TRUE(rig.tapJack(20));
  rig.settle();
  EXPECT_TRUE(rig->pieces().jack.inplay);
  rig->toggleCurrentPlayer();
  rig.settle();
  EXPECT_EQ(rig->currentPlayer(), Side::Detective);
  rig->setActiveDetective(1);
  EXPECT_TRUE(rig.tapDetective(171));
}
