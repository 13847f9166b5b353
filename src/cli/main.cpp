/*
 * Entry point of the command-line tool, which dispatches on argv[1]. With no command, or with
 * --help or -h, it prints usage. It also handles --version and the unlisted readme-table.
 * Otherwise it searches Commands() for a verb of that name and parses the remaining arguments
 * against it. Parse help prints the verb's help, a parse mistake exits with 2, and a good parse
 * runs the verb with a fresh TCli. The verb's result becomes the exit code. An unknown command
 * prints to stderr and exits with 2.
 */
#include "CliCommands.h"
#include "CliReportPdf.h"
#include "CliSupport.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <string>

using namespace quorvex::cli;

static void PrintUsage()
{
    std::fputs("Usage: quorvex-cli COMMAND [ARGS]\n\nCommands:\n", stdout);
    for (const TCliVerb* verb : Commands())
        std::printf("  %-22s %s\n", verb->Name, verb->Summary);
    std::fputs("\n'quorvex-cli COMMAND --help' shows a command's arguments and options;\n"
               "'quorvex-cli --version' shows the program's version.\n",
               stdout);
}

int main(int argc, char** argv)
{
    // The application object is held until main returns, so it outlives every verb run.
    const auto app = MakeCliApplication(argc, argv);
    if (argc < 2 || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h")) {
        PrintUsage();
        // Exit code 2 marks a call with no command as misuse; an explicit help request succeeds
        // with 0.
        return argc < 2 ? 2 : 0;
    }
    if (!std::strcmp(argv[1], "--version")) {
        std::puts("quorvex-cli " QUORVEX_VERSION_TEXT);
        return 0;
    }
    // Not listed: what the README's command table is made from.
    if (!std::strcmp(argv[1], "readme-table")) {
        std::fputs(ReadmeTable(Commands()).c_str(), stdout);
        return 0;
    }
    for (const TCliVerb* verb : Commands()) {
        // Names match exactly and case-sensitively; the first matching verb wins.
        if (argv[1] != std::string(verb->Name)) continue;
        TArgs args(*verb);
        // argv + 2 skips the program name and the verb, so the verb sees only its own arguments.
        switch (ParseArgs(argc - 2, argv + 2, args)) {
        case TParseOutcome::Help:
            PrintHelp(*verb);
            return 0;
        case TParseOutcome::Mistake:
            return 2;
        case TParseOutcome::Run:
            break;
        }
        TCli cli;
        return verb->Run(cli, args);
    }
    std::fprintf(stderr, "quorvex-cli: unknown command '%s'\n", argv[1]);
    PrintUsage();
    return 2;
}
