#!/usr/bin/python3
"""Checks the drawn art the app loads: every file there, at its exact pixel size for each
density, pieces and tokens see-through where they must be, and the movement sheet's
printed boxes exactly where the sheet view writes its numbers.

Usage: /usr/bin/python3 tools/art/check_art.py [--root DIR]   (DIR holds images/)
Exit status 0 when all holds, 1 with a list of faults otherwise, 2 without PIL.
"""

import os
import sys

try:
    from PIL import Image
except ImportError:  # the caller tells "missing tool" from "bad art" by the status
    print("check_art: PIL is not installed")
    sys.exit(2)

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

# Every image with its display size in points. The app loads name.png, name@2x.png and
# name@4x.png by screen density; the desktop icon comes in one size only.
IMAGES = {
    "images/jackMarker.png": (47, 96),
    "images/tokens/crimeToken.png": (48, 48),
    "images/tokens/jackToken.png": (48, 48),
    "images/tokens/clueToken.png": (48, 48),
    "images/tokens/validToken.png": (48, 48),
    "images/tokens/invalidToken.png": (48, 48),
    "images/hudBackground.png": (480, 154),
    "images/backButton.png": (60, 60),
    "images/jackIcon.png": (30, 50),
    "images/nextTurnIcon.png": (50, 44),
    "images/undoIcon.png": (30, 30),
    "images/hideoutIcon.png": (15, 30),
    "images/playIcon.png": (50, 44),
    "images/pauseIcon.png": (50, 44),
    "images/redoIcon.png": (50, 20),
    "images/carriageToken.png": (74, 45),
    "images/carriageTokenHover.png": (74, 45),
    "images/alleyToken.png": (34, 27),
    "images/alleyTokenHover.png": (34, 27),
    "images/carriageTokenBackground.png": (74, 45),
    "images/alleyTokenBackground.png": (34, 27),
    "images/movementSheet.png": (480, 185),
    "images/replayIcon.png": (30, 30),
    "images/exitIcon.png": (30, 30),
    "images/background.png": (667, 375),
    "images/newGameButton.png": (225, 111),
    "images/watchReplayButton.png": (200, 75),
}
for i in range(1, 6):
    IMAGES["images/detective%d.png" % i] = (47, 96)
    IMAGES["images/detectiveIcon%d.png" % i] = (30, 50)
SINGLE = {"images/appIcon.png": (512, 512)}
DENSITIES = [("", 1), ("@2x", 2), ("@4x", 4)]

faults = []


def fault(text):
    faults.append(text)


def variant(rel_path, suffix):
    stem, ext = os.path.splitext(rel_path)
    return stem + suffix + ext


def load(rel_path):
    path = os.path.join(REPO, rel_path)
    if not os.path.isfile(path):
        fault("%s: missing" % rel_path)
        return None
    try:
        return Image.open(path).convert("RGBA")
    except OSError as error:
        fault("%s: not a readable PNG (%s)" % (rel_path, error))
        return None


def check_sizes():
    for rel, (w, h) in list(IMAGES.items()) + list(SINGLE.items()):
        for suffix, scale in (DENSITIES if rel in IMAGES else [("", 1)]):
            name = variant(rel, suffix)
            im = load(name)
            if im is not None and im.size != (w * scale, h * scale):
                fault("%s: %dx%d pixels, expected %dx%d" % (name, im.size[0], im.size[1],
                                                             w * scale, h * scale))


def alpha_at(im, scale, x, y):
    return im.getpixel((min(int(x * scale), im.width - 1), min(int(y * scale), im.height - 1)))[3]


def check_transparency():
    """Pieces stand on the map with nothing around them; tokens leave the number showing."""
    for name in ["images/jackMarker.png"] + ["images/detective%d.png" % i for i in range(1, 6)]:
        for suffix, scale in DENSITIES:
            im = load(variant(name, suffix))
            if im is None:
                continue
            for x, y in ((0.5, 0.5), (46.5, 0.5), (0.5, 95.5), (46.5, 95.5)):
                if alpha_at(im, scale, x, y) != 0:
                    fault("%s: corner (%g, %g) is not transparent" % (variant(name, suffix), x, y))
            # The piece's body stands over its anchor at 78 % of the height.
            if alpha_at(im, scale, 23.5, 0.78 * 96 - 8) < 250:
                fault("%s: no opaque body above the anchor" % variant(name, suffix))
    for kind in ("crime", "jack", "clue", "valid", "invalid"):
        name = "images/tokens/%sToken.png" % kind
        for suffix, scale in DENSITIES:
            im = load(variant(name, suffix))
            if im is None:
                continue
            centre = [alpha_at(im, scale, 24 + dx, 24 + dy)
                      for dx in (-8, 0, 8) for dy in (-6, 0, 6)]
            if max(centre) > 110:
                fault("%s: the middle is too opaque for the spot number to show (alpha %d)"
                      % (variant(name, suffix), max(centre)))
            if alpha_at(im, scale, 24 + 19.5, 24) < 120:
                fault("%s: no ring at the disc's edge" % variant(name, suffix))


