"""Contact sheet for review: every packed frame, cut back out of its sheet, with its name."""

import math
import os

import cairo
import numpy as np
from PIL import Image

import draw

CELL = 200
LABEL_H = 26
COLUMNS = 10


def _checker(ctx, x, y, w, h):
    ctx.save()
    ctx.rectangle(x, y, w, h)
    ctx.clip()
    for iy in range(0, h, 10):
        for ix in range(0, w, 10):
            ctx.rectangle(x + ix, y + iy, 10, 10)
            ctx.set_source_rgb(*((0.86, 0.86, 0.9) if (ix // 10 + iy // 10) % 2 else (0.96, 0.96, 0.98)))
            ctx.fill()
    ctx.restore()


def _surface_from_rgba(rgba):
    """A premultiplied cairo surface from a straight-alpha RGBA array."""
    h, w = rgba.shape[:2]
    a = rgba[:, :, 3:4].astype(np.uint32)
    pre = (rgba[:, :, :3].astype(np.uint32) * a + 127) // 255
    bgra = np.empty((h, w, 4), dtype=np.uint8)
    bgra[:, :, 0] = pre[:, :, 2]
    bgra[:, :, 1] = pre[:, :, 1]
    bgra[:, :, 2] = pre[:, :, 0]
    bgra[:, :, 3] = rgba[:, :, 3]
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    stride = surf.get_stride()
    buf = np.frombuffer(surf.get_data(), dtype=np.uint8).reshape(h, stride)
    buf[:, : w * 4] = bgra.reshape(h, w * 4)
    surf.mark_dirty()
    return surf


def write(path, asset_dir, sheets):
    """sheets: (texture file, w, h, {frame name: (x, y, w, h)}) per sheet, in sheet order."""
    entries = []
    for texture, _, _, rects in sheets:
        img = np.array(Image.open(os.path.join(asset_dir, texture)).convert("RGBA"))
        for name in sorted(rects):
            x, y, w, h = rects[name]
            entries.append((name, img[y:y + h, x:x + w]))
    rows = math.ceil(len(entries) / COLUMNS)
    surf, ctx = draw.new_surface(COLUMNS * CELL, rows * (CELL + LABEL_H))
    ctx.set_source_rgb(1, 1, 1)
    ctx.paint()
    for i, (name, rgba) in enumerate(entries):
        cx, cy = (i % COLUMNS) * CELL, (i // COLUMNS) * (CELL + LABEL_H)
        _checker(ctx, cx + 4, cy + 4, CELL - 8, CELL - 8)
        h, w = rgba.shape[:2]
        s = min((CELL - 12) / w, (CELL - 12) / h, 1.0)
        ctx.save()
        ctx.translate(cx + (CELL - w * s) / 2, cy + (CELL - h * s) / 2)
        ctx.scale(s, s)
        ctx.set_source_surface(_surface_from_rgba(rgba), 0, 0)
        ctx.get_source().set_filter(cairo.FILTER_GOOD)
        ctx.paint()
        ctx.restore()
        label = "%s %dx%d" % (name, w, h)
        size = 13 if draw.text_width(ctx, label, 13, font=draw.TEXT_FONT) < CELL - 6 else 10
        draw.text(ctx, label, cx + CELL / 2, cy + CELL + LABEL_H / 2, size, fill_paint=(0.1, 0.1, 0.15, 1),
                  outline=None, font=draw.TEXT_FONT, bold=False)
    Image.fromarray(draw.to_rgba_array(surf), "RGBA").convert("RGB").save(path, "PNG")
