#!/usr/bin/env bash
# Headless start to first frame and the size of the installed packs, run by hand (never by
# the test suite): bench/start_and_packs.sh [BUILD_DIR] [RUNS]
#   BUILD_DIR  a Release build (default build/release); its linkfall and packs/*.zip
#   RUNS       timed starts (default 20), after one untimed start that makes the saves
# Prints min / median / max of the wall time of `linkfall --headless --frames 1` (process
# start to exit: start-up, the first frame, shutdown) and of its CPU time (user + system,
# all threads; steadier than wall time on a busy machine), then the packs' sizes.
set -euo pipefail
BUILD=${1:-build/release}
RUNS=${2:-20}
bin="$BUILD/linkfall"
[ -x "$bin" ] || { echo "no $bin: build it first (scripts/run builds build/release)"; exit 1; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$bin" --headless --frames 1 --data-dir "$data" >/dev/null 2>&1

python3 - "$bin" "$data" "$RUNS" <<'PY'
import os, resource, statistics, subprocess, sys, time
binary, data, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
wall, cpu = [], []
for _ in range(runs):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    subprocess.run([binary, "--headless", "--frames", "1", "--data-dir", data],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    wall.append((time.perf_counter() - start) * 1000)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu.append((after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime) * 1000)
for name, v in (("wall", wall), ("cpu", cpu)):
    print("headless start to first frame, %-4s: min %6.1f ms  median %6.1f ms  max %6.1f ms  (%d runs)"
          % (name, min(v), statistics.median(v), max(v), len(v)))
PY

total=0
for zip in "$BUILD"/packs/*.zip; do
  size=$(stat -c %s "$zip")
  total=$((total + size))
  printf '  %-14s %9d bytes\n' "$(basename "$zip")" "$size"
done
python3 -c 'import sys; t = int(sys.argv[1]); print("installed packs: %d bytes (%.2f MB)" % (t, t / 1e6))' "$total"
