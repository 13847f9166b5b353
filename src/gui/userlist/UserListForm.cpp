// The user list window: its toolbar, views and status bar, its place and toolbar in the
// settings store, activation, keys and drops.

#include "gui/userlist/UserListForm.h"

#include "gui/common/BrowserLink.h"
#include "gui/common/ColumnViews.h"
#include "gui/common/DescriptionTips.h"
#include "gui/common/DetailsView.h"
#include "gui/desktop/GuiWorkspace.h"
#include "gui/common/IconCells.h"
#include "gui/common/ItemDrag.h"
#include "gui/common/ToolIcons.h"
#include "gui/common/ToolbarLook.h"
#include "gui/userlist/UserListModel.h"
#include "config/Options.h"
#include "config/WindowRecords.h"
#include "platform/SettingsStore.h"
#include "userlist/UserList.h"
#include "userlist/UserListColumns.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QTreeView>

namespace quorvex
{

namespace
{
// Names the value in the settings store, under an empty section, that holds the window's
// saveState() data (toolbar placement); RestorePosition reads it and SavePosition writes it.
constexpr char ToolbarPosValue[] = "UserListToolbarPos";
}

// The window's parent is the browser's window, but Qt::Window makes it a separate top-level
// window. Actions, views and the status bar are built before the hooks below are set, because
// those hooks use Tools and m_model.
TUserListForm::TUserListForm(TGuiWorkspace& workspace, IBrowserLink& browser)
    : QMainWindow(browser.Window(), Qt::Window), m_workspace(workspace), m_browser(browser),
      m_list(workspace.Core().UserList())
{
    setObjectName("UserListForm");
    setWindowTitle("User List");
    CreateActions();
    CreateViews();
    CreateStatusBar();

    // Compacts that are asked for in a burst are merged: while m_compactQueued is set, further
    // requests are dropped. The queued connection runs Compact() later from the event loop, after
    // the list's own call has returned.
    m_list.Entries().OnCompactNeeded = [this] {
        if (m_compactQueued) return;
        m_compactQueued = true;
        QMetaObject::invokeMethod(
            this, [this] { Compact(); }, Qt::QueuedConnection);
    };
    // The selection is remembered before items are inserted, so ItemsAdded can work with the rows
    // as they were.
    m_list.ItemsAdding = [this] { RememberSelection(); };
    m_list.ItemsAdded = [this](int) { ItemsAdded(); };

    // The hook is kept in the options and is not removed by the destructor, so it captures a
    // guarded pointer and does nothing once the form is deleted.
    QPointer<TUserListForm> self(this);
    m_workspace.Options().AddApplyHook([self](const TOptions& options, const TApplyChanges& c) {
        if (!self) return;
        self->ApplyToolbarLook(options);
        // A new archive sort order reorders the rows, and the model reset drops the selection. The
        // focus and selection records are therefore kept around the resort and the reset. A change
        // in formatted sizes only needs the rows repainted.
        if (c.ArchivesSortChanged) {
            self->RememberSelection();
            self->m_list.Resort();
            self->m_model->Reset();
            self->RestoreSelection();
        } else if (c.FormattedSizesChanged) {
            self->RefreshAll();
        }
    });
    // The hook runs only on later applies, so the current toolbar look is applied once here.
    ApplyToolbarLook(m_workspace.Options());

    // This size is kept when there is no saved record or RestorePosition rejects it.
    resize(720, 360);
    RestorePosition();
    // An empty list has no row 0 to select and no contents to fit columns to.
    if (m_list.Count() > 0) {
        SelectRow(0);
        FitColumns();
    }
    ShowSortIndicator();
    RefreshStatus();
    RefreshCommands();
}

// The list belongs to the workspace core and outlives this form, so its callbacks, which capture
// this, are cleared first. The column layout is saved, then detached before ListView is destroyed.
TUserListForm::~TUserListForm()
{
    m_list.Entries().OnCompactNeeded = nullptr;
    m_list.ItemsAdding = nullptr;
    m_list.ItemsAdded = nullptr;
    SavePosition();
    m_workspace.Columns().Save(clUserList);
    m_workspace.Columns().Detach(clUserList);
}

IPrompt& TUserListForm::Prompt() const
{
    return m_workspace.Core().Prompt();
}

// Each action's status tip is set to its text. ApplyToolbarLook builds tooltips from that status
// tip, so applying the look again never stacks shortcut suffixes.
void TUserListForm::CreateActions()
{
    Tools = new QToolBar("User List Toolbar", this);
    Tools->setObjectName("UserListTools");
    auto add = [this](const QIcon& icon, const char* tip, auto slot) {
        QAction* a = Tools->addAction(icon, QString::fromLatin1(tip), this, slot);
        a->setStatusTip(a->text());
        return a;
    };
    LocateAction =
        add(QIcon::fromTheme("edit-find", style()->standardIcon(QStyle::SP_FileDialogContentsView)),
            "Locate in Catalog", [this] { LocateClick(); });
    LocateAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    EditDescriptionAction = add(ToolIcon(tiEditDescription), "Edit Description",
                                [this] { RunItemCommand(mcEditDescription); });
    PropertiesAction =
        add(ToolIcon(tiProperties), "Item Properties", [this] { RunItemCommand(mcProperties); });
    // Alt with Return or Enter covers both the main Enter key and the keypad Enter key.
    PropertiesAction->setShortcuts({QKeySequence(Qt::Key_F4),
                                    QKeySequence(Qt::ALT | Qt::Key_Return),
                                    QKeySequence(Qt::ALT | Qt::Key_Enter)});
    SetCategoryAction =
        add(ToolIcon(tiSetCategory), "Set Category and Flags", [this] { SetCategoryClick(); });
    Tools->addSeparator();
    OpenFolderAction = add(ToolIcon(tiFileManager), "Open in File Manager",
                           [this] { RunItemCommand(mcOpenInFileManager); });
    ViewFileAction = add(ToolIcon(tiViewFile), "View File in ASCII Viewer",
                         [this] { RunItemCommand(mcViewFile); });
    LaunchAction = add(ToolIcon(tiLaunch), "Launch File in Associated Program",
                       [this] { RunItemCommand(mcLaunchFile); });
    CopyToAction =
        add(ToolIcon(tiCopyTo), "Copy from Catalog to...", [this] { RunItemCommand(mcCopyTo); });
    ExtractAction = add(ToolIcon(tiExtract), "Extract from Compressed File",
                        [this] { RunItemCommand(mcExtractTo); });
    Tools->addSeparator();
    DeleteAction =
        add(QIcon::fromTheme("list-remove", style()->standardIcon(QStyle::SP_DialogDiscardButton)),
            "Delete selected item(s)", [this] { DeleteSelectedClick(); });
    ClearAction =
        add(QIcon::fromTheme("edit-clear", style()->standardIcon(QStyle::SP_DialogResetButton)),
            "Clear User List", [this] { ClearClick(true); });
    ReportAction = add(ToolIcon(tiReport), "Generate Report", [this] { ReportClick(); });
    Tools->addSeparator();
    // The group makes the four view actions exclusive. Index i (0 large icons, 1 small icons, 2
    // list, 3 details) is passed to SetViewStyle; index 3 matches m_viewStyle's initial value of
    // 3, so details starts checked.
    auto* viewGroup = new QActionGroup(this);
    const char* viewTips[] = {"View Large Icons", "View Small Icons", "View List", "View Details"};
    const TToolIcon viewIcons[] = {tiLargeIcons, tiSmallIcons, tiList, tiDetails};
    for (int i = 0; i < 4; ++i) {
        ViewActions[size_t(i)] =
            add(ToolIcon(viewIcons[i]), viewTips[i], [this, i] { SetViewStyle(i); });
        ViewActions[size_t(i)]->setCheckable(true);
        viewGroup->addAction(ViewActions[size_t(i)]);
    }
    ViewActions[3]->setChecked(true);
    Tools->addSeparator();
    // This action is not made with the add helper, so it has no status tip. It uses toggled, so a
    // programmatic setChecked also calls SetStayOnTop.
    StayOnTopAction =
        Tools->addAction(style()->standardIcon(QStyle::SP_TitleBarShadeButton), "Stay On Top");
    StayOnTopAction->setCheckable(true);
    connect(StayOnTopAction, &QAction::toggled, this, [this](bool on) { SetStayOnTop(on); });
    addToolBar(Qt::TopToolBarArea, Tools);
}

void TUserListForm::ApplyToolbarLook(const TOptions& options)
{
    quorvex::ApplyToolbarLook(Tools, options);
    // For example, with shortcuts shown, Locate's tooltip becomes "Locate in Catalog (Ctrl-T)";
    // without them it is the bare status tip.
    const bool keys = options.ShowShortcutsCheck();
    const std::pair<QAction*, const char*> tips[] = {
        {LocateAction, " (Ctrl-T)"},
        {PropertiesAction, " (Alt-Enter, F4)"},
        {DeleteAction, " (Del)"},
        {ClearAction, " (Shift-Del)"},
    };
    for (const auto& [action, keyText] : tips)
        action->setToolTip(action->statusTip() + (keys ? keyText : ""));
}

void TUserListForm::CreateViews()
{
    // ListView (details) and IconView (the icon and list styles) share one model.
    m_model = new TUserListModel(m_list, m_workspace.Core(), m_workspace.Icons(), this);
    ListView = new QTreeView;
    ListView->setObjectName("UserListView");
    ListView->setModel(m_model);
    SetUpDetailsView(ListView);
    connect(ListView->header(), &QHeaderView::sectionClicked, this, &TUserListForm::HeaderClicked);

    IconView = new QListView;
    IconView->setObjectName("UserListIcons");
    SetUpIconView(IconView, ListView);
    m_iconCells = new TIconCells(IconView);

    auto* tips = new TDescriptionTips(m_workspace.Core(), this);
    // Key presses are filtered on each view itself, while drags and drops are filtered on its
    // viewport, where they are delivered.
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(ListView), static_cast<QAbstractItemView*>(IconView)}) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this, &TUserListForm::ContextMenu);
        connect(view, &QAbstractItemView::doubleClicked, this, [this] { DoubleClickAction(); });
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
        view->viewport()->setAcceptDrops(true);
        tips->Attach(view);
    }
    // Only ListView's selection model is connected. Each selection or focus change asks for a
    // refresh through ScheduleRefresh.
    connect(ListView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { ScheduleRefresh(); });
    connect(ListView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { ScheduleRefresh(); });

    // The stack holds ListView at index 0 and IconView at index 1.
    m_stack = new QStackedWidget;
    m_stack->addWidget(ListView);
    m_stack->addWidget(IconView);
    setCentralWidget(m_stack);

    // The headings come from UserListColumnTitle, one for each column in order. The layout is
    // registered, attached to ListView and then applied; the destructor saves it and detaches it
    // again.
    QStringList headings;
    for (int column = 0; column < UserListColumnCount; ++column)
        headings << UserListColumnTitle(column);
    TColumnViews& columns = m_workspace.Columns();
    columns.SetHeadings(clUserList, headings);
    columns.Attach(clUserList, ListView);
    columns.Apply(clUserList);
    OnClickOutsideHeadings(ListView->header(), [this] { m_browser.ShowColumnsSetup(clUserList); });
}

