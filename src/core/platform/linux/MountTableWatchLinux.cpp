#include "platform/MountTableWatch.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

namespace quorvex
{

TMountTableWatch::TMountTableWatch(QObject* parent) : QObject(parent)
{
    // The kernel flags the mount table as changed at once.
    m_handle = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
    if (m_handle < 0) return;
    m_notifier = new QSocketNotifier(m_handle, QSocketNotifier::Exception, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        // Reading it through re-arms the notification.
        char buffer[4096];
        ::lseek(m_handle, 0, SEEK_SET);
        while (::read(m_handle, buffer, sizeof buffer) > 0) {
        }
        emit Changed();
    });
}

TMountTableWatch::~TMountTableWatch()
{
    delete m_notifier;
    if (m_handle >= 0) ::close(m_handle);
}

} // namespace quorvex
