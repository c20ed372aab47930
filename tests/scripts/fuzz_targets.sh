#!/usr/bin/env bash
# The fuzz targets build and each runs a few seconds (scripts/fuzz), in a build folder of
# their own beside the tested build, so a reader that gains a dependency the fuzz build
# lacks fails here rather than the next time someone fuzzes.
source "$(dirname "$0")/lib/prelude.sh"
root=$(cd "$(dirname "$0")/../.." && pwd)
LINKFALL_FUZZ_BUILD="$abs_build/fuzz-build" "$root/scripts/fuzz" "${LINKFALL_FUZZ_SECONDS:-2}" >"$work/fuzz.log" 2>&1 ||
  fail "scripts/fuzz: $(tail -n 30 "$work/fuzz.log")"
for target in level_file data_file answer_text; do
  grep -q "^== fuzz_$target" "$work/fuzz.log" || fail "fuzz_$target did not run: $(tail -n 30 "$work/fuzz.log")"
done
echo "fuzz targets built and ran"
