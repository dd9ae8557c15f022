#pragma once

#include <QString>
#include <functional>

// Moments inside a batch at which a test can step in, for instance to edit an
// input while it is being read. Only tests set a hook; without one, reaching a
// point does nothing. Not part of the cipher's public face (crypt.h).

enum class RunPoint
{
    FIRST_BLOCK_READ = 0, // a transform has read its first block of path (the plaintext or the cipher file)
    // Every output is complete, flushed and under its final name; the inputs
    // go next, each compared with its record just before it is deleted.
    OUTPUTS_COMPLETE = 1,
    JOURNAL_WRITTEN = 3, // the batch's record is on disk; nothing has been written for its files yet
    JOBS_DONE = 4, // every transform of the batch has ended; the joins come next
    PART_APPENDED = 5, // a join appended path (a part file) and deleted it
    OUTPUTS_FLUSHED = 6, // the complete outputs are on stable storage under their temporary names
    OUTPUT_RENAMED = 7, // a complete output took its final name path
    INPUT_DELETED = 8, // the input path of a finished file was deleted
    PART_WRITTEN = 9, // one part of a split file (path: its input) is written in place in its outputs
    // Where a folder cannot rename without replacing, an output took its final
    // name (path) as a second name; its private name goes next.
    OUTPUT_LINKED = 10,
};

// Called on the thread that reached the point (FIRST_BLOCK_READ, PART_APPENDED, PART_WRITTEN:
// a pool thread, possibly several at once); path is empty for the points of a whole batch.
using RunHook = std::function<void(RunPoint point, const QString &path)>;

// Set while no batch runs; an empty hook switches it off again.
void setRunHook(RunHook hook);
void reachRunPoint(RunPoint point, const QString &path = QString());
