// The comparison results window's commands: the toolbar, the popup menu, the keys, the
// double-click action, and which of them a row allows.

#include "gui/compare/CompareForm.h"

#include "gui/common/BrowserLink.h"
#include "gui/compare/CompareListModel.h"
#include "gui/desktop/GuiWorkspace.h"
#include "gui/common/ToolIcons.h"
#include "gui/common/ToolbarLook.h"
#include "browser/BrowserOptions.h"
#include "browser/CommandStates.h"
#include "catalog/ItemRoutines.h"
#include "compare/CompareCommandStates.h"
#include "config/Options.h"
#include "config/OptionsTypes.h"

#include <QAction>
#include <QActionGroup>
#include <QKeyEvent>
#include <QListView>
#include <QMenu>
#include <QStyle>
#include <QToolBar>
#include <QTreeView>

namespace quorvex
{

// Builds and runs the comparison window's commands: toolbar actions with shortcuts, the popup
// menu, Enter and menu keys, and the double-click action. RefreshCommands is called before any
// command runs or any menu is built. It combines the shared command-state rules for the focused
// and selected items with whether each hook in m_commands is set. RunItemCommand then passes the
// focused item as current, or the first selected one if none is focused, together with the
// selected items. Afterwards it repaints every row and refreshes the command and status states,
// since a command may change catalogued items.
TCurrentItem CurrentItemOf(TItemRec* rec)
{
    if (!rec) return {};
    if (TFileRec* file = AsFile(rec)) return {file->Node, file};
    return {rec->Node, nullptr};
}

void TCompareForm::CreateTools()
{
    Tools = new QToolBar;
    Tools->setObjectName("CompareTools");
    const bool keys = m_workspace.Options().ShowShortcutsCheck();
    // The key text is added to the tooltip only when the option to show shortcuts is on and a key
    // text is given.
    auto add = [this, keys](const QIcon& icon, const char* tip, const char* keyText,
                            std::function<void()> run) {
        QAction* action = Tools->addAction(icon, QString::fromLatin1(tip));
        action->setToolTip(QString::fromLatin1(tip) + (keys && keyText ? keyText : ""));
        connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
        return action;
    };
    const QIcon locate =
        QIcon::fromTheme("edit-find", style()->standardIcon(QStyle::SP_FileDialogContentsView));
    LocateAction = add(locate, "Locate in Catalog", " (Ctrl-T)", [this] { LocateClick(); });
    LocateAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    EditDescAction = add(ToolIcon(tiEditDescription), "Edit Description", " (Ctrl-E)",
                         [this] { RunItemCommand(m_commands.EditDescription); });
    EditDescAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    PropertiesAction = add(ToolIcon(tiProperties), "Item Properties", " (Alt-Enter)",
                           [this] { RunItemCommand(m_commands.Properties); });
    // Properties answers to both Alt plus the main Enter key and Alt plus the keypad Enter key, as
    // well as Ctrl+P and F4.
    PropertiesAction->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_Return),
                                    QKeySequence(Qt::ALT | Qt::Key_Enter),
                                    QKeySequence(Qt::CTRL | Qt::Key_P), QKeySequence(Qt::Key_F4)});
    SetCatAction = add(ToolIcon(tiSetCategory), "Set Category and Flags", nullptr,
                       [this] { RunItemCommand(m_commands.SetCategory); });
    ExplorerAction = add(ToolIcon(tiFileManager), "Open in File Manager", nullptr,
                         [this] { RunItemCommand(m_commands.OpenInFileManager); });
    ViewAction = add(ToolIcon(tiViewFile), "View File in ASCII Viewer", " (Ctrl-I)",
                     [this] { RunItemCommand(m_commands.ViewFile); });
    ViewAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    LaunchAction = add(ToolIcon(tiLaunch), "Launch File in Associated Program", nullptr,
                       [this] { RunItemCommand(m_commands.LaunchFile); });
    CopyToAction = add(ToolIcon(tiCopyTo), "Copy from Catalog to...", nullptr,
                       [this] { RunItemCommand(m_commands.CopyTo); });
    ExtractAction = add(ToolIcon(tiExtract), "Extract from Compressed File", nullptr,
                        [this] { RunItemCommand(m_commands.ExtractTo); });
    AddListAction = add(ToolIcon(tiAddToUserList), "Add to User List", " (Ctrl-L)",
                        [this] { RunItemCommand(m_commands.AddToUserList); });
    AddListAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    ReportAction =
        add(ToolIcon(tiReport), "Generate Report", " (Ctrl-R)", [this] { ReportClick(); });
    ReportAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    Tools->addSeparator();
    // The group makes the four view actions exclusive, so only one style is checked at a time.
    auto* viewGroup = new QActionGroup(this);
    const char* viewTips[] = {"View Large Icons", "View Small Icons", "View List", "View Details"};
    const TToolIcon viewIcons[] = {tiLargeIcons, tiSmallIcons, tiList, tiDetails};
    for (int i = 0; i < 4; ++i) {
        ViewActions[size_t(i)] =
            add(ToolIcon(viewIcons[i]), viewTips[i], nullptr, [this, i] { SetViewStyle(i); });
        ViewActions[size_t(i)]->setCheckable(true);
        viewGroup->addAction(ViewActions[size_t(i)]);
    }
    // Details is checked first, matching the initial m_viewStyle of 3.
    ViewActions[3]->setChecked(true);
    quorvex::ApplyToolbarLook(Tools, m_workspace.Options());

    // These list-stepping actions are added to the dialog, not the toolbar, so their shortcuts
    // work anywhere in the window without a button.
    auto* next = new QAction(this);
    next->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    connect(next, &QAction::triggered, this, [this] { StepList(1); });
    auto* previous = new QAction(this);
    previous->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    connect(previous, &QAction::triggered, this, [this] { StepList(-1); });
    addActions({next, previous});
}

