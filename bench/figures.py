#!/usr/bin/env python3
"""The frame-cost figures of the real executable, each measured the same way every time.

Run by hand (not part of the test suite), on a Release build:

    cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DLINKFALL_BENCH=ON
    cmake --build build/release
    bench/figures.py --build build/release --runs 5

The tap figure needs the build's savetool (tools/savetool beside linkfall) to start its
player past the tutorial. Windowed runs need an X server: the script starts its own Xvfb (display :61 unless
--display says another) and stops it at the end. Figures, each over --runs runs
(min / median / max):

  windowed peak memory      peak resident set of `linkfall --frames 600` in a window (the lobby)
  CPU per windowed frame    user + system CPU of that run / 600 (all threads, start-up included)
  idle lobby CPU            CPU-seconds per second between 5 s and 15 s of a windowed lobby
                            (a player past the tutorial: a new player's lobby moves the
                            tutorial's finger over the start button all the while)
  windowed start            spawn to the first frame put on the screen (an LD_PRELOAD shim
                            stamps the first SDL_RenderPresent / SDL_UpdateWindowSurface)
  headless start            spawn to the first frame of `linkfall --headless --script -` (the
                            answer to its first command, which the game reads after its
                            first frame), and the CPU time of the whole run (start-up, one
                            frame, shutdown; all threads, steadier than wall time under load)
  installed packs           bytes of the pack archives, the files the install puts in place

Every run reads the packs as an install lays them out: the archives alone (the build's pack
folders, which a run from the build folder mounts first, are left out).
  save writes of one tap    the win panel's "next level" tap (and the frames up to the next
                            level's start): files replaced, fsync calls (under strace), and
                            the tap's wall time (without strace)

--bin and --packs measure another build the same way; --against OTHER/linkfall measures a
second build in turns with the first (a before/after in one sitting, under the same load).
"""
import argparse
import json
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

SHIM = r"""
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
static int stamped;
static void stamp(void) {
  if (stamped) return;
  stamped = 1;
  const char* path = getenv("LINKFALL_FIRST_SHOWN");
  if (!path) return;
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  FILE* f = fopen(path, "w");
  if (f) { fprintf(f, "%.6f\n", t.tv_sec + t.tv_nsec / 1e9); fclose(f); }
}
void SDL_RenderPresent(void* r) {
  static void (*real)(void*);
  if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  real(r);
  stamp();
}
int SDL_UpdateWindowSurface(void* w) {
  static int (*real)(void*);
  if (!real) real = (int (*)(void*))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
  int rc = real(w);
  stamp();
  return rc;
}
"""


def stats(values):
    return {"min": min(values), "median": statistics.median(values), "max": max(values)}


def run_child(cmd, env, cwd=None):
    """Runs cmd to its end; returns (wall seconds, rusage of the child)."""
    start = time.monotonic()
    p = subprocess.Popen(cmd, env=env, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(p.pid, 0)
    wall = time.monotonic() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"figures: {' '.join(cmd)} failed with {os.waitstatus_to_exitcode(status)}")
    return wall, usage


