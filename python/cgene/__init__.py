"""Figures of theoretical population genetics, run by simulation on cgene's workbench.

>>> import cgene
>>> run = cgene.run("I 2-1", rows={5: 0.05})   # S of curve 1
>>> run.table.columns.tolist()
['figure', 'run', 'series', 'curve', 'caption', 'marker', 'x', 'y', 'x_text', 'y_text']
>>> sweep = cgene.sweep("I 2-1", {5: "0.01:0.1:10"})
>>> len(sweep.runs)
10

run.plot() and sweep.plot() draw them with matplotlib. The low-level module _cgene does the
runs; this package makes tables, pictures and sweeps of them.
"""

from cgene._cgene import __version__
from cgene._errors import CgeneError, RunMessageWarning, TidiedSweepWarning, TidiedValueWarning
from cgene._figures import Figure, Row, figure, figures
from cgene._runs import Run, run
from cgene._sweeps import Sweep, sweep
from cgene._tables import read_table

__all__ = [
    "CgeneError",
    "Figure",
    "Row",
    "Run",
    "RunMessageWarning",
    "Sweep",
    "TidiedSweepWarning",
    "TidiedValueWarning",
    "__version__",
    "figure",
    "figures",
    "read_table",
    "run",
    "sweep",
]
