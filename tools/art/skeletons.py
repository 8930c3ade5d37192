"""Skeletons of the three bears and the helm: "<name>.json", "<name>.atlas" and "<name>.png".

The game loads them at scale 0.33 with the origin on the boat at half its layer's height, so the
parts are drawn about three times their on-screen size. The bears are seen from the front; the
near gunwale hides them below the belly (about -380 skeleton units). Each part is its own region
on its own bone, so the animations can move them; eyelids are squashed to nothing in the setup
pose and blink by scaling.
"""

import json
import math
import os

import numpy as np
from PIL import Image

import draw
import pack
from draw import hexc, lighter, darker

ANIMATIONS = ("stand", "fishing_start", "fishing_end", "win", "win_start", "win_loop", "offline")
CAST_TIME = 1.1333334  # the hook leaves the rod exactly when the cast animation ends
LID_SCALE = 0.05

BEARS = {
    "borlo": dict(fur=hexc("#a8693a"), light=hexc("#f1d2a4"), ear=hexc("#e59a7a"), patches=None,
                  cloth=hexc("#4f9e46"), style="vest", hat="cap", hat_colour=hexc("#e8412e"), rod=True),
    "tibbet": dict(fur=hexc("#f7f4ee"), light=hexc("#ffffff"), ear=hexc("#2b2b35"), patches=hexc("#2b2b35"),
                   cloth=hexc("#2f7fd0"), style="stripes", hat="sailor", hat_colour=hexc("#ffffff"), rod=False),
    "quillan": dict(fur=hexc("#e9a93c"), light=hexc("#fde3a8"), ear=hexc("#f08a6a"), patches=None,
                    cloth=hexc("#e23b4a"), style="scarf", hat=None, hat_colour=None, rod=False),
}

# Layout in skeleton units (y up). The body bone sits low so leaning pivots at the hips.
BODY_Y = -430
BODY_W, BODY_H = 340, 560
SHOULDER = (128, 505)  # in body space
HEAD_AT = 530  # neck, in body space
HEAD_W, HEAD_H = 310, 300
ARM_W, ARM_H = 96, 236
PAW = 190  # shoulder to paw centre
ROD_W, ROD_H = 44, 620
ROD_TIP = 560


# ------------------------------------------------------------------------------ regions


def _body(b):
    surf, ctx = draw.new_surface(BODY_W, BODY_H)
    w, h = BODY_W, BODY_H

    def torso(c):
        # rounded shoulders, then a full belly down to the hidden hips
        c.move_to(w * 0.5, 12)
        c.curve_to(w * 0.86, 12, w - 14, 40, w - 12, h * 0.3)
        c.curve_to(w - 4, h * 0.6, w - 6, h * 0.8, w - 10, h - 4)
        c.line_to(10, h - 4)
        c.curve_to(6, h * 0.8, 4, h * 0.6, 12, h * 0.3)
        c.curve_to(14, 40, w * 0.14, 12, w * 0.5, 12)
        c.close_path()

    torso(ctx)
    draw.fill_stroke(ctx, draw.vshade(14, h, b["fur"]), width=6)
    ctx.save()
    torso(ctx)
    ctx.clip()
    if b["patches"] is not None:
        # panda: dark shoulders band
        ctx.rectangle(0, 0, w, 120)
        draw.fill(ctx, b["patches"])
    draw.ellipse(ctx, w / 2, h * 0.62, w * 0.3, h * 0.3)
    draw.fill(ctx, b["light"])
    style = b["style"]
    if style == "vest":
        for side in (-1, 1):
            ctx.move_to(w / 2 + side * 18, 20)
            ctx.line_to(w / 2 + side * 60, h * 0.75)
            ctx.line_to(w / 2 + side * (w / 2), h * 0.78)
            ctx.line_to(w / 2 + side * (w / 2), 0)
            ctx.close_path()
            draw.fill_stroke(ctx, draw.vshade(0, h, b["cloth"]), width=5)
            draw.rounded_rect(ctx, w / 2 + side * 95 - 30, h * 0.42, 60, 52, 8)
            draw.fill_stroke(ctx, lighter(b["cloth"], 0.15), width=4)
            ctx.move_to(w / 2 + side * 95 - 30, h * 0.42 + 18)
            ctx.line_to(w / 2 + side * 95 + 30, h * 0.42 + 18)
            draw.stroke(ctx, draw.OUTLINE, 3)
    elif style == "stripes":
        ctx.rectangle(0, 60, w, h)
        draw.fill(ctx, hexc("#ffffff"))
        for y in range(90, h, 46):
            ctx.rectangle(0, y, w, 22)
        draw.fill(ctx, b["cloth"])
        # sailor collar
        ctx.move_to(w * 0.2, 40)
        ctx.line_to(w * 0.5, 150)
        ctx.line_to(w * 0.8, 40)
        ctx.close_path()
        draw.fill_stroke(ctx, hexc("#1f4f9a"), width=5)
        ctx.move_to(w * 0.5, 150)
        ctx.line_to(w * 0.42, 200)
        ctx.line_to(w * 0.58, 200)
        ctx.close_path()
        draw.fill_stroke(ctx, hexc("#e8412e"), width=4)
    ctx.restore()
    if style == "scarf":
        draw.rounded_rect(ctx, 24, 10, w - 48, 64, 30)
        draw.fill_stroke(ctx, draw.vshade(10, 74, b["cloth"]), width=6)
        for x in range(52, w - 40, 34):
            ctx.move_to(x, 16)
            ctx.line_to(x - 10, 68)
        draw.stroke(ctx, (1, 1, 1, 0.5), 5)
    torso(ctx)
    draw.stroke(ctx, draw.OUTLINE, 6)
    return surf


