// The printed report: pages laid out one at a time, the bands each page carries, the PDF file
// read back as text, and the preview window paging and zooming.

#include "gui/reports/PreviewForm.h"
#include "gui/reports/print/ReportOutput.h"
#include "gui/reports/print/ReportPages.h"
#include "gui/reports/print/ReportPrintSource.h"
#include "config/ReportStore.h"
#include "platform/SettingsStoreMemory.h"

#include "TempDir.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace quorvex::testing
{

namespace
{

// A catalog heading, a disk with its details, then per folder a section of rows.
TPrintTable MakeTable(int folders, int rowsPerFolder)
{
    // Builds one section per folder, and only the first section opens with the catalog, disk, disk
    // details and title rows. Those rows therefore appear once, at the start of the report, while
    // every folder gets its own heading, column headings, data rows and summary.
    TPrintTable table;
    // One alignment for each of the three columns named by the Name, Size and Description
    // headings.
    table.Alignments = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignLeft};
    for (int f = 0; f < folders; ++f) {
        std::vector<TPrintRow> rows;
        if (f == 0) {
            rows.push_back({prCatalogHeading, -1, {"Shelf"}});
            rows.push_back({prDiskHeading, -1, {"Photos 2003"}});
            rows.push_back({prDiskDetails, -1, {"Type: CD-ROM, total 650 MB (free 0 B)"}});
        }
        rows.push_back({prFolderHeading, -1, {QString("Photos 2003/Folder%1").arg(f)}});
        if (f == 0) rows.push_back({prTitle, -1, {"Holiday pictures"}});
        rows.push_back({prColumnHeadings, -1, {"Name", "Size", "Description"}});
        // Every seventh data row (r = 0, 7, 14, ...) gets a two-line description, so rows differ
        // in height. With 300 rows per folder, 43 of them are two lines tall.
        for (int r = 0; r < rowsPerFolder; ++r)
            rows.push_back({prData,
                            2,
                            {QString("FILE%1-%2.JPG").arg(f).arg(r), QString::number(r * 100),
                             r % 7 == 0 ? "two lines\r\nof text" : "picture"}});
        // The summary repeats the row count. For 120 rows it reads "Total of 120 files (1 kB)",
        // which the PDF test looks for on the last page.
        rows.push_back({prSummary, -1, {QString("Total of %1 files (1 kB)").arg(rowsPerFolder)}});
        table.Sections.push_back(std::move(rows));
    }
    return table;
}

// The print date is fixed so the footer text can be matched exactly, whatever day the test runs.
TPrintStyle FixedStyle()
{
    TPrintStyle style = TPrintStyle::Defaults();
    style.PrintDate = "13/12/2026";
    return style;
}

// The text of each page of a PDF file.
QStringList PdfPages(const QString& path)
{
    // pdftotext must be on the PATH. With "-" as the output name it writes to standard output, and
    // -layout keeps each table row on one line so the heading pattern below can match it.
    QProcess run;
    run.start("pdftotext", {"-layout", path, "-"});
    // A missing tool or a run longer than 30 seconds gives an empty list, and the page-count
    // assertions then fail.
    if (!run.waitForFinished(30000)) return {};
    // pdftotext ends every page with a form feed, so the split gives one entry per page plus an
    // empty entry after the last form feed.
    QStringList pages = QString::fromUtf8(run.readAllStandardOutput()).split('\f');
    // Dropping that empty tail makes the list size equal the number of pages.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

} // namespace

TEST(ReportPages, LaysOutOnePageAtATimeUntilComplete)
{
    // Three folders of 300 rows each give far more than ten pages.
    const TPrintTable table = MakeTable(3, 300);
    TReportPages pages(table, FixedStyle());
    // The test expects EnsurePage(n) to lay out only as far as page n: after asking for page 1,
    // exactly one page exists and the report is not complete.
    ASSERT_TRUE(pages.EnsurePage(1));
    EXPECT_EQ(pages.PageCount(), 1);
    EXPECT_FALSE(pages.Complete());
    EXPECT_TRUE(pages.EnsurePage(2));
    EXPECT_EQ(pages.PageCount(), 2);
    // LayOutNextPage is called until it returns false, which the test takes as every page having
    // been laid out.
    while (pages.LayOutNextPage()) {
    }
    EXPECT_TRUE(pages.Complete());
    EXPECT_GT(pages.PageCount(), 10);
    // Once the layout is complete, asking for a page past the end fails.
    EXPECT_FALSE(pages.EnsurePage(pages.PageCount() + 1));
}

TEST(ReportPages, PdfCarriesTheBandsOnEveryPage)
{
    TTempDir dir;
    const QString path = QString::fromStdString(dir.Path("report.pdf"));
    const TPrintTable table = MakeTable(3, 120);
    TReportPages pages(table, FixedStyle());
    QString error;
    // error is streamed into the failure message, so a failed write shows its reason.
    ASSERT_EQ(WriteReportPdf(pages, path, error), TOutputResult::Done) << error.toStdString();
    const QStringList text = PdfPages(path);
    // Every page counted by the layout must come out as exactly one PDF page.
    ASSERT_EQ(text.size(), pages.PageCount());
    ASSERT_GT(text.size(), 3);
    // The title, catalog, disk, disk details and first folder heading come from the first
    // section's opening rows, so they are checked on page 1 only.
    EXPECT_TRUE(text[0].contains("Holiday pictures"));
    EXPECT_TRUE(text[0].contains("Catalog: Shelf"));
    EXPECT_TRUE(text[0].contains("Photos 2003"));
    EXPECT_TRUE(text[0].contains("Type: CD-ROM, total 650 MB (free 0 B)"));
    EXPECT_TRUE(text[0].contains("Folder: Photos 2003/Folder0"));
    EXPECT_TRUE(text[0].contains("FILE0-1.JPG"));
    EXPECT_TRUE(text.last().contains("Total of 120 files (1 kB)")) << text.last().toStdString();
    // The page header text, the fixed print date and the "Page n" footer must appear on every
    // page. SCOPED_TRACE names the page in any failure.
    for (int p = 0; p < text.size(); ++p) {
        SCOPED_TRACE(p + 1);
        EXPECT_TRUE(text[p].contains("Quorvex 1.00"));
        EXPECT_TRUE(text[p].contains("13/12/2026"));
        EXPECT_TRUE(text[p].contains(QString("Page %1").arg(p + 1)));
        // the column headings open every page
        EXPECT_TRUE(text[p].contains(QRegularExpression("Name\\s+Size\\s+Description")));
        // a folder heading never ends a page without a row of its own after it
        QStringList lines = text[p].split('\n', Qt::SkipEmptyParts);
        // Removes trailing blank lines and the footer line, so lines.last() is the last printed
        // body line of the page.
        while (!lines.isEmpty() &&
               (lines.last().trimmed().isEmpty() || lines.last().contains("Page ")))
            lines.removeLast();
        ASSERT_FALSE(lines.isEmpty());
        // A page may not end on a folder heading or on column headings; each must be followed by
        // at least one row on the same page.
        EXPECT_FALSE(lines.last().contains("Folder:")) << lines.last().toStdString();
        EXPECT_FALSE(lines.last().contains(QRegularExpression("Name\\s+Size")))
            << lines.last().toStdString();
    }
}

TEST(ReportPages, SectionsLeftOutAreNotPrinted)
{
    TTempDir dir;
    const QString path = QString::fromStdString(dir.Path("plain.pdf"));
    const TPrintTable table = MakeTable(1, 5);
    TPrintStyle style = FixedStyle();
    // Switches off six bands, including pbDetails. The test still expects the details to be
    // printed.
    for (int band : {pbPageHeader, pbTitle, pbColumnHeadings, pbSummary, pbPageFooter, pbDetails})
        style.Bands[size_t(band)].Included = false;
    TReportPages pages(table, style);
    QString error;
    ASSERT_EQ(WriteReportPdf(pages, path, error), TOutputResult::Done);
    // The pages are joined because only whether a text is present matters here.
    const QString text = PdfPages(path).join("");
    EXPECT_FALSE(text.contains("Quorvex 1.00"));
    EXPECT_FALSE(text.contains("Holiday pictures"));
    EXPECT_FALSE(text.contains("Description"));
    EXPECT_FALSE(text.contains("Total of"));
    EXPECT_FALSE(text.contains("Page 1"));
    EXPECT_TRUE(text.contains("FILE0-4.JPG")); // the details are always printed
    // The catalog heading is still printed with these bands switched off.
    EXPECT_TRUE(text.contains("Catalog: Shelf"));
}

TEST(ReportPages, StoredSectionFontAndColoursReachThePdf)
{
    // The title in a bold monospaced face, red on blue, stored and read back as the program does.
    TReportSettings chosen = TReportSettings::Defaults();
    // Section returns a reference, so these assignments change chosen itself.
    TReportSectionSettings& title = chosen.Section(rsReportTitle);
    title.Font.Name = "DejaVu Sans Mono";
    title.Font.Size = 30;
    title.Font.Style = 1;          // bold
    // Worked example: 0x000000FF puts 0xFF in the lowest byte, which the 0x00BBGGRR layout reads
    // as red. 0x00FF0000 puts 0xFF in the blue byte.
    title.Font.Color = 0x000000FF; // red, as 0x00BBGGRR
    title.BackColor = 0x00FF0000;  // blue
    TMemorySettingsStore store;
    // A round trip through the in-memory store must give back the title section unchanged.
    ASSERT_TRUE(SaveReportSettings(store, chosen));
    TReportSettings read = TReportSettings::Defaults();
    LoadReportSettings(store, read);
    ASSERT_EQ(read.Section(rsReportTitle), title);

    TTempDir dir;
    const QString path = QString::fromStdString(dir.Path("styled.pdf"));
    // The style is built from the settings read back from the store, on A4 paper, so the stored
    // font and colours are what reach the PDF.
    TPrintStyle style = PrintStyleFrom(read, QPageSize(QPageSize::A4));
    style.PrintDate = "13/12/2026";
    const TPrintTable table = MakeTable(1, 5);
    TReportPages pages(table, style);
    QString error;
    ASSERT_EQ(WriteReportPdf(pages, path, error), TOutputResult::Done) << error.toStdString();
    EXPECT_TRUE(PdfPages(path).join("").contains("Holiday pictures"));

    QProcess fonts;
    // pdffonts lists the fonts used in the PDF.
    fonts.start("pdffonts", {path});
    ASSERT_TRUE(fonts.waitForFinished(30000));
    QFont wanted("DejaVu Sans Mono");
    wanted.setBold(true);
    // QFontInfo gives the family this system actually matched, which may differ from the requested
    // name. Spaces are removed before searching the pdffonts output for it.
    const QString family = QFontInfo(wanted).family().remove(' ');
    EXPECT_TRUE(QString::fromUtf8(fonts.readAllStandardOutput()).contains(family))
        << family.toStdString();

    // The first page as a picture: red letters on a blue band, both present.
    const QString picture = QString::fromStdString(dir.Path("page"));
    QProcess render;
    // Renders only page 1, at 40 dpi, to "page.png". With -singlefile, pdftoppm adds no page
    // number to the name.
    render.start("pdftoppm",
                 {"-r", "40", "-f", "1", "-l", "1", "-png", "-singlefile", path, picture});
    ASSERT_TRUE(render.waitForFinished(30000));
    const QImage image(picture + ".png");
    ASSERT_FALSE(image.isNull());
    // A screenshot is saved only when QUORVEX_SCREENSHOTS names a folder.
    if (const QString shots = qEnvironmentVariable("QUORVEX_SCREENSHOTS"); !shots.isEmpty()) {
        QDir().mkpath(shots);
        image.save(shots + "/report-styled-title.png");
    }
    // Counts strongly red and strongly blue pixels. The loose 200/60 limits let anti-aliased edges
    // pass.
    int red = 0, blue = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60) ++red;
            if (c.blue() > 200 && c.red() < 60 && c.green() < 60) ++blue;
        }
    // At 40 dpi the title letters cover far fewer pixels than the filled background band, hence
    // the lower bound of 20 for red against 200 for blue.
    EXPECT_GT(red, 20);
    EXPECT_GT(blue, 200);
}

