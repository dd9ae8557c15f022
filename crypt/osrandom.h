#pragma once

#include <cstddef>

// Fills buffer with size bytes from the kernel's cryptographically secure
// random generator (getrandom). Throws std::system_error when the system
// cannot deliver; it never falls back to a weaker source.
void fillFromOsRandom(void *buffer, std::size_t size);
