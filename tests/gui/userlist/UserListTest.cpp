// The user list window over real catalog files: adding from the main window and the search
// results (commands and drops), one entry per record, closing catalogs, removing, clearing,
// sorting, the commands carried out by other windows, and "Set Categories and Flags".

#include "GuiFixture.h"

#include "gui/items/CategoriesForm.h"
#include "gui/search/FoundListModel.h"
#include "gui/common/ItemDrag.h"
#include "gui/items/PropertiesForm.h"
#include "gui/search/SearchForm.h"
#include "gui/items/SetCatForm.h"
#include "gui/userlist/UserListForm.h"
#include "gui/userlist/UserListModel.h"
#include "browser/ItemText.h"
#include "catalog/CatalogReader.h"
#include "catalog/ItemRoutines.h"
#include "categories/Categories.h"
#include "config/ColumnLayouts.h"
#include "userlist/UserList.h"
#include "userlist/UserListColumns.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTreeView>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

// These are set by OpenBoth and are valid only after it ran; showcase is catalog 0 and sample is
// catalog 1.
class UserListTest : public TMainFormTest
{
protected:
    TTreeNode* showcase = nullptr;
    TTreeNode* sample = nullptr;
    TTreeNode* photos = nullptr;

    // Opens both catalog files in one call and asserts the tree holds exactly two; ASSERT inside a
    // void helper only returns from the helper, so callers continue with null nodes on failure.
    void OpenBoth()
    {
        form->OpenCatalogFiles({ShowcaseFile(), SampleFile("sample.ctf")}, false);
        ASSERT_EQ(form->Tree().Count(), 2);
        showcase = form->Tree().Catalog(0);
        sample = form->Tree().Catalog(1);
        photos = Find(showcase, "Photos 2003");
        ASSERT_TRUE(photos);
    }
    // Returns null until a command has created the user list window; creating it does not by
    // itself show it.
    TUserListForm* Window() { return form->findChild<TUserListForm*>(); }
    TUserListForm* ShowWindow()
    {
        form->RunCommand(mcViewUserList, TCommandSource::Main);
        QApplication::processEvents();
        return Window();
    }
    // The core's user list holds the records themselves; the window's model is only a view on it,
    // which the tests compare separately.
    TUserList& List() { return workspace->Core().UserList(); }
    // Reads the column 0 text of each record in list order, so the tests can check ordering,
    // duplicates and removals.
    std::vector<QString> Names()
    {
        std::vector<QString> names;
        for (int i = 0; i < List().Count(); ++i)
            names.push_back(UserListItemText(List().Item(i), 0));
        return names;
    }
    // Selects the list rows of the shown folder with these names.
    void SelectInList(const std::vector<QString>& names)
    {
        form->ListView->setFocus();
        form->ListView->clearSelection();
        QItemSelection selection;
        for (const QString& name : names) {
            const std::vector<QString> shown = ListNames();
            const auto it = std::find(shown.begin(), shown.end(), name);
            ASSERT_NE(it, shown.end()) << name.toStdString();
            const QModelIndex index = form->ListModel()->index(int(it - shown.begin()), 0);
            form->ListView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::Select |
                                                                         QItemSelectionModel::Rows);
        }
        form->RefreshCommands();
    }
    // Loads the node's files first, then walks the linked records starting after Data; returns
    // null when no record has that name.
    TFileRec* FileOf(TTreeNode* node, const QString& name)
    {
        LoadFiles(node);
        for (TFileRec* f = node->Data->Next; f; f = f->Next)
            if (ItemName(f) == name) return f;
        return nullptr;
    }
    // Drops data onto the user list's list as a drag from another window would.
    bool Drop(TUserListForm* window, const QMimeData* data)
    {
        QWidget* target = window->ListView->viewport();
        const QPoint pos(10, 10);
        QDragEnterEvent enter(pos, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent drop(QPointF(pos), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        QApplication::processEvents();
        return drop.isAccepted();
    }
    // Runs a part-of-name search from the main window and waits up to 30 s for it to finish, so
    // the found list is complete before rows are selected.
    TSearchForm* SearchFor(const QString& text)
    {
        form->MenuSearchClick();
        TSearchForm* search = form->SearchWindow();
        search->ByNameCheck->setChecked(true);
        search->NameCombo->setCurrentIndex(nmPartOfName);
        search->NameEdit->setText(text);
        search->FindClick();
        EXPECT_TRUE(WaitFor([&] { return !search->Searching(); }, 30000));
        QApplication::processEvents();
        return search;
    }
    void SelectFound(TSearchForm* search, const std::vector<int>& rows)
    {
        search->FoundView->clearSelection();
        for (int row : rows)
            search->FoundView->selectionModel()->setCurrentIndex(
                search->FoundModel()->index(row, 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QApplication::processEvents();
    }
};

TEST_F(UserListTest, CollectsFromTheMainWindowAndTheSearchOnceAndLosesClosedCatalogs)
{
    OpenBoth();
    form->SelectNode(photos);
    // The list order differs from the selection order, as the expected names below show.
    SelectInList({"README.TXT", "diary.doc", "Games"});
    ASSERT_TRUE(form->CommandAction(mcAddToUserList, TCommandSource::ListMenu)->isEnabled());
    form->RunCommand(mcAddToUserList, TCommandSource::ListMenu);
    EXPECT_FALSE(Window()) << "adding does not show the window";
    EXPECT_EQ(Names(), (std::vector<QString>{"Games", "diary.doc", "README.TXT"}));
    // Add is disabled once every selected item is already in the list.
    EXPECT_FALSE(form->CommandAction(mcAddToUserList, TCommandSource::ListMenu)->isEnabled())
        << "all of them are in the list";

    // The tree's selection from the tree's menu: the disk of the other catalog.
    form->SelectNode(Find(sample, "Disk"));
    // Adds the sample catalog's Disk node, which the tree's menu takes from the tree selection.
    form->RunCommand(mcAddToUserList, TCommandSource::TreeMenu);

    // The same README.TXT found by the search is not added twice; the other hits are.
    TSearchForm* search = SearchFor("readme");
    ASSERT_EQ(search->FoundModel()->rowCount(), 2);
    SelectFound(search, {0, 1});
    EXPECT_TRUE(search->AddToUserListAction->isEnabled());
    search->AddToUserListClick();
    // The count is 3 files + Disk + 1 search hit = 5: of the two README.TXT hits, the one already
    // listed from the showcase is skipped.
    EXPECT_EQ(List().Count(), 5);
    EXPECT_FALSE(search->AddToUserListAction->isEnabled());
    const std::vector<QString> names = Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "README.TXT"), 2)
        << "one README.TXT of each catalog";

    TUserListForm* window = ShowWindow();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Model()->rowCount(), 5);
    EXPECT_EQ(window->StatusPanels[0]->text(), "Total items: 5");
    // Showing the window focuses row 0 and reports the same count as the core list.
    EXPECT_EQ(window->FocusedRow(), 0) << "the first row is focused";

    // Closing a catalog takes its items out of the list.
    form->SelectNode(showcase);
    form->MenuCloseClick();
    ASSERT_EQ(form->Tree().Count(), 1);
    QApplication::processEvents();
    // Only the sample catalog's items remain, and the model and status bar follow without a
    // refresh call.
    EXPECT_EQ(Names(), (std::vector<QString>{"Disk", "README.TXT"}));
    EXPECT_EQ(window->Model()->rowCount(), 2);
    EXPECT_EQ(window->StatusPanels[0]->text(), "Total items: 2");
    // With no catalog left the list empties and the window hides.
    form->MenuCloseAllClick();
    QApplication::processEvents();
    EXPECT_EQ(List().Count(), 0);
    EXPECT_FALSE(window->isVisible()) << "no catalog left: the window goes";
}

