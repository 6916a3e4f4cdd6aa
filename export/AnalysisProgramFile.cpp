/*
 * Turns storey loads into one program's import file: the switch picks a layout, its builder makes
 * the content in memory, and only then is the writer called. A builder that refuses the loads
 * therefore throws before the path is touched.
 */
#include "export/AnalysisProgramFile.h"

#include "export/AnalysisTextFiles.h"
#include "export/WorkbookWriter.h"

namespace {

constexpr char Point = '.';

} // namespace

bool WriteAnalysisImportFile(const std::filesystem::path& path, TAnalysisProgram program,
                             const TStoreyLoads& loads, bool replaceExisting) {
    switch (program) {
    case TAnalysisProgram::Etabs:
        return WriteWorkbookFile(path, ImportWorksheets(EtabsImportTables(loads), loads), Point,
                                 replaceExisting);
    case TAnalysisProgram::Sap2000:
        return WriteWorkbookFile(path, ImportWorksheets(Sap2000ImportTables(loads), loads), Point,
                                 replaceExisting);
    case TAnalysisProgram::EtabsText:
        return WriteTextFile(path, EtabsE2kText(loads), replaceExisting);
    case TAnalysisProgram::Sap2000Text:
        return WriteTextFile(path, Sap2000S2kText(loads), replaceExisting);
    // MIDAS Gen leaves the switch so that the function ends in a return.
    case TAnalysisProgram::MidasGen:
        break;
    }
    return WriteTextFile(path, MidasGenMgt(loads), replaceExisting);
}
