#pragma once
// The user's interrupt of a console program (Ctrl+C), taken over for a while.

#include <memory>

namespace quorvex
{

// While it lives, an interrupt calls handler instead of ending the program; the handling
// before it comes back afterwards. The handler runs where a signal arrives: it may only set a
// flag of type std::sig_atomic_t.
class TInterruptHandler
{
public:
    explicit TInterruptHandler(void (*handler)(int));
    ~TInterruptHandler();
    TInterruptHandler(const TInterruptHandler&) = delete;
    TInterruptHandler& operator=(const TInterruptHandler&) = delete;

private:
    struct TPrevious;
    std::unique_ptr<TPrevious> m_previous;
};

} // namespace quorvex
