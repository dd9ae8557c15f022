/*
 * Shows the manual in a window of its own; with automatic link following off, each clicked link
 * comes to followLink, which keeps local pages here and hands the rest to the callback.
 */
#include "gui/helpviewer.h"

#include <utility>

HelpViewer::HelpViewer(std::function<void(const QUrl &)> openExternal, QWidget *parent)
    : QTextBrowser(parent)
    , m_openExternal(std::move(openExternal))
{
    setObjectName(QStringLiteral("helpViewer"));
    setWindowFlag(Qt::Window);
    // Links are followed here, so that web addresses never become a source.
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HelpViewer::followLink);
    resize(760, 640);
}

void HelpViewer::showManual(const QUrl &manual, const QString &title)
{
    setWindowTitle(title);
    setSource(manual);
    show();
    raise();
    activateWindow();
}

void HelpViewer::followLink(const QUrl &link)
{
    // A relative link such as "#setup" resolves against the page now shown.
    const QUrl target = source().resolved(link);
    if (target.isLocalFile())
        setSource(target);
    else
        m_openExternal(target);
}
