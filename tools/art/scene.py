"""Frames of the fishing scene: the water column's tiles and walls, the boat and its signs, the
animated boat water, bubbles, the hook, the game logo and the title banner.

Sizes follow the water column's geometry: middle tiles 640 × 1280 overlapping their neighbours by
560, bottom + top tile 2,880 high. The column's tiles then end 320 below its content height, so
the surface line (620 below the tiles' end, 1,180 below the top tile's own top edge) lies 940
below the column's top: low enough that the boat's signs and texts, which stand 750 above the
surface, show below the top bar of a 1136-unit screen.
"""

import math

import draw
from draw import hexc, mix, lighter, darker, alpha

W = 640
MID_H = 1280
END_H = 960
START_H = 1920
OVERLAP = 560
SURFACE_Y = OVERLAP + 620  # surface line in the top tile, from its top edge
HORIZON_Y = SURFACE_Y - 300  # the far sea meets the sky; the intro's distant boat sails there
WALL_W, WALL_H = 160, 1280

PLACES = {
    # base: the water layer's colour behind the tiles; deep: seabed water; shallow: just under
    # the surface; rock / weed: the walls' palette.
    "sfo": dict(base=draw.rgb(70, 169, 194), deep=hexc("#164d78"), shallow=hexc("#7fd6ea"),
                rock=hexc("#7a6f86"), rock2=hexc("#5b8a8f"), weed=hexc("#3cb55e"), weed2=hexc("#8ad13c"),
                sand=hexc("#f1cf86"), sea_far=hexc("#9fe3f2"), sea_near=hexc("#47b4d2")),
    "art": dict(base=draw.rgb(80, 179, 204), deep=hexc("#1d5a86"), shallow=hexc("#a6e6f5"),
                rock=hexc("#7d93a8"), rock2=hexc("#9fb6c8"), weed=hexc("#4bb59a"), weed2=hexc("#9fe0d0"),
                sand=hexc("#dfe9ef"), sea_far=hexc("#cdf2fa"), sea_near=hexc("#5cc2dc")),
}


# ------------------------------------------------------------------------------ water helpers


def _smoothstep(t):
    t = max(0.0, min(1.0, t))
    return t * t * (3 - 2 * t)


def _fade_bottom(surf, band):
    """Bottom band fades out to transparent: the tile below shows through it (crossfade)."""
    ctx = draw.cairo.Context(surf)
    h = surf.get_height()
    pat = draw.cairo.LinearGradient(0, h - band, 0, h)
    for i in range(9):
        t = i / 8.0
        pat.add_color_stop_rgba(t, 0, 0, 0, _smoothstep(t))
    ctx.set_operator(draw.cairo.OPERATOR_DEST_OUT)
    ctx.rectangle(0, h - band, surf.get_width(), band)
    ctx.set_source(pat)
    ctx.fill()


def _fade_top_into(surf, band, colour):
    """Top band blends into the layer colour, so whatever overlaps it meets a flat colour."""
    ctx = draw.cairo.Context(surf)
    pat = draw.cairo.LinearGradient(0, 0, 0, band)
    for i in range(9):
        t = i / 8.0
        pat.add_color_stop_rgba(t, *colour[:3], 1 - _smoothstep(t))
    ctx.rectangle(0, 0, surf.get_width(), band)
    ctx.set_source(pat)
    ctx.fill()


def _fade_ends(surf, band):
    """Both ends fade to transparent (wall pieces overlap each other freely)."""
    ctx = draw.cairo.Context(surf)
    h, w = surf.get_height(), surf.get_width()
    ctx.set_operator(draw.cairo.OPERATOR_DEST_OUT)
    for y0, y1 in ((band, 0), (h - band, h)):
        pat = draw.cairo.LinearGradient(0, y0, 0, y1)
        for i in range(9):
            t = i / 8.0
            pat.add_color_stop_rgba(t, 0, 0, 0, _smoothstep(t))
        ctx.rectangle(0, min(y0, y1), w, band)
        ctx.set_source(pat)
        ctx.fill()


def _side_vignette(ctx, h, base, strength=0.18):
    ctx.rectangle(0, 0, W, h)
    ctx.set_source(draw.linear(0, 0, W, 0, [(0, darker(base, strength)), (0.22, alpha(base, 0)),
                                             (0.78, alpha(base, 0)), (1, darker(base, strength))]))
    ctx.fill()


def _light_shafts(ctx, y0, y1, rng, count=5, strength=0.07):
    for _ in range(count):
        x = rng.uniform(-80, W)
        wdt = rng.uniform(30, 90)
        slant = rng.uniform(60, 160)
        ctx.move_to(x, y0)
        ctx.line_to(x + wdt, y0)
        ctx.line_to(x + wdt + slant, y1)
        ctx.line_to(x + slant - wdt * 0.5, y1)
        ctx.close_path()
        ctx.set_source(draw.linear(0, y0, 0, y1, [(0, (1, 1, 1, strength)), (1, (1, 1, 1, 0))]))
        ctx.fill()


def _specks(ctx, y0, y1, rng, count, colour=(1, 1, 1)):
    for _ in range(count):
        x, y = rng.uniform(8, W - 8), rng.uniform(y0, y1)
        r = rng.choice((1.5, 2, 2.5, 3, 4))
        draw.circle(ctx, x, y, r)
        ctx.set_source_rgba(*colour, rng.uniform(0.12, 0.35))
        ctx.fill()


def _ring_bubbles(ctx, y0, y1, rng, count):
    for _ in range(count):
        x, y, r = rng.uniform(30, W - 30), rng.uniform(y0, y1), rng.uniform(3, 7)
        draw.circle(ctx, x, y, r)
        ctx.set_source_rgba(1, 1, 1, 0.25)
        ctx.set_line_width(1.5)
        ctx.stroke()


def _fish_silhouette(ctx, x, y, s, colour, flip=False):
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(-s if flip else s, s)
    draw.ellipse(ctx, 0, 0, 22, 9)
    ctx.move_to(18, 0)
    ctx.line_to(32, -9)
    ctx.line_to(30, 0)
    ctx.line_to(32, 9)
    ctx.close_path()
    ctx.set_source_rgba(*colour)
    ctx.fill()
    ctx.restore()


def _jelly_silhouette(ctx, x, y, s, colour):
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(s, s)
    ctx.move_to(-20, 0)
    ctx.curve_to(-20, -26, 20, -26, 20, 0)
    ctx.close_path()
    ctx.set_source_rgba(*colour)
    ctx.fill()
    ctx.set_line_width(2.5)
    for i in range(5):
        tx = -14 + i * 7
        ctx.move_to(tx, 0)
        ctx.curve_to(tx - 4, 12, tx + 4, 22, tx, 34)
    ctx.stroke()
    ctx.restore()


def middle_tile(place, variant):
    p = PLACES[place]
    rng = draw.seeded("%s_center%d" % (place, variant))
    surf, ctx = draw.new_surface(W, MID_H)
    ctx.rectangle(0, 0, W, MID_H)
    draw.fill(ctx, p["base"])
    _side_vignette(ctx, MID_H, p["base"])
    _light_shafts(ctx, 0, MID_H, rng, count=4, strength=0.05)
    far = alpha(darker(p["base"], 0.35), 0.22)
    if variant == 1:
        # a distant school crossing the water
        cx, cy = rng.uniform(180, 460), rng.uniform(500, 780)
        for _ in range(14):
            _fish_silhouette(ctx, cx + rng.uniform(-110, 110), cy + rng.uniform(-60, 60),
                             rng.uniform(0.5, 0.8), far, flip=True)
    elif variant == 2:
        for _ in range(3):
            _jelly_silhouette(ctx, rng.uniform(120, 520), rng.uniform(480, 800), rng.uniform(0.8, 1.3),
                              alpha(lighter(p["base"], 0.35), 0.25))
    else:
        for _ in range(2):
            _fish_silhouette(ctx, rng.uniform(150, 490), rng.uniform(520, 760), rng.uniform(1.6, 2.2),
                             far, flip=rng.random() < 0.5)
    _specks(ctx, 0, MID_H, rng, 70)
    _ring_bubbles(ctx, 200, MID_H - 200, rng, 6)
    _fade_top_into(surf, OVERLAP, p["base"])
    _fade_bottom(surf, OVERLAP)
    return surf


