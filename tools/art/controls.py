"""The HUD band, its buttons and icons, Jack's carriage and alley tokens, and the
movement sheet's two small buttons.

The band is a leather strip with a brass trim and a parchment panel: the HUD writes its
texts in black on it, so everything readable sits on paper. Buttons share two shapes,
a round brass-rimmed medallion and a wider brass-framed plaque, each with a night-blue
face and a lamplit symbol.
"""

import math

import cairo

import palette as P
import art_colours as C
from artkit import (brass_gradient, darker, glow, lighter, polygon, rgba, rng,
                    rounded_rect)


# ---------------------------------------------------------------- shared parts

def face_gradient(x0, y0, x1, y1, bright=False):
    g = cairo.RadialGradient((x0 + x1) / 2, y0 + (y1 - y0) * 0.3, 1,
                             (x0 + x1) / 2, (y0 + y1) / 2, max(x1 - x0, y1 - y0) * 0.7)
    top = lighter(P.BLOCK, 0.25 if bright else 0.1)
    g.add_color_stop_rgb(0, *top)
    g.add_color_stop_rgb(1, *darker(P.NIGHT, 0.2))
    return g


def medallion(ctx, cx, cy, r, rim=2.6, hover=False):
    """A round button: shadow, brass rim, night face. Leaves nothing on the path."""
    ctx.arc(cx + 0.8, cy + 1.2, r, 0, 2 * math.pi)
    rgba(ctx, P.INK, 0.45)
    ctx.fill()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source(brass_gradient(cx - r, cy - r, cx + r, cy + r, P.BRASS))
    ctx.fill()
    ctx.arc(cx, cy, r - rim, 0, 2 * math.pi)
    ctx.set_source(face_gradient(cx - r, cy - r, cx + r, cy + r, hover))
    ctx.fill_preserve()
    rgba(ctx, P.INK, 0.8)
    ctx.set_line_width(0.7)
    ctx.stroke()
    ctx.arc(cx, cy, r - 0.3, 0, 2 * math.pi)
    rgba(ctx, P.INK, 0.9)
    ctx.set_line_width(0.6)
    ctx.stroke()


def plaque(ctx, x, y, w, h, radius, rim=2.4, hover=False):
    """A framed rectangular button face; the selected look has a lamplit frame."""
    if hover:
        for k, a in ((3.0, 0.18), (2.0, 0.3), (1.0, 0.5)):
            rounded_rect(ctx, x - k, y - k, w + 2 * k, h + 2 * k, radius + k)
            rgba(ctx, P.LAMP, a)
            ctx.fill()
    else:
        rounded_rect(ctx, x + 0.8, y + 1.2, w, h, radius)
        rgba(ctx, P.INK, 0.45)
        ctx.fill()
    rounded_rect(ctx, x, y, w, h, radius)
    base = lighter(P.LAMP, 0.1) if hover else P.BRASS
    ctx.set_source(brass_gradient(x, y, x + w * 0.3, y + h, base))
    ctx.fill()
    rounded_rect(ctx, x + rim, y + rim, w - 2 * rim, h - 2 * rim, max(radius - rim, 1))
    ctx.set_source(face_gradient(x, y, x + w, y + h, hover))
    ctx.fill_preserve()
    rgba(ctx, P.INK, 0.8)
    ctx.set_line_width(0.7)
    ctx.stroke()
    rounded_rect(ctx, x + 0.3, y + 0.3, w - 0.6, h - 0.6, radius)
    rgba(ctx, P.INK, 0.9)
    ctx.set_line_width(0.6)
    ctx.stroke()


def symbol_fill(ctx, x0, y0, x1, y1, outline=0.9):
    """Fills the current path as a lamplit symbol with a dark edge."""
    rgba(ctx, P.INK, 0.9)
    ctx.set_line_width(outline)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke_preserve()
    g = cairo.LinearGradient(x0, y0, x1, y1)
    g.add_color_stop_rgb(0, *lighter(P.LAMP, 0.4))
    g.add_color_stop_rgb(1, *P.LAMP)
    ctx.set_source(g)
    ctx.fill()


