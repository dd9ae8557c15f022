// The encryption and decryption runs of the main window, driven through its
// buttons: what the logs say, what happens to the files and to the lists.
#include "config/serviceaddresses.h"
#include "crypt/crypt.h"
#include "gui/countedtexts.h"
#include "gui/mainwindow.h"
#include "tests/support/homefixture.h"
#include "tests/support/scratchdisk.h"
#include "tests/support/settingsfile.h"
#include "tests/support/stdoutcapture.h"
#include "windowtestkit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <cerrno>
#include <optional>

// Lets Language be a QTest data column, which the language rows of encryptWithSystemGenerator_data
// and existingOutputsFailTheirFile_data need.
Q_DECLARE_METATYPE(Language)

class TestRuns : public QObject
{
    Q_OBJECT

public:
    // QTest calls a static initMain before it builds the application object, so the namespace is
    // entered before any window exists.
    static void initMain() { enterPrivateMountNamespace(); } // for the read-only disk

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void noFiles();
    void encryptWithSystemGenerator_data();
    void encryptWithSystemGenerator();
    void encryptWithQuantumSource();
    void quantumSourceRefusesTooMuch();
    void quantumSourceWithoutConnection();
    void encryptionFailureKeepsTheFile_data();
    void encryptionFailureKeepsTheFile();
    void germanRunSpeaksGerman();
    void failedRunShowsItsFirstFailure();
    void longFailureListIsReportedWhole();
    void existingOutputsFailTheirFile_data();
    void existingOutputsFailTheirFile();
    void decrypt();
    void missingPadsAreListed();
    void wrongSizePadChangesNothing();
    void wrongSizePadNamesOtherFailures();
    void dottedFolderIsNoExtension();
    void listingThatEndsDuringARunIsShownAfterIt();
    void padFolderIsUsedAndRemembered();
    void longPadFolderIsShortenedInItsMiddle();
    void padFolderThatIsGoneStartsNothing();
    void filesSharingAPadNameStartNothing();
    void decryptionLooksBesideThenInThePadFolder();
    void cipherFilesSharingAPadInTheFolderStartNothing();

private:
    // Absolute path of name inside this test's temporary folder.
    QString path(const QString &name) const { return QDir(files->path()).filePath(name); }
    // The text of the window's label with this name, so expected logs follow whatever language the
    // window is in.
    QString message(const char *label) const { return labelText(*window, label); }
    void list(QListWidget *list, const QStringList &paths);
    void openWindowWithQuantumService(const QUrl &base);
    void encryptDirectly(const QStringList &paths);
    // Replaces the window by one that reads the settings file, as a new start does.
    void restartWindow();
    // Chooses the folder for the key files in the encryption tab's folder dialog.
    void choosePadFolder(const QString &folder);
    // The settings file with the window's language and this pad folder.
    static QByteArray settingsWithPadFolder(const QString &folder);
    // report.pdf (4000 bytes) encrypted, then its pad cut by one byte.
    struct ShortPadPair
    {
        // report.pdf itself, which the encryption has removed.
        QString plain;
        // The pad, now 3999 bytes long.
        QString pad;
        // The cipher file, still 4000 bytes long.
        QString cipher;
        // The pad's bytes after the cut, kept to check that a run leaves them as they were.
        QByteArray shortPad;
    };
    ShortPadPair shortPadPair();

    // Emplaced in init and reset in cleanup, so each test starts with a fresh home folder.
    std::optional<HomeFixture> home;
    // Owned by the test: made in init and deleted in cleanup.
    QTemporaryDir *files = nullptr;
    // Replaced by openWindowWithQuantumService and restartWindow, which both delete the old window
    // first.
    MainWindow *window = nullptr;
};

void TestRuns::initTestCase()
{
    setUpWindowTests();
}

void TestRuns::init()
{
    home.emplace();
    files = new QTemporaryDir;
    QVERIFY(home->isValid() && files->isValid());
    // Every test starts with a German window, and tests that need English switch with setLanguage.
    // Short timings are set before the window is shown.
    window = new MainWindow(configFor(Language::GERMAN));
    window->setRunTimings(shortRunTimings());
    window->show();
}

void TestRuns::cleanup()
{
    // The window goes before the folders it may still refer to, in the reverse order of init.
    delete window;
    window = nullptr;
    delete files;
    files = nullptr;
    home.reset();
}

void TestRuns::list(QListWidget *target, const QStringList &paths)
{
    for (const QString &p : paths)
        target->addItem(p);
}

// Replaces the window by one that asks the quantum service at `base`.
void TestRuns::openWindowWithQuantumService(const QUrl &base)
{
    // The old window goes first. The new one is German like init's, uses short timings, and asks
    // base for quantum data.
    delete window;
    window = new MainWindow(configFor(Language::GERMAN), quantumServiceAt(base));
    window->setRunTimings(shortRunTimings());
    window->show();
}

void TestRuns::encryptDirectly(const QStringList &paths)
{
    // Encrypts outside the window, leaving a pad and a cipher file beside each plaintext and
    // removing the plaintext, ready for the decryption tests.
    const BatchResult result = encryptPaths(paths);
    QVERIFY(result.ok());
}

void TestRuns::restartWindow()
{
    delete window;
    // getConfig reads the settings file again, so a pad folder written by writeSettingsFile or by
    // a choice in the dialog takes effect.
    window = new MainWindow(getConfig());
    window->setRunTimings(shortRunTimings());
    window->show();
}

void TestRuns::choosePadFolder(const QString &folder)
{
    // Started before the click, because the modal dialog runs its own event loop inside
    // mouseClick; the answerer picks folder there.
    ModalAnswerer answerer("QFileDialog", ModalAnswerer::choosingFiles({{folder}}));
    answerer.start();
    QTest::mouseClick(window->btnChoosePadFolder, Qt::LeftButton);
    // Exactly one dialog must appear, titled with the window's question, non-native and modal.
    QCOMPARE(answerer.seen.size(), 1);
    const SeenDialog &seen = answerer.seen.first();
    QCOMPARE(seen.title, message("trWhichPadFolder"));
    QVERIFY(seen.nonNative);
    QVERIFY(seen.modal);
}

QByteArray TestRuns::settingsWithPadFolder(const QString &folder)
{
    // Built byte for byte as readSettingsFile returns it, four-space indent included, because
    // tests compare the two exactly. The folder goes in as UTF-8 without JSON escaping.
    return QByteArray("{\n    \"language\": \"de\",\n    \"padFolder\": \"") + folder.toUtf8() + "\"\n}";
}

void TestRuns::noFiles()
{
    // The quantum source is chosen first to show that an empty list starts no run and does not
    // reset the choice.
    window->rbANU->click();
    QTest::mouseClick(window->btnEncrypt, Qt::LeftButton);
    // Only the error appears, with no start message, so nothing was begun.
    QCOMPARE(shownLog(window->txtEncryptionResult), plainLog({message("trErrorNoEncFiles")}));
    QVERIFY(window->rbANU->isChecked());

    QTest::mouseClick(window->btnDecrypt, Qt::LeftButton);
    QCOMPARE(shownLog(window->txtDecryptionResult), plainLog({message("trErrorNoDecFiles")}));
    QVERIFY(runIsOver(*window));
}

