/*
 * Lists the files of a cabinet and then follows its set. Setup reads the cabinet header at the
 * detected start. StartCabinet points the cursor at the first file entry. ReadHeader reports one
 * entry at a time, counting down the file count, and once the count reaches 0 NextCabinet opens
 * the cabinet named as next in the header. The visited set, keyed by case-folded path, ends a set
 * that names a cabinet again and caps how many cabinets are opened. A missing next cabinet is
 * fatal; one with a bad header is reported and ends the listing.
 */
#include "CabDirectory.h"

#include "base/ArchiveErrors.h"
#include "ArchiveSource.h"

#include "platform/NativeNames.h"

#include <QDir>
#include <QFileInfo>

namespace quorvex
{

namespace
{

// This caps the cabinets opened by one listing, counted through m_visited.
constexpr size_t MaxCabinets = 1000;

} // namespace

QString TCabDirectory::FindInFolder(const QString& archiveFile, const std::string& name)
{
    const QString wanted = NameFromNative(name);
    // Names that contain a path separator are refused, so only the archive's own folder is
    // searched.
    if (wanted.isEmpty() || wanted.contains(u'\\') || wanted.contains(u'/')) return {};
    const QDir dir = QFileInfo(QDir::fromNativeSeparators(archiveFile)).dir();
    // An exact match is taken before the case-insensitive scan runs.
    if (NativeIsFile(dir.filePath(wanted))) return QDir::toNativeSeparators(dir.filePath(wanted));
    QString found;
    for (const QString& entry : dir.entryList(QDir::Files)) {
        if (entry.compare(wanted, Qt::CaseInsensitive) != 0) continue;
        if (!found.isEmpty()) return {}; // two candidates: neither is taken
        found = QDir::toNativeSeparators(dir.filePath(entry));
    }
    return found;
}

void TCabDirectory::Setup(TListingHost& host, TListingCursor& cursor)
{
    // StartOffset - 1 gives the 0-based position of the first cabinet's header; a bad header there
    // is fatal.
    if (const int error =
            TCabHeaders::ReadCabinet(host.Source(), host.State().StartOffset - 1, m_cabinet))
        host.Fail(error);
    // The first cabinet counts as visited, so a set that names it again ends there.
    m_visited.insert(host.State().ArchiveFile.toCaseFolded());
    StartCabinet(host, cursor);
}

void TCabDirectory::StartCabinet(TListingHost& host, TListingCursor& cursor)
{
    // E is the size of the volume now open, so it is set again for each cabinet.
    cursor.E = host.Source().Size();
    // FirstFile counts from the cabinet's own start, which is not 0 when other data precede the
    // cabinet.
    cursor.P = m_cabinet.Start + m_cabinet.FirstFile;
    m_filesLeft = m_cabinet.FileCount;
    // A cabinet with no file entries moves straight on to the next one.
    if (m_filesLeft == 0) NextCabinet(host, cursor);
}

void TCabDirectory::ReadHeader(TListingHost& host, TListingCursor& cursor, int64_t headerPos,
                               std::span<const uint8_t>)
{
    TCabFile f;
    // Running out of the count, or meeting an entry that cannot be read, ends the listing even
    // when E has not been reached.
    if (m_filesLeft <= 0 || !TCabHeaders::ReadFile(host.Source(), headerPos, f)) {
        cursor.End();
        return;
    }
    --m_filesLeft;
    TArchiveMember& m = host.Member();
    m.MemberName = BackslashPath(f.Name);
    m.PackedSize = m.UnpackedSize = int32_t(f.Size);
    m.MemberDate = DosDateTimeToDateTime(uint32_t(f.Date) << 16 | f.Time);
    // A cabinet's folders may be compressed differently: the file's own folder decides.
    const size_t folder = f.FolderIndex(m_cabinet);
    // A folder index past the folder list falls back to folder 0, which exists because ReadCabinet
    // stores at least one folder.
    m.Method =
        int16_t(m_cabinet.Folders[folder < m_cabinet.Folders.size() ? folder : 0].CompressionType);
    m.MethodName = TCabHeaders::MethodName(uint16_t(m.Method));
    m.VersionMadeBy = m_cabinet.VersionMinor;
    m.VersionNeeded = m_cabinet.VersionMajor;
    m.InternalAttr = int16_t(f.Attributes);
    m.ExternalAttr = f.Attributes;
    host.ReportMember(headerPos);
    cursor.P = f.NextPos;
    // The last entry of this cabinet moves on to the next cabinet before the loop reads again.
    if (m_filesLeft == 0) NextCabinet(host, cursor);
}

void TCabDirectory::NextCabinet(TListingHost& host, TListingCursor& cursor)
{
    if (!m_cabinet.HasNext() || m_visited.size() >= MaxCabinets) {
        cursor.End();
        return;
    }
    TArchiveState& state = host.State();
    // These copies are taken because ReadCabinet below overwrites m_cabinet.
    const std::string nextName = m_cabinet.NextCabinet;
    const std::string disk = m_cabinet.NextDisk;
    const QString shownName = QString::fromLocal8Bit(nextName.c_str());
    QString next = FindInFolder(state.ArchiveFile, nextName);
    // When the cabinet is not in the folder, the host is notified with the cabinet and disk names,
    // and the folder is searched once more.
    if (next.isEmpty()) {
        host.Notify(E_NEXTVOLUME, shownName, disk);
        next = FindInFolder(state.ArchiveFile, nextName);
    }
    // For a missing cabinet, or one already visited, the first volume is reopened before the
    // listing ends; only the missing case is fatal.
    if (next.isEmpty() || m_visited.count(next.toCaseFolded())) {
        host.OpenVolume(state.ArchiveFile);
        if (next.isEmpty()) host.Fail(E_FILENOTFOUND);
        cursor.End();
        return;
    }
    // The first volume is reopened before the fatal read error.
    if (!host.OpenVolume(next)) {
        host.OpenVolume(state.ArchiveFile);
        host.Fail(E_READ);
    }
    m_visited.insert(next.toCaseFolded());
    // A later cabinet's header is read at offset 0 of its own file.
    if (TCabHeaders::ReadCabinet(host.Source(), 0, m_cabinet) != 0) {
        host.Notify(E_BADFILEHEADER, shownName, disk);
        cursor.End();
        return;
    }
    StartCabinet(host, cursor);
}

} // namespace quorvex
