// The main window's commands that move descriptions and catalogs in and out of the program:
// "Export Descriptions to Media" and "Import from Vesmodar".

#include "gui/main/MainForm.h"

#include "gui/main/CatalogTreeModel.h"
#include "gui/common/DialogOwner.h"
#include "gui/items/ExportDescForm.h"
#include "gui/catalogs/ImportForm.h"

#include <QAction>
#include <QMenu>
#include <QTreeView>

namespace quorvex
{

void TMainForm::CreateTransferCommands()
{
    SetCommandHandler(mcExportDescriptions,
                      [this](const TCurrentItem& item, const std::vector<TItemRec*>&) {
                          ExportDescriptionsToMedia(m_workspace, *this, item, DialogOwner(this));
                      });

    MenuImport = new QAction("&Import from Vesmodar...", this);
    MenuImport->setObjectName("MenuImport");
    connect(MenuImport, &QAction::triggered, this, [this] {
        if (TTreeNode* catalog = ImportFromVesmodar(m_workspace, *this, this)) {
            DBTree->expand(m_treeModel->IndexOf(catalog));
            RefreshCommands();
        }
    });
    m_fileMenu->insertAction(m_recentSeparator, MenuImport);
}

} // namespace quorvex
