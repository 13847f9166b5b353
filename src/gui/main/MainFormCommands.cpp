// The main window's item and catalog commands: their actions in the menus, the context menus
// and the toolbar, which item they act on, when each is enabled, and the file double-click.

#include "gui/main/MainForm.h"

#include "gui/common/DialogOwner.h"
#include "gui/catalogs/CatalogManagerForm.h"
#include "gui/items/ItemDialogs.h"
#include "gui/retrieve/RetrieveCommands.h"
#include "gui/search/SearchForm.h"
#include "gui/common/ToolIcons.h"
#include "browser/BrowserOptions.h"
#include "catalog/ItemRoutines.h"
#include "config/OptionsTypes.h"
#include "search/SearchGuard.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QTreeView>

namespace quorvex
{

namespace
{

// One row per command. It holds the main caption and object name, and one popup caption that both
// context-menu actions share. A null TreeName or ListName means no action is created for that
// menu.
struct TCommandText {
    const char* MainText;
    const char* MainName;
    const char* PopupText; // null: no context menu item
    const char* TreeName;
    const char* ListName;
};

// The table is indexed by the TMainCommand value, so its rows must keep the enum's order. The
// rules array in RefreshItemCommands relies on the same positions.
const TCommandText CommandTexts[mcCommandCount] = {
    {"&Properties", "MenuProperties", "Properties", "TreeMenuProperties", "ListMenuProperties"},
    {"&Edit Description", "MenuEditDesc", "Edit Description", "TreeMenuDescription",
     "ListMenuDescription"},
    {"Set &Category and Flags", "MenuSetCat", "Set Category and Flags", "TreeMenuSetCat",
     "ListMenuSetCat"},
    {"Add to User &List", "MenuAddUser", "Add To User List", "TreeMenuAddList", "ListMenuAddList"},
    {"&Open in File Manager", "MenuOpenExplorer", "Open in File Manager", "TreeMenuOpenExplorer",
     "ListMenuOpenExplorer"},
    {"&View File", "MenuViewFile", "&View File", "TreeMenuViewFile", "ListMenuViewFile"},
    {"&Launch File", "MenuLaunchFile", "Launch File", "TreeMenuLaunchFile", "ListMenuLaunchFile"},
    {"&Copy To...", "MenuCopyTo", "Copy To...", "TreeMenuCopyTo", "ListMenuCopyTo"},
    {"E&xtract To...", "MenuExtractTo", "Extract To...", "TreeMenuExtractTo", "ListMenuExtractTo"},
    {"Compare to &Media", "MenuCompare", "Compare to Media", "TreeMenuCompare", "ListMenuCompare"},
    {"Export &Descriptions to Media", "MenuExportDesc", nullptr, nullptr, nullptr},
    {"&Report Generator", "MenuReportGen", nullptr, nullptr, nullptr},
    {"View &User List", "MenuUserList", nullptr, nullptr, nullptr},
    {"Catalog &Manager", "MenuCatManager", "Catalog Manager", "TreeMenuCatManager", nullptr},
    {"Compare &Files to Catalog", "MenuCompareFiles", nullptr, nullptr, nullptr},
    {"Catalog &Info", "MenuCatalogInfo", nullptr, nullptr, nullptr},
    {"&Scan for Duplicates", "MenuScanDuplicates", nullptr, nullptr, nullptr},
    {"&Tips", "MenuTips", nullptr, nullptr, nullptr},
};

} // namespace

// Every command gets one action for the main menu and toolbar, plus a tree or list context-menu
// action only where its table entry names one. All of them start disabled, and RefreshItemCommands
// turns them on once a handler is registered and the browser state allows it.
void TMainForm::CreateCommandActions()
{
    for (int c = 0; c < mcCommandCount; ++c) {
        const auto command = TMainCommand(c);
        const TCommandText& text = CommandTexts[c];
        TCommandSlot& slot = m_commands[size_t(c)];
        // Each action carries its command and its source, so RunCommand knows whether the tree,
        // the list or the current focus decides the item.
        auto make = [this, command](const char* caption, const char* name, TCommandSource source) {
            auto* action = new QAction(QString::fromLatin1(caption), this);
            action->setObjectName(QString::fromLatin1(name));
            action->setEnabled(false);
            connect(action, &QAction::triggered, this,
                    [this, command, source] { RunCommand(command, source); });
            return action;
        };
        slot.Main = make(text.MainText, text.MainName, TCommandSource::Main);
        // The Catalog Manager row names a tree action but no list action, so it appears only in
        // the tree's context menu.
        if (text.TreeName)
            slot.Tree = make(text.PopupText, text.TreeName, TCommandSource::TreeMenu);
        if (text.ListName)
            slot.List = make(text.PopupText, text.ListName, TCommandSource::ListMenu);
    }
    // Properties answers to four keys; the other shortcuts below are single keys.
    CommandAction(mcProperties)
        ->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_P), QKeySequence(Qt::Key_F4),
                        QKeySequence(Qt::ALT | Qt::Key_Return),
                        QKeySequence(Qt::ALT | Qt::Key_Enter)});
    CommandAction(mcEditDescription)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    CommandAction(mcAddToUserList)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    CommandAction(mcViewFile)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    CommandAction(mcReport)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    CommandAction(mcViewUserList)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));

    // The rename actions are kept out of the table because their caption switches between disk and
    // catalog in RefreshItemCommands. They also call RenameCommand rather than RunCommand.
    MenuRename = new QAction("&Rename Disk", this);
    MenuRename->setObjectName("MenuRename");
    MenuRename->setShortcut(QKeySequence(Qt::Key_F2));
    connect(MenuRename, &QAction::triggered, this, [this] { RenameCommand(TCommandSource::Main); });
    TreeMenuRename = new QAction("Rename", this);
    TreeMenuRename->setObjectName("TreeMenuRename");
    connect(TreeMenuRename, &QAction::triggered, this,
            [this] { RenameCommand(TCommandSource::TreeMenu); });
    ListMenuRename = new QAction("Rename", this);
    ListMenuRename->setObjectName("ListMenuRename");
    connect(ListMenuRename, &QAction::triggered, this,
            [this] { RenameCommand(TCommandSource::ListMenu); });
}

