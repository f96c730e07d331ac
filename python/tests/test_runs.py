"""A run of the module is cgene-batch's run of the same sheet: the same data file, tidy table
and state."""

import pickle
import pydoc
import warnings

import matplotlib
import pytest

import cgene

matplotlib.use("Agg")

import matplotlib.pyplot as plt  # noqa: E402

FIGURES = cgene.figures()


def expect_run_as_batch(run, batch, figure, edits, seed=None):
    data, table, state = batch.outputs(figure, *edits, seed=seed)
    assert run.data == data
    assert run.csv == table
    assert run.table.equals(cgene.read_table(table))
    state["output_file"] = ""  # cgene-batch's names its --data
    assert run.state == state
    assert run.messages == state["messages"]
    assert run.seed == state["seed"]


@pytest.mark.parametrize("figure", FIGURES, ids=lambda figure: figure.caption)
def test_every_figure_at_its_defaults(figure, batch):
    run = cgene.run(figure.code, seed=7)
    expect_run_as_batch(run, batch, str(figure.code), [], seed=7)
    assert run.data, "every figure writes its points"


# Edited sheets: numbers and texts, values that leaving the box tidies, a repeat stopped by a
# fault, and the random figure with a seed.
EDITED = [
    ("I 2-1", {3: 2, 5: 0.05}),
    ("Fig. II 2-1", {1: "200", 2: "20"}),
    ("I 2-2", {1: 10**7}),  # past its maximum
    ("II 3-4", {3: 0.3, 1: "150"}),
    ("II 5-1 A", {7: 0, 8: 0, 1: 40000}),  # its run ends with a fault
    ("IV 2-2", {1: "1e3"}),
]


@pytest.mark.parametrize("figure,rows", EDITED, ids=[figure for figure, _ in EDITED])
def test_edited_sheet(figure, rows, batch):
    run = cgene.run(figure, rows=rows, seed=99)
    expect_run_as_batch(run, batch, figure, [f"{row}={value}" for row, value in rows.items()], 99)


FAULT = {7: 0, 8: 0, 1: 40000}  # of II 5-1 A: its run ends with a fault


def test_a_fault_warns_with_its_message_or_raises_when_strict():
    with pytest.warns(cgene.RunMessageWarning) as caught:
        run = cgene.run("II 5-1 A", rows=FAULT)
    assert len(run.messages) == 1
    assert [str(warning.message) for warning in caught] == run.messages
    assert run.data.endswith(b"\r\n"), "the lines written before the fault are kept"
    with pytest.raises(cgene.CgeneError, match=f"^{run.messages[0]}$"):
        cgene.run("II 5-1 A", rows=FAULT, strict=True)


def test_the_random_figure_reports_its_seed():
    assert cgene.run("II 3-4", seed=12345).seed == 12345
    assert cgene.run("I 2-1", seed=12345).seed is None, "only a random figure takes the seed"


def test_replicates_without_a_seed_differ_and_each_seed_reproduces_its_run():
    replicates = [cgene.run("II 3-4") for _ in range(4)]
    assert len({run.seed for run in replicates}) == 4
    assert len({run.data for run in replicates}) == 4
    for run in replicates[:2]:
        assert cgene.run("II 3-4", seed=run.seed).data == run.data


# I 2-1: row 5 (S) takes -0.999 to 0.999, row 1 (generations) whole numbers up to 99999.
TIDIED = [
    ("past the maximum", {5: 5.0}, [(5, "S for curve 1", "5.0", "0.999")]),
    ("past a whole-number row's maximum", {1: 200000},
     [(1, "Number of generations", "200000", "99999")]),
    ("two, in the order typed", {1: 200000, 5: 5},
     [(1, "Number of generations", "200000", "99999"), (5, "S for curve 1", "5", "0.999")]),
    ("another spelling of the number kept", {5: "5e-2", 3: 2.0}, []),
]


@pytest.mark.parametrize("rows,told", [c[1:] for c in TIDIED], ids=[c[0] for c in TIDIED])
def test_a_tidied_value_warns_naming_its_row_the_value_typed_and_the_value_kept(rows, told):
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        run = cgene.run("I 2-1", rows=rows)
    tidied = [w.message for w in caught if issubclass(w.category, cgene.TidiedValueWarning)]
    assert [(w.row, w.name, w.typed, w.kept) for w in tidied] == told
    assert len(tidied) == len(caught)
    for row, _, _, kept in told:
        assert run.rows[row] == kept
    if told:
        row, name, typed, kept = told[0]
        assert str(tidied[0]) == f'row {row} ({name}): "{typed}" was kept as "{kept}"'


def test_a_run_tells_what_it_holds_without_making_its_table():
    run = cgene.run("I 2-1", rows={3: 2})
    assert repr(run) == "<cgene.Run Fig. I 2-1: 102 points, 0 messages>"
    assert "<table>" in run._repr_html_() and "row 3" in run._repr_html_()
    assert run._table is None and run._csv is None, "neither repr made the table"
    assert run.table is run.table, "made once and handed out as it is"
    assert len(run.table) == 102
    assert repr(cgene.run("II 3-4", seed=5)).endswith(", seed 5>")
    shown = pydoc.render_doc(cgene.Run)
    for attribute in ("figure", "rows", "data", "table", "csv", "messages", "seed", "state"):
        assert f"{attribute}:" in shown or f"{attribute}\n" in shown, attribute


