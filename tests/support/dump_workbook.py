"""Prints every non-empty cell of the first worksheet of each .xlsx workbook
named on the command line, as one JSON list in the same order; the cells of
any further worksheets follow under "otherSheets", by name.

An independent reader for the export tests: what a spreadsheet application
would load, as openpyxl sees it.
"""
import json
import sys

import openpyxl


def cell_type(value):
    if isinstance(value, bool):
        return "bool"
    if isinstance(value, (int, float)):
        return "number"
    if isinstance(value, str):
        return "text"
    return type(value).__name__


def sheet_cells(sheet):
    cells = []
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is None:
                continue
            cells.append({
                "row": cell.row,
                "col": cell.column,
                "type": cell_type(cell.value),
                "value": cell.value,
                "format": cell.number_format,
                "comment": cell.comment.text if cell.comment else "",
            })
    return cells


def dump(path):
    workbook = openpyxl.load_workbook(path)
    others = {sheet.title: sheet_cells(sheet) for sheet in workbook.worksheets[1:]}
    return {"sheets": workbook.sheetnames, "cells": sheet_cells(workbook.worksheets[0]),
            "otherSheets": others}


if __name__ == "__main__":
    # One interpreter for all files: starting it costs more than reading them.
    json.dump([dump(path) for path in sys.argv[1:]], sys.stdout)
