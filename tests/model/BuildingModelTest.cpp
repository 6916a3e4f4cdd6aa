#include "model/BuildingModel.h"

#include "buildingfile/BuildingFile.h"
#include "engine/UserError.h"

#include <gtest/gtest.h>

namespace {

TBuilding SmallBuilding() {
    TBuilding b = DefaultBuilding();
    b.Levels.resize(5); // Ground, floors 1..3, Roof
    for (std::size_t i = 0; i < b.Levels.size(); ++i)
        b.Levels[i] = {4.0 + static_cast<double>(i), 40, 30};
    b.Hb = 22; // 4 + 5 + 6 + 7
    b.Height = RoofLevel(b.Levels);
    return b;
}

} // namespace

TEST(BuildingModel, KeystrokesIntoOneFieldAreOneUndoStepAndUndoActsAcrossFields) {
    TBuildingModel model('.');
    for (const char* text : {"4", "40"})
        model.SetFieldText(TField::Breadth, text);
    for (const char* text : {"3", "30"})
        model.SetFieldText(TField::Depth, text);
    // Undo takes back the last edit, Depth, whatever field the user is in.
    model.Undo();
    EXPECT_EQ(model.FieldText(TField::Depth), "46.9");
    EXPECT_EQ(model.FieldText(TField::Breadth), "40");
    model.Undo();
    EXPECT_EQ(model.FieldText(TField::Breadth), "46.9");
    EXPECT_FALSE(model.CanUndo());
    model.Redo();
    model.Redo();
    EXPECT_EQ(model.FieldText(TField::Breadth), "40");
    EXPECT_EQ(model.FieldText(TField::Depth), "30");
    // After a break (the field lost the focus), typing into it again is a step of its own.
    model.BreakMerge();
    model.SetFieldText(TField::Depth, "31");
    model.Undo();
    EXPECT_EQ(model.FieldText(TField::Depth), "30");
    // Typed back to what it was ("1" on the way to "10" again): no step that undoes nothing.
    model.SetChoice(TChoice::ReturnPeriod, 1);
    model.BreakMerge();
    model.SetChoice(TChoice::ReturnPeriod, 0, true);
    model.SetChoice(TChoice::ReturnPeriod, 1, true);
    model.Undo();
    EXPECT_EQ(model.Choice(TChoice::ReturnPeriod), 0);
}

TEST(BuildingModel, UndoKeepsTheLastStepsUpToItsLimit) {
    TBuildingModel model('.');
    for (std::size_t i = 0; i < TBuildingModel::MaxUndoSteps + 5; ++i)
        model.SetCell(GridBreadthColumn, 1, std::to_string(i + 10));
    std::size_t undone = 0;
    while (model.CanUndo()) {
        model.Undo();
        ++undone;
    }
    EXPECT_EQ(undone, TBuildingModel::MaxUndoSteps);
    EXPECT_EQ(model.Cell(GridBreadthColumn, 1), "14"); // the five oldest steps are forgotten
    model.Redo();
    EXPECT_EQ(model.Cell(GridBreadthColumn, 1), "15");
}

TEST(BuildingModel, LoweringTheStoreyCountHidesFloorsAndRaisingItBringsThemBack) {
    TBuildingModel model('.');
    model.Load(SmallBuilding(), "small.json");
    ASSERT_EQ(model.StoreyCount(), 3);
    bool restored = true;
    ASSERT_TRUE(model.SetStoreyCount(1, &restored));
    EXPECT_FALSE(restored);
    EXPECT_EQ(model.Cell(GridFloorHeightColumn, 3), "8"); // the Roof moved down with its cells
    ASSERT_TRUE(model.SetStoreyCount(4, &restored));
    EXPECT_TRUE(restored);
    EXPECT_EQ(model.Cell(GridFloorHeightColumn, 3), "6"); // floor 2 came back
    EXPECT_EQ(model.Cell(GridFloorHeightColumn, 5), "");  // floor 4 was never typed
    EXPECT_EQ(model.Cell(GridFloorHeightColumn, 6), "8"); // the Roof
    EXPECT_FALSE(model.SetStoreyCount(0));
    EXPECT_FALSE(model.SetStoreyCount(MaxStoreyCount + 1));
    model.Undo();
    model.Undo();
    EXPECT_EQ(model.StoreyCount(), 3);
    EXPECT_EQ(model.Cell(GridFloorHeightColumn, 3), "6");
}

