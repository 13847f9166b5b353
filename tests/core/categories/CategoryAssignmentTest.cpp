// "Set Categories and Flags" on items of two catalogs whose category and flag lists differ:
// the merged rows, their marks and check states, the questions, and what OK stores.
#include "CatalogBuilder.h"

#include "catalog/ItemRoutines.h"
#include "categories/Categories.h"
#include "categories/CategoryAssignment.h"
#include "platform/Prompt.h"
#include "workspace/Workspace.h"

#include <gtest/gtest.h>

#include <string>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

// Members are initialised in declaration order, so the builder makes both catalogs, their disks
// and items before SetUp runs. SetUp then fills in the category and flag lists, which differ
// between A and B: "Music" differs only in case from "music", and "Backup" sits on flag 1 in A but
// flag 3 in B.
class CategoryAssignment : public ::testing::Test
{
protected:
    TScriptedPrompt prompt;
    TWorkspace workspace{{.Prompt = &prompt}};
    TCatalogBuilder b{workspace.Tree()};
    // Catalog A: Games 1, Music 2; flag 1 "Backup", flag 3 "Broken".
    TTreeNode* catA = b.Catalog("A");
    TTreeNode* diskA = b.Disk(catA, "DA");
    TFileRec* fileA = b.File(diskA, "game.exe", 10);
    TTreeNode* folderA = b.Folder(diskA, "Songs");
    // Catalog B: Docs 1, music 5; flag 3 "Backup".
    TTreeNode* catB = b.Catalog("B");
    TTreeNode* diskB = b.Disk(catB, "DB");
    TFileRec* fileB = b.File(diskB, "letter.doc", 20);

    void SetUp() override
    {
        auto* a = static_cast<TCatalogRec*>(catA->Data);
        a->Categories = {{"Games", 1}, {"Music", 2}};
        a->FlagNames[0].Assign("Backup");
        a->FlagNames[2].Assign("Broken");
        auto* bRec = static_cast<TCatalogRec*>(catB->Data);
        bRec->Categories = {{"Docs", 1}, {"music", 5}};
        bRec->FlagNames[2].Assign("Backup");
        fileA->CategoryByte = 1 | FlagBit(0);                      // Games, Backup
        fileB->CategoryByte = 1;                                   // Docs
        static_cast<TFolderRec*>(folderA->Data)->CategoryByte = 2; // Music
        // Dirty is cleared here so that later checks only see what the dialog under test marks.
        for (TTreeNode* d : {diskA, diskB})
            static_cast<TDiskRec*>(d->Data)->Dirty = 0;
    }
    // Renders rows as "* " for a partial row, then the name, then [x], [-] or [ ] for checked,
    // grayed or unchecked, joined by commas; for example "* Games[ ],Music[x]".
    static std::string Rows(const std::vector<TAssignRow>& rows)
    {
        std::string s;
        for (const TAssignRow& r : rows)
            s += (s.empty() ? "" : ",") + std::string(r.Partial ? "* " : "") + r.Name +
                 (r.State == TCheck::Checked  ? "[x]"
                  : r.State == TCheck::Grayed ? "[-]"
                                              : "[ ]");
        return s;
    }
    // Exact name match; -1 when absent.
    int RowNamed(const std::vector<TAssignRow>& rows, const std::string& name)
    {
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].Name == name) return int(i);
        return -1;
    }
    bool Dirty(TTreeNode* disk) { return static_cast<TDiskRec*>(disk->Data)->Dirty; }
};

