#!/usr/bin/python3
"""Draws images/board.png (2095 x 1400) and images/board@2x.png (4190 x 2800) from
data/mapPoints.json, so the picture and the data can never disagree: the streets are
the crossing links and the lines from each crossing to the locations it touches, the
blocks are the faces between them, every location is a numbered disc on its position,
every crossing a small square, and the two ProxyPoint passages are narrow alleys.

The PNGs carry the SHA-256 of the data file they were drawn from (text chunk
"nighttrail-board-data-sha256"), which check_board_image.py compares.
Usage: /usr/bin/python3 tools/board/draw_board.py
"""

import hashlib
import json
import math
import os
import sys

import cairo
from PIL import Image, PngImagePlugin

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(ROOT, "tools", "art"))

import palette  # noqa: E402
from check_board import faces, street_segments  # noqa: E402

WIDTH, HEIGHT = 2095, 1400
DISC_RADIUS = 27          # the 48 x 48 tap area sits inside the disc
RING_WIDTH = 3.0
NUMBER_SIZE = 29          # Dancing Script Bold: digits about 24 px tall
CROSSING_SIZE = 14
STREET_WIDTH = 13
KERB_WIDTH = 18
ALLEY_WIDTH = 5
HASH_KEY = "nighttrail-board-data-sha256"

# Colours the palette lacks, derived from it.
SHADOW = (0.0, 0.0, 0.0)
ROOF_LINE = tuple(min(1.0, c * 1.18) for c in palette.BLOCK)  # lighter hatching on the blocks


