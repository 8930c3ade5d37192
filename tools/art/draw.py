"""Shared cartoon drawing helpers: colours, shapes, gradients, outlines and text.

Every art module draws with these so the whole game shares one look: flat bright fills with a
soft top-light gradient, a glossy highlight and a clean dark outline. Coordinates are cairo's
(origin top-left, y down), one unit per pixel.
"""

import math
import random

import cairo
import numpy as np

# The one outline colour of the game: a very dark navy reads cleaner than pure black on water.
OUTLINE = (0.11, 0.09, 0.20, 1.0)
# Sized for the fish, items and icons; the big scene and character parts pass heavier widths.
OUTLINE_WIDTH = 3.5


# ---------------------------------------------------------------------------------- colours


def rgb(r, g, b, a=255):
    """A colour from 0..255 components as a cairo RGBA tuple."""
    return (r / 255.0, g / 255.0, b / 255.0, a / 255.0)


def hexc(code, a=1.0):
    """A colour from "#rrggbb"."""
    code = code.lstrip("#")
    return (int(code[0:2], 16) / 255.0, int(code[2:4], 16) / 255.0, int(code[4:6], 16) / 255.0, a)


def rgba(c):
    """Any colour (an RGB or RGBA tuple, or "#rrggbb") as an RGBA tuple."""
    if isinstance(c, str):
        return hexc(c)
    return tuple(c) if len(c) == 4 else (c[0], c[1], c[2], 1.0)


def mix(c1, c2, t):
    """Linear blend of two colours, t = 0 gives c1."""
    c1, c2 = rgba(c1), rgba(c2)
    return tuple(a + (b - a) * t for a, b in zip(c1, c2))


def lighter(c, t=0.3):
    return mix(c, (1, 1, 1, rgba(c)[3]), t)


def darker(c, t=0.3):
    return mix(c, (0, 0, 0, rgba(c)[3]), t)


def alpha(c, a):
    c = rgba(c)
    return (c[0], c[1], c[2], a)


# ---------------------------------------------------------------------------------- surfaces


def new_surface(w, h):
    """A transparent ARGB32 surface of w × h pixels (fractions round up) and a context on it."""
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, max(1, int(math.ceil(w))), max(1, int(math.ceil(h))))
    ctx = cairo.Context(surf)
    ctx.set_antialias(cairo.ANTIALIAS_BEST)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    return surf, ctx


def seeded(name, salt=0):
    """A random generator seeded from a text, so every picture is reproducible on its own; a salt
    gives a family of pictures its own sequences for the same names."""
    seed = salt
    for ch in name:
        seed = (seed * 131 + ord(ch)) % 2147483647
    return random.Random(seed)


