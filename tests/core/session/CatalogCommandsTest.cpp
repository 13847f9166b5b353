/*
 * Tests the session's catalog commands: naming and adding new catalogs, closing one or all
 * catalogs with save prompts, the prompts before exit, sorting dropped files into catalogs and
 * others, and the first-idle start-up that opens command-line catalogs before the autoloaded ones.
 * The TCommands fixture builds catalogs straight into a workspace tree that uses a scripted
 * prompt, and routes saving through TCloseHooks.Save, which records each catalog name and returns
 * saveWorks so a test can make saving fail. The answers in prompt.Answers pick the button for each
 * prompt in turn.
 */
#include "session/CatalogCommands.h"
#include "session/Startup.h"
#include "catalog/CatalogOpener.h"
#include "catalog/ItemRoutines.h"
#include "platform/Prompt.h"

#include "CatalogBuilder.h"
#include "userlist/UserList.h"
#include "workspace/Workspace.h"

#include <gtest/gtest.h>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

struct TCommands : ::testing::Test {
    TScriptedPrompt prompt;
    TWorkspace treeWorkspace{{.Prompt = &prompt}};
    TCatalogTree& tree = treeWorkspace.Tree();
    TCatalogBuilder b{tree};
    std::vector<std::string> saved;
    bool saveWorks = true;
    TCloseHooks hooks;

    void SetUp() override
    {
        hooks.Save = [this](TTreeNode* node) {
            saved.push_back(node->Text);
            return saveWorks;
        };
    }
    // Marks a new catalog as changed, so closing it asks whether to save.
    TTreeNode* Modified(const std::string& name)
    {
        TTreeNode* n = b.Catalog(name);
        AsCatalog(n->Data)->Modified = 1;
        return n;
    }
};

TEST_F(TCommands, NewCatalogNameFillsTheFirstGap)
{
    // With "Catalog1" and "Catalog3" present the first gap is 2; once "Catalog2" is added the next
    // free number is 4.
    EXPECT_EQ(NewCatalogName(tree), "Catalog1");
    b.Catalog("Catalog1");
    b.Catalog("Catalog3");
    EXPECT_EQ(NewCatalogName(tree), "Catalog2");
    TTreeNode* node = AddNewCatalog(tree, "Catalog2");
    auto* rec = AsCatalog(node->Data);
    // A new catalog starts unchanged, in format 1 and outside the scope.
    EXPECT_EQ(rec->Modified, 0);
    EXPECT_EQ(rec->CurrentFormat, 1);
    EXPECT_FALSE(ItemIs(rec, ifInScope));
    EXPECT_EQ(NewCatalogName(tree), "Catalog4");
}

TEST_F(TCommands, ClosingAsksOnlyAboutChanges)
{
    TTreeNode* clean = b.Catalog("clean");
    // An unchanged catalog closes without a prompt.
    EXPECT_EQ(CloseCatalog(clean, true, hooks), TCloseAnswer::Yes);
    EXPECT_TRUE(prompt.Shown.empty());
    EXPECT_EQ(tree.Count(), 0);

    TTreeNode* dirty = Modified("dirty");
    prompt.Answers = {pbCancel};
    EXPECT_EQ(CloseCatalog(dirty, true, hooks), TCloseAnswer::Cancel);
    ASSERT_EQ(prompt.Shown.size(), 1u);
    EXPECT_EQ(prompt.Shown[0].Text, "Save changes to catalog \"dirty\" ?");
    EXPECT_EQ(prompt.Shown[0].Caption, "Confirm");
    EXPECT_EQ(tree.Count(), 1);

    saveWorks = false;
    prompt.Answers = {pbYes};
    // Yes is returned even though the failed save keeps the catalog open.
    EXPECT_EQ(CloseCatalog(dirty, true, hooks), TCloseAnswer::Yes);
    EXPECT_EQ(tree.Count(), 1); // the save failed: it stays open

    EXPECT_EQ(CloseCatalog(dirty, false, hooks), TCloseAnswer::No); // without prompt: not saved
    EXPECT_EQ(tree.Count(), 0);
    // Only the one failed save was attempted; closing without a prompt does not save.
    EXPECT_EQ(saved, (std::vector<std::string>{"dirty"}));
}

TEST_F(TCommands, CloseAllStartsWithTheLastAndStopsAtCancel)
{
    Modified("one");
    Modified("two");
    Modified("three");
    prompt.Answers = {pbNo, pbCancel};
    // No closes "three" unsaved, then Cancel at "two" stops the run, leaving two catalogs open.
    EXPECT_EQ(CloseAllCatalogs(tree, true, hooks), TCloseAnswer::Cancel);
    ASSERT_EQ(prompt.Shown.size(), 2u);
    EXPECT_EQ(prompt.Shown[0].Text, SaveChangesQuestion("three"));
    EXPECT_EQ(prompt.Shown[1].Text, SaveChangesQuestion("two"));
    EXPECT_EQ(tree.Count(), 2);
}

