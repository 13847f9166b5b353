// The worker on its own thread: everything that touches the tree runs on the main thread,
// and other commands are refused while it runs.
#include "CatalogBuilder.h"
#include "SampleCatalog.h"

#include "catalog/CatalogReader.h"
#include "catalog/ItemRoutines.h"
#include "platform/Prompt.h"
#include "search/FoundList.h"
#include "search/SearchGuard.h"
#include "search/SearchHost.h"
#include "search/SearchThread.h"
#include "workspace/Workspace.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <thread>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

// Builds criteria with only the name test switched on for the given text; every other field, the
// name mode included, keeps its default.
TSearchCriteria ByName(const char* text)
{
    TSearchCriteria c;
    c.ByName = true;
    c.NameText = text;
    return c;
}

// SetUp builds the sample catalog in a separate workspace, encodes it into a file in the temporary
// directory and reads that file into tree, so the search works on a catalog as it comes from a
// file.
class SearchThread : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TWorkspace builtWorkspace;
        TCatalogTree& built = builtWorkspace.Tree();
        WriteFileBytes(dir.Path("sample.ctf"), EncodeToMemory(BuildSampleCatalog(built)));
        ReadCatalogFile(tree, dir.Path("sample.ctf"));
        // The thread that runs the test is the one that serves the host queue, so callbacks
        // compare their own thread id against this one.
        mainThread = std::this_thread::get_id();
    }
    TScriptedPrompt prompt;
    TTempDir dir;
    std::thread::id mainThread;
    // Declared after prompt because members are built in declaration order and the workspace is
    // given the prompt's address; tree and found below depend on the workspace in the same way.
    TWorkspace treeWorkspace{{.Prompt = &prompt}};
    TCatalogTree& tree = treeWorkspace.Tree();
    // The list that receives the hits, registered in the workspace's result lists under
    // SearchSlot.
    TFoundList found{treeWorkspace.ResultLists(), SearchSlot};
};

} // namespace

TEST_F(SearchThread, LoadsAndReportsOnTheMainThreadAndRefusesCommandsMeanwhile)
{
    // Work the search thread hands over waits in this host's queue until ServeUntil runs it on the
    // test thread, which is what lets every callback below find itself on mainThread.
    TQueuedSearchHost host;
    TSearchThread search(tree, found, host, ByName(".txt"), TCategoryChecks{}, false);
    int offMain = 0;
    int reports = 0;
    // Counts reports and any that arrive off the main thread; only the first one tries an update,
    // so exactly one refusal prompt is shown, which the size check after the run relies on.
    search.Worker().Events.Progress = [&](const TSearchProgress&) {
        ++reports;
        if (std::this_thread::get_id() != mainThread) ++offMain;
        if (reports == 1) {
            EXPECT_TRUE(SearchRunning(tree.Context()));
            // RefuseWhileSearching returns true because the search is running, and it shows the
            // refusal through the scripted prompt.
            EXPECT_TRUE(RefuseWhileSearching(tree.Context(), TSearchBlocked::UpdateCatalog));
        }
    };
    // Returning false reports that no view holds the node's files, so the worker may release them;
    // the call is also counted if it comes from another thread.
    search.Worker().Events.FilesInUse = [&](TTreeNode*) {
        if (std::this_thread::get_id() != mainThread) ++offMain;
        return false;
    };
    bool ended = false;
    TSearchOutcome outcome;
    // The end callback runs after the running flag has been cleared, and on the main thread.
    search.Start([&](const TSearchOutcome& o) {
        EXPECT_FALSE(SearchRunning(tree.Context()));
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        outcome = o;
        ended = true;
    });
    // The test thread serves queued hand-overs until the end callback has set ended.
    host.ServeUntil([&] { return ended; });

    // The same three files the worker tests find for ".txt" in the sample catalog.
    EXPECT_EQ(outcome.Found, 3);
    EXPECT_EQ(found.Count(), 3);
    EXPECT_GT(reports, 0);
    EXPECT_EQ(offMain, 0);
    EXPECT_FALSE(search.Running());
    ASSERT_EQ(prompt.Shown.size(), 1u);
    EXPECT_EQ(prompt.Shown[0].Caption, QString("Can't Update Data"));
    EXPECT_EQ(prompt.Shown[0].Text,
              QString("Sorry, updating catalog is not possible while search is in progress.\r"
                      "Please cancel the search or wait for search to finish."));
    // With the search over, the guard lets a save through and shows no second prompt.
    EXPECT_FALSE(RefuseWhileSearching(tree.Context(), TSearchBlocked::SaveCatalog));
}

// TQtSearchHost delivers hand-overs through the Qt event loop, so a QCoreApplication must exist
// and a loop must run while the search works.
TEST_F(SearchThread, RunsThroughTheQtEventLoop)
{
    int argc = 1;
    char name[] = "core_search";
    char* argv[] = {name};
    QCoreApplication app(argc, argv);
    TQtSearchHost host;
    TSearchThread search(tree, found, host, ByName("e"), TCategoryChecks{}, false);
    QEventLoop loop;
    TSearchOutcome outcome;
    search.Start([&](const TSearchOutcome& o) {
        outcome = o;
        loop.quit();
    });
    // Ends the loop after ten seconds if the search never calls back, so a hang fails the checks
    // below instead of blocking the run.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_FALSE(search.Running());
    EXPECT_TRUE(outcome.Error.empty());
    // "e" matches more items than the three ".txt" files.
    EXPECT_GT(outcome.Found, 3);
    EXPECT_EQ(found.Count(), outcome.Found);
}

