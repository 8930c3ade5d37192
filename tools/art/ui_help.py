"""The fourteen help pictures, one small scene per help sentence, drawn from the game's own fish,
objects and bears so that the help shows what the player will meet."""

import math

import objects_draw as d
from objects_draw import OUTLINE
import objects_creatures
import objects_fish
import objects_items
import objects_looks
import ui_scenes

H = d.hexc
TAU = 2 * math.pi
W, HGT = 500, 440

_fish_cache = {}


def fish_surface(name):
    """Frame 0 of a species, drawn once."""
    if name not in _fish_cache:
        p = objects_looks.look(name, 0)
        surf, ctx = d.new_surface(p["L"] * 2.4 + 60, max(p["H"] * 2.6, p["L"] * 0.9) + 60)
        ctx.translate(surf.get_width() / 2.0, surf.get_height() / 2.0)
        if p.get("draw"):
            objects_creatures.DRAWERS[p["draw"]](ctx, p, 0.0)
        else:
            objects_fish.draw_generic(ctx, p, 0.0)
        surf.flush()
        _fish_cache[name] = d.crop(surf, d.alpha_bbox([surf], 2))
    return _fish_cache[name]


def place(ctx, surf, x, y, scale=1.0, angle=0.0, flip=False, alpha_=1.0):
    """Paint a picture centred at (x, y)."""
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(angle)
    ctx.scale(-scale if flip else scale, scale)
    ctx.set_source_surface(surf, -surf.get_width() / 2.0, -surf.get_height() / 2.0)
    ctx.paint_with_alpha(alpha_)
    ctx.restore()


def fish(ctx, name, x, y, scale=0.8, flip=False, angle=0.0):
    place(ctx, fish_surface(name), x, y, scale, angle, flip)


def item(ctx, fn, x, y, scale=1.0, phase=0.0):
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(scale, scale)
    fn(ctx, phase)
    ctx.restore()


def coins(ctx, spots):
    for x, y, r, sq in spots:
        d.coin(ctx, x, y, r, sq)


def water_bg(ctx, top=H("#5fd0f0"), bottom=H("#1a5aa0")):
    ctx.rectangle(0, 0, W, HGT)
    ctx.set_source(d.linear(0, 0, 0, HGT, [(0, top), (1, bottom)]))
    ctx.fill()
    rng = d.seeded("helpbubbles", d.SEED_SALT)
    for _ in range(10):
        d.circle(ctx, rng.uniform(10, W - 10), rng.uniform(10, HGT - 10), rng.uniform(3, 8))
        d.fill_stroke(ctx, (1, 1, 1, 0.25), (1, 1, 1, 0.6), 1.5)


def sky_sea_bg(ctx, horizon=200, sky_top=H("#8fdcff"), sky_bottom=H("#e8f8ff")):
    ctx.rectangle(0, 0, W, horizon)
    ctx.set_source(d.linear(0, 0, 0, horizon, [(0, sky_top), (1, sky_bottom)]))
    ctx.fill()
    ctx.rectangle(0, horizon, W, HGT - horizon)
    ctx.set_source(d.linear(0, horizon, 0, HGT, [(0, H("#3ab0e8")), (1, H("#1a5aa0"))]))
    ctx.fill()
    for i in range(6):
        y = horizon + 14 + i * 30
        for k in range(5):
            x = (k * 113 + i * 61) % W
            ctx.move_to(x, y)
            ctx.line_to(x + 30, y)
    d.stroke(ctx, (1, 1, 1, 0.35), 2.5)


def cloud(ctx, x, y, k):
    for dx, dy, r in ((-30, 6, 20), (0, -6, 28), (32, 4, 22)):
        d.circle(ctx, x + dx * k, y + dy * k, r * k)
    d.fill_stroke(ctx, (1, 1, 1, 0.95), d.alpha(OUTLINE, 0.5), 2.5)


