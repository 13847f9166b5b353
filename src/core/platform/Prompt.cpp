/*
 * The console prompt prints each message to stderr, and the scripted prompt records it and pops
 * queued answers. Both fall back to NoUserAnswer once nobody is there to answer.
 */
#include "platform/Prompt.h"

#include <cstdio>

namespace quorvex
{

int FirstButton(int buttons)
{
    // Returns the lowest set bit from pbOK up to pbManualSelect; no such bit gives pbOK.
    for (int bit = 1; bit <= pbManualSelect; bit <<= 1)
        if (buttons & bit) return bit;
    return pbOK;
}

int NoUserAnswer(const TPromptMessage& m)
{
    const int answer = m.DefaultButton != pbNone ? m.DefaultButton : FirstButton(m.Buttons);
    // For example, a default of pbRetry with Retry|Abort gives pbAbort, while Retry alone stays
    // pbRetry.
    if (answer != pbRetry) return answer;
    if (m.Buttons & pbCancel) return pbCancel;
    if (m.Buttons & pbAbort) return pbAbort;
    return answer;
}

int TConsolePrompt::Ask(const TPromptMessage& message)
{
    QString text = message.Text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    std::fprintf(stderr, "%s: %s\n", message.Caption.toLocal8Bit().constData(),
                 text.toLocal8Bit().constData());
    return NoUserAnswer(message);
}

int TScriptedPrompt::Ask(const TPromptMessage& message)
{
    Shown.push_back(message);
    if (!Answers.empty()) {
        const int answer = Answers.front();
        Answers.erase(Answers.begin());
        return answer;
    }
    return NoUserAnswer(message);
}

} // namespace quorvex
