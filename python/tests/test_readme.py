"""The README's Python example runs as written on the sample and prints what it says."""

import os
import pathlib
import re
import subprocess
import sys

README = pathlib.Path(__file__).resolve().parents[2] / "README.md"


def test_the_readme_example_runs_and_prints_thermal_fission(sample, tmp_path):
    example = re.search(r"```python\n(.*?)```", README.read_text(), re.S).group(1)
    (tmp_path / "sample-output").symlink_to(sample)
    done = subprocess.run([sys.executable, "-c", example], cwd=tmp_path, env=dict(os.environ),
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    assert done.returncode == 0, done.stderr
    lines = done.stdout.splitlines()
    assert lines[0].startswith("92-U -235 92235 ")
    thermal = float(lines[1].split()[0])
    assert thermal > 100
    # The comment beside the print gives the number printed.
    assert f"# {lines[1]} at thermal energy" in example
