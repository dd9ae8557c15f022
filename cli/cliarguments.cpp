#include "cli/cliarguments.h"

#include "cli/clicatalogues.h"
#include "crypt/crypt.h"
#include "crypt/fileio.h"
#include "crypt/folderfiles.h"
#include "crypt/heldnames.h"
#include "crypt/systempath.h"
#include "tarvelversion.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <sys/stat.h>

namespace {

const QString ENCRYPT = QStringLiteral("encrypt");
const QString DECRYPT = QStringLiteral("decrypt");
const QString FORGET = QStringLiteral("forget");
const QString CIPHER_SUFFIX = QStringLiteral(".crypt");

// What the paths of one command line are, each looked up once for all its
// checks: its own state (never through a link) and, for a link, whether it
// leads to a folder. Looked up by the file layer, which reaches folders deeper
// than one system call takes.
class PathLookups
{
public:
    // Nothing when nothing is there or it cannot be looked at.
    std::optional<FileState> own(const QString &path)
    {
        const auto known = m_own.constFind(path);
        if (known != m_own.cend())
            return known.value();
        std::optional<FileState> state;
        try {
            state = stateAt(path);
        } catch (const CryptError &) {
        }
        m_own.insert(path, state);
        return state;
    }

    // A folder, or a link to one.
    bool isFolder(const QString &path)
    {
        const std::optional<FileState> state = own(path);
        if (!state || state->type != FileState::Type::LINK)
            return state && state->type == FileState::Type::FOLDER;
        const std::optional<FileState> target = stateThroughLinks(path);
        return target && target->type == FileState::Type::FOLDER;
    }

private:
    QHash<QString, std::optional<FileState>> m_own;
};

// A file the command takes, and the name of its pad below a pad folder.
struct ListedFile
{
    QString path;
    QString padName; // "x.txt.otp", "D/sub/x.txt.otp"; empty for a name Tarvel cannot hold
};

// Each file once, at its first place: a file listed twice would have its
// outputs planned twice, and the batch would refuse them all. One file is
// known by its device and inode, under any spelling or link; a name that
// leads nowhere (yet) by its whole path, never cut at a "..".
QList<ListedFile> withoutRepeats(const QList<ListedFile> &files, PathLookups &lookups)
{
    QList<ListedFile> once;
    QSet<QString> seen;
    const QDir workingFolder(workingFolderPath()); // asked for once, not once a file
    for (const ListedFile &file : files) {
        QString key = QStringLiteral("path:") + workingFolder.absoluteFilePath(file.path);
        if (const std::optional<FileState> state = lookups.own(file.path))
            key = QStringLiteral("file:%1:%2").arg(state->device).arg(state->inode);
        if (!seen.contains(key)) {
            seen.insert(key);
            once.append(file);
        }
    }
    return once;
}

// Where a file's pad lies beside it: P.otp for a plaintext P; for a cipher
// file, its plaintext's.
QString padBeside(const QString &file, bool decrypting)
{
    return decrypting ? padPathOf(file) : file + QLatin1String(".otp");
}

QString fileNameOf(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// The name a named folder has, also when it was named "." or "sub/..";
// empty for the root.
QString nameOfFolder(const QString &folder)
{
    return fileNameOf(QDir::cleanPath(QDir(workingFolderPath()).absoluteFilePath(folder)));
}

// The pad folder as given, without the slashes at its end: "/media/usb/" is "/media/usb".
QString withoutEndingSlashes(QString folder)
{
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

// The pad folder as a prefix of the pad paths in it: "/media/usb/".
QString padFolderPrefix(const QString &padFolder)
{
    return padFolder.endsWith(QLatin1Char('/')) ? padFolder : padFolder + QLatin1Char('/');
}

CliCommand usageError(const QString &problem)
{
    CliCommand command;
    command.outcome = CliCommand::Outcome::USAGE_ERROR;
    command.text = problem + QLatin1Char('\n')
        + cliText(QT_TRANSLATE_NOOP("TarvelCli", "Mehr dazu mit tarvel-cli --help.")) + QLatin1Char('\n');
    return command;
}

// Pads and cipher files named for encryption: the first is named, the others counted.
QString tarvelFilesRefusal(const QStringList &ownFiles)
{
    const QString first = ownFiles.constFirst();
    QString refusal = tarvelFileKind(first) == TarvelFile::PAD
        ? cliText(QT_TRANSLATE_NOOP("TarvelCli",
                      "%1 ist schon eine Schlüsseldatei von Tarvel (.otp) und wird nicht noch einmal verschlüsselt. "
                      "Wer sie trotzdem verschlüsseln will, gibt --include-tarvel-files an."))
              .arg(first)
        : cliText(QT_TRANSLATE_NOOP("TarvelCli",
                      "%1 ist schon eine von Tarvel verschlüsselte Datei (.crypt) und wird nicht noch einmal "
                      "verschlüsselt; entschlüsseln lässt sie sich mit tarvel-cli decrypt. Wer sie trotzdem "
                      "verschlüsseln will, gibt --include-tarvel-files an."))
              .arg(first);
    const int others = int(ownFiles.size()) - 1;
    if (others > 0)
        refusal += QLatin1Char('\n')
            + cliText(
                QT_TRANSLATE_N_NOOP("TarvelCli", "Ebenso %n weitere genannte Dateien auf .otp oder .crypt."), others);
    return refusal;
}

// What is wrong with a command line that the parser took, or an empty text.
QString commandProblem(
    const QStringList &positional, bool quantum, bool recursive, bool includeTarvelFiles, PathLookups &lookups)
{
    if (positional.isEmpty())
        return cliText(QT_TRANSLATE_NOOP("TarvelCli", "Es fehlt der Befehl: encrypt oder decrypt."));
    const QString action = positional.constFirst();
    if (action == FORGET) {
        if (positional.size() > 1 || quantum || recursive || includeTarvelFiles)
            return cliText(
                QT_TRANSLATE_NOOP("TarvelCli", "forget nimmt keine Dateien und keine Optionen außer --quiet."));
        return QString();
    }
    if (action != ENCRYPT && action != DECRYPT)
        return cliText(QT_TRANSLATE_NOOP("TarvelCli", "Unbekannter Befehl: %1 (encrypt oder decrypt)"))
            .arg(withControlsEscaped(action));
    if (positional.size() < 2)
        return cliText(QT_TRANSLATE_NOOP("TarvelCli", "Es fehlen die Dateien."));
    if (action == DECRYPT && quantum)
        return cliText(QT_TRANSLATE_NOOP("TarvelCli", "--quantum gibt es nur beim Verschlüsseln (encrypt)."));
    if (action == DECRYPT && includeTarvelFiles)
        return cliText(
            QT_TRANSLATE_NOOP("TarvelCli", "--include-tarvel-files gibt es nur beim Verschlüsseln (encrypt)."));
    QStringList ownFiles;
    for (const QString &path : positional.mid(1)) {
        if (lookups.isFolder(path)) {
            if (!recursive)
                return cliText(QT_TRANSLATE_NOOP("TarvelCli",
                                   "%1 ist ein Ordner. Ordner nimmt tarvel-cli nur mit -r (--recursive): dann alle "
                                   "Dateien darin und in seinen Unterordnern."))
                    .arg(shownPath(path));
            continue;
        }
        if (action == DECRYPT) {
            if (!path.endsWith(CIPHER_SUFFIX, Qt::CaseInsensitive))
                return cliText(QT_TRANSLATE_NOOP(
                                   "TarvelCli", "%1 endet nicht auf .crypt; decrypt nimmt nur verschlüsselte Dateien."))
                    .arg(shownPath(path));
        } else if (!includeTarvelFiles && isTarvelFile(path)) {
            ownFiles.append(path);
        }
    }
    return ownFiles.isEmpty() ? QString() : tarvelFilesRefusal(ownFiles);
}

// Each folder in its place replaced by the files in it that the action takes,
// each with its pad's name below a pad folder. For encryption, Tarvel's own
// files in it are left out unless asked for, and a note says how many.
QList<ListedFile> withFolderFiles(
    const QStringList &paths, bool decrypting, bool includeTarvelFiles, QStringList &notes, PathLookups &lookups)
{
    QList<ListedFile> files;
    for (const QString &path : paths) {
        if (!lookups.isFolder(path)) {
            files.append(ListedFile {path, isUnheldName(path) ? QString() : fileNameOf(padBeside(path, decrypting))});
            continue;
        }
        const QString cleaned = QDir::cleanPath(path);
        const QString prefix = cleaned.endsWith(QLatin1Char('/')) ? cleaned : cleaned + QLatin1Char('/');
        const QString name = nameOfFolder(path);
        const QString padPrefix = name.isEmpty() ? QString() : name + QLatin1Char('/');
        int leftOut = 0;
        for (const QString &file : filesInFolder(path, decrypting ? CIPHER_SUFFIX : QString())) {
            if (!decrypting && !includeTarvelFiles && isTarvelFile(file)) {
                ++leftOut;
                continue;
            }
            const QString beside = padBeside(file, decrypting);
            const bool named = !isUnheldName(file) && beside.startsWith(prefix);
            files.append(ListedFile {file, named ? padPrefix + beside.mid(prefix.size()) : QString()});
        }
        if (leftOut > 0)
            notes << cliText(QT_TRANSLATE_N_NOOP("TarvelCli",
                                 "Aus %1 ausgelassen: %n Dateien, die Tarvel selbst geschrieben hat "
                                 "(Schlüsseldateien .otp und verschlüsselte Dateien .crypt); sie werden nicht noch "
                                 "einmal verschlüsselt."),
                leftOut)
                         .arg(shownPath(path));
    }
    return files;
}

// What is wrong with the folder named for the pads, or an empty text.
QString padFolderProblem(const QString &padFolder)
{
    const std::optional<FileState> state = stateThroughLinks(padFolder);
    if (!state)
        return cliText(QT_TRANSLATE_NOOP("TarvelCli",
                           "Den Ordner %1 für die Schlüsseldateien (--pads) gibt es nicht; tarvel-cli legt ihn nicht "
                           "selbst an."))
            .arg(shownPath(padFolder));
    if (state->type != FileState::Type::FOLDER)
        return cliText(QT_TRANSLATE_NOOP("TarvelCli", "%1 ist kein Ordner; --pads braucht einen Ordner."))
            .arg(shownPath(padFolder));
    return QString();
}

} // namespace

CliCommand readCliArguments(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(cliText(QT_TRANSLATE_NOOP("TarvelCli",
        "Verschlüsselt Dateien mit einem One-Time-Pad und entschlüsselt sie wieder.\n"
        "\n"
        "  encrypt DATEI…        schreibt zu jeder DATEI die Schlüsseldatei DATEI.otp und\n"
        "                        die verschlüsselte Datei DATEI.crypt und löscht dann DATEI\n"
        "  decrypt DATEI.crypt…  stellt DATEI mit der Schlüsseldatei DATEI.otp aus demselben\n"
        "                        Ordner wieder her und löscht dann beide\n"
        "\n"
        "Nichts wird überschrieben. Dateien auf .otp und .crypt hat Tarvel selbst geschrieben:\n"
        "encrypt lässt sie in Ordnern aus und nimmt sie einzeln genannt nur mit\n"
        "--include-tarvel-files.\n"
        "\n"
        "Mit --pads ORDNER schreibt encrypt die Schlüsseldateien gleich dorthin, etwa auf\n"
        "einen USB-Stick, und decrypt nimmt sie von dort. Das ist besser, als sie später zu\n"
        "verschieben: Eine verschobene Schlüsseldatei lässt ihre Blöcke auf dem Datenträger\n"
        "zurück, auf den sie geschrieben wurde, neben den verschlüsselten Dateien, auf einer\n"
        "SSD für immer. Eine Schlüsseldatei über 4 GiB passt nicht auf FAT32; das prüft\n"
        "tarvel-cli vor dem Schreiben, ebenso, ob der Platz reicht.\n"
        "\n"
        "Exit-Status: 0, wenn alle Dateien erledigt sind; 1, wenn einige fehlschlugen; 2 bei\n"
        "einem falschen Aufruf oder wenn nichts getan wurde, weil zwei Dateien dieselbe Datei\n"
        "ergäben, Schlüsseldateien fehlen oder nicht passen oder der Platz nicht reicht.\n"
        "Strg+C (SIGINT), SIGTERM und SIGHUP halten den Lauf an; danach endet tarvel-cli\n"
        "durch dieses Signal (die Shell meldet 130 für Strg+C).\n"
        "\n"
        "Umgebung: LANGUAGE, LC_ALL, LC_MESSAGES und LANG wählen die Sprache der Meldungen;\n"
        "in XDG_STATE_HOME/tarvel hält jeder Lauf fest, welche Dateien er bearbeitet.")));
    // Options of tarvel-cli's own rather than addHelpOption(), whose texts only
    // Qt's catalogue translates.
    const QCommandLineOption quantum(QStringLiteral("quantum"),
        cliText(QT_TRANSLATE_NOOP("TarvelCli",
            "Nimmt die Zufallsdaten vom Quantenzufallsdienst der Australian National University statt vom "
            "Zufallsgenerator des Systems (höchstens 1 MiB für alle Dateien zusammen).")));
    const QCommandLineOption quiet({QStringLiteral("q"), QStringLiteral("quiet")},
        cliText(QT_TRANSLATE_NOOP(
            "TarvelCli", "Ohne Fortschrittsanzeige und Erfolgsmeldung; Fehler werden weiterhin gemeldet.")));
    const QCommandLineOption help(
        {QStringLiteral("h"), QStringLiteral("help")}, cliText(QT_TRANSLATE_NOOP("TarvelCli", "Zeigt diese Hilfe.")));
    const QCommandLineOption includeTarvelFiles(QStringLiteral("include-tarvel-files"),
        cliText(QT_TRANSLATE_NOOP("TarvelCli",
            "Verschlüsselt auch Schlüsseldateien (.otp) und verschlüsselte Dateien (.crypt), die Tarvel sonst "
            "ablehnt (einzeln genannt) oder auslässt (in Ordnern).")));
    const QCommandLineOption version({QStringLiteral("V"), QStringLiteral("version")},
        cliText(QT_TRANSLATE_NOOP("TarvelCli", "Zeigt die Versionsnummer.")));
    const QCommandLineOption recursive({QStringLiteral("r"), QStringLiteral("recursive")},
        cliText(QT_TRANSLATE_NOOP("TarvelCli",
            "Nimmt für jeden genannten Ordner die Dateien darin und in allen Unterordnern (beim Entschlüsseln die auf "
            ".crypt); symbolische Links werden nicht verfolgt.")));
    const QCommandLineOption pads(QStringLiteral("pads"),
        cliText(QT_TRANSLATE_NOOP("TarvelCli",
            "Schreibt die Schlüsseldateien in ORDNER statt neben die Dateien: die von DATEI als ORDNER/<Name von "
            "DATEI>.otp, mit -r die einer Datei unter einem genannten Ordner D als ORDNER/<Name von D>/<Pfad "
            "darunter>.otp (fehlende Ordner darin legt tarvel-cli nur für den Besitzer an). decrypt nimmt die "
            "Schlüsseldateien von dort.")),
        cliText(QT_TRANSLATE_NOOP("TarvelCli", "ORDNER")));
    parser.addOptions({pads, quantum, quiet, recursive, includeTarvelFiles, help, version});
    parser.addPositionalArgument(cliText(QT_TRANSLATE_NOOP("TarvelCli", "BEFEHL")),
        cliText(QT_TRANSLATE_NOOP("TarvelCli", "encrypt oder decrypt")));
    parser.addPositionalArgument(cliText(QT_TRANSLATE_NOOP("TarvelCli", "DATEI")),
        cliText(QT_TRANSLATE_NOOP("TarvelCli", "Die Dateien, in ihrer Reihenfolge.")),
        cliText(QT_TRANSLATE_NOOP("TarvelCli", "DATEI…")));

    if (!parser.parse(arguments))
        return usageError(parser.errorText());

    CliCommand command;
    if (parser.isSet(help)) {
        command.outcome = CliCommand::Outcome::HELP;
        command.text = parser.helpText();
        return command;
    }
    if (parser.isSet(version)) {
        command.outcome = CliCommand::Outcome::VERSION;
        command.text = QStringLiteral("tarvel-cli " TARVEL_VERSION "\n");
        return command;
    }
    const QStringList positional = parser.positionalArguments();
    PathLookups lookups;
    const QString problem = commandProblem(
        positional, parser.isSet(quantum), parser.isSet(recursive), parser.isSet(includeTarvelFiles), lookups);
    if (!problem.isEmpty())
        return usageError(problem);
    const QString padFolder = parser.isSet(pads) ? parser.value(pads) : QString();
    if (parser.isSet(pads)) {
        const QString padProblem = padFolderProblem(padFolder);
        if (!padProblem.isEmpty())
            return usageError(padProblem);
    }

    command.quiet = parser.isSet(quiet);
    if (positional.constFirst() == FORGET) {
        command.action = CliCommand::Action::FORGET;
        return command;
    }
    command.action = positional.constFirst() == ENCRYPT ? CliCommand::Action::ENCRYPT : CliCommand::Action::DECRYPT;
    command.quantum = parser.isSet(quantum);
    command.quiet = parser.isSet(quiet);
    command.includeTarvelFiles = parser.isSet(includeTarvelFiles);
    const QList<ListedFile> files
        = withoutRepeats(withFolderFiles(positional.mid(1), command.action == CliCommand::Action::DECRYPT,
                             command.includeTarvelFiles, command.notes, lookups),
            lookups);
    command.padFolder = withoutEndingSlashes(padFolder);
    const QString padPrefix = padFolderPrefix(command.padFolder);
    for (const ListedFile &file : files) {
        command.paths << file.path;
        if (parser.isSet(pads))
            command.padPaths << (file.padName.isEmpty() ? QString() : padPrefix + file.padName);
    }
    if (command.paths.isEmpty()) {
        // What the folders left out explains why nothing is left.
        const QString none = cliText(QT_TRANSLATE_NOOP("TarvelCli", "In den Ordnern liegen keine passenden Dateien."));
        return usageError(
            command.notes.isEmpty() ? none : command.notes.join(QLatin1Char('\n')) + QLatin1Char('\n') + none);
    }
    return command;
}