TEST(ReportPages, CancelledPdfLeavesTheOldFile)
{
    TTempDir dir;
    const QString path = QString::fromStdString(dir.Path("kept.pdf"));
    {
        // Creates a three-byte file that a cancelled write must leave untouched.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    const TPrintTable table = MakeTable(2, 200);
    TReportPages pages(table, FixedStyle());
    QString error;
    int seen = 0;
    // The callback receives each page number and returns whether to go on. Page 1 returns true and
    // page 2 returns false, so the write stops at page 2 and seen ends at 2.
    EXPECT_EQ(WriteReportPdf(pages, path, error,
                             [&seen](int page) {
                                 seen = page;
                                 return page < 2;
                             }),
              TOutputResult::Cancelled);
    EXPECT_EQ(seen, 2);
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("old"));
    // A path inside a directory that does not exist must give Failed together with an error text.
    EXPECT_EQ(WriteReportPdf(pages, QString::fromStdString(dir.Path("no/such/dir/x.pdf")), error),
              TOutputResult::Failed);
    EXPECT_FALSE(error.isEmpty());
}

// Runs act once the preview shows (and, when asked, has all pages), then closes it.
void WhilePreviewShows(TPreviewForm& preview, std::function<void()> act, bool complete = true)
{
    // The timer's parent is the preview, so the timer is destroyed with the preview even if act
    // never runs.
    auto* timer = new QTimer(&preview);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, &preview, act, complete] {
        // Ticks are skipped until the preview is visible and, when complete is true, until every
        // page has been laid out.
        if (!preview.isVisible() || (complete && !preview.ReportComplete())) return;
        // The timer is stopped before act runs, so act runs once even if it processes events
        // itself.
        timer->stop();
        timer->deleteLater();
        act();
        // Closing the preview after act is what lets the test continue past Run.
        preview.CloseAction->trigger();
    });
    timer->start();
}

