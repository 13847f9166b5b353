// The search window's lists that follow the open catalogs: the category and flag check
// lists and the scope tree; and the window's place in the settings store.

#include "gui/common/BrowserLink.h"
#include "gui/desktop/GuiWorkspace.h"
#include "gui/search/SearchForm.h"
#include "browser/IconList.h"
#include "catalog/ItemRoutines.h"
#include "config/WindowRecords.h"
#include "search/SearchScope.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QTreeWidget>

#include <algorithm>

namespace quorvex
{

namespace
{

TTreeNode* ScopeNode(const QTreeWidgetItem* item)
{
    // The pointer comes back from the quintptr that RebuildScopeTree stored in Qt::UserRole. It is
    // valid only for items made there, while their nodes exist.
    return reinterpret_cast<TTreeNode*>(item->data(0, Qt::UserRole).value<quintptr>());
}

Qt::CheckState ScopeCheck(int state)
{
    // Any value other than ssChecked or ssPartly shows as unchecked.
    return state == ssChecked  ? Qt::Checked
           : state == ssPartly ? Qt::PartiallyChecked
                               : Qt::Unchecked;
}

} // namespace

void TSearchForm::RebuildCategoryLists()
{
    // The boxes the user ticked are copied into the rows before the rebuild, so they survive it.
    // Item i goes to row i, and only as far as both the list and the rows reach.
    auto keepChecks = [](QListWidget* list, std::vector<TCheckRow>& rows) {
        for (int i = 0; i < list->count() && i < int(rows.size()); ++i)
            rows[size_t(i)].Checked = list->item(i)->checkState() == Qt::Checked;
    };
    // The list is cleared and refilled from the rows. The items are owned by the list widget.
    auto fill = [](QListWidget* list, const std::vector<TCheckRow>& rows) {
        list->clear();
        for (const TCheckRow& row : rows) {
            auto* item = new QListWidgetItem(QString::fromStdString(row.Name), list);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            item->setCheckState(row.Checked ? Qt::Checked : Qt::Unchecked);
        }
    };
    keepChecks(CategoryList, m_categoryRows);
    keepChecks(FlagsList, m_flagRows);
    RebuildCategoryRows(m_categoryRows, m_workspace.Tree());
    RebuildFlagRows(m_flagRows, m_workspace.Tree());
    fill(CategoryList, m_categoryRows);
    fill(FlagsList, m_flagRows);
    // An empty list and its label are disabled, so there is nothing to tick.
    CategoryLabel->setEnabled(!m_categoryRows.empty());
    CategoryList->setEnabled(!m_categoryRows.empty());
    FlagsLabel->setEnabled(!m_flagRows.empty());
    FlagsList->setEnabled(!m_flagRows.empty());
    const bool any = !m_categoryRows.empty() || !m_flagRows.empty();
    ByCategoryCheck->setEnabled(any);
    // With no categories and no flags, the page's criterion is switched off so a search cannot ask
    // for it.
    if (!any) ByCategoryCheck->setChecked(false);
}

void TSearchForm::RebuildScopeTree()
{
    TCatalogTree& tree = m_workspace.Tree();
    BeginScopeTree(tree);
    // m_updating is held while the widget is cleared and refilled, so code that tests it treats
    // these changes as the form's own.
    m_updating = true;
    CatalogTree->clear();
    for (int c = 0; c < tree.Count(); ++c) {
        TTreeNode* cat = tree.Catalog(c);
        // Catalogs that ShownInScope rejects are left out, and so are their disks.
        if (!ShownInScope(cat)) continue;
        auto* catItem = new QTreeWidgetItem(CatalogTree, {QString::fromStdString(cat->Text)});
        catItem->setData(0, Qt::UserRole, QVariant::fromValue(quintptr(cat)));
        FillScopeItem(catItem);
        for (int d = 0; d < cat->Count(); ++d) {
            TTreeNode* disk = cat->Child(d);
            // Only the catalog's children that AsDisk accepts become disk rows.
            if (!AsDisk(disk->Data)) continue;
            auto* diskItem = new QTreeWidgetItem(catItem, {QString::fromStdString(disk->Text)});
            diskItem->setData(0, Qt::UserRole, QVariant::fromValue(quintptr(disk)));
            FillScopeItem(diskItem);
        }
        catItem->setExpanded(true);
    }
    m_updating = false;
    // The check marks are set once all items exist, from the scope state that BeginScopeTree
    // prepared.
    RefreshScopeChecks();
}

void TSearchForm::FillScopeItem(QTreeWidgetItem* item)
{
    TTreeNode* node = ScopeNode(item);
    item->setIcon(0, m_workspace.Icons().Icon(ItemImage(node->Data, m_workspace.Icons().List())));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
}

void TSearchForm::ScopeItemToggled(QTreeWidgetItem* item)
{
    // A click during a search is undone by redrawing the checks from the unchanged scope.
    if (Searching()) {
        RefreshScopeChecks();
        return;
    }
    ToggleScope(ScopeNode(item));
    RefreshScopeChecks();
}

void TSearchForm::RefreshScopeChecks()
{
    m_updating = true;
    // While a search runs without the limit box, every shown catalog and disk is drawn checked,
    // whatever the stored scope state is.
    const bool allShownChecked = Searching() && !ShowLimitCheck->isChecked();
    for (int c = 0; c < CatalogTree->topLevelItemCount(); ++c) {
        QTreeWidgetItem* catItem = CatalogTree->topLevelItem(c);
        catItem->setCheckState(0, allShownChecked ? Qt::Checked
                                                  : ScopeCheck(ScopeState(ScopeNode(catItem))));
        for (int d = 0; d < catItem->childCount(); ++d) {
            QTreeWidgetItem* diskItem = catItem->child(d);
            diskItem->setCheckState(
                0, allShownChecked ? Qt::Checked : ScopeCheck(ScopeState(ScopeNode(diskItem))));
        }
    }
    m_updating = false;
    UpdateButtons();
}

void TSearchForm::RestorePosition()
{
    const std::optional<TWindowRecord> record =
        LoadWindowRecord(m_workspace.Core().SettingsStore(), WindowValues::Search);
    if (!record) return;
    // A stored value of -1 leaves both list heights as they are. Otherwise the low half goes to
    // the normal list and the high half to the duplicates list, each raised to at least 100.
    if (record->Value != -1) {
        m_found.ListHeight = std::max<int>(100, WindowValueLow(record->Value));
        m_dupFound.ListHeight = std::max<int>(100, WindowValueHigh(record->Value));
    }
    const TWindowBounds& b = record->Bounds;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the area is an empty rectangle, and BoundsOnScreen gets 0 by 0.
    const QRect area = screen ? screen->availableGeometry() : QRect();
    // Bounds narrower than 200 or off the screen are ignored. Only left, top and width are
    // applied; the window keeps its own height.
    if (b.Width < 200 || !BoundsOnScreen(b, TScreenSize{area.width(), area.height()})) return;
    setGeometry(b.Left, b.Top, b.Width, height());
}

void TSearchForm::SavePosition()
{
    // A maximized list is skipped because the area's height then is not the list's own height.
    if (Found().Shown && !Found().Maximized)
        Found().ListHeight = std::max(100, FoundArea->height());
    const QRect g = geometry();
    TWindowRecord record;
    record.Bounds = {g.left(), g.top(), g.width(), g.height()};
    // Each height is clamped to 100..65535 to fit its 16-bit half. Example: 250 and 70 are stored
    // as 250 and 100.
    record.Value = PackWindowValue(uint16_t(std::clamp(m_found.ListHeight, 100, 0xFFFF)),
                                   uint16_t(std::clamp(m_dupFound.ListHeight, 100, 0xFFFF)));
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    SaveWindowRecord(m_workspace.Core().SettingsStore(), WindowValues::Search, record,
                     TScreenSize{area.width(), area.height()});
}

} // namespace quorvex
