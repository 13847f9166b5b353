/*
 * The main window holds a splitter with the catalog tree on the left and, on the right, a stack
 * with a details list and an icon list over the same item model, plus menus, a toolbar and a
 * four-panel status bar. The constructor builds the parts in an order where each step takes
 * actions made by earlier ones, then connects the core's catalog events, options and recent-files
 * list, and restores the saved layout. Key navigation in the tree is deferred. Keys raise m_busy
 * and set m_navigationPending, ScheduleIdle posts Idle, and Idle starts the single-shot
 * ListUpdateTimer, whose timeout calls ListUpdateTimerFired. Auto-save is deferred the same way
 * through m_autoSavePending. The destructor saves the layout and settings and empties the tree
 * after unhooking the events.
 */
#include "gui/main/MainForm.h"

#include "gui/adddisk/AddDiskController.h"
#include "gui/common/DescriptionTips.h"
#include "gui/common/EditForm.h"
#include "gui/desktop/GuiProgress.h"
#include "gui/help/HelpForm.h"
#include "gui/common/DetailsView.h"
#include "gui/common/IconCells.h"
#include "gui/retrieve/RetrieveCommands.h"
#include "gui/search/SearchForm.h"
#include "gui/common/SortInterrupt.h"
#include "gui/common/StatusItemLabel.h"
#include "gui/common/ToolIcons.h"
#include "session/CatalogCommands.h"
#include "session/FileTypeRegistration.h"
#include "platform/NativeNames.h"
#include "platform/Prompt.h"
#include "platform/RecentlyUsed.h"
#include "browser/BrowserOptions.h"
#include "catalog/ItemRoutines.h"
#include "catalog/ResultLists.h"
#include "config/WindowScreen.h"
#include "search/SearchGuard.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QTreeView>

