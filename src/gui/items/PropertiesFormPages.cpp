// The pages of the properties window: a grid of captions and values under the item's picture
// and name, the description editor, and the category controls of files and folders.
#include "gui/items/PropertiesForm.h"

#include "gui/common/IconImages.h"
#include "gui/common/PlainTextLimit.h"
#include "gui/common/SlotFont.h"
#include "gui/common/TextEditMenu.h"

#include "browser/IconList.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"
#include "config/Options.h"
#include "properties/PropertiesPages.h"
#include "workspace/Workspace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvex
{

namespace
{

// Captions in the first column, values in the second; lines between the groups.
class TRows
{
public:
    // Column 1 stretches, so the values take the spare width.
    explicit TRows(QGridLayout* grid) : m_grid(grid) { m_grid->setColumnStretch(1, 1); }

    // Value labels are selectable with the mouse so they can be copied. The label is returned so
    // the caller can change it later.
    QLabel* Add(const QString& caption, const QString& value)
    {
        auto* label = new QLabel(value);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        Add(caption, label);
        return label;
    }
    void Add(const QString& caption, QWidget* value)
    {
        auto* captionLabel = new QLabel(caption);
        // The caption is aligned to the top so it stays level with the first line of a value that
        // wraps.
        m_grid->addWidget(captionLabel, m_row, 0, Qt::AlignLeft | Qt::AlignTop);
        // m_row moves on with every Add and Span, so rows appear in the order they are added.
        m_grid->addWidget(value, m_row++, 1);
    }
    // A spanning row covers both columns.
    void Span(QWidget* widget) { m_grid->addWidget(widget, m_row++, 0, 1, 2); }
    void Span(QLayout* layout) { m_grid->addLayout(layout, m_row++, 0, 1, 2); }
    void Separator()
    {
        auto* line = new QFrame;
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        Span(line);
    }

private:
    QGridLayout* m_grid;
    int m_row = 0;
};

// Builds the header row: the icon drawn at 32 pixels inside a fixed 36-pixel box, then the name in
// bold, wrapping and selectable.
QLayout* Header(const QIcon& icon, const QString& name)
{
    auto* picture = new QLabel;
    picture->setObjectName("IconImage");
    picture->setPixmap(icon.pixmap(32, 32));
    picture->setFixedSize(36, 36);
    auto* text = new QLabel(name);
    text->setObjectName("NameLabel");
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setWordWrap(true);
    QFont font = text->font();
    font.setBold(true);
    text->setFont(font);
    auto* row = new QHBoxLayout;
    row->addWidget(picture);
    row->addSpacing(8);
    row->addWidget(text, 1);
    return row;
}

// A box that shows a state the user cannot change here, drawn as clearly as any other.
QCheckBox* ShownBox(const QString& caption, bool checked)
{
    auto* box = new QCheckBox(caption);
    box->setChecked(checked);
    // The box ignores the mouse and takes no focus instead of being disabled. That way it is not
    // greyed out but still cannot be toggled.
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

// The grid is handed back through the reference for the caller to fill. It belongs to the page
// widget it is installed on.
QWidget* PageWidget(QGridLayout*& grid)
{
    auto* page = new QWidget;
    grid = new QGridLayout(page);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(5);
    return page;
}

} // namespace

// Every description editor on every page is made here. maxCharacters 0 means no limit.
QPlainTextEdit* TPropertiesForm::Memo(const QString& text, bool editable, int maxCharacters)
{
    auto* memo = new QPlainTextEdit;
    // The font is the one the options name for property descriptions, passed through SlotFont
    // together with the editor's own font.
    memo->setFont(SlotFont(m_workspace.Options().EffectiveFont(fsPropertiesDesc), memo->font()));
    memo->setPlainText(text);
    // The stored text is read back from the editor rather than taken from text, so Changed()
    // compares the editor's text with itself.
    memo->setProperty("shownText", memo->toPlainText());
    memo->setReadOnly(!editable);
    // Tab moves to the next control instead of inserting a tab character.
    memo->setTabChangesFocus(true);
    if (maxCharacters > 0) LimitPlainText(memo, maxCharacters);
    AttachTextEditMenu(memo);
    memo->setMinimumHeight(70);
    // The first editor made, which belongs to the first page built, is the one showEvent focuses.
    if (!m_firstMemo) m_firstMemo = memo;
    return memo;
}

QWidget* TPropertiesForm::ItemPage(TItemRec* rec, bool file, QPlainTextEdit*& memo,
                                   TCategoryControls& category)
{
    // A file page is built from the file record with the icon list. A folder page is built from
    // the record's node.
    const TItemPage page = file ? FilePage(AsFile(rec), &m_icons.List()) : FolderPage(rec->Node);
    QGridLayout* grid = nullptr;
    QWidget* widget = PageWidget(grid);
    widget->setObjectName(file ? "FilePage" : "FolderPage");
    TRows rows(grid);
    rows.Span(Header(m_icons.Icon(ItemImage(rec, m_icons.List())), page.Name));
    rows.Separator();
    rows.Add(file ? "File Type:" : "Type:", page.TypeText);
    rows.Add(page.SizeCaption, page.SizeText);
    rows.Separator();
    rows.Add(page.FirstCaption, page.FirstText);
    rows.Add("Last Modified on:", page.ModifiedText);
    rows.Add(page.LastCaption, page.LastText);
    rows.Separator();
    rows.Add("Disk Name:", page.DiskName);
    rows.Add("Location on Disk:", page.Location);
    auto* attributes = new QHBoxLayout;
    // The attribute boxes only show the bits of page.Attr; nothing here writes them back.
    attributes->addWidget(ShownBox("Archive", page.Attr & faArchive));
    attributes->addWidget(ShownBox("Hidden", page.Attr & faHidden));
    attributes->addWidget(ShownBox("System", page.Attr & faSysFile));
    attributes->addWidget(ShownBox("Read-Only", page.Attr & faReadOnly));
    attributes->addStretch(1);
    auto* attributeBox = new QWidget;
    attributeBox->setLayout(attributes);
    attributes->setContentsMargins(0, 0, 0, 0);
    rows.Add("Attributes:", attributeBox);
    rows.Separator();

    // File and folder descriptions have no length limit here.
    memo = Memo(page.Description, true, 0);
    memo->setObjectName(file ? "Memo1" : "Memo2");
    auto* caption = new QLabel(page.DescriptionCaption);
    caption->setBuddy(memo);
    rows.Span(caption);
    rows.Span(memo);
    // The row just added, the editor, gets the stretch, so it grows with the window. The category
    // row added after it keeps its natural height.
    grid->setRowStretch(grid->rowCount() - 1, 1);

    category.List = new QComboBox;
    category.List->setObjectName(file ? "CategoryList1" : "CategoryList2");
    category.List->setMinimumWidth(160);
    category.FlagsBtn = new QPushButton("&Flags");
    category.FlagsBtn->setObjectName(file ? "FlagsBtn1" : "FlagsBtn2");
    // The menu is a child of the button, so it goes when the button does. setMenu makes the button
    // drop the menu down.
    category.FlagsMenu = new QMenu(category.FlagsBtn);
    category.FlagsBtn->setMenu(category.FlagsMenu);
    category.EditBtn = new QPushButton("&Edit");
    category.EditBtn->setObjectName(file ? "EditBtn1" : "EditBtn2");
    // The Edit buttons on both pages lead to the same EditCategories, which refills both pages.
    connect(category.EditBtn, &QPushButton::clicked, this, [this] { EditCategories(); });
    auto* categoryLabel = new QLabel("&Category:");
    categoryLabel->setBuddy(category.List);
    auto* categoryRow = new QHBoxLayout;
    categoryRow->addWidget(categoryLabel);
    categoryRow->addWidget(category.List, 1);
    categoryRow->addWidget(category.FlagsBtn);
    categoryRow->addWidget(category.EditBtn);
    rows.Span(categoryRow);
    // Called last, after the list and menu exist, because FillCategories writes into both.
    FillCategories(category, page.CategoryByte);
    return widget;
}

void TPropertiesForm::FillCategories(TCategoryControls& controls, uint8_t categoryByte)
{
    // Original is reset on every fill, so after EditCategories the comparison is made against the
    // item's new byte.
    controls.Original = categoryByte;
    controls.List->clear();
    const TCatalogRec* catalog = OwningCatalogRec(m_node);
    const bool any = catalog && !catalog->Categories.empty();
    // Without a catalog or any categories, the list has a single row with number 0 and is
    // disabled.
    if (!any) {
        controls.List->addItem("(no categories defined)", 0);
    } else {
        controls.List->addItem("(none)", 0);
        // Rows follow the order of the catalog's Categories, each carrying its number as item
        // data.
        for (const auto& [name, number] : catalog->Categories)
            controls.List->addItem(QString::fromStdString(name), int(number));
    }
    // An unknown number shows row 0 but stays in Original. For example, with byte 0x27 and no
    // category 7, "(none)" is shown, and the byte stays 0x27 unless the user picks another row.
    const int row = controls.List->findData(int(categoryByte & 0x1F));
    controls.ShownRow = row >= 0 ? row : 0;
    controls.List->setCurrentIndex(controls.ShownRow);
    controls.List->setEnabled(any);

    // Clearing the menu deletes the actions it owns, so each Flags entry is set to null before it
    // may be refilled.
    controls.FlagsMenu->clear();
    bool named = false;
    for (int n = 0; n < 3; ++n) {
        controls.Flags[size_t(n)] = nullptr;
        // A flag whose name is null gets no menu entry, and its Flags slot stays null.
        if (!catalog || catalog->FlagNames[size_t(n)].IsNull()) continue;
        QAction* flag = controls.FlagsMenu->addAction(
            QString::fromStdString(catalog->FlagNames[size_t(n)].Str()));
        flag->setCheckable(true);
        // Flag n sits at bit 0x20 << n, which gives 0x20, 0x40 and 0x80 for flags 0 to 2.
        flag->setChecked(categoryByte & (0x20 << n));
        controls.Flags[size_t(n)] = flag;
        named = true;
    }
    // With no named flag the Flags button is disabled.
    controls.FlagsBtn->setEnabled(named);
}

QWidget* TPropertiesForm::DiskPageWidget()
{
    // Medium mode describes the medium read from m_drive, set against matchingDisk. Otherwise the
    // page describes the Disk that owns m_node.
    TTreeNode* diskNode = m_medium ? nullptr : OwningDisk(m_node);
    const TDiskPage page =
        m_medium ? MediumPage(*m_medium, m_drive, m_matchingDisk) : DiskPage(diskNode);
    const TDiskRec& disk = m_medium ? *m_medium : *AsDisk(diskNode->Data);
    QGridLayout* grid = nullptr;
    QWidget* widget = PageWidget(grid);
    widget->setObjectName("DiskPage");
    TRows rows(grid);
    rows.Span(Header(m_icons.Icon(GetDriveIcon(disk.MediaType, disk.KindFlags)), page.Name));
    rows.Separator();
    rows.Add("Volume Label:", page.Label);
    rows.Add("Media Type:", page.MediaType);
    rows.Add("Serial No.:", page.Serial);
    rows.Separator();
    rows.Add("Total Capacity:", page.Capacity);
    rows.Add("Free Space:", page.Free);
    rows.Span(ShownBox("Volume is Compressed", page.Compressed));
    if (page.HasVirtualRoot) rows.Add("Virtual Root Folder:", page.VirtualRoot);
    rows.Separator();
    rows.Add("Catalog Name:", page.CatalogName);
    rows.Add("Updated in Catalog:", page.Updated);
    // Whether the Disk description can be edited comes from the page. Its length is capped at
    // MaxStoredString characters.
    Memo3 = Memo(page.Description, page.Editable, int(MaxStoredString));
    Memo3->setObjectName("Memo3");
    auto* caption = new QLabel("Disk D&escription:");
    caption->setBuddy(Memo3);
    rows.Span(caption);
    rows.Span(Memo3);
    grid->setRowStretch(grid->rowCount() - 1, 1);
    // AdvancedBtn exists only when a Disk page was built. AdvancedClick is reached only through
    // this button.
    AdvancedBtn = new QPushButton("Advanced >>");
    AdvancedBtn->setObjectName("AdvancedBtn");
    connect(AdvancedBtn, &QPushButton::clicked, this, [this] { AdvancedClick(); });
    auto* advancedRow = new QHBoxLayout;
    advancedRow->addStretch(1);
    advancedRow->addWidget(AdvancedBtn);
    rows.Span(advancedRow);
    return widget;
}

QWidget* TPropertiesForm::CatalogPageWidget()
{
    const TCatalogPage page = CatalogPage(m_node);
    QGridLayout* grid = nullptr;
    QWidget* widget = PageWidget(grid);
    widget->setObjectName("CatalogPage");
    TRows rows(grid);
    rows.Span(Header(m_icons.Icon(siCatalog), page.Name));
    rows.Separator();
    // The number of class rows depends on what CatalogPage returns.
    for (const TPropertyRow& row : page.Classes)
        rows.Add(row.Caption, row.Value);
    rows.Separator();
    rows.Add("Disks in Catalog:", page.Disks);
    rows.Add("Total Storage Space:", page.Storage);
    rows.Add("Total Used Space:", page.Used);
    rows.Add("Total Files:", page.Files);
    rows.Add("Total Folders:", page.Folders);
    rows.Separator();
    // The catalog description is always editable and is capped at MaxStoredString characters.
    Memo4 = Memo(page.Description, true, int(MaxStoredString));
    Memo4->setObjectName("Memo4");
    auto* caption = new QLabel("Catalog D&escription:");
    caption->setBuddy(Memo4);
    rows.Span(caption);
    rows.Span(Memo4);
    grid->setRowStretch(grid->rowCount() - 1, 1);
    return widget;
}

} // namespace quorvex
