/*
 * Turns a verb's declaration into everything that depends on it. ParseArgs sorts argv into
 * positionals and declared options, and the usage lines, the --help text and the README table are
 * all built from the same forms and options through FormUsage. FormOptions decides which options a
 * form owns, and both the usage text and the sub-command check in ParseArgs go through it, so the
 * usage shown and the options accepted agree. Parsing runs in two passes: first every argument is
 * classified without regard to forms, then, for verbs whose forms carry sub-command words, the
 * first positional picks a form and any option outside it is rejected.
 */
#include "CliVerb.h"

#include <algorithm>
#include <cstdio>

namespace quorvex::cli
{

namespace
{

// The options a form shows and accepts: its own list, or all of the verb's when the verb has
// only this form and lists none.
std::vector<const TCliOption*> FormOptions(const TCliVerb& verb, const TCliForm& form)
{
    std::vector<const TCliOption*> options;
    // A verb with several forms whose form lists nothing gives that form no options at all; only a
    // sole form takes the verb's whole list, in declaration order.
    if (form.Options.empty() && verb.Forms.size() == 1) {
        for (const TCliOption& o : verb.Options)
            options.push_back(&o);
        return options;
    }
    for (std::string_view name : form.Options)
        if (const TCliOption* o = verb.Option(name)) options.push_back(o);
    return options;
}

std::string OptionText(const TCliOption& o)
{
    return o.Value ? std::string(o.Name) + ' ' + o.Value : std::string(o.Name);
}

// The options of a form as the usage shows them: alternatives joined by "|" (their common
// value named once), optional ones in brackets, repeatable ones followed by "...".
std::string OptionsUsage(const std::vector<const TCliOption*>& options)
{
    std::string text;
    for (size_t i = 0; i < options.size();) {
        size_t end = i + 1;
        // Only consecutive options sharing a nonzero group merge into one alternative; options of
        // Group 0 each stand alone, even when they sit next to each other.
        while (end < options.size() && options[i]->Group != 0 &&
               options[end]->Group == options[i]->Group)
            ++end;
        std::string part;
        bool commonValue = true;
        // The value is named once only when every alternative has one and all of them are equal; a
        // switch in the group turns this off.
        for (size_t k = i; k < end; ++k)
            commonValue = commonValue && options[k]->Value && options[i]->Value &&
                          std::string_view(options[k]->Value) == options[i]->Value;
        // For set-category, --category NAME and --none share group 1 but --none takes no value, so
        // the part reads "--category NAME|--none"; two alternatives that both take FILE would read
        // "--a|--b FILE".
        for (size_t k = i; k < end; ++k) {
            if (k > i) part += '|';
            part += commonValue && end - i > 1 ? std::string(options[k]->Name)
                                               : OptionText(*options[k]);
        }
        if (commonValue && end - i > 1) part += std::string(" ") + options[i]->Value;
        text += ' ';
        // Brackets and "..." follow the first option of the run, so --flag on its own gives "
        // [--flag NAME=on|off]...".
        text += options[i]->Required ? part : '[' + part + ']';
        if (options[i]->Repeatable) text += "...";
        i = end;
    }
    return text;
}

std::string FormUsage(const TCliVerb& verb, const TCliForm& form)
{
    std::string line = verb.Name;
    if (form.Word) line += std::string(" ") + form.Word;
    // Arguments must point to a string; an empty one adds nothing.
    if (*form.Arguments) line += std::string(" ") + form.Arguments;
    line += OptionsUsage(FormOptions(verb, form));
    if (form.MoreOptions) line += " [OPTIONS]";
    return line;
}

// The form the first word selects, for a verb with sub-commands; null when it names none.
const TCliForm* SelectedForm(const TCliVerb& verb, const std::vector<std::string>& positionals)
{
    if (positionals.empty()) return nullptr;
    for (const TCliForm& form : verb.Forms)
        if (form.Word && positionals.front() == form.Word) return &form;
    return nullptr;
}

bool LooksLikeOption(const TCliVerb& verb, const std::string& arg)
{
    // Needs more than two characters, so a bare "--" is not an option and ParseArgs treats it as
    // the end of the options; a lone "-" is never an option.
    if (arg.size() > 2 && arg[0] == '-' && arg[1] == '-') return true;
    return verb.DashIsOption && arg.size() > 1 && arg[0] == '-';
}

void PrintUsage(std::FILE* out, const TCliVerb& verb)
{
    const char* lead = "usage: ";
    // Later lines are indented by the width of "usage: " so that all the forms line up.
    for (const std::string& line : UsageLines(verb)) {
        std::fprintf(out, "%squorvex-cli %s\n", lead, line.c_str());
        lead = "       ";
    }
}

std::string TableCell(std::string_view text)
{
    std::string cell;
    for (char c : text) {
        // A backslash before each "|" keeps alternatives such as "--category NAME|--none" from
        // splitting the Markdown table's cells.
        if (c == '|') cell += '\\';
        cell += c;
    }
    return cell;
}

} // namespace

const TCliOption* TCliVerb::Option(std::string_view name) const
{
    // The match is exact, on the full name with its dashes, and the first option declared under
    // that name wins.
    for (const TCliOption& o : Options)
        if (name == o.Name) return &o;
    return nullptr;
}

int TArgs::Count(std::string_view option) const
{
    return int(std::count_if(Given.begin(), Given.end(),
                             [&](const auto& given) { return given.first == option; }));
}

std::optional<std::string> TArgs::Last(std::string_view option) const
{
    // Searching from the end yields the latest occurrence.
    for (auto it = Given.rbegin(); it != Given.rend(); ++it)
        if (it->first == option) return it->second;
    return std::nullopt;
}

std::vector<std::string> TArgs::All(std::string_view option) const
{
    std::vector<std::string> values;
    for (const auto& [name, value] : Given)
        if (name == option) values.push_back(value);
    return values;
}

TParseOutcome ParseArgs(int argc, char** argv, TArgs& args)
{
    const TCliVerb& verb = args.Verb();
    bool optionsEnded = false;
    // Each argument is classified on its own and forms play no part until the whole line has been
    // read, so options may come before or after the sub-command word.
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (optionsEnded || !LooksLikeOption(verb, arg)) {
            // Only the first "--" ends the options; any later one is kept as a positional.
            if (!optionsEnded && arg == "--")
                optionsEnded = true;
            else
                args.Positionals.push_back(arg);
            continue;
        }
        // --help is recognised for every verb without being declared and is checked before the
        // lookup, so it wins over any later mistake but not over an earlier one.
        if (arg == "--help") return TParseOutcome::Help;
        const TCliOption* option = verb.Option(arg);
        if (!option) {
            UsageError(verb, "unknown option " + arg);
            return TParseOutcome::Mistake;
        }
        std::string value;
        if (option->Value) {
            if (i + 1 >= argc) {
                UsageError(verb, arg + " needs " + option->Value);
                return TParseOutcome::Mistake;
            }
            value = argv[++i]; // taken as it is, even when it starts with a dash
        }
        // The stored name views the declaration's own string rather than argv, which is why
        // lookups by literal names such as "--spec" match.
        args.Given.emplace_back(option->Name, std::move(value));
    }
    // A command with sub-commands takes only the options of the one named.
    if (verb.Forms.front().Word) {
        const TCliForm* form = SelectedForm(verb, args.Positionals);
        if (!form) {
            // No message is printed: the usage lines alone show the valid sub-command words.
            UsageError(verb);
            return TParseOutcome::Mistake;
        }
        const std::vector<const TCliOption*> accepted = FormOptions(verb, *form);
        // For example, "archive extract f d --spec x" fails here because the extract form lists
        // only --folders and --overwrite.
        for (const auto& given : args.Given) {
            const auto& name = given.first;
            if (std::none_of(accepted.begin(), accepted.end(),
                             [&](const TCliOption* o) { return name == o->Name; })) {
                UsageError(verb,
                           std::string(name) + " is no option of " + verb.Name + ' ' + form->Word);
                return TParseOutcome::Mistake;
            }
        }
    }
    return TParseOutcome::Run;
}