// There are three panels. Panel 0 has a fixed width of 120, and panels 1 and 2 split the remaining
// width at a stretch of 60:40. Panel 1 is filtered so that a click on it opens Properties.
void TUserListForm::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    for (size_t i = 0; i < StatusPanels.size(); ++i) {
        auto* label = new QLabel;
        label->setContentsMargins(4, 0, 4, 0);
        label->setMinimumWidth(40);
        StatusPanels[i] = label;
    }
    StatusPanels[0]->setFixedWidth(120);
    StatusPanels[1]->installEventFilter(this);
    bar->addWidget(StatusPanels[0]);
    bar->addWidget(StatusPanels[1], 60);
    bar->addWidget(StatusPanels[2], 40);
}

// The toolbar state is restored first. A saved window smaller than 200x120, or one that
// BoundsOnScreen rejects, is ignored and the constructor's 720x360 stays. With no primary screen
// the available area is an empty rectangle, passed as 0x0.
void TUserListForm::RestorePosition()
{
    ISettingsStore& store = m_workspace.Core().SettingsStore();
    if (const auto state = store.ReadBinary(QString(), QString::fromLatin1(ToolbarPosValue)))
        restoreState(*state);
    const std::optional<TWindowRecord> record = LoadWindowRecord(store, WindowValues::UserList);
    if (!record) return;
    const TWindowBounds& b = record->Bounds;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    if (b.Width < 200 || b.Height < 120 ||
        !BoundsOnScreen(b, TScreenSize{area.width(), area.height()}))
        return;
    setGeometry(b.Left, b.Top, b.Width, b.Height);
}

