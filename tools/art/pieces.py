"""The pieces: Jack and the five detectives, as board markers and as HUD icons.

All six share one pawn-like figure (hat, head, cloak on a brass plinth). Jack wears a
top hat and a black cloak lined in crimson; a detective wears a bowler and a coat in
his colour, with his emblem and number on a paper badge on the chest, so the pieces
differ by shape and number as well as by colour.
"""

import math

import cairo

import palette as P
import art_colours as C
from artkit import (darker, emblem_path, emblem_text_centre, lighter, rgba,
                    text_path_centred)


class Figure:
    """Proportions of one figure in its image's points."""

    def __init__(self, cx, hat_top, brim_y, brim_rx, head_cy, head_r, shoulder_y,
                 shoulder_half, hem_y, hem_half, badge_cy, badge_r, number_size,
                 plinth=None):
        self.__dict__.update(locals())
        del self.__dict__["self"]


# The board marker, 47 x 96: the plinth's bottom face is centred at 78 % of the height,
# the anchor the app places on the spot.
MARKER = Figure(cx=23.5, hat_top=3.0, brim_y=19.5, brim_rx=11.5, head_cy=25.0, head_r=7.0,
                shoulder_y=32.0, shoulder_half=10.5, hem_y=70.0, hem_half=16.5,
                badge_cy=49.0, badge_r=12.5, number_size=21.0,
                plinth=(75.0, 17.5, 5.5, 5.5))   # bottom centre y, rx, ry, height

# The HUD icon, 30 x 50: only its upper ~30 points stand above the HUD band, so the
# badge and its number sit high.
ICON = Figure(cx=15.0, hat_top=1.7, brim_y=7.6, brim_rx=7.6, head_cy=10.4, head_r=3.9,
              shoulder_y=13.6, shoulder_half=7.5, hem_y=50.0, hem_half=13.5,
              badge_cy=20.5, badge_r=8.6, number_size=13.5)


def cloak_path(ctx, f):
    x = f.cx
    ctx.move_to(x - f.shoulder_half, f.shoulder_y + 2)
    ctx.curve_to(x - f.shoulder_half - 1, f.shoulder_y + 12,
                 x - f.hem_half + 1, f.hem_y - 14, x - f.hem_half, f.hem_y)
    ctx.curve_to(x - f.hem_half * 0.4, f.hem_y + 2.2, x + f.hem_half * 0.4, f.hem_y + 2.2,
                 x + f.hem_half, f.hem_y)
    ctx.curve_to(x + f.hem_half - 1, f.hem_y - 14, x + f.shoulder_half + 1,
                 f.shoulder_y + 12, x + f.shoulder_half, f.shoulder_y + 2)
    ctx.curve_to(x + f.shoulder_half * 0.7, f.shoulder_y - 3.5,
                 x - f.shoulder_half * 0.7, f.shoulder_y - 3.5, x - f.shoulder_half,
                 f.shoulder_y + 2)
    ctx.close_path()


def head_path(ctx, f):
    ctx.new_sub_path()
    ctx.arc(f.cx, f.head_cy, f.head_r, 0, 2 * math.pi)


def top_hat_path(ctx, f):
    x = f.cx
    top_half = f.brim_rx * 0.62
    ctx.move_to(x - top_half * 0.9, f.brim_y - 0.5)
    ctx.line_to(x - top_half, f.hat_top + 1)
    ctx.curve_to(x - top_half * 0.5, f.hat_top - 0.4, x + top_half * 0.5, f.hat_top - 0.4,
                 x + top_half, f.hat_top + 1)
    ctx.line_to(x + top_half * 0.9, f.brim_y - 0.5)
    ctx.close_path()
    brim_path(ctx, f)


def bowler_path(ctx, f):
    x = f.cx
    dome_half = f.brim_rx * 0.68
    dome_top = f.hat_top + (f.brim_y - f.hat_top) * 0.3
    ctx.move_to(x - dome_half, f.brim_y - 0.3)
    ctx.curve_to(x - dome_half, dome_top - 1, x + dome_half, dome_top - 1,
                 x + dome_half, f.brim_y - 0.3)
    ctx.close_path()
    brim_path(ctx, f)


