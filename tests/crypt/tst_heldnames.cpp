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
    QCOMPARE(shownBytes("line\nbreak"), QStringLiteral("line\\x0abreak"));
    QCOMPARE(shownBytes("gr\xc3\xbc\xc3\x9f"
                        "e"),
        QStringLiteral("gr\u00fc\u00dfe"));
}

QTEST_GUILESS_MAIN(TestHeldNames)
#include "tst_heldnames.moc"
