// Two workspaces in one process: what one opens, asks, saves, finds and remembers is its own.
#include "CatalogBuilder.h"
#include "SampleCatalog.h"
#include "SaveThroughDialog.h"
#include "TempDir.h"

#include "catalog/CatalogReader.h"
#include "catalog/CatalogSaver.h"
#include "catalog/ItemRoutines.h"
#include "platform/FileDialogs.h"
#include "platform/Prompt.h"
#include "platform/SettingsStoreMemory.h"
#include "search/FoundList.h"
#include "search/SearchGuard.h"
#include "search/SearchHost.h"
#include "search/SearchThread.h"
#include "search/SearchWorker.h"
#include "workspace/Workspace.h"

#include <gtest/gtest.h>

#include <string>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

// One running program: its own user and its own workspace.
struct TProgram {
    TScriptedPrompt prompt;
    TScriptedFileDialogs dialogs;
    TWorkspace workspace{{.Prompt = &prompt, .FileDialogs = &dialogs}};

    int Find(const char* name)
    {
        TSearchCriteria criteria;
        criteria.ByName = true;
        criteria.NameText = QString::fromUtf8(name);
        TFoundList found(workspace.ResultLists(), SearchSlot);
        TDirectSearchHost host;
        TSearchWorker worker(workspace.Tree(), found, host, criteria, {}, false);
        RunSearchHere(worker);
        return found.Count();
    }
};

std::string WriteCatalog(TTempDir& dir, const std::string& name, const std::string& extraFile)
{
    TWorkspace scratch;
    TCatalogBuilder b(scratch.Tree());
    TTreeNode* cat = BuildSampleCatalog(scratch.Tree());
    b.File(cat->Child(0), extraFile, 10);
    WriteFileBytes(dir.Path(name), EncodeToMemory(cat));
    return dir.Path(name);
}

TEST(Workspace, TwoSideBySideShareNothing)
{
    TTempDir dir;
    TProgram first, second;
    TTreeNode* a =
        ReadCatalogFile(first.workspace.Tree(), WriteCatalog(dir, "a.ctf", "only-in-a.txt"));
    TTreeNode* b =
        ReadCatalogFile(second.workspace.Tree(), WriteCatalog(dir, "b.ctf", "only-in-b.txt"));
    EXPECT_EQ(first.workspace.Tree().Count(), 1);
    EXPECT_EQ(second.workspace.Tree().Count(), 1);

    // Each finds in its own catalogs only, with its own result lists.
    EXPECT_EQ(first.Find("only-in-a"), 1);
    EXPECT_EQ(first.Find("only-in-b"), 0);
    EXPECT_EQ(second.Find("only-in-b"), 1);
    EXPECT_EQ(second.Find("only-in-a"), 0);
    EXPECT_EQ(first.workspace.ResultLists().Search, nullptr) << "the list went with its search";

    // Events go to the program whose catalog changed.
    int firstModified = 0, secondModified = 0;
    first.workspace.CatalogEvents().ModifiedChanged = [&](TTreeNode*) { ++firstModified; };
    second.workspace.CatalogEvents().ModifiedChanged = [&](TTreeNode*) { ++secondModified; };
    MarkDiskDirty(a->Child(0), true);
    EXPECT_EQ(firstModified, 1);
    EXPECT_EQ(secondModified, 0);

    // Saving asks the program's own dialogs; a failure is told to its own user.
    first.dialogs.SaveAnswers = {dir.Path("a2.ctf")};
    ASSERT_TRUE(SaveThroughDialog(a, true));
    second.dialogs.SaveAnswers = {dir.Path("missing/b2.ctf")};
    EXPECT_FALSE(SaveThroughDialog(b, true));
    EXPECT_TRUE(first.prompt.Shown.empty());
    ASSERT_EQ(second.prompt.Shown.size(), 1u);
    EXPECT_EQ(second.prompt.Shown[0].Caption, "File create error");
    EXPECT_EQ(first.dialogs.SaveRequests.size(), 1u);
    EXPECT_EQ(second.dialogs.SaveRequests.size(), 1u);

    // A search running in one refuses the other's commands nowhere.
    first.workspace.Catalogs().Search.Running = true;
    EXPECT_TRUE(RefuseWhileSearching(first.workspace.Catalogs(), TSearchBlocked::SaveCatalog));
    EXPECT_FALSE(RefuseWhileSearching(second.workspace.Catalogs(), TSearchBlocked::SaveCatalog));
    first.workspace.Catalogs().Search.Running = false;

    // Settings, what the lists show and what was unpacked are each program's own.
    first.workspace.Options().SetFormattedSizesCheck(false);
    first.workspace.Options().Apply();
    EXPECT_FALSE(first.workspace.BrowserOptions().FormattedSizesCheck);
    EXPECT_TRUE(second.workspace.BrowserOptions().FormattedSizesCheck);
    first.workspace.Extraction().TempFiles << "/tmp/x";
    EXPECT_TRUE(second.workspace.Extraction().TempFiles.isEmpty());

    // Reopened in the other program, the saved catalog holds what the first one saved.
    TTreeNode* reopened = ReadCatalogFile(second.workspace.Tree(), dir.Path("a2.ctf"));
    LoadEverything(reopened);
    EXPECT_EQ(second.Find("only-in-a"), 1);
}

TEST(Workspace, SettingsComeFromTheStoreItIsGiven)
{
    TWorkspace fresh;
    EXPECT_TRUE(fresh.Options().CreateBakCheck()) << "without a store: the fresh defaults";
    EXPECT_TRUE(fresh.SettingsWerePresent());

    auto store = std::make_unique<TMemorySettingsStore>();
    TMemorySettingsStore& kept = *store;
    {
        TOptions written(kept);
        written.SetCreateBakCheck(false);
        ASSERT_TRUE(written.Save());
    }
    TWorkspace stored({}, {.Store = std::move(store), .RevisionCheck = false});
    EXPECT_FALSE(stored.Options().CreateBakCheck());
    EXPECT_EQ(&stored.SettingsStore(), &kept);
    EXPECT_FALSE(stored.BrowserOptions().CreateBakCheck) << "the lists' copy is taken at once";
}

} // namespace
