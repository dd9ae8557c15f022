/*
 * Checks the translation catalogues in l10n/ and the compiled copies the program embeds. readTs
 * parses a .ts file into a Catalogue of Entry records in file order, and every test compares such
 * records. One test checks that each name is paired across both languages, and another that each
 * embedded .qm has a source. Others check that rerunning lupdate on copies of the sources changes
 * nothing, that English is complete, that entries are usable, and that both languages list the
 * same texts. The last test turns each embedded .qm back into .ts with lconvert and matches it
 * against the translated source entries.
 */
#include "cli/clicatalogues.h"
#include "gui/resources.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

// The catalogues are what l10n/ holds: each <name>_<code>.ts, German (de) and English
// (en) for every name, compiled into the program as <name>_<code>.qm under :/l10n/.
// Nothing here counts entries: a catalogue that grows is checked as it is.

// The languages of the window; every catalogue comes in each of them.
static const QStringList LANGUAGES = {QStringLiteral("de"), QStringLiteral("en")};

// English entries that stay untranslated on purpose, by catalogue. Every other
// English entry must be finished.
static const QHash<QString, QStringList> UNTRANSLATED_IN_ENGLISH = {
    {QStringLiteral("gui"), {QStringLiteral("Tarvel 0.5")}},
    {QStringLiteral("about"), {QStringLiteral("Tarvel v0.5 Closed Beta")}},
    {QStringLiteral("report_bug"), {QStringLiteral("Name (optional):")}},
};

// Where a catalogue's source texts live: its form, or for the cipher's failure
// texts, the command line and tarvel-cli the code that words them.
static QString sourceOf(const QString &catalogue)
{
    if (catalogue == QLatin1String("cli"))
        return QStringLiteral(TARVEL_SOURCE_DIR "/cli");
    if (catalogue == QLatin1String("failuretext"))
        return QStringLiteral(TARVEL_SOURCE_DIR "/crypt/failuretext.cpp");
    // A window catalogue comes from its form, or else from its code.
    const QString form = QStringLiteral(TARVEL_SOURCE_DIR "/gui/") + catalogue + QStringLiteral(".ui");
    // Example: "about" yields gui/about.ui when that form exists, otherwise gui/about.cpp.
    return QFile::exists(form) ? form : QStringLiteral(TARVEL_SOURCE_DIR "/gui/") + catalogue + QStringLiteral(".cpp");
}

// One <message> of a .ts file, with the context it sits in.
struct Entry
{
    QString context;
    QString source;
    QString comment;
    QString translation;
    QString type; // "" for finished, "unfinished", "vanished", "obsolete"

    // Finished and non-empty. An "unfinished" entry with text gives false, and so does a finished
    // entry with no text.
    bool isTranslated() const { return type.isEmpty() && !translation.isEmpty(); }
    bool operator==(const Entry &other) const
    {
        return context == other.context && source == other.source && comment == other.comment
            && translation == other.translation && type == other.type;
    }
};

// error is empty on success. After an XML error it names the fault, while the entries read up to
// that point are kept.
struct Catalogue
{
    QString language;
    QString sourceLanguage;
    QList<Entry> entries;
    QString error;
};

static Catalogue readTs(const QString &path)
{
    Catalogue catalogue;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        catalogue.error = QStringLiteral("cannot open ") + path;
        return catalogue;
    }
    QXmlStreamReader xml(&file);
    QString context;
    Entry entry;
    // Only start elements matter. A <name> sets the context for every message that follows it
    // until the next <name>.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("TS")) {
            catalogue.language = xml.attributes().value(QLatin1String("language")).toString();
            catalogue.sourceLanguage = xml.attributes().value(QLatin1String("sourcelanguage")).toString();
        } else if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            // Reset per message so no source or comment from the previous message carries over.
            entry = Entry();
            entry.context = context;
        } else if (name == QLatin1String("source")) {
            entry.source = xml.readElementText();
        } else if (name == QLatin1String("comment")) {
            entry.comment = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            entry.type = xml.attributes().value(QLatin1String("type")).toString();
            // An entry is appended when its <translation> is met, carrying the source and comment
            // read before it. IncludeChildElements takes the text of child elements too, rather
            // than failing on them.
            entry.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            catalogue.entries.append(entry);
        }
    }
    // Checked after the loop, since atEnd() also becomes true when the reader stops on an error.
    if (xml.hasError())
        catalogue.error = path + QStringLiteral(": ") + xml.errorString();
    return catalogue;
}

