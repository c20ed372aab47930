#!/usr/bin/env bash
# A screenshot that cannot be written is reported, never passed off as done: a device in
# place of the file (a private copy of /dev/full) and a full disk (imitated with the file
# size limit) answer ok:false with the reason, --screenshot exits non-zero with a message,
# and the file that was there stays as it was.
source "$(dirname "$0")/lib/prelude.sh"
# Runs the game with at most LIMIT KiB per written file; over it a write fails (EFBIG).
limited() {  # LIMIT ARGS...
  local limit=$1
  shift
  (trap '' XFSZ; ulimit -f "$limit"; exec "$bin" --headless --window 300x400 "$@")
}

"$bin" --headless --frames 5 --window 300x400 --data-dir "$work/data" --screenshot "$work/full-size.png" \
  || fail "a plain screenshot run exited $?"
size=$(stat -c %s "$work/full-size.png")
[ "$size" -gt 8192 ] || fail "the screenshot is only $size bytes; the limit below would not cut it"

# Full disk: the old file stays, no temporary file is left, the reason is given.
printf old >"$work/shot.png"
set +e
limited 8 --frames 5 --data-dir "$work/data" --screenshot "$work/shot.png" 2>"$work/limited.err"
rc=$?
set -e
[ "$rc" -ne 0 ] || fail "--screenshot on a full disk exited 0"
grep -qF "linkfall: cannot write the screenshot $work/shot.png: " "$work/limited.err" || fail "no message: $(cat "$work/limited.err")"
grep -qF "File too large" "$work/limited.err" || fail "the message does not name the reason: $(cat "$work/limited.err")"
[ "$(cat "$work/shot.png")" = old ] || fail "the old screenshot was overwritten"
[ -z "$(find "$work" -maxdepth 1 -name 'shot.png?*')" ] || fail "a temporary file was left: $(ls "$work")"

set +e
limited 8 --data-dir "$work/data" --script - >"$work/limited.out" 2>/dev/null <<CMDS
{"cmd":"screenshot","file":"$work/shot.png"}
CMDS
rc=$?
set -e
[ "$rc" -eq 1 ] || fail "a failed screenshot command exited $rc, expected 1"
python3 -c 'import json,sys
a=json.loads(open(sys.argv[1]).readline())
assert a["ok"] is False and a["error"].startswith("cannot write the screenshot ") and "File too large" in a["error"], a' \
  "$work/limited.out" || fail "the screenshot command did not report the full disk: $(cat "$work/limited.out")"

# A device: refused before anything is written next to it (needs the right to make nodes).
if mknod "$work/full" c 1 7 2>/dev/null; then
  set +e
  "$bin" --headless --frames 5 --data-dir "$work/data" --screenshot "$work/full" 2>"$work/device.err"
  rc=$?
  "$bin" --headless --data-dir "$work/data" --script - >"$work/device.out" 2>/dev/null <<CMDS
{"cmd":"screenshot","file":"$work/full"}
CMDS
  set -e
  [ "$rc" -ne 0 ] || fail "--screenshot to a device exited 0"
  grep -qF "not a regular file: a character device" "$work/device.err" || fail "no reason: $(cat "$work/device.err")"
  python3 -c 'import json,sys
a=json.loads(open(sys.argv[1]).readline())
assert a["ok"] is False and "not a regular file: a character device" in a["error"], a' "$work/device.out" \
    || fail "the screenshot command did not refuse the device: $(cat "$work/device.out")"
  [ -c "$work/full" ] || fail "the device was replaced"
else
  echo "screenshot failures: no device case (cannot make a device node here)"
fi
echo "screenshot failures: ok"
