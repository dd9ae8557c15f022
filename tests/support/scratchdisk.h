#pragma once

#include "tests/support/setupcheck.h"

#include <QString>
#include <QTemporaryDir>

// A small tmpfs of a test's own: a disk that really fills up, or that turns read-only.
//
//     class TestSomething : public QObject
//     {
//         Q_OBJECT
//     public:
//         static void initMain() { enterPrivateMountNamespace(); } // QTest calls it before any thread
//         ...
//     };
//
//     ScratchDisk disk(QStringLiteral("256k"));
//     REQUIRE_MOUNTED(disk);
//     ... write below disk.path() until it is full ...
//
// Mounting needs CAP_SYS_ADMIN in the mount namespace: root has it; anyone else gets it in a
// user namespace of the process's own, which enterPrivateMountNamespace() enters. The mounts
// (and the namespace) go away with the process, even when a test crashes. Linux only.

// Moves the process into a mount namespace of its own; when it is not allowed to do that, into
// a new user namespace too, where it is uid 0 (mapped to its real uid and gid) and may mount
// tmpfs. unshare() refuses a process with more than one thread, so call it before Qt starts
// threads: first thing in main(), or in the test class's static initMain(). Returns whether it
// worked; ScratchDisk names the reason when it did not.
//
// Inside the user namespace the process is root-like for its own files: permission bits do not
// stop it from writing them (geteuid() is 0), just as for real root.
bool enterPrivateMountNamespace();

class ScratchDisk
{
public:
    // size as tmpfs takes it: "64k", "100m".
    explicit ScratchDisk(const QString &size);
    ~ScratchDisk();
    ScratchDisk(const ScratchDisk &) = delete;
    ScratchDisk &operator=(const ScratchDisk &) = delete;

    bool mounted() const { return m_mounted; }
    QString path() const { return m_dir.path(); }
    // Why the disk is not mounted, for the skip or failure message.
    QString failure() const { return m_failure; }
    // Remounts the disk read-only: writes fail with EROFS, even for root.
    bool makeReadOnly();

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_failure;
};

// Ends the running test function unless disk is mounted, with the reason: a failure in CI, a
// skip elsewhere.
#define REQUIRE_MOUNTED(disk)                                                                                          \
    do {                                                                                                               \
        if (!(disk).mounted())                                                                                         \
            SKIP_OUTSIDE_CI(qPrintable((disk).failure()));                                                             \
    } while (false)