static QString describe(const Entry &entry)
{
    // Source and translation are cut to 80 characters to keep failure messages readable.
    return QStringLiteral("[%1] \"%2\" (comment \"%3\") -> \"%4\" %5")
        .arg(entry.context, entry.source.left(80), entry.comment, entry.translation.left(80), entry.type);
}

static QString l10nFolder()
{
    return QStringLiteral(TARVEL_SOURCE_DIR "/l10n");
}

// "gui_de.ts" -> "gui", the form (or code) the catalogue serves.
static QString formOf(const QString &tsName)
{
    // completeBaseName drops ".ts" and chopped(3) drops the "_de" or "_en"; for example,
    // "report_bug_en.ts" becomes "report_bug".
    return QFileInfo(tsName).completeBaseName().chopped(3);
}

static QStringList tsFiles()
{
    // Only a two-character code after the last underscore matches, and the list is sorted by name.
    return QDir(l10nFolder()).entryList({QStringLiteral("*_??.ts")}, QDir::Files, QDir::Name);
}

// Every catalogue source in l10n/, whatever its name.
static QStringList allTsFiles()
{
    // Broader than tsFiles, so that a misnamed file is still found and reported.
    return QDir(l10nFolder()).entryList({QStringLiteral("*.ts")}, QDir::Files, QDir::Name);
}

// The catalogues compiled into the program.
static QStringList compiledCatalogues()
{
    return QDir(QStringLiteral(":/l10n")).entryList({QStringLiteral("*.qm")}, QDir::Files, QDir::Name);
}

// "gui", "cli", ...: the names that have a catalogue in some language.
static QStringList catalogueNames()
{
    // Each name is kept once, in the sorted order of its first file.
    QStringList names;
    for (const QString &ts : tsFiles()) {
        if (!names.contains(formOf(ts)))
            names.append(formOf(ts));
    }
    return names;
}

static QString tsPath(const QString &name, const QString &language)
{
    return QDir(l10nFolder()).filePath(name + QLatin1Char('_') + language + QStringLiteral(".ts"));
}

// Both channels are merged, so output carries anything the tool printed. Success means the process
// started, ended within 60 s, exited normally and returned code 0.
static bool run(const QString &program, const QStringList &arguments, QString *output)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted() || !process.waitForFinished(60000)) {
        *output = program + QStringLiteral(": ") + process.errorString();
        return false;
    }
    *output = QString::fromLocal8Bit(process.readAll());
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

class TestCatalogues : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyCatalogueComesInEachLanguage();
    void everyCompiledCatalogueHasItsSource();
    void sourcesMatchTheirOrigins_data();
    void sourcesMatchTheirOrigins();
    void englishIsComplete_data();
    void englishIsComplete();
    void translationsAreUsable_data();
    void translationsAreUsable();
    void languagesHoldTheSameEntries_data();
    void languagesHoldTheSameEntries();
    void compiledCatalogueHoldsTheTranslations_data();
    void compiledCatalogueHoldsTheTranslations();
};

void TestCatalogues::initTestCase()
{
    registerResources();
    registerCliCatalogues();
    // The failure message names the folder that was searched, so a wrong TARVEL_SOURCE_DIR is easy
    // to spot.
    QVERIFY2(tsFiles().contains(QStringLiteral("gui_de.ts")), qPrintable(l10nFolder()));
    QVERIFY(tsFiles().contains(QStringLiteral("gui_en.ts")));
}

