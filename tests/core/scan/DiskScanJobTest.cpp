/*
 * Checks that RunDiskScan turns the workspace's scan function into an outcome: a returned outcome
 * passes through unchanged, any thrown exception, standard or not, becomes Failed, and EAbort
 * becomes Aborted rather than a failure.
 */
#include "scan/DiskScanJob.h"

#include "base/Errors.h"
#include "workspace/Workspace.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace quorvex;

namespace
{

TEST(DiskScanJob, OutcomeFromTheScanAndItsErrors)
{
    auto ending = [](TScanOutcome outcome) {
        return [outcome](const TDiskScanJob&) {
            TScanResult result;
            result.Outcome = outcome;
            return result;
        };
    };
    struct Case {
        const char* What;
        std::function<TScanResult(const TDiskScanJob&)> Scan;
        TScanOutcome Outcome;
    };
    const Case cases[] = {
        {"finished", ending(TScanOutcome::Finished), TScanOutcome::Finished},
        {"cancelled", ending(TScanOutcome::Aborted), TScanOutcome::Aborted},
        {"error", [](const TDiskScanJob&) -> TScanResult { throw std::runtime_error("bad"); },
         TScanOutcome::Failed},
        {"error of no standard kind", [](const TDiskScanJob&) -> TScanResult { throw 42; },
         TScanOutcome::Failed},
        {"silent abort", [](const TDiskScanJob&) -> TScanResult { throw EAbort(); },
         TScanOutcome::Aborted},
    };
    TWorkspace workspace;
    for (const Case& c : cases) {
        // Replacing the workspace's scan function lets each case run without any drive or medium.
        workspace.DiskScanFunction = c.Scan;
        EXPECT_EQ(RunDiskScan(workspace, {}).Outcome, c.Outcome) << c.What;
    }
}

} // namespace
