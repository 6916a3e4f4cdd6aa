/*
 * Condenses one building's calculation into a TSummaryRow and writes such rows as CSV or JSON. A
 * building is calculated inside Summarise, which turns exceptions derived from std::exception and
 * TUserError into rows with a status and a message, so one bad building need not end a run over
 * many. A single column table, built on first use, then drives the names, labels, number lookup
 * and both writers, which keeps their order and content in step. A new column therefore needs only
 * a new table entry, plus a field in the row if the value is new.
 */
#include "cli/SummaryRow.h"

#include "cli/Calculated.h"
#include "engine/CheckAndCalculate.h"
#include "engine/Comfort.h"
#include "engine/NumberText.h"
#include "engine/UserError.h"
#include "report/CaseNames.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <exception>
#include <limits>
#include <new>
#include <utility>

namespace {

// The factor by which the calculation multiplied a case's along-wind loads:
// the larger across-wind base moment of the other axis over the case's own
// along-wind moment, where the modification applies and that is above 1.
double ModificationFactor(const TDesignResults& r, TWindCaseId c) {
    // Without the modification the loads were multiplied by nothing, so the factor is 1 and the
    // moments are not looked at.
    if (!AlongWindModificationApplies(r))
        return 1;
    const bool x1 = AxisOf(c) == TAxisId::X1;
    const TWindCase& plus = r.Case(x1 ? TWindCaseId::PlusX2 : TWindCaseId::PlusX1);
    const TWindCase& minus = r.Case(x1 ? TWindCaseId::MinusX2 : TWindCaseId::MinusX1);
    const double m = plus.Mx > minus.Mx ? plus.Mx : minus.Mx;
    const double my = std::fabs(r.Case(c).My);
    // The NaN becomes an empty cell in NumberCell, so no division by zero reaches the output.
    if (my == 0) // refused by the calculation itself
        return std::numeric_limits<double>::quiet_NaN();
    // With across-wind moments of 900 and 1200 and My = -1000 the factor is 1200 / 1000 = 1.2.
    // With My = 1500 the quotient is 0.8 and the factor stays 1, so loads are never shown as
    // reduced.
    const double f = m / my;
    return f > 1 ? f : 1;
}

TSummaryRow ErrorRow(std::string file, TRowStatus status, std::string message) {
    TSummaryRow row;
    row.File = std::move(file);
    row.Status = status;
    row.Message = std::move(message);
    return row;
}

// InputRefused becomes a Refused row; every other kind of user error counts as a failed
// calculation.
TSummaryRow ErrorRow(std::string file, const TUserError& e) {
    return ErrorRow(std::move(file),
                    e.Kind() == TUserErrorKind::InputRefused ? TRowStatus::Refused
                                                             : TRowStatus::Failed,
                    e.what());
}

// A cell: a number, a text, or nothing (a row without results).
struct TCell {
    // Str is a view and owns no characters: a cell made from a row's text must be used while that
    // row is alive and unchanged.
    enum TKind { Number, Text, Null };
    TKind Kind = Null;
    double Value = 0;
    std::string_view Str;
};

// The fields of a refused or failed row still hold their defaults, so the status check keeps those
// zeros from being read as results. A NaN or an infinity also gives an empty cell, since JSON has
// no way to write one.
TCell NumberCell(const TSummaryRow& r, double v) {
    if (r.Status != TRowStatus::Ok || !std::isfinite(v))
        return {};
    return {TCell::Number, v, {}};
}

TCell TextCell(std::string_view s) {
    return {TCell::Text, 0, s};
}

// Get is a plain function pointer, so its lambda cannot capture the case; the index is stored in
// Case and handed back on each call. Columns that belong to no case ignore the argument, so their
// -1 never indexes an array.
struct TColumn {
    std::string Name;
    TQuantityLabel Label;
    TCell (*Get)(const TSummaryRow& r, int c);
    int Case = -1; // for a case's columns, the case's index
};

// The order here is the order of the output and the meaning of the column indices used by
// SummaryNumber and SummaryColumnLabel. The six columns before the cases take indices 0 to 5, so
// the first case column is 6.
std::vector<TColumn> MakeColumns() {
    std::vector<TColumn> columns = {
        {"file", {"File", ""}, [](const TSummaryRow& r, int) { return TextCell(r.File); }},
        {"status",
         {"Status", ""},
         [](const TSummaryRow& r, int) { return TextCell(RowStatusName(r.Status)); }},
        {"N",
         {"Storeys N", ""},
         [](const TSummaryRow& r, int) { return NumberCell(r, r.StoreyCount); }},
        {"H", {"Roof level H", "m"}, [](const TSummaryRow& r, int) { return NumberCell(r, r.H); }},
        {"B", {"Breadth B", "m"}, [](const TSummaryRow& r, int) { return NumberCell(r, r.B); }},
        {"D", {"Depth D", "m"}, [](const TSummaryRow& r, int) { return NumberCell(r, r.D); }},
    };
    for (TWindCaseId id : AllWindCases) {
        // The enum value doubles as the index into TSummaryRow::Cases; SummaryOf fills the array
        // with the same cast, and the two must agree.
        const int c = static_cast<int>(id);
        const std::string name = CaseName(id);
        columns.push_back(
            {"fzTotal" + name,
             {"Total along-wind force Fz, case " + name, "kN"},
             [](const TSummaryRow& r, int i) { return NumberCell(r, r.Cases[i].FzTotal); },
             c});
        columns.push_back({"mx" + name,
                           {"Across-wind base moment Mx, case " + name, "kN·m"},
                           [](const TSummaryRow& r, int i) { return NumberCell(r, r.Cases[i].Mx); },
                           c});
        columns.push_back({"my" + name,
                           {"Along-wind base moment My, case " + name, "kN·m"},
                           [](const TSummaryRow& r, int i) { return NumberCell(r, r.Cases[i].My); },
                           c});
        columns.push_back(
            {"az1Year" + name,
             {"Acceleration Az at 1 year, case " + name, "m/s²"},
             [](const TSummaryRow& r, int i) { return NumberCell(r, r.Cases[i].AzByPeriod[0]); },
             c});
        columns.push_back(
            {"az10Years" + name,
             {"Acceleration Az at 10 years, case " + name, "m/s²"},
             [](const TSummaryRow& r, int i) { return NumberCell(r, r.Cases[i].AzByPeriod[1]); },
             c});
        columns.push_back(
            {"modFactor" + name,
             {"Along-wind modification factor, case " + name, ""},
             [](const TSummaryRow& r, int i) { return NumberCell(r, r.Cases[i].ModFactor); },
             c});
    }
    const std::vector<TColumn> tail = {
        {"tTotal",
         {"Total torque T", "kN·m"},
         [](const TSummaryRow& r, int) { return NumberCell(r, r.TTotal); }},
        {"peakAcceleration",
         {"Peak acceleration", "m/s²"},
         [](const TSummaryRow& r, int) { return NumberCell(r, r.PeakAcceleration); }},
        {"comfortOffices",
         {"Largest Az / comfort limit, offices and hotels", ""},
         [](const TSummaryRow& r, int) { return NumberCell(r, r.ComfortRatioOffices); }},
        {"comfortResidences",
         {"Largest Az / comfort limit, residences", ""},
         [](const TSummaryRow& r, int) { return NumberCell(r, r.ComfortRatioResidences); }},
        {"peakDirection",
         {"Direction of the peak acceleration", ""},
         [](const TSummaryRow& r, int) {
             // TextCell does not look at the status, so it is checked here; otherwise a failed row
             // would name the default case as its peak.
             return r.Status == TRowStatus::Ok ? TextCell(CaseName(r.PeakCase)) : TCell{};
         }},
        {"redLines",
         {"Red lines in the Check log", ""},
         [](const TSummaryRow& r, int) { return NumberCell(r, r.RedLines); }},
        {"firstRedLine",
         {"First red line", ""},
         [](const TSummaryRow& r, int) {
             return r.Status == TRowStatus::Ok && r.RedLines > 0 ? TextCell(r.FirstRedLine)
                                                                 : TCell{};
         }},
        {"message",
         {"Message", ""},
         [](const TSummaryRow& r, int) {
             return r.Message.empty() ? TCell{} : TextCell(r.Message);
         }},
    };
    columns.insert(columns.end(), tail.begin(), tail.end());
    return columns;
}

// The table is made once, on the first call, and stays unchanged for the rest of the run, so
// references to it and indices into it remain valid.
const std::vector<TColumn>& Columns() {
    static const std::vector<TColumn> columns = MakeColumns();
    return columns;
}

// Quoted where a reader would otherwise split or trim the field.
void AppendCsvField(std::string& out, std::string_view s) {
    const bool quote = s.find_first_of(",\"\r\n") != std::string_view::npos ||
                       (!s.empty() && (s.front() == ' ' || s.back() == ' '));
    if (!quote) {
        out += s;
        return;
    }
    out += '"';
    // A quote inside a quoted field is doubled: the text 5" pipe, long is written as "5"" pipe,
    // long".
    for (char c : s) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

void AppendJsonString(std::string& out, std::string_view s) {
    out += nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AppendNumber(std::string& out, double v) {
    out += FormatShortest(v, CliPoint);
}

} // namespace

const char* RowStatusName(TRowStatus status) {
    switch (status) {
    case TRowStatus::Ok:
        return "ok";
    case TRowStatus::Refused:
        return "refused";
    case TRowStatus::Failed:
        return "failed";
    }
    return "";
}

namespace {

// The row keeps its default status Ok, so this must only be reached with a completed calculation;
// errors take the ErrorRow path instead.
TSummaryRow SummaryOf(std::string file, const TCalculated& c) {
    const TDesignResults& r = c.Calculation.Results;
    TSummaryRow row;
    row.File = std::move(file);
    row.StoreyCount = r.Input.StoreyCount;
    row.H = r.Input.H;
    row.B = r.Input.B;
    row.D = r.Input.D;
    for (TWindCaseId id : AllWindCases) {
        const TWindCase& wc = r.Case(id);
        row.Cases[static_cast<int>(id)] = {wc.FzTotal, wc.Mx, wc.My, ModificationFactor(r, id),
                                           wc.AzByPeriod};
    }
    row.ComfortRatioOffices =
        GoverningComfortCheck(ComfortChecks(r, TOccupancy::OfficesAndHotels)).Ratio;
    row.ComfortRatioResidences =
        GoverningComfortCheck(ComfortChecks(r, TOccupancy::Residences)).Ratio;
    row.TTotal = r.Torsion.TTotal;
    row.PeakAcceleration = r.PeakAz;
    if (const std::optional<TWindCaseId> peak = r.PeakDirection)
        row.PeakCase = *peak;
    for (const TCheckLogLine& line : c.Calculation.CheckLog) {
        if (line.Colour != TLogColour::Red)
            continue;
        // The old count is compared before it rises, so only the first red line leaves its text
        // while all of them are counted.
        if (row.RedLines++ == 0)
            row.FirstRedLine = line.Text;
    }
    return row;
}

// The row of a calculation; its message when the calculation stops.
template <class TCalculate> TSummaryRow Summarise(std::string file, TCalculate calculate) {
    try {
        // The name is passed as a copy on purpose: the handlers below still need it when calculate
        // or SummaryOf throws, and a moved-from string would leave the error row without its file.
        return SummaryOf(file, calculate());
    } catch (const TUserError& e) {
        return ErrorRow(std::move(file), e);
    } catch (const std::bad_alloc&) {
        // This must stand before the handler for std::exception, which is its base class and would
        // otherwise take it.
        return ErrorRow(std::move(file), TRowStatus::Failed, "out of memory");
    } catch (const std::exception& e) {
        return ErrorRow(std::move(file), TRowStatus::Failed, e.what());
    }
}

} // namespace

TSummaryRow SummariseBuilding(std::string file, TBuilding building) {
    // The calculation is wrapped in a lambda so that it runs within the try block of Summarise.
    // The lambda moves the building out of the parameter, so it can be called once only.
    return Summarise(std::move(file), [&] { return TCalculated(std::move(building)); });
}

TSummaryRow SummariseBuilding(std::string file, TBuilding building, TInputTexts texts) {
    return Summarise(std::move(file),
                     [&] { return TCalculated(std::move(building), std::move(texts)); });
}

TSummaryRow SummariseFile(const std::string& file,
                          const std::function<TBuilding(const std::string&)>& load) {
    // Declared outside the try block so that only loading is covered here. An ordinary exception
    // while loading means a Refused row, while the same exception during the calculation is caught
    // in Summarise and means Failed.
    TBuilding building;
    try {
        building = load(file);
    } catch (const TUserError& e) {
        return ErrorRow(file, e);
    } catch (const std::bad_alloc&) {
        return ErrorRow(file, TRowStatus::Refused, "out of memory while reading the file");
    } catch (const std::exception& e) {
        return ErrorRow(file, TRowStatus::Refused, e.what());
    }
    return SummariseBuilding(file, std::move(building));
}

TSummaryRow RefusedRow(std::string file, std::string message) {
    return ErrorRow(std::move(file), TRowStatus::Refused, std::move(message));
}

const std::vector<std::string>& SummaryColumnNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const TColumn& c : Columns())
            n.push_back(c.Name);
        return n;
    }();
    return names;
}

