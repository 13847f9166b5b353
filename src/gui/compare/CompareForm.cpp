// The comparison results window: its controls, switching lists, sorting, columns, status bar
// and position. The commands are in CompareFormCommands.cpp.

#include "gui/compare/CompareForm.h"

#include "gui/common/BrowserLink.h"
#include "gui/compare/CompareListModel.h"
#include "gui/common/DetailsView.h"
#include "gui/common/DescriptionTips.h"
#include "gui/desktop/GuiWorkspace.h"
#include "gui/common/IconCells.h"
#include "config/WindowRecords.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace quorvex
{

// Shows the results of a comparison in a dialog, one list at a time, picked in a combo box or in
// tabs below it. Each list can be shown as a details tree or in an icon view, and both views are
// sorted by clicking column headings. Selection and focus are always read from the tree view's
// selection model, whichever view is visible. The m_switching flag is raised while lists are
// swapped, refilled or re-sorted, so combo, tab and selection signals do not re-enter ShowList or
// refresh commands and the status bar halfway through. The window's size, position and column
// layout are restored on creation and saved on destruction.
TCompareForm::TCompareForm(TGuiWorkspace& workspace, IBrowserLink& browser,
                           TCompareResults& results, const TCompareCommands& commands,
                           QWidget* parent)
    : QDialog(parent), m_workspace(workspace), m_browser(browser), m_results(results),
      m_commands(commands)
{
    // The object name is presumably how styles and lookups find the dialog.
    setObjectName("CompareForm");
    setWindowTitle(results.Mode == TCompareMode::Media
                       ? QStringLiteral("Compare to Media")
                       : QStringLiteral("Compare Files To Catalog"));
    setSizeGripEnabled(true);

    HeadingIcon = new QLabel;
    HeadingIcon->setFixedSize(32, 32);
    HeadingIcon->setAlignment(Qt::AlignCenter);
    HeadingLabel = new QLabel;
    HeadingLabel->setObjectName("HeadingLabel");
    HeadingLabel->setWordWrap(true);
    auto* heading = new QHBoxLayout;
    heading->addWidget(HeadingIcon);
    heading->addWidget(HeadingLabel, 1);

    ListCombo = new QComboBox;
    ListCombo->setObjectName("ListCombo");
    auto* comboLabel = new QLabel(QStringLiteral("List Type:"));
    comboLabel->setBuddy(ListCombo);
    CloseBtn = new QPushButton(QStringLiteral("Close"));
    CloseBtn->setAutoDefault(false);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);
    auto* comboRow = new QHBoxLayout;
    comboRow->addWidget(comboLabel);
    comboRow->addWidget(ListCombo, 1);
    comboRow->addWidget(CloseBtn);

    CreateTools();
    CreateList();
    ListTabs = new QTabBar;
    // The tab bar sits under the views, so its tabs are drawn facing south.
    ListTabs->setObjectName("ListTabs");
    ListTabs->setShape(QTabBar::RoundedSouth);
    ListTabs->setDrawBase(false);
    ListTabs->setExpanding(false);
    CreateStatusBar();

    auto* status = new QHBoxLayout;
    status->setSpacing(2);
    for (QLabel* panel : StatusPanels)
        status->addWidget(panel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addLayout(comboRow);
    layout->addWidget(Tools);
    layout->addWidget(m_viewStack, 1);
    layout->addWidget(ListTabs);
    layout->addLayout(status);

    // The combo and tabs are filled before their change signals are connected, so filling them
    // does not trigger ShowList.
    FillListNames();
    // Index -1 is passed while the combo is cleared; it and changes made by ShowList itself are
    // ignored.
    connect(ListCombo, &QComboBox::currentIndexChanged, this, [this](int list) {
        if (!m_switching && list >= 0) ShowList(list);
    });
    connect(ListTabs, &QTabBar::currentChanged, this, [this](int list) {
        if (!m_switching && list >= 0) ShowList(list);
    });

    QStringList headings;
    for (int column = 0; column < CompareColumnCount; ++column)
        headings << CompareColumnTitle(column);
    // The shared column views get this dialog's headings and the tree view, then apply the saved
    // widths and visibility for the compare columns.
    TColumnViews& columns = m_workspace.Columns();
    columns.SetHeadings(clCompare, headings);
    columns.Attach(clCompare, ListView);
    columns.Apply(clCompare);
    // Clicking in the header area outside any heading opens the column setup for the compare
    // columns.
    OnClickOutsideHeadings(ListView->header(), [this] { m_browser.ShowColumnsSetup(clCompare); });

    // This default size stays in force when no usable saved position exists.
    resize(780, 480);
    RestorePosition();
    // List 0 is shown first, and doing so also sets the combo, the tabs, the sort indicator and
    // the status bar.
    ShowList(0);
}

TCompareForm::~TCompareForm()
{
    // The position and column layout are saved before Detach, so the column views stop referring
    // to ListView while it still exists.
    SavePosition();
    m_workspace.Columns().Save(clCompare);
    m_workspace.Columns().Detach(clCompare);
}

void TCompareForm::CreateList()
{
    // The model reads lists straight from m_results and does not copy them.
    m_model = new TCompareListModel(m_results, m_workspace.Core(), m_workspace.Icons(), this);
    ListView = new QTreeView;
    ListView->setObjectName("CompareList");
    ListView->setModel(m_model);
    SetUpDetailsView(ListView);
    connect(ListView->header(), &QHeaderView::sectionClicked, this, &TCompareForm::HeaderClicked);

    IconView = new QListView;
    IconView->setObjectName("CompareIcons");
    // The icon view is set up from the tree view and shows the large icon, small icon and list
    // styles; TIconCells switches among them.
    SetUpIconView(IconView, ListView);
    m_iconCells = new TIconCells(IconView);

    m_viewStack = new QStackedWidget;
    m_viewStack->addWidget(ListView);
    m_viewStack->addWidget(IconView);
    // Both views get the same key filter, popup menu and double-click handling, so commands behave
    // alike in every style.
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(ListView), static_cast<QAbstractItemView*>(IconView)}) {
        view->installEventFilter(this);
        connect(view, &QAbstractItemView::customContextMenuRequested, this,
                &TCompareForm::ContextMenu);
        connect(view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
            if (index.isValid()) DoubleClickAction();
        });
    }
    // Selection changes made during a list switch or a re-sort are ignored here; those callers
    // refresh once they finish.
    connect(ListView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (m_switching) return;
        RefreshCommands();
        RefreshStatus();
    });
    connect(ListView->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (m_switching) return;
        RefreshCommands();
        RefreshStatus();
    });
    auto* tips = new TDescriptionTips(m_workspace.Core(), this);
    tips->Attach(ListView);
    tips->Attach(IconView);
}

