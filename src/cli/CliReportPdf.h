#pragma once
// PDF reports on the command line: the application object fonts and painting need (on the
// offscreen platform when no display is there), and the report written through the page
// renderer.

#include <QCoreApplication>
#include <QString>

#include <memory>

namespace quorvex
{
class TReport;
}

namespace quorvex::cli
{

// A plain application, or one with fonts and painting when an argument asks for a PDF file.
std::unique_ptr<QCoreApplication> MakeCliApplication(int& argc, char** argv);

// Writes report as PDF to out on A4 paper with the report's default look; prints any failure.
// Returns the exit status.
int WriteReportPdfFile(const TReport& report, const QString& out);

} // namespace quorvex::cli
