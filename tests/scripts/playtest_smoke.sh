#!/usr/bin/env bash
# The playtest tool end to end: levels 1-3, two runs each, through the real game. The
# report must have one row per level ("| <level> | <win rate>% |"), no run may stop on an
# error, no win may end without a star, and the chart must be beside the report. The same
# runs dealt out to two worker processes must give the same report rows.
source "$(dirname "$0")/lib/prelude.sh"
bin="$BUILD/tools/playtest"

[ -x "$bin" ] || fail "no playtest executable at $bin"
SDL_VIDEODRIVER=dummy "$bin" --levels 1-3 --runs 2 --seed 5 --quiet --report "$work/report.md" >"$work/out.txt" 2>"$work/err.txt" \
  || fail "playtest exited with $? ($(cat "$work/out.txt" "$work/err.txt"))"
[ -s "$work/report.svg" ] || fail "no chart beside the report"
grep -q '<polyline' "$work/report.svg" || fail "the chart draws no curve"
python3 - "$work/report.md" <<'PY' || fail "report rows wrong: $(cat "$work/report.md")"
import re, sys
rows = [l for l in open(sys.argv[1]) if re.match(r"^\| \d+ \| \d+% \|", l)]
levels = [int(r.split("|")[1]) for r in rows]
assert levels == [1, 2, 3], levels
for r in rows:
    cells = [c.strip() for c in r.strip().strip("|").split("|")]
    assert 0 <= int(cells[1].rstrip("%")) <= 100, r
    stars = [int(s) for s in cells[4].split("/")]
    assert sum(stars) == 2, r          # both runs of the level were played to the end
    assert cells[5] == "0", r          # every win earned a star
    assert cells[7] == "0", r          # no run stopped on an error
PY
grep -q "Every win earned at least one star" "$work/report.md" || fail "the report does not state its star check"
SDL_VIDEODRIVER=dummy "$bin" --levels 1-3 --runs 2 --seed 5 --quiet --parallel 2 --report "$work/parallel.md" \
  >"$work/out2.txt" 2>"$work/err2.txt" || fail "playtest --parallel exited with $? ($(cat "$work/err2.txt"))"
diff <(grep -E '^\| [0-9]+ \|' "$work/report.md") <(grep -E '^\| [0-9]+ \|' "$work/parallel.md") \
  || fail "the workers' runs differ from the same runs in one process"
# From level 10 on a win can be followed by an interstitial: with adverts off by default the
# bot plays on in one process, and asked for, it closes them; a run that stops on a refused
# path fails the tool, never a report of no runs.
for ads in "" "--ads always"; do
  # shellcheck disable=SC2086
  SDL_VIDEODRIVER=dummy "$bin" --levels 10-12 --runs 2 --seed 11 --quiet $ads --report "$work/late.md" \
    >"$work/late.txt" 2>"$work/late.err" || fail "playtest levels 10-12 $ads exited with $? ($(cat "$work/late.err"))"
  python3 - "$work/late.md" <<'PY' || fail "levels 10-12 $ads: $(grep -E '^\| [0-9]+ \|' "$work/late.md")"
import re, sys
rows = [[c.strip() for c in l.strip().strip("|").split("|")] for l in open(sys.argv[1]) if re.match(r"^\| \d+ \|", l)]
assert [int(r[0]) for r in rows] == [10, 11, 12], rows
for r in rows:
    assert sum(int(s) for s in r[4].split("/")) == 2 and r[7] == "0", r
PY
done
echo "playtest smoke: ok"
