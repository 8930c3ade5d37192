"""Treasures, rubbish, the bomb, its explosion, the letter dice and the Mega meter."""

import math

import objects_draw as d
from objects_draw import OUTLINE

TAU = 2 * math.pi
H = d.hexc


def tilt(ctx, phase, deg=6.0):
    ctx.rotate(math.radians(deg) * math.sin(phase * TAU))


def twinkles(ctx, phase, spots):
    for i, (x, y, r) in enumerate(spots):
        a = 0.5 + 0.5 * math.sin(phase * TAU + i * 2.3)
        if a > 0.2:
            d.sparkle(ctx, x, y, r * (0.5 + 0.6 * a), a)


def bubbles(ctx, phase, x, y):
    for i in range(3):
        s = (phase + i / 3.0) % 1.0
        d.circle(ctx, x + math.sin(s * 7 + i) * 3, y + 14 - s * 22, 2 + i * 0.7)
        d.fill_stroke(ctx, (1, 1, 1, 0.35 * (1 - s) + 0.1), (1, 1, 1, 0.7 * (1 - s)), 1.3)


# ---------------------------------------------------------------------------------- treasures


def gold_coin(ctx, phase):
    d.coin(ctx, 0, 0, 34, math.cos(phase * math.pi))
    twinkles(ctx, phase, [(22, -26, 9)])


def pearl_shell(ctx, phase):
    tilt(ctx, phase, 3)
    open_a = 0.55 + 0.12 * math.sin(phase * TAU)
    shell = H("#f3a6c0")
    # upper shell, hinged at the back
    ctx.save()
    ctx.translate(-36, 8)
    ctx.rotate(-open_a)
    d.smooth(ctx, [(0, 0), (20, -20), (52, -24), (78, -8), (76, 0), (40, 4)], tension=0.8)
    d.fill_stroke(ctx, d.linear(0, -24, 0, 4, [(0, d.lighter(shell, 0.25)), (1, shell)]), OUTLINE)
    for k in range(5):
        ctx.move_to(6, -2)
        ctx.line_to(18 + k * 13, -22 + abs(k - 2) * 3)
    d.stroke(ctx, d.darker(shell, 0.25), 1.8)
    ctx.restore()
    d.smooth(ctx, [(-40, 8), (40, 8), (30, 26), (0, 34), (-30, 26)], tension=0.8)
    d.fill_stroke(ctx, d.linear(0, 8, 0, 34, [(0, d.lighter(shell, 0.1)), (1, d.darker(shell, 0.15))]), OUTLINE)
    for k in range(6):
        ctx.move_to(-32 + k * 12.8, 10)
        ctx.line_to(-20 + k * 8, 30)
    d.stroke(ctx, d.darker(shell, 0.25), 1.8)
    d.ellipse(ctx, 2, 8, 30, 6)
    d.fill_stroke(ctx, H("#ffe0ea"), OUTLINE, 2.5)
    d.circle(ctx, 4, -2, 13)
    d.fill_stroke(ctx, d.radial(0, -7, 16, [(0, (1, 1, 1)), (0.6, H("#f4f0ff")), (1, H("#c9c0e6"))]), OUTLINE, 3)
    d.circle(ctx, 0, -6, 3.5)
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.fill()
    twinkles(ctx, phase, [(18, -14, 8)])


