#pragma once
// The About box: the program's name and version, the libraries it uses with their licences,
// and the folders it keeps its data in.

#include <QDialog>

#include <utility>
#include <vector>

class QTextBrowser;

namespace quorvex
{

class TAboutForm : public QDialog
{
    Q_OBJECT
public:
    // folders: what each folder holds, and its path.
    explicit TAboutForm(const std::vector<std::pair<QString, QString>>& folders,
                        QWidget* parent = nullptr);
    static QString VersionText();
    QTextBrowser* Details() const { return m_details; }

private:
    QTextBrowser* m_details;
};

} // namespace quorvex