void TestRuns::encryptWithSystemGenerator_data()
{
    QTest::addColumn<Language>("language");
    QTest::newRow("German") << Language::GERMAN;
    QTest::newRow("English") << Language::ENGLISH;
}

void TestRuns::encryptWithSystemGenerator()
{
    QFETCH(Language, language);
    window->setLanguage(language);

    // The sizes 3000, 1 and 70000 bytes include a one-byte file, and c has no extension.
    const QStringList plain = {path(QStringLiteral("a.txt")), path(QStringLiteral("b.bin")), path(QStringLiteral("c"))};
    QList<QByteArray> contents = {sampleBytes(3000, 1), sampleBytes(1, 2), sampleBytes(70000, 3)};
    for (int i = 0; i < plain.size(); ++i)
        QVERIFY(writeFile(plain[i], contents[i]));
    list(window->lsInputFilesEnc, plain);

    QTest::mouseClick(window->btnEncrypt, Qt::LeftButton);

    QCOMPARE(shownLog(window->txtEncryptionResult),
        plainLog({message("trInfoLetsGo"), message("trInfoStartingEnc"), message("trSuccessEnc"),
            message("trInfoAfterSuccess")}));
    // If both sides came from message(), they could come from the same wrong catalogue. The
    // literal English text proves the English catalogue was loaded.
    if (language == Language::ENGLISH)
        QVERIFY2(shownLog(window->txtEncryptionResult).contains(QStringLiteral("INFO: Here we go.")),
            qPrintable(shownLog(window->txtEncryptionResult)));
    for (int i = 0; i < plain.size(); ++i) {
        // Each plaintext is gone, its pad matches its length, and XOR of the cipher file with the
        // pad gives the contents back.
        QVERIFY(!QFile::exists(plain[i]));
        const QByteArray pad = readFile(plain[i] + QStringLiteral(".otp"));
        const QByteArray cipher = readFile(plain[i] + QStringLiteral(".crypt"));
        QCOMPARE(pad.size(), contents[i].size());
        QCOMPARE(xorBytes(cipher, pad), contents[i]);
    }
    QCOMPARE(window->lsInputFilesEnc->count(), 0);
    // The progress bar ends at 100.
    QCOMPARE(window->prgEnc->value(), 100);
    QVERIFY(runIsOver(*window));
}

void TestRuns::encryptWithQuantumSource()
{
    // 1500 bytes need two blocks: 1024 elements of two bytes each.
    QByteArray served(2048, Qt::Uninitialized);
    // A fixed pattern, so the pads can be compared byte by byte with what was served.
    for (int i = 0; i < served.size(); ++i)
        served[i] = static_cast<char>((i * 89 + 17) & 0xff);
    ServerThread server;
    QVERIFY(server.started());
    server.call([&served](LocalHttpsServer &s) {
        // Every request to the JSON endpoint gets these 2048 bytes back.
        s.setAnswer("/API/jsonI.php", LocalHttpsServer::Answer::json(quantumAnswer(served, 2)));
    });
    openWindowWithQuantumService(server.baseUrl());

    const QStringList plain = {path(QStringLiteral("first.txt")), path(QStringLiteral("second.txt"))};
    const QList<QByteArray> contents = {sampleBytes(1000, 4), sampleBytes(500, 5)};
    QVERIFY(writeFile(plain[0], contents[0]));
    QVERIFY(writeFile(plain[1], contents[1]));
    list(window->lsInputFilesEnc, plain);
    QTest::mouseClick(window->rbANU, Qt::LeftButton);
    QTest::mouseClick(window->btnEncrypt, Qt::LeftButton);

    // One request covers all files: 1024 elements of 2 bytes give 2048 bytes, enough for the 1500
    // that the two files need.
    QCOMPARE(server.requestCount(), 1);
    QCOMPARE(server.lastQuery(), QByteArray("length=1024&type=hex16&size=2"));
    const QString shown = shownLog(window->txtEncryptionResult);
    // Whole seconds the request took: anything the time-out allows.
    QStringList expected;
    // The success message states how long the request took. So there is one expected log for each
    // whole second from 0 up to the time-out, which makes quantumTimeoutMs / 1000 + 1 variants.
    for (int seconds = 0; seconds <= builtInServiceAddresses().quantumTimeoutMs / 1000; ++seconds) {
        expected.append(plainLog({message("trInfoLetsGo"), message("trRetrievingANUData"),
            message("trInfoANUSuccess").replace(QStringLiteral("{}"), QString::number(seconds)),
            message("trInfoStartingEnc"), message("trSuccessEnc"), message("trInfoAfterSuccess")}));
    }
    QVERIFY2(expected.contains(shown), qPrintable(shown));

    // The pads are laid end to end in list order; every byte the service sent
    // is mixed with Tarvel's own randomness, so few of them agree.
    const QByteArray pads = readFile(plain[0] + QStringLiteral(".otp")) + readFile(plain[1] + QStringLiteral(".otp"));
    // 1000 plus 500 bytes, laid out in list order.
    QCOMPARE(pads.size(), 1500);
    int agreeing = 0;
    // A random byte matches a served byte by chance about once in 256, which is near 6 of 1500.
    // Pads copied from the service would match in all 1500, so a count under 32 shows the bytes
    // were mixed.
    for (int i = 0; i < pads.size(); ++i)
        agreeing += pads.at(i) == served.at(i);
    QVERIFY2(agreeing < 32, qPrintable(QString::number(agreeing)));
    for (int i = 0; i < plain.size(); ++i) {
        QVERIFY(!QFile::exists(plain[i]));
        QCOMPARE(xorBytes(readFile(plain[i] + QStringLiteral(".crypt")), readFile(plain[i] + QStringLiteral(".otp"))),
            contents[i]);
    }
    QCOMPARE(window->lsInputFilesEnc->count(), 0);
    // The quantum choice survives the run.
    QVERIFY(window->rbANU->isChecked());
    QVERIFY(runIsOver(*window));
}

void TestRuns::quantumSourceRefusesTooMuch()
{
    ServerThread server;
    QVERIFY(server.started());
    openWindowWithQuantumService(server.baseUrl());
    const QStringList plain = {path(QStringLiteral("big")), path(QStringLiteral("one"))};
    // One file of 1024 × 1024 bytes and one of 1 byte. The window refuses before asking the
    // service: no request is made, both files stay listed, and nothing is written beside them.
    QVERIFY(writeFile(plain[0], QByteArray(1048576, 'x')));
    QVERIFY(writeFile(plain[1], QByteArray(1, 'y')));
    list(window->lsInputFilesEnc, plain);
    QTest::mouseClick(window->rbANU, Qt::LeftButton);
    QTest::mouseClick(window->btnEncrypt, Qt::LeftButton);

    QCOMPARE(shownLog(window->txtEncryptionResult),
        plainLog({message("trInfoLetsGo"), message("trRetrievingANUData"), message("trErrorTooBigForANU")}));
    QCOMPARE(server.requestCount(), 0);
    QCOMPARE(listed(window->lsInputFilesEnc), plain);
    QCOMPARE(QDir(files->path()).entryList(QDir::Files), QStringList({QStringLiteral("big"), QStringLiteral("one")}));
    QVERIFY(runIsOver(*window));
}

