/*
 * Adds a file to the desktop's recently-used bookmark list (an XBEL document), changing its text
 * only where needed. WithRecentlyUsed makes one reader pass over the text to learn the root's
 * namespace prefixes, the bookmark whose href names the same file, and where the root closes. It
 * then rewrites that bookmark through UpdatedEntry, or splices a NewEntry in before the root's
 * close, or builds a whole NewDocument when the text is blank. AddToRecentlyUsed reads and decodes
 * the file, runs this, and writes the result through QSaveFile.
 */
#include "platform/RecentlyUsed.h"

#include "platform/NativeNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace quorvex
{

namespace
{

// These are the two namespaces the list binds, plus the owner a metadata element must name for our
// applications block to belong inside it.
constexpr char BookmarkNs[] = "http://www.freedesktop.org/standards/desktop-bookmarks";
constexpr char MimeNs[] = "http://www.freedesktop.org/standards/shared-mime-info";
constexpr char MetadataOwner[] = "http://freedesktop.org";

// The prefixes the file binds to the two namespaces; one it lacks is declared on our entry.
struct TPrefixes {
    // These prefixes are used when the root binds none for a namespace; the Has flags then make
    // NewEntry declare them on the bookmark itself.
    QString Bookmark = QStringLiteral("bookmark");
    QString Mime = QStringLiteral("mime");
    bool HasBookmark = false;
    bool HasMime = false;
};

// The path is turned into native bytes first, then every byte outside the unreserved characters
// and the listed ones is percent-encoded: a space becomes %20, while a slash stays.
QString FileUri(const QString& path)
{
    // Escaped as the desktop's own libraries do, so the same file gives the same text.
    return QStringLiteral("file://") +
           QString::fromLatin1(QUrl::toPercentEncoding(NativeFromName(path), "/!$&'()*+,;=:@"));
}

// Only file URIs whose host part (the text after the seven-character scheme up to the next slash)
// is empty or "localhost" can match. The rest is percent-decoded and compared byte for byte, so
// "/a%20b" and "/a b" name the same file.
bool SameFile(QStringView href, const QString& path)
{
    if (!href.startsWith(u"file://")) return false;
    QStringView rest = href.mid(7);
    const qsizetype slash = rest.indexOf(u'/');
    if (slash < 0) return false;
    const QStringView host = rest.left(slash);
    if (!host.isEmpty() && host != u"localhost") return false;
    return QByteArray::fromPercentEncoding(rest.mid(slash).toLatin1()) == NativeFromName(path);
}

// Gives a leading space, the name, and the value with quotes, ampersands and angle brackets
// escaped, ready to append inside a tag.
QString Attribute(const QString& name, const QString& value)
{
    return QStringLiteral(" ") + name + QStringLiteral("=\"") + value.toHtmlEscaped() + '"';
}

// Builds our application element with a count of 1, used wherever the entry or its application
// part is new.
QString OurApplication(const TPrefixes& p, const TRecentlyUsedEntry& e, const QString& stamp)
{
    return '<' + p.Bookmark + QStringLiteral(":application") + Attribute("name", e.AppName) +
           Attribute("exec", e.AppExec) + Attribute("modified", stamp) + Attribute("count", "1") +
           QStringLiteral("/>");
}

// Builds a whole metadata block with every line led by indent; UpdatedEntry inserts it into
// existing text with an empty indent.
QString OurMetadata(const TPrefixes& p, const TRecentlyUsedEntry& e, const QString& stamp,
                    const QString& indent)
{
    return indent + QStringLiteral("<metadata") + Attribute("owner", MetadataOwner) + ">\n" +
           indent + "  <" + p.Mime + ":mime-type" + Attribute("type", e.MimeType) + "/>\n" +
           indent + "  <" + p.Bookmark + ":applications>\n" + indent + "    " +
           OurApplication(p, e, stamp) + '\n' + indent + "  </" + p.Bookmark + ":applications>\n" +
           indent + "</metadata>";
}

// All three bookmark times get stamp. A prefix is declared here only when the root lacks it, so
// the entry reads correctly wherever it is spliced in.
QString NewEntry(const TPrefixes& p, const TRecentlyUsedEntry& e, const QString& stamp)
{
    QString declarations;
    if (!p.HasBookmark) declarations += Attribute("xmlns:" + p.Bookmark, BookmarkNs);
    if (!p.HasMime) declarations += Attribute("xmlns:" + p.Mime, MimeNs);
    return QStringLiteral("  <bookmark") + declarations + Attribute("href", FileUri(e.Path)) +
           Attribute("added", stamp) + Attribute("modified", stamp) + Attribute("visited", stamp) +
           ">\n    <info>\n" + OurMetadata(p, e, stamp, QStringLiteral("      ")) +
           "\n    </info>\n  </bookmark>\n";
}

// The root declares both prefixes, so the entry inside it declares none.
QString NewDocument(const TRecentlyUsedEntry& e, const QString& stamp)
{
    TPrefixes p;
    p.HasBookmark = p.HasMime = true;
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xbel version=\"1.0\"\n"
                          "      xmlns:bookmark=\"") +
           BookmarkNs + "\"\n      xmlns:mime=\"" + MimeNs + "\"\n>\n" + NewEntry(p, e, stamp) +
           "</xbel>\n";
}

// Our entry written again from its text: the bookmark's times and our application's time and
// count brought up to date, everything else in it (other programs' applications, groups,
// titles) copied.
QString UpdatedEntry(const QString& fragment, const TPrefixes& p, const TRecentlyUsedEntry& e,
                     const QDateTime& now)
{
    const QString stamp = now.toUTC().toString(Qt::ISODateWithMs);
    const QString applications = p.Bookmark + QStringLiteral(":applications");
    const QString application = p.Bookmark + QStringLiteral(":application");
    QString out;
    QXmlStreamWriter w(&out);
    QXmlStreamReader r(fragment);
    // With namespace processing off, names are compared as written, with their prefixes; that is
    // why both application names are built from p.Bookmark.
    r.setNamespaceProcessing(false);
    bool ours = false;
    bool ownedMetadata = false;
    // The fragment begins at the bookmark's start tag, so depth 1 is the bookmark element itself.
    int depth = 0;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement: {
            ++depth;
            const QString name = r.qualifiedName().toString();
            w.writeStartElement(name);
            for (const QXmlStreamNamespaceDeclaration& d : r.namespaceDeclarations())
                w.writeAttribute("xmlns:" + d.prefix().toString(), d.namespaceUri().toString());
            // Attributes are gathered in order so that set can replace a value in place or append
            // a new one at the end, keeping the rest as written.
            QList<std::pair<QString, QString>> attributes;
            for (const QXmlStreamAttribute& a : r.attributes())
                attributes.append({a.qualifiedName().toString(), a.value().toString()});
            auto set = [&attributes](const QString& key, const QString& value) {
                for (auto& [k, v] : attributes)
                    if (k == key) {
                        v = value;
                        return;
                    }
                attributes.append({key, value});
            };
            // Only modified and visited of the bookmark are brought to now; added keeps its value.
            if (depth == 1) {
                set("modified", stamp);
                set("visited", stamp);
            } else if (name == "metadata") {
                // The owner is remembered until this metadata closes, so the end-tag case knows
                // whether an applications block may go inside it.
                ownedMetadata = r.attributes().value("owner") == QLatin1String(MetadataOwner);
            } else if (name == application && !ours && r.attributes().value("name") == e.AppName) {
                // Only the first application bearing our name is changed. A count of 4 becomes 5,
                // and a missing, unreadable or non-positive count becomes 1; a timestamp is
                // refreshed only where one already exists.
                ours = true;
                bool ok = false;
                const int count = r.attributes().value("count").toInt(&ok);
                set("exec", e.AppExec);
                set("modified", stamp);
                set("count", QString::number(ok && count > 0 ? count + 1 : 1));
                if (r.attributes().hasAttribute("timestamp"))
                    set("timestamp", QString::number(now.toSecsSinceEpoch()));
            }
            for (const auto& [k, v] : attributes)
                w.writeAttribute(k, v);
            break;
        }
        case QXmlStreamReader::EndElement: {
            const QStringView name = r.qualifiedName();
            if (!ours) {
                // Our application goes into the innermost of the parts it needs that exists.
                QString missing;
                // End tags come innermost first, so the applications list is tried before its
                // metadata, metadata before info, and the bookmark's own end tag last. Setting
                // ours stops any second insertion.
                if (name == applications)
                    missing = OurApplication(p, e, stamp);
                else if (name == u"metadata" && ownedMetadata)
                    missing = '<' + applications + '>' + OurApplication(p, e, stamp) + "</" +
                              applications + '>';
                else if (name == u"info")
                    missing = OurMetadata(p, e, stamp, QString());
                else if (depth == 1)
                    missing = "<info>" + OurMetadata(p, e, stamp, QString()) + "</info>";
                if (!missing.isEmpty()) {
                    ours = true;
                    w.writeCharacters(QString()); // closes a pending start tag
                    // The text is appended to out past the writer, since missing is already
                    // escaped markup that writeCharacters would escape again.
                    out += missing;
                }
            }
            // This is reset at every metadata end, so a later metadata element must show its own
            // owner.
            if (name == u"metadata") ownedMetadata = false;
            w.writeEndElement();
            --depth;
            break;
        }
        case QXmlStreamReader::Characters:
            // CDATA stays CDATA; plain text goes back through the writer, which escapes it again.
            if (r.isCDATA())
                w.writeCDATA(r.text().toString());
            else
                w.writeCharacters(r.text().toString());
            break;
        case QXmlStreamReader::Comment:
            w.writeComment(r.text().toString());
            break;
        case QXmlStreamReader::ProcessingInstruction:
            w.writeProcessingInstruction(r.processingInstructionTarget().toString(),
                                         r.processingInstructionData().toString());
            break;
        case QXmlStreamReader::EntityReference:
            w.writeEntityReference(r.name().toString());
            break;
        default:
            break;
        }
    }
    return out;
}

} // namespace

