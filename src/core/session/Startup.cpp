/*
 * Runs the first-idle steps in a fixed order through the hooks; any hook may be unset, and its
 * step is then skipped.
 */
#include "session/Startup.h"

#include "catalog/CatalogOpener.h"

namespace quorvex
{

void RunFirstIdle(const TFirstIdleInput& input, TFirstIdleHooks& hooks)
{
    auto splash = [&](const char* text) {
        if (hooks.SplashMessage) hooks.SplashMessage(QString::fromLatin1(text));
    };
    if (!input.Params.empty() && hooks.Open) {
        splash("Opening listed catalogs...");
        TOpenRequest request;
        request.HasList = true;
        request.Names = input.Params;
        hooks.Open(request);
    }
    // Autoload runs only when no catalog is open after the command-line open, so a command line
    // whose catalogs all failed still falls back to the autoload list. Without a count hook, no
    // catalogs are taken as open.
    const int open = hooks.OpenCatalogCount ? hooks.OpenCatalogCount() : 0;
    if (input.AutoloadCheck && open == 0 && !input.AutoloadList.empty() && hooks.Open) {
        splash("Autoloading catalogs...");
        TOpenRequest request;
        request.HasList = true;
        request.FromAutoload = true;
        request.Names = input.AutoloadList;
        hooks.Open(request);
    }
    splash("Done.");
    // A 1 ms splash interval is set whenever the wizard or the tips window follows.
    if ((input.TipsCheck || !input.SettingsPresent) && hooks.SetSplashInterval)
        hooks.SetSplashInterval(1);
    if (!input.SettingsPresent && hooks.RunSetupWizard) hooks.RunSetupWizard();
    if (input.TipsCheck && hooks.ShowTips) hooks.ShowTips();
    if (hooks.RefreshCommands) hooks.RefreshCommands();
}

} // namespace quorvex
