/*
 * Lays out the torsion sheet for TResultSheet, with neither title nor moments, so the moment
 * controls are not created.
 */
#include "Unit8.h"

namespace {
TSheetLayout Layout() {
    TSheetLayout l;
    l.OuterSize = {1046, 562};
    l.GridName = "StringGrid3";
    l.Grid = {3, 3, 734, 478};
    l.ImageName = "Image1";
    l.Panel = {744, 0};
    l.Button = {608, 488};
    return l;
}
} // namespace

TForm8::TForm8(const TResultSources& sources, QWidget* over)
    : TResultSheet(TSheetId::Torsion, Layout(), sources, over) {}
