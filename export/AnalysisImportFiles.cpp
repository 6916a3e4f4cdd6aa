/*
 * Lays the storey loads out in the forms ETABS, SAP2000 and MIDAS Gen import. For the first two,
 * small builders make one table each, and ImportWorksheets turns the tables into sheets and adds
 * one for checking by eye; MidasGenMgt writes its text directly. The tables refer to one another
 * by pattern name, so all of them take names from the same two helpers, the Standard Method's
 * patterns first and the adopted tunnel cases after them. AnalysisImportRefusal says what a
 * program cannot take, and the SAP2000 and MIDAS Gen writers ask it before they build anything.
 */
#include "export/AnalysisImportFiles.h"

#include "engine/NumberText.h"
#include "engine/UserError.h"
#include "report/StoreyLoadTexts.h"

#include <map>
#include <utility>

namespace {

// Numbers in these files have a decimal point, whatever separator is used in texts meant for the
// user.
constexpr char Point = '.';

// Every program takes the patterns as wind loads with no self weight.
constexpr const char* WindType = "Wind";
constexpr const char* SelfWeightMultiplier = "0";
constexpr const char* LinearAdd = "Linear Add";

std::string Number(int n) {
    return FormatFixed(n, 0, Point);
}

// Coordinates and elevations go through here as well as loads, so a change of rounding would move
// the points too.
std::string Load(double value) {
    return LoadText(value, Point);
}

std::string Factor(double factor) {
    return FactorText(factor, Point);
}

// The Standard Method's patterns, then the adopted tunnel cases.
std::vector<std::string> PatternNames(const TStoreyLoads& loads) {
    // Must keep the order of NamedPatterns, so that patterns, cases and loads are listed alike in
    // the tables of one file.
    std::vector<std::string> names;
    for (TLoadPatternId id : AllLoadPatterns)
        names.emplace_back(LoadPatternName(id));
    for (const TNamedLoadPattern& tunnel : loads.TunnelPatterns)
        names.push_back(tunnel.Name);
    return names;
}

// Every pattern's name and loads, in PatternNames order.
std::vector<std::pair<std::string, const TLoadPattern*>> NamedPatterns(const TStoreyLoads& loads) {
    // The pairs hold pointers into `loads`, not copies of the patterns, so they must not outlive
    // it.
    std::vector<std::pair<std::string, const TLoadPattern*>> patterns;
    for (TLoadPatternId id : AllLoadPatterns)
        patterns.emplace_back(LoadPatternName(id), &loads.Pattern(id));
    for (const TNamedLoadPattern& tunnel : loads.TunnelPatterns)
        patterns.emplace_back(tunnel.Name, &tunnel.Pattern);
    return patterns;
}

// The Table 2-1 case a combination comes from, for its description.
std::string CaseDescription(const TLoadCombination& c) {
    return "Table 2-1 case " + Number(c.Table21Case);
}

TImportTable EtabsLoadPatterns(const TStoreyLoads& loads) {
    // The last braces list the columns, counted from 0, that hold numbers; here only the
    // multiplier. ImportWorksheets marks the rest as text, so the list has to follow when a column
    // is added or moved.
    TImportTable t{"Load Pattern Definitions",
                   "Load Pattern Definitions",
                   {"Name", "Is Auto Load", "Type", "Self Weight Multiplier", "Auto Load"},
                   {"", "", "", "", ""},
                   {},
                   {3}};
    // "User Loads" as the auto load says that the forces are not calculated by the program but
    // come from the table EtabsUserLoads makes.
    for (const std::string& name : PatternNames(loads))
        t.Rows.push_back({name, "No", WindType, SelfWeightMultiplier, "User Loads"});
    return t;
}

// One row per pattern and level; the number of load sets and whether they
// reverse go on a pattern's first row only.
TImportTable EtabsUserLoads(const TStoreyLoads& loads) {
    // The second name is the sheet's. It is shorter than the table's because Excel allows a sheet
    // name 31 characters, and the table's full name has 49.
    TImportTable t{
        "Load Pattern Definitions - Auto Wind - User Loads",
        "Auto Wind - User Loads",
        {"Name", "Number Sets", "Reversible", "Set Number", "Story", "Diaphragm", "Fx", "Fy", "Mz",
         "X", "Y"},
        {"", "", "", "", "", "", ForceUnit, ForceUnit, MomentUnit, LengthUnit, LengthUnit},
        {},
        {1, 3, 6, 7, 8, 9, 10}};
    for (const auto& [name, pattern] : NamedPatterns(loads)) {
        bool first = true;
        for (const TLevelLoad& level : pattern->Levels) {
            // With three levels, the first row carries "1" and "No" and the other two leave both
            // cells blank. The set number is repeated on every row, since it ties the row to its
            // load set.
            t.Rows.push_back({name, first ? "1" : "", first ? "No" : "", "1", level.Story,
                              level.Diaphragm, Load(level.Force.Fx), Load(level.Force.Fy),
                              Load(level.Force.Mz), Load(level.At.X), Load(level.At.Y)});
            first = false;
        }
    }
    return t;
}

// "MsSrc1" is the name ETABS gives the mass source of a new model; a static
// case takes no mass, but the table names one.
TImportTable EtabsLinearStaticCases(const TStoreyLoads& loads) {
    TImportTable t{"Load Case Definitions - Linear Static",
                   "Load Case - Linear Static",
                   {"Name", "Exclude Group", "Mass Source", "Initial Condition", "Load Type",
                    "Load Name", "Load SF", "Design Type"},
                   {"", "", "", "", "", "", "", ""},
                   {},
                   {6}};
    // The static case takes the name of the pattern it applies, with scale factor 1.
    // EtabsCombinations depends on this: it names cases by their pattern names.
    for (const std::string& name : PatternNames(loads))
        t.Rows.push_back(
            {name, "None", "MsSrc1", "Unstressed", "Load", name, "1", "Program Determined"});
    return t;
}

TImportTable EtabsCombinations(const TStoreyLoads& loads) {
    TImportTable t{"Load Combination Definitions",
                   "Load Combination Definitions",
                   {"Name", "Type", "Is Auto", "Load Name", "SF"},
                   {"", "", "", "", ""},
                   {},
                   {4}};
    // A combination takes one row per term. Its name is on all of them, its type and the automatic
    // flag on the first only. The terms refer to patterns by TLoadPatternId, so the tunnel cases,
    // which have only a name, do not enter here.
    for (const TLoadCombination& c : loads.Combinations) {
        bool first = true;
        for (const TCombinationTerm& term : c.Terms) {
            t.Rows.push_back({c.Name, first ? LinearAdd : "", first ? "No" : "",
                              LoadPatternName(term.Pattern), Factor(term.Factor)});
            first = false;
        }
    }
    return t;
}

TImportTable Sap2000LoadPatterns(const TStoreyLoads& loads) {
    TImportTable t{"Load Pattern Definitions",
                   "Load Pattern Definitions",
                   {"LoadPat", "DesignType", "SelfWtMult", "AutoLoad"},
                   {"", "", "", ""},
                   {},
                   {2}};
    // "USER" sends SAP2000 to the table of Sap2000UserLoads for the forces, as "User Loads" does
    // in ETABS.
    for (const std::string& name : PatternNames(loads))
        t.Rows.push_back({name, WindType, SelfWeightMultiplier, "USER"});
    return t;
}

// One row per pattern and diaphragm, with the diaphragm's elevation.
TImportTable Sap2000UserLoads(const TStoreyLoads& loads) {
    TImportTable t{"Auto Wind - User",
                   "Auto Wind - User",
                   {"LoadPat", "Diaphragm", "DiaphragmZ", "FX", "FY", "MZ", "X", "Y"},
                   {"", "", LengthUnit, ForceUnit, ForceUnit, MomentUnit, LengthUnit, LengthUnit},
                   {},
                   {2, 3, 4, 5, 6, 7}};
    // These rows carry no story, only the diaphragm and its elevation, which is why
    // AnalysisImportRefusal turns down levels that share a diaphragm.
    for (const auto& [name, pattern] : NamedPatterns(loads))
        for (const TLevelLoad& level : pattern->Levels)
            t.Rows.push_back({name, level.Diaphragm, Load(level.Z), Load(level.Force.Fx),
                              Load(level.Force.Fy), Load(level.Force.Mz), Load(level.At.X),
                              Load(level.At.Y)});
    return t;
}

TImportTable Sap2000LoadCases(const TStoreyLoads& loads) {
    TImportTable t{"Load Case Definitions",
                   "Load Case Definitions",
                   {"Case", "Type", "InitialCond", "DesTypeOpt", "DesignType", "RunCase"},
                   {"", "", "", "", "", ""},
                   {},
                   {}};
    // Defines the cases without saying what they apply; Sap2000CaseLoads adds that under the same
    // case names, so the two must list the same patterns.
    for (const std::string& name : PatternNames(loads))
        t.Rows.push_back({name, "LinStatic", "Zero", "Prog Det", WindType, "Yes"});
    return t;
}

TImportTable Sap2000CaseLoads(const TStoreyLoads& loads) {
    TImportTable t{"Case - Static 1 - Load Assignments",
                   "Static 1 - Load Assignments",
                   {"Case", "LoadType", "LoadName", "LoadSF"},
                   {"", "", "", ""},
                   {},
                   {3}};
    // Case and pattern have the same name, so the first and third columns are equal, and the
    // combinations can name a case by its pattern.
    for (const std::string& name : PatternNames(loads))
        t.Rows.push_back({name, "Load pattern", name, "1"});
    return t;
}

TImportTable Sap2000Combinations(const TStoreyLoads& loads) {
    TImportTable t{"Combination Definitions",
                   "Combination Definitions",
                   {"ComboName", "ComboType", "AutoDesign", "CaseType", "CaseName", "ScaleFactor"},
                   {"", "", "", "", "", ""},
                   {},
                   {5}};
    for (const TLoadCombination& c : loads.Combinations) {
        bool first = true;
        for (const TCombinationTerm& term : c.Terms) {
            // Unlike the ETABS table, each term also states the type of the case it names, and
            // does so on every row, not just the first.
            t.Rows.push_back({c.Name, first ? LinearAdd : "", first ? "No" : "", "Linear Static",
                              LoadPatternName(term.Pattern), Factor(term.Factor)});
            first = false;
        }
    }
    return t;
}

[[noreturn]] void Refuse(const std::string& message) {
    throw TUserError(TUserErrorKind::InputRefused, message);
}

// Stands for the levels of all patterns when only story, diaphragm, point, elevation or node is
// wanted. It relies on the patterns having the same levels in the same order; the forces in it are
// those of the first pattern alone.
const std::vector<TLevelLoad>& Levels(const TStoreyLoads& loads) {
    return loads.Patterns[0].Levels;
}

std::vector<TWorkbookBlock> LevelBlocks(const TStoreyLoads& loads) {
    TWorkbookBlock levels;
    levels.Title = "Levels, from the top (a check, not a table to import)";
    levels.Table.push_back({"Story", "Diaphragm", "X", "Y", "Z", "MIDAS node"});
    levels.Table.push_back({"", "", LengthUnit, LengthUnit, LengthUnit, ""});
    // A level without a node gets a blank cell, as this sheet is also made for programs that need
    // no nodes.
    for (const TLevelLoad& level : Levels(loads))
        levels.Table.push_back({level.Story, level.Diaphragm, Load(level.At.X), Load(level.At.Y),
                                Load(level.Z), level.Node ? Number(*level.Node) : ""});
    levels.TextColumns = {0, 1};

    TWorkbookBlock shares;
    // Worked out once the level rows are all in, as it depends on their number. Both blocks share
    // a sheet, and the 1 leaves an empty row between them: 12 levels make 14 table rows with the
    // two heading rows, so the second block starts 15 rows below the first table's start.
    shares.FirstRow = TableFirstRow(levels) + static_cast<int>(levels.Table.size()) + 1;
    shares.Title = "Ground shares (into the foundation, not storey loads) and case totals";
    shares.Table.push_back(
        {"LoadPattern", "Ground Fx", "Ground Fy", "Ground Mz", "Total Fx", "Total Fy", "Total Mz"});
    shares.Table.push_back(
        {"", ForceUnit, ForceUnit, MomentUnit, ForceUnit, ForceUnit, MomentUnit});
    // The Ground shares appear only here and not among the level rows of the import tables, so
    // that whoever compares sums can find them.
    for (const auto& [name, p] : NamedPatterns(loads))
        shares.Table.push_back({name, Load(p->Ground.Fx), Load(p->Ground.Fy), Load(p->Ground.Mz),
                                Load(p->Total.Fx), Load(p->Total.Fy), Load(p->Total.Mz)});
    shares.TextColumns = {0};
    return {std::move(levels), std::move(shares)};
}

} // namespace

