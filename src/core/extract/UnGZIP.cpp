#include "extract/UnGZIP.h"

#include "archive/ArchiveSource.h"
#include "archive/GzipDirectory.h"
#include "base/ArchiveErrors.h"
#include "base/ByteOrder.h"
#include "decompress/DecodeErrors.h"
#include "decompress/Inflate.h"
#include "decompress/MethodCodes.h"
#include "decompress/StoredCopy.h"
#include "extract/MemberListing.h"

#include <QDir>

namespace quorvex
{

namespace
{

constexpr int64_t TrailerLength = 8;

// Counts what the decoder takes from the file, so that the next member can be found.
class TCountingSource : public IByteSource
{
public:
    explicit TCountingSource(IByteSource& inner) : m_inner(inner) {}
    size_t Read(uint8_t* dest, size_t size) override
    {
        const size_t got = m_inner.Read(dest, size);
        m_taken += got;
        return got;
    }
    uint64_t Taken() const { return m_taken; }

private:
    IByteSource& m_inner;
    uint64_t m_taken = 0;
};

} // namespace

TUnGZIP::TUnGZIP()
{
    m_decoderErrorsShown = true;
}

void TUnGZIP::ExtractMembers(QFile& archive)
{
    const TMemberListing listing = ListArchiveMembers(ArchiveFile());
    if (listing.Members.empty()) Fail(listing.Error ? listing.Error : E_BADFILEHEADER);
    const TListedMember& first = listing.Members.front();
    const TMemberExtent& x = first.Extent;

    TMemberData m;
    m.StoredName = first.Member.MemberName;
    m.MemberDate = first.Member.MemberDate;
    if (x.Check != TMemberCheck::None) { // a gzip stream
        if (x.Flags & TGzipHeader::FlagHeaderCrc) Fail(E_MULTIPARTGZIP);
        if (x.Flags & TGzipHeader::FlagEncrypted) Fail(E_PASSWORDPROTECTED);
        if (x.DataPos < 0 || x.DataPos > archive.size() - TrailerLength) Fail(E_READ);
        m = DataOf(first, archive);
        m.Method = ZipDecodeMethod(x.Method == 0 || x.Method == 8 ? x.Method : -1);
        // Members after the first add to the output: its size is known only at the end.
        m.LimitOutput = false;
    } else {
        m.DataPos = x.DataPos;
        m.PackedSize = m.UnpackedSize = archive.size() - x.DataPos;
        m.Method = std::nullopt;
    }
    // One member: the file specification is not consulted.
    const QString spec = m_fileSpec;
    m_fileSpec = QStringLiteral("*");
    try {
        ExtractMember(m, archive);
    } catch (...) {
        m_fileSpec = spec;
        throw;
    }
    m_fileSpec = spec;
    // A member kept because its file exists was dealt with: there was something to do.
    if (m_unpacked == 0 && m_kept == 0) Fail(E_NOTHINGTODO);
}

// The members one after the other into the one output file, each checked against its own
// trailer; what follows the last member and is no member header is left alone, as gzip does.
int TUnGZIP::DecodeMember(const TMemberData& member, QFile& archive, TDecodeSink& sink)
{
    if (!member.Method) return ecUnsupportedMethod;
    TArchiveSource headers;
    if (!headers.Open(QDir::fromNativeSeparators(ArchiveFile()))) return ecReadError;
    const int64_t size = archive.size();
    m_membersPassed = true;
    int64_t dataPos = member.DataPos;
    TDecodeMethod method = *member.Method;
    for (;;) {
        if (!archive.seek(dataPos)) return ecReadError;
        TDeviceSource file(archive, size - dataPos);
        TCountingSource counted(file);
        sink.RestartCheck();
        int64_t end = 0;
        if (method == TDecodeMethod::Deflate) {
            size_t unused = 0;
            if (const int error = Inflate(counted, sink, unused)) return error;
            end = dataPos + int64_t(counted.Taken()) - int64_t(unused);
        } else { // stored: the data runs up to the trailer at the end of the file
            TDeviceSource data(archive, size - TrailerLength - dataPos);
            if (const int error = StoredCopy(data, sink, size - TrailerLength - dataPos))
                return error;
            end = size - TrailerLength;
        }
        uint8_t trailer[TrailerLength];
        if (!ReadAt(archive, end, trailer, sizeof trailer)) return ecReadError;
        if (GetU32(trailer) != sink.CheckValue()) m_membersPassed = false;
        TGzipHeader next;
        const int64_t nextPos = end + TrailerLength;
        if (!ReadGzipHeader(headers, nextPos, next) || !next.Stream) return ecNone;
        if (next.Flags & (TGzipHeader::FlagHeaderCrc | TGzipHeader::FlagEncrypted) ||
            next.DataPos < 0 || (next.Method != 0 && next.Method != 8))
            return ecBadFileHeader;
        dataPos = next.DataPos;
        method = next.Method == 8 ? TDecodeMethod::Deflate : TDecodeMethod::Stored;
    }
}

// Each member was checked against its own trailer: the last bytes of the file are that of
// the last member only, or bytes that follow it.
bool TUnGZIP::ChecksPassed(const TMemberData&, uint32_t) const
{
    return m_membersPassed;
}

} // namespace quorvex
