"""Every command the README and the docs pages it links show, and what the docs test does
with it: `run` (a shell line with the page's placeholders filled, run in a scratch folder;
$B is the build folder under test, $W the scratch folder, $R the source tree) and the check
of its exit code and output, or `skip` and why it is too costly or too wide for the suite.
A command shown in no row fails the test: a new command gets a row here."""
import json
import os


def answers(out):
    return [json.loads(line) for line in out.splitlines() if line.strip()]


def readme_run(rc, out, err):
    a = answers(out)
    assert rc == 0 and all(x["ok"] for x in a), a
    assert a[2]["linked"] == [[1, 2], [2, 2], [3, 2]], a[2]
    assert a[4]["level"]["step"] == 7 and a[4]["level"]["score"] > 0, a[4]


def board_dump(rc, out, err):
    a = answers(out)
    assert rc == 0 and len(a[2]["board"]["tiles"]) == 9, a


def ok(rc, out, err):
    assert rc == 0, (rc, err[-800:])


def is_png(path):
    def check(rc, out, err):
        ok(rc, out, err)
        with open(os.path.join(os.environ["W"], path), "rb") as f:
            assert f.read(8) == b"\x89PNG\r\n\x1a\n", path
    return check


def has(text):
    def check(rc, out, err):
        ok(rc, out, err)
        assert text in out + err, (text, out[-800:], err[-800:])
    return check


def files(*paths):
    def check(rc, out, err):
        ok(rc, out, err)
        for p in paths:
            assert os.path.getsize(os.path.join(os.environ["W"], p)) > 0, p
    return check


# A played data folder for the commands that read one.
PLAYED = ('"$B/linkfall" --headless --skip-tutorial --ads never --seed 7 --data-dir "$W/lf" --script - '
          '>/dev/null 2>&1 <<< \'{"cmd":"start_level","level":1}\' && ')
README_SCRIPT = ("build/release/linkfall --headless --skip-tutorial --ads never --seed 7 --data-dir /tmp/lf --script - "
                 "<<'END'\n")
SERVER = '"$B/tools/devserver" --port $((20000 + RANDOM % 20000)) --max-seconds 1'

