// tavorel-cli: the input window's calculation on a building file, printing
// one result view to standard output.
//
// Exit status, the same rule for every command: 0 success; 2 the building
// file or the command line cannot be read or is refused (TUserError of kind
// InputRefused); 1 the calculation refuses the inputs or stops with an error,
// or an output cannot be written (kind CalculationFailed). On failure one
// line goes to standard error and nothing to standard output: output is
// collected and written at the end. A building file that reads with a
// notice (its height is not its roof level) has it on standard error, one
// line, whatever the outcome.
// summary and sweep stream their rows instead (cli/Batch.h): a building that
// fails has its row with the message, and the exit status says 2 if any was
// refused, else 1 if any calculation failed.

#include "buildingfile/BuildingFile.h"
#include "cli/Batch.h"
#include "cli/Calculated.h"
#include "cli/DesignReportCommand.h"
#include "cli/LoadsCommand.h"
#include "cli/ResultsJson.h"
#include "cli/Today.h"
#include "cli/TunnelCommand.h"
#include "engine/CheckAndCalculate.h"
#include "engine/CheckLogLines.h"
#include "engine/InputDescriptions.h"
#include "engine/InputTexts.h"
#include "engine/NumberText.h"
#include "engine/UserError.h"
#include "export/ResultsWorkbook.h"
#include "export/WorkbookWriter.h"
#include "platform/CommandLine.h"
#include "platform/Files.h"
#include "report/ResultTexts.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <vector>

#ifndef TAVOREL_VERSION
// A build that defines TAVOREL_VERSION keeps its own value. Without one, --version prints
// "tavorel-cli 0" and an exported workbook's title says "Tavorel 0".
#define TAVOREL_VERSION "0"
#endif

