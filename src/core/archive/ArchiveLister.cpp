/*
 * Runs the listing. Activate opens the archive, builds the format's directory reader and loops
 * over fixed-length headers, while the reader calls back through THost to report members, pass
 * entries over, open further volumes or fail. Failures go through RaiseError and are caught in
 * Activate, which closes the source and fires OnDeactivate once the listing has activated. The
 * member and extent are reset before each header.
 */
#include "ArchiveLister.h"

#include "base/ArchiveErrors.h"
#include "Wildcard.h"

#include "platform/NativeNames.h"

#include <QDir>

#include <climits>
#include <new>
#include <vector>

namespace quorvex
{

namespace
{

int32_t WrappingAdd(int32_t a, int32_t b)
{
    // Adds in unsigned arithmetic, so totals past INT32_MAX wrap around instead of overflowing a
    // signed value; e.g. 2147483647 + 1 gives -2147483648.
    return int32_t(uint32_t(a) + uint32_t(b));
}

} // namespace

TArchiveLister::TArchiveLister() = default;
TArchiveLister::~TArchiveLister() = default;

void TArchiveLister::SetFileSpec(const QString& spec)
{
    QString s = spec;
    s.replace(u'/', u'\\');
    m_fileSpec = NativeString(s.mid(s.lastIndexOf(u'\\') + 1));
}

void TArchiveLister::SetZipCmntBufSize(int size)
{
    m_zipCmntBufSize = std::clamp(size, 0, 32767);
}

void TArchiveLister::ResetMember()
{
    TArchiveMember& m = m_member;
    m.MemberName.clear();
    m.MethodName.clear();
    m.MemberComment.clear();
    m.PackedSize = m.UnpackedSize = 0;
    m.Ratio = 0;
    m.CRC = 0;
    m.MemberDate = NullArchiveDate;
    m.Method = m.VersionMadeBy = m.VersionNeeded = m.InternalAttr = 0;
    m.ExternalAttr = 0;
    m.CompressOption = 0;
    m_extent = TMemberExtent();
}

bool TArchiveLister::Activate()
{
    if (m_state.ArchiveFile.isEmpty()) return true;
    // Closes the source when Activate returns and when an exception leaves it.
    struct TCloser {
        TArchiveSource& Source;
        ~TCloser() { Source.Close(); }
    } closer{m_source};
    bool activated = false;
    bool ok = true;
    try {
        RunListing(activated);
    } catch (const E_RAISE&) { // the reader's own failure, gone to OnError already
        ok = false;
    } catch (const std::bad_alloc&) {
        ReportError(E_OUTOFMEMORY, m_state.VolumeFileName, QStringLiteral("0"));
        ok = false;
    } catch (...) { // an event handler's own exception is its caller's business
        if (activated && OnDeactivate) OnDeactivate(*this);
        throw;
    }
    // OnDeactivate pairs with OnActivate: it fires only once the source has opened, after both
    // success and a caught error.
    if (activated && OnDeactivate) OnDeactivate(*this);
    return ok;
}

void TArchiveLister::RunListing(bool& activated)
{
    // These checks come before the source opens, so their failures fire neither OnActivate nor
    // OnDeactivate.
    if (!OnRead) Fail(E_NOONREAD, "0");
    if (m_state.ArcType == atNA || m_state.ArcType == atUnknown) Fail(E_UNKNOWNFILETYPE, "0");
    if (m_state.ArcType == atFileError) Fail(E_HEADERID, "0");
    std::unique_ptr<TDirectoryReader> reader = MakeDirectoryReader(m_state.ArcType);
    if (!reader) Fail(E_UNSUPPORTEDARCHIVE, "0");
    m_state.VolumeFileName = m_state.ArchiveFile;
    if (!m_source.Open(QDir::fromNativeSeparators(m_state.ArchiveFile))) Fail(E_READ, "0");
    activated = true;
    if (OnActivate) OnActivate(*this);
    m_state.MemberCount = 0;
    m_state.TotalPacked = m_state.TotalUnpacked = 0;
    m_state.ArchiveComment.clear();
    ResetMember();

    TListingCursor cursor;
    reader->Setup(m_host, cursor);
    const size_t headerLength = reader->HeaderLength();
    std::vector<uint8_t> header(headerLength);
    // Loops while a whole header still fits before the end position the reader set; a reader that
    // moves P to E ends the loop without failing the back-step check.
    while (cursor.P + int64_t(headerLength) < cursor.E) {
        const int64_t pos = cursor.P;
        if (!m_source.ReadExact(pos, header.data(), headerLength)) Fail(E_READ, "0");
        cursor.P += int64_t(headerLength);
        ResetMember();
        const int generation = m_volumeGeneration;
        reader->ReadHeader(m_host, cursor, pos, header);
        // A header that points back at itself or before would list forever (a new volume
        // starts its own positions).
        if (generation == m_volumeGeneration && cursor.P <= pos && cursor.P != cursor.E)
            Fail(E_BADFILEHEADER, "0");
    }
    reader->Finish(m_host);
    if (OnTotals) {
        // Before OnTotals, the member's Ratio holds the ratio of the whole archive's totals.
        m_member.Ratio =
            CompressionRatio(uint32_t(m_state.TotalPacked), uint32_t(m_state.TotalUnpacked));
        OnTotals(*this, m_state.MemberCount);
    }
}

void TArchiveLister::ReportMember(int64_t headerOffset)
{
    TArchiveMember& m = m_member;
    // Members that do not match are skipped: not counted, not in the totals, and no events fire.
    if (!WildcardMatch(m.MemberName, m_fileSpec)) return;
    ++m_state.MemberCount;
    m_state.TotalPacked = WrappingAdd(m_state.TotalPacked, m.PackedSize);
    m_state.TotalUnpacked = WrappingAdd(m_state.TotalUnpacked, m.UnpackedSize);
    m.Ratio = CompressionRatio(uint32_t(m.PackedSize), uint32_t(m.UnpackedSize));
    if (OnReadBegin) OnReadBegin(*this);
    m_extent.HeaderPos = headerOffset;
    OnRead(*this, SaturatedSize(uint64_t(headerOffset)), m_state.MemberCount);
    if (OnReadEnd) OnReadEnd(*this);
    m.MemberComment.clear();
}

void TArchiveLister::PassOver(int64_t headerOffset)
{
    if (!OnPassOver) return;
    m_extent.HeaderPos = headerOffset;
    OnPassOver(*this, SaturatedSize(uint64_t(headerOffset)), m_state.MemberCount);
}

void TArchiveLister::Fail(int code, const std::string& volumeId)
{
    RaiseError(code,
               m_state.VolumeFileName.isEmpty() ? m_state.ArchiveFile : m_state.VolumeFileName,
               QString::fromStdString(volumeId));
}

bool TArchiveLister::OpenVolume(const QString& fileName)
{
    m_source.Close();
    // The generation is bumped before opening, so even a failed attempt counts as a volume change.
    ++m_volumeGeneration;
    if (!m_source.Open(QDir::fromNativeSeparators(fileName))) return false;
    m_state.VolumeFileName = fileName;
    // ArchiveSize is capped at INT32_MAX for files of 2 GiB or more.
    m_state.ArchiveSize = int32_t(std::min<int64_t>(m_source.Size(), INT32_MAX));
    return true;
}

void TArchiveLister::THost::Notify(int code, const QString& fileName, const std::string& volumeId)
{
    // Reports without throwing, so the reader carries on after the report.
    m_owner.ReportError(code, fileName, QString::fromStdString(volumeId));
}

} // namespace quorvex
