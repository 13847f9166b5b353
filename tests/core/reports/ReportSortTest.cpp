// "Sort items in list by their source": the order of catalogs, disks, folders and kinds, the
// list order kept otherwise, and stopping.
#include "ReportFixture.h"

#include "browser/ItemText.h"
#include "platform/Progress.h"
#include "reports/ReportSort.h"
#include "reports/ReportSource.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

class ReportSort : public ::testing::Test, public TReportFixture
{
protected:
    static std::vector<QString> Names(const std::vector<TReportItem>& items)
    {
        std::vector<QString> names;
        for (const TReportItem& item : items)
            names.push_back(ItemName(item.Item));
        return names;
    }
};

} // namespace

TEST_F(ReportSort, CatalogDiskFolderThenFoldersBeforeFiles)
{
    // A second catalog named "home" in lower case: its disks share the catalog name's place.
    TTreeNode* other = b.Catalog("home");
    TTreeNode* aardvark = b.Disk(other, "aardvark");
    TFileRec* early = b.File(aardvark, "early.txt", 1);

    std::vector<TItemRec*> list = {plan,   song,        notes,       beta->Data, readme,
                                   letter, member,      pack->Data,  docs->Data, music->Data,
                                   early,  alpha->Data, gamma->Data};
    std::vector<TReportItem> items = ReportItemsOf(list);
    ASSERT_TRUE(SortReportItems(items));
    EXPECT_EQ(Names(items), (std::vector<QString>{
                                // b: disks by catalog name, then disk name, without case; the
                                // two catalogs "Home" and "home" share a name
                                "early.txt",
                                // a: the disks of a catalog before its other items, in disk
                                // order among themselves
                                "Alpha", "beta",
                                // c, d: folder path; folders before files, archives as files
                                "Docs", "Music", "README.TXT", "letter.doc", "PACK.ZIP",
                                "inner.txt", "song.mp3", "notes.txt",
                                // the next catalog: its disk first again
                                "Gamma", "plan.xls"}));
}

TEST_F(ReportSort, EqualPlacesKeepTheirListOrder)
{
    TFileRec* z = b.File(alpha, "z.txt", 1);
    TFileRec* a = b.File(alpha, "a.txt", 1);
    TTreeNode* later = b.Folder(alpha, "Later");
    std::vector<TReportItem> items = ReportItemsOf(std::vector<TItemRec*>{z, readme, a, later->Data});
    ASSERT_TRUE(SortReportItems(items));
    EXPECT_EQ(Names(items),
              (std::vector<QString>{"Later", "z.txt", "README.TXT", "a.txt"}));
}

TEST_F(ReportSort, StoppedSortKeepsEveryItem)
{
    std::vector<TItemRec*> list;
    for (int i = 0; i < 200; ++i)
        list.push_back(b.File(i % 2 ? gamma : alpha, "f" + std::to_string(i), i));
    std::vector<TReportItem> items = ReportItemsOf(list);
    int asked = 0;
    EXPECT_FALSE(SortReportItems(items, [&] { return ++asked > 3; }));
    std::vector<TItemRec*> after;
    for (const TReportItem& item : items)
        after.push_back(item.Item);
    std::sort(after.begin(), after.end());
    std::sort(list.begin(), list.end());
    EXPECT_EQ(after, list);

    // The report's build stops with it and cuts nothing.
    TRecordingProgress progress;
    progress.PressCancel();
    TReportOptions options;
    options.SortBySource = true;
    TReport report(TReportSourceInfo::Search(), options);
    EXPECT_EQ(report.Build(ReportItemsOf(list), &progress), TBuildResult::Canceled);
    EXPECT_EQ(report.SectionCount(), 0);
    EXPECT_EQ(progress.Log, std::vector<QString>{"wait:Sorting items by source..."});
}
