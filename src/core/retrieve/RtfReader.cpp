/*
 * Reads RTF bytes into a TRtfDocument made of paragraphs, each a list of formatted runs.
 * TRtfParser walks the input once. Braces push and pop the group state, and control words change
 * that state or emit text. Plain bytes are collected and decoded in the current code page whenever
 * a control word, a group edge or the end of input arrives. Font and colour tables are read into
 * lookups that are used when runs are formatted, and destinations that are never shown are
 * skipped.
 */
#include "retrieve/RtfReader.h"

#include "browser/DisplayText.h"

#include <QByteArray>
#include <QStringDecoder>

#include <cctype>
#include <cstdlib>
#include <map>
#include <string>

namespace quorvex
{

namespace
{

// Groups deeper than this are only counted in m_overflow instead of being pushed, so their closing
// braces still balance.
constexpr size_t MaxDepth = 4096;
// A longer word is cut at this length, and its remaining letters are then read as plain text
// bytes.
constexpr size_t MaxWordLength = 32;
// U+2028 is used for \line, so a line break stays inside its paragraph.
const QChar LineBreak(0x2028);

enum class TDestination { Text, FontTable, ColorTable, Skip };

// Character and destination state, saved at each '{' and restored at the matching '}'.
struct TGroupState {
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    int HalfPoints = 0;
    // -1 means no font or colour was selected; a HalfPoints value of 0 means no size was set.
    int Font = -1;
    int Color = -1;
    int UnicodeSkip = 1;
    TDestination Destination = TDestination::Text;
};

// Destinations whose contents are never shown.
bool SkippedDestination(const std::string& word)
{
    // These words are matched case-sensitively, and only when they are the first word of a group.
    static const char* const names[] = {
        "stylesheet", "info",         "pict",      "header",
        "headerl",    "headerr",      "headerf",   "footer",
        "footerl",    "footerr",      "footerf",   "footnote",
        "object",     "fldinst",      "themedata", "colorschememapping",
        "datastore",  "latentstyles", "listtable", "listoverridetable",
        "rsidtbl",    "generator",    "xmlnstbl",  "revtbl",
        "filetbl",    "pgdsctbl",     "bkmkstart", "bkmkend",
        "nonshppict", "shp",          "shpinst",   "annotation",
        "atnid",      "atnauthor",    "pn",        "mmathPr",
        "docvar",     "userprops",    "template",  "private"};
    for (const char* name : names)
        if (word == name) return true;
    return false;
}

class TRtfParser
{
public:
    explicit TRtfParser(std::string_view in) : m_in(in) {}

    TRtfDocument Parse()
    {
        while (m_pos < m_in.size()) {
            const char c = m_in[m_pos++];
            switch (c) {
            case '{':
                OpenGroup();
                break;
            case '}':
                CloseGroup();
                break;
            case '\\':
                ControlSequence();
                break;
            // Bare line ends are not text in RTF; only \par and its relatives end a paragraph.
            case '\r':
            case '\n':
                break;
            default:
                Byte(static_cast<unsigned char>(c));
                break;
            }
        }
        FlushBytes();
        // The last paragraph is kept only if it has runs, but an empty document still gets one
        // empty paragraph: "{\rtf1 Hi}" gives one paragraph, "Hi".
        if (!m_paragraph.Runs.empty() || m_doc.Paragraphs.empty())
            m_doc.Paragraphs.push_back(std::move(m_paragraph));
        return std::move(m_doc);
    }

private:
    void OpenGroup()
    {
        FlushBytes();
        m_skip = 0;
        if (m_stack.size() >= MaxDepth) {
            // The over-deep group is not pushed, so its state changes apply to the level that
            // encloses it.
            ++m_overflow;
            return;
        }
        m_stack.push_back(m_state);
        m_groupStart = true;
    }

    void CloseGroup()
    {
        FlushBytes();
        m_skip = 0;
        m_groupStart = false;
        // A brace that closes an uncounted group only lowers the count.
        if (m_overflow > 0) {
            --m_overflow;
            return;
        }
        // An unmatched '}' is ignored.
        if (m_stack.empty()) return;
        // A font entry with no trailing ';' is still stored when its group closes.
        if (m_state.Destination == TDestination::FontTable && !m_fontName.isEmpty()) EndFontName();
        m_state = m_stack.back();
        m_stack.pop_back();
    }

