"""Sprite-sheet packer: frames into the seven sheets "main-0" … "main-6" (plist + webp).

Frames drawn together share a sheet, so a screen binds few textures. Placement is a
deterministic max-rects packer (bottom-left rule); every frame gets a 1-pixel extruded border
(2 pixels between neighbours) so scaled sprites never sample their neighbours. No rotation and
no trimming: each frame is stored at its full size.
"""

import io
import os

import numpy as np
from PIL import Image

SHEET_COUNT = 7
MAX_SIDE = 4096
BORDER = 1  # extruded pixels on each side: 2 px between neighbouring frames

BOAT_NAMES = ("boat_", "button_play.png", "button_gallery.png", "button_map.png", "button_cash.png",
              "bubble", "fishing_hook.png")


def sheet_of(name):
    """The sheet a frame belongs to, by what is drawn together on screen."""
    if name.startswith("sfo_"):
        return 0
    if name.startswith("art_") or name.startswith("chn_"):
        return 1
    if name.startswith(BOAT_NAMES):
        return 2
    if name.startswith(("fish", "bomb_", "dice_")):
        return 3
    if name.startswith(("help", "map", "background_", "rope", "wheel", "title_")):
        return 5
    if name.startswith(("box_", "button_", "tab_", "mega")):
        return 4
    return 6


class MaxRects:
    """Free-rectangle bin packer; positions are chosen by the lowest top edge, then leftmost."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.free = [(0, 0, w, h)]

    def insert(self, w, h):
        best = None
        for fx, fy, fw, fh in self.free:
            if w <= fw and h <= fh:
                key = (fy + h, fx)
                if best is None or key < best[0]:
                    best = (key, fx, fy)
        if best is None:
            return None
        x, y = best[1], best[2]
        self._split(x, y, w, h)
        return x, y

    def _split(self, x, y, w, h):
        out = []
        for fx, fy, fw, fh in self.free:
            if x >= fx + fw or x + w <= fx or y >= fy + fh or y + h <= fy:
                out.append((fx, fy, fw, fh))
                continue
            if x > fx:
                out.append((fx, fy, x - fx, fh))
            if x + w < fx + fw:
                out.append((x + w, fy, fx + fw - x - w, fh))
            if y > fy:
                out.append((fx, fy, fw, y - fy))
            if y + h < fy + fh:
                out.append((fx, y + h, fw, fy + fh - y - h))
        # Drop rectangles contained in others; sorting keeps the result independent of history.
        out = sorted(set(out))
        kept = []
        for i, a in enumerate(out):
            contained = False
            for j, b in enumerate(out):
                if i != j and b[0] <= a[0] and b[1] <= a[1] and a[0] + a[2] <= b[0] + b[2] \
                        and a[1] + a[3] <= b[1] + b[3] and (a != b or j < i):
                    contained = True
                    break
            if not contained:
                kept.append(a)
        self.free = kept


def _place(sizes, bin_w, bin_h):
    """Places (name, w, h) items; returns {name: (x, y)} or None if they don't all fit."""
    packer = MaxRects(bin_w, bin_h)
    spots = {}
    for name, w, h in sizes:
        pos = packer.insert(w + 2 * BORDER, h + 2 * BORDER)
        if pos is None:
            return None
        spots[name] = pos
    return spots


def _order(items):
    return sorted(items, key=lambda it: (-it[2], -it[1], it[0]))


def layout(sizes):
    """Best layout of (name, w, h) items in one sheet: the smallest area among a few bin widths.
    Returns (sheet_w, sheet_h, {name: (x, y)}) or None if they exceed the largest sheet."""
    items = _order(sizes)
    best = None
    widest = max([w + 2 * BORDER for _, w, _ in items] or [1])
    for bin_w in (512, 1024, 1536, 2048, 2560, 3072, 4096):
        if bin_w < widest:
            continue
        spots = _place(items, bin_w, MAX_SIDE)
        if spots is None:
            continue
        used_w = max([spots[n][0] + w + 2 * BORDER for n, w, _ in items] or [4])
        used_h = max([spots[n][1] + h + 2 * BORDER for n, _, h in items] or [4])
        sw, sh = _round4(used_w), _round4(used_h)
        if best is None or sw * sh < best[0] * best[1]:
            best = (sw, sh, spots)
    return best


