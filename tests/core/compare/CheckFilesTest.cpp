// Looking the files of a folder up in the catalogs: found, found but changed, not found; the
// disks to look in chosen in a scope of the dialog's own.
#include "CompareFixture.h"

#include "compare/CheckFiles.h"
#include "compare/CheckScope.h"
#include "search/SearchScope.h"

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

using TPaths = std::vector<std::string>;

// CopyOf makes a catalogued file that matches the medium's entry in size, modification time and
// attributes. It may carry a different name, and tests then alter one property at a time.
class CheckFilesTest : public CompareTest
{
protected:
    // A catalogued copy of the medium's file rel, as the scan would have recorded it.
    TFileRec* CopyOf(TTreeNode* owner, const std::string& rel, std::string_view name)
    {
        TFolderEntry entry;
        EXPECT_TRUE(ReadEntryOf(At(rel), entry)) << rel;
        TFileRec* f = b.File(owner, name, int32_t(entry.Size));
        f->Modified = entry.Modified;
        f->Attr = entry.Attr;
        return f;
    }
    // Only the disks, the folder and the subfolder choice are set here. The Same* ticks stay in
    // the member request as each test left them.
    TCheckOutcome Check(TCompareResults& results, std::vector<TTreeNode*> disks,
                        bool subfolders = true)
    {
        request.Disks = std::move(disks);
        request.Folder = root;
        request.Subfolders = subfolders;
        return CheckFilesAgainstCatalog(progress, request, results);
    }
    // Lists the text of the disk owning each row of the given result list (0 not found, 1 found, 2
    // found but changed), so a test can check which copy each row refers to.
    static std::vector<std::string> DisksOf(const TCompareResults& results, int list)
    {
        std::vector<std::string> names;
        for (const TCompareRow& row : results.Lists[size_t(list)])
            names.push_back(OwningDisk(row.Item->Node)->Text);
        return names;
    }
    TCheckFilesRequest request;
};

TEST_F(CheckFilesTest, AFileOnTwoDisksIsFoundOnceForEachCopy)
{
    File("song.mp3", "la la la");
    File("new.txt", "not catalogued");
    TTreeNode* one = b.Disk(catalog, "One");
    TTreeNode* two = b.Disk(catalog, "Two");
    CopyOf(b.Folder(one, "Music"), "song.mp3", "song.mp3");
    // One copy sits in a folder and one has an upper-case name; both count as found, one row each.
    CopyOf(two, "song.mp3", "SONG.MP3");

    TCompareResults results(TCompareMode::Files);
    ASSERT_EQ(Check(results, {one, two}), TCheckOutcome::Done);
    EXPECT_EQ(DisksOf(results, 1), (TPaths{"One", "Two"}));
    // A file with no catalogued copy lands in list 0 under its path from the checked folder.
    EXPECT_EQ(Paths(results, 0), (TPaths{"\\new.txt"}));
    EXPECT_EQ(results.Count(2), 0);
    // Only the disks asked for are looked in.
    TCompareResults onlyTwo(TCompareMode::Files);
    ASSERT_EQ(Check(onlyTwo, {two}), TCheckOutcome::Done);
    EXPECT_EQ(DisksOf(onlyTwo, 1), (TPaths{"Two"}));
    // After a finished check, the status text is cleared and no wait window is left open.
    EXPECT_EQ(progress.StatusText(), QString());
    EXPECT_FALSE(progress.WaitExists());
}

TEST_F(CheckFilesTest, TheTickedPropertiesDecideWhatCountsAsTheSame)
{
    File("doc.txt", "twelve bytes");
    TTreeNode* disk = b.Disk(catalog, "Disk");
    TFileRec* copy = CopyOf(disk, "doc.txt", "doc.txt");
    // Each case shifts the copy's size or time, or adds an attribute, then sets which properties
    // must agree. A difference only counts when its property is ticked: size + 1 with SameSize
    // ticked goes to list 2, but with it unticked goes to list 1.
    const struct {
        int32_t SizeDelta, TimeDelta;
        uint8_t Attr;
        bool Size, Date, AttrTicked;
        int List;
    } cases[] = {
        {0, 0, 0, true, true, false, 1},        {1, 0, 0, true, true, false, 2},
        {0, 2, 0, true, true, false, 2},        {1, 2, 0, false, false, false, 1},
        {0, 0, faHidden, true, true, false, 1}, {0, 0, faHidden, true, true, true, 2},
        {1, 0, 0, false, true, false, 1},       {0, 2, 0, true, false, false, 1},
    };
    const int32_t size = copy->Size, modified = copy->Modified;
    const uint8_t attr = copy->Attr;
    for (const auto& c : cases) {
        // Deltas are applied to the saved originals, so each case starts from the matching copy.
        copy->Size = size + c.SizeDelta;
        copy->Modified = modified + c.TimeDelta;
        copy->Attr = uint8_t(attr | c.Attr);
        request.SameSize = c.Size;
        request.SameDate = c.Date;
        request.SameAttr = c.AttrTicked;
        TCompareResults results(TCompareMode::Files);
        ASSERT_EQ(Check(results, {disk}), TCheckOutcome::Done);
        EXPECT_EQ(results.Count(c.List), 1) << c.SizeDelta << c.TimeDelta << int(c.Attr);
        // The name always matches, so no case ever leaves the file not found.
        EXPECT_EQ(results.Count(0), 0);
    }
}