    void ControlSequence()
    {
        if (m_pos >= m_in.size()) return;
        const char c = m_in[m_pos];
        // This flag records whether the sequence directly follows '{', which is what lets \* and
        // the skipped destination words take effect.
        const bool groupStart = m_groupStart;
        m_groupStart = false;
        // A non-letter after the backslash makes a one-character control symbol.
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++m_pos;
            Symbol(c, groupStart);
            return;
        }
        std::string word;
        while (m_pos < m_in.size() && std::isalpha(static_cast<unsigned char>(m_in[m_pos])) &&
               word.size() < MaxWordLength)
            word += m_in[m_pos++];
        bool hasParam = false;
        long param = 0;
        bool negative = false;
        if (m_pos < m_in.size() && m_in[m_pos] == '-') {
            negative = true;
            ++m_pos;
        }
        // Digits past the ninth are read but dropped, so \fs1234567890 gives 123456789 and the
        // value stays within int range.
        for (int digits = 0;
             m_pos < m_in.size() && std::isdigit(static_cast<unsigned char>(m_in[m_pos]));
             ++digits, ++m_pos) {
            hasParam = true;
            if (digits < 9) param = param * 10 + (m_in[m_pos] - '0');
        }
        if (negative) param = -param;
        // One space after a control word is its delimiter, not text.
        if (m_pos < m_in.size() && m_in[m_pos] == ' ') ++m_pos;
        Word(word, hasParam, int(param), groupStart);
    }

    void Symbol(char c, bool groupStart)
    {
        switch (c) {
        case '\'': {
            int value = 0;
            // \'hh reads up to two hex digits: "\'e9" gives byte 233. A non-hex character stops
            // the read and keeps what was read so far, 0 if nothing was.
            for (int i = 0; i < 2 && m_pos < m_in.size(); ++i) {
                const char h = m_in[m_pos];
                const int digit = std::isdigit(static_cast<unsigned char>(h)) ? h - '0'
                                  : std::isxdigit(static_cast<unsigned char>(h))
                                      ? (std::tolower(static_cast<unsigned char>(h)) - 'a' + 10)
                                      : -1;
                if (digit < 0) break;
                value = value * 16 + digit;
                ++m_pos;
            }
            Byte(static_cast<unsigned char>(value));
            break;
        }
        case '*':
            // An ignorable destination: whatever it is, this reader leaves it out.
            if (groupStart) m_state.Destination = TDestination::Skip;
            break;
        case '~':
            Text(QString(QChar(0x00A0)));
            break;
        case '_':
            Text(QString(QChar(0x2011)));
            break;
        case '\r':
        case '\n':
            // A backslash before a line end counts as a paragraph break.
            Word("par", false, 0, false);
            break;
        case '-':
            // An optional hyphen is dropped.
            break;
        default: // "\\", "\{", "\}" and any other symbol stand for themselves
            Byte(static_cast<unsigned char>(c));
            break;
        }
    }