def luminance(pixel):
    r, g, b, a = pixel
    return (0.299 * r + 0.587 * g + 0.114 * b) / 255.0 * (a / 255.0)


def region_min(im, scale, x0, x1, y0, y1):
    """Darkest luminance over the pixels touching the point box [x0,x1] x [y0,y1]."""
    best = 1.0
    for px in range(int(x0 * scale), int(x1 * scale) + 1):
        for py in range(int(y0 * scale), int(y1 * scale) + 1):
            if 0 <= px < im.width and 0 <= py < im.height:
                best = min(best, luminance(im.getpixel((px, py))))
    return best


def at(im, scale, x, y):
    return luminance(im.getpixel((int(x * scale), int(y * scale))))


# Where the sheet view writes move c of night r, in sheet points.
def row_y(r):
    return 185 / 2.0 - 30 + 28 * (r - 0.5)


def column_x(c):
    return 26 + 21.5 * c - (2 if c >= 11 else 0)


BOX_HALF_W, BOX_HALF_H = 9.5, 12.0
CELLS = [(1, 1), (1, 10), (1, 11), (2, 5), (2, 16), (3, 9), (3, 12), (4, 1), (4, 20)]


def check_sheet():
    for suffix, scale in DENSITIES:
        name = variant("images/movementSheet.png", suffix)
        im = load(name)
        if im is None or im.size != (480 * scale, 185 * scale):
            continue
        for r, c in CELLS:
            x, y = column_x(c), row_y(r)
            fill = at(im, scale, x, y)
            where = "%s: night %d move %d" % (name, r, c)
            if fill < 0.8:
                fault("%s: box centre (%g, %g) is not a light empty box (%.2f)" % (where, x, y, fill))
                continue
            # Printed rules on all four sides of the box, within half a point.
            sides = {
                "left": (x - BOX_HALF_W - 0.5, x - BOX_HALF_W + 0.5, y - 2, y + 2),
                "right": (x + BOX_HALF_W - 0.5, x + BOX_HALF_W + 0.5, y - 2, y + 2),
                "top": (x - 2, x + 2, y - BOX_HALF_H - 0.5, y - BOX_HALF_H + 0.5),
                "bottom": (x - 2, x + 2, y + BOX_HALF_H - 0.5, y + BOX_HALF_H + 0.5),
            }
            for side, box in sides.items():
                if region_min(im, scale, *box) > fill - 0.25:
                    fault("%s: no %s border where the box should end" % (where, side))
            # Just inside each side the box is empty paper, so no rule runs through it.
            for dx, dy in ((-BOX_HALF_W + 2, 0), (BOX_HALF_W - 2, 0), (0, -BOX_HALF_H + 2.5),
                           (0, BOX_HALF_H - 2.5)):
                if at(im, scale, x + dx, y + dy) < fill - 0.12:
                    fault("%s: a rule runs inside the box at (%g, %g)" % (where, x + dx, y + dy))
            # Between this row and the next there is paper, not another box's border.
            if scale >= 2 and r < 4 and at(im, scale, x, y + 14) < fill - 0.25:
                fault("%s: no gap below the box" % where)
        # The hideout box: the number is written at x = 242 near the top edge.
        fill = at(im, scale, 242, 13.5)
        if fill < 0.8:
            fault("%s: the hideout box at (242, 13.5) is not light paper (%.2f)" % (name, fill))
        if region_min(im, scale, 225, 230, 13, 14) > fill - 0.25 or \
                region_min(im, scale, 254, 259, 13, 14) > fill - 0.25:
            fault("%s: the hideout box has no borders either side of x = 242" % name)


def main():
    global REPO
    if len(sys.argv) > 2 and sys.argv[1] == "--root":
        REPO = os.path.abspath(sys.argv[2])
    check_sizes()
    check_transparency()
    check_sheet()
    if faults:
        for text in faults:
            print("check_art: " + text)
        print("check_art: %d fault(s)" % len(faults))
        return 1
    print("check_art: all images present at their sizes; sheet boxes in place")
    return 0


if __name__ == "__main__":
    sys.exit(main())
