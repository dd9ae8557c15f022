/*
 * Turns what a batch did, and the checks that stop a run before it starts, into the lines
 * tarvel-cli prints, each as a CliReport: problems for the error output, a summary for the success
 * message and an exit kind. reportBatch first has runOutcome sort the result into groups of files
 * under headings, with notices and counts. It then writes a line for the batch's error, each
 * group's heading and file lines, the notices, and finally the count and the advice.
 * reportMissingPads, reportPadNameClashes, reportPadFolderProblem and reportTooBigForQuantum
 * always give REFUSED reports. reportQuantumRequest and quantumRequestText word the request for
 * random bytes made with --quantum.
 */
#include "cli/clireport.h"

#include "cli/clicatalogues.h"
#include "crypt/failuretext.h"
#include "crypt/heldnames.h"
#include "crypt/runoutcome.h"

#include <QDir>
#include <cerrno>

namespace {

// A line naming a file under a heading; a name with a line break in it
// stays on its line.
QString pathLine(const QString &path)
{
    // The two spaces indent the name below its heading, and every file name in this file is shown
    // through shownPath.
    return QStringLiteral("  ") + shownPath(path);
}

// A file with its reason. A reason that names the listed file says it all;
// one that names another file (the pad, a restored plaintext) or none is told
// which file it is about. A file the batch gave no reason of its own is named
// alone: the batch's reason stands above.
QString itemLine(const RunOutcome::Item &item)
{
    // Without a failure of its own, the heading or the batch's refusal above already gives the
    // reason, so the name stands alone.
    if (!item.failure)
        return pathLine(item.path);
    const QString reason = failureText(*item.failure);
    // failureNamesFile chooses the form: "  <reason>" when the reason already names this file,
    // else "  a.txt: <reason>" so the reader knows which listed file a reason about its pad
    // belongs to.
    return QStringLiteral("  ")
        + (item.failureNamesFile() ? reason : shownPath(item.path) + QStringLiteral(": ") + reason);
}

// A file system too small for the run: the same for every file.
bool isSpaceShortfall(const CryptFailure &failure)
{
    // Both kinds are left out of the groups, and the NO_SPACE refusal quotes the first file that
    // has either of them.
    return failure.kind == CryptFailure::Kind::NO_SPACE
        || failure.kind == CryptFailure::Kind::TOO_LARGE_FOR_FILE_SYSTEM;
}

// A sentence of the cipher's as an error message of tarvel-cli's.
QString errorLine(const QString &sentence)
{
    return cliText(QT_TRANSLATE_NOOP("TarvelCli", "Fehler: %1")).arg(sentence);
}

// The closing advice once pads were written: with --pads it names their folder and asks to keep
// them apart from the cipher files; without, it asks to move them away from the cipher files.
QString encryptionAdvice(const QString &padFolder)
{
    if (!padFolder.isEmpty())
        return cliText(QT_TRANSLATE_NOOP("TarvelCli",
                           "Die Schlüsseldateien (*.otp) liegen in %1. Wer sie und die verschlüsselten Dateien "
                           "(*.crypt) hat, kann die Dateien lesen: bewahre beide getrennt auf."))
            .arg(padFolder);
    return cliText(QT_TRANSLATE_NOOP("TarvelCli",
        "Die Schlüsseldateien (*.otp) liegen neben den verschlüsselten Dateien (*.crypt). Wer beide hat, kann die "
        "Dateien lesen: bring die Schlüsseldateien an einen anderen, sicheren Ort, etwa auf einen USB-Stick."));
}

} // namespace

