#pragma once

#include "crypt/cryptfailure.h"
#include "crypt/fileio.h"

#include <QString>
#include <optional>

// One output of a batch (a pad, a cipher file or a restored plaintext) from
// its creation until it has its final name. Where the file system allows it
// (ext4, XFS, btrfs, tmpfs, f2fs), the output has no name at all while it is
// written: a kill or a power cut leaves nothing behind, and only a complete,
// flushed file is linked under its final name. Elsewhere (FAT, exFAT, FUSE,
// network file systems) it is written under a private name of its batch and
// renamed once complete. Both ways, a final name that exists is never
// replaced. Safe to write from several threads at once, at their offsets.
class OutputFile
{
public:
    // Creates the output of finalPath in finalPath's folder, with exactly
    // these permission bits; where that folder takes no unnamed file, it is
    // created exclusively at privatePath. Throws CREATE, naming privatePath.
    OutputFile(const QString &finalPath, const QString &privatePath, int permissions);
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;
    // An output that never got its final name goes with it (see discard).
    ~OutputFile();

    bool isUnnamed() const { return m_unnamed; }
    // The private name: what a failure while it is written names.
    const QString &privatePath() const { return m_handle.path; }
    const QString &finalPath() const { return m_finalPath; }
    FileHandle &handle() { return m_handle; }

    // Its state now, from its descriptor.
    FileState state() const;
    // Waits until its data is on stable storage; throws SYNC.
    void sync() const;
    // Gives the complete output its final name, never replacing a file
    // there (RENAME with EEXIST), and lets its descriptor go. Where the
    // private name stays as a second name of the published output (a rename
    // done as a link, whose unlink failed), why it stays (REMOVE_OUTPUT).
    std::optional<CryptFailure> publish();
    // Lets go of an output that will not be published: an unnamed one is
    // gone with its descriptor; a named one is removed while its private name
    // still leads to it alone. Why it stays, when it does.
    std::optional<CryptFailure> discard();

private:
    FileHandle m_handle;
    QString m_finalPath;
    bool m_unnamed = false;
    QString m_folderPlace; // of the folder a named output was made in
    bool m_done = false; // published or discarded
};
