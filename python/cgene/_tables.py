"""The tidy table of runs as a pandas DataFrame."""

import os

import pandas

import cgene._cgene as _cgene


def read_table(csv):
    """The DataFrame of a tidy table: the bytes, the path or the open binary file of
    cgene-batch's --csv and the like.

    Every column is text as the table writes it, but for these: curve is an integer, run too in
    a sweep's table (the run's number from 1, where a single run's table says "drawn" or
    "kept"), and x and y are float64 numbers, their texts as the data file writes them kept
    beside them as x_text and y_text. A table saved with a decimal comma is read too. What is
    no tidy table raises ValueError saying why.
    """
    if isinstance(csv, (str, os.PathLike)):
        with open(csv, "rb") as file:
            csv = file.read()
    elif hasattr(csv, "read"):
        csv = csv.read()
    if not isinstance(csv, (bytes, bytearray, memoryview)):
        raise TypeError(f"a tidy table is CSV bytes, a path or a file, not {type(csv).__name__}")
    return pandas.DataFrame(_cgene.tidy_columns(bytes(csv)), copy=False)
