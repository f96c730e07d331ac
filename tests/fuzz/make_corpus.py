#!/usr/bin/env python3
"""Writes the fuzzers' seed corpora: the sheets of all 31 figures as their buttons leave them,
read from cgene-batch --state, the edge cases of number text and of leaving a box, the pictures
and run records that cgene-batch makes of every figure, of kept runs and of sweeps, and command
lines of every kind.

    tests/fuzz/make_corpus.py build/cgene-batch
"""
import json
import pathlib
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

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


PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
PNG_KEYWORD = b"cgene run record\0"
SVG_RECORD = "<metadata id=\"cgene-run-record\">"
# Of a picture's image only this much is kept: the record's reader walks past it, and seeds of
# some kilobytes keep the fuzzer fast.
IMAGE_BYTES_KEPT = 64
SVG_LINES_KEPT = 12

# Comparisons: the picture of a figure kept beneath a run of a figure and its edits, on the
# same axes or on others.
KEPT = [(0, 0, ["5=0.05"]), (1, 1, ["6=0.002"]), (12, 12, ["5=40"]), (0, 20, [])]
# Sweeps: their --sweep texts, the figure and its edits.
SWEEPS = [(["5=0.01:0.05:3"], 0, []), (["5=0.01,0.02", "4=0.001:0.5:3:log"], 0, ["2=20"]),
          (["3=1:5:5"], 1, []), (["4=0.1:0.9:3:linear"], 12, [])]


def chunks(png):
    at = len(PNG_SIGNATURE)
    while at + 12 <= len(png):
        (length,) = struct.unpack(">I", png[at:at + 4])
        yield png[at + 4:at + 8], png[at + 8:at + 8 + length]
        at += 12 + length


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def small_png(png):
    """The picture's chunks as they are, but its image cut to its first bytes."""
    out = PNG_SIGNATURE
    for kind, data in chunks(png):
        if kind == b"IDAT":
            if b"IDAT" in out:
                continue
            data = data[:IMAGE_BYTES_KEPT]
        out += chunk(kind, data)
    return out


def small_svg(svg):
    """The picture up to its record and the lines after it, then the close of its root."""
    lines = svg.split(b"\n")
    record = next(i for i, line in enumerate(lines) if SVG_RECORD.encode() in line)
    return b"\n".join(lines[:record + SVG_LINES_KEPT] + [b"</svg>", b""])


def record_of(png):
    return next(data[len(PNG_KEYWORD):] for kind, data in chunks(png)
                if kind == b"tEXt" and data.startswith(PNG_KEYWORD))


def pictures(batch, folder):
    """Every figure's PNG and SVG, then comparisons and sweeps, each named."""
    def run(name, *args):
        subprocess.run([batch, "--png", f"{name}.png", "--svg", f"{name}.svg", *args],
                       cwd=folder, check=True, capture_output=True)
        return name
    made = [run(f"fig-{code:02}", "--seed", "1", str(code)) for code in FIGURES]
    for i, (kept, code, edits) in enumerate(KEPT):
        made.append(run(f"kept-{i}", "--keep", f"fig-{kept:02}.png", str(code), *edits))
    for i, (swept, code, edits) in enumerate(SWEEPS):
        options = [arg for text in swept for arg in ("--sweep", text)]
        made.append(run(f"sweep-{i}", *options, "--seed", "1", str(code), *edits))
    return {name: ((folder / f"{name}.png").read_bytes(), (folder / f"{name}.svg").read_bytes())
            for name in made}


