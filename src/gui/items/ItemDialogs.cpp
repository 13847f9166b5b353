/*
 * Runs the item windows modally and passes their results on. Each entry point creates a
 * TFocusReturn before the form, so the form is destroyed first and the focus then goes back to the
 * earlier window. Properties and description edits are stored only after an accepted exec(). The
 * browser link is then told about each changed record and asked to refresh its status.
 */
#include "gui/items/ItemDialogs.h"

#include "gui/common/BrowserLink.h"
#include "gui/items/DescAssistForm.h"
#include "gui/desktop/GuiWorkspace.h"
#include "gui/items/PropertiesForm.h"

#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"
#include "properties/DescriptionEdit.h"

#include <QApplication>
#include <QPointer>

namespace quorvex
{

namespace
{

// Gives the focus back to the window that had it before the dialog.
class TFocusReturn
{
public:
    // Records the window that is active when the guard is made. Being a QPointer, it becomes null
    // if that window is destroyed while the dialog runs, and then the destructor does nothing.
    TFocusReturn() : m_window(QApplication::activeWindow()) {}
    ~TFocusReturn()
    {
        if (m_window) m_window->activateWindow();
    }

private:
    QPointer<QWidget> m_window;
};

} // namespace

void ShowItemProperties(TWorkspace& workspace, TIconImages& icons, IBrowserLink* link,
                        TTreeNode* node, TFileRec* file, QWidget* parent)
{
    // A null node, or a node without Data, opens nothing.
    if (!node || !node->Data) return;
    TFocusReturn focus;
    TPropertiesForm form(workspace, icons, link, node, file, parent);
    if (form.exec() != QDialog::Accepted) return;
    // Changes are stored before the link check, so callers without a link still update the
    // catalog.
    const std::vector<TItemRec*> changed = form.StoreChanges();
    if (!link) return;
    // Each record arrives here once, because StoreChanges drops duplicates.
    for (TItemRec* rec : changed)
        link->ItemChanged(rec);
    link->RefreshStatus();
}

void ShowItemProperties(TGuiWorkspace& workspace, IBrowserLink& link, TTreeNode* node,
                        TFileRec* file, QWidget* parent)
{
    ShowItemProperties(workspace.Core(), workspace.Icons(), &link, node, file, parent);
}

void ShowCatalogInfo(TGuiWorkspace& workspace, IBrowserLink& link, TTreeNode* node, QWidget* parent)
{
    // Opens the properties of the catalog node that owns node, with no file.
    ShowItemProperties(workspace, link, OwningCatalog(node), nullptr, parent);
}

void ShowMediumProperties(TWorkspace& workspace, TIconImages& icons, const TDiskRec& medium,
                          const QString& drive, TTreeNode* matchingDisk, QWidget* parent)
{
    TFocusReturn focus;
    TPropertiesForm form(workspace, icons, medium, drive, matchingDisk, parent);
    // The result is ignored: this window stores nothing.
    form.exec();
}

void EditDescription(TGuiWorkspace& workspace, IBrowserLink& link, TTreeNode* node, TFileRec* file,
                     QWidget* parent)
{
    if (!node || !node->Data) return;
    TFocusReturn focus;
    TDescAssistForm form(workspace, node, file, parent);
    // StoreDescription runs only after OK. When it reports no change, nothing is repainted.
    if (form.exec() != QDialog::Accepted || !form.StoreDescription()) return;
    link.ItemChanged(ItemRecord(node, file));
    link.RefreshStatus();
}

} // namespace quorvex