void TMainForm::ApplyMenuPictures()
{
    // Each command shows its toolbar picture beside its items in every menu.
    const std::pair<TMainCommand, TToolIcon> commandPictures[] = {
        {mcProperties, tiProperties},
        {mcEditDescription, tiEditDescription},
        {mcSetCategory, tiSetCategory},
        {mcAddToUserList, tiAddToUserList},
        {mcOpenInFileManager, tiFileManager},
        {mcViewFile, tiViewFile},
        {mcLaunchFile, tiLaunch},
        {mcCopyTo, tiCopyTo},
        {mcExtractTo, tiExtract},
        {mcCompareToMedia, tiCompare},
        {mcReport, tiReport},
        {mcViewUserList, tiUserList},
        {mcCatalogManager, tiCatalogManager},
        {mcCatalogInfo, tiCatalogInfo},
        {mcTips, tiTips},
    };
    // Commands missing from this list, such as the duplicates scan, keep no picture. CommandAction
    // gives null for menus that lack the command, and those menus are skipped.
    for (const auto& [command, picture] : commandPictures) {
        const QIcon icon = ToolIcon(picture);
        for (const TCommandSource source :
             {TCommandSource::Main, TCommandSource::TreeMenu, TCommandSource::ListMenu})
            if (QAction* action = CommandAction(command, source)) action->setIcon(icon);
    }
    const std::pair<QAction*, TToolIcon> actionPictures[] = {
        {TreeAddCatalog, tiNew},         {TreeOpenCatalog, tiOpen},
        {TreeSaveCatalog, tiSave},       {MenuSearch, tiSearch},
        {MenuAddDisk, tiAddDisk},        {TreeMenuNewDisk, tiAddDisk},
        {TreeMenuUpdateDisk, tiAddDisk}, {ListMenuUpdateDisk, tiAddDisk},
        {MenuWizard, tiWizard},          {MenuWhatIsThis, tiHelp},
    };
    // Actions that do not exist are skipped.
    for (const auto& [action, picture] : actionPictures)
        if (action) action->setIcon(ToolIcon(picture));
    for (QAction* action : SettingsActions)
        if (action) action->setIcon(ToolIcon(tiSettings));
    for (QAction* action : RecentActions)
        action->setIcon(ToolIcon(tiCatalogManager));
}

void TMainForm::ShowCatalogManager()
{
    // The properties hook passes the manager dialog as owner, so a disk's properties open above
    // it. The hook captures the dialog by reference, which holds only while exec runs.
    TCatalogManagerForm dialog(m_workspace, *this, this);
    dialog.ShowProperties = [this, &dialog](TTreeNode* disk) {
        ShowItemProperties(m_workspace, *this, disk, nullptr, &dialog);
    };
    dialog.exec();
}

