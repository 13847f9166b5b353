// The main window's browsing: filling the list from the tree's selection, opening items,
// going back, view styles, sorting and the status bar texts.

#include "gui/settings/ColumnsForm.h"
#include "gui/desktop/GuiProgress.h"
#include "gui/common/IconCells.h"
#include "gui/main/MainForm.h"
#include "gui/search/SearchForm.h"
#include "gui/common/SortInterrupt.h"
#include "gui/common/StatusItemLabel.h"
#include "gui/common/ToolIcons.h"
#include "browser/BrowserOptions.h"
#include "browser/DisplayText.h"
#include "browser/ItemText.h"
#include "catalog/CatalogReader.h"
#include "catalog/ItemRoutines.h"
#include "platform/Prompt.h"

#include <QApplication>
#include <QDate>
#include <QLocale>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QStackedWidget>
#include <QStyle>
#include <QTreeView>

#include <algorithm>

namespace quorvex
{

TTreeNode* TMainForm::SelectedNode() const
{
    const QModelIndex current = DBTree->selectionModel()->currentIndex();
    return current.isValid() ? m_treeModel->Node(current) : nullptr;
}

// Clears m_shownNode before the change so that the refill below is never skipped as showing the
// same node. While setCurrentIndex runs, m_busy is raised and m_programSelecting is true, so any
// TreeSelectionChanged reached during the change returns at once. The refill then happens once,
// here, and only if m_busy is back at zero. When a caller such as RunOpenRequest holds m_busy,
// that caller does the refill itself. The decrement is clamped because ListUpdateTimerFired may
// already have reset m_busy to zero.
void TMainForm::SelectNode(TTreeNode* node)
{
    m_shownNode = nullptr; // a selection made by the program always refills the list
    const QModelIndex index = m_treeModel->IndexOf(node);
    m_programSelecting = true;
    ++m_busy;
    DBTree->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_busy = std::max(0, m_busy - 1);
    m_programSelecting = false;
    if (index.isValid()) DBTree->scrollTo(index);
    if (m_busy == 0) TreeSelectionChanged();
}

// Returns at once while m_busy is raised. If the list update timer is already running, it is
// restarted, which pushes its firing back. A folder gets its subfolders browsed before its
// contents are shown. A catalog error is reported, but the list is still filled. ShowNodeContents
// itself skips the fill when the node is already the shown one.
void TMainForm::TreeSelectionChanged()
{
    if (m_busy > 0) return;
    if (ListUpdateTimer->isActive()) ListUpdateTimer->start();
    TTreeNode* node = SelectedNode();
    if (node && node->Data && ItemIs(node->Data, ikFolder)) {
        try {
            BrowseSubfolders(node);
        } catch (const std::exception& e) {
            Prompt().Inform("Catalog error", QString::fromUtf8(e.what()), TPromptIcon::Error);
        }
    }
    ShowNodeContents(node);
    RefreshCommands();
    RefreshStatus();
}

// The timer is stopped first. While a sort can still be interrupted it is restarted, so the check
// runs again later. A tree selection that differs from the shown node means a refill was dropped
// while m_busy was held. m_busy is therefore forced to zero and the refill is done now.
void TMainForm::ListUpdateTimerFired()
{
    ListUpdateTimer->stop();
    if (TSortInterrupt::Active()) {
        ListUpdateTimer->start();
        return;
    }
    if (SelectedNode() != m_shownNode) {
        m_busy = 0;
        TreeSelectionChanged();
    }
    RefreshCommands();
    RefreshStatus();
}

// Disk lists and file lists each keep their own sort key, while the reverse flag is shared by
// both. A key chosen for disks therefore leaves the file key untouched.
TSortContext TMainForm::SortContextFor(bool diskList) const
{
    TSortContext ctx;
    ctx.Key = diskList ? m_diskKey : m_fileKey;
    ctx.Reverse = m_reverse;
    ctx.ArchivesAsFolders = Browsing().ArchivesSortCheck;
    return ctx;
}

// A selected catalog node lists its disks. Any other selected node counts as a file list, and so
// does a node without a record.
bool TMainForm::ListShowsDisks() const
{
    TTreeNode* node = SelectedNode();
    // With nothing selected the sort controls follow the columns the empty list shows.
    return node ? node->Data && ItemIs(node->Data, ikCatalog) : m_listModel->Columns() == csDisks;
}

int TMainForm::CurrentSortKey() const
{
    return ListShowsDisks() ? m_diskKey : m_fileKey;
}

// Maps the model's current column set to the list id under which the column settings keep their
// headings and widths.
int TMainForm::ColumnListShown() const
{
    return m_listModel->Columns() == csDisks ? clDisks : clFiles;
}

// Both column sets share the single ListView. Each set is registered with its headings, a
// default-width callback and a predicate telling whether that set is the one shown. The settings
// can then save and apply only the visible set. CreateView opens the search window when its list's
// columns are asked for. Connecting modelReset makes the size column grow after every refill.
void TMainForm::AttachColumnViews()
{
    for (const TColumnSet set : {csDisks, csFiles}) {
        QStringList headings;
        for (int field = 0; field < TItemListModel::ColumnCountOf(set); ++field)
            headings << TItemListModel::ColumnTitle(set, field);
        const int list = set == csDisks ? clDisks : clFiles;
        m_workspace.Columns().SetHeadings(list, headings);
        m_workspace.Columns().Attach(
            list, ListView, [this, set](int column) { return AutoColumnWidth(set, column); },
            [this, set] { return m_listModel->Columns() == set; });
    }
    m_workspace.Columns().CreateView = [this](int list) {
        if (list == clSearch) m_workspace.Windows().Search.Window();
    };
    m_workspace.Columns().Apply(ColumnListShown());
    connect(m_listModel, &QAbstractItemModel::modelReset, this, &TMainForm::FitSizeColumn);
}

// Both sets are saved before they are detached. CreateView is cleared so the callback, which
// captures this, can no longer be called.
void TMainForm::DetachColumnViews()
{
    m_workspace.Columns().Save(clDisks);
    m_workspace.Columns().Save(clFiles);
    m_workspace.Columns().Detach(clDisks);
    m_workspace.Columns().Detach(clFiles);
    m_workspace.Columns().CreateView = nullptr;
}

// Columns outside the set give width 0. The tables hold seven and eight entries, so ColumnCountOf
// must not exceed those counts for either set.
int TMainForm::AutoColumnWidth(TColumnSet set, int column) const
{
    static const int diskDefaults[] = {150, 115, 120, 80, 80, 150, 260};
    static const int fileDefaults[] = {170, 45, 75, 80, 60, 45, 190, 90};
    if (column < 0 || column >= TItemListModel::ColumnCountOf(set)) return 0;
    if (set == csDisks) return diskDefaults[column];
    int width = fileDefaults[column];
    // A date of two-digit day and a long month name, in the system's short format, must fit the
    // date column at its default width whatever the font.
    if (column == 3) {
        // The sample is formatted in the system locale's short format. The larger of the default
        // and the measured text plus 16 pixels wins; with default 80 and text 70 pixels wide, the
        // width is 86.
        const QString sample = QLocale::system().toString(QDate(2026, 9, 28), QLocale::ShortFormat);
        width = std::max(width, ListView->fontMetrics().horizontalAdvance(sample) + 16);
    }
    return width;
}

// Only file lists with a visible size column are touched, and the column only ever grows. When
// SizeColumnWidth returns 0, no section is smaller than that, so nothing changes.
void TMainForm::FitSizeColumn()
{
    if (m_listModel->Columns() != csFiles || ListView->header()->isSectionHidden(fdSize)) return;
    const int width = SizeColumnWidth();
    if (ListView->header()->sectionSize(fdSize) < width)
        ListView->header()->resizeSection(fdSize, width);
}

// A modal dialog on the shared column settings, opened on the given list.
void TMainForm::ShowColumnsSetup(int list)
{
    TColumnsForm form(m_workspace.Columns(), this);
    form.Activate(list);
    form.exec();
}

// The width is the text of the largest size in full, plus twice the style's focus frame margin,
// plus 12. With a 50-pixel text and a margin of 2, that gives 50 + 4 + 12 = 66.
int TMainForm::SizeColumnWidth() const
{
    // Sizes in full are as wide as their digits: the largest one is the widest text.
    if (Browsing().FormattedSizesCheck) return 0;
    const int64_t largest = m_listModel->Sizes().Largest;
    const int margin =
        2 * ListView->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, ListView) + 12;
    return ListView->fontMetrics().horizontalAdvance(ListSizeText(largest, false)) + margin;
}

