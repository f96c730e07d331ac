"""Any arguments of cgene.run and cgene.sweep, drawn by hypothesis: a ValueError or a TypeError
of one line, or a run (a sweep) that gives cgene-batch's data (table) of the same command line.
Never another exception, never a crash of the interpreter, never a hang."""

import concurrent.futures
import math

import hypothesis
import pytest
from hypothesis import strategies as st

import cgene

# Values past a row's limits and faults of a sheet are drawn often; their warnings are tested
# elsewhere.
pytestmark = [pytest.mark.filterwarnings("ignore::cgene.TidiedValueWarning"),
              pytest.mark.filterwarnings("ignore::cgene.RunMessageWarning")]

# Examples run in a fixed order and leave no database behind; runs take their time.
SETTINGS = hypothesis.settings(
    max_examples=300, deadline=None, database=None, derandomize=True,
    suppress_health_check=[hypothesis.HealthCheck.function_scoped_fixture,
                           hypothesis.HealthCheck.too_slow],
)

FIGURES = cgene.figures()
CAPTIONS = [figure.caption for figure in FIGURES]


def mostly(usual, odd):
    """Draws from `usual` seven times in eight, else from `odd`: arguments of the wrong kind or
    out of range are refused at once, and runs are reached only past them."""
    return st.integers(0, 7).flatmap(lambda n: odd if n == 0 else usual)


# Texts as typed: numbers near the rows' limits, odd numbers, words, and any text at all.
NUMBER_TEXTS = st.sampled_from(
    ["0", "1", "-1", "2", "0.5", ".025", "1e3", "1E-3", " 20 ", "3,5", "1e308", "-1e308",
     "inf", "nan", "", " ", "abc", "0x10", "1_000", "+5", "5.", "999", "4e4"]
)
NUMBERS = st.one_of(
    st.integers(-(10**6), 10**6),
    st.floats(-1e5, 1e5),
    st.sampled_from([math.nan, math.inf, -math.inf, 1e308, -0.0]),
)
VALUES = mostly(
    st.one_of(NUMBER_TEXTS, NUMBERS),
    st.one_of(st.text(max_size=12), st.sampled_from([None, [1], b"1", 1j, True])),
)
ODD_ROWS = st.one_of(st.integers(-3, 33), st.sampled_from([2**31, -(2**31) - 1, 2**70, "3", 2.0]))
FIGURE_NAMES = mostly(
    st.one_of(
        st.sampled_from(CAPTIONS),
        st.sampled_from([caption.removeprefix("Fig. ") for caption in CAPTIONS]),
        st.integers(0, 30),
    ),
    st.one_of(st.integers(-2, 33), st.text(max_size=10),
              st.sampled_from([None, 1.5, True, b"I 2-1"])),
)
SEEDS = mostly(
    st.one_of(st.none(), st.integers(0, 2**32 - 1)),
    st.one_of(st.integers(-5, 2**33), st.sampled_from([2**70, 1.0, "7"])),
)


def rows_of(figure):
    """Row numbers, most of them the figure's own rows that take edits."""
    own = [row.row for row in figure.rows if not row.locked] if figure else []
    return mostly(st.sampled_from(own), ODD_ROWS) if own else ODD_ROWS


def refused_in_one_line(error):
    message = str(error)
    return message and "\n" not in message


def command_line_text(value):
    """What cgene-batch is given for a value: Python's str() of a number, or None when no
    command line can carry it (a NUL, a lone surrogate)."""
    text = value if isinstance(value, str) else str(value)
    if "\0" in text:
        return None
    try:
        text.encode("utf-8")
    except UnicodeEncodeError:
        return None
    return text


def edits_of(rows):
    texts = [(row, command_line_text(value)) for row, value in rows.items()]
    if any(text is None for _, text in texts):
        return None
    return [f"{row}={text}" for row, text in texts]


def short_value(value):
    """Whether a value keeps a run short typed into any row: numbers of generations, steps and
    sizes past some thousands make runs of seconds, which the properties do not need."""
    if isinstance(value, (int, float)) and not isinstance(value, bool):
        return not abs(value) > 5000
    return not (isinstance(value, str) and value.strip() in ("1e308", "-1e308", "4e4", "inf"))


@st.composite
def run_arguments(draw):
    figure = draw(FIGURE_NAMES)
    known = next((f for f in FIGURES if figure in (f.code, f.caption)), None)
    rows = draw(st.dictionaries(rows_of(known), VALUES.filter(short_value), max_size=4))
    return figure, rows, draw(SEEDS)


