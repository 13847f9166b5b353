/*
 * Shows one file read-only in a dialog that holds a plain text editor and a rich text editor in a
 * stack and brings forward whichever suits the loaded file. Open clears both editors, checks that
 * the file exists, shows a wait window while LoadViewerContent reads it, then fills the plain
 * editor or builds the rich document with FillDocument, and maps the load result to true or to a
 * message. The viewer font lives in the options slot fsAsciiViewer: SetViewerFont writes it and
 * ApplyFont pushes the slot's effective font into both editors. The constructor restores the saved
 * window bounds and done stores them again.
 */
#include "gui/retrieve/ViewerForm.h"

#include "gui/common/BrowserLink.h"
#include "gui/desktop/GuiWorkspace.h"
#include "gui/common/SlotFont.h"
#include "gui/common/TextEditMenu.h"

#include "config/WindowRecords.h"
#include "platform/NativeNames.h"
#include "platform/Progress.h"
#include "platform/Prompt.h"
#include "retrieve/LaunchMessages.h"
#include "retrieve/ViewerText.h"

#include <QFontDialog>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace quorvex
{

namespace
{

// Maps a rich text paragraph alignment to Qt's; Left, and any value outside the listed cases,
// falls through to AlignLeft.
Qt::Alignment AlignmentOf(TRtfAlignment alignment)
{
    switch (alignment) {
    case TRtfAlignment::Center:
        return Qt::AlignHCenter;
    case TRtfAlignment::Right:
        return Qt::AlignRight;
    case TRtfAlignment::Justify:
        return Qt::AlignJustify;
    case TRtfAlignment::Left:
        break;
    }
    return Qt::AlignLeft;
}

// Rebuilds the editor's contents from the parsed paragraphs. Each run gets its own character
// format, and a run attribute is applied only when it is given, so missing attributes keep the
// document's default font.
void FillDocument(QTextEdit* edit, const TRtfDocument& doc)
{
    edit->clear();
    QTextCursor cursor(edit->document());
    bool first = true;
    for (const TRtfParagraph& paragraph : doc.Paragraphs) {
        QTextBlockFormat block;
        block.setAlignment(AlignmentOf(paragraph.Alignment));
        // The cleared document already has one empty block, so the first paragraph reuses it;
        // inserting a block here would leave an empty first line.
        if (first)
            cursor.setBlockFormat(block);
        else
            cursor.insertBlock(block);
        first = false;
        for (const TRtfRun& run : paragraph.Runs) {
            QTextCharFormat format;
            format.setFontWeight(run.Bold ? QFont::Bold : QFont::Normal);
            format.setFontItalic(run.Italic);
            format.setFontUnderline(run.Underline);
            format.setFontStrikeOut(run.StrikeOut);
            // Sizes are in half points and are halved, e.g. 24 becomes 12 pt; 0 or less keeps the
            // default size.
            if (run.HalfPoints > 0) format.setFontPointSize(run.HalfPoints / 2.0);
            if (!run.Font.isEmpty()) format.setFontFamilies({run.Font});
            // A negative colour means none and keeps the default foreground; any other value is
            // read as a QRgb.
            if (run.Color >= 0) format.setForeground(QColor(QRgb(run.Color)));
            cursor.insertText(run.Text, format);
        }
    }
    // Moves the caret back to the top so the view opens at the first line rather than at the end
    // of the inserted text.
    edit->moveCursor(QTextCursor::Start);
}

} // namespace

// Builds the menus and the two stacked editors, then applies the viewer font and the saved
// position. resize comes before RestorePosition, so stored bounds win over the 640x480 default,
// and 640x480 stays when no usable record exists.
TViewerForm::TViewerForm(TGuiWorkspace& workspace, IBrowserLink* browser, QWidget* parent)
    : QDialog(parent), m_workspace(workspace), m_browser(browser)
{
    setObjectName("ViewerForm");
    setWindowTitle("ASCII Viewer");
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setSizeGripEnabled(true);

    auto* menus = new QMenuBar(this);
    QMenu* file = menus->addMenu("&File");
    // Exit rejects the dialog, and that path ends in done, which saves the position.
    ExitAction = file->addAction("E&xit", this, &QDialog::reject);
    QMenu* options = menus->addMenu("&Options");
    WordWrapAction = options->addAction("&Word Wrap");
    WordWrapAction->setCheckable(true);
    // toggled passes the new check state, so WordWrapClick gets the same value that menu clicks
    // set.
    connect(WordWrapAction, &QAction::toggled, this, &TViewerForm::WordWrapClick);
    SetFontAction = options->addAction("Set &Font...", this, &TViewerForm::SetFontClick);
    QMenu* help = menus->addMenu("&Help");
    // With no browser link, Help does nothing.
    HelpAction = help->addAction("&Help", this, [this] {
        if (m_browser) m_browser->ShowHelpContext(HelpContext);
    });

    PlainText = new QPlainTextEdit;
    PlainText->setObjectName("ViewerText");
    RichText = new QTextEdit;
    RichText->setObjectName("ViewerRichText");
    PlainText->setReadOnly(true);
    RichText->setReadOnly(true);
    // Both editors start without wrapping, which matches the unchecked Word Wrap action.
    PlainText->setLineWrapMode(QPlainTextEdit::NoWrap);
    RichText->setLineWrapMode(QTextEdit::NoWrap);
    for (QAbstractScrollArea* area : {static_cast<QAbstractScrollArea*>(PlainText),
                                      static_cast<QAbstractScrollArea*>(RichText)}) {
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    AttachTextEditMenu(PlainText);
    AttachTextEditMenu(RichText);
    // PlainText is added first, so it is the current page until Open loads rich content.
    m_stack = new QStackedWidget;
    m_stack->addWidget(PlainText);
    m_stack->addWidget(RichText);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menus);
    layout->addWidget(m_stack);

    resize(640, 480);
    ApplyFont();
    RestorePosition();
}

// Both editors are cleared first, so a failed open shows nothing of an earlier file. A missing
// file is reported before the title changes or a wait window appears.
bool TViewerForm::Open(const QString& path)
{
    PlainText->clear();
    RichText->clear();
    IPrompt& prompt = m_workspace.Core().Prompt();
    if (!NativeExists(path)) {
        ReportFileNotFound(prompt);
        return false;
    }
    setWindowTitle(QStringLiteral("ASCII Viewer - ") + path);
    IProgress& progress = m_workspace.Core().Progress();
    // The wait window is shown and events are processed so it paints before a possibly long load
    // blocks the thread.
    progress.ShowWait(QStringLiteral("Opening file to view..."), false, false);
    progress.ShowWaitWindow();
    progress.SetStatus(QStringLiteral("Opening file in ASCII viewer, please wait"), StatusBusy);
    progress.ProcessEvents();
    TViewerContent content;
    const TViewerLoad loaded = LoadViewerContent(path, content);
    // Only a successful load switches the stack; on any other result the current editor stays, but
    // it is empty.
    if (loaded == TViewerLoad::Loaded) {
        if (content.Rich) {
            FillDocument(RichText, content.Document);
            m_stack->setCurrentWidget(RichText);
        } else {
            PlainText->setPlainText(content.Text);
            m_stack->setCurrentWidget(PlainText);
        }
    }
    // The wait window and busy status are cleared on every result before any message appears, so
    // no message opens underneath the wait window.
    progress.CloseWait();
    progress.SetStatus(QString(), 0);
    switch (loaded) {
    case TViewerLoad::Loaded:
        return true;
    case TViewerLoad::Missing:
        ReportFileNotFound(prompt);
        break;
    case TViewerLoad::TooLarge:
        prompt.Inform(QStringLiteral("File too large"),
                      QStringLiteral("Sorry, this file is too large to be viewed."),
                      TPromptIcon::Information);
        break;
    case TViewerLoad::Unreadable:
        // An unreadable file is reported through the shared launch-failure message as access
        // denied for this path.
        ReportLaunchFailure(prompt, TShellResult::AccessDenied, path);
        break;
    }
    return false;
}

// True only while the rich editor is in front; before any rich file has loaded, the plain editor
// is current, so this is false.
bool TViewerForm::Rich() const
{
    return m_stack->currentWidget() == RichText;
}

QWidget* TViewerForm::TextControl() const
{
    return m_stack->currentWidget();
}

// May be called directly as well as from the action. setChecked emits toggled, which calls back in
// once; the second call finds the state already equal and only sets the wrap modes.
void TViewerForm::WordWrapClick(bool on)
{
    if (WordWrapAction->isChecked() != on) WordWrapAction->setChecked(on);
    PlainText->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    RichText->setLineWrapMode(on ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

void TViewerForm::SetFontClick()
{
    bool ok = false;
    // The dialog starts from the plain editor's font, which ApplyFont keeps the same as the rich
    // editor's.
    const QFont font = QFontDialog::getFont(&ok, PlainText->font(), this);
    if (ok) SetViewerFont(font);
}

void TViewerForm::SetViewerFont(const QFont& font)
{
    // The slot is marked custom before it is stored. ApplyFont then reads it back through
    // EffectiveFont, so the editors show what the options report.
    TFontSlot slot = FontSlotOf(font);
    slot.UseCustom = true;
    TOptions& options = m_workspace.Options();
    options.SetFontSlot(fsAsciiViewer, slot);
    options.SetChanged();
    ApplyFont();
}

void TViewerForm::ApplyFont()
{
    const QFont font = SlotFont(m_workspace.Options().EffectiveFont(fsAsciiViewer));
    PlainText->setFont(font);
    RichText->setFont(font);
    // The rich document's default font is set too, so runs with no family or size of their own
    // take the viewer font.
    RichText->document()->setDefaultFont(font);
}

// Saves the bounds on every way the dialog ends, whether accept, reject or close, before the base
// class finishes.
void TViewerForm::done(int result)
{
    SavePosition();
    QDialog::done(result);
}

void TViewerForm::RestorePosition()
{
    const std::optional<TWindowRecord> record =
        LoadWindowRecord(m_workspace.Core().SettingsStore(), WindowValues::Viewer);
    // With no stored record, the current size stays.
    if (!record) return;
    const TWindowBounds& b = record->Bounds;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    // Stored bounds smaller than 100x80, or not on the primary screen's available area, are
    // ignored. With no screen, an empty area is passed to the check.
    if (b.Width < 100 || b.Height < 80 ||
        !BoundsOnScreen(b, TScreenSize{area.width(), area.height()}))
        return;
    setGeometry(b.Left, b.Top, b.Width, b.Height);
}

void TViewerForm::SavePosition()
{
    const QRect g = geometry();
    TWindowRecord record;
    record.Bounds = {g.left(), g.top(), g.width(), g.height()};
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    // The record is saved with the screen size it was taken on.
    SaveWindowRecord(m_workspace.Core().SettingsStore(), WindowValues::Viewer, record,
                     TScreenSize{area.width(), area.height()});
}

} // namespace quorvex
