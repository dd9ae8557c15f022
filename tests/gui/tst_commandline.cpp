// Tarvel's command line: files to list, --help and --version in the interface
// language, and what it does not understand.
#include "gui/commandline.h"
#include "gui/resources.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Needed so that the enum columns can be used with addColumn and QFETCH.
Q_DECLARE_METATYPE(CommandLine::Outcome)
Q_DECLARE_METATYPE(Language)

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void arguments_data();
    void arguments();
    void helpInTheInterfaceLanguage_data();
    void helpInTheInterfaceLanguage();
    void usageErrorInTheInterfaceLanguage_data();
    void usageErrorInTheInterfaceLanguage();
    void catalogueGoesAfterReading();
    void programPrintsAndEnds_data();
    void programPrintsAndEnds();
    void displayReachable_data();
    void displayReachable();
};

void TestCommandLine::initTestCase()
{
    registerResources();
}

void TestCommandLine::arguments_data()
{
    // Each argument list starts with the program name, as the process would receive it.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<CommandLine::Outcome>("outcome");
    QTest::addColumn<QStringList>("paths");

    using O = CommandLine::Outcome;
    const QString tarvel = QStringLiteral("tarvel");
    const QString a = QStringLiteral("/d/a.txt");
    const QString b = QStringLiteral("b.crypt");
    QTest::newRow("no arguments") << QStringList {tarvel} << O::RUN << QStringList();
    QTest::newRow("files as given, in order, duplicates too")
        << QStringList {tarvel, b, a, b} << O::RUN << QStringList {b, a, b};
    QTest::newRow("names with spaces") << QStringList {tarvel, QStringLiteral("my file.txt")} << O::RUN
                                       << QStringList {QStringLiteral("my file.txt")};
    // After "--", "-x.txt" is taken as a file, not as an option.
    QTest::newRow("a dash-named file after --") << QStringList {tarvel, QStringLiteral("--"), QStringLiteral("-x.txt"),
        a} << O::RUN << QStringList {QStringLiteral("-x.txt"), a};
    QTest::newRow("--help") << QStringList {tarvel, QStringLiteral("--help")} << O::HELP << QStringList();
    // A help option anywhere wins, and the files before it are not reported.
    QTest::newRow("-h among files") << QStringList {tarvel, a, QStringLiteral("-h")} << O::HELP << QStringList();
    QTest::newRow("--version") << QStringList {tarvel, QStringLiteral("--version")} << O::VERSION << QStringList();
    QTest::newRow("-V") << QStringList {tarvel, QStringLiteral("-V")} << O::VERSION << QStringList();
    // Elsewhere -v is verbose: here it is no version, and nothing else either.
    QTest::newRow("-v") << QStringList {tarvel, QStringLiteral("-v")} << O::USAGE_ERROR << QStringList();
    QTest::newRow("help wins over version")
        << QStringList {tarvel, QStringLiteral("--version"), QStringLiteral("--help")} << O::HELP << QStringList();
    QTest::newRow("unknown option") << QStringList {tarvel, a, QStringLiteral("--encrypt")} << O::USAGE_ERROR
                                    << QStringList();
}

void TestCommandLine::arguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(CommandLine::Outcome, outcome);
    QFETCH(QStringList, paths);

    const CommandLine commandLine = readCommandLine(arguments, Language::ENGLISH);
    QCOMPARE(commandLine.outcome, outcome);
    QCOMPARE(commandLine.paths, paths);
    // Text is empty exactly when the program should go on to run, and present for help, version
    // and usage errors.
    QCOMPARE(commandLine.text.isEmpty(), outcome == CommandLine::Outcome::RUN);
    if (outcome == CommandLine::Outcome::VERSION)
        QCOMPARE(commandLine.text, QStringLiteral("Tarvel " TARVEL_PROJECT_VERSION "\n"));
}

void TestCommandLine::helpInTheInterfaceLanguage_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("foreign");

    // Each row also names a word from the other language, which must not appear in the help text.
    QTest::newRow("German") << Language::GERMAN
                            << QStringList {QStringLiteral(
                                                "Verschlüsselt Dateien mit einem One-Time-Pad und entschlüsselt sie "
                                                "wieder."),
                                   QStringLiteral("Zeigt diese Hilfe."), QStringLiteral("Zeigt die Versionsnummer."),
                                   QStringLiteral("[DATEI…]"), QStringLiteral("Namen auf .crypt")}
                            << QStringLiteral("Displays");
    QTest::newRow("English") << Language::ENGLISH
                             << QStringList {QStringLiteral(
                                                 "Encrypts files with a one-time pad and decrypts them again."),
                                    QStringLiteral("Displays this help."),
                                    QStringLiteral("Displays the version number."), QStringLiteral("[FILE…]"),
                                    QStringLiteral("names ending in .crypt")}
                             << QStringLiteral("Zeigt");
}

