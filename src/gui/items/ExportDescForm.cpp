/*
 * Builds the "Exporting Descriptions" dialog and the function that runs it.
 * PrepareDescriptionExport either yields a target or ends the command. The dialog is built around
 * the target's shown path, and after "Export" Options() turns the controls into the options handed
 * to RunDescriptionExport. UpdateStates keeps the limit controls enabled only where they apply,
 * and Options() reads that enabled state to decide which limits to pass. The "Properties" button
 * works only through the ShowProperties callback, which the caller sets after construction.
 */
#include "gui/items/ExportDescForm.h"

#include "gui/common/BrowserLink.h"
#include "gui/desktop/GuiWorkspace.h"
#include "gui/items/ItemDialogs.h"
#include "browser/CommandStates.h"
#include "descexport/ExportCommand.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace quorvex
{

namespace
{

// Both limit boxes come from here: a range of 1 to 9999, starting at 1.
QSpinBox* LimitBox(QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setRange(1, 9999);
    box->setValue(1);
    return box;
}

} // namespace

// DESCRIPT.ION starts checked and "Keep existing" starts on, so the first UpdateStates call leaves
// every limit control disabled.
TExportDescForm::TExportDescForm(const QString& shownPath, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Exporting Descriptions"));
    auto* layout = new QVBoxLayout(this);

    Label1 = new QLabel(
        QStringLiteral("Quorvex can export descriptions in the catalog back to the original "
                       "media, storing them in one of three supported description formats. "
                       "For this to work, media must not be read-only."),
        this);
    Label1->setWordWrap(true);
    layout->addWidget(Label1);

    auto* nodeRow = new QHBoxLayout;
    nodeRow->addWidget(new QLabel(QStringLiteral("Selected folder:"), this));
    NodeLabel = new QLabel(shownPath, this);
    NodeLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = NodeLabel->font();
    bold.setBold(true);
    NodeLabel->setFont(bold);
    nodeRow->addWidget(NodeLabel, 1);
    layout->addLayout(nodeRow);

    auto* formats = new QGroupBox(QStringLiteral("Description format"), this);
    auto* formatLayout = new QVBoxLayout(formats);
    // The three radio buttons share the same group box as parent, so they are mutually exclusive.
    // Options() relies on exactly one of them being checked.
    DescriptIonCheck =
        new QRadioButton(QStringLiteral("4DOS/NDOS descriptions (DESCRIPT.ION files)"), formats);
    FilesBbsCheck =
        new QRadioButton(QStringLiteral("Standard BBS descriptions (FILES.BBS files)"), formats);
    FileidDizCheck =
        new QRadioButton(QStringLiteral("FILE_ID.DIZ descriptions (folders only)"), formats);
    DescriptIonCheck->setChecked(true);
    formatLayout->addWidget(DescriptIonCheck);
    formatLayout->addWidget(FilesBbsCheck);
    formatLayout->addWidget(FileidDizCheck);
    layout->addWidget(formats);

    auto* options = new QGroupBox(QStringLiteral("Options"), this);
    auto* optionLayout = new QVBoxLayout(options);
    SubfoldersCheck =
        new QCheckBox(QStringLiteral("Export descriptions in all subfolders, too"), options);
    KeepDescCheck = new QCheckBox(
        QStringLiteral("Keep existing descriptions in target files, if available"), options);
    KeepDescCheck->setChecked(true);
    LimitLineLength =
        new QCheckBox(QStringLiteral("Limit line length for descriptions to max:"), options);
    MaxChars = LimitBox(options);
    LimitNumberLines =
        new QCheckBox(QStringLiteral("Limit number of lines per descriptions to max:"), options);
    MaxLines = LimitBox(options);
    optionLayout->addWidget(SubfoldersCheck);
    optionLayout->addWidget(KeepDescCheck);
    // "caption [box] unit", the two rows in columns.
    auto* limits = new QGridLayout;
    limits->addWidget(LimitLineLength, 0, 0);
    limits->addWidget(MaxChars, 0, 1);
    limits->addWidget(new QLabel(QStringLiteral("characters."), options), 0, 2);
    limits->addWidget(LimitNumberLines, 1, 0);
    limits->addWidget(MaxLines, 1, 1);
    limits->addWidget(new QLabel(QStringLiteral("lines."), options), 1, 2);
    // The empty fourth column takes the spare width, which keeps the caption, box and unit packed
    // to the left.
    limits->setColumnStretch(3, 1);
    optionLayout->addLayout(limits);
    layout->addWidget(options);

    auto* buttons = new QHBoxLayout;
    PropertiesBtn = new QPushButton(QStringLiteral("Properties"), this);
    OKBtn = new QPushButton(QStringLiteral("Export"), this);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    OKBtn->setDefault(true);
    buttons->addWidget(PropertiesBtn);
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject); // Escape as well
    // Until the caller assigns ShowProperties, the button does nothing.
    connect(PropertiesBtn, &QPushButton::clicked, this, [this] {
        if (ShowProperties) ShowProperties();
    });
    // Switching format toggles two radio buttons, so UpdateStates runs twice. That does no harm,
    // because it only reads the current states and sets enabled flags from them.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             DescriptIonCheck, FilesBbsCheck, FileidDizCheck, LimitLineLength, LimitNumberLines})
        connect(b, &QAbstractButton::toggled, this, [this] { UpdateStates(); });
    // The signals are connected after the initial setChecked calls, so the starting enabled states
    // have to be set here by hand.
    UpdateStates();
    // Keeps the natural height but makes the dialog at least 460 pixels wide.
    resize(sizeHint().expandedTo(QSize(460, 0)));
}

