"""The module imports from an install prefix, as cmake --install puts it there."""

import os
import subprocess
import sys

import pytest


@pytest.mark.skipif(not os.environ.get("XSLIBGEN_BUILD_DIR"), reason="needs the build tree")
def test_imports_from_an_install_prefix(tmp_path):
    subprocess.run([os.environ["XSLIBGEN_CMAKE"], "--install", os.environ["XSLIBGEN_BUILD_DIR"],
                    "--prefix", str(tmp_path)], check=True, stdout=subprocess.DEVNULL)
    folder = tmp_path / os.environ["XSLIBGEN_PYTHON_INSTALL_DIR"]
    assert (folder / "xslibgen.pyi").exists()
    env = dict(os.environ, PYTHONPATH=str(folder))
    done = subprocess.run([sys.executable, "-c", "import xslibgen; print(xslibgen.__file__)"],
                          env=env, cwd=tmp_path, stdout=subprocess.PIPE, text=True, check=True)
    assert done.stdout.startswith(str(folder))
