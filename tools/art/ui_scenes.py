"""Painted pictures of the menus: the three place cards of the map, the menu backgrounds, and the
bears as they appear in pictures (Quillan popping up, the help pictures)."""

import math

import objects_creatures
import objects_draw as d
from objects_draw import OUTLINE

H = d.hexc
TAU = 2 * math.pi

# The bears' looks, matching their skeletons.
BEARS = {
    "borlo": dict(fur=H("#a8693a"), light=H("#f1d2a4"), ear=H("#e59a7a"), patches=None, cloth=H("#4f9e46"), hat="cap", hat_colour=H("#e8412e")),
    "tibbet": dict(fur=H("#f7f4ee"), light=H("#ffffff"), ear=H("#2b2b35"), patches=H("#2b2b35"), cloth=H("#2f7fd0"), hat="sailor", hat_colour=H("#ffffff")),
    "quillan": dict(fur=H("#e9a93c"), light=H("#fde3a8"), ear=H("#f08a6a"), patches=None, cloth=H("#e23b4a"), hat=None, hat_colour=None),
}


# ---------------------------------------------------------------------------------- bears


def bear_head(ctx, x, y, r, who, mood="happy", mask=False, hat=True):
    b = BEARS[who]
    ear_c = b["patches"] or b["fur"]
    for sgn in (-1, 1):
        d.circle(ctx, x + sgn * r * 0.72, y - r * 0.72, r * 0.36)
        d.fill_stroke(ctx, ear_c, OUTLINE, 3.5)
        d.circle(ctx, x + sgn * r * 0.72, y - r * 0.72, r * 0.18)
        d.set_paint(ctx, b["ear"] if b["patches"] is None else d.lighter(ear_c, 0.25))
        ctx.fill()
    d.ellipse(ctx, x, y, r, r * 0.92)
    d.fill_stroke(ctx, d.radial(x - r * 0.3, y - r * 0.4, r * 1.3, [(0, d.lighter(b["fur"], 0.18)), (1, d.darker(b["fur"], 0.12))]), OUTLINE, 4)
    if b["patches"] is not None:
        for sgn in (-1, 1):
            d.ellipse(ctx, x + sgn * r * 0.36, y - r * 0.08, r * 0.24, r * 0.3, sgn * 0.5)
            d.set_paint(ctx, b["patches"])
            ctx.fill()
    d.ellipse(ctx, x, y + r * 0.35, r * 0.45, r * 0.33)
    d.fill_stroke(ctx, b["light"], OUTLINE, 3)
    d.ellipse(ctx, x, y + r * 0.2, r * 0.16, r * 0.11)
    d.fill_stroke(ctx, H("#3a2a2a"), OUTLINE, 2)
    if mood == "happy":
        ctx.move_to(x - r * 0.2, y + r * 0.42)
        ctx.curve_to(x - r * 0.1, y + r * 0.58, x + r * 0.1, y + r * 0.58, x + r * 0.2, y + r * 0.42)
        d.stroke(ctx, OUTLINE, 3)
    else:  # open mouth: surprised or shouting for joy
        d.ellipse(ctx, x, y + r * 0.5, r * 0.12, r * 0.1)
        d.fill_stroke(ctx, H("#c0303a"), OUTLINE, 2.5)
    if mask:
        d.rounded_rect(ctx, x - r * 0.72, y - r * 0.42, r * 1.44, r * 0.55, r * 0.25)
        d.fill_stroke(ctx, d.alpha(H("#bfefff"), 0.75), OUTLINE, 4)
        ctx.move_to(x - r * 0.72, y - r * 0.2)
        ctx.line_to(x - r * 1.0, y - r * 0.3)
        ctx.move_to(x + r * 0.72, y - r * 0.2)
        ctx.line_to(x + r * 1.0, y - r * 0.3)
        d.stroke(ctx, H("#2a2a3a"), 5)
        for sgn in (-1, 1):
            d.eye(ctx, x + sgn * r * 0.32, y - r * 0.15, r * 0.14, look=(0.0, 0.1))
        d.gloss(ctx, x - r * 0.3, y - r * 0.33, r * 0.3, r * 0.08, 0.8)
        # snorkel
        ctx.move_to(x + r * 0.75, y - r * 0.05)
        ctx.curve_to(x + r * 1.05, y - r * 0.05, x + r * 1.05, y - r * 0.4, x + r * 1.02, y - r * 1.2)
        d.stroke(ctx, OUTLINE, 10)
        ctx.move_to(x + r * 0.75, y - r * 0.05)
        ctx.curve_to(x + r * 1.05, y - r * 0.05, x + r * 1.05, y - r * 0.4, x + r * 1.02, y - r * 1.2)
        d.stroke(ctx, H("#ffdd33"), 5)
    else:
        for sgn in (-1, 1):
            d.eye(ctx, x + sgn * r * 0.33, y - r * 0.12, r * 0.15, look=(0.0, 0.1))
    d.ellipse(ctx, x - r * 0.55, y + r * 0.22, r * 0.13, r * 0.08)
    ctx.set_source_rgba(1, 0.45, 0.5, 0.4)
    ctx.fill()
    d.ellipse(ctx, x + r * 0.55, y + r * 0.22, r * 0.13, r * 0.08)
    ctx.fill()
    if hat and b["hat"] == "cap" and not mask:
        d.smooth(ctx, [(x - r * 0.8, y - r * 0.5), (x - r * 0.6, y - r * 1.05), (x + r * 0.3, y - r * 1.1), (x + r * 0.8, y - r * 0.55)], tension=0.6)
        d.fill_stroke(ctx, d.vshade(y - r * 1.1, y - r * 0.5, b["hat_colour"]), OUTLINE, 4)
        d.smooth(ctx, [(x + r * 0.5, y - r * 0.62), (x + r * 1.25, y - r * 0.55), (x + r * 1.2, y - r * 0.42), (x + r * 0.5, y - r * 0.48)], tension=0.4)
        d.fill_stroke(ctx, d.darker(b["hat_colour"], 0.2), OUTLINE, 3.5)
    elif hat and b["hat"] == "sailor" and not mask:
        d.smooth(ctx, [(x - r * 0.6, y - r * 0.7), (x - r * 0.5, y - r * 1.15), (x + r * 0.5, y - r * 1.15), (x + r * 0.6, y - r * 0.7)], tension=0.5)
        d.fill_stroke(ctx, (1, 1, 1), OUTLINE, 4)
        d.rounded_rect(ctx, x - r * 0.7, y - r * 0.82, r * 1.4, r * 0.2, r * 0.08)
        d.fill_stroke(ctx, H("#2f7fd0"), OUTLINE, 3)