    void Word(const std::string& word, bool hasParam, int param, bool groupStart)
    {
        // Every word inside a skipped destination is ignored, including words in nested groups,
        // because they copy the Skip state.
        if (m_state.Destination == TDestination::Skip) return;
        if (m_skip > 0 && word != "u") {
            --m_skip;
            return;
        }
        if (groupStart && SkippedDestination(word)) {
            m_state.Destination = TDestination::Skip;
            return;
        }
        if (word == "fonttbl") {
            m_state.Destination = TDestination::FontTable;
            return;
        }
        if (word == "colortbl") {
            m_state.Destination = TDestination::ColorTable;
            return;
        }
        // In the font table only \fN matters: it gives the index the following name belongs to.
        if (m_state.Destination == TDestination::FontTable) {
            if (word == "f" && hasParam) m_fontIndex = param;
            return;
        }
        if (m_state.Destination == TDestination::ColorTable) {
            // Each channel is masked to 0..255, so \red300 gives 44.
            if (word == "red") m_red = param & 0xFF;
            if (word == "green") m_green = param & 0xFF;
            if (word == "blue") m_blue = param & 0xFF;
            // Any control word marks the current entry as set. An entry with no word before its
            // ';' is stored as -1.
            m_colorSet = true;
            return;
        }
        // Pending bytes are decoded before the formatting changes, so they keep the old format.
        FlushBytes();
        // A word with no parameter, or with a non-zero one, switches its format on: \b turns bold
        // on and \b0 turns it off.
        const bool on = !hasParam || param != 0;
        if (word == "par" || word == "sect" || word == "page" || word == "row") {
            EndParagraph();
        } else if (word == "line") {
            Text(QString(LineBreak));
        } else if (word == "tab" || word == "cell") {
            Text(QStringLiteral("\t"));
        } else if (word == "b") {
            m_state.Bold = on;
        } else if (word == "i") {
            m_state.Italic = on;
        } else if (word == "ul" || word == "uld" || word == "uldb" || word == "ulw" ||
                   word == "uldash" || word == "ulth" || word == "ulwave") {
            m_state.Underline = on;
        } else if (word == "ulnone") {
            m_state.Underline = false;
        } else if (word == "strike" || word == "striked") {
            m_state.StrikeOut = on;
        } else if (word == "fs") {
            // The size is in half-points, so \fs24 means 12 points; a missing or out-of-range
            // value falls back to 0.
            m_state.HalfPoints = hasParam && param > 0 && param < 2000 ? param : 0;
        } else if (word == "f") {
            m_state.Font = hasParam ? param : -1;
        } else if (word == "deff" && hasParam) {
            m_defaultFont = param;
            // The default font takes effect only where no \f has been seen yet.
            if (m_state.Font < 0) m_state.Font = param;
        } else if (word == "cf") {
            m_state.Color = hasParam ? param : -1;
        } else if (word == "plain") {
            // \plain resets character formatting to the default font, but keeps the fallback count
            // and the destination.
            const TGroupState keep = m_state;
            m_state = TGroupState();
            m_state.Font = m_defaultFont;
            m_state.UnicodeSkip = keep.UnicodeSkip;
            m_state.Destination = keep.Destination;
        } else if (word == "pard") {
            // \pard resets only the alignment here.
            m_paragraph.Alignment = TRtfAlignment::Left;
        } else if (word == "ql") {
            m_paragraph.Alignment = TRtfAlignment::Left;
        } else if (word == "qc") {
            m_paragraph.Alignment = TRtfAlignment::Center;
        } else if (word == "qr") {
            m_paragraph.Alignment = TRtfAlignment::Right;
        } else if (word == "qj") {
            m_paragraph.Alignment = TRtfAlignment::Justify;
        } else if (word == "uc") {
            m_state.UnicodeSkip = hasParam && param >= 0 && param < 16 ? param : 1;
        } else if (word == "u" && hasParam) {
            Text(QString(QChar(char16_t(param < 0 ? param + 65536 : param))));
            m_skip = m_state.UnicodeSkip;
        } else if (word == "ansicpg" && hasParam) {
            // This selects how the plain bytes that follow are decoded.
            m_codePage = param;
        } else if (word == "emdash") {
            Text(QString(QChar(0x2014)));
        } else if (word == "endash") {
            Text(QString(QChar(0x2013)));
        } else if (word == "bullet") {
            Text(QString(QChar(0x2022)));
        } else if (word == "lquote") {
            Text(QString(QChar(0x2018)));
        } else if (word == "rquote") {
            Text(QString(QChar(0x2019)));
        } else if (word == "ldblquote") {
            Text(QString(QChar(0x201C)));
        } else if (word == "rdblquote") {
            Text(QString(QChar(0x201D)));
        } else if (word == "emspace" || word == "enspace" || word == "qmspace") {
            Text(QStringLiteral(" "));
        }
    }

    void Byte(unsigned char b)
    {
        m_groupStart = false;
        // Plain bytes also clear the group-start flag, so a destination word that comes after text
        // is not treated as one.
        if (m_state.Destination == TDestination::Skip) return;
        if (m_skip > 0) {
            --m_skip;
            return;
        }
        if (m_state.Destination == TDestination::ColorTable) {
            // Colour entries end at ';', and any other byte in the table is ignored.
            if (b == ';') EndColor();
            return;
        }
        m_bytes += char(b);
        // A ';' ends a font name: the pending bytes are decoded into m_fontName and stored under
        // m_fontIndex.
        if (m_state.Destination == TDestination::FontTable && b == ';') {
            FlushBytes();
            EndFontName();
        }
    }

    void FlushBytes()
    {
        if (m_bytes.isEmpty()) return;
        const QString text = Decode(m_bytes);
        m_bytes.clear();
        if (m_state.Destination == TDestination::FontTable)
            m_fontName += text;
        else if (m_state.Destination == TDestination::Text)
            Text(text);
    }

