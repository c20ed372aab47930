#!/usr/bin/env python3
"""Writes Linkfall's SVG sprites into the pack folders of assets/ and the sprite table of
assets/STYLE.md. Run from anywhere: python3 assets/make_art.py

The SVGs keep to what nanosvg (SDL_image) draws: shapes, paths, linear/radial gradients
and opacity; no filters, masks, clip paths, text or style sheets.

Index
  1. SVG helpers: document, gradients, paths, rounded polygons
  2. Tile colours and silhouettes
  3. common: tiles, glows, board cells, link line, particles, skill marks
  4. itemicon: barriers, overlays, items, small icons
  5. battle: level background and HUD pieces
  6. welcome: lobby background, map nodes, bottom menu
  7. common UI: buttons, panels, stars, chests, ranks, toggles, icons
  8. guide, chest and shop packs
  9. writing the files and the sprite table
"""
import math
import os

ROOT = os.path.dirname(os.path.abspath(__file__))
SPRITES = []  # (pack, name, w, h, description)


# ---------------------------------------------------------------- 1. SVG helpers

class Doc:
    """One SVG document: defs (gradients) and body elements, written at natural size."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs, self.body = [], []
        self.n = 0

    def _id(self):
        self.n += 1
        return "g%d" % self.n

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1):
        gid = self._id()
        # Percentages: nanosvg reads bare bounding-box fractions as pixels.
        self.defs.append('<linearGradient id="%s" x1="%g%%" y1="%g%%" x2="%g%%" y2="%g%%">%s</linearGradient>'
                         % (gid, x1 * 100, y1 * 100, x2 * 100, y2 * 100, _stops(stops)))
        return "url(#%s)" % gid

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
        gid = self._id()
        f = ''
        if fx is not None:
            f = ' fx="%g%%" fy="%g%%"' % (fx * 100, fy * 100)
        self.defs.append('<radialGradient id="%s" cx="%g%%" cy="%g%%" r="%g%%"%s>%s</radialGradient>'
                         % (gid, cx * 100, cy * 100, r * 100, f, _stops(stops)))
        return "url(#%s)" % gid

    def add(self, s):
        self.body.append(s)

    def text(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%g" height="%g" viewBox="0 0 %g %g">\n'
                '<defs>%s</defs>\n%s\n</svg>\n' % (self.w, self.h, self.w, self.h,
                                                  "".join(self.defs), "\n".join(self.body)))


def _stops(stops):
    out = []
    for st in stops:
        off, col = st[0], st[1]
        op = st[2] if len(st) > 2 else 1
        out.append('<stop offset="%g" stop-color="%s" stop-opacity="%g"/>' % (off, col, op))
    return "".join(out)


def attrs(**kw):
    parts = []
    for k, v in kw.items():
        if v is None:
            continue
        parts.append('%s="%s"' % (k.rstrip('_').replace('_', '-'), v))
    return " ".join(parts)


def path(d, **kw):
    return '<path d="%s" %s/>' % (d, attrs(**kw))


def circle(cx, cy, r, **kw):
    return '<circle cx="%g" cy="%g" r="%g" %s/>' % (cx, cy, r, attrs(**kw))


def ellipse(cx, cy, rx, ry, **kw):
    return '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" %s/>' % (cx, cy, rx, ry, attrs(**kw))


def rect(x, y, w, h, r=0, **kw):
    return '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" ry="%g" %s/>' % (x, y, w, h, r, r, attrs(**kw))


def group(items, transform=None, opacity=None):
    return '<g %s>%s</g>' % (attrs(transform=transform, opacity=opacity), "".join(items))


def rounded_poly(pts, r):
    """Closed path through pts with each corner rounded by a quadratic curve of reach r."""
    n = len(pts)
    d = []
    for i in range(n):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % n]
        a = _toward(p1, p0, r)
        b = _toward(p1, p2, r)
        d.append(("M" if i == 0 else "L") + "%.2f %.2f Q%.2f %.2f %.2f %.2f" % (a[0], a[1], p1[0], p1[1], b[0], b[1]))
    return " ".join(d) + " Z"


def _toward(p, q, r):
    dx, dy = q[0] - p[0], q[1] - p[1]
    l = math.hypot(dx, dy)
    t = min(r, l / 2) / l
    return (p[0] + dx * t, p[1] + dy * t)


def star_pts(cx, cy, ro, ri, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180.0 / n)
        rr = ro if i % 2 == 0 else ri
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def mix(c1, c2, t):
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02X%02X%02X" % tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def lighten(c, t):
    return mix(c, "#FFFFFF", t)


def darken(c, t):
    return mix(c, "#000000", t)


def shadowed(d, dy=4, op=0.25, transform=None):
    """The shape's drop shadow: an offset dark copy, drawn before the body."""
    t = "translate(0 %g)" % dy if transform is None else transform + " translate(0 %g)" % dy
    return group([path(d, fill="#000000")], transform=t, opacity=op)


def gloss(doc, cx, cy, rx, ry, rot=-30, op=0.55):
    fill = doc.rad([(0, "#FFFFFF", op), (1, "#FFFFFF", 0)])
    return ellipse(cx, cy, rx, ry, fill=fill, transform="rotate(%g %g %g)" % (rot, cx, cy))


# ---------------------------------------------------------------- 2. Tile colours and silhouettes

TILES = [  # (word, base, light, dark, shape)
    ("blue", "#2E86F0", "#8CCBFF", "#15448F", "drop"),
    ("green", "#3CC24E", "#A6F59A", "#1B6E2E", "triangle"),
    ("red", "#D8282E", "#FF8A7A", "#7A0F1A", "heart"),
    ("yellow", "#FFCC22", "#FFF4A0", "#B87400", "star"),
    ("purple", "#8A3FD9", "#D2A8FF", "#45168A", "diamond"),
    ("orange", "#FF8C1A", "#FFC98A", "#A9460A", "circle"),
]


def shape_path(shape, cx=48, cy=48, s=1.0):
    """Silhouette path of a tile shape, designed in a 96 box around (48, 48), scaled by s."""
    def P(x, y):
        return (cx + (x - 48) * s, cy + (y - 48) * s)

    if shape == "drop":
        pts = [P(48, 5), P(80, 48), P(80, 63), P(48, 91), P(16, 63), P(16, 48)]
        a, b, c, d, e, f = pts
        return ("M%.2f %.2f C%.2f %.2f %.2f %.2f %.2f %.2f " % (a + P(58, 22) + P(80, 38) + P(80, 60)) +
                "C%.2f %.2f %.2f %.2f %.2f %.2f " % (P(80, 78) + P(66, 91) + P(48, 91)) +
                "C%.2f %.2f %.2f %.2f %.2f %.2f " % (P(30, 91) + P(16, 78) + P(16, 60)) +
                "C%.2f %.2f %.2f %.2f %.2f %.2f Z" % (P(16, 38) + P(38, 22) + a))
    if shape == "triangle":
        return rounded_poly([P(48, 8), P(90, 84), P(6, 84)], 14 * s)
    if shape == "heart":
        return ("M%.2f %.2f " % P(48, 88) +
                "C%.2f %.2f %.2f %.2f %.2f %.2f " % (P(30, 74) + P(6, 58) + P(6, 36)) +
                "C%.2f %.2f %.2f %.2f %.2f %.2f " % (P(6, 20) + P(18, 10) + P(30, 10)) +
                "C%.2f %.2f %.2f %.2f %.2f %.2f " % (P(39, 10) + P(45, 15) + P(48, 22)) +
                "C%.2f %.2f %.2f %.2f %.2f %.2f " % (P(51, 15) + P(57, 10) + P(66, 10)) +
                "C%.2f %.2f %.2f %.2f %.2f %.2f " % (P(78, 10) + P(90, 20) + P(90, 36)) +
                "C%.2f %.2f %.2f %.2f %.2f %.2f Z" % (P(90, 58) + P(66, 74) + P(48, 88)))
    if shape == "star":
        return rounded_poly([P(x, y) for x, y in star_pts(48, 51, 45, 21)], 6 * s)
    if shape == "diamond":
        return rounded_poly([P(48, 4), P(88, 48), P(48, 92), P(8, 48)], 10 * s)
    if shape == "circle":
        r = 40 * s
        x, y = P(48, 48)
        return "M%.2f %.2f A%.2f %.2f 0 1 1 %.2f %.2f A%.2f %.2f 0 1 1 %.2f %.2f Z" % (
            x - r, y, r, r, x + r, y, r, r, x - r, y)
    raise ValueError(shape)


def tile_body(doc, tile, cx=48, cy=48, s=1.0, stroke=3.0, shadow=True):
    """A tile's silhouette drawn fully: shadow, shaded body, inner facet, highlight."""
    word, base, light, dark, shape = tile
    d = shape_path(shape, cx, cy, s)
    out = []
    if shadow:
        out.append(shadowed(d, 4 * s))
    body = doc.rad([(0, light), (0.45, base), (1, darken(base, 0.25))], cx=0.38, cy=0.32, r=0.75)
    out.append(path(d, fill=body, stroke=dark, stroke_width="%g" % (stroke * s), stroke_linejoin="round"))
    inner = shape_path(shape, cx, cy + 2 * s, s * 0.62)
    out.append(path(inner, fill=doc.lin([(0, "#FFFFFF", 0.35), (1, "#FFFFFF", 0.0)])))
    hx, hy = {"drop": (38, 42), "triangle": (38, 50), "heart": (27, 28), "star": (38, 34),
              "diamond": (36, 34), "circle": (34, 32)}[shape]
    out.append(gloss(doc, cx + (hx - 48) * s, cy + (hy - 48) * s, 11 * s, 6 * s))
    out.append(circle(cx + (hx - 40) * s, cy + (hy - 53) * s, 2.4 * s, fill="#FFFFFF", opacity=0.85))
    return out


# ---------------------------------------------------------------- 3. common: tiles, cells, effects

def make_tiles(out):
    for i, t in enumerate(TILES):
        doc = Doc(96, 96)
        for e in tile_body(doc, t):
            doc.add(e)
        out("common", "tile_%d" % i, doc, "tile colour %d: %s %s" % (i, t[0], t[4]))

        # A ring that peaks just outside the silhouette: drawn over a tile (additively, as the
        # area-clear glow is) it lights the rim and leaves the tile's own colour alone.
        glow = Doc(128, 128)
        g = glow.rad([(0, t[1], 0), (0.5, lighten(t[1], 0.3), 0.15), (0.68, lighten(t[1], 0.3), 0.9),
                      (0.8, t[1], 0.55), (1, t[1], 0)])
        glow.add(circle(64, 64, 64, fill=g))
        out("common", "tile_emission_%d" % i, glow, "soft %s halo ring round a selected tile (clear in the middle)" % t[0])