# ------------------------------------------------------------------------------ seabed


def _rock(ctx, cx, cy, rx, ry, colour, rng, outline=True):
    draw.blob(ctx, cx, cy, rx, ry, rng, points=8, jitter=0.16)
    path = ctx.copy_path()
    draw.set_paint(ctx, draw.linear(cx - rx, cy - ry, cx + rx * 0.6, cy + ry,
                                    [(0, lighter(colour, 0.3)), (0.6, colour), (1, darker(colour, 0.3))]))
    ctx.fill_preserve()
    if outline:
        draw.stroke(ctx, draw.OUTLINE, 4)
    else:
        ctx.new_path()
    # a highlight on the upper left
    ctx.save()
    ctx.append_path(path)
    ctx.clip()
    draw.ellipse(ctx, cx - rx * 0.3, cy - ry * 0.45, rx * 0.45, ry * 0.22)
    ctx.set_source_rgba(1, 1, 1, 0.22)
    ctx.fill()
    ctx.restore()


def _weed(ctx, x, y, height, colour, rng, lean=0.0, width=14):
    """A wavy seaweed frond growing up from (x, y)."""
    pts_l, pts_r = [], []
    segs = 6
    phase = rng.uniform(0, math.pi * 2)
    for i in range(segs + 1):
        t = i / segs
        cx = x + math.sin(phase + t * 5) * 14 * t + lean * height * t
        cy = y - height * t
        wd = width * (1 - t * 0.85)
        pts_l.append((cx - wd / 2, cy))
        pts_r.append((cx + wd / 2, cy))
    pts = pts_l + list(reversed(pts_r))
    draw.smooth(ctx, pts, closed=True, tension=0.8)
    draw.fill_stroke(ctx, draw.linear(x, y, x, y - height, [(0, darker(colour, 0.25)), (1, lighter(colour, 0.2))]),
                     width=3)


def _coral(ctx, x, y, size, colour, rng):
    def branch(bx, by, ang, length, depth):
        ex = bx + math.cos(ang) * length
        ey = by - math.sin(ang) * length
        ctx.move_to(bx, by)
        ctx.line_to(ex, ey)
        if depth > 0:
            branch(ex, ey, ang + rng.uniform(0.3, 0.6), length * 0.7, depth - 1)
            branch(ex, ey, ang - rng.uniform(0.3, 0.6), length * 0.7, depth - 1)
    ctx.new_path()
    branch(x, y, math.pi / 2, size, 3)
    path = ctx.copy_path()
    ctx.set_line_width(size * 0.32 + 8)
    draw.set_paint(ctx, draw.OUTLINE)
    ctx.stroke()
    ctx.append_path(path)
    ctx.set_line_width(size * 0.32)
    draw.set_paint(ctx, colour)
    ctx.stroke()


def _starfish(ctx, x, y, r, colour, rot):
    draw.star(ctx, x, y, r, r * 0.45, 5, rotation=rot)
    draw.fill_stroke(ctx, draw.radial(x, y, r, [(0, lighter(colour, 0.3)), (1, colour)]), width=3)
    for i in range(5):
        a = rot + i * 2 * math.pi / 5
        draw.circle(ctx, x + math.cos(a) * r * 0.5, y + math.sin(a) * r * 0.5, 2)
        ctx.set_source_rgba(1, 1, 1, 0.7)
        ctx.fill()


def _shell(ctx, x, y, s, colour):
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(s, s)
    ctx.move_to(-14, 0)
    ctx.curve_to(-16, -20, 16, -20, 14, 0)
    ctx.close_path()
    draw.fill_stroke(ctx, colour, width=3 / s)
    for i in range(-2, 3):
        ctx.move_to(0, 0)
        ctx.line_to(i * 6, -13)
    ctx.set_line_width(1.6 / s)
    draw.set_paint(ctx, darker(colour, 0.35))
    ctx.stroke()
    ctx.restore()


def end_tile(place):
    p = PLACES[place]
    rng = draw.seeded(place + "_end")
    surf, ctx = draw.new_surface(W, END_H)
    ctx.rectangle(0, 0, W, END_H)
    ctx.set_source(draw.linear(0, 0, 0, END_H, [(0, p["base"]), (0.35, mix(p["base"], p["deep"], 0.45)),
                                                 (1, p["deep"])]))
    ctx.fill()
    _side_vignette(ctx, END_H, p["deep"], 0.2)
    _light_shafts(ctx, 0, END_H * 0.8, rng, count=3, strength=0.04)
    _specks(ctx, 0, END_H, rng, 60)
    floor = END_H - 210
    # far rocks, faded into the deep water
    for i in range(7):
        _rock(ctx, 40 + i * 95 + rng.uniform(-20, 20), floor + rng.uniform(-10, 20), rng.uniform(60, 95),
              rng.uniform(40, 70), mix(p["rock"], p["deep"], 0.55), rng, outline=False)
    # sand
    pts = [(-10, END_H + 10), (-10, floor + 40)]
    for i in range(9):
        pts.append((i * 80, floor + 30 + math.sin(i * 1.3) * 18))
    pts += [(W + 10, floor + 40), (W + 10, END_H + 10)]
    draw.smooth(ctx, pts, closed=True, tension=0.6)
    draw.fill_stroke(ctx, draw.linear(0, floor, 0, END_H, [(0, p["sand"]), (1, darker(p["sand"], 0.35))]), width=4)
    for _ in range(40):
        draw.circle(ctx, rng.uniform(0, W), rng.uniform(floor + 70, END_H), rng.uniform(1.5, 3.5))
        ctx.set_source_rgba(*darker(p["sand"], 0.3)[:3], 0.5)
        ctx.fill()
    # plants and near rocks
    for i in range(6):
        x = 30 + i * 110 + rng.uniform(-25, 25)
        for k in range(3):
            _weed(ctx, x + k * 12 - 12, floor + 60, rng.uniform(120, 260),
                  p["weed"] if k % 2 == 0 else p["weed2"], rng, lean=rng.uniform(-0.15, 0.15))
    _coral(ctx, 470, floor + 60, 70, hexc("#ff7d9c") if place == "sfo" else hexc("#b9a7ff"), rng)
    _coral(ctx, 150, floor + 70, 55, hexc("#ffa04d") if place == "sfo" else hexc("#8fd8ff"), rng)
    for x, y, rx, ry in ((60, floor + 95, 90, 55), (330, floor + 110, 70, 40), (600, floor + 90, 80, 60)):
        _rock(ctx, x, y, rx, ry, p["rock"], rng)
    _starfish(ctx, 250, floor + 150, 26, hexc("#ff8a3d") if place == "sfo" else hexc("#ff6f8a"), 0.3)
    _shell(ctx, 420, floor + 160, 1.3, hexc("#ffd6e0"))
    _shell(ctx, 530, floor + 175, 1.0, hexc("#fff0c4"))
    _fade_top_into(surf, OVERLAP, p["base"])
    return surf


# ------------------------------------------------------------------------------ walls


