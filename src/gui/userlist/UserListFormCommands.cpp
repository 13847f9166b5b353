// The user list window's commands, their states, its status bar, and the rows following the
// list when it is sorted, added to or packed.

#include "gui/common/BrowserLink.h"
#include "gui/desktop/GuiWorkspace.h"
#include "gui/common/IconCells.h"
#include "gui/items/SetCatForm.h"
#include "gui/userlist/UserListForm.h"
#include "gui/userlist/UserListModel.h"
#include "browser/BrowserOptions.h"
#include "browser/ItemText.h"
#include "catalog/ItemRoutines.h"
#include "platform/Progress.h"
#include "platform/Prompt.h"
#include "retrieve/ItemPlace.h"
#include "userlist/UserList.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

namespace quorvex
{

// Style 3 shows the detail ListView and any other style shows IconView. Every method here reads
// selection and focus from ListView's selection model, whichever view is on screen.
QAbstractItemView* TUserListForm::CurrentView() const
{
    return m_viewStyle == 3 ? static_cast<QAbstractItemView*>(ListView) : IconView;
}

// Returns -1 when there is no current index or when the model has no item at that row, so callers
// can test for a focused item with `< 0`.
int TUserListForm::FocusedRow() const
{
    const QModelIndex current = ListView->selectionModel()->currentIndex();
    return current.isValid() && m_model->Item(current.row()) ? current.row() : -1;
}

// `selectedRows()` gives one index per fully selected row. Rows without an item are dropped, and
// the result is sorted ascending so that it follows list order whatever order the clicks came in.
std::vector<int> TUserListForm::SelectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex& index : ListView->selectionModel()->selectedRows())
        if (m_model->Item(index.row())) rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

TItemRec* TUserListForm::FocusedItem() const
{
    return m_model->Item(FocusedRow());
}

std::vector<TItemRec*> TUserListForm::SelectedItems() const
{
    std::vector<TItemRec*> items;
    for (int row : SelectedRows())
        items.push_back(m_model->Item(row));
    return items;
}

// An empty handler is returned when no Command hook is set. An empty handler counts as false in
// `States`, which keeps that command disabled.
TCommandHandler TUserListForm::HandlerOf(TMainCommand command) const
{
    return Hooks.Command ? Hooks.Command(command) : TCommandHandler();
}

// The base states come from the focused item, the selection and the list size. Each command that
// runs through a hook is then also required to have a handler, and Report also needs
// `Hooks.Report`.
TUserListCommands TUserListForm::States() const
{
    TUserListCommands c = UserListCommandStates(FocusedItem(), SelectedItems(), m_list.Count());
    c.EditDescription = c.EditDescription && HandlerOf(mcEditDescription);
    c.Properties = c.Properties && HandlerOf(mcProperties);
    c.OpenFolder = c.OpenFolder && HandlerOf(mcOpenInFileManager);
    c.View = c.View && HandlerOf(mcViewFile);
    c.Launch = c.Launch && HandlerOf(mcLaunchFile);
    c.CopyTo = c.CopyTo && HandlerOf(mcCopyTo);
    c.Extract = c.Extract && HandlerOf(mcExtractTo);
    c.Report = c.Report && Hooks.Report;
    return c;
}

// Pairs each action with its state so that one loop enables or disables all twelve actions.
void TUserListForm::RefreshCommands()
{
    const TUserListCommands c = States();
    const std::pair<QAction*, bool> states[] = {
        {LocateAction, c.Locate},         {EditDescriptionAction, c.EditDescription},
        {PropertiesAction, c.Properties}, {SetCategoryAction, c.SetCategory},
        {OpenFolderAction, c.OpenFolder}, {ViewFileAction, c.View},
        {LaunchAction, c.Launch},         {CopyToAction, c.CopyTo},
        {ExtractAction, c.Extract},       {DeleteAction, c.Delete},
        {ClearAction, c.Clear},           {ReportAction, c.Report},
    };
    for (const auto& [action, on] : states)
        action->setEnabled(on);
}

