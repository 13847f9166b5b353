/*
 * Runs a quick-setup dialog that steps through a fixed series of pages held in a stacked widget.
 * Each page is a header plus a body, and the body is where the helper methods add their controls.
 * Check boxes and radio buttons are registered in m_bindings against word settings. ReadSettings
 * fills the controls from the option store each time the dialog is shown, and on the last page
 * WriteSettings puts them back before the store is applied and saved. Cancel asks first and then
 * reloads the store. The intro's link closes the dialog, and Run then opens the full options form.
 */
#include "gui/settings/WizardForm.h"

#include "gui/common/BrowseFolderForm.h"
#include "gui/settings/OptionsForm.h"
#include "config/Options.h"
#include "platform/Prompt.h"

#include <QCheckBox>
#include <QCommandLinkButton>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace quorvex
{

namespace
{

using W = TWordSetting;

// Where the desktop keeps deleted files, in the words of this system.
#ifdef Q_OS_WIN
constexpr char DeletedFilesPlace[] = "Recycle Bin";
// Used as the caption of a check box; DeletedFilesPlace is spliced into the explanation text on
// the skip-files page.
constexpr char DeletedFilesFolders[] = "'Recycle Bin' folder";
#else
constexpr char DeletedFilesPlace[] = "desktop's trash";
constexpr char DeletedFilesFolders[] = "The desktop's trash folders";
#endif

// Indexed directly by page number, so this order must match the page constants and the order in
// which BuildPages creates the pages.
const char* const PageTitles[WizardPageCount] = {
    "Intro",
    "Catalogs Location",
    "Analyzing compressed files",
    "Skip special files or folders",
    "User interface settings",
    "Double-clicking a file",
    "Temporary folder for extracting",
    "Removing extracted files",
    "Description Assistant",
    "Autoloading catalogs",
    "Finished!",
};

// Chosen in BuildPages when the wizard is constructed with firstRun set; RepeatedIntro is used
// otherwise.
const char FirstRunIntro[] = "This seems to be the first time you have started this program, and "
                             "it is not configured yet. You may "
                             "want to use this Quick-Setup Wizard to help you with the most "
                             "important configuration options needed "
                             "for program to run as desired.";
const char RepeatedIntro[] = "This Wizard can help you adjust the most important settings for the "
                             "program to run as desired. You can "
                             "use it always if you would like to be guided through basic "
                             "configuration steps and be sure not to miss "
                             "anything important.";

// Valid only for body widgets made by NewPage, which gives each one a QVBoxLayout; any other
// widget would make this cast wrong.
QVBoxLayout* BodyLayout(QWidget* body)
{
    return static_cast<QVBoxLayout*>(body->layout());
}

} // namespace

// Does no bounds check, so page must be between 0 and WizardPageCount - 1.
QString TWizardForm::PageTitle(int page)
{
    return QString::fromLatin1(PageTitles[page]);
}

TWizardForm::TWizardForm(TWorkspace& workspace, TOptionsForm& optionsForm, bool firstRun,
                         QWidget* parent)
    : QDialog(parent), m_workspace(workspace), m_options(workspace.Options()),
      m_optionsForm(optionsForm), m_firstRun(firstRun)
{
    setObjectName("WizardForm");
    setWindowTitle("Quick-Setup Wizard");
    // The stack must exist before BuildPages, because NewPage adds every page to it.
    Pages = new QStackedWidget;
    BuildPages();

    PageCounter = new QLabel;
    PageCounter->setObjectName("PageCounter");
    BackBtn = new QPushButton("< &Back");
    BackBtn->setObjectName("BackBtn");
    NextBtn = new QPushButton("&Next >");
    NextBtn->setObjectName("NextBtn");
    NextBtn->setDefault(true);
    CancelBtn = new QPushButton("Cancel");
    CancelBtn->setObjectName("CancelBtn");
    // "Finish" is wider than "&Next >"; a fixed width keeps the row from jumping.
    NextBtn->setMinimumWidth(
        std::max(NextBtn->sizeHint().width(), QPushButton("Finish").sizeHint().width()));
    connect(BackBtn, &QPushButton::clicked, this, &TWizardForm::BackClick);
    connect(NextBtn, &QPushButton::clicked, this, &TWizardForm::NextClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TWizardForm::reject);

    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(PageCounter);
    buttons->addStretch(1);
    buttons->addWidget(BackBtn);
    buttons->addWidget(NextBtn);
    buttons->addSpacing(12);
    buttons->addWidget(CancelBtn);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    main->addWidget(Pages, 1);
    main->addWidget(line);
    auto* buttonBox = new QWidget;
    buttonBox->setLayout(buttons);
    main->addWidget(buttonBox);
    resize(580, 380);
    // Comes after the buttons are created, because ShowWizardPage calls RefreshButtons, which uses
    // them.
    ShowWizardPage(wpIntro);
}

// The wizard lives in an inner scope, so it is destroyed before the options form opens.
// NormalConfiguration is read while the wizard still exists. Taking the normal-configuration link
// closes through QDialog::reject, so the returned result is Rejected in that case.
int TWizardForm::Run(TWorkspace& workspace, TOptionsForm& optionsForm, bool firstRun,
                     QWidget* parent)
{
    int result = QDialog::Rejected;
    bool normalConfiguration = false;
    {
        TWizardForm wizard(workspace, optionsForm, firstRun, parent);
        result = wizard.exec();
        normalConfiguration = wizard.NormalConfiguration();
    }
    if (normalConfiguration) optionsForm.Execute(opUserInterface);
    return result;
}

QWidget* TWizardForm::NewPage(int page, const QString& heading, const QString& explanation)
{
    auto* header = new QWidget;
    // Object names count from 1, so page 0 gets "WizardHeader1".
    header->setObjectName(QStringLiteral("WizardHeader%1").arg(page + 1));
    header->setBackgroundRole(QPalette::Base);
    header->setAutoFillBackground(true);
    auto* headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(20, 14, 20, 14);
    auto* title = new QLabel(heading);
    QFont font = title->font();
    font.setBold(true);
    // Scales the inherited size, so a 9 pt font becomes 11.7 pt.
    font.setPointSizeF(font.pointSizeF() * 1.3);
    title->setFont(font);
    headerLayout->addWidget(title);
    // Intro and Finished pass an empty explanation, so their header shows only the title.
    if (!explanation.isEmpty()) {
        auto* text = new QLabel(explanation);
        text->setWordWrap(true);
        headerLayout->addWidget(text);
    }
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto* body = new QWidget;
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(32, 14, 32, 14);

    auto* pageWidget = new QWidget;
    pageWidget->setObjectName(QStringLiteral("WizardPage%1").arg(page + 1));
    auto* v = new QVBoxLayout(pageWidget);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(header);
    v->addWidget(line);
    v->addWidget(body, 1);
    // Pages stay at the stack index they were added at, so CurrentPage equals the page number only
    // if pages are created in page order.
    Pages->addWidget(pageWidget);
    // Records the body so that Check, Radio, FolderRow and LinkButton can add to a page by its
    // number; the page must be created before those calls.
    m_pageBodies[size_t(page)] = body;
    return body;
}

QAbstractButton* TWizardForm::Check(int page, TWordSetting id, const char* name,
                                    const QString& caption)
{
    auto* box = new QCheckBox(caption);
    box->setObjectName(QString::fromLatin1(name));
    BodyLayout(m_pageBodies[size_t(page)])->addWidget(box);
    // A check box binding holds one button with value 1, so WriteSettings stores 1 when it is
    // checked and 0 when it is not.
    m_bindings.push_back({id, {{box, 1}}});
    return box;
}

QAbstractButton* TWizardForm::Radio(int page, TWordSetting id, int value, const char* name,
                                    const QString& caption)
{
    auto* radio = new QRadioButton(caption);
    radio->setObjectName(QString::fromLatin1(name));
    BodyLayout(m_pageBodies[size_t(page)])->addWidget(radio);
    // Radio buttons that share a setting id are collected into one binding, each with its own
    // value. InsideZipCheck, for example, ends up with {Yes, 1} and {No, 0}. Sibling radio buttons
    // on one body are auto-exclusive, so only one per page can be checked.
    auto binding = std::find_if(m_bindings.begin(), m_bindings.end(),
                                [id](const TWordBinding& b) { return b.Id == id; });
    if (binding == m_bindings.end())
        m_bindings.push_back({id, {{radio, value}}});
    else
        binding->Buttons.push_back({radio, value});
    return radio;
}

QLineEdit* TWizardForm::FolderRow(int page, const char* name, const char* browseName,
                                  void (TWizardForm::*browse)())
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    auto* button = new QPushButton("Browse");
    button->setObjectName(QString::fromLatin1(browseName));
    // The slot is a member function pointer, so any parameterless TWizardForm method can serve as
    // the browse handler.
    connect(button, &QPushButton::clicked, this, browse);
    auto* row = new QHBoxLayout;
    row->addWidget(edit, 1);
    row->addWidget(button);
    BodyLayout(m_pageBodies[size_t(page)])->addLayout(row);
    return edit;
}