namespace {

constexpr int ExitOk = 0;
constexpr int ExitCalculation = 1;
constexpr int ExitRefused = 2;

// The one decimal separator that the code here hands to the text and workbook builders, so a
// number reads alike in every view that takes it.
constexpr char Point = CliPoint;

// The keys the help names for a sweep, in the order it suggests them: the
// loads' parameters first, the plan and its corners last.
// clang-format off
constexpr TInputId SweepHelpKeys[] = {
    TField::WindDirection, TField::Nx, TField::Ny, TField::Mh, TChoice::ReturnPeriod,
    TField::TopographicMultiplier, TField::HeightOfReduction, TField::Hb, TField::Breadth,
    TField::Depth, TField::CornerW, TField::CornerTheta, TField::CornerR};
// clang-format on

// `text` broken into lines of at most 80 columns, each indented to the
// help's second column.
std::string HelpParagraph(const std::string& text) {
    // The text column is 80 - 25 = 55 characters wide, so a line of exactly 55 still fits and one
    // of 56 wraps.
    constexpr std::size_t Indent = 25, Width = 80 - Indent;
    std::string out, line;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(start, end - start);
        // The 1 counts the space that would join the word to the line. A word longer than the
        // column is not broken: the line is empty after the wrap, so the word goes in whole and
        // overhangs.
        if (!line.empty() && line.size() + 1 + word.size() > Width) {
            out += std::string(Indent, ' ') + line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        // Steps over the space. After the last word `end` is the text's size, so `start` passes it
        // and the loop ends.
        start = end + 1;
    }
    // The last line is still unwritten when the loop ends, so it is added here. An empty text
    // therefore gives one line of 25 spaces.
    return out + std::string(Indent, ' ') + line + "\n";
}

// Finishes the sentence that the usage text leaves open with "the first --vary is the". The key
// names come from the input descriptions, so a key renamed there is renamed in the help as well.
std::string SweepKeysHelp() {
    std::string keys;
    for (TInputId input : SweepHelpKeys)
        keys += (keys.empty() ? "" : ", ") + std::string(Describe(input).Key);
    return HelpParagraph("outermost loop. KEY: " + keys + ".");
}

// Built before main starts, because SweepKeysHelp runs in its initializer: whatever Describe reads
// must be usable by then, and an exception here would not reach main's handlers. The text is
// written as it stands and is not a printf format, so %d and %03d need no doubled percent sign.
const std::string Usage =
    "Usage: tavorel-cli COMMAND [ARGUMENTS]\n"
    "\n"
    "Runs \"Check And Calculate\" on a building file, as the input window does,\n"
    "and prints one of the results. FILE may be - for standard input.\n"
    "\n"
    "Commands:\n"
    "  report FILE            the \"Calculation Information\" text\n"
    "  checks FILE            the Check log: COLOUR<TAB>BOLD<TAB>TEXT per line\n"
    "  sheet FILE NAME        one result sheet as tab-separated values;\n"
    "                         NAME is +X1, +X2, -X1, -X2 or torsion\n"
    "  peak FILE              the \"Peak Acceleration\" text\n"
    "  json FILE              every result of the calculation as JSON\n"
    "  export FILE OUT.xlsx [--force]\n"
    "                         writes the workbook that \"Save All Sheets\" makes;\n"
    "                         an existing OUT.xlsx is replaced only with --force\n"
    "  design-report FILE OUT.pdf [--force]\n"
    "        [--tunnel TUNNEL.csv [--removal REMOVAL.csv] [--beyond-scope]]\n"
    "                         writes the design report (A4 PDF: inputs, method,\n"
    "                         checks, result tables and drawings); needs no display;\n"
    "                         an existing OUT.pdf is replaced only with --force;\n"
    "                         --tunnel adds the wind tunnel check (see tunnel)\n"
    "  loads FILE [--csv | --json | --combinations | --xlsx OUT.xlsx\n"
    "              | --for etabs|etabs-text|sap2000|sap2000-text|midas OUT]\n"
    "        [--force] [--x1-along-y] [--story-names PATTERN] [--roof-name NAME]\n"
    "        [--diaphragm NAME] [--centre X,Y] [--points FILE.csv]\n"
    "        [--tunnel TUNNEL.csv [--removal REMOVAL.csv] [--beyond-scope]]\n"
    "                         storey loads of W+X1, W+X2, W-X1, W-X2 and WT in the\n"
    "                         analysis model's axes: CSV (the default), JSON, the\n"
    "                         Table 2-1 combinations as CSV, a workbook of both, or\n"
    "                         with --for the file that program imports (ETABS and\n"
    "                         SAP2000: database-import workbook, MIDAS Gen: MGT;\n"
    "                         etabs-text, sap2000-text: the same tables as .e2k,\n"
    "                         .s2k text to read and compare);\n"
    "                         the file's storeyLoads settings, changed by the flags.\n"
    "                         PATTERN holds %d for the floor number: Story%d, L%03d;\n"
    "                         --points: a line per level, LEVEL,X,Y[,NODE] or X,Y;\n"
    "                         --tunnel: the adopted wind tunnel cases (see tunnel)\n"
    "                         as patterns of their own, after the Standard Method's\n"
    "  tunnel FILE [--loads TUNNEL.csv [--removal REMOVAL.csv] [--beyond-scope]]\n"
    "        [--x1-along-y] [--json]\n"
    "                         wind tunnel storey loads (Case,Level,Fx,Fy,Mz per line)\n"
    "                         against the Code's minimum (§6.4) as total base\n"
    "                         moments per axis: the rule, the floors, the factors\n"
    "                         and the adopted cases' base actions; --removal: the\n"
    "                         Removal Testing Configuration's loads;\n"
    "                         --beyond-scope: the building lies beyond the Code's\n"
    "                         scope for a reason the Check log cannot see;\n"
    "                         without --loads (loads and design-report: without\n"
    "                         --tunnel) the building file's windTunnel loads apply\n"
    "  template               the input window's default building, as a file\n"
    "  summary FILE... [--json] [--threads N]\n"
    "                         one row per building: N, H, B, D, each case's FzTotal,\n"
    "                         Mx, My and modification factor, TTotal, the peak\n"
    "                         acceleration, the Check log's red lines; CSV or JSON.\n"
    "                         A folder stands for its *.json files, sorted by name\n"
    "  sweep FILE --vary KEY=FROM:TO:STEP [--vary ...] [--json] [--threads N]\n"
    "        [--plot OUT.svg [--plot-x KEY] [--plot-y COLUMN] [--force]]\n"
    "                         the summary row of every variant of the building,\n"
    "                         the varied values first; the first --vary is the\n" +
    SweepKeysHelp() +
    "                         --plot draws COLUMN (peakAcceleration) against KEY\n"
    "                         (the first --vary), a line per other keys' values\n"
    "\n"
    "Options:\n"
    "  --help                 this text\n"
    "  --version              the program's version\n"
    "\n"
    "Exit status: 0 success, 2 the file or the arguments cannot be read or are\n"
    "refused, 1 the calculation stops with an error or an output cannot be\n"
    "written. summary and sweep write a row for every building and exit with 2\n"
    "if any was refused, else 1 if any failed.\n";

// Being [[noreturn]], it may stand as the last statement of a function that returns a value, as at
// the end of Run.
[[noreturn]] void Refuse(const std::string& message) {
    throw TUserError(TUserErrorKind::InputRefused, message);
}

// A user error of any kind other than InputRefused counts as a failed calculation, so a kind added
// later gives status 1 unless it is handled here.
int ExitStatusOf(const TUserError& e) {
    return e.Kind() == TUserErrorKind::InputRefused ? ExitRefused : ExitCalculation;
}

// Reads on until the text is longer than the size limit, not just equal to it, so an oversized
// input comes back visibly too long instead of being cut to a length that would pass. Memory stays
// bounded: the text can exceed the limit by one buffer, 65536 bytes, at most.
std::string ReadStandardInput() {
    std::string text;
    char buffer[65536];
    while (text.size() <= MaxBuildingFileBytes) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, stdin);
        // The count is passed along because the buffer has no terminating zero, and zero bytes in
        // the input have to survive for the parser to see them.
        text.append(buffer, got);
        // fread gives a short count both at the end of the input and on an error. The ferror test
        // after the loop tells the two apart, so a half-read building is refused and not parsed.
        if (got < sizeof buffer)
            break;
    }
    if (std::ferror(stdin))
        Refuse(std::string("Cannot read standard input: ") + std::strerror(errno));
    return text;
}

