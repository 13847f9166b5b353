// The commands of the main window that add and update disks.

#include "gui/main/MainForm.h"

#include "gui/adddisk/AddDiskController.h"
#include "gui/search/FoundListModel.h"
#include "gui/search/SearchForm.h"
#include "gui/userlist/UserListForm.h"
#include "catalog/ItemRoutines.h"
#include "browser/BackItem.h"
#include "browser/DisplayText.h"
#include "diskops/DiskEditing.h"
#include "diskops/DiskTransfer.h"
#include "search/SearchGuard.h"

#include <QAbstractItemView>
#include <QAction>
#include <QMenu>
#include <QTreeView>

namespace quorvex
{

void TMainForm::CreateDiskActions()
{
    // The add-disk controller is created here, before any of these actions can fire.
    m_addDisk = std::make_unique<TAddDiskController>(m_workspace, *this);
    auto make = [this](const QString& text, const char* name) {
        auto* action = new QAction(text, this);
        action->setObjectName(QString::fromLatin1(name));
        // Each action passes itself, so AddDiskCommand can tell add from update and tree from
        // list.
        connect(action, &QAction::triggered, this, [this, action] { AddDiskCommand(action); });
        return action;
    };
    MenuAddDisk = make("&Add/Update Disk Image", "MenuAddDisk");
    MenuAddDisk->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    TreeMenuNewDisk = make("Add New Disk Image", "TreeMenuNewDisk");
    TreeMenuUpdateDisk = make("Update Disk Image", "TreeMenuUpdateDisk");
    ListMenuUpdateDisk = make("Update Disk Image", "ListMenuUpdateDisk");
    // Both delete actions get the same setup; the object name depends on which member is being
    // filled.
    for (QAction** action : {&TreeMenuDeleteDisk, &ListMenuDeleteDisk}) {
        *action = new QAction("Delete Disk", this);
        (*action)->setObjectName(action == &TreeMenuDeleteDisk ? "TreeMenuDeleteDisk"
                                                               : "ListMenuDeleteDisk");
        connect(*action, &QAction::triggered, this, [this, a = *action] { DeleteDiskCommand(a); });
    }
}

void TMainForm::SetUpItemHooks()
{
    TItemViewHooks hooks;
    // In the tree, both disks and catalogs can be renamed in place.
    hooks.CanRename = [this](const TItemRec* rec) {
        return !m_closing && rec && !IsBackItem(rec) &&
               (ItemIs(rec, ikDisk) || ItemIs(rec, ikCatalog));
    };
    hooks.Rename = [this](TItemRec* rec, const QString& text) { RenameItem(rec, text); };
    // Only disks can be dragged, and never a back item.
    hooks.CanDrag = [](const TItemRec* rec) {
        return rec && !IsBackItem(rec) && ItemIs(rec, ikDisk);
    };
    hooks.DragStarted = [this](const std::vector<TTreeNode*>& disks, bool fromList) {
        m_draggedDisks = disks;
        m_dragFromList = fromList;
    };
    hooks.CanDrop = [this](TTreeNode* target) {
        // A drop is accepted only on a catalog, and only if every dragged node is a disk that is
        // not already in that catalog.
        if (!target || !ItemIs(target->Data, ikCatalog) || m_draggedDisks.empty()) return false;
        for (TTreeNode* disk : m_draggedDisks)
            if (!disk || !ItemIs(disk->Data, ikDisk) || disk->Parent() == target) return false;
        return true;
    };
    hooks.Drop = [this](TTreeNode* target) {
        // The drag is still being finished by the view that started it: the move comes after.
        QMetaObject::invokeMethod(
            this,
            [this, target, disks = std::exchange(m_draggedDisks, {}), fromList = m_dragFromList] {
                MoveDisksTo(target, disks, fromList);
            },
            Qt::QueuedConnection);
    };
    m_treeModel->Hooks = hooks;
    // The tree has already received its copy. The list gets the same hooks, except that only disks
    // can be renamed there.
    hooks.CanRename = [this](const TItemRec* rec) {
        return !m_closing && rec && !IsBackItem(rec) && ItemIs(rec, ikDisk);
    };
    m_listModel->Hooks = hooks;
}

void TMainForm::RenameCommand(TCommandSource source)
{
    // The refresh makes MenuRename's enabled state and caption match the present focus before they
    // are checked below.
    RefreshCommands();
    TTreeNode* selected = SelectedNode();
    auto editInTree = [this](TTreeNode* node) {
        if (!node || !node->Data) return;
        if (node != SelectedNode()) SelectNode(node);
        DBTree->setFocus();
        DBTree->edit(m_treeModel->IndexOf(node));
    };
    // Returns false when the list's current row is not a disk, so the caller can fall back to the
    // tree.
    auto editInList = [this] {
        QAbstractItemView* view = CurrentListView();
        const QModelIndex current = view->currentIndex();
        TItemRec* rec = m_listModel->Item(current.row());
        if (!rec || IsBackItem(rec) || !ItemIs(rec, ikDisk)) return false;
        view->setFocus();
        view->edit(m_listModel->index(current.row(), 0));
        return true;
    };
    switch (source) {
    case TCommandSource::TreeMenu:
        if (selected && (ItemIs(selected->Data, ikDisk) || ItemIs(selected->Data, ikCatalog)))
            editInTree(selected);
        return;
    case TCommandSource::ListMenu:
        editInList();
        return;
    case TCommandSource::Main:
        break;
    }
    if (!MenuRename->isEnabled() || !selected) return;
    if (ItemIs(selected->Data, ikCatalog)) {
        // A catalog is edited in the list only when the list has focus and the tree does not;
        // otherwise it is edited in the tree.
        if (focusWidget() == DBTree || !ListHasFocus() || !editInList()) editInTree(selected);
        return;
    }
    // For any other node the rename goes to its owning disk. For example, a folder selected in the
    // tree renames the disk that holds it.
    editInTree(OwningDisk(selected));
}

void TMainForm::RenameItem(TItemRec* rec, const QString& text)
{
    if (!rec || !rec->Node) return;
    TTreeNode* node = rec->Node;
    const bool disk = ItemIs(rec, ikDisk);
    // Text that is blank after trimming is stored as empty.
    const std::string stored = StoredText(text.trimmed().isEmpty() ? QString() : text);
    // If the rename is refused, nothing is refreshed.
    if (!(disk ? RenameDisk(node, stored) : RenameCatalog(node, stored))) return;
    if (disk) {
        // A renamed disk may change its place, so its siblings are sorted again, and so is the
        // main list when it shows that catalog.
        SortTreeChildren(node->Parent());
        if (m_shownNode == node->Parent()) SortMainList(true);
    }
    m_listModel->RefreshAll();
    ItemChanged(rec);
    CatalogsChanged(); // the search window's scope tree names the disks
    RefreshCommands();
}

void TMainForm::MoveDisksTo(TTreeNode* targetCatalog, std::vector<TTreeNode*> disks, bool fromList)
{
    if (!targetCatalog || disks.empty() || m_closing) return;
    // Moving is refused while a search runs.
    if (RefuseWhileSearching(m_tree.Context(), TSearchBlocked::RemoveDisk)) return;
    TTreeNode* previous = SelectedNode();
    Progress().SetStatus("Moving disks, please wait...", StatusBusy);
    Progress().ShowWait("Moving disks to selected catalog...", false, false);
    Progress().ShowWaitWindow();
    ++m_busy;
    TTreeNode* moved = nullptr;
    for (TTreeNode* disk : disks) {
        Progress().SetWaitText("Moving disk \"" + DisplayText(disk->Text) + "\"...");
        // If the earlier selection is this disk or lies inside it, it is forgotten, because the
        // transfer removes that node.
        for (TTreeNode* p = previous; p; p = p->Parent())
            if (p == disk) previous = nullptr; // its node goes
        TTreeNode* result = TransferDisk(disk, targetCatalog, true);
        if (!result) break; // refused or failed: the message has been shown
        moved = result;
    }
    // The busy count never drops below zero.
    m_busy = std::max(0, m_busy - 1);
    CatalogsChanged();
    SortTreeChildren(targetCatalog);
    DBTree->expand(m_treeModel->IndexOf(targetCatalog));
    // After a tree drag, the last moved disk is selected. After a list drag, or when nothing
    // moved, the old selection returns and the list is refilled by clearing m_shownNode.
    if (!fromList && moved) {
        SelectNode(moved);
    } else {
        if (previous) SelectNode(previous);
        m_shownNode = nullptr;
        ShowNodeContents(SelectedNode());
    }
    Progress().CloseWait();
    Progress().SetStatus({}, 0);
    RefreshCommands();
}

void TMainForm::AddDiskCommand(QAction* sender)
{
    if (!m_addDisk || RefuseWhileSearching(m_tree.Context(), TSearchBlocked::UpdateCatalog)) return;
    // Runs once the menu has closed.
    QMetaObject::invokeMethod(
        this,
        [this, sender] {
            // The main menu and the tree's new-disk action add a disk. The update actions take the
            // disk from the list's current row or from the tree selection's owning disk, and do
            // nothing when there is none.
            const bool add = sender == MenuAddDisk || sender == TreeMenuNewDisk;
            TTreeNode* disk = nullptr;
            if (!add) {
                if (sender == ListMenuUpdateDisk) {
                    TItemRec* rec = m_listModel->Item(CurrentListView()->currentIndex().row());
                    if (ItemIs(rec, ikDisk)) disk = rec->Node;
                } else if (TTreeNode* node = SelectedNode()) {
                    disk = OwningDisk(node);
                }
                if (!disk) return;
            }
            m_addDisk->Run(add ? TAddDiskMode::Add : TAddDiskMode::Update, disk);
            CatalogsChanged(); // the search window's scope tree lists the disks
        },
        Qt::QueuedConnection);
}

void TMainForm::DeleteDiskCommand(QAction* sender)
{
    TTreeNode* disk = nullptr;
    // The tree action deletes only when the selected node itself is a disk.
    if (sender == ListMenuDeleteDisk) {
        TItemRec* rec = m_listModel->Item(CurrentListView()->currentIndex().row());
        if (ItemIs(rec, ikDisk)) disk = rec->Node;
    } else if (TTreeNode* node = SelectedNode(); node && ItemIs(node->Data, ikDisk)) {
        disk = node;
    }
    if (!disk || !DeleteDisk(disk, true)) return;
    // A list of the catalog's disks was emptied when the disk went; it is filled again.
    if (!m_shownNode) ShowNodeContents(SelectedNode());
    CatalogsChanged();
    RefreshCommands();
}

void TMainForm::DisksChanged(TTreeNode* catalog)
{
    if (m_closing) return;
    SortTreeChildren(catalog);
    CatalogsChanged();
    TTreeNode* shown = m_shownNode;
    // Here the refill falls back to the tree selection when nothing was shown.
    m_shownNode = nullptr; // filled again: disks may have come, gone or changed their names
    ShowNodeContents(shown ? shown : SelectedNode());
    RefreshCommands();
}

void TMainForm::ItemChanged(TItemRec* rec)
{
    if (m_closing || !rec) return;
    // The item is refreshed in every view that can show it: the main list, the search results and
    // an open user list.
    m_listModel->RefreshAll();
    if (TSearchForm* search = SearchWindow()) search->FoundModel()->RefreshAll();
    if (TUserListForm* userList = m_workspace.Windows().UserList.Existing()) userList->RefreshAll();
    RefreshStatus();
}

} // namespace quorvex
