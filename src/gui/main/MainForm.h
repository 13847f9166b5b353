#pragma once
// The main window: the catalog tree on the left, the item list on the right, the commands
// on open catalogs, sorting, view styles and the status bar.

#include "gui/common/BrowserLink.h"
#include "gui/main/CatalogTreeModel.h"
#include "gui/desktop/GuiWorkspace.h"
#include "gui/help/HelpForm.h"
#include "gui/common/IconImages.h"
#include "gui/main/ItemListModel.h"
#include "gui/common/MainCommands.h"
#include "gui/main/MainStore.h"
#include "gui/main/MainToolbarTags.h"
#include "browser/BackItem.h"
#include "browser/Sorting.h"
#include "catalog/RecentFiles.h"
#include "catalog/TreeNode.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAbstractItemView;
class QActionGroup;
class QLabel;
class QListView;
class QMenu;
class QSplitter;
class QStackedWidget;
class QToolBar;
class QTreeView;

namespace quorvex
{

class TEditForm;
class TIconCells;
class TOptions;
class TOptionsForm;
class TAddDiskController;
class TSearchForm;
class TRetrieveCommands;
class TGuiProgress;
class THelpForm;
class TTipsForm;
struct TOpenRequest;
struct TCloseHooks;

enum TViewStyleIndex { vsLargeIcons = 0, vsSmallIcons = 1, vsIconList = 2, vsDetails = 3 };

struct TMainFormSetup {
    bool RegisterFileType = false; // write the .ctf file type for the user
};

class TMainForm : public QMainWindow, public IBrowserLink
{
    Q_OBJECT
public:
    explicit TMainForm(TGuiWorkspace& workspace, const TMainFormSetup& setup = {});
    ~TMainForm() override;

    // Start-up: the first idle moment with the command-line parameters.
    void FirstIdle(const std::vector<std::string>& params);
    bool SettingsWerePresent() const { return m_settingsPresent; }

    // Open requests: with a list (quiet unless interactive) or through the Open dialog.
    void OpenCatalogFiles(const std::vector<std::string>& names, bool interactive);
    void MenuOpenClick();
    void HandOverReceived(int n); // a second start's parameters arrived
    void MenuNewClick();
    bool SaveCatalogNode(TTreeNode* catalogNode, bool saveAs);
    void MenuSaveClick();
    void MenuSaveAsClick();
    void MenuCloseClick();
    void MenuCloseAllClick();
    void OpenDroppedFiles(const std::vector<std::string>& names);

    // Browsing.
    TTreeNode* SelectedNode() const override;
    void SelectNode(TTreeNode* node) override;
    void ShowNodeContents(TTreeNode* node);
    void OpenListItem(int row);
    void BackOneLevel();
    void LocateItem(TItemRec* rec) override;
    void SetViewStyle(int style);
    int ViewStyle() const { return m_viewStyle; }
    QAbstractItemView* CurrentListView() const;

    // Sorting.
    int CurrentSortKey() const;
    bool SortReversed() const { return m_reverse; }
    void SortCommand(int key);
    void HeaderClicked(int section);
    void ToggleReverse();
    void SortMainList(bool resort);

    void RefreshStatus() override;
    void RefreshCommands() override;
    QWidget* Window() override { return this; }

    // Settings: the eight entries of the Settings menu open the dialog on their pages.
    void MenuSettingsClick(int tag);
    TOptionsForm* OptionsWindow() const;
    std::array<QAction*, 8> SettingsActions{};
    QAction* MenuWizard = nullptr; // "Quick-Setup &Wizard"
    void RunSetupWizard(bool firstRun);

    // Adding and updating disks.
    void AddDiskCommand(QAction* sender);
    TAddDiskController* AddDisk() const { return m_addDisk.get(); }
    QAction* MenuAddDisk = nullptr;
    QAction* TreeMenuNewDisk = nullptr;
    QAction* TreeMenuUpdateDisk = nullptr;
    QAction* ListMenuUpdateDisk = nullptr;
    // "Delete Disk": the tree's disk, or the disk focused in the list.
    void DeleteDiskCommand(QAction* sender);
    QAction* TreeMenuDeleteDisk = nullptr;
    QAction* ListMenuDeleteDisk = nullptr;
    // Renaming catalogs and disks in place: "&Rename Catalog" / "&Rename Disk" (F2) and the
    // context menus' "Rename".
    void RenameCommand(TCommandSource source);
    void RenameItem(TItemRec* rec, const QString& text);
    QAction* MenuRename = nullptr;
    QAction* TreeMenuRename = nullptr;
    QAction* ListMenuRename = nullptr;
    // Disks dragged onto another catalog (tree or list) are moved there.
    void MoveDisksTo(TTreeNode* targetCatalog, std::vector<TTreeNode*> disks, bool fromList);

