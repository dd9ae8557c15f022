#include "gui/outputlog.h"

#include <QElapsedTimer>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

void appendLogParagraph(QTextEdit *log, const QString &html)
{
    QTextDocument *document = log->document();
    // A cursor of its own: the view's cursor, and so the scrolled position, stay put.
    QTextCursor end(document);
    end.movePosition(QTextCursor::End);
    // Plain formats, so that nothing of the paragraph before (a link, bold) carries over.
    if (!document->isEmpty())
        end.insertBlock(QTextBlockFormat(), QTextCharFormat());
    end.insertHtml(html);
}

void appendLogParagraphs(QTextEdit *log, const QStringList &paragraphs, int maxStep, std::chrono::milliseconds budget,
    const std::function<void()> &handleEvents)
{
    QElapsedTimer step;
    step.start();
    int inStep = 0;
    for (int i = 0; i < paragraphs.size(); ++i) {
        appendLogParagraph(log, paragraphs.at(i));
        ++inStep;
        const bool last = i + 1 == paragraphs.size();
        if (!last && (inStep >= maxStep || step.elapsed() >= budget.count())) {
            handleEvents();
            inStep = 0;
            step.restart();
        }
    }
}
