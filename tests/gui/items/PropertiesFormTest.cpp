// The properties window on a real catalog: the pages of each kind of item, storing the
// description, category and flags on OK (and nothing on Cancel), the categories setup from
// "&Edit", the advanced disk information, and the catalog page of "Catalog &Info".

#include "GuiFixture.h"

#include "gui/items/AdvDiskForm.h"
#include "gui/items/CategoriesForm.h"
#include "gui/items/ItemDialogs.h"
#include "gui/main/ItemListModel.h"
#include "gui/items/PropertiesForm.h"
#include "gui/common/TextEditMenu.h"

#include "browser/ItemText.h"
#include "platform/FakeDrives.h"

#include "catalog/CatalogReader.h"
#include "catalog/ItemRoutines.h"
#include "properties/DescriptionEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

// Opens the showcase catalog with no drives present and finds the Photos 2003 disk and its Music
// folder. Flags 0 and 2 of the catalog are named, so flag menus list two entries.
class PropertiesFormTest : public TMainFormTest
{
protected:
    void SetUp() override
    {
        TMainFormTest::SetUp();
        drivesLine.Use(&noDrives);
        form->OpenCatalogFiles({ShowcaseFile()}, false);
        ASSERT_EQ(form->Tree().Count(), 1);
        cat = form->Tree().Catalog(0);
        photos = Find(cat, "Photos 2003");
        music = Find(photos, "Music");
        auto* rec = static_cast<TCatalogRec*>(cat->Data);
        rec->FlagNames[0].Assign("Backed up");
        rec->FlagNames[2].Assign("Lent");
    }
    // Loads the node's file records first, then walks the record chain from Data->Next. Returns
    // nullptr when no file has the name.
    TFileRec* FileIn(TTreeNode* node, std::string_view name)
    {
        LoadFiles(node);
        for (TFileRec* f = node->Data->Next; f; f = f->Next)
            if (f->Name() == name) return f;
        return nullptr;
    }
    // The catalog's Modified flag and a disk's Dirty flag are separate; tests check both to see
    // where a change was recorded.
    bool Modified() const { return static_cast<TCatalogRec*>(cat->Data)->Modified; }
    bool Dirty(TTreeNode* disk) const { return static_cast<TDiskRec*>(disk->Data)->Dirty; }
    static QStringList Tabs(const TPropertiesForm& f)
    {
        QStringList tabs;
        for (int i = 0; i < f.Pages->count(); ++i)
            tabs << f.Pages->tabText(i);
        return tabs;
    }
    // Looks for a label with exactly this text anywhere under the page.
    static bool Shows(QWidget* page, const QString& text)
    {
        for (const QLabel* label : page->findChildren<QLabel*>())
            if (label->text() == text) return true;
        return false;
    }
    // Runs act on the properties window of the item once it is up.
    void WithProperties(TTreeNode* node, TFileRec* file, std::function<void(TPropertiesForm*)> act)
    {
        // ran proves the handler fired, that is, the window really opened modally.
        bool ran = false;
        WhenModal<TPropertiesForm>([&](TPropertiesForm* f) {
            ran = true;
            act(f);
        });
        ShowItemProperties(*workspace, *form, node, file, form.get());
        EXPECT_TRUE(ran);
    }

    TFakeDrives noDrives;
    TTreeNode* cat = nullptr;
    TTreeNode* photos = nullptr;
    TTreeNode* music = nullptr;
};