namespace {

// Key is what AnalysisProgramOfKey looks up, so changing one changes which keys are accepted.
// Suffix is the file name's ending without its dot.
struct TProgramNames {
    TAnalysisProgram Program;
    const char *Key, *Name, *Suffix, *FileKind;
};

// A new TAnalysisProgram needs a row here, or NamesOf gives it the names of the first row, ETABS.
constexpr TProgramNames ProgramNames[] = {
    {TAnalysisProgram::Etabs, "etabs", "ETABS", "xlsx", "Workbooks"},
    {TAnalysisProgram::Sap2000, "sap2000", "SAP2000", "xlsx", "Workbooks"},
    {TAnalysisProgram::MidasGen, "midas", "MIDAS Gen", "mgt", "MIDAS Gen text files"},
    {TAnalysisProgram::EtabsText, "etabs-text", "ETABS text", "e2k", "ETABS text files"},
    {TAnalysisProgram::Sap2000Text, "sap2000-text", "SAP2000 text", "s2k", "SAP2000 text files"},
};

const TProgramNames& NamesOf(TAnalysisProgram program) {
    for (const TProgramNames& names : ProgramNames)
        if (names.Program == program)
            return names;
    return ProgramNames[0];
}

} // namespace

std::optional<TAnalysisProgram> AnalysisProgramOfKey(std::string_view key) {
    // Keys must match exactly, letter case included; an unknown one gives no program rather than a
    // default.
    for (const TProgramNames& names : ProgramNames)
        if (key == names.Key)
            return names.Program;
    return std::nullopt;
}

