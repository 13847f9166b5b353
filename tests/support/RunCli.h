/*
 * Starts the QUORVEX_CLI program with the arguments converted to QString, waits up to 60 seconds,
 * and returns its exit code with all it wrote to stdout and stderr.
 */
#pragma once

#include <QProcess>
#include <QStringList>

#include <string>
#include <vector>

namespace quorvex::testing
{

struct TCliResult {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

inline TCliResult RunCli(const std::vector<std::string>& args)
{
    QStringList list;
    for (const std::string& a : args)
        list << QString::fromStdString(a);
    QProcess process;
    process.start(QStringLiteral(QUORVEX_CLI), list);
    process.waitForFinished(60000);
    // A crashed process gives -1.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

} // namespace quorvex::testing
