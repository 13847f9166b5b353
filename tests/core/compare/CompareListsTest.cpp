// The pieces of a comparison on their own: the buckets and their lookup, the list texts, the
// columns, sorting by a column, the status texts and the commands a row allows.
#include "CatalogBuilder.h"

#include "browser/CommandStates.h"
#include "catalog/ResultLists.h"
#include "compare/CompareBuckets.h"
#include "compare/CompareCommandStates.h"
#include "compare/CompareResults.h"
#include "userlist/UserList.h"
#include "workspace/Workspace.h"

#include <gtest/gtest.h>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

// The bucket follows the first character: letters a to z give 0 to 25 whatever their case, digits
// 26, and anything else, including an underscore, a non-ASCII first byte and the empty name, 27.
// The second half checks the order Sort leaves inside a bucket and how Find matches names ignoring
// ASCII case.
TEST(CompareBuckets, BucketsByFirstCharacterAndLookupIgnoringAsciiCase)
{
    // Each name with the bucket it must fall in.
    const struct {
        const char* Name;
        int Bucket;
    } buckets[] = {{"apple", 0}, {"Apple", 0},         {"zebra", 25}, {"7zip", 26},
                   {"_x", 27},   {"\xc3\x84rger", 27}, {"", 27}};
    for (const auto& c : buckets)
        EXPECT_EQ(BucketOfName(c.Name), c.Bucket) << c.Name;

    TWorkspace workspace;
    TCatalogBuilder b(workspace.Tree());
    TTreeNode* disk = b.Disk(b.Catalog("Cat"), "Disk");
    // Long names that agree far beyond the first eight characters, and one name twice.
    const char* names[] = {
        "Readme.txt",           "README.TXT.bak", "readme.txt", "longname_0123456789b",
        "LONGNAME_0123456789A", "Longname_0123",  "ab",         "Abc"};
    std::vector<TFileRec*> files;
    TCompareBuckets set;
    // Added in the order of names, so files[i] is the record of names[i].
    for (const char* n : names) {
        files.push_back(b.File(disk, n, 1));
        set.Add(files.back(), files.back()->Name());
    }
    // Sort runs before any Bucket or Find call; the orders checked below are what it leaves.
    ASSERT_TRUE(set.Sort());
    std::vector<std::string> rOrder, lOrder, aOrder;
    // Counting a as 0, bucket 17 is the letter r and bucket 11 the letter l.
    for (const TBucketEntry& e : set.Bucket(17))
        rOrder.emplace_back(e.NameView());
    for (const TBucketEntry& e : set.Bucket(11))
        lOrder.emplace_back(e.NameView());
    for (const TBucketEntry& e : set.Bucket(0))
        aOrder.emplace_back(e.NameView());
    // Ignoring case, "Readme.txt" and "readme.txt" are equal and stay in the order they were
    // added, and a name sorts before a longer one it begins.
    EXPECT_EQ(rOrder, (std::vector<std::string>{"Readme.txt", "readme.txt", "README.TXT.bak"}));
    // The three names agree in their first 13 characters, so only characters well past the eighth
    // decide their order, case ignored.
    EXPECT_EQ(lOrder, (std::vector<std::string>{"Longname_0123", "LONGNAME_0123456789A",
                                                "longname_0123456789b"}));
    EXPECT_EQ(aOrder, (std::vector<std::string>{"ab", "Abc"}));

    // Find returns a pointer range over the sorted entries; the two equal names come out as
    // files[0], then files[2].
    auto [first, last] = set.Find("README.txt");
    ASSERT_EQ(last - first, 2); // the same folder: in the order they were collected
    EXPECT_EQ(first[0].Item, files[0]);
    EXPECT_EQ(first[1].Item, files[2]);
    // Passing a folder limits the match to entries in it: the disk holds both files, while its
    // parent holds neither, giving an empty range.
    EXPECT_EQ(set.Find("readme.TXT", disk).second - set.Find("readme.TXT", disk).first, 2);
    EXPECT_EQ(set.Find("readme.TXT", disk->Parent()).first,
              set.Find("readme.TXT", disk->Parent()).second);
    // A name that matches nothing gives a null start; "readme" is only a prefix of the stored
    // names.
    EXPECT_EQ(set.Find("readme").first, nullptr);
    // Case is ignored past the eighth character too: the lower-case query finds the record stored
    // as "LONGNAME_0123456789A".
    EXPECT_EQ(set.Find("longname_0123456789a").first->Item, files[4]);
    // A null Item marks an entry as taken, and Untaken leaves it out: 8 entries less this one is
    // 7.
    first[0].Item = nullptr; // taken
    EXPECT_EQ(set.Untaken().size(), 7u);
}