def make_cells(out):
    for name, col, desc in (("cell_bg", "#2C3A78", "board cell ground"),
                            ("cell_bg_alt", "#222D62", "darker board cell for the checker")):
        doc = Doc(96, 96)
        doc.add(rect(1, 1, 94, 94, 14, fill=col, opacity=0.92))
        doc.add(rect(1, 1, 94, 94, 14, fill=doc.lin([(0, "#FFFFFF", 0.08), (0.5, "#FFFFFF", 0), (1, "#000000", 0.12)])))
        doc.add(rect(2.5, 2.5, 91, 91, 13, fill="none", stroke="#FFFFFF", stroke_width=1.5, stroke_opacity=0.08))
        out("common", name, doc, desc)


def make_link(out):
    doc = Doc(64, 24)
    doc.add(rect(0, 0, 64, 24, 0, fill=doc.lin([(0, "#FFFFFF", 0), (0.3, "#FFF6C8", 0.55), (0.5, "#FFFFFF", 1),
                                                (0.7, "#FFF6C8", 0.55), (1, "#FFFFFF", 0)])))
    out("common", "link_line", doc, "soft bright strip tiled along the path (repeats in x)")
    doc = Doc(32, 32)
    doc.add(circle(16, 16, 16, fill=doc.rad([(0, "#FFFFFF", 1), (0.45, "#FFFFFF", 0.9), (0.7, "#FFF6C8", 0.4), (1, "#FFF6C8", 0)])))
    out("common", "link_dot", doc, "bright dot at each joint of the path")


def make_particles(out):
    doc = Doc(128, 128)
    doc.add(circle(64, 64, 64, fill=doc.rad([(0, "#FFFFFF", 1), (0.3, "#FFFFFF", 0.6), (1, "#FFFFFF", 0)])))
    out("common", "glow_round", doc, "white soft round glow")

    doc = Doc(64, 64)
    doc.add(circle(32, 32, 20, fill=doc.rad([(0, "#FFFFFF", 0.8), (1, "#FFFFFF", 0)])))
    doc.add(path(rounded_poly(star_pts(32, 32, 31, 5, 4, -90), 2), fill="#FFFFFF"))
    doc.add(path(rounded_poly(star_pts(32, 32, 15, 4, 4, -45), 1.5), fill="#FFFFFF", opacity=0.7))
    out("common", "sparkle", doc, "white four-point sparkle")

    doc = Doc(32, 32)
    doc.add(path(rounded_poly(star_pts(16, 17, 15, 6.5), 1.5), fill=doc.rad([(0, "#FFFFFF"), (1, "#FFF0A0")])))
    out("common", "star_small", doc, "small star particle")

    doc = Doc(8, 8)
    doc.add(rect(0, 0, 8, 8, 0, fill="#FFFFFF"))
    out("common", "white", doc, "plain white square, tinted by code (masks, bars)")

    doc = Doc(128, 128)
    doc.add(circle(64, 64, 62, fill=doc.rad([(0, "#FFFFFF", 0), (0.72, "#FFFFFF", 0), (0.86, "#FFFFFF", 0.9), (1, "#FFFFFF", 0)])))
    out("common", "ring_wave", doc, "white shock-wave ring for blasts (scale it up while fading)")
    doc = Doc(256, 48)
    doc.add(rect(0, 0, 256, 48, 0, fill=doc.lin([(0, "#FFFFFF", 0), (0.35, "#FFF6C8", 0.5), (0.5, "#FFFFFF", 1), (0.65, "#FFF6C8", 0.5), (1, "#FFFFFF", 0)])))
    out("common", "beam_light", doc, "bright horizontal beam of a row or column clear (stretch along the line)")
    doc = Doc(96, 96)
    for cx, cy, r in ((40, 52, 30), (60, 44, 26), (52, 62, 24)):
        doc.add(circle(cx, cy, r, fill=doc.rad([(0, "#FFFFFF", 0.7), (1, "#FFFFFF", 0)])))
    out("common", "smoke_puff", doc, "soft white puff (tint grey for dust)")
    doc = Doc(32, 24)
    doc.add(path(rounded_poly([(2, 8), (26, 2), (30, 16), (6, 22)], 3), fill=doc.lin([(0, WOOD_L), (1, WOOD)]), stroke=WOOD_D, stroke_width=2))
    out("common", "wood_chip", doc, "splinter flying from a broken wooden box")
    doc = Doc(40, 40)
    doc.add(path("M20 4 C28 14 34 20 34 26 A14 14 0 0 1 6 26 C6 20 12 14 20 4 Z", fill=doc.lin([(0, "#FFD36A"), (1, "#F09A10")]), stroke="#B8680A", stroke_width=2))
    doc.add(ellipse(15, 24, 3.5, 5, fill="#FFFFFF", opacity=0.6))
    out("common", "honey_drop", doc, "drop of honey for the honey break")
    doc = Doc(16, 24)
    doc.add(rect(1, 1, 14, 22, 3, fill="#FFFFFF"))
    doc.add(rect(1, 1, 14, 8, 3, fill="#000000", opacity=0.12))
    out("common", "confetti", doc, "white confetti piece, tinted by code")


def arrow_head(x, y, ang, size):
    a = math.radians(ang)
    tip = (x + size * math.cos(a), y + size * math.sin(a))
    l = (x + size * 0.55 * math.cos(a + 2.2), y + size * 0.55 * math.sin(a + 2.2))
    r = (x + size * 0.55 * math.cos(a - 2.2), y + size * 0.55 * math.sin(a - 2.2))
    return rounded_poly([tip, l, r], 3)


def make_skills(out):
    for name, rot, desc in (("skill_row", 0, "row-clear mark: horizontal arrows drawn over a tile"),
                            ("skill_column", 90, "column-clear mark: vertical arrows drawn over a tile")):
        doc = Doc(96, 96)
        parts = [ellipse(48, 48, 48, 18, fill=doc.rad([(0, "#FAE472", 0.75), (1, "#FAE472", 0)]))]
        for st, sw in (("#6A3A00", 10), ("#FFFFFF", 5)):
            parts.append(path("M24 48 L72 48", stroke=st, stroke_width=sw, stroke_linecap="round", fill="none"))
        for col, grow in (("#6A3A00", 4), ("#FFFFFF", 0)):
            for x, ang in ((14, 180), (82, 0)):
                parts.append(path(arrow_head(x - math.cos(math.radians(ang)) * 10, 48, ang, 20 + grow), fill=col,
                                  stroke=col, stroke_width=3 + grow, stroke_linejoin="round"))
        doc.add(group(parts, transform="rotate(%d 48 48)" % rot))
        out("common", name, doc, desc)
    # Spikes round the rim only, so the tile's colour and silhouette stay readable inside.
    doc = Doc(96, 96)
    doc.add(circle(48, 48, 47, fill=doc.rad([(0, "#E100FF", 0), (0.72, "#E100FF", 0), (0.85, "#FF7BFF", 0.45), (1, "#E100FF", 0)])))
    doc.add(circle(48, 48, 37, fill="none", stroke="#5A0070", stroke_width=5))
    doc.add(circle(48, 48, 37, fill="none", stroke="#FFFFFF", stroke_width=2.5))
    for k in range(8):
        a = math.radians(k * 45 - 90)
        spike = rounded_poly([(48 + 47 * math.cos(a), 48 + 47 * math.sin(a)),
                              (48 + 35 * math.cos(a + 0.2), 48 + 35 * math.sin(a + 0.2)),
                              (48 + 35 * math.cos(a - 0.2), 48 + 35 * math.sin(a - 0.2))], 1.5)
        doc.add(path(spike, fill="#FFFFFF", stroke="#5A0070", stroke_width=2.5, stroke_linejoin="round"))
    out("common", "skill_area", doc, "area-clear mark: spiked ring round the rim of a tile (the tile shows through)")


# ---------------------------------------------------------------- 4. itemicon: barriers, overlays, items

WOOD, WOOD_L, WOOD_D = "#C98A4B", "#E8B679", "#7A4A22"


def make_wood_box(out):
    doc = Doc(96, 96)
    doc.add(shadowed("M8 12 h80 v76 h-80 Z"))
    doc.add(rect(6, 6, 84, 84, 12, fill=doc.lin([(0, WOOD_L), (1, WOOD)]), stroke=WOOD_D, stroke_width=3))
    for y in (33, 60):
        doc.add(path("M12 %d H84" % y, stroke=WOOD_D, stroke_width=2.5, opacity=0.55))
    doc.add(path("M18 78 L78 18", stroke=WOOD_D, stroke_width=12, stroke_linecap="round"))
    doc.add(path("M18 78 L78 18", stroke="#D9A064", stroke_width=7, stroke_linecap="round"))
    doc.add(rect(6, 6, 84, 84, 12, fill="none", stroke="#8E5A2C", stroke_width=10, opacity=0.9))
    doc.add(rect(6, 6, 84, 84, 12, fill="none", stroke=WOOD_D, stroke_width=3))
    for x, y in ((16, 16), (80, 16), (16, 80), (80, 80)):
        doc.add(circle(x, y, 3.2, fill="#F3E0C0", stroke=WOOD_D, stroke_width=1.2))
    doc.add(gloss(doc, 30, 20, 16, 5, -10, 0.45))
    out("itemicon", "prop_6", doc, "wooden box barrier (broken by clears next to it)")


def make_scrap(out):
    doc = Doc(96, 96)
    d = rounded_poly([(10, 22), (40, 8), (86, 18), (90, 60), (70, 90), (20, 86), (6, 56)], 8)
    doc.add(shadowed(d))
    doc.add(path(d, fill=doc.rad([(0, "#E6EBF2"), (0.6, "#9AA6B8"), (1, "#5E6A80")], cx=0.35, cy=0.3, r=0.8),
                 stroke="#3C465A", stroke_width=3, stroke_linejoin="round"))
    doc.add(path("M20 40 L44 30 M56 74 L78 62 M18 64 L30 72", stroke="#4A5468", stroke_width=2.5, stroke_linecap="round", opacity=0.6))
    for x, y in ((20, 28), (78, 26), (80, 60), (26, 78)):
        doc.add(circle(x, y, 3.5, fill="#C8D0DC", stroke="#3C465A", stroke_width=1.5))
    cols = [t[1] for t in TILES]
    for i, c in enumerate(cols):
        a0, a1 = math.radians(-90 + i * 60), math.radians(-90 + (i + 1) * 60)
        r = 19
        doc.add(path("M48 50 L%.2f %.2f A%d %d 0 0 1 %.2f %.2f Z" % (48 + r * math.cos(a0), 50 + r * math.sin(a0), r, r,
                                                                       48 + r * math.cos(a1), 50 + r * math.sin(a1)), fill=c))
    doc.add(circle(48, 50, 19, fill="none", stroke="#3C465A", stroke_width=3))
    doc.add(circle(48, 50, 7, fill="#FFFFFF", stroke="#3C465A", stroke_width=2))
    doc.add(gloss(doc, 32, 24, 16, 6, -20, 0.6))
    out("itemicon", "prop_5", doc, "scrap barrier: metal plate with a rainbow hub (links with any colour)")


