#pragma once
// What the design report says, Qt-free: its title page, its sections in
// order, each a run of headings, paragraphs, formulas, tables, the Check log
// and the places of its drawings, every text and value already written out.
// It is made from one calculation alone (with the title block, the date and
// the program's version), so the report cannot show a number its inputs did
// not give. drawing/DesignReportPages lays it out on A4 pages and paints it.

#include "engine/Calculation.h"
#include "engine/CheckLogLines.h"
#include "engine/ProjectInfo.h"
#include "engine/StoreyLoads.h"
#include "engine/WindTunnel.h"
#include "report/CaseNames.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

// The report's title with the paragraph that says what it is.
struct TReportTitle {
    std::string Text;
    std::string Lead;
};

struct TReportSubheading {
    std::string Text;
};

// A paragraph. An emphasised one is bold; its colour says that a limit of
// the method is satisfied (Green) or exceeded (Red).
enum class TReportTextStyle { Body, Emphasis, Formula };
struct TReportText {
    std::string Text;
    TReportTextStyle Style = TReportTextStyle::Body;
    TLogColour Colour = TLogColour::Default;
};

// Text to the left, numbers to the right, symbols centred.
enum class TReportAlign { Left, Centre, Right };

// A table; its caption and header row are repeated, the caption with
// "(continued)", on every page it spans.
struct TReportTable {
    std::string Caption; // empty for none
    std::vector<std::string> Header;
    std::vector<TReportAlign> Align; // per column
    std::vector<std::vector<std::string>> Rows;
    bool LastRowIsTotal = false; // the last row holds the totals
    // Across the page's width, else as wide as its texts (a small table of values).
    bool FullWidth = true;
    std::vector<double> ColumnShares; // the least share of the width per column; empty for none
};

// The Check log as the calculation wrote it: colours, bold, blank lines.
struct TReportCheckLog {
    std::vector<TCheckLogLine> Lines; // texts trimmed; an empty one is a gap
};

// "Contents": the sections' headings with the page each starts on, known
// once the report is laid out.
struct TReportContents {};

// The comfort chart with the peak's point (the verdicts of every case stand
// before it, in the comfort table and its sentences).
struct TReportComfort {};

// Load diagrams on one page, in rows: each draws the storey values of a
// sheet against the levels.
struct TReportLoadDiagram {
    TSheetId Sheet;
    std::string Quantity; // "Wind +X1: storey force Fz"
    std::string Unit;     // "kN"
};
struct TReportLoadDiagrams {
    std::vector<std::vector<TReportLoadDiagram>> Rows;
};

// The key plan: the building's plan seen from above with North up, its axes
// X1 and X2, and the four wind cases as arrows coming from their bearings.
// Bearings are in degrees clockwise from North.
enum class TPlanOutline { Rectangle, RoundedRectangle, Circle };
struct TReportKeyPlanWind {
    double FromBearing = 0; // where the case's wind comes from
    std::string Name;       // "Wind +X1"
    std::string Detail;     // "from 45°, Sθ = 0.84"
};
struct TReportKeyPlan {
    double X1Bearing = 0;            // where +X1 points; +X2 points 90° anticlockwise of it
    double AlongX1 = 0, AlongX2 = 0; // m, the plan's extent along each axis (D and B)
    TPlanOutline Outline = TPlanOutline::Rectangle;
    double CornerRadius = 0;               // m, of a rounded outline
    std::string AlongX1Label;              // "D = 46.9 m"
    std::string AlongX2Label;              // "B = 46.9 m"
    std::string ThetaLabel;                // "θ = 45°"
    std::string Caption;                   // under the figure
    std::vector<TReportKeyPlanWind> Winds; // +X1, +X2, −X1, −X2
};

// Storey shears over the height, in panels side by side (one per axis): each
// series a line through its levels' (V, Z), the shear across, Z up.
struct TReportShearSeries {
    std::string Name;          // "Standard Method (largest of ±X1)"
    std::vector<double> Z;     // m, the levels from the Roof down to Ground
    std::vector<double> Shear; // kN, the storey shear at each
    enum class TStyle { Reference, Tested, Adopted } Style = TStyle::Reference;
};
struct TReportShearPanel {
    std::string Title; // "Along X1"
    std::vector<TReportShearSeries> Series;
};
struct TReportShearPlot {
    std::vector<TReportShearPanel> Panels;
    std::string Caption; // under the figure
};

using TReportBlock = std::variant<TReportTitle, TReportSubheading, TReportText, TReportTable,
                                  TReportCheckLog, TReportContents, TReportComfort,
                                  TReportLoadDiagrams, TReportKeyPlan, TReportShearPlot>;

// A numbered section, listed in the contents.
struct TReportSection {
    std::string Heading; // "1. Inputs"
    // Where it begins: on a page of its own; on a new page unless at least
    // half the page is still free; or straight after the section before.
    enum class TStart { NewPage, NewPageUnlessHalfFree, Running };
    TStart Start = TStart::NewPage;
    std::vector<TReportBlock> Blocks;
};

struct TDesignReportContent {
    std::string Title;       // the document's title
    std::string Creator;     // the program and its version: "Tavorel 0.1.0"
    std::string HeaderTitle; // every page's header, left: see DesignReportHeaderTitle
    std::string HeaderDate;  // every page's header, right
    std::string Footer;      // every page's footer, left: the program and the code applied
    // On the title page and in every page's header when the Check log has red
    // lines: "Not for design: …"; empty otherwise.
    std::string Warning;
    std::vector<TReportBlock> TitlePage;
    std::vector<TReportSection> Sections;
};

// The report of `calculation`. `project` is the title block (none: every
// field empty), `date` the report's date as printed ("2026-12-17"),
// `factors` those the building's load combinations are exported with. Throws
// TUserError where the result texts do (a zero divisor in a ratio).
// With `tunnel`, a check of wind tunnel loads against the Code's minimum made
// from the same calculation, the report gains section 7 on it and says in
// its assumptions how §6.4 was read.
TDesignReportContent BuildDesignReportContent(const TCalculation& calculation,
                                              const std::optional<TProjectInfo>& project,
                                              const std::string& date,
                                              const std::string& programVersion,
                                              const TCombinationFactors& factors = Table21Factors,
                                              const TTunnelCheck* tunnel = nullptr);

// The building file as the report names it: its name; "unsaved changes to
// NAME" when the inputs calculated were not those of the file; empty for a
// building never saved.
std::string ReportedBuildingFile(const TCalculation& calculation);

// The page header's left-hand text: job number, revision, project and
// building from the title block, then the building file as
// ReportedBuildingFile names it; "New building" when there is none of them.
std::string DesignReportHeaderTitle(const TCalculation& calculation,
                                    const std::optional<TProjectInfo>& project);