std::optional<QString> WithRecentlyUsed(const QString& xbel, const TRecentlyUsedEntry& given,
                                        const QDateTime& now, bool* updated)
{
    TRecentlyUsedEntry entry = given;
    // The path is cleaned so that forms such as /a/./b compare equal to the decoded href /a/b in
    // SameFile.
    entry.Path = QDir::cleanPath(entry.Path);
    if (updated) *updated = false;
    const QString stamp = now.toUTC().toString(Qt::ISODateWithMs);
    // Blank or whitespace-only text gets a fresh document, and updated stays false.
    if (xbel.trimmed().isEmpty()) return NewDocument(entry, stamp);

    // One pass finds where our entry lies and where the list ends; the text is then changed
    // only there, so every other byte stays as it was.
    QXmlStreamReader r(xbel);
    TPrefixes prefixes;
    int depth = 0;
    // These are offsets into xbel, all -1 until found. entryStart is the '<' of our bookmark and
    // entryEnd is just past its end tag's '>'. rootClose is the '<' of the root's end tag and
    // rootEnd is just past its '>'.
    qsizetype entryStart = -1, entryEnd = -1, rootEnd = -1, rootClose = -1;
    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType token = r.readNext();
        // Right after a tag, the reader stands behind its '>'; no '<' can lie inside a tag.
        const qsizetype end = r.characterOffset();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            if (depth == 1) {
                // A root other than an xbel element in no namespace makes the text count as
                // damaged, so it is not rewritten.
                if (r.name() != u"xbel" || !r.namespaceUri().isEmpty()) return std::nullopt;
                for (const QXmlStreamNamespaceDeclaration& d : r.namespaceDeclarations()) {
                    // The first declaration of each namespace on the root fixes the prefix that
                    // our inserted text will use.
                    if (d.namespaceUri() == QLatin1String(BookmarkNs) && !prefixes.HasBookmark) {
                        prefixes.Bookmark = d.prefix().toString();
                        prefixes.HasBookmark = true;
                    } else if (d.namespaceUri() == QLatin1String(MimeNs) && !prefixes.HasMime) {
                        prefixes.Mime = d.prefix().toString();
                        prefixes.HasMime = true;
                    }
                }
            } else if (depth == 2 && entryStart < 0 && r.name() == u"bookmark" &&
                       SameFile(r.attributes().value("href"), entry.Path)) {
                // The start tag ends at end, so searching back for '<' finds its first character.
                // Only the first matching bookmark among the root's children is taken.
                entryStart = xbel.lastIndexOf('<', end - 1);
            }
        } else if (token == QXmlStreamReader::EndElement) {
            // After our start, the first end tag at depth 2 is that bookmark's own, since nested
            // elements close deeper.
            if (depth == 2 && entryStart >= 0 && entryEnd < 0) entryEnd = end;
            if (depth == 1) {
                rootEnd = end;
                // For a self-closing root, the end comes right after the start tag, so rootClose
                // points at the '<' of that tag; the checks below tell the two forms apart.
                rootClose = xbel.lastIndexOf('<', end - 1);
            }
            --depth;
        }
    }
    // A parse error, a missing root end, or an end offset not right after a '>' gives nullopt,
    // which the caller reports as damaged.
    if (r.hasError() || rootClose < 0 || xbel.at(rootEnd - 1) != '>') return std::nullopt;
    // Only the bookmark's own text is replaced; everything before and after it is kept byte for
    // byte.
    if (entryStart >= 0 && entryEnd > entryStart && xbel.at(entryEnd - 1) == '>') {
        if (updated) *updated = true;
        const QString fragment = xbel.mid(entryStart, entryEnd - entryStart);
        return xbel.left(entryStart) + UpdatedEntry(fragment, prefixes, entry, now) +
               xbel.mid(entryEnd);
    }
    // With a normal closing tag, the new entry goes right before it, after every existing
    // bookmark.
    if (xbel.mid(rootClose, 2) == u"</")
        return xbel.left(rootClose) + NewEntry(prefixes, entry, stamp) + xbel.mid(rootClose);
    // An empty list written as one tag, <xbel .../>.
    if (xbel.at(rootEnd - 2) != '/') return std::nullopt;
    // The "/>" is cut off and the root reopened with '>'. The entry and a closing tag follow, and
    // the text after the old tag is kept.
    return xbel.left(rootEnd - 2) + ">\n" + NewEntry(prefixes, entry, stamp) + "</xbel>" +
           xbel.mid(rootEnd);
}

