"""Input that cgene-batch refuses raises ValueError with its line; input of the wrong kind
raises TypeError. Nothing runs, and the interpreter goes on."""

import itertools

import pytest

import cgene


def usage_line(batch, *args):
    """cgene-batch's explanation of its usage error, without its program name and synopsis."""
    done = batch(*args)
    assert done.returncode == 2
    line = done.stderr.decode().strip()
    assert line.startswith("cgene-batch: ")
    return line.removeprefix("cgene-batch: ").split(" (usage: ")[0]


RUN_REFUSED = [
    ("no such figure", "I 9-9", {}, ["I 9-9"]),
    ("code past the catalogue", 31, {}, ["31"]),
    ("row past the sheet", "I 2-1", {31: 1}, ["I 2-1", "31=1"]),
    ("row before the sheet", "I 2-1", {0: 1}, ["I 2-1", "0=1"]),
    ("locked row", "I 2-1", {10: 1}, ["I 2-1", "10=1"]),
]


@pytest.mark.parametrize("figure,rows,args", [c[1:] for c in RUN_REFUSED],
                         ids=[c[0] for c in RUN_REFUSED])
def test_run_refuses_as_cgene_batch(figure, rows, args, batch):
    with pytest.raises(cgene.CgeneError) as refused:
        cgene.run(figure, rows=rows)
    assert str(refused.value) == usage_line(batch, *args)


# What the sheet would tidy without a word, run() and sweep() refuse alike: one rule, the core's.
REFUSED_ALIKE = [
    ("row not used", {12: 1}, "row 12 is not used by Fig. I 2-1"),
    ("no number", {5: "abc"}, 'the value "abc" of row 5 is not a number'),
    ("blanks around a number", {5: " 0.1 "}, 'the value " 0.1 " of row 5 is not a number'),
    ("no finite number", {5: float("nan")}, 'the value "nan" of row 5 is not a number'),
]


@pytest.mark.parametrize("rows,says", [c[1:] for c in REFUSED_ALIKE],
                         ids=[c[0] for c in REFUSED_ALIKE])
def test_run_and_sweep_refuse_alike(rows, says):
    for call in (lambda: cgene.run("I 2-1", rows=rows),
                 lambda: cgene.sweep("I 2-1", {6: [0.01, 0.02]}, rows=rows)):
        with pytest.raises(cgene.CgeneError) as refused:
            call()
        assert str(refused.value) == says
    assert issubclass(cgene.CgeneError, ValueError)


def test_a_row_name_that_matches_none_lists_the_figures_rows():
    for call in (lambda: cgene.run("I 2-1", rows={"S for curv 1": 0.05}),
                 lambda: cgene.sweep("I 2-1", {"S for curv 1": [0.01]}),
                 lambda: cgene.figure("I 2-1").row("3")):
        with pytest.raises(cgene.CgeneError) as refused:
            call()
        assert str(refused.value).startswith(
            'Fig. I 2-1 has no row named "S for curv 1"; its rows are 1 "Number of generations", '
        ) or str(refused.value).startswith('Fig. I 2-1 has no row named "3"')
        assert str(refused.value).endswith(', 10 "U" or 11 "V"')


SWEEP_REFUSED = [
    ("locked row", {10: "0:1:3"}, {}, ["--sweep", "10=0:1:3"]),
    ("unused row", {20: "0:1:3"}, {}, ["--sweep", "20=0:1:3"]),
    ("count of none", {5: "0:1:0"}, {}, ["--sweep", "5=0:1:0"]),
    ("value not a number", {5: [0.1, "abc"]}, {}, ["--sweep", "5=0.1,abc"]),
    ("log through 0", {5: "-0.1:0.5:3:log"}, {}, ["--sweep", "5=-0.1:0.5:3:log"]),
    ("bad spacing", {5: "0:1:3:cubic"}, {}, ["--sweep", "5=0:1:3:cubic"]),
    ("swept and edited", {5: "0:0.5:3"}, {5: 0.2}, ["--sweep", "5=0:0.5:3"]),
    ("three rows", {5: [0, 1], 6: [0, 1], 7: [0, 1]}, {},
     ["--sweep", "5=0,1", "--sweep", "6=0,1", "--sweep", "7=0,1"]),
    ("too many runs", {5: "0:1:200", 6: "0:1:51"}, {},
     ["--sweep", "5=0:1:200", "--sweep", "6=0:1:51"]),
]


@pytest.mark.parametrize("swept,rows,args", [c[1:] for c in SWEEP_REFUSED],
                         ids=[c[0] for c in SWEEP_REFUSED])
