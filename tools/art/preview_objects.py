"""Review sheet of the object, interface and particle pictures: every frame on a grid with its
name, over a water-blue and a checked backdrop. Usage:
    preview_objects.py OUT.png [objects|ui|all] [substring]"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import cairo  # noqa: E402

import objects_draw as d  # noqa: E402


def collect(which, needle):
    items = []
    if which in ("objects", "all"):
        import objects
        items += objects.frames()
    if which in ("ui", "all"):
        import ui
        items += ui.frames()
    if which in ("particles", "all"):
        import tempfile
        import particles
        tmp = tempfile.mkdtemp()
        particles.write(tmp)
        for name in sorted(os.listdir(tmp)):
            if name.endswith(".png"):
                items.append((name, cairo.ImageSurface.create_from_png(os.path.join(tmp, name))))
    if needle:
        items = [it for it in items if needle in it[0]]
    return items


def sheet(items, width=1800, max_cell=360):
    cells = []
    for name, s in items:
        w, h = s.get_width(), s.get_height()
        k = min(1.0, max_cell / float(max(w, h)))
        cells.append((name, s, k, max(140, int(w * k) + 16), int(h * k) + 34))
    rows, row, x = [], [], 0
    for c in cells:
        if x + c[3] > width and row:
            rows.append(row)
            row, x = [], 0
        row.append(c)
        x += c[3]
    if row:
        rows.append(row)
    total_h = sum(max(c[4] for c in r) for r in rows) + 10
    out, ctx = d.new_surface(width, total_h)
    ctx.set_source_rgb(0.27, 0.62, 0.74)
    ctx.paint()
    y = 5
    for r in rows:
        rh = max(c[4] for c in r)
        x = 5
        for name, s, k, cw, ch in r:
            # half of each cell checked, so transparent edges show
            for yy in range(0, int(s.get_height() * k), 12):
                for xx in range(0, int(cw / 2), 12):
                    if ((xx + yy) // 12) % 2 == 0:
                        ctx.rectangle(x + xx, y + yy, 12, 12)
            ctx.set_source_rgba(1, 1, 1, 0.12)
            ctx.fill()
            ctx.save()
            ctx.translate(x + 8, y)
            ctx.scale(k, k)
            ctx.set_source_surface(s, 0, 0)
            ctx.paint()
            ctx.restore()
            label = "%s %dx%d" % (name, s.get_width(), s.get_height())
            ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
            ctx.set_font_size(11)
            ctx.move_to(x + 4, y + ch - 10)
            ctx.set_source_rgb(0, 0, 0)
            ctx.show_text(label)
            x += cw
        y += rh
    return out


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "preview.png"
    which = sys.argv[2] if len(sys.argv) > 2 else "all"
    needle = sys.argv[3] if len(sys.argv) > 3 else ""
    items = collect(which, needle)
    sheet(items).write_to_png(out)
    print("%d frames -> %s" % (len(items), out))


if __name__ == "__main__":
    main()