std::optional<std::size_t> SummaryNumberColumn(std::string_view name) {
    const std::vector<TColumn>& columns = Columns();
    // A column is tested by asking it for a cell of this default row, whose status is Ok. Numeric
    // columns answer with a number, so "peakAcceleration" is found; "status" answers with text and
    // "message" with nothing, so both give no index, just as an unknown name does.
    const TSummaryRow calculated; // every number finite, no texts
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].Name == name &&
            columns[i].Get(calculated, columns[i].Case).Kind == TCell::Number)
            return i;
    return std::nullopt;
}

std::optional<double> SummaryNumber(const TSummaryRow& row, std::size_t column) {
    // at() throws std::out_of_range for an index outside the table, so callers should pass one
    // obtained from SummaryNumberColumn.
    const TColumn& c = Columns().at(column);
    const TCell cell = c.Get(row, c.Case);
    if (cell.Kind != TCell::Number)
        return std::nullopt;
    return cell.Value;
}

TQuantityLabel SummaryColumnLabel(std::size_t column) {
    return Columns().at(column).Label;
}

void AppendCsvHeader(std::string& out, const std::vector<std::string>& leading) {
    // The flag is shared by both loops, so the comma between the leading names and the summary's
    // own appears only when there are leading names.
    bool first = true;
    for (const std::string& name : leading) {
        if (!first)
            out += ',';
        first = false;
        AppendCsvField(out, name);
    }
    for (const TColumn& c : Columns()) {
        if (!first)
            out += ',';
        first = false;
        AppendCsvField(out, c.Name);
    }
    out += '\n';
}

