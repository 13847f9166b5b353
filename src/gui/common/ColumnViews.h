#pragma once
// The column layouts of the item lists while the program runs: loaded from the settings store
// at start, captured from and applied to the list views that show them, written back when a
// list's window goes. Widths are remembered for the session only.

#include "config/ColumnLayouts.h"

#include <QMetaObject>
#include <QPointer>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

class QHeaderView;
class QObject;
class QTreeView;

namespace quorvex
{

class ISettingsStore;

// Reads the header's column order into a layout; a column counts as shown while it is not
// hidden and has a width. Columns the header does not have keep their places from before.
TColumnLayout CaptureColumnLayout(const QHeaderView& header, const TColumnLayout& before);
// Puts the header's columns into the layout's order and hides those not shown. A shown column
// gets widthOf(column) when that is positive, else the width fitting its heading.
void ApplyColumnLayout(QHeaderView& header, const TColumnLayout& layout,
                       const std::function<int(int column)>& widthOf = {});
// Calls onClick when the header is clicked where no heading is.
void OnClickOutsideHeadings(QHeaderView* header, std::function<void()> onClick);

class TColumnViews
{
public:
    explicit TColumnViews(ISettingsStore& store);

    const TColumnLayout& Layout(int list) const { return m_lists[size_t(list)].Layout; }
    void SetLayout(int list, const TColumnLayout& layout);
    // The column headings by column index, set by the window that shows the list.
    QStringList Headings(int list) const { return m_lists[size_t(list)].Headings; }
    void SetHeadings(int list, const QStringList& headings);

    // The view that shows the list while shows() says so (always when not given). autoWidth
    // gives the width of a shown column that has none yet (0: the width fitting its heading).
    // A reset of the view's model captures the layout before and applies it after.
    void Attach(int list, QTreeView* view, std::function<int(int column)> autoWidth = {},
                std::function<bool()> shows = {});
    void Detach(int list);
    QTreeView* View(int list) const;

    // From its view, when it shows the list and has had a layout applied.
    void Capture(int list);
    // Order, visibility and the widths remembered at the last capture.
    void Apply(int list);
    void Save(int list); // captures first

    // Makes the window of a list that has none yet (hidden), so that its columns can be read.
    std::function<void(int list)> CreateView;

private:
    struct TList {
        TColumnLayout Layout;
        QStringList Headings;
        QPointer<QTreeView> View;
        std::function<int(int column)> AutoWidth;
        std::function<bool()> Shows;
        std::array<QMetaObject::Connection, 2> Resets;
        bool Applied = false;
        std::vector<int> Widths; // by column index; 0: none yet
    };
    ISettingsStore& m_store;
    std::array<TList, ColumnListCount> m_lists;
};

} // namespace quorvex
