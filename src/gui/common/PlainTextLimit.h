#pragma once
// A plain text editor that takes at most so many characters: what a typed or pasted text
// brings beyond them is left out.

class QPlainTextEdit;

namespace quorvex
{

void LimitPlainText(QPlainTextEdit* editor, int maxCharacters);

} // namespace quorvex