def make_duck(out):
    doc = Doc(96, 96)
    body = "M14 58 C14 44 28 42 40 48 C46 38 60 40 72 46 C84 42 90 50 86 58 C92 80 70 90 48 90 C26 90 12 78 14 58 Z"
    doc.add(ellipse(50, 90, 34, 5, fill="#000000", opacity=0.22))
    yel = doc.rad([(0, "#FFF6A8"), (0.5, "#FFD52E"), (1, "#E8A000")], cx=0.4, cy=0.35, r=0.75)
    doc.add(path(body, fill=yel, stroke="#A86A00", stroke_width=3, stroke_linejoin="round"))
    doc.add(path("M36 64 C44 74 60 74 70 64", fill="none", stroke="#C98400", stroke_width=3, stroke_linecap="round"))
    doc.add(circle(40, 32, 20, fill=doc.rad([(0, "#FFF6A8"), (0.55, "#FFD52E"), (1, "#E8A000")], cx=0.4, cy=0.35, r=0.7),
                   stroke="#A86A00", stroke_width=3))
    doc.add(path("M18 34 C10 32 6 38 10 42 C14 46 22 42 24 40 Z", fill="#FF8C1A", stroke="#A9460A", stroke_width=2.5, stroke_linejoin="round"))
    doc.add(circle(36, 28, 5, fill="#2A1A10"))
    doc.add(circle(34.5, 26.5, 1.8, fill="#FFFFFF"))
    doc.add(ellipse(46, 40, 6, 3.5, fill="#FF9A8A", opacity=0.6))
    doc.add(gloss(doc, 44, 20, 8, 4, -20, 0.7))
    out("itemicon", "Special_Candy", doc, "duck barrier (falls; collected at the bottom row)")


def mini_emblem(doc, t, cx, cy, s):
    return tile_body(doc, t, cx, cy, s, stroke=3, shadow=False)


def make_single_color(out):
    for i, t in enumerate(TILES):
        word, base, light, dark, shape = t
        doc = Doc(96, 96)
        basket = "M10 36 L86 36 L78 86 Q77 90 72 90 L24 90 Q19 90 18 86 Z"
        doc.add(shadowed(basket))
        doc.add(path("M22 38 C22 4 74 4 74 38", fill="none", stroke=dark, stroke_width=9, stroke_linecap="round"))
        doc.add(path("M22 38 C22 4 74 4 74 38", fill="none", stroke=light, stroke_width=4, stroke_linecap="round"))
        doc.add(path(basket, fill=doc.lin([(0, base), (1, darken(base, 0.3))]), stroke=dark, stroke_width=3, stroke_linejoin="round"))
        for k, y in enumerate((48, 60, 72, 84)):
            xs = 13 + (y - 36) * 0.16
            for j in range(6):
                x = xs + j * ((96 - 2 * xs) / 6.0)
                if (j + k) % 2 == 0:
                    doc.add(rect(x + 1, y - 7, (96 - 2 * xs) / 6.0 - 2, 10, 4, fill=light, opacity=0.45))
        doc.add(rect(6, 30, 84, 12, 6, fill=doc.lin([(0, light), (1, base)]), stroke=dark, stroke_width=3))
        doc.add(circle(48, 64, 20, fill="#FFFFFF", stroke=dark, stroke_width=3))
        for e in mini_emblem(doc, t, 48, 64, 0.34):
            doc.add(e)
        out("itemicon", "singleColor_%d" % i, doc, "single-colour barrier (basket) of colour %d, %s" % (i, word))


def rocket_shape(doc, t, cx, cy, s, flame=True, porthole=True):
    word, base, light, dark, shape = t
    P = lambda x, y: "%.2f %.2f" % (cx + (x - 48) * s, cy + (y - 48) * s)
    out = []
    if flame:
        out.append(path("M%s C%s %s %s C%s %s %s Z" % (P(38, 70), P(36, 86), P(48, 98), P(48, 98), P(48, 98), P(60, 86), P(58, 70)),
                        fill=doc.lin([(0, "#FFF4A0"), (0.5, "#FFB020"), (1, "#FF5A1A", 0.2)])))
    out.append(path("M%s L%s L%s L%s Z" % (P(34, 54), P(22, 74), P(36, 72), P(38, 60)), fill=dark, stroke=dark, stroke_width=2 * s, stroke_linejoin="round"))
    out.append(path("M%s L%s L%s L%s Z" % (P(62, 54), P(74, 74), P(60, 72), P(58, 60)), fill=dark, stroke=dark, stroke_width=2 * s, stroke_linejoin="round"))
    body = "M%s C%s %s %s L%s L%s C%s %s %s Z" % (P(48, 6), P(66, 20), P(64, 46), P(61, 72), P(61, 72), P(35, 72), P(32, 46), P(30, 20), P(48, 6))
    out.append(path(body, fill=doc.lin([(0, light), (0.5, base), (1, darken(base, 0.25))], 0, 0, 1, 0), stroke=dark, stroke_width=3 * s, stroke_linejoin="round"))
    out.append(path("M%s L%s" % (P(35, 62), P(61, 62)), stroke=dark, stroke_width=2 * s, opacity=0.6))
    if porthole:
        out.append(circle(cx, cy - 14 * s, 8 * s, fill="#DFF3FF", stroke=dark, stroke_width=2.5 * s))
        out.append(circle(cx - 2.5 * s, cy - 16.5 * s, 2.5 * s, fill="#FFFFFF"))
    return out


def make_rockets(out):
    for i, t in enumerate(TILES):
        word, base, light, dark, shape = t
        doc = Doc(96, 96)
        pad = rounded_poly([(6, 66), (90, 66), (84, 92), (12, 92)], 6)
        doc.add(shadowed(pad))
        for e in rocket_shape(doc, t, 48, 42, 0.86, flame=False, porthole=False):
            doc.add(e)
        doc.add(circle(48, 36, 12, fill="#FFFFFF", stroke=dark, stroke_width=3))
        for e in mini_emblem(doc, t, 48, 36, 0.2):
            doc.add(e)
        doc.add(path(pad, fill=doc.lin([(0, "#8C98B0"), (1, "#56627A")]), stroke="#2E3850", stroke_width=3, stroke_linejoin="round"))
        doc.add(rect(14, 71, 68, 5, 2.5, fill="#FFFFFF", opacity=0.25))
        out("itemicon", "rocket_%d" % i, doc, "rocket barrier of colour %d, %s (launches rockets when destroyed)" % (i, word))

        doc = Doc(96, 96)
        for e in rocket_shape(doc, t, 48, 46, 0.9):
            doc.add(e)
        for e in mini_emblem(doc, t, 48, 57, 0.17):
            doc.add(e)
        out("itemicon", "singleRocket_%d" % i, doc, "flying rocket of colour %d, %s; points up" % (i, word))


def make_overlays(out):
    doc = Doc(96, 96)
    doc.add(circle(48, 48, 45, fill=doc.rad([(0, "#BFF4FF", 0.05), (0.75, "#9BE8FF", 0.22), (0.95, "#FFFFFF", 0.55), (1, "#FFFFFF", 0.0)])))
    doc.add(circle(48, 48, 44, fill="none", stroke="#E8FCFF", stroke_width=2.5, stroke_opacity=0.85))
    doc.add(path("M20 40 A30 30 0 0 1 44 18", fill="none", stroke="#FFFFFF", stroke_width=5, stroke_linecap="round", opacity=0.85))
    doc.add(circle(26, 58, 3, fill="#FFFFFF", opacity=0.6))
    doc.add(path("M70 76 A30 30 0 0 0 80 60", fill="none", stroke="#FFFFFF", stroke_width=3, stroke_linecap="round", opacity=0.5))
    out("itemicon", "special_0", doc, "bubble overlay: translucent, drawn over a tile; goal icon of bubbles")

    doc = Doc(96, 96)
    honey = ("M8 26 C8 12 20 6 48 6 C76 6 88 12 88 26 L88 62 C88 70 82 70 80 64 C78 76 70 80 68 70 "
             "C66 88 52 92 50 76 C48 84 40 86 38 74 C34 82 24 80 26 68 C20 74 8 72 8 60 Z")
    doc.add(path(honey, fill=doc.lin([(0, "#FFD36A", 0.72), (1, "#F09A10", 0.8)]), stroke="#B8680A", stroke_width=3, stroke_linejoin="round"))
    for cx, cy in ((30, 28), (52, 24), (70, 36), (40, 46), (62, 54)):
        doc.add(path(rounded_poly([(cx + 9 * math.cos(math.radians(a)), cy + 9 * math.sin(math.radians(a))) for a in range(0, 360, 60)], 2),
                     fill="none", stroke="#B8680A", stroke_width=2, opacity=0.35))
    doc.add(gloss(doc, 30, 16, 18, 5, -8, 0.7))
    doc.add(circle(70, 20, 3, fill="#FFFFFF", opacity=0.7))
    out("itemicon", "special_1", doc, "honey overlay: sticky cover that locks a tile; goal icon of honey")


def coin(doc, cx, cy, r):
    out = [ellipse(cx, cy + r * 0.12, r, r, fill="#000000", opacity=0.22)]
    out.append(circle(cx, cy, r, fill=doc.rad([(0, "#FFF6B0"), (0.6, "#FFC93C"), (1, "#E09000")], cx=0.38, cy=0.32, r=0.8), stroke="#B97806", stroke_width=r * 0.07))
    out.append(circle(cx, cy, r * 0.74, fill="none", stroke="#D99400", stroke_width=r * 0.06))
    out.append(path(rounded_poly(star_pts(cx, cy + r * 0.04, r * 0.48, r * 0.22), r * 0.05), fill="#FFE680", stroke="#C98400", stroke_width=r * 0.05, stroke_linejoin="round"))
    out.append(gloss(doc, cx - r * 0.35, cy - r * 0.45, r * 0.35, r * 0.15, -30, 0.75))
    return out


