#!/usr/bin/env bash
# A decided result is stored in the frame it is decided: the game ends on the win panel
# (the player quits, the window closes, or the system kills it after the app went to the
# background) and the next start finds the level won, its stars, the next level unlocked
# and the pass gold paid once; no replay of the same win pays again. A loss ended on the
# lose panel keeps the level's record too.
source "$(dirname "$0")/lib/prelude.sh"

one_colour_level "$work/level.json" 5 3
one_colour_level "$work/lose.json" 1 999
python3 - "$BUILD" "$work" "$bin" <<'PY'
import json, os, signal, subprocess, sys, time

build, work, game = sys.argv[1:4]
savetool = os.path.join(build, "tools", "savetool")
levels = []
for n in range(1, 8):
    levels += ["--level-file", "%d=%s" % (n, os.path.join(work, "level.json"))]
levels += ["--level-file", "9=%s" % os.path.join(work, "lose.json")]

def fail(why):
    print("FAIL: " + why)
    sys.exit(1)

def cmd(name, **args):
    return json.dumps(dict(cmd=name, **args)) + "\n"

# From the lobby: the start button on the current level, its play button, one winning path.
WIN = (cmd("wait", seconds=0.5) + cmd("tap", target="btnStartGame") + cmd("wait", seconds=0.5) +
       cmd("tap", target="btn_Play") + cmd("settle") + cmd("path", cells=[[0, 0], [1, 0], [2, 0]]))

def records(data):
    out = {}
    for name in ("DAT_PLAYER_INFO", "DAT_ITEM_INFO", "DAT_LEVEL_INFO"):
        path = os.path.join(data, "POJqOoSLojLN46o", name)
        if os.path.exists(path):
            out[name] = json.loads(subprocess.run([savetool, "decode", path], check=True,
                                                  stdout=subprocess.PIPE).stdout)
    return out

def expect_won(data, wins, how):
    r = records(data)
    level, items = r.get("DAT_LEVEL_INFO", {}), r.get("DAT_ITEM_INFO", {})
    stars = {k: v["star"] for k, v in level.get("levelStarMapping", {}).items()}
    gold = items.get("items", {}).get("0", 0)
    if level.get("currentLevel", 1) != 1 + wins:
        fail("%s: after %d wins the current level is %s (records %s)" % (how, wins, level.get("currentLevel"), r))
    if any(stars.get(str(n), 0) < 3 for n in range(1, wins + 1)):
        fail("%s: the won levels' stars were not kept: %s" % (how, stars))
    if gold != 20 * wins:
        fail("%s: %d wins paid %d gold" % (how, wins, gold))
    if r["DAT_PLAYER_INFO"].get("starCount") != 3 * wins:
        fail("%s: star total %s after %d three-star wins" % (how, r["DAT_PLAYER_INFO"].get("starCount"), wins))

def play(data, script):
    p = subprocess.run([game, "--headless", "--seed", "5", "--data-dir", data, "--script", "-"] + levels,
                       input=script.encode(), stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=300)
    if p.returncode != 0:
        fail("run ended with %d: %s" % (p.returncode, p.stderr.decode(errors="replace")[-2000:]))
    return [json.loads(l) for l in p.stdout.decode().splitlines() if l.strip()]

def panel_open(answers):
    ui = [x for x in answers if "ui" in x][-1]["ui"]
    if not ui["panels"]["win"]:
        fail("the win panel was not on show when the game ended: %s" % ui)

# Quit while the panel opens (the banner), and while the result counts up.
data = os.path.join(work, "quit")
for wins, wait in ((1, 1.0), (2, 6.5), (3, 9.0)):
    answers = play(data, WIN + cmd("wait", seconds=wait) + cmd("dump", what="ui") + cmd("quit"))
    panel_open(answers)
    expect_won(data, wins, "quit on the win panel")

# The app goes to the background on the panel and the system kills it.
data = os.path.join(work, "killed")
for wins in (1, 2, 3):
    p = subprocess.Popen([game, "--headless", "--seed", "5", "--data-dir", data, "--script", "-"] + levels,
                         stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    p.stdin.write((WIN + cmd("wait", seconds=1.0) + cmd("dump", what="ui") + cmd("focus", state="lost")).encode())
    p.stdin.flush()
    answers = []
    deadline = time.time() + 120
    while time.time() < deadline:
        line = p.stdout.readline()
        if not line:
            break
        answers.append(json.loads(line))
        if "paused" in answers[-1]:
            break
    p.send_signal(signal.SIGKILL)
    p.wait()
    if not answers or "paused" not in answers[-1]:
        fail("the focus loss was not answered: %s" % answers)
    panel_open(answers)
    expect_won(data, wins, "killed after focus loss on the win panel")

# A loss: the last chance declined, the game quits on the lose panel; the level keeps its
# record (its map, no stars).
data = os.path.join(work, "lost")
answers = play(data, cmd("start_level", level=9) + cmd("settle") + cmd("path", cells=[[0, 0], [1, 0], [2, 0]]) +
               cmd("settle") + cmd("tap", target="m_close") + cmd("wait", seconds=0.5) + cmd("dump", what="ui") +
               cmd("quit"))
if not [x for x in answers if "ui" in x][-1]["ui"]["panels"]["lose"]:
    fail("the lose panel was not on show: %s" % answers)
entry = records(data)["DAT_LEVEL_INFO"]["levelStarMapping"].get("9")
if entry is None or entry["star"] != 0:
    fail("the lost level's record: %s" % entry)
PY
echo "win kept: ok"
