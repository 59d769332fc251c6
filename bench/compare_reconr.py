#!/usr/bin/env python3
"""The reconstruction set beside a processing code's: NJOY2016 RECONR at 0 K and the same
tolerance on the same ENDF-6 tape, then, at each of its energies, how far `Tape.pointwise`
lies from its values (MT 1, 2, 18 and 102), with both point counts and CPU times.

    /usr/bin/python3 bench/compare_reconr.py TAPE MAT --njoy PATH/TO/njoy [--tolerance 0.001]

NJOY2016 is not part of xslibgen and is not needed to build or test it; this only compares.
It reads LF tapes (convert a CR LF one first) whose section 451 directory counts each
section's lines, and takes resonance parameters only where section 451 says LRP 1 or 2.
"""
import argparse
import os
import resource
import subprocess
import sys
import tempfile
import time

import numpy as np

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "build", "release", "python"))


def run_reconr(njoy, tape, mat, tolerance, folder):
    os.symlink(os.path.abspath(tape), os.path.join(folder, "tape20"))
    deck = f"reconr\n20 21/\n'pendf'/\n{mat} 0/\n{tolerance} 0./\n0/\nstop\n"
    resource.setrlimit(resource.RLIMIT_STACK, (resource.RLIM_INFINITY, resource.RLIM_INFINITY))
    start = os.times()
    done = subprocess.run([njoy], input=deck, text=True, cwd=folder, capture_output=True)
    used = os.times()
    seconds = used.children_user - start.children_user
    if done.returncode != 0 or not os.path.exists(os.path.join(folder, "tape21")):
        sys.exit(f"compare_reconr.py: {njoy} failed (exit {done.returncode}); see {folder}/output")
    return os.path.join(folder, "tape21"), seconds


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("tape")
    parser.add_argument("mat", type=int)
    parser.add_argument("--njoy", default=os.environ.get("NJOY", "njoy"))
    parser.add_argument("--tolerance", type=float, default=1e-3)
    parser.add_argument("--mt", type=int, nargs="+", default=[1, 2, 18, 102],
                        help="the reactions to set side by side (those on the tape)")
    args = parser.parse_args()
    import xslibgen
    with tempfile.TemporaryDirectory() as folder:
        pendf, njoy_seconds = run_reconr(args.njoy, args.tape, args.mat, args.tolerance, folder)
        ref = xslibgen.Tape(pendf)
        ours = xslibgen.Tape(args.tape)
        start = time.process_time()
        made = {mt: ours.pointwise(args.mat, mt, tolerance=args.tolerance)
                for mt in args.mt if (args.mat, 3, mt) in ours}
        seconds = time.process_time() - start
        points = len(next(iter(made.values()))) if made else 0
        print(f"xslibgen {points} points in {seconds:.2f} s of CPU; "
              f"NJOY2016 RECONR {len(ref.cross_section(args.mat, 1)) if (args.mat, 3, 1) in ref else 0}"
              f" points in {njoy_seconds:.2f} s")
        for mt, table in made.items():
            if (args.mat, 3, mt) not in ref:
                continue
            try:
                r = ref.cross_section(args.mat, mt)
            except ValueError as fault:  # NJOY writes a reaction it has no values for oddly
                print(f"MT {mt}: NJOY's section does not read: {fault}")
                continue
            mine = table(r.energy)
            off = np.abs(mine - r.values)
            rel = off / np.maximum(np.abs(r.values), 1e-30)
            within = lambda limit: 100 * np.mean((rel <= limit) | (off < 1e-8))
            print(f"MT {mt}: within 0.5 % at {within(5e-3):.2f} %, within 1 % at "
                  f"{within(1e-2):.2f} % of NJOY's {len(r.energy)} energies")


if __name__ == "__main__":
    main()
