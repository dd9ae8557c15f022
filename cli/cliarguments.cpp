#include "cli/cliarguments.h"

#include "cli/clicatalogues.h"
#include "crypt/fileio.h"
#include "crypt/folderfiles.h"
#include "crypt/heldnames.h"
#include "crypt/systempath.h"
#include "tarvelversion.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QSet>
#include <sys/stat.h>

namespace {

const QString ENCRYPT = QStringLiteral("encrypt");
const QString DECRYPT = QStringLiteral("decrypt");
const QString CIPHER_SUFFIX = QStringLiteral(".crypt");

// A folder, or a link to one; looked up by the file layer, which reaches
// folders deeper than one system call takes.
bool isFolder(const QString &path)
{
    const std::optional<FileState> state = stateThroughLinks(path);
    return state && state->type == FileState::Type::FOLDER;
}

// Each file once, at its first place: a file listed twice would have its
// outputs planned twice, and the batch would refuse them all. One file is
// known by its device and inode, under any spelling or link; a name that
// leads nowhere (yet) by its whole path, never cut at a "..".
QStringList withoutRepeats(const QStringList &paths)
{
    QStringList once;
    QSet<QString> seen;
    const QDir workingFolder(workingFolderPath()); // asked for once, not once a file
    for (const QString &path : paths) {
        QString key = QStringLiteral("path:") + workingFolder.absoluteFilePath(path);
        try {
            const FileState state = stateAt(path);
            key = QStringLiteral("file:%1:%2").arg(state.device).arg(state.inode);
        } catch (const CryptError &) {
        }
        if (!seen.contains(key)) {
            seen.insert(key);
            once.append(path);
        }
    }
    return once;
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
QString commandProblem(const QStringList &positional, bool quantum, bool recursive, bool includeTarvelFiles)
{
    if (positional.isEmpty())
        return cliText(QT_TRANSLATE_NOOP("TarvelCli", "Es fehlt der Befehl: encrypt oder decrypt."));
    const QString action = positional.constFirst();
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
        if (isFolder(path)) {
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

// Each folder in its place replaced by the files in it that the action takes.
// For encryption, Tarvel's own files in it are left out unless asked for, and
// a note says how many.
QStringList withFolderFiles(const QStringList &paths, bool decrypting, bool includeTarvelFiles, QStringList &notes)
{
    QStringList files;
    for (const QString &path : paths) {
        if (!isFolder(path)) {
            files.append(path);
            continue;
        }
        const QStringList found = filesInFolder(path, decrypting ? CIPHER_SUFFIX : QString());
        if (decrypting || includeTarvelFiles) {
            files += found;
            continue;
        }
        int leftOut = 0;
        for (const QString &file : found) {
            if (isTarvelFile(file))
                ++leftOut;
            else
                files.append(file);
        }
        if (leftOut > 0)
            notes << cliText(QT_TRANSLATE_N_NOOP("TarvelCli",
                                 "Aus %1 ausgelassen: %n Dateien, die Tarvel selbst geschrieben hat "
                                 "(Schlüsseldateien .otp und verschlüsselte Dateien .crypt); sie werden nicht noch "
                                 "einmal verschlüsselt."),
                leftOut)
                         .arg(QDir::toNativeSeparators(path));
    }
    return files;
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
        "Exit-Status: 0, wenn alle Dateien erledigt sind; 1, wenn einige fehlschlugen; 2 bei\n"
        "einem falschen Aufruf oder wenn nichts getan wurde, weil zwei Dateien dieselbe Datei\n"
        "ergäben oder Schlüsseldateien fehlen oder nicht passen. Strg+C (SIGINT), SIGTERM und\n"
        "SIGHUP halten den Lauf an; danach endet tarvel-cli durch dieses Signal (die Shell\n"
        "meldet 130 für Strg+C).\n"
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
    parser.addOptions({quantum, quiet, recursive, includeTarvelFiles, help, version});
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
    const QString problem
        = commandProblem(positional, parser.isSet(quantum), parser.isSet(recursive), parser.isSet(includeTarvelFiles));
    if (!problem.isEmpty())
        return usageError(problem);

    command.action = positional.constFirst() == ENCRYPT ? CliCommand::Action::ENCRYPT : CliCommand::Action::DECRYPT;
    command.quantum = parser.isSet(quantum);
    command.quiet = parser.isSet(quiet);
    command.includeTarvelFiles = parser.isSet(includeTarvelFiles);
    command.paths = withoutRepeats(withFolderFiles(
        positional.mid(1), command.action == CliCommand::Action::DECRYPT, command.includeTarvelFiles, command.notes));
    if (command.paths.isEmpty()) {
        // What the folders left out explains why nothing is left.
        const QString none = cliText(QT_TRANSLATE_NOOP("TarvelCli", "In den Ordnern liegen keine passenden Dateien."));
        return usageError(
            command.notes.isEmpty() ? none : command.notes.join(QLatin1Char('\n')) + QLatin1Char('\n') + none);
    }
    return command;
}