def brim_path(ctx, f):
    ctx.save()
    ctx.translate(f.cx, f.brim_y)
    ctx.scale(f.brim_rx, f.brim_rx * 0.24)
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def plinth_path(ctx, f):
    y, rx, ry, height = f.plinth
    x = f.cx
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(rx, ry)
    ctx.arc(0, 0, 1, 0, math.pi)
    ctx.restore()
    ctx.line_to(x - rx, y - height)
    ctx.save()
    ctx.translate(x, y - height)
    ctx.scale(rx, ry)
    ctx.arc(0, 0, 1, math.pi, 2 * math.pi)
    ctx.restore()
    ctx.close_path()


def plinth_top_path(ctx, f):
    y, rx, ry, height = f.plinth
    ctx.save()
    ctx.translate(f.cx, y - height)
    ctx.scale(rx, ry)
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def silhouette(ctx, f, hat):
    if f.plinth:
        plinth_path(ctx, f)
    cloak_path(ctx, f)
    head_path(ctx, f)
    hat(ctx, f)


def draw_figure(ctx, f, coat, coat_dark, hat_colour, hat, front, scale_line=1.0):
    """Paints a figure: halo, outline, plinth, coat, head, hat; then front(ctx, f)."""
    lw = scale_line
    if f.plinth:
        y, rx, ry, _ = f.plinth
        ctx.save()
        ctx.translate(f.cx + 1.5, y + 1.5)
        ctx.scale(rx + 3, ry + 2)
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.restore()
        rgba(ctx, P.NIGHT, 0.45)
        ctx.fill()
    # A lamplit halo and an ink outline, so the piece reads on dark blocks and pale streets.
    silhouette(ctx, f, hat)
    rgba(ctx, P.LAMP, 0.85)
    ctx.set_line_width(3.2 * lw)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke_preserve()
    rgba(ctx, P.INK)
    ctx.set_line_width(1.6 * lw)
    ctx.stroke()

    if f.plinth:
        y, rx, ry, height = f.plinth
        plinth_path(ctx, f)
        g = cairo.LinearGradient(f.cx - rx, 0, f.cx + rx, 0)
        g.add_color_stop_rgb(0, *P.BRASS_DARK)
        g.add_color_stop_rgb(0.35, *lighter(P.BRASS, 0.35))
        g.add_color_stop_rgb(1, *darker(P.BRASS_DARK, 0.3))
        ctx.set_source(g)
        ctx.fill()
        plinth_top_path(ctx, f)
        rgba(ctx, P.BRASS)
        ctx.fill_preserve()
        rgba(ctx, P.INK, 0.6)
        ctx.set_line_width(0.6 * lw)
        ctx.stroke()

    cloak_path(ctx, f)
    g = cairo.LinearGradient(f.cx - f.hem_half, 0, f.cx + f.hem_half, 0)
    g.add_color_stop_rgb(0, *lighter(coat, 0.25))
    g.add_color_stop_rgb(0.5, *coat)
    g.add_color_stop_rgb(1, *coat_dark)
    ctx.set_source(g)
    ctx.fill()

    front(ctx, f)

    head_path(ctx, f)
    g = cairo.RadialGradient(f.cx - f.head_r * 0.35, f.head_cy - f.head_r * 0.3, 0.5,
                             f.cx, f.head_cy, f.head_r)
    g.add_color_stop_rgb(0, *lighter(C.FACE, 0.3))
    g.add_color_stop_rgb(1, *darker(C.FACE, 0.25))
    ctx.set_source(g)
    ctx.fill()

    hat(ctx, f)
    g = cairo.LinearGradient(f.cx - f.brim_rx, 0, f.cx + f.brim_rx, 0)
    g.add_color_stop_rgb(0, *lighter(hat_colour, 0.2))
    g.add_color_stop_rgb(1, *darker(hat_colour, 0.3))
    ctx.set_source(g)
    ctx.fill()


