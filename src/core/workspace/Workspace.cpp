/*
 * Fills every service the caller left null with a default owned by m_defaults. Then it sets up the
 * settings store, the options, the catalog context and the tree, in that order, since each later
 * part takes references to earlier ones. The prompt is settled before the medium prompt, which
 * wraps it. The options' apply hook recopies the browser options, so the lists read the settings
 * last applied. Teardown runs the other way: the user list goes before the tree its records live
 * in.
 */
#include "workspace/Workspace.h"

#include "config/RevisionCheck.h"
#include "platform/Drives.h"
#include "platform/FileDialogs.h"
#include "platform/MediumPrompt.h"
#include "platform/Mounter.h"
#include "platform/PrivateTempFolder.h"
#include "platform/Progress.h"
#include "platform/Prompt.h"
#include "platform/SettingsStoreMemory.h"
#include "platform/Shell.h"
#include "userlist/UserList.h"

#include <QDir>

namespace quorvex
{

// The services a workspace supplies itself for those its maker left out.
struct TWorkspace::TDefaults {
    TConsolePrompt Prompt;
    TProgressState Progress;
    std::unique_ptr<IDrives> Drives;
    TNoFileDialogs FileDialogs;
    TNoMounter Mounter;
    std::unique_ptr<TPromptMediumPrompt> MediumPrompt;
    TDesktopShell Shell;
};

TWorkspace::TWorkspace(const TServices& services, TWorkspaceSettings settings)
    : m_defaults(std::make_unique<TDefaults>()), m_services(services)
{
    if (!m_services.Prompt) m_services.Prompt = &m_defaults->Prompt;
    if (!m_services.Progress) m_services.Progress = &m_defaults->Progress;
    if (!m_services.Drives) {
        m_defaults->Drives = MakeMachineDrives();
        m_services.Drives = m_defaults->Drives.get();
    }
    if (!m_services.FileDialogs) m_services.FileDialogs = &m_defaults->FileDialogs;
    if (!m_services.Mounter) m_services.Mounter = &m_defaults->Mounter;
    if (!m_services.MediumPrompt) {
        // Built on whichever prompt is in use, so it needs the prompt resolved above.
        m_defaults->MediumPrompt = std::make_unique<TPromptMediumPrompt>(*m_services.Prompt);
        m_services.MediumPrompt = m_defaults->MediumPrompt.get();
    }
    if (!m_services.Shell) m_services.Shell = &m_defaults->Shell;

    if (settings.Store) {
        m_store = std::move(settings.Store);
        // Without the check, m_settingsPresent keeps its default of true.
        if (settings.RevisionCheck) m_settingsPresent = RunRevisionCheck(*m_store).MarkerPresent;
    } else {
        m_store = std::make_unique<TMemorySettingsStore>();
    }
    m_options =
        std::make_unique<TOptions>(*m_store, std::move(settings.Environment), m_services.Prompt);
    CopyOptions(*m_options, m_browserOptions);
    // The hook holds this. The workspace cannot be copied and owns m_options, so the pointer lasts
    // as long as the hook.
    m_options->AddApplyHook([this](const TOptions& options, const TApplyChanges&) {
        CopyOptions(options, m_browserOptions);
    });

    m_context = std::make_unique<TCatalogContext>(*m_services.Prompt, *m_services.Progress,
                                                  *m_services.FileDialogs);
    m_tree = std::make_unique<TCatalogTree>(*m_context);
}

TWorkspace::~TWorkspace()
{
    // The user list lets go of its records while they are still there.
    m_userList.reset();
    // The lists hold pointers into the records: nothing is cleared entry by entry any more.
    m_context->ResultLists.ProgramClosing = true;
    m_tree.reset();
}

TUserList& TWorkspace::UserList()
{
    // Made on first call, over the current context and browser options.
    if (!m_userList) m_userList = std::make_unique<TUserList>(*m_context, m_browserOptions);
    return *m_userList;
}

QString TWorkspace::TemporaryExtractFolder() const
{
    QString base = QDir::fromNativeSeparators(m_options->ExtractDir());
    if (base.isEmpty()) base = QDir::tempPath();
    const QString folder = PrivateTempFolder(base);
    // An empty result from PrivateTempFolder stays empty rather than becoming "/".
    return folder.isEmpty() ? QString() : folder + u'/';
}

} // namespace quorvex