void TestRuns::quantumSourceWithoutConnection()
{
    // A port with nothing listening, so the request cannot connect.
    openWindowWithQuantumService(LocalHttpsServer::localUrl(LocalHttpsServer::closedPort()));
    const QString plain = path(QStringLiteral("letter.txt"));
    QVERIFY(writeFile(plain, "Dear Anna"));
    list(window->lsInputFilesEnc, {plain});
    QTest::mouseClick(window->rbANU, Qt::LeftButton);
    QTest::mouseClick(window->btnEncrypt, Qt::LeftButton);

    // The run stops after the connection error, before encryption starts. The file and its list
    // entry are as before, and no pad or cipher file appears in the folder.
    QCOMPARE(shownLog(window->txtEncryptionResult),
        plainLog({message("trInfoLetsGo"), message("trRetrievingANUData"), message("trErrorANUNoConnection")}));
    QCOMPARE(listed(window->lsInputFilesEnc), QStringList {plain});
    QCOMPARE(QDir(files->path()).entryList(QDir::Files), QStringList {QStringLiteral("letter.txt")});
    QCOMPARE(readFile(plain), QByteArray("Dear Anna"));
    QVERIFY(runIsOver(*window));
}

void TestRuns::encryptionFailureKeepsTheFile_data()
{
    // The same two language rows as encryptWithSystemGenerator.
    encryptWithSystemGenerator_data();
}

// A listed file that became a folder cannot be encrypted; the other one is, and
// only it leaves the list. The reason is worded in the window's language.
void TestRuns::encryptionFailureKeepsTheFile()
{
    QFETCH(Language, language);
    window->setLanguage(language);
    const QString good = path(QStringLiteral("good.txt"));
    const QString gone = path(QStringLiteral("now a folder"));
    QVERIFY(writeFile(good, "fine"));
    QVERIFY(QDir().mkdir(gone));
    // The folder is listed first, so its reason is the first paragraph under the heading.
    list(window->lsInputFilesEnc, {gone, good});
    QTest::mouseClick(window->btnEncrypt, Qt::LeftButton);

    const QString shown = shownLog(window->txtEncryptionResult);
    const QString head = plainLog({message("trInfoLetsGo"), message("trInfoStartingEnc"), message("trErrorEncFailed")});
    const QString tail = plainLog({runCountLine(RunCount::ENCRYPTION_FAILED, 1, 2), message("trInfoAfterSuccess")});
    const QString folder = QDir::toNativeSeparators(gone);
    // The reason quotes the system's error text in the window's language.
    const QString reason = language == Language::GERMAN
        ? QString(folder + QStringLiteral(" kann nicht geöffnet werden: Das ist ein Ordner"))
        : QString(QStringLiteral("Cannot open ") + folder + QStringLiteral(": Is a directory"));
    QVERIFY2(shown.startsWith(head + QLatin1Char('\n') + reason + QLatin1Char('\n')), qPrintable(shown));
    QVERIFY2(shown.endsWith(QLatin1Char('\n') + tail), qPrintable(shown));
    // head and tail each bring their own line breaks. The 2 extra breaks are the ones before and
    // after the reason, so exactly one paragraph stands between heading and count.
    QCOMPARE(shown.count(QLatin1Char('\n')), head.count(QLatin1Char('\n')) + tail.count(QLatin1Char('\n')) + 2);
    QCOMPARE(listed(window->lsInputFilesEnc), QStringList {gone});
    QVERIFY(QFileInfo(gone).isDir());
    // No pad is made for the folder. good.txt is encrypted and removed, and only the folder stays
    // listed.
    QVERIFY(!QFile::exists(gone + QStringLiteral(".otp")));
    QVERIFY(!QFile::exists(good));
    QVERIFY(QFile::exists(good + QStringLiteral(".crypt")));
    QVERIFY(runIsOver(*window));
}

// A German run with a missing file and one on a read-only disk: the system's
// errors come in German too, and the count closes the log.
void TestRuns::germanRunSpeaksGerman()
{
    ScratchDisk disk(QStringLiteral("64k"));
    REQUIRE_MOUNTED(disk);
    window->setLanguage(Language::GERMAN);
    const QString missing = path(QStringLiteral("missing.txt"));
    const QString locked = QDir(disk.path()).filePath(QStringLiteral("locked.txt"));
    const QString good = path(QStringLiteral("good.txt"));
    QVERIFY(writeFile(locked, "on a read-only disk"));
    QVERIFY(writeFile(good, "fine"));
    // Made read-only after writing, so locked.txt exists but no pad can be created beside it.
    QVERIFY(disk.makeReadOnly());
    list(window->lsInputFilesEnc, {missing, locked, good});
    QTest::mouseClick(window->btnEncrypt, Qt::LeftButton);

    const QString shown = shownLog(window->txtEncryptionResult);
    // missing.txt fails to open, and locked.txt fails when its pad is created. Only good.txt is
    // done, so the count is 1 of 3.
    QCOMPARE(shown,
        plainLog({message("trInfoLetsGo"), message("trInfoStartingEnc"), message("trErrorEncFailed"),
            QDir::toNativeSeparators(missing)
                + QStringLiteral(" kann nicht geöffnet werden: Datei oder Ordner nicht gefunden"),
            QStringLiteral("Die Schlüsseldatei von ") + QDir::toNativeSeparators(locked)
                + QStringLiteral(" kann nicht angelegt werden: Der Datenträger ist schreibgeschützt"),
            runCountLine(RunCount::ENCRYPTION_FAILED, 1, 3), message("trInfoAfterSuccess")}));
    // No English fragment of a system error may appear.
    for (const char *english : {"Cannot", "No such", "Read-only", "directory", "denied"})
        QVERIFY2(!shown.contains(QLatin1String(english)), english);
    QCOMPARE(listed(window->lsInputFilesEnc), QStringList({missing, locked}));
    // The file on the read-only disk is unchanged, and it stays listed together with missing.txt.
    QCOMPARE(readFile(locked), QByteArray("on a read-only disk"));
}

// The log of a run with failures is longer than its box: it shows the first
// failure heading, not the closing lines at its end.
void TestRuns::failedRunShowsItsFirstFailure()
{
    QStringList inputs;
    // Twelve folders plus one file give twelve reason paragraphs, more than the box can show at
    // once.
    for (int i = 0; i < 12; ++i) {
        inputs.append(path(QStringLiteral("folder %1").arg(i)));
        QVERIFY(QDir().mkdir(inputs.constLast()));
    }
    const QString good = path(QStringLiteral("good.txt"));
    QVERIFY(writeFile(good, "fine"));
    inputs.append(good);
    list(window->lsInputFilesEnc, inputs);
    QTest::mouseClick(window->btnEncrypt, Qt::LeftButton);

    QTextEdit *log = window->txtEncryptionResult;
    const QString shown = shownLog(log);
    QVERIFY2(
        shown.endsWith(plainLog({runCountLine(RunCount::ENCRYPTION_FAILED, 1, 13), message("trInfoAfterSuccess")})),
        qPrintable(shown));
    // The log must overflow; otherwise the heading being in view would prove nothing.
    QVERIFY(log->verticalScrollBar()->maximum() > 0);
    // Finds the heading's text in the document and checks that its start lies inside the visible
    // part of the box.
    const QTextCursor heading = log->document()->find(plainLog({message("trErrorEncFailed")}));
    QVERIFY(!heading.isNull());
    QTextCursor headingStart(log->document());
    headingStart.setPosition(heading.selectionStart());
    QVERIFY2(log->viewport()->rect().contains(log->cursorRect(headingStart)),
        qPrintable(QStringLiteral("heading at %1, scrolled to %2 of %3")
                       .arg(log->cursorRect(headingStart).y())
                       .arg(log->verticalScrollBar()->value())
                       .arg(log->verticalScrollBar()->maximum())));
    // The twelve folders stay listed, and good.txt leaves.
    QCOMPARE(listed(window->lsInputFilesEnc), inputs.mid(0, 12));
    QVERIFY(runIsOver(*window));
}