def make_items(out):
    doc = Doc(128, 128)
    for e in coin(doc, 64, 62, 52):
        doc.add(e)
    out("itemicon", "item_0", doc, "gold coin (item 0, gold)")

    doc = Doc(128, 128)  # hammer
    doc.add(group([path("M50 60 L100 110", stroke="#5A3418", stroke_width=18, stroke_linecap="round"),
                   path("M50 60 L100 110", stroke=WOOD, stroke_width=11, stroke_linecap="round"),
                   path("M50 60 L96 106", stroke=WOOD_L, stroke_width=3, stroke_linecap="round", opacity=0.7)]))
    head = rounded_poly([(18, 46), (58, 6), (84, 32), (44, 72)], 8)
    doc.add(shadowed(head))
    doc.add(path(head, fill=doc.lin([(0, "#FF8A7A"), (0.5, "#E8413C"), (1, "#9A1A1E")], 0, 0, 1, 1), stroke="#6A0E14", stroke_width=4, stroke_linejoin="round"))
    doc.add(path(rounded_poly([(12, 52), (24, 40), (50, 66), (38, 78)], 4), fill="#C8D0DC", stroke="#3C465A", stroke_width=3.5, stroke_linejoin="round"))
    doc.add(path(rounded_poly([(52, 12), (64, 0), (90, 26), (78, 38)], 4), fill="#C8D0DC", stroke="#3C465A", stroke_width=3.5, stroke_linejoin="round"))
    doc.add(gloss(doc, 48, 30, 16, 5, -45, 0.6))
    out("itemicon", "item_1", doc, "hammer booster (item 1): removes one tile")

    doc = Doc(128, 128)  # brush
    doc.add(path("M70 58 L110 98", stroke="#1F3D7A", stroke_width=20, stroke_linecap="round"))
    doc.add(path("M70 58 L110 98", stroke="#3D8EF0", stroke_width=13, stroke_linecap="round"))
    doc.add(path("M72 58 L104 90", stroke="#9CCBFF", stroke_width=3, stroke_linecap="round"))
    doc.add(path(rounded_poly([(48, 50), (62, 36), (80, 54), (66, 68)], 4), fill="#C8D0DC", stroke="#3C465A", stroke_width=3.5, stroke_linejoin="round"))
    bristles = "M50 38 C36 28 20 22 12 12 C10 28 18 44 28 56 C36 64 44 64 60 56 Z"
    doc.add(path(bristles, fill=doc.lin([(0, "#FF6AD5"), (0.5, "#FFCC22"), (1, "#3CC24E")], 0, 0, 1, 1), stroke="#5A2A60", stroke_width=3.5, stroke_linejoin="round"))
    doc.add(path("M18 92 C10 104 14 114 22 114 C30 114 34 104 22 92 Z", fill="#FF6AD5", stroke="#8A1A70", stroke_width=3, stroke_linejoin="round"))
    doc.add(circle(20, 106, 2.5, fill="#FFFFFF", opacity=0.8))
    out("itemicon", "item_3", doc, "brush booster (item 3): recolours one tile")

    doc = Doc(128, 128)  # rainbow orb
    doc.add(ellipse(64, 116, 40, 7, fill="#000000", opacity=0.22))
    for k, t in enumerate(reversed(TILES)):
        r = 52 - k * 7.5
        doc.add(circle(64, 62, r, fill=t[1]))
    doc.add(circle(64, 62, 52, fill=doc.rad([(0, "#FFFFFF", 0.55), (0.5, "#FFFFFF", 0.05), (1, "#000000", 0.25)], cx=0.38, cy=0.32, r=0.75),
                   stroke="#3A1A6A", stroke_width=4))
    doc.add(gloss(doc, 44, 38, 20, 10, -30, 0.8))
    doc.add(path(rounded_poly(star_pts(86, 84, 12, 3, 4), 1), fill="#FFFFFF", opacity=0.9))
    out("itemicon", "item_2", doc, "rainbow orb booster (item 2): clears every tile of one colour")

    doc = Doc(128, 128)  # swirl arrows
    for col, w in (("#0F5A4A", 20), ("#2ED3A0", 12)):
        doc.add(path("M24 66 A40 40 0 0 1 96 40", fill="none", stroke=col, stroke_width=w, stroke_linecap="round"))
        doc.add(path("M104 62 A40 40 0 0 1 32 88", fill="none", stroke=col, stroke_width=w, stroke_linecap="round"))
    for col, grow in (("#0F5A4A", 4), ("#2ED3A0", 0)):
        doc.add(path(arrow_head(96, 40, -40, 22 + grow), fill=col, stroke=col, stroke_width=3 + grow, stroke_linejoin="round"))
        doc.add(path(arrow_head(32, 88, 140, 22 + grow), fill=col, stroke=col, stroke_width=3 + grow, stroke_linejoin="round"))
    doc.add(path("M30 56 A36 36 0 0 1 70 28", fill="none", stroke="#FFFFFF", stroke_width=3, stroke_linecap="round", opacity=0.6))
    out("itemicon", "item_4", doc, "swirl arrows booster (item 4): reshuffles the board")

    for name, rot, desc in (("item_5", 0, "row rocket pre-level booster (item 5): places a row-clear special"),
                            ("item_6", 90, "column rocket pre-level booster (item 6): places a column-clear special")):
        doc = Doc(128, 128)
        t = TILES[2] if rot == 0 else TILES[0]
        rot_items = [group(rocket_shape(doc, t, 90, 64, 0.62), transform="rotate(90 90 64)"),
                     group(rocket_shape(doc, t, 38, 64, 0.62), transform="rotate(-90 38 64)")]
        doc.add(circle(64, 64, 56, fill=doc.rad([(0, "#FFFFFF", 0.45), (1, "#FFFFFF", 0)])))
        doc.add(group(rot_items, transform="rotate(%d 64 64)" % rot))
        out("itemicon", name, doc, desc)

    doc = Doc(128, 128)  # bomb
    doc.add(ellipse(60, 116, 40, 7, fill="#000000", opacity=0.25))
    doc.add(path("M78 34 C84 20 96 16 104 22", fill="none", stroke="#7A4A22", stroke_width=5, stroke_linecap="round"))
    doc.add(rect(66, 28, 22, 18, 4, fill="#56627A", stroke="#2E3850", stroke_width=3, transform="rotate(35 77 37)"))
    doc.add(circle(58, 72, 42, fill=doc.rad([(0, "#7A6AD9"), (0.5, "#3A2F8A"), (1, "#1A1448")], cx=0.35, cy=0.3, r=0.8), stroke="#120E30", stroke_width=4))
    doc.add(gloss(doc, 44, 52, 14, 8, -35, 0.7))
    doc.add(path(rounded_poly(star_pts(106, 20, 16, 6, 6), 2), fill="#FFC93C"))
    doc.add(path(rounded_poly(star_pts(106, 20, 8, 3, 6), 1), fill="#FFFFFF"))
    out("itemicon", "item_7", doc, "bomb pre-level booster (item 7): places an area-clear special")


def make_small_icons(out):
    doc = Doc(96, 96)  # moves: footsteps
    for cx, cy, rot in ((34, 58, -15), (62, 36, 15)):
        parts = [ellipse(cx, cy, 12, 17, fill="#FFFFFF", stroke="#2E3A78", stroke_width=3)]
        for k, (dx, dy) in enumerate(((-9, -22), (-3, -25), (3, -25), (9, -22))):
            parts.append(circle(cx + dx, cy + dy, 3.2, fill="#FFFFFF", stroke="#2E3A78", stroke_width=2))
        doc.add(group(parts, transform="rotate(%d %d %d)" % (rot, cx, cy)))
    out("itemicon", "icon_move", doc, "moves icon (footsteps)")

    doc = Doc(96, 96)
    d = rounded_poly(star_pts(48, 51, 44, 21), 6)
    doc.add(shadowed(d))
    doc.add(path(d, fill=doc.rad([(0, "#FFF6B0"), (0.6, "#FFC93C"), (1, "#E09000")], cx=0.4, cy=0.35, r=0.7), stroke="#B97806", stroke_width=3, stroke_linejoin="round"))
    doc.add(gloss(doc, 38, 34, 10, 5))
    out("itemicon", "icon_star", doc, "star icon")

    doc = Doc(96, 96)
    for e in lock(doc, 48, 52, 1.0):
        doc.add(e)
    out("itemicon", "icon_lock", doc, "padlock icon")


def lock(doc, cx, cy, s):
    P = lambda x, y: (cx + (x - 48) * s, cy + (y - 52) * s)
    out = [path("M%g %g L%g %g A%g %g 0 0 1 %g %g L%g %g" % (P(30, 46) + P(30, 30) + (18 * s, 18 * s) + P(66, 30) + P(66, 46)),
                fill="none", stroke="#3C465A", stroke_width=14 * s, stroke_linecap="round"),
           path("M%g %g L%g %g A%g %g 0 0 1 %g %g L%g %g" % (P(30, 46) + P(30, 30) + (18 * s, 18 * s) + P(66, 30) + P(66, 46)),
                fill="none", stroke="#C8D0DC", stroke_width=7 * s, stroke_linecap="round")]
    x, y = P(18, 44)
    out.append(rect(x, y + 4 * s, 60 * s, 46 * s, 10 * s, fill="#000000", opacity=0.25))
    out.append(rect(x, y, 60 * s, 46 * s, 10 * s, fill=doc.lin([(0, "#FFE27A"), (1, "#E09000")]), stroke="#8A5A00", stroke_width=3.5 * s))
    kx, ky = P(48, 64)
    out.append(circle(kx, ky, 6 * s, fill="#5A3A00"))
    out.append(path("M%g %g L%g %g" % (kx, ky, kx, ky + 12 * s), stroke="#5A3A00", stroke_width=5 * s, stroke_linecap="round"))
    return out


# ---------------------------------------------------------------- 5. battle: level background and HUD

def soft_blobs(doc, blobs):
    for cx, cy, r, col, op in blobs:
        doc.add(circle(cx, cy, r, fill=doc.rad([(0, col, op), (1, col, 0)])))


