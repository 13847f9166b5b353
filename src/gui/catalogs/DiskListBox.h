#pragma once
// A disk list of the catalog manager: several disks can be selected and dragged onto the
// other pane's list.

#include <QListWidget>

#include <functional>

class QMimeData;

namespace quorvex
{

// The drag carries no disks, only the pane it comes from: the drop acts on its selection.
class TDiskListBox : public QListWidget
{
public:
    TDiskListBox(int pane, const void* owner, QWidget* parent = nullptr);
    // What a drag from this list carries: which pane of which window it comes from.
    QMimeData* DragData() const;
    // The pane a drag comes from, when it comes from a list of the same window; else -1.
    int SourcePane(const QMimeData* data) const;
    // Whether a drop from the other pane is welcome now.
    std::function<bool()> AcceptsDrop;
    // Items of the other pane were dropped here.
    std::function<void()> Dropped;

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool Welcome(const QMimeData* data) const;
    int m_pane;
    const void* m_owner;
};

} // namespace quorvex
