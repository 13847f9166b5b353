// The HTML export: one well-formed page with the report's texts, escaped.
#include "ReportFixture.h"

#include "reports/ReportHtml.h"
#include "reports/ReportSource.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QXmlStreamReader>

using namespace quorvex;
using namespace quorvex::testing;

TEST(ReportHtml, OneWellFormedPageWithEverySectionEscaped)
{
    TReportFixture f;
    // A name and a description full of markup characters, to check that the page escapes both.
    TFileRec* odd = f.b.File(f.beta, "<b>&\"x\".txt", 5, "line one\r\nline <two>");
    TReportOptions options;
    options.Title = QStringLiteral("Mine & <yours>");
    options.Columns = {0, 2, 9};
    options.SortBySource = true;
    options.FolderHeadings = true;
    TReport report(TReportSourceInfo::Search(), options);
    // Four items on three disks across both catalogs; sorting by source with folder headings
    // splits them into several sections.
    report.Build(ReportItemsOf(std::vector<TItemRec*>{f.plan, odd, f.letter, f.readme}));

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_EQ(WriteReportHtml(report, buffer).Status, TExportStatus::Done);
    const QString page = QString::fromUtf8(buffer.data());

    // Parsing the page as XML proves it is well formed; start elements count tables and rows, and
    // character events collect the decoded texts.
    QXmlStreamReader xml(buffer.data());
    QStringList texts;
    int rows = 0, tables = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("tr")) ++rows;
        if (xml.isStartElement() && xml.name() == QLatin1String("table")) ++tables;
        if (xml.isCharacters()) texts << xml.text().toString();
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(tables, report.SectionCount());
    EXPECT_EQ(rows, report.SectionCount() + 4); // a heading row per section, four items
    // The description's CRLF is expected back as a single newline in the parsed text.
    for (const char* text : {"Mine & <yours>", "Catalog: Home", "Catalog: Work", "Alpha", "Gamma",
                             "<b>&\"x\".txt", "line one\nline <two>", "Total of 1 file (300 B)",
                             "File, Folder or Disk"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    EXPECT_TRUE(page.contains(QLatin1String("Folder: ")));
    EXPECT_TRUE(page.contains(QLatin1String("<td class=\"r\">300 B</td>")));
    // The odd file name must never appear as raw markup.
    EXPECT_FALSE(page.contains(QLatin1String("<b>&")));
    EXPECT_TRUE(page.startsWith(QLatin1String("<!DOCTYPE html>")));
    EXPECT_TRUE(page.contains(QLatin1String("<meta charset=\"utf-8\"/>")));

    TTempDir dir;
    const QString file = QString::fromStdString(dir.Path("report.html"));
    // The same report written to a file must carry the title with its ampersand and angle brackets
    // as entities.
    EXPECT_EQ(ExportReportHtml(report, file).Status, TExportStatus::Done);
    const std::string saved = ReadFileBytes(file.toStdString());
    EXPECT_NE(saved.find("<h1>Mine &amp; &lt;yours&gt;</h1>"), std::string::npos);
    // The file ends with the spaced end line, using non-breaking-space entities, then closes body
    // and html with a final newline.
    EXPECT_NE(saved.find("E N D &#160; O F &#160; R E P O R T</p>\n</body>\n</html>\n"),
              std::string::npos);
}
