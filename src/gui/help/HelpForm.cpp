/*
 * Shows the HTML help pages in a window of their own and maps help context numbers and window
 * classes to pages. THelpKey, installed as an event filter, turns a plain F1 into the page of the
 * window whose widget got the key, and hands that page to its callback. In the form, the contents,
 * back and forward buttons and the search field drive a QTextBrowser whose search path is
 * HelpFolder. Search reads each listed page from disk, reduces it to plain text and keeps the
 * pages holding every word. ShowSearch turns those into a page of links.
 */
#include "gui/help/HelpForm.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

namespace quorvex
{

namespace
{

// The pages in the order of the contents page; search hits keep this order.
const char* const Pages[] = {
    "index.html",
    "main-window.html",
    "add-disk.html",
    "disk-select.html",
    "properties.html",
    "advanced-disk-info.html",
    "description-assistant.html",
    "edit-text.html",
    "catalog-manager.html",
    "categories.html",
    "set-categories.html",
    "columns.html",
    "search.html",
    "compare.html",
    "check-files.html",
    "user-list.html",
    "insert-media.html",
    "copy-to.html",
    "viewer.html",
    "browse-folder.html",
    "export-descriptions.html",
    "import-vesmodar.html",
    "settings.html",
    "wizard.html",
    "tips.html",
};

// A run of context numbers, First to Last inclusive, that share one page. For example, {5014,
// 5017} covers 5014, 5015, 5016 and 5017. Page may end in "#fragment", which ShowPage splits off.
struct TContextPage {
    int First;
    int Last;
    const char* Page;
};

// Help context numbers of the dialogs and the toolbar's buttons.
const TContextPage ContextPages[] = {
    {22, 22, "viewer.html"},
    {5000, 5002, "main-window.html#catalogs"},
    {5006, 5006, "main-window.html#toolbar"},
    {5010, 5010, "search.html"},
    {5012, 5012, "user-list.html"},
    {5013, 5013, "main-window.html#browse"},
    {5014, 5017, "copy-to.html#retrieve"},
    {5018, 5018, "user-list.html"},
    {5019, 5019, "set-categories.html"},
    {5020, 5020, "description-assistant.html"},
    {5021, 5021, "properties.html"},
    {5022, 5024, "main-window.html#views"},
    {5028, 5028, "add-disk.html"},
    {5029, 5029, "compare.html"},
    {5037, 5037, "main-window.html#help"},
    {5051, 5051, "copy-to.html"},
    {10000, 10012, "add-disk.html"},
    {10013, 10013, "add-disk.html#advanced"},
    {10014, 10020, "add-disk.html"},
};

// Pairs a window class with its page, using the full class name with namespace.
struct TWindowPage {
    const char* ClassName;
    const char* Page;
};

// Names must match QMetaObject::className exactly, so a class counts only when it has its own
// meta-object (Q_OBJECT). A window whose class is missing here falls back to the nearest listed
// base class.
const TWindowPage WindowPages[] = {
    {"quorvex::TAdvDiskForm", "advanced-disk-info.html"},
    {"quorvex::TBrowseFolderForm", "browse-folder.html"},
    {"quorvex::TCatalogManagerForm", "catalog-manager.html"},
    {"quorvex::TCategoriesForm", "categories.html"},
    {"quorvex::TCheckFilesForm", "check-files.html"},
    {"quorvex::TColumnsForm", "columns.html"},
    {"quorvex::TCompareForm", "compare.html"},
    {"quorvex::TWaitCompareForm", "compare.html"},
    {"quorvex::TCopyToForm", "copy-to.html"},
    {"quorvex::TCopyMissingForm", "copy-to.html#missing"},
    {"quorvex::TOverwriteAskForm", "copy-to.html#replace"},
    {"quorvex::TDescAssistForm", "description-assistant.html"},
    {"quorvex::TDiskSelectForm", "disk-select.html"},
    {"quorvex::TSerialAskForm", "disk-select.html#serial"},
    {"quorvex::TEditForm", "edit-text.html"},
    {"quorvex::TExportDescForm", "export-descriptions.html"},
    {"quorvex::TImportForm", "import-vesmodar.html"},
    {"quorvex::TMediaForm", "insert-media.html"},
    {"quorvex::TOptionsForm", "settings.html"},
    {"quorvex::TPropertiesForm", "properties.html"},
    {"quorvex::TReportGenForm", "report-generator.html"},
    {"quorvex::TPreviewForm", "report-preview.html"},
    {"quorvex::TRepSettingsForm", "report-settings.html"},
    {"quorvex::TSearchForm", "search.html"},
    {"quorvex::TSetCatForm", "set-categories.html"},
    {"quorvex::TUserListForm", "user-list.html"},
    {"quorvex::TViewerForm", "viewer.html"},
    {"quorvex::TWizardForm", "wizard.html"},
    {"quorvex::TTipsForm", "tips.html"},
    {"quorvex::TAboutForm", "index.html"},
};

// QTextDocument parses the HTML, giving the text without tags and the <title> as DocumentTitle.
// Pass null for title when it is not wanted.
QString PlainText(const QString& html, QString* title)
{
    QTextDocument doc;
    doc.setHtml(html);
    if (title) *title = doc.metaInformation(QTextDocument::DocumentTitle);
    return doc.toPlainText();
}

} // namespace

THelpForm::THelpForm(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("HelpForm");
    setWindowTitle(QStringLiteral("Quorvex Help"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(6, 4, 6, 4);
    auto button = [this, bar](const QString& text, QStyle::StandardPixmap pixmap) {
        auto* b = new QToolButton(this);
        b->setText(text);
        b->setIcon(style()->standardIcon(pixmap));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setAutoRaise(true);
        bar->addWidget(b);
        return b;
    };
    QToolButton* contents = button("&Contents", QStyle::SP_FileDialogContentsView);
    QToolButton* back = button("&Back", QStyle::SP_ArrowBack);
    QToolButton* forward = button("&Forward", QStyle::SP_ArrowForward);
    bar->addStretch();
    auto* searchLabel = new QLabel("&Search:", this);
    m_search = new QLineEdit(this);
    m_search->setObjectName("HelpSearch");
    m_search->setPlaceholderText("words to find");
    m_search->setClearButtonEnabled(true);
    searchLabel->setBuddy(m_search);
    bar->addWidget(searchLabel);
    bar->addWidget(m_search, 1);
    layout->addLayout(bar);
    m_browser = new QTextBrowser(this);
    // External links go to the desktop's browser; links to local pages stay in this view.
    m_browser->setOpenExternalLinks(true);
    // Relative sources and images resolve inside the help folder.
    m_browser->setSearchPaths({HelpFolder()});
    layout->addWidget(m_browser);
    // Back and Forward start disabled and then follow the browser's history through
    // backwardAvailable and forwardAvailable.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(contents, &QToolButton::clicked, this, [this] { ShowPage(); });
    connect(back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QToolButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QToolButton::setEnabled);
    connect(m_search, &QLineEdit::returnPressed, this, [this] { ShowSearch(m_search->text()); });
    resize(680, 560);
}

QString THelpForm::HelpFolder()
{
    // Installed next to the program, or the source tree's pages when run from the build.
    const QString besideProgram = QCoreApplication::applicationDirPath() + "/../share/quorvex/help";
    // The installed folder counts only when it holds index.html; otherwise the folder compiled in
    // as QUORVEX_HELP_DIR is used.
    if (QFileInfo::exists(besideProgram + "/index.html")) return QDir(besideProgram).absolutePath();
    return QStringLiteral(QUORVEX_HELP_DIR);
}

// Rows are tried in table order and the first range holding the number wins. For example, 5015
// gives "copy-to.html#retrieve", and a number in no range, such as 42, gives index.html.
QString THelpForm::PageOfContext(int context)
{
    for (const TContextPage& c : ContextPages)
        if (context >= c.First && context <= c.Last) return QString::fromLatin1(c.Page);
    return QStringLiteral("index.html");
}

// Walks from the window's own class up through its base classes, trying every row at each level,
// so the most derived listed class wins. A null window, or a chain with no listed class, gives an
// empty string, which THelpKey takes as no help.
QString THelpForm::PageOfWindow(const QWidget* window)
{
    for (const QMetaObject* meta = window ? window->metaObject() : nullptr; meta;
         meta = meta->superClass())
        for (const TWindowPage& w : WindowPages)
            if (qstrcmp(meta->className(), w.ClassName) == 0) return QString::fromLatin1(w.Page);
    return {};
}

// Expands each range into single numbers in table order, so {10000, 10012} adds thirteen entries.
std::vector<int> THelpForm::KnownContexts()
{
    std::vector<int> contexts;
    for (const TContextPage& c : ContextPages)
        for (int n = c.First; n <= c.Last; ++n)
            contexts.push_back(n);
    return contexts;
}

QStringList THelpForm::KnownWindowClasses()
{
    QStringList names;
    for (const TWindowPage& w : WindowPages)
        names << QString::fromLatin1(w.ClassName);
    return names;
}

// The text is split on whitespace after simplified(), and an empty query returns no hits without
// opening a file. Pages that cannot be opened are skipped. A page matches when every word occurs
// in it as a case-insensitive substring, in any order, so "cat" also finds "catalog". The hit's
// title comes from the page's <title>.
std::vector<THelpForm::THit> THelpForm::Search(const QString& text)
{
    std::vector<THit> hits;
    const QStringList words = text.simplified().split(' ', Qt::SkipEmptyParts);
    if (words.isEmpty()) return hits;
    const QDir folder(HelpFolder());
    for (const char* page : Pages) {
        QFile file(folder.filePath(QString::fromLatin1(page)));
        if (!file.open(QIODevice::ReadOnly)) continue;
        THit hit{QString::fromLatin1(page), {}};
        const QString plain = PlainText(QString::fromUtf8(file.readAll()), &hit.Title);
        bool all = true;
        // Once a word is missing, the && skips the rest of the contains calls.
        for (const QString& word : words)
            all = all && plain.contains(word, Qt::CaseInsensitive);
        if (all) hits.push_back(hit);
    }
    return hits;
}

void THelpForm::ShowSearch(const QString& text)
{
    const std::vector<THit> hits = Search(text);
    // The query is escaped, so typed markup shows as text in the heading.
    QString html =
        "<html><head><title>Search</title></head><body><h1>Search: " + text.toHtmlEscaped() +
        "</h1>";
    if (hits.empty()) {
        html += "<p>No page holds all of these words. Try fewer words, or parts of words.</p>";
    } else {
        html += QStringLiteral("<p>%1 page(s) hold all of these words:</p><ul>").arg(hits.size());
        const QDir folder(HelpFolder());
        // Links are absolute file URLs because a page set with setHtml has no source for relative
        // links to resolve against.
        for (const THit& hit : hits)
            html += "<li><a href=\"" + QUrl::fromLocalFile(folder.filePath(hit.Page)).toString() +
                    "\">" + hit.Title.toHtmlEscaped() + "</a></li>";
        html += "</ul>";
    }
    m_browser->setHtml(html + "</body></html>");
    // Shows and raises the form in case it was hidden behind other windows or never opened.
    show();
    raise();
}

// For "copy-to.html#retrieve", hash is 7: the file is copy-to.html in the help folder and the
// fragment is "retrieve". Without '#', indexOf gives -1, left(-1) returns the whole name and no
// fragment is set.
void THelpForm::ShowPage(const QString& page)
{
    const qsizetype hash = page.indexOf('#');
    QUrl url = QUrl::fromLocalFile(QDir(HelpFolder()).filePath(page.left(hash)));
    if (hash >= 0) url.setFragment(page.mid(hash + 1));
    m_browser->setSource(url);
    show();
    raise();
    activateWindow();
}

THelpKey::THelpKey(std::function<void(const QString& page)> show, QObject* parent)
    : QObject(parent), m_show(std::move(show))
{
}

// Only key presses on widgets get this far, and only F1 with no modifier; Shift+F1 and other keys
// pass on. The page comes from the top-level window of the widget that got the key. When that
// window has no page the key passes on; otherwise the page is shown and the key is consumed.
bool THelpKey::eventFilter(QObject* watched, QEvent* event)
{
    // The isWidgetType test is what makes the later static_cast to QWidget valid.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
    const QString page = THelpForm::PageOfWindow(static_cast<QWidget*>(watched)->window());
    if (page.isEmpty()) return false;
    m_show(page);
    return true;
}

} // namespace quorvex