QPushButton* TWizardForm::LinkButton(int page, const char* name, const QString& caption,
                                     void (TWizardForm::*click)())
{
    auto* button = new QCommandLinkButton(caption);
    button->setObjectName(QString::fromLatin1(name));
    connect(button, &QPushButton::clicked, this, click);
    BodyLayout(m_pageBodies[size_t(page)])->addWidget(button);
    return button;
}

void TWizardForm::BuildPages()
{
    // Pages are created in page-number order, from Intro through Finished, which keeps stack
    // indices equal to page numbers.
    QWidget* intro = NewPage(wpIntro, "Welcome to Quick-Setup Wizard!", {});
    IntroLabel = new QLabel(QString::fromLatin1(m_firstRun ? FirstRunIntro : RepeatedIntro));
    IntroLabel->setObjectName("IntroLabel");
    IntroLabel->setWordWrap(true);
    BodyLayout(intro)->addWidget(IntroLabel);
    BodyLayout(intro)->addSpacing(8);
    auto* introNext =
        new QLabel("Press \"Next\" to go through the settings one page at a time, or go straight "
                   "to the full settings dialog:");
    introNext->setWordWrap(true);
    BodyLayout(intro)->addWidget(introNext);
    LinkButton(wpIntro, "NormalConfigBtn", "Click here for normal configuration",
               &TWizardForm::NormalConfigurationClick);

    QWidget* catalogs =
        NewPage(wpCatalogsLocation, PageTitle(wpCatalogsLocation),
                "Choose the folder where you keep your catalog files. The Open and Save dialogs "
                "start in this folder.");
    BodyLayout(catalogs)->addWidget(new QLabel("Default folder for catalog files:"));
    WizardCatDir = FolderRow(wpCatalogsLocation, "WizardCatDir", "WizardCatDirBrowse",
                             &TWizardForm::BrowseCatalogDirClick);
    BodyLayout(catalogs)->addSpacing(12);
    Check(wpCatalogsLocation, W::CreateBakCheck, "WizardBakCheck",
          "Create backup (.BAK) files when saving catalogs");

    NewPage(wpCompressedFiles, PageTitle(wpCompressedFiles),
            "While reading a disk, the program can look inside compressed files (ZIP, ARJ, RAR and "
            "others) and "
            "record the files they hold as if the archive were a folder. You can then browse and "
            "search them, "
            "but reading disks takes longer and catalogs grow larger.");
    Radio(wpCompressedFiles, W::InsideZipCheck, 1, "BrowseCompressedYes",
          "YES, enable browsing inside compressed files");
    Radio(wpCompressedFiles, W::InsideZipCheck, 0, "BrowseCompressedNo",
          "NO, treat compressed files just as any other file.");

    NewPage(wpSkipFiles, PageTitle(wpSkipFiles),
            "Choose what the program leaves out when it reads a disk. Hidden files and folders are "
            "usually "
            "system data you will not look for; the " +
                QString(DeletedFilesPlace) + " holds deleted files.");
    Check(wpSkipFiles, W::IgnoreFilesCheck, "SkipHiddenFiles", "Hidden files");
    Check(wpSkipFiles, W::IgnoreFoldersCheck, "SkipHiddenFolders", "Hidden folders");
    Check(wpSkipFiles, W::IgnoreRecycleCheck, "SkipRecycleBin", DeletedFilesFolders);

    QWidget* ui = NewPage(
        wpUserInterface, PageTitle(wpUserInterface),
        "Descriptions can pop up as tool-tips when the mouse rests over a file or folder. The "
        "toolbar buttons can be drawn flat, showing a frame only under the mouse, or always "
        "with their frame.");
    Check(wpUserInterface, W::DescAsTipsCheck, "ShowDescTooltips",
          "Enable showing descriptions as tool-tips");
    BodyLayout(ui)->addSpacing(12);
    Radio(wpUserInterface, W::OldButtonsCheck, 0, "NewStyleButtons",
          "Use the new style, flat buttons (recommended)");
    Radio(wpUserInterface, W::OldButtonsCheck, 1, "OldStyleButtons",
          "Always show buttons in the old, normal way.");

    NewPage(wpDoubleClick, PageTitle(wpDoubleClick),
            "Choose what happens when you double-click a file in the list.");
    const std::pair<const char*, const char*> actions[] = {
        {"ActionNothing", "Do nothing"},
        {"ActionProperties", "Show file's properties"},
        {"ActionExplorer", "Open file in File Manager"},
        {"ActionLaunch", "Launch file with associated program"},
        {"ActionView", "View file in ASCII viewer"},
        {"ActionEditDesc", "Open Description Assistant to edit description"},
    };
    // The row index is the stored value, so picking "ActionLaunch" (row 3) stores 3 in
    // FileDoubleClickCombo.
    for (int row = 0; row < int(std::size(actions)); ++row)
        Radio(wpDoubleClick, W::FileDoubleClickCombo, row, actions[row].first, actions[row].second);

    QWidget* temp =
        NewPage(wpTempFolder, PageTitle(wpTempFolder),
                "Files you view or open from inside compressed files are first extracted into this "
                "folder.");
    BodyLayout(temp)->addWidget(new QLabel("Temporary folder:"));
    WizardExtractDir = FolderRow(wpTempFolder, "WizardExtractDir", "WizardExtractDirBrowse",
                                 &TWizardForm::BrowseExtractDirClick);

    NewPage(wpRemoveExtracted, PageTitle(wpRemoveExtracted),
            "Extracted files stay in the temporary folder while the program runs. Choose what "
            "happens to them "
            "when it ends.");
    // The stored values are the TTempRemoval enumerators cast to int, so ReadSettings matches them
    // against the word value directly.
    Radio(wpRemoveExtracted, W::TempRemoval, int(TTempRemoval::AlwaysRemoveTemp), "AlwaysRemove",
          "Always delete all temporary extracted files");
    Radio(wpRemoveExtracted, W::TempRemoval, int(TTempRemoval::AlwaysLeaveTemp), "AlwaysLeave",
          "Leave extracted files in temporary folder");
    Radio(wpRemoveExtracted, W::TempRemoval, int(TTempRemoval::AskRemoveTemp), "AskRemove",
          "Ask before deleting temporary extracted files");

    NewPage(wpDescAssistant, PageTitle(wpDescAssistant),
            "The Description Assistant looks for description files (such as FILE_ID.DIZ) in a "
            "folder and its "
            "subfolders and offers their text as descriptions. Choose which files it looks for and "
            "how deep it "
            "searches.");
    LinkButton(wpDescAssistant, "DescAssistantBtn", "Click here to setup Description Assistant",
               &TWizardForm::DescAssistantClick);

    NewPage(wpAutoload, PageTitle(wpAutoload),
            "The program can open the catalogs you use most every time it starts. Choose them and "
            "switch "
            "autoloading on.");
    LinkButton(wpAutoload, "AutoloadBtn", "Click here to select catalogs for auto-loading",
               &TWizardForm::AutoloadClick);

    QWidget* finished = NewPage(wpFinished, "Congratulations, Quorvex is configured !", {});
    auto* closing = new QLabel(
        "Press \"Finish\" to keep these settings. You can run this wizard again at any "
        "time from the Settings menu, where every other setting can be changed as well.");
    closing->setWordWrap(true);
    BodyLayout(finished)->addWidget(closing);

    // Adds the stretch after all controls so each page's content sits at the top of its body.
    for (QWidget* body : m_pageBodies)
        BodyLayout(body)->addStretch(1);
}

