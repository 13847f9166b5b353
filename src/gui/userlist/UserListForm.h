#pragma once
// The "User List" window: the items the user collected from the other lists, in a virtual
// multi-select list with its commands on a toolbar, in a popup menu and on keys. It takes
// items dragged from the main window, the search results and the compare results. Commands
// other windows carry out run through hooks and stay disabled while a hook has nothing to run.

#include "gui/common/MainCommands.h"
#include "userlist/UserListCommands.h"

#include <QFont>
#include <QMainWindow>

#include <array>
#include <functional>
#include <vector>

class QAbstractItemView;
class QAction;
class QLabel;
class QListView;
class QMenu;
class QMimeData;
class QStackedWidget;
class QToolBar;
class QTreeView;

namespace quorvex
{

class IBrowserLink;
class IPrompt;
class TGuiWorkspace;
class TIconCells;
class TOptions;
class TTreeNode;
class TUserList;
class TUserListModel;
struct TItemRec;

struct TUserListHooks {
    // The handler a main window command has now, empty while no window carries it out: used
    // for Edit Description, Properties, Open in File Manager, View, Launch, Copy To and
    // Extract To, with the user list's focused item and selection.
    std::function<TCommandHandler(TMainCommand command)> Command;
    // "Generate Report" with the user list's contents as the source.
    std::function<void()> Report;
    // "Categories Setup" on the catalog holding node, when "Set Categories and Flags" asks.
    std::function<void(TTreeNode* node)> CategoriesSetup;
    // The main window's list font, taken on activation.
    std::function<QFont()> ListFont;
};

class TUserListForm : public QMainWindow
{
    Q_OBJECT
public:
    TUserListForm(TGuiWorkspace& workspace, IBrowserLink& browser);
    ~TUserListForm() override;

    // Set by the main window; RefreshCommands() afterwards.
    TUserListHooks Hooks;

    // Commands.
    void LocateClick();
    void RunItemCommand(TMainCommand command);
    void SetCategoryClick();
    void DeleteSelectedClick();
    void ClearClick(bool ask);
    void ReportClick();
    void HeaderClicked(int column);
    void DoubleClickAction();     // double click and Enter
    void SetViewStyle(int style); // the main window's view style numbers
    int ViewStyle() const { return m_viewStyle; }
    void SetStayOnTop(bool onTop);

    // Before the program closes its catalogs: the list lets go of their records.
    void ReleaseResults();
    // The rows' texts changed (descriptions, categories): repainted.
    void RefreshAll();
    void RefreshCommands();
    void RefreshStatus();
    void ApplyToolbarLook(const TOptions& options);

    TUserList& List() { return m_list; }
    TUserListModel* Model() const { return m_model; }
    QAbstractItemView* CurrentView() const;
    int FocusedRow() const;
    std::vector<int> SelectedRows() const;
    TItemRec* FocusedItem() const;
    std::vector<TItemRec*> SelectedItems() const;
    TUserListCommands States() const;
    // Whether a drag carrying data may be dropped here now.
    bool AcceptsDrop(const QMimeData* data) const;

    QToolBar* Tools = nullptr;
    QTreeView* ListView = nullptr; // details
    QListView* IconView = nullptr; // large icons, small icons and list
    QAction* LocateAction = nullptr;
    QAction* EditDescriptionAction = nullptr;
    QAction* PropertiesAction = nullptr;
    QAction* SetCategoryAction = nullptr;
    QAction* OpenFolderAction = nullptr;
    QAction* ViewFileAction = nullptr;
    QAction* LaunchAction = nullptr;
    QAction* CopyToAction = nullptr;
    QAction* ExtractAction = nullptr;
    QAction* DeleteAction = nullptr;
    QAction* ClearAction = nullptr;
    QAction* ReportAction = nullptr;
    QAction* StayOnTopAction = nullptr;
    std::array<QAction*, 4> ViewActions{};
    std::array<QLabel*, 3> StatusPanels{};

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Building (UserListForm.cpp).
    void CreateActions();
    void CreateViews();
    void CreateStatusBar();
    void RestorePosition();
    void SavePosition();
    bool DropEvent(QEvent* event);
    bool KeyPressed(QKeyEvent* key);

    // The list and its commands (UserListFormCommands.cpp).
    TCommandHandler HandlerOf(TMainCommand command) const;
    QAction* ActionOf(TMainCommand command) const;
    void ContextMenu(const QPoint& pos);
    void RememberSelection();
    void RestoreSelection();
    void ItemsAdded();
    void Compact();
    void SelectRow(int row);
    void FitColumns();
    void ScheduleRefresh();
    void ShowSortIndicator();

    IPrompt& Prompt() const;
    TGuiWorkspace& m_workspace;
    IBrowserLink& m_browser;
    TUserList& m_list;
    TUserListModel* m_model = nullptr;
    QStackedWidget* m_stack = nullptr;
    TIconCells* m_iconCells = nullptr;
    int m_viewStyle = 3;
    bool m_compactQueued = false;
    bool m_refreshQueued = false;
    bool m_dropAllowed = false;
    bool m_toolbarHiddenInactive = false;
    // Records of the focus and selection while the rows are reordered.
    TItemRec* m_keptFocus = nullptr;
    std::vector<TItemRec*> m_keptSelection;
};

} // namespace quorvex
