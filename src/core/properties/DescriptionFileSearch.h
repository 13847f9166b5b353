#pragma once
// The description assistant's list of description-like files below an item: the files whose
// names match the masks of the DescList setting, found in the catalog (the medium is read
// only when one of them is shown).

#include <QString>
#include <QStringList>

#include <vector>

namespace quorvex
{

class TTreeNode;
struct TFileRec;

struct TDescFileRow {
    QString Text; // "FILE_ID.DIZ"; in a sub-folder ".\A\B\FILE_ID.DIZ"
    TFileRec* File = nullptr;
    int Mask = 0; // the position of the first mask the name matched
};

struct TDescSearchRules {
    QStringList Masks;      // DescList
    bool AllLevels = false; // DescAlwaysCheck: look into sub-folders and archives too
    int MaxLevels = 0;      // DescMaxLevels: how many levels down
};

// The mask rule of the list: letter case ignored, "*" any run of characters, "?" one
// character; a mask with a "." after a "*" also takes a name without any "." ("*.*" takes
// "README").
bool DescMaskMatches(const QString& name, const QString& mask);

// The rows for the item (node, and for a file the file itself: its list is gone through from
// that file on), ordered by mask position and then by text. Archive members count only in
// archives an extractor exists for. Folders and file lists are read as needed (EInvalidCatalog
// when the catalog file is damaged).
std::vector<TDescFileRow> FindDescriptionFiles(TTreeNode* node, TFileRec* file,
                                               const TDescSearchRules& rules);

} // namespace quorvex
