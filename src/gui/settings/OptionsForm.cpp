/*
 * Builds the settings dialog from eight page builders and runs it modally over the live settings
 * object. Each control is made by a helper that registers a reader, which copies the setting into
 * the control, and connects the control's change signal so that it writes the setting and calls
 * Edited. ReadControls runs all readers with m_reading set, which keeps those writes off. It then
 * lets RefreshEnabling evaluate every enabling rule and the Apply button. OK keeps and applies the
 * edits, Cancel reloads the stored settings, and Apply applies and saves at once.
 */
#include "gui/settings/OptionsForm.h"

#include "gui/common/BrowseFolderForm.h"
#include "config/Options.h"
#include "config/OptionsFormRules.h"
#include "platform/FileDialogs.h"
#include "platform/Prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace quorvex
{

namespace
{

// Kept in the same order as TOptionsPage and the builders in the constructor. PageTitle indexes it
// without a range check, so callers pass 0 to OptionsPageCount - 1.
const char* const PageTitles[OptionsPageCount] = {
    "User interface",      "General",       "Toolbar",      "Customize Fonts",
    "Disk Image Settings", "Archive Files", "Descriptions", "Auto Load",
};

} // namespace

QString TOptionsForm::PageTitle(int page)
{
    return QString::fromLatin1(PageTitles[page]);
}

TOptionsForm::TOptionsForm(TWorkspace& workspace, QWidget* parent)
    : QDialog(parent), m_workspace(workspace), m_options(workspace.Options())
{
    setObjectName("OptionsForm");
    setWindowTitle("Program Settings");
    PageList = new QListWidget;
    PageList->setObjectName("PageList");
    Pages = new QStackedWidget;
    // Builder p makes page p, so this array, PageTitles and the stack index must stay in the same
    // order.
    QWidget* (TOptionsForm::*builders[])() = {
        &TOptionsForm::UserInterfacePage, &TOptionsForm::GeneralPage,
        &TOptionsForm::ToolbarPage,       &TOptionsForm::FontsPage,
        &TOptionsForm::DiskImagePage,     &TOptionsForm::ArchiveFilesPage,
        &TOptionsForm::DescriptionsPage,  &TOptionsForm::AutoLoadPage,
    };
    for (int p = 0; p < OptionsPageCount; ++p) {
        PageList->addItem(PageTitle(p));
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        auto* title = new QLabel("<b>" + PageTitle(p) + "</b>");
        layout->addWidget(title);
        // Stretch 1 gives the page's content all the height left under its bold title.
        layout->addWidget((this->*builders[p])(), 1);
        Pages->addWidget(page);
    }
    // The width fits the widest title plus 24 pixels.
    PageList->setFixedWidth(PageList->sizeHintForColumn(0) + 24);
    connect(PageList, &QListWidget::currentRowChanged, Pages, &QStackedWidget::setCurrentIndex);

    OKBtn = new QPushButton("OK");
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton("Cancel");
    CancelBtn->setObjectName("CancelBtn");
    ApplyBtn = new QPushButton("Apply");
    ApplyBtn->setObjectName("ApplyBtn");
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &TOptionsForm::reject);
    connect(ApplyBtn, &QPushButton::clicked, this, &TOptionsForm::ApplyClick);
    RunWizardBtn = new QPushButton("Run Setup Wizard");
    RunWizardBtn->setObjectName("RunWizardBtn");
    connect(RunWizardBtn, &QPushButton::clicked, this, &TOptionsForm::RunWizardClick);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(RunWizardBtn);
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(ApplyBtn);
    auto* top = new QHBoxLayout;
    top->addWidget(PageList);
    top->addWidget(Pages, 1);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top, 1);
    main->addLayout(buttons);
    // Runs only after every page is built, because ReadControls uses ToolbarList, ImportDescList,
    // DescList, AutoloadList and all registered readers.
    ReadControls();
    PageList->setCurrentRow(0);
}

int TOptionsForm::Execute(int page)
{
    // Saving first makes the store match the live settings. A Cancel, which reloads the store,
    // then goes back to the state at opening.
    if (m_options.IsChanged()) m_options.Save();
    // -1 reopens the page that was shown when the dialog last closed.
    const int result = Run(page < 0 ? m_lastPage : page);
    m_lastPage = CurrentPage();
    return result;
}

