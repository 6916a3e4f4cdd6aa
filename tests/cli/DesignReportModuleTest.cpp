// How tavorel-cli finds its design-report module: at one place relative to
// its own folder, the same in the build tree as installed; a module that is
// missing, not a module, or of another ABI version gives one line on
// standard error and exit status 1, never a crash.

#include "drawing/DesignReportModule.h"
#include "tests/support/FileText.h"
#include "tests/support/Process.h"
#include "tests/support/ScratchFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {

struct TModuleCase {
    const char* Name;
    const char* Module; // copied to the module's place; empty: none there
    int Status;
    std::string Message;
};

void PrintTo(const TModuleCase& c, std::ostream* os) {
    *os << c.Name;
}

// A copy of the tool in a folder of its own, laid out as an installation:
// <root>/bin/tavorel-cli and, where the case puts it, the module.
class DesignReportModule : public ::testing::TestWithParam<TModuleCase> {
  protected:
    void SetUp() override {
        fs::create_directories(m_root / "bin");
        m_tool = m_root / "bin" / "tavorel-cli";
        fs::copy_file(TAVOREL_CLI, m_tool);
        m_module = (m_root / "bin" / TAVOREL_DESIGN_REPORT_MODULE).lexically_normal();
        const TProcessRun t = RunProcess(m_tool, {"template"}, m_root);
        ASSERT_EQ(t.Status, 0) << t.Err;
        WriteFileText(m_root / "b.json", t.Out);
    }
    TScratchFolder m_folder;
    const fs::path& m_root = m_folder.Path();
    fs::path m_tool, m_module;
};

TEST_P(DesignReportModule, IsCheckedBeforeItIsCalled) {
    const TModuleCase& c = GetParam();
    if (*c.Module) {
        fs::create_directories(m_module.parent_path());
        fs::copy_file(c.Module, m_module);
    }
    const TProcessRun r = RunProcess(m_tool, {"design-report", "b.json", "r.pdf"}, m_root);
    EXPECT_EQ(r.Status, c.Status) << r.Err;
    EXPECT_EQ(r.Out, "");
    if (c.Status == 0) {
        EXPECT_EQ(r.Err, "");
        EXPECT_EQ(ReadFileText(m_root / "r.pdf").substr(0, 5), "%PDF-");
        return;
    }
    EXPECT_THAT(r.Err, HasSubstr(c.Message));
    EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
    EXPECT_FALSE(fs::exists(m_root / "r.pdf"));
}

const std::string Abi = std::to_string(DesignReportModuleAbi);

INSTANTIATE_TEST_SUITE_P(
    Cases, DesignReportModule,
    ::testing::Values(
        TModuleCase{"TheBuiltModuleAtItsPlace", TAVOREL_MODULE, 0, ""},
        TModuleCase{"NoModule", "", 1, "libtavorel-design-report.so is missing"},
        TModuleCase{"NotAModule", TAVOREL_CLI_TEST_NOT_A_MODULE, 1,
                    "cannot load the design report module"},
        TModuleCase{"AModuleOfAnotherVersion", TAVOREL_STUB_OTHER_ABI, 1,
                    "is of another version (ABI " + std::to_string(DesignReportModuleAbi + 1) +
                        ", this tool needs ABI " + Abi + ")"},
        TModuleCase{"AModuleWithoutAVersion", TAVOREL_STUB_NO_ABI, 1,
                    "is of another version (no ABI version, this tool needs ABI " + Abi + ")"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
