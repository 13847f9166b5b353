/*
 * Implements the properties window in two modes. With m_medium set it shows a single Disk page for
 * a medium read from a drive and stores nothing; otherwise it shows the pages PagesFor chooses for
 * a node and file. Each editor records the text it first showed, and each category row records the
 * byte it was filled from. HasChanges and StoreChanges compare the controls against these.
 * accept() holds the window open while a search blocks catalog updates. The advanced Disk window
 * stays open beside the form, tracked through m_advanced and cleared when that window is
 * destroyed.
 */
#include "gui/items/PropertiesForm.h"

#include "gui/items/AdvDiskForm.h"
#include "gui/common/BrowserLink.h"
#include "gui/items/CategoriesForm.h"
#include "gui/common/IconImages.h"

#include "browser/DisplayText.h"
#include "browser/IconList.h"
#include "catalog/CatalogErrors.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"
#include "platform/Prompt.h"
#include "properties/DescriptionEdit.h"
#include "properties/PropertiesPages.h"
#include "search/SearchGuard.h"
#include "workspace/Workspace.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace quorvex
{

TPropertiesForm::TPropertiesForm(TWorkspace& workspace, TIconImages& icons, IBrowserLink* link,
                                 TTreeNode* node, TFileRec* file, QWidget* parent)
    : QDialog(parent), m_workspace(workspace), m_icons(icons), m_link(link), m_node(node),
      m_file(file)
{
    Build();
}

TPropertiesForm::TPropertiesForm(TWorkspace& workspace, TIconImages& icons, const TDiskRec& medium,
                                 const QString& drive, TTreeNode* matchingDisk, QWidget* parent)
    : QDialog(parent), m_workspace(workspace), m_icons(icons), m_medium(&medium), m_drive(drive),
      m_matchingDisk(matchingDisk)
{
    Build();
}

// Disconnecting first keeps the destroyed handler, which touches m_advanced and AdvancedBtn, from
// running while the form itself is being taken down.
TPropertiesForm::~TPropertiesForm()
{
    // The advanced window goes first, while the button it gives back is still there.
    if (m_advanced) {
        m_advanced->disconnect(this);
        delete m_advanced;
    }
}

void TPropertiesForm::Build()
{
    setObjectName("PropertiesForm");
    setWindowTitle("Properties");
    Pages = new QTabWidget;
    Pages->setObjectName("Pages");
    // Medium mode shows only the Disk page. Item mode adds the pages in the order PagesFor returns
    // them.
    if (m_medium) {
        Pages->addTab(DiskPageWidget(), "Disk info");
    } else {
        for (const TPropertiesPage page : PagesFor(m_node, m_file)) {
            switch (page) {
            case TPropertiesPage::File:
                // ItemPage fills Memo1 and Category1 through its reference parameters; the folder
                // page below fills Memo2 and Category2 the same way.
                Pages->addTab(ItemPage(m_file, true, Memo1, Category1), "Properties");
                break;
            case TPropertiesPage::Folder:
                // The tab title depends on whether the folder record carries the ifArchive flag.
                Pages->addTab(ItemPage(m_node->Data, false, Memo2, Category2),
                              ItemIs(m_node->Data, ifArchive) ? "Archive file" : "Folder info");
                break;
            case TPropertiesPage::Disk:
                Pages->addTab(DiskPageWidget(), "Disk info");
                break;
            case TPropertiesPage::Catalog:
                Pages->addTab(CatalogPageWidget(), "Catalog info");
                break;
            }
        }
    }
    OKBtn = new QPushButton("&OK");
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton("Cancel");
    CancelBtn->setObjectName("CancelBtn");
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* v = new QVBoxLayout(this);
    v->addWidget(Pages, 1);
    v->addLayout(buttons);
    // The starting size is the size hint, but at least 440 by 560.
    resize(std::max(440, sizeHint().width()), std::max(560, sizeHint().height()));
}

void TPropertiesForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A show event the system sends, such as the window being restored, leaves the current tab and
    // focus as they were. Only the dialog's own show selects the first page and focuses the first
    // editor.
    if (event->spontaneous()) return;
    Pages->setCurrentIndex(0);
    if (m_firstMemo) m_firstMemo->setFocus();
}

bool TPropertiesForm::Changed(const QPlainTextEdit* memo)
{
    // A null or read-only editor never counts. The comparison is against the text as the editor
    // first showed it, so the editor's own adjustment of the text on loading is not taken for a
    // change.
    return memo && !memo->isReadOnly() && memo->toPlainText() != memo->property("shownText");
}

