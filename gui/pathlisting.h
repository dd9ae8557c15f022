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
        TARVEL_PAD = 3, // named for encryption, and the user left it out (isTarvelFile)
        TARVEL_CIPHER = 4,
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
    // Tarvel's pads found in a folder, for encryption: never listed, and counted here.
    struct PadsLeftOut
    {
        QString folder;
        int files = 0;
    };
    QList<PadsLeftOut> padsLeftOut;
    // Pads and cipher files named one by one for encryption: listed only
    // when the user says so, left out by name otherwise.
    QStringList tarvelFilesNamed;
    QList<LeftOut> leftOut;
    bool decrypting = false; // which tab's log names what was left out
    bool showDecryption = false; // the decryption tab is shown: files went to it
};

// Each file to the tab its name asks for (cipherSuffix, in any case: the
// decryption tab), each folder's files likewise. Tarvel's own pads are no
// plaintexts: a folder's are left out and counted, one named is held aside
// (tarvelFilesNamed). Paths are made absolute with their folders as the
// system resolves them, so that "l/../a" through a link is the file it names.
PathListing sortIntoTabs(const QStringList &paths, const QString &cipherSuffix);

// Every file to one tab, a folder's only when their names end in suffix. For
// encryption, a folder's cipher files go to decryption and its pads are left
// out, as with sortIntoTabs; pads and cipher files named are held aside.
PathListing listForTab(const QStringList &paths, const QString &suffix, bool decrypting);

// paths without those in listed and without repeats, in their order.
QStringList notYetListed(const QStringList &paths, const QStringList &listed);
