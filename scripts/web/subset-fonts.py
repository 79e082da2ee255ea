#!/usr/bin/python3
"""Cuts the page's fonts down to the characters the game can show.

The Japanese face alone is several megabytes; the page carries only the
glyphs that appear in the game's texts (every non-ASCII character in the
sources and data files given), plus printable ASCII and Latin-1 for numbers,
names and anything assembled at run time. Debian's python3-fonttools.

  subset-fonts.py OUT_DIR --texts DIR... --font SOURCE=NAME...
"""
import argparse
import os
import sys

from fontTools import subset

TEXT_SUFFIXES = (".cpp", ".h", ".json", ".csv", ".txt")


def characters(folders):
    chars = set(chr(c) for c in range(0x20, 0x7F))
    chars.update(chr(c) for c in range(0xA0, 0x100))
    chars.update("\u2026\u2013\u2014\u2018\u2019\u201c\u201d\u00d7\u30fc\u3001\u3002")
    for folder in folders:
        for base, _, files in os.walk(folder):
            for name in files:
                if not name.endswith(TEXT_SUFFIXES):
                    continue
                try:
                    with open(os.path.join(base, name), encoding="utf-8") as f:
                        chars.update(c for c in f.read() if ord(c) > 0x7F)
                except (OSError, UnicodeDecodeError):
                    continue
    return chars


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out")
    parser.add_argument("--texts", nargs="+", required=True)
    parser.add_argument("--font", nargs="+", required=True, help="SOURCE=NAME")
    args = parser.parse_args()
    text = "".join(sorted(characters(args.texts)))
    os.makedirs(args.out, exist_ok=True)
    for pair in args.font:
        source, name = pair.split("=", 1)
        options = subset.Options()
        options.layout_features = ["*"]
        options.name_IDs = ["*"]
        options.notdef_outline = True
        options.hinting = True  # SDL_ttf's light hinting reads the same outlines as natively
        font = subset.load_font(source, options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(text=text)
        subsetter.subset(font)
        target = os.path.join(args.out, name)
        subset.save_font(font, target + ".tmp", options)
        os.replace(target + ".tmp", target)
        print(f"{name}: {os.path.getsize(source)} -> {os.path.getsize(target)} bytes, "
              f"{len(text)} characters")


if __name__ == "__main__":
    sys.exit(main())
