/*
 * Drives the main window's commands on the showcase catalog: which actions are enabled for the
 * focused tree node or list row, what each kind of item's context menu offers, in-place renaming,
 * deletion after a question, moving disks by drag and drop, the toolbar and status-bar switches,
 * help mode, and how the list selection updates commands. HandleAll replaces every command's
 * handler with one that records the command, the current item and the selection, so tests check
 * what a command was aimed at without running it. MenuAt reads a context menu by watching for the
 * popup, listing its action texts with markers, and closing it. Helpers that change focus or
 * selection call RefreshCommands so that action states match.
 */
#include "GuiFixture.h"

#include "gui/common/ItemViewHooks.h"
#include "gui/main/MainToolbarTags.h"
#include "browser/ItemText.h"
#include "catalog/CatalogReader.h"
#include "catalog/ItemRoutines.h"
#include "config/Options.h"
#include "config/OptionsTypes.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

class BrowserCommandsTest : public TMainFormTest
{
protected:
    // The i-th open catalog in the tree.
    TTreeNode* Catalog(int i = 0) { return form->Tree().Catalog(i); }
    // Loads the node's files, then matches each record by its display name; returns nullptr when
    // none matches.
    TFileRec* FindFile(TTreeNode* node, const QString& name)
    {
        LoadFiles(node);
        for (TFileRec* f = node->Data->Next; f; f = f->Next)
            if (ItemName(f) == name) return f;
        return nullptr;
    }

