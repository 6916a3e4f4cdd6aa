// Any bytes as a building file: the reader refuses with TUserError or gives
// a building that writes and converts back to itself; an accepted building
// then goes through the calculation and the result texts as tavorel-cli
// runs it. Anything else (a crash, a sanitizer report, another exception)
// is a fault.

#include "buildingfile/BuildingFile.h"
#include "engine/Calculation.h"
#include "engine/CheckAndCalculate.h"
#include "engine/CheckLogLines.h"
#include "engine/InputDescriptions.h"
#include "engine/InputTexts.h"
#include "engine/StoreyLoads.h"
#include "engine/UserError.h"
#include "engine/WindTunnel.h"
#include "report/ResultTexts.h"
#include "report/StoreyLoadTexts.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void Require(bool condition) {
    if (!condition)
        std::abort();
}

void CalculateBuilding(const TBuilding& b) {
    TCalculation calculation;
    try {
        calculation = CalculateTexts(BuildingToInputTexts(b, '.'), '.');
    } catch (const TUserError&) {
        return; // refused by the calculation, as a window would show it
    }
    const TDesignResults& results = calculation.Results;
    try {
        BuildReportLines(
            results,
            {ChoiceText(b.StructureType), ChoiceText(b.BuildingShape), ChoiceText(b.ZoneType), "1"},
            '.');
    } catch (const TUserError&) {
    }
    for (TSheetId sheet : AllSheets) {
        const TSheetTable table = BuildSheetTable(calculation, sheet);
        Require(table.size() == b.Levels.size() + 2);
    }
    BuildPeakLines(results, "1", '.');
    // Settings the reader accepted suit the building they came with.
    if (b.StoreyLoads) {
        try {
            StoreyLoadsCsv(BuildStoreyLoads(results, *b.StoreyLoads));
        } catch (const TUserError&) {
            Require(false);
        }
    }
    // Tunnel loads the reader accepted are checked, or refused with a
    // message (given for another storey count, a component without a base
    // moment), never anything else.
    if (b.WindTunnel) {
        const TStoreyLoadSettings settings = b.StoreyLoads.value_or(TStoreyLoadSettings{});
        try {
            const TTunnelCheck check =
                CheckTunnelInput(results, *b.WindTunnel, settings.X1AlongY, '.');
            StoreyLoadsCsv(
                WithTunnelPatterns(BuildStoreyLoads(results, settings), check, settings.X1AlongY));
        } catch (const TUserError&) {
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TBuilding b;
    try {
        b = ParseBuildingJson(text);
    } catch (const TUserError&) {
        return 0;
    }
    Require(b.Levels.size() >= 3 && b.Levels.size() <= 200);
    Require(ParseBuildingJson(BuildingToJson(b)) == b);
    // Through the window every key comes back but the height, which is
    // written as the roof level of the levels.
    TBuilding throughWindow = b;
    throughWindow.Height = RoofLevel(b.Levels);
    // The file's objects beside the inputs do not go through the window's
    // texts: the window keeps them apart.
    throughWindow.Project.reset();
    throughWindow.StoreyLoads.reset();
    throughWindow.WindTunnel.reset();
    const TBuilding back = InputTextsToBuilding(BuildingToInputTexts(b, ','), ',');
    Require(back == throughWindow || (std::isnan(back.Height) && std::isnan(throughWindow.Height)));
    CalculateBuilding(b);
    return 0;
}