// Every source is named <name>_<code>.ts for a language of the window, and each
// name has a catalogue in every language: one left without its twin fails.
void TestCatalogues::everyCatalogueComesInEachLanguage()
{
    for (const QString &ts : allTsFiles()) {
        QVERIFY2(tsFiles().contains(ts), qPrintable(ts + QStringLiteral(" is not named <name>_<code>.ts")));
        // The two characters before ".ts"; for example, "gui_en" gives "en".
        const QString language = QFileInfo(ts).completeBaseName().right(2);
        QVERIFY2(LANGUAGES.contains(language), qPrintable(ts + QStringLiteral(" is of no language of the window")));
    }
    for (const QString &name : catalogueNames()) {
        for (const QString &language : LANGUAGES) {
            QVERIFY2(QFile::exists(tsPath(name, language)),
                qPrintable(name + QStringLiteral(" has no catalogue for ") + language));
        }
    }
}

// The program carries no catalogue that is not made from a source here.
void TestCatalogues::everyCompiledCatalogueHasItsSource()
{
    const QStringList compiled = compiledCatalogues();
    QVERIFY(!compiled.isEmpty());
    for (const QString &qm : compiled) {
        // "gui_de.qm" must have "gui_de.ts" in l10n/.
        const QString ts = QFileInfo(qm).completeBaseName() + QStringLiteral(".ts");
        QVERIFY2(allTsFiles().contains(ts), qPrintable(qm + QStringLiteral(" is compiled in, but l10n/ has no ") + ts));
    }
}

void TestCatalogues::sourcesMatchTheirOrigins_data()
{
    QTest::addColumn<QString>("form");
    for (const QString &form : catalogueNames())
        QTest::newRow(qPrintable(form)) << form;
}

// lupdate over copies of the committed sources must change nothing. Compared
// entry by entry, so that the check does not hang on one Qt version's layout.
void TestCatalogues::sourcesMatchTheirOrigins()
{
    QFETCH(QString, form);

    const QString origin = sourceOf(form);
    QVERIFY2(QFile::exists(origin), qPrintable(origin + QStringLiteral(" is missing")));

    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    QStringList copies;
    // Both languages of the form are copied, so one lupdate run refreshes them together.
    const QStringList sources = QDir(l10nFolder()).entryList({form + QStringLiteral("_??.ts")}, QDir::Files);
    for (const QString &ts : sources) {
        copies.append(scratch.filePath(ts));
        QVERIFY(QFile::copy(QDir(l10nFolder()).filePath(ts), copies.last()));
    }

    QString output;
    // -no-obsolete drops entries whose text is gone, and "-locations none" keeps out source
    // references, so the output should equal a committed file that keeps neither.
    QVERIFY2(run(QStringLiteral(TARVEL_LUPDATE),
                 QStringList {QStringLiteral("-silent"), QStringLiteral("-no-obsolete"), QStringLiteral("-locations"),
                     QStringLiteral("none"), origin, QStringLiteral("-ts")}
                     + copies,
                 &output),
        qPrintable(output));

    for (const QString &ts : sources) {
        const Catalogue committed = readTs(QDir(l10nFolder()).filePath(ts));
        const Catalogue refreshed = readTs(scratch.filePath(ts));
        QVERIFY2(committed.error.isEmpty(), qPrintable(committed.error));
        QVERIFY2(refreshed.error.isEmpty(), qPrintable(refreshed.error));
        const QString hint = ts + QStringLiteral(" is out of date with ") + QFileInfo(origin).fileName()
            + QStringLiteral("; run the update_translations target and translate: ");
        QVERIFY2(committed.language == refreshed.language, qPrintable(hint + QStringLiteral("language")));
        QVERIFY2(
            committed.sourceLanguage == refreshed.sourceLanguage, qPrintable(hint + QStringLiteral("source language")));
        // Runs to the longer list and shows "nothing" for the side that ran out. When the lengths
        // differ, had == gets is false first, so the entries are never indexed out of range.
        for (int i = 0; i < qMax(committed.entries.size(), refreshed.entries.size()); ++i) {
            const QString had
                = i < committed.entries.size() ? describe(committed.entries[i]) : QStringLiteral("nothing");
            const QString gets
                = i < refreshed.entries.size() ? describe(refreshed.entries[i]) : QStringLiteral("nothing");
            // describe truncates its texts, so the entries are also compared in full.
            QVERIFY2(had == gets && committed.entries[i] == refreshed.entries[i],
                qPrintable(hint + QStringLiteral("entry %1 is %2, lupdate makes it %3").arg(i).arg(had, gets)));
        }
    }
}

