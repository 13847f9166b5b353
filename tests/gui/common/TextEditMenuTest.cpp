/*
 * Checks the context menu that MakeTextEditMenu builds for an editor: the fixed order of its
 * items, which ones are enabled for a given read-only state, selection and clipboard content, and
 * that triggering an item edits the editor the menu was made for. Each case builds a fresh editor
 * and menu. The clipboard is the only state shared between cases, and it is always set before the
 * menu is built.
 */
#include "gui/common/TextEditMenu.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <memory>

using namespace quorvex;

namespace
{

// Returns the first action whose text matches exactly, or null. Callers dereference the result
// directly, so a renamed item crashes the test instead of failing it.
QAction* Item(QMenu* menu, const QString& text)
{
    for (QAction* a : menu->actions())
        if (a->text() == text) return a;
    return nullptr;
}

// One table row: the editor's state, then the enabled state expected for each of the four editing
// items.
struct TMenuCase {
    bool ReadOnly;
    bool Selection;
    bool ClipboardText;
    bool Cut, Copy, Paste, Delete;
};

TEST(TextEditMenu, ItemsFollowSelectionReadOnlyAndClipboard)
{
    // In the fourth row the editor is read-only but has a selection and clipboard text, so only
    // Copy is expected on. Paste stays off even though there is text to paste.
    const TMenuCase cases[] = {
        {false, true, true, true, true, true, true},
        {false, false, true, false, false, true, false},
        {false, true, false, true, true, false, true},
        {true, true, true, false, true, false, false},
        {true, false, false, false, false, false, false},
    };
    for (const TMenuCase& c : cases) {
        QPlainTextEdit editor("alpha beta");
        editor.setReadOnly(c.ReadOnly);
        if (c.Selection) editor.selectAll();
        // Set before the menu is made. The second test rebuilds its menu after a cut for the same
        // reason.
        QApplication::clipboard()->setText(c.ClipboardText ? "pasted" : "");
        std::unique_ptr<QMenu> menu(MakeTextEditMenu(&editor, nullptr));
        QStringList texts;
        // A separator is recorded as "-", so the expected list also pins where the separator
        // falls.
        for (QAction* a : menu->actions())
            texts << (a->isSeparator() ? "-" : a->text());
        EXPECT_EQ(texts, (QStringList{"Cut", "Copy", "Paste", "Delete", "-", "Select All"}));
        EXPECT_EQ(Item(menu.get(), "Cut")->isEnabled(), c.Cut);
        EXPECT_EQ(Item(menu.get(), "Copy")->isEnabled(), c.Copy);
        EXPECT_EQ(Item(menu.get(), "Paste")->isEnabled(), c.Paste);
        EXPECT_EQ(Item(menu.get(), "Delete")->isEnabled(), c.Delete);
        EXPECT_TRUE(Item(menu.get(), "Select All")->isEnabled());
    }
}

TEST(TextEditMenu, ItemsActOnTheirEditor)
{
    QTextEdit editor;
    editor.setPlainText("one two");
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(0);
    // Selects "one " (positions 0 to 4, space included), so Delete leaves exactly "two".
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
    std::unique_ptr<QMenu> menu(MakeTextEditMenu(&editor, nullptr));
    Item(menu.get(), "Delete")->trigger();
    EXPECT_EQ(editor.toPlainText(), "two");
    Item(menu.get(), "Select All")->trigger();
    // Select All followed by Cut empties the editor and puts "two" on the clipboard.
    Item(menu.get(), "Cut")->trigger();
    EXPECT_EQ(editor.toPlainText(), "");
    EXPECT_EQ(QApplication::clipboard()->text(), "two");
    menu.reset(MakeTextEditMenu(&editor, nullptr)); // the clipboard holds text now
    Item(menu.get(), "Paste")->trigger();
    // Pasting "two" into the emptied editor gives back exactly that text.
    EXPECT_EQ(editor.toPlainText(), "two");
}

} // namespace
