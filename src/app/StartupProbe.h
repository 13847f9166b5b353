#pragma once
// A measuring aid: with QUORVEX_STARTUP_PROBE=1 the program prints how long it took from the
// start of the process to the first painting of the main window once the catalogs named on the
// command line are shown, and where the window came up, and ends.

#include <QElapsedTimer>
#include <QObject>

class QWidget;

namespace quorvex
{

class TStartupProbe : public QObject
{
public:
    // Nothing when the environment does not ask for the probe.
    static TStartupProbe* FromEnvironment(const QElapsedTimer& sinceMain, QWidget* mainWindow);

    // The catalogs are open: the next painting of the main window is the one measured.
    void Arm();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TStartupProbe(const QElapsedTimer& sinceMain, QWidget* mainWindow);
    void Report();

    QElapsedTimer m_sinceMain;
    QWidget* m_mainWindow;
    bool m_armed = false;
    bool m_painted = false;
};

// Milliseconds since the kernel started this process; negative when the system does not say.
double MillisecondsSinceProcessStart();

} // namespace quorvex
