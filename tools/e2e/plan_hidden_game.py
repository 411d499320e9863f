#!/usr/bin/python3
"""Writes the whole game of tests/e2e/full_game.txt played with one device passed
round (Hidden Jack), in two runs of the app:

  tests/e2e/hidden_game_part1.txt  New Game in Hidden Jack, night 1 to the middle of a
                                   detectives' turn (an undo back into Jack's turn, an
                                   empty search, a clue found, an arrest of no one), then
                                   the app is closed
  tests/e2e/hidden_game_twin_part1.txt  the same, with Jack hiding elsewhere by another first move
  tests/e2e/hidden_game_part2.txt  the app started anew: Resume Game behind the covers,
                                   night 1 to the hideout, night 2 to the arrest, the replay

The places are those of plan_full_game.py (the same board rules, the same planning), so
the two games can be told apart only by how they are played. The dumps and shots land
in out/, named after the moment they show.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from plan_full_game import B, Script, plan_game, write  # noqa: E402

HOLD_MS = 600        # a little longer than the cover asks for
COVER_WAIT = 200


class HiddenScript(Script):
    def jack_cover(self, dump=None):
        """Jack's cover is up: look (if asked), then hold it away."""
        if dump:
            self.add("dump out/%s.json" % dump)
        self.add("hold @cover.hold %d" % HOLD_MS, "wait %d" % COVER_WAIT)

    def detectives_cover(self, dump=None):
        if dump:
            self.add("dump out/%s.json" % dump)
        self.add("tap @cover.continue", "wait %d" % COVER_WAIT)

    def search(self, spot, answer, wait=800):
        """A search tap asks CLUE or ARREST wherever Jack is."""
        self.tap_spot("jack", spot, 600)
        self.add("tap @arrest.%s" % answer, "wait %d" % wait)


def not_on(spots, trail):
    out = [s for s in spots if s not in trail]
    if not out:
        raise SystemExit("no location beside the trail to search")
    return out[0]


def part1(title, g, h, x1, empty, nobody):
    """Night 1 to the middle of a detectives' turn, Jack hiding at h and moving first to x1."""
    c1 = g.path[0]
    p1 = HiddenScript(title)
    p1.say("the menu: New Game asks how the game is played")
    p1.add("wait 500", "tap @newGame", "wait 400", "dump out/mode_choice.json", "tap @mode.hidden", "wait 800")
    p1.say("Jack's cover: a quick tap lifts nothing, a held finger does")
    p1.add("shot out/jack_cover.png", "dump out/start_cover.json", "tap @cover.hold", "wait 300",
           "dump out/start_quick_tap.json")
    p1.jack_cover()
    p1.add("dump out/start_jack.json")
    p1.say("night 0: the hideout, then KILL at once and the crime")
    p1.tap_spot("jack", h, 800)
    p1.add("tap @wait.kill", "wait 400")
    p1.tap_spot("jack", c1)
    p1.end_turn()
    p1.say("the detectives' cover comes with the frame after the tap")
    p1.add("shot out/detectives_cover.png", "dump out/placing_cover.json")
    p1.say("a tap beside the cover's control reaches nothing beneath it")
    p1.add("tap @hud.nextTurn", "wait 300")
    p1.detectives_cover("placing_stray_tap")
    for i, c in enumerate(g.placements, 1):
        p1.hud("detective%d" % i, 1200)
        p1.tap_spot("detective", c)
    p1.add("dump out/placed.json")
    p1.end_turn()
    p1.say("move 3: Jack moves behind his cover")
    p1.jack_cover("move3_cover")
    p1.tap_spot("jack", x1)
    p1.add("dump out/move3_jack.json", "shot out/move3_jack.png")
    p1.end_turn()
    p1.detectives_cover()
    p1.say("an undo at the start of the detectives' turn goes back into Jack's: his cover first")
    p1.hud("undo", 800)
    p1.add("dump out/undo_cover.json", "shot out/undo_cover.png")
    p1.jack_cover()
    p1.add("dump out/undo_jack.json")
    p1.end_turn()
    p1.detectives_cover()
    p1.say("detective 2 searches beside the crime: nothing at %d, nor at the crime scene %d (both marked)"
           % (empty, c1))
    p1.hud("detective2", 1200)
    p1.search(empty, "clue")
    p1.add("dump out/searched_empty.json", "shot out/searched_empty.png")
    p1.search(c1, "clue")
    p1.add("dump out/searched_crime.json")
    p1.say("detective 3 arrests at %d: no one here" % nobody)
    p1.hud("detective3", 1200)
    p1.search(nobody, "arrest")
    p1.add("wait 500", "dump out/before_quit.json", "shot out/before_quit.png", "quit")
    return p1


def twin_secret(g, h, x1, searched):
    """Another hideout and first move that every public fact of the first turns allows."""
    c1 = g.path[0]
    keep = {c1, h, x1} | searched
    for x in B.jack[c1]["connected"]:
        if x in keep or B.jack_route(c1, x, blocked=set(g.placements)) is None:
            continue
        for h2 in sorted(B.jack):
            if h2 not in keep and h2 != x and h2 not in B.jack[x]["connected"]:
                return h2, x
    raise SystemExit("no twin for Jack's secret")


