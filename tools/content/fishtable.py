"""The fish table: fish.tsv (with names and looks for the artists) becomes "fish.csv".

The game reads thirteen tab-separated integers per line after a header line, and addresses the
rows of each kind as consecutive ids, so those rules are checked here before anything is written.
"""

import os

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fish.tsv")
COLUMNS = ["id", "kind", "coinValue", "frameCount", "hookedLevel", "minDepth", "maxDepth",
           "speed", "moveStyle", "spare1", "spare2", "spare3", "sortKey"]
FISH, TREASURE, RUBBISH, BOMB, DIE = 1, 2, 3, 4, 5
MAX_METERS = 500
BAND = 50


class FishTableError(Exception):
    pass


class Row:
    def __init__(self, values, name, look):
        (self.id, self.kind, self.value, self.frames, self.hooked, self.min_depth, self.max_depth,
         self.speed, self.style, _, _, _, self.sort_key) = values
        self.values = values
        self.name = name
        self.look = look


def read(path=SOURCE):
    rows = []
    header_seen = False
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            cells = line.split("\t")
            if not header_seen:
                header_seen = True
                continue
            if len(cells) != len(COLUMNS) + 2:
                raise FishTableError(f"{path}:{number}: expected {len(COLUMNS) + 2} tab-separated cells")
            try:
                values = [int(c) for c in cells[:len(COLUMNS)]]
            except ValueError:
                raise FishTableError(f"{path}:{number}: the first {len(COLUMNS)} cells must be integers")
            rows.append(Row(values, cells[-2], cells[-1]))
    return rows


def band_candidates(rows, band):
    lo, hi = band * BAND, band * BAND + BAND
    return [r for r in rows if r.kind == FISH and (lo <= r.min_depth <= hi or lo <= r.max_depth <= hi)]


def validate(rows):
    errors = []
    ids = [r.id for r in rows]
    if len(set(ids)) != len(ids):
        errors.append("ids must be unique")
    for r in rows:
        where = f"row {r.id} ({r.name})"
        if not 1 <= r.id <= 99:
            errors.append(f"{where}: id must lie in 1..99 (the catalog's fish ids)")
        if not FISH <= r.kind <= DIE:
            errors.append(f"{where}: kind must be 1..5")
        if not 0 <= r.min_depth <= r.max_depth <= MAX_METERS:
            errors.append(f"{where}: depths must satisfy 0 <= min <= max <= {MAX_METERS}")
        if not 0 <= r.speed <= 50:
            errors.append(f"{where}: speed must lie in 0..50")
        if not 1 <= r.style <= 6:
            errors.append(f"{where}: move style must lie in 1..6")
        if r.frames < 1:
            errors.append(f"{where}: needs at least one frame")
        if r.value < 0:
            errors.append(f"{where}: a negative value would take coins from the player")
    for kind in range(FISH, DIE + 1):
        of_kind = sorted(r.id for r in rows if r.kind == kind)
        if not of_kind:
            errors.append(f"kind {kind} has no rows")
        elif of_kind != list(range(of_kind[0], of_kind[0] + len(of_kind))):
            errors.append(f"kind {kind} ids are not consecutive: {of_kind}")
    for kind in (BOMB, DIE):
        if sum(1 for r in rows if r.kind == kind) != 1:
            errors.append(f"kind {kind} must have exactly one row")
    bomb = next((r for r in rows if r.kind == BOMB), None)
    if bomb and bomb.min_depth < 1:
        errors.append("the bomb's ladder step must be at least 1 m, or the ladder never ends")
    seven = next((r for r in rows if r.id == 7), None)
    if not seven or (seven.kind, seven.value, seven.min_depth, seven.max_depth) != (FISH, 300, 10, 25):
        errors.append("fish 7 must be a fish worth 300 at 10 to 25 m")
    best, mean = [], []
    for band in range(MAX_METERS // BAND):
        values = [r.value for r in band_candidates(rows, band)]
        if not values:
            errors.append(f"no fish for the band {band * BAND}-{band * BAND + BAND} m")
            continue
        best.append(max(values))
        mean.append(sum(values) / len(values))
    for i in range(1, len(best)):
        if best[i] <= best[i - 1] or mean[i] <= mean[i - 1]:
            errors.append(f"fish values must rise with depth (band {i}: best {best[i]}, mean {mean[i]:.0f})")
    styles = {r.style for r in rows if r.kind == FISH}
    if styles != set(range(1, 7)):
        errors.append(f"fish should use every move style 1..6, they use {sorted(styles)}")
    if {r.hooked > 0 for r in rows if r.kind == FISH} != {True, False}:
        errors.append("fish should hang both level and head down")
    if errors:
        raise FishTableError("fish table: " + "\n  ".join(errors))


def render(rows):
    lines = ["\t".join(COLUMNS)] + ["\t".join(str(v) for v in r.values) for r in rows]
    return "\n".join(lines) + "\n"


def parse_like_game(content):
    """The game's reading: header skipped, tabs merged, a leading tab shifts to column 1."""
    body = content[:-1]
    rows = []
    for line in body.split("\n")[1:]:
        row = [0] * len(COLUMNS)
        column = 1 if line.startswith("\t") else 0
        for cell in [c for c in line.split("\t") if c]:
            if column >= len(COLUMNS):
                break
            text = cell.lstrip(" ")
            sign = -1 if text.startswith("-") else 1
            text = text[1:] if text[:1] in "+-" else text
            digits = ""
            for ch in text:
                if not ch.isdigit():
                    break
                digits += ch
            row[column] = sign * int(digits) if digits else 0
            column += 1
        rows.append(row)
    return rows


def build(out_dir):
    rows = read()
    validate(rows)
    content = render(rows)
    if parse_like_game(content) != [r.values for r in rows]:
        raise FishTableError("fish.csv would be read differently from its source")
    with open(os.path.join(out_dir, "fish.csv"), "w", encoding="ascii", newline="\n") as f:
        f.write(content)
    return rows
