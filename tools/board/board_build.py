"""Builds the board as a street map.

The town is a planar map whose corners are the 195 locations. Its faces are either
city blocks or street junction areas (see board_plan). From the faces follow:
  - a street with one crossing between two locations that separate two blocks (or a
    block and the edge of town): the crossing touches both locations;
  - inside every junction area, a short street of linked crossings that touches each
    location on its rim;
  - `connected`: the locations touching one group of linked crossings, or one passage;
  - alley neighbours: the locations on the rim of one block.
"""

import math
import random

import board_plan as plan
import geometry as geo

ROWS = 12
ROW_STEP = (plan.Y_MAX - plan.Y_MIN) / (ROWS - 1)
COL_STEP = 100.0
JUNCTION_SHARE = 0.42
MERGE_SHARE = 0.5
OVERLAP_PAIRS = 15
SEED = 1888


class Board:
    """Everything the generator derives; `lists()` turns it into the data file's lists."""

    def __init__(self):
        self.points = []      # index -> (x, y)
        self.label = {}       # index -> location number (hand-placed points)
        self.row = {}         # index -> grid row (generated points)
        self.tris = []
        self.faces = []       # dicts: tris (set), kind, fixed (bool), cycle (list of indices)


# ---------------------------------------------------------------- points

def _district_polygons():
    return [[plan.LOCATIONS[n] for n in cycle] for cycle, _ in plan.FACES]


def _keep_generated(p, hand, polygons):
    if any(geo.dist(p, q) < 90 for q in hand):
        return False
    for poly in polygons:
        if geo.point_in_polygon(p, poly):
            return False
        if any(geo.point_segment_distance(p, poly[i], poly[(i + 1) % len(poly)]) < 55
               for i in range(len(poly))):
            return False
    # The corner north-west of 1 stays open country, so 1, 24 and 43 face the edge of town.
    if p[0] < 300 and p[1] < 620:
        return False
    return True


def place_points(board, rng):
    hand = list(plan.LOCATIONS.values())
    polygons = _district_polygons()
    for number, pos in sorted(plan.LOCATIONS.items()):
        board.label[len(board.points)] = number
        board.points.append(pos)
    generated = []
    for r in range(ROWS):
        y0 = plan.Y_MIN + r * ROW_STEP
        offset = 0.0 if r % 2 == 0 else COL_STEP / 2
        x = plan.X_MIN + offset
        while x <= plan.X_MAX + 0.1:
            jx = rng.uniform(-16, 16)
            jy = rng.uniform(-14, 14)
            if r == 0:
                jy = rng.uniform(8, 24)
            if r == ROWS - 1:
                jy = rng.uniform(-24, -8)
            p = (min(plan.X_MAX, max(plan.X_MIN, x + jx)), y0 + jy)
            if _keep_generated(p, hand, polygons):
                generated.append((r, p))
            x += COL_STEP
    need = 195 - len(hand)
    if len(generated) < need:
        raise ValueError("only %d generated places for %d" % (len(generated), need))
    # Drop surplus places from the edge of town, farthest from the centre first.
    centre = ((plan.X_MIN + plan.X_MAX) / 2, (plan.Y_MIN + plan.Y_MAX) / 2)
    while len(generated) > need:
        far = max(generated, key=lambda rp: (abs(rp[1][0] - centre[0]) / 910 + abs(rp[1][1] - centre[1]) / 616,
                                             rp[1]))
        generated.remove(far)
    _pin_extremes(generated)
    _make_overlaps(generated, rng)
    for r, p in generated:
        board.row[len(board.points)] = r
        board.points.append((int(round(p[0])), int(round(p[1]))))


def _pin_extremes(generated):
    """The town spans exactly x 150..1970 and y 54..1286: pin one place to each edge."""
    def pin(key, axis, value):
        i = min(range(len(generated)), key=key)
        r, p = generated[i]
        p = list(p)
        p[axis] = value
        generated[i] = (r, tuple(p))
    pin(lambda i: generated[i][1][0], 0, plan.X_MIN)
    pin(lambda i: -generated[i][1][0], 0, plan.X_MAX)
    pin(lambda i: -generated[i][1][1], 1, plan.Y_MAX)
    for i, (r, p) in enumerate(generated):
        generated[i] = (r, (min(plan.X_MAX, max(plan.X_MIN, p[0])), min(plan.Y_MAX, max(plan.Y_MIN, p[1]))))