// Many files, every third gone before the click: the report, written in many
// steps, names each failed file once and in list order between its heading and
// the count, stays on the heading, and leaves exactly those files listed.
void TestRuns::longFailureListIsReportedWhole()
{
    constexpr int FILES = 150;
    QStringList inputs;
    QStringList failed;
    for (int i = 0; i < FILES; ++i) {
        // Names like "file 007 & <7>.txt": zero-padded so list order is name order, and holding
        // markup characters so every path needs escaping.
        const QString input = path(QStringLiteral("file %1 & <%2>.txt").arg(i, 3, 10, QLatin1Char('0')).arg(i));
        QVERIFY(writeFile(input, "x"));
        inputs.append(input);
    }
    // The files go through the window's own listing, which is waited for until all 150 are listed
    // in order.
    window->listPaths(inputs);
    QVERIFY(waitForListing(*window));
    QCOMPARE(listed(window->lsInputFilesEnc), inputs);
    // Every third file (indices 0, 3, …, 147) is removed before the run, giving 50 failures and
    // 100 files done.
    for (int i = 0; i < FILES; i += 3) {
        QVERIFY(QFile::remove(inputs.at(i)));
        failed.append(inputs.at(i));
    }
    MainWindow::RunTimings timings = window->runTimings();
    // A report step of 7 makes the report arrive in many pieces, so order and completeness are
    // checked across them.
    timings.reportStep = 7;
    window->setRunTimings(timings);
    QTest::mouseClick(window->btnEncrypt, Qt::LeftButton);

    QStringList expected {message("trInfoLetsGo"), message("trInfoStartingEnc"), message("trErrorEncFailed")};
    for (const QString &input : failed) {
        // Paths are escaped in the expected markup so that they render as themselves, & and <>
        // included.
        expected.append(QDir::toNativeSeparators(input).toHtmlEscaped()
            + QStringLiteral(" kann nicht geöffnet werden: Datei oder Ordner nicht gefunden"));
    }
    expected << runCountLine(RunCount::ENCRYPTION_FAILED, FILES - failed.size(), FILES)
             << message("trInfoAfterSuccess");
    QTextEdit *log = window->txtEncryptionResult;
    QCOMPARE(shownLog(log), plainLog(expected));
    // Exactly the 50 removed files stay listed, in list order.
    QCOMPARE(listed(window->lsInputFilesEnc), failed);
    QVERIFY(runIsOver(*window));

    const QTextCursor heading = log->document()->find(plainLog({message("trErrorEncFailed")}));
    QVERIFY(!heading.isNull());
    QTextCursor headingStart(log->document());
    headingStart.setPosition(heading.selectionStart());
    QVERIFY(log->verticalScrollBar()->maximum() > 0);
    QVERIFY(log->viewport()->rect().contains(log->cursorRect(headingStart)));
}

void TestRuns::existingOutputsFailTheirFile_data()
{
    QTest::addColumn<bool>("encrypting");
    QTest::addColumn<Language>("language");
    // Encryption in English and decryption in German, each with its own reason wording.
    QTest::newRow("encryption, English") << true << Language::ENGLISH;
    QTest::newRow("decryption, German") << false << Language::GERMAN;
}

// A file whose output exists already fails alone, naming it: both stay as
// they were, and the file stays listed; the other file is done.
void TestRuns::existingOutputsFailTheirFile()
{
    QFETCH(bool, encrypting);
    QFETCH(Language, language);
    window->setLanguage(language);

    const QString plain = path(QStringLiteral("diary.txt"));
    const QString other = path(QStringLiteral("note.txt"));
    QVERIFY(writeFile(plain, "secret"));
    QVERIFY(writeFile(other, "other"));
    QString blocker;
    QStringList inputs;
    if (encrypting) {
        // For encryption, the blocker takes the cipher file's name.
        blocker = plain + QStringLiteral(".crypt");
        inputs = QStringList {plain, other};
    } else {
        // For decryption, both files are first encrypted beside their plaintexts. Then diary.txt
        // is written anew where decryption would put its output.
        encryptDirectly({plain, other});
        blocker = plain; // a newer file where the decrypted one would go
        inputs = QStringList {plain + QStringLiteral(".crypt"), other + QStringLiteral(".crypt")};
    }
    QVERIFY(writeFile(blocker, "keep me"));
    // Contents of the whole folder before the run, to compare file by file afterwards.
    const QMap<QString, QByteArray> before = snapshot(files->path());

    QListWidget *fileList = encrypting ? window->lsInputFilesEnc : window->lsInputFilesDec;
    list(fileList, inputs);
    QTest::mouseClick(encrypting ? window->btnEncrypt : window->btnDecrypt, Qt::LeftButton);

    const QString shownBlocker = QDir::toNativeSeparators(blocker);
    const QString reason = language == Language::GERMAN
        ? shownBlocker
            + QStringLiteral(" gibt es schon; Tarvel überschreibt keine Datei, daher bleibt alles, wie es ist")
        : shownBlocker + QStringLiteral(" already exists; Tarvel overwrites no file, so everything was left as it is");
    // The reason is about the blocker, not the listed file, so the listed path comes first.
    const QString failedLine = QDir::toNativeSeparators(inputs.first()) + QStringLiteral(": ") + reason;
    const QString shown = shownLog(encrypting ? window->txtEncryptionResult : window->txtDecryptionResult);
    // Decryption adds no advice after its count.
    const QStringList expected = encrypting
        ? QStringList {message("trInfoLetsGo"), message("trInfoStartingEnc"), message("trErrorEncFailed"), failedLine,
            runCountLine(RunCount::ENCRYPTION_FAILED, 1, 2), message("trInfoAfterSuccess")}
        : QStringList {message("trInfoLetsGo"), message("trStartingDec"), message("trErrorDecFailed"), failedLine,
            runCountLine(RunCount::DECRYPTION_FAILED, 1, 2)};
    QCOMPARE(shown, plainLog(expected));
    QCOMPARE(listed(fileList), QStringList {inputs.first()});
    // The failed file's inputs and the file in its way as they were; the other file done.
    const QMap<QString, QByteArray> after = snapshot(files->path());
    // For decryption, diary's pad must also be unchanged.
    const QStringList untouched = encrypting
        ? QStringList {QStringLiteral("diary.txt"), QStringLiteral("diary.txt.crypt")}
        : QStringList {QStringLiteral("diary.txt"), QStringLiteral("diary.txt.crypt"), QStringLiteral("diary.txt.otp")};
    for (const QString &name : untouched)
        QCOMPARE(after.value(name), before.value(name));
    if (encrypting)
        QVERIFY(!after.contains(QStringLiteral("diary.txt.otp")));
    // note.txt is done. Encryption leaves note.txt.crypt and removes note.txt; decryption brings
    // note.txt back with its old contents and removes note.txt.crypt.
    QCOMPARE(after.contains(QStringLiteral("note.txt")), !encrypting);
    QCOMPARE(after.contains(QStringLiteral("note.txt.crypt")), encrypting);
    if (!encrypting)
        QCOMPARE(after.value(QStringLiteral("note.txt")), QByteArray("other"));
    QVERIFY(runIsOver(*window));
}

