#!/usr/bin/env bash
# Crash consistency: the real game plays and wins levels on one data folder and is killed
# (SIGKILL) again and again, half the time at a random moment, half the time just after
# one of its level-record writes lands (where a win's second write, the player record's,
# is still to come). After every kill each record must decode, no file may have been set
# aside as damaged, and no progress may go backwards; at every start the star counter
# must equal the sum of the stored stars (every star counted exactly once).
# The runs also open chests, double them by advert, buy in the shop and the booster window,
# use boosters and revive (with gold or an advert) at random moments, and the kills also
# land just after a write of the player or item record: after every kill the economy
# holds: each item count is what the item record's ledger says changed it; the ledger
# never credits more than the paying records granted (a chest spent, a level won), and a
# start credits the rest, exactly; every grant is what its cost buys (the level chests
# passed, star chests opened, wins paid), every purchase its offer, every revive its price.
#
#   tests/scripts/kill_loop.sh [BUILD] [KILLS]     KILLS also from LINKFALL_KILLS (default 20)
#   LINKFALL_KILL_SEED=N repeats a run's choice of moments.
set -euo pipefail
BUILD=${1:-${LINKFALL_BUILD:-build/test}}
KILLS=${2:-${LINKFALL_KILLS:-20}}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$BUILD" "$KILLS" "$work" "$(dirname "$0")/../../assets/configs" <<'PY'
import glob, json, os, random, signal, subprocess, sys, time

build, kills, work, configs = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
game, savetool = os.path.join(build, "linkfall"), os.path.join(build, "tools", "savetool")
seed = int(os.environ.get("LINKFALL_KILL_SEED", random.randrange(1 << 30)))
rng = random.Random(seed)
data = os.path.join(work, "data")
# No advert fill: the wins above level 10 would otherwise bring interstitials over the
# buttons the runs tap.
os.makedirs(data, exist_ok=True)
with open(os.path.join(data, "prefs.json"), "w") as f:
    json.dump({"AdAvailability": "never"}, f)
saves = os.path.join(data, "POJqOoSLojLN46o")
# The player starts past the tutorial: its mask would cover the levels the runs win.
os.makedirs(saves, exist_ok=True)
# Three star chests waiting and gold to spend, so chests open and purchases succeed from
# the first run.
initial = {"0": 3000}
for name, record in (("DAT_PLAYER_INFO", {"guideStep": 8, "starChestCount": 3}), ("DAT_ITEM_INFO", {"items": initial})):
    with open(os.path.join(work, name + ".json"), "w") as f:
        json.dump(record, f)
    subprocess.run([savetool, "encode", os.path.join(work, name + ".json"), os.path.join(saves, name)],
                   check=True, stdout=subprocess.DEVNULL)
records = ["DAT_PLAYER_INFO", "DAT_ITEM_INFO", "DAT_LEVEL_INFO", "DAT_GAME_SETTING", "DAT_RANK_INFO"]

def fail(why):
    print("FAIL (seed %d): %s" % (seed, why))
    sys.exit(1)

# Every level is a one-colour board whose first path, its only move, meets the goal; the
# path's length (3 to 7 tiles) decides the stars, so a replay may gain some.
level_file = os.path.join(work, "easy.json")
json.dump({"tileMap": [["1"] * 7 for _ in range(9)], "sptiles": [[0] * 7 for _ in range(9)],
           "tileSet": [{"tileType": 0, "rate": 1}], "goal": [{"category": 1, "tileType": 0, "count": 3}],
           "limit": {"type": 0, "condition": 1}, "star": [35, 45, 150]}, open(level_file, "w"))
# Every third level has one move for a goal of six: the first path of fewer than six tiles
# ends in the last chance.
revive_file = os.path.join(work, "revive.json")
json.dump({"tileMap": [["1"] * 7 for _ in range(9)], "sptiles": [[0] * 7 for _ in range(9)],
           "tileSet": [{"tileType": 0, "rate": 1}], "goal": [{"category": 1, "tileType": 0, "count": 6}],
           "limit": {"type": 0, "condition": 1}, "star": [35, 45, 150]}, open(revive_file, "w"))
level_args = []
for n in range(1, 121):
    level_args += ["--level-file", "%d=%s" % (n, revive_file if n % 3 == 0 else level_file)]

def cmd(name, **args):
    return json.dumps(dict(cmd=name, **args))

def path():
    return cmd("path", cells=[[x, 0] for x in range(rng.randint(3, 7))])