// A null node always refills, using the tree's current selection. The list is built from the
// optional back item, then the node's child records, then, for anything but a catalog, the chain
// of file records linked through Next after the node's record. A catalog therefore lists only its
// disks. Setting m_shownNode before loading makes a nested call for the same node return at once.
void TMainForm::ShowNodeContents(TTreeNode* node)
{
    if (node && node == m_shownNode) return;
    Progress().SetStatus(QStringLiteral("Loading files..."), 2);
    setUpdatesEnabled(false);
    if (!node) node = SelectedNode();
    m_shownNode = node;
    std::vector<TItemRec*> store;
    TColumnSet columns = csDisks; // with nothing selected the list is a disk list
    if (node && node->Data) {
        const bool catalog = ItemIs(node->Data, ikCatalog);
        columns = catalog ? csDisks : csFiles;
        try {
            LoadFiles(node);
        } catch (const std::exception& e) {
            Prompt().Inform("Catalog error", QString::fromUtf8(e.what()), TPromptIcon::Error);
        }
        int fileCount = 0;
        if (auto* folder = AsFolder(node->Data))
            fileCount = folder->FileCount;
        else if (auto* disk = AsDisk(node->Data))
            fileCount = disk->FileCount;
        // Room is reserved for every child, every counted file and the back item; a negative file
        // count is treated as 0.
        store.reserve(size_t(node->Count()) + size_t(std::max(0, fileCount)) + 1);
        if (AsFolder(node->Data) && Browsing().ShowPrevCheck) {
            m_back.Prepare(node);
            store.push_back(m_back.Rec());
        }
        for (const auto& child : node->Children())
            if (child->Data) store.push_back(child->Data);
        if (!catalog)
            for (TFileRec* f = node->Data->Next; f; f = f->Next)
                store.push_back(f);
        // The list sort can be interrupted, and the tree's children are then sorted to the same
        // order.
        TSortInterrupt interrupt(m_tree.Context());
        SortList(store, SortContextFor(catalog), [&interrupt] { return interrupt(); });
        SortTreeChildren(node);
    }
    // The model's reset takes the columns of the set being left and lays out the new set.
    m_listModel->SetStore(std::move(store), columns);
    RefreshSortControls();
    // BackOneLevel sets this record so the folder just left is selected in its parent's list; it
    // is cleared after one use.
    if (m_selectAfterFill) {
        SelectListRow(m_listModel->RowOf(m_selectAfterFill));
        m_selectAfterFill = nullptr;
    }
    setUpdatesEnabled(true);
    Progress().SetStatus({}, 0);
}