def bear_body(ctx, x, y, r, who):
    """Shoulders and clothes under a head at (x, y)."""
    b = BEARS[who]
    d.smooth(ctx, [(x - r * 1.0, y + r * 1.6), (x - r * 0.9, y + r * 0.7), (x, y + r * 0.5), (x + r * 0.9, y + r * 0.7),
                   (x + r * 1.0, y + r * 1.6)], tension=0.7)
    d.fill_stroke(ctx, d.vshade(y + r * 0.5, y + r * 1.6, b["cloth"]), OUTLINE, 4)
    if who == "quillan":
        d.rounded_rect(ctx, x - r * 0.7, y + r * 0.62, r * 1.4, r * 0.25, r * 0.12)
        d.fill_stroke(ctx, d.lighter(b["cloth"], 0.1), OUTLINE, 3)


def wave_band(ctx, x0, x1, y, amp, colour, phase=0.0, bottom=None):
    pts = []
    n = 24
    for i in range(n + 1):
        x = x0 + (x1 - x0) * i / float(n)
        pts.append((x, y + amp * math.sin(i * 1.1 + phase)))
    bottom = bottom if bottom is not None else y + 400
    d.smooth(ctx, pts, closed=False)
    ctx.line_to(x1, bottom)
    ctx.line_to(x0, bottom)
    ctx.close_path()
    d.fill_stroke(ctx, colour, OUTLINE, 3.5)