void TCompareForm::CreateStatusBar()
{
    // There are three panels: the row count, the focused row's summary and the totals.
    for (size_t i = 0; i < StatusPanels.size(); ++i) {
        StatusPanels[i] = new QLabel;
        StatusPanels[i]->setFrameShape(QFrame::StyledPanel);
        StatusPanels[i]->setFrameShadow(QFrame::Sunken);
        StatusPanels[i]->setContentsMargins(4, 0, 4, 0);
        StatusPanels[i]->setMinimumWidth(40);
        // With an Ignored horizontal policy, long text does not widen the window; the widths come
        // from the fixed sizes set here and in LayOutStatus.
        StatusPanels[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    StatusPanels[0]->setFixedWidth(130);
}

void TCompareForm::LayOutStatus()
{
    // The item text takes 60 % of the room right of the count.
    const int room = std::max(80, width() - StatusPanels[0]->width() - 30);
    // For example, a 780-pixel window with the 130-pixel count panel gives room = 780 - 130 - 30 =
    // 620, so the item panel becomes 372 pixels wide. The floor of 80 keeps it at least 48 pixels
    // wide in a narrow window.
    StatusPanels[1]->setFixedWidth(room * 60 / 100);
}

void TCompareForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    LayOutStatus();
}

void TCompareForm::SetHeading(const QIcon& icon, const QString& text)
{
    HeadingIcon->setPixmap(icon.pixmap(32, 32));
    HeadingLabel->setText(text);
}

void TCompareForm::FillListNames()
{
    // Clearing and refilling emits index changes, which m_switching keeps from reaching ShowList.
    m_switching = true;
    ListCombo->clear();
    while (ListTabs->count() > 0)
        ListTabs->removeTab(0);
    for (int list = 0; list < m_results.ListCount(); ++list) {
        const int count = m_results.Count(list);
        // Each list's entry carries its row count, so the counts are fixed at the time of filling.
        ListCombo->addItem(CompareComboText(m_results.Mode, list, count));
        ListTabs->addTab(CompareTabText(m_results.Mode, list, count));
    }
    m_switching = false;
}

int TCompareForm::CurrentList() const
{
    return m_model->List();
}

void TCompareForm::ShowList(int list)
{
    // Out-of-range indexes are ignored, including the -1 a cleared combo can report.
    if (list < 0 || list >= m_results.ListCount()) return;
    m_switching = true;
    // Painting is held off until the model, selectors and selection all agree, so no half-switched
    // state is drawn.
    setUpdatesEnabled(false);
    // The selection is cleared before the model reset, so no selection refers to rows of the
    // previous list.
    ListView->selectionModel()->clear();
    m_model->ShowList(list);
    ListCombo->setCurrentIndex(list);
    ListTabs->setCurrentIndex(list);
    // Each list keeps its own sort column and direction, and a negative column hides the
    // indicator.
    ListView->header()->setSortIndicatorShown(m_sortColumn[size_t(list)] >= 0);
    ListView->header()->setSortIndicator(m_sortColumn[size_t(list)], m_reversed[size_t(list)]
                                                                         ? Qt::DescendingOrder
                                                                         : Qt::AscendingOrder);
    // On an empty list SelectRow does nothing, and the status then reports no focused row.
    SelectRow(0);
    FitColumns();
    // m_switching is lowered before the refresh because the selection signals raised during the
    // switch were suppressed.
    m_switching = false;
    RefreshCommands();
    RefreshStatus();
    setUpdatesEnabled(true);
}

void TCompareForm::StepList(int step)
{
    const int count = m_results.ListCount();
    // The double modulo wraps in both directions. For example, with 4 lists, stepping -1 from list
    // 0 gives ((0 - 1) % 4 + 4) % 4 = 3.
    ShowList(((CurrentList() + step) % count + count) % count);
}

void TCompareForm::FitColumns()
{
    // The description column keeps its current width, and hidden columns are skipped.
    for (int c = 0; c < CompareColumnCount; ++c)
        if (c != ccDescription && !ListView->isColumnHidden(c)) ListView->resizeColumnToContents(c);
}

void TCompareForm::SelectRow(int row)
{
    if (row < 0 || row >= m_model->rowCount()) return;
    const QModelIndex index = m_model->index(row, 0);
    // The row becomes current and is the only selection, with all its columns selected. It is
    // scrolled into view in whichever view is showing.
    ListView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                           QItemSelectionModel::Rows);
    CurrentView()->scrollTo(index);
}

