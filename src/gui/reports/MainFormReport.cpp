// The report generator opened from the main window's "Report Generator" command and from the
// "Generate Report" buttons of the search window, the user list and the compare window, each
// with its own list as the source.

#include "gui/main/MainForm.h"

#include "gui/compare/CompareForm.h"
#include "gui/compare/CompareListModel.h"
#include "gui/reports/ReportGenForm.h"
#include "gui/search/SearchForm.h"
#include "gui/userlist/UserListForm.h"
#include "compare/CompareResults.h"
#include "userlist/UserList.h"
#include "workspace/Workspace.h"

#include <QApplication>
#include <QHeaderView>
#include <QTreeView>

namespace quorvex
{

namespace
{

// A details view's columns in their shown order, each with whether it shows.
std::function<std::vector<std::pair<int, bool>>()> HeaderColumns(QPointer<QTreeView> view)
{
    // The returned function reads the header only when it is called, so it reports the column
    // order at that moment. The QPointer makes it return an empty list once the view is gone.
    return [view] {
        std::vector<std::pair<int, bool>> columns;
        if (!view) return columns;
        const QHeaderView* header = view->header();
        // Walks the columns in shown order. If the user dragged logical column 3 to the front, the
        // first pair is (3, shown).
        for (int visual = 0; visual < header->count(); ++visual) {
            const int logical = header->logicalIndex(visual);
            // A column counts as shown only when it is not hidden and is wider than zero, so a
            // column squeezed to zero width counts as hidden.
            columns.emplace_back(logical, !header->isSectionHidden(logical) &&
                                              header->sectionSize(logical) > 0);
        }
        return columns;
    };
}

std::vector<TItemRec*> ItemsOfList(int count, const std::function<TItemRec*(int)>& item)
{
    std::vector<TItemRec*> items;
    items.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        if (TItemRec* rec = item(i)) items.push_back(rec);
    return items;
}

} // namespace

void TMainForm::CreateReportCommands()
{
    // Both arguments are ignored; the source is chosen from whichever window is active.
    SetCommandHandler(mcReport, [this](const TCurrentItem&, const std::vector<TItemRec*>&) {
        // From the menu or the keys the command is the active window's own button.
        QWidget* active = QApplication::activeWindow();
        TSearchForm* search = SearchWindow();
        if (search && active == search) {
            // A disabled report button makes the command do nothing, instead of falling back to
            // the main window.
            if (search->ReportAction->isEnabled()) search->ReportAction->trigger();
        } else if (auto* userList = qobject_cast<TUserListForm*>(active)) {
            if (userList->ReportAction->isEnabled()) userList->ReportAction->trigger();
        } else if (auto* compare = qobject_cast<TCompareForm*>(active)) {
            if (compare->ReportAction->isEnabled()) compare->ReportAction->trigger();
        } else {
            ShowReportGenerator(srMainWindow);
        }
    });
}

void TMainForm::ShowReportGenerator(int source)
{
    TReportGenContext context;
    context.Invoked = source;
    const bool formatted = m_workspace.Core().BrowserOptions().FormattedSizesCheck;
    TIconList* icons = &m_icons.List();
    // Stamps the formatted-sizes option and the icon list onto every source's info.
    auto info = [&](TReportSourceInfo made) {
        made.FormattedSizes = formatted;
        made.Icons = icons;
        return made;
    };

    TReportGenSource& main = context.Sources[srMainWindow];
    main.Enabled = true;
    main.Info = info(TReportSourceInfo::MainWindow(
        m_listModel->Columns() == csDisks ? TMainColumns::Disks : TMainColumns::Files));
    // The title comes from the node shown in the list if there is one, else from the selected
    // node.
    main.Title = MainWindowReportTitle(m_shownNode ? m_shownNode : SelectedNode());
    // Item lambdas run only when the generator asks, so they read each list as it is at that time.
    main.Items = [this] { return ReportItemsOf(m_listModel->Store()); };
    main.ViewColumns = HeaderColumns(ListView);

    if (TSearchForm* search = SearchWindow()) {
        TReportGenSource& found = context.Sources[srSearch];
        // Search results can be chosen only after the search has finished and found something.
        found.Enabled = !search->Searching() && search->Found().Count() > 0;
        found.Info = info(TReportSourceInfo::Search());
        found.Title = DefaultReportTitle(srSearch);
        found.SortAllowed = true;
        // The QPointer makes the items empty if the search window has closed by the time they are
        // read.
        found.Items = [window = QPointer<TSearchForm>(search)] {
            if (!window) return std::vector<TReportItem>{};
            const TFoundList& list = window->Found();
            return ReportItemsOf(
                ItemsOfList(list.Count(), [&list](int i) { return list.Item(i); }));
        };
        found.ViewColumns = HeaderColumns(search->FoundView);
    }

    if (TUserListForm* window = m_workspace.Windows().UserList.Existing()) {
        TReportGenSource& user = context.Sources[srUserList];
        const TUserList& list = window->List();
        user.Enabled = list.Count() > 0;
        user.Info = info(TReportSourceInfo::UserList());
        user.Title = DefaultReportTitle(srUserList);
        user.SortAllowed = true;
        user.Items = [&list] {
            return ReportItemsOf(
                ItemsOfList(list.Count(), [&list](int i) { return list.Item(i); }));
        };
        user.ViewColumns = HeaderColumns(window->ListView);
    }

    QWidget* parent = this;
    // Compare results are offered only when a compare window is the active modal widget. Their
    // slot in Sources is picked by the compare source kind.
    if (auto* compare = qobject_cast<TCompareForm*>(QApplication::activeModalWidget())) {
        const TCompareResults& results = compare->Model()->Results();
        const TReportSourceInfo made = info(TReportSourceInfo::Compare(results));
        TReportGenSource& rows = context.Sources[size_t(made.Source())];
        rows.Enabled = true;
        rows.Info = made;
        rows.Title =
            DefaultReportTitle(made.Source(), CompareTabName(results.Mode, compare->CurrentList()));
        // Lists 1 to 3 hold catalog items, which have a place to sort by.
        rows.SortAllowed = compare->CurrentList() >= 1 && compare->CurrentList() <= 3;
        rows.Items = [model = compare->Model()] { return ReportItemsOf(model->Rows()); };
        rows.ViewColumns = HeaderColumns(compare->ListView);
        // Calls made as a compare report or a file check open on the actual compare source; any
        // other call keeps its own source.
        if (source == srCompareMedia || source == srCheckFiles) context.Invoked = made.Source();
        // Parenting to the compare window keeps the dialog above that modal window.
        parent = compare;
    }

    TReportGenForm dialog(m_workspace, std::move(context), parent);
    // exec blocks until the dialog closes; the context has been moved into the dialog.
    dialog.exec();
}

void TMainForm::ShowCompareReport()
{
    ShowReportGenerator(srCompareMedia);
}

} // namespace quorvex