void TUserListForm::SavePosition()
{
    ISettingsStore& store = m_workspace.Core().SettingsStore();
    store.WriteBinary(QString(), QString::fromLatin1(ToolbarPosValue), saveState());
    // A maximized window stores its normal geometry, so the size it returns to when un-maximized
    // is what gets saved.
    const QRect g = isMaximized() ? normalGeometry() : geometry();
    TWindowRecord record;
    record.Bounds = {g.left(), g.top(), g.width(), g.height()};
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    SaveWindowRecord(store, WindowValues::UserList, record,
                     TScreenSize{area.width(), area.height()});
}

void TUserListForm::hideEvent(QHideEvent* event)
{
    // Only hides made by the program, such as hide() or close(), save the position; hides that
    // come from the window system, such as minimizing, do not.
    if (!event->spontaneous()) SavePosition();
    QMainWindow::hideEvent(event);
}

bool TUserListForm::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        // This brings back a floating toolbar that was hidden when the window lost activation.
        if (m_toolbarHiddenInactive) {
            m_toolbarHiddenInactive = false;
            Tools->show();
        }
        if (Hooks.ListFont) {
            const QFont font = Hooks.ListFont();
            ListView->setFont(font);
            IconView->setFont(font);
        }
        // Descriptions and categories may have been changed from other windows meanwhile.
        RefreshAll();
        RefreshCommands();
        break;
    case QEvent::WindowDeactivate:
        // A floating toolbar is a window of its own: it goes while this one is inactive.
        if (Tools->isFloating() && Tools->isVisible() && QApplication::activeWindow() != Tools) {
            m_toolbarHiddenInactive = true;
            Tools->hide();
        }
        break;
    default:
        break;
    }
    return QMainWindow::event(event);
}

