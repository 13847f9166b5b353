/*
 * Builds and runs the add/update disk dialog: drive buttons, the disk name, the target catalog, a
 * virtual root, an advanced panel of scan switches, and a status line. Prepare resets everything
 * for one use. Showing the dialog then schedules Activate, which in update mode requests the
 * disk's medium and clicks its drive. Clicking a drive waits for it and reads the medium into
 * m_medium; FindMatches then finds the disk it would update and proposes a name. Switch clicks run
 * ReadSwitches, ApplySwitchRules and ShowSwitches, so the boxes mirror m_state.Switches. accept
 * closes the dialog only when PressOk says so.
 */
#include "gui/adddisk/AddDiskForm.h"

#include "gui/common/BrowseFolderForm.h"
#include "gui/adddisk/DiskSelectForm.h"
#include "gui/items/ItemDialogs.h"
#include "gui/common/IconImages.h"
#include "browser/IconList.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"
#include "config/Options.h"
#include "platform/Drives.h"
#include "platform/Prompt.h"
#include "scan/DiskNaming.h"
#include "medium/DriveInfo.h"
#include "medium/MediaType.h"
#include "medium/RequestMedium.h"

#include <QApplication>
#include <QCursor>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace quorvex
{

TDriveButton::TDriveButton(const QString& drive, QWidget* parent)
    : QToolButton(parent), Drive(drive)
{
    setCheckable(true);
    // LayOut relies on this fixed 41-pixel width when it centres each button in its cell.
    setFixedSize(41, 41);
    setIconSize(QSize(32, 32));
    setObjectName(QStringLiteral("Drive_") + drive);
}

TAddDiskForm::TAddDiskForm(TWorkspace& workspace, TIconImages& icons, TBrowseFolderForm& browser,
                           QWidget* parent)
    : QDialog(parent), m_workspace(workspace), m_tree(workspace.Tree()), m_icons(icons),
      m_browser(browser)
{
    setObjectName("AddDiskForm");
    m_drivePanel = new QWidget;
    EmptyDriveLabel = new QLabel("No drives are available", m_drivePanel);
    EmptyDriveLabel->setObjectName("EmptyDriveLabel");
    // Buttons are made once per form. The drive ids are recorded in order, for DrivesChanged to
    // compare against later.
    CreateDriveButtons();

    DiskName = new QLineEdit;
    DiskName->setObjectName("DiskName");
    DatabaseList = new QComboBox;
    DatabaseList->setObjectName("DatabaseList");
    // A catalog change only matches again once a drive has been read, and not while ClickDrive is
    // midway. FillCatalogs blocks this signal while it refills the list.
    connect(DatabaseList, &QComboBox::currentIndexChanged, this, [this] {
        if (m_selected && !m_readingDrive) {
            FindMatches();
            RefreshStatus();
        }
    });
    VirtualRootCheck = new QCheckBox("Virtual root:");
    VirtualRootCheck->setObjectName("VirtualRootCheck");
    // clicked comes only from the user and opens the folder browser. The toggled connection made
    // at the end also follows setChecked calls, so the label always tracks the box.
    connect(VirtualRootCheck, &QCheckBox::clicked, this, [this] { VirtualRootClicked(); });
    VirtualRootLabel = new QLabel("(none)");
    VirtualRootLabel->setProperty("HelpContext", 10003);
    VirtualRootLabel->setObjectName("VirtualRootLabel");
    FolderBtn = new QPushButton("Folder...");
    FolderBtn->setObjectName("FolderBtn");
    FolderBtn->setToolTip("Catalogue a folder of any drive as a disk of its own");
    FolderBtn->setProperty("HelpContext", 10003);
    connect(FolderBtn, &QPushButton::clicked, this, [this] { FolderClicked(); });
    AdvancedBtn = new QPushButton("Advanced >>");
    AdvancedBtn->setProperty("HelpContext", 10013);
    AdvancedBtn->setObjectName("AdvancedBtn");
    AdvancedBtn->setCheckable(true);
    connect(AdvancedBtn, &QPushButton::toggled, this, [this] { LayOut(); });
    OKBtn = new QPushButton("&OK");
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton("Cancel");
    CancelBtn->setObjectName("CancelBtn");
    DiskInfoBtn = new QPushButton("Disk &Info");
    DiskInfoBtn->setObjectName("DiskInfoBtn");
    connect(OKBtn, &QPushButton::clicked, this, &TAddDiskForm::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &TAddDiskForm::reject);
    connect(DiskInfoBtn, &QPushButton::clicked, this, [this] { DiskInfoClick(); });

    OptionsPanel = new QFrame;
    OptionsPanel->setObjectName("OptionsPanel");
    OptionsPanel->setFrameShape(QFrame::StyledPanel);
    auto* options = new QVBoxLayout(OptionsPanel);
    BrowseArchiveCheck =
        Switch("Browse inside compressed files (ZIP, ARJ, RAR...)", TSwitchClick::BrowseArchive);
    ArchiveDescOnly =
        Switch("Look only for descriptions, do not import file contents", TSwitchClick::None);
    ArchiveQuickScan =
        Switch("Allow quick archive scan when updating disk image", TSwitchClick::None);
    EjectMediaCheck =
        Switch("Eject media when finished (if supported by drive)", TSwitchClick::None);
    ImportDizCheck = Switch("Import 'File_id.diz' files", TSwitchClick::ImportDiz);
    ImportBBSCheck = Switch("Import 'Files.bbs' files", TSwitchClick::ImportBBS);
    Import4DOSCheck = Switch("Import 'Descript.ion' files", TSwitchClick::Import4DOS);
    ImportCommentCheck = Switch("Import archive's comment", TSwitchClick::ImportComment);
    // The caption depends on the mode and is set in Prepare.
    KeepCurrentCheck = Switch(QString(), TSwitchClick::KeepCurrent);
    ImportDescCombo = new QComboBox;
    ImportDescCombo->setObjectName("ImportDescCombo");
    ImportDescCombo->addItems({"disk you are updating", "all disks in the catalog"});
    // The names and boxes arrays are paired by position, and the loop's count of 9 must match
    // both.
    const char* names[] = {"BrowseArchiveCheck", "ArchiveDescOnly",    "ArchiveQuickScan",
                           "EjectMediaCheck",    "ImportDizCheck",     "ImportBBSCheck",
                           "Import4DOSCheck",    "ImportCommentCheck", "KeepCurrentCheck"};
    QCheckBox* boxes[] = {BrowseArchiveCheck, ArchiveDescOnly,    ArchiveQuickScan,
                          EjectMediaCheck,    ImportDizCheck,     ImportBBSCheck,
                          Import4DOSCheck,    ImportCommentCheck, KeepCurrentCheck};
    for (int i = 0; i < 9; ++i)
        boxes[i]->setObjectName(names[i]);
    for (QCheckBox* b : {BrowseArchiveCheck, ArchiveDescOnly, ArchiveQuickScan, EjectMediaCheck})
        options->addWidget(b);
    // Hidden while a folder is chosen; its row stays so the window does not change its height.
    QSizePolicy ejectPolicy = EjectMediaCheck->sizePolicy();
    ejectPolicy.setRetainSizeWhenHidden(true);
    EjectMediaCheck->setSizePolicy(ejectPolicy);
    auto* imports = new QGridLayout;
    imports->addWidget(ImportDizCheck, 0, 0);
    imports->addWidget(ImportBBSCheck, 0, 1);
    imports->addWidget(Import4DOSCheck, 1, 0);
    imports->addWidget(ImportCommentCheck, 1, 1);
    options->addLayout(imports);
    // The combo goes under its box: beside it, the box's caption would be cut off.
    options->addWidget(KeepCurrentCheck);
    auto* keep = new QHBoxLayout;
    // The indent is the check indicator's width plus its label spacing, so the combo lines up with
    // the caption text above it.
    keep->setContentsMargins(style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                                 style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing),
                             0, 0, 0);
    keep->addWidget(ImportDescCombo);
    keep->addStretch(1);
    options->addLayout(keep);
    DefaultCheck = new QCheckBox("Save as default");
    DefaultCheck->setObjectName("DefaultCheck");
    options->addWidget(DefaultCheck);

    StatusBar = new QStatusBar;
    StatusBar->setObjectName("StatusBar");
    StatusBar->setSizeGripEnabled(false);

    auto* form = new QGridLayout;
    form->addWidget(new QLabel("Disk name:"), 0, 0);
    form->addWidget(DiskName, 0, 1);
    form->addWidget(new QLabel("Add/Update in Catalog:"), 1, 0);
    form->addWidget(DatabaseList, 1, 1);
    auto* root = new QHBoxLayout;
    root->addWidget(VirtualRootCheck);
    root->addWidget(VirtualRootLabel, 1);
    root->addWidget(FolderBtn);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(AdvancedBtn);
    buttons->addStretch(1);
    buttons->addWidget(DiskInfoBtn);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* v = new QVBoxLayout(this);
    // The drive panel runs edge to edge; only the body gets 16-pixel side margins.
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(6);
    v->addWidget(m_drivePanel);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 0, 16, 0);
    body->addLayout(form);
    body->addLayout(root);
    body->addLayout(buttons);
    body->addWidget(OptionsPanel);
    v->addLayout(body);
    v->addWidget(StatusBar);
    connect(VirtualRootCheck, &QCheckBox::toggled, this, [this] { RefreshVirtualRoot(); });
    // Both combos pass their key presses through eventFilter, so a typed letter picks a drive.
    DatabaseList->installEventFilter(this);
    ImportDescCombo->installEventFilter(this);
}

