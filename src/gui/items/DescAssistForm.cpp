/*
 * Lets the user edit one item's description while reading description files found for it on the
 * medium. The constructor builds an editable description memo above a splitter and, below it, a
 * combo of found files, a Get Files button, a conversion checkbox and a read-only viewer, then
 * restores the saved size. After the first show, Open runs once from the event loop and searches
 * if the medium is found; Get Files repeats that, and picking a file reads it into the viewer. The
 * text first shown is kept as the memo's "shownText" property, against which OK, Cancel and
 * StoreDescription detect real edits.
 */
#include "gui/items/DescAssistForm.h"

#include "gui/desktop/GuiWorkspace.h"
#include "gui/common/PlainTextLimit.h"
#include "gui/common/SlotFont.h"
#include "gui/common/TextEditMenu.h"

#include "browser/DisplayText.h"
#include "browser/IconList.h"
#include "browser/ItemText.h"
#include "catalog/CatalogErrors.h"
#include "catalog/ItemRecords.h"
#include "catalog/TreeNode.h"
#include "config/Options.h"
#include "config/WindowRecords.h"
#include "platform/Progress.h"
#include "platform/Prompt.h"
#include "properties/DescriptionEdit.h"
#include "properties/DescriptionFileText.h"
#include "medium/RequestMedium.h"
#include "search/SearchGuard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace quorvex
{

namespace
{

const QString NothingFound = QStringLiteral("(no available description files found)");

// Counts the window busy while it waits for the medium, searches or reads (events run then).
class TBusy
{
public:
    // The counter rises on construction and falls on destruction, so it stays balanced on early
    // returns and exceptions; nested uses stack, as GetFilesClick then Search gives 2.
    explicit TBusy(int& count) : m_count(count) { ++m_count; }
    ~TBusy() { --m_count; }

private:
    int& m_count;
};

QString ShownRowText(const QString& text)
{
    // The copy swaps backslashes for slashes for display only; m_rows keeps the original text.
    return QString(text).replace(u'\\', u'/');
}

} // namespace

TDescAssistForm::TDescAssistForm(TGuiWorkspace& workspace, TTreeNode* node, TFileRec* file,
                                 QWidget* parent)
    : QDialog(parent), m_workspace(workspace), m_node(node), m_file(file)
{
    setObjectName("DescAssistForm");
    setWindowTitle("Description Assistant");
    setSizeGripEnabled(true);
    TItemRec* rec = ItemRecord(node, file);
    const QFont font = SlotFont(workspace.Options().EffectiveFont(fsDescFileContents), QFont());

    IconImage = new QLabel;
    IconImage->setObjectName("IconImage");
    IconImage->setFixedSize(32, 32);
    IconImage->setPixmap(
        workspace.Icons().Icon(ItemImage(rec, workspace.Icons().List())).pixmap(32, 32));
    NameLabel = new QLabel(ItemName(rec));
    NameLabel->setObjectName("NameLabel");
    QFont bold = NameLabel->font();
    bold.setBold(true);
    NameLabel->setFont(bold);
    DescMemo = new QPlainTextEdit;
    DescMemo->setObjectName("DescMemo");
    DescMemo->setFont(font);
    DescMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    const TText* description = DescriptionField(rec);
    // DescriptionField may give null, which leaves the memo empty.
    DescMemo->setPlainText(description ? DisplayText(description->View()) : QString());
    // The snapshot is taken after setPlainText, so it matches the memo's text exactly; OK, Cancel
    // and StoreDescription compare against it.
    DescMemo->setProperty("shownText", DescMemo->toPlainText());
    // Loading the text does not count as an edit for the discard question in reject.
    DescMemo->document()->setModified(false);
    LimitPlainText(DescMemo, int(MaxStoredString));
    AttachTextEditMenu(DescMemo);

    auto* upper = new QWidget;
    auto* header = new QHBoxLayout;
    header->addWidget(IconImage);
    header->addSpacing(8);
    header->addWidget(NameLabel, 1);
    auto* upperLayout = new QVBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    upperLayout->addLayout(header);
    upperLayout->addWidget(DescMemo, 1);

    DescLabel = new QLabel("Description files:");
    DescLabel->setObjectName("DescLabel");
    FilesCombo = new QComboBox;
    FilesCombo->setObjectName("FilesCombo");
    FilesCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    DescLabel->setBuddy(FilesCombo);
    SearchBtn = new QPushButton("Get &Files");
    SearchBtn->setObjectName("SearchBtn");
    ConvertCheck = new QCheckBox("ANSI Convert");
    ConvertCheck->setObjectName("ConvertCheck");
    ConvertCheck->setChecked(true);
    FileMemo = new QPlainTextEdit;
    FileMemo->setObjectName("FileMemo");
    FileMemo->setFont(font);
    FileMemo->setReadOnly(true);
    FileMemo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    FileMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    AttachTextEditMenu(FileMemo);
    // m_filling silences this while Search refills the combo; Search calls ShowFile once itself at
    // the end.
    connect(FilesCombo, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling) ShowFile();
    });
    // Switching the conversion reads the chosen file again.
    connect(ConvertCheck, &QCheckBox::toggled, this, [this] { ShowFile(); });
    connect(SearchBtn, &QPushButton::clicked, this, [this] { GetFilesClick(); });

    LowerPanel = new QWidget;
    LowerPanel->setObjectName("LowerPanel");
    auto* filesRow = new QHBoxLayout;
    filesRow->addWidget(DescLabel);
    filesRow->addWidget(FilesCombo, 1);
    filesRow->addWidget(SearchBtn);
    filesRow->addWidget(ConvertCheck);
    auto* lowerLayout = new QVBoxLayout(LowerPanel);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addLayout(filesRow);
    lowerLayout->addWidget(FileMemo, 1);

    Splitter = new QSplitter(Qt::Vertical);
    Splitter->setObjectName("Splitter");
    Splitter->addWidget(upper);
    Splitter->addWidget(LowerPanel);
    Splitter->setChildrenCollapsible(false);

    OKBtn = new QPushButton("&OK");
    OKBtn->setObjectName("OKBtn");
    OKBtn->setAutoDefault(false);
    CancelBtn = new QPushButton("&Cancel");
    CancelBtn->setObjectName("CancelBtn");
    CancelBtn->setAutoDefault(false);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* v = new QVBoxLayout(this);
    v->addWidget(Splitter, 1);
    v->addLayout(buttons);

    resize(600, 520);
    // An even split to start with; a saved lower-panel height is applied in showEvent, once the
    // splitter has its real height.
    Splitter->setSizes({240, 240});
    RestorePosition();
    UpdateControls();
}