def main():
    g = plan_game()
    c1, x1, x2, x3, x4, h = g.path
    trail = g.path
    empty = not_on(B.det[g.watch]["jacks"], trail)       # the watcher's search that holds nothing
    if c1 not in B.det[g.watch]["jacks"]:
        raise SystemExit("the watcher cannot search the crime scene")
    nobody = not_on(B.det[g.placements[2]]["jacks"], trail)  # detective 3 arrests no one there
    # Once Jack has moved on, the watcher steps beside his first move and finds its clue.
    taken = set(g.placements) | set(g.d1_steps)
    beside = [c for c in B.reach(g.watch) if x1 in B.det[c]["jacks"] and c not in taken]
    if not beside or B.jack_route(x4, h, blocked=taken - {g.watch} | {beside[0]}) is None:
        raise SystemExit("no crossing beside Jack's first move for the watcher")
    clue_from = beside[0]

    write("hidden_game_part1.txt", part1("Hidden Jack, night 1 to the middle of a detectives' turn; then the app is closed.",
                                         g, h, x1, empty, nobody).text())
    # Its twin: the same public facts (the crime, the detectives, every search and its answer), but
    # Jack hides elsewhere and takes another first step. Nothing the detectives see may tell them apart.
    h2, x1b = twin_secret(g, h, x1, {empty, nobody})
    write("hidden_game_twin_part1.txt",
          part1("The twin of hidden_game_part1.txt: Jack hides at %d and steps first to %d; the rest is the same." % (h2, x1b),
                g, h2, x1b, empty, nobody).text())

    p2 = HiddenScript("Hidden Jack resumed in the middle of a detectives' turn, played to the arrest; then the replay.")
    p2.say("Resume Game catches up behind a cover, then shows the detectives' cover")
    p2.add("wait 500", "tap @newGame", "wait 400", "tap @resume.resumeGame", "wait 1000",
           "dump out/catch_up.json", "shot out/catch_up.png", "wait 20000", "dump out/resumed_cover.json",
           "shot out/resumed_cover.png")
    p2.detectives_cover()
    p2.add("dump out/resumed.json", "shot out/resumed.png")
    p2.say("the detectives' turn goes on: detective 1 steps")
    p2.hud("detective1", 1200)
    p2.tap_spot("detective", g.d1_steps[0])
    p2.end_turn()
    p2.say("move 4: the carriage")
    p2.jack_cover()
    p2.hud("carriage", 300)
    p2.tap_spot("jack", x2)
    p2.tap_spot("jack", x3)
    p2.end_turn()
    p2.detectives_cover()
    p2.hud("detective1", 1200)
    p2.tap_spot("detective", g.d1_steps[1])
    p2.say("detective 2 steps beside Jack's first move and finds its clue at %d" % x1)
    p2.hud("detective2", 1200)
    p2.tap_spot("detective", clue_from)
    p2.search(x1, "clue")
    p2.add("dump out/clue_found.json", "shot out/clue_found.png")
    p2.end_turn()
    p2.say("move 6: the alley")
    p2.jack_cover()
    p2.hud("alley", 300)
    p2.tap_spot("jack", x4)
    p2.end_turn()
    p2.detectives_cover()
    p2.end_turn()
    p2.say("move 7: home to the hideout, and in")
    p2.jack_cover()
    p2.tap_spot("jack", h, 1800)
    p2.say("the night's end is for everyone to see; once its sheet is closed, the next night is Jack's")
    p2.add("tap @hideout.enterHideout", "wait 600", "dump out/escaped.json", "shot out/escaped.png",
           "tap @sheet.backdrop", "wait 400")
    p2.jack_cover("night2_cover")
    p2.add("dump out/night2_start.json")
    p2.say("night 2: KILL at once, the crime, five placements")
    p2.add("tap @wait.kill", "wait 400")
    p2.tap_spot("jack", g.c2)
    p2.end_turn()
    p2.detectives_cover()
    for i, c in enumerate(g.night2_order, 1):
        p2.hud("detective%d" % i, 1200)
        p2.tap_spot("detective", c)
    p2.end_turn()
    p2.say("move 6: Jack slips through an alley, next to detective 3")
    p2.jack_cover()
    p2.hud("alley", 300)
    p2.tap_spot("jack", g.y)
    p2.end_turn()
    p2.detectives_cover()
    p2.say("detective 3 searches Jack's location: ARREST")
    p2.hud("detective3", 1200)
    p2.search(g.y, "arrest")
    p2.add("dump out/gameover.json", "shot out/gameover.png")
    p2.say("the menu, then the replay shows everything")
    p2.add("tap @sheet.quitToMenu", "wait 800", "tap @watchReplay", "wait 1200")
    p2.hud("forward", 2000)
    p2.add("dump out/replay_step.json", "shot out/replay_step.png")
    p2.hud("play", 40000)
    p2.add("tap @sheet.backdrop", "wait 400")
    p2.hud("play", 30000)
    p2.add("dump out/replay_end.json", "shot out/replay_end.png", "quit")
    write("hidden_game_part2.txt", p2.text())
    print("twin: hideout %d, first move %d" % (h2, x1b))
    print("hideout %d, trail %s; searched %d and %d, no one at %d, clue at %d from %d; night 2 arrest at %d"
          % (h, trail, empty, c1, nobody, x1, clue_from, g.y))


if __name__ == "__main__":
    main()
