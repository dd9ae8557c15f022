#pragma once

#include "crypt/runhook.h"

#include <QString>
#include <QStringList>
#include <optional>

// Batches killed halfway, as a crash or a power cut leaves them: each runs in the
// batchchild program (batchchild.cpp), which kills itself at a given run point.

// Runs a batch over paths in a child process that dies, as SIGKILL ends it, when the batch
// reaches point for the occurrence-th time; true when it died there. Pads go to, and are
// read from, padFolder when one is given, else beside their files. Relative paths are
// taken from workingFolder when one is given.
[[nodiscard]] bool runBatchUntilKilled(bool encrypting, RunPoint point, int occurrence, const QStringList &paths,
    const QString &workingFolder = QString(), const QString &padFolder = QString());

// The name of a run point on batchchild's command line ("JOBS_DONE"), and back.
inline QString runPointName(RunPoint point)
{
    switch (point) {
    case RunPoint::FIRST_BLOCK_READ:
        return QStringLiteral("FIRST_BLOCK_READ");
    case RunPoint::OUTPUTS_COMPLETE:
        return QStringLiteral("OUTPUTS_COMPLETE");
    case RunPoint::JOURNAL_WRITTEN:
        return QStringLiteral("JOURNAL_WRITTEN");
    case RunPoint::JOBS_DONE:
        return QStringLiteral("JOBS_DONE");
    case RunPoint::PART_APPENDED:
        return QStringLiteral("PART_APPENDED");
    case RunPoint::OUTPUTS_FLUSHED:
        return QStringLiteral("OUTPUTS_FLUSHED");
    case RunPoint::OUTPUT_RENAMED:
        return QStringLiteral("OUTPUT_RENAMED");
    case RunPoint::INPUT_DELETED:
        return QStringLiteral("INPUT_DELETED");
    case RunPoint::PART_WRITTEN:
        return QStringLiteral("PART_WRITTEN");
    case RunPoint::OUTPUT_LINKED:
        return QStringLiteral("OUTPUT_LINKED");
    }
    return QString();
}

inline std::optional<RunPoint> runPointNamed(const QString &name)
{
    for (RunPoint point : {RunPoint::FIRST_BLOCK_READ, RunPoint::OUTPUTS_COMPLETE, RunPoint::JOURNAL_WRITTEN,
             RunPoint::JOBS_DONE, RunPoint::PART_APPENDED, RunPoint::OUTPUTS_FLUSHED, RunPoint::OUTPUT_RENAMED,
             RunPoint::INPUT_DELETED, RunPoint::PART_WRITTEN, RunPoint::OUTPUT_LINKED}) {
        if (runPointName(point) == name)
            return point;
    }
    return std::nullopt;
}
