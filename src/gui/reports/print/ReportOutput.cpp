/*
 * Paints a TReportPages layout onto a PDF file or a printer through one shared page loop, laying
 * pages out only as they are reached. The page callback can stop either run; the PDF path also
 * fills an error text.
 */
#include "gui/reports/print/ReportOutput.h"

#include "gui/reports/print/ReportPages.h"
#include "reports/ReportText.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

namespace quorvex
{

namespace
{

// Paints every page; false when pageDone asked to stop.
bool PaintAll(TReportPages& pages, QPagedPaintDevice& device, QPainter& painter,
              const TPageDone& pageDone, bool& first)
{
    // EnsurePage lays out each page on demand, so the loop ends at the first page number the
    // layout cannot produce.
    for (int page = 1; pages.EnsurePage(page); ++page) {
        // first is shared across calls, so only the job's very first page skips newPage. A refused
        // newPage also returns false.
        if (!first && !device.newPage()) return false;
        first = false;
        pages.PaintPageOn(painter, device, page);
        if (pageDone && !pageDone(page)) return false;
    }
    return true;
}

} // namespace

TOutputResult WriteReportPdf(TReportPages& pages, const QString& path, QString& error,
                             const TPageDone& pageDone)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return TOutputResult::Failed;
    }
    bool stopped = false;
    {
        // The writer lives in its own block so it is destroyed before the save file is committed
        // or cancelled.
        QPdfWriter writer(&file);
        writer.setCreator(pages.Style().ProgramName);
        writer.setResolution(600);
        writer.setPageLayout(pages.Style().Page);
        QPainter painter;
        if (!painter.begin(&writer)) {
            error = QStringLiteral("The PDF file could not be started.");
            file.cancelWriting();
            return TOutputResult::Failed;
        }
        bool first = true;
        stopped = !PaintAll(pages, writer, painter, pageDone, first);
        painter.end();
    }
    if (stopped) {
        file.cancelWriting();
        return TOutputResult::Cancelled;
    }
    if (!CommitSaveFile(file, error)) return TOutputResult::Failed;
    return TOutputResult::Done;
}

TOutputResult PrintReport(TReportPages& pages, QPrinter& printer, int copies, bool collate,
                          const TPageDone& pageDone,
                          const std::function<void(int copy)>& copyStarts)
{
    // A copy count of zero or less is treated as one.
    copies = std::max(1, copies);
    printer.setPageLayout(pages.Style().Page);
    // Example: 3 collated copies of a 2-page report tell the printer 1 copy and paint pages
    // 1,2,1,2,1,2; uncollated, the printer is told 3 and the pages are painted once.
    printer.setCopyCount(collate ? 1 : copies);
    printer.setCollateCopies(false);
    QPainter painter;
    if (!painter.begin(&printer)) return TOutputResult::Failed;
    bool first = true;
    for (int copy = 1; copy <= (collate ? copies : 1); ++copy) {
        if (copyStarts) copyStarts(copy);
        if (!PaintAll(pages, printer, painter, pageDone, first)) {
            printer.abort();
            painter.end();
            return TOutputResult::Cancelled;
        }
    }
    painter.end();
    return TOutputResult::Done;
}

} // namespace quorvex
