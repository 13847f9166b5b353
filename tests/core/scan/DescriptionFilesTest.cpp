/*
 * Reads folder description files (DESCRIPT.ION, FILES.BBS, FILE_ID.DIZ) into catalog records built
 * in memory. Each test writes a description file into a temporary folder, applies it to one
 * catalogued folder, then reads the descriptions back from that folder's files and subfolder.
 * Names in the files are compared as bytes ignoring letter case. A nonzero last argument to
 * ApplyDescriptIon or ApplyFilesBbs caps how many description lines are kept.
 */
#include "CatalogBuilder.h"
#include "TempDir.h"

#include "scan/DescriptionFiles.h"
#include "workspace/Workspace.h"

#include <gtest/gtest.h>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

// Folder F holds README.TXT, My Long Name.txt, FOO.ZIP and subfolder Sub; its record is the owner
// every file is applied to.
class DescFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cat = b.Catalog("C");
        disk = b.Disk(cat, "D");
        folder = b.Folder(disk, "F");
        readme = b.File(folder, "README.TXT", 10);
        longName = b.File(folder, "My Long Name.txt", 20);
        foo = b.File(folder, "FOO.ZIP", 30);
        sub = b.Folder(folder, "Sub");
    }
    std::string Desc(TFileRec* f) { return f->Description.Str(); }
    // Returns the full path so the file can be passed straight to a reader.
    std::string Write(const std::string& name, const std::string& text)
    {
        WriteFileBytes(dir.Path(name), text);
        return dir.Path(name);
    }
    TItemRec* Owner() { return folder->Data; }

    TTempDir dir;
    TWorkspace treeWorkspace;
    TCatalogTree& tree = treeWorkspace.Tree();
    TCatalogBuilder b{tree};
    TTreeNode *cat, *disk, *folder, *sub;
    TFileRec *readme, *longName, *foo;
};

} // namespace

// A quoted name may hold blanks, and the run of blanks after a name is skipped. A name with no
// text leaves the description null. A line starting with a blank and a line naming nothing are
// ignored. The owner is then flagged as having described files.
TEST_F(DescFilesTest, DescriptIonLines)
{
    const std::string path = Write("DESCRIPT.ION", "\"My Long Name.txt\" A text file\r\n"
                                                   "readme.txt   Read me first\r\n"
                                                   "foo.zip\r\n"
                                                   " sub indented lines are ignored\r\n"
                                                   "sub The sub folder\r\n"
                                                   "nothing matches this\r\n");
    ApplyDescriptIon(Owner(), path, false, 0);
    EXPECT_EQ(Desc(longName), "A text file");
    EXPECT_EQ(Desc(readme), "Read me first");
    EXPECT_TRUE(foo->Description.IsNull());
    EXPECT_EQ(static_cast<TFolderRec*>(sub->Data)->Description.Str(), "The sub folder");
    EXPECT_TRUE(ItemIs(Owner(), ifDescribedFiles));

    // With replace false an existing description stays; with true it is overwritten.
    ApplyDescriptIon(Owner(), Write("D2", "readme.txt other\r\n"), false, 0);
    EXPECT_EQ(Desc(readme), "Read me first") << "kept without replace";
    ApplyDescriptIon(Owner(), Write("D3", "readme.txt other\r\n"), true, 0);
    EXPECT_EQ(Desc(readme), "other");
    // With a cap of 2, the 120 characters wrap into 50-character lines joined by CRLF. Only two
    // lines survive: 50 + 50, with the last 20 dropped.
    ApplyDescriptIon(Owner(), Write("D4", "foo.zip " + std::string(120, 'x') + "\r\n"), false, 2);
    EXPECT_EQ(Desc(foo), std::string(50, 'x') + "\r\n" + std::string(50, 'x'));
}

