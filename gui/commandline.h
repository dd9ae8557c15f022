#pragma once

#include "config/config.h"

#include <QString>
#include <QStringList>
#include <functional>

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

// Reads arguments (the program name first) as "tarvel [-h|--help] [-V|--version]
// [FILE...]". The help and error texts are in language; they come from the
// catalogue "commandline" (context "CommandLine") and, for the parser's own
// words, Qt's catalogue, both installed only while the arguments are read.
CommandLine readCommandLine(const QStringList &arguments, Language language);

// Whether the window system Qt would use can be reached, so that creating the
// application does not abort: the platform named by "-platform" among
// arguments or by QT_QPA_PLATFORM, or the default one, with its display
// (DISPLAY for xcb, WAYLAND_DISPLAY for Wayland). environment gives a
// variable's value, empty when unset.
bool displayReachable(const QStringList &arguments, const std::function<QString(const char *)> &environment);

// The line, ending in a line break, said when there is no display, in language.
QString noDisplayText(Language language);
