// The main window's user list commands: "View User List", "Add to User List" (also by dragging
// items from the tree and the list to the user list), "Set Category and Flags", and the user
// list window (made on first use by its factory, MainFormWindows.cpp).

#include "gui/main/MainForm.h"

#include "gui/common/DialogOwner.h"
#include "gui/search/SearchForm.h"
#include "gui/items/SetCatForm.h"
#include "gui/userlist/UserListForm.h"
#include "browser/BackItem.h"
#include "catalog/ItemRoutines.h"
#include "config/ColumnLayouts.h"
#include "retrieve/ItemPlace.h"
#include "userlist/UserList.h"

#include <QAction>
#include <QApplication>
#include <QListView>
#include <QTreeView>

namespace quorvex
{

namespace
{

// The selection a command acts on: the list's selected items, else the current item.
std::vector<TItemRec*> CommandItems(const TCurrentItem& current,
                                    const std::vector<TItemRec*>& selection)
{
    if (!selection.empty()) return selection;
    TItemRec* rec = RecordOf(current);
    return rec ? std::vector<TItemRec*>{rec} : std::vector<TItemRec*>{};
}

} // namespace

void TMainForm::CreateUserListCommands()
{
    TWindowFactory<TUserListForm>& userList = m_workspace.Windows().UserList;
    SetCommandHandler(
        mcViewUserList,
        [&userList](const TCurrentItem&, const std::vector<TItemRec*>&) { userList.Show(); });

    SetCommandHandler(mcAddToUserList,
                      [this](const TCurrentItem& current, const std::vector<TItemRec*>& selection) {
                          TSearchForm* search = SearchWindow();
                          if (search && QApplication::activeWindow() == search) {
                              search->AddToUserListClick();
                              return;
                          }
                          m_workspace.Core().UserList().AddItems(CommandItems(current, selection));
                          RefreshCommands();
                      });

    SetCommandHandler(mcSetCategory, [this, &userList](const TCurrentItem& current,
                                                       const std::vector<TItemRec*>& selection) {
        const std::vector<TItemRec*> items = CommandItems(current, selection);
        if (items.empty()) return;
        const TSetCategoryOutcome outcome = RunSetCategories(items, Prompt(), DialogOwner(this));
        if (outcome.Changed) ItemChanged(items.front());
        if (outcome.SetupRequested) {
            MenuCategoriesClick(current.Node ? current.Node : SelectedNode());
            if (TUserListForm* window = userList.Existing()) window->RefreshAll();
        }
    });

    // Items dragged from the tree or the list to the user list: the drop runs this window's
    // "Add to User List" on the selection the drag started from.
    auto dragSource = [this](TCommandSource source) {
        return TItemDragSource{[this, source] {
                                   RefreshCommands();
                                   QAction* action = CommandAction(mcAddToUserList, source);
                                   return action && action->isEnabled();
                               },
                               [this, source] { RunCommand(mcAddToUserList, source); }};
    };
    m_listModel->Hooks.CanDragItem = [](const TItemRec* rec) {
        return rec && !IsBackItem(rec) && !ItemIs(rec, ikCatalog);
    };
    m_listModel->Hooks.UserListDrag = dragSource(TCommandSource::ListMenu);
    m_treeModel->Hooks.CanDragItem = [](const TItemRec* rec) {
        return rec && !ItemIs(rec, ikCatalog);
    };
    m_treeModel->Hooks.UserListDrag = dragSource(TCommandSource::TreeMenu);
    ListView->setDragEnabled(true);
    IconView->setDragEnabled(true);
    // The tree also takes the disks dragged onto its catalogs.
    DBTree->setDragDropMode(QAbstractItemView::DragDrop);

    // With no catalog left the command goes, and the window with it.
    QAction* view = CommandAction(mcViewUserList);
    connect(view, &QAction::changed, this, [view, &userList] {
        if (view->isEnabled()) return;
        if (TUserListForm* window = userList.Existing()) window->hide();
    });

    // The column setup reads the user list's columns from its window.
    auto createView = m_workspace.Columns().CreateView;
    m_workspace.Columns().CreateView = [createView, &userList](int list) {
        if (list == clUserList)
            userList.Window();
        else if (createView)
            createView(list);
    };
}

} // namespace quorvex