void TAddDiskForm::CreateDriveButtons()
{
    for (const TDrive& drive : Drives().List()) {
        AddDriveButton(drive.Id);
        m_drivesAtCreation << drive.Id;
    }
}

TDriveButton* TAddDiskForm::AddDriveButton(const QString& drive)
{
    auto* button = new TDriveButton(drive, m_drivePanel);
    button->setProperty("HelpContext", 10012);
    const uint8_t type = DriveMediaType(Drives(), drive);
    button->setIcon(m_icons.Icon(GetDriveIcon(type, 0)));
    const QString volume = VolumeCaption(Drives(), drive);
    QString tip = MediaTypeName(type) + QStringLiteral(" (") + drive + QStringLiteral(":)");
    // The volume caption, when there is one, adds a second line to the tip.
    if (!volume.isEmpty()) tip += QLatin1Char('\n') + volume;
    button->setToolTip(tip);
    // "vda:" alone tells nothing: the label or mount point goes under it, cut to the cell.
    button->Caption = new QLabel(m_drivePanel);
    const QFontMetrics metrics(button->Caption->font());
    // The & makes the drive's first character the label's mnemonic, and the buddy link ties it to
    // the button. For example, "vda" becomes "&vda:", which Alt+V reaches.
    QString caption = QStringLiteral("&") + drive + QLatin1Char(':');
    if (!volume.isEmpty())
        caption += QLatin1Char('\n') + metrics.elidedText(volume, Qt::ElideMiddle, CellWidth - 2);
    button->Caption->setText(caption);
    button->Caption->setBuddy(button);
    button->Caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    connect(button, &QToolButton::clicked, this, [this, button] { ClickDrive(button); });
    DriveButtons.push_back(button);
    return button;
}

