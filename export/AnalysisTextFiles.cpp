#include "export/AnalysisTextFiles.h"

#include "engine/UserError.h"
#include "export/AnalysisImportFiles.h"

#include <cassert>
#include <string_view>
#include <vector>

namespace {

// Both formats put a text with blanks between double quotes and have no way
// to write a double quote inside one.
std::string CheckedText(const std::string& text) {
    if (text.find('"') != std::string::npos)
        throw TUserError(TUserErrorKind::InputRefused,
                         "The name " + text +
                             " holds a double quote, which the text files of ETABS and SAP2000 "
                             "cannot carry: rename it without one");
    return text;
}

std::string Quoted(const std::string& text) {
    return '"' + CheckedText(text) + '"';
}

std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

const TImportTable& Table(const std::vector<TImportTable>& tables, std::string_view name) {
    for (const TImportTable& table : tables)
        if (table.Name == name)
            return table;
    assert(false && "the workbook has this table");
    return tables.front();
}

// One row of a table, its fields taken by name.
class TRow {
  public:
    TRow(const TImportTable& table, const std::vector<std::string>& row)
        : m_table(table), m_row(row) {}

    const std::string& operator[](std::string_view field) const {
        for (std::size_t i = 0; i < m_table.Fields.size(); ++i)
            if (m_table.Fields[i] == field)
                return m_row[i];
        assert(false && "the table has this field");
        return m_row.front();
    }

  private:
    const TImportTable& m_table;
    const std::vector<std::string>& m_row;
};

// A value of an .s2k row: quoted when it holds a blank, a comma or an equals
// sign ("Prog Det", "Linear Add"), bare otherwise, signs included (W+X1).
std::string S2kValue(const std::string& value) {
    return value.find_first_of(" ,=") == std::string::npos ? CheckedText(value) : Quoted(value);
}

// The table's title in capitals and quotes, then a row per line with its
// fields as Field=Value; a field left empty in the workbook (a continuation
// row of a combination) is left out.
std::string S2kTable(const TImportTable& table) {
    std::string out = "TABLE:  " + Quoted(Upper(table.Name)) + "\n";
    for (const std::vector<std::string>& row : table.Rows) {
        std::string line;
        for (std::size_t i = 0; i < table.Fields.size(); ++i)
            if (!row[i].empty())
                line += "   " + table.Fields[i] + "=" + S2kValue(row[i]);
        out += line + "\n";
    }
    return out + "\n";
}

} // namespace

std::string Sap2000S2kText(const TStoreyLoads& loads) {
    std::string out = "TABLE:  \"PROGRAM CONTROL\"\n"
                      "   ProgramName=SAP2000   CurrUnits=\"KN, m, C\"\n\n";
    for (const TImportTable& table : Sap2000ImportTables(loads))
        out += S2kTable(table);
    return out + "END TABLE DATA\n";
}

std::string EtabsE2kText(const TStoreyLoads& loads) {
    const std::vector<TImportTable> tables = EtabsImportTables(loads);
    std::string out = "$ CONTROLS\n  UNITS  \"KN\"  \"M\"  \"C\"\n\n$ LOAD PATTERNS\n";

    const TImportTable& patterns = Table(tables, "Load Pattern Definitions");
    for (const std::vector<std::string>& values : patterns.Rows) {
        const TRow row(patterns, values);
        out += "  LOADPATTERN " + Quoted(row["Name"]) + "  TYPE  " + Quoted(row["Type"]) +
               "  SELFWEIGHT  " + row["Self Weight Multiplier"] + "\n";
    }
    // A pattern's user loads: the pattern named as taking them, then a line
    // per story and diaphragm with the forces and the point they act at.
    const TImportTable& userLoads =
        Table(tables, "Load Pattern Definitions - Auto Wind - User Loads");
    std::string pattern;
    for (const std::vector<std::string>& values : userLoads.Rows) {
        const TRow row(userLoads, values);
        if (row["Name"] != pattern) {
            pattern = row["Name"];
            out += "  WIND " + Quoted(pattern) + "  \"USER\"\n";
        }
        out += "  WIND  " + Quoted(pattern) + "  USERLOAD  " + Quoted(row["Story"]) + "  " +
               Quoted(row["Diaphragm"]) + "  FX " + row["Fx"] + "  FY " + row["Fy"] + "  MZ " +
               row["Mz"] + "  XLOC " + row["X"] + "  YLOC " + row["Y"] + "\n";
    }

    // A linear static case per pattern, from the state ETABS's own exports
    // name PRESET.
    out += "\n$ LOAD CASES\n";
    const TImportTable& cases = Table(tables, "Load Case Definitions - Linear Static");
    for (const std::vector<std::string>& values : cases.Rows) {
        const TRow row(cases, values);
        out += "  LOADCASE " + Quoted(row["Name"]) +
               "  TYPE  \"Linear Static\"  INITCOND  \"PRESET\"\n";
        out += "  LOADCASE " + Quoted(row["Name"]) + "  LOADPAT  " + Quoted(row["Load Name"]) +
               "  SF  " + row["Load SF"] + "\n";
    }

    out += "\n$ LOAD COMBINATIONS\n";
    const TImportTable& combinations = Table(tables, "Load Combination Definitions");
    for (const std::vector<std::string>& values : combinations.Rows) {
        const TRow row(combinations, values);
        if (!row["Type"].empty())
            out += "  COMBO " + Quoted(row["Name"]) + "  TYPE " + Quoted(row["Type"]) + "\n";
        out += "  COMBO " + Quoted(row["Name"]) + "  LOADCASE " + Quoted(row["Load Name"]) +
               "  SF " + row["SF"] + "\n";
    }
    return out + "\n$ END OF MODEL FILE\n";
}