@SETTINGS
@hypothesis.given(arguments=run_arguments())
def test_any_run_is_refused_in_one_line_or_is_cgene_batch_run(arguments, batch):
    figure, rows, seed = arguments
    try:
        run = cgene.run(figure, rows=rows, seed=seed)
    except (ValueError, TypeError) as error:
        assert refused_in_one_line(error), repr(error)
        hypothesis.event(f"refused: {type(error).__name__}: {str(error)[:50]}")
        return
    hypothesis.event("ran")
    name = command_line_text(figure)
    edits = edits_of(rows)
    if name is None or edits is None or name.startswith("-"):
        return  # no command line says it as cgene.run took it
    data, table, _ = batch.outputs(name, *edits, seed=run.seed)
    assert run.data == data
    assert run.csv == table


SHORT_NUMBER_TEXTS = NUMBER_TEXTS.filter(short_value)
# What a sweep takes: numbers as a number is written, within or past the rows' limits.
SWEPT_NUMBERS = st.one_of(
    st.sampled_from(["0", "1", "-1", "2", "0.5", ".025", "1e3", "1E-3", "999", "5."]),
    st.integers(-100, 5000),
    st.floats(-10, 10),
)
SWEPT_VALUES = mostly(
    st.one_of(
        st.lists(SWEPT_NUMBERS, min_size=1, max_size=4),
        st.builds(
            lambda low, high, count, spacing: f"{low}:{high}:{count}{spacing}",
            SWEPT_NUMBERS, SWEPT_NUMBERS, st.integers(1, 5), st.sampled_from(["", ":log", ":linear"]),
        ),
    ),
    st.one_of(
        st.builds(
            lambda low, high, count, spacing: f"{low}:{high}:{count}{spacing}",
            SHORT_NUMBER_TEXTS, SHORT_NUMBER_TEXTS,
            st.one_of(st.integers(-1, 6), st.sampled_from([10001, 10**12, "x", ""])),
            st.sampled_from(["", ":log", ":cubic", ":"]),
        ),
        st.lists(VALUES.filter(short_value), max_size=3),
        st.text(max_size=12),
        st.sampled_from([None, 5, 0.5]),
    ),
)


@st.composite
def sweep_arguments(draw):
    figure = draw(mostly(st.sampled_from(FIGURES), st.sampled_from([None, "I 9-9", -1])))
    rows = rows_of(figure if isinstance(figure, cgene.Figure) else None)
    swept = draw(mostly(st.dictionaries(rows, SWEPT_VALUES, min_size=1, max_size=2),
                        st.dictionaries(rows, SWEPT_VALUES, max_size=3)))
    edits = draw(st.dictionaries(rows, VALUES.filter(short_value), max_size=2))
    name = figure.caption if isinstance(figure, cgene.Figure) else figure
    return name, swept, edits, draw(SEEDS)


@pytest.fixture(scope="module")
def pool():
    with concurrent.futures.ThreadPoolExecutor(4) as threads:
        yield threads


@SETTINGS
@hypothesis.given(arguments=sweep_arguments())
def test_any_sweep_is_refused_in_one_line_or_is_cgene_batch_sweep(arguments, pool, batch):
    figure, swept, rows, seed = arguments
    try:
        result = cgene.sweep(figure, swept, rows=rows, seed=seed, executor=pool)
    except (ValueError, TypeError) as error:
        assert refused_in_one_line(error), repr(error)
        hypothesis.event(f"refused: {type(error).__name__}: {str(error)[:50]}")
        return
    hypothesis.event(f"swept: {len(result.runs)} runs")
    edits = edits_of(rows)
    sweeps = []
    for row, values in swept.items():
        texts = [values] if isinstance(values, str) else [command_line_text(v) for v in values]
        if None in texts:
            return
        sweeps += ["--sweep", f"{row}={','.join(texts)}"]
    if edits is None or any(text.startswith("-") for text in sweeps[1::2]):
        return
    seed = result.seed
    seeded = [] if seed is None else ["--seed", str(seed)]
    done = batch("--csv", "sweep.csv", *sweeps, *seeded, str(figure), *edits)
    assert done.returncode in (0, 1), done.stderr
    assert result.csv == batch.read("sweep.csv")
