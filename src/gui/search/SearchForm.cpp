// The search window's criteria: controls to criteria and back, enabling, page changes,
// the category and flag lists and the scope tree.

#include "gui/search/SearchForm.h"

#include "gui/common/DescriptionTips.h"
#include "gui/common/SortInterrupt.h"
#include "gui/search/FoundListModel.h"
#include "gui/common/BrowserLink.h"
#include "gui/desktop/GuiWorkspace.h"
#include "gui/retrieve/RetrieveCommands.h"
#include "browser/BrowserOptions.h"
#include "catalog/CatalogOpener.h"
#include "catalog/ItemRoutines.h"
#include "platform/Progress.h"
#include "search/FoundListColumns.h"
#include "search/SearchHost.h"
#include "search/SearchScope.h"
#include "search/SearchThread.h"
#include "search/SizeValue.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quorvex
{

namespace
{

int ComboValue(const QComboBox* combo)
{
    return std::max(0, combo->currentIndex());
}

const char* const NameLabels[] = {
    "Search for:", "File Mask:", "File Name:", "Extension:", "File Type:"};

} // namespace

// The two found lists share the workspace's result lists, one in SearchSlot and one in DupSlot.
// The pages and found list are built before the buttons; UpdateButtons returns while FindBtn is
// null, so calls made during that building do nothing.
TSearchForm::TSearchForm(TGuiWorkspace& workspace, IBrowserLink& browser)
    : QWidget(browser.Window(), Qt::Window), m_workspace(workspace), m_browser(browser),
      m_found(workspace.Core().ResultLists(), SearchSlot),
      m_dupFound(workspace.Core().ResultLists(), DupSlot), m_host(std::make_unique<TQtSearchHost>())
{
    setObjectName("SearchForm");
    setWindowTitle("Search in Catalogs");
    m_retrieve = std::make_unique<TRetrieveCommands>(workspace, browser, this);
    CreatePages();
    CreateFoundList();

    FindBtn = new QPushButton("&Find");
    CancelBtn = new QPushButton("C&ancel");
    NewSearchBtn = new QPushButton("&New Search");
    CloseBtn = new QPushButton("Close");
    FindBtn->setObjectName("FindBtn");
    CancelBtn->setObjectName("CancelBtn");
    NewSearchBtn->setObjectName("NewSearchBtn");
    FindBtn->setDefault(true);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {FindBtn, CancelBtn, NewSearchBtn, CloseBtn})
        buttons->addWidget(b);
    buttons->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(Pages, 1);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(FoundArea, 1);
    FoundArea->hide();

    // Requests to compact from either list are merged into one queued CompactFound call. Further
    // requests are dropped while m_compactQueued is set, and queuing makes the compaction run
    // after the list's callback has returned.
    const auto compact = [this] {
        if (m_compactQueued) return;
        m_compactQueued = true;
        QMetaObject::invokeMethod(
            this, [this] { CompactFound(); }, Qt::QueuedConnection);
    };
    m_found.Entries().OnCompactNeeded = compact;
    m_dupFound.Entries().OnCompactNeeded = compact;
    // Signals are connected before the first refresh, and the refresh order is controls, then
    // pages, then buttons.
    ConnectControls();
    UpdateControls();
    UpdatePages();
    UpdateButtons();
    RefreshFoundStatus();
    resize(900, 330);
    m_found.ListHeight = 300;
    m_dupFound.ListHeight = 300;
    RestorePosition();
    ShowFoundList(false);
    auto* tips = new TDescriptionTips(workspace.Core(), this);
    tips->Attach(FoundView);
    tips->Attach(FoundIcons);

    // The column headings come from the found-column titles and are registered under clSearch
    // before the view is attached and the stored layout applied.
    QStringList headings;
    for (int column = 0; column < FoundColumnCount; ++column)
        headings << FoundColumnTitle(column);
    TColumnViews& columns = m_workspace.Columns();
    columns.SetHeadings(clSearch, headings);
    columns.Attach(clSearch, FoundView);
    columns.Apply(clSearch);
    // A click on the header outside any heading opens the column setup for the search list.
    OnClickOutsideHeadings(FoundView->header(), [this] { m_browser.ShowColumnsSetup(clSearch); });
}

