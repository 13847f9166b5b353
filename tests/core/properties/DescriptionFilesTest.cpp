// The description assistant's files: the mask rule, the list the catalog gives for an item
// (order, levels, archives), and the text read from the medium or out of an archive on it.

#include "../scan/ScanTestSupport.h"

#include "properties/DescriptionFileSearch.h"
#include "properties/DescriptionFileText.h"

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

TEST(DescMask, StarsQuestionMarksCaseAndTheDotRule)
{
    // Case is ignored, * matches any run and ? exactly one character; "*.*" matches a name without
    // a dot, while "README.*" does not match "README".
    const struct {
        const char* Name;
        const char* Mask;
        bool Match;
    } cases[] = {
        {"FILE_ID.DIZ", "FILE_ID.DIZ", true},
        {"file_id.diz", "FILE_ID.DIZ", true},
        {"FILE_ID.DIZ.BAK", "FILE_ID.DIZ", false},
        {"README.NFO", "*.NFO", true},
        {"A.B.NFO", "*.nfo", true},
        {"README.TXT", "*.NFO", false},
        {"README", "*.*", true},
        {"README", "*.NFO", false},
        {"README", "README.*", false},
        {"READ.ME", "READ?ME", true},
        {"READ.ME", "READ?", false},
        {"RE", "R*E", true},
        {"RAE.BAK.E", "R*E", true},
        {"", "*", true},
        {"ABC", "A*B*C*D", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DescMaskMatches(c.Name, c.Mask), c.Match) << c.Name << " " << c.Mask;
}

// The shown text of each row, in the order the search returned them.
std::vector<std::string> Texts(const std::vector<TDescFileRow>& rows)
{
    std::vector<std::string> texts;
    for (const TDescFileRow& r : rows)
        texts.push_back(r.Text.toStdString());
    return texts;
}

class DescriptionFilesTest : public ScanTest
{
protected:
    void SetUp() override
    {
        ScanTest::SetUp();
        File("README.NFO", "nfo text\r\n");
        File("FILE_ID.DIZ", "diz text\r\n");
        // The explicit length of 13 keeps the NUL and the bytes after it; without it the string
        // would stop at the NUL.
        File("BOX.NFO", std::string("\xC9\xCD\xBB Title\0end", 13));
        // Larger than the read limit, so reading it gives a cut text.
        File("BIG.NFO", std::string(40000, 'a'));
        File("OTHER.TXT", "not a description");
        // A real zip is put on the medium so its members are catalogued and can be extracted.
        WriteFileBytes(At("DATA.ZIP"),
                       ReadFileBytes(std::string(QUORVEX_FIXTURES) + "/extract/levels.zip"));
        // Description files lie two and three levels down, to test the level limit.
        Folder("A/B/C");
        File("A/B/FILE_ID.DIZ", "two down");
        File("A/B/C/FILE_ID.DIZ", "three down");
        const TScanResult result = Run(TScanOptions{});
        ASSERT_EQ(result.Outcome, TScanOutcome::Finished) << result.Error;
        disk = result.NewDisk;
        // The masks' order is the order of the rows: matches of the first mask come first, then
        // those of the next.
        rules.Masks = {"FILE_ID.DIZ", "*.NFO"};
    }
    // Finds a row by its shown text; a missing row fails the test and yields an empty row.
    TDescFileRow Row(const std::vector<TDescFileRow>& rows, const std::string& text)
    {
        for (const TDescFileRow& r : rows)
            if (r.Text.toStdString() == text) return r;
        ADD_FAILURE() << "no row " << text;
        return {};
    }

    TTreeNode* disk = nullptr;
    TDescSearchRules rules;
};

TEST_F(DescriptionFilesTest, ListedByMaskThenNameDownToTheLevelsAllowed)
{
    // With the default rules only the disk's top level is searched: the DIZ mask first, then the
    // NFO files by name, shown in mixed case.
    EXPECT_EQ(Texts(FindDescriptionFiles(disk, nullptr, rules)),
              (std::vector<std::string>{"File_id.diz", "Big.nfo", "Box.nfo", "Readme.nfo"}));

    // With all levels, rows below the top get ".\" paths and come before the top-level rows; A/B
    // is within two levels, A/B/C is not.
    rules.AllLevels = true;
    rules.MaxLevels = 2;
    EXPECT_EQ(Texts(FindDescriptionFiles(disk, nullptr, rules)),
              (std::vector<std::string>{".\\A\\B\\File_id.diz", ".\\Data.zip\\FILE_ID.DIZ",
                                        "File_id.diz", "Big.nfo", "Box.nfo", "Readme.nfo"}));
    rules.MaxLevels = 3;
    // Three levels add A/B/C's file, giving 7 rows.
    EXPECT_EQ(FindDescriptionFiles(disk, nullptr, rules).size(), 7u);
    rules.MaxLevels = 1;
    // Searched from A with one level, B's file is shown relative to A.
    EXPECT_EQ(Texts(FindDescriptionFiles(ChildNamed(disk, "A"), nullptr, rules)),
              (std::vector<std::string>{".\\B\\File_id.diz"}));

    // Archive members keep the case they have in the archive.
    rules.Masks = {"*.TXT"};
    EXPECT_EQ(Texts(FindDescriptionFiles(disk, nullptr, rules)),
              (std::vector<std::string>{".\\Data.zip\\docs\\README.TXT", ".\\Data.zip\\README.TXT",
                                        "Other.txt"}));
}

TEST_F(DescriptionFilesTest, TextReadFromTheMediumOrOutOfTheArchive)
{
    rules.AllLevels = true;
    rules.MaxLevels = 1;
    const std::vector<TDescFileRow> rows = FindDescriptionFiles(disk, nullptr, rules);
    // Reads the row's file through the workspace; convert decides whether box bytes become plain
    // characters.
    auto read = [&](const std::string& text, bool convert = true) {
        return ReadDescriptionFile(workspace, "fx", Row(rows, text).File, convert);
    };
    EXPECT_EQ(read("Readme.nfo"), "nfo text\r\n") << "found on the medium as README.NFO";
    EXPECT_EQ(read(".\\Data.zip\\FILE_ID.DIZ"),
              "Test archive of the extraction fixtures\r\nsecond line\r\n");
    // Box bytes become "+-+" only when converting; the NUL shows as 0xFF either way.
    EXPECT_EQ(read("Box.nfo"), "+-+ Title\xFF"
                               "end");
    EXPECT_EQ(read("Box.nfo", false), std::string("\xC9\xCD\xBB Title\xFF"
                                                  "end"));
    // Cut to 32000 bytes and followed by CRLF and the truncation line.
    EXPECT_EQ(read("Big.nfo"), std::string(32000, 'a') + "\r\n" + std::string(TruncatedLine));

    // The medium changed since it was catalogued.
    std::remove(At("README.NFO").c_str());
    // With README gone and the zip moved, the medium file gives the read-error line and the member
    // gives the extraction-failed line.
    std::rename(At("DATA.ZIP").c_str(), At("MOVED.ZIP").c_str());
    EXPECT_EQ(read("Readme.nfo"), ReadErrorLine);
    EXPECT_EQ(read(".\\Data.zip\\FILE_ID.DIZ"), ExtractFailedLine);
}

TEST(DescriptionFilesShown, UnicodeTextIsNotTakenForBoxCharacters)
{
    // "é" in UTF-8 is C3 A9, and C3 is a box character of the old code page.
    EXPECT_EQ(DescFileShownText("caf\xC3\xA9", true), "caf\xC3\xA9");
    // A C3 with no byte after it is not UTF-8, so it is taken as a box character and shown as "+".
    EXPECT_EQ(DescFileShownText("caf\xC3", true), "caf+");
    // Cut by the read limit inside a character: still a UTF-8 text.
    const std::string cut = std::string(DescFileReadLimit - 1, 'x') + "\xC3";
    // A text cut inside a character by the read limit is still read as UTF-8, not converted, and
    // gets the truncation line.
    EXPECT_EQ(DescFileShownText(cut, true), cut + "\r\n" + std::string(TruncatedLine));
}

TEST(DescriptionFilesCatalog, OnlyExtractableArchivesAndAFileItemFromItsPlaceOn)
{
    TWorkspace workspace;
    TCatalogBuilder b(workspace.Tree());
    TTreeNode* disk = b.Disk(b.Catalog("Cat"), "Disk");
    TFileRec* first = b.File(disk, "a.nfo", 1);
    TFileRec* second = b.File(disk, "b.nfo", 1);
    b.File(disk, "c.nfo", 1);
    // Both folders are marked as archives, but only the ZIP's member is listed, while the CAB's is
    // not.
    b.File(b.Folder(disk, "SETUP.CAB", ifArchive), "FILE_ID.DIZ", 1);
    b.File(b.Folder(disk, "DOCS.ZIP", ifArchive), "FILE_ID.DIZ", 1);
    // Masks, all levels, and at most 2 levels.
    TDescSearchRules rules{{"FILE_ID.DIZ", "*.NFO"}, true, 2};
    EXPECT_EQ(Texts(FindDescriptionFiles(disk, nullptr, rules)),
              (std::vector<std::string>{".\\DOCS.ZIP\\FILE_ID.DIZ", "a.nfo", "b.nfo", "c.nfo"}));
    rules.AllLevels = false;
    // Given a file and not all levels, the list starts at that file: b.nfo and c.nfo, without
    // a.nfo.
    EXPECT_EQ(Texts(FindDescriptionFiles(disk, second, rules)),
              (std::vector<std::string>{"b.nfo", "c.nfo"}));
    // From the first file all three NFO files are listed, and no archive member, since not all
    // levels are searched.
    EXPECT_EQ(FindDescriptionFiles(disk, first, rules).size(), 3u);
    // The first row is the given file itself.
    EXPECT_EQ(FindDescriptionFiles(disk, second, rules).front().File, second);
}

} // namespace