TEST_F(TCommands, ExitPromptsInTreeOrder)
{
    Modified("one");
    b.Catalog("clean");
    Modified("two");
    prompt.Answers = {pbYes, pbNo};
    // Prompts go in tree order and skip the unchanged catalog: Yes saves "one", No leaves "two".
    EXPECT_TRUE(SavePromptsBeforeExit(tree, hooks));
    EXPECT_EQ(saved, (std::vector<std::string>{"one"}));
    prompt.Answers = {pbNo, pbCancel};
    EXPECT_FALSE(SavePromptsBeforeExit(tree, hooks));
    saveWorks = false;
    prompt.Answers = {pbYes};
    EXPECT_FALSE(SavePromptsBeforeExit(tree, hooks)); // a failed save stops the exit
}

TEST_F(TCommands, ClosingForTheExitLeavesNoListPointingAtTheRecords)
{
    // Disk, folder and file records of the user list go with their catalog; the user list
    // goes after them, as the workspace closes.
    TTreeNode* cat = b.Catalog("shelf");
    TTreeNode* disk = b.Disk(cat, "CD one");
    TTreeNode* folder = b.Folder(disk, "Music");
    TFileRec* file = b.File(folder, "a.mp3", 100);
    TUserList& list = treeWorkspace.UserList();
    EXPECT_EQ(list.AddItems({disk->Data, folder->Data, file}), 3);
    TResultLists& lists = tree.Context().ResultLists;
    // Both flags mark the close as part of the program's exit, and the lists' flag is reset once
    // the close is done.
    lists.ProgramClosing = true;
    hooks.ProgramClosing = true;
    EXPECT_EQ(CloseAllCatalogs(tree, false, hooks), TCloseAnswer::Yes);
    lists.ProgramClosing = false;
    EXPECT_EQ(tree.Count(), 0);
    // The user list is empty after its catalog closed, so none of its three entries is left
    // pointing at a record.
    EXPECT_EQ(list.Count(), 0);
}

TEST(DroppedFiles, CatalogsByExtension)
{
    // Catalogs are told by the ".ctf" ending of the whole path, in any case; a folder named
    // "x.ctf" does not count.
    TDroppedFiles drop = SplitDroppedFiles({"/a/B.CTF", "/a/notes.txt", "/x.ctf/readme"});
    EXPECT_EQ(drop.Catalogs, (std::vector<std::string>{"/a/B.CTF"}));
    EXPECT_EQ(drop.Others, 2);
    // No message when at least one catalog was dropped; one wrong file and several wrong files get
    // different messages.
    EXPECT_TRUE(DroppedFilesMessage(drop).isEmpty());
    EXPECT_EQ(DroppedFilesMessage(SplitDroppedFiles({"a.txt"})),
              "Sorry, the file you dropped does not seem to be a catalog file.");
    EXPECT_EQ(DroppedFilesMessage(SplitDroppedFiles({"a.txt", "b"})),
              "Sorry, none of files you just dropped is a valid catalog file.");
    // A path this long counts as another file even with the ".ctf" ending.
    EXPECT_EQ(SplitDroppedFiles({"/" + std::string(1100, 'x') + ".ctf"}).Others, 1);
}

TEST(FirstIdle, CommandLineBeforeAutoload)
{
    struct Case {
        std::vector<std::string> params;
        int openedByParams;
        bool autoload;
        bool settingsPresent;
        std::vector<std::string> expectedOpens; // first name of each request
        bool wizard;
    } cases[] = {
        {{"a.ctf"}, 1, true, true, {"a.ctf"}, false},
        {{"bad.ctf"}, 0, true, true, {"bad.ctf", "auto.ctf"}, false},
        {{}, 0, true, false, {"auto.ctf"}, true},
        {{}, 0, false, true, {}, false},
    };
    for (const Case& c : cases) {
        int open = 0;
        std::vector<std::string> requests;
        std::vector<QString> splash;
        bool wizard = false;
        int interval = 3500;
        TFirstIdleHooks hooks;
        hooks.Open = [&](TOpenRequest& r) {
            EXPECT_TRUE(r.HasList);
            EXPECT_FALSE(r.InteractiveMark);
            requests.push_back(r.Names.front());
            // Only requests that do not come from autoload add to the count of open catalogs, as
            // the command line would.
            if (!r.FromAutoload) open += c.openedByParams;
        };
        hooks.OpenCatalogCount = [&] { return open; };
        hooks.SplashMessage = [&](const QString& t) { splash.push_back(t); };
        hooks.RunSetupWizard = [&] { wizard = true; };
        hooks.SetSplashInterval = [&](int ms) { interval = ms; };
        TFirstIdleInput input{c.params, c.settingsPresent, c.autoload, {"auto.ctf"}, false};
        RunFirstIdle(input, hooks);
        EXPECT_EQ(requests, c.expectedOpens);
        EXPECT_EQ(wizard, c.wizard);
        // The splash interval drops to 1 only when no settings are present.
        EXPECT_EQ(interval, c.settingsPresent ? 3500 : 1);
        EXPECT_EQ(splash.back(), "Done.");
    }
}

} // namespace
