#!/usr/bin/env python3
"""Writes the effect templates of pack "effect" (assets/effect/*.tpl.json).

    python3 tools/preview/make_effects.py            # rewrites every effect
    python3 tools/preview/make_effects.py --out DIR  # somewhere else (to try changes)

Change this script, not the JSON it writes; look at the result with the preview tool.

Every effect has the same shape, because the effect manager places, flies and re-uses the
root object:
  - the root holds only the Animator (default clip "Play", played on every activation), so
    nothing animates the root's own position, rotation or scale;
  - "Body" holds the pictures and is what the clips move, scale and fade;
  - graphics never take pointer rays (effects lie over the board while the player drags);
  - particle bursts emit on activation, trails clear on activation.
Times are seconds, sizes canvas units (a board cell is 96.6).
"""
import argparse
import json
import math
import os

# Light shades of the six tile colours (blue, green, red, yellow, purple, orange).
TILE_BASE = ["#2E86F0", "#3CC24E", "#D8282E", "#FFCC22", "#8A3FD9", "#FF8C1A"]
TILE_LIGHT = ["#8CCBFF", "#A6F59A", "#FF8A7A", "#FFF4A0", "#D2A8FF", "#FFC98A"]
GOLD, GOLD_LIGHT, GOLD_DARK = "#FFC93C", "#FFF0A0", "#B97806"
WOOD_LIGHT, WOOD_DARK = "#E8B679", "#7A4A22"
HONEY = "#FFD36A"
WARM = "#FFF6C8"


# ---- objects ---------------------------------------------------------------------------

def obj(name, size=None, pos=None, rot=None, scale=None, active=True, comps=None, kids=None, pivot=None, group=False):
    """group: a CanvasGroup, so an alpha track fades the whole subtree (bursts included)."""
    o = {"name": name}
    if group:
        comps = [{"type": "CanvasGroup", "interactable": False, "blocksRaycasts": False}] + (comps or [])
    if not active:
        o["active"] = False
    if pos is not None:
        o["pos"] = list(pos)
    if rot:
        o["rot"] = rot
    if scale is not None:
        o["scale"] = scale if isinstance(scale, (int, float)) else list(scale)
    if size is not None or pivot is not None:
        o["rect"] = {}
        if size is not None:
            o["rect"]["size"] = [size, size] if isinstance(size, (int, float)) else list(size)
        if pivot is not None:
            o["rect"]["pivot"] = list(pivot)
    if comps:
        o["components"] = comps
    if kids:
        o["children"] = kids
    return o


def image(sprite, color="#FFFFFF", additive=False):
    c = {"type": "Image", "sprite": sprite, "color": color, "raycastTarget": False}
    if additive:
        c["additive"] = True
    return c


def pic(name, sprite, size, color="#FFFFFF", additive=False, **kw):
    return obj(name, size, comps=[image(sprite, color, additive)], **kw)


def glow(name, size, color="#FFFFFF", **kw):
    return pic(name, "common/glow_round", size, color, True, **kw)


def burst(name, sprite, count, lifetime, speed, size, color="#FFFFFF", gravity=(0, -600), spin=(-360, 360),
          scale=(0.6, 1.2), end_scale=0.2, alpha=(1, 0), additive=True, **kw):
    c = {"type": "ParticleBurst", "sprite": sprite, "count": count, "lifetime": lifetime,
         "speedMin": speed[0], "speedMax": speed[1], "spinMin": spin[0], "spinMax": spin[1],
         "scaleMin": scale[0], "scaleMax": scale[1], "endScale": end_scale,
         "startAlpha": alpha[0], "endAlpha": alpha[1], "gravity": list(gravity),
         "size": [size, size] if isinstance(size, (int, float)) else list(size),
         "color": color, "additive": additive}
    return obj(name, comps=[c], **kw)


def trail(name, time, width, start, end, sprite="common/beam_light", **kw):
    c = {"type": "TrailRenderer", "time": time, "minVertexDistance": 3, "startWidth": width, "endWidth": 0,
         "startColor": start, "endColor": end, "additive": True, "roundCaps": True, "sprite": sprite}
    return obj(name, comps=[c], **kw)


def label(name, words, size, fill, outline, width=900):
    c = {"type": "Text", "text": words, "font": "fonts/DejaVuSans-Bold", "fontSize": size, "alignment": 4,
         "color": fill, "outlineColor": outline, "outlineWidth": 7, "shadowColor": "#00000066",
         "shadowOffset": [0, -7], "raycastTarget": False}
    return obj(name, [width, size * 1.5], comps=[c])