void TestCommandLine::helpInTheInterfaceLanguage()
{
    QFETCH(Language, language);
    QFETCH(QStringList, lines);
    QFETCH(QString, foreign);

    const CommandLine commandLine = readCommandLine({QStringLiteral("tarvel"), QStringLiteral("--help")}, language);
    QCOMPARE(commandLine.outcome, CommandLine::Outcome::HELP);
    for (const QString &line : lines)
        QVERIFY2(commandLine.text.contains(line), qPrintable(line + QStringLiteral(" not in:\n") + commandLine.text));
    // The foreign word must be absent, so that German help does not leak English lines and English
    // help does not leak German ones.
    QVERIFY2(!commandLine.text.contains(foreign), qPrintable(commandLine.text));
    QVERIFY(commandLine.text.contains(QStringLiteral("--help")));
    QVERIFY(commandLine.text.contains(QStringLiteral("--version")));
}

void TestCommandLine::usageErrorInTheInterfaceLanguage_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("hint");
    QTest::newRow("German") << Language::GERMAN << QStringLiteral("Mehr dazu mit --help.\n");
    QTest::newRow("English") << Language::ENGLISH << QStringLiteral("See --help for more.\n");
}

void TestCommandLine::usageErrorInTheInterfaceLanguage()
{
    QFETCH(Language, language);
    QFETCH(QString, hint);

    const CommandLine commandLine = readCommandLine({QStringLiteral("tarvel"), QStringLiteral("--encrypt")}, language);
    QCOMPARE(commandLine.outcome, CommandLine::Outcome::USAGE_ERROR);
    QVERIFY2(commandLine.text.contains(QStringLiteral("encrypt")), qPrintable(commandLine.text));
    // The hint must end the text, so the message names the option first and points to --help last.
    QVERIFY2(commandLine.text.endsWith(hint), qPrintable(commandLine.text));
}

// The command line's catalogue must not linger to translate anything else.
void TestCommandLine::catalogueGoesAfterReading()
{
    (void)readCommandLine({QStringLiteral("tarvel"), QStringLiteral("--help")}, Language::ENGLISH);
    // Had the English catalogue stayed installed, this lookup would return its English text
    // instead of the German source unchanged.
    QCOMPARE(QCoreApplication::translate("CommandLine", "Zeigt diese Hilfe."), QStringLiteral("Zeigt diese Hilfe."));
}

void TestCommandLine::programPrintsAndEnds_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("display");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("standardOutput");
    QTest::addColumn<QString>("errorOutput"); // contained in the error output, or all of it with its line break

    // Each of the three rows runs twice: once with the caller's display and once with none.
    for (const bool display : {true, false}) {
        // Without a display, as in a terminal over ssh: once aborted with the platform plugin's error.
        const auto row = [display](const char *name) -> QTestData & {
            return QTest::newRow(display ? name : qPrintable(QLatin1String(name) + QLatin1String(", no display")));
        };
        row("--version") << QStringList {QStringLiteral("--version")} << display << 0
                         << QStringLiteral("Tarvel " TARVEL_PROJECT_VERSION "\n") << QString();
        row("--help") << QStringList {QStringLiteral("--help")} << display << 0 << QStringLiteral("--version")
                      << QString();
        row("unknown option") << QStringList {QStringLiteral("--bogus")} << display << 1 << QString()
                              << QStringLiteral("bogus");
    }
    // Once Qt's abort (status 134) with its advice to reinstall: one line instead.
    QTest::newRow("a file, no display")
        << QStringList {QStringLiteral("/nonexistent/a.txt")} << false << 1 << QString()
        << QStringLiteral("Tarvel needs a graphical desktop, but none can be reached (DISPLAY and WAYLAND_DISPLAY "
                          "are empty). In a terminal, tarvel-cli encrypts and decrypts.\n");
}