IPrompt& TSearchForm::Prompt() const
{
    return m_workspace.Core().Prompt();
}

IProgress& TSearchForm::Progress() const
{
    return m_workspace.Progress();
}

TSearchForm::~TSearchForm()
{
    // A worker waiting for this thread must get its answer before the thread object goes.
    if (Searching()) {
        // A running search is cancelled, and events are pumped in 10 ms steps until both threads
        // report they have stopped.
        CancelClick();
        while (Searching())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    m_thread.reset();
    m_dupThread.reset();
    // The compaction callbacks capture this form, so they are cleared before it goes; the position
    // and column layout are saved last.
    m_found.Entries().OnCompactNeeded = nullptr;
    m_dupFound.Entries().OnCompactNeeded = nullptr;
    SavePosition();
    m_workspace.Columns().Save(clSearch);
    m_workspace.Columns().Detach(clSearch);
}

void TSearchForm::ConnectControls()
{
    for (QCheckBox* c : {ByNameCheck, ByDescCheck, ByCategoryCheck, BySizeCheck, ByDateCheck}) {
        // The toggle is ignored while m_updating is set. Otherwise the tab visibility is always
        // refreshed, and switching a criterion on also brings its page forward; any box not
        // matched earlier in the chain maps to the Date page.
        connect(c, &QCheckBox::toggled, this, [this, c](bool on) {
            if (m_updating) return;
            UpdatePages();
            if (!on) return;
            const TCriteriaPage page = c == ByNameCheck       ? TCriteriaPage::Name
                                       : c == ByDescCheck     ? TCriteriaPage::Description
                                       : c == ByCategoryCheck ? TCriteriaPage::Category
                                       : c == BySizeCheck     ? TCriteriaPage::Size
                                                              : TCriteriaPage::Date;
            ShowPage(page);
        });
    }
    for (QCheckBox* c : {SearchForFiles, SearchForFolders, SearchForDisks, ShowLimitCheck,
                         ShowSettingsCheck, FileCaseCheck, DescCaseCheck, SizeAllowTollerance,
                         DateAllowTollerance, TimeAllowTollerance, LimitFoundCheck})
        connect(c, &QCheckBox::toggled, this, [this] {
            if (m_updating) return;
            UpdatePages();
            UpdateControls();
        });
    for (QRadioButton* r : {DescCheck1, DescCheck2, DescCheck3})
        connect(r, &QRadioButton::toggled, this, [this] { UpdateControls(); });
    // A name mode change goes through NameModeChanged so each mode keeps its own text.
    connect(NameCombo, &QComboBox::currentIndexChanged, this, &TSearchForm::NameModeChanged);
    for (QComboBox* c : {SizeCombo, DateCombo1, TimeCombo1, FileTypeCombo})
        connect(c, &QComboBox::activated, this,
                [this, c](int index) { ComboNoneChosen(c, index); });
    for (QComboBox* c : {SizeCombo, DateCombo1, DateCombo2, TimeCombo1, TimeCombo2})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { UpdateControls(); });
    // The page being left is normalized before m_currentPage moves on. Tab changes made while
    // m_updating is set are not seen, and m_currentPage keeps the earlier index.
    connect(Pages, &QTabWidget::currentChanged, this, [this](int index) {
        if (m_updating) return;
        LeavingPage(m_currentPage);
        m_currentPage = index;
    });
    connect(CatalogTree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
        if (!m_updating) ScopeItemToggled(item);
    });
    connect(IncludeBtn, &QPushButton::clicked, this, [this] {
        // Include and Exclude set the scope of the whole catalog tree, then redraw the tree's
        // check marks from it.
        SetWholeScope(m_workspace.Tree(), true);
        RefreshScopeChecks();
    });
    connect(ExcludeBtn, &QPushButton::clicked, this, [this] {
        SetWholeScope(m_workspace.Tree(), false);
        RefreshScopeChecks();
    });
    connect(FindBtn, &QPushButton::clicked, this, &TSearchForm::FindClick);
    // The window is no dialog, so the default button is pressed by hand.
    for (QLineEdit* edit : {NameEdit, DescEdit})
        connect(edit, &QLineEdit::returnPressed, this, [this] {
            if (FindBtn->isEnabled()) FindClick();
        });
    connect(CancelBtn, &QPushButton::clicked, this, &TSearchForm::CancelClick);
    connect(NewSearchBtn, &QPushButton::clicked, this, &TSearchForm::NewSearchClick);
    connect(CloseBtn, &QPushButton::clicked, this, &QWidget::close);
    connect(FoundView->header(), &QHeaderView::sectionClicked, this,
            &TSearchForm::FoundHeaderClicked);
    // Both selection and current-item changes refresh the status and the commands, since either
    // can change what they show.
    connect(FoundView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        RefreshFoundStatus();
        RefreshFoundCommands();
    });
    connect(FoundView->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        RefreshFoundStatus();
        RefreshFoundCommands();
    });
    connect(FoundView, &QWidget::customContextMenuRequested, this, &TSearchForm::FoundContextMenu);
    connect(FoundIcons, &QWidget::customContextMenuRequested, this, &TSearchForm::FoundContextMenu);
    connect(FoundView, &QAbstractItemView::doubleClicked, this, &TSearchForm::FoundDoubleClick);
    connect(FoundIcons, &QAbstractItemView::doubleClicked, this, &TSearchForm::FoundDoubleClick);
    ConnectDuplicatesControls();
}

