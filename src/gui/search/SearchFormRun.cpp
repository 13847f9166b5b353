// The search window running a search, and the commands of its found list.

#include "gui/search/FoundListModel.h"
#include "gui/common/IconCells.h"
#include "gui/common/BrowserLink.h"
#include "gui/desktop/GuiWorkspace.h"
#include "gui/search/SearchForm.h"
#include "gui/retrieve/RetrieveCommands.h"
#include "browser/CommandStates.h"
#include "config/OptionsTypes.h"
#include "retrieve/ItemPlace.h"
#include "browser/BrowserOptions.h"
#include "browser/ItemText.h"
#include "platform/Progress.h"
#include "catalog/ResultLists.h"
#include "platform/Prompt.h"
#include "search/FoundListColumns.h"
#include "search/SearchHost.h"
#include "search/SearchThread.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QListView>
#include <QStackedWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTreeView>
#include <QTreeWidget>

#include <algorithm>

namespace quorvex
{

namespace
{

// Position of a record in the list's entries. Callers treat a negative result as absent, and use
// this to find an entry's row again after sorting or compacting changes the order.
int RowOfEntry(const TFoundList& list, const TItemRec* rec)
{
    return list.Entries().Position(rec);
}

} // namespace

void TSearchForm::FindClick()
{
    if (Searching()) return;
    // The order matters: the page being left is closed, the controls are read into m_criteria, and
    // then the criteria are validated. On a failure, the callback writes the controls back and
    // shows the page that has the problem.
    LeavingPage(Pages->currentIndex());
    ReadControls();
    const bool valid =
        ValidateCriteria(Prompt(), m_criteria, m_duplicatesMode, [this](TCriteriaPage page) {
            WriteControls();
            ShowPage(page);
        });
    // Written back in either case so the controls reflect whatever validation left in m_criteria.
    WriteControls();
    if (!valid) return;
    if (!FindBtn->isEnabled()) {
        Prompt().Inform("No criteria defined", "There is no criteria left to search by.",
                        TPromptIcon::Information);
        return;
    }
    // A duplicates search needs at least one of the four comparisons checked.
    if (m_duplicatesMode && !DuplicateNameCheck->isChecked() && !DuplicateSizeCheck->isChecked() &&
        !DuplicateDateCheck->isChecked() && !DuplicateAttrCheck->isChecked()) {
        Prompt().Ask(NoDuplicateCriteriaMessage());
        return;
    }

    TFoundList& found = Found();
    // With the clear option unchecked, the new run's hits are added after the existing list.
    if (ClearResultsCheck->isChecked()) {
        found.Clear();
        if (m_duplicatesMode) m_dupGroups.clear();
        m_model->Reset();
    }
    ShowFoundList(true);
    // The sort state is reset and the header's indicator hidden, so no order is shown for a list
    // still being filled.
    found.SortColumn = 255;
    found.SortReversed = false;
    FoundView->header()->setSortIndicatorShown(false);
    // Cleared so RaiseFoundRows selects the first hit of this run once.
    m_firstHitSelected = false;
    if (m_duplicatesMode)
        StartDuplicatesSearch();
    else
        StartSearch();

    // While running, panel 0 shows progress and panels 1 and 2 are hidden; SearchFinished shows
    // them again.
    StatusPanels[1]->hide();
    StatusPanels[2]->hide();
    SearchProgress->setValue(0);
    SearchProgress->show();
    StatusPanels[0]->setText(m_duplicatesMode ? TDuplicatesProgress{}.Status()
                                              : SearchStatusText(0, 0));
    RefreshScopeChecks(); // every row checked while the limit is not shown
    UpdateButtons();
    CurrentFoundView()->setFocus();
    m_browser.RefreshCommands();
    emit SearchStarted();
}

void TSearchForm::StartSearch()
{
    // The previous thread object is destroyed before the next one is made.
    m_thread.reset();
    m_thread = std::make_unique<TSearchThread>(m_workspace.Tree(), m_found, *m_host, m_criteria,
                                               CheckedRows(m_categoryRows, m_flagRows),
                                               ShowLimitCheck->isChecked());
    TSearchEvents& events = m_thread->Worker().Events;
    // Progress goes to SearchProgressed. FilesInUse tells the worker whether a node is the one the
    // browser currently shows. Start's callback delivers the outcome to SearchFinished.
    events.Progress = [this](const TSearchProgress& progress) { SearchProgressed(progress); };
    events.FilesInUse = [this](TTreeNode* node) { return node == m_browser.ShownNode(); };
    m_thread->Start([this](const TSearchOutcome& outcome) { SearchFinished(outcome); });
}

void TSearchForm::CancelClick()
{
    if (!Searching()) return;
    // Cancels whichever of the two threads is running. Cancel is then disabled so it cannot be
    // pressed again during the same run.
    if (m_thread && m_thread->Running()) m_thread->Cancel();
    if (m_dupThread && m_dupThread->Running()) m_dupThread->Cancel();
    CancelBtn->setEnabled(false);
}

// Grows the model to the rows appended so far. Only the first valid FirstNew of a run is selected,
// and columns are fitted once, when the list goes from empty to non-empty. Example: with an empty
// list, progress with FirstNew 0 and five rows selects row 0 and fits the columns. A later report
// with FirstNew 5 changes neither.
void TSearchForm::RaiseFoundRows(int firstNew)
{
    const bool wasEmpty = m_model->rowCount() == 0;
    m_model->RaiseRowCount();
    if (!m_firstHitSelected && firstNew >= 0 && firstNew < m_model->rowCount()) {
        m_firstHitSelected = true;
        SelectRow(firstNew);
    }
    if (wasEmpty && m_model->rowCount() > 0) FitColumns();
}

void TSearchForm::SearchProgressed(const TSearchProgress& progress)
{
    StatusPanels[0]->setText(SearchStatusText(progress.Checked, progress.Found));
    SearchProgress->setValue(progress.Bar());
    RaiseFoundRows(progress.FirstNew);
    emit ProgressReported(progress.Checked, progress.Total, progress.Found);
}

void TSearchForm::SearchFinished(const TSearchOutcome& outcome)
{
    // A final row update picks up anything appended after the last progress report; row 0 is
    // selected if no row is current.
    m_model->RaiseRowCount();
    FitColumns();
    if (!FoundView->currentIndex().isValid() && m_model->rowCount() > 0) SelectRow(0);
    SearchProgress->hide();
    StatusPanels[1]->show();
    StatusPanels[2]->show();
    RefreshFoundStatus();
    RebuildScopeTree();
    RebuildCategoryLists();
    UpdateButtons();
    m_browser.RefreshCommands();
    m_browser.RefreshStatus();
    CurrentFoundView()->setFocus();
    // An error message takes precedence. "No hits" is shown only for a run that was neither
    // cancelled nor stopped for lack of criteria.
    if (!outcome.Error.empty())
        Prompt().Inform("Search error", QString::fromStdString(outcome.Error), TPromptIcon::Error);
    else if (Found().FoundCount == 0 && !outcome.Cancelled && !outcome.NoCriteria)
        Prompt().Inform("No hits", "Sorry, no items were found to match your criteria.",
                        TPromptIcon::Information);
    emit SearchEnded(outcome.Cancelled, outcome.Found);
}

void TSearchForm::NewSearchClick()
{
    if (Searching()) return;
    // Fresh criteria keep a few settings from the current controls (case, the found limit and both
    // times) and reset everything else.
    TSearchCriteria defaults;
    defaults.FileCase = FileCaseCheck->isChecked();
    defaults.LimitFound = LimitFoundCheck->isChecked();
    defaults.MaxFound = MaxFoundNum->value();
    defaults.Time1 = TimePicker1->time();
    defaults.Time2 = TimePicker2->time();
    m_criteria = defaults;
    m_nameTexts = {};
    // The clear option is saved and restored around WriteControls so the user's choice survives
    // the reset.
    const bool keepClear = ClearResultsCheck->isChecked();
    WriteControls();
    ClearResultsCheck->setChecked(keepClear);
    Found().Clear();
    m_model->Reset();
    SetMaximized(false);
    ShowFoundList(false);
    Pages->setCurrentIndex(0);
    RefreshFoundStatus();
    UpdateButtons();
}

// Shows or hides the found list and sizes the window to match. The early return skips work when
// nothing changes, unless m_layoutDone was cleared to force a relayout.
void TSearchForm::ShowFoundList(bool shown)
{
    Found().Shown = shown;
    if (FoundArea->isVisible() == shown && m_layoutDone) return;
    m_layoutDone = true;
    // The list's height is remembered when hiding it, never below 100.
    if (!shown && FoundArea->isVisible()) Found().ListHeight = std::max(100, FoundArea->height());
    // The list is hidden first so the layout's size hint measures the criteria alone.
    FoundArea->setVisible(false);
    layout()->activate();
    const int criteria = layout()->sizeHint().height();
    if (shown) {
        FoundArea->setVisible(true);
        // The list takes the height it had; the criteria keep theirs.
        setMinimumHeight(criteria + 100);
        setMaximumHeight(QWIDGETSIZE_MAX);
        // Example: criteria 300, spacing 6 and a remembered height of 250 give a window height of
        // 556. The list never gets less than 100, which the minimum height also enforces.
        resize(width(), criteria + layout()->spacing() + std::max(100, Found().ListHeight));
    } else {
        // Without the list, the window is fixed at the criteria's height so it cannot be
        // stretched.
        setFixedHeight(criteria);
    }
}

void TSearchForm::FitColumns()
{
    // Every column except the last is fitted to its contents.
    for (int c = 0; c < m_model->columnCount() - 1; ++c)
        FoundView->resizeColumnToContents(c);
}

void TSearchForm::SelectRow(int row)
{
    // Out-of-range rows are ignored, so -1 or an empty list selects nothing.
    if (row < 0 || row >= m_model->rowCount()) return;
    const QModelIndex index = m_model->index(row, 0);
    // The whole row becomes the only selection, and the view the user sees (list or icons) scrolls
    // to it.
    FoundView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                            QItemSelectionModel::Rows);
    CurrentFoundView()->scrollTo(index);
}