TEST_F(PropertiesFormTest, FileStoresDescriptionCategoryAndFlagsOnOk)
{
    form->SelectNode(music);
    TFileRec* song = FileIn(music, "track02.ogg");
    ASSERT_TRUE(song);
    WithProperties(music, song, [&](TPropertiesForm* f) {
        // A file in a subfolder gets three pages: its own, its folder's and its disk's.
        EXPECT_EQ(Tabs(*f), (QStringList{"Properties", "Folder info", "Disk info"}));
        EXPECT_EQ(f->Pages->currentIndex(), 0);
        // Focus reaches the description editor after the window is shown, so it is polled.
        EXPECT_TRUE(WaitFor([&] { return f->Memo1->hasFocus(); }));
        QWidget* page = f->Pages->widget(0);
        EXPECT_TRUE(Shows(page, "track02.ogg"));
        EXPECT_TRUE(Shows(page, "Photos 2003 (CD-ROM)"));
        EXPECT_TRUE(Shows(page, "/Music"));
        EXPECT_EQ(f->Memo1->contextMenuPolicy(), Qt::CustomContextMenu);
        EXPECT_EQ(f->Category1.List->itemText(0), "(none)");
        // (none) is entry 0, so four entries mean three defined categories.
        EXPECT_EQ(f->Category1.List->count(), 4);
        ASSERT_TRUE(f->Category1.FlagsBtn->isEnabled());
        // Two menu actions, one for each named flag (0 and 2).
        EXPECT_EQ(f->Category1.FlagsMenu->actions().size(), 2);

        QTest::keyClicks(f->Memo1, "Second track");
        f->Category1.List->setCurrentIndex(f->Category1.List->findText("Work"));
        f->Category1.Flags[2]->setChecked(true);
        // The folder page of the same window: its own description.
        f->Memo2->setPlainText("Albums, ripped   ");
        f->OKBtn->click();
    });
    EXPECT_EQ(song->Description.View(), "Second track");
    // The low part holds Work's category number 3 and 0x80 is the bit for Flags[2], giving 0x83.
    EXPECT_EQ(song->CategoryByte, 3 | 0x80);
    EXPECT_EQ(static_cast<TFolderRec*>(music->Data)->Description.View(), "Albums, ripped");
    // Both changes are inside Photos 2003, so that disk is dirty and the catalog modified.
    EXPECT_TRUE(Dirty(photos));
    EXPECT_TRUE(Modified());
    EXPECT_EQ(Panel(0), "Modified");
    // The list showing the file repainted its row.
    const std::vector<QString> names = ListNames();
    // The file's row is found by its name in the list.
    const int row = int(std::find(names.begin(), names.end(), "track02.ogg") - names.begin());
    EXPECT_EQ(form->ListModel()
                  ->data(form->ListModel()->index(row, fdDescription), Qt::DisplayRole)
                  .toString(),
              "Second track");
}

TEST_F(PropertiesFormTest, CancelAndAnUntouchedOkStoreNothing)
{
    TFileRec* song = FileIn(music, "track01.mp3");
    ASSERT_EQ(song->CategoryByte, 2);
    // The byte holds a flag with no name and category 9, which is not defined; the page can show
    // neither.
    song->CategoryByte = 0x40 | 9; // flag 2 (no name) and category 9 (not defined)
    WithProperties(music, song, [](TPropertiesForm* f) {
        // Category 9 has no list entry, so the list falls back to (none).
        EXPECT_EQ(f->Category1.List->currentText(), "(none)");
        f->Memo1->setPlainText("changed but cancelled");
        f->Category1.Flags[0]->setChecked(true);
        f->CancelBtn->click();
    });
    EXPECT_EQ(song->Description.View(), "Opening theme");
    // An OK with nothing touched writes back the byte unchanged, including the bits the page could
    // not show, and does not mark the catalog modified.
    WithProperties(music, song, [](TPropertiesForm* f) { f->OKBtn->click(); });
    EXPECT_EQ(song->CategoryByte, 0x40 | 9) << "what the page could not show is kept";
    EXPECT_FALSE(Modified());
}