TEST_F(SearchThread, ExitCancelsARunningSearch)
{
    TQueuedSearchHost host;
    TSearchThread search(tree, found, host, ByName("e"), TCategoryChecks{}, false);
    bool ended = false;
    bool exitAllowed = false;
    // The first progress report asks to exit: the search is cancelled and ends.
    search.Worker().Events.Progress = [&](const TSearchProgress&) {};
    // When the worker switches tree notifications off, an exit check is posted to the host queue
    // and so runs while the search is under way; the pump given to EndSearchBeforeExit serves
    // pending hand-overs, so the search can reach its end inside that call.
    search.Worker().Events.TreeNotifications = [&](bool on) {
        if (!on)
            host.Post([&] {
                exitAllowed = EndSearchBeforeExit(
                    tree.Context(), [&] { host.ServePending(); }, 200, 1);
            });
    };
    TSearchOutcome outcome;
    search.Start([&](const TSearchOutcome& o) {
        outcome = o;
        ended = true;
    });
    // Waits for both flags: ended alone could stop the loop before the posted exit check has
    // returned.
    host.ServeUntil([&] { return ended && exitAllowed; });
    EXPECT_TRUE(exitAllowed);
    EXPECT_TRUE(outcome.Cancelled);
    // A search that is cancelled and ends in time lets the exit go without any prompt.
    EXPECT_TRUE(prompt.Shown.empty());

    // A search that does not end keeps the program open with a warning.
    tree.Context().Search.Running = true;
    // With the running flag forced on and no pump, nothing can end the search, so
    // EndSearchBeforeExit returns false and shows one warning.
    EXPECT_FALSE(EndSearchBeforeExit(tree.Context(), {}, 2, 1));
    tree.Context().Search.Running = false;
    ASSERT_EQ(prompt.Shown.size(), 1u);
    EXPECT_EQ(prompt.Shown[0].Caption, QString("Search in progress"));
}

// The main thread changes the lists (entries come and go, the index grows and is rebuilt)
// while the workers ask whether items are in them.
TEST_F(SearchThread, ListsChangedOnTheMainThreadWhileTheWorkersReadThem)
{
    TQueuedSearchHost host;
    std::vector<TFolderRec> others(300);
    // Adds 300 records to the list, removes them again and compacts it; it runs on each pass of
    // ServeUntil on the main thread while the workers check whether items are listed.
    auto churn = [&](TResultList& list) {
        for (TFolderRec& r : others)
            list.Add(&r);
        for (TFolderRec& r : others)
            list.Remove(&r);
        list.Compact();
    };
    // Generic so the same steps serve both TSearchThread and TDuplicatesThread.
    auto run = [&](auto& thread, TResultList& list) {
        bool ended = false;
        TSearchOutcome outcome;
        thread.Start([&](const TSearchOutcome& o) {
            outcome = o;
            ended = true;
        });
        host.ServeUntil([&] {
            churn(list);
            return ended;
        });
        EXPECT_TRUE(outcome.Error.empty());
        return outcome;
    };
    // Two rounds share one found list: the first adds every hit, the second finds only items that
    // are already listed and so adds none.
    for (int round = 0; round < 2; ++round) {
        TSearchThread search(tree, found, host, ByName("e"), TCategoryChecks{}, false);
        const TSearchOutcome outcome = run(search, found.Entries());
        EXPECT_EQ(outcome.Found, round == 0 ? found.Count() : 0) << "listed ones are not again";
        EXPECT_GT(found.Count(), 3);
    }
    // Two disks that each hold same.txt and also.doc, so equal names exist across disks.
    TCatalogBuilder b(tree);
    TTreeNode* twins = b.Catalog("Twins");
    for (const char* name : {"One", "Two"}) {
        TTreeNode* disk = b.Disk(twins, name);
        b.File(disk, "same.txt", 1);
        b.File(disk, "also.doc", 1);
    }
    // A separate list in DupSlot, so positions in it are kept apart from those of the search list
    // in SearchSlot.
    TFoundList duplicates(treeWorkspace.ResultLists(), DupSlot);
    // Only the first of the four duplicate flags is set; the two disks share both file names, so
    // hits are expected.
    const TDuplicateCriteria byName{true, false, false, false};
    for (int round = 0; round < 2; ++round) {
        TDuplicatesThread search(tree, duplicates, host, TSearchCriteria{}, byName, false);
        const TSearchOutcome outcome = run(search, duplicates.Entries());
        EXPECT_EQ(outcome.Found, round == 0 ? duplicates.Count() : 0);
        EXPECT_GT(duplicates.Count(), 0);
    }
}

// Each blocked command has its own caption and first sentence; every message then adds the same
// request after "\r" and uses the Information icon.
TEST(SearchGuard, RefusalMessages)
{
    struct Case {
        TSearchBlocked what;
        const char* caption;
        const char* first;
    } cases[] = {
        {TSearchBlocked::OpenCatalog, "Can't Open Catalog",
         "Sorry, opening catalog is not possible while search is in progress."},
        {TSearchBlocked::SaveCatalog, "Can't Save Catalog",
         "Sorry, can't save catalog while search is in progress."},
        {TSearchBlocked::CloseCatalog, "Can't close catalog",
         "You can not close catalog(s) because search for files is in progress."},
        {TSearchBlocked::RemoveDisk, "Can't remove disk",
         "Sorry, removing disk is not allowed while search is in progress."},
        {TSearchBlocked::Compare, "Can't Compare",
         "Sorry, comparing is not possible while search is in progress."},
    };
    for (const Case& c : cases) {
        const TPromptMessage m = SearchRefusal(c.what);
        EXPECT_EQ(m.Caption, QString(c.caption));
        EXPECT_EQ(m.Text,
                  QString(c.first) + "\rPlease cancel the search or wait for search to finish.");
        EXPECT_EQ(m.Icon, TPromptIcon::Information);
    }
}
