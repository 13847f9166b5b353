/*
 * Each node owns its children through unique_ptr, and only TCatalogTree, as a friend, changes
 * parent links and child lists. Every change is wrapped in the Observer's Before and After calls,
 * so a view sees the tree before and after each step. Deletion walks the subtree deepest first
 * through OnDeletion, which by default releases the node's records. Top-level nodes hang below the
 * invisible m_root.
 */
#include "catalog/TreeNode.h"

#include "catalog/CatalogContext.h"

#include "catalog/ItemRoutines.h"

#include <algorithm>
#include <unordered_map>

namespace quorvex
{

int TTreeNode::Index() const
{
    // The invisible root and any node without a parent count as index 0.
    if (!m_parent) return 0;
    const auto& siblings = m_parent->m_children;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    // Reached only when the node is not among its parent's children.
    return -1;
}

int TTreeNode::Level() const
{
    // Starts at -1 so top-level nodes, whose only ancestor is the invisible root, get 0; the root
    // itself gets -1.
    int level = -1;
    for (const TTreeNode* n = m_parent; n; n = n->m_parent)
        ++level;
    return level;
}

TTreeNode* TTreeNode::NextSibling() const
{
    if (!m_parent) return nullptr;
    // Index scans the siblings, so each call costs up to the number of siblings.
    const int i = Index();
    return i + 1 < m_parent->Count() ? m_parent->Child(i + 1) : nullptr;
}

bool TTreeNode::HasAsParent(const TTreeNode* ancestor) const
{
    for (const TTreeNode* n = this; n; n = n->m_parent)
        if (n == ancestor) return true;
    return false;
}

TCatalogTree::TCatalogTree(TCatalogContext& context) : m_context(context)
{
    m_root.m_tree = this;
    OnDeletion = [](TTreeNode* node) { ReleaseNodeRecords(node, true); };
}

TCatalogTree::~TCatalogTree()
{
    // Cleared first, so the observer is not called for the removals made while the tree is
    // destroyed; the records are still released through OnDeletion.
    Observer = nullptr;
    DeleteChildren(&m_root);
}

TTreeNode* TCatalogTree::AddChild(TTreeNode* parent, std::string text, TItemRec* data)
{
    if (!parent) parent = &m_root;
    auto node = std::make_unique<TTreeNode>();
    node->Text = std::move(text);
    node->Data = data;
    node->m_parent = parent;
    node->m_tree = this;
    // The index announced is where the node will land: the current child count.
    if (Observer) Observer->BeforeInsert(parent, parent->Count());
    parent->m_children.push_back(std::move(node));
    TTreeNode* added = parent->m_children.back().get();
    if (Observer) Observer->AfterInsert(added);
    return added;
}

void TCatalogTree::NotifyDeletion(TTreeNode* node)
{
    for (auto& child : node->m_children)
        NotifyDeletion(child.get());
    if (ReleaseOnDelete && OnDeletion) OnDeletion(node);
    // Data is cleared even when releasing is switched off, so a deleted node never points at a
    // record.
    node->Data = nullptr;
}

void TCatalogTree::Delete(TTreeNode* node)
{
    // The root can't be deleted; DeleteChildren empties it instead.
    if (!node || node == &m_root) return;
    TTreeNode* parent = node->m_parent;
    // Taken before the removal, because AfterRemove needs the position the node had.
    const int index = node->Index();
    if (Observer) Observer->BeforeRemove(node);
    // The children's records are released before the node's own, as a tree control would.
    NotifyDeletion(node);
    parent->m_children.erase(parent->m_children.begin() + index);
    if (Observer) Observer->AfterRemove(parent, index);
}

void TCatalogTree::DeleteChildren(TTreeNode* node)
{
    // Deleting from the last child leaves the earlier children's indexes unchanged while the loop
    // runs.
    while (node->Count() > 0)
        Delete(node->Child(node->Count() - 1));
}

void TCatalogTree::Move(TTreeNode* node, TTreeNode* newParent, int index)
{
    if (!newParent) newParent = &m_root;
    TTreeNode* oldParent = node->m_parent;
    const int oldIndex = node->Index();
    if (Observer) Observer->BeforeRemove(node);
    // The node stays alive in owned between removal and insertion; the observer sees a removal
    // followed by an insertion.
    std::unique_ptr<TTreeNode> owned = std::move(oldParent->m_children[oldIndex]);
    oldParent->m_children.erase(oldParent->m_children.begin() + oldIndex);
    if (Observer) Observer->AfterRemove(oldParent, oldIndex);
    // Clamped after the removal, so within the same parent the count is one less: with 3 children,
    // moving child 0 to index 3 gives index 2, the end.
    index = std::clamp(index, 0, newParent->Count());
    if (Observer) Observer->BeforeInsert(newParent, index);
    owned->m_parent = newParent;
    newParent->m_children.insert(newParent->m_children.begin() + index, std::move(owned));
    if (Observer) Observer->AfterInsert(node);
}

void TCatalogTree::ReorderChildren(TTreeNode* parent, const std::vector<TTreeNode*>& order)
{
    if (!parent) parent = &m_root;
    auto& children = parent->m_children;
    if (order.size() != children.size()) return;
    std::unordered_map<const TTreeNode*, size_t> position;
    for (size_t i = 0; i < children.size(); ++i)
        position.emplace(children[i].get(), i);
    std::vector<size_t> from;
    from.reserve(order.size());
    std::vector<bool> used(children.size(), false);
    for (TTreeNode* node : order) {
        auto it = position.find(node);
        // Every check happens before any change, so a wrong size, a foreign node or a repeated
        // node leaves the children and the observer untouched.
        if (it == position.end() || used[it->second]) return; // not a permutation: keep the order
        used[it->second] = true;
        from.push_back(it->second);
    }
    if (Observer) Observer->BeforeReorder(parent);
    std::vector<std::unique_ptr<TTreeNode>> sorted(children.size());
    // Children A, B, C with order C, A, B give from = 2, 0, 1, and sorted takes the nodes in that
    // order.
    for (size_t i = 0; i < from.size(); ++i)
        sorted[i] = std::move(children[from[i]]);
    children = std::move(sorted);
    if (Observer) Observer->AfterReorder(parent);
}

TTreeNode* TCatalogTree::Adopt(TCatalogTree& from, TTreeNode* node)
{
    // Only top-level nodes of from can move; adopting from the same tree returns the node
    // unchanged.
    if (!node || node->m_parent != &from.m_root) return nullptr;
    if (&from == this) return node;
    const int index = node->Index();
    if (from.Observer) from.Observer->BeforeRemove(node);
    std::unique_ptr<TTreeNode> owned = std::move(from.m_root.m_children[size_t(index)]);
    from.m_root.m_children.erase(from.m_root.m_children.begin() + index);
    if (from.Observer) from.Observer->AfterRemove(&from.m_root, index);
    std::vector<TTreeNode*> stack{owned.get()};
    // Every node of the subtree is re-pointed, so Tree() and ContextOf resolve to this tree from
    // then on.
    while (!stack.empty()) {
        TTreeNode* n = stack.back();
        stack.pop_back();
        n->m_tree = this;
        for (const auto& child : n->m_children)
            stack.push_back(child.get());
    }
    if (Observer) Observer->BeforeInsert(&m_root, m_root.Count());
    owned->m_parent = &m_root;
    m_root.m_children.push_back(std::move(owned));
    if (Observer) Observer->AfterInsert(node);
    return node;
}

TCatalogContext& ContextOf(const TTreeNode* node)
{
    // The node must belong to a tree; nodes made by AddChild always do.
    return node->Tree()->Context();
}

} // namespace quorvex
