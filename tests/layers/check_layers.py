#!/usr/bin/env python3
"""Fails when a source file includes a folder above its own layer.

The folders of src/ stand in layers, lowest first; a file may include its own folder's headers and those of
any lower layer. Folders of one layer may include each other.
"""
import pathlib
import re
import sys

LAYERS = [
    ["core"],
    ["layout"],
    ["render"],
    ["editor"],
    ["settings"],
    ["search"],
    ["print"],
    ["files"],
    ["epub"],
    ["app"],
    ["platform"],
    ["editor/forms", "settings/forms", "search/forms", "print/forms"],
    ["app/forms"],  # the main window, which owns the other forms
    ["."],  # main.cpp
]
RANK = {folder: rank for rank, folders in enumerate(LAYERS) for folder in folders}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)/[^/"]+"')


def main() -> int:
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")
    faults = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        folder = path.parent.relative_to(src).as_posix()
        if folder not in RANK:
            faults.append(f"{path}: the folder {folder} has no layer in {__file__}")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m or m.group(1) == folder:
                continue
            target = m.group(1)
            if target not in RANK:
                faults.append(f"{path}:{number}: includes {target}, which has no layer")
            elif RANK[target] > RANK[folder]:
                faults.append(f"{path}:{number}: {folder} includes {target}, a layer above it")
    for fault in faults:
        print(fault)
    print(f"{len(faults)} include(s) running up the layers" if faults else "every include runs down the layers")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
