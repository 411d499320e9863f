#!/usr/bin/python3
"""Writes data/mapPoints.json, the board data, from the street map board_build makes.

Deterministic: the same sources give the same file, byte for byte.
Usage: /usr/bin/python3 tools/board/generate.py [output path]
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import board_build  # noqa: E402
import board_plan as plan  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def number_locations(board):
    """Hand-placed locations keep their numbers; the others take the free numbers in
    row order, west to east, so numbers run in bands across the town."""
    free = sorted(set(range(1, 196)) - set(board.label.values()))
    generated = sorted(board.row, key=lambda i: (board.row[i], board.points[i][0], board.points[i][1]))
    number = dict(board.label)
    for i, n in zip(generated, free):
        number[i] = n
    return number


def number_crossings(crossings):
    """The first crossings keep their fixed ids; the rest follow in rows, west to east."""
    fixed = {pos: cid for pos, cid in plan.FIRST_IDS}
    ids = {}
    rest = []
    for ci, c in enumerate(crossings):
        pos = (int(round(c["pos"][0])), int(round(c["pos"][1])))
        if pos in fixed:
            ids[ci] = fixed[pos]
        else:
            rest.append(ci)
    row = lambda ci: int((crossings[ci]["pos"][1] - plan.Y_MIN + 40) // board_build.ROW_STEP)
    rest.sort(key=lambda ci: (row(ci), crossings[ci]["pos"][0], crossings[ci]["pos"][1]))
    for k, ci in enumerate(rest):
        ids[ci] = len(fixed) + 1 + k
    return ids


def board_data(board):
    crossings, groups = board_build.streets(board)
    connected, alley = board_build.relations(board, crossings, groups)
    number = number_locations(board)
    cid = number_crossings(crossings)
    jack = []
    by_number = {n: i for i, n in number.items()}
    for n in range(1, 196):
        i = by_number[n]
        x, y = board.points[i]
        jack.append({"spot": n, "x": x, "y": y, "connected": sorted(number[v] for v in connected[i])})
    detective = [None] * len(crossings)
    for ci, c in enumerate(crossings):
        jacks = [number[v] for v in c["jacks"]]
        fixed = plan.FIXED_CROSSINGS.get(cid[ci])
        if fixed is None and "edge" in c:
            jacks.sort()
        detective[cid[ci] - 1] = {
            "id": cid[ci],
            "x": int(round(c["pos"][0])),
            "y": int(round(c["pos"][1])),
            "jacks": jacks,
            "links": sorted(cid[l] for l in c["links"]),
        }
    proxies = [{"id": pid, "x": pos[0], "y": pos[1], "jacks": list(jacks)}
               for pid, pos, jacks in plan.PROXY_POINTS]
    neighbours = []
    for n in range(1, 196):
        found = sorted(number[v] for v in alley[by_number[n]])
        order = plan.ALLEY_ORDER.get(n)
        if order is not None:
            if sorted(order) != found:
                raise ValueError("alley list of %d is %s, not %s" % (n, found, sorted(order)))
            found = list(order)
        neighbours.append(found)
    return {"jack": jack, "detective": detective, "proxyPoints": proxies, "neighbourPoints": neighbours}


def dump(data):
    """One record per line: small diffs when the board changes, still plain JSON."""
    lines = ["{"]
    for key in ("jack", "detective", "proxyPoints", "neighbourPoints"):
        lines.append('  "%s": [' % key)
        items = [json.dumps(item, separators=(", ", ": ")) for item in data[key]]
        lines.append(",\n".join("    " + s for s in items))
        lines.append("  ]," if key != "neighbourPoints" else "  ]")
    lines.append("}")
    return "\n".join(lines) + "\n"


def main(argv):
    out = argv[1] if len(argv) > 1 else os.path.join(ROOT, "data", "mapPoints.json")
    board = board_build.build()
    text = dump(board_data(board))
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w") as f:
        f.write(text)
    print("wrote", out)


if __name__ == "__main__":
    main(sys.argv)