void TSearchForm::ReadControls()
{
    // Copies every control into m_criteria. A combo with no selection reads as 0 through
    // ComboValue.
    TSearchCriteria& c = m_criteria;
    c.ByName = ByNameCheck->isChecked();
    c.ByDesc = ByDescCheck->isChecked();
    c.ByCategory = ByCategoryCheck->isChecked();
    c.BySize = BySizeCheck->isChecked();
    c.ByDate = ByDateCheck->isChecked();
    c.SearchForFiles = SearchForFiles->isChecked();
    c.SearchForFolders = SearchForFolders->isChecked();
    c.SearchForDisks = SearchForDisks->isChecked();
    c.SearchForCompressed = SearchForCompressed->isChecked();

    c.NameMode = ComboValue(NameCombo);
    c.NameText = NameEdit->text();
    // Row 0 is "(none)", so current index 3 picks m_fileTypes[2]; -1, 0 or any row past the list
    // gives empty extensions and name.
    const int type = FileTypeCombo->currentIndex() - 1; // row 0 is "(none)"
    const bool typeChosen = type >= 0 && type < int(m_fileTypes.size());
    c.FileTypeExtensions = typeChosen ? m_fileTypes[size_t(type)].Extensions : QString();
    c.FileTypeName = typeChosen ? m_fileTypes[size_t(type)].Name : QString();
    c.FileCase = FileCaseCheck->isChecked();
    for (size_t i = 0; i < AttrChecks.size(); ++i) {
        const Qt::CheckState s = AttrChecks[i]->checkState();
        // Each attribute box is tri-state: checked means set, unchecked means clear, and partial
        // means ignore.
        c.Attr[i] = s == Qt::Checked ? asSet : s == Qt::Unchecked ? asClear : asIgnore;
    }

    // The first radio means any description, the third means without one, and anything else means
    // matching DescEdit's text.
    c.DescChoice = DescCheck1->isChecked() ? dcAny : DescCheck3->isChecked() ? dcWithout : dcText;
    c.DescText = DescEdit->text();
    c.DescCase = DescCaseCheck->isChecked();

    c.SizeMode = ComboValue(SizeCombo);
    c.SizeValue1 = SizeValues[0]->text();
    c.SizeValue2 = SizeValues[1]->text();
    c.SizeValue3 = SizeValues[2]->text();
    c.SizeUnits1 = ComboValue(SizeUnits[0]);
    c.SizeUnits2 = ComboValue(SizeUnits[1]);
    c.SizeUnits3 = ComboValue(SizeUnits[2]);
    c.SizeAllowTolerance = SizeAllowTollerance->isChecked();

    c.DateField = ComboValue(DateCombo1);
    c.DateOp = ComboValue(DateCombo2);
    c.Date1 = DatePicker1->date();
    c.Date2 = DatePicker2->date();
    c.DateAllowTolerance = DateAllowTollerance->isChecked();
    c.DateTolerance = DateTollerance->value();
    c.TimeField = ComboValue(TimeCombo1);
    c.TimeOp = ComboValue(TimeCombo2);
    c.Time1 = TimePicker1->time();
    c.Time2 = TimePicker2->time();
    c.TimeAllowTolerance = TimeAllowTollerance->isChecked();
    c.TimeTolerance = TimeTollerance->value();

    c.CombineRule = ComboValue(SearchTypeCombo);
    c.LimitFound = LimitFoundCheck->isChecked();
    c.MaxFound = MaxFoundNum->value();
}

