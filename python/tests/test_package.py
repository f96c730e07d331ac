"""The package keeps Python's conventions: its version, its typing and its docstrings."""

import ast
import importlib.metadata
import inspect
import pathlib
import re
import typing

import matplotlib.axes
import pandas

import cgene
import cgene._cgene as _cgene

PUBLIC_FUNCTIONS = [cgene.run, cgene.sweep, cgene.figure, cgene.figures, cgene.read_table,
                    cgene.Run.plot, cgene.Sweep.plot, cgene.Figure.row, cgene.Figure.run,
                    cgene.Figure.sweep, cgene.Figure.describe]


def test_version_is_cgene_batchs(batch):
    assert batch("--version").stdout.decode() == f"cgene-batch {cgene.__version__}\n"


def test_every_public_function_is_typed_and_names_each_parameter_in_its_docstring():
    for function in PUBLIC_FUNCTIONS:
        # The modules that the hints name only for type checkers.
        known = {**function.__globals__, "matplotlib": matplotlib, "pandas": pandas,
                 "Run": cgene.Run, "Sweep": cgene.Sweep}
        hints = typing.get_type_hints(function, globalns=known)
        parameters = [p for p in inspect.signature(function).parameters if p != "self"]
        assert "return" in hints, function.__qualname__
        for parameter in parameters:
            assert parameter in hints, f"{function.__qualname__}: {parameter}"
            assert f"`{parameter}`" in function.__doc__ or f"{parameter}:" in function.__doc__, (
                f"{function.__qualname__} does not say what {parameter} is"
            )


def test_the_package_is_marked_typed_and_its_stubs_name_every_verb_of_the_extension():
    folder = pathlib.Path(cgene.__file__).parent
    assert (folder / "py.typed").is_file()
    stubs = ast.parse((folder / "_cgene.pyi").read_text())
    declared = (ast.FunctionDef, ast.ClassDef)
    stubbed = {node.name for node in stubs.body if isinstance(node, declared)}
    stubbed |= {node.target.id for node in stubs.body if isinstance(node, ast.AnnAssign)}
    exposed = {name for name in vars(_cgene) if not name.startswith("__") or name == "__version__"}
    assert exposed == stubbed


def test_the_package_metadata_names_it_at_its_version():
    assert importlib.metadata.version("cgene") == cgene.__version__
    assert set(importlib.metadata.requires("cgene")) >= {"numpy", "pandas"}


def test_the_api_table_of_the_docs_names_every_public_name_with_its_parameters():
    page = pathlib.Path(__file__).parents[2] / "docs" / "python.md"
    section = page.read_text().split("\n## The API\n", 1)[1].split("\n## ", 1)[0]
    named = re.findall(r"^\| `([^`]+)` \|", section, re.M)
    assert sorted(re.sub(r"\(.*", "", name) for name in named) == sorted(cgene.__all__)
    for name in named:
        if "(" in name:
            function = getattr(cgene, name.split("(")[0])
            parameters = inspect.signature(function).parameters.values()
            written = ", ".join(
                p.name if p.default is p.empty else f"{p.name}={p.default!r}" for p in parameters
            )
            assert name == f"{function.__name__}({written})"
