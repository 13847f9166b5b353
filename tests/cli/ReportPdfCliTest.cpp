// quorvex-cli report --pdf: the report drawn on pages, read back with pdftotext.
#include "RunCli.h"
#include "TempDir.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <filesystem>

using namespace quorvex::testing;
namespace fs = std::filesystem;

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
    EXPECT_TRUE(pages.join("").contains("Total of 150 files"));

    r = RunCli({"report", catalog, "--pdf", dir.Path("no/such/dir/x.pdf")});
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_FALSE(r.Err.empty());
}