# ---- clips -----------------------------------------------------------------------------

def track(path, prop, *keys):
    """keys: (time, value) or (time, value, "Ease") where the ease shapes the segment after the key."""
    out = []
    for k in keys:
        v = k[1]
        if prop in ("scale", "position") and isinstance(v, (int, float)):
            v = [v, v] if prop == "scale" else [v, 0]
        out.append([k[0], v] + ([k[2]] if len(k) > 2 else []))
    return {"path": path, "property": prop, "keys": out}


def grow(path, t0, t1, s0, s1, ease="OutCubic"):
    """Scale s0 -> s1 between t0 and t1."""
    return track(path, "scale", (t0, s0, ease), (t1, s1))


def fade(path, *keys):
    return track(path, "alpha", *keys)


def show_at(path, t):
    """Inactive until t: a burst under it emits at t."""
    return track(path, "active", (0, False), (t, True))


def clip(name, tracks, length=None, loop=False, nxt=None, events=None):
    c = {"name": name, "tracks": tracks}
    if length:
        c["length"] = length
    if loop:
        c["loop"] = True
    if nxt:
        c["next"] = nxt
    if events:
        c["events"] = events
    return c


def effect(name, body, clips, default="Play", triggers=None, size=96.6, root_comps=None, body_comps=None):
    anim = {"type": "Animator", "clips": clips, "defaultClip": default}
    if triggers:
        anim["triggers"] = triggers
    comps = (root_comps or []) + [anim]
    return obj(name, size, comps=comps, kids=[obj("Body", size, comps=body_comps, kids=body)])


def ring_out(path, t0, t1, s0, s1, a0=1.0):
    return [grow(path, t0, t1, s0, s1), fade(path, (0, 0 if t0 > 0 else a0), (t0, a0, "InQuad"), (t1, 0))]


def flash(path, t0, t1, peak=1.2):
    return [track(path, "scale", (0, 0.3 if t0 == 0 else 0), (t0, 0.3, "OutQuad"), (t0 + (t1 - t0) * 0.35, peak),
                  (t1, peak * 1.15)),
            fade(path, (0, 1 if t0 == 0 else 0), (t0, 1, "InQuad"), (t1, 0))]


def B(child):
    return "Body/" + child


# ---- tiles and specials ------------------------------------------------------------------

def tile_pop():
    """Every removed tile: a bright pop, a ring and a few sparks; over in half a second."""
    body = [glow("flash", 150, WARM), pic("ring", "common/ring_wave", 128, "#FFFFFF", True),
            burst("sparks", "common/sparkle", 8, 0.45, (160, 340), 28, gravity=(0, -250), end_scale=0.1),
            burst("dots", "common/star_small", 5, 0.5, (90, 200), 14, GOLD_LIGHT, gravity=(0, -700))]
    tracks = flash(B("flash"), 0, 0.3, 1.1) + ring_out(B("ring"), 0, 0.4, 0.3, 1.6, 0.9)
    return effect("game_light_common_2", body, [clip("Play", tracks, 0.5)])


def honor(name, words, fill, outline, halo, sparkle_count, big=False, font=118):
    """Praise banner over the board's centre, shown for 1 s: pops in, holds, swells and fades."""
    body = [glow("halo", [760, 300], halo), label("label", words, font, fill, outline)]
    tracks = [track(B("halo"), "scale", (0, [0.3, 0.5], "OutBack"), (0.25, 1), (0.7, 1.05, "InQuad"), (1.0, [1.3, 0.8])),
              fade(B("halo"), (0, 0), (0.1, 0.7), (0.6, 0.55, "InQuad"), (0.95, 0)),
              track(B("label"), "scale", (0, 0.2, "OutBack"), (0.22, 1.0), (0.72, 1.04, "InQuad"), (0.95, 1.25)),
              track(B("label"), "position", (0, [0, -30], "OutCubic"), (0.3, [0, 0]), (0.72, [0, 8], "InQuad"),
                    (0.95, [0, 40])),
              fade(B("label"), (0, 0), (0.06, 1), (0.72, 1, "InQuad"), (0.95, 0))]
    if sparkle_count:
        body.append(burst("sparks", "common/sparkle", sparkle_count, 0.8, (260, 520), 44, gravity=(0, -260),
                          end_scale=0.1, active=False))
        tracks.append(show_at(B("sparks"), 0.1))
    if big:
        body.insert(0, pic("ring", "common/ring_wave", 128, GOLD_LIGHT, True))
        body.append(burst("stars", "common/star_small", 14, 0.8, (200, 460), 30, gravity=(0, -500),
                          end_scale=0.3, active=False))
        tracks += ring_out(B("ring"), 0.06, 0.55, 0.5, 6.0, 0.8) + [show_at(B("stars"), 0.12)]
    return effect(name, body, [clip("Play", tracks, 1.0)], size=[760, 300])