    // The commands other windows carry out (MainCommands.h): a handler makes one live.
    void SetCommandHandler(TMainCommand command, TCommandHandler handler);
    QAction* CommandAction(TMainCommand command,
                           TCommandSource source = TCommandSource::Main) const;
    void RunCommand(TMainCommand command, TCommandSource source);
    TBrowserFocus BrowserFocus() const;
    QAction* MenuWhatIsThis = nullptr;
    QAction* MenuToolbar = nullptr;   // "&Toolbar"
    QAction* MenuStatusBar = nullptr; // "Status &Bar"
    // The help mode of "What Is This?": the next click shows the help of what it hits.
    void EnterHelpMode();
    bool InHelpMode() const { return m_helpMode; }
    static int ToolbarHelpContext(uint8_t tag);
    // Search and categories (MainFormSearch.cpp).
    void MenuSearchClick() { ShowSearchWindow(false); }
    // "Search for Items" and "Scan for Duplicates": the search window in that mode, unless a
    // search runs.
    void ShowSearchWindow(bool duplicates);
    void MenuCategoriesClick(TTreeNode* node);
    TSearchForm* SearchWindow() const { return m_workspace.Windows().Search.Existing(); }
    // The "Report Generator" dialog with the list of the window that asks (a report source).
    void ShowReportGenerator(int source);
    TTreeNode* ShownNode() const override { return m_shownNode; }
    QAction* MenuSearch = nullptr;
    QAction* MenuCategories = nullptr;
    QAction* TreeCategories = nullptr;
    void ShowHelp();
    void ShowHelpContext(int context) override;
    void ShowColumnsSetup(int list) override;
    void DisksChanged(TTreeNode* catalog) override;
    void ItemChanged(TItemRec* rec) override;
    THelpForm* HelpViewer();
    QAction* MenuColumnsSetup = nullptr;
    // About box and tips window (MainFormHelp.cpp).
    void ShowAbout();
    void ShowTips();
    TTipsForm* TipsWindow() const;

    TGuiWorkspace& Workspace() { return m_workspace; }
    TCatalogTree& Tree() { return m_tree; }
    TRecentFiles& Recent() { return m_recent; }
    TItemListModel* ListModel() const { return m_listModel; }
    TCatalogTreeModel* TreeModel() const { return m_treeModel; }
    TIconImages& Icons() { return m_icons; }
    TGuiProgress* ProgressWindows() const { return &m_progress; }
    TMainStore& Store() { return *m_store; }
    THelpForm* HelpWindow() const { return m_workspace.Windows().Help.Existing(); }

    QTreeView* DBTree = nullptr;
    QTreeView* ListView = nullptr; // the details view
    QListView* IconView = nullptr; // large icons, small icons and list
    std::array<QLabel*, 4> StatusPanels{};
    QTimer* ListUpdateTimer = nullptr;
    QTimer* AutoSaveTimer = nullptr;

    QAction* MenuNew = nullptr;
    QAction* MenuOpen = nullptr;
    QAction* MenuSave = nullptr;
    QAction* MenuSaveAs = nullptr;
    QAction* MenuClose = nullptr;
    QAction* MenuCloseAll = nullptr;
    QAction* MenuExit = nullptr;
    QAction* MenuImport = nullptr; // "&Import from Vesmodar..."
    QAction* MenuBack = nullptr;
    QAction* MenuReverse = nullptr;
    QAction* MenuHelpContents = nullptr;
    std::array<QAction*, 4> RecentActions{};
    std::array<QAction*, 4> ViewActions{};
    std::array<QAction*, 6> ArrangeActions{};
    std::array<QAction*, 4> SortButtons{};
    QAction* TreeAddCatalog = nullptr;
    QAction* TreeOpenCatalog = nullptr;
    QAction* TreeSaveCatalog = nullptr;
    QAction* TreeCloseCatalog = nullptr;
    QAction* ListMenuMoveTo = nullptr;