// The header names no item and is ignored. An indented line continues the entry above, joined by
// CRLF. A "|" before the text is dropped, and the last line ends its own entry.
TEST_F(DescFilesTest, FilesBbsEntriesAndContinuations)
{
    const std::string path = Write("FILES.BBS", "Header line\r\n"
                                                "FOO.ZIP    First line\r\n"
                                                "           second line\r\n"
                                                "README.TXT  |Piped text that starts the entry\r\n"
                                                "Sub        Folder text\r\n");
    ApplyFilesBbs(Owner(), path, 0);
    EXPECT_EQ(Desc(foo), "First line\r\nsecond line");
    EXPECT_EQ(Desc(readme), "Piped text that starts the entry");
    EXPECT_EQ(static_cast<TFolderRec*>(sub->Data)->Description.Str(), "Folder text")
        << "the last line is its own entry";

    foo->Description.Assign("kept");
    static_cast<TFolderRec*>(sub->Data)->Description.Assign("replaced");
    // A file's existing description is kept, while a folder's is replaced.
    ApplyFilesBbs(Owner(), Write("F2", "FOO.ZIP    new\r\nSub        always replaced\r\n"), 0);
    EXPECT_EQ(Desc(foo), "kept");
    EXPECT_EQ(static_cast<TFolderRec*>(sub->Data)->Description.Str(), "always replaced");

    readme->Description.Reset();
    // The cap of 2 keeps two of the three lines.
    ApplyFilesBbs(Owner(),
                  Write("F4", "README.TXT one\r\n            two\r\n            three\r\n"), 2);
    EXPECT_EQ(Desc(readme), "one\r\ntwo");

    // A name in double quotes alone on its line (a blank in it, or too long for the name
    // column) takes the continuation lines below it.
    longName->Description.Reset();
    foo->Description.Reset();
    ApplyFilesBbs(Owner(),
                  Write("F5",
                        "\"My Long Name.txt\"\r\n             first\r\n             second\r\n"
                        "\"FOO.ZIP\" same line\r\n"),
                  0);
    EXPECT_EQ(Desc(longName), "first\r\nsecond");
    EXPECT_EQ(Desc(foo), "same line");
}

// Surrounding blanks and empty lines are trimmed, and high bytes are replaced as the expected
// "+-+" shows. Text stops at the first NUL and is capped at 4095 characters. A missing file gives
// "".
TEST_F(DescFilesTest, FileIdDizIsCleanedAndCapped)
{
    EXPECT_EQ(ReadFileIdDiz(Write("FILE_ID.DIZ", "  \xC9\xCD\xBB Title \r\n\r\n")), "+-+ Title");
    EXPECT_EQ(ReadFileIdDiz(Write("Z.DIZ", std::string("abc\0def", 7))), "abc");
    EXPECT_EQ(ReadFileIdDiz(Write("BIG.DIZ", std::string(10000, 'y'))).size(), 4095u);
    EXPECT_EQ(ReadFileIdDiz(dir.Path("missing")), "");

    // Returns true only when it stored the text; a second call leaves the first text in place.
    EXPECT_TRUE(SetDescriptionIfEmpty(folder->Data, "folder text"));
    EXPECT_FALSE(SetDescriptionIfEmpty(folder->Data, "other"));
    EXPECT_EQ(static_cast<TFolderRec*>(folder->Data)->Description.Str(), "folder text");
}

// Names are compared as bytes: two names in a DOS code page that are no UTF-8 must not become
// one (both would decode to the same replacement character); UTF-8 names still match in any
// letter case, as the name case rule changes them.
TEST_F(DescFilesTest, NamesInADosCodePageStayApart)
{
    // The first two names differ in one byte outside UTF-8, and the third is UTF-8 written in
    // other letter case in the files.
    TFileRec* acute = b.File(folder, "caf\xe9.txt", 1);
    TFileRec* grave = b.File(folder, "caf\xe8.txt", 2);
    TFileRec* summer = b.File(folder, "\xc3\x89t\xc3\xa9.txt", 3); // "Été.txt"
    const struct {
        const char* Name;
        std::string Text;
    } files[] = {
        {"DESCRIPT.ION",
         "caf\xe8.txt Grave\r\ncaf\xe9.txt Acute\r\n\xc3\x89T\xc3\x89.TXT Summer\r\n"},
        {"FILES.BBS", "caf\xe8.txt    Grave\r\ncaf\xe9.txt    Acute\r\n"
                      "\xc3\x89T\xc3\x89.TXT    Summer\r\n"},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.Name);
        for (TFileRec* rec : {acute, grave, summer})
            rec->Description.Reset();
        const std::string path = Write(f.Name, f.Text);
        // The reader is chosen by file name; DESCRIPT.ION is applied without replace and no line
        // cap.
        if (std::string(f.Name) == "FILES.BBS")
            ApplyFilesBbs(Owner(), path, 0);
        else
            ApplyDescriptIon(Owner(), path, false, 0);
        EXPECT_EQ(Desc(acute), "Acute");
        EXPECT_EQ(Desc(grave), "Grave");
        EXPECT_EQ(Desc(summer), "Summer");
    }
}
