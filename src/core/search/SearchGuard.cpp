/*
 * Refuses catalog commands while a search runs, and ends a running search before the program
 * exits. SearchRunning reads the Running flag of the context's search mark. SearchRefusal builds a
 * one-button information prompt for each blocked command. RefuseWhileSearching shows that prompt
 * through the context's prompter only while a search runs. EndSearchBeforeExit asks the search to
 * cancel, then polls Running a bounded number of times, and warns the user when the search is
 * still running after the last poll.
 */
#include "search/SearchGuard.h"

#include "catalog/CatalogContext.h"

#include <chrono>
#include <thread>

namespace quorvex
{

namespace
{

// Appended to every refusal text; the leading \r puts it on a line of its own, the same way the
// exit warning breaks its lines.
const QString PleaseWait =
    QStringLiteral("\rPlease cancel the search or wait for search to finish.");

} // namespace

bool SearchRunning(const TCatalogContext& context)
{
    return context.Search.Running;
}

TPromptMessage SearchRefusal(TSearchBlocked what)
{
    QString caption, text;
    switch (what) {
    case TSearchBlocked::OpenCatalog:
        caption = QStringLiteral("Can't Open Catalog");
        text =
            QStringLiteral("Sorry, opening catalog is not possible while search is in progress.");
        break;
    case TSearchBlocked::SaveCatalog:
        caption = QStringLiteral("Can't Save Catalog");
        text = QStringLiteral("Sorry, can't save catalog while search is in progress.");
        break;
    case TSearchBlocked::CloseCatalog:
        caption = QStringLiteral("Can't close catalog");
        text =
            QStringLiteral("You can not close catalog(s) because search for files is in progress.");
        break;
    case TSearchBlocked::RemoveDisk:
        caption = QStringLiteral("Can't remove disk");
        text = QStringLiteral("Sorry, removing disk is not allowed while search is in progress.");
        break;
    case TSearchBlocked::Compare:
        caption = QStringLiteral("Can't Compare");
        text = QStringLiteral("Sorry, comparing is not possible while search is in progress.");
        break;
    // Both update commands share one caption and one text.
    case TSearchBlocked::UpdateCatalog:
    case TSearchBlocked::UpdateCategories:
        caption = QStringLiteral("Can't Update Data");
        text =
            QStringLiteral("Sorry, updating catalog is not possible while search is in progress.");
        break;
    }
    // pbOK is both the only button and the default one.
    return {caption, text + PleaseWait, pbOK, TPromptIcon::Information, pbOK};
}

bool RefuseWhileSearching(TCatalogContext& context, TSearchBlocked what)
{
    // No prompt is shown when no search runs, so the caller can go ahead on false.
    if (!SearchRunning(context)) return false;
    context.Prompt().Ask(SearchRefusal(what));
    return true;
}

bool EndSearchBeforeExit(TCatalogContext& context, const std::function<void()>& letMessagesRun,
                         int attempts, int stepMs)
{
    const TSearchMark& search = context.Search;
    if (!search.Running) return true;
    // Cancel is a callable that may be empty; it is called only when set, and the wait below runs
    // either way.
    if (search.Cancel) search.Cancel();
    for (int i = 0; i < attempts && search.Running; ++i) {
        // Pending main-thread work gets a chance to run between checks of Running. With the
        // defaults (200 x 10 ms), the sleeping alone adds up to about two seconds.
        if (letMessagesRun) letMessagesRun();
        std::this_thread::sleep_for(std::chrono::milliseconds(stepMs));
    }
    // Checked again because the loop can also stop by running out of attempts.
    if (!search.Running) return true;
    context.Prompt().Inform(
        QStringLiteral("Search in progress"),
        QStringLiteral("There is search in progress and it does not respond to cancel "
                       "command.\rPlease cancel the search manually and then exit the program."),
        TPromptIcon::Warning);
    return false;
}

} // namespace quorvex
