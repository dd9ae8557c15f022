// The user manuals and the desktop entry are plain files that ship beside the
// program: they must open in any browser or desktop without further resources.
#include "tests/support/testfiles.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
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

} // namespace

class HelpPagesTest : public QObject
{
    Q_OBJECT

private slots:
    void pageIsSelfContainedUtf8Html_data();
    void pageIsSelfContainedUtf8Html();
    void germanPageWritesUmlautsAsCharacters();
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

void HelpPagesTest::desktopEntryStartsTarvel()
{
    const QByteArray bytes = readSourceFile(QStringLiteral("dist/linux/tarvel.desktop"));
    QVERIFY(isValidUtf8(bytes));
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    QCOMPARE(lines.value(0), QStringLiteral("[Desktop Entry]"));
    for (const char *entry : {"Type=Application", "Name=Tarvel", "Exec=tarvel", "Icon=tarvel", "Terminal=false"})
        QVERIFY2(lines.contains(QLatin1String(entry)), entry);
}

void HelpPagesTest::desktopEntryPassesValidator()
{
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validator.isEmpty())
        QSKIP("desktop-file-validate is not installed");
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(validator, {QStringLiteral(TARVEL_SOURCE_DIR "/dist/linux/tarvel.desktop")});
    QVERIFY(process.waitForFinished());
    const QByteArray output = process.readAll();
    QVERIFY2(output.isEmpty(), output.constData());
    QCOMPARE(process.exitCode(), 0);
}

QTEST_GUILESS_MAIN(HelpPagesTest)
#include "tst_helppages.moc"