def wall(place, side, variant):
    """A rocky, weedy side piece; the game draws it at 100/255 opacity, so it is drawn strong."""
    p = PLACES[place]
    rng = draw.seeded("%s_%s%d" % (place, side, variant))
    surf, ctx = draw.new_surface(WALL_W, WALL_H)
    if side == "right":
        ctx.translate(WALL_W, 0)
        ctx.scale(-1, 1)
    y = -40
    rocks = []
    while y < WALL_H + 40:
        ry = rng.uniform(50, 95)
        rx = rng.uniform(45, 90)
        rocks.append((rng.uniform(-10, 35), y + ry, rx, ry))
        y += ry * 1.3
    # weed behind the rocks first, growing toward the open water
    for cx, cy, rx, ry in rocks:
        if rng.random() < 0.7:
            _weed(ctx, cx + rx * 0.6, cy + ry * 0.2, rng.uniform(70, 140), p["weed"], rng, lean=0.5, width=12)
    for cx, cy, rx, ry in rocks:
        _rock(ctx, cx, cy, rx, ry, p["rock"] if rng.random() < 0.6 else p["rock2"], rng)
        if place == "art" and rng.random() < 0.6:
            # snow-white ice caps on the Arctic rocks
            draw.ellipse(ctx, cx + rx * 0.1, cy - ry * 0.75, rx * 0.6, ry * 0.2)
            draw.fill_stroke(ctx, hexc("#f4fbff"), width=3)
    for cx, cy, rx, ry in rocks:
        if rng.random() < 0.5:
            _weed(ctx, cx + rx * 0.4, cy - ry * 0.4, rng.uniform(40, 80), p["weed2"], rng, lean=0.6, width=9)
        if rng.random() < 0.25:
            _shell(ctx, cx + rx * 0.5, cy + ry * 0.1, 0.9, hexc("#ffd6e0"))
    _fade_ends(surf, 180)
    return surf


# ------------------------------------------------------------------------------ top tiles


def _cloud(ctx, x, y, s, rng, colour=(1, 1, 1, 1)):
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(s, s)
    puffs = [(-50, 0, 34), (-18, -18, 40), (22, -14, 36), (52, 2, 28), (0, 6, 34)]

    def shape(c):
        for px, py, r in puffs:
            draw.circle(c, px, py, r)
    shape(ctx)
    draw.set_paint(ctx, draw.OUTLINE)
    ctx.set_line_width(8 / s)
    ctx.stroke()
    shape(ctx)
    ctx.set_source(draw.linear(0, -60, 0, 40, [(0, colour), (1, mix(colour, hexc("#cfe6f5"), 0.7))]))
    ctx.fill()
    ctx.restore()


def _sky(ctx, top, bottom, c_top, c_bottom):
    ctx.rectangle(0, 0, W, bottom)
    ctx.set_source(draw.linear(0, top, 0, bottom, [(0, c_top), (1, c_bottom)]))
    ctx.fill()


def _sun(ctx, x, y, r, colour):
    for i in range(12):
        a = i * math.pi / 6
        ctx.move_to(x + math.cos(a) * r * 1.2, y + math.sin(a) * r * 1.2)
        ctx.line_to(x + math.cos(a + 0.12) * r * 1.75, y + math.sin(a + 0.12) * r * 1.75)
        ctx.line_to(x + math.cos(a - 0.12) * r * 1.75, y + math.sin(a - 0.12) * r * 1.75)
        ctx.close_path()
    draw.set_paint(ctx, alpha(colour, 0.55))
    ctx.fill()
    draw.circle(ctx, x, y, r)
    draw.fill_stroke(ctx, draw.radial(x, y, r, [(0, lighter(colour, 0.5)), (1, colour)], fx=x - r * 0.3,
                                      fy=y - r * 0.3), width=4)


def _hills(ctx, base_y, heights, colour, outline=True, seed="hills"):
    rng = draw.seeded(seed)
    pts = [(-20, base_y + 10)]
    n = len(heights)
    for i, hgt in enumerate(heights):
        pts.append((-20 + (W + 40) * (i + 0.5) / n + rng.uniform(-20, 20), base_y - hgt))
    pts.append((W + 20, base_y + 10))
    draw.smooth(ctx, pts, closed=False, tension=0.9)
    ctx.line_to(W + 20, base_y + 40)
    ctx.line_to(-20, base_y + 40)
    ctx.close_path()
    draw.fill_stroke(ctx, draw.linear(0, base_y - max(heights), 0, base_y,
                                      [(0, lighter(colour, 0.15)), (1, darker(colour, 0.1))]),
                     width=3 if outline else 0)


def _far_sea(ctx, p, rng):
    """The sea seen from the boat: from the horizon down to the surface line."""
    ctx.rectangle(0, HORIZON_Y, W, SURFACE_Y - HORIZON_Y)
    ctx.set_source(draw.linear(0, HORIZON_Y, 0, SURFACE_Y, [(0, p["sea_far"]), (1, p["sea_near"])]))
    ctx.fill()
    # wave glints, denser and shorter toward the horizon
    y = HORIZON_Y + 8
    step = 8
    while y < SURFACE_Y - 10:
        t = (y - HORIZON_Y) / (SURFACE_Y - HORIZON_Y)
        for _ in range(int(6 + 4 * t)):
            x = rng.uniform(0, W)
            ln = 10 + 40 * t
            ctx.move_to(x - ln / 2, y)
            ctx.curve_to(x - ln / 4, y - 3 - 3 * t, x + ln / 4, y - 3 - 3 * t, x + ln / 2, y)
        ctx.set_source_rgba(1, 1, 1, 0.55 - 0.25 * t)
        ctx.set_line_width(1.5 + 2.5 * t)
        ctx.stroke()
        y += step
        step *= 1.25
    ctx.move_to(0, HORIZON_Y)
    ctx.line_to(W, HORIZON_Y)
    ctx.set_source_rgba(1, 1, 1, 0.7)
    ctx.set_line_width(2)
    ctx.stroke()


def _under_surface(ctx, p, rng):
    ctx.rectangle(0, SURFACE_Y, W, START_H - SURFACE_Y)
    ctx.set_source(draw.linear(0, SURFACE_Y, 0, SURFACE_Y + 520, [(0, p["shallow"]), (1, p["base"])]))
    ctx.fill()
    _side_vignette_band(ctx, SURFACE_Y, START_H, p["base"])
    # light rays fanning down from the surface
    for i in range(7):
        x = 40 + i * 95 + rng.uniform(-20, 20)
        wd = rng.uniform(25, 60)
        ctx.move_to(x, SURFACE_Y)
        ctx.line_to(x + wd, SURFACE_Y)
        ctx.line_to(x + wd * 2.2 + 60, SURFACE_Y + 640)
        ctx.line_to(x + 40, SURFACE_Y + 640)
        ctx.close_path()
        ctx.set_source(draw.linear(0, SURFACE_Y, 0, SURFACE_Y + 640, [(0, (1, 1, 1, 0.16)), (1, (1, 1, 1, 0))]))
        ctx.fill()
    _specks(ctx, SURFACE_Y + 30, START_H, rng, 40)
    # the underside of the surface: a bright rippled band
    ctx.move_to(0, SURFACE_Y)
    for x in range(0, W + 1, 8):
        ctx.line_to(x, SURFACE_Y + 6 + 4 * math.sin(x * 2 * math.pi / 96))
    ctx.line_to(W, SURFACE_Y)
    ctx.close_path()
    ctx.set_source_rgba(1, 1, 1, 0.5)
    ctx.fill()