def _make_overlaps(generated, rng):
    """Squeezes pairs of neighbours in one row together until their 48 x 48 tap areas
    overlap at a corner (44 px apart each way), as on a crowded old street."""
    hand = list(plan.LOCATIONS.values())
    chosen = []
    order = sorted(range(len(generated)), key=lambda i: (generated[i][0], generated[i][1][0]))
    pairs = []
    for a, b in zip(order, order[1:]):
        (ra, pa), (rb, pb) = generated[a], generated[b]
        if ra == rb and pb[0] - pa[0] < 130 and 2 <= ra <= ROWS - 3:
            pairs.append((a, b))
    rng.shuffle(pairs)
    used = set()
    for a, b in pairs:
        if len(chosen) == OVERLAP_PAIRS:
            break
        if a in used or b in used:
            continue
        (ra, pa), (rb, pb) = generated[a], generated[b]
        mid = ((pa[0] + pb[0]) / 2, (pa[1] + pb[1]) / 2)
        sign = 1 if rng.random() < 0.5 else -1
        na = (mid[0] - 22, mid[1] - 22 * sign)
        nb = (mid[0] + 22, mid[1] + 22 * sign)
        others = [p for i, (_, p) in enumerate(generated) if i not in (a, b)] + hand
        if any(geo.dist(na, q) < 90 or geo.dist(nb, q) < 90 for q in others):
            continue
        generated[a] = (ra, na)
        generated[b] = (rb, nb)
        used |= {a, b}
        chosen.append((a, b))
    if len(chosen) != OVERLAP_PAIRS:
        raise ValueError("only %d overlapping pairs placed" % len(chosen))


# ---------------------------------------------------------------- faces

def _cycle_of(board, tri_set):
    """The rim of a set of triangles as one cycle of point indices, or None."""
    directed = set()
    for ti in tri_set:
        t = board.tris[ti]
        for a, b in ((t[0], t[1]), (t[1], t[2]), (t[2], t[0])):
            directed.add((a, b))
    rim = [(a, b) for a, b in directed if (b, a) not in directed]
    nxt = {}
    for a, b in rim:
        if a in nxt:
            return None
        nxt[a] = b
    start = min(nxt)
    cycle = [start]
    while True:
        b = nxt[cycle[-1]]
        if b == start:
            break
        if b in cycle:
            return None
        cycle.append(b)
    return cycle if len(cycle) == len(rim) else None


def triangulate(board):
    index = {n: i for i, n in board.label.items()}
    tris = geo.delaunay(board.points)
    for cycle, _ in plan.FACES:
        for a, b in zip(cycle, cycle[1:] + cycle[:1]):
            tris = geo.force_edge(board.points, tris, index[a], index[b])
    board.tris = tris
    owner = {}
    for fi, (cycle, kind) in enumerate(plan.FACES):
        poly = [plan.LOCATIONS[n] for n in cycle]
        members = set()
        for ti, t in enumerate(tris):
            c = tuple(sum(board.points[v][k] for v in t) / 3 for k in (0, 1))
            if geo.point_in_polygon(c, poly):
                members.add(ti)
                if ti in owner:
                    raise ValueError("faces %s overlap" % cycle)
                owner[ti] = fi
        rim = _cycle_of(board, members)
        if rim is None or sorted(board.label[v] for v in rim) != sorted(cycle):
            raise ValueError("face %s is not a clean part of the triangulation: %s"
                             % (cycle, rim and [board.label.get(v, v) for v in rim]))
        board.faces.append({"tris": members, "kind": kind, "fixed": True, "cycle": rim})
    active = set(range(len(tris))) - set(owner)
    _drop_outside(board, active)
    for ti in sorted(active):
        board.faces.append({"tris": {ti}, "kind": "block", "fixed": False, "cycle": list(tris[ti])})