CliReport reportBatch(const BatchResult &result, const QStringList &paths, bool encrypting, const QString &padFolder)
{
    // runOutcome does the sorting, grouping and counting for the paths in their given order;
    // everything below only chooses words for what it found.
    const RunOutcome outcome = runOutcome(result, paths, encrypting);
    CliReport report;
    // Both wordings are marked with QT_TRANSLATE_NOOP, so the catalogue holds both; pick
    // translates only the one that fits the direction of the run.
    const auto pick = [encrypting](const char *encryption, const char *decryption) {
        return cliText(encrypting ? encryption : decryption);
    };

    // Why the batch stopped before it wrote anything: the colliding outputs,
    // or the pairs of the wrong size, are named under this line.
    switch (outcome.error) {
    case BatchResult::Error::NONE:
        break;
    case BatchResult::Error::OUTPUTS_COLLIDE:
        report.problems << pick(QT_TRANSLATE_NOOP("TarvelCli",
                                    "Fehler: Es wurde nichts verschlüsselt, weil jede dieser Dateien für mehr als eine "
                                    "der genannten Dateien angelegt würde:"),
            QT_TRANSLATE_NOOP("TarvelCli",
                "Fehler: Es wurde nichts entschlüsselt, weil jede dieser Dateien für mehr als eine der genannten "
                "Dateien angelegt würde:"));
        break;
    case BatchResult::Error::PAD_SIZE_MISMATCH:
        // Decrypting has its own refusal, with the mismatched pairs listed under it; encrypting
        // falls back to the batch's general text.
        if (!encrypting) {
            report.problems << cliText(QT_TRANSLATE_NOOP("TarvelCli",
                "Fehler: Es wurde nichts entschlüsselt, weil eine Schlüsseldatei nicht genau so lang ist wie ihre "
                "verschlüsselte Datei:"));
            break;
        }
        report.problems << errorLine(batchErrorText(outcome.error));
        break;
    case BatchResult::Error::LIST_LENGTH_MISMATCH:
        report.problems << errorLine(batchErrorText(outcome.error));
        break;
    case BatchResult::Error::NO_SPACE:
        // Every file would carry the same sentence: it is said once.
        for (const FileFailure &failure : result.failedFiles) {
            if (isSpaceShortfall(failure.reason)) {
                report.problems << pick(QT_TRANSLATE_NOOP("TarvelCli", "Fehler: Es wurde nichts verschlüsselt: %1"),
                    QT_TRANSLATE_NOOP("TarvelCli", "Fehler: Es wurde nichts entschlüsselt: %1"))
                                       .arg(failureText(failure.reason));
                break;
            }
        }
        break;
    }

    // The files under their headings. Those not found are told apart from
    // the others left as they were.
    for (const RunOutcome::Group &group : outcome.groups) {
        QStringList lines;
        QStringList missingLines;
        for (const RunOutcome::Item &item : group.items) {
            if (item.failure && isSpaceShortfall(item.failure->reason))
                continue; // said once above
            // Files not found get a heading of their own, put before the group's heading, so they
            // are not counted among the files left as they were.
            if (item.notFound)
                missingLines << pathLine(item.path);
            else
                lines << itemLine(item);
        }
        if (!missingLines.isEmpty())
            report.problems << cliText(QT_TRANSLATE_NOOP("TarvelCli", "Fehler: Diese Dateien gibt es nicht:"))
                            << missingLines;
        // A group made only of space shortfalls or missing files prints no heading, since no file
        // line would follow it.
        if (lines.isEmpty())
            continue;
        switch (group.heading) {
        case RunOutcome::Heading::STOPPED_DONE:
            report.problems << pick(
                QT_TRANSLATE_NOOP("TarvelCli", "Abgebrochen. Diese Dateien wurden vorher noch fertig verschlüsselt:"),
                QT_TRANSLATE_NOOP("TarvelCli", "Abgebrochen. Diese Dateien wurden vorher noch fertig entschlüsselt:"));
            break;
        case RunOutcome::Heading::STOPPED_LEFT:
            report.problems << cliText(
                QT_TRANSLATE_NOOP("TarvelCli", "Diese Dateien blieben beim Abbruch, wie sie waren:"));
            break;
        case RunOutcome::Heading::COLLIDING_OUTPUTS:
        case RunOutcome::Heading::SIZE_MISMATCH:
            break; // the refusal above is their heading
        case RunOutcome::Heading::UNFINISHED_OUTPUTS:
            report.problems << cliText(QT_TRANSLATE_NOOP("TarvelCli",
                "Fehler: Diese Dateien wurden entschlüsselt, aber nicht fertig aufgeräumt; derselbe Befehl, noch "
                "einmal gegeben, schließt sie ab:"));
            break;
        case RunOutcome::Heading::FAILED:
            report.problems << pick(QT_TRANSLATE_NOOP("TarvelCli",
                                        "Fehler: Diese Dateien wurden nicht verschlüsselt und sind unverändert "
                                        "geblieben:"),
                QT_TRANSLATE_NOOP(
                    "TarvelCli", "Fehler: Diese Dateien wurden nicht entschlüsselt und sind unverändert geblieben:"));
            break;
        case RunOutcome::Heading::NOT_DELETED:
            report.problems << pick(QT_TRANSLATE_NOOP("TarvelCli",
                                        "Fehler: Diese Dateien wurden verschlüsselt, aber ihre Originale konnten "
                                        "nicht gelöscht werden. Bitte lösche sie selbst:"),
                QT_TRANSLATE_NOOP("TarvelCli",
                    "Fehler: Diese Dateien wurden entschlüsselt, aber ihre verschlüsselten Dateien oder "
                    "Schlüsseldateien konnten nicht gelöscht werden. Bitte lösche sie selbst:"));
            break;
        }
        // The file lines follow the heading they were sorted under; for colliding outputs and size
        // mismatches that is the refusal written at the top.
        report.problems << lines;
    }

    // Files Tarvel made that stay, and records it passed over: named, though no listed file failed for them.
    for (const CryptFailure &notice : outcome.notices)
        report.problems << cliText(QT_TRANSLATE_NOOP("TarvelCli", "Hinweis: %1")).arg(failureText(notice));

    // With any batch error the exit is REFUSED, and the count and the advice are left out;
    // problems already holds the refusal and the files it names.
    if (outcome.error != BatchResult::Error::NONE) {
        report.exit = CliExit::REFUSED;
        return report;
    }
    // The form follows the number of files listed: "1 of 1 file", "0 of 2 files".
    const auto counted = [encrypting, &outcome](const char *encryption, const char *decryption) {
        // The plural form follows outcome.total and %1 is doneCount: with 3 files listed and 2
        // done the line reads "2 von 3 Dateien", in the plural form for 3.
        return cliText(encrypting ? encryption : decryption, outcome.total).arg(outcome.doneCount());
    };
    if (outcome.succeeded) {
        report.summary << counted(QT_TRANSLATE_N_NOOP("TarvelCli", "Fertig: %1 von %n Dateien verschlüsselt."),
            QT_TRANSLATE_N_NOOP("TarvelCli", "Fertig: %1 von %n Dateien entschlüsselt."));
    } else {
        // A run that was stopped and one in which files failed end with different exit kinds; on
        // success report.exit keeps the value a new CliReport has.
        report.exit = outcome.stopped ? CliExit::STOPPED : CliExit::SOME_FAILED;
        report.problems << counted(
            QT_TRANSLATE_N_NOOP(
                "TarvelCli", "%1 von %n Dateien wurden verschlüsselt. Bitte beachte die Fehlermeldungen oben."),
            QT_TRANSLATE_N_NOOP(
                "TarvelCli", "%1 von %n Dateien wurden entschlüsselt. Bitte beachte die Fehlermeldungen oben."));
    }
    // Pad files were written: they must go elsewhere all the same.
    if (encrypting && outcome.doneCount() > 0)
        report.summary << encryptionAdvice(padFolder);
    return report;
}