TEST_F(CheckFilesTest, SubfoldersOnlyWhenAskedAndEveryCatalogedFileListedOnce)
{
    Folder("sub");
    File("sub/deep.txt", "deep");
    File("deep.txt", "deep");
    TTreeNode* disk = b.Disk(catalog, "Disk");
    CopyOf(disk, "deep.txt", "deep.txt");

    TCompareResults flat(TCompareMode::Files);
    // Without subfolders only the root's deep.txt is checked.
    ASSERT_EQ(Check(flat, {disk}, false), TCheckOutcome::Done);
    EXPECT_EQ(flat.Count(1), 1);
    // Both files find the one copy: it is listed once.
    TCompareResults deep(TCompareMode::Files);
    ASSERT_EQ(Check(deep, {disk}, true), TCheckOutcome::Done);
    // With subfolders both files match the single copy, and that copy is still listed once.
    EXPECT_EQ(deep.Count(1), 1);

    Remove("deep.txt");
    TCompareResults none(TCompareMode::Files);
    // With the root file removed and subfolders off, nothing is checked, and all lists are empty.
    ASSERT_EQ(Check(none, {disk}, false), TCheckOutcome::Done);
    EXPECT_TRUE(none.Empty()); // "No files found"
}

TEST_F(CheckFilesTest, CancelEndsWithoutResultsAndClosesTheWaitWindow)
{
    File("a.txt", "a");
    TTreeNode* disk = b.Disk(catalog, "Disk");
    CopyOf(disk, "a.txt", "a.txt");
    // The progress double is set to cancel after one advance. Cancelling discards all results and
    // still closes the wait window and clears the status, as the log shows.
    progress.CancelAfterAdvances = 1;
    TCompareResults results(TCompareMode::Files);
    EXPECT_EQ(Check(results, {disk}), TCheckOutcome::Cancelled);
    EXPECT_TRUE(results.Empty());
    EXPECT_FALSE(progress.WaitExists());
    EXPECT_EQ(progress.Log,
              (std::vector<QString>{"status:Checking if files exist in the catalog, please wait",
                                    "wait:Loading catalog data, please wait...",
                                    "wait:Loading disk \"Disk\"", "status:"}));
}

TEST_F(CheckFilesTest, ScopeStartsOnTheSelectedCatalogAndKeepsItsOwnStates)
{
    TTreeNode* d1 = b.Disk(catalog, "D1");
    TTreeNode* d2 = b.Disk(catalog, "D2");
    TTreeNode* other = b.Catalog("Other");
    TTreeNode* d3 = b.Disk(other, "D3");
    b.Catalog("Empty"); // no disks: no row
    TCheckScope scope;
    // Building from a folder on d2 checks every disk of that folder's catalog and none of the
    // other. The catalog without disks gets no row, leaving two catalog rows and three disk rows.
    scope.Build(tree, b.Folder(d2, "Folder"));
    ASSERT_EQ(scope.Rows().size(), 5u);
    EXPECT_EQ(scope.CheckedDisks(), (std::vector<TTreeNode*>{d1, d2}));
    EXPECT_EQ(scope.State(scope.RowOf(other)), ssUnchecked);
    EXPECT_TRUE(scope.IncludeAllEnabled());
    EXPECT_TRUE(scope.ExcludeAllEnabled());

    scope.Toggle(scope.RowOf(d1));
    EXPECT_EQ(scope.State(scope.RowOf(catalog)), ssPartly);
    // Toggling a partly checked catalog checks it and all its disks.
    scope.Toggle(scope.RowOf(catalog)); // partly becomes checked, passed to the disks
    EXPECT_EQ(scope.CheckedDisks(), (std::vector<TTreeNode*>{d1, d2}));
    scope.Toggle(scope.RowOf(other));
    EXPECT_EQ(scope.CheckedDisks(), (std::vector<TTreeNode*>{d1, d2, d3}));
    // With every disk checked, "include all" is disabled; after SetAll(false), "exclude all" is
    // disabled.
    EXPECT_FALSE(scope.IncludeAllEnabled());
    scope.SetAll(false);
    EXPECT_FALSE(scope.AnyChecked());
    EXPECT_FALSE(scope.ExcludeAllEnabled());
    // The search scope's flags are the records' own and stay as they were.
    EXPECT_TRUE(ItemIs(d3->Data, ifInScope));
}

} // namespace
