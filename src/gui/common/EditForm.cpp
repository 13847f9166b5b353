/*
 * A modal dialog that asks for one line of text: the constructor builds the label, the edit and
 * OK/Cancel once, Run fills them in and runs the dialog, and the show and activation handlers
 * centre it and keep the focus in the edit.
 */
#include "gui/common/EditForm.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace quorvex
{

TEditForm::TEditForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("EditForm");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    TextLabel = new QLabel(this);
    TextEdit = new QLineEdit(this);
    TextEdit->setMinimumWidth(300);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(TextLabel);
    layout->addWidget(TextEdit);
    layout->addWidget(buttons);
    // The dialog takes the layout's own size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool TEditForm::Run(const QString& caption, const QString& label, QString& text)
{
    setWindowTitle(caption);
    TextLabel->setText(label);
    TextEdit->setText(text);
    TextEdit->selectAll();
    // On Cancel or close, text is left as the caller passed it.
    if (exec() != QDialog::Accepted) return false;
    text = TextEdit->text();
    return true;
}

void TEditForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centred on the available area of its screen, once the base class has shown it.
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    TextEdit->setFocus();
}

bool TEditForm::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) TextEdit->setFocus();
    return QDialog::event(event);
}

} // namespace quorvex
