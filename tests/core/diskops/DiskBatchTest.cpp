// The catalog manager's commands on several disks: one refusal and one question for all of
// them, the order the disks are taken in, and where a batch stops.
#include "DiskCatalogs.h"

#include "diskops/DiskBatch.h"
#include "platform/Prompt.h"
#include "search/SearchGuard.h"

#include <gtest/gtest.h>

#include <optional>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

// Each test starts from freshly written source and target files read into one workspace tree, so
// changes made by one test never reach another.
class DiskBatch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WriteSourceFile(sourcePath);
        WriteTargetFile(targetPath);
        source = ReadCatalogFile(workspace.Tree(), sourcePath);
        target = ReadCatalogFile(workspace.Tree(), targetPath);
    }
    // Keeps the names' order and any repeats, so a batch gets the disks exactly as listed. A name
    // with no disk gives a null entry.
    std::vector<TTreeNode*> Disks(TTreeNode* cat, std::initializer_list<const char*> names)
    {
        std::vector<TTreeNode*> disks;
        for (const char* name : names)
            disks.push_back(DiskNamed(cat, name));
        return disks;
    }
    // Lists direct children in tree order, so a comparison checks both which disks are present and
    // where they stand.
    static std::vector<std::string> Names(TTreeNode* cat)
    {
        std::vector<std::string> names;
        for (int i = 0; i < cat->Count(); ++i)
            names.push_back(cat->Child(i)->Text);
        return names;
    }
    static int Modified(TTreeNode* cat) { return static_cast<TCatalogRec*>(cat->Data)->Modified; }

    // Declaration order matters here: the paths are built from dir, and the workspace is given a
    // pointer to prompt.
    TTempDir dir;
    std::string sourcePath = dir.Path("source.ctf");
    std::string targetPath = dir.Path("target.ctf");
    TScriptedPrompt prompt;
    TWorkspace workspace{{.Prompt = &prompt}};
    TTreeNode* source = nullptr;
    TTreeNode* target = nullptr;
};

using TNames = std::vector<std::string>;

} // namespace

TEST_F(DiskBatch, MovingThreeDisksTakesThemInOrderUnderFreeNames)
{
    // Refused once for the whole batch while a search runs, and nothing moves.
    workspace.Catalogs().Search.Running = true;
    // Counts calls of the per-disk callback. A refusal must come before any disk is touched, so
    // the count stays 0.
    int seen = 0;
    EXPECT_TRUE(
        TransferDisks(Disks(source, {"Disk", "Other", "Blank"}), target, true, [&](TTreeNode*) {
            ++seen;
        }).empty());
    workspace.Catalogs().Search.Running = false;
    // One message for the three disks, not one per disk.
    ASSERT_EQ(prompt.Shown.size(), 1u);
    EXPECT_EQ(prompt.Shown[0].Caption, "Can't remove disk");
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(Names(source), (TNames{"Disk", "Other", "Blank"}));
    EXPECT_EQ(Modified(source), 0);

    // A disk named twice goes once.
    TNames before, after;
    // The duplicate "Other" is taken once. "Disk" arrives as "Disk (2)" because the target already
    // holds a "Disk", while the other names are free. Passing true moves the disks, so the source
    // ends up empty.
    const std::vector<TTreeNode*> added = TransferDisks(
        Disks(source, {"Disk", "Other", "Other", "Blank"}), target, true,
        [&](TTreeNode* disk) { before.push_back(disk->Text); },
        [&](TTreeNode* node) { after.push_back(node->Text); });
    EXPECT_EQ(before, (TNames{"Disk", "Other", "Blank"}));
    EXPECT_EQ(after, (TNames{"Disk (2)", "Other", "Blank"}));
    ASSERT_EQ(added.size(), 3u);
    EXPECT_EQ(added[0], DiskNamed(target, "Disk (2)"));
    // New disks are appended after the target's existing ones, in batch order.
    EXPECT_EQ(Names(target), (TNames{"Disk", "Kept", "Disk (2)", "Other", "Blank"}));
    EXPECT_EQ(source->Count(), 0);
    EXPECT_EQ(Modified(source), 1);
    EXPECT_EQ(Modified(target), 1);
    for (TTreeNode* node : added) {
        EXPECT_EQ(static_cast<TDiskRec*>(node->Data)->Dirty, 1) << node->Text;
    }
    // The successful move adds no message to the earlier refusal.
    EXPECT_EQ(prompt.Shown.size(), 1u);
}

TEST_F(DiskBatch, CopyStopsAtTheFirstDiskThatCannotBeRead)
{
    TTreeNode* other = DiskNamed(source, "Other");
    // Other's content is loaded into memory first. The source file is then overwritten with no
    // bytes, so reading Disk from it must fail.
    LoadEverything(other); // goes without reading the file again
    WriteFileBytes(sourcePath, std::string());

    TNames before;
    // Passing false copies, so the source keeps all three disks whatever happens.
    const std::vector<TTreeNode*> added =
        TransferDisks(Disks(source, {"Other", "Disk", "Blank"}), target, false,
                      [&](TTreeNode* disk) { before.push_back(disk->Text); });
    // Disk is reported before it fails, and Blank is never reached. Other, copied before the
    // failure, stays in the target.
    EXPECT_EQ(before, (TNames{"Other", "Disk"})) << "nothing tried after the failure";
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0]->Text, "Other");
    EXPECT_EQ(Names(target), (TNames{"Disk", "Kept", "Other"}));
    EXPECT_EQ(Names(source), (TNames{"Disk", "Other", "Blank"}));
    ASSERT_EQ(prompt.Shown.size(), 1u);
    EXPECT_EQ(prompt.Shown[0].Caption, "Load error");
}