def _side_vignette_band(ctx, y0, y1, base):
    ctx.rectangle(0, y0, W, y1 - y0)
    ctx.set_source(draw.linear(0, 0, W, 0, [(0, darker(base, 0.18)), (0.22, alpha(base, 0)),
                                             (0.78, alpha(base, 0)), (1, darker(base, 0.18))]))
    ctx.fill()


def _bridge(ctx, x0, x1, deck_y, tower_h, colour):
    """A distant red suspension bridge over the bay."""
    ctx.save()
    draw.set_paint(ctx, colour)
    span = x1 - x0
    towers = (x0 + span * 0.2, x0 + span * 0.8)
    ctx.set_line_width(2)
    for tx in towers:
        ctx.rectangle(tx - 5, deck_y - tower_h, 10, tower_h + 12)
        ctx.fill()
    # main cables
    ctx.move_to(x0, deck_y - 6)
    ctx.curve_to(towers[0] - 20, deck_y - tower_h * 0.6, towers[0] - 5, deck_y - tower_h, towers[0], deck_y - tower_h)
    ctx.curve_to(towers[0] + span * 0.2, deck_y - 10, towers[1] - span * 0.2, deck_y - 10, towers[1], deck_y - tower_h)
    ctx.curve_to(towers[1] + 5, deck_y - tower_h, towers[1] + 20, deck_y - tower_h * 0.6, x1, deck_y - 6)
    ctx.set_line_width(3)
    ctx.stroke()
    ctx.rectangle(x0, deck_y, span, 6)
    ctx.fill()
    for i in range(1, 24):
        x = x0 + span * i / 24
        ctx.move_to(x, deck_y)
        ctx.line_to(x, deck_y - 12)
    ctx.set_line_width(1)
    ctx.stroke()
    ctx.restore()


def _city(ctx, x0, x1, base_y, rng, palette):
    x = x0
    while x < x1:
        w = rng.uniform(14, 30)
        h = rng.uniform(18, 60)
        ctx.rectangle(x, base_y - h, w, h + 4)
        draw.fill_stroke(ctx, rng.choice(palette), width=2)
        for wy in range(int(base_y - h + 6), int(base_y - 4), 9):
            for wx in range(int(x + 4), int(x + w - 4), 7):
                ctx.rectangle(wx, wy, 3, 4)
        ctx.set_source_rgba(1, 1, 1, 0.6)
        ctx.fill()
        x += w + rng.uniform(0, 4)


def _pagoda(ctx, x, base_y, s, colour, roof):
    ctx.save()
    ctx.translate(x, base_y)
    ctx.scale(s, s)
    levels = 5
    y = 0
    for i in range(levels):
        bw = 60 - i * 9
        bh = 26
        ctx.rectangle(-bw / 2 + 6, y - bh, bw - 12, bh)
        draw.fill_stroke(ctx, colour, width=2.5 / s)
        # swept roof
        rw = bw / 2 + 14
        ctx.move_to(-rw - 6, y - bh - 2)
        ctx.curve_to(-rw * 0.5, y - bh + 4, -rw * 0.3, y - bh - 10, 0, y - bh - 18)
        ctx.curve_to(rw * 0.3, y - bh - 10, rw * 0.5, y - bh + 4, rw + 6, y - bh - 2)
        ctx.close_path()
        draw.fill_stroke(ctx, roof, width=2.5 / s)
        y -= bh + 14
    ctx.move_to(0, y + 4)
    ctx.line_to(0, y - 22)
    ctx.set_line_width(3 / s)
    draw.set_paint(ctx, draw.OUTLINE)
    ctx.stroke()
    ctx.restore()


def _karst(ctx, base_y, colour, rng, count, hmin, hmax):
    x = -30
    while x < W + 30:
        wd = rng.uniform(50, 110)
        hgt = rng.uniform(hmin, hmax)
        ctx.move_to(x - wd * 0.6, base_y + 5)
        ctx.curve_to(x - wd * 0.45, base_y - hgt * 0.7, x - wd * 0.3, base_y - hgt, x, base_y - hgt)
        ctx.curve_to(x + wd * 0.3, base_y - hgt, x + wd * 0.45, base_y - hgt * 0.7, x + wd * 0.6, base_y + 5)
        ctx.close_path()
        draw.fill_stroke(ctx, draw.linear(0, base_y - hgt, 0, base_y, [(0, lighter(colour, 0.15)), (1, colour)]),
                         width=2.5)
        x += wd * rng.uniform(0.6, 0.9)


def _iceberg(ctx, x, base_y, wd, hgt, rng):
    pts = [(x - wd / 2, base_y)]
    n = 5
    for i in range(1, n):
        t = i / n
        pts.append((x - wd / 2 + wd * t + rng.uniform(-8, 8), base_y - hgt * (0.55 + 0.45 * math.sin(t * math.pi))
                    + rng.uniform(-hgt * 0.15, hgt * 0.1)))
    pts.append((x + wd / 2, base_y))
    draw.polygon(ctx, pts)
    path = ctx.copy_path()
    draw.fill_stroke(ctx, draw.linear(x - wd / 2, 0, x + wd / 2, 0,
                                      [(0, hexc("#ffffff")), (0.6, hexc("#e3f6ff")), (1, hexc("#a9d8f0"))]), width=3)
    ctx.save()
    ctx.append_path(path)
    ctx.clip()
    ctx.move_to(x + wd * 0.05, base_y - hgt)
    ctx.line_to(x + wd * 0.15, base_y)
    ctx.line_to(x + wd / 2 + 5, base_y)
    ctx.line_to(x + wd / 2 + 5, base_y - hgt)
    ctx.close_path()
    ctx.set_source_rgba(0.45, 0.7, 0.9, 0.35)
    ctx.fill()
    ctx.restore()


