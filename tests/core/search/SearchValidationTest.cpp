// The checks before a search and the tidying when the criteria pages are left.
#include "platform/Prompt.h"
#include "search/SearchValidation.h"
#include "search/SizeValue.h"
#include "workspace/Workspace.h"

#include <gtest/gtest.h>

using namespace quorvex;

namespace
{

// Validate hands the fixture's prompt and criteria to ValidateCriteria; the callback records every
// page the validator asks to show, so a test can see which page a complaint points at.
class Validation : public ::testing::Test
{
protected:
    // Ordinary search mode unless a test passes true for the duplicates check.
    bool Validate(bool duplicates = false)
    {
        return ValidateCriteria(prompt, c, duplicates,
                                [this](TCriteriaPage p) { pages.push_back(p); });
    }
    TScriptedPrompt prompt;
    TSearchCriteria c;
    std::vector<TCriteriaPage> pages;
    TWorkspace workspace{{.Prompt = &prompt}};
};

} // namespace

// Each case switches one group on with an empty or invalid field, and the complaint must name that
// field, offer to disable the group and point at its page.
TEST_F(Validation, ComplaintsNameTheirFieldAndPage)
{
    struct Case {
        std::function<void(TSearchCriteria&)> set;
        const char* caption;
        const char* text;
        TCriteriaPage page;
    } cases[] = {
        {[](TSearchCriteria& c) { c.ByName = true; }, "Invalid item name field",
         "You did not enter what name are you searching for.", TCriteriaPage::Name},
        {[](TSearchCriteria& c) {
             c.ByName = true;
             c.NameMode = nmExtension;
         },
         "Invalid extension field", "You did not enter what name are you searching for.",
         TCriteriaPage::Name},
        {[](TSearchCriteria& c) {
             c.ByName = true;
             c.NameMode = nmFileType;
         },
         "Invalid file type field", "You did not enter what file type are you searching for.",
         TCriteriaPage::Name},
        {[](TSearchCriteria& c) {
             c.ByName = true;
             c.NameMode = nmMask;
             // A mask made only of separators and slashes is rejected as not valid.
             c.NameText = ",/\\,";
         },
         "Invalid file mask field", "The DOS File Mask is not valid.", TCriteriaPage::Name},
        {[](TSearchCriteria& c) { c.ByDesc = true; }, "Invalid description field",
         "You did not enter what description are you searching for.", TCriteriaPage::Description},
        {[](TSearchCriteria& c) { c.BySize = true; }, "Invalid size field",
         "You did not select what size are you looking for.", TCriteriaPage::Size},
        {[](TSearchCriteria& c) { c.ByDate = true; }, "Invalid date or time field",
         "You did not select what date or time are you looking for.", TCriteriaPage::Date},
    };
    for (const Case& k : cases) {
        c = TSearchCriteria{};
        k.set(c);
        c.ByCategory = true; // something left after Yes
        prompt.Shown.clear();
        pages.clear();
        // Yes accepts the offer to disable the faulty group, so validation goes on with what is
        // left.
        prompt.Answers = {pbYes};
        EXPECT_TRUE(Validate()) << k.caption;
        ASSERT_EQ(prompt.Shown.size(), 1u) << k.caption;
        EXPECT_EQ(prompt.Shown[0].Caption, QString(k.caption));
        EXPECT_EQ(prompt.Shown[0].Text,
                  QString(k.text) + "\rWould you like to disable this search criteria?");
        EXPECT_EQ(prompt.Shown[0].Buttons, pbYes | pbNo);
        EXPECT_EQ(prompt.Shown[0].Icon, TPromptIcon::Error);
        // Exactly one page request, the one holding the faulty field.
        EXPECT_EQ(pages, std::vector<TCriteriaPage>{k.page});
        EXPECT_FALSE(c.ByName || c.ByDesc || c.BySize || c.ByDate) << "Yes switches the group off";
    }
}

