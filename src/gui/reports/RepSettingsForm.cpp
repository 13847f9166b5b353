/*
 * Implements the "Report Settings" dialog and the adapter that describes the system's printers to
 * it. TSystemReportPrinters turns Qt's printer data into TReportPrinterInfo and runs Qt's page
 * setup. The dialog edits its own copy, m_settings, in two directions: FillControls writes it into
 * the widgets with m_filling set, and ApplyControls reads the widgets back and then calls
 * FillControls, so each edit is reformatted and derived fields such as paper width, height and
 * orientation are refreshed. The paper rows come from the chosen printer, so SelectPrinter has to
 * run before FillControls. Only one report section is shown at a time, m_shownSection, and its
 * include box is written back by TakeSectionSwitch before the section changes or the settings are
 * returned.
 */
#include "gui/reports/RepSettingsForm.h"

#include "workspace/Workspace.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvex
{

namespace
{

// Offered as the only printer when the system lists none; asking Info for this name falls into the
// file branch when no system printer carries it.
const QString PdfPrinterName = QStringLiteral("PDF file");

// Converts a Qt page size into a driver paper entry: its name, its Windows paper code and its
// width and height in millimetres.
TReportDriverPaper PaperOf(const QPageSize& size)
{
    const QSizeF mm = size.size(QPageSize::Millimeter);
    return {size.name(), size.windowsId(), mm.width(), mm.height()};
}

// The real IReportPrinters, built on QPrinterInfo and QPrinter; it holds no state, so every call
// asks the system again.
class TSystemReportPrinters : public IReportPrinters
{
public:
    QStringList Names() const override
    {
        QStringList names = QPrinterInfo::availablePrinterNames();
        // Because of this fallback the list is never empty, which the printer box and DefaultName
        // both rely on.
        if (names.isEmpty()) names << PdfPrinterName;
        return names;
    }
    QString DefaultName() const override
    {
        const QString name = QPrinterInfo::defaultPrinterName();
        // Names() always has at least one entry here, so first() always has an element to return.
        return name.isEmpty() ? Names().first() : name;
    }
    TReportPrinterInfo Info(const QString& name) const override
    {
        TReportPrinterInfo info;
        info.Name = name;
        const QPrinterInfo printer = QPrinterInfo::printerInfo(name);
        // A known printer supplies its own paper list and default paper, and a high-resolution
        // QPrinter on it supplies the orientation and the dots per inch used for margins in
        // pixels.
        if (!printer.isNull()) {
            for (const QPageSize& size : printer.supportedPageSizes())
                info.Papers.append(PaperOf(size));
            info.CurrentPaperCode = printer.defaultPageSize().windowsId();
            QPrinter device(printer, QPrinter::HighResolution);
            info.CurrentPortrait = device.pageLayout().orientation() == QPageLayout::Portrait;
            info.Resolution = device.resolution();
        }
        // Reached for an unknown printer and also for a printer whose driver lists no sizes. The
        // loop starts at index 1 and skips every index whose page size id is negative.
        if (info.Papers.isEmpty()) {
            // Printing to a file: every paper with a standard size.
            for (int index = 1; index < ReportPaperIndexCount; ++index)
                if (const int id = ReportPaperPageSizeId(index); id >= 0)
                    info.Papers.append(PaperOf(QPageSize(QPageSize::PageSizeId(id))));
            // Only with no printer at all are A4 and 1200 dpi assumed; a real printer without
            // papers keeps the code and resolution it reported.
            if (printer.isNull()) {
                info.CurrentPaperCode = QPageSize(QPageSize::A4).windowsId();
                info.Resolution = 1200;
            }
        }
        return info;
    }
    // Builds a device from the current choice and opens Qt's page setup on it. Only on Accept are
    // the paper code, the paper index mapped from that code, and the orientation written back.
    bool PageSetup(QWidget* parent, TReportPrinterInfo& printer, int& paperIndex,
                   bool& portrait) override
    {
        const QPrinterInfo info = QPrinterInfo::printerInfo(printer.Name);
        QPrinter device(QPrinter::HighResolution);
        // An unknown name, such as the PDF fallback, gets a PDF device, so the dialog still has
        // something to configure.
        if (!info.isNull())
            device.setPrinterName(info.printerName());
        else
            device.setOutputFormat(QPrinter::PdfFormat);
        // A negative id leaves the device on its own default page size.
        if (const int id = ReportPaperPageSizeId(paperIndex); id >= 0)
            device.setPageSize(QPageSize(QPageSize::PageSizeId(id)));
        device.setPageOrientation(portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
        QPageSetupDialog dialog(&device, parent);
        if (dialog.exec() != QDialog::Accepted) return false;
        printer.CurrentPaperCode = device.pageLayout().pageSize().windowsId();
        paperIndex = ReportPaperIndexFromPrinter(printer.CurrentPaperCode);
        portrait = device.pageLayout().orientation() == QPageLayout::Portrait;
        return true;
    }
};

} // namespace

std::unique_ptr<IReportPrinters> SystemReportPrinters()
{
    return std::make_unique<TSystemReportPrinters>();
}

// Walks the candidate faces in order and takes the first whose family is installed, compared
// without regard to case. If no candidate matches, QFont keeps its default family. A size of zero
// or less becomes 8 points, and each style bit maps to one QFont flag.
QFont ReportQFont(const TReportFont& font)
{
    QFont qfont;
    const QStringList families = QFontDatabase::families();
    for (const QString& face : ReportFontCandidates(font.Name)) {
        if (families.contains(face, Qt::CaseInsensitive)) {
            qfont.setFamily(face);
            break;
        }
        // The generic names are understood without being installed under that name.
        if (face == QLatin1String("serif") || face == QLatin1String("sans-serif") ||
            face == QLatin1String("monospace")) {
            qfont.setFamilies({face});
            break;
        }
    }
    qfont.setPointSize(font.Size > 0 ? font.Size : 8);
    qfont.setBold(font.Style & fsBold);
    qfont.setItalic(font.Style & fsItalic);
    qfont.setUnderline(font.Style & fsUnderline);
    qfont.setStrikeOut(font.Style & fsStrikeOut);
    return qfont;
}

// SystemReportColorIndex yields -1 for a plain RGB value; any other index names a system colour,
// which is read from the given palette, so it follows the current theme. Indexes not listed here
// fall back to WindowText.
QColor ReportQColor(uint32_t value, const QPalette& palette)
{
    switch (SystemReportColorIndex(value)) {
    case -1:
        return QColor::fromRgb(ReportColorToRgb(value));
    case scWindow:
        return palette.color(QPalette::Base);
    case scHighlight:
        return palette.color(QPalette::Highlight);
    case scHighlightText:
        return palette.color(QPalette::HighlightedText);
    case scButtonFace:
        return palette.color(QPalette::Button);
    case scGrayText:
        return palette.color(QPalette::Disabled, QPalette::Text);
    default:
        return palette.color(QPalette::WindowText);
    }
}

// "AaBbCc 12345" in the section's font and colour, grey when the section is not printed.
class TSectionSample : public QWidget
{
public:
    explicit TSectionSample(QWidget* parent) : QWidget(parent) { setMinimumSize(260, 70); }
    TReportSectionSettings Section;
    std::function<void()> Clicked;

protected:
    // The background is always the button colour, not the section's background colour; only the
    // text uses the section's font and font colour.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Button));
        painter.setFont(ReportQFont(Section.Font));
        painter.setPen(Section.Included ? ReportQColor(Section.Font.Color, palette())
                                        : ReportQColor(ColorSystemGrayText, palette()));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine,
                         QStringLiteral("AaBbCc 12345"));
    }
    void mouseReleaseEvent(QMouseEvent*) override
    {
        // Without a Clicked hook a click does nothing.
        if (Clicked) Clicked();
    }
};