bool TAddDiskForm::DrivesChanged() const
{
    QStringList now;
    for (const TDrive& drive : Drives().List())
        now << drive.Id;
    // The comparison is exact and order-sensitive: a drive added, removed or reordered all count
    // as a change, and the controller then builds a new form.
    return now != m_drivesAtCreation;
}

QCheckBox* TAddDiskForm::Switch(const QString& caption, TSwitchClick click)
{
    auto* box = new QCheckBox(caption);
    connect(box, &QCheckBox::clicked, this, [this, click] { SwitchClicked(click); });
    return box;
}

void TAddDiskForm::ReadSwitches()
{
    TAddDiskSwitches& s = m_state.Switches;
    s.BrowseArchive.Checked = BrowseArchiveCheck->isChecked();
    s.ArchiveDescOnly.Checked = ArchiveDescOnly->isChecked();
    s.ArchiveQuickScan.Checked = ArchiveQuickScan->isChecked();
    s.EjectMedia.Checked = EjectMediaCheck->isChecked();
    s.ImportDiz.Checked = ImportDizCheck->isChecked();
    s.ImportBBS.Checked = ImportBBSCheck->isChecked();
    s.Import4DOS.Checked = Import4DOSCheck->isChecked();
    s.ImportComment.Checked = ImportCommentCheck->isChecked();
    s.KeepCurrent.Checked = KeepCurrentCheck->isChecked();
    s.ImportDescRow = ImportDescCombo->currentIndex();
}