int TOptionsForm::ExecuteSinglePage(int page)
{
    // Only the chosen entry stays visible, and the list itself is hidden. Both are shown again
    // after the run, so Execute later finds the full list.
    for (int p = 0; p < OptionsPageCount; ++p)
        PageList->item(p)->setHidden(p != page);
    PageList->hide(); // a list of one entry says nothing
    RunWizardBtn->hide();
    const int result = Run(page);
    for (int p = 0; p < OptionsPageCount; ++p)
        PageList->item(p)->setHidden(false);
    PageList->show();
    RunWizardBtn->show();
    return result;
}

int TOptionsForm::Run(int page)
{
    // The same form is reused, so the controls are read again at each opening to show the current
    // settings.
    ReadControls();
    ShowPage(page);
    const int result = exec();
    // Apply runs only after OK, and only when the settings have changes.
    if (result == QDialog::Accepted && m_options.IsChanged()) m_options.Apply();
    return result;
}

void TOptionsForm::ShowPage(int page)
{
    // An out-of-range page leaves the current page shown.
    if (page >= 0 && page < OptionsPageCount) PageList->setCurrentRow(page);
}

int TOptionsForm::CurrentPage() const
{
    return PageList->currentRow();
}

void TOptionsForm::reject()
{
    // Cancel undoes the edits by reading the store again.
    m_options.Load();
    // Reading after Load makes the form show the stored values at its next opening. Esc ends here
    // too, since QDialog routes it to reject.
    ReadControls();
    QDialog::reject();
}

void TOptionsForm::ApplyClick()
{
    // The settings are applied, saved, then read back, so the controls and the Apply button show
    // the settings as they stand afterwards.
    m_options.Apply();
    m_options.Save();
    ReadControls();
}

void TOptionsForm::RunWizardClick()
{
    m_options.Apply();
    m_options.Save();
    // The wizard flag is set after saving and the dialog is accepted, so Run takes its OK path.
    m_options.SetRunWizard(true);
    accept();
}

void TOptionsForm::ReadControls()
{
    // While this is set, every change handler skips writing, so setting a control from the
    // settings cannot feed back into them.
    m_reading = true;
    for (const auto& read : m_readers)
        read();
    // The lists are rebuilt on their current rows; RefreshFontPage skips its own enabling pass
    // while m_reading holds.
    RefreshToolbarList(ToolbarList->currentRow());
    RefreshImportDescList(ImportDescList->currentRow());
    RefreshStringList(DescList, m_options.DescList(), DescList->currentRow());
    RefreshStringList(AutoloadList, m_options.AutoloadList(), AutoloadList->currentRow());
    RefreshFontPage();
    m_reading = false;
    // Enabling is refreshed once, after every control holds its value.
    RefreshEnabling();
}

void TOptionsForm::Edited()
{
    // Readers change controls while m_reading is set, and those changes need no enabling pass.
    if (m_reading) return;
    RefreshEnabling();
}

void TOptionsForm::RefreshEnabling()
{
    for (auto& [widget, enabled] : m_enablers)
        widget->setEnabled(enabled());
    ApplyBtn->setEnabled(m_options.IsChanged());
}

QCheckBox* TOptionsForm::Check(TWordSetting id, const QString& caption)
{
    // Shows a word setting as a box: any non-zero value checks it, and toggling writes 1 or 0. The
    // setting's name becomes the object name used by Control.
    return Check(
        WordSettingDef(id).Name, caption, [this, id] { return m_options.WordValue(id) != 0; },
        [this, id](bool on) { m_options.SetWordValue(id, on ? 1 : 0); });
}

QCheckBox* TOptionsForm::Check(const char* name, const QString& caption, std::function<bool()> read,
                               std::function<void(bool)> write)
{
    auto* box = new QCheckBox(caption);
    box->setObjectName(QString::fromLatin1(name));
    m_readers.push_back([box, read] {
        // Blocking signals keeps setChecked from calling the toggled handler.
        QSignalBlocker block(box);
        box->setChecked(read());
    });
    connect(box, &QCheckBox::toggled, this, [this, write](bool on) {
        if (m_reading) return;
        write(on);
        Edited();
    });
    return box;
}

