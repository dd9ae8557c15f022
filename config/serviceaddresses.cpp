/*
 * Fills ServiceAddresses with the built-in values. The braced list sets the members in the order
 * they are declared, so a member added to or moved in the struct needs its value at the same
 * position here.
 */
#include "config/serviceaddresses.h"

ServiceAddresses builtInServiceAddresses()
{
    // Shared by the token endpoint, both project pages and the donation page.
    const QString projectHost = QStringLiteral("https://hollowfen.github.io");
    // Time-outs are in milliseconds: 60 seconds per quantum request, 30 seconds per bug report
    // request.
    return {
        QUrl(QStringLiteral("https://qrng.anu.edu.au")),
        60 * 1000,
        QUrl(projectHost + QStringLiteral("/tarvel/oauth")),
        QUrl(QStringLiteral("https://api.github.com")),
        30 * 1000,
        QStringLiteral("tarvel@hollowfen.net"),
        QUrl(projectHost + QStringLiteral("/tarvel/tarvel_de.html")),
        QUrl(projectHost + QStringLiteral("/tarvel/tarvel_en.html")),
        QUrl(QStringLiteral("https://github.com/hollowfen/tarvel")),
        QUrl(projectHost + QStringLiteral("/tarvel/donate.html")),
        QUrl(QStringLiteral("https://de.wikipedia.org/wiki/One-Time-Pad")),
        QUrl(QStringLiteral("https://en.wikipedia.org/wiki/One-time_pad")),
        QUrl(QStringLiteral("https://www.gnu.org/licenses/gpl-3.0.html")),
        QUrl(QStringLiteral("https://de.wikipedia.org/wiki/Gilbert_Vernam")),
        QUrl(QStringLiteral("https://en.wikipedia.org/wiki/Gilbert_Vernam")),
    };
}
