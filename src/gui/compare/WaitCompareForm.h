#pragma once
// The small window shown while a disk or folder is compared with its medium: what is being
// done, the four counters of the result lists (refreshed every 100 ms) and Cancel. While it
// is up every other window of the program is disabled.

#include "gui/common/WaitForms.h"

#include <QTimer>
#include <QWidget>

#include <array>

class QLabel;
class QPushButton;

namespace quorvex
{

class TCompareResults;

class TWaitCompareForm : public QWidget
{
    Q_OBJECT
public:
    explicit TWaitCompareForm(const TCompareResults& results);
    ~TWaitCompareForm() override;

    void SetText(const QString& text);
    // Centres over the main window and disables the other windows until it closes.
    void ShowOver(QWidget* mainWindow);
    void RefreshCounters();
    bool Cancelled() const { return m_cancelled; }

    QLabel* TextLabel = nullptr;
    // New, changed, deleted and unchanged files.
    std::array<QLabel*, 4> Counters{};
    QPushButton* CancelBtn = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Cancel();

    const TCompareResults& m_results;
    QTimer m_timer;
    TWindowDisabler m_disabled;
    bool m_cancelled = false;
};

} // namespace quorvex