TEST(ReportPreview, PagesZoomAndKeys)
{
    // Two folders of 150 rows each span more than two pages, so every navigation action has
    // somewhere to go.
    const TPrintTable table = MakeTable(2, 150);
    TReportPages pages(table, FixedStyle());
    TPreviewForm preview;
    bool waitClosed = false;
    WhilePreviewShows(preview, [&] {
        const int count = preview.PageCount();
        ASSERT_GT(count, 2);
        EXPECT_EQ(preview.PageBox->count(), count);
        EXPECT_TRUE(preview.PrintAction->isEnabled());
        // The preview opens on page 1, so First and Prior are disabled.
        EXPECT_FALSE(preview.FirstAction->isEnabled());
        EXPECT_FALSE(preview.PriorAction->isEnabled());
        EXPECT_TRUE(preview.NextAction->isEnabled());
        EXPECT_EQ(preview.TotalPanel->text(), QString("Total pages: %1").arg(count));
        EXPECT_EQ(preview.PagePanel->text(), "Page: 1");

        // A typed 75 confirmed with Return: the zoom is 75, the text shows "75%", and the test
        // expects the list selection to fall on the "70%" entry.
        preview.ZoomBox->lineEdit()->setText("75");
        QTest::keyClick(preview.ZoomBox->lineEdit(), Qt::Key_Return);
        EXPECT_DOUBLE_EQ(preview.View->Zoom(), 75);
        EXPECT_EQ(preview.ZoomBox->currentText(), "75%");
        EXPECT_EQ(preview.ZoomBox->currentIndex(), TPreviewForm::ZoomEntries.indexOf("70%"));
        preview.ApplyZoomText("80%");
        EXPECT_DOUBLE_EQ(preview.View->Zoom(), 80);
        // "500" is held to 300, and text that is not a number leaves the zoom as it was.
        preview.ApplyZoomText("500");
        EXPECT_DOUBLE_EQ(preview.View->Zoom(), 300);
        preview.ApplyZoomText("abc");
        EXPECT_DOUBLE_EQ(preview.View->Zoom(), 300);
        // at the largest entry a left click does nothing, a right click steps down
        QTest::mouseClick(preview.View->viewport(), Qt::LeftButton);
        EXPECT_DOUBLE_EQ(preview.View->Zoom(), 300);
        QTest::mouseClick(preview.View->viewport(), Qt::RightButton);
        EXPECT_DOUBLE_EQ(preview.View->Zoom(), 250);
        // At 10 a right click leaves the zoom unchanged.
        preview.ApplyZoomText("10");
        QTest::mouseClick(preview.View->viewport(), Qt::RightButton);
        EXPECT_DOUBLE_EQ(preview.View->Zoom(), 10);

        // Ctrl+PageDown jumps to the last page, which disables Next and Last.
        QTest::keyClick(preview.View, Qt::Key_PageDown, Qt::ControlModifier);
        EXPECT_EQ(preview.CurrentPage(), count);
        EXPECT_FALSE(preview.NextAction->isEnabled());
        EXPECT_FALSE(preview.LastAction->isEnabled());
        // at 10 % the whole page fits: Page Up turns to the page before
        QTest::keyClick(preview.View, Qt::Key_PageUp);
        EXPECT_EQ(preview.CurrentPage(), count - 1);
        // Ctrl+PageUp jumps back to page 1.
        QTest::keyClick(preview.View, Qt::Key_PageUp, Qt::ControlModifier);
        EXPECT_EQ(preview.CurrentPage(), 1);
        // Whole Page is expected to fit the page with a zoom below 100.
        preview.WholePageAction->trigger();
        EXPECT_LT(preview.View->Zoom(), 100);
        if (const QByteArray shots = qgetenv("QUORVEX_SCREENSHOTS"); !shots.isEmpty()) {
            // The window is resized to a fixed size before the screenshots so they are comparable.
            preview.resize(1100, 800);
            preview.WholePageAction->trigger();
            QApplication::processEvents();
            preview.grab().save(QString::fromLocal8Bit(shots) + "/report-preview-page1.png");
            preview.LastAction->trigger();
            QApplication::processEvents();
            preview.grab().save(QString::fromLocal8Bit(shots) + "/report-preview-last.png");
        }
    });
    // The callback passed to Run sets waitClosed, and the test expects it to have run by the time
    // Run returns.
    preview.Run(pages, [&] { waitClosed = true; });
    EXPECT_TRUE(waitClosed);
    EXPECT_FALSE(preview.isVisible());
}

