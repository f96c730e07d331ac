"""What the tests of the module cgene share: cgene-batch, whose outputs the module must give."""

import json
import os
import subprocess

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


@pytest.fixture
def batch(tmp_path):
    return Batch(os.environ["CGENE_BATCH"], tmp_path)