def start_tile(prefix):
    place = "art" if prefix == "art" else "sfo"
    p = PLACES[place]
    rng = draw.seeded(prefix + "_start")
    surf, ctx = draw.new_surface(W, START_H)
    vis = OVERLAP  # first row the player can see: the column's top edge
    if prefix == "sfo":
        _sky(ctx, vis - 200, HORIZON_Y, hexc("#3aa6ee"), hexc("#c4ecff"))
        _sun(ctx, 520, vis + 120, 48, hexc("#ffd23a"))
        for x, y, s in ((90, vis + 70, 0.9), (330, vis + 160, 0.7), (600, vis + 230, 0.55), (180, vis - 180, 1.1),
                        (480, vis - 320, 0.9)):
            _cloud(ctx, x, y, s, rng)
        _hills(ctx, HORIZON_Y, [40, 70, 55, 30, 62, 85, 50], hexc("#6fb08a"), seed="sfo_hills_far")
        _city(ctx, 360, 560, HORIZON_Y - 38, rng, [hexc("#f3e3c8"), hexc("#e8c9a6"), hexc("#d9e3ef"), hexc("#f6d7d0")])
        _hills(ctx, HORIZON_Y, [18, 30, 12, 8, 26, 20, 14], hexc("#4f9a76"), seed="sfo_hills_near")
        _bridge(ctx, -10, 330, HORIZON_Y - 26, 72, hexc("#d9472b"))
    elif prefix == "chn":
        _sky(ctx, vis - 200, HORIZON_Y, hexc("#ffb57a"), hexc("#ffe9c2"))
        _sun(ctx, 130, vis + 150, 44, hexc("#ff6a3d"))
        for x, y, s in ((440, vis + 90, 0.7), (600, vis + 190, 0.5), (250, vis - 240, 1.0)):
            _cloud(ctx, x, y, s, rng, colour=hexc("#fff6ea"))
        _karst(ctx, HORIZON_Y, hexc("#a9c9bd"), rng, 8, 70, 125)
        _karst(ctx, HORIZON_Y, hexc("#7daa95"), rng, 8, 30, 70)
        _pagoda(ctx, 450, HORIZON_Y - 20, 0.62, hexc("#f2d9a8"), hexc("#c8372d"))
        _pagoda(ctx, 150, HORIZON_Y - 20, 0.42, hexc("#f2d9a8"), hexc("#c8372d"))
        ctx.rectangle(0, HORIZON_Y - 22, W, 22)
        draw.fill_stroke(ctx, hexc("#8a5a3c"), width=2)
        for x in range(10, W, 36):
            ctx.rectangle(x, HORIZON_Y - 34, 4, 14)
        draw.fill(ctx, hexc("#8a5a3c"))
    else:
        _sky(ctx, vis - 200, HORIZON_Y, hexc("#9fd8f2"), hexc("#f4fcff"))
        _sun(ctx, 500, vis + 110, 40, hexc("#fff2a8"))
        for x, y, s in ((120, vis + 90, 0.8), (380, vis + 170, 0.6), (300, vis - 260, 1.0)):
            _cloud(ctx, x, y, s, rng)
        _hills(ctx, HORIZON_Y, [70, 120, 90, 60, 110, 80], hexc("#d7ecf7"), seed="art_mountains")
        _iceberg(ctx, 120, HORIZON_Y + 4, 190, 95, rng)
        _iceberg(ctx, 430, HORIZON_Y + 4, 150, 70, rng)
        _iceberg(ctx, 600, HORIZON_Y + 4, 110, 50, rng)
    _far_sea(ctx, p, rng)
    if prefix == "art":
        for x, y, s in ((70, HORIZON_Y + 70, 40), (300, HORIZON_Y + 140, 55), (560, HORIZON_Y + 95, 35),
                        (440, HORIZON_Y + 220, 70)):
            draw.ellipse(ctx, x, y, s, s * 0.25)
            draw.fill_stroke(ctx, hexc("#f4fbff"), width=3)
    _under_surface(ctx, p, rng)
    _fade_bottom(surf, OVERLAP)
    return surf


# ------------------------------------------------------------------------------ boat

BW, BH = 2000, 750
FRONT_H = 400
BACK_H = 560  # the back hangs from the layer's top edge down to 750 - 560 = 190
RIM = 250  # the near gunwale amidships, layer units above the water


def _rim(x):
    """Height of the near gunwale above the water at x (layer units): low amidships, a tall bow on
    the left, a raised stern on the right."""
    t = x / BW
    bow = 120 * math.exp(-((t - 0.0) / 0.12) ** 2)
    stern = 50 * math.exp(-((t - 1.0) / 0.10) ** 2)
    return RIM + bow + stern


def _hull_path(ctx, ybase, to_img):
    xs = list(range(24, BW - 20, 16)) + [BW - 22]
    ctx.move_to(*to_img(20, _rim(20) + 20))
    for x in xs:
        ctx.line_to(*to_img(x, _rim(x)))
    ctx.line_to(*to_img(BW - 18, _rim(BW - 18)))
    ctx.curve_to(*to_img(BW - 8, 200), *to_img(BW - 40, 40), *to_img(BW - 140, ybase))
    ctx.line_to(*to_img(260, ybase))
    ctx.curve_to(*to_img(150, 60), *to_img(60, 250), *to_img(20, _rim(20) + 20))
    ctx.close_path()


def boat_front():
    surf, ctx = draw.new_surface(BW, FRONT_H)

    def img(x, y):  # layer (y up from the water) to image coordinates
        return x, FRONT_H - y

    wood = hexc("#d4823f")
    _hull_path(ctx, -30, img)
    hull = ctx.copy_path()
    draw.set_paint(ctx, draw.linear(0, 0, 0, FRONT_H, [(0, lighter(wood, 0.15)), (1, darker(wood, 0.2))]))
    ctx.fill()
    ctx.save()
    ctx.append_path(hull)
    ctx.clip()
    # planks follow the rim
    for k in range(1, 9):
        off = k * 38
        ctx.move_to(*img(0, _rim(0) - off))
        for x in range(0, BW + 1, 20):
            ctx.line_to(*img(x, _rim(x) - off - 20 * math.sin(x / BW * math.pi) * (k / 9)))
        ctx.set_line_width(3)
        draw.set_paint(ctx, alpha(darker(wood, 0.45), 0.7))
        ctx.stroke()
    rng = draw.seeded("boat_front")
    for _ in range(140):
        x = rng.uniform(40, BW - 40)
        y = rng.uniform(40, _rim(x) - 30)
        ctx.move_to(*img(x, y))
        ctx.line_to(*img(x + rng.uniform(20, 60), y))
        ctx.set_line_width(1.5)
        draw.set_paint(ctx, alpha(darker(wood, 0.3), 0.35))
        ctx.stroke()
    # painted bands at the waterline: red boot-top under a white stripe
    def band_y(x, off):
        return off + (_rim(x) - RIM) * 0.35

    for top, c in ((112, hexc("#ffffff")), (88, hexc("#d63a2c"))):
        ctx.move_to(*img(0, band_y(0, top)))
        for x in range(0, BW + 1, 20):
            ctx.line_to(*img(x, band_y(x, top)))
        ctx.line_to(*img(BW, -40))
        ctx.line_to(*img(0, -40))
        ctx.close_path()
        draw.fill(ctx, c)
    for top in (112, 88):
        ctx.move_to(*img(0, band_y(0, top)))
        for x in range(0, BW + 1, 20):
            ctx.line_to(*img(x, band_y(x, top)))
        draw.stroke(ctx, draw.OUTLINE, 3)
    # gloss along the upper hull
    ctx.move_to(*img(60, _rim(60) - 30))
    for x in range(60, BW - 60, 20):
        ctx.line_to(*img(x, _rim(x) - 30))
    ctx.set_line_width(10)
    ctx.set_source_rgba(1, 1, 1, 0.18)
    ctx.stroke()
    ctx.restore()
    # gunwale cap
    ctx.move_to(*img(22, _rim(22) + 20))
    for x in range(30, BW - 18, 16):
        ctx.line_to(*img(x, _rim(x)))
    path = ctx.copy_path()
    ctx.set_line_width(30)
    draw.set_paint(ctx, draw.OUTLINE)
    ctx.stroke()
    ctx.append_path(path)
    ctx.set_line_width(22)
    draw.set_paint(ctx, hexc("#8b4d25"))
    ctx.stroke()
    ctx.append_path(path)
    ctx.set_line_width(6)
    ctx.set_source_rgba(1, 1, 1, 0.2)
    ctx.stroke()
    for x in range(80, BW - 40, 120):
        draw.circle(ctx, *img(x, _rim(x)), 4)
        draw.fill(ctx, hexc("#f2d28a"))
    # hull outline
    ctx.append_path(hull)
    draw.stroke(ctx, draw.OUTLINE, 6)
    # tyre fenders and a life ring
    for x in (520, 1560):
        cx, cy = img(x, _rim(x) - 70)
        ctx.move_to(cx, cy - 60)
        ctx.line_to(cx, cy - 30)
        draw.stroke(ctx, hexc("#e8d7a8"), 5)
        draw.circle(ctx, cx, cy, 30)
        draw.fill_stroke(ctx, hexc("#3a3a44"), width=5)
        draw.circle(ctx, cx, cy, 13)
        draw.fill_stroke(ctx, hexc("#1b1b22"), width=3)
    cx, cy = img(1800, _rim(1800) - 90)
    draw.circle(ctx, cx, cy, 52)
    draw.circle(ctx, cx, cy, 26)
    ctx.set_fill_rule(draw.cairo.FILL_RULE_EVEN_ODD)
    path = ctx.copy_path()
    draw.set_paint(ctx, hexc("#ffffff"))
    ctx.fill()
    ctx.save()
    ctx.append_path(path)
    ctx.clip()
    for a in range(4):
        ctx.move_to(cx, cy)
        ctx.arc(cx, cy, 60, a * math.pi / 2 + math.pi / 4 - 0.4, a * math.pi / 2 + math.pi / 4 + 0.4)
        ctx.close_path()
        draw.fill(ctx, hexc("#e8412e"))
    ctx.restore()
    ctx.append_path(path)
    draw.stroke(ctx, draw.OUTLINE, 5)
    ctx.set_fill_rule(draw.cairo.FILL_RULE_WINDING)
    return surf


