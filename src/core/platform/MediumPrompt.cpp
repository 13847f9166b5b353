#include "platform/MediumPrompt.h"

#include "platform/Prompt.h"

namespace quorvex
{

int TPromptMediumPrompt::AskForMedium(const TMediumRequest& request)
{
    // Cancel is the default, so a prompt that cannot ask (the console) ends the search.
    const int buttons = pbOK | pbCancel | (request.AllowManual ? pbManualSelect : 0);
    return m_prompt.Ask(QStringLiteral("Insert Media"),
                        InsertMediaText(request.DiskName, request.MediaTypeName), buttons,
                        TPromptIcon::None, pbCancel);
}

QString InsertMediaText(const QString& diskName, const QString& mediaTypeName)
{
    return QStringLiteral("Please insert media labeled:\r") + diskName +
           QStringLiteral("\r(Media type: ") + mediaTypeName + QLatin1Char(')');
}

} // namespace quorvex
