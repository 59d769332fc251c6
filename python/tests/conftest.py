"""Fixtures of the module's tests: the programs built beside it and the bundled sample."""

import os
import shutil
import subprocess

import pytest

TOOLS = os.environ.get("XSLIBGEN_TOOLS", "")
SAMPLE_INPUT = os.environ.get("XSLIBGEN_SAMPLE_INPUT", "")


def tool(name):
    return os.path.join(TOOLS, name)


@pytest.fixture(scope="session")
def sample(tmp_path_factory):
    """A folder with the library and directory the generator makes of the bundled sample."""
    folder = tmp_path_factory.mktemp("sample")
    shutil.copy(SAMPLE_INPUT, folder / "XSLIBGEN.INP")
    env = dict(os.environ, XSLIBGEN_DRIVE_A=str(folder), XSLIBGEN_DRIVE_B=str(folder))
    subprocess.run([tool("xslibgen"), "A:", "B:"], env=env, check=True, stdout=subprocess.DEVNULL)
    return folder


@pytest.fixture
def library_files(sample, tmp_path):
    """A copy of the sample library that a test may damage."""
    for name in ("XSLIBGEN.DAT", "XSLIBGEN.DIR"):
        shutil.copy(sample / name, tmp_path / name)
    return tmp_path / "XSLIBGEN.DAT", tmp_path / "XSLIBGEN.DIR"
