#!/usr/bin/env python3
"""Records the sprite sizes the game draws and writes them as assets/sprite_sizes.json.

    tools/spritebake/record_sizes.py BUILD_DIR [--window 540x960 ...] [--out FILE]

Runs BUILD_DIR/linkfall headless through tours (the lobby and its shop and rank pages,
the start panel, a level played, the pause panel, the level map) at each window size, on a copy of the built packs
without their ahead-of-time rasters, and collects the sizes it rasterises from SVG (the
--verbose log names each one). The build rasterises what the file lists
(linkfall_spritebake); sizes it misses are rasterised from the SVG at run time as before.
Run it again after a change to the art or the layouts (a test says when it is out of date).
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

# Each tour starts the game afresh; all but the last start past the tutorial, the last
# plays into the tutorial's first level as a new player does.
TOURS = [
    [
        {"cmd": "wait", "seconds": 1},
        {"cmd": "tap", "target": "btnStartGame"},
        {"cmd": "wait", "seconds": 1},
        {"cmd": "tap", "target": "btn_Play"},
        {"cmd": "settle"},
        {"cmd": "tap", "target": "m_btnGamePause"},
        {"cmd": "wait", "seconds": 1},
        {"cmd": "tap", "target": "m_Continue"},
        {"cmd": "settle"},
        {"cmd": "path", "cells": [[0, 0], [1, 0], [2, 0]]},
        {"cmd": "settle"},
        {"cmd": "wait", "seconds": 2},
    ],
    [
        {"cmd": "wait", "seconds": 1},
        {"cmd": "tap", "target": "btnLevelMap"},
        {"cmd": "wait", "seconds": 2},
    ],
    # A lobby page out of view draws nothing, so its sprites show only once it slides in.
    [
        {"cmd": "wait", "seconds": 1},
        {"cmd": "tap", "target": "ItemShop"},
        {"cmd": "wait", "seconds": 2},
        {"cmd": "tap", "target": "ItemRank"},
        {"cmd": "wait", "seconds": 2},
        {"cmd": "tap", "target": "ItemMain"},
        {"cmd": "wait", "seconds": 2},
    ],
    [
        {"cmd": "wait", "seconds": 1},
        {"cmd": "tap", "target": "btnStartGame"},
        {"cmd": "wait", "seconds": 1},
        {"cmd": "tap", "target": "btn_Play"},
        {"cmd": "settle"},
        {"cmd": "wait", "seconds": 1},
    ],
]
FRESH_TOUR = len(TOURS) - 1
LINE = re.compile(r"sprite ([^/\s]+)/(\S+) rasterised from SVG at (\d+)x(\d+)")


def packs_without_rasters(built, into):
    for pack in os.listdir(built):
        src = os.path.join(built, pack)
        if os.path.isdir(src):
            shutil.copytree(src, os.path.join(into, pack), ignore=shutil.ignore_patterns("raster"))


def finish_tutorial(savetool, data):
    """Writes a player record whose tutorial is finished (guideStep 8)."""
    folder = os.path.join(data, "POJqOoSLojLN46o")
    os.makedirs(folder, exist_ok=True)
    plain = os.path.join(data, ".player.json")
    with open(plain, "w") as f:
        json.dump({"guideStep": 8}, f)
    subprocess.run([savetool, "encode", plain, os.path.join(folder, "DAT_PLAYER_INFO")], check=True,
                   stdout=subprocess.DEVNULL)
    os.remove(plain)


def record(game, packs, window, tour, sizes, savetool=None):
    with tempfile.TemporaryDirectory() as data:
        if savetool:
            finish_tutorial(savetool, data)
        script = "".join(json.dumps(c) + "\n" for c in tour + [{"cmd": "quit"}])
        run = subprocess.run([game, "--headless", "--verbose", "--seed", "1", "--window", window,
                              "--packs", packs, "--data-dir", data, "--script", "-"],
                             input=script, capture_output=True, text=True)
    for m in LINE.finditer(run.stderr):
        sizes.setdefault(m[1], {}).setdefault(m[2], set()).add((int(m[3]), int(m[4])))
    if run.returncode != 0:
        print(run.stdout, file=sys.stderr)
    return run.returncode


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--window", action="append", help="window sizes (default: 540x960)")
    ap.add_argument("--out", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                                  "assets", "sprite_sizes.json"))
    args = ap.parse_args()
    windows = args.window or ["540x960"]
    sizes = {}
    failed = 0
    with tempfile.TemporaryDirectory() as packs:
        packs_without_rasters(os.path.join(args.build, "packs"), packs)
        for window in windows:
            for n, tour in enumerate(TOURS):
                savetool = None if n == FRESH_TOUR else os.path.join(args.build, "tools", "savetool")
                if record(os.path.join(args.build, "linkfall"), packs, window, tour, sizes, savetool) != 0:
                    print("tour %d did not run cleanly at %s" % (n + 1, window), file=sys.stderr)
                    failed += 1
    if failed:
        sys.exit("record_sizes: %d tours failed; %s is left as it was" % (failed, args.out))
    out = {"windows": windows,
           "sprites": {p: {n: sorted([list(s) for s in v]) for n, v in sorted(names.items())}
                       for p, names in sorted(sizes.items())}}
    with open(args.out, "w") as f:
        json.dump(out, f, indent=1, sort_keys=True)
        f.write("\n")
    print("%d sizes of %d sprites" % (sum(len(v) for n in sizes.values() for v in n.values()),
                                      sum(len(n) for n in sizes.values())))


if __name__ == "__main__":
    main()
