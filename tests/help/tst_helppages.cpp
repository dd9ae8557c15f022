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
#include <algorithm>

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

// One message of a catalogue: its source and what the program shows for it,
// one text a plural form. An empty translation shows the source.
struct CatalogueMessage
{
    QString source;
    QStringList shown;
};

QVector<CatalogueMessage> catalogueMessages(const QString &catalogue, const QString &code)
{
    QXmlStreamReader xml(
        readSourceFile(QStringLiteral("l10n/") + catalogue + QLatin1Char('_') + code + QStringLiteral(".ts")));
    QVector<CatalogueMessage> messages;
    bool numerus = false;
    bool retired = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("message")) {
            messages.append(CatalogueMessage());
            numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
            retired = false;
        } else if (messages.isEmpty() || retired) {
            continue;
        } else if (xml.name() == QLatin1String("source")) {
            messages.last().source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const auto type = xml.attributes().value(QLatin1String("type"));
            retired = type == QLatin1String("obsolete") || type == QLatin1String("vanished");
            if (retired) {
                messages.removeLast();
            } else if (!numerus) {
                const QString text = xml.readElementText();
                if (!text.isEmpty())
                    messages.last().shown.append(text);
            }
        } else if (xml.name() == QLatin1String("numerusform")) {
            const QString form = xml.readElementText();
            messages.last().shown.append(form.isEmpty() ? messages.last().source : form);
        }
    }
    for (CatalogueMessage &message : messages) {
        if (message.shown.isEmpty())
            message.shown.append(message.source);
    }
    return messages;
}

// What the program shows for a source text of a catalogue, in each plural form.
QStringList shownTexts(const QString &catalogue, const QString &code, const QString &source)
{
    for (const CatalogueMessage &message : catalogueMessages(catalogue, code)) {
        if (message.source == source)
            return message.shown;
    }
    return code == QLatin1String("de") ? QStringList {source} : QStringList();
}

// The text a reader sees of a piece of rich text: no tags, entities read,
// white space collapsed as a browser and the log collapse it.
QString readableText(QString html)
{
    html.replace(QRegularExpression(QStringLiteral("<br\\s*/?>"), QRegularExpression::CaseInsensitiveOption),
        QStringLiteral(" "));
    html.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    html.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    html.replace(QLatin1String("&lt;"), QLatin1String("<"));
    html.replace(QLatin1String("&gt;"), QLatin1String(">"));
    html.replace(QLatin1String("&quot;"), QLatin1String("\""));
    html.replace(QLatin1String("&#39;"), QLatin1String("'"));
    html.replace(QLatin1String("&apos;"), QLatin1String("'"));
    html.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return html.simplified();
}

// A line of a log as its reader sees it: the coloured heading's kind and word,
// then the rest, which starts with the colon after the heading.
struct LogLine
{
    QString kind; // "info", "error" or "success", the manual's classes
    QString heading;
    QString body;
};

// A catalogue's text as the log shows it; no kind when it has no heading.
LogLine logLine(const QString &message)
{
    static const QRegularExpression heading(
        QStringLiteral("^<div style=\"color:(red|#3A3A3A|green);font-weight:bold;\">([A-Z]+)</div>"));
    const QRegularExpressionMatch match = heading.match(message);
    if (!match.hasMatch())
        return LogLine();
    const QString colour = match.captured(1);
    const QString kind = colour == QLatin1String("red") ? QStringLiteral("error")
        : colour == QLatin1String("green")              ? QStringLiteral("success")
                                                        : QStringLiteral("info");
    return {kind, match.captured(2), readableText(message.mid(match.capturedLength()))};
}

// A pattern for a text with placeholders (%1, %n, %Ln, {}) that the program fills in.
QRegularExpression filledIn(const QString &text)
{
    QStringList parts;
    for (const QString &part : text.split(QRegularExpression(QStringLiteral("%L?[0-9n]|\\{\\}"))))
        parts.append(QRegularExpression::escape(part));
    return QRegularExpression(QStringLiteral("^") + parts.join(QStringLiteral(".+?")) + QStringLiteral("$"));
}