int TSearchForm::FocusedRow() const
{
    const QModelIndex current = FoundView->selectionModel()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

std::vector<int> TSearchForm::SelectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex& index : FoundView->selectionModel()->selectedRows())
        rows.push_back(index.row());
    // Sorted because the selection model reports rows in no guaranteed order.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TSearchForm::LocateClick()
{
    if (TItemRec* rec = m_model->Item(FocusedRow())) m_browser.LocateItem(rec);
}

void TSearchForm::DeleteSelectedClick()
{
    if (Searching() || FocusedRow() < 0) return;
    if (Prompt().Ask("Delete items", "Remove selected item(s) from the found list?", pbYes | pbNo,
                     TPromptIcon::Question, pbYes) != pbYes)
        return;
    // RemoveRows gives the row to focus after removal; the model is reset because the remaining
    // rows have shifted.
    const int focus = Found().RemoveRows(SelectedRows(), FocusedRow());
    m_model->Reset();
    SelectRow(focus);
    RefreshFoundStatus();
    UpdateButtons();
}

void TSearchForm::ClearListClick(bool ask)
{
    if (Searching() || Found().Count() == 0) return;
    if (ask && Prompt().Ask("Delete all items", "Remove all items from the found list?",
                            pbYes | pbNo, TPromptIcon::Question, pbYes) != pbYes)
        return;
    Progress().SetStatus("Clearing file list...", StatusBusy);
    Found().Clear();
    m_model->Reset();
    Progress().SetStatus({}, 0);
    RefreshFoundStatus();
    UpdateButtons();
}

