#!/usr/bin/python3
"""Cuts a TrueType font down to the characters the game can write.

    subset_font.py --font SRC.ttf --assets ASSETS_DIR --out OUT.ttf

The characters kept are the Latin, punctuation and symbol blocks below (what the code
composes at run time and room for new texts) plus every character of every string in the
assets' JSON files (the language table, templates, configs). Characters the source font
lacks are simply not there in the subset either.

The result must draw exactly as the whole font does under SDL_ttf's shaping, which runs
HarfBuzz with the default script (the OpenType "DFLT" script system). Two settings keep
it that way:
  - the legacy 'kern' table is dropped. The whole font's DFLT script has a GPOS 'kern'
    feature (its lookup only kerns the tone letters), and HarfBuzz applies the old table
    only when the chosen script has no GPOS 'kern' feature, so the whole font never kerns
    Latin text. The subset loses that feature with the tone letters; a kept 'kern' table
    would then kern every pair and move glyphs by a pixel or two.
  - hinting (fpgm, prep, cvt, gasp, glyph instructions) and all layout features are kept,
    glyphs keep their outlines, and .notdef keeps its box for a character missing anyway.

Writes OUT only when its inputs or OUT itself changed (the stamp file of --stamp, kept outside
the packs).
"""
import argparse
import glob
import hashlib
import json
import os
import sys

from fontTools import subset, version as fonttools_version

BLOCKS = [
    (0x0020, 0x007E),  # Basic Latin
    (0x00A0, 0x024F),  # Latin-1 Supplement, Latin Extended-A and -B
    (0x0300, 0x036F),  # combining diacritical marks
    (0x2000, 0x206F),  # general punctuation
    (0x20A0, 0x20CF),  # currency symbols
    (0x2100, 0x214F),  # letterlike symbols
    (0x2190, 0x21FF),  # arrows
    (0x2212, 0x2212),  # minus sign
    (0x2460, 0x24FF),  # enclosed alphanumerics
    (0x25A0, 0x27BF),  # geometric shapes, miscellaneous symbols, dingbats
]


def strings_of(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, list):
        for v in value:
            yield from strings_of(v)
    elif isinstance(value, dict):
        for v in value.values():
            yield from strings_of(v)


def text_characters(assets):
    chars = set()
    for path in sorted(glob.glob(os.path.join(assets, "**", "*.json"), recursive=True)):
        with open(path, encoding="utf-8") as f:
            for s in strings_of(json.load(f)):
                chars.update(ord(c) for c in s if c.isprintable())
    return chars


def wanted_unicodes(assets):
    chars = text_characters(assets)
    for first, last in BLOCKS:
        chars.update(range(first, last + 1))
    return sorted(chars)


def stamp_of(key, out):
    """The inputs' digest and the output's size and time: a changed or replaced output is made again."""
    if not os.path.exists(out):
        return None
    st = os.stat(out)
    return "%s %d %d" % (key, st.st_size, st.st_mtime_ns)


def options():
    o = subset.Options()
    o.layout_features = ["*"]
    o.legacy_kern = False
    o.notdef_outline = True
    o.hinting = True
    o.name_IDs = ["*"]      # the family name and licence stay readable
    o.name_languages = ["*"]
    o.drop_tables += ["FFTM"]  # FontForge's timestamps
    return o


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--font", required=True)
    ap.add_argument("--assets", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--stamp")
    args = ap.parse_args()

    unicodes = wanted_unicodes(args.assets)
    o = options()
    digest = hashlib.sha256()
    with open(args.font, "rb") as f:
        digest.update(f.read())
    with open(__file__, "rb") as f:
        digest.update(f.read())
    digest.update(repr((unicodes, fonttools_version)).encode())
    key = digest.hexdigest()
    if args.stamp and os.path.exists(args.stamp) and stamp_of(key, args.out) is not None:
        with open(args.stamp) as f:
            if f.read().strip() == stamp_of(key, args.out):
                return 0

    font = subset.load_font(args.font, o)
    s = subset.Subsetter(options=o)
    s.populate(unicodes=unicodes)
    s.subset(font)
    tmp = args.out + ".tmp"
    subset.save_font(font, tmp, o)
    os.replace(tmp, args.out)
    if args.stamp:
        os.makedirs(os.path.dirname(args.stamp) or ".", exist_ok=True)
        with open(args.stamp, "w") as f:
            f.write(stamp_of(key, args.out) + "\n")
    print("%s: %d bytes (%d bytes whole)" % (os.path.basename(args.out), os.path.getsize(args.out),
                                             os.path.getsize(args.font)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
