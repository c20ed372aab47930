# Sourced first by every scenario script (tests/scripts/*.sh): the build folder (the
# script's first argument, else $LINKFALL_BUILD, else build/test), the executables in it, a
# scratch folder removed on exit, and the checker of the game's answers.
set -euo pipefail
BUILD=${1:-${LINKFALL_BUILD:-build/test}}
bin="$BUILD/linkfall"
savetool="$BUILD/tools/savetool"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# check NAME PYTHON MESSAGE: runs PYTHON with `a`, the answers (one JSON object a line) in
# $work/NAME.out; fails with MESSAGE and the answers when it raises.
check() {
  python3 -c "import json,sys
a=[json.loads(l) for l in open(sys.argv[1]) if l.strip()]
$2" "$work/$1.out" || fail "$3 (answers: $(cat "$work/$1.out"))"
}