// Negative rows are ignored, such as a record RowOf did not find. The selection is set through
// ListView's selection model, and the view currently shown is scrolled.
void TMainForm::SelectListRow(int row)
{
    if (row < 0) return;
    const QModelIndex index = m_listModel->index(row, 0);
    ListView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                           QItemSelectionModel::Rows);
    CurrentListView()->scrollTo(index);
}

// Does nothing with fewer than two children. If any child lacks a record it gives up rather than
// reorder only part of them. The records are sorted with the list's context, without interruption,
// and mapped back through each record's Node to give the new child order.
void TMainForm::SortTreeChildren(TTreeNode* node)
{
    if (!node || node->Count() < 2) return;
    std::vector<TItemRec*> recs;
    recs.reserve(size_t(node->Count()));
    for (const auto& child : node->Children())
        if (child->Data) recs.push_back(child->Data);
    if (recs.size() != size_t(node->Count())) return;
    SortList(recs, SortContextFor(ItemIs(node->Data, ikCatalog)));
    std::vector<TTreeNode*> order;
    order.reserve(recs.size());
    for (TItemRec* r : recs)
        order.push_back(r->Node);
    m_tree.ReorderChildren(node, order);
}

// The back item goes up one level. A folder or disk is entered only when its node is a child of
// the selected node: folders are browsed first, the parent is expanded, the child is selected and
// the first row is made current. Focus returns to the list in either case. Anything else is
// treated as a file.
void TMainForm::OpenListItem(int row)
{
    TItemRec* rec = m_listModel->Item(row);
    if (!rec) return;
    if (ItemIs(rec, ikFolder) || ItemIs(rec, ikDisk)) {
        if (IsBackItem(rec)) {
            BackOneLevel();
            return;
        }
        TTreeNode* child = rec->Node;
        if (child && child->Parent() == SelectedNode()) {
            if (ItemIs(rec, ikFolder)) {
                try {
                    BrowseSubfolders(child);
                } catch (const std::exception& e) {
                    Prompt().Inform("Catalog error", QString::fromUtf8(e.what()),
                                    TPromptIcon::Error);
                }
            }
            DBTree->expand(m_treeModel->IndexOf(child->Parent()));
            SelectNode(child);
            SelectListRow(0);
        }
        CurrentListView()->setFocus();
        return;
    }
    RunFileDoubleClick();
}

