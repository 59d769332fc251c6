#!/usr/bin/env python3
"""Throughput and memory of xslibgen against the single-thread I/O floor.

Builds xslibgen and xslibgen-sample in Release mode, writes a large synthetic compact input,
then times rounds of three commands, alternating within each round: `xslibgen A: B:` on the
input, `dd if=XSLIBGEN.INP of=copy bs=256K` and `cat XSLIBGEN.INP > copy`, all on the same file
system, each round starting with the next of them so that none always follows the same one.
Before every timed run each earlier output is removed and the file system synced.

The floor is dd: a read/write copy through user space, which is what a program that changes
the bytes it copies must do at the least. GNU cat 9 copies file to file inside the kernel
(copy_file_range), which no such program can; it is timed for reference only. Wall times on a
virtual machine swing with the kernel's page allocation, so the figures that count are CPU
times: the median user CPU of xslibgen per GiB of input, and the median over the rounds of the
ratio of xslibgen's system CPU to dd's in the same round. The kernel splits a run's CPU time
into user and system time by what it finds at its timer ticks, so one run's user figure is
good to some 15 %; the medians of many rounds, with their quartiles, are what to compare.

Prints, for each command, the medians of wall, user and system time and MB/s; the paired
ratios; and the peak resident memory of xslibgen on a small and on the large input.

Then the companions that read a whole library, on the library of the large input, in
alternating rounds with a plain read of the same file (`dd of=/dev/null bs=256K`, the floor of
a reader): `xslibgen-check` (with the records inside the sections), `xslibgen-check
--structure` on the library alone as a plain tape (the one scan by which the reading tools
index a tape), `xslibgen-extract` and `xslibgen-compact`, with
their user CPU per GiB of library and peak resident memory.

    python3 bench/throughput.py [--size-mib 1024] [--runs 11] [--work DIR]
"""
import argparse
import os
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(ROOT, "build", "release")
# Size of a sample generator input: about FIXED_BYTES + BYTES_PER_POINT * points (measured).
FIXED_BYTES = 197816
BYTES_PER_POINT = 4386.43


def build():
    subprocess.run(["cmake", "--workflow", "--preset", "release"], cwd=ROOT, check=True,
                   stdout=subprocess.DEVNULL)


def write_input(folder, size_mib):
    """Writes XSLIBGEN.INP of about size_mib MiB into folder, unless it is already there."""
    os.makedirs(folder, exist_ok=True)
    points = max(2, round((size_mib * 1048576 - FIXED_BYTES) / BYTES_PER_POINT))
    path = os.path.join(folder, "XSLIBGEN.INP")
    marker = os.path.join(folder, "points")
    if os.path.exists(path) and os.path.exists(marker) and open(marker).read() == str(points):
        return path
    for stale in (path, marker):
        if os.path.exists(stale):
            os.remove(stale)
    subprocess.run([os.path.join(BUILD, "xslibgen-sample"), "--points", str(points),
                    "--output", path], check=True)
    with open(marker, "w") as out:
        out.write(str(points))
    return path


class Run:
    """One timed run: wall, user and system seconds, peak resident KiB."""

    def __init__(self, wall, user, system, peak):
        self.wall, self.user, self.system, self.peak = wall, user, system, peak


def timed(argv, stdout_path, env=None):
    os.sync()  # the last run's dirty pages are not written back during this one
    time.sleep(1.0)  # and the freeing of removed outputs has settled
    done = subprocess.run([os.path.join(BUILD, "xslibgen-measure"), stdout_path] + argv, env=env,
                          stdout=subprocess.PIPE, text=True)
    if done.returncode != 0:
        sys.exit(f"{argv[0]} failed with exit code {done.returncode}")
    wall, user, system, peak = done.stdout.split()
    return Run(float(wall), float(user), float(system), int(peak))


def clear(output_folder):
    """Removes every earlier output, so that each timed run writes into the same free memory."""
    for name in ("XSLIBGEN.DAT", "XSLIBGEN.DIR", "copy"):
        target = os.path.join(output_folder, name)
        if os.path.exists(target):
            os.remove(target)


def run_generator(input_folder, output_folder, console):
    clear(output_folder)
    env = dict(os.environ, XSLIBGEN_DRIVE_A=input_folder, XSLIBGEN_DRIVE_B=output_folder)
    return timed([os.path.join(BUILD, "xslibgen"), "A:", "B:"], console, env)


def run_cat(path, copy):
    clear(os.path.dirname(copy))
    return timed(["cat", path], copy)


def run_dd(path, copy):
    clear(os.path.dirname(copy))
    return timed(["dd", "if=" + path, "of=" + copy, "bs=256K", "status=none"], "/dev/null")


def run_check(library, directory):
    return timed([os.path.join(BUILD, "xslibgen-check"), library, directory], "/dev/null")


def run_check_tape(library):
    # The structure alone: the scan by which every reading tool indexes a tape.
    return timed([os.path.join(BUILD, "xslibgen-check"), "--structure", library], "/dev/null")


def run_extract(library, directory):
    return timed([os.path.join(BUILD, "xslibgen-extract"), library, directory], "/dev/null")


def run_compact(library):
    return timed([os.path.join(BUILD, "xslibgen-compact"), library], "/dev/null")


def run_read(path):
    return timed(["dd", "if=" + path, "of=/dev/null", "bs=256K", "status=none"], "/dev/null")


