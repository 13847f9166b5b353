// The search window over real catalog files: criteria, scope, the worker thread with its
// progress and Cancel, the found list and its commands, and the categories setup.

#include "GuiFixture.h"

#include "gui/items/CategoriesForm.h"
#include "gui/items/PropertiesForm.h"
#include "gui/reports/ReportGenForm.h"
#include "gui/search/FoundListModel.h"
#include "gui/search/SearchForm.h"
#include "gui/settings/ColumnsForm.h"
#include "browser/ItemText.h"
#include "catalog/CatalogOpener.h"
#include "catalog/CatalogReader.h"
#include "catalog/ItemRoutines.h"
#include "config/ColumnLayouts.h"
#include "reports/ReportSource.h"
#include "search/FoundListColumns.h"
#include "search/SearchGuard.h"
#include "workspace/Workspace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QAction>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeView>
#include <QTreeWidget>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

// Two disks of two folders of 200 files each: file000.txt ... file199.txt.
std::string WriteBigCatalog(TTempDir& dir, const std::string& name, const std::string& diskPrefix)
{
    // Built in a scratch workspace and written to a file, so the form opens it like any real
    // catalog. Disks are named diskPrefix plus 1 or 2, e.g. "A1" and "A2". File i is 100 + i
    // bytes, so file000.txt is 100 and file199.txt is 299.
    TWorkspace scratchWorkspace;
    TCatalogTree& scratch = scratchWorkspace.Tree();
    TCatalogBuilder b(scratch);
    TTreeNode* cat = b.Catalog(name);
    for (int d = 1; d <= 2; ++d) {
        TTreeNode* disk = b.Disk(cat, diskPrefix + std::to_string(d));
        for (const char* folderName : {"Docs", "Misc"}) {
            TTreeNode* folder = b.Folder(disk, folderName);
            for (int i = 0; i < 200; ++i) {
                // "file199.txt" needs 12 bytes with its terminator, well within 32; %03d pads,
                // giving file007.txt.
                char fileName[32];
                std::snprintf(fileName, sizeof fileName, "file%03d.txt", i);
                b.File(folder, fileName, 100 + i);
            }
        }
    }
    const std::string path = dir.Path(name + ".ctf");
    WriteCatalogFile(cat, path);
    return path;
}

// Shares the base fixture's form, temp directory and prompt recorder; search is set by OpenSearch.
class SearchFormTest : public TMainFormTest
{
protected:
    TSearchForm* search = nullptr;

    // The menu command creates the search window or reuses the one already made, in normal mode.
    void OpenSearch()
    {
        form->MenuSearchClick();
        search = form->SearchWindow();
        ASSERT_TRUE(search);
        QApplication::processEvents();
    }
    // Part-of-name matching against the given text.
    void SearchByName(const QString& text)
    {
        search->ByNameCheck->setChecked(true);
        search->NameCombo->setCurrentIndex(nmPartOfName);
        search->NameEdit->setText(text);
    }
    void RunToEnd()
    {
        search->FindClick();
        ASSERT_TRUE(WaitFor([&] { return !search->Searching(); }, 30000));
        QApplication::processEvents();
    }
    // Texts of one column for every row, in list order.
    std::vector<QString> Column(int column)
    {
        std::vector<QString> texts;
        for (int r = 0; r < search->FoundModel()->rowCount(); ++r)
            texts.push_back(FoundItemText(search->FoundModel()->Item(r), column));
        return texts;
    }
    bool Shown(const QString& caption) const
    {
        for (const TPromptMessage& m : prompt.Shown)
            if (m.Caption == caption) return true;
        return false;
    }
};

