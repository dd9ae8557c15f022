#pragma once

#include "config/serviceaddresses.h"
#include "crypt/anuqrandom.h"
#include "gui/pollwait.h"

#include <QByteArray>
#include <QtGlobal>
#include <chrono>
#include <functional>
#include <optional>

// The quantum pad of an encryption batch: one request to the ANU on a thread of
// its own, waited for in polls while the progress creeps up.

// How often the wait looks after the request.
constexpr std::chrono::milliseconds QUANTUM_POLL_TIME {1000};
// While the request runs, the progress creeps by this much per poll as long as
// it is at most QUANTUM_CREEP_LIMIT, so the user sees that something happens.
constexpr double QUANTUM_CREEP_STEP = 0.5;
constexpr double QUANTUM_CREEP_LIMIT = 10.0;

// How the fetch ended; each has its own message for the user.
enum class QuantumOutcome
{
    TOO_BIG, // the batch is larger than MAX_LEN: nothing was asked
    SUCCESS,
    TOO_MUCH_DATA, // the client refused the amount
    NO_CONNECTION,
    UNKNOWN, // the request ended without saying how
    STOPPED, // the caller stopped the wait: the request was cut short
};

struct QuantumPad
{
    QuantumOutcome outcome;
    qint64 seconds; // whole seconds the request took (SUCCESS)
    std::optional<QByteArray> pad; // absent: the batch cannot be encrypted with it
};

// What the caller does while it waits: the progress it lets creep once a poll,
// and what happens once a slice of each poll (a window handles its events
// there, so it stays responsive during the long polls). stopRequested, when
// given, is asked after each handling of events: once it says yes, the
// request is cut short and the fetch ends with STOPPED.
struct QuantumWait
{
    std::chrono::milliseconds poll = QUANTUM_POLL_TIME;
    std::chrono::milliseconds eventSlice = EVENT_SLICE_TIME;
    std::function<double()> progress;
    std::function<void(double)> setProgress;
    std::function<void()> handleEvents;
    std::function<bool()> stopRequested;
};

// The filled record of a request as its outcome.
QuantumPad quantumOutcome(RandBytesResult record);

// Fetches the pad for a batch of totalSize bytes from the quantum service at
// addresses, blocking the calling thread until the request has ended; a batch
// larger than MAX_LEN is refused without a request.
QuantumPad fetchQuantumPad(qint64 totalSize, const ServiceAddresses &addresses, const QuantumWait &wait);