def boat(ctx, x, y, k=1.0):
    pts = [(x - 150 * k, y - 20 * k), (x + 150 * k, y - 30 * k), (x + 120 * k, y + 40 * k), (x - 120 * k, y + 40 * k)]
    d.smooth(ctx, pts, tension=0.25)
    d.fill_stroke(ctx, d.linear(0, y - 30 * k, 0, y + 40 * k, [(0, H("#e8563a")), (1, H("#a8301e"))]), OUTLINE, 4)
    ctx.move_to(x - 140 * k, y - 8 * k)
    ctx.line_to(x + 142 * k, y - 18 * k)
    d.stroke(ctx, (1, 1, 1, 0.9), 6 * k)
    for i in range(4):
        d.circle(ctx, x - 90 * k + i * 60 * k, y + 12 * k, 7 * k)
        d.fill_stroke(ctx, H("#bfefff"), OUTLINE, 2.5)


def rod(ctx, x0, y0, x1, y1, line_to=None):
    for w, col in ((9, OUTLINE), (5, H("#8a5a2a"))):
        ctx.move_to(x0, y0)
        ctx.line_to(x1, y1)
        d.stroke(ctx, col, w)
    if line_to is not None:
        ctx.move_to(x1, y1)
        ctx.line_to(*line_to)
        d.stroke(ctx, (0.1, 0.1, 0.15, 0.7), 2)


def hook_at(ctx, x, y, k=1.0):
    import ui
    ui.hook(ctx, x, y, k)


def frame(draw):
    surf, ctx = d.new_surface(W, HGT)
    d.rounded_rect(ctx, 4, 4, W - 8, HGT - 8, 30)
    ctx.save()
    ctx.clip()
    draw(ctx)
    ctx.restore()
    d.rounded_rect(ctx, 4, 4, W - 8, HGT - 8, 30)
    d.stroke(ctx, (1, 1, 1), 10)
    d.rounded_rect(ctx, 4, 4, W - 8, HGT - 8, 30)
    d.stroke(ctx, OUTLINE, 4)
    d.rounded_rect(ctx, 13, 13, W - 26, HGT - 26, 23)
    d.stroke(ctx, d.alpha(OUTLINE, 0.6), 2.5)
    surf.flush()
    return surf


def photo(ctx, x, y, w, h, inner, angle=0.0):
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(angle)
    d.rounded_rect(ctx, -w / 2, -h / 2, w, h, 6)
    d.fill_stroke(ctx, (1, 1, 1), OUTLINE, 3.5)
    d.rounded_rect(ctx, -w / 2 + 8, -h / 2 + 8, w - 16, h - 30, 3)
    d.fill_stroke(ctx, d.linear(0, -h / 2, 0, h / 2, [(0, H("#bfe9ff")), (1, H("#4aa8e0"))]), d.alpha(OUTLINE, 0.5), 1.5)
    inner(ctx)
    ctx.restore()


# ---------------------------------------------------------------------------------- the pages


def p01(ctx):  # Join the Bears on a fishing trip!
    sky_sea_bg(ctx, 230)
    d.circle(ctx, 420, 70, 34)
    d.fill_stroke(ctx, H("#fff09a"), OUTLINE, 3)
    cloud(ctx, 110, 70, 1.0)
    cloud(ctx, 300, 110, 0.7)
    for who, x, r in (("borlo", 150, 44), ("tibbet", 250, 42), ("quillan", 350, 44)):
        ui_scenes.bear_body(ctx, x, 226, r, who)
        ui_scenes.bear_head(ctx, x, 226, r, who)
    rod(ctx, 120, 290, 60, 150, line_to=(40, 380))
    boat(ctx, 250, 300)
    hook_at(ctx, 40, 380, 1.0)