def jack_front(ctx, f):
    """Jack's cloak opens over a crimson lining; a crimson band on his hat."""
    x = f.cx
    span = f.hem_y - f.shoulder_y
    ctx.move_to(x, f.shoulder_y)
    ctx.curve_to(x - f.hem_half * 0.15, f.shoulder_y + span * 0.5, x - f.hem_half * 0.5,
                 f.hem_y - 2, x - f.hem_half * 0.55, f.hem_y + 1.2)
    ctx.line_to(x + f.hem_half * 0.55, f.hem_y + 1.2)
    ctx.curve_to(x + f.hem_half * 0.5, f.hem_y - 2, x + f.hem_half * 0.15,
                 f.shoulder_y + span * 0.5, x, f.shoulder_y)
    ctx.close_path()
    g = cairo.LinearGradient(x - 5, 0, x + 5, 0)
    g.add_color_stop_rgb(0, *lighter(P.CRIME, 0.15))
    g.add_color_stop_rgb(1, *darker(P.CRIME, 0.35))
    ctx.set_source(g)
    ctx.fill()
    # High collar, turned up against the fog.
    for side in (-1, 1):
        ctx.move_to(x + side * 1.5, f.shoulder_y + 1)
        ctx.line_to(x + side * f.shoulder_half * 1.05, f.head_cy + f.head_r * 0.2)
        ctx.line_to(x + side * f.shoulder_half * 0.95, f.shoulder_y + 4.5)
        ctx.close_path()
        rgba(ctx, P.CRIME)
        ctx.fill_preserve()
        rgba(ctx, P.INK)
        ctx.set_line_width(0.5)
        ctx.stroke()
    # A brass clasp at the throat.
    ctx.arc(x, f.shoulder_y + 2.5, f.head_r * 0.28, 0, 2 * math.pi)
    rgba(ctx, P.LAMP)
    ctx.fill()


def jack_hat(ctx, f):
    top_hat_path(ctx, f)


def draw_jack(ctx, f):
    draw_figure(ctx, f, C.CLOAK_EDGE, C.CLOAK, C.CLOAK, jack_hat, jack_front)
    # The hat band.
    top_half = f.brim_rx * 0.62
    band_h = (f.brim_y - f.hat_top) * 0.2
    ctx.rectangle(f.cx - top_half * 0.92, f.brim_y - 0.8 - band_h, top_half * 1.84, band_h)
    rgba(ctx, P.CRIME)
    ctx.fill()


def detective_front(index):
    colour = P.DETECTIVES[index]
    shape = P.DETECTIVE_SHAPES[index]
    number = str(index + 1)

    def front(ctx, f):
        # Buttons down the coat below the badge, and the badge itself.
        for k in range(2):
            y = f.badge_cy + f.badge_r * (1.35 + 0.75 * k)
            if y < f.hem_y - 2:
                ctx.arc(f.cx, y, f.badge_r * 0.12, 0, 2 * math.pi)
                rgba(ctx, darker(colour, 0.6))
                ctx.fill()
        emblem_path(ctx, shape, f.cx, f.badge_cy, f.badge_r)
        rgba(ctx, P.INK)
        ctx.set_line_width(f.badge_r * 0.42)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke_preserve()
        rgba(ctx, darker(colour, 0.15))
        ctx.set_line_width(f.badge_r * 0.22)
        ctx.stroke_preserve()
        rgba(ctx, P.PAPER)
        ctx.fill()
        tx, ty = emblem_text_centre(shape, f.cx, f.badge_cy, f.badge_r)
        size = f.number_size * (0.82 if shape == "triangle" else 1.0)
        text_path_centred(ctx, number, tx, ty, size)
        rgba(ctx, P.INK)
        ctx.fill()
    return front


def draw_detective(ctx, f, index):
    colour = P.DETECTIVES[index]
    hat_colour = darker(colour, 0.55)
    draw_figure(ctx, f, colour, darker(colour, 0.4), hat_colour, bowler_path,
                detective_front(index))
    # A band on the bowler in the detective's colour.
    ctx.save()
    ctx.rectangle(f.cx - f.brim_rx, f.brim_y - (f.brim_y - f.hat_top) * 0.28,
                  2 * f.brim_rx, (f.brim_y - f.hat_top) * 0.16)
    ctx.clip()
    bowler_path(ctx, f)
    rgba(ctx, colour)
    ctx.fill()
    ctx.restore()


def images():
    out = [("images/jackMarker.png", (47, 96), lambda c, w, h: draw_jack(c, MARKER)),
           ("images/jackIcon.png", (30, 50), lambda c, w, h: draw_jack(c, ICON))]
    for i in range(5):
        out.append(("images/detective%d.png" % (i + 1), (47, 96),
                    lambda c, w, h, i=i: draw_detective(c, MARKER, i)))
        out.append(("images/detectiveIcon%d.png" % (i + 1), (30, 50),
                    lambda c, w, h, i=i: draw_detective(c, ICON, i)))
    return out
