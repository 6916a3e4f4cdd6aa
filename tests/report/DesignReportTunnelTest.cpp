// The design report's section on wind tunnel loads: present only with a
// check, between the assumptions and the appendix, its tables the check's
// figures in the report's separator, the readings among the assumptions and
// the plot's Standard Method line the design storey shears.

#include "report/DesignReportContent.h"

#include "engine/Calculation.h"
#include "engine/InputDescriptions.h"
#include "engine/InputTexts.h"
#include "engine/NumberText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

namespace {

std::vector<std::string> Headings(const TDesignReportContent& content) {
    std::vector<std::string> headings;
    for (const TReportSection& section : content.Sections)
        headings.push_back(section.Heading);
    return headings;
}

template <class T> const T* First(const TReportSection& section) {
    for (const TReportBlock& block : section.Blocks)
        if (const auto* b = std::get_if<T>(&block))
            return b;
    return nullptr;
}

} // namespace

TEST(DesignReportTunnel, SectionCarriesTheCheckInTheReportsNumbers) {
    // The default tower with the comma: the tables follow the report's separator.
    TInputTexts texts = DefaultInputTexts();
    auto withComma = [](std::string& text) { std::replace(text.begin(), text.end(), '.', ','); };
    for (auto& [field, text] : texts.Fields)
        withComma(text);
    for (auto& row : texts.Grid)
        for (int col = FirstInputGridColumn; col <= LastInputGridColumn; ++col)
            withComma(row[static_cast<std::size_t>(col)]);
    const TCalculation calculation = CalculateTexts(texts, ',');
    const TDesignResults& r = calculation.Results;
    const int n = r.Input.StoreyCount;
    TTunnelLoads tested{n, {TTunnelCase{"WT000"}}};
    tested.Cases[0].Fx[n + 2] = 20000; // 295.1 × 20000 = 5 902 000 kN·m about the ground
    tested.Cases[0].Fy[n + 2] = 50000;
    tested.Cases[0].Mz[n + 2] = 200000;
    const TTunnelCheck check = CheckTunnelLoads(r, tested, std::nullopt, {}, false);

    const auto plain = BuildDesignReportContent(calculation, std::nullopt, "", "");
    const auto with =
        BuildDesignReportContent(calculation, std::nullopt, "", "", Table21Factors, &check);
    std::vector<std::string> expected = Headings(plain);
    expected.insert(expected.end() - 1, "7. Wind tunnel loads against the Code's minimum");
    EXPECT_EQ(Headings(with), expected);

    const TReportSection& section = with.Sections[with.Sections.size() - 2];
    const TReportTable* axes = First<TReportTable>(section);
    ASSERT_NE(axes, nullptr);
    EXPECT_EQ(axes->Header[1], "Tunnel envelope (kN·m)");
    ASSERT_EQ(axes->Rows.size(), 3u);
    EXPECT_EQ(axes->Rows[0][0], "X1");
    EXPECT_EQ(axes->Rows[0][1], "5.902.000,0");
    EXPECT_EQ(axes->Rows[0][3], "13.047.573,0");
    EXPECT_EQ(axes->Rows[0][7], "0,80 × Standard Method");
    EXPECT_EQ(axes->Rows[1][8], "1,000"); // 295.1 × 50000 lies above 0.80 × X2's
    EXPECT_NE(axes->Rows[0][8], "1,000");

    // The plot: along X1, the Standard Method's line is the larger ±X1 shear
    // at each level, from the Roof down; Ground's is the base shear.
    const TReportShearPlot* plot = First<TReportShearPlot>(section);
    ASSERT_NE(plot, nullptr);
    ASSERT_EQ(plot->Panels.size(), 2u);
    const TReportShearSeries& standard = plot->Panels[0].Series[0];
    ASSERT_EQ(standard.Shear.size(), static_cast<std::size_t>(n + 2));
    EXPECT_DOUBLE_EQ(standard.Z.front(), r.Profile.Z[n + 2]);
    EXPECT_NEAR(standard.Shear.back(), r.Case(TWindCaseId::PlusX1).FzTotal, 1e-6);
    const TReportShearSeries& adopted = plot->Panels[0].Series[2];
    EXPECT_NEAR(adopted.Shear.front(), 20000 * check.Component(TTunnelComponent::AlongX1).Factor,
                1e-6);

    // Section 6 says how §6.4 was read, with the check only.
    auto readings = [](const TDesignReportContent& content) {
        int count = 0;
        for (const TReportSection& s : content.Sections)
            for (const TReportBlock& block : s.Blocks)
                if (const auto* t = std::get_if<TReportText>(&block);
                    t && t->Text.starts_with("Wind tunnel check (section 7"))
                    ++count;
        return count;
    };
    EXPECT_EQ(readings(plain), 0);
    EXPECT_EQ(readings(with), static_cast<int>(WindTunnelReadings().size()));
}

