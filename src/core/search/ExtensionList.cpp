/*
 * Turns the typed extension field into a list string and into its cleaned field text, and builds
 * the key for an item's name. List entries and keys share the ".EXT" plus ExtensionEnd form, so a
 * key can be looked for in a list with a plain substring search.
 */
#include "search/ExtensionList.h"

#include "search/MatchText.h"

#include <QStringList>

namespace quorvex
{

namespace
{

QString ExtensionPiece(QString piece)
{
    const qsizetype dot = piece.lastIndexOf(u'.');
    // Keeps only what follows the last dot, so "*.htm" gives "htm"; a piece without a dot stays
    // whole.
    if (dot >= 0) piece = piece.mid(dot + 1);
    piece.remove(u' ');
    return piece;
}

} // namespace

QString ExtensionListString(const QString& typed)
{
    QString list;
    for (const QString& raw : typed.split(u',')) {
        const QString piece = ExtensionPiece(raw.trimmed());
        // Pieces left empty, as from "a,,b" or a trailing comma, add no entry.
        if (piece.isEmpty()) continue;
        list += u'.' + piece + QChar(ExtensionEnd);
    }
    return list;
}

QString NormalizeExtensionText(const QString& typed)
{
    QStringList pieces;
    for (const QString& raw : typed.split(u','))
        pieces << ExtensionPiece(raw);
    return pieces.join(u',');
}

std::string ExtensionKey(std::string_view name, std::string& buffer)
{
    const size_t dot = name.rfind('.');
    // A name without a dot gives an empty key.
    if (dot == std::string_view::npos) return {};
    std::string key(TextForMatch(name.substr(dot), true, buffer));
    key.push_back(ExtensionEnd);
    return key;
}

} // namespace quorvex
