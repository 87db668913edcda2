#!/usr/bin/env python3
"""Fails on an include that points up a layer or into a folder a folder may
not use.

The engine is layered: platform <- common <- model/geometry <- model <- view
<- storage <- the engine halves of library/ and output/ <- the user interface
(app/, dialogs/). A folder may include its own headers and those of the
folders its row allows, nothing else; the photo viewer library stands beside
the editor and uses only the platform layer. A test program may include what
the folder it tests may include. Engine folders never include a widget
header.

Usage: check_layers.py ROOT
"""

import pathlib
import re
import sys

BELOW = {
    "platform": [],
    "common": ["platform"],
    "model/geometry": ["platform"],
    "model": ["platform", "common", "model/geometry"],
    "view": ["platform", "common", "model/geometry", "model"],
    "storage": ["platform", "common", "model/geometry", "model", "view"],
    "library": ["platform", "common", "model/geometry", "model", "view", "storage"],
    "output": ["platform", "common", "model/geometry", "model", "view", "storage", "library"],
    "widgets": ["platform", "common", "model/geometry", "model", "view", "storage", "library", "output"],
    # Qt's print module needs widgets: the printers and the output dialogs are
    # part of the user interface.
    "output/printing": ["platform", "common", "model/geometry", "model", "view", "storage", "library",
                        "output", "widgets"],
    "output/dialogs": ["platform", "common", "model/geometry", "model", "view", "storage", "library",
                       "output", "widgets", "output/printing"],
    "dialogs": ["platform", "common", "model/geometry", "model", "view", "storage", "library", "output",
                "widgets", "output/printing", "output/dialogs"],
    "app": ["platform", "common", "model/geometry", "model", "view", "storage", "library", "output",
            "widgets", "output/printing", "output/dialogs", "dialogs"],
    "viewer": ["platform"],
}

# The editor's hosts of the viewer library reach it only through its C header
# and the binding that loads it; the rest of viewer/ is inside the library.
VIEWER_HOSTS = {"app", "dialogs", "library"}
VIEWER_PUBLIC = {"viewer/FLViewerApi.h", "viewer/FLViewerBinding.h"}

# Folders whose code runs without widgets (the widget halves of library/ and
# output/ sit in sub-folders of their own when they come).
ENGINE = {"platform", "common", "model/geometry", "model", "view", "storage"}
WIDGET_HEADER = re.compile(
    r"<(QtWidgets/.*|QWidget|QApplication|QDialog|QMainWindow|QMessageBox|QPushButton|QLabel|"
    r"QLineEdit|QAbstractItemView|QListView|QTreeView|QMenu|QMenuBar|QToolBar|QStatusBar|QScrollArea)>")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
SOURCES = {".h", ".hpp", ".cpp", ".cc"}


def folder_of(relative):
    """The layer a path in the tree belongs to, the deepest one first."""
    text = relative.as_posix()
    for layer in sorted(BELOW, key=len, reverse=True):
        if text == layer or text.startswith(layer + "/"):
            return layer
    return None


def check_file(path, layer, allowed, root):
    problems = []
    for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
        match = INCLUDE.match(line)
        if not match:
            continue
        kind, target = match.groups()
        where = f"{path.relative_to(root).as_posix()}:{number}"
        if kind == "<":
            if layer in ENGINE and WIDGET_HEADER.match(f"<{target}>"):
                problems.append(f"{where}: the engine includes the widget header <{target}>")
            continue
        target_layer = folder_of(pathlib.PurePosixPath(target))
        if target_layer is None or target_layer == layer or target_layer in allowed:
            continue
        if target_layer == "viewer" and layer in VIEWER_HOSTS and target in VIEWER_PUBLIC:
            continue
        problems.append(f'{where}: {layer} may not include "{target}" ({target_layer})')
    return problems


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[-1])
        return 2
    root = pathlib.Path(argv[1]).resolve()
    problems = []
    for path in sorted(root.rglob("*")):
        if path.suffix not in SOURCES or not path.is_file():
            continue
        relative = path.relative_to(root)
        parts = relative.parts
        if parts[0] == "build" or parts[0].startswith("."):
            continue
        if parts[0] == "tests" and len(parts) > 2:
            # tests/<folder>/...: the rules of the folder tested.
            layer = folder_of(pathlib.PurePosixPath(*parts[1:-1]))
            if layer is None:
                continue
            allowed = BELOW[layer]
        else:
            layer = folder_of(relative)
            if layer is None:
                continue
            allowed = BELOW[layer]
        problems += check_file(path, layer, allowed, root)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) break the layers")
        return 1
    print("the layers hold")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
