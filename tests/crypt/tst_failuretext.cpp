// The cipher's failures as sentences, in German and in English.
#include "crypt/failuretext.h"

#include <QDir>
#include <QSet>
#include <QTest>
#include <QTranslator>
#include <cerrno>
#include <functional>

// Checks that failureText and batchErrorText turn each cipher failure into one fixed sentence in
// German and in English. The helpers in the anonymous namespace build CryptFailure values on PATH
// or PAD and fill the extra fields that some kinds read: a link target, a link count, two sizes or
// an output role. inBothLanguages installs the German catalogue into the shared translator, builds
// the text, then installs the English catalogue and builds it again, so English stays installed
// afterwards. Expected sentences pass paths through QDir::toNativeSeparators and system errors
// through qt_error_string, so they match on any platform.
Q_DECLARE_METATYPE(CryptFailure)
Q_DECLARE_METATYPE(BatchResult::Error)

namespace {

// Every failure from failure, onOutput, symlink and hardLinked names this path. The expected
// sentences convert it with toNativeSeparators, because failureText prints native separators.
const QString PATH = QStringLiteral("/home/anna/Dokumente/Bericht.pdf");
// The pad beside PATH. inTheWay and lengthMismatch make it the failing path, so their sentences
// start with the pad rather than with the listed file.
const QString PAD = QStringLiteral("/home/anna/Dokumente/Bericht.pdf.otp");

// With errorCode 0 and an empty systemText, the failure carries neither errno nor text, which the
// "neither errno nor text" row expects to read as an unknown error. A non-empty systemText with
// errorCode 0 is printed word for word after the colon.
CryptFailure failure(CryptFailure::Kind kind, int errorCode = 0, const QString &systemText = QString())
{
    CryptFailure made(kind, PATH, errorCode);
    made.systemText = systemText;
    return made;
}

// A failure on an output the user never listed under its own name.
CryptFailure onOutput(CryptFailure::Kind kind, CryptFailure::Output output, int errorCode = 0)
{
    // The path stays the listed file. output names the role, so the sentence reads "the pad file
    // of <path>" rather than naming the pad's own path.
    CryptFailure made(kind, PATH, errorCode);
    made.output = output;
    return made;
}

// otherPath carries the link target. The SYMLINK sentence prints it after "symbolic link to",
// escaped and with native separators like the main path.
CryptFailure symlink(const QString &target)
{
    CryptFailure made(CryptFailure::Kind::SYMLINK, PATH);
    made.otherPath = target;
    return made;
}

// linkCount becomes the number in the sentence, for example 3 gives "has 3 names (hard links)".
CryptFailure hardLinked(qint64 names)
{
    CryptFailure made(CryptFailure::Kind::HARD_LINKED, PATH);
    made.linkCount = names;
    return made;
}

// Outputs of the file at PATH that exist already: its pad, and its cipher file when both.
CryptFailure inTheWay(CryptFailure::Kind kind, bool both)
{
    // With one output in the way, the sentence names PAD alone in the singular. With both,
    // otherPath adds PATH.crypt, the two are joined by "and"/"und", and the English verb turns
    // plural ("already exist", "were left").
    CryptFailure made(kind, PAD);
    if (both)
        made.otherPath = PATH + QStringLiteral(".crypt");
    return made;
}

CryptFailure lengthMismatch(qint64 padSize, qint64 cipherSize)
{
    // The pad is the failing path and the cipher file is otherPath. The two sizes are printed as
    // given; the row with -1 and -1 expects the sentence that says only that the lengths differ.
    CryptFailure made(CryptFailure::Kind::LENGTH_MISMATCH, PAD);
    made.otherPath = PATH;
    made.size = padSize;
    made.otherSize = cipherSize;
    return made;
}

} // namespace

// Qt Test runs the private slots in order. Each slot ending in _data supplies the rows for the
// slot of the same name without the suffix.
class TestFailureText : public QObject
{
    Q_OBJECT

private slots:
    void wording_data();
    void wording();
    void everyKindHasItsOwnSentence();
    void outputsLeftBehindAreNamed();
    void commonSystemErrorsInTheInterfaceLanguage_data();
    void commonSystemErrorsInTheInterfaceLanguage();
    void batchErrors_data();
    void batchErrors();

private:
    // What text says with the German catalogue, then with the English one.
    QStringList inBothLanguages(const std::function<QString()> &text);

