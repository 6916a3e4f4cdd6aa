/*
 * Gives TResultSheet the positions for the -X1 sheet, which has moments but no title.
 */
#include "Unit6.h"

namespace {
TSheetLayout Layout() {
    TSheetLayout l;
    l.OuterSize = {1047, 568};
    l.GridName = "StringGrid1";
    // With no title above it, the grid starts at y = 8 and ends at 473.
    l.Grid = {11, 8, 734, 465};
    l.Panel = {752, 8};
    l.Button = {616, 488};
    l.HasMoments = true;
    l.Across = {"Label3", {16, 480}, "Edit1", {16, 496}, "Label11", {144, 496}};
    l.Along = {"Label4", {232, 480}, "Edit2", {232, 496}, "Label12", {360, 496}};
    return l;
}
} // namespace

TForm6::TForm6(const TResultSources& sources, QWidget* over)
    : TResultSheet(TSheetId::MinusX1, Layout(), sources, over) {}