TEST_F(UserListTest, DropsRunTheAddOfTheWindowTheItemsCameFrom)
{
    OpenBoth();
    TUserListForm* window = ShowWindow();
    ASSERT_TRUE(window);

    // From the main list: files and a disk-free selection; the disk move format stays apart.
    form->SelectNode(photos);
    SelectInList({"beach.jpg", "harbour.png"});
    const QModelIndexList rows = form->ListView->selectionModel()->selectedIndexes();
    // Builds the same mime data a drag from the main list produces; it carries the item format but
    // not the disk-move format.
    std::unique_ptr<QMimeData> fromList(form->ListModel()->mimeData(rows));
    ASSERT_TRUE(fromList);
    EXPECT_TRUE(fromList->hasFormat(ItemDragFormat));
    EXPECT_FALSE(fromList->hasFormat(DiskDragFormat));
    EXPECT_TRUE(Drop(window, fromList.get()));
    EXPECT_EQ(Names(), (std::vector<QString>{"beach.jpg", "harbour.png"}));
    // The same data is refused the second time, because dropping runs the source window's Add,
    // which is now disabled.
    EXPECT_FALSE(Drop(window, fromList.get())) << "their Add to User List is disabled now";

    // From the tree: a disk keeps both formats, so it can still move to another catalog.
    TCatalogTreeModel* tree = form->TreeModel();
    form->SelectNode(photos);
    std::unique_ptr<QMimeData> fromTree(tree->mimeData({tree->IndexOf(photos)}));
    ASSERT_TRUE(fromTree);
    EXPECT_TRUE(fromTree->hasFormat(DiskDragFormat));
    // The tree's data can still move the disk into the other catalog and is also accepted by the
    // user list.
    EXPECT_TRUE(
        tree->canDropMimeData(fromTree.get(), Qt::MoveAction, -1, -1, tree->IndexOf(sample)));
    EXPECT_TRUE(Drop(window, fromTree.get()));
    EXPECT_TRUE(InList(photos->Data, UserListSlot));

    // From the search results.
    TSearchForm* search = SearchFor("track");
    ASSERT_EQ(search->FoundModel()->rowCount(), 2);
    SelectFound(search, {1});
    std::unique_ptr<QMimeData> fromSearch(
        search->FoundModel()->mimeData({search->FoundModel()->index(1, 0)}));
    ASSERT_TRUE(fromSearch);
    EXPECT_TRUE(Drop(window, fromSearch.get()));
    // The list now holds 2 files + the photos disk + 1 search hit = 4; a local file URL from
    // outside is rejected at the enter event.
    EXPECT_EQ(List().Count(), 4);

    // Something from another program is not taken.
    QMimeData urls;
    urls.setUrls({QUrl::fromLocalFile("/tmp/x.ctf")});
    EXPECT_FALSE(Drop(window, &urls));
}