void TMainForm::CreateItemCommandHandlers()
{
    using TSelection = std::vector<TItemRec*>;
    // Each SetCommandHandler call refreshes the enabled states, so a command becomes usable as
    // soon as its handler is in place.
    SetCommandHandler(mcCatalogManager,
                      [this](const TCurrentItem&, const TSelection&) { ShowCatalogManager(); });
    SetCommandHandler(mcProperties, [this](const TCurrentItem& item, const TSelection&) {
        ShowItemProperties(m_workspace, *this, item.Node, item.File, DialogOwner(this));
    });
    SetCommandHandler(mcEditDescription, [this](const TCurrentItem& item, const TSelection&) {
        EditDescription(m_workspace, *this, item.Node, item.File, DialogOwner(this));
    });
    // The retrieve object must exist before its handlers are fetched. It supplies the handlers for
    // all five file commands in this loop.
    m_retrieve = std::make_unique<TRetrieveCommands>(m_workspace, *this);
    for (const TMainCommand c :
         {mcOpenInFileManager, mcViewFile, mcLaunchFile, mcCopyTo, mcExtractTo})
        SetCommandHandler(c, m_retrieve->CommandHandler(c));
    SetCommandHandler(mcCatalogInfo, [this](const TCurrentItem& item, const TSelection&) {
        // The node is chosen in this order: the current item's node, then the tree selection, then
        // the first catalog when one exists.
        TTreeNode* node = item.Node ? item.Node : SelectedNode();
        if (!node && m_tree.Count() > 0) node = m_tree.Catalog(0);
        ShowCatalogInfo(m_workspace, *this, node, DialogOwner(this));
    });
}

// Returns null for a context menu where the table named no action, so callers must check the
// result.
QAction* TMainForm::CommandAction(TMainCommand command, TCommandSource source) const
{
    const TCommandSlot& slot = m_commands[size_t(command)];
    switch (source) {
    case TCommandSource::TreeMenu:
        return slot.Tree;
    case TCommandSource::ListMenu:
        return slot.List;
    case TCommandSource::Main:
        break;
    }
    return slot.Main;
}

void TMainForm::SetCommandHandler(TMainCommand command, TCommandHandler handler)
{
    m_commands[size_t(command)].Handler = std::move(handler);
    RefreshCommands();
}

// ListItem comes from the current row of the shown list view, not from its selection. It is null
// when no row is current.
TBrowserFocus TMainForm::BrowserFocus() const
{
    TBrowserFocus focus;
    focus.TreeSelection = SelectedNode();
    focus.TreeActive = focusWidget() == DBTree;
    const QModelIndex current = CurrentListView()->currentIndex();
    focus.ListItem = current.isValid() ? m_listModel->Item(current.row()) : nullptr;
    focus.ListItemIsBack = focus.ListItem && IsBackItem(focus.ListItem);
    return focus;
}

// A context menu fixes the view. For the main menu, toolbar or shortcuts, the list is used only
// when it has a current item and the tree lacks focus. For example, a focused tree wins even with
// a list row current.
bool TMainForm::ActsOnList(TCommandSource source) const
{
    if (source == TCommandSource::ListMenu) return true;
    if (source == TCommandSource::TreeMenu) return false;
    const TBrowserFocus focus = BrowserFocus();
    return focus.ListItem && !focus.TreeActive;
}

// The result is empty when the command acts on the tree. Otherwise it holds every selected list
// item except back items.
std::vector<TItemRec*> TMainForm::CommandSelection(TCommandSource source) const
{
    std::vector<TItemRec*> selection;
    if (!ActsOnList(source)) return selection;
    for (TItemRec* rec : SelectedListItems())
        if (!IsBackItem(rec)) selection.push_back(rec);
    return selection;
}

