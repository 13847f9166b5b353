// The search window's duplicates mode over real catalog files: the main window's command, the
// settings page and its mirrored archive box, the groups in the list with their shading, the
// two modes keeping their own lists, a closed catalog leaving the list, and the message when
// no criterion is ticked.

#include "GuiFixture.h"

#include "gui/search/FoundListModel.h"
#include "gui/search/SearchForm.h"
#include "browser/ItemText.h"
#include "catalog/CatalogWriter.h"
#include "search/FoundList.h"
#include "search/FoundListColumns.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

// Both catalogs hold photo.jpg, report.doc and Music/song.mp3 alike; notes.txt differs in size.
std::string WriteCatalog(TTempDir& dir, const std::string& name, const char* report, int notes)
{
    // The catalog is built in a scratch workspace of its own, written to disk and only then opened
    // by the form, so the form sees it as a real catalog file. For example, Home gets notes.txt of
    // 30 bytes and Office gets 31, so notes.txt never pairs up, while report.doc and REPORT.DOC
    // differ only in letter case.
    TWorkspace scratch;
    TCatalogBuilder b(scratch.Tree());
    TTreeNode* cat = b.Catalog(name);
    TTreeNode* disk = b.Disk(cat, name + " disk");
    b.File(disk, report, 10);
    b.File(disk, "photo.jpg", 500);
    b.File(disk, "notes.txt", notes);
    b.File(b.Folder(disk, "Music"), "song.mp3", 4000);
    // The file is named after the catalog inside the fixture's temp directory, e.g. "Home.ctf".
    const std::string path = dir.Path(name + ".ctf");
    WriteCatalogFile(cat, path);
    return path;
}

// Builds on TMainFormTest, which supplies the form, the temp directory and the prompt recorder
// used below.
class DuplicatesSearchTest : public TMainFormTest
{
protected:
    // Stays null until OpenDuplicates has run; each test calls it, or sets this itself, before
    // touching the window.
    TSearchForm* search = nullptr;

    void OpenDuplicates()
    {
        form->OpenCatalogFiles({WriteCatalog(dir, "Home", "report.doc", 30),
                                WriteCatalog(dir, "Office", "REPORT.DOC", 31)},
                               false);
        // The command's enabled state is read only after RefreshCommands, so it reflects the two
        // catalogs just opened.
        QAction* scan = form->CommandAction(mcScanDuplicates);
        form->RefreshCommands();
        ASSERT_TRUE(scan->isEnabled());
        scan->trigger();
        // Triggering the command leaves the window reachable through SearchWindow, already
        // switched to duplicates mode.
        search = form->SearchWindow();
        ASSERT_TRUE(search);
        // Lets the window finish showing before its widgets are checked.
        QApplication::processEvents();
    }
    // FindClick starts the worker; WaitFor polls for up to 30000 ms until Searching turns false,
    // and the event pass lets the list take in the results before rows are read.
    void RunToEnd()
    {
        search->FindClick();
        ASSERT_TRUE(WaitFor([&] { return !search->Searching(); }, 30000));
        QApplication::processEvents();
    }
    // True if any recorded prompt had this caption, wherever it came in the sequence.
    bool Shown(const QString& caption) const
    {
        for (const TPromptMessage& m : prompt.Shown)
            if (m.Caption == caption) return true;
        return false;
    }
    // One pair per row in list order: the first column's text and the group number the window gave
    // that record.
    std::vector<std::pair<QString, int>> Rows()
    {
        std::vector<std::pair<QString, int>> rows;
        for (int r = 0; r < search->FoundModel()->rowCount(); ++r) {
            TItemRec* rec = search->FoundModel()->Item(r);
            rows.emplace_back(FoundItemText(rec, 0), search->DuplicateGroup(rec));
        }
        return rows;
    }
};