// Combo texts name a list by mode and index with its count, "file" singular for exactly 1; tab
// texts pad name and count with two spaces on each side.
TEST(CompareLists, ComboAndTabTextsOfBothModes)
{
    EXPECT_EQ(CompareComboText(TCompareMode::Media, 0, 3),
              "New files on media, not yet in the catalog (3 files)");
    EXPECT_EQ(CompareComboText(TCompareMode::Media, 3, 1),
              "Deleted files since last cataloguing (1 file)");
    EXPECT_EQ(CompareComboText(TCompareMode::Files, 2, 0),
              "Files found in the catalog, but only matching file name (0 files)");
    EXPECT_EQ(CompareTabText(TCompareMode::Media, 1, 12), "  Same files (12)  ");
    EXPECT_EQ(CompareTabText(TCompareMode::Files, 1, 1), "  Found files (1)  ");
    // Files mode has three lists, 0 to 2, so index 3 has no name there, while in Media mode index
    // 3 is the list of deleted files.
    EXPECT_EQ(CompareListName(TCompareMode::Files, 3), QString());
    EXPECT_EQ(TCompareResults(TCompareMode::Files).ListCount(), 3);
}

// List 1 gets three rows: a new file found only on the medium and two catalog files, one in Docs
// and one on the disk itself. Their sizes are 500, 9,000 and 10, and their times rise from
// zeta.doc to big.pdf to a.TXT.
class CompareRows : public ::testing::Test
{
protected:
    // A row that only points at a catalog item; name, size and time come from the item.
    static TCompareRow RowOf(TItemRec* item)
    {
        TCompareRow row;
        row.Item = item;
        return row;
    }
    void SetUp() override
    {
        TCatalogBuilder b(workspace.Tree());
        disk = b.Disk(b.Catalog("Cat"), "Backup");
        TTreeNode* docs = b.Folder(disk, "Docs");
        big = b.File(docs, "big.pdf", 9000, "First line\r\nsecond line");
        big->Modified = 0x5A2B6000;
        small = b.File(disk, "a.TXT", 10);
        small->Modified = 0x5B2B6000;
        // Entry 0, the folder the new row points at: its native path is what the folder column
        // shows, the second part builds the row's catalog path.
        results.Folders.push_back({"/media/usb/new/", "\\new"});
        TCompareRow fresh;
        fresh.Name = "zeta.doc";
        fresh.Folder = 0;
        fresh.Size = 500;
        fresh.Modified = 0x582B6000;
        // Added in this order, so before any sort zeta.doc, big.pdf and a.TXT are rows 0, 1 and 2.
        results.AddRow(1, fresh);
        results.AddRow(1, RowOf(big));
        results.AddRow(1, RowOf(small));
    }
    // Names of list 1 in its current order, read through CompareRowName for both kinds of row.
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (const TCompareRow& row : results.Lists[1])
            names.push_back(CompareRowName(row).toStdString());
        return names;
    }
    TWorkspace workspace;
    TTreeNode* disk = nullptr;
    TFileRec* big = nullptr;
    TFileRec* small = nullptr;
    TCompareResults results;
};

// A new file has no medium name, shows its native folder and no description. A catalog item shows
// its disk, its folder in catalog form, and only the first line of a longer description.
TEST_F(CompareRows, ColumnTextsOfNewFilesAndCatalogItems)
{
    const TCompareRow& fresh = results.Lists[1][0];
    const TCompareRow& item = results.Lists[1][1];
    EXPECT_EQ(CompareCellText(results, fresh, ccMediaName), "(none)");
    EXPECT_EQ(CompareCellText(results, fresh, ccFolder), "/media/usb/new/");
    EXPECT_EQ(CompareCellText(results, fresh, ccExt), "doc");
    EXPECT_EQ(CompareCellText(results, fresh, ccDescription), "");
    EXPECT_EQ(CompareCellText(results, item, ccMediaName), "Backup");
    EXPECT_EQ(CompareCellText(results, item, ccFolder), "/Docs");
    EXPECT_EQ(CompareCellText(results, item, ccDescription), "First line (more...)");
    EXPECT_EQ(CompareCellText(results, item, ccSize, false), "9,000");
    // The path joins the folder's catalog part with the name; a file directly on the disk gets
    // only a leading backslash.
    EXPECT_EQ(CompareRowPath(results, fresh), "\\new\\zeta.doc");
    EXPECT_EQ(CompareRowPath(results, results.Lists[1][2]), "\\a.TXT");
    // Only the start is checked; the rest of the summary carries the time.
    EXPECT_TRUE(CompareRowSummary(fresh).startsWith("zeta.doc (file), 500 B, "));

    std::vector<const TCompareRow*> all;
    for (const TCompareRow& row : results.Lists[1])
        all.push_back(&row);
    // 10 + 500 + 9,000 = 9,510 bytes, which over 1,024 is 9.287 and shows as 9.28 kB; the second
    // argument turns "Total" into "Selected".
    EXPECT_EQ(CompareTotalsText(all, false), "Total: 3 files, 9.28 kB");
    EXPECT_EQ(CompareTotalsText({all[2]}, true), "Selected: 1 file, 10 B");
    EXPECT_EQ(CompareCountText(3), "Total files: 3");
}

