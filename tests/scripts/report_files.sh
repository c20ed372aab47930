#!/usr/bin/env bash
# The analytics files under hostile conditions: a named pipe, a link to a saved record and
# a file-size limit in the report file's place. The game starts, plays and exits each
# time; the pipe is never waited on, the link never written through, and a write past the
# size limit fails like a full disk instead of ending the game.
source "$(dirname "$0")/lib/prelude.sh"
bounded() { timeout -k 10 "${LINKFALL_BOUND:-120}" "$@"; }  # SIGKILL too: a hung game may not heed SIGTERM
play() {  # play NAME: a start, a wait of a second of frames, and the data dump
  local name=$1
  shift
  set +e
  bounded "$@" --headless --data-dir "$work/$name" --script - >"$work/$name.out" 2>"$work/$name.err" <<'CMDS'
{"cmd":"wait","seconds":1}
{"cmd":"dump","what":"data"}
{"cmd":"quit"}
CMDS
  rc=$?
  set -e
}

# A named pipe with no reader: opening it for writing would wait for ever.
mkdir -p "$work/pipe/analytics"
mkfifo "$work/pipe/analytics/events.jsonl"
play pipe "$game"
[ "$rc" -eq 0 ] || fail "with a named pipe for the reports the game exited $rc (124: it hung): $(tail -5 "$work/pipe.err")"
[ -p "$work/pipe/analytics/events.jsonl" ] || fail "the named pipe was replaced"
grep -q "reports not written to .*events.jsonl: not a regular file: a named pipe" "$work/pipe.err" \
  || fail "the refusal is not logged: $(cat "$work/pipe.err")"

# A link to the player record: the record keeps its bytes and still loads.
play link "$bin"
record="$work/link/POJqOoSLojLN46o/DAT_PLAYER_INFO"
[ -f "$record" ] || fail "the first run wrote no player record"
cp "$record" "$work/record.before"
rm -f "$work/link/analytics/events.jsonl"
ln -s "$record" "$work/link/analytics/events.jsonl"
play link "$game"
[ "$rc" -eq 0 ] || fail "with a link for the reports the game exited $rc: $(tail -5 "$work/link.err")"
cmp -s "$record" "$work/record.before" || fail "the reports were written through the link into the player record"
"$savetool" decode "$record" >/dev/null || fail "the player record no longer decodes"

# A file-size limit below what the report file already holds: the next report is past it.
mkdir -p "$work/limit/analytics"
python3 -c 'import sys; open(sys.argv[1], "w").write("{\"name\":\"old\"}\n" * 100)' "$work/limit/analytics/events.jsonl"
play limit sh -c 'ulimit -f 1 && exec "$0" "$@"' "$game"
[ "$rc" -eq 0 ] || fail "under a file-size limit the game exited $rc (153: killed by SIGXFSZ): $(tail -5 "$work/limit.err")"
python3 -c 'import json, sys
for line in open(sys.argv[1]): json.loads(line)' "$work/limit/analytics/events.jsonl" \
  || fail "the report file holds a broken line"
echo "report files: ok"
