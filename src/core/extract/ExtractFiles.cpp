/*
 * Runs one archive extraction. ExtractFiles picks the extractor for the kind, sets it up from the
 * request and wraps Extract in the progress window. TExtractRun's handlers feed progress, user
 * cancellation, CRC warnings, temporary-file bookkeeping and error codes into the workspace's
 * TExtraction state. Its LastError then decides both the result and the message shown.
 */
#include "extract/ExtractFiles.h"

#include "base/ArchiveErrors.h"
#include "archive/ArchiveKinds.h"
#include "platform/Progress.h"
#include "extract/ExtractMessages.h"
#include "extract/Extractors.h"
#include "extract/UnRAR.h"
#include "platform/NativeNames.h"
#include "platform/Prompt.h"
#include "workspace/Workspace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quorvex
{

namespace
{

const QString CanceledText = QStringLiteral("Canceled...");

// The handlers every extractor gets for one call.
class TExtractRun
{
public:
    TExtractRun(TWorkspace& workspace, const TExtractRequest& request)
        : m_workspace(workspace), m_state(workspace.Extraction()), m_request(request),
          m_progress(request.ShowProgress)
    {
    }

    void Attach(TUnBase& unpacker)
    {
        // The handlers capture this, so the run must outlive Extract. It is declared in the same
        // scope before the call.
        unpacker.OnBegin = [this](TUnBase&, const QString& fn, int, bool&) { UnZipBegin(fn); };
        unpacker.OnProgress = [this](TUnBase& u, const QString&, uint8_t p) {
            UnZipProgress(u, p);
        };
        unpacker.OnEnd = [this](TUnBase&, const QString& fn, bool pass) { UnZipEnd(fn, pass); };
        unpacker.OnError = [this](TArchiveComponent&, const QString& fn, const QString& volume,
                                  int code) {
            // Only codes strictly between 25099 and 25900 change LastError.
            if (code > 25099 && code < 25900) m_state.LastError = code;
            if (code == E_LINKINPATH) m_linkMessage = LinkInPathMessage(fn, volume);
        };
        // Without a FileExists callback, the extractor's handler stays unset.
        if (m_request.FileExists)
            unpacker.OnFileExists = [this](TUnBase&, const QString& fn, bool& accept) {
                m_request.FileExists(fn, accept);
            };
        if (m_progress) unpacker.Progress = &m_workspace.Progress();
    }

    // The message of a failed call.
    QString ErrorMessage() const
    {
        return m_state.LastError == E_LINKINPATH ? m_linkMessage
                                                 : ExtractErrorMessage(m_state.LastError);
    }

private:
    void UnZipBegin(const QString& fileName)
    {
        // After a cancel, no further file names are shown.
        if (m_progress && m_state.LastError != ExtractCanceled)
            m_workspace.Progress().SetWaitText(QStringLiteral("Extracting ") +
                                               QFileInfo(fileName).fileName());
    }

    void UnZipProgress(TUnBase& unpacker, uint8_t percent)
    {
        if (!m_progress) return;
        IProgress& progress = m_workspace.Progress();
        // Once cancelled, the bar drops to zero and events are processed while the extractor winds
        // down.
        if (m_state.LastError == ExtractCanceled) {
            progress.SetWaitText(QStringLiteral("Canceled, please wait..."));
            SetBar(0);
            progress.ProcessEvents();
        } else {
            SetBar(percent);
        }
        if (progress.Canceled()) {
            // The flag is cleared whatever the answer, so No lets extraction go on.
            const int answer = m_workspace.Prompt().Ask(
                QStringLiteral("Cancel extract"),
                QStringLiteral("Extracting was temporarily halted by user.\rWould you like to "
                               "cancel extracting file(s) from this archive?"),
                pbYes | pbNo, TPromptIcon::Question, pbNo);
            progress.ClearCancel();
            if (answer == pbYes) {
                m_state.LastError = ExtractCanceled;
                unpacker.Canceled = true;
                // The throw leaves Extract and is caught in ExtractFiles. LastError is already
                // ExtractCanceled there, so it is kept.
                throw EExtractAbort();
            }
        }
    }

    void UnZipEnd(const QString& fileName, bool crcPass)
    {
        if (!crcPass && !m_request.Silent)
            m_workspace.Prompt().Inform(
                QStringLiteral("Warning"),
                QStringLiteral("CRC check failed on extracting ") + fileName, TPromptIcon::Error);
        // Unpacked files are never read-only, hidden or system.
        SetNativeMode(fileName, 0644);
        const QString full = QFileInfo(fileName).absoluteFilePath();
        // Each path is listed once. A later non-temporary extraction to the same path takes it off
        // the list, so RemoveTempExtractedFiles will not delete it.
        if (m_request.Temporary) {
            if (!m_state.TempFiles.contains(full)) m_state.TempFiles.append(full);
        } else {
            m_state.TempFiles.removeAll(full);
        }
        if (m_request.MemberEnd) m_request.MemberEnd(fileName, crcPass);
    }

    void SetBar(int percent)
    {
        // Advance is relative. At 40 with percent 55 it advances 15; a cancel at 40 advances -40.
        m_workspace.Progress().Advance(double(percent) - m_bar);
        m_bar = percent;
    }

    TWorkspace& m_workspace;
    TExtraction& m_state;
    const TExtractRequest& m_request;
    bool m_progress;
    int m_bar = 0;
    QString m_linkMessage;
};

} // namespace

bool ExtractFiles(TWorkspace& workspace, const TExtractRequest& request)
{
    TExtraction& state = workspace.Extraction();
    IPrompt& prompt = workspace.Prompt();
    // This is reset so an error from an earlier call does not decide this one.
    state.LastError = 0;
    std::unique_ptr<TUnBase> unpacker = MakeExtractor(request.ArchiveKind);
    // A kind with no extractor counts as success with nothing done.
    if (!unpacker) return true;
    if (request.ArchiveKind == akRAR && !RarExtractionAvailable()) {
        state.LastError = ExtractFailed;
        if (!request.Silent)
            prompt.Inform(QStringLiteral("Extract Error"),
                          QStringLiteral("RAR extraction is not available"), TPromptIcon::Error);
        return false;
    }

    TExtractRun run(workspace, request);
    unpacker->ProgressNotify = TProgressNotify::Five;
    unpacker->ShowDecoderErrors = !request.Silent;
    unpacker->Prompt = &prompt;
    run.Attach(*unpacker);
    unpacker->SetArchiveFile(request.Archive);
    unpacker->ExtractDir = request.Destination;
    unpacker->SetFileSpec(request.FileSpec);
    unpacker->UseStoredDirs = request.KeepFolders;
    // Only the RAR extractor takes the member list.
    if (auto* rar = dynamic_cast<TUnRAR*>(unpacker.get())) rar->MemberList = request.Members;

    IProgress& progress = workspace.Progress();
    if (request.ShowProgress) {
        progress.ShowWait(QStringLiteral("Extracting files"), true, true);
        progress.SetProgressMax(100);
        progress.ShowWaitWindow();
        progress.SetStatus(QStringLiteral("Extracting file(s), please wait"), StatusBusy);
        progress.ProcessEvents();
    }
    bool ok;
    try {
        unpacker->Extract();
        // An error reported through OnError without a throw still makes the call fail.
        ok = state.LastError == 0;
    } catch (...) {
        // Any exception counts as ExtractFailed, unless a more specific code was already recorded.
        if (state.LastError == 0) state.LastError = ExtractFailed;
        ok = false;
    }
    // The catch above means the progress window is closed on every path.
    if (request.ShowProgress) {
        progress.CloseWait();
        progress.SetStatus(QString(), 0);
    }
    if (!ok && !request.Silent)
        prompt.Inform(QStringLiteral("Extract Error"), run.ErrorMessage(), TPromptIcon::Error);
    return ok;
}

} // namespace quorvex