// A building read is told on stderr what opening it in the window would
// tell in the status bar; the output stays as it is.
TBuilding LoadBuilding(const std::string& file) {
    TBuilding building =
        file == "-" ? ParseBuildingText(ReadStandardInput()) : LoadBuildingFile(file);
    const std::string notice = HeightNotice(building, Point);
    if (!notice.empty())
        std::fputs(("tavorel-cli: " + (file == "-" ? std::string("standard input") : file) + ": " +
                    notice + "\n")
                       .c_str(),
                   stderr);
    return building;
}

// The building is read before the calculation starts, so a refused file throws first. The second
// argument is the file's path, left empty for standard input, which has none.
TCalculated Calculate(const std::string& file) {
    return TCalculated(LoadBuilding(file), file == "-" ? std::string() : file);
}

// Each line gets its line break, the last one too, and an empty list gives an empty text.
std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n";
    return out;
}

// "+X1, +X2, -X1, -X2 or torsion"
std::string SheetNameList() {
    std::string list;
    // Runs over AllSheets, so the refusal message follows that array. The separator depends on the
    // position: nothing before the first name, " or " before the last, a comma before the others.
    for (std::size_t i = 0; i < std::size(AllSheets); ++i) {
        if (i > 0)
            list += i + 1 == std::size(AllSheets) ? " or " : ", ";
        list += SheetCommandName(AllSheets[i]);
    }
    return list;
}

// Used both by the check before the calculation and by the one at writing time, so a script gets
// the same message and exit status 2 whichever of them finds the file.
[[noreturn]] void RefuseToReplace(const std::string& command, const std::string& out) {
    Refuse("tavorel-cli " + command + ": \"" + out +
           "\" already exists; add --force to replace it");
}