CliReport reportMissingPads(const QStringList &missingPads, const QString &padFolder)
{
    CliReport report;
    // A missing pad refuses the whole decryption; the closing hint explains where pads are looked
    // for, which depends on whether --pads was given.
    report.exit = CliExit::REFUSED;
    report.problems << cliText(
        QT_TRANSLATE_NOOP("TarvelCli", "Fehler: Es wurde nichts entschlüsselt, weil diese Schlüsseldateien fehlen:"));
    for (const QString &pad : missingPads)
        report.problems << pathLine(pad);
    if (padFolder.isEmpty()) {
        report.problems << cliText(QT_TRANSLATE_NOOP("TarvelCli",
            "Zu jeder verschlüsselten Datei gehört eine Schlüsseldatei im selben Ordner: zu Geheim.txt.crypt gehört "
            "Geheim.txt.otp."));
        return report;
    }
    // The examples are built from the folder as %1 and the separator as %2: with the folder
    // /media/usb and "/" the first example reads /media/usb/Geheim.txt.otp.
    const QString slash = QDir::separator();
    report.problems << cliText(QT_TRANSLATE_NOOP("TarvelCli",
                                   "Mit --pads sucht tarvel-cli jede Schlüsseldatei in %1 und nirgends sonst: zu "
                                   "Geheim.txt.crypt gehört %1%2Geheim.txt.otp, zu D%2sub%2Geheim.txt.crypt aus "
                                   "einem mit -r genannten Ordner D gehört %1%2D%2sub%2Geheim.txt.otp."))
                           .arg(padFolder, slash);
    return report;
}