int TCompareForm::FocusedRow() const
{
    const QModelIndex current = ListView->selectionModel()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

std::vector<int> TCompareForm::SelectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex& index : ListView->selectionModel()->selectedRows())
        rows.push_back(index.row());
    // The selection model returns rows in the order they were selected, so they are sorted
    // ascending for callers that walk them in list order.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TCompareForm::HeaderClicked(int column)
{
    const int list = CurrentList();
    std::vector<TCompareRow>& rows = m_model->Rows();
    if (rows.empty()) return;
    // Focus and selection are remembered by row Id, not by position, because sorting moves the
    // rows.
    const TCompareRow* focusedRow = m_model->Row(FocusedRow());
    const int64_t focused = focusedRow ? int64_t(focusedRow->Id) : -1;
    std::vector<uint32_t> selected;
    for (int row : SelectedRows())
        selected.push_back(rows[size_t(row)].Id);

    StatusPanels[1]->setText(QStringLiteral("Sorting %1 files, please wait...").arg(rows.size()));
    // repaint draws the waiting text right away, since the sort blocks the event loop until it
    // finishes.
    StatusPanels[1]->repaint();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The list's stored sort column and direction go to the sort, and the indicator below reads
    // m_reversed afterwards.
    SortCompareList(m_results, rows, column, m_sortColumn[size_t(list)], m_reversed[size_t(list)]);
    m_switching = true;
    // The reset is done under m_switching, so it and the reselection below do not refresh commands
    // once per change.
    m_model->Reset();
    // Row ids number the rows of a list from 0.
    std::vector<int> rowOf(rows.size(), -1);
    // rowOf maps an Id to its new position. For example, sorted Ids [2, 0, 1] give rowOf[2] = 0,
    // rowOf[0] = 1 and rowOf[1] = 2, so a selected Id 0 is reselected at row 1. Ids outside the
    // range stay at -1 and are skipped.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].Id < rows.size()) rowOf[rows[i].Id] = int(i);
    QItemSelection selection;
    for (uint32_t id : selected)
        if (id < rowOf.size() && rowOf[id] >= 0)
            selection.select(m_model->index(rowOf[id], 0),
                             m_model->index(rowOf[id], m_model->columnCount() - 1));
    ListView->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (focused >= 0 && size_t(focused) < rowOf.size()) {
        const QModelIndex index = m_model->index(rowOf[size_t(focused)], 0);
        // NoUpdate moves the current index without changing the selection just rebuilt.
        ListView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        CurrentView()->scrollTo(index);
    }
    m_switching = false;
    ListView->header()->setSortIndicatorShown(true);
    ListView->header()->setSortIndicator(column, m_reversed[size_t(list)] ? Qt::DescendingOrder
                                                                          : Qt::AscendingOrder);
    QApplication::restoreOverrideCursor();
    RefreshCommands();
    RefreshStatus();
}

