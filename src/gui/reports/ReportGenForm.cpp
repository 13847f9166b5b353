/*
 * Builds and runs a dialog that turns one of several item lists, or a custom selection from the
 * main window, into a report that is printed, previewed, or saved as text, HTML or PDF. The
 * constructor loads stored report and generator settings, fills in the custom source, builds the
 * widgets, loads their state and selects the starting source; the destructor writes the widget
 * state back. Each source keeps its own ordered column slots in m_gen.Columns: LoadColumns turns a
 * source's slots into checkable list rows, and StoreColumns writes the rows back whenever the
 * source changes or the controls are stored. Output actions share one path: BuildReport collects
 * the source's items into a TReport built with the current Options, LayOut paginates it for
 * printing, preview and PDF, and the text and HTML exporters write the report directly.
 * RefreshControls runs after most changes to keep buttons and groups consistent with the chosen
 * source, destination and columns.
 */
#include "gui/reports/ReportGenForm.h"

#include "gui/reports/RepSettingsForm.h"

#include "gui/reports/CustomReportPanel.h"
#include "gui/desktop/GuiWorkspace.h"
#include "gui/reports/PreviewForm.h"
#include "gui/reports/print/ReportOutput.h"
#include "gui/reports/print/ReportPages.h"
#include "gui/reports/print/ReportPrintSource.h"
#include "platform/Progress.h"
#include "platform/Prompt.h"
#include "reports/ReportHtml.h"
#include "reports/ReportRows.h"
#include "reports/ReportSettings.h"
#include "reports/ReportText.h"
#include "workspace/Workspace.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>

