"""The tidy table of runs as a pandas DataFrame."""

from __future__ import annotations

import io
import os
import stat
from typing import IO, Any, Union

import pandas

import cgene._cgene as _cgene
from cgene._errors import CgeneError


# What holds a tidy table: its CSV bytes, a path to it, or a binary file open on it.
TableSource = Union[bytes, bytearray, memoryview, str, os.PathLike, IO[bytes]]


def read_table(csv: TableSource, keep_swept_text: bool = False) -> pandas.DataFrame:
    """The DataFrame of a tidy table.

    Args:
        csv: the bytes, the path or the open binary file of cgene-batch's --csv and the like.
        keep_swept_text: in a sweep's table, keep beside each swept row's numbers their texts
            as the table writes them, in a column named by the row and "_text" after y_text.

    Every column is text as the table writes it, but for these: series and curve are integers
    (series names each (marker, curve) pair of a run once; a table saved before it was named
    reads without it), run too in a sweep's table (the run's number from 1, where a single
    run's table says "drawn" or "kept"), and so are a sweep's swept rows (the columns between
    run and series, named by the row) float64 numbers, and x and y, their texts as the data
    file writes them kept beside them as x_text and y_text. A table saved with a decimal comma
    is read too. What is no tidy table raises CgeneError (a ValueError) saying why, and so does
    a path to anything but a regular file (a named pipe, a device).
    """
    if isinstance(csv, (str, os.PathLike)):
        csv = _regular_file(csv)
    elif hasattr(csv, "read"):
        csv = csv.read()
    if not isinstance(csv, (bytes, bytearray, memoryview)):
        raise TypeError(f"a tidy table is CSV bytes, a path or a file, not {type(csv).__name__}")
    return frame_of(_cgene.tidy_columns(bytes(csv), keep_swept_text))


def read_summary(csv: bytes) -> pandas.DataFrame:
    """The DataFrame of a sweep's summary, the CSV bytes of cgene-batch --summary: its
    figure, marker, caption and statistic as texts, series and curve as integers, x, y and
    the swept rows' values as float64 numbers (a run's seed as an integer, missing on the rows
    of the replicates' mean and deviation), an empty x and y (no point picked) as NaN."""
    summary = pandas.read_csv(
        io.BytesIO(csv),
        dtype={"figure": str, "marker": str, "caption": str, "statistic": str},
        keep_default_na=False,
        na_values={"x": [""], "y": [""], "seed": [""]},
    )
    names = list(summary.columns)
    swept = names[1 : names.index("series")]
    numbers = [name for name in swept if name != "seed"] + ["x", "y"]
    kinds = dict.fromkeys(numbers, "float64")
    if "seed" in swept:
        kinds["seed"] = "Int64"
    return summary.astype(kinds)


def frame_of(columns: dict[str, Any]) -> pandas.DataFrame:
    """The DataFrame of a tidy table's columns, numpy arrays by name, which it takes over."""
    return pandas.DataFrame(columns, copy=False)


def _regular_file(path: str | os.PathLike) -> bytes:
    """The bytes of the regular file at `path`. Anything else is refused before it is read: a
    named pipe would wait for a writer, and a device such as /dev/zero never ends. Opened
    without waiting, so that a named pipe is looked at rather than waited on."""
    descriptor = os.open(path, os.O_RDONLY | os.O_NONBLOCK | os.O_NOCTTY | os.O_CLOEXEC)
    try:
        mode = os.fstat(descriptor).st_mode
        if not stat.S_ISREG(mode):
            kind = _cgene.kind_of_file(mode)
            shown = _cgene.one_line(os.fsencode(path).decode("utf-8", "backslashreplace"))
            raise CgeneError(f"cannot read {shown}: it is {kind}, not a regular file")
        with open(descriptor, "rb", closefd=False) as file:
            return file.read()
    finally:
        os.close(descriptor)
