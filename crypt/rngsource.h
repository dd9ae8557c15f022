#pragma once

// Where an encryption batch takes its pad bytes from.
enum class RngSource
{
    ANU = 0, // the quantum random number service, fetched once per batch
    CSPRNG = 1, // the operating system's generator, drawn while writing
};
