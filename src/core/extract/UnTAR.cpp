#include "extract/UnTAR.h"

#include "archive/TarHeader.h"
#include "base/ArchiveErrors.h"
#include "decompress/DecodeErrors.h"
#include "extract/MemberListing.h"
#include "extract/OutputPath.h"
#include "platform/NativeNames.h"
#include "platform/SafeOutputFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

namespace quorvex
{

namespace
{

constexpr uint8_t HardLinkType = '1';

} // namespace

void TUnTAR::ExtractMembers(QFile& archive)
{
    const TMemberListing listing = ListArchiveMembers(ArchiveFile());
    const bool oneMember = !FileSpec().contains(u'*');
    // A hard link carries no data of its own: it gets the data of the entry it names.
    std::map<std::string, const TListedMember*> byName;
    for (const TListedMember& listed : listing.Members) {
        if (!listed.Listed) continue;
        const TListedMember* source = &listed;
        if (listed.Extent.Method == HardLinkType && listed.Extent.PackedSize == 0) {
            if (auto it = byName.find(listed.Extent.LinkTarget); it != byName.end())
                source = it->second;
        }
        byName[WithoutDotPrefix(listed.Member.MemberName)] = source;
        // A member cut short by the end of the file is listed but not unpacked.
        const TMemberExtent& x = source->Extent;
        if (x.PackedSize > uint64_t(std::max<int64_t>(archive.size() - x.DataPos, 0))) break;
        TMemberData m = DataOf(*source, archive);
        m.StoredName = listed.Member.MemberName;
        m.MemberDate = listed.Member.MemberDate;
        m.Method = TDecodeMethod::Stored;
        m_sparse = &source->Extent.Sparse;
        const bool unpacked = ExtractMember(m, archive);
        m_sparse = nullptr;
        if (unpacked && oneMember) return;
    }
    if (listing.Error) Fail(listing.Error);
    if (UseStoredDirs) CreateStoredFolders(listing);
}

// The data of a sparse member is its runs one after the other; the holes between them come
// out as zeros.
int TUnTAR::DecodeMember(const TMemberData& member, QFile& archive, TDecodeSink& sink)
{
    if (!m_sparse || m_sparse->empty()) return TUnBase::DecodeMember(member, archive, sink);
    if (!archive.seek(member.DataPos)) return ecReadError;
    static const std::vector<uint8_t> zeros(DecodeBlockSize, 0);
    std::vector<uint8_t> buffer(DecodeBlockSize);
    auto fillTo = [&](uint64_t offset) {
        while (uint64_t(sink.BytesDone()) < offset) {
            const uint64_t n =
                std::min<uint64_t>(offset - uint64_t(sink.BytesDone()), zeros.size());
            sink.Write(zeros.data(), size_t(n));
        }
    };
    try {
        for (const TSparseRun& run : *m_sparse) {
            fillTo(run.Offset);
            for (uint64_t left = run.Length; left > 0;) {
                const qint64 want = qint64(std::min<uint64_t>(left, buffer.size()));
                if (archive.read(reinterpret_cast<char*>(buffer.data()), want) != want)
                    return ecReadError;
                sink.Write(buffer.data(), size_t(want));
                left -= uint64_t(want);
            }
        }
        fillTo(uint64_t(member.UnpackedSize));
    } catch (...) {
        return CurrentDecodeErrorCode();
    }
    return ecNone;
}

// The listing passes folder entries over; with stored folders they are made, empty ones too.
void TUnTAR::CreateStoredFolders(const TMemberListing& listing)
{
    const QString root = QDir::fromNativeSeparators(ExtractDir);
    if (root.isEmpty()) return;
    const QString base = ExtractOutputRoot(ExtractDir, ArchiveFile());
    for (const TListedMember& entry : listing.Members) {
        if (entry.Listed || !entry.Extent.Folder) continue;
        // The folder of a file inside it, so that the usual name rules apply.
        const QString inside = OutputName(entry.Member.MemberName + "\\x");
        if (!inside.startsWith(base)) continue;
        const QString folder = QFileInfo(inside.mid(base.size())).path();
        TSafeFolder made; // a link in the way is left alone
        made.Open(NativeString(base), NativeString(folder));
    }
}

} // namespace quorvex
