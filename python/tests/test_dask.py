"""A sweep on a dask.distributed cluster, each run a task of a worker process, is the sweep of
the calling process."""

import concurrent.futures

import distributed
import pytest
from conftest import HeldPoints
from test_sweeps import HEAVY_BETWEEN, heavy_between_refused

import cgene

# Debian's tornado says so of what Debian's distributed calls; nothing of the sweep's.
pytestmark = pytest.mark.filterwarnings("ignore:make_current is deprecated:DeprecationWarning")

# A grid of the random figure, every run with the one seed, and a run stopped by a fault.
SWEEPS = [
    ("II 3-4", {1: [100, 200], 5: "0:0.01:3"}, {3: 0.3}, 7),
    ("II 5-1 A", {1: ["30000", "40000"]}, {7: 0, 8: 0}, None),
]


def test_sweep_on_a_local_cluster_is_the_local_sweep():
    with distributed.LocalCluster(
        n_workers=2, threads_per_worker=1, processes=True, dashboard_address=None
    ) as cluster, distributed.Client(cluster) as client:
        executor = client.get_executor()
        on_cluster = [
            cgene.sweep(figure, swept, rows=rows, seed=seed, executor=executor)
            for figure, swept, rows, seed in SWEEPS
        ]
        workers = client.run(lambda: True)
    assert len(workers) == 2
    with concurrent.futures.ThreadPoolExecutor(2) as pool:
        local = [
            cgene.sweep(figure, swept, rows=rows, seed=seed, executor=pool)
            for figure, swept, rows, seed in SWEEPS
        ]
    for cluster_sweep, local_sweep in zip(on_cluster, local):
        assert cluster_sweep.csv == local_sweep.csv
        assert cluster_sweep.seed == local_sweep.seed
        assert cluster_sweep.runs.equals(local_sweep.runs)


@pytest.mark.parametrize("processes", [False, True], ids=["threads", "processes"])
def test_heavy_runs_between_light_ends_are_refused_on_a_cluster(processes, batch, monkeypatch):
    bound = 300_000
    monkeypatch.setattr(cgene._sweeps, "MAX_POINTS", bound)
    with distributed.LocalCluster(
        n_workers=2, threads_per_worker=2, processes=processes, dashboard_address=None
    ) as cluster, distributed.Client(cluster) as client:
        held = HeldPoints(client.get_executor())
        with pytest.raises(ValueError) as refused:
            cgene.sweep("II 2-1", {1: HEAVY_BETWEEN}, executor=held)
    assert str(refused.value) == heavy_between_refused(batch, bound)
    assert 0 < held.most <= bound
