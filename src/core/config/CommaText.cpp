/*
 * Turns a string list into one comma-separated string and back. ToCommaText writes each entry bare
 * unless it holds a blank, control character, comma or double quote. Such an entry goes in double
 * quotes, with each quote inside doubled. FromCommaText walks the text once with a shared index.
 * It skips blanks between entries, reads a quoted entry up to its closing quote, and reads an
 * unquoted one up to a blank or comma.
 */
#include "config/CommaText.h"

namespace quorvex
{

// Any character at or below a space counts, so tabs and other control characters force quotes just
// as a space does. An empty entry is written bare: ["a", "", "b"] becomes a,,b, which reads back
// as three entries.
static bool NeedsQuotes(const QString& entry)
{
    if (entry.isEmpty()) return false;
    for (QChar c : entry)
        if (c <= QLatin1Char(' ') || c == QLatin1Char(',') || c == QLatin1Char('"')) return true;
    return false;
}

QString ToCommaText(const QStringList& entries)
{
    // A single empty entry needs quotes, or it would read back as no entry at all.
    if (entries.size() == 1 && entries.front().isEmpty()) return QStringLiteral("\"\"");
    QStringList parts;
    parts.reserve(entries.size());
    for (const QString& entry : entries) {
        if (!NeedsQuotes(entry)) {
            parts.append(entry);
            continue;
        }
        QString quoted = entry;
        // Doubling inner quotes keeps the closing quote unambiguous: a"b is written as "a""b".
        quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
        parts.append(QLatin1Char('"') + quoted + QLatin1Char('"'));
    }
    return parts.join(QLatin1Char(','));
}

QStringList FromCommaText(const QString& text)
{
    QStringList entries;
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < n && text[i] <= QLatin1Char(' '))
            ++i;
    };
    skipBlanks();
    while (i < n) {
        QString entry;
        // A quote that is never closed takes the rest of the text as the entry.
        if (text[i] == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (text[i] == QLatin1Char('"')) {
                    if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                        entry += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                entry += text[i++];
            }
        } else {
            // Text straight after a closing quote starts a new entry: "a"b reads as a and b.
            while (i < n && text[i] > QLatin1Char(' ') && text[i] != QLatin1Char(','))
                entry += text[i++];
        }
        entries.append(entry);
        skipBlanks();
        if (i < n && text[i] == QLatin1Char(',')) {
            ++i;
            skipBlanks();
            if (i == n) entries.append(QString()); // a trailing comma ends an empty entry
        }
    }
    return entries;
}

} // namespace quorvex
