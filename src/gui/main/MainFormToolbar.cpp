// The main window's toolbar: its buttons by tag, the order and visibility the settings' toolbar
// layout gives them, their size, style and tooltips, and where the toolbar sits (dock side and
// floating state in the settings word, the exact placement in "ToolbarPos").

#include "gui/main/MainForm.h"
#include "gui/main/MainToolbarTags.h"
#include "gui/search/SearchForm.h"
#include "gui/common/ToolbarLook.h"
#include "config/Options.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QStatusBar>
#include <QToolButton>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionToolBar>
#include <QTimer>
#include <QToolBar>

namespace quorvex
{

namespace
{

// Name of the settings value, under the store's root key, that holds the main window's saveState()
// bytes. SaveToolbarPlacement writes it and RestoreToolbarPlacement reads it.
constexpr char ToolbarPosValue[] = "ToolbarPos";

// By dock setting: Toolbar1 (top) to Toolbar4 (right).
constexpr Qt::ToolBarArea DockAreas[] = {Qt::TopToolBarArea, Qt::BottomToolBarArea,
                                         Qt::LeftToolBarArea, Qt::RightToolBarArea};

// The mask keeps any dock value inside the four-entry table. For example, a dock value of 5 gives
// index 1, the bottom area.
Qt::ToolBarArea AreaOf(TToolbarDock dock)
{
    return DockAreas[int(dock) & 3];
}

// This reverses AreaOf by searching the table. Any area that is not in the table, such as
// NoToolBarArea, falls back to Toolbar1 (the top).
TToolbarDock DockOf(Qt::ToolBarArea area)
{
    for (int dock = 0; dock < 4; ++dock)
        if (DockAreas[dock] == area) return TToolbarDock(dock);
    return TToolbarDock::Toolbar1;
}

// Per-tag texts. Name is given to the button widget as its object name. Tip is the tooltip.
// Shortcut is appended to the tip in parentheses when the settings show shortcuts.
struct TButtonText {
    const char* Name;
    const char* Tip; // null: the button sets its own tooltip (the sort buttons)
    const char* Shortcut;
};

// Indexed by tag; tags of commands not offered yet have no action and never show.
const TButtonText ButtonTexts[MainToolbarTagCount + 1] = {
    {},
    {"ButtonNew", "Create New Catalog", "Ctrl+N"},
    {"ButtonOpen", "Open Catalog", "Ctrl+O"},
    {"ButtonSave", "Save Current Catalog", "Ctrl+S"},
    {"ButtonPrint", "Generate Report", "Ctrl+R"},
    {"ButtonAddDisk", "Add/Update Disk Image in Catalog", "Ctrl+A"},
    {"ButtonCompare", "Compare to Media", nullptr},
    {"ButtonSearch", "Search for Items", "Ctrl+F, F3"},
    {"ButtonUserList", "View User List", "Ctrl+U"},
    {"ButtonBack", "Back One Level", "Backspace"},
    {"ButtonEditDesc", "Edit Description", "Ctrl+E"},
    {"ButtonProperties", "Item Properties", "Ctrl+P, Alt-Enter, F4"},
    {"ButtonSetCategory", "Set Category and Flags", nullptr},
    {"ButtonExplorer", "Open in File Manager", nullptr},
    {"ButtonView", "View File in ASCII Viewer", "Ctrl+I"},
    {"ButtonLaunch", "Launch File in Associated Program", nullptr},
    {"ButtonCopyTo", "Copy from Catalog to...", nullptr},
    {"ButtonExtract", "Extract from Compressed File", nullptr},
    {"ButtonAddList", "Add to User List", "Ctrl+L"},
    {"ButtonLargeIcons", "Show Large Icons", nullptr},
    {"ButtonSmallIcons", "Show Small Icons", nullptr},
    {"ButtonIconList", "Show Icon List", nullptr},
    {"ButtonDetails", "Show Details", nullptr},
    {"ButtonSort1", nullptr, nullptr},
    {"ButtonSort2", nullptr, nullptr},
    {"ButtonSort3", nullptr, nullptr},
    {"ButtonSort4", nullptr, nullptr},
    {"ButtonReverse", "Reverse Sort Order", nullptr},
    {"ButtonHelp", "What Is This?", "F1"},
};

// The help topics of the toolbar's buttons for "What Is This?", by tag.
const int ButtonHelpContexts[MainToolbarTagCount + 1] = {
    0,    5000, 5001, 5002, 5006, 5028, 5029, 5010, 5012, 5013, 5020, 5021, 5019, 5014, 5015,
    5016, 5051, 5017, 5018, 5024, 5024, 5024, 5024, 5022, 5022, 5022, 5022, 5023, 5037,
};

} // namespace

// Tag 0 and out-of-range tags give 0, which HelpContextOf also returns when it finds nothing.
// Several tags share one topic, such as the four view buttons (5024) and the four sort buttons
// (5022).
int TMainForm::ToolbarHelpContext(uint8_t tag)
{
    return tag >= 1 && tag <= MainToolbarTagCount ? ButtonHelpContexts[tag] : 0;
}

// Keeps the Toolbar and Status Bar check actions and the settings in step both ways. A click
// changes visibility and stores the setting. The apply hook puts the check marks back after the
// settings change. It uses m_toolbar, so CreateToolbar must have run first.
void TMainForm::CreateViewSwitches()
{
    TOptions& options = m_store->Options();
    MenuToolbar->setChecked(options.ToolbarVisible());
    MenuStatusBar->setChecked(options.ViewStatusCheck());
    connect(MenuToolbar, &QAction::triggered, this, [this](bool shown) {
        TOptions& o = m_store->Options();
        m_toolbar->setVisible(shown);
        // The setter is called only when the stored value differs, so a click that changes nothing
        // does not touch the settings.
        if (o.ToolbarVisible() != shown) o.SetToolbarVisible(shown);
    });
    connect(MenuStatusBar, &QAction::triggered, this, [this](bool shown) {
        TOptions& o = m_store->Options();
        statusBar()->setVisible(shown);
        if (o.ViewStatusCheck() != shown) o.SetViewStatusCheck(shown);
    });
    options.AddApplyHook([this](const TOptions& o, const TApplyChanges&) {
        MenuToolbar->setChecked(o.ToolbarVisible());
        MenuStatusBar->setChecked(o.ViewStatusCheck());
    });

    // With a custom policy, a right click on the toolbar raises customContextMenuRequested, which
    // opens ToolbarMenu instead of the main window's default toolbar menu.
    m_toolbar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_toolbar, &QWidget::customContextMenuRequested, this, &TMainForm::ToolbarMenu);
    m_toolbar->installEventFilter(this);
    // The tooltip names the action a double click would take from the toolbar's new state.
    auto placementChanged = [this] {
        m_toolbar->setToolTip(m_toolbar->isFloating() ? "Doubleclick Caption to Dock..."
                                                      : "Doubleclick To Make Floating...");
        // The signals come while the toolbar is between areas: its new place is read after.
        QTimer::singleShot(0, this, [this] {
            // A deferred call that arrives while the window is closing does not record the
            // placement.
            if (!m_closing) TakeToolbarPlacement();
        });
    };
    connect(m_toolbar, &QToolBar::topLevelChanged, this, placementChanged);
    connect(m_toolbar, &QToolBar::orientationChanged, this, placementChanged);
    m_toolbar->setToolTip("Doubleclick To Make Floating...");
}

