/*
 * Keeps each item list's column layout in step between the settings store and the QTreeView that
 * shows it. CaptureColumnLayout and ApplyColumnLayout translate between a header's sections and a
 * TColumnLayout's slots. TColumnViews holds one record per list and loads its layout at
 * construction. It captures the layout from the attached view before a model reset, applies it
 * after, and writes it back on Save. Capture reads a view only after Apply has run on it, so a
 * fresh header cannot overwrite the stored order.
 */
#include "gui/common/ColumnViews.h"

#include "platform/SettingsStore.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTreeView>

#include <algorithm>
#include <utility>

namespace quorvex
{

TColumnLayout CaptureColumnLayout(const QHeaderView& header, const TColumnLayout& before)
{
    // The header's columns fill the places they held before, in the header's order.
    const int count = std::min(header.count(), LayoutColumnCount);
    TColumnLayout layout = before;
    int p = 0;
    for (int visual = 0; visual < header.count(); ++visual) {
        const int column = header.logicalIndex(visual);
        if (column < 0 || column >= count) continue;
        while (p < LayoutColumnCount && layout.Order[size_t(p)] >= count)
            ++p;
        if (p == LayoutColumnCount) break;
        layout.Order[size_t(p)] = column;
        // A zero-width section counts as not shown, just like a hidden one.
        layout.Shown[size_t(p)] = !header.isSectionHidden(column) && header.sectionSize(column) > 0;
        ++p;
    }
    return layout;
}

void ApplyColumnLayout(QHeaderView& header, const TColumnLayout& layout,
                       const std::function<int(int column)>& widthOf)
{
    // Only columns the header has take a visual position, and hidden ones are moved too, so they
    // keep their place in the order.
    int visual = 0;
    for (int p = 0; p < LayoutColumnCount; ++p) {
        const int column = layout.Order[size_t(p)];
        if (column >= header.count()) continue;
        const int from = header.visualIndex(column);
        if (from != visual) header.moveSection(from, visual);
        ++visual;
        header.setSectionHidden(column, !layout.Shown[size_t(p)]);
        if (!layout.Shown[size_t(p)]) continue;
        const int width = widthOf ? widthOf(column) : 0;
        // The heading's size hint is the fallback when widthOf is missing or gives zero or less.
        header.resizeSection(column, width > 0 ? width : header.sectionSizeHint(column));
    }
}

namespace
{

class TOutsideHeadingsFilter : public QObject
{
public:
    // Parented to the header, so the filter is deleted with it; it watches the viewport, where the
    // header's mouse events arrive.
    TOutsideHeadingsFilter(QHeaderView* header, std::function<void()> onClick)
        : QObject(header), m_header(header), m_onClick(std::move(onClick))
    {
        header->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonRelease) return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) return false;
        const int x = mouse->position().toPoint().x();
        // Only the horizontal position is tested: a release right of the last section has no
        // logical index. The release is consumed, so the header does not handle it as well.
        if (m_header->logicalIndexAt(x) >= 0) return false;
        m_onClick();
        return true;
    }

private:
    QHeaderView* m_header;
    std::function<void()> m_onClick;
};

} // namespace

void OnClickOutsideHeadings(QHeaderView* header, std::function<void()> onClick)
{
    // Ownership passes to the header through the QObject parent.
    new TOutsideHeadingsFilter(header, std::move(onClick));
}

TColumnViews::TColumnViews(ISettingsStore& store) : m_store(store)
{
    for (int list = 0; list < ColumnListCount; ++list)
        m_lists[size_t(list)].Layout = LoadColumnLayout(store, list);
}

void TColumnViews::SetLayout(int list, const TColumnLayout& layout)
{
    m_lists[size_t(list)].Layout = layout;
}

void TColumnViews::SetHeadings(int list, const QStringList& headings)
{
    m_lists[size_t(list)].Headings = headings;
}

void TColumnViews::Attach(int list, QTreeView* view, std::function<int(int column)> autoWidth,
                          std::function<bool()> shows)
{
    // Drops any earlier connections first, so the list never reacts to two models. The view is the
    // connections' context, so they end when it is destroyed.
    Detach(list);
    TList& l = m_lists[size_t(list)];
    l.View = view;
    l.AutoWidth = std::move(autoWidth);
    l.Shows = std::move(shows);
    QAbstractItemModel* model = view->model();
    l.Resets[0] = QObject::connect(model, &QAbstractItemModel::modelAboutToBeReset, view,
                                   [this, list] { Capture(list); });
    l.Resets[1] = QObject::connect(model, &QAbstractItemModel::modelReset, view,
                                   [this, list] { Apply(list); });
}

void TColumnViews::Detach(int list)
{
    TList& l = m_lists[size_t(list)];
    for (QMetaObject::Connection& c : l.Resets)
        QObject::disconnect(c);
    l.View = nullptr;
    l.AutoWidth = nullptr;
    l.Shows = nullptr;
    l.Applied = false;
}

QTreeView* TColumnViews::View(int list) const
{
    const TList& l = m_lists[size_t(list)];
    // The QPointer goes null when the view is destroyed; shows() lets a list whose window is not
    // showing report no view.
    return l.View && (!l.Shows || l.Shows()) ? l.View.data() : nullptr;
}

void TColumnViews::Capture(int list)
{
    TList& l = m_lists[size_t(list)];
    QTreeView* view = View(list);
    // Before the first Apply the header holds its default order, and reading it would replace the
    // loaded layout.
    if (!view || !l.Applied) return;
    const QHeaderView& header = *view->header();
    l.Layout = CaptureColumnLayout(header, l.Layout);
    // Hidden columns get 0, so they take the autoWidth or heading width when shown again.
    l.Widths.assign(size_t(header.count()), 0);
    for (int column = 0; column < header.count(); ++column)
        if (!header.isSectionHidden(column)) l.Widths[size_t(column)] = header.sectionSize(column);
}

void TColumnViews::Apply(int list)
{
    TList& l = m_lists[size_t(list)];
    QTreeView* view = View(list);
    if (!view) return;
    // A view whose window is suspended already must not be left suspended on its own.
    const bool suspend = view->updatesEnabled();
    if (suspend) view->setUpdatesEnabled(false);
    ApplyColumnLayout(*view->header(), l.Layout, [&l](int column) {
        // Width order: the one captured this session, then autoWidth, then 0, which
        // ApplyColumnLayout turns into the heading's hint.
        if (size_t(column) < l.Widths.size() && l.Widths[size_t(column)] > 0)
            return l.Widths[size_t(column)];
        return l.AutoWidth ? l.AutoWidth(column) : 0;
    });
    if (suspend) view->setUpdatesEnabled(true);
    l.Applied = true;
}

void TColumnViews::Save(int list)
{
    Capture(list);
    // When Capture did nothing (no view shown or none applied), the layout held is written as it
    // stands.
    SaveColumnLayout(m_store, list, m_lists[size_t(list)].Layout);
}

} // namespace quorvex