// Sorting moves rows, so the focused and selected entries are kept as records and mapped back to
// their new rows after the reset.
void TSearchForm::FoundHeaderClicked(int column)
{
    if (Searching() || Found().Count() == 0) return;
    TItemRec* focused = m_model->Item(FocusedRow());
    std::vector<TItemRec*> selected;
    for (int row : SelectedRows())
        if (TItemRec* rec = m_model->Item(row)) selected.push_back(rec);
    StatusPanels[1]->setText("Sorting...");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SortFoundList(Found(), column, m_workspace.Core().BrowserOptions().ArchivesSortCheck);
    m_model->Reset();
    QItemSelection selection;
    for (TItemRec* rec : selected) {
        const int row = RowOfEntry(Found(), rec);
        if (row >= 0)
            selection.select(m_model->index(row, 0),
                             m_model->index(row, m_model->columnCount() - 1));
    }
    FoundView->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (focused) {
        const QModelIndex index = m_model->index(RowOfEntry(Found(), focused), 0);
        // NoUpdate makes the focused entry current without disturbing the restored selection.
        FoundView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        CurrentFoundView()->scrollTo(index);
    }
    FoundView->header()->setSortIndicatorShown(true);
    // The direction shown follows SortReversed, as left by SortFoundList.
    FoundView->header()->setSortIndicator(column, Found().SortReversed ? Qt::DescendingOrder
                                                                       : Qt::AscendingOrder);
    QApplication::restoreOverrideCursor();
    RefreshFoundStatus();
}

