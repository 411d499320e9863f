"""Jack's printed movement sheet: four nights of twenty boxes on old paper.

The app writes the spot numbers into the boxes at fixed places, so the boxes are drawn
from the same placement the sheet view uses (row_y, column_x); check_art.py tests the
drawn image against them.
"""

import math

import cairo

import palette as P
import art_colours as C
from artkit import (darker, lighter, rgba, rng, rounded_rect, text_path_at,
                    text_path_centred)
from controls import alley_path, cab_mask

SHEET_W, SHEET_H = 480, 185
ROWS, COLUMNS = 4, 20
BOX_W, BOX_H = 19.0, 24.0
BOX_FILL = lighter(P.PAPER, 0.55)
HIDEOUT_BOX = (227.0, 5.0, 30.0, 17.0)   # x, y, w, h; the number is written at x = 242
NUMERALS = ["I", "II", "III", "IV"]


def row_y(r):
    """Centre of night r's row (1..4), in sheet points."""
    return SHEET_H / 2.0 - 30 + 28 * (r - 0.5)


def column_x(c):
    """Centre of move c's column (1..20); the second ten stand 2 points further left."""
    return 26 + 21.5 * c - (2 if c >= 11 else 0)


def paper(ctx, w, h):
    r = rng("sheet")
    rounded_rect(ctx, 0.5, 0.5, w - 1, h - 1, 8)
    ctx.save()
    ctx.clip_preserve()
    g = cairo.RadialGradient(w / 2, h / 2, 40, w / 2, h / 2, w * 0.62)
    g.add_color_stop_rgb(0, *lighter(P.PAPER, 0.2))
    g.add_color_stop_rgb(0.65, *P.PAPER)
    g.add_color_stop_rgb(1, *darker(C.PAPER_SHADE, 0.12))
    ctx.set_source(g)
    ctx.fill()
    for _ in range(140):
        ctx.arc(r.uniform(0, w), r.uniform(0, h), r.uniform(0.4, 2.4), 0, 2 * math.pi)
        rgba(ctx, darker(C.PAPER_SHADE, 0.1), r.uniform(0.12, 0.35))
        ctx.fill()
    # Fibres of the paper.
    for _ in range(60):
        x, y = r.uniform(0, w), r.uniform(0, h)
        a = r.uniform(0, math.pi)
        ctx.move_to(x, y)
        ctx.line_to(x + 6 * math.cos(a), y + 6 * math.sin(a))
        rgba(ctx, C.PAPER_SHADE, 0.35)
        ctx.set_line_width(0.35)
        ctx.stroke()
    ctx.restore()
    rounded_rect(ctx, 0.5, 0.5, w - 1, h - 1, 8)
    rgba(ctx, C.RULE, 0.9)
    ctx.set_line_width(1.0)
    ctx.stroke()
    # The printed double border.
    rounded_rect(ctx, 4.5, 4.5, w - 9, h - 9, 5)
    rgba(ctx, C.RULE, 0.8)
    ctx.set_line_width(1.2)
    ctx.stroke()
    rounded_rect(ctx, 6.8, 6.8, w - 13.6, h - 13.6, 3.5)
    rgba(ctx, C.RULE, 0.55)
    ctx.set_line_width(0.5)
    ctx.stroke()


def draw_sheet(ctx, w, h):
    paper(ctx, w, h)
    ink = C.RULE

    # Title and the hideout box at the top.
    text_path_at(ctx, "Jack's Movements", 14, 21, 13)
    rgba(ctx, P.INK, 0.85)
    ctx.fill()
    text_path_at(ctx, "Nighttrail", w - 14, 21, 11, align="right")
    rgba(ctx, ink, 0.8)
    ctx.fill()
    bx, by, bw, bh = HIDEOUT_BOX
    text_path_at(ctx, "Hideout", bx - 5, by + bh - 4.5, 11, align="right")
    rgba(ctx, P.INK, 0.85)
    ctx.fill()
    rounded_rect(ctx, bx, by, bw, bh, 2.5)
    rgba(ctx, BOX_FILL)
    ctx.fill_preserve()
    rgba(ctx, P.CRIME, 0.85)
    ctx.set_line_width(1.1)
    ctx.stroke()
    # A small key beside the hideout box.
    kx, ky = bx + bw + 7, by + bh / 2
    ctx.arc(kx, ky, 2.4, 0, 2 * math.pi)
    ctx.move_to(kx + 2.4, ky)
    ctx.line_to(kx + 9, ky)
    ctx.move_to(kx + 7.5, ky)
    ctx.line_to(kx + 7.5, ky + 2.6)
    ctx.move_to(kx + 5.5, ky)
    ctx.line_to(kx + 5.5, ky + 2.0)
    rgba(ctx, ink, 0.85)
    ctx.set_line_width(1.0)
    ctx.stroke()

    # Move numbers over the first row, and a line under the heading.
    top = row_y(1) - BOX_H / 2
    for c in range(1, COLUMNS + 1):
        text_path_centred(ctx, str(c), column_x(c), top - 4.5, 7.5)
        rgba(ctx, ink, 0.9)
        ctx.fill()
    ctx.move_to(12, top - 11)
    ctx.line_to(w - 12, top - 11)
    rgba(ctx, ink, 0.35)
    ctx.set_line_width(0.5)
    ctx.stroke()
    text_path_centred(ctx, "Night", 22, top - 4.5, 7.5)
    rgba(ctx, ink, 0.9)
    ctx.fill()

    # The rows of boxes.
    for r in range(1, ROWS + 1):
        y = row_y(r)
        text_path_centred(ctx, NUMERALS[r - 1], 22, y, 14)
        rgba(ctx, P.INK, 0.85)
        ctx.fill()
        for c in range(1, COLUMNS + 1):
            x = column_x(c)
            rounded_rect(ctx, x - BOX_W / 2, y - BOX_H / 2, BOX_W, BOX_H, 2.0)
            rgba(ctx, BOX_FILL)
            ctx.fill_preserve()
            rgba(ctx, ink)
            ctx.set_line_width(1.0)
            ctx.stroke()

    # A key to the faint token marks behind the boxes.
    base = 42.0
    mask = cab_mask(ctx, 112, base - 10, 30, 13)
    rgba(ctx, P.INK, 0.4)
    ctx.mask(mask)
    text_path_at(ctx, "carriage: two moves in one turn", 148, base, 10)
    rgba(ctx, P.INK, 0.8)
    ctx.fill()
    alley_path(ctx, 288, base - 10, 15, 12)
    rgba(ctx, P.INK, 0.4)
    ctx.fill()
    text_path_at(ctx, "alley: through the block", 309, base, 10)
    rgba(ctx, P.INK, 0.8)
    ctx.fill()


def images():
    return [("images/movementSheet.png", (SHEET_W, SHEET_H), draw_sheet)]