def test_sweep_refuses_as_cgene_batch(swept, rows, args, batch):
    edits = [f"{row}={value}" for row, value in rows.items()]
    with pytest.raises(cgene.CgeneError) as refused:
        cgene.sweep("I 2-1", swept, rows=rows)
    assert str(refused.value) == usage_line(batch, *args, "I 2-1", *edits)


def test_sweep_values_are_numbers_one_each():
    with pytest.raises(cgene.CgeneError, match='the sweep value "1,2" is not a number'):
        cgene.sweep("I 2-1", {5: ["1,2"]})
    with pytest.raises(cgene.CgeneError, match="row 5 is swept over no values"):
        cgene.sweep("I 2-1", {5: []})


def test_sweep_values_are_taken_no_further_than_one_past_the_most_runs():
    def values():
        # As endless as itertools.count(), which a sweep that lists its values first would
        # never end: the test fails instead past the 10,001st.
        yield from itertools.repeat(0.01, 10_001)
        raise AssertionError("the sweep took more than 10001 values")

    with pytest.raises(cgene.CgeneError,
                       match="^row 5 is swept over more values than the 10000 runs a sweep may have$"):
        cgene.sweep("I 2-1", {5: values()})


@pytest.mark.parametrize("seed", [-1, 2**32, 2**70, -(2**70)])
def test_seed_must_fit_32_bits(seed):
    for call in (lambda: cgene.run("II 3-4", seed=seed),
                 lambda: cgene.sweep("II 3-4", {1: [100, 200]}, seed=seed)):
        with pytest.raises(cgene.CgeneError, match="^seed takes a whole number from 0 to 4294967295$"):
            call()


# What no command line can say: texts that are no UTF-8 (a lone surrogate, as os.fsdecode makes
# of such bytes) and row numbers past any C int. Each is one clear line, before anything runs.
BEYOND_ARGV = [
    ("figure", lambda: cgene.run("I 2-1\udc80"), "the figure 'I 2-1\\udc80' holds '\\udc80', "),
    ("value", lambda: cgene.run("I 2-1", {5: "0.1\ud800"}), "the value '0.1\\ud800' holds "),
    ("sweep text", lambda: cgene.sweep("I 2-1", {5: "0:1:3\udfff"}), "the sweep '0:1:3\\udfff' "),
    ("swept value", lambda: cgene.sweep("I 2-1", {5: ["\udc80"]}), "the value '\\udc80' holds "),
    ("row past any int", lambda: cgene.run("I 2-1", {2**70: 1}),
     "row 1180591620717411303424 is outside 1 to 30"),
    ("swept row past any int", lambda: cgene.sweep("I 2-1", {-(2**40): [1]}),
     "row -1099511627776 is outside 1 to 30"),
]


@pytest.mark.parametrize("call,says", [c[1:] for c in BEYOND_ARGV], ids=[c[0] for c in BEYOND_ARGV])
def test_beyond_what_a_command_line_says_is_one_line(call, says):
    with pytest.raises(cgene.CgeneError) as refused:
        call()
    assert str(refused.value).startswith(says) and "\n" not in str(refused.value)


WRONG_KIND = [
    ("figure as a float", lambda: cgene.run(1.5)),
    ("figure as a flag", lambda: cgene.run(True)),
    ("rows as a list", lambda: cgene.run("I 2-1", rows=[(3, 1)])),
    ("row as a float", lambda: cgene.run("I 2-1", rows={3.0: 1})),
    ("value as a list", lambda: cgene.run("I 2-1", rows={3: [1]})),
    ("seed as a float", lambda: cgene.run("II 3-4", seed=1.0)),
    ("values as a number", lambda: cgene.sweep("I 2-1", {5: 0.5})),
    ("values as bytes", lambda: cgene.sweep("I 2-1", {5: b"0.1,0.2"})),
    ("values as a bytearray", lambda: cgene.sweep("I 2-1", {5: bytearray(b"0.1")})),
    ("swept as a list", lambda: cgene.sweep("I 2-1", [(5, [0.5])])),
    ("executor as a number", lambda: cgene.sweep("I 2-1", {5: [0.5]}, executor=4)),
]


@pytest.mark.parametrize("call", [c[1] for c in WRONG_KIND], ids=[c[0] for c in WRONG_KIND])
def test_wrong_kind_is_a_type_error(call):
    with pytest.raises(TypeError) as refused:
        call()
    assert "\n" not in str(refused.value), "one line, not the extension's signatures"