void TWizardForm::showEvent(QShowEvent* event)
{
    // Only non-spontaneous shows, such as the one exec performs, reset to the intro and reload the
    // settings. Restoring the window from the system does not wipe edits in progress.
    if (!event->spontaneous()) {
        ShowWizardPage(wpIntro);
        m_normalConfiguration = false;
        ReadSettings();
    }
    QDialog::showEvent(event);
}

void TWizardForm::ReadSettings()
{
    for (const TWordBinding& binding : m_bindings) {
        // A button is checked only when its value equals the stored word. If the stored value
        // matches no radio value, every radio in that group is left unchecked.
        const int value = m_options.WordValue(binding.Id);
        for (auto [button, v] : binding.Buttons)
            button->setChecked(value == v);
    }
    WizardCatDir->setText(m_options.CatalogPathEdit());
    WizardExtractDir->setText(m_options.ExtractDir());
}

void TWizardForm::WriteSettings()
{
    for (const TWordBinding& binding : m_bindings) {
        // Falls back to 0 when no button in the binding is checked. If several were checked, the
        // last one in the list would win.
        int value = 0;
        for (auto [button, v] : binding.Buttons)
            if (button->isChecked()) value = v;
        m_options.SetWordValue(binding.Id, value);
    }
    m_options.SetCatalogPathEdit(WizardCatDir->text());
    m_options.SetExtractDir(WizardExtractDir->text());
}