namespace quorvex
{

TMainForm::TMainForm(TGuiWorkspace& workspace, const TMainFormSetup& setup)
    : m_workspace(workspace), m_tree(workspace.Tree()), m_icons(workspace.Icons()),
      m_progress(workspace.Progress()), m_store(std::make_unique<TMainStore>(workspace.Core()))
{
    setObjectName("MainForm");
    setWindowTitle(QStringLiteral("Quorvex"));
    setWindowIcon(m_icons.Icon(siCatalog));
    setAcceptDrops(true);
    m_progress.SetMainWindow(this);
    // A non-null text is an operation in progress and goes to the item panel. A null text ends the
    // operation.
    m_progress.StatusChanged = [this](const QString* text) { ShowStatusText(text); };

    InstallWindowMakers();
    CreateViews();
    CreateActions();
    CreateDiskActions();
    CreateSearchCommands();
    CreateCommandActions();
    CreateStatusBar();
    // The menus and toolbar place actions made by the calls above, so they must come after them.
    CreateMenus();
    CreateToolbar();
    CreateViewSwitches();
    ApplyMenuPictures();
    SetUpItemHooks();
    CreateItemCommandHandlers();
    CreateCompareCommands();
    CreateUserListCommands();
    CreateReportCommands();
    CreateDuplicatesCommand();
    CreateTransferCommands();
    CreateHelpCommands();

    ListUpdateTimer = new QTimer(this);
    // Single-shot with a 500 ms interval. Each start restarts the timer, so while tree keys keep
    // arriving the list is filled only once they pause for half a second.
    ListUpdateTimer->setSingleShot(true);
    ListUpdateTimer->setInterval(500);
    connect(ListUpdateTimer, &QTimer::timeout, this, &TMainForm::ListUpdateTimerFired);
    AutoSaveTimer = new QTimer(this);
    // The auto-save timer repeats and only marks a save as pending. Idle performs the save when no
    // interruptible sort is running.
    connect(AutoSaveTimer, &QTimer::timeout, this, [this] {
        m_autoSavePending = true;
        ScheduleIdle();
    });

    TCatalogEvents& events = workspace.Core().CatalogEvents();
    events.ModifiedChanged = [this](TTreeNode*) {
        // Status is not refreshed while the window is being torn down.
        if (!m_closing) RefreshStatus();
    };
    events.BeforeDeleteNode = [this](TTreeNode* node) { BeforeDeleteNode(node); };

    if (setup.RegisterFileType) RegisterCatalogFileType(QApplication::applicationFilePath());
    m_settingsPresent = m_store->SettingsPresent();
    // Smooth expansion in the tree is turned off when the DisableSmoothCheck option is set.
    DBTree->setAnimated(!Browsing().DisableSmoothCheck);
    // The setting is remembered so that the apply hook can tell whether the ".." entry setting
    // changed.
    m_showsPrevious = Browsing().ShowPrevCheck;
    // Runs after the workspace's own hook, which copied the new values into Browsing().
    m_store->Options().AddApplyHook([this](const TOptions&, const TApplyChanges& changes) {
        const bool showedPrevious = m_showsPrevious;
        m_showsPrevious = Browsing().ShowPrevCheck;
        DBTree->setAnimated(!Browsing().DisableSmoothCheck);
        ApplyAutoSave();
        if (showedPrevious != m_showsPrevious && m_shownNode) {
            TTreeNode* shown = m_shownNode;
            m_shownNode = nullptr; // the ".." entry comes or goes: the list is filled again
            ShowNodeContents(shown);
        } else if (changes.ArchivesSortChanged) {
            SortMainList(true);
        }
        // Size texts depend on the formatted-sizes option, so every cell is redrawn and the size
        // column is fitted again.
        if (changes.FormattedSizesChanged) {
            m_listModel->RefreshAll();
            FitSizeColumn();
        }
    });
    m_recent.SetNames(m_store->RecentFiles());
    // entries holds the list's length as of the previous change and starts from the names loaded
    // from the store; the lambda is mutable so it can update it. For example, with 3 names,
    // opening a new catalog gives 4 >= 3, so the front name goes to the desktop's list, while a
    // removal gives 2 < 3 and adds nothing.
    m_recent.Changed = [this, entries = m_recent.Names().size()]() mutable {
        // A name put on top leaves the list as long or longer, a removal shortens it; the
        // names put on top go to the desktop's recent files too.
        const auto& names = m_recent.Names();
        if (!names.empty() && names.size() >= entries) AddCatalogToRecentlyUsed(names.front());
        entries = names.size();
        m_store->SetRecentFiles(names);
        RefreshRecentMenu();
    };
    RefreshRecentMenu();
    RestoreToolbarPlacement();
    RestoreLayout();
    ApplyAutoSave();
    // Commands and status are refreshed last, after RestoreLayout has set the view style and the
    // sort keys they show.
    RefreshCommands();
    RefreshStatus();
}

TMainForm::~TMainForm()
{
    // Set first: catalog events no longer refresh the status, and a close event now gets accepted
    // at once.
    m_closing = true;
    RemoveWindowMakers();
    // Its lists point into the records: it goes before the catalogs do.
    m_workspace.Windows().Search.Destroy();
    if (!m_shownNode && m_listModel) m_listModel->Clear();
    DetachColumnViews();
    // The layout is saved before the settings store is flushed, so the flush writes it.
    SaveLayout();
    // The window's records reach the file now, not when the workspace goes.
    m_workspace.Core().SettingsStore().Flush();
    TCatalogEvents& events = m_workspace.Core().CatalogEvents();
    // The events are unhooked before the tree is emptied, so deleting nodes calls back into no
    // part of this window.
    events.ModifiedChanged = nullptr;
    events.BeforeDeleteNode = nullptr;
    // The list points into the records and the tree model observes the tree, so both are detached
    // before the nodes are deleted, and the deletion sends no row notifications.
    m_listModel->Clear();
    m_tree.Observer = nullptr;
    m_tree.DeleteChildren(m_tree.Root());
    m_progress.StatusChanged = nullptr;
    m_progress.SetMainWindow(nullptr);
    // The help window goes last, after everything else has been released.
    m_workspace.Windows().Help.Destroy();
}

void TMainForm::CreateViews()
{
    m_treeModel = new TCatalogTreeModel(m_workspace.Core(), m_icons, this);
    // While sub-folders are read lazily, the status bar shows a busy text; an empty text with zero
    // clears it afterwards.
    m_treeModel->LoadingSubfolders = [this](bool starting) {
        if (starting)
            Progress().SetStatus(QStringLiteral("Loading sub-folders..."), StatusBusy);
        else
            Progress().SetStatus({}, 0);
    };
    m_listModel = new TItemListModel(m_workspace.Core(), m_icons, this);

    DBTree = new QTreeView;
    DBTree->setObjectName("DBTree");
    DBTree->setModel(m_treeModel);
    DBTree->setHeaderHidden(true);
    DBTree->setIndentation(22);
    // Uniform heights let the view take every row's height from one row instead of measuring each
    // row.
    DBTree->setUniformRowHeights(true);
    DBTree->setSelectionMode(QAbstractItemView::SingleSelection);
    DBTree->setContextMenuPolicy(Qt::CustomContextMenu);
    // Clicks and keys never start renaming in the tree.
    DBTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The filter handles the tree's focus changes, navigation keys, Delete and the context-menu
    // key.
    DBTree->installEventFilter(this);
    connect(DBTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { TreeSelectionChanged(); });
    // The model tracks which nodes are expanded so that it can give them the open icon.
    connect(DBTree, &QTreeView::expanded, this,
            [this](const QModelIndex& i) { m_treeModel->SetExpanded(i, true); });
    connect(DBTree, &QTreeView::collapsed, this,
            [this](const QModelIndex& i) { m_treeModel->SetExpanded(i, false); });
    connect(DBTree, &QWidget::customContextMenuRequested, this, &TMainForm::TreeContextMenu);

    ListView = new QTreeView;
    ListView->setObjectName("ListView");
    ListView->setModel(m_listModel);
    SetUpDetailsView(ListView);
    ListView->setTextElideMode(Qt::ElideRight);
    ListView->header()->setSortIndicatorShown(true);
    connect(ListView->header(), &QHeaderView::sectionClicked, this, &TMainForm::HeaderClicked);
    OnClickOutsideHeadings(ListView->header(), [this] { ShowColumnsSetup(ColumnListShown()); });
    AttachColumnViews();

    IconView = new QListView;
    IconView->setObjectName("IconView");
    SetUpIconView(IconView, ListView);
    m_iconCells = new TIconCells(IconView);
    IconView->setBatchSize(2000);

    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(ListView), static_cast<QAbstractItemView*>(IconView)}) {
        view->installEventFilter(this);
        // Mouse events arrive at the viewport rather than the view, so it is filtered too, which
        // lets help mode see clicks on items.
        view->viewport()->installEventFilter(this);
        connect(view, &QAbstractItemView::activated, this,
                [this](const QModelIndex& i) { OpenListItem(i.row()); });
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this, &TMainForm::ListContextMenu);
    }
    // The commands follow the selection at once: a click sets the focus before it selects.
    connect(ListView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // While navigation is pending, m_busy is non-zero and commands are not refreshed; Idle
        // sets it back to zero.
        if (m_busy == 0) RefreshCommands();
    });
    connect(ListView->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (m_busy == 0) RefreshCommands();
    });

    TDescriptionTips::ApplyOrdinaryDelays();
    auto* tips = new TDescriptionTips(m_workspace.Core(), this);
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(DBTree), static_cast<QAbstractItemView*>(ListView),
          static_cast<QAbstractItemView*>(IconView)})
        tips->Attach(view);

    m_listStack = new QStackedWidget;
    m_listStack->addWidget(ListView);
    m_listStack->addWidget(IconView);
    m_listStack->setCurrentWidget(ListView);

    m_splitter = new QSplitter(Qt::Horizontal);
    m_splitter->addWidget(DBTree);
    m_splitter->addWidget(m_listStack);
    m_splitter->setStretchFactor(1, 1);
    // These starting sizes are replaced by RestoreLayout when a stored tree width is greater than
    // 20.
    m_splitter->setSizes({230, 570});
    m_splitter->setChildrenCollapsible(false);
    // Live redraw while dragging follows the desktop's setting, as the style reports it.
    m_splitter->setOpaqueResize(
        m_splitter->style()->styleHint(QStyle::SH_Splitter_OpaqueResize, nullptr, m_splitter));
    setCentralWidget(m_splitter);
}