namespace
{

// Shows a 40×14 swatch together with the colour's upper-case hex name, for example "#336699".
void ShowColor(QPushButton* button, const QColor& color)
{
    QPixmap swatch(40, 14);
    swatch.fill(color);
    button->setIcon(QIcon(swatch));
    button->setIconSize(swatch.size());
    button->setText(color.name(QColor::HexRgb).toUpper());
}

// Also used for the read-only paper width and height, so all six fields share one width.
QLineEdit* MarginEdit(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setMaximumWidth(80);
    return edit;
}

} // namespace

// The widgets are built first and the signals connected next. The printer is then matched from the
// stored name, the system's names and the default name, and only after that is the form filled,
// because the paper rows depend on the printer.
TRepSettingsForm::TRepSettingsForm(const TReportSettings& settings, IReportPrinters& printers,
                                   QWidget* parent)
    : QDialog(parent), m_settings(settings), m_printers(printers)
{
    setWindowTitle(QStringLiteral("Report Settings"));
    auto* layout = new QVBoxLayout(this);

    auto* printerGroup = new QGroupBox(QStringLiteral("Printer"), this);
    auto* printerGrid = new QGridLayout(printerGroup);
    printerGrid->addWidget(new QLabel(QStringLiteral("Selected printer:"), printerGroup), 0, 0);
    PrinterLabel = new QLabel(printerGroup);
    QFont bold = PrinterLabel->font();
    bold.setBold(true);
    PrinterLabel->setFont(bold);
    printerGrid->addWidget(PrinterLabel, 0, 1, 1, 2);
    PrinterBox = new QComboBox(printerGroup);
    PrinterBox->addItems(m_printers.Names());
    printerGrid->addWidget(new QLabel(QStringLiteral("Printer:"), printerGroup), 1, 0);
    printerGrid->addWidget(PrinterBox, 1, 1);
    PrinterSetupBtn = new QPushButton(QStringLiteral("Printer Setup"), printerGroup);
    printerGrid->addWidget(PrinterSetupBtn, 1, 2);
    printerGrid->setColumnStretch(1, 1);
    layout->addWidget(printerGroup);

    auto* pageRow = new QHBoxLayout;
    auto* marginGroup = new QGroupBox(QStringLiteral("Margins"), this);
    auto* marginGrid = new QGridLayout(marginGroup);
    UnitsBox = new QComboBox(marginGroup);
    // Rows are filled in unit order. The units handler and FillControls treat the row number
    // itself as the unit value.
    for (int units = ruMillimetres; units <= ruPixels; ++units)
        UnitsBox->addItem(ReportUnitsName(units));
    TopEdit = MarginEdit(marginGroup);
    BottomEdit = MarginEdit(marginGroup);
    LeftEdit = MarginEdit(marginGroup);
    RightEdit = MarginEdit(marginGroup);
    marginGrid->addWidget(new QLabel(QStringLiteral("Units:"), marginGroup), 0, 0);
    marginGrid->addWidget(UnitsBox, 0, 1, 1, 3);
    marginGrid->addWidget(new QLabel(QStringLiteral("Top:"), marginGroup), 1, 0);
    marginGrid->addWidget(TopEdit, 1, 1);
    marginGrid->addWidget(new QLabel(QStringLiteral("Bottom:"), marginGroup), 1, 2);
    marginGrid->addWidget(BottomEdit, 1, 3);
    marginGrid->addWidget(new QLabel(QStringLiteral("Left:"), marginGroup), 2, 0);
    marginGrid->addWidget(LeftEdit, 2, 1);
    marginGrid->addWidget(new QLabel(QStringLiteral("Right:"), marginGroup), 2, 2);
    marginGrid->addWidget(RightEdit, 2, 3);
    pageRow->addWidget(marginGroup);

    auto* paperGroup = new QGroupBox(QStringLiteral("Paper"), this);
    auto* paperGrid = new QGridLayout(paperGroup);
    PaperBox = new QComboBox(paperGroup);
    PaperBox->setMinimumContentsLength(18);
    WidthEdit = MarginEdit(paperGroup);
    // Width and height only display the chosen paper, converted into the current units, so they
    // accept no typing.
    WidthEdit->setReadOnly(true);
    HeightEdit = MarginEdit(paperGroup);
    HeightEdit->setReadOnly(true);
    OrientationBox = new QComboBox(paperGroup);
    OrientationBox->addItems({QStringLiteral("Portrait"), QStringLiteral("Landscape")});
    paperGrid->addWidget(new QLabel(QStringLiteral("Paper size:"), paperGroup), 0, 0);
    paperGrid->addWidget(PaperBox, 0, 1, 1, 3);
    paperGrid->addWidget(new QLabel(QStringLiteral("Width:"), paperGroup), 1, 0);
    paperGrid->addWidget(WidthEdit, 1, 1);
    paperGrid->addWidget(new QLabel(QStringLiteral("Height:"), paperGroup), 1, 2);
    paperGrid->addWidget(HeightEdit, 1, 3);
    paperGrid->addWidget(new QLabel(QStringLiteral("Orientation:"), paperGroup), 2, 0);
    paperGrid->addWidget(OrientationBox, 2, 1, 1, 3);
    pageRow->addWidget(paperGroup, 1);
    layout->addLayout(pageRow);

    auto* sectionGroup = new QGroupBox(QStringLiteral("Report Sections"), this);
    auto* sectionGrid = new QGridLayout(sectionGroup);
    auto* sectionLabel = new QLabel(QStringLiteral("Section:"), sectionGroup);
    SectionBox = new QComboBox(sectionGroup);
    // Row r holds section r + 1; Section() and ShowSection depend on this offset.
    for (int s = 1; s <= ReportSectionCount; ++s)
        SectionBox->addItem(ReportSectionName(s));
    IncludeCheck = new QCheckBox(QStringLiteral("Include in Report"), sectionGroup);
    FontBtn = new QPushButton(QStringLiteral("Select Font"), sectionGroup);
    FontLine = new QLabel(sectionGroup);
    FontColorLabel = new QLabel(QStringLiteral("Font Color:"), sectionGroup);
    FontColorBtn = new QPushButton(sectionGroup);
    SectionColorLabel = new QLabel(QStringLiteral("Section Color:"), sectionGroup);
    SectionColorBtn = new QPushButton(sectionGroup);
    Sample = new TSectionSample(sectionGroup);
    sectionGrid->addWidget(sectionLabel, 0, 0);
    sectionGrid->addWidget(SectionBox, 0, 1);
    sectionGrid->addWidget(IncludeCheck, 0, 2);
    sectionGrid->addWidget(FontBtn, 1, 0);
    sectionGrid->addWidget(FontLine, 1, 1, 1, 2);
    sectionGrid->addWidget(FontColorLabel, 2, 0);
    sectionGrid->addWidget(FontColorBtn, 2, 1);
    sectionGrid->addWidget(SectionColorLabel, 3, 0);
    sectionGrid->addWidget(SectionColorBtn, 3, 1);
    sectionGrid->addWidget(Sample, 2, 2, 2, 1);
    sectionGrid->setColumnStretch(2, 1);
    layout->addWidget(sectionGroup);

    IconsCheck = new QCheckBox(QStringLiteral("Include icons in report"), this);
    layout->addWidget(IconsCheck);

    auto* buttons = new QDialogButtonBox(this);
    OKBtn = buttons->addButton(QDialogButtonBox::Ok);
    CancelBtn = buttons->addButton(QDialogButtonBox::Cancel);
    layout->addWidget(buttons);

    // ApplyControls runs before accept so that a margin typed but not yet left is also taken.
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        ApplyControls();
        accept();
    });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // activated fires only on a user choice. SelectPrinter refills the paper box, whose current
    // row becomes the first entry, and ApplyControls then stores that entry's paper.
    connect(PrinterBox, &QComboBox::activated, this, [this](int index) {
        SelectPrinter(PrinterBox->itemText(index));
        ApplyControls();
    });
    // Works on copies of the paper and the orientation, so a cancelled setup changes nothing.
    // After an accepted one, SelectPrinter reloads the printer's papers before the new choice is
    // stored and shown.
    connect(PrinterSetupBtn, &QPushButton::clicked, this, [this] {
        int paper = m_settings.PaperIndex;
        bool portrait = m_settings.Portrait;
        if (!m_printers.PageSetup(this, m_printer, paper, portrait)) return;
        SelectPrinter(m_printer.Name);
        // The paper index is stored as a byte.
        m_settings.PaperIndex = uint8_t(paper);
        m_settings.Portrait = portrait;
        FillControls();
    });
    connect(UnitsBox, &QComboBox::activated, this, [this](int units) {
        ApplyControls(); // a margin typed and not yet left counts in the old units
        // Each margin is converted from the old units to the new ones; the printer's resolution
        // matters when pixels are on either side.
        for (double& margin : m_settings.Margins)
            margin = ConvertReportLength(margin, m_settings.Units, units, Resolution());
        m_settings.Units = units;
        FillControls();
    });
    for (QLineEdit* edit : {TopEdit, BottomEdit, LeftEdit, RightEdit})
        connect(edit, &QLineEdit::editingFinished, this, [this] {
            // Ignored while the form is being filled, so a refill never starts another apply.
            if (!m_filling) ApplyControls();
        });
    connect(PaperBox, &QComboBox::activated, this, [this] { ApplyControls(); });
    connect(OrientationBox, &QComboBox::activated, this, [this] { ApplyControls(); });
    // currentIndexChanged also fires when ShowSection changes the row in code, and the m_filling
    // guard stops that. The old section's include box is taken before m_shownSection moves on.
    connect(SectionBox, &QComboBox::currentIndexChanged, this, [this] {
        if (m_filling) return;
        TakeSectionSwitch();
        m_shownSection = Section();
        ShowSection();
    });
    // The include state is stored at once, so the sample and the enabled widgets follow it without
    // waiting for OK.
    connect(IncludeCheck, &QCheckBox::toggled, this, [this] {
        if (m_filling) return;
        TakeSectionSwitch();
        UpdateSectionEnabled();
    });
    connect(FontBtn, &QPushButton::clicked, this, [this] { SelectFont(); });
    Sample->Clicked = [this] {
        // The font button is enabled only while the section is included, so clicking the sample of
        // an excluded section does nothing.
        if (FontBtn->isEnabled()) SelectFont();
    };
    connect(FontColorBtn, &QPushButton::clicked, this, [this] { PickColor(false); });
    connect(SectionColorBtn, &QPushButton::clicked, this, [this] { PickColor(true); });

    SelectPrinter(
        MatchReportPrinter(m_settings.Printer, m_printers.Names(), m_printers.DefaultName()));
    SectionBox->setCurrentIndex(0);
    FillControls();
}