def _eye_xy():
    """Eye centres in head-region pixels."""
    return (HEAD_W / 2 - 48, 150), (HEAD_W / 2 + 48, 150)


def _head(b):
    surf, ctx = draw.new_surface(HEAD_W, HEAD_H)
    cx, cy, r = HEAD_W / 2, 170, 122
    for side in (-1, 1):
        ex, ey = cx + side * 92, 72
        draw.circle(ctx, ex, ey, 44)
        draw.fill_stroke(ctx, b["patches"] or b["fur"], width=6)
        draw.circle(ctx, ex, ey + 4, 24)
        draw.fill(ctx, b["ear"] if b["patches"] is None else darker(b["patches"], 0.3))
    draw.ellipse(ctx, cx, cy, r, r * 0.93)
    draw.fill_stroke(ctx, draw.radial(cx, cy, r * 1.1, [(0, lighter(b["fur"], 0.15)), (1, darker(b["fur"], 0.12))],
                                      fx=cx - 30, fy=cy - 50), width=6)
    (lx, ly), (rx, ry) = _eye_xy()
    if b["patches"] is not None:
        for x, tilt in ((lx, 0.5), (rx, -0.5)):
            ctx.save()
            ctx.translate(x, ly + 6)
            ctx.rotate(tilt)
            draw.ellipse(ctx, 0, 0, 34, 26)
            ctx.restore()
            draw.fill(ctx, b["patches"])
    # muzzle
    draw.ellipse(ctx, cx, cy + 52, 64, 46)
    draw.fill_stroke(ctx, b["light"], width=4)
    # cheeks
    for x in (cx - 86, cx + 86):
        draw.ellipse(ctx, x, cy + 40, 20, 12)
        ctx.set_source_rgba(1, 0.45, 0.45, 0.45)
        ctx.fill()
    # eyes
    for x, y in ((lx, ly), (rx, ry)):
        draw.ellipse(ctx, x, y, 17, 20)
        draw.fill_stroke(ctx, hexc("#ffffff"), width=4)
        draw.circle(ctx, x + 3, y + 3, 10)
        draw.fill(ctx, hexc("#1b1b26"))
        draw.circle(ctx, x + 6, y - 1, 4)
        draw.fill(ctx, hexc("#ffffff"))
    # nose and smile
    nx, ny = cx, cy + 30
    ctx.move_to(nx - 22, ny - 8)
    ctx.curve_to(nx - 22, ny - 20, nx + 22, ny - 20, nx + 22, ny - 8)
    ctx.curve_to(nx + 22, ny + 6, nx + 6, ny + 14, nx, ny + 14)
    ctx.curve_to(nx - 6, ny + 14, nx - 22, ny + 6, nx - 22, ny - 8)
    ctx.close_path()
    draw.fill_stroke(ctx, hexc("#2a1c1c"), width=3)
    draw.ellipse(ctx, nx - 7, ny - 8, 7, 4)
    ctx.set_source_rgba(1, 1, 1, 0.7)
    ctx.fill()
    ctx.move_to(nx, ny + 14)
    ctx.line_to(nx, ny + 28)
    ctx.move_to(nx - 26, ny + 26)
    ctx.curve_to(nx - 18, ny + 42, nx - 4, ny + 38, nx, ny + 28)
    ctx.curve_to(nx + 4, ny + 38, nx + 18, ny + 42, nx + 26, ny + 26)
    draw.stroke(ctx, draw.OUTLINE, 5)
    hat = b["hat"]
    if hat == "cap":
        ctx.move_to(cx - 112, cy - 52)
        ctx.curve_to(cx - 110, cy - 160, cx + 110, cy - 160, cx + 112, cy - 52)
        ctx.close_path()
        draw.fill_stroke(ctx, draw.vshade(cy - 150, cy - 52, b["hat_colour"]), width=6)
        draw.ellipse(ctx, cx - 70, cy - 50, 90, 20)
        draw.fill_stroke(ctx, darker(b["hat_colour"], 0.2), width=5)
        draw.circle(ctx, cx, cy - 132, 10)
        draw.fill_stroke(ctx, darker(b["hat_colour"], 0.2), width=4)
        draw.rounded_rect(ctx, cx - 10, cy - 112, 60, 34, 10)
        draw.fill_stroke(ctx, hexc("#ffffff"), width=4)
        draw.text(ctx, "B", cx + 20, cy - 95, 26, fill_paint=b["hat_colour"], outline=None)
    elif hat == "sailor":
        ctx.move_to(cx - 80, cy - 92)
        ctx.curve_to(cx - 70, cy - 150, cx + 70, cy - 150, cx + 80, cy - 92)
        ctx.close_path()
        draw.fill_stroke(ctx, hexc("#ffffff"), width=6)
        draw.rounded_rect(ctx, cx - 92, cy - 104, 184, 30, 14)
        draw.fill_stroke(ctx, hexc("#2f7fd0"), width=5)
    return surf