TDescAssistForm::~TDescAssistForm() = default;

void TDescAssistForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous shows, such as restoring a minimised window, are ignored, and m_opened limits
    // this setup to the first show.
    if (event->spontaneous() || m_opened) return;
    m_opened = true;
    if (m_lowerHeight > 0) { // the upper panel keeps at least a few lines
        const int total = Splitter->height() - Splitter->handleWidth();
        // The lower panel keeps 60 to total - 80 pixels: with total 400, a saved 350 becomes 320,
        // leaving the upper panel 80; a saved 30 becomes 60.
        const int lower = std::clamp(m_lowerHeight, 60, std::max(60, total - 80));
        Splitter->setSizes({std::max(60, total - lower), lower});
    }
    DescMemo->setFocus();
    // Deferring Open to the event loop lets the dialog appear before the medium is requested and
    // searched.
    QTimer::singleShot(0, this, [this] { Open(); });
}

void TDescAssistForm::Open()
{
    {
        TBusy busy(m_busy);
        if (RequestMedium(m_workspace.Core(), m_node, false, false).IsFound()) Search();
    }
    // m_openDone is set after the first attempt whether or not the medium was found, and only once
    // Open's TBusy has ended.
    m_openDone = true;
}

void TDescAssistForm::UpdateControls()
{
    SearchBtn->setEnabled(!m_searched);
    DescLabel->setEnabled(m_searched);
    // Get Files is offered only until a search has run; the combo is usable only with real rows,
    // not the placeholder.
    FilesCombo->setEnabled(m_searched && !m_rows.empty());
}

void TDescAssistForm::Search()
{
    TBusy busy(m_busy);
    IProgress& progress = m_workspace.Progress();
    progress.SetStatus("Searching for description files, please wait...", StatusBusy);
    progress.ShowWait("Searching for description files...", false, false);
    progress.ShowWaitWindow();
    const TOptions& options = m_workspace.Options();
    const TDescSearchRules rules{options.DescList(), options.DescAlwaysCheck(),
                                 options.DescMaxLevels()};
    QString failure;
    // Only EInvalidCatalog is caught here: the rows are cleared and its message is shown after the
    // wait window closes.
    try {
        m_rows = FindDescriptionFiles(m_node, m_file, rules);
    } catch (const EInvalidCatalog& e) {
        m_rows.clear();
        failure = QString::fromUtf8(e.what());
    }
    progress.CloseWait();
    progress.SetStatus(QString(), 0);
    if (!failure.isEmpty())
        m_workspace.Core().Prompt().Inform("Load error", failure, TPromptIcon::Error);

    m_filling = true;
    FilesCombo->clear();
    for (const TDescFileRow& row : m_rows)
        FilesCombo->addItem(ShownRowText(row.Text));
    // An empty result still gets one placeholder entry; its index 0 is past the end of m_rows, so
    // ShowFile shows nothing for it.
    if (m_rows.empty()) FilesCombo->addItem(NothingFound);
    FilesCombo->setCurrentIndex(0);
    m_filling = false;
    // m_searched is set before ShowFile, which returns at once without it.
    m_searched = true;
    UpdateControls();
    ShowFile();
}

