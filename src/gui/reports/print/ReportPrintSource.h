#pragma once
// The report core's sections and settings as the page renderer reads them.

#include "gui/reports/print/ReportPages.h"

#include <QPageSize>

namespace quorvex
{

class TReport;
struct TReportSettings;

class TReportPrintSource : public TPrintRowSource
{
public:
    explicit TReportPrintSource(const TReport& report) : m_report(report) {}
    int SectionCount() const override;
    int RowCount(int section) const override;
    TPrintRow Row(int section, int row) const override;
    int ColumnCount() const override;
    Qt::Alignment ColumnAlignment(int column) const override;

private:
    const TReport& m_report;
};

// The page size a stored paper index stands for; fallback for "Default" and for papers this
// program has no size for.
QPageSize ReportPaperSize(int paperIndex, const QPageSize& fallback);

// Fonts, colours, sections printed, icons, paper, orientation and margins of the settings;
// printerPaper is the paper a "Default" choice prints on.
TPrintStyle PrintStyleFrom(const TReportSettings& settings, const QPageSize& printerPaper);

} // namespace quorvex