void TestCatalogues::englishIsComplete_data()
{
    QTest::addColumn<QString>("ts");
    for (const QString &ts : tsFiles()) {
        if (ts.endsWith(QLatin1String("_en.ts")))
            QTest::newRow(qPrintable(ts)) << ts;
    }
}

void TestCatalogues::englishIsComplete()
{
    QFETCH(QString, ts);

    const Catalogue catalogue = readTs(QDir(l10nFolder()).filePath(ts));
    QVERIFY2(catalogue.error.isEmpty(), qPrintable(catalogue.error));
    // Keyed by the catalogue's name; a catalogue not listed there allows nothing untranslated.
    const QStringList allowed = UNTRANSLATED_IN_ENGLISH.value(formOf(ts));
    for (const Entry &entry : catalogue.entries) {
        if (allowed.contains(entry.source))
            continue;
        QVERIFY2(entry.isTranslated(), qPrintable(ts + QStringLiteral(" leaves untranslated: ") + describe(entry)));
    }
}

void TestCatalogues::translationsAreUsable_data()
{
    QTest::addColumn<QString>("ts");
    for (const QString &ts : tsFiles())
        QTest::newRow(qPrintable(ts)) << ts;
}

// The catalogue is of the language its name says. The German source texts serve
// German as they are, so a German entry may stay unfinished; a finished entry is
// never empty, and none is left over from texts that are gone.
void TestCatalogues::translationsAreUsable()
{
    QFETCH(QString, ts);

    const Catalogue catalogue = readTs(QDir(l10nFolder()).filePath(ts));
    QVERIFY2(catalogue.error.isEmpty(), qPrintable(catalogue.error));
    const QString language = QFileInfo(ts).completeBaseName().right(2);
    // Only the part before "_" counts, so "en_US" passes for "en".
    QVERIFY2(catalogue.language.section(QLatin1Char('_'), 0, 0) == language,
        qPrintable(ts + QStringLiteral(" says its language is ") + catalogue.language));
    // A missing sourcelanguage attribute is accepted.
    QVERIFY2(catalogue.sourceLanguage.isEmpty() || catalogue.sourceLanguage == QLatin1String("de"),
        qPrintable(ts + QStringLiteral(" says its source texts are ") + catalogue.sourceLanguage));
    QVERIFY2(!catalogue.entries.isEmpty(), qPrintable(ts + QStringLiteral(" holds no entry")));
    for (const Entry &entry : catalogue.entries) {
        QVERIFY2(!entry.source.isEmpty(), qPrintable(ts + QStringLiteral(" has an empty source: ") + describe(entry)));
        // A "vanished" or "obsolete" entry fails here.
        QVERIFY2(entry.type.isEmpty() || entry.type == QLatin1String("unfinished"),
            qPrintable(ts + QStringLiteral(" keeps a stale entry: ") + describe(entry)));
        // An unfinished entry may be empty, but a finished one may not.
        QVERIFY2(!entry.type.isEmpty() || !entry.translation.isEmpty(),
            qPrintable(ts + QStringLiteral(" has an empty translation: ") + describe(entry)));
    }
}

void TestCatalogues::languagesHoldTheSameEntries_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &name : catalogueNames())
        QTest::newRow(qPrintable(name)) << name;
}

