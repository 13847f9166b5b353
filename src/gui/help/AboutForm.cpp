/*
 * Builds the About dialog. A header holds the program icon, the version and a short description.
 * Below it, a read-only browser lists the libraries with their licences, then the folders the
 * caller passed with what each holds. The UnRAR row's text depends on whether RAR extraction is
 * built in.
 */
#include "gui/help/AboutForm.h"

#include "gui/common/IconImages.h"
#include "extract/UnRAR.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace quorvex
{

TAboutForm::TAboutForm(const std::vector<std::pair<QString, QString>>& folders, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle("About Quorvex");
    auto* layout = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    auto* logo = new QLabel(this);
    logo->setPixmap(TIconImages::ProgramIcon().pixmap(64, 64));
    logo->setAlignment(Qt::AlignTop);
    head->addWidget(logo);
    auto* title = new QLabel(this);
    title->setObjectName("AboutTitle");
    title->setTextFormat(Qt::RichText);
    title->setText("<h2 style='margin:0'>Quorvex</h2><p>Version " + VersionText() +
                   "</p><p>A disk cataloguer: it records your media into catalog files and "
                   "finds your files with the media put away.</p><p>&copy; 2026 Talmirex</p>");
    title->setWordWrap(true);
    head->addWidget(title, 1);
    layout->addLayout(head);

    QString html = "<h3>Libraries</h3><table cellpadding='2'>";
    // The name and licence go into the table as HTML, not plain text. Callers must escape anything
    // that can hold markup, as the folder rows do.
    auto row = [&html](const QString& name, const QString& licence) {
        html += "<tr><td><b>" + name + "</b></td><td>" + licence + "</td></tr>";
    };
    row("Qt " + QString::fromLatin1(qVersion()), "GNU Lesser General Public License, version 3");
    row("libblkid (util-linux)", "GNU Lesser General Public License, version 2.1 or later");
    if (RarExtractionAvailable())
        row("UnRAR library",
            "freeware licence of its authors: free to use and pass on, but its source may not be "
            "used to re-create the RAR compression algorithm");
    else
        row("UnRAR library", "not built in: RAR archives are listed but not unpacked");
    html += "</table><h3>Folders in use</h3><table cellpadding='2'>";
    for (const auto& [what, path] : folders)
        row(what.toHtmlEscaped(), QDir::toNativeSeparators(path).toHtmlEscaped());
    html += "</table>";
    m_details = new QTextBrowser(this);
    m_details->setObjectName("AboutDetails");
    m_details->setHtml(html);
    // With links not followed, a click cannot replace the details with another document.
    m_details->setOpenLinks(false);
    layout->addWidget(m_details, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    resize(540, 440);
}

QString TAboutForm::VersionText()
{
    // QUORVEX_VERSION_TEXT must expand to a string literal, as QStringLiteral needs.
    return QStringLiteral(QUORVEX_VERSION_TEXT);
}

} // namespace quorvex
