/*
 * Installs a SIGINT handler for the object's lifetime and puts the previous action back on
 * destruction. Without SA_RESTART, blocking calls interrupted by the signal fail with EINTR.
 */
#include "platform/Interrupt.h"

#include <csignal>

namespace quorvex
{

struct TInterruptHandler::TPrevious {
    struct sigaction Action {
    };
};

TInterruptHandler::TInterruptHandler(void (*handler)(int))
    : m_previous(std::make_unique<TPrevious>())
{
    struct sigaction action {
    };
    action.sa_handler = handler;
    sigaction(SIGINT, &action, &m_previous->Action);
}

TInterruptHandler::~TInterruptHandler()
{
    sigaction(SIGINT, &m_previous->Action, nullptr);
}

} // namespace quorvex