QSlider* TOptionsForm::Slider(TWordSetting id, int min, int max)
{
    auto* bar = new QSlider(Qt::Horizontal);
    bar->setObjectName(QString::fromLatin1(WordSettingDef(id).Name));
    bar->setRange(min, max);
    bar->setTickPosition(QSlider::TicksBelow);
    // With page step 1, a click beside the handle moves the slider one tick.
    bar->setPageStep(1);
    m_readers.push_back([this, bar, id] {
        QSignalBlocker block(bar);
        bar->setValue(m_options.WordValue(id));
    });
    connect(bar, &QSlider::valueChanged, this, [this, id](int v) {
        if (m_reading) return;
        m_options.SetWordValue(id, v);
        Edited();
    });
    return bar;
}

QSpinBox* TOptionsForm::Spin(TWordSetting id, int min, int max)
{
    auto* spin = new QSpinBox;
    spin->setObjectName(QString::fromLatin1(WordSettingDef(id).Name));
    spin->setRange(min, max);
    m_readers.push_back([this, spin, id] {
        QSignalBlocker block(spin);
        spin->setValue(m_options.WordValue(id));
    });
    connect(spin, &QSpinBox::valueChanged, this, [this, id](int v) {
        if (m_reading) return;
        m_options.SetWordValue(id, v);
        Edited();
    });
    return spin;
}

QAbstractButton* TOptionsForm::Radio(TWordSetting id, int value, const QString& caption)
{
    auto* radio = new QRadioButton(caption);
    // Checked when the setting holds this button's value; for example, ToolbarDock 2 checks the
    // third dock button.
    m_readers.push_back([this, radio, id, value] {
        QSignalBlocker block(radio);
        radio->setChecked(m_options.WordValue(id) == value);
    });
    connect(radio, &QRadioButton::toggled, this, [this, id, value](bool on) {
        // Unchecking the previous button also emits toggled, so only the newly checked one writes
        // its value. Radio sets no object name; its callers do.
        if (m_reading || !on) return;
        m_options.SetWordValue(id, value);
        Edited();
    });
    return radio;
}

QLineEdit* TOptionsForm::TextEdit(const char* name, std::function<QString()> read,
                                  std::function<void(const QString&)> write)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    m_readers.push_back([edit, read] {
        QSignalBlocker block(edit);
        edit->setText(read());
    });
    // textEdited fires for typing only, not for setText, so this handler needs no m_reading check.
    // The Browse helpers emit it themselves.
    connect(edit, &QLineEdit::textEdited, this, [this, write](const QString& text) {
        write(text);
        Edited();
    });
    return edit;
}

void TOptionsForm::RefreshStringList(QListWidget* list, const QStringList& entries, int select)
{
    QSignalBlocker block(list);
    list->clear();
    list->addItems(entries);
    // The selection is clamped to the entries: select 5 on three entries picks row 2, and -1 picks
    // row 0. An empty list selects nothing.
    if (list->count() > 0) list->setCurrentRow(std::clamp(select, 0, list->count() - 1));
}

void TOptionsForm::BrowseFolder(QLineEdit* edit, const QString& caption, const QString& fallback)
{
    const QString current = edit->text();
    // The chooser starts at the current text when it names an existing folder, otherwise at
    // fallback. A cancelled choice leaves the text as it was.
    const auto chosen = TBrowseFolderForm::ChooseFolder(
        m_workspace, this, caption, QFileInfo(current).isDir() ? current : fallback);
    if (!chosen) return;
    edit->setText(*chosen);
    // Emitting textEdited sends the chosen folder through the same write path as typing, so the
    // setting and the Apply button follow.
    emit edit->textEdited(edit->text());
}

void TOptionsForm::BrowseProgram(QLineEdit* edit, const QString& caption)
{
    const QString current = edit->text();
    // The dialog starts in the folder of the current program path, or with no folder when the edit
    // is empty. An empty or cancelled choice changes nothing.
    const QString folder = current.isEmpty() ? QString() : QFileInfo(current).path();
    const auto chosen =
        m_workspace.FileDialogs().OpenProgram({caption.toStdString(), folder.toStdString()});
    if (!chosen || chosen->empty()) return;
    edit->setText(WithProgramExtension(QString::fromStdString(*chosen)));
    emit edit->textEdited(edit->text());
}

} // namespace quorvex
