#pragma once

#include "config/config.h"

#include <QString>
#include <QStringList>

// What Tarvel's command line asks for: the window with files listed, or only
// a text on the terminal.
struct CommandLine
{
    enum class Outcome
    {
        RUN = 0, // show the window with paths listed
        HELP = 1, // print text and end
        VERSION = 2, // print text and end
        USAGE_ERROR = 3, // print text to the error output and end with a failure
    };
    Outcome outcome = Outcome::RUN;
    QStringList paths; // as given, in their order
    QString text; // for everything but RUN, ending in a line break
};

// Reads arguments (the program name first) as "tarvel [--help] [--version]
// [FILE...]". The help and error texts are in language; they come from the
// catalogue "commandline" (context "CommandLine") and, for the parser's own
// words, Qt's catalogue, both installed only while the arguments are read.
CommandLine readCommandLine(const QStringList &arguments, Language language);