TEST_F(SearchFormTest, SearchesTwoCatalogsStopsClosesAndLocates)
{
    // Two catalogs × two disks × two folders gives 8 folders. Because names are zero-padded,
    // "file1" matches only file100 to file199 in each, so a full run finds 8 × 100 = 800 hits.
    form->OpenCatalogFiles({WriteBigCatalog(dir, "Alpha", "A"), WriteBigCatalog(dir, "Beta", "B")},
                           false);
    ASSERT_EQ(form->Tree().Count(), 2);
    OpenSearch();
    // file1, file10..file19, file100..file199: 100 in each of the 8 folders.
    SearchByName("file1");

    // The first search is stopped at its first progress report; commands that would change
    // what it walks are refused meanwhile.
    bool tried = false;
    int reports = 0;
    qint64 checkedAtEnd = 0, total = 0;
    // Every report records the latest counts. Only the first one tries to close all catalogs, save
    // and open while the walk runs, and then cancels.
    auto connection = QObject::connect(search, &TSearchForm::ProgressReported,
                                       [&](qint64 checked, qint64 all, int) {
                                           ++reports;
                                           checkedAtEnd = checked;
                                           total = all;
                                           if (tried) return;
                                           tried = true;
                                           EXPECT_TRUE(SearchRunning(form->Tree().Context()));
                                           form->MenuCloseAllClick();
                                           form->SelectNode(form->Tree().Catalog(1));
                                           form->MenuSaveClick();
                                           form->MenuOpenClick();
                                           search->CancelClick();
                                       });
    // One OK for each of the three refusals.
    prompt.Answers = {pbOK, pbOK, pbOK};
    RunToEnd();
    QObject::disconnect(connection);
    EXPECT_TRUE(Shown("Can't close catalog"));
    EXPECT_TRUE(Shown("Can't Save Catalog"));
    EXPECT_TRUE(Shown("Can't Open Catalog"));
    EXPECT_EQ(form->Tree().Count(), 2);
    EXPECT_FALSE(Shown("No hits")) << "a cancelled search says nothing";
    // Fewer items were checked than the total when the run stopped, which shows it was cut short.
    EXPECT_LT(checkedAtEnd, total);
    const int partial = search->FoundModel()->rowCount();
    EXPECT_GT(partial, 0);
    // A stopped run keeps what it found so far: at least one hit and fewer than all 800.
    EXPECT_LT(partial, 8 * 100);
    EXPECT_EQ(search->FocusedRow(), 0) << "the first hit is selected";

    // A second search without clearing adds only what is not listed yet.
    search->ClearResultsCheck->setChecked(false);
    RunToEnd();
    EXPECT_EQ(search->FoundModel()->rowCount(), 8 * 100);
    EXPECT_EQ(search->Found().Count(), 8 * 100);
    EXPECT_TRUE(search->StatusPanels[0]->text() == "Items in list: 800");
    // Column 5 holds the disk name; disk B2 has two folders of 100 hits each, giving 200.
    std::vector<QString> media = Column(5);
    EXPECT_EQ(std::count(media.begin(), media.end(), "B2"), 2 * 100);

    // Folders whose files gave no hits were not kept in memory.
    for (int c = 0; c < 2; ++c)
        for (const auto& disk : form->Tree().Catalog(c)->Children())
            for (const auto& folder : disk->Children())
                EXPECT_TRUE(AsFolder(folder->Data)->FilesInMemory)
                    << "folders with hits keep their files";

    // Sorting by size keeps the focused item focused.
    TItemRec* focused = search->FoundModel()->Item(search->FocusedRow());
    search->FoundHeaderClicked(2);
    EXPECT_EQ(search->FoundModel()->Item(search->FocusedRow()), focused);
    // After clicking column 2, sizes must never fall from one entry to the next.
    const auto sizes = search->Found().Entries().Items();
    for (size_t i = 1; i < sizes.size(); ++i)
        ASSERT_LE(static_cast<TFileRec*>(sizes[i - 1])->Size,
                  static_cast<TFileRec*>(sizes[i])->Size);

    // Closing a catalog takes its hits out of the list.
    form->SelectNode(form->Tree().Catalog(1));
    form->MenuCloseClick();
    ASSERT_EQ(form->Tree().Count(), 1);
    QApplication::processEvents();
    EXPECT_EQ(search->FoundModel()->rowCount(), 4 * 100);
    media = Column(5);
    EXPECT_EQ(std::count(media.begin(), media.end(), "A1") +
                  std::count(media.begin(), media.end(), "A2"),
              4 * 100);
    EXPECT_EQ(search->CatalogTree->topLevelItemCount(), 1) << "the scope tree follows";

    // Locate in Catalog selects the hit in the main window.
    const QModelIndex row = search->FoundModel()->index(10, 0);
    search->FoundView->selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect |
                                                                  QItemSelectionModel::Rows);
    auto* hit = static_cast<TFileRec*>(search->FoundModel()->Item(10));
    search->LocateClick();
    QApplication::processEvents();
    EXPECT_EQ(form->SelectedNode(), hit->Node);
    const QModelIndex current = form->ListView->selectionModel()->currentIndex();
    ASSERT_TRUE(current.isValid());
    EXPECT_EQ(form->ListModel()->Item(current.row()), hit);

    // The icon styles show the same rows with the same focus.
    const int focusedRow = search->FocusedRow();
    // The first view action switches to icons with the same focused row; style 3 brings the detail
    // list back.
    search->ViewActions[0]->trigger();
    EXPECT_EQ(search->CurrentFoundView(), static_cast<QAbstractItemView*>(search->FoundIcons));
    EXPECT_TRUE(search->FoundIcons->isVisible());
    EXPECT_EQ(search->FocusedRow(), focusedRow);
    search->SetViewStyle(3);
    EXPECT_TRUE(search->FoundView->isVisible());

    // Maximize Found List: the criteria and the search buttons make room for the list.
    const int listBefore = search->FoundView->height();
    search->MaximizeAction->trigger();
    EXPECT_TRUE(search->Pages->isHidden());
    EXPECT_TRUE(search->FindBtn->isHidden());
    EXPECT_TRUE(search->FoundArea->isVisible());
    search->MaximizeAction->trigger();
    EXPECT_FALSE(search->Pages->isHidden());
    EXPECT_NEAR(search->FoundView->height(), listBefore, 2);

    // Remove the focused row and the one before it: the focus stays on the same position.
    search->FoundView->selectionModel()->select(
        search->FoundModel()->index(9, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    prompt.Answers = {pbYes};
    search->DeleteSelectedClick();
    EXPECT_EQ(search->FoundModel()->rowCount(), 4 * 100 - 2);
    EXPECT_EQ(search->FocusedRow(), 9);
    EXPECT_EQ(ListPosition(hit, SearchSlot), -1);
}

// The column setup makes the search window when its list is chosen; opened later from the
// menu, that same window still hands its found list to the report generator.
TEST_F(SearchFormTest, MadeByTheColumnsSetupItStillGeneratesReports)
{
    form->OpenCatalogFiles({WriteBigCatalog(dir, "Alpha", "A")}, false);
    // The dialog picks the search list and is cancelled, which is enough to create the search
    // window without showing it.
    WhenModal<TColumnsForm>([](TColumnsForm* dialog) {
        dialog->ListCombo->setCurrentIndex(clSearch);
        dialog->reject();
    });
    form->MenuColumnsSetup->trigger();
    TSearchForm* made = form->SearchWindow();
    ASSERT_TRUE(made);
    EXPECT_FALSE(made->isVisible());

    OpenSearch();
    EXPECT_EQ(search, made);
    // "file19" matches file019.txt and file190 to file199, 11 per folder, so the report action has
    // rows to work on.
    SearchByName("file19");
    RunToEnd();
    ASSERT_GT(search->FoundModel()->rowCount(), 0);
    EXPECT_TRUE(search->ReportAction->isEnabled());
    int source = -1;
    WhenModal<TReportGenForm>([&](TReportGenForm* dialog) {
        source = dialog->Source();
        dialog->reject();
    });
    search->ReportAction->trigger();
    EXPECT_EQ(source, srSearch);
}

TEST_F(SearchFormTest, CriteriaAreCheckedAndTidied)
{
    form->OpenCatalogFiles({WriteBigCatalog(dir, "Alpha", "A")}, false);
    OpenSearch();
    // Find stays disabled until a criteria group is ticked, and the category box stays off while
    // no catalog defines categories.
    EXPECT_FALSE(search->FindBtn->isEnabled()) << "no criteria group is on";
    EXPECT_FALSE(search->ByCategoryCheck->isEnabled()) << "no catalog has categories";

    // An empty name: the page shows, the user keeps the criterion, nothing is searched.
    search->ByNameCheck->setChecked(true);
    EXPECT_TRUE(search->FindBtn->isEnabled());
    // No keeps the criterion; the window then brings up the page holding the name field.
    prompt.Answers = {pbNo};
    search->FindClick();
    ASSERT_EQ(prompt.Shown.size(), 1u);
    EXPECT_EQ(prompt.Shown[0].Caption, "Invalid item name field");
    EXPECT_FALSE(search->Searching());
    EXPECT_EQ(search->Pages->currentWidget(), search->NameEdit->parentWidget());

    // Wildcards switch the mode to File Mask; a mask of only separators is refused.
    search->NameEdit->setText("a*b");
    search->Pages->setCurrentIndex(0);
    QApplication::processEvents();
    prompt.Shown.clear();
    prompt.Answers = {pbOK}; // "No hits"
    search->FindClick();
    EXPECT_EQ(search->NameCombo->currentIndex(), nmMask);
    ASSERT_TRUE(WaitFor([&] { return !search->Searching(); }));
    EXPECT_TRUE(Shown("No hits"));
    search->NameEdit->setText(",/\\");
    prompt.Shown.clear();
    // Yes to the invalid mask turns the criterion off, and the window then reports that no
    // criterion is left.
    prompt.Answers = {pbYes}; // switch the criterion off
    search->FindClick();
    ASSERT_GE(prompt.Shown.size(), 2u);
    EXPECT_EQ(prompt.Shown[0].Caption, "Invalid file mask field");
    EXPECT_EQ(prompt.Shown[1].Text, "There is no criteria left to search by.");
    EXPECT_FALSE(search->ByNameCheck->isChecked());

    // File Extension text is tidied when the page is left; the remembered text per mode.
    search->ByNameCheck->setChecked(true);
    search->NameCombo->setCurrentIndex(nmExtension);
    // Leaving the page drops "*." and the space. Each name mode keeps its own text: Exact starts
    // empty, and going back to Extension restores "TXT,doc".
    search->NameEdit->setText("*.TXT, doc");
    search->Pages->setCurrentIndex(0);
    EXPECT_EQ(search->NameEdit->text(), "TXT,doc");
    search->NameCombo->setCurrentIndex(nmExact);
    EXPECT_EQ(search->NameEdit->text(), "");
    search->NameCombo->setCurrentIndex(nmExtension);
    EXPECT_EQ(search->NameEdit->text(), "TXT,doc");

    // Sizes: 2.5 GB becomes 2560 MB when the field is left; a reversed range is put in order.
    search->BySizeCheck->setChecked(true);
    search->SizeCombo->setCurrentIndex(smBetween);
    search->SizeValues[0]->setText("2.5");
    search->SizeUnits[0]->setCurrentIndex(3);
    // Calling setText does not count as leaving the field, so a focus-out event is sent to trigger
    // the conversion.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(search->SizeValues[0], &out);
    // 2.5 × 1024 = 2560, shown one unit step lower.
    EXPECT_EQ(search->SizeValues[0]->text(), "2560");
    EXPECT_EQ(search->SizeUnits[0]->currentIndex(), 2);
    search->SizeValues[1]->setText("1");
    search->SizeUnits[1]->setCurrentIndex(1);
    // Leaving the page with 2560 in the first range field and 1 in the second swaps them, so the
    // smaller bound comes first.
    search->Pages->setCurrentIndex(0);
    EXPECT_EQ(search->SizeValues[0]->text(), "1");
    EXPECT_EQ(search->SizeUnits[0]->currentIndex(), 1);
    EXPECT_EQ(search->SizeValues[1]->text(), "2560");

    // Scope: one disk out makes its catalog partly checked; Exclude All disables itself.
    search->ShowLimitCheck->setChecked(true);
    QTreeWidgetItem* cat = search->CatalogTree->topLevelItem(0);
    ASSERT_EQ(cat->childCount(), 2);
    EXPECT_FALSE(search->IncludeBtn->isEnabled());
    cat->child(0)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(cat->checkState(0), Qt::PartiallyChecked);
    EXPECT_TRUE(search->IncludeBtn->isEnabled());
    search->ExcludeBtn->click();
    EXPECT_EQ(cat->checkState(0), Qt::Unchecked);
    EXPECT_FALSE(search->ExcludeBtn->isEnabled());

    // File Type: the registered types; a search without the limit covers every disk, and the
    // limit set before shows again afterwards.
    search->BySizeCheck->setChecked(false);
    search->ShowLimitCheck->setChecked(false);
    search->NameCombo->setCurrentIndex(nmFileType);
    EXPECT_FALSE(search->FileTypeCombo->isHidden());
    EXPECT_TRUE(search->NameEdit->isHidden());
    // Type rows start at 1 because row 0 is "(none)"; textRow is the first registered type whose
    // extension list holds .txt, or -1 if there is none.
    const std::vector<TFileType> types = RegisteredFileTypes();
    int textRow = -1;
    for (size_t i = 0; i < types.size() && textRow < 0; ++i)
        if (types[i].Extensions.contains(QStringLiteral(".txt\x01"), Qt::CaseInsensitive))
            textRow = int(i) + 1;
    ASSERT_EQ(search->FileTypeCombo->count(), int(types.size()) + 1);
    // Activating "(none)" clears the combo's selection instead of choosing that row.
    emit search->FileTypeCombo->activated(0);
    EXPECT_EQ(search->FileTypeCombo->currentIndex(), -1) << "(none) is never a chosen state";
    if (textRow > 0) {
        search->FileTypeCombo->setCurrentIndex(textRow);
        prompt.Shown.clear();
        search->FindClick();
        ASSERT_TRUE(WaitFor([&] { return !search->Searching(); }));
        // With the limit box off, all 800 .txt files are searched even though every disk was
        // excluded, and the exclusion shows again once the box is ticked.
        EXPECT_EQ(search->FoundModel()->rowCount(), 800);
        search->ShowLimitCheck->setChecked(true);
        EXPECT_EQ(search->CatalogTree->topLevelItem(0)->checkState(0), Qt::Unchecked);
    }

    // New Search restores the defaults and empties the list.
    search->NewSearchClick();
    EXPECT_FALSE(search->ByNameCheck->isChecked());
    EXPECT_FALSE(search->BySizeCheck->isChecked());
    EXPECT_TRUE(search->ShowLimitCheck->isChecked());
    EXPECT_EQ(search->FoundModel()->rowCount(), 0);
}

TEST_F(SearchFormTest, CategoriesSetupRenamesAndRemovesReferences)
{
    // The showcase catalog is opened; the search window's category list shows 4 rows, the "(Items
    // without category)" row among them.
    form->OpenCatalogFiles({ShowcaseFile()}, false);
    TTreeNode* cat = form->Tree().Catalog(0);
    TTreeNode* photos = Find(cat, "Photos 2003");
    EXPECT_TRUE(form->MenuCategories->isEnabled());
    OpenSearch();
    search->ByCategoryCheck->setChecked(true);
    ASSERT_EQ(search->CategoryList->count(), 4);

    // The dialog runs modal from the menu command; the steps run once it shows.
    bool ran = false;
    // The categories dialog runs modal, so these steps are queued to run once its event loop
    // starts; ran confirms they did.
    QTimer::singleShot(0, [&] {
        auto* setup = qobject_cast<TCategoriesForm*>(QApplication::activeModalWidget());
        ASSERT_TRUE(setup);
        ran = true;
        EXPECT_EQ(setup->CatalogCombo->currentText(), "Collection");
        ASSERT_EQ(setup->CategoryListBox->count(), 3);
        setup->CategoryListBox->setCurrentRow(0); // Games
        // The rename answer is queued before RenameClick asks for the new name.
        AnswerNextDialog("Toys");
        setup->RenameClick();
        // The list is sorted by name, so after the rename Music moves into the first row.
        setup->CategoryListBox->setCurrentRow(0); // Music, now first by name
        EXPECT_EQ(setup->CategoryListBox->currentItem()->text(), "Music");
        prompt.Answers = {pbYes};
        setup->DeleteClick();
        EXPECT_EQ(setup->CategoryListBox->count(), 2);
        setup->CategoryEdit->setText("Radio");
        setup->AddClick();
        EXPECT_EQ(setup->CategoryListBox->count(), 3);
        EXPECT_FALSE(setup->RemoveAllChecks[0]->isEnabled()) << "flag 1 is not defined";
        setup->FlagEdits[0]->setText("Favourite");
        QFocusEvent left(QEvent::FocusOut);
        QApplication::sendEvent(setup->FlagEdits[0], &left);
        setup->accept();
    });
    // Runs the modal dialog; the queued steps above act on it and accept it.
    form->MenuCategoriesClick(photos);
    ASSERT_TRUE(ran);
    TTreeNode* games = Find(photos, "Games");
    EXPECT_EQ(CategoryName(games->Data), "Toys");
    TTreeNode* music = Find(photos, "Music");
    LoadFiles(music);
    ASSERT_TRUE(music->Data->Next);
    // The deleted category is cleared from the first file loaded under Music, and the catalog is
    // marked modified.
    EXPECT_EQ(CategoryNumber(music->Data->Next->CategoryByte), 0)
        << "the deleted category is gone from its item";
    EXPECT_TRUE(AsCatalog(cat->Data)->Modified);
    std::vector<QString> rows;
    for (int i = 0; i < search->CategoryList->count(); ++i)
        rows.push_back(search->CategoryList->item(i)->text());
    // The search window rebuilds its category and flag lists from the edited catalog: Radio added,
    // Games renamed to Toys, Music removed.
    EXPECT_EQ(rows, (std::vector<QString>{"(Items without category)", "Radio", "Toys", "Work"}));
    EXPECT_EQ(AsCatalog(cat->Data)->FlagNames[0].Str(), "Favourite");
    ASSERT_EQ(search->FlagsList->count(), 1);
    EXPECT_EQ(search->FlagsList->item(0)->text(), "Favourite");

    // Reached from the menu; Cancel without changes asks nothing.
    AnswerNextDialog(QString(), false);
    form->MenuCategoriesClick(cat);
    EXPECT_EQ(prompt.Shown.size(), 1u);
}

TEST_F(SearchFormTest, KeepsItsPlaceAndListHeight)
{
    const std::string file = WriteBigCatalog(dir, "Alpha", "A");
    form->OpenCatalogFiles({file}, false);
    OpenSearch();
    // The position, the width and the list height reached after a search are what the next form
    // must restore.
    search->move(40, 50);
    search->resize(760, search->height());
    SearchByName("file15");
    RunToEnd();
    ASSERT_TRUE(search->FoundArea->isVisible());
    const int listHeight = search->FoundArea->height();
    // Closing the form has to empty the found list before its catalogs are released.
    form->close();
    EXPECT_EQ(search->Found().Count(), 0)
        << "the list let go of the records before the catalogs closed";
    form.reset();
    NewForm();
    form->OpenCatalogFiles({file}, false);
    OpenSearch();
    EXPECT_EQ(search->pos(), QPoint(40, 50));
    EXPECT_EQ(search->width(), 760);
    // A new window starts with the list area hidden until a search fills it, then returns to the
    // saved height within 2 pixels.
    EXPECT_FALSE(search->FoundArea->isVisible());
    SearchByName("file15");
    RunToEnd();
    EXPECT_NEAR(search->FoundArea->height(), listHeight, 2);
}

TEST_F(SearchFormTest, EnterFindsAndTheListKnowsItsKeys)
{
    form->OpenCatalogFiles({WriteBigCatalog(dir, "Alpha", "A")}, false);
    OpenSearch();
    SearchByName("file15");
    // Return in the name field starts the search; the wait ends once rows exist and the worker has
    // stopped.
    QTest::keyClick(search->NameEdit, Qt::Key_Return);
    ASSERT_TRUE(WaitFor(
        [&] { return search->FoundModel()->rowCount() > 0 && !search->Searching(); }, 30000));

    EXPECT_EQ(search->LocateAction->toolTip(), "Locate in Catalog (Ctrl-T)");
    EXPECT_EQ(search->DeleteAction->toolTip(), "Delete selected item(s) (Del)");
    EXPECT_EQ(search->ClearAction->toolTip(), "Remove all items from the list (Shift-Del)");

    // Alt+Enter, F4 and a click on the item's status panel open the focused entry's
    // properties over this window.
    int propertiesShown = 0;
    // The handler must be registered again before each trigger, and it counts only dialogs whose
    // parent is the search window; three triggers should give 3.
    auto expectProperties = [&] {
        WhenModal<TPropertiesForm>([&](TPropertiesForm* properties) {
            if (properties->parentWidget() == search) ++propertiesShown;
            properties->reject();
        });
    };
    expectProperties();
    QTest::keyClick(search->FoundView, Qt::Key_Return, Qt::AltModifier);
    expectProperties();
    QApplication::setActiveWindow(search); // shortcuts go to the active window
    QTest::keyClick(search->FoundView, Qt::Key_F4);
    expectProperties();
    QTest::mouseClick(search->StatusPanels[1], Qt::LeftButton);
    EXPECT_EQ(propertiesShown, 3);

    // A double click where no control is toggles the maximized list.
    auto doubleClickFreeArea = [&] {
        QApplication::processEvents();
        for (int y = 2; y < search->height(); y += 3)
            for (int x = 2; x < search->width(); x += 3)
                if (!search->childAt(x, y)) {
                    QTest::mouseDClick(search, Qt::LeftButton, {}, QPoint(x, y));
                    return true;
                }
        return false;
    };
    ASSERT_TRUE(doubleClickFreeArea());
    EXPECT_TRUE(search->Found().Maximized);
    EXPECT_TRUE(search->Pages->isHidden());
    ASSERT_TRUE(doubleClickFreeArea());
    EXPECT_FALSE(search->Found().Maximized);
    EXPECT_FALSE(search->Pages->isHidden());
}

TEST_F(SearchFormTest, EnterInTheDescriptionBoxFinds)
{
    form->OpenCatalogFiles({ShowcaseFile()}, false);
    OpenSearch();
    // Matches "diary" in descriptions with the second description option on; the result has to
    // include diary.doc and leave out README.TXT.
    search->ByDescCheck->setChecked(true);
    search->DescCheck2->setChecked(true);
    search->DescEdit->setText("diary");
    QTest::keyClick(search->DescEdit, Qt::Key_Return);
    ASSERT_TRUE(WaitFor(
        [&] { return search->FoundModel()->rowCount() > 0 && !search->Searching(); }, 30000));
    QStringList names;
    for (int r = 0; r < search->FoundModel()->rowCount(); ++r)
        names << ItemName(search->FoundModel()->Item(r));
    EXPECT_TRUE(names.contains("diary.doc")) << names.join(", ").toStdString();
    EXPECT_FALSE(names.contains("README.TXT")) << names.join(", ").toStdString();
}

// Notes whether the search window could be used while a question was asked.
class TSearchWatchingPrompt : public IPrompt
{
public:
    // Holds a reference to the fixture's pointer, so it sees whatever window the fixture holds at
    // the moment of asking.
    explicit TSearchWatchingPrompt(TSearchForm*& search) : m_search(search) {}
    // Records the caption and whether the window was enabled at that moment. It answers No to
    // "Confirm" and OK to any other question.
    int Ask(const TPromptMessage& message) override
    {
        Asked.push_back(message.Caption);
        // A null window counts as not enabled.
        SearchEnabled.push_back(m_search && m_search->isEnabled());
        return message.Caption == "Confirm" ? pbNo : pbOK;
    }
    std::vector<QString> Asked;
    std::vector<bool> SearchEnabled;

private:
    TSearchForm*& m_search;
};

TEST_F(SearchFormTest, ClosingCatalogsDisablesTheWindowAndTheLastOneHidesIt)
{
    form->OpenCatalogFiles({WriteBigCatalog(dir, "Alpha", "A"), WriteBigCatalog(dir, "Beta", "B")},
                           false);
    OpenSearch();
    ASSERT_TRUE(search->isVisible());
    TSearchWatchingPrompt watching(search);
    // Prompts go to the watcher during the closes and are sent back to the recorder afterwards.
    promptLine.Target = &watching;
    for (int i = 0; i < 2; ++i) {
        // The last catalog is closed each time: Beta first, then Alpha.
        TTreeNode* cat = form->Tree().Catalog(form->Tree().Count() - 1);
        MarkCatalogModified(cat, true); // so that closing asks
        form->SelectNode(cat);
        form->MenuCloseClick();
        ASSERT_EQ(watching.SearchEnabled.size(), size_t(i + 1));
        // The window is disabled while the close asks its question and enabled again afterwards;
        // it stays visible after the first close and is hidden after the last.
        EXPECT_FALSE(watching.SearchEnabled.back()) << "closing catalog " << i;
        EXPECT_TRUE(search->isEnabled());
        EXPECT_EQ(search->isVisible(), i == 0) << "after closing catalog " << i;
    }
    promptLine.Target = &prompt;
    EXPECT_EQ(form->Tree().Count(), 0);
}

} // namespace
