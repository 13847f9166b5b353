/*
 * PDF output needs a QGuiApplication for fonts and painting. MakeCliApplication builds one only
 * when an argument is exactly --pdf, choosing the offscreen platform when no display is
 * configured; WriteReportPdfFile refuses without one, then lays out the pages and writes them.
 */
#include "CliReportPdf.h"

#include "gui/reports/print/PrintIcons.h"
#include "gui/reports/print/ReportOutput.h"
#include "gui/reports/print/ReportPages.h"
#include "gui/reports/print/ReportPrintSource.h"
#include "config/ReportStore.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstring>

namespace quorvex::cli
{

std::unique_ptr<QCoreApplication> MakeCliApplication(int& argc, char** argv)
{
    bool pdf = false;
    // Only an argument equal to "--pdf" counts; "--pdf=x" does not.
    for (int i = 1; i < argc && !pdf; ++i)
        pdf = !std::strcmp(argv[i], "--pdf");
    if (!pdf) return std::make_unique<QCoreApplication>(argc, argv);
    // An explicit platform, or any X11 or Wayland display, is left as it is.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

int WriteReportPdfFile(const TReport& report, const QString& out)
{
    // Checks the application object actually created, so output fails with a message instead of
    // painting without the graphical libraries.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        std::fprintf(stderr, "quorvex-cli: PDF output needs the graphical libraries\n");
        return 1;
    }
    TReportPrintSource source(report);
    TReportPages pages(source,
                       PrintStyleFrom(TReportSettings::Defaults(), QPageSize(QPageSize::A4)));
    pages.IconFor = StandardReportIcon;
    QString error;
    if (WriteReportPdf(pages, out, error) != TOutputResult::Done) {
        std::fprintf(stderr, "quorvex-cli: %s: %s\n", out.toLocal8Bit().constData(),
                     error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}

} // namespace quorvex::cli