def quillan_popup():
    """Quillan with his snorkel, popping out of the water and waving (above a dialog's button)."""
    w, h = 180, 140
    surf, ctx = d.new_surface(w, h)
    # waving paw
    b = BEARS["quillan"]
    d.ellipse(ctx, 34, 56, 15, 18, -0.4)
    d.fill_stroke(ctx, d.lighter(b["fur"], 0.05), OUTLINE, 3.5)
    d.ellipse(ctx, 34, 58, 7, 8, -0.4)
    d.set_paint(ctx, b["light"])
    ctx.fill()
    for k in range(3):
        ctx.new_sub_path()
        ctx.arc(18 - k * 5, 52 - k * 8, 10 + k * 5, math.pi * 0.9, math.pi * 1.3)
    d.stroke(ctx, (1, 1, 1, 0.9), 2.5)
    bear_head(ctx, 92, 68, 42, "quillan", mood="open", mask=True)
    wave_band(ctx, 2, w - 2, 112, 4, d.linear(0, 104, 0, h, [(0, H("#6fd3f5")), (1, H("#2a8fd0"))]), 0.5, h - 3)
    for x in (40, 120, 150):
        d.ellipse(ctx, x, 116, 12, 3)
        ctx.set_source_rgba(1, 1, 1, 0.8)
        ctx.fill()
    surf.flush()
    return surf


# ---------------------------------------------------------------------------------- place cards


def card_frame(draw_scene):
    """406 x 247 place picture with rounded corners and a dark strip at the bottom for its text
    (364 x 70 at (32, 12))."""
    w, h = 406, 247
    surf, ctx = d.new_surface(w, h)
    d.rounded_rect(ctx, 3, 3, w - 6, h - 6, 26)
    ctx.save()
    ctx.clip()
    draw_scene(ctx, w, h)
    ctx.rectangle(0, h - 86, w, 86)
    ctx.set_source(d.linear(0, h - 86, 0, h, [(0, (0.02, 0.05, 0.15, 0.0)), (0.4, (0.02, 0.05, 0.15, 0.45)), (1, (0.02, 0.05, 0.15, 0.62))]))
    ctx.fill()
    ctx.restore()
    d.rounded_rect(ctx, 3, 3, w - 6, h - 6, 26)
    d.stroke(ctx, OUTLINE, 5)
    d.rounded_rect(ctx, 8, 8, w - 16, h - 16, 21)
    d.stroke(ctx, (1, 1, 1, 0.5), 2)
    surf.flush()
    return surf


def sky(ctx, w, h, top, bottom):
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(d.linear(0, 0, 0, h, [(0, top), (1, bottom)]))
    ctx.fill()


def sea(ctx, w, y, top, bottom, h):
    ctx.rectangle(0, y, w, h - y)
    ctx.set_source(d.linear(0, y, 0, h, [(0, top), (1, bottom)]))
    ctx.fill()
    for i in range(7):
        yy = y + 8 + i * 14
        for k in range(5):
            x = (k * 97 + i * 53) % w
            ctx.move_to(x, yy)
            ctx.line_to(x + 26, yy)
    d.stroke(ctx, (1, 1, 1, 0.4), 2.2)


def hills(ctx, w, base, pts, colour):
    d.smooth(ctx, [(0, base)] + pts + [(w, base)], closed=False)
    ctx.line_to(w, base + 200)
    ctx.line_to(0, base + 200)
    ctx.close_path()
    d.fill_stroke(ctx, colour, OUTLINE, 3)