QAbstractItemView* TCompareForm::CurrentView() const
{
    // Style 3 is details in the tree view, and styles 0 to 2 use the icon view.
    return m_viewStyle == 3 ? static_cast<QAbstractItemView*>(ListView) : IconView;
}

void TCompareForm::SetViewStyle(int style)
{
    // Any style outside 0 to 3 falls back to details.
    if (style < 0 || style > 3) style = 3;
    // Focus is read from the old view before m_viewStyle changes, so it can be passed on to the
    // new one.
    const bool hadFocus = CurrentView()->hasFocus();
    m_viewStyle = style;
    if (style == 3) {
        m_viewStack->setCurrentWidget(ListView);
    } else {
        m_viewStack->setCurrentWidget(IconView);
        m_iconCells->SetStyle(style);
    }
    // Checking the action updates the toolbar's exclusive view group when the style is set by
    // code.
    ViewActions[size_t(style)]->setChecked(true);
    if (hadFocus) CurrentView()->setFocus();
    const QModelIndex current = ListView->selectionModel()->currentIndex();
    if (current.isValid()) CurrentView()->scrollTo(current);
}

void TCompareForm::RefreshStatus()
{
    StatusPanels[0]->setText(CompareCountText(m_model->rowCount()));
    const TCompareRow* focused = m_model->Row(FocusedRow());
    StatusPanels[1]->setText(focused ? CompareRowSummary(*focused) : QString());
    // The totals cover the selected rows, or the whole list when nothing is selected. The flag
    // tells the text which case it describes.
    std::vector<const TCompareRow*> counted;
    const std::vector<int> selected = SelectedRows();
    if (selected.empty()) {
        counted.reserve(m_model->Rows().size());
        for (const TCompareRow& row : m_model->Rows())
            counted.push_back(&row);
    } else {
        for (int row : selected)
            counted.push_back(m_model->Row(row));
    }
    StatusPanels[2]->setText(CompareTotalsText(counted, !selected.empty()));
}

void TCompareForm::RestorePosition()
{
    const std::optional<TWindowRecord> record =
        LoadWindowRecord(m_workspace.Core().SettingsStore(), WindowValues::Compare);
    if (!record) return;
    const TWindowBounds& b = record->Bounds;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    // A saved size under 200 by 150, or bounds off the primary screen's available area, is
    // ignored, and the default size is kept.
    if (b.Width < 200 || b.Height < 150 ||
        !BoundsOnScreen(b, TScreenSize{area.width(), area.height()}))
        return;
    setGeometry(b.Left, b.Top, b.Width, b.Height);
}

void TCompareForm::SavePosition()
{
    const QRect g = geometry();
    TWindowRecord record;
    record.Bounds = {g.left(), g.top(), g.width(), g.height()};
    // The dialog stores no extra value alongside its bounds, so -1 is saved.
    record.Value = -1;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the null rectangle gives a 0 by 0 area.
    const QRect area = screen ? screen->availableGeometry() : QRect();
    SaveWindowRecord(m_workspace.Core().SettingsStore(), WindowValues::Compare, record,
                     TScreenSize{area.width(), area.height()});
}

} // namespace quorvex
