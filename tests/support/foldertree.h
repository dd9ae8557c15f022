#pragma once

#include "crypt/journal.h"

#include <QString>
#include <QStringList>
#include <memory>

// A folder as people give one to Tarvel, with what must be left out of it: in
// root, "tree" holds a.txt, .hidden.txt, sub/b.txt.crypt, sub/deeper/c.txt
// and sub/D.CRYPT, and besides them a link to a file outside, a link to a
// folder outside (holding e.txt), a named pipe and an unfinished output of a
// Tarvel run that is working while the tree lives
// (.x.tarvel-0123456789abcdef-0.otp, named in that run's record).
struct FolderTree
{
    FolderTree();
    ~FolderTree(); // the run ends, and its record goes
    FolderTree(const FolderTree &) = delete;
    FolderTree &operator=(const FolderTree &) = delete;

    // Builds it in root; false when that failed.
    [[nodiscard]] bool make(const QString &root);

    QString folder; // root/tree
    // The files the folder stands for, sorted by path: all, and the cipher files.
    QStringList files;
    QStringList cipherFiles;
    QStringList plainFiles; // files without cipherFiles

private:
    std::unique_ptr<BatchJournal> m_run;
};
