#pragma once
// The "Set Categories and Flags" dialog: the merged category and flag rows of the selected
// items' catalogs as check lists, drawn from the core's working state, which also stores the
// choice. Opened on a selection from the main window, the search results, the user list and
// the compare results.

#include "categories/CategoryAssignment.h"

#include <QDialog>

#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace quorvex
{

class IPrompt;

class TSetCatForm : public QDialog
{
    Q_OBJECT
public:
    TSetCatForm(std::vector<TItemRec*> items, IPrompt& prompt, QWidget* parent = nullptr);

    TCategoryAssignment& Assignment() { return m_assignment; }
    void SetupClick();
    void accept() override;

    QLabel* HeadingLabel = nullptr;
    QListWidget* CategoryList = nullptr;
    QListWidget* FlagList = nullptr;
    QLabel* NoteLabel = nullptr;
    QPushButton* SetupBtn = nullptr;
    QPushButton* OkBtn = nullptr;

private:
    void Fill();

    TCategoryAssignment m_assignment;
    bool m_filling = false;
};

struct TSetCategoryOutcome {
    bool Changed = false;        // items were changed: the lists showing them repaint
    bool SetupRequested = false; // the caller opens "Categories Setup" next
};

// Runs the dialog on the items (modal), after the question for catalogs that define nothing.
TSetCategoryOutcome RunSetCategories(std::vector<TItemRec*> items, IPrompt& prompt,
                                     QWidget* parent);

} // namespace quorvex
