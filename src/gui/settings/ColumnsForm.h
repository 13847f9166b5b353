#pragma once
// "Columns Setup": the order of a list's columns and which of them are shown, for each of the
// item lists; changes reach the list's view on Apply or OK.

#include "config/ColumnLayouts.h"

#include <QDialog>

#include <map>
#include <set>
#include <vector>

class QComboBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace quorvex
{

class TColumnViews;

class TColumnsForm : public QDialog
{
    Q_OBJECT
public:
    TColumnsForm(TColumnViews& views, QWidget* parent = nullptr);

    // Selects the list and fills the check list from its view, changes cleared.
    void Activate(int list);
    int CurrentList() const { return m_list; }
    bool Changed() const { return m_changed; }
    const TColumnLayout& PendingLayout() const { return m_layout; }

    QComboBox* ListCombo = nullptr;
    QListWidget* ColumnList = nullptr;
    QPushButton* UpBtn = nullptr;
    QPushButton* DownBtn = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* ApplyBtn = nullptr;
    QPushButton* RevertBtn = nullptr;

private:
    void Fill();
    void Move(int step);
    void ItemChanged(QListWidgetItem* item);
    void ApplyPending();
    void Revert();
    void SetChanged(bool changed);

    TColumnViews& m_views;
    int m_list = clDisks;
    TColumnLayout m_layout;
    std::vector<int> m_positions; // check list entry -> display position in the layout
    bool m_changed = false;
    bool m_filling = false;
    // Each list's layout as the dialog first showed it, and the lists applied since, so that
    // Revert can still undo an Apply.
    std::map<int, TColumnLayout> m_before;
    std::set<int> m_applied;
};

} // namespace quorvex
