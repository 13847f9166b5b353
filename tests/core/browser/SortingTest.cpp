/*
 * Tests how listing records are ordered: by name, extension, size, dates and disk keys, with
 * optional reversal and with archives placed among folders or among files. The TListing fixture
 * builds one folder "root" under a disk and gives helpers that turn name lists into item records
 * and back into names. The later tests check SortList against CompareItems on every adjacent pair.
 * They also check that ties keep their earlier order, that the back record stays first, and that a
 * cancelled sort loses no items.
 */
#include "browser/BackItem.h"
#include "browser/ItemText.h"
#include "browser/Sorting.h"
#include "catalog/ItemRoutines.h"

#include "CatalogBuilder.h"
#include "workspace/Workspace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

// A folder with sub-folders A, B, archive k.zip and files g.txt, m.txt, b.doc, a.doc, a.txt.
struct TListing : ::testing::Test {
    // Declaration order matters: tree refers to treeWorkspace, and b takes tree, so both must come
    // after it.
    TWorkspace treeWorkspace;
    TCatalogTree& tree = treeWorkspace.Tree();
    TCatalogBuilder b{tree};
    TTreeNode* cat = b.Catalog("C");
    TTreeNode* disk = b.Disk(cat, "D");
    TTreeNode* root = b.Folder(disk, "root");
    TBackItem back;

    // Adds all folders first, then archives, then files under root, and returns their records in
    // that order. Callers rely on this order when they insert extra records at fixed positions.
    std::vector<TItemRec*> Items(const std::vector<std::string>& folders,
                                 const std::vector<std::string>& archives,
                                 const std::vector<std::pair<std::string, int>>& files)
    {
        std::vector<TItemRec*> list;
        for (const auto& f : folders)
            list.push_back(b.Folder(root, f)->Data);
        for (const auto& a : archives)
            list.push_back(b.Folder(root, a, ifArchive)->Data);
        for (const auto& [name, size] : files)
            list.push_back(b.File(root, name, size));
        return list;
    }
    static std::vector<QString> Names(const std::vector<TItemRec*>& list)
    {
        std::vector<QString> names;
        for (TItemRec* r : list)
            names.push_back(ItemName(r));
        return names;
    }
};

TEST_F(TListing, ArchivesAmongFilesOrFolders)
{
    // The third field of TSortContext is ArchivesAsFolders. While it is false, k.zip sorts among
    // the files by name.
    auto list = Items({"B", "A"}, {"k.zip"}, {{"m.txt", 1}, {"g.txt", 2}});
    TSortContext ctx{0, false, false};
    SortList(list, ctx);
    EXPECT_EQ(Names(list), (std::vector<QString>{"A", "B", "g.txt", "k.zip", "m.txt"}));
    ctx.ArchivesAsFolders = true;
    SortList(list, ctx);
    // With archives treated as folders, k.zip comes after the real folders A and B.
    EXPECT_EQ(Names(list), (std::vector<QString>{"A", "B", "k.zip", "g.txt", "m.txt"}));
    ctx.Reverse = true;
    SortList(list, ctx);
    // Reversal reverses the whole order, so the folders now come after the files.
    EXPECT_EQ(Names(list), (std::vector<QString>{"m.txt", "g.txt", "k.zip", "B", "A"}));
}

TEST_F(TListing, KeysAndTieBreaks)
{
    auto list = Items({}, {}, {{"a.txt", 30}, {"b.doc", 10}, {"a.doc", 20}, {"C.DOC", 20}});
    // Extension is the first key and name breaks ties, without regard to case. "a.doc", "b.doc"
    // and "C.DOC" sort by name, then ".txt" comes last.
    SortList(list, TSortContext{1, false, true}); // extension, then name, no case
    EXPECT_EQ(Names(list), (std::vector<QString>{"a.doc", "b.doc", "C.DOC", "a.txt"}));
    // The sort is stable: a.doc and C.DOC both have size 20 and keep the order from the previous
    // sort.
    SortList(list, TSortContext{2, false, true}); // size; equal sizes keep their order
    EXPECT_EQ(Names(list), (std::vector<QString>{"b.doc", "a.doc", "C.DOC", "a.txt"}));
    SortList(list, TSortContext{99, false, true}); // unknown key: all equal, order kept
    EXPECT_EQ(Names(list), (std::vector<QString>{"b.doc", "a.doc", "C.DOC", "a.txt"}));
}

