// The search walk over catalogs read from files: loading on demand, releasing what gave
// nothing, progress, stopping, scope, and the found list staying consistent.
#include "SampleCatalog.h"

#include "catalog/CatalogOpener.h"
#include "catalog/CatalogReader.h"
#include "catalog/ItemRoutines.h"
#include "platform/Prompt.h"
#include "search/FoundList.h"
#include "search/SearchGuard.h"
#include "search/SearchHost.h"
#include "search/SearchThread.h"
#include "userlist/UserList.h"
#include "workspace/Workspace.h"

#include <gtest/gtest.h>

#include <set>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

// Runs work in place, first letting the test look in.
class TWatchingHost : public ISearchHost
{
public:
    // Counts each hand-over and runs BeforeWork just ahead of the work on the same thread, so a
    // test can change the tree or the user list between steps of the walk.
    void Call(const std::function<void()>& work) override
    {
        ++Calls;
        if (BeforeWork) BeforeWork();
        work();
    }
    // Posted work runs at once, in place.
    void Post(std::function<void()> work) override { work(); }
    std::function<void()> BeforeWork;
    int Calls = 0;
};

// The text is read as UTF-8, so non-ASCII test names reach the criteria intact.
TSearchCriteria ByName(const char* text, int mode = nmPartOfName)
{
    TSearchCriteria c;
    c.ByName = true;
    c.NameMode = mode;
    c.NameText = QString::fromUtf8(text);
    return c;
}

// A node that is not a folder is taken to be a disk; its record is used without a check, so the
// node must be one of the two.
bool FilesLoaded(TTreeNode* node)
{
    if (auto* f = AsFolder(node->Data)) return f->FilesInMemory;
    return AsDisk(node->Data)->FilesInMemory;
}

// Follows the backslash-separated parts one level at a time, for example "A\B" looks for "A" and
// then "B" below it; after the last part start passes the end of the path and the loop ends. If
// several children share a text, the last one is taken.
TTreeNode* Find(TTreeNode* from, const std::string& path) // "A\B" below a disk
{
    TTreeNode* node = from;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = std::min(path.find('\\', start), path.size());
        const std::string part = path.substr(start, end - start);
        // This loads a folder's subfolders, not its file list, so the FilesLoaded checks that
        // follow still show what the search kept.
        if (AsFolder(node->Data)) LoadSubfolders(node, false, false); // a disk has its folders
        TTreeNode* next = nullptr;
        for (int i = 0; i < node->Count(); ++i)
            if (node->Child(i)->Text == part) next = node->Child(i);
        if (!next) return nullptr;
        node = next;
        start = end + 1;
    }
    return node;
}

// Files give their Name(), which for archive members includes the path inside the archive; folders
// and disks give the text of their tree node.
std::vector<std::string> Names(const TFoundList& list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list.Count(); ++i) {
        TItemRec* item = list.Item(i);
        if (auto* f = AsFile(item))
            names.emplace_back(f->Name());
        else
            names.push_back(item->Node->Text);
    }
    return names;
}

// SetUp writes the sample catalog to a file and reads it back; cat is the catalog node and disk
// its first child.
class SearchWorker : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TWorkspace builtWorkspace;
        TCatalogTree& built = builtWorkspace.Tree();
        WriteFileBytes(dir.Path("sample.ctf"), EncodeToMemory(BuildSampleCatalog(built)));
        cat = ReadCatalogFile(tree, dir.Path("sample.ctf"));
        disk = cat->Child(0);
    }

    // Each call builds a fresh worker with the fixture's host, category checks and event hooks and
    // runs it on this thread; hits go into the same found list, which keeps them until a test
    // clears it.
    TSearchOutcome Run(const TSearchCriteria& c, bool useScope = false)
    {
        TSearchWorker worker(tree, found, host, c, checks, useScope);
        worker.Events = events;
        return RunSearchHere(worker);
    }

    TScriptedPrompt prompt;
    TTempDir dir;
    TTreeNode* cat = nullptr;
    TTreeNode* disk = nullptr;
    TWatchingHost host;
    TCategoryChecks checks;
    TSearchEvents events;
    TWorkspace treeWorkspace{{.Prompt = &prompt}};
    TCatalogTree& tree = treeWorkspace.Tree();
    TFoundList found{treeWorkspace.ResultLists(), SearchSlot};
};

} // namespace

