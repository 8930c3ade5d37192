#!/usr/bin/python3
"""Writes the game's content into the asset folder: sounds and music, fonts, "fish.csv" and the
language files. Deterministic: the same sources give byte-identical files.

Usage: generate.py --out <asset folder> --legal-host <https://host>
Any rule that the game relies on and the content breaks stops the build with a message.
"""

import sys

sys.dont_write_bytecode = True  # keep the source folder free of caches (the build globs it)

import argparse
import os
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import audio  # noqa: E402
import fishtable  # noqa: E402
import fonts  # noqa: E402
import texts  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="asset folder to write into")
    parser.add_argument("--legal-host", required=True, help="scheme and host of the terms and privacy pages")
    parser.add_argument("--skip-audio", action="store_true", help="texts, fonts and fish only (quick checks)")
    args = parser.parse_args()

    os.makedirs(args.out, exist_ok=True)
    started = time.monotonic()
    try:
        fishtable.build(args.out)
        language_texts = texts.build(args.out, args.legal_host)
        fonts.install(args.out, language_texts)
        if not args.skip_audio:
            audio.build(args.out)
    except (audio.AudioError, fishtable.FishTableError, texts.TextError, fonts.FontError) as error:
        print(f"content generator: FAILED\n{error}", file=sys.stderr)
        return 1
    print(f"content generator: done in {time.monotonic() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