TItemRec* TCompareForm::FocusedItem() const
{
    // The result is null when no row is focused or when the focused row has no catalogued item.
    return m_model->Item(FocusedRow());
}

std::vector<TItemRec*> TCompareForm::SelectedItems() const
{
    std::vector<TItemRec*> items;
    for (int row : SelectedRows())
        if (TItemRec* item = m_model->Item(row)) items.push_back(item);
    return items;
}

bool TCompareForm::ListHasItems() const
{
    // List 0 never counts as having items, so Report stays disabled there even when it has rows.
    return CurrentList() > 0 && m_model->rowCount() > 0;
}

void TCompareForm::RefreshCommands()
{
    const int list = CurrentList();
    // In Media mode, list 3 is treated as gone files when the states are computed.
    const bool gone = m_results.Mode == TCompareMode::Media && list == 3;
    const std::vector<TItemRec*> selected = SelectedItems();
    const TCompareCommandStates s = CompareCommandStates(
        list, gone, FocusedItem(), std::vector<const TItemRec*>(selected.begin(), selected.end()));
    // A command is enabled only when the state rules allow it and its hook is set. Locate needs no
    // hook, because it goes to the browser link.
    const std::pair<QAction*, bool> states[] = {
        {LocateAction, s.Locate},
        {EditDescAction, s.EditDescription && m_commands.EditDescription},
        {PropertiesAction, s.Properties && m_commands.Properties},
        {SetCatAction, s.SetCategory && m_commands.SetCategory},
        {ExplorerAction, s.OpenInFileManager && m_commands.OpenInFileManager},
        {ViewAction, s.View && m_commands.ViewFile},
        {LaunchAction, s.Launch && m_commands.LaunchFile},
        {CopyToAction, s.CopyTo && m_commands.CopyTo},
        {ExtractAction, s.Extract && m_commands.ExtractTo},
        {AddListAction, s.AddToUserList && m_commands.AddToUserList},
        {ReportAction, ListHasItems() && m_commands.Report},
    };
    for (const auto& [action, enabled] : states)
        action->setEnabled(enabled);
}

void TCompareForm::RunItemCommand(const TCommandHandler& handler)
{
    if (!handler) return;
    // States are refreshed first, so the focus and selection read next are the current ones.
    RefreshCommands();
    TItemRec* focused = FocusedItem();
    const std::vector<TItemRec*> selection = SelectedItems();
    if (!focused && selection.empty()) return;
    const TCommandHandler run = handler; // a copy: the command may change the hooks
    // When nothing is focused, the first selected item serves as the current item.
    run(CurrentItemOf(focused ? focused : selection.front()), selection);
    // Every row is repainted, since the command may have changed any selected item's text or icon.
    m_model->RefreshAll();
    RefreshCommands();
    RefreshStatus();
}

void TCompareForm::LocateClick()
{
    TItemRec* item = FocusedItem();
    if (!item) return;
    m_browser.LocateItem(item);
    // The dialog closes after handing the item to the browser, so the located item can be seen in
    // the main window.
    accept();
}

void TCompareForm::ReportClick()
{
    if (!m_commands.Report || !ListHasItems()) return;
    std::vector<TItemRec*> items;
    items.reserve(m_model->Rows().size());
    // Rows without a catalogued item are skipped, so the report gets only catalogued items.
    for (const TCompareRow& row : m_model->Rows())
        if (row.Item) items.push_back(row.Item);
    m_commands.Report(QStringLiteral("Compare To Media Results:"), items);
}

