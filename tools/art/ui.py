"""The interface pictures: HUD boxes, buttons, tabs, icons, dialog boxes, cards, ropes, the title
bands, the ship's wheel; the place pictures, help pictures and screen backgrounds come from
ui_scenes and ui_help. Sizes follow the label boxes placed on them (comments give the boxes).
`frames()` returns (frame name, ARGB32 surface) pairs."""

import math

import objects_draw as d
from objects_draw import OUTLINE
import ui_help
import ui_scenes

H = d.hexc
OW = 4.0  # interface outline, a little heavier than the objects'

YELLOW = H("#ffc21f")
BLUE = H("#2f93f0")
GREEN = H("#56c43a")
PURPLE = H("#9657dc")
RED = H("#f0463c")
NAVY = H("#1d3766")
WOOD = H("#b8783c")


def surface(w, h):
    return d.new_surface(w, h)


def done(surf):
    surf.flush()
    return surf


# ---------------------------------------------------------------------------------- building blocks


def raised(ctx, x, y, w, h, r, base, lip=6, top_corners_only=False):
    """A cartoon 3-D slab: a darker lip underneath, a bright face with a gloss band, a dark outline."""
    def shape(yy, hh):
        if top_corners_only:
            ctx.new_sub_path()
            ctx.arc(x + w - r, yy + r, r, -math.pi / 2, 0)
            ctx.line_to(x + w, yy + hh)
            ctx.line_to(x, yy + hh)
            ctx.arc(x + r, yy + r, r, math.pi, 1.5 * math.pi)
            ctx.close_path()
        else:
            d.rounded_rect(ctx, x, yy, w, hh, r)
    shape(y, h)
    d.fill_stroke(ctx, d.darker(base, 0.35), OUTLINE, OW)
    shape(y, h - lip)
    d.set_paint(ctx, d.linear(0, y, 0, y + h - lip, [(0, d.lighter(base, 0.35)), (0.5, base), (1, d.darker(base, 0.08))]))
    ctx.fill()
    ctx.save()
    shape(y, h - lip)
    ctx.clip()
    d.rounded_rect(ctx, x + 6, y + 4, w - 12, (h - lip) * 0.42, min(r, (h - lip) * 0.2))
    d.set_paint(ctx, d.linear(0, y + 4, 0, y + 4 + (h - lip) * 0.42, [(0, (1, 1, 1, 0.5)), (1, (1, 1, 1, 0.08))]))
    ctx.fill()
    ctx.restore()
    shape(y, h - lip)
    d.stroke(ctx, d.alpha(OUTLINE, 0.55), 2)
    shape(y, h)
    d.stroke(ctx, OUTLINE, OW)


def round_button(size, base, icon):
    surf, ctx = surface(size, size)
    c = size / 2.0
    r = c - 3
    d.circle(ctx, c, c + 2, r)
    d.fill_stroke(ctx, d.darker(base, 0.35), OUTLINE, OW)
    d.circle(ctx, c, c - 1, r - 3)
    d.set_paint(ctx, d.radial(c - r * 0.3, c - r * 0.4, r * 1.3, [(0, d.lighter(base, 0.45)), (0.6, base), (1, d.darker(base, 0.12))]))
    ctx.fill()
    d.gloss(ctx, c, c - r * 0.45, r * 0.62, r * 0.32, 0.5)
    d.circle(ctx, c, c + 2, r)
    d.stroke(ctx, OUTLINE, OW)
    icon(ctx, c, c - 1, r)
    return done(surf)


