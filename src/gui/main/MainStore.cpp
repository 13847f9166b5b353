#include "gui/main/MainStore.h"

#include "config/CommaText.h"

namespace quorvex
{

namespace
{
constexpr char RecentValue[] = "MRUList";
}

TMainStore::TMainStore(TWorkspace& workspace)
    : m_store(workspace.SettingsStore()), m_options(workspace.Options()),
      m_settingsPresent(workspace.SettingsWerePresent())
{
    // A first start stores the fresh settings whole at once: the window records written
    // before the end need the revision marker beside them, and a store holding the marker
    // without the settings words would read back the defaults of missing words (not the fresh
    // values) when the wizard or the settings dialog is cancelled.
    if (!m_settingsPresent && !m_options.Save()) m_options.SetChanged();
}

std::optional<TMainLayout> TMainStore::Layout() const
{
    return LoadMainWindowRecord(m_store);
}

void TMainStore::SetLayout(const TMainLayout& layout, const TScreenSize& maximized)
{
    SaveMainWindowRecord(m_store, layout, maximized);
}

std::vector<std::string> TMainStore::RecentFiles() const
{
    std::vector<std::string> names;
    if (auto text = m_store.ReadString(QString(), RecentValue))
        for (const QString& n : FromCommaText(*text))
            if (!n.isEmpty()) names.push_back(n.toStdString());
    return names;
}

void TMainStore::SetRecentFiles(const std::vector<std::string>& names)
{
    QStringList list;
    for (const std::string& n : names)
        list << QString::fromStdString(n);
    m_store.WriteString(QString(), RecentValue, ToCommaText(list));
}

void TMainStore::Sync()
{
    if (m_options.IsChanged()) m_options.Save();
    m_store.Flush();
}

} // namespace quorvex
