#!/usr/bin/env bash
# The automation interface of the real executable: one answer per command line, bad lines
# answered ok:false without stopping, exit codes 0 and 1, quit, wait, screenshots, the
# saved-data dump, and scripts read from a file.
source "$(dirname "$0")/lib/prelude.sh"
run() { "$bin" --headless --data-dir "$work/data" --script "$@"; }

# check ANSWERS PYTHON: runs PYTHON with `a`, the list of parsed answer lines.
check() {
  python3 -c "import json,sys
a=[json.loads(l) for l in open(sys.argv[1]) if l.strip()]
$2" "$1" || fail "$3 (answers: $(cat "$1"))"
}

set +e
run - >"$work/mixed.out" <<'CMDS'
{"cmd":"wait","seconds":0.5}
this is not json

{"cmd":"dance"}
{"cmd":"wait","seconds":0.25}
{"cmd":"tap","target":"NoSuchButton"}
{"cmd":"quit"}
{"cmd":"wait","seconds":100}
CMDS
rc=$?
set -e
[ "$rc" -eq 1 ] || fail "a script with failed commands exited $rc, expected 1"
check "$work/mixed.out" '
assert len(a) == 6, "one answer per command up to quit, none for the blank line"
assert a[0] == {"ok": True, "frames": 30}
assert a[1]["ok"] is False and "JSON" in a[1]["error"]
assert a[2]["ok"] is False and "unknown command" in a[2]["error"]
assert a[3] == {"ok": True, "frames": 15}, "the runner went on after the bad lines"
assert a[4]["ok"] is False and "NoSuchButton" in a[4]["error"]
assert a[5] == {"ok": True}' "mixed script"

run - >"$work/good.out" <<CMDS || fail "an all-ok script exited $?"
{"cmd":"wait","seconds":1}
{"cmd":"screenshot","file":"$work/shot.png"}
{"cmd":"dump","what":"data"}
CMDS
check "$work/good.out" '
assert [x["ok"] for x in a] == [True, True, True]
assert a[1]["file"].endswith("shot.png")
d = a[2]["data"]
assert sorted(d) == ["chests", "items", "levels", "player", "rank", "settings"], sorted(d)
assert d["levels"]["currentLevel"] == 1 and "nick" in d["player"] and "enableSfx" in d["settings"]' "all-ok script"
python3 -c 'import struct,sys
d=open(sys.argv[1],"rb").read(24)
assert d[:8]==b"\x89PNG\r\n\x1a\n", "not a PNG"
assert struct.unpack(">II", d[16:24]) == (540, 960), struct.unpack(">II", d[16:24])' "$work/shot.png" \
  || fail "the screenshot is not a 540x960 PNG"

printf '%s\n' '{"cmd":"wait","seconds":0.1}' '{"cmd":"quit"}' >"$work/script.jsonl"
run "$work/script.jsonl" >"$work/file.out" || fail "a script file exited $?"
check "$work/file.out" 'assert a == [{"ok": True, "frames": 6}, {"ok": True}]' "script file"

# The same seed and the same commands give the same answers, line for line.
printf '%s\n' '{"cmd":"wait","seconds":2}' '{"cmd":"dump","what":"all"}' '{"cmd":"settle"}' >"$work/twice.jsonl"
for n in 1 2; do
  rm -rf "$work/data"
  run "$work/twice.jsonl" --seed 42 >"$work/twice$n.out" || true
done
[ -s "$work/twice1.out" ] || fail "no answers from the repeated script"
cmp -s "$work/twice1.out" "$work/twice2.out" || fail "two runs with one seed answered differently"

set +e
run "$work/missing.jsonl" >/dev/null 2>&1; rc=$?
set -e
[ "$rc" -eq 1 ] || fail "a missing script file exited $rc, expected 1"
echo "automation runner: ok"
