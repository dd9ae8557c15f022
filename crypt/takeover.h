#pragma once

#include "crypt/batch.h"
#include "crypt/journal.h"

#include <QList>
#include <QSet>
#include <QString>
#include <vector>

// Finishing what interrupted and stopped batches left, before a new batch
// starts: only what their records prove to be theirs is touched, and nothing
// that a batch running now names.

// Every input and output that batches running now work on, made comparable.
QSet<QString> namesInUse(BatchJournal &journal);

// Files that a batch running now works on are left to it (IN_USE).
void leaveFilesInUse(std::vector<FileEntry> &files, const BatchKind &kind, const QSet<QString> &inUse);

// Removes what interrupted batches left under their private names: a name
// that carries its record's id, in the folder of its file or of one of its
// outputs, with the proof its record keeps (PrivateFileProof). Anything else
// a record names there is left alone and dropped from it (NOT_OWN); a file
// that would not go stays in its record for the next run (REMOVE_OUTPUT).
// A leftover is looked for in its folder wherever that folder is now: by the
// folder's place among nearFolders (the folders of the files a batch lists)
// and beside where it was; one whose folder is not found stays in its record
// and is named at every run (LEFTOVER_AWAY) until it is found or forgotten.
// All are added to notices. Then records whose files and leftovers are all
// gone are marked to go (every file taken).
void clearLeftovers(BatchJournal &journal, QList<CryptFailure> &notices, const QStringList &nearFolders = {});

// Takes over each listed file that an interrupted record names (by its first
// input, in the same direction), whatever list it was part of: what is on
// disk says what is left to do (FileEntry::Stage). Outputs count as done only
// when they are the very files recorded; a partial set of them goes so that
// the file is made again. Call after clearLeftovers.
void takeOverListed(std::vector<FileEntry> &files, const BatchKind &kind, BatchJournal &journal);