void TestRuns::decrypt()
{
    const QStringList plain = {path(QStringLiteral("secret.txt")), path(QStringLiteral("photo.jpg"))};
    const QList<QByteArray> contents = {sampleBytes(5000, 6), sampleBytes(20000, 7)};
    QVERIFY(writeFile(plain[0], contents[0]));
    QVERIFY(writeFile(plain[1], contents[1]));
    encryptDirectly(plain);
    list(window->lsInputFilesDec, {plain[0] + QStringLiteral(".crypt"), plain[1] + QStringLiteral(".crypt")});
    window->tabWidget->setCurrentIndex(1);

    QTest::mouseClick(window->btnDecrypt, Qt::LeftButton);

    QCOMPARE(shownLog(window->txtDecryptionResult),
        plainLog({message("trInfoLetsGo"), message("trStartingDec"), message("trSuccessDec")}));
    // After success only the plaintexts remain, because pads and cipher files are deleted.
    QCOMPARE(QDir(files->path()).entryList(QDir::Files),
        QStringList({QStringLiteral("photo.jpg"), QStringLiteral("secret.txt")}));
    QCOMPARE(readFile(plain[0]), contents[0]);
    QCOMPARE(readFile(plain[1]), contents[1]);
    QCOMPARE(window->lsInputFilesDec->count(), 0);
    QCOMPARE(window->prgDec->value(), 100);
    QVERIFY(runIsOver(*window));
}

// Also shows that paths reach the log as text: a folder name with markup in it
// stays visible as it is.
void TestRuns::missingPadsAreListed()
{
    // The folder's name holds tags, an entity and a bare ampersand.
    const QString folder = path(QStringLiteral("a<b>&amp;c & d"));
    QVERIFY(QDir().mkdir(folder));
    const QStringList plain
        = {QDir(folder).filePath(QStringLiteral("kept.txt")), QDir(folder).filePath(QStringLiteral("lost.txt"))};
    QVERIFY(writeFile(plain[0], "one"));
    QVERIFY(writeFile(plain[1], "two"));
    encryptDirectly(plain);
    // lost.txt loses its pad, while kept.txt keeps its own.
    QVERIFY(QFile::remove(plain[1] + QStringLiteral(".otp")));
    const QStringList ciphers = {plain[0] + QStringLiteral(".crypt"), plain[1] + QStringLiteral(".crypt")};
    list(window->lsInputFilesDec, ciphers);
    const QStringList before = QDir(folder).entryList(QDir::Files);

    QTest::mouseClick(window->btnDecrypt, Qt::LeftButton);

    const QString shown = shownLog(window->txtDecryptionResult);
    // The run stops before it starts: no start message, only the heading, the missing pad's path
    // and the example.
    QCOMPARE(shown,
        plainLog({message("trErrorEncMissingKeys"), plain[1].toHtmlEscaped() + QStringLiteral(".otp"),
            message("trInfoDecryptExample")}));
    // The raw name appears in the shown text, so the markup was escaped, not rendered.
    QVERIFY(shown.contains(QStringLiteral("/a<b>&amp;c & d/lost.txt.otp")));
    // Not even kept.txt, whose pad is there, is decrypted.
    QCOMPARE(QDir(folder).entryList(QDir::Files), before);
    QCOMPARE(listed(window->lsInputFilesDec), ciphers);
    QVERIFY(runIsOver(*window));
}

TestRuns::ShortPadPair TestRuns::shortPadPair()
{
    ShortPadPair pair;
    pair.plain = path(QStringLiteral("report.pdf"));
    pair.pad = pair.plain + QStringLiteral(".otp");
    pair.cipher = pair.plain + QStringLiteral(".crypt");
    // QVERIFY returns from the function it is in. Inside this void lambda it can do that, where
    // shortPadPair itself must return a pair, so callers check currentTestFailed afterwards.
    [&] {
        QVERIFY(writeFile(pair.plain, sampleBytes(4000, 8)));
        encryptDirectly({pair.plain});
        pair.shortPad = readFile(pair.pad);
        // 4000 bytes cut to 3999.
        pair.shortPad.chop(1);
        QVERIFY(QFile::remove(pair.pad));
        QVERIFY(writeFile(pair.pad, pair.shortPad));
    }();
    return pair;
}

void TestRuns::wrongSizePadChangesNothing()
{
    const ShortPadPair pair = shortPadPair();
    // Set-up failed inside shortPadPair.
    if (QTest::currentTestFailed())
        return;
    const QString &plain = pair.plain;
    const QString &pad = pair.pad;
    const QString &cipher = pair.cipher;
    const QByteArray &shortPad = pair.shortPad;
    const QByteArray cipherBytes = readFile(cipher);
    list(window->lsInputFilesDec, {cipher});

    // Collects what is written to standard output during the click. The comparison demands exactly
    // the sizes' line and nothing else.
    StdoutCapture output; // the window, not the cipher, writes the sizes' line
    QTest::mouseClick(window->btnDecrypt, Qt::LeftButton);
    QCOMPARE(output.finish(), QByteArray("cryptsize = 4000, otpsize = 3999\n"));

    const QString shown = shownLog(window->txtDecryptionResult);
    const QString head
        = plainLog({message("trInfoLetsGo"), message("trStartingDec"), message("trErrorDecSizeMismatch")});
    // The reason names both files with their sizes, pad first.
    const QString reason = QStringLiteral("Die Schlüsseldatei ") + QDir::toNativeSeparators(pad)
        + QStringLiteral(" hat 3999 Bytes, die verschlüsselte Datei ") + QDir::toNativeSeparators(cipher)
        + QStringLiteral(" hat 4000");
    QVERIFY2(shown.startsWith(head + QLatin1Char('\n') + reason), qPrintable(shown));
    QVERIFY(!shown.contains(plainLog({message("trSuccessDec")})));
    QVERIFY2(shown.endsWith(plainLog({runCountLine(RunCount::DECRYPTION_FAILED, 0, 1)})), qPrintable(shown));
    // Pad, cipher file and list are as they were, and no plaintext is written.
    QCOMPARE(readFile(pad), shortPad);
    QCOMPARE(readFile(cipher), cipherBytes);
    QVERIFY(!QFile::exists(plain));
    QCOMPARE(listed(window->lsInputFilesDec), QStringList {cipher});
    QVERIFY(runIsOver(*window));
}