void TAddDiskForm::ShowSwitches()
{
    // This flag marks the time when the boxes are being written from the state; SwitchClicked
    // returns at once while it is set.
    m_showingSwitches = true;
    const TAddDiskSwitches& s = m_state.Switches;
    const std::pair<QCheckBox*, const TSwitch*> pairs[] = {
        {BrowseArchiveCheck, &s.BrowseArchive},  {ArchiveDescOnly, &s.ArchiveDescOnly},
        {ArchiveQuickScan, &s.ArchiveQuickScan}, {EjectMediaCheck, &s.EjectMedia},
        {ImportDizCheck, &s.ImportDiz},          {ImportBBSCheck, &s.ImportBBS},
        {Import4DOSCheck, &s.Import4DOS},        {ImportCommentCheck, &s.ImportComment},
        {KeepCurrentCheck, &s.KeepCurrent},
    };
    for (const auto& [box, value] : pairs) {
        box->setChecked(value->Checked);
        box->setEnabled(value->Enabled);
    }
    ImportDescCombo->setCurrentIndex(s.ImportDescRow);
    ImportDescCombo->setEnabled(s.ImportDescEnabled);
    m_showingSwitches = false;
}

void TAddDiskForm::SwitchClicked(TSwitchClick click)
{
    if (m_showingSwitches) return;
    // Every box is read before the rules run, so the rules see the click together with all the
    // other switches. ShowSwitches then writes back both the checks and the enabled states the
    // rules chose.
    ReadSwitches();
    ApplySwitchRules(m_state.Switches, m_state.Mode, click);
    ShowSwitches();
}

void TAddDiskForm::FillCatalogs(TTreeNode* selectedNode)
{
    // With signals blocked, refilling the list does not run FindMatches. If no catalog owns the
    // selected node, the first catalog added stays current.
    QSignalBlocker block(DatabaseList);
    DatabaseList->clear();
    TTreeNode* selectedCatalog = selectedNode ? OwningCatalog(selectedNode) : nullptr;
    for (int i = 0; i < m_tree.Count(); ++i) {
        TTreeNode* cat = m_tree.Catalog(i);
        DatabaseList->addItem(QString::fromStdString(cat->Text), QVariant::fromValue<void*>(cat));
        if (cat == selectedCatalog) DatabaseList->setCurrentIndex(i);
    }
}

TTreeNode* TAddDiskForm::TargetCatalog() const
{
    // The catalog pointer travels as void* in the item data. With an empty list the data is
    // invalid and this gives null.
    return static_cast<TTreeNode*>(DatabaseList->currentData().value<void*>());
}

void TAddDiskForm::Prepare(TAddDiskMode mode, TTreeNode* replacedDisk, TTreeNode* selectedNode)
{
    // Everything from the last use is cleared. Only an update keeps a replaced disk, and only an
    // add lets the user pick the catalog, since an update stays in the disk's own catalog.
    m_state = {};
    m_state.Mode = mode;
    m_state.ReplacedDisk = mode == TAddDiskMode::Update ? replacedDisk : nullptr;
    FillCatalogs(mode == TAddDiskMode::Update && replacedDisk ? replacedDisk : selectedNode);
    DatabaseList->setEnabled(mode == TAddDiskMode::Add);
    m_state.Switches = SwitchesFromOptions(Options(), mode);
    ShowSwitches();
    DefaultCheck->setChecked(false);
    setWindowTitle(mode == TAddDiskMode::Add ? "Add New Disk" : "Update Disk");
    KeepCurrentCheck->setText(mode == TAddDiskMode::Add
                                  ? "Import existing descriptions from other disks in the catalog"
                                  : "Import existing descriptions from:");
    ImportDescCombo->setVisible(mode == TAddDiskMode::Update);
    // Virtual roots chosen during the last use are dropped.
    for (TDriveButton* b : DriveButtons)
        b->VirtualRoot.clear();
    Deselect();
    LayOut();
    // The dialog is centred after LayOut, once its size is final.
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    move(screen.center() - rect().center());
}