TEST(BuildingModel, InsertAndDeleteMoveTypedRowsOnly) {
    TBuildingModel model('.');
    model.Load(SmallBuilding(), "small.json");
    ASSERT_TRUE(model.InsertStorey(3)); // above floor 1
    EXPECT_EQ(model.StoreyCount(), 4);
    EXPECT_EQ(model.Cell(GridFloorHeightColumn, 3), "");
    EXPECT_EQ(model.Cell(GridFloorHeightColumn, 4), "6");
    // Z and Ze are no cells of the model: nothing computed moves with a row.
    EXPECT_EQ(model.CalculationInputs().Grid[4][GridZColumn], "");
    EXPECT_FALSE(model.DeleteStorey(1)); // Ground
    EXPECT_FALSE(model.DeleteStorey(6)); // Roof
    ASSERT_TRUE(model.DeleteStorey(3));
    EXPECT_EQ(model.Cell(GridFloorHeightColumn, 3), "6");
    model.Undo();
    model.Undo();
    EXPECT_EQ(model.CalculationInputs().Grid, [] {
        TBuildingModel fresh('.');
        fresh.Load(SmallBuilding(), "small.json");
        return fresh.CalculationInputs().Grid;
    }());
}

// A level's own point and node belong to the level: inserting or deleting a
// storey below it moves them with it, as its typed cells move.
TEST(BuildingModel, LevelPointsAndNodesMoveWithTheirLevel) {
    TBuilding b = SmallBuilding();
    b.StoreyLoads = TStoreyLoadSettings{};
    b.StoreyLoads->LevelCentres = {{1, {1, 1}}, {2, {2, 2}}, {3, {3, 3}}, {RoofLevelKey, {9, 9}}};
    b.StoreyLoads->LevelNodes = {{1, 101}, {2, 102}, {3, 103}, {RoofLevelKey, 109}};
    TBuildingModel model('.');
    model.Load(b, "small.json");
    auto points = [&model] { return model.StoreyLoadSettings().LevelCentres; };
    auto nodes = [&model] { return model.StoreyLoadSettings().LevelNodes; };
    using TPoints = std::map<int, TPlanPoint>;
    using TNodes = std::map<int, int>;

    ASSERT_TRUE(model.InsertStorey(3)); // a new floor 2 above floor 1
    EXPECT_EQ(points(), (TPoints{{1, {1, 1}}, {3, {2, 2}}, {4, {3, 3}}, {RoofLevelKey, {9, 9}}}));
    EXPECT_EQ(nodes(), (TNodes{{1, 101}, {3, 102}, {4, 103}, {RoofLevelKey, 109}}));

    ASSERT_TRUE(model.DeleteStorey(4)); // floor 3, once floor 2
    EXPECT_EQ(points(), (TPoints{{1, {1, 1}}, {3, {3, 3}}, {RoofLevelKey, {9, 9}}}));
    EXPECT_EQ(nodes(), (TNodes{{1, 101}, {3, 103}, {RoofLevelKey, 109}}));

    model.Undo();
    model.Undo();
    EXPECT_EQ(model.StoreyLoadSettings(), *b.StoreyLoads);

    // Floors above a lowered count keep theirs, and move up with the hidden
    // rows when a pasted block adds storeys below them.
    ASSERT_TRUE(model.SetStoreyCount(2));
    EXPECT_EQ(model.PasteBlock(GridFloorHeightColumn, 4, "3\n3\n", true), "");
    EXPECT_EQ(model.StoreyCount(), 3);
    ASSERT_TRUE(model.SetStoreyCount(4));
    EXPECT_EQ(model.Cell(GridFloorHeightColumn, 5), "7"); // floor 3 came back as floor 4
    EXPECT_EQ(nodes(), (TNodes{{1, 101}, {2, 102}, {4, 103}, {RoofLevelKey, 109}}));
}