void TSearchForm::WriteControls()
{
    const TSearchCriteria& c = m_criteria;
    // m_updating keeps the toggle and index handlers from running while the controls are set.
    // m_nameMode is set by hand because NameModeChanged returns early during this.
    m_updating = true;
    ByNameCheck->setChecked(c.ByName);
    ByDescCheck->setChecked(c.ByDesc);
    ByCategoryCheck->setChecked(c.ByCategory);
    BySizeCheck->setChecked(c.BySize);
    ByDateCheck->setChecked(c.ByDate);
    SearchForFiles->setChecked(c.SearchForFiles);
    SearchForFolders->setChecked(c.SearchForFolders);
    SearchForDisks->setChecked(c.SearchForDisks);
    SearchForCompressed->setChecked(c.SearchForCompressed);

    NameCombo->setCurrentIndex(c.NameMode);
    m_nameMode = c.NameMode;
    NameEdit->setText(c.NameText);
    FileCaseCheck->setChecked(c.FileCase);
    for (size_t i = 0; i < AttrChecks.size(); ++i)
        AttrChecks[i]->setCheckState(c.Attr[i] == asSet     ? Qt::Checked
                                     : c.Attr[i] == asClear ? Qt::Unchecked
                                                            : Qt::PartiallyChecked);
    (c.DescChoice == dcAny       ? DescCheck1
     : c.DescChoice == dcWithout ? DescCheck3
                                 : DescCheck2)
        ->setChecked(true);
    DescEdit->setText(c.DescText);
    DescCaseCheck->setChecked(c.DescCase);

    // smNone is shown as no selection (-1) rather than as the "(none)" row; dfNone is handled the
    // same way below.
    SizeCombo->setCurrentIndex(c.SizeMode == smNone ? -1 : c.SizeMode);
    SizeValues[0]->setText(c.SizeValue1);
    SizeValues[1]->setText(c.SizeValue2);
    SizeValues[2]->setText(c.SizeValue3);
    SizeUnits[0]->setCurrentIndex(c.SizeUnits1);
    SizeUnits[1]->setCurrentIndex(c.SizeUnits2);
    SizeUnits[2]->setCurrentIndex(c.SizeUnits3);
    SizeAllowTollerance->setChecked(c.SizeAllowTolerance);

    DateCombo1->setCurrentIndex(c.DateField == dfNone ? -1 : c.DateField);
    DateCombo2->setCurrentIndex(c.DateOp);
    DatePicker1->setDate(c.Date1);
    DatePicker2->setDate(c.Date2);
    DateAllowTollerance->setChecked(c.DateAllowTolerance);
    DateTollerance->setValue(c.DateTolerance);
    TimeCombo1->setCurrentIndex(c.TimeField == dfNone ? -1 : c.TimeField);
    TimeCombo2->setCurrentIndex(c.TimeOp);
    TimePicker1->setTime(c.Time1);
    TimePicker2->setTime(c.Time2);
    TimeAllowTollerance->setChecked(c.TimeAllowTolerance);
    TimeTollerance->setValue(c.TimeTolerance);

    SearchTypeCombo->setCurrentIndex(c.CombineRule);
    LimitFoundCheck->setChecked(c.LimitFound);
    MaxFoundNum->setValue(c.MaxFound);
    // Enabling and tab visibility are refreshed once, after the flag is cleared.
    m_updating = false;
    UpdateControls();
    UpdatePages();
}

