// Runs that do not end on their own: the stop button, closing the window
// during a run, and the offer at start-up to finish a batch that an earlier
// Tarvel left interrupted.
#include "config/serviceaddresses.h"
#include "crypt/crypt.h"
#include "crypt/journal.h"
#include "crypt/parts.h"
#include "crypt/runhook.h"
#include "gui/countedtexts.h"
#include "gui/interruptedoffer.h"
#include "gui/mainwindow.h"
#include "gui/windowfit.h"
#include "tests/support/homefixture.h"
#include "tests/support/killedbatch.h"
#include "tests/support/stdoutcapture.h"
#include "windowtestkit.h"

#include <QAbstractButton>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <atomic>
#include <optional>

Q_DECLARE_METATYPE(Language)
Q_DECLARE_METATYPE(OfferAnswer)
Q_DECLARE_METATYPE(RunPoint)

namespace {

using Question = MainWindow::Question;

QByteArray digest(const QString &path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return QByteArray();
    return hash.result();
}

// What the outputs of an encrypted file hold: the plaintext again.
QByteArray decryptedFromOutputs(const QString &plain)
{
    return xorBytes(readFile(plain + QStringLiteral(".crypt")), readFile(plain + QStringLiteral(".otp")));
}

// The id of the batch that leaveInterruptedRecord leaves behind.
const QString INTERRUPTED_ID = QStringLiteral("0123456789abcdef");

// Where that batch wrote the output of the given role of the file at index.
QString interruptedPrivatePath(const QString &base, int index, const QString &role)
{
    return privatePath(base, INTERRUPTED_ID, index, std::nullopt, role);
}

// The record that a batch over paths keeps of itself, as an interrupted one
// leaves it behind: with the identities of the outputs that are complete now.
JournalRecord recordOf(bool encrypting, const QStringList &paths)
{
    JournalRecord record;
    record.id = INTERRUPTED_ID;
    record.encrypting = encrypting;
    for (int i = 0; i < paths.size(); ++i) {
        const QString &path = paths.at(i);
        JournalFile file;
        const QString base = encrypting ? path : plaintextPath(path);
        const QStringList roles = encrypting ? QStringList {QStringLiteral("otp"), QStringLiteral("crypt")}
                                             : QStringList {QStringLiteral("plain")};
        if (encrypting) {
            file.inputs = QStringList {path};
            file.outputs = QStringList {path + QStringLiteral(".otp"), path + QStringLiteral(".crypt")};
        } else {
            file.inputs = QStringList {path, plaintextPath(path) + QStringLiteral(".otp")};
            file.outputs = QStringList {plaintextPath(path)};
        }
        for (const QString &role : roles)
            file.leftovers << interruptedPrivatePath(base, i, role);
        for (const QString &output : qAsConst(file.outputs)) {
            if (QFileInfo::exists(output))
                file.identities << identityOf(stateThroughDescriptor(output));
        }
        if (file.identities.size() != file.outputs.size())
            file.identities.clear();
        record.files << file;
    }
    return record;
}

// Leaves the record in the state folder with its lock free, as a batch that
// was killed does.
bool leaveInterruptedRecord(const JournalRecord &record)
{
    const QDir folder(journalFolder());
    return QDir().mkpath(folder.path())
        && writeFile(folder.filePath(QStringLiteral("20240101-000000000-0123456789ab.json")), record.toJson())
        && writeFile(folder.filePath(QStringLiteral("20240101-000000000-0123456789ab.lock")), QByteArray());
}

QStringList recordsInStateFolder()
{
    return QDir(journalFolder()).entryList({QStringLiteral("*.json")}, QDir::Files);
}

QList<InterruptedBatch> noInterruptedBatches()
{
    return {};
}

// A path as long as a deep folder of a real user's makes it.
QString longPath(int index)
{
    return QStringLiteral("/home/anna/Dokumente/Projekte/Archiv 2024/Unterlagen für die Steuererklärung und andere "
                          "Ordner mit langen Namen/Belege/Beleg Nummer %1 vom Finanzamt.pdf")
        .arg(index, 5, 10, QLatin1Char('0'));
}

} // namespace

class TestStopAndResume : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void stopMidway_data();
    void stopMidway();
    void stopDuringQuantumWait();
    void closeWhileBusy_data();
    void closeWhileBusy();
    void offerAtStartUp_data();
    void offerAtStartUp();
    void offerListsEveryFile();
    void offerComesOnceForTheOldestBatch();
    void offerDialogSpeaksTheWindowsLanguage_data();
    void offerDialogSpeaksTheWindowsLanguage();
    void offerDialogFitsSmallScreens_data();
    void offerDialogFitsSmallScreens();
    void offerFinishesAnInterruptedBatch_data();
    void offerFinishesAnInterruptedBatch();
    void offerFinishesARunWithPadsElsewhere_data();
    void offerFinishesARunWithPadsElsewhere();
    void offerDeclinedComesAgainAtTheNextStart();
    void forgetLeavesTheFilesAsTheyWere_data();
    void forgetLeavesTheFilesAsTheyWere();
    void goneCipherFileNeedsNoPad();

private:
    QString path(const QString &name) const { return QDir(files->path()).filePath(name); }
    QString message(const char *label) const { return labelText(*window, label); }
    // A window that is not shown yet; its offer finds no batch unless a test says otherwise.
    void openWindow(
        Language language = Language::GERMAN, const ServiceAddresses &addresses = builtInServiceAddresses());
    // Shows the window and lets its event loop turn once: the offer comes then,
    // and a run it starts is over when this returns.
    void showAndSettle();
    // Records each question and answers it.
    void answerQuestions(bool answer);
    // Records each offer and answers it.
    void answerOffers(OfferAnswer answer);
    // Clicks a button on the user interface thread from a batch's thread, and
    // waits until it has been clicked.
    void clickFromBatch(QAbstractButton *button);

    std::optional<HomeFixture> home;
    QTemporaryDir *files = nullptr;
    QTemporaryDir *stateHome = nullptr;
    QByteArray previousStateHome;
    MainWindow *window = nullptr;
    QList<Question> questions;
    QList<InterruptedOffer> offers;
};