def emerald(ctx, phase):
    tilt(ctx, phase, 5)
    g = H("#27d07a")
    outer = [(-22, -30), (22, -30), (34, -12), (34, 14), (22, 32), (-22, 32), (-34, 14), (-34, -12)]
    inner = [(-12, -16), (12, -16), (18, -6), (18, 8), (12, 18), (-12, 18), (-18, 8), (-18, -6)]
    d.polygon(ctx, outer)
    d.fill_stroke(ctx, d.linear(-30, -30, 30, 30, [(0, d.lighter(g, 0.45)), (0.5, g), (1, d.darker(g, 0.35))]), OUTLINE)
    for i in range(8):
        a, b = outer[i], outer[(i + 1) % 8]
        c, e = inner[(i + 1) % 8], inner[i]
        d.polygon(ctx, [a, b, c, e])
        shade = 0.5 + 0.5 * math.cos(i * TAU / 8 + 2.2)
        d.set_paint(ctx, d.alpha(d.lighter(g, 0.5) if shade > 0.5 else d.darker(g, 0.3), 0.35 + 0.3 * abs(shade - 0.5)))
        ctx.fill()
    d.polygon(ctx, inner)
    d.fill_stroke(ctx, d.alpha(d.lighter(g, 0.2), 0.9), d.darker(g, 0.4), 2)
    d.polygon(ctx, outer)
    d.stroke(ctx, OUTLINE, d.OUTLINE_WIDTH)
    d.polygon(ctx, [(-10, -13), (2, -13), (-8, 0)])
    ctx.set_source_rgba(1, 1, 1, 0.75)
    ctx.fill()
    twinkles(ctx, phase, [(24, -26, 10), (-26, 20, 7)])


def amphora(ctx, phase):
    tilt(ctx, phase, 7)
    clay = H("#d9824a")
    for sgn in (-1, 1):
        ctx.move_to(sgn * 10, -30)
        ctx.curve_to(sgn * 30, -34, sgn * 30, -12, sgn * 18, -6)
        d.stroke(ctx, OUTLINE, 9)
        ctx.move_to(sgn * 10, -30)
        ctx.curve_to(sgn * 30, -34, sgn * 30, -12, sgn * 18, -6)
        d.stroke(ctx, clay, 4.5)
    pts = [(-9, -40), (9, -40), (10, -28), (26, -8), (24, 18), (8, 38), (-8, 38), (-24, 18), (-26, -8), (-10, -28)]
    d.smooth(ctx, pts, tension=0.7)
    d.set_paint(ctx, d.linear(-26, 0, 26, 0, [(0, d.darker(clay, 0.2)), (0.4, d.lighter(clay, 0.2)), (1, d.darker(clay, 0.3))]))
    ctx.fill_preserve()
    ctx.save()
    ctx.clip()
    ctx.rectangle(-30, -6, 60, 12)
    d.set_paint(ctx, H("#3a2418"))
    ctx.fill()
    for k in range(6):
        x = -24 + k * 9
        ctx.move_to(x, 3)
        ctx.line_to(x, -3)
        ctx.line_to(x + 5, -3)
        ctx.line_to(x + 5, 1)
    d.stroke(ctx, H("#f0c080"), 1.6)
    ctx.rectangle(-30, 14, 60, 3)
    d.set_paint(ctx, H("#3a2418"))
    ctx.fill()
    d.gloss(ctx, -8, -14, 7, 18, 0.45)
    ctx.restore()
    d.smooth(ctx, pts, tension=0.7)
    d.stroke(ctx, OUTLINE, d.OUTLINE_WIDTH)
    d.ellipse(ctx, 0, -40, 12, 4)
    d.fill_stroke(ctx, d.darker(clay, 0.45), OUTLINE, 3)
    # a barnacle or two
    for x, y in ((14, 22), (-16, -14)):
        d.circle(ctx, x, y, 3.5)
        d.fill_stroke(ctx, (0.93, 0.9, 0.82), OUTLINE, 1.5)