void TMainForm::CreateActions()
{
    // Each action is owned by the window. A shortcut is set only when the key is not empty, and
    // triggered is connected to the given slot.
    auto make = [this](const QString& text, const QKeySequence& key, auto slot) {
        auto* a = new QAction(text, this);
        if (!key.isEmpty()) a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    MenuNew = make("&New Catalog", QKeySequence(Qt::CTRL | Qt::Key_N), [this] {
        // Posted: it runs when the event loop gets to it.
        QMetaObject::invokeMethod(
            this, [this] { MenuNewClick(); }, Qt::QueuedConnection);
    });
    MenuOpen = make("&Open", QKeySequence(Qt::CTRL | Qt::Key_O), [this] { MenuOpenClick(); });
    MenuSave = make("&Save", QKeySequence(Qt::CTRL | Qt::Key_S), [this] { MenuSaveClick(); });
    MenuSaveAs = make("Save &As...", QKeySequence(), [this] { MenuSaveAsClick(); });
    MenuClose = make("&Close", QKeySequence(Qt::CTRL | Qt::Key_F4), [this] { MenuCloseClick(); });
    MenuCloseAll = make("Close A&ll", QKeySequence(), [this] { MenuCloseAllClick(); });
    MenuExit = make("E&xit", QKeySequence(Qt::ALT | Qt::Key_F4), [this] { close(); });
    MenuBack = make("&Back One Level", QKeySequence(), [this] { BackOneLevel(); });
    // Backspace appears only as menu text and is not a shortcut. eventFilter handles the key in
    // the tree and the list, and in the tree it selects the parent instead.
    MenuBack->setText("&Back One Level\tBackspace");
    MenuReverse = make("&Reverse Sort Order", QKeySequence(), [this] { ToggleReverse(); });
    MenuReverse->setCheckable(true);
    MenuHelpContents = make("&Contents", QKeySequence(Qt::Key_F1), [this] { ShowHelp(); });

    MenuNew->setIcon(ToolIcon(tiNew));
    MenuOpen->setIcon(ToolIcon(tiOpen));
    MenuSave->setIcon(ToolIcon(tiSave));
    MenuBack->setIcon(ToolIcon(tiBack));
    MenuReverse->setIcon(ToolIcon(tiReverse));

    auto* viewGroup = new QActionGroup(this);
    const char* viewTexts[] = {"Lar&ge Icons", "S&mall Icons", "&List", "&Details"};
    const TToolIcon viewIcons[] = {tiLargeIcons, tiSmallIcons, tiList, tiDetails};
    // The index i is the view style passed to SetViewStyle. The action group makes the four
    // choices exclusive.
    for (int i = 0; i < 4; ++i) {
        ViewActions[size_t(i)] =
            make(QString::fromLatin1(viewTexts[i]), QKeySequence(), [this, i] { SetViewStyle(i); });
        ViewActions[size_t(i)]->setCheckable(true);
        ViewActions[size_t(i)]->setIcon(ToolIcon(viewIcons[i]));
        viewGroup->addAction(ViewActions[size_t(i)]);
    }
    auto* arrangeGroup = new QActionGroup(this);
    // The six arrange entries and the four toolbar sort buttons all call SortCommand with their
    // index, so indexes 0 to 3 reach the same sort from either place.
    for (int i = 0; i < 6; ++i) {
        ArrangeActions[size_t(i)] = make(QString(), QKeySequence(), [this, i] { SortCommand(i); });
        ArrangeActions[size_t(i)]->setCheckable(true);
        arrangeGroup->addAction(ArrangeActions[size_t(i)]);
    }
    const TToolIcon sortIcons[] = {tiSortName, tiSortExt, tiSortSize, tiSortDate};
    for (int i = 0; i < 4; ++i) {
        SortButtons[size_t(i)] = make(QString(), QKeySequence(), [this, i] { SortCommand(i); });
        SortButtons[size_t(i)]->setCheckable(true);
        SortButtons[size_t(i)]->setIcon(ToolIcon(sortIcons[i]));
    }
    TreeAddCatalog = make("Add New Catalog", QKeySequence(), [this] {
        QMetaObject::invokeMethod(
            this, [this] { MenuNewClick(); }, Qt::QueuedConnection);
    });
    TreeOpenCatalog = make("Open Catalog", QKeySequence(), [this] { MenuOpenClick(); });
    TreeSaveCatalog = make("Save Catalog", QKeySequence(), [this] { MenuSaveClick(); });
    TreeCloseCatalog =
        make("Close Catalog", QKeySequence(), [this] { CloseTreeCatalog(SelectedNode()); });
    // Opens the list's focused item as a double-click does.
    ListMenuMoveTo = make("Move To...", QKeySequence(),
                          [this] { OpenListItem(CurrentListView()->currentIndex().row()); });
}

void TMainForm::CreateMenus()
{
    m_fileMenu = menuBar()->addMenu("&File");
    m_fileMenu->addAction(MenuNew);
    m_fileMenu->addAction(MenuOpen);
    m_fileMenu->addAction(MenuSave);
    m_fileMenu->addAction(MenuSaveAs);
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(MenuClose);
    m_fileMenu->addAction(MenuCloseAll);
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(CommandAction(mcCatalogInfo));
    m_fileMenu->addAction(CommandAction(mcCatalogManager));
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(CommandAction(mcReport));
    m_fileMenu->addAction(CommandAction(mcExportDescriptions));
    m_recentSeparator = m_fileMenu->addSeparator();
    // The recent-file entries are made once and the unused ones are hidden. The index is checked
    // again when an entry is triggered, because the list may have shrunk since.
    for (size_t i = 0; i < RecentActions.size(); ++i) {
        auto* a = new QAction(this);
        connect(a, &QAction::triggered, this, [this, i] {
            if (i < m_recent.Names().size()) OpenCatalogFiles({m_recent.Names()[i]}, true);
        });
        RecentActions[i] = a;
        m_fileMenu->addAction(a);
    }
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(MenuExit);

    QMenu* edit = menuBar()->addMenu("&Edit");
    edit->addAction(MenuAddDisk);
    edit->addAction(MenuRename);
    edit->addSeparator();
    edit->addAction(CommandAction(mcEditDescription));
    edit->addAction(CommandAction(mcProperties));
    edit->addAction(CommandAction(mcSetCategory));
    edit->addSeparator();
    edit->addAction(CommandAction(mcAddToUserList));
    edit->addAction(CommandAction(mcViewUserList));

    QMenu* view = menuBar()->addMenu("&View");
    for (QAction* a : ViewActions)
        view->addAction(a);
    view->addSeparator();
    for (QAction* a : ArrangeActions)
        view->addAction(a);
    view->addAction(MenuReverse);
    view->addSeparator();
    view->addAction(MenuBack);
    view->addSeparator();
    MenuColumnsSetup =
        view->addAction("Col&umns Setup...", this, [this] { ShowColumnsSetup(ColumnListShown()); });
    view->addSeparator();
    MenuToolbar = view->addAction("&Toolbar");
    MenuToolbar->setObjectName("MenuToolbar");
    MenuToolbar->setCheckable(true);
    MenuStatusBar = view->addAction("Status &Bar");
    MenuStatusBar->setObjectName("MenuStatusBar");
    MenuStatusBar->setCheckable(true);

    QMenu* search = menuBar()->addMenu("&Search");
    search->addAction(MenuSearch);
    search->addAction(CommandAction(mcScanDuplicates));
    search->addSeparator();
    search->addAction(CommandAction(mcCompareToMedia));
    search->addAction(CommandAction(mcCompareFiles));
    search->addSeparator();
    search->addAction(MenuCategories);

    QMenu* tools = menuBar()->addMenu("&Tools");
    for (const TMainCommand c :
         {mcOpenInFileManager, mcViewFile, mcLaunchFile, mcCopyTo, mcExtractTo})
        tools->addAction(CommandAction(c));

    CreateSettingsMenu();

    QMenu* help = menuBar()->addMenu("&Help");
    help->addAction(MenuHelpContents);
    MenuWhatIsThis = help->addAction("&What Is This?", this, [this] { EnterHelpMode(); });
    MenuWhatIsThis->setObjectName("MenuWhatIsHelp");
    MenuWhatIsThis->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1));
    help->addAction(CommandAction(mcTips));
    help->addSeparator();
    help->addAction("&About Quorvex", this, [this] { ShowAbout(); });
}

