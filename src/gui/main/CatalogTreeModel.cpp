/*
 * Presents the workspace's catalog tree to Qt views. Each model index carries a pointer to its
 * TTreeNode, the invalid index stands for the tree root, and a node's row is its own position
 * among its siblings. The model registers itself as the tree's observer, so every insert, removal
 * and reorder made on the tree arrives as a Before/After pair that wraps Qt's begin/end row and
 * layout notifications. Sub-folders are read from the file only when a view asks, through
 * canFetchMore/fetchMore. Renaming, dragging and dropping are decided by the Hooks set by the
 * owning window, and the set of expanded nodes is kept here to choose open or closed icons.
 */
#include "gui/main/CatalogTreeModel.h"

#include "gui/common/IconImages.h"
#include "browser/BrowserOptions.h"
#include "browser/DisplayText.h"
#include "browser/ItemText.h"
#include "catalog/CatalogErrors.h"
#include "catalog/CatalogReader.h"
#include "catalog/ItemRoutines.h"
#include "platform/Prompt.h"

#include <QFont>
#include <QMimeData>

namespace quorvex
{

TCatalogTreeModel::TCatalogTreeModel(TWorkspace& workspace, TIconImages& icons, QObject* parent)
    : QAbstractItemModel(parent), m_workspace(workspace), m_tree(workspace.Tree()), m_icons(icons)
{
    m_tree.Observer = this;
}

TCatalogTreeModel::~TCatalogTreeModel()
{
    // The pointer is cleared only if it still names this model, so an observer registered later is
    // left in place.
    if (m_tree.Observer == this) m_tree.Observer = nullptr;
}

TTreeNode* TCatalogTreeModel::Node(const QModelIndex& index) const
{
    // The invalid index maps to the root, so asking with an empty parent gives the top-level
    // catalogs.
    return index.isValid() ? static_cast<TTreeNode*>(index.internalPointer()) : m_tree.Root();
}

QModelIndex TCatalogTreeModel::IndexOf(TTreeNode* node) const
{
    // The root and any node without a parent have no index: they form the invisible top of the
    // model.
    if (!node || node == m_tree.Root() || !node->Parent()) return {};
    return createIndex(node->Index(), 0, node);
}

QModelIndex TCatalogTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    TTreeNode* p = Node(parent);
    // Only column 0 exists. A row outside 0..Count-1 gives an invalid index rather than a child.
    if (column != 0 || row < 0 || row >= p->Count()) return {};
    return createIndex(row, 0, p->Child(row));
}

QModelIndex TCatalogTreeModel::parent(const QModelIndex& child) const
{
    if (!child.isValid()) return {};
    return IndexOf(Node(child)->Parent());
}

int TCatalogTreeModel::rowCount(const QModelIndex& parent) const
{
    // By Qt convention only items in column 0 have children.
    if (parent.column() > 0) return 0;
    return Node(parent)->Count();
}

int TCatalogTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

bool TCatalogTreeModel::hasChildren(const QModelIndex& parent) const
{
    TTreeNode* node = Node(parent);
    // HasChildren lets the view draw an expand mark before any sub-folder has been read, while
    // Count is still zero.
    return node->Count() > 0 || node->HasChildren;
}

bool TCatalogTreeModel::canFetchMore(const QModelIndex& parent) const
{
    TTreeNode* node = Node(parent);
    auto* folder = node ? AsFolder(node->Data) : nullptr;
    // A folder still has unread sub-folders while its SubfolderOffset is positive; nodes of any
    // other kind never fetch.
    return folder && folder->SubfolderOffset > 0;
}

void TCatalogTreeModel::fetchMore(const QModelIndex& parent)
{
    TTreeNode* node = Node(parent);
    if (!canFetchMore(parent)) return;
    // The status callback is called on both sides of the read. A failing read is caught before the
    // second call, so the busy status is cleared in that case too.
    if (LoadingSubfolders) LoadingSubfolders(true);
    try {
        BrowseSubfolders(node);
    } catch (const std::exception& e) {
        // A read error is shown to the user instead of being passed up into the view's event
        // handling.
        m_workspace.Prompt().Inform("Catalog error", QString::fromUtf8(e.what()),
                                    TPromptIcon::Error);
    }
    if (LoadingSubfolders) LoadingSubfolders(false);
}

QVariant TCatalogTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    TTreeNode* node = Node(index);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return DisplayText(node->Text);
    case Qt::DecorationRole:
        // The image depends on whether the node is marked expanded; SetExpanded reports the change
        // so the icon is redrawn.
        return m_icons.Icon(ItemImage(node->Data, const_cast<TIconImages&>(m_icons).List(),
                                      m_expanded.contains(node)));
    case Qt::FontRole:
        if (node->Data && ItemIs(node->Data, ikCatalog)) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::ToolTipRole: {
        // Tips show only when the descriptions-as-tips option is on, and an item with an empty
        // description gets no tip.
        if (!m_workspace.BrowserOptions().DescAsTipsCheck) return {};
        const QString d = ItemDescription(node->Data);
        return d.isEmpty() ? QVariant() : QVariant(DescriptionTip(d));
    }
    default:
        return {};
    }
}

Qt::ItemFlags TCatalogTreeModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const TItemRec* rec = Node(index)->Data;
    // A name can be edited only where the rename hook allows it, and dragging is allowed where
    // either drag hook allows it. Only catalogs accept drops.
    if (Hooks.CanRename && Hooks.CanRename(rec)) flags |= Qt::ItemIsEditable;
    if ((Hooks.CanDrag && Hooks.CanDrag(rec)) || (Hooks.CanDragItem && Hooks.CanDragItem(rec)))
        flags |= Qt::ItemIsDragEnabled;
    if (rec && ItemIs(rec, ikCatalog)) flags |= Qt::ItemIsDropEnabled;
    return flags;
}