    // One translator serves every slot. installFailureCatalogue reloads it with the chosen
    // language, so a slot that needs one language installs it itself rather than relying on what
    // the last slot left.
    QTranslator m_translator;
};

// text is a function rather than a string because it must be evaluated once under each catalogue.
// A string captured beforehand would keep whichever language was installed at the time.
QStringList TestFailureText::inBothLanguages(const std::function<QString()> &text)
{
    installFailureCatalogue(m_translator, Language::GERMAN);
    const QString german = text();
    // The second element of the returned list calls text after this install, so the list is
    // ordered German, English. English also stays installed when the call returns.
    installFailureCatalogue(m_translator, Language::ENGLISH);
    return {german, text()};
}

// Each row gives one failure and its full expected sentence in both languages: one row per kind,
// then variants that change the sentence's shape (known or unknown sizes and holder, control
// characters, output roles, outputs in the way, no errno).
void TestFailureText::wording_data()
{
    using Kind = CryptFailure::Kind;
    QTest::addColumn<CryptFailure>("failure");
    QTest::addColumn<QString>("german");
    QTest::addColumn<QString>("english");

    const QString p = QDir::toNativeSeparators(PATH);
    const QString pad = QDir::toNativeSeparators(PAD);
    // EACCES, EIO and ENOSPC read in German from the catalogue. Their English wording is the usual
    // system text.
    const QString denied = QStringLiteral("Zugriff verweigert");
    const QString deniedEn = QStringLiteral("Permission denied");
    const QString full = QStringLiteral("Kein Platz mehr auf dem Datenträger");
    const QString fullEn = QStringLiteral("No space left on device");
    const QString ioError = QStringLiteral("Ein-/Ausgabefehler des Datenträgers");
    const QString ioErrorEn = QStringLiteral("Input/output error");
    QTest::newRow("OPEN") << failure(Kind::OPEN, EACCES) << p + QStringLiteral(" kann nicht geöffnet werden: ") + denied
                          << QStringLiteral("Cannot open ") + p + QStringLiteral(": ") + deniedEn;
    QTest::newRow("READ") << failure(Kind::READ, EIO) << p + QStringLiteral(" kann nicht gelesen werden: ") + ioError
                          << QStringLiteral("Cannot read ") + p + QStringLiteral(": ") + ioErrorEn;
    // EINVAL has no catalogue wording, so the system's own text from qt_error_string follows the
    // colon in both languages. The CREATE and RENAME rows handle EEXIST the same way.
    QTest::newRow("SEEK") << failure(Kind::SEEK, EINVAL)
                          << p + QStringLiteral(" lässt sich nicht an der gesuchten Stelle lesen oder schreiben: ")
            + qt_error_string(EINVAL)
                          << QStringLiteral("Cannot seek in ") + p + QStringLiteral(": ") + qt_error_string(EINVAL);
    QTest::newRow("CREATE") << failure(Kind::CREATE, EEXIST)
                            << p + QStringLiteral(" kann nicht angelegt werden: ") + qt_error_string(EEXIST)
                            << QStringLiteral("Cannot create ") + p + QStringLiteral(": ") + qt_error_string(EEXIST);
    QTest::newRow("WRITE") << failure(Kind::WRITE, ENOSPC)
                           << p + QStringLiteral(" kann nicht geschrieben werden: ") + full
                           << QStringLiteral("Cannot write ") + p + QStringLiteral(": ") + fullEn;
    QTest::newRow("SYNC") << failure(Kind::SYNC, EIO)
                          << p + QStringLiteral(" kann nicht dauerhaft auf den Datenträger geschrieben werden: ")
            + ioError << QStringLiteral("Cannot flush ") + p + QStringLiteral(" to disk: ") + ioErrorEn;
    QTest::newRow("DELETE_INPUT") << failure(Kind::DELETE_INPUT, EACCES)
                                  << QStringLiteral("Die Ausgabedateien sind vollständig, aber ") + p
            + QStringLiteral(" konnte nicht gelöscht werden: ") + denied
                                  << QStringLiteral("The outputs are complete, but ") + p
            + QStringLiteral(" could not be deleted: ") + deniedEn;
    // On the listed file itself, REMOVE_OUTPUT names the path directly. The rows further down show
    // that an output role turns this into "an unfinished piece of".
    QTest::newRow("REMOVE_OUTPUT") << failure(Kind::REMOVE_OUTPUT, EACCES)
                                   << p + QStringLiteral(" konnte nicht entfernt werden: ") + denied
            + QStringLiteral("; Tarvel entfernt es beim nächsten Lauf")
                                   << p + QStringLiteral(" could not be removed: ") + deniedEn
            + QStringLiteral("; Tarvel removes it on the next run");
    QTest::newRow("CHANGED") << failure(Kind::CHANGED)
                             << p + QStringLiteral(" hat sich verändert, während Tarvel damit arbeitete")
                             << p + QStringLiteral(" changed while Tarvel was working with it");
    QTest::newRow("NOT_REGULAR_FILE") << failure(Kind::NOT_REGULAR_FILE)
                                      << p + QStringLiteral(" kann nicht geöffnet werden: keine gewöhnliche Datei")
                                      << QStringLiteral("Cannot open ") + p + QStringLiteral(": not a regular file");
    QTest::newRow("NO_PLAINTEXT_NAME") << failure(Kind::NO_PLAINTEXT_NAME)
                                       << p
            + QStringLiteral(" hat keine Endung, die sich entfernen ließe, daher gibt es keinen Namen für die "
                             "entschlüsselte Datei")
                                       << p
            + QStringLiteral(" has no extension to remove, so there is no name for the decrypted file");
    QTest::newRow("OWN_PAD") << failure(Kind::OWN_PAD)
                             << p + QStringLiteral(" ist als seine eigene Schlüsseldatei angegeben")
                             << p + QStringLiteral(" is given as its own pad file");
    // Known sizes are printed as plain numbers: a pad of 99 and a cipher file of 100 give "has 99
    // bytes, the cipher file ... has 100".
    QTest::newRow("LENGTH_MISMATCH, sizes known") << lengthMismatch(99, 100)
                                                  << QStringLiteral("Die Schlüsseldatei ") + pad
            + QStringLiteral(" hat 99 Bytes, die verschlüsselte Datei ") + p + QStringLiteral(" hat 100")
                                                  << QStringLiteral("The pad file ") + pad
            + QStringLiteral(" has 99 bytes, the cipher file ") + p + QStringLiteral(" has 100");
    // Sizes of -1 mean the mismatch was found during reading. The sentence then drops the numbers
    // and says only that the lengths differ.
    QTest::newRow("LENGTH_MISMATCH, found while reading") << lengthMismatch(-1, -1)
                                                          << QStringLiteral("Die Schlüsseldatei ") + pad
            + QStringLiteral(" und die verschlüsselte Datei ") + p + QStringLiteral(" sind verschieden lang")
                                                          << QStringLiteral("The pad file ") + pad
            + QStringLiteral(" and the cipher file ") + p + QStringLiteral(" differ in length");
    QTest::newRow("PAD_TOO_SHORT") << failure(Kind::PAD_TOO_SHORT)
                                   << QStringLiteral("Die Zufallsdaten für ") + p
            + QStringLiteral(" sind kürzer als die Datei")
                                   << QStringLiteral("The pad for ") + p + QStringLiteral(" is shorter than the file");
    // errorCode is 0, so the given system text is appended unchanged, with no translation, in both
    // languages.
    QTest::newRow("RANDOM_SOURCE")
        << failure(Kind::RANDOM_SOURCE, 0, QStringLiteral("getrandom: Function not implemented"))
        << QStringLiteral("Der Zufallsgenerator des Systems hat versagt: getrandom: Function not implemented")
        << QStringLiteral("The system's random generator failed: getrandom: Function not implemented");
    QTest::newRow("KEPT_FOR_FAILED_FILE") << failure(Kind::KEPT_FOR_FAILED_FILE)
                                          << QStringLiteral("Die Ausgabedateien sind vollständig, aber ") + p
            + QStringLiteral(" wurde behalten: eine fehlgeschlagene Datei braucht es")
                                          << QStringLiteral("The outputs are complete, but ") + p
            + QStringLiteral(" was kept: a file that failed needs it");
    // With text, the UNEXPECTED sentence adds a colon and the text. The "nothing known" row below
    // expects the bare phrase with no colon.
    QTest::newRow("UNEXPECTED") << failure(Kind::UNEXPECTED, 0, QStringLiteral("std::bad_alloc"))
                                << QStringLiteral("Unerwarteter Fehler: std::bad_alloc")
                                << QStringLiteral("Unexpected failure: std::bad_alloc");
    // The link target is converted to native separators too, so both paths in the SYMLINK sentence
    // match on any platform.
    const QString target = QDir::toNativeSeparators(QStringLiteral("/mnt/archiv/Bericht.pdf"));
    QTest::newRow("SYMLINK") << symlink(QStringLiteral("/mnt/archiv/Bericht.pdf"))
                             << p + QStringLiteral(" ist ein symbolischer Link auf ") + target
            + QStringLiteral("; Tarvel bearbeitet keine Links, nur die Dateien selbst")
                             << p + QStringLiteral(" is a symbolic link to ") + target
            + QStringLiteral("; Tarvel does not process links, only the files themselves");
    QTest::newRow("HARD_LINKED") << hardLinked(3)
                                 << p
            + QStringLiteral(" hat 3 Namen (harte Links); unter den anderen Namen bliebe der Klartext stehen, daher "
                             "wird die Datei nicht verschlüsselt")
                                 << p
            + QStringLiteral(
                " has 3 names (hard links); the plaintext would stay under the other names, so the file is not "
                "encrypted");
    QTest::newRow("VANISHED") << failure(Kind::VANISHED)
                              << p
            + QStringLiteral(
                " ist verschwunden, nachdem es ganz gelesen war; die vollständigen Ausgabedateien bleiben erhalten")
                              << p
            + QStringLiteral(" disappeared after it had been read whole; its complete outputs are kept");
    QTest::newRow("STOPPED") << failure(Kind::STOPPED)
                             << QStringLiteral("Angehalten, bevor ") + p
            + QStringLiteral(" fertig war; die Datei bleibt, wie sie war")
                             << QStringLiteral("Stopped before ") + p
            + QStringLiteral(" was finished; the file was left as it was");
    QTest::newRow("RENAME") << failure(Kind::RENAME, EEXIST)
                            << QStringLiteral("Die fertige Datei kann nicht ") + p + QStringLiteral(" genannt werden: ")
            + qt_error_string(EEXIST)
                            << QStringLiteral("The finished file cannot be named ") + p + QStringLiteral(": ")
            + qt_error_string(EEXIST);
    QTest::newRow("JOURNAL") << failure(Kind::JOURNAL, ENOSPC)
                             << QStringLiteral("Tarvel kann seine Notiz über den Lauf nicht in ") + p
            + QStringLiteral(" schreiben: ") + full + QStringLiteral("; es wurde nichts begonnen")
                             << QStringLiteral("Tarvel cannot write its record of the run to ") + p
            + QStringLiteral(": ") + fullEn + QStringLiteral("; nothing was started");
    QTest::newRow("UNFINISHED_MISMATCH") << failure(Kind::UNFINISHED_MISMATCH)
                                         << QStringLiteral("Die Ausgabedateien, die ein unterbrochener Lauf neben ") + p
            + QStringLiteral(" hinterließ, passen nicht dazu; alle Dateien bleiben, wie sie sind")
                                         << QStringLiteral("The outputs an interrupted run left beside ") + p
            + QStringLiteral(" do not match it; all files were left as they are");
    QTest::newRow("IN_USE") << failure(Kind::IN_USE)
                            << QStringLiteral("Ein anderer Tarvel-Lauf arbeitet gerade mit ") + p
                            << QStringLiteral("Another Tarvel run is working on ") + p;
    QTest::newRow("NOT_OWN") << failure(Kind::NOT_OWN)
                             << p
            + QStringLiteral(" wurde nicht angerührt: Tarvel kann nicht belegen, dass es diese Datei "
                             "angelegt hat")
                             << p + QStringLiteral(" was left alone: Tarvel cannot prove that it made this file");
    QTest::newRow("STATE_FOLDER_UNSAFE") << failure(Kind::STATE_FOLDER_UNSAFE)
                                         << QStringLiteral("Tarvel führt seine Notizen über Läufe in ") + p
            + QStringLiteral(", aber dieser Ordner gehört nicht dir allein oder andere dürfen darin schreiben; es "
                             "wurde nichts begonnen")
                                         << QStringLiteral("Tarvel keeps its records of runs in ") + p
            + QStringLiteral(", but that folder is not yours alone or others may write in it; nothing was started");
    QTest::newRow("STATE_FOLDER_NOT_FOLDER") << failure(Kind::STATE_FOLDER_NOT_FOLDER)
                                             << QStringLiteral("Tarvel führt seine Notizen über Läufe in ") + p
            + QStringLiteral(", aber das ist eine Datei und kein Ordner; es wurde nichts begonnen")
                                             << QStringLiteral("Tarvel keeps its records of runs in ") + p
            + QStringLiteral(", but that is a file, not a folder; nothing was started");
    QTest::newRow("RECORD_NOT_UPDATED") << failure(Kind::RECORD_NOT_UPDATED, ENOSPC)
                                        << QStringLiteral("Tarvel kann seine Notiz über den Lauf in ") + p
            + QStringLiteral(" nicht nachtragen: ") + full + QStringLiteral("; die Datei bleibt, wie sie war")
                                        << QStringLiteral("Tarvel cannot update its record of the run in ") + p
            + QStringLiteral(": ") + fullEn + QStringLiteral("; the file was left as it was");
    // A crafted name cannot break the sentence into lines or steer the terminal.
    CryptFailure crafted(Kind::CHANGED, QStringLiteral("/d/a\nDone: 2 of 2 files encrypted.\n\x1b[2K\tb"));
    // A newline, an escape and a tab show up as backslash escapes ("\\n" in the expected literal
    // is a backslash followed by n). The sentence therefore stays on one line, and the forged
    // "Done" line cannot pass for real output.
    QTest::newRow("control characters in the name")
        << crafted
        << QStringLiteral(
               "/d/a\\nDone: 2 of 2 files encrypted.\\n\\x1b[2K\\tb hat sich verändert, während Tarvel damit arbeitete")
        << QStringLiteral(
               "/d/a\\nDone: 2 of 2 files encrypted.\\n\\x1b[2K\\tb changed while Tarvel was working with it");
    // The link target is escaped as well as the main path, so "/x\ny" prints as /x\ny inside the
    // sentence.
    CryptFailure craftedLink = symlink(QStringLiteral("/x\ny"));
    QTest::newRow("control characters in a link's target") << craftedLink
                                                           << p
            + QStringLiteral(
                " ist ein symbolischer Link auf /x\\ny; Tarvel bearbeitet keine Links, nur die Dateien selbst")
                                                           << p
            + QStringLiteral(" is a symbolic link to /x\\ny; Tarvel does not process links, only the files themselves");
    // When the holding process is known, its name and id fill the parenthesis as "(tarvel-cli,
    // process 4321)". The next row, with neither field set, expects "(unknown)".
    CryptFailure busy = failure(Kind::STATE_FOLDER_BUSY);
    busy.processId = 4321;
    busy.processName = QStringLiteral("tarvel-cli");
    QTest::newRow("STATE_FOLDER_BUSY, holder known")
        << busy
        << QStringLiteral("Ein anderes Programm (tarvel-cli, Prozess 4321) hält die Notizen in ") + p
            + QStringLiteral(" seit einigen Sekunden fest; es wurde nichts begonnen")
        << QStringLiteral("Another program (tarvel-cli, process 4321) has held the records in ") + p
            + QStringLiteral(" for several seconds; nothing was started");
    QTest::newRow("STATE_FOLDER_BUSY, holder unknown")
        << failure(Kind::STATE_FOLDER_BUSY)
        << QStringLiteral("Ein anderes Programm (unbekannt) hält die Notizen in ") + p
            + QStringLiteral(" seit einigen Sekunden fest; es wurde nichts begonnen")
        << QStringLiteral("Another program (unknown) has held the records in ") + p
            + QStringLiteral(" for several seconds; nothing was started");
    QTest::newRow("RECORD_IGNORED") << failure(Kind::RECORD_IGNORED)
                                    << QStringLiteral("Tarvel übergeht ") + p
            + QStringLiteral(": das ist keine Notiz dieses Benutzers über einen Lauf, die Tarvel lesen kann")
                                    << QStringLiteral("Tarvel ignores ") + p
            + QStringLiteral(": it is not a record of this user's runs that Tarvel can read");
    // The errno text sits between the fixed parts, so the sentence continues after it with what
    // happens next time.
    QTest::newRow("RECORD_NOT_REMOVED") << failure(Kind::RECORD_NOT_REMOVED, EACCES)
                                        << QStringLiteral("Tarvels Notiz über den Lauf, ") + p
            + QStringLiteral(", konnte nicht gelöscht werden: ") + denied
            + QStringLiteral("; der Lauf erscheint beim nächsten Start noch einmal als unterbrochen")
                                        << QStringLiteral("Tarvel's record of the run, ") + p
            + QStringLiteral(", could not be deleted: ") + deniedEn
            + QStringLiteral("; the run will be offered as interrupted once more");
    QTest::newRow("UNEXPECTED, nothing known")
        << failure(Kind::UNEXPECTED) << QStringLiteral("Unerwarteter Fehler") << QStringLiteral("Unexpected failure");
    // Failures that come as text, without an errno (an exception's words).
    QTest::newRow("system text instead of an errno")
        << failure(Kind::WRITE, 0, QStringLiteral("Der Datenträger ist voll."))
        << p + QStringLiteral(" kann nicht geschrieben werden: Der Datenträger ist voll.")
        << QStringLiteral("Cannot write ") + p + QStringLiteral(": Der Datenträger ist voll.");
    // Failures on unfinished outputs and parts name the listed file and the
    // output, with a capital where the sentence starts with them.
    using Output = CryptFailure::Output;
    // The listed file stays the path. With the PAD role, the German sentence starts with "Die
    // Schlüsseldatei von", capitalised because it opens the sentence, while the English keeps "the
    // pad file of" after "Cannot write".
    QTest::newRow("WRITE, the pad file") << onOutput(Kind::WRITE, Output::PAD, ENOSPC)
                                         << QStringLiteral("Die Schlüsseldatei von ") + p
            + QStringLiteral(" kann nicht geschrieben werden: ")
            + full << QStringLiteral("Cannot write the pad file of ") + p + QStringLiteral(": ") + fullEn;
    QTest::newRow("CREATE, the cipher file") << onOutput(Kind::CREATE, Output::CIPHER, EACCES)
                                             << QStringLiteral("Die verschlüsselte Datei von ") + p
            + QStringLiteral(" kann nicht angelegt werden: ")
            + denied << QStringLiteral("Cannot create the cipher file of ") + p + QStringLiteral(": ") + deniedEn;
    // What would not go is a piece, never the finished file the user keeps.
    QTest::newRow("REMOVE_OUTPUT, a piece of the decrypted file")
        << onOutput(Kind::REMOVE_OUTPUT, Output::PLAINTEXT, EACCES)
        << QStringLiteral("Ein unfertiges Stück der entschlüsselten Datei von ") + p
            + QStringLiteral(" konnte nicht entfernt werden: ") + denied
            + QStringLiteral("; Tarvel entfernt es beim nächsten Lauf")
        << QStringLiteral("An unfinished piece of the decrypted file of ") + p
            + QStringLiteral(" could not be removed: ") + deniedEn
            + QStringLiteral("; Tarvel removes it on the next run");
    // EBUSY has no catalogue wording, so qt_error_string supplies it in both languages, between
    // the fixed parts of the sentence.
    QTest::newRow("REMOVE_OUTPUT, a piece of the pad file")
        << onOutput(Kind::REMOVE_OUTPUT, Output::PAD, EBUSY)
        << QStringLiteral("Ein unfertiges Stück der Schlüsseldatei von ") + p
            + QStringLiteral(" konnte nicht entfernt werden: ") + qt_error_string(EBUSY)
            + QStringLiteral("; Tarvel entfernt es beim nächsten Lauf")
        << QStringLiteral("An unfinished piece of the pad file of ") + p + QStringLiteral(" could not be removed: ")
            + qt_error_string(EBUSY) + QStringLiteral("; Tarvel removes it on the next run");
    QTest::newRow("CHANGED, the pad file")
        << onOutput(Kind::CHANGED, Output::PAD)
        << QStringLiteral("Die Schlüsseldatei von ") + p
            + QStringLiteral(" hat sich verändert, während Tarvel damit arbeitete")
        << QStringLiteral("The pad file of ") + p + QStringLiteral(" changed while Tarvel was working with it");
    // Outputs in the way are named, the interrupted run's told apart.
    const QString cipher = QDir::toNativeSeparators(PATH + QStringLiteral(".crypt"));
    // One output in the way gives a singular verb in both languages. The row after it, with two
    // paths, expects "und"/"and" and the English plural.
    QTest::newRow("OUTPUT_EXISTS") << inTheWay(Kind::OUTPUT_EXISTS, false)
                                   << pad
            + QStringLiteral(" gibt es schon; Tarvel überschreibt keine Datei, daher bleibt alles, wie es ist")
                                   << pad
            + QStringLiteral(" already exists; Tarvel overwrites no file, so everything was left as it is");
    QTest::newRow("OUTPUT_EXISTS, pad and cipher file") << inTheWay(Kind::OUTPUT_EXISTS, true)
                                                        << pad + QStringLiteral(" und ") + cipher
            + QStringLiteral(" gibt es schon; Tarvel überschreibt keine Datei, daher bleibt alles, wie es ist")
                                                        << pad + QStringLiteral(" and ") + cipher
            + QStringLiteral(" already exist; Tarvel overwrites no file, so everything was left as it is");
    // Outputs left by an interrupted run get a sentence of their own that tells how to finish that
    // run. This keeps them apart from plain outputs that already exist.
    QTest::newRow("OUTPUT_OF_INTERRUPTED_RUN") << inTheWay(Kind::OUTPUT_OF_INTERRUPTED_RUN, false)
                                               << pad
            + QStringLiteral(" hat ein unterbrochener Lauf von Tarvel hinterlassen, daher bleibt alles, wie es ist; "
                             "derselbe Befehl oder dieselbe Liste wie damals, noch einmal gestartet, führt jenen Lauf "
                             "zu Ende")
                                               << pad
            + QStringLiteral(" was left by an interrupted run of Tarvel, so everything was left as it is; the same "
                             "command or list as then, started again, finishes that run");
    QTest::newRow("OUTPUT_OF_INTERRUPTED_RUN, pad and cipher file") << inTheWay(Kind::OUTPUT_OF_INTERRUPTED_RUN, true)
                                                                    << pad + QStringLiteral(" und ") + cipher
            + QStringLiteral(" hat ein unterbrochener Lauf von Tarvel hinterlassen, daher bleibt alles, wie es ist; "
                             "derselbe Befehl oder dieselbe Liste wie damals, noch einmal gestartet, führt jenen Lauf "
                             "zu Ende")
                                                                    << pad + QStringLiteral(" and ") + cipher
            + QStringLiteral(" were left by an interrupted run of Tarvel, so everything was left as it is; the same "
                             "command or list as then, started again, finishes that run");
    // errorCode 0 with no text gives "unbekannter Fehler" in German and "Unknown error" in
    // English, still after a colon.
    QTest::newRow("neither errno nor text")
        << failure(Kind::READ) << p + QStringLiteral(" kann nicht gelesen werden: unbekannter Fehler")
        << QStringLiteral("Cannot read ") + p + QStringLiteral(": Unknown error");
}