void TSearchForm::UpdatePages()
{
    // The flag is saved and restored so a nested call leaves the caller's m_updating as it was.
    // Tab changes caused by hiding tabs are ignored.
    const bool was = m_updating;
    m_updating = true;
    auto show = [this](TCriteriaPage page, bool visible) {
        Pages->setTabVisible(Pages->indexOf(PageWidget(page)), visible);
    };
    // In duplicates mode only the Name page, the Limit page when asked for, and always the
    // Settings page can show.
    const bool normal = !m_duplicatesMode;
    show(TCriteriaPage::Name, ByNameCheck->isChecked());
    show(TCriteriaPage::Description, normal && ByDescCheck->isChecked());
    show(TCriteriaPage::Category, normal && ByCategoryCheck->isChecked());
    show(TCriteriaPage::Size, normal && BySizeCheck->isChecked());
    show(TCriteriaPage::Date, normal && ByDateCheck->isChecked());
    show(TCriteriaPage::Limit, ShowLimitCheck->isChecked());
    show(TCriteriaPage::Settings, m_duplicatesMode || ShowSettingsCheck->isChecked());
    m_updating = was;
    // If the current tab is hidden, the first tab is chosen after the flag is restored, so
    // LeavingPage runs for the old page.
    if (!Pages->isTabVisible(Pages->currentIndex())) Pages->setCurrentIndex(0);
    UpdateButtons();
}

void TSearchForm::UpdateControls()
{
    if (m_updating) return;
    const int mode = ComboValue(NameCombo);
    // The label is picked from NameLabels by mode index, so name modes must stay within its five
    // entries.
    NameLabel->setText(NameLabels[mode]);
    NameEdit->setVisible(mode != nmFileType);
    FileTypeCombo->setVisible(mode == nmFileType);
    FileCaseCheck->setVisible(mode != nmFileType);
    FileCaseCheck->setEnabled(mode == nmPartOfName || mode == nmExact);

    DescEdit->setEnabled(DescCheck2->isChecked());
    DescCaseCheck->setEnabled(DescCheck2->isChecked());

    // Index 0 is "(none)" and -1 is no selection, so only an index above 0 counts as a chosen size
    // mode; date and time below work the same way.
    const bool size = SizeCombo->currentIndex() > 0;
    const bool secondSize =
        SizeCombo->currentIndex() == smBetween || SizeCombo->currentIndex() == smNotBetween;
    SizeValues[0]->setEnabled(size);
    SizeUnits[0]->setEnabled(size);
    // The second value, its unit and the "and" label show only for between and not between.
    for (QWidget* w : {static_cast<QWidget*>(SizeValues[1]), static_cast<QWidget*>(SizeUnits[1]),
                       static_cast<QWidget*>(SizeAndLabel)}) {
        w->setVisible(secondSize);
        w->setEnabled(size);
    }
    SizeAllowTollerance->setEnabled(size);
    // The tolerance value and unit are enabled only with a size mode chosen and tolerance checked.
    SizeValues[2]->setEnabled(size && SizeAllowTollerance->isChecked());
    SizeUnits[2]->setEnabled(size && SizeAllowTollerance->isChecked());

    const bool date = DateCombo1->currentIndex() > 0;
    const bool secondDate =
        DateCombo2->currentIndex() == doBetween || DateCombo2->currentIndex() == doNotBetween;
    DateCombo2->setEnabled(date);
    DatePicker1->setEnabled(date);
    DatePicker2->setVisible(secondDate);
    DateAndLabel->setVisible(secondDate);
    DatePicker2->setEnabled(date);
    DateAllowTollerance->setEnabled(date);
    DateTollerance->setEnabled(date && DateAllowTollerance->isChecked());

    const bool time = TimeCombo1->currentIndex() > 0;
    const bool secondTime =
        TimeCombo2->currentIndex() == doBetween || TimeCombo2->currentIndex() == doNotBetween;
    TimeCombo2->setEnabled(time);
    TimePicker1->setEnabled(time);
    TimePicker2->setVisible(secondTime);
    TimeAndLabel->setVisible(secondTime);
    TimePicker2->setEnabled(time);
    TimeAllowTollerance->setEnabled(time);
    TimeTollerance->setEnabled(time && TimeAllowTollerance->isChecked());

    MaxFoundNum->setEnabled(LimitFoundCheck->isChecked());
    // The duplicates settings count in their mode only, and need a kind of item to search.
    DuplicatesGroup->setEnabled(m_duplicatesMode &&
                                (SearchForFiles->isChecked() || SearchForFolders->isChecked() ||
                                 SearchForDisks->isChecked()));
    UpdateButtons();
}

