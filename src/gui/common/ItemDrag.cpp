/*
 * Wraps a drag source in MIME data; the cast finds it only in data made here, and only with both
 * functions set.
 */
#include "gui/common/ItemDrag.h"

namespace quorvex
{

TItemDragData::TItemDragData(TItemDragSource source) : m_source(std::move(source))
{
    setData(QString::fromLatin1(ItemDragFormat), QByteArray("items"));
}

const TItemDragSource* ItemDragSourceOf(const QMimeData* data)
{
    const auto* items = dynamic_cast<const TItemDragData*>(data);
    return items && items->Source() ? &items->Source() : nullptr;
}

} // namespace quorvex
