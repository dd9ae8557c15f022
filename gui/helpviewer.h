#pragma once

#include <QTextBrowser>
#include <QUrl>
#include <functional>

// The user manual in a window of Tarvel's own, for a desktop that cannot open
// it in a browser. Links within the manual (its sections, other local pages)
// are followed in the window; any other address goes to openExternal.
class HelpViewer : public QTextBrowser
{
    Q_OBJECT

public:
    explicit HelpViewer(std::function<void(const QUrl &)> openExternal, QWidget *parent = nullptr);

    // Loads the manual at the local address and brings the window to the front.
    void showManual(const QUrl &manual, const QString &title);

private:
    void followLink(const QUrl &link);

    std::function<void(const QUrl &)> m_openExternal;
};
