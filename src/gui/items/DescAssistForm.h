#pragma once
// "Description Assistant": the item's description in an editor above, and below the
// description-like files found under the item on its medium, one of them shown, for the user
// to copy from. The list and the texts come from core (properties/DescriptionFile*.h).

#include "properties/DescriptionFileSearch.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSplitter;

namespace quorvex
{

class TGuiWorkspace;
class TTreeNode;
struct TFileRec;

class TDescAssistForm : public QDialog
{
    Q_OBJECT
public:
    TDescAssistForm(TGuiWorkspace& workspace, TTreeNode* node, TFileRec* file,
                    QWidget* parent = nullptr);
    ~TDescAssistForm() override;

    // After "&OK": stores the edited text when it differs from the item's; true when the item
    // changed.
    bool StoreDescription();
    // Looks for the medium without asking, and when it is there for the description files
    // (done once when the window first shows).
    void Open();
    void Search();
    void ShowFile();
    void GetFilesClick();
    bool Searched() const { return m_searched; }
    // Opened, and not in the middle of looking for the medium, searching or showing a file.
    bool Settled() const { return m_openDone && m_busy == 0; }
    const std::vector<TDescFileRow>& Rows() const { return m_rows; }

    QLabel* IconImage = nullptr;
    QLabel* NameLabel = nullptr;
    QPlainTextEdit* DescMemo = nullptr;
    QLabel* DescLabel = nullptr;
    QComboBox* FilesCombo = nullptr;
    QPushButton* SearchBtn = nullptr;
    QPlainTextEdit* FileMemo = nullptr;
    QCheckBox* ConvertCheck = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QSplitter* Splitter = nullptr;
    QWidget* LowerPanel = nullptr;

public slots:
    // While a search walks the catalogs nothing is stored: the user is told and the window
    // stays open.
    void accept() override;
    void reject() override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void UpdateControls();
    void RestorePosition();
    void SavePosition();

    TGuiWorkspace& m_workspace;
    TTreeNode* m_node;
    TFileRec* m_file;
    std::vector<TDescFileRow> m_rows;
    bool m_opened = false;
    bool m_openDone = false;
    int m_busy = 0;
    bool m_searched = false;
    bool m_filling = false;
    int m_lowerHeight = 0; // the lower panel's height kept from the last use; 0: none
};

} // namespace quorvex
