/*
 * Builds the shared right-click menu for plain and rich text editors and hooks it to their
 * context-menu signal. Both editor types go through the same two templates, so the actions and the
 * rules that enable them are identical for each. The menu is built anew on every request, so its
 * enabled states match the selection, the read-only flag and the clipboard at the moment it opens.
 */
#include "gui/common/TextEditMenu.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace quorvex
{

namespace
{

template <typename TEditor> QMenu* MakeMenu(TEditor* editor, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName("RichEditPopup");
    const bool selection = editor->textCursor().hasSelection();
    const bool writable = !editor->isReadOnly();
    const QMimeData* clip = QApplication::clipboard()->mimeData();
    // The clipboard may hand back no data at all, which is checked first; text that is present but
    // empty still leaves Paste disabled.
    const bool clipboardText = clip && clip->hasText() && !clip->text().isEmpty();

    QAction* cut = menu->addAction("Cut", editor, [editor] { editor->cut(); });
    QAction* copy = menu->addAction("Copy", editor, [editor] { editor->copy(); });
    QAction* paste = menu->addAction("Paste", editor, [editor] { editor->paste(); });
    // The selection is removed through a copy of the cursor, which is then handed back so that the
    // editor's own cursor follows the edit.
    QAction* remove = menu->addAction("Delete", editor, [editor] {
        QTextCursor cursor = editor->textCursor();
        cursor.removeSelectedText();
        editor->setTextCursor(cursor);
    });
    menu->addSeparator();
    menu->addAction("Select All", editor, [editor] { editor->selectAll(); });
    copy->setEnabled(selection);
    cut->setEnabled(selection && writable);
    remove->setEnabled(selection && writable);
    paste->setEnabled(writable && clipboardText);
    return menu;
}

template <typename TEditor> void Attach(TEditor* editor)
{
    // With this policy the editor emits customContextMenuRequested instead of showing its built-in
    // menu.
    editor->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(editor, &QWidget::customContextMenuRequested, editor,
                     [editor](const QPoint& pos) {
                         QMenu* menu = MakeMenu(editor, editor);
                         // popup returns at once and nothing else keeps the menu, so it deletes
                         // itself when it closes.
                         menu->setAttribute(Qt::WA_DeleteOnClose);
                         // For scroll areas such as these editors, the position arrives in
                         // viewport coordinates, hence the mapping through the viewport.
                         menu->popup(editor->viewport()->mapToGlobal(pos));
                     });
}

} // namespace

void AttachTextEditMenu(QPlainTextEdit* editor)
{
    Attach(editor);
}

void AttachTextEditMenu(QTextEdit* editor)
{
    Attach(editor);
}

// Unlike the menu built by Attach, this one gets no delete-on-close attribute; it lives until the
// caller or its parent deletes it.
QMenu* MakeTextEditMenu(QPlainTextEdit* editor, QWidget* parent)
{
    return MakeMenu(editor, parent);
}

QMenu* MakeTextEditMenu(QTextEdit* editor, QWidget* parent)
{
    return MakeMenu(editor, parent);
}

} // namespace quorvex
