#!/usr/bin/env python3
"""Speed of the Doppler broadening on a material shaped like a real fissile actinide.

The tape is the one of bench/reconstruction.py (made-up numbers with the statistics of U-235
of JENDL-3.3: 3,239 Reich-Moore levels to 2.25 keV, 245,159 points at 0 K and 0.001, where the
real U-235 gives 242,949 in the processing code). Each round reads the tape afresh, makes
MT 1, 2, 18 and 102 at 0 K (timed on its own, the reconstruction the broadening stands on) and
then broadens the four from 0 K to 293.6 K at 0.001, up to the top of the resolved range, as
`Tape.pointwise(..., temperature=293.6)` does (the four together, once). It prints the median
CPU time of each step over the rounds, their ratio, the points before and after, and the
growth of the peak resident memory over the broadening. On this tape NJOY2016 BROADR (0 K to
300 K, 0.001, from its own 0 K tape) takes 11.0 s and gives 81,208 points; on the real U-235 it
takes 11.9 s.

    /usr/bin/python3 bench/broadening.py [--rounds 5]
"""
import argparse
import os
import resource
import statistics
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "build", "release", "python"))

from reconstruction import synthetic_u235  # noqa: E402

REACTIONS = (1, 2, 18, 102)


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--temperature", type=float, default=293.6)
    args = parser.parse_args()
    import xslibgen
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "u235.endf")
        synthetic_u235(path)
        cold, warm, sizes, grown = [], [], {}, 0
        for _ in range(args.rounds):
            tape = xslibgen.Tape(path)
            start = time.process_time()
            zero = {mt: len(tape.pointwise(9228, mt, 1e-3)) for mt in REACTIONS}
            cold.append(time.process_time() - start)
            before = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
            start = time.process_time()
            sizes = {mt: len(tape.pointwise(9228, mt, 1e-3, temperature=args.temperature))
                     for mt in REACTIONS}
            warm.append(time.process_time() - start)
            grown = max(grown, resource.getrusage(resource.RUSAGE_SELF).ru_maxrss - before)
        reconstruction, broadening = statistics.median(cold), statistics.median(warm)
        print(f"0 K reconstruction: {reconstruction:.3f} s of CPU, {zero[2]} points; "
              f"broadening to {args.temperature} K: {broadening:.3f} s of CPU "
              f"({broadening / reconstruction:.2f} of the reconstruction), {sizes[2]} points "
              f"(medians of {args.rounds}); peak memory grew by {grown / 1024:.1f} MiB at most "
              f"over the broadening")


if __name__ == "__main__":
    main()