// Beside the pair of the wrong size, the files that failed on their own are
// named too, under the general failure message.
void TestRuns::wrongSizePadNamesOtherFailures()
{
    const ShortPadPair pair = shortPadPair();
    if (QTest::currentTestFailed())
        return;
    const QString &plain = pair.plain;
    const QString &pad = pair.pad;
    const QString &cipher = pair.cipher;
    const QByteArray &shortPad = pair.shortPad;
    const QString other = path(QStringLiteral("notes.txt.crypt"));
    const QString folderPad = path(QStringLiteral("notes.txt.otp"));
    // Ten bytes for the second cipher file. Its pad's name is taken by a folder.
    QVERIFY(writeFile(other, sampleBytes(10, 9)));
    QVERIFY(QDir().mkdir(folderPad)); // there, so the window lets it pass; the batch cannot read it
    list(window->lsInputFilesDec, {other, cipher});

    QTest::mouseClick(window->btnDecrypt, Qt::LeftButton);

    const QString mismatch = QStringLiteral("Die Schlüsseldatei ") + QDir::toNativeSeparators(pad)
        + QStringLiteral(" hat 3999 Bytes, die verschlüsselte Datei ") + QDir::toNativeSeparators(cipher)
        + QStringLiteral(" hat 4000");
    const QString unreadable
        = QDir::toNativeSeparators(folderPad) + QStringLiteral(" kann nicht geöffnet werden: Das ist ein Ordner");
    // The size-mismatch heading and its pair come first, even though other is listed first. The
    // file that failed on its own follows under the general heading, and none of the 2 files is
    // done.
    QCOMPARE(shownLog(window->txtDecryptionResult),
        plainLog({message("trInfoLetsGo"), message("trStartingDec"), message("trErrorDecSizeMismatch"), mismatch,
            message("trErrorDecFailed"), other + QStringLiteral(": ") + unreadable,
            runCountLine(RunCount::DECRYPTION_FAILED, 0, 2)}));
    QCOMPARE(readFile(pad), shortPad);
    QVERIFY(!QFile::exists(plain));
    QVERIFY(!QFile::exists(path(QStringLiteral("notes.txt"))));
    // Both files stay listed.
    QCOMPARE(listed(window->lsInputFilesDec), (QStringList {other, cipher}));
    QVERIFY(runIsOver(*window));
}

// Only the file name's extension is cut: a cipher file without one, in a
// folder with a dot in its name, has no name to decrypt to and so no pad to
// look for. The window says so, not that a key file is missing, and leaves
// everything as it was, the file the folder's name would point to included.
void TestRuns::dottedFolderIsNoExtension()
{
    // Cutting from the last dot of the full path would turn …/photos.2024/cipher into …/photos,
    // whose pad would be …/photos.otp. That is where the decoy with other contents is written.
    const QString folder = path(QStringLiteral("photos.2024"));
    QVERIFY(QDir().mkdir(folder));
    const QString cipher = QDir(folder).filePath(QStringLiteral("cipher"));
    QVERIFY(writeFile(cipher, sampleBytes(100, 10)));
    const QString decoy = path(QStringLiteral("photos.otp"));
    QVERIFY(writeFile(decoy, sampleBytes(100, 11)));
    list(window->lsInputFilesDec, {cipher});

    QTest::mouseClick(window->btnDecrypt, Qt::LeftButton);

    const QString noName = QDir::toNativeSeparators(cipher)
        + QStringLiteral(" hat keine Endung, die sich entfernen ließe, daher gibt es keinen Namen für die "
                         "entschlüsselte Datei");
    QCOMPARE(shownLog(window->txtDecryptionResult),
        plainLog({message("trInfoLetsGo"), message("trStartingDec"), message("trErrorDecFailed"), noName,
            runCountLine(RunCount::DECRYPTION_FAILED, 0, 1)}));
    // The cipher file and the decoy are unchanged, and nothing is written at …/photos.
    QCOMPARE(readFile(cipher), sampleBytes(100, 10));
    QCOMPARE(readFile(decoy), sampleBytes(100, 11));
    QVERIFY(!QFile::exists(path(QStringLiteral("photos"))));
    QCOMPARE(listed(window->lsInputFilesDec), QStringList {cipher});
    QVERIFY(runIsOver(*window));
}

// A folder's listing under way when a run starts ends during the run: its
// files wait for the run's end and are then listed, none lost and none twice.
void TestRuns::listingThatEndsDuringARunIsShownAfterIt()
{
    const QString folder = path(QStringLiteral("many"));
    QVERIFY(QDir().mkpath(folder));
    QStringList expected;
    // 300 files, named f000.txt to f299.txt.
    for (int i = 0; i < 300; ++i) {
        expected << QDir(folder).filePath(QStringLiteral("f%1.txt").arg(i, 3, 10, QLatin1Char('0')));
        QVERIFY(writeFile(expected.last(), "x"));
    }
    const QString gone = path(QStringLiteral("gone.txt"));
    // A missing file is listed directly so the run has an input. It fails and stays listed.
    window->lsInputFilesEnc->addItem(gone);
    // The listing's end reaches the window only through its event loop,
    // which first turns inside the run.
    window->listPaths({folder, expected.first()});
    // The folder is passed together with one of its own files, and the final check shows that file
    // listed only once.
    QTest::mouseClick(window->btnEncrypt, Qt::LeftButton);
    QVERIFY(runIsOver(*window));
    QVERIFY(waitForListing(*window));
    // gone.txt comes first, then the 300 files in name order, each once.
    QCOMPARE(listed(window->lsInputFilesEnc), QStringList {gone} + expected);
}