def line_clear(name, length, vertical):
    """Row or column clear: a beam that shoots out both ways from the tile past the board's
    edges (the tile may sit anywhere on the line), then thins away."""
    reach = length / 2 + 40
    heads = []
    for side, sign in (("headA", 1), ("headB", -1)):
        heads.append(obj(side, kids=[glow("glow", [170, 120], WARM),
                                     pic("star", "common/sparkle", 64, "#FFFFFF", True)]))
    beam = obj("Beam", rot=90 if vertical else 0, kids=[
        pic("wide", "common/beam_light", [length, 150], "#FFF6C880", True),
        pic("core", "common/beam_light", [length, 56], "#FFFFFF", True)] + heads)
    body = [beam, glow("flash", 230, WARM),
            burst("sparks", "common/sparkle", 10, 0.5, (150, 380), 30, gravity=(0, -200), end_scale=0.1)]
    tracks = [track(B("Beam/wide"), "scale", (0, [0, 1], "OutQuad"), (0.3, [1, 1]), (0.35, [1, 1], "InQuad"),
                    (0.7, [1, 0.1])),
              fade(B("Beam/wide"), (0, 0.8), (0.35, 0.8, "InQuad"), (0.7, 0)),
              track(B("Beam/core"), "scale", (0, [0, 1.0], "OutQuad"), (0.3, [1, 1.3]), (0.36, [1, 1.0], "InQuad"),
                    (0.6, [1, 0.05])),
              fade(B("Beam/core"), (0, 1), (0.35, 1, "InQuad"), (0.6, 0))]
    for side, sign in (("headA", 1), ("headB", -1)):
        p = B("Beam/" + side)
        tracks += [track(p, "position", (0, [0, 0], "OutQuad"), (0.3, [sign * reach, 0])),
                   fade(p + "/glow", (0, 1), (0.22, 1, "InQuad"), (0.38, 0)),
                   fade(p + "/star", (0, 1), (0.22, 1, "InQuad"), (0.38, 0)),
                   track(p + "/star", "rotation", (0, 0), (0.38, sign * 240))]
    tracks += flash(B("flash"), 0, 0.35, 1.2)
    return effect(name, body, [clip("Play", tracks, 0.75)])


def area_blast():
    """Area clear of the 3 x 3 cells around the tile: a flash, two shock rings, dust and debris."""
    body = [burst("dust", "common/smoke_puff", 7, 0.75, (60, 150), 100, "#C8CCE8", gravity=(0, 70), spin=(-60, 60),
                  scale=(0.8, 1.3), end_scale=1.6, alpha=(0.55, 0), additive=False),
            glow("flash", 300, "#FFE9A0"),
            pic("ring", "common/ring_wave", 128, "#FFFFFF", True),
            pic("ring2", "common/ring_wave", 128, TILE_LIGHT[5], True),
            burst("debris", "common/star_small", 12, 0.65, (320, 620), 22, GOLD_LIGHT, gravity=(0, -1100),
                  end_scale=0.4),
            burst("sparks", "common/sparkle", 10, 0.5, (200, 460), 36, gravity=(0, -300), end_scale=0.1)]
    tracks = (flash(B("flash"), 0, 0.4, 1.25) + ring_out(B("ring"), 0, 0.42, 0.3, 2.9) +
              ring_out(B("ring2"), 0.08, 0.5, 0.3, 2.2, 0.8))
    return effect("game_light_boom", body, [clip("Play", tracks, 0.8)])


def magic_spark(name, core_color, halo_color, trail_start, trail_end, star="common/sparkle", star_size=60, width=34):
    """A flying spark: bright core, halo, spinning star and a fading trail behind it."""
    body = [trail("trail", 0.3, width, trail_start, trail_end),
            glow("halo", 150, halo_color), glow("core", 70, core_color),
            pic("star", star, star_size, "#FFFFFF", True)]
    appear = clip("Play", [grow(B("halo"), 0, 0.12, 0.3, 1.0, "OutBack"),
                           grow(B("core"), 0, 0.12, 0.3, 1.0, "OutBack"),
                           track(B("star"), "rotation", (0, 0), (0.12, 40))], nxt="Fly")
    fly = clip("Fly", [track(B("halo"), "scale", (0, 1.0, "InOutSine"), (0.15, 1.15, "InOutSine"), (0.3, 1.0)),
                       track(B("core"), "scale", (0, 1.0, "InOutSine"), (0.15, 0.85, "InOutSine"), (0.3, 1.0)),
                       track(B("star"), "rotation", (0, 40), (0.3, 220))], 0.3, loop=True)
    return effect(name, body, [appear, fly])