def sailboat(ctx, x, y, k, sail=(1, 1, 1)):
    d.polygon(ctx, [(x - 22 * k, y), (x + 22 * k, y), (x + 14 * k, y + 9 * k), (x - 16 * k, y + 9 * k)])
    d.fill_stroke(ctx, H("#c0552a"), OUTLINE, 2.5)
    d.polygon(ctx, [(x, y - 2), (x, y - 40 * k), (x + 18 * k, y - 4)])
    d.fill_stroke(ctx, sail, OUTLINE, 2.5)
    d.polygon(ctx, [(x - 3, y - 4), (x - 3, y - 32 * k), (x - 18 * k, y - 4)])
    d.fill_stroke(ctx, d.darker(sail, 0.08), OUTLINE, 2.5)


def scene_sfo(ctx, w, h):
    sky(ctx, w, h, H("#7fd0ff"), H("#ffe2b0"))
    d.circle(ctx, 330, 62, 26)
    d.fill_stroke(ctx, H("#fff2a0"), None, 0)
    d.glow(ctx, 330, 62, 60, (1, 0.95, 0.6), 0.5)
    hills(ctx, w, 150, [(40, 120), (110, 104), (180, 132), (250, 116), (320, 128), (380, 110)], H("#7cb85a"))
    hills(ctx, w, 160, [(60, 150), (200, 142), (300, 152)], H("#c8b060"))
    sea(ctx, w, 152, H("#3aa8e0"), H("#1f5fa8"), h)
    red = H("#e0452a")
    deck = 138
    # towers, cables and the deck of the bridge
    for tx in (110, 300):
        d.rounded_rect(ctx, tx - 9, 42, 18, deck - 38 + 40, 3)
        d.fill_stroke(ctx, d.linear(tx - 9, 0, tx + 9, 0, [(0, d.lighter(red, 0.2)), (1, d.darker(red, 0.2))]), OUTLINE, 3)
        for yy in (56, 82, 108):
            d.rounded_rect(ctx, tx - 12, yy, 24, 6, 2)
            d.fill_stroke(ctx, d.darker(red, 0.15), OUTLINE, 2)
    for w_, col in ((6, OUTLINE), (3, red)):
        ctx.move_to(-20, deck - 4)
        ctx.curve_to(40, deck - 10, 90, 60, 110, 44)
        ctx.curve_to(160, 120, 250, 120, 300, 44)
        ctx.curve_to(330, 70, 380, deck - 10, w + 20, deck - 4)
        d.stroke(ctx, col, w_)
    for i in range(24):
        x = 4 + i * 17
        if abs(x - 110) < 12 or abs(x - 300) < 12:
            continue
        if x < 110:
            top = deck - 4 - (deck - 48) * (x / 110.0) ** 2.2
        elif x < 300:
            u = (x - 205) / 95.0
            top = 50 + (104 - 50) * (1 - u * u)
        else:
            top = deck - 4 - (deck - 48) * ((w - x) / 106.0) ** 2.2
        ctx.move_to(x, top)
        ctx.line_to(x, deck)
    d.stroke(ctx, d.alpha(red, 0.9), 1.6)
    d.rounded_rect(ctx, -10, deck, w + 20, 10, 2)
    d.fill_stroke(ctx, red, OUTLINE, 3)
    for x, y, r in ((30, 150, 20), (60, 146, 26), (360, 150, 22), (390, 146, 18)):
        d.circle(ctx, x, y, r)
        ctx.set_source_rgba(1, 1, 1, 0.55)
        ctx.fill()
    sailboat(ctx, 210, 176, 1.0)


def karst(ctx, base, peaks, colour):
    for x, hgt, wd in peaks:
        d.smooth(ctx, [(x - wd, base), (x - wd * 0.7, base - hgt * 0.6), (x - wd * 0.35, base - hgt), (x + wd * 0.35, base - hgt * 0.95),
                       (x + wd * 0.7, base - hgt * 0.5), (x + wd, base)], tension=0.7)
        d.fill_stroke(ctx, colour, OUTLINE, 3)