def watch_advert():  # a house advert runs its count-down, then closes
    return [cmd("wait", seconds=4.5), cmd("tap", target="btnAdClose"), cmd("wait", seconds=0.5)]

# A booster button: with none owned the purchase window opens and buys for gold; else the
# booster arms and takes a tile. A path on a level the last chance ended is revived first,
# with gold or an advert. Commands that find nothing to tap answer ok:false and change
# nothing.
def win():
    lines = [cmd("settle")]
    if rng.random() < 0.3:
        lines += [cmd("tap", target="Goods%d" % rng.randint(1, 4)), cmd("tap", target="m_btnBuy"),
                  cmd("tap_cell", cell=[3, 4]), cmd("settle")]
    lines += [path(), cmd("settle", timeout=60)]
    if rng.random() < 0.5:
        lines += [cmd("tap", target="m_btn_cost")]
    else:
        lines += [cmd("tap", target="m_play_ad")] + watch_advert()
    return lines + [cmd("settle"), path(), cmd("settle", timeout=60)]

# Chests open (and are doubled by advert now and then), the shop's granted offers are
# taken, in the lobby.
def lobby():
    lines = []
    for _ in range(rng.randint(0, 3)):
        pick = rng.random()
        if pick < 0.7:
            lines += [cmd("tap", target=rng.choice(["boxStar/btnOpenBox", "boxLevel/btnOpenBox"])),
                      cmd("tap", target="btnOpen"), cmd("wait", seconds=3.5)]
            if rng.random() < 0.4:
                lines += [cmd("tap", target="btnADCollect")] + watch_advert()
            lines += [cmd("tap", target="btnCollect"), cmd("wait", seconds=0.3)]
        else:
            lines += [cmd("tap", target="ItemShop"), cmd("wait", seconds=0.6),
                      cmd("tap", target="ShopItem_%d/btnBuy" % rng.choice([1, 2, 11])), cmd("tap", target="ItemMain"),
                      cmd("wait", seconds=0.6)]
    return lines

# One run: the data as the start left it, the lobby's chests and shop, then the lobby's
# start button on the current level and a string of wins, each followed by the next level
# or, now and then, home (chests, shop) and a replay of one of the first levels.
def script():
    lines = [cmd("dump", what="data"), cmd("wait", seconds=0.5)] + lobby() + [cmd("tap", target="btnStartGame"),
             cmd("wait", seconds=0.5), cmd("tap", target="btn_Play")] + win()
    for _ in range(12):
        # Above level 10 a win's buttons may bring an interstitial (when adverts fill).
        if rng.random() < 0.6:
            lines += [cmd("tap", target="btnContinue")] + watch_advert() + win()
        else:
            lines += [cmd("tap", target="btnGOHome"), cmd("wait", seconds=0.5)] + watch_advert() + lobby() + [
                cmd("start_level", level=rng.randint(1, 3))] + win()
    return "\n".join(lines + [cmd("quit")]) + "\n"

def decode(names):
    procs = {n: subprocess.Popen([savetool, "decode", os.path.join(saves, n)], stdout=subprocess.PIPE,
                                 stderr=subprocess.PIPE) for n in names if os.path.exists(os.path.join(saves, n))}
    out = {}
    for n, p in procs.items():
        text, err = p.communicate()
        if p.returncode != 0:
            fail("%s does not decode: %s" % (n, err.decode(errors="replace")))
        out[n] = json.loads(text)
    return out

def progress(player, levels):
    stars = {k: v["star"] for k, v in levels.get("levelStarMapping", {}).items()}
    return {"current": levels.get("currentLevel", 1), "entered": levels.get("maxEnterLevel", 1),
            "stars": stars, "starCount": player.get("starCount", 0)}

def not_behind(now, before, when):
    for key in ("current", "entered", "starCount"):
        if now[key] < before[key]:
            fail("%s: %s went back from %d to %d" % (when, key, before[key], now[key]))
    for level, star in before["stars"].items():
        if now["stars"].get(level, -1) < star:
            fail("%s: level %s went back from %d stars to %s" % (when, level, star, now["stars"].get(level)))

def table(name):
    rows = json.load(open(os.path.join(configs, name + ".json")))
    return {r["ID"]: r for r in (rows if isinstance(rows, list) else rows.values())}

drops = {k: {str(e["id"]): e["num"] for e in r["Content"]} for k, r in table("Drop").items()}
level_chests = table("LevelChest")
shop = table("Shop")
constants = table("Constant")
pass_reward, revive_cost = constants["pass_reward"]["Value"], constants["revive_cost"]["Value"]

