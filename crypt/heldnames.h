#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// File names as the system gives them. Qt holds a name as text: a name whose
// bytes are not valid in the system's encoding (a stray \xff) turns into a
// replacement character, and that text leads to another file ("\xef\xbf\xbd").
// Such an argument is marked, so that its file fails alone and nothing else
// is touched.

// The program's arguments, each one that does not come back as the same bytes
// replaced by a mark that no path can be (it starts with a NUL character).
QStringList argumentsAsHeld(int argc, char **argv);

// A path as the system gives it: its text, or such a mark when the text would
// not come back as the same bytes.
QString heldOrMarked(const QByteArray &nativePath);

// Whether argument is such a mark.
bool isUnheldName(const QString &argument);
// The name a mark stands for, as well as it can be shown: valid characters
// as they are, every other byte as \xNN.
QString shownUnheldName(const QString &argument);
// bytes shown so.
QString shownBytes(const QByteArray &bytes);

// A path as a message names it: with the system's separators, and every
// control character escaped as a C string would write it ("\n", "\t",
// "\x1b", "\u202e"), so that a crafted name can neither start a line of its
// own in a report nor speak to the terminal. Line and paragraph separators and
// the marks that turn text around count as control characters here.
QString shownPath(const QString &path);
// Any other text from outside (a system's words, a program's name) escaped alike.
QString withControlsEscaped(const QString &text);

// Whether path, as text, leads to exactly the file it was read from: text
// that came from a file dialog or a dropped address may hold a replacement
// character where the system's name has bytes Qt could not decode. Such a
// path holds only when each of those names is the only one in its folder
// that reads so and is itself made of those very bytes.
bool holdsExactly(const QString &path);
