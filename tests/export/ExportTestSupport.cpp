/*
 * Makes results and a matching storey grid from simple formulas, and checks a workbook that was
 * read back against the blocks it should show. The check works in both directions: each expected
 * text is looked up at its place, and the final count of cells rules out extras.
 */
#include "tests/export/ExportTestSupport.h"

#include "engine/NumberText.h"

#include <gtest/gtest.h>

// The values change with the row, and many with the case or axis, so a shifted row or swapped
// column shows up in a comparison.
TSyntheticBuilding MakeBuilding(int storeyCount) {
    TSyntheticBuilding b;
    TDesignResults& r = b.Results;
    r.Input.StoreyCount = storeyCount;
    // A low, stiff building: the along-wind loads are not modified.
    r.Input.B = r.Input.D = 46.9;
    r.Input.H = 20;
    r.Input.Nx = r.Input.Ny = 1;
    // The storeys plus the Ground in row 1 and the Roof in the last row.
    const int rows = storeyCount + 2;
    for (int row = 1; row <= rows; ++row) {
        r.Profile.Qoz[row] = 1.25 + 0.001 * row;
        for (int c = 0; c < 4; ++c) {
            TWindCase& wc = r.Cases[c];
            wc.Qz[row] = 2.5 + c + 0.002 * row;
            wc.Wz[row] = (row - 2) * 10.125 + c; // negative in the Ground row
            wc.Fz[row] = (row - 2) * 41.0625 - c;
        }
        for (int a = 0; a < 2; ++a) {
            r.Axes[a].Sqz[row] = 0.75 + 0.0005 * row + a;
            r.Axes[a].Eccentricity[row] = 2.345 + a;
        }
        r.Torsion.DeltaTz[row] = 100.5 * row;
        r.Torsion.T[row] = 1234.5678 * row;
    }
    // Has to follow the loop, which gives this row 100.5.
    r.Torsion.DeltaTz[1] = -0.0001; // prints as "-0.000"
    // Set on its own, not summed from Fz, so the total and the rows don't agree.
    for (TWindCase& wc : r.Cases)
        wc.FzTotal = 98765.4321;
    r.Torsion.TTotal = -4321.0;

    // The grid needs its rows before the cells are set.
    ResizeStoreyGrid(b.Grid.Texts(), storeyCount);
    for (int row = 1; row <= rows; ++row) {
        b.Grid.SetCellText(1, row, row == rows ? "0.000" : "4.200");
        b.Grid.SetCellText(2, row, "46.9");
        b.Grid.SetCellText(3, row, "46.9");
        r.Profile.Z[row] = 4.2 * (row - 1);
        r.Profile.Ze[row] = 10.0 + 4.2 * (row - 1);
        // Taken from the results at three decimals so that grid and results agree: row 3 has Z
        // 8.400 and Ze 18.400.
        b.Grid.SetCellText(4, row, FormatFixed(r.Profile.Z[row], 3, '.'));
        b.Grid.SetCellText(5, row, FormatFixed(r.Profile.Ze[row], 3, '.'));
    }
    return b;
}

TCalculation TSyntheticBuilding::Calculation() const {
    TCalculation calculation;
    calculation.Inputs = Grid.Texts();
    calculation.Results = Results;
    return calculation;
}

void ExpectWorkbookShows(const TReadWorkbook& workbook, const std::vector<TWorkbookBlock>& blocks,
                         char decimalSeparator) {
    size_t expectedCells = 0;
    for (const TWorkbookBlock& block : blocks) {
        if (block.Title) {
            ++expectedCells;
            const TReadCell* title = workbook.At(block.FirstRow, 1);
            EXPECT_TRUE(title && title->Type == "text" && title->Text == *block.Title)
                << "title \"" << *block.Title << "\" expected in row " << block.FirstRow;
        }
        // A title takes the block's first row and moves the table down by one: with FirstRow 5,
        // the first table cell is in row 6, column 1.
        const int top = block.Title ? block.FirstRow + 1 : block.FirstRow;
        for (size_t i = 0; i < block.Table.size(); ++i) {
            for (size_t j = 0; j < block.Table[i].size(); ++j) {
                const std::string& text = block.Table[i][j];
                const int row = top + static_cast<int>(i);
                const int col = static_cast<int>(j) + 1;
                const TReadCell* cell = workbook.At(row, col);
                // The cell must be absent; one that exists with empty text fails. It is not
                // counted.
                if (text.empty()) {
                    EXPECT_EQ(cell, nullptr)
                        << "row " << row << " col " << col << " should be empty";
                    continue;
                }
                // Counted before the lookup, so a missing cell also upsets the final count.
                ++expectedCells;
                if (!cell) {
                    ADD_FAILURE() << "row " << row << " col " << col << " is empty, expected \""
                                  << text << "\"";
                    continue;
                }
                // Compares what the cell displays with the given separator, not the stored value.
                EXPECT_EQ(ShownText(*cell, decimalSeparator), text)
                    << "row " << row << " col " << col;
            }
        }
    }
    EXPECT_EQ(workbook.Cells.size(), expectedCells) << "cells outside the titles and tables";
}
