#pragma once

// Answers the modal dialogs that a test's action brings up, as the user would,
// and notes what each one showed:
//
//     ModalAnswerer answerer("QMessageBox", ModalAnswerer::clicking(QMessageBox::Ok));
//     answerer.start();
//     window.actionOpenOnlineHelp->trigger(); // returns once its box was answered
//     QCOMPARE(answerer.seen.size(), 1);
//
// Once started it polls for the active modal widget; each visible one of the given
// class is noted in seen and then given to the answer, which must close it.
// A timer does not fire again while its own handler runs, so a dialog that the
// answer brings up (a box over a dialog) needs an answerer of its own.

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <optional>

class QWidget;

// What a modal dialog showed when it was answered.
struct SeenDialog
{
    QString className; // "QMessageBox", "AboutDialog", ...
    QString title;
    // For comparing only: either may be gone by the time the test looks.
    QWidget *dialog = nullptr;
    QWidget *parent = nullptr;
    bool modal = false;
    // Message boxes.
    QString text;
    Qt::TextFormat textFormat = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool selectable = false; // its text, with the mouse, for copying
    QStringList buttons; // the buttons' texts, sorted
    QString defaultButton;
    // File dialogs.
    QStringList nameFilters;
    QString directory;
    bool existingFiles = false; // for choosing several files that exist
    bool nonNative = false;
};

class ModalAnswerer : public QObject
{
public:
    using Answer = std::function<void(QWidget *dialog)>;

    // Answers modal widgets that inherit className ("QDialog": every dialog).
    ModalAnswerer(const char *className, Answer answer);

    // Polls every few milliseconds from now on, until stop() or the end of the answerer.
    void start();
    void stop();

    QList<SeenDialog> seen;

    // Clicks the message box's standard button.
    static Answer clicking(QMessageBox::StandardButton button);
    // Presses the key on the dialog: Escape answers as its escape button does.
    static Answer pressing(Qt::Key key);
    // Closes the dialog, as its title bar's close button does.
    static Answer closing();
    // Chooses the names (relative to the file dialog's folder) of the next entry
    // of choices, typed as the user would; an empty entry cancels, and so does
    // every dialog after the last entry.
    static Answer choosingFiles(const QList<QStringList> &choices);

private:
    void poll();

    QByteArray m_className;
    Answer m_answer;
    QTimer m_timer;
};

// Runs what and answers the message box it brings up with OK: what the box showed, or
// nothing when no box came up.
std::optional<SeenDialog> boxShownBy(const std::function<void()> &what);