def special_made():
    """A special tile appears (shown for 1 s, or 0.25 s when moves turn into specials): the
    burst lands in the first quarter second."""
    body = [glow("flash", 210, GOLD_LIGHT), pic("ring", "common/ring_wave", 128, GOLD_LIGHT, True),
            pic("star", "common/sparkle", 130, "#FFFFFF", True),
            burst("sparks", "common/sparkle", 12, 0.5, (200, 420), 32, gravity=(0, -250), end_scale=0.1)]
    tracks = (flash(B("flash"), 0, 0.45, 1.3) + ring_out(B("ring"), 0, 0.3, 0.3, 1.9) +
              [track(B("star"), "scale", (0, 0, "OutBack"), (0.14, 1.1), (0.45, 0, "InQuad")),
               track(B("star"), "rotation", (0, 0, "OutQuad"), (0.45, 200))])
    return effect("game_light_common", body, [clip("Play", tracks, 0.5)])


def booster_star():
    """A pre-level booster lands on a tile: a gold star pops and sheds little stars."""
    body = [glow("flash", 220, GOLD_LIGHT), pic("ring", "common/ring_wave", 128, GOLD, True),
            pic("star", "common/star_on", 100),
            burst("stars", "common/star_small", 14, 0.7, (200, 420), 26, gravity=(0, -700), end_scale=0.3,
                  active=False)]
    tracks = (flash(B("flash"), 0, 0.5, 1.2) + ring_out(B("ring"), 0.1, 0.5, 0.4, 2.2) +
              [track(B("star"), "scale", (0, 0, "OutBack"), (0.18, 1.2), (0.5, 1.0, "InBack"), (0.75, 0)),
               track(B("star"), "rotation", (0, -40, "OutBack"), (0.18, 0), (0.5, 0, "InQuad"), (0.75, 90)),
               show_at(B("stars"), 0.12)])
    return effect("E_Boost_Star_p", body, [clip("Play", tracks, 0.8)])


def rocket_flight():
    """The flying rocket: the code sets the picture of "icon" ("singleRocket_<colour>") and turns
    the root to its heading; the picture points up, so the flame sits below it."""
    body = [trail("trail", 0.22, 42, "#FFC98A", "#FF8C1A00"),
            glow("flame", [56, 90], "#FFB040", pos=[0, -44]),
            glow("core", [30, 46], "#FFFFFF", pos=[0, -36]),
            pic("icon", "itemicon/singleRocket_0", 84)]
    tracks = [track(B("flame"), "scale", (0, [1, 1], "InOutSine"), (0.05, [0.8, 1.3], "InOutSine"), (0.1, [1, 1])),
              track(B("core"), "scale", (0, [1, 1], "InOutSine"), (0.05, [0.9, 0.7], "InOutSine"), (0.1, [1, 1]))]
    return effect("E_Rocket_E1_p", body, [clip("Play", tracks, 0.1, loop=True)])


def rocket_impact():
    body = [burst("smoke", "common/smoke_puff", 5, 0.6, (40, 120), 80, "#D8D4E8", gravity=(0, 80), spin=(-60, 60),
                  end_scale=1.5, alpha=(0.5, 0), additive=False),
            pic("fire", "common/glow_round", 190, "#FF8C1A"), glow("flash", 150, "#FFF0C0"),
            pic("ring", "common/ring_wave", 128, "#FF8C1A"),
            burst("embers", "common/glow_round", 10, 0.55, (160, 400), 22, "#FF8C1A", gravity=(0, -900), end_scale=0.3,
                  additive=False),
            burst("sparks", "common/sparkle", 8, 0.45, (220, 460), 30, "#FFE0B0", gravity=(0, -400), end_scale=0.1)]
    tracks = (flash(B("fire"), 0, 0.45, 1.0) + flash(B("flash"), 0, 0.3, 1.1) +
              ring_out(B("ring"), 0, 0.38, 0.3, 1.8))
    return effect("E_Rocket_E2_p", body, [clip("Play", tracks, 0.65)])


# ---- boosters -------------------------------------------------------------------------------