TEST_F(PropertiesFormTest, ArchiveAndDiskPagesWithAdvancedInfo)
{
    TTreeNode* zip = Find(photos, "SOURCES.ZIP");
    WithProperties(zip, nullptr, [&](TPropertiesForm* f) {
        // An archive node gets its own page and the disk page, with no folder page.
        EXPECT_EQ(Tabs(*f), (QStringList{"Archive file", "Disk info"}));
        EXPECT_TRUE(Shows(f->Pages->widget(0), "Compressed file (ZIP)"));
        EXPECT_TRUE(Shows(f->Pages->widget(0), "Archive File D&escription:"));
        // On an archive's window, Memo2 holds the archive's description.
        EXPECT_EQ(f->Memo2->toPlainText(), "Source code of the diary program");
        f->Pages->setCurrentIndex(1);
        EXPECT_TRUE(Shows(f->Pages->widget(1), "1234-ABCD"));
        EXPECT_TRUE(Shows(f->Pages->widget(1), "Collection"));
        EXPECT_FALSE(f->Memo3->isReadOnly());
        // The advanced window opens while Properties stays open; its button stays disabled until
        // that window is closed and AdvancedForm() is null again.
        f->AdvancedBtn->click();
        ASSERT_TRUE(f->AdvancedForm());
        EXPECT_FALSE(f->AdvancedBtn->isEnabled());
        EXPECT_TRUE(WaitFor([&] { return f->AdvancedForm()->isVisible(); }));
        f->AdvancedForm()->close();
        EXPECT_TRUE(WaitFor([&] { return !f->AdvancedForm(); }));
        EXPECT_TRUE(f->AdvancedBtn->isEnabled());
        f->Memo3->setPlainText("CD of the trip");
        f->AdvancedBtn->click(); // left open: it goes with the window
        // OK still stores the disk description typed before the advanced window was reopened.
        f->OKBtn->click();
    });
    EXPECT_EQ(static_cast<TDiskRec*>(photos->Data)->Description.View(), "CD of the trip");
    EXPECT_TRUE(Dirty(photos));
}

TEST_F(PropertiesFormTest, CatalogInfoFromAnyNodeOfTheCatalog)
{
    bool ran = false;
    WhenModal<TPropertiesForm>([&](TPropertiesForm* f) {
        ran = true;
        EXPECT_EQ(Tabs(*f), QStringList{"Catalog info"});
        QWidget* page = f->Pages->widget(0);
        for (const char* text : {"Collection", "CD-ROMs:", "Hard disks:", "3", "Other:"})
            EXPECT_TRUE(Shows(page, text)) << text;
        EXPECT_EQ(f->Memo4->toPlainText(), "Everything on my shelf");
        f->Memo4->setPlainText(QString(5000, 'c'));
        // The 5000 typed characters are cut to 4096 in the editor, and the stored description has
        // that length.
        EXPECT_EQ(f->Memo4->toPlainText().size(), 4096) << "the catalog's editor takes 4096";
        f->OKBtn->click();
    });
    // Opened from the Music folder, the window still shows the catalog that holds it.
    ShowCatalogInfo(*workspace, *form, music, form.get());
    EXPECT_TRUE(ran);
    EXPECT_EQ(static_cast<TCatalogRec*>(cat->Data)->Description.Length(), 4096u);
    EXPECT_TRUE(Modified());
    // A catalog description marks the catalog modified and leaves the disk clean.
    EXPECT_FALSE(Dirty(photos));
}

TEST_F(PropertiesFormTest, LongFileDescriptionIsStoredCut)
{
    TFileRec* readme = FileIn(photos, "README.TXT");
    WithProperties(photos, readme, [](TPropertiesForm* f) {
        EXPECT_EQ(f->Pages->count(), 2) << "a file of the disk's root has no folder page";
        f->Memo1->setPlainText(QString(5000, 'r'));
        f->OKBtn->click();
    });
    // The stored file description is cut to 4096 characters as well.
    EXPECT_EQ(readme->Description.View(), std::string(4096, 'r'));
}

TEST_F(PropertiesFormTest, EditOpensTheCategoriesSetupAndFillsTheListAgain)
{
    TFileRec* song = FileIn(music, "track01.mp3");
    WithProperties(music, song, [&](TPropertiesForm* f) {
        EXPECT_EQ(f->Category1.List->currentText(), "Music");
        // The nested handler answers the categories dialog: it adds Podcasts and accepts.
        WhenModal<TCategoriesForm>([](TCategoriesForm* categories) {
            categories->CategoryEdit->setText("Podcasts");
            categories->AddClick();
            categories->accept();
        });
        f->Category1.EditBtn->click();
        // Both category lists, the file's and the folder's, are filled again, and the file keeps
        // its current choice.
        EXPECT_NE(f->Category1.List->findText("Podcasts"), -1);
        EXPECT_NE(f->Category2.List->findText("Podcasts"), -1);
        EXPECT_EQ(f->Category1.List->currentText(), "Music");
        f->CancelBtn->click();
    });
}

