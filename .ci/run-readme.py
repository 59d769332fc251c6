#!/usr/bin/env python3
"""Runs the README's commands as a new user would: in a fresh clone of the repository, every
```sh block in order, each in a bash of its own at the top of the clone with the programs of
build/release on the PATH, and every ```python block with the module of build/release/python.

A comment line just before a block's fence tells where it runs or when:
  <!-- run in DIR -->      in that folder of the clone
  <!-- run as root -->     it installs into the system: only with --system, as root; where the
                           kernel lets it, inside a mount namespace of its own with /usr, /var
                           and /etc overlaid, so that nothing of the install outlives the run
                           (otherwise what it installed is removed after)
Exit 0 when every block ran; otherwise the first block that failed is named, with its line.

  .ci/run-readme.py [--system] [--skip-line COMMAND]... [--keep] [REPOSITORY]
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

FENCE = re.compile(r"^```(\w*)\s*$")
DIRECTIVE = re.compile(r"^<!--\s*run (in (?P<folder>\S+)|as root)\s*-->\s*$")


def blocks(readme):
    """(language, first line number, text, folder, as_root) of each fenced block."""
    lines = open(readme, encoding="utf-8").read().split("\n")
    found, k = [], 0
    while k < len(lines):
        opening = FENCE.match(lines[k])
        if not opening:
            k += 1
            continue
        language, start = opening.group(1), k + 1
        end = start
        while end < len(lines) and not lines[end].startswith("```"):
            end += 1
        folder, as_root = ".", False
        before = k - 1
        while before >= 0 and lines[before].strip() == "":
            before -= 1
        directive = DIRECTIVE.match(lines[before]) if before >= 0 else None
        if directive:
            folder = directive.group("folder") or "."
            as_root = directive.group("folder") is None
        found.append((language, start + 1, "\n".join(lines[start:end]), folder, as_root))
        k = end + 1
    return found


OVERLAID = "XSLIBGEN_README_OVERLAID"


def run_overlaid():
    """This script again, in a mount namespace of its own where /usr, /var and /etc are
    overlays on a temporary folder: its exit status, or None where the overlays cannot be
    made (the caller then installs into the system itself and removes it after)."""
    upper = tempfile.mkdtemp(prefix="readme-system-")
    script = "mount --make-rprivate / || exit 99\n"
    for folder in ("usr", "var", "etc"):
        script += (f"mkdir -p {upper}/{folder}-up {upper}/{folder}-work && mount -t overlay overlay "
                   f"-o lowerdir=/{folder},upperdir={upper}/{folder}-up,workdir={upper}/{folder}-work "
                   f"/{folder} || exit 99\n")
    script += 'exec "$@"\n'
    done = subprocess.run(["unshare", "-m", "bash", "-c", script, "overlaid",
                           "env", f"{OVERLAID}=1", sys.executable] + sys.argv)
    shutil.rmtree(upper, ignore_errors=True)
    if done.returncode == 99:
        print("the overlays cannot be made here: the install blocks go into the system, and "
              "are removed after", flush=True)
        return None
    return done.returncode


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("repository", nargs="?", default=os.path.join(os.path.dirname(__file__), ".."))
    parser.add_argument("--system", action="store_true",
                        help="run the blocks that install into the system too (as root)")
    parser.add_argument("--skip-line", action="append", default=[],
                        help="a command line not to run (one the caller runs itself)")
    parser.add_argument("--keep", action="store_true", help="keep the clone")
    options = parser.parse_args()

    if options.system and os.geteuid() == 0 and not os.environ.get(OVERLAID) \
            and shutil.which("unshare"):
        overlaid = run_overlaid()
        if overlaid is not None:
            return overlaid
    if options.system:
        installed = subprocess.run(["dpkg-query", "-W", "-f=${Status}", "xslibgen"],
                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        if "installed" in installed.stdout.split():
            print("the package xslibgen is installed already: the README's install would not "
                  "be tried as a new user's", file=sys.stderr)
            return 2
    work = tempfile.mkdtemp(prefix="readme-")
    clone = os.path.join(work, "xslibgen")
    subprocess.run(["git", "clone", "-q", os.path.abspath(options.repository), clone], check=True)
    environment = dict(os.environ)
    environment["PATH"] = os.path.join(clone, "build", "release") + os.pathsep + environment["PATH"]
    environment.update({"MANPAGER": "cat", "PAGER": "cat", "MANWIDTH": "80"})
    # sudo where there is none: the caller is root already.
    prologue = "set -euo pipefail\n"
    if os.geteuid() == 0 and shutil.which("sudo") is None:
        prologue += 'sudo() { "$@"; }\n'
    failed = None
    ran = 0
    for language, line, text, folder, as_root in blocks(os.path.join(clone, "README.md")):
        if language not in ("sh", "python"):
            continue
        if as_root and not options.system:
            print(f"README.md:{line}: skipped (installs into the system; --system runs it)")
            continue
        where = os.path.join(clone, folder)
        if language == "sh":
            kept = [l for l in text.split("\n") if l.strip() not in options.skip_line]
            command = ["bash", "-c", prologue + "\n".join(kept)]
        else:
            command = ["/usr/bin/python3", "-c", text]
            environment["PYTHONPATH"] = os.path.join(clone, "build", "release", "python")
        print(f"README.md:{line}: in {folder}", flush=True)
        done = subprocess.run(command, cwd=where, env=environment, stdin=subprocess.DEVNULL)
        ran += 1
        if done.returncode != 0:
            failed = f"README.md:{line}: the block exits {done.returncode}"
            break
    if options.system:
        # What the install blocks put into the system goes again.
        subprocess.run(["apt-get", "remove", "-y", "-qq", "xslibgen"], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        manifest = os.path.join(clone, "build", "release", "install_manifest.txt")
        if os.path.exists(manifest):
            for installed_file in open(manifest).read().split("\n"):
                if installed_file and os.path.lexists(installed_file):
                    os.remove(installed_file)
    if options.keep or failed:
        print(f"the clone: {clone}")
    else:
        shutil.rmtree(work, ignore_errors=True)
    if failed:
        print(failed, file=sys.stderr)
        return 1
    print(f"{ran} blocks of the README ran in a fresh clone")
    return 0


if __name__ == "__main__":
    sys.exit(main())