def boat_back():
    surf, ctx = draw.new_surface(BW, BACK_H)

    def img(x, y):
        return x, BH - y

    inner = hexc("#9c5a2c")
    # the far side of the hull, seen from inside above the near rim
    far = lambda x: _rim(x) + 44 - 40 * math.exp(-((x / BW - 0.0) / 0.1) ** 2)  # noqa: E731
    # (kept inside the near hull's outline, which hides its lower part)
    ctx.move_to(*img(110, far(110)))
    for x in range(110, BW - 30, 16):
        ctx.line_to(*img(x, far(x)))
    ctx.line_to(*img(BW - 30, _rim(BW - 30) - 60))
    ctx.line_to(*img(BW - 60, 200))
    ctx.line_to(*img(170, 200))
    ctx.close_path()
    draw.fill_stroke(ctx, draw.linear(0, 0, 0, BACK_H, [(0, lighter(inner, 0.1)), (1, darker(inner, 0.35))]),
                     width=5)
    for k in range(1, 4):
        ctx.move_to(*img(70, far(70) - k * 26))
        for x in range(70, BW - 40, 20):
            ctx.line_to(*img(x, far(x) - k * 26))
        draw.stroke(ctx, alpha(darker(inner, 0.4), 0.7), 3)
    # far gunwale
    ctx.move_to(*img(60, far(60)))
    for x in range(60, BW - 30, 16):
        ctx.line_to(*img(x, far(x)))
    path = ctx.copy_path()
    ctx.set_line_width(22)
    draw.set_paint(ctx, draw.OUTLINE)
    ctx.stroke()
    ctx.append_path(path)
    ctx.set_line_width(15)
    draw.set_paint(ctx, hexc("#7a3f1e"))
    ctx.stroke()
    # a low wheelhouse behind the helm
    x0, x1, y0, y1 = 985, 1215, 240, 452
    ctx.rectangle(*img(x0, y1), x1 - x0, y1 - y0)
    draw.fill_stroke(ctx, draw.linear(x0, 0, x1, 0, [(0, hexc("#fff4dc")), (1, hexc("#e8d2ad"))]), width=5)
    for wx in (1008, 1137):
        draw.rounded_rect(ctx, *img(wx, 432), 70, 62, 12)
        draw.fill_stroke(ctx, draw.linear(0, BH - 432, 0, BH - 370, [(0, hexc("#bdefff")), (1, hexc("#5ab7e0"))]),
                         width=4)
        ctx.move_to(*img(wx + 12, 420))
        ctx.line_to(*img(wx + 36, 420))
        draw.stroke(ctx, (1, 1, 1, 0.7), 5)
    ctx.move_to(*img(x0 - 30, y1 - 4))
    ctx.line_to(*img(x0 + 16, y1 + 34))
    ctx.line_to(*img(x1 - 16, y1 + 34))
    ctx.line_to(*img(x1 + 30, y1 - 4))
    ctx.close_path()
    draw.fill_stroke(ctx, draw.linear(0, BH - y1 - 34, 0, BH - y1, [(0, hexc("#ff6b4f")), (1, hexc("#c7352a"))]),
                     width=5)
    ctx.rectangle(*img(1170, y1 + 84), 24, 52)
    draw.fill_stroke(ctx, hexc("#3d4a5c"), width=4)
    ctx.rectangle(*img(1165, y1 + 90), 34, 12)
    draw.fill_stroke(ctx, hexc("#e8412e"), width=4)
    # mast with a pennant
    ctx.rectangle(*img(1690, 735), 16, 735 - 240)
    draw.fill_stroke(ctx, draw.linear(1690, 0, 1706, 0, [(0, hexc("#c98a4f")), (1, hexc("#8b5228"))]), width=4)
    ctx.move_to(*img(1706, 730))
    ctx.line_to(*img(1800, 705))
    ctx.line_to(*img(1706, 680))
    ctx.close_path()
    draw.fill_stroke(ctx, hexc("#ffcc2e"), width=4)
    ctx.move_to(*img(1698, 640))
    ctx.line_to(*img(1980, far(1980) + 4))
    ctx.move_to(*img(1698, 640))
    ctx.line_to(*img(1420, far(1420) + 4))
    draw.stroke(ctx, hexc("#6b5a48"), 3)
    # deck clutter peeking over the near rim: a crate, a bucket, coiled rope
    ctx.rectangle(*img(230, 330), 90, 80)
    draw.fill_stroke(ctx, hexc("#c99a5b"), width=4)
    for yy in (305, 280):
        ctx.move_to(*img(230, yy))
        ctx.line_to(*img(320, yy))
    draw.stroke(ctx, darker(hexc("#c99a5b"), 0.4), 3)
    ctx.move_to(*img(400, 310))
    ctx.line_to(*img(460, 310))
    ctx.line_to(*img(452, 250))
    ctx.line_to(*img(408, 250))
    ctx.close_path()
    draw.fill_stroke(ctx, hexc("#5fb4e8"), width=4)
    draw.ellipse(ctx, *img(430, 310), 30, 6)
    draw.fill_stroke(ctx, hexc("#2e6f9e"), width=3)
    for k in range(4):
        draw.ellipse(ctx, *img(1500, 262 + k * 10), 48 - k * 7, 11)
        draw.fill_stroke(ctx, hexc("#e8d3a0"), width=3)
    # the offline catch waits in a chest at the stern, where the player collects it
    cx0, cx1, cy0, cy1 = 1770, 1890, 240, 318
    for k in range(6):
        draw.circle(ctx, *img(cx0 + 22 + k * 16, cy1 + 6 + (k % 2) * 6), 11)
        draw.fill_stroke(ctx, draw.linear(0, BH - cy1 - 20, 0, BH - cy1, [(0, hexc("#fff2a0")), (1, hexc("#f5b51c"))]),
                         width=3)
    ctx.rectangle(*img(cx0, cy1), cx1 - cx0, cy1 - cy0)
    draw.fill_stroke(ctx, draw.linear(0, BH - cy1, 0, BH - cy0, [(0, hexc("#b8692e")), (1, hexc("#7a3f1e"))]), width=4)
    for x in (cx0 + 18, cx1 - 18):
        ctx.rectangle(*img(x - 6, cy1), 12, cy1 - cy0)
        draw.fill_stroke(ctx, hexc("#f2c14a"), width=3)
    draw.rounded_rect(ctx, *img((cx0 + cx1) / 2 - 10, cy1 - 8), 20, 22, 4)
    draw.fill_stroke(ctx, hexc("#f2c14a"), width=3)
    return surf


