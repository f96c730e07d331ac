"""Figures of theoretical population genetics, run by simulation on cgene's workbench.

    import cgene
    run = cgene.run("I 2-1", rows={3: 0.05})
    run.table        # the tidy table as a pandas DataFrame
    run.plot()       # the run's curves with matplotlib
    cgene.sweep("I 2-1", {3: "0.01:0.1:10"})

The low-level module _cgene does the runs; this package makes tables, pictures and sweeps of
them.
"""

from cgene._figures import Figure, Row, figures
from cgene._runs import Run, run
from cgene._sweeps import sweep
from cgene._tables import read_table

__all__ = ["Figure", "Row", "Run", "figures", "read_table", "run", "sweep"]
