/*
 * Builds a dialog that shows one rich-text tip at a time from a fixed list, beside the program
 * icon, with a "Tip n of m" counter, a start-up checkbox and Previous, Next and Close buttons. The
 * constructor lays out the widgets and wires Previous and Next to ShowTip with the current index
 * minus or plus one, then shows the first tip. ShowTip folds any index into range, so stepping
 * past either end wraps around. The checkbox is only set here from showAtStart; its later state
 * stays in the public TipsCheck for the caller to read.
 */
#include "gui/help/TipsForm.h"

#include "gui/common/IconImages.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvex
{

// The list is a function-local static, built on the first call and shared by every dialog, so the
// returned reference stays valid. It is non-empty, which the modulo in ShowTip needs.
const QStringList& TTipsForm::Tips()
{
    // Entries are HTML fragments: the bold tags and &gt; entities render because TipText is set to
    // rich text.
    static const QStringList tips = {
        "You can search all open catalogs at once: <b>Search &gt; Search for Items</b> (Ctrl+F) "
        "finds files by name, description, category, size and date while you go on working.",
        "Drop <b>.ctf</b> catalog files from your file manager onto the main window to open "
        "them. Opening a catalog file from the file manager while Quorvex runs opens it in the "
        "running window.",
        "Tick <b>Virtual root</b> in the Add Disk dialog to catalogue a single folder as a disk "
        "of its own, for example one folder of a large hard disk.",
        "Descriptions found in <b>FILE_ID.DIZ</b>, <b>DESCRIPT.ION</b> and <b>FILES.BBS</b> and "
        "in archive comments are read into the catalog while a disk is added.",
        "Hover over an item to see its whole description; <b>Settings &gt; User Interface "
        "Setup</b> sets how soon the tip shows and when it hides.",
        "Items from any list can be collected in the <b>User List</b>: press Ctrl+U or drag "
        "them onto it. The list stays while you browse and search.",
        "<b>Copy To...</b> and <b>Extract To...</b> get files back from their media: the "
        "program asks for the disk that holds them and unpacks archive members on the way.",
        "Each catalog has up to 31 categories and three flags of its own. Use them to sort "
        "your items and to search for them later.",
        "<b>Search &gt; Compare to Media</b> shows what changed on a disk since it was "
        "catalogued: new, changed and deleted files.",
        "<b>Search &gt; Scan for Duplicates</b> lists the files and folders that look like "
        "copies of each other, across every open catalog.",
        "Switch on <b>Catalog Auto-loading</b> in the settings to have your catalogs opened at "
        "every start.",
        "Press <b>F1</b> in any window for its help page, or click the toolbar's help button "
        "and then any control to learn what it does.",
        "<b>quorvex-cli</b> works on catalog files from the command line: listing, searching, "
        "scanning folders and getting files back, for scripts and backups.",
    };
    return tips;
}

TTipsForm::TTipsForm(int first, bool showAtStart, QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Tips");
    auto* layout = new QVBoxLayout(this);
    auto* body = new QFrame(this);
    body->setFrameShape(QFrame::StyledPanel);
    body->setBackgroundRole(QPalette::Base);
    body->setAutoFillBackground(true);
    auto* bodyLayout = new QHBoxLayout(body);
    auto* bulb = new QLabel(body);
    bulb->setPixmap(TIconImages::ProgramIcon().pixmap(48, 48));
    bulb->setAlignment(Qt::AlignTop);
    bodyLayout->addWidget(bulb);
    auto* textColumn = new QVBoxLayout;
    auto* heading = new QLabel("<b style='font-size:large'>Did you know...</b>", body);
    textColumn->addWidget(heading);
    TipText = new QLabel(body);
    TipText->setObjectName("TipText");
    TipText->setWordWrap(true);
    TipText->setTextFormat(Qt::RichText);
    TipText->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    TipText->setMinimumHeight(90);
    textColumn->addWidget(TipText, 1);
    m_counter = new QLabel(body);
    m_counter->setAlignment(Qt::AlignRight);
    // The placeholder-text colour dims the counter below the tip.
    m_counter->setForegroundRole(QPalette::PlaceholderText);
    textColumn->addWidget(m_counter);
    bodyLayout->addLayout(textColumn, 1);
    layout->addWidget(body, 1);

    auto* bottom = new QHBoxLayout;
    TipsCheck = new QCheckBox("Show tips at program startup", this);
    TipsCheck->setObjectName("TipsCheck");
    TipsCheck->setChecked(showAtStart);
    bottom->addWidget(TipsCheck);
    bottom->addStretch();
    PreviousBtn = new QPushButton("&Previous Tip", this);
    NextBtn = new QPushButton("&Next Tip", this);
    auto* close = new QPushButton("&Close", this);
    close->setDefault(true);
    bottom->addWidget(PreviousBtn);
    bottom->addWidget(NextBtn);
    bottom->addWidget(close);
    layout->addLayout(bottom);
    // The lambdas read m_current at click time; from the first tip, Previous asks for -1, which
    // ShowTip wraps to the last tip.
    connect(PreviousBtn, &QPushButton::clicked, this, [this] { ShowTip(m_current - 1); });
    connect(NextBtn, &QPushButton::clicked, this, [this] { ShowTip(m_current + 1); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    ShowTip(first);
    resize(500, 250);
}

void TTipsForm::ShowTip(int index)
{
    const int count = static_cast<int>(Tips().size());
    // C++ % keeps the sign of the dividend, hence the second add-and-modulo: with 13 tips, index
    // -1 gives -1 % 13 = -1, then (-1 + 13) % 13 = 12, the last tip, shown as "Tip 13 of 13";
    // index 13 gives 0.
    m_current = ((index % count) + count) % count;
    TipText->setText(Tips()[m_current]);
    m_counter->setText(QStringLiteral("Tip %1 of %2").arg(m_current + 1).arg(count));
}

} // namespace quorvex
