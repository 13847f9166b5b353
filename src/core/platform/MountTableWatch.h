#pragma once
// Word from the system the moment its table of mounted volumes changes.

#include <QObject>

class QSocketNotifier;

namespace quorvex
{

// Changed() comes after each change, on the thread that made the watch. A system that cannot
// tell never sends it, so a caller that must not miss a medium keeps looking on a timer too.
class TMountTableWatch : public QObject
{
    Q_OBJECT
public:
    explicit TMountTableWatch(QObject* parent = nullptr);
    ~TMountTableWatch() override;

signals:
    void Changed();

private:
    int m_handle = -1;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace quorvex
