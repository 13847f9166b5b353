#pragma once
// The results window of a comparison, "Compare to Media" (new, same, changed and deleted
// files) or "Compare Files To Catalog" (not found, found, found but changed): one list at a
// time chosen in the combo or the tabs under it, sortable by its columns, with the commands
// on catalogued files in the toolbar, the popup menu and keys. Shown modally and released
// when closed; the catalog does not change while it is up.

#include "gui/common/MainCommands.h"
#include "compare/CompareResults.h"

#include <QDialog>

#include <array>
#include <functional>
#include <vector>

class QAbstractItemView;
class QAction;
class QComboBox;
class QLabel;
class QListView;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QToolBar;
class QTreeView;

namespace quorvex
{

class IBrowserLink;
class TCompareListModel;
class TGuiWorkspace;
class TIconCells;
struct TItemRec;

// What the window's item commands call. Each is given the focused row's item as the current
// item and the selected rows' items, as the main window's commands are; a command whose hook
// is empty stays disabled.
struct TCompareCommands {
    TCommandHandler EditDescription;
    TCommandHandler Properties;
    TCommandHandler SetCategory;
    TCommandHandler AddToUserList;
    TCommandHandler OpenInFileManager;
    TCommandHandler ViewFile;
    TCommandHandler LaunchFile;
    TCommandHandler CopyTo;
    TCommandHandler ExtractTo;
    // The report generator on the current list's items, with the title of the source.
    std::function<void(const QString& source, const std::vector<TItemRec*>& items)> Report;
};

// The current item a command on rec acts on: a file with its folder, or a node of its own.
TCurrentItem CurrentItemOf(TItemRec* rec);

class TCompareForm : public QDialog
{
    Q_OBJECT
public:
    TCompareForm(TGuiWorkspace& workspace, IBrowserLink& browser, TCompareResults& results,
                 const TCompareCommands& commands, QWidget* parent = nullptr);
    ~TCompareForm() override;

    void SetHeading(const QIcon& icon, const QString& text);
    void ShowList(int list);
    int CurrentList() const;
    // step 1: the next list (Ctrl+PageUp), -1: the previous one (Ctrl+PageDown); both wrap.
    void StepList(int step);
    void HeaderClicked(int column);
    void SetViewStyle(int style);
    int ViewStyle() const { return m_viewStyle; }

    // Commands.
    void LocateClick();
    void ReportClick();
    void DoubleClickAction();
    void ContextMenu(const QPoint& pos);
    // The popup menu as it would show for the focused row now (the caller owns it).
    QMenu* BuildContextMenu();

    int FocusedRow() const;
    std::vector<int> SelectedRows() const;
    void SelectRow(int row);
    TCompareListModel* Model() const { return m_model; }
    QAbstractItemView* CurrentView() const;
    void RefreshCommands();
    void RefreshStatus();

    QLabel* HeadingIcon = nullptr;
    QLabel* HeadingLabel = nullptr;
    QComboBox* ListCombo = nullptr;
    QTabBar* ListTabs = nullptr;
    QToolBar* Tools = nullptr;
    QAction* LocateAction = nullptr;
    QAction* EditDescAction = nullptr;
    QAction* PropertiesAction = nullptr;
    QAction* SetCatAction = nullptr;
    QAction* ExplorerAction = nullptr;
    QAction* ViewAction = nullptr;
    QAction* LaunchAction = nullptr;
    QAction* CopyToAction = nullptr;
    QAction* ExtractAction = nullptr;
    QAction* AddListAction = nullptr;
    QAction* ReportAction = nullptr;
    std::array<QAction*, 4> ViewActions{};
    QTreeView* ListView = nullptr; // details
    QListView* IconView = nullptr; // large icons, small icons and list
    std::array<QLabel*, 3> StatusPanels{};
    QPushButton* CloseBtn = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Building (CompareForm.cpp).
    void CreateTools();
    void CreateList();
    void CreateStatusBar();
    void FillListNames();
    void FitColumns();
    void RestorePosition();
    void SavePosition();
    void LayOutStatus();

    // Commands (CompareFormCommands.cpp).
    void RunItemCommand(const TCommandHandler& handler);
    std::vector<TItemRec*> SelectedItems() const;
    TItemRec* FocusedItem() const;
    bool ListHasItems() const;

    TGuiWorkspace& m_workspace;
    IBrowserLink& m_browser;
    TCompareResults& m_results;
    TCompareCommands m_commands;
    TCompareListModel* m_model = nullptr;
    QStackedWidget* m_viewStack = nullptr;
    TIconCells* m_iconCells = nullptr;
    std::array<int, 4> m_sortColumn{0, 0, 0, 0};
    std::array<bool, 4> m_reversed{};
    int m_viewStyle = 3;
    bool m_switching = false;
};

} // namespace quorvex
