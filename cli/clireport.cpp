#include "cli/clireport.h"

#include "cli/clicatalogues.h"
#include "crypt/failuretext.h"

#include <QDir>
#include <cerrno>

namespace {

using Kind = CryptFailure::Kind;

// A line naming a file under a heading.
QString pathLine(const QString &path)
{
    return QStringLiteral("  ") + QDir::toNativeSeparators(path);
}

QString failureLine(const FileFailure &failure)
{
    // A reason that names the listed file says it all; one that names another
    // file (the pad, a restored plaintext) or none is told which file it is about.
    const QString reason = failureText(failure);
    const QString path = QDir::toNativeSeparators(failure.path);
    const bool namesItsFile = failure.reason.path == failure.path || failure.reason.otherPath == failure.path;
    return QStringLiteral("  ") + (namesItsFile ? reason : path + QStringLiteral(": ") + reason);
}

// A sentence of the cipher's as an error message of tarvel-cli's.
QString errorLine(const QString &sentence)
{
    return cliText(QT_TRANSLATE_NOOP("TarvelCli", "Fehler: %1")).arg(sentence);
}

// Outputs complete, input still there: the file is done, but the user has to
// delete what Tarvel could not.
bool onlyInputStayed(const FileFailure &failure)
{
    return failure.reason.kind == Kind::DELETE_INPUT || failure.reason.kind == Kind::KEPT_FOR_FAILED_FILE;
}

// The listed file itself is not there: nothing was left as it was.
bool notFound(const FileFailure &failure)
{
    return failure.reason.kind == Kind::OPEN && failure.reason.errorCode == ENOENT
        && failure.reason.path == failure.path;
}

QString encryptionAdvice()
{
    return cliText(QT_TRANSLATE_NOOP("TarvelCli",
        "Die Schlüsseldateien (*.otp) liegen neben den verschlüsselten Dateien (*.crypt). Wer beide hat, kann die "
        "Dateien lesen: bring die Schlüsseldateien an einen anderen, sicheren Ort, etwa auf einen USB-Stick."));
}

} // namespace

CliReport reportBatch(const BatchResult &result, const QStringList &paths, bool encrypting)
{
    CliReport report;
    const auto pick = [encrypting](const char *encryption, const char *decryption) {
        return cliText(encrypting ? encryption : decryption);
    };

    // Why the batch stopped before it wrote anything, and the failures it named on the way.
    QList<FileFailure> unnamed = result.failedFiles;
    switch (result.error) {
    case BatchResult::Error::NONE:
        break;
    case BatchResult::Error::OUTPUTS_EXIST:
        report.problems << pick(QT_TRANSLATE_NOOP("TarvelCli",
                                    "Fehler: Es wurde nichts verschlüsselt, weil diese Dateien schon existieren und "
                                    "sonst überschrieben würden:"),
            QT_TRANSLATE_NOOP("TarvelCli",
                "Fehler: Es wurde nichts entschlüsselt, weil diese Dateien schon existieren und sonst überschrieben "
                "würden:"));
        for (const QString &output : result.existingOutputs) {
            if (!result.unfinishedOutputs.contains(output))
                report.problems << pathLine(output);
        }
        if (!result.unfinishedOutputs.isEmpty()) {
            report.problems << cliText(QT_TRANSLATE_NOOP("TarvelCli",
                "Diese Dateien hat ein unterbrochener Lauf von Tarvel hinterlassen; derselbe Befehl mit denselben "
                "Dateien wie damals schließt ihn ab:"));
            for (const QString &output : result.unfinishedOutputs)
                report.problems << pathLine(output);
        }
        break;
    case BatchResult::Error::PAD_SIZE_MISMATCH:
        if (!encrypting) {
            report.problems << cliText(QT_TRANSLATE_NOOP("TarvelCli",
                "Fehler: Es wurde nichts entschlüsselt, weil eine Schlüsseldatei nicht genau so lang ist wie ihre "
                "verschlüsselte Datei:"));
            unnamed.clear();
            for (const FileFailure &failure : result.failedFiles) {
                if (failure.reason.kind == Kind::LENGTH_MISMATCH)
                    report.problems << failureLine(failure);
                else
                    unnamed << failure;
            }
            break;
        }
        report.problems << errorLine(batchErrorText(result.error));
        break;
    case BatchResult::Error::LIST_LENGTH_MISMATCH:
        report.problems << errorLine(batchErrorText(result.error));
        break;
    }

    // The files that failed on their own: first those left as they were, then
    // those whose outputs are complete but whose inputs stayed.
    QStringList failedLines;
    QStringList notDeletedLines;
    QStringList missingLines;
    bool stopped = false;
    for (const FileFailure &failure : qAsConst(unnamed)) {
        stopped = stopped || failure.reason.kind == Kind::STOPPED;
        if (notFound(failure))
            missingLines << pathLine(failure.path);
        else
            (onlyInputStayed(failure) ? notDeletedLines : failedLines) << failureLine(failure);
    }
    if (!missingLines.isEmpty())
        report.problems << cliText(QT_TRANSLATE_NOOP("TarvelCli", "Fehler: Diese Dateien gibt es nicht:"))
                        << missingLines;
    if (!failedLines.isEmpty()) {
        report.problems << pick(QT_TRANSLATE_NOOP("TarvelCli",
                                    "Fehler: Diese Dateien wurden nicht verschlüsselt und sind unverändert geblieben:"),
            QT_TRANSLATE_NOOP(
                "TarvelCli", "Fehler: Diese Dateien wurden nicht entschlüsselt und sind unverändert geblieben:"))
                        << failedLines;
    }
    if (!notDeletedLines.isEmpty()) {
        report.problems << pick(QT_TRANSLATE_NOOP("TarvelCli",
                                    "Fehler: Diese Dateien wurden verschlüsselt, aber ihre Originale konnten nicht "
                                    "gelöscht werden. Bitte lösche sie selbst:"),
            QT_TRANSLATE_NOOP("TarvelCli",
                "Fehler: Diese Dateien wurden entschlüsselt, aber ihre verschlüsselten Dateien oder "
                "Schlüsseldateien konnten nicht gelöscht werden. Bitte lösche sie selbst:"))
                        << notDeletedLines;
    }

    // Files Tarvel made that stay, and records it passed over: named, though no listed file failed for them.
    for (const CryptFailure &notice : result.notices)
        report.problems << cliText(QT_TRANSLATE_NOOP("TarvelCli", "Hinweis: %1")).arg(failureText(notice));

    if (result.error != BatchResult::Error::NONE) {
        report.exit = CliExit::REFUSED;
        return report;
    }
    const int done = int(result.succeededPaths.size() + notDeletedLines.size());
    const int total = int(paths.size());
    // The form follows the number of files listed: "1 of 1 file", "0 of 2 files".
    const auto counted = [encrypting, total, done](const char *encryption, const char *decryption) {
        return cliText(encrypting ? encryption : decryption, total).arg(done);
    };
    if (result.ok()) {
        report.summary << counted(QT_TRANSLATE_N_NOOP("TarvelCli", "Fertig: %1 von %n Dateien verschlüsselt."),
            QT_TRANSLATE_N_NOOP("TarvelCli", "Fertig: %1 von %n Dateien entschlüsselt."));
    } else {
        report.exit = stopped ? CliExit::STOPPED : CliExit::SOME_FAILED;
        report.problems << counted(
            QT_TRANSLATE_N_NOOP(
                "TarvelCli", "%1 von %n Dateien wurden verschlüsselt. Bitte beachte die Fehlermeldungen oben."),
            QT_TRANSLATE_N_NOOP(
                "TarvelCli", "%1 von %n Dateien wurden entschlüsselt. Bitte beachte die Fehlermeldungen oben."));
    }
    // Pad files were written: they must go elsewhere all the same.
    if (encrypting && done > 0)
        report.summary << encryptionAdvice();
    return report;
}