def make_battle(out):
    doc = Doc(1024, 1820)
    doc.add(rect(0, 0, 1024, 1820, 0, fill=doc.lin([(0, "#232A66"), (0.55, "#24508F"), (1, "#2F6FB2")])))
    soft_blobs(doc, [(120, 260, 380, "#6A5AD9", 0.35), (920, 520, 420, "#2ED3D9", 0.18),
                     (200, 1400, 460, "#8A3FD9", 0.22), (900, 1650, 380, "#FFC98A", 0.12), (520, 900, 520, "#3D8EF0", 0.15)])
    doc.add(path("M0 1500 C260 1420 420 1560 640 1500 C820 1450 930 1470 1024 1440 L1024 1820 L0 1820 Z", fill="#1B2250", opacity=0.35))
    doc.add(path("M0 1620 C220 1560 480 1680 700 1620 C860 1580 960 1600 1024 1580 L1024 1820 L0 1820 Z", fill="#141A3E", opacity=0.4))
    import random
    rnd = random.Random(7)
    for _ in range(40):
        x, y, r = rnd.uniform(0, 1024), rnd.uniform(0, 1300), rnd.uniform(1.5, 4)
        doc.add(circle(x, y, r, fill="#FFFFFF", opacity=round(rnd.uniform(0.25, 0.7), 2)))
    out("battle", "bg_level", doc, "level background: calm night-blue gradient with soft shapes")

    w, h = 720, 914
    doc = Doc(w, h)
    doc.add(rect(4, 10, w - 8, h - 12, 44, fill="#000000", opacity=0.25))
    doc.add(rect(4, 4, w - 8, h - 12, 44, fill="#141A3E", opacity=0.55))
    doc.add(rect(4, 4, w - 8, h - 12, 44, fill="none", stroke=doc.lin([(0, "#8CCBFF"), (1, "#3A4AA0")]), stroke_width=8))
    doc.add(rect(14, 14, w - 28, h - 32, 36, fill="none", stroke="#FFFFFF", stroke_width=2, stroke_opacity=0.18))
    out("battle", "board_frame", doc, "frame around the 7 x 9 board (inner area about 676 x 869)")

    doc = Doc(1024, 220)
    doc.add(path("M0 0 H1024 V160 Q1024 210 974 210 H50 Q0 210 0 160 Z", fill="#000000", opacity=0.25, transform="translate(0 6)"))
    doc.add(path("M0 0 H1024 V160 Q1024 210 974 210 H50 Q0 210 0 160 Z", fill=doc.lin([(0, "#3A4AA0"), (1, "#263278")]), stroke="#141A3E", stroke_width=4))
    doc.add(path("M20 12 H1004", stroke="#FFFFFF", stroke_width=4, stroke_linecap="round", opacity=0.2))
    # The goal box holds up to four goal slots (4 x 110 + spacing) with a margin.
    doc.add(rect(268, 24, 488, 162, 40, fill="#141A3E", opacity=0.5, stroke="#8CCBFF", stroke_width=3, stroke_opacity=0.5))
    out("battle", "hud_top", doc, "top bar of the level screen (level and goals in the middle box)")

    doc = Doc(140, 160)
    doc.add(rect(4, 6, 132, 150, 26, fill="#000000", opacity=0.2))
    doc.add(rect(4, 2, 132, 150, 26, fill=doc.lin([(0, "#FFFFFF", 0.22), (1, "#FFFFFF", 0.08)]), stroke="#FFFFFF", stroke_width=3, stroke_opacity=0.35))
    out("battle", "goal_slot", doc, "one goal counter's slot")

    doc = Doc(150, 150)
    doc.add(circle(75, 80, 68, fill="#000000", opacity=0.25))
    doc.add(circle(75, 74, 68, fill=doc.lin([(0, "#FFF4E0"), (1, "#F2C98A")]), stroke="#C98F52", stroke_width=5))
    doc.add(circle(75, 74, 56, fill=doc.rad([(0, "#FFFFFF"), (1, "#FFE8C0")], cx=0.4, cy=0.3, r=0.8), stroke="#E8B679", stroke_width=3))
    doc.add(gloss(doc, 54, 42, 24, 8, -20, 0.7))
    out("battle", "booster_btn", doc, "round booster button ground (icon drawn on top)")

    doc = Doc(600, 40)
    doc.add(rect(2, 2, 596, 36, 18, fill="#141A3E", opacity=0.7, stroke="#0B1030", stroke_width=3))
    doc.add(rect(6, 5, 588, 10, 5, fill="#FFFFFF", opacity=0.08))
    out("battle", "bar_bg", doc, "score bar track")
    doc = Doc(600, 40)
    doc.add(rect(2, 2, 596, 36, 18, fill=doc.lin([(0, "#FFF06A"), (0.5, "#FFC93C"), (1, "#E8900A")]), stroke="#B97806", stroke_width=3))
    doc.add(rect(10, 6, 580, 9, 4.5, fill="#FFFFFF", opacity=0.5))
    out("battle", "bar_fill", doc, "score bar fill (drawn with a fill amount)")
    doc = Doc(56, 56)
    d = rounded_poly(star_pts(28, 30, 26, 12), 3.5)
    doc.add(path(d, fill=doc.rad([(0, "#FFF6B0"), (1, "#FFC93C")]), stroke="#8A5A00", stroke_width=3, stroke_linejoin="round"))
    out("battle", "bar_star", doc, "star marker on the score bar")


# ---------------------------------------------------------------- 6. welcome: lobby and map

def make_welcome(out):
    doc = Doc(1024, 1820)
    doc.add(rect(0, 0, 1024, 1820, 0, fill=doc.lin([(0, "#3A6FD0"), (0.5, "#A8DAF8"), (1, "#A8DAF8")])))
    soft_blobs(doc, [(180, 200, 300, "#FFFFFF", 0.25), (860, 420, 260, "#FFF4A0", 0.3)])
    for cx, cy, s in ((200, 320, 1.0), (760, 200, 0.8), (560, 520, 0.6)):
        parts = [ellipse(cx, cy, 110 * s, 40 * s, fill="#FFFFFF"), circle(cx - 40 * s, cy - 24 * s, 46 * s, fill="#FFFFFF"),
                 circle(cx + 30 * s, cy - 34 * s, 56 * s, fill="#FFFFFF")]
        doc.add(group(parts, opacity=0.8))
    doc.add(path("M0 800 C160 740 300 760 420 800 C560 850 760 720 1024 760 L1024 1820 L0 1820 Z", fill="#8FD49A", opacity=0.8))
    doc.add(path("M0 860 C200 780 380 800 560 860 C720 910 880 820 1024 800 L1024 1820 L0 1820 Z", fill="#5CBF6E"))
    doc.add(path("M0 1100 C240 1020 520 1140 760 1080 C880 1050 960 1040 1024 1060 L1024 1820 L0 1820 Z", fill="#4AAE60"))
    doc.add(path("M0 1420 C300 1340 560 1460 1024 1380 L1024 1820 L0 1820 Z", fill="#3C9A58"))
    import random
    rnd = random.Random(3)
    for _ in range(26):
        x, y = rnd.uniform(30, 990), rnd.uniform(900, 1780)
        c = rnd.choice([t[1] for t in TILES])
        doc.add(circle(x, y, rnd.uniform(5, 9), fill=c, opacity=0.8))
        doc.add(circle(x, y, 3, fill="#FFFFFF", opacity=0.8))
    out("welcome", "bg_lobby", doc, "lobby background: sky, clouds, rolling hills with flowers")

    for name, fill, ring, desc in (("map_node_open", "#3D8EF0", "#1F3D7A", "level map node, played/open"),
                                   ("map_node_locked", "#9AA6B8", "#4A5468", "level map node, locked"),
                                   ("map_node_current", "#FFC93C", "#8A5A00", "level map node, the current level")):
        doc = Doc(120, 120)
        if name == "map_node_current":
            doc.add(circle(60, 60, 60, fill=doc.rad([(0.6, "#FFF4A0", 0.8), (1, "#FFF4A0", 0)])))
        doc.add(ellipse(60, 92, 40, 12, fill="#000000", opacity=0.25))
        doc.add(circle(60, 60, 42, fill=doc.rad([(0, lighten(fill, 0.55)), (0.6, fill), (1, darken(fill, 0.2))], cx=0.4, cy=0.32, r=0.75), stroke=ring, stroke_width=5))
        doc.add(circle(60, 60, 32, fill="none", stroke="#FFFFFF", stroke_width=3, stroke_opacity=0.5))
        doc.add(gloss(doc, 46, 40, 16, 7, -25, 0.65))
        if name == "map_node_locked":
            # A small padlock at the lower right leaves the middle to the level's number.
            for e in lock(doc, 92, 90, 0.34):
                doc.add(e)
        out("welcome", name, doc, desc)
    # The current level's ring, drawn round its node (and pulsed by the map).
    doc = Doc(150, 150)
    doc.add(circle(75, 75, 66, fill="none", stroke="#FFFFFF", stroke_width=12, stroke_opacity=0.35))
    doc.add(circle(75, 75, 66, fill="none", stroke=doc.lin([(0, "#FFF4A0"), (1, "#FFB020")]), stroke_width=7))
    out("welcome", "map_node_ring", doc, "ring round the current level's node on the level map")
    # The level map's own panel: opaque night blue, framed, sliced (48-unit corners).
    doc = Doc(400, 400)
    doc.add(rect(4, 10, 392, 386, 48, fill="#000000", opacity=0.3))
    doc.add(rect(4, 4, 392, 386, 48, fill=doc.lin([(0, "#26306A"), (1, "#161C48")]), stroke=doc.lin([(0, "#8CCBFF"), (1, "#3A4AA0")]), stroke_width=8))
    doc.add(rect(16, 16, 368, 362, 38, fill="none", stroke="#FFFFFF", stroke_width=2, stroke_opacity=0.18))
    out("welcome", "map_panel", doc, "opaque framed panel of the level map (sliced, 48-unit corners)")
    doc = Doc(32, 32)
    doc.add(circle(16, 18, 12, fill="#000000", opacity=0.2))
    doc.add(circle(16, 15, 12, fill="#FFF4E0", stroke="#C98F52", stroke_width=3))
    out("welcome", "map_path_dot", doc, "dot of the path between map nodes")

    doc = Doc(1024, 200)
    doc.add(path("M0 40 Q0 0 40 0 H984 Q1024 0 1024 40 V200 H0 Z", fill=doc.lin([(0, "#3A4AA0"), (1, "#1B2250")]), stroke="#141A3E", stroke_width=4))
    doc.add(path("M30 10 H994", stroke="#FFFFFF", stroke_width=4, stroke_linecap="round", opacity=0.2))
    out("welcome", "menu_bar", doc, "lobby bottom menu bar")

    for key, desc in (("shop", "shop page (bag)"), ("main", "main page (house)"), ("rank", "leaderboard page (trophy)")):
        for on in (False, True):
            doc = Doc(128, 128)
            if on:
                doc.add(circle(64, 64, 64, fill=doc.rad([(0, "#FFF4A0", 0.7), (1, "#FFF4A0", 0)])))
            for e in menu_glyph(doc, key, on):
                doc.add(e)
            name = "menu_%s%s" % (key, "_on" if on else "")
            out("welcome", name, doc, "bottom menu icon: %s%s" % (desc, ", selected" if on else ""))

    doc = Doc(420, 150)
    for e in pill_button(doc, 420, 150, "#45C94D"):
        doc.add(e)
    out("welcome", "btn_start", doc, "big green start button (label drawn on it)")

    doc = Doc(200, 40)
    doc.add(rect(0, 4, 200, 36, 18, fill="#000000", opacity=0.25))
    doc.add(rect(2, 2, 196, 34, 17, fill="#141A3E", stroke="#0B0F26", stroke_width=4))
    out("welcome", "bar_bg", doc, "star meter: the empty track")
    doc = Doc(192, 28)
    doc.add(rect(0, 0, 192, 28, 14, fill=doc.lin([(0, "#FFF0A0"), (1, "#FFC93C")]), stroke="#B97806", stroke_width=3))
    doc.add(path("M14 8 H178", stroke="#FFFFFF", stroke_width=4, stroke_linecap="round", opacity=0.5))
    out("welcome", "bar_fill", doc, "star meter: the gold fill (drawn filled from the left)")