// Panel 0 shows the list's total and panel 1 shows the focused item. Panel 2 shows the totals of
// the selection when there is one, otherwise the totals of the whole list with the flag false. The
// whole-list totals come from `m_list` directly, not from the model.
void TUserListForm::RefreshStatus()
{
    StatusPanels[0]->setText(QStringLiteral("Total items: %1").arg(m_list.Count()));
    TItemRec* focused = FocusedItem();
    StatusPanels[1]->setText(focused ? StatusItemText(focused, ItemName(focused)) : QString());
    std::vector<TItemRec*> selected = SelectedItems();
    if (!selected.empty()) {
        StatusPanels[2]->setText(ListTotals(selected, true));
        return;
    }
    std::vector<TItemRec*> all;
    for (int row = 0; row < m_list.Count(); ++row)
        if (TItemRec* rec = m_list.Item(row)) all.push_back(rec);
    StatusPanels[2]->setText(ListTotals(all, false));
}

// Coalesces requests: any number of calls before the event loop runs again give a single refresh.
// The flag is cleared before refreshing so that a refresh can queue a later one. Because the form
// is the timer's context, the call is dropped if the form is destroyed first.
void TUserListForm::ScheduleRefresh()
{
    if (m_refreshQueued) return;
    m_refreshQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_refreshQueued = false;
        RefreshStatus();
        RefreshCommands();
    });
}

// Re-reads the cells after item data has changed. The command states are not refreshed here.
void TUserListForm::RefreshAll()
{
    m_model->RefreshAll();
    RefreshStatus();
}

// Out-of-range rows are ignored, including -1 and row 0 of an empty model. Otherwise the whole row
// becomes the only selection and the current index, and it is scrolled into the visible view.
void TUserListForm::SelectRow(int row)
{
    if (row < 0 || row >= m_model->rowCount()) return;
    const QModelIndex index = m_model->index(row, 0);
    ListView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                           QItemSelectionModel::Rows);
    CurrentView()->scrollTo(index);
}

// Sizes every visible column except the last one to its contents.
void TUserListForm::FitColumns()
{
    for (int c = 0; c < m_model->columnCount() - 1; ++c)
        if (!ListView->header()->isSectionHidden(c)) ListView->resizeColumnToContents(c);
}