TEST_F(TListing, LargeFolderSizesCompareByValue)
{
    TTreeNode* big = b.Folder(root, "big");
    TTreeNode* small = b.Folder(root, "small");
    // Five and one GiB scaled by CurrencyScale are far beyond 32 bits. The expected order fails if
    // the comparison loses the high bits.
    static_cast<TFolderRec*>(big->Data)->TotalSize =
        int64_t(5) * 1024 * 1024 * 1024 * CurrencyScale;
    static_cast<TFolderRec*>(small->Data)->TotalSize =
        int64_t(1) * 1024 * 1024 * 1024 * CurrencyScale;
    std::vector<TItemRec*> list{big->Data, small->Data};
    SortList(list, TSortContext{2, false, true});
    EXPECT_EQ(Names(list), (std::vector<QString>{"small", "big"}));
}

TEST_F(TListing, BackItemStaysFirst)
{
    back.Prepare(root);
    auto list = Items({"Z"}, {}, {{"a.txt", 1}});
    list.insert(list.begin() + 1, back.Rec());
    // Even reversed, the back record stays first, and the files come before the folder.
    SortList(list, TSortContext{0, true, true});
    EXPECT_EQ(Names(list), (std::vector<QString>{"..", "a.txt", "Z"}));
    // ReverseList flips every record after the back record and leaves the back record where it is.
    ReverseList(list);
    EXPECT_EQ(Names(list), (std::vector<QString>{"..", "Z", "a.txt"}));
}

TEST_F(TListing, DisksByTheirOwnKeys)
{
    TTreeNode* d2 = b.Disk(cat, "alpha");
    static_cast<TDiskRec*>(d2->Data)->MediaType = 10;
    static_cast<TDiskRec*>(d2->Data)->FreeClusters = 10;
    std::vector<TItemRec*> list{disk->Data, d2->Data};
    SortList(list, TSortContext{0, false, true});
    // Keys 0, 1 and 4 sort disks by name, media type and free clusters respectively. Alpha was
    // given media 10 and 10 free clusters.
    EXPECT_EQ(Names(list), (std::vector<QString>{"alpha", "D"}));
    SortList(list, TSortContext{1, false, true});
    EXPECT_EQ(Names(list), (std::vector<QString>{"D", "alpha"}));
    SortList(list, TSortContext{4, false, true});
    EXPECT_EQ(Names(list), (std::vector<QString>{"alpha", "D"}));
    // A catalog record compared with a disk record gives 0, so a mixed list keeps their relative
    // order.
    EXPECT_EQ(CompareItems(cat->Data, disk->Data, TSortContext{}), 0);
}

TEST_F(TListing, CancelledSortKeepsEveryItem)
{
    std::vector<std::pair<std::string, int>> files;
    for (int i = 0; i < 200; ++i)
        files.push_back({"f" + std::to_string((i * 7919) % 200), i});
    auto list = Items({}, {}, files);
    auto before = list;
    int calls = 0;
    // The callback asks to stop after 150 calls, so SortList returns false. Sorting both pointer
    // lists then shows that the same records remain, with none lost or duplicated.
    EXPECT_FALSE(SortList(list, TSortContext{0, false, true}, [&] { return ++calls > 150; }));
    std::sort(before.begin(), before.end());
    auto after = list;
    std::sort(after.begin(), after.end());
    EXPECT_EQ(before, after);
}