TEST(ReportPreview, OnePageReportHasNowhereToGo)
{
    // Three rows fit on a single page.
    const TPrintTable table = MakeTable(1, 3);
    TReportPages pages(table, FixedStyle());
    TPreviewForm preview;
    WhilePreviewShows(preview, [&] {
        EXPECT_EQ(preview.PageCount(), 1);
        for (QAction* action :
             {preview.FirstAction, preview.PriorAction, preview.NextAction, preview.LastAction})
            EXPECT_FALSE(action->isEnabled());
    });
    preview.Run(pages);
}

TEST(ReportPreview, ClosingWhileProducingStopsTheReport)
{
    // 200 folders of 400 rows each are 80000 rows, far more than the preview lays out before it is
    // closed.
    const TPrintTable table = MakeTable(200, 400);
    TReportPages pages(table, FixedStyle());
    TPreviewForm preview;
    int shownAt = 0;
    WhilePreviewShows(
        preview, [&] { shownAt = preview.PageCount(); }, false);
    preview.Run(pages);
    EXPECT_FALSE(preview.isVisible());
    EXPECT_GE(shownAt, 1);
    // Closing early must stop the layout: the report is not complete and fewer than 300 pages
    // exist.
    EXPECT_FALSE(pages.Complete());
    EXPECT_LT(preview.PageCount(), 300);
}

} // namespace quorvex::testing