// The built program answers these without opening its window.
void TestCommandLine::programPrintsAndEnds()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, display);
    QFETCH(int, exitCode);
    QFETCH(QString, standardOutput);
    QFETCH(QString, errorOutput);

    QProcess tarvel;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A runtime folder of its own: no window of another start takes the files.
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    // Every locale variable is dropped and LC_ALL is set to C, so the language does not follow the
    // machine running the test; the rows expect English text under these settings.
    for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    // A home of its own: the settings file there may not choose German.
    environment.insert(QStringLiteral("HOME"), QStringLiteral("/nonexistent"));
    if (!display) {
        // QT_QPA_PLATFORM goes too, because a platform such as offscreen would count as reachable.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QLatin1String(name));
    }
    tarvel.setProcessEnvironment(environment);
    tarvel.start(QStringLiteral(TARVEL_PROGRAM), arguments);
    QVERIFY2(tarvel.waitForFinished(60000), qPrintable(tarvel.errorString()));
    // A crash or abort would fail here even if the exit code matched.
    QCOMPARE(tarvel.exitStatus(), QProcess::NormalExit);
    QCOMPARE(tarvel.exitCode(), exitCode);
    const QString out = QString::fromLocal8Bit(tarvel.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(tarvel.readAllStandardError());
    // A trailing line break asks for the exact output, and anything else only for a substring. An
    // empty expected string is contained in any output, so it checks nothing; for example, "bogus"
    // must appear in the error output, while the no-display line must be all of it.
    if (standardOutput.endsWith(QLatin1Char('\n')))
        QCOMPARE(out, standardOutput);
    else
        QVERIFY2(out.contains(standardOutput), qPrintable(out));
    if (errorOutput.endsWith(QLatin1Char('\n')))
        QCOMPARE(err, errorOutput);
    else
        QVERIFY2(err.contains(errorOutput), qPrintable(err));
}

void TestCommandLine::displayReachable_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment"); // NAME=value
    QTest::addColumn<bool>("reachable");

    const QStringList tarvel {QStringLiteral("tarvel")};
    // With no variables at all, no display counts as reachable.
    QTest::newRow("nothing set") << tarvel << QStringList() << false;
    QTest::newRow("X11") << tarvel << QStringList {QStringLiteral("DISPLAY=:0")} << true;
    QTest::newRow("Wayland") << tarvel << QStringList {QStringLiteral("WAYLAND_DISPLAY=wayland-0")} << true;
    QTest::newRow("offscreen, no display")
        << tarvel << QStringList {QStringLiteral("QT_QPA_PLATFORM=offscreen")} << true;
    // Only the platform that was asked for counts, so xcb without DISPLAY fails even though
    // Wayland is present.
    QTest::newRow("xcb asked for, only Wayland there")
        << tarvel << QStringList {QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("WAYLAND_DISPLAY=w")} << false;
    // Options after ":" do not hide the platform name.
    QTest::newRow("wayland with options")
        << tarvel
        << QStringList {QStringLiteral("QT_QPA_PLATFORM=wayland:nodecorations"), QStringLiteral("WAYLAND_DISPLAY=w")}
        << true;
    // With a list separated by ";", one reachable entry is enough; here the xcb entry is reachable
    // through DISPLAY.
    QTest::newRow("a list, its second there")
        << tarvel << QStringList {QStringLiteral("QT_QPA_PLATFORM=wayland;xcb"), QStringLiteral("DISPLAY=:1")} << true;
    // The -platform argument decides before QT_QPA_PLATFORM does.
    QTest::newRow("-platform goes before the variable")
        << QStringList {QStringLiteral("tarvel"), QStringLiteral("-platform"), QStringLiteral("offscreen")}
        << QStringList {QStringLiteral("QT_QPA_PLATFORM=xcb")} << true;
}

void TestCommandLine::displayReachable()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(bool, reachable);

    // Returns the value after the first "NAME=" entry, or an empty string when none is listed.
    // This lets each row stand in for the real environment.
    const auto variable = [&environment](const char *name) {
        const QString prefix = QLatin1String(name) + QLatin1Char('=');
        for (const QString &entry : environment) {
            if (entry.startsWith(prefix))
                return entry.mid(prefix.size());
        }
        return QString();
    };
    // The "::" prefix calls the free function rather than this slot of the same name.
    QCOMPARE(::displayReachable(arguments, variable), reachable);
}

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
