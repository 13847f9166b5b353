#pragma once
// A shell that starts nothing: it records what it was asked to open or start and answers as
// the test says.

#include "platform/Shell.h"

#include <QString>

#include <vector>

namespace quorvex::testing
{

class TRecordingShell : public IShell
{
public:
    struct TCall {
        QString Kind; // "open", "start", "show"
        QString Path; // the document, the program's argument, or the folder
        QString Program;
        QString Folder; // working folder; for "show" the entry picked
    };

    TShellResult OpenDocument(const QString& path, const QString& workingFolder) override
    {
        Calls.push_back({"open", path, {}, workingFolder});
        return OpenResult;
    }
    TShellResult StartProgram(const QString& program, const QString& argument,
                              const QString& workingFolder) override
    {
        Calls.push_back({"start", argument, program, workingFolder});
        return StartResult;
    }
    TShellResult ShowInFileManager(const QString& folder, const QString& selected) override
    {
        Calls.push_back({"show", folder, {}, selected});
        return ShowResult;
    }

    std::vector<TCall> Calls;
    TShellResult OpenResult = TShellResult::Ok;
    TShellResult StartResult = TShellResult::Ok;
    TShellResult ShowResult = TShellResult::Ok;
};

} // namespace quorvex::testing