void TSearchForm::UpdateButtons()
{
    if (!FindBtn || m_updating) return;
    // The controls are read each time, so Find's state always reflects what is on screen.
    ReadControls();
    const bool searching = Searching();
    FindBtn->setEnabled(FindEnabled(m_criteria, m_duplicatesMode, searching));
    // Once a stop has been asked of a running thread, Cancel is disabled until the thread ends.
    const bool stopping =
        (m_thread && m_thread->Running() && m_thread->Worker().StopRequested()) ||
        (m_dupThread && m_dupThread->Running() && m_dupThread->Worker().StopRequested());
    CancelBtn->setEnabled(searching && !stopping);
    NewSearchBtn->setEnabled(!searching);
    // Include is enabled while some catalog is not fully checked, and Exclude while some catalog
    // is not fully unchecked.
    IncludeBtn->setEnabled(!searching && SomeCatalogNotIn(m_workspace.Tree(), ssChecked));
    ExcludeBtn->setEnabled(!searching && SomeCatalogNotIn(m_workspace.Tree(), ssUnchecked));
    RefreshFoundCommands();
}

bool TSearchForm::Searching() const
{
    return (m_thread && m_thread->Running()) || (m_dupThread && m_dupThread->Running());
}

void TSearchForm::NameModeChanged(int mode)
{
    if (m_updating) return;
    // Each name mode keeps its own text: the old mode's text is saved and the new mode's is
    // restored. For example, "*.txt" typed as File Mask comes back on returning to File Mask.
    // Modes outside m_nameTexts are skipped.
    if (m_nameMode >= 0 && m_nameMode < int(m_nameTexts.size()))
        m_nameTexts[size_t(m_nameMode)] = NameEdit->text();
    m_nameMode = mode;
    if (mode >= 0 && mode < int(m_nameTexts.size())) NameEdit->setText(m_nameTexts[size_t(mode)]);
    if (mode == nmFileType) EnsureFileTypes();
    UpdateControls();
}

void TSearchForm::EnsureFileTypes()
{
    // The scan runs only while the list is empty, so an empty result is scanned again on the next
    // use.
    if (!m_fileTypes.empty()) return;
    Progress().ShowWait("Scanning for registered file types...", false, false);
    Progress().ShowWaitWindow();
    m_fileTypes = RegisteredFileTypes();
    Progress().CloseWait();
    FileTypeCombo->clear();
    // The "(none)" row comes first and the names follow in m_fileTypes order, which is what
    // ReadControls relies on with its index - 1. The combo is left with no selection.
    FileTypeCombo->addItem("(none)");
    for (const TFileType& type : m_fileTypes)
        FileTypeCombo->addItem(type.Name);
    FileTypeCombo->setCurrentIndex(-1);
}

void TSearchForm::ComboNoneChosen(QComboBox* combo, int index)
{
    // "(none)" clears the selection; it is never a chosen state.
    if (index == 0) combo->setCurrentIndex(-1);
    UpdateControls();
}

QWidget* TSearchForm::PageWidget(TCriteriaPage page) const
{
    // m_pageWidgets is indexed by the page enum's value.
    return m_pageWidgets[size_t(page)];
}