// Every line a language's window may write into a log, as the log shows it.
QVector<LogLine> windowLogLines(const QString &code)
{
    QVector<LogLine> lines;
    for (const char *catalogue : {"gui", "countedtexts"}) {
        for (const CatalogueMessage &message : catalogueMessages(QLatin1String(catalogue), code)) {
            for (const QString &shown : message.shown) {
                const LogLine line = logLine(shown);
                if (!line.kind.isEmpty())
                    lines.append(line);
            }
        }
    }
    return lines;
}

// A log line the manual quotes whole, in its table of messages: the heading as
// a div of the kind's class, the text, then example lines of files.
struct QuotedLogLine
{
    LogLine line;
    QStringList examples;
};

QVector<QuotedLogLine> quotedLogLines(const QString &page)
{
    QVector<QuotedLogLine> quoted;
    static const QRegularExpression cell(
        QStringLiteral("<td class=\"log\">(.*?)</td>"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression heading(QStringLiteral("^\\s*<div class=\"([a-z]+)\">([^<]*)</div>"));
    static const QRegularExpression example(
        QStringLiteral("<p class=\"path\">(.*?)</p>"), QRegularExpression::DotMatchesEverythingOption);
    auto cells = cell.globalMatch(page);
    while (cells.hasNext()) {
        const QString content = cells.next().captured(1);
        QuotedLogLine line;
        const QRegularExpressionMatch headingMatch = heading.match(content);
        if (headingMatch.hasMatch()) {
            line.line.kind = headingMatch.captured(1);
            line.line.heading = headingMatch.captured(2);
        }
        const int examplesStart = content.indexOf(QLatin1String("<p class=\"path\">"));
        const int textStart = headingMatch.hasMatch() ? headingMatch.capturedLength() : 0;
        line.line.body = readableText(content.mid(textStart, examplesStart < 0 ? -1 : examplesStart - textStart));
        auto examples = example.globalMatch(content);
        while (examples.hasNext())
            line.examples.append(readableText(examples.next().captured(1)));
        quoted.append(line);
    }
    return quoted;
}

// Log lines the manual quotes in its running text, without their heading.
QStringList quotedLogTexts(const QString &page)
{
    static const QRegularExpression quote(
        QStringLiteral("<span class=\"logtext\">(.*?)</span>"), QRegularExpression::DotMatchesEverythingOption);
    QStringList texts;
    auto quotes = quote.globalMatch(page);
    while (quotes.hasNext())
        texts.append(readableText(quotes.next().captured(1)));
    return texts;
}

bool quotes(const QuotedLogLine &quoted, const LogLine &line)
{
    return quoted.line.kind == line.kind && quoted.line.heading == line.heading
        && filledIn(line.body).match(quoted.line.body).hasMatch();
}

QString withoutColon(const QString &body)
{
    return QString(body).remove(QRegularExpression(QStringLiteral("^:\\s*")));
}

QString manualPage(const QString &code)
{
    return QString::fromUtf8(readSourceFile(QStringLiteral("help/user_manual_") + code + QStringLiteral(".html")));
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
    void quotedLogLinesAreTheWindows_data();
    void quotedLogLinesAreTheWindows();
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
                 "trErrorDecNotDeleted", "trErrorEncOutputsCollide", "trErrorDecOutputsCollide", "trInfoStopping",
                 "trInfoStoppedBeforeEnc", "trInfoEncStoppedDone", "trInfoDecStoppedDone", "trInfoStoppedLeft",
                 "trInfoFilesWaiting", "trInfoLeftOutNotFound", "trInfoLeftOutNotFile", "trInfoLeftOutNameNotHeld"})
            QTest::addRow("%s %s", code, label) << QString::fromLatin1(code) << QString::fromLatin1(label);
        // The lines that count: failed and stopped, encrypting and decrypting, and a folder's files.
        for (int counted = 0; counted < 5; ++counted)
            QTest::addRow("%s counted line %d", code, counted)
                << QString::fromLatin1(code) << QStringLiteral("counted %1").arg(counted);
    }
}

