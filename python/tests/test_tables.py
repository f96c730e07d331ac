"""cgene.read_table reads a tidy table as pandas' own CSV reader reads it, with the numbers beside
their texts, and says in one line why a text is no tidy table."""

import io
import os
import threading

import pandas
import pytest

import cgene


def read_with_pandas(csv):
    """The table as pandas reads it, every field a text, then series, curve, x, y (and a sweep's
    runs and swept rows, between run and series) made numbers."""
    texts = pandas.read_csv(io.BytesIO(csv), dtype=str, keep_default_na=False, na_filter=False)
    columns = {name: texts[name] for name in texts.columns}
    names = list(texts.columns)
    if len(texts) and "series" in names:
        for name in names[names.index("run") + 1:names.index("series")]:
            columns[name] = texts[name].astype("float64")
    for whole in ("series", "curve"):
        if whole in texts:
            columns[whole] = texts[whole].astype("int64")
    if len(texts) and texts["run"].str.fullmatch("[0-9]+").all():
        columns["run"] = texts["run"].astype("int64")
    for axis in ("x", "y"):
        columns[axis] = texts[axis].str.replace(",", ".").astype("float64")
    columns["x_text"], columns["y_text"] = texts["x"], texts["y"]
    return pandas.DataFrame(columns)


def one_table(*tables):
    """The header of the first table, then the rows of each."""
    header = tables[0].split(b"\r\n", 1)[0] + b"\r\n"
    return header + b"".join(table.split(b"\r\n", 1)[1] for table in tables)


TABLES = {
    "every figure": one_table(*(cgene.run(code, seed=5).csv for code in range(31))),
    "a sweep": cgene.sweep("II 3-4", {1: [100, 200], 5: "0:0.01:3"}, seed=7).csv,
    "quoted fields, a decimal comma, LF rows": (
        b'figure,run,series,curve,caption,marker,x,y\n'
        b'Fig. I 2-1,drawn,1,1,"S=""big"", or not",+,"0,5",1E-05\n'
        b'Fig. I 2-1,kept,1,2,,o,"12,25","-3,5"\n'
        b'Fig. I 2-1,kept,2,2,"two\r\nlines",x,7,8'
    ),
    "no rows": b"figure,run,series,curve,caption,marker,x,y\r\n",
    "saved before each series was named": b"figure,run,curve,x,y\r\nFig. I 2-1,drawn,1,2,3\r\n",
}


@pytest.mark.parametrize("csv", TABLES.values(), ids=TABLES.keys())
def test_table_is_what_pandas_reads(csv, tmp_path):
    table = cgene.read_table(csv)
    expected = read_with_pandas(csv)
    assert list(table.columns) == list(expected.columns)
    assert (table.dtypes == expected.dtypes).all()
    assert table.equals(expected)
    path = tmp_path / "table.csv"
    path.write_bytes(csv)
    assert cgene.read_table(path).equals(table)
    assert cgene.read_table(str(path)).equals(table)
    with open(path, "rb") as file:
        assert cgene.read_table(file).equals(table)


NO_TABLE = [
    ("empty", b"", "the tidy table is empty: it has no header"),
    ("no x", b"figure,run,curve,y\r\n", "the tidy table has no column x"),
    ("two x", b"run,curve,x,y,x\r\n", 'the tidy table has two columns "x"'),
    ("quote never ends", b'run,curve,x,y\r\ndrawn,1,"2,3\r\n',
     "row 2 has a quoted field that never ends"),
    ("after a quote", b'run,curve,x,y\r\ndrawn,1,"2"3,4\r\n',
     "row 2 has a quoted field followed by more than a comma"),
    ("a field short", b"run,curve,x,y\r\ndrawn,1,2\r\n",
     "row 2 of the tidy table has 3 fields, not 4"),
    ("x a word", b"run,curve,x,y\r\ndrawn,1,2,3\r\ndrawn,1,two,3\r\n",
     'the x "two" of row 3 is not a number'),
    ("curve a fraction", b"run,curve,x,y\r\ndrawn,1.5,2,3\r\n",
     'the curve "1.5" of row 2 is not a whole number'),
    ("series a word", b"run,series,curve,x,y\r\ndrawn,one,1,2,3\r\n",
     'the series "one" of row 2 is not a whole number'),
    ("two series", b"run,series,curve,x,y,series\r\n", 'the tidy table has two columns "series"'),
    # The field is shown whole, its NUL written out, and a long one cut between characters.
    ("NUL in a field", b"run,curve,x,y\r\ndrawn,1,0\x001,3\r\n",
     'the x "0\\x001" of row 2 is not a number'),
    ("long field", b"run,curve,x,y\r\ndrawn,1,2,a" + "\u00e9".encode() * 30 + b"\r\n",
     'the y "a' + "\u00e9" * 19 + '..." of row 2 is not a number'),
    ("not UTF-8", b"run,curve,x,y\r\ndrawn,1,2,3\r\ndrawn,\xff,2,3\r\n",
     "row 3 of the tidy table is not UTF-8 text"),
    ("rows ending in CR alone", b"figure,run,curve,x,y\rFig. I 2-1,drawn,1,2,3\r",
     "row 1 of the tidy table has a carriage return without a line feed outside quotes: its "
     "rows end in CR LF or LF"),
]