// No keeps the size group on and refuses the search.
TEST_F(Validation, NoCancelsAndNothingLeftIsRefused)
{
    c.BySize = true;
    prompt.Answers = {pbNo};
    EXPECT_FALSE(Validate());
    EXPECT_TRUE(c.BySize);

    // Yes switches BySize off, which leaves no criterion at all, so a second prompt follows the
    // error prompt and validation still fails.
    prompt.Shown.clear();
    prompt.Answers = {pbYes};
    EXPECT_FALSE(Validate());
    ASSERT_EQ(prompt.Shown.size(), 2u);
    EXPECT_EQ(prompt.Shown[1].Caption, QString("No criteria defined"));
    EXPECT_EQ(prompt.Shown[1].Text, QString("There is no criteria left to search by."));
}

// Wildcards in a part-of-name text switch the mode to mask and the text is tidied: in "a**?b," the
// run of stars and the "?" beside it fold into one star and the trailing comma goes, giving "a*b",
// without any prompt.
TEST_F(Validation, WildcardsSwitchToMaskAndTheMaskIsCleaned)
{
    c.ByName = true;
    c.NameText = "a**?b,";
    EXPECT_TRUE(Validate());
    EXPECT_EQ(c.NameMode, nmMask);
    EXPECT_EQ(c.NameText, QString("a*b"));
    EXPECT_TRUE(prompt.Shown.empty());
}

// In duplicates mode the description, size and date groups are switched off without asking.
TEST_F(Validation, DuplicatesModeDropsOtherGroupsSilently)
{
    c.ByDesc = c.BySize = c.ByDate = true;
    EXPECT_TRUE(Validate(true));
    EXPECT_FALSE(c.ByDesc || c.BySize || c.ByDate);
    EXPECT_TRUE(prompt.Shown.empty());
}

TEST(SearchPages, FindButtonAndLeavingPages)
{
    TSearchCriteria c;
    // With no criterion the Find button is off unless the second flag is set; a name criterion
    // turns it on, the third flag turns it off, and so does searching for none of files, folders
    // and disks.
    EXPECT_FALSE(FindEnabled(c, false, false));
    EXPECT_TRUE(FindEnabled(c, true, false));
    c.ByName = true;
    EXPECT_TRUE(FindEnabled(c, false, false));
    EXPECT_FALSE(FindEnabled(c, false, true));
    c.SearchForFiles = c.SearchForFolders = c.SearchForDisks = false;
    EXPECT_FALSE(FindEnabled(c, false, false));

    // In extension mode "*." and spaces are stripped: "*.TXT, doc" becomes "TXT,doc".
    c.NameMode = nmExtension;
    c.NameText = "*.TXT, doc";
    NormalizeNamePage(c);
    EXPECT_EQ(c.NameText, QString("TXT,doc"));

    // Between bounds given in reverse are swapped: 10 KB and 1 KB become 1 KB and 10 KB.
    c.SizeMode = smBetween;
    c.SizeValue1 = "10";
    c.SizeUnits1 = suKB;
    c.SizeValue2 = "1";
    c.SizeUnits2 = suKB;
    NormalizeSizePage(c);
    EXPECT_EQ(c.SizeValue1, QString("1"));
    EXPECT_EQ(c.SizeValue2, QString("10"));
    // 2048 bytes is 2 KB, which is above 1 KB, so this time the bounds keep their order.
    c.SizeValue2 = "2048";
    c.SizeUnits2 = suBytes;
    NormalizeSizePage(c);
    EXPECT_EQ(c.SizeValue1, QString("1"));
    EXPECT_EQ(c.SizeUnits1, int(suKB)) << "2048 bytes is not below 1 KB";

    // Dates and times are put in order the same way, for both between and not-between.
    c.DateOp = doBetween;
    c.Date1 = QDate(2020, 5, 1);
    c.Date2 = QDate(2020, 1, 1);
    c.TimeOp = doNotBetween;
    c.Time1 = QTime(10, 0);
    c.Time2 = QTime(9, 0);
    NormalizeDatePage(c);
    EXPECT_EQ(c.Date1, QDate(2020, 1, 1));
    EXPECT_EQ(c.Time1, QTime(9, 0));
}
