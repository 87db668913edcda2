#!/usr/bin/env python3
"""Fails on an include that points up a layer or into a folder a folder may
not use.

The engine is layered: platform <- common <- model/geometry <- model <- view
<- storage <- the engine halves of library/ and output/. Above it the user
interface: widgets/ <- the widget halves of library/ and output/ <- dialogs/
<- app/. A folder may include its own headers and those of the folders its
row allows, nothing else; the photo viewer library stands beside the editor
and uses only the platform layer, and its hosts in the editor reach it only
through its C header and its binding. A test program may include what the folder
it tests may include. Engine folders never include a widget header.

An include is judged by the file it reaches, whatever its spelling: quoted
paths are normalised against the including file's folder (as the compiler
looks there first), angle-bracket paths against the tree, and comments inside
the directive do not hide it. A Qt header is a widget header when a widget
module (QtWidgets, QtPrintSupport, the *Widgets modules) has it and no other
module does, or when the include names the module's folder.

The widget halves of library/ and output/ are the sources their CMakeLists.txt
give to fl_ui; everything else in those folders is engine.

Usage: check_layers.py ROOT [QT_HEADERS]
"""

import pathlib
import posixpath
import re
import sys

ENGINE_ORDER = ["platform", "common", "model/geometry", "model", "view", "storage", "library", "output"]
LIBRARY_UI = "library (widget half)"
OUTPUT_UI = "output (widget half)"

BELOW = {
    "platform": [],
    "common": ["platform"],
    "model/geometry": ["platform"],
    "model": ["platform", "common", "model/geometry"],
    "view": ["platform", "common", "model/geometry", "model"],
    "storage": ["platform", "common", "model/geometry", "model", "view"],
    "library": ["platform", "common", "model/geometry", "model", "view", "storage"],
    "output": ["platform", "common", "model/geometry", "model", "view", "storage", "library"],
    "widgets": ENGINE_ORDER,
    LIBRARY_UI: ENGINE_ORDER + ["widgets"],
    OUTPUT_UI: ENGINE_ORDER + ["widgets", LIBRARY_UI],
    "dialogs": ENGINE_ORDER + ["widgets", LIBRARY_UI, OUTPUT_UI],
    "app": ENGINE_ORDER + ["widgets", LIBRARY_UI, OUTPUT_UI, "dialogs"],
    "viewer": ["platform"],
}
FOLDERS = [layer for layer in BELOW if " " not in layer]
ENGINE = set(ENGINE_ORDER)
HALVES = {"library": LIBRARY_UI, "output": OUTPUT_UI}

