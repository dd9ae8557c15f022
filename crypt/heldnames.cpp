#include "crypt/heldnames.h"

#include "crypt/systempath.h"

#include <QCoreApplication>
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

} // namespace

QString shownBytes(const QByteArray &bytes)
{
    QString shown;
    for (int i = 0; i < bytes.size();) {
        const int length = validSequenceAt(bytes, i);
        if (length > 0 && uchar(bytes.at(i)) >= 0x20 && bytes.at(i) != 0x7f) {
            shown += QString::fromUtf8(bytes.mid(i, length));
            i += length;
        } else {
            shown += QStringLiteral("\\x%1").arg(uchar(bytes.at(i)), 2, 16, QLatin1Char('0'));
            ++i;
        }
    }
    return shown;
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
