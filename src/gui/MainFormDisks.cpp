// The commands of the main window that add and update disks.

#include "MainForm.h"

#include "AddDiskController.h"
#include "FoundListModel.h"
#include "SearchForm.h"
#include "catalog/ItemRoutines.h"
#include "diskops/DiskEditing.h"
#include "search/SearchGuard.h"

#include <QAbstractItemView>
#include <QAction>
#include <QMenu>

namespace quorvex
{

void TMainForm::CreateDiskActions()
{
    // Created before the actions, since AddDiskCommand does nothing while the controller is
    // missing.
    m_addDisk = std::make_unique<TAddDiskController>(m_workspace, *this);
    auto make = [this](const QString& text, const char* name) {
        auto* action = new QAction(text, this);
        action->setObjectName(QString::fromLatin1(name));
        // The four add and update actions share one handler, which tells them apart by the action
        // passed in.
        connect(action, &QAction::triggered, this, [this, action] { AddDiskCommand(action); });
        return action;
    };
    MenuAddDisk = make("&Add/Update Disk Image", "MenuAddDisk");
    MenuAddDisk->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    MenuAddDisk->setIcon(m_icons.Icon(siCdRom));
    TreeMenuNewDisk = make("Add New Disk Image", "TreeMenuNewDisk");
    TreeMenuUpdateDisk = make("Update Disk Image", "TreeMenuUpdateDisk");
    ListMenuUpdateDisk = make("Update Disk Image", "ListMenuUpdateDisk");
    // The two delete actions are built in a loop; each object name is chosen by which member is
    // being filled.
    for (QAction** action : {&TreeMenuDeleteDisk, &ListMenuDeleteDisk}) {
        *action = new QAction("Delete Disk", this);
        (*action)->setObjectName(action == &TreeMenuDeleteDisk ? "TreeMenuDeleteDisk"
                                                               : "ListMenuDeleteDisk");
        // The action itself is captured by value, as the loop's pointer to the member does not
        // outlive the iteration.
        connect(*action, &QAction::triggered, this, [this, a = *action] { DeleteDiskCommand(a); });
    }
    m_fileMenu->insertAction(m_recentSeparator, MenuAddDisk);
    // The separator goes before the action, so the action must already be in the menu; the result
    // is separator, MenuAddDisk, then m_recentSeparator.
    m_fileMenu->insertSeparator(MenuAddDisk);
}

void TMainForm::AddDiskCommand(QAction* sender)
{
    // The search check runs before queuing, so a refused command never reaches the controller.
    if (!m_addDisk || RefuseWhileSearching(m_tree.Context(), TSearchBlocked::UpdateCatalog)) return;
    // Runs once the menu has closed.
    QMetaObject::invokeMethod(
        this,
        [this, sender] {
            // MenuAddDisk and TreeMenuNewDisk add a disk; the two update actions need an existing
            // one.
            const bool add = sender == MenuAddDisk || sender == TreeMenuNewDisk;
            TTreeNode* disk = nullptr;
            if (!add) {
                if (sender == ListMenuUpdateDisk) {
                    // With no current row the index gives -1, for which Item returns null.
                    TItemRec* rec = m_listModel->Item(CurrentListView()->currentIndex().row());
                    if (ItemIs(rec, ikDisk)) disk = rec->Node;
                } else if (TTreeNode* node = SelectedNode()) {
                    // From the tree, the disk updated is the one OwningDisk finds for the selected
                    // node.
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
    if (sender == ListMenuDeleteDisk) {
        TItemRec* rec = m_listModel->Item(CurrentListView()->currentIndex().row());
        if (ItemIs(rec, ikDisk)) disk = rec->Node;
    } else if (TTreeNode* node = SelectedNode(); node && ItemIs(node->Data, ikDisk)) {
        disk = node;
    }
    // Nothing happens without a disk or when DeleteDisk returns false.
    if (!disk || !DeleteDisk(disk, true)) return;
    // A list of the catalog's disks was emptied when the disk went; it is filled again.
    if (!m_shownNode) ShowNodeContents(SelectedNode());
    CatalogsChanged();
    RefreshCommands();
}

void TMainForm::DisksChanged(TTreeNode* catalog)
{
    if (m_closing) return;
    // Sorted again, as disks may have been added or renamed.
    SortTreeChildren(catalog);
    CatalogsChanged();
    TTreeNode* shown = m_shownNode;
    m_shownNode = nullptr; // filled again: disks may have come, gone or changed their names
    // The node shown before is filled again if there was one, else the selected node.
    ShowNodeContents(shown ? shown : SelectedNode());
    RefreshCommands();
}

void TMainForm::ItemChanged(TItemRec* rec)
{
    if (m_closing || !rec) return;
    // Whole lists are refreshed rather than one row, so every row showing rec is redrawn; the
    // search window's list only when that window exists.
    m_listModel->RefreshAll();
    if (m_search) m_search->FoundModel()->RefreshAll();
    RefreshStatus();
}

} // namespace quorvex
