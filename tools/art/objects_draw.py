"""Drawing helpers of the object and interface pictures: cropping, silhouettes, eyes, coins, glows
and sparkles. The colours, paths, paints, outlines and text they share with the rest of the game's
art come from draw and are reachable here too, so an object module needs only this one import."""

import math

import numpy as np

from draw import (
    OUTLINE, OUTLINE_WIDTH, TEXT_FONT, alpha, circle, darker, ellipse, fill_stroke, gloss, hexc, lighter,
    linear, mix, new_surface, polygon, polyline, radial, rgba, rounded_rect, seeded, set_paint, smooth,
    star, stroke, text, vshade)

__all__ = [
    # shared with the rest of the art, from draw
    "OUTLINE", "OUTLINE_WIDTH", "TEXT_FONT", "alpha", "circle", "darker", "ellipse", "fill_stroke", "gloss",
    "hexc", "lighter", "linear", "mix", "new_surface", "polygon", "polyline", "radial", "rgba", "rounded_rect",
    "seeded", "set_paint", "smooth", "star", "stroke", "text", "vshade",
    # the object pictures' own
    "SEED_SALT", "GOLD", "line_colour", "pixels", "alpha_bbox", "crop", "crop_all", "silhouette", "glow",
    "sparkle", "eye", "coin",
]

# The object pictures draw their random details from their own family of sequences.
SEED_SALT = 7


# ---------------------------------------------------------------------------------- colours


def line_colour(c):
    """Outline for a part: the game's outline, tinted a little towards the part's own hue."""
    return mix(OUTLINE, darker(c, 0.6), 0.25)


# ---------------------------------------------------------------------------------- pixels


def pixels(surf):
    """Premultiplied BGRA pixels as an h × w × 4 array view (writes go to the surface)."""
    surf.flush()
    w, h, stride = surf.get_width(), surf.get_height(), surf.get_stride()
    return np.ndarray((h, w, 4), dtype=np.uint8, buffer=surf.get_data(), strides=(stride, 4, 1))


def alpha_bbox(surfs, pad=2):
    """Union of the non-transparent boxes of equally sized surfaces, padded: (x0, y0, x1, y1)."""
    mask = None
    for s in surfs:
        a = pixels(s)[:, :, 3] > 3
        mask = a if mask is None else (mask | a)
    ys = np.nonzero(mask.any(axis=1))[0]
    xs = np.nonzero(mask.any(axis=0))[0]
    if len(xs) == 0:
        return 0, 0, 1, 1
    h, w = mask.shape
    return (max(0, int(xs[0]) - pad), max(0, int(ys[0]) - pad),
            min(w, int(xs[-1]) + 1 + pad), min(h, int(ys[-1]) + 1 + pad))


def crop(surf, box):
    x0, y0, x1, y1 = box
    out, ctx = new_surface(x1 - x0, y1 - y0)
    ctx.set_source_surface(surf, -x0, -y0)
    ctx.paint()
    out.flush()
    return out


def crop_all(surfs, pad=2):
    """Crop frames of one animation to their common box, so they stay aligned."""
    box = alpha_bbox(surfs, pad)
    return [crop(s, box) for s in surfs]


def silhouette(surf, colour, rim=None):
    """A flat-coloured copy of the picture's shape (alpha kept), optionally with a lighter rim."""
    src = pixels(surf)
    out, _ = new_surface(surf.get_width(), surf.get_height())
    dst = pixels(out)
    a = src[:, :, 3].astype(np.float32) / 255.0
    # Soft glows and sparkles would turn into dark haze: keep only the solid shape.
    a = np.clip((a - 0.35) / 0.3, 0.0, 1.0)
    a = a * a * (3 - 2 * a)
    c = rgba(colour)
    for ch, v in ((0, c[2]), (1, c[1]), (2, c[0])):
        dst[:, :, ch] = np.round(a * v * 255).astype(np.uint8)
    dst[:, :, 3] = np.round(a * 255).astype(np.uint8)
    out.mark_dirty()
    if rim is not None:
        # A thin lighter edge keeps dark shapes readable on dark cards.
        inner = np.zeros_like(a)
        inner[2:-2, 2:-2] = np.minimum.reduce([a[:-4, 2:-2], a[4:, 2:-2], a[2:-2, :-4], a[2:-2, 4:]])
        edge = np.clip(a - inner, 0, 1)
        rc = rgba(rim)
        for ch, v in ((0, rc[2]), (1, rc[1]), (2, rc[0])):
            base = dst[:, :, ch].astype(np.float32)
            dst[:, :, ch] = np.round(base * (1 - edge) + edge * a * v * 255).astype(np.uint8)
        out.mark_dirty()
    return out


