# Sourced first by every scenario script (tests/scripts/*.sh): the build folder (the
# script's first argument, else $LINKFALL_BUILD, else build/test), the executables in it, a
# scratch folder removed on exit, and the checker of the game's answers.
set -euo pipefail
BUILD=${1:-${LINKFALL_BUILD:-build/test}}
game="$BUILD/linkfall"
savetool="$BUILD/tools/savetool"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# $bin is the game with its --data-dir's player past the tutorial (the player record's
# guideStep at 8), unless the record already names a stage: the tutorial's mask would
# cover the levels these scripts play. A script about the tutorial runs "$game" itself.
bin="$work/linkfall"
abs_build=$(cd "$BUILD" 2>/dev/null && pwd || echo "$BUILD")
cat >"$bin" <<WRAPPER
#!/bin/sh
dir="" prev=""
for a in "\$@"; do [ "\$prev" = "--data-dir" ] && dir="\$a"; prev="\$a"; done
[ -z "\$dir" ] || [ ! -x "$abs_build/tools/savetool" ] || python3 - "\$dir" "$abs_build/tools/savetool" <<'PY' || exit 1
import json, os, subprocess, sys
folder = os.path.join(sys.argv[1], "POJqOoSLojLN46o")
record = os.path.join(folder, "DAT_PLAYER_INFO")
player = {}
if os.path.isfile(record):
    out = subprocess.run([sys.argv[2], "decode", record], capture_output=True, text=True)
    if out.returncode != 0:
        sys.exit(0)  # a damaged record is the script's own business
    player = json.loads(out.stdout)
if "guideStep" not in player:
    player["guideStep"] = 8
    os.makedirs(folder, exist_ok=True)
    plain = record + ".plain"
    with open(plain, "w") as f:
        json.dump(player, f)
    subprocess.run([sys.argv[2], "encode", plain, record], check=True, stdout=subprocess.DEVNULL)
    os.remove(plain)
PY
exec "$abs_build/linkfall" "\$@"
WRAPPER
chmod +x "$bin"
fail() { echo "FAIL: $*"; exit 1; }

# check NAME PYTHON MESSAGE: runs PYTHON with `a`, the answers (one JSON object a line) in
# $work/NAME.out; fails with MESSAGE and the answers when it raises.
check() {
  python3 -c "import json,sys
a=[json.loads(l) for l in open(sys.argv[1]) if l.strip()]
$2" "$work/$1.out" || fail "$3 (answers: $(cat "$work/$1.out"))"
}