void TMainForm::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setSizeGripEnabled(true);
    for (size_t i = 0; i < StatusPanels.size(); ++i) {
        // Panel 1 is a TStatusItemLabel, which can show an item with its text. Panel 0 is 75
        // pixels wide and panel 3, the light, is 33. Panels 1 and 2 share the rest of the width
        // 7:3.
        auto* label = i == 1 ? new TStatusItemLabel : new QLabel;
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        label->setContentsMargins(4, 0, 4, 0);
        StatusPanels[i] = label;
    }
    StatusPanels[0]->setFixedWidth(75);
    StatusPanels[0]->setAlignment(Qt::AlignCenter);
    StatusPanels[3]->setFixedWidth(33);
    StatusPanels[3]->setPixmap(StatusLight(slIdle));
    StatusPanels[3]->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    StatusPanels[1]->setMinimumWidth(50);
    StatusPanels[2]->setMinimumWidth(50);
    bar->addWidget(StatusPanels[0]);
    bar->addWidget(StatusPanels[1], 7);
    bar->addWidget(StatusPanels[2], 3);
    bar->addWidget(StatusPanels[3]);
    // A click on the item's panel shows its properties.
    StatusPanels[1]->installEventFilter(this);
    StatusPanels[1]->setCursor(Qt::PointingHandCursor);
}

