#!/usr/bin/env python3
"""The worked examples of docs/python.md: each Python block of the page under a line
"<!-- worked example: NAME -->", run as written. Run as a program (after a build, with
PYTHONPATH=build/python/package and Debian's python3) it runs each in a temporary folder and
copies the pictures it saves beside the page, docs/python-*.png."""

import contextlib
import os
import pathlib
import re
import shutil
import sys
import tempfile

PAGE = pathlib.Path(__file__).with_name("python.md")
EXAMPLE = re.compile(r"^<!-- worked example: (\S+) -->\n```python\n(.*?)^```$", re.M | re.S)


def examples(page=PAGE):
    """{name: code} of every worked example of the page, in the page's order."""
    return {name: code for name, code in EXAMPLE.findall(pathlib.Path(page).read_text())}


def run_example(code, folder):
    """Runs an example's code in `folder`, where its pictures go; gives its names."""
    names = {"__name__": "__worked_example__"}
    with contextlib.chdir(folder):
        exec(compile(code, "<worked example>", "exec"), names)
    return names


def main():
    os.environ.setdefault("MPLBACKEND", "Agg")
    for name, code in examples().items():
        with tempfile.TemporaryDirectory() as folder:
            run_example(code, folder)
            pictures = sorted(pathlib.Path(folder).glob("*.png"))
            if not pictures:
                sys.exit(f"the worked example {name} saved no picture")
            for picture in pictures:
                shutil.copyfile(picture, PAGE.with_name(picture.name))
                print(PAGE.with_name(picture.name).relative_to(PAGE.parents[1]))


if __name__ == "__main__":
    main()