TEST_F(UserListTest, RemovesClearsSortsAndRunsTheCommandsOfOtherWindows)
{
    OpenBoth();
    form->SelectNode(photos);
    SelectInList({"README.TXT", "diary.doc", "beach.jpg", "harbour.png", "SETUP.EXE"});
    form->RunCommand(mcAddToUserList, TCommandSource::ListMenu);
    TUserListForm* window = ShowWindow();
    ASSERT_TRUE(window);

    // By size, then the other way round; the focused record keeps the focus.
    TFileRec* beach = FileOf(photos, "beach.jpg");
    window->ListView->selectionModel()->setCurrentIndex(
        window->Model()->index(List().RowOf(beach), 0),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    window->HeaderClicked(2);
    EXPECT_EQ(Names(), (std::vector<QString>{"README.TXT", "diary.doc", "SETUP.EXE", "harbour.png",
                                             "beach.jpg"}));
    window->HeaderClicked(2);
    EXPECT_EQ(Names().front(), "beach.jpg");
    EXPECT_EQ(window->FocusedItem(), beach);
    EXPECT_EQ(window->ListView->header()->sortIndicatorOrder(), Qt::DescendingOrder);

    // Items added meanwhile take their place in that order.
    SelectInList({"photos.html"});
    form->RunCommand(mcAddToUserList, TCommandSource::ListMenu);
    // In descending size order the newly added photos.html falls at index 4 of 6, not at the end.
    EXPECT_EQ(Names()[4], "photos.html");
    EXPECT_EQ(window->Model()->rowCount(), 6);

    // Commands of the windows the main window hands them to, on the focused item: the
    // properties of the focused file.
    bool propertiesShown = false;
    // The properties command goes to the main window's handler, which shows the focused file's
    // description in Memo1.
    WhenModal<TPropertiesForm>([&](TPropertiesForm* properties) {
        propertiesShown =
            properties->Memo1 && properties->Memo1->toPlainText() == "Sunset at the beach";
        properties->reject();
    });
    window->RefreshCommands();
    ASSERT_TRUE(window->PropertiesAction->isEnabled());
    window->PropertiesAction->trigger();
    EXPECT_TRUE(propertiesShown);
    // A command no window carries out yet stays disabled; once one does, it gets the focused
    // item and the selection.
    form->SetCommandHandler(mcCopyTo, nullptr);
    window->RefreshCommands();
    EXPECT_FALSE(window->CopyToAction->isEnabled());
    EXPECT_TRUE(window->LocateAction->isEnabled());
    std::vector<TItemRec*> handed;
    TCurrentItem current;
    form->SetCommandHandler(mcCopyTo,
                            [&](const TCurrentItem& item, const std::vector<TItemRec*>& selection) {
                                current = item;
                                handed = selection;
                            });
    window->RefreshCommands();
    EXPECT_TRUE(window->CopyToAction->isEnabled());
    window->CopyToAction->trigger();
    EXPECT_EQ(current.File, beach);
    EXPECT_EQ(current.Node, photos);
    EXPECT_EQ(handed, std::vector<TItemRec*>{beach});
    EXPECT_TRUE(window->ReportAction->isEnabled()) << "the report generator";
    // Locate selects the item's node in the main tree and focuses its row in the main list.
    window->LocateClick();
    EXPECT_EQ(form->SelectedNode(), photos);
    EXPECT_EQ(form->ListModel()->Item(form->ListView->currentIndex().row()), beach);

    // Removing asks first; the focus moves to the row now in its place.
    window->ListView->selectionModel()->setCurrentIndex(window->Model()->index(0, 0),
                                                        QItemSelectionModel::ClearAndSelect |
                                                            QItemSelectionModel::Rows);
    window->ListView->selectionModel()->select(
        window->Model()->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Rows 0 and 1 are selected, with beach at row 0 in descending order; the first prompt is
    // answered No and removes nothing, the second Yes removes both, 6 - 2 = 4, and the focus stays
    // at row 0.
    prompt.Answers = {pbNo, pbYes};
    window->DeleteSelectedClick();
    EXPECT_EQ(List().Count(), 6);
    window->DeleteSelectedClick();
    EXPECT_EQ(prompt.Shown.back().Caption, "Delete items");
    EXPECT_EQ(List().Count(), 4);
    EXPECT_EQ(ListPosition(beach, UserListSlot), -1);
    EXPECT_EQ(window->FocusedRow(), 0);
    EXPECT_TRUE(form->CommandAction(mcAddToUserList, TCommandSource::ListMenu)->isEnabled())
        << "beach.jpg is still selected in the main list and may come back";

    // Clearing with a prompt empties both the core list and the model, and disables Clear.
    prompt.Answers = {pbYes};
    window->ClearClick(true);
    EXPECT_EQ(prompt.Shown.back().Text, "Remove all items from the user list?");
    EXPECT_EQ(List().Count(), 0);
    EXPECT_EQ(window->Model()->rowCount(), 0);
    EXPECT_FALSE(window->ClearAction->isEnabled());
    EXPECT_EQ(window->StatusPanels[0]->text(), "Total items: 0");
}

TEST_F(UserListTest, SetsCategoriesAndFlagsOfItemsFromTwoCatalogs)
{
    OpenBoth();
    // The sample catalog: Games 1, Music 4, flags "Backed up" and "Broken"; the showcase
    // catalog: Games 1, Music 2, Work 3 and no flags.
    TFileRec* song = FileOf(Find(photos, "Music"), "track01.mp3"); // Music
    TTreeNode* sampleDisk = Find(sample, "Disk");
    TFileRec* readme = FileOf(sampleDisk, "README.TXT");
    // README.TXT gets category 1 together with flag bit 0, so the flag list shows Backed up as
    // checked for the selection.
    readme->CategoryByte = 1 | FlagBit(0);
    List().AddItems({song, readme});
    TUserListForm* window = ShowWindow();
    window->ListView->selectAll();
    window->RefreshCommands();
    ASSERT_TRUE(window->SetCategoryAction->isEnabled());

    bool shown = false;
    // OK stays disabled until a category or flag changes; checking Work leaves Music unchecked.
    WhenModal<TSetCatForm>([&](TSetCatForm* dialog) {
        shown = true;
        EXPECT_EQ(dialog->HeadingLabel->text(),
                  "Changing categories and flags for 2 selected items");
        QStringList rows;
        for (int i = 0; i < dialog->CategoryList->count(); ++i)
            rows << dialog->CategoryList->item(i)->text();
        EXPECT_EQ(rows.join("|"), "(Clear categories for all items )|Games|Music|* Work");
        EXPECT_TRUE(dialog->NoteLabel->isVisible());
        EXPECT_FALSE(dialog->OkBtn->isEnabled());
        ASSERT_EQ(dialog->FlagList->count(), 2);
        EXPECT_EQ(dialog->FlagList->item(0)->text(), "* Backed up");
        EXPECT_EQ(dialog->FlagList->item(0)->checkState(), Qt::Checked)
            << "the item of the catalog without the flag does not count";
        // A screenshot is saved only when QUORVEX_SCREENSHOTS names a folder; otherwise this step
        // is skipped.
        const QString folder = qEnvironmentVariable("QUORVEX_SCREENSHOTS");
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            dialog->grab().save(folder + "/set-categories.png");
        }
        dialog->CategoryList->item(3)->setCheckState(Qt::Checked); // Work
        dialog->FlagList->item(1)->setCheckState(Qt::Checked);     // Broken
        EXPECT_TRUE(dialog->OkBtn->isEnabled());
        EXPECT_EQ(dialog->CategoryList->item(2)->checkState(), Qt::Unchecked);
        dialog->OkBtn->click();
    });
    // The Apply Changes prompt is answered Yes; the song then takes category 3 in its catalog, and
    // the sample catalog is marked modified because its record changed.
    prompt.Answers = {pbYes};
    window->SetCategoryClick();
    ASSERT_TRUE(shown);
    EXPECT_EQ(prompt.Shown.back().Caption, "Apply Changes");
    EXPECT_EQ(song->CategoryByte, 3) << "Work";
    EXPECT_EQ(readme->CategoryByte, FlagBit(0) | FlagBit(2))
        << "no Work in the sample catalog; Backed up left as it was, Broken set";
    EXPECT_TRUE(static_cast<TCatalogRec*>(sample->Data)->Modified);
    EXPECT_EQ(UserListItemText(song, 7), "Work");

    // "Setup Categories" closes the dialog and opens the categories setup on the focused item.
    bool setupShown = false;
    // The dialog's Setup button hands over to the categories setup, which the second handler
    // closes.
    WhenModal<TSetCatForm>([](TSetCatForm* dialog) { dialog->SetupBtn->click(); });
    WhenModal<TCategoriesForm>([&](TCategoriesForm* setup) {
        setupShown = true;
        setup->reject();
    });
    window->SetCategoryClick();
    EXPECT_TRUE(setupShown);
}

TEST_F(UserListTest, ColumnSetupKeepsPlaceAndPictures)
{
    OpenBoth();
    // The column setup asks for the list's columns before the window was ever shown.
    workspace->Columns().CreateView(clUserList);
    TUserListForm* window = Window();
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(workspace->Columns().View(clUserList), window->ListView);
    EXPECT_EQ(workspace->Columns().Headings(clUserList).join("|"),
              "File, Folder or Disk|Ext|Item Size|Item Date|Location|Media Type|Folder|Category|"
              "Description");

    // The list gets every row of photos plus the sample disk, so the screenshots show mixed files
    // and a disk.
    form->SelectNode(photos);
    form->ListView->selectAll();
    form->RunCommand(mcAddToUserList, TCommandSource::ListMenu);
    form->SelectNode(Find(sample, "Disk"));
    form->RunCommand(mcAddToUserList, TCommandSource::TreeMenu);
    window = ShowWindow();
    window->setGeometry(120, 90, 820, 380);
    QApplication::processEvents();
    const QString folder = qEnvironmentVariable("QUORVEX_SCREENSHOTS");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        QTest::qWait(50);
        window->grab().save(folder + "/user-list.png");
        window->SetViewStyle(0);
        QTest::qWait(50);
        window->grab().save(folder + "/user-list-icons.png");
        window->SetViewStyle(3);
    }

    // The window keeps its place for the next start.
    const QRect before = window->geometry();
    // NewForm builds a fresh main window over the stored settings: the window's size comes back,
    // but the list's contents do not.
    NewForm();
    OpenBoth();
    window = ShowWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->geometry().size(), before.size());
    EXPECT_EQ(window->Model()->rowCount(), 0) << "the list is not kept";
}

} // namespace