def chest(ctx, phase):
    wood, band = H("#a8642a"), H("#f2c230")
    # gold heap inside and the open lid behind it
    d.smooth(ctx, [(-34, -14), (-38, -40), (38, -40), (34, -14)], tension=0.3)
    d.fill_stroke(ctx, d.linear(0, -40, 0, -14, [(0, d.darker(wood, 0.35)), (1, d.darker(wood, 0.1))]), OUTLINE)
    d.smooth(ctx, [(-36, -6), (-26, -18), (-10, -24), (6, -22), (24, -20), (36, -6)], tension=0.9)
    d.fill_stroke(ctx, d.GOLD, OUTLINE, 3)
    for x, y in ((-18, -16), (2, -18), (20, -14), (-6, -12)):
        d.ellipse(ctx, x, y, 7, 4)
        d.fill_stroke(ctx, d.lighter(d.GOLD, 0.3), d.darker(d.GOLD, 0.35), 1.5)
    d.circle(ctx, 10, -24, 5)
    d.fill_stroke(ctx, H("#ff3a5a"), OUTLINE, 2)
    # box
    d.rounded_rect(ctx, -40, -8, 80, 44, 6)
    d.fill_stroke(ctx, d.linear(0, -8, 0, 36, [(0, d.lighter(wood, 0.15)), (1, d.darker(wood, 0.2))]), OUTLINE)
    for y in (6, 20):
        ctx.move_to(-38, y)
        ctx.line_to(38, y)
    d.stroke(ctx, d.darker(wood, 0.35), 1.6)
    for x in (-30, 26):
        d.rounded_rect(ctx, x, -8, 8, 44, 2)
        d.fill_stroke(ctx, d.linear(0, -8, 0, 36, [(0, d.lighter(band, 0.3)), (1, d.darker(band, 0.2))]), OUTLINE, 2.5)
    d.rounded_rect(ctx, -7, -4, 14, 16, 3)
    d.fill_stroke(ctx, band, OUTLINE, 2.5)
    d.circle(ctx, 0, 3, 2.5)
    d.set_paint(ctx, OUTLINE)
    ctx.fill()
    twinkles(ctx, phase, [(-22, -26, 9), (26, -24, 8), (4, -32, 6)])


def crown(ctx, phase):
    tilt(ctx, phase, 4)
    g = d.GOLD
    pts = [(-38, 22), (-42, -22), (-22, -4), (-10, -32), (0, -8), (10, -32), (22, -4), (42, -22), (38, 22)]
    d.polygon(ctx, pts)
    d.fill_stroke(ctx, d.linear(0, -32, 0, 22, [(0, d.lighter(g, 0.45)), (0.6, g), (1, d.darker(g, 0.25))]), OUTLINE)
    d.rounded_rect(ctx, -40, 12, 80, 16, 6)
    d.fill_stroke(ctx, d.linear(0, 12, 0, 28, [(0, d.lighter(g, 0.2)), (1, d.darker(g, 0.3))]), OUTLINE)
    for x, y in ((-42, -22), (-10, -32), (10, -32), (42, -22)):
        d.circle(ctx, x, y, 4.5)
        d.fill_stroke(ctx, d.lighter(g, 0.4), OUTLINE, 2)
    for x, c in ((-22, H("#2a7bff")), (0, H("#ff2a4a")), (22, H("#27d07a"))):
        d.ellipse(ctx, x, 20, 6, 5)
        d.fill_stroke(ctx, d.radial(x - 2, 18, 7, [(0, d.lighter(c, 0.6)), (1, c)]), OUTLINE, 2)
    d.circle(ctx, 0, 0, 6)
    d.fill_stroke(ctx, d.radial(-2, -2, 7, [(0, (1, 0.8, 0.85)), (1, H("#ff2a4a"))]), OUTLINE, 2)
    d.gloss(ctx, -14, -4, 14, 8, 0.5)
    twinkles(ctx, phase, [(-30, -28, 9), (32, -6, 8)])


# ---------------------------------------------------------------------------------- rubbish


def boot(ctx, phase):
    tilt(ctx, phase, 6)
    leather = H("#8a5a34")
    pts = [(-26, -40), (4, -40), (6, 2), (34, 12), (40, 26), (38, 34), (-28, 34), (-30, 0)]
    d.smooth(ctx, pts, tension=0.45)
    d.fill_stroke(ctx, d.linear(0, -40, 0, 34, [(0, d.lighter(leather, 0.2)), (1, d.darker(leather, 0.15))]), OUTLINE)
    d.rounded_rect(ctx, -32, 28, 74, 10, 4)
    d.fill_stroke(ctx, H("#4a3a30"), OUTLINE, 3)
    d.rounded_rect(ctx, -28, -44, 34, 9, 3)
    d.fill_stroke(ctx, d.darker(leather, 0.2), OUTLINE, 3)
    for k in range(4):
        y = -30 + k * 9
        ctx.move_to(-4, y)
        ctx.line_to(6, y + 5)
        ctx.move_to(6, y)
        ctx.line_to(-4, y + 5)
    d.stroke(ctx, H("#f0e0c0"), 2)
    d.ellipse(ctx, 30, 22, 5, 4)
    d.fill_stroke(ctx, H("#2a1a10"), OUTLINE, 2)
    d.smooth(ctx, [(-22, 8), (-14, 4), (-10, 12)], closed=False)
    d.stroke(ctx, d.darker(leather, 0.4), 2)
    bubbles(ctx, phase, 10, -46)