TEST_F(SearchWorker, LoadsOnDemandAndKeepsOnlyListsWithHits)
{
    std::set<std::string> released;
    // Records each node whose files the worker asks about before releasing them; returning false
    // lets it release them.
    events.FilesInUse = [&](TTreeNode* node) {
        released.insert(ItemPath(node->Data, true, false));
        return false;
    };
    const TSearchOutcome out = Run(ByName("deep"));
    EXPECT_EQ(out.Found, 1);
    EXPECT_FALSE(out.Cancelled);
    EXPECT_EQ(Names(found), std::vector<std::string>{"deep.txt"});
    EXPECT_EQ(found.FoundCount, 1);
    // ListPosition gives an item's row in the list of the given slot.
    EXPECT_EQ(ListPosition(found.Item(0), SearchSlot), 0);

    TTreeNode* a = Find(disk, "A");
    TTreeNode* b = Find(disk, "A\\B");
    EXPECT_FALSE(FilesLoaded(disk)) << "the root's files gave nothing";
    EXPECT_FALSE(FilesLoaded(a));
    EXPECT_FALSE(FilesLoaded(Find(disk, "A\\PACK.ZIP")));
    EXPECT_TRUE(FilesLoaded(b)) << "the list holding the hit stays";
    // Every loaded list that gave no hit was offered for release; "\A\B" is missing because it
    // holds the hit.
    EXPECT_EQ(released, (std::set<std::string>{"\\", "\\A", "\\A\\PACK.ZIP", "\\X"}));
    EXPECT_FALSE(SearchRunning(tree.Context()));
}

TEST_F(SearchWorker, FoldersDisksAndArchives)
{
    TSearchCriteria c = ByName("a");
    // Archive members are left out while the archive file itself is still tested.
    c.SearchForCompressed = true; // not inside archives: the archive itself still is a file
    c.SearchForDisks = false;
    Run(c);
    const std::vector<std::string> outside = Names(found);
    EXPECT_EQ(std::count(outside.begin(), outside.end(), "PACK.ZIP"), 1);
    EXPECT_EQ(std::count(outside.begin(), outside.end(), "docs\\manual.txt"), 0);
    EXPECT_FALSE(FilesLoaded(Find(disk, "A\\PACK.ZIP")))
        << "members of a skipped archive are not read";

    found.Clear();
    Run(ByName("a"));
    // Folders and disks are tested by their tree texts; archive members are files.
    const std::vector<std::string> names = Names(found);
    const std::set<std::string> got(names.begin(), names.end());
    // Folders and disks match by their tree texts, and archive members are searched too.
    EXPECT_EQ(got, (std::set<std::string>{"Virtual", "Blank", "README.TXT", "AUTOEXEC.BAT", "A",
                                          "one.dat", "PACK.ZIP", "docs\\manual.txt"}));

    found.Clear();
    c = ByName("a");
    c.SearchForFiles = c.SearchForDisks = false;
    Run(c);
    // With files and disks off only folders are tested, so PACK.ZIP is not listed.
    EXPECT_EQ(Names(found), std::vector<std::string>{"A"})
        << "an archive counts as a file, not a folder";
}

TEST_F(SearchWorker, SecondSearchAppendsOnlyNewItemsAndTheLimitStops)
{
    Run(ByName(".txt"));
    EXPECT_EQ(found.Count(), 3);
    // Only items not already listed are appended, starting at row 3 after the three ".txt" files.
    const TSearchOutcome again = Run(ByName("t"));
    EXPECT_EQ(again.FirstNew, 3);
    std::vector<std::string> names = Names(found);
    for (const char* n : {"README.TXT", "deep.txt", "docs\\manual.txt"})
        EXPECT_EQ(std::count(names.begin(), names.end(), n), 1) << n;
    // Every item knows its own row, old and new alike.
    for (int i = 0; i < found.Count(); ++i)
        EXPECT_EQ(ListPosition(found.Item(i), SearchSlot), i);

    found.Clear();
    // A limit of one hit stops the walk after the first hit, and the outcome counts as cancelled.
    TSearchCriteria limited = ByName("e");
    limited.LimitFound = true;
    limited.MaxFound = 1;
    const TSearchOutcome out = Run(limited);
    EXPECT_EQ(found.Count(), 1);
    EXPECT_TRUE(out.Cancelled);
}

TEST_F(SearchWorker, DescriptionOnlySkipsFoldersWithoutDescribedFiles)
{
    std::set<std::string> released;
    // Only nodes whose files were loaded are offered for release, so the set shows which lists
    // were read at all.
    events.FilesInUse = [&](TTreeNode* node) {
        released.insert(ItemPath(node->Data, true, false));
        return false;
    };
    TSearchCriteria c;
    c.ByDesc = true;
    c.DescText = "installer";
    Run(c);
    EXPECT_EQ(Names(found), std::vector<std::string>{"setup.exe"});
    // "\" and "\A\B" hold descriptions and were read; "\A" and "\X" were never loaded.
    EXPECT_EQ(released, (std::set<std::string>{"\\", "\\A\\B"}));
}

