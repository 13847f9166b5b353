#pragma once
// The right-click menu the program's text editors share: Cut, Copy, Paste, Delete and Select
// All, enabled by the editor's selection, its read-only state and the clipboard.

class QMenu;
class QPlainTextEdit;
class QTextEdit;
class QWidget;

namespace quorvex
{

void AttachTextEditMenu(QPlainTextEdit* editor);
void AttachTextEditMenu(QTextEdit* editor);

// The menu for an editor, as it opens (exposed for tests); the caller owns it.
QMenu* MakeTextEditMenu(QPlainTextEdit* editor, QWidget* parent);
QMenu* MakeTextEditMenu(QTextEdit* editor, QWidget* parent);

} // namespace quorvex