def tin_can(ctx, phase):
    tilt(ctx, phase, 10)
    metal = H("#b8c2cc")
    d.rounded_rect(ctx, -22, -32, 44, 64, 5)
    d.fill_stroke(ctx, d.linear(-22, 0, 22, 0, [(0, d.darker(metal, 0.25)), (0.35, d.lighter(metal, 0.4)), (1, d.darker(metal, 0.3))]), OUTLINE)
    ctx.save()
    d.rounded_rect(ctx, -22, -32, 44, 64, 5)
    ctx.clip()
    d.smooth(ctx, [(-24, -16), (24, -16), (24, 10), (8, 14), (0, 22), (-8, 12), (-24, 18)], tension=0.3)
    d.fill_stroke(ctx, d.linear(-22, 0, 22, 0, [(0, H("#b0222a")), (0.35, H("#ff5a4a")), (1, H("#9a1a22"))]), OUTLINE, 2)
    d.circle(ctx, 0, -3, 8)
    d.fill_stroke(ctx, (1, 1, 1, 0.9), None, 0)
    for y in (-26, 26):
        ctx.move_to(-22, y)
        ctx.line_to(22, y)
    d.stroke(ctx, d.darker(metal, 0.35), 1.8)
    ctx.restore()
    # torn-open lid
    d.ellipse(ctx, 0, -32, 22, 5)
    d.fill_stroke(ctx, d.darker(metal, 0.35), OUTLINE, 3)
    d.polygon(ctx, [(-14, -34), (-4, -48), (10, -44), (14, -33)])
    d.fill_stroke(ctx, d.lighter(metal, 0.2), OUTLINE, 2.5)
    ctx.move_to(16, 4)
    ctx.curve_to(10, 8, 10, 14, 17, 18)
    d.stroke(ctx, d.darker(metal, 0.5), 2.2)
    bubbles(ctx, phase, -4, -50)


def bottle(ctx, phase):
    tilt(ctx, phase, 12)
    glass = H("#3fae5a", 0.85)
    pts = [(-7, -46), (7, -46), (8, -26), (18, -12), (18, 38), (-18, 38), (-18, -12), (-8, -26)]
    d.smooth(ctx, pts, tension=0.35)
    d.fill_stroke(ctx, d.linear(-18, 0, 18, 0, [(0, d.darker(glass, 0.3)), (0.35, d.lighter(glass, 0.3)), (1, d.darker(glass, 0.35))]), OUTLINE)
    ctx.save()
    d.smooth(ctx, pts, tension=0.35)
    ctx.clip()
    d.rounded_rect(ctx, -12, 4, 20, 26, 3)
    d.fill_stroke(ctx, H("#f3e2b0", 0.9), d.darker(H("#f3e2b0"), 0.4), 1.5)
    ctx.move_to(-8, 12)
    ctx.line_to(4, 12)
    ctx.move_to(-8, 18)
    ctx.line_to(2, 18)
    d.stroke(ctx, H("#7a5a3a"), 1.5)
    d.rounded_rect(ctx, -13, -14, 5, 44, 2.5)
    ctx.set_source_rgba(1, 1, 1, 0.5)
    ctx.fill()
    ctx.restore()
    d.rounded_rect(ctx, -6, -54, 12, 11, 3)
    d.fill_stroke(ctx, H("#c08a4a"), OUTLINE, 2.5)
    bubbles(ctx, phase, 12, -56)


