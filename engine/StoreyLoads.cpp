/*
 * Turns calculated wind forces and torques into named load patterns per level, and reads, checks
 * and merges the settings that shape them. BuildStoreyLoads is the main path: it checks the
 * settings, builds the combinations, then takes each pattern's row values from PatternValues and
 * turns them into global axes with PatternForce. Name patterns go through ScanPattern both when
 * checked and when expanded, so the two agree on what a '%' means. Pasted points take a separate
 * path, ParseLevelPoints and then WithLevelPoints, which yields settings still to be checked. Row
 * 1 is Ground, row k + 1 is floor k and row N + 2 is the Roof throughout.
 */
#include "engine/StoreyLoads.h"

#include "engine/PastedFields.h"

#include "engine/NumberText.h"
#include "engine/UserError.h"

#include <algorithm>
#include <cmath>

namespace {

// LoadPatternName indexes this by the enum's value, so the order must follow TLoadPatternId. A
// name left out would leave a null pointer at the end of the array, not a compile error.
constexpr std::array<const char*, AllLoadPatterns.size()> PatternNames{
    "W+X1", "W+X2", "W-X1", "W-X2", "WX1", "WX2", "WT"};

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsUtf8(std::string_view s) {
    // Each pass takes one whole character. The lead byte gives its length, its first payload bits
    // and the smallest code point that needs that length. For example, C3 A9 gives length 2 and
    // code (3 << 6) | 0x29 = 0xE9.
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int length = 0;
        unsigned min = 0;
        unsigned code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if ((c & 0xE0) == 0xC0)
            length = 2, min = 0x80, code = c & 0x1F;
        else if ((c & 0xF0) == 0xE0)
            length = 3, min = 0x800, code = c & 0x0F;
        else if ((c & 0xF8) == 0xF0)
            length = 4, min = 0x10000, code = c & 0x07;
        else
            return false;
        // Must come before the loop below, which reads the continuation bytes without a bounds
        // check of its own.
        if (i + length > s.size())
            return false;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(s[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        // The minimum catches overlong forms: C0 AF decodes to 0x2F, which is below 0x80 and so
        // should have been a single byte.
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// The rules every name shares, whether it is a floor, Roof or diaphragm pattern. The empty check
// comes first because front() and back() further down need at least one character. The length is
// counted in bytes, so a non-ASCII character uses up more than one.
std::optional<std::string> NameTextFault(std::string_view s) {
    if (s.empty())
        return "empty; a name is needed";
    if (s.size() > MaxStoreyLoadNameBytes)
        return "longer than " + FormatFixed(static_cast<double>(MaxStoreyLoadNameBytes), 0, '.') +
               " bytes";
    if (!IsUtf8(s))
        return std::string("not a valid UTF-8 text");
    // The cast matters where char is signed: the bytes of a non-ASCII character would be negative
    // there and count as control characters.
    for (char c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return std::string("holds a line break, tab or other control character");
    if (s.front() == ' ' || s.back() == ' ')
        return std::string("begins or ends with a blank");
    return std::nullopt;
}

// One walk over a name pattern, for checking and for expanding: literal
// text, "%%" and the number ("%d" or "%0Wd"). Never handed to printf.
struct TPatternScan {
    int Numbers = 0;                  // how many times the number appears
    std::optional<std::string> Fault; // a '%' that is none of the above
    std::string Expanded;             // with `number` in place of each
};

// Checking callers look at Fault and Numbers, naming callers at Expanded. On a fault the scan
// stops, so Expanded then holds only the text before the bad '%'; names may be taken only from
// patterns that passed their check. With number 7, "L%03d" gives "L007" and "50%%-%d" gives
// "50%-7".
TPatternScan ScanPattern(std::string_view pattern, int number) {
    TPatternScan scan;
    const std::string digits = FormatFixed(number, 0, '.');
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            scan.Expanded += pattern[i];
            continue;
        }
        const std::string_view rest = pattern.substr(i + 1);
        if (!rest.empty() && rest[0] == '%') {
            scan.Expanded += '%';
            // The loop's own ++i passes the '%', so only the characters after it are added here:
            // one for "%%" and "%d", three for "%0Wd".
            i += 1;
        } else if (!rest.empty() && rest[0] == 'd') {
            scan.Expanded += digits;
            ++scan.Numbers;
            i += 1;
        } else if (rest.size() >= 3 && rest[0] == '0' && rest[1] >= '1' && rest[1] <= '9' &&
                   rest[2] == 'd') {
            const std::size_t width = static_cast<std::size_t>(rest[1] - '0');
            // The width is a minimum: a number with more digits than W is written in full, so 1234
            // under "%03d" stays "1234" and floors keep distinct names.
            if (digits.size() < width)
                scan.Expanded += std::string(width - digits.size(), '0');
            scan.Expanded += digits;
            ++scan.Numbers;
            i += 3;
        } else {
            scan.Fault = "'%' is followed by neither d, 0Wd (W digits, 1 to 9) nor %; write %d "
                         "for the number, %03d for three digits with leading zeros, %% for a "
                         "percent sign";
            return scan;
        }
    }
    return scan;
}

// Puts the setting's key in front of a fault's bare reason. Being noreturn, it lets callers go on
// as if the value were good.
[[noreturn]] void Refuse(const std::string& key, const std::string& reason) {
    throw TUserError(TUserErrorKind::InputRefused, key + ": " + reason);
}

std::string Count(int n) {
    return FormatFixed(n, 0, '.');
}

} // namespace

const char* LoadPatternName(TLoadPatternId pattern) {
    return PatternNames[static_cast<int>(pattern)];
}

// An empty result is what sends PatternValues on to its torsion and envelope branches. The switch
// lists every pattern and has no default, so a compiler can warn when a new one is added without a
// decision here.
std::optional<TWindCaseId> LoadPatternCase(TLoadPatternId pattern) {
    switch (pattern) {
    case TLoadPatternId::PlusX1:
        return TWindCaseId::PlusX1;
    case TLoadPatternId::PlusX2:
        return TWindCaseId::PlusX2;
    case TLoadPatternId::MinusX1:
        return TWindCaseId::MinusX1;
    case TLoadPatternId::MinusX2:
        return TWindCaseId::MinusX2;
    case TLoadPatternId::EnvelopeX1:
    case TLoadPatternId::EnvelopeX2:
    case TLoadPatternId::Torsion:
        break;
    }
    return std::nullopt;
}

// Single cases and torsion copy the calculation's rows and total as they stand; only the envelopes
// are worked out here, from Ground (row 1) to the Roof.
TPatternValues PatternValues(const TDesignResults& results, TLoadPatternId pattern) {
    TPatternValues values;
    const int lastRow = results.Input.StoreyCount + 2;
    if (const std::optional<TWindCaseId> c = LoadPatternCase(pattern)) {
        values.Rows = results.Case(*c).Fz;
        values.Total = results.Case(*c).FzTotal;
        return values;
    }
    if (pattern == TLoadPatternId::Torsion) {
        values.Rows = results.Torsion.T;
        values.Total = results.Torsion.TTotal;
        return values;
    }
    // Table 2-1, §2.2.4: Wz,x1 = Max(Wz,+x1, Wz,-x1), level by level.
    const bool x1 = pattern == TLoadPatternId::EnvelopeX1;
    const TRowArray& plus = results.Case(x1 ? TWindCaseId::PlusX1 : TWindCaseId::PlusX2).Fz;
    const TRowArray& minus = results.Case(x1 ? TWindCaseId::MinusX1 : TWindCaseId::MinusX2).Fz;
    for (int row = 1; row <= lastRow; ++row) {
        values.Rows[row] = std::max(plus[row], minus[row]);
        // The envelope's total is the sum of the row maxima, not the larger of the two case
        // totals. With rows 10 and 4 in one case and 8 and 6 in the other, it is 10 + 6 = 16,
        // though each case totals 14.
        values.Total += values.Rows[row];
    }
    return values;
}

std::optional<std::string> StoryNamePatternFault(std::string_view pattern) {
    if (auto fault = NameTextFault(pattern))
        return fault;
    // Any number would do for the trial scan: neither the fault nor the count of numbers depends
    // on it.
    const TPatternScan scan = ScanPattern(pattern, 1);
    if (scan.Fault)
        return scan.Fault;
    if (scan.Numbers != 1)
        return std::string("must hold the floor number (%d) exactly once, so that every floor "
                           "gets a name of its own");
    return std::nullopt;
}

// Unlike a floor pattern, this may lack the number, since there is only one Roof. A clash with a
// floor's name depends on the storey count and is tested in CheckStoreyLoadSettings.
std::optional<std::string> RoofNameFault(std::string_view pattern) {
    if (auto fault = NameTextFault(pattern))
        return fault;
    const TPatternScan scan = ScanPattern(pattern, 1);
    if (scan.Fault)
        return scan.Fault;
    if (scan.Numbers > 1)
        return std::string("may hold the number (%d) at most once");
    return std::nullopt;
}

// Shares the Roof's rule: no number gives one diaphragm for all levels, one number gives a
// diaphragm per level.
std::optional<std::string> DiaphragmNameFault(std::string_view pattern) {
    return RoofNameFault(pattern);
}

std::optional<std::string> NodeNumberFault(long long node) {
    if (node < 1 || node > MaxNodeNumber)
        return "a node number lies between 1 and " + Count(MaxNodeNumber);
    return std::nullopt;
}

std::optional<std::string> PlanCoordinateFault(double metres) {
    // The isfinite test is needed for NaN, which compares false with every limit and would
    // otherwise pass. CombinationFactorFault does the same.
    if (!std::isfinite(metres) || std::fabs(metres) > MaxPlanCoordinate)
        return "must lie between -" + FormatFixed(MaxPlanCoordinate, 0, '.') + " and " +
               FormatFixed(MaxPlanCoordinate, 0, '.') + " m";
    return std::nullopt;
}

std::optional<std::string> CombinationFactorFault(double factor) {
    if (!std::isfinite(factor) || factor < 0 || factor > MaxCombinationFactor)
        return "must lie between 0 and " + FormatFixed(MaxCombinationFactor, 0, '.') +
               " (the sign comes with each combination)";
    return std::nullopt;
}

std::string LevelKeyLabel(int levelKey) {
    return levelKey == RoofLevelKey ? std::string("Roof") : Count(levelKey);
}

// The inverse of LevelKeyLabel for levels the building has. "Roof" must match exactly, case
// included. At most three digits are read, so the sum cannot overflow before the range check.
std::optional<int> LevelKeyOfLabel(std::string_view label, int storeyCount) {
    if (label == "Roof")
        return RoofLevelKey;
    int floor = 0;
    // Digits only: "+3", " 3" or "03" would name floor 3 under another name.
    if (label.empty() || label.size() > 3 || label[0] == '0')
        return std::nullopt;
    for (char c : label) {
        if (c < '0' || c > '9')
            return std::nullopt;
        floor = floor * 10 + (c - '0');
    }
    if (floor < 1 || floor > storeyCount)
        return std::nullopt;
    return floor;
}

// Stops at the first fault, in the order of the checks below. The name patterns come first because
// the comparison of Roof and floor names at the end expands them.
void CheckStoreyLoadSettings(const TStoreyLoadSettings& s, int storeyCount) {
    if (auto fault = StoryNamePatternFault(s.StoryNames))
        Refuse(StoryNamesKey, *fault);
    if (auto fault = RoofNameFault(s.RoofName))
        Refuse(RoofNameKey, *fault);
    if (auto fault = DiaphragmNameFault(s.Diaphragm))
        Refuse(DiaphragmKey, *fault);
    auto checkPoint = [](const TPlanPoint& p, const std::string& key) {
        if (auto fault = PlanCoordinateFault(p.X))
            Refuse(key + ".x", *fault);
        if (auto fault = PlanCoordinateFault(p.Y))
            Refuse(key + ".y", *fault);
    };
    checkPoint(s.Centre, CentreKey);
    for (const auto& [level, point] : s.LevelCentres) {
        // The key names the level by its label, and checkPoint adds the axis, giving for example
        // "levelCentres.12.x" or "levelCentres.Roof.y".
        const std::string key = std::string(LevelCentresKey) + "." + LevelKeyLabel(level);
        if (level != RoofLevelKey && (level < 1 || level > storeyCount))
            Refuse(key, "the building has no such level (floors 1 to " + Count(storeyCount) +
                            ", then Roof)");
        checkPoint(point, key);
    }
    // The settings map level to node; this is the reverse, used to find a node given to two
    // levels.
    std::map<int, int> levelOfNode;
    for (const auto& [level, node] : s.LevelNodes) {
        const std::string key = std::string(LevelNodesKey) + "." + LevelKeyLabel(level);
        if (level != RoofLevelKey && (level < 1 || level > storeyCount))
            Refuse(key, "the building has no such level (floors 1 to " + Count(storeyCount) +
                            ", then Roof)");
        if (auto fault = NodeNumberFault(node))
            Refuse(key, *fault);
        // emplace leaves an existing entry alone, so on a repeat `other` still points at the level
        // that took the node first, which the message names.
        const auto [other, fresh] = levelOfNode.emplace(node, level);
        if (!fresh)
            Refuse(key, "node " + Count(node) + " already takes the loads of level " +
                            LevelKeyLabel(other->second) + "; each level needs a node of its own");
    }
    // The indices in the message count from 0: "factors[0][2]" is the torsion factor of case 1.
    for (int c = 0; c < 3; ++c)
        for (int t = 0; t < 3; ++t)
            if (auto fault = CombinationFactorFault(s.Factors[c][t]))
                Refuse(std::string(FactorsKey) + "[" + Count(c) + "][" + Count(t) + "]", *fault);
    // Floors cannot clash among themselves, as their pattern holds the number once, so only the
    // Roof is compared. In a 5-storey building with "%d" floors, a Roof named "5" is refused,
    // while "%d" gives "6" and passes.
    const std::string roof = RoofStoryName(s, storeyCount);
    for (int floor = 1; floor <= storeyCount; ++floor)
        if (FloorStoryName(s, floor) == roof)
            Refuse(RoofNameKey, "the Roof would have the name of floor " + Count(floor) +
                                    "; the model needs a name per level");
}

TStoreyLoadSettings ForStoreyCount(TStoreyLoadSettings settings, int storeyCount) {
    auto lacking = [storeyCount](const auto& item) {
        // RoofLevelKey lies above every storey count, so without the exemption the Roof's own
        // point and node would be dropped too.
        return item.first != RoofLevelKey && item.first > storeyCount;
    };
    std::erase_if(settings.LevelCentres, lacking);
    std::erase_if(settings.LevelNodes, lacking);
    return settings;
}

std::string FloorStoryName(const TStoreyLoadSettings& settings, int floor) {
    return ScanPattern(settings.StoryNames, floor).Expanded;
}

std::string RoofStoryName(const TStoreyLoadSettings& settings, int storeyCount) {
    // The Roof counts as the level above the top floor: "R%d" on 10 storeys gives "R11".
    return ScanPattern(settings.RoofName, storeyCount + 1).Expanded;
}

std::string LevelDiaphragmName(const TStoreyLoadSettings& settings, int levelKey, int storeyCount) {
    // RoofLevelKey is a fixed marker, not a level number, so it is replaced by N + 1 before it
    // reaches the name: "D%d" on 10 storeys gives "D3" at floor 3 and "D11" at the Roof.
    return ScanPattern(settings.Diaphragm, levelKey == RoofLevelKey ? storeyCount + 1 : levelKey)
        .Expanded;
}

int LevelKeyAtIndex(int index, int storeyCount) {
    // With 5 storeys, index 0 is the Roof, 1 is floor 5 and 5 is floor 1. The caller keeps the
    // index within 0..N.
    return index == 0 ? RoofLevelKey : storeyCount + 1 - index;
}

// Swapping the axes only changes which component is written; the sign comes from AxisSense. A
// value of 12 for W-X1 gives Fx = -12, or Fy = -12 with x1AlongY. Torsion goes into Mz unchanged
// in both layouts, and the components not written stay 0.
TLevelForce PatternForce(TLoadPatternId pattern, double value, bool x1AlongY) {
    TLevelForce f;
    // The global component each building axis lies along.
    double& alongX1 = x1AlongY ? f.Fy : f.Fx;
    double& alongX2 = x1AlongY ? f.Fx : f.Fy;
    switch (pattern) {
    case TLoadPatternId::PlusX1:
    case TLoadPatternId::MinusX1:
    case TLoadPatternId::EnvelopeX1:
        alongX1 = AxisSense(pattern) * value;
        break;
    case TLoadPatternId::PlusX2:
    case TLoadPatternId::MinusX2:
    case TLoadPatternId::EnvelopeX2:
        alongX2 = AxisSense(pattern) * value;
        break;
    case TLoadPatternId::Torsion:
        f.Mz = value;
        break;
    }
    return f;
}

// Table 2-1, §2.2.4: its three cases, each with every sign of X1, X2 and T.
std::vector<TLoadCombination> BuildLoadCombinations(const TCombinationFactors& factors) {
    std::vector<TLoadCombination> combinations;
    for (int c = 0; c < 3; ++c) {
        // The three bits of `signs` are the minus signs of X1, X2 and T, with T changing fastest.
        // In case 2, signs = 5 (binary 101) gives "W2-X1+X2-T", with factors -0.55, 1.00 and -0.55
        // from the default table.
        for (int signs = 0; signs < 8; ++signs) {
            const bool minusX1 = (signs & 4) != 0;
            const bool minusX2 = (signs & 2) != 0;
            const bool minusT = (signs & 1) != 0;
            TLoadCombination combination;
            combination.Table21Case = c + 1;
            combination.Name = "W" + Count(c + 1) + (minusX1 ? "-X1" : "+X1") +
                               (minusX2 ? "-X2" : "+X2") + (minusT ? "-T" : "+T");
            auto signed_ = [](bool minus, double factor) { return minus ? -factor : factor; };
            // The terms act on the envelopes, not the single cases: the envelope points along the
            // positive axis, and a negative factor turns it round.
            combination.Terms[0] = {TLoadPatternId::EnvelopeX1,
                                    signed_(minusX1, factors[c][FactorX1])};
            combination.Terms[1] = {TLoadPatternId::EnvelopeX2,
                                    signed_(minusX2, factors[c][FactorX2])};
            combination.Terms[2] = {TLoadPatternId::Torsion,
                                    signed_(minusT, factors[c][FactorTorsion])};
            combinations.push_back(std::move(combination));
        }
    }
    return combinations;
}

// Throws when there is no usable calculation or when a setting is refused, so no partly built
// result gets out. TunnelPatterns is left empty here.
TStoreyLoads BuildStoreyLoads(const TDesignResults& results, const TStoreyLoadSettings& settings) {
    const int n = results.Input.StoreyCount;
    // Must precede all row access, since the loops below reach up to row n + 2. It also keeps
    // every floor number below RoofLevelKey.
    if (n < 1 || n > MaxStoreyCount)
        throw TUserError(TUserErrorKind::CalculationFailed,
                         "Storey loads: there is no calculation to take them from");
    CheckStoreyLoadSettings(settings, n);

    TStoreyLoads loads;
    loads.StoreyCount = n;
    loads.Diaphragm = settings.Diaphragm;
    loads.Combinations = BuildLoadCombinations(settings.Factors);
    const int roofRow = n + 2;
    for (TLoadPatternId id : AllLoadPatterns) {
        TLoadPattern& pattern = loads.Patterns[static_cast<int>(id)];
        pattern.Id = id;
        const TPatternValues patternValues = PatternValues(results, id);
        const TRowArray& values = patternValues.Rows;
        // Ground is kept apart from Levels, yet the total includes it; adding up Levels alone
        // falls short of Total by this share.
        pattern.Ground = PatternForce(id, values[1], settings.X1AlongY);
        pattern.Total = PatternForce(id, patternValues.Total, settings.X1AlongY);
        // Top down, as analysis programs list their stories.
        for (int row = roofRow; row >= 2; --row) {
            TLevelLoad level;
            level.Row = row;
            // The Roof takes its key here, not the floor number n + 1, because the centres and
            // nodes are looked up by that key below.
            level.LevelKey = row == roofRow ? RoofLevelKey : row - 1;
            level.Story =
                row == roofRow ? RoofStoryName(settings, n) : FloorStoryName(settings, row - 1);
            level.Diaphragm = LevelDiaphragmName(settings, level.LevelKey, n);
            level.Force = PatternForce(id, values[row], settings.X1AlongY);
            const auto own = settings.LevelCentres.find(level.LevelKey);
            // A level's own centre replaces the common one entirely; the two are not added.
            level.At = own != settings.LevelCentres.end() ? own->second : settings.Centre;
            level.Z = results.Profile.Z[row];
            if (const auto node = settings.LevelNodes.find(level.LevelKey);
                node != settings.LevelNodes.end())
                level.Node = node->second;
            pattern.Levels.push_back(std::move(level));
        }
    }
    return loads;
}

namespace {

// Digits only, so signs, blanks and decimals are refused. The limit of 9 characters keeps the sum
// far from overflow; the exact range is left to NodeNumberFault.
std::optional<int> ParseNode(std::string_view text) {
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    long long node = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        node = node * 10 + (c - '0');
    }
    if (NodeNumberFault(node))
        return std::nullopt;
    return static_cast<int>(node);
}

// The level a person named: by its name in the model first, then by its label.
std::optional<int> LevelOfName(std::string_view name, const TStoreyLoadSettings& settings,
                               int storeyCount) {
    // The order matters when a model name looks like another floor's label. With floors named
    // "1%d", "12" is floor 2, not floor 12, whereas "3" matches no model name and falls back to
    // the label of floor 3.
    if (name == RoofStoryName(settings, storeyCount))
        return RoofLevelKey;
    for (int floor = 1; floor <= storeyCount; ++floor)
        if (name == FloorStoryName(settings, floor))
            return floor;
    return LevelKeyOfLabel(name, storeyCount);
}

} // namespace

// Works in two passes, because the column count is known only once all lines are read: the first
// collects the data lines, the second checks and converts each one. Any fault throws, so the
// caller gets all rows or none. Node numbers used twice are not looked for here;
// CheckStoreyLoadSettings does that.
std::vector<TLevelPointRow> ParseLevelPoints(std::string_view text,
                                             const TStoreyLoadSettings& settings, int storeyCount,
                                             char decimalSeparator, int firstIndex) {
    // First the data lines with their fields, past a header and a units line.
    std::vector<TPastedLine> lines;
    int skipped = 0; // lines without a number above the first point
    for (TPastedLine& pasted : PastedLines(text, decimalSeparator)) {
        std::vector<std::string_view>& fields = pasted.Fields;
        double probe = 0;
        const bool anyNumber = std::any_of(fields.begin(), fields.end(), [&](std::string_view f) {
            return TryTextToFloat(f, decimalSeparator, probe);
        });
        // At most two lines are skipped, and only above the first data line. A third line without
        // a number, or one further down, is kept and then refused with its line number.
        if (lines.empty() && !anyNumber && skipped < 2) {
            ++skipped; // a header or a units line
            continue;
        }
        lines.push_back(std::move(pasted));
    }
    // The widest line sets the columns: a node left empty at the end of a
    // line loses its separator in some writers.
    std::size_t columns = 0;
    for (const TPastedLine& line : lines)
        columns = std::max(columns, line.Fields.size());

    std::vector<TLevelPointRow> rows;
    std::map<int, int> lineOfLevel;
    int nextIndex = firstIndex;
    for (TPastedLine& line : lines) {
        std::vector<std::string_view>& fields = line.Fields;
        const std::string where = "line " + Count(line.Number) + ": ";
        auto refuse = [&](const std::string& reason) {
            throw TUserError(TUserErrorKind::InputRefused, where + reason);
        };
        if (fields.size() < 2 || fields.size() > 4)
            refuse("expected X and Y, or the level, X and Y (and its node); found " +
                   Count(static_cast<int>(fields.size())) + " fields");
        // Only a missing node is filled in, and only when another line has four fields. A
        // two-field line in such a block is still refused by the next check.
        if (columns == 4 && fields.size() == 3)
            fields.emplace_back();
        if (fields.size() != columns)
            refuse("every line needs the same fields (" + Count(static_cast<int>(columns)) + ")");

        TLevelPointRow row;
        std::size_t f = 0;
        // Without a level column the lines are dealt out downwards from firstIndex. There may be
        // fewer lines than levels, but not more: index storeyCount is floor 1, the last one.
        if (columns == 2) {
            if (nextIndex > storeyCount)
                refuse("more lines than levels from the first one on");
            row.LevelKey = LevelKeyAtIndex(nextIndex++, storeyCount);
        } else {
            const std::optional<int> level = LevelOfName(fields[f++], settings, storeyCount);
            if (!level)
                refuse("the building has no level \"" + std::string(fields[0]) + "\"");
            row.LevelKey = *level;
        }
        // Two names can mean the same level, such as its model name and its label, so repeats are
        // detected by key and not by text.
        if (const auto [other, fresh] = lineOfLevel.emplace(row.LevelKey, line.Number); !fresh)
            refuse("level " + LevelKeyLabel(row.LevelKey) + " is already on line " +
                   Count(other->second));
        // `f` is 1 here when a level was read and 0 otherwise, so the same loop takes X and Y in
        // every layout.
        for (double* coordinate : {&row.At.X, &row.At.Y}) {
            const std::string field(fields[f++]);
            if (!TryTextToFloat(field, decimalSeparator, *coordinate))
                refuse("\"" + field + "\" is not a number");
            if (auto fault = PlanCoordinateFault(*coordinate))
                refuse((coordinate == &row.At.X ? "X " : "Y ") + *fault);
        }
        if (columns == 4) {
            // Records that the block has a node column even where this line's field is empty.
            // WithLevelPoints then removes the level's node, instead of keeping it as it does for
            // blocks without the column.
            row.HasNodeColumn = true;
            if (!fields[3].empty()) {
                row.Node = ParseNode(fields[3]);
                if (!row.Node)
                    refuse("\"" + std::string(fields[3]) + "\" is not a node number (1 to " +
                           Count(MaxNodeNumber) + ")");
            }
        }
        rows.push_back(row);
    }
    return rows;
}

// Merges and does not replace: levels that no row names keep their centre and node. A row's point
// always overwrites the level's own centre.
TStoreyLoadSettings WithLevelPoints(TStoreyLoadSettings settings,
                                    const std::vector<TLevelPointRow>& rows) {
    for (const TLevelPointRow& row : rows) {
        settings.LevelCentres[row.LevelKey] = row.At;
        if (!row.HasNodeColumn)
            continue;
        if (row.Node)
            settings.LevelNodes[row.LevelKey] = *row.Node;
        else
            settings.LevelNodes.erase(row.LevelKey);
    }
    return settings;
}

// Works down from the Roof with running sums. Take forces 10, 20 and 5 kN at the Roof, floor 1 and
// Ground, at heights 6, 3 and 0 m. The shears are 10, 30 and 35, and the moments 0, 10 * 3 = 30
// and 30 + 30 * 3 = 120, which equals 10 * 6 + 20 * 3.
TStoreyActions StoreyShearsAndMoments(const TDesignResults& results, TWindCaseId windCase) {
    TStoreyActions a;
    const int n = results.Input.StoreyCount;
    // A storey count out of range gives all zeros, not an error, and keeps row n + 2 from being
    // read.
    if (n < 0 || n > MaxStoreyCount)
        return a;
    const TRowArray& fz = results.Case(windCase).Fz;
    const TRowArray& z = results.Profile.Z;
    double shear = 0, moment = 0;
    for (int row = n + 2; row >= 1; --row) {
        // The shear of the levels above acts over the storey's height.
        if (row < n + 2)
            moment += shear * (z[row + 1] - z[row]);
        // Added only after the moment step: a level's own force has no lever arm about that level.
        shear += fz[row];
        a.Shear[row] = shear;
        a.Moment[row] = moment;
    }
    return a;
}