bool TCatalogTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !Hooks.Rename) return false;
    TTreeNode* node = Node(index);
    Hooks.Rename(node->Data, value.toString());
    // The node may have moved among its siblings: its index is looked up again.
    const QModelIndex now = IndexOf(node);
    if (now.isValid()) emit dataChanged(now, now);
    return true;
}

QStringList TCatalogTreeModel::mimeTypes() const
{
    return {QString::fromLatin1(DiskDragFormat), QString::fromLatin1(ItemDragFormat)};
}

// Nodes that CanDrag approves become the dragged disks. The items flag is set when any dragged
// index may be dragged as an item.
QMimeData* TCatalogTreeModel::mimeData(const QModelIndexList& indexes) const
{
    std::vector<TTreeNode*> disks;
    bool items = false;
    for (const QModelIndex& index : indexes) {
        TTreeNode* node = Node(index);
        if (!node) continue;
        items = items || (Hooks.CanDragItem && Hooks.CanDragItem(node->Data));
        if (Hooks.CanDrag && Hooks.CanDrag(node->Data)) disks.push_back(node);
    }
    return StartItemDrag(Hooks, disks, false, items);
}

bool TCatalogTreeModel::canDropMimeData(const QMimeData* data, Qt::DropAction, int row, int,
                                        const QModelIndex& parent) const
{
    // Only onto a catalog, never between the rows.
    if (!data || !data->hasFormat(QString::fromLatin1(DiskDragFormat)) || row >= 0 ||
        !parent.isValid() || !Hooks.CanDrop)
        return false;
    return Hooks.CanDrop(Node(parent));
}

bool TCatalogTreeModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row,
                                     int column, const QModelIndex& parent)
{
    if (!canDropMimeData(data, action, row, column, parent) || !Hooks.Drop) return false;
    // The target passed to the hook is the catalog node that the drop landed on.
    Hooks.Drop(Node(parent));
    // The disks are moved by the window, not by the view removing the dragged rows.
    return false;
}

void TCatalogTreeModel::SetExpanded(const QModelIndex& index, bool expanded)
{
    // Expansion marks are kept by node pointer. Only the decoration role is reported, because only
    // the icon changes.
    TTreeNode* node = Node(index);
    if (expanded)
        m_expanded.insert(node);
    else
        m_expanded.remove(node);
    emit dataChanged(index, index, {Qt::DecorationRole});
}

void TCatalogTreeModel::BeforeInsert(TTreeNode* parent, int index)
{
    beginInsertRows(IndexOf(parent), index, index);
}

void TCatalogTreeModel::AfterInsert(TTreeNode*)
{
    endInsertRows();
}

void TCatalogTreeModel::BeforeRemove(TTreeNode* node)
{
    // Qt needs the notice while the node is still in the tree, so its Parent and Index still give
    // its old row.
    beginRemoveRows(IndexOf(node->Parent()), node->Index(), node->Index());
    // Forget expansion marks of everything that goes.
    std::vector<const TTreeNode*> stack{node};
    // The subtree is walked with an explicit stack, so no pointer to a deleted node stays in the
    // set. Otherwise a node later allocated at the same address would show as expanded.
    while (!stack.empty()) {
        const TTreeNode* n = stack.back();
        stack.pop_back();
        m_expanded.remove(n);
        for (const auto& c : n->Children())
            stack.push_back(c.get());
    }
}

void TCatalogTreeModel::AfterRemove(TTreeNode*, int)
{
    endRemoveRows();
}

void TCatalogTreeModel::BeforeReorder(TTreeNode* parent)
{
    // Qt expects persistent indexes to be remapped between layoutAboutToBeChanged and
    // layoutChanged. Only indexes whose node is a child of the reordered parent change rows, so
    // those are stored here with their nodes.
    const QModelIndex parentIndex = IndexOf(parent);
    QList<QPersistentModelIndex> parents;
    if (parentIndex.isValid()) parents << QPersistentModelIndex(parentIndex);
    emit layoutAboutToBeChanged(parents, QAbstractItemModel::VerticalSortHint);
    m_reorderPersistent.clear();
    m_reorderNodes.clear();
    for (const QModelIndex& i : persistentIndexList())
        if (i.isValid() && Node(i)->Parent() == parent) {
            m_reorderPersistent.push_back(i);
            m_reorderNodes.push_back(Node(i));
        }
}

void TCatalogTreeModel::AfterReorder(TTreeNode* parent)
{
    // Each stored index is rebuilt from its node's new position. For example, a node that moved
    // from row 0 to row 2 gets createIndex(2, 0, node).
    for (size_t k = 0; k < m_reorderNodes.size(); ++k)
        changePersistentIndex(m_reorderPersistent[qsizetype(k)],
                              createIndex(m_reorderNodes[k]->Index(), 0, m_reorderNodes[k]));
    m_reorderPersistent.clear();
    m_reorderNodes.clear();
    QList<QPersistentModelIndex> parents;
    // For the root the index is invalid and the list stays empty, which tells views that the whole
    // model changed.
    if (IndexOf(parent).isValid()) parents << QPersistentModelIndex(IndexOf(parent));
    emit layoutChanged(parents, QAbstractItemModel::VerticalSortHint);
}

} // namespace quorvex