TRecentlyUsedResult AddToRecentlyUsed(const QString& xbelFile, const TRecentlyUsedEntry& entry,
                                      const QDateTime& now)
{
    QString text;
    QFile file(xbelFile);
    // A missing file counts as empty text, which yields a new document.
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly)) return TRecentlyUsedResult::WriteFailed;
        QStringDecoder decode(QStringDecoder::Utf8);
        text = decode(file.readAll());
        // Bytes that are not valid UTF-8 count as damaged, and the file is left untouched.
        if (decode.hasError()) return TRecentlyUsedResult::Damaged;
        file.close();
    }
    bool updated = false;
    const std::optional<QString> changed = WithRecentlyUsed(text, entry, now, &updated);
    // Text that cannot be parsed is never overwritten; the caller gets Damaged and the file stays
    // as it was.
    if (!changed) return TRecentlyUsedResult::Damaged;
    // The folder is created when missing, so the very first entry can be written.
    QDir().mkpath(QFileInfo(xbelFile).absolutePath());
    QSaveFile out(xbelFile);
    if (!out.open(QIODevice::WriteOnly)) return TRecentlyUsedResult::WriteFailed;
    const QByteArray bytes = changed->toUtf8();
    // QSaveFile replaces the target only on commit, so a short write or a failed commit leaves the
    // old list in place.
    if (out.write(bytes) != bytes.size() || !out.commit()) return TRecentlyUsedResult::WriteFailed;
    return updated ? TRecentlyUsedResult::Updated : TRecentlyUsedResult::Added;
}

QString RecentlyUsedFile()
{
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    // An unset, empty or relative XDG_DATA_HOME falls back to .local/share under the home folder.
    if (data.isEmpty() || QDir::isRelativePath(data)) data = QDir::homePath() + "/.local/share";
    return data + QStringLiteral("/recently-used.xbel");
}

void AddCatalogToRecentlyUsed(const std::string& fileName)
{
    TRecentlyUsedEntry entry;
    // A relative name is made absolute against the current folder and cleaned before it becomes
    // the href.
    entry.Path = QDir::cleanPath(QDir::current().absoluteFilePath(NameFromNative(fileName)));
    entry.MimeType = QStringLiteral("application/x-quorvex-catalog");
    entry.AppName = QStringLiteral("quorvex");
    entry.AppExec = QStringLiteral("'quorvex %u'");
    // The result is dropped, so a failure to note the catalog does not reach the caller.
    AddToRecentlyUsed(RecentlyUsedFile(), entry, QDateTime::currentDateTimeUtc());
}

} // namespace quorvex
