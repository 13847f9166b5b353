/*
 * Collects the files below a catalog item whose names match description-file masks. It walks the
 * item's own file list and, when all levels are asked for, its sub-folders down to a depth limit.
 * TDescFileSearch loads folder contents from the catalog as it goes and records each file under
 * the first mask it matches, with a backslash path relative to the start. The rows are sorted at
 * the end.
 */
#include "properties/DescriptionFileSearch.h"

#include "browser/CommandStates.h"
#include "browser/DisplayText.h"
#include "catalog/CatalogReader.h"
#include "catalog/ItemRecords.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"

#include <algorithm>

namespace quorvex
{

namespace
{

// Glob match over upper-cased texts; a "*" remembers where it stood so a later mismatch
// takes one character more into it (no exponential search).
bool Glob(const QString& name, const QString& mask)
{
    qsizetype n = 0, m = 0, star = -1, starName = 0;
    while (n < name.size()) {
        // For example, "A.B" against "*B": the star is noted, 'A' and '.' each fail and are taken
        // into it, then 'B' matches and both ends are reached.
        if (m < mask.size() && (mask[m] == u'?' || mask[m] == name[n])) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == u'*') {
            star = m++;
            starName = n;
        } else if (star >= 0) {
            m = star + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    // Trailing stars match an empty rest of the name.
    while (m < mask.size() && mask[m] == u'*')
        ++m;
    return m == mask.size();
}

class TDescFileSearch
{
public:
    explicit TDescFileSearch(const TDescSearchRules& rules)
    {
        m_allLevels = rules.AllLevels;
        m_maxLevels = rules.MaxLevels;
        // Blank masks are dropped, so a row's Mask index counts only the non-blank ones.
        for (const QString& mask : rules.Masks)
            if (!mask.trimmed().isEmpty()) m_masks << mask.trimmed().toUpper();
    }

    void Visit(TTreeNode* node, TFileRec* from, int depth, const QString& relative)
    {
        TItemRec* rec = node->Data;
        if (AsFolder(rec) || AsDisk(rec)) {
            LoadFiles(node);
            // from limits only the starting item; children always start from their first file.
            for (TFileRec* f = from ? from : rec->Next; f; f = f->Next)
                Consider(f, relative);
        }
        // The starting item is depth 0, so with MaxLevels 1 only its direct children are visited.
        if (!m_allLevels || depth >= m_maxLevels) return;
        if (AsFolder(rec) || AsDisk(rec)) LoadSubfolders(node, false, false);
        for (int i = 0; i < node->Count(); ++i) {
            TTreeNode* child = node->Child(i);
            // Paths are built with backslashes from ".\" down, giving ".\A\" for a first-level
            // child and ".\A\B\" below it.
            const QString below = (relative.isEmpty() ? QStringLiteral(".\\") : relative) +
                                  DisplayText(child->Text) + '\\';
            Visit(child, nullptr, depth + 1, below);
        }
    }

    std::vector<TDescFileRow> Rows()
    {
        std::stable_sort(m_rows.begin(), m_rows.end(),
                         [](const TDescFileRow& a, const TDescFileRow& b) {
                             if (a.Mask != b.Mask) return a.Mask < b.Mask;
                             return a.Text.compare(b.Text, Qt::CaseInsensitive) < 0;
                         });
        // The rows are moved out, so Rows is meant to be called once.
        return std::move(m_rows);
    }

private:
    void Consider(TFileRec* f, const QString& relative)
    {
        const QString name = DisplayText(f->Name());
        const QString upper = name.toUpper();
        for (int i = 0; i < m_masks.size(); ++i) {
            // The first matching mask decides; a member of an archive with no extractor is dropped
            // rather than tried against later masks.
            if (!DescMaskMatches(upper, m_masks[i])) continue;
            if (IsArchiveMember(f) && !ExtractableArchive(f->Node)) return;
            m_rows.push_back({relative + name, f, i});
            return;
        }
    }

    QStringList m_masks;
    bool m_allLevels = false;
    int m_maxLevels = 0;
    std::vector<TDescFileRow> m_rows;
};

} // namespace

bool DescMaskMatches(const QString& name, const QString& mask)
{
    const QString n = name.toUpper();
    const QString m = mask.toUpper();
    if (Glob(n, m)) return true;
    const qsizetype star = m.indexOf(u'*');
    // A name without a dot is tried again with a dot added when the mask has a dot after a star:
    // "README" against "*.*" is tried as "README.".
    return star >= 0 && m.indexOf(u'.', star) > star && !n.contains(u'.') && Glob(n + '.', m);
}

std::vector<TDescFileRow> FindDescriptionFiles(TTreeNode* node, TFileRec* file,
                                               const TDescSearchRules& rules)
{
    if (!node || !node->Data) return {};
    TDescFileSearch search(rules);
    search.Visit(node, file, 0, QString());
    return search.Rows();
}

} // namespace quorvex
