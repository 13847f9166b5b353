/*
 * SIGINT only sets a flag that long operations poll; turning the catch on saves the earlier
 * action, and turning it off restores it.
 */
#include "platform/Interrupts.h"

#include <csignal>

namespace quorvex
{

namespace
{

volatile std::sig_atomic_t s_interrupted = 0;
struct sigaction s_previous {};
bool s_caught = false;

void OnInterrupt(int)
{
    s_interrupted = 1;
}

} // namespace

void CatchInterrupts(bool on)
{
    // Asking for the state already in force does nothing, so s_previous never ends up holding
    // OnInterrupt itself.
    if (on == s_caught) return;
    if (on) {
        s_interrupted = 0;
        struct sigaction action {};
        action.sa_handler = OnInterrupt;
        sigaction(SIGINT, &action, &s_previous);
    } else {
        sigaction(SIGINT, &s_previous, nullptr);
    }
    s_caught = on;
}

bool InterruptRequested()
{
    return s_interrupted != 0;
}

} // namespace quorvex