void TMainForm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
}

void TMainForm::RestoreLayout()
{
    const std::optional<TMainLayout> layout = m_store->Layout();
    if (!layout) {
        resize(900, 600);
        // With no stored layout, the window gets the default size and the details view.
        SetViewStyle(vsDetails);
        return;
    }
    // The window returns to the screen it was closed on when that is still there; a stored
    // rectangle off every screen (a screen since removed) is not taken.
    std::vector<TScreenArea> areas;
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (const QScreen* s : screens)
        areas.push_back({s->name(), s->geometry(), s->availableGeometry()});
    const TWindowPlacement place =
        PlaceWindow(layout->Bounds, LoadWindowScreenRecord(m_store->Settings()), areas,
                    int(screens.indexOf(QGuiApplication::primaryScreen())));
    // If the stored bounds are not taken, the window keeps only the default size. A Screen of -1
    // leaves the choice of screen to the system.
    if (place.Taken) {
        // Wayland places windows itself but puts them on the screen asked for.
        if (place.Screen >= 0) setScreen(screens[place.Screen]);
        setGeometry(place.Bounds);
        if (place.Maximized) setWindowState(windowState() | Qt::WindowMaximized);
    } else {
        resize(900, 600);
    }
    // A stored tree width of 20 or less is ignored, and the list side gets at least 100 pixels.
    // For example, a 900-pixel window with a 230-pixel tree gives {230, 670}.
    if (layout->TreeWidth > 20)
        m_splitter->setSizes({layout->TreeWidth, std::max(100, width() - layout->TreeWidth)});
    m_diskKey = layout->DiskSortKey();
    m_fileKey = layout->FileSortKey();
    m_reverse = layout->SortReversed();
    SetViewStyle(layout->ViewStyle);
}

void TMainForm::SaveLayout()
{
    SaveToolbarPlacement();
    TMainLayout layout;
    // A maximized or full-screen window stores its normal geometry, so the next start restores the
    // unmaximized size. An empty normal geometry falls back to the current one.
    QRect g = isMaximized() || isFullScreen() ? normalGeometry() : geometry();
    if (g.isEmpty()) g = geometry();
    layout.Bounds = {g.left(), g.top(), g.width(), g.height()};
    layout.TreeWidth = m_splitter->sizes().value(0);
    layout.ViewStyle = static_cast<uint8_t>(m_viewStyle);
    // The disk sort key, the file sort key and the reverse flag are packed into one byte.
    layout.SortByte = TMainWindowRecord::PackSort(m_diskKey, m_fileKey, m_reverse);
    // With no primary screen, the stored screen size is 0 by 0.
    const QRect screen = QApplication::primaryScreen()
                             ? QApplication::primaryScreen()->availableGeometry()
                             : QRect();
    m_store->SetLayout(layout, TScreenSize{screen.width(), screen.height()});
    if (const QScreen* on = this->screen())
        SaveWindowScreenRecord(m_store->Settings(), {on->name(), on->geometry(), g, isMaximized()});
    // Sync is called after the layout and the screen record have both been set.
    m_store->Sync();
}

