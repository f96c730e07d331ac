"""A sweep's summary in the module is cgene-batch's --summary of the same sweep, read as a
DataFrame; a statistic cgene-batch refuses is refused with its line."""

import io

import pandas
import pytest

import cgene

SUMMARIES = [
    ("I 2-1", {5: "0.001:0.5:20:log"}, {1: 3000, 2: 2, 3: 1}, None, "first-above", 0.5),
    ("I 2-1", {5: [0.01, 0.2]}, {1: 40}, None, "first-below", "0.06"),
    ("II 3-4", {1: [100, 200], 5: "0:0.01:3"}, {3: 0.3}, 7, "max", None),
    ("IV 2-2", {14: [0.05, 0.3]}, {1: 60}, None, "end", None),
]


def read_batch_summary(csv: bytes) -> pandas.DataFrame:
    """cgene-batch's summary as pandas reads a CSV, the types given: texts that stay texts,
    numbers that stay numbers however whole they are, and an empty x and y as NaN."""
    header = csv.split(b"\r\n", 1)[0].decode().split(",")
    swept = header[1 : header.index("series")]
    numbers = dict.fromkeys([*swept, "x", "y"], "float64")
    return pandas.read_csv(
        io.BytesIO(csv),
        dtype={"figure": str, "marker": str, "caption": str, "statistic": str, **numbers},
        keep_default_na=False,
        na_values={"x": [""], "y": [""]},
    )


@pytest.mark.parametrize(
    "figure,swept,rows,seed,statistic,level", SUMMARIES, ids=[s[0] + " " + s[4] for s in SUMMARIES]
)
def test_summary_is_cgene_batch_summary(figure, swept, rows, seed, statistic, level, batch):
    result = cgene.sweep(figure, swept, rows=rows, seed=seed)
    chosen = statistic if level is None else f"{statistic}={level}"
    done = batch.sweep(figure, swept, rows, seed, "--summary", "summary.csv", "--statistic", chosen)
    assert done.returncode == 0, done.stderr
    summary = result.summary(statistic, level)
    pandas.testing.assert_frame_equal(summary, read_batch_summary(batch.read("summary.csv")))
    assert summary["series"].min() == 1


def test_a_series_that_never_passes_the_level_has_nan():
    summary = cgene.sweep("I 2-1", {5: [0.001, 0.5]}, rows={1: 20, 3: 1}).summary(
        "first-above", 0.5
    )
    assert summary["x"].isna().tolist() == [True, False]
    assert summary["statistic"].tolist() == ["first-above=0.5"] * 2


def test_replicates_are_summed_up_by_their_mean_and_deviation():
    summary = cgene.sweep("II 3-4", {1: [100, 200]}, seeds=4, seed=3).summary("end")
    runs = summary[summary["statistic"] == "end"]
    assert runs["seed"].tolist() == [3, 3, 4, 4, 5, 5, 6, 6] * 2
    told = summary[summary["statistic"] != "end"]
    assert told["seed"].isna().all()
    for (generations, series), replicates in runs.groupby(["Number of generations", "series"]):
        rows = told[(told["Number of generations"] == generations) & (told["series"] == series)]
        mean, deviation = rows["y"].tolist()
        assert rows["statistic"].tolist() == ["mean(end)", "sd(end)"]
        assert mean == pytest.approx(replicates["y"].mean(), rel=1e-14)
        assert deviation == pytest.approx(replicates["y"].std(), rel=1e-12)


@pytest.mark.parametrize(
    "statistic,level,error,says",
    [
        ("mean", None, cgene.CgeneError, 'the statistic "mean" is none of end, max, min'),
        ("first-above", None, cgene.CgeneError, "first-above needs a level"),
        ("end", 0.5, cgene.CgeneError, "the statistic end takes no level"),
        ("first-below", "half", cgene.CgeneError, 'the level "half" of first-below'),
        (3, None, TypeError, "a statistic is a text, not int"),
    ],
)
def test_a_wrong_statistic_is_refused(statistic, level, error, says):
    sweep = cgene.sweep("I 2-1", {5: [0.1]}, rows={1: 10})
    with pytest.raises(error, match=says):
        sweep.summary(statistic, level)
