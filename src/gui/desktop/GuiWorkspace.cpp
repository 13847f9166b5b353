/*
 * Builds the GUI workspace. The core workspace gets the progress that the windows draw, the
 * desktop shell when the caller passed no shell, and a Qt settings store. The column views then
 * read that store, and progress puts its questions through the core's prompt.
 */
#include "gui/desktop/GuiWorkspace.h"

#include "gui/common/SlotFont.h"
#include "platform/SettingsStoreQt.h"

namespace quorvex
{

namespace
{

TWorkspaceSettings ProgramSettings(const QString& storePath)
{
    TWorkspaceSettings settings;
    settings.Store = storePath.isEmpty() ? std::make_unique<TQtSettingsStore>()
                                         : std::make_unique<TQtSettingsStore>(storePath);
    settings.Environment.SystemFont = SystemSlotFont;
    return settings;
}

TServices WithProgress(TServices services, IProgress& progress, IShell& shell)
{
    services.Progress = &progress;
    if (!services.Shell) services.Shell = &shell;
    return services;
}

} // namespace

// m_progress and m_shell are declared before m_workspace, so both exist when their addresses are
// handed in. m_columns is declared after m_workspace, so the settings store it reads is already
// built.
TGuiWorkspace::TGuiWorkspace(TServices services, const QString& storePath)
    : m_workspace(WithProgress(services, m_progress, m_shell), ProgramSettings(storePath)),
      m_columns(m_workspace.SettingsStore())
{
    m_progress.AskThrough(m_workspace.Prompt());
}

} // namespace quorvex