def tyre(ctx, phase):
    ctx.rotate(phase * TAU / 8.0)
    rubber = H("#2c2c34")
    d.circle(ctx, 0, 0, 42)
    d.fill_stroke(ctx, d.radial(-10, -12, 50, [(0, d.lighter(rubber, 0.25)), (1, rubber)]), OUTLINE)
    for i in range(16):
        a = TAU * i / 16
        ctx.save()
        ctx.rotate(a)
        d.rounded_rect(ctx, 36, -4, 8, 8, 2)
        d.fill_stroke(ctx, d.lighter(rubber, 0.15), OUTLINE, 2)
        ctx.restore()
    d.circle(ctx, 0, 0, 24)
    d.fill_stroke(ctx, H("#8f99a6"), OUTLINE, 3)
    d.circle(ctx, 0, 0, 17)
    d.fill_stroke(ctx, d.radial(-4, -4, 18, [(0, H("#dfe6ee")), (1, H("#7a8492"))]), OUTLINE, 2.5)
    for i in range(5):
        a = TAU * i / 5
        d.circle(ctx, math.cos(a) * 10, math.sin(a) * 10, 2.2)
        d.set_paint(ctx, OUTLINE)
        ctx.fill()
    d.circle(ctx, 0, 0, 4)
    d.set_paint(ctx, H("#4a4f58"))
    ctx.fill()
    ctx.new_sub_path()
    ctx.arc(0, 0, 32, math.pi * 1.1, math.pi * 1.5)
    d.stroke(ctx, (1, 1, 1, 0.25), 4)


def fish_bones(ctx, phase):
    tilt(ctx, phase, 5)
    bone = H("#f4f1e6")
    ol = d.mix(OUTLINE, H("#6a6a80"), 0.3)
    # tail
    d.smooth(ctx, [(-36, 0), (-52, -16), (-48, 0), (-52, 16)], tension=0.5)
    d.fill_stroke(ctx, bone, ol, 3)
    # spine and ribs
    ctx.move_to(-40, 0)
    ctx.line_to(18, 0)
    d.stroke(ctx, ol, 7)
    ctx.move_to(-40, 0)
    ctx.line_to(18, 0)
    d.stroke(ctx, bone, 3.5)
    for k in range(6):
        x = -30 + k * 9
        h = 14 + 6 * math.sin(math.pi * (k + 1) / 7)
        for sgn in (-1, 1):
            ctx.move_to(x, 0)
            ctx.curve_to(x + 4, sgn * h * 0.5, x + 2, sgn * h * 0.9, x - 2, sgn * h)
            d.stroke(ctx, ol, 6)
            ctx.move_to(x, 0)
            ctx.curve_to(x + 4, sgn * h * 0.5, x + 2, sgn * h * 0.9, x - 2, sgn * h)
            d.stroke(ctx, bone, 2.5)
    # skull
    d.smooth(ctx, [(14, -16), (38, -12), (48, 2), (36, 16), (14, 16), (10, 0)], tension=0.8)
    d.fill_stroke(ctx, d.linear(0, -16, 0, 16, [(0, (1, 1, 1)), (1, bone)]), ol)
    d.circle(ctx, 32, -4, 5.5)
    d.fill_stroke(ctx, OUTLINE, None, 0)
    ctx.move_to(40, 8)
    ctx.line_to(47, 6)
    d.stroke(ctx, ol, 2)
    bubbles(ctx, phase, 42, -18)