void TUserListForm::ShowSortIndicator()
{
    ListView->header()->setSortIndicatorShown(true);
    ListView->header()->setSortIndicator(
        m_list.SortColumn(), m_list.SortReversed() ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// Keeps item pointers rather than rows, because sorting or adding moves rows while the items stay
// the same.
void TUserListForm::RememberSelection()
{
    m_keptFocus = FocusedItem();
    m_keptSelection = SelectedItems();
}

// Each kept item is looked up again with `RowOf`, and items no longer in the list (-1) are
// skipped. Each selection range runs from column 0 to the last column, so whole rows are selected.
void TUserListForm::RestoreSelection()
{
    QItemSelection selection;
    for (TItemRec* rec : m_keptSelection) {
        const int row = m_list.RowOf(rec);
        if (row >= 0)
            selection.select(m_model->index(row, 0),
                             m_model->index(row, m_model->columnCount() - 1));
    }
    // `ClearAndSelect` with an empty selection clears any existing selection.
    ListView->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    const int focus = m_list.RowOf(m_keptFocus);
    if (focus >= 0) {
        const QModelIndex index = m_model->index(focus, 0);
        // `NoUpdate` moves the current index without disturbing the selection that was just
        // rebuilt.
        ListView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        CurrentView()->scrollTo(index);
    }
    // Clears the kept pointers so that a later restore cannot reuse items that may have left the
    // list.
    m_keptFocus = nullptr;
    m_keptSelection.clear();
}

// After the model takes the new row count, whatever `RememberSelection` kept is restored. If that
// leaves no focused row, row 0 is focused, which does nothing on an empty list.
void TUserListForm::ItemsAdded()
{
    m_model->Reset();
    RestoreSelection();
    if (FocusedRow() < 0) SelectRow(0);
    FitColumns();
    ScheduleRefresh();
}

// The queued flag is cleared first. The focus row is read before packing, while it still refers to
// the old rows.
void TUserListForm::Compact()
{
    m_compactQueued = false;
    const int focus = ListView->selectionModel()->currentIndex().row();
    m_workspace.Core().ResultLists().CompactPending();
    // The rows the view knew are gone or moved: the focus keeps its place.
    m_model->Reset();
    // Keeps the focus at the same row number, clamped to the new end. For example, focus 7 with 5
    // rows left selects row 4. A focus of -1, or an empty list (min gives -1), selects nothing.
    SelectRow(std::min(focus, m_model->rowCount() - 1));
    RefreshStatus();
    RefreshCommands();
    m_browser.RefreshCommands();
}

// Empties the list and the view without a prompt or a progress status, unlike `ClearClick`.
void TUserListForm::ReleaseResults()
{
    m_list.Clear();
    m_model->Reset();
    RefreshStatus();
    RefreshCommands();
}

void TUserListForm::HeaderClicked(int column)
{
    // On an empty list there is no sort and the sort indicator is left as it was.
    if (m_list.Count() == 0) return;
    // The wait cursor is pushed here and popped after the indicator is shown; the two must stay
    // paired.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    RememberSelection();
    m_list.SortByColumn(column);
    m_model->Reset();
    RestoreSelection();
    ShowSortIndicator();
    QApplication::restoreOverrideCursor();
    ScheduleRefresh();
}

void TUserListForm::LocateClick()
{
    if (TItemRec* rec = FocusedItem()) m_browser.LocateItem(rec);
}

// Only the seven commands that run through a hook handler have an action. Every other command gets
// nullptr, which `RunItemCommand` refuses.
QAction* TUserListForm::ActionOf(TMainCommand command) const
{
    switch (command) {
    case mcEditDescription:
        return EditDescriptionAction;
    case mcProperties:
        return PropertiesAction;
    case mcOpenInFileManager:
        return OpenFolderAction;
    case mcViewFile:
        return ViewFileAction;
    case mcLaunchFile:
        return LaunchAction;
    case mcCopyTo:
        return CopyToAction;
    case mcExtractTo:
        return ExtractAction;
    default:
        return nullptr;
    }
}

void TUserListForm::RunItemCommand(TMainCommand command)
{
    // Recomputes the states first, so `isEnabled` reflects the current selection and hooks rather
    // than an earlier refresh.
    RefreshCommands();
    QAction* action = ActionOf(command);
    const TCommandHandler handler = HandlerOf(command);
    TItemRec* focused = FocusedItem();
    if (!action || !action->isEnabled() || !handler || !focused) return;
    // The handler gets the focused item through `CurrentOf` and the sorted selection. Cells and
    // commands are re-read after it returns.
    handler(CurrentOf(focused), SelectedItems());
    RefreshAll();
    RefreshCommands();
}

void TUserListForm::SetCategoryClick()
{
    RefreshCommands();
    if (!SetCategoryAction->isEnabled()) return;
    // The focused item is taken before the dialog runs, and it is the node passed to the
    // categories setup hook.
    TItemRec* focused = FocusedItem();
    const std::vector<TItemRec*> items = SelectedItems();
    const TSetCategoryOutcome outcome = RunSetCategories(items, Prompt(), this);
    if (outcome.Changed) {
        RefreshAll();
        m_browser.ItemChanged(items.front());
    }
    if (outcome.SetupRequested && Hooks.CategoriesSetup && focused) {
        Hooks.CategoriesSetup(focused->Node);
        RefreshAll();
    }
}

void TUserListForm::DeleteSelectedClick()
{
    // Nothing happens without a focused item. The prompt defaults to Yes.
    if (FocusedRow() < 0) return;
    if (Prompt().Ask("Delete items", "Remove selected item(s) from the user list?", pbYes | pbNo,
                     TPromptIcon::Question, pbYes) != pbYes)
        return;
    // Updates are off while the model resets and the new focus is selected, so the window paints
    // only the final state.
    setUpdatesEnabled(false);
    // `RemoveRows` takes the ascending selected rows and the focused row, and returns the row to
    // focus afterwards.
    const int focus = m_list.RemoveRows(SelectedRows(), FocusedRow());
    m_model->Reset();
    SelectRow(focus);
    setUpdatesEnabled(true);
    RefreshStatus();
    RefreshCommands();
    m_browser.RefreshCommands();
}

// Passing `ask` as false empties the list without asking. The busy status is shown while clearing
// and then reset with empty text and 0.
void TUserListForm::ClearClick(bool ask)
{
    if (m_list.Count() == 0) return;
    if (ask && Prompt().Ask("Delete all items", "Remove all items from the user list?",
                            pbYes | pbNo, TPromptIcon::Question, pbYes) != pbYes)
        return;
    IProgress& progress = m_workspace.Progress();
    progress.SetStatus("Clearing user list...", StatusBusy);
    m_list.Clear();
    m_model->Reset();
    progress.SetStatus({}, 0);
    RefreshStatus();
    RefreshCommands();
    m_browser.RefreshCommands();
}

void TUserListForm::ReportClick()
{
    RefreshCommands();
    if (ReportAction->isEnabled()) Hooks.Report();
}

// The choice depends on the file double-click option and the focused item. Each choice goes
// through `RunItemCommand`, so a disabled command does not run.
void TUserListForm::DoubleClickAction()
{
    switch (quorvex::DoubleClickAction(m_workspace.Core().BrowserOptions().FileDoubleClickCombo,
                                       FocusedItem())) {
    case TListAction::Properties:
        RunItemCommand(mcProperties);
        break;
    case TListAction::OpenFolder:
        RunItemCommand(mcOpenInFileManager);
        break;
    case TListAction::Launch:
        RunItemCommand(mcLaunchFile);
        break;
    case TListAction::View:
        RunItemCommand(mcViewFile);
        break;
    case TListAction::None:
        break;
    }
}

void TUserListForm::ContextMenu(const QPoint& pos)
{
    QAbstractItemView* view = CurrentView();
    const QModelIndex index = view->indexAt(pos);
    // Right-clicking an unselected row makes it the only selection. Right-clicking a selected row
    // keeps a multiple selection intact.
    if (index.isValid() && !ListView->selectionModel()->isSelected(index))
        ListView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                               QItemSelectionModel::Rows);
    RefreshCommands();
    if (FocusedRow() < 0) return;
    QMenu menu(this);
    // Entries added with `always` true are shown greyed when their action is disabled. The others
    // are left out and return nullptr. Each entry triggers the form's own action.
    auto add = [&menu](QAction* action, const char* text, bool always = true) {
        if (!always && !action->isEnabled()) return static_cast<QAction*>(nullptr);
        QAction* item =
            menu.addAction(action->icon(), QString::fromLatin1(text), action, &QAction::trigger);
        item->setEnabled(action->isEnabled());
        return item;
    };
    add(LocateAction, "Locate in Catalog");
    add(EditDescriptionAction, "Edit Description");
    QAction* properties = add(PropertiesAction, "Properties");
    add(SetCategoryAction, "Set Category and Flags", false);
    menu.addSeparator();
    QAction* open = add(OpenFolderAction, "Open in File Manager");
    add(ViewFileAction, "View File", false);
    QAction* launch = add(LaunchAction, "Launch File", false);
    add(CopyToAction, "Copy To...", false);
    add(ExtractAction, "Extract To...", false);
    menu.addSeparator();
    add(DeleteAction, "Remove from List");
    // Properties and Open are always added, so their pointers are never null. Launch may have been
    // left out, hence the null check.
    switch (DefaultMenuAction(m_workspace.Core().BrowserOptions().FileDoubleClickCombo,
                              FocusedItem())) {
    case TListAction::Properties:
        menu.setDefaultAction(properties);
        break;
    case TListAction::OpenFolder:
        menu.setDefaultAction(open);
        break;
    case TListAction::Launch:
        if (launch) menu.setDefaultAction(launch);
        break;
    default:
        break;
    }
    menu.exec(view->viewport()->mapToGlobal(pos));
}

void TUserListForm::SetViewStyle(int style)
{
    // Any style outside 0..3 falls back to 3, the list view.
    if (style < 0 || style > 3) style = 3;
    const bool hadFocus = CurrentView()->hasFocus();
    m_viewStyle = style;
    if (style == 3) {
        m_stack->setCurrentWidget(ListView);
    } else {
        m_stack->setCurrentWidget(IconView);
        m_iconCells->SetStyle(style);
    }
    ViewActions[size_t(style)]->setChecked(true);
    // Keyboard focus moves to the newly shown view only if the old view had it. The current row is
    // then scrolled into view there.
    if (hadFocus) CurrentView()->setFocus();
    const QModelIndex current = ListView->selectionModel()->currentIndex();
    if (current.isValid()) CurrentView()->scrollTo(current);
}

void TUserListForm::SetStayOnTop(bool onTop)
{
    // When the action's check state differs from `onTop`, this call only checks or unchecks the
    // action. The window flag is applied only once the two agree.
    if (StayOnTopAction->isChecked() != onTop) {
        StayOnTopAction->setChecked(onTop);
        return;
    }
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    // Changing window flags hides a visible Qt window, so a window that was shown is shown again.
    if (shown) show();
}

} // namespace quorvex
