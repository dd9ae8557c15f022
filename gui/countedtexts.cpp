/*
 * Builds the window's file-count sentences. Each sentence passes its count to the translator as n,
 * which picks the plural form and fills the count in. Any other value is put into the translated
 * text afterwards with arg().
 */
#include "gui/countedtexts.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

const char *const CONTEXT = "CountedTexts";

// The catalogues write the count as %Ln: with the locale's digit grouping
// ("20,000", "20.000"), as every other number of these sentences is written.
QString counted(const char *sourceText, int count)
{
    return QCoreApplication::translate(CONTEXT, sourceText, nullptr, count);
}

} // namespace

QString runCountLine(RunCount line, int done, int total)
{
    // Each case below sets the sentence, and the plural form is chosen by total, not by done.
    const char *sentence = nullptr;
    switch (line) {
    case RunCount::ENCRYPTION_FAILED:
        sentence = QT_TRANSLATE_N_NOOP("CountedTexts",
            "<div style=\"color:red;font-weight:bold;\">FEHLER</div>: %1 von %n Dateien wurden verschlüsselt. Bitte "
            "beachte die Fehlermeldungen oben.");
        break;
    case RunCount::DECRYPTION_FAILED:
        sentence = QT_TRANSLATE_N_NOOP("CountedTexts",
            "<div style=\"color:red;font-weight:bold;\">FEHLER</div>: %1 von %n Dateien wurden entschlüsselt. Bitte "
            "beachte die Fehlermeldungen oben.");
        break;
    case RunCount::ENCRYPTION_STOPPED:
        sentence = QT_TRANSLATE_N_NOOP("CountedTexts",
            "<div style=\"color:#3A3A3A;font-weight:bold;\">INFO</div>: Angehalten: %1 von %n Dateien wurden "
            "verschlüsselt.");
        break;
    case RunCount::DECRYPTION_STOPPED:
        sentence = QT_TRANSLATE_N_NOOP("CountedTexts",
            "<div style=\"color:#3A3A3A;font-weight:bold;\">INFO</div>: Angehalten: %1 von %n Dateien wurden "
            "entschlüsselt.");
        break;
    }
    // done is put in with the locale's own grouping to match the count. For example, done 3 of
    // total 20000 in German gives "3 von 20.000 Dateien".
    return counted(sentence, total).arg(QLocale().toString(done));
}

QString decryptionUnfinishedHeading(int files)
{
    return counted(QT_TRANSLATE_N_NOOP("CountedTexts",
                       "<div style=\"color:red;font-weight:bold;\">FEHLER</div>: %n Dateien wurden entschlüsselt, "
                       "aber nicht fertig aufgeräumt; dieselbe Liste, noch einmal gestartet, schließt sie ab:"),
        files);
}

QString folderAddedLine(const QString &folderHtml, int files)
{
    // folderHtml goes in after translation, so it is never looked up in a catalogue and its markup
    // passes through as given.
    return counted(QT_TRANSLATE_N_NOOP("CountedTexts",
                       "<div style=\"color:#3A3A3A;font-weight:bold;\">INFO</div>: Aus dem Ordner %1 hinzugefügt: %n "
                       "Dateien."),
        files)
        .arg(folderHtml);
}

QString padsLeftOutLine(const QString &folderHtml, int files)
{
    // Counts only the key files left off the list, not the folder's other files.
    return counted(QT_TRANSLATE_N_NOOP("CountedTexts",
                       "<div style=\"color:#3A3A3A;font-weight:bold;\">INFO</div>: Aus dem Ordner %1 nicht in die "
                       "Liste aufgenommen: %n Schlüsseldateien von Tarvel (.otp), die nicht noch einmal "
                       "verschlüsselt werden."),
        files)
        .arg(folderHtml);
}
