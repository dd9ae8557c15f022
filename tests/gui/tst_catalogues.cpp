#include "cli/clicatalogues.h"
#include "gui/resources.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

// English entries that stay untranslated on purpose, by catalogue. Every other
// English entry must be finished.
static const QHash<QString, QStringList> UNTRANSLATED_IN_ENGLISH = {
    {QStringLiteral("gui"), {QStringLiteral("Tarvel 0.5")}},
    {QStringLiteral("about"), {QStringLiteral("Tarvel v0.5 Closed Beta")}},
    {QStringLiteral("report_bug"), {QStringLiteral("Name (optional):")}},
};

// The one context of each catalogue (its form's top-level object, or the
// context the code names), and how many entries its source holds and translates.
struct CatalogueSize
{
    QString context;
    int entries;
    int translated;
};
static const QHash<QString, CatalogueSize> CATALOGUE_SIZES = {
    {QStringLiteral("gui_de"), {QStringLiteral("MainWindow"), 113, 15}},
    {QStringLiteral("gui_en"), {QStringLiteral("MainWindow"), 113, 112}},
    {QStringLiteral("about_de"), {QStringLiteral("Dialog"), 5, 0}},
    {QStringLiteral("about_en"), {QStringLiteral("Dialog"), 5, 4}},
    {QStringLiteral("report_bug_de"), {QStringLiteral("report_bug"), 15, 0}},
    {QStringLiteral("report_bug_en"), {QStringLiteral("report_bug"), 15, 14}},
    {QStringLiteral("failuretext_de"), {QStringLiteral("FailureText"), 48, 0}},
    {QStringLiteral("failuretext_en"), {QStringLiteral("FailureText"), 48, 48}},
    {QStringLiteral("commandline_de"), {QStringLiteral("CommandLine"), 7, 0}},
    {QStringLiteral("commandline_en"), {QStringLiteral("CommandLine"), 7, 7}},
    {QStringLiteral("cli_de"), {QStringLiteral("TarvelCli"), 42, 4}},
    {QStringLiteral("cli_en"), {QStringLiteral("TarvelCli"), 42, 42}},
};

// Where a catalogue's source texts live: its form, or for the cipher's failure
// texts, the command line and tarvel-cli the code that words them.
static QString sourceOf(const QString &catalogue)
{
    if (catalogue == QLatin1String("cli"))
        return QStringLiteral(TARVEL_SOURCE_DIR "/cli");
    if (catalogue == QLatin1String("failuretext"))
        return QStringLiteral(TARVEL_SOURCE_DIR "/crypt/failuretext.cpp");
    if (catalogue == QLatin1String("commandline"))
        return QStringLiteral(TARVEL_SOURCE_DIR "/gui/commandline.cpp");
    return QStringLiteral(TARVEL_SOURCE_DIR "/gui/") + catalogue + QStringLiteral(".ui");
}

struct Entry
{
    QString context;
    QString source;
    QString comment;
    QString translation;
    QString type; // "" for finished, "unfinished", "vanished", "obsolete"

    bool isTranslated() const { return type.isEmpty() && !translation.isEmpty(); }
    bool operator==(const Entry &other) const
    {
        return context == other.context && source == other.source && comment == other.comment
            && translation == other.translation && type == other.type;
    }
};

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
            entry = Entry();
            entry.context = context;
        } else if (name == QLatin1String("source")) {
            entry.source = xml.readElementText();
        } else if (name == QLatin1String("comment")) {
            entry.comment = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            entry.type = xml.attributes().value(QLatin1String("type")).toString();
            entry.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            catalogue.entries.append(entry);
        }
    }
    if (xml.hasError())
        catalogue.error = path + QStringLiteral(": ") + xml.errorString();
    return catalogue;
}

static QString describe(const Entry &entry)
{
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
    return QFileInfo(tsName).completeBaseName().chopped(3);
}

static QStringList tsFiles()
{
    return QDir(l10nFolder()).entryList({QStringLiteral("*_??.ts")}, QDir::Files, QDir::Name);
}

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
    void sourcesMatchTheirOrigins_data();
    void sourcesMatchTheirOrigins();
    void englishIsComplete_data();
    void englishIsComplete();
    void catalogueSizes_data();
    void catalogueSizes();
    void compiledCatalogueHoldsTheTranslations_data();
    void compiledCatalogueHoldsTheTranslations();
};

