#pragma once
// The "Report Generator" dialog: which list to report, its title and columns, grouping by where
// items are stored, and whether the report goes to the printer (with a preview) or to a file
// (text, HTML or PDF). Its choices are kept in the settings store from one use to the next.

#include "config/ReportStore.h"
#include "reports/ReportSource.h"

#include <QDialog>
#include <QPageSize>

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPrinter;
class QPushButton;
class QRadioButton;

namespace quorvex
{

class TCustomReportPanel;
class TGuiWorkspace;
class TPreviewForm;
class TReport;
class TReportPages;
struct TReportOptions;

// One list that can be reported, as the window that shows it describes it.
struct TReportGenSource {
    bool Enabled = false;
    TReportSourceInfo Info;
    QString Title;
    // "Sort items in list by their source" makes sense for this list.
    bool SortAllowed = false;
    std::function<std::vector<TReportItem>()> Items;
    // The list view's columns in their current order (0-based), each with whether it shows.
    std::function<std::vector<std::pair<int, bool>>()> ViewColumns;
};

struct TReportGenContext {
    std::array<TReportGenSource, ReportSourceCount> Sources;
    int Invoked = srMainWindow; // the source of the window whose button opened the dialog
};

class TReportGenForm : public QDialog
{
    Q_OBJECT
public:
    TReportGenForm(TGuiWorkspace& workspace, TReportGenContext context, QWidget* parent = nullptr);
    ~TReportGenForm() override;

    int Source() const { return m_source; }
    void SelectSource(int source);
    void MoveColumn(int step);
    void SelectAllColumns(bool checked);
    void CopyFromList();
    // The report's columns in order (0-based columns of the source list).
    std::vector<int> IncludedColumns() const;

    // The main button: print or export as the destination says.
    void MainButtonClick();
    void PrintClick();
    void PreviewClick();
    void ExportTextClick();
    void ExportHtmlClick();
    void ExportPdfClick();

    // Asks for the file to write; empty when cancelled. Tests answer it themselves.
    std::function<QString(const QString& title, const QString& filter, const QString& suffix)>
        AskFileName;
    // "Report Setup" and a click on the printer line, once that dialog exists.
    std::function<bool(QWidget* parent)> ReportSetup;

    std::array<QRadioButton*, ReportSourceCount> SourceButtons{};
    QRadioButton* ListsReportRadio = nullptr;
    QRadioButton* ReportCustomCheck = nullptr;
    QLineEdit* TitleEdit = nullptr;
    QListWidget* ColumnList = nullptr;
    QPushButton* UpBtn = nullptr;
    QPushButton* DownBtn = nullptr;
    QPushButton* SelectAllBtn = nullptr;
    QPushButton* SelectNoneBtn = nullptr;
    QPushButton* CopyFromListBtn = nullptr;
    QRadioButton* SortBySourceRadio = nullptr;
    QRadioButton* AsIsRadio = nullptr;
    QCheckBox* CatalogHeadersCheck = nullptr;
    QCheckBox* DiskHeadersCheck = nullptr;
    QCheckBox* FolderHeadersCheck = nullptr;
    QRadioButton* PrintRadio = nullptr;
    QRadioButton* FileRadio = nullptr;
    QGroupBox* PrinterGroup = nullptr;
    QLabel* PrinterLabel = nullptr;
    QPushButton* ReportSetupBtn = nullptr;
    QGroupBox* AsciiGroup = nullptr;
    std::array<QRadioButton*, 3> DelimiterRadios{};
    QCheckBox* ReplaceCheck = nullptr;
    QLineEdit* ReplaceEdit = nullptr;
    QPushButton* MainBtn = nullptr;
    QPushButton* PreviewBtn = nullptr;
    QPushButton* HtmlBtn = nullptr;
    QPushButton* PdfBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QGroupBox* SourceGroup = nullptr;
    QGroupBox* LayoutGroup = nullptr;
    QGroupBox* CustomGroup = nullptr;
    TCustomReportPanel* CustomPanel = nullptr;

    TPreviewForm* Preview() const { return m_preview; }
    // "&Custom Report from Main Window" on or off.
    void SetCustomReport(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void LoadControls();
    void StoreControls();
    void LoadColumns(int source);
    void StoreColumns(int source);
    void RefreshControls();
    bool SortEnabled() const;
    std::vector<TReportItem> CustomItems();
    TReportOptions Options() const;
    // The report built from the current choices, or null when the user cancelled.
    std::unique_ptr<TReport> BuildReport(const QString& waitText);
    std::unique_ptr<TReportPages> LayOut(const TReport& report, const QPageSize& paper) const;
    bool CheckPrinterInstalled();
    bool PaperAvailable();
    bool RunPrint(TReport& report);
    QString ChooseFile(const QString& title, const QString& filter, const QString& suffix);
    void ShowPrinterName();

    TGuiWorkspace& m_workspace;
    int m_listSource = -1; // the list source chosen before the custom report
    TReportGenContext m_context;
    TReportGenSettings m_gen;
    TReportSettings m_settings;
    int m_source = srMainWindow;
    TPreviewForm* m_preview = nullptr;
    QString m_printerName;
};

// True when at least one printer is installed.
bool PrinterInstalled();

} // namespace quorvex
