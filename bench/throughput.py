#!/usr/bin/env python3
"""Throughput and memory of xslibgen against the I/O floor.

Builds xslibgen and xslibgen-sample in Release mode, writes a large synthetic compact input,
then times, alternating, runs of `xslibgen A: B:` on it and of `cat XSLIBGEN.INP > copy` on the
same file system. Prints the median wall time and MB/s of input of each, their ratio, and the
peak resident memory of xslibgen on a small and on the large input. The console output of
xslibgen goes to a file, as a user would redirect it.

GNU cat 9 copies a file to a file with copy_file_range, inside the kernel, without the bytes
ever passing through the program. A program that changes what it copies must read the bytes
into its own memory and write them out again, so the runs also time `dd bs=256K`, which does
just that and nothing else: the floor for reading and writing through user space.

    python3 bench/throughput.py [--size-mib 1024] [--runs 5] [--work DIR]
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
FIXED_BYTES = 179625
BYTES_PER_POINT = 4281.74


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


def timed(argv, stdout_path, env=None):
    """Wall seconds and peak resident KiB of one run of argv, its output going to stdout_path."""
    os.sync()  # the last run's dirty pages are not written back during this one
    time.sleep(1.0)  # and the freeing of removed outputs has settled
    done = subprocess.run([os.path.join(BUILD, "xslibgen-measure"), stdout_path] + argv, env=env,
                          stdout=subprocess.PIPE, text=True)
    if done.returncode != 0:
        sys.exit(f"{argv[0]} failed with exit code {done.returncode}")
    seconds, peak = done.stdout.split()
    return float(seconds), int(peak)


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


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--size-mib", type=float, default=1024, help="large input size (default 1024)")
    parser.add_argument("--memory-mib", type=float, default=10, help="small input for the memory figure")
    parser.add_argument("--runs", type=int, default=5, help="timed runs of each command (default 5)")
    parser.add_argument("--work", default=os.path.join(ROOT, "bench-work"), help="work folder")
    args = parser.parse_args()

    build()
    work = os.path.abspath(args.work)
    large = write_input(os.path.join(work, "large"), args.size_mib)
    small = write_input(os.path.join(work, "small"), args.memory_mib)
    output = os.path.join(work, "output")
    os.makedirs(output, exist_ok=True)
    console = os.path.join(work, "console.txt")
    size_mb = os.path.getsize(large) / 1e6

    generator, floor, user_floor, peak_large = [], [], [], 0
    for _ in range(args.runs):
        seconds, peak = run_generator(os.path.dirname(large), output, console)
        generator.append(seconds)
        peak_large = max(peak_large, peak)
        floor.append(run_cat(large, os.path.join(output, "copy"))[0])
        user_floor.append(run_dd(large, os.path.join(output, "copy"))[0])
    _, peak_small = run_generator(os.path.dirname(small), output, console)
    clear(output)

    g, c, d = (statistics.median(generator), statistics.median(floor),
               statistics.median(user_floor))
    print(f"input: {size_mb:.1f} MB, {args.runs} runs each, alternating")
    print(f"xslibgen      median {g:.3f} s  {size_mb / g:8.1f} MB/s")
    print(f"cat           median {c:.3f} s  {size_mb / c:8.1f} MB/s")
    print(f"dd bs=256K    median {d:.3f} s  {size_mb / d:8.1f} MB/s")
    print(f"ratio xslibgen / cat: {g / c:.2f}")
    print(f"ratio xslibgen / dd:  {g / d:.2f}")
    print("runs (s): xslibgen " + " ".join(f"{t:.3f}" for t in generator) +
          "; cat " + " ".join(f"{t:.3f}" for t in floor) +
          "; dd " + " ".join(f"{t:.3f}" for t in user_floor))
    print(f"peak resident memory of xslibgen: {peak_small / 1024:.2f} MiB on "
          f"{os.path.getsize(small) / 1048576:.1f} MiB, {peak_large / 1024:.2f} MiB on "
          f"{os.path.getsize(large) / 1048576:.1f} MiB")


if __name__ == "__main__":
    main()
