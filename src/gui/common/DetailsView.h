#pragma once
// The look every details list of the program shares: whole rows selected, several at a time,
// no editing, movable and clickable headings with room after them (a click there opens the
// column setup), and a context menu of the window's own; and the icon views showing the same
// list.

#include <QHeaderView>
#include <QListView>
#include <QTreeView>

namespace quorvex
{

inline void SetUpDetailsView(QTreeView* view)
{
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    view->header()->setSectionsMovable(true);
    view->header()->setSectionsClickable(true);
    view->header()->setStretchLastSection(false);
    view->header()->setDefaultSectionSize(90);
}

// The icon and list styles of the same list: the details view's model and selection, laid out
// in batches so that long lists show at once.
inline void SetUpIconView(QListView* icons, QTreeView* details)
{
    icons->setModel(details->model());
    icons->setSelectionModel(details->selectionModel());
    icons->setSelectionMode(QAbstractItemView::ExtendedSelection);
    icons->setEditTriggers(QAbstractItemView::NoEditTriggers);
    icons->setResizeMode(QListView::Adjust);
    icons->setLayoutMode(QListView::Batched);
    icons->setContextMenuPolicy(Qt::CustomContextMenu);
}

} // namespace quorvex
