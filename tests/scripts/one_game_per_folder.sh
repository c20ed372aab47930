#!/usr/bin/env bash
# One game per data folder: while a game runs on a folder, a second one on the same
# folder, headless or in a window, says so and exits 2 without touching the folder's
# files; once the first has ended, the folder is free again, however it ended.
source "$(dirname "$0")/lib/prelude.sh"
export SDL_VIDEODRIVER=dummy
python3 - "$game" "$work/data" <<'PY' || fail "see above"
import hashlib, json, os, signal, subprocess, sys
game, data = sys.argv[1], sys.argv[2]

def snapshot():
    out = {}
    for root, _, files in os.walk(data):
        for f in files:
            p = os.path.join(root, f)
            out[p] = hashlib.sha256(open(p, "rb").read()).hexdigest()
    return out

def first_game():
    p = subprocess.Popen([game, "--headless", "--data-dir", data, "--script", "-"], stdin=subprocess.PIPE,
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    p.stdin.write(json.dumps({"cmd": "dump", "what": "data"}) + "\n")
    p.stdin.flush()
    answer = json.loads(p.stdout.readline())  # it runs, and holds the folder
    assert answer["ok"], answer
    return p

def second(extra):
    return subprocess.run([game, "--data-dir", data] + extra, capture_output=True, text=True, timeout=120)

running = first_game()
before = snapshot()
for name, extra in (("headless", ["--headless", "--frames", "30"]), ("window", ["--frames", "30"])):
    r = second(extra)
    if r.returncode != 2:
        sys.exit(f"FAIL: a second game ({name}) on a folder in use exited {r.returncode}: {r.stderr[-400:]}")
    if "in use by another running game" not in r.stderr:
        sys.exit(f"FAIL: the second game ({name}) does not say why: {r.stderr[-400:]}")
if snapshot() != before:
    sys.exit("FAIL: the second game changed the folder's files")
running.stdin.write(json.dumps({"cmd": "quit"}) + "\n")
running.stdin.close()
if running.wait(timeout=120) != 0:
    sys.exit(f"FAIL: the first game exited {running.returncode}")
r = second(["--headless", "--frames", "30"])
if r.returncode != 0:
    sys.exit(f"FAIL: after the first game quit the folder is still refused ({r.returncode}): {r.stderr[-400:]}")
# A killed game frees the folder as well.
running = first_game()
running.send_signal(signal.SIGKILL)
running.wait()
r = second(["--headless", "--frames", "30"])
if r.returncode != 0:
    sys.exit(f"FAIL: after the first game was killed the folder is still refused ({r.returncode}): {r.stderr[-400:]}")
PY
echo "one game per folder: ok"
