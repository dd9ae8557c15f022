#pragma once

// Helpers for the tests that drive the main window at work: the output logs and
// lists as the user reads them, short run timings, a quantum server on a thread of
// its own with a gate that holds its answer, and the answerer of modal dialogs.
// Helpers without widgets come with it from tests/support: files, bytes, a
// window's settings, quantum answers and the filter of platform noise.

#include "gui/mainwindow.h"
#include "tests/gui/modalanswerer.h"
#include "tests/support/localhttpsserver.h"
#include "tests/support/platformnoise.h"
#include "tests/support/quantumservice.h"
#include "tests/support/testbytes.h"
#include "tests/support/testconfig.h"
#include "tests/support/testfiles.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <memory>

class QListWidget;
class QMainWindow;
class QTextEdit;

// Once per test program, from initTestCase(): quiet platform warnings, the
// compiled-in resources, and the test CA trusted for local quantum servers.
void setUpWindowTests();

// The current text of a hidden label of the window.
QString labelText(const QMainWindow &window, const char *labelName);

// The log as the user reads it when these paragraphs are its content.
QString plainLog(const QStringList &paragraphs);
// What the output box shows.
QString shownLog(const QTextEdit *output);
// The entries of a file list, top to bottom.
QStringList listed(const QListWidget *list);
// Waits until paths given to the window (listPaths, a drop) are on its lists.
bool waitForListing(const MainWindow &window);

// The run is over: start buttons back, stop buttons off, window unlocked.
bool runIsOver(const MainWindow &window);

// Polls and pauses of a few milliseconds, so that a run takes no longer than its work.
MainWindow::RunTimings shortRunTimings();

// A local HTTPS server that serves on a thread of its own, so it answers while
// the window's run sleeps between its polls.
class ServerThread
{
public:
    ServerThread();
    ~ServerThread();

    bool started() const { return m_started; }
    QUrl baseUrl() const { return m_baseUrl; }
    // Runs f with the server on the server's thread and waits for it.
    void call(const std::function<void(LocalHttpsServer &)> &f);
    int requestCount();
    QByteArray lastQuery();

private:
    QThread m_thread;
    QObject *m_context = nullptr; // lives on m_thread
    std::unique_ptr<LocalHttpsServer> m_server;
    bool m_started = false;
    QUrl m_baseUrl;
};

// Holds a server's answers until the test opens it, so that a test can look at a
// run waiting for the server for as long as it needs to. It opens when it goes:
// declare it after the ServerThread whose server it holds.
class AnswerGate
{
public:
    AnswerGate();
    ~AnswerGate();
    AnswerGate(const AnswerGate &) = delete;
    AnswerGate &operator=(const AnswerGate &) = delete;

    void open();
    // A responder that waits, on the server's thread, until the gate is open and then gives the answer.
    LocalHttpsServer::Responder holding(const LocalHttpsServer::Answer &answer) const;

private:
    struct State;
    std::shared_ptr<State> m_state; // shared with the responders, which may outlive the gate
};