// Each clash gets a heading naming the one pad its files would share, followed by those files; a
// single explanation after all of them says how to split such a run.
CliReport reportPadNameClashes(const QList<PadNameClash> &clashes, bool encrypting)
{
    CliReport report;
    report.exit = CliExit::REFUSED;
    for (const PadNameClash &clash : clashes) {
        const QString pad = shownPath(clash.pad);
        report.problems << (encrypting ? cliText(QT_TRANSLATE_NOOP("TarvelCli",
                                "Fehler: Es wurde nichts verschlüsselt, weil diese Dateien alle die "
                                "Schlüsseldatei %1 bekämen:"))
                                       : cliText(QT_TRANSLATE_NOOP("TarvelCli",
                                           "Fehler: Es wurde nichts entschlüsselt, weil diese Dateien alle die "
                                           "Schlüsseldatei %1 bräuchten:")))
                               .arg(pad);
        for (const QString &file : clash.files)
            report.problems << pathLine(file);
    }
    report.problems << cliText(QT_TRANSLATE_NOOP("TarvelCli",
        "Mit --pads liegen die Schlüsseldateien eines Laufs in einem Ordner, mit -r in einem Unterordner je "
        "genanntem Ordner. Dateien gleichen Namens aus verschiedenen Ordnern gehören in getrennte Läufe mit je "
        "einem eigenen Ordner für die Schlüsseldateien."));
    return report;
}

// errorCode is an errno value for path: ELOOP and ENOTDIR get sentences of their own about links
// and non-folders, and any other code is worded by failureText as a failure to create path.
CliReport reportPadFolderProblem(const QString &path, int errorCode)
{
    CliReport report;
    report.exit = CliExit::REFUSED;
    const QString shown = shownPath(path);
    if (errorCode == ELOOP) {
        report.problems << cliText(QT_TRANSLATE_NOOP("TarvelCli",
                                       "Fehler: Es wurde nichts verschlüsselt: %1 ist ein symbolischer Link, und "
                                       "tarvel-cli legt Schlüsseldateien nur in Ordnern ab, die es ohne Link "
                                       "erreicht."))
                               .arg(shown);
    } else if (errorCode == ENOTDIR) {
        report.problems << cliText(QT_TRANSLATE_NOOP("TarvelCli",
                                       "Fehler: Es wurde nichts verschlüsselt: %1 ist kein Ordner, dort bräuchte "
                                       "tarvel-cli aber einen für die Schlüsseldateien."))
                               .arg(shown);
    } else {
        const CryptFailure failure(CryptFailure::Kind::CREATE, path, errorCode);
        report.problems << cliText(QT_TRANSLATE_NOOP("TarvelCli", "Fehler: Es wurde nichts verschlüsselt: %1"))
                               .arg(failureText(failure));
    }
    return report;
}

// totalSize is the sum of the files' sizes in bytes, shown beside MAX_LEN, the most the quantum
// service gives, both as plain numbers.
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

// Success needs both INFO_SUCCESS and random bytes in rnd; the seconds that passed are shown as 0
// when none are known. Any other result ends with SOME_FAILED rather than REFUSED.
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

// The line shown before the request is made; timeoutSeconds only fills in the text and sets no
// limit here.
QString quantumRequestText(int timeoutSeconds)
{
    return cliText(QT_TRANSLATE_NOOP("TarvelCli",
                       "Hole Zufallsdaten vom Quantenzufallsdienst der Australian National University. Das dauert "
                       "meist 5 bis 30 Sekunden; nach %1 Sekunden gibt tarvel-cli auf."))
        .arg(timeoutSeconds);
}
