// Opening addresses with the desktop's opener, told apart by how it ends: a
// fake xdg-open on PATH stands in for desktops with and without a browser.
#include "gui/aboutdialog.h"
#include "gui/desktopopener.h"
#include "gui/helpviewer.h"
#include "tests/gui/windowtestkit.h"
#include "tests/support/homefixture.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

namespace {

// A PATH that holds only a fake xdg-open, for as long as it lives.
class FakeOpener
{
public:
    // Writes a shell script named xdg-open into the temporary directory, makes it executable by
    // its owner only, then puts that directory first on PATH, followed by /usr/bin and /bin so
    // that sh, printf and dirname still resolve. m_ok turns false if the directory, the write or
    // the permissions fail. PATH is swapped even then, so callers check isValid() before relying
    // on the script.
    explicit FakeOpener(const QByteArray &script)
        : m_path(qgetenv("PATH"))
    {
        const QString opener = m_dir.filePath(QStringLiteral("xdg-open"));
        QFile file(opener);
        m_ok = m_dir.isValid() && file.open(QIODevice::WriteOnly) && file.write("#!/bin/sh\n" + script + "\n") > 0;
        file.close();
        m_ok = m_ok && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("PATH", QFile::encodeName(m_dir.path()) + ":/usr/bin:/bin");
    }
    // Puts back the PATH read at construction. Copying is deleted so that only one object ever
    // restores it.
    ~FakeOpener() { qputenv("PATH", m_path); }
    FakeOpener(const FakeOpener &) = delete;
    FakeOpener &operator=(const FakeOpener &) = delete;

    bool isValid() const { return m_ok; }
    // Where the scripts below note the address they were given.
    QString notes() const { return m_dir.filePath(QStringLiteral("opened")); }

private:
    // Holds the script and the "opened" note beside it; both are removed when the object dies.
    QTemporaryDir m_dir;
    // PATH as it was before the swap, even if a test changes PATH again in the meantime, as
    // withoutOpener does.
    QByteArray m_path;
    bool m_ok = false;
};

// The script of an opener that notes its address and then ends as given.
QByteArray noting(const char *then)
{
    // The first script line writes the first argument, with no trailing newline, to "opened" in
    // the script's own directory ($0), so a test can compare the exact text the opener received.
    // The given line then decides how the script ends; noting("exit 3"), for example, notes the
    // address and exits with status 3.
    return QByteArray("printf '%s' \"$1\" > \"$(dirname \"$0\")/opened\"\n") + then;
}

// Yields an empty string when the file can't be opened, so a missing note fails the comparison
// instead of raising an error.
QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TestDesktopOpener : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void outcome_data();
    void outcome();
    void withoutOpener();
    void helpFallsBackToOwnWindow_data();
    void helpFallsBackToOwnWindow();
    void helpLinkShowsAddress();
    void aboutLinkShowsAddress_data();
    void aboutLinkShowsAddress();

private:
    HomeFixture home;
};

void TestDesktopOpener::initTestCase()
{
    QVERIFY(home.isValid());
    setUpWindowTests();
}

void TestDesktopOpener::cleanup()
{
    // Retries until no top-level widget is left, so a box or help window from one test can't be
    // found by the next.
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestDesktopOpener::outcome_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<bool>("opened");
    // Each row pairs an opener script with the result openWithDesktop must report; only the exit
    // status or signal differs between rows.
    QTest::newRow("browser opened it") << noting("exit 0") << true;
    // xdg-open of a desktop with no browser: "no method available".
    QTest::newRow("no browser") << noting("exit 3") << false;
    // The script kills itself with SIGSEGV, so it ends by a signal rather than an exit status, and
    // that must count as failure.
    QTest::newRow("opener crashed") << noting("kill -SEGV $$") << false;
    // The opener waits for the browser it started.
    QTest::newRow("browser still open") << noting("sleep 5") << true;
}

void TestDesktopOpener::outcome()
{
    QFETCH(QByteArray, script);
    QFETCH(bool, opened);
    const FakeOpener opener(script);
    QVERIFY(opener.isValid());
    // The space and the & in the address check that it reaches the opener as one argument, in
    // encoded form.
    const QUrl address(QStringLiteral("https://pages.test/tarvel/a page?x=1&y=2"));
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(openWithDesktop(address, std::chrono::milliseconds(500)), opened);
    // The 4000 ms bound is below the five-second sleep of the last row, so openWithDesktop must
    // return after its own 500 ms wait and report an opener that is still running as success.
    QVERIFY(clock.elapsed() < 4000);
    QCOMPARE(readAll(opener.notes()), address.toString(QUrl::FullyEncoded));
}

void TestDesktopOpener::withoutOpener()
{
    // The script is deleted and PATH is narrowed to its now empty directory, so no xdg-open can be
    // found anywhere. openWithDesktop must then report failure instead of blocking. The destructor
    // still restores the original PATH.
    const FakeOpener opener("exit 0");
    QVERIFY(opener.isValid());
    QVERIFY(QFile::remove(QFileInfo(opener.notes()).dir().filePath(QStringLiteral("xdg-open"))));
    qputenv("PATH", QFile::encodeName(QFileInfo(opener.notes()).path()));
    QVERIFY(!openWithDesktop(QUrl(QStringLiteral("https://pages.test/")), std::chrono::milliseconds(500)));
}

void TestDesktopOpener::helpFallsBackToOwnWindow_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<bool>("ownWindow");
    // ownWindow is true exactly for the opener that exits 3.
    QTest::newRow("no browser") << noting("exit 3") << true;
    QTest::newRow("browser") << noting("exit 0") << false;
}