// The expected pair is compared as one list, so a wrong sentence in either language fails the row
// and the output shows both.
void TestFailureText::wording()
{
    QFETCH(CryptFailure, failure);
    QFETCH(QString, german);
    QFETCH(QString, english);
    QCOMPARE(inBothLanguages([&failure] { return failureText(failure); }), (QStringList {german, english}));
}

// A kind without a sentence of its own would be worded as some other failure.
void TestFailureText::everyKindHasItsOwnSentence()
{
    // This slot does not go through inBothLanguages, so it installs English itself instead of
    // depending on the previous slot.
    installFailureCatalogue(m_translator, Language::ENGLISH);
    QSet<QString> sentences;
    // The count assumes the kinds are numbered from 0 up to RECORD_NOT_UPDATED with no gaps, so
    // every value cast below is a valid kind.
    const int kinds = int(CryptFailure::Kind::RECORD_NOT_UPDATED) + 1; // the last kind
    for (int kind = 0; kind < kinds; ++kind)
        sentences.insert(failureText(failure(CryptFailure::Kind(kind), EIO, QStringLiteral("text"))));
    // The set has fewer entries than there are kinds as soon as any two kinds share a sentence.
    QCOMPARE(sentences.size(), kinds);
}

void TestFailureText::outputsLeftBehindAreNamed()
{
    installFailureCatalogue(m_translator, Language::ENGLISH);
    const QString cipher = PATH + QStringLiteral(".crypt");
    // The FileFailure holds the listed path, the main failure and the outputs that could not be
    // removed. failureText appends each of those outputs in brackets after the main sentence, in
    // list order.
    const FileFailure fileFailure {PATH, failure(CryptFailure::Kind::WRITE, ENOSPC),
        {CryptFailure(CryptFailure::Kind::REMOVE_OUTPUT, PAD, EACCES),
            CryptFailure(CryptFailure::Kind::REMOVE_OUTPUT, cipher, EBUSY)}};
    // The main sentence comes first with its ENOSPC text. Then each leftover output follows in its
    // own brackets with its own errno text: the pad with EACCES, then the cipher file with EBUSY.
    QCOMPARE(failureText(fileFailure),
        QStringLiteral("Cannot write ") + QDir::toNativeSeparators(PATH) + QStringLiteral(": ")
            + QStringLiteral("No space left on device (") + QDir::toNativeSeparators(PAD)
            + QStringLiteral(" could not be removed: Permission denied; Tarvel removes it on the next run) (")
            + QDir::toNativeSeparators(cipher) + QStringLiteral(" could not be removed: ") + qt_error_string(EBUSY)
            + QStringLiteral("; Tarvel removes it on the next run)"));
}