void TSearchForm::SetMaximized(bool maximized)
{
    // Setting the action's checked state emits toggled, which calls back in with matching state.
    // The real work is therefore done only once.
    if (MaximizeAction->isChecked() != maximized) {
        MaximizeAction->setChecked(maximized); // comes back here through toggled
        return;
    }
    Found().Maximized = maximized;
    // The list's height is remembered before the criteria strip disappears, so restoring can bring
    // it back.
    if (maximized && FoundArea->isVisible())
        Found().ListHeight = std::max(100, FoundArea->height());
    // The whole criteria strip goes, so the list takes the window's height.
    for (QWidget* w : {static_cast<QWidget*>(Pages), static_cast<QWidget*>(FindBtn),
                       static_cast<QWidget*>(CancelBtn), static_cast<QWidget*>(NewSearchBtn),
                       static_cast<QWidget*>(CloseBtn)})
        w->setVisible(!maximized);
    // With the list hidden there is nothing to resize.
    if (!FoundArea->isVisible()) return;
    if (maximized) {
        setMinimumHeight(150);
        setMaximumHeight(QWIDGETSIZE_MAX);
        return;
    }
    // Clearing m_layoutDone makes ShowFoundList redo the sizing even though the list is already
    // visible.
    m_layoutDone = false;
    ShowFoundList(true);
}

void TSearchForm::SetStayOnTop(bool onTop)
{
    if (StayOnTopAction->isChecked() != onTop) {
        StayOnTopAction->setChecked(onTop);
        return;
    }
    const bool shown = isVisible();
    // Changing window flags hides a visible Qt window, so it is shown again.
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (shown) show();
}

QAbstractItemView* TSearchForm::CurrentFoundView() const
{
    // Style 3 uses the tree view; styles 0 to 2 use the icon view.
    return m_viewStyle == 3 ? static_cast<QAbstractItemView*>(FoundView) : FoundIcons;
}

void TSearchForm::SetViewStyle(int style)
{
    // Out-of-range styles fall back to the tree.
    if (style < 0 || style > 3) style = 3;
    const bool hadFocus = CurrentFoundView()->hasFocus();
    m_viewStyle = style;
    if (style == 3) {
        m_foundStack->setCurrentWidget(FoundView);
    } else {
        m_foundStack->setCurrentWidget(FoundIcons);
        m_foundCells->SetStyle(style);
    }
    ViewActions[size_t(style)]->setChecked(true);
    if (hadFocus) CurrentFoundView()->setFocus();
    // Both views share the tree view's selection model, so the current entry stays the same across
    // styles and is scrolled into view.
    const QModelIndex current = FoundView->selectionModel()->currentIndex();
    if (current.isValid()) CurrentFoundView()->scrollTo(current);
}

void TSearchForm::ReleaseResults()
{
    m_found.Clear();
    m_dupFound.Clear();
    m_dupGroups.clear();
    m_model->Reset();
}

void TSearchForm::CompactFound()
{
    // The focused record is captured before compacting so it can be found again once rows may have
    // moved.
    m_compactQueued = false;
    TItemRec* focused = nullptr;
    const int focus = FocusedRow();
    if (focus >= 0 && focus < Found().Count()) focused = Found().Item(focus);
    m_workspace.Core().ResultLists().CompactPending();
    // During a run only the model is reset, so no reselection happens while rows are still being
    // added.
    if (Searching()) {
        // Rows only ever grow while the worker appends; packing waits for its end.
        m_model->Reset();
        return;
    }
    m_model->Reset();
    // If the focused record is gone, the old row is clamped to the last row. For example, focus 7
    // with 5 rows left selects row 4. An empty list gives -1, which SelectRow ignores.
    if (focused && Found().Contains(focused))
        SelectRow(RowOfEntry(Found(), focused));
    else
        SelectRow(std::min(focus, m_model->rowCount() - 1));
    RefreshFoundStatus();
    UpdateButtons();
}