// A list an item was taken from, or one a view holds, stays loaded even though the search finds
// nothing in it.
TEST_F(SearchWorker, ListsInUseOrTakenFromStayLoaded)
{
    TTreeNode* a = Find(disk, "A");
    TSearchWorker* running = nullptr;
    // Before each hand-over, once the worker exists, it is told an item of A was taken.
    host.BeforeWork = [&] {
        if (running) running->ItemTaken(a); // the user list took an item of A meanwhile
    };
    events.FilesInUse = [&](TTreeNode* node) {
        return node == disk;
    }; // the main list shows the root
    TSearchWorker worker(tree, found, host, ByName("nothing-matches"), checks, false);
    worker.Events = events;
    running = &worker;
    RunSearchHere(worker);
    EXPECT_TRUE(FilesLoaded(a));
    EXPECT_TRUE(FilesLoaded(disk));
    // B gave no hit and was neither taken from nor held, so it is released.
    EXPECT_FALSE(FilesLoaded(Find(disk, "A\\B")));
}

TEST_F(SearchWorker, AFileTakenIntoTheUserListKeepsItsListLoaded)
{
    TTreeNode* a = Find(disk, "A");
    TUserList& userList = treeWorkspace.UserList();
    // Once A's files are loaded, its first file record (the one after the folder record) goes into
    // the user list, which keeps A's list loaded.
    host.BeforeWork = [&] {
        if (FilesLoaded(a) && userList.Count() == 0) userList.Add(a->Data->Next);
    };
    Run(ByName("nothing-matches"));
    EXPECT_EQ(userList.Count(), 1);
    EXPECT_TRUE(FilesLoaded(a));
    EXPECT_FALSE(FilesLoaded(Find(disk, "A\\B"))) << "nothing was taken from there";
}

TEST_F(SearchWorker, ScopeFlagsLimitTheDisks)
{
    // Clearing the scope bit of the sample disk leaves only the other disks for a scoped search,
    // which here find the 255-letter name and "Blank".
    SetItemBits(disk->Data, ifInScope, false);
    Run(ByName("n"), true);
    EXPECT_EQ(Names(found), (std::vector<std::string>{std::string(255, 'n'), "Blank"}));
    found.Clear();
    Run(ByName("n"), false);
    EXPECT_GT(found.Count(), 1) << "without the limit every disk is searched";
}

TEST_F(SearchWorker, ClosingACatalogTakesItsHitsOutOfTheList)
{
    TWorkspace builtWorkspace;
    TCatalogTree& built = builtWorkspace.Tree();
    TCatalogBuilder b(built);
    TTreeNode* other = b.Catalog("Other");
    // A second catalog whose one ".txt" file brings the hits to four.
    b.File(b.Folder(b.Disk(other, "D"), "F"), "note.txt", 5);
    WriteFileBytes(dir.Path("other.ctf"), EncodeToMemory(other));
    ReadCatalogFile(tree, dir.Path("other.ctf"));

    Run(ByName(".txt"));
    ASSERT_EQ(found.Count(), 4);
    // Deleting the sample catalog takes its three hits out of the list, and note.txt moves up to
    // row 0.
    DeleteItemNode(cat);
    EXPECT_EQ(Names(found), std::vector<std::string>{"note.txt"});
    EXPECT_EQ(ListPosition(found.Item(0), SearchSlot), 0);
}

