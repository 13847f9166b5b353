// describe and props as a script runs them: what the catalog file holds afterwards, and the
// fields printed.
#include "RunCli.h"
#include "SampleCatalog.h"

#include "workspace/Workspace.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

// Each test starts from the same bytes: the sample catalog is built, encoded in memory and written
// to `file` before any command runs.
class ItemCli : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The workspace only supplies the tree that BuildSampleCatalog reads, and it goes away
        // when SetUp returns.
        TWorkspace scratch;
        WriteFileBytes(file, EncodeToMemory(BuildSampleCatalog(scratch.Tree())));
    }
    // The dump without what moves when a disk is written again: offsets and description sizes.
    std::vector<std::string> Dump()
    {
        // The dump is read line by line so that Changed can compare two dumps position by
        // position.
        const TCliResult r = RunCli({"dump", file});
        EXPECT_EQ(r.ExitCode, 0) << r.Err;
        // This strips a tab plus one of these fields and its value, for example
        // "\trecordOffset=1234". Rewriting a disk shifts these values even when its content is the
        // same, so comparing them would report false changes. The regex is static, so it is
        // compiled once for all calls.
        static const std::regex moving(
            "\t(recordOffset|recordLength|folderIndexOffset|filesOffset|filesLength|descBytes)="
            "-?[0-9]+");
        std::vector<std::string> lines;
        std::istringstream in(r.Out);
        for (std::string line; std::getline(in, line);)
            lines.push_back(std::regex_replace(line, moving, ""));
        return lines;
    }
    // The lines of after that are not in before.
    static std::vector<std::string> Changed(const std::vector<std::string>& before,
                                            const std::vector<std::string>& after)
    {
        // A describe must neither add nor drop dump lines. If the counts differ, this fails, and
        // only the shorter common prefix is compared below.
        EXPECT_EQ(before.size(), after.size());
        std::vector<std::string> changed;
        for (size_t i = 0; i < std::min(before.size(), after.size()); ++i)
            if (before[i] != after[i]) changed.push_back(after[i]);
        return changed;
    }

    TTempDir dir;
    // `dir` is declared before `file`, so it is already constructed when this initializer calls
    // Path. Swapping the two declarations would call Path on a TTempDir that does not exist yet.
    std::string file = dir.Path("sample.ctf");
};

} // namespace