TRepSettingsForm::~TRepSettingsForm() = default;

int TRepSettingsForm::Section() const
{
    // Row 0 is section 1.
    return SectionBox->currentIndex() + 1;
}

// Replaces the printer data and the paper list, and records the name in the settings.
void TRepSettingsForm::SelectPrinter(const QString& name)
{
    m_printer = m_printers.Info(name);
    m_papers = BuildReportPaperList(m_printer.Papers);
    m_settings.Printer = name;
    PrinterLabel->setText(name);
    // Signals from the printer box stay blocked while its row is set from code; if the name is not
    // in the list, findText gives -1 and no row is selected.
    const QSignalBlocker block(PrinterBox);
    PrinterBox->setCurrentIndex(PrinterBox->findText(name));
    // Every paper row carries its paper index as item data, and FillControls and ApplyControls
    // look papers up by that data.
    m_filling = true;
    PaperBox->clear();
    for (const TReportPaperEntry& entry : m_papers)
        PaperBox->addItem(entry.Name, entry.PaperIndex);
    m_filling = false;
}

void TRepSettingsForm::FillControls()
{
    m_filling = true;
    UnitsBox->setCurrentIndex(m_settings.Units);
    QLineEdit* const edits[4] = {TopEdit, BottomEdit, LeftEdit, RightEdit};
    for (int m = 0; m < 4; ++m)
        edits[m]->setText(FormatReportMargin(m_settings.Margins[size_t(m)]));
    // If the stored paper is not in this printer's list, row 0 is shown instead.
    const int paperRow = PaperBox->findData(int(m_settings.PaperIndex));
    PaperBox->setCurrentIndex(paperRow >= 0 ? paperRow : 0);
    OrientationBox->setCurrentIndex(m_settings.Portrait ? 0 : 1);
    const std::optional<TReportPaperEntry> paper =
        FindReportPaper(m_papers, PaperBox->currentData().toInt());
    // No paper entry, or the default paper, leaves width and height blank and disables
    // orientation, because the printer then decides.
    const bool chosen = paper && paper->PaperIndex != ReportPaperDefault;
    WidthEdit->setText(chosen ? FormatReportMargin(ConvertReportLength(
                                    paper->WidthMm, ruMillimetres, m_settings.Units, Resolution()))
                              : QString());
    HeightEdit->setText(chosen
                            ? FormatReportMargin(ConvertReportLength(
                                  paper->HeightMm, ruMillimetres, m_settings.Units, Resolution()))
                            : QString());
    OrientationBox->setEnabled(chosen);
    IconsCheck->setChecked(m_settings.IncludeIcons);
    m_filling = false;
    // Called after m_filling is cleared; ShowSection sets and clears the flag itself.
    ShowSection();
}