// A click on another column sorts ascending, a second click on the same column reverses it; column
// and reversed carry that state between calls.
TEST_F(CompareRows, SortingByAColumnAndReversingOnTheSecondClick)
{
    int column = -1;
    bool reversed = false;
    auto& rows = results.Lists[1];
    // By size: 10, 500, 9,000.
    SortCompareList(results, rows, ccSize, column, reversed);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.TXT", "zeta.doc", "big.pdf"}));
    SortCompareList(results, rows, ccSize, column, reversed);
    EXPECT_TRUE(reversed);
    EXPECT_EQ(Names(), (std::vector<std::string>{"big.pdf", "zeta.doc", "a.TXT"}));
    // Ascending by date: zeta.doc has the earliest time, a.TXT the latest.
    SortCompareList(results, rows, ccDate, column, reversed);
    EXPECT_EQ(Names(), (std::vector<std::string>{"zeta.doc", "big.pdf", "a.TXT"}));
    SortCompareList(results, rows, ccName, column, reversed);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.TXT", "big.pdf", "zeta.doc"}));
    EXPECT_FALSE(reversed);
    SortCompareList(results, rows, ccDescription, column, reversed); // no order of its own
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.TXT", "big.pdf", "zeta.doc"}));
    // The column is recorded even though the rows keep the previous name order.
    EXPECT_EQ(column, int(ccDescription));
    // Rows keep who they are.
    EXPECT_EQ(rows[1].Item, big);
    // Sorting moves whole rows: big.pdf was the second row added and keeps Id 1 after four sorts.
    EXPECT_EQ(rows[1].Id, 1u);
}

// One letter per command, a dash where it is off: Locate, Open in file manager, Launch, View, Copy
// to, Extract, Set category, Add to user list.
TEST_F(CompareRows, CommandsOfARowByListAndKind)
{
    TCatalogBuilder b(workspace.Tree());
    TTreeNode* zip = b.Folder(disk, "PACK.ZIP", ifArchive);
    TTreeNode* lzh = b.Folder(disk, "OLD.XYZ", ifArchive);
    const auto states = [](int list, const TItemRec* focused, std::vector<const TItemRec*> sel) {
        // The second argument is true only for list 3, the deleted files.
        const TCompareCommandStates s = CompareCommandStates(list, list == 3, focused, sel);
        return std::string() + (s.Locate ? "T" : "-") + (s.OpenInFileManager ? "O" : "-") +
               (s.Launch ? "L" : "-") + (s.View ? "V" : "-") + (s.CopyTo ? "C" : "-") +
               (s.Extract ? "X" : "-") + (s.SetCategory ? "S" : "-") +
               (s.AddToUserList ? "U" : "-");
    };
    EXPECT_EQ(states(0, nullptr, {}), "--------"); // new files are no catalog items
    EXPECT_EQ(states(1, big, {big}), "TOLVC-SU");
    // Of the three kinds, only the ZIP archive also allows Extract.
    EXPECT_EQ(states(2, zip->Data, {zip->Data}), "TOLVCXSU");
    EXPECT_EQ(states(2, lzh->Data, {lzh->Data}), "TOLVC-SU"); // no extractor for that kind
    EXPECT_EQ(states(3, big, {big}), "T-----SU");             // gone from the medium
    EXPECT_EQ(states(1, big, {}), "T-LV----");                // focused, nothing selected
    workspace.UserList().Add(big);
    // With every selected item already on the user list, Add to user list turns off; one selected
    // item not on it turns it back on.
    EXPECT_EQ(states(1, big, {big}), "TOLVC-S-");
    EXPECT_EQ(states(1, big, {big, small}), "TOLVC-SU");
    workspace.UserList().Clear();
}

} // namespace