def p02(ctx):  # looking for different kinds of fish for their photo album
    water_bg(ctx)
    d.polygon(ctx, [(40, 110), (250, 90), (250, 380), (40, 400)])
    d.fill_stroke(ctx, H("#fff8e8"), OUTLINE, 4)
    d.polygon(ctx, [(250, 90), (460, 110), (460, 400), (250, 380)])
    d.fill_stroke(ctx, H("#f4ecd8"), OUTLINE, 4)
    names = ["clownfish", "yellow tang", "pufferfish", "red crab"]
    spots = [(145, 175), (355, 175), (145, 300), (355, 300)]
    for (x, y), name, a in zip(spots, names, (-0.06, 0.05, 0.04, -0.05)):
        photo(ctx, x, y, 160, 110, lambda c, n=name: place(c, fish_surface(n), 0, -10, min(120.0 / fish_surface(n).get_width(), 70.0 / fish_surface(n).get_height())), a)
    fish(ctx, "blue damsel", 430, 60, 0.8, flip=True)


def p03(ctx):  # They post pictures of the fish they catch to earn coins.
    water_bg(ctx, H("#8fe0ff"), H("#2a7ac0"))
    d.rounded_rect(ctx, 140, 40, 220, 360, 30)
    d.fill_stroke(ctx, H("#2a2f3a"), OUTLINE, 4)
    d.rounded_rect(ctx, 156, 70, 188, 290, 8)
    d.fill_stroke(ctx, d.linear(0, 70, 0, 360, [(0, H("#ffffff")), (1, H("#e8f0ff"))]), None, 0)
    photo(ctx, 250, 170, 160, 130, lambda c: place(c, fish_surface("golden carp"), 0, -10, 0.55))
    d.circle(ctx, 190, 285, 14)
    d.fill_stroke(ctx, H("#ff4a6a"), OUTLINE, 2.5)
    ctx.move_to(184, 285)
    ctx.line_to(196, 285)
    ctx.move_to(190, 279)
    ctx.line_to(190, 291)
    d.stroke(ctx, (1, 1, 1), 3)
    coins(ctx, [(90, 120, 30, 1.0), (420, 110, 26, 0.5), (400, 300, 34, 0.9), (80, 330, 24, 0.3), (300, 300, 22, 1.0)])


def p04(ctx):  # Each fish has a different value.
    water_bg(ctx)
    for x, name, n, k in ((95, "sardine", 1, 0.9), (250, "parrotfish", 3, 0.7), (405, "great white", 6, 0.55)):
        fish(ctx, name, x, 150, k)
        for i in range(n):
            d.ellipse(ctx, x, 380 - i * 14, 34, 11)
            d.fill_stroke(ctx, d.linear(x - 34, 0, x + 34, 0, [(0, d.darker(d.GOLD, 0.2)), (0.4, d.lighter(d.GOLD, 0.35)), (1, d.darker(d.GOLD, 0.25))]), OUTLINE, 3)
    d.coin(ctx, 405, 260, 22)


def p05(ctx):  # Newly discovered fish are worth more coins.
    water_bg(ctx, H("#7ff0e0"), H("#1f6fb0"))
    pts = []
    for i in range(32):
        r = 190 if i % 2 == 0 else 140
        a = TAU * i / 32
        pts.append((250 + math.cos(a) * r, 210 + math.sin(a) * r))
    d.polygon(ctx, pts)
    ctx.set_source_rgba(1, 1, 0.7, 0.35)
    ctx.fill()
    d.rounded_rect(ctx, 110, 120, 280, 180, 12)
    d.fill_stroke(ctx, (1, 1, 1), OUTLINE, 4)
    d.rounded_rect(ctx, 122, 132, 256, 156, 6)
    d.fill_stroke(ctx, d.linear(0, 132, 0, 288, [(0, H("#bfe9ff")), (1, H("#5ab3e8"))]), None, 0)
    fish(ctx, "lionfish", 250, 215, 1.1)
    d.polygon(ctx, [(190, 100), (310, 100), (300, 122), (310, 144), (190, 144), (200, 122)])
    d.fill_stroke(ctx, d.linear(0, 100, 0, 144, [(0, H("#ff5a4a")), (1, H("#c8202a"))]), OUTLINE, 3)
    d.star(ctx, 250, 122, 16, 7)
    d.fill_stroke(ctx, d.GOLD, OUTLINE, 2.5)
    coins(ctx, [(70, 80, 26, 1.0), (430, 90, 28, 0.6), (80, 360, 30, 0.8), (420, 350, 26, 1.0), (250, 370, 30, 0.4)])
    for x, y in ((150, 330), (360, 70), (450, 230)):
        d.sparkle(ctx, x, y, 16)


