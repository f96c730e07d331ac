"""The example notebook runs from top to bottom in a Jupyter kernel of Debian's python3, draws
its three pictures, its frequencies at the last generation are those of cgene-batch's sweep, and
its replicates of II 3-4 differ, each cgene-batch's run of its seed."""

import base64
import csv
import io
import json
import pathlib

import nbclient
import nbformat
from nbformat.v4 import new_code_cell

NOTEBOOK = pathlib.Path(__file__).parents[2] / "docs" / "examples" / "sweep.ipynb"


def test_notebook_runs_and_its_frequencies_are_cgene_batch_sweep(tmp_path, batch, monkeypatch):
    # The kernel draws inline, as in Jupyter, not with the tests' backend without pictures.
    monkeypatch.delenv("MPLBACKEND", raising=False)
    monkeypatch.setenv("PYDEVD_DISABLE_FILE_VALIDATION", "1")
    # The kernel's connection file and IPython's profile go to the test's folder, not home.
    monkeypatch.setenv("JUPYTER_RUNTIME_DIR", str(tmp_path / "runtime"))
    monkeypatch.setenv("IPYTHONDIR", str(tmp_path / "ipython"))
    notebook = nbformat.read(NOTEBOOK, as_version=4)
    assert all(not cell.get("outputs") for cell in notebook.cells), "kept without outputs"
    notebook.cells.append(new_code_cell("import json; print(json.dumps(frequency.values.tolist()))"))
    notebook.cells.append(
        new_code_cell("print(json.dumps([[int(s) for s in replicates.runs['seed']], end.tolist()]))")
    )
    nbclient.NotebookClient(
        notebook, timeout=300, kernel_name="python3", resources={"metadata": {"path": tmp_path}}
    ).execute()

    pictures = [
        base64.b64decode(output["data"]["image/png"])
        for cell in notebook.cells
        for output in cell.get("outputs", [])
        if "image/png" in output.get("data", {})
    ]
    assert len(pictures) == 3, "the run's picture, the sweep's and the replicates'"
    for n, picture in enumerate(pictures, 1):
        assert picture.startswith(b"\x89PNG")
        (tmp_path / f"picture-{n}.png").write_bytes(picture)

    (printed,) = notebook.cells[-2]["outputs"]
    frequencies = json.loads(printed["text"])
    done = batch("--sweep", "5=0.001:0.05:20", "--csv", "sweep.csv", "I 2-1", "3=1")
    assert done.returncode == 0, done.stderr
    last = {}
    for row in csv.DictReader(io.StringIO(batch.read("sweep.csv").decode())):
        last[row["run"]] = [float(row["S for curve 1"]), float(row["y"])]
    assert frequencies == list(last.values())

    (printed,) = notebook.cells[-1]["outputs"]
    seeds, ends = json.loads(printed["text"])
    assert len(set(seeds)) == len(set(ends)) == 100
    for seed, end in list(zip(seeds, ends))[::33]:
        assert end == last_frequency_of_c(batch, seed)


def last_frequency_of_c(batch, seed):
    """The frequency of C ("+") at the last generation of cgene-batch's II 3-4 of `seed`."""
    done = batch("--seed", str(seed), "--csv", "replicate.csv", "II 3-4")
    assert done.returncode == 0, done.stderr
    rows = csv.DictReader(io.StringIO(batch.read("replicate.csv").decode()))
    return [float(row["y"]) for row in rows if row["marker"] == "+"][-1]