def test_catalogue_is_cgene_batch_list_and_each_figure_sets_up_its_rows(batch):
    listed = batch("--list").stdout.decode().splitlines()
    assert [f"{f.code}\t{f.caption}\t{f.title}" for f in FIGURES] == listed
    for figure in FIGURES:
        state = cgene.run(figure.code, seed=1).state
        for row in figure.rows:
            shown = state["rows"][row.row - 1]
            assert (row.name, row.min, row.max, row.locked, row.integer) == (
                shown["name"],
                shown["min"],
                shown["max"],
                shown["locked"],
                shown["integer"],
            )
        named = [r["row"] for r in state["rows"] if r["name"]]
        assert [row.row for row in figure.rows] == named, figure.caption
    assert all(row.meaning for figure in FIGURES for row in figure.rows)


def test_figures_and_rows_by_name_run_as_by_number():
    figure = cgene.figure("  fig. i   2-1 ")
    assert figure is cgene.figures()[0]
    by_name = figure.run(rows={"s for curve 1": 0.05, "Number of curves": 2})
    by_number = cgene.run("I 2-1", rows={5: 0.05, 3: 2})
    assert by_name.data == by_number.data and by_name.rows == by_number.rows
    assert cgene.run(figure).data == cgene.run(0).data
    swept_by_name = figure.sweep({"S for curve 1": [0.01, 0.02]})
    assert swept_by_name.csv == cgene.sweep(0, {5: [0.01, 0.02]}).csv
    with pytest.raises(cgene.CgeneError, match='^unknown figure "II 5-1": it may be Fig. II 5-1 A, '
                                               'Fig. II 5-1 B or Fig. II 5-1 C$'):
        cgene.figure("II 5-1")


def test_a_figure_describes_itself_as_cgene_batch_does(batch, monkeypatch):
    monkeypatch.setenv("COLUMNS", "72")  # the width that cgene-batch wraps its text to
    described = batch("--describe", "II 3-4").stdout.decode()
    assert cgene.figure("II 3-4").describe(width=72) + "\n" == described


def test_table_keeps_the_data_file_texts_beside_the_numbers():
    # One curve of mean life 10: it ends past 500, as float32(0.1) x 10 does.
    run = cgene.run("II 2-1", rows={3: 1, 6: 10})
    table = run.table
    assert list(table.columns) == [
        "figure", "run", "series", "curve", "caption", "marker", "x", "y", "x_text", "y_text"
    ]
    assert table["x"].dtype == "float64" and table["y"].dtype == "float64"
    assert (table["x"] == table["x_text"].astype(float)).all()
    assert run.data.decode().splitlines()[-1] == "500.000007450581 0.0796638969411756"
    assert tuple(table.iloc[-1][["x_text", "y_text"]]) == ("500.000007450581", "0.0796638969411756")


def test_each_different_text_of_a_table_is_one_object():
    # Five curves at the same generations: each generation's text is held once, not five times.
    table = cgene.run("I 2-1").table
    for column in ("figure", "caption", "marker", "x_text", "y_text"):
        assert len({id(text) for text in table[column]}) == table[column].nunique(), column
    assert table["x_text"].nunique() < len(table) / 4


# Every figure: one line for each series of the table, in its order, with its marker and its
# points, under the figure's wrapped title and with both axes named.
@pytest.mark.parametrize("code", range(31))
def test_plot_draws_every_series_of_the_table_with_its_marker(code):
    run = cgene.run(code, seed=5)
    ax = run.plot()
    series = list(run.table.groupby("series", sort=False))
    assert len(ax.lines) == len(series) == run.table["series"].max()
    for line, (_, points) in zip(ax.lines, series):
        assert line.get_marker() == (points["marker"].iloc[0] or "None")
        assert list(line.get_xdata()) == list(points["x"])
        assert list(line.get_ydata()) == list(points["y"])
    assert ax.get_title().replace("\n", " ") == run.state["title"]
    assert all(len(line) <= 60 for line in ax.get_title().splitlines())
    assert ax.get_xlabel() and ax.get_ylabel()
    plt.close(ax.figure)


def test_plot_names_each_series_by_its_caption_or_its_curve_under_the_edited_rows():
    ax = cgene.run("II 3-3").plot()
    assert [t.get_text() for t in ax.get_legend().get_texts()] == [
        "F=.25", "F=.125", "F=.05", "F=0"
    ]
    # A repeat prints no caption: the legend says which rows were edited.
    ax = cgene.run("II 3-4", rows={"Disadv. of C over C' (S')": 0.002}, seed=1).plot()
    legend = ax.get_legend()
    assert legend.get_title().get_text() == "Disadv. of C over C' (S') = 0.002"
    assert [t.get_text() for t in legend.get_texts()] == ["curve 1", "curve 1"]
    assert [line.get_marker() for line in ax.lines] == ["+", "o"]
    assert cgene.run("II 3-4", seed=1).plot().get_legend() is None, "its axes name its series"
    assert cgene.run("I 2-5").plot().get_xlabel() == "Advantage (S)"
    assert cgene.run("II 3-2").plot().get_xlabel() == "Generations", "its letters spaced out"


def test_plot_names_the_axes_and_ends_them_where_the_labels_do():
    ax = cgene.run("II 3-1").plot()
    assert ax.get_ylabel() == "+=Frequency of C; 0=ML value", "two vertical captions"
    assert (ax.get_xlim(), ax.get_ylim()) == ((0, 500), (0, 1))
    # The x-axis of figure II 6-1 ends at "VM*2", which is no number: it fits the curves.
    assert cgene.run("II 6-1").plot().get_autoscalex_on()


def test_a_run_sent_to_another_process_carries_its_table():
    run = cgene.run("I 2-1", rows={3: 2})
    sent = pickle.loads(pickle.dumps(run))
    assert (sent.data, sent.csv, sent.messages, sent.state) == (
        run.data, run.csv, run.messages, run.state
    )
    assert sent.table.equals(run.table)
