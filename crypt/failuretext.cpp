/*
 * Turns CryptFailure values and batch errors into user sentences. Each sentence is a German source
 * text marked for the catalogue and looked up at call time under one context; without a catalogue
 * installed for that context, the German text is what the user reads. failureText words four kinds
 * with builders of their own and all others through a table of sentences and fill patterns, with
 * subject choosing the file a sentence names and systemWords the errno or exception wording. The
 * FileFailure overload appends each output left behind in parentheses, and batchErrorText covers
 * the batch errors that no file carries.
 */
#include "crypt/failuretext.h"

#include "config/catalogue.h"
#include "crypt/heldnames.h"

#include <QCoreApplication>
#include <algorithm>
#include <cerrno>
#include <iterator>

namespace {

using Kind = CryptFailure::Kind;

// Must equal the context given in every QT_TRANSLATE_NOOP below: the marker only records the text
// for extraction, and lookups go through this constant, so a different string here would find no
// translation.
const char *const CONTEXT = "FailureText";

// QCoreApplication::translate returns sourceText itself when no installed translator knows it, so
// the result is never empty for a non-empty source.
QString translated(const char *sourceText)
{
    return QCoreApplication::translate(CONTEXT, sourceText);
}

// An errno paired with the sentence shown instead of the system's own message for it.
struct ErrorWording
{
    int errorCode;
    const char *words; // German, marked for the catalogue
};

// The system errors users meet most, in the interface language. The English
// catalogue keeps the usual system wording.
const ErrorWording COMMON_ERRORS[] = {
    {ENOENT, QT_TRANSLATE_NOOP("FailureText", "Datei oder Ordner nicht gefunden")},
    {EACCES, QT_TRANSLATE_NOOP("FailureText", "Zugriff verweigert")},
    {EPERM, QT_TRANSLATE_NOOP("FailureText", "Vorgang nicht erlaubt")},
    {ENOSPC, QT_TRANSLATE_NOOP("FailureText", "Kein Platz mehr auf dem Datenträger")},
    {EROFS, QT_TRANSLATE_NOOP("FailureText", "Der Datenträger ist schreibgeschützt")},
    {ENAMETOOLONG, QT_TRANSLATE_NOOP("FailureText", "Der Dateiname ist zu lang")},
    {EISDIR, QT_TRANSLATE_NOOP("FailureText", "Das ist ein Ordner")},
    {EIO, QT_TRANSLATE_NOOP("FailureText", "Ein-/Ausgabefehler des Datenträgers")},
};

// What went wrong in the system's terms: a common error in the interface
// language, any other in the system's own words.
QString systemWords(const CryptFailure &failure)
{
    // Only a nonzero errno is looked up in the table; a failure that carries only systemText, as
    // from an exception, skips it.
    if (failure.errorCode != 0) {
        for (const ErrorWording &common : COMMON_ERRORS) {
            if (common.errorCode == failure.errorCode)
                return translated(common.words);
        }
    }
    // A nonzero errno wins over systemText: qt_error_string gives the platform's message for it,
    // and systemText, taken from an exception's what(), goes through withControlsEscaped.
    const QString words
        = failure.errorCode != 0 ? qt_error_string(failure.errorCode) : withControlsEscaped(failure.systemText);
    // Falls back to a generic phrase so that a sentence ending in ": %2" never ends in a bare
    // colon, for example for an exception whose what() is empty.
    return words.isEmpty() ? translated(QT_TRANSLATE_NOOP("FailureText", "unbekannter Fehler")) : words;
}

// How a sentence is filled in: %1 is the path and %2 the system's words, the
// other path or the number of names; or %1 is the system's words alone.
enum class Fill
{
    PATH_AND_SYSTEM = 0,
    PATH = 1,
    SYSTEM = 2,
    PATH_AND_OTHER_PATH = 3,
    PATH_AND_LINK_COUNT = 4,
    // %2 is filled by processWords: name and process id, the id alone, or a word for unknown.
    PATH_AND_PROCESS = 5,
};

// WORDINGS is searched linearly by kind and the first match wins; a Kind with no entry and no
// builder of its own gets the generic unexpected-error sentence.
struct Wording
{
    Kind kind;
    // Must match the placeholders of the sentence, and of each translation of it: it decides which
    // values are passed to arg.
    Fill fill;
    const char *sentence; // German, marked for the catalogue
};

// A sentence per kind. LENGTH_MISMATCH, NO_SPACE, TOO_LARGE_FOR_FILE_SYSTEM,
// OUTPUT_EXISTS, OUTPUT_OF_INTERRUPTED_RUN, and an UNEXPECTED failure of which
// nothing is known, are worded apart.
const Wording WORDINGS[] = {
    {Kind::OPEN, Fill::PATH_AND_SYSTEM, QT_TRANSLATE_NOOP("FailureText", "%1 kann nicht geöffnet werden: %2")},
    {Kind::READ, Fill::PATH_AND_SYSTEM, QT_TRANSLATE_NOOP("FailureText", "%1 kann nicht gelesen werden: %2")},
    {Kind::SEEK, Fill::PATH_AND_SYSTEM,
        QT_TRANSLATE_NOOP("FailureText", "%1 lässt sich nicht an der gesuchten Stelle lesen oder schreiben: %2")},
    {Kind::CREATE, Fill::PATH_AND_SYSTEM, QT_TRANSLATE_NOOP("FailureText", "%1 kann nicht angelegt werden: %2")},
    {Kind::WRITE, Fill::PATH_AND_SYSTEM, QT_TRANSLATE_NOOP("FailureText", "%1 kann nicht geschrieben werden: %2")},
    {Kind::SYNC, Fill::PATH_AND_SYSTEM,
        QT_TRANSLATE_NOOP("FailureText", "%1 kann nicht dauerhaft auf den Datenträger geschrieben werden: %2")},
    {Kind::DELETE_INPUT, Fill::PATH_AND_SYSTEM,
        QT_TRANSLATE_NOOP(
            "FailureText", "Die Ausgabedateien sind vollständig, aber %1 konnte nicht gelöscht werden: %2")},
    {Kind::REMOVE_OUTPUT, Fill::PATH_AND_SYSTEM,
        QT_TRANSLATE_NOOP("FailureText", "%1 konnte nicht entfernt werden: %2; Tarvel entfernt es beim nächsten Lauf")},
    {Kind::CHANGED, Fill::PATH,
        QT_TRANSLATE_NOOP("FailureText", "%1 hat sich verändert, während Tarvel damit arbeitete")},
    {Kind::NOT_REGULAR_FILE, Fill::PATH,
        QT_TRANSLATE_NOOP("FailureText", "%1 kann nicht geöffnet werden: keine gewöhnliche Datei")},
    {Kind::NO_PLAINTEXT_NAME, Fill::PATH,
        QT_TRANSLATE_NOOP("FailureText",
            "%1 hat keine Endung, die sich entfernen ließe, daher gibt es keinen Namen für die entschlüsselte Datei")},
    {Kind::OWN_PAD, Fill::PATH, QT_TRANSLATE_NOOP("FailureText", "%1 ist als seine eigene Schlüsseldatei angegeben")},
    {Kind::PAD_TOO_SHORT, Fill::PATH,
        QT_TRANSLATE_NOOP("FailureText", "Die Zufallsdaten für %1 sind kürzer als die Datei")},
    {Kind::RANDOM_SOURCE, Fill::SYSTEM,
        QT_TRANSLATE_NOOP("FailureText", "Der Zufallsgenerator des Systems hat versagt: %1")},
    {Kind::KEPT_FOR_FAILED_FILE, Fill::PATH,
        QT_TRANSLATE_NOOP("FailureText",
            "Die Ausgabedateien sind vollständig, aber %1 wurde behalten: eine fehlgeschlagene Datei braucht es")},
    {Kind::UNEXPECTED, Fill::SYSTEM, QT_TRANSLATE_NOOP("FailureText", "Unerwarteter Fehler: %1")},
    {Kind::SYMLINK, Fill::PATH_AND_OTHER_PATH,
        QT_TRANSLATE_NOOP("FailureText",
            "%1 ist ein symbolischer Link auf %2; Tarvel bearbeitet keine Links, nur die Dateien selbst")},
    {Kind::HARD_LINKED, Fill::PATH_AND_LINK_COUNT,
        QT_TRANSLATE_NOOP("FailureText",
            "%1 hat %2 Namen (harte Links); unter den anderen Namen bliebe der Klartext stehen, daher wird die Datei "
            "nicht verschlüsselt")},
    {Kind::VANISHED, Fill::PATH,
        QT_TRANSLATE_NOOP("FailureText",
            "%1 ist verschwunden, nachdem es ganz gelesen war; die vollständigen Ausgabedateien bleiben erhalten")},
    {Kind::STOPPED, Fill::PATH,
        QT_TRANSLATE_NOOP("FailureText", "Angehalten, bevor %1 fertig war; die Datei bleibt, wie sie war")},
    {Kind::RENAME, Fill::PATH_AND_SYSTEM,
        QT_TRANSLATE_NOOP("FailureText", "Die fertige Datei kann nicht %1 genannt werden: %2")},
    {Kind::JOURNAL, Fill::PATH_AND_SYSTEM,
        QT_TRANSLATE_NOOP("FailureText",
            "Tarvel kann seine Notiz über den Lauf nicht in %1 schreiben: %2; es wurde nichts begonnen")},
    {Kind::UNFINISHED_MISMATCH, Fill::PATH,
        QT_TRANSLATE_NOOP("FailureText",
            "Die Ausgabedateien, die ein unterbrochener Lauf neben %1 hinterließ, passen nicht dazu; alle Dateien "
            "bleiben, wie sie sind")},
    {Kind::IN_USE, Fill::PATH, QT_TRANSLATE_NOOP("FailureText", "Ein anderer Tarvel-Lauf arbeitet gerade mit %1")},
    {Kind::NOT_OWN, Fill::PATH,
        QT_TRANSLATE_NOOP(
            "FailureText", "%1 wurde nicht angerührt: Tarvel kann nicht belegen, dass es diese Datei angelegt hat")},
    {Kind::STATE_FOLDER_UNSAFE, Fill::PATH,
        QT_TRANSLATE_NOOP("FailureText",
            "Tarvel führt seine Notizen über Läufe in %1, aber dieser Ordner gehört nicht dir allein oder andere "
            "dürfen "
            "darin schreiben; es wurde nichts begonnen")},
    {Kind::STATE_FOLDER_NOT_FOLDER, Fill::PATH,
        QT_TRANSLATE_NOOP("FailureText",
            "Tarvel führt seine Notizen über Läufe in %1, aber das ist eine Datei und kein Ordner; es wurde nichts "
            "begonnen")},
    {Kind::RECORD_NOT_UPDATED, Fill::PATH_AND_SYSTEM,
        QT_TRANSLATE_NOOP("FailureText",
            "Tarvel kann seine Notiz über den Lauf in %1 nicht nachtragen: %2; die Datei bleibt, wie sie war")},
    {Kind::STATE_FOLDER_BUSY, Fill::PATH_AND_PROCESS,
        QT_TRANSLATE_NOOP("FailureText",
            "Ein anderes Programm (%2) hält die Notizen in %1 seit einigen Sekunden fest; es wurde nichts begonnen")},
    {Kind::RECORD_IGNORED, Fill::PATH,
        QT_TRANSLATE_NOOP("FailureText",
            "Tarvel übergeht %1: das ist keine Notiz dieses Benutzers über einen Lauf, die Tarvel lesen kann")},
    {Kind::NAME_TOO_LONG, Fill::PATH,
        QT_TRANSLATE_NOOP("FailureText",
            "%1 kann nicht angelegt werden: der Name wäre länger als die 255 Bytes, die ein Dateiname haben darf; "
            "die Datei bleibt, wie sie war")},
    {Kind::NAME_NOT_HELD, Fill::PATH,
        QT_TRANSLATE_NOOP("FailureText",
            "%1: diesen Namen kann Tarvel nicht genau so festhalten, wie er auf dem Datenträger steht (er ist in der "
            "Zeichenkodierung des Systems ungültig); die Datei bleibt, wie sie war")},
    {Kind::LEFTOVER_AWAY, Fill::PATH_AND_OTHER_PATH,
        QT_TRANSLATE_NOOP("FailureText",
            "%1 liegt in einem Ordner, der verschoben wurde oder nicht eingehängt ist: %2; Tarvel entfernt es, "
            "sobald es den Ordner wiederfindet, oder wenn du den Lauf vergessen lässt")},
    {Kind::RECORD_NOT_REMOVED, Fill::PATH_AND_SYSTEM,
        QT_TRANSLATE_NOOP("FailureText",
            "Tarvels Notiz über den Lauf, %1, konnte nicht gelöscht werden: %2; der Lauf erscheint beim nächsten Start "
            "noch einmal als unterbrochen")},
};

// The file a sentence is about: the path itself, or the output of a listed
// file that was being written under a name of Tarvel's own. What would not
// go is an unfinished piece, never the finished output the user keeps. A
// sentence that starts with it starts with a capital.
QString subject(const CryptFailure &failure, const QString &sentence)
{
    const QString path = shownPath(failure.path);
    // Only leftovers of an unfinished output get the piece phrasing; RENAME on a PAD output, for
    // example, names the pad itself, as die Schlüsseldatei von %1.
    const bool piece = failure.kind == Kind::REMOVE_OUTPUT || failure.kind == Kind::LEFTOVER_AWAY;
    const char *phrase = nullptr;
    // Output::NONE returns the bare path without touching its first letter, since a path must stay
    // exactly as it is written.
    switch (failure.output) {
    case CryptFailure::Output::NONE:
        return path;
    case CryptFailure::Output::PAD:
        phrase = piece ? QT_TRANSLATE_NOOP("FailureText", "ein unfertiges Stück der Schlüsseldatei von %1")
                       : QT_TRANSLATE_NOOP("FailureText", "die Schlüsseldatei von %1");
        break;
    case CryptFailure::Output::CIPHER:
        phrase = piece ? QT_TRANSLATE_NOOP("FailureText", "ein unfertiges Stück der verschlüsselten Datei von %1")
                       : QT_TRANSLATE_NOOP("FailureText", "die verschlüsselte Datei von %1");
        break;
    case CryptFailure::Output::PLAINTEXT:
        phrase = piece ? QT_TRANSLATE_NOOP("FailureText", "ein unfertiges Stück der entschlüsselten Datei von %1")
                       : QT_TRANSLATE_NOOP("FailureText", "die entschlüsselte Datei von %1");
        break;
    }
    // The path fills the phrase's %1, and the phrase in turn becomes the %1 of the whole sentence.
    QString words = translated(phrase).arg(path);
    // Example: REMOVE_OUTPUT on CIPHER, whose sentence starts with %1, so ein unfertiges Stück der
    // verschlüsselten Datei von X becomes Ein unfertiges Stück…. The test looks at the translated
    // sentence, so a translation that moves %1 away from the start keeps the lowercase.
    if (sentence.startsWith(QLatin1String("%1")) && !words.isEmpty())
        words[0] = words.at(0).toUpper();
    return words;
}

// The program that holds the records' folder, as far as it is known.
QString processWords(const CryptFailure &failure)
{
    // Zero or below counts as unknown; -1 is the field's default when the holder could not be
    // found.
    if (failure.processId <= 0)
        return translated(QT_TRANSLATE_NOOP("FailureText", "unbekannt"));
    const QString pid = QString::number(failure.processId);
    if (failure.processName.isEmpty())
        return translated(QT_TRANSLATE_NOOP("FailureText", "Prozess %1")).arg(pid);
    // Example: process id 4242 named backup gives backup, Prozess 4242.
    return translated(QT_TRANSLATE_NOOP("FailureText", "%1, Prozess %2"))
        .arg(withControlsEscaped(failure.processName), pid);
}

// For LENGTH_MISMATCH, path is the pad file and otherPath the cipher file, so pad is named first
// in both sentences.
QString lengthMismatchText(const CryptFailure &failure)
{
    const QString pad = shownPath(failure.path);
    const QString cipher = shownPath(failure.otherPath);
    // Either size may be -1 when it was not measured; rather than show -1, the sentence then names
    // no numbers at all.
    if (failure.size < 0 || failure.otherSize < 0)
        return translated(QT_TRANSLATE_NOOP("FailureText",
                              "Die Schlüsseldatei %1 und die verschlüsselte Datei %2 sind verschieden lang"))
            .arg(pad, cipher);
    // Example: a 100-byte pad and a 120-byte cipher file give Die Schlüsseldatei … hat 100 Bytes,
    // die verschlüsselte Datei … hat 120.
    return translated(
        QT_TRANSLATE_NOOP("FailureText", "Die Schlüsseldatei %1 hat %2 Bytes, die verschlüsselte Datei %3 hat %4"))
        .arg(pad, QString::number(failure.size), cipher, QString::number(failure.otherSize));
}

// A file system too full or too small for a run, named by a folder on it.
QString spaceText(const CryptFailure &failure)
{
    const QString folder = shownPath(failure.path);
    // The two numbers change places between the sentences: here the limit (otherSize) comes before
    // the output's size, while NO_SPACE gives the bytes needed first and the bytes free second.
    if (failure.kind == Kind::TOO_LARGE_FOR_FILE_SYSTEM)
        return translated(QT_TRANSLATE_NOOP("FailureText",
                              "Der Datenträger von %1 nimmt keine Datei über %2 Bytes auf, eine Datei dieses Laufs "
                              "hätte aber %3 Bytes; es wurde nichts geschrieben"))
            .arg(folder, QString::number(failure.otherSize), QString::number(failure.size));
    // Example: size 900 and otherSize 300 read er braucht 900 Bytes, frei sind 300.
    return translated(QT_TRANSLATE_NOOP("FailureText",
                          "Auf dem Datenträger von %1 ist nicht genug Platz für diesen Lauf: er braucht %2 Bytes, frei "
                          "sind %3; es wurde nichts geschrieben"))
        .arg(folder, QString::number(failure.size), QString::number(failure.otherSize));
}

// Outputs of a file that exist already, one or two of them.
QString inTheWayText(const CryptFailure &failure)
{
    const QString first = shownPath(failure.path);
    // For an interrupted run's outputs the user is also told that starting the same list again
    // finishes that run, instead of only that nothing was overwritten.
    const bool interrupted = failure.kind == Kind::OUTPUT_OF_INTERRUPTED_RUN;
    // An empty otherPath means a single output is in the way; the one-path sentence then avoids a
    // dangling und.
    if (failure.otherPath.isEmpty()) {
        return translated(interrupted
                ? QT_TRANSLATE_NOOP("FailureText",
                    "%1 hat ein unterbrochener Lauf von Tarvel hinterlassen, daher bleibt alles, wie es ist; "
                    "derselbe Befehl oder dieselbe Liste wie damals, noch einmal gestartet, führt jenen Lauf zu "
                    "Ende")
                : QT_TRANSLATE_NOOP(
                    "FailureText", "%1 gibt es schon; Tarvel überschreibt keine Datei, daher bleibt alles, wie es ist"))
            .arg(first);
    }
    return translated(interrupted
            ? QT_TRANSLATE_NOOP("FailureText",
                "%1 und %2 hat ein unterbrochener Lauf von Tarvel hinterlassen, daher bleibt alles, wie es ist; "
                "derselbe Befehl oder dieselbe Liste wie damals, noch einmal gestartet, führt jenen Lauf zu Ende")
            : QT_TRANSLATE_NOOP("FailureText",
                "%1 und %2 gibt es schon; Tarvel überschreibt keine Datei, daher bleibt alles, wie es ist"))
        .arg(first, shownPath(failure.otherPath));
}

} // namespace