CliReport reportMissingPads(const QStringList &missingPads)
{
    CliReport report;
    report.exit = CliExit::REFUSED;
    report.problems << cliText(
        QT_TRANSLATE_NOOP("TarvelCli", "Fehler: Es wurde nichts entschlüsselt, weil diese Schlüsseldateien fehlen:"));
    for (const QString &pad : missingPads)
        report.problems << pathLine(pad);
    report.problems << cliText(QT_TRANSLATE_NOOP("TarvelCli",
        "Zu jeder verschlüsselten Datei gehört eine Schlüsseldatei im selben Ordner: zu Geheim.txt.crypt gehört "
        "Geheim.txt.otp."));
    return report;
}

CliReport reportTooBigForQuantum(qint64 totalSize)
{
    CliReport report;
    report.exit = CliExit::REFUSED;
    report.problems << cliText(QT_TRANSLATE_NOOP("TarvelCli",
                                   "Fehler: Es wurde nichts verschlüsselt: die Dateien sind zusammen %1 Bytes groß, "
                                   "der Quantenzufallsdienst liefert höchstens %2 Bytes. Ohne --quantum nimmt "
                                   "tarvel-cli den Zufallsgenerator des Systems, der für große Dateien besser "
                                   "geeignet ist."))
                           .arg(QString::number(totalSize), QString::number(MAX_LEN));
    return report;
}

CliReport reportQuantumRequest(const RandBytesResult &request)
{
    CliReport report;
    if (request.message == Message::INFO_SUCCESS && request.rnd) {
        report.summary << cliText(QT_TRANSLATE_NOOP("TarvelCli",
                                      "Zufallsdaten von der Australian National University erhalten, nach %1 "
                                      "Sekunden."))
                              .arg(request.passed_time.value_or(0));
        return report;
    }
    report.exit = CliExit::SOME_FAILED;
    report.problems << cliText(QT_TRANSLATE_NOOP("TarvelCli",
        "Fehler: Es wurde nichts verschlüsselt, weil vom Quantenzufallsdienst der Australian National University "
        "keine Zufallsdaten kamen. Versuch es später noch einmal, oder verschlüssele ohne --quantum mit dem "
        "Zufallsgenerator des Systems."));
    return report;
}

QString quantumRequestText(int timeoutSeconds)
{
    return cliText(QT_TRANSLATE_NOOP("TarvelCli",
                       "Hole Zufallsdaten vom Quantenzufallsdienst der Australian National University. Das dauert "
                       "meist 5 bis 30 Sekunden; nach %1 Sekunden gibt tarvel-cli auf."))
        .arg(timeoutSeconds);
}