// The "Save All Sheets" workbook, written whole or not at all.
void ExportWorkbook(const TCalculated& c, const std::string& out, bool replaceExisting) {
    // The project block is optional in a building, so a building without one gets an empty project
    // name in the title.
    const std::string project = c.Building.Project ? c.Building.Project->Project : std::string();
    const TWorkbookTitle title =
        WorkbookTitle(c.Calculation, project, Today(), std::string("Tavorel ") + TAVOREL_VERSION);
    // replaceExisting is passed on even though FileToFile has already looked: the calculation
    // takes time, and a file that turns up meanwhile must not be overwritten without --force.
    const bool written = WriteWorkbookFile(
        PathFromUtf8(out), BuildAllSheetsWorkbook(c.Calculation, title), Point, replaceExisting);
    if (!written)
        RefuseToReplace("export", out); // appeared while calculating
}

// args[0] is the command itself, hence the + 1. Flags that a command has not taken out beforehand
// are counted too: "report a.json --force" is refused with "expected 1 argument, found 2".
void ExpectArguments(const std::vector<std::string>& args, std::size_t count) {
    if (args.size() != count + 1)
        Refuse("tavorel-cli " + args[0] + ": expected " +
               FormatFixed(static_cast<double>(count), 0, Point) +
               (count == 1 ? " argument" : " arguments") + ", found " +
               FormatFixed(static_cast<double>(args.size() - 1), 0, Point) +
               "; see tavorel-cli --help");
}

// "COMMAND FILE OUT [--force]": an existing OUT is refused before anything
// is calculated, unless --force allows replacing it.
struct TFileToFile {
    std::string File;
    std::string Out;
    bool Force = false;
};
TFileToFile FileToFile(const std::vector<std::string>& args) {
    std::vector<std::string> rest = args;
    // Removes each --force wherever it stands, so the flag may come before, between or after the
    // two file names. This has to happen before the arguments are counted.
    const bool force = std::erase(rest, std::string("--force")) > 0;
    ExpectArguments(rest, 2);
    // symlink_status does not follow links, so a link whose target is gone still counts as an
    // existing OUT. With `ec` given, a failed lookup is reported there and not thrown.
    std::error_code ec;
    if (!force &&
        std::filesystem::exists(std::filesystem::symlink_status(PathFromUtf8(rest[2]), ec)))
        RefuseToReplace(rest[0], rest[2]);
    return {rest[1], rest[2], force};
}