def panel(ctx, x, y, w, h, r, inner, rim=WOOD, rim_w=12):
    """A framed board: wooden rim with nail heads, a shaded inner panel."""
    d.rounded_rect(ctx, x, y, w, h, r)
    d.fill_stroke(ctx, d.linear(0, y, 0, y + h, [(0, d.lighter(rim, 0.25)), (1, d.darker(rim, 0.2))]), OUTLINE, OW)
    d.rounded_rect(ctx, x + rim_w, y + rim_w, w - 2 * rim_w, h - 2 * rim_w, max(2, r - rim_w * 0.6))
    d.fill_stroke(ctx, d.linear(0, y, 0, y + h, [(0, d.lighter(inner, 0.18)), (1, d.darker(inner, 0.18))]), d.darker(rim, 0.5), 3)
    ctx.save()
    d.rounded_rect(ctx, x + rim_w, y + rim_w, w - 2 * rim_w, h - 2 * rim_w, max(2, r - rim_w * 0.6))
    ctx.clip()
    d.rounded_rect(ctx, x + rim_w + 6, y + rim_w + 4, w - 2 * rim_w - 12, min(40, h * 0.25), 10)
    d.set_paint(ctx, d.linear(0, y + rim_w, 0, y + rim_w + min(40, h * 0.25), [(0, (1, 1, 1, 0.22)), (1, (1, 1, 1, 0))]))
    ctx.fill()
    ctx.restore()
    if rim_w >= 10:
        for nx, ny in ((x + rim_w / 2, y + rim_w / 2), (x + w - rim_w / 2, y + rim_w / 2),
                       (x + rim_w / 2, y + h - rim_w / 2), (x + w - rim_w / 2, y + h - rim_w / 2)):
            d.circle(ctx, nx + (rim_w * 0.15 if nx < x + w / 2 else -rim_w * 0.15), ny + (rim_w * 0.15 if ny < y + h / 2 else -rim_w * 0.15), 2.6)
            d.fill_stroke(ctx, H("#e8d2a0"), d.darker(rim, 0.6), 1.2)


# ---------------------------------------------------------------------------------- icons


def icon_question(ctx, c, cy, r):
    d.text(ctx, "?", c, cy + 1, r * 1.15, (1, 1, 1), OUTLINE, 4.5, font=d.TEXT_FONT)


