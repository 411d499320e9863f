#!/usr/bin/python3
"""Draws every image of the app except the board, at 1x, @2x and @4x.

Usage: /usr/bin/python3 tools/art/make_all.py [--out DIR] [NAME_FILTER ...]
With no --out the files go into the repository's images/ tree. A filter keeps only the
images whose path contains one of the given words. The output is the same on every run.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import artkit  # noqa: E402
import controls  # noqa: E402
import menu  # noqa: E402
import pieces  # noqa: E402
import sheet  # noqa: E402
import tokens  # noqa: E402


def all_images():
    """(path, size in points, draw function, variants) for every image we make."""
    out = []
    for module in (pieces, tokens, controls, sheet, menu):
        for item in module.images():
            if len(item) == 3:
                item = item + (artkit.VARIANTS,)
            out.append(item)
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", default=artkit.REPO, help="root to write images/ under")
    parser.add_argument("filters", nargs="*")
    args = parser.parse_args()
    artkit.check_font()
    count = 0
    for path, size, draw, variants in all_images():
        if args.filters and not any(f in path for f in args.filters):
            continue
        artkit.render(path, size, draw, variants, out_root=args.out)
        count += 1
    print("drew %d images under %s" % (count, os.path.join(args.out, "images")))


if __name__ == "__main__":
    main()