def _lid(b):
    """An eyelid: a fur-coloured cap over the eye with a closed-eye line at its lower edge."""
    w, h = 44, 46
    surf, ctx = draw.new_surface(w, h)
    colour = b["patches"] if b["patches"] is not None else b["fur"]
    draw.ellipse(ctx, w / 2, 4, 20, h - 10)
    draw.fill(ctx, colour)
    ctx.move_to(4, h - 16)
    ctx.curve_to(12, h - 4, w - 12, h - 4, w - 4, h - 16)
    draw.stroke(ctx, draw.OUTLINE, 5)
    return surf


def _arm(b):
    surf, ctx = draw.new_surface(ARM_W, ARM_H)
    w, h = ARM_W, ARM_H
    draw.rounded_rect(ctx, 8, 6, w - 16, h - 12, (w - 16) / 2)
    fur = b["patches"] if b["patches"] is not None else b["fur"]
    draw.fill_stroke(ctx, draw.linear(0, 0, w, 0, [(0, lighter(fur, 0.12)), (1, darker(fur, 0.15))]), width=6)
    ctx.save()
    draw.rounded_rect(ctx, 8, 6, w - 16, h - 12, (w - 16) / 2)
    ctx.clip()
    if b["style"] == "stripes":
        ctx.rectangle(0, 0, w, 96)
        draw.fill(ctx, hexc("#ffffff"))
        for y in (26, 70):
            ctx.rectangle(0, y, w, 20)
        draw.fill(ctx, b["cloth"])
        ctx.move_to(0, 96)
        ctx.line_to(w, 96)
        draw.stroke(ctx, draw.OUTLINE, 4)
    ctx.restore()
    # paw pad
    draw.ellipse(ctx, w / 2, h - 40, 22, 18)
    draw.fill(ctx, b["light"] if b["patches"] is None else hexc("#5a5a66"))
    for dx in (-16, 0, 16):
        draw.circle(ctx, w / 2 + dx, h - 64, 6)
        draw.fill(ctx, b["light"] if b["patches"] is None else hexc("#5a5a66"))
    draw.rounded_rect(ctx, 8, 6, w - 16, h - 12, (w - 16) / 2)
    draw.stroke(ctx, draw.OUTLINE, 6)
    return surf