def anchor(ctx, phase):
    tilt(ctx, phase, 7)
    iron = H("#8a5a3a")
    rust = d.linear(-30, -40, 30, 40, [(0, d.lighter(iron, 0.2)), (1, d.darker(iron, 0.25))])
    # chain from the ring, up and off
    for k in range(3):
        d.ellipse(ctx, 6 + k * 5, -52 - k * 10, 5, 7, 0.4)
        d.stroke(ctx, OUTLINE, 6)
        d.ellipse(ctx, 6 + k * 5, -52 - k * 10, 5, 7, 0.4)
        d.stroke(ctx, H("#9aa2ac"), 2.5)
    d.circle(ctx, 0, -40, 8)
    d.stroke(ctx, OUTLINE, 9)
    d.circle(ctx, 0, -40, 8)
    d.stroke(ctx, iron, 4.5)
    d.rounded_rect(ctx, -5, -34, 10, 62, 4)
    d.fill_stroke(ctx, rust, OUTLINE)
    d.rounded_rect(ctx, -22, -26, 44, 8, 4)
    d.fill_stroke(ctx, rust, OUTLINE)
    ctx.move_to(-34, 4)
    ctx.curve_to(-30, 30, 30, 30, 34, 4)
    d.stroke(ctx, OUTLINE, 12)
    ctx.move_to(-34, 4)
    ctx.curve_to(-30, 30, 30, 30, 34, 4)
    d.stroke(ctx, iron, 6.5)
    for sgn in (-1, 1):
        d.polygon(ctx, [(sgn * 40, -6), (sgn * 44, 10), (sgn * 28, 8)])
        d.fill_stroke(ctx, iron, OUTLINE, 3)
    rng = d.seeded("rust", d.SEED_SALT)
    for _ in range(8):
        d.circle(ctx, rng.uniform(-4, 4), rng.uniform(-30, 24), rng.uniform(1.2, 2.5))
        d.set_paint(ctx, H("#d9823a"))
        ctx.fill()


TREASURES = {"gold coin": gold_coin, "pearl shell": pearl_shell, "emerald": emerald, "amphora": amphora,
             "treasure chest": chest, "golden crown": crown}
RUBBISH = {"old boot": boot, "tin can": tin_can, "bottle": bottle, "car tyre": tyre, "fish bones": fish_bones,
           "rusty anchor": anchor}


def drawer(kind, name, fish_id):
    table = TREASURES if kind == 2 else RUBBISH
    if name in table:
        return table[name]
    pool = list(table.values())
    return pool[fish_id % len(pool)]


# ---------------------------------------------------------------------------------- bomb


def bomb(ctx, phase, lit):
    body = H("#34343f")
    for i in range(8):
        a = TAU * i / 8 + math.pi / 8
        ctx.save()
        ctx.rotate(a)
        d.rounded_rect(ctx, 24, -4.5, 14, 9, 3)
        d.fill_stroke(ctx, H("#5a5a66"), OUTLINE, 3)
        d.circle(ctx, 39, 0, 5)
        d.fill_stroke(ctx, H("#8a8a96"), OUTLINE, 2.5)
        ctx.restore()
    d.circle(ctx, 0, 0, 30)
    d.fill_stroke(ctx, d.radial(-10, -12, 40, [(0, d.lighter(body, 0.35)), (0.6, body), (1, d.darker(body, 0.3))]), OUTLINE)
    ctx.new_sub_path()
    ctx.arc(0, 0, 30, -0.2, math.pi + 0.2)
    ctx.new_path()
    ctx.move_to(-29, 4)
    ctx.curve_to(-10, 12, 10, 12, 29, 4)
    d.stroke(ctx, d.darker(body, 0.4), 2.5)
    d.gloss(ctx, -9, -15, 12, 7, 0.5, -0.5)
    # the warning light on top
    c = H("#ff3030") if lit else H("#7a1c22")
    if lit:
        d.glow(ctx, 0, -36, 22, (1, 0.3, 0.2), 0.9)
    d.rounded_rect(ctx, -7, -34, 14, 8, 2)
    d.fill_stroke(ctx, H("#5a5a66"), OUTLINE, 2.5)
    d.circle(ctx, 0, -38, 6)
    d.fill_stroke(ctx, d.radial(-2, -40, 7, [(0, d.lighter(c, 0.6)), (1, c)]), OUTLINE, 2.5)
    # a grumpy face makes it read as a danger, not a treasure
    for sgn in (-1, 1):
        d.ellipse(ctx, sgn * 9, -2, 4, 5)
        ctx.set_source_rgba(1, 1, 1, 1)
        ctx.fill()
        d.circle(ctx, sgn * 9 + 1, -1, 2.2)
        d.set_paint(ctx, OUTLINE)
        ctx.fill()
        ctx.move_to(sgn * 14, -11)
        ctx.line_to(sgn * 4, -7)
        d.stroke(ctx, (1, 1, 1, 0.9), 2.5)
    ctx.move_to(-7, 13)
    ctx.curve_to(-3, 9, 3, 9, 7, 13)
    d.stroke(ctx, (1, 1, 1, 0.9), 2.5)