QString failureText(const CryptFailure &failure)
{
    // These kinds need two paths or two numbers that no Fill pattern provides, so they are worded
    // before the table is searched.
    if (failure.kind == Kind::LENGTH_MISMATCH)
        return lengthMismatchText(failure);
    if (failure.kind == Kind::OUTPUT_EXISTS || failure.kind == Kind::OUTPUT_OF_INTERRUPTED_RUN)
        return inTheWayText(failure);
    if (failure.kind == Kind::NO_SPACE || failure.kind == Kind::TOO_LARGE_FOR_FILE_SYSTEM)
        return spaceText(failure);
    const auto wording = std::find_if(std::cbegin(WORDINGS), std::cend(WORDINGS),
        [&failure](const Wording &candidate) { return candidate.kind == failure.kind; });
    // An UNEXPECTED failure with neither errno nor systemText would otherwise read Unerwarteter
    // Fehler: unbekannter Fehler, since systemWords falls back to that phrase.
    const bool nothingKnown = failure.errorCode == 0 && failure.systemText.isEmpty();
    if (wording == std::cend(WORDINGS) || (failure.kind == Kind::UNEXPECTED && nothingKnown))
        return translated(QT_TRANSLATE_NOOP("FailureText", "Unerwarteter Fehler"));
    // subject receives the translated sentence, not the German source, because it decides
    // capitalization by where %1 stands in the text actually shown.
    const QString sentence = translated(wording->sentence);
    const QString path = subject(failure, sentence);
    switch (wording->fill) {
    case Fill::PATH_AND_SYSTEM:
        // The multi-argument arg fills %1 and %2 in one pass, so a path that itself contains %2 is
        // not substituted a second time.
        return sentence.arg(path, systemWords(failure));
    case Fill::PATH:
        return sentence.arg(path);
    case Fill::SYSTEM:
        return sentence.arg(systemWords(failure));
    case Fill::PATH_AND_OTHER_PATH:
        return sentence.arg(path, shownPath(failure.otherPath));
    case Fill::PATH_AND_LINK_COUNT:
        return sentence.arg(path, QString::number(failure.linkCount));
    case Fill::PATH_AND_PROCESS:
        return sentence.arg(path, processWords(failure));
    }
    // Reached only if fill held a value outside the enum; the sentence is then returned unfilled.
    return sentence;
}

