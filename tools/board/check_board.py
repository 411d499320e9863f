#!/usr/bin/python3
"""Checks data/mapPoints.json against everything the board must satisfy and prints
each failure. Exit status 0 when the board is sound. (The C++ test suite holds the
binding copy of these checks; this one is for working on the generator.)
Usage: /usr/bin/python3 tools/board/check_board.py [path]
"""

import collections
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import board_plan as plan  # noqa: E402
import geometry as geo  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DISC_CLEARANCE = 34    # a crossing's centre stays this far from any location's centre
STREET_CLEARANCE = 27  # a street passes no other location closer than this


def street_segments(data):
    pos = {("j", j["spot"]): (j["x"], j["y"]) for j in data["jack"]}
    pos.update({("d", d["id"]): (d["x"], d["y"]) for d in data["detective"]})
    segs = set()
    for d in data["detective"]:
        for n in d["jacks"]:
            segs.add((("d", d["id"]), ("j", n)))
        for l in d["links"]:
            segs.add(tuple(sorted([("d", d["id"]), ("d", l)])))
    return pos, sorted(segs)


def faces(pos, segs):
    """Faces of the planar street graph: lists of nodes, outer face excluded."""
    nbr = collections.defaultdict(set)
    for a, b in segs:
        nbr[a].add(b)
        nbr[b].add(a)
    order = {}
    for v, ns in nbr.items():
        order[v] = sorted(ns, key=lambda w: math.atan2(pos[w][1] - pos[v][1], pos[w][0] - pos[v][0]))
    seen = set()
    out = []
    for v in sorted(nbr):
        for w in order[v]:
            if (v, w) in seen:
                continue
            face, a, b = [], v, w
            while (a, b) not in seen:
                seen.add((a, b))
                face.append(a)
                ring = order[b]
                a, b = b, ring[(ring.index(a) - 1) % len(ring)]
            area = geo.polygon_area([pos[n] for n in face])
            out.append((area, face))
    # With y pointing down and this turning rule, bounded faces have positive area;
    # the outer face of each connected piece is the negative one.
    return [f for area, f in out if area > 0]


