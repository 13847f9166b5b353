/*
 * Shows the disks of two open catalogs and copies, moves, renames, deletes or inspects the disks
 * selected in the active pane. Each pane pairs a combo whose items carry catalog node pointers
 * with a disk list whose items carry disk node pointers. PaneCatalog checks a combo's node against
 * the live tree before any use. Focus in a pane's combo or list makes that pane active, which
 * turns the Copy and Move arrows and picks the list the buttons act on. m_filling mutes the change
 * handlers while combos and lists are rebuilt, and m_transferring keeps the buttons and status
 * line from reading the lists during a transfer.
 */
#include "gui/catalogs/CatalogManagerForm.h"

#include "gui/common/BrowserLink.h"
#include "gui/common/EditForm.h"
#include "gui/desktop/GuiWorkspace.h"
#include "browser/CatalogPanes.h"
#include "browser/DisplayText.h"
#include "browser/IconList.h"
#include "catalog/ItemRecords.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"
#include "diskops/DiskBatch.h"
#include "search/SearchGuard.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace quorvex
{

namespace
{

// Reads back the node pointer AddEntry stored under Qt::UserRole; a null item gives null.
TTreeNode* EntryNode(const QListWidgetItem* item)
{
    return item ? static_cast<TTreeNode*>(item->data(Qt::UserRole).value<void*>()) : nullptr;
}

// The main window does not repaint while disks come and go under it.
class TUpdatesSuspended
{
public:
    // Turns painting of the given window off for the guard's lifetime; a null window makes the
    // guard do nothing.
    explicit TUpdatesSuspended(QWidget* window) : m_window(window)
    {
        if (m_window) m_window->setUpdatesEnabled(false);
    }
    ~TUpdatesSuspended() { Resume(); }
    // Can be called early and again: the pointer is cleared, so the destructor's later call does
    // nothing, and QPointer turns null if the window is destroyed first.
    void Resume()
    {
        if (m_window) m_window->setUpdatesEnabled(true);
        m_window = nullptr;
    }
    // No copies: a copy would turn painting back on as soon as either one ended.
    TUpdatesSuspended(const TUpdatesSuspended&) = delete;
    TUpdatesSuspended& operator=(const TUpdatesSuspended&) = delete;

private:
    QPointer<QWidget> m_window;
};

} // namespace

TCatalogManagerForm::TCatalogManagerForm(TGuiWorkspace& workspace, IBrowserLink& link,
                                         QWidget* parent)
    : QDialog(parent), m_workspace(workspace), m_link(link)
{
    setObjectName("CatManagerForm");
    setWindowTitle("Catalog Manager");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    CatalogCombo1 = new QComboBox;
    CatalogCombo1->setObjectName("CatalogCombo1");
    CatalogCombo2 = new QComboBox;
    CatalogCombo2->setObjectName("CatalogCombo2");
    // The pane index goes into each drag, and this window's address lets a list reject drags from
    // the lists of another manager window.
    DiskList1 = new TDiskListBox(0, this);
    DiskList1->setObjectName("DiskList1");
    DiskList2 = new TDiskListBox(1, this);
    DiskList2->setObjectName("DiskList2");
    CopyBtn = new QPushButton("Copy >>");
    CopyBtn->setObjectName("CopyBtn");
    MoveBtn = new QPushButton("Move >>");
    MoveBtn->setObjectName("MoveBtn");
    RenameBtn = new QPushButton("Rename");
    RenameBtn->setObjectName("RenameBtn");
    DeleteBtn = new QPushButton("Delete");
    DeleteBtn->setObjectName("DeleteBtn");
    PropertiesBtn = new QPushButton("Properties");
    PropertiesBtn->setObjectName("PropertiesBtn");
    DoneBtn = new QPushButton("Close");
    DoneBtn->setObjectName("DoneBtn");
    // Enter in a list must not copy or delete anything.
    for (QPushButton* b : {CopyBtn, MoveBtn, RenameBtn, DeleteBtn, PropertiesBtn})
        b->setAutoDefault(false);
    DoneBtn->setDefault(true);
    StatusBar = new QStatusBar;
    StatusBar->setSizeGripEnabled(false);
    StatusLabel = new QLabel;
    StatusBar->addWidget(StatusLabel, 1);
    RenameForm = new TEditForm(this);

    auto* leftLabel = new QLabel("&Left Catalog:");
    leftLabel->setBuddy(CatalogCombo1);
    auto* rightLabel = new QLabel("&Right Catalog:");
    rightLabel->setBuddy(CatalogCombo2);
    for (TDiskListBox* list : {DiskList1, DiskList2})
        list->setMinimumSize(220, 260);

    auto* buttons = new QVBoxLayout;
    // Pushes the button column down by the height of a label plus a combo, so Copy starts level
    // with the tops of the lists.
    buttons->addSpacing(leftLabel->sizeHint().height() + CatalogCombo1->sizeHint().height());
    for (QPushButton* b : {CopyBtn, MoveBtn})
        buttons->addWidget(b);
    buttons->addSpacing(12);
    for (QPushButton* b : {RenameBtn, DeleteBtn, PropertiesBtn})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(DoneBtn);

    auto* grid = new QGridLayout;
    grid->addWidget(leftLabel, 0, 0);
    grid->addWidget(CatalogCombo1, 1, 0);
    grid->addWidget(DiskList1, 2, 0);
    // The button column spans all three rows of the middle column, between the two panes.
    grid->addLayout(buttons, 0, 1, 3, 1);
    grid->addWidget(rightLabel, 0, 2);
    grid->addWidget(CatalogCombo2, 1, 2);
    grid->addWidget(DiskList2, 2, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addWidget(StatusBar);
    layout->setContentsMargins(9, 9, 9, 0);

    for (int pane : {0, 1}) {
        // The filters let eventFilter see focus arriving in either widget and make this pane
        // active.
        Combo(pane)->installEventFilter(this);
        List(pane)->installEventFilter(this);
        connect(Combo(pane), &QComboBox::currentIndexChanged, this, [this, pane] {
            // Set while FillCombos changes the index; the constructor fills the lists itself
            // afterwards.
            if (m_filling) return;
            FillList(pane);
            RefreshButtons();
            RefreshStatusLine();
        });
        auto changed = [this] {
            if (m_filling) return;
            RefreshButtons();
            RefreshStatusLine();
        };
        connect(List(pane), &QListWidget::itemSelectionChanged, this, changed);
        connect(List(pane), &QListWidget::currentItemChanged, this, changed);
        List(pane)->AcceptsDrop = [this, pane] {
            // Both panes on one catalog, this pane without a live catalog, or nothing selected in
            // the other pane (1 - pane) refuses the drop; two empty combos also count as one
            // catalog.
            return !SameCatalog() && PaneCatalog(pane) && !SelectedDisks(1 - pane).empty();
        };
        // After the drop has ended: the move shows a wait window of its own.
        List(pane)->Dropped = [this, pane] {
            // Queued, so DroppedOn runs from the event loop after dropEvent and the drag's exec
            // have returned.
            QMetaObject::invokeMethod(
                this, [this, pane] { DroppedOn(pane); }, Qt::QueuedConnection);
        };
    }
    connect(CopyBtn, &QPushButton::clicked, this, &TCatalogManagerForm::CopyClick);
    connect(MoveBtn, &QPushButton::clicked, this, &TCatalogManagerForm::MoveClick);
    connect(RenameBtn, &QPushButton::clicked, this, &TCatalogManagerForm::RenameClick);
    connect(DeleteBtn, &QPushButton::clicked, this, &TCatalogManagerForm::DeleteClick);
    connect(PropertiesBtn, &QPushButton::clicked, this, &TCatalogManagerForm::PropertiesClick);
    connect(DoneBtn, &QPushButton::clicked, this, &QDialog::accept);

    // Combos first: FillList reads the pane's catalog from the combo's current item.
    FillCombos();
    FillList(0);
    FillList(1);
    SetActivePane(0); // refreshes the buttons and the status line
    DiskList1->setFocus();
}

// Both combos list every catalog of the tree in tree order, each item holding its node pointer.
// selectedIndex ends as the index of the catalog owning the browser's selected node, or -1, and
// InitialPaneCatalogs turns it and the count into the two starting indexes. m_filling keeps the
// clearing and index changes from refilling the lists.
void TCatalogManagerForm::FillCombos()
{
    TCatalogTree& tree = m_workspace.Tree();
    TTreeNode* selected = OwningCatalog(m_link.SelectedNode());
    int selectedIndex = -1;
    m_filling = true;
    for (int pane : {0, 1}) {
        Combo(pane)->clear();
        for (int i = 0; i < tree.Count(); ++i) {
            TTreeNode* cat = tree.Catalog(i);
            Combo(pane)->addItem(m_workspace.Icons().Icon(siCatalog), DisplayText(cat->Text),
                                 QVariant::fromValue(static_cast<void*>(cat)));
            // Both passes walk the same tree, so the second pass sets the same index again.
            if (cat == selected) selectedIndex = i;
        }
    }
    const TPaneCatalogs panes = InitialPaneCatalogs(tree.Count(), selectedIndex);
    CatalogCombo1->setCurrentIndex(panes.Left);
    CatalogCombo2->setCurrentIndex(panes.Right);
    m_filling = false;
}

TTreeNode* TCatalogManagerForm::PaneCatalog(int pane) const
{
    // Null when the combo is empty (current index -1) or its item holds no pointer.
    auto* node = static_cast<TTreeNode*>(Combo(pane)->currentData().value<void*>());
    if (!node) return nullptr;
    // Only a catalog that is still open: the tree may have changed while the window was up.
    TCatalogTree& tree = m_workspace.Tree();
    // A linear scan on each call; SameCatalog alone makes two.
    for (int i = 0; i < tree.Count(); ++i)
        if (tree.Catalog(i) == node) return node;
    return nullptr;
}

std::vector<TTreeNode*> TCatalogManagerForm::SelectedDisks(int pane) const
{
    // Walks the rows one by one, so the disks come in row order.
    std::vector<TTreeNode*> disks;
    const QListWidget* list = List(pane);
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->isSelected()) disks.push_back(EntryNode(list->item(row)));
    return disks;
}

bool TCatalogManagerForm::SameCatalog() const
{
    // Two panes without a live catalog compare equal (null == null), which reaches
    // PaneButtonStates as the same catalog and makes DroppedOn return.
    return PaneCatalog(0) == PaneCatalog(1);
}

void TCatalogManagerForm::AddEntry(int pane, TTreeNode* disk)
{
    // Passing the list to the item's constructor appends it at the end, so the caller's loop order
    // becomes row order; the icon is chosen from the disk's data.
    auto* item = new QListWidgetItem(
        m_workspace.Icons().Icon(ItemImage(disk->Data, m_workspace.Icons().List())),
        DisplayText(disk->Text), List(pane));
    item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(disk)));
}