TEST_F(CategoryAssignment, MergesTheCatalogsRowsAndMarksWhatOneOfThemLacks)
{
    // The two items come from different catalogs. "Music" and "music" merge into one row, while
    // Games and Docs are marked partial because one catalog lacks each.
    TCategoryAssignment a({fileA, fileB}, prompt);
    EXPECT_EQ(a.Heading(), "Changing categories and flags for 2 selected items");
    // Names differing only in letter case are one row; no category is common to both.
    EXPECT_EQ(Rows(a.CategoryRows()),
              "(Clear categories for all items )[ ],* Games[ ],Music[ ],* Docs[ ]");
    // Backup is defined in both catalogs but set only on fileA, so it is grayed. Broken exists
    // only in A, so it is partial, and any partial row shows the note.
    EXPECT_EQ(Rows(a.FlagRows()), "Backup[-],* Broken[ ]");
    EXPECT_TRUE(a.NoteShown());
    EXPECT_FALSE(a.Changed());

    // A file of Games and a folder of Music disagree, so no category is checked. The disk record
    // adds to the heading's count but not to the rows or states.
    TCategoryAssignment same({fileA, folderA->Data, diskA->Data}, prompt);
    EXPECT_EQ(same.Heading(), "Changing categories and flags for 3 selected items");
    EXPECT_EQ(Rows(same.CategoryRows()), "(Clear categories for all items )[ ],Games[ ],Music[ ]")
        << "a file of Games and a folder of Music differ; the disk does not count";
    EXPECT_EQ(Rows(same.FlagRows()), "Backup[-],Broken[ ]");
    EXPECT_FALSE(same.NoteShown());

    fileB->CategoryByte = 0;
    TCategoryAssignment none({fileB, diskB->Data}, prompt);
    // With no counted item having a category, the clear row starts checked.
    EXPECT_EQ(Rows(none.CategoryRows()), "(Clear categories for all items )[x],Docs[ ],music[ ]");
}

TEST_F(CategoryAssignment, OkAfterChangingOnlyAFlagKeepsTheCategoriesAndSetsEachCatalogsBit)
{
    TCategoryAssignment a({fileA, fileB}, prompt);
    // For several items a click moves a grayed flag to checked.
    a.ClickFlag(RowNamed(a.FlagRows(), "Backup")); // grayed -> checked
    EXPECT_TRUE(a.Changed());
    // Each Accept with several items asks once. The first, answered No, stores nothing; the
    // second, answered Yes, applies the changes.
    prompt.Answers = {pbNo, pbYes};
    EXPECT_FALSE(a.Accept()) << "No keeps the dialog open";
    EXPECT_EQ(fileB->CategoryByte, 1) << "nothing stored yet";
    EXPECT_TRUE(a.Accept());
    ASSERT_EQ(prompt.Shown.size(), 2u);
    EXPECT_EQ(prompt.Shown[1].Caption, "Apply Changes");
    EXPECT_EQ(fileA->CategoryByte, 1 | FlagBit(0)) << "Games and flag 1, as before";
    // The flag is set by name in each item's own catalog, so fileB gets bit 2, where B keeps
    // "Backup". The unchanged category choice keeps both items' categories.
    EXPECT_EQ(fileB->CategoryByte, 1 | FlagBit(2)) << "Docs kept, flag 3 is B's Backup";
    // fileA already had the flag, so only one item changed and only B's disk is dirty.
    EXPECT_EQ(a.ItemsChanged(), 1);
    EXPECT_TRUE(Dirty(diskB));
    EXPECT_FALSE(Dirty(diskA)) << "nothing changed on A's disk";
}

TEST_F(CategoryAssignment, ACategoryGoesToEachCatalogByNameOrToNone)
{
    struct TCase {
        std::string Row;
        uint8_t A, B; // the category numbers afterwards
    };
    // The chosen row's name is looked up in each item's catalog regardless of case. A catalog
    // without it leaves its item with category 0, and the clear row gives 0 to both.
    const TCase cases[] = {
        {"Games", 1, 0}, // B has no Games: its item ends without a category
        {"Music", 2, 5}, // B's "music" is the same name
        {"Docs", 0, 1},
        {ClearCategoriesRow, 0, 0},
    };
    for (const TCase& c : cases) {
        // Accept writes the bytes, so they are reset before each case.
        fileA->CategoryByte = 1 | FlagBit(0);
        fileB->CategoryByte = 1;
        TCategoryAssignment a({fileA, fileB}, prompt);
        a.ClickCategory(RowNamed(a.CategoryRows(), c.Row));
        prompt.Answers = {pbYes};
        ASSERT_TRUE(a.Accept());
        EXPECT_EQ(CategoryNumber(fileA->CategoryByte), c.A) << c.Row;
        EXPECT_EQ(CategoryNumber(fileB->CategoryByte), c.B) << c.Row;
        EXPECT_EQ(fileA->CategoryByte & AllFlagBits, FlagBit(0)) << "flags untouched";
    }
    // Checking one category unchecks the other; unchecking it leaves several items as they
    // were.
    TCategoryAssignment a({fileA, fileB}, prompt);
    // Row 1 is Games and row 2 is Music. Checking Music unchecks Games.
    a.ClickCategory(1);
    a.ClickCategory(2);
    EXPECT_EQ(Rows(a.CategoryRows()),
              "(Clear categories for all items )[ ],* Games[ ],Music[x],* Docs[ ]");
    // Unchecking the only checked row leaves nothing chosen, which for several items means Keep
    // rather than Clear.
    a.ClickCategory(2);
    EXPECT_EQ(a.Choice().Category, TCategoryChoice::Keep);
}

