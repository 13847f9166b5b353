// The duplicates search: buckets, runs of equal size, groups against their first member, the
// disk rule, the name criterion, archive members, cancelling, and lists loaded on demand.
#include "CatalogBuilder.h"
#include "SampleCatalog.h"

#include "catalog/CatalogReader.h"
#include "catalog/ItemRoutines.h"
#include "search/DuplicatesWorker.h"
#include "search/FoundList.h"
#include "search/SearchHost.h"
#include "workspace/Workspace.h"

#include <gtest/gtest.h>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

// Files give their record's name; folders and disks give their node text.
std::string NameOf(TItemRec* item)
{
    if (auto* f = AsFile(item)) return std::string(f->Name());
    return item->Node->Text;
}

// "group:name" per entry, in found order.
std::vector<std::string> Listed(const TFoundList& list, const TDuplicatesWorker& worker)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.Count(); ++i)
        out.push_back(std::to_string(worker.Groups().at(size_t(i))) + ":" + NameOf(list.Item(i)));
    return out;
}

// Every disk made here has serial 0xABCD0001 and label BACKUP, so the disks differ only in name
// and media type.
TTreeNode* SameDisk(TCatalogBuilder& b, TTreeNode* cat, const std::string& name, uint8_t media)
{
    TTreeNode* disk = b.Disk(cat, name, 0xABCD0001);
    auto* rec = static_cast<TDiskRec*>(disk->Data);
    rec->VolumeLabel = "BACKUP";
    rec->MediaType = media;
    return disk;
}

// Same holds the four duplicate boxes; the case titles read them as name, size, date and
// attributes. Adjust, empty by default, changes the search criteria before the run.
struct TCase {
    const char* Name;
    TDuplicateCriteria Same;
    std::function<void(TCatalogBuilder&, TTreeNode* cat)> Build;
    std::vector<std::string> Expected;
    std::function<void(TSearchCriteria&)> Adjust = {};
};