// Does nothing at the top, where the parent has no record. The node being left is remembered so
// the parent's refill selects it. Focus is saved before SelectNode and restored after it.
void TMainForm::BackOneLevel()
{
    TTreeNode* node = SelectedNode();
    TTreeNode* parent = node ? node->Parent() : nullptr;
    if (!parent || !parent->Data) return;
    if (ItemIs(parent->Data, ikFolder)) {
        try {
            BrowseSubfolders(parent);
        } catch (const std::exception& e) {
            Prompt().Inform("Catalog error", QString::fromUtf8(e.what()), TPromptIcon::Error);
        }
    }
    m_selectAfterFill = node->Data;
    QWidget* focused = QApplication::focusWidget();
    SelectNode(parent);
    if (focused) focused->setFocus();
}

// The window is brought forward and each ancestor that has a record is expanded before the node is
// selected. processEvents lets pending events run before a file's row is looked up and selected in
// the new list. Other items leave focus on the tree.
void TMainForm::LocateItem(TItemRec* rec)
{
    if (!rec) return;
    raise();
    activateWindow();
    TTreeNode* node = rec->Node;
    if (!node) return;
    for (TTreeNode* p = node->Parent(); p && p->Data; p = p->Parent())
        DBTree->expand(m_treeModel->IndexOf(p));
    SelectNode(node);
    QApplication::processEvents();
    if (ItemIs(rec, ikFile)) {
        ListView->selectionModel()->clearSelection();
        SelectListRow(m_listModel->RowOf(rec));
        CurrentListView()->setFocus();
    } else {
        DBTree->setFocus();
    }
}

QAbstractItemView* TMainForm::CurrentListView() const
{
    return m_viewStyle == vsDetails ? static_cast<QAbstractItemView*>(ListView) : IconView;
}

// An out-of-range style falls back to details. Icon styles also set the model's large-icon flag
// and the cell style. Of the four view actions, only the one matching the style stays checked.
void TMainForm::SetViewStyle(int style)
{
    if (style < vsLargeIcons || style > vsDetails) style = vsDetails;
    const bool hadFocus = ListHasFocus();
    setUpdatesEnabled(false);
    m_viewStyle = style;
    if (style == vsDetails) {
        m_listStack->setCurrentWidget(ListView);
    } else {
        m_listStack->setCurrentWidget(IconView);
        m_listModel->SetLargeIcons(style == vsLargeIcons);
        m_iconCells->SetStyle(style);
    }
    setUpdatesEnabled(true);
    if (hadFocus) CurrentListView()->setFocus();
    for (int i = 0; i < 4; ++i)
        ViewActions[size_t(i)]->setChecked(i == m_viewStyle);
}

// Rows are read from ListView's selection model; rows with no record are skipped.
std::vector<TItemRec*> TMainForm::SelectedListItems() const
{
    std::vector<TItemRec*> items;
    for (const QModelIndex& i : ListView->selectionModel()->selectedRows())
        if (TItemRec* rec = m_listModel->Item(i.row())) items.push_back(rec);
    return items;
}

// Choosing the key already in use only refreshes the controls, so its action shows checked again.
// Otherwise the key is stored for the kind of list shown and a full sort follows.
void TMainForm::SortCommand(int key)
{
    if (key == CurrentSortKey()) {
        RefreshSortControls();
        return;
    }
    const bool diskList = ListShowsDisks();
    (diskList ? m_diskKey : m_fileKey) = key;
    SortMainList(true);
}

// The header section index is used directly as the sort key. Clicking the sorted column reverses
// the order; any other column sorts by that column.
void TMainForm::HeaderClicked(int section)
{
    if (section == CurrentSortKey())
        ToggleReverse();
    else
        SortCommand(section);
}

// Reversing only flips the present order, with no new sort.
void TMainForm::ToggleReverse()
{
    m_reverse = !m_reverse;
    SortMainList(false);
}

// With no catalogs open, only the controls are refreshed. A copy of the store is sorted or
// reversed and handed back through Reordered. The selected node's tree children are then sorted to
// match the list.
void TMainForm::SortMainList(bool resort)
{
    if (m_tree.Count() == 0) {
        RefreshSortControls();
        return;
    }
    Progress().SetStatus("Sorting " + QString::number(m_listModel->rowCount()) +
                             " files, please wait...",
                         StatusBusy);
    std::vector<TItemRec*> store = m_listModel->Store();
    const bool diskList = ListShowsDisks();
    if (resort) {
        TSortInterrupt interrupt(m_tree.Context());
        SortList(store, SortContextFor(diskList), [&interrupt] { return interrupt(); });
    } else {
        ReverseList(store);
    }
    m_listModel->Reordered(store); // selection and focus follow their records
    const QModelIndex current = ListView->selectionModel()->currentIndex();
    if (current.isValid()) CurrentListView()->scrollTo(current);
    SortTreeChildren(SelectedNode());
    RefreshSortControls();
    Progress().SetStatus({}, 0);
}