void TestStopAndResume::initTestCase()
{
    setUpWindowTests();
}

void TestStopAndResume::init()
{
    home.emplace();
    files = new QTemporaryDir;
    stateHome = new QTemporaryDir;
    QVERIFY(home->isValid() && files->isValid() && stateHome->isValid());
    // Records of interrupted batches are the test's own.
    previousStateHome = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", stateHome->path().toLocal8Bit());
    questions.clear();
    offers.clear();
}

void TestStopAndResume::cleanup()
{
    setRunHook(RunHook());
    delete window;
    window = nullptr;
    if (previousStateHome.isNull())
        qunsetenv("XDG_STATE_HOME");
    else
        qputenv("XDG_STATE_HOME", previousStateHome);
    delete stateHome;
    stateHome = nullptr;
    delete files;
    files = nullptr;
    home.reset();
}

void TestStopAndResume::openWindow(Language language, const ServiceAddresses &addresses)
{
    delete window;
    window = new MainWindow(configFor(language), addresses);
    window->setRunTimings(shortRunTimings());
    window->interruptedBatches = noInterruptedBatches;
    window->answerOffer = [this](const InterruptedOffer &offer) {
        offers.append(offer);
        return OfferAnswer::LATER;
    };
}

void TestStopAndResume::showAndSettle()
{
    window->show();
    QCoreApplication::processEvents();
}

void TestStopAndResume::answerQuestions(bool answer)
{
    window->ask = [this, answer](const Question &question) {
        questions.append(question);
        return answer;
    };
}

void TestStopAndResume::answerOffers(OfferAnswer answer)
{
    window->answerOffer = [this, answer](const InterruptedOffer &offer) {
        offers.append(offer);
        return answer;
    };
}

void TestStopAndResume::clickFromBatch(QAbstractButton *button)
{
    QMetaObject::invokeMethod(
        button, [button] { QTest::mouseClick(button, Qt::LeftButton); }, Qt::BlockingQueuedConnection);
}

void TestStopAndResume::stopMidway_data()
{
    QTest::addColumn<bool>("encrypting");
    QTest::newRow("encryption") << true;
    QTest::newRow("decryption") << false;
}

// Stop while the split file is being read: it is left as it was; the small
// files are finished or left, as far as they had got, and the log says which.
void TestStopAndResume::stopMidway()
{
    QFETCH(bool, encrypting);
    openWindow();
    showAndSettle();

    const QStringList plain = {
        path(QStringLiteral("small one.txt")), path(QStringLiteral("big.iso")), path(QStringLiteral("small two.txt"))};
    const QByteArray one = sampleBytes(40000, 1);
    const QByteArray two = sampleBytes(3, 2);
    QVERIFY(writeFile(plain[0], one));
    QVERIFY(writeSparseFile(plain[1], MAX_PART_SIZE + 1));
    QVERIFY(writeFile(plain[2], two));
    QStringList entries = plain;
    if (!encrypting) {
        QVERIFY(encryptPaths(plain).ok());
        for (QString &entry : entries)
            entry += QStringLiteral(".crypt");
    }
    // What stays of the split file: its plaintext, or its cipher and pad.
    const QStringList bigFiles = encrypting
        ? QStringList {plain[1]}
        : QStringList {plain[1] + QStringLiteral(".crypt"), plain[1] + QStringLiteral(".otp")};
    QList<QByteArray> bigDigests;
    for (const QString &big : bigFiles)
        bigDigests << digest(big);

    QAbstractButton *stop = encrypting ? window->btnStopEnc : window->btnStopDec;
    bool enabledBefore = false;
    bool enabledAfter = true;
    const QString bigInput = encrypting ? plain[1] : plain[1] + QStringLiteral(".crypt");
    std::atomic<bool> clicked {false};
    setRunHook([&](RunPoint point, const QString &path) {
        if (point != RunPoint::FIRST_BLOCK_READ || path != bigInput || clicked.exchange(true))
            return;
        QMetaObject::invokeMethod(
            stop,
            [&] {
                enabledBefore = stop->isEnabled() && stop->isVisible();
                QTest::mouseClick(stop, Qt::LeftButton);
                enabledAfter = stop->isEnabled();
            },
            Qt::BlockingQueuedConnection);
    });
    QListWidget *list = encrypting ? window->lsInputFilesEnc : window->lsInputFilesDec;
    window->tabWidget->setCurrentWidget(encrypting ? window->tabEncrypt : window->tabDecrypt);
    for (const QString &entry : qAsConst(entries))
        list->addItem(entry);
    QTest::mouseClick(encrypting ? window->btnEncrypt : window->btnDecrypt, Qt::LeftButton);

    QVERIFY(enabledBefore);
    QVERIFY(!enabledAfter);
    // A small file is done when its input has gone.
    QStringList done;
    QStringList left;
    for (const QString &entry : qAsConst(entries))
        (entry != entries[1] && !QFileInfo::exists(entry) ? done : left) << entry;
    QStringList expected {message("trInfoLetsGo"), message(encrypting ? "trInfoStartingEnc" : "trStartingDec"),
        message("trInfoStopping")};
    if (!done.isEmpty())
        expected << message(encrypting ? "trInfoEncStoppedDone" : "trInfoDecStoppedDone") << done;
    expected << message("trInfoStoppedLeft") << left
             << runCountLine(
                    encrypting ? RunCount::ENCRYPTION_STOPPED : RunCount::DECRYPTION_STOPPED, int(done.size()), 3);
    if (encrypting && !done.isEmpty())
        expected << message("trInfoAfterSuccess");
    QCOMPARE(shownLog(encrypting ? window->txtEncryptionResult : window->txtDecryptionResult), plainLog(expected));
    QCOMPARE(listed(list), left);
    QVERIFY(runIsOver(*window));

    // The split file is as it was, with nothing of the run beside it.
    for (int i = 0; i < bigFiles.size(); ++i)
        QCOMPARE(digest(bigFiles[i]), bigDigests[i]);
    QStringList names;
    for (const QString &big : bigFiles)
        names << QFileInfo(big).fileName();
    for (const int small : {0, 2}) {
        const QString name = QFileInfo(plain[small]).fileName();
        const QByteArray &content = small == 0 ? one : two;
        if (!done.contains(entries[small])) {
            names << QFileInfo(entries[small]).fileName();
            if (!encrypting)
                names << name + QStringLiteral(".otp");
            QCOMPARE(encrypting ? readFile(plain[small]) : decryptedFromOutputs(plain[small]), content);
        } else if (encrypting) {
            names << name + QStringLiteral(".crypt") << name + QStringLiteral(".otp");
            QCOMPARE(decryptedFromOutputs(plain[small]), content);
        } else {
            names << name;
            QCOMPARE(readFile(plain[small]), content);
        }
    }
    names.sort();
    QCOMPARE(fileNames(files->path()), names);
    // A stopped run stays on record only for the same list run again: the
    // next start offers nothing.
    QCOMPARE(recordsInStateFolder().size(), 1);
    QCOMPARE(findInterruptedBatches().size(), 0);
    openWindow();
    window->interruptedBatches = findInterruptedBatches;
    showAndSettle();
    QCOMPARE(offers.size(), 0);
    QCOMPARE(window->lsInputFilesEnc->count() + window->lsInputFilesDec->count(), 0);

    // The same list again counts the files finished before the stop as done.
    window->tabWidget->setCurrentWidget(encrypting ? window->tabEncrypt : window->tabDecrypt);
    QListWidget *again = encrypting ? window->lsInputFilesEnc : window->lsInputFilesDec;
    for (const QString &entry : qAsConst(entries))
        again->addItem(entry);
    setRunHook(RunHook());
    QTest::mouseClick(encrypting ? window->btnEncrypt : window->btnDecrypt, Qt::LeftButton);
    const QString log = shownLog(encrypting ? window->txtEncryptionResult : window->txtDecryptionResult);
    QVERIFY2(log.contains(plainLog({message(encrypting ? "trSuccessEnc" : "trSuccessDec")})), qPrintable(log));
    QCOMPARE(recordsInStateFolder(), QStringList());
    if (encrypting) {
        QCOMPARE(decryptedFromOutputs(plain[0]), one);
        QCOMPARE(decryptedFromOutputs(plain[2]), two);
    } else {
        QCOMPARE(readFile(plain[0]), one);
        QCOMPARE(readFile(plain[2]), two);
    }
}