def menu_glyph(doc, key, on):
    dark = "#1B2250"
    o = []
    if key == "shop":
        body = rounded_poly([(26, 48), (102, 48), (94, 108), (34, 108)], 10)
        o.append(path("M44 52 V40 A20 20 0 0 1 84 40 V52", fill="none", stroke=dark, stroke_width=12, stroke_linecap="round"))
        o.append(path("M44 52 V40 A20 20 0 0 1 84 40 V52", fill="none", stroke="#FFFFFF", stroke_width=5, stroke_linecap="round"))
        o.append(path(body, fill=doc.lin([(0, "#FF8A7A" if on else "#F0504A"), (1, "#B8282E")]), stroke=dark, stroke_width=5, stroke_linejoin="round"))
        for e in coin(doc, 64, 80, 16):
            o.append(e)
    elif key == "main":
        roof = rounded_poly([(64, 14), (114, 60), (14, 60)], 8)
        o.append(rect(28, 54, 72, 56, 8, fill=doc.lin([(0, "#FFF4E0"), (1, "#E8C898")]), stroke=dark, stroke_width=5))
        o.append(path(roof, fill=doc.lin([(0, "#FF8A7A" if on else "#F0504A"), (1, "#B8282E")]), stroke=dark, stroke_width=5, stroke_linejoin="round"))
        o.append(rect(54, 76, 20, 34, 6, fill="#7A4A22", stroke=dark, stroke_width=4))
    else:
        o.append(path("M36 22 H92 V48 A28 28 0 0 1 36 48 Z", fill=doc.lin([(0, "#FFF06A"), (1, "#E09000")]), stroke=dark, stroke_width=5, stroke_linejoin="round"))
        o.append(path("M36 30 C18 30 18 54 40 58 M92 30 C110 30 110 54 88 58", fill="none", stroke=dark, stroke_width=5, stroke_linecap="round"))
        o.append(rect(56, 74, 16, 18, 2, fill="#E09000", stroke=dark, stroke_width=4))
        o.append(rect(40, 90, 48, 16, 5, fill="#7A4A22", stroke=dark, stroke_width=4))
        o.append(path(rounded_poly(star_pts(64, 44, 11, 5), 1.5), fill="#FFFFFF", opacity=0.85))
    if not on:
        o = [group(o, opacity=0.8)]
    return o


# ---------------------------------------------------------------- 7. common UI

def pill_button(doc, w, h, base):
    r = h * 0.45
    lip = 10 if h > 80 else 6
    dark = darken(base, 0.35)
    return [rect(2, lip + 2, w - 4, h - lip - 4, r, fill="#000000", opacity=0.25),
            rect(2, lip, w - 4, h - lip - 4, r, fill=dark),
            rect(2, 2, w - 4, h - lip - 4, r, fill=doc.lin([(0, lighten(base, 0.3)), (0.5, base), (1, darken(base, 0.08))]), stroke=dark, stroke_width=4),
            rect(r * 0.5, 8, w - r, (h - lip) * 0.3, (h - lip) * 0.15, fill="#FFFFFF", opacity=0.35)]


def round_badge(doc, s, base):
    c = s / 2
    dark = darken(base, 0.35)
    return [circle(c, c + 4, c - 4, fill="#000000", opacity=0.25),
            circle(c, c, c - 4, fill=doc.lin([(0, lighten(base, 0.3)), (1, darken(base, 0.1))]), stroke=dark, stroke_width=4),
            gloss(doc, c * 0.7, c * 0.55, c * 0.38, c * 0.16, -25, 0.55)]


def make_ui(out):
    for col, base in (("green", "#45C94D"), ("blue", "#3D8EF0"), ("red", "#F0504A"), ("yellow", "#FFC83D")):
        doc = Doc(300, 110)
        for e in pill_button(doc, 300, 110, base):
            doc.add(e)
        out("common", "btn_" + col, doc, "%s button (label drawn on it)" % col)

    doc = Doc(96, 96)
    for e in round_badge(doc, 96, "#F0504A"):
        doc.add(e)
    for col, w in (("#7A1A1A", 14), ("#FFFFFF", 8)):
        doc.add(path("M34 34 L62 62 M62 34 L34 62", stroke=col, stroke_width=w, stroke_linecap="round"))
    out("common", "btn_close", doc, "round red close button with a cross")
    doc = Doc(110, 110)
    for e in round_badge(doc, 110, "#3D8EF0"):
        doc.add(e)
    out("common", "btn_round", doc, "plain round blue button (icon drawn on it)")

    doc = Doc(800, 600)
    doc.add(rect(6, 16, 788, 578, 48, fill="#000000", opacity=0.3))
    doc.add(rect(6, 6, 788, 578, 48, fill="#C98F52"))
    doc.add(rect(16, 16, 768, 556, 40, fill=doc.lin([(0, "#FFFFFF"), (0.2, "#FFF4E0"), (1, "#FBE6C4")])))
    doc.add(rect(16, 16, 768, 556, 40, fill="none", stroke="#FFFFFF", stroke_width=3, stroke_opacity=0.7))
    out("common", "panel", doc, "cream window panel")
    doc = Doc(800, 140)
    ribbon = "M40 20 H760 L790 70 L760 120 H40 L10 70 Z"
    doc.add(path(ribbon, fill="#000000", opacity=0.25, transform="translate(0 6)"))
    doc.add(path(ribbon, fill=doc.lin([(0, "#FFC98A"), (0.5, "#FF9F43"), (1, "#E07A20")]), stroke="#C4621A", stroke_width=4, stroke_linejoin="round"))
    doc.add(path("M50 34 H750", stroke="#FFFFFF", stroke_width=5, stroke_linecap="round", opacity=0.35))
    out("common", "panel_header", doc, "orange title ribbon of a panel")
    doc = Doc(600, 100)
    doc.add(rect(0, 0, 600, 100, 50, fill="#141A3E", opacity=0.82))
    doc.add(rect(3, 3, 594, 94, 47, fill="none", stroke="#FFFFFF", stroke_width=2, stroke_opacity=0.25))
    out("common", "toast_bg", doc, "dark translucent pill behind a toast text")

    for name, size, on, desc in (("star_on", 96, True, "earned star"), ("star_off", 96, False, "star slot not yet earned"),
                                 ("star_big", 200, True, "big star of the result screen")):
        doc = Doc(size, size)
        k = size / 96.0
        d = rounded_poly(star_pts(48 * k, 51 * k, 45 * k, 21 * k), 6 * k)
        if on:
            doc.add(shadowed(d, 4 * k))
            doc.add(path(d, fill=doc.rad([(0, "#FFF6B0"), (0.6, "#FFC93C"), (1, "#E09000")], cx=0.4, cy=0.35, r=0.7), stroke="#B97806", stroke_width=3.5 * k, stroke_linejoin="round"))
            doc.add(path(rounded_poly(star_pts(48 * k, 53 * k, 28 * k, 13 * k), 4 * k), fill="#FFFFFF", opacity=0.2))
            doc.add(gloss(doc, 37 * k, 34 * k, 10 * k, 5 * k))
        else:
            # A solid slate star with a pale rim reads as "not yet" on the night blue and on cream.
            doc.add(shadowed(d, 3 * k))
            doc.add(path(d, fill=doc.rad([(0, "#B4BCE0"), (1, "#6C76A6")], cx=0.4, cy=0.35, r=0.75), stroke="#E6EAFA", stroke_width=3.5 * k, stroke_linejoin="round"))
        out("common", name, doc, desc)

    doc = Doc(96, 96)
    for e in coin(doc, 48, 46, 40):
        doc.add(e)
    out("common", "gold_coin", doc, "gold coin (counters, prices)")

    for i, (metal, light, dark) in enumerate((("#FFC93C", "#FFF6B0", "#8A5A00"), ("#C8D0DC", "#FFFFFF", "#4A5468"),
                                              ("#D9844A", "#FFD0A8", "#6A3410"))):
        doc = Doc(128, 128)
        g = doc.lin([(0, light), (0.6, metal), (1, darken(metal, 0.25))], 0, 0, 1, 0)
        doc.add(ellipse(64, 118, 38, 7, fill="#000000", opacity=0.25))
        doc.add(path("M34 22 C10 22 10 58 40 62 M94 22 C118 22 118 58 88 62", fill="none", stroke=dark, stroke_width=8, stroke_linecap="round"))
        doc.add(path("M34 22 C10 22 10 58 40 62 M94 22 C118 22 118 58 88 62", fill="none", stroke=metal, stroke_width=4, stroke_linecap="round"))
        doc.add(path("M32 12 H96 V44 A32 32 0 0 1 32 44 Z", fill=g, stroke=dark, stroke_width=4, stroke_linejoin="round"))
        doc.add(rect(56, 74, 16, 20, 2, fill=metal, stroke=dark, stroke_width=3.5))
        doc.add(rect(36, 92, 56, 22, 6, fill=doc.lin([(0, "#8A5A3A"), (1, "#5A341A")]), stroke="#3A200E", stroke_width=3.5))
        doc.add(circle(64, 42, 15, fill="#FFFFFF", opacity=0.3))
        doc.add(path(rounded_poly(star_pts(64, 43, 12, 5), 1.5), fill="#FFFFFF", opacity=0.9))
        doc.add(gloss(doc, 48, 24, 10, 4, -10, 0.7))
        out("common", "rankLTrophy_%d" % i, doc, "leaderboard trophy for place %d (%s)" % (i + 1, ("gold", "silver", "bronze")[i]))
        doc = Doc(800, 120)
        doc.add(rect(4, 8, 792, 108, 30, fill="#000000", opacity=0.18))
        doc.add(rect(4, 4, 792, 108, 30, fill=doc.lin([(0, light), (1, metal)], 0, 0, 1, 0), stroke=dark, stroke_width=3))
        doc.add(rect(20, 12, 760, 24, 12, fill="#FFFFFF", opacity=0.3))
        out("common", "rank_bg_%d" % i, doc, "leaderboard row ground for place %d" % (i + 1))

    doc = Doc(128, 128)
    doc.add(circle(64, 64, 60, fill=doc.lin([(0, "#8CCBFF"), (1, "#3D8EF0")]), stroke="#1F3D7A", stroke_width=4))
    doc.add(circle(64, 50, 22, fill="#FFF4E0", stroke="#1F3D7A", stroke_width=3))
    doc.add(path("M24 110 C28 80 100 80 104 110 A60 60 0 0 1 24 110 Z", fill="#FFF4E0", stroke="#1F3D7A", stroke_width=3, stroke_linejoin="round"))
    out("common", "avatar_default", doc, "default player picture")

    for name, on in (("toggle_on", True), ("toggle_off", False)):
        doc = Doc(120, 64)
        base = "#45C94D" if on else "#9AA6B8"
        doc.add(rect(2, 4, 116, 58, 29, fill="#000000", opacity=0.2))
        doc.add(rect(2, 2, 116, 56, 28, fill=doc.lin([(0, darken(base, 0.2)), (1, base)]), stroke=darken(base, 0.4), stroke_width=3))
        kx = 88 if on else 32
        doc.add(circle(kx, 32, 22, fill="#000000", opacity=0.2))
        doc.add(circle(kx, 29, 22, fill=doc.lin([(0, "#FFFFFF"), (1, "#E0E4EC")]), stroke="#6A7488", stroke_width=2.5))
        out("common", name, doc, "switch %s" % ("on" if on else "off"))
    make_icons(out)


