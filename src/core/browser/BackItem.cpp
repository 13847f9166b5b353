/*
 * Builds the ".." folder record once, then refreshes its date and its "Back to" description for
 * each folder shown.
 */
#include "browser/BackItem.h"

#include "catalog/ItemRoutines.h"

namespace quorvex
{

TBackItem::TBackItem()
{
    // The node and the record point at each other, so code moving from record to node works as it
    // does for real items. The node is never given a tree, which is what IsBackItem tests.
    m_node.Text = "..";
    m_node.Data = &m_rec;
    m_rec.KindFlags = ikFolder;
    m_rec.Attr = faDirectory;
    m_rec.Node = &m_node;
}

void TBackItem::Prepare(TTreeNode* shownFolder)
{
    auto* folder = shownFolder ? AsFolder(shownFolder->Data) : nullptr;
    // Modified is 0 when there is no shown folder.
    m_rec.Modified = folder ? folder->Modified : 0;
    TTreeNode* parent = shownFolder ? shownFolder->Parent() : nullptr;
    if (parent && AsFolder(parent->Data))
        m_rec.Description.Assign("Back to " + parent->Text + " (folder)");
    else if (parent && AsDisk(parent->Data))
        m_rec.Description.Assign("Back to root of " + parent->Text);
    else
        m_rec.Description.Reset();
}

} // namespace quorvex