def scene_chn(ctx, w, h):
    sky(ctx, w, h, H("#ffb07a"), H("#ffe6c0"))
    d.circle(ctx, 80, 60, 30)
    d.fill_stroke(ctx, H("#ff5a3a"), None, 0)
    d.glow(ctx, 80, 60, 70, (1, 0.6, 0.4), 0.5)
    karst(ctx, 170, [(40, 90, 40), (140, 120, 44), (240, 80, 40), (330, 110, 46), (400, 70, 40)], H("#8fb8a8"))
    karst(ctx, 170, [(90, 60, 36), (200, 70, 40), (300, 55, 36)], H("#5f9a80"))
    for y, a in ((150, 0.5), (165, 0.6)):
        ctx.rectangle(0, y, w, 14)
        ctx.set_source_rgba(1, 1, 1, a)
        ctx.fill()
    sea(ctx, w, 168, H("#4fb0c8"), H("#1f6a90"), h)
    # pagoda
    px, base = 330, 168
    d.rounded_rect(ctx, px - 16, base - 92, 32, 92, 2)
    d.fill_stroke(ctx, H("#f0d8a0"), OUTLINE, 3)
    for i, (yy, hw) in enumerate(((base - 30, 42), (base - 60, 34), (base - 88, 26))):
        d.smooth(ctx, [(px - hw - 8, yy - 2), (px - hw * 0.6, yy - 12), (px, yy - 20), (px + hw * 0.6, yy - 12), (px + hw + 8, yy - 2),
                       (px + hw * 0.5, yy - 5), (px - hw * 0.5, yy - 5)], tension=0.7)
        d.fill_stroke(ctx, H("#d0302a"), OUTLINE, 3)
    ctx.move_to(px, base - 108)
    ctx.line_to(px, base - 124)
    d.stroke(ctx, OUTLINE, 4)
    d.circle(ctx, px, base - 126, 4)
    d.fill_stroke(ctx, d.GOLD, OUTLINE, 2)
    # junk boat with batten sails
    jx, jy = 140, 186
    d.smooth(ctx, [(jx - 44, jy - 8), (jx + 44, jy - 12), (jx + 30, jy + 8), (jx - 30, jy + 8)], tension=0.3)
    d.fill_stroke(ctx, H("#8a4a22"), OUTLINE, 3)
    for sx, sh in ((jx - 14, 54), (jx + 16, 44)):
        d.smooth(ctx, [(sx, jy - 10), (sx, jy - 10 - sh), (sx + 22, jy - 10 - sh * 0.9), (sx + 26, jy - 12)], tension=0.2)
        d.fill_stroke(ctx, H("#e86a3a"), OUTLINE, 3)
        for k in range(1, 4):
            ctx.move_to(sx, jy - 10 - sh * k / 4.0)
            ctx.line_to(sx + 24, jy - 11 - sh * 0.9 * k / 4.0)
        d.stroke(ctx, d.darker(H("#e86a3a"), 0.4), 1.5)
    for lx in (250, 280):
        d.ellipse(ctx, lx, 40, 9, 11)
        d.fill_stroke(ctx, H("#ff3a2a"), OUTLINE, 2.5)
        d.glow(ctx, lx, 40, 20, (1, 0.5, 0.3), 0.5)


def iceberg(ctx, x, base, wd, hgt):
    d.polygon(ctx, [(x - wd, base), (x - wd * 0.6, base - hgt * 0.55), (x - wd * 0.2, base - hgt), (x + wd * 0.25, base - hgt * 0.7),
                    (x + wd * 0.55, base - hgt * 0.8), (x + wd, base)])
    d.fill_stroke(ctx, d.linear(x - wd, 0, x + wd, 0, [(0, (1, 1, 1)), (0.55, H("#dff6ff")), (1, H("#9fd6ee"))]), OUTLINE, 3)
    ctx.move_to(x - wd * 0.2, base - hgt)
    ctx.line_to(x, base - hgt * 0.3)
    d.stroke(ctx, d.alpha(H("#7fc0e0"), 0.8), 2)