void TWizardForm::ShowWizardPage(int page)
{
    // Clamping keeps Back on page 0 and Next past the last page inside the valid range.
    Pages->setCurrentIndex(std::clamp(page, 0, WizardPageCount - 1));
    RefreshButtons();
}

int TWizardForm::CurrentPage() const
{
    return Pages->currentIndex();
}

void TWizardForm::RefreshButtons()
{
    const int page = CurrentPage();
    BackBtn->setEnabled(page > 0);
    // On the last page the Next button reads "Finish", and a click on it then takes the save path
    // in NextClick.
    NextBtn->setText(page == WizardPageCount - 1 ? "Finish" : "&Next >");
    PageCounter->setText(QStringLiteral("Page %1 of %2").arg(page + 1).arg(WizardPageCount));
}

void TWizardForm::BackClick()
{
    ShowWizardPage(CurrentPage() - 1);
}

void TWizardForm::NextClick()
{
    // Before the last page, Next only advances; nothing is written to the store.
    if (CurrentPage() < WizardPageCount - 1) {
        ShowWizardPage(CurrentPage() + 1);
        return;
    }
    // The controls are copied into the store first, so Apply and Save act on the wizard's choices.
    WriteSettings();
    m_options.Apply();
    m_options.Save();
    accept();
}