@pytest.mark.parametrize("csv,says", [c[1:] for c in NO_TABLE], ids=[c[0] for c in NO_TABLE])
def test_no_tidy_table_is_refused_in_one_line(csv, says):
    with pytest.raises(ValueError) as refused:
        cgene.read_table(csv)
    assert str(refused.value) == says


def test_swept_rows_are_numbers_their_texts_kept_when_asked():
    csv = (
        b"figure,run,S for curve 1,Y(0),series,curve,caption,marker,x,y\r\n"
        b"Fig. I 2-1,1,0.05,1E-05,1,1,,+,0,0.5\r\n"
        b'Fig. I 2-1,2,"0,1",1E-05,1,1,,+,0,0.5\r\n'
    )
    table = cgene.read_table(csv)
    assert list(table["S for curve 1"]) == [0.05, 0.1]
    assert list(table["Y(0)"]) == [1e-05, 1e-05]
    kept = cgene.read_table(csv, keep_swept_text=True)
    assert list(kept.columns[-2:]) == ["S for curve 1_text", "Y(0)_text"]
    assert list(kept["S for curve 1_text"]) == ["0.05", "0,1"]
    assert kept.drop(columns=["S for curve 1_text", "Y(0)_text"]).equals(table)
    # A swept row whose value is no number stays text.
    assert list(cgene.read_table(csv.replace(b"1E-05,1,1", b"big,1,1"))["Y(0)"]) == ["big"] * 2


def test_a_byte_order_mark_is_no_part_of_the_first_name():
    csv = b"figure,run,curve,x,y\r\nFig. I 2-1,drawn,1,2,3\r\n"
    assert cgene.read_table(b"\xef\xbb\xbf" + csv).equals(cgene.read_table(csv))


def test_a_path_to_anything_but_a_regular_file_is_refused_unread(tmp_path):
    pipe = tmp_path / "pipe.csv"
    os.mkfifo(pipe)
    # A writer holds the pipe open with a header in it, and lets it go after a while: a reader
    # that waited on the pipe would then read the header and fail, rather than hang the test.
    reader = os.open(pipe, os.O_RDONLY | os.O_NONBLOCK)
    writer = os.open(pipe, os.O_WRONLY)
    os.write(writer, b"run,curve,x,y\r\n")
    closed = threading.Lock()

    def let_go():
        if closed.acquire(blocking=False):
            os.close(writer)

    timer = threading.Timer(10, let_go)
    timer.start()
    try:
        for path, kind in ((pipe, "a named pipe"), (tmp_path, "a folder")):
            with pytest.raises(ValueError) as refused:
                cgene.read_table(path)
            assert str(refused.value) == f"cannot read {path}: it is {kind}, not a regular file"
    finally:
        timer.cancel()
        let_go()
        os.close(reader)


# Every figure at its defaults and an edited sheet: the table handed over from the run's points
# is, column for column, value for value and dtype for dtype, the one its CSV reads into.
@pytest.mark.parametrize(
    "figure,rows", [(code, None) for code in range(31)] + [("II 3-4", {3: 0.3, 1: "150"})]
)
def test_a_runs_table_is_its_csv_read(figure, rows):
    run = cgene.run(figure, rows=rows, seed=3)
    table = run.table
    pandas.testing.assert_frame_equal(table, cgene.read_table(run.csv), check_exact=True)
    assert list(table.dtypes.astype(str)) == [
        "object", "object", "int64", "int64", "object", "object", "float64", "float64",
        "object", "object",
    ]