def p06(ctx):  # Increase the length of the line to fish deeper. Deeper fish are more valuable.
    ctx.rectangle(0, 0, W, 70)
    ctx.set_source(d.linear(0, 0, 0, 70, [(0, H("#8fdcff")), (1, H("#e8f8ff"))]))
    ctx.fill()
    ctx.rectangle(0, 70, W, HGT - 70)
    ctx.set_source(d.linear(0, 70, 0, HGT, [(0, H("#3ab0e8")), (0.5, H("#1a4a90")), (1, H("#0a1430"))]))
    ctx.fill()
    boat(ctx, 170, 58, 0.45)
    ctx.move_to(130, 40)
    ctx.line_to(130, 360)
    d.stroke(ctx, (1, 1, 1, 0.85), 2.5)
    hook_at(ctx, 130, 360, 1.3)
    for y, n in ((120, 10), (220, 50), (320, 150)):
        ctx.move_to(460, y)
        ctx.line_to(484, y)
        d.stroke(ctx, (1, 1, 1, 0.9), 4)
        d.text(ctx, "%d" % n, 448, y, 22, (1, 1, 1), OUTLINE, 3, align=1.0, font=d.TEXT_FONT)
    for y in range(90, 420, 25):
        ctx.move_to(472, y)
        ctx.line_to(484, y)
    d.stroke(ctx, (1, 1, 1, 0.6), 2)
    fish(ctx, "sardine", 260, 120, 0.8)
    fish(ctx, "barracuda", 290, 225, 0.7, flip=True)
    fish(ctx, "anglerfish", 300, 350, 0.9)
    for w_, col in ((14, OUTLINE), (7, H("#ffd21c"))):
        ctx.move_to(60, 110)
        ctx.line_to(60, 330)
        d.stroke(ctx, col, w_)
    d.polygon(ctx, [(38, 320), (82, 320), (60, 360)])
    d.fill_stroke(ctx, H("#ffd21c"), OUTLINE, 3.5)
    coins(ctx, [(395, 395, 18, 1.0), (420, 380, 18, 0.6)])


def p07(ctx):  # Increase the strength of the line to catch more fish at a time.
    water_bg(ctx)
    ctx.move_to(250, 0)
    ctx.line_to(250, 330)
    d.stroke(ctx, (1, 1, 1, 0.9), 3)
    for i, (name, y, flip) in enumerate((("clownfish", 110, False), ("blue damsel", 190, True), ("yellow tang", 270, False), ("sardine", 350, True))):
        fish(ctx, name, 250 + (45 if not flip else -45), y, 0.8, flip=flip, angle=0.25 if not flip else -0.25)
    hook_at(ctx, 250, 330, 1.2)
    d.text(ctx, "x4", 410, 90, 64, d.GOLD, OUTLINE, 7, font=d.TEXT_FONT)
    for w_, col in ((14, OUTLINE), (7, H("#5ad84a"))):
        ctx.move_to(90, 330)
        ctx.line_to(90, 140)
        d.stroke(ctx, col, w_)
    d.polygon(ctx, [(66, 150), (114, 150), (90, 108)])
    d.fill_stroke(ctx, H("#5ad84a"), OUTLINE, 3.5)


