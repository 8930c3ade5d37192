"""The language files: readable source tables in texts/<code>.txt become "Localized_<code>".

Each written file is parsed back with the game's own line rules, so a text that the game would
read differently from its source (a quote or semicolon at an end, a comment marker) fails the build.
"""

import os
import re

LANGUAGES = ["en", "fr", "it", "de", "es", "ru", "pt", "ar"]
NAMES = {"en": "English", "fr": "French", "it": "Italian", "de": "German", "es": "Spanish",
         "ru": "Russian", "pt": "Portuguese", "ar": "Arabic"}
SOURCE_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "texts")

# printf conversions as the game fills them ("%%" is a literal percent sign, not a placeholder).
PLACEHOLDER = re.compile(r"%[-+ #0]*[0-9]*(?:\.[0-9]+)?(?:hh|h|ll|l|z)?[diouxXeEfFgGcsp%]")
NO_BREAK = "\u00a0"
# The blank between a label's colon and its number ("FISCHE: %d"): the number stays on the
# label's line, so a label that runs short of room shrinks rather than wrapping its number off.
LABELLED_NUMBER = re.compile(r"(?<=:) (?=[-+]?%)")
# The build's legal host (CMake's FISHING_LEGAL_HOST) and the pages every language opens on it.
LEGAL_HOST = re.compile(r"https://[A-Za-z0-9.-]+(:[0-9]+)?")
LEGAL_PAGES = {"0309": "/privacy/privacy.html", "0311": "/legal/terms.html"}


class TextError(Exception):
    pass


def placeholders(text):
    return [p for p in PLACEHOLDER.findall(text) if p != "%%"]


def read_source(code, legal_host):
    """Returns the ordered (id, text) pairs of one language, with the host filled in."""
    path = os.path.join(SOURCE_DIR, f"{code}.txt")
    entries = []
    seen = set()
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            match = re.fullmatch(r"([0-9]{4})\s+(.+)", line)
            if not match:
                raise TextError(f"{path}:{number}: expected a four-digit id, blanks and a text")
            key, text = match.group(1), match.group(2).strip()
            if key in seen:
                raise TextError(f"{path}:{number}: id {key} appears twice")
            seen.add(key)
            text = text.replace("{legal_host}", legal_host)
            if code == "fr":
                text = re.sub(r" (?=[!?:;»])", NO_BREAK, text).replace("« ", "«" + NO_BREAK)
            if code != "en":  # the English texts stay as the game's design quotes them
                text = LABELLED_NUMBER.sub(NO_BREAK, text)
            entries.append((key, text))
    return entries


def check_text(code, key, text):
    """The game's parser trims blanks and quotes at the ends and skips comment lines."""
    problems = []
    if text != text.strip(" \t"):
        problems.append("starts or ends with a blank")
    if text.startswith('"') or text.endswith('"') or text.endswith(";"):
        problems.append('starts or ends with a quote or ends with ";"')
    if "/*" in text or ("//" in text and "://" not in text):
        problems.append("contains a comment marker")
    if "\r" in text or "\t" in text:
        problems.append("contains a carriage return or tab")
    if not text:
        problems.append("is empty")
    return [f"Localized_{code}: id {key} {p}" for p in problems]


def render(code, entries):
    lines = [f"/* Localized_{code}: {NAMES[code]} texts of the game, generated, do not edit. */"]
    lines += [f'"{key}" = "{text}";' for key, text in entries]
    return "\n".join(lines) + "\n"


def parse_like_game(content):
    """The game's reading of a language file: the key before " = ", the value trimmed of quotes."""
    table = {}
    body = content[:-1] if content else content
    for line in body.split("\n"):
        if "/*" in line or ("//" in line and "://" not in line):
            continue
        equals = line.find("=")
        if equals < 0:
            continue
        key = line[:max(equals - 1, 0)].strip(" \t").strip('"')
        value = line[equals + 1:].strip(" \t").lstrip('"').rstrip(";").rstrip('"')
        value = value.replace("\\n", "\n")
        table.setdefault(key, value)
    return table


def legal_address_errors(code, table, legal_host):
    return [f"Localized_{code}: id {key} must be {{legal_host}}{page}, got {table.get(key)!r}"
            for key, page in LEGAL_PAGES.items() if table.get(key) != legal_host + page]


def build(out_dir, legal_host):
    """Writes the eight files; returns {code: [texts]} for the font check. Raises on any fault."""
    if not LEGAL_HOST.fullmatch(legal_host):
        raise TextError(f"legal host {legal_host!r} must be https:// and a host, without a path")
    sources = {code: read_source(code, legal_host) for code in LANGUAGES}
    english = dict(sources["en"])
    errors = []
    for code, entries in sources.items():
        table = dict(entries)
        missing = [k for k in english if k not in table]
        extra = [k for k in table if k not in english]
        if missing:
            errors.append(f"Localized_{code}: missing ids {' '.join(missing)}")
        if extra:
            errors.append(f"Localized_{code}: ids unknown to English {' '.join(extra)}")
        errors += legal_address_errors(code, table, legal_host)
        for key, text in entries:
            errors += check_text(code, key, text)
            if key in english and placeholders(text) != placeholders(english[key]):
                errors.append(f"Localized_{code}: id {key} has placeholders {placeholders(text)}, "
                              f"English has {placeholders(english[key])}")
    if errors:
        raise TextError("\n".join(errors))

    texts = {}
    for code, entries in sources.items():
        content = render(code, entries)
        expected = {k: v.replace("\\n", "\n") for k, v in entries}
        if parse_like_game(content) != expected:
            raise TextError(f"Localized_{code}: the game would read the file differently from its source")
        with open(os.path.join(out_dir, f"Localized_{code}"), "w", encoding="utf-8", newline="\n") as f:
            f.write(content)
        texts[code] = list(expected.values())
    return texts
