"""Runs let go of the interpreter's lock: Python goes on while a figure runs on another thread,
and runs on threads side by side give what they give one after another."""

import concurrent.futures
import sys
import threading

import cgene

# H1: a run of some tenths of a second, long beside the thread switches of the test.
H1 = {1: 99999, 2: 2, 5: 0.001, 6: 0.1, 7: 0.1, 8: 0.1, 9: 0.1, 10: 0.1}


def test_python_goes_on_while_a_figure_runs():
    entered = threading.Event()
    finished = []

    def run_h1():
        entered.set()
        cgene.run("II 2-1", H1)
        finished.append(True)

    # No switch is forced between threads: this thread gets the lock again only when the other
    # lets it go, which, if the run held it, would be after the run.
    switch_interval = sys.getswitchinterval()
    sys.setswitchinterval(1000)
    try:
        runner = threading.Thread(target=run_h1)
        runner.start()
        entered.wait()
        running_meanwhile = not finished
        runner.join()
    finally:
        sys.setswitchinterval(switch_interval)
    assert running_meanwhile, "the run held the interpreter's lock until it ended"


def test_runs_on_threads_are_the_runs_one_after_another():
    sheets = [("I 2-1", {5: s}) for s in (0.01, 0.02, 0.04)] + [("II 3-4", {1: 150})]
    alone = [cgene.run(figure, rows, seed=3).data for figure, rows in sheets]
    with concurrent.futures.ThreadPoolExecutor(len(sheets)) as pool:
        together = list(pool.map(lambda sheet: cgene.run(*sheet, seed=3).data, sheets))
    assert together == alone
