#!/usr/bin/env python3
"""The PENDF tape of xslibgen-pendf beside the processing code's own, through the code's later
steps (heating, group averages, transport library), where NJOY2016 and the reference chain
script are installed.

The tape is the synthetic actinide of bench/reconstruction.py (3,239 Reich-Moore levels with
the statistics of U-235), completed for the chain: nu-bar (MF 1 / 452), isotropic angular
distributions for elastic and fission (MF 4) and a Maxwellian fission spectrum (MF 5), LFI 1.
It writes the tape, times xslibgen-pendf on it at the temperature, runs the chain once making
its own PENDF (RECONR and BROADR) and once on xslibgen's, and sets the two runs' group
averages side by side.

    /usr/bin/python3 bench/compare_pendf.py --chain PATH/chain.sh --compare PATH/compare_gendf.py
        [--temperature 300] [--work DIR]
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from reconstruction import Tape, integer, real, synthetic_u235  # noqa: E402

ROOT = os.path.dirname(HERE)


def completed_tape(path):
    """The bench tape with the sections a processing chain needs after MF 3."""
    synthetic_u235(path)
    mat, za, awr = 9228, 9.2235e4, 233.0248
    tape = Tape()
    tape.lines = open(path).read().rstrip("\n").split("\n")

    def section(mf, mt, records):
        made = Tape()
        made.lines = []
        for r in records:
            made.put(r, mf, mt) if isinstance(r, str) else made.record(r, mf, mt)
        made.put("", mf, 0)
        return made.lines

    def file_end():
        return "".ljust(66) + f"{mat} 0  0    0"

    nubar = section(1, 452, [[za, awr, 0, 1, 0, 0], [0.0, 0.0, 0, 0, 2, 0],
                             real(2.43) + real(1.0e-7)])
    angular = [line for mt in (2, 18)
               for line in section(4, mt, [[za, awr, 0, 0, 0, 0], [0.0, awr, 1, 2, 0, 0]])]
    spectrum = section(5, 18, [[za, awr, 0, 0, 1, 0], [-2e7, 0.0, 0, 7, 1, 2],
                               integer(2) + integer(2),
                               real(1e-5) + real(1.0) + real(2e7) + real(1.0),
                               [0.0, 0.0, 0, 0, 1, 2], integer(2) + integer(2),
                               real(1e-5) + real(1.33e6) + real(2e7) + real(1.4e6)])
    lines = tape.lines
    first = next(k for k, line in enumerate(lines) if line[66:75] == f"{mat} 1451")
    lines[first] = lines[first][:33] + integer(1) + lines[first][44:]  # LFI 1
    fourth = first + 3
    entries = [(1, 452), (4, 2), (4, 18), (5, 18)]
    lines[fourth] = lines[fourth][:55] + integer(int(lines[fourth][55:66]) + len(entries)) + \
        lines[fourth][66:]
    end_451 = next(k for k, line in enumerate(lines) if line[66:75] == f"{mat} 1  0")
    lines[end_451:end_451] = [integer(0) + integer(0) + integer(mf) + integer(mt) + integer(0) +
                              integer(0) + f"{mat} 1451" + str(20 + k).rjust(5)
                              for k, (mf, mt) in enumerate(entries)]
    end_451 = next(k for k, line in enumerate(lines) if line[66:75] == f"{mat} 1  0")
    lines[end_451 + 1:end_451 + 1] = nubar
    end_3 = max(k for k, line in enumerate(lines) if line[66:75] == f"{mat} 3  0")
    lines[end_3 + 2:end_3 + 2] = angular + [file_end()] + spectrum + [file_end()]
    tape.count_directory()
    with open(path, "w", newline="") as out:
        out.write("\n".join(lines) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--chain", required=True)
    parser.add_argument("--compare", required=True)
    parser.add_argument("--temperature", type=float, default=300.0)
    parser.add_argument("--work")
    args = parser.parse_args()
    work = args.work or tempfile.mkdtemp(prefix="pendf-")
    os.makedirs(work, exist_ok=True)
    tape = os.path.join(work, "u235.endf")
    completed_tape(tape)
    pendf = os.path.join(work, "xslibgen.pendf")
    start = time.monotonic()
    subprocess.run([os.path.join(ROOT, "build", "release", "xslibgen-pendf"), tape, "-o", pendf,
                    "--temperature", str(args.temperature), "--force"], check=True)
    print(f"xslibgen-pendf: {time.monotonic() - start:.2f} s")
    for name, extra in (("njoy", []), ("xslibgen", [pendf])):
        start = time.monotonic()
        subprocess.run(["bash", args.chain, os.path.join(work, name), tape, "9228"] + extra +
                       ([] if extra else [""]) + [str(args.temperature)], check=False)
        print(f"chain ({name}): {time.monotonic() - start:.1f} s")
    subprocess.run([sys.executable, args.compare, os.path.join(work, "njoy", "groupr.out"),
                    os.path.join(work, "xslibgen", "groupr.out")])
    print("work folder:", work)


if __name__ == "__main__":
    main()
