#pragma once

#include <cstddef>

// Fills buffer with size bytes from the operating system's cryptographically
// secure random generator (getrandom on Linux, BCryptGenRandom on Windows,
// arc4random_buf on the BSDs and macOS). Throws std::system_error when the
// system cannot deliver; it never falls back to a weaker source.
void fillFromOsRandom(void *buffer, std::size_t size);
