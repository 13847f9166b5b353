/*
 * Trims text added past the limit right after each change to the document.
 */
#include "gui/common/PlainTextLimit.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace quorvex
{

void LimitPlainText(QPlainTextEdit* editor, int maxCharacters)
{
    QTextDocument* document = editor->document();
    QObject::connect(document, &QTextDocument::contentsChange, editor,
                     [document, maxCharacters](int position, int, int added) {
                         // characterCount includes the closing paragraph separator.
                         const int length = document->characterCount() - 1;
                         if (added <= 0 || length <= maxCharacters) return;
                         // A whole new text counts its closing paragraph among the added.
                         const int end = std::min(position + added, length);
                         // Example: limit 10, 8 characters present, 5 pasted at 8: length 13, end
                         // 13, excess 3, so characters 10 to 13 go; the removal itself adds
                         // nothing and returns.
                         const int excess = std::min(length - maxCharacters, end - position);
                         QTextCursor cursor(document);
                         cursor.setPosition(end - excess);
                         cursor.setPosition(end, QTextCursor::KeepAnchor);
                         cursor.removeSelectedText();
                     });
}

} // namespace quorvex
