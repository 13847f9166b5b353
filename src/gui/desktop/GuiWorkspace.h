#pragma once
// The running program's workspace as its windows share it: the core workspace with its
// settings in the user's store, progress drawn by the windows (status bar, wait and scan
// windows), the item pictures and the factories of the secondary windows. main() and each GUI
// test make one.

#include "gui/common/ColumnViews.h"
#include "gui/desktop/GuiProgress.h"
#include "gui/desktop/GuiShell.h"
#include "gui/desktop/WindowFactories.h"
#include "gui/common/IconImages.h"
#include "workspace/Workspace.h"

#include <QString>

namespace quorvex
{

class TGuiWorkspace
{
public:
    // services.Progress is not taken: the windows draw progress themselves. services.Shell
    // left null: the desktop's handlers. storePath empty: the user's own settings store; tests
    // give a file of their own.
    explicit TGuiWorkspace(TServices services = {}, const QString& storePath = {});

    TWorkspace& Core() { return m_workspace; }
    TCatalogTree& Tree() { return m_workspace.Tree(); }
    TOptions& Options() { return m_workspace.Options(); }
    TGuiProgress& Progress() { return m_progress; }
    TIconImages& Icons() { return m_icons; }
    TColumnViews& Columns() { return m_columns; }
    TWindowFactories& Windows() { return m_windows; }

private:
    TGuiProgress m_progress;
    TGuiShell m_shell;
    TIconImages m_icons;
    TWorkspace m_workspace;
    TColumnViews m_columns;
    TWindowFactories m_windows;
};

} // namespace quorvex
