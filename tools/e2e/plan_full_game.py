#!/usr/bin/python3
"""Plans the end-to-end games the app's tests play through the real UI, from the
board data, and writes them as scripts:

  tests/e2e/full_game.txt    a whole game: night 1 to the hideout (with WAIT, a carriage,
                             an alley, a search, undo of each side), night 2 to the arrest,
                             then the menu and the replay board
  tests/e2e/resume_part1.txt half of night 1, then the app is closed
  tests/e2e/resume_part2.txt the app started anew: Resume Game, then the same position

Every move is checked against the board's rules (tools/e2e/board_rules.py), so the
scripts stay valid when the board is regenerated: run this tool again.
"""
import itertools
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from board_rules import Board  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
B = Board(os.path.join(ROOT, "data", "mapPoints.json"))

MOVE_WAIT = 1600      # a tap's flash, then the marker's journey
STEP_WAIT = 400


class Script:
    def __init__(self, title):
        self.lines = ["# " + title, "# Written by tools/e2e/plan_full_game.py from data/mapPoints.json.", ""]

    def say(self, text):
        self.lines.append("")
        self.lines.append("# " + text)

    def add(self, *cmds):
        self.lines.extend(cmds)

    def tap_spot(self, kind, n, wait=MOVE_WAIT):
        self.add("reveal @%s:%d" % (kind, n), "tap @%s:%d" % (kind, n), "wait %d" % wait)

    def hud(self, name, wait=STEP_WAIT):
        self.add("tap @hud.%s" % name, "wait %d" % wait)

    def end_turn(self):
        self.add("wait 300")
        self.hud("nextTurn", 600)

    def text(self):
        return "\n".join(self.lines) + "\n"


def far_crossings(avoid_spots, count, taken=()):
    """Crossings touching none of the spots, none next to them, spread out."""
    near = set()
    for s in avoid_spots:
        near.update(B.links[s])
        for c in B.links[s]:
            near.update(B.reach(c))
    out = []
    for c in sorted(B.det):
        if c in near or c in taken:
            continue
        if all(B.detective_steps(c, o, 2) is None for o in out):
            out.append(c)
        if len(out) == count:
            return out
    raise SystemExit("no far crossings")


def plan_night1():
    for h, c1 in itertools.product(sorted(B.jack), sorted(B.jack)):
        if h == c1 or h < 60:
            continue
        # Jack: C1 -> X1 (plain), X1 -> X2 -> X3 (carriage), X3 -> X4 (alley), X4 -> H (plain).
        for x4 in B.jack[h]["connected"]:
            if x4 in (h, c1) or B.jack_route(x4, h) is None:
                continue
            for x3 in B.neighbours[x4]:
                if x3 in (h, c1, x4):
                    continue
                for x1 in B.jack[c1]["connected"]:
                    if x1 in (h, x3, x4) or B.jack_route(c1, x1) is None:
                        continue
                    for x2 in B.jack[x1]["connected"]:
                        if x2 in (h, c1) or x2 == x1:
                            continue
                        if B.jack_route(x1, x2, carriage=True) is None or x3 == x1:
                            continue
                        if B.jack_route(x2, x3, carriage=True) is None:
                            continue
                        path = [c1, x1, x2, x3, x4, h]
                        return h, path
    raise SystemExit("no night-1 path")


class GamePlan:
    """The places of the planned game, shared by the tools that write its scripts."""


def plan_game():
    g = GamePlan()
    h, path = plan_night1()
    c1, x1, x2, x3, x4, _ = path
    # Detective 2 watches the crime scene from a crossing the first move does not need.
    route1 = B.jack_route(c1, x1)
    watch = [c for c in B.links[c1] if c not in route1]
    if not watch:
        raise SystemExit("no crossing to watch the crime from")
    d2 = watch[0]
    if B.jack_route(c1, x1, blocked={d2}) is None:
        raise SystemExit("the watcher blocks the first move")
    others = far_crossings(path, 4, taken={d2})
    d1, d3, d4, d5 = others
    # Detective 1 makes one step on two turns, still far from Jack's path.
    d1_steps = []
    cur = d1
    for _ in range(2):
        nxt = next(n for n in B.reach(cur) if n not in B.links[x3] and n not in B.links[x4]
                   and n not in B.links[h] and n not in (d2, d3, d4, d5) + tuple(d1_steps))
        d1_steps.append(nxt)
        cur = nxt
    blocked = {d2, d3, d4, d5, cur}
    if B.jack_route(x4, h, blocked=blocked) is None:
        raise SystemExit("the last move is blocked")
    placements = [d1, d2, d3, d4, d5]

    # Night 2: crime C2, an alley step to Y, detective 3 placed next to Y makes the arrest.
    for c2 in sorted(B.jack, reverse=True):
        if c2 in (c1,):
            continue
        for y in B.neighbours[c2]:
            ks = [k for k in B.links[y] if k not in B.links[c2]]
            if ks:
                break
        else:
            continue
        break
    k = ks[0]
    night2 = [k] + far_crossings([c2, y], 4, taken={k})
    # Detective 3 is the arresting one: it is placed third.
    night2_order = [night2[1], night2[2], k, night2[3], night2[4]]
    g.h, g.path, g.watch, g.placements, g.d1_steps = h, path, d2, placements, d1_steps
    g.c2, g.y, g.arrest_from, g.night2_order = c2, y, k, night2_order
    return g


