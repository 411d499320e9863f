"""Shared drawing kit of the art tools: surfaces at each density, shapes, lettering.

Every image is described by a function draw(ctx, w, h) that works in display points;
render() calls it once per density on a surface of w*s x h*s pixels with the context
scaled by s, so each variant is drawn from the vectors and none is a resized bitmap.
"""

import math
import os
import random

import cairo

from palette import FONT_FAMILY

# The density variants the app picks from: suffix and pixels per point.
VARIANTS = [("", 1), ("@2x", 2), ("@4x", 4)]

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def variant_path(rel_path, suffix):
    stem, ext = os.path.splitext(rel_path)
    return stem + suffix + ext


def render(rel_path, size, draw, variants=VARIANTS, out_root=REPO):
    """Draw one image at every density and write the PNG files; returns the paths."""
    w, h = size
    written = []
    for suffix, scale in variants:
        surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w * scale, h * scale)
        ctx = cairo.Context(surface)
        ctx.scale(scale, scale)
        opts = cairo.FontOptions()
        opts.set_hint_metrics(cairo.HINT_METRICS_OFF)
        opts.set_hint_style(cairo.HINT_STYLE_NONE)
        opts.set_antialias(cairo.ANTIALIAS_GRAY)
        ctx.set_font_options(opts)
        draw(ctx, w, h)
        surface.flush()
        path = os.path.join(out_root, variant_path(rel_path, suffix))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        surface.write_to_png(path)
        written.append(path)
    return written


def rng(name):
    """A random source seeded by the image's name, so every run and density match."""
    return random.Random(sum((i + 1) * ord(ch) for i, ch in enumerate(name)))


# ---------------------------------------------------------------- colours

def rgba(ctx, colour, alpha=1.0):
    ctx.set_source_rgba(colour[0], colour[1], colour[2], alpha)


def mix(a, b, t):
    """Blend colour a towards b by t (0 gives a, 1 gives b)."""
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def darker(c, t=0.35):
    return mix(c, (0.0, 0.0, 0.0), t)


def lighter(c, t=0.35):
    return mix(c, (1.0, 1.0, 1.0), t)


# ---------------------------------------------------------------- shapes

def rounded_rect(ctx, x, y, w, h, r):
    r = min(r, w / 2.0, h / 2.0)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def polygon(ctx, points):
    ctx.move_to(*points[0])
    for p in points[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def star_points(cx, cy, r_out, r_in, n=5, rot=-math.pi / 2):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def emblem_path(ctx, shape, cx, cy, r):
    """The detectives' emblems, each about the same visual weight at radius r."""
    if shape == "circle":
        ctx.new_sub_path()
        ctx.arc(cx, cy, r * 0.92, 0, 2 * math.pi)
    elif shape == "square":
        s = r * 0.82
        rounded_rect(ctx, cx - s, cy - s, 2 * s, 2 * s, r * 0.12)
    elif shape == "triangle":
        polygon(ctx, [(cx, cy - r * 1.08), (cx + r * 1.12, cy + r * 0.9),
                      (cx - r * 1.12, cy + r * 0.9)])
    elif shape == "diamond":
        polygon(ctx, [(cx, cy - r * 1.12), (cx + r * 0.98, cy), (cx, cy + r * 1.12),
                      (cx - r * 0.98, cy)])
    elif shape == "star":
        polygon(ctx, star_points(cx, cy, r * 1.18, r * 0.62))
    else:
        raise ValueError(shape)


def emblem_text_centre(shape, cx, cy, r):
    """Where a number sits best inside an emblem (a triangle's middle is low)."""
    if shape == "triangle":
        return cx, cy + r * 0.28
    return cx, cy


# ---------------------------------------------------------------- lettering

_font_checked = False


def check_font():
    """Fail loudly if fontconfig hands cairo a fallback instead of Dancing Script."""
    global _font_checked
    if _font_checked:
        return
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, 8, 8)
    ctx = cairo.Context(surface)
    widths = []
    for family in (FONT_FAMILY, "NoSuchFamily-Nighttrail"):
        ctx.select_font_face(family, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
        ctx.set_font_size(100)
        widths.append(ctx.text_extents("Hideout Nighttrail").x_advance)
    if abs(widths[0] - widths[1]) < 1.0:
        raise SystemExit("font '%s' not found by fontconfig (install fonts-dancingscript)"
                         % FONT_FAMILY)
    _font_checked = True


def set_font(ctx, size):
    check_font()
    ctx.select_font_face(FONT_FAMILY, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(size)


def text_path_centred(ctx, text, cx, cy, size):
    """Adds the outline of text centred on (cx, cy) by its ink box to the path."""
    set_font(ctx, size)
    ext = ctx.text_extents(text)
    x = cx - ext.x_bearing - ext.width / 2.0
    y = cy - ext.y_bearing - ext.height / 2.0
    ctx.move_to(x, y)
    ctx.text_path(text)
    return ext


def text_path_at(ctx, text, x, baseline, size, align="left"):
    set_font(ctx, size)
    ext = ctx.text_extents(text)
    if align == "centre":
        x -= ext.x_advance / 2.0
    elif align == "right":
        x -= ext.x_advance
    ctx.move_to(x, baseline)
    ctx.text_path(text)
    return ext


def lettering(ctx, fill, outline=None, outline_width=0.0, alpha=1.0):
    """Paints the current path as lettering: outline under the fill."""
    if outline is not None and outline_width > 0:
        rgba(ctx, outline, alpha)
        ctx.set_line_width(outline_width)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke_preserve()
    rgba(ctx, fill, alpha)
    ctx.fill()


# ---------------------------------------------------------------- effects

def glow(ctx, cx, cy, r, colour, alpha):
    """A soft radial glow, strongest at the centre."""
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
    g.add_color_stop_rgba(0, colour[0], colour[1], colour[2], alpha)
    g.add_color_stop_rgba(0.45, colour[0], colour[1], colour[2], alpha * 0.45)
    g.add_color_stop_rgba(1, colour[0], colour[1], colour[2], 0)
    ctx.set_source(g)
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.fill()


def brass_gradient(x0, y0, x1, y1, base, bright=0.45, dark=0.4):
    g = cairo.LinearGradient(x0, y0, x1, y1)
    hi = lighter(base, bright)
    lo = darker(base, dark)
    g.add_color_stop_rgb(0, *hi)
    g.add_color_stop_rgb(0.45, *base)
    g.add_color_stop_rgb(1, *lo)
    return g


def vertical_gradient(y0, y1, stops):
    g = cairo.LinearGradient(0, y0, 0, y1)
    for t, colour, a in stops:
        g.add_color_stop_rgba(t, colour[0], colour[1], colour[2], a)
    return g
