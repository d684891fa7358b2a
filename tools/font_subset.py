#!/usr/bin/env python3
"""The game's own font: a subset of one face of a Noto Sans CJK collection holding every character
the string tables can show, plus Basic Latin and Latin-1 (names, numbers, typed text).

  font_subset.py --font COLLECTION --face N --out FILE TABLE...        write the subset
  font_subset.py --check FONT TABLE...                                 list characters FONT lacks

Outlines, hints and layout tables are kept as they are, so text draws exactly as with the whole
collection. Needs python3-fonttools."""
import argparse
import sys
import unicodedata

from fontTools import subset
from fontTools.ttLib import TTFont

LATIN = [chr(c) for c in list(range(0x20, 0x7F)) + list(range(0xA0, 0x100))]


def table_texts(path):
    """The texts of one string table: what follows the first '=' of each line that has one."""
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\r\n")
            if "=" in line:
                yield line.split("=", 1)[1]


def wanted_characters(tables):
    chars = set(LATIN)
    for table in tables:
        for text in table_texts(table):
            chars.update(text)
    return sorted(c for c in chars if unicodedata.category(c) != "Cc")  # line breaks draw nothing


def write_subset(font, face, out, tables):
    options = subset.Options()
    options.font_number = face
    options.layout_features = ["*"]  # shaping stays as it was: kerning, localised forms
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.hinting = True
    options.desubroutinize = False
    source = subset.load_font(font, options, dontLoadGlyphNames=True)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in wanted_characters(tables)])
    subsetter.subset(source)
    subset.save_font(source, out, options)


def missing_characters(font, tables):
    cmap = TTFont(font, fontNumber=0, lazy=True).getBestCmap()
    return [c for c in wanted_characters(tables) if ord(c) not in cmap]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--font")
    parser.add_argument("--face", type=int, default=0)
    parser.add_argument("--out")
    parser.add_argument("--check")
    parser.add_argument("tables", nargs="+")
    args = parser.parse_args()
    if args.check:
        missing = missing_characters(args.check, args.tables)
        for c in missing:
            print(f"U+{ord(c):04X} {c}")
        return 1 if missing else 0
    if not (args.font and args.out):
        parser.error("--font and --out, or --check")
    write_subset(args.font, args.face, args.out, args.tables)
    return 0


if __name__ == "__main__":
    sys.exit(main())
