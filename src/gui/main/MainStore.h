#pragma once
// What the main window keeps in the workspace's settings store besides the settings object:
// its layout ("WindowPos") and the recent-files list ("MRUList").

#include "config/Options.h"
#include "config/WindowRecords.h"
#include "platform/SettingsStore.h"
#include "workspace/Workspace.h"

#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quorvex
{

using TMainLayout = TMainWindowRecord;

class TMainStore
{
public:
    // A first start writes the fresh settings at once.
    explicit TMainStore(TWorkspace& workspace);

    ISettingsStore& Settings() { return m_store; }
    TOptions& Options() { return m_options; }
    // The settings counted as present: the revision marker could be read.
    bool SettingsPresent() const { return m_settingsPresent; }

    std::optional<TMainLayout> Layout() const;
    void SetLayout(const TMainLayout& layout, const TScreenSize& maximized);
    std::vector<std::string> RecentFiles() const;
    void SetRecentFiles(const std::vector<std::string>& names);
    // Writes the settings object when it has changes, and flushes.
    void Sync();

private:
    ISettingsStore& m_store;
    TOptions& m_options;
    bool m_settingsPresent = false;
};

} // namespace quorvex
