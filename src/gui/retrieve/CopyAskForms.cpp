/*
 * Builds the two modal questions a copy asks. The first is a warning that lists selected items
 * missing from the medium, with Continue and Abort. The second is a replace prompt that shows the
 * existing and the incoming item, with Yes, No, Cancel and a don't-ask-again box. Each form has a
 * static helper that constructs it, runs it modally and turns the outcome into the caller's
 * answer; the widgets are public members so callers can reach them. Both forms share the warning
 * icon and wrapped-label helpers.
 */
#include "gui/retrieve/CopyAskForms.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace quorvex
{

namespace
{

QLabel* IconLabel(QWidget* owner, QStyle::StandardPixmap which)
{
    auto* label = new QLabel;
    // The icon is sized by the style's message-box metric, so it matches the platform's standard
    // message boxes.
    const int size = owner->style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
    label->setPixmap(owner->style()->standardIcon(which).pixmap(size, size));
    // Top alignment keeps the icon beside the first line of text when the text wraps onto several
    // lines.
    label->setAlignment(Qt::AlignTop);
    return label;
}

QLabel* WrappedLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

} // namespace

TCopyMissingForm::TCopyMissingForm(const QStringList& missing, QWidget* parent) : QDialog(parent)
{
    setObjectName("CopyMissingForm");
    setWindowTitle("Missing Files or Folders");
    auto* texts = new QVBoxLayout;
    texts->addWidget(WrappedLabel(
        "Some of selected files or folders were not found on the current media, as stated in "
        "the catalog. You should update catalog data for this media."));
    texts->addWidget(WrappedLabel("If you proceed with copying, these items will be skipped."));
    auto* top = new QHBoxLayout;
    top->addWidget(IconLabel(this, QStyle::SP_MessageBoxWarning));
    top->addLayout(texts, 1);

    MissingList = new QListWidget;
    MissingList->addItems(missing);
    // The list only shows names; with no selection mode, clicks change nothing.
    MissingList->setSelectionMode(QAbstractItemView::NoSelection);
    ContinueBtn = new QPushButton("Continue");
    AbortBtn = new QPushButton("Abort");
    // Continue is the default button, so Enter proceeds with the copy.
    ContinueBtn->setDefault(true);
    connect(ContinueBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(AbortBtn, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ContinueBtn);
    buttons->addWidget(AbortBtn);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(new QLabel("Selected items missing on real media are:"));
    layout->addWidget(MissingList, 1);
    layout->addLayout(buttons);
    resize(480, 320);
}

bool TCopyMissingForm::AskContinue(const QStringList& missing, QWidget* parent)
{
    TCopyMissingForm form(missing, parent);
    // Only Continue calls accept. Abort, Escape and closing the window all reject, which gives
    // false.
    return form.exec() == QDialog::Accepted;
}

TOverwriteAskForm::TOverwriteAskForm(const TOverwriteItem& existing, bool folder,
                                     const TOverwriteItem& incoming, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("OverwriteAskForm");
    setWindowTitle("Replace Item?");
    (void)folder; // the details say "folder"
    ExistingName = new QLabel(existing.Name);
    ExistingDetails = new QLabel(existing.Details);
    NewName = new QLabel(incoming.Name);
    NewDetails = new QLabel(incoming.Details);
    // Both names are bold, wrap, and can be selected with the mouse for copying.
    for (QLabel* name : {ExistingName, NewName}) {
        name->setWordWrap(true);
        name->setTextInteractionFlags(Qt::TextSelectableByMouse);
        QFont bold = name->font();
        bold.setBold(true);
        name->setFont(bold);
    }
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("Item with the same name already exists at destination."), 0, 0, 1,
                    2);
    grid->addWidget(new QLabel("May program replace item:"), 1, 0, 1, 2);
    grid->addWidget(ExistingName, 2, 1);
    grid->addWidget(ExistingDetails, 3, 1);
    grid->addWidget(new QLabel("with new item:"), 4, 0, 1, 2);
    grid->addWidget(NewName, 5, 1);
    grid->addWidget(NewDetails, 6, 1);
    // Column 0 is empty below the captions, so this width indents the names and details placed in
    // column 1.
    grid->setColumnMinimumWidth(0, 16);
    grid->setColumnStretch(1, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(IconLabel(this, QStyle::SP_MessageBoxWarning));
    top->addLayout(grid, 1);

    DontAskCheck = new QCheckBox("Do not ask this again, assume the same answer next time");
    YesBtn = new QPushButton("&Yes");
    NoBtn = new QPushButton("&No");
    CancelBtn = new QPushButton("Cancel");
    // Yes and No both accept the dialog and are told apart by the stored answer. Cancel rejects
    // and leaves m_answer at its initial Cancel.
    connect(YesBtn, &QPushButton::clicked, this, [this] {
        m_answer = TOverwriteReply::Yes;
        accept();
    });
    connect(NoBtn, &QPushButton::clicked, this, [this] {
        m_answer = TOverwriteReply::No;
        accept();
    });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(YesBtn);
    buttons->addWidget(NoBtn);
    buttons->addWidget(CancelBtn);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DontAskCheck);
    layout->addLayout(buttons);
    // Yes is both default and focused, so Enter replaces the item.
    YesBtn->setDefault(true);
    YesBtn->setFocus();
    setMinimumWidth(420);
}

TOverwriteReply TOverwriteAskForm::Reply() const
{
    // The don't-ask flag counts only for Yes or No. A cancelled dialog with the box ticked still
    // returns false for it, so Cancel is never remembered.
    return {m_answer, m_answer != TOverwriteReply::Cancel && DontAskCheck->isChecked()};
}

TOverwriteReply TOverwriteAskForm::Ask(const TOverwriteItem& existing, bool folder,
                                       const TOverwriteItem& incoming, QWidget* parent)
{
    TOverwriteAskForm form(existing, folder, incoming, parent);
    // The exec result is not needed, because Reply reads the answer the buttons stored. Closing
    // the window leaves the answer at Cancel.
    form.exec();
    return form.Reply();
}

} // namespace quorvex
