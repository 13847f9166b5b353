#pragma once
// The tar header block: 512 bytes, numbers in ASCII octal.

#include <cstddef>
#include <cstdint>
#include <string>

namespace quorvex
{

constexpr int TarBlock = 512;

// Accumulates the digits 0..7 in order, skipping every other character.
uint64_t TarOctal(const uint8_t* field, size_t width);

// The checksum field (8 bytes at 148) equals the sum of all bytes, the field itself taken
// as eight blanks.
bool IsTarHeader(const uint8_t block[TarBlock]);

// A stored name ("\" separated) without leading "." and "\" parts: "./a/b" and "a/b" name
// the same member, and so do "\a" and "a".
std::string WithoutDotPrefix(std::string name);

} // namespace quorvex