def picture_corpus(made):
    for name, (png, svg) in made.items():
        write("picture_record", f"{name}.png", small_png(png))
        write("picture_record", f"{name}.svg", small_svg(svg))
    png, svg = (small_png(made["fig-00"][0]), small_svg(made["fig-00"][1]))
    without_end = png[:png.index(b"IEND") - 4]
    write("picture_record", "cut-short.png", without_end)
    write("picture_record", "bad-check.png", png[:-5] + bytes([png[-5] ^ 1]) + png[-4:])
    no_record = PNG_SIGNATURE + b"".join(chunk(kind, data) for kind, data in chunks(png)
                                         if kind != b"tEXt")
    write("picture_record", "no-record.png", no_record)
    write("picture_record", "cut-short.svg", svg[:len(svg) // 2])
    write("picture_record", "not-closed.svg", svg.replace(b"</metadata>", b""))
    write("picture_record", "no-record.svg", svg.replace(SVG_RECORD.encode(), b"<metadata>"))


def record_corpus(made):
    for name, (png, _) in made.items():
        write("run_record_json", name, record_of(png))
    record = json.loads(record_of(made["fig-00"][0]))
    damaged = {
        "figure-31": dict(record, figure=31),
        "rows-29": dict(record, rows=record["rows"][:29]),
        "bad-escape": dict(record, version="0.1%G0"),
        "escaped": dict(record, version="%25%00%FF%0A"),
        "seed-too-big": dict(record, seed=2**32),
        "kept-not-a-run": dict(record, kept=[]),
        "format-2": dict(record, run_record=2),
        "sweep-locked": dict(record, sweep={"figure": 0, "edits": [], "seed": None,
                                            "rows": [{"row": 10, "values": ["0"]}]}),
        "sweep-three-rows": dict(record, sweep={"figure": 0, "edits": [], "seed": 7, "rows": [
            {"row": r, "values": ["1"]} for r in (1, 2, 3)]}),
    }
    for name, text in damaged.items():
        write("run_record_json", f"damaged-{name}", json.dumps(text, separators=(",", ":")))


def first_free_row(state):
    return next(row for row in state["rows"] if row["name"] and not row["locked"])


def argument_corpus(sheets):
    def write_args(name, *args):
        write("batch_arguments", name, "\0".join(args))
    for code, state in sheets:
        row = first_free_row(state)
        number, value, low, high = row["row"], row["value"], row["min"], row["max"]
        write_args(f"fig-{code:02}", "--data", "out.txt", "--state", "--png", "p.png", "--seed",
                   "7", str(code), f"{number}={value}")
        write_args(f"caption-{code:02}", "--csv", "t.csv", state["title"].split(" - ")[0])
        write_args(f"sweep-{code:02}", "--sweep", f"{number}={low}:{high}:5", "--jobs", "2",
                   "--csv", "t.csv", str(code))
        write_args(f"list-{code:02}", "--sweep", f"{number}={low},{value},{high}", str(code))
        locked = [r["row"] for r in state["rows"] if r["locked"]]
        if locked:
            write_args(f"locked-{code:02}", str(code), f"{locked[0]}=1")
    edges = [
        [], ["--help"], ["--version"], ["--list"], ["--describe", "I 2-1"], ["--describe"],
        ["--all", "out"], ["--all", "out", "--seed", "3"], ["--all", "out", "0"],
        ["--replay", "p.png", "--data", "d.txt", "--kept-data", "k.txt", "--jobs", "3"],
        ["--replay", "p.png", "0"], ["--keep", "p.png", "--kept-data", "k.txt", "0", "5=0.1"],
        ["--kept-data", "k.txt", "0"], ["--seed", "4294967296", "0"], ["--seed", "-1", "0"],
        ["--jobs", "0", "--sweep", "5=0:1:2", "0"], ["--jobs", "257", "--sweep", "5=0:1:2", "0"],
        ["--jobs", "4", "0"], ["--sweep", "5=0:0.9:10000", "--sweep", "4=0.1,0.2", "0"],
        ["--sweep", "5=0:0.9:10001", "0"], ["--sweep", "5=0:0.9:0", "0"],
        ["--sweep", "5=-0.5:0.5:3:log", "0"], ["--sweep", "5=0.9:0.001:4:log", "0"],
        ["--sweep", "5=1e-5:1E2:3:linear", "0"], ["--sweep", "5=1e-100:1e100:3:log", "0"], ["--sweep", "5=0.1:0.2:3:cubic", "0"],
        ["--sweep", "5=", "0"], ["--sweep", "5=1,,2", "0"], ["--sweep", "31=1:2:3", "0"],
        ["--sweep", "5=1:2:3", "--sweep", "5=1,2", "0"], ["--sweep", "5=1,2", "0", "5=3"],
        ["--sweep", "5=1,2", "--data", "d.txt", "0"], ["--state", "--sweep", "4=0.1,0.2", "0"],
        ["--bogus"], ["--data"], ["0", "5"], ["0", "x=1"], ["0", "=1"], ["99"], ["Fig. II 5-1 A"],
        ["0", "5=0\n1"], ["--png", "a\nb.png", "0"],
        ["--sweep", "5=0:1:10000", "--sweep", "6=0:1:2", "--sweep", "7=0:1:10000", "0"],
        # Replicates, their summaries, values that tidy into one, and options after FIGURE.
        ["--replicates", "5", "--seed", "7", "11", "--summary", "s.csv", "--statistic", "end"],
        ["--sweep", "seed=3:9", "--sweep", "1=20,40", "--csv", "t.csv", "11"],
        ["--sweep", "seed=2,2", "11"], ["--sweep", "seed=9:1", "11"],
        ["--replicates", "3", "--sweep", "seed=1:3", "11"],
        ["--replicates", "4", "--summary", "b.csv", "--statistic", "band", "11"],
        ["--sweep", "5=0.1,0.2", "--summary", "b.csv", "--statistic", "band", "0"],
        ["--sweep", "5=0.001:0.5:50:log", "--summary", "t.csv", "--statistic",
         "first-above=0.5", "0", "1=20000", "2=2", "3=1"],
        ["--sweep", "5=0.1,0.2", "--summary", "t.csv", "--statistic", "first-below=x", "0"],
        ["--sweep", "3=1e3:5.0:2", "--csv", "t.csv", "0"], ["0", "--csv", "t.csv", "5=0.1"],
    ]
    for i, args in enumerate(edges):
        write_args(f"edge-{i:02}", *args)


def tidy_corpus(sheets):
    for code, state in sheets:
        rows = [row["value"] for row in state["rows"]]
        write("tidy_csv", f"fig-{code:02}", "\n".join([str(code), "1"] + rows))
    fields = ['1,5', '"2"', 'a\rb', '', ' 3 ', '0,25']
    for i in range(0, len(fields), 2):
        write("tidy_csv", f"fields-{i // 2}", "\n".join(["0", "1", fields[i], fields[i + 1]]))
    # Tables for the table's reader, which reads the whole input as one too.
    tables = [
        b"figure,run,S,series,curve,caption,marker,x,y\r\nFig. I 2-1,1,0.1,1,1,,+,0,0.5\r\n",
        b'run,curve,caption,x,y\ndrawn,2,"a ""b"", c","0,5",-inf\nkept,1,\xc3\xa9,1e-05,nan\n',
        b'\xef\xbb\xbfrun,curve,x,y\r\ndrawn,1,"2\r\n3",4\r\ndrawn,x,\xff,5\r',
    ]
    for i, table in enumerate(tables):
        write("tidy_csv", f"table-{i}", table)


def main():
    sheets = list(states(sys.argv[1]))
    with tempfile.TemporaryDirectory() as folder:
        made = pictures(pathlib.Path(sys.argv[1]).resolve(), pathlib.Path(folder))
    shutil.rmtree(HERE / "corpus", ignore_errors=True)
    picture_corpus(made)
    record_corpus(made)
    argument_corpus(sheets)
    tidy_corpus(sheets)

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
