#!/usr/bin/env python3
"""Writes the fuzzers' seed corpora: the sheets of all 31 figures as their buttons leave them,
read from cgene-batch --state, and the edge cases of number text and of leaving a box.

    tests/fuzz/make_corpus.py build/cgene-batch
"""
import json
import pathlib
import shutil
import struct
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
FIGURES = range(31)

EDGE_TEXTS = [
    "", " ", "\t", "0", "-0", "  0,5 ", ",25", "1,2,3", ".5", "-.5", "+.5", "5.", ".", "-", "+",
    "1 2 3", "- 5", "1 e 5", "1e", "1e+", "e5", "E-3", "12abc34", "0x10", "inf", "nan",
    "1e308", "-1e308", "1e309", "1.7976931348623157e308", "1.7976931348623159e308",
    "2.2250738585072011e-308", "1e-320", "-1e-320", "4.9e-324", "2.5e-324", "2e-324", "1e-400",
    "99999", "100000", "1e15", "999999999999999.5", "0.000099999", "2.5", "-2.5", "0.4",
    "\xff\xfe0.5", "0.5\xc3", "\xed\xa0\x80", "1" * 400, "0." + "0" * 400 + "1",
    "9" * 5000, " " * 5000 + "1",
]
EDGE_VALUES = [
    0.0, -0.0, 1.0, -1.0, 0.1, 1 / 3, 2 / 3, 0.05, 0.0327838995178868, 0.0487705754991278,
    500.000007450581, 99999.0, 1e-5, 1e-4, 0.0001, 1e14, 1e15, 1e16, 2.0**53, 999999999999999.5,
    1e308, 1.7976931348623157e308, 2.2250738585072014e-308, 5e-324, 1e-320, -1e-320,
    float("inf"), float("-inf"), float("nan"), 3.4028234663852886e38, 1.401298464324817e-45,
    1e7, 9999999.5, 16777217.0,
]


def states(batch):
    for code in FIGURES:
        out = subprocess.run([batch, "--state", str(code)], check=True, capture_output=True)
        yield code, json.loads(out.stdout)


def write(folder, name, content):
    path = HERE / "corpus" / folder / name
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(content if isinstance(content, bytes) else content.encode("latin-1"))


def sheet_texts(sheets):
    texts = set()
    for _, state in sheets:
        for row in state["rows"]:
            texts.update((row["value"], row["min"], row["max"]))
    return sorted(texts)


def main():
    sheets = list(states(sys.argv[1]))
    shutil.rmtree(HERE / "corpus", ignore_errors=True)

    numbers = sheet_texts(sheets) + EDGE_TEXTS
    for i, text in enumerate(dict.fromkeys(numbers)):
        write("parse_number", f"text-{i:03}", text)

    values = [float(t) for t in sheet_texts(sheets) if t not in ("", "-")] + EDGE_VALUES
    for i, value in enumerate(dict.fromkeys(values)):
        write("format_number", f"double-{i:03}", struct.pack("<d", value))
        if not abs(value) < 3.5e38:
            continue  # beyond the 32-bit range: the 64-bit seed covers it
        write("format_number", f"float-{i:03}", struct.pack("<f", value))

    # One box: value, min, max, tag, figure, row; the rows that a figure leaves empty once.
    boxes = {}
    for code, state in sheets:
        for row in state["rows"]:
            tag = "integer" if row["integer"] else ""
            limits = [row["value"], row["min"], row["max"], tag]
            figure = str(code) if code == 15 else ""
            boxes.setdefault(tuple(limits + [figure]), (code, row["row"]))
    for (*limits, figure), (code, number) in boxes.items():
        write("normalise", f"fig-{code:02}-row-{number:02}",
              "\n".join(limits + [figure, str(number)]))
    edits = [("  0,5 ", "0", "1", "", "0", "4"), ("1,2,3", "0", "5", "", "0", "4"),
             ("", "0.001", "0.999", "", "0", "4"), ("2.5", "1", "5", "integer", "0", "3"),
             ("0.4", "1", "5", "integer", "0", "3"), ("7", "1", "5", "integer", "0", "3"),
             ("30", "1", "99999", "integer", "15", "5"), ("0", "1", "99999", "integer", "15", "5"),
             ("", "1", "99999", "integer", "15", "5"), ("5", "", "", "", "0", "20"),
             ("-5", "", "", "", "0", "20"), ("4.7", "1", "4.8", "integer", "", "3"),
             ("3", "5", "1", "", "", "3"), ("1e308", "-1e308", "1e308", "integer", "", "3")]
    for i, lines in enumerate(edits):
        write("normalise", f"edge-{i:02}", "\n".join(lines))

    # A whole sheet: figure, seed, rows 1-30, the limits of rows 16-30.
    for code, state in sheets:
        rows = [row["value"] for row in state["rows"]]
        limits = [row["min"] + "|" + row["max"] for row in state["rows"][15:]]
        write("run", f"fig-{code:02}", "\n".join([str(code), "1"] + rows + limits))
        edge = [t[:400] if not r["locked"] else r["value"] for t, r in
                zip(EDGE_TEXTS[-30:], state["rows"])]
        write("run", f"fig-{code:02}-edge", "\n".join([str(code), "2"] + edge))
    write("run", "no-figure", "\n".join(["", "1", "500", "10", "5"]))
    write("run", "unknown-figure", "\n".join(["31", "1", "500", "10", "5"]))


if __name__ == "__main__":
    main()
