// report --layout: the items a layout file marks in a catalog, as a text report.
#include "RunCli.h"
#include "SampleCatalog.h"
#include "workspace/Workspace.h"

#include <gtest/gtest.h>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

// Each test gets the sample catalog written to sample.ctf. catalog, layout and out are set from
// dir.Path when the fixture is built, so dir must stay declared before them: members are
// initialised in declaration order.
class CustomReportCli : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The workspace lasts only for SetUp: it is needed just to build the catalog and write its
        // bytes.
        TWorkspace treeWorkspace;
        WriteFileBytes(catalog, EncodeToMemory(BuildSampleCatalog(treeWorkspace.Tree())));
    }
    TTempDir dir;
    std::string catalog = dir.Path("sample.ctf");
    std::string layout = dir.Path("layout.CRP");
    std::string out = dir.Path("out.txt");
};

} // namespace

TEST_F(CustomReportCli, ReportsWhatTheLayoutMarks)
{
    // The disk is named otherwise in the layout, and one folder of it is gone.
    WriteFileBytes(layout, "0,-1,Sample,sample.ctf\r\n"
                           "1,1,305441741,4096,100000,Renamed since\r\n"
                           "2,2,A\r\n"
                           "3,1,B\r\n"
                           "3,2,PACK.ZIP\r\n"
                           "2,1,Gone\r\n"
                           "1,2,-889323519,4096,100000,Virtual\r\n");
    // The layout names the disk differently and marks a folder, "Gone", that the catalog does not
    // hold; the run still succeeds and only warns on stderr about the items it could not find.
    const TCliResult r =
        RunCli({"report", catalog, "--layout", layout, "--text", out, "--columns", "1"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_NE(r.Err.find("were not found in currently loaded catalogs"), std::string::npos);
    const std::string text = ReadFileBytes(out);
    EXPECT_NE(text.find("Custom Report"), std::string::npos);
    for (const char* listed : {"one.dat", "PACK.ZIP", "setup.exe", "Empty", "Virtual", "Blank"})
        EXPECT_NE(text.find(listed), std::string::npos) << listed;
    // unchecked disk and folder: their files stay out
    const std::string inX(255, 'n');
    // README.TXT, deep.txt and the 255-character name lie under the disk and folder the layout
    // leaves unmarked, so they must not appear in the report.
    for (const std::string& left : {std::string("README.TXT"), std::string("deep.txt"), inX})
        EXPECT_EQ(text.find(left), std::string::npos) << left;
}

TEST_F(CustomReportCli, ADamagedLayoutIsAnError)
{
    WriteFileBytes(layout, "1,1,305441741,4096,100000,Disk\r\n2,x,A\r\n");
    const TCliResult r = RunCli({"report", catalog, "--layout", layout, "--text", out});
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_NE(r.Err.find("damaged at line 2"), std::string::npos) << r.Err;
    // --layout with no file after it is a usage error with exit code 2.
    const TCliResult usage = RunCli({"report", catalog, "--layout"});
    EXPECT_EQ(usage.ExitCode, 2);
}
