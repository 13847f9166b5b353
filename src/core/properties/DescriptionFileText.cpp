/*
 * Turns description files found in a catalog into text to show. It reads at most DescFileReadLimit
 * bytes from the medium or, for an archive member, from a copy extracted into the program's
 * temporary folder. Bytes are kept as read unless conversion is asked for and they are not UTF-8,
 * and a cut read ends with a marker line. Failures give fixed message lines instead of text.
 */
#include "properties/DescriptionFileText.h"

#include "archive/ArchiveKinds.h"
#include "browser/CommandStates.h"
#include "catalog/ItemRecords.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"
#include "extract/ExtractFiles.h"
#include "platform/NativeNames.h"
#include "scan/DescriptionText.h"
#include "medium/MediumPath.h"
#include "workspace/Workspace.h"

#include <QByteArrayView>
#include <QFile>

#include <optional>

namespace quorvex
{

namespace
{

// A UTF-8 text cut by the read limit may end inside a character; it still reads as UTF-8.
bool ReadsAsUtf8(std::string_view bytes, bool cut)
{
    // A cut read may end in up to three bytes of an unfinished character, so 0 to 3 trailing bytes
    // are dropped in turn; an uncut read must be valid as a whole.
    for (int tail = 0; tail < (cut ? 4 : 1) && size_t(tail) <= bytes.size(); ++tail)
        if (QByteArrayView(bytes.substr(0, bytes.size() - size_t(tail))).isValidUtf8()) return true;
    return false;
}

std::optional<std::string> ReadStart(const QString& path)
{
    QFile file;
    if (!OpenNative(file, path, QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.read(qint64(DescFileReadLimit));
    // An empty read counts as a failure only when the device reports an error, so an empty file
    // gives empty text.
    if (bytes.isEmpty() && file.error() != QFileDevice::NoError) return std::nullopt;
    return bytes.toStdString();
}

std::string ReadShown(const QString& path, bool convert)
{
    const std::optional<std::string> bytes = ReadStart(path);
    return bytes ? DescFileShownText(*bytes, convert) : std::string(ReadErrorLine);
}

// The member taken out into the program's temporary folder; empty when that failed.
QString ExtractMember(TWorkspace& workspace, const QString& drive, TFileRec* member)
{
    TTreeNode* archive = member->Node;
    const QString folder = workspace.TemporaryExtractFolder();
    const int kind = ArchiveKindOfName(QString::fromStdString(archive->Text));
    // Kind 0 means the archive's name is of no known kind, so there is nothing to extract with.
    if (folder.isEmpty() || kind == 0) return {};
    QString name = NameFromNative(member->Name());
    name.replace(u'\\', u'/');
    // Only the last part of the member's path is kept, as that is the name the copy has in the
    // folder.
    name = name.mid(name.lastIndexOf(u'/') + 1);
    if (name.isEmpty()) return {};
    // The catalog may keep the name in another letter case than the archive (the name case
    // rule): the copy is looked for ignoring case. One left from another archive must not
    // pass for this one's.
    const std::string native = NativeString(name);
    RemoveNativeFile(PathBelow(folder, native));
    const QString archivePath =
        PathOnMedium(workspace.Drives(), drive, ItemPath(archive->Data, true, true));
    const bool done = ExtractFiles(workspace, {.ArchiveKind = kind,
                                               .Archive = archivePath,
                                               .Destination = folder,
                                               .FileSpec = NameFromNative(member->Name()),
                                               .Temporary = true,
                                               .Silent = true});
    const QString copy = PathBelow(folder, native);
    // The extractor's result and the copy's presence are both needed.
    return done && NativeIsFile(copy) ? copy : QString();
}

} // namespace

std::string DescFileShownText(std::string bytes, bool convert)
{
    // A read that filled the limit counts as cut, even when the file is exactly that long.
    const bool truncated = bytes.size() >= DescFileReadLimit;
    for (char& c : bytes)
        if (c == '\0') c = char(255);
    if (convert && !ReadsAsUtf8(bytes, truncated)) bytes = MapBoxCharacters(bytes);
    if (truncated) {
        // The marker goes on a line of its own.
        if (!bytes.empty() && bytes.back() != '\n') bytes += "\r\n";
        bytes += TruncatedLine;
    }
    return bytes;
}

std::string ReadDescriptionFile(TWorkspace& workspace, const QString& drive, TFileRec* file,
                                bool convert)
{
    if (!file || !file->Node) return std::string(ReadErrorLine);
    if (IsArchiveMember(file)) {
        const QString copy = ExtractMember(workspace, drive, file);
        if (copy.isEmpty()) return std::string(ExtractFailedLine);
        return ReadShown(copy, convert);
    }
    const std::string folder = ItemPath(file, true, true);
    const std::string path =
        (folder == "\\" ? std::string() : folder) + '\\' + std::string(file->Name());
    return ReadShown(PathOnMedium(workspace.Drives(), drive, path), convert);
}

} // namespace quorvex
