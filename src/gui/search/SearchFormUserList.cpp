// The search window's found list and the user list: "Add to User List" (button, popup menu,
// Ctrl+L and dragging rows to the user list) and "Set Category and Flags".

#include "gui/common/BrowserLink.h"
#include "gui/items/CategoriesForm.h"
#include "gui/search/FoundListModel.h"
#include "gui/desktop/GuiWorkspace.h"
#include "gui/search/SearchForm.h"
#include "gui/items/SetCatForm.h"
#include "gui/common/ToolIcons.h"
#include "catalog/ItemRoutines.h"
#include "userlist/UserList.h"

#include <QAction>
#include <QEvent>
#include <QListView>
#include <QToolBar>
#include <QTreeView>

#include <algorithm>

namespace quorvex
{

namespace
{

// The user list may have changed while another window was active: the buttons follow.
class TActivationWatch : public QObject
{
public:
    // Parented to the watched window, so Qt deletes the watcher together with it; the callback is
    // stored and the filter is installed on that same window.
    TActivationWatch(QWidget* window, std::function<void()> activated)
        : QObject(window), m_activated(std::move(activated))
    {
        window->installEventFilter(this);
    }

protected:
    // Runs the callback on each WindowActivate and then returns the base class result, so the
    // event still reaches the window and nothing is filtered out.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate) m_activated();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_activated;
};

} // namespace

// Creates both actions, places them on FoundTools, lets the model start row drags, and re-checks
// the commands whenever the window is activated. RefreshUserListCommands returns early while
// AddToUserListAction is still null, so it may run before this.
void TSearchForm::CreateUserListActions()
{
    SetCategoryAction = new QAction(ToolIcon(tiSetCategory), "Set Category and Flags", this);
    SetCategoryAction->setObjectName("SearchSetCategory");
    connect(SetCategoryAction, &QAction::triggered, this, [this] { SetCategoryClick(); });
    AddToUserListAction = new QAction(ToolIcon(tiAddToUserList), "Add to User List", this);
    AddToUserListAction->setObjectName("SearchAddToUserList");
    AddToUserListAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    connect(AddToUserListAction, &QAction::triggered, this, [this] { AddToUserListClick(); });
    // Set Category before the retrieve commands, Add to User List after them.
    FoundTools->insertAction(ExplorerAction, SetCategoryAction);
    // insertAction puts an action before the given one, so the action after ExtractAction is
    // looked up. With [A, Extract, B] the new action lands between Extract and B; when Extract is
    // missing or last, nullptr appends it at the end.
    const QList<QAction*> tools = FoundTools->actions();
    const qsizetype extract = tools.indexOf(ExtractAction);
    FoundTools->insertAction(extract >= 0 && extract + 1 < tools.size() ? tools[extract + 1]
                                                                        : nullptr,
                             AddToUserListAction);

    // The first callable refreshes the commands and answers with the Add to User List state. The
    // second runs the same handler as the button, so drag, menu, shortcut and button share one
    // path.
    m_model->UserListDrag = {[this] {
                                 RefreshFoundCommands();
                                 return AddToUserListAction->isEnabled();
                             },
                             [this] { AddToUserListClick(); }};
    FoundView->setDragEnabled(true);
    FoundIcons->setDragEnabled(true);
    // The watcher is a child of this form, so this bare new is owned and freed by Qt.
    new TActivationWatch(this, [this] { RefreshFoundCommands(); });
}

void TSearchForm::RefreshUserListCommands()
{
    if (!AddToUserListAction) return;
    const std::vector<TItemRec*> items = SelectedItems();
    const TResultList* userList = m_workspace.Core().ResultLists().List(UserListSlot);
    // Enabled when at least one selected item is not yet in the user list slot; when that slot
    // holds no list, any selection counts. An empty selection disables both actions.
    AddToUserListAction->setEnabled(
        std::any_of(items.begin(), items.end(),
                    [userList](TItemRec* rec) { return !userList || !userList->Contains(rec); }));
    // One file or folder in the selection is enough to enable Set Category.
    SetCategoryAction->setEnabled(std::any_of(items.begin(), items.end(), [](TItemRec* rec) {
        return ItemIs(rec, ikFile) || ItemIs(rec, ikFolder);
    }));
}

void TSearchForm::AddToUserListClick()
{
    // Re-evaluates before acting because Ctrl+L and drops reach this handler as well as the
    // button.
    RefreshFoundCommands();
    if (!AddToUserListAction->isEnabled()) return;
    m_workspace.Core().UserList().AddItems(SelectedItems());
    // Refreshed again after adding, so the action can turn off once every selected item is listed;
    // the browser's commands follow the new user list too.
    RefreshFoundCommands();
    m_browser.RefreshCommands();
}

void TSearchForm::SetCategoryClick()
{
    // items.front() below needs a non-empty selection, and this enabled check is what stands
    // before it. RefreshUserListCommands enables the action only for a selection holding a file or
    // folder.
    RefreshFoundCommands();
    if (!SetCategoryAction->isEnabled()) return;
    const std::vector<TItemRec*> items = SelectedItems();
    // Taken before the dialog runs. The category setup opens at this item's node, or at the first
    // selected item's node when no row is focused and Item gives null.
    TItemRec* focused = m_model->Item(FocusedRow());
    const TSetCategoryOutcome outcome = RunSetCategories(items, Prompt(), this);
    if (outcome.Changed) m_browser.ItemChanged(items.front());
    if (outcome.SetupRequested) {
        TTreeNode* node = focused ? focused->Node : items.front()->Node;
        TCategoriesForm form(m_workspace.Tree(), node, this);
        // Closing the setup form rebuilds this form's category lists.
        form.SetClosedHook([this] { RebuildCategoryLists(); });
        if (form.exec() == QDialog::Accepted) m_browser.ItemChanged(items.front());
    }
    // Runs whatever the outcome, so rows and the status line show any new category or flags.
    m_model->RefreshAll();
    RefreshFoundStatus();
}

} // namespace quorvex
