// The layout of one description in each description file format.

#include "descexport/EntryLayout.h"

#include <gtest/gtest.h>

using namespace quorvex;

namespace
{

std::string Pad(std::string s, size_t width)
{
    s.resize(std::max(width, s.size()), ' ');
    return s;
}

TEST(DescriptIonLayout, JoinsPadsQuotesAndCaps)
{
    const std::string ten1 = "0123456789", ten2 = "abcdefghij";
    const std::string long41(41, 'x');
    const struct {
        std::string Name, Description, Line;
    } cases[] = {
        {"readme.txt", ten1 + "\r\n" + ten2, "readme.txt " + Pad(ten1, 40) + " " + ten2},
        {"My File.txt", "A text file", "\"My File.txt\" A text file"},
        // A line over 40 columns ends the padding for the rest.
        {"a", long41 + "\r\nshort\r\nlast", "a " + long41 + " short last"},
        // A line beginning with a blank gets no extra space before it.
        {"a", "first\r\n  indented", "a " + Pad("first", 40) + "  indented"},
        // Padding counts characters, not bytes.
        {"a", "caf\xc3\xa9\r\nx", "a caf\xc3\xa9" + std::string(36, ' ') + " x"},
        {"one", "single line", "one single line"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DescriptIonLine(c.Name, c.Description), c.Line + "\r\n") << c.Name;

    // Long texts: no line is added once the line reached 512, and the line ends at 508 + "...".
    std::string many;
    for (int i = 0; i < 30; ++i)
        many += std::string(50, char('a' + i % 26)) + "\r\n";
    const std::string line = DescriptIonLine("big.txt", many);
    EXPECT_EQ(line.size(), 511u + 2);
    EXPECT_EQ(line.substr(505, 8), "jjj...\r\n");
    const std::string raw = DescriptIonLine("raw.txt", std::string(600, 'r'));
    EXPECT_EQ(raw, "raw.txt " + std::string(500, 'r') + "...\r\n");
    // A cut inside a multi-byte character moves back to its start.
    const std::string wide =
        DescriptIonLine("w", std::string(505, 'w') + "\xc3\xa9\xc3\xa9\xc3\xa9");
    EXPECT_EQ(wide, "w " + std::string(505, 'w') + "...\r\n");
}

TEST(FilesBbsLayout, NameColumnQuotedNamesAndLimits)
{
    const std::string in13(13, ' ');
    const struct {
        std::string Name, Description;
        int MaxChars, MaxLines;
        std::string Entry;
    } cases[] = {
        {"FOO.ZIP", "First line\r\nsecond line", 0, 0,
         "FOO.ZIP      First line\r\n" + in13 + "second line\r\n"},
        {"ABCDEFGH.TXT", "x", 0, 0, "ABCDEFGH.TXT x\r\n"},
        {"A-long-name.text", "one\r\ntwo", 0, 0,
         "\"A-long-name.text\"\r\n" + in13 + "one\r\n" + in13 + "two\r\n"},
        {"My File.txt", "one", 0, 0, "\"My File.txt\"\r\n" + in13 + "one\r\n"},
        {"F", "123456\r\nabcdefgh\r\nthird", 4, 2,
         "F" + std::string(12, ' ') + "1234\r\n" + in13 + "abcd\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FilesBbsEntry(c.Name, c.Description, c.MaxChars, c.MaxLines), c.Entry) << c.Name;
}

TEST(FileIdDizLayout, LinesCutAndCounted)
{
    EXPECT_EQ(FileIdDizText("one\r\ntwo", 0, 0), "one\r\ntwo\r\n");
    EXPECT_EQ(FileIdDizText("abcdef\r\nghijkl\r\nmnop", 3, 2), "abc\r\nghi\r\n");
}

} // namespace
