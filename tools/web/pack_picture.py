#!/usr/bin/python3
"""Cuts a large opaque picture into the packed tiles the app keeps it in.

  pack_picture.py PICTURE.png INDEX_DIR TILE_DIR

The page cannot decode the board's large picture without stalling its one
thread, so the build does it: both levels the desktop makes while it decodes
(src/backend/picture_levels.h) are written here, tile by tile, in the packed
form the app holds them in, so the page only fetches them and never decodes.

INDEX_DIR/index.json gives the picture's size and how many tiles each level
has (the app works out every tile's place from the sizes, as it does for a
decode); TILE_DIR/L-I.tile is tile I of level L (0 the picture's own pixels,
1 its half-size copy): "NTPK", then width, height and alpha as 32-bit little
endian numbers, then the tile's rows of R, G, B, A bytes, each row after the
first as its differences from the row above (modulo 256), deflated.
"""
import json
import os
import struct
import sys
import zlib

from PIL import Image, ImageChops

TILE_W, TILE_H = 1024, 256
# Deflate's best: unpacking costs the same at every level, and this is done
# once, at build time (the app packs its own tiles at the fastest).
PACK_LEVEL = 9


def tile_areas(width, height):
    return [(x, y, min(TILE_W, width - x), min(TILE_H, height - y))
            for y in range(0, height, TILE_H) for x in range(0, width, TILE_W)]


def stored_area(area, width, height):
    x, y, w, h = area
    x0, y0 = max(0, x - 1), max(0, y - 1)
    return x0, y0, min(width, x + w + 1) - x0, min(height, y + h + 1) - y0


def half_size(picture):
    """Each pixel the rounded mean of the two by two it stands for (one or
    two at an odd edge), as the desktop's half-size copy."""
    width, height = picture.size
    even = picture.crop((0, 0, width - width % 2, height - height % 2)).reduce(2)
    half = Image.new(picture.mode, ((width + 1) // 2, (height + 1) // 2))
    half.paste(even, (0, 0))
    if width % 2:  # the last column: pairs of rows, the corner alone
        column = picture.crop((width - 1, 0, width, height - height % 2)).reduce((1, 2))
        half.paste(column, (half.size[0] - 1, 0))
    if height % 2:
        row = picture.crop((0, height - 1, width - width % 2, height)).reduce((2, 1))
        half.paste(row, (0, half.size[1] - 1))
    if width % 2 and height % 2:
        half.putpixel((half.size[0] - 1, half.size[1] - 1), picture.getpixel((width - 1, height - 1)))
    return half


def packed(tile):
    above = Image.new(tile.mode, tile.size, (0, 0, 0, 0))
    above.paste(tile.crop((0, 0, tile.size[0], tile.size[1] - 1)), (0, 1))
    rows = ImageChops.subtract_modulo(tile, above).tobytes()
    return b'NTPK' + struct.pack('<III', tile.size[0], tile.size[1], 0) + zlib.compress(rows, PACK_LEVEL)


def main(source, index_dir, tile_dir):
    picture = Image.open(source)
    if picture.mode in ('RGBA', 'LA', 'PA') or 'transparency' in picture.info:
        sys.exit(f'{source}: a picture with alpha is not kept in levels')
    # The fourth byte of an opaque tile is 255, as the desktop's decoder fills it.
    picture = picture.convert('RGBA')
    os.makedirs(index_dir, exist_ok=True)
    os.makedirs(tile_dir, exist_ok=True)
    levels = []
    for level, image in enumerate((picture, half_size(picture))):
        width, height = image.size
        areas = tile_areas(width, height)
        for i, area in enumerate(areas):
            x, y, w, h = stored_area(area, width, height)
            data = packed(image.crop((x, y, x + w, y + h)))
            with open(os.path.join(tile_dir, f'{level}-{i}.tile'), 'wb') as out:
                out.write(data)
        levels.append({'width': width, 'height': height, 'tiles': len(areas)})
    with open(os.path.join(index_dir, 'index.json'), 'w') as out:
        json.dump({'levels': levels}, out)
        out.write('\n')


if __name__ == '__main__':
    if len(sys.argv) != 4:
        sys.exit(__doc__.strip().splitlines()[2].strip())
    main(*sys.argv[1:])