void TMainForm::RefreshRecentMenu()
{
    const auto& names = m_recent.Names();
    m_recentSeparator->setVisible(!names.empty());
    for (size_t i = 0; i < RecentActions.size(); ++i) {
        QAction* a = RecentActions[i];
        a->setVisible(i < names.size());
        if (i >= names.size()) continue;
        const QString name = QString::fromStdString(names[i]);
        // Eliding in the middle to 250 pixels keeps both the start of the path and the file name.
        // Ampersands are doubled so they show instead of making mnemonics, and the "&1".."&N"
        // prefix gives each entry a key. For example, the name "A&B" shows as "&1 A&&B".
        const QString shown = fontMetrics().elidedText(name, Qt::ElideMiddle, 250);
        a->setText("&" + QString::number(i + 1) + " " + QString(shown).replace("&", "&&"));
        a->setData(name);
    }
}

void TMainForm::ApplyAutoSave()
{
    const TBrowserOptions& o = Browsing();
    // The option is in minutes, with a minimum of one: a value of 0 or less gives 60000 ms, and 5
    // gives 300000 ms. Changing the interval while the timer runs restarts it.
    AutoSaveTimer->setInterval(std::max(1, o.AutoSaveEdit) * 60000);
    if (o.AutoSaveCheck)
        AutoSaveTimer->start();
    else
        AutoSaveTimer->stop();
}

void TMainForm::ScheduleIdle()
{
    // At most one Idle is posted at a time; further calls made before it runs are merged into it.
    if (m_idleScheduled) return;
    m_idleScheduled = true;
    QTimer::singleShot(0, this, [this] { Idle(); });
}

void TMainForm::Idle()
{
    m_idleScheduled = false;
    // While an interruptible sort is active, Idle tries again 50 ms later instead of running, and
    // m_busy stays raised until then.
    if (TSortInterrupt::Active()) {
        QTimer::singleShot(50, this, [this] { ScheduleIdle(); });
        return;
    }
    // Once m_busy is zero, commands follow the selection again. A pending navigation restarts the
    // list timer, so the list fills 500 ms after this point.
    m_busy = 0;
    if (m_navigationPending) {
        m_navigationPending = false;
        ListUpdateTimer->start();
    }
    if (m_autoSavePending) AutoSave();
}

void TMainForm::ShowStatusText(const QString* text)
{
    // repaint draws the operation text at once instead of waiting for the next paint event. When
    // the text ends, the light goes back to idle and RefreshStatus fills the panel again.
    m_statusShowsOperation = text != nullptr;
    if (text) {
        static_cast<TStatusItemLabel*>(StatusPanels[1])->SetItemText({}, *text);
        StatusPanels[3]->setPixmap(StatusLight(slBusy));
        StatusPanels[1]->repaint();
    } else {
        StatusPanels[3]->setPixmap(StatusLight(slIdle));
        RefreshStatus();
    }
}

void TMainForm::ShowHelp()
{
    HelpViewer()->ShowPage();
}

void TMainForm::ShowHelpContext(int context)
{
    HelpViewer()->ShowPage(THelpForm::PageOfContext(context));
}

THelpForm* TMainForm::HelpViewer()
{
    THelpForm* help = m_workspace.Windows().Help.Window();
    // A modal dialog blocks every window but its own: asked from one, the viewer becomes its
    // window for the time being.
    QWidget* modal = QApplication::activeModalWidget();
    // The viewer is moved only when the active modal widget has changed. Its geometry is saved and
    // set again around setParent, which would otherwise move it. With no modal dialog, modal is
    // null and the viewer becomes a top-level window again.
    if (help->parentWidget() != modal) {
        const QRect geometry = help->geometry();
        help->setParent(modal, Qt::Window);
        help->setGeometry(geometry);
    }
    return help;
}

void TMainForm::TreeContextMenu(const QPoint& pos)
{
    const QModelIndex index = DBTree->indexAt(pos);
    // A right-click on a node selects it first, so the commands refreshed below act on that node.
    // A click on empty space gives no node, and the menu then offers only adding or opening a
    // catalog.
    if (index.isValid()) SelectNode(m_treeModel->Node(index));
    TTreeNode* node = index.isValid() ? m_treeModel->Node(index) : nullptr;
    RefreshCommands();
    const bool onCatalog = node && ItemIs(node->Data, ikCatalog);
    const bool onDisk = node && ItemIs(node->Data, ikDisk);
    QMenu menu(this);
    auto add = [&menu, this](TMainCommand c) {
        menu.addAction(CommandAction(c, TCommandSource::TreeMenu));
    };
    if (node) {
        add(mcProperties);
        add(mcEditDescription);
        menu.addSeparator();
    }
    if (onDisk || onCatalog) menu.addAction(TreeMenuRename);
    if (onCatalog) {
        menu.addAction(TreeMenuNewDisk);
        // The catalog's Save entry copies the enabled state of the main Save action as it stands
        // after the refresh.
        TreeSaveCatalog->setEnabled(MenuSave->isEnabled());
        menu.addAction(TreeSaveCatalog);
        menu.addAction(TreeCloseCatalog);
        menu.addAction(TreeCategories);
        add(mcCatalogManager);
        menu.addSeparator();
    }
    if (onDisk) {
        menu.addAction(TreeMenuUpdateDisk);
        menu.addAction(TreeMenuDeleteDisk);
        menu.addSeparator();
    }
    if (node) {
        add(mcCompareToMedia);
        if (!onCatalog) add(mcOpenInFileManager);
        for (const TMainCommand c : {mcViewFile, mcLaunchFile, mcCopyTo, mcExtractTo})
            add(c);
        if (!onCatalog) {
            menu.addSeparator();
            add(mcAddToUserList);
            // In the tree, categories are offered only for folders.
            if (ItemIs(node->Data, ikFolder)) add(mcSetCategory);
        }
    }
    if (!node || onCatalog) {
        menu.addSeparator();
        menu.addAction(TreeAddCatalog);
        menu.addAction(TreeOpenCatalog);
    }
    if (!menu.isEmpty()) menu.exec(DBTree->viewport()->mapToGlobal(pos));
}

