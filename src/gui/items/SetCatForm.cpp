/*
 * Runs a modal dialog with two check lists, categories and flags, whose rows and check states come
 * from a TCategoryAssignment that the dialog owns. A click on a row is passed to the assignment,
 * which updates its working state, and Fill then redraws both lists from that state. The m_filling
 * flag stops the itemChanged signals raised by that redraw from counting as new clicks. OK is
 * enabled only while the assignment reports a change, and the assignment decides whether OK or the
 * setup button may close the dialog. RunSetCategories builds the form, lets the assignment check
 * the catalogs' definitions first, and reads the outcome back from it.
 */
#include "gui/items/SetCatForm.h"

#include "browser/DisplayText.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvex
{

namespace
{

// Grayed maps to PartiallyChecked, and any value other than Checked or Grayed shows as unchecked.
Qt::CheckState CheckStateOf(TCheck check)
{
    return check == TCheck::Checked  ? Qt::Checked
           : check == TCheck::Grayed ? Qt::PartiallyChecked
                                     : Qt::Unchecked;
}

// Rows are matched to list items by position, so the items are rebuilt only when the row count
// differs. Otherwise only the check states are set, which keeps the list's selection and scroll
// position after a click.
void FillList(QListWidget* list, const std::vector<TAssignRow>& rows, const char* emptyText)
{
    // With no rows, one placeholder line that cannot be selected or checked is shown, and the list
    // is disabled. The count test stops a later fill from adding a second placeholder.
    if (rows.empty()) {
        if (list->count() == 0) {
            auto* item = new QListWidgetItem(QString::fromLatin1(emptyText), list);
            item->setFlags(Qt::NoItemFlags);
        }
        list->setEnabled(false);
        return;
    }
    if (list->count() != int(rows.size())) {
        list->clear();
        for (const TAssignRow& row : rows) {
            // The "* " prefix marks a row flagged Partial, which is what the note label under the
            // lists explains.
            auto* item = new QListWidgetItem(
                (row.Partial ? QStringLiteral("* ") : QString()) + DisplayText(row.Name), list);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        }
    }
    // This loop runs on every fill, for new and kept items alike, so the checks always follow the
    // rows. For example, rows with states [Checked, Grayed] show as checked and partially checked.
    for (size_t i = 0; i < rows.size(); ++i)
        list->item(int(i))->setCheckState(CheckStateOf(rows[i].State));
}

} // namespace

TSetCatForm::TSetCatForm(std::vector<TItemRec*> items, IPrompt& prompt, QWidget* parent)
    : QDialog(parent), m_assignment(std::move(items), prompt)
{
    setObjectName("SetCatForm");
    setWindowTitle("Set Categories and Flags");

    HeadingLabel = new QLabel(m_assignment.Heading());
    HeadingLabel->setObjectName("HeadingLabel");
    CategoryList = new QListWidget;
    CategoryList->setObjectName("CategoryList");
    FlagList = new QListWidget;
    FlagList->setObjectName("FlagList");
    auto* categoryLabel = new QLabel("C&ategory:");
    categoryLabel->setBuddy(CategoryList);
    auto* flagLabel = new QLabel("&Flags:");
    flagLabel->setBuddy(FlagList);
    NoteLabel = new QLabel("* Category or flag is not\n   available for all items");
    NoteLabel->setObjectName("NoteLabel");

    SetupBtn = new QPushButton("&Setup Categories");
    SetupBtn->setObjectName("SetupBtn");
    // Not auto-default, so Enter never presses this button, even while it has the focus; Enter
    // goes to OK instead.
    SetupBtn->setAutoDefault(false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    OkBtn = buttons->button(QDialogButtonBox::Ok);
    OkBtn->setObjectName("OkBtn");
    // OK goes through the accept override, which lets the assignment refuse to close.
    connect(buttons, &QDialogButtonBox::accepted, this, &TSetCatForm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TSetCatForm::reject);
    connect(SetupBtn, &QPushButton::clicked, this, &TSetCatForm::SetupClick);

    auto* lists = new QGridLayout;
    lists->addWidget(categoryLabel, 0, 0);
    lists->addWidget(flagLabel, 0, 1);
    lists->addWidget(CategoryList, 1, 0);
    lists->addWidget(FlagList, 1, 1);
    lists->setColumnStretch(0, 3);
    lists->setColumnStretch(1, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(SetupBtn);
    bottom->addStretch();
    bottom->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(HeadingLabel);
    layout->addLayout(lists, 1);
    layout->addWidget(NoteLabel);
    layout->addLayout(bottom);

    // Fill sets check states, and each of those emits itemChanged. Without this guard every redraw
    // would be taken as one more click.
    connect(CategoryList, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (m_filling) return;
        // Both lists and the OK button are redrawn after the click, because Fill rebuilds
        // everything from the assignment's state.
        m_assignment.ClickCategory(CategoryList->row(item));
        Fill();
    });
    connect(FlagList, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (m_filling) return;
        m_assignment.ClickFlag(FlagList->row(item));
        Fill();
    });
    Fill();
    // Whether the note is shown is decided once, at construction, and is not changed by later
    // clicks.
    NoteLabel->setVisible(m_assignment.NoteShown());
    resize(460, 330);
}

void TSetCatForm::Fill()
{
    m_filling = true;
    FillList(CategoryList, m_assignment.CategoryRows(), NoCategoriesText);
    FillList(FlagList, m_assignment.FlagRows(), NoFlagsText);
    OkBtn->setEnabled(m_assignment.Changed());
    m_filling = false;
}

void TSetCatForm::SetupClick()
{
    // When the assignment grants the request, the dialog closes through QDialog::reject and so
    // bypasses the accept override. The caller learns of the request through SetupRequested.
    if (m_assignment.RequestSetup()) QDialog::reject();
}

void TSetCatForm::accept()
{
    // The dialog closes only when the assignment's Accept returns true; otherwise it stays open.
    if (m_assignment.Accept()) QDialog::accept();
}

TSetCategoryOutcome RunSetCategories(std::vector<TItemRec*> items, IPrompt& prompt, QWidget* parent)
{
    TSetCatForm form(std::move(items), prompt, parent);
    TCategoryAssignment& assignment = form.Assignment();
    // The dialog is shown only when CheckDefinitions returns true. In either case the outcome is
    // read from the assignment, and Changed is true when at least one item was changed.
    if (assignment.CheckDefinitions()) form.exec();
    return {assignment.ItemsChanged() > 0, assignment.SetupRequested()};
}

} // namespace quorvex
