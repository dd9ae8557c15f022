#pragma once

// Helpers for the tests that drive the main window at work: a home folder of
// their own, files, the output logs as the user reads them, short run timings,
// a quantum server on a thread of its own with a gate that holds its answer,
// and an answerer for the file dialogs.

#include "gui/mainwindow.h"
#include "tests/support/localhttpsserver.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <functional>
#include <memory>

class QMainWindow;
class QTextEdit;

// Qt 5's offscreen platform warns about every window it shows; that says nothing here.
void quietPlatformWarnings();

// Writes bytes to a new file; false when that fails.
bool writeFile(const QString &path, const QByteArray &bytes);
// The whole file, or a null array when it cannot be read.
QByteArray readFile(const QString &path);
// Bytes that differ from file to file.
QByteArray sampleBytes(int size, int seed);

// The current text of a hidden label of the window.
QString labelText(const QMainWindow &window, const char *labelName);

// The log as the user reads it when these paragraphs are its content.
QString plainLog(const QStringList &paragraphs);
// What the output box shows.
QString shownLog(const QTextEdit *output);

// Polls and pauses of a few milliseconds, so that a run takes no longer than its work.
MainWindow::RunTimings shortRunTimings();

// The quantum service's answer shape: 1024 elements of `size` bytes each, as
// hexadecimal strings, built from the bytes end to end.
QByteArray quantumAnswer(const QByteArray &bytes, int size);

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

// Answers the next file dialogs that come up: notes how each was set up, then
// chooses the given names (relative to the dialog's folder) or cancels (empty list).
class FileDialogAnswerer : public QObject
{
public:
    struct Seen
    {
        QString title;
        QStringList nameFilters;
        QString directory;
        bool existingFiles;
        bool nonNative;
        bool modal;
        QWidget *parent;
    };

    explicit FileDialogAnswerer(const QList<QStringList> &choices);
    QList<Seen> seen;

private:
    void answer();

    QList<QStringList> m_choices;
    QTimer m_timer;
};