void TestCatalogues::initTestCase()
{
    registerResources();
    registerCliCatalogues();
    QVERIFY2(tsFiles().contains(QStringLiteral("gui_de.ts")), qPrintable(l10nFolder()));
    QVERIFY(tsFiles().contains(QStringLiteral("gui_en.ts")));
}

void TestCatalogues::sourcesMatchTheirOrigins_data()
{
    QTest::addColumn<QString>("form");
    QStringList forms;
    for (const QString &ts : tsFiles()) {
        if (!forms.contains(formOf(ts)))
            forms.append(formOf(ts));
    }
    for (const QString &form : forms)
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
    const QStringList sources = QDir(l10nFolder()).entryList({form + QStringLiteral("_??.ts")}, QDir::Files);
    for (const QString &ts : sources) {
        copies.append(scratch.filePath(ts));
        QVERIFY(QFile::copy(QDir(l10nFolder()).filePath(ts), copies.last()));
    }

    QString output;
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
        for (int i = 0; i < qMax(committed.entries.size(), refreshed.entries.size()); ++i) {
            const QString had
                = i < committed.entries.size() ? describe(committed.entries[i]) : QStringLiteral("nothing");
            const QString gets
                = i < refreshed.entries.size() ? describe(refreshed.entries[i]) : QStringLiteral("nothing");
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
    const QStringList allowed = UNTRANSLATED_IN_ENGLISH.value(formOf(ts));
    for (const Entry &entry : catalogue.entries) {
        if (allowed.contains(entry.source))
            continue;
        QVERIFY2(entry.isTranslated(), qPrintable(ts + QStringLiteral(" leaves untranslated: ") + describe(entry)));
    }
}

void TestCatalogues::catalogueSizes_data()
{
    QTest::addColumn<QString>("ts");
    for (const QString &ts : tsFiles())
        QTest::newRow(qPrintable(ts)) << ts;
}

void TestCatalogues::catalogueSizes()
{
    QFETCH(QString, ts);

    const QString name = QFileInfo(ts).completeBaseName();
    if (!CATALOGUE_SIZES.contains(name))
        QSKIP("no expected size for this catalogue");
    const Catalogue catalogue = readTs(QDir(l10nFolder()).filePath(ts));
    QVERIFY2(catalogue.error.isEmpty(), qPrintable(catalogue.error));
    const auto translated = std::count_if(
        catalogue.entries.cbegin(), catalogue.entries.cend(), [](const Entry &entry) { return entry.isTranslated(); });
    QCOMPARE(int(catalogue.entries.size()), CATALOGUE_SIZES.value(name).entries);
    QCOMPARE(int(translated), CATALOGUE_SIZES.value(name).translated);
    for (const Entry &entry : catalogue.entries)
        QCOMPARE(entry.context, CATALOGUE_SIZES.value(name).context);
}

void TestCatalogues::compiledCatalogueHoldsTheTranslations_data()
{
    catalogueSizes_data();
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
    QVERIFY2(QFile::copy(QStringLiteral(":/l10n/") + name + QStringLiteral(".qm"), qm),
        qPrintable(name + QStringLiteral(".qm is not embedded under :/l10n/")));
    QString output;
    QVERIFY2(run(QStringLiteral(TARVEL_LCONVERT), {QStringLiteral("-i"), qm, QStringLiteral("-o"), back}, &output),
        qPrintable(output));

    const Catalogue source = readTs(QDir(l10nFolder()).filePath(ts));
    const Catalogue compiled = readTs(back);
    QVERIFY2(compiled.error.isEmpty(), qPrintable(compiled.error));
    QList<Entry> expected;
    for (const Entry &entry : source.entries) {
        if (entry.isTranslated())
            expected.append(entry);
    }
    QCOMPARE(compiled.entries.size(), expected.size());
    for (const Entry &entry : compiled.entries) {
        // lrelease drops a comment that no other entry with the same source needs.
        const bool found = std::any_of(expected.cbegin(), expected.cend(), [&entry](const Entry &wanted) {
            return wanted.context == entry.context && wanted.source == entry.source
                && (entry.comment.isEmpty() || wanted.comment == entry.comment)
                && wanted.translation == entry.translation;
        });
        QVERIFY2(found, qPrintable(QStringLiteral("unexpected in the compiled catalogue: ") + describe(entry)));
    }
}

QTEST_GUILESS_MAIN(TestCatalogues)
#include "tst_catalogues.moc"