// The catalogues of one name translate the same texts, in the same one context:
// a text missing from one language would reach its window untranslated.
void TestCatalogues::languagesHoldTheSameEntries()
{
    QFETCH(QString, name);

    const Catalogue german = readTs(tsPath(name, QStringLiteral("de")));
    QVERIFY2(german.error.isEmpty(), qPrintable(german.error));
    QVERIFY2(!german.entries.isEmpty(), qPrintable(name + QStringLiteral("_de.ts holds no entry")));
    // Every entry of both languages must carry the context of the first German entry.
    const QString context = german.entries.first().context;
    for (const QString &language : LANGUAGES) {
        const Catalogue catalogue = readTs(tsPath(name, language));
        QVERIFY2(catalogue.error.isEmpty(), qPrintable(catalogue.error));
        for (const Entry &entry : catalogue.entries) {
            QVERIFY2(entry.context == context,
                qPrintable(
                    name + QLatin1Char('_') + language + QStringLiteral(".ts: a second context: ") + describe(entry)));
        }
        // The key leaves out translation and type, which may differ between languages.
        const auto key = [](const Entry &entry) {
            return QStringList {entry.context, entry.source, entry.comment}.join(QLatin1Char('\n'));
        };
        for (int i = 0; i < qMax(german.entries.size(), catalogue.entries.size()); ++i) {
            const QString had = i < german.entries.size() ? describe(german.entries[i]) : QStringLiteral("nothing");
            const QString has
                = i < catalogue.entries.size() ? describe(catalogue.entries[i]) : QStringLiteral("nothing");
            // The bounds are tested first, so a shorter list fails here rather than being indexed
            // past its end.
            QVERIFY2(i < german.entries.size() && i < catalogue.entries.size()
                    && key(german.entries[i]) == key(catalogue.entries[i]),
                qPrintable(QStringLiteral("entry %1 of %2 is %3 in German, %4 in %5")
                               .arg(QString::number(i), name, had, has, language)));
        }
    }
}

void TestCatalogues::compiledCatalogueHoldsTheTranslations_data()
{
    // The same rows as translationsAreUsable: one for every .ts file.
    translationsAreUsable_data();
}

// lrelease keeps only translated entries; the embedded catalogue must hold each of them.
void TestCatalogues::compiledCatalogueHoldsTheTranslations()
{
    QFETCH(QString, ts);

    const QString name = QFileInfo(ts).completeBaseName();
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString qm = scratch.filePath(name + QStringLiteral(".qm"));
    const QString back = scratch.filePath(name + QStringLiteral(".ts"));
    // Copied out of the resources, because lconvert runs as a separate process and cannot read
    // ":/" paths.
    QVERIFY2(QFile::copy(QStringLiteral(":/l10n/") + name + QStringLiteral(".qm"), qm),
        qPrintable(name + QStringLiteral(".qm is not embedded under :/l10n/")));
    QString output;
    QVERIFY2(run(QStringLiteral(TARVEL_LCONVERT), {QStringLiteral("-i"), qm, QStringLiteral("-o"), back}, &output),
        qPrintable(output));

    const Catalogue source = readTs(QDir(l10nFolder()).filePath(ts));
    const Catalogue compiled = readTs(back);
    QVERIFY2(compiled.error.isEmpty(), qPrintable(compiled.error));
    QList<Entry> expected;
    // Only these are expected in the .qm, matching what isTranslated accepts.
    for (const Entry &entry : source.entries) {
        if (entry.isTranslated())
            expected.append(entry);
    }
    // Comparing the counts first catches entries lrelease dropped, which the loop below cannot
    // see.
    QCOMPARE(compiled.entries.size(), expected.size());
    for (const Entry &entry : compiled.entries) {
        // lrelease drops a comment that no other entry with the same source needs.
        const bool found = std::any_of(expected.cbegin(), expected.cend(), [&entry](const Entry &wanted) {
            // An empty comment in the compiled entry matches any wanted comment, while a present
            // one must be equal.
            return wanted.context == entry.context && wanted.source == entry.source
                && (entry.comment.isEmpty() || wanted.comment == entry.comment)
                && wanted.translation == entry.translation;
        });
        QVERIFY2(found, qPrintable(QStringLiteral("unexpected in the compiled catalogue: ") + describe(entry)));
    }
}

// Runs without a GUI application, since only files and external tools are involved.
QTEST_GUILESS_MAIN(TestCatalogues)
#include "tst_catalogues.moc"