void TAddDiskForm::LayOut()
{
    // In update mode, only drives whose media type is compatible with the replaced disk's medium
    // are shown. In add mode, or with no replaced disk, every drive is shown.
    const TDiskRec* replaced = m_state.ReplacedDisk ? AsDisk(m_state.ReplacedDisk->Data) : nullptr;
    std::vector<TDriveButton*> visible;
    for (TDriveButton* b : DriveButtons) {
        const bool show = m_state.Mode == TAddDiskMode::Add || !replaced ||
                          DriveCompatible(DriveMediaType(Drives(), b->Drive), replaced->MediaType);
        b->setVisible(show);
        b->Caption->setVisible(show);
        if (show) visible.push_back(b);
    }
    const int screenWidth = QApplication::primaryScreen()->geometry().width();
    // The column count is at least 9. For example, a 1920-wide screen gives 3840 / 123 = 31, and 5
    // visible drives give min(31, 5) = 5, which is raised to 9.
    m_columns = std::max(9, std::min<int>(screenWidth * 2 / 123, int(visible.size())));
    // The rows are rounded up and are never fewer than 1, so the empty-drive label always has a
    // row. For example, 12 drives in 9 columns give 2 rows, and drive 10 sits in column 1 of row
    // 1.
    const int rows = std::max<int>(1, (int(visible.size()) + m_columns - 1) / m_columns);
    for (size_t i = 0; i < visible.size(); ++i) {
        const int x = 16 + int(i) % m_columns * CellWidth;
        const int y = 16 + int(i) / m_columns * CellHeight;
        visible[i]->move(x + (CellWidth - 41) / 2, y);
        // The caption starts 43 below the cell top, 2 pixels under the 41-high button.
        visible[i]->Caption->setGeometry(x, y + 43, CellWidth, CellHeight - 45);
    }
    EmptyDriveLabel->setVisible(visible.empty());
    EmptyDriveLabel->setGeometry(16, 16, m_columns * CellWidth, 41);
    EmptyDriveLabel->setAlignment(Qt::AlignCenter);
    m_drivePanel->setFixedHeight(16 + rows * CellHeight);
    OptionsPanel->setVisible(AdvancedBtn->isChecked());
    setFixedWidth(m_columns * CellWidth + 33);
    // Rows of the panel shown or hidden while the dialog is hidden are not yet in the sizes
    // the dialog's layout keeps.
    OptionsPanel->layout()->activate();
    OptionsPanel->updateGeometry();
    layout()->activate();
    // The height is fixed from the size hint only after both layouts have been activated.
    setFixedHeight(sizeHint().height());
}

TDriveButton* TAddDiskForm::ButtonOf(const QString& drive) const
{
    for (TDriveButton* b : DriveButtons)
        if (b->Drive == drive) return b;
    return nullptr;
}

TMediumChoice TAddDiskForm::Choice() const
{
    TMediumChoice choice;
    if (!m_selected) return choice;
    choice.Drive = m_selected->Drive;
    choice.Medium = &m_medium;
    // The root only counts when the box is checked and the button actually holds a root.
    choice.VirtualRootChecked = VirtualRootCheck->isChecked() && !m_selected->VirtualRoot.isEmpty();
    choice.VirtualRoot = m_selected->VirtualRoot;
    return choice;
}

void TAddDiskForm::Deselect()
{
    if (m_selected) m_selected->setChecked(false);
    for (TDriveButton* b : DriveButtons)
        b->setChecked(false);
    m_selected = nullptr;
    m_medium = TDiskRec{};
    DiskName->clear();
    m_defaultName.clear();
    OKBtn->setEnabled(false);
    DiskInfoBtn->setEnabled(false);
    VirtualRootCheck->setChecked(false);
    // In update mode the replaced disk stays, because it is the disk being updated, not a match
    // found for a drive.
    if (m_state.Mode == TAddDiskMode::Add) {
        m_state.Matches.clear();
        m_state.ReplacedDisk = nullptr;
    }
    RefreshVirtualRoot();
    RefreshStatus();
}