// Eight common errors have wording in both catalogues. The final EBUSY row expects qt_error_string
// in both columns.
void TestFailureText::commonSystemErrorsInTheInterfaceLanguage_data()
{
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<QString>("german");
    QTest::addColumn<QString>("english");

    QTest::newRow("ENOENT") << ENOENT << "Datei oder Ordner nicht gefunden"
                            << "No such file or directory";
    QTest::newRow("EACCES") << EACCES << "Zugriff verweigert"
                            << "Permission denied";
    QTest::newRow("EPERM") << EPERM << "Vorgang nicht erlaubt"
                           << "Operation not permitted";
    QTest::newRow("ENOSPC") << ENOSPC << "Kein Platz mehr auf dem Datenträger"
                            << "No space left on device";
    QTest::newRow("EROFS") << EROFS << "Der Datenträger ist schreibgeschützt"
                           << "Read-only file system";
    QTest::newRow("ENAMETOOLONG") << ENAMETOOLONG << "Der Dateiname ist zu lang"
                                  << "File name too long";
    QTest::newRow("EISDIR") << EISDIR << "Das ist ein Ordner"
                            << "Is a directory";
    QTest::newRow("EIO") << EIO << "Ein-/Ausgabefehler des Datenträgers"
                         << "Input/output error";
    // Any other error keeps the system's own words.
    QTest::newRow("EBUSY") << EBUSY << qt_error_string(EBUSY) << qt_error_string(EBUSY);
}

