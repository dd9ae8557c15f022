#pragma once

#include <QString>
#include <QStringList>

// The files a folder stands for when it is given to Tarvel to encrypt or
// decrypt: the regular files in it and in all its subfolders, sorted by
// path. Symbolic links are never followed, to files or to folders, so that
// nothing outside the folder is touched; Tarvel's own unfinished outputs
// (hidden names with a run's id, hasPrivateName, of a run this user has a
// record of, running or interrupted) are left out. A name of that shape whose
// id no record has is the user's file like any other. With a suffix, only the
// names that end in it, in any case (".crypt" for decryption). A file whose path Qt cannot
// hold as text comes as a mark (heldOrMarked, heldnames.h), to be named and
// left out, never as the text of another file.
QStringList filesInFolder(const QString &folder, const QString &suffix = QString());

// Tarvel's own outputs by their names, in any case: a pad file (".otp") or a
// cipher file (".crypt"). They are no plaintexts: encrypting one again would
// leave its partner without it.
enum class TarvelFile
{
    NONE = 0,
    PAD = 1,
    CIPHER = 2,
};
TarvelFile tarvelFileKind(const QString &path);
inline bool isTarvelFile(const QString &path)
{
    return tarvelFileKind(path) != TarvelFile::NONE;
}
