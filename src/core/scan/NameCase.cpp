/*
 * Implements the capitals-only name rule and the tests that decide where it applies.
 * ApplyNameCaseRule leaves any name holding a lower-case letter as it is; otherwise it lower-cases
 * all but the first character of each backslash-separated part. It works on bytes for ASCII or
 * non-UTF-8 names and through QString for valid UTF-8. ApplyMediumNameCase and ApplyMemberNameCase
 * only decide whether to call it, by file system or by archive type and, for ZIP, by the high byte
 * of versionMadeBy.
 */
#include "scan/NameCase.h"

#include <QByteArrayView>
#include <QString>

namespace quorvex
{

namespace
{

bool IsAsciiLower(unsigned char c)
{
    return c >= 'a' && c <= 'z';
}

void LowerAsciiTail(std::string& name)
{
    // Starts at 1 and keeps any letter right after a backslash, so "DOCS\READ.ME" becomes
    // "Docs\Read.me".
    for (size_t i = 1; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c >= 'A' && c <= 'Z' && name[i - 1] != '\\') name[i] = static_cast<char>(c + 32);
    }
}

} // namespace

void ApplyNameCaseRule(std::string& name)
{
    if (name.size() < 2) return;
    bool ascii = true;
    for (const char ch : name) {
        const unsigned char c = static_cast<unsigned char>(ch);
        // A single ASCII lower-case letter shows the name has its own case, so it is left alone.
        if (IsAsciiLower(c)) return;
        ascii &= c < 0x80;
    }
    // Bytes that are not UTF-8 are kept as they are; only their ASCII letters follow the rule.
    if (ascii || !QByteArrayView(name).isValidUtf8()) {
        LowerAsciiTail(name);
        return;
    }
    const QString text = QString::fromStdString(name);
    // Two bytes can be one character, such as a two-byte UTF-8 capital, which leaves nothing to
    // lower.
    if (text.size() < 2) return;
    // Any lower-case character, not only ASCII, means the name keeps its case.
    for (const QChar c : text)
        if (c.isLower()) return;
    QString result;
    result.reserve(text.size());
    qsizetype start = 0;
    // The loop also runs with start equal to the size, so the part after the last backslash is
    // handled even when it is empty: "A\" splits into "A" and "".
    while (start <= text.size()) {
        qsizetype end = text.indexOf(u'\\', start);
        if (end < 0) end = text.size();
        const QString part = text.mid(start, end - start);
        // A first character outside the Basic Multilingual Plane is two UTF-16 units, and both are
        // kept.
        const qsizetype head =
            !part.isEmpty() && part.at(0).isHighSurrogate() && part.size() > 1 ? 2 : 1;
        result += part.left(head) + part.mid(head).toLower();
        if (end < text.size()) result += u'\\';
        start = end + 1;
    }
    name = result.toStdString();
}

bool IsDosShortName(std::string_view name)
{
    const size_t dot = name.find('.');
    const std::string_view base = name.substr(0, dot);
    const std::string_view ext =
        dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
    // The base must be 1 to 8 characters and the extension 0 to 3: "README.TXT" passes, while
    // "FILE." and "A.B.C" fail on the next test.
    if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
    if (dot != std::string_view::npos && (ext.empty() || ext.find('.') != std::string_view::npos))
        return false;
    for (const std::string_view part : {base, ext})
        for (const char ch : part) {
            const unsigned char c = static_cast<unsigned char>(ch);
            // Control characters, ASCII lower case and the listed punctuation rule a name out;
            // bytes of 0x80 and above pass.
            if (c < 0x20 || IsAsciiLower(c)) return false;
            if (std::string_view(" \"*+,/:;<=>?[\\]|").find(ch) != std::string_view::npos)
                return false;
        }
    return true;
}

void ApplyMediumNameCase(std::string& name, std::string_view fileSystem)
{
    // FAT keeps a name that fits 8.3 and is in capitals as a short entry alone; ISO 9660
    // level 1 holds nothing but such names. Longer names on both came with their own case.
    const bool capitalsOnly = fileSystem == "FAT" || fileSystem == "FAT12" ||
                              fileSystem == "FAT16" || fileSystem == "FAT32" ||
                              fileSystem == "CDFS" || fileSystem == "MSDOS";
    if (capitalsOnly && IsDosShortName(name)) ApplyNameCaseRule(name);
}

void ApplyMemberNameCase(std::string& name, TArcType type, int16_t versionMadeBy)
{
    switch (type) {
    case atARC:
    case atArcExe:
    case atARJ:
    case atArjExe:
    case atBH:
    case atBHExe:
    case atHA:
    case atLHA:
    case atLhaExe:
    case atLZH:
    case atLzhExe:
    case atPAK:
    case atPakExe:
    case atZOO:
        ApplyNameCaseRule(name);
        return;
    case atZIP:
    case atZipExe:
    case atZip250:
    case atZip250Exe:
        // In the ZIP format the high byte of versionMadeBy names the host system, and 0 is MS-DOS.
        if ((uint16_t(versionMadeBy) >> 8) == 0) ApplyNameCaseRule(name);
        return;
    default:
        return;
    }
}

} // namespace quorvex
