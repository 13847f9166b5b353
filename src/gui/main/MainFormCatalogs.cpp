// The main window's commands on open catalogs: new, open, save, close, exit, dropped files,
// auto-save and the hand-over from a second start.

#include "gui/common/EditForm.h"
#include "gui/desktop/GuiProgress.h"
#include "gui/help/HelpForm.h"
#include "gui/search/SearchForm.h"
#include "gui/main/ShutdownForm.h"
#include "gui/main/MainForm.h"
#include "session/CatalogCommands.h"
#include "session/HandOver.h"
#include "session/Startup.h"
#include "browser/BrowserOptions.h"
#include "catalog/CatalogOpener.h"
#include "catalog/CatalogSaver.h"
#include "catalog/ItemRoutines.h"
#include "catalog/ResultLists.h"
#include "catalog/SaveTargetChoice.h"
#include "config/Options.h"
#include "extract/TempExtractedFiles.h"
#include "platform/FileSystem.h"
#include "platform/MemoryUse.h"
#include "platform/Prompt.h"
#include "search/SearchGuard.h"

#include <QApplication>
#include <QTreeView>

#include <algorithm>

namespace quorvex
{

// Builds the callbacks the close routines call back into. Saving never asks for a new name.
// BeginBusy and EndBusy nest through m_closeDepth, so the search window is re-enabled only when
// the outermost close ends. It is hidden once no catalog is left and no search runs.
// ProgramClosing is copied when the hooks are built; ExitSequence overrides it.
TCloseHooks TMainForm::CloseHooks()
{
    TCloseHooks hooks;
    hooks.Save = [this](TTreeNode* node) { return SaveCatalogNode(node, false); };
    // The search window's lists point into the catalogs being closed: no commands meanwhile.
    hooks.BeginBusy = [this] {
        ++m_busy;
        ++m_closeDepth;
        if (TSearchForm* search = SearchWindow()) search->setEnabled(false);
    };
    hooks.EndBusy = [this] {
        m_busy = std::max(0, m_busy - 1);
        m_closeDepth = std::max(0, m_closeDepth - 1);
        TSearchForm* search = SearchWindow();
        if (!search) return;
        if (m_tree.Count() == 0 && !search->Searching()) search->hide();
        if (m_closeDepth == 0) search->setEnabled(true);
    };
    hooks.AfterClose = [this] {
        m_shownNode = nullptr;
        ShowNodeContents(nullptr);
        CatalogsChanged();
    };
    hooks.ProgramClosing = m_closing;
    return hooks;
}

// Gathers the startup options and window callbacks and runs the first-idle steps. m_firstIdleDone
// is set only after those steps return.
void TMainForm::FirstIdle(const std::vector<std::string>& params)
{
    TFirstIdleInput input;
    input.Params = params;
    input.SettingsPresent = m_settingsPresent;
    input.AutoloadCheck = Browsing().AutoloadCheck;
    input.AutoloadList = Browsing().AutoloadList;
    input.TipsCheck = Browsing().TipsCheck;
    TFirstIdleHooks hooks;
    hooks.Open = [this](TOpenRequest& request) { RunOpenRequest(request); };
    hooks.OpenCatalogCount = [this] { return m_tree.Count(); };
    hooks.RefreshCommands = [this] { RefreshCommands(); };
    hooks.SplashMessage = [this](const QString& text) { emit SplashMessage(text); };
    hooks.SetSplashInterval = [this](int milliseconds) { emit SplashInterval(milliseconds); };
    hooks.RunSetupWizard = [this] { RunSetupWizard(true); };
    hooks.ShowTips = [this] { ShowTips(); };
    RunFirstIdle(input, hooks);
    m_firstIdleDone = true;
}

// Refused while a search runs. m_busy is held during the open, so selection changes made while
// catalogs load do not each refill the list. Afterwards m_shownNode is cleared and the list is
// filled once for the final selection. AutoloadChanged updates both the core options and the
// stored settings.
void TMainForm::RunOpenRequest(TOpenRequest& request)
{
    if (RefuseWhileSearching(m_tree.Context(), TSearchBlocked::OpenCatalog)) return;
    TOpenContext context;
    context.Tree = &m_tree;
    context.Recent = &m_recent;
    context.DefaultCatalogFolder = Browsing().CatalogPathEdit;
    context.AutoloadChanged = [this](const std::vector<std::string>& names) {
        m_workspace.Core().BrowserOptions().AutoloadList = names;
        QStringList list;
        for (const std::string& n : names)
            list << QString::fromStdString(n);
        m_store->Options().SetAutoloadList(list); // marks the settings changed
    };
    context.ExpandNode = [this](TTreeNode* node) { DBTree->expand(m_treeModel->IndexOf(node)); };
    context.SelectNode = [this](TTreeNode* node) { SelectNode(node); };
    context.RefreshCommands = [this] { RefreshCommands(); };
    ++m_busy;
    OpenCatalogs(context, request);
    m_busy = std::max(0, m_busy - 1);
    m_shownNode = nullptr;
    ShowNodeContents(SelectedNode());
    CatalogsChanged();
    RefreshCommands();
    RefreshStatus();
}

void TMainForm::OpenCatalogFiles(const std::vector<std::string>& names, bool interactive)
{
    TOpenRequest request;
    request.HasList = true;
    request.Names = names;
    request.InteractiveMark = interactive;
    RunOpenRequest(request);
}

void TMainForm::MenuOpenClick()
{
    TOpenRequest request;
    RunOpenRequest(request);
}

// The window is raised even when no names were handed over. Otherwise n names are read from the
// hand-over file in the temp folder and opened as an interactive list.
void TMainForm::HandOverReceived(int n)
{
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
    if (n <= 0) return;
    const std::vector<std::string> names = TakeHandOverFile(TempFolder(), n);
    if (!names.empty()) OpenCatalogFiles(names, true);
}

// The edit form is created once and reused. Cancelling creates nothing, and a blank answer falls
// back to the proposed name.
void TMainForm::MenuNewClick()
{
    const std::string proposal = NewCatalogName(m_tree);
    if (!m_editForm) m_editForm = new TEditForm(this);
    QString name = QString::fromStdString(proposal);
    if (!m_editForm->Run("New Catalog", "Enter a name for the new catalog:", name)) return;
    const std::string chosen = name.trimmed().isEmpty() ? proposal : name.toStdString();
    TTreeNode* node = AddNewCatalog(m_tree, chosen);
    RefreshCommands();
    DBTree->setFocus();
    SelectNode(node);
}

// Returns false for a node without a catalog record, while a search runs, or when no target is
// chosen. The catalog's file name is compared before and after. A new, non-empty name is put on
// top of the recent list only after a successful save.
bool TMainForm::SaveCatalogNode(TTreeNode* catalogNode, bool saveAs)
{
    if (!catalogNode || !AsCatalog(catalogNode->Data)) return false;
    if (RefuseWhileSearching(m_tree.Context(), TSearchBlocked::SaveCatalog)) return false;
    TSaveOptions options;
    options.CreateBackup = Browsing().CreateBakCheck;
    const std::string before = AsCatalog(catalogNode->Data)->FileName;
    ++m_busy;
    const std::optional<TSaveTarget> target =
        AskSaveTarget(catalogNode, saveAs, Browsing().CatalogPathEdit);
    const bool saved = target && SaveCatalog(catalogNode, *target, options);
    m_busy = std::max(0, m_busy - 1);
    const std::string after = AsCatalog(catalogNode->Data)->FileName;
    if (saved && !after.empty() && after != before) m_recent.PutOnTop(after);
    RefreshCommands();
    RefreshStatus();
    return saved;
}

void TMainForm::MenuSaveClick()
{
    SaveCatalogNode(OwningCatalog(SelectedNode()), false);
}
void TMainForm::MenuSaveAsClick()
{
    SaveCatalogNode(OwningCatalog(SelectedNode()), true);
}

// Closes the catalog owning the selection; nothing happens when nothing is selected.
void TMainForm::MenuCloseClick()
{
    TTreeNode* cat = OwningCatalog(SelectedNode());
    if (!cat || RefuseWhileSearching(m_tree.Context(), TSearchBlocked::CloseCatalog)) return;
    TCloseHooks hooks = CloseHooks();
    CloseCatalog(cat, true, hooks);
    RefreshCommands();
    RefreshStatus();
}

void TMainForm::CloseTreeCatalog(TTreeNode* node)
{
    if (!node || RefuseWhileSearching(m_tree.Context(), TSearchBlocked::CloseCatalog)) return;
    TCloseHooks hooks = CloseHooks();
    CloseCatalog(node, true, hooks);
    RefreshCommands();
    RefreshStatus();
}

// Asks for confirmation first, with OK as the default answer.
void TMainForm::MenuCloseAllClick()
{
    if (RefuseWhileSearching(m_tree.Context(), TSearchBlocked::CloseCatalog)) return;
    if (Prompt().Ask("Confirm closing", "About to close all opened catalogs. Please confirm.",
                     pbOK | pbCancel, TPromptIcon::Question, pbOK) != pbOK)
        return;
    TCloseHooks hooks = CloseHooks();
    CloseAllCatalogs(m_tree, true, hooks);
    RefreshCommands();
    RefreshStatus();
}

// When any dropped file is a catalog, those catalogs are opened and the rest are ignored.
// Otherwise a message explains the drop, unless it comes back empty.
void TMainForm::OpenDroppedFiles(const std::vector<std::string>& names)
{
    const TDroppedFiles drop = SplitDroppedFiles(names);
    if (!drop.Catalogs.empty()) {
        OpenCatalogFiles(drop.Catalogs, true);
        return;
    }
    const QString message = DroppedFilesMessage(drop);
    if (message.isEmpty()) return;
    raise();
    activateWindow();
    Prompt().Inform("Invalid file", message, TPromptIcon::Information);
}

// ApplyAutoSave runs before the search check. Returning early leaves m_autoSavePending unchanged.
// Every open catalog marked modified is saved under its current name.
void TMainForm::AutoSave()
{
    ApplyAutoSave();
    if (SearchRunning(m_tree.Context()))
        return; // tried again at the next idle moment after the search
    m_autoSavePending = false;
    Progress().SetStatus(QStringLiteral("Starting AutoSave..."), StatusBusy);
    for (int i = 0; i < m_tree.Count(); ++i) {
        TTreeNode* cat = m_tree.Catalog(i);
        if (auto* rec = AsCatalog(cat->Data); rec && rec->Modified) SaveCatalogNode(cat, false);
    }
    Progress().SetStatus({}, 0);
}

// The window hides first, and the closing flags are set before anything closes. The shutdown
// window appears only above the memory threshold. Catalogs are closed without interaction and any
// exception is swallowed, so extracted temp files are still removed afterwards.
void TMainForm::ExitSequence()
{
    Progress().SetStatus(QStringLiteral("Preparing to close the program..."), StatusBusy);
    SaveLayout();
    hide();
    m_closing = true;
    m_workspace.Core().ResultLists().ProgramClosing = true;
    std::unique_ptr<TShutdownForm> shutdown;
    if (MemoryInUse() > ShutdownWindowThreshold) {
        shutdown = std::make_unique<TShutdownForm>(windowIcon());
        shutdown->show();
        QApplication::processEvents();
    }
    if (TSearchForm* search = SearchWindow()) {
        // Its list points into the records: it lets go of them before the catalogs close.
        search->hide();
        QApplication::processEvents();
        search->ReleaseResults();
    }
    if (THelpForm* help = HelpWindow()) help->close();
    QApplication::processEvents();
    TCloseHooks hooks = CloseHooks();
    hooks.ProgramClosing = true;
    try {
        CloseAllCatalogs(m_tree, false, hooks);
    } catch (...) {
    }
    m_workspace.Core().ResultLists().ProgramClosing = false;
    RemoveTempExtractedFiles(m_workspace.Core());
    Progress().SetStatus({}, 0);
}

// Runs before node is deleted, so no pointer into its records survives. The shown node is dropped
// when it lies under node, and the list is cleared when node's record is among the listed rows. A
// selection under node is moved with m_busy held, so no refill follows. A pending
// select-after-fill record under node is forgotten.
void TMainForm::BeforeDeleteNode(TTreeNode* node)
{
    TTreeNode* selected = SelectedNode();
    if (m_shownNode && m_shownNode->HasAsParent(node)) m_shownNode = nullptr;
    const std::vector<TItemRec*>& listed = m_listModel->Store();
    if (m_shownNode && std::find(listed.begin(), listed.end(), node->Data) != listed.end()) {
        // The list shows the node's record among its siblings: it must not outlive it.
        m_listModel->Clear();
        m_shownNode = nullptr;
    }
    if (selected && selected->HasAsParent(node)) {
        m_listModel->Clear();
        m_shownNode = nullptr;
        // The selection moves to the next sibling, else the parent, as the tree would.
        TTreeNode* next = node->NextSibling();
        if (!next && node->Parent() && node->Parent()->Data) next = node->Parent();
        // Where the parent has no record, the previous sibling is taken instead.
        if (!next && node->Index() > 0) next = node->Parent()->Child(node->Index() - 1);
        ++m_busy;
        DBTree->setCurrentIndex(next ? m_treeModel->IndexOf(next) : QModelIndex());
        m_busy = std::max(0, m_busy - 1);
    }
    if (m_selectAfterFill && m_selectAfterFill->Node && m_selectAfterFill->Node->HasAsParent(node))
        m_selectAfterFill = nullptr;
}

} // namespace quorvex
