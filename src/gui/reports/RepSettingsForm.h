#pragma once
// "Report Settings": printer, units, margins, paper and orientation, and per report section
// whether it is printed, its font, font colour and background colour; icons in front of the
// items. The dialog edits a copy of the settings; OK hands it back and stores it.

#include "reports/ReportSettings.h"

#include <QColor>
#include <QDialog>
#include <QFont>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPalette;
class QPushButton;

namespace quorvex
{

class TWorkspace;

// A printer as the dialog needs it.
struct TReportPrinterInfo {
    QString Name;
    QList<TReportDriverPaper> Papers; // in the driver's order
    int CurrentPaperCode = 0;
    bool CurrentPortrait = true;
    double Resolution = 600; // dots per inch, for margins in pixels
};

// The printers of the system; tests give their own.
class IReportPrinters
{
public:
    virtual ~IReportPrinters() = default;
    virtual QStringList Names() const = 0;
    virtual QString DefaultName() const = 0;
    virtual TReportPrinterInfo Info(const QString& name) const = 0;
    // The system's page setup for the printer, starting from paper and orientation; false when
    // cancelled or not available.
    virtual bool PageSetup(QWidget* parent, TReportPrinterInfo& printer, int& paperIndex,
                           bool& portrait)
    {
        (void)parent, (void)printer, (void)paperIndex, (void)portrait;
        return false;
    }
};
// The printers the system lists; without any, one PDF printer offering every standard paper.
std::unique_ptr<IReportPrinters> SystemReportPrinters();

// A stored font as the screen and the printer draw it: the first installed face of the
// stored name's candidates.
QFont ReportQFont(const TReportFont& font);
// A stored colour; system colours from the palette.
QColor ReportQColor(uint32_t value, const QPalette& palette);

class TSectionSample;

class TRepSettingsForm : public QDialog
{
    Q_OBJECT
public:
    TRepSettingsForm(const TReportSettings& settings, IReportPrinters& printers,
                     QWidget* parent = nullptr);
    ~TRepSettingsForm() override;

    // The settings as the controls leave them (the shown section's switch taken).
    TReportSettings Settings();
    const TReportPaperList& PaperList() const { return m_papers; }
    const TReportPrinterInfo& Printer() const { return m_printer; }

    QLabel* PrinterLabel = nullptr; // after "Selected printer:"
    QComboBox* PrinterBox = nullptr;
    QPushButton* PrinterSetupBtn = nullptr;
    QComboBox* UnitsBox = nullptr;
    QLineEdit* TopEdit = nullptr;
    QLineEdit* BottomEdit = nullptr;
    QLineEdit* LeftEdit = nullptr;
    QLineEdit* RightEdit = nullptr;
    QComboBox* PaperBox = nullptr;
    QLineEdit* WidthEdit = nullptr;
    QLineEdit* HeightEdit = nullptr;
    QComboBox* OrientationBox = nullptr;
    QComboBox* SectionBox = nullptr;
    QCheckBox* IncludeCheck = nullptr;
    QPushButton* FontBtn = nullptr;
    QLabel* FontLine = nullptr;
    QLabel* FontColorLabel = nullptr;
    QPushButton* FontColorBtn = nullptr;
    QLabel* SectionColorLabel = nullptr;
    QPushButton* SectionColorBtn = nullptr;
    TSectionSample* Sample = nullptr;
    QCheckBox* IconsCheck = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    // Hooks for tests: the font and colour choosers (unset: the system's dialogs).
    std::function<bool(QFont& font)> ChooseFont;
    std::function<bool(QColor& color)> ChooseColor;

private:
    void SelectPrinter(const QString& name);
    void FillControls();
    void ApplyControls();
    void TakeSectionSwitch();
    void ShowSection();
    void UpdateSectionEnabled();
    void SelectFont();
    void PickColor(bool background);
    int Section() const; // 1..9 of the section on display
    double Resolution() const { return m_printer.Resolution; }

    TReportSettings m_settings;
    IReportPrinters& m_printers;
    TReportPrinterInfo m_printer;
    TReportPaperList m_papers;
    int m_shownSection = rsPageHeader;
    bool m_filling = false;
};

// Opens the dialog on the current settings. OK: settings take the dialog's values and are
// written to the workspace's store. Cancel: settings are read again from the store, so every
// change since the last OK is discarded. printers null: the system's printers.
bool ShowReportSettings(QWidget* parent, TWorkspace& workspace, TReportSettings& settings,
                        IReportPrinters* printers = nullptr);

} // namespace quorvex
