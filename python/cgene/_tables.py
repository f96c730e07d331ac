"""The tidy table of runs as a pandas DataFrame."""

import io

import pandas


def read_table(csv):
    """The DataFrame of a tidy table: the bytes (or path) of cgene-batch's --csv and the like.

    Every column is text as the table writes it, but for these: curve is an integer, run too in
    a sweep's table (the run's number from 1, where a single run's table says "drawn" or
    "kept"), and x and y are float64 numbers, their texts as the data file writes them kept
    beside them as x_text and y_text.
    """
    source = io.BytesIO(csv) if isinstance(csv, (bytes, bytearray)) else csv
    frame = pandas.read_csv(source, dtype=str, keep_default_na=False, na_filter=False)
    frame["curve"] = frame["curve"].astype("int64")
    if len(frame) and frame["run"].str.fullmatch("[0-9]+").all():
        frame["run"] = frame["run"].astype("int64")
    frame = frame.rename(columns={"x": "x_text", "y": "y_text"})
    frame.insert(frame.columns.get_loc("x_text"), "x", frame["x_text"].astype("float64"))
    frame.insert(frame.columns.get_loc("x_text"), "y", frame["y_text"].astype("float64"))
    return frame
