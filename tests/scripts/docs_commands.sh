#!/usr/bin/env bash
# Every command the README and the docs pages it links show is run here, or listed as
# skipped with a reason (tests/scripts/lib/docs_table.py); a command in neither fails.
source "$(dirname "$0")/lib/prelude.sh"
root=$(cd "$(dirname "$0")/../.." && pwd)
export SDL_VIDEODRIVER=dummy
B="$abs_build" W="$work" R="$root" python3 - "$root" <<'PY'
import os, subprocess, sys
root = sys.argv[1]
sys.path.insert(0, os.path.join(root, "tests/scripts/lib"))
import doc_commands, docs_table

pages = ["README.md"] + doc_commands.linked_pages(os.path.join(root, "README.md"))
failures, ran, skipped = [], 0, 0
for page in pages:
    for command in doc_commands.page_commands(os.path.join(root, page)):
        if command in docs_table.SKIP:
            skipped += 1
            continue
        if command in docs_table.RUN_SCRIPTS:
            line, check = command.replace("build/release/", '"$B"/').replace("/tmp/lf", '"$W/lf.' + str(ran) + '"'), docs_table.RUN_SCRIPTS[command]
        elif command in docs_table.RUN:
            line, check = docs_table.RUN[command]
        else:
            failures.append(f"{page}: `{command}` is in neither the run nor the skip table of tests/scripts/lib/docs_table.py")
            continue
        ran += 1
        p = subprocess.run(["bash", "-c", line], cwd=os.environ["W"], capture_output=True, text=True, timeout=300)
        try:
            check(p.returncode, p.stdout, p.stderr)
        except (AssertionError, OSError, ValueError, KeyError, IndexError) as e:
            failures.append(f"{page}: `{command}` (ran: {line}) exit {p.returncode}: {e}\n{p.stderr[-600:]}")
for f in failures:
    print("FAIL:", f)
print(f"{ran} commands run, {skipped} skipped, {len(failures)} failures, from {', '.join(pages)}")
sys.exit(1 if failures or ran == 0 else 0)
PY