TEST(BuildingModel, PasteRefusesWhatWouldBeLostOrIsNoNumber) {
    struct TCase {
        const char* Name;
        int Col, Row;
        const char* Block;
        const char* RefusalStart; // empty: pasted
    };
    const TCase cases[] = {
        {"three columns at the floor height", GridFloorHeightColumn, 1, "3.5\t41\t31\n", ""},
        {"three columns at B lose D", GridBreadthColumn, 1, "3.5\t41\t31\n",
         "Paste refused: the block has 3 columns, but only 2 typed columns lie from \"B(m)\""},
        {"a header row", GridFloorHeightColumn, 1, "Floor height\tB\n3\t4\n",
         "Paste refused: the block's row 1, column 1 holds 'Floor height'"},
        {"a comma where the point is the separator", GridBreadthColumn, 2, "4,5\n",
         "Paste refused: the block's row 1, column 1 holds '4,5'"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TBuildingModel model('.');
        model.Load(SmallBuilding(), "small.json");
        const TInputTexts before = model.CalculationInputs();
        const std::string refusal = model.PasteBlock(c.Col, c.Row, c.Block, false);
        EXPECT_EQ(refusal.substr(0, std::string(c.RefusalStart).size()), c.RefusalStart);
        if (*c.RefusalStart) {
            EXPECT_EQ(model.CalculationInputs().Grid, before.Grid);
            EXPECT_FALSE(model.CanUndo());
        } else {
            EXPECT_EQ(model.Cell(GridDepthColumn, c.Row), "31");
        }
    }
}

TEST(BuildingModel, ALongBlockAddsTheStoreysItNeedsAsOneUndoStep) {
    TBuildingModel model('.');
    model.Load(SmallBuilding(), "small.json");
    std::string block;
    for (int i = 0; i < 8; ++i)
        block += "3.2\t20\t20\n";
    // Rows 2..9: the Roof is the block's last row.
    EXPECT_EQ(model.StoreysNeededForPaste(2, block), 4);
    EXPECT_EQ(model.PasteBlock(GridFloorHeightColumn, 2, block, true), "");
    EXPECT_EQ(model.StoreyCount(), 7);
    EXPECT_EQ(model.Cell(GridBreadthColumn, 9), "20");
    EXPECT_EQ(model.Cell(GridFloorHeightColumn, 1), "4");
    model.Undo();
    EXPECT_EQ(model.StoreyCount(), 3);
}

TEST(BuildingModel, HbFollowsTheRoofLevelUntilTyped) {
    TBuildingModel model('.');
    EXPECT_TRUE(model.State().HbFollowsRoof);
    EXPECT_EQ(model.FieldText(TField::Hb), "295.100");
    model.SetCell(GridFloorHeightColumn, 1, "8");
    EXPECT_EQ(model.FieldText(TField::Hb), "296.100");
    // Without a roof level Hb is blank as H is, and comes back with it.
    for (const char* noHeight : {"", "8x"}) {
        model.SetCell(GridFloorHeightColumn, 1, noHeight);
        EXPECT_EQ(model.FieldText(TField::Height), "") << noHeight;
        EXPECT_EQ(model.FieldText(TField::Hb), "") << noHeight;
        EXPECT_TRUE(model.State().HbFollowsRoof) << noHeight;
    }
    model.SetCell(GridFloorHeightColumn, 1, "8");
    EXPECT_EQ(model.FieldText(TField::Hb), "296.100");
    model.SetFieldText(TField::Hb, "250");
    EXPECT_FALSE(model.State().HbFollowsRoof);
    model.SetCell(GridFloorHeightColumn, 1, "9");
    EXPECT_EQ(model.FieldText(TField::Hb), "250");

    // A file's Hb equal to its roof level follows it; another stays.
    TBuilding b = SmallBuilding();
    model.Load(b, "a.json");
    EXPECT_TRUE(model.State().HbFollowsRoof);
    b.Hb = 20;
    model.Load(b, "b.json");
    EXPECT_FALSE(model.State().HbFollowsRoof);
}

TEST(BuildingModel, OpenSaveRoundTripAndTheModifiedMark) {
    TBuildingModel model(',');
    TBuilding b = SmallBuilding();
    b.Project = TProjectInfo{"Harbour", "Tower 2", "J-1", "", "", "", "", "A", {}};
    model.Load(b, "b.json");
    EXPECT_EQ(model.FieldText(TField::Nx), "0,147"); // the user's separator
    EXPECT_FALSE(model.IsModified());
    EXPECT_EQ(model.ToBuilding(), b);
    model.SetFieldText(TField::Nx, "0,1470"); // the same number
    EXPECT_FALSE(model.IsModified());
    model.SetFieldText(TField::Nx, "0,15");
    EXPECT_TRUE(model.IsModified());
    model.Undo();
    model.Undo();
    EXPECT_FALSE(model.IsModified());
    model.SetProject(std::nullopt);
    EXPECT_TRUE(model.IsModified());
    model.MarkSaved("c.json");
    EXPECT_FALSE(model.IsModified());
    EXPECT_EQ(model.FilePath(), "c.json");

    model.SetCell(GridBreadthColumn, 2, "4x");
    try {
        (void)model.ToBuilding();
        FAIL() << "a cell that is no number was saved";
    } catch (const TUserError& e) {
        EXPECT_TRUE(e.Place().IsGridCell());
    }
}

// The wind tunnel loads accepted are the building's: an undo step of their
// own, saved and opened with it, modified only by what they hold. A storey
// inserted or a floor height changed since leaves them as they are, and says
// they no longer fit.
TEST(BuildingModel, WindTunnelLoadsAreAnUndoableSettingThatMustFitTheStoreyGrid) {
    TBuildingModel model('.');
    const TBuilding b = SmallBuilding();
    model.Load(b, "b.json");
    TTunnelInput loads;
    loads.Tested.StoreyCount = 3;
    loads.Tested.Cases = {TTunnelCase{"WT000"}, TTunnelCase{"WT090"}};
    loads.Tested.Cases[0].Fx[5] = 1200;
    loads.DeclaredBeyondScope = true;
    loads.Z = {0, 0, 4, 9, 15, 22}; // row 0 unused

    model.SetWindTunnel(loads);
    ASSERT_NE(model.WindTunnel(), nullptr);
    EXPECT_EQ(*model.WindTunnel(), loads);
    EXPECT_TRUE(model.IsModified());
    EXPECT_EQ(model.ToBuilding().WindTunnel, loads);
    EXPECT_EQ(model.WindTunnelFault(), "");
    model.SetWindTunnel(loads); // the same loads again: no step
    model.Undo();
    EXPECT_EQ(model.WindTunnel(), nullptr);
    EXPECT_FALSE(model.IsModified());
    EXPECT_FALSE(model.CanUndo());
    model.Redo();
    model.MarkSaved("b.json");

    // Opened again from what was saved: the same loads, nothing modified.
    TBuildingModel reopened('.');
    reopened.Load(model.ToBuilding(), "b.json");
    ASSERT_NE(reopened.WindTunnel(), nullptr);
    EXPECT_EQ(*reopened.WindTunnel(), loads);
    reopened.SetWindTunnel(loads);
    EXPECT_FALSE(reopened.CanUndo());

    ASSERT_TRUE(model.InsertStorey(3));
    EXPECT_EQ(*model.WindTunnel(), loads);
    EXPECT_NE(model.WindTunnelFault().find("given for 3 storeys and the building has 4"),
              std::string::npos)
        << model.WindTunnelFault();
    for (int col : {GridFloorHeightColumn, GridBreadthColumn, GridDepthColumn})
        model.SetCell(col, 3, "30");
    EXPECT_EQ(model.ToBuilding().WindTunnel, loads); // saved as they are
    for (int step = 0; step < 4; ++step)
        model.Undo();
    EXPECT_EQ(model.StoreyCount(), 3);
    EXPECT_EQ(model.WindTunnelFault(), "");
    // A floor height typed anew moves every level above it: by half a
    // millimetre the loads still fit, by two they do not.
    model.SetCell(GridFloorHeightColumn, 2, "5.0005");
    EXPECT_EQ(model.WindTunnelFault(), "");
    model.SetCell(GridFloorHeightColumn, 2, "5.002");
    EXPECT_NE(model.WindTunnelFault().find("level 2 was at 9.000 m and is now at 9.002 m"),
              std::string::npos)
        << model.WindTunnelFault();
    model.Undo();
    model.Undo();

    model.SetWindTunnel(std::nullopt); // cleared
    EXPECT_EQ(model.WindTunnel(), nullptr);
    EXPECT_TRUE(model.IsModified());
    EXPECT_FALSE(model.ToBuilding().WindTunnel.has_value());
    model.Undo();
    EXPECT_EQ(*model.WindTunnel(), loads);
    EXPECT_FALSE(model.IsModified());
}
