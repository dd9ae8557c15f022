#pragma once

#include <QByteArray>
#include <QList>
#include <QUrl>
#include <QtGlobal>
#include <optional>
#include <stdexcept>

// Client of the quantum random number service of the Australian National University (ANU),
// which supplies the pad of a whole encryption batch at once.

// Outcome of a request to the ANU.
enum class Message
{
    ERROR_NO_CONNECTION = 0, // any failure of the request or of its answer
    INFO_SUCCESS = 1,
    ERROR_TOO_MUCH_DATA = 2, // more than MAX_LEN bytes asked for
};

// The largest amount of random data Tarvel asks the ANU for at once.
constexpr qint64 MAX_LEN = 1048576;

// Filled by getRandBytes on its own thread; the caller reads it after that thread has ended.
struct RandBytesResult
{
    std::optional<QByteArray> rnd; // the random bytes, a whole number of 1024-byte blocks
    std::optional<Message> message;
    std::optional<qint64> passed_time; // whole seconds the request took
};

// Fetches at least `amount` random bytes from the ANU at serviceBase (the base address of its
// JSON interface) and fills all of `result`. Blocks the calling thread (any thread) for up to
// timeoutMs. Every failure ends in ERROR_NO_CONNECTION and one line on standard error. A
// caller on another thread hands in a copy of the address of its own.
void getRandBytes(qint64 amount, RandBytesResult &result, const QUrl &serviceBase, int timeoutMs);

// Raised by the answer parser for an answer Tarvel cannot use.
class AnuAnswerError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The bytes of the elements of the answer's "data" array, each a non-empty string of an even
// number of hexadecimal digits. Throws AnuAnswerError for anything else.
QList<QByteArray> parseAnuAnswer(const QByteArray &body);

// The elements end to end, every byte XORed with the byte of freshBytes at the same position, so
// that the service never knows the pad. freshBytes is as long as the elements together.
QByteArray joinWithFreshBytes(const QList<QByteArray> &elements, const QByteArray &freshBytes);