    QString Decode(const QByteArray& bytes) const
    {
        // 65001 is UTF-8. Other pages besides 0 and 1252 are tried through QStringDecoder under
        // their "windows-" name, and a page it does not know falls through to the byte path.
        if (m_codePage == 65001) return QString::fromUtf8(bytes);
        if (m_codePage != 1252 && m_codePage != 0) {
            QStringDecoder decoder(("windows-" + std::to_string(m_codePage)).c_str());
            if (decoder.isValid()) return decoder.decode(bytes);
        }
        // Windows-1252, byte by byte (bytes that happen to form UTF-8 are still single bytes).
        QString text;
        text.reserve(bytes.size());
        for (const char c : bytes)
            text += static_cast<unsigned char>(c) < 0x80 ? QChar(c)
                                                         : DisplayText(std::string_view(&c, 1))[0];
        return text;
    }

    void Text(const QString& text)
    {
        // Text in any other destination is dropped, and so is empty text.
        if (m_state.Destination != TDestination::Text || text.isEmpty()) return;
        TRtfRun format;
        format.Bold = m_state.Bold;
        format.Italic = m_state.Italic;
        format.Underline = m_state.Underline;
        format.StrikeOut = m_state.StrikeOut;
        format.HalfPoints = m_state.HalfPoints;
        // A font index missing from the table leaves the run's font unset, and so does a colour
        // index beyond the table.
        if (const auto font = m_fonts.find(m_state.Font); font != m_fonts.end())
            format.Font = font->second;
        if (m_state.Color >= 0 && size_t(m_state.Color) < m_colors.size())
            format.Color = m_colors[size_t(m_state.Color)];
        std::vector<TRtfRun>& runs = m_paragraph.Runs;
        if (!runs.empty()) {
            TRtfRun& last = runs.back();
            // Text with the same format as the last run joins that run, so runs split only where
            // the formatting changes.
            if (last.Bold == format.Bold && last.Italic == format.Italic &&
                last.Underline == format.Underline && last.StrikeOut == format.StrikeOut &&
                last.HalfPoints == format.HalfPoints && last.Font == format.Font &&
                last.Color == format.Color) {
                last.Text += text;
                return;
            }
        }
        format.Text = text;
        runs.push_back(std::move(format));
    }

    void EndParagraph()
    {
        const TRtfAlignment alignment = m_paragraph.Alignment;
        m_doc.Paragraphs.push_back(std::move(m_paragraph));
        m_paragraph = TRtfParagraph();
        m_paragraph.Alignment = alignment; // paragraph formatting lasts until \pard
    }

    void EndFontName()
    {
        QString name = m_fontName.trimmed();
        // The second trim removes spaces left before the ';', so "Arial ;" gives "Arial".
        if (name.endsWith(u';')) name.chop(1);
        // An empty name, or one with no preceding \f index, is not stored; a later entry with the
        // same index replaces the earlier one.
        if (m_fontIndex >= 0 && !name.isEmpty()) m_fonts[m_fontIndex] = name.trimmed();
        m_fontName.clear();
    }

    void EndColor()
    {
        // Colours are packed as red, green, blue bytes: 255, 128, 0 gives 0xFF8000. Unset entries
        // are kept as -1 so that \cf indices still line up with the table.
        m_colors.push_back(m_colorSet ? (int64_t(m_red) << 16 | m_green << 8 | m_blue) : -1);
        m_red = m_green = m_blue = 0;
        m_colorSet = false;
    }

    std::string_view m_in;
    size_t m_pos = 0;
    TRtfDocument m_doc;
    TRtfParagraph m_paragraph;
    TGroupState m_state;
    std::vector<TGroupState> m_stack;
    // The number of open groups past MaxDepth whose closing braces are still due.
    size_t m_overflow = 0;
    bool m_groupStart = false;
    int m_skip = 0;
    // This stays 1252 until \ansicpg changes it; 0 and 1252 both use the byte path.
    int m_codePage = 1252;
    QByteArray m_bytes;
    std::map<int, QString> m_fonts;
    // The index of the font entry being read, -1 until the first \f; it is not reset between
    // entries.
    int m_fontIndex = -1;
    int m_defaultFont = -1;
    QString m_fontName;
    std::vector<int64_t> m_colors;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorSet = false;
};

} // namespace

QString TRtfDocument::PlainText() const
{
    QString text;
    for (size_t p = 0; p < Paragraphs.size(); ++p) {
        // Paragraphs are joined by '\n', while the U+2028 from \line stays inside its paragraph.
        if (p > 0) text += u'\n';
        for (const TRtfRun& run : Paragraphs[p].Runs)
            text += run.Text;
    }
    return text;
}

TRtfDocument ReadRtf(std::string_view bytes)
{
    return TRtfParser(bytes).Parse();
}

} // namespace quorvex
