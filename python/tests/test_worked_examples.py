"""The worked examples of docs/python.md run as the page writes them, and their results are
what the page says of them."""

import importlib.util
import pathlib

import matplotlib.pyplot as plt
import numpy as np
import pytest

import cgene

SCRIPT = pathlib.Path(__file__).parents[2] / "docs" / "worked_examples.py"
_spec = importlib.util.spec_from_file_location("worked_examples", SCRIPT)
worked_examples = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(worked_examples)
EXAMPLES = worked_examples.examples()


@pytest.fixture
def ran(tmp_path):
    """Runs the named example in a folder of the test's own; gives its names and its folder."""

    def run(name):
        names = worked_examples.run_example(EXAMPLES[name], tmp_path)
        plt.close("all")
        return names, tmp_path

    return run


def test_the_page_has_both_examples():
    assert list(EXAMPLES) == ["generation-past-half", "replicates-ii-3-4"]


def test_c_passes_one_half_at_ln_19_over_ln_1_plus_s(ran):
    names, folder = ran("generation-past-half")
    crossing = names["crossing"]
    assert len(crossing) == 50 and crossing["generation"].notna().all()
    assert crossing["S"].is_monotonic_increasing
    assert crossing["generation"].is_monotonic_decreasing
    # Y / (1 - Y) grows by 1 + S a generation from 1/19: the first plotted generation past
    # one half is at most one step (2 generations) after ln 19 / ln(1 + S).
    passed = np.log(19) / np.log1p(crossing["S"])
    late = crossing["generation"] - passed
    assert ((late >= 0) & (late < 2)).all(), late
    assert crossing["generation"].iloc[[0, -1]].tolist() == [2946, 8]
    assert (folder / "python-generation-past-half.png").read_bytes().startswith(b"\x89PNG")


def test_replicates_differ_and_their_end_has_the_mean_and_spread_the_page_says(ran, capsys):
    names, folder = ran("replicates-ii-3-4")
    assert capsys.readouterr().out == (
        "C at generation 500: mean 0.2624, standard deviation 0.0063\n"
    )
    end, replicates = names["end"], names["replicates"]
    seeds = replicates.runs["seed"]
    assert len(end) == 100 and seeds.nunique() == 100 and end.nunique() == 100
    assert (end.min(), end.max()) == pytest.approx((0.250, 0.283), abs=5e-4)
    # A replicate is the run of its seed alone.
    alone = cgene.run("II 3-4", seed=int(seeds.iloc[41])).table
    replicate = replicates.table[replicates.table["run"] == 42]
    assert replicate["y_text"].tolist() == alone["y_text"].tolist()
    assert (folder / "python-replicates-ii-3-4.png").read_bytes().startswith(b"\x89PNG")