TEST_F(CategoryAssignment, OneItemHasNoClearRowAndUncheckingClearsItsCategory)
{
    TCategoryAssignment a({fileA}, prompt);
    EXPECT_EQ(a.Heading(), "Changing categories and flags for 1 selected item");
    // With one item there is no clear row, and the rows show that item's own states.
    EXPECT_FALSE(a.HasClearRow());
    EXPECT_EQ(Rows(a.CategoryRows()), "Games[x],Music[ ]");
    EXPECT_EQ(Rows(a.FlagRows()), "Backup[x],Broken[ ]");
    a.ClickFlag(1);
    a.ClickFlag(1);
    // Two clicks on an unchecked flag of a single item come back to unchecked, since one item has
    // no grayed state.
    EXPECT_EQ(a.FlagRows()[1].State, TCheck::Unchecked) << "one item: no grayed state";
    // Unchecking Games clears the category but keeps the flag, so the byte becomes FlagBit(0).
    a.ClickCategory(0);
    EXPECT_TRUE(a.Accept());
    EXPECT_TRUE(prompt.Shown.empty()) << "one item is changed without asking";
    EXPECT_EQ(fileA->CategoryByte, FlagBit(0));
    EXPECT_TRUE(Dirty(diskA));
}

TEST_F(CategoryAssignment, TheQuestionsAboutSetupAndMissingDefinitions)
{
    // Nothing to choose from: asked whether to define some now.
    TCategoryAssignment disksOnly({diskA->Data, catB->Data}, prompt);
    prompt.Answers = {pbNo};
    EXPECT_FALSE(disksOnly.CheckDefinitions());
    EXPECT_FALSE(disksOnly.SetupRequested());
    EXPECT_EQ(prompt.Shown.back().Caption, "No Data Defined");
    prompt.Answers = {pbYes};
    EXPECT_FALSE(disksOnly.CheckDefinitions());
    EXPECT_TRUE(disksOnly.SetupRequested());
    TCategoryChoice clear;
    clear.Category = TCategoryChoice::Clear;
    // Clearing categories on those same records changes none of them.
    EXPECT_EQ(AssignCategories({diskA->Data, catB->Data}, clear), 0);

    // Setup asked for with changes made: Cancel stays, Yes stores them first.
    TCategoryAssignment a({fileA, fileB}, prompt);
    EXPECT_TRUE(a.CheckDefinitions());
    a.ClickCategory(RowNamed(a.CategoryRows(), "Docs"));
    // Shown is cleared so that back() below refers to the question RequestSetup asks.
    prompt.Shown.clear();
    prompt.Answers = {pbCancel};
    // With pending changes, Cancel keeps the dialog as it was without requesting setup. Yes stores
    // the changes first under "Save changes" and then requests setup.
    EXPECT_FALSE(a.RequestSetup());
    EXPECT_FALSE(a.SetupRequested());
    prompt.Answers = {pbYes};
    EXPECT_TRUE(a.RequestSetup());
    EXPECT_TRUE(a.SetupRequested());
    EXPECT_EQ(prompt.Shown.back().Caption, "Save changes");
    EXPECT_EQ(CategoryNumber(fileB->CategoryByte), 1);
    // Storing Docs gives fileB B's number 1 and leaves fileA with 0, because A defines no Docs.
    EXPECT_EQ(CategoryNumber(fileA->CategoryByte), 0) << "A has no Docs";

    prompt.Shown.clear();
    TCategoryAssignment unchanged({fileA}, prompt);
    // With nothing changed, setup is requested without any question.
    EXPECT_TRUE(unchanged.RequestSetup());
    EXPECT_TRUE(prompt.Shown.empty()) << "nothing to save, nothing asked";
}

} // namespace