def arrow_polygon(x0, x1, cy, shaft_h, head_h, head_len):
    return [(x0, cy - shaft_h / 2), (x1 - head_len, cy - shaft_h / 2),
            (x1 - head_len, cy - head_h / 2), (x1, cy), (x1 - head_len, cy + head_h / 2),
            (x1 - head_len, cy + shaft_h / 2), (x0, cy + shaft_h / 2)]


def curved_arrow(ctx, cx, cy, r, a_from, a_to, width, head, clockwise):
    """A thick arc ending in an arrow head, as one closed path."""
    r_in, r_out = r - width / 2, r + width / 2
    if clockwise:
        ctx.arc(cx, cy, r_out, a_from, a_to)
    else:
        ctx.arc_negative(cx, cy, r_out, a_from, a_to)
    # Head at a_to: tangent direction follows the turn.
    d = 1 if clockwise else -1
    tip_a = a_to + d * head / r
    ctx.line_to(cx + (r_out + width * 0.55) * math.cos(a_to),
                cy + (r_out + width * 0.55) * math.sin(a_to))
    ctx.line_to(cx + r * math.cos(tip_a), cy + r * math.sin(tip_a))
    ctx.line_to(cx + (r_in - width * 0.55) * math.cos(a_to),
                cy + (r_in - width * 0.55) * math.sin(a_to))
    ctx.line_to(cx + r_in * math.cos(a_to), cy + r_in * math.sin(a_to))
    if clockwise:
        ctx.arc_negative(cx, cy, r_in, a_to, a_from)
    else:
        ctx.arc(cx, cy, r_in, a_to, a_from)
    ctx.close_path()


# ---------------------------------------------------------------- HUD band

HUD_W, HUD_H = 480, 154
PANEL = (9.0, 11.0, 462.0, 63.0)   # x, y, w, h of the parchment panel


def draw_hud(ctx, w, h):
    r = rng("hud")
    g = cairo.LinearGradient(0, 0, 0, h)
    g.add_color_stop_rgb(0, *C.LEATHER_LIGHT)
    g.add_color_stop_rgb(0.35, *C.LEATHER)
    g.add_color_stop_rgb(1, *darker(C.LEATHER, 0.3))
    ctx.set_source(g)
    ctx.rectangle(0, 0, w, h)
    ctx.fill()
    # Leather grain.
    for _ in range(900):
        x, y = r.uniform(0, w), r.uniform(0, 90)
        ctx.arc(x, y, r.uniform(0.2, 0.6), 0, 2 * math.pi)
        rgba(ctx, (0, 0, 0) if r.random() < 0.6 else C.LEATHER_LIGHT, r.uniform(0.1, 0.3))
        ctx.fill()
    # Stitching along the leather above and below the panel.
    ctx.set_dash([2.2, 1.6])
    for y in (8.0, 78.0):
        ctx.move_to(4, y)
        ctx.line_to(w - 4, y)
        rgba(ctx, C.STITCH, 0.75)
        ctx.set_line_width(0.8)
        ctx.stroke()
    ctx.set_dash([])
    # Brass trim along the top edge, with rivets.
    ctx.rectangle(0, 0, w, 5)
    ctx.set_source(brass_gradient(0, 0, 0, 5, P.BRASS, 0.5, 0.5))
    ctx.fill()
    ctx.move_to(0, 5.3)
    ctx.line_to(w, 5.3)
    rgba(ctx, P.INK, 0.8)
    ctx.set_line_width(0.8)
    ctx.stroke()
    for k in range(12):
        x = 20 + k * 40
        ctx.arc(x, 2.5, 1.3, 0, 2 * math.pi)
        rgba(ctx, lighter(P.LAMP, 0.3))
        ctx.fill_preserve()
        rgba(ctx, P.BRASS_DARK)
        ctx.set_line_width(0.4)
        ctx.stroke()
    # The parchment panel in a brass frame.
    x, y, pw, ph = PANEL
    rounded_rect(ctx, x - 2.5, y - 2.5, pw + 5, ph + 5, 7)
    ctx.set_source(brass_gradient(0, y - 2.5, 0, y + ph + 2.5, P.BRASS))
    ctx.fill()
    rounded_rect(ctx, x, y, pw, ph, 5)
    g = cairo.RadialGradient(w / 2, y + ph * 0.4, 20, w / 2, y + ph * 0.5, pw * 0.6)
    g.add_color_stop_rgb(0, *lighter(P.PAPER, 0.25))
    g.add_color_stop_rgb(0.7, *P.PAPER)
    g.add_color_stop_rgb(1, *C.PAPER_SHADE)
    ctx.set_source(g)
    ctx.fill_preserve()
    rgba(ctx, P.INK, 0.85)
    ctx.set_line_width(0.8)
    ctx.stroke()
    # Foxing spots and a faint printed border on the paper.
    for _ in range(40):
        ctx.arc(r.uniform(x + 4, x + pw - 4), r.uniform(y + 4, y + ph - 4),
                r.uniform(0.4, 1.6), 0, 2 * math.pi)
        rgba(ctx, C.PAPER_SHADE, r.uniform(0.2, 0.5))
        ctx.fill()
    rounded_rect(ctx, x + 3, y + 3, pw - 6, ph - 6, 3)
    rgba(ctx, C.RULE, 0.35)
    ctx.set_line_width(0.5)
    ctx.stroke()
    # Brass corner pieces of the frame.
    for cx, cy in ((x, y), (x + pw, y), (x, y + ph), (x + pw, y + ph)):
        ctx.arc(cx, cy, 3.2, 0, 2 * math.pi)
        ctx.set_source(brass_gradient(cx - 3, cy - 3, cx + 3, cy + 3, P.BRASS))
        ctx.fill_preserve()
        rgba(ctx, P.INK, 0.8)
        ctx.set_line_width(0.5)
        ctx.stroke()


