#!/usr/bin/env bash
# The save store through the real executables: a data folder that cannot be written tells
# the player once; a damaged record comes back from its newest generation with a toast;
# savetool lists the generations and restores one; without a home directory the game
# refuses to start instead of using a shared folder; a level file with counts at the int
# limit plays with them clamped instead of wrapping.
source "$(dirname "$0")/lib/prelude.sh"

# play NAME [ARGS...]: the script on stdin on data folder $work/NAME.data; answers in
# $work/NAME.out, the log in $work/NAME.err.
play() {
  local name=$1
  shift
  set +e
  "$bin" --headless --data-dir "$work/$name.data" "$@" --script - >"$work/$name.out" 2>"$work/$name.err"
  set -e
}

# check NAME PYTHON MESSAGE [FILE]: PYTHON sees `a`, the parsed answers (FILE is sys.argv[2]).
check() {
  python3 -c "import json,sys
a=[json.loads(l) for l in open(sys.argv[1]) if l.strip()]
$2" "$work/$1.out" "${4:-}" || fail "$3 (answers: $(cat "$work/$1.out"); log: $(tail -5 "$work/$1.err"))"
}

# A file where the save folder must be: no write can succeed, even as root.
mkdir -p "$work/blocked.data"
echo "not a folder" >"$work/blocked.data/POJqOoSLojLN46o"
play blocked <<'CMDS'
{"cmd":"start_level","level":2}
{"cmd":"wait","seconds":0.1}
{"cmd":"dump","what":"ui"}
{"cmd":"wait","seconds":6}
{"cmd":"dump","what":"ui"}
CMDS
check blocked '
start, _, told, _, later = a
assert start["ok"], start
assert any("saved right now" in t for t in told["ui"]["toasts"]), told["ui"]
assert later["ui"]["toasts"] == [], ("told once, though every retry fails", later["ui"])
' "a save folder that cannot be written is told to the player once"

# Three writes of the level record (levels 2, 3, 4 entered, one run each), then the
# record is damaged.
for level in 2 3 4; do
  echo "{\"cmd\":\"start_level\",\"level\":$level}" | play gens
done
save="$work/gens.data/POJqOoSLojLN46o"
[ -f "$save/DAT_LEVEL_INFO.gen-3" ] || fail "three generations after three writes: $(ls "$save")"
printf '\xef\xbb\xbf\x01\xff damaged' >"$save/DAT_LEVEL_INFO"
play gens <<'CMDS'
{"cmd":"wait","seconds":0.1}
{"cmd":"dump","what":"ui"}
{"cmd":"dump","what":"data"}
CMDS
check gens '
_, ui, data = a
assert data["data"]["levels"]["maxEnterLevel"] == 4, ("the third write comes back", data)
assert any("restored" in t for t in ui["ui"]["toasts"]), ui["ui"]
' "a damaged record is restored from its newest generation, with a toast"
[ -f "$save/DAT_LEVEL_INFO.corrupt-1" ] || fail "the damaged record is kept aside: $(ls "$save")"

"$savetool" list "$work/gens.data" >"$work/list.out" || fail "savetool list failed"
grep -qP '^DAT_LEVEL_INFO\trecord\treads$' "$work/list.out" || fail "list shows the restored record: $(cat "$work/list.out")"
grep -qP '^DAT_LEVEL_INFO\.gen-3\tgeneration 3\treads$' "$work/list.out" || fail "list shows generation 3: $(cat "$work/list.out")"
grep -qP '^DAT_LEVEL_INFO\.corrupt-1\tset aside$' "$work/list.out" || fail "list shows the file set aside: $(cat "$work/list.out")"
"$savetool" decode "$save/DAT_LEVEL_INFO.gen-3" >"$work/gen3.json" || fail "savetool decode of generation 3 failed"
"$savetool" restore "$work/gens.data" DAT_LEVEL_INFO 3 >"$work/restore.out" || fail "savetool restore failed"
cmp -s "$save/DAT_LEVEL_INFO" "$save/DAT_LEVEL_INFO.gen-3" || fail "restore puts generation 3 in the record's place"
set +e
"$savetool" restore "$work/gens.data" DAT_LEVEL_INFO 4 >/dev/null 2>&1
rc=$?
set -e
[ "$rc" = 2 ] || fail "a generation beyond the third is refused (exit $rc)"
play gens <<'CMDS'
{"cmd":"dump","what":"data"}
CMDS
check gens '
gen3 = json.load(open(sys.argv[2]))
assert a[0]["data"]["levels"] == gen3, (a[0], gen3)
' "the game loads the generation restored by hand" "$work/gen3.json"

# No home directory: no shared folder under the temp directory, a clear refusal instead.
mkdir -p "$work/tmp"
set +e
env -u HOME -u XDG_DATA_HOME TMPDIR="$work/tmp" "$bin" --headless --frames 1 >/dev/null 2>"$work/nohome.err"
rc=$?
set -e
[ "$rc" = 1 ] || fail "no home directory must stop the start (exit $rc)"
grep -q -- "--data-dir" "$work/nohome.err" || fail "the refusal says what to do: $(cat "$work/nohome.err")"
[ -z "$(ls -A "$work/tmp")" ] || fail "nothing goes to the temp directory: $(ls -A "$work/tmp")"

# Goal counts and moves at the int limit: clamped when the level file is read.
python3 - "$work/huge.json" <<'PY'
import json, sys
big = 2**31 - 1
json.dump({"tileMap": [["1"] * 7 for _ in range(9)], "sptiles": [[0] * 7 for _ in range(9)],
           "tileSet": [{"tileType": 0, "rate": 1}, {"tileType": 1, "rate": 1}],
           "goal": [{"category": 1, "tileType": 0, "count": big}, {"category": 1, "tileType": 1, "count": big}],
           "limit": {"type": 0, "condition": big}, "star": [10, 20, 30]}, open(sys.argv[1], "w"))
PY
play huge --level-file 1="$work/huge.json" <<'CMDS'
{"cmd":"start_level","level":1}
{"cmd":"settle"}
{"cmd":"dump","what":"level"}
CMDS
check huge '
start, _, lv = a
assert start["ok"], start
assert lv["level"]["goals"] == {"1_0": 99999, "1_1": 99999}, lv["level"]
assert lv["level"]["step"] == 99999, lv["level"]
' "goal counts and moves at the int limit are clamped"
grep -q "goal\[0\].count 2147483647 is outside" "$work/huge.err" || fail "the clamp is logged: $(tail -5 "$work/huge.err")"

echo "save store: ok"