void TDescAssistForm::ShowFile()
{
    // The viewer is cleared first, so a failed or out-of-range read never leaves the previous
    // file's text.
    FileMemo->clear();
    const int row = FilesCombo->currentIndex();
    if (!m_searched || row < 0 || row >= int(m_rows.size())) return;
    TBusy busy(m_busy);
    // The medium is requested on each read, since the file is read from the drive it is found in.
    const TRequestedMedium medium = RequestMedium(m_workspace.Core(), m_node, true, false);
    if (!medium.IsFound()) return;
    IProgress& progress = m_workspace.Progress();
    progress.SetStatus("Loading description file...", StatusBusy);
    const std::string text = ReadDescriptionFile(
        m_workspace.Core(), medium.Drive, m_rows[size_t(row)].File, ConvertCheck->isChecked());
    progress.SetStatus(QString(), 0);
    FileMemo->setPlainText(DisplayText(text));
}

void TDescAssistForm::GetFilesClick()
{
    TBusy busy(m_busy);
    if (RequestMedium(m_workspace.Core(), m_node, true, false).IsFound()) Search();
}

bool TDescAssistForm::StoreDescription()
{
    // An unchanged text stores nothing and reports false; otherwise the result of the catalog
    // update is returned.
    if (DescMemo->toPlainText() == DescMemo->property("shownText")) return false;
    return quorvex::StoreDescription(m_node, m_file, StoredText(DescMemo->toPlainText()));
}

void TDescAssistForm::accept()
{
    // Only a changed description is held back while RefuseWhileSearching returns true; an
    // unchanged one always closes.
    if (DescMemo->toPlainText() != DescMemo->property("shownText") &&
        RefuseWhileSearching(m_workspace.Core().Catalogs(), TSearchBlocked::UpdateCatalog))
        return;
    QDialog::accept();
}

void TDescAssistForm::reject()
{
    // The question is asked only when the memo was edited and its text still differs from the
    // snapshot, so typing and then restoring the original closes silently; any answer but Yes
    // keeps the dialog open.
    if (DescMemo->document()->isModified() &&
        DescMemo->toPlainText() != DescMemo->property("shownText") &&
        m_workspace.Core().Prompt().Ask("Close Form", "Discard description changes?", pbYes | pbNo,
                                        TPromptIcon::Question) != pbYes)
        return;
    QDialog::reject();
}

void TDescAssistForm::done(int result)
{
    // accept and reject both end here, so the position is saved on every close.
    SavePosition();
    QDialog::done(result);
}

void TDescAssistForm::RestorePosition()
{
    const std::optional<TWindowRecord> record =
        LoadWindowRecord(m_workspace.Core().SettingsStore(), WindowValues::DescAssist);
    if (!record) return;
    const TWindowBounds& b = record->Bounds;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    // Saved bounds are used only if at least 300 by 200 and BoundsOnScreen accepts them for the
    // primary screen's available area, which is empty when there is no screen.
    if (b.Width >= 300 && b.Height >= 200 &&
        BoundsOnScreen(b, TScreenSize{area.width(), area.height()}))
        setGeometry(b.Left, b.Top, b.Width, b.Height);
    // A positive Value is the saved lower-panel height, applied in showEvent.
    if (record->Value > 0) m_lowerHeight = record->Value;
}

void TDescAssistForm::SavePosition()
{
    const QRect g = geometry();
    TWindowRecord record;
    record.Bounds = {g.left(), g.top(), g.width(), g.height()};
    // When the dialog is not visible, the restored m_lowerHeight is saved in place of the panel's
    // current height.
    record.Value = isVisible() ? LowerPanel->height() : m_lowerHeight;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    SaveWindowRecord(m_workspace.Core().SettingsStore(), WindowValues::DescAssist, record,
                     TScreenSize{area.width(), area.height()});
}

} // namespace quorvex
