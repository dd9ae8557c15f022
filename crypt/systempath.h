#pragma once

#include <QByteArray>
#include <QString>
#include <dirent.h>

// A path as the system calls of the file layer take it: the file system's
// bytes, and the folder it is relative to. The system takes at most PATH_MAX
// bytes in one call, but files lie deeper than that; for a longer path the
// folders are opened a stretch at a time, as the kernel would walk them (links
// and ".." alike), and the last stretch is handed over relative to the folder
// reached. Every call that takes a path takes it as folder() and name().
class SystemPath
{
public:
    explicit SystemPath(const QString &path);
    // A path as the file system's bytes already.
    explicit SystemPath(const QByteArray &nativePath);
    SystemPath(const SystemPath &) = delete;
    SystemPath &operator=(const SystemPath &) = delete;
    ~SystemPath();

    // AT_FDCWD, or an open folder; -1 when a folder on the way could not be
    // opened, so that the call fails (EBADF) and errorOr tells why.
    int folder() const { return m_folder; }
    const char *name() const { return m_name.constData(); }
    // Why a call on this path failed: the failure on the way, or the call's own.
    int errorOr(int callError) const { return m_error != 0 ? m_error : callError; }

private:
    int m_folder;
    QByteArray m_name;
    int m_error = 0;
};

// The folder at path opened for reading its names; nothing, with errno set,
// when it cannot be.
DIR *openFolder(const QString &path);
DIR *openFolder(const QByteArray &nativePath);

// The working folder's absolute path, however deep it lies (Qt's own answer
// is empty beyond PATH_MAX); empty when the system cannot give it.
QString workingFolderPath();
