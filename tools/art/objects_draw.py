"""Drawing helpers for the object and interface pictures: colours, paths, paints, outlines,
cropping and silhouettes. Coordinates are cairo's (origin top-left, y down), one unit per pixel.
The outline colour and width match the rest of the game's art."""

import math
import random

import cairo
import numpy as np

OUTLINE = (0.11, 0.09, 0.20, 1.0)
OUTLINE_WIDTH = 3.5
GOLD_TEXT = (244 / 255.0, 182 / 255.0, 61 / 255.0, 1.0)


# ---------------------------------------------------------------------------------- colours


def hexc(code, a=1.0):
    code = code.lstrip("#")
    return (int(code[0:2], 16) / 255.0, int(code[2:4], 16) / 255.0, int(code[4:6], 16) / 255.0, a)


def rgba(c):
    if isinstance(c, str):
        return hexc(c)
    return tuple(c) if len(c) == 4 else (c[0], c[1], c[2], 1.0)


def mix(c1, c2, t):
    c1, c2 = rgba(c1), rgba(c2)
    return tuple(a + (b - a) * t for a, b in zip(c1, c2))


def lighter(c, t=0.3):
    return mix(c, (1, 1, 1, rgba(c)[3]), t)


def darker(c, t=0.3):
    return mix(c, (0, 0, 0, rgba(c)[3]), t)


def alpha(c, a):
    c = rgba(c)
    return (c[0], c[1], c[2], a)


def line_colour(c):
    """Outline for a part: the game's outline, tinted a little towards the part's own hue."""
    return mix(OUTLINE, darker(c, 0.6), 0.25)


# ---------------------------------------------------------------------------------- surfaces


def new_surface(w, h):
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, max(1, int(math.ceil(w))), max(1, int(math.ceil(h))))
    ctx = cairo.Context(surf)
    ctx.set_antialias(cairo.ANTIALIAS_BEST)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    return surf, ctx


def seeded(name):
    seed = 7
    for ch in name:
        seed = (seed * 131 + ord(ch)) % 2147483647
    return random.Random(seed)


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


# ---------------------------------------------------------------------------------- paths


def rounded_rect(ctx, x, y, w, h, r):
    r = max(0.0, min(r, w / 2.0, h / 2.0))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry, angle=0.0):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    ctx.scale(max(rx, 1e-3), max(ry, 1e-3))
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def circle(ctx, cx, cy, r):
    ctx.new_sub_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)


def polygon(ctx, pts):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def polyline(ctx, pts):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)


def smooth(ctx, pts, closed=True, tension=1.0):
    """Catmull-Rom curve through the points, as cubic Béziers."""
    n = len(pts)
    if n < 3:
        polygon(ctx, pts) if closed else polyline(ctx, pts)
        return
    ctx.move_to(*pts[0])
    last = n if closed else n - 1
    k = tension / 6.0
    for i in range(last):
        p0 = pts[(i - 1) % n] if (closed or i > 0) else pts[0]
        p1 = pts[i % n]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if (closed or i + 2 < n) else pts[n - 1]
        c1 = (p1[0] + (p2[0] - p0[0]) * k, p1[1] + (p2[1] - p0[1]) * k)
        c2 = (p2[0] - (p3[0] - p1[0]) * k, p2[1] - (p3[1] - p1[1]) * k)
        ctx.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    if closed:
        ctx.close_path()


def star(ctx, cx, cy, r_out, r_in, points=5, rotation=-math.pi / 2):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rotation + math.pi * i / points
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    polygon(ctx, pts)


# ---------------------------------------------------------------------------------- paints


def linear(x0, y0, x1, y1, stops):
    pat = cairo.LinearGradient(x0, y0, x1, y1)
    for off, c in stops:
        pat.add_color_stop_rgba(off, *rgba(c))
    return pat


def radial(cx, cy, r, stops, fx=None, fy=None, r0=0.0):
    pat = cairo.RadialGradient(cx if fx is None else fx, cy if fy is None else fy, r0, cx, cy, r)
    for off, c in stops:
        pat.add_color_stop_rgba(off, *rgba(c))
    return pat


def vshade(y0, y1, base, top_light=0.3, bottom_dark=0.22):
    """Standard body shading: lighter on top, darker underneath."""
    return linear(0, y0, 0, y1, [(0, lighter(base, top_light)), (0.5, rgba(base)), (1, darker(base, bottom_dark))])


def set_paint(ctx, paint):
    if isinstance(paint, cairo.Pattern):
        ctx.set_source(paint)
    else:
        ctx.set_source_rgba(*rgba(paint))


def fill_stroke(ctx, fill, outline=OUTLINE, width=OUTLINE_WIDTH):
    """Fill the current path and stroke it; the path is consumed."""
    if fill is not None:
        set_paint(ctx, fill)
        ctx.fill_preserve()
    if outline is not None and width > 0:
        set_paint(ctx, outline)
        ctx.set_line_width(width)
        ctx.stroke_preserve()
    ctx.new_path()


def stroke(ctx, paint=OUTLINE, width=OUTLINE_WIDTH):
    set_paint(ctx, paint)
    ctx.set_line_width(width)
    ctx.stroke()


def gloss(ctx, cx, cy, rx, ry, strength=0.5, angle=0.0):
    """Soft white highlight, brightest at its top."""
    ctx.save()
    ellipse(ctx, cx, cy, rx, ry, angle)
    set_paint(ctx, linear(0, cy - ry, 0, cy + ry, [(0, (1, 1, 1, strength)), (1, (1, 1, 1, 0))]))
    ctx.fill()
    ctx.restore()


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


# ---------------------------------------------------------------------------------- text


FONT = "DejaVu Sans"


def text(ctx, s, x, y, size, fill_paint=(1, 1, 1, 1), outline=OUTLINE, width=None, align=0.5,
         valign=0.5, font=FONT):
    """Outlined bold text centred on (x, y) by its ink box (align/valign 0..1)."""
    ctx.save()
    ctx.select_font_face(font, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(size)
    ext = ctx.text_extents(s)
    ctx.move_to(x - ext.x_bearing - ext.width * align, y - ext.y_bearing - ext.height * valign)
    ctx.text_path(s)
    if outline is not None:
        set_paint(ctx, outline)
        ctx.set_line_width(width if width is not None else max(2.0, size * 0.16))
        ctx.stroke_preserve()
    set_paint(ctx, fill_paint)
    ctx.fill()
    ctx.restore()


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
        text(ctx, "$", 0, 0, r * 1.05, lighter(base, 0.3), darker(base, 0.45), max(1.5, r * 0.1))
    ctx.restore()
    gloss(ctx, edge * 0.5 - r * 0.15 * sx, -r * 0.5, r * 0.5 * sx, r * 0.25, 0.55, -0.3)
    ctx.restore()
