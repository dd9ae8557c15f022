/*
 * Helpers for the GUI tests that read labels, logs and lists as the user sees them, check that a
 * run is over, and shorten run timings. ServerThread keeps a LocalHttpsServer on a QThread of its
 * own and reaches it only through call(), which runs a function there and blocks until it has run.
 * The server is built on the first call, which the constructor makes. AnswerGate shares one State
 * with each responder it hands out, so those responders block until open() is called, and its
 * destructor calls open().
 */
#include "windowtestkit.h"

#include "gui/resources.h"

#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMutex>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QWaitCondition>

void setUpWindowTests()
{
    quietPlatformWarnings();
    registerResources();
    LocalHttpsServer::trustTestCa();
}

QString labelText(const QMainWindow &window, const char *labelName)
{
    const auto *label = window.findChild<QLabel *>(QLatin1String(labelName));
    // A missing label gives a marker text that names it rather than an empty string, so a failed
    // comparison shows which name was not found.
    return label ? label->text() : QStringLiteral("<no label %1>").arg(QLatin1String(labelName));
}

QString plainLog(const QStringList &paragraphs)
{
    // Piece by piece: `+=` of a QStringBuilder reserves the exact size on every call.
    QString html;
    for (const QString &paragraph : paragraphs) {
        html += QStringLiteral("<p>");
        html += paragraph;
        html += QStringLiteral("</p>");
    }
    // QTextDocument turns entities and paragraph breaks into plain text the same way shownLog
    // reads it from the output box.
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

QString shownLog(const QTextEdit *output)
{
    return output->document()->toPlainText();
}

QStringList listed(const QListWidget *list)
{
    QStringList paths;
    for (int row = 0; row < list->count(); ++row)
        paths.append(list->item(row)->text());
    return paths;
}

bool runIsOver(const MainWindow &window)
{
    return window.stackEnc->currentIndex() == 0 && window.stackDec->currentIndex() == 0
        && window.btnEncrypt->isEnabled() && window.btnDecrypt->isEnabled() && !window.btnStopEnc->isEnabled()
        && !window.btnStopDec->isEnabled() && window.actionClose->isEnabled()
        && window.cursor().shape() == Qt::ArrowCursor;
}

MainWindow::RunTimings shortRunTimings()
{
    using std::chrono::milliseconds;
    MainWindow::RunTimings timings;
    timings.batchPoll = milliseconds(5);
    timings.quantumPoll = milliseconds(5);
    timings.eventSlice = milliseconds(2);
    timings.fullBarPause = milliseconds(1);
    timings.progressRefresh = milliseconds(5);
    return timings;
}

ServerThread::ServerThread()
{
    // It has no parent, so moveToThread can move it, and the thread is started before the first
    // blocking call, which would otherwise wait for good.
    m_context = new QObject;
    m_context->moveToThread(&m_thread);
    m_thread.start();
    // This empty call creates and starts the server on its thread, so started() and baseUrl() hold
    // values once the constructor returns.
    call([this](LocalHttpsServer &) {});
}

ServerThread::~ServerThread()
{
    QMetaObject::invokeMethod(
        m_context, [this] { m_server.reset(); }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
    delete m_context; // its thread has ended
}

void ServerThread::call(const std::function<void(LocalHttpsServer &)> &f)
{
    // BlockingQueuedConnection keeps the caller waiting until the lambda has run, which is why f
    // can be captured by reference; call() must not be made from m_thread itself.
    QMetaObject::invokeMethod(
        m_context,
        [this, &f] {
            if (!m_server) {
                m_server = std::make_unique<LocalHttpsServer>();
                m_started = m_server->start();
                m_baseUrl = m_server->baseUrl();
            }
            f(*m_server);
        },
        Qt::BlockingQueuedConnection);
}

int ServerThread::requestCount()
{
    int count = 0;
    call([&count](LocalHttpsServer &server) { count = server.requests().size(); });
    return count;
}

QByteArray ServerThread::lastQuery()
{
    QByteArray query;
    call([&query](LocalHttpsServer &server) {
        if (!server.requests().isEmpty())
            query = server.requests().constLast().query();
    });
    return query;
}

struct AnswerGate::State
{
    QMutex mutex;
    QWaitCondition opened;
    bool isOpen = false;
};

AnswerGate::AnswerGate()
    : m_state(std::make_shared<State>())
{
}

AnswerGate::~AnswerGate()
{
    open();
}

void AnswerGate::open()
{
    // isOpen is set under the mutex, so a responder between its check and its wait cannot miss the
    // wake.
    const QMutexLocker locker(&m_state->mutex);
    m_state->isOpen = true;
    m_state->opened.wakeAll();
}

LocalHttpsServer::Responder AnswerGate::holding(const LocalHttpsServer::Answer &answer) const
{
    // The state is captured by shared pointer, which keeps it alive in responders that outlast the
    // gate, and the loop checks isOpen again after each wake.
    return [state = m_state, answer](const LocalHttpsServer::Request &) {
        const QMutexLocker locker(&state->mutex);
        while (!state->isOpen)
            state->opened.wait(&state->mutex);
        return answer;
    };
}

bool waitForListing(const MainWindow &window)
{
    // qWaitFor processes events while it polls, for at most 10000 ms, and gives false on timeout.
    return QTest::qWaitFor([&window] { return !window.isListing(); }, 10000);
}
