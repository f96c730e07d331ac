"""A sweep of the module, on any executor, is cgene-batch's sweep of the same plan: the same
table, byte for byte, and the same messages."""

import concurrent.futures

import pytest

import cgene

SWEEPS = [
    # A grid of the random figure, every run with the one seed.
    ("II 3-4", {1: [100, 200], 5: "0:0.01:3"}, {3: 0.3}, 7),
    ("I 2-1", {5: "0.01:0.3:4:log"}, {3: 2}, None),
    # Its second run is stopped by a fault: its points so far are kept, its message told.
    ("II 5-1 A", {1: ["30000", "40000"]}, {7: 0, 8: 0}, None),
]


def batch_sweep(batch, figure, swept, rows, seed):
    args = ["--csv", "sweep.csv"]
    if seed is not None:
        args += ["--seed", str(seed)]
    for row, values in swept.items():
        text = values if isinstance(values, str) else ",".join(map(str, values))
        args += ["--sweep", f"{row}={text}"]
    done = batch(*args, figure, *[f"{row}={value}" for row, value in rows.items()])
    assert done.returncode in (0, 1), done.stderr
    return batch.read("sweep.csv"), done.stderr.decode()


@pytest.fixture(scope="module", params=["threads", "processes"])
def executor(request):
    pool = (
        concurrent.futures.ThreadPoolExecutor(4)
        if request.param == "threads"
        else concurrent.futures.ProcessPoolExecutor(2)
    )
    with pool:
        yield pool


@pytest.mark.parametrize("figure,swept,rows,seed", SWEEPS, ids=[s[0] for s in SWEEPS])
def test_sweep_is_cgene_batch_sweep(figure, swept, rows, seed, executor, batch):
    table = cgene.sweep(figure, swept, rows=rows, executor=executor, seed=seed)
    csv, told = batch_sweep(batch, figure, swept, rows, seed)
    assert table.attrs["csv"] == csv
    assert table.equals(cgene.read_table(csv))
    for run, message in table.attrs["messages"]:
        assert message in told and f"run {run}" in told


def test_sweep_on_its_own_process_pool_and_its_run_numbers():
    table = cgene.sweep("I 2-1", {5: [0.01, 0.02, 0.03]})
    assert list(table["run"].unique()) == [1, 2, 3]
    assert list(table.groupby("run")[table.columns[2]].first()) == ["0.01", "0.02", "0.03"]
