/*
 * RAR extraction through the unrar library, when built with it. Extract opens the archive,
 * registers plain-function callbacks and reads headers one by one. It matches each one against
 * MemberList or the upper-cased FileSpec and asks the same events as the other formats. Each
 * wanted file is unpacked into a TSafeOutputFile temporary that is committed afterwards. The
 * callbacks reach the object through CurrentRar, which is set before the archive is opened and
 * cleared when the handle guard is destroyed. Without the library, Extract always fails with
 * E_UNSUPPORTEDARCHIVE.
 */
#include "extract/UnRAR.h"

#include "base/ArchiveErrors.h"
#include "platform/Progress.h"
#include "extract/ExtractFiles.h"
#include "extract/OutputPath.h"
#include "extract/RarPattern.h"
#include "platform/NativeNames.h"
#include "platform/SafeOutputFile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <vector>

#ifdef QUORVEX_HAVE_UNRAR
#define _UNIX
#include <unrar/dll.hpp>
#endif

namespace quorvex
{

namespace
{

constexpr unsigned CommentBufferSize = 65536;
constexpr unsigned MinUnpackVersion = 20;

// The library calls plain functions; only one RAR extraction runs at a time.
TUnRAR* CurrentRar = nullptr;

// Separators become "\" so that stored names compare with MemberList entries, which get the same
// treatment.
QString StoredNameOf(const char* name)
{
    QString s = NameFromNative(name);
    s.replace(u'/', u'\\');
    return s;
}

} // namespace

TUnRAR::TUnRAR()
{
    ProgressNotify = TProgressNotify::Five;
}

int TUnRAR::MapResult(int result)
{
    // Converts unrar's result codes to archive error codes; 0 means nothing to raise, and any code
    // not listed becomes E_UNSUPPORTEDARCHIVE.
    switch (result) {
    case 0:
    case 10:
        return 0;
    case 11:
    case 20:
        return E_OUTOFMEMORY;
    case 12:
        return E_INVALIDCODE;
    case 14:
        return E_UNKNOWNFILETYPE;
    case 15:
        return E_OPEN;
    case 16:
    case 19:
        return E_WRITE;
    case 17:
        return E_CLOSE;
    case 18:
        return E_READ;
    default:
        return E_UNSUPPORTEDARCHIVE;
    }
}

void TUnRAR::FailRar(int code)
{
    // The error is first reported to OnError, then raised with the same title and file.
    ReportError(code, QStringLiteral("RAR Error"), ArchiveFile());
    RaiseError(code, QStringLiteral("RAR Error"), ArchiveFile());
}

int TUnRAR::OnData(int size)
{
    // Each chunk is clamped to the member size before it is added, and the percentage is clamped
    // again: a 100-byte member that gets chunks of 60 and 60 reaches done = 120, shown as 100. An
    // unknown or zero size always shows 100.
    if (size > 0) m_memberDone += m_memberSize > 0 ? std::min<int64_t>(size, m_memberSize) : size;
    const int percent =
        m_memberSize <= 0 ? 100 : int(std::min<int64_t>(m_memberDone * 100 / m_memberSize, 100));
    if (m_extracting && OnProgress) {
        // Handler exceptions are swallowed so that none passes through the library's callback.
        try {
            OnProgress(*this, ArchiveFile(), uint8_t(percent));
        } catch (...) {
        }
    }
    // Returning 0 tells the library to stop. Extract then sees Canceled and raises EExtractAbort.
    return Canceled ? 0 : 1;
}

void TUnRAR::OnVolume(const char* archiveName, int mode)
{
    const QString name = NameFromNative(archiveName);
    // Every volume request is only reported; mode 0 and other modes just choose the title.
    ReportError(E_NEXTVOLUME,
                mode == 0 ? QStringLiteral("RAR Insert Volume") : QStringLiteral("RAR New Volume"),
                name);
}

#ifdef QUORVEX_HAVE_UNRAR

bool RarExtractionAvailable()
{
    return true;
}

namespace
{

int PASCAL ChangeVolume(char* archiveName, int mode)
{
    if (CurrentRar) CurrentRar->OnVolume(archiveName, mode);
    // A volume that is asked for is not there: the answer is "stop", since going on would
    // ask again for ever; a volume that was found is taken.
    return mode == RAR_VOL_ASK ? 0 : 1;
}

int PASCAL ProcessData(unsigned char*, int size)
{
    // With no extraction registered, the library is told to continue.
    return CurrentRar ? CurrentRar->OnData(size) : 1;
}

struct TRarHandle {
    HANDLE Handle = nullptr;
    ~TRarHandle()
    {
        // Destruction closes the library handle and unregisters the object, also when FailRar or a
        // handler throws.
        if (Handle) RARCloseArchive(Handle);
        CurrentRar = nullptr;
    }
};

} // namespace

void TUnRAR::Extract()
{
    if (ArchiveFile().isEmpty()) Fail(E_FILENAME);
    if (!AcceptsType(ArcType())) Fail(E_UNSUPPORTEDARCHIVE);
    const QString destination = ExtractOutputRoot(ExtractDir, ArchiveFile());
    // The pattern is upper-cased once here, and each stored name is matched against it with
    // RarPatternMatch.
    const std::string pattern = m_fileSpec.toUpper().toStdString();
    m_matched = 0;
    m_unpacked = 0;

    QByteArray archiveName = NativeFromName(QDir::fromNativeSeparators(ArchiveFile()));
    RAROpenArchiveData open{};
    open.ArcName = archiveName.data();
    open.OpenMode = RAR_OM_EXTRACT;
    TRarHandle rar;
    CurrentRar = this;
    rar.Handle = RAROpenArchive(&open);
    if (!rar.Handle || open.OpenResult != 0) {
        // A null handle with a zero OpenResult is mapped as 15 (E_OPEN); a result that maps to 0
        // still fails, as E_OPEN.
        const int code = MapResult(open.OpenResult ? int(open.OpenResult) : 15);
        FailRar(code ? code : E_OPEN);
    }
    RARSetChangeVolProc(rar.Handle, ChangeVolume);
    RARSetProcessDataProc(rar.Handle, ProcessData);
    std::vector<char> comment(CommentBufferSize);
    RARHeaderData header{};
    header.CmtBuf = comment.data();
    // The library writes the archive comment into this buffer, which must live as long as header.
    header.CmtBufSize = CommentBufferSize;

    // Stopping after one member applies only when no MemberList is given and FileSpec has no
    // wildcard.
    const bool oneMember =
        MemberList.isEmpty() && !m_fileSpec.contains(u'*') && !m_fileSpec.contains(u'?');
    bool scanningShown = false;
    for (;;) {
        const int read = RARReadHeader(rar.Handle, &header);
        // A result that maps to 0 ends the walk normally; any other ends the call.
        if (read != 0) {
            if (const int code = MapResult(read)) FailRar(code);
            break;
        }
        // Members with an unpack version below MinUnpackVersion end the whole call, even when not
        // wanted.
        if (header.UnpVer < MinUnpackVersion) FailRar(E_VERSION);
        const QString stored = StoredNameOf(header.FileName);
        bool wanted;
        if (!MemberList.isEmpty()) {
            wanted = false;
            for (QString entry : MemberList) {
                entry.replace(u'/', u'\\');
                if (entry.compare(stored, Qt::CaseInsensitive) == 0) wanted = true;
            }
        } else {
            wanted = RarPatternMatch(stored.toStdString(), pattern);
        }
        m_memberDone = 0;
        m_memberSize = int64_t(header.UnpSize);
        // The library would recreate the stored folders below the destination; the path is
        // built here so that no stored name can lead out of it.
        const QString outName =
            ExtractOutputPath(header.FileName, destination, ArchiveFile(), true);
        // Folder entries skip the exists question and the output file, but still fire OnBegin.
        const bool isFolder = header.Flags & RHDF_DIRECTORY;
        if (wanted && outName.isEmpty()) {
            Report(E_FILENAME);
            wanted = false;
        }
        // As the other formats: a file that exists is asked about before the member begins.
        if (wanted && !isFolder && OnFileExists && EntryExists(NativeString(outName))) {
            bool accept = true;
            OnFileExists(*this, outName, accept);
            if (!accept) {
                wanted = false;
                ++m_kept;
                ++m_matched;
            }
        }
        bool extract = wanted;
        // m_matched is counted only once a member is decided, so RecNum is the next number; an
        // OnBegin refusal leaves it uncounted.
        if (wanted && OnBegin) OnBegin(*this, outName, m_matched + 1, extract);
        // The library writes to a temporary of ours, reached without following any link;
        // it takes the member's name only once the library says the member is unpacked.
        TSafeOutputFile file;
        if (extract && !isFolder && !OpenOutput(file, outName, true)) {
            extract = false;
            ++m_matched;
        }
        int result;
        if (extract) {
            m_extracting = true;
            if (isFolder) {
                TSafeFolder folder; // a link in the way is left alone
                folder.Open(NativeString(destination),
                            NativeString(outName.mid(destination.size())));
                result = RARProcessFile(rar.Handle, RAR_SKIP, nullptr, nullptr);
            } else {
                // The library checks the parts of the name after the folder for links.
                std::string temporary = file.TemporaryPath();
                // The folder keeps its trailing "/" (rfind + 1). The library gets it and the full
                // temporary path.
                std::string folder = temporary.substr(0, temporary.rfind('/') + 1);
                result = RARProcessFile(rar.Handle, RAR_EXTRACT, folder.data(), temporary.data());
            }
            m_extracting = false;
            ++m_matched;
            if (!isFolder) {
                // Data reported as damaged is still committed under the member's name; OnEnd then
                // gets pass false. A failed commit turns a clean result into a write error.
                const bool unpacked = result == ERAR_SUCCESS || result == ERAR_BAD_DATA;
                if (unpacked && file.Commit() != TSafeOutcome::Ok && result == ERAR_SUCCESS)
                    result = ERAR_EWRITE;
                // Discard runs after every attempt, committed or not, so no temporary is left
                // behind.
                file.Discard();
                if (unpacked) {
                    ++m_unpacked;
                    if (OnEnd) OnEnd(*this, outName, result == ERAR_SUCCESS);
                }
            }
        } else {
            // The scanning text appears once per call, and only while the wait window is shown.
            if (!scanningShown && Progress && Progress->WaitShown()) {
                scanningShown = true;
                if (OnProgress) OnProgress(*this, ArchiveFile(), 0);
                Progress->SetWaitText(QStringLiteral("Scanning for file to extract..."));
            }
            // Unwanted members and those refused by OnBegin or OpenOutput are skipped without
            // writing.
            result = RARProcessFile(rar.Handle, RAR_SKIP, nullptr, nullptr);
        }
        // A cancelled member stops the library, whose result would read as damage.
        if (Canceled) throw EExtractAbort();
        if (const int code = MapResult(result)) FailRar(code);
        // With CurDate the modification time is set to now after unpacking; a file that cannot be
        // opened keeps its time.
        if (extract && SetDateTo == TSetDate::CurDate && !isFolder) {
            QFile done;
            if (OpenNative(done, outName, QIODevice::ReadWrite))
                done.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
        }
        // With a MemberList the walk ends once as many members were decided as the list holds.
        if (!MemberList.isEmpty() && m_matched >= MemberList.size()) break;
        if (oneMember && extract) break;
    }
}

#else

bool RarExtractionAvailable()
{
    return false;
}

void TUnRAR::Extract()
{
    Fail(E_UNSUPPORTEDARCHIVE);
}

#endif

} // namespace quorvex