# ---------------------------------------------------------------------------------- shapes


def glow(ctx, cx, cy, r, colour, strength=0.8):
    circle(ctx, cx, cy, r)
    c = rgba(colour)
    set_paint(ctx, radial(cx, cy, r, [(0, alpha(c, strength)), (0.4, alpha(c, strength * 0.45)), (1, alpha(c, 0))]))
    ctx.fill()


def sparkle(ctx, cx, cy, r, a=1.0):
    """Four-pointed shine star."""
    ctx.save()
    pts = []
    for i in range(8):
        rr = r if i % 2 == 0 else r * 0.22
        ang = -math.pi / 2 + math.pi * i / 4
        pts.append((cx + math.cos(ang) * rr, cy + math.sin(ang) * rr))
    polygon(ctx, pts)
    ctx.set_source_rgba(1, 1, 0.9, a)
    ctx.fill()
    glow(ctx, cx, cy, r * 0.6, (1, 1, 0.8), 0.7 * a)
    ctx.restore()


def eye(ctx, x, y, r, look=(0.25, 0.0), iris=None, lid=None):
    """A big cartoon eye: white, dark pupil looking a little forward, glint."""
    circle(ctx, x, y, r)
    fill_stroke(ctx, (1, 1, 1), OUTLINE, max(1.5, min(3.0, r * 0.35)))
    px, py = x + look[0] * r, y + look[1] * r
    if iris is not None:
        circle(ctx, px, py, r * 0.68)
        set_paint(ctx, iris)
        ctx.fill()
    circle(ctx, px, py, r * (0.45 if iris is not None else 0.58))
    set_paint(ctx, OUTLINE)
    ctx.fill()
    circle(ctx, px + r * 0.22, py - r * 0.25, max(0.8, r * 0.22))
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.fill()
    if lid is not None:
        # A lid (fraction of the eye covered, colour) over the top gives a grumpy look.
        cover, colour = lid
        ctx.save()
        circle(ctx, x, y, r)
        ctx.clip()
        ctx.rectangle(x - r, y - r, 2 * r, 2 * r * cover)
        set_paint(ctx, colour)
        ctx.fill()
        ctx.restore()
        circle(ctx, x, y, r)
        stroke(ctx, OUTLINE, max(1.5, min(3.0, r * 0.35)))


# ---------------------------------------------------------------------------------- shared props

GOLD = hexc("#ffc72c")


def coin(ctx, cx, cy, r, squash=1.0, emblem="star", base=GOLD):
    """A shiny gold coin; squash < 1 shows it turning (its rim shows as the coin's edge)."""
    sx = max(0.08, abs(squash))
    edge = r * 0.16 * (1 - sx) + 1.5
    ctx.save()
    ctx.translate(cx, cy)
    # rim seen from the side while turning
    ellipse(ctx, -edge * 0.5, 0, r * sx + edge * 0.5, r)
    fill_stroke(ctx, darker(base, 0.3), OUTLINE, OUTLINE_WIDTH)
    ellipse(ctx, edge * 0.5, 0, r * sx, r)
    fill_stroke(ctx, radial(-r * 0.3 * sx, -r * 0.35, r * 1.2, [(0, lighter(base, 0.55)), (0.55, base), (1, darker(base, 0.2))]),
                OUTLINE, OUTLINE_WIDTH)
    ctx.save()
    ctx.translate(edge * 0.5, 0)
    ctx.scale(sx, 1)
    circle(ctx, 0, 0, r * 0.74)
    stroke(ctx, darker(base, 0.25), max(1.5, r * 0.07))
    if emblem == "star":
        star(ctx, 0, 0, r * 0.48, r * 0.22)
        fill_stroke(ctx, lighter(base, 0.25), darker(base, 0.35), max(1.2, r * 0.06))
    elif emblem == "dollar":
        ctx.restore()
        ctx.save()
        ctx.translate(edge * 0.5, 0)
        ctx.scale(sx, 1)
        text(ctx, "$", 0, 0, r * 1.05, lighter(base, 0.3), darker(base, 0.45), max(1.5, r * 0.1), font=TEXT_FONT)
    ctx.restore()
    gloss(ctx, edge * 0.5 - r * 0.15 * sx, -r * 0.5, r * 0.5 * sx, r * 0.25, 0.55, -0.3)
    ctx.restore()
