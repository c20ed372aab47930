#!/usr/bin/env bash
# Settings a player changes in the lobby's settings panel (music, sound, hints, reduced
# motion, language) are still there on the next run.
set -euo pipefail
BUILD=${1:-${LINKFALL_BUILD:-build/test}}
bin="$BUILD/linkfall"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

run() {
  "$bin" --headless --data-dir "$work/data" --script - >"$work/$1.out" 2>"$work/$1.log" || fail "run $1 exited $?"
}

run first <<'CMDS'
{"cmd":"wait","seconds":0.5}
{"cmd":"tap","target":"btnSetting"}
{"cmd":"wait","seconds":0.5}
{"cmd":"tap","target":"btnMusic"}
{"cmd":"tap","target":"btnSound"}
{"cmd":"tap","target":"btnHint"}
{"cmd":"tap","target":"btnMotion"}
{"cmd":"tap","target":"btnLanguage"}
{"cmd":"tap","target":"btnSettingClose"}
{"cmd":"quit"}
CMDS
run second <<'CMDS'
{"cmd":"dump","what":"data"}
{"cmd":"dump","what":"ui"}
{"cmd":"tap","target":"btnSetting"}
{"cmd":"wait","seconds":0.5}
{"cmd":"tap","target":"btnMusic"}
{"cmd":"quit"}
CMDS
run third <<'CMDS'
{"cmd":"dump","what":"data"}
CMDS
python3 - "$work" <<'PY' || fail "settings after a restart (second run: $(head -1 "$work/second.out"))"
import json, sys
w = sys.argv[1]
out = [json.loads(l) for l in open(w + "/second.out")]
second, ui = out[0], out[1]["ui"]
assert ui["settings"] == {"hints": False, "reducedMotion": True, "language": "DE"}, ui["settings"]
third = json.loads(open(w + "/third.out").readline())
assert second["data"]["settings"]["enabelBgm"] is False, second["data"]["settings"]
assert second["data"]["settings"]["enableSfx"] is False, second["data"]["settings"]
assert third["data"]["settings"]["enabelBgm"] is True and third["data"]["settings"]["enableSfx"] is False, third
prefs = json.load(open(w + "/data/prefs.json"))
assert prefs.get("LOCALDATA_LANGUAGE_ID") == 5, prefs
assert prefs.get("LOCALDATA_HINTS") == 0 and prefs.get("LOCALDATA_REDUCED_MOTION") == 1, prefs
PY
echo "settings restart: ok"
