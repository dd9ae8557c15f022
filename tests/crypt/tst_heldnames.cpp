#include "crypt/heldnames.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Names whose bytes Qt's text cannot carry: the text a file dialog or a
// dropped address gives for them must never lead to another file.
class TestHeldNames : public QObject
{
    Q_OBJECT

private slots:
    void pathHoldsOnlyWhenItsBytesAreSure_data();
    void pathHoldsOnlyWhenItsBytesAreSure();
    void unheldBytesAreShownEscaped();
    void controlCharactersAreShownEscaped_data();
    void controlCharactersAreShownEscaped();
};

namespace {

// U+FFFD as UTF-8: what Qt turns an undecodable byte into.
const QByteArray REPLACEMENT = "\xef\xbf\xbd";

bool makeFile(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    return fd >= 0 && ::close(fd) == 0;
}

} // namespace

void TestHeldNames::pathHoldsOnlyWhenItsBytesAreSure_data()
{
    QTest::addColumn<QList<QByteArray>>("files"); // relative, as bytes; a trailing "/" makes a folder
    QTest::addColumn<QString>("asked"); // the path as Qt's text, relative
    QTest::addColumn<bool>("holds");

    const QString replaced = QString(QChar::ReplacementCharacter);
    QTest::newRow("plain name") << QList<QByteArray> {"a"} << QStringLiteral("a") << true;
    QTest::newRow("a name with a replacement character of its own")
        << QList<QByteArray> {REPLACEMENT} << replaced << true;
    QTest::newRow("an undecodable byte alone") << QList<QByteArray> {"\xff"} << replaced << false;
    QTest::newRow("an undecodable byte beside its namesake")
        << QList<QByteArray> {"\xff", REPLACEMENT} << replaced << false;
    QTest::newRow("two undecodable names that read alike") << QList<QByteArray> {"\xfe", "\xff"} << replaced << false;
    QTest::newRow("a folder whose name is undecodable")
        << QList<QByteArray> {"\xff/", "\xff/a"} << replaced + QStringLiteral("/a") << false;
    QTest::newRow("a folder named with a replacement character")
        << QList<QByteArray> {REPLACEMENT + "/", REPLACEMENT + "/a"} << replaced + QStringLiteral("/a") << true;
    QTest::newRow("missing") << QList<QByteArray>() << replaced << false;
}

void TestHeldNames::pathHoldsOnlyWhenItsBytesAreSure()
{
    QFETCH(QList<QByteArray>, files);
    QFETCH(QString, asked);
    QFETCH(bool, holds);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QByteArray base = QFile::encodeName(folder.path()) + '/';
    for (const QByteArray &file : files) {
        if (file.endsWith('/'))
            QCOMPARE(::mkdir(QByteArray(base + file).constData(), 0700), 0);
        else
            QVERIFY(makeFile(QByteArray(base + file)));
    }
    QCOMPARE(holdsExactly(folder.path() + QLatin1Char('/') + asked), holds);
    // Relative to the working folder alike.
    const QString working = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));
    const bool relativeHolds = holdsExactly(asked);
    QVERIFY(QDir::setCurrent(working));
    QCOMPARE(relativeHolds, holds);
}

void TestHeldNames::unheldBytesAreShownEscaped()
{
    QCOMPARE(shownBytes("a\xff"
                        "b"),
        QStringLiteral("a\\xffb"));
    QCOMPARE(shownBytes("line\nbreak"), QStringLiteral("line\\nbreak"));
    QCOMPARE(shownBytes("gr\xc3\xbc\xc3\x9f"
                        "e"),
        QStringLiteral("gr\u00fc\u00dfe"));
}

void TestHeldNames::controlCharactersAreShownEscaped_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("shown");

    QTest::newRow("plain") << QStringLiteral("/d/Bericht März.pdf") << QStringLiteral("/d/Bericht März.pdf");
    QTest::newRow("line break") << QStringLiteral("/d/a\nDone: 2 of 2 files encrypted.")
                                << QStringLiteral("/d/a\\nDone: 2 of 2 files encrypted.");
    QTest::newRow("return and tab") << QStringLiteral("/d/a\rb\tc") << QStringLiteral("/d/a\\rb\\tc");
    QTest::newRow("terminal escape") << QStringLiteral("/d/\x1b[2Ka") << QStringLiteral("/d/\\x1b[2Ka");
    QTest::newRow("delete and C1") << QStringLiteral("/d/a\x7f\u0085b") << QStringLiteral("/d/a\\x7f\\u0085b");
    QTest::newRow("line separator") << QStringLiteral("/d/a\u2028b") << QStringLiteral("/d/a\\u2028b");
    QTest::newRow("text turned around") << QStringLiteral("/d/\u202etxt.exe") << QStringLiteral("/d/\\u202etxt.exe");
    // A character beyond the first plane is two halves in Qt: it stays whole.
    QTest::newRow("emoji") << QStringLiteral("/d/\U0001F600.txt") << QStringLiteral("/d/\U0001F600.txt");
    // Only control characters: a backslash stays as it is.
    QTest::newRow("backslash") << QStringLiteral("/d/a\\nb") << QStringLiteral("/d/a\\nb");
}

// A name as both front ends show it: whatever it holds, it stays on its line.
void TestHeldNames::controlCharactersAreShownEscaped()
{
    QFETCH(QString, path);
    QFETCH(QString, shown);
    QCOMPARE(shownPath(path), shown);
    QCOMPARE(withControlsEscaped(path), shown);
    QCOMPARE(shownBytes(QFile::encodeName(path)), shown);
}

QTEST_GUILESS_MAIN(TestHeldNames)
#include "tst_heldnames.moc"