void TRepSettingsForm::ApplyControls()
{
    // Skipped during a refill, so FillControls and ApplyControls cannot call each other in a loop.
    if (m_filling) return;
    // The units box converts the margins itself when it changes.
    QLineEdit* const edits[4] = {TopEdit, BottomEdit, LeftEdit, RightEdit};
    // A field still showing the rounded margin keeps the exact one, so that switching units
    // back and forth does not wear the margins down.
    for (int m = 0; m < 4; ++m) {
        double& margin = m_settings.Margins[size_t(m)];
        if (edits[m]->text() == FormatReportMargin(margin)) continue;
        // Text that cannot be parsed leaves the margin unchanged, and the refill below puts the
        // old value back into the field.
        if (const auto typed = ParseReportMargin(edits[m]->text())) margin = *typed;
    }
    m_settings.PaperIndex = uint8_t(PaperBox->currentData().toInt());
    // With the default paper the orientation box is disabled, so the printer's current orientation
    // is used instead.
    m_settings.Portrait = m_settings.PaperIndex == ReportPaperDefault
                              ? m_printer.CurrentPortrait
                              : OrientationBox->currentIndex() == 0;
    m_settings.IncludeIcons = IconsCheck->isChecked();
    TakeSectionSwitch();
    // The refill shows every value in its stored, formatted form.
    FillControls();
}

