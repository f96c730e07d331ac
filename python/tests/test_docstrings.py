"""Every example of the package's docstrings runs and shows what it says."""

import doctest
import warnings

import pytest

import cgene
from cgene import _errors, _figures, _runs, _sweeps, _tables

MODULES = [cgene, _errors, _figures, _runs, _sweeps, _tables]


@pytest.mark.parametrize("module", MODULES, ids=lambda module: module.__name__)
def test_examples_run_as_written(module):
    with warnings.catch_warnings():
        warnings.simplefilter("error")  # an example that warns is a wrong example
        outcome = doctest.testmod(
            module,
            extraglobs={"cgene": cgene},
            optionflags=doctest.ELLIPSIS | doctest.NORMALIZE_WHITESPACE,
        )
    assert outcome.failed == 0

