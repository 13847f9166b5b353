/*
 * Builds two modal dialogs for adding a disk. TDiskSelectForm shows its own copy of the given disk
 * nodes in a QTreeWidget and stores each row's node pointer under NodeRole, so the current row can
 * be mapped back to a node. Header clicks re-sort that copy and Refill redraws the rows, keeping
 * the current disk selected. Every button, double-click and menu entry ends in Finish, which
 * records the TDiskSelectAnswer that callers read through Answer once the dialog has closed.
 * TSerialAskForm asks a yes/no question with a "don't ask again" box and reports both through
 * Answer.
 */
#include "gui/adddisk/DiskSelectForm.h"

#include "gui/common/IconImages.h"

#include "browser/DisplayText.h"
#include "browser/ItemText.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"
#include "platform/Prompt.h"
#include "medium/DriveInfo.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace quorvex
{

namespace
{

// Columns and Fields are parallel arrays: column c shows field Fields[c]. DiskLess's cases 3, 4
// and 5 depend on this order (Capacity, Free Space, Last Updated), so adding or reordering a
// column must keep both arrays and those cases in step.
const char* const Columns[] = {"Disk Name",  "Media Type",   "Volume Name", "Capacity",
                               "Free Space", "Last Updated", "Description"};
const int Fields[] = {fdName, fdDiskMedia, fdVolume, fdCapacity, fdFree, fdUpdated, fdDescription};
// The role under which column 0 of each row holds its TTreeNode pointer; SelectedDisk reads it
// back.
constexpr int NodeRole = Qt::UserRole + 1;

TDiskRec* DiskOf(TTreeNode* node)
{
    return AsDisk(node->Data);
}

// Raw values for sorting, texts where the column is text.
bool DiskLess(TTreeNode* a, TTreeNode* b, int column)
{
    // Capacity and free space compare numeric sizes, so 2 GB sorts after 900 MB whatever the
    // display text looks like. Last Updated compares Catalogued directly. Every other column falls
    // back to a locale-aware comparison of ItemText called with false.
    const TDiskRec* x = DiskOf(a);
    const TDiskRec* y = DiskOf(b);
    switch (column) {
    case 3:
        return DiskSize(x, TDiskSizeKind::Capacity) < DiskSize(y, TDiskSizeKind::Capacity);
    case 4:
        return DiskSize(x, TDiskSizeKind::Free) < DiskSize(y, TDiskSizeKind::Free);
    case 5:
        return x->Catalogued < y->Catalogued;
    default:
        return QString::localeAwareCompare(ItemText(x, Fields[column], false),
                                           ItemText(y, Fields[column], false)) < 0;
    }
}

} // namespace

QString TDiskSelectForm::HintText()
{
    return QStringLiteral(
        "The next time, if you would like to update data for an existing disk\r in a catalog, it "
        "is easier to do it by selecting disk in the left pane,\r right click it and select "
        "\"Update Disk Data\" from its object menu. \rThis way, there will be no need for "
        "selecting disks like it is now.");
}

TDiskSelectForm::TDiskSelectForm(IPrompt& prompt, const std::vector<TTreeNode*>& disks,
                                 TIconImages* icons, QWidget* parent)
    : QDialog(parent), m_prompt(prompt), m_disks(disks), m_icons(icons)
{
    setObjectName("DiskSelectForm");
    setWindowTitle("Select Disk");
    auto* text = new QLabel(
        "The following disks in catalog have been detected to have the same properties as the "
        "inserted media. Select the disk you would like to update in catalog (right-click a "
        "disk to access detailed info about that disk):");
    text->setWordWrap(true);
    DiskList = new QTreeWidget;
    DiskList->setObjectName("DiskList");
    DiskList->setRootIsDecorated(false);
    DiskList->setSelectionMode(QAbstractItemView::SingleSelection);
    DiskList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With a custom policy the list emits customContextMenuRequested, and ContextMenu handles it.
    DiskList->setContextMenuPolicy(Qt::CustomContextMenu);
    QStringList headers;
    for (const char* c : Columns)
        headers << QString::fromLatin1(c);
    DiskList->setHeaderLabels(headers);
    // Header clicks go to HeaderClicked, which sorts m_disks with DiskLess instead of using
    // QTreeWidget's built-in text sorting.
    DiskList->header()->setSectionsClickable(true);
    connect(DiskList->header(), &QHeaderView::sectionClicked, this,
            &TDiskSelectForm::HeaderClicked);
    connect(DiskList, &QWidget::customContextMenuRequested, this, &TDiskSelectForm::ContextMenu);
    // A double-click acts like Update. Finish ignores it if no row is current.
    connect(DiskList, &QTreeWidget::itemDoubleClicked, this,
            [this] { Finish(TDiskSelectAnswer::Update); });

    UpdateBtn = new QPushButton("&Update");
    UpdateBtn->setDefault(true);
    CancelBtn = new QPushButton("Cancel");
    HintBtn = new QPushButton("Hint");
    AddNewBtn = new QPushButton("Add as New");
    connect(UpdateBtn, &QPushButton::clicked, this, [this] { Finish(TDiskSelectAnswer::Update); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { Finish(TDiskSelectAnswer::Cancel); });
    connect(AddNewBtn, &QPushButton::clicked, this,
            [this] { Finish(TDiskSelectAnswer::AddAsNew); });
    // Hint only shows a message and leaves the dialog open.
    connect(HintBtn, &QPushButton::clicked, this, [this] {
        m_prompt.Inform("Hint on updating disks", HintText(), TPromptIcon::Information);
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(HintBtn);
    buttons->addStretch(1);
    for (QPushButton* b : {UpdateBtn, AddNewBtn, CancelBtn})
        buttons->addWidget(b);
    auto* v = new QVBoxLayout(this);
    v->addWidget(text);
    v->addWidget(DiskList, 1);
    v->addLayout(buttons);
    resize(720, 300);
    // The first row is made current so Update works without a click. Column widths are set after
    // filling so they fit the texts. The last column, Description, is skipped and keeps the
    // header's default last-section sizing.
    Refill();
    if (DiskList->topLevelItemCount() > 0) DiskList->setCurrentItem(DiskList->topLevelItem(0));
    for (int c = 0; c < DiskList->columnCount() - 1; ++c)
        DiskList->resizeColumnToContents(c);
}

void TDiskSelectForm::Refill()
{
    // The current disk is read before clear() so that the row for the same node can be made
    // current again. If that node is not in m_disks, the loop sets no current row.
    TTreeNode* selected = SelectedDisk();
    DiskList->clear();
    for (TTreeNode* node : m_disks) {
        auto* item = new QTreeWidgetItem;
        for (int c = 0; c < int(std::size(Fields)); ++c)
            item->setText(c, ItemText(DiskOf(node), Fields[c]));
        item->setData(0, NodeRole, QVariant::fromValue<void*>(node));
        // Icons are optional; without them the rows have no picture.
        if (m_icons) item->setIcon(0, m_icons->Icon(ItemImage(node->Data, m_icons->List())));
        DiskList->addTopLevelItem(item);
        if (node == selected) DiskList->setCurrentItem(item);
    }
}

TTreeNode* TDiskSelectForm::SelectedDisk() const
{
    QTreeWidgetItem* item = DiskList->currentItem();
    return item ? static_cast<TTreeNode*>(item->data(0, NodeRole).value<void*>()) : nullptr;
}

void TDiskSelectForm::HeaderClicked(int column)
{
    // Clicking the sorted column again flips the direction, and a new column starts ascending:
    // click Capacity gives ascending, again gives descending, then Free Space gives ascending.
    // Reversal swaps the arguments instead of negating the result, so stable_sort keeps disks with
    // equal keys in their earlier order either way.
    m_sortReversed = column == m_sortColumn ? !m_sortReversed : false;
    m_sortColumn = column;
    std::stable_sort(m_disks.begin(), m_disks.end(), [this](TTreeNode* a, TTreeNode* b) {
        return m_sortReversed ? DiskLess(b, a, m_sortColumn) : DiskLess(a, b, m_sortColumn);
    });
    Refill();
}

void TDiskSelectForm::Finish(TDiskSelectAnswer::TKind kind)
{
    m_answer.Kind = kind;
    // Only Update carries a disk. An Update with no current row returns early and leaves the
    // dialog open. Cancel rejects; Update and Add as New accept.
    m_answer.Disk = kind == TDiskSelectAnswer::Update ? SelectedDisk() : nullptr;
    if (kind == TDiskSelectAnswer::Update && !m_answer.Disk) return;
    kind == TDiskSelectAnswer::Cancel ? reject() : accept();
}

void TDiskSelectForm::ShowProperties()
{
    TTreeNode* node = SelectedDisk();
    if (!node || !DiskProperties) return;
    DiskProperties(node);
    // Refill keeps the same disk current after the list is redrawn.
    Refill();
}

void TDiskSelectForm::ContextMenu(const QPoint& pos)
{
    // A right-click on a row makes that row current first, so the menu acts on the clicked disk.
    // On empty space the previous current row stays, and the menu is shown only if there is one.
    if (QTreeWidgetItem* item = DiskList->itemAt(pos)) DiskList->setCurrentItem(item);
    if (!SelectedDisk()) return;
    QMenu menu(this);
    menu.addAction("Update This Disk", this, [this] { Finish(TDiskSelectAnswer::Update); });
    menu.addAction("Disk Properties", this, [this] { ShowProperties(); });
    menu.exec(DiskList->viewport()->mapToGlobal(pos));
}

void TDiskSelectForm::keyPressEvent(QKeyEvent* event)
{
    const bool alt = event->modifiers() & Qt::AltModifier;
    // F4 counts only with no modifiers, while Alt+Return and Alt+Enter are accepted with other
    // modifiers held too.
    const bool f4 = event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier;
    if (f4 || (alt && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))) {
        ShowProperties();
        return;
    }
    if (event->key() == Qt::Key_F10 && (event->modifiers() & Qt::ShiftModifier)) {
        QTreeWidgetItem* item = DiskList->currentItem();
        // With no current row the point (4,4) is used, and ContextMenu's itemAt may pick whatever
        // row lies there.
        ContextMenu(item ? DiskList->visualItemRect(item).center() : QPoint(4, 4));
        return;
    }
    // All other keys go to QDialog, so Enter presses the default Update button and Escape rejects.
    QDialog::keyPressEvent(event);
}

TSerialAskForm::TSerialAskForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("SerialAskForm");
    setWindowTitle("Change Serial Number?");
    auto* icon = new QLabel;
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    auto* text = new QLabel(
        "Program has found another disk already in the catalog with the same serial number as "
        "the current disk. If this disk is not the same, program can change serial number and "
        "current disk will be recognized in the future.\n\nMay program try to change disk "
        "serial number?");
    text->setWordWrap(true);
    text->setFixedWidth(390);
    DontAskCheck = new QCheckBox("Don't ask this question again, always change serial number");
    DontAskCheck->setObjectName("DontAskCheck");
    YesBtn = new QPushButton("Yes, change it");
    YesBtn->setDefault(true);
    NoBtn = new QPushButton("No, leave it as is");
    // Both buttons accept the dialog; the choice itself is held in m_change. Closing without a
    // button rejects and leaves m_change false.
    connect(YesBtn, &QPushButton::clicked, this, [this] {
        m_change = true;
        accept();
    });
    connect(NoBtn, &QPushButton::clicked, this, [this] {
        m_change = false;
        accept();
    });
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(YesBtn);
    buttons->addWidget(NoBtn);
    auto* v = new QVBoxLayout(this);
    v->addLayout(top);
    v->addWidget(DontAskCheck);
    v->addLayout(buttons);
    // A fixed size constraint keeps the dialog at the size its layout needs, with the text at its
    // fixed 390-pixel width.
    v->setSizeConstraint(QLayout::SetFixedSize);
}

// Closed without a button (Escape, the frame's close box): no change, and the box ticked on
// the way out does not silence the question for good.
TSerialAnswer TSerialAskForm::Answer() const
{
    return {m_change, result() == QDialog::Accepted && DontAskCheck->isChecked()};
}

} // namespace quorvex