void TCatalogManagerForm::FillList(int pane, const std::vector<TTreeNode*>& keep)
{
    TDiskListBox* list = List(pane);
    m_filling = true;
    // Cleared under m_filling, so the selection signals of removing and adding rows do not refresh
    // the buttons halfway through.
    list->clear();
    if (TTreeNode* cat = PaneCatalog(pane))
        for (int i = 0; i < cat->Count(); ++i)
            if (AsDisk(cat->Child(i)->Data)) AddEntry(pane, cat->Child(i));
    bool first = true;
    for (int row = 0; row < list->count(); ++row) {
        // Rows are matched to keep by node pointer; rows not in keep stay unselected.
        if (std::find(keep.begin(), keep.end(), EntryNode(list->item(row))) == keep.end()) continue;
        // The first kept row becomes current and clears any earlier selection; later ones only
        // join it. With rows A, B, C, D and keep {B, D}: B is current, and B and D are selected.
        if (first)
            list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
        else
            list->item(row)->setSelected(true);
        first = false;
    }
    // When no kept disk is found, or keep is empty, the first row is made current and selected, so
    // a non-empty list always ends with a selection.
    if (first && list->count() > 0) list->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    m_filling = false;
}

void TCatalogManagerForm::SetActivePane(int pane)
{
    // Any value other than 1 means the left pane.
    m_active = pane == 1 ? 1 : 0;
    // The arrows point from the active pane toward the other one.
    CopyBtn->setText(m_active == 0 ? "Copy >>" : "<< Copy");
    MoveBtn->setText(m_active == 0 ? "Move >>" : "<< Move");
    RefreshButtons();
    RefreshStatusLine();
}

