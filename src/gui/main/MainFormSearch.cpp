// The main window's search and categories commands.

#include "gui/items/CategoriesForm.h"
#include "gui/main/MainForm.h"
#include "gui/search/SearchForm.h"
#include "gui/common/ToolIcons.h"
#include "catalog/ItemRoutines.h"
#include "search/SearchGuard.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

namespace quorvex
{

void TMainForm::CreateSearchCommands()
{
    // The theme's find icon is used when there is one; otherwise the style's standard icon.
    MenuSearch = new QAction(
        QIcon::fromTheme("edit-find", style()->standardIcon(QStyle::SP_FileDialogContentsView)),
        "Search &for Items", this);
    MenuSearch->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_F), QKeySequence(Qt::Key_F3)});
    MenuSearch->setToolTip("Search for Items");
    connect(MenuSearch, &QAction::triggered, this, [this] { MenuSearchClick(); });
    MenuCategories = new QAction("&Categories Setup", this);
    // Both categories actions open on the current tree selection.
    connect(MenuCategories, &QAction::triggered, this,
            [this] { MenuCategoriesClick(SelectedNode()); });
    TreeCategories = new QAction("Categories Setup", this);
    connect(TreeCategories, &QAction::triggered, this,
            [this] { MenuCategoriesClick(SelectedNode()); });
    MenuSearch->setObjectName("MenuSearch");
    MenuCategories->setObjectName("MenuCategories");
    TreeCategories->setObjectName("TreeCategories");
}

void TMainForm::RefreshSearchCommands()
{
    // Nothing is done before the search actions exist.
    if (!MenuSearch) return;
    const bool anyCatalog = m_tree.Count() > 0;
    MenuSearch->setEnabled(anyCatalog);
    MenuCategories->setEnabled(anyCatalog);
    TSearchForm* search = SearchWindow();
    // When the last catalog is gone, an idle search window is hidden; a running search keeps its
    // window.
    if (!anyCatalog && search && !search->Searching()) search->hide();
    // Panel 3 shows the search light only while it is not showing an operation.
    if (!m_statusShowsOperation)
        StatusPanels[3]->setPixmap(
            StatusLight(SearchRunning(m_tree.Context()) ? slSearch : slIdle));
}

void TMainForm::ShowSearchWindow(bool duplicates)
{
    if (m_tree.Count() == 0) return;
    TWindowFactory<TSearchForm>& search = m_workspace.Windows().Search;
    // The mode is switched only when no search is running, so a running search keeps its mode.
    if (!search.Window()->Searching()) search.Existing()->SetDuplicatesMode(duplicates);
    search.Show();
}

void TMainForm::CreateDuplicatesCommand()
{
    SetCommandHandler(mcScanDuplicates, [this](const TCurrentItem&, const std::vector<TItemRec*>&) {
        ShowSearchWindow(true);
    });
}

void TMainForm::MenuCategoriesClick(TTreeNode* node)
{
    if (m_tree.Count() == 0) return;
    TCategoriesForm form(m_tree, node, this);
    // On closing, an idle search window rebuilds its category lists; a running one is left alone.
    form.SetClosedHook([this] {
        TSearchForm* search = SearchWindow();
        if (search && !search->Searching()) search->RebuildCategoryLists();
    });
    if (form.exec() == QDialog::Accepted) {
        // Clearing m_shownNode forces the list to be refilled, because its contents may now show
        // changed categories.
        m_shownNode = nullptr;
        ShowNodeContents(SelectedNode());
    }
    RefreshCommands();
}

void TMainForm::CatalogsChanged()
{
    TSearchForm* search = SearchWindow();
    // A running search keeps its scope tree and category lists; they are rebuilt only when it is
    // idle.
    if (m_closing || !search || search->Searching()) return;
    search->RebuildScopeTree();
    search->RebuildCategoryLists();
}

} // namespace quorvex