def glyph(paths_fill=(), strokes=()):
    """White glyph with a navy outline, legible on any button or background."""
    o = []
    for d, w in strokes:
        o.append(path(d, fill="none", stroke="#1B2250", stroke_width=w + 7, stroke_linecap="round", stroke_linejoin="round"))
    for d in paths_fill:
        o.append(path(d, fill="#1B2250", stroke="#1B2250", stroke_width=7, stroke_linejoin="round"))
    for d, w in strokes:
        o.append(path(d, fill="none", stroke="#FFFFFF", stroke_width=w, stroke_linecap="round", stroke_linejoin="round"))
    for d in paths_fill:
        o.append(path(d, fill="#FFFFFF"))
    return o


def gear_path(cx, cy, ro, ri, teeth):
    pts = []
    for i in range(teeth * 4):
        a = math.radians(i * 360.0 / (teeth * 4))
        r = ro if (i % 4) in (1, 2) else ri
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return rounded_poly(pts, 2.5)


def make_icons(out):
    icons = {
        "icon_settings": ("settings (gear)", glyph([gear_path(48, 48, 38, 29, 8)]) +
                          [circle(48, 48, 12, fill="#1B2250")]),
        "icon_pause": ("pause", glyph([], [("M36 26 V70", 14), ("M60 26 V70", 14)])),
        "icon_sound": ("sound effects (speaker)", glyph(["M16 38 H32 L52 20 V76 L32 58 H16 Z"],
                                                        [("M64 34 A18 18 0 0 1 64 62", 7), ("M74 24 A32 32 0 0 1 74 72", 7)])),
        "icon_music": ("music (note)", glyph(["M30 64 A12 10 0 1 0 30.1 64 Z", "M66 56 A12 10 0 1 0 66.1 56 Z"],
                                             [("M40 64 V20 L76 12 V56", 7), ("M40 32 L76 24", 7)])),
        "icon_home": ("home", glyph(["M48 14 L84 46 H74 V80 H56 V60 H40 V80 H22 V46 H12 Z"])),
        "icon_retry": ("retry (circular arrow)", glyph([arrow_head(68, 22, 10, 20)],
                                                       [("M66 22 A28 28 0 1 0 76 50", 11)])),
        "icon_ad": ("watch an advert (video)", glyph([], [("M14 28 Q14 20 22 20 H74 Q82 20 82 28 V68 Q82 76 74 76 H22 Q14 76 14 68 Z", 6)]) +
                    [path("M40 34 L62 48 L40 62 Z", fill="#F0504A", stroke="#1B2250", stroke_width=3, stroke_linejoin="round")]),
    }
    # Muted variants: the same glyph struck through in red.
    slash = [path("M20 20 L76 76", stroke="#1B2250", stroke_width=17, stroke_linecap="round"),
             path("M20 20 L76 76", stroke="#F0504A", stroke_width=9, stroke_linecap="round")]
    for key in ("icon_music", "icon_sound"):
        desc, items = icons[key]
        icons[key + "_off"] = (desc + ", muted", items + slash)
    for name, (desc, items) in icons.items():
        doc = Doc(96, 96)
        for e in items:
            doc.add(e)
        out("common", name, doc, desc + " icon, white on a navy outline")


def chest_pictures(out, pack):
    # Closed chest.
    doc = Doc(256, 256)
    doc.add(ellipse(128, 230, 104, 16, fill="#000000", opacity=0.25))
    doc.add(rect(30, 110, 196, 116, 16, fill=doc.lin([(0, WOOD_L), (1, WOOD)]), stroke=WOOD_D, stroke_width=5))
    doc.add(path("M30 110 V90 A98 60 0 0 1 226 90 V110 Z", fill=doc.lin([(0, "#E8B679"), (1, "#B87A3C")]), stroke=WOOD_D, stroke_width=5, stroke_linejoin="round"))
    for x in (62, 194):
        doc.add(rect(x - 10, 40, 20, 186, 4, fill=doc.lin([(0, "#FFF06A"), (1, "#E09000")], 0, 0, 1, 0), stroke="#8A5A00", stroke_width=3))
    doc.add(rect(30, 104, 196, 16, 4, fill="#FFC93C", stroke="#8A5A00", stroke_width=3))
    doc.add(rect(110, 100, 36, 44, 8, fill=doc.lin([(0, "#FFF06A"), (1, "#E09000")]), stroke="#8A5A00", stroke_width=3.5))
    doc.add(circle(128, 118, 5, fill="#5A3A00"))
    doc.add(gloss(doc, 90, 64, 40, 10, -8, 0.45))
    out(pack, "chest_closed", doc, "treasure chest, closed")
    # Open chest.
    doc = Doc(256, 256)
    doc.add(circle(128, 110, 110, fill=doc.rad([(0, "#FFF4A0", 0.9), (1, "#FFF4A0", 0)])))
    doc.add(ellipse(128, 230, 104, 16, fill="#000000", opacity=0.25))
    doc.add(path("M30 76 L40 26 Q44 14 58 14 H198 Q212 14 216 26 L226 76 Z", fill=doc.lin([(0, "#B87A3C"), (1, "#E8B679")]), stroke=WOOD_D, stroke_width=5, stroke_linejoin="round"))
    doc.add(path("M34 110 H222 L214 86 H42 Z", fill="#5A341A", stroke=WOOD_D, stroke_width=4, stroke_linejoin="round"))
    for e in coin(doc, 96, 100, 22) + coin(doc, 140, 92, 24) + coin(doc, 172, 104, 18):
        doc.add(e)
    doc.add(rect(30, 110, 196, 116, 16, fill=doc.lin([(0, WOOD_L), (1, WOOD)]), stroke=WOOD_D, stroke_width=5))
    for x in (62, 194):
        doc.add(rect(x - 10, 110, 20, 116, 4, fill=doc.lin([(0, "#FFF06A"), (1, "#E09000")], 0, 0, 1, 0), stroke="#8A5A00", stroke_width=3))
    doc.add(rect(30, 104, 196, 16, 4, fill="#FFC93C", stroke="#8A5A00", stroke_width=3))
    for x, y in ((60, 50), (200, 40), (128, 26)):
        doc.add(path(rounded_poly(star_pts(x, y, 14, 4, 4), 1.5), fill="#FFFFFF"))
    out(pack, "chest_open", doc, "treasure chest, open with gold")
    # Gift package: part 1 (box) and part 2 (lid with bow).
    doc = Doc(256, 256)
    doc.add(ellipse(128, 232, 100, 14, fill="#000000", opacity=0.25))
    doc.add(rect(40, 100, 176, 128, 12, fill=doc.lin([(0, "#C79BFF"), (1, "#8A3FD9")]), stroke="#45168A", stroke_width=5))
    doc.add(rect(114, 100, 28, 128, 3, fill=doc.lin([(0, "#FFF06A"), (1, "#E09000")], 0, 0, 1, 0), stroke="#8A5A00", stroke_width=3))
    doc.add(gloss(doc, 80, 130, 24, 8, -10, 0.4))
    out(pack, "package_part1", doc, "gift package, box part")
    doc = Doc(256, 256)
    doc.add(path("M126 66 C90 20 60 34 74 58 C82 70 110 70 126 66 Z", fill="#FFC93C", stroke="#8A5A00", stroke_width=4, stroke_linejoin="round"))
    doc.add(path("M130 66 C166 20 196 34 182 58 C174 70 146 70 130 66 Z", fill="#FFC93C", stroke="#8A5A00", stroke_width=4, stroke_linejoin="round"))
    doc.add(rect(28, 64, 200, 44, 10, fill=doc.lin([(0, "#D2A8FF"), (1, "#9B55E8")]), stroke="#45168A", stroke_width=5))
    doc.add(rect(114, 64, 28, 44, 3, fill=doc.lin([(0, "#FFF06A"), (1, "#E09000")], 0, 0, 1, 0), stroke="#8A5A00", stroke_width=3))
    doc.add(circle(128, 64, 10, fill="#FFC93C", stroke="#8A5A00", stroke_width=3.5))
    out(pack, "package_part2", doc, "gift package, lid with bow")


# ---------------------------------------------------------------- 8. guide, chest and shop packs

def make_guide(out):
    doc = Doc(128, 160)
    hand = ("M40 70 L40 22 C40 10 58 10 58 22 L58 62 C58 54 76 54 76 64 C76 56 94 56 94 68 C94 60 110 62 110 74 "
            "L110 104 C110 132 92 150 68 150 C46 150 34 138 26 122 L12 94 C6 82 20 74 30 84 L40 96 Z")
    doc.add(path(hand, fill="#000000", opacity=0.25, transform="translate(4 6)"))
    doc.add(path(hand, fill=doc.lin([(0, "#FFE8D0"), (1, "#F2C0A0")], 0, 0, 1, 1), stroke="#8A4A2A", stroke_width=4, stroke_linejoin="round"))
    doc.add(path("M58 62 V78 M76 64 V80 M94 68 V82", stroke="#8A4A2A", stroke_width=3, stroke_linecap="round", opacity=0.6))
    doc.add(path("M44 22 C44 16 54 16 54 22 L54 30 C50 32 48 32 44 30 Z", fill="#FFFFFF", opacity=0.7))
    doc.add(circle(49, 10, 8, fill="none", stroke="#FFFFFF", stroke_width=3, opacity=0.8))
    out("guide", "guide_finger", doc, "pointing hand of the tutorial; the fingertip is at (49, 12)")
    doc = Doc(600, 260)
    bubble = "M40 10 H560 Q590 10 590 40 V180 Q590 210 560 210 H150 L110 250 L112 210 H40 Q10 210 10 180 V40 Q10 10 40 10 Z"
    doc.add(path(bubble, fill="#000000", opacity=0.22, transform="translate(0 6)"))
    doc.add(path(bubble, fill=doc.lin([(0, "#FFFFFF"), (1, "#FFF4E0")]), stroke="#C98F52", stroke_width=5, stroke_linejoin="round"))
    out("guide", "guide_bubble", doc, "speech panel of the tutorial (tail bottom left)")
    doc = Doc(96, 96)
    doc.add(circle(48, 48, 44, fill=doc.rad([(0, "#FFFFFF", 0), (0.55, "#FFFFFF", 0.15), (1, "#FFFFFF", 0)])))
    doc.add(circle(48, 48, 30, fill="none", stroke="#FFFFFF", stroke_width=5, opacity=0.85))
    out("guide", "guide_press", doc, "ring under the tutorial's fingertip while it presses")