# ---------------------------------------------------------------- HUD buttons

def draw_back(ctx, w, h):
    medallion(ctx, 30, 30, 24, rim=3.2)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    polygon(ctx, [(14, 30), (27, 18), (27, 25), (44, 25), (44, 35), (27, 35), (27, 42)])
    symbol_fill(ctx, 14, 18, 44, 42, outline=1.4)


def hourglass(ctx, cx, cy, hw, hh):
    """An hourglass in a brass frame with its sand running."""
    # Glass.
    ctx.move_to(cx - hw, cy - hh)
    ctx.line_to(cx + hw, cy - hh)
    ctx.curve_to(cx + hw, cy - hh * 0.35, cx + hw * 0.15, cy - hh * 0.15, cx + hw * 0.15, cy)
    ctx.curve_to(cx + hw * 0.15, cy + hh * 0.15, cx + hw, cy + hh * 0.35, cx + hw, cy + hh)
    ctx.line_to(cx - hw, cy + hh)
    ctx.curve_to(cx - hw, cy + hh * 0.35, cx - hw * 0.15, cy + hh * 0.15, cx - hw * 0.15, cy)
    ctx.curve_to(cx - hw * 0.15, cy - hh * 0.15, cx - hw, cy - hh * 0.35, cx - hw, cy - hh)
    ctx.close_path()
    rgba(ctx, lighter(C.FOG, 0.3), 0.35)
    ctx.fill_preserve()
    rgba(ctx, lighter(P.LAMP, 0.4))
    ctx.set_line_width(1.1)
    ctx.stroke()
    # Sand: a little left above, a heap below, a thread between.
    ctx.move_to(cx - hw * 0.45, cy - hh * 0.35)
    ctx.line_to(cx + hw * 0.45, cy - hh * 0.35)
    ctx.line_to(cx, cy - hh * 0.05)
    ctx.close_path()
    rgba(ctx, P.CLUE)
    ctx.fill()
    ctx.move_to(cx, cy)
    ctx.line_to(cx, cy + hh * 0.7)
    rgba(ctx, P.CLUE)
    ctx.set_line_width(0.8)
    ctx.stroke()
    ctx.move_to(cx - hw * 0.85, cy + hh * 0.95)
    ctx.curve_to(cx - hw * 0.4, cy + hh * 0.45, cx + hw * 0.4, cy + hh * 0.45,
                 cx + hw * 0.85, cy + hh * 0.95)
    ctx.close_path()
    rgba(ctx, P.CLUE)
    ctx.fill()
    # Brass caps.
    for y in (cy - hh - 1.6, cy + hh + 1.6):
        rounded_rect(ctx, cx - hw - 2.2, y - 1.6, 2 * hw + 4.4, 3.2, 1.2)
        ctx.set_source(brass_gradient(0, y - 1.6, 0, y + 1.6, P.BRASS, 0.6, 0.4))
        ctx.fill_preserve()
        rgba(ctx, P.INK, 0.9)
        ctx.set_line_width(0.6)
        ctx.stroke()