// The values must match the header's leading names in number and order; nothing here compares
// them. An empty cell still gets its comma, which keeps later fields in their columns: a failed
// file starts as a.json,failed,,,, with N, H, B and D blank.
void AppendCsvRow(std::string& out, const std::vector<double>& values, const TSummaryRow& row) {
    bool first = true;
    for (double v : values) {
        if (!first)
            out += ',';
        first = false;
        AppendNumber(out, v);
    }
    for (const TColumn& c : Columns()) {
        if (!first)
            out += ',';
        first = false;
        const TCell cell = c.Get(row, c.Case);
        if (cell.Kind == TCell::Number)
            AppendNumber(out, cell.Value);
        else if (cell.Kind == TCell::Text)
            AppendCsvField(out, cell.Str);
    }
    out += '\n';
}

void AppendJsonRow(std::string& out, const std::vector<std::string>& leading,
                   const std::vector<double>& values, const TSummaryRow& row) {
    out += '{';
    bool first = true;
    // Writes the separator, the escaped name and the colon, so each call must be followed by
    // exactly one value.
    auto key = [&](std::string_view name) {
        if (!first)
            out += ", ";
        first = false;
        AppendJsonString(out, name);
        out += ": ";
    };
    // A name without a value, or a value without a name, is left out by stopping at the shorter
    // list.
    for (std::size_t i = 0; i < leading.size() && i < values.size(); ++i) {
        key(leading[i]);
        AppendNumber(out, values[i]);
    }
    for (const TColumn& c : Columns()) {
        // The key is written even when the value is null, so all rows carry the same summary keys.
        // No line break follows the closing brace; separating the objects is up to the caller.
        key(c.Name);
        const TCell cell = c.Get(row, c.Case);
        if (cell.Kind == TCell::Number)
            AppendNumber(out, cell.Value);
        else if (cell.Kind == TCell::Text)
            AppendJsonString(out, cell.Str);
        else
            out += "null";
    }
    out += '}';
}
