/*
 * Makes the add/update dialog's decisions when OK is pressed, working on a TAddDiskState the
 * dialog fills in. Questions go through IPrompt and through callbacks for the Select Disk and
 * serial-number dialogs. PressOk settles which Disk, if any, is replaced, and may switch add mode
 * to update mode. It returns whether the dialog closes. Only on Close does it record the match
 * count in MatchesAtOk, which DecideSerialChange reads. So DecideSerialChange belongs after a
 * PressOk that returned Close.
 */
#include "adddisk/AddDiskFlow.h"

#include "catalog/TreeNode.h"
#include "config/Options.h"
#include "platform/Prompt.h"

namespace quorvex
{

namespace
{

QString Quoted(const std::string& name)
{
    return QLatin1Char('"') + QString::fromStdString(name) + QLatin1Char('"');
}

int AskUpdateOldData(IPrompt& prompt, TTreeNode* disk)
{
    // Yes is the default button. The reply is one of pbYes, pbNo or pbCancel, and \r breaks the
    // message's lines.
    return prompt.Ask(
        QStringLiteral("Update Old Data?"),
        QStringLiteral("Disk with the same serial number, label and capacity is\ralready in the "
                       "catalog as ") +
            Quoted(disk->Text) +
            QStringLiteral(". \r\rWould like to update the disk currently in the catalog?\r"
                           "(selecting \"No\" will add a new disk to the catalog)"),
        pbYes | pbNo | pbCancel, TPromptIcon::Question, pbYes);
}

} // namespace

TOkOutcome PressOk(TAddDiskState& state, IPrompt& prompt, const TSelectDisk& selectDisk)
{
    if (state.Mode == TAddDiskMode::Add) {
        // Several matches: the Select Disk callback decides. Update replaces the chosen Disk,
        // AddAsNew replaces none, and Cancel keeps the dialog open.
        if (state.Matches.size() > 1) {
            const TDiskSelectAnswer answer = selectDisk(state.Matches);
            if (answer.Kind == TDiskSelectAnswer::Cancel) return TOkOutcome::StayOpen;
            state.ReplacedDisk = answer.Kind == TDiskSelectAnswer::Update ? answer.Disk : nullptr;
        } else if (state.Matches.size() == 1) {
            // One match: Yes turns the add into an update of that Disk, and No adds the medium as
            // a new Disk.
            const int answer = AskUpdateOldData(prompt, state.Matches.front());
            if (answer == pbCancel) return TOkOutcome::StayOpen;
            if (answer == pbNo) {
                state.ReplacedDisk = nullptr;
            } else {
                state.Mode = TAddDiskMode::Update;
                state.ReplacedDisk = state.Matches.front();
                // The user's earlier KeepCurrent choice picks the import row (checked gives 1, all
                // disks; unchecked gives 0, this disk). KeepCurrent is then forced on, and the
                // rules rerun so ImportDescEnabled follows it.
                state.Switches.ImportDescRow = state.Switches.KeepCurrent.Checked ? 1 : 0;
                state.Switches.KeepCurrent.Checked = true;
                ApplySwitchRules(state.Switches, state.Mode, TSwitchClick::None);
            }
        } else {
            // No match: a plain add that replaces nothing.
            state.ReplacedDisk = nullptr;
        }
    } else if (!state.MediumMatches && state.ReplacedDisk) {
        // Update mode with a medium that differs from the Disk being replaced: No is the default
        // and keeps the dialog open.
        const int answer = prompt.Ask(QStringLiteral("Warning"),
                                      QStringLiteral("Properties of selected media do not match "
                                                     "properties of the disk you are updating!\r"
                                                     "This may be right if you have formatted "
                                                     "media since it has been last catalogued.\r\r"
                                                     "Are you sure you want to replace data for ") +
                                          Quoted(state.ReplacedDisk->Text) +
                                          QStringLiteral(" with the selected media?"),
                                      pbYes | pbNo, TPromptIcon::Warning, pbNo);
        if (answer == pbNo) return TOkOutcome::StayOpen;
    }
    // Replacing a Disk without keeping its descriptions needs an explicit Yes. Anything else
    // returns to the dialog at the KeepCurrent switch.
    if (state.ReplacedDisk && !state.Switches.KeepCurrent.Checked) {
        const int answer =
            prompt.Ask(QStringLiteral("Warning"),
                       QStringLiteral("You did not choose to import existing descriptions for the "
                                      "disk you\r\nare updating. All existing descriptions will be "
                                      "lost! Proceed?"),
                       pbYes | pbNo, TPromptIcon::Warning, pbNo);
        if (answer != pbYes) return TOkOutcome::StayOpenAtKeepCurrent;
    }
    state.MatchesAtOk = int(state.Matches.size());
    return TOkOutcome::Close;
}

bool DecideSerialChange(const TAddDiskState& state, TOptions& options, const TAskSerial& askSerial)
{
    // Only a new Disk added beside existing matches of the same volume can get a new serial
    // number.
    const bool addedBesideMatches =
        state.Mode == TAddDiskMode::Add && !state.ReplacedDisk && state.MatchesAtOk > 0;
    // With the SetSerialCheck setting off, the serial never changes and nothing is asked.
    if (!addedBesideMatches || !options.SetSerialCheck()) return false;
    // With asking turned off, the change happens without a question.
    if (!options.SerialAskCheck()) return true;
    const TSerialAnswer answer = askSerial();
    // "Don't ask again" turns asking off and marks the settings changed. The Change answer still
    // applies to this disk.
    if (answer.DontAskAgain) {
        options.SetSerialAskCheck(false);
        options.SetChanged();
    }
    return answer.Change;
}

} // namespace quorvex