// All six arrange actions, the four sort buttons and the reverse command follow the current list
// kind and key. They are disabled when the list is empty. The header shows a sort indicator only
// when the key is a column of the current set.
void TMainForm::RefreshSortControls()
{
    const bool diskList = ListShowsDisks();
    const int key = diskList ? m_diskKey : m_fileKey;
    const bool any = m_listModel->rowCount() > 0;
    static const char* const fileArrange[] = {"Filename", "Extension", "Size",
                                              "Date",     "Time",      "Attributes"};
    static const char* const diskArrange[] = {"Disk Name", "Media Type", "Volume Label",
                                              "Capacity",  "Free Space", "Update Date"};
    for (int i = 0; i < 6; ++i) {
        QAction* a = ArrangeActions[size_t(i)];
        a->setText(QString("Arrange by &") + (diskList ? diskArrange[i] : fileArrange[i]));
        a->setChecked(i == key);
        a->setEnabled(any);
    }
    const QString tips[] = {"Sort by Name", diskList ? "Sort by Media Type" : "Sort by Extension",
                            "Sort by Size", diskList ? "Sort by Free Space" : "Sort by Date"};
    for (int i = 0; i < 4; ++i) {
        QAction* b = SortButtons[size_t(i)];
        b->setToolTip(tips[i]);
        b->setChecked(i == key);
        b->setEnabled(any);
    }
    SortButtons[1]->setIcon(ToolIcon(diskList ? tiSortMedia : tiSortExt));
    SortButtons[3]->setIcon(ToolIcon(diskList ? tiSortFree : tiSortDate));
    MenuReverse->setChecked(m_reverse);
    MenuReverse->setEnabled(any);
    if (key < m_listModel->columnCount()) {
        ListView->header()->setSortIndicatorShown(true);
        ListView->header()->setSortIndicator(key,
                                             m_reverse ? Qt::DescendingOrder : Qt::AscendingOrder);
    } else {
        ListView->header()->setSortIndicatorShown(false);
    }
}

// Panel 0 shows the state of the catalog owning the selection, and Save is enabled only for a
// modified catalog. Panel 1 is kept while it shows an operation. Otherwise it describes the list's
// current item when the list has focus, else the selected tree node. A text starting with the name
// is split: "a.txt 12 KB" with name "a.txt" becomes "a.txt" and " 12 KB". Panel 2 totals the
// selection, or the whole list when nothing is selected.
void TMainForm::RefreshStatus()
{
    if (m_closing) return;
    TTreeNode* node = SelectedNode();
    TCatalogRec* cat = OwningCatalogRec(node);
    const QString indicator = !cat ? "Empty" : cat->Modified ? "Modified" : "Loaded";
    StatusPanels[0]->setText(indicator);
    MenuSave->setEnabled(indicator == "Modified");
    if (!m_statusShowsOperation) {
        TItemRec* rec = nullptr;
        QString name;
        if (ListHasFocus()) {
            rec = m_listModel->Item(ListView->selectionModel()->currentIndex().row());
            if (rec) name = ItemName(rec);
        } else if (node && node->Data) {
            rec = node->Data;
            name = DisplayText(node->Text);
        }
        const QString item = StatusItemText(rec, name);
        const bool named = !name.isEmpty() && item.startsWith(name);
        static_cast<TStatusItemLabel*>(StatusPanels[1])
            ->SetItemText(named ? name : QString(), named ? item.mid(name.size()) : item);
    }
    const std::vector<TItemRec*> selected = SelectedListItems();
    StatusPanels[2]->setText(
        selected.empty() ? ListTotals(m_listModel->rowCount(), m_listModel->Sizes().Sum, false)
                         : ListTotals(selected, true));
}

// Catalog-wide commands need at least one open catalog. Back needs a selected node with a record
// that is not a catalog. View styles need rows in the list.
void TMainForm::RefreshCommands()
{
    if (m_closing) return;
    const bool anyCatalog = m_tree.Count() > 0;
    for (QAction* a : {MenuSaveAs, MenuClose, MenuCloseAll, MenuAddDisk})
        a->setEnabled(anyCatalog);
    TTreeNode* node = SelectedNode();
    MenuBack->setEnabled(node && node->Data && !ItemIs(node->Data, ikCatalog));
    const bool items = m_listModel->rowCount() > 0;
    for (QAction* a : ViewActions)
        a->setEnabled(items);
    RefreshItemCommands();
    RefreshSortControls();
    RefreshSearchCommands();
    RefreshStatus();
}

} // namespace quorvex
