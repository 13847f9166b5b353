#include "CatalogBuilder.h"

#include "catalog/CatalogOpener.h"
#include "catalog/ItemRoutines.h"
#include "catalog/ResultLists.h"
#include "catalog/TreeNode.h"
#include "userlist/UserList.h"
#include "workspace/Workspace.h"

#include <gtest/gtest.h>

#include <random>
#include <unordered_map>
#include <vector>

using namespace quorvex;
using quorvex::testing::TCatalogBuilder;

namespace
{

// Every record the list holds is found at its entry, and nothing else is found.
void ExpectIndexed(const TResultList& list, const std::vector<TFolderRec>& records)
{
    int held = 0;
    for (int i = 0; i < list.Count(); ++i)
        if (const TItemRec* item = list.Item(i)) {
            ++held;
            EXPECT_EQ(list.Position(item), i);
        }
    int found = 0;
    for (const TFolderRec& r : records)
        if (list.Contains(&r)) ++found;
    EXPECT_EQ(found, held);
}

TEST(ResultList, AddRefusesARecordItHoldsAndFindsEachAtItsEntry)
{
    std::vector<TFolderRec> records(5);
    TResultList list(SearchSlot);
    int notices = 0;
    list.OnCompactNeeded = [&] { ++notices; };
    for (TFolderRec& r : records)
        EXPECT_TRUE(list.Add(&r));
    EXPECT_FALSE(list.Add(&records[2]));
    EXPECT_FALSE(list.Add(nullptr));
    EXPECT_EQ(list.Count(), 5);

    list.Remove(&records[1]);
    list.Remove(&records[3]);
    list.Remove(&records[3]);
    EXPECT_EQ(notices, 1) << "one compaction asked for";
    EXPECT_TRUE(list.NeedsCompact());
    EXPECT_EQ(list.Item(1), nullptr);
    EXPECT_FALSE(list.Contains(&records[1]));
    EXPECT_EQ(list.Position(&records[4]), 4);
    list.Compact();
    EXPECT_FALSE(list.NeedsCompact());
    EXPECT_EQ(list.Items(), (std::vector<TItemRec*>{&records[0], &records[2], &records[4]}));
    ExpectIndexed(list, records);

    // A hand-over: the new record takes the old one's entry; one already held only empties it.
    list.Replace(&records[2], &records[3]);
    EXPECT_EQ(list.Position(&records[3]), 1);
    EXPECT_FALSE(list.Contains(&records[2]));
    list.Replace(&records[0], &records[4]);
    EXPECT_EQ(list.Item(0), nullptr);
    EXPECT_EQ(list.Position(&records[4]), 2);
    list.Replace(&records[1], &records[0]); // not held: nothing happens
    EXPECT_FALSE(list.Contains(&records[0]));

    list.Reverse();
    EXPECT_EQ(list.Items(), (std::vector<TItemRec*>{&records[4], &records[3]}));
    ExpectIndexed(list, records);
    list.Sort([](const TItemRec* a, const TItemRec* b) { return a < b; });
    EXPECT_EQ(list.Items(), (std::vector<TItemRec*>{&records[3], &records[4]}));
    ExpectIndexed(list, records);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(list.Contains(&records[3]));
    EXPECT_TRUE(list.Add(&records[3]));
}

TEST(ResultList, AddAllTakesEachRecordOnceInOrder)
{
    std::vector<TFolderRec> records(6);
    TResultList list(UserListSlot);
    ASSERT_TRUE(list.Add(&records[1]));
    const std::vector<TItemRec*> batch = {&records[0], nullptr,     &records[1],
                                          &records[2], &records[0], &records[5]};
    EXPECT_EQ(list.AddAll(batch), 3) << "the null, the held and the repeated record are left out";
    EXPECT_EQ(list.Items(),
              (std::vector<TItemRec*>{&records[1], &records[0], &records[2], &records[5]}));
    ExpectIndexed(list, records);
    EXPECT_TRUE(list.ContainsShared(&records[5]));
    EXPECT_EQ(list.AddAll(batch), 0);
}

// A run of file records (a block) leaves the list whether the list is shorter than the run
// (looked through) or longer (asked record by record).
TEST(ResultList, RecordsOfARunLeave)
{
    std::vector<TFileRec> files(10);
    std::vector<TFolderRec> others(30);
    for (const size_t listed : {size_t(3), size_t(25)}) {
        TResultList list(UserListSlot);
        for (size_t i = 0; i + 3 < listed; ++i)
            list.Add(&others[i]);
        list.Add(&files[0]);
        list.Add(&files[4]);
        list.Add(&files[9]);
        list.RemoveRun(files.data() + 1, 8);
        EXPECT_TRUE(list.Contains(&files[0])) << listed;
        EXPECT_FALSE(list.Contains(&files[4])) << listed;
        EXPECT_TRUE(list.Contains(&files[9])) << listed;
        list.RemoveRun(files.data(), files.size());
        list.Compact();
        EXPECT_EQ(list.Count(), int(listed) - 3) << listed;
    }
}

// The index against a plain map, through growth, removals that move other cells back, and
// compactions, on records that lie next to each other as in a file block.
TEST(ResultList, IndexAgreesWithAMapThroughManyChanges)
{
    std::vector<TFolderRec> records(20000);
    TResultList list(SearchSlot);
    std::unordered_map<const TItemRec*, int> model;
    std::mt19937 random(7);
    for (int step = 0; step < 200000; ++step) {
        TItemRec* r = &records[random() % records.size()];
        const unsigned what = random() % 100;
        if (what < 60) {
            const bool added = list.Add(r);
            EXPECT_EQ(added, !model.count(r));
            if (added) model[r] = list.Count() - 1;
        } else if (what < 99) {
            list.Remove(r);
            model.erase(r);
        } else {
            list.Compact();
            model.clear();
            for (int i = 0; i < list.Count(); ++i)
                model[list.Item(i)] = i;
        }
        if (step % 20000 == 0)
            for (const TFolderRec& rec : records) {
                const auto it = model.find(&rec);
                ASSERT_EQ(list.Position(&rec), it == model.end() ? -1 : it->second) << step;
            }
    }
    ExpectIndexed(list, records);
}

TEST(ResultList, MemoryForAMillionEntries)
{
    std::vector<TFolderRec> records(1000000);
    TResultList list(SearchSlot);
    for (TFolderRec& r : records)
        list.Add(&r);
    // The entries (8 bytes each) and an index of 4-byte cells at most half used.
    EXPECT_LE(list.MemoryBytes(), size_t(8 + 4 * 4) * records.size());
    list.Compact();
    EXPECT_LE(list.MemoryBytes(), size_t(8 + 4 * 3) * records.size());
    EXPECT_EQ(list.Position(&records[123456]), 123456);
}

class ReleasedRecords : public ::testing::Test
{
protected:
    TWorkspace workspace;
    TCatalogBuilder b{workspace.Tree()};
    TTreeNode* cat = b.Catalog("C");
    TTreeNode* disk = b.Disk(cat, "D");
    TTreeNode* folder = b.Folder(disk, "F");
    TResultList found{SearchSlot};
    TResultList duplicates{DupSlot};
    TUserList& user = workspace.UserList();