// No English system text reaches the German window for the errors users meet most.
void TestFailureText::commonSystemErrorsInTheInterfaceLanguage()
{
    QFETCH(int, errorCode);
    QFETCH(QString, german);
    QFETCH(QString, english);
    const QString p = QDir::toNativeSeparators(PATH);
    // Every row uses an OPEN failure on PATH, so only the error text after the colon changes
    // between rows.
    QCOMPARE(inBothLanguages([errorCode] { return failureText(failure(CryptFailure::Kind::OPEN, errorCode)); }),
        (QStringList {p + QStringLiteral(" kann nicht geöffnet werden: ") + german,
            QStringLiteral("Cannot open ") + p + QStringLiteral(": ") + english}));
}

void TestFailureText::batchErrors_data()
{
    QTest::addColumn<BatchResult::Error>("error");
    QTest::addColumn<QString>("german");
    QTest::addColumn<QString>("english");
    // NONE and OUTPUTS_COLLIDE expect an empty string in both languages, so batchErrorText has no
    // sentence for either of them.
    QTest::newRow("NONE") << BatchResult::Error::NONE << QString() << QString();
    QTest::newRow("OUTPUTS_COLLIDE") << BatchResult::Error::OUTPUTS_COLLIDE << QString() << QString();
    // The batch errors name no file. Each says what failed and that nothing was encrypted or
    // decrypted.
    QTest::newRow("PAD_SIZE_MISMATCH")
        << BatchResult::Error::PAD_SIZE_MISMATCH
        << QStringLiteral("Die Zufallsdaten sind kürzer als die Dateien; es wurde nichts verschlüsselt")
        << QStringLiteral("The random data is shorter than the files; nothing was encrypted");
    QTest::newRow("LIST_LENGTH_MISMATCH")
        << BatchResult::Error::LIST_LENGTH_MISMATCH
        << QStringLiteral("Die Listen der verschlüsselten Dateien und der Schlüsseldateien sind verschieden lang; es "
                          "wurde nichts entschlüsselt")
        << QStringLiteral("The lists of cipher and pad files differ in length; nothing was decrypted");
}

void TestFailureText::batchErrors()
{
    QFETCH(BatchResult::Error, error);
    QFETCH(QString, german);
    QFETCH(QString, english);
    // The error is captured by value, so the function builds the text again under each catalogue.
    QCOMPARE(inBothLanguages([error] { return batchErrorText(error); }), (QStringList {german, english}));
}

// Creates a QCoreApplication without a GUI and runs every slot. The moc include below supplies the
// Q_OBJECT code for the class declared in this file.
QTEST_GUILESS_MAIN(TestFailureText)
#include "tst_failuretext.moc"
