/*
 * Shows the program's HTML help in a separate top-level window built around a text browser. Pages
 * are looked up in the help folder, and a help context number picks the page and anchor to open.
 */
#include "HelpForm.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace quorvex
{

THelpForm::THelpForm(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("HelpForm");
    setWindowTitle(QStringLiteral("Quorvex Help"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_browser = new QTextBrowser(this);
    m_browser->setOpenExternalLinks(true);
    m_browser->setSearchPaths({HelpFolder()});
    layout->addWidget(m_browser);
    resize(640, 520);
}

QString THelpForm::HelpFolder()
{
    // Installed next to the program, or the source tree's pages when run from the build.
    const QString besideProgram = QCoreApplication::applicationDirPath() + "/../share/quorvex/help";
    // The installed location wins only when it actually holds index.html; otherwise the
    // compile-time QUORVEX_HELP_DIR is used.
    if (QFileInfo::exists(besideProgram + "/index.html")) return QDir(besideProgram).absolutePath();
    return QStringLiteral(QUORVEX_HELP_DIR);
}

QString THelpForm::PageOfContext(int context)
{
    if (context >= 10000 && context <= 10020) return QStringLiteral("index.html#adddisk");
    // The text viewer, and the buttons that get files back.
    for (const int retrieve : {22, 5014, 5015, 5016, 5017, 5051})
        if (context == retrieve) return QStringLiteral("index.html#retrieve");
    return QStringLiteral("index.html");
}

void THelpForm::ShowPage(const QString& page)
{
    // For "index.html#retrieve" the file is "index.html" and the fragment "retrieve"; with no '#',
    // indexOf gives -1 and left(-1) keeps the whole name.
    const qsizetype hash = page.indexOf('#');
    QUrl url = QUrl::fromLocalFile(QDir(HelpFolder()).filePath(page.left(hash)));
    if (hash >= 0) url.setFragment(page.mid(hash + 1));
    m_browser->setSource(url);
    // Together these bring an already open help window to the front as well as showing a new one.
    show();
    raise();
    activateWindow();
}

} // namespace quorvex