def times(total, unit, what):
    # How many times `unit` makes `total` exactly; fails when it does not.
    total = {k: v for k, v in total.items() if v}
    first = next(iter(unit))
    k = total.get(first, 0) // unit[first] if unit[first] else 0
    if total != {i: k * n for i, n in unit.items() if k * n}:
        fail("%s: %s is no whole number of %s" % (what, total, unit))
    return k

# The economy of the records on disk: what every count, grant and cost proves. `settled`:
# a start has credited what the paying records granted (else the credits may lag).
def economy(player, items, levels, when, settled, before):
    counts, ledger = items.get("items", {}), items.get("ledger", {})
    for item in set(counts) | {i for changes in ledger.values() for i in changes} | set(initial):
        told = initial.get(item, 0) + sum(changes.get(item, 0) for changes in ledger.values())
        if counts.get(item, 0) != told:
            fail("%s: item %s holds %d, its ledger says %d (%s)" % (when, item, counts.get(item, 0), told, ledger))
    grants = dict(player.get("grants", {}), **levels.get("grants", {}))
    for label in ("StarBox", "LevelBox", "LevelPass"):
        granted, credited = grants.get(label, {}), ledger.get(label, {})
        for item in set(granted) | set(credited):
            g, c = granted.get(item, 0), credited.get(item, 0)
            if c > g or (settled and c != g):
                fail("%s: %s credited %d of item %s against %d granted" % (when, label, c, item, g))
    level_chests_passed = {}
    for idx in range(1, player.get("levelChestIdx", 1)):
        for item, n in drops[level_chests[idx]["DropID"]].items():
            level_chests_passed[item] = level_chests_passed.get(item, 0) + n
    if {k: v for k, v in grants.get("LevelBox", {}).items() if v} != level_chests_passed:
        fail("%s: level chests %s granted for rows passed worth %s" % (when, grants.get("LevelBox"), level_chests_passed))
    opened = times(grants.get("StarBox", {}), drops[381], when + ": star chests")
    chests = opened + player.get("starChestCount", 0)
    if chests < before["chests"]:
        fail("%s: star chests waiting and opened fell from %d to %d (a chest spent without its reward)"
             % (when, before["chests"], chests))
    wins = times(grants.get("LevelPass", {}), {"0": pass_reward}, when + ": pass gold")
    if wins < levels.get("currentLevel", 1) - 1 or wins < before["wins"]:
        fail("%s: %d wins paid for level %d (before: %d)" % (when, wins, levels.get("currentLevel", 1), before["wins"]))
    bought = {row["Brennik"]: row for row in shop.values()}
    for label, changes in ledger.items():
        if label in ("StarBox", "LevelBox", "LevelPass"):
            continue
        if label == "StarBoxDouble":
            if times(changes, drops[381], when + ": star chests doubled") > opened:
                fail("%s: more star chests doubled than opened: %s" % (when, changes))
        elif label == "LevelBoxDouble":
            if any(n > grants.get("LevelBox", {}).get(i, 0) for i, n in changes.items()):
                fail("%s: level chests doubled beyond their grants: %s" % (when, changes))
        elif label in bought:
            row = bought[label]
            unit = dict(drops[row["Content"]])
            if row["PType"] == 1:
                unit["0"] = unit.get("0", 0) - int(row["Price"])
            times(changes, unit, when + ": purchases " + label)
        elif label == "Revive":
            times(changes, {"0": -revive_cost}, when + ": revives")
        elif label in ("Level", "Booster"):
            if any(n > 0 for n in changes.values()):
                fail("%s: booster uses gave items: %s" % (when, changes))
        else:
            fail("%s: the ledger holds changes of an unknown kind %s: %s" % (when, label, changes))
    figures["chests opened"] = opened
    figures["wins paid"] = wins
    figures["revives paid"] = -ledger.get("Revive", {}).get("0", 0) // revive_cost
    figures["offers bought"] = sum(1 for l in ledger if l in bought)
    return {"chests": chests, "wins": wins}

def record_stamp(name):
    try:
        st = os.stat(os.path.join(saves, name))
        return (st.st_ino, st.st_mtime_ns)
    except FileNotFoundError:
        return None