void TCatalogManagerForm::RefreshButtons()
{
    if (m_transferring) return; // the lists are filled again at the end
    const int count = m_workspace.Tree().Count();
    // With fewer than two catalogs the right pane is switched off.
    const bool two = count >= 2;
    CatalogCombo2->setEnabled(two);
    DiskList2->setEnabled(two);
    // After a delete the list moves its current item to a neighbour without selecting it;
    // the buttons act on the selection, so a current item alone does not count.
    const QListWidget* list = List(m_active);
    const bool chosen = list->currentItem() != nullptr && !SelectedDisks(m_active).empty();
    // bool(ShowProperties) tells whether a properties callback has been set.
    const TPaneButtons states =
        PaneButtonStates(count, chosen, SameCatalog(), bool(ShowProperties));
    CopyBtn->setEnabled(states.Transfer);
    MoveBtn->setEnabled(states.Transfer);
    RenameBtn->setEnabled(states.Edit);
    DeleteBtn->setEnabled(states.Edit);
    PropertiesBtn->setEnabled(states.Properties);
}

void TCatalogManagerForm::RefreshStatusLine()
{
    if (m_transferring) return; // the source list may still name disks that are gone
    const QListWidget* list = List(m_active);
    std::vector<const TDiskRec*> disks, selected;
    // A row without a disk record still adds a null entry, so disks holds one entry per row.
    for (int row = 0; row < list->count(); ++row) {
        TTreeNode* node = EntryNode(list->item(row));
        const TDiskRec* disk = node ? AsDisk(node->Data) : nullptr;
        disks.push_back(disk);
        if (list->item(row)->isSelected()) selected.push_back(disk);
    }
    SetStatusLine(PaneStatusText(m_active == 1, disks, selected));
}

