#!/usr/bin/env python3
"""Writes the browser build's site index and its service worker.

    site_index.py SITE_DIR

site.json: {"version": V, "files": {path: bytes}, "packs": [names]} -- every file the game
needs, by its uncompressed size (the page's loading bar counts the bytes it has unpacked
against these, whatever compression the server applies), and the version: a digest of all
of them, so any change to the build is a new version.
sw.js: web/sw.js with that version and file list, so a new build installs a new cache and
the old one is removed.
"""
import hashlib
import json
import pathlib
import sys

# Files beside the page that the game or the installed app needs; packs/*.zip are added.
PAGE_FILES = ["linkfall.html", "linkfall.js", "linkfall.wasm", "linkfall.webmanifest",
              "icon-192.png", "icon-512.png", "apple-touch-icon.png", "privacy.html", "terms.html", "pages.css"]


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: site_index.py SITE_DIR")
    site = pathlib.Path(sys.argv[1])
    packs = sorted(p.name for p in (site / "packs").glob("*.zip"))
    names = PAGE_FILES + ["packs/" + p for p in packs]
    missing = [n for n in names if not (site / n).is_file()]
    if missing:
        sys.exit("site_index.py: missing from %s: %s" % (site, ", ".join(missing)))
    digest = hashlib.sha256()
    sizes = {}
    for name in names:
        data = (site / name).read_bytes()
        sizes[name] = len(data)
        digest.update(name.encode() + b"\0" + hashlib.sha256(data).digest())
    version = digest.hexdigest()[:16]
    index = {"version": version, "files": sizes, "packs": packs}
    (site / "site.json").write_text(json.dumps(index, indent=1) + "\n")
    worker = (pathlib.Path(__file__).parent / "sw.js").read_text()
    worker = worker.replace("'@VERSION@'", json.dumps(version))
    worker = worker.replace("['@FILES@']", json.dumps(names + ["site.json"]))
    (site / "sw.js").write_text(worker)
    print("site_index.py: version %s, %d files, %.2f MB" % (version, len(names), sum(sizes.values()) / 1048576))


if __name__ == "__main__":
    main()