// The enabled states are refreshed first, so a shortcut fired against stale state is checked
// against the present one.
void TMainForm::RunCommand(TMainCommand command, TCommandSource source)
{
    const TCommandSlot& slot = m_commands[size_t(command)];
    if (!slot.Handler || m_closing) return;
    RefreshCommands();
    if (QAction* action = CommandAction(command, source); action && !action->isEnabled()) return;
    const TCurrentItem item = CurrentItem(source, BrowserFocus());
    const std::vector<TItemRec*> selection = CommandSelection(source);
    // An item command with neither a current item nor a selection does nothing.
    if (IsItemCommand(command) && item.Empty() && selection.empty()) return;
    // A copy: the handler may register handlers itself.
    const TCommandHandler handler = slot.Handler;
    handler(item, selection);
    // The handler may have changed items, catalogs or windows, so the states are refreshed again.
    RefreshCommands();
}

void TMainForm::RefreshItemCommands()
{
    const bool anyCatalog = m_tree.Count() > 0;
    const TBrowserFocus focus = BrowserFocus();
    // Only a normal search stands in the way of a scan for duplicates.
    const TSearchForm* search = SearchWindow();
    // A running duplicates scan does not count as a normal search here.
    const bool duplicatesRun = search && search->Searching() && search->DuplicatesMode();
    const bool normalSearchRuns = SearchRunning(m_tree.Context()) && !duplicatesRun;
    for (const TCommandSource source :
         {TCommandSource::Main, TCommandSource::TreeMenu, TCommandSource::ListMenu}) {
        const TCurrentItem item = CurrentItem(source, focus);
        std::vector<TItemRec*> selection = CommandSelection(source);
        // A one-item selection is passed as empty, so ItemCommandStates sees a selection only when
        // two or more items are chosen.
        if (selection.size() < 2) selection.clear();
        const TItemCommands states = ItemCommandStates(item, focus.TreeSelection, selection);
        // The rules are positional and follow the CommandTexts order. For example, entry 16 (Scan
        // for Duplicates) needs a catalog and no normal search, and entry 17 (Tips) is always
        // allowed.
        const bool rules[mcCommandCount] = {
            anyCatalog,
            anyCatalog,
            states.SetCategory,
            states.AddToUserList,
            states.OpenInFileManager,
            states.View,
            states.Launch,
            states.CopyTo,
            states.Extract,
            states.CompareToMedia,
            states.ExportDescriptions,
            anyCatalog,
            anyCatalog,
            anyCatalog,
            anyCatalog,
            anyCatalog,
            anyCatalog && !normalSearchRuns,
            true,
        };
        // A command also needs a registered handler, so one without a handler stays disabled
        // whatever its rule says.
        for (int c = 0; c < mcCommandCount; ++c)
            if (QAction* action = CommandAction(TMainCommand(c), source))
                action->setEnabled(rules[c] && m_commands[size_t(c)].Handler != nullptr);
    }

    TTreeNode* selected = focus.TreeSelection;
    const bool catalogSelected = selected && ItemIs(selected->Data, ikCatalog);
    // Rename Catalog is offered only when the focused tree has a catalog selected.
    if (focus.TreeActive && catalogSelected) {
        MenuRename->setText("&Rename Catalog");
        MenuRename->setEnabled(true);
    } else {
        MenuRename->setText("&Rename Disk");
        // Otherwise Rename Disk is enabled for a non-catalog tree node that has data, whose owning
        // disk is renamed, or for a list whose current row is a disk.
        const bool backEnabled = selected && selected->Data && !catalogSelected;
        const bool listDisk = ActsOnList(TCommandSource::Main) && !focus.ListItemIsBack &&
                              ItemIs(focus.ListItem, ikDisk);
        MenuRename->setEnabled(backEnabled || listDisk);
    }
}

std::optional<TMainCommand> TMainForm::FileDoubleClickCommand() const
{
    // Any combo value not listed here leaves double-click with no command.
    switch (Browsing().FileDoubleClickCombo) {
    case dcProperties:
        return mcProperties;
    case dcExplorer:
        return mcOpenInFileManager;
    case dcLaunch:
        return mcLaunchFile;
    case dcView:
        return mcViewFile;
    case dcDescAssist:
        return mcEditDescription;
    default:
        return std::nullopt;
    }
}

void TMainForm::RunFileDoubleClick()
{
    // The command runs as if from the list menu, so it acts on the list's current item whatever
    // has focus.
    if (const auto command = FileDoubleClickCommand())
        RunCommand(*command, TCommandSource::ListMenu);
}

QAction* TMainForm::FileDefaultAction() const
{
    const auto command = FileDoubleClickCommand();
    // Null when double-click maps to no command.
    return command ? CommandAction(*command, TCommandSource::ListMenu) : nullptr;
}

} // namespace quorvex
