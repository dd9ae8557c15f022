#pragma once

#include <QString>

// The window's sentences that count files, each in the plural form its count
// needs (the catalogue "countedtexts", installed with the window's language).
// Rich text, as the output logs take it. Counts are written with the digit
// grouping of the locale (QLocale()): "20,000" in English, "20.000" in German.

// The closing line of a run in which not every file was done.
enum class RunCount
{
    ENCRYPTION_FAILED, // some file failed
    DECRYPTION_FAILED,
    ENCRYPTION_STOPPED, // the stop alone left files as they were
    DECRYPTION_STOPPED,
};
// done of total files: the plural follows total.
QString runCountLine(RunCount line, int done, int total);

// The heading of the files a decryption restored but could not finish (its
// last steps failed): the same list, run again, finishes them.
QString decryptionUnfinishedHeading(int files);

// The note of a folder whose files were listed; folderHtml is shown as it is.
QString folderAddedLine(const QString &folderHtml, int files);

// The note of a folder whose Tarvel key files (".otp") were not listed for
// encryption; folderHtml is shown as it is.
QString padsLeftOutLine(const QString &folderHtml, int files);
