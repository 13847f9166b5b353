// The search window's duplicates mode: its settings, the switch between the modes with their
// own found lists, and running the duplicates search.

#include "gui/search/SearchForm.h"

#include "gui/common/BrowserLink.h"
#include "gui/search/FoundListModel.h"
#include "gui/desktop/GuiWorkspace.h"
#include "browser/BrowserOptions.h"
#include "search/DuplicatesWorker.h"
#include "search/SearchHost.h"
#include "search/SearchThread.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeView>

#include <algorithm>

namespace quorvex
{

void TSearchForm::ConnectDuplicatesControls()
{
    // Only this radio button's toggled signal is handled. Checking NormalSearchCheck turns this
    // one off through the radio buttons' exclusivity, so both directions arrive here. The
    // m_updating test skips the toggles that SetDuplicatesMode makes itself.
    connect(DuplicateSearchCheck, &QRadioButton::toggled, this, [this](bool on) {
        if (!m_updating) SetDuplicatesMode(on);
    });
    // The two archive boxes are one setting seen from both modes.
    connect(DuplicateArchivesCheck, &QCheckBox::toggled, SearchForCompressed,
            &QCheckBox::setChecked);
    // The two connections feed each other, but the loop ends after one round: setChecked with the
    // state a box already has emits no toggled.
    connect(SearchForCompressed, &QCheckBox::toggled, DuplicateArchivesCheck,
            &QCheckBox::setChecked);
}

void TSearchForm::SetDuplicatesMode(bool on)
{
    // While a search runs, the request is replaced by the current mode. The radio buttons are then
    // set back to match it, and the early return below leaves everything else as it was.
    if (Searching()) on = m_duplicatesMode;
    if (DuplicateSearchCheck->isChecked() != on) {
        // The earlier flag is restored rather than cleared, so a call made during another update
        // leaves that update's flag set.
        const bool was = m_updating;
        m_updating = true;
        (on ? DuplicateSearchCheck : NormalSearchCheck)->setChecked(true);
        m_updating = was;
    }
    if (on == m_duplicatesMode) return;

    FoundView->clearSelection();
    // The list being left keeps its current height, at least 100 pixels, before the other list
    // takes the area. A hidden list keeps the height it had.
    if (Found().Shown) Found().ListHeight = std::max(100, FoundArea->height());
    m_duplicatesMode = on;
    setWindowTitle(on ? "Duplicates Search" : "Search in Catalogs");
    ByNameCheck->setText(on ? "Search Duplicates by &Name" : "Search by &Name or Attributes");
    Pages->setTabText(Pages->indexOf(PageWidget(TCriteriaPage::Settings)),
                      on ? "Duplicates Settings" : "Search Settings");
    for (QWidget* w : {static_cast<QWidget*>(ByDescCheck), static_cast<QWidget*>(ByCategoryCheck),
                       static_cast<QWidget*>(BySizeCheck), static_cast<QWidget*>(ByDateCheck)})
        w->setVisible(!on);
    for (QCheckBox* box : AttrChecks)
        box->setVisible(!on);
    DuplicatesHint->setVisible(on);
    NormalSettings->setEnabled(!on);

    // The model moves to the other mode's list. That list's sort column is shown again, where 255
    // stands for an unsorted list and hides the indicator.
    m_model->SetList(Found());
    FoundView->header()->setSortIndicatorShown(Found().SortColumn != 255);
    if (Found().SortColumn != 255)
        FoundView->header()->setSortIndicator(
            Found().SortColumn, Found().SortReversed ? Qt::DescendingOrder : Qt::AscendingOrder);
    m_layoutDone = false;
    ShowFoundList(Found().Shown);
    SetMaximized(Found().Maximized);
    UpdatePages();
    UpdateControls();
    RefreshFoundStatus();
    // The first row is focused only if the newly shown list has any rows.
    if (m_model->rowCount() > 0) SelectRow(0);
}

int TSearchForm::DuplicateGroup(const TItemRec* rec) const
{
    const auto it = m_dupGroups.find(rec);
    // Entries no duplicates search numbered, such as rows of the normal list, get 0.
    return it == m_dupGroups.end() ? 0 : it->second;
}

void TSearchForm::StartDuplicatesSearch()
{
    TDuplicateCriteria duplicates;
    duplicates.Name = DuplicateNameCheck->isChecked();
    duplicates.Size = DuplicateSizeCheck->isChecked();
    duplicates.DateTime = DuplicateDateCheck->isChecked();
    duplicates.Attributes = DuplicateAttrCheck->isChecked();
    // The previous thread object is destroyed before the new one is built, so the two never exist
    // at once.
    m_dupThread.reset();
    m_dupThread =
        std::make_unique<TDuplicatesThread>(m_workspace.Tree(), m_dupFound, *m_host, m_criteria,
                                            duplicates, ShowLimitCheck->isChecked());
    TDuplicatesWorker& worker = m_dupThread->Worker();
    worker.ArchivesAsFolders = m_workspace.Core().BrowserOptions().ArchivesSortCheck;
    worker.Events.Progress = [this](const TDuplicatesProgress& progress) {
        DuplicatesProgressed(progress);
    };
    m_dupThread->Start([this](const TSearchOutcome& outcome) {
        // The entries this run listed close the list, group by group; their numbers go on
        // from the earlier runs'.
        const std::vector<int>& groups = m_dupThread->Worker().Groups();
        // The run's entries are the last groups.size() of the list. Example: 10 entries, Groups()
        // = {1,1,2,2}, m_lastGroup = 3 gives first = 6, so entries 6 to 9 get 4, 4, 5, 5 and
        // m_lastGroup becomes 5. If first is negative, nothing is numbered and m_lastGroup stays.
        const int first = m_dupFound.Count() - int(groups.size());
        int last = m_lastGroup;
        for (size_t i = 0; i < groups.size() && first >= 0; ++i) {
            last = m_lastGroup + groups[i];
            m_dupGroups[m_dupFound.Item(first + int(i))] = last;
        }
        m_lastGroup = last;
        SearchFinished(outcome);
    });
}

void TSearchForm::DuplicatesProgressed(const TDuplicatesProgress& progress)
{
    StatusPanels[0]->setText(progress.Status());
    SearchProgress->setValue(progress.Bar());
    // Groups are numbered when the search ends; until then the rows show unshaded.
    RaiseFoundRows(progress.Found > 0 ? std::max(0, m_dupFound.Count() - progress.Found) : -1);
    // During grouping the counts are processed of collected; before that they are checked of
    // total.
    emit ProgressReported(progress.Grouping ? progress.Processed : progress.Checked,
                          progress.Grouping ? progress.Collected : progress.Total, progress.Found);
}

} // namespace quorvex
