// The user manuals and the desktop entry are plain files that ship beside the
// program: they must open in any browser or desktop without further resources.
#include "tests/support/setupcheck.h"
#include "tests/support/testfiles.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

QByteArray readSourceFile(const QString &relativePath)
{
    return readFile(QStringLiteral(TARVEL_SOURCE_DIR "/") + relativePath);
}

bool isValidUtf8(const QByteArray &bytes)
{
    // Invalid sequences decode to U+FFFD and do not survive the round trip.
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

QStringList captures(const QString &text, const QString &pattern)
{
    QStringList found;
    auto matches = QRegularExpression(pattern).globalMatch(text);
    while (matches.hasNext())
        found << matches.next().captured(1);
    return found;
}

// The German source text of a hidden label of the main window form.
QString formLabelText(const QString &labelName)
{
    QXmlStreamReader xml(readSourceFile(QStringLiteral("gui/gui.ui")));
    bool inLabel = false;
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("widget"))
            inLabel = xml.attributes().value(QLatin1String("name")) == labelName;
        else if (inLabel && xml.name() == QLatin1String("string"))
            return xml.readElementText();
    }
    return QString();
}

// The English catalogue's translation of a German source text.
QString englishTranslation(const QString &source)
{
    QXmlStreamReader xml(readSourceFile(QStringLiteral("l10n/gui_en.ts")));
    bool matches = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("source"))
            matches = xml.readElementText() == source;
        else if (matches && xml.name() == QLatin1String("translation"))
            return xml.readElementText();
    }
    return QString();
}

QString manualPattern(const QString &message);

// The plural forms of the n-th counted sentence in a language's catalogue of
// counted texts, in its order.
QStringList countedForms(const QString &code, int index)
{
    QXmlStreamReader xml(readSourceFile(QStringLiteral("l10n/countedtexts_") + code + QStringLiteral(".ts")));
    int message = -1;
    QStringList forms;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("message"))
            ++message;
        else if (message == index && xml.name() == QLatin1String("numerusform"))
            forms.append(xml.readElementText());
    }
    return forms;
}

} // namespace

class HelpPagesTest : public QObject
{
    Q_OBJECT

private slots:
    void pageIsSelfContainedUtf8Html_data();
    void pageIsSelfContainedUtf8Html();
    void germanPageWritesUmlautsAsCharacters();
    void manualQuotesRunMessages_data();
    void manualQuotesRunMessages();
    void desktopEntryStartsTarvel();
    void desktopEntryPassesValidator();
};

void HelpPagesTest::pageIsSelfContainedUtf8Html_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("German") << QStringLiteral("de");
    QTest::newRow("English") << QStringLiteral("en");
}

void HelpPagesTest::pageIsSelfContainedUtf8Html()
{
    QFETCH(QString, code);
    const QByteArray bytes = readSourceFile(QStringLiteral("help/user_manual_") + code + QStringLiteral(".html"));
    QVERIFY(!bytes.isEmpty());
    QVERIFY(isValidUtf8(bytes));

    const QString page = QString::fromUtf8(bytes);
    QVERIFY(page.startsWith(QLatin1String("<!DOCTYPE html>")));
    QVERIFY(page.contains(QLatin1String("<html lang=\"") + code + QLatin1String("\">")));
    QVERIFY(page.contains(QLatin1String("<meta charset=\"utf-8\">")));
    QVERIFY(page.contains(QLatin1String("</html>")));

    // Nothing that runs or loads from elsewhere: the page may be opened offline.
    for (const char *forbidden : {"<script", "<link", "<iframe", "<img", " src=", "url(", "@import"})
        QVERIFY2(!page.contains(QLatin1String(forbidden), Qt::CaseInsensitive), forbidden);

    const QStringList ids = captures(page, QStringLiteral("\\sid=\"([^\"]+)\""));
    QCOMPARE(QSet<QString>(ids.cbegin(), ids.cend()).size(), ids.size());
    for (const QString &target : captures(page, QStringLiteral("href=\"#([^\"]*)\"")))
        QVERIFY2(ids.contains(target), qPrintable(target));
    for (const QString &address : captures(page, QStringLiteral("href=\"([^#\"][^\"]*)\"")))
        QVERIFY2(address.startsWith(QLatin1String("https://")) || address.startsWith(QLatin1String("mailto:")),
            qPrintable(address));
}

void HelpPagesTest::germanPageWritesUmlautsAsCharacters()
{
    const QString page = QString::fromUtf8(readSourceFile(QStringLiteral("help/user_manual_de.html")));
    QVERIFY(page.contains(QStringLiteral("Schlüsseldatei")));
    QVERIFY(page.contains(QStringLiteral("größer")));
    QVERIFY(!page.contains(QRegularExpression(QStringLiteral("&[aouAOU]uml;|&szlig;"))));
}