TEST_F(DuplicatesSearchTest, GroupsAreListedShadedAndKeptApartFromNormalResults)
{
    OpenDuplicates();
    EXPECT_TRUE(search->DuplicatesMode());
    EXPECT_TRUE(search->DuplicateSearchCheck->isChecked());
    EXPECT_EQ(search->windowTitle(), "Duplicates Search");
    EXPECT_EQ(search->ByNameCheck->text(), "Search Duplicates by &Name");
    EXPECT_TRUE(search->DuplicatesHint->isVisibleTo(search));
    EXPECT_FALSE(search->ByDescCheck->isVisibleTo(search));
    // The settings page is the last tab.
    const int settings = search->Pages->count() - 1;
    EXPECT_TRUE(search->Pages->isTabVisible(settings)) << "always shown in this mode";
    EXPECT_EQ(search->Pages->tabText(settings), "Duplicates Settings");
    EXPECT_TRUE(search->FindBtn->isEnabled());

    // The archive boxes of both modes are one setting.
    search->DuplicateArchivesCheck->setChecked(true);
    // Ticking the duplicates archive box ticked the normal one, and unticking the normal one
    // clears it again, so the link holds both ways.
    EXPECT_TRUE(search->SearchForCompressed->isChecked());
    search->SearchForCompressed->setChecked(false);
    EXPECT_FALSE(search->DuplicateArchivesCheck->isChecked());
    // The settings need a kind of item to search.
    for (QCheckBox* kind :
         {search->SearchForFiles, search->SearchForFolders, search->SearchForDisks})
        kind->setChecked(false);
    // With files, folders and disks all off, the duplicates criteria are disabled; ticking files
    // alone brings them back.
    EXPECT_FALSE(search->DuplicatesGroup->isEnabled());
    search->SearchForFiles->setChecked(true);
    EXPECT_TRUE(search->DuplicatesGroup->isEnabled());

    RunToEnd();
    // There are three groups of two, numbered from 1 in list order. notes.txt is missing because
    // 30 and 31 bytes differ, and the two report names fall together despite their case.
    const std::vector<std::pair<QString, int>> expected{{"photo.jpg", 1},  {"photo.jpg", 1},
                                                        {"report.doc", 2}, {"REPORT.DOC", 2},
                                                        {"song.mp3", 3},   {"song.mp3", 3}};
    EXPECT_EQ(Rows(), expected);
    EXPECT_FALSE(Shown("No hits"));
    // Every other group is shaded, so where one ends shows.
    TFoundListModel* model = search->FoundModel();
    // Row 1 is the second photo.jpg, still group 1 and unshaded. Row 2 opens group 2, which is
    // shaded, and row 3 in column 2 carries the same shade, so the colour spans the whole group
    // across columns.
    const QVariant first = model->data(model->index(1, 0), Qt::BackgroundRole);
    const QVariant second = model->data(model->index(2, 0), Qt::BackgroundRole);
    EXPECT_FALSE(first.isValid());
    EXPECT_TRUE(second.isValid());
    EXPECT_EQ(model->data(model->index(3, 2), Qt::BackgroundRole), second);
    // Screenshots are taken only when the environment variable is set; otherwise this block is
    // skipped.
    const QString shots = qEnvironmentVariable("QUORVEX_SCREENSHOTS");
    if (!shots.isEmpty()) {
        search->resize(900, search->height());
        QApplication::processEvents();
        search->grab().save(shots + "/duplicates.png");
        search->Pages->setCurrentIndex(settings);
        QApplication::processEvents();
        search->grab().save(shots + "/duplicates-settings.png");
        search->Pages->setCurrentIndex(0);
    }

    // Normal mode shows its own, empty list; the duplicates wait for the way back.
    search->NormalSearchCheck->setChecked(true);
    EXPECT_FALSE(search->DuplicatesMode());
    EXPECT_EQ(search->windowTitle(), "Search in Catalogs");
    EXPECT_EQ(search->ByNameCheck->text(), "Search by &Name or Attributes");
    EXPECT_EQ(model->rowCount(), 0);
    // Opening the normal search from the menu keeps normal mode. Only the scan command switches
    // back, and the six duplicate rows are still there.
    form->MenuSearchClick();
    EXPECT_FALSE(search->DuplicatesMode());
    form->CommandAction(mcScanDuplicates)->trigger();
    EXPECT_TRUE(search->DuplicatesMode());
    EXPECT_EQ(Rows().size(), 6u);

    // A closed catalog's items leave the list.
    form->SelectNode(form->Tree().Catalog(1));
    form->MenuCloseClick();
    QApplication::processEvents();
    ASSERT_EQ(form->Tree().Count(), 1);
    const std::vector<std::pair<QString, int>> home{
        {"photo.jpg", 1}, {"report.doc", 2}, {"song.mp3", 3}};
    EXPECT_EQ(Rows(), home);
}