    // The texts of the context menu the view opens at row (list) or node (tree), "*" marking the
    // default item and "-" a disabled one.
    QStringList MenuAt(QAbstractItemView* view, const QModelIndex& index)
    {
        QStringList texts;
        // The watch runs while the menu is up: it collects the texts and then closes the menu so
        // the request returns.
        TPopupWatch watch([&](QMenu* menu) {
            for (QAction* a : menu->actions()) {
                if (a->isSeparator()) continue;
                QString text = a->text();
                if (a == menu->defaultAction()) text.prepend('*');
                // The disabled marker goes before the default marker, so a disabled default reads
                // "-*text".
                if (!a->isEnabled()) text.prepend('-');
                texts << text;
            }
            menu->close();
        });
        // An invalid index aims at (2, 400), a point in the view's empty space.
        const QPoint pos = index.isValid() ? view->visualRect(index).center() : QPoint(2, 400);
        // The signal is raised directly rather than with a right click, so the texts are filled by
        // the time it returns.
        QMetaObject::invokeMethod(view, "customContextMenuRequested", Q_ARG(QPoint, pos));
        return texts;
    }
    QStringList ListMenu(const TItemRec* rec)
    {
        const int row = form->ListModel()->RowOf(rec);
        return MenuAt(form->ListView, form->ListModel()->index(row, 0));
    }
    QStringList TreeMenu(TTreeNode* node)
    {
        return MenuAt(form->DBTree, node ? form->TreeModel()->IndexOf(node) : QModelIndex());
    }
    // Gives the list focus, makes the record's row current and alone selected, then refreshes the
    // commands so they reflect the list.
    void FocusListRow(const TItemRec* rec)
    {
        form->ListView->setFocus();
        form->ListView->selectionModel()->setCurrentIndex(
            form->ListModel()->index(form->ListModel()->RowOf(rec), 0),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        form->RefreshCommands();
    }
    // Registers a handler for every command that records what it was run on.
    struct TRun {
        TMainCommand Command;
        TCurrentItem Item;
        std::vector<TItemRec*> Selection;
    };
    std::vector<TRun> runs;
    void HandleAll()
    {
        // A handler is registered for every command number, so any trigger adds one entry to runs.
        for (int c = 0; c < mcCommandCount; ++c)
            form->SetCommandHandler(
                TMainCommand(c),
                [this, c](const TCurrentItem& item, const std::vector<TItemRec*>& selection) {
                    runs.push_back({TMainCommand(c), item, selection});
                });
    }
    // Commits text typed into the editor the view opened in place.
    void TypeIntoEditor(QAbstractItemView* view, const QString& text)
    {
        // The in-place editor is a QLineEdit under the viewport; without one, the view did not
        // open an editor.
        auto* editor = view->viewport()->findChild<QLineEdit*>();
        ASSERT_TRUE(editor);
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        // Return commits the text; events are then processed so the rename has been applied before
        // the checks.
        QApplication::processEvents();
    }
};

TEST_F(BrowserCommandsTest, CommandsStayDisabledUntilTheirWindowHandlesThem)
{
    // Before any catalog is open, every command except the tips is disabled.
    for (int c = 0; c < mcCommandCount; ++c) {
        if (c != mcTips) {
            EXPECT_FALSE(form->CommandAction(TMainCommand(c))->isEnabled()) << c;
        }
    }
    EXPECT_TRUE(form->CommandAction(mcTips)->isEnabled()) << "the tips need no catalog";
    form->OpenCatalogFiles({ShowcaseFile()}, false);
    EXPECT_TRUE(form->CommandAction(mcReport)->isEnabled()) << "the report generator";
    EXPECT_TRUE(form->CommandAction(mcProperties)->isEnabled());
    // The handlers are registered only after the catalog is open; the enabled checks above ran
    // without them.
    HandleAll();
    // Catalog group: live with a catalog open; item group: by the catalog selected in the tree.
    form->DBTree->setFocus();
    // The tree has focus and a catalog is selected, so the catalog group is live and the file-only
    // commands are not.
    form->SelectNode(Catalog());
    form->RefreshCommands();
    for (const TMainCommand c : {mcProperties, mcEditDescription, mcReport, mcViewUserList,
                                 mcCatalogManager, mcCompareFiles, mcCatalogInfo, mcScanDuplicates})
        EXPECT_TRUE(form->CommandAction(c)->isEnabled()) << c;
    for (const TMainCommand c : {mcOpenInFileManager, mcExportDescriptions, mcCompareToMedia,
                                 mcAddToUserList, mcViewFile, mcLaunchFile, mcCopyTo})
        EXPECT_FALSE(form->CommandAction(c)->isEnabled()) << "a catalog: " << c;
    // The rename command's text follows the kind of item selected.
    EXPECT_EQ(form->MenuRename->text(), "&Rename Catalog");

    // A file focused in the list: the list's item counts, not the tree's.
    TTreeNode* photos = Find(Catalog(), "Photos 2003");
    form->SelectNode(photos);
    auto* readme = FindFile(photos, "README.TXT");
    // The list has focus, so the file counts rather than the disk selected in the tree.
    FocusListRow(readme);
    EXPECT_EQ(form->MenuRename->text(), "&Rename Disk");
    for (const TMainCommand c : {mcOpenInFileManager, mcViewFile, mcLaunchFile, mcCopyTo,
                                 mcSetCategory, mcAddToUserList, mcExportDescriptions})
        EXPECT_TRUE(form->CommandAction(c)->isEnabled()) << "a file: " << c;
    // Extract and Compare to Media stay disabled on a plain file.
    EXPECT_FALSE(form->CommandAction(mcExtractTo)->isEnabled());
    EXPECT_FALSE(form->CommandAction(mcCompareToMedia)->isEnabled());
    form->CommandAction(mcProperties)->trigger();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Item.Node, photos);
    EXPECT_EQ(runs[0].Item.File, readme);

    // The same command from the tree's menu acts on the tree's selection.
    form->CommandAction(mcProperties, TCommandSource::TreeMenu)->trigger();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].Item.Node, photos);
    EXPECT_EQ(runs[1].Item.File, nullptr);

    // Several items selected: the selection is handed over, ".." never.
    form->ListView->selectAll();
    form->RefreshCommands();
    // Copy To gets the list's selection, which must match the model's row count.
    form->CommandAction(mcCopyTo)->trigger();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(int(runs[2].Selection.size()), form->ListModel()->rowCount());

    // Closing the last catalog disables the catalog group again.
    form->MenuCloseAllClick();
    EXPECT_FALSE(form->CommandAction(mcReport)->isEnabled());
}

