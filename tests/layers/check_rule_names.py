#!/usr/bin/env python3
"""Fails when a rule name is defined in two product sources.

A rule is a constant named k and a capital (`constexpr int kMaxPhotoFrames`).
Each rule has one home that everyone who needs it includes; a second
definition of the same name, even one hidden in an anonymous namespace or a
function, is a copy that will one day disagree with the first. The check
reads every source of the product folders and reports each name defined in
more than one of them.

A class's member is named through its class (`ExifReader::kOk`), so two
classes may each have their own; every other definition counts by its bare
name, named namespaces included, as they are opened with `using` and read
without their prefix. Comments and the contents of literals are not read.
Several definitions inside one source are that source's own business.

Usage: check_rule_names.py ROOT
"""

import pathlib
import re
import sys

from check_layers import SOURCES, without_comments

PRODUCT = ["platform", "common", "model", "view", "storage", "library", "output", "widgets", "dialogs", "app",
           "viewer"]

DEFINITION = re.compile(r"\bconstexpr\b[^;{}=()]*?\b(k[A-Z]\w*)\s*(?=[=\[{;])")
SCOPE_END = re.compile(r"[;{}]")
TEMPLATE_HEAD = re.compile(r"\btemplate\s*<")
CLASS_HEAD = re.compile(r"\b(class|struct|union)\b")
PREPROCESSOR = re.compile(r"^[ \t]*#.*$", re.MULTILINE)


def without_template_heads(head):
    """The head with each `template <...>` parameter list taken out, so that
    `template <class T> void f()` reads as the function it is."""
    while True:
        match = TEMPLATE_HEAD.search(head)
        if not match:
            return head
        depth = 0
        for end in range(match.end() - 1, len(head)):
            depth += {"<": 1, ">": -1}.get(head[end], 0)
            if depth == 0:
                break
        head = head[:match.start()] + " " + head[end + 1:]


def opens_class(head):
    """Whether the text before a `{` opens a class body (and not a namespace,
    an enumeration, a function body or an initializer)."""
    head = without_template_heads(PREPROCESSOR.sub("", head))
    if re.search(r"\b(namespace|enum)\b", head) or "=" in head or "(" in head:
        return False
    return CLASS_HEAD.search(head) is not None


def definitions(text):
    """(line number, name) of each rule defined outside a class body."""
    code = without_comments(text, blank_literals=True)
    events = [(m.start(), "brace", m.group(0)) for m in SCOPE_END.finditer(code)]
    events += [(m.start(), "name", m.group(1)) for m in DEFINITION.finditer(code)]
    in_class = []
    head_start = 0
    found = []
    for position, kind, what in sorted(events, key=lambda event: event[0]):
        if kind == "name":
            if not (in_class and in_class[-1]):
                found.append((code.count("\n", 0, position) + 1, what))
            continue
        if what == "{":
            in_class.append(opens_class(code[head_start:position]))
        elif what == "}" and in_class:
            in_class.pop()
        head_start = position + 1
    return found


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[-1])
        return 2
    root = pathlib.Path(argv[1]).resolve()
    homes = {}
    for folder in PRODUCT:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in SOURCES or not path.is_file():
                continue
            source = path.relative_to(root).as_posix()
            for number, name in definitions(path.read_text(encoding="utf-8", errors="replace")):
                homes.setdefault(name, {}).setdefault(source, number)
    copied = {name: sources for name, sources in homes.items() if len(sources) > 1}
    for name in sorted(copied):
        print(f"{name}: " + ", ".join(f"{source}:{line}" for source, line in sorted(copied[name].items())))
    if copied:
        print(f"{len(copied)} rule name(s) are defined in more than one product source")
        return 1
    print("every rule name has one home")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
