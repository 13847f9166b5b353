/*
 * Drives one extraction for every format built on TUnBase: Extract checks and opens the archive,
 * resets the per-call counters and hands the open file to the format's ExtractMembers. The format
 * then calls ExtractMember for each member it found. ExtractMember picks the output name, runs the
 * OnFileExists and OnBegin events and calls WriteMember, which decodes through DecodeMember into a
 * protected output file and commits it. Counters and the set of written names live on the object
 * and are reset at the start of each Extract.
 */
#include "extract/UnBase.h"

#include "base/ArchiveErrors.h"
#include "archive/Wildcard.h"
#include "decompress/ByteSource.h"
#include "decompress/DecodeErrors.h"
#include "decompress/DecodeSink.h"
#include "extract/MemberListing.h"
#include "extract/OutputPath.h"
#include "platform/NativeNames.h"
#include "platform/Prompt.h"
#include "platform/SafeOutputFile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace quorvex
{

namespace
{

// TDateTime (days since 30 December 1899, local) to a file time.
QDateTime FileTimeOf(double dateTime)
{
    // Whole days are added first and the fraction as milliseconds, so 1.5 gives 31 December 1899
    // 12:00; -0.25 floors to -1 with fraction 0.75, giving 29 December 1899 18:00.
    const QDateTime origin(QDate(1899, 12, 30), QTime(0, 0), Qt::LocalTime);
    const double days = std::floor(dateTime);
    const qint64 ms = qint64(std::llround((dateTime - days) * 86400000.0));
    return origin.addDays(qint64(days)).addMSecs(ms);
}

// Any check kind other than the two CRCs maps to None, which makes ChecksPassed accept the data
// unchecked.
TCheckKind CheckKindOf(TMemberCheck check)
{
    switch (check) {
    case TMemberCheck::Crc16:
        return TCheckKind::Crc16;
    case TMemberCheck::Crc32:
        return TCheckKind::Crc32;
    default:
        return TCheckKind::None;
    }
}

} // namespace

bool ReadAt(QFile& file, int64_t offset, void* dest, int64_t size)
{
    // The size is compared with what remains after offset rather than adding offset and size, so
    // no sum can overflow; a negative offset or size is refused before any seek.
    if (offset < 0 || size < 0 || offset > file.size() || size > file.size() - offset) return false;
    if (!file.seek(offset)) return false;
    return file.read(static_cast<char*>(dest), size) == size;
}

void TUnBase::SetFileSpec(const QString& spec)
{
    QString s = spec;
    s.replace(u'/', u'\\');
    const qsizetype slash = s.lastIndexOf(u'\\');
    m_fileSpec = slash >= 0 ? s.mid(slash + 1) : s;
}

QString TUnBase::OutputName(const std::string& storedName) const
{
    return ExtractOutputPath(storedName, ExtractDir, ArchiveFile(), UseStoredDirs);
}

bool TUnBase::MatchesSpec(const QString& outName) const
{
    return WildcardMatch(NativeString(QFileInfo(outName).fileName()), NativeString(m_fileSpec));
}

void TUnBase::Extract()
{
    // Fail throws, so a missing name or a refused type ends the call before OnActivate fires.
    if (ArchiveFile().isEmpty()) Fail(E_FILENAME);
    if (!AcceptsType(ArcType())) Fail(E_UNSUPPORTEDARCHIVE);
    QFile archive;
    if (!OpenNative(archive, QDir::fromNativeSeparators(ArchiveFile()), QIODevice::ReadOnly))
        Fail(E_OPEN);

    // ProgressNotify picks the progress step: Ten (1) gives 5 * 2 = 10 percent, Five (0) gives 5.
    m_progressStep = 5 * (int(ProgressNotify) + 1);
    m_unpacked = 0;
    m_matched = 0;
    m_kept = 0;
    m_written.clear();
    // OnActivate fires only after the archive opened; the guard below is built after it, so
    // OnDeactivate pairs with it and still fires when ExtractMembers throws.
    if (OnActivate) OnActivate(*this);
    struct TDeactivate {
        TUnBase& self;
        ~TDeactivate()
        {
            if (self.OnDeactivate) self.OnDeactivate(self);
        }
    } deactivate{*this};
    ExtractMembers(archive);
}

int TUnBase::DecodeMember(const TMemberData& member, QFile& archive, TDecodeSink& sink)
{
    if (!member.Method) return ecUnsupportedMethod;
    if (!archive.seek(member.DataPos)) return ecReadError;
    TDeviceSource source(archive, member.PackedSize);
    TDecodeRequest request;
    request.method = *member.Method;
    request.unpackedSize = member.UnpackedSize;
    request.zipFlags = member.ZipFlags;
    return Decompress(request, source, sink);
}

QString TUnBase::FreeNameBeside(const QString& outName) const
{
    const qsizetype slash = outName.lastIndexOf(u'/');
    const qsizetype dot = outName.lastIndexOf(u'.');
    // The suffix goes before the last dot only if that dot lies inside the file-name part and does
    // not start it: "C:/out/a.txt" gives "C:/out/a (2).txt", while ".profile" or "dir.x/file" get
    // " (2)" at the end.
    const qsizetype cut = dot > slash + 1 ? dot : outName.size();
    // The count has no upper limit; it stops at the first name that is neither in m_written nor
    // present on disk.
    for (int n = 2;; ++n) {
        const QString name = outName.left(cut) + QStringLiteral(" (%1)").arg(n) + outName.mid(cut);
        if (!m_written.contains(name) && !NativeExists(name)) return name;
    }
}

// The member as the listing's walk found it, its data checked to lie inside the file.
TMemberData TUnBase::DataOf(const TListedMember& listed, QFile& archive)
{
    const TMemberExtent& x = listed.Extent;
    // PackedSize is unsigned and is compared with the bytes left after DataPos, so a huge stored
    // size fails here and is never narrowed to a negative int64.
    if (x.DataPos < 0 || x.DataPos > archive.size() ||
        x.PackedSize > uint64_t(archive.size() - x.DataPos))
        Fail(E_READ);
    TMemberData m;
    m.StoredName = listed.Member.MemberName;
    m.DataPos = x.DataPos;
    m.PackedSize = int64_t(x.PackedSize);
    // An unpacked size above INT64_MAX is clamped to INT64_MAX.
    m.UnpackedSize = int64_t(std::min<uint64_t>(x.UnpackedSize, uint64_t(INT64_MAX)));
    m.Check = CheckKindOf(x.Check);
    m.StoredCheck = x.StoredCheck;
    m.MemberDate = listed.Member.MemberDate;
    return m;
}

bool TUnBase::ExtractMember(const TMemberData& member, QFile& archive)
{
    QString outName = OutputName(member.StoredName);
    if (outName.isEmpty()) return false;
    if (!MatchesSpec(outName)) return false;
    // A second member landing on a name this call has written goes beside it, never over it.
    if (m_written.contains(outName)) outName = FreeNameBeside(outName);

    bool accept = true;
    bool extract = true;
    // A symbolic link counts as an existing file, dangling or not.
    auto askExists = [&] {
        if (OnFileExists && EntryExists(NativeString(outName)))
            OnFileExists(*this, outName, accept);
        // m_kept counts refusals only; after a refused file no decode takes place.
        if (!accept) ++m_kept;
    };
    auto begin = [&] {
        ++m_matched;
        if (OnBegin) OnBegin(*this, outName, m_matched, extract);
    };
    // In ARC order, refusing in OnBegin ends the whole call with E_SKIPPED, and m_matched has
    // already counted the member. In the other order, OnBegin is reached only for members whose
    // existing file was accepted, and a refusal there just skips the member.
    if (m_arcOrder) {
        begin();
        if (!extract) Fail(E_SKIPPED);
        askExists();
        if (!accept) return false;
    } else {
        askExists();
        if (!accept) return false;
        begin();
        if (!extract) return false;
    }

    uint32_t computed = 0;
    int decodeError = ecNone;
    if (!WriteMember(member, archive, outName, computed, decodeError)) return false;
    // A member whose data could not be decoded was not written: it fails with its error.
    if (decodeError != ecNone) {
        Report(decodeError);
        return false;
    }
    // Only a fully decoded member is recorded, so FreeNameBeside may reuse a name whose decode
    // failed.
    m_written.insert(outName);
    ++m_unpacked;
    const bool pass = ChecksPassed(member, computed);
    if (!pass) {
        // Under ARC order a CRC mismatch ends the call. The file is already committed and counted
        // in m_unpacked at that point. Other formats report the mismatch and go on, and OnEnd then
        // receives pass false.
        if (m_arcOrder) Fail(E_CRCCHECK);
        Report(E_CRCCHECK);
    }
    if (OnEnd) OnEnd(*this, outName, pass);
    return true;
}

bool TUnBase::OpenOutput(TSafeOutputFile& file, const QString& outName, bool byName)
{
    const QString root = ExtractOutputRoot(ExtractDir, ArchiveFile());
    // Everything after the root is passed as a relative path, so the safe-output code can resolve
    // each folder part below it.
    if (!outName.startsWith(root)) Fail(E_FILENAME);
    const std::string base = NativeString(root);
    const std::string relative = NativeString(outName.mid(root.size()));
    // Reserve only names the file for code that writes it itself; Create makes it and opens a
    // handle for WriteMember.
    switch (byName ? file.Reserve(base, relative) : file.Create(base, relative)) {
    case TSafeOutcome::Ok:
        return true;
    case TSafeOutcome::LinkInPath:
        ReportError(E_LINKINPATH, NameFromNative(file.Folder().Problem()),
                    NameFromNative(file.Folder().LinkTarget()));
        return false;
    default:
        // The destination refused the file: a write error, not a file gone from the medium.
        Fail(E_WRITE);
    }
}

bool TUnBase::WriteMember(const TMemberData& member, QFile& archive, const QString& outName,
                          uint32_t& computed, int& decodeError)
{
    TSafeOutputFile file;
    if (!OpenOutput(file, outName)) return false;
    QFile out;
    if (!out.open(file.Handle(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) Fail(E_OPEN);

    TDeviceWriter writer(out);
    TDecodeSink sink(writer, member.Check);
    const bool stored = member.Method && *member.Method == TDecodeMethod::Stored;
    // Stored members report every percent, decoded ones every m_progressStep percent.
    sink.SetProgress(member.UnpackedSize, stored ? 1 : m_progressStep, [&](uint8_t percent) {
        if (OnProgress) OnProgress(*this, outName, percent);
    });
    // Damaged data can describe far more output than the member holds.
    if (member.LimitOutput && member.UnpackedSize >= 0 && member.Check != TCheckKind::None)
        sink.SetOutputLimit(member.UnpackedSize);
    decodeError = DecodeMember(member, archive, sink);
    if (decodeError != ecNone) {
        // Formats that do not show decoder errors end the call here. ZIP and gzip keep going and
        // only inform the user through Prompt when ShowDecoderErrors is on.
        if (!m_decoderErrorsShown) Fail(decodeError);
        if (ShowDecoderErrors && Prompt)
            Prompt->Inform(QStringLiteral("Information"),
                           QString::fromUtf8(ArchiveErrorText(decodeError)),
                           TPromptIcon::Information);
    }
    computed = sink.CheckValue();
    // The check value is read and the data flushed before the early return, so a decode error
    // still surfaces write failures.
    if (!out.flush()) Fail(E_WRITE);
    // What could not be unpacked leaves no file, and the one it would have replaced stays.
    if (decodeError != ecNone) return true;
    // Time and permissions are set through the open handle before close; a MemberDate of 0 keeps
    // the time the write gave the file.
    if (SetDateTo == TSetDate::OrigDate && member.MemberDate > 0)
        out.setFileTime(FileTimeOf(member.MemberDate), QFileDevice::FileModificationTime);
    // Bit 0x01 of the DOS attributes is the read-only bit. Its write permissions are dropped for
    // everyone.
    if (member.DosAttributes & 0x01)
        out.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                           QFileDevice::ReadOther);
    out.close();
    if (out.error() != QFileDevice::NoError) Fail(E_CLOSE);
    // Commit comes only after a clean close, so the member's name is given only to complete
    // output.
    if (file.Commit() != TSafeOutcome::Ok) Fail(E_WRITE);
    return true;
}

} // namespace quorvex