def sign(icon):
    """A wooden sign board on two rope loops with a bold icon."""
    w, h = 184, 148
    surf, ctx = draw.new_surface(w, h)
    for x in (40, w - 40):
        draw.ellipse(ctx, x, 18, 12, 16)
        draw.stroke(ctx, draw.OUTLINE, 9)
        draw.ellipse(ctx, x, 18, 12, 16)
        draw.stroke(ctx, hexc("#e8d3a0"), 5)
    draw.rounded_rect(ctx, 6, 30, w - 12, h - 36, 18)
    board = ctx.copy_path()
    draw.fill_stroke(ctx, draw.linear(0, 30, 0, h, [(0, hexc("#e6a45c")), (1, hexc("#b8682e"))]), width=6)
    ctx.save()
    ctx.append_path(board)
    ctx.clip()
    for y in (62, 94, 126):
        ctx.move_to(6, y)
        ctx.line_to(w - 6, y)
    draw.stroke(ctx, alpha(hexc("#7a3f1e"), 0.5), 3)
    ctx.restore()
    for x, y in ((22, 46), (w - 22, 46), (22, h - 20), (w - 22, h - 20)):
        draw.circle(ctx, x, y, 5)
        draw.fill_stroke(ctx, hexc("#f6e1a8"), width=2)
    cx, cy = w / 2, 30 + (h - 36) / 2
    ICONS[icon](ctx, cx, cy)
    return surf


def _icon_play(ctx, cx, cy):
    draw.circle(ctx, cx, cy, 40)
    draw.fill_stroke(ctx, draw.linear(0, cy - 40, 0, cy + 40, [(0, hexc("#8ff06a")), (1, hexc("#2fa83a"))]), width=5)
    draw.polygon(ctx, [(cx - 13, cy - 22), (cx + 24, cy), (cx - 13, cy + 22)])
    draw.fill_stroke(ctx, hexc("#ffffff"), width=4)


def _icon_gallery(ctx, cx, cy):
    draw.rounded_rect(ctx, cx - 50, cy - 38, 100, 76, 8)
    draw.fill_stroke(ctx, hexc("#ffcf3a"), width=5)
    ctx.rectangle(cx - 36, cy - 25, 72, 50)
    draw.fill_stroke(ctx, hexc("#8fdcff"), width=4)
    draw.ellipse(ctx, cx - 2, cy + 2, 18, 10)
    draw.polygon(ctx, [(cx + 12, cy + 2), (cx + 26, cy - 8), (cx + 26, cy + 12)])
    draw.fill_stroke(ctx, hexc("#ff7a3d"), width=3)
    draw.circle(ctx, cx - 10, cy, 2.5)
    draw.fill(ctx, draw.OUTLINE)


def _icon_map(ctx, cx, cy):
    pts = [(cx - 48, cy - 30), (cx - 16, cy - 38), (cx + 16, cy - 30), (cx + 48, cy - 38),
           (cx + 48, cy + 30), (cx + 16, cy + 38), (cx - 16, cy + 30), (cx - 48, cy + 38)]
    draw.polygon(ctx, pts)
    draw.fill_stroke(ctx, hexc("#fff0c8"), width=5)
    for x in (cx - 16, cx + 16):
        ctx.move_to(x, cy - 34)
        ctx.line_to(x, cy + 34)
    draw.stroke(ctx, alpha(hexc("#b8864f"), 0.8), 3)
    ctx.move_to(cx - 38, cy + 20)
    ctx.curve_to(cx - 20, cy - 10, cx, cy + 20, cx + 22, cy - 10)
    ctx.set_dash([6, 6])
    draw.stroke(ctx, hexc("#e8412e"), 4)
    ctx.set_dash([])
    for d in (-1, 1):
        ctx.move_to(cx + 22 + d * 9, cy - 19)
        ctx.line_to(cx + 22 - d * 9, cy - 1)
    draw.stroke(ctx, hexc("#e8412e"), 5)


def _coin(ctx, x, y, r, tilt=0.35):
    draw.ellipse(ctx, x, y + r * tilt * 0.5, r, r * tilt + 4)
    draw.fill_stroke(ctx, hexc("#c98a14"), width=4)
    draw.ellipse(ctx, x, y, r, r * tilt)
    draw.fill_stroke(ctx, draw.linear(0, y - r * tilt, 0, y + r * tilt, [(0, hexc("#fff2a0")), (1, hexc("#f5b51c"))]),
                     width=4)


def _icon_cash(ctx, cx, cy):
    for i, (dx, n) in enumerate(((-30, 3), (0, 5), (30, 2))):
        for k in range(n):
            _coin(ctx, cx + dx, cy + 30 - k * 11 - (4 if i == 1 else 0), 20)
    draw.circle(ctx, cx + 30, cy - 24, 17)
    draw.fill_stroke(ctx, draw.linear(0, cy - 41, 0, cy - 7, [(0, hexc("#fff2a0")), (1, hexc("#f5b51c"))]), width=4)
    draw.text(ctx, "$", cx + 30, cy - 24, 22, fill_paint=hexc("#c98a14"), outline=None)


ICONS = {"play": _icon_play, "gallery": _icon_gallery, "map": _icon_map, "cash": _icon_cash}


# ------------------------------------------------------------------------------ boat water

BW_TILE_W, BW_TILE_H = 192, 242
WAVE_PERIOD = 96


def boat_water(place, frame):
    """One tile of the waves along the hull; periodic every 96 units so the strip's 96-unit loop
    is seamless. Frames 3..8 are the animation's phases (played forth and back); 1 and 2 calm."""
    p = PLACES[place]
    surf, ctx = draw.new_surface(BW_TILE_W, BW_TILE_H)
    phase = {1: 0.0, 2: 0.25}.get(frame, (frame - 3) / 5.0)
    crest = BW_TILE_H - 105
    k = 2 * math.pi / WAVE_PERIOD

    def y_at(x, lift=0.0, amp=1.0):
        return (crest - lift + amp * (9 * math.sin(k * x + phase * math.pi)
                                      + 4 * math.sin(2 * k * x - phase * math.pi * 1.5 + 1.0)))

    ctx.move_to(0, BW_TILE_H)
    for x in range(0, BW_TILE_W + 1, 2):
        ctx.line_to(x, y_at(x))
    ctx.line_to(BW_TILE_W, BW_TILE_H)
    ctx.close_path()
    body = ctx.copy_path()
    ctx.set_source(draw.linear(0, crest - 15, 0, BW_TILE_H,
                               [(0, lighter(p["sea_near"], 0.25)), (0.5, p["sea_near"]), (1, p["shallow"])]))
    ctx.fill()
    ctx.save()
    ctx.append_path(body)
    ctx.clip()
    for row, (lift, a) in enumerate(((-28, 0.35), (-58, 0.25), (-84, 0.2))):
        ctx.move_to(0, y_at(0, lift, 0.6))
        for x in range(0, BW_TILE_W + 1, 2):
            ctx.line_to(x, y_at(x + WAVE_PERIOD * (0.3 + 0.25 * row), lift, 0.6))
        ctx.set_source_rgba(1, 1, 1, a)
        ctx.set_line_width(4)
        ctx.stroke()
    # foam band under the crest
    ctx.move_to(0, y_at(0))
    for x in range(0, BW_TILE_W + 1, 2):
        ctx.line_to(x, y_at(x))
    for x in range(BW_TILE_W, -1, -2):
        ctx.line_to(x, y_at(x) + 12 + 3 * math.sin(k * 2 * x + 2))
    ctx.close_path()
    ctx.set_source_rgba(1, 1, 1, 0.85)
    ctx.fill()
    ctx.restore()
    ctx.move_to(0, y_at(0))
    for x in range(0, BW_TILE_W + 1, 2):
        ctx.line_to(x, y_at(x))
    draw.stroke(ctx, hexc("#1d4f6b"), 4)
    # foam dots riding the crests (x within one period, repeated)
    for base_x in (0, WAVE_PERIOD):
        for dx, dy, r in ((20, -6, 5), (34, -10, 3.5), (70, -4, 4)):
            x = base_x + (dx + phase * 8) % WAVE_PERIOD
            draw.circle(ctx, x, y_at(x) + dy + 8, r * 0.7)
            draw.fill(ctx, (1, 1, 1, 0.9))
    # the strip sinks below the surface at its bottom: fade there into the water behind
    _fade_bottom(surf, 40)
    return surf


