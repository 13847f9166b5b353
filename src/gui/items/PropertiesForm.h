#pragma once
// "Properties": one page per kind of item (file, folder or archive, Disk, catalog) with what
// the catalog knows about it; the description, category and flags can be changed. The texts
// come from core (properties/PropertiesPages.h); this window lays them out and stores the
// user's changes through core.

#include "catalog/ItemRecords.h"

#include <QDialog>

#include <array>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace quorvex
{

class IBrowserLink;
class TAdvDiskForm;
class TIconImages;
class TTreeNode;
class TWorkspace;

// The category list, "&Flags" and "&Edit" of a file or folder page.
struct TCategoryControls {
    QComboBox* List = nullptr;
    QPushButton* FlagsBtn = nullptr;
    QPushButton* EditBtn = nullptr;
    QMenu* FlagsMenu = nullptr;
    std::array<QAction*, 3> Flags{}; // null for a flag without a name
    int ShownRow = 0;                // the row shown at first, for the item's own number
    uint8_t Original = 0;            // the item's category byte when the page was filled
};

class TPropertiesForm : public QDialog
{
    Q_OBJECT
public:
    // node: the item's node (for a file the folder or Disk holding it); file: the file.
    // link: told when the categories were changed; may be null.
    TPropertiesForm(TWorkspace& workspace, TIconImages& icons, IBrowserLink* link, TTreeNode* node,
                    TFileRec* file, QWidget* parent = nullptr);
    // The medium the add dialog read, from drive: its Disk page alone; nothing is stored.
    // matchingDisk: the catalogued Disk it is taken for, or null.
    TPropertiesForm(TWorkspace& workspace, TIconImages& icons, const TDiskRec& medium,
                    const QString& drive, TTreeNode* matchingDisk, QWidget* parent = nullptr);
    ~TPropertiesForm() override;

    // After "&OK": stores the descriptions, categories and flags the user changed; the
    // records that changed.
    std::vector<TItemRec*> StoreChanges();
    // Whether "&OK" has anything to store.
    bool HasChanges() const;
    // The category byte the controls of a file or folder page say.
    static uint8_t ChosenCategoryByte(const TCategoryControls& controls);
    void AdvancedClick();
    TAdvDiskForm* AdvancedForm() const { return m_advanced; }

    QTabWidget* Pages = nullptr;
    QPlainTextEdit* Memo1 = nullptr; // file
    QPlainTextEdit* Memo2 = nullptr; // folder or archive
    QPlainTextEdit* Memo3 = nullptr; // Disk
    QPlainTextEdit* Memo4 = nullptr; // catalog
    TCategoryControls Category1;     // file
    TCategoryControls Category2;     // folder or archive
    QPushButton* AdvancedBtn = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

public slots:
    // While a search walks the catalogs nothing is stored: the user is told and the window
    // stays open.
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Build();
    QWidget* ItemPage(TItemRec* rec, bool file, QPlainTextEdit*& memo, TCategoryControls& category);
    QWidget* DiskPageWidget();
    QWidget* CatalogPageWidget();
    QPlainTextEdit* Memo(const QString& text, bool editable, int maxCharacters);
    void FillCategories(TCategoryControls& controls, uint8_t categoryByte);
    void EditCategories();
    static bool Changed(const QPlainTextEdit* memo);

    TWorkspace& m_workspace;
    TIconImages& m_icons;
    IBrowserLink* m_link = nullptr;
    TTreeNode* m_node = nullptr;
    TFileRec* m_file = nullptr;
    const TDiskRec* m_medium = nullptr;
    QString m_drive;
    TTreeNode* m_matchingDisk = nullptr;
    TAdvDiskForm* m_advanced = nullptr;
    QWidget* m_firstMemo = nullptr;
};

} // namespace quorvex