def draw_next_turn(ctx, w, h):
    plaque(ctx, 1.5, 1.5, 47, 41, 8, rim=2.6)
    hourglass(ctx, 16.5, 22, 6.0, 11.0)
    polygon(ctx, arrow_polygon(26.5, 43.5, 22, 7.5, 17, 8.5))
    symbol_fill(ctx, 26, 12, 44, 32, outline=1.2)


def draw_play(ctx, w, h):
    plaque(ctx, 1.5, 1.5, 47, 41, 8, rim=2.6)
    polygon(ctx, [(18, 10), (36, 22), (18, 34)])
    symbol_fill(ctx, 18, 10, 36, 34, outline=1.4)


def draw_pause(ctx, w, h):
    plaque(ctx, 1.5, 1.5, 47, 41, 8, rim=2.6)
    for x in (16.5, 27.5):
        rounded_rect(ctx, x, 11, 6.5, 22, 1.2)
        symbol_fill(ctx, x, 11, x + 6.5, 33, outline=1.4)


def draw_undo(ctx, w, h):
    medallion(ctx, 15, 15, 13.8, rim=2.2)
    curved_arrow(ctx, 15, 15.8, 7.0, math.radians(30), math.radians(-200), 3.4, 5.0,
                 clockwise=False)
    symbol_fill(ctx, 6, 6, 24, 24, outline=1.0)


def draw_redo(ctx, w, h):
    """A forward arrow; the app mirrors it for rewind."""
    pts = arrow_polygon(2.5, 47.5, 10, 7.5, 17, 15)
    ctx.save()
    ctx.translate(0.8, 1.0)
    polygon(ctx, pts)
    rgba(ctx, P.INK, 0.45)
    ctx.fill()
    ctx.restore()
    polygon(ctx, pts)
    rgba(ctx, P.INK)
    ctx.set_line_width(1.6)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke_preserve()
    ctx.set_source(brass_gradient(0, 1.5, 0, 18.5, P.BRASS, 0.55, 0.45))
    ctx.fill()
    # A second, inner chevron so the arrow reads as "forward" even when small.
    ctx.move_to(8, 7.4)
    ctx.line_to(30, 7.4)
    rgba(ctx, lighter(P.LAMP, 0.4), 0.9)
    ctx.set_line_width(1.1)
    ctx.stroke()