def bomb_frames(count):
    out = []
    for i in range(count):
        surf, ctx = d.new_surface(96, 104)
        ctx.translate(48, 56)
        ctx.translate(0, 1.5 * math.sin(i / float(count) * TAU))
        bomb(ctx, i / float(count), i < max(1, count // 2))
        surf.flush()
        out.append(("bomb_idle_%02d.png" % i, surf))
    return out


def explosion_frames():
    """Frames 3 to 11 of the blast: a white flash, a growing fireball, then smoke clearing."""
    out = []
    size = 240
    rng = d.seeded("blast", d.SEED_SALT)
    puffs = [(rng.uniform(0, TAU), rng.uniform(0.55, 1.0), rng.uniform(0.8, 1.2)) for _ in range(9)]
    for n in range(3, 12):
        u = (n - 3) / 8.0
        surf, ctx = d.new_surface(size, size)
        ctx.translate(size / 2, size / 2)
        R = 30 + 85 * (1 - (1 - u) ** 2)
        fade = 1.0 if u < 0.5 else max(0.0, 1 - (u - 0.5) / 0.5) * 0.8 + 0.2
        # smoke puffs drifting out
        for a, dist, s in puffs:
            r = R * 0.42 * s
            x, y = math.cos(a) * R * 0.62 * dist, math.sin(a) * R * 0.62 * dist - u * 14
            d.circle(ctx, x, y, r)
            d.fill_stroke(ctx, d.alpha(d.mix(H("#ff9a2a"), H("#6a6470"), min(1, u * 1.6)), 0.95 * fade),
                          d.alpha(OUTLINE, 0.8 * fade), 3.5)
        if u < 0.75:
            k = 1 - u / 0.75
            # spiky burst
            pts = []
            for i in range(24):
                rr = R * (1.0 if i % 2 == 0 else 0.62) * (0.8 + 0.2 * k)
                aa = TAU * i / 24 + u
                pts.append((math.cos(aa) * rr, math.sin(aa) * rr))
            d.polygon(ctx, pts)
            d.fill_stroke(ctx, d.alpha(H("#ff6a1a"), k), d.alpha(OUTLINE, k), 3.5)
            d.circle(ctx, 0, 0, R * 0.6 * (0.6 + 0.4 * k))
            ctx.set_source(d.radial(0, 0, R * 0.6, [(0, (1, 1, 0.9, k)), (0.5, d.alpha(H("#ffe14a"), k)), (1, d.alpha(H("#ff9a2a"), k))]))
            ctx.fill()
        for i in range(10):
            a = TAU * i / 10 + 0.3
            r0, r1 = R * (0.7 + u * 0.3), R * (0.9 + u * 0.5)
            ctx.move_to(math.cos(a) * r0, math.sin(a) * r0)
            ctx.line_to(math.cos(a) * r1, math.sin(a) * r1)
        d.stroke(ctx, d.alpha(H("#fff3a0"), fade * 0.9), 4)
        surf.flush()
        out.append(("bomb_explosion_%02d.png" % n, surf))
    return out


# ---------------------------------------------------------------------------------- dice


def die(letter):
    surf, ctx = d.new_surface(70, 70)
    wood = H("#f2c27a")
    # top and side faces give the cube its depth
    d.polygon(ctx, [(6, 14), (16, 4), (66, 4), (56, 14)])
    d.fill_stroke(ctx, d.lighter(wood, 0.3), OUTLINE, 3)
    d.polygon(ctx, [(56, 14), (66, 4), (66, 54), (56, 64)])
    d.fill_stroke(ctx, d.darker(wood, 0.2), OUTLINE, 3)
    d.rounded_rect(ctx, 4, 14, 52, 52, 9)
    d.fill_stroke(ctx, d.linear(0, 14, 0, 66, [(0, d.lighter(wood, 0.15)), (1, d.darker(wood, 0.1))]), OUTLINE)
    ctx.save()
    d.rounded_rect(ctx, 4, 14, 52, 52, 9)
    ctx.clip()
    for k in range(4):
        ctx.move_to(4, 24 + k * 12)
        ctx.curve_to(20, 20 + k * 12, 36, 28 + k * 12, 56, 22 + k * 12)
    d.stroke(ctx, d.alpha(d.darker(wood, 0.25), 0.35), 1.5)
    ctx.restore()
    d.text(ctx, letter.upper(), 30, 40, 38, H("#1f5fd0"), OUTLINE, 4.5, font=d.TEXT_FONT)
    d.gloss(ctx, 22, 22, 14, 5, 0.5)
    surf.flush()
    return surf


# ---------------------------------------------------------------------------------- mega meter


def mega_frames():
    out = []
    for n in range(7):
        surf, ctx = d.new_surface(76, 60)
        full = n == 6
        d.rounded_rect(ctx, 2.5, 2.5, 71, 55, 14)
        bg = H("#7a2fd0") if full else H("#1e3d73")
        d.fill_stroke(ctx, d.linear(0, 2, 0, 58, [(0, d.lighter(bg, 0.2)), (1, d.darker(bg, 0.2))]), OUTLINE, 3.5)
        d.rounded_rect(ctx, 6, 6, 64, 48, 11)
        d.stroke(ctx, d.GOLD, 2.2)
        for i in range(6):
            cx = 19 + (i % 3) * 19
            cy = 21 + (i // 3) * 19
            if i < n:
                if full:
                    d.glow(ctx, cx, cy, 13, (1, 0.9, 0.4), 0.7)
                d.star(ctx, cx, cy, 9, 4.2)
                d.fill_stroke(ctx, d.radial(cx - 2, cy - 3, 10, [(0, (1, 1, 0.8)), (1, d.GOLD)]), OUTLINE, 2)
            else:
                d.circle(ctx, cx, cy, 5)
                d.fill_stroke(ctx, d.darker(bg, 0.4), d.lighter(bg, 0.25), 1.5)
        d.gloss(ctx, 38, 12, 26, 6, 0.35)
        surf.flush()
        out.append(("mega%d.png" % n, surf))
    out += [("mega_left.png", mega_side(False)), ("mega_right.png", mega_side(True))]
    return out


def mega_side(right):
    """A glowing golden band for the screen edge; the outer side solid, the inner side wavy."""
    w, h = 72, 1136
    surf, ctx = d.new_surface(w, h)
    if right:
        ctx.translate(w, 0)
        ctx.scale(-1, 1)
    pts = [(0, 0)]
    for i in range(41):
        y = h * i / 40.0
        pts.append((46 + 10 * math.sin(i * 0.9), y))
    pts.append((0, h))
    d.polygon(ctx, pts)
    ctx.set_source(d.linear(0, 0, 60, 0, [(0, H("#ff8a00")), (0.6, H("#ffd23a")), (1, H("#fff3a0"))]))
    ctx.fill_preserve()
    d.set_paint(ctx, OUTLINE)
    ctx.set_line_width(4)
    ctx.stroke()
    for i in range(41):
        y = h * i / 40.0
        d.glow(ctx, 52 + 10 * math.sin(i * 0.9), y, 16, (1, 0.95, 0.6), 0.55)
    rng = d.seeded("megaside", d.SEED_SALT)
    for i in range(14):
        y = 40 + i * 78 + rng.uniform(-10, 10)
        x = 22 + rng.uniform(-6, 6)
        d.star(ctx, x, y, 13, 6, rotation=rng.uniform(0, 1))
        d.fill_stroke(ctx, (1, 1, 0.85), H("#c05a00"), 2.5)
    surf.flush()
    return surf