def make_shop_items(out):
    """Offer pictures of the shop, named as the Shop table's Image column names them (pack
    "common"): gold in three sizes and four booster bundles, each box in its own colour."""
    for size, (desc, coins) in zip("sml", (("a pouch of gold coins", [(64, 74, 34), (92, 60, 24)]),
                                           ("a pile of gold coins", [(40, 84, 26), (84, 86, 26), (62, 60, 30), (96, 52, 18)]),
                                           ("a mountain of gold coins", [(30, 92, 22), (64, 94, 24), (98, 92, 22), (46, 68, 26), (84, 66, 26), (64, 42, 28)]))):
        doc = Doc(128, 128)
        doc.add(circle(64, 68, 62, fill=doc.rad([(0, "#FFF4A0", 0.6), (1, "#FFF4A0", 0)])))
        for cx, cy, r in coins:
            for e in coin(doc, cx, cy, r):
                doc.add(e)
        out("common", "shop_gold_" + size, doc, "shop offer picture: " + desc)
    bundles = (("Starter Bundle", "#D2A8FF", "#8A3FD9", "#45168A"),
               ("Booster Box", "#8CCBFF", "#2E86F0", "#15448F"),
               ("Head Start Pack", "#A6F59A", "#3CC24E", "#1B6E2E"),
               ("Mega Bundle", "#FF8A7A", "#D8282E", "#7A0F1A"))
    for k, (title, light, base, dark) in enumerate(bundles, 1):
        doc = Doc(128, 128)
        doc.add(circle(64, 64, 62, fill=doc.rad([(0, light, 0.6), (1, light, 0)])))
        doc.add(rect(20, 56, 88, 64, 8, fill="#000000", opacity=0.25))
        doc.add(rect(20, 52, 88, 64, 8, fill=doc.lin([(0, light), (1, base)]), stroke=dark, stroke_width=4))
        doc.add(rect(56, 52, 16, 64, 2, fill="#FFC93C", stroke="#8A5A00", stroke_width=2.5))
        doc.add(rect(14, 38, 100, 20, 6, fill=doc.lin([(0, light), (1, base)]), stroke=dark, stroke_width=4))
        doc.add(path("M62 38 C44 12 28 22 36 34 Z M66 38 C84 12 100 22 92 34 Z", fill="#FFC93C", stroke="#8A5A00",
                     stroke_width=3, stroke_linejoin="round"))
        doc.add(gloss(doc, 38, 72, 12, 5, -10, 0.5))
        out("common", "shop_bundle_%d" % k, doc, "shop offer picture: the %s (boosters in a gift box)" % title)


def shop_card(doc, w, h, base, light, dark):
    """An offer card: drop shadow, outlined body in the card's colour, a soft top sheen."""
    doc.add(rect(4, 12, w - 8, h - 16, 34, fill="#000000", opacity=0.25))
    doc.add(rect(4, 4, w - 8, h - 16, 34, fill=doc.lin([(0, light), (0.55, base), (1, darken(base, 0.08))]),
                 stroke=dark, stroke_width=5))
    doc.add(rect(18, 14, w - 36, (h - 16) * 0.42, 26, fill="#FFFFFF", opacity=0.28))


def shop_well(doc, cx, cy, r, light):
    """The round light well the offer's picture sits in."""
    doc.add(circle(cx, cy, r, fill=doc.rad([(0, "#FFFFFF", 0.75), (0.6, light, 0.45), (1, light, 0)])))


def shop_planks(doc, w, h):
    """Wood grain: two plank seams and a few knots, in the wood's dark shade."""
    for y in (h * 0.36, h * 0.66):
        doc.add(path("M24 %g H%g" % (y, w - 24), stroke=WOOD_D, stroke_width=3, opacity=0.35, stroke_linecap="round"))
    for x, y in ((w * 0.22, h * 0.5), (w * 0.58, h * 0.22), (w * 0.8, h * 0.8)):
        doc.add(ellipse(x, y, 16, 6, fill="none", stroke=WOOD_D, stroke_width=2.5, opacity=0.3))
    for x, y in ((26, 26), (w - 26, 26), (26, h - 38), (w - 26, h - 38)):
        doc.add(circle(x, y, 6, fill="#E8B679", stroke=WOOD_D, stroke_width=2.5))


def shop_rays(doc, cx, cy, r, n=12):
    """A sunburst behind a gold offer's picture."""
    d = []
    for k in range(n):
        a0 = 2 * math.pi * k / n
        a1 = a0 + math.pi / n
        d.append("M%g %g L%.2f %.2f L%.2f %.2f Z" % (cx, cy, cx + r * math.cos(a0), cy + r * math.sin(a0),
                                                       cx + r * math.cos(a1), cy + r * math.sin(a1)))
    doc.add(path(" ".join(d), fill="#FFFFFF", opacity=0.3))


def make_shop(out):
    for size, (w, h) in (("", (900, 300)), ("_s", (900, 180))):
        well = (120, (h - 12) / 2, h * 0.42)
        doc = Doc(w, h)
        shop_card(doc, w, h, "#FFC93C", "#FFF0A0", "#B97806")
        shop_rays(doc, well[0], well[1], min(well[0], well[1]) - 14)
        shop_well(doc, *well, "#FFF4A0")
        out("shop", "shop_bg_gold" + size, doc, "shop gold offer card%s: gold, sun rays behind the picture on the left" %
            (" (small)" if size else ""))
        doc = Doc(w, h)
        shop_card(doc, w, h, WOOD, WOOD_L, WOOD_D)
        shop_planks(doc, w, h - 12)
        shop_well(doc, *well, "#FFE8C0")
        out("shop", "shop_bg_wood" + size, doc, "shop wooden offer card%s: planks, a light well for the picture on the left" %
            (" (small)" if size else ""))

    doc = Doc(100, 124)
    doc.add(rect(4, 8, 92, 112, 20, fill="#000000", opacity=0.2))
    doc.add(rect(4, 4, 92, 112, 20, fill=doc.lin([(0, "#FFFFFF"), (1, "#FBE6C4")]), stroke="#C98F52", stroke_width=4))
    doc.add(rect(12, 82, 76, 28, 12, fill="#C98F52", opacity=0.25))
    out("shop", "shop_slot", doc, "one content entry of a big offer card (item icon above, count below)")

    doc = Doc(900, 190)
    ribbon = "M90 40 H810 L860 110 L810 180 H90 L40 110 Z"
    tails = "M90 70 L10 70 L40 110 L10 150 L90 150 Z M810 70 L890 70 L860 110 L890 150 L810 150 Z"
    doc.add(path(tails, fill="#000000", opacity=0.2, transform="translate(0 6)"))
    doc.add(path(tails, fill=doc.lin([(0, "#FF8A7A"), (1, "#B51E2A")]), stroke="#7A0F1A", stroke_width=4, stroke_linejoin="round"))
    doc.add(path(ribbon, fill="#000000", opacity=0.25, transform="translate(0 6)"))
    doc.add(path(ribbon, fill=doc.lin([(0, "#FF8A7A"), (0.5, "#F0504A"), (1, "#C42A30")]), stroke="#7A0F1A",
                 stroke_width=5, stroke_linejoin="round"))
    doc.add(path("M100 56 H800", stroke="#FFFFFF", stroke_width=6, stroke_linecap="round", opacity=0.35))
    for cx, cy, r in ((150, 36, 30), (100, 52, 22), (750, 36, 30), (800, 52, 22)):
        for e in coin(doc, cx, cy, r):
            doc.add(e)
    for x, y, ro in ((200, 16, 12), (700, 14, 12), (450, 18, 9)):
        doc.add(path(rounded_poly(star_pts(x, y + 6, ro, ro * 0.45, 4), 1.5), fill="#FFF4A0"))
    out("shop", "shop_top", doc, "red ribbon banner heading a shop shelf, gold coins on its shoulders (title drawn on it)")

    doc = Doc(48, 48)
    for col, wdt in (("#1F3D7A", 12), ("#FFFFFF", 7)):
        doc.add(path("M10 16 L24 32 L38 16", fill="none", stroke=col, stroke_width=wdt, stroke_linecap="round",
                     stroke_linejoin="round"))
    out("shop", "shop_chevron", doc, "white down chevron of the shelf's more button")

    w, h = 980, 1560
    doc = Doc(w, h)
    doc.add(rect(6, 18, w - 12, h - 24, 48, fill="#000000", opacity=0.3))
    doc.add(rect(6, 6, w - 12, h - 24, 48, fill="#C98F52"))
    doc.add(rect(16, 16, w - 32, h - 44, 40, fill=doc.lin([(0, "#FFFFFF"), (0.12, "#FFF4E0"), (1, "#FBE6C4")])))
    doc.add(rect(16, 16, w - 32, h - 44, 40, fill="none", stroke="#FFFFFF", stroke_width=3, stroke_opacity=0.7))
    doc.add(rect(30, 190, w - 60, h - 240, 30, fill="#C98F52", opacity=0.18))
    out("shop", "shop_panel", doc, "cream panel of the shop window, with a recessed area for the shelf")


# ---------------------------------------------------------------- 9. writing

def write(pack, name, doc, desc):
    folder = os.path.join(ROOT, pack, "sprites")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".svg"), "w") as f:
        f.write(doc.text())
    SPRITES.append((pack, name, doc.w, doc.h, desc))


def update_style_table():
    style = os.path.join(ROOT, "STYLE.md")
    text = open(style).read()
    marker = "<!-- sprite table: written by make_art.py -->"
    head = text.split(marker)[0].rstrip() + "\n\n" + marker + "\n\n"
    rows = ["| Pack | Name | Size | What it is |", "|---|---|---|---|"]
    for pack, name, w, h, desc in sorted(SPRITES):
        rows.append("| %s | %s | %g x %g | %s |" % (pack, name, w, h, desc))
    open(style, "w").write(head + "\n".join(rows) + "\n")


def main():
    for make in (make_tiles, make_cells, make_link, make_particles, make_skills, make_wood_box, make_scrap,
                 make_duck, make_single_color, make_rockets, make_overlays, make_items, make_small_icons,
                 make_battle, make_welcome, make_ui, make_guide, make_shop, make_shop_items):
        make(write)
    chest_pictures(write, "common")
    chest_pictures(write, "chest")
    update_style_table()
    print("%d sprites written" % len(SPRITES))


if __name__ == "__main__":
    main()