// The folder chosen on the encryption tab is shown, takes the pads of the
// next run (the cipher files stay beside their plaintexts), is written to the
// settings file, and is where a restarted window looks for the pads.
void TestRuns::padFolderIsUsedAndRemembered()
{
    // A folder name with a space and a non-ASCII letter, which must survive the round trip through
    // the settings file.
    const QString padFolder = QDir(home->path()).filePath(QStringLiteral("USB Stick/Schlüssel"));
    QVERIFY(QDir().mkpath(padFolder));
    const QString sentence = message("trPadsInFolder");
    // Before any choice, the label says the pads go beside, and the reset button is disabled.
    QCOMPARE(window->lblPadFolder->text(), message("trPadsBeside"));
    QVERIFY(!window->btnPadsBeside->isEnabled());

    choosePadFolder(padFolder);
    // The tool tip holds the whole sentence, escaped and wrapped in a paragraph.
    QCOMPARE(window->lblPadFolder->toolTip(), QStringLiteral("<p>%1</p>").arg(sentence.arg(padFolder).toHtmlEscaped()));
    const QString shown = window->lblPadFolder->text();
    // The label begins as the sentence does with an empty path, and ends with the folder's last
    // part.
    QVERIFY2(
        shown.startsWith(sentence.arg(QString())) && shown.endsWith(QStringLiteral("Schlüssel")), qPrintable(shown));
    QVERIFY(window->btnPadsBeside->isEnabled());
    // The choice is written to the settings file at once.
    QCOMPARE(readSettingsFile(), settingsWithPadFolder(padFolder));

    const QStringList plain = {path(QStringLiteral("secret.txt")), path(QStringLiteral("photo.jpg"))};
    const QList<QByteArray> contents = {sampleBytes(5000, 41), sampleBytes(20000, 42)};
    for (int i = 0; i < plain.size(); ++i)
        QVERIFY(writeFile(plain[i], contents[i]));
    list(window->lsInputFilesEnc, plain);
    QTest::mouseClick(window->btnEncrypt, Qt::LeftButton);

    // The success messages name the pad folder, escaped.
    QCOMPARE(shownLog(window->txtEncryptionResult),
        plainLog({message("trInfoLetsGo"), message("trInfoStartingEnc"),
            message("trSuccessEncPadFolder").arg(padFolder.toHtmlEscaped()), message("trInfoAfterSuccessPadFolder")}));
    // The cipher files lie beside the removed plaintexts, and the pads lie in the folder.
    QCOMPARE(
        fileNames(files->path()), QStringList({QStringLiteral("photo.jpg.crypt"), QStringLiteral("secret.txt.crypt")}));
    QCOMPARE(fileNames(padFolder), QStringList({QStringLiteral("photo.jpg.otp"), QStringLiteral("secret.txt.otp")}));
    for (int i = 0; i < plain.size(); ++i)
        QCOMPARE(xorBytes(readFile(plain[i] + QStringLiteral(".crypt")),
                     readFile(padFolder + QLatin1Char('/') + QFileInfo(plain[i]).fileName() + QStringLiteral(".otp"))),
            contents[i]);
    QVERIFY(runIsOver(*window));

    // A new start reads the folder back and finds the pads there.
    restartWindow();
    // After the restart, the tool tip shows the folder read back from the settings file.
    QCOMPARE(window->lblPadFolder->toolTip(), QStringLiteral("<p>%1</p>").arg(sentence.arg(padFolder).toHtmlEscaped()));
    QVERIFY(window->btnPadsBeside->isEnabled());
    list(window->lsInputFilesDec, {plain[0] + QStringLiteral(".crypt"), plain[1] + QStringLiteral(".crypt")});
    window->tabWidget->setCurrentIndex(1);
    QTest::mouseClick(window->btnDecrypt, Qt::LeftButton);

    QCOMPARE(shownLog(window->txtDecryptionResult),
        plainLog({message("trInfoLetsGo"), message("trStartingDec"), message("trSuccessDec")}));
    // Decryption found the pads in the folder and removed them along with the cipher files.
    QCOMPARE(fileNames(files->path()), QStringList({QStringLiteral("photo.jpg"), QStringLiteral("secret.txt")}));
    for (int i = 0; i < plain.size(); ++i)
        QCOMPARE(readFile(plain[i]), contents[i]);
    QCOMPARE(fileNames(padFolder), QStringList());
    QVERIFY(runIsOver(*window));

    // Back to beside: the settings file is as before there were pad folders.
    window->tabWidget->setCurrentIndex(0);
    QTest::mouseClick(window->btnPadsBeside, Qt::LeftButton);
    QCOMPARE(window->lblPadFolder->text(), message("trPadsBeside"));
    QVERIFY(!window->btnPadsBeside->isEnabled());
    // The padFolder key is gone, and the file equals the one holding only the language.
    QCOMPARE(readSettingsFile(), settingsFileText("de"));
    restartWindow();
    QCOMPARE(window->lblPadFolder->text(), message("trPadsBeside"));
}

// A path too long for the label keeps its beginning (the medium) and its end
// (the folder); the tool tip has it whole. A cancelled dialog changes nothing.
void TestRuns::longPadFolderIsShortenedInItsMiddle()
{
    const QString padFolder
        = QDir(home->path())
              .filePath(QStringLiteral(
                  "media/anna/USB-STICK/Ordner mit einem sehr langen Namen/noch einer/und noch einer/pads"));
    QVERIFY(QDir().mkpath(padFolder));
    choosePadFolder(padFolder);
    const QString shown = window->lblPadFolder->text();
    const QString sentence = message("trPadsInFolder");
    // The first four characters of the home path survive the shortening.
    QVERIFY2(shown.startsWith(sentence.arg(home->path().left(4))), qPrintable(shown));
    // An ellipsis (U+2026) stands for the cut middle, and the ending "/pads" stays.
    QVERIFY2(shown.contains(QChar(0x2026)) && shown.endsWith(QStringLiteral("/pads")), qPrintable(shown));
    // The shortened text fits within the label's contents width.
    QVERIFY(
        window->lblPadFolder->fontMetrics().horizontalAdvance(shown) <= window->lblPadFolder->contentsRect().width());
    QCOMPARE(window->lblPadFolder->toolTip(), QStringLiteral("<p>%1</p>").arg(sentence.arg(padFolder).toHtmlEscaped()));

    // The window made wide enough shows it whole.
    window->resize(window->fontMetrics().horizontalAdvance(sentence.arg(padFolder)) + 200, window->height());
    QTRY_COMPARE(window->lblPadFolder->text(), sentence.arg(padFolder));

    // An empty choice stands for a cancelled dialog.
    ModalAnswerer cancelling("QFileDialog", ModalAnswerer::choosingFiles({QStringList()}));
    cancelling.start();
    QTest::mouseClick(window->btnChoosePadFolder, Qt::LeftButton);
    QCOMPARE(cancelling.seen.size(), 1);
    QCOMPARE(cancelling.seen.first().directory, padFolder); // the dialog opens where the pads go
    // The setting is unchanged after the cancel.
    QCOMPARE(readSettingsFile(), settingsWithPadFolder(padFolder));
}

// The chosen folder is not there when the run starts (the medium is not
// plugged in): nothing starts, nothing is written, the log says which folder.
void TestRuns::padFolderThatIsGoneStartsNothing()
{
    // The folder is never created, and its name holds markup so the log's escaping is checked.
    const QString padFolder = QDir(home->path()).filePath(QStringLiteral("media/<USB> & co"));
    QVERIFY(writeSettingsFile(settingsWithPadFolder(padFolder)));
    restartWindow();
    const QString plain = path(QStringLiteral("notes.txt"));
    QVERIFY(writeFile(plain, "notes"));
    const QMap<QString, QByteArray> before = snapshot(files->path());
    list(window->lsInputFilesEnc, {plain});

    QTest::mouseClick(window->btnEncrypt, Qt::LeftButton);

    // Only the error appears, because the run never starts.
    QCOMPARE(shownLog(window->txtEncryptionResult),
        plainLog({message("trErrorPadFolderMissing").arg(padFolder.toHtmlEscaped())}));
    // Nothing is written in the files folder, the pad folder is not created, and the file stays
    // listed.
    QVERIFY(snapshot(files->path()) == before);
    QVERIFY(!QFileInfo::exists(padFolder));
    QCOMPARE(listed(window->lsInputFilesEnc), QStringList {plain});
    QVERIFY(runIsOver(*window));
}