// Re-docking uses the dock side stored in the settings. TakeToolbarPlacement leaves that side
// unchanged while the toolbar floats, so the toolbar returns to where it was last docked.
void TMainForm::ToggleToolbarFloating()
{
    if (m_toolbar->isFloating()) {
        addToolBar(AreaOf(m_store->Options().ToolbarDock()), m_toolbar);
        m_toolbar->show();
    } else {
        FloatToolbar();
    }
    TakeToolbarPlacement();
}

void TMainForm::ToolbarMenu(const QPoint& pos)
{
    QMenu menu(this);
    menu.addAction(m_toolbar->isFloating() ? "Dock Toolbar" : "Floating Toolbar", this,
                   [this] { ToggleToolbarFloating(); });
    menu.addAction("Hide Toolbar", this, [this] {
        MenuToolbar->setChecked(false);
        // setChecked alone does not emit triggered. Emitting triggered(false) runs the same
        // handler as a menu click, which hides the toolbar and stores the setting.
        MenuToolbar->triggered(false);
    });
    menu.exec(m_toolbar->mapToGlobal(pos));
}

// The guard matters because override cursors stack. A second entry would push a second cursor, and
// the single restore in LeaveHelpMode would leave one behind. The application-wide filter sends
// the next click anywhere to HelpModeClick.
void TMainForm::EnterHelpMode()
{
    if (m_helpMode) return;
    m_helpMode = true;
    QApplication::setOverrideCursor(Qt::WhatsThisCursor);
    qApp->installEventFilter(this);
    if (QAction* help = ToolbarAction(tbHelp)) help->setChecked(true);
}