def to_rgba_array(surf):
    """The surface as an h × w × 4 uint8 RGBA array with straight (un-premultiplied) alpha."""
    surf.flush()
    w, h, stride = surf.get_width(), surf.get_height(), surf.get_stride()
    buf = np.frombuffer(surf.get_data(), dtype=np.uint8).reshape(h, stride)[:, : w * 4]
    bgra = buf.reshape(h, w, 4).astype(np.uint32)
    a = bgra[:, :, 3]
    out = np.empty((h, w, 4), dtype=np.uint8)
    safe = np.maximum(a, 1)
    for dst, src in ((0, 2), (1, 1), (2, 0)):
        out[:, :, dst] = np.where(a > 0, np.minimum((bgra[:, :, src] * 255 + safe // 2) // safe, 255), 0)
    out[:, :, 3] = a
    return out


# ---------------------------------------------------------------------------------- paths


def rounded_rect(ctx, x, y, w, h, r):
    """Path of a rectangle with corner radius r (clamped to half the shorter side)."""
    r = max(0.0, min(r, w / 2.0, h / 2.0))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry, angle=0.0):
    """Path of an ellipse, turned by angle (radians) about its centre."""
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


def polyline(ctx, pts):
    """Path through the points, open."""
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)


def polygon(ctx, pts):
    """Path through the points, closed."""
    polyline(ctx, pts)
    ctx.close_path()


def smooth(ctx, pts, closed=True, tension=1.0):
    """Catmull-Rom curve through the points as cubic Béziers (organic shapes: rocks, fins, weed)."""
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


def blob(ctx, cx, cy, rx, ry, rng, points=9, jitter=0.18):
    """Closed lumpy round shape (stones, clouds, bushes) from a seeded generator."""
    pts = []
    for i in range(points):
        a = 2 * math.pi * i / points
        k = 1.0 + rng.uniform(-jitter, jitter)
        pts.append((cx + math.cos(a) * rx * k, cy + math.sin(a) * ry * k))
    smooth(ctx, pts, closed=True)


def star(ctx, cx, cy, r_out, r_in, points=5, rotation=-math.pi / 2):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rotation + math.pi * i / points
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    polygon(ctx, pts)


# ---------------------------------------------------------------------------------- paints


def linear(x0, y0, x1, y1, stops):
    """Linear gradient; stops are (offset, colour) pairs."""
    pat = cairo.LinearGradient(x0, y0, x1, y1)
    for off, c in stops:
        pat.add_color_stop_rgba(off, *rgba(c))
    return pat


def radial(cx, cy, r, stops, fx=None, fy=None):
    """Radial gradient from an optional focus (fx, fy) to the circle (cx, cy, r)."""
    pat = cairo.RadialGradient(cx if fx is None else fx, cy if fy is None else fy, 0, cx, cy, r)
    for off, c in stops:
        pat.add_color_stop_rgba(off, *rgba(c))
    return pat


def vshade(y0, y1, base, top_light=0.25, bottom_dark=0.2):
    """The game's standard body shading: lighter at the top, darker at the bottom."""
    return linear(0, y0, 0, y1, [(0, lighter(base, top_light)), (0.55, base), (1, darker(base, bottom_dark))])


def set_paint(ctx, paint):
    if isinstance(paint, cairo.Pattern):
        ctx.set_source(paint)
    else:
        ctx.set_source_rgba(*rgba(paint))


def fill_stroke(ctx, fill, outline=OUTLINE, width=OUTLINE_WIDTH):
    """Fill the current path, then stroke it with the outline; the path is consumed."""
    if fill is not None:
        set_paint(ctx, fill)
        ctx.fill_preserve()
    if outline is not None and width > 0:
        set_paint(ctx, outline)
        ctx.set_line_width(width)
        ctx.stroke_preserve()
    ctx.new_path()


def fill(ctx, paint):
    set_paint(ctx, paint)
    ctx.fill()


def stroke(ctx, paint=OUTLINE, width=OUTLINE_WIDTH):
    set_paint(ctx, paint)
    ctx.set_line_width(width)
    ctx.stroke()


def gloss(ctx, cx, cy, rx, ry, strength=0.5, angle=0.0):
    """A soft white highlight ellipse, brightest at its top (clip to the shape first if needed)."""
    ctx.save()
    ellipse(ctx, cx, cy, rx, ry, angle)
    set_paint(ctx, linear(0, cy - ry, 0, cy + ry, [(0, (1, 1, 1, strength)), (1, (1, 1, 1, 0))]))
    ctx.fill()
    ctx.restore()


# ---------------------------------------------------------------------------------- text

DISPLAY_FONT = "Comfortaa"
TEXT_FONT = "DejaVu Sans"


def text(ctx, s, x, y, size, fill_paint=(1, 1, 1, 1), outline=OUTLINE, width=None, align=0.5,
         valign=0.5, font=DISPLAY_FONT, bold=True):
    """Draw text with its anchor at (x, y): align 0 left, 0.5 centre, 1 right; valign likewise
    (0 top, 1 baseline-bottom). The outline is stroked under the fill, cartoon style."""
    ctx.save()
    ctx.select_font_face(font, cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    ext = ctx.text_extents(s)
    tx = x - ext.x_bearing - ext.width * align
    ty = y - ext.y_bearing - ext.height * valign
    ctx.move_to(tx, ty)
    ctx.text_path(s)
    if outline is not None:
        set_paint(ctx, outline)
        ctx.set_line_width(width if width is not None else max(2.0, size * 0.16))
        ctx.stroke_preserve()
    set_paint(ctx, fill_paint)
    ctx.fill()
    ctx.restore()
    return ext.width, ext.height


def text_width(ctx, s, size, font=DISPLAY_FONT, bold=True):
    ctx.save()
    ctx.select_font_face(font, cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    w = ctx.text_extents(s).width
    ctx.restore()
    return w
