/*
 * Turns a TDesignResults into one indented JSON text ending in a newline. The sections for input,
 * profile, axes, cases and torsion are built separately and then moved into the final document,
 * followed by the scalar results. Json is the insertion-ordered variant of the library's type, so
 * the order of the assignments is the order of the keys in the output. The row tables share the
 * same row limit, worked out once from the storey count.
 */
#include "cli/ResultsJson.h"

#include "engine/CheckAndCalculate.h"
#include "engine/NumberText.h"
#include "engine/StoreyLoads.h"
#include "engine/StoreyRows.h"
#include "report/CaseNames.h"

#include <nlohmann/json.hpp>

#include <string>

using Json = nlohmann::ordered_json;

std::string ResultsToJson(const TDesignResults& r) {
    const TDesignInput& in = r.Input;
    // Rows 1..N+2; a count outside the arrays (never after a calculation)
    // shows no rows rather than read past them.
    const int n = in.StoreyCount;
    // With 10 storeys the rows run from 1 to 12. A count of -1 gives 0, so each row loop below
    // ends before its first pass.
    const int lastRow = n >= 0 && n <= MaxStoreyCount ? n + 2 : 0;

    Json input;
    input["d"] = in.D;
    input["b"] = in.B;
    input["h"] = in.H;
    input["theta"] = in.Theta;
    input["nx"] = in.Nx;
    input["ny"] = in.Ny;
    // The lists' values as their codes (InputChoices.h).
    input["buildingShape"] = static_cast<int>(in.BuildingShape);
    input["zoneType"] = static_cast<int>(in.ZoneType);
    input["structureType"] = static_cast<int>(in.StructureType);
    input["heightOfReduction"] = in.HeightOfReduction;
    input["st"] = in.St;
    input["storeyCount"] = in.StoreyCount;
    input["hb"] = in.Hb;
    input["returnPeriod"] = static_cast<int>(in.ReturnPeriod);
    input["mh"] = in.Mh;
    input["cornerType"] = static_cast<int>(in.CornerType);
    input["cornerW"] = in.CornerW;
    input["cornerTheta"] = in.CornerTheta;
    input["cornerR"] = in.CornerR;

    // Starting from an explicit array matters when there are no rows: a default Json would be
    // written as null, this one as [].
    Json profile = Json::array();
    for (int row = 1; row <= lastRow; ++row) {
        const TStoreyProfile& p = r.Profile;
        // The library turns a braced list into an object when each element is a pair that starts
        // with a string, which is why the rows need no explicit object type.
        profile.push_back({{"row", row},
                           {"level", StoreyRowLabel(row, n)},
                           {"floorHeight", p.FloorHeight[row]},
                           {"b", p.B[row]},
                           {"d", p.D[row]},
                           {"z", p.Z[row]},
                           {"ze", p.Ze[row]},
                           {"qoz", p.Qoz[row]}});
    }

    Json axes;
    for (TAxisId id : {TAxisId::X1, TAxisId::X2}) {
        const TWindAxis& a = r.Axis(id);
        Json rows = Json::array();
        for (int row = 1; row <= lastRow; ++row)
            rows.push_back({{"row", row},
                            {"sqz", a.Sqz[row]},
                            {"cf", a.Cf[row]},
                            {"eccentricity", a.Eccentricity[row]}});
        // The rows are moved because they are not needed after this; the next axis starts with a
        // new array.
        axes[id == TAxisId::X1 ? "X1" : "X2"] = {{"l05p", a.L05p},
                                                 {"ss", a.Ss},
                                                 {"sqh", a.Sqh},
                                                 {"gry", a.Gry},
                                                 {"rows", std::move(rows)}};
    }

    Json cases;
    for (TWindCaseId id : AllWindCases) {
        const TWindCase& c = r.Case(id);
        // The storey shears and moments are not stored in the case; they are computed here from
        // the whole result and used for both the rows and the base moment.
        const TStoreyActions actions = StoreyShearsAndMoments(r, id);
        Json rows = Json::array();
        for (int row = 1; row <= lastRow; ++row)
            rows.push_back({{"row", row},
                            {"qz", c.Qz[row]},
                            {"wz", c.Wz[row]},
                            {"fz", c.Fz[row]},
                            {"storeyShear", actions.Shear[row]},
                            {"overturningMoment", actions.Moment[row]}});
        // The case name is the key, so names must differ between cases or a later case would
        // replace an earlier one. The base moment is the overturning moment of row 1, read
        // directly so that it is present even when no rows are listed.
        cases[CaseName(id)] = {
            {"axis", AxisOf(id) == TAxisId::X1 ? "X1" : "X2"},
            {"direction", c.Direction},
            {"sTheta", c.STheta},
            {"sThetaAt", SThetaSectorReading(r.Input.BuildingShape, c.Direction).At},
            {"qh", c.Qh},
            {"mx", c.Mx},
            {"my", c.My},
            {"az", c.Az},
            {"az1Year", c.AzByPeriod[0]},
            {"az10Years", c.AzByPeriod[1]},
            {"fzTotal", c.FzTotal},
            {"baseMoment", actions.Moment[1]},
            {"rows", std::move(rows)}};
    }

    Json torsionRows = Json::array();
    for (int row = 1; row <= lastRow; ++row)
        torsionRows.push_back(
            {{"row", row}, {"deltaTz", r.Torsion.DeltaTz[row]}, {"t", r.Torsion.T[row]}});

    Json doc;
    // The format name and version are assigned first so that they lead the printed document.
    doc["format"] = "tavorel-results";
    doc["version"] = 1;
    doc["input"] = std::move(input);
    doc["profile"] = std::move(profile);
    doc["axes"] = std::move(axes);
    doc["cases"] = std::move(cases);
    doc["torsion"] = {{"tTotal", r.Torsion.TTotal}, {"rows", std::move(torsionRows)}};
    doc["ze"] = r.Ze;
    doc["xiX"] = r.XiX;
    doc["xiY"] = r.XiY;
    doc["xiAccX"] = r.XiAccX;
    doc["xiAccY"] = r.XiAccY;
    doc["ivh"] = r.Ivh;
    doc["bdb"] = r.BDb;
    doc["bdbAcceleration"] = r.BDbAcceleration;
    doc["peakAz"] = r.PeakAz;
    // 1..4 in case order, 0 for none; written as a real number as it always was.
    doc["peakDirection"] =
        r.PeakDirection ? static_cast<double>(static_cast<int>(*r.PeakDirection) + 1) : 0.0;
    doc["airDensity"] = r.AirDensity;
    doc["pressureFactor"] = r.PressureFactor;
    doc["returnPeriodFactor"] = r.ReturnPeriodFactor;
    doc["modeExponent"] = r.ModeExponent;
    // A non-finite number (never left by a completed calculation) is written
    // as null, which JSON can carry.
    return doc.dump(2) + "\n";
}