// F1 with the window's own opener: the manual shows in Tarvel's window exactly
// when the desktop's opener fails.
void TestDesktopOpener::helpFallsBackToOwnWindow()
{
    QFETCH(QByteArray, script);
    QFETCH(bool, ownWindow);
    const FakeOpener opener(script);
    QVERIFY(opener.isValid());
    // The manual is written under help/ in a temporary working directory, and the test expects the
    // window to find it relative to the current directory, which is why the current directory
    // changes before F1.
    QTemporaryDir work;
    QVERIFY(work.isValid());
    QVERIFY(QDir(work.path()).mkdir(QStringLiteral("help")));
    QVERIFY(writeFile(work.filePath(QStringLiteral("help/user_manual_en.html")), "<html><p>Manual</p></html>"));
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work.path()));

    {
        // The inner block destroys the window before the opener and the temporary directory go,
        // and before cleanup() looks for top-level widgets.
        MainWindow window(configFor(Language::ENGLISH));
        window.show();
        window.actionOpenHelpFile->trigger();
        // Restored before any comparison, because a failing QCOMPARE returns from the test and
        // would otherwise leave the process in a directory about to be removed.
        QVERIFY(QDir::setCurrent(previous));
        QCOMPARE(readAll(opener.notes()),
            QUrl::fromLocalFile(work.filePath(QStringLiteral("help/user_manual_en.html"))).toString());
        auto *viewer = window.findChild<HelpViewer *>();
        // With a working browser the viewer may not exist at all; absent and hidden both count as
        // not shown.
        QCOMPARE(viewer && viewer->isVisible(), ownWindow);
    }
}

// A web link in Tarvel's help window that no browser opens: its address in a
// selectable box over the help window, in the window's language.
void TestDesktopOpener::helpLinkShowsAddress()
{
    // Every call fails with status 3, so the manual opens in the help viewer and the clicked link
    // then fails as well.
    const FakeOpener opener(noting("exit 3"));
    QVERIFY(opener.isValid());
    QTemporaryDir work;
    QVERIFY(work.isValid());
    QVERIFY(QDir(work.path()).mkdir(QStringLiteral("help")));
    QVERIFY(writeFile(work.filePath(QStringLiteral("help/user_manual_de.html")), "<html><p>Handbuch</p></html>"));
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work.path()));

    MainWindow window(configFor(Language::GERMAN));
    window.show();
    window.actionOpenHelpFile->trigger();
    QVERIFY(QDir::setCurrent(previous));
    auto *viewer = window.findChild<HelpViewer *>();
    QVERIFY(viewer);
    const QUrl link(QStringLiteral("https://pages.test/more?a=1&b=2"));
    // Emitting anchorClicked stands in for a click on a link in the viewer; boxShownBy is expected
    // to capture the box raised during the call.
    const std::optional<SeenDialog> seen = boxShownBy([viewer, &link] { emit viewer->anchorClicked(link); });
    QVERIFY(seen);
    QCOMPARE(seen->title, labelText(window, "trLinkTitle"));
    QCOMPARE(seen->title, QStringLiteral("Adresse"));
    // The address is HTML-escaped before it goes into the message, so the & of the query appears
    // as &amp; in the rich text.
    QCOMPARE(seen->text, labelText(window, "trInfoLinkAddress").arg(link.toString().toHtmlEscaped()));
    QVERIFY(seen->selectable);
    // The box must sit over the help viewer, not over the main window.
    QCOMPARE(seen->parent, viewer);
}

void TestDesktopOpener::aboutLinkShowsAddress_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("shown");
    QTest::newRow("web page") << QStringLiteral("https://pages.test/source")
                              << QStringLiteral("https://pages.test/source");
    // A mailto link is shown without its "mailto:" scheme, while a web address is shown whole.
    QTest::newRow("mail") << QStringLiteral("mailto:bugs@tarvel.example") << QStringLiteral("bugs@tarvel.example");
}

// A link of the About dialog that no browser opens: the main window shows its
// address over the dialog.
void TestDesktopOpener::aboutLinkShowsAddress()
{
    QFETCH(QString, link);
    QFETCH(QString, shown);
    const FakeOpener opener(noting("exit 3"));
    QVERIFY(opener.isValid());
    MainWindow window(configFor(Language::ENGLISH));
    window.show();
    std::optional<SeenDialog> seen;
    bool opensLinksItself = true;
    // The About dialog runs while trigger() is still on the stack, so the checks run inside this
    // callback. The callback closes the dialog so that trigger() can return.
    ModalAnswerer about("AboutDialog", [&](QWidget *dialog) {
        auto *aboutDialog = static_cast<AboutDialog *>(dialog);
        // Must be off, so that linkActivated reaches the program's own handling instead of Qt
        // opening the link directly.
        opensLinksItself = aboutDialog->lblAbout->openExternalLinks();
        seen = boxShownBy([aboutDialog, &link] { emit aboutDialog->lblAbout->linkActivated(link); });
        dialog->close();
    });
    about.start();
    window.actionAbout->trigger();
    about.stop();
    QCOMPARE(about.seen.size(), 1);
    QVERIFY(!opensLinksItself);
    QVERIFY(seen);
    QCOMPARE(seen->title, QStringLiteral("Address"));
    QCOMPARE(seen->text, labelText(window, "trInfoLinkAddress").arg(shown));
    QVERIFY(seen->selectable);
    QCOMPARE(seen->parent, about.seen.first().dialog);
    // The opener received the link unchanged, scheme included, even though the box shows only the
    // address part.
    QCOMPARE(readAll(opener.notes()), link);
}

QTEST_MAIN(TestDesktopOpener)
#include "tst_desktopopener.moc"
