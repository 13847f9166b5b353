#pragma once
// "ASCII Viewer": one file shown read-only, as plain text or, for rich text files, formatted;
// word wrap, the viewer font and the window's place are kept in the settings.

#include <QDialog>

class QAction;
class QPlainTextEdit;
class QStackedWidget;
class QTextEdit;

namespace quorvex
{

class TGuiWorkspace;
class IBrowserLink;

class TViewerForm : public QDialog
{
    Q_OBJECT
public:
    static constexpr int HelpContext = 22;

    // browser: who shows the help; may be null.
    TViewerForm(TGuiWorkspace& workspace, IBrowserLink* browser, QWidget* parent = nullptr);

    // Loads the file; false (after the message) when it cannot be shown. The caller then shows
    // the window modally.
    bool Open(const QString& path);

    void WordWrapClick(bool on);
    void SetFontClick();
    // Makes font the viewer font setting and shows the text in it.
    void SetViewerFont(const QFont& font);
    bool Rich() const;
    // The control showing the text now.
    QWidget* TextControl() const;

    QPlainTextEdit* PlainText = nullptr;
    QTextEdit* RichText = nullptr;
    QAction* WordWrapAction = nullptr;
    QAction* SetFontAction = nullptr;
    QAction* ExitAction = nullptr;
    QAction* HelpAction = nullptr;

public slots:
    void done(int result) override;

private:
    void ApplyFont();
    void RestorePosition();
    void SavePosition();

    TGuiWorkspace& m_workspace;
    IBrowserLink* m_browser;
    QStackedWidget* m_stack = nullptr;
};

} // namespace quorvex