def _drop_outside(board, active):
    for p in plan.OUTSIDE:
        for ti in list(active):
            if geo.point_in_polygon(p, [board.points[v] for v in board.tris[ti]]):
                active.discard(ti)
    # Thin slivers along the edge of town are not part of it.
    while True:
        em = {}
        fixed = set(range(len(board.tris))) - active
        for ti in active:
            t = board.tris[ti]
            for a, b in ((t[0], t[1]), (t[1], t[2]), (t[2], t[0])):
                em.setdefault((min(a, b), max(a, b)), []).append(ti)
        owned = {}
        for f in board.faces:
            for ti in f["tris"]:
                t = board.tris[ti]
                for a, b in ((t[0], t[1]), (t[1], t[2]), (t[2], t[0])):
                    owned.setdefault((min(a, b), max(a, b)), []).append(ti)
        removed = False
        for (a, b), owners in sorted(em.items()):
            if len(owners) != 1 or (a, b) in owned:
                continue
            ti = owners[0]
            w = [v for v in board.tris[ti] if v not in (a, b)][0]
            pa, pb, pw = board.points[a], board.points[b], board.points[w]
            if geo.angle_at(pw, pa, pb) > 128 or geo.dist(pa, pb) > 300:
                active.discard(ti)
                removed = True
        if not removed:
            break
    del fixed


def merge_faces(board, rng):
    """Joins neighbouring generated triangles into larger blocks and junctions."""
    index = {n: i for i, n in board.label.items()}
    forced = [(index[a], index[b]) for _, _, (a, b) in plan.PROXY_POINTS]
    edges = _face_edges(board)
    keys = sorted(edges)
    rng.shuffle(keys)
    keys = [tuple(sorted(e)) for e in forced] + keys
    for key in keys:
        sides = edges.get(key)
        if not sides or len(sides) != 2:
            continue
        f1, f2 = board.faces[sides[0]], board.faces[sides[1]]
        if f1 is f2 or f1["fixed"] or f2["fixed"]:
            continue
        if key not in forced and tuple(reversed(key)) not in forced and rng.random() > MERGE_SHARE:
            continue
        tris = f1["tris"] | f2["tris"]
        cycle = _cycle_of(board, tris)
        if cycle is None or len(cycle) > 5 or not _nice(board, cycle):
            continue
        f1["tris"], f1["cycle"] = tris, cycle
        f2["tris"] = set()
        board.faces = [f for f in board.faces if f["tris"]]
        edges = _face_edges(board)


def _nice(board, cycle):
    poly = [board.points[v] for v in cycle]
    n = len(poly)
    sign = 1 if geo.polygon_area(poly) > 0 else -1
    for i in range(n):
        a, p, b = poly[i - 1], poly[i], poly[(i + 1) % n]
        if geo.orient(a, p, b) * sign < 0 and geo.angle_at(p, a, b) < 165:
            return False
    return True


def _face_edges(board):
    """{(a, b): [face indices on its sides]} over the rims of all faces."""
    out = {}
    for fi, f in enumerate(board.faces):
        c = f["cycle"]
        for a, b in zip(c, c[1:] + c[:1]):
            out.setdefault((min(a, b), max(a, b)), []).append(fi)
    return out


def choose_kinds(board, rng):
    proxies = [p for _, p, _ in plan.PROXY_POINTS]
    for f in board.faces:
        if f["fixed"]:
            continue
        poly = [board.points[v] for v in f["cycle"]]
        if any(geo.point_in_polygon(p, poly) for p in proxies):
            f["kind"] = "block"
            f["proxy"] = True
        else:
            f["kind"] = "junction" if rng.random() < JUNCTION_SHARE else "block"


# ---------------------------------------------------------------- streets

