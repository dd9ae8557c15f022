/*
 * Marks command-line arguments whose raw bytes differ from what QString gives back in the
 * file-name encoding: such an argument becomes a NUL character plus a readable form of its bytes,
 * which isUnheldName detects and shownUnheldName strips for display.
 */
#include "cli/heldnames.h"

#include <QCoreApplication>
#include <QFile>

namespace {

// An argv string ends at its first zero byte, so no real argument can start with this.
const QChar MARK = QChar(0);

// The length of the valid UTF-8 sequence at i, or 0.
int validSequenceAt(const QByteArray &bytes, int i)
{
    const auto lead = uchar(bytes.at(i));
    const int length = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc2 ? 2 : 0;
    if (length == 0 || i + length > bytes.size())
        return 0;
    const QByteArray sequence = bytes.mid(i, length);
    // The round trip rejects bad continuation bytes, overlong forms and surrogates.
    return QString::fromUtf8(sequence).toUtf8() == sequence ? length : 0;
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
            // Control bytes, DEL and invalid bytes are escaped one by one: bytes 61 ff show as
            // a\xff.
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

bool isUnheldName(const QString &argument)
{
    return argument.startsWith(MARK);
}

QString shownUnheldName(const QString &argument)
{
    return argument.mid(1);
}