def hammer():
    """Hammer booster: the hammer winds up and slams its head onto the tile, which bursts on
    the blow. The picture's handle end is the pivot, placed below right of the tile."""
    body = [pic("hammer", "itemicon/item_1", 128, pos=[60, -65], pivot=[0.72, 0.15]),
            obj("impact", active=False, kids=[
                glow("flash", 220, WARM), pic("ring", "common/ring_wave", 128, "#FFFFFF", True),
                burst("dust", "common/smoke_puff", 5, 0.6, (60, 140), 70, "#E8E0F0", gravity=(0, 60),
                      end_scale=1.5, alpha=(0.7, 0), additive=False),
                burst("stars", "common/star_small", 10, 0.55, (240, 460), 24, GOLD_LIGHT, gravity=(0, -900),
                      end_scale=0.3)])]
    hit = 0.2
    tracks = [track(B("hammer"), "rotation", (0, -35, "OutQuad"), (0.1, -65, "InQuad"), (hit, 12, "OutQuad"),
                    (hit + 0.08, 2), (0.6, 2)),
              track(B("hammer"), "scale", (0, 0.6, "OutBack"), (0.1, 1.0), (hit, 1.0, "OutQuad"), (hit + 0.05, 0.9),
                    (hit + 0.14, 1.0)),
              fade(B("hammer"), (0, 0), (0.05, 1), (0.45, 1, "InQuad"), (0.65, 0)),
              show_at(B("impact"), hit)]
    impact = flash(B("impact/flash"), 0, 0.35, 1.2) + ring_out(B("impact/ring"), 0, 0.4, 0.3, 1.9)
    for t in impact:  # the impact's timings count from the blow
        t["keys"] = [[0] + t["keys"][0][1:2]] + [[round(k[0] + hit, 4)] + k[1:] for k in t["keys"]]
    return effect("game_prop_1", body, [clip("Play", tracks + impact, 0.9)])


def colour_orb():
    """Colour-clear booster: an orb flies from the chosen tile to each tile of its colour (0.3 s)."""
    return magic_spark("game_prop_2", "#FFFFFF", "#FFB8F0", "#FFF4A0", "#8CCBFF00", star="common/sparkle",
                       star_size=56, width=30)


def brush():
    """Brush booster: the brush paints two strokes over the tile while the paint cycles
    through the tile colours and coloured sparks swirl into it."""
    swirl = [pic("s%d" % i, "common/sparkle", 40, TILE_LIGHT[i], True,
                 pos=[60 * math.cos(i * math.pi / 3), 60 * math.sin(i * math.pi / 3)]) for i in range(6)]
    body = [pic("paint", "common/glow_round", 150, TILE_LIGHT[0]), obj("Swirl", group=True, kids=swirl),
            glow("flash", 190, WARM),
            pic("brush", "itemicon/item_3", 120, pos=[70, -65], pivot=[0.85, 0.15])]
    tracks = [track(B("Swirl"), "rotation", (0, 0, "OutSine"), (0.6, 300)),
              track(B("Swirl"), "scale", (0, 1.5, "InQuad"), (0.55, 0.2)),
              fade(B("Swirl"), (0, 0), (0.08, 1), (0.45, 1, "InQuad"), (0.6, 0)),
              track(B("paint"), "color", *[(i * 0.09, TILE_LIGHT[i] + "B0") for i in range(6)] + [(0.6, "#FFFFFF00")]),
              track(B("paint"), "scale", (0, 0.3, "OutQuad"), (0.2, 0.9), (0.6, 1.1)),
              track(B("brush"), "rotation", (0, 25, "InOutSine"), (0.18, -20, "InOutSine"), (0.36, 20, "InOutSine"),
                    (0.5, 0)),
              track(B("brush"), "scale", (0, 0.6, "OutBack"), (0.1, 1.0)),
              fade(B("brush"), (0, 0), (0.06, 1), (0.45, 1, "InQuad"), (0.62, 0))]
    tracks += [fade(B("flash"), (0, 0), (0.5, 0, "OutQuad"), (0.6, 1, "InQuad"), (0.85, 0)),
               track(B("flash"), "scale", (0, 0.3), (0.5, 0.3, "OutQuad"), (0.65, 1.1), (0.85, 1.3))]
    for i in range(6):
        tracks.append(track(B("Swirl/s%d" % i), "rotation", (0, 0), (0.6, -300)))
    return effect("game_prop_3", body, [clip("Play", tracks, 0.9)])


