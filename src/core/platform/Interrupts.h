#pragma once
// Ctrl+C in a terminal: while caught it only raises a flag, which a long operation reads at
// its next look at pending events, instead of ending the program.

namespace quorvex
{

// Catches the interrupt from now on (clearing the flag), or restores what it did before.
void CatchInterrupts(bool on);
bool InterruptRequested();

} // namespace quorvex