def scene_art(ctx, w, h):
    sky(ctx, w, h, H("#1c2f6a"), H("#7fb0e0"))
    for i, col in enumerate((H("#7bffb0", 0.55), H("#5fe0ff", 0.45))):
        pts = [(x, 40 + i * 22 + 16 * math.sin(x / 50.0 + i)) for x in range(-20, w + 40, 40)]
        d.smooth(ctx, pts, closed=False)
        ctx.set_line_width(22 - i * 6)
        d.set_paint(ctx, col)
        ctx.stroke()
    rng = d.seeded("arctic", d.SEED_SALT)
    for _ in range(24):
        d.circle(ctx, rng.uniform(0, w), rng.uniform(0, 110), rng.uniform(0.8, 1.8))
        ctx.set_source_rgba(1, 1, 1, 0.9)
        ctx.fill()
    sea(ctx, w, 160, H("#5fb8e0"), H("#2a6fa8"), h)
    iceberg(ctx, 70, 166, 60, 90)
    iceberg(ctx, 320, 166, 70, 70)
    iceberg(ctx, 220, 166, 30, 40)
    # a snowy floe with an igloo
    d.smooth(ctx, [(140, 186), (170, 170), (290, 168), (320, 184), (290, 194), (160, 194)], tension=0.6)
    d.fill_stroke(ctx, (1, 1, 1), OUTLINE, 3)
    ctx.new_sub_path()
    ctx.arc(230, 176, 30, math.pi, 2 * math.pi)
    ctx.close_path()
    d.fill_stroke(ctx, d.linear(0, 146, 0, 176, [(0, (1, 1, 1)), (1, H("#cfeaff"))]), OUTLINE, 3)
    for yy in (166, 156):
        ctx.move_to(204 + (176 - yy) * 0.6, yy)
        ctx.line_to(256 - (176 - yy) * 0.6, yy)
    d.stroke(ctx, H("#8fc8e8"), 1.8)
    ctx.new_sub_path()
    ctx.arc(230, 176, 10, math.pi, 2 * math.pi)
    ctx.close_path()
    d.fill_stroke(ctx, H("#2a3a5a"), OUTLINE, 2.5)


# ---------------------------------------------------------------------------------- backgrounds


def rays(ctx, w, h, n, alpha_top):
    rng = d.seeded("rays%d" % n, d.SEED_SALT)
    for i in range(n):
        x = rng.uniform(-100, w)
        wd = rng.uniform(40, 110)
        ctx.move_to(x, 0)
        ctx.line_to(x + wd, 0)
        ctx.line_to(x + wd + 260, h * 0.75)
        ctx.line_to(x + 160, h * 0.75)
        ctx.close_path()
        ctx.set_source(d.linear(0, 0, 0, h * 0.75, [(0, (1, 1, 1, alpha_top)), (1, (1, 1, 1, 0))]))
        ctx.fill()


def seabed(ctx, w, h, sand, rng):
    pts = [(x, h - 90 + 18 * math.sin(x / 70.0) + rng.uniform(-4, 4)) for x in range(-20, w + 41, 40)]
    d.smooth(ctx, pts, closed=False)
    ctx.line_to(w, h + 10)
    ctx.line_to(0, h + 10)
    ctx.close_path()
    d.fill_stroke(ctx, d.linear(0, h - 110, 0, h, [(0, sand), (1, d.darker(sand, 0.3))]), OUTLINE, 3.5)


