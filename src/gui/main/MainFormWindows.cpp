// The makers of the secondary windows (the workspace's window factories): each window is made
// on first use, whichever path opens it, with every hook the main window gives it.

#include "gui/main/MainForm.h"

#include "gui/help/HelpForm.h"
#include "gui/help/TipsForm.h"
#include "gui/search/SearchForm.h"
#include "gui/settings/OptionsForm.h"
#include "gui/userlist/UserListForm.h"
#include "reports/ReportSource.h"

#include <QCheckBox>
#include <QDate>
#include <QTreeView>

namespace quorvex
{

void TMainForm::InstallWindowMakers()
{
    TWindowFactories& windows = m_workspace.Windows();
    windows.Search.SetMaker([this] {
        auto* window = new TSearchForm(m_workspace, *this);
        window->ReportHook = [this] { ShowReportGenerator(srSearch); };
        return window;
    });
    windows.UserList.SetMaker([this] {
        auto* window = new TUserListForm(m_workspace, *this);
        window->Hooks.Command = [this](TMainCommand command) {
            return m_commands[size_t(command)].Handler;
        };
        window->Hooks.CategoriesSetup = [this](TTreeNode* node) { MenuCategoriesClick(node); };
        window->Hooks.ListFont = [this] { return ListView->font(); };
        window->Hooks.Report = [this] { ShowReportGenerator(srUserList); };
        window->RefreshCommands();
        return window;
    });
    // The viewer has no parent: it stays over whichever window asked for it (HelpViewer()).
    windows.Help.SetMaker([] { return new THelpForm; });
    windows.Options.SetMaker([this] {
        auto* window = new TOptionsForm(m_workspace.Core(), this);
        window->ToolbarButtonLook = [this](uint8_t tag) {
            QAction* action = ToolbarAction(tag);
            return std::make_pair(action ? action->icon() : QIcon(), ToolbarTip(tag));
        };
        return window;
    });
    windows.Tips.SetMaker([this] {
        // A different tip each day to begin with.
        const int first = QDate::currentDate().dayOfYear() - 1;
        auto* window = new TTipsForm(first, m_store->Options().TipsCheck(), this);
        window->setAttribute(Qt::WA_DeleteOnClose);
        connect(window->TipsCheck, &QCheckBox::toggled, this, [this](bool on) {
            if (m_store->Options().TipsCheck() != on) m_store->Options().SetTipsCheck(on);
        });
        return window;
    });
}

void TMainForm::RemoveWindowMakers()
{
    TWindowFactories& windows = m_workspace.Windows();
    windows.Search.SetMaker(nullptr);
    windows.UserList.SetMaker(nullptr);
    windows.Help.SetMaker(nullptr);
    windows.Tips.SetMaker(nullptr);
    windows.Options.SetMaker(nullptr);
}

} // namespace quorvex