def _rod():
    surf, ctx = draw.new_surface(ROD_W, ROD_H)
    cx = ROD_W / 2
    top = ROD_H - ROD_TIP - 60  # the tip's pixel row (the bone "amo" sits there)
    ctx.move_to(cx - 2, top)
    ctx.line_to(cx + 2, top)
    ctx.line_to(cx + 7, ROD_H - 150)
    ctx.line_to(cx - 7, ROD_H - 150)
    ctx.close_path()
    draw.fill_stroke(ctx, hexc("#3d3a4a"), width=4)
    for y in (top + 120, top + 260, top + 380):
        draw.ellipse(ctx, cx, y, 8, 5)
        draw.fill_stroke(ctx, hexc("#e8c04a"), width=2.5)
    draw.circle(ctx, cx, top + 3, 6)
    draw.fill_stroke(ctx, hexc("#ff4a3a"), width=2.5)
    draw.rounded_rect(ctx, cx - 12, ROD_H - 160, 24, 150, 10)
    draw.fill_stroke(ctx, draw.linear(cx - 12, 0, cx + 12, 0, [(0, hexc("#e8c08a")), (1, hexc("#b5844e"))]), width=4)
    # reel
    draw.circle(ctx, cx + 4, ROD_H - 120, 16)
    draw.fill_stroke(ctx, hexc("#c8d2de"), width=4)
    draw.circle(ctx, cx + 4, ROD_H - 120, 5)
    draw.fill(ctx, draw.OUTLINE)
    return surf


def _scarf_tail(b):
    w, h = 76, 170
    surf, ctx = draw.new_surface(w, h)
    ctx.move_to(18, 6)
    ctx.line_to(60, 6)
    ctx.curve_to(70, 60, 54, 110, 64, h - 10)
    ctx.line_to(20, h - 16)
    ctx.curve_to(12, 110, 26, 60, 18, 6)
    ctx.close_path()
    draw.fill_stroke(ctx, draw.vshade(0, h, b["cloth"]), width=6)
    for y in (h - 30, h - 16):
        ctx.move_to(22, y)
        ctx.line_to(62, y + 4)
    draw.stroke(ctx, (1, 1, 1, 0.6), 4)
    return surf


def _post():
    w, h = 86, 520
    surf, ctx = draw.new_surface(w, h)
    ctx.move_to(w / 2 - 22, 20)
    ctx.line_to(w / 2 + 22, 20)
    ctx.line_to(w / 2 + 36, h - 6)
    ctx.line_to(w / 2 - 36, h - 6)
    ctx.close_path()
    draw.fill_stroke(ctx, draw.linear(0, 0, w, 0, [(0, hexc("#e0a060")), (1, hexc("#8f5426"))]), width=6)
    for y in (80, 160, 240, 320, 400):
        ctx.move_to(w / 2 - 30, y)
        ctx.line_to(w / 2 + 30, y)
    draw.stroke(ctx, darker(hexc("#8f5426"), 0.3), 3)
    draw.rounded_rect(ctx, w / 2 - 30, 6, 60, 30, 10)
    draw.fill_stroke(ctx, hexc("#7a3f1e"), width=5)
    return surf