void TCatalogManagerForm::SetStatusLine(const QString& text)
{
    StatusLabel->setText(text);
    // repaint paints at once instead of waiting for the event loop, so text set from inside a
    // transfer, rename or delete shows while the work runs; a hidden window is skipped.
    if (isVisible()) StatusLabel->repaint();
}

void TCatalogManagerForm::TransferSelected(bool move)
{
    // The active pane is the source and the other is the target: with the right pane active, disks
    // go from right to left.
    const int from = m_active, to = 1 - m_active;
    TTreeNode* source = PaneCatalog(from);
    TTreeNode* target = PaneCatalog(to);
    const std::vector<TTreeNode*> disks = SelectedDisks(from);
    // Nothing happens when either pane lacks a live catalog, both show one catalog, or nothing is
    // selected.
    if (!source || !target || source == target || disks.empty()) return;
    // Refused before anything shows; the batch would refuse the same way.
    if (RefuseWhileSearching(m_workspace.Tree().Context(),
                             move ? TSearchBlocked::RemoveDisk : TSearchBlocked::UpdateCatalog))
        return;
    // Joined with "ing": "Mov" gives "Moving" and "Copy" gives "Copying".
    const QString verb = move ? QStringLiteral("Mov") : QStringLiteral("Copy");
    IProgress& progress = m_workspace.Progress();
    progress.SetStatus(verb + "ing disks between catalogs, please wait", StatusBusy);
    // Painting of the main window stops before the wait window appears and resumes only after both
    // lists are filled again.
    TUpdatesSuspended suspended(m_link.Window());
    progress.ShowWait(verb + "ing disks to other catalog...", false, false);
    progress.ShowWaitWindow();
    // Until both lists are filled again the source list may name disks that are gone.
    m_transferring = true;
    TransferDisks(
        disks, target, move,
        [&](TTreeNode* disk) {
            SetStatusLine(verb + "ing data for disk \"" + DisplayText(disk->Text) + "\"...");
        },
        [&](TTreeNode* added) { AddEntry(to, added); });
    // The browser is told about the target, and about the source only when disks left it.
    m_link.DisksChanged(target);
    if (move) m_link.DisksChanged(source);
    progress.CloseWait();
    // Both lists are rebuilt with no keep, so each selects its first disk.
    FillList(0);
    FillList(1);
    // Cleared before the refreshes below, which return early while it is set.
    m_transferring = false;
    suspended.Resume();
    RefreshButtons();
    RefreshStatusLine();
    progress.SetStatus(QString(), 0);
    // Makes the dialog the active window again once the wait window has closed.
    activateWindow();
}