void TExportDescForm::UpdateStates()
{
    // DESCRIPT.ION keeps each description on one line: the limits are not its own.
    const bool limits = !DescriptIonCheck->isChecked();
    LimitLineLength->setEnabled(limits);
    LimitNumberLines->setEnabled(limits);
    // A spin box is live only when its format takes limits and its own check box is on. Options()
    // uses exactly this to decide whether a limit is set.
    MaxChars->setEnabled(limits && LimitLineLength->isChecked());
    MaxLines->setEnabled(limits && LimitNumberLines->isChecked());
}

TDescExportOptions TExportDescForm::Options() const
{
    TDescExportOptions o;
    // When neither of the first two buttons is checked, the format falls through to FILE_ID.DIZ.
    o.Format = DescriptIonCheck->isChecked() ? TDescFormat::DescriptIon
               : FilesBbsCheck->isChecked()  ? TDescFormat::FilesBbs
                                             : TDescFormat::FileIdDiz;
    o.Subfolders = SubfoldersCheck->isChecked();
    o.KeepExisting = KeepDescCheck->isChecked();
    // A disabled box leaves its field as TDescExportOptions starts it. For example, FILES.BBS with
    // only the line limit checked and set to 80 gives MaxChars 80 and leaves MaxLines untouched.
    if (MaxChars->isEnabled()) o.MaxChars = MaxChars->value();
    if (MaxLines->isEnabled()) o.MaxLines = MaxLines->value();
    return o;
}

void ExportDescriptionsToMedia(TGuiWorkspace& workspace, IBrowserLink& link,
                               const TCurrentItem& item, QWidget* parent)
{
    const std::optional<TDescExportTarget> target =
        PrepareDescriptionExport(workspace.Core(), item.Node);
    // Without a target, no dialog is shown and nothing is exported.
    if (!target) return;
    TExportDescForm dialog(target->ShownPath, parent);
    // The lambda captures workspace, link, item and the dialog by reference. This holds only
    // because the dialog lives in this scope for the whole of exec(). The properties window opens
    // over the export dialog.
    dialog.ShowProperties = [&] {
        ShowItemProperties(workspace, link, item.Node, item.File, &dialog);
    };
    if (dialog.exec() != QDialog::Accepted) return;
    // Options() is read after exec() returns, while the dialog object still exists.
    RunDescriptionExport(workspace.Core(), *target, dialog.Options());
}

} // namespace quorvex