def p08(ctx):  # Quillan fishes alone by snorkeling while you are offline.
    ctx.rectangle(0, 0, W, 110)
    ctx.set_source(d.linear(0, 0, 0, 110, [(0, H("#1a2050")), (1, H("#4a4a90"))]))
    ctx.fill()
    d.circle(ctx, 410, 50, 26)
    d.fill_stroke(ctx, H("#fff6c0"), OUTLINE, 3)
    d.circle(ctx, 398, 44, 22)
    d.set_paint(ctx, H("#2a2a60"))
    ctx.fill()
    for x, y in ((60, 30), (130, 60), (220, 25), (300, 70), (470, 90)):
        d.sparkle(ctx, x, y, 8)
    ctx.rectangle(0, 110, W, HGT - 110)
    ctx.set_source(d.linear(0, 110, 0, HGT, [(0, H("#2a7ab8")), (1, H("#0c2a5a"))]))
    ctx.fill()
    d.text(ctx, "z", 120, 120, 30, (1, 1, 1), OUTLINE, 4, font=d.TEXT_FONT)
    d.text(ctx, "z", 150, 95, 38, (1, 1, 1), OUTLINE, 4, font=d.TEXT_FONT)
    b = ui_scenes.BEARS["quillan"]
    d.ellipse(ctx, 230, 300, 80, 48, -0.2)
    d.fill_stroke(ctx, d.vshade(250, 350, b["cloth"]), OUTLINE, 4)
    for dx in (-90, -60):
        d.ellipse(ctx, 230 + dx - 20, 330, 30, 14, 0.4)
        d.fill_stroke(ctx, H("#ffdd33"), OUTLINE, 3.5)
    ui_scenes.bear_head(ctx, 320, 260, 52, "quillan", mood="happy", mask=True)
    fish(ctx, "clownfish", 420, 360, 0.8, flip=True)
    fish(ctx, "blue damsel", 120, 200, 0.7)


def p09(ctx):  # Use coins to improve the boat's equipment and catch more fish!
    import ui
    water_bg(ctx, H("#a0f0d0"), H("#2a8ab0"))
    coins(ctx, [(70, 220, 34, 1.0), (110, 260, 30, 0.8), (60, 290, 28, 1.0)])
    for w_, col in ((16, OUTLINE), (8, H("#5ad84a"))):
        ctx.move_to(150, 250)
        ctx.line_to(205, 250)
        d.stroke(ctx, col, w_)
    d.polygon(ctx, [(200, 226), (235, 250), (200, 274)])
    d.fill_stroke(ctx, H("#5ad84a"), OUTLINE, 3.5)
    for i, (make, x) in enumerate(((ui.icon_length, 290), (ui.icon_size, 370), (ui.icon_offline, 450))):
        surf = ui.upgrade_button(ui.GREEN)
        place(ctx, surf, x, 230, 0.5)
        place(ctx, make(), x, 220, 0.55)
        d.polygon(ctx, [(x - 12, 130), (x + 12, 130), (x, 108)])
        d.fill_stroke(ctx, H("#5ad84a"), OUTLINE, 3)


def p10(ctx):  # There are hidden treasures in the depths ... and rubbish.
    water_bg(ctx, H("#2a7ac0"), H("#0c2a5a"))
    rng = d.seeded("seabed10", d.SEED_SALT)
    ui_scenes.seabed(ctx, W, HGT + 20, H("#d8b87a"), rng)
    item(ctx, objects_items.chest, 150, 300, 1.6)
    item(ctx, objects_items.crown, 140, 190, 1.0, 0.25)
    item(ctx, objects_items.emerald, 250, 330, 0.8)
    item(ctx, objects_items.boot, 360, 300, 1.1)
    item(ctx, objects_items.tin_can, 440, 340, 0.9, 0.25)
    item(ctx, objects_items.tyre, 400, 150, 0.9)


def p11(ctx):  # Collect 6 treasures in a row to enter Mega Fish mode.
    water_bg(ctx, H("#b070ff"), H("#2a1a70"))
    for i in range(12):
        a = TAU * i / 12
        ctx.move_to(250, 250)
        ctx.line_to(250 + math.cos(a) * 400, 250 + math.sin(a) * 400)
        ctx.line_to(250 + math.cos(a + 0.2) * 400, 250 + math.sin(a + 0.2) * 400)
        ctx.close_path()
    ctx.set_source_rgba(1, 0.9, 0.4, 0.18)
    ctx.fill()
    for i in range(6):
        x = 75 + i * 70
        d.glow(ctx, x, 70, 34, (1, 0.9, 0.4), 0.6)
        d.star(ctx, x, 70, 26, 12)
        d.fill_stroke(ctx, d.radial(x - 5, 62, 26, [(0, (1, 1, 0.8)), (1, d.GOLD)]), OUTLINE, 3)
    d.glow(ctx, 250, 260, 170, (1, 0.85, 0.3), 0.6)
    fish(ctx, "golden carp", 250, 260, 1.3)
    d.text(ctx, "x10", 250, 385, 64, d.GOLD, OUTLINE, 7, font=d.TEXT_FONT)