void TRepSettingsForm::TakeSectionSwitch()
{
    // The report details section is never switched off here; ShowSection also keeps its include
    // box disabled.
    if (m_shownSection != rsReportDetails)
        m_settings.Section(m_shownSection).Included = IncludeCheck->isChecked();
}

void TRepSettingsForm::ShowSection()
{
    m_filling = true;
    // Moves the section box only when it differs, and does so under m_filling, so the section
    // handler returns early.
    const TReportSectionSettings& section = m_settings.Section(m_shownSection);
    if (SectionBox->currentIndex() != m_shownSection - 1)
        SectionBox->setCurrentIndex(m_shownSection - 1);
    IncludeCheck->setChecked(section.Included);
    IncludeCheck->setEnabled(m_shownSection != rsReportDetails);
    FontLine->setText(ReportFontLine(section.Font));
    ShowColor(FontColorBtn, ReportQColor(section.Font.Color, palette()));
    ShowColor(SectionColorBtn, ReportQColor(section.BackColor, palette()));
    m_filling = false;
    UpdateSectionEnabled();
}

void TRepSettingsForm::UpdateSectionEnabled()
{
    const bool on = IncludeCheck->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{
             FontBtn, FontLine, FontColorLabel, FontColorBtn, SectionColorLabel, SectionColorBtn})
        w->setEnabled(on);
    // The sample gets a copy with Included set from the box, so it shows the state on screen even
    // before it is stored.
    TReportSectionSettings shown = m_settings.Section(m_shownSection);
    shown.Included = on;
    Sample->Section = shown;
    Sample->update();
}

