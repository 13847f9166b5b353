#pragma once
// What the internal viewer shows of a file: its whole text, decoded as UTF-8 when it is valid
// UTF-8 and as Windows-1252 otherwise, or, for a rich text file, its formatted paragraphs.

#include "retrieve/RtfReader.h"

#include <QString>

#include <cstdint>

namespace quorvex
{

struct TViewerContent {
    bool Rich = false;
    QString Text;          // plain text (Rich false)
    TRtfDocument Document; // Rich true
};

enum class TViewerLoad { Loaded, Missing, TooLarge, Unreadable };

// Files above this size are not loaded: their text would not fit the viewer's memory.
constexpr int64_t MaxViewedBytes = int64_t(512) << 20;

// A file is shown formatted when its extension is RTF (any case) and it is rich text indeed.
TViewerLoad LoadViewerContent(const QString& path, TViewerContent& content);

// The text of plain bytes: a UTF-8 byte order mark dropped, zero bytes shown as blanks, line
// ends of every system as one.
QString ViewerText(std::string_view bytes);

} // namespace quorvex