def _wheel():
    size = 330
    surf, ctx = draw.new_surface(size, size)
    c = size / 2
    wood = hexc("#c98140")
    for i in range(8):
        a = i * math.pi / 4
        x0, y0 = c + math.cos(a) * 40, c + math.sin(a) * 40
        x1, y1 = c + math.cos(a) * 150, c + math.sin(a) * 150
        ctx.move_to(x0, y0)
        ctx.line_to(x1, y1)
        ctx.set_line_width(26)
        draw.set_paint(ctx, draw.OUTLINE)
        ctx.stroke()
        ctx.move_to(x0, y0)
        ctx.line_to(x1, y1)
        ctx.set_line_width(16)
        draw.set_paint(ctx, wood)
        ctx.stroke()
        draw.circle(ctx, c + math.cos(a) * 150, c + math.sin(a) * 150, 14)
        draw.fill_stroke(ctx, lighter(wood, 0.15), width=5)
    for r, wdt in ((104, 30),):
        draw.circle(ctx, c, c, r)
        ctx.set_line_width(wdt + 10)
        draw.set_paint(ctx, draw.OUTLINE)
        ctx.stroke()
        draw.circle(ctx, c, c, r)
        ctx.set_line_width(wdt)
        draw.set_paint(ctx, wood)
        ctx.stroke()
        draw.circle(ctx, c, c, r - 6)
        ctx.set_line_width(6)
        ctx.set_source_rgba(1, 1, 1, 0.22)
        ctx.stroke()
    draw.circle(ctx, c, c, 44)
    draw.fill_stroke(ctx, draw.radial(c, c, 44, [(0, hexc("#ffe27a")), (1, hexc("#d99a1c"))], fx=c - 12, fy=c - 12),
                     width=6)
    draw.circle(ctx, c, c, 14)
    draw.fill_stroke(ctx, hexc("#7a3f1e"), width=4)
    return surf


# ------------------------------------------------------------------------------ skeleton data


def _bone(name, parent=None, x=0.0, y=0.0, rotation=0.0, sx=1.0, sy=1.0):
    out = {"name": name}
    if parent:
        out["parent"] = parent
    for key, val, default in (("x", x, 0), ("y", y, 0), ("rotation", rotation, 0), ("scaleX", sx, 1),
                              ("scaleY", sy, 1)):
        if val != default:
            out[key] = round(val, 3)
    return out


def _slot(name, bone, region, size, x=0.0, y=0.0):
    return {"name": name, "bone": bone, "region": region, "x": round(x, 3), "y": round(y, 3),
            "rotation": 0, "width": size[0], "height": size[1]}


def _rot(*keys):
    return [{"time": round(t, 4), "angle": round(a, 3)} for t, a in keys]


def _xy(*keys):
    return [{"time": round(t, 4), "x": round(x, 3), "y": round(y, 3)} for t, x, y in keys]


def _wave(period, duration, amp, phase=0.0, steps_per_period=4):
    """Keys of a sine sway that loops over duration (an integer number of periods)."""
    n = max(1, int(round(duration / period))) * steps_per_period
    return [(duration * i / n, amp * math.sin(2 * math.pi * i / steps_per_period + phase)) for i in range(n + 1)]


def _blink(at):
    return [(0, 1, 1), (at, 1, 1), (at + 0.06, 1, 1 / LID_SCALE), (at + 0.14, 1, 1)]