TEST(SearchHandOvers, FileListsOfAFreshDiskComeInBatchesAndOnlyListsWithHitsStay)
{
    TTempDir dir;
    TWorkspace builtWorkspace;
    TCatalogBuilder b(builtWorkspace.Tree());
    TTreeNode* c = b.Catalog("P");
    TTreeNode* d = b.Disk(c, "D");
    // 2000 folders of 10 files each make 20,000 files; only folder F1234 holds "wanted3", the
    // others are named "f" plus their index.
    constexpr int Folders = 2000;
    for (int f = 0; f < Folders; ++f) {
        TTreeNode* folder = b.Folder(d, "F" + std::to_string(f));
        for (int i = 0; i < 10; ++i)
            b.File(folder, (f == 1234 && i == 3 ? "wanted" : "f") + std::to_string(i), i);
    }
    WriteFileBytes(dir.Path("p.ctf"), EncodeToMemory(c));

    TWorkspace treeWorkspace;
    TCatalogTree& tree = treeWorkspace.Tree();
    TTreeNode* disk = ReadCatalogFile(tree, dir.Path("p.ctf"))->Child(0);
    TFoundList found(treeWorkspace.ResultLists(), SearchSlot);
    TWatchingHost host;
    TSearchWorker worker(tree, found, host, ByName("wanted"), {}, false);
    RunSearchHere(worker);
    ASSERT_EQ(Names(found), std::vector<std::string>{"wanted3"});
    // 20,000 files: two batches, not a hand-over per folder.
    EXPECT_LT(host.Calls, 12);
    int loaded = 0;
    for (int f = 0; f < Folders; ++f)
        if (FilesLoaded(disk->Child(f))) ++loaded;
    // Of all 2000 folders only the one with the hit keeps its files.
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(FilesLoaded(Find(disk, "F1234")));
}

// For each criteria set, the expected hits are the files that pass FileTest one by one, in the
// order of the root and then F1 and F2; the worker must list exactly those names in that order.
TEST(SearchBlockWalk, HitsAreThoseOfThePlainTestOfEachFile)
{
    TTempDir dir;
    TWorkspace builtWorkspace;
    TCatalogBuilder b(builtWorkspace.Tree());
    TTreeNode* c = b.Catalog("P");
    TTreeNode* d = b.Disk(c, "D");
    // Names mixing case, an empty name, non-ASCII byte sequences, names holding stars and a long
    // name, so matching and case rules are tried on hard input.
    const std::vector<std::string> names = {"ReadMe.TXT",
                                            "readme",
                                            "xrEAd",
                                            "",
                                            "AB",
                                            "CD",
                                            "stra\xC3\x9F"
                                            "e",
                                            "\xC4\xB1nfo",
                                            "\xDF",
                                            "caf\xE9.doc",
                                            "*.TXT",
                                            "a*.txt",
                                            "sizes",
                                            std::string(40, 'q') + "read"};
    for (int f = 0; f < 3; ++f) {
        TTreeNode* folder = f == 0 ? d : b.Folder(d, "F" + std::to_string(f));
        for (size_t i = 0; i < names.size(); ++i)
            b.File(folder, names[i], int32_t(i * 10 + f), i % 4 == 0 ? "described" : "");
    }
    WriteFileBytes(dir.Path("p.ctf"), EncodeToMemory(c));

    TWorkspace treeWorkspace;
    TCatalogTree& tree = treeWorkspace.Tree();
    TTreeNode* cat = ReadCatalogFile(tree, dir.Path("p.ctf"));
    // Everything is loaded so the file records can be gathered for the plain test.
    LoadEverything(cat);
    std::vector<TFileRec*> files;
    for (TTreeNode* owner : {cat->Child(0), cat->Child(0)->Child(0), cat->Child(0)->Child(1)})
        for (TFileRec* f = owner->Data->Next; f; f = f->Next)
            files.push_back(f);

    std::vector<TSearchCriteria> cases;
    // Each text is tried case-sensitive, with the default settings and as an exact name.
    for (const char* text : {"read", "SS", "I", "txt", "*.txt", "q", "zzz", "stra\xC3\x9F"}) {
        cases.push_back(ByName(text));
        cases.back().FileCase = true;
        cases.push_back(ByName(text));
        cases.push_back(ByName(text, nmExact));
    }
    // A name test combined with size below 50, once with the default rule and once with crAny.
    cases.push_back(ByName("read"));
    cases.back().BySize = true;
    cases.back().SizeMode = smSmaller;
    cases.back().SizeValue1 = "50";
    cases.push_back(cases.back());
    cases.back().CombineRule = crAny;
    for (TSearchCriteria& criteria : cases) {
        // Folders and disks are left out so that only file results are compared.
        criteria.SearchForFolders = criteria.SearchForDisks = false;
        TSearchSnapshot snapshot;
        ASSERT_TRUE(BuildSnapshot(criteria, snapshot));
        std::vector<std::string> expected;
        for (TFileRec* f : files)
            if (FileTest(snapshot, *f, TCategoryMatch{})) expected.emplace_back(f->Name());
        TFoundList found(treeWorkspace.ResultLists(), SearchSlot);
        TWatchingHost host;
        TSearchWorker worker(tree, found, host, criteria, {}, false);
        RunSearchHere(worker);
        EXPECT_EQ(Names(found), expected) << criteria.NameText.toStdString() << " mode "
                                          << criteria.NameMode << " rule " << criteria.CombineRule;
        found.Clear();
    }
}

