// The search window's commands that get the files of its entries back from their media.

#include "gui/search/FoundListModel.h"
#include "gui/desktop/GuiWorkspace.h"
#include "gui/items/ItemDialogs.h"
#include "gui/retrieve/RetrieveCommands.h"
#include "gui/search/SearchForm.h"

#include "browser/CommandStates.h"
#include "catalog/ItemRoutines.h"
#include "config/OptionsTypes.h"
#include "retrieve/ItemPlace.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QTreeView>

namespace quorvex
{

std::vector<TItemRec*> TSearchForm::SelectedItems() const
{
    std::vector<TItemRec*> items;
    for (int row : SelectedRows())
        if (TItemRec* rec = m_model->Item(row)) items.push_back(rec);
    return items;
}

// Each command handler first calls RefreshFoundCommands, so its action's enabled state matches the
// current focus and selection. It then does nothing if that action is disabled, which means a
// shortcut or double click obeys the same rules as the menu.
void TSearchForm::EditDescriptionClick()
{
    RefreshFoundCommands();
    // The focused record is checked for null before use, so with no focused entry nothing opens.
    TItemRec* rec = m_model->Item(FocusedRow());
    if (!rec || !EditDescAction->isEnabled()) return;
    const TCurrentItem item = CurrentOf(rec);
    EditDescription(m_workspace, m_browser, item.Node, item.File, this);
}

void TSearchForm::PropertiesClick()
{
    RefreshFoundCommands();
    TItemRec* rec = m_model->Item(FocusedRow());
    if (!rec || !PropertiesAction->isEnabled()) return;
    const TCurrentItem item = CurrentOf(rec);
    ShowItemProperties(m_workspace, m_browser, item.Node, item.File, this);
}

void TSearchForm::ExplorerClick()
{
    RefreshFoundCommands();
    // Opening in the file manager, viewing and launching act on the focused entry only. They pass
    // the record without a null check because their actions are enabled only when there is an
    // entry to act on.
    if (ExplorerAction->isEnabled()) m_retrieve->OpenInFileManager(m_model->Item(FocusedRow()));
}

void TSearchForm::ViewClick()
{
    RefreshFoundCommands();
    if (ViewAction->isEnabled()) m_retrieve->ViewFile(m_model->Item(FocusedRow()));
}

void TSearchForm::LaunchClick()
{
    RefreshFoundCommands();
    if (LaunchAction->isEnabled()) m_retrieve->LaunchFile(m_model->Item(FocusedRow()));
}

void TSearchForm::CopyToClick()
{
    RefreshFoundCommands();
    // Copying and extracting work on every selected entry, not just the focused one.
    if (CopyToAction->isEnabled()) m_retrieve->CopyTo(SelectedItems());
}

void TSearchForm::ExtractClick()
{
    RefreshFoundCommands();
    if (ExtractAction->isEnabled()) m_retrieve->ExtractTo(SelectedItems());
}

// Turns the double-click option into a command that fits the focused entry. For example, with the
// option set to launch and a non-file entry focused, the result is dcExplorer. With the option set
// to view and an entry that is neither a file nor an archive node, the result is dcProperties.
// With nothing focused, the result is dcNothing.
int TSearchForm::DoubleClickAction() const
{
    TItemRec* rec = m_model->Item(FocusedRow());
    if (!rec) return dcNothing;
    const int action = m_workspace.Options().FileDoubleClickCombo();
    const bool file = ItemIs(rec, ikFile);
    if (action == dcLaunch && !file) return dcExplorer;
    if (action == dcView && !file && !IsArchiveNode(rec)) return dcProperties;
    return action;
}

void TSearchForm::FoundDoubleClick()
{
    // Dispatches through the click handlers so each one's enabled check still applies.
    switch (DoubleClickAction()) {
    case dcExplorer:
        ExplorerClick();
        break;
    case dcLaunch:
        LaunchClick();
        break;
    case dcView:
        ViewClick();
        break;
    case dcProperties:
        PropertiesClick();
        break;
    default: // "Nothing", and the description assistant, which belongs to the main window
        break;
    }
}

} // namespace quorvex