// Returning true swallows the event. Escape ends help mode. Key events other than Escape, and
// non-mouse events, pass through. Releases, double clicks, presses on non-widgets and non-left
// presses are swallowed, but help mode stays on. Only a left press on a widget picks a topic.
bool TMainForm::HelpModeClick(QObject* watched, QEvent* event)
{
    if (!m_helpMode) return false;
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        LeaveHelpMode();
        return true;
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick)
        return false;
    if (type != QEvent::MouseButtonPress || !watched->isWidgetType()) return true;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return true;
    // The widget under the cursor can be deeper than the object the event was sent to. The watched
    // object is used only when widgetAt finds nothing there.
    QWidget* target = QApplication::widgetAt(mouse->globalPosition().toPoint());
    if (!target) target = static_cast<QWidget*>(watched);
    // Help mode ends before the help is shown, so the filter and cursor are gone before the help
    // window opens.
    LeaveHelpMode();
    const int context = HelpContextOf(target);
    ShowHelpContext(context);
    return true;
}

void TMainForm::LeaveHelpMode()
{
    m_helpMode = false;
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
    if (QAction* help = ToolbarAction(tbHelp)) help->setChecked(false);
}

// Walks from the widget up through its parents and takes the first topic found, or 0. At each
// level, a tool button directly on the toolbar is matched back to its tag through widgetForAction.
// Otherwise a positive "helpContext" property is used, and a button whose action is not found
// falls through to that check.
int TMainForm::HelpContextOf(QWidget* widget) const
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* button = qobject_cast<QToolButton*>(w); button && w->parentWidget() == m_toolbar)
            for (int tag = 1; tag <= MainToolbarTagCount; ++tag)
                if (m_toolbarActions[size_t(tag)] &&
                    m_toolbar->widgetForAction(m_toolbarActions[size_t(tag)]) == button)
                    return ToolbarHelpContext(uint8_t(tag));
        const QVariant own = w->property("helpContext");
        if (own.isValid() && own.toInt() > 0) return own.toInt();
    }
    return 0;
}