void TWizardForm::reject()
{
    // QDialog also routes the Escape key and closing the window through reject, so all of them ask
    // here. Any answer other than Yes keeps the dialog open.
    if (Prompt().Ask("Exit Setup Wizard",
                     "Would you like to close Setup Wizard and discard all changes?", pbYes | pbNo,
                     TPromptIcon::Question) != pbYes)
        return;
    // Reloads the option store, dropping anything the settings pages opened from the wizard wrote
    // to it. The wizard's own controls never reached the store, because WriteSettings runs only on
    // Finish.
    m_options.Load();
    // The settings pages opened from here pushed their edits into the program; it follows the
    // store again.
    if (m_settingsApplied) m_options.Apply();
    QDialog::reject();
}

void TWizardForm::NormalConfigurationClick()
{
    // Nothing of the wizard's own pages is kept; the settings dialog opens once it has closed.
    m_normalConfiguration = true;
    // Calls the base reject directly, so it skips the confirmation prompt and the reload done in
    // reject.
    QDialog::reject();
}

void TWizardForm::OpenSettingsPage(int optionsPage)
{
    // m_settingsApplied is only ever set to true here, so one accepted page is enough for a later
    // cancel to re-apply. The wizard moves to the next page whatever the outcome.
    if (m_optionsForm.ExecuteSinglePage(optionsPage) == QDialog::Accepted) m_settingsApplied = true;
    ShowWizardPage(CurrentPage() + 1);
}

void TWizardForm::DescAssistantClick()
{
    OpenSettingsPage(opDescriptions);
}

void TWizardForm::AutoloadClick()
{
    OpenSettingsPage(opAutoLoad);
}

// Picks the starting folder for the browse dialog. An empty edit starts at the root path, an
// existing folder starts there, and any other text starts at the fallback. A catalog path that no
// longer exists therefore opens at ProgramFolder. A cancelled browse returns no value and leaves
// the edit unchanged.
void TWizardForm::BrowseFolder(QLineEdit* edit, const QString& caption, const QString& fallback)
{
    const QString current = edit->text();
    const auto chosen =
        TBrowseFolderForm::ChooseFolder(m_workspace, this, caption,
                                        current.isEmpty() ? QDir::rootPath()
                                        : m_options.Environment().IsFolder(current) ? current
                                                                                    : fallback);
    if (chosen) edit->setText(*chosen);
}

void TWizardForm::BrowseCatalogDirClick()
{
    // Uses the program folder as the start when the typed catalog path is not an existing folder.
    BrowseFolder(WizardCatDir, "Select Default Catalog Path",
                 m_options.Environment().ProgramFolder);
}

void TWizardForm::BrowseExtractDirClick()
{
    // Uses the environment's temp folder as the start when the typed extract folder does not
    // exist.
    BrowseFolder(WizardExtractDir, "Select Temporary Folder", m_options.Environment().TempFolder);
}

} // namespace quorvex