const char* AnalysisProgramName(TAnalysisProgram program) {
    return NamesOf(program).Name;
}

const char* AnalysisProgramSuffix(TAnalysisProgram program) {
    return NamesOf(program).Suffix;
}

const char* AnalysisProgramFileKind(TAnalysisProgram program) {
    return NamesOf(program).FileKind;
}

std::string ImportTableTitle(const std::string& tableName) {
    // Two spaces follow the colon, as in the title lines of the programs' own table exports.
    return "TABLE:  " + tableName;
}

std::vector<TImportTable> EtabsImportTables(const TStoreyLoads& loads) {
    // No refusal is asked for: the ETABS rows name the story beside the diaphragm, so levels may
    // share a diaphragm, and nodes are not used.
    return {EtabsLoadPatterns(loads), EtabsUserLoads(loads), EtabsLinearStaticCases(loads),
            EtabsCombinations(loads)};
}

std::optional<std::string> AnalysisImportRefusal(TAnalysisProgram program,
                                                 const TStoreyLoads& loads) {
    // The .s2k text holds the same Auto Wind - User table as the workbook.
    if (program == TAnalysisProgram::Sap2000 || program == TAnalysisProgram::Sap2000Text) {
        // Holds the first story met for each diaphragm. When a second story brings the same one,
        // emplace leaves the entry alone and the message can name both stories.
        std::map<std::string, std::string> storyOfDiaphragm;
        for (const TLevelLoad& level : Levels(loads)) {
            const auto [other, fresh] = storyOfDiaphragm.emplace(level.Diaphragm, level.Story);
            if (!fresh)
                return "SAP2000 takes one user wind load per diaphragm and pattern, but stories " +
                       other->second + " and " + level.Story + " share the diaphragm \"" +
                       level.Diaphragm +
                       "\": give every level a diaphragm of its own, with a pattern such as D%d";
        }
    }
    if (program == TAnalysisProgram::MidasGen) {
        std::string missing;
        int missingCount = 0;
        for (const TLevelLoad& level : Levels(loads)) {
            if (level.Node)
                continue;
            // All levels without a node are counted but only the first ten are named: with 13
            // missing, the text gives 13, ten stories and ", ...".
            if (++missingCount <= 10)
                missing += (missing.empty() ? "" : ", ") + level.Story;
        }
        if (missingCount > 0)
            return "MIDAS Gen takes the loads at one node per level, and " + Number(missingCount) +
                   " of " + Number(static_cast<int>(Levels(loads).size())) + " levels have none (" +
                   missing + (missingCount > 10 ? ", ..." : "") +
                   "): give each level's node with its point";
    }
    return std::nullopt;
}