last = {"current": 1, "entered": 1, "stars": {}, "starCount": 0}
paid = {"chests": 3, "wins": 0}
figures = {"kills": 0, "at a write": 0, "at random": 0, "ended before the kill": 0, "uncounted on disk": 0}
started = time.time()
for i in range(kills):
    out_path = os.path.join(work, "run.out")
    with open(out_path, "w") as out, open(os.path.join(work, "run.log"), "w") as log:
        ads = rng.choice(["always", "never"])
        p = subprocess.Popen([game, "--headless", "--seed", str(rng.randrange(1 << 20)), "--data-dir", data, "--ads", ads,
                              "--script", "-"] + level_args, stdin=subprocess.PIPE, stdout=out, stderr=log)
        p.stdin.write(script().encode())
        p.stdin.close()
        if rng.random() < 0.5:
            figures["at random"] += 1
            deadline = time.time() + rng.uniform(0.1, 3.0)
            while time.time() < deadline and p.poll() is None:
                time.sleep(0.005)
        else:
            figures["at a write"] += 1
            watched = rng.choice(["DAT_LEVEL_INFO", "DAT_PLAYER_INFO", "DAT_ITEM_INFO"])
            writes, seen = rng.randint(1, 3), record_stamp(watched)
            deadline = time.time() + 30
            while writes and p.poll() is None and time.time() < deadline:
                stamp = record_stamp(watched)
                if stamp != seen:
                    seen, writes = stamp, writes - 1
                else:
                    time.sleep(0.0002)
        if p.poll() is None:
            p.send_signal(signal.SIGKILL)
            figures["kills"] += 1
        else:
            figures["ended before the kill"] += 1
        rc = p.wait()
    if rc not in (0, 1, -signal.SIGKILL):
        fail("run %d ended with %d: %s" % (i, rc, open(os.path.join(work, "run.log")).read()[-2000:]))

    # The start of this run, before any play: the counter holds every stored star.
    answers = [l for l in open(out_path) if l.strip()]
    if answers:
        d = json.loads(answers[0])["data"]
        at_start = progress(d["player"], d["levels"])
        if at_start["starCount"] != sum(at_start["stars"].values()):
            fail("run %d started with starCount %d, stored stars %s" % (i, at_start["starCount"], at_start["stars"]))
        not_behind(at_start, last, "start of run %d" % i)
        last = at_start
        paid = economy(d["player"], d["items"], d["levels"], "start of run %d" % i, True, paid)

    # What the kill left on disk.
    set_aside = glob.glob(os.path.join(saves, "*.corrupt-*"))
    if set_aside:
        fail("after kill %d files were set aside as damaged: %s" % (i, set_aside))
    decoded = decode(records)
    now = progress(decoded.get("DAT_PLAYER_INFO", {}), decoded.get("DAT_LEVEL_INFO", {}))
    paid = economy(decoded.get("DAT_PLAYER_INFO", {}), decoded.get("DAT_ITEM_INFO", {}), decoded.get("DAT_LEVEL_INFO", {}),
                   "after kill %d" % i, False, paid)
    not_behind(now, last, "after kill %d" % i)
    stored = sum(now["stars"].values())
    if now["starCount"] > stored:
        fail("after kill %d starCount %d is above the stored stars %d" % (i, now["starCount"], stored))
    if now["starCount"] < stored:
        figures["uncounted on disk"] += 1
    last = now

# A last start counts what the last kill left, and every generation reads.
final = subprocess.run([game, "--headless", "--data-dir", data, "--script", "-"], input=cmd("dump", what="data").encode(),
                       stdout=subprocess.PIPE, stderr=subprocess.PIPE)
d = json.loads(final.stdout.decode().splitlines()[0])["data"]
end = progress(d["player"], d["levels"])
not_behind(end, last, "the last start")
economy(d["player"], d["items"], d["levels"], "the last start", True, paid)
if end["starCount"] != sum(end["stars"].values()):
    fail("the last start has starCount %d, stored stars %s" % (end["starCount"], end["stars"]))
decode([os.path.basename(f) for f in glob.glob(os.path.join(saves, "DAT_*.gen-*"))])
temp_files = len(glob.glob(os.path.join(saves, "*.tmp-*")))
if temp_files:
    fail("%d temporary files of unfinished writes are still there after a clean start" % temp_files)
print("kill loop (seed %d, %.0f s): %s; reached level %d, %d levels with %d stars = starCount %d; "
      "%d temporary files left after the clean start"
      % (seed, time.time() - started, ", ".join("%s %d" % kv for kv in figures.items()), end["current"],
         len(end["stars"]), sum(end["stars"].values()), end["starCount"], temp_files))
PY
echo "kill loop: ok"