// Fills m_toolbarActions by tag, with slot 0 unused. Tags assigned a null action behave like tags
// with no action: the filter below drops them, and ApplyToolbarLayout never shows them.
void TMainForm::CreateToolbar()
{
    m_toolbar = addToolBar("Toolbar");
    m_toolbar->setObjectName("Toolbar");
    m_toolbar->setMovable(true);
    m_toolbar->setIconSize(QSize(22, 22));

    m_toolbarActions[tbNew] = MenuNew;
    m_toolbarActions[tbOpen] = MenuOpen;
    m_toolbarActions[tbSave] = MenuSave;
    m_toolbarActions[tbAddDisk] = MenuAddDisk;
    m_toolbarActions[tbSearch] = MenuSearch;
    m_toolbarActions[tbBack] = MenuBack;
    // Relies on the enum order: the four view tags from tbLargeIcons and the four sort tags from
    // tbSortName are consecutive values.
    for (int i = 0; i < 4; ++i) {
        m_toolbarActions[size_t(tbLargeIcons + i)] = ViewActions[size_t(i)];
        m_toolbarActions[size_t(tbSortName + i)] = SortButtons[size_t(i)];
    }
    m_toolbarActions[tbReverse] = MenuReverse;
    m_toolbarActions[tbReport] = CommandAction(mcReport);
    m_toolbarActions[tbCompare] = CommandAction(mcCompareToMedia);
    m_toolbarActions[tbUserList] = CommandAction(mcViewUserList);
    m_toolbarActions[tbEditDesc] = CommandAction(mcEditDescription);
    m_toolbarActions[tbProperties] = CommandAction(mcProperties);
    m_toolbarActions[tbSetCategory] = CommandAction(mcSetCategory);
    m_toolbarActions[tbExplorer] = CommandAction(mcOpenInFileManager);
    m_toolbarActions[tbView] = CommandAction(mcViewFile);
    m_toolbarActions[tbLaunch] = CommandAction(mcLaunchFile);
    m_toolbarActions[tbCopyTo] = CommandAction(mcCopyTo);
    m_toolbarActions[tbExtract] = CommandAction(mcExtractTo);
    m_toolbarActions[tbAddToUserList] = CommandAction(mcAddToUserList);
    m_toolbarActions[tbHelp] = MenuWhatIsThis;

    // The toolbar as designed, which a stored layout is merged with.
    const uint8_t S = TToolbarLayout::Separator;
    const std::vector<uint8_t> design = {tbNew,
                                         tbOpen,
                                         tbSave,
                                         tbReport,
                                         S,
                                         tbAddDisk,
                                         tbCompare,
                                         tbSearch,
                                         tbUserList,
                                         S,
                                         tbBack,
                                         S,
                                         tbEditDesc,
                                         tbProperties,
                                         tbSetCategory,
                                         S,
                                         tbExplorer,
                                         tbView,
                                         tbLaunch,
                                         tbCopyTo,
                                         tbExtract,
                                         tbAddToUserList,
                                         S,
                                         tbLargeIcons,
                                         tbSmallIcons,
                                         tbIconList,
                                         tbDetails,
                                         S,
                                         tbSortName,
                                         tbSortSecond,
                                         tbSortSize,
                                         tbSortFourth,
                                         tbReverse,
                                         S,
                                         tbHelp};
    // Separators are kept, and a tag stays only if it has an action. The settings learn which
    // controls exist before the layout is applied.
    std::vector<uint8_t> controls;
    for (uint8_t entry : design)
        if (entry == S || ToolbarAction(entry)) controls.push_back(entry);
    TOptions& options = m_store->Options();
    options.SetToolbarControls(controls);
    ApplyToolbarLayout(options);
}

// Slot 0 and tags above MainToolbarTagCount give null, so callers can pass any stored byte.
QAction* TMainForm::ToolbarAction(uint8_t tag) const
{
    return tag >= 1 && tag <= MainToolbarTagCount ? m_toolbarActions[tag] : nullptr;
}

// Returns the plain tip without the shortcut suffix that ApplyToolbarLayout may add. For the sort
// buttons, whose Tip is null, it returns the action's own tooltip.
QString TMainForm::ToolbarTip(uint8_t tag) const
{
    QAction* action = ToolbarAction(tag);
    if (!action) return {};
    return ButtonTexts[tag].Tip ? QString::fromLatin1(ButtonTexts[tag].Tip) : action->toolTip();
}

// Rebuilds the toolbar from the stored layout and stops at the Divider, so entries after it are
// not shown. Each added button gets its object name from ButtonTexts.
void TMainForm::ApplyToolbarLayout(const TOptions& options)
{
    m_toolbar->clear();
    for (uint8_t entry : options.ToolbarLayout().Entries()) {
        if (entry == TToolbarLayout::Divider) break;
        if (entry == TToolbarLayout::Separator) {
            m_toolbar->addSeparator();
        } else if (QAction* action = ToolbarAction(entry)) {
            m_toolbar->addAction(action);
            if (QWidget* button = m_toolbar->widgetForAction(action))
                button->setObjectName(QString::fromLatin1(ButtonTexts[entry].Name));
        }
    }
    // Sets tooltips on every action that has a Tip, whether or not it is on the toolbar. For
    // example, with shortcuts shown, Save reads "Save Current Catalog (Ctrl+S)".
    const bool shortcuts = options.ShowShortcutsCheck();
    for (int tag = 1; tag <= MainToolbarTagCount; ++tag) {
        QAction* action = m_toolbarActions[size_t(tag)];
        const TButtonText& text = ButtonTexts[tag];
        if (!action || !text.Tip) continue;
        const QString tip = QString::fromLatin1(text.Tip);
        action->setToolTip(shortcuts && text.Shortcut ? tip + " (" + text.Shortcut + ")" : tip);
    }
    ApplyToolbarLook(m_toolbar, options);
    // The search window's toolbar follows the same look settings.
    if (TSearchForm* search = SearchWindow()) search->ApplyToolbarLook(options);
}

