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
    MenuSearch = new QAction(
        QIcon::fromTheme("edit-find", style()->standardIcon(QStyle::SP_FileDialogContentsView)),
        "Search &for Items", this);
    MenuSearch->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_F), QKeySequence(Qt::Key_F3)});
    MenuSearch->setToolTip("Search for Items");
    connect(MenuSearch, &QAction::triggered, this, [this] { MenuSearchClick(); });
    MenuCategories = new QAction("&Categories Setup", this);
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
    if (!MenuSearch) return;
    const bool anyCatalog = m_tree.Count() > 0;
    MenuSearch->setEnabled(anyCatalog);
    MenuCategories->setEnabled(anyCatalog);
    if (!anyCatalog && m_search && !m_search->Searching()) m_search->hide();
    if (!m_statusShowsOperation)
        StatusPanels[3]->setPixmap(
            StatusLight(SearchRunning(m_tree.Context()) ? slSearch : slIdle));
}

void TMainForm::ShowSearchWindow(bool duplicates)
{
    if (m_tree.Count() == 0) return;
    if (!m_search) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_search = new TSearchForm(m_workspace, *this);
        m_search->ReportHook = [this] { ShowReportGenerator(1); };
        QApplication::restoreOverrideCursor();
    }
    if (!m_search->Searching()) m_search->SetDuplicatesMode(duplicates);
    m_search->show();
    m_search->raise();
    m_search->activateWindow();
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
    form.SetClosedHook([this] {
        if (m_search && !m_search->Searching()) m_search->RebuildCategoryLists();
    });
    if (form.exec() == QDialog::Accepted) {
        m_shownNode = nullptr;
        ShowNodeContents(SelectedNode());
    }
    RefreshCommands();
}

void TMainForm::CatalogsChanged()
{
    if (m_closing || !m_search || m_search->Searching()) return;
    m_search->RebuildScopeTree();
    m_search->RebuildCategoryLists();
}

} // namespace quorvex
