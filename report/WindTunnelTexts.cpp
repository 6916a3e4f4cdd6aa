/*
 * Lays out the result of a wind tunnel check as three text tables and joins them into one
 * plain-text report. The component table compares envelopes, the case table sets each tested case
 * beside its adopted one, and the last table sums the adopted cases at the base. TunnelCheckText
 * calls all three with the same check and profile, so its figures match those of the tables used
 * alone. The base values are worked out afresh from the cases on each call.
 */
#include "report/WindTunnelTexts.h"

#include "engine/NumberText.h"
#include "report/StoreyLoadTexts.h"

#include <algorithm>
#include <cmath>

namespace {

// Base moments of tall buildings run to millions of kN-m: one decimal.
std::string Moment(double value, char sep) {
    // The sign goes when no digit but 0 is left: -0.04 gives "-0.0", shown as "0.0".
    std::string text = FormatFixed(value, 1, sep);
    if (text.front() == '-' &&
        std::all_of(text.begin() + 1, text.end(), [sep](char c) { return c == '0' || c == sep; }))
        text.erase(0, 1);
    return text;
}

std::string Ratio(double value, char sep) {
    return FormatFixed(value, 3, sep);
}

// A zero divisor gives 0 instead of infinity or NaN, so the case table shows "0.000" there.
double Share(double value, double of) {
    return of != 0 ? value / of : 0;
}

} // namespace

// Without a Standard Method value the ratio cell stays empty, and so does the removal cell when
// there is no such configuration; an empty cell therefore means "not available", not zero.
TSheetTable TunnelComponentTable(const TTunnelCheck& check, char sep) {
    TSheetTable table{{"Axis", "Tunnel envelope (kN-m)", "Tunnel case", "Standard Method (kN-m)",
                       "Tunnel / Standard Method", "Removal envelope (kN-m)", "Floor (kN-m)",
                       "Governed by", "Factor"}};
    for (TTunnelComponent component : AllTunnelComponents) {
        const TTunnelComponentCheck& c = check.Component(component);
        table.push_back({TunnelComponentName(component), Moment(c.Tunnel, sep), c.TunnelCase,
                         Moment(c.StandardMethod, sep),
                         c.StandardMethod != 0 ? Ratio(c.Tunnel / c.StandardMethod, sep) : "",
                         c.Removal ? Moment(*c.Removal, sep) : "", Moment(c.Floor, sep),
                         GoverningFigureText(c, sep), Ratio(c.Factor, sep)});
    }
    return table;
}

TSheetTable TunnelCaseTable(const TTunnelCheck& check, const TStoreyProfile& profile, char sep) {
    TSheetTable table{{"Case", "Axis", "Tested (kN-m)", "Tested / Standard Method", "Factor",
                       "Adopted (kN-m)", "Adopted / Standard Method"}};
    // Adopted[i] is taken as the adopted form of Tested.Cases[i], so both lists must have the same
    // order and `Adopted` at least as many entries.
    for (std::size_t i = 0; i < check.Tested.Cases.size(); ++i) {
        const auto tested = TunnelBaseActions(check.Tested.Cases[i], profile, check.StoreyCount);
        const auto adopted = TunnelBaseActions(check.Adopted[i], profile, check.StoreyCount);
        for (TTunnelComponent component : AllTunnelComponents) {
            // The component's enum value indexes the base actions and `Components` alike.
            const int k = static_cast<int>(component);
            const TTunnelComponentCheck& c = check.Components[k];
            // The moments keep their signs, but the ratios use magnitudes: a tested -50 against a
            // Standard Method value of 100 shows 0.500.
            table.push_back({check.Tested.Cases[i].Name, TunnelComponentName(component),
                             Moment(tested[k], sep),
                             Ratio(Share(std::abs(tested[k]), c.StandardMethod), sep),
                             Ratio(c.Factor, sep), Moment(adopted[k], sep),
                             Ratio(Share(std::abs(adopted[k]), c.StandardMethod), sep)});
        }
    }
    return table;
}

TSheetTable AdoptedBaseActionsTable(const TTunnelCheck& check, const TStoreyProfile& profile,
                                    char sep) {
    TSheetTable table{
        {"Case", "Σ Fx (kN)", "Σ Fy (kN)", "Σ Z·Fx (kN-m)", "Σ Z·Fy (kN-m)", "Σ Mz (kN-m)"}};
    for (const TTunnelCase& c : check.Adopted) {
        const auto shears = TunnelBaseShears(c, check.StoreyCount);
        const auto moments = TunnelBaseActions(c, profile, check.StoreyCount);
        // Shears get three decimals through LoadText, moments and torque one.
        table.push_back({c.Name, LoadText(shears[0], sep), LoadText(shears[1], sep),
                         Moment(moments[0], sep), Moment(moments[1], sep),
                         Moment(moments[2], sep)});
    }
    return table;
}

std::string TunnelCheckText(const TTunnelCheck& check, const TStoreyProfile& profile, char sep) {
    // Cells are joined as they are, without quoting. Each table ends with a line feed, so the
    // extra one added after it makes the empty line.
    auto tsv = [](const TSheetTable& table) {
        std::string out;
        for (const std::vector<std::string>& row : table) {
            for (std::size_t col = 0; col < row.size(); ++col)
                out += (col > 0 ? "\t" : "") + row[col];
            out += "\n";
        }
        return out;
    };
    std::string out = "Wind tunnel loads against the Code's minimum (§6.4)\n";
    out += TunnelRuleText(check) + "\n\n";
    out += tsv(TunnelComponentTable(check, sep)) + "\n";
    out += tsv(TunnelCaseTable(check, profile, sep)) + "\n";
    out += tsv(AdoptedBaseActionsTable(check, profile, sep)) + "\n";
    for (const std::string& reading : WindTunnelReadings())
        out += "Reading: " + reading + "\n";
    return out;
}
