/*
 * Provides the disk list of one pane, which runs its own drags and accepts drops only from the
 * other pane of the same window. A drag carries just the text "pane:owner", where owner is the
 * window's address in hex, and SourcePane parses it back. Welcome adds the owner's AcceptsDrop
 * check to that. dropEvent only reports the drop through Dropped and leaves the move to the owner.
 */
#include "gui/catalogs/DiskListBox.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

namespace quorvex
{

namespace
{

const QString PaneFormat = QStringLiteral("application/x-quorvex-catalog-manager-disks");

QString OwnerText(const void* owner)
{
    return QString::number(reinterpret_cast<quintptr>(owner), 16);
}

} // namespace

TDiskListBox::TDiskListBox(int pane, const void* owner, QWidget* parent)
    : QListWidget(parent), m_pane(pane), m_owner(owner)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    // No drop indicator: where the drop lands in the list does not matter.
    setDropIndicatorShown(false);
    setIconSize(QSize(16, 16)); // drive pictures come in several sizes
}

QMimeData* TDiskListBox::DragData() const
{
    auto* data = new QMimeData;
    data->setData(PaneFormat, (QString::number(m_pane) + ':' + OwnerText(m_owner)).toLatin1());
    return data;
}

int TDiskListBox::SourcePane(const QMimeData* data) const
{
    if (!data || !data->hasFormat(PaneFormat)) return -1;
    const QStringList parts = QString::fromLatin1(data->data(PaneFormat)).split(':');
    // A drag from another window, or malformed text, gives -1.
    if (parts.size() != 2 || parts[1] != OwnerText(m_owner)) return -1;
    bool ok = false;
    const int pane = parts[0].toInt(&ok);
    return ok && (pane == 0 || pane == 1) ? pane : -1;
}

void TDiskListBox::startDrag(Qt::DropActions /*supportedActions*/)
{
    // Our own drag: the view's would take the items out of this list after a move, but the
    // move itself fills both lists again.
    if (selectedItems().isEmpty()) return;
    auto* drag = new QDrag(this);
    drag->setMimeData(DragData());
    if (const QListWidgetItem* item = currentItem()) drag->setPixmap(item->icon().pixmap(32));
    // Move only; nothing is taken out of this list once exec returns.
    drag->exec(Qt::MoveAction);
}

bool TDiskListBox::Welcome(const QMimeData* data) const
{
    const int from = SourcePane(data);
    // An unset AcceptsDrop allows every drop from the other pane.
    return from >= 0 && from != m_pane && (!AcceptsDrop || AcceptsDrop());
}

void TDiskListBox::dragEnterEvent(QDragEnterEvent* event)
{
    if (!Welcome(event->mimeData())) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void TDiskListBox::dragMoveEvent(QDragMoveEvent* event)
{
    if (!Welcome(event->mimeData())) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void TDiskListBox::dropEvent(QDropEvent* event)
{
    if (!Welcome(event->mimeData())) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
    if (Dropped) Dropped();
}

} // namespace quorvex
