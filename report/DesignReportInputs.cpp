// Section 1 of the design report: every input as calculated, the key plan
// of the wind directions and the storey table.

#include "report/DesignReportWriter.h"

#include "engine/CheckAndCalculate.h"
#include "engine/InputDescriptions.h"

#include <string>
#include <utility>

namespace DesignReport {

namespace {

// The convention of the wind directions, in words and as a figure: the
// bearing each case's wind comes from decides its Sθ.
void KeyPlan(TReportWriter& w) {
    const TDesignResults& r = w.Results;
    const TDesignInput& in = r.Input;
    const bool circular = in.BuildingShape == TBuildingShape::Circular;
    w.Para("Wind directions (Figure 1.1, the plan seen from above with North up): θ = " +
           w.Input(TField::WindDirection) +
           " degrees is the compass bearing, clockwise from North, from which the wind of "
           "case +X1 comes; the wind of +X2 comes from θ − 90, of −X1 from θ + 180 and of −X2 "
           "from θ + 90 degrees, each brought into 0 to 360. A case's wind blows along its "
           "axis in the sense its name gives (+X1 along +X1), so +X1 points to the bearing "
           "θ + 180 and +X2 to θ + 90. B is the plan's width along X2, across the wind of "
           "axis X1; D its depth along X1. Each case's directional factor Sθ is read from "
           "Table 2.1 at the bearing its wind comes from (section 2.3)" +
           (circular ? "; a circular building takes Sθ = 1 in every direction." : "."));
    TReportKeyPlan plan;
    plan.X1Bearing = CaseDirection(in.Theta + 180, TWindCaseId::PlusX1);
    plan.AlongX1 = circular ? in.B : in.D;
    plan.AlongX2 = in.B;
    plan.Outline = circular                                ? TPlanOutline::Circle
                   : in.CornerType == TCornerType::Rounded ? TPlanOutline::RoundedRectangle
                                                           : TPlanOutline::Rectangle;
    plan.CornerRadius = plan.Outline == TPlanOutline::RoundedRectangle ? in.CornerR : 0;
    plan.AlongX1Label = circular ? "diameter B = " + w.Input(TField::Breadth) + " m"
                                 : "D = " + w.Input(TField::Depth) + " m";
    plan.AlongX2Label = circular ? "" : "B = " + w.Input(TField::Breadth) + " m";
    plan.ThetaLabel = "θ = " + w.Input(TField::WindDirection) + "°";
    for (TWindCaseId c : AllWindCases) {
        const TWindCase& wc = r.Case(c);
        plan.Winds.push_back(
            {wc.Direction, std::string("Wind ") + CaseName(c),
             "from " + w.F(wc.Direction, AngleDecimals) + "°, Sθ = " + w.F(wc.STheta, 4)});
    }
    std::string outline;
    if (in.BuildingShape == TBuildingShape::Irregular)
        outline = " The irregular plan is drawn as its B × D envelope.";
    else if (!circular && in.CornerType == TCornerType::CutOuts)
        outline = " The corner cut-outs (w = " + w.Input(TField::CornerW) +
                  " m, θc = " + w.Input(TField::CornerTheta) + "°) are not drawn.";
    plan.Caption = "Figure 1.1 Key plan: North, θ, the axes X1 and X2 and the four wind "
                   "cases, each arrow coming from the bearing of its wind, with its Sθ "
                   "(Table 2.1). The plan is drawn to scale from the overall B and D." +
                   outline;
    w.Add(std::move(plan));
}

// Every field is listed, the corner dimensions too: a checker sees what
// was typed even where the corner type leaves it unused.
std::string NotUsed(const TReportWriter& w, TInputId input) {
    if (input.IsChoice)
        return {};
    const TCornerType corner = w.Results.Input.CornerType;
    switch (input.Field) {
    case TField::CornerW:
    case TField::CornerTheta:
        return corner == TCornerType::CutOuts ? "" : " (not used)";
    case TField::CornerR:
        return corner == TCornerType::Rounded ? "" : " (not used)";
    default:
        return {};
    }
}

// The value calculated with: a list's chosen item, every number as the
// report cites it (the storey count and the roof level as the calculation
// counted and computed them).
std::string InputValue(const TReportWriter& w, TInputId input) {
    if (input.IsChoice)
        return ChoiceItemText(input.Choice,
                              w.Calculation.Inputs.Choices[static_cast<int>(input.Choice)]);
    return w.Input(input.Field);
}

} // namespace

// Every input as it was calculated, in the order a building is described.
void WriteInputs(TReportWriter& w) {
    TReportTable t;
    t.Caption = "Table 1.1 Building data";
    t.Header = {"Quantity", "Symbol", "Value", "Unit"};
    t.Align = {TReportAlign::Left, TReportAlign::Centre, TReportAlign::Right, TReportAlign::Left};
    t.ColumnShares = {0.6, 0.1, 0.18, 0.12};
    for (TInputId input : DescribedInputs) {
        const TInputDescription& d = Describe(input);
        t.Rows.push_back(
            {d.Quantity + NotUsed(w, input), d.Symbol, InputValue(w, input), UnitText(d)});
    }
    w.Add(std::move(t));

    KeyPlan(w);

    w.Para("Storeys: Ground first, the floors 1 to N, the Roof last. The floor height is that "
           "from a level to the next one up; Z is the level above ground and Ze its effective "
           "height (section 2.1).");
    TReportTable storeys = SheetColumns(w, "Table 1.2 Storey table", TSheetId::PlusX1,
                                        {GridLabelColumn, GridFloorHeightColumn, GridBreadthColumn,
                                         GridDepthColumn, GridZColumn, GridZeColumn},
                                        false);
    // Each level's own force coefficient (§4.2.2), as the wind of each axis sees it.
    storeys.Header.push_back("Cf, axis X1");
    storeys.Header.push_back("Cf, axis X2");
    storeys.Align.push_back(TReportAlign::Right);
    storeys.Align.push_back(TReportAlign::Right);
    for (std::size_t i = 0; i < storeys.Rows.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        storeys.Rows[i].push_back(w.F(w.Results.Axis(TAxisId::X1).Cf[row], 3));
        storeys.Rows[i].push_back(w.F(w.Results.Axis(TAxisId::X2).Cf[row], 3));
    }
    w.Add(std::move(storeys));
}

} // namespace DesignReport