def proc_cpu(pid):
    """User + system CPU seconds of a running process, all threads."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    ticks = os.sysconf("SC_CLK_TCK")
    return (int(fields[11]) + int(fields[12])) / ticks


class Bench:
    def __init__(self, args):
        self.args = args
        self.bin = os.path.abspath(args.bin or os.path.join(args.build, "linkfall"))
        built = os.path.abspath(args.packs or os.path.join(os.path.dirname(self.bin), "packs"))
        self.work = tempfile.mkdtemp(prefix="figures-", dir=args.work)
        self.packs = self.install_packs(built)
        self.env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        self.xvfb = None

    def install_packs(self, built):
        """The archives as the install copies them (CMakeLists.txt: packs/*.zip), in a folder of their own."""
        packs = os.path.join(self.work, "packs")
        os.makedirs(packs)
        for name in sorted(os.listdir(built)):
            if name.endswith(".zip"):
                shutil.copy(os.path.join(built, name), packs)
        if not os.listdir(packs):
            sys.exit(f"figures: no pack archives in {built}")
        return packs

    def data_dir(self, name):
        d = os.path.join(self.work, name)
        shutil.rmtree(d, ignore_errors=True)
        return d

    def game(self, *extra, data):
        return [self.bin, "--packs", self.packs, "--data-dir", data, "--seed", "7", *extra]

    def start_x(self):
        if self.args.display is None:
            self.args.display = ":61"
        self.env["DISPLAY"] = self.args.display
        probe = subprocess.run(["xdpyinfo"], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL) \
            if shutil.which("xdpyinfo") else None
        if probe is not None and probe.returncode == 0:
            return
        self.xvfb = subprocess.Popen(["Xvfb", self.args.display, "-screen", "0", "720x1280x24", "-nolisten", "tcp"],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1.0)

    def stop_x(self):
        if self.xvfb:
            self.xvfb.terminate()
            self.xvfb.wait()

    # ---- figures ----

    def windowed_lobby(self):
        wall, usage = run_child(self.game("--frames", "600", data=self.data_dir("lobby")), self.env)
        return usage.ru_maxrss / 1024.0, (usage.ru_utime + usage.ru_stime) / 600 * 1000.0

    def idle_lobby(self):
        p = subprocess.Popen(self.game("--frames", "1200", data=self.past_tutorial(self.data_dir("idle"))), env=self.env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(5.0)
        c0, t0 = proc_cpu(p.pid), time.monotonic()
        time.sleep(10.0)
        c1, t1 = proc_cpu(p.pid), time.monotonic()
        p.wait()
        return (c1 - c0) / (t1 - t0)

    def windowed_start(self):
        stamp = os.path.join(self.work, "first-shown")
        if os.path.exists(stamp):
            os.remove(stamp)
        env = dict(self.env, LD_PRELOAD=self.shim, LINKFALL_FIRST_SHOWN=stamp)
        start = time.monotonic()
        run_child(self.game("--frames", "30", data=self.data_dir("start")), env)
        with open(stamp) as f:
            return (float(f.read()) - start) * 1000.0

    def headless_start(self):
        """(spawn to first frame, CPU of the whole run), milliseconds; the data folder made beforehand."""
        data = self.data_dir("headless")
        run_child(self.game("--headless", "--frames", "1", data=data), self.env)
        start = time.monotonic()
        p = subprocess.Popen(self.game("--headless", "--script", "-", data=data), env=self.env, stdin=subprocess.PIPE,
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, bufsize=1)
        p.stdin.write(json.dumps({"cmd": "wait", "seconds": 0}) + "\n")
        p.stdin.flush()
        answer = p.stdout.readline()
        first = time.monotonic() - start
        if not json.loads(answer).get("ok"):
            sys.exit("figures: the headless start failed: " + answer)
        p.stdin.write(json.dumps({"cmd": "quit"}) + "\n")
        p.stdin.close()
        _, status, usage = os.wait4(p.pid, 0)
        if os.waitstatus_to_exitcode(status) != 0:
            sys.exit(f"figures: the headless start exited with {os.waitstatus_to_exitcode(status)}")
        return first * 1000.0, (usage.ru_utime + usage.ru_stime) * 1000.0

    def packs_bytes(self):
        return sum(os.path.getsize(os.path.join(self.packs, f)) for f in os.listdir(self.packs))

    def past_tutorial(self, data):
        """A new player past the tutorial (its mask would cover the board), as the scenario scripts start one."""
        tool = os.path.join(os.path.dirname(self.bin), "tools", "savetool")
        folder = os.path.join(data, "POJqOoSLojLN46o")
        os.makedirs(folder, exist_ok=True)
        plain = os.path.join(self.work, "player.json")
        with open(plain, "w") as f:
            json.dump({"guideStep": 8}, f)
        subprocess.run([tool, "encode", plain, os.path.join(folder, "DAT_PLAYER_INFO")], check=True,
                       stdout=subprocess.DEVNULL)
        return data

    def tap_script(self):
        levels = []
        for name, moves, count in (("win", 5, 3), ("next", 7, 40)):
            path = os.path.join(self.work, name + ".json")
            json.dump({"tileMap": [["1"] * 7 for _ in range(9)], "sptiles": [[0] * 7 for _ in range(9)],
                       "tileSet": [{"tileType": 0, "rate": 1}],
                       "goal": [{"category": 1, "tileType": 0, "count": count}],
                       "limit": {"type": 0, "condition": moves}, "star": [10, 20, 30]}, open(path, "w"))
            levels.append(path)
        cmds = [{"cmd": "start_level", "level": 1}, {"cmd": "settle"},
                {"cmd": "path", "cells": [[0, 0], [1, 0], [2, 0]]}, {"cmd": "settle", "timeout": 60},
                {"cmd": "wait", "seconds": 1}, {"cmd": "tap", "target": "btnContinue"},
                {"cmd": "settle"}, {"cmd": "quit"}]
        extra = ["--headless", "--level-file", "1=" + levels[0], "--level-file", "2=" + levels[1], "--script", "-"]
        return extra, "".join(json.dumps(c) + "\n" for c in cmds)

    def save_tap(self):
        """(files replaced, fsyncs, tap milliseconds) for one next-level tap."""
        extra, script = self.tap_script()
        # Time: answers are flushed as each command ends; the tap's answer minus the answer before it.
        p = subprocess.Popen(self.game(*extra, data=self.past_tutorial(self.data_dir("tap-time"))), env=self.env, stdin=subprocess.PIPE,
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, bufsize=1)
        stamps = []
        for line in script.splitlines():
            p.stdin.write(line + "\n")
            p.stdin.flush()
            answer = p.stdout.readline()
            stamps.append(time.monotonic())
            if not json.loads(answer).get("ok"):
                sys.exit("figures: the tap script failed: " + answer)
        p.stdin.close()
        p.wait()
        tap_ms = (stamps[5] - stamps[4]) * 1000.0
        # Writes: strace marks where the answers before and after the tap went out.
        trace = os.path.join(self.work, "tap.strace")
        cmd = ["strace", "-f", "-qq", "-e", "trace=write,fsync,fdatasync,rename,renameat,renameat2", "-e",
               "signal=none", "-s", "400", "-o", trace] + self.game(*extra, data=self.past_tutorial(self.data_dir("tap-trace")))
        subprocess.run(cmd, env=self.env, input=script, text=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=True)
        answers, targets, writes, fsyncs = 0, set(), 0, 0
        for line in open(trace):
            if "write(1," in line:
                answers += 1
                continue
            if answers not in (5, 6):  # from the wait's answer to the settle's after the tap
                continue
            if "fsync(" in line or "fdatasync(" in line:
                fsyncs += 1
            elif "rename" in line and "= 0" in line and line.count('"') >= 4:
                source, target = line.split('"')[1], line.split('"')[3]
                if ".tmp-" in source:  # one atomic file write (generation shuffles are not writes)
                    writes += 1
                    targets.add(target)
        return writes, len(targets), fsyncs, tap_ms

    def measure_once(self):
        mem, cpu = self.windowed_lobby()
        return {"mem": mem, "cpu": cpu, "idle": self.idle_lobby(), "wstart": self.windowed_start(),
                "hstart": self.headless_start(), "tap": self.save_tap()}

    def report(self, runs):
        pick = lambda key: [r[key] for r in runs]
        taps, starts = pick("tap"), pick("hstart")
        return {
            "binary": self.bin,
            "runs": len(runs),
            "windowed peak memory, lobby 600 frames (MiB)": stats(pick("mem")),
            "CPU per windowed frame, lobby (ms)": stats(pick("cpu")),
            "idle lobby (CPU-seconds per second)": stats(pick("idle")),
            "windowed start to first shown frame (ms)": stats(pick("wstart")),
            "headless start to first frame (ms)": stats([s[0] for s in starts]),
            "headless start, CPU of start, frame, exit (ms)": stats([s[1] for s in starts]),
            "installed packs (MB)": self.packs_bytes() / 1e6,
            "save writes for one next-level tap: file writes": stats([t[0] for t in taps]),
            "save writes for one next-level tap: distinct files": stats([t[1] for t in taps]),
            "save writes for one next-level tap: fsyncs": stats([t[2] for t in taps]),
            "save writes for one next-level tap: tap wall time (ms)": stats([t[3] for t in taps]),
        }


def build_shim(work):
    with open(os.path.join(work, "shim.c"), "w") as f:
        f.write(SHIM)
    shim = os.path.join(work, "shim.so")
    subprocess.run(["cc", "-shared", "-fPIC", "-O2", "-o", shim, os.path.join(work, "shim.c"), "-ldl"], check=True)
    return shim


def print_report(out):
    for key, value in out.items():
        if isinstance(value, dict):
            print(f"{key:58s} min {value['min']:9.3f}  median {value['median']:9.3f}  max {value['max']:9.3f}")
        else:
            print(f"{key:58s} {value}")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default="build/release", help="build directory holding linkfall and packs/")
    ap.add_argument("--bin", help="the linkfall executable (default: BUILD/linkfall)")
    ap.add_argument("--packs", help="the asset packs (default: packs/ beside the executable)")
    ap.add_argument("--against", help="another linkfall executable (packs/ beside it), measured in turns with the "
                                      "first so that both see the same machine load")
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--display", help="X display to use (default: an Xvfb started on :61)")
    ap.add_argument("--work", help="where data folders go (default: the system's temporary folder)")
    ap.add_argument("--json", help="also write the figures to this file")
    ap.add_argument("--keep", action="store_true", help="keep the data folders and traces")
    args = ap.parse_args()
    if args.work and not os.path.isdir(args.work):
        ap.error(f"--work {args.work}: no such folder")
    for exe in [args.bin or os.path.join(args.build, "linkfall")] + ([args.against] if args.against else []):
        if not os.access(exe, os.X_OK):
            ap.error(f"{exe}: no linkfall executable there (build it with scripts/run, or name one with --bin)")
    benches = [Bench(args)]
    if args.against:
        other = argparse.Namespace(**vars(args))
        other.bin, other.packs = args.against, None
        benches.append(Bench(other))
    for b in benches:
        b.shim = build_shim(b.work)
    benches[0].start_x()
    for b in benches[1:]:
        b.env["DISPLAY"] = benches[0].env["DISPLAY"]
    runs = [[] for _ in benches]
    try:
        for _ in range(args.runs):
            for b, r in zip(benches, runs):
                r.append(b.measure_once())
    finally:
        benches[0].stop_x()
    reports = [b.report(r) for b, r in zip(benches, runs)]
    for out in reports:
        print_report(out)
        print()
    if args.json:
        with open(args.json, "w") as f:
            json.dump(reports, f, indent=1)
    if not args.keep:
        for b in benches:
            shutil.rmtree(b.work, ignore_errors=True)


if __name__ == "__main__":
    main()
