#pragma once
// One running program: its open catalogs, the lists pointing into them, its settings, what
// it unpacked to temporary files, and the services through which it meets the user and the
// machine. The program, the command line and each test build one and pass it on; two can
// live side by side in one process without sharing anything.

#include "browser/BrowserOptions.h"
#include "catalog/CatalogContext.h"
#include "catalog/TreeNode.h"
#include "config/Options.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace quorvex
{

class IPrompt;
class IProgress;
class IDrives;
class IFileDialogs;
class IMounter;
class IMediumPrompt;
class IShell;
class ISettingsStore;
class TUserList;
struct TDiskScanJob;
struct TScanResult;

// What extraction keeps between calls.
struct TExtraction {
    // 0 = no error; an archive error code (25100..25899); -2 = failed without a recorded
    // code; -3 = cancelled by the user.
    int LastError = 0;
    // Full names of the unpacked temporary files, removed at exit as the settings say.
    QStringList TempFiles;
};

// Where the settings come from. Without a store: the fresh defaults, kept in memory.
struct TWorkspaceSettings {
    std::unique_ptr<ISettingsStore> Store;
    TOptionsEnvironment Environment = TOptionsEnvironment::System();
    // The start-up revision check runs on the store before it is read.
    bool RevisionCheck = true;
};

class TWorkspace
{
public:
    explicit TWorkspace(const TServices& services = {}, TWorkspaceSettings settings = {});
    ~TWorkspace();
    TWorkspace(const TWorkspace&) = delete;
    TWorkspace& operator=(const TWorkspace&) = delete;

    IPrompt& Prompt() const { return *m_services.Prompt; }
    IProgress& Progress() const { return *m_services.Progress; }
    IDrives& Drives() const { return *m_services.Drives; }
    IFileDialogs& FileDialogs() const { return *m_services.FileDialogs; }
    IMounter& Mounter() const { return *m_services.Mounter; }
    IMediumPrompt& MediumPrompt() const { return *m_services.MediumPrompt; }
    IShell& Shell() const { return *m_services.Shell; }

    TCatalogTree& Tree() { return *m_tree; }
    TCatalogContext& Catalogs() { return *m_context; }
    TResultLists& ResultLists() { return m_context->ResultLists; }
    TCatalogEvents& CatalogEvents() { return m_context->Events; }
    // The user list, made on first use (its slots stay -1 until then).
    TUserList& UserList();
    bool HasUserList() const { return m_userList != nullptr; }

    ISettingsStore& SettingsStore() { return *m_store; }
    TOptions& Options() { return *m_options; }
    // The store held the revision marker before the start-up check (not a first start).
    bool SettingsWerePresent() const { return m_settingsPresent; }
    // The settings the lists read while they fill and paint, copied at every Apply.
    TBrowserOptions& BrowserOptions() { return m_browserOptions; }

    TExtraction& Extraction() { return m_extraction; }
    // The folder temporary copies go to, with a trailing "/": this program's private folder
    // inside the ExtractDir setting (the system's temporary folder when empty). Empty when it
    // cannot be made.
    QString TemporaryExtractFolder() const;

    // Tests may scan with something else than the disk scanner; empty: the disk scanner.
    std::function<TScanResult(const TDiskScanJob& job)> DiskScanFunction;

private:
    struct TDefaults;
    std::unique_ptr<TDefaults> m_defaults;
    TServices m_services;
    std::unique_ptr<ISettingsStore> m_store;
    bool m_settingsPresent = true;
    std::unique_ptr<TOptions> m_options;
    TBrowserOptions m_browserOptions;
    std::unique_ptr<TCatalogContext> m_context;
    std::unique_ptr<TCatalogTree> m_tree;
    std::unique_ptr<TUserList> m_userList;
    TExtraction m_extraction;
};

} // namespace quorvex