def _junction_crossings(board, f):
    cycle = f["cycle"]
    labels = [board.label.get(v) for v in cycle]
    for key, spec in plan.JUNCTION_CROSSINGS.items():
        if sorted(key) == sorted(x for x in labels if x is not None):
            index = {n: i for i, n in board.label.items()}
            return [(pos, [index[n] for n in jacks]) for pos, jacks in spec]
    poly = [board.points[v] for v in cycle]
    centre = geo.polygon_centroid(poly)
    k = len(cycle)
    m = 1 if k <= 3 else (2 if k <= 5 else 3)
    best = None
    for rot in range(k):
        ring = cycle[rot:] + cycle[:rot]
        arcs, start = [], 0
        for j in range(m):
            size = k // m + (1 if j < k % m else 0)
            arcs.append(ring[start:start + size])
            start += size
        spread = sum(max(geo.dist(board.points[a], board.points[b]) for a in arc for b in arc) for arc in arcs)
        if best is None or spread < best[0]:
            best = (spread, arcs)
    out = []
    for arc in best[1]:
        if m == 1:
            pos = centre
        else:
            mx = sum(board.points[v][0] for v in arc) / len(arc)
            my = sum(board.points[v][1] for v in arc) / len(arc)
            pos = (0.55 * centre[0] + 0.45 * mx, 0.55 * centre[1] + 0.45 * my)
        out.append((_clear_of_discs(board, pos, poly, centre), list(arc)))
    return out


def _clear_of_discs(board, pos, poly, centre):
    """Nudges a junction crossing away from nearby location discs, staying in its face."""
    x, y = pos
    for _ in range(60):
        moved = False
        for p in board.points:
            d = geo.dist((x, y), p)
            if d < 44:
                if d < 1e-6:
                    x, y = x + 1.0, y
                    d = 1.0
                x += (x - p[0]) / d * (44 - d) * 0.5
                y += (y - p[1]) / d * (44 - d) * 0.5
                moved = True
        if not geo.point_in_polygon((x, y), poly):
            x, y = 0.8 * x + 0.2 * centre[0], 0.8 * y + 0.2 * centre[1]
            moved = True
        if not moved:
            break
    return (x, y)


def _badly_placed(board, crossings, c):
    """A junction street that would run over a disc or hide its crossing under one."""
    pos = c["pos"]
    if any(geo.dist(pos, p) < 36 for p in board.points):
        return True
    ends = [board.points[v] for v in c["jacks"]] + [crossings[l]["pos"] for l in c["links"]]
    own = set(c["jacks"])
    for e in ends:
        for v, p in enumerate(board.points):
            if v not in own and geo.point_segment_distance(p, pos, e) < 29:
                return True
    return False


def streets(board):
    """Crossings, links and the groups they form. Returns (crossings, groups), where a
    crossing is {pos, jacks (point indices), links (crossing indices)}."""
    edges = _face_edges(board)
    crossings, groups = [], []
    for key in sorted(edges):
        kinds = [board.faces[fi]["kind"] for fi in edges[key]]
        if all(k == "block" for k in kinds):
            a, b = key
            pa, pb = board.points[a], board.points[b]
            crossings.append({"pos": ((pa[0] + pb[0]) / 2, (pa[1] + pb[1]) / 2),
                              "jacks": [a, b], "links": [], "edge": key})
            groups.append([len(crossings) - 1])
    for fi, f in enumerate(board.faces):
        if f["kind"] != "junction":
            continue
        members = []
        for pos, jacks in _junction_crossings(board, f):
            crossings.append({"pos": pos, "jacks": jacks, "links": [], "face": fi})
            members.append(len(crossings) - 1)
        for a, b in zip(members, members[1:]):
            crossings[a]["links"].append(b)
            crossings[b]["links"].append(a)
        groups.append(members)
    return crossings, groups