void TAddDiskForm::ClickDrive(TDriveButton* button)
{
    // While a drive is being read, clicks are ignored. Clicking the selected drive again deselects
    // it.
    if (m_readingDrive || !button) return;
    if (button == m_selected) {
        Deselect();
        return;
    }
    // The flag stays set while WaitUntilReady may show a prompt, so catalog changes, other drive
    // clicks and the folder buttons are ignored until the medium is read.
    m_readingDrive = true;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    if (!WaitUntilReady(Drives(), button->Drive, &Prompt())) {
        QApplication::restoreOverrideCursor();
        m_readingDrive = false;
        Deselect();
        return;
    }
    // Only the clicked button stays checked, and the exclusive check is kept by hand.
    for (TDriveButton* b : DriveButtons)
        b->setChecked(b == button);
    m_selected = button;
    m_medium = TDiskRec{};
    ReadDriveInfo(Drives(), button->Drive, m_medium);
    OKBtn->setEnabled(true);
    DiskInfoBtn->setEnabled(true);
    // The box starts checked only if this button already holds a virtual root, for example one set
    // by ChooseFolder or Activate.
    VirtualRootCheck->setChecked(!button->VirtualRoot.isEmpty());
    m_readingDrive = false;
    FindMatches();
    RefreshVirtualRoot();
    RefreshStatus();
    QApplication::restoreOverrideCursor();
}

void TAddDiskForm::FindMatches()
{
    const TMediumChoice choice = Choice();
    if (m_state.Mode == TAddDiskMode::Update) {
        const TDiskRec* disk = m_state.ReplacedDisk ? AsDisk(m_state.ReplacedDisk->Data) : nullptr;
        // An update only asks whether the chosen medium matches its own disk; an add searches the
        // target catalog, and the first match becomes the disk it would replace.
        m_state.MediumMatches = disk && MediumMatchesDisk(*disk, choice);
    } else {
        m_state.Matches = FindMatchingDisks(TargetCatalog(), choice);
        m_state.ReplacedDisk = m_state.Matches.empty() ? nullptr : m_state.Matches.front();
    }
    bool named = false;
    if (TTreeNode* replaced = m_state.ReplacedDisk) {
        // With the option on, the matched disk's name replaces whatever was typed. Its description
        // is carried into m_medium either way.
        if (Options().UpdateNameCheck()) {
            DiskName->setText(QString::fromStdString(replaced->Text));
            named = true;
        }
        m_medium.Description = AsDisk(replaced->Data)->Description;
    }
    // The name the scan would give, shown while the user has not typed one of their own.
    if (!named && m_selected && (DiskName->text().isEmpty() || DiskName->text() == m_defaultName)) {
        const QString root = choice.VirtualRootChecked ? choice.VirtualRoot : QString();
        const std::string wanted = DefaultDiskName(Drives(), m_medium, m_selected->Drive, root);
        // The disk being updated is excluded, so it can keep its own name. The proposal is stored
        // in m_defaultName, so that a later call can tell it from a name the user typed.
        TTreeNode* self = m_state.Mode == TAddDiskMode::Update ? m_state.ReplacedDisk : nullptr;
        TTreeNode* catalog = TargetCatalog();
        m_defaultName =
            QString::fromStdString(catalog ? UniqueDiskName(wanted, catalog, self) : wanted);
        DiskName->setText(m_defaultName);
    }
    // Everything is selected so that typing replaces the proposed name.
    DiskName->selectAll();
}

void TAddDiskForm::RefreshStatus()
{
    const TMediumChoice choice = Choice();
    // An update reports whether its own disk matches; an add reports whether any disk matched.
    const bool matched =
        m_state.Mode == TAddDiskMode::Update ? m_state.MediumMatches : !m_state.Matches.empty();
    StatusBar->showMessage(
        AddDiskStatusLine(m_state.Mode, m_selected ? &choice : nullptr, matched));
}

void TAddDiskForm::RefreshVirtualRoot()
{
    VirtualRootCheck->setEnabled(m_selected != nullptr);
    const bool shown =
        m_selected && VirtualRootCheck->isChecked() && !m_selected->VirtualRoot.isEmpty();
    // The label is enabled whenever the box is enabled and checked, even before a root is chosen.
    VirtualRootLabel->setEnabled(VirtualRootCheck->isEnabled() && VirtualRootCheck->isChecked());
    // Kept as "\dir\sub\", shown in this system's form.
    const QString root =
        QString(m_selected ? m_selected->VirtualRoot : QString()).replace(u'\\', u'/');
    VirtualRootLabel->setText(shown ? QDir::toNativeSeparators(root) : QStringLiteral("(none)"));
    // A folder is no medium: there is nothing to eject once it is read.
    EjectMediaCheck->setVisible(!shown);
}