def draw_hideout_door(ctx, w, h):
    """A narrow arched door in a brass frame: Jack's way out."""
    x0, x1, top, bottom = 1.2, 13.8, 1.2, 28.8
    cx = (x0 + x1) / 2
    rad = (x1 - x0) / 2

    def arch(inset):
        ctx.move_to(x0 + inset, bottom - inset * 0.3)
        ctx.line_to(x0 + inset, top + rad)
        ctx.arc(cx, top + rad, rad - inset, math.pi, 2 * math.pi)
        ctx.line_to(x1 - inset, bottom - inset * 0.3)
        ctx.close_path()

    arch(0)
    rgba(ctx, P.INK)
    ctx.fill()
    arch(0.9)
    ctx.set_source(brass_gradient(x0, top, x1, bottom, P.BRASS))
    ctx.fill()
    arch(2.4)
    g = cairo.LinearGradient(x0, 0, x1, 0)
    g.add_color_stop_rgb(0, *lighter(C.WOOD, 0.2))
    g.add_color_stop_rgb(1, *darker(C.WOOD, 0.35))
    ctx.set_source(g)
    ctx.fill_preserve()
    rgba(ctx, P.INK)
    ctx.set_line_width(0.6)
    ctx.stroke()
    # Planks, iron bands and a brass ring handle.
    for x in (cx - 1.8, cx + 1.8):
        ctx.move_to(x, top + 4.2)
        ctx.line_to(x, bottom - 1)
        rgba(ctx, P.INK, 0.6)
        ctx.set_line_width(0.5)
        ctx.stroke()
    for y in (top + 10, bottom - 6):
        ctx.move_to(x0 + 2.4, y)
        ctx.line_to(x1 - 2.4, y)
        rgba(ctx, P.INK, 0.8)
        ctx.set_line_width(1.0)
        ctx.stroke()
    ctx.arc(x1 - 4.3, top + 16.5, 1.3, 0, 2 * math.pi)
    rgba(ctx, P.LAMP)
    ctx.fill_preserve()
    rgba(ctx, P.INK)
    ctx.set_line_width(0.4)
    ctx.stroke()
    # Lamplight under the door.
    ctx.rectangle(x0 + 2.4, bottom - 1.8, x1 - x0 - 4.8, 1.0)
    rgba(ctx, P.LAMP, 0.9)
    ctx.fill()


# ---------------------------------------------------------------- sheet buttons

def draw_replay(ctx, w, h):
    medallion(ctx, 15, 15, 14, rim=2.2)
    curved_arrow(ctx, 15, 15, 8.2, math.radians(-60), math.radians(220), 2.4, 4.0,
                 clockwise=True)
    symbol_fill(ctx, 5, 5, 25, 25, outline=0.8)
    polygon(ctx, [(12.5, 10.5), (20, 15), (12.5, 19.5)])
    symbol_fill(ctx, 12, 10, 20, 20, outline=0.8)


def draw_exit(ctx, w, h):
    medallion(ctx, 15, 15, 14, rim=2.2)
    # An open door frame and an arrow leaving through it.
    ctx.rectangle(8.5, 7.5, 8.5, 15)
    rgba(ctx, P.INK, 0.9)
    ctx.set_line_width(2.8)
    ctx.stroke_preserve()
    rgba(ctx, lighter(P.LAMP, 0.3))
    ctx.set_line_width(1.4)
    ctx.stroke()
    polygon(ctx, [(8.5, 7.5), (13.5, 9.5), (13.5, 24.5), (8.5, 22.5)])
    symbol_fill(ctx, 8, 7, 14, 25, outline=0.8)
    polygon(ctx, arrow_polygon(14.5, 24.5, 15, 3.2, 8.0, 4.5))
    symbol_fill(ctx, 14, 11, 25, 19, outline=0.8)


# ---------------------------------------------------------------- Jack's tokens

