/*
 * Measures start-up when the environment asks for it. The probe filters every application event;
 * after Arm, the first paint of any widget in the main window queues Report, which prints the
 * times since process start and since main with the window's place, then ends the event loop. The
 * process start comes from /proc/self/stat, read against the boot-time clock.
 */
#include "StartupProbe.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace quorvex
{

double MillisecondsSinceProcessStart()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly)) return -1;
    const QByteArray text = stat.readAll();
    // The program's name may hold spaces and parentheses: the fields are counted after its end.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    // After the cut at ") " the list begins at field 3: for "12 (a b) S 1 …" index 0 is "S", so
    // field 22 sits at index 19.
    constexpr int StartTimeField = 22 - 3; // the third field is the first after the name
    if (fields.size() <= StartTimeField) return -1;
    bool ok = false;
    const double ticks = fields[StartTimeField].toDouble(&ok);
    timespec now{};
    if (!ok || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
    // The start time is in clock ticks since boot: 500 ticks at 100 per second gives 5000 ms.
    const double startMs = ticks * 1000.0 / double(sysconf(_SC_CLK_TCK));
    // Both values are measured from boot, so their difference is the process's age.
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6 - startMs;
}

TStartupProbe* TStartupProbe::FromEnvironment(const QElapsedTimer& sinceMain, QWidget* mainWindow)
{
    // Only the exact value "1" turns the probe on.
    if (qEnvironmentVariable("QUORVEX_STARTUP_PROBE") != QLatin1String("1")) return nullptr;
    return new TStartupProbe(sinceMain, mainWindow);
}

// Parented to the main window, so it is deleted along with it.
TStartupProbe::TStartupProbe(const QElapsedTimer& sinceMain, QWidget* mainWindow)
    : QObject(mainWindow), m_sinceMain(sinceMain), m_mainWindow(mainWindow)
{
    // Application-wide, because paint events go to each child widget, not only to the window.
    qApp->installEventFilter(this);
}

void TStartupProbe::Arm()
{
    m_armed = true;
    m_mainWindow->update();
}

bool TStartupProbe::eventFilter(QObject* watched, QEvent* event)
{
    // m_painted keeps this to a single report.
    if (m_armed && !m_painted && event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == m_mainWindow) {
        m_painted = true;
        // Measured once the painting of this round has reached the window.
        QTimer::singleShot(0, this, [this] { Report(); });
    }
    // The event always goes on to its widget.
    return false;
}

void TStartupProbe::Report()
{
    const double sinceMain = double(m_sinceMain.nsecsElapsed()) / 1e6;
    const double sinceStart = MillisecondsSinceProcessStart();
    const QRect g = m_mainWindow->geometry();
    const QScreen* screen = m_mainWindow->screen();
    std::printf("first paint with the catalogs shown: %.1f ms after process start, %.1f ms after "
                "main; window on screen \"%s\" at %d,%d %dx%d%s\n",
                sinceStart, sinceMain, screen ? screen->name().toUtf8().constData() : "", g.x(),
                g.y(), g.width(), g.height(), m_mainWindow->isMaximized() ? ", maximized" : "");
    std::fflush(stdout);
    // Ends the event loop with status 0, so the program stops after the measurement.
    QCoreApplication::exit(0);
}

} // namespace quorvex