TEST_F(DuplicatesSearchTest, NoCriterionTickedListsNothing)
{
    OpenDuplicates();
    // All four duplicate criteria are switched off, so the search has nothing to compare by.
    for (QCheckBox* box : {search->DuplicateNameCheck, search->DuplicateSizeCheck,
                           search->DuplicateDateCheck, search->DuplicateAttrCheck})
        box->setChecked(false);
    search->FindClick();
    ASSERT_TRUE(WaitFor([&] { return !search->Searching(); }, 30000));
    ASSERT_FALSE(prompt.Shown.empty());
    // The error is the last prompt shown, and the empty result produces no "No hits" message on
    // top of it.
    EXPECT_EQ(prompt.Shown.back().Caption, "Error");
    EXPECT_EQ(prompt.Shown.back().Text, "Please select at least one criteria for duplicate files.");
    EXPECT_EQ(search->FoundModel()->rowCount(), 0);
    EXPECT_FALSE(Shown("No hits"));
}

TEST_F(DuplicatesSearchTest, EscOffersToStopTheSortAndScanStaysAvailable)
{
    // By size alone, a1 and a3 are duplicates only once their bucket is sorted.
    TWorkspace scratch;
    // With names off, a1.txt and a3.txt (10 bytes) match and a2.txt (20 bytes) does not, so a
    // finished run lists 2 rows.
    TCatalogBuilder b(scratch.Tree());
    TTreeNode* cat = b.Catalog("Sizes");
    TTreeNode* disk = b.Disk(cat, "One");
    b.File(disk, "a1.txt", 10);
    b.File(disk, "a2.txt", 20);
    b.File(disk, "a3.txt", 10);
    WriteCatalogFile(cat, dir.Path("sizes.ctf"));
    form->OpenCatalogFiles({dir.Path("sizes.ctf")}, false);
    QAction* scan = form->CommandAction(mcScanDuplicates);
    form->RefreshCommands();
    scan->trigger();
    search = form->SearchWindow();
    ASSERT_TRUE(search && search->DuplicatesMode());
    search->DuplicateNameCheck->setChecked(false);

    // The same run is repeated with each answer: Yes stops the sort and lists 0 rows, while No
    // lets it finish with a1 and a3.
    for (const int answer : {pbYes, pbNo}) {
        bool asked = false, scanEnabled = false;
        // Reported while the worker waits at the start of the grouping, so the key comes then.
        const QMetaObject::Connection hook =
            QObject::connect(search, &TSearchForm::ProgressReported, search, [&] {
                // The hook acts once per run, and only after the status panel's text starts with
                // "Duplicates".
                if (asked || !search->StatusPanels[0]->text().startsWith("Duplicates")) return;
                asked = true;
                // The scan command's state is read while the worker is still running.
                form->RefreshCommands();
                scanEnabled = scan->isEnabled();
                // The answer is queued before Esc, because Esc raises the "Cancel sort" question.
                prompt.Answers = {answer};
                QTest::keyClick(search, Qt::Key_Escape);
            });
        prompt.Shown.clear(); // the stopped run lists nothing the next one would skip
        RunToEnd();
        // The hook is removed so the next pass installs the only one.
        QObject::disconnect(hook);
        ASSERT_TRUE(asked);
        EXPECT_TRUE(scanEnabled) << "only a normal search disables it";
        ASSERT_FALSE(prompt.Shown.empty());
        EXPECT_EQ(prompt.Shown[0].Caption, "Cancel sort");
        EXPECT_TRUE(search->isVisible()) << "Esc did not close the window";
        EXPECT_EQ(Rows().size(), answer == pbYes ? 0u : 2u);
    }

    // A normal search running disables it.
    form->Tree().Context().Search.Running = true;
    form->RefreshCommands();
    EXPECT_FALSE(scan->isEnabled());
    form->Tree().Context().Search.Running = false;
}

} // namespace