void TMainForm::ListContextMenu(const QPoint& pos)
{
    QAbstractItemView* view = CurrentListView();
    const QModelIndex index = view->indexAt(pos);
    if (index.isValid()) {
        // As everywhere, a right-click on an item outside the selection selects it alone.
        const auto flags = view->selectionModel()->isSelected(index)
                               ? QItemSelectionModel::NoUpdate
                               : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
        view->selectionModel()->setCurrentIndex(index, flags);
    }
    TItemRec* rec = m_listModel->Item(view->currentIndex().row());
    // With no current record, as in an empty list, no menu is shown.
    if (!rec) return;
    RefreshCommands();
    // The ".." back entry is excluded, so disk commands apply only to real disks.
    const bool onDisk = ItemIs(rec, ikDisk) && !IsBackItem(rec);
    QMenu menu(this);
    auto add = [&menu, this](TMainCommand c) {
        QAction* action = CommandAction(c, TCommandSource::ListMenu);
        menu.addAction(action);
        return action;
    };
    // For anything other than a file, "Move To..." is the default (bold) entry and opens the item
    // as a double-click does. For a file, the default becomes the file's default action, if there
    // is one.
    if (!ItemIs(rec, ikFile)) {
        menu.addAction(ListMenuMoveTo);
        menu.setDefaultAction(ListMenuMoveTo);
        menu.addSeparator();
    }
    add(mcProperties);
    add(mcEditDescription);
    menu.addSeparator();
    if (onDisk) {
        menu.addAction(ListMenuRename);
        menu.addAction(ListMenuUpdateDisk);
        menu.addAction(ListMenuDeleteDisk);
        menu.addSeparator();
    }
    for (const TMainCommand c :
         {mcCompareToMedia, mcOpenInFileManager, mcViewFile, mcLaunchFile, mcCopyTo, mcExtractTo})
        add(c);
    menu.addSeparator();
    add(mcAddToUserList);
    add(mcSetCategory);
    if (ItemIs(rec, ikFile))
        if (QAction* action = FileDefaultAction()) menu.setDefaultAction(action);
    menu.exec(view->viewport()->mapToGlobal(pos));
}