void TSearchForm::RefreshFoundStatus()
{
    // During a run, panel 0 shows progress and must not be overwritten.
    if (Searching()) return;
    StatusPanels[0]->setText(QStringLiteral("Items in list: %1").arg(Found().Count()));
    TItemRec* focused = m_model->Item(FocusedRow());
    StatusPanels[1]->setText(focused ? StatusItemText(focused, ItemName(focused)) : QString());
    std::vector<TItemRec*> selected;
    for (int row : SelectedRows())
        if (TItemRec* rec = m_model->Item(row)) selected.push_back(rec);
    // Panel 2 totals the selected entries, or every row when nothing is selected.
    if (selected.empty()) {
        std::vector<TItemRec*> all;
        for (int row = 0; row < m_model->rowCount(); ++row)
            if (TItemRec* rec = m_model->Item(row)) all.push_back(rec);
        StatusPanels[2]->setText(ListTotals(all, false));
    } else {
        StatusPanels[2]->setText(ListTotals(selected, true));
    }
}

void TSearchForm::FoundContextMenu(const QPoint& pos)
{
    RefreshFoundCommands();
    QMenu menu(this);
    // Locate, Edit Description and Properties share LocateAction's state, which is enabled
    // whenever a row is focused.
    if (LocateAction->isEnabled()) {
        menu.addAction("Locate in Catalog", this, [this] { LocateClick(); });
        menu.addAction("Edit Description", this, [this] { EditDescriptionClick(); });
        QAction* properties = menu.addAction("Properties", this, [this] { PropertiesClick(); });
        if (DoubleClickAction() == dcProperties) menu.setDefaultAction(properties);
    }
    if (SetCategoryAction->isEnabled()) menu.addAction(SetCategoryAction);
    const int action = DoubleClickAction();
    const std::pair<QAction*, const char*> commands[] = {{ExplorerAction, "Open in File Manager"},
                                                         {ViewAction, "&View File"},
                                                         {LaunchAction, "Launch File"},
                                                         {CopyToAction, "Copy To..."},
                                                         {ExtractAction, "Extract To..."}};
    for (const auto& [command, text] : commands) {
        if (!command->isEnabled()) continue;
        // The menu entries trigger the form's own actions. The entry matching the double-click
        // command is made the default.
        QAction* item = menu.addAction(text, command, &QAction::trigger);
        if ((command == ExplorerAction && action == dcExplorer) ||
            (command == LaunchAction && action == dcLaunch))
            menu.setDefaultAction(item);
    }
    menu.addAction(AddToUserListAction); // shown enabled or not, like its button
    if (DeleteAction->isEnabled())
        menu.addAction("Remove from List", this, [this] { DeleteSelectedClick(); });
    if (!menu.isEmpty()) menu.exec(CurrentFoundView()->viewport()->mapToGlobal(pos));
}

void TSearchForm::RefreshFoundCommands()
{
    // Returns early until the actions exist.
    if (!LocateAction) return;
    const bool searching = Searching();
    const bool focused = FocusedRow() >= 0;
    LocateAction->setEnabled(focused);
    EditDescAction->setEnabled(focused);
    PropertiesAction->setEnabled(focused);
    DeleteAction->setEnabled(!searching && focused && FoundView->selectionModel()->hasSelection());
    ClearAction->setEnabled(!searching && m_model->rowCount() > 0);
    ReportAction->setEnabled(bool(ReportHook) && !searching && m_model->rowCount() > 0);

    // The rules of the browser's item commands, on this list's focused and selected entries.
    TItemRec* rec = m_model->Item(FocusedRow());
    const std::vector<TItemRec*> selected = SelectedItems();
    // The browser's item rules are applied to the focused entry. A multi-entry list is passed only
    // when more than one entry is selected.
    const TItemCommands states = ItemCommandStates(
        CurrentOf(rec), nullptr, selected.size() > 1 ? selected : std::vector<TItemRec*>());
    // Opening in the file manager additionally needs a non-empty selection.
    ExplorerAction->setEnabled(!selected.empty() && states.OpenInFileManager);
    ViewAction->setEnabled(states.View);
    LaunchAction->setEnabled(states.Launch);
    CopyToAction->setEnabled(states.CopyTo);
    ExtractAction->setEnabled(states.Extract);
    RefreshUserListCommands();
}

} // namespace quorvex
