/*
 * Answers file dialogs from queues for tests: each call records its request, then takes the front
 * answer off the matching queue. An empty queue gives the cancel answer, so a test scripts only
 * the dialogs it expects.
 */
#include "platform/FileDialogs.h"

namespace quorvex
{

namespace
{

// The next scripted answer, taken off the queue; nothing when the queue is empty.
template <typename T> std::optional<T> TakeNext(std::vector<T>& answers)
{
    // Answers are taken in the order they were pushed, each one only once.
    if (answers.empty()) return std::nullopt;
    T answer = std::move(answers.front());
    answers.erase(answers.begin());
    return answer;
}

} // namespace

std::vector<std::string> TScriptedFileDialogs::OpenCatalogs(const std::string& initialDir)
{
    OpenRequests.push_back(initialDir);
    // With no answer queued, the result is an empty list, the same as a cancelled dialog.
    return TakeNext(OpenAnswers).value_or(std::vector<std::string>{});
}

std::optional<std::string> TScriptedFileDialogs::SaveCatalog(const TSaveDialogRequest& request)
{
    SaveRequests.push_back(request);
    return TakeNext(SaveAnswers);
}

std::optional<std::string> TScriptedFileDialogs::OpenProgram(const TOpenProgramRequest& request)
{
    ProgramRequests.push_back(request);
    return TakeNext(ProgramAnswers);
}

std::optional<std::string> TScriptedFileDialogs::ChooseFolder(const TFolderDialogRequest& request)
{
    FolderRequests.push_back(request);
    return TakeNext(FolderAnswers);
}

} // namespace quorvex
