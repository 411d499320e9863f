"""Tokens laid over a 48 x 48 location area of the board.

The board's location discs are about 40 points across with the number in the middle,
so every token is a ring around the disc's edge with a clear centre: the number stays
readable through it. At the map's starting scale a token shows at 24 points, so the
rings are thick and their marks sit on the ring, never over the number.
"""

import math

import cairo

import palette as P
import art_colours as C
from artkit import darker, lighter, rgba, rng

CX = CY = 24.0


def ring(ctx, r_in, r_out):
    ctx.new_sub_path()
    ctx.arc(CX, CY, r_out, 0, 2 * math.pi)
    ctx.new_sub_path()
    ctx.arc_negative(CX, CY, r_in, 2 * math.pi, 0)


def solid_ring(ctx, colour, r_in, r_out, alpha=1.0, edge=P.INK, edge_alpha=0.8):
    ring(ctx, r_in, r_out)
    g = cairo.RadialGradient(CX, CY, r_in, CX, CY, r_out)
    g.add_color_stop_rgba(0, *darker(colour, 0.25), alpha)
    g.add_color_stop_rgba(0.45, *lighter(colour, 0.15), alpha)
    g.add_color_stop_rgba(1, *darker(colour, 0.35), alpha)
    ctx.set_source(g)
    ctx.fill()
    for r in (r_in, r_out):
        ctx.new_sub_path()
        ctx.arc(CX, CY, r, 0, 2 * math.pi)
        rgba(ctx, edge, edge_alpha)
        ctx.set_line_width(0.9)
        ctx.stroke()


def wash(ctx, colour, r, alpha):
    ctx.arc(CX, CY, r, 0, 2 * math.pi)
    rgba(ctx, colour, alpha)
    ctx.fill()


def draw_crime(ctx, w, h):
    wash(ctx, P.CRIME, 17.5, 0.16)
    solid_ring(ctx, P.CRIME, 16.5, 22.5)
    # Drops of blood running off the ring's lower half.
    r = rng("crime")
    for _ in range(5):
        a = math.radians(r.uniform(35, 145))
        x, y = CX + 22.0 * math.cos(a), CY + 22.0 * math.sin(a)
        size = r.uniform(0.9, 1.5)
        ctx.arc(x, y, size, 0, 2 * math.pi)
        rgba(ctx, darker(P.CRIME, 0.2))
        ctx.fill()
    # The knife mark: a cross struck on the ring at the upper right.
    mx, my = CX + 15.5, CY - 15.5
    ctx.arc(mx, my, 7.0, 0, 2 * math.pi)
    rgba(ctx, P.INK)
    ctx.fill_preserve()
    rgba(ctx, P.CRIME)
    ctx.set_line_width(1.2)
    ctx.stroke()
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for dx in (-1, 1):
        ctx.move_to(mx - 3.6 * dx, my - 3.6)
        ctx.line_to(mx + 3.6 * dx, my + 3.6)
    rgba(ctx, P.PAPER)
    ctx.set_line_width(2.0)
    ctx.stroke()


def draw_jack(ctx, w, h):
    wash(ctx, C.BLOOD, 17.0, 0.12)
    solid_ring(ctx, C.BLOOD, 16.5, 22.0, alpha=0.72, edge=C.BLOOD, edge_alpha=0.9)
    # Footsteps round the ring, Jack's trail.
    for k in range(6):
        a = math.radians(-90 + 60 * k)
        x, y = CX + 19.25 * math.cos(a), CY + 19.25 * math.sin(a)
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(a + math.pi)
        ctx.scale(1.0, 1.7)
        ctx.arc(0, 0, 1.1, 0, 2 * math.pi)
        ctx.restore()
        rgba(ctx, P.INK, 0.55)
        ctx.fill()


def draw_clue(ctx, w, h):
    wash(ctx, P.CLUE, 17.0, 0.14)
    solid_ring(ctx, P.CLUE, 16.5, 22.0)
    # A magnifying glass on the ring at the lower right.
    lx, ly = CX + 14.0, CY + 14.0
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.move_to(lx + 3.5, ly + 3.5)
    ctx.line_to(lx + 8.5, ly + 8.5)
    rgba(ctx, P.INK)
    ctx.set_line_width(3.6)
    ctx.stroke()
    ctx.move_to(lx + 3.5, ly + 3.5)
    ctx.line_to(lx + 8.0, ly + 8.0)
    rgba(ctx, P.BRASS_DARK)
    ctx.set_line_width(1.8)
    ctx.stroke()
    ctx.arc(lx, ly, 5.6, 0, 2 * math.pi)
    rgba(ctx, P.INK)
    ctx.fill()
    ctx.arc(lx, ly, 4.2, 0, 2 * math.pi)
    g = cairo.RadialGradient(lx - 1.5, ly - 1.5, 0.3, lx, ly, 4.2)
    g.add_color_stop_rgb(0, 1, 1, 1)
    g.add_color_stop_rgb(1, *lighter(P.LAMP, 0.2))
    ctx.set_source(g)
    ctx.fill_preserve()
    rgba(ctx, P.BRASS)
    ctx.set_line_width(1.2)
    ctx.stroke()


def glow_ring(colour):
    def draw(ctx, w, h):
        # A soft halo from the disc's edge outwards and inwards, a bright core at the rim.
        g = cairo.RadialGradient(CX, CY, 8.0, CX, CY, 24.0)
        g.add_color_stop_rgba(0.0, *colour, 0.0)
        g.add_color_stop_rgba(0.35, *colour, 0.18)
        g.add_color_stop_rgba(0.62, *colour, 0.85)
        g.add_color_stop_rgba(0.78, *colour, 0.85)
        g.add_color_stop_rgba(1.0, *colour, 0.0)
        ctx.set_source(g)
        ctx.arc(CX, CY, 24.0, 0, 2 * math.pi)
        ctx.fill()
        ctx.arc(CX, CY, 19.0, 0, 2 * math.pi)
        rgba(ctx, lighter(colour, 0.55), 0.95)
        ctx.set_line_width(2.6)
        ctx.stroke()
        ctx.arc(CX, CY, 19.0, 0, 2 * math.pi)
        rgba(ctx, darker(colour, 0.3), 0.9)
        ctx.set_line_width(0.8)
        ctx.stroke()
    return draw


def images():
    return [
        ("images/tokens/crimeToken.png", (48, 48), draw_crime),
        ("images/tokens/jackToken.png", (48, 48), draw_jack),
        ("images/tokens/clueToken.png", (48, 48), draw_clue),
        ("images/tokens/validToken.png", (48, 48), glow_ring(P.VALID)),
        ("images/tokens/invalidToken.png", (48, 48), glow_ring(P.INVALID)),
    ]