void TSearchForm::ShowPage(TCriteriaPage page)
{
    QWidget* widget = PageWidget(page);
    // The tab is made visible first, because its page may be hidden.
    Pages->setTabVisible(Pages->indexOf(widget), true);
    Pages->setCurrentWidget(widget);
    QWidget* first = nullptr;
    switch (page) {
    case TCriteriaPage::Name:
        first =
            ComboValue(NameCombo) == nmFileType ? static_cast<QWidget*>(FileTypeCombo) : NameEdit;
        break;
    case TCriteriaPage::Description:
        first = DescEdit->isEnabled() ? static_cast<QWidget*>(DescEdit) : DescCheck1;
        break;
    case TCriteriaPage::Category:
        first = CategoryList;
        break;
    case TCriteriaPage::Size:
        first = SizeCombo;
        break;
    case TCriteriaPage::Date:
        first = DateCombo1;
        break;
    default:
        break;
    }
    // Focus goes to the page's first useful control; other pages keep the current focus.
    if (first) first->setFocus();
}

void TSearchForm::LeavingPage(int index)
{
    QWidget* widget = Pages->widget(index);
    if (!widget) return;
    // Only the Name, Size and Date pages are normalized and written back; leaving any other page
    // only reads the controls.
    ReadControls();
    if (widget == PageWidget(TCriteriaPage::Name))
        NormalizeNamePage(m_criteria);
    else if (widget == PageWidget(TCriteriaPage::Size))
        NormalizeSizePage(m_criteria);
    else if (widget == PageWidget(TCriteriaPage::Date))
        NormalizeDatePage(m_criteria);
    else
        return;
    WriteControls();
}

void TSearchForm::SizeFieldLeft(int which)
{
    QString text = SizeValues[size_t(which)]->text();
    int unit = ComboValue(SizeUnits[size_t(which)]);
    // SizeValue rewrites the text and unit in place, and both are put back into the field and its
    // unit combo.
    SizeValue(text, unit);
    SizeValues[size_t(which)]->setText(text);
    SizeUnits[size_t(which)]->setCurrentIndex(unit);
}

void TSearchForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The scope tree and category lists are not rebuilt while a search is running.
    if (Searching()) return;
    RebuildScopeTree();
    RebuildCategoryLists();
    UpdateButtons();
}

void TSearchForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // While the duplicates are being sorted, Esc offers to stop the sort, as it does for
        // every long sort; otherwise it closes the window.
        if (m_dupThread && m_dupThread->Running() && m_dupThread->Worker().Grouping()) {
            if (AskToStopSort(Prompt())) m_dupThread->Worker().StopSorting();
            return;
        }
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TSearchForm::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Only double clicks no control took reach the window: those on its free area.
    if (event->button() == Qt::LeftButton && FoundArea->isVisible()) {
        SetMaximized(!Found().Maximized);
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

bool TSearchForm::eventFilter(QObject* watched, QEvent* event)
{
    // A left click released on the second status panel opens the properties and is consumed.
    if (watched == StatusPanels[1] && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        PropertiesClick();
        return true;
    }
    // Leaving a size field normalizes its value, but the focus event still passes on to the field.
    if (event->type() == QEvent::FocusOut) {
        for (size_t i = 0; i < SizeValues.size(); ++i)
            if (watched == SizeValues[i]) SizeFieldLeft(int(i));
    }
    if ((watched == FoundView || watched == FoundIcons) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Shift+Delete clears the list; Delete alone deletes the selected entries.
        if (key->key() == Qt::Key_Delete) {
            if (key->modifiers() & Qt::ShiftModifier)
                ClearListClick(true);
            else
                DeleteSelectedClick();
            return true;
        }
        // Shift+F10 opens the context menu at the centre of the current item, only when a row has
        // focus; the key is consumed either way.
        if (key->key() == Qt::Key_F10 && (key->modifiers() & Qt::ShiftModifier)) {
            QAbstractItemView* view = CurrentFoundView();
            if (FocusedRow() >= 0)
                FoundContextMenu(view->visualRect(view->currentIndex()).center());
            return true;
        }
        if (key->key() == Qt::Key_T && (key->modifiers() & Qt::ControlModifier)) {
            LocateClick();
            return true;
        }
        // Alt+Enter opens the properties; a plain Enter or Return acts like a double click.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & Qt::AltModifier)
                PropertiesClick();
            else
                FoundDoubleClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quorvex