def reshuffle():
    """Reshuffle booster: a wide swirl of coloured lights turns over the board's centre."""
    r = 250
    lights = []
    for i in range(12):
        a = i * math.pi / 6
        lights.append(obj("l%d" % i, pos=[r * math.cos(a), r * math.sin(a)], kids=[
            glow("g", 90 if i % 2 else 120, TILE_LIGHT[i % 6]),
            pic("s", "common/sparkle", 48 if i % 2 else 64, "#FFFFFF", True)]))
    body = [glow("centre", 420, "#D2A8FF80"), obj("Swirl", group=True, kids=lights), pic("ring", "common/ring_wave", 128, "#FFFFFF", True)]
    tracks = [track(B("Swirl"), "rotation", (0, 0, "InOutQuad"), (1.0, -540)),
              track(B("Swirl"), "scale", (0, 0.2, "OutBack"), (0.35, 1.0), (0.75, 1.0, "InQuad"), (1.0, 0.3)),
              fade(B("Swirl"), (0, 0), (0.12, 1), (0.8, 1, "InQuad"), (1.0, 0)),
              track(B("centre"), "scale", (0, 0.3, "OutCubic"), (0.4, 1.0), (1.0, 1.2)),
              fade(B("centre"), (0, 0), (0.2, 0.8), (0.7, 0.6, "InQuad"), (1.0, 0))]
    tracks += ring_out(B("ring"), 0.65, 1.0, 1.0, 6.0, 0.9)
    return effect("game_prop_4", body, [clip("Play", tracks, 1.05)], size=[676.2, 869.4])


# ---- barriers and overlays -----------------------------------------------------------------

def box_hit():
    """A wooden box is hit: splinters fly and a puff of dust rises."""
    body = [burst("dust", "common/smoke_puff", 5, 0.6, (40, 120), 90, "#F0DCC0", gravity=(0, 60), spin=(-60, 60),
                  end_scale=1.5, alpha=(0.8, 0), additive=False),
            glow("flash", 160, WARM),
            burst("chips", "common/wood_chip", 11, 0.7, (260, 500), [38, 28], "#FFFFFF", gravity=(0, -1400),
                  spin=(-720, 720), scale=(0.7, 1.2), end_scale=0.7, alpha=(1, 0.2), additive=False)]
    tracks = flash(B("flash"), 0, 0.25, 1.0)
    return effect("game_light_box", body, [clip("Play", tracks, 0.7)])


def rainbow_hit():
    """A scrap barrier is hit: sparks in every tile colour around a white flash."""
    body = [glow("flash", 180, "#FFFFFF"), pic("ring", "common/ring_wave", 128, "#FFFFFF", True)]
    for i, c in enumerate(TILE_BASE):
        body.append(burst("c%d" % i, "common/glow_round", 4, 0.6, (160, 380), 38, c, gravity=(0, -450),
                          end_scale=0.3, additive=False))
    body.append(burst("sparks", "common/sparkle", 6, 0.45, (150, 300), 30, gravity=(0, -200), end_scale=0.1))
    tracks = flash(B("flash"), 0, 0.3, 1.1) + ring_out(B("ring"), 0, 0.4, 0.3, 1.7)
    return effect("game_light_rainbow", body, [clip("Play", tracks, 0.6)])


def basket_break():
    """A single-colour barrier (basket) breaks: a bigger burst of wicker and bright sparks."""
    body = [burst("dust", "common/smoke_puff", 6, 0.7, (50, 140), 90, "#E8D2B8", gravity=(0, 70), spin=(-60, 60),
                  end_scale=1.6, alpha=(0.55, 0), additive=False),
            glow("flash", 240, WARM), pic("ring", "common/ring_wave", 128, "#FFFFFF", True),
            burst("chips", "common/wood_chip", 12, 0.8, (280, 560), [32, 24], "#FFFFFF", gravity=(0, -1400),
                  spin=(-720, 720), scale=(0.8, 1.3), end_scale=0.7, alpha=(1, 0.2), additive=False),
            burst("sparks", "common/sparkle", 10, 0.55, (200, 440), 34, gravity=(0, -300), end_scale=0.1)]
    tracks = flash(B("flash"), 0, 0.35, 1.2) + ring_out(B("ring"), 0, 0.45, 0.3, 2.2)
    return effect("E_Basket_P_E_p", body, [clip("Play", tracks, 0.85)])