// Appendix A lists the adopted cases level by level, after its own tables,
// in the building's axes: the Roof first, the Ground's share last; numbered
// after the combination factors' table when the building has its own.
TEST(DesignReportTunnel, AppendixListsTheAdoptedCasesLevelByLevel) {
    const TCalculation calculation = CalculateTexts(DefaultInputTexts(), '.');
    const int n = calculation.Results.Input.StoreyCount;
    TTunnelLoads tested{n, {TTunnelCase{"WT000"}, TTunnelCase{"WT090"}}};
    tested.Cases[0].Fx[n + 2] = 20000;
    tested.Cases[0].Fx[1] = 150; // the Ground's share
    tested.Cases[1].Fy[n + 2] = 50000;
    tested.Cases[1].Mz[2] = -1234.5; // floor 1
    const TTunnelCheck check =
        CheckTunnelLoads(calculation.Results, tested, std::nullopt, {}, false);
    const double x1 = check.Component(TTunnelComponent::AlongX1).Factor;
    const double t = check.Component(TTunnelComponent::Torsion).Factor;
    ASSERT_GT(x1, 1); // raised, so that the adopted loads are the ones shown

    auto tunnelTable = [](const TDesignReportContent& content) -> const TReportTable* {
        const TReportTable* found = nullptr;
        for (const TReportBlock& block : content.Sections.back().Blocks)
            if (const auto* table = std::get_if<TReportTable>(&block);
                table && table->Caption.find("wind tunnel") != std::string::npos)
                found = table;
        return found;
    };
    EXPECT_EQ(tunnelTable(BuildDesignReportContent(calculation, std::nullopt, "", "")), nullptr);
    const auto with =
        BuildDesignReportContent(calculation, std::nullopt, "", "", Table21Factors, &check);
    const TReportTable* table = tunnelTable(with);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Caption, "Table A.3 Adopted wind tunnel cases, per level");
    EXPECT_EQ(table->Header, (std::vector<std::string>{"Level", "WT000 Fx (kN)", "WT000 Fy (kN)",
                                                       "WT000 Mz (kN·m)", "WT090 Fx (kN)",
                                                       "WT090 Fy (kN)", "WT090 Mz (kN·m)"}));
    ASSERT_EQ(table->Rows.size(), static_cast<std::size_t>(n + 2));
    auto text = [](double value) {
        return FormatGrouped(value, 3, '.'); // as the report's other tables write loads
    };
    EXPECT_EQ(table->Rows.front()[0], "Roof");
    EXPECT_EQ(table->Rows.front()[1], text(20000 * x1));
    EXPECT_EQ(table->Rows.front()[5], "50,000.000");
    EXPECT_EQ(table->Rows[n][0], "1");
    EXPECT_EQ(table->Rows[n][6], text(-1234.5 * t));
    EXPECT_EQ(table->Rows.back()[0], "Ground (foundation)");
    EXPECT_EQ(table->Rows.back()[1], text(150 * x1));

    TCombinationFactors own = Table21Factors;
    own[0][1] = 0.6;
    const auto ownFactors =
        BuildDesignReportContent(calculation, std::nullopt, "", "", own, &check);
    const TReportTable* numbered = tunnelTable(ownFactors);
    ASSERT_NE(numbered, nullptr);
    EXPECT_EQ(numbered->Caption, "Table A.4 Adopted wind tunnel cases, per level");
}
