#pragma once
// Items dragged out of a list or the tree towards the user list. The drag carries no records:
// it names the window it came from, and a drop runs that window's "Add to User List" on its
// own selection once the drag is over, while that command is enabled.

#include <QMimeData>

#include <functional>

namespace quorvex
{

inline constexpr char ItemDragFormat[] = "application/x-quorvex-items";

struct TItemDragSource {
    std::function<bool()> Enabled; // the source's "Add to User List" is enabled
    std::function<void()> Add;     // runs it
    explicit operator bool() const { return Enabled && Add; }
};

class TItemDragData : public QMimeData
{
public:
    explicit TItemDragData(TItemDragSource source);
    const TItemDragSource& Source() const { return m_source; }

private:
    TItemDragSource m_source;
};

// The source of an item drag; null when data is none (or comes from another program).
const TItemDragSource* ItemDragSourceOf(const QMimeData* data);

} // namespace quorvex
