"""Prints the folder, relative to the prefix given, in which this interpreter looks for
packages: the module is installed there. Debian's Python has a scheme of its own for /usr
(lib/python3/dist-packages) and for /usr/local (lib/python3.11/dist-packages); a prefix
that none of the interpreter's own folders lies under gets its posix_prefix scheme."""

import os
import site
import sys
import sysconfig


def platlib(scheme, base):
    return sysconfig.get_path("platlib", scheme, vars={"base": base, "platbase": base})


def main():
    prefix = os.path.normpath(sys.argv[1])
    # The folders the interpreter searches, those that do not exist yet among them.
    searched = [os.path.normpath(p) for p in sys.path + site.getsitepackages() if p]
    for scheme in sysconfig.get_scheme_names():
        if scheme not in ("deb_system", "posix_local", "posix_prefix"):
            continue
        folder = os.path.normpath(platlib(scheme, sys.base_prefix))
        if folder in searched and folder.startswith(prefix.rstrip("/") + "/"):
            print(os.path.relpath(folder, prefix))
            return
    print(os.path.relpath(platlib("posix_prefix", prefix), prefix))


main()