def relations(board, crossings, groups):
    """connected and alley sets over point indices."""
    n = len(board.points)
    connected = {v: set() for v in range(n)}
    for g in groups:
        touched = set()
        for c in g:
            touched |= set(crossings[c]["jacks"])
        for v in touched:
            connected[v] |= touched - {v}
    index = {num: i for i, num in board.label.items()}
    for _, _, jacks in plan.PROXY_POINTS:
        a, b = index[jacks[0]], index[jacks[1]]
        connected[a].add(b)
        connected[b].add(a)
    alley = {v: set() for v in range(n)}
    for f in board.faces:
        if f["kind"] == "block":
            rim = set(f["cycle"])
            for v in rim:
                alley[v] |= rim - {v}
    for (a, b), sides in _face_edges(board).items():
        if len(sides) == 2 and all(board.faces[fi]["kind"] == "junction" for fi in sides):
            alley[a].add(b)
            alley[b].add(a)
    return connected, alley


def fix_counts(board):
    """Turns generated faces between blocks and junctions until every list is in range:
    2..15 connected, at most 12 alley neighbours (12 only for 56 and one other), and no
    street on a pair of locations too close for a crossing between them."""
    index = {num: i for i, num in board.label.items()}
    keep12 = {index[56]}
    for _ in range(400):
        crossings, groups = streets(board)
        connected, alley = relations(board, crossings, groups)
        faces_at = {}
        for fi, f in enumerate(board.faces):
            for v in f["cycle"]:
                faces_at.setdefault(v, []).append(fi)
        changed = False
        for v in sorted(connected):
            free = [fi for fi in faces_at.get(v, []) if not board.faces[fi]["fixed"]
                    and not board.faces[fi].get("proxy")
                    and not (board.faces[fi]["kind"] == "block" and board.faces[fi].get("no_junction"))]
            if len(connected[v]) < 2:
                blocks = [fi for fi in free if board.faces[fi]["kind"] == "block"]
                if blocks:
                    board.faces[min(blocks, key=lambda fi: len(board.faces[fi]["cycle"]))]["kind"] = "junction"
                    changed = True
                    break
            if len(connected[v]) > 15 or (len(alley[v]) > 11 and v not in keep12):
                kind = "junction" if len(connected[v]) > 15 else "block"
                cand = [fi for fi in free if board.faces[fi]["kind"] == kind]
                if cand:
                    fi = max(cand, key=lambda fi: len(board.faces[fi]["cycle"]))
                    board.faces[fi]["kind"] = "block" if kind == "junction" else "junction"
                    changed = True
                    break
        if not changed:
            for c in crossings:
                if "face" in c and not board.faces[c["face"]]["fixed"] and _badly_placed(board, crossings, c):
                    board.faces[c["face"]]["kind"] = "block"
                    board.faces[c["face"]]["no_junction"] = True
                    changed = True
                    break
        if not changed:
            for c in crossings:
                if "edge" in c:
                    a, b = c["edge"]
                    if geo.dist(board.points[a], board.points[b]) < 84:
                        sides = _face_edges(board)[c["edge"]]
                        free = [fi for fi in sides if not board.faces[fi]["fixed"]
                                and not board.faces[fi].get("no_junction")]
                        if free:
                            board.faces[free[0]]["kind"] = "junction"
                            changed = True
                            break
        if not changed:
            return
    raise ValueError("the face kinds do not settle")


def add_second_longest_alley(board):
    """Exactly two locations have 12 alley neighbours: 56 and one more, made by turning
    one generated junction next to a block into a block."""
    index = {num: i for i, num in board.label.items()}
    for fi in range(len(board.faces)):
        f = board.faces[fi]
        if f["fixed"] or f["kind"] != "junction":
            continue
        f["kind"] = "block"
        crossings, groups = streets(board)
        connected, alley = relations(board, crossings, groups)
        twelve = [v for v in alley if len(alley[v]) == 12]
        ok = (all(2 <= len(c) <= 15 for c in connected.values())
              and all(len(a) <= 12 for a in alley.values())
              and len(twelve) == 2 and index[56] in twelve)
        if ok:
            return
        f["kind"] = "junction"
    raise ValueError("no second location with 12 alley neighbours")


def build(seed=SEED):
    rng = random.Random(seed)
    board = Board()
    place_points(board, rng)
    triangulate(board)
    merge_faces(board, rng)
    choose_kinds(board, rng)
    fix_counts(board)
    add_second_longest_alley(board)
    return board
