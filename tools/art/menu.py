"""The main menu's picture and buttons, and the app's icon.

The picture is a foggy street at night under gas lamps with the name lettered in brass
at the upper left. Its right third is kept dark and plain, because the two menu buttons
stand there one above the other, and its bottom-right corner carries the version label.
"""

import math

import cairo

import palette as P
import art_colours as C
import pieces
from artkit import (brass_gradient, darker, glow, lighter, mix, polygon, rgba, rng,
                    rounded_rect, text_path_at, text_path_centred)
from controls import plaque

BG_W, BG_H = 667, 375
HORIZON = 238.0
VANISH_X = 300.0


def sky(ctx, w, h, r):
    g = cairo.LinearGradient(0, 0, 0, HORIZON)
    g.add_color_stop_rgb(0, *C.SKY_TOP)
    g.add_color_stop_rgb(1, *C.SKY_LOW)
    ctx.set_source(g)
    ctx.rectangle(0, 0, w, h)
    ctx.fill()
    for _ in range(70):
        x, y = r.uniform(0, w), r.uniform(0, HORIZON * 0.6)
        ctx.arc(x, y, r.uniform(0.3, 0.9), 0, 2 * math.pi)
        rgba(ctx, C.MOON, r.uniform(0.2, 0.7) * (0.5 if x > w * 0.66 else 1.0))
        ctx.fill()
    # The moon behind a veil of cloud.
    mx, my = 385.0, 62.0
    glow(ctx, mx, my, 95, C.FOG, 0.22)
    ctx.arc(mx, my, 22, 0, 2 * math.pi)
    g = cairo.RadialGradient(mx - 6, my - 6, 2, mx, my, 22)
    g.add_color_stop_rgb(0, *lighter(C.MOON, 0.4))
    g.add_color_stop_rgb(1, *darker(C.MOON, 0.1))
    ctx.set_source(g)
    ctx.fill()
    for cx, cy, cw in ((360, 74, 90), (430, 50, 70), (300, 96, 120)):
        ctx.save()
        ctx.translate(cx, cy)
        ctx.scale(cw, 6)
        g = cairo.RadialGradient(0, 0, 0, 0, 0, 1)
        g.add_color_stop_rgba(0, *C.SKY_LOW, 0.75)
        g.add_color_stop_rgba(1, *C.SKY_LOW, 0)
        ctx.set_source(g)
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.fill()
        ctx.restore()


