#include "crypt/heldnames.h"

#include "crypt/systempath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <dirent.h>
#include <memory>

namespace {

const QChar MARK = QChar(0);

// The length of the valid UTF-8 sequence at i, or 0.
int validSequenceAt(const QByteArray &bytes, int i)
{
    const auto lead = uchar(bytes.at(i));
    const int length = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc2 ? 2 : 0;
    if (length == 0 || i + length > bytes.size())
        return 0;
    const QByteArray sequence = bytes.mid(i, length);
    return QString::fromUtf8(sequence).toUtf8() == sequence ? length : 0;
}

// Whether name is the one entry of folder that reads as name, and is made of
// the bytes name stands for.
bool isOnlyReading(const QString &folder, const QString &name)
{
    const std::unique_ptr<DIR, int (*)(DIR *)> dir(
        openFolder(folder.isEmpty() ? QStringLiteral("/") : folder), ::closedir);
    if (!dir)
        return false; // nothing to prove it by
    const QByteArray encoded = QFile::encodeName(name);
    int readingSo = 0;
    bool exact = false;
    while (const dirent *entry = ::readdir(dir.get())) {
        if (QFile::decodeName(entry->d_name) != name)
            continue;
        ++readingSo;
        exact = exact || encoded == entry->d_name;
    }
    return readingSo == 1 && exact;
}

QString hexEscape(uint value, int digits)
{
    return (digits == 2 ? QStringLiteral("\\x") : QStringLiteral("\\u"))
        + QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0'));
}

bool isControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7f && c < 0xa0) || c == 0x2028 || c == 0x2029 // lines and paragraphs
        || c == 0x200e || c == 0x200f || (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069); // direction
}

// A control character as a C string writes it.
QString escapedControl(char32_t c)
{
    switch (c) {
    case '\n':
        return QStringLiteral("\\n");
    case '\r':
        return QStringLiteral("\\r");
    case '\t':
        return QStringLiteral("\\t");
    default:
        // Above ASCII as a character, never to be taken for a byte of a name Qt cannot hold.
        return c < 0x80 ? hexEscape(uint(c), 2) : hexEscape(uint(c), 4);
    }
}

} // namespace

QString shownBytes(const QByteArray &bytes)
{
    QString shown;
    for (int i = 0; i < bytes.size();) {
        const int length = validSequenceAt(bytes, i);
        if (length > 0) {
            shown += withControlsEscaped(QString::fromUtf8(bytes.mid(i, length)));
            i += length;
        } else {
            shown += hexEscape(uchar(bytes.at(i)), 2);
            ++i;
        }
    }
    return shown;
}

QString withControlsEscaped(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        // Surrogates are never control characters: a pair passes as it is.
        if (isControl(c.unicode()))
            shown += escapedControl(c.unicode());
        else
            shown += c;
    }
    return shown;
}

QString shownPath(const QString &path)
{
    return withControlsEscaped(QDir::toNativeSeparators(path));
}

QStringList argumentsAsHeld(int argc, char **argv)
{
    QStringList arguments = QCoreApplication::arguments();
    for (int i = 1; i < argc && i < arguments.size(); ++i) {
        const QByteArray given(argv[i]);
        if (QFile::encodeName(arguments.at(i)) != given)
            arguments[i] = MARK + shownBytes(given);
    }
    return arguments;
}

QString heldOrMarked(const QByteArray &nativePath)
{
    const QString text = QFile::decodeName(nativePath);
    return QFile::encodeName(text) == nativePath ? text : MARK + shownBytes(nativePath);
}

bool isUnheldName(const QString &argument)
{
    return argument.startsWith(MARK);
}

QString shownUnheldName(const QString &argument)
{
    return argument.mid(1);
}

bool holdsExactly(const QString &path)
{
    // Decoding is exact except where it gave up: only those names are in doubt.
    if (!path.contains(QChar::ReplacementCharacter))
        return true;
    const QStringList names = path.split(QLatin1Char('/'));
    QString folder = path.startsWith(QLatin1Char('/')) ? QString() : QStringLiteral(".");
    for (int i = 0; i < names.size(); ++i) {
        const QString &name = names.at(i);
        if (name.isEmpty())
            continue;
        if (name.contains(QChar::ReplacementCharacter) && !isOnlyReading(folder, name))
            return false;
        folder += QLatin1Char('/') + name;
    }
    return true;
}
