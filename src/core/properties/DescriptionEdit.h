#pragma once
// Storing what the user gave an item: its description and its category and flags. The
// properties window, the description assistant and the command line store through here.

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvex
{

class TTreeNode;
class TText;
struct TItemRec;
struct TFileRec;

// The stored form of a typed description: each line trimmed as imported descriptions are,
// then cut to what a catalog file holds (4096 bytes), never inside a UTF-8 character, and
// without a line break left at the end.
std::string EditedDescription(std::string_view text);

// The record an item stands for: the file when one is given, else the node's own record.
TItemRec* ItemRecord(TTreeNode* node, TFileRec* file);
// The description of any item record; null when there is none to hold one.
TText* DescriptionField(TItemRec* rec);
// The category byte of a file or folder; null for disks and catalogs.
uint8_t* CategoryField(TItemRec* rec);

// Gives the item (node, or the file in node's list) the edited text when it differs from the
// one it holds; an empty text removes the description. A file's folder (or disk root) then
// has its described-files mark worked out again, and the disk is marked dirty, or for a
// catalog the catalog modified. True when the item changed.
bool StoreDescription(TTreeNode* node, TFileRec* file, std::string_view text);
// The category byte of a file or folder; its disk is marked dirty when the byte changed.
bool StoreCategoryByte(TTreeNode* node, TFileRec* file, uint8_t categoryByte);

// ifDescribedFiles of a folder or disk: set when any of its file records has a description,
// cleared when none has; an owner without file records keeps its mark.
void RecomputeDescribedFiles(TItemRec* owner);

} // namespace quorvex