TEST_F(BrowserCommandsTest, ContextMenusOfferWhatTheItemAllows)
{
    form->OpenCatalogFiles({ShowcaseFile()}, false);
    HandleAll();
    TTreeNode* photos = Find(Catalog(), "Photos 2003");

    // The catalog's menu offers catalog and disk-adding commands but nothing that acts on a single
    // disk.
    const QStringList catalogMenu = TreeMenu(Catalog());
    for (const char* text : {"Rename", "Add New Disk Image", "Close Catalog", "Catalog Manager",
                             "Categories Setup", "Add New Catalog", "Open Catalog", "Properties"})
        EXPECT_TRUE(catalogMenu.contains(text)) << text;
    EXPECT_FALSE(catalogMenu.contains("Delete Disk"));
    EXPECT_FALSE(catalogMenu.contains("Add To User List"));

    // A disk's menu offers the disk commands but neither the catalog ones nor Set Category and
    // Flags.
    const QStringList diskMenu = TreeMenu(photos);
    for (const char* text : {"Rename", "Update Disk Image", "Delete Disk", "Open in File Manager",
                             "Add To User List", "Compare to Media"})
        EXPECT_TRUE(diskMenu.contains(text)) << text;
    for (const char* text : {"Close Catalog", "Add New Catalog", "Set Category and Flags"})
        EXPECT_FALSE(diskMenu.contains(text)) << text;

    // Expanding the disk makes its folders appear as tree nodes.
    form->DBTree->expand(form->TreeModel()->IndexOf(photos));
    ASSERT_TRUE(Find(photos, "Games"));
    const QStringList folderMenu = TreeMenu(Find(photos, "Games"));
    EXPECT_TRUE(folderMenu.contains("Set Category and Flags"));
    // A folder can get a category and flags but cannot be renamed.
    EXPECT_FALSE(folderMenu.contains("Rename"));

    form->DBTree->clearSelection();
    // A right click on empty space still offers Add New Catalog but not Properties.
    const QStringList emptySpace = TreeMenu(nullptr);
    EXPECT_TRUE(emptySpace.contains("Add New Catalog"));
    EXPECT_FALSE(emptySpace.contains("Properties"));

    // On files the default item follows the double-click setting.
    form->SelectNode(photos);
    TFileRec* readme = FindFile(photos, "README.TXT");
    const std::pair<int, const char*> defaults[] = {
        {dcProperties, "*Properties"},
        {dcExplorer, "*Open in File Manager"},
        {dcLaunch, "*Launch File"},
    };
    for (const auto& [setting, item] : defaults) {
        // Apply is needed after each setting before the menu shows the new default; each case
        // checks both the default marker and what the menu leaves out.
        Options().SetFileDoubleClickCombo(setting);
        Options().Apply();
        const QStringList fileMenu = ListMenu(readme);
        EXPECT_TRUE(fileMenu.contains(item)) << item << " in " << fileMenu.join("|").toStdString();
        EXPECT_FALSE(fileMenu.contains("Move To..."));
        EXPECT_FALSE(fileMenu.contains("Delete Disk"));
    }
    // The double-click itself runs the same command on the file.
    runs.clear();
    Options().SetFileDoubleClickCombo(dcLaunch);
    Options().Apply();
    // OpenListItem runs the same default command a double-click would.
    form->OpenListItem(form->ListModel()->RowOf(readme));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Command, mcLaunchFile);
    EXPECT_EQ(runs[0].Item.File, readme);
}

