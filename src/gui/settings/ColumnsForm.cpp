/*
 * Edits the order of one item list's columns and which of them are shown, working on a copy of the
 * list view's layout. Fill reads the layout from TColumnViews and builds one checkable row per
 * column that has a heading. Up, Down and the check boxes change the copy through m_positions, and
 * ApplyPending writes it back, applies it and saves it. The first layout seen for each list is
 * kept in m_before and applied lists in m_applied, so Revert can restore a list even after Apply.
 * m_filling marks changes the code makes itself, so the change handlers ignore them.
 */
#include "gui/settings/ColumnsForm.h"

#include "gui/common/ColumnViews.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <utility>

namespace quorvex
{

TColumnsForm::TColumnsForm(TColumnViews& views, QWidget* parent) : QDialog(parent), m_views(views)
{
    setObjectName("ColumnsForm");
    setWindowTitle("Columns Setup");

    ListCombo = new QComboBox;
    ListCombo->setObjectName("ListCombo");
    for (int list = 0; list < ColumnListCount; ++list)
        ListCombo->addItem(ColumnListName(list));
    ColumnList = new QListWidget;
    ColumnList->setObjectName("ColumnList");
    ColumnList->setMinimumHeight(200);
    UpBtn = new QPushButton(style()->standardIcon(QStyle::SP_ArrowUp), "&Up");
    DownBtn = new QPushButton(style()->standardIcon(QStyle::SP_ArrowDown), "&Down");
    OkBtn = new QPushButton("&OK");
    CancelBtn = new QPushButton("C&ancel");
    ApplyBtn = new QPushButton("Apply");
    RevertBtn = new QPushButton("Revert");
    OkBtn->setDefault(true);

    auto* comboLabel = new QLabel("&List View to modify:");
    comboLabel->setBuddy(ListCombo);
    auto* listLabel = new QLabel("&Column Order and State:");
    listLabel->setBuddy(ColumnList);

    auto* grid = new QGridLayout;
    grid->addWidget(comboLabel, 0, 0, 1, 2);
    grid->addWidget(ListCombo, 1, 0, 1, 2);
    grid->addWidget(listLabel, 2, 0, 1, 2);
    grid->addWidget(ColumnList, 3, 0);
    auto* moves = new QVBoxLayout;
    moves->addWidget(UpBtn);
    moves->addWidget(DownBtn);
    moves->addStretch();
    grid->addLayout(moves, 3, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {OkBtn, CancelBtn, ApplyBtn, RevertBtn})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // Switching lists applies the current list's pending edits first, so the refill does not drop
    // them. Activate sets m_filling around its own combo change, and a negative index is ignored.
    connect(ListCombo, &QComboBox::currentIndexChanged, this, [this](int list) {
        if (m_filling || list < 0) return;
        ApplyPending();
        m_list = list;
        Fill();
    });
    connect(ColumnList, &QListWidget::itemChanged, this, &TColumnsForm::ItemChanged);
    connect(UpBtn, &QPushButton::clicked, this, [this] { Move(-1); });
    connect(DownBtn, &QPushButton::clicked, this, [this] { Move(1); });
    connect(ApplyBtn, &QPushButton::clicked, this, &TColumnsForm::ApplyPending);
    connect(RevertBtn, &QPushButton::clicked, this, &TColumnsForm::Revert);
    connect(OkBtn, &QPushButton::clicked, this, [this] {
        ApplyPending();
        accept();
    });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // Starts with Apply and Revert disabled, since nothing is edited and no list has been applied.
    SetChanged(false);
}

void TColumnsForm::Activate(int list)
{
    // m_filling stops the combo handler from applying and refilling; the explicit Fill below does
    // the refill instead.
    m_filling = true;
    ListCombo->setCurrentIndex(list);
    m_filling = false;
    m_list = list;
    // Clearing both records makes this the new baseline, so Revert cannot undo an Apply made
    // before it. Pending edits of the previous list are not applied.
    m_before.clear();
    m_applied.clear();
    Fill();
}

void TColumnsForm::Fill()
{
    // A list whose view does not exist yet gets one through CreateView, when that callback is set,
    // so its layout can be captured.
    if (!m_views.View(m_list) && m_views.CreateView) m_views.CreateView(m_list);
    m_views.Capture(m_list);
    m_layout = m_views.Layout(m_list);
    // try_emplace keeps only the first snapshot per list, so switching away and back after an
    // Apply does not overwrite the layout Revert returns to.
    m_before.try_emplace(m_list, m_layout);
    const QStringList headings = m_views.Headings(m_list);
    m_filling = true;
    ColumnList->clear();
    m_positions.clear();
    for (int p = 0; p < LayoutColumnCount; ++p) {
        const int column = m_layout.Order[size_t(p)];
        // Columns with no heading get no row, so m_positions can skip positions. With Order
        // {2,0,5,1} and four headings, the rows map to positions {0,1,3}.
        if (column >= headings.size()) continue;
        auto* item = new QListWidgetItem(headings[column], ColumnList);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(m_layout.Shown[size_t(p)] ? Qt::Checked : Qt::Unchecked);
        m_positions.push_back(p);
    }
    if (ColumnList->count() > 0) ColumnList->setCurrentRow(0);
    m_filling = false;
    SetChanged(false);
}

void TColumnsForm::Move(int step)
{
    const int row = ColumnList->currentRow();
    const int other = row + step;
    if (row < 0 || other < 0 || other >= ColumnList->count()) return;
    const size_t a = size_t(m_positions[size_t(row)]);
    const size_t b = size_t(m_positions[size_t(other)]);
    // Swaps the two underlying layout positions, which need not be adjacent, and moves Shown with
    // Order so each column keeps its check state. In the example above, rows 1 and 2 swap
    // positions 1 and 3.
    std::swap(m_layout.Order[a], m_layout.Order[b]);
    std::swap(m_layout.Shown[a], m_layout.Shown[b]);
    // Taking the item out and reinserting it must not reach ItemChanged as a user edit.
    m_filling = true;
    QListWidgetItem* item = ColumnList->takeItem(row);
    ColumnList->insertItem(other, item);
    ColumnList->setCurrentRow(other);
    m_filling = false;
    SetChanged(true);
}

void TColumnsForm::ItemChanged(QListWidgetItem* item)
{
    if (m_filling) return;
    const int row = ColumnList->row(item);
    if (row < 0) return;
    // The row's check state goes to its own layout position; an item not found in the list gives
    // row -1 and is ignored above.
    m_layout.Shown[size_t(m_positions[size_t(row)])] = item->checkState() == Qt::Checked;
    SetChanged(true);
}

void TColumnsForm::ApplyPending()
{
    // Nothing is written while unchanged. Recording the list keeps Revert enabled after SetChanged
    // clears m_changed.
    if (!m_changed) return;
    m_views.SetLayout(m_list, m_layout);
    m_views.Apply(m_list);
    m_views.Save(m_list);
    m_applied.insert(m_list);
    SetChanged(false);
}

void TColumnsForm::Revert()
{
    // Only an applied list needs its view restored from the snapshot, which Fill stored before any
    // Apply. Fill then reloads from the view, dropping unapplied edits.
    if (m_applied.erase(m_list) > 0) {
        m_views.SetLayout(m_list, m_before.at(m_list));
        m_views.Apply(m_list);
        m_views.Save(m_list);
    }
    Fill();
}

void TColumnsForm::SetChanged(bool changed)
{
    m_changed = changed;
    ApplyBtn->setEnabled(changed);
    // Revert stays enabled after an Apply, as long as this list is in m_applied.
    RevertBtn->setEnabled(changed || m_applied.count(m_list) > 0);
}

} // namespace quorvex