TEST(SearchProgress, ReportsAtMultiplesOf128AndAtTheEndOfEachDisk)
{
    TTempDir dir;
    TWorkspace builtWorkspace;
    TCatalogTree& built = builtWorkspace.Tree();
    TCatalogBuilder b(built);
    TTreeNode* c = b.Catalog("P");
    TTreeNode* d = b.Disk(c, "D");
    TTreeNode* f = b.Folder(d, "F");
    // 300 files in one folder; the totals set on the disk record feed the progress figures.
    for (int i = 0; i < 300; ++i)
        b.File(f, std::string("f").append(std::to_string(i)), i);
    auto* disk = static_cast<TDiskRec*>(d->Data);
    disk->TotalFiles = 300;
    disk->TotalFolders = 1;
    WriteFileBytes(dir.Path("p.ctf"), EncodeToMemory(c));

    TWorkspace treeWorkspace;

    TCatalogTree& tree = treeWorkspace.Tree();
    ReadCatalogFile(tree, dir.Path("p.ctf"));
    TFoundList found(treeWorkspace.ResultLists(), SearchSlot);
    TDirectSearchHost host;
    TSearchWorker worker(tree, found, host, ByName("f1"), {}, false);
    std::vector<TSearchProgress> reports;
    std::vector<int> rowsSeen;
    worker.Events.Progress = [&](const TSearchProgress& p) {
        reports.push_back(p);
        rowsSeen.push_back(found.Count());
    };
    RunSearchHere(worker);
    // Reports come after 128 and 256 checked items and once at the end of the disk, where Checked
    // and Total are both 302 and the bar stands at 1000.
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0].Checked, 128);
    EXPECT_EQ(reports[1].Checked, 256);
    EXPECT_EQ(reports[2].Checked, 302);
    EXPECT_EQ(reports[2].Total, 302);
    EXPECT_EQ(reports[2].Bar(), 1000);
    EXPECT_EQ(reports[2].Found, found.Count());
    // The first report sees in the list as many rows as it counts hits.
    EXPECT_EQ(rowsSeen[0], reports[0].Found) << "hits reach the list at each report";
    EXPECT_EQ(reports[0].FirstNew, 0);
    EXPECT_EQ(SearchStatusText(128, 3), QString("Checked 128 items, found 3..."));

    // A stop request ends the walk at the next file.
    found.Clear();
    TSearchWorker stopped(tree, found, host, ByName("f"), {}, false);
    // The first report asks to stop, after 128 checked items.
    stopped.Events.Progress = [&](const TSearchProgress&) { stopped.RequestStop(); };
    const TSearchOutcome out = RunSearchHere(stopped);
    EXPECT_TRUE(out.Cancelled);
    EXPECT_EQ(found.Count(), 128) << "the folder F and the files up to the first report";
}

TEST(FoundList, RemovingRowsKeepsTheFocusedPosition)
{
    TWorkspace treeWorkspace;
    TCatalogTree& tree = treeWorkspace.Tree();
    TCatalogBuilder b(tree);
    TTreeNode* d = b.Disk(b.Catalog("C"), "D");
    std::vector<TFileRec*> files;
    for (int i = 0; i < 6; ++i)
        files.push_back(b.File(d, std::string("f").append(std::to_string(i)), i));
    TFoundList list(treeWorkspace.ResultLists(), SearchSlot);
    // Six files are listed in order, so each file's row equals its index.
    for (TFileRec* f : files)
        list.Entries().Add(f);
    list.FoundCount = 6;

    // Duplicate row 3 counts once and rows 1, 3 and 4 go, leaving f0, f2 and f5; the focused row 3
    // itself is removed and one removed row lay before it, so the returned focus is 2, now on f5.
    EXPECT_EQ(list.RemoveRows({1, 3, 4, 3}, 3), 2)
        << "the focus moves up by the removed rows before it";
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.FoundCount, 3);
    EXPECT_EQ(ListPosition(files[3], SearchSlot), -1);
    EXPECT_EQ(ListPosition(files[5], SearchSlot), 2);
    // Two rows remain, so a focus at row 2 is clamped to row 1.
    EXPECT_EQ(list.RemoveRows({2}, 2), 1) << "at most the last row";
    list.Clear();
    EXPECT_EQ(ListPosition(files[0], SearchSlot), -1);
    // An empty list has no row to focus and returns -1.
    EXPECT_EQ(list.RemoveRows({0}, 0), -1);
}