def bubble_pop():
    """A bubble bursts: its skin snaps out as a ring and sheds droplets."""
    body = [pic("skin", "common/ring_wave", 128, "#DDF3FF", True), glow("flash", 130, "#EAF7FF"),
            burst("drops", "common/glow_round", 12, 0.5, (160, 320), 20, "#DDF3FF", gravity=(0, -700),
                  scale=(0.5, 1.0), end_scale=0.4)]
    tracks = ([track(B("skin"), "scale", (0, 0.85, "OutQuad"), (0.2, 1.5)),
               fade(B("skin"), (0, 1), (0.08, 1, "InQuad"), (0.25, 0))] + flash(B("flash"), 0, 0.2, 1.0))
    return effect("E_Pop_E_p", body, [clip("Play", tracks, 0.5)])


def honey_break():
    """Honey is cleared from a cell: a golden splash and heavy drops falling off."""
    body = [pic("splash", "common/glow_round", 150, "#FFD36ACC"), pic("ring", "common/ring_wave", 128, GOLD, True),
            burst("drops", "common/honey_drop", 9, 0.75, (160, 360), 34, "#FFFFFF", gravity=(0, -1300),
                  spin=(-90, 90), scale=(0.6, 1.1), end_scale=0.8, alpha=(1, 0.4), additive=False)]
    tracks = ([track(B("splash"), "scale", (0, 0.4, "OutQuad"), (0.2, 1.2), (0.45, 1.3)),
               fade(B("splash"), (0, 1), (0.15, 1, "InQuad"), (0.45, 0))] + ring_out(B("ring"), 0, 0.4, 0.3, 1.6))
    return effect("E_Honey_E_p", body, [clip("Play", tracks, 0.8)])


def score_star():
    """A score star flying to the score bar (0.4 s), gold with a short trail."""
    return magic_spark("light_star_magic", GOLD_LIGHT, GOLD, GOLD_LIGHT, "#FFC93C00", star="common/star_small",
                       star_size=40, width=26)


# ---- chests ----------------------------------------------------------------------------------

def rays(count=8, length=620):
    return obj("Rays", kids=[pic("r%d" % i, "common/beam_light", [length, 44], "#FFE9A070", True, rot=i * 180 / count)
                             for i in range(count)])


def chest_like(name, closed_kids, open_anim, closed_paths, open_paths, resets=()):
    """Reward chest or package: "Idle" bobs the closed picture until the window triggers "Open"
    (shake, burst of rays, confetti and coins, then the open picture stays); each "Get"
    pulses it again. The window's ChestEffect sets the pictures."""
    confetti = [burst("confetti%d" % i, "common/confetti", 6, 1.4, (380, 700), [16, 24], c, gravity=(0, -900),
                      spin=(-540, 540), scale=(0.8, 1.3), end_scale=0.9, alpha=(1, 0.6), additive=False,
                      active=False) for i, c in enumerate(TILE_LIGHT)]
    body = ([glow("glow", 520, GOLD_LIGHT), rays()] + closed_kids + confetti +
            [burst("coins", "common/gold_coin", 8, 1.2, (360, 620), 46, gravity=(0, -1100), spin=(-300, 300),
                   scale=(0.7, 1.0), end_scale=0.9, alpha=(1, 0.8), additive=False, active=False),
             burst("sparks", "common/sparkle", 16, 0.9, (220, 520), 46, gravity=(0, -200), end_scale=0.1,
                   active=False)])
    bursts = ["confetti%d" % i for i in range(6)] + ["coins", "sparks"]
    # Idle puts back everything that Open and Get move, so a chest taken from the pool starts closed.
    hidden = [track(B("Rays"), "active", (0, False)), track(B("Rays"), "rotation", (0, 0)),
              track(B("Rays"), "scale", (0, 1)), fade(B("glow"), (0, 0)), track(B("glow"), "scale", (0, 1)),
              track(B("Box"), "rotation", (0, 0))] + list(resets)
    idle = clip("Idle", hidden + [track(B(p), "active", (0, True)) for p in closed_paths] +
                [track(B(p), "active", (0, False)) for p in open_paths] +
                [track(B(p), "active", (0, False)) for p in bursts] +
                [track(B("Box"), "scale", (0, [1, 1], "InOutSine"), (0.6, [1.04, 0.96], "InOutSine"), (1.2, [1, 1]))],
                1.2, loop=True)
    pop = 0.7
    opening = ([track(B("Box"), "rotation", (0, 0), (0.1, -6), (0.2, 6), (0.3, -8), (0.4, 8), (0.5, -5), (0.6, 0)),
                track(B("Box"), "scale", (0, [1, 1], "InQuad"), (0.6, [1.12, 0.88], "OutBack"), (pop + 0.15, [1, 1])),
                track(B("Rays"), "active", (0, False), (pop, True)),
                track(B("Rays"), "scale", (0, 0.2), (pop, 0.2, "OutBack"), (pop + 0.35, 1.0)),
                track(B("Rays"), "rotation", (0, 0), (pop, 0), (2.0, 40)),
                fade(B("glow"), (0, 0), (pop, 0, "OutQuad"), (pop + 0.2, 1.0), (2.0, 0.7)),
                track(B("glow"), "scale", (0, 0.3), (pop, 0.3, "OutBack"), (pop + 0.3, 1.0))] +
               [show_at(B(p), pop) for p in bursts] + open_anim(pop))
    opened = clip("Opened", [track(B("Rays"), "rotation", (0, 40), (6.0, 400)),
                             track(B("glow"), "scale", (0, 1.0, "InOutSine"), (1.5, 1.08, "InOutSine"), (3.0, 1.0))],
                  6.0, loop=True)
    get = clip("Get", [track(B("Box"), "scale", (0, [1, 1], "OutQuad"), (0.12, [1.1, 0.92], "OutBack"), (0.4, [1, 1])),
                       fade(B("glow"), (0, 1.0), (0.1, 1.0)),
                       track(B("glow"), "scale", (0, 1.25, "OutQuad"), (0.4, 1.0))] +
               [track(B(p), "active", (0, False), (0.05, True)) for p in bursts], 0.75, nxt="Opened")
    return effect(name, body, [idle, clip("Open", opening, 2.0, nxt="Opened"), opened, get], default="Idle",
                  size=[256, 256])