TEST_F(ItemCli, DescribeChangesThatItemAndNothingElse)
{
    const std::vector<std::string> before = Dump();
    // A file in a folder nothing has read yet.
    TCliResult r = RunCli({"describe", file, "Disk\\A\\B\\deep.txt", "new text   \nline two\t"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(r.Out, "changed\tnew text\\x0d\\x0aline two\n");
    EXPECT_EQ(Changed(before, Dump()),
              (std::vector<std::string>{
                  "file\t\\A\\B\\deep.txt\tkind=0x01\tattr=0x20\tcreated=0x12345678\t"
                  "modified=0x5A2B6007\taccessed=0x00000000\tsize=7\tcategory=0x00\t"
                  "description=new text\\x0d\\x0aline two"}));

    // The same text again: nothing is written.
    const std::string bytes = ReadFileBytes(file);
    // The text is given already in its stored form, with CR LF and no trailing blanks. It equals
    // what is stored, so the run reports "unchanged" and the file's bytes stay identical.
    r = RunCli({"describe", file, "Disk\\A\\B\\deep.txt", "new text\r\nline two"});
    EXPECT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(r.Out, "unchanged\tnew text\\x0d\\x0aline two\n");
    EXPECT_EQ(ReadFileBytes(file), bytes);
}

TEST_F(ItemCli, DescribeClearsCutsAndReachesEveryKindOfItem)
{
    // The root's only described file: the disk no longer has described files.
    TCliResult r = RunCli({"describe", file, "Disk\\README.TXT", ""});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(r.Out, "changed\t\n");
    std::vector<std::string> dump = Dump();
    auto line = [&](const std::string& start) {
        for (const std::string& l : dump)
            if (l.rfind(start, 0) == 0) return l;
        return std::string();
    };
    auto endsWith = [](const std::string& text, const std::string& end) {
        return text.size() >= end.size() &&
               text.compare(text.size() - end.size(), end.size(), end) == 0;
    };
    EXPECT_TRUE(endsWith(line("file\t\\README.TXT\t"), "\tdescription="));
    // The disk line's kind is expected to read 0x23 after its only described file is cleared.
    EXPECT_NE(line("disk\tDisk\t").find("\tkind=0x23\t"), std::string::npos)
        << line("disk\tDisk\t");

    // 5000 characters go in and 4096 are kept, both in the printed line and in the stored
    // description.
    r = RunCli({"describe", file, "Disk\\A\\PACK.ZIP\\docs\\manual.txt", std::string(5000, 'm')});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(r.Out, "changed\t" + std::string(4096, 'm') + "\n");
    // A folder, a whole disk and the catalog itself, named by the empty path, each take a
    // description the same way a file does.
    for (const auto& [path, start] :
         std::vector<std::pair<std::string, std::string>>{{"Disk\\A", "folder\t\\A\t"},
                                                          {"Virtual", "disk\tVirtual\t"},
                                                          {"", "catalog\tSample\t"}}) {
        r = RunCli({"describe", file, path, "set by script"});
        EXPECT_EQ(r.ExitCode, 0) << r.Err;
    }
    dump = Dump();
    EXPECT_TRUE(endsWith(line("file\t\\A\\PACK.ZIP\\docs\\manual.txt"),
                         "\tdescription=" + std::string(4096, 'm')));
    EXPECT_NE(line("folder\t\\A\t").find("description=set by script"), std::string::npos);
    EXPECT_NE(line("disk\tVirtual\t").find("description=set by script"), std::string::npos);
    EXPECT_NE(line("catalog\tSample\t").find("description=set by script"), std::string::npos);
}

// Lookup and file errors exit with 1, and calls missing an argument exit with 2. In every case
// stdout stays empty and the catalog file keeps its bytes.
TEST_F(ItemCli, MistakesLeaveTheFileAlone)
{
    const std::string bytes = ReadFileBytes(file);
    const struct {
        std::vector<std::string> Args;
        int Exit;
    } cases[] = {
        {{"describe", file, "Disk\\nothing.txt", "x"}, 1},
        {{"describe", file, "Nodisk", "x"}, 1},
        {{"describe", dir.Path("missing.ctf"), "Disk", "x"}, 1},
        {{"describe", file, "Disk"}, 2},
        {{"props", file, "Disk\\A\\nothing"}, 1},
        {{"props"}, 2},
    };
    for (const auto& c : cases) {
        const TCliResult r = RunCli(c.Args);
        EXPECT_EQ(r.ExitCode, c.Exit) << c.Args.size() << " " << r.Err;
        EXPECT_TRUE(r.Out.empty()) << r.Out;
    }
    EXPECT_EQ(ReadFileBytes(file), bytes);
}

TEST_F(ItemCli, PropsPrintsThePagesOfTheItem)
{
    // A member inside an archive gets four pages: Properties, Archive file, Disk info and Advanced
    // Disk Info. Each line is searched for separately, so their order is not checked.
    TCliResult r = RunCli({"props", file, "Disk\\A\\PACK.ZIP\\setup.exe"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    for (const char* expected :
         {"page\tProperties\n", "Type:\tCompressed EXE file\n", "Compressed Size:\t(unknown)\n",
          "File CRC:\t00000000000000000000000012345678\n", "Location on Disk:\t/A/PACK.ZIP\n",
          "Disk Name:\tDisk (Hard disk)\n", "File Description:\tinstaller\n",
          "page\tArchive file\n", "Type:\tCompressed file (ZIP)\n",
          "Archive File Description:\tArchive comment\n", "page\tDisk info\n",
          "Serial No.:\t1234-ABCD\n", "Catalog Name:\tSample\n", "page\tAdvanced Disk Info\n",
          "Cluster Size:\t4,096 B\n", "Category:\t(none)\n"})
        EXPECT_NE(r.Out.find(expected), std::string::npos) << expected << r.Out;

    // A folder on the virtual disk shows its own page, with category, flags and virtual root.
    r = RunCli({"props", file, "Virtual\\X"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    for (const char* expected :
         {"page\tFolder info\n", "Category:\tMusic\n", "Flags:\tBacked up\n",
          "Virtual Root Folder:\t/DATA/\n", "Lost in File System:\t(unknown)\n"})
        EXPECT_NE(r.Out.find(expected), std::string::npos) << expected << r.Out;

    // With no item path, props prints the catalog-level page.
    r = RunCli({"props", file});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    for (const char* expected :
         {"page\tCatalog info\n", "Disks in Catalog:\t3\n", "Hard disks:\t2 (total ",
          "Virtual disks:\t1 (total ", "Catalog Description:\tAll my disks\n"})
        EXPECT_NE(r.Out.find(expected), std::string::npos) << expected << r.Out;
}
