#!/usr/bin/env bash
# Every committed file that starts with "#!" is committed executable, so the commands the
# README and the docs show run as written on a fresh checkout.
source "$(dirname "$0")/lib/prelude.sh"
root=$(cd "$(dirname "$0")/../.." && pwd)
missing=""
if git -C "$root" rev-parse --git-dir >/dev/null 2>&1; then
  while read -r mode _ _ path; do
    [ "$mode" = 100755 ] && continue
    [ "$(head -c 2 "$root/$path" 2>/dev/null)" = '#!' ] && missing+=" $path"
  done < <(git -C "$root" ls-files -s)
else  # an unpacked source tree: the files' own modes
  while read -r path; do
    [ -x "$path" ] || missing+=" ${path#"$root"/}"
  done < <(grep -rlI --exclude-dir=build --exclude-dir=.git '^#!' "$root" | while read -r f; do
    [ "$(head -c 2 "$f")" = '#!' ] && echo "$f"; done)
fi
[ -z "$missing" ] || fail "committed without the run bit:$missing"
echo "run bits ok"
