#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

// The offer at start-up to finish a batch that an earlier Tarvel left
// interrupted, in the window's language.
struct InterruptedOffer
{
    QString title;
    QString intro; // above the list of files (rich text)
    QStringList paths; // as the system writes them
    QString question; // below the list (rich text)
    QString finishNow;
    QString later;
    QString forget;
};

// How the user answered: Escape and closing the box say LATER.
enum class OfferAnswer
{
    LATER = 0,
    FINISH_NOW = 1,
    FORGET = 2, // the batch's leftovers and record go; its files stay
};

// The offer as a dialog: the files in a list that scrolls, however many and
// however long they are, so that the buttons stay on the screen. Enter
// answers "later": no button that starts a run or removes anything is the
// default.
class InterruptedOfferDialog : public QDialog
{
    Q_OBJECT

public:
    // The list keeps at least this many lines when the dialog is made small.
    static constexpr int LIST_LINES = 5;

    InterruptedOfferDialog(const InterruptedOffer &offer, QWidget *parent = nullptr);

    OfferAnswer answer() const { return m_answer; }

    QLabel *intro = nullptr;
    QListWidget *list = nullptr;
    QLabel *question = nullptr;
    QPushButton *finishNow = nullptr;
    QPushButton *later = nullptr;
    QPushButton *forget = nullptr;

private:
    OfferAnswer m_answer = OfferAnswer::LATER;
};
