"""The game's three label fonts, copied from Debian font packages and checked for coverage.

The game asks for fixed file names; the names are only names, the loaders read the content.
"""

import os
import shutil
import struct

# (asset name, Debian package, installed file, what the face is for)
FONTS = [
    ("fonts/foo.ttf", "fonts-comfortaa",
     "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf", "bold rounded display face"),
    ("fonts/Blogger_Sans.otf", "fonts-open-sans",
     "/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf", "readable text face"),
    ("fonts/A_Nefel_Botan.ttf", "fonts-dejavu-core",
     "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "face with Arabic"),
]

ARABIC_FONT = "fonts/A_Nefel_Botan.ttf"

# Every face must draw the accented Latin of the European languages and Cyrillic.
LATIN_ACCENTS = "àâäæçéèêëîïôöœùûüÿÀÂÄÆÇÉÈÊËÎÏÔÖŒÙÛÜŸáíóúñÁÍÓÚÑ¿¡ãõÃÕìòÌÒß«»"
CYRILLIC = "".join(chr(c) for c in range(0x410, 0x450)) + "ёЁ"
ARABIC = "".join(chr(c) for c in range(0x621, 0x63B)) + "".join(chr(c) for c in range(0x641, 0x64B))
BASIC = "".join(chr(c) for c in range(0x20, 0x7F))


class FontError(Exception):
    pass


def cmap_codepoints(path):
    """The set of code points that the font's character map covers (sfnt, formats 4 and 12)."""
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 12:
        raise FontError(f"{path}: too short to be a font")
    num_tables = struct.unpack_from(">H", data, 4)[0]
    cmap_offset = None
    for i in range(num_tables):
        tag, _, offset, _ = struct.unpack_from(">4sIII", data, 12 + 16 * i)
        if tag == b"cmap":
            cmap_offset = offset
    if cmap_offset is None:
        raise FontError(f"{path}: no character map")
    _, count = struct.unpack_from(">HH", data, cmap_offset)
    covered = set()
    for i in range(count):
        platform, encoding, sub = struct.unpack_from(">HHI", data, cmap_offset + 4 + 8 * i)
        if (platform, encoding) not in ((3, 1), (3, 10), (0, 3), (0, 4)):
            continue
        at = cmap_offset + sub
        fmt = struct.unpack_from(">H", data, at)[0]
        if fmt == 4:
            covered |= _format4(data, at)
        elif fmt == 12:
            covered |= _format12(data, at)
    return covered


def _format4(data, at):
    seg_x2 = struct.unpack_from(">H", data, at + 6)[0]
    ends = struct.unpack_from(f">{seg_x2 // 2}H", data, at + 14)
    starts = struct.unpack_from(f">{seg_x2 // 2}H", data, at + 16 + seg_x2)
    deltas = struct.unpack_from(f">{seg_x2 // 2}h", data, at + 16 + 2 * seg_x2)
    range_at = at + 16 + 3 * seg_x2
    offsets = struct.unpack_from(f">{seg_x2 // 2}H", data, range_at)
    covered = set()
    for seg, (start, end) in enumerate(zip(starts, ends)):
        for c in range(start, end + 1):
            if c == 0xFFFF:
                continue
            if offsets[seg] == 0:
                glyph = (c + deltas[seg]) & 0xFFFF
            else:
                where = range_at + 2 * seg + offsets[seg] + 2 * (c - start)
                glyph = struct.unpack_from(">H", data, where)[0]
                if glyph:
                    glyph = (glyph + deltas[seg]) & 0xFFFF
            if glyph:
                covered.add(c)
    return covered


def _format12(data, at):
    groups = struct.unpack_from(">I", data, at + 12)[0]
    covered = set()
    for g in range(groups):
        start, end, _ = struct.unpack_from(">III", data, at + 16 + 12 * g)
        covered.update(range(start, end + 1))
    return covered


def missing(path, text):
    have = cmap_codepoints(path)
    return sorted({ch for ch in text if ord(ch) not in have and ch not in "\n\t"})


def install(out_dir, texts_by_language):
    """Copies the fonts and fails when one is absent or lacks a character the game draws with it.

    texts_by_language maps a language code to the list of its texts.
    """
    european = "".join(t for lang, ts in texts_by_language.items() if lang != "ar" for t in ts)
    arabic = "".join(texts_by_language.get("ar", []))
    for name, package, source, role in FONTS:
        if not os.path.isfile(source):
            raise FontError(f"font {name} ({role}) needs {source}: install the Debian package {package}")
        need = BASIC + LATIN_ACCENTS + CYRILLIC + european
        if name == ARABIC_FONT:
            need += ARABIC + arabic
        gaps = missing(source, need)
        if gaps:
            shown = " ".join(f"U+{ord(c):04X}" for c in gaps[:20])
            raise FontError(f"font {name} ({source}) cannot draw {len(gaps)} characters: {shown}")
        target = os.path.join(out_dir, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copyfile(source, target)
