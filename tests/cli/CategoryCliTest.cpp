// set-category as a script runs it: the stored bytes of the named items, the rest of the
// catalog left as it was, and the refusals.
#include "DumpLines.h"
#include "RunCli.h"
#include "SampleCatalog.h"

#include "workspace/Workspace.h"

#include <gtest/gtest.h>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

// Each test starts from a fresh copy of the sample catalog in its own temporary directory, so
// changes made by one test never reach another.
class CategoryCli : public ::testing::Test
{
protected:
    // Games 1, Music 4; flag 1 "Backed up", flag 3 "Broken".
    void SetUp() override
    {
        TWorkspace scratch;
        WriteFileBytes(file, EncodeToMemory(BuildSampleCatalog(scratch.Tree())));
    }
    std::string Dump()
    {
        // A failing dump is recorded by `EXPECT_EQ` but still returns whatever was printed.
        const TCliResult r = RunCli({"dump", file});
        EXPECT_EQ(r.ExitCode, 0) << r.Err;
        return r.Out;
    }
    // The dump line of the item whose path is given.
    std::string LineOf(const std::string& dump, const std::string& kind, const std::string& path)
    {
        const std::string start = kind + "\t" + path + "\t";
        const size_t at = dump.find(start);
        // Returns "" when no such line exists. The line is cut at the next newline; if it is the
        // last line, npos - at is huge and `substr` takes the rest.
        return at == std::string::npos ? "" : dump.substr(at, dump.find('\n', at) - at);
    }
    static std::string Category(const std::string& line)
    {
        // 10 is the length of "\tcategory=". When the field is last on the line, the length wraps
        // to a huge value and `substr` takes the rest of the line.
        const size_t at = line.find("\tcategory=");
        return at == std::string::npos ? ""
                                       : line.substr(at + 10, line.find('\t', at + 1) - at - 10);
    }

    TTempDir dir;
    std::string file = dir.Path("sample.ctf");
};

} // namespace

TEST_F(CategoryCli, StoresCategoryAndFlagsOfTheNamedItemsOnly)
{
    const std::string before = Dump();
    // Category names match regardless of case: "music" is accepted and printed back as "Music".
    TCliResult r = RunCli({"set-category", file, "Disk\\README.TXT", "Disk\\A", "--category",
                           "music", "--flag", "Broken=on"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(r.Out, "item\tDisk\\README.TXT\tcategory=Music\tflags=Broken\n"
                     "item\tDisk\\A\tcategory=Music\tflags=Broken\n");
    std::string after = Dump();
    EXPECT_EQ(Category(LineOf(after, "file", "\\README.TXT")), "0x84") << "Music 4, flag 3";
    EXPECT_EQ(Category(LineOf(after, "folder", "\\A")), "0x84");
    // The untouched file must be present before the change, so the equal lines below cannot pass
    // by both being empty.
    ASSERT_FALSE(LineOf(before, "file", "\\AUTOEXEC.BAT").empty());
    EXPECT_EQ(LineOf(after, "file", "\\AUTOEXEC.BAT"), LineOf(before, "file", "\\AUTOEXEC.BAT"));
    EXPECT_EQ(DiskLines(after, "Virtual"), DiskLines(before, "Virtual"));

    // Only a flag: the category stays; --none then clears it and keeps the flags.
    r = RunCli({"set-category", file, "Disk\\A\\B\\deep.txt", "Disk\\README.TXT", "--flag",
                "Backed up=on", "--flag", "Broken=off"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(r.Out, "item\tDisk\\A\\B\\deep.txt\tcategory=\tflags=Backed up\n"
                     "item\tDisk\\README.TXT\tcategory=Music\tflags=Backed up\n");
    r = RunCli({"set-category", file, "Disk\\README.TXT", "--none"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(r.Out, "item\tDisk\\README.TXT\tcategory=\tflags=Backed up\n");
    // The stored value is no longer 0x84 once the category is gone, while the flag set in the step
    // before remains.
    EXPECT_EQ(Category(LineOf(Dump(), "file", "\\README.TXT")), "0x20");
}

TEST_F(CategoryCli, RefusesWhatTheCatalogDoesNotHaveAndLeavesTheFile)
{
    const std::string bytes = ReadFileBytes(file);
    struct TCase {
        std::vector<std::string> Args;
        int Exit;
        std::string Message;
    };
    // Unknown category, flag or item names exit 1. Malformed arguments exit 2, and each case's
    // message must appear on stderr.
    const TCase cases[] = {
        {{"Disk\\README.TXT", "--category", "Work"}, 1, "no category named \"Work\""},
        {{"Disk\\README.TXT", "--flag", "Hidden=on"}, 1, "no flag named \"Hidden\""},
        {{"Disk\\NOPE.TXT", "--none"}, 1, "no file or folder Disk\\NOPE.TXT"},
        {{"Disk", "--none"}, 1, "no file or folder Disk"},
        {{"--none"}, 2, "no item given"},
        {{"Disk\\README.TXT"}, 2, "nothing to change"},
        {{"Disk\\README.TXT", "--none", "--category", "Games"}, 2, "one of --category and --none"},
        {{"Disk\\README.TXT", "--flag", "Broken"}, 2, "NAME=on or NAME=off"},
    };
    for (const TCase& c : cases) {
        std::vector<std::string> args{"set-category", file};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        const TCliResult r = RunCli(args);
        EXPECT_EQ(r.ExitCode, c.Exit) << c.Message;
        EXPECT_NE(r.Err.find(c.Message), std::string::npos) << r.Err;
        // Every refusal must leave the catalog file byte for byte as it was before.
        EXPECT_EQ(ReadFileBytes(file), bytes) << c.Message;
    }
}
