# Sourced first by every scenario script (tests/scripts/*.sh): the build folder (the
# script's first argument, else $LINKFALL_BUILD, else build/test), the executables in it, a
# scratch folder removed on exit, and the checker of the game's answers.
set -euo pipefail
BUILD=${1:-${LINKFALL_BUILD:-build/test}}
game="$BUILD/linkfall"
savetool="$BUILD/tools/savetool"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# $bin is the game; a run that plays a script starts its --data-dir's player past the
# tutorial (the player record's guideStep set to 8 when it is missing or 0), since the
# tutorial's mask would cover the levels these scripts play. A record the game cannot
# read, or a folder that is no folder, is left for the script to find. A script about the
# tutorial runs "$game" itself.
bin="$work/linkfall"
abs_build=$(cd "$BUILD" 2>/dev/null && pwd || echo "$BUILD")
cat >"$bin" <<WRAPPER
#!/bin/sh
dir="" prev="" scripted=""
for a in "\$@"; do
  [ "\$prev" = "--data-dir" ] && dir="\$a"
  [ "\$a" = "--script" ] && scripted=1
  prev="\$a"
done
if [ -n "\$dir" ] && [ -n "\$scripted" ]; then
  python3 - "\$dir" "$abs_build/tools/savetool" <<'PY'
import json, os, subprocess, sys
folder = os.path.join(sys.argv[1], "POJqOoSLojLN46o")
record = os.path.join(folder, "DAT_PLAYER_INFO")
try:
    player = {}
    if os.path.lexists(record):
        out = subprocess.run([sys.argv[2], "decode", record], capture_output=True, text=True, timeout=20)
        if out.returncode != 0:
            sys.exit(0)
        player = json.loads(out.stdout)
    if player.get("guideStep", 0) != 0:
        sys.exit(0)
    player["guideStep"] = 8
    os.makedirs(folder, exist_ok=True)
    plain = os.path.join(sys.argv[1], ".player.json")
    with open(plain, "w") as f:
        json.dump(player, f)
    subprocess.run([sys.argv[2], "encode", plain, record], check=True, stdout=subprocess.DEVNULL, timeout=20)
    os.remove(plain)
except (OSError, ValueError, subprocess.SubprocessError):
    pass
PY
fi
exec "$abs_build/linkfall" "\$@"
WRAPPER
chmod +x "$bin"
fail() { echo "FAIL: $*"; exit 1; }

# one_colour_level FILE MOVES GOALCOUNT: a level file of a board of colour 0 only (any
# path of neighbours links), MOVES moves, the goal GOALCOUNT colour-0 tiles ("1_0"),
# stars at 10, 20, 30.
one_colour_level() {
  python3 - "$@" <<'PY'
import json, sys
path, moves, count = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
json.dump({"tileMap": [["1"] * 7 for _ in range(9)], "sptiles": [[0] * 7 for _ in range(9)],
           "tileSet": [{"tileType": 0, "rate": 1}],
           "goal": [{"category": 1, "tileType": 0, "count": count}],
           "limit": {"type": 0, "condition": moves}, "star": [10, 20, 30]}, open(path, "w"))
PY
}

# check NAME PYTHON MESSAGE: runs PYTHON with `a`, the answers (one JSON object a line) in
# $work/NAME.out; fails with MESSAGE and the answers when it raises.
check() {
  python3 -c "import json,sys
a=[json.loads(l) for l in open(sys.argv[1]) if l.strip()]
$2" "$work/$1.out" || fail "$3 (answers: $(cat "$work/$1.out"))"
}