    void SetUp() override
    {
        workspace.ResultLists().Search = &found;
        workspace.ResultLists().Duplicates = &duplicates;
    }
    void TearDown() override
    {
        workspace.ResultLists().Search = nullptr;
        workspace.ResultLists().Duplicates = nullptr;
    }
    void AddEverywhere(TItemRec* item)
    {
        found.Add(item);
        duplicates.Add(item);
        user.Add(item);
    }
    void ExpectInNoList(const TItemRec* item)
    {
        EXPECT_FALSE(found.Contains(item));
        EXPECT_FALSE(duplicates.Contains(item));
        EXPECT_FALSE(user.Contains(item));
    }
};

// A record allocated after a listed one was freed may get its address; it must not inherit
// the old record's entries.
TEST_F(ReleasedRecords, LeaveNoEntryForARecordAtTheSameAddress)
{
    TFileRec* single = b.File(folder, "single.txt", 1);
    AddEverywhere(single);
    const TItemRec* freed = single;
    ReleaseFileList(folder->Data);
    ExpectInNoList(freed);
    TFileRec* again = TFileRec::New("single.txt");
    again->KindFlags = ikFile;
    again->Node = folder;
    folder->Data->Next = again;
    ExpectInNoList(again);

    // Records of a block: the list packed, listed, released, and a list of the same shape
    // packed again.
    b.File(disk, "a", 1);
    b.File(disk, "b", 2);
    ASSERT_TRUE(PackFileList(disk->Data));
    std::vector<const TItemRec*> blockRecords;
    for (TFileRec* f = disk->Data->Next; f; f = f->Next) {
        AddEverywhere(f);
        blockRecords.push_back(f);
    }
    ReleaseFileList(disk->Data);
    for (const TItemRec* r : blockRecords)
        ExpectInNoList(r);
    TCatalogBuilder refill(workspace.Tree());
    refill.File(disk, "a", 1);
    refill.File(disk, "b", 2);
    ASSERT_TRUE(PackFileList(disk->Data));
    for (TFileRec* f = disk->Data->Next; f; f = f->Next)
        ExpectInNoList(f);

    // Folder and disk records go with their nodes, the catalog too.
    AddEverywhere(folder->Data);
    AddEverywhere(disk->Data);
    AddEverywhere(cat->Data);
    const std::vector<const TItemRec*> tree = {folder->Data, disk->Data, cat->Data};
    DeleteItemNode(cat);
    for (const TItemRec* r : tree)
        ExpectInNoList(r);
    workspace.ResultLists().CompactPending();
    EXPECT_EQ(found.Count(), 0);
    EXPECT_EQ(duplicates.Count(), 0);
    EXPECT_EQ(user.Count(), 0);
}

} // namespace