TEST(Duplicates, GroupsAsTheRulesSay)
{
    const TCase cases[] = {
        {"sizes differ: never duplicates, even by name alone",
         {true, false, false, false},
         [](TCatalogBuilder& b, TTreeNode* cat) {
             TTreeNode* d = b.Disk(cat, "One");
             b.File(d, "REPORT.DOC", 10);
             b.File(b.Folder(d, "Old"), "report.doc", 12);
         },
         {}},
        {"name and size, any case, in different folders",
         {true, true, false, false},
         [](TCatalogBuilder& b, TTreeNode* cat) {
             TTreeNode* d = b.Disk(cat, "One");
             b.File(d, "REPORT.DOC", 10);
             b.File(d, "other.doc", 10);
             b.File(b.Folder(d, "Old"), "report.doc", 10);
         },
         {"1:REPORT.DOC", "1:report.doc"}},
        {"size alone needs the same first letter too",
         {false, true, false, false},
         [](TCatalogBuilder& b, TTreeNode* cat) {
             TTreeNode* d = b.Disk(cat, "One");
             // With size alone, alpha.txt and apple.txt (77 bytes, both starting with a) make
             // group 1 and beta.txt is left out. 1.txt and 2.txt (5 bytes) are expected as group
             // 2.
             b.File(d, "alpha.txt", 77);
             b.File(d, "beta.txt", 77);
             b.File(d, "apple.txt", 77);
             b.File(d, "1.txt", 5);
             b.File(d, "2.txt", 5);
         },
         {"1:alpha.txt", "1:apple.txt", "2:1.txt", "2:2.txt"}},
        {"disks of types 14, 13, 15: only the first two",
         {true, true, false, false},
         [](TCatalogBuilder& b, TTreeNode* cat) {
             SameDisk(b, cat, "Backup", 14);
             SameDisk(b, cat, "Backup copy", 13);
             SameDisk(b, cat, "Backup again", 15);
         },
         {"1:Backup", "1:Backup copy"}},
        {"a disk catalogued twice, with only Attributes",
         {false, false, false, true},
         [](TCatalogBuilder& b, TTreeNode* cat) {
             SameDisk(b, cat, "Photos", 10);
             SameDisk(b, cat, "Photos (2)", 10);
         },
         {"1:Photos", "1:Photos (2)"}},
        {"dates must match when ticked",
         {true, true, true, false},
         [](TCatalogBuilder& b, TTreeNode* cat) {
             TTreeNode* d = b.Disk(cat, "One");
             // Root x.dat and G's X.DAT share size 10 and time 100; F's copy has time 200, so it
             // drops out once dates are ticked.
             b.File(d, "x.dat", 10)->Modified = 100;
             b.File(b.Folder(d, "F"), "x.dat", 10)->Modified = 200;
             b.File(b.Folder(d, "G"), "X.DAT", 10)->Modified = 100;
         },
         {"1:x.dat", "1:X.DAT"}},
        {"archive members skipped with the archives switch",
         {true, true, false, false},
         [](TCatalogBuilder& b, TTreeNode* cat) {
             TTreeNode* d = b.Disk(cat, "One");
             b.File(d, "setup.exe", 500);
             // With SearchForCompressed set, the member inside PACK.ZIP is not paired with the
             // root setup.exe, and nothing is listed.
             b.File(b.Folder(d, "PACK.ZIP", ifArchive), "setup.exe", 500);
         },
         {},
         [](TSearchCriteria& c) { c.SearchForCompressed = true; }},
        {"the name criterion picks the candidates",
         {true, true, false, false},
         [](TCatalogBuilder& b, TTreeNode* cat) {
             TTreeNode* d = b.Disk(cat, "One");
             b.File(d, "a.doc", 3);
             b.File(b.Folder(d, "F"), "a.doc", 3);
             b.File(d, "a.txt", 3);
             // The a.txt pair is equal in name and size but fails the *.doc mask, so only the
             // a.doc pair is listed.
             b.File(b.Folder(d, "G"), "a.txt", 3);
         },
         {"1:a.doc", "1:a.doc"},
         [](TSearchCriteria& c) {
             c.ByName = true;
             c.NameMode = nmMask;
             c.NameText = "*.doc";
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh workspace per case keeps one case's results and groups out of the next.
        TWorkspace workspace;
        TCatalogBuilder b(workspace.Tree());
        c.Build(b, b.Catalog("Shelf"));
        TFoundList list(workspace.ResultLists(), DupSlot);
        TDirectSearchHost host;
        TSearchCriteria criteria;
        if (c.Adjust) c.Adjust(criteria);
        TDuplicatesWorker worker(workspace.Tree(), list, host, criteria, c.Same, false);
        const TSearchOutcome outcome = RunDuplicatesHere(worker);
        EXPECT_FALSE(outcome.NoCriteria);
        EXPECT_EQ(Listed(list, worker), c.Expected);
        // Found must count exactly the entries listed.
        EXPECT_EQ(outcome.Found, int(c.Expected.size()));
        for (int i = 0; i < list.Count(); ++i)
            EXPECT_TRUE(list.Contains(list.Item(i)));
    }
}

TEST(Duplicates, NoBoxTickedIsAnErrorAndCancelWhileCollectingListsNothing)
{
    TWorkspace workspace;
    TCatalogBuilder b(workspace.Tree());
    TTreeNode* d = b.Disk(b.Catalog("Shelf"), "One");
    b.File(d, "a.txt", 1);
    b.File(b.Folder(d, "F"), "a.txt", 1);
    TFoundList list(workspace.ResultLists(), DupSlot);
    TDirectSearchHost host;
    TDuplicatesWorker none(workspace.Tree(), list, host, {}, {false, false, false, false}, false);
    EXPECT_TRUE(RunDuplicatesHere(none).NoCriteria);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(NoDuplicateCriteriaMessage().Text,
              "Please select at least one criteria for duplicate files.");

    TDuplicatesWorker cancelled(workspace.Tree(), list, host, {}, {}, false);
    cancelled.Events.Progress = [&](const TDuplicatesProgress& p) {
        // The first progress report outside grouping comes while candidates are collected;
        // stopping there must report Cancelled and list nothing.
        if (!p.Grouping) cancelled.RequestStop();
    };
    const TSearchOutcome outcome = RunDuplicatesHere(cancelled);
    EXPECT_TRUE(outcome.Cancelled);
    EXPECT_EQ(list.Count(), 0);
}

TEST(Duplicates, AStoppedSortGroupsTheBucketsAsTheyWereCollected)
{
    // a1 and a3 share a size but lie apart until sorted.
    TWorkspace workspace;
    TCatalogBuilder b(workspace.Tree());
    TTreeNode* d = b.Disk(b.Catalog("Shelf"), "One");
    b.File(d, "a1.txt", 10);
    b.File(d, "a2.txt", 20);
    b.File(d, "a3.txt", 10);
    TDirectSearchHost host;
    // The stopped run first: it lists nothing that could hide the other's candidates.
    for (const bool stop : {true, false}) {
        TFoundList list(workspace.ResultLists(), DupSlot);
        TDuplicatesWorker worker(workspace.Tree(), list, host, {}, {false, true, false, false},
                                 false);
        worker.Events.Progress = [&](const TDuplicatesProgress& p) {
            // StopSorting is called only while both the report and the worker say grouping is
            // under way. The buckets are then grouped in collected order, with a2 between a1 and
            // a3, so no run of equal sizes forms.
            if (stop && p.Grouping && worker.Grouping()) worker.StopSorting();
        };
        const TSearchOutcome outcome = RunDuplicatesHere(worker);
        EXPECT_FALSE(outcome.Cancelled) << "the search itself goes on";
        EXPECT_FALSE(worker.Grouping());
        const std::vector<std::string> expected =
            stop ? std::vector<std::string>{} : std::vector<std::string>{"1:a1.txt", "1:a3.txt"};
        EXPECT_EQ(Listed(list, worker), expected);
        list.Clear();
    }
}

TEST(Duplicates, ListsOfAFreshlyOpenedCatalogAreLoadedAndKept)
{
    TTempDir dir;
    {
        TWorkspace built;
        TCatalogBuilder b(built.Tree());
        TTreeNode* cat = b.Catalog("Shelf");
        for (const char* name : {"Monday", "Tuesday"}) {
            TTreeNode* d = b.Disk(cat, name);
            b.File(b.Folder(b.Folder(d, "deep"), "deeper"), "notes.txt", 4321);
            b.File(d, "unique-" + std::string(name) + ".bin", 99);
        }
        // Built and encoded in another workspace, so the catalog read back below starts with its
        // lists still on the file.
        WriteFileBytes(dir.Path("shelf.ctf"), EncodeToMemory(cat));
    }
    TWorkspace workspace;
    ReadCatalogFile(workspace.Tree(), dir.Path("shelf.ctf"));
    TFoundList list(workspace.ResultLists(), DupSlot);
    TDirectSearchHost host;
    // Default boxes; the unique-*.bin files differ in name, so only the pairs below are found.
    TDuplicatesWorker worker(workspace.Tree(), list, host, {}, {}, false);
    RunDuplicatesHere(worker);
    // Folders of the same name and size are duplicates too; buckets go from "A" to "Z".
    ASSERT_EQ(Listed(list, worker),
              (std::vector<std::string>{"1:deep", "1:deep", "2:deeper", "2:deeper", "3:notes.txt",
                                        "3:notes.txt"}));
    // The two notes.txt entries are distinct nodes, one on each disk.
    EXPECT_NE(list.Item(4)->Node, list.Item(5)->Node);
    // The found member's folder path is complete, so the lists loaded for the search were kept.
    EXPECT_EQ(ItemPath(list.Item(5), false, false), "\\deep\\deeper");
}

} // namespace