namespace quorvex
{

namespace
{

// Shown by CheckPrinterInstalled when printing is started and no printer is listed.
const QString NoPrinterText =
    "There seems to be no printer installed on your computer.\r\nTo use reports, at least a "
    "generic printer driver must be \r\ninstalled, even if you don't have a printer yourself.";

// Radio captions for the list sources, indexed by source number from 0 up to srCustom - 1; the
// custom source has no radio here.
const char* const SourceCaptions[ReportSourceCount - 1] = {
    "Contents in Main Window", "Search results list", "User list", "Compare to Media results",
    "Check for Files in Catalog results"};

// Object names for the same radios, in the same order as SourceCaptions.
const char* const SourceNames[ReportSourceCount - 1] = {
    "SourceCatalog", "SourceSearch", "SourceUser", "SourceCompareMedia", "SourceCheckFiles"};

// The paper a report on the "Default" paper prints on: the default printer's, else A4.
QPageSize PrinterPaper(const QString& printerName)
{
    // An empty name means the system default printer.
    QPrinterInfo info = printerName.isEmpty() ? QPrinterInfo::defaultPrinter()
                                              : QPrinterInfo::printerInfo(printerName);
    // A missing printer, or one whose default size is invalid, falls back to A4, so callers always
    // get a usable page size.
    if (!info.isNull() && info.defaultPageSize().isValid()) return info.defaultPageSize();
    return QPageSize(QPageSize::A4);
}

} // namespace

// True when the system lists at least one printer by name; used both to guard printing and to word
// the printer label.
bool PrinterInstalled()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

// Sources in the context is indexed by source number and includes the custom slot, which is filled
// in below.
TReportGenForm::TReportGenForm(TGuiWorkspace& workspace, TReportGenContext context, QWidget* parent)
    : QDialog(parent), m_workspace(workspace), m_context(std::move(context))
{
    setWindowTitle("Report Generator");
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Settings start from defaults so values absent from the store still hold defined values after
    // LoadReportSettings.
    m_settings = TReportSettings::Defaults();
    LoadReportSettings(m_workspace.Core().SettingsStore(), m_settings);
    LoadReportGenSettings(m_workspace.Core().SettingsStore(), m_gen);
    // The custom source is set up here rather than by the caller: it is always enabled, allows
    // sorting, and produces its items lazily from the custom panel when a report is built.
    TReportGenSource& custom = m_context.Sources[size_t(srCustom)];
    custom.Enabled = true;
    custom.Info = TReportSourceInfo::Custom();
    custom.Title = DefaultReportTitle(srCustom);
    custom.SortAllowed = true;
    custom.Items = [this] { return CustomItems(); };
    // ReportSetup is a replaceable hook; RefreshControls enables the Report Setup button only
    // while it is set.
    ReportSetup = [this](QWidget* owner) {
        return ShowReportSettings(owner, m_workspace.Core(), m_settings);
    };
    // Order matters: the controls must exist before LoadControls and SelectSource touch them, and
    // the preview form is created once here and reused by every preview.
    CreateControls();
    m_preview = new TPreviewForm(this);
    LoadControls();
    // An out-of-range, custom or disabled invoked source falls back to the main window source.
    // Example: Invoked = srCustom fails source >= srCustom, so the list report opens on
    // srMainWindow.
    int source = m_context.Invoked;
    if (source < 0 || source >= srCustom || !m_context.Sources[size_t(source)].Enabled)
        source = srMainWindow;
    // Clearing m_source makes SelectSource load columns instead of returning early, and keeps it
    // from storing the columns of a source that was never shown.
    m_source = -1;
    SelectSource(source);
    TitleEdit->setFocus();
    TitleEdit->selectAll();
}

TReportGenForm::~TReportGenForm()
{
    // Controls are stored before saving, so the current source's column order and the dialog's
    // options carry over to the next opening.
    StoreControls();
    SaveReportGenSettings(m_workspace.Core().SettingsStore(), m_gen);
}

// Builds every widget and wires its signals; only the custom group starts hidden, and the
// visibility of the printer and ASCII groups is set later by RefreshControls.
void TReportGenForm::CreateControls()
{
    auto* top = new QVBoxLayout(this);
    auto* typeGroup = new QGroupBox("Report Type", this);
    auto* typeLayout = new QHBoxLayout(typeGroup);
    ListsReportRadio = new QRadioButton("Generate Report from one of the &lists", typeGroup);
    ReportCustomCheck = new QRadioButton("&Custom Report from Main Window", typeGroup);
    ReportCustomCheck->setObjectName("ReportCustomCheck");
    ListsReportRadio->setChecked(true);
    typeLayout->addWidget(ListsReportRadio);
    typeLayout->addWidget(ReportCustomCheck);
    top->addWidget(typeGroup);

    auto* middle = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* sourceGroup = SourceGroup = new QGroupBox("Create Report From:", this);
    auto* sourceLayout = new QVBoxLayout(sourceGroup);
    auto* sources = new QButtonGroup(this);
    // One radio per list source; the button group id equals the source number, so idClicked can
    // pass it straight to SelectSource.
    for (int s = 0; s < srCustom; ++s) {
        auto* radio = new QRadioButton(SourceCaptions[s], sourceGroup);
        radio->setObjectName(SourceNames[s]);
        sources->addButton(radio, s);
        sourceLayout->addWidget(radio);
        SourceButtons[size_t(s)] = radio;
    }
    connect(sources, &QButtonGroup::idClicked, this, [this](int id) { SelectSource(id); });
    left->addWidget(sourceGroup);
    left->addWidget(new QLabel("Report Title:", this));
    TitleEdit = new QLineEdit(this);
    left->addWidget(TitleEdit);

    auto* layoutGroup = LayoutGroup = new QGroupBox("Report Layout Options", this);
    auto* layoutBox = new QVBoxLayout(layoutGroup);
    AsIsRadio = new QRadioButton("Print data in list 'as is', no sorting", layoutGroup);
    SortBySourceRadio = new QRadioButton("Sort items in list by their source", layoutGroup);
    CatalogHeadersCheck = new QCheckBox("Include Catalog Headers", layoutGroup);
    DiskHeadersCheck = new QCheckBox("Include Disk Headers", layoutGroup);
    FolderHeadersCheck = new QCheckBox("Include Folder Headers", layoutGroup);
    layoutBox->addWidget(AsIsRadio);
    layoutBox->addWidget(SortBySourceRadio);
    // Each heading box gets its own row with leading spacing, indenting it under the sort radio it
    // depends on.
    for (QCheckBox* box : {CatalogHeadersCheck, DiskHeadersCheck, FolderHeadersCheck}) {
        box->setContentsMargins(20, 0, 0, 0);
        auto* row = new QHBoxLayout;
        row->addSpacing(18);
        row->addWidget(box);
        layoutBox->addLayout(row);
    }
    for (QRadioButton* radio : {AsIsRadio, SortBySourceRadio})
        connect(radio, &QRadioButton::toggled, this, [this] { RefreshControls(); });
    left->addWidget(layoutGroup);
    CustomGroup = new QGroupBox("Custom Report", this);
    auto* customLayout = new QVBoxLayout(CustomGroup);
    CustomPanel = new TCustomReportPanel(m_workspace.Core(), CustomGroup);
    customLayout->addWidget(CustomPanel);
    CustomGroup->hide();
    left->addWidget(CustomGroup, 1);
    // The custom report's heading boxes and the list report's are one choice.
    const std::pair<QCheckBox*, QCheckBox*> mirrored[] = {
        {CatalogHeadersCheck, CustomPanel->CatalogCheck},
        {DiskHeadersCheck, CustomPanel->DiskCheck},
        {FolderHeadersCheck, CustomPanel->FolderCheck}};
    // Each pair is connected both ways; setChecked emits toggled only on an actual change, so the
    // mirroring does not loop. A missing custom panel box leaves that list box unmirrored.
    for (auto [list, custom] : mirrored) {
        if (!custom) continue;
        connect(list, &QCheckBox::toggled, custom, &QCheckBox::setChecked);
        connect(custom, &QCheckBox::toggled, list, &QCheckBox::setChecked);
    }
    // Switching the report type radio runs SetCustomReport, which swaps the source and the visible
    // groups.
    connect(ReportCustomCheck, &QRadioButton::toggled, this,
            [this](bool on) { SetCustomReport(on); });
    left->addStretch();
    middle->addLayout(left);

    auto* columns = new QVBoxLayout;
    columns->addWidget(new QLabel("Select columns to include in report:", this));
    auto* listRow = new QHBoxLayout;
    ColumnList = new QListWidget(this);
    ColumnList->setMinimumWidth(220);
    listRow->addWidget(ColumnList);
    auto* arrows = new QVBoxLayout;
    UpBtn = new QPushButton(this);
    UpBtn->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    UpBtn->setToolTip("Move Up");
    DownBtn = new QPushButton(this);
    DownBtn->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    DownBtn->setToolTip("Move Down");
    arrows->addStretch();
    arrows->addWidget(UpBtn);
    arrows->addWidget(DownBtn);
    arrows->addStretch();
    listRow->addLayout(arrows);
    columns->addLayout(listRow);
    auto* selectRow = new QHBoxLayout;
    SelectAllBtn = new QPushButton("Select All", this);
    SelectNoneBtn = new QPushButton("Select None", this);
    CopyFromListBtn = new QPushButton("Copy from List", this);
    selectRow->addWidget(SelectAllBtn);
    selectRow->addWidget(SelectNoneBtn);
    selectRow->addWidget(CopyFromListBtn);
    columns->addLayout(selectRow);
    middle->addLayout(columns, 1);
    top->addLayout(middle);
    connect(UpBtn, &QPushButton::clicked, this, [this] { MoveColumn(-1); });
    connect(DownBtn, &QPushButton::clicked, this, [this] { MoveColumn(1); });
    connect(SelectAllBtn, &QPushButton::clicked, this, [this] { SelectAllColumns(true); });
    connect(SelectNoneBtn, &QPushButton::clicked, this, [this] { SelectAllColumns(false); });
    connect(CopyFromListBtn, &QPushButton::clicked, this, [this] { CopyFromList(); });
    // Checking or unchecking a column re-evaluates whether any column is included, which decides
    // whether the output buttons are enabled.
    connect(ColumnList, &QListWidget::itemChanged, this, [this] { RefreshControls(); });

    auto* bottom = new QHBoxLayout;
    auto* destGroup = new QGroupBox("Destination", this);
    auto* destLayout = new QVBoxLayout(destGroup);
    PrintRadio = new QRadioButton("Print report", destGroup);
    FileRadio = new QRadioButton("Save report as ASCII file", destGroup);
    destLayout->addWidget(PrintRadio);
    destLayout->addWidget(FileRadio);
    destLayout->addStretch();
    for (QRadioButton* radio : {PrintRadio, FileRadio})
        connect(radio, &QRadioButton::toggled, this, [this] { RefreshControls(); });
    bottom->addWidget(destGroup);

    PrinterGroup = new QGroupBox("Printer Options", this);
    auto* printerLayout = new QVBoxLayout(PrinterGroup);
    printerLayout->addWidget(new QLabel("Printer:", PrinterGroup));
    PrinterLabel = new QLabel(PrinterGroup);
    PrinterLabel->setWordWrap(true);
    // The label is watched by eventFilter, so a click on the printer name acts like the Report
    // Setup button.
    PrinterLabel->installEventFilter(this);
    printerLayout->addWidget(PrinterLabel);
    ReportSetupBtn = new QPushButton("Report Setup", PrinterGroup);
    printerLayout->addWidget(ReportSetupBtn, 0, Qt::AlignLeft);
    // After an accepted setup the settings are reloaded from defaults plus the store, so the
    // dialog sees what the setup saved, and the printer label is refreshed.
    connect(ReportSetupBtn, &QPushButton::clicked, this, [this] {
        if (ReportSetup && ReportSetup(this)) {
            m_settings = TReportSettings::Defaults();
            LoadReportSettings(m_workspace.Core().SettingsStore(), m_settings);
            ShowPrinterName();
        }
    });
    bottom->addWidget(PrinterGroup, 1);

    AsciiGroup = new QGroupBox("ASCII Export options", this);
    auto* asciiLayout = new QVBoxLayout(AsciiGroup);
    asciiLayout->addWidget(new QLabel("Column Delimiter:", AsciiGroup));
    const char* delimiters[3] = {"Space-aligned columns", "TAB delimited columns",
                                 "Comma-separated columns"};
    auto* delimiterGroup = new QButtonGroup(this);
    // Button ids 0..2 match the DelimiterRadios positions; index 0 is space-aligned, which
    // RefreshControls treats as having no delimiter to replace.
    for (int i = 0; i < 3; ++i) {
        DelimiterRadios[size_t(i)] = new QRadioButton(delimiters[i], AsciiGroup);
        delimiterGroup->addButton(DelimiterRadios[size_t(i)], i);
        asciiLayout->addWidget(DelimiterRadios[size_t(i)]);
        connect(DelimiterRadios[size_t(i)], &QRadioButton::toggled, this,
                [this] { RefreshControls(); });
    }
    auto* replaceRow = new QHBoxLayout;
    ReplaceCheck = new QCheckBox("Replace delimiter character in text with", AsciiGroup);
    ReplaceEdit = new QLineEdit(AsciiGroup);
    // Capped at the same limit that LoadControls applies to the stored replacement.
    ReplaceEdit->setMaxLength(int(MaxReplaceDelimiterLength));
    ReplaceEdit->setFixedWidth(50);
    replaceRow->addWidget(ReplaceCheck);
    replaceRow->addWidget(ReplaceEdit);
    replaceRow->addStretch();
    asciiLayout->addLayout(replaceRow);
    connect(ReplaceCheck, &QCheckBox::toggled, this, [this] { RefreshControls(); });
    bottom->addWidget(AsciiGroup, 1);
    top->addLayout(bottom);

    auto* buttons = new QHBoxLayout;
    MainBtn = new QPushButton("Print", this);
    MainBtn->setDefault(true);
    PreviewBtn = new QPushButton("Print Preview", this);
    HtmlBtn = new QPushButton("Save as HTML...", this);
    PdfBtn = new QPushButton("Save as PDF...", this);
    CancelBtn = new QPushButton("Close", this);
    buttons->addWidget(MainBtn);
    buttons->addWidget(PreviewBtn);
    buttons->addStretch();
    buttons->addWidget(HtmlBtn);
    buttons->addWidget(PdfBtn);
    buttons->addStretch();
    buttons->addWidget(CancelBtn);
    top->addLayout(buttons);
    connect(MainBtn, &QPushButton::clicked, this, [this] { MainButtonClick(); });
    connect(PreviewBtn, &QPushButton::clicked, this, [this] { PreviewClick(); });
    connect(HtmlBtn, &QPushButton::clicked, this, [this] { ExportHtmlClick(); });
    connect(PdfBtn, &QPushButton::clicked, this, [this] { ExportPdfClick(); });
    // Close only rejects the dialog; settings are saved in the destructor.
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Copies the stored generator settings into the widgets; each source's radio is enabled only if
// the context enabled that source.
void TReportGenForm::LoadControls()
{
    const uint32_t bits = m_gen.MainSettings;
    (m_gen.ToPrinter() ? PrintRadio : FileRadio)->setChecked(true);
    ReplaceCheck->setChecked(m_gen.ReplaceDelimiterChecked());
    // TextLayout selects one of the three delimiter radios by index.
    DelimiterRadios[size_t(m_gen.TextLayout())]->setChecked(true);
    (m_gen.SortBySource() ? SortBySourceRadio : AsIsRadio)->setChecked(true);
    CatalogHeadersCheck->setChecked(m_gen.CatalogHeadings());
    DiskHeadersCheck->setChecked(m_gen.DiskHeadings());
    FolderHeadersCheck->setChecked(m_gen.FolderHeadings());
    // The stored replacement is trimmed to the edit's maximum length before it is shown.
    ReplaceEdit->setText(m_gen.ReplaceDelimiter.left(MaxReplaceDelimiterLength));
    for (int s = 0; s < srCustom; ++s)
        SourceButtons[size_t(s)]->setEnabled(m_context.Sources[size_t(s)].Enabled);
    ShowPrinterName();
    (void)bits;
}

// Writes the current source's columns, then packs the option widgets into MainSettings bits: 1
// printer, 2 replace, 4/8/0x10 for delimiter radio 0/1/2, 0x20 sort by source, 0x40 catalog
// headings off, 0x80 disk headings off, 0x100 folder headings on.
void TReportGenForm::StoreControls()
{
    if (m_source >= 0) StoreColumns(m_source);
    uint32_t bits = 0;
    if (PrintRadio->isChecked()) bits |= 1u;
    if (ReplaceCheck->isChecked()) bits |= 2u;
    for (int i = 0; i < 3; ++i)
        if (DelimiterRadios[size_t(i)]->isChecked()) bits |= 4u << i;
    if (SortBySourceRadio->isChecked()) bits |= 0x20u;
    // The catalog and disk bits are set when the box is unchecked, the reverse of the folder bit.
    // Example: printer, TAB, sort by source and all three headings checked give 1 | 8 | 0x20 |
    // 0x100 = 0x129.
    if (!CatalogHeadersCheck->isChecked()) bits |= 0x40u;
    if (!DiskHeadersCheck->isChecked()) bits |= 0x80u;
    if (FolderHeadersCheck->isChecked()) bits |= 0x100u;
    m_gen.MainSettings = bits;
    m_gen.ReplaceDelimiter = ReplaceEdit->text();
}

// Picks the printer the report is made for and keeps it in m_printerName, which printing, preview
// and PDF layout use.
void TReportGenForm::ShowPrinterName()
{
    // With no printer installed, m_printerName keeps its previous value and the label explains
    // that file output still works.
    if (!PrinterInstalled()) {
        PrinterLabel->setText("No printer installed. Reports saved to a file (text, HTML, "
                              "PDF) need no printer.");
        return;
    }
    // Preference order: the printer saved in the report settings if it still exists, then the
    // system default, then the first listed printer.
    QString name = m_settings.Printer;
    if (name.isEmpty() || QPrinterInfo::printerInfo(name).isNull())
        name = QPrinterInfo::defaultPrinterName();
    if (name.isEmpty()) name = QPrinterInfo::availablePrinterNames().value(0);
    m_printerName = name;
    PrinterLabel->setText(name + "\n( Click on 'Report Setup' button to change )");
}

bool TReportGenForm::eventFilter(QObject* watched, QEvent* event)
{
    // Only a mouse release on the printer label is acted on, and only while the setup button is
    // enabled; the event is still passed on to the base filter.
    if (watched == PrinterLabel && event->type() == QEvent::MouseButtonRelease &&
        ReportSetupBtn->isEnabled())
        ReportSetupBtn->click();
    return QDialog::eventFilter(watched, event);
}

void TReportGenForm::SelectSource(int source)
{
    // Ignores out-of-range and custom sources and reselecting the current one; otherwise the old
    // source's columns are saved before the new one's are loaded, so each source keeps its own
    // order and checks.
    if (source < 0 || source >= srCustom || source == m_source) return;
    if (m_source >= 0) StoreColumns(m_source);
    m_source = source;
    SourceButtons[size_t(source)]->setChecked(true);
    LoadColumns(source);
    // Switching source resets the title to that source's title, discarding any edit.
    TitleEdit->setText(m_context.Sources[size_t(source)].Title);
    RefreshControls();
}

// Builds the rows in stored slot order. Each slot is a 1-based column number, positive if the
// column is included and negative if left out. Example: slots {3, -1, 2} over three columns give
// column 2 checked, then column 0 unchecked, then column 1 checked.
void TReportGenForm::LoadColumns(int source)
{
    const TReportGenSource& src = m_context.Sources[size_t(source)];
    const int count = src.Info.ColumnCount();
    // Signals are blocked so that rebuilding does not fire itemChanged and RefreshControls once
    // per row.
    const QSignalBlocker block(ColumnList);
    ColumnList->clear();
    std::vector<bool> listed(size_t(count), false);
    auto add = [&](int column, bool checked) {
        auto* item = new QListWidgetItem(src.Info.Column(column).Caption, ColumnList);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        // The row keeps its column index in UserRole; it survives moves and is what StoreColumns
        // and IncludedColumns read.
        item->setData(Qt::UserRole, column);
        listed[size_t(column)] = true;
    };
    for (int8_t slot : m_gen.Columns[size_t(source)]) {
        const int column = std::abs(int(slot)) - 1;
        // Zero slots, numbers past the column count and repeated columns are skipped.
        if (column >= 0 && column < count && !listed[size_t(column)]) add(column, slot > 0);
    }
    // Columns the stored slots do not name (damaged settings) come last, left out.
    for (int column = 0; column < count; ++column)
        if (!listed[size_t(column)]) add(column, false);
    // Selecting the first row gives the move buttons a row to act on.
    if (ColumnList->count() > 0) ColumnList->setCurrentRow(0);
}

// Rebuilds the source's slots from the rows in display order, signed by check state, then copies
// as many as fit into the fixed-size stored slots.
void TReportGenForm::StoreColumns(int source)
{
    TReportColumnSlots& stored = m_gen.Columns[size_t(source)];
    const TReportColumnSlots old = stored;
    std::vector<int8_t> made;
    for (int row = 0; row < ColumnList->count(); ++row) {
        const QListWidgetItem* item = ColumnList->item(row);
        const int number = item->data(Qt::UserRole).toInt() + 1;
        made.push_back(int8_t(item->checkState() == Qt::Checked ? number : -number));
    }
    // Slots for columns this list does not have keep their places after the list's own.
    for (int8_t slot : old) {
        const int number = std::abs(int(slot));
        // An old slot is kept only when its number exceeds the row count and room remains.
        // Example: with 4 rows and an old slot of 6, slot 6 follows the four row slots.
        if (number > ColumnList->count() && made.size() < stored.size()) made.push_back(slot);
    }
    // Stored entries past the end of made keep their old values.
    for (size_t k = 0; k < stored.size() && k < made.size(); ++k)
        stored[k] = made[k];
}

// Column indexes of the checked rows, in displayed order; this order becomes the report's column
// order.
std::vector<int> TReportGenForm::IncludedColumns() const
{
    std::vector<int> columns;
    for (int row = 0; row < ColumnList->count(); ++row)
        if (ColumnList->item(row)->checkState() == Qt::Checked)
            columns.push_back(ColumnList->item(row)->data(Qt::UserRole).toInt());
    return columns;
}

// Moves the current row one step by taking it out and reinserting it. Nothing happens at either
// end or with no current row. Example: row 0 with step -1 gives other = -1, so it returns.
void TReportGenForm::MoveColumn(int step)
{
    const int row = ColumnList->currentRow();
    const int other = row + step;
    if (row < 0 || other < 0 || other >= ColumnList->count()) return;
    QListWidgetItem* item = ColumnList->takeItem(row);
    ColumnList->insertItem(other, item);
    ColumnList->setCurrentRow(other);
}

void TReportGenForm::SelectAllColumns(bool checked)
{
    // Each change fires itemChanged; RefreshControls runs once more at the end.
    for (int row = 0; row < ColumnList->count(); ++row)
        ColumnList->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    RefreshControls();
}

// Reorders the rows to follow the source's list view columns, checking those visible there; does
// nothing when the source offers no ViewColumns.
void TReportGenForm::CopyFromList()
{
    const TReportGenSource& src = m_context.Sources[size_t(m_source)];
    if (!src.ViewColumns) return;
    const auto view = src.ViewColumns();
    const QSignalBlocker block(ColumnList);
    std::vector<QListWidgetItem*> items;
    // All rows are detached first so they can be re-added in the view's order without being
    // deleted.
    while (ColumnList->count() > 0)
        items.push_back(ColumnList->takeItem(0));
    // Each item is handed out at most once; its slot is nulled, so a column repeated in the view
    // is added only once.
    auto take = [&](int column) -> QListWidgetItem* {
        for (auto& item : items)
            if (item && item->data(Qt::UserRole).toInt() == column)
                return std::exchange(item, nullptr);
        return nullptr;
    };
    for (const auto& [column, visible] : view)
        if (QListWidgetItem* item = take(column)) {
            item->setCheckState(visible ? Qt::Checked : Qt::Unchecked);
            ColumnList->addItem(item);
        }
    // Columns the view did not name are appended unchecked, after the view's own.
    for (QListWidgetItem* item : items)
        if (item) {
            item->setCheckState(Qt::Unchecked);
            ColumnList->addItem(item);
        }
    ColumnList->setCurrentRow(0);
    RefreshControls();
}

void TReportGenForm::SetCustomReport(bool on)
{
    // Returns at once when the requested state already holds, which also ends the reentry caused
    // by the toggled signal from setChecked below.
    if (on == (m_source == srCustom)) return;
    if (on) {
        if (m_source >= 0) StoreColumns(m_source);
        // The list source is remembered so that turning custom off returns to it.
        m_listSource = m_source;
        m_source = srCustom;
        LoadColumns(srCustom);
        TitleEdit->setText(m_context.Sources[size_t(srCustom)].Title);
        // Custom reports are always sorted by source.
        SortBySourceRadio->setChecked(true);
    } else {
        StoreColumns(srCustom);
        // m_source is cleared first so SelectSource neither stores the custom columns again nor
        // skips reloading the list source.
        m_source = -1;
        SelectSource(m_listSource >= 0 ? m_listSource : srMainWindow);
    }
    ReportCustomCheck->setChecked(on);
    ListsReportRadio->setChecked(!on);
    SourceGroup->setVisible(!on);
    LayoutGroup->setVisible(!on);
    CustomGroup->setVisible(on);
    RefreshControls();
}

// Produces the custom source's items from the panel behind a wait window. A std::exception closes
// the window, is shown to the user, and yields an empty list, so the report is then built without
// items.
std::vector<TReportItem> TReportGenForm::CustomItems()
{
    IProgress& progress = m_workspace.Core().Progress();
    progress.ShowWait("Generating list of selected items...", false, false);
    progress.ShowWaitWindow();
    std::vector<TReportItem> items;
    try {
        items = ReportItemsOf(CustomPanel->ProduceItems());
    } catch (const std::exception& e) {
        progress.CloseWait();
        m_workspace.Core().Prompt().Inform("Error", QString::fromUtf8(e.what()),
                                           TPromptIcon::Error);
        return {};
    }
    progress.CloseWait();
    return items;
}

bool TReportGenForm::SortEnabled() const
{
    // Sorting needs a chosen source that allows it; the custom source always does.
    return m_source >= 0 && m_context.Sources[size_t(m_source)].SortAllowed;
}

// Keeps dependent controls consistent. When sorting is not allowed the as-is radio is forced on;
// heading boxes are enabled only when sorting by source; every output button needs at least one
// checked column, and preview also needs the printer destination.
void TReportGenForm::RefreshControls()
{
    const bool sortable = SortEnabled();
    SortBySourceRadio->setEnabled(sortable);
    if (!sortable && SortBySourceRadio->isChecked()) AsIsRadio->setChecked(true);
    const bool headings = sortable && SortBySourceRadio->isChecked();
    for (QCheckBox* box : {CatalogHeadersCheck, DiskHeadersCheck, FolderHeadersCheck})
        box->setEnabled(headings);
    const bool toPrinter = PrintRadio->isChecked();
    PrinterGroup->setVisible(toPrinter);
    AsciiGroup->setVisible(!toPrinter);
    MainBtn->setText(toPrinter ? "Print" : "Export");
    // Space-aligned output (radio 0) has no delimiter, so the replace options are disabled for it.
    const bool delimited = !DelimiterRadios[0]->isChecked();
    ReplaceCheck->setEnabled(delimited);
    ReplaceEdit->setEnabled(delimited && ReplaceCheck->isChecked());
    ReportSetupBtn->setEnabled(bool(ReportSetup));
    bool anyColumn = false;
    for (int row = 0; row < ColumnList->count() && !anyColumn; ++row)
        anyColumn = ColumnList->item(row)->checkState() == Qt::Checked;
    MainBtn->setEnabled(anyColumn);
    PreviewBtn->setEnabled(anyColumn && toPrinter);
    HtmlBtn->setEnabled(anyColumn);
    PdfBtn->setEnabled(anyColumn);
}

// Heading flags are taken from the boxes even while they are disabled; title, column header and
// summary inclusion come from the report settings sections.
TReportOptions TReportGenForm::Options() const
{
    TReportOptions options;
    options.Title = TitleEdit->text();
    options.Columns = IncludedColumns();
    // Sorting takes effect only when the source allows it, whatever the radio shows.
    options.SortBySource = SortEnabled() && SortBySourceRadio->isChecked();
    options.CatalogHeadings = CatalogHeadersCheck->isChecked();
    options.DiskHeadings = DiskHeadersCheck->isChecked();
    options.FolderHeadings = FolderHeadersCheck->isChecked();
    options.TitleIncluded = m_settings.Section(rsReportTitle).Included;
    options.ColumnHeadersIncluded = m_settings.Section(rsColumnHeaders).Included;
    options.SummaryIncluded = m_settings.Section(rsSectionSummary).Included;
    return options;
}

// Builds the report from the current source and Options. On cancel the wait window is closed and
// null returned; on success the window stays open showing waitText, and the caller must close it.
std::unique_ptr<TReport> TReportGenForm::BuildReport(const QString& waitText)
{
    const TReportGenSource& src = m_context.Sources[size_t(m_source)];
    auto report = std::make_unique<TReport>(src.Info, Options());
    // A source without an item function yields an empty report.
    std::vector<TReportItem> items = src.Items ? src.Items() : std::vector<TReportItem>{};
    IProgress& progress = m_workspace.Core().Progress();
    progress.ShowWait(waitText, false, true);
    progress.ShowWaitWindow();
    if (report->Build(std::move(items), &progress) == TBuildResult::Canceled) {
        progress.CloseWait();
        return nullptr;
    }
    progress.SetWaitText(waitText);
    return report;
}

// Paginates the report for the given paper. The pages hold the print source through KeepAlive so
// it outlives this call; the icon callback holds a reference to the workspace's icon images.
std::unique_ptr<TReportPages> TReportGenForm::LayOut(const TReport& report,
                                                     const QPageSize& paper) const
{
    auto source = std::make_shared<TReportPrintSource>(report);
    TPrintStyle style = PrintStyleFrom(m_settings, paper);
    auto pages = std::make_unique<TReportPages>(*source, style);
    pages->KeepAlive = source;
    TIconImages& icons = m_workspace.Icons();
    pages->IconFor = [&icons](int index) { return icons.Icon(index); };
    return pages;
}

void TReportGenForm::MainButtonClick()
{
    // The Print button is the dialog's default, so Enter can reach this; the enabled check is
    // repeated here, and the destination radio chooses printing or text export.
    if (!MainBtn->isEnabled()) return;
    if (PrintRadio->isChecked())
        PrintClick();
    else
        ExportTextClick();
}

bool TReportGenForm::CheckPrinterInstalled()
{
    // Warns the user and returns false when no printer is listed.
    if (PrinterInstalled()) return true;
    m_workspace.Core().Prompt().Inform("No Printers Installed", NoPrinterText,
                                       TPromptIcon::Warning);
    return false;
}

// "Default" paper: the printer's current paper, when reports have a size for it.
bool TReportGenForm::PaperAvailable()
{
    // Any paper index other than 0 passes unchecked; for index 0 the printer's current paper code
    // must be accepted by CheckReportPaper against the list built from that printer's papers,
    // otherwise an error is shown.
    if (m_settings.PaperIndex != 0) return true;
    const std::unique_ptr<IReportPrinters> printers = SystemReportPrinters();
    const TReportPrinterInfo info = printers->Info(m_printerName);
    if (CheckReportPaper(m_settings.PaperIndex, info.CurrentPaperCode,
                         BuildReportPaperList(info.Papers))
            .Ok)
        return true;
    m_workspace.Core().Prompt().Inform(PaperNotAvailableTitle(), PaperNotAvailableText(),
                                       TPromptIcon::Error);
    return false;
}

void TReportGenForm::PrintClick()
{
    if (!CheckPrinterInstalled() || !PaperAvailable()) return;
    std::unique_ptr<TReport> report = BuildReport("Preparing to print report, please wait...");
    // BuildReport leaves the wait window open; it is closed before the print dialog appears.
    m_workspace.Core().Progress().CloseWait();
    if (report) RunPrint(*report);
}

// Returns true only when the print dialog is accepted and PrintReport completes; the preview's
// print action also comes here.
bool TReportGenForm::RunPrint(TReport& report)
{
    if (!CheckPrinterInstalled()) return false;
    QPrinter printer(QPrinterInfo::printerInfo(m_printerName), QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    if (dialog.exec() != QDialog::Accepted) return false;
    // At least one copy; collation matters only with more than one.
    const int copies = std::max(1, printer.copyCount());
    const bool collate = printer.collateCopies() && copies > 1;
    // A report on the "Default" paper takes the one chosen in the print dialog.
    std::unique_ptr<TReportPages> pages = LayOut(report, printer.pageLayout().pageSize());
    IProgress& progress = m_workspace.Core().Progress();
    progress.ShowWait(collate ? "Printing copy #1, please wait..."
                              : "Preparing to print report, please wait...",
                      false, true);
    progress.ShowWaitWindow();
    // The page callback updates the wait text and returns false to stop printing once the user
    // cancels; the copy callback only retitles the wait when collating.
    const TOutputResult result = PrintReport(
        *pages, printer, copies, collate,
        [&progress](int page) {
            progress.SetWaitText("Printing report, page " + QString::number(page));
            progress.ProcessEvents();
            return !progress.Canceled();
        },
        [&progress, collate](int copy) {
            if (collate)
                progress.SetWaitText("Printing copy #" + QString::number(copy) +
                                     ", please wait...");
        });
    progress.CloseWait();
    return result == TOutputResult::Done;
}

void TReportGenForm::PreviewClick()
{
    // Preview lays out on the paper from PrinterPaper, without a print dialog.
    if (!PreviewBtn->isEnabled() || !PaperAvailable()) return;
    std::unique_ptr<TReport> report = BuildReport("Preparing report preview, please wait...");
    if (!report) return;
    std::unique_ptr<TReportPages> pages = LayOut(*report, PrinterPaper(m_printerName));
    IProgress& progress = m_workspace.Core().Progress();
    // OnPrint captures the local report by reference, so it is cleared after Run returns, before
    // report is destroyed.
    m_preview->OnPrint = [this, &report] { RunPrint(*report); };
    // Run gets a callback that closes the wait window; the window is also closed after Run
    // returns.
    m_preview->Run(*pages, [&progress] { progress.CloseWait(); });
    progress.CloseWait();
    m_preview->OnPrint = nullptr;
    // The dialog is shown and activated again after the preview.
    show();
    activateWindow();
}

QString TReportGenForm::ChooseFile(const QString& title, const QString& filter,
                                   const QString& suffix)
{
    // AskFileName, when set, replaces the file dialog. An empty name means no file was chosen; a
    // name without a suffix gets the given one. Example: "list" with suffix "txt" becomes
    // "list.txt", while "list.csv" is kept.
    QString name = AskFileName ? AskFileName(title, filter, suffix)
                               : QFileDialog::getSaveFileName(this, title, QString(), filter);
    if (!name.isEmpty() && QFileInfo(name).suffix().isEmpty()) name += "." + suffix;
    return name;
}

void TReportGenForm::ExportTextClick()
{
    if (!MainBtn->isEnabled()) return;
    const QString name = ChooseFile("Save Report As", "Text Files (*.txt);;All Files (*)", "txt");
    if (name.isEmpty()) return;
    // Controls are stored before export because TextExportOptionsFrom reads the delimiter and
    // replacement from m_gen, not from the widgets.
    StoreControls();
    std::unique_ptr<TReport> report = BuildReport("Preparing to export report, please wait...");
    if (!report) return;
    IProgress& progress = m_workspace.Core().Progress();
    const TExportResult result =
        ExportReportText(*report, TextExportOptionsFrom(m_gen), name, &progress);
    progress.CloseWait();
    // Only a Failed status is reported; other statuses end silently.
    if (result.Status == TExportStatus::Failed)
        m_workspace.Core().Prompt().Inform("Error", result.Error, TPromptIcon::Error);
}

void TReportGenForm::ExportHtmlClick()
{
    if (!HtmlBtn->isEnabled()) return;
    const QString name =
        ChooseFile("Save Report As HTML", "HTML Files (*.html *.htm);;All Files (*)", "html");
    if (name.isEmpty()) return;
    // HTML export writes the built report directly, with no pagination and no printer check.
    std::unique_ptr<TReport> report = BuildReport("Preparing to export report, please wait...");
    if (!report) return;
    IProgress& progress = m_workspace.Core().Progress();
    const TExportResult result = ExportReportHtml(*report, name, &progress);
    progress.CloseWait();
    if (result.Status == TExportStatus::Failed)
        m_workspace.Core().Prompt().Inform("Error", result.Error, TPromptIcon::Error);
}

void TReportGenForm::ExportPdfClick()
{
    if (!PdfBtn->isEnabled()) return;
    const QString name =
        ChooseFile("Save Report As PDF", "PDF Files (*.pdf);;All Files (*)", "pdf");
    if (name.isEmpty()) return;
    std::unique_ptr<TReport> report =
        BuildReport("Preparing to save report as PDF, please wait...");
    if (!report) return;
    // PDF uses the same layout as preview, on the printer's default paper or A4, and works even
    // without an installed printer.
    std::unique_ptr<TReportPages> pages = LayOut(*report, PrinterPaper(m_printerName));
    IProgress& progress = m_workspace.Core().Progress();
    QString error;
    // Returning false from the page callback cancels writing once the user cancels the wait.
    const TOutputResult result = WriteReportPdf(*pages, name, error, [&progress](int page) {
        progress.SetWaitText("Saving report as PDF, page " + QString::number(page));
        progress.ProcessEvents();
        return !progress.Canceled();
    });
    progress.CloseWait();
    if (result == TOutputResult::Failed)
        m_workspace.Core().Prompt().Inform(
            "Error", "The report could not be saved as " + name + ":\r\n" + error,
            TPromptIcon::Error);
}

} // namespace quorvex