TEST_F(TListing, SortMatchesComparison)
{
    std::vector<std::pair<std::string, int>> files;
    for (int i = 0; i < 300; ++i)
        files.push_back(
            {"n" + std::to_string((i * 37) % 101) + ".e" + std::to_string(i % 7), i % 13});
    // Punctuation, case, digits and a few texts beyond ASCII, mixed with plain ones.
    const char* odd[] = {"a-b", "a_b",        "A b",  "ab",   "a.b", "a'b",  "a~",
                         "AB",  "a+b",        "A(1)", "a[2]", "a10", "a9",   "\xc3\xa9t\xc3\xa9",
                         "ete", "\xc3\x89TE", "zz",   "!x",   "#y",  "a\tb", "A B"};
    for (const char* name : odd)
        files.push_back({name, 1});
    auto list = Items({"x", "Y"}, {"q.zip", "B.ZIP"}, files);
    for (size_t i = 0; i < list.size(); ++i) {
        auto* rec = list[i];
        // Dates and times of day that do not follow each other.
        const auto modified = int32_t(0x52000000u + (i % 7) * 0x10000u + (i * 5 % 11) * 0x40u);
        const auto attr = uint8_t(i % 5 == 0 ? 0x21 : 0x20);
        if (ItemIs(rec, ikFile)) {
            static_cast<TFileRec*>(rec)->Modified = modified;
            static_cast<TFileRec*>(rec)->Attr = attr;
        } else {
            static_cast<TFolderRec*>(rec)->Modified = modified;
            static_cast<TFolderRec*>(rec)->TotalSize = int64_t(i % 4) * CurrencyScale;
        }
    }
    back.Prepare(root);
    // The back record is inserted mid-list, so the check on list.front() proves that SortList
    // moves it to the front.
    list.insert(list.begin() + 7, back.Rec());
    // Disks with dates before, at and after the epoch, as the search results hold them.
    const double dates[] = {45000.25, -3.5, 0.0, -0.0, 45000.25, 1.0};
    for (size_t i = 0; i < std::size(dates); ++i) {
        TTreeNode* d = b.Disk(cat, "Disk " + std::to_string(i % 3));
        static_cast<TDiskRec*>(d->Data)->Catalogued = dates[i];
        static_cast<TDiskRec*>(d->Data)->MediaType = uint8_t(i % 2 ? 5 : 10);
        list.insert(list.begin() + 20 + 9 * i, d->Data);
    }
    for (int key : {0, 1, 2, 3, 4, 5, 6, 7, 99})
        for (const bool reverse : {false, true})
            for (const bool archivesAsFolders : {false, true}) {
                TSortContext ctx{key, reverse, archivesAsFolders};
                // Key 3 is mapped to disk key 5 for disk records, and every other key is used
                // unchanged, so disks are compared by their own key.
                ctx.DiskKey = key == 3 ? 5 : key;
                const auto before = list;
                SortList(list, ctx);
                EXPECT_EQ(list.front(), back.Rec());
                for (size_t i = 1; i < list.size(); ++i) {
                    const int r = CompareItems(list[i - 1], list[i], ctx);
                    // This holds in reverse mode too, so CompareItems applies the context's
                    // Reverse flag itself.
                    ASSERT_LE(r, 0) << key << " " << reverse << " " << i;
                    // Ties keep their order from before.
                    if (r == 0 && CompareItems(list[i], list[i - 1], ctx) == 0) {
                        ASSERT_LT(std::find(before.begin(), before.end(), list[i - 1]),
                                  std::find(before.begin(), before.end(), list[i]))
                            << key << " " << reverse << " " << i;
                    }
                }
            }
}

TEST_F(TListing, CatalogRecordsInTheListAreSortedAllTheSame)
{
    auto list = Items({"b"}, {}, {{"c.txt", 1}, {"a.txt", 2}});
    // A catalog record among the folders and files must neither break the ordering nor be dropped.
    list.insert(list.begin() + 1, cat->Data);
    SortList(list, TSortContext{0, false, true});
    for (size_t i = 1; i < list.size(); ++i)
        EXPECT_LE(CompareItems(list[i - 1], list[i], TSortContext{0, false, true}), 0);
    EXPECT_EQ(list.size(), 4u);
}

} // namespace