// Two listed files of one name in different folders would give their pads one
// name in the pad folder: nothing starts, and the log names both.
void TestRuns::filesSharingAPadNameStartNothing()
{
    const QString padFolder = QDir(home->path()).filePath(QStringLiteral("pads"));
    QVERIFY(QDir().mkpath(padFolder));
    QVERIFY(writeSettingsFile(settingsWithPadFolder(padFolder)));
    restartWindow();
    QVERIFY(QDir().mkpath(path(QStringLiteral("2023"))) && QDir().mkpath(path(QStringLiteral("2024"))));
    // The first and third files share the name tax.pdf. other.txt, between them, is not named.
    const QStringList plain = {
        path(QStringLiteral("2023/tax.pdf")), path(QStringLiteral("other.txt")), path(QStringLiteral("2024/tax.pdf"))};
    for (const QString &file : plain)
        QVERIFY(writeFile(file, "content"));
    const QMap<QString, QByteArray> before = snapshot(files->path());
    list(window->lsInputFilesEnc, plain);

    QTest::mouseClick(window->btnEncrypt, Qt::LeftButton);

    QCOMPARE(shownLog(window->txtEncryptionResult),
        plainLog({message("trErrorPadNamesClash").arg(padFolder.toHtmlEscaped()), plain[0], plain[2]}));
    QVERIFY(snapshot(files->path()) == before);
    // No pad was written.
    QCOMPARE(fileNames(padFolder), QStringList());
    QCOMPARE(listed(window->lsInputFilesEnc), plain);
    QVERIFY(runIsOver(*window));
}

// A pad beside its cipher file is taken first; one that is not is looked for
// in the pad folder; one in neither place stops the run, and the log says
// where Tarvel looked.
void TestRuns::decryptionLooksBesideThenInThePadFolder()
{
    const QString padFolder = QDir(home->path()).filePath(QStringLiteral("pads"));
    QVERIFY(QDir().mkpath(padFolder));
    QVERIFY(writeSettingsFile(settingsWithPadFolder(padFolder)));
    restartWindow();
    const QStringList plain = {path(QStringLiteral("beside.txt")), path(QStringLiteral("away.txt")),
        path(QStringLiteral("lost.txt")), path(QStringLiteral("both.txt"))};
    QList<QByteArray> contents;
    for (int i = 0; i < plain.size(); ++i) {
        // Sizes from 3000 to 3003 bytes, with different contents for each file.
        contents << sampleBytes(3000 + i, 50 + i);
        QVERIFY(writeFile(plain[i], contents[i]));
    }
    encryptDirectly(plain);
    const auto inFolder = [&padFolder](const QString &file) -> QString {
        return padFolder + QLatin1Char('/') + QFileInfo(file).fileName() + QStringLiteral(".otp");
    };
    // away.txt's pad is moved into the folder and lost.txt's is deleted. beside.txt and both.txt
    // keep theirs beside them.
    QVERIFY(QFile::rename(plain[1] + QStringLiteral(".otp"), inFolder(plain[1])));
    QVERIFY(QFile::remove(plain[2] + QStringLiteral(".otp")));
    // A pad in the folder under the same name as the one beside is not the one taken.
    QVERIFY(writeFile(inFolder(plain[3]), sampleBytes(3003, 99)));
    // The decoy has 3003 bytes, the same as both.txt, so size gives no hint. Only taking the pad
    // beside yields the right contents.
    QStringList ciphers;
    for (const QString &file : plain)
        ciphers << file + QStringLiteral(".crypt");
    list(window->lsInputFilesDec, ciphers);
    window->tabWidget->setCurrentIndex(1);

    QTest::mouseClick(window->btnDecrypt, Qt::LeftButton);

    const QString shownFolder = padFolder.toHtmlEscaped();
    // The first run stops, naming only lost.txt's pad, with the folder given in both the heading
    // and the example.
    QCOMPARE(shownLog(window->txtDecryptionResult),
        plainLog({message("trErrorDecMissingKeysInFolder").arg(shownFolder), plain[2] + QStringLiteral(".otp"),
            message("trInfoDecryptExampleInFolder").arg(shownFolder)}));
    QCOMPARE(listed(window->lsInputFilesDec), ciphers);
    QVERIFY(runIsOver(*window));

    // Removing lost.txt's cipher file, third in the list, lets the second run succeed.
    window->lsInputFilesDec->item(2)->setSelected(true);
    QTest::mouseClick(window->btnRemoveInputFilesDec, Qt::LeftButton);
    QTest::mouseClick(window->btnDecrypt, Qt::LeftButton);

    QCOMPARE(shownLog(window->txtDecryptionResult),
        plainLog({message("trInfoLetsGo"), message("trStartingDec"), message("trSuccessDec")}));
    // beside, away and both decrypt to their own contents.
    for (const int i : {0, 1, 3})
        QCOMPARE(readFile(plain[i]), contents[i]);
    // away's pad is used up, and the decoy both.txt.otp is left, which shows it was not taken.
    QCOMPARE(fileNames(padFolder), QStringList {QStringLiteral("both.txt.otp")});
    QVERIFY(runIsOver(*window));
}

// Two cipher files of one name, neither with its pad beside it, would both take
// the one pad of that name in the pad folder: one of them with a pad not its
// own, which would cost it its cipher file. Nothing starts; both are named.
void TestRuns::cipherFilesSharingAPadInTheFolderStartNothing()
{
    const QString padFolder = QDir(home->path()).filePath(QStringLiteral("pads"));
    QVERIFY(QDir().mkpath(padFolder));
    QVERIFY(QDir().mkpath(path(QStringLiteral("2023"))) && QDir().mkpath(path(QStringLiteral("2024"))));
    const QStringList plain = {path(QStringLiteral("2023/tax.pdf")), path(QStringLiteral("2024/tax.pdf"))};
    QVERIFY(writeFile(plain[0], sampleBytes(4000, 71)));
    QVERIFY(writeFile(plain[1], sampleBytes(4000, 72)));
    // The last argument places the first file's pad in the pad folder as tax.pdf.otp.
    QVERIFY(
        encryptPaths({plain[0]}, std::nullopt, nullptr, QString(), {padFolder + QStringLiteral("/tax.pdf.otp")}).ok());
    encryptDirectly({plain[1]});
    QVERIFY(QFile::remove(plain[1] + QStringLiteral(".otp"))); // its pad is elsewhere, or lost
    // The settings file is written after the direct encryption and is read by the restarted
    // window.
    QVERIFY(writeSettingsFile(settingsWithPadFolder(padFolder)));
    restartWindow();
    const QMap<QString, QByteArray> before = snapshot(files->path());
    const QMap<QString, QByteArray> padsBefore = snapshot(padFolder);
    const QStringList ciphers = {plain[0] + QStringLiteral(".crypt"), plain[1] + QStringLiteral(".crypt")};
    list(window->lsInputFilesDec, ciphers);
    window->tabWidget->setCurrentIndex(1);

    QTest::mouseClick(window->btnDecrypt, Qt::LeftButton);

    // Nothing starts. The clash heading names the folder, followed by both cipher files.
    QCOMPARE(shownLog(window->txtDecryptionResult),
        plainLog({message("trErrorDecPadNamesClash").arg(padFolder.toHtmlEscaped()), ciphers[0], ciphers[1]}));
    QVERIFY(snapshot(files->path()) == before);
    // The shared pad is untouched, as is every file in both folders.
    QVERIFY(snapshot(padFolder) == padsBefore);
    QCOMPARE(listed(window->lsInputFilesDec), ciphers);
    QVERIFY(runIsOver(*window));
}

QTEST_MAIN(TestRuns)
#include "tst_runs.moc"