// The stop cuts the quantum request short: nothing is encrypted and the list stays.
void TestStopAndResume::stopDuringQuantumWait()
{
    ServerThread server;
    QVERIFY(server.started());
    AnswerGate gate; // never opened before the run has ended
    server.call([&gate](LocalHttpsServer &s) {
        s.setResponder("/API/jsonI.php", gate.holding(LocalHttpsServer::Answer::text("busy", 503)));
    });
    ServiceAddresses addresses = quantumServiceAt(server.baseUrl());
    addresses.quantumTimeoutMs = 120000;
    openWindow(Language::GERMAN, addresses);
    showAndSettle();
    const QString plain = path(QStringLiteral("letter.txt"));
    QVERIFY(writeFile(plain, "Dear Anna"));
    window->lsInputFilesEnc->addItem(plain);
    QTest::mouseClick(window->rbANU, Qt::LeftButton);

    // Pressed once the bar has crept a little: the wait has gone on for some polls.
    QTimer presser;
    connect(&presser, &QTimer::timeout, this, [this] {
        if (window->stackEnc->currentIndex() == 1 && window->prgEnc->value() >= 2 && window->btnStopEnc->isEnabled())
            QTest::mouseClick(window->btnStopEnc, Qt::LeftButton);
    });
    presser.start(0);
    QElapsedTimer clock;
    clock.start();
    StdoutCapture capture(stderr); // a request cut short failed in nothing: it prints nothing
    QTest::mouseClick(window->btnEncrypt, Qt::LeftButton);
    QCOMPARE(capture.finish(), QByteArray());
    presser.stop();

    QVERIFY2(clock.elapsed() < addresses.quantumTimeoutMs / 2, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(shownLog(window->txtEncryptionResult),
        plainLog({message("trInfoLetsGo"), message("trRetrievingANUData"), message("trInfoStopping"),
            message("trInfoStoppedBeforeEnc")}));
    QCOMPARE(listed(window->lsInputFilesEnc), QStringList {plain});
    QCOMPARE(fileNames(files->path()), QStringList {QStringLiteral("letter.txt")});
    QCOMPARE(readFile(plain), QByteArray("Dear Anna"));
    QVERIFY(window->rbANU->isChecked());
    QVERIFY(runIsOver(*window));
}

void TestStopAndResume::closeWhileBusy_data()
{
    QTest::addColumn<bool>("stopAndClose");
    QTest::newRow("stop and close") << true;
    QTest::newRow("keep running") << false;
}

// Closing during a run asks. Stopping closes the window once the run has
// reported; a second attempt meanwhile asks nothing more. Keeping it running
// changes nothing.
void TestStopAndResume::closeWhileBusy()
{
    QFETCH(bool, stopAndClose);
    openWindow();
    showAndSettle();
    answerQuestions(stopAndClose);

    QStringList plain;
    QList<QByteArray> contents;
    for (int i = 0; i < 3; ++i) {
        plain << path(QStringLiteral("file %1.bin").arg(i));
        contents << sampleBytes(200000, 10 + i);
        QVERIFY(writeFile(plain.last(), contents.last()));
        window->lsInputFilesEnc->addItem(plain.last());
    }
    // The file whose first block was read first is the one in hand when the user closes.
    std::atomic<bool> closed {false};
    QString inHand;
    setRunHook([&](RunPoint point, const QString &file) {
        if (point != RunPoint::FIRST_BLOCK_READ || closed.exchange(true))
            return;
        inHand = file;
        QMetaObject::invokeMethod(
            window,
            [&] {
                window->close();
                if (stopAndClose)
                    window->close();
            },
            Qt::BlockingQueuedConnection);
    });
    QTest::mouseClick(window->btnEncrypt, Qt::LeftButton);

    QCOMPARE(questions.size(), 1);
    QCOMPARE(questions[0].title, message("trCloseWhileBusyTitle"));
    QCOMPARE(questions[0].text, message("trCloseWhileBusyQuestion"));
    QCOMPARE(questions[0].yes, message("trStopAndClose"));
    QCOMPARE(questions[0].no, message("trKeepRunning"));
    QVERIFY(!questions[0].yesIsDefault);
    QVERIFY(runIsOver(*window));
    QCOMPARE(recordsInStateFolder().size(), stopAndClose ? 1 : 0);
    QCOMPARE(findInterruptedBatches().size(), 0); // the user's own stop is never offered
    const QString shown = shownLog(window->txtEncryptionResult);

    if (!stopAndClose) {
        QVERIFY(window->isVisible());
        QCOMPARE(shown,
            plainLog({message("trInfoLetsGo"), message("trInfoStartingEnc"), message("trSuccessEnc"),
                message("trInfoAfterSuccess")}));
        for (int i = 0; i < plain.size(); ++i)
            QCOMPARE(decryptedFromOutputs(plain[i]), contents[i]);
        return;
    }

    // Closed once the report was in the log. Each file is done or as it was;
    // the one in hand was left.
    QVERIFY(!window->isVisible());
    QVERIFY2(
        shown.startsWith(plainLog({message("trInfoLetsGo"), message("trInfoStartingEnc"), message("trInfoStopping")})),
        qPrintable(shown));
    QVERIFY(plain.contains(inHand));
    QCOMPARE(readFile(inHand), contents[plain.indexOf(inHand)]);
    QStringList done;
    QStringList names;
    for (int i = 0; i < plain.size(); ++i) {
        if (QFile::exists(plain[i])) {
            QCOMPARE(readFile(plain[i]), contents[i]);
            names << QFileInfo(plain[i]).fileName();
        } else {
            QCOMPARE(decryptedFromOutputs(plain[i]), contents[i]);
            done << plain[i];
            names << QFileInfo(plain[i]).fileName() + QStringLiteral(".crypt")
                  << QFileInfo(plain[i]).fileName() + QStringLiteral(".otp");
        }
    }
    names.sort();
    QCOMPARE(fileNames(files->path()), names);
    QVERIFY2(shown.contains(plainLog({runCountLine(RunCount::ENCRYPTION_STOPPED, done.size(), 3)})), qPrintable(shown));
    QCOMPARE(listed(window->lsInputFilesEnc).size(), 3 - done.size());
}

void TestStopAndResume::offerAtStartUp_data()
{
    QTest::addColumn<bool>("encrypting");
    QTest::addColumn<OfferAnswer>("answer");
    QTest::newRow("encryption, finish now") << true << OfferAnswer::FINISH_NOW;
    QTest::newRow("encryption, later") << true << OfferAnswer::LATER;
    QTest::newRow("encryption, forget") << true << OfferAnswer::FORGET;
    QTest::newRow("decryption, finish now") << false << OfferAnswer::FINISH_NOW;
    QTest::newRow("decryption, later") << false << OfferAnswer::LATER;
    QTest::newRow("decryption, forget") << false << OfferAnswer::FORGET;
}

// Finishing now lists the batch's files on its tab and starts the run there,
// an encryption with the system's generator whatever the source chosen;
// later and forget leave the files as they were.
void TestStopAndResume::offerAtStartUp()
{
    QFETCH(bool, encrypting);
    QFETCH(OfferAnswer, answer);

    const QStringList plain = {path(QStringLiteral("a.txt")), path(QStringLiteral("b.txt"))};
    QVERIFY(writeFile(plain[0], "first"));
    QVERIFY(writeFile(plain[1], "second"));
    InterruptedBatch batch {encrypting, plain, {}};
    if (!encrypting) {
        QVERIFY(encryptPaths(plain).ok());
        batch.paths = QStringList {plain[0] + QStringLiteral(".crypt"), plain[1] + QStringLiteral(".crypt")};
        batch.otpPaths = QStringList {plain[0] + QStringLiteral(".otp"), plain[1] + QStringLiteral(".otp")};
    }
    const QMap<QString, QByteArray> before = snapshot(files->path());

    // A quantum service that is not there: asked, it would fail the run.
    openWindow(Language::GERMAN, quantumServiceAt(LocalHttpsServer::localUrl(LocalHttpsServer::closedPort())));
    window->interruptedBatches = [batch] { return QList<InterruptedBatch> {batch}; };
    window->rbANU->click();
    window->tabWidget->setCurrentWidget(encrypting ? window->tabDecrypt : window->tabEncrypt);
    answerOffers(answer);
    QVERIFY(window->lsInputFilesEnc->count() == 0 && window->lsInputFilesDec->count() == 0);
    showAndSettle();

    QCOMPARE(offers.size(), 1);
    QCOMPARE(offers[0].title, message("trInterruptedTitle"));
    QCOMPARE(offers[0].finishNow, message("trFinishNow"));
    QCOMPARE(offers[0].later, message("trFinishLater"));
    QCOMPARE(offers[0].forget, message("trForget"));
    QCOMPARE(offers[0].question, message(encrypting ? "trInterruptedEncAsk" : "trInterruptedDecAsk"));
    QVERIFY(runIsOver(*window));
    QVERIFY(window->rbANU->isChecked());
    QTextEdit *log = encrypting ? window->txtEncryptionResult : window->txtDecryptionResult;
    QWidget *tab = encrypting ? window->tabEncrypt : window->tabDecrypt;
    if (answer != OfferAnswer::FINISH_NOW) {
        QVERIFY(snapshot(files->path()) == before);
        QCOMPARE(window->lsInputFilesEnc->count() + window->lsInputFilesDec->count(), 0);
        if (answer == OfferAnswer::LATER) {
            QVERIFY(window->txtEncryptionResult->document()->isEmpty());
            QVERIFY(window->txtDecryptionResult->document()->isEmpty());
            QCOMPARE(window->tabWidget->currentWidget(), encrypting ? window->tabDecrypt : window->tabEncrypt);
        } else {
            QCOMPARE(shownLog(log), plainLog({message("trInfoForgotten")}));
            QCOMPARE(window->tabWidget->currentWidget(), tab);
        }
        return;
    }

    QCOMPARE(window->tabWidget->currentWidget(), tab);
    if (encrypting) {
        QCOMPARE(shownLog(log),
            plainLog({message("trInfoLetsGo"), message("trInfoStartingEnc"), message("trSuccessEnc"),
                message("trInfoAfterSuccess")}));
        QCOMPARE(decryptedFromOutputs(plain[0]), QByteArray("first"));
        QCOMPARE(decryptedFromOutputs(plain[1]), QByteArray("second"));
        QVERIFY(!QFile::exists(plain[0]) && !QFile::exists(plain[1]));
    } else {
        QCOMPARE(shownLog(log), plainLog({message("trInfoLetsGo"), message("trStartingDec"), message("trSuccessDec")}));
        QCOMPARE(fileNames(files->path()), QStringList({QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
        QCOMPARE(readFile(plain[0]), QByteArray("first"));
        QCOMPARE(readFile(plain[1]), QByteArray("second"));
    }
    QCOMPARE(window->lsInputFilesEnc->count() + window->lsInputFilesDec->count(), 0);
}

// The offer names every file as the system writes paths, and how many there
// are with the locale's digit grouping.
void TestStopAndResume::offerListsEveryFile()
{
    QStringList paths;
    for (int i = 0; i < 1200; ++i)
        paths << QStringLiteral("/data/<b>%1</b> & co.txt").arg(i);
    openWindow(Language::ENGLISH);
    window->interruptedBatches = [paths] { return QList<InterruptedBatch> {{true, paths, {}}}; };
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    answerOffers(OfferAnswer::LATER);
    showAndSettle();
    QLocale::setDefault(previous);

    QCOMPARE(offers.size(), 1);
    QStringList shown;
    for (const QString &path : paths)
        shown << QDir::toNativeSeparators(path);
    QCOMPARE(offers[0].paths, shown);
    QCOMPARE(offers[0].intro, message("trInterruptedEncFiles").arg(QStringLiteral("1.200")));
    QVERIFY(offers[0].intro.startsWith(QStringLiteral("Tarvel was interrupted while it was encrypting")));
}

// Of several interrupted batches the oldest is offered; the window asks once
// in its life, however often it is shown.
void TestStopAndResume::offerComesOnceForTheOldestBatch()
{
    const InterruptedBatch oldest {
        false, {QStringLiteral("/data/old.txt.crypt")}, {QStringLiteral("/data/old.txt.otp")}};
    const InterruptedBatch newer {true, {QStringLiteral("/data/new.txt")}, {}};
    openWindow();
    int asked = 0;
    window->interruptedBatches = [&asked, oldest, newer] {
        ++asked;
        return QList<InterruptedBatch> {oldest, newer};
    };
    answerOffers(OfferAnswer::LATER);
    showAndSettle();
    window->hide();
    showAndSettle();

    QCOMPARE(asked, 1);
    QCOMPARE(offers.size(), 1);
    QCOMPARE(offers[0].paths, QStringList {QDir::toNativeSeparators(QStringLiteral("/data/old.txt.crypt"))});
    QCOMPARE(offers[0].intro, message("trInterruptedDecFiles").arg(1));
}

void TestStopAndResume::offerDialogSpeaksTheWindowsLanguage_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<int>("key");
    QTest::newRow("German, Escape") << Language::GERMAN << int(Qt::Key_Escape);
    QTest::newRow("English, Escape") << Language::ENGLISH << int(Qt::Key_Escape);
    QTest::newRow("German, Enter") << Language::GERMAN << int(Qt::Key_Return);
    QTest::newRow("English, Enter on the keypad") << Language::ENGLISH << int(Qt::Key_Enter);
}

// The offer comes in a dialog of the window's language, with buttons of its
// own. Neither Escape nor Enter starts a run or forgets anything: both answer
// "later", whichever button has the focus.
void TestStopAndResume::offerDialogSpeaksTheWindowsLanguage()
{
    QFETCH(Language, language);
    QFETCH(int, key);
    const QString plain = path(QStringLiteral("a.txt"));
    QVERIFY(writeFile(plain, "text"));
    QVERIFY(leaveInterruptedRecord(recordOf(true, {plain})));
    openWindow(language);
    window->answerOffer = [this](const InterruptedOffer &offer) {
        // The window's own dialog, as the program has it.
        offers.append(offer);
        InterruptedOfferDialog dialog(offer, window);
        return dialog.exec() == QDialog::Accepted ? dialog.answer() : OfferAnswer::LATER;
    };
    window->interruptedBatches = findInterruptedBatches;

    struct Seen
    {
        QString title;
        QString intro;
        QString question;
        QStringList listed;
        QStringList buttons;
        QStringList defaults;
        OfferAnswer answer = OfferAnswer::FINISH_NOW;
    };
    std::optional<Seen> seen;
    ModalAnswerer answerer("InterruptedOfferDialog", [&seen, key](QWidget *widget) {
        auto *dialog = qobject_cast<InterruptedOfferDialog *>(widget);
        Seen what;
        what.title = dialog->windowTitle();
        what.intro = dialog->intro->text();
        what.question = dialog->question->text();
        for (int row = 0; row < dialog->list->count(); ++row)
            what.listed << dialog->list->item(row)->text();
        for (const QPushButton *button : {dialog->finishNow, dialog->forget, dialog->later}) {
            what.buttons << button->text();
            if (button->isDefault() || button->autoDefault())
                what.defaults << button->text();
        }
        dialog->finishNow->setFocus(); // Enter must not take the focused button
        QTest::keyClick(dialog, Qt::Key(key));
        what.answer = dialog->answer();
        seen = what;
        if (dialog->isVisible())
            dialog->reject();
    });
    answerer.start();
    showAndSettle();
    answerer.stop();

    QVERIFY(seen);
    QCOMPARE(seen->title, message("trInterruptedTitle"));
    QCOMPARE(seen->title,
        language == Language::GERMAN ? QStringLiteral("Unterbrochener Lauf") : QStringLiteral("Interrupted run"));
    QCOMPARE(seen->intro, message("trInterruptedEncFiles").arg(1));
    QCOMPARE(seen->question, message("trInterruptedEncAsk"));
    QCOMPARE(seen->listed, QStringList {QDir::toNativeSeparators(plain)});
    QCOMPARE(seen->buttons, QStringList({message("trFinishNow"), message("trForget"), message("trFinishLater")}));
    QCOMPARE(seen->defaults, QStringList {message("trFinishLater")});
    QCOMPARE(seen->answer, OfferAnswer::LATER);
    // Nothing was listed, started or forgotten.
    QCOMPARE(window->lsInputFilesEnc->count(), 0);
    QCOMPARE(readFile(plain), QByteArray("text"));
    QCOMPARE(recordsInStateFolder().size(), 1);
}

void TestStopAndResume::offerDialogFitsSmallScreens_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("longPaths");
    QTest::newRow("German, one file") << Language::GERMAN << 1 << false;
    QTest::newRow("German, 20,000 long paths") << Language::GERMAN << 20000 << true;
    QTest::newRow("English, 20,000 long paths") << Language::ENGLISH << 20000 << true;
    QTest::newRow("English, 20,000 short paths") << Language::ENGLISH << 20000 << false;
}

// However many files the offer lists and however long their paths, its frame
// fits a 1366 × 768 screen at twice the size (683 × 384, less a panel), with
// its buttons and at least five lines of the list; the list scrolls.
void TestStopAndResume::offerDialogFitsSmallScreens()
{
    QFETCH(Language, language);
    QFETCH(int, count);
    QFETCH(bool, longPaths);
    openWindow(language);
    InterruptedBatch batch;
    for (int i = 0; i < count; ++i)
        batch.paths << (longPaths ? longPath(i) : QStringLiteral("/d/%1.txt").arg(i));
    std::optional<QSize> minimum;
    std::optional<QMargins> frame;
    int listMinimum = 0;
    int line = 0;
    bool buttonsShown = false;
    window->interruptedBatches = [batch] { return QList<InterruptedBatch> {batch}; };
    window->answerOffer = [&](const InterruptedOffer &offer) {
        InterruptedOfferDialog dialog(offer, window);
        minimum = dialog.minimumSizeHint();
        frame = estimatedFrame(&dialog);
        listMinimum = dialog.list->minimumHeight();
        line = dialog.list->fontMetrics().lineSpacing();
        placeOnScreen(&dialog, window);
        dialog.show();
        QCoreApplication::processEvents();
        buttonsShown = dialog.rect().contains(dialog.later->geometry())
            && dialog.rect().contains(dialog.finishNow->geometry())
            && dialog.rect().contains(dialog.forget->geometry());
        return OfferAnswer::LATER;
    };
    showAndSettle();

    QVERIFY(minimum && frame);
    const QRect available(0, 0, 683, 366);
    QVERIFY2(available.size().expandedTo(minimum->grownBy(*frame)) == available.size(),
        qPrintable(QStringLiteral("%1x%2").arg(minimum->width()).arg(minimum->height())));
    QVERIFY(listMinimum >= 5 * line);
    QVERIFY(buttonsShown);
}
void TestStopAndResume::offerFinishesAnInterruptedBatch_data()
{
    stopMidway_data();
}

// A batch killed part way, as its record in the state folder shows: one file
// finished, one with complete outputs beside its input, one not started (with
// a partial temporary output). Finishing it from the offer leaves every file
// done, and nothing of the run behind.
void TestStopAndResume::offerFinishesAnInterruptedBatch()
{
    QFETCH(bool, encrypting);
    const QStringList plain = {path(QStringLiteral("finished.txt")), path(QStringLiteral("published.txt")),
        path(QStringLiteral("waiting.txt"))};
    const QList<QByteArray> contents = {sampleBytes(5000, 21), sampleBytes(70000, 22), sampleBytes(100, 23)};
    for (int i = 0; i < plain.size(); ++i)
        QVERIFY(writeFile(plain[i], contents[i]));
    QStringList entries = plain;
    if (encrypting) {
        QVERIFY(encryptPaths(plain.mid(0, 2)).ok());
        QVERIFY(writeFile(plain[1], contents[1])); // outputs complete, plaintext not yet deleted
        QVERIFY(writeFile(interruptedPrivatePath(plain[2], 2, QStringLiteral("otp")), "partial"));
    } else {
        QVERIFY(encryptPaths(plain).ok());
        for (QString &entry : entries)
            entry += QStringLiteral(".crypt");
        QVERIFY(decryptPaths({entries[0]}, {plain[0] + QStringLiteral(".otp")}).ok());
        QVERIFY(writeFile(plain[1], contents[1])); // restored, cipher and pad not yet deleted
        QVERIFY(writeFile(interruptedPrivatePath(plain[2], 2, QStringLiteral("plain")), "partial"));
    }
    QVERIFY(leaveInterruptedRecord(recordOf(encrypting, entries)));
    QCOMPARE(recordsInStateFolder().size(), 1);

    openWindow();
    window->interruptedBatches = findInterruptedBatches; // as the program has it
    answerOffers(OfferAnswer::FINISH_NOW);
    showAndSettle();

    QCOMPARE(offers.size(), 1);
    if (encrypting) {
        QCOMPARE(shownLog(window->txtEncryptionResult),
            plainLog({message("trInfoLetsGo"), message("trInfoStartingEnc"), message("trSuccessEnc"),
                message("trInfoAfterSuccess")}));
        QStringList names;
        for (int i = 0; i < plain.size(); ++i) {
            QCOMPARE(decryptedFromOutputs(plain[i]), contents[i]);
            names << QFileInfo(plain[i]).fileName() + QStringLiteral(".crypt")
                  << QFileInfo(plain[i]).fileName() + QStringLiteral(".otp");
        }
        names.sort();
        QCOMPARE(fileNames(files->path()), names);
    } else {
        // The finished file's cipher and pad are gone: no pad is missing for it.
        QCOMPARE(shownLog(window->txtDecryptionResult),
            plainLog({message("trInfoLetsGo"), message("trStartingDec"), message("trSuccessDec")}));
        for (int i = 0; i < plain.size(); ++i)
            QCOMPARE(readFile(plain[i]), contents[i]);
        QCOMPARE(fileNames(files->path()),
            QStringList(
                {QStringLiteral("finished.txt"), QStringLiteral("published.txt"), QStringLiteral("waiting.txt")}));
    }
    QCOMPARE(window->lsInputFilesEnc->count() + window->lsInputFilesDec->count(), 0);
    QCOMPARE(recordsInStateFolder(), QStringList());
    QCOMPARE(findInterruptedBatches().size(), 0);
    QVERIFY(runIsOver(*window));
}

void TestStopAndResume::offerFinishesARunWithPadsElsewhere_data()
{
    QTest::addColumn<bool>("encrypting");
    QTest::addColumn<RunPoint>("point");
    QTest::newRow("encryption, outputs written") << true << RunPoint::JOBS_DONE;
    QTest::newRow("encryption, first output named") << true << RunPoint::OUTPUT_RENAMED;
    QTest::newRow("encryption, first input deleted") << true << RunPoint::INPUT_DELETED;
    QTest::newRow("decryption, outputs written") << false << RunPoint::JOBS_DONE;
    QTest::newRow("decryption, first input deleted") << false << RunPoint::INPUT_DELETED;
}

// A run killed while its pads went to a folder of their own (another medium)
// is finished from the offer with each pad where that run had it, although
// the window's key files go beside their files now.
void TestStopAndResume::offerFinishesARunWithPadsElsewhere()
{
    QFETCH(bool, encrypting);
    QFETCH(RunPoint, point);
    QTemporaryDir padDir;
    QVERIFY(padDir.isValid());
    const QString padFolder = padDir.path();
    const QStringList plain
        = {path(QStringLiteral("letter.txt")), path(QStringLiteral("scan.pdf")), path(QStringLiteral("photo.jpg"))};
    const QList<QByteArray> contents = {sampleBytes(5000, 61), sampleBytes(70000, 62), sampleBytes(100, 63)};
    QStringList pads;
    QStringList ciphers;
    for (int i = 0; i < plain.size(); ++i) {
        QVERIFY(writeFile(plain[i], contents[i]));
        pads << padFolder + QLatin1Char('/') + QFileInfo(plain[i]).fileName() + QStringLiteral(".otp");
        ciphers << plain[i] + QStringLiteral(".crypt");
    }
    if (!encrypting)
        QVERIFY(encryptPaths(plain, std::nullopt, nullptr, QString(), pads).ok());
    const QStringList listed = encrypting ? plain : ciphers;
    QVERIFY(runBatchUntilKilled(encrypting, point, 1, listed, QString(), padFolder));
    QCOMPARE(findInterruptedBatches().size(), 1);

    openWindow();
    window->interruptedBatches = findInterruptedBatches;
    answerOffers(OfferAnswer::FINISH_NOW);
    showAndSettle();

    QCOMPARE(offers.size(), 1);
    QStringList names;
    if (encrypting) {
        QCOMPARE(shownLog(window->txtEncryptionResult),
            plainLog({message("trInfoLetsGo"), message("trInfoStartingEnc"),
                message("trSuccessEncPadFolder").arg(padFolder.toHtmlEscaped()),
                message("trInfoAfterSuccessPadFolder")}));
        for (int i = 0; i < plain.size(); ++i)
            QCOMPARE(xorBytes(readFile(ciphers[i]), readFile(pads[i])), contents[i]);
        for (const QString &cipher : ciphers)
            names << QFileInfo(cipher).fileName();
        QStringList padNames;
        for (const QString &pad : pads)
            padNames << QFileInfo(pad).fileName();
        padNames.sort();
        QCOMPARE(fileNames(padFolder), padNames);
    } else {
        QCOMPARE(shownLog(window->txtDecryptionResult),
            plainLog({message("trInfoLetsGo"), message("trStartingDec"), message("trSuccessDec")}));
        for (int i = 0; i < plain.size(); ++i) {
            QCOMPARE(readFile(plain[i]), contents[i]);
            names << QFileInfo(plain[i]).fileName();
        }
        QCOMPARE(fileNames(padFolder), QStringList());
    }
    names.sort();
    QCOMPARE(fileNames(files->path()), names);
    QCOMPARE(window->lsInputFilesEnc->count() + window->lsInputFilesDec->count(), 0);
    QCOMPARE(recordsInStateFolder(), QStringList());
    QVERIFY(runIsOver(*window));
}

// "Later" keeps the record and the files; the next start offers the batch again.
void TestStopAndResume::offerDeclinedComesAgainAtTheNextStart()
{
    const QString plain = path(QStringLiteral("notes.txt"));
    QVERIFY(writeFile(plain, "notes"));
    QVERIFY(leaveInterruptedRecord(recordOf(true, {plain})));
    const QMap<QString, QByteArray> before = snapshot(files->path());

    for (int start = 0; start < 2; ++start) {
        openWindow();
        window->interruptedBatches = findInterruptedBatches;
        answerOffers(OfferAnswer::LATER);
        showAndSettle();
        QCOMPARE(offers.size(), start + 1);
        QCOMPARE(offers.last().paths, QStringList {QDir::toNativeSeparators(plain)});
    }
    QVERIFY(snapshot(files->path()) == before);
    QCOMPARE(recordsInStateFolder().size(), 1);
}

void TestStopAndResume::forgetLeavesTheFilesAsTheyWere_data()
{
    stopMidway_data();
}

// A batch killed part way (one file done, one with complete outputs beside
// its input, one with a partial output under its private name), forgotten:
// only the partial output goes, with the record; every other file is as it
// was, and the next start offers nothing.
void TestStopAndResume::forgetLeavesTheFilesAsTheyWere()
{
    QFETCH(bool, encrypting);
    const QStringList plain = {path(QStringLiteral("finished.txt")), path(QStringLiteral("published.txt")),
        path(QStringLiteral("waiting.txt"))};
    const QList<QByteArray> contents = {sampleBytes(5000, 31), sampleBytes(7000, 32), sampleBytes(100, 33)};
    for (int i = 0; i < plain.size(); ++i)
        QVERIFY(writeFile(plain[i], contents[i]));
    QStringList entries = plain;
    QString partial;
    if (encrypting) {
        QVERIFY(encryptPaths(plain.mid(0, 2)).ok());
        QVERIFY(writeFile(plain[1], contents[1]));
        partial = interruptedPrivatePath(plain[2], 2, QStringLiteral("otp"));
    } else {
        QVERIFY(encryptPaths(plain).ok());
        for (QString &entry : entries)
            entry += QStringLiteral(".crypt");
        QVERIFY(decryptPaths({entries[0]}, {plain[0] + QStringLiteral(".otp")}).ok());
        QVERIFY(writeFile(plain[1], contents[1]));
        partial = interruptedPrivatePath(plain[2], 2, QStringLiteral("plain"));
    }
    const QMap<QString, QByteArray> before = snapshot(files->path());
    QVERIFY(writeFile(partial, "partial"));
    QVERIFY(leaveInterruptedRecord(recordOf(encrypting, entries)));

    openWindow(Language::ENGLISH);
    window->interruptedBatches = findInterruptedBatches;
    answerOffers(OfferAnswer::FORGET);
    showAndSettle();

    QCOMPARE(offers.size(), 1);
    QVERIFY(snapshot(files->path()) == before);
    QCOMPARE(recordsInStateFolder(), QStringList());
    QStringList locks = QDir(journalFolder()).entryList({QStringLiteral("*.lock")}, QDir::Files | QDir::Hidden);
    locks.removeAll(QStringLiteral("records.lock"));
    QCOMPARE(locks, QStringList());
    QCOMPARE(shownLog(encrypting ? window->txtEncryptionResult : window->txtDecryptionResult),
        plainLog({message("trInfoForgotten")}));
    QCOMPARE(window->lsInputFilesEnc->count() + window->lsInputFilesDec->count(), 0);
    QVERIFY(runIsOver(*window));

    openWindow(Language::ENGLISH);
    window->interruptedBatches = findInterruptedBatches;
    showAndSettle();
    QCOMPARE(offers.size(), 1);
}

// A listed cipher file that is gone is not asked for its pad: the batch
// reports it on its own, and the other files are decrypted.
void TestStopAndResume::goneCipherFileNeedsNoPad()
{
    openWindow();
    showAndSettle();
    const QString plain = path(QStringLiteral("kept.txt"));
    QVERIFY(writeFile(plain, "kept"));
    QVERIFY(encryptPaths({plain}).ok());
    const QString gone = path(QStringLiteral("gone.txt.crypt"));
    const QStringList ciphers {gone, plain + QStringLiteral(".crypt")};
    for (const QString &cipher : ciphers)
        window->lsInputFilesDec->addItem(cipher);
    QTest::mouseClick(window->btnDecrypt, Qt::LeftButton);

    const QString shown = shownLog(window->txtDecryptionResult);
    const QString head = plainLog({message("trInfoLetsGo"), message("trStartingDec"), message("trErrorDecFailed")});
    QVERIFY2(shown.startsWith(head + QLatin1Char('\n') + QDir::toNativeSeparators(gone)), qPrintable(shown));
    QVERIFY2(shown.endsWith(plainLog({runCountLine(RunCount::DECRYPTION_FAILED, 1, 2)})), qPrintable(shown));
    QVERIFY(!shown.contains(plainLog({message("trErrorEncMissingKeys")})));
    QCOMPARE(readFile(plain), QByteArray("kept"));
    QCOMPARE(listed(window->lsInputFilesDec), QStringList {gone});
    QVERIFY(runIsOver(*window));
}

QTEST_MAIN(TestStopAndResume)
#include "tst_stopandresume.moc"
