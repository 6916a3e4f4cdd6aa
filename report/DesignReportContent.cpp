#include "report/DesignReportContent.h"

#include "report/DesignReportWriter.h"

#include <cstddef>
#include <string>
#include <vector>

// Each section is written in its own file (DesignReportWriter.h lists them);
// this one puts them in order.

namespace {

constexpr const char* NotForDesignWarning =
    "Not for design: the Check log has red lines (see section 3)";

// A new section at the end of `content`, the one `w` writes into from now.
void OpenSection(DesignReport::TReportWriter& w, TDesignReportContent& content, const char* heading,
                 TReportSection::TStart start) {
    content.Sections.push_back({heading, start, {}});
    w.Blocks = &content.Sections.back().Blocks;
}

} // namespace

std::string ReportedBuildingFile(const TCalculation& calculation) {
    const std::string name = calculation.BuildingFileName();
    if (name.empty() || calculation.InputsSaved)
        return name;
    return "unsaved changes to " + name;
}

std::string DesignReportHeaderTitle(const TCalculation& calculation,
                                    const std::optional<TProjectInfo>& project) {
    // Job and revision first: a long project name is cut at the header's end.
    std::vector<std::string> parts;
    if (project) {
        if (!project->JobNumber.empty())
            parts.push_back("Job " + project->JobNumber);
        // The revision this issue is; else the latest of the history.
        std::string revision = project->Revision;
        if (revision.empty() && !project->Revisions.empty())
            revision = project->Revisions.back().Rev;
        if (!revision.empty())
            parts.push_back("Rev. " + revision);
        for (const std::string* part : {&project->Project, &project->Building})
            if (!part->empty())
                parts.push_back(*part);
    }
    if (const std::string file = ReportedBuildingFile(calculation); !file.empty())
        parts.push_back(file);
    if (parts.empty())
        return "New building";
    std::string title = parts[0];
    for (std::size_t i = 1; i < parts.size(); ++i)
        title += " · " + parts[i];
    return title;
}

TDesignReportContent BuildDesignReportContent(const TCalculation& calculation,
                                              const std::optional<TProjectInfo>& project,
                                              const std::string& date,
                                              const std::string& programVersion,
                                              const TCombinationFactors& factors,
                                              const TTunnelCheck* tunnel) {
    using namespace DesignReport;
    TReportWriter w{calculation,
                    calculation.Results,
                    calculation.DecimalSeparator,
                    project,
                    date,
                    programVersion,
                    factors};
    w.Tunnel = tunnel;
    TDesignReportContent content;
    content.Title = ReportTitle;
    content.Creator = w.Program();
    content.HeaderTitle = DesignReportHeaderTitle(calculation, project);
    content.HeaderDate = date;
    content.Footer = w.Program() + " · " + CodeEdition;
    if (RedLineCount(calculation) > 0)
        content.Warning = NotForDesignWarning;
    w.Blocks = &content.TitlePage;
    WriteTitlePage(w, content);
    using enum TReportSection::TStart;
    OpenSection(w, content, "1. Inputs", NewPageUnlessHalfFree);
    WriteInputs(w);
    // A section fills out a page that the one before left mostly empty.
    OpenSection(w, content, "2. Method, step by step", NewPageUnlessHalfFree);
    WriteMethod(w);
    // The checks follow the method without a page of their own.
    OpenSection(w, content, "3. Applicability checks", Running);
    WriteChecks(w);
    OpenSection(w, content, "4. Results", NewPageUnlessHalfFree);
    WriteResults(w);
    // The diagrams share a whole page.
    OpenSection(w, content, "5. Load diagrams", NewPage);
    WriteLoadDiagrams(w);
    OpenSection(w, content, "6. Assumptions", NewPage);
    WriteAssumptions(w);
    if (tunnel) {
        OpenSection(w, content, TunnelSectionHeading, NewPage);
        WriteTunnelCheck(w);
    }
    OpenSection(w, content, "Appendix A. Storey-load patterns and combinations", Running);
    WriteAppendix(w);
    return content;
}