def readers(work, large, rounds):
    """The companions that read a whole library, beside a plain read of it."""
    folder = os.path.join(work, "library")
    os.makedirs(folder, exist_ok=True)
    library, directory = (os.path.join(folder, n) for n in ("XSLIBGEN.DAT", "XSLIBGEN.DIR"))
    clear(folder)
    env = dict(os.environ, XSLIBGEN_DRIVE_A=os.path.dirname(large), XSLIBGEN_DRIVE_B=folder)
    subprocess.run([os.path.join(BUILD, "xslibgen"), "A:", "B:"], env=env, check=True,
                   stdout=subprocess.DEVNULL)
    commands = {
        "xslibgen-check": lambda: run_check(library, directory),
        "check TAPE": lambda: run_check_tape(library),
        "xslibgen-extract": lambda: run_extract(library, directory),
        "xslibgen-compact": lambda: run_compact(library),
        "dd of=/dev/null": lambda: run_read(library),
    }
    runs = {name: [] for name in commands}
    names = list(commands)
    for round_number in range(rounds):
        shift = round_number % len(names)
        for name in names[shift:] + names[:shift]:
            runs[name].append(commands[name]())
    size = os.path.getsize(library)
    gib = size / 2**30
    print(f"library: {size / 1e6:.1f} MB ({gib:.3f} GiB), {rounds} rounds alternating")
    print(f"{'':16} {'wall s':>8} {'user s':>8} {'sys s':>8} {'user s/GiB':>11} {'peak MiB':>9}")
    for name, rs in runs.items():
        print(f"{name:16} {median(rs, 'wall'):8.3f} {median(rs, 'user'):8.3f} "
              f"{median(rs, 'system'):8.3f} {median(rs, 'user') / gib:11.3f} "
              f"{max(r.peak for r in rs) / 1024:9.2f}")
    read = runs["dd of=/dev/null"]
    for name in ("xslibgen-check", "check TAPE", "xslibgen-extract", "xslibgen-compact"):
        tool = runs[name]
        wall = statistics.median(c.wall / max(r.wall, 1e-6) for c, r in zip(tool, read))
        print(f"wall {name} / dd of=/dev/null (median of the rounds): {wall:.2f}; user CPU "
              f"per GiB quartiles {quartiles([r.user / gib for r in tool])}")
    clear(folder)


def median(runs, field):
    return statistics.median(getattr(r, field) for r in runs)


def quartiles(values):
    """The first and third quartile, as text: the spread that a median hides."""
    if len(values) < 2:
        return "-"
    q1, _, q3 = statistics.quantiles(values, n=4)
    return f"{q1:.3f}-{q3:.3f}"


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--size-mib", type=float, default=1024, help="large input size (default 1024)")
    parser.add_argument("--memory-mib", type=float, default=10, help="small input for the memory figure")
    parser.add_argument("--runs", type=int, default=11, help="rounds (default 11)")
    parser.add_argument("--work", default=os.path.join(ROOT, "bench-work"), help="work folder")
    args = parser.parse_args()

    build()
    work = os.path.abspath(args.work)
    large = write_input(os.path.join(work, "large"), args.size_mib)
    small = write_input(os.path.join(work, "small"), args.memory_mib)
    output = os.path.join(work, "output")
    os.makedirs(output, exist_ok=True)
    console = os.path.join(work, "console.txt")
    copy = os.path.join(output, "copy")
    size = os.path.getsize(large)
    size_mb, size_gib = size / 1e6, size / 2**30

    commands = {
        "xslibgen": lambda: run_generator(os.path.dirname(large), output, console),
        "dd bs=256K": lambda: run_dd(large, copy),
        "cat": lambda: run_cat(large, copy),
    }
    runs = {name: [] for name in commands}
    names = list(commands)
    for round_number in range(args.runs):
        # Each round starts with the next command: what a run costs the kernel depends on the
        # run before it (how much memory that one's removed output gave back, and how lately),
        # so no command may always follow the same one.
        shift = round_number % len(names)
        for name in names[shift:] + names[:shift]:
            runs[name].append(commands[name]())
    small_run = run_generator(os.path.dirname(small), output, console)
    clear(output)

    print(f"input: {size_mb:.1f} MB ({size_gib:.3f} GiB), {args.runs} rounds, "
          "xslibgen / dd / cat alternating, each round starting with the next")
    print(f"{'':12} {'wall s':>8} {'user s':>8} {'sys s':>8} {'MB/s':>8}")
    for name, rs in runs.items():
        w = median(rs, "wall")
        print(f"{name:12} {w:8.3f} {median(rs, 'user'):8.3f} {median(rs, 'system'):8.3f} "
              f"{size_mb / w:8.1f}")
    gen, dd, cat = runs["xslibgen"], runs["dd bs=256K"], runs["cat"]
    ratios = lambda f, a, b: [getattr(x, f) / max(getattr(y, f), 1e-6) for x, y in zip(a, b)]
    pair = lambda f, a, b: statistics.median(ratios(f, a, b))
    user_per_gib = [r.user / size_gib for r in gen]
    print(f"user CPU of xslibgen per GiB: {statistics.median(user_per_gib):.3f} s "
          f"(quartiles {quartiles(user_per_gib)})")
    print(f"system CPU xslibgen / dd (median of the rounds): {pair('system', gen, dd):.2f} "
          f"(quartiles {quartiles(ratios('system', gen, dd))})")
    print(f"wall xslibgen / dd: {pair('wall', gen, dd):.2f}; xslibgen / cat: "
          f"{pair('wall', gen, cat):.2f}")
    for name, rs in runs.items():
        print(f"runs {name}: " + " ".join(f"{r.wall:.3f}/{r.user:.3f}/{r.system:.3f}" for r in rs)
              + "  (wall/user/sys)")
    print(f"peak resident memory of xslibgen: {small_run.peak / 1024:.2f} MiB on "
          f"{os.path.getsize(small) / 1048576:.1f} MiB, "
          f"{max(r.peak for r in gen) / 1024:.2f} MiB on {size / 1048576:.1f} MiB")
    readers(work, large, args.runs)


if __name__ == "__main__":
    main()