TEST_F(DiskBatch, DeleteAsksOnceAndGoesFromTheLastDisk)
{
    const std::vector<TTreeNode*> disks = Disks(source, {"Disk", "Blank"});

    // While a search runs, the batch is refused with one message and no confirmation question.
    workspace.Catalogs().Search.Running = true;
    EXPECT_FALSE(DeleteDisks(disks, true));
    workspace.Catalogs().Search.Running = false;
    ASSERT_EQ(prompt.Shown.size(), 1u);
    EXPECT_EQ(prompt.Shown[0].Caption, "Can't remove disk");

    // Cancel at the confirmation returns false and leaves the catalog and its Modified field
    // untouched.
    prompt.Answers = {pbCancel};
    EXPECT_FALSE(DeleteDisks(disks, true));
    ASSERT_EQ(prompt.Shown.size(), 2u);
    EXPECT_EQ(prompt.Shown[1].Caption, "Delete");
    EXPECT_EQ(prompt.Shown[1].Text, "Please confirm deleting selected disk(s) from catalog.");
    EXPECT_EQ(prompt.Shown[1].Buttons, pbOK | pbCancel);
    EXPECT_EQ(prompt.Shown[1].Icon, TPromptIcon::Warning);
    EXPECT_EQ(source->Count(), 3);
    EXPECT_EQ(Modified(source), 0);

    prompt.Answers = {pbOK};
    TNames order;
    // Disks are removed from the last listed to the first, with one confirmation for the whole
    // batch.
    EXPECT_TRUE(DeleteDisks(disks, true, [&](TTreeNode* disk) { order.push_back(disk->Text); }));
    EXPECT_EQ(order, (TNames{"Blank", "Disk"}));
    EXPECT_EQ(prompt.Shown.size(), 3u) << "no question per disk";
    EXPECT_EQ(Names(source), (TNames{"Other"}));
    EXPECT_EQ(Modified(source), 1);

    // Without confirm (a move's clean-up) nothing is asked.
    EXPECT_TRUE(DeleteDisks(Disks(target, {"Kept"}), false));
    EXPECT_EQ(prompt.Shown.size(), 3u);
    EXPECT_EQ(Names(target), (TNames{"Disk"}));
    // An empty list returns false before anything is asked, even with confirm set.
    EXPECT_FALSE(DeleteDisks({}, true));
    EXPECT_EQ(prompt.Shown.size(), 3u);
}

TEST_F(DiskBatch, RenameStopsAtCancelOrAnEmptyNameKeepingEarlierRenames)
{
    // In the first case, "Disk" becomes "Blank (2)" because "Blank" still exists at that moment.
    // It keeps that name after Blank is renamed to "Second".
    const struct {
        const char* What;
        std::vector<std::optional<std::string>> Answers;
        TNames Asked;
        TNames Result;
    } cases[] = {
        {"all three",
         {"Blank", "First", "Second"},
         {"Disk", "Other", "Blank"},
         {"Blank (2)", "First", "Second"}},
        {"Cancel at the second",
         {"Renamed", std::nullopt, "never"},
         {"Disk", "Other"},
         {"Renamed", "Other", "Blank"}},
        {"empty at the second",
         {"Renamed", "", "never"},
         {"Disk", "Other"},
         {"Renamed", "Other", "Blank"}},
        {"Cancel at once", {std::nullopt}, {"Disk"}, {"Disk", "Other", "Blank"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // Each case reads the catalog anew from the unchanged file into its own workspace and
        // prompt, so renames from one case never reach the next.
        TScriptedPrompt casePrompt;
        TWorkspace ws({.Prompt = &casePrompt});
        TTreeNode* cat = ReadCatalogFile(ws.Tree(), sourcePath);
        size_t next = 0;
        TNames asked, renamed;
        const int count = RenameDisks(
            Disks(cat, {"Disk", "Other", "Blank"}),
            [&](TTreeNode* disk) {
                asked.push_back(disk->Text);
                // Once the scripted answers run out, the asker returns nullopt, which acts as
                // Cancel.
                return next < c.Answers.size() ? c.Answers[next++] : std::nullopt;
            },
            [&](TTreeNode* disk) { renamed.push_back(disk->Text); });
        EXPECT_EQ(asked, c.Asked);
        EXPECT_EQ(Names(cat), c.Result);
        // The result counts the disks actually renamed, and the catalog is flagged modified only
        // when that count is above zero.
        EXPECT_EQ(count, int(renamed.size()));
        EXPECT_EQ(Modified(cat), count > 0 ? 1 : 0);
        EXPECT_TRUE(casePrompt.Shown.empty());
    }

    // The search reads the disks' names: refused while it runs, nothing asked.
    workspace.Catalogs().Search.Running = true;
    int asked = 0;
    EXPECT_EQ(RenameDisks(Disks(source, {"Disk"}),
                          [&](TTreeNode*) {
                              ++asked;
                              return std::optional<std::string>("New");
                          }),
              0);
    workspace.Catalogs().Search.Running = false;
    EXPECT_EQ(asked, 0);
    ASSERT_EQ(prompt.Shown.size(), 1u);
    EXPECT_EQ(prompt.Shown[0].Caption, SearchRefusal(TSearchBlocked::UpdateCatalog).Caption);
    EXPECT_EQ(DiskNamed(source, "Disk")->Text, "Disk");
}