QString failureText(const FileFailure &failure)
{
    QString text = failureText(failure.reason);
    // Example: a CHANGED reason with one leftover cipher piece reads X hat sich verändert… (Ein
    // unfertiges Stück der verschlüsselten Datei von X konnte nicht entfernt werden: …), since the
    // REMOVE_OUTPUT sentence starts with %1 and its subject is capitalized.
    for (const CryptFailure &left : failure.notRemoved)
        text += QStringLiteral(" (") + failureText(left) + QLatin1Char(')');
    return text;
}

QString batchErrorText(BatchResult::Error error)
{
    // Only PAD_SIZE_MISMATCH and LIST_LENGTH_MISMATCH get a batch-level sentence; the
    // PAD_SIZE_MISMATCH wording speaks of the random data (the external pad) being too short.
    switch (error) {
    case BatchResult::Error::PAD_SIZE_MISMATCH:
        return translated(QT_TRANSLATE_NOOP(
            "FailureText", "Die Zufallsdaten sind kürzer als die Dateien; es wurde nichts verschlüsselt"));
    case BatchResult::Error::LIST_LENGTH_MISMATCH:
        return translated(QT_TRANSLATE_NOOP("FailureText",
            "Die Listen der verschlüsselten Dateien und der Schlüsseldateien sind verschieden lang; es wurde nichts "
            "entschlüsselt"));
    case BatchResult::Error::NONE:
    case BatchResult::Error::OUTPUTS_COLLIDE:
    case BatchResult::Error::NO_SPACE: // each file carries the reason
        break;
    }
    // Empty for NONE and for the errors whose reasons each failed file carries itself.
    return QString();
}

void installFailureCatalogue(QTranslator &translator, Language language)
{
    // Hands the catalogue name failuretext and the language to installCatalogue, with translator
    // as its target.
    installCatalogue(translator, QStringLiteral("failuretext"), language);
}