def _bear_animations(rod):
    """Timelines of one bear. The rod bear holds the rod in the arm on the screen's left."""
    a = {}
    breathe = [(0, 1, 1), (1.0, 1.015, 1.03), (2.0, 1, 1)]
    a["stand"] = {"duration": 2.0, "bones": {
        "body": {"scale": _xy(*breathe), "rotate": _rot(*_wave(2.0, 2.0, 1.2))},
        "head": {"rotate": _rot(*_wave(2.0, 2.0, 2.5, phase=0.8))},
        "arm_l": {"rotate": _rot(*_wave(2.0, 2.0, 3.0, phase=1.6))},
        "arm_r": {"rotate": _rot(*_wave(2.0, 2.0, -3.0, phase=1.6))},
        "lid_l": {"scale": _xy(*_blink(1.5))}, "lid_r": {"scale": _xy(*_blink(1.5))},
    }}
    if rod:
        a["stand"]["bones"]["rod"] = {"rotate": _rot(*_wave(2.0, 2.0, 3.0, phase=2.2))}
    t = CAST_TIME
    if rod:
        # wind up over the shoulder, whip forward, settle with the rod pointing out over the water
        cast = {
            "body": {"rotate": _rot((0, 0), (0.35, -8), (0.62, 10), (t, 4))},
            "head": {"rotate": _rot((0, 0), (0.35, -6), (0.62, 8), (t, 3))},
            "arm_l": {"rotate": _rot((0, 0), (0.35, 40), (0.62, -25), (0.8, -22), (t, -20))},
            "rod": {"rotate": _rot((0, 0), (0.35, -105), (0.58, 70), (0.7, 86), (0.85, 58), (t, 60))},
            "arm_r": {"rotate": _rot((0, 0), (0.35, -15), (0.62, 12), (t, 6))},
        }
    else:
        cast = {
            "head": {"rotate": _rot((0, 0), (0.4, 10), (0.8, 14), (t, 12))},
            "body": {"rotate": _rot((0, 0), (0.4, 3), (t, 4))},
            "arm_l": {"rotate": _rot((0, 0), (0.4, -20), (0.7, -10), (t, -12))},
            "arm_r": {"rotate": _rot((0, 0), (0.5, 8), (t, 6))},
        }
    a["fishing_start"] = {"duration": t, "bones": cast}
    if rod:
        crank = [(0, 0)] + [(0.1 + i * 0.1, 25 if i % 2 == 0 else -10) for i in range(7)] + [(1.0, 0)]
        a["fishing_end"] = {"duration": 1.0, "bones": {
            "body": {"rotate": _rot((0, 4), (0.3, -6), (0.55, 2), (1.0, 0))},
            "arm_l": {"rotate": _rot((0, -20), (0.3, 22), (0.5, 10), (1.0, 0))},
            "rod": {"rotate": _rot((0, 60), (0.3, -40), (0.45, -20), (0.6, -30), (1.0, 0))},
            "arm_r": {"rotate": _rot(*crank)},
            "head": {"rotate": _rot((0, 3), (0.3, -5), (1.0, 0))},
        }}
    else:
        a["fishing_end"] = {"duration": 1.0, "bones": {
            "head": {"rotate": _rot((0, 12), (0.4, -6), (1.0, 0))},
            "arm_l": {"rotate": _rot((0, -12), (0.5, 0), (1.0, 0))},
            "root": {"translate": _xy((0, 0, 0), (0.25, 0, 18), (0.5, 0, 0), (1.0, 0, 0))},
        }}
    # arms up: the left (screen) arm turns clockwise, the right one counter-clockwise
    up_l, up_r = (-70, 150) if rod else (-130, 130)
    hop = lambda t0, d: [(t0, 0, 0), (t0 + d * 0.45, 0, 42), (t0 + d * 0.9, 0, 0), (t0 + d, 0, 0)]  # noqa: E731
    a["win"] = {"duration": 1.5, "bones": {
        "root": {"translate": _xy(*(hop(0, 0.75) + hop(0.75, 0.75)[1:]))},
        "arm_l": {"rotate": _rot((0, 0), (0.2, up_l), (0.5, up_l + 15), (0.8, up_l), (1.1, up_l + 15), (1.3, up_l),
                                 (1.5, 0))},
        "arm_r": {"rotate": _rot((0, 0), (0.2, up_r), (0.5, up_r - 15), (0.8, up_r), (1.1, up_r - 15), (1.3, up_r),
                                 (1.5, 0))},
        "head": {"rotate": _rot((0, 0), (0.375, 6), (0.75, 0), (1.125, -6), (1.5, 0))},
        "body": {"scale": _xy((0, 1, 1), (0.05, 1.04, 0.95), (0.3, 0.98, 1.04), (0.7, 1.04, 0.95), (0.8, 0.98, 1.04),
                              (1.45, 1.04, 0.95), (1.5, 1, 1))},
    }}
    if rod:
        a["win"]["bones"]["rod"] = {"rotate": _rot((0, 0), (0.2, 40), (1.3, 40), (1.5, 0))}
    a["win_start"] = {"duration": 0.5, "bones": {
        "root": {"translate": _xy((0, 0, 0), (0.2, 0, 50), (0.45, 0, 0), (0.5, 0, 0))},
        "arm_l": {"rotate": _rot((0, 0), (0.3, up_l), (0.5, up_l))},
        "arm_r": {"rotate": _rot((0, 0), (0.3, up_r), (0.5, up_r))},
        "head": {"rotate": _rot((0, 0), (0.25, -8), (0.5, 0))},
    }}
    if rod:
        a["win_start"]["bones"]["rod"] = {"rotate": _rot((0, 0), (0.3, 40), (0.5, 40))}
    a["win_loop"] = {"duration": 1.0, "bones": {
        "root": {"translate": _xy(*hop(0, 1.0))},
        "arm_l": {"rotate": _rot((0, up_l), (0.25, up_l + 20), (0.5, up_l), (0.75, up_l + 20), (1.0, up_l))},
        "arm_r": {"rotate": _rot((0, up_r), (0.25, up_r - 20), (0.5, up_r), (0.75, up_r - 20), (1.0, up_r))},
        "head": {"rotate": _rot((0, 0), (0.25, 6), (0.5, 0), (0.75, -6), (1.0, 0))},
    }}
    if rod:
        a["win_loop"]["bones"]["rod"] = {"rotate": _rot((0, 40), (1.0, 40))}
    # waving goodbye with the right arm while the boat sails off
    wave = [(0, 0), (0.25, 140)] + [(0.25 + 0.2 * i, 140 + (22 if i % 2 else -18)) for i in range(1, 8)] + \
        [(1.85, 140), (2.0, 0)]
    a["offline"] = {"duration": 2.0, "bones": {
        "arm_r": {"rotate": _rot(*wave)},
        "head": {"rotate": _rot((0, 0), (0.4, -7), (1.0, -4), (1.6, -7), (2.0, 0))},
        "body": {"rotate": _rot((0, 0), (0.5, -3), (1.5, -3), (2.0, 0))},
        "lid_l": {"scale": _xy(*_blink(1.2))}, "lid_r": {"scale": _xy(*_blink(1.2))},
    }}
    return a


