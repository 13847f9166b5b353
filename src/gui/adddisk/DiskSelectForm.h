#pragma once
// "Select Disk": the catalogued Disks that look like the inserted medium; the user picks the
// one to update or adds the medium as a new Disk.

#include "adddisk/AddDiskFlow.h"

#include <QDialog>

#include <functional>
#include <vector>

class QCheckBox;
class QPushButton;
class QTreeWidget;

namespace quorvex
{

class IPrompt;

class TIconImages;

class TDiskSelectForm : public QDialog
{
    Q_OBJECT
public:
    // With icons the rows show their disks' pictures as the main window's list does.
    explicit TDiskSelectForm(IPrompt& prompt, const std::vector<TTreeNode*>& disks,
                             TIconImages* icons = nullptr, QWidget* parent = nullptr);
    TDiskSelectAnswer Answer() const { return m_answer; }
    TTreeNode* SelectedDisk() const;
    // "Disk Properties" (also F4 and Alt+Enter): DiskProperties for the selected Disk, then the
    // list is drawn again.
    void ShowProperties();
    std::function<void(TTreeNode* disk)> DiskProperties;

    QTreeWidget* DiskList = nullptr;
    QPushButton* UpdateBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HintBtn = nullptr;
    QPushButton* AddNewBtn = nullptr;

    static QString HintText();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    IPrompt& m_prompt;
    void Finish(TDiskSelectAnswer::TKind kind);
    void ContextMenu(const QPoint& pos);
    void HeaderClicked(int column);
    void Refill();

    std::vector<TTreeNode*> m_disks;
    TIconImages* m_icons;
    TDiskSelectAnswer m_answer;
    int m_sortColumn = -1;
    bool m_sortReversed = false;
};

// "Change Serial Number?"
class TSerialAskForm : public QDialog
{
    Q_OBJECT
public:
    explicit TSerialAskForm(QWidget* parent = nullptr);
    TSerialAnswer Answer() const;

    QCheckBox* DontAskCheck = nullptr;
    QPushButton* YesBtn = nullptr;
    QPushButton* NoBtn = nullptr;

private:
    bool m_change = false;
};

} // namespace quorvex
