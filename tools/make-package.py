#!/usr/bin/env python3
"""Makes the Windows package: one ZIP archive holding the program's folder as a user unpacks it.

Programs and DLLs (.exe, .dll) go in stripped of their debugging data; every other file goes in
as it is. Entries sit at the archive's top level under their own names. The archive is written
beside its final name and renamed into place once whole.
"""
import argparse
import os
import shutil
import subprocess
import tempfile
import zipfile


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--strip", required=True, help="the cross strip tool")
    parser.add_argument("--output", required=True)
    parser.add_argument("files", nargs="+")
    arguments = parser.parse_args()

    with tempfile.TemporaryDirectory() as work:
        partial = arguments.output + ".partial"
        with zipfile.ZipFile(partial, "w", zipfile.ZIP_DEFLATED) as archive:
            for path in arguments.files:
                name = os.path.basename(path)
                if name.lower().endswith((".exe", ".dll")):
                    stripped = os.path.join(work, name)
                    shutil.copyfile(path, stripped)
                    subprocess.run([arguments.strip, "--strip-all", stripped], check=True)
                    path = stripped
                archive.write(path, name)
        os.replace(partial, arguments.output)


if __name__ == "__main__":
    main()