def _polygon(ctx, points):
    ctx.move_to(*points[0])
    for p in points[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def draw_ground(ctx):
    ctx.set_source_rgb(*palette.NIGHT)
    ctx.paint()
    glow = cairo.RadialGradient(WIDTH / 2, HEIGHT / 2, 100, WIDTH / 2, HEIGHT / 2, WIDTH * 0.75)
    glow.add_color_stop_rgba(0, *palette.BLOCK_EDGE, 0.35)
    glow.add_color_stop_rgba(1, *palette.NIGHT, 0.0)
    ctx.set_source(glow)
    ctx.paint()


def draw_blocks(ctx, pos, blocks):
    for face in blocks:
        poly = [pos[n] for n in face]
        ctx.save()
        _polygon(ctx, poly)
        ctx.clip()
        ctx.set_source_rgb(*palette.BLOCK)
        ctx.paint()
        # Engraved roofs: fine diagonal hatching inside the block.
        xs = [p[0] for p in poly]
        ys = [p[1] for p in poly]
        ctx.set_source_rgba(*ROOF_LINE, 0.55)
        ctx.set_line_width(1.0)
        span = (max(xs) - min(xs)) + (max(ys) - min(ys))
        start = min(xs) - (max(ys) - min(ys))
        k = 0.0
        while k < span + 1:
            ctx.move_to(start + k, max(ys))
            ctx.line_to(start + k + (max(ys) - min(ys)), min(ys))
            k += 9.0
        ctx.stroke()
        # A kerb band along the inside of the block's edge.
        _polygon(ctx, poly)
        ctx.set_source_rgb(*palette.BLOCK_EDGE)
        ctx.set_line_width(2 * (KERB_WIDTH / 2 + 6))
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke()
        ctx.restore()


def draw_streets(ctx, pos, segs):
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    for width, colour in ((KERB_WIDTH, palette.STREET_EDGE), (STREET_WIDTH, palette.STREET)):
        ctx.set_source_rgb(*colour)
        ctx.set_line_width(width)
        for a, b in segs:
            ctx.move_to(*pos[a])
            ctx.line_to(*pos[b])
        ctx.stroke()


def draw_passages(ctx, data):
    """Each passage bends through its ProxyPoint between the two locations it joins."""
    spots = {j["spot"]: (j["x"], j["y"]) for j in data["jack"]}
    for p in data["proxyPoints"]:
        a, b = spots[p["jacks"][0]], spots[p["jacks"][1]]
        for width, colour in ((ALLEY_WIDTH + 4, palette.STREET_EDGE), (ALLEY_WIDTH, palette.ALLEY)):
            ctx.set_source_rgb(*colour)
            ctx.set_line_width(width)
            ctx.move_to(*a)
            ctx.line_to(p["x"], p["y"])
            ctx.line_to(*b)
            ctx.stroke()
        ctx.set_source_rgb(*palette.ALLEY)
        ctx.arc(p["x"], p["y"], ALLEY_WIDTH * 0.9, 0, 2 * math.pi)
        ctx.fill()


def draw_lamps(ctx, data):
    """Pools of lamplight at every junction and location."""
    points = [(d["x"], d["y"]) for d in data["detective"]] + [(j["x"], j["y"]) for j in data["jack"]]
    for x, y in points:
        g = cairo.RadialGradient(x, y, 4, x, y, 64)
        g.add_color_stop_rgba(0, *palette.LAMP, 0.16)
        g.add_color_stop_rgba(1, *palette.LAMP, 0.0)
        ctx.set_source(g)
        ctx.arc(x, y, 64, 0, 2 * math.pi)
        ctx.fill()


def draw_crossings(ctx, data):
    h = CROSSING_SIZE / 2
    for d in data["detective"]:
        ctx.rectangle(d["x"] - h, d["y"] - h, CROSSING_SIZE, CROSSING_SIZE)
        ctx.set_source_rgb(*palette.BRASS)
        ctx.fill_preserve()
        ctx.set_source_rgb(*palette.BRASS_DARK)
        ctx.set_line_width(2)
        ctx.stroke()


def draw_discs(ctx, data):
    ctx.select_font_face(palette.FONT_FAMILY, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(NUMBER_SIZE)
    for j in data["jack"]:
        x, y = j["x"], j["y"]
        ctx.set_source_rgba(*SHADOW, 0.45)
        ctx.arc(x + 2, y + 3, DISC_RADIUS, 0, 2 * math.pi)
        ctx.fill()
        ctx.set_source_rgb(*palette.PAPER)
        ctx.arc(x, y, DISC_RADIUS, 0, 2 * math.pi)
        ctx.fill()
        ctx.set_source_rgb(*palette.BRASS)
        ctx.set_line_width(RING_WIDTH)
        ctx.arc(x, y, DISC_RADIUS - RING_WIDTH / 2 - 1, 0, 2 * math.pi)
        ctx.stroke()
        ctx.set_source_rgb(*palette.INK)
        ctx.set_line_width(1.2)
        ctx.arc(x, y, DISC_RADIUS - 0.6, 0, 2 * math.pi)
        ctx.stroke()
        text = str(j["spot"])
        e = ctx.text_extents(text)
        ctx.move_to(x - e.x_bearing - e.width / 2, y - e.y_bearing - e.height / 2)
        ctx.show_text(text)


def draw_frame(ctx):
    ctx.set_source_rgb(*palette.BRASS_DARK)
    ctx.set_line_width(6)
    ctx.rectangle(10, 10, WIDTH - 20, HEIGHT - 20)
    ctx.stroke()
    ctx.set_source_rgb(*palette.BRASS)
    ctx.set_line_width(2)
    ctx.rectangle(20, 20, WIDTH - 40, HEIGHT - 40)
    ctx.stroke()
    ctx.select_font_face(palette.FONT_FAMILY, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(54)
    ctx.set_source_rgb(*palette.BRASS)
    ctx.move_to(48, HEIGHT - 40)
    ctx.show_text("Nighttrail")
    draw_compass(ctx, WIDTH - 80, HEIGHT - 72, 34)


def draw_compass(ctx, cx, cy, r):
    ctx.new_path()  # the title leaves a current point that would join the ring
    ctx.set_source_rgb(*palette.BRASS)
    ctx.set_line_width(2)
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.stroke()
    for k in range(4):
        a = k * math.pi / 2 - math.pi / 2
        tip = (cx + math.cos(a) * r * 0.95, cy + math.sin(a) * r * 0.95)
        left = (cx + math.cos(a + 2.6) * r * 0.25, cy + math.sin(a + 2.6) * r * 0.25)
        right = (cx + math.cos(a - 2.6) * r * 0.25, cy + math.sin(a - 2.6) * r * 0.25)
        _polygon(ctx, [tip, left, right])
        ctx.set_source_rgb(*(palette.LAMP if k == 0 else palette.BRASS))
        ctx.fill()
    ctx.select_font_face(palette.FONT_FAMILY, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(22)
    e = ctx.text_extents("N")
    ctx.set_source_rgb(*palette.LAMP)
    ctx.move_to(cx - e.width / 2 - e.x_bearing, cy - r - 8)
    ctx.show_text("N")


def draw(data, scale):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, WIDTH * scale, HEIGHT * scale)
    ctx = cairo.Context(surface)
    ctx.scale(scale, scale)
    pos, segs = street_segments(data)
    draw_ground(ctx)
    draw_blocks(ctx, pos, faces(pos, segs))
    draw_lamps(ctx, data)
    draw_streets(ctx, pos, segs)
    draw_passages(ctx, data)
    draw_crossings(ctx, data)
    draw_discs(ctx, data)
    draw_frame(ctx)
    return surface


def save(surface, path, digest):
    surface.flush()
    w, h = surface.get_width(), surface.get_height()
    image = Image.frombuffer("RGBA", (w, h), bytes(surface.get_data()), "raw", "BGRA", surface.get_stride(), 1)
    info = PngImagePlugin.PngInfo()
    info.add_text(HASH_KEY, digest)
    image.convert("RGB").save(path, pnginfo=info, optimize=True)


def main():
    data_path = os.path.join(ROOT, "data", "mapPoints.json")
    with open(data_path, "rb") as f:
        raw = f.read()
    digest = hashlib.sha256(raw).hexdigest()
    data = json.loads(raw)
    out = os.path.join(ROOT, "images")
    os.makedirs(out, exist_ok=True)
    for scale, name in ((1, "board.png"), (2, "board@2x.png")):
        path = os.path.join(out, name)
        save(draw(data, scale), path, digest)
        print("wrote %s (%d bytes)" % (path, os.path.getsize(path)))


if __name__ == "__main__":
    main()