void HelpPagesTest::manualQuotesRunMessages_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("label");
    for (const char *code : {"de", "en"}) {
        for (const char *label : {"trErrorEncFailed", "trErrorDecFailed", "trErrorEncNotDeleted",
                 "trErrorDecNotDeleted", "trErrorEncUnfinished", "trErrorDecUnfinished", "trInfoStopping",
                 "trInfoStoppedBeforeEnc", "trInfoEncStoppedDone", "trInfoDecStoppedDone", "trInfoStoppedLeft"})
            QTest::addRow("%s %s", code, label) << QString::fromLatin1(code) << QString::fromLatin1(label);
        // The closing lines that count: failed and stopped, encrypting and decrypting.
        for (int counted = 0; counted < 4; ++counted)
            QTest::addRow("%s counted line %d", code, counted)
                << QString::fromLatin1(code) << QStringLiteral("counted %1").arg(counted);
    }
}

// The closing messages of a run, stopped or not, stand in the manual's table of messages as the
// output box shows them, with numbers in place of the placeholders.
void HelpPagesTest::manualQuotesRunMessages()
{
    QFETCH(QString, code);
    QFETCH(QString, label);
    QStringList messages; // the manual quotes one of them
    if (label.startsWith(QLatin1String("counted "))) {
        messages = countedForms(code, label.mid(8).toInt());
        QVERIFY2(messages.size() == 2, qPrintable(label));
    } else {
        const QString german = formLabelText(label);
        QVERIFY2(!german.isEmpty(), qPrintable(label));
        messages.append(code == QLatin1String("de") ? german : englishTranslation(german));
    }
    const QString page
        = QString::fromUtf8(readSourceFile(QStringLiteral("help/user_manual_") + code + QStringLiteral(".html")));
    QStringList patterns;
    for (const QString &message : qAsConst(messages)) {
        QVERIFY2(!message.isEmpty(), qPrintable(label));
        const QString pattern = manualPattern(message);
        QVERIFY2(!pattern.isEmpty(), qPrintable(message));
        if (page.contains(QRegularExpression(pattern)))
            return;
        patterns.append(pattern);
    }
    QFAIL(qPrintable(patterns.join(QLatin1Char('\n'))));
}

namespace {

// How the manual's table of messages shows message: its header as the class
// of its kind, numbers for the placeholders. Empty when message has no header.
QString manualPattern(const QString &message)
{

    // The form's header is a styled div; the manual gives it the class of its
    // kind: "error" for the red one, "info" for the grey one.
    const QRegularExpression header(
        QStringLiteral("^<div style=\"color:(red|#3A3A3A);font-weight:bold;\">([A-Z]+)</div>: "));
    const QRegularExpressionMatch headerMatch = header.match(message);
    if (!headerMatch.hasMatch())
        return QString();
    const QString kind
        = headerMatch.captured(1) == QLatin1String("red") ? QStringLiteral("error") : QStringLiteral("info");
    const QString body = message.mid(headerMatch.capturedLength());
    QStringList bodyParts;
    for (const QString &part : body.split(QRegularExpression(QStringLiteral("%[12n]"))))
        bodyParts.append(QRegularExpression::escape(part));
    return QStringLiteral("<td class=\"log\"><div class=\"") + kind + QStringLiteral("\">") + headerMatch.captured(2)
        + QStringLiteral("</div>: ") + bodyParts.join(QStringLiteral("[0-9]+"));
}

} // namespace

void HelpPagesTest::desktopEntryStartsTarvel()
{
    const QByteArray bytes = readSourceFile(QStringLiteral("dist/linux/" TARVEL_APP_ID ".desktop"));
    QVERIFY(isValidUtf8(bytes));
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    QCOMPARE(lines.value(0), QStringLiteral("[Desktop Entry]"));
    // Files opened from the file manager come as arguments, cipher files among them.
    // StartupWMClass matches the window to the entry, which is not named after the program.
    for (const char *entry : {"Type=Application", "Name=Tarvel", "Exec=tarvel %F", "Icon=tarvel", "Terminal=false",
             "StartupWMClass=tarvel", "MimeType=application/x-tarvel-crypt;"})
        QVERIFY2(lines.contains(QLatin1String(entry)), entry);
}

void HelpPagesTest::desktopEntryPassesValidator()
{
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validator.isEmpty())
        SKIP_OUTSIDE_CI("desktop-file-validate is not installed");
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(validator, {QStringLiteral(TARVEL_SOURCE_DIR "/dist/linux/" TARVEL_APP_ID ".desktop")});
    QVERIFY(process.waitForFinished());
    const QByteArray output = process.readAll();
    QVERIFY2(output.isEmpty(), output.constData());
    QCOMPARE(process.exitCode(), 0);
}

QTEST_GUILESS_MAIN(HelpPagesTest)
#include "tst_helppages.moc"