void TAddDiskForm::VirtualRootClicked()
{
    // Checking the box opens the shared browser, limited to the selected drive. Unchecking it,
    // cancelling, or picking a folder off the drive leaves root empty, which clears the check.
    if (m_readingDrive || !m_selected) return;
    QString root;
    if (VirtualRootCheck->isChecked()) {
        const QString driveRoot = DriveRoot(Drives(), m_selected->Drive);
        const QString title = m_browser.windowTitle();
        m_browser.setWindowTitle("Select virtual root folder");
        m_browser.SetDriveLimit(driveRoot);
        m_browser.SetFolder(driveRoot);
        if (m_browser.exec() == QDialog::Accepted) {
            const QString folder = m_browser.Folder();
            const QString base = QDir::cleanPath(driveRoot);
            // For example, a drive root of /media/x and a chosen folder of /media/x/a/b leave
            // "/a/b" to be normalized.
            if (folder.startsWith(base)) root = NormalizedVirtualRoot(folder.mid(base.size()));
        }
        // The drive limit and title are put back, because FolderClicked uses the same browser.
        m_browser.SetDriveLimit({});
        m_browser.setWindowTitle(title);
    }
    m_selected->VirtualRoot = root;
    VirtualRootCheck->setChecked(!root.isEmpty());
    FindMatches();
    RefreshVirtualRoot();
    RefreshStatus();
}

void TAddDiskForm::FolderClicked()
{
    if (m_readingDrive) return;
    const QString title = m_browser.windowTitle();
    m_browser.setWindowTitle("Select folder to catalogue");
    m_browser.SetDriveLimit({});
    // The browser starts at the selected drive's root, or at the home folder when no drive is
    // selected or the drive has no root.
    const QString start = m_selected ? DriveRoot(Drives(), m_selected->Drive) : QDir::homePath();
    m_browser.SetFolder(start.isEmpty() ? QDir::homePath() : start);
    const bool chosen = m_browser.exec() == QDialog::Accepted;
    m_browser.setWindowTitle(title);
    if (chosen && !m_browser.Folder().isEmpty()) ChooseFolder(m_browser.Folder());
}

void TAddDiskForm::ChooseFolder(const QString& folder)
{
    // A folder that no drive holds is refused with a warning.
    const std::optional<TFolderPlace> place = PlaceOfChosenFolder(Drives(), folder);
    if (!place) {
        Prompt().Inform("Folder", "No drive holds the folder " + QDir::cleanPath(folder) + ".",
                        TPromptIcon::Warning);
        return;
    }
    TDriveButton* button = ButtonOf(place->Drive);
    if (!button) { // a drive made for this folder: it gets its button now
        button = AddDriveButton(place->Drive);
        // The new drive is recorded, so DrivesChanged counts it as known.
        m_drivesAtCreation << place->Drive;
        LayOut();
        button->show();
        button->Caption->show();
    }
    if (!button->isVisible()) return; // update mode: a drive that cannot hold this medium
    // The root is set before ClickDrive, which checks the box when the button holds a root.
    button->VirtualRoot = place->VirtualRoot;
    if (m_selected != button) {
        ClickDrive(button);
        return;
    }
    VirtualRootCheck->setChecked(!place->VirtualRoot.isEmpty());
    FindMatches();
    RefreshVirtualRoot();
    RefreshStatus();
}

void TAddDiskForm::DiskInfoClick()
{
    if (!m_selected) return;
    // The Disk updated, or in add mode the first that looks like the medium.
    ShowMediumProperties(m_workspace, m_icons, m_medium, m_selected->Drive, m_state.ReplacedDisk,
                         this);
}

void TAddDiskForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Once per use: a window restored by the system does not ask for the medium again.
    if (!event->spontaneous()) QTimer::singleShot(0, this, [this] { Activate(); });
}