// A drop is allowed only when the data carries an item drag source and that source is enabled.
bool TUserListForm::AcceptsDrop(const QMimeData* data) const
{
    const TItemDragSource* source = ItemDragSourceOf(data);
    return source && source->Enabled();
}

// The decision is made once at DragEnter and reused for the DragMove and Drop events that follow.
// The method always returns true, so the views never handle drags themselves. Copy is chosen
// whenever the source offers it.
bool TUserListForm::DropEvent(QEvent* event)
{
    auto* drop = static_cast<QDropEvent*>(event);
    if (event->type() == QEvent::DragEnter) m_dropAllowed = AcceptsDrop(drop->mimeData());
    if (!m_dropAllowed) {
        event->ignore();
        return true;
    }
    drop->setDropAction(drop->possibleActions() & Qt::CopyAction ? Qt::CopyAction
                                                                 : drop->proposedAction());
    event->accept();
    if (event->type() == QEvent::Drop) {
        // The flag is reset so that a later drag starts out refused until its own DragEnter. Only
        // the source's Add function is captured, by copy, for the queued call.
        m_dropAllowed = false;
        // The drag is still being finished by the view it came from: the command runs after.
        if (const TItemDragSource* source = ItemDragSourceOf(drop->mimeData()))
            QMetaObject::invokeMethod(
                this, [add = source->Add] { add(); }, Qt::QueuedConnection);
    }
    return true;
}

bool TUserListForm::KeyPressed(QKeyEvent* key)
{
    // The keypad modifier is masked out, so keypad Enter with no other keys counts the same as
    // plain Enter.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (mods == Qt::NoModifier) {
            DoubleClickAction();
            return true;
        }
        return false;
    // Delete is always consumed: Shift+Del clears the list after asking, plain Del deletes the
    // selection, and any other combination does nothing.
    case Qt::Key_Delete:
        if (mods == Qt::ShiftModifier)
            ClearClick(true);
        else if (mods == Qt::NoModifier)
            DeleteSelectedClick();
        return true;
    case Qt::Key_F10:
        if (mods != Qt::ShiftModifier) return false;
        [[fallthrough]];
    // Shift+F10 falls through to the menu key. The menu opens at the centre of the current item's
    // rectangle, and only when there is a focused row, but the key is consumed either way.
    case Qt::Key_Menu: {
        QAbstractItemView* view = CurrentView();
        if (FocusedRow() >= 0) ContextMenu(view->visualRect(view->currentIndex()).center());
        return true;
    }
    default:
        return false;
    }
}

bool TUserListForm::eventFilter(QObject* watched, QEvent* event)
{
    const bool view = watched == ListView || watched == IconView;
    const bool viewport = watched == ListView->viewport() || watched == IconView->viewport();
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        if (viewport) return DropEvent(event);
        break;
    case QEvent::KeyPress:
        if (view && KeyPressed(static_cast<QKeyEvent*>(event))) return true;
        break;
    case QEvent::MouseButtonRelease:
        // Panel 1 acts like a button for Properties only while that command is enabled.
        if (watched == StatusPanels[1] && PropertiesAction->isEnabled()) {
            RunItemCommand(mcProperties);
            return true;
        }
        break;
    case QEvent::FocusIn:
        // When a view gets focus with rows but no current index, row 0 of ListView's selection
        // model becomes current without being selected (NoUpdate), so the arrow keys have a
        // starting point.
        if (view && m_model->rowCount() > 0 && !ListView->currentIndex().isValid())
            ListView->selectionModel()->setCurrentIndex(m_model->index(0, 0),
                                                        QItemSelectionModel::NoUpdate);
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace quorvex
