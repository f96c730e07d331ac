"""What the tests of the module cgene share: cgene-batch, whose outputs the module must give,
and an executor that counts the points a sweep's tasks may hold."""

import concurrent.futures
import json
import os
import subprocess
import threading

import pytest


class Batch:
    """cgene-batch, run in a folder of its own."""

    def __init__(self, program, folder):
        self.program = program
        self.folder = folder

    def __call__(self, *args):
        return subprocess.run(
            [self.program, *args], cwd=self.folder, capture_output=True, check=False
        )

    def read(self, name):
        return (self.folder / name).read_bytes()

    def outputs(self, figure, *edits, seed=None):
        """The data file, the tidy table and the state of one run of FIGURE ROW=TEXT ..."""
        seeded = ["--seed", str(seed)] if seed is not None else []
        done = self("--data", "data.txt", "--csv", "table.csv", "--state", *seeded, figure, *edits)
        assert done.returncode in (0, 1), done.stderr
        state = json.loads(done.stdout)
        return self.read("data.txt"), self.read("table.csv"), state

    def sweep(self, figure, swept, rows, seed, *outputs):
        """cgene-batch's sweep of cgene.sweep(figure, swept, rows=rows, seed=seed), writing
        `outputs` (its options and their paths)."""
        args = list(outputs)
        if seed is not None:
            args += ["--seed", str(seed)]
        for row, values in swept.items():
            text = values if isinstance(values, str) else ",".join(map(str, values))
            args += ["--sweep", f"{row}={text}"]
        return self(*args, figure, *[f"{row}={value}" for row, value in rows.items()])


@pytest.fixture
def batch(tmp_path):
    return Batch(os.environ["CGENE_BATCH"], tmp_path)


class HeldPoints(concurrent.futures.Executor):
    """Makes a sweep's tasks on `executor`, and counts the most points that the runs finished
    and the tasks in progress may hold together: each task at the most points it is handed,
    the last argument of its call, and each run finished at no more than that."""

    def __init__(self, executor):
        self._executor = executor
        self._lock = threading.Lock()
        self._kept = self._in_progress = 0
        self.most = 0

    def submit(self, fn, /, *args, **kwargs):
        most_points = args[-1]
        with self._lock:
            self._in_progress += most_points
            self.most = max(self.most, self._kept + self._in_progress)
        # The caller sees its task end only once the count has let it go.
        told = concurrent.futures.Future()
        told.set_running_or_notify_cancel()

        def ended(task):
            error = task.exception()
            with self._lock:
                self._in_progress -= most_points
                if error is None and task.result().finished:
                    self._kept += min(task.result().points, most_points)
            if error is None:
                told.set_result(task.result())
            else:
                told.set_exception(error)

        self._executor.submit(fn, *args, **kwargs).add_done_callback(ended)
        return told