def _bear(name):
    b = BEARS[name]
    regions = {
        name + "_body": _body(b), name + "_head": _head(b), name + "_lid": _lid(b),
        name + "_arm_l": _arm(b), name + "_arm_r": _arm(b),
    }
    (lx, ly), (rx, _) = _eye_xy()
    head_centre_y = 135  # head region centre in head space
    eye_top = head_centre_y + (HEAD_H / 2 - ly) + 20  # region pixel rows to head space, y up
    bones = [
        _bone("root"),
        _bone("body", "root", 0, BODY_Y),
        _bone("head", "body", 0, HEAD_AT),
        _bone("lid_l", "head", lx - HEAD_W / 2, eye_top, sy=LID_SCALE),
        _bone("lid_r", "head", rx - HEAD_W / 2, eye_top, sy=LID_SCALE),
        _bone("arm_l", "body", -SHOULDER[0], SHOULDER[1], rotation=-50 if b["rod"] else -12),
        _bone("arm_r", "body", SHOULDER[0], SHOULDER[1], rotation=12),
    ]
    slots = [
        _slot("body", "body", name + "_body", (BODY_W, BODY_H), 0, BODY_H / 2 - 10),
        _slot("head", "head", name + "_head", (HEAD_W, HEAD_H), 0, head_centre_y),
        _slot("lid_l", "lid_l", name + "_lid", (44, 46), 0, -23),
        _slot("lid_r", "lid_r", name + "_lid", (44, 46), 0, -23),
        _slot("arm_r", "arm_r", name + "_arm_r", (ARM_W, ARM_H), 0, -(ARM_H / 2 - 20)),
    ]
    if b["style"] == "scarf":
        regions[name + "_scarf"] = _scarf_tail(b)
        bones.append(_bone("scarf", "body", 70, BODY_H - 60, rotation=8))
        slots.insert(1, _slot("scarf", "scarf", name + "_scarf", (76, 170), 0, -75))
    if b["rod"]:
        regions[name + "_rod"] = _rod()
        bones.append(_bone("rod", "arm_l", 0, -PAW, rotation=80))
        bones.append(_bone("amo", "rod", 0, ROD_TIP))
        slots.append(_slot("rod", "rod", name + "_rod", (ROD_W, ROD_H), 0, ROD_TIP + 60 - ROD_H / 2))
    slots.append(_slot("arm_l", "arm_l", name + "_arm_l", (ARM_W, ARM_H), 0, -(ARM_H / 2 - 20)))
    anims = _bear_animations(b["rod"])
    if b["style"] == "scarf":
        for anim in anims.values():
            d = anim["duration"]
            anim["bones"]["scarf"] = {"rotate": _rot(*_wave(d / max(1, round(d)), d, 6))}
    return regions, {"bones": bones, "slots": slots, "animations": anims}


