/*
 * Gives CryptFailure its equality and its UNEXPECTED factory, and builds CryptError, whose what()
 * carries a one-line technical summary while failure() keeps the structured data for failureText.
 */
#include "crypt/cryptfailure.h"

bool CryptFailure::operator==(const CryptFailure &other) const
{
    // Every field takes part, so two failures that differ only in a size, a process detail or the
    // output concerned are unequal.
    return kind == other.kind && path == other.path && errorCode == other.errorCode && systemText == other.systemText
        && otherPath == other.otherPath && size == other.size && otherSize == other.otherSize
        && linkCount == other.linkCount && processId == other.processId && processName == other.processName
        && output == other.output;
}

CryptFailure CryptFailure::unexpected(const std::exception &error)
{
    CryptFailure failure(Kind::UNEXPECTED, QString());
    failure.systemText = QString::fromLocal8Bit(error.what());
    return failure;
}

namespace {

// For debuggers and logs only; users read failureText.
std::string technicalSummary(const CryptFailure &failure)
{
    // trimmed drops the trailing space left when systemText is empty.
    return QStringLiteral("cipher failure %1 on \"%2\" (errno %3) %4")
        .arg(QString::number(int(failure.kind)), failure.path, QString::number(failure.errorCode), failure.systemText)
        .trimmed()
        .toStdString();
}

} // namespace

CryptError::CryptError(const CryptFailure &failure)
    : std::runtime_error(technicalSummary(failure))
    , m_failure(failure)
{
}