def roofline(ctx, r, x0, x1, base, lo, hi, colour, windows, window_rate):
    """A row of houses between x0 and x1 standing on base, with gables and chimneys."""
    x = x0
    houses = []
    while x < x1:
        hw = r.uniform(22, 46)
        top = base - r.uniform(lo, hi)
        houses.append((x, hw, top, r.random() < 0.55))
        x += hw
    ctx.move_to(x0, base)
    for hx, hw, top, gable in houses:
        ctx.line_to(hx, top)
        if gable:
            ctx.line_to(hx + hw / 2, top - hw * 0.38)
            ctx.line_to(hx + hw, top)
        else:
            cx = hx + hw * r.uniform(0.2, 0.7)
            ctx.line_to(cx, top)
            ctx.line_to(cx, top - 9)
            ctx.line_to(cx + 5, top - 9)
            ctx.line_to(cx + 5, top)
            ctx.line_to(hx + hw, top)
    ctx.line_to(x, base)
    ctx.close_path()
    rgba(ctx, colour)
    ctx.fill()
    if not windows:
        return
    for hx, hw, top, _ in houses:
        rows = int((base - top - 8) // 14)
        for j in range(rows):
            for k in range(int(hw // 13)):
                wx = hx + 5 + k * 13
                wy = top + 7 + j * 14
                rate = window_rate(wx)
                if r.random() < rate:
                    ctx.rectangle(wx, wy, 4.5, 6.5)
                    rgba(ctx, C.WINDOW, r.uniform(0.55, 0.95))
                    ctx.fill()
                    glow(ctx, wx + 2.2, wy + 3.2, 9, C.WINDOW, 0.12)


def street(ctx, w, h, r):
    ctx.rectangle(0, HORIZON, w, h - HORIZON)
    g = cairo.LinearGradient(0, HORIZON, 0, h)
    g.add_color_stop_rgb(0, *mix(C.SKY_LOW, P.STREET_EDGE, 0.3))
    g.add_color_stop_rgb(1, *darker(P.STREET_EDGE, 0.55))
    ctx.set_source(g)
    ctx.fill()
    # Cobbles in perspective: rows grow towards the viewer.
    y = HORIZON + 2
    row = 0
    while y < h + 10:
        t = (y - HORIZON) / (h - HORIZON)
        ch = 1.2 + 13 * t * t + 1.5 * t
        cw = ch * 1.9
        offset = (row % 2) * cw / 2
        x = -cw + offset
        while x < w + cw:
            jitter = r.uniform(-0.15, 0.15) * cw
            ctx.save()
            ctx.translate(x + jitter, y)
            ctx.scale(cw * 0.46, ch * 0.42)
            ctx.arc(0, 0, 1, 0, 2 * math.pi)
            ctx.restore()
            shade = r.uniform(0.62, 0.8)
            rgba(ctx, darker(P.STREET, shade), 0.9)
            ctx.fill()
            x += cw
        y += ch * 0.95
        row += 1


def gas_lamp(ctx, x, base, height, scale):
    """A cast-iron lamp post; the glow is painted separately."""
    top = base - height
    s = scale
    ctx.rectangle(x - 1.6 * s, top + 8 * s, 3.2 * s, height - 8 * s)
    rgba(ctx, P.INK)
    ctx.fill()
    polygon(ctx, [(x - 4.5 * s, base), (x + 4.5 * s, base), (x + 2.5 * s, base - 10 * s),
                  (x - 2.5 * s, base - 10 * s)])
    ctx.fill()
    # The cross-bar and the lantern.
    ctx.rectangle(x - 6 * s, top + 10 * s, 12 * s, 1.6 * s)
    ctx.fill()
    polygon(ctx, [(x - 6 * s, top + 8 * s), (x + 6 * s, top + 8 * s), (x + 8 * s, top - 6 * s),
                  (x - 8 * s, top - 6 * s)])
    g = cairo.RadialGradient(x, top + 1 * s, 0.5, x, top + 1 * s, 9 * s)
    g.add_color_stop_rgb(0, 1, 1, 0.92)
    g.add_color_stop_rgb(1, *P.LAMP)
    ctx.set_source(g)
    ctx.fill_preserve()
    rgba(ctx, P.INK)
    ctx.set_line_width(1.0 * s)
    ctx.stroke()
    polygon(ctx, [(x - 10 * s, top - 6 * s), (x + 10 * s, top - 6 * s), (x, top - 14 * s)])
    ctx.fill()
    ctx.arc(x, top - 15 * s, 1.6 * s, 0, 2 * math.pi)
    ctx.fill()


def fog(ctx, w, h, r):
    for _ in range(26):
        cx = r.uniform(-50, w + 50)
        cy = r.uniform(HORIZON - 60, h - 20)
        rx = r.uniform(80, 220)
        ry = r.uniform(12, 30)
        ctx.save()
        ctx.translate(cx, cy)
        ctx.scale(rx, ry)
        g = cairo.RadialGradient(0, 0, 0, 0, 0, 1)
        a = r.uniform(0.05, 0.12)
        g.add_color_stop_rgba(0, *C.FOG, a)
        g.add_color_stop_rgba(1, *C.FOG, 0)
        ctx.set_source(g)
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.fill()
        ctx.restore()


def figure(ctx, x, base, height):
    """Jack, a dark shape in the fog down the street."""
    ctx.save()
    ctx.translate(x - 23.5 * height / 72.0, base - 72.0 * height / 72.0)
    ctx.scale(height / 72.0, height / 72.0)
    f = pieces.MARKER
    pieces.cloak_path(ctx, f)
    pieces.head_path(ctx, f)
    pieces.top_hat_path(ctx, f)
    rgba(ctx, P.INK, 0.92)
    ctx.fill()
    ctx.restore()


def title(ctx, x, baseline, size):
    # A lamplit glow, a dark outline, then brass lettering.
    ctx.save()
    ext = text_path_at(ctx, "Nighttrail", x, baseline, size)
    ctx.restore()
    glow(ctx, x + ext.x_advance / 2, baseline - size * 0.3, ext.x_advance * 0.62, P.LAMP, 0.16)
    text_path_at(ctx, "Nighttrail", x + 2.5, baseline + 3, size)
    rgba(ctx, P.INK, 0.7)
    ctx.fill()
    text_path_at(ctx, "Nighttrail", x, baseline, size)
    rgba(ctx, P.INK)
    ctx.set_line_width(size * 0.07)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke_preserve()
    g = cairo.LinearGradient(0, baseline - size * 0.8, 0, baseline + size * 0.1)
    g.add_color_stop_rgb(0, *lighter(P.LAMP, 0.5))
    g.add_color_stop_rgb(0.5, *P.BRASS)
    g.add_color_stop_rgb(1, *P.BRASS_DARK)
    ctx.set_source(g)
    ctx.fill()
    return ext


def draw_background(ctx, w, h):
    r = rng("background")
    sky(ctx, w, h, r)
    calm = w * 0.66

    def rate(x):
        return 0.06 if x > calm else 0.3

    roofline(ctx, r, -10, w + 10, HORIZON + 4, 30, 70, mix(C.SKY_LOW, P.NIGHT, 0.55),
             True, lambda x: 0.03 if x > calm else 0.12)
    fog(ctx, w, h, r)
    roofline(ctx, r, -10, calm + 20, HORIZON + 10, 55, 100, darker(P.NIGHT, 0.2), True, rate)
    roofline(ctx, r, calm + 20, w + 10, HORIZON + 10, 25, 45, darker(P.NIGHT, 0.3), True,
             rate)
    street(ctx, w, h, r)
    # Lamps: pools of light on the cobbles, then the posts and their halos.
    for x, base, height, s in ((92, 348, 190, 1.5), (262, 270, 78, 0.75)):
        ctx.save()
        ctx.translate(x, base)
        ctx.scale(1.0, 0.32)
        glow(ctx, 0, 0, height * 0.85, P.LAMP, 0.35)
        ctx.restore()
        gas_lamp(ctx, x, base, height, s)
        glow(ctx, x, base - height, height * 0.6, P.LAMP, 0.5)
    figure(ctx, 212, 292, 44)
    fog(ctx, w, h, r)
    # Night closes in at the edges; the right third and its lower corner stay darkest.
    g = cairo.RadialGradient(w * 0.3, h * 0.45, h * 0.3, w * 0.3, h * 0.45, w * 0.85)
    g.add_color_stop_rgba(0, 0, 0, 0, 0)
    g.add_color_stop_rgba(1, 0, 0, 0, 0.75)
    ctx.set_source(g)
    ctx.rectangle(0, 0, w, h)
    ctx.fill()
    g = cairo.LinearGradient(calm - 60, 0, w, 0)
    g.add_color_stop_rgba(0, *P.NIGHT, 0)
    g.add_color_stop_rgba(1, *P.NIGHT, 0.55)
    ctx.set_source(g)
    ctx.rectangle(calm - 60, 0, w - calm + 60, h)
    ctx.fill()
    # The corner that carries the version label.
    g = cairo.RadialGradient(w, h, 0, w, h, 150)
    g.add_color_stop_rgba(0, *darker(P.NIGHT, 0.4), 0.9)
    g.add_color_stop_rgba(1, *P.NIGHT, 0)
    ctx.set_source(g)
    ctx.rectangle(0, 0, w, h)
    ctx.fill()
    # The name, and a line under it. Both end short of x = 245: on a 4:3
    # tablet the picture is cut at about 500 and the New Game button begins
    # at about 257, so the name stays clear of the button on every screen.
    title(ctx, 30, 100, 60)
    text_path_at(ctx, "a chase through the lamplit streets", 38, 124, 15)
    rgba(ctx, P.PAPER, 0.85)
    ctx.fill()


def draw_menu_button(text, size):
    def draw(ctx, w, h):
        m = h * 0.07
        plaque(ctx, m, m, w - 2 * m, h - 2 * m, h * 0.2, rim=h * 0.05)
        inset = m + h * 0.1
        rounded_rect(ctx, inset, inset, w - 2 * inset, h - 2 * inset, h * 0.12)
        rgba(ctx, P.BRASS, 0.6)
        ctx.set_line_width(max(0.8, h * 0.012))
        ctx.stroke()
        glow(ctx, w / 2, h / 2, w * 0.45, P.LAMP, 0.12)
        # Small brass diamonds at either end.
        for x in (inset, w - inset):
            d = h * 0.05
            polygon(ctx, [(x, h / 2 - d), (x + d, h / 2), (x, h / 2 + d), (x - d, h / 2)])
            rgba(ctx, P.BRASS)
            ctx.fill()
        text_path_centred(ctx, text, w / 2 + 1.5, h / 2 + 2, size)
        rgba(ctx, P.INK, 0.8)
        ctx.fill()
        text_path_centred(ctx, text, w / 2, h / 2, size)
        rgba(ctx, P.INK)
        ctx.set_line_width(size * 0.06)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke_preserve()
        g = cairo.LinearGradient(0, h / 2 - size * 0.5, 0, h / 2 + size * 0.5)
        g.add_color_stop_rgb(0, *lighter(P.LAMP, 0.55))
        g.add_color_stop_rgb(1, *P.LAMP)
        ctx.set_source(g)
        ctx.fill()
    return draw


def draw_app_icon(ctx, w, h):
    rounded_rect(ctx, 16, 16, w - 32, h - 32, 96)
    ctx.set_source(brass_gradient(16, 16, w - 16, h - 16, P.BRASS))
    ctx.fill()
    rounded_rect(ctx, 32, 32, w - 64, h - 64, 82)
    ctx.save()
    ctx.clip_preserve()
    g = cairo.RadialGradient(w * 0.35, h * 0.3, 10, w / 2, h / 2, w * 0.7)
    g.add_color_stop_rgb(0, *lighter(P.BLOCK, 0.1))
    g.add_color_stop_rgb(1, *darker(P.NIGHT, 0.3))
    ctx.set_source(g)
    ctx.fill()
    # Streets of the old city under the piece.
    for x0, y0, x1, y1, width in ((0, 150, 512, 210, 22), (0, 400, 512, 330, 22),
                                   (150, 0, 200, 512, 18), (380, 0, 330, 512, 18)):
        ctx.move_to(x0, y0)
        ctx.line_to(x1, y1)
        rgba(ctx, P.STREET, 0.28)
        ctx.set_line_width(width)
        ctx.stroke()
    glow(ctx, 120, 110, 200, P.LAMP, 0.35)
    # A location disc with Jack's crimson trail ring, and Jack on it.
    cx, cy = 256.0, 392.0
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(1.0, 0.45)
    ctx.arc(0, 0, 120, 0, 2 * math.pi)
    rgba(ctx, P.PAPER)
    ctx.fill_preserve()
    rgba(ctx, P.CRIME)
    ctx.set_line_width(22)
    ctx.stroke()
    ctx.restore()
    ctx.restore()
    scale = 4.1
    ctx.save()
    ctx.translate(cx - pieces.MARKER.cx * scale, cy - pieces.MARKER.plinth[0] * scale + 8)
    ctx.scale(scale, scale)
    pieces.draw_jack(ctx, pieces.MARKER)
    ctx.restore()
    rounded_rect(ctx, 32, 32, w - 64, h - 64, 82)
    rgba(ctx, P.INK)
    ctx.set_line_width(4)
    ctx.stroke()


def images():
    return [
        ("images/background.png", (BG_W, BG_H), draw_background),
        ("images/newGameButton.png", (225, 111), draw_menu_button("New Game", 40)),
        ("images/watchReplayButton.png", (200, 75), draw_menu_button("Watch Replay", 27)),
        ("images/appIcon.png", (512, 512), draw_app_icon, [("", 1)]),
    ]
