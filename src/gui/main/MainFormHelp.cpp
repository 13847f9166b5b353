// The Help menu's About box and tips window, and F1 in the other windows.

#include "gui/help/AboutForm.h"
#include "gui/help/HelpForm.h"
#include "gui/main/MainForm.h"
#include "gui/help/TipsForm.h"
#include "platform/SettingsStoreQt.h"

#include <QApplication>

namespace quorvex
{

void TMainForm::CreateHelpCommands()
{
    SetCommandHandler(mcTips,
                      [this](const TCurrentItem&, const std::vector<TItemRec*>&) { ShowTips(); });
    // The filter sits on the whole application, so F1 in any window opens its page in the help
    // viewer. The filter is parented to this window.
    qApp->installEventFilter(
        new THelpKey([this](const QString& page) { HelpViewer()->ShowPage(page); }, this));
}

void TMainForm::ShowAbout()
{
    std::vector<std::pair<QString, QString>> folders;
    // The settings file is listed only when the settings come from the Qt store.
    if (auto* settings = dynamic_cast<TQtSettingsStore*>(&m_store->Settings()))
        folders.emplace_back("Settings", settings->FileName());
    const TOptions& options = m_store->Options();
    folders.emplace_back("Catalogs (default)", options.CatalogPathEdit());
    folders.emplace_back("Extracted files", options.ExtractDir());
    folders.emplace_back("Help pages", THelpForm::HelpFolder());
    folders.emplace_back("Program", QApplication::applicationDirPath());
    TAboutForm about(folders, this);
    about.exec();
}

TTipsForm* TMainForm::TipsWindow() const
{
    return m_workspace.Windows().Tips.Existing();
}

void TMainForm::ShowTips()
{
    TWindowFactory<TTipsForm>& tips = m_workspace.Windows().Tips;
    // If the tips window is already open, it moves on to the next tip before being shown.
    if (TTipsForm* shown = tips.Existing()) shown->ShowTip(shown->Current() + 1);
    tips.Show();
}

} // namespace quorvex