void TCompareForm::DoubleClickAction()
{
    TItemRec* item = FocusedItem();
    // Rows in list 0 do nothing on double-click.
    if (!item || CurrentList() == 0) return;
    const bool file = ItemIs(item, ikFile);
    QAction* action = nullptr;
    // The file double-click option picks the command. For example, dcLaunch on an item that is not
    // a file opens the file manager instead, and dcView on something that is neither a file nor an
    // archive node shows properties.
    switch (m_workspace.Core().BrowserOptions().FileDoubleClickCombo) {
    case dcProperties:
        action = PropertiesAction;
        break;
    case dcExplorer:
        action = ExplorerAction;
        break;
    case dcLaunch:
        action = file ? LaunchAction : ExplorerAction;
        break;
    case dcView:
        action = file || IsArchiveNode(item) ? ViewAction : PropertiesAction;
        break;
    default:
        break;
    }
    RefreshCommands();
    // The chosen action fires only if the fresh states allow it, so a double-click never runs a
    // disabled command.
    if (action && action->isEnabled()) action->trigger();
}

QMenu* TCompareForm::BuildContextMenu()
{
    RefreshCommands();
    auto* menu = new QMenu(this);
    // Entries added with always set appear even when disabled, and the rest are left out when
    // disabled and return null. Each entry triggers its toolbar action, so menu, toolbar and keys
    // all run the same code.
    auto add = [menu](QAction* command, const QString& text, const char* name, bool always) {
        if (!always && !command->isEnabled()) return static_cast<QAction*>(nullptr);
        QAction* item = menu->addAction(command->icon(), text, command, &QAction::trigger);
        item->setObjectName(QString::fromLatin1(name));
        item->setEnabled(command->isEnabled());
        return item;
    };
    add(LocateAction, "Locate in Catalog", "CompareLocateMenu", true);
    add(EditDescAction, "Edit Description", "CompareEditDescMenu", true);
    QAction* properties = add(PropertiesAction, "Properties", "ComparePropertiesMenu", true);
    menu->addSeparator();
    add(SetCatAction, "Set Category and Flags", "CompareSetCatMenu", false);
    QAction* explorer = add(ExplorerAction, "Open in File Manager", "CompareExplorerMenu", false);
    add(ViewAction, "View File", "CompareViewMenu", false);
    QAction* launch = add(LaunchAction, "Launch File", "CompareLaunchMenu", false);
    add(CopyToAction, "Copy To...", "CompareCopyToMenu", false);
    add(ExtractAction, "Extract To...", "CompareExtractMenu", false);
    menu->addSeparator();
    add(AddListAction, "Add to User List", "CompareAddListMenu", true);

    TItemRec* item = FocusedItem();
    const bool fileOrArchive = item && (ItemIs(item, ikFile) || IsArchiveNode(item));
    // The default entry matches the double-click choice so it stands out in the menu. An entry
    // left out as disabled is null here, leaving the menu with no default.
    switch (m_workspace.Core().BrowserOptions().FileDoubleClickCombo) {
    case dcProperties:
        menu->setDefaultAction(properties);
        break;
    case dcExplorer:
        menu->setDefaultAction(explorer);
        break;
    case dcLaunch:
        menu->setDefaultAction(fileOrArchive ? launch : explorer);
        break;
    default:
        break;
    }
    return menu;
}

void TCompareForm::ContextMenu(const QPoint& pos)
{
    QAbstractItemView* view = CurrentView();
    // No menu opens on list 0 or on empty space between items.
    if (CurrentList() == 0 || !view->indexAt(pos).isValid()) return;
    QMenu* menu = BuildContextMenu();
    menu->exec(view->viewport()->mapToGlobal(pos));
    // The menu is deleted as soon as exec returns, since BuildContextMenu leaves ownership to its
    // caller.
    delete menu;
}

bool TCompareForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == ListView || watched == IconView)) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Alt+Enter is passed through, so it reaches the Properties shortcut instead of the
        // double-click action.
        if (enter && !(key->modifiers() & Qt::AltModifier)) {
            DoubleClickAction();
            return true;
        }
        const bool menuKey = key->key() == Qt::Key_Menu ||
                             (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
        if (menuKey) {
            const QModelIndex current = ListView->selectionModel()->currentIndex();
            // The menu opens at the centre of the current item in the visible view, using viewport
            // coordinates as ContextMenu expects. The key is consumed even when no item is
            // current.
            if (current.isValid()) ContextMenu(CurrentView()->visualRect(current).center());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace quorvex