// Docks the toolbar on the stored side first, then restores the exact saved placement. If the
// saved state puts a docked toolbar in a different area from the settings word, the settings word
// wins.
void TMainForm::RestoreToolbarPlacement()
{
    TOptions& options = m_store->Options();
    addToolBar(AreaOf(options.ToolbarDock()), m_toolbar);
    if (const auto state = m_store->Settings().ReadBinary(QString(), ToolbarPosValue)) {
        restoreState(*state);
        // The settings may have been changed by another copy of the program meanwhile.
        if (!m_toolbar->isFloating() && toolBarArea(m_toolbar) != AreaOf(options.ToolbarDock()))
            addToolBar(AreaOf(options.ToolbarDock()), m_toolbar);
    }
    options.AddApplyHook([this](const TOptions& o, const TApplyChanges&) {
        ApplyToolbarLayout(o);
        const bool floating = m_toolbar->isFloating();
        // Re-docks when the settings say docked but the toolbar floats, or when it sits in the
        // wrong area. Floating happens after visibility is set, and only for a visible toolbar.
        if ((floating && !o.ToolbarFloating()) ||
            (!floating && toolBarArea(m_toolbar) != AreaOf(o.ToolbarDock())))
            addToolBar(AreaOf(o.ToolbarDock()), m_toolbar);
        m_toolbar->setVisible(o.ToolbarVisible());
        if (o.ToolbarFloating() && !m_toolbar->isFloating() && m_toolbar->isVisible())
            FloatToolbar();
    });
}

void TMainForm::FloatToolbar()
{
    // The toolkit floats a toolbar only when its handle is dragged off the window, so the
    // setting makes that drag: pressed on the handle, moved beyond the window's top left corner,
    // clear of every dock area, and released there; then the toolbar is put over the window.
    const bool vertical = m_toolbar->orientation() == Qt::Vertical;
    // The style option is built like the toolbar's own (Movable, orientation), so the handle
    // rectangle matches where the handle is drawn.
    QStyleOptionToolBar option;
    option.initFrom(m_toolbar);
    option.features = QStyleOptionToolBar::Movable;
    if (!vertical) option.state |= QStyle::State_Horizontal;
    const QPoint handle =
        m_toolbar->style()->subElementRect(QStyle::SE_ToolBarHandle, &option, m_toolbar).center();
    // This point lies one full frame width and height up and left of the window's origin. For an
    // 800×600 frame, it is 800 and 600 pixels beyond the top left corner, outside the window and
    // every dock area.
    const QPoint awayGlobal =
        mapToGlobal(QPoint(-frameGeometry().width(), -frameGeometry().height()));
    auto send = [this](QEvent::Type type, QPoint global, Qt::MouseButton button,
                       Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(m_toolbar->mapFromGlobal(global)), QPointF(global), button,
                          buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(m_toolbar, &event);
    };
    // The button and buttons values follow real events. The press holds Left, the move reports no
    // button change with Left still held, and the release leaves no buttons held.
    send(QEvent::MouseButtonPress, m_toolbar->mapToGlobal(handle), Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, awayGlobal, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, awayGlobal, Qt::LeftButton, Qt::NoButton);
    // If the drag floated the toolbar, it is moved 40 pixels in from the window's top left so it
    // sits over the window instead of at the far drop point.
    if (m_toolbar->isFloating()) m_toolbar->move(geometry().topLeft() + QPoint(40, 40));
}

// The saved state covers the whole main window, toolbar included. The settings word is also
// brought in step.
void TMainForm::SaveToolbarPlacement()
{
    m_store->Settings().WriteBinary(QString(), ToolbarPosValue, saveState());
    TakeToolbarPlacement();
}

// The dock side is recorded only while docked, so a floating toolbar keeps its last side for
// re-docking. Each setter runs only when its value differs.
void TMainForm::TakeToolbarPlacement()
{
    TOptions& options = m_store->Options();
    const bool floating = m_toolbar->isFloating();
    if (!floating && options.ToolbarDock() != DockOf(toolBarArea(m_toolbar)))
        options.SetToolbarDock(DockOf(toolBarArea(m_toolbar)));
    if (options.ToolbarFloating() != floating) options.SetToolbarFloating(floating);
}

} // namespace quorvex
