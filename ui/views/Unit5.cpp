/*
 * Supplies the +X2 sheet's control positions and object names to TResultSheet, which builds and
 * fills it.
 */
#include "Unit5.h"

namespace {
TSheetLayout Layout() {
    TSheetLayout l;
    l.OuterSize = {1047, 568};
    l.GridName = "StringGrid2";
    // Ends at x = 3 + 742 = 745, 7 pixels short of the panel at 752.
    l.Grid = {3, 19, 742, 454};
    l.Panel = {752, 8};
    l.Button = {616, 488};
    l.HasTitle = true;
    l.Title = {8, 4};
    l.HasMoments = true;
    l.Across = {"Label3", {8, 484}, "Edit3", {8, 500}, "Label11", {136, 504}};
    l.Along = {"Label4", {224, 484}, "Edit4", {224, 500}, "Label12", {352, 504}};
    return l;
}
} // namespace

TForm5::TForm5(const TResultSources& sources, QWidget* over)
    : TResultSheet(TSheetId::PlusX2, Layout(), sources, over) {}