def p12(ctx):  # Navigate to different locations using the map.
    ctx.rectangle(0, 0, W, HGT)
    ctx.set_source(d.radial(250, 220, 320, [(0, H("#f4e2b4")), (1, H("#c8a060"))]))
    ctx.fill()
    for x in range(0, W, 60):
        ctx.move_to(x, 0)
        ctx.line_to(x, HGT)
    for y in range(0, HGT, 60):
        ctx.move_to(0, y)
        ctx.line_to(W, y)
    d.stroke(ctx, d.alpha(H("#8a6a3a"), 0.3), 1.5)
    ctx.set_dash([12, 9])
    ctx.move_to(110, 330)
    ctx.curve_to(180, 200, 250, 330, 300, 210)
    ctx.curve_to(330, 140, 380, 140, 400, 110)
    d.stroke(ctx, H("#c0302a"), 5)
    ctx.set_dash([])
    for x, y, draw in ((110, 330, ui_scenes.scene_sfo), (300, 215, ui_scenes.scene_chn), (400, 110, ui_scenes.scene_art)):
        ctx.save()
        ctx.translate(x, y)
        d.circle(ctx, 0, 0, 52)
        ctx.save()
        ctx.clip()
        ctx.translate(-140, -90)
        ctx.scale(0.7, 0.7)
        draw(ctx, 406, 247)
        ctx.restore()
        d.circle(ctx, 0, 0, 52)
        d.stroke(ctx, (1, 1, 1), 7)
        d.circle(ctx, 0, 0, 52)
        d.stroke(ctx, OUTLINE, 3.5)
        ctx.restore()
    import ui
    place(ctx, ui.wheel(), 420, 360, 0.25, 0.3)


def p13(ctx):  # Avoid bomb or you'll lose everything you catched.
    water_bg(ctx, H("#ff9a7a"), H("#5a1a3a"))
    expl = objects_items.explosion_frames()[3][1]
    place(ctx, expl, 310, 230, 1.1)
    ctx.save()
    ctx.translate(300, 230)
    ctx.scale(1.4, 1.4)
    objects_items.bomb(ctx, 0.0, True)
    ctx.restore()
    fish(ctx, "sardine", 90, 120, 0.9, flip=True, angle=0.4)
    fish(ctx, "clownfish", 110, 330, 0.9, flip=True, angle=-0.3)
    fish(ctx, "yellow tang", 440, 380, 0.6, angle=0.5)
    d.polygon(ctx, [(250, 30), (300, 110), (200, 110)])
    d.fill_stroke(ctx, H("#ffd21c"), OUTLINE, 4)
    d.text(ctx, "!", 250, 82, 50, OUTLINE, None, font=d.TEXT_FONT)


def p14(ctx):  # Collect letters to form a special word for extra coins.
    water_bg(ctx, H("#7fe8ff"), H("#2a6ac0"))
    for i, c in enumerate("fish"):
        place(ctx, objects_items.die(c), 100 + i * 100, 190 + (10 if i % 2 else -10), 1.35)
    coins(ctx, [(90, 350, 30, 1.0), (170, 370, 26, 0.5), (250, 350, 34, 0.9), (330, 372, 26, 1.0), (410, 350, 30, 0.6)])
    for x, y in ((60, 80), (440, 70), (250, 60)):
        d.sparkle(ctx, x, y, 22)


PAGES = (p01, p02, p03, p04, p05, p06, p07, p08, p09, p10, p11, p12, p13, p14)


def frames():
    return [("help%02d.png" % (i + 1), frame(fn)) for i, fn in enumerate(PAGES)]
