#pragma once
// A command of quorvex-cli declares its forms and options once; the parser, `VERB --help`,
// the usage shown after a mistake and the README's command table are all made from that
// declaration, so none of them can drift from what the command accepts.
//
// Arguments stay the bytes they were given: a name that is not UTF-8 reaches the command as
// it is. An argument is an option when it starts with "--" (and, for commands that never take
// a name starting with a dash, with a single "-" too); "--" ends the options.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex::cli
{

class TCli;
class TArgs;

struct TCliOption {
    const char* Name;        // with its dashes: "--name"
    const char* Value;       // what its value stands for ("NAME"); null for a switch
    const char* Help;        // one line for --help
    int Group = 0;           // the options of one nonzero group are alternatives: a|b|c
    bool Required = false;   // shown without brackets
    bool Repeatable = false; // may be given more than once, each counting
};

// One way of calling the command: a row of the README's table and a line of its usage.
struct TCliForm {
    const char* Word;      // the sub-command that selects this form; null when there is one form
    const char* Arguments; // the words after the command (and its sub-command) in the usage
    std::vector<std::string_view> Options; // the options of this form, in the usage's order
    const char* Details;                   // what it does, for the README's table
    bool MoreOptions = false; // the usage ends in "[OPTIONS]" for the options it leaves out
};

struct TCliVerb {
    const char* Name;
    const char* Summary;
    std::vector<TCliOption> Options = {};
    std::vector<TCliForm> Forms;
    int (*Run)(TCli& cli, const TArgs& args);
    // A single "-x" is an option (so an unknown one is a mistake) rather than a name.
    bool DashIsOption = false;

    const TCliOption* Option(std::string_view name) const;
};

// What the command line held, as the declaration reads it.
class TArgs
{
public:
    explicit TArgs(const TCliVerb& verb) : m_verb(&verb) {}
    const TCliVerb& Verb() const { return *m_verb; }

    std::vector<std::string> Positionals;
    // Every option given, in order, with its value (empty for a switch).
    std::vector<std::pair<std::string_view, std::string>> Given;

    bool Has(std::string_view option) const { return Count(option) > 0; }
    int Count(std::string_view option) const;
    // The value given last, as a later option overrides an earlier one.
    std::optional<std::string> Last(std::string_view option) const;
    std::vector<std::string> All(std::string_view option) const;

private:
    const TCliVerb* m_verb;
};

enum class TParseOutcome { Run, Help, Mistake };

// Reads argv (the arguments after the command's name) into args. On a mistake the message
// and the usage are already printed.
TParseOutcome ParseArgs(int argc, char** argv, TArgs& args);

// Prints "quorvex-cli VERB: what" (when what is given) and the usage to stderr; returns 2,
// the exit status of a usage error.
int UsageError(const TCliVerb& verb, std::string_view what = {});

void PrintHelp(const TCliVerb& verb);
// The usage line of each form, without "usage:".
std::vector<std::string> UsageLines(const TCliVerb& verb);
// The rows of the README's command table, each "| `usage` | details |".
std::string ReadmeTable(const std::vector<const TCliVerb*>& verbs);

} // namespace quorvex::cli