bool TMainForm::ListHasFocus() const
{
    QWidget* f = QApplication::focusWidget();
    return f && (f == ListView || f == IconView);
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event)
{
    // Only drags that carry URLs are accepted.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event)
{
    std::vector<std::string> names;
    // An address off this machine cannot be opened: it counts as one more file that is no
    // catalog, so the drop does not go unanswered.
    for (const QUrl& url : event->mimeData()->urls())
        names.push_back(url.isLocalFile() ? NativeString(url.toLocalFile()) : std::string());
    event->acceptProposedAction();
    // The drop source waits for this event to return; open afterwards.
    QMetaObject::invokeMethod(
        this, [this, names] { OpenDroppedFiles(names); }, Qt::QueuedConnection);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // Help mode looks at every event first and may consume it.
    if (m_helpMode && HelpModeClick(watched, event)) return true;
    if (watched == StatusPanels[1] && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        RunCommand(mcProperties, TCommandSource::Main);
        return true;
    }
    if (watched == m_toolbar && event->type() == QEvent::MouseButtonDblClick) {
        ToggleToolbarFloating();
        return true;
    }
    const bool inTree = watched == DBTree;
    const bool inList = watched == ListView || watched == IconView;
    if (event->type() == QEvent::FocusIn && (inTree || inList)) {
        // When focus enters the list and it has no current item, the first row becomes current
        // without being selected, so the commands have an item to act on.
        if (inList && m_listModel->rowCount() > 0 &&
            !ListView->selectionModel()->currentIndex().isValid())
            ListView->selectionModel()->setCurrentIndex(m_listModel->index(0, 0),
                                                        QItemSelectionModel::NoUpdate);
        RefreshCommands();
        RefreshStatus();
    }
    // If the tree loses focus with a list update still pending, the list is filled at once, so the
    // view the user moves to is up to date.
    if (event->type() == QEvent::FocusOut && inTree && ListUpdateTimer->isActive()) {
        ListUpdateTimer->stop();
        ListUpdateTimerFired();
    }
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
        (inTree || inList)) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Both the Menu key and Shift+F10 open the context menu.
        const bool menuKey = key->key() == Qt::Key_Menu ||
                             (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
        if (menuKey) {
            // The menu opens at the focused item, not wherever the mouse happens to be.
            if (event->type() == QEvent::KeyPress) {
                auto* view = static_cast<QAbstractItemView*>(watched);
                const QModelIndex current = view->currentIndex();
                // With no current item, the menu opens near the view's top-left corner.
                const QPoint pos =
                    current.isValid() ? view->visualRect(current).center() : QPoint(1, 1);
                if (inTree)
                    TreeContextMenu(pos);
                else
                    ListContextMenu(pos);
            }
            // The release is swallowed as well, so neither key event reaches the view.
            return true;
        }
    }
    // Keys the in-place editor of a name passes on (Enter, Escape) end the editing, nothing else.
    QWidget* focused = QApplication::focusWidget();
    // Focus inside the view but not on the view itself means a child editor is open, and the keys
    // below are left to it.
    const bool editing = (inTree || inList) && focused && focused != watched &&
                         static_cast<QWidget*>(watched)->isAncestorOf(focused);
    if (event->type() == QEvent::KeyPress && (inTree || inList) && !editing) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool alt = key->modifiers() & Qt::AltModifier;
        // Escape and Alt+PageUp go back one level in both views, and so does Backspace in the
        // list. Backspace without Alt in the tree selects the parent node instead.
        if (key->key() == Qt::Key_Backspace || (alt && key->key() == Qt::Key_PageUp) ||
            (key->key() == Qt::Key_Escape && (inList || inTree))) {
            if (inTree && key->key() != Qt::Key_Escape && !alt) {
                // Backspace in the tree moves to the parent like the arrow keys do.
                ++m_busy;
                m_navigationPending = true;
                ScheduleIdle();
                // The parent is selected only when it holds data, so the selection never rises
                // above a top-level catalog. m_programSelecting marks the change as made by the
                // program while it runs.
                if (TTreeNode* node = SelectedNode();
                    node && node->Parent() && node->Parent()->Data) {
                    m_programSelecting = true;
                    DBTree->setCurrentIndex(m_treeModel->IndexOf(node->Parent()));
                    m_programSelecting = false;
                }
                return true;
            }
            if (MenuBack->isEnabled()) BackOneLevel();
            return true;
        }
        if (inList && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !alt) {
            OpenListItem(CurrentListView()->currentIndex().row());
            return true;
        }
        if (inTree && key->key() == Qt::Key_Delete) {
            TTreeNode* node = SelectedNode();
            // Delete removes a disk through the tree's delete command. A catalog is closed only
            // after the user confirms with OK.
            if (node && ItemIs(node->Data, ikDisk)) {
                DeleteDiskCommand(TreeMenuDeleteDisk);
            } else if (node && node->Data && ItemIs(node->Data, ikCatalog) &&
                       Prompt().Ask("Confirm closing",
                                    "Would you really like to close selected catalog?",
                                    pbOK | pbCancel, TPromptIcon::Question, pbOK) == pbOK) {
                CloseTreeCatalog(node);
            }
            return true;
        }
        // Only plain Delete acts in the list, only on a real disk, and the key is consumed even
        // when nothing is deleted.
        if (inList && key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            TItemRec* rec = m_listModel->Item(CurrentListView()->currentIndex().row());
            if (rec && ItemIs(rec, ikDisk) && !IsBackItem(rec))
                DeleteDiskCommand(ListMenuDeleteDisk);
            return true;
        }
        if (inTree) {
            // Navigation keys raise m_busy and mark a pending update, but the view still moves,
            // because the event is passed on rather than consumed.
            switch (key->key()) {
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
            case Qt::Key_End:
            case Qt::Key_Home:
            case Qt::Key_Up:
            case Qt::Key_Down:
                ++m_busy;
                m_navigationPending = true;
                ScheduleIdle();
                break;
            default:
                break;
            }
        }
    }
    // After a key release in the tree, once nothing is pending and the first idle pass is done,
    // the status is refreshed. The list timer restarts whenever the list lags behind the tree's
    // selection.
    if (event->type() == QEvent::KeyRelease && inTree && m_busy == 0 && m_firstIdleDone) {
        RefreshStatus();
        if (m_navigationPending || ListUpdateTimer->isActive() || SelectedNode() != m_shownNode)
            ListUpdateTimer->start();
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    if (m_closing) {
        event->accept();
        return;
    }
    // A running search must end first; the callback keeps the event loop running while it winds
    // down.
    if (!EndSearchBeforeExit(m_tree.Context(), [] { QApplication::processEvents(); })) {
        event->ignore();
        return;
    }
    TCloseHooks hooks = CloseHooks();
    // If a save prompt is refused, the busy count and status are reset, commands are refreshed,
    // and the window stays open.
    if (!SavePromptsBeforeExit(m_tree, hooks)) {
        m_busy = 0;
        Progress().SetStatus({}, 0);
        RefreshCommands();
        event->ignore();
        return;
    }
    ExitSequence();
    event->accept();
}

} // namespace quorvex
