"""The two start-up logos, standalone images in the asset root: the licensor's "mvlogo.webp" and
the maker's "ztlogo.webp" (400 × 400, transparent; the logo screen shows them on white)."""

import math
import os

import draw
import pack
from draw import hexc, lighter, darker

SIZE = 400


def licensor():
    """MOONVALE: a crescent moon rising over a valley, in a round badge, with the word mark."""
    surf, ctx = draw.new_surface(SIZE, SIZE)
    cx, cy, r = SIZE / 2, 160, 130
    draw.circle(ctx, cx, cy, r)
    badge = ctx.copy_path()
    draw.fill_stroke(ctx, draw.linear(0, cy - r, 0, cy + r, [(0, hexc("#3b3f9e")), (1, hexc("#1f2262"))]), width=8)
    ctx.save()
    ctx.append_path(badge)
    ctx.clip()
    for i, (x, y, s) in enumerate(((120, 80, 3), (290, 110, 2.5), (250, 60, 2), (170, 130, 2), (320, 170, 2))):
        draw.star(ctx, x, y, s * 2.4, s, 4, rotation=0.2 * i)
        draw.fill(ctx, hexc("#fff3c0"))
    # the moon: a disc with a bite taken out (clip to everything but the bite)
    ctx.save()
    ctx.rectangle(0, 0, SIZE, SIZE)
    draw.circle(ctx, cx + 40, cy - 42, 56)
    ctx.set_fill_rule(draw.cairo.FILL_RULE_EVEN_ODD)
    ctx.clip()
    draw.circle(ctx, cx + 10, cy - 20, 62)
    draw.fill_stroke(ctx, draw.linear(0, cy - 82, 0, cy + 42, [(0, hexc("#ffe98a")), (1, hexc("#f5b51c"))]),
                     width=6)
    ctx.restore()
    # valley hills in front
    for colour, base, amp, ph in ((hexc("#4fae6a"), cy + 50, 30, 0.0), (hexc("#2f8a55"), cy + 80, 26, 1.7)):
        ctx.move_to(cx - r - 10, cy + r + 10)
        for x in range(int(cx - r - 10), int(cx + r + 12), 6):
            ctx.line_to(x, base - amp * math.sin((x - cx) / 55.0 + ph))
        ctx.line_to(cx + r + 10, cy + r + 10)
        ctx.close_path()
        draw.fill_stroke(ctx, colour, width=5)
    ctx.restore()
    ctx.append_path(badge)
    draw.stroke(ctx, draw.OUTLINE, 8)
    draw.circle(ctx, cx, cy, r - 10)
    draw.stroke(ctx, (1, 1, 1, 0.35), 3)
    draw.text(ctx, "MOONVALE", cx, 334, 52, fill_paint=hexc("#2b2f86"), outline=(1, 1, 1, 1), width=8)
    draw.text(ctx, "ENTERTAINMENT", cx, 376, 20, fill_paint=hexc("#6b6f9e"), outline=None, font=draw.TEXT_FONT)
    return surf


def maker():
    """ZENTAVO GAMES: a tilted rounded tile carrying a wave-shaped Z, with the word mark."""
    surf, ctx = draw.new_surface(SIZE, SIZE)
    cx, cy = SIZE / 2, 150
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(-0.12)
    draw.rounded_rect(ctx, -110, -110, 220, 220, 48)
    tile = ctx.copy_path()
    draw.fill_stroke(ctx, draw.linear(-110, -110, 110, 110, [(0, hexc("#ffb23a")), (1, hexc("#ff5a3c"))]), width=8)
    ctx.append_path(tile)
    ctx.clip()
    draw.ellipse(ctx, -20, -70, 120, 50)
    ctx.set_source_rgba(1, 1, 1, 0.25)
    ctx.fill()
    ctx.restore()
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(-0.12)
    # the Z: top bar, a wave diagonal, bottom bar
    z = [(-62, -62), (62, -62), (62, -30), (-10, 30), (62, 30), (62, 62), (-62, 62), (-62, 30), (10, -30),
         (-62, -30)]
    draw.polygon(ctx, z)
    path = ctx.copy_path()
    ctx.set_line_width(16)
    draw.set_paint(ctx, draw.OUTLINE)
    ctx.stroke()
    ctx.append_path(path)
    draw.fill(ctx, hexc("#ffffff"))
    ctx.move_to(-40, 0)
    ctx.curve_to(-20, -16, 0, 16, 20, 0)
    ctx.curve_to(30, -8, 40, -8, 48, -2)
    ctx.set_line_width(8)
    draw.set_paint(ctx, hexc("#2fc1e8"))
    ctx.stroke()
    ctx.restore()
    draw.text(ctx, "ZENTAVO", cx, 316, 64, fill_paint=draw.linear(0, 290, 0, 340, [(0, lighter(hexc("#ff6a3c"), 0.2)),
                                                                                 (1, darker(hexc("#ff5a3c"), 0.1))]),
              outline=draw.OUTLINE, width=8)
    draw.text(ctx, "G A M E S", cx, 368, 28, fill_paint=hexc("#2b2b3a"), outline=None)
    return surf


def write(out_dir):
    for name, fn in (("mvlogo.webp", licensor), ("ztlogo.webp", maker)):
        rgba = draw.to_rgba_array(fn())
        pack.write_file(os.path.join(out_dir, name), pack.encode_webp(rgba, None))
