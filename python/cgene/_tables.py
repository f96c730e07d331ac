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
    texts = pandas.read_csv(source, dtype=str, keep_default_na=False, na_filter=False)
    columns = {name: texts[name] for name in texts.columns}
    columns["curve"] = texts["curve"].astype("int64")
    if len(texts) and texts["run"].iat[0].isdigit():
        try:
            columns["run"] = texts["run"].astype("int64")
        except ValueError:
            pass  # not a sweep's table after all: runs named as well as numbered
    for axis in ("x", "y"):
        columns[axis] = texts[axis].astype("float64")
    columns["x_text"], columns["y_text"] = texts["x"], texts["y"]
    return pandas.DataFrame(columns, copy=False)