void TCatalogManagerForm::DroppedOn(int pane)
{
    // Catalogs may have been closed or switched between the drop and this queued call;
    // TransferSelected checks the selection itself.
    if (SameCatalog() || !PaneCatalog(pane)) return;
    // The drag came from the other pane, so that pane becomes the source: a drop on pane 1 makes
    // pane 0 active and moves its selection to pane 1.
    SetActivePane(1 - pane);
    TransferSelected(true);
}

void TCatalogManagerForm::RenameClick()
{
    TTreeNode* catalog = PaneCatalog(m_active);
    const std::vector<TTreeNode*> disks = SelectedDisks(m_active);
    if (!catalog || disks.empty()) return;
    const int renamed = RenameDisks(
        disks,
        [&](TTreeNode* disk) -> std::optional<std::string> {
            const QString name = DisplayText(disk->Text);
            SetStatusLine("Renaming disk \"" + name + "\"...");
            QString text = name;
            if (!RenameForm->Run("Rename Disk", "Rename disk \"" + name + "\" to:", text))
                return std::nullopt;
            return StoredText(text);
        },
        [&](TTreeNode* disk) {
            // Both panes can show this catalog, so every row holding this disk gets the new text.
            for (int pane : {0, 1})
                for (int row = 0; row < List(pane)->count(); ++row)
                    if (EntryNode(List(pane)->item(row)) == disk)
                        List(pane)->item(row)->setText(DisplayText(disk->Text));
            m_link.ItemChanged(disk->Data);
        });
    if (renamed > 0) {
        m_link.DisksChanged(catalog);
        // The lists follow the catalog's new order, the selection kept.
        for (int pane : {0, 1})
            if (PaneCatalog(pane) == catalog) FillList(pane, SelectedDisks(pane));
    }
    RefreshButtons();
    RefreshStatusLine();
}

void TCatalogManagerForm::DeleteClick()
{
    TTreeNode* catalog = PaneCatalog(m_active);
    const std::vector<TTreeNode*> disks = SelectedDisks(m_active);
    if (!catalog || disks.empty()) return;
    // Created at the first disk actually removed, so a delete that removes nothing never stops
    // painting.
    std::optional<TUpdatesSuspended> suspended;
    const bool deleted = DeleteDisks(disks, true, [&](TTreeNode* disk) {
        if (!suspended) {
            suspended.emplace(m_link.Window());
            SetStatusLine("Deleting selected disks, please wait...");
        }
        // Removing rows moves the selection; m_filling keeps each step from refreshing the
        // buttons.
        m_filling = true;
        for (int pane : {0, 1})
            for (int row = List(pane)->count() - 1; row >= 0; --row)
                if (EntryNode(List(pane)->item(row)) == disk) delete List(pane)->takeItem(row);
        m_filling = false;
    });
    if (deleted) m_link.DisksChanged(catalog);
    suspended.reset();
    RefreshButtons();
    RefreshStatusLine();
}

void TCatalogManagerForm::PropertiesClick()
{
    // Acts on the current item only, even when several disks are selected.
    QListWidgetItem* current = List(m_active)->currentItem();
    if (ShowProperties && current) ShowProperties(EntryNode(current));
}

void TCatalogManagerForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centres the window in the available area of its screen once the base class has shown it.
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    RefreshButtons(); // ShowProperties may have been set since the window was made
}

bool TCatalogManagerForm::eventFilter(QObject* watched, QEvent* event)
{
    // Focus arriving in either widget of the inactive pane makes that pane active; the event is
    // never consumed.
    if (event->type() == QEvent::FocusIn)
        for (int pane : {0, 1})
            if ((watched == Combo(pane) || watched == List(pane)) && pane != m_active)
                SetActivePane(pane);
    return QDialog::eventFilter(watched, event);
}

} // namespace quorvex