# ------------------------------------------------------------------------------ small things


def bubble(size):
    surf, ctx = draw.new_surface(size, size)
    r = size / 2 - 1.5
    c = size / 2
    draw.circle(ctx, c, c, r)
    ctx.set_source(draw.radial(c, c, r, [(0, (0.8, 0.95, 1, 0.25)), (0.8, (0.7, 0.92, 1, 0.45)),
                                          (1, (1, 1, 1, 0.9))]))
    ctx.fill_preserve()
    ctx.set_source_rgba(0.12, 0.38, 0.55, 0.9)
    ctx.set_line_width(max(1.5, size / 14))
    ctx.stroke()
    draw.ellipse(ctx, c - r * 0.35, c - r * 0.38, r * 0.32, r * 0.2)
    ctx.set_source_rgba(1, 1, 1, 0.95)
    ctx.fill()
    return surf


def hook():
    """The hook: its eye at 80 % height (the sprite's anchor), where the line is tied."""
    w, h = 40, 70
    surf, ctx = draw.new_surface(w, h)
    eye_y = h * 0.2
    steel = draw.linear(0, 0, w, 0, [(0, hexc("#e8f0f8")), (0.5, hexc("#aab8c8")), (1, hexc("#6e7f92"))])

    def shape(c):
        c.move_to(20, eye_y + 5)
        c.line_to(20, 50)
        c.curve_to(20, 66, 5, 66, 6, 50)

    for width, paint in ((9, draw.OUTLINE), (5, steel)):
        shape(ctx)
        ctx.set_line_width(width)
        draw.set_paint(ctx, paint)
        ctx.stroke()
    draw.polygon(ctx, [(3, 52), (6, 40), (12, 50)])
    draw.fill_stroke(ctx, hexc("#aab8c8"), width=2.5)
    draw.circle(ctx, 20, eye_y, 5)
    ctx.set_line_width(7)
    draw.set_paint(ctx, draw.OUTLINE)
    ctx.stroke()
    draw.circle(ctx, 20, eye_y, 5)
    ctx.set_line_width(3.5)
    ctx.set_source(steel)
    ctx.stroke()
    # a red bead above the bend makes the hook easy to follow on the water
    draw.circle(ctx, 20, 34, 6)
    draw.fill_stroke(ctx, draw.radial(18, 32, 6, [(0, hexc("#ff9b8a")), (1, hexc("#e02f22"))]), width=2.5)
    return surf


def logo():
    """The game's logo: "KVR" in chunky letters over a wooden plaque with a leaping fish."""
    w, h = 560, 300
    surf, ctx = draw.new_surface(w, h)
    # plaque
    draw.rounded_rect(ctx, 30, 170, 500, 100, 30)
    draw.fill_stroke(ctx, draw.linear(0, 170, 0, 270, [(0, hexc("#f0b066")), (1, hexc("#b8682e"))]), width=7)
    draw.rounded_rect(ctx, 44, 182, 472, 20, 10)
    ctx.set_source_rgba(1, 1, 1, 0.25)
    ctx.fill()
    # leaping fish behind the letters
    ctx.save()
    ctx.translate(455, 90)
    ctx.rotate(-0.5)
    draw.ellipse(ctx, 0, 0, 62, 30)
    draw.fill_stroke(ctx, draw.linear(0, -30, 0, 30, [(0, hexc("#ffd54a")), (1, hexc("#ff8a1e"))]), width=6)
    draw.polygon(ctx, [(52, 0), (88, -30), (80, 0), (88, 30)])
    draw.fill_stroke(ctx, hexc("#ff8a1e"), width=6)
    draw.circle(ctx, -34, -6, 8)
    draw.fill_stroke(ctx, hexc("#ffffff"), width=3)
    draw.circle(ctx, -32, -6, 3.5)
    draw.fill(ctx, draw.OUTLINE)
    ctx.restore()
    # letters
    letters = [("K", hexc("#ff5a3c")), ("V", hexc("#ffc21f")), ("R", hexc("#3fc1f0"))]
    x = 70
    for ch, col in letters:
        ctx.save()
        ctx.translate(x + 60, 110)
        ctx.rotate({"K": -0.08, "V": 0.04, "R": -0.04}[ch])
        draw.text(ctx, ch, 4, 6, 150, fill_paint=(0, 0, 0, 0.35), outline=None)
        draw.text(ctx, ch, 0, 0, 150, fill_paint=draw.linear(0, -70, 0, 70, [(0, lighter(col, 0.35)), (1, col)]),
                  width=14)
        ctx.restore()
        x += 125
    draw.text(ctx, "FISHING", w / 2, 224, 62, fill_paint=hexc("#ffffff"), width=10)
    return surf


def title():
    """The subtitle banner under the logo: a ribbon with the tag line."""
    w, h = 500, 120
    surf, ctx = draw.new_surface(w, h)
    red = hexc("#e8412e")
    for d in (-1, 1):
        x0 = w / 2 + d * 200
        x1 = w / 2 + d * 244
        draw.polygon(ctx, [(x0, 40), (x1, 40), (x1 - d * 18, 70), (x1, 100), (x0, 100)])
        draw.fill_stroke(ctx, darker(red, 0.3), width=5)
    ctx.move_to(40, 24)
    ctx.curve_to(170, 6, 330, 6, 460, 24)
    ctx.line_to(460, 86)
    ctx.curve_to(330, 68, 170, 68, 40, 86)
    ctx.close_path()
    draw.fill_stroke(ctx, draw.linear(0, 10, 0, 86, [(0, lighter(red, 0.25)), (1, red)]), width=6)
    draw.text(ctx, "BEAR BAY IDLE", w / 2, 47, 38, fill_paint=hexc("#fff4c8"), width=7)
    return surf


# ------------------------------------------------------------------------------ the frame list


def _water(prefix):
    out = [("%s_end.png" % prefix, end_tile(prefix)), ("%s_start.png" % prefix, start_tile(prefix))]
    for i in (1, 2, 3):
        out.append(("%s_center%d.png" % (prefix, i), middle_tile(prefix, i)))
        out.append(("%s_left%d.png" % (prefix, i), wall(prefix, "left", i)))
        out.append(("%s_right%d.png" % (prefix, i), wall(prefix, "right", i)))
    return out


def water_sfo():
    return _water("sfo")


def water_art():
    return _water("art") + [("chn_start.png", start_tile("chn"))]


def boat():
    out = [("boat_back.png", boat_back()), ("boat_front.png", boat_front())]
    for icon in ("play", "gallery", "map", "cash"):
        out.append(("button_%s.png" % icon, sign(icon)))
    return out


def extras():
    out = []
    for place in ("sfo", "art"):
        for f in range(1, 9):
            out.append(("boat_water_%s_%02d.png" % (place, f), boat_water(place, f)))
    for i, size in ((1, 16), (2, 24), (3, 32)):
        out.append(("bubble%d.png" % i, bubble(size)))
    out += [("fishing_hook.png", hook()), ("logo_kvr.png", logo()), ("title.png", title())]
    return out


def tasks():
    return [(water_sfo, ()), (water_art, ()), (boat, ()), (extras, ())]


def frames():
    out = []
    for fn, args in tasks():
        out += fn(*args)
    return out
