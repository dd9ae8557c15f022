// Where the help entry finds the user manual: beside the working directory
// first, then in the folders of an installed Tarvel.
#include "gui/helplocation.h"
#include "tests/support/testfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

class HelpLocationTest : public QObject
{
    Q_OBJECT

private slots:
    void helpAddress();
    void installedFolders();
};

void HelpLocationTest::helpAddress()
{
    QTemporaryDir work;
    QTemporaryDir installedA;
    QTemporaryDir installedB;
    QVERIFY(work.isValid() && installedA.isValid() && installedB.isValid());
    const QStringList installed = {installedA.path(), installedB.path()};

    // Nothing anywhere: the address below the working directory all the same.
    QCOMPARE(helpFileUrl(Language::ENGLISH, QStringLiteral("/opt/app"), {}),
        QUrl(QStringLiteral("file:///opt/app/help/user_manual_en.html")));
    QCOMPARE(helpFileUrl(Language::GERMAN, work.path(), installed),
        QUrl::fromLocalFile(work.path() + QStringLiteral("/help/user_manual_de.html")));

    // An installed copy is found in the order given.
    QVERIFY(writeFile(installedB.filePath(QStringLiteral("user_manual_de.html")), "<html></html>"));
    QCOMPARE(helpFileUrl(Language::GERMAN, work.path(), installed),
        QUrl::fromLocalFile(installedB.filePath(QStringLiteral("user_manual_de.html"))));
    QVERIFY(writeFile(installedA.filePath(QStringLiteral("user_manual_de.html")), "<html></html>"));
    QCOMPARE(helpFileUrl(Language::GERMAN, work.path(), installed),
        QUrl::fromLocalFile(installedA.filePath(QStringLiteral("user_manual_de.html"))));
    QCOMPARE(helpFileUrl(Language::ENGLISH, work.path(), installed),
        QUrl::fromLocalFile(work.path() + QStringLiteral("/help/user_manual_en.html")));

    // The working directory's copy comes first.
    QVERIFY(QDir(work.path()).mkdir(QStringLiteral("help")));
    QVERIFY(writeFile(work.filePath(QStringLiteral("help/user_manual_de.html")), "<html></html>"));
    QCOMPARE(helpFileUrl(Language::GERMAN, work.path(), installed),
        QUrl::fromLocalFile(work.path() + QStringLiteral("/help/user_manual_de.html")));
}

void HelpLocationTest::installedFolders()
{
    const QStringList folders = installedHelpFolders();
    QCOMPARE(folders.size(), 3);
    QVERIFY(QDir::isAbsolutePath(folders.at(0)));
    QVERIFY(folders.at(1).endsWith(QLatin1String("/tarvel/help")));
    QCOMPARE(folders.at(2), QCoreApplication::applicationDirPath() + QStringLiteral("/help"));
}

QTEST_GUILESS_MAIN(HelpLocationTest)
#include "tst_helplocation.moc"
