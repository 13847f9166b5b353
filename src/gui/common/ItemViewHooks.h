#pragma once
// What the main window's tree and list let the user do with their items beyond showing them:
// renaming in place, dragging disks onto catalogs and dragging items to the user list. The
// window decides; the models ask.

#include "gui/common/ItemDrag.h"

#include <QMimeData>
#include <QString>

#include <functional>
#include <vector>

namespace quorvex
{

class TTreeNode;
struct TItemRec;

// The drag format of disks moved between catalogs inside the program.
inline constexpr char DiskDragFormat[] = "application/x-quorvex-disks";

struct TItemViewHooks {
    std::function<bool(const TItemRec*)> CanRename;
    std::function<void(TItemRec*, const QString& text)> Rename;
    std::function<bool(const TItemRec*)> CanDrag;
    // A drag of these disks begins; fromList: out of the list, else out of the tree.
    std::function<void(const std::vector<TTreeNode*>& disks, bool fromList)> DragStarted;
    std::function<bool(TTreeNode* target)> CanDrop;
    std::function<void(TTreeNode* target)> Drop;
    // Items that may be dragged to the user list, and the window's command a drop runs there.
    std::function<bool(const TItemRec*)> CanDragItem;
    TItemDragSource UserListDrag;
};

// What a view's model hands its drag: the disks told to the hooks and data in the disk format
// (the disks themselves stay with the window), and with items the user list takes, the item
// drag of the window's command. Null when nothing can be dragged.
inline QMimeData* StartItemDrag(const TItemViewHooks& hooks, const std::vector<TTreeNode*>& disks,
                                bool fromList, bool items)
{
    items = items && hooks.UserListDrag;
    if (disks.empty() && !items) return nullptr;
    auto* data = items ? new TItemDragData(hooks.UserListDrag) : new QMimeData;
    if (!disks.empty()) {
        if (hooks.DragStarted) hooks.DragStarted(disks, fromList);
        data->setData(QString::fromLatin1(DiskDragFormat),
                      QByteArray::number(qulonglong(disks.size())));
    }
    return data;
}

} // namespace quorvex