std::string PerLevelDiaphragm(const std::string& shared) {
    std::string stem = shared;
    // Takes off all digits at the end, so "D1" and "D12" both become "D%d". A name of digits
    // alone, or an empty one, leaves just "%d".
    while (!stem.empty() && stem.back() >= '0' && stem.back() <= '9')
        stem.pop_back();
    return stem + "%d";
}

std::vector<TImportTable> Sap2000ImportTables(const TStoreyLoads& loads) {
    // Asked again here even if the caller has done so, so that tables SAP2000 cannot take are not
    // built; the reason becomes the exception's message.
    if (const auto refusal = AnalysisImportRefusal(TAnalysisProgram::Sap2000, loads))
        Refuse(*refusal);
    return {Sap2000LoadPatterns(loads), Sap2000UserLoads(loads), Sap2000LoadCases(loads),
            Sap2000CaseLoads(loads), Sap2000Combinations(loads)};
}

std::vector<TWorksheet> ImportWorksheets(const std::vector<TImportTable>& tables,
                                         const TStoreyLoads& loads) {
    std::vector<TWorksheet> sheets;
    for (const TImportTable& table : tables) {
        TWorkbookBlock block;
        block.Title = ImportTableTitle(table.Name);
        // The field names and units must come straight after the title and before the data, in the
        // column order the rows were filled in.
        block.Table.push_back(table.Fields);
        block.Table.push_back(table.Units);
        for (const std::vector<std::string>& row : table.Rows)
            block.Table.push_back(row);
        // Columns not listed as numbers are marked as text, so that a story called "12" stays a
        // name and does not turn into the number 12.
        for (int col = 0; col < static_cast<int>(table.Fields.size()); ++col)
            if (table.NumberColumns.count(col) == 0)
                block.TextColumns.insert(col);
        sheets.push_back({table.SheetName, {std::move(block)}});
    }
    // Added last and without the "TABLE:" title, since it is for checking and not for import.
    sheets.push_back({LevelsSheetName, LevelBlocks(loads)});
    return sheets;
}