void TAddDiskForm::Activate()
{
    for (TDriveButton* b : DriveButtons)
        b->VirtualRoot.clear();
    // An update restores the disk's recorded virtual root onto its drive's button before clicking
    // it. An add, or an update with no disk, does nothing more.
    if (m_state.Mode != TAddDiskMode::Update || !m_state.ReplacedDisk) return;
    StatusBar->showMessage("Looking for selected media, please wait...");
    const TRequestedMedium found = RequestMedium(m_workspace, m_state.ReplacedDisk, true, true);
    // Not finding the medium closes the dialog; with manual selection the user picks a drive.
    if (found.Outcome == TRequestedMedium::NotFound) {
        reject();
        return;
    }
    if (found.Outcome == TRequestedMedium::ManualSelect) {
        RefreshStatus();
        return;
    }
    TDriveButton* button = ButtonOf(found.Drive);
    const TDiskRec* disk = AsDisk(m_state.ReplacedDisk->Data);
    if (button && ItemIs(disk, ifVirtualRoot))
        button->VirtualRoot =
            NormalizedVirtualRoot(QString::fromStdString(disk->VirtualRootPath.Str()));
    if (button)
        ClickDrive(button);
    else
        RefreshStatus();
}

int TAddDiskForm::HelpContextOf(const QWidget* widget)
{
    // Walks up from the widget to the first one that has a HelpContext property. The drive buttons
    // carry one, and so do the virtual-root label and Folder button; anything else gets
    // DefaultHelpContext.
    for (; widget; widget = widget->parentWidget()) {
        const QVariant context = widget->property("HelpContext");
        if (context.isValid()) return context.toInt();
    }
    return DefaultHelpContext;
}

void TAddDiskForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        QWidget* under = QApplication::widgetAt(QCursor::pos());
        // The widget under the mouse is used only if it lies inside this dialog; otherwise the
        // focused widget is used.
        if (!under || !isAncestorOf(under)) under = QApplication::focusWidget();
        if (HelpRequested) HelpRequested(HelpContextOf(under));
        return;
    }
    // Keys that pick a drive are consumed here; all others go to the dialog.
    if (!DriveKey(event)) QDialog::keyPressEvent(event);
}

bool TAddDiskForm::DriveKey(QKeyEvent* event)
{
    // Only a single letter or digit, without Ctrl, picks a drive, and inside a line edit only with
    // Alt. The first visible drive starting with that character is clicked. For example, "v" with
    // sda, vda and vdb picks vda.
    const QString text = event->text();
    const bool alt = event->modifiers() & Qt::AltModifier;
    const bool inEdit = qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr;
    if (event->modifiers() & Qt::ControlModifier) return false;
    if (text.size() != 1 || !text[0].isLetterOrNumber() || (inEdit && !alt)) return false;
    for (TDriveButton* b : DriveButtons) {
        if (b->isVisible() && b->Drive.startsWith(text, Qt::CaseInsensitive)) {
            ClickDrive(b);
            return true;
        }
    }
    return false;
}

// The lists would take a typed letter for their own search; here it picks a drive.
bool TAddDiskForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && DriveKey(static_cast<QKeyEvent*>(event))) return true;
    return QDialog::eventFilter(watched, event);
}

void TAddDiskForm::accept()
{
    // Without a selected drive, OK does nothing.
    if (!m_selected) return;
    ReadSwitches();
    // Unless a caller supplies its own chooser, the choice among several matches is a modal list.
    // From that list each disk's properties can be opened.
    TSelectDisk select = SelectDisk ? SelectDisk : [this](const std::vector<TTreeNode*>& matches) {
        TDiskSelectForm form(Prompt(), matches, &m_icons, this);
        form.DiskProperties = [this, &form](TTreeNode* disk) {
            ShowItemProperties(m_workspace, m_icons, BrowserLink, disk, nullptr, &form);
        };
        form.exec();
        return form.Answer();
    };
    // PressOk can keep the dialog open; for one such outcome the advanced panel is opened and
    // focus goes to the keep-current box.
    switch (PressOk(m_state, Prompt(), select)) {
    case TOkOutcome::StayOpen:
        return;
    case TOkOutcome::StayOpenAtKeepCurrent:
        AdvancedBtn->setChecked(true);
        KeepCurrentCheck->setFocus();
        return;
    case TOkOutcome::Close:
        break;
    }
    // The switches are shown again, then saved as defaults only if the user asked for it, before
    // the dialog closes.
    ShowSwitches();
    if (DefaultCheck->isChecked()) SaveSwitchesAsDefaults(m_state.Switches, Options());
    QDialog::accept();
}

} // namespace quorvex