// The low five bits (0x1F) hold the category number and bits 5 to 7 hold the three flags. For
// example, take Original 0xA3 (category 3, flags 0x80 and 0x20). If the user picks a row whose
// number is 5, the byte becomes 0xA0 | 5 = 0xA5, and unchecking flag 0 clears 0x20 to give 0x85.
uint8_t TPropertiesForm::ChosenCategoryByte(const TCategoryControls& controls)
{
    // A number the list has no row for (a category deleted since) stays while the user leaves
    // the list alone; so do the bits of flags without a name.
    uint8_t byte = controls.Original;
    const int row = controls.List->currentIndex();
    if (row != controls.ShownRow)
        byte = uint8_t((byte & 0xE0) | (controls.List->itemData(row).toInt() & 0x1F));
    // A flag without an action, that is one with no name, keeps its bit from Original.
    for (int n = 0; n < 3; ++n) {
        const QAction* flag = controls.Flags[size_t(n)];
        if (!flag) continue;
        const uint8_t bit = uint8_t(0x20 << n);
        byte = flag->isChecked() ? uint8_t(byte | bit) : uint8_t(byte & ~bit);
    }
    return byte;
}

bool TPropertiesForm::HasChanges() const
{
    // In medium mode, or without a node, there is never anything to store.
    if (m_medium || !m_node) return false;
    for (const QPlainTextEdit* memo : {Memo1, Memo2, Memo3, Memo4})
        if (Changed(memo)) return true;
    for (const TCategoryControls* c : {&Category1, &Category2})
        if (c->List && ChosenCategoryByte(*c) != c->Original) return true;
    return false;
}

void TPropertiesForm::accept()
{
    // The search check is made only when there is something to store, so OK with no changes still
    // closes during a search. When the check refuses, the window stays open.
    if (HasChanges() && RefuseWhileSearching(m_workspace.Catalogs(), TSearchBlocked::UpdateCatalog))
        return;
    QDialog::accept();
}

std::vector<TItemRec*> TPropertiesForm::StoreChanges()
{
    std::vector<TItemRec*> changed;
    if (m_medium || !m_node) return changed;
    // Adds rec only when the store reported a change, and only once.
    auto note = [&](bool did, TItemRec* rec) {
        if (did && std::find(changed.begin(), changed.end(), rec) == changed.end())
            changed.push_back(rec);
    };
    auto storeText = [&](QPlainTextEdit* memo, TTreeNode* node, TFileRec* file) {
        if (Changed(memo))
            note(StoreDescription(node, file, StoredText(memo->toPlainText())),
                 ItemRecord(node, file));
    };
    // The file page's category is stored for m_file, and that file's record is the one noted.
    if (Category1.List)
        note(StoreCategoryByte(m_node, m_file, ChosenCategoryByte(Category1)), m_file);
    storeText(Memo1, m_node, m_file);
    if (Category2.List)
        note(StoreCategoryByte(m_node, nullptr, ChosenCategoryByte(Category2)), m_node->Data);
    // Memo1 and Memo2 need no null check, because Changed() is false for a null editor.
    storeText(Memo2, m_node, nullptr);
    // The Disk page's description goes to the Disk owning m_node, whichever item the window was
    // opened for.
    if (Memo3) storeText(Memo3, OwningDisk(m_node), nullptr);
    if (Memo4) storeText(Memo4, m_node, nullptr);
    return changed;
}

void TPropertiesForm::EditCategories()
{
    if (!m_node) return;
    TCategoriesForm form(m_workspace.Tree(), m_node, this);
    if (form.exec() != QDialog::Accepted) return;
    // The dialog may have renumbered or removed what the item had: the pages show it anew.
    if (Category1.List) FillCategories(Category1, m_file->CategoryByte);
    if (Category2.List) FillCategories(Category2, AsFolder(m_node->Data)->CategoryByte);
    // Only the catalog that owns the node is reported, and only when a link was given.
    if (m_link) m_link->DisksChanged(OwningCatalog(m_node));
}

void TPropertiesForm::AdvancedClick()
{
    // Only one advanced window at a time; the button is disabled as well while one is open.
    if (m_advanced) return;
    TTreeNode* diskNode = m_medium ? nullptr : OwningDisk(m_node);
    // In medium mode diskNode stays null and is passed on as null to AdvancedDiskInfo.
    const TDiskRec& disk = m_medium ? *m_medium : *AsDisk(diskNode->Data);
    const QString name = m_medium ? "Drive " + m_drive + ":" : DisplayText(diskNode->Text);
    TAdvancedDiskInfo info;
    try {
        info = AdvancedDiskInfo(disk, name, diskNode);
    } catch (const EInvalidCatalog& e) {
        m_workspace.Prompt().Inform("Load error", QString::fromUtf8(e.what()), TPromptIcon::Error);
        return;
    }
    m_advanced =
        new TAdvDiskForm(info, m_icons.Icon(GetDriveIcon(disk.MediaType, disk.KindFlags)), this);
    // Closing the window deletes it. Its destroyed signal then clears m_advanced and re-enables
    // the button.
    m_advanced->setAttribute(Qt::WA_DeleteOnClose);
    AdvancedBtn->setEnabled(false);
    connect(m_advanced, &QObject::destroyed, this, [this] {
        m_advanced = nullptr;
        AdvancedBtn->setEnabled(true);
    });
    m_advanced->show();
}

} // namespace quorvex