def chest_open():
    box = obj("Box", [256, 256], pivot=[0.5, 0.1], pos=[0, -102], kids=[
        pic("imgClose", "chest/chest_closed", 256),
        pic("imgOpen", "chest/chest_open", 256, active=False)])

    def open_anim(pop):
        return [track(B("Box/imgClose"), "active", (0, True), (pop, False)),
                track(B("Box/imgOpen"), "active", (0, False), (pop, True))]
    return chest_like("E_Chest_Open", [box], open_anim, ["Box/imgClose"], ["Box/imgOpen"])


def package_open():
    box = obj("Box", [256, 256], pivot=[0.5, 0.1], pos=[0, -102], kids=[
        pic("imgPart1", "chest/package_part1", 256),
        pic("imgPart2", "chest/package_part2", 256)])

    def open_anim(pop):
        lid = B("Box/imgPart2")
        return [track(lid, "anchoredPosition", (0, [0, 0]), (pop, [0, 0], "OutQuad"), (pop + 0.5, [150, 320])),
                track(lid, "rotation", (0, 0), (pop, 0, "OutQuad"), (pop + 0.5, -35)),
                fade(lid, (0, 1), (pop + 0.25, 1, "InQuad"), (pop + 0.5, 0))]
    lid = B("Box/imgPart2")
    resets = [track(lid, "anchoredPosition", (0, [0, 0])), track(lid, "rotation", (0, 0)), fade(lid, (0, 1))]
    return chest_like("E_Package_Open", [box], open_anim, ["Box/imgPart1"], [], resets)


# ---- all ------------------------------------------------------------------------------------

def all_effects():
    board_w, board_h = 7 * 96.6, 9 * 96.6
    return [tile_pop(),
            honor("game_honor_good", "Good!", "#A6F59A", "#1B6E2E", "#A6F59A80", 0, font=140),
            honor("game_honor_awesome", "Awesome!", "#8CCBFF", "#15448F", "#8CCBFF80", 12, font=122),
            honor("game_honor_amazing", "Amazing!", "#FFF4A0", "#B87400", "#FFC93C90", 20, big=True),
            line_clear("game_light_horizon", 2 * board_w + 40, False),
            line_clear("game_light_vertical", 2 * board_h + 40, True),
            area_blast(),
            magic_spark("light_buff_magic", "#FFFFFF", "#D2A8FF", "#FFFFFF", "#D2A8FF00"),
            special_made(), booster_star(), rocket_flight(), rocket_impact(),
            hammer(), colour_orb(), brush(), reshuffle(),
            box_hit(), rainbow_hit(), basket_break(), bubble_pop(), honey_break(),
            score_star(), chest_open(), package_open()]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(here, "..", "..", "assets", "effect"))
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for e in all_effects():
        with open(os.path.join(args.out, e["name"] + ".tpl.json"), "w") as f:
            json.dump(e, f, indent=1)
            f.write("\n")
    print("wrote %d effects to %s" % (len(all_effects()), os.path.normpath(args.out)))


if __name__ == "__main__":
    main()
