#pragma once
// Exceptions that several subsystems raise and catch.

#include <stdexcept>

namespace quorvex
{

// Ends an operation without a message.
class EAbort : public std::runtime_error
{
public:
    EAbort() : std::runtime_error("Operation aborted") {}
};

} // namespace quorvex
