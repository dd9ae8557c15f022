#pragma once

#include <QString>
#include <QStringList>

// What tarvel-cli's command line asks for.
struct CliCommand
{
    enum class Outcome
    {
        RUN = 0, // encrypt or decrypt paths
        HELP = 1, // print text on standard output and end
        VERSION = 2, // print text on standard output and end
        USAGE_ERROR = 3, // print text on the error output and end with a failure
    };
    enum class Action
    {
        ENCRYPT = 0,
        DECRYPT = 1,
        FORGET = 2, // drop the records of interrupted runs; no files
    };

    Outcome outcome = Outcome::RUN;
    Action action = Action::ENCRYPT;
    bool quantum = false; // encryption with the ANU's random bytes
    bool quiet = false; // no progress line, no success message
    bool includeTarvelFiles = false; // encrypt pads and cipher files too (--include-tarvel-files)
    QStringList paths; // as given, in their order, each named once
    // --pads: the folder the pads go to and are taken from, as given but for
    // slashes at its end; empty: each pad beside its file.
    QString padFolder;
    // With padFolder, the pad of each of paths in it, in the same order: a
    // file's pad is padFolder/<its name>.otp; for a file found below a named
    // folder D, padFolder/<D's name>/<its path below D>.otp. Decrypting, the
    // pad of NAME.crypt is that of NAME.
    QStringList padPaths;
    QStringList notes; // said before the run (not with --quiet): what folders left out, and why
    QString text; // for everything but RUN, ending in a line break
};

// Reads arguments (the program name first) as "tarvel-cli encrypt [--quantum]
// FILE…", "tarvel-cli decrypt FILE.crypt…" or "tarvel-cli forget", with --pads
// DIR, --quiet, --help and --version. A DIR that is no folder (or none at all)
// is a usage error. With -r (--recursive) a folder stands for the files in it and its
// subfolders (filesInFolder; for decrypt, its cipher files); without, a folder
// is a usage error. Tarvel's own files (isTarvelFile) are no plaintexts: for
// encrypt, a folder's are left out with a note, and one named is a usage
// error, unless --include-tarvel-files asks for them. Texts are in the
// language of the installed catalogues. A file named twice (also as "./a" and
// "a") is kept at its first place only.
CliCommand readCliArguments(const QStringList &arguments);
