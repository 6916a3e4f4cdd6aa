/*
 * One table holds the spellings of the four wind cases, read through NamesOf by the case's number.
 * The along-wind sheets borrow their case's names by way of SheetCase, and torsion has two
 * constants of its own. The casts between sheet and case need both enums to list the cases in the
 * same order.
 */
#include "report/CaseNames.h"

namespace {

struct TCaseNames {
    const char* Name;
    const char* Subscript;
    const char* PeakDirection;
    const char* SheetCaption;
};

// In TWindCaseId order.
constexpr TCaseNames CaseNames[4] = {
    {"+X1", "+x1", "X1", "Wind +X1"},
    {"+X2", "+x2", "X2", "Wind +X2"},
    {"-X1", "-x1", "-X1", "Wind -X1"},
    {"-X2", "-x2", "-X2", "Wind -X2"},
};

constexpr const char* TorsionCaption = "Torsion";
constexpr const char* TorsionCommandName = "torsion";

const TCaseNames& NamesOf(TWindCaseId c) {
    return CaseNames[static_cast<int>(c)];
}

} // namespace

const char* CaseName(TWindCaseId c) {
    return NamesOf(c).Name;
}
const char* CaseSubscript(TWindCaseId c) {
    return NamesOf(c).Subscript;
}
const char* PeakDirectionName(TWindCaseId c) {
    return NamesOf(c).PeakDirection;
}

const char* SheetCaption(TSheetId sheet) {
    return sheet == TSheetId::Torsion ? TorsionCaption : NamesOf(SheetCase(sheet)).SheetCaption;
}

const char* SheetCommandName(TSheetId sheet) {
    return sheet == TSheetId::Torsion ? TorsionCommandName : NamesOf(SheetCase(sheet)).Name;
}

// The match is exact, letter case included: "-X2" finds its sheet, "-x2" and "Torsion" find none.
std::optional<TSheetId> SheetOfCommandName(std::string_view name) {
    for (TSheetId sheet : AllSheets)
        if (name == SheetCommandName(sheet))
            return sheet;
    return std::nullopt;
}

// The along-wind sheets are numbered as the cases.
TWindCaseId SheetCase(TSheetId sheet) {
    // Torsion is number 4, which as a case would index past the table's four rows.
    return sheet == TSheetId::Torsion ? TWindCaseId::PlusX1
                                      : static_cast<TWindCaseId>(static_cast<int>(sheet));
}

TSheetId SheetOfCase(TWindCaseId c) {
    return static_cast<TSheetId>(static_cast<int>(c));
}
