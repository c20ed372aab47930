#!/usr/bin/env bash
# Crash consistency: the real game plays and wins levels on one data folder and is killed
# (SIGKILL) again and again, half the time at a random moment, half the time just after
# one of its level-record writes lands (where a win's second write, the player record's,
# is still to come). After every kill each record must decode, no file may have been set
# aside as damaged, and no progress may go backwards; at every start the star counter
# must equal the sum of the stored stars (every star counted exactly once).
#
#   tests/scripts/kill_loop.sh [BUILD] [KILLS]     KILLS also from LINKFALL_KILLS (default 20)
#   LINKFALL_KILL_SEED=N repeats a run's choice of moments.
set -euo pipefail
BUILD=${1:-${LINKFALL_BUILD:-build/test}}
KILLS=${2:-${LINKFALL_KILLS:-20}}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$BUILD" "$KILLS" "$work" <<'PY'
import glob, json, os, random, signal, subprocess, sys, time

build, kills, work = sys.argv[1], int(sys.argv[2]), sys.argv[3]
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
with open(os.path.join(work, "player.json"), "w") as f:
    json.dump({"guideStep": 8}, f)
subprocess.run([savetool, "encode", os.path.join(work, "player.json"), os.path.join(saves, "DAT_PLAYER_INFO")],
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
level_args = []
for n in range(1, 121):
    level_args += ["--level-file", "%d=%s" % (n, level_file)]

def cmd(name, **args):
    return json.dumps(dict(cmd=name, **args))

def win():
    return [cmd("settle"), cmd("path", cells=[[x, 0] for x in range(rng.randint(3, 7))]), cmd("settle", timeout=60)]

# One run: the data as the start left it, then the lobby's start button on the current
# level and a string of wins, each followed by the next level or, now and then, home and
# a replay of one of the first levels.
def script():
    lines = [cmd("dump", what="data"), cmd("wait", seconds=0.5), cmd("tap", target="btnStartGame"),
             cmd("wait", seconds=0.5), cmd("tap", target="btn_Play")] + win()
    for _ in range(12):
        if rng.random() < 0.75:
            lines += [cmd("tap", target="btnContinue")] + win()
        else:
            lines += [cmd("tap", target="btnGOHome"), cmd("wait", seconds=0.5),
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

def level_record_stamp():
    try:
        st = os.stat(os.path.join(saves, "DAT_LEVEL_INFO"))
        return (st.st_ino, st.st_mtime_ns)
    except FileNotFoundError:
        return None

last = {"current": 1, "entered": 1, "stars": {}, "starCount": 0}
figures = {"kills": 0, "at a write": 0, "at random": 0, "ended before the kill": 0, "uncounted on disk": 0}
started = time.time()
for i in range(kills):
    out_path = os.path.join(work, "run.out")
    with open(out_path, "w") as out, open(os.path.join(work, "run.log"), "w") as log:
        p = subprocess.Popen([game, "--headless", "--seed", str(rng.randrange(1 << 20)), "--data-dir", data,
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
            writes, seen = rng.randint(1, 3), level_record_stamp()
            deadline = time.time() + 30
            while writes and p.poll() is None and time.time() < deadline:
                stamp = level_record_stamp()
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

    # What the kill left on disk.
    set_aside = glob.glob(os.path.join(saves, "*.corrupt-*"))
    if set_aside:
        fail("after kill %d files were set aside as damaged: %s" % (i, set_aside))
    decoded = decode(records)
    now = progress(decoded.get("DAT_PLAYER_INFO", {}), decoded.get("DAT_LEVEL_INFO", {}))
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