RUN = {
    # README
    "linkfall [options]": ('"$B/linkfall" --help', has("--skip-tutorial")),
    "build/release/linkfall --headless --frames 120 --screenshot out.png":
        ('"$B/linkfall" --headless --frames 120 --data-dir "$W/d" --screenshot out.png', is_png("out.png")),
    "linkfall --headless --script FILE":
        ('echo \'{"cmd":"quit"}\' > FILE && "$B/linkfall" --headless --data-dir "$W/d" --script FILE', has('"ok":true')),
    # docs/tools.md
    "cmake --build build/release --target <tool>": ('cmake --build "$B" --target savetool', ok),
    "playtest --levels 1-120 --runs 20 [--seed S[,S2...]] [--parallel N] [--strategy greedy\\|random] "
    "[--report FILE.md] [--calibrate-stars DIR] [--ads MODE]":
        ('"$B/tools/playtest" --levels 1-2 --runs 1 --seed 3,4 --parallel 2 --strategy random --report r.md --quiet',
         files("r.md", "r.svg")),
    "levelgen --levels A-B [--seed S] [--difficulty 0..1] [--calibrate --runs K] --out DIR":
        ('"$B/tools/levelgen" --levels 1-2 --seed 5 --difficulty 0.5 --out lv', files("lv/Level1.json", "lv/Level2.json")),
    "savetool encode JSON_FILE OUT [--key KEY]":
        ('echo \'{"guideStep":2}\' > p.json && "$B/tools/savetool" encode p.json DAT_PLAYER_INFO '
         '--key ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn01', files("DAT_PLAYER_INFO")),
    "savetool decode FILE [--key KEY]":
        (PLAYED + '"$B/tools/savetool" decode "$W/lf/POJqOoSLojLN46o/DAT_PLAYER_INFO"', has('"guideStep": 8')),
    "savetool list DIR": (PLAYED + '"$B/tools/savetool" list "$W/lf"', has("DAT_PLAYER_INFO")),
    "savetool restore DIR RECORD N":
        (PLAYED + '"$B/tools/savetool" restore "$W/lf" DAT_LEVEL_INFO 1', ok),
    "preview --template NAME [--pack effect] [--frames 0,6,12] [--board-sample NAME] --out DIR":
        ('"$B/tools/preview" --template E_Chest_Open --frames 0,6,12 --out pv && ls pv | grep -q png', ok),
    "appicon --packs PACKS --out FILE.png [--size 256]":
        ('"$B/tools/appicon" --packs "$B/packs" --out icon.png --size 64', is_png("icon.png")),
    "linkfall_synth --out PACKS": ('"$B/tools/linkfall_synth" --out synth && ls -R synth | grep -q ogg', ok),
    "devserver [--mode answer\\|slow\\|error\\|silent]": (SERVER + " --mode answer", has("mode answer")),
    "build/release/tools/devserver": (SERVER, has("127.0.0.1")),
    "build/release/tools/devserver --mode slow --delay-ms 8000": (SERVER + " --mode slow --delay-ms 8000", has("slow")),
    "build/release/tools/devserver --mode error --status 503": (SERVER + " --mode error --status 503", has("error")),
    "build/release/tools/devserver --mode silent": (SERVER + " --mode silent", has("silent")),
    "cmake --build build/release --target devserver": ('cmake --build "$B" --target devserver', ok),
    "reports DATA_DIR": (PLAYED + '"$B/tools/reports" "$W/lf"', has("tutorial funnel")),
    "build/release/tools/reports ~/.local/share/Linkfall/linkfall": (PLAYED + '"$B/tools/reports" "$W/lf"', ok),
    "reports --file FILE": (PLAYED + '"$B/tools/reports" --file "$W/lf/analytics/events.jsonl"', ok),
    "jq -c 'select(.name==\"Level_Win\") | .properties' ~/.local/share/Linkfall/linkfall/analytics/events.jsonl":
        (PLAYED + 'jq -c \'select(.name=="Level_Win") | .properties\' "$W/lf/analytics/events.jsonl"', ok),
    "tools/guide_screenshots.sh [BUILD] [OUT]":
        ('"$R/tools/guide_screenshots.sh" "$B" shots',
         files(*["shots/guide_stage%d.png" % s for s in range(8)])),
}
# The two example scripts: the here-document after its first line is run as it stands.
RUN_SCRIPTS = {
    README_SCRIPT + '{"cmd":"start_level","level":1}\n{"cmd":"settle"}\n{"cmd":"path","cells":[[1,2],[2,2],[3,2]]}\n'
    '{"cmd":"settle"}\n{"cmd":"dump","what":"level"}\n{"cmd":"quit"}\nEND': readme_run,
    README_SCRIPT + '{"cmd":"start_level","level":1}\n{"cmd":"settle"}\n{"cmd":"dump","what":"board"}\n'
    '{"cmd":"quit"}\nEND': board_dump,
}

SKIP = {
    "scripts/run": "a Release build and a window; its build is what the suite's own build covers",
    "scripts/run --window 720x1280": "a window of the Release build",
    "scripts/test": "the suite itself",
    "scripts/web": "the browser build: Emscripten and the libraries' first build take about 20 minutes",
    "scripts/web_test": "needs the browser build; scripts/test runs it when build/web/site exists",
    "scripts/web_test --measure": "needs the browser build; five fresh installs, measured by hand",
    "python3 -m http.server -d build/web/site --bind 127.0.0.1 8080": "serves the browser build until stopped",
    "playtest --levels 1-120 --runs 20 --seed 1 --strategy greedy --report <file>.md":
        "2400 runs, minutes in a sanitizer build (the playtest synopsis row runs the tool)",
    "scripts/package [BUILD_DIR [OUT_DIR]]": "a Release build and a package (script.package_install builds one)",
    "cmake --install build/release --prefix /usr/local": "writes to /usr/local (script.package_install checks the layout)",
    "scripts/bench": "a Release build of the benchmarks; speed is measured by hand",
    "scripts/bench --benchmark_filter=Frame": "a Release build of the benchmarks; speed is measured by hand",
    "bench/figures.py --build build/release --runs 5": "minutes of timed window runs under Xvfb, measured by hand "
                                                        "(script.tool_arguments checks its refusals)",
    "linkfall_spritebake --packs PACKS --sizes assets/sprite_sizes.json": "every build runs it on the packs",
    "tools/spritebake/record_sizes.py build/release": "rewrites assets/sprite_sizes.json in the source tree "
                                                       "(script.sprite_rasters checks the file)",
    "scripts/fuzz [seconds]": "script.fuzz_targets runs it for two seconds a target",
    "tests/scripts/kill_loop.sh build/test 300": "300 kills take many minutes; script.kill_loop runs 20",
    "savetool encode": "names the subcommand in prose; its synopsis row runs it",
    "savetool decode": "names the subcommand in prose; its synopsis row runs it",
    "savetool list": "names the subcommand in prose; its synopsis row runs it",
}
