#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What the window lists for paths given to it (on its command line, by
// another start, dropped or chosen), worked out away from the window: each
// path looked up, folders walked, and every path left out named with why.
// No widgets: it runs on a worker thread while the window goes on answering.

struct PathListing
{
    enum class Reason
    {
        NOT_FOUND = 0,
        NOT_REGULAR_FILE = 1, // a device, a pipe, a socket
        NAME_NOT_HELD = 2, // its bytes do not survive Qt's text (holdsExactly)
    };
    struct LeftOut
    {
        QString shown; // the path as well as it can be shown
        Reason reason;
    };
    struct Folder
    {
        QString path;
        int files = 0;
        bool decrypting = false; // which tab the files went to
    };

    QStringList toEncrypt;
    QStringList toDecrypt;
    QList<Folder> folders; // a folder whose files went to both tabs is here twice
    QList<LeftOut> leftOut;
    bool decrypting = false; // which tab's log names what was left out
    bool showDecryption = false; // the decryption tab is shown: files went to it
};

// Each file to the tab its name asks for (cipherSuffix, in any case: the
// decryption tab), each folder's files likewise. Paths are made absolute
// with their folders as the system resolves them, so that "l/../a" through
// a link is the file it names.
PathListing sortIntoTabs(const QStringList &paths, const QString &cipherSuffix);

// Every file to one tab, a folder's only when their names end in suffix.
PathListing listForTab(const QStringList &paths, const QString &suffix, bool decrypting);

// paths without those in listed and without repeats, in their order.
QStringList notYetListed(const QStringList &paths, const QStringList &listed);