def cab_mask(ctx, x, y, w, h):
    """A hansom cab and its horse, facing right, drawn in a 100 x 60 box scaled into
    (x, y, w, h); returns it as an opaque pattern to paint through."""
    ctx.push_group()
    ctx.set_source_rgb(0, 0, 0)
    ctx.translate(x, y)
    ctx.scale(w / 100.0, h / 60.0)
    # Cab body with its hood and the driver's perch at the back.
    polygon(ctx, [(10, 16), (14, 10), (36, 8), (42, 12), (45, 22), (46, 37), (40, 41),
                  (18, 41), (13, 34)])
    polygon(ctx, [(6, 9), (13, 9), (13, 13), (6, 13)])
    # Driver: body, head, top hat.
    polygon(ctx, [(7, 9), (8, 1.5), (12, 1.5), (13, 9)])
    ctx.new_sub_path()
    ctx.arc(10, -1, 2.3, 0, 2 * math.pi)
    polygon(ctx, [(8, -3), (8.3, -8.5), (11.7, -8.5), (12, -3)])
    polygon(ctx, [(6.8, -3.6), (13.2, -3.6), (13.2, -2.6), (6.8, -2.6)])
    # The whip, reaching over the horse.
    polygon(ctx, [(12, 2), (56, -9), (56.3, -8), (12.3, 3)])
    # Shafts to the horse.
    polygon(ctx, [(44, 33), (74, 29), (74, 31.5), (44, 36)])
    # Horse: body, neck, head, ear, legs, tail.
    ctx.save()
    ctx.translate(72, 30)
    ctx.scale(15, 7.5)
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    polygon(ctx, [(79, 27), (84, 12), (89, 7), (92, 9), (89, 18), (87, 31)])
    polygon(ctx, [(86, 6), (92, 5), (99, 14), (97, 17), (90, 14), (86, 10)])
    polygon(ctx, [(88, 6.5), (89, 2), (91, 6)])
    for (x0, x1, x2) in ((60, 58, 59), (65, 66, 63), (79, 82, 84), (84, 88, 90)):
        polygon(ctx, [(x0 - 1.6, 33), (x0 + 1.6, 33), (x1 + 1.3, 47), (x2 + 1.6, 58),
                      (x2 - 1.4, 58), (x1 - 1.3, 47)])
    polygon(ctx, [(58, 26), (54, 31), (52, 42), (55, 41), (58, 32)])
    ctx.fill()
    # Wheel: rim, spokes and hub.
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    ctx.arc(30, 44, 15, 0, 2 * math.pi)
    ctx.new_sub_path()
    ctx.arc(30, 44, 12.2, 0, 2 * math.pi)
    ctx.fill()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    for k in range(6):
        a = k * math.pi / 6
        ctx.move_to(30 - 12.6 * math.cos(a), 44 - 12.6 * math.sin(a))
        ctx.line_to(30 + 12.6 * math.cos(a), 44 + 12.6 * math.sin(a))
    ctx.set_line_width(2.0)
    ctx.stroke()
    ctx.arc(30, 44, 3.2, 0, 2 * math.pi)
    ctx.fill()
    return ctx.pop_group()


def paint_through(ctx, mask, source, outline=None, width=0.0):
    """Paints a silhouette pattern: an outline by offset copies, then the fill."""
    if outline is not None and width > 0:
        rgba(ctx, outline, 0.9)
        for k in range(12):
            a = k * math.pi / 6
            ctx.save()
            ctx.translate(width * math.cos(a), width * math.sin(a))
            ctx.mask(mask)
            ctx.restore()
    ctx.set_source(source)
    ctx.mask(mask)


def alley_path(ctx, x, y, w, h):
    """Two tall houses leaning over a narrow lit passage, in a 40 x 32 box."""
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(w / 40.0, h / 32.0)
    polygon(ctx, [(2, 32), (2, 10), (9, 3), (16, 10), (16, 32)])
    polygon(ctx, [(24, 32), (24, 8), (31, 1), (38, 8), (38, 32)])
    polygon(ctx, [(11, 3.5), (13, 3.5), (13, 8), (11, 6)])   # chimney
    polygon(ctx, [(33, 1.5), (35, 1.5), (35, 5), (33, 3)])
    ctx.restore()