    // The action of a main toolbar button by its tag (MainToolbarTags.h); null for a tag the
    // program has no command for.
    QAction* ToolbarAction(uint8_t tag) const;
    QString ToolbarTip(uint8_t tag) const;

signals:
    void SplashMessage(const QString& text);
    void SplashInterval(int milliseconds);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateSettingsMenu();
    void CreateDiskActions();
    void CreateToolbar();
    void CreateStatusBar();
    void CreateSearchCommands();
    void CreateCompareCommands(); // MainFormCompare.cpp
    void CreateCommandActions();
    void CreateUserListCommands(); // MainFormUserList.cpp
    // The secondary windows' makers (MainFormWindows.cpp), installed in the workspace's
    // window factories for as long as this window is there.
    void InstallWindowMakers();
    void RemoveWindowMakers();
    void CreateReportCommands(); // MainFormReport.cpp
    void ShowCompareReport();
    void CreateDuplicatesCommand(); // MainFormSearch.cpp
    void CreateTransferCommands();  // MainFormTransfer.cpp
    void CreateViewSwitches();
    void ApplyMenuPictures();
    void ShowCatalogManager();
    void CreateItemCommandHandlers();
    void SetUpItemHooks();
    void RefreshItemCommands();
    bool ActsOnList(TCommandSource source) const;
    std::vector<TItemRec*> CommandSelection(TCommandSource source) const;
    // The command the double-click setting names for files; none for "nothing".
    std::optional<TMainCommand> FileDoubleClickCommand() const;
    void RunFileDoubleClick();
    QAction* FileDefaultAction() const;
    void ToolbarMenu(const QPoint& pos);
    bool HelpModeClick(QObject* watched, QEvent* event);
    void LeaveHelpMode();
    int HelpContextOf(QWidget* widget) const;
    void ToggleToolbarFloating();
    void RefreshSearchCommands();
    void CatalogsChanged(); // the search window follows opened and closed catalogs
    void CreateViews();
    void RestoreLayout();
    void SaveLayout();
    void ApplyToolbarLayout(const TOptions& options);
    void RestoreToolbarPlacement();
    void SaveToolbarPlacement();
    // Where the user dragged the toolbar becomes the settings' dock side and floating state.
    void TakeToolbarPlacement();
    void FloatToolbar();
    void RefreshRecentMenu();
    void ApplyAutoSave();
    void ScheduleIdle();
    void Idle();
    void AutoSave();
    TCloseHooks CloseHooks();
    void RunOpenRequest(TOpenRequest& request);
    void TreeSelectionChanged();
    void ListUpdateTimerFired();
    void ShowStatusText(const QString* text);
    void RefreshSortControls();
    void SortTreeChildren(TTreeNode* node);
    TSortContext SortContextFor(bool diskList) const;
    bool ListShowsDisks() const; // the sort keys of disk lists apply, not those of file lists
    int ColumnListShown() const; // the column list of the set the list shows
    void AttachColumnViews();
    void DetachColumnViews();
    int AutoColumnWidth(TColumnSet set, int column) const;
    void FitSizeColumn();        // the largest size in full must fit
    int SizeColumnWidth() const; // the Size column's room for the list's largest size
    void SelectListRow(int row);
    bool ListHasFocus() const;
    void TreeContextMenu(const QPoint& pos);
    void ListContextMenu(const QPoint& pos);
    void CloseTreeCatalog(TTreeNode* node);
    void ExitSequence();
    void BeforeDeleteNode(TTreeNode* node);
    std::vector<TItemRec*> SelectedListItems() const;
    const TBrowserOptions& Browsing() const { return m_workspace.Core().BrowserOptions(); }
    IPrompt& Prompt() const { return m_workspace.Core().Prompt(); }
    IProgress& Progress() const { return m_progress; }

    TGuiWorkspace& m_workspace;
    TCatalogTree& m_tree;
    TIconImages& m_icons;
    TGuiProgress& m_progress;
    TBackItem m_back;
    TRecentFiles m_recent;
    std::unique_ptr<TMainStore> m_store;
    TCatalogTreeModel* m_treeModel = nullptr;
    TItemListModel* m_listModel = nullptr;
    QSplitter* m_splitter = nullptr;
    QStackedWidget* m_listStack = nullptr;
    TIconCells* m_iconCells = nullptr;
    QToolBar* m_toolbar = nullptr;
    std::array<QAction*, MainToolbarTagCount + 1> m_toolbarActions{}; // by tag; 0 unused
    QMenu* m_fileMenu = nullptr;
    QAction* m_recentSeparator = nullptr;
    void CreateHelpCommands();
    TEditForm* m_editForm = nullptr;
    std::unique_ptr<TAddDiskController> m_addDisk;
    struct TCommandSlot {
        QAction* Main = nullptr;
        QAction* Tree = nullptr;
        QAction* List = nullptr;
        TCommandHandler Handler;
    };
    std::array<TCommandSlot, mcCommandCount> m_commands{};
    std::unique_ptr<TRetrieveCommands> m_retrieve;
    std::vector<TTreeNode*> m_draggedDisks;
    bool m_dragFromList = false;
    bool m_helpMode = false;

    TTreeNode* m_shownNode = nullptr;
    TItemRec* m_selectAfterFill = nullptr;
    int m_busy = 0;
    int m_closeDepth = 0; // catalogs being closed (nested in Close All)
    bool m_closing = false;
    bool m_firstIdleDone = false;
    bool m_settingsPresent = true;
    bool m_showsPrevious = true; // the ".." setting the lists were filled with
    bool m_idleScheduled = false;
    bool m_navigationPending = false;
    bool m_autoSavePending = false;
    bool m_statusShowsOperation = false;
    bool m_programSelecting = false;
    int m_viewStyle = vsDetails;
    int m_diskKey = 1;
    int m_fileKey = 1;
    bool m_reverse = false;
};

} // namespace quorvex