def icon_gear(ctx, c, cy, r):
    R = r * 0.58
    pts = []
    for i in range(32):
        a = math.pi * 2 * i / 32
        rr = R if (i // 2) % 2 == 0 else R * 0.75
        pts.append((c + math.cos(a) * rr, cy + math.sin(a) * rr))
    d.polygon(ctx, pts)
    d.circle(ctx, c, cy, R * 0.36)
    ctx.set_fill_rule(1)  # even-odd: the hole stays open
    d.set_paint(ctx, OUTLINE)
    ctx.set_line_width(7)
    ctx.stroke_preserve()
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.fill()
    ctx.set_fill_rule(0)


def icon_power(ctx, c, cy, r):
    R = r * 0.45
    for w, col in ((10, OUTLINE), (5, (1, 1, 1))):
        ctx.new_sub_path()
        ctx.arc(c, cy + 2, R, -math.pi / 2 + 0.75, -math.pi / 2 - 0.75 + 2 * math.pi)
        d.stroke(ctx, col, w)
        ctx.move_to(c, cy - R - 4)
        ctx.line_to(c, cy - 2)
        d.stroke(ctx, col, w)


def icon_cross(ctx, c, cy, r):
    k = r * 0.38
    for w, col in ((13, OUTLINE), (7, (1, 1, 1))):
        ctx.move_to(c - k, cy - k)
        ctx.line_to(c + k, cy + k)
        ctx.move_to(c + k, cy - k)
        ctx.line_to(c - k, cy + k)
        d.stroke(ctx, col, w)


def icon_plus(ctx, c, cy, r):
    k = r * 0.5
    for w, col in ((11, OUTLINE), (5.5, (1, 1, 1))):
        ctx.move_to(c - k, cy)
        ctx.line_to(c + k, cy)
        ctx.move_to(c, cy - k)
        ctx.line_to(c, cy + k)
        d.stroke(ctx, col, w)


def icon_bang(ctx, c, cy, r):
    d.text(ctx, "!", c, cy + 1, r * 1.2, (1, 1, 1), OUTLINE, 4, font=d.TEXT_FONT)


def speaker(ctx, c, cy, r):
    k = r * 0.42
    pts = [(c - k * 1.1, cy - k * 0.45), (c - k * 0.4, cy - k * 0.45), (c + k * 0.35, cy - k * 1.05), (c + k * 0.35, cy + k * 1.05),
           (c - k * 0.4, cy + k * 0.45), (c - k * 1.1, cy + k * 0.45)]
    d.polygon(ctx, pts)
    d.fill_stroke(ctx, (1, 1, 1), OUTLINE, 3.5)


def sound_waves(ctx, c, cy, r):
    k = r * 0.42
    for i, rr in enumerate((k * 0.8, k * 1.35)):
        for w, col in ((7, OUTLINE), (3.5, (1, 1, 1))):
            ctx.new_sub_path()
            ctx.arc(c + k * 0.35, cy, rr, -0.8, 0.8)
            d.stroke(ctx, col, w)


def note(ctx, c, cy, r):
    k = r * 0.45
    for w, col in ((8, OUTLINE), (4, (1, 1, 1))):
        ctx.move_to(c - k * 0.55, cy + k * 0.7)
        ctx.line_to(c - k * 0.55, cy - k * 0.9)
        ctx.line_to(c + k * 0.85, cy - k * 1.2)
        ctx.line_to(c + k * 0.85, cy + k * 0.45)
        d.stroke(ctx, col, w)
    for x, y in ((c - k * 0.85, cy + k * 0.75), (c + k * 0.55, cy + k * 0.5)):
        d.ellipse(ctx, x, y, k * 0.42, k * 0.32, -0.4)
        d.fill_stroke(ctx, (1, 1, 1), OUTLINE, 3)


def slash(ctx, c, cy, r):
    k = r * 0.6
    for w, col in ((12, OUTLINE), (6, RED)):
        ctx.move_to(c - k, cy - k)
        ctx.line_to(c + k, cy + k)
        d.stroke(ctx, col, w)


def toggle(kind, on):
    base = GREEN if on else H("#8a94a6")

    def icon(ctx, c, cy, r):
        if kind == "sound":
            speaker(ctx, c - r * 0.12, cy, r)
            if on:
                sound_waves(ctx, c - r * 0.12, cy, r)
        else:
            note(ctx, c, cy, r)
        if not on:
            slash(ctx, c, cy, r)
    return round_button(96, base, icon)


def icon_length(size=72):
    """LENGTH: a hook far down a line, with a down arrow."""
    surf, ctx = surface(size, size)
    ctx.move_to(22, 4)
    ctx.line_to(22, 46)
    d.stroke(ctx, OUTLINE, 5)
    ctx.move_to(22, 4)
    ctx.line_to(22, 46)
    d.stroke(ctx, (1, 1, 1), 2)
    hook(ctx, 22, 46, 1.0)
    for w, col in ((12, OUTLINE), (6, YELLOW)):
        ctx.move_to(52, 8)
        ctx.line_to(52, 50)
        d.stroke(ctx, col, w)
    d.polygon(ctx, [(38, 44), (66, 44), (52, 66)])
    d.fill_stroke(ctx, YELLOW, OUTLINE, 3.5)
    return done(surf)


def hook(ctx, x, y, k):
    for w, col in ((7 * k, OUTLINE), (3.2 * k, H("#d8dee8"))):
        ctx.move_to(x, y)
        ctx.line_to(x, y + 10 * k)
        ctx.curve_to(x, y + 22 * k, x - 14 * k, y + 22 * k, x - 13 * k, y + 10 * k)
        d.stroke(ctx, col, w)
    d.polygon(ctx, [(x - 13 * k, y + 5 * k), (x - 17 * k, y + 13 * k), (x - 10 * k, y + 12 * k)])
    d.fill_stroke(ctx, H("#d8dee8"), OUTLINE, 2)


def mini_fish(ctx, x, y, L, col, flip=False):
    ctx.save()
    ctx.translate(x, y)
    if flip:
        ctx.scale(-1, 1)
    d.polygon(ctx, [(-L * 0.45, 0), (-L * 0.75, -L * 0.28), (-L * 0.75, L * 0.28)])
    d.fill_stroke(ctx, d.darker(col, 0.1), OUTLINE, 2.5)
    d.ellipse(ctx, 0, 0, L * 0.5, L * 0.3)
    d.fill_stroke(ctx, d.linear(0, -L * 0.3, 0, L * 0.3, [(0, d.lighter(col, 0.3)), (1, col)]), OUTLINE, 2.8)
    d.circle(ctx, L * 0.25, -L * 0.06, max(1.8, L * 0.08))
    d.set_paint(ctx, OUTLINE)
    ctx.fill()
    ctx.restore()


def icon_size(size=72):
    """STRENGTH: three fish on one line."""
    surf, ctx = surface(size, size)
    ctx.move_to(36, 2)
    ctx.line_to(36, 68)
    d.stroke(ctx, OUTLINE, 5)
    ctx.move_to(36, 2)
    ctx.line_to(36, 68)
    d.stroke(ctx, (1, 1, 1), 2)
    for i, (y, col) in enumerate(((16, H("#ff8a2a")), (36, H("#3fb5ff")), (56, H("#ffd21c")))):
        mini_fish(ctx, 36 + (10 if i % 2 == 0 else -10), y, 34, col, flip=i % 2 == 1)
    return done(surf)


def icon_offline(size=72):
    """OFFLINE, and the game's coin picture: a big coin before a small stack."""
    surf, ctx = surface(size, size)
    for i in range(3):
        d.ellipse(ctx, 50, 60 - i * 8, 16, 6)
        d.fill_stroke(ctx, d.linear(34, 0, 66, 0, [(0, d.darker(d.GOLD, 0.2)), (0.4, d.lighter(d.GOLD, 0.3)), (1, d.darker(d.GOLD, 0.25))]), OUTLINE, 3)
    d.coin(ctx, 30, 36, 27, 1.0, "dollar")
    return done(surf)


# ---------------------------------------------------------------------------------- buttons


def wide_button(base, w=288, h=66, play=False):
    # caption box 262 x 40 at (13, 20) from the bottom-left (style 1, 2); 204 x 39 at (13, 21) for 7.
    # 66 high, so the dialogs' buttons, placed 70 and 55 apart, stand clear of each other; the lip
    # is thick enough that the face's middle sits at the caption box's middle.
    lip = 11
    surf, ctx = surface(w, h)
    raised(ctx, 2, 2, w - 4, h - 4, 26, base, lip)
    if play:
        cx, cy = w - 42, (h - lip) / 2.0
        d.circle(ctx, cx, cy, 22)
        d.fill_stroke(ctx, d.radial(cx - 6, cy - 8, 26, [(0, (1, 1, 1)), (1, H("#e8dcff"))]), OUTLINE, 3.5)
        d.polygon(ctx, [(cx - 7, cy - 11), (cx + 12, cy), (cx - 7, cy + 11)])
        d.fill_stroke(ctx, d.darker(base, 0.2), OUTLINE, 2.5)
    return done(surf)


def upgrade_button(base):
    # 139 x 230: caption 111 x 28 at (14, 189), icon centred at 0.6 of the height, value 111 x 62 at (14, 24)
    w, h = 139, 230
    surf, ctx = surface(w, h)
    raised(ctx, 2, 2, w - 4, h - 4, 22, base, 8)
    d.rounded_rect(ctx, 11, 10, w - 22, 34, 12)
    d.fill_stroke(ctx, d.alpha(d.darker(base, 0.4), 0.55), None, 0)
    d.rounded_rect(ctx, 10, 140, w - 20, 70, 14)
    d.fill_stroke(ctx, d.linear(0, 140, 0, 210, [(0, d.alpha(d.darker(NAVY, 0.3), 0.85)), (1, d.alpha(NAVY, 0.85))]),
                  d.alpha(OUTLINE, 0.7), 2.5)
    d.circle(ctx, w / 2.0, 92, 44)
    d.set_paint(ctx, d.radial(w / 2.0, 92, 44, [(0, (1, 1, 1, 0.45)), (1, (1, 1, 1, 0))]))
    ctx.fill()
    return done(surf)


def tab(base):
    # 128 x 80: caption 104 x 40 at (12, 20)
    surf, ctx = surface(128, 80)
    raised(ctx, 2, 4, 124, 76, 20, base, 6, top_corners_only=True)
    return done(surf)


def title_plate():
    # 230 x 50 plate at the top of a place card; its title box is 189 x 36
    surf, ctx = surface(230, 50)
    pts = [(2, 4), (228, 4), (214, 46), (16, 46)]
    d.smooth(ctx, pts, tension=0.15)
    d.fill_stroke(ctx, d.linear(0, 4, 0, 46, [(0, d.lighter(WOOD, 0.3)), (1, d.darker(WOOD, 0.25))]), OUTLINE, OW)
    ctx.move_to(18, 12)
    ctx.line_to(212, 12)
    d.stroke(ctx, (1, 1, 1, 0.35), 3)
    return done(surf)


def attention():
    return round_button(44, RED, lambda ctx, c, cy, r: d.text(ctx, "!", c, cy + 1, r * 1.25, (1, 1, 1), OUTLINE, 3.5,
                                                              font=d.TEXT_FONT))


# ---------------------------------------------------------------------------------- boxes


def box_coins():
    # 286 x 92: balance 223 x 55 (262 x 55 without the plus) at (12, 19); plus sign at (235, 22)
    surf, ctx = surface(286, 92)
    d.rounded_rect(ctx, 2, 4, 282, 84, 26)
    d.fill_stroke(ctx, d.linear(0, 4, 0, 88, [(0, d.lighter(NAVY, 0.15)), (1, d.darker(NAVY, 0.35))]), OUTLINE, OW)
    d.rounded_rect(ctx, 8, 10, 270, 72, 21)
    d.stroke(ctx, d.GOLD, 3)
    d.rounded_rect(ctx, 14, 14, 258, 26, 13)
    d.set_paint(ctx, d.linear(0, 14, 0, 40, [(0, (1, 1, 1, 0.25)), (1, (1, 1, 1, 0))]))
    ctx.fill()
    return done(surf)


def box_size():
    # 80 x 68: the capacity number, 61 x 48 at (9, 9)
    surf, ctx = surface(80, 68)
    d.rounded_rect(ctx, 2, 2, 76, 64, 16)
    d.fill_stroke(ctx, d.linear(0, 2, 0, 66, [(0, d.lighter(NAVY, 0.15)), (1, d.darker(NAVY, 0.35))]), OUTLINE, OW)
    d.rounded_rect(ctx, 7, 7, 66, 54, 12)
    d.stroke(ctx, d.GOLD, 2.5)
    ctx.save()
    ctx.translate(40, 36)
    mini_fish(ctx, 0, 0, 52, d.alpha(H("#5f86c8"), 0.55))
    ctx.restore()
    d.gloss(ctx, 40, 14, 28, 7, 0.25)
    return done(surf)


def dialog_box():
    # 420 x 440: title 364 x 42 under the top, text 353 x 130, button at the bottom; ropes at x 48
    w, h = 420, 440
    surf, ctx = surface(w, h)
    panel(ctx, 2, 2, w - 4, h - 4, 30, H("#2a6fc0"), WOOD, 16)
    # The rope rings stay within the rim, clear of a title as wide as its box.
    for x in (48, w - 48):
        d.circle(ctx, x, 10, 7)
        d.fill_stroke(ctx, H("#9aa2ac"), OUTLINE, 3)
        d.circle(ctx, x, 10, 2.8)
        d.set_paint(ctx, OUTLINE)
        ctx.fill()
    return done(surf)


def box_main():
    # 396 x 221: the shop pack (icon left, price right) and the help caption box
    surf, ctx = surface(396, 221)
    panel(ctx, 2, 2, 392, 217, 26, H("#2a6fc0"), WOOD, 12)
    return done(surf)


def box_small():
    # 185 x 221: a gallery card; title 155 x 43 at the top, icon at (92, 90), value 145 x 30 at (19, 23)
    surf, ctx = surface(185, 221)
    panel(ctx, 2, 2, 181, 217, 22, H("#8fd0f5"), WOOD, 10)
    d.rounded_rect(ctx, 14, 13, 157, 40, 12)
    d.fill_stroke(ctx, d.alpha(NAVY, 0.85), None, 0)
    d.rounded_rect(ctx, 18, 166, 149, 38, 12)
    d.fill_stroke(ctx, d.alpha(NAVY, 0.8), None, 0)
    return done(surf)


def box_help():
    # 230 x 140 photo frame behind a new catch; the "NEW!" label (86 x 36) sits at (130, 120)
    surf, ctx = surface(230, 140)
    d.rounded_rect(ctx, 3, 14, 224, 123, 10)
    d.fill_stroke(ctx, (1, 1, 1), OUTLINE, OW)
    d.rounded_rect(ctx, 12, 23, 206, 105, 5)
    d.fill_stroke(ctx, d.linear(0, 23, 0, 128, [(0, H("#bfe9ff")), (1, H("#5ab3e8"))]), d.alpha(OUTLINE, 0.5), 2)
    # ribbon for the label
    d.polygon(ctx, [(80, 4), (180, 4), (172, 20), (180, 36), (80, 36), (88, 20)])
    d.fill_stroke(ctx, d.linear(0, 4, 0, 36, [(0, H("#ff5a4a")), (1, H("#c8202a"))]), OUTLINE, 3)
    return done(surf)


def map_selection():
    # 406 x 247: the selection ring drawn over the chosen place's picture
    w, h = 406, 247
    surf, ctx = surface(w, h)
    d.rounded_rect(ctx, 3, 3, w - 6, h - 6, 26)
    d.rounded_rect(ctx, 15, 15, w - 30, h - 30, 18)
    ctx.set_fill_rule(1)
    d.set_paint(ctx, d.linear(0, 0, 0, h, [(0, H("#fff3a0")), (0.5, d.GOLD), (1, H("#e08a00"))]))
    ctx.fill_preserve()
    d.stroke(ctx, OUTLINE, OW)
    ctx.set_fill_rule(0)
    rng = d.seeded("selection", d.SEED_SALT)
    for x, y in ((20, 20), (w - 20, 20), (20, h - 20), (w - 20, h - 20), (w / 2, 9), (w / 2, h - 9)):
        d.sparkle(ctx, x, y, 14 + rng.uniform(0, 4))
    return done(surf)


def rope():
    w, h = 26, 1136
    surf, ctx = surface(w, h)
    ctx.rectangle(5, 0, 16, h)
    d.set_paint(ctx, d.linear(5, 0, 21, 0, [(0, H("#8a5a2a")), (0.45, H("#e8c080")), (1, H("#7a4a20"))]))
    ctx.fill()
    for y in range(-8, h + 8, 12):
        ctx.move_to(5, y)
        ctx.curve_to(10, y + 2, 16, y + 8, 21, y + 10)
    d.stroke(ctx, d.alpha(H("#5a3412"), 0.75), 2.2)
    for x in (5, 21):
        ctx.move_to(x, 0)
        ctx.line_to(x, h)
    d.stroke(ctx, OUTLINE, 3)
    return done(surf)


def title_band(base):
    """640 x 200 band behind a screen title; its top edge meets a mirrored copy, so only the
    lower edge is decorated (a wave with a gold trim)."""
    w, h = 640, 200
    surf, ctx = surface(w, h)
    pts = [(0, 0), (w, 0)]
    n = 16
    for i in range(n, -1, -1):
        x = w * i / float(n)
        pts.append((x, h - 22 - 12 * math.cos(i * math.pi)))
    d.smooth(ctx, pts[2:], closed=False)
    ctx.line_to(0, 0)
    ctx.line_to(w, 0)
    ctx.close_path()
    d.set_paint(ctx, d.linear(0, 0, 0, h, [(0, d.darker(base, 0.3)), (0.55, base), (1, d.lighter(base, 0.25))]))
    ctx.fill()
    # gold trim along the wave, outlined
    d.smooth(ctx, pts[2:], closed=False)
    d.stroke(ctx, OUTLINE, 14)
    d.smooth(ctx, pts[2:], closed=False)
    d.stroke(ctx, d.GOLD, 7)
    d.smooth(ctx, [(x, y - 2) for x, y in pts[2:]], closed=False)
    d.stroke(ctx, (1, 1, 0.8, 0.6), 2)
    ctx.rectangle(0, 88, w, 36)
    d.set_paint(ctx, d.linear(0, 88, 0, 124, [(0, (1, 1, 1, 0.0)), (0.5, (1, 1, 1, 0.12)), (1, (1, 1, 1, 0.0))]))
    ctx.fill()
    for i in range(n + 1):
        x = w * i / float(n)
        if i % 2 == 0:
            d.circle(ctx, x, h - 34 - 12 * math.cos(i * math.pi) + 10, 5)
            d.fill_stroke(ctx, H("#fff3a0"), OUTLINE, 2.5)
    return done(surf)


def wheel():
    """The ship's wheel: rim, eight spokes with handles."""
    s = 520
    surf, ctx = surface(s, s)
    c = s / 2.0
    for i in range(8):
        a = math.pi * 2 * i / 8
        ca, sa = math.cos(a), math.sin(a)
        for w, col in ((22, OUTLINE), (14, d.lighter(WOOD, 0.1))):
            ctx.move_to(c + ca * 40, c + sa * 40)
            ctx.line_to(c + ca * 222, c + sa * 222)
            d.stroke(ctx, col, w)
        ctx.save()
        ctx.translate(c + ca * 236, c + sa * 236)
        ctx.rotate(a)
        d.rounded_rect(ctx, -16, -11, 40, 22, 11)
        d.fill_stroke(ctx, d.linear(0, -11, 0, 11, [(0, d.lighter(WOOD, 0.35)), (1, d.darker(WOOD, 0.25))]), OUTLINE, OW)
        ctx.restore()
    ctx.new_sub_path()
    ctx.arc(c, c, 190, 0, 2 * math.pi)
    ctx.new_sub_path()
    ctx.arc_negative(c, c, 160, 2 * math.pi, 0)
    d.fill_stroke(ctx, d.linear(0, c - 190, 0, c + 190, [(0, d.lighter(WOOD, 0.3)), (1, d.darker(WOOD, 0.25))]), OUTLINE, OW)
    ctx.new_sub_path()
    ctx.arc(c, c, 175, 0, 2 * math.pi)
    d.stroke(ctx, d.alpha(H("#5a3412"), 0.5), 2.5)
    d.circle(ctx, c, c, 48)
    d.fill_stroke(ctx, d.radial(c - 14, c - 16, 60, [(0, d.lighter(d.GOLD, 0.4)), (1, d.darker(d.GOLD, 0.25))]), OUTLINE, OW)
    d.circle(ctx, c, c, 18)
    d.fill_stroke(ctx, d.darker(WOOD, 0.2), OUTLINE, 3)
    return done(surf)


def wheel_base():
    """The pedestal the wheel turns on: a wooden post from the floor to the hub (410 high)."""
    w, h = 200, 430
    surf, ctx = surface(w, h)
    d.smooth(ctx, [(70, 20), (130, 20), (140, 300), (170, 380), (190, 426), (10, 426), (30, 380), (60, 300)], tension=0.3)
    d.fill_stroke(ctx, d.linear(0, 0, w, 0, [(0, d.darker(WOOD, 0.3)), (0.45, d.lighter(WOOD, 0.2)), (1, d.darker(WOOD, 0.35))]), OUTLINE, OW)
    for y in (120, 220, 330):
        ctx.move_to(62, y)
        ctx.line_to(138, y)
    d.stroke(ctx, d.alpha(H("#5a3412"), 0.6), 2.5)
    d.rounded_rect(ctx, 4, 398, 192, 30, 8)
    d.fill_stroke(ctx, d.darker(WOOD, 0.35), OUTLINE, OW)
    return done(surf)


def frames():
    out = [
        ("box_coins.png", box_coins()),
        ("button_plus.png", round_button(46, GREEN, icon_plus)),
        ("box_size.png", box_size()),
        ("button_help.png", round_button(84, BLUE, icon_question)),
        ("button_options.png", round_button(84, H("#3aa0b8"), icon_gear)),
        ("button_quit.png", round_button(84, RED, icon_power)),
        ("button_close.png", round_button(80, RED, icon_cross)),
        ("button_attention.png", attention()),
        ("button_length.png", icon_length()),
        ("button_size.png", icon_size()),
        ("button_offline.png", icon_offline()),
        ("button_yellow.png", wide_button(YELLOW)),
        ("button_blue.png", wide_button(BLUE)),
        ("button_rv_purple.png", wide_button(PURPLE, w=300, play=True)),
        ("button_green.png", upgrade_button(GREEN)),
        ("button_purple.png", upgrade_button(PURPLE)),
        ("tab_yellow.png", tab(YELLOW)),
        ("tab_blue.png", tab(BLUE)),
        ("button_title.png", title_plate()),
        ("button_sound_on.png", toggle("sound", True)),
        ("button_sound_off.png", toggle("sound", False)),
        ("button_music_on.png", toggle("music", True)),
        ("button_music_off.png", toggle("music", False)),
        ("box_large.png", dialog_box()),
        ("box_main.png", box_main()),
        ("box_small.png", box_small()),
        ("box_help.png", box_help()),
        ("rope.png", rope()),
        ("map_selection.png", map_selection()),
        ("title_blue.png", title_band(H("#1f63c4"))),
        ("title_green.png", title_band(H("#2f9e3a"))),
        ("title_red.png", title_band(H("#d0342c"))),
        ("wheel.png", wheel()),
        ("wheel_base.png", wheel_base()),
    ]
    out += ui_scenes.frames()
    out += ui_help.frames()
    return out
