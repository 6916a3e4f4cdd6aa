/*
 * Turns the results of the comfort checks into one short paragraph. ComfortVerdict gathers the
 * checks that are exceeded and lists them, or else quotes the governing one, then adds a note on
 * frequencies where it applies. Both outcomes name a check through CheckName, so it reads the same
 * in either.
 */
#include "report/ComfortTexts.h"

#include "engine/InputDescriptions.h"
#include "engine/NumberText.h"
#include "report/CaseNames.h"

#include <algorithm>
#include <cctype>

namespace {

std::string Capitalised(std::string text) {
    // toupper is undefined for a negative char, hence the cast.
    if (!text.empty())
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

std::string CheckName(const TComfortCheck& check) {
    return std::string(SheetCaption(SheetOfCase(check.Case))) + " at " +
           ReturnPeriodName(check.ReturnPeriod);
}

} // namespace

std::string AccelerationText(double acceleration, char sep) {
    return FormatFixed(acceleration, AccelerationDecimals, sep);
}

std::string ReturnPeriodName(TReturnPeriod returnPeriod) {
    return ChoiceText(returnPeriod) + (YearsOf(returnPeriod) == 1 ? " year" : " years");
}

TComfortVerdictText ComfortVerdict(const TComfortChecks& checks, TOccupancy occupancy, char sep) {
    TComfortVerdictText verdict;
    const std::string who = Capitalised(OccupancyName(occupancy)) + ": ";
    std::string exceeded;
    // Exceeded() decides, not the printed ratio: 1.0004 would be written as 1.000. The list
    // doubles as the flag below, staying empty when no check is exceeded.
    for (const TComfortCheck& check : checks)
        if (check.Exceeded())
            exceeded += (exceeded.empty() ? "" : ", ") + CheckName(check) +
                        " (Az/limit = " + FormatFixed(check.Ratio, 3, sep) + ")";
    const TComfortCheck& governing = GoverningComfortCheck(checks);
    if (!exceeded.empty()) {
        verdict.Exceeded = true;
        verdict.Text = who + "the acceleration exceeds the comfort limit: " + exceeded + ".";
    } else {
        verdict.Text = who +
                       "every case is within its limit for both return periods; the largest "
                       "Az/limit is " +
                       FormatFixed(governing.Ratio, 3, sep) + " (" + CheckName(governing) + ").";
    }
    // Independent of the verdict: one such check is enough, and the sentence is added once however
    // many there are.
    if (std::any_of(checks.begin(), checks.end(),
                    [](const TComfortCheck& c) { return !c.InCurveRange; }))
        verdict.Text += " A frequency lies outside 0" + std::string(1, sep) +
                        "1 to 1 Hz, where the limits are the curves' formulas: read Figure 2-6.";
    return verdict;
}