# The editor's hosts of the viewer library reach it only through its C header
# and the binding that loads it; the rest of viewer/ is inside the library.
VIEWER_HOSTS = {"app", "dialogs", "library", LIBRARY_UI}
VIEWER_PUBLIC = {"viewer/FLViewerApi.h", "viewer/FLViewerBinding.h"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
UI_SOURCES = re.compile(r"target_sources\s*\(\s*fl_ui\b([^)]*)\)")
SOURCES = {".h", ".hpp", ".cpp", ".cc"}


def blank(text):
    """The text with everything but its line breaks turned into spaces."""
    return re.sub(r"[^\n]", " ", text)


def without_comments(text, blank_literals=False):
    """The text with every comment blanked out; line breaks stay, so line
    numbers hold. String and character literals are skipped whole, so that
    "//" inside one starts no comment; with blank_literals their contents are
    blanked too (their quotes stay), for a reader of declarations."""
    out = []
    i = 0
    n = len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            end = text.find("\n", i)
            end = n if end < 0 else end
            out.append(" " * (end - i))
            i = end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
        elif c == 'R' and text.startswith('R"', i):
            open_paren = text.find("(", i + 2)
            delimiter = text[i + 2:open_paren] if open_paren >= 0 else ""
            end = text.find(")" + delimiter + '"', open_paren)
            end = n if open_paren < 0 or end < 0 else end + len(delimiter) + 2
            out.append(blank(text[i:end]) if blank_literals else text[i:end])
            i = end
        elif c == '"' or (c == "'" and not (i and (text[i - 1].isalnum() or text[i - 1] == "_"))):
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            literal = text[i:j + 1]
            out.append(c + blank(literal[1:-1]) + literal[-1:] if blank_literals and len(literal) > 1 else literal)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def directives(text):
    """(line number, kind, target) of every include, continued lines joined."""
    lines = without_comments(text).split("\n")
    number = 0
    while number < len(lines):
        first = number
        logical = lines[number]
        while logical.endswith("\\") and number + 1 < len(lines):
            number += 1
            logical = logical[:-1] + lines[number]
        number += 1
        match = INCLUDE.match(logical)
        if match:
            yield first + 1, match.group(1), match.group(2).strip()


def qt_header_root(given):
    candidates = [pathlib.Path(given)] if given else []
    candidates += sorted(pathlib.Path("/usr/include").glob("*/qt6")) + [pathlib.Path("/usr/include/qt6")]
    for candidate in candidates:
        if (candidate / "QtWidgets").is_dir():
            return candidate
    return None


def widget_headers(qt_root):
    """The widget modules' folder names, and the header names that only a
    widget module has."""
    modules = [m for m in qt_root.iterdir() if m.is_dir() and m.name.startswith("Qt")]
    widget_modules = {m.name for m in modules if m.name.endswith("Widgets") or m.name == "QtPrintSupport"}
    widget_names = set()
    other_names = set()
    for module in modules:
        names = {entry.name for entry in module.iterdir() if entry.is_file()}
        (widget_names if module.name in widget_modules else other_names).update(names)
    return widget_modules, (widget_names | widget_modules) - other_names


def is_widget_header(target, widget_modules, widget_names):
    parts = target.split("/")
    return parts[0] in widget_modules or (len(parts) == 1 and target in widget_names)


def widget_half_stems(root):
    """The widget halves of library/ and output/: each source the folder's
    CMake files give to fl_ui, by its path without suffix, so that its header
    goes with it."""
    stems = set()
    for folder in HALVES:
        for cmake in sorted((root / folder).rglob("CMakeLists.txt")):
            text = re.sub(r"#[^\n]*", "", cmake.read_text(encoding="utf-8", errors="replace"))
            for block in UI_SOURCES.findall(text):
                for word in block.split():
                    if word in {"PRIVATE", "PUBLIC", "INTERFACE"} or "$" in word:
                        continue
                    source = (cmake.parent / word).relative_to(root).as_posix()
                    stems.add(posixpath.splitext(posixpath.normpath(source))[0])
    return stems


def folder_of(relative, ui_stems):
    """The layer a path in the tree belongs to, the deepest one first."""
    text = relative if isinstance(relative, str) else relative.as_posix()
    for layer in sorted(FOLDERS, key=len, reverse=True):
        if text == layer or text.startswith(layer + "/"):
            if layer in HALVES and posixpath.splitext(text)[0] in ui_stems:
                return HALVES[layer]
            return layer
    return None


def resolve(kind, target, including, root):
    """The path in the tree the include reaches; None outside the tree."""
    folder = posixpath.dirname(including)
    if kind == '"' and (target.startswith(("./", "../")) or (root / folder / target).is_file()):
        reached = posixpath.normpath(posixpath.join(folder, target))
    else:
        reached = posixpath.normpath(target)
    return None if reached.startswith("../") or reached == ".." else reached


def check_file(path, layer, root, widgets):
    widget_modules, widget_names, ui_stems = widgets
    including = path.relative_to(root).as_posix()
    problems = []
    for number, kind, target in directives(path.read_text(encoding="utf-8", errors="replace")):
        where = f"{including}:{number}"
        spelled = f"<{target}>" if kind == "<" else f'"{target}"'
        reached = resolve(kind, target, including, root)
        target_layer = folder_of(reached, ui_stems) if reached else None
        if target_layer is None:
            if layer in ENGINE and is_widget_header(target, widget_modules, widget_names):
                problems.append(f"{where}: the engine includes the widget header {spelled}")
            continue
        if target_layer == layer or target_layer in BELOW[layer]:
            continue
        if target_layer == "viewer" and layer in VIEWER_HOSTS and reached in VIEWER_PUBLIC:
            continue
        problems.append(f"{where}: {layer} may not include {spelled} ({target_layer})")
    return problems


def layer_of_file(relative, ui_stems):
    parts = relative.parts
    if parts[0] == "build" or parts[0].startswith("."):
        return None
    if parts[0] == "tests":
        # tests/<folder>/...: the rules of the folder tested; the tests of a
        # folder of the widget half have that half's rules.
        if len(parts) <= 2:
            return None
        tested = pathlib.PurePosixPath(*parts[1:-1]).as_posix()
        layer = folder_of(tested, ui_stems)
        if layer in HALVES and any(posixpath.dirname(stem) == tested for stem in ui_stems):
            return HALVES[layer]
        return layer
    return folder_of(relative, ui_stems)


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__.strip().splitlines()[-1])
        return 2
    root = pathlib.Path(argv[1]).resolve()
    qt_root = qt_header_root(argv[2] if len(argv) == 3 else None)
    if qt_root is None:
        print("no Qt 6 headers with a QtWidgets folder found; pass their folder")
        return 2
    ui_stems = widget_half_stems(root)
    widgets = (*widget_headers(qt_root), ui_stems)
    problems = []
    for path in sorted(root.rglob("*")):
        if path.suffix not in SOURCES or not path.is_file():
            continue
        layer = layer_of_file(path.relative_to(root), ui_stems)
        if layer is not None:
            problems += check_file(path, layer, root, widgets)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) break the layers")
        return 1
    print("the layers hold")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
