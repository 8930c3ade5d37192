"""The objects of the water column and the Mega meter: fish, treasures and rubbish with their swim
frames and shadows, the bomb and its explosion, the letter dice, the Mega meter and its side
decorations. `frames()` returns (frame name, ARGB32 surface) pairs, one pixel per design unit."""

import os

import objects_draw as d
import objects_fish
import objects_creatures
import objects_items
import objects_looks

HERE = os.path.dirname(os.path.abspath(__file__))
FISH_TABLE = os.path.join(HERE, "..", "content", "fish.tsv")

# The hunted words; every letter of them needs a die.
WORDS = ("fish", "bear", "crazy", "tibbet")

SHADOW = (0.07, 0.13, 0.24, 1.0)
SHADOW_RIM = (0.16, 0.27, 0.42, 1.0)


def fish_rows():
    """The fish table's rows as dicts (id, kind, frames, name, look). Falls back to a generous
    default range when the table is missing, so the art can be drawn on its own."""
    rows = []
    try:
        with open(FISH_TABLE, encoding="utf-8") as f:
            lines = [ln.rstrip("\n") for ln in f if ln.strip() and not ln.startswith("#")]
    except OSError:
        lines = []
    for ln in lines[1:]:
        cols = [c for c in ln.split("\t") if c != ""]
        try:
            rows.append(dict(id=int(cols[0]), kind=int(cols[1]), frames=max(1, int(cols[3])),
                             name=cols[13] if len(cols) > 13 else "", look=cols[14] if len(cols) > 14 else ""))
        except (ValueError, IndexError):
            continue
    if rows:
        return rows
    fallback = [(1, 40, 1, 6), (41, 12, 2, 4), (53, 12, 3, 4), (65, 1, 4, 8), (66, 1, 5, 1)]
    for first, count, kind, frames in fallback:
        for i in range(count):
            rows.append(dict(id=first + i, kind=kind, frames=frames, name="", look=""))
    return rows


def render_frames(draw, size, count, pad=3):
    """Draw `count` frames with draw(ctx, phase) around the centre of a size × size canvas and crop
    them to their common box."""
    surfs = []
    for i in range(count):
        surf, ctx = d.new_surface(size[0], size[1])
        ctx.translate(size[0] / 2.0, size[1] / 2.0)
        draw(ctx, i / float(count))
        surf.flush()
        surfs.append(surf)
    return d.crop_all(surfs, pad)


def fish_frames(row):
    p = objects_looks.look(row["name"], row["id"])
    special = p.get("draw")
    if special:
        fn = objects_creatures.DRAWERS[special]
        draw = lambda ctx, ph: fn(ctx, p, ph)
    else:
        draw = lambda ctx, ph: objects_fish.draw_generic(ctx, p, ph)
    size = (int(p["L"] * 2.2 + 60), int(max(p["H"] * 2.6, p["L"] * 0.9) + 60))
    return render_frames(draw, size, row["frames"])


def item_frames(row):
    fn = objects_items.drawer(row["kind"], row["name"], row["id"])
    return render_frames(fn, (300, 300), row["frames"])


def frames():
    out = []
    for row in fish_rows():
        kind = row["kind"]
        if kind == 1:
            surfs = fish_frames(row)
        elif kind in (2, 3):
            surfs = item_frames(row)
        else:
            continue
        for i, s in enumerate(surfs):
            out.append(("fish%02d_%d.png" % (row["id"], i), s))
        out.append(("fish%02d_0_shadow.png" % row["id"], d.silhouette(surfs[0], SHADOW, SHADOW_RIM)))
    bomb = next((r for r in fish_rows() if r["kind"] == 4), None)
    out += objects_items.bomb_frames(bomb["frames"] if bomb else 8)
    out += objects_items.explosion_frames()
    letters = sorted(set("".join(WORDS)))
    out += [("dice_%s.png" % c, objects_items.die(c)) for c in letters]
    out += objects_items.mega_frames()
    return out
