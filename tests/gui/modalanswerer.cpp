/*
 * Lets a test answer the modal dialogs its action opens, and records what each dialog showed. A 10
 * ms timer calls poll, which takes the application's active modal widget. If that widget is
 * visible and of the wanted class, poll snapshots it with seenDialog and then hands it to the
 * chosen Answer. The static factories build those answers. boxShownBy wraps the whole start, run
 * and read cycle for a single message box answered with OK.
 */
#include "tests/gui/modalanswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

// Copies everything before the answer runs, since answering may close or delete the dialog.
// Message box fields are filled only for a QMessageBox and file fields only for a QFileDialog; any
// other class keeps the struct's defaults.
SeenDialog seenDialog(QWidget *dialog)
{
    SeenDialog seen;
    seen.className = QLatin1String(dialog->metaObject()->className());
    seen.title = dialog->windowTitle();
    seen.dialog = dialog;
    seen.parent = dialog->parentWidget();
    seen.modal = dialog->isModal();
    if (const auto *box = qobject_cast<QMessageBox *>(dialog)) {
        seen.text = box->text();
        seen.textFormat = box->textFormat();
        seen.icon = box->icon();
        const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        // Looks up the box's internal label by name. If no such label is found, selectable stays
        // false.
        seen.selectable = label && label->textInteractionFlags().testFlag(Qt::TextSelectableByMouse);
        for (const QAbstractButton *button : box->buttons())
            seen.buttons << button->text();
        // Sorting makes a comparison independent of the order in which the style lays out the
        // buttons.
        seen.buttons.sort();
        if (box->defaultButton())
            seen.defaultButton = box->defaultButton()->text();
    }
    if (const auto *files = qobject_cast<QFileDialog *>(dialog)) {
        seen.nameFilters = files->nameFilters();
        seen.directory = files->directory().absolutePath();
        seen.existingFiles = files->fileMode() == QFileDialog::ExistingFiles;
        seen.nonNative = files->testOption(QFileDialog::DontUseNativeDialog);
    }
    return seen;
}

} // namespace

ModalAnswerer::ModalAnswerer(const char *className, Answer answer)
    : m_className(className)
    , m_answer(std::move(answer))
{
    connect(&m_timer, &QTimer::timeout, this, &ModalAnswerer::poll);
}

void ModalAnswerer::start()
{
    m_timer.start(10);
}

void ModalAnswerer::stop()
{
    m_timer.stop();
}

void ModalAnswerer::poll()
{
    QWidget *dialog = QApplication::activeModalWidget();
    // A dialog the answer leaves open is seen again on the next tick and appended again, so seen
    // then holds one entry per tick.
    if (!dialog || !dialog->isVisible() || !dialog->inherits(m_className.constData()))
        return;
    // Recorded before answering, because after m_answer the dialog may be gone.
    seen.append(seenDialog(dialog));
    m_answer(dialog);
}

ModalAnswerer::Answer ModalAnswerer::clicking(QMessageBox::StandardButton button)
{
    return [button](QWidget *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        // button() gives null when the box lacks that standard button; the box is then closed
        // instead.
        QAbstractButton *clicked = box ? box->button(button) : nullptr;
        if (clicked)
            clicked->click();
        else
            dialog->close(); // the test's comparisons tell what was wrong
    };
}

ModalAnswerer::Answer ModalAnswerer::pressing(Qt::Key key)
{
    return [key](QWidget *dialog) { QTest::keyClick(dialog, key); };
}

ModalAnswerer::Answer ModalAnswerer::closing()
{
    return [](QWidget *dialog) { dialog->close(); };
}

ModalAnswerer::Answer ModalAnswerer::choosingFiles(const QList<QStringList> &choices)
{
    // Shared so that every copy of the returned function consumes one common queue. With {{"a"},
    // {}}, the first dialog gets a, and the second and any later one are cancelled.
    auto left = std::make_shared<QList<QStringList>>(choices);
    return [left](QWidget *widget) {
        auto *dialog = qobject_cast<QFileDialog *>(widget);
        const QStringList names = left->isEmpty() ? QStringList() : left->takeFirst();
        if (!dialog || names.isEmpty()) {
            if (auto *other = qobject_cast<QDialog *>(widget))
                other->reject();
            else
                widget->close();
            return;
        }
        // Typed into the name box as a user would: several names each in quotes.
        QString typed;
        for (const QString &name : names)
            typed += (names.size() > 1 ? QLatin1Char('"') + name + QStringLiteral("\" ") : name);
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(typed.trimmed());
        static_cast<QDialog *>(dialog)->accept(); // QFileDialog::accept, reached through QDialog
    };
}

std::optional<SeenDialog> boxShownBy(const std::function<void()> &what)
{
    // The answerer lives only for this call. The box's own event loop, entered inside what(), is
    // what lets the timer fire.
    ModalAnswerer answerer("QMessageBox", ModalAnswerer::clicking(QMessageBox::Ok));
    answerer.start();
    what();
    if (answerer.seen.isEmpty())
        return std::nullopt;
    // Only the first box is reported, even if what() brought up several.
    return answerer.seen.first();
}