def weed(ctx, x, base, hgt, colour, rng, sway=0.0):
    pts = [(x + 10 * math.sin(k * 0.9 + sway) * (k / 6.0), base - hgt * k / 6.0) for k in range(7)]
    objects_creatures.tapered(ctx, pts, 18, 5)
    d.fill_stroke(ctx, d.linear(0, base - hgt, 0, base, [(0, d.lighter(colour, 0.2)), (1, d.darker(colour, 0.2))]), OUTLINE, 3)


def coral(ctx, x, base, k, colour):
    branches = [(0, 0, -70), (-22, -30, -50), (20, -24, -56), (-10, -50, -30), (14, -52, -34)]
    for bx, by, ln in branches:
        ctx.move_to(x + bx * 0.3 * k, base + by * 0.3 * k)
        ctx.line_to(x + bx * k, base + (by + ln) * k)
    d.stroke(ctx, OUTLINE, 16 * k)
    for bx, by, ln in branches:
        ctx.move_to(x + bx * 0.3 * k, base + by * 0.3 * k)
        ctx.line_to(x + bx * k, base + (by + ln) * k)
    d.stroke(ctx, colour, 9 * k)


def background_underwater(top, bottom, sand, weeds, seed):
    w, h = 640, 1136
    surf, ctx = d.new_surface(w, h)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(d.linear(0, 0, 0, h, [(0, top), (1, bottom)]))
    ctx.fill()
    rays(ctx, w, h, 7, 0.13)
    rng = d.seeded(seed, d.SEED_SALT)
    # far rocks, pale
    for i in range(5):
        x = rng.uniform(0, w)
        d.ellipse(ctx, x, h - 120, rng.uniform(60, 120), rng.uniform(40, 90))
        d.set_paint(ctx, d.alpha(d.mix(bottom, top, 0.3), 0.6))
        ctx.fill()
    for i, x in enumerate((30, 80, 560, 610, 140, 500)):
        weed(ctx, x, h - 70, rng.uniform(150, 300), weeds[i % len(weeds)], rng, i)
    coral(ctx, 200, h - 80, 1.0, H("#ff6f91"))
    coral(ctx, 450, h - 76, 0.8, H("#ffa23a"))
    seabed(ctx, w, h, sand, rng)
    for _ in range(14):
        x, y = rng.uniform(0, w), rng.uniform(h - 70, h - 10)
        d.ellipse(ctx, x, y, rng.uniform(6, 14), rng.uniform(4, 8))
        d.fill_stroke(ctx, d.darker(sand, 0.15), d.alpha(OUTLINE, 0.6), 2)
    # a vignette keeps the white texts readable at the edges
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(d.radial(w / 2, h / 2, h * 0.7, [(0, (0, 0, 0, 0)), (0.7, (0, 0, 0, 0.05)), (1, (0, 0, 0.1, 0.35))]))
    ctx.fill()
    surf.flush()
    return surf


