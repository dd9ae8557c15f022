#include "gui/quantumfetch.h"

#include "crypt/runoutcome.h"

#include <QThread>
#include <memory>
#include <utility>

QuantumPad quantumOutcome(RandBytesResult record)
{
    QuantumOutcome outcome = QuantumOutcome::UNKNOWN;
    switch (record.message.value_or(static_cast<Message>(-1))) {
    case Message::INFO_SUCCESS:
        outcome = QuantumOutcome::SUCCESS;
        break;
    case Message::ERROR_TOO_MUCH_DATA:
        outcome = QuantumOutcome::TOO_MUCH_DATA;
        break;
    case Message::ERROR_NO_CONNECTION:
        outcome = QuantumOutcome::NO_CONNECTION;
        break;
    }
    return {outcome, record.passed_time.value_or(0), std::move(record.rnd)};
}

QuantumPad fetchQuantumPad(qint64 totalSize, const ServiceAddresses &addresses, const QuantumWait &wait)
{
    if (!fitsQuantumLimit(totalSize))
        return {QuantumOutcome::TOO_BIG, 0, std::nullopt};

    // The record is written by the request's thread and read here only after it has ended;
    // the thread gets a copy of the service's address of its own.
    RandBytesResult record;
    const std::unique_ptr<QThread> request(QThread::create(
        [totalSize, &record, service = addresses.quantumService, timeoutMs = addresses.quantumTimeoutMs] {
            getRandBytes(totalSize, record, service, timeoutMs);
        }));
    bool stopped = false;
    const auto handleEvents = [&wait, &stopped, &request] {
        wait.handleEvents();
        if (!stopped && wait.stopRequested && wait.stopRequested()) {
            stopped = true;
            // The request waits for its answer in an event loop of its thread;
            // ending that loop ends the request at once, as a failed one.
            request->exit();
        }
    };
    request->start();
    while (!request->isFinished()) {
        if (wait.progress() <= QUANTUM_CREEP_LIMIT)
            wait.setProgress(wait.progress() + QUANTUM_CREEP_STEP);
        pollThread(*request, wait.poll, wait.eventSlice, handleEvents);
    }
    request->wait();
    if (stopped)
        return {QuantumOutcome::STOPPED, 0, std::nullopt};
    return quantumOutcome(std::move(record));
}