std::string MidasGenMgt(const TStoreyLoads& loads) {
    // Has to come before any writing: the lines below dereference Node without testing it. The
    // check looks at the first pattern's levels, so the other patterns must have nodes at the same
    // levels.
    if (const auto refusal = AnalysisImportRefusal(TAnalysisProgram::MidasGen, loads))
        Refuse(*refusal);

    std::string out;
    auto line = [&out](const std::string& text) { out += text + "\n"; };
    line("; Storey loads for MIDAS Gen, written by Tavorel: five wind load cases with the");
    line("; storey forces and torques at one node per level, and the combinations of Table 2-1.");
    line("; Forces in kN, moments in kN-m, lengths in m. Each level's loads act at its node;");
    line("; the node should lie at the level's point (X, Y) on its rigid floor diaphragm.");
    line(";");
    line("; Story, node, X (m), Y (m), Z (m) above Ground, from the top:");
    for (const TLevelLoad& level : Levels(loads))
        line(";   " + level.Story + ", " + Number(*level.Node) + ", " + Load(level.At.X) + ", " +
             Load(level.At.Y) + ", " + Load(level.Z));
    line("");
    line("*UNIT    ; Unit System");
    line("; FORCE, LENGTH, HEAT, TEMPER");
    line("   KN, M, KJ, C");
    line("");
    line("*STLDCASE    ; Static Load Cases");
    line("; LCNAME, LCTYPE, DESC");
    // A pattern that is not a force pattern is described as torques. A force pattern counts as a
    // single case's forces if LoadPatternCase gives a value, and as the envelope otherwise.
    for (TLoadPatternId id : AllLoadPatterns)
        line(std::string("   ") + LoadPatternName(id) + ", W, " +
             (!IsForcePattern(id)   ? "Storey torques"
              : LoadPatternCase(id) ? "Along-wind storey forces"
                                    : "Along-wind storey force envelope (Table 2-1)"));
    for (const TNamedLoadPattern& tunnel : loads.TunnelPatterns)
        line("   " + tunnel.Name + ", W, Wind tunnel case as adopted (Sec 6.4)");
    // *USE-STLD sets the load case that the nodal loads below it belong to, so it is repeated for
    // each pattern with a name declared under *STLDCASE above.
    for (const auto& [name, pattern] : NamedPatterns(loads)) {
        line("");
        line("*USE-STLD, " + name);
        line("*CONLOAD    ; Nodal Loads");
        line("; NODE_LIST, FX, FY, FZ, MX, MY, MZ, GROUP");
        // Only the two horizontal forces and the torque about the vertical act, so FZ, MX and MY
        // are 0. The comma at the end leaves the load group empty.
        for (const TLevelLoad& level : pattern->Levels)
            line("   " + Number(*level.Node) + ", " + Load(level.Force.Fx) + ", " +
                 Load(level.Force.Fy) + ", 0, 0, 0, " + Load(level.Force.Mz) + ", ");
    }
    line("");
    line("*LOADCOMB    ; Combinations");
    line("; NAME=NAME, KIND, ACTIVE, bES, iTYPE, DESC, iSERV-TYPE, nLCOMTYPE, nSEISTYPE");
    line(";      ANAL1, LCNAME1, FACT1, ...");
    // A combination takes two lines, its heading and then its terms in groups of three: the type
    // ST for a static case, the case name and the factor. Two terms therefore give six values on
    // the second line.
    for (const TLoadCombination& c : loads.Combinations) {
        line("   NAME=" + c.Name + ", GEN, ACTIVE, 0, 0, " + CaseDescription(c) + ", 0, 0, 0");
        std::string terms;
        for (const TCombinationTerm& term : c.Terms)
            terms += (terms.empty() ? "" : ", ") + std::string("ST, ") +
                     LoadPatternName(term.Pattern) + ", " + Factor(term.Factor);
        line("        " + terms);
    }
    line("");
    line("*ENDDATA");
    return out;
}
