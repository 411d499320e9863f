#!/usr/bin/python3
"""Checks images/board.png and images/board@2x.png against data/mapPoints.json:
the sizes are 2095 x 1400 and 4190 x 2800, both were drawn from the current data
(the SHA-256 that draw_board.py stores in them), and at every position of the data
the picture shows what belongs there: a paper disc of the right size centred on each
JackSpot, with ink for its number; a brass square on each crossing; the alley colour
at each ProxyPoint. Exit status 0 when all hold; each fault is printed.
Usage: /usr/bin/python3 tools/board/check_board_image.py
"""

import hashlib
import json
import math
import os
import sys

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tools", "art"))

import palette  # noqa: E402

HASH_KEY = "nighttrail-board-data-sha256"
DISC_RADIUS = 27
TOLERANCE = 14


def rgb(colour):
    return tuple(int(round(c * 255)) for c in colour)


def near(pixel, colour, tolerance=TOLERANCE):
    return all(abs(p - c) <= tolerance for p, c in zip(pixel[:3], colour))


def check_image(path, scale, data, digest):
    faults = []
    if not os.path.exists(path):
        return ["%s is missing" % path]
    image = Image.open(path)
    if image.size != (2095 * scale, 1400 * scale):
        return ["%s is %dx%d" % ((path,) + image.size)]
    if image.info.get(HASH_KEY) != digest:
        faults.append("%s was not drawn from the current data/mapPoints.json" % path)
    px = image.convert("RGB").load()
    paper, ink, brass, alley = rgb(palette.PAPER), rgb(palette.INK), rgb(palette.BRASS), rgb(palette.ALLEY)

    def at(x, y):
        return px[int(round(x * scale)), int(round(y * scale))]

    for j in data["jack"]:
        x, y, n = j["x"], j["y"], j["spot"]
        # Inside the ring, above and below the number: paper.
        for deg in (70, 90, 110, 250, 270, 290):
            a = math.radians(deg)
            if not near(at(x + 20 * math.cos(a), y + 20 * math.sin(a)), paper):
                faults.append("%s: no disc paper inside spot %d at %d deg" % (path, n, deg))
                break
        # Just outside the disc, all round: no paper, so the disc is centred and sized right.
        for deg in range(0, 360, 30):
            a = math.radians(deg)
            if near(at(x + (DISC_RADIUS + 4) * math.cos(a), y + (DISC_RADIUS + 4) * math.sin(a)), paper, 8):
                faults.append("%s: disc of spot %d reaches beyond its position at %d deg" % (path, n, deg))
                break
        inked = sum(1 for dx in range(-18, 19, 2) for dy in range(-10, 11, 2) if near(at(x + dx, y + dy), ink, 40))
        if inked < 6:
            faults.append("%s: no number on spot %d" % (path, n))
    for d in data["detective"]:
        if not all(near(at(d["x"] + dx, d["y"] + dy), brass) for dx in (-4, 0, 4) for dy in (-4, 0, 4)):
            faults.append("%s: no crossing square at crossing %d" % (path, d["id"]))
    for p in data["proxyPoints"]:
        if not near(at(p["x"], p["y"]), alley):
            faults.append("%s: no passage at ProxyPoint %d" % (path, p["id"]))
    return faults


def main():
    with open(os.path.join(ROOT, "data", "mapPoints.json"), "rb") as f:
        raw = f.read()
    digest = hashlib.sha256(raw).hexdigest()
    data = json.loads(raw)
    faults = []
    for scale, name in ((1, "board.png"), (2, "board@2x.png")):
        faults += check_image(os.path.join(ROOT, "images", name), scale, data, digest)
    for f in faults[:50]:
        print(f)
    print("board image: %d faults" % len(faults))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
