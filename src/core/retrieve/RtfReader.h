#pragma once
// Rich text files read for showing: paragraphs of runs with their bold, italic, underline,
// strike-out, size, font and colour, and the paragraph's alignment. Pictures, tables of fonts
// and colours, headers, footers, fields' instructions and every destination marked as
// ignorable are passed over; what the reader does not know is left out, never shown as code.

#include <QString>

#include <cstdint>
#include <string_view>
#include <vector>

namespace quorvex
{

struct TRtfRun {
    QString Text; // "\n" stands for a line break inside the paragraph, "\t" for a tab
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    int HalfPoints = 0; // 0: the viewer's own size
    QString Font;       // empty: the viewer's own font
    int64_t Color = -1; // 0xRRGGBB; -1: the viewer's text colour
};

enum class TRtfAlignment { Left, Center, Right, Justify };

struct TRtfParagraph {
    std::vector<TRtfRun> Runs;
    TRtfAlignment Alignment = TRtfAlignment::Left;
};

struct TRtfDocument {
    std::vector<TRtfParagraph> Paragraphs;
    // All the text, paragraphs joined by "\n" (for searching and tests).
    QString PlainText() const;
};

TRtfDocument ReadRtf(std::string_view bytes);

} // namespace quorvex
