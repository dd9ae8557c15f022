#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>

class QTextEdit;

// A tab's output log grows paragraph by paragraph at the end of its document,
// so that a paragraph costs what it holds, however long the log is already.

// Appends html (rich text) as a paragraph of its own at the end of log. The
// view is left where it is.
void appendLogParagraph(QTextEdit *log, const QString &html);

// Appends paragraphs one by one, in steps of at most maxStep paragraphs that
// each end after about budget; handleEvents runs after every step but the
// last, so a long list never keeps the event loop waiting for more than a step.
void appendLogParagraphs(QTextEdit *log, const QStringList &paragraphs, int maxStep, std::chrono::milliseconds budget,
    const std::function<void()> &handleEvents);
