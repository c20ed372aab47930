#!/usr/bin/env bash
# tools/spritebake/record_sizes.py, run again on this build, lists at least every size the
# committed assets/sprite_sizes.json lists: its tours still visit every screen the file
# was recorded from (the lobby's shop and rank pages draw only once they slide in).
source "$(dirname "$0")/lib/prelude.sh"
root=$(cd "$(dirname "$0")/../.." && pwd)
python3 "$root/tools/spritebake/record_sizes.py" "$BUILD" --out "$work/sizes.json" >"$work/record.log" 2>&1 ||
  fail "record_sizes.py: $(tail -n 20 "$work/record.log")"
python3 - "$root/assets/sprite_sizes.json" "$work/sizes.json" <<'PY' || fail "the tours miss sizes the file lists"
import json, sys
def flat(path):
    return {(p, n, tuple(s)) for p, names in json.load(open(path))["sprites"].items() for n, v in names.items() for s in v}
missed = sorted(flat(sys.argv[1]) - flat(sys.argv[2]))
assert not missed, f"{len(missed)} sizes no tour draws: {missed[:12]}"
PY
echo "sprite sizes recorded: ok"