def alley_details(ctx, x, y, w, h, lit):
    """Windows in the houses and the lamp in the passage (token faces only)."""
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(w / 40.0, h / 32.0)
    for wx, wy in ((5, 13), (10.5, 13), (5, 21), (27, 12), (32.5, 12), (32.5, 20)):
        ctx.rectangle(wx, wy, 3, 4)
    rgba(ctx, C.WINDOW if lit else darker(C.WINDOW, 0.3))
    ctx.fill()
    # The passage: a lamp and light on the cobbles.
    glow(ctx, 20, 15, 9, P.LAMP, 0.8)
    ctx.move_to(20, 10)
    ctx.line_to(20, 32)
    rgba(ctx, P.INK, 0.9)
    ctx.set_line_width(0.9)
    ctx.stroke()
    ctx.arc(20, 10, 1.8, 0, 2 * math.pi)
    rgba(ctx, lighter(P.LAMP, 0.5))
    ctx.fill()
    ctx.restore()


def draw_carriage(hover):
    def draw(ctx, w, h):
        plaque(ctx, 3, 3, 68, 39, 7, rim=2.6, hover=hover)
        glow(ctx, 42, 22, 30, P.LAMP, 0.35 if hover else 0.15)
        g = cairo.LinearGradient(0, 8, 0, 38)
        g.add_color_stop_rgb(0, *lighter(P.LAMP, 0.5))
        g.add_color_stop_rgb(1, *(P.LAMP if hover else P.PAPER))
        paint_through(ctx, cab_mask(ctx, 9, 13.5, 56, 24), g, P.INK, 0.55)
        # The cab's lamp.
        ctx.arc(9 + 45 * 0.56, 13.5 + 14 * 0.4, 1.6, 0, 2 * math.pi)
        rgba(ctx, P.CLUE)
        ctx.fill()
    return draw


def draw_alley(hover):
    def draw(ctx, w, h):
        plaque(ctx, 2.5, 2.5, 29, 22, 4.5, rim=2.0, hover=hover)
        alley_path(ctx, 7, 6, 20, 17)
        rgba(ctx, P.INK, 0.9)
        ctx.set_line_width(0.9)
        ctx.stroke_preserve()
        g = cairo.LinearGradient(0, 6, 0, 23)
        g.add_color_stop_rgb(0, *lighter(P.PAPER, 0.3))
        g.add_color_stop_rgb(1, *(P.LAMP if hover else C.PAPER_SHADE))
        ctx.set_source(g)
        ctx.fill()
        alley_details(ctx, 7, 6, 20, 17, hover)
    return draw


def draw_carriage_background(ctx, w, h):
    mask = cab_mask(ctx, 3, 9, 68, 29)
    ctx.set_source_rgb(*P.INK)
    ctx.mask(mask)


def draw_alley_background(ctx, w, h):
    alley_path(ctx, 2, 1, 30, 25)
    rgba(ctx, P.INK)
    ctx.fill()
    # The lamp post in the passage, cut in paper-white so the shape reads at 20 %.
    ctx.rectangle(16.4, 9, 1.2, 17)
    rgba(ctx, P.INK)
    ctx.fill()
    ctx.arc(17, 8.5, 2.2, 0, 2 * math.pi)
    ctx.fill()


def images():
    return [
        ("images/hudBackground.png", (HUD_W, HUD_H), draw_hud),
        ("images/backButton.png", (60, 60), draw_back),
        ("images/nextTurnIcon.png", (50, 44), draw_next_turn),
        ("images/undoIcon.png", (30, 30), draw_undo),
        ("images/hideoutIcon.png", (15, 30), draw_hideout_door),
        ("images/playIcon.png", (50, 44), draw_play),
        ("images/pauseIcon.png", (50, 44), draw_pause),
        ("images/redoIcon.png", (50, 20), draw_redo),
        ("images/carriageToken.png", (74, 45), draw_carriage(False)),
        ("images/carriageTokenHover.png", (74, 45), draw_carriage(True)),
        ("images/alleyToken.png", (34, 27), draw_alley(False)),
        ("images/alleyTokenHover.png", (34, 27), draw_alley(True)),
        ("images/carriageTokenBackground.png", (74, 45), draw_carriage_background),
        ("images/alleyTokenBackground.png", (34, 27), draw_alley_background),
        ("images/replayIcon.png", (30, 30), draw_replay),
        ("images/exitIcon.png", (30, 30), draw_exit),
    ]