// Runs one command; returns what goes to standard output.
std::string Run(const std::vector<std::string>& args) {
    // The commands carried out in this function check their arguments before they load the file,
    // so a wrong count is refused without reading or calculating anything. The names are compared
    // exactly, in lower case.
    if (args.empty())
        Refuse("tavorel-cli: no command; see tavorel-cli --help");
    const std::string& command = args[0];
    // Looks at the first word only, so a --help after a command name is left to that command's own
    // argument check.
    if (command == "--help" || command == "-h" || command == "help")
        return Usage;
    if (command == "--version")
        return std::string("tavorel-cli ") + TAVOREL_VERSION + "\n";

    if (command == "template") {
        ExpectArguments(args, 0);
        return BuildingToJson(DefaultBuilding());
    }
    if (command == "report") {
        ExpectArguments(args, 1);
        const TCalculated c = Calculate(args[1]);
        return Lines(BuildReportLines(c.Calculation.Results, c.Calculation.Lists, Point));
    }
    if (command == "checks") {
        ExpectArguments(args, 1);
        const TCalculated c = Calculate(args[1]);
        std::string out;
        // The text comes last in the line, so a reader that splits at the first two tabs gets it
        // whole even if it holds a tab itself.
        for (const TCheckLogLine& line : c.Calculation.CheckLog)
            out += std::string(LogColourName(line.Colour)) + "\t" + (line.Bold ? "1" : "0") + "\t" +
                   line.Text + "\n";
        return out;
    }
    if (command == "sheet") {
        ExpectArguments(args, 2);
        // The name is resolved before the calculation, so a misspelt sheet is refused at once.
        const std::optional<TSheetId> sheet = SheetOfCommandName(args[2]);
        if (!sheet)
            Refuse("tavorel-cli sheet: unknown sheet \"" + args[2] + "\"; expected " +
                   SheetNameList());
        const TCalculated c = Calculate(args[1]);
        std::string out;
        for (const std::vector<std::string>& row : BuildSheetTable(c.Calculation, *sheet)) {
            // Tabs go between cells only, and a row without cells still gives an empty line, so
            // the sheet's row positions are kept.
            for (std::size_t col = 0; col < row.size(); ++col)
                out += (col > 0 ? "\t" : "") + row[col];
            out += "\n";
        }
        return out;
    }
    if (command == "peak") {
        ExpectArguments(args, 1);
        const TCalculated c = Calculate(args[1]);
        return Lines(
            BuildPeakLines(c.Calculation.Results, c.Calculation.Lists.ReturnPeriod, Point));
    }
    if (command == "json") {
        ExpectArguments(args, 1);
        // The temporary calculation lives until the end of this statement, long enough for the
        // JSON to be built. A reference to its Results kept beyond it would dangle.
        return ResultsToJson(Calculate(args[1]).Calculation.Results);
    }
    // LoadBuilding is handed over as the loader, so that these commands also take "-" for standard
    // input and print the height notice on standard error.
    if (command == "loads")
        return RunLoadsCommand(args, LoadBuilding);
    if (command == "tunnel")
        return RunTunnelCommand(args, LoadBuilding);
    // summary and sweep write their rows to stdout themselves, as they are computed.
    if (command == "summary") {
        // Returning an empty text makes main write nothing after the rows. Since Run returns only
        // text, a status other than 0 can leave here only as an exception.
        RunSummary(args, LoadBuilding);
        return {};
    }
    if (command == "sweep") {
        RunSweep(args, LoadBuilding);
        return {};
    }
    if (command == "design-report") {
        std::vector<std::string> rest = args;
        // Must run before FileToFile: it takes the tunnel flags and their files out of `rest`,
        // which then holds the command, FILE, OUT and perhaps --force. Left in, they would be
        // counted as surplus arguments.
        const std::optional<TTunnelFiles> tunnel = TakeTunnelFlags(rest);
        const TFileToFile a = FileToFile(rest);
        const TCalculated c = Calculate(a.File);
        // Without tunnel flags this falls back on the building file's own wind tunnel loads, so
        // the report can hold a check that the command line did not ask for. With neither, the
        // report gets a null pointer.
        const std::optional<TTunnelCheck> check =
            CommandTunnelCheck(command, c, tunnel, BuildingX1AlongY(c.Building));
        WriteCliDesignReport(c, a.Out, check ? &*check : nullptr);
        return {};
    }
    if (command == "export") {
        const TFileToFile a = FileToFile(args);
        ExportWorkbook(Calculate(a.File), a.Out, a.Force);
        return {};
    }
    Refuse("tavorel-cli: unknown command \"" + command + "\"; see tavorel-cli --help");
}

// A message on one line: a stray line break would split it for scripts.
std::string OneLine(std::string s) {
    // Replaces character by character, so a CR LF pair becomes two spaces and the message keeps
    // its length.
    for (char& c : s)
        if (c == '\n' || c == '\r')
            c = ' ';
    return s;
}

} // namespace

int main(int argc, char** argv) {
    // Comes first because the mode has to be set before anything is read from standard input or
    // written to standard output.
    UseBinaryStandardStreams();
    const std::vector<std::string> args = ProgramArguments(argc, argv);
    int status = ExitOk;
    std::string out;
    std::string message;
    try {
        // The whole output is held here until the command has succeeded, which is what keeps
        // standard output empty on failure for the commands that return their text.
        out = Run(args);
    } catch (const TUserError& e) {
        status = ExitStatusOf(e);
        message = e.what();
    } catch (const std::bad_alloc&) {
        // std::bad_alloc derives from std::exception, so its handler has to stand before the
        // general one, or it would not be reached.
        status = ExitCalculation;
        message = "tavorel-cli: out of memory";
    } catch (const std::exception& e) {
        status = ExitCalculation;
        message = std::string("tavorel-cli: ") + e.what();
    }
    if (status != ExitOk) {
        std::fputs((OneLine(message) + "\n").c_str(), stderr);
        return status;
    }
    // A full disk or a closed pipe must not pass for success.
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
        // Taken before the next fputs, which may change errno itself.
        const std::string reason = std::strerror(errno);
        std::fputs(("tavorel-cli: cannot write the output: " + reason + "\n").c_str(), stderr);
        return ExitCalculation;
    }
    return ExitOk;
}