// The closing messages of a run, stopped or not, and the notes on what was
// listed stand in the manual's table of messages as the log shows them.
void HelpPagesTest::manualQuotesRunMessages()
{
    QFETCH(QString, code);
    QFETCH(QString, label);
    QStringList messages; // the manual quotes one of them
    if (label.startsWith(QLatin1String("counted "))) {
        const QVector<CatalogueMessage> counted = catalogueMessages(QStringLiteral("countedtexts"), code);
        const int index = label.mid(8).toInt();
        QVERIFY2(index < counted.size(), qPrintable(label));
        messages = counted.at(index).shown;
        QVERIFY2(messages.size() == 2, qPrintable(label));
    } else {
        const QString german = formLabelText(label);
        QVERIFY2(!german.isEmpty(), qPrintable(label));
        messages = shownTexts(QStringLiteral("gui"), code, german);
    }
    QVERIFY2(!messages.isEmpty(), qPrintable(label));
    const QVector<QuotedLogLine> quoted = quotedLogLines(manualPage(code));
    for (const QString &message : qAsConst(messages)) {
        const LogLine line = logLine(message);
        QVERIFY2(!line.kind.isEmpty(), qPrintable(message));
        for (const QuotedLogLine &quote : quoted) {
            if (quotes(quote, line))
                return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("Not quoted: ") + messages.join(QStringLiteral("\n"))));
}

void HelpPagesTest::quotedLogLinesAreTheWindows_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("German") << QStringLiteral("de");
    QTest::newRow("English") << QStringLiteral("en");
}

// Every log line a manual quotes, whole in its table or in its running text,
// is one the window writes in that language, word for word; the example lines
// below it are files, or files with reasons the cipher gives.
void HelpPagesTest::quotedLogLinesAreTheWindows()
{
    QFETCH(QString, code);
    const QString page = manualPage(code);
    const QVector<LogLine> windowLines = windowLogLines(code);
    QVERIFY(windowLines.size() > 30);
    QVector<QRegularExpression> reasons;
    for (const CatalogueMessage &message : catalogueMessages(QStringLiteral("failuretext"), code)) {
        for (const QString &shown : message.shown)
            reasons.append(filledIn(readableText(shown)));
    }
    QVERIFY(reasons.size() > 30);

    QStringList strangers;
    const QVector<QuotedLogLine> quoted = quotedLogLines(page);
    QVERIFY(quoted.size() > 30);
    for (const QuotedLogLine &quote : quoted) {
        const bool found = std::any_of(
            windowLines.cbegin(), windowLines.cend(), [&quote](const LogLine &line) { return quotes(quote, line); });
        if (!found)
            strangers.append(quote.line.heading + QLatin1Char(' ') + quote.line.body);
        // A file alone, or a reason after the file it is about (the examples' paths have no spaces).
        static const QRegularExpression aboutFile(QStringLiteral("^/\\S*: "));
        static const QRegularExpression fileAlone(QStringLiteral("^/\\S*$"));
        for (const QString &example : quote.examples) {
            const QString reason = QString(example).remove(aboutFile);
            const bool known = fileAlone.match(example).hasMatch()
                || std::any_of(reasons.cbegin(), reasons.cend(),
                    [&reason](const QRegularExpression &pattern) { return pattern.match(reason).hasMatch(); });
            if (!known)
                strangers.append(QStringLiteral("example: ") + example);
        }
    }

    const QStringList texts = quotedLogTexts(page);
    if (texts.isEmpty())
        strangers.append(QStringLiteral("(no log line quoted in the running text)"));
    for (const QString &text : texts) {
        const bool found = std::any_of(windowLines.cbegin(), windowLines.cend(),
            [&text](const LogLine &line) { return filledIn(withoutColon(line.body)).match(text).hasMatch(); });
        if (!found)
            strangers.append(QStringLiteral("in the text: ") + text);
    }
    QVERIFY2(strangers.isEmpty(), qPrintable(strangers.join(QLatin1Char('\n'))));
}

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
