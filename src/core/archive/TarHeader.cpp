/*
 * Parses octal fields, tests the header checksum and strips leading "." and "\" parts from names.
 */
#include "TarHeader.h"

namespace quorvex
{

uint64_t TarOctal(const uint8_t* field, size_t width)
{
    uint64_t v = 0;
    for (size_t i = 0; i < width; ++i)
        if (field[i] >= '0' && field[i] <= '7') v = v * 8 + uint64_t(field[i] - '0');
    return v;
}

bool IsTarHeader(const uint8_t block[TarBlock])
{
    uint64_t sum = 0;
    for (int i = 0; i < TarBlock; ++i)
        sum += (i >= 148 && i < 156) ? 32 : block[i];
    return TarOctal(block + 148, 8) == sum;
}

std::string WithoutDotPrefix(std::string name)
{
    for (;;) {
        // Repeats until neither prefix is left: ".\.\a" gives "a".
        if (name.rfind(".\\", 0) == 0)
            name.erase(0, 2);
        else if (!name.empty() && name.front() == '\\')
            name.erase(0, 1);
        else
            return name;
    }
}

} // namespace quorvex