std::vector<std::string> UsageLines(const TCliVerb& verb)
{
    std::vector<std::string> lines;
    for (const TCliForm& form : verb.Forms)
        lines.push_back(FormUsage(verb, form));
    return lines;
}

int UsageError(const TCliVerb& verb, std::string_view what)
{
    // An empty message prints just the usage, as for a missing sub-command.
    if (!what.empty())
        std::fprintf(stderr, "quorvex-cli %s: %.*s\n", verb.Name, int(what.size()), what.data());
    PrintUsage(stderr, verb);
    std::fprintf(stderr, "'quorvex-cli %s --help' lists the options.\n", verb.Name);
    return 2;
}

void PrintHelp(const TCliVerb& verb)
{
    PrintUsage(stdout, verb);
    std::printf("\n%s\n", verb.Summary);
    if (verb.Options.empty()) return;
    std::printf("\noptions:\n");
    for (const TCliOption& o : verb.Options) {
        const std::string text = OptionText(o);
        // A name with its value that is 24 or more characters long takes its own line, with the
        // help on the next line under the column; "--flag NAME=on|off" (18 characters) fits on one
        // line.
        if (text.size() < 24)
            std::printf("  %-24s %s\n", text.c_str(), o.Help);
        else
            std::printf("  %s\n  %-24s %s\n", text.c_str(), "", o.Help);
    }
}

std::string ReadmeTable(const std::vector<const TCliVerb*>& verbs)
{
    std::string table = "| command | what it does |\n|---|---|\n";
    // Each verb adds one row per form, in the order the verbs are given, so a verb with
    // sub-commands adds several rows.
    for (const TCliVerb* verb : verbs)
        for (const TCliForm& form : verb->Forms)
            table += "| `" + TableCell(FormUsage(*verb, form)) + "` | " + TableCell(form.Details) +
                     " |\n";
    return table;
}

} // namespace quorvex::cli
