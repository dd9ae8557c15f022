/*
 * Turns the program's arguments into a CommandLine, with help and error texts in the chosen
 * language, and tells, before the application is created, whether a window system can be reached.
 * CommandLineCatalogues puts the command line's own catalogue and Qt's base catalogue in place for
 * the length of one call and removes both when it goes. readCommandLine and noDisplayText each
 * hold one while they build their texts. displayReachable uses only the arguments and the
 * environment function it is given, so it can be tried without a real environment.
 */
#include "gui/commandline.h"

#include "config/catalogue.h"
#include "tarvelversion.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTranslator>

namespace {

const char *const CONTEXT = "CommandLine";

QString translated(const char *sourceText)
{
    return QCoreApplication::translate(CONTEXT, sourceText);
}

// Keeps the catalogues of the command line installed while it lives.
class CommandLineCatalogues
{
public:
    // The catalogues go in only for the span of this object, so these texts never stay behind for
    // the window.
    explicit CommandLineCatalogues(Language language)
    {
        installCatalogue(own, QStringLiteral("commandline"), language);
        // Qt's catalogue is installed only when it loads; without it the parser's own words, such
        // as its error texts, stay untranslated.
        if (qt.load(QStringLiteral("qtbase_") + languageCode(language) + QStringLiteral(".qm"), qtTranslationsPath()))
            QCoreApplication::installTranslator(&qt);
    }
    ~CommandLineCatalogues()
    {
        // Removing a translator that was never installed does nothing, so this is fine when Qt's
        // catalogue did not load.
        QCoreApplication::removeTranslator(&own);
        QCoreApplication::removeTranslator(&qt);
    }
    CommandLineCatalogues(const CommandLineCatalogues &) = delete;
    CommandLineCatalogues &operator=(const CommandLineCatalogues &) = delete;

private:
    QTranslator own;
    QTranslator qt;
};

} // namespace

CommandLine readCommandLine(const QStringList &arguments, Language language)
{
    // Kept alive to the end, because helpText() and errorText() are only built further down and
    // need the catalogues then.
    const CommandLineCatalogues catalogues(language);

    QCommandLineParser parser;
    parser.setApplicationDescription(translated(QT_TRANSLATE_NOOP(
        "CommandLine", "Verschlüsselt Dateien mit einem One-Time-Pad und entschlüsselt sie wieder.")));
    // Options of Tarvel's own rather than addHelpOption(), whose texts only
    // Qt's catalogue translates.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
        translated(QT_TRANSLATE_NOOP("CommandLine", "Zeigt diese Hilfe.")));
    const QCommandLineOption version({QStringLiteral("V"), QStringLiteral("version")},
        translated(QT_TRANSLATE_NOOP("CommandLine", "Zeigt die Versionsnummer.")));
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(translated(QT_TRANSLATE_NOOP("CommandLine", "DATEI")),
        translated(QT_TRANSLATE_NOOP("CommandLine",
            "Dateien für die Listen: Namen auf .crypt kommen in die Entschlüsselung, alle anderen in die "
            "Verschlüsselung.")),
        translated(QT_TRANSLATE_NOOP("CommandLine", "[DATEI…]")));

    CommandLine commandLine;
    // The checks run in a fixed order: a parse error first, then help before version, so "tarvel
    // -V -h" gives HELP. Paths are kept only for RUN.
    if (!parser.parse(arguments)) {
        commandLine.outcome = CommandLine::Outcome::USAGE_ERROR;
        commandLine.text = parser.errorText() + QLatin1Char('\n')
            + translated(QT_TRANSLATE_NOOP("CommandLine", "Mehr dazu mit --help.")) + QLatin1Char('\n');
    } else if (parser.isSet(help)) {
        commandLine.outcome = CommandLine::Outcome::HELP;
        commandLine.text = parser.helpText();
    } else if (parser.isSet(version)) {
        commandLine.outcome = CommandLine::Outcome::VERSION;
        commandLine.text = QStringLiteral("Tarvel " TARVEL_VERSION "\n");
    } else {
        commandLine.paths = parser.positionalArguments();
    }
    return commandLine;
}

bool displayReachable(const QStringList &arguments, const std::function<QString(const char *)> &environment)
{
    // The platform Qt is told to use: its -platform option first, then QT_QPA_PLATFORM.
    QString platforms;
    // Starts at 1 to skip the program name and stops one short of the end so that a value follows.
    // The last -platform given wins, and a trailing one with no value is ignored.
    for (int i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments.at(i) == QLatin1String("-platform") || arguments.at(i) == QLatin1String("--platform"))
            platforms = arguments.at(i + 1);
    }
    if (platforms.isEmpty())
        platforms = environment("QT_QPA_PLATFORM");
    const bool x11 = !environment("DISPLAY").isEmpty();
    const bool wayland = !environment("WAYLAND_DISPLAY").isEmpty() || !environment("WAYLAND_SOCKET").isEmpty();
    // A blank platform means Qt's default, which may be either one, so either display will do.
    if (platforms.trimmed().isEmpty())
        return x11 || wayland;
    // Qt 6 tries a list in turn; each entry may carry options after a colon.
    for (const QString &entry : platforms.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Options after the colon are dropped, so "xcb:foo" counts as "xcb". With "wayland;xcb"
        // and only DISPLAY set, wayland fails and xcb returns true.
        const QString name = entry.section(QLatin1Char(':'), 0, 0).trimmed();
        if (name == QLatin1String("xcb")) {
            if (x11)
                return true;
        } else if (name.startsWith(QLatin1String("wayland"))) {
            if (wayland)
                return true;
        } else if (!name.isEmpty()) {
            return true; // offscreen, eglfs, linuxfb, vnc...: no display server to find
        }
    }
    // Every named platform needed a display that is unset, or no entry had a name at all, as in
    // ":opt".
    return false;
}

QString noDisplayText(Language language)
{
    const CommandLineCatalogues catalogues(language);
    return translated(QT_TRANSLATE_NOOP("CommandLine",
               "Tarvel braucht eine grafische Oberfläche, aber es ist keine erreichbar (DISPLAY und "
               "WAYLAND_DISPLAY sind leer). Im Terminal verschlüsselt und entschlüsselt tarvel-cli."))
        + QLatin1Char('\n');
}