def _helm():
    regions = {"timone_post": _post(), "timone_wheel": _wheel()}
    bones = [_bone("root"), _bone("post", "root", 0, -200), _bone("wheel", "root", 0, 120)]
    slots = [_slot("post", "post", "timone_post", (86, 520)), _slot("wheel", "wheel", "timone_wheel", (330, 330))]
    anims = {
        "stand": {"duration": 4.0, "bones": {"wheel": {"rotate": _rot(*_wave(4.0, 4.0, 9))}}},
        "win": {"duration": 1.5, "bones": {"wheel": {"rotate": _rot((0, 0), (0.75, -180), (1.5, -360))}}},
        "offline": {"duration": 2.0, "bones": {"wheel": {"rotate": _rot((0, 0), (0.8, -100), (1.6, -80),
                                                                         (2.0, 0))}}},
    }
    return regions, {"bones": bones, "slots": slots, "animations": anims}


# ------------------------------------------------------------------------------ writing


def _page(regions):
    """Packs the regions into one page; returns (w, h, {region: (x, y, w, h)}, RGBA array)."""
    sizes = [(n, s.get_width(), s.get_height()) for n, s in sorted(regions.items())]
    sheet_w, sheet_h, spots = pack.layout(sizes)
    images = {n: draw.to_rgba_array(s) for n, s in regions.items()}
    rgba = pack.compose(sizes, images, sheet_w, sheet_h, spots)
    rects = {n: (spots[n][0] + pack.BORDER, spots[n][1] + pack.BORDER, w, h) for n, w, h in sizes}
    return sheet_w, sheet_h, rects, rgba


def _atlas_text(page_name, w, h, rects):
    lines = [page_name, "size: %d,%d" % (w, h), "format: RGBA8888", "filter: Linear,Linear", "repeat: none"]
    for name in sorted(rects):
        x, y, rw, rh = rects[name]
        lines += [name, "  rotate: false", "  xy: %d, %d" % (x, y), "  size: %d, %d" % (rw, rh),
                  "  orig: %d, %d" % (rw, rh), "  offset: 0, 0", "  index: -1"]
    return "\n".join(lines) + "\n"


def build(name):
    """(regions, skeleton dict) of one skeleton."""
    return _helm() if name == "timone" else _bear(name)


def write(out_dir):
    for name in ("borlo", "tibbet", "quillan", "timone"):
        regions, skel = build(name)
        w, h, rects, rgba = _page(regions)
        buf = _png(rgba)
        pack.write_file(os.path.join(out_dir, name + ".png"), buf)
        pack.write_file(os.path.join(out_dir, name + ".atlas"), _atlas_text(name + ".png", w, h, rects).encode())
        text = json.dumps(skel, indent=1, sort_keys=False) + "\n"
        pack.write_file(os.path.join(out_dir, name + ".json"), text.encode())


def _png(rgba):
    import io
    out = io.BytesIO()
    Image.fromarray(np.ascontiguousarray(rgba), "RGBA").save(out, "PNG", optimize=False, compress_level=6)
    return out.getvalue()