TEST_F(BrowserCommandsTest, DisksAndCatalogsAreRenamedInPlace)
{
    form->OpenCatalogFiles({ShowcaseFile()}, false);
    TTreeNode* cat = Catalog();
    TTreeNode* drivers = Find(cat, "Drivers");
    // F2 in the tree on a disk.
    form->SelectNode(drivers);
    form->DBTree->setFocus();
    // The window is made active so the F2 key reaches the tree and opens the editor.
    QApplication::setActiveWindow(form.get());
    QTest::keyClick(form->DBTree, Qt::Key_F2);
    TypeIntoEditor(form->DBTree, "Photos 2003");
    // Renaming to another disk's name gets a free name with " (2)" added, and marks the disk
    // dirty.
    EXPECT_EQ(drivers->Text, "Photos 2003 (2)") << "a disk takes a free name";
    EXPECT_TRUE(static_cast<TDiskRec*>(drivers->Data)->Dirty);
    // The catalog node's text is left as it was.
    EXPECT_EQ(form->Tree().Catalog(0)->Text, cat->Text);

    // An empty name keeps the old one.
    form->RenameCommand(TCommandSource::TreeMenu);
    TypeIntoEditor(form->DBTree, "");
    EXPECT_EQ(drivers->Text, "Photos 2003 (2)");

    // In the list of the catalog's disks; the list is sorted again.
    form->SelectNode(cat);
    FocusListRow(Find(cat, "Backup ZIP")->Data);
    // Renamed from the list of the catalog's disks, where the list is sorted again afterwards.
    form->RenameCommand(TCommandSource::ListMenu);
    TypeIntoEditor(form->ListView, "Archive");
    EXPECT_TRUE(Find(cat, "Archive"));
    std::vector<std::string> order;
    for (const auto& child : cat->Children())
        order.push_back(child->Text);
    std::vector<QString> listed = ListNames();
    // On a size mismatch the first listed name is printed to help tell the lists apart.
    ASSERT_EQ(listed.size(), order.size()) << listed.front().toStdString();
    // Row by row, the list must match the tree's order of children.
    for (size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(listed[i].toStdString(), order[i]) << "tree and list in the same order";

    // A catalog takes the text unchanged and is modified.
    form->DBTree->setFocus();
    form->SelectNode(cat);
    form->RefreshCommands();
    EXPECT_EQ(form->MenuRename->text(), "&Rename Catalog");
    // A catalog takes the typed text as is, brackets included, and is marked modified.
    form->MenuRename->trigger();
    TypeIntoEditor(form->DBTree, "Shelf (old)");
    EXPECT_EQ(cat->Text, "Shelf (old)");
    EXPECT_TRUE(static_cast<TCatalogRec*>(cat->Data)->Modified);
}

TEST_F(BrowserCommandsTest, DeleteKeyRemovesTheFocusedDiskAfterAsking)
{
    form->OpenCatalogFiles({ShowcaseFile()}, false);
    TTreeNode* cat = Catalog();
    form->SelectNode(cat);
    FocusListRow(Find(cat, "Drivers")->Data);
    // Cancel to the Delete disk question leaves the disk in place; OK removes it.
    prompt.Answers = {pbCancel};
    QTest::keyClick(form->ListView, Qt::Key_Delete);
    EXPECT_TRUE(Find(cat, "Drivers"));
    ASSERT_EQ(prompt.Shown.size(), 1u);
    EXPECT_EQ(prompt.Shown[0].Caption, "Delete disk");
    prompt.Answers = {pbOK};
    QTest::keyClick(form->ListView, Qt::Key_Delete);
    EXPECT_FALSE(Find(cat, "Drivers"));
    // Two rows remain after the delete, and the catalog is marked modified.
    EXPECT_EQ(form->ListModel()->rowCount(), 2);
    EXPECT_TRUE(static_cast<TCatalogRec*>(cat->Data)->Modified);
}

TEST_F(BrowserCommandsTest, DisksDraggedOntoAnotherCatalogMoveThere)
{
    form->OpenCatalogFiles({ShowcaseFile("a.ctf"), SampleFile("b.ctf")}, false);
    ASSERT_EQ(form->Tree().Count(), 2);
    TTreeNode* source = Catalog(0);
    TTreeNode* target = Catalog(1);
    TTreeNode* photos = Find(source, "Photos 2003");
    TCatalogTreeModel* model = form->TreeModel();

    // The caller owns what mimeData returns, hence the unique_ptr.
    std::unique_ptr<QMimeData> drag(model->mimeData({model->IndexOf(photos)}));
    ASSERT_TRUE(drag);
    // A drop is refused onto the disk's own catalog, onto a disk, and between rows (row 0); a
    // catalog itself yields no drag data at all.
    EXPECT_FALSE(model->canDropMimeData(drag.get(), Qt::MoveAction, -1, -1, model->IndexOf(source)))
        << "its own catalog";
    EXPECT_FALSE(model->canDropMimeData(drag.get(), Qt::MoveAction, -1, -1,
                                        model->IndexOf(target->Children().front().get())))
        << "a disk";
    EXPECT_FALSE(model->canDropMimeData(drag.get(), Qt::MoveAction, 0, -1, model->IndexOf(target)))
        << "between rows";
    EXPECT_FALSE(model->mimeData({model->IndexOf(source)})) << "catalogs are not dragged";
    ASSERT_TRUE(model->canDropMimeData(drag.get(), Qt::MoveAction, -1, -1, model->IndexOf(target)));
    const int before = target->Count();
    // The move completes later, so the target's count is polled.
    model->dropMimeData(drag.get(), Qt::MoveAction, -1, -1, model->IndexOf(target));
    ASSERT_TRUE(WaitFor([&] { return target->Count() == before + 1; }));
    EXPECT_FALSE(Find(source, "Photos 2003"));
    TTreeNode* moved = Find(target, "Photos 2003");
    ASSERT_TRUE(moved);
    // A drag from the tree selects the moved disk, which keeps its folders.
    EXPECT_EQ(form->SelectedNode(), moved) << "a tree drag selects the moved disk";
    EXPECT_TRUE(Find(moved, "Games")) << "with everything below it";
    // Both catalogs are marked modified.
    EXPECT_TRUE(static_cast<TCatalogRec*>(source->Data)->Modified);
    EXPECT_TRUE(static_cast<TCatalogRec*>(target->Data)->Modified);

    // Out of the list: each selected disk, and the list shows the source catalog again.
    form->SelectNode(source);
    form->ListView->selectAll();
    // Every disk selected in the source catalog's list is dragged at once.
    QModelIndexList rows = form->ListView->selectionModel()->selectedIndexes();
    std::unique_ptr<QMimeData> listDrag(form->ListModel()->mimeData(rows));
    ASSERT_TRUE(listDrag);
    model->dropMimeData(listDrag.get(), Qt::MoveAction, -1, -1, model->IndexOf(target));
    ASSERT_TRUE(WaitFor([&] { return source->Count() == 0; }));
    // After a drag from the list, the source catalog stays selected and its now empty list shows
    // no rows.
    EXPECT_EQ(form->SelectedNode(), source);
    EXPECT_EQ(form->ListModel()->rowCount(), 0);
}

TEST_F(BrowserCommandsTest, ToolbarAndStatusBarSwitches)
{
    auto* toolbar = form->findChild<QToolBar*>("Toolbar");
    ASSERT_TRUE(toolbar);
    EXPECT_TRUE(form->MenuToolbar->isChecked());
    EXPECT_EQ(toolbar->toolTip(), "Doubleclick To Make Floating...");
    // Each switch hides its bar and stores the choice in the options; pressing them again restores
    // both.
    form->MenuToolbar->trigger();
    EXPECT_FALSE(toolbar->isVisible());
    EXPECT_FALSE(Options().ToolbarVisible());
    form->MenuStatusBar->trigger();
    EXPECT_FALSE(form->statusBar()->isVisible());
    EXPECT_FALSE(Options().ViewStatusCheck());
    form->MenuStatusBar->trigger();
    form->MenuToolbar->trigger();
    EXPECT_TRUE(toolbar->isVisible());
    EXPECT_TRUE(form->statusBar()->isVisible());
    EXPECT_TRUE(Options().ToolbarVisible() && Options().ViewStatusCheck());
}

TEST_F(BrowserCommandsTest, WhatIsThisShowsTheHelpOfTheNextClick)
{
    auto* toolbar = form->findChild<QToolBar*>("Toolbar");
    auto* search = toolbar->findChild<QToolButton*>("ButtonSearch");
    ASSERT_TRUE(search);
    // In help mode the next click shows help instead of running the button.
    form->EnterHelpMode();
    EXPECT_TRUE(form->InHelpMode());
    QTest::mouseClick(search, Qt::LeftButton);
    EXPECT_FALSE(form->InHelpMode());
    // The search button was clicked, but no search window opened; the help window did.
    EXPECT_FALSE(form->SearchWindow()) << "the click only asks for help";
    ASSERT_TRUE(form->HelpWindow());
    EXPECT_TRUE(form->HelpWindow()->isVisible());
    const std::pair<uint8_t, int> contexts[] = {
        {tbNew, 5000}, {tbSearch, 5010}, {tbCopyTo, 5051}, {tbSortSize, 5022}, {tbHelp, 5037}};
    // Each toolbar tag maps to its own help context, checked pair by pair.
    for (const auto& [tag, context] : contexts)
        EXPECT_EQ(TMainForm::ToolbarHelpContext(tag), context);
}

TEST_F(BrowserCommandsTest, CommandsFollowTheListSelectionAtOnce)
{
    form->OpenCatalogFiles({ShowcaseFile()}, false);
    HandleAll();
    TTreeNode* photos = Find(Catalog(), "Photos 2003");
    form->SelectNode(photos);
    form->activateWindow();
    form->ListView->setFocus();
    QApplication::processEvents();
    auto* view = form->findChild<QToolBar*>("Toolbar")->findChild<QToolButton*>("ButtonView");
    ASSERT_TRUE(view);
    const QModelIndex readme =
        form->ListModel()->index(form->ListModel()->RowOf(FindFile(photos, "README.TXT")), 0);
    const QModelIndex games =
        form->ListModel()->index(form->ListModel()->RowOf(Find(photos, "Games")->Data), 0);
    const auto select = [&](const QModelIndex& index) {
        form->ListView->selectionModel()->setCurrentIndex(
            index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    };

    // A click on a file: the list had the focus already, so only the selection changes.
    select(games);
    // With the folder selected, the View button is disabled.
    EXPECT_FALSE(view->isEnabled()) << "a folder cannot be viewed";
    // A click on readme's row: the list already had focus, so only the selection changes, and that
    // alone enables the file commands.
    QTest::mouseClick(form->ListView->viewport(), Qt::LeftButton, {},
                      form->ListView->visualRect(readme).center());
    ASSERT_EQ(form->ListView->currentIndex().row(), readme.row());
    EXPECT_TRUE(view->isEnabled());
    for (const TMainCommand c : {mcViewFile, mcLaunchFile, mcCopyTo})
        EXPECT_TRUE(form->CommandAction(c)->isEnabled()) << c;
    if (const QString shots = ScreenshotFolder(); !shots.isEmpty())
        Shoot(form.get(), shots, "main-file-selected");

    QTest::keyClick(form->ListView, Qt::Key_I, Qt::ControlModifier);
    ASSERT_EQ(runs.size(), 1u) << "Ctrl+I views the file";
    EXPECT_EQ(runs[0].Command, mcViewFile);
    EXPECT_EQ(runs[0].Item.File, FindFile(photos, "README.TXT"));

    // The keyboard moving back onto the folder disables them again.
    select(games);
    EXPECT_FALSE(view->isEnabled());
    EXPECT_FALSE(form->CommandAction(mcViewFile)->isEnabled());
}

} // namespace
