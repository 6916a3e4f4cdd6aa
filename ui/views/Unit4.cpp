/*
 * Places the controls of the +X1 sheet and passes them to TResultSheet, which does the rest.
 */
#include "Unit4.h"

namespace {
TSheetLayout Layout() {
    TSheetLayout l;
    l.OuterSize = {1048, 568};
    l.GridName = "StringGrid1";
    // Ends at y = 24 + 449 = 473, leaving 7 pixels above the moment labels at 480.
    l.Grid = {3, 24, 734, 449};
    l.Panel = {752, 8};
    l.Button = {608, 488};
    l.HasTitle = true;
    l.Title = {8, 8};
    l.HasMoments = true;
    l.Across = {"Label3", {8, 480}, "Edit1", {8, 496}, "Label11", {136, 496}};
    l.Along = {"Label4", {224, 480}, "Edit2", {224, 496}, "Label12", {352, 496}};
    return l;
}
} // namespace

TForm4::TForm4(const TResultSources& sources, QWidget* over)
    : TResultSheet(TSheetId::PlusX1, Layout(), sources, over) {}