void TRepSettingsForm::SelectFont()
{
    // A reference into m_settings, so the chosen font goes straight into the shown section.
    TReportFont& font = m_settings.Section(m_shownSection).Font;
    QFont qfont = ReportQFont(font);
    bool ok = false;
    if (ChooseFont)
        ok = ChooseFont(qfont);
    else
        qfont = QFontDialog::getFont(&ok, qfont, this, QStringLiteral("Font"));
    if (!ok) return;
    font.Name = qfont.family();
    // pointSize is -1 for a font sized in pixels; the old size is then kept.
    if (qfont.pointSize() > 0) font.Size = qfont.pointSize();
    // The style is rebuilt from the four flags, and any other bits of the old style are dropped.
    font.Style =
        uint8_t((qfont.bold() ? fsBold : 0) | (qfont.italic() ? fsItalic : 0) |
                (qfont.underline() ? fsUnderline : 0) | (qfont.strikeOut() ? fsStrikeOut : 0));
    ApplyControls();
}

void TRepSettingsForm::PickColor(bool background)
{
    TReportSectionSettings& section = m_settings.Section(m_shownSection);
    uint32_t& value = background ? section.BackColor : section.Font.Color;
    // A system colour opens the chooser on its current palette value, and the choice replaces it
    // with a fixed RGB value.
    QColor color = ReportQColor(value, palette());
    bool ok = false;
    if (ChooseColor) {
        ok = ChooseColor(color);
    } else {
        color = QColorDialog::getColor(color, this);
        // QColorDialog returns an invalid colour when it is cancelled.
        ok = color.isValid();
    }
    if (!ok) return;
    // The mask drops the alpha byte, so 0xFF336699 becomes 0x00336699.
    value = ReportColorFromRgb(color.rgb() & 0x00FFFFFFu);
    // Only the section part is refreshed, since nothing else depends on colours.
    ShowSection();
}

TReportSettings TRepSettingsForm::Settings()
{
    // Stores the include box of the section on display, which would otherwise be lost if it had
    // not been switched away from.
    TakeSectionSwitch();
    return m_settings;
}

bool ShowReportSettings(QWidget* parent, TWorkspace& workspace, TReportSettings& settings,
                        IReportPrinters* printers)
{
    // The system printers live only as long as this call, which outlasts the modal dialog using
    // them.
    std::unique_ptr<IReportPrinters> system;
    if (!printers) {
        system = SystemReportPrinters();
        printers = system.get();
    }
    TRepSettingsForm form(settings, *printers, parent);
    if (form.exec() != QDialog::Accepted) {
        // Cancel reloads the stored settings, so any change the caller made since they were saved
        // is lost as well.
        settings = ReadReportSettings(workspace.SettingsStore());
        return false;
    }
    settings = form.Settings();
    SaveReportSettings(workspace.SettingsStore(), settings);
    return true;
}

} // namespace quorvex