def check(data):
    errors = []
    fail = errors.append
    jack = data["jack"]
    det = data["detective"]
    nb = data["neighbourPoints"]
    prox = data["proxyPoints"]
    if [j["spot"] for j in jack] != list(range(1, 196)) or len(nb) != 195:
        return ["invariant 1"]
    if [d["id"] for d in det] != list(range(1, len(det) + 1)):
        return ["invariant 2"]
    conn = {j["spot"]: j["connected"] for j in jack}
    for n, row in plan.FIXED_CONNECTED.items():
        if conn[n] != row:
            fail("connected of %d is %s" % (n, conn[n]))
    for n, (x, y) in [(1, (381, 69)), (43, (224, 407)), (125, (1153, 812)), (195, (1465, 1275))]:
        if (jack[n - 1]["x"], jack[n - 1]["y"]) != (x, y):
            fail("position of %d" % n)
    for cid, (p, jacks, links) in plan.FIXED_CROSSINGS.items():
        d = det[cid - 1]
        if ((d["x"], d["y"]), d["jacks"], d["links"]) != (p, jacks, links):
            fail("crossing %d is %s" % (cid, d))
    if prox != [{"id": 1, "x": 564, "y": 240, "jacks": [26, 28]}, {"id": 2, "x": 473, "y": 448, "jacks": [47, 45]}]:
        fail("proxy points")
    for n, row in plan.ALLEY_ORDER.items():
        if nb[n - 1] != row:
            fail("alley list of %d is %s" % (n, nb[n - 1]))
    if 29 in conn[8] or 30 in conn[8]:
        fail("8 is connected to 29 or 30")
    xs = [j["x"] for j in jack]
    ys = [j["y"] for j in jack]
    if (min(xs), max(xs), min(ys), max(ys)) != (plan.X_MIN, plan.X_MAX, plan.Y_MIN, plan.Y_MAX):
        fail("ranges %s" % ((min(xs), max(xs), min(ys), max(ys)),))
    for n, c in conn.items():
        if not 2 <= len(c) <= 15 or c != sorted(set(c)) or n in c or any(not 1 <= v <= 195 for v in c):
            fail("connected of %d: %s" % (n, c))
        for v in c:
            if n not in conn[v]:
                fail("one-way connected %d -> %d" % (v, n))
    lens = collections.Counter(len(l) for l in nb)
    for i, l in enumerate(nb, 1):
        if len(l) > 12 or len(set(l)) != len(l) or i in l or any(not 1 <= v <= 195 for v in l):
            fail("alley list %d: %s" % (i, l))
        for v in l:
            if 1 <= v <= 195 and i not in nb[v - 1]:
                fail("alley %d -> %d one way" % (i, v))
    if lens[12] != 2:
        fail("%d alley lists of 12: %s" % (lens[12], [i for i, l in enumerate(nb, 1) if len(l) == 12]))
    overlaps = [(a["spot"], b["spot"]) for a in jack for b in jack
                if a["spot"] < b["spot"] and abs(a["x"] - b["x"]) < 48 and abs(a["y"] - b["y"]) < 48]
    if len(overlaps) != 15:
        fail("%d overlapping pairs" % len(overlaps))
    n_det = len(det)
    for d in det:
        if any(not 1 <= v <= 195 for v in d["jacks"]) or any(not 1 <= l <= n_det for l in d["links"]):
            fail("crossing %d refers outside" % d["id"])
    listed = collections.Counter(v for p in prox for v in set(p["jacks"]))
    if any(c > 1 for c in listed.values()):
        fail("invariant 4")

    # The model: connected = the locations touching one group of linked crossings, plus passages.
    parent = list(range(n_det + 1))

    def find(a):
        while parent[a] != a:
            parent[a] = parent[parent[a]]
            a = parent[a]
        return a
    for d in det:
        for l in d["links"]:
            parent[find(d["id"])] = find(l)
    touched = collections.defaultdict(set)
    for d in det:
        touched[find(d["id"])] |= set(d["jacks"])
    model = collections.defaultdict(set)
    for group in touched.values():
        for v in group:
            model[v] |= group - {v}
    for p in prox:
        for v in p["jacks"]:
            model[v] |= set(p["jacks"]) - {v}
    for n in conn:
        if set(conn[n]) != model[n]:
            fail("connected of %d is not its junctions: %s vs %s" % (n, conn[n], sorted(model[n])))

    # Playable: every listed move of Jack has a route; every crossing reaches every other.
    links_of = collections.defaultdict(list)
    for d in det:
        for v in d["jacks"]:
            if d["id"] not in links_of[v]:
                links_of[v].append(d["id"])
    proxy_of = {v: p for p in prox for v in p["jacks"]}
    for b, c in conn.items():
        for a in c:
            if a in proxy_of and b in proxy_of[a]["jacks"]:
                continue
            frontier, seen, ok = list(links_of[a]), set(links_of[a]), False
            while frontier and not ok:
                q = frontier.pop()
                if b in det[q - 1]["jacks"]:
                    ok = True
                for l in det[q - 1]["links"]:
                    if l not in seen:
                        seen.add(l)
                        frontier.append(l)
            if not ok:
                fail("no route %d -> %d" % (a, b))
    reach = {}
    for d in det:
        r = set(d["links"])
        for v in d["jacks"]:
            r |= set(links_of[v])
        r.discard(d["id"])
        reach[d["id"]] = r
    for s in range(1, n_det + 1):
        seen, frontier = {s}, [s]
        while frontier:
            for t in reach[frontier.pop()]:
                if t not in seen:
                    seen.add(t)
                    frontier.append(t)
        if len(seen) != n_det:
            fail("crossing %d reaches only %d" % (s, len(seen)))
            break
    one_way = [(d["id"], l) for d in det for l in d["links"] if d["id"] not in det[l - 1]["links"]]
    if len(one_way) > 5:
        fail("%d one-way links" % len(one_way))
    diffs = [abs(a - b) for a, c in conn.items() for b in c]
    mean = sum(diffs) / len(diffs)

    # The map: streets do not cross, crossings stand clear of the discs, blocks give the alleys.
    pos, segs = street_segments(data)
    for i in range(len(segs)):
        for j in range(i + 1, len(segs)):
            a, b = segs[i]
            c, d = segs[j]
            if len({a, b, c, d}) == 4 and geo.segments_cross(pos[a], pos[b], pos[c], pos[d]):
                fail("streets cross: %s %s" % (segs[i], segs[j]))
    for d in det:
        for j in jack:
            if geo.dist((d["x"], d["y"]), (j["x"], j["y"])) < DISC_CLEARANCE:
                fail("crossing %d under disc %d" % (d["id"], j["spot"]))
    for a, b in segs:
        for j in jack:
            if ("j", j["spot"]) in (a, b):
                continue
            if geo.point_segment_distance((j["x"], j["y"]), pos[a], pos[b]) < STREET_CLEARANCE:
                fail("street %s-%s runs over disc %d" % (a, b, j["spot"]))
    block_alley = collections.defaultdict(set)
    for f in faces(pos, segs):
        spots = {n for kind, n in f if kind == "j"}
        for v in spots:
            block_alley[v] |= spots - {v}
    for i, l in enumerate(nb, 1):
        if set(l) != block_alley[i]:
            fail("alley list %d is not its blocks: %s vs %s" % (i, sorted(l), sorted(block_alley[i])))
    stats = {
        "crossings": n_det,
        "connected mean": round(sum(len(c) for c in conn.values()) / 195, 2),
        "alley mean": round(sum(len(l) for l in nb) / 195, 2),
        "number gap mean": round(mean, 2),
        "number gap max": max(diffs),
        "one-way links": len(one_way),
        "overlaps": overlaps,
        "connected sizes": sorted(collections.Counter(len(c) for c in conn.values()).items()),
        "alley sizes": sorted(lens.items()),
    }
    return errors, stats


def main(argv):
    path = argv[1] if len(argv) > 1 else os.path.join(ROOT, "data", "mapPoints.json")
    with open(path) as f:
        data = json.load(f)
    result = check(data)
    if isinstance(result, list):
        errors, stats = result, {}
    else:
        errors, stats = result
    for k, v in stats.items():
        print("%s: %s" % (k, v))
    for e in errors[:60]:
        print("FAIL", e)
    print("%d failures" % len(errors))
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
