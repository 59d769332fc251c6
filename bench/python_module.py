#!/usr/bin/env python3
"""Speed of the Python module `xslibgen` on the libraries of the benchmark.

Builds the Release preset, makes the library of the bundled sample and (from the large
synthetic input that bench/throughput.py writes, made here if missing) the 1 GiB benchmark
library, then measures, each as the median of rounds:

- opening the 1 GiB library (`xslibgen.Library`: the directory file only);
- decoding its longest MF 3 section (`cross_section`), in points a second;
- 10,000 `section()` calls on sections of the sample library drawn at random;
- reading the sample library as a tape (`xslibgen.Tape`).

    /usr/bin/python3 bench/python_module.py [--rounds 21] [--work DIR]

Run it with the interpreter the module was built for (CMake says which).
"""
import argparse
import os
import random
import shutil
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(ROOT, "build", "release")
sys.path.insert(0, os.path.join(BUILD, "python"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))


def generate(input_folder, output_folder):
    os.makedirs(output_folder, exist_ok=True)
    env = dict(os.environ, XSLIBGEN_DRIVE_A=input_folder, XSLIBGEN_DRIVE_B=output_folder)
    for name in ("XSLIBGEN.DAT", "XSLIBGEN.DIR"):
        if os.path.exists(os.path.join(output_folder, name)):
            os.remove(os.path.join(output_folder, name))
    subprocess.run([os.path.join(BUILD, "xslibgen"), "A:", "B:"], env=env, check=True,
                   stdout=subprocess.DEVNULL)
    return (os.path.join(output_folder, "XSLIBGEN.DAT"), os.path.join(output_folder, "XSLIBGEN.DIR"))


def median_time(work, rounds):
    work()  # the files in the page cache, the allocator warm
    times = []
    for _ in range(rounds):
        start = time.perf_counter()
        work()
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--rounds", type=int, default=21)
    parser.add_argument("--work", default=os.path.join(ROOT, "bench-work"))
    args = parser.parse_args()
    subprocess.run(["cmake", "--workflow", "--preset", "release"], cwd=ROOT, check=True,
                   stdout=subprocess.DEVNULL)
    import xslibgen
    import throughput

    work = os.path.abspath(args.work)
    sample_input = os.path.join(work, "sample-input")
    os.makedirs(sample_input, exist_ok=True)
    shutil.copy(os.path.join(ROOT, "examples", "XSLIBGEN.INP"), sample_input)
    sample = generate(sample_input, os.path.join(work, "sample-library"))
    large_input = throughput.write_input(os.path.join(work, "large"), 1024)
    large = generate(os.path.dirname(large_input), os.path.join(work, "python-library"))

    size = os.path.getsize(large[0])
    opened = median_time(lambda: xslibgen.Library(*large), args.rounds)
    lib = xslibgen.Library(*large)
    # The longest MF 3 section: the most lines between its directory position and the next.
    entries = [(int(l[:6]) if l[:6].strip().isdigit() else None, (int(l[6:11]), int(l[11:14]), int(l[14:18])))
               for l in open(large[1], encoding="latin-1").read().splitlines()]
    spans = [(entries[k + 1][0] - entries[k][0], entries[k][1]) for k in range(len(entries) - 1)
             if entries[k][0] and entries[k + 1][0] and entries[k][1][1] == 3]
    longest = max(spans)[1]
    points = len(lib.cross_section(longest[0], longest[2]))
    decode = median_time(lambda: lib.cross_section(longest[0], longest[2]), args.rounds)

    small = xslibgen.Library(*sample)
    keys = small.sections()
    rng = random.Random(1994)
    picks = [rng.choice(keys) for _ in range(10000)]
    sections = median_time(lambda: [small.section(*k) for k in picks], args.rounds)
    tape = median_time(lambda: xslibgen.Tape(sample[0]), args.rounds)

    print(f"module {xslibgen.__file__}, Python {sys.version.split()[0]}, {args.rounds} rounds")
    print(f"open the {size / 2**30:.2f} GiB library:        {opened * 1e3:8.3f} ms")
    print(f"cross_section of {points} points:  {decode * 1e3:8.1f} ms, "
          f"{points / decode / 1e6:.1f} million points/s")
    print(f"10,000 random section() calls:     {sections * 1e3:8.1f} ms")
    print(f"Tape of the sample library:        {tape * 1e3:8.1f} ms")


if __name__ == "__main__":
    main()
