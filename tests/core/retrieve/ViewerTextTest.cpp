// What the internal viewer makes of a file: the text rule for bytes, and rich text.
#include "TempDir.h"

#include "retrieve/RtfReader.h"
#include "retrieve/ViewerText.h"

#include <gtest/gtest.h>

using namespace quorvex;
using namespace quorvex::testing;

// CRLF and lone CR both become LF, valid UTF-8 is decoded, and a leading byte-order mark is
// dropped. Other bytes are read as Windows-1252, giving the expected characters shown, and a NUL
// byte becomes a space.
TEST(ViewerText, Utf8WhenValidWindows1252Otherwise)
{
    EXPECT_EQ(ViewerText("plain\r\nlines\rold mac\nunix"), "plain\nlines\nold mac\nunix");
    EXPECT_EQ(ViewerText("caf\xC3\xA9"), QString::fromUtf8("caf\xC3\xA9"));
    EXPECT_EQ(ViewerText("\xEF\xBB\xBFmark"), "mark");
    EXPECT_EQ(ViewerText("caf\xE9 \x80 \x96"),
              QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x93"));
    EXPECT_EQ(ViewerText(std::string_view("a\0b", 3)), "a b");
}

// Content is shown formatted only when the name ends in .RTF and the bytes are rich text. The same
// bytes under NOTES.TXT come back as plain text unchanged. FAKE.rtf still loads, but not as rich.
// A missing file reports Missing rather than Loaded. One content object is reused across the
// loads.
TEST(ViewerText, RtfShownFormattedOnlyWhenNamedSo)
{
    TTempDir dir;
    const std::string rtf =
        "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}Plain {\\b bold} text\\par}";
    WriteFileBytes(dir.Path("NOTES.RTF"), rtf);
    WriteFileBytes(dir.Path("NOTES.TXT"), rtf);
    WriteFileBytes(dir.Path("FAKE.rtf"), "not rich at all");
    TViewerContent content;
    ASSERT_EQ(LoadViewerContent(QString::fromStdString(dir.Path("NOTES.RTF")), content),
              TViewerLoad::Loaded);
    EXPECT_TRUE(content.Rich);
    EXPECT_EQ(content.Document.PlainText(), "Plain bold text");
    ASSERT_EQ(LoadViewerContent(QString::fromStdString(dir.Path("NOTES.TXT")), content),
              TViewerLoad::Loaded);
    EXPECT_FALSE(content.Rich);
    EXPECT_EQ(content.Text, QString::fromStdString(rtf));
    ASSERT_EQ(LoadViewerContent(QString::fromStdString(dir.Path("FAKE.rtf")), content),
              TViewerLoad::Loaded);
    EXPECT_FALSE(content.Rich);
    EXPECT_EQ(LoadViewerContent(QString::fromStdString(dir.Path("gone.txt")), content),
              TViewerLoad::Missing);
}

// 20 << 20 is 20,971,520 bytes. All of them must reach the text, with the last 40 bytes at its
// end.
TEST(ViewerText, TwentyMegabytesLoadWhole)
{
    TTempDir dir;
    std::string big;
    big.reserve(20 << 20);
    // Whole lines are appended until the size reaches 20 MiB, so the file ends with a newline.
    for (int line = 0; big.size() < (20u << 20); ++line)
        big += "line " + std::to_string(line) + " of a long text file\n";
    WriteFileBytes(dir.Path("big.txt"), big);
    TViewerContent content;
    ASSERT_EQ(LoadViewerContent(QString::fromStdString(dir.Path("big.txt")), content),
              TViewerLoad::Loaded);
    EXPECT_EQ(content.Text.size(), qsizetype(big.size()));
    EXPECT_TRUE(content.Text.endsWith(QString::fromStdString(big.substr(big.size() - 40))));
}

TEST(RtfReader, FormattingRunsAndParagraphs)
{
    const TRtfDocument doc = ReadRtf(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Times New Roman;}{\\f1 Courier "
        "New;}}{\\colortbl ;\\red255\\green0\\blue0;}{\\*\\generator Writer;}{\\info{\\title "
        "Secret}}\\pard\\qc\\b\\fs32 Title\\b0\\par\\pard Normal \\i italic\\i0  \\ul "
        "under\\ulnone  "
        "\\cf1 red\\cf0  {\\f1 mono} caf\\'e9 \\u8364?\\tab end\\line next\\par}");
    ASSERT_EQ(doc.Paragraphs.size(), 2u);
    const TRtfParagraph& title = doc.Paragraphs[0];
    EXPECT_EQ(title.Alignment, TRtfAlignment::Center);
    ASSERT_EQ(title.Runs.size(), 1u);
    EXPECT_EQ(title.Runs[0].Text, "Title");
    EXPECT_TRUE(title.Runs[0].Bold);
    EXPECT_EQ(title.Runs[0].HalfPoints, 32);
    EXPECT_EQ(title.Runs[0].Font, "Times New Roman");

    const TRtfParagraph& body = doc.Paragraphs[1];
    EXPECT_EQ(body.Alignment, TRtfAlignment::Left);
    QString text;
    for (const TRtfRun& run : body.Runs)
        text += run.Text;
    EXPECT_EQ(text,
              QString::fromUtf8("Normal italic under red mono caf\xC3\xA9 \xE2\x82\xAC\tend") +
                  QChar(0x2028) + "next");
    // Returns the first run containing the word, or a default run when none does.
    auto runOf = [&](const QString& word) {
        for (const TRtfRun& run : body.Runs)
            if (run.Text.contains(word)) return run;
        return TRtfRun();
    };
    EXPECT_TRUE(runOf("italic").Italic);
    EXPECT_FALSE(runOf("Normal").Italic);
    EXPECT_TRUE(runOf("under").Underline);
    EXPECT_EQ(runOf("red").Color, 0xFF0000);
    EXPECT_EQ(runOf("mono").Font, "Courier New");
    EXPECT_FALSE(doc.PlainText().contains("Secret"));
    EXPECT_FALSE(doc.PlainText().contains("Writer"));
}

// Unclosed groups, stray closing braces, truncated escapes, an overlong control word and 100000
// nested braces each still give at least one paragraph. The deeply nested input keeps its text
// "x".
TEST(RtfReader, DamagedInputEndsQuietly)
{
    const std::string deep = std::string(100000, '{') + "x";
    for (const std::string& input :
         {std::string("{\\rtf1 unclosed {\\b group"), std::string("}}}} stray"),
          std::string("{\\rtf1 \\'"), std::string("{\\rtf1 \\u"), std::string("\\"),
          std::string("{\\rtf1 \\verylongcontrolwordthatgoesonandonandonandon123456789012 x}"),
          deep}) {
        const TRtfDocument doc = ReadRtf(input);
        EXPECT_FALSE(doc.Paragraphs.empty());
    }
    EXPECT_EQ(ReadRtf(deep).PlainText(), "x");
}
