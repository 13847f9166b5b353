#pragma once
// The help viewer: the HTML pages of the program's help folder in a browser window, with a
// contents button and a search over every page.

#include <QWidget>

#include <functional>
#include <vector>

class QLineEdit;
class QTextBrowser;

namespace quorvex
{

class THelpForm : public QWidget
{
    Q_OBJECT
public:
    explicit THelpForm(QWidget* parent = nullptr);
    // Shows page (a file name in the help folder, "index.html" by default).
    void ShowPage(const QString& page = QStringLiteral("index.html"));
    static QString HelpFolder();
    // The page (with its anchor) that explains the controls of a help context number.
    static QString PageOfContext(int context);
    // The page of a window or dialog, by its class name; empty for one that answers F1
    // itself (the main window, the add-disk dialog).
    static QString PageOfWindow(const QWidget* window);
    // The help context numbers and the window classes that have pages of their own.
    static std::vector<int> KnownContexts();
    static QStringList KnownWindowClasses();

    struct THit {
        QString Page;
        QString Title;
    };
    // The pages holding every word of text (any case), in the order of the contents.
    static std::vector<THit> Search(const QString& text);
    void ShowSearch(const QString& text);

    QTextBrowser* Browser() const { return m_browser; }
    QLineEdit* SearchEdit() const { return m_search; }

private:
    QTextBrowser* m_browser;
    QLineEdit* m_search;
};

// F1 in any window with a help page of its own opens that page.
class THelpKey : public QObject
{
public:
    explicit THelpKey(std::function<void(const QString& page)> show, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(const QString& page)> m_show;
};

} // namespace quorvex
