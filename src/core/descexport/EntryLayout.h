#pragma once
// How one description is laid out in each description file this program writes: the line of
// a DESCRIPT.ION, the entry of a FILES.BBS and the text of a FILE_ID.DIZ. Lines end with
// CR LF; texts are written with the bytes the catalog holds.

#include <string>
#include <string_view>

namespace quorvex
{

// The longest DESCRIPT.ION line written; longer ones end in "..." at this length.
constexpr size_t MaxDescriptIonLine = 512;

// The name, quoted when it holds a blank, a space, then the description's lines joined on
// one line (short lines padded to 40 columns so they keep their look in a 4DOS listing).
std::string DescriptIonLine(std::string_view name, std::string_view description);

// limits: 0 = none.
std::string FilesBbsEntry(std::string_view name, std::string_view description, int maxChars,
                          int maxLines);
std::string FileIdDizText(std::string_view description, int maxChars, int maxLines);

} // namespace quorvex
