// quorvex-cli report --pdf: the report drawn on pages, read back with pdftotext.
#include "RunCli.h"
#include "TempDir.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <filesystem>

using namespace quorvex::testing;
namespace fs = std::filesystem;

// 150 files sized 0 to 149 bytes give enough rows to spill onto a second page.
TEST(ReportPdfCli, WritesTitleHeadingsRowsAndPageNumbers)
{
    TTempDir dir;
    const std::string tree = dir.Path("tree");
    fs::create_directories(tree + "/docs");
    for (int i = 0; i < 150; ++i)
        WriteFileBytes(tree + "/docs/note" + std::to_string(i) + ".txt",
                       std::string(size_t(i), 'x'));
    WriteFileBytes(tree + "/README.TXT", "top");
    const std::string catalog = dir.Path("cat.ctf");
    TCliResult r = RunCli({"scan", catalog, tree, "--name", "Stuff"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;

    const std::string pdf = dir.Path("docs.pdf");
    r = RunCli({"report", catalog, "Stuff\\docs", "--pdf", pdf, "--columns", "1,2"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    QProcess text;
    // With "-" as the output, the text goes to stdout. Pages come out separated by form feeds,
    // which is why the split below uses '\f'.
    text.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QStringList pages =
        QString::fromUtf8(text.readAllStandardOutput()).split('\f', Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("Contents of folder \"docs\"")) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains("note0.txt"));
    EXPECT_TRUE(pages[0].contains("Page 1"));
    EXPECT_TRUE(pages[1].contains("Page 2"));
    EXPECT_TRUE(pages[1].contains("Filename")); // the column headings again
    // The pages are joined before the search, so the total is found whichever page holds it.
    EXPECT_TRUE(pages.join("").contains("Total of 150 files"));

    // A report into a folder that does not exist fails with exit 1 and a message on stderr.
    r = RunCli({"report", catalog, "--pdf", dir.Path("no/such/dir/x.pdf")});
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_FALSE(r.Err.empty());
}

// A column wider than the page is cut to fit, and the columns after it keep their headings
// and their cells, wherever the wide column stands.
TEST(ReportPdfCli, ColumnTooWideForThePageLeavesRoomForTheOthers)
{
    TTempDir dir;
    const std::string tree = dir.Path("tree");
    fs::create_directories(tree);
    // The 234-character name is wider than a PDF page.
    const std::string longName = std::string(230, 'W') + ".dat";
    WriteFileBytes(tree + "/" + longName, "12345");
    WriteFileBytes(tree + "/small.txt", "1234567");
    const std::string catalog = dir.Path("cat.ctf");
    TCliResult r = RunCli({"scan", catalog, tree, "--name", "Wide"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;

    // The wide Filename column is placed first in one run and second in the other. Size must
    // survive after it in both.
    for (const char* columns : {"1,3,2", "3,1,2"}) {
        SCOPED_TRACE(columns);
        const std::string pdf = dir.Path("wide.pdf");
        r = RunCli({"report", catalog, "Wide", "--pdf", pdf, "--columns", columns});
        ASSERT_EQ(r.ExitCode, 0) << r.Err;
        QProcess text;
        text.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
        ASSERT_TRUE(text.waitForFinished(30000));
        const QStringList lines = QString::fromUtf8(text.readAllStandardOutput()).split('\n');
        const auto lineWith = [&](const QString& what) {
            for (const QString& line : lines)
                if (line.contains(what)) return line;
            return QString();
        };
        const QString headings = lineWith("Filename");
        for (const char* heading : {"Size", "Ext"})
            EXPECT_TRUE(headings.contains(heading)) << headings.toStdString();
        const QString wide = lineWith("WWWW");
        // The cut name ends with an ellipsis, and the full name never appears.
        EXPECT_TRUE(wide.contains(QString::fromUtf8("\u2026"))) << wide.toStdString();
        EXPECT_FALSE(wide.contains(QString::fromStdString(longName)));
        // pdftotext may close up the blank of "5 B".
        EXPECT_TRUE(QString(wide).remove(' ').contains("5B")) << wide.toStdString();
        // The extension and the size cells of the same row remain on that line.
        EXPECT_TRUE(wide.contains("dat")) << wide.toStdString();
        const QString small = lineWith("small");
        EXPECT_TRUE(QString(small).remove(' ').contains("7B")) << small.toStdString();
        EXPECT_TRUE(small.contains("txt")) << small.toStdString();
    }
}