def _round4(v):
    return max(4, (v + 3) // 4 * 4)


def assign(frames):
    """Sheet index -> list of (name, w, h). A group too large for one sheet spills its largest
    frames into the sheets that still have room, highest index first."""
    groups = {i: [] for i in range(SHEET_COUNT)}
    for name, img in frames:
        groups[sheet_of(name)].append((name, img.shape[1], img.shape[0]))
    for i in range(SHEET_COUNT):
        while groups[i] and layout(groups[i]) is None:
            spill = _order(groups[i])[0]
            groups[i].remove(spill)
            for j in sorted((k for k in range(SHEET_COUNT) if k != i), reverse=True):
                if layout(groups[j] + [spill]) is not None:
                    groups[j].append(spill)
                    break
            else:
                raise RuntimeError("frame %s fits in no sheet" % spill[0])
    return groups


def compose(items, images, sheet_w, sheet_h, spots):
    """The sheet as an RGBA array with each frame's border pixels extruded into its margin."""
    sheet = np.zeros((sheet_h, sheet_w, 4), dtype=np.uint8)
    b = BORDER
    for name, w, h in items:
        x, y = spots[name]
        img = images[name]
        padded = np.pad(img, ((b, b), (b, b), (0, 0)), mode="edge")
        sheet[y:y + h + 2 * b, x:x + w + 2 * b] = padded
    return sheet


def plist_text(texture, sheet_w, sheet_h, items, spots):
    """The sheet's frame list in the XML property-list sheet format, version 2."""
    out = ['<?xml version="1.0" encoding="UTF-8"?>', '<plist version="1.0">', '<dict>', '\t<key>frames</key>', '\t<dict>']
    for name, w, h in sorted(items):
        x, y = spots[name]
        x += BORDER
        y += BORDER
        out += ['\t\t<key>%s</key>' % name, '\t\t<dict>',
                '\t\t\t<key>frame</key>', '\t\t\t<string>{{%d,%d},{%d,%d}}</string>' % (x, y, w, h),
                '\t\t\t<key>offset</key>', '\t\t\t<string>{0,0}</string>',
                '\t\t\t<key>rotated</key>', '\t\t\t<false/>',
                '\t\t\t<key>sourceColorRect</key>', '\t\t\t<string>{{0,0},{%d,%d}}</string>' % (w, h),
                '\t\t\t<key>sourceSize</key>', '\t\t\t<string>{%d,%d}</string>' % (w, h),
                '\t\t</dict>']
    out += ['\t</dict>', '\t<key>metadata</key>', '\t<dict>',
            '\t\t<key>format</key>', '\t\t<integer>2</integer>',
            '\t\t<key>realTextureFileName</key>', '\t\t<string>%s</string>' % texture,
            '\t\t<key>size</key>', '\t\t<string>{%d,%d}</string>' % (sheet_w, sheet_h),
            '\t\t<key>textureFileName</key>', '\t\t<string>%s</string>' % texture,
            '\t</dict>', '</dict>', '</plist>', '']
    return "\n".join(out)


def encode_webp(rgba, quality):
    """WebP bytes of a straight-alpha RGBA array; quality None means lossless."""
    img = Image.fromarray(rgba, "RGBA")
    buf = io.BytesIO()
    if quality is None:
        img.save(buf, "WEBP", lossless=True, quality=50, method=2, exact=False)
    else:
        img.save(buf, "WEBP", quality=quality, alpha_quality=100, method=4, exact=False)
    return buf.getvalue()


def write_sheet(index, items, images, out_dir, quality):
    """Writes "main-<index>.plist" and ".webp"; returns (texture name, w, h, {name: rect})."""
    texture = "main-%d.webp" % index
    if items:
        sheet_w, sheet_h, spots = layout(items)
        rgba = compose(items, images, sheet_w, sheet_h, spots)
    else:
        sheet_w, sheet_h, spots = 4, 4, {}
        rgba = np.zeros((4, 4, 4), dtype=np.uint8)
    write_file(os.path.join(out_dir, texture), encode_webp(rgba, quality))
    write_file(os.path.join(out_dir, "main-%d.plist" % index),
           plist_text(texture, sheet_w, sheet_h, items, spots).encode("utf-8"))
    rects = {n: (spots[n][0] + BORDER, spots[n][1] + BORDER, w, h) for n, w, h in items}
    return texture, sheet_w, sheet_h, rects


def write_file(path, data):
    """Writes only when the content changed, so unchanged sheets keep their timestamps."""
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)
