// The program: hands its parameters to a running copy, or starts the main window.

#include "gui/desktop/GuiFileDialogs.h"
#include "gui/desktop/GuiWorkspace.h"
#include "gui/desktop/GuiPrompt.h"
#include "gui/common/IconImages.h"
#include "gui/main/MainForm.h"
#include "gui/desktop/MediaForm.h"
#include "gui/desktop/UDisksMounter.h"
#include "gui/desktop/SingleInstance.h"
#include "gui/main/SplashForm.h"
#include "StartupProbe.h"
#include "session/HandOver.h"
#include "session/LaunchArguments.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <filesystem>

using namespace quorvex;

int main(int argc, char* argv[])
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    std::error_code noFolder;
    const std::vector<std::string> params =
        CatalogArguments(args, std::filesystem::current_path(noFolder).string());

    QApplication app(argc, argv);
    app.setApplicationName("Quorvex");
    app.setOrganizationName("Talmirex");
    // The desktop matches the window with its menu entry and icon by this name.
    app.setDesktopFileName("com.talmirex.Quorvex");
    app.setWindowIcon(TIconImages::ProgramIcon());
    const QString instanceName = InstanceServerName();
    if (HandToRunningInstance(instanceName, params)) return 0;

    QPointer<TSplashForm> splash = new TSplashForm;
    splash->show();
    app.processEvents();

    TGuiPrompt prompt;
    TGuiFileDialogs dialogs;
    TGuiMediumPrompt mediumPrompt;
    TUDisksMounter mounter;
    TGuiWorkspace workspace({.Prompt = &prompt,
                             .FileDialogs = &dialogs,
                             .Mounter = &mounter,
                             .MediumPrompt = &mediumPrompt});

    TMainFormSetup setup;
    setup.RegisterFileType = true;
    TMainForm mainForm(workspace, setup);
    TStartupProbe* probe = TStartupProbe::FromEnvironment(sinceMain, &mainForm);
    QObject::connect(&mainForm, &TMainForm::SplashMessage, [&](const QString& text) {
        if (splash) splash->SetMessage(text);
        // The listed catalogs are open once the start-up work is done.
        if (probe && text == QLatin1String("Done.")) probe->Arm();
    });
    QObject::connect(&mainForm, &TMainForm::SplashInterval, [&](int milliseconds) {
        if (splash) splash->Timer->setInterval(milliseconds);
    });
    TInstanceServer server;
    QObject::connect(&server, &TInstanceServer::HandOver, &mainForm, [&](int n) {
        // Handled after the socket's own event, like a posted message.
        QMetaObject::invokeMethod(
            &mainForm, [&mainForm, n] { mainForm.HandOverReceived(n); }, Qt::QueuedConnection);
    });
    server.Listen(instanceName);
    mainForm.show();
    mainForm.Store().Options().Apply(); // the settings reach the windows once they are shown
    QTimer::singleShot(0, &mainForm, [&] { mainForm.FirstIdle(params); });
    return app.exec();
}
