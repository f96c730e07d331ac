"""What the package says when input is refused, tidied or a run shows a message."""

from __future__ import annotations

import warnings
from collections.abc import Iterable

from cgene._cgene import CgeneError

# Raised by the extension, shown as the package's own.
CgeneError.__module__ = "cgene"

__all__ = ["CgeneError", "RunMessageWarning", "TidiedSweepWarning", "TidiedValueWarning"]


class TidiedValueWarning(UserWarning):
    """A value typed into a row was kept as another number when its box was left: beyond the
    row's limits, or a fraction in a row of whole numbers. `row`, `name`, `typed` and `kept`
    say which."""

    def __init__(self, row: int, name: str, typed: str, kept: str) -> None:
        super().__init__(f'row {row} ({name}): "{typed}" was kept as "{kept}"')
        self.row = row
        self.name = name
        self.typed = typed
        self.kept = kept


class TidiedSweepWarning(UserWarning):
    """A sweep's values that the sheet tidies to one number are run once: `told` says which
    values were tidied to which, and how many distinct runs are left, as cgene-batch tells it
    ("values 0.5 and 1.25 were tidied to 2; 1 distinct run")."""

    def __init__(self, told: str) -> None:
        super().__init__(told)
        self.told = told


class RunMessageWarning(UserWarning):
    """A run showed a message box, a fault of its sheet or of its arithmetic; the points
    written before it are kept. `message` is the box's text."""

    def __init__(self, message: str) -> None:
        super().__init__(message)
        self.message = message


def warn_tidied(tidied: Iterable[tuple[int, str, str]], names: dict[int, str]) -> None:
    """A TidiedValueWarning for each (row, typed, kept) given, from the caller's caller."""
    for row, typed, kept in tidied:
        warnings.warn(TidiedValueWarning(row, names.get(row, ""), typed, kept), stacklevel=3)


def tell_message(message: str, strict: bool) -> None:
    """The message a run showed: a RunMessageWarning, or CgeneError when `strict`."""
    if strict:
        raise CgeneError(message)
    warnings.warn(RunMessageWarning(message), stacklevel=3)