def main():
    g = plan_game()
    h, path, placements, d1_steps = g.h, g.path, g.placements, g.d1_steps
    c1, x1, x2, x3, x4, _ = path
    c2, y, k, night2_order = g.c2, g.y, g.arrest_from, g.night2_order

    # ---- the whole game ----
    s = Script("A whole game through the real UI: night 1 to the hideout, night 2 to the arrest, then the replay.")
    s.say("the menu")
    s.add("wait 500", "shot out/menu.png", "dump out/menu_fresh.json", "tap @newGame", "wait 400", "tap @mode.open", "wait 800")
    s.say("night 0: Jack chooses his hideout")
    s.tap_spot("jack", h, 800)
    s.say("the wait overlay: three WAITs, then KILL (the night starts at move 2)")
    s.add("shot out/wait.png")
    for _ in range(3):
        s.add("tap @wait.wait", "wait 150")
    s.add("tap @wait.kill", "wait 400")
    s.say("move 2: the crime")
    s.tap_spot("jack", c1)
    s.end_turn()
    s.say("detectives place their pieces")
    for i, c in enumerate(placements, 1):
        s.hud("detective%d" % i, 1200)
        s.tap_spot("detective", c)
    s.add("shot out/detectives.png")
    s.end_turn()
    s.say("move 3: Jack moves, takes it back, moves again")
    s.tap_spot("jack", x1)
    s.hud("undo", 800)
    s.tap_spot("jack", x1)
    s.end_turn()
    s.say("detectives: a search of the crime scene finds a clue; detective 1 steps, undoes, steps")
    s.hud("detective2", 1200)
    s.tap_spot("jack", c1, 800)
    s.hud("detective1", 1200)
    s.tap_spot("detective", d1_steps[0])
    s.hud("undo", 800)
    s.tap_spot("detective", d1_steps[0])
    s.end_turn()
    s.say("move 4: the carriage, two moves in one turn")
    s.hud("carriage", 300)
    s.tap_spot("jack", x2)
    s.tap_spot("jack", x3)
    s.end_turn()
    s.say("detectives at move 5: detective 1 steps on")
    s.hud("detective1", 1200)
    s.tap_spot("detective", d1_steps[1])
    s.end_turn()
    s.say("move 6: the alley, straight through the block")
    s.hud("alley", 300)
    s.tap_spot("jack", x4)
    s.end_turn()
    s.end_turn()
    s.say("move 7: home to the hideout, and in")
    s.tap_spot("jack", h, 1800)
    s.add("tap @hideout.enterHideout", "wait 600", "shot out/escaped.png", "tap @sheet.backdrop", "wait 400")
    s.say("night 2: KILL at once, the crime, five placements")
    s.add("tap @wait.kill", "wait 400")
    s.tap_spot("jack", c2)
    s.end_turn()
    for i, c in enumerate(night2_order, 1):
        s.hud("detective%d" % i, 1200)
        s.tap_spot("detective", c)
    s.end_turn()
    s.say("move 6: Jack slips through an alley, next to detective 3")
    s.hud("alley", 300)
    s.tap_spot("jack", y)
    s.end_turn()
    s.say("detective 3 searches Jack's spot: ARREST")
    s.hud("detective3", 1200)
    s.tap_spot("jack", y, 800)
    s.add("tap @arrest.arrest", "wait 800", "shot out/gameover.png", "dump out/gameover.json")
    s.say("back to the menu, which now offers the replay")
    s.add("tap @sheet.quitToMenu", "wait 800", "dump out/menu_after.json", "tap @watchReplay", "wait 1200")
    s.say("the replay: forward three steps, rewind one, forward, then play the nights through")
    for _ in range(3):
        s.hud("forward", 2000)
    s.hud("rewind", 800)
    s.hud("forward", 2000)
    s.hud("play", 40000)
    s.add("shot out/replay_night1.png", "tap @sheet.backdrop", "wait 400")
    s.hud("play", 30000)
    s.add("shot out/replay_end.png", "dump out/replay_end.json", "quit")
    write("full_game.txt", s.text())

    # ---- resume: half a night, then a new start ----
    p1 = Script("Half of night 1, then the app is closed (the game was saved after every action).")
    p1.add("wait 500", "tap @newGame", "wait 400", "tap @mode.open", "wait 800")
    p1.tap_spot("jack", h, 800)
    p1.add("tap @wait.kill", "wait 400")
    p1.tap_spot("jack", c1)
    p1.end_turn()
    for i, c in enumerate(placements, 1):
        p1.hud("detective%d" % i, 1200)
        p1.tap_spot("detective", c)
    p1.end_turn()
    p1.tap_spot("jack", x1)
    p1.end_turn()
    p1.hud("detective1", 1200)
    p1.tap_spot("detective", d1_steps[0])
    p1.add("wait 500", "dump out/before_quit.json", "quit")
    write("resume_part1.txt", p1.text())

    p2 = Script("The app started anew: New Game offers Resume Game, which plays the night back to where it stopped.")
    p2.add("wait 500", "dump out/menu_resumable.json", "tap @newGame", "wait 400", "tap @resume.resumeGame")
    p2.add("wait 20000", "dump out/after_resume.json", "quit")
    write("resume_part2.txt", p2.text())
    print("hideout %d, night 1 %s, placements %s, detective 1 steps %s; night 2 crime %d, alley to %d, arrest from %d"
          % (h, path, placements, d1_steps, c2, y, k))


def write(name, text):
    path = os.path.join(ROOT, "tests", "e2e", name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
