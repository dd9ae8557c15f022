// One poll of a window's wait for a worker thread: the events are handled once
// a slice, and the poll ends early once the thread has finished. The slices
// are counted, so nothing here depends on how long a wait really takes.
#include "gui/pollwait.h"

#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <memory>

namespace {

// A thread that runs until the test lets it end.
class HeldThread
{
public:
    HeldThread()
        : m_thread(QThread::create([this] { m_release.acquire(); }))
    {
        m_thread->start();
    }
    ~HeldThread() { finish(); }

    QThread &thread() { return *m_thread; }
    void finish()
    {
        if (!m_released) {
            m_release.release();
            m_released = true;
        }
        m_thread->wait();
    }

private:
    QSemaphore m_release;
    bool m_released = false;
    std::unique_ptr<QThread> m_thread;
};

} // namespace

class TestPollWait : public QObject
{
    Q_OBJECT

private slots:
    void slicesOfAPoll_data();
    void slicesOfAPoll();
    void pollEndsAfterTheSliceInWhichTheThreadFinished();
    void finishedThreadTakesOneSlice();
};

void TestPollWait::slicesOfAPoll_data()
{
    QTest::addColumn<int>("poll");
    QTest::addColumn<int>("slice");
    QTest::addColumn<int>("handled");

    QTest::newRow("a run's batch poll") << 200 << int(EVENT_SLICE_TIME.count()) << 4;
    QTest::newRow("the quantum poll") << 1000 << int(EVENT_SLICE_TIME.count()) << 20;
    QTest::newRow("a short last slice") << 45 << 10 << 5;
    QTest::newRow("slice longer than the poll") << 5 << 10 << 1;
    QTest::newRow("no time at all") << 0 << 10 << 1;
}

void TestPollWait::slicesOfAPoll()
{
    QFETCH(int, poll);
    QFETCH(int, slice);
    QFETCH(int, handled);

    HeldThread held;
    int calls = 0;
    QVERIFY(!pollThread(
        held.thread(), std::chrono::milliseconds(poll), std::chrono::milliseconds(slice), [&calls] { ++calls; }));
    QCOMPARE(calls, handled);
}

void TestPollWait::pollEndsAfterTheSliceInWhichTheThreadFinished()
{
    HeldThread held;
    int calls = 0;
    // The thread has ended by the end of the second slice: the third finds it so.
    const bool finished
        = pollThread(held.thread(), std::chrono::hours(1), std::chrono::milliseconds(1), [&calls, &held] {
              if (++calls == 2)
                  held.finish();
          });
    QVERIFY(finished);
    QCOMPARE(calls, 3);
}

void TestPollWait::finishedThreadTakesOneSlice()
{
    HeldThread held;
    held.finish();
    int calls = 0;
    QVERIFY(pollThread(held.thread(), std::chrono::hours(1), std::chrono::hours(1), [&calls] { ++calls; }));
    QCOMPARE(calls, 1);
}

QTEST_GUILESS_MAIN(TestPollWait)
#include "tst_pollwait.moc"