TEST_F(PropertiesFormTest, WithoutCategoriesTheListAndFlagsAreDisabled)
{
    auto* rec = static_cast<TCatalogRec*>(cat->Data);
    // With categories cleared and every flag name reset, there is nothing to choose or tick.
    rec->Categories.clear();
    for (TText& flag : rec->FlagNames)
        flag.Reset();
    WithProperties(music, nullptr, [](TPropertiesForm* f) {
        EXPECT_FALSE(f->Category2.List->isEnabled());
        EXPECT_EQ(f->Category2.List->currentText(), "(no categories defined)");
        EXPECT_FALSE(f->Category2.FlagsBtn->isEnabled());
        f->OKBtn->click();
    });
    // The disabled page stores nothing, so the catalog stays unmodified.
    EXPECT_FALSE(Modified());
}

// A search reads the descriptions as it walks: nothing is stored under it.
TEST_F(PropertiesFormTest, NothingIsStoredWhileASearchRuns)
{
    TFileRec* song = FileIn(music, "track01.mp3");
    // The search's shared flag is set directly to act as a running search.
    std::atomic<bool>& running = workspace->Core().Catalogs().Search.Running;
    running = true;
    WithProperties(music, song, [&](TPropertiesForm* f) {
        f->Memo1->setPlainText("while searching");
        // OK is refused with a prompt while the flag is set, and the window stays open with the
        // typed text.
        f->OKBtn->click();
        EXPECT_TRUE(f->isVisible());
        ASSERT_EQ(prompt.Shown.size(), 1u);
        EXPECT_EQ(prompt.Shown[0].Caption.toStdString(), "Can't Update Data");
        // Once the flag is cleared, the same OK stores the text and closes the window.
        running = false;
        f->OKBtn->click();
        EXPECT_FALSE(f->isVisible());
    });
    // With nothing changed there is nothing to refuse.
    running = true;
    // An untouched OK while the flag is set raises no prompt, so the count stays at one.
    WithProperties(music, song, [&](TPropertiesForm* f) { f->OKBtn->click(); });
    running = false;
    EXPECT_EQ(prompt.Shown.size(), 1u);
    EXPECT_EQ(song->Description.View(), "while searching");
}

TEST_F(PropertiesFormTest, Screenshots)
{
    const QString folder = ScreenshotFolder();
    // Without the variable the test is skipped, not failed.
    if (folder.isEmpty()) GTEST_SKIP() << "QUORVEX_SCREENSHOTS not set";
    auto shoot = [&](QWidget* w, const QString& name) { Shoot(w, folder, name); };
    TFileRec* song = FileIn(music, "track01.mp3");
    WithProperties(music, song, [&](TPropertiesForm* f) {
        shoot(f, "properties-file");
        f->Pages->setCurrentIndex(1);
        shoot(f, "properties-folder");
        f->Pages->setCurrentIndex(2);
        shoot(f, "properties-disk");
        f->AdvancedBtn->click();
        shoot(f->AdvancedForm(), "properties-advanced");
        f->CancelBtn->click();
    });
    TTreeNode* sources = Find(photos, "SOURCES.ZIP");
    LoadFiles(sources);
    // After LoadFiles, the first record under SOURCES.ZIP is a member of the archive, which gets
    // its own page before the archive page.
    WithProperties(sources, sources->Data->Next, [&](TPropertiesForm* f) {
        shoot(f, "properties-member");
        f->Pages->setCurrentIndex(1);
        shoot(f, "properties-archive");
        f->CancelBtn->click();
    });
    WithProperties(cat, nullptr, [&](TPropertiesForm* f) {
        shoot(f, "properties-catalog");
        f->CancelBtn->click();
    });
}

} // namespace
