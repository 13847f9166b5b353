/*
 * Checks the search criteria when Find is pressed and tidies a page's values when it is left.
 * ValidateCriteria checks the name, description, size and date groups in that order. For each
 * incomplete group it shows the page and asks whether to switch the group off; a No ends
 * validation with false. The name check may turn the mode into a mask and rewrite the text, so the
 * criteria change in place. The Normalize functions reorder or rewrite one page's values without
 * asking.
 */
#include "search/SearchValidation.h"

#include "platform/Prompt.h"
#include "search/ExtensionList.h"
#include "search/SizeValue.h"

#include <utility>

namespace quorvex
{

namespace
{

// One failed check: the page to show, the message, and the field's name used in the dialog title.
struct TComplaint {
    TCriteriaPage Page;
    QString Text;
    QString What;
};

// Shows the complaint; true when the user lets the criterion be switched off.
bool AskToDisable(IPrompt& prompt, const TComplaint& c,
                  const std::function<void(TCriteriaPage)>& showPage)
{
    if (showPage) showPage(c.Page);
    const int answer =
        prompt.Ask(QStringLiteral("Invalid ") + c.What + QStringLiteral(" field"),
                   c.Text + QStringLiteral("\rWould you like to disable this search criteria?"),
                   pbYes | pbNo, TPromptIcon::Error, pbYes);
    return answer == pbYes;
}

QString NameWhat(int mode)
{
    switch (mode) {
    case nmMask:
        return QStringLiteral("file mask");
    case nmExtension:
        return QStringLiteral("extension");
    case nmFileType:
        return QStringLiteral("file type");
    default:
        return QStringLiteral("item name");
    }
}

// The name page's complaint, if any; may switch the mode and rewrite the mask.
bool NameComplaint(TSearchCriteria& c, TComplaint& out)
{
    // A name holding * or ? in part-of-name, exact or extension mode is read as a mask from here
    // on, e.g. 'a*.txt' in exact mode; file-type mode is left alone.
    if ((c.NameMode == nmPartOfName || c.NameMode == nmExact || c.NameMode == nmExtension) &&
        (c.NameText.contains(u'*') || c.NameText.contains(u'?')))
        c.NameMode = nmMask;
    out.Page = TCriteriaPage::Name;
    out.What = NameWhat(c.NameMode);
    // File-type mode is empty when no extensions are chosen; every other mode is empty when the
    // text is empty.
    if (c.NameMode == nmFileType ? c.FileTypeExtensions.isEmpty() : c.NameText.isEmpty()) {
        out.Text = c.NameMode == nmFileType
                       ? QStringLiteral("You did not enter what file type are you searching for.")
                       : QStringLiteral("You did not enter what name are you searching for.");
        return true;
    }
    if (c.NameMode == nmMask) {
        // The cleaned mask is written back, so a mask made only of commas and slashes cleans to
        // nothing and is reported as invalid.
        c.NameText = CleanMask(c.NameText);
        if (c.NameText.isEmpty()) {
            out.Text = QStringLiteral("The DOS File Mask is not valid.");
            return true;
        }
    }
    return false;
}

} // namespace

QString CleanMask(const QString& mask)
{
    QString out;
    for (QChar ch : mask) {
        if (ch == u',' || ch == u'/' || ch == u'\\') continue;
        // A star absorbs the stars and question marks after it: 'a*?*b' becomes 'a*b'. A '?'
        // before a star stays.
        if ((ch == u'*' || ch == u'?') && out.endsWith(u'*')) continue;
        out += ch;
    }
    return out;
}

bool AnyGroupOn(const TSearchCriteria& c)
{
    return c.ByName || c.ByDesc || c.ByCategory || c.BySize || c.ByDate;
}

bool FindEnabled(const TSearchCriteria& c, bool duplicatesMode, bool searching)
{
    if (searching) return false;
    // Find is off while searching. Duplicates mode needs no group. Otherwise at least one group
    // and one kind of item (files, folders or disks) must be on.
    return duplicatesMode ||
           (AnyGroupOn(c) && (c.SearchForFiles || c.SearchForFolders || c.SearchForDisks));
}

bool ValidateCriteria(IPrompt& prompt, TSearchCriteria& c, bool duplicatesMode,
                      const std::function<void(TCriteriaPage)>& showPage)
{
    // Duplicates mode keeps only the name and category groups, so the other checks below are
    // skipped.
    if (duplicatesMode) c.ByDesc = c.BySize = c.ByDate = false;
    TComplaint complaint;
    if (c.ByName && NameComplaint(c, complaint)) {
        // Declining ends validation at once, and the later groups are left unchecked.
        if (!AskToDisable(prompt, complaint, showPage)) return false;
        c.ByName = false;
    }
    if (c.ByDesc && c.DescChoice == dcText && c.DescText.isEmpty()) {
        if (!AskToDisable(
                prompt,
                {TCriteriaPage::Description,
                 QStringLiteral("You did not enter what description are you searching for."),
                 QStringLiteral("description")},
                showPage))
            return false;
        c.ByDesc = false;
    }
    if (c.BySize && c.SizeMode == smNone) {
        if (!AskToDisable(prompt,
                          {TCriteriaPage::Size,
                           QStringLiteral("You did not select what size are you looking for."),
                           QStringLiteral("size")},
                          showPage))
            return false;
        c.BySize = false;
    }
    if (c.ByDate && c.DateField == dfNone && c.TimeField == dfNone) {
        if (!AskToDisable(
                prompt,
                {TCriteriaPage::Date,
                 QStringLiteral("You did not select what date or time are you looking for."),
                 QStringLiteral("date or time")},
                showPage))
            return false;
        c.ByDate = false;
    }
    // Switching groups off can leave none; category is never checked here but still counts as a
    // group.
    if (!duplicatesMode && !AnyGroupOn(c)) {
        prompt.Inform(QStringLiteral("No criteria defined"),
                      QStringLiteral("There is no criteria left to search by."),
                      TPromptIcon::Information);
        return false;
    }
    return true;
}

void NormalizeNamePage(TSearchCriteria& c)
{
    if (c.NameMode == nmExtension) c.NameText = NormalizeExtensionText(c.NameText);
}

void NormalizeSizePage(TSearchCriteria& c)
{
    if (!c.SecondSizeVisible()) return;
    // Compared in bytes: a first value of 2000 KB and a second of 1 MB swap, because 1,048,576
    // bytes is below 2,048,000.
    if (SizeValueBytes(c.SizeValue2, c.SizeUnits2) < SizeValueBytes(c.SizeValue1, c.SizeUnits1)) {
        std::swap(c.SizeValue1, c.SizeValue2);
        std::swap(c.SizeUnits1, c.SizeUnits2);
    }
}

void NormalizeDatePage(TSearchCriteria& c)
{
    // A pair is ordered only when its second field is shown, and dates and times are ordered
    // independently.
    if (c.SecondDateVisible() && c.Date2 < c.Date1) std::swap(c.Date1, c.Date2);
    if (c.SecondTimeVisible() && c.Time2 < c.Time1) std::swap(c.Time1, c.Time2);
}

} // namespace quorvex
