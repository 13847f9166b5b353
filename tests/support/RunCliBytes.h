/*
 * Spawns QUORVEX_CLI with posix_spawn, with stdin on /dev/null and stdout and stderr sent to files
 * in a temporary folder. It waits for the process, then reads both files back whole.
 */
#pragma once
// Runs quorvex-cli with arguments passed as the bytes they are. QProcess encodes its
// arguments from QString, so it cannot pass a file name that is not UTF-8.

#include "RunCli.h"

#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace quorvex::testing
{

inline TCliResult RunCliBytes(const std::vector<std::string>& args)
{
    QTemporaryDir outputs;
    const std::string out = outputs.filePath("out").toStdString();
    const std::string err = outputs.filePath("err").toStdString();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> argv{QUORVEX_CLI};
    argv.insert(argv.end(), args.begin(), args.end());
    // The pointers point into the strings of argv, so argv must stay alive until posix_spawn
    // returns; the trailing null ends the list.
    std::vector<char*> pointers;
    for (std::string& a : argv)
        pointers.push_back(a.data());
    pointers.push_back(nullptr);
    TCliResult result;
    pid_t pid = 0;
    // If the spawn fails, ExitCode keeps its default of -1 and the output files are never created,
    // so Out and Err read as empty.
    if (posix_spawn(&pid, QUORVEX_CLI, &actions, nullptr, pointers.data(), environ) == 0) {
        int status = 0;
        // A wait broken by a signal is retried. Only a normal exit yields its status; death by a
        // signal gives -1.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    const auto slurp = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    result.Out = slurp(out);
    result.Err = slurp(err);
    return result;
}

} // namespace quorvex::testing
