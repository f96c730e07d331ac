#!/usr/bin/env python3
"""Checks the relative links of the project's Markdown documents: README.md, CHANGELOG.md,
docs/*.md and figures/*.md.

Every link and image, `[text](path)`, `[text](path#anchor)`, `[text](#anchor)`, a reference
`[name]: path` and `<img src="path">`, must lead to a file or folder of the source tree, and an
anchor must be the slug of a heading of its Markdown file, made as GitHub makes it: lower case,
blanks to hyphens, every other character but letters, digits, hyphens and underscores dropped,
and "-1", "-2" ... after a slug met before. Links with a scheme (https:, mailto:) are left
alone, and so is what stands in code, fenced or inline.

  markdown_links_test.py SOURCE_DIR    names every broken link as FILE:LINE, fails if any
  markdown_links_test.py --self-test   runs the check on a small tree of known faults
"""

import pathlib
import re
import sys
import tempfile
import urllib.parse

DOCUMENTS = ["README.md", "CHANGELOG.md", "docs/*.md", "figures/*.md"]

INLINE_LINK = re.compile(r"\]\(\s*(<[^>]*>|[^)\s]*)(?:\s+(?:\"[^\"]*\"|'[^']*'))?\s*\)")
REFERENCE = re.compile(r"^ {0,3}\[[^\]]+\]:\s*(<[^>]*>|\S+)")
IMG_SRC = re.compile(r"<img\b[^>]*?\bsrc\s*=\s*(?:\"([^\"]*)\"|'([^']*)')", re.IGNORECASE)
SCHEME = re.compile(r"^[A-Za-z][A-Za-z0-9+.-]*:")
FENCE = re.compile(r"^ {0,3}(`{3,}|~{3,})")
CODE_SPAN = re.compile(r"(`+)(.+?)\1")
HEADING = re.compile(r"^ {0,3}(#{1,6})(?:[ \t]+(.*?))?(?:[ \t]+#+)?[ \t]*$")
MARKUP_LINK = re.compile(r"!?\[([^\]]*)\]\([^)]*\)")


def prose_lines(text):
    """The lines of a document with their numbers, fenced code left out and inline code
    blanked, so that nothing shown as code is taken for a link or a heading."""
    fence = None
    for number, line in enumerate(text.splitlines(), start=1):
        opening = FENCE.match(line)
        if fence is None and opening:
            fence = opening.group(1)
            continue
        if fence is not None:
            if line.strip().startswith(fence[0] * len(fence)) and not line.strip().strip(fence[0]):
                fence = None
            continue
        yield number, CODE_SPAN.sub(lambda span: " " * len(span.group(0)), line)


def slug(heading):
    """The anchor GitHub gives a heading's text."""
    text = MARKUP_LINK.sub(r"\1", heading).strip().lower()
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


def anchors(path):
    """The anchors of a Markdown file's headings, a repeated slug numbered as GitHub does."""
    seen = {}
    found = set()
    text = path.read_text(encoding="utf-8")
    # Code spans in headings are text to the slug: take the raw line, not the blanked one.
    raw = text.splitlines()
    for number, _ in prose_lines(text):
        heading = HEADING.match(raw[number - 1])
        if not heading:
            continue
        base = slug(CODE_SPAN.sub(lambda span: span.group(2), heading.group(2) or ""))
        count = seen.get(base, 0)
        seen[base] = count + 1
        found.add(base if count == 0 else f"{base}-{count}")
    return found


def targets(line):
    """The link targets written on a line of prose."""
    for match in INLINE_LINK.finditer(line):
        yield match.group(1)
    reference = REFERENCE.match(line)
    if reference:
        yield reference.group(1)
    for match in IMG_SRC.finditer(line):
        yield match.group(1) if match.group(1) is not None else match.group(2)


def check_document(root, document, anchor_cache):
    """The faults of one document, each "FILE:LINE: what is wrong"."""
    faults = []
    name = document.relative_to(root).as_posix()
    for number, line in prose_lines(document.read_text(encoding="utf-8")):
        for target in targets(line):
            target = target.strip("<>")
            if not target or SCHEME.match(target):
                continue
            path_part, _, anchor = target.partition("#")
            path_part = urllib.parse.unquote(path_part)
            if not path_part:
                linked = document
            elif path_part.startswith("/"):
                linked = root / path_part.lstrip("/")
            else:
                linked = document.parent / path_part
            where = f"{name}:{number}"
            if not linked.exists():
                faults.append(f"{where}: {target}: no such file {path_part}")
                continue
            if not anchor:
                continue
            if linked.suffix != ".md" or not linked.is_file():
                faults.append(f"{where}: {target}: an anchor into a file without headings")
                continue
            key = linked.resolve()
            if key not in anchor_cache:
                anchor_cache[key] = anchors(linked)
            if urllib.parse.unquote(anchor) not in anchor_cache[key]:
                faults.append(f"{where}: {target}: no heading of {path_part or name} has "
                              f"the anchor #{anchor}")
    return faults


def check_tree(root):
    root = pathlib.Path(root)
    anchor_cache = {}
    faults = []
    for pattern in DOCUMENTS:
        for document in sorted(root.glob(pattern)):
            faults += check_document(root, document, anchor_cache)
    return faults


def self_test():
    """The check on a tree with one fault of each kind, and with links it must accept."""
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        (root / "docs").mkdir()
        (root / "docs" / "shown.png").write_bytes(b"")
        (root / "README.md").write_text(
            "# Top\n"
            "[fine](docs/guide.md) and [fine](docs/guide.md#the-data-file-when-it-says-no)\n"
            "[broken link](docs/missing.md)\n"
            "[broken anchor](docs/guide.md#no-such-heading)\n"
            "![fine](docs/shown.png) <img src=\"docs/gone.png\" width=\"10\">\n"
            "[fine](#top) [fine](https://example.org/missing) `[code](missing.md)`\n"
            "```\n"
            "[fenced](missing.md)\n"
            "```\n"
            "[name]: docs/absent.md\n",
            encoding="utf-8")
        (root / "docs" / "guide.md").write_text(
            "# Guide\n"
            "## The data file: when it says no!\n"
            "## `--list` and --all\n"
            "## Twice\n"
            "## Twice\n"
            "[fine](../README.md#top) [fine](#twice-1) [fine](#--list-and---all)\n"
            "[broken anchor](#twice-2)\n",
            encoding="utf-8")
        got = check_tree(root)
    expected = [
        ("README.md:3:", "docs/missing.md"),
        ("README.md:4:", "#no-such-heading"),
        ("README.md:5:", "docs/gone.png"),
        ("README.md:10:", "docs/absent.md"),
        ("docs/guide.md:7:", "#twice-2"),
    ]
    matched = len(got) == len(expected) and all(
        fault.startswith(where) and what in fault for fault, (where, what) in zip(got, expected))
    if not matched:
        print("The self-test expected faults at", ", ".join(w + " " + x for w, x in expected))
        print("and found:", *got, sep="\n  ")
        return 1
    print(f"self-test: the {len(expected)} planted faults were found, and only they")
    return 0


def main(args):
    if args == ["--self-test"]:
        return self_test()
    if len(args) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    faults = check_tree(args[0])
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} broken link(s)")
        return 1
    print("every relative link and anchor leads somewhere")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