def background_maps():
    """A sea chart on the cabin table: parchment, grid, coasts, a compass rose."""
    w, h = 640, 1136
    surf, ctx = d.new_surface(w, h)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(d.linear(0, 0, 0, h, [(0, H("#5a3418")), (1, H("#3a2010"))]))
    ctx.fill()
    for y in range(0, h, 64):
        ctx.move_to(0, y)
        ctx.line_to(w, y)
    d.stroke(ctx, d.alpha(H("#2a1408"), 0.7), 3)
    rng = d.seeded("chart", d.SEED_SALT)
    x0, y0, x1, y1 = 24, 40, w - 24, h - 30
    d.smooth(ctx, [(x0, y0), ((x0 + x1) / 2, y0 + 8), (x1, y0), (x1 - 6, (y0 + y1) / 2), (x1, y1), ((x0 + x1) / 2, y1 - 8), (x0, y1), (x0 + 6, (y0 + y1) / 2)], tension=0.25)
    d.fill_stroke(ctx, d.radial(w / 2, h / 2, h * 0.6, [(0, H("#f4e2b4")), (0.8, H("#e2c88a")), (1, H("#c8a060"))]), OUTLINE, 4)
    ctx.save()
    d.smooth(ctx, [(x0, y0), ((x0 + x1) / 2, y0 + 8), (x1, y0), (x1 - 6, (y0 + y1) / 2), (x1, y1), ((x0 + x1) / 2, y1 - 8), (x0, y1), (x0 + 6, (y0 + y1) / 2)], tension=0.25)
    ctx.clip()
    for x in range(0, w, 80):
        ctx.move_to(x, 0)
        ctx.line_to(x, h)
    for y in range(0, h, 80):
        ctx.move_to(0, y)
        ctx.line_to(w, y)
    d.stroke(ctx, d.alpha(H("#8a6a3a"), 0.35), 1.5)
    for cx, cy, r in ((60, 300, 120), (600, 760, 150), (120, 980, 90)):
        pts = [(cx + math.cos(TAU * i / 12) * r * rng.uniform(0.7, 1.1), cy + math.sin(TAU * i / 12) * r * rng.uniform(0.7, 1.1)) for i in range(12)]
        d.smooth(ctx, pts)
        d.fill_stroke(ctx, d.alpha(H("#b8c880"), 0.7), d.alpha(H("#7a5a2a"), 0.8), 2.5)
    ctx.set_dash([10, 8])
    ctx.move_to(120, 260)
    ctx.curve_to(300, 340, 400, 560, 520, 680)
    d.stroke(ctx, d.alpha(H("#c0302a"), 0.8), 4)
    ctx.set_dash([])
    for x, y in ((520, 680),):
        for w_, col in ((12, OUTLINE), (6, H("#c0302a"))):
            ctx.move_to(x - 12, y - 12)
            ctx.line_to(x + 12, y + 12)
            ctx.move_to(x + 12, y - 12)
            ctx.line_to(x - 12, y + 12)
            d.stroke(ctx, col, w_)
    ctx.restore()
    # compass rose behind the wheel's hub
    cx, cy, R = w / 2, h - 410, 150
    for i in range(8):
        a = TAU * i / 8 - math.pi / 2
        r = R if i % 2 == 0 else R * 0.6
        pts = [(cx + math.cos(a) * r, cy + math.sin(a) * r), (cx + math.cos(a + 0.3) * R * 0.2, cy + math.sin(a + 0.3) * R * 0.2),
               (cx, cy), (cx + math.cos(a - 0.3) * R * 0.2, cy + math.sin(a - 0.3) * R * 0.2)]
        d.polygon(ctx, pts)
        d.fill_stroke(ctx, d.alpha(H("#8a5a2a") if i % 2 == 0 else H("#c0302a"), 0.55), d.alpha(OUTLINE, 0.5), 2)
    ctx.new_sub_path()
    ctx.arc(cx, cy, R * 0.75, 0, TAU)
    d.stroke(ctx, d.alpha(H("#8a5a2a"), 0.5), 3)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(d.radial(w / 2, h / 2, h * 0.7, [(0, (0, 0, 0, 0)), (0.75, (0, 0, 0, 0.08)), (1, (0.1, 0.05, 0, 0.4))]))
    ctx.fill()
    surf.flush()
    return surf


def frames():
    return [
        ("map1.png", card_frame(scene_sfo)),
        ("map2.png", card_frame(scene_chn)),
        ("map3.png", card_frame(scene_art)),
        ("quillan_popup.png", quillan_popup()),
        ("background_gallery.png", background_underwater(H("#3aaee0"), H("#123c80"), H("#e8c88a"), [H("#3fae5a"), H("#2f8f6a")], "gallery")),
        ("background_help.png", background_underwater(H("#42c8c0"), H("#14506e"), H("#f0d69a"), [H("#5ac84a"), H("#8a6ad0")], "help")),
        ("background_maps.png", background_maps()),
    ]
