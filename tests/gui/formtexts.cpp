/*
 * Collects every user-visible text of a main window into a map keyed by object name and property,
 * and checks such a map against the texts each language should show. formTexts walks the window,
 * its child widgets and its actions, and records only non-empty texts under keys such as
 * btnEncrypt.text or actionClose.shortcut. differencesFrom then takes entries out of a copy of
 * that map one row of FORM_TEXTS at a time. It compares whole texts where a row has them and
 * required fragments from longToolTips where it does not, and reports whatever is left over as
 * unexpected. The Shown value picks English, German, or German as changed by germanCatalogueTexts
 * and germanCatalogueRetrievingNotice. hiddenLabelNames gives the object names behind the tr rows.
 */
#include "formtexts.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <iterator>

namespace {

// One expected text of the window: which property of which object it belongs to, and what that
// property should hold in German and in English.
struct FormText
{
    // Has the form objectName.property, exactly as formTexts builds its keys. A misspelt key here
    // shows up twice in differencesFrom: once as this key with an empty got text, and once as the
    // real key reported as unexpected.
    const char *key;
    // germanCatalogueTexts compares this pointer, not its characters, against the shared Words
    // constants to find the rows that use them.
    const char *german; // nullptr for the long tool tips, checked by their essentials below
    // Read whenever german is set and the English catalogue is shown, so a row with a German text
    // must also have an English one. In the long tool tip rows it stays null and is never read.
    const char *english;
};

// A text in both languages.
struct Words
{
    // Rows of FORM_TEXTS built from one Words constant hold this very pointer, and
    // germanCatalogueTexts relies on that to find every row that shares a tip.
    const char *german;
    // Used as is in English mode. germanCatalogueTexts changes only the German side of a shared
    // tip.
    const char *english;
};

// The tool tips that a group box shares with the list or log inside it.
constexpr Words INPUT_FILES_ENC_TIP = {
    "<html><head/><body><p>Hier kannst du die Dateien auswählen, die verschlüsselt werden sollen. Benutze hierzu "
    "die Schaltlfläche &quot;Dateien hinzufügen&quot;.</p></body></html>",
    "<html><head/><body><p>Here you can choose which files should be encrypted. Use the &quot;Add Files&quot; for "
    "this.</p></body></html>",
};
// Shared by grpEncryptionResult and txtEncryptionResult. No catalogue text replaces it, so both
// keys expect this literal in either German mode.
constexpr Words ENCRYPTION_RESULT_TIP = {
    "<html><head/><body><p>Dieses Feld zeigt die Ausgabe des Verschlüsselungsvorgangs an. Fehler- oder "
    "Erfolgsmeldungen sind hier zu finden.</p></body></html>",
    "<html><head/><body><p>This text area displays success and error messages during "
    "encryption.</p></body></html>",
};
// Shared by grpInputFilesDec and lsInputFilesDec. With the German catalogue, both expect the
// version with the two phrase replacements made in germanCatalogueTexts.
constexpr Words INPUT_FILES_DEC_TIP = {
    "<html><head/><body><p>Diese Dateien mit der Endung &quot;.crypt&quot; werden von Tarvel beim "
    "Verschlüsselungsvorgang erstellt. Sie sind sind die verschlüsselten Dateien. </p><p>Bitte darauf achten, dass "
    "sich zum Entschlüsselungsvorgang die &quot;.otp&quot;-Schlüsseldateien in den selben Verzeichnissen befinden, "
    "wie ihre &quot;.crypt&quot;-Dateien.</p></body></html>",
    "<html><head/><body><p>These files of the type &quot;.crypt&quot; are being created by Tarvel during "
    "encryption. They are your encrypted files. </p><p>Please make sure before starting the decryption process to "
    "place the matching &quot;.otp&quot;-files in the same directories as the "
    "&quot;.crypt&quot;-files.</p></body></html>",
};
// Shared by grpDecryptionResult and txtDecryptionResult. No catalogue text replaces it, so both
// keys expect this literal in either German mode.
constexpr Words DECRYPTION_RESULT_TIP = {
    "<html><head/><body><p>Hier werden die Ergebnisse des Entschlüsselungsvorgangs als Textmeldungen "
    "angezeigt.</p></body></html>",
    "<html><head/><body><p>After starting the decryption you can see its results here.</p></body></html>",
};

// Every text of the main window in both languages.
const FormText FORM_TEXTS[] = {
    {"MainWindow.windowTitle", "Tarvel 0.5", "Tarvel 0.5"},
    {"tabEncrypt.tabText", "Verschlüsselung", "Encryption"},
    {"tabEncrypt.tabToolTip",
        "<html><head/><body><p>Auf diesem Reiter kannst du Dateien verschlüsseln.</p></body></html>",
        "<html><head/><body><p>This tab allows you to encrypt files.</p></body></html>"},
    {"grpInputFilesEnc.toolTip", INPUT_FILES_ENC_TIP.german, INPUT_FILES_ENC_TIP.english},
    {"grpInputFilesEnc.title", "1. \"Klartext\"-Dateien auswählen", "1. Choose which files to encrypt"},
    {"lsInputFilesEnc.toolTip", INPUT_FILES_ENC_TIP.german, INPUT_FILES_ENC_TIP.english},
    {"lsInputFilesEnc.accessibleName", "Zu verschlüsselnde Dateien", "Files to encrypt"},
    {"btnAddInputFilesEnc.toolTip", nullptr, nullptr},
    {"btnAddInputFilesEnc.text", "Dateien hinzufügen", "Add files"},
    {"btnAddInputFilesEnc.shortcut", "Ctrl+S", "Ctrl+S"},
    {"btnRemoveInputFilesEnc.toolTip",
        "<html><head/><body><p>Diese Schaltfläche erlaubt es dir, in der oberen Ansicht markierte Dateien wieder zu "
        "entfernen, damit sie <span style=\" font-weight:600;\">nicht</span> verschlüsselt werden.</p></body></html>",
        "<html><head/><body><p>You can use this button to remove selected files again, so they will <span style=\" "
        "font-weight:600;\">not</span> be encrypted.</p></body></html>"},
    {"btnRemoveInputFilesEnc.text", "Ausgewählte entfernen", "Remove selected"},
    {"grpRandom.toolTip",
        "<html><head/><body><p>Hier hast du die Auswahl zwischen zwei verschiedenen Quellen für die beim "
        "Verschlüsselungsvorgang genutzten Zufallszahlen.</p></body></html>",
        "<html><head/><body><p>Here you can choose between two sources of randomness to be used for the "
        "encryption.</p></body></html>"},
    {"grpRandom.title", "2. Quelle für Zufallszahlen auswählen", "2. Choose the source for random numbers"},
    {"rbANU.toolTip", nullptr, nullptr},
    {"rbANU.text", "Physikalischer Zufall aus Quantenfluktuation (max. Gesamtdatengröße: 1MiB)",
        "Physical randomness from quantum fluctuation (max. data size: 1MiB)"},
    {"rbCSPRNG.toolTip", nullptr, nullptr},
    {"rbCSPRNG.text", "Systemeigener CSPRNG (Pseudozufallsgenerator)", "CSPRNG of my OS"},
    {"grpPadFolder.toolTip",
        "<html><head/><body><p>Hier legst du fest, wohin Tarvel die Schlüsseldateien (.otp) schreibt: neben jede Datei "
        "oder gleich in einen Ordner deiner Wahl, etwa auf einem USB-Stick. Beim Entschlüsseln sucht Tarvel jede "
        "Schlüsseldatei zuerst neben ihrer crypt-Datei und dann in diesem Ordner.</p></body></html>",
        "<html><head/><body><p>Here you choose where Tarvel writes the key files (.otp): beside each file, or straight "
        "into a folder of your choice, on a flash drive for instance. When decrypting, Tarvel looks for each key file "
        "beside its crypt file first, then in this folder.</p></body></html>"},
    {"grpPadFolder.title", "Ablageort der Schlüsseldateien", "Where the key files go"},
    {"lblPadFolder.text", "Schlüsseldateien kommen neben jede Datei.", "Key files go beside each file."},
    {"btnChoosePadFolder.toolTip",
        "<html><head/><body><p>Öffnet ein Auswahlfenster für den Ordner, in den die Schlüsseldateien kommen sollen, "
        "zum "
        "Beispiel auf einem USB-Stick. Tarvel merkt sich die Wahl.</p></body></html>",
        "<html><head/><body><p>Opens a window for choosing the folder the key files should go to, on a flash drive for "
        "instance. Tarvel remembers the choice.</p></body></html>"},
    {"btnChoosePadFolder.text", "Ordner wählen …", "Choose folder …"},
    {"btnPadsBeside.toolTip",
        "<html><head/><body><p>Die Schlüsseldateien kommen wieder neben jede Datei, die verschlüsselt "
        "wird.</p></body></html>",
        "<html><head/><body><p>The key files go beside each file that is encrypted again.</p></body></html>"},
    {"btnPadsBeside.text", "Neben die Dateien", "Beside the files"},
    {"btnEncrypt.toolTip", nullptr, nullptr},
    {"btnEncrypt.text", "3. Verschlüsselung durchführen!", "3. Start Encryption!"},
    {"btnStopEnc.toolTip",
        "<html><head/><body><p>Hält die laufende Verschlüsselung an. Dateien, die schon fertig verschlüsselt sind, "
        "bleiben verschlüsselt; alle anderen bleiben, wie sie waren, und stehen weiter in der Liste.</p></body></html>",
        "<html><head/><body><p>Stops the running encryption. Files that are already encrypted completely stay "
        "encrypted; all others are left as they were and stay on the list.</p></body></html>"},
    {"btnStopEnc.text", "Anhalten", "Stop"},
    {"grpEncryptionResult.toolTip", ENCRYPTION_RESULT_TIP.german, ENCRYPTION_RESULT_TIP.english},
    {"grpEncryptionResult.title", "4. Ausgabe des Verschlüsselungsvorgangs", "4. Results of the encryption process"},
    {"txtEncryptionResult.toolTip", ENCRYPTION_RESULT_TIP.german, ENCRYPTION_RESULT_TIP.english},
    {"txtEncryptionResult.accessibleName", "Ausgabe des Verschlüsselungsvorgangs", "Results of the encryption process"},
    {"tabDecrypt.tabText", "Entschlüsselung", "Decryption"},
    {"tabDecrypt.tabToolTip",
        "<html><head/><body><p>Auf diesem Reiter kannst du Dateien entschlüsseln.</p></body></html>",
        "<html><head/><body><p>Use this tab to decrypt files.</p></body></html>"},
    {"grpInputFilesDec.toolTip", INPUT_FILES_DEC_TIP.german, INPUT_FILES_DEC_TIP.english},
    {"grpInputFilesDec.title", "1. Zu entschlüsselnde Dateien (\".crypt\"-Dateien) auswählen",
        "1. Choose which (\".crypt\") files to decrypt"},
    {"lsInputFilesDec.toolTip", INPUT_FILES_DEC_TIP.german, INPUT_FILES_DEC_TIP.english},
    {"lsInputFilesDec.accessibleName", "Zu entschlüsselnde Dateien", "Files to decrypt"},
    {"btnAddInputFilesDec.toolTip", nullptr, nullptr},
    {"btnAddInputFilesDec.text", "Dateien hinzufügen", "Add files"},
    {"btnRemoveInputFilesDec.toolTip",
        "<html><head/><body><p>Diese Schaltfläche erlaubt es dir, die oberhalb markierten &quot;.crypt&quot;-Dateien "
        "wieder zu entfernen, damit sie <span style=\" font-weight:600;\">nicht</span> entschlüsselt "
        "werden.</p></body></html>",
        "<html><head/><body><p>You can use this button to remove selected files again, so they will <span style=\" "
        "font-weight:600;\">not</span> be decrypted.</p></body></html>"},
    {"btnRemoveInputFilesDec.text", "Ausgewählte entfernen", "Remove selected"},
    {"btnDecrypt.toolTip", nullptr, nullptr},
    {"btnDecrypt.text", "2. Entschlüsselung durchführen!", "2. Start decryption!"},
    {"btnStopDec.toolTip",
        "<html><head/><body><p>Hält die laufende Entschlüsselung an. Dateien, die schon fertig entschlüsselt sind, "
        "bleiben entschlüsselt; alle anderen bleiben, wie sie waren, und stehen weiter in der Liste.</p></body></html>",
        "<html><head/><body><p>Stops the running decryption. Files that are already decrypted completely stay "
        "decrypted; all others are left as they were and stay on the list.</p></body></html>"},
    {"btnStopDec.text", "Anhalten", "Stop"},
    {"grpDecryptionResult.toolTip", DECRYPTION_RESULT_TIP.german, DECRYPTION_RESULT_TIP.english},
    {"grpDecryptionResult.title", "3. Ausgabe des Entschlüsselungsvorgangs", "3. Results of the decryption process"},
    {"txtDecryptionResult.toolTip", DECRYPTION_RESULT_TIP.german, DECRYPTION_RESULT_TIP.english},
    {"txtDecryptionResult.accessibleName", "Ausgabe des Entschlüsselungsvorgangs", "Results of the decryption process"},
    {"trWhichFilesEnc.text", "Welche Dateien sollen verschlüsselt werden?", "Which files do you want to encrypt?"},
    {"trWhichFilesEncFileTypes.text", "Alle Dateien (*);; Wirklich ALLE Dateien (*)",
        "All files (*);;Absolutely ALL files (*)"},
    {"trWhichFilesDecFileTypes.text", ".crypt-Dateien (*.crypt)", ".crypt-files (*.crypt)"},
    {"trWhichFilesDec.text", "Welche Dateien sollen entschlüsselt werden?", "Which files do you want to decrypt?"},
    {"trSuccessEnc.text",
        "<div style=\"color:green;font-weight:bold;\">ERFOLG</div>: Verschlüsselung erfolgreich beendet! Du findest "
        "die verschlüsselten Dateien (Dateiendung: \".crpyt\") und die Schlüsseldateien (Dateiendung: \".otp\") dort, "
        "wo sich zuvor die Klartextdateien befanden.",
        "<div style=\"color:green;font-weight:bold;\">SUCCESS</div>: Encryption successfully completed! You can find "
        "the encrypted files (file type: \".crypt\") and the matching key files (file type \".otp\") at the former "
        "locations of the plain text files."},
    {"trErrorNoEncFiles.text",
        "<div style=\"color:red;font-weight:bold;\">FEHLER</div>: Keine Dateien zur Verschlüsselung ausgewählt ;-)",
        "<div style=\"color:red;font-weight:bold;\">ERROR</div>: No files selected for encryption ;-)"},
    {"trInfoLetsGo.text", "<div style=\"color:#3A3A3A;font-weight:bold;\">INFO</div>: Los geht's.",
        "<div style=\"color:#3A3A3A;font-weight:bold;\">INFO</div>: Here we go."},
    {"trRetrievingANUData.text",
        "<div style=\"color:#3A3A3A;font-weight:bold;\">INFO</div>: Besorge mir Quantenfluktuationszufallsdaten von "
        "der Australian National University. Das dauert (wenn es klappt) in der Regel so etwa 20-30 "
        "Sekunden...\nSollte es nicht klappen, lasse ich es nach 60 Sekunden bleiben.",
        "<div style=\"color:#3A3A3A;font-weight:bold;\">INFO</div>: Getting quantum fluctuation random data from the "
        "Australian National University. If it works, it will usually take 5-30 seconds...\nIf it should not work, I "
        "will stop trying after 60 seconds."},
    {"trErrorTooBigForANU.text",
        "<div style=\"color:red;font-weight:bold;\">FEHLER</div>: Deine Dateien sind insg. größer als 1 Megabyte. "
        "Probier's stattdessen mit dem CSPRNG. Der ist für große Datenmengen besser geeignet.",
        "<div style=\"color:red;font-weight:bold;\">ERROR</div>: Your files have a total size in excess of 1 MiB. "
        "Try to use the CSPRNG instead. It is better suited for large amounts of data."},
    {"trInfoStartingEnc.text",
        "<div style=\"color:#3A3A3A;font-weight:bold;\">INFO</div>: Beginne mit der Verschlüsselung der Dateien.",
        "<div style=\"color:#3A3A3A;font-weight:bold;\">INFO</div>: Starting encryption."},
    {"trInfoAfterSuccess.text",
        "<div style=\"color:#3A3A3A;font-weight:bold;\">INFO</div>: Damit nicht IRGENDJEMAND deine Dateien "
        "entschlüsseln kann, musst du die Schlüsseldateien (*.otp) an einen anderen Speicherort verschieben, der sich "
        "am besten nicht ungesichert auf diesem Computer befindet; einen USB-Stick zum Beispiel, den du an einem "
        "gesicherten Ort aufbewahren kannst.",
        "<div style=\"color:#3A3A3A;font-weight:bold;\">INFO</div>: To prevent ANYBODY from accessing your files, it "
        "is important to cut and paste your \".otp\" files to another storage location, preferably something portable "
        "like a flash drive, which you could then store in a secure place."},
    {"trErrorEncMissingKeys.text",
        "<div style=\"color:red;font-weight:bold;\">FEHLER</div>: Nicht alle Schlüssel befinden sich in den "
        "Verzeichnissen ihrer zugehörigen verschlüsselten Dateien. Es fehlen:",
        "<div style=\"color:red;font-weight:bold;\">ERROR</div>: Not all keys are in the same directories as their "
        "corresponding encrypted files. These are missing:"},
    {"trInfoDecryptExample.text",
        "<div style=\"color:#3A3A3A;font-weight:bold;\">INFO</div>: Um eine crypt-Datei wieder zu entschlüsseln, muss "
        "sich im gleichen Ordner eine passende otp-Datei befinden. Beispiel: 'Geheim.txt.crypt' ist die verschlüsselte "
        "Datei. Im gleichen Ordner muss sich die Datei 'Geheim.txt.otp' befinden. Diese ist der Schlüssel. "
        "Anschließend kann die Entschlüsselung erfolgen und heraus kommt: 'Geheim.txt' - die ursprünglich "
        "verschlüsselte Datei wieder im Klartext.",
        "<div style=\"color:#3A3A3A;font-weight:bold;\">INFO</div>: To decrypt a \"crypt\"-file there has to be a "
        "matching \"otp\"-file in the same location. E.g.: 'secret.txt.crypt' is an encrypted file. You need to have "
        "the matching key file 'secret.txt.otp' in the same directory to be able to decrypt it. After the "
        "decryption is finished both the encrypted file and key are deleted and replaced by the original unencrypted "
        "file: 'secret.txt'."},
    {"trErrorNoDecFiles.text",
        "<div style=\"color:red;font-weight:bold;\">FEHLER</div>: Keine Dateien zur Entschlüsselung ausgewählt ;-)",
        "<div style=\"color:red;font-weight:bold;\">ERROR</div>: No files selected for decryption ;-)"},
    {"trStartingDec.text",
        "<div style=\"color:#3A3A3A;font-weight:bold;\">INFO</div>: Beginne mit der Entschlüsselung der Dateien.",
        "<div style=\"color:#3A3A3A;font-weight:bold;\">INFO</div>: Starting decryption."},
    {"trSuccessDec.text",
        "<div style=\"color:green;font-weight:bold;\">ERFOLG</div>: Die Dateien wurden erfolgreich wieder "
        "entschlüsselt! Sie befinden sich dort, wo sich zuvor die crypt-Dateien befanden.",
        "<div style=\"color:green;font-weight:bold;\">SUCCESS</div>: The files have been decrypted successfully! You "
        "can find them at the former locations of the crypt files."},
    {"trErrorANUNoConnection.text",
        "<div style=\"color:red;font-weight:bold;\">FEHLER</div>: Konnte keine Quantenzufallsdaten von den Servern der "
        "Australian National University anfordern. Probier' es später noch einmal oder wähle den CSPRNG als "
        "Zufallsdatenquelle aus. Der ist nicht auf externe Server angewiesen und bietet ebenfalls nahezu perfekte "
        "Sicherheit für die OTP-Verschlüsselung.",
        "<div style=\"color:red;font-weight:bold;\">ERROR</div>: Could not retrieve any quantum fluctuation randomness "
        "from the server of the Australian National University. Either try again later or choose the CSPRNG for usage "
        "as a randomness source. It is not reliant on external servers and offers NEARLY the same amount of security."},
    {"trInfoANUSuccess.text",
        "<div style=\"color:#3A3A3A;font-weight:bold;\">INFO</div>: Quantenfluktuationszufallsdaten von der Australian "
        "National University erhalten! Abfragedauer: {} Sekunden.",
        "<div style=\"color:#3A3A3A;font-weight:bold;\">INFO</div>: Retrieved quantum fluctuation randomness from the "
        "Australian National University. It took {} seconds."},
    {"trErrorANUTooMuchData.text",
        "<div style=\"color:red;font-weight:bold;\">FEHLER</div>: Die angeforderte Datenmenge übersteigt 1MiB. Benutze "
        "einfach den CSPRNG für große Datenmengen.",
        "<div style=\"color:red;font-weight:bold;\">ERROR</div>: The requested amount of randomness exceeds 1MiB. Just "
        "use the CSPRNG for larger file sizes."},
    {"trErrorANUUnknown.text",
        "<div style=\"color:red;font-weight:bold;\">FEHLER</div>: Unbekannter Fehler bei der Anfrage der Zufallsdaten "
        "von der ANU.",
        "<div style=\"color:red;font-weight:bold;\">ERROR</div>: An unknown error occurred during the request to the "
        "ANU."},
    {"trErrorEncFailed.text",
        "<div style=\"color:red;font-weight:bold;\">FEHLER</div>: Die folgenden Dateien konnten nicht verschlüsselt "
        "werden und sind "
        "unverändert geblieben:",
        "<div style=\"color:red;font-weight:bold;\">ERROR</div>: The following files could not be encrypted and were "
        "left as they "
        "were:"},
    {"trErrorDecFailed.text",
        "<div style=\"color:red;font-weight:bold;\">FEHLER</div>: Die folgenden Dateien konnten nicht entschlüsselt "
        "werden und sind "
        "unverändert geblieben:",
        "<div style=\"color:red;font-weight:bold;\">ERROR</div>: The following files could not be decrypted and were "
        "left as they "
        "were:"},
    {"trErrorEncOutputsCollide.text",
        "<div style=\"color:red;font-weight:bold;\">FEHLER</div>: Es wurde nichts verschlüsselt, weil jede der "
        "folgenden Dateien für mehr als eine Datei der Liste angelegt würde:",
        "<div style=\"color:red;font-weight:bold;\">ERROR</div>: Nothing was encrypted, because each of the "
        "following files would be created for more than one file on the list:"},
    {"trErrorDecOutputsCollide.text",
        "<div style=\"color:red;font-weight:bold;\">FEHLER</div>: Es wurde nichts entschlüsselt, weil jede der "
        "folgenden Dateien für mehr als eine Datei der Liste angelegt würde:",
        "<div style=\"color:red;font-weight:bold;\">ERROR</div>: Nothing was decrypted, because each of the "
        "following files would be created for more than one file on the list:"},
    {"trErrorDecSizeMismatch.text",
        "<div style=\"color:red;font-weight:bold;\">FEHLER</div>: Es wurde nichts entschlüsselt, weil eine "
        "Schlüsseldatei nicht genau "
        "so lang ist wie ihre verschlüsselte Datei:",
        "<div style=\"color:red;font-weight:bold;\">ERROR</div>: Nothing was decrypted, because a key file is not "
        "exactly as long as "
        "its encrypted file:"},
    {"trErrorEncNotDeleted.text",
        "<div style=\"color:red;font-weight:bold;\">FEHLER</div>: Die folgenden Dateien wurden verschlüsselt, aber "
        "ihre Originale konnten nicht gelöscht werden. Bitte lösche sie selbst:",
        "<div style=\"color:red;font-weight:bold;\">ERROR</div>: The following files were encrypted, but their "
        "originals could not be deleted. Please delete them yourself:"},
    {"trErrorDecNotDeleted.text",
        "<div style=\"color:red;font-weight:bold;\">FEHLER</div>: Die folgenden Dateien wurden entschlüsselt, aber "
        "ihre verschlüsselten Dateien oder Schlüsseldateien konnten nicht gelöscht werden. Bitte lösche sie selbst:",
        "<div style=\"color:red;font-weight:bold;\">ERROR</div>: The following files were decrypted, but their "
        "encrypted files or key files could not be deleted. Please delete them yourself:"},
    {"trHelpViewerTitle.text", "Tarvel – Benutzerhandbuch", "Tarvel – User Manual"},
    {"trErrorHelpFileMissing.text", "Das Benutzerhandbuch wurde nicht gefunden. Tarvel sucht es hier:<br>%1",
        "The user manual was not found. Tarvel looks for it here:<br>%1"},
    {"trProjectPageTitle.text", "Projektwebseite", "Project website"},
    {"trInfoProjectPageAddress.text",
        "Die Projektwebseite konnte nicht im Browser geöffnet werden. Du findest sie unter dieser Adresse:<br>%1",
        "The project website could not be opened in a browser. You can find it at this address:<br>%1"},
    {"trInfoStopping.text",
        "<div style=\"color:#3A3A3A;font-weight:bold;\">INFO</div>: Tarvel hält nach dem Block an, an dem es gerade "
        "arbeitet. Dateien, deren Ausgabedateien schon vollständig sind, werden noch fertig; alle anderen bleiben, wie "
        "sie waren.",
        "<div style=\"color:#3A3A3A;font-weight:bold;\">INFO</div>: Tarvel stops after the block it is working on. "
        "Files whose outputs are complete already are still finished; all others are left as they were."},
    {"trInfoStoppedBeforeEnc.text",
        "<div style=\"color:#3A3A3A;font-weight:bold;\">INFO</div>: Angehalten. Es wurde nichts verschlüsselt; die "
        "Dateien stehen weiter in der Liste.",
        "<div style=\"color:#3A3A3A;font-weight:bold;\">INFO</div>: Stopped. Nothing was encrypted; the files are "
        "still on the list."},
    {"trInfoEncStoppedDone.text",
        "<div style=\"color:#3A3A3A;font-weight:bold;\">INFO</div>: Angehalten. Diese Dateien wurden vorher noch "
        "fertig verschlüsselt:",
        "<div style=\"color:#3A3A3A;font-weight:bold;\">INFO</div>: Stopped. These files were encrypted completely "
        "before the stop:"},
    {"trInfoDecStoppedDone.text",
        "<div style=\"color:#3A3A3A;font-weight:bold;\">INFO</div>: Angehalten. Diese Dateien wurden vorher noch "
        "fertig entschlüsselt:",
        "<div style=\"color:#3A3A3A;font-weight:bold;\">INFO</div>: Stopped. These files were decrypted completely "
        "before the stop:"},
    {"trInfoStoppedLeft.text",
        "<div style=\"color:#3A3A3A;font-weight:bold;\">INFO</div>: Diese Dateien blieben, wie sie waren, und stehen "
        "weiter in der Liste:",
        "<div style=\"color:#3A3A3A;font-weight:bold;\">INFO</div>: These files were left as they were and are still "
        "on the list:"},
    {"trCloseWhileBusyTitle.text", "Tarvel arbeitet noch", "Tarvel is still working"},
    {"trCloseWhileBusyQuestion.text",
        "Ein Lauf ist noch nicht fertig. Soll er angehalten und Tarvel danach geschlossen werden?<br><br>Dateien, die "
        "schon fertig sind, bleiben fertig; alle anderen bleiben, wie sie waren.",
        "A run is not finished yet. Stop it and close Tarvel then?<br><br>Files that are done already stay done; all "
        "others are left as they were."},
    {"trStopAndClose.text", "Anhalten und schließen", "Stop and close"},
    {"trKeepRunning.text", "Weiterlaufen lassen", "Keep running"},
    {"trInterruptedTitle.text", "Unterbrochener Lauf", "Interrupted run"},
    {"trInterruptedEncFiles.text", "Tarvel wurde unterbrochen, während es diese Dateien verschlüsselte (Anzahl: %1):",
        "Tarvel was interrupted while it was encrypting these files (number: %1):"},
    {"trInterruptedDecFiles.text", "Tarvel wurde unterbrochen, während es diese Dateien entschlüsselte (Anzahl: %1):",
        "Tarvel was interrupted while it was decrypting these files (number: %1):"},
    {"trFinishNow.text", "Jetzt zu Ende führen", "Finish now"},
    {"trFinishLater.text", "Später", "Later"},
    {"trInterruptedEncAsk.text",
        "Soll die Verschlüsselung jetzt zu Ende geführt werden? Die Dateien kommen dann in die Liste des Reiters "
        "„Verschlüsselung“, und der Lauf beginnt sofort, mit dem Zufallsgenerator des Systems. Bei „Später“ bleibt "
        "alles, wie es ist, und Tarvel fragt beim nächsten Start wieder. „Vergessen“ entfernt nur, was Tarvel von "
        "diesem Lauf halb geschrieben zurückließ, und fragt nie wieder; die Dateien bleiben, wie sie sind.",
        "Finish the encryption now? The files then go onto the list of the “Encryption” tab, and the run starts at "
        "once, with the system's random generator. With “Later” everything stays as it is, and Tarvel asks again at "
        "the next start. “Forget” removes only what Tarvel left half-written of this run, and never asks again; the "
        "files stay as they are."},
    {"trInterruptedDecAsk.text",
        "Soll die Entschlüsselung jetzt zu Ende geführt werden? Die Dateien kommen dann in die Liste des Reiters "
        "„Entschlüsselung“, und der Lauf beginnt sofort. Bei „Später“ bleibt alles, wie es ist, und Tarvel fragt beim "
        "nächsten Start wieder. „Vergessen“ entfernt nur, was Tarvel von diesem Lauf halb geschrieben zurückließ, und "
        "fragt nie wieder; die Dateien bleiben, wie sie sind.",
        "Finish the decryption now? The files then go onto the list of the “Decryption” tab, and the run starts at "
        "once. With “Later” everything stays as it is, and Tarvel asks again at the next start. “Forget” removes only "
        "what Tarvel left half-written of this run, and never asks again; the files stay as they are."},
    {"trForget.text", "Vergessen", "Forget"},
    {"trInfoForgotten.text",
        "<div style=\"color:#3A3A3A;font-weight:bold;\">INFO</div>: Tarvel hat den unterbrochenen Lauf vergessen und "
        "fragt nicht mehr danach. Die Dateien sind geblieben, wie sie waren.",
        "<div style=\"color:#3A3A3A;font-weight:bold;\">INFO</div>: Tarvel has forgotten the interrupted run and will "
        "not ask about it again. The files stayed as they were."},
    {"trLinkTitle.text", "Adresse", "Address"},
    {"trInfoLinkAddress.text", "Diese Adresse ließ sich nicht im Browser öffnen. Du kannst sie hier kopieren:<br>%1",
        "This address could not be opened in a browser. You can copy it from here:<br>%1"},
    {"trInfoFilesWaiting.text",
        "<div style=\"color:#3A3A3A;font-weight:bold;\">INFO</div>: Tarvel arbeitet gerade. Die übergebenen Dateien "
        "kommen in die Liste, sobald der Lauf zu Ende ist.",
        "<div style=\"color:#3A3A3A;font-weight:bold;\">INFO</div>: Tarvel is busy. The files handed over will be "
        "listed once the run is over."},
    {"trInfoLeftOutNotFound.text",
        "<div style=\"color:#3A3A3A;font-weight:bold;\">INFO</div>: Nicht in die Liste aufgenommen: %1 wurde nicht "
        "gefunden.",
        "<div style=\"color:#3A3A3A;font-weight:bold;\">INFO</div>: Not listed: %1 was not found."},
    {"trInfoLeftOutNotFile.text",
        "<div style=\"color:#3A3A3A;font-weight:bold;\">INFO</div>: Nicht in die Liste aufgenommen: %1 ist keine "
        "gewöhnliche Datei.",
        "<div style=\"color:#3A3A3A;font-weight:bold;\">INFO</div>: Not listed: %1 is not a regular file."},
    {"trInfoLeftOutNameNotHeld.text",
        "<div style=\"color:#3A3A3A;font-weight:bold;\">INFO</div>: Nicht in die Liste aufgenommen: %1 – diesen "
        "Namen kann Tarvel nicht genau so festhalten, wie er auf dem Datenträger steht (er ist in der "
        "Zeichenkodierung des Systems ungültig).",
        "<div style=\"color:#3A3A3A;font-weight:bold;\">INFO</div>: Not listed: %1 – Tarvel cannot hold this name "
        "exactly as it is on the disk (it is not valid in the system's character encoding)."},
    {"trInfoLeftOutTarvelPad.text",
        "<div style=\"color:#3A3A3A;font-weight:bold;\">INFO</div>: Nicht in die Liste aufgenommen: %1 ist schon eine "
        "Schlüsseldatei von Tarvel (.otp).",
        "<div style=\"color:#3A3A3A;font-weight:bold;\">INFO</div>: Not listed: %1 is already a Tarvel key file "
        "(.otp)."},
    {"trInfoLeftOutTarvelCipher.text",
        "<div style=\"color:#3A3A3A;font-weight:bold;\">INFO</div>: Nicht in die Liste aufgenommen: %1 ist schon eine "
        "von Tarvel verschlüsselte Datei (.crypt).",
        "<div style=\"color:#3A3A3A;font-weight:bold;\">INFO</div>: Not listed: %1 is already a file encrypted by "
        "Tarvel (.crypt)."},
    {"trTarvelFilesTitle.text", "Dateien von Tarvel", "Tarvel's own files"},
    {"trTarvelFilesQuestion.text",
        "Diese Dateien hat Tarvel selbst geschrieben: Jede ist schon eine Schlüsseldatei (.otp) oder eine "
        "verschlüsselte Datei (.crypt).<br>%1<br><br>Eine verschlüsselte Datei lässt sich nur mit ihrer "
        "Schlüsseldatei entschlüsseln. Wird eine davon noch einmal verschlüsselt, fehlt sie der anderen, bis sie "
        "selbst wieder entschlüsselt ist. Sollen sie trotzdem in die Liste zum Verschlüsseln?",
        "Tarvel wrote these files itself: each is already a key file (.otp) or an encrypted file "
        "(.crypt).<br>%1<br><br>"
        "An encrypted file can only be decrypted with its key file. If one of the two is encrypted again, the other "
        "lacks it until that one is decrypted in turn. List them for encryption all the same?"},
    {"trTarvelFilesInclude.text", "Trotzdem aufnehmen", "List them all the same"},
    {"trTarvelFilesLeaveOut.text", "Weglassen", "Leave them out"},
    {"trTarvelFilesMore.text", "… und %1 weitere", "… and %1 more"},
    {"trPadsBeside.text", "Schlüsseldateien kommen neben jede Datei.", "Key files go beside each file."},
    {"trPadsInFolder.text", "Schlüsseldateien kommen in den Ordner: %1", "Key files go to: %1"},
    {"trWhichPadFolder.text", "In welchen Ordner sollen die Schlüsseldateien?",
        "Which folder should the key files go to?"},
    {"trErrorPadFolderMissing.text",
        "<div style=\"color:red;font-weight:bold;\">FEHLER</div>: Es wurde nichts verschlüsselt, weil der Ordner für "
        "die Schlüsseldateien nicht da ist: %1<br>Schließe den Datenträger an oder wähle einen anderen Ordner.",
        "<div style=\"color:red;font-weight:bold;\">ERROR</div>: Nothing was encrypted, because the folder for the key "
        "files is not there: %1<br>Connect the medium, or choose another folder."},
    {"trErrorPadNamesClash.text",
        "<div style=\"color:red;font-weight:bold;\">FEHLER</div>: Es wurde nichts verschlüsselt, weil die "
        "Schlüsseldateien der folgenden Dateien im Ordner %1 denselben Namen bekämen. Benenne Dateien um, sodass jede "
        "Schlüsseldatei ihren eigenen Namen bekommt, oder lass die Schlüsseldateien neben ihre Dateien schreiben:",
        "<div style=\"color:red;font-weight:bold;\">ERROR</div>: Nothing was encrypted, because the key files of the "
        "following files would take the same name in the folder %1. Rename files so that each key file gets a name "
        "of its own, or let the key files go beside their files:"},
    {"trSuccessEncPadFolder.text",
        "<div style=\"color:green;font-weight:bold;\">ERFOLG</div>: Verschlüsselung erfolgreich beendet! Du findest "
        "die verschlüsselten Dateien (Dateiendung: \".crypt\") dort, wo sich zuvor die Klartextdateien befanden, und "
        "die Schlüsseldateien (Dateiendung: \".otp\") im Ordner %1.",
        "<div style=\"color:green;font-weight:bold;\">SUCCESS</div>: Encryption successfully completed! You can find "
        "the encrypted files (file type: \".crypt\") at the former locations of the plain text files, and the key "
        "files (file type \".otp\") in the folder %1."},
    {"trInfoAfterSuccessPadFolder.text",
        "<div style=\"color:#3A3A3A;font-weight:bold;\">INFO</div>: Bewahre die Schlüsseldateien getrennt von den "
        "verschlüsselten Dateien auf, den USB-Stick zum Beispiel an einem gesicherten Ort: Wer beide hat, kann deine "
        "Dateien entschlüsseln.",
        "<div style=\"color:#3A3A3A;font-weight:bold;\">INFO</div>: Keep the key files apart from the encrypted "
        "files, the flash drive in a secure place for instance: anybody who has both can decrypt your files."},
    {"trErrorDecMissingKeysInFolder.text",
        "<div style=\"color:red;font-weight:bold;\">FEHLER</div>: Nicht alle Schlüssel wurden gefunden, weder neben "
        "ihren verschlüsselten Dateien noch im Ordner %1. Es fehlen:",
        "<div style=\"color:red;font-weight:bold;\">ERROR</div>: Not all keys were found, neither beside their "
        "encrypted files nor in the folder %1. These are missing:"},
    {"trInfoDecryptExampleInFolder.text",
        "<div style=\"color:#3A3A3A;font-weight:bold;\">INFO</div>: Tarvel sucht die Schlüsseldatei einer "
        "crypt-Datei zuerst im gleichen Ordner und dann im Ordner %1. Beispiel: Zu 'Geheim.txt.crypt' gehört die "
        "Schlüsseldatei 'Geheim.txt.otp'. Anschließend kann die Entschlüsselung erfolgen und heraus kommt: "
        "'Geheim.txt' - die ursprünglich verschlüsselte Datei wieder im Klartext.",
        "<div style=\"color:#3A3A3A;font-weight:bold;\">INFO</div>: Tarvel looks for the key file of a "
        "\"crypt\"-file in the same directory first, then in the folder %1. E.g.: the key file of "
        "'secret.txt.crypt' is 'secret.txt.otp'. After the decryption is finished both the encrypted file and key "
        "are deleted and replaced by the original unencrypted file: 'secret.txt'."},
    {"trErrorDecPadNamesClash.text",
        "<div style=\"color:red;font-weight:bold;\">FEHLER</div>: Es wurde nichts entschlüsselt, weil die folgenden "
        "Dateien denselben Namen tragen und ihre Schlüsseldatei nicht neben sich haben: Im Ordner %1 kann nur die "
        "Schlüsseldatei einer von ihnen liegen. Lege jede Schlüsseldatei neben ihre verschlüsselte Datei:",
        "<div style=\"color:red;font-weight:bold;\">ERROR</div>: Nothing was decrypted, because the following files "
        "have the same name and their key files are not beside them: the folder %1 can hold the key file of only one "
        "of them. Put each key file beside its encrypted file:"},
    {"menuDatei.title", "Datei", "&File"},
    {"menuLanguage.title", "Sprache/Language", "&Language/Sprache"},
    {"menuHelp.title", "Hilfe", "&Help"},
    {"actionClose.text", "Schließen", "&Close"},
    {"actionClose.toolTip", "<html><head/><body><p>Schließt Tarvel.</p></body></html>",
        "<html><head/><body><p>Closes Tarvel.</p></body></html>"},
    {"actionClose.shortcut", "Ctrl+Q", "Ctrl+Q"},
    {"actionGerman.text", "Deutsch", "&German"},
    {"actionEnglish.text", "Englisch", "&English"},
    {"actionOpenHelpFile.text", "Hilfedatei öffnen", "Open help &file"},
    {"actionOpenHelpFile.shortcut", "F1", "F1"},
    {"actionOpenOnlineHelp.text", "Projektwebseite aufrufen", "Open project &website"},
    {"actionOpenOnlineHelp.shortcut", "F3", "F3"},
    {"actionReportBug.text", "Programmfehler melden", "&Report bug"},
    {"actionAbout.text", "Über Tarvel...", "&About Tarvel..."},
    {"actionAbout.shortcut", "F12", "F12"},
};

// Expected fragments for a tool tip that is too long to compare whole. Each row of FORM_TEXTS with
// null texts needs an entry here; otherwise differencesFrom removes that row's key without
// checking its text at all.
struct LongToolTip
{
    // Same key form as FormText::key. differencesFrom finds the entry by comparing this key
    // against each row's key in turn.
    const char *key;
    // Each string must occur somewhere in the German tool tip. Order and position are not checked,
    // so a frame string such as HTML_START proves that it is present, not that it opens the text.
    QStringList german;
    // Checked the same way when the English catalogue is shown. The two lists need not match: the
    // German rbANU list, for instance, asks for Vakuum, which has no English counterpart.
    QStringList english;
};

// Opening of the short rich-text frame with which many texts in FORM_TEXTS begin.
const QString HTML_START = QStringLiteral("<html><head/><body><p>");
// Closing of that frame. Tips whose last paragraph closes differently list only the body and html
// closing tags instead, as rbANU and rbCSPRNG do.
const QString HTML_END = QStringLiteral("</p></body></html>");
// Opening of a full HTML document with a doctype. The btnEncrypt tips start with it instead of the
// short frame.
const QString DOCUMENT_START = QStringLiteral(
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" \"http://www.w3.org/TR/REC-html40/strict.dtd\">\n<html>");
// Span that sets font weight 600. A fragment such as BOLD plus "Tip: </span>" checks that the word
// is present and bold in one test.
const QString BOLD = QStringLiteral("<span style=\" font-weight:600;\">");
// Underline span. It checks that the section headings of the two randomness source tips are
// underlined.
const QString UNDERLINED = QStringLiteral("<span style=\" text-decoration: underline;\">");

// The essentials of each long tool tip: its frame and the words that must stand in it.
const QList<LongToolTip> &longToolTips()
{
    // Built once, on the first call, and then reused. Only substring checks are made against it,
    // so adding a fragment tightens the test without changing the tool tip texts themselves.
    static const QList<LongToolTip> tips = {
        {"btnAddInputFilesEnc.toolTip",
            {HTML_START, HTML_END, QStringLiteral("verschlüsselt"), QStringLiteral("Auswahlfenster"),
                BOLD + QStringLiteral("Tipp: </span>"), QStringLiteral("Strg+Linksklick oder Umschalt+Linksklick")},
            {HTML_START, HTML_END, QStringLiteral("encrypt"), BOLD + QStringLiteral("Tip: </span>"),
                QStringLiteral("CTRL+left click or SHIFT+left click")}},
        {"btnAddInputFilesDec.toolTip",
            {HTML_START, HTML_END, QStringLiteral("entschlüsselt"), QStringLiteral("Auswahlfenster"),
                QStringLiteral("&quot;.crypt&quot;"), BOLD + QStringLiteral("Tipp: </span>"),
                QStringLiteral("Strg+Linksklick oder Umschalt+Linksklick")},
            {HTML_START, HTML_END, QStringLiteral("decrypt"), QStringLiteral("one or several"),
                QStringLiteral("&quot;.crypt&quot;"), BOLD + QStringLiteral("Tip: </span>"),
                QStringLiteral("CTRL+left click or SHIFT+left click")}},
        {"rbANU.toolTip",
            {HTML_START, QStringLiteral("</body></html>"), QStringLiteral("https://qrng.anu.edu.au"),
                QStringLiteral("Vakuum"), QStringLiteral("&quot;echten&quot; Zufall"),
                UNDERLINED + QStringLiteral("Vorteile</span>"), UNDERLINED + QStringLiteral("Nachteile</span>"),
                QStringLiteral("Internetverbindung")},
            {HTML_START, QStringLiteral("</body></html>"), QStringLiteral("https://qrng.anu.edu.au"),
                QStringLiteral("&quot;true&quot; randomness"), UNDERLINED + QStringLiteral("Advantages</span>"),
                UNDERLINED + QStringLiteral("Disadvantages</span>"), QStringLiteral("internet connection")}},
        {"rbCSPRNG.toolTip",
            {HTML_START, QStringLiteral("</body></html>"), QStringLiteral("(CSPRNG)"),
                UNDERLINED + QStringLiteral("Vorteile</span>"), UNDERLINED + QStringLiteral("Nachteile</span>"),
                QStringLiteral("ETWAS weniger")},
            {HTML_START, QStringLiteral("</body></html>"), QStringLiteral("(CSPRNG)"),
                UNDERLINED + QStringLiteral("Advantages</span>"), UNDERLINED + QStringLiteral("Disadvantages</span>"),
                QStringLiteral("a LITTLE LESS")}},
        {"btnEncrypt.toolTip",
            {DOCUMENT_START, QStringLiteral("white-space: pre-wrap"), QStringLiteral("font-size:9pt; font-weight:600;"),
                QStringLiteral("margin-top:12px; margin-bottom:12px;"), UNDERLINED + QStringLiteral("HINWEIS</span>"),
                QStringLiteral("</span>gelöscht<span"),
                QStringLiteral("</span>NICHT AUF DER GLEICHEN MASCHINE BEFINDEN<span"),
                QStringLiteral("</span>keine<span"), QStringLiteral("font-style:italic;\">crypt</span>"),
                QStringLiteral("font-style:italic;\">otp</span>"), QStringLiteral("USB-Stick")},
            {DOCUMENT_START, QStringLiteral("white-space: pre-wrap"), QStringLiteral("font-size:9pt; font-weight:600;"),
                QStringLiteral("margin-top:12px; margin-bottom:12px;"), UNDERLINED + QStringLiteral("ATTENTION</span>"),
                QStringLiteral("</span>deleted<span"), QStringLiteral("</span>DO NOT STAY ON THE SAME COMPUTER<span"),
                QStringLiteral("font-style:italic;\">crypt</span>"), QStringLiteral("font-style:italic;\">otp</span>"),
                QStringLiteral("flash drive")}},
        {"btnDecrypt.toolTip",
            {HTML_START, QStringLiteral("<ol><li>crypt"), QStringLiteral("<li>otp"),
                QStringLiteral("in den gleichen Ordnern liegen wie ihre crypt-Dateien.</p></body></html>")},
            {HTML_START, QStringLiteral("in the same directories"), QStringLiteral("<ol><li>crypt"),
                QStringLiteral("<li>otp"), QStringLiteral("</ol><p></p></body></html>")}},
    };
    // Reference to the function's static list, valid for the rest of the program.
    return tips;
}

} // namespace

// German texts shown by the catalogue in place of the German in FORM_TEXTS. differencesFrom
// consults it only for Shown::GERMAN_CATALOGUE and falls back to the row's German for every key
// absent here.
const QMap<QString, QString> &germanCatalogueTexts()
{
    // Lambda that runs once to fill the static. Later calls, including the two per key that
    // differencesFrom makes, return the same map without rebuilding it.
    static const QMap<QString, QString> texts = [] {
        // Holds only the keys whose catalogue text differs from the row's German, never a full
        // copy of FORM_TEXTS.
        QMap<QString, QString> mended;
        // Catalogue wording of the encryption input tip, derived from the shared literal by one
        // word replacement. QString::replace leaves the text as it is if the old word is gone, so
        // if the literal is edited, this expectation can quietly become equal to the form text.
        const QString encTip = QString::fromUtf8(INPUT_FILES_ENC_TIP.german)
                                   .replace(QStringLiteral("Schaltlfläche"), QStringLiteral("Schaltfläche"));
        // Same for the decryption input tip: two phrase replacements, applied one after the other
        // to the result of the first.
        const QString decTip = QString::fromUtf8(INPUT_FILES_DEC_TIP.german)
                                   .replace(QStringLiteral("Sie sind sind"), QStringLiteral("Sie sind"))
                                   .replace(QStringLiteral("in den selben"), QStringLiteral("in denselben"));
        // Walks every row, so that each key using a shared tip gets the catalogue version; both
        // grpInputFilesEnc and lsInputFilesEnc receive encTip, for instance.
        for (const FormText &text : FORM_TEXTS) {
            // Key converted once per row, since QMap keys here are QStrings while the rows hold
            // raw UTF-8.
            const QString key = QString::fromUtf8(text.key);
            // Pointer comparison. A row written with the constant holds exactly this pointer,
            // while a row with an equal literal typed out separately is not guaranteed to share it
            // and would keep the form text as its expectation.
            if (text.german && text.german == INPUT_FILES_ENC_TIP.german)
                mended.insert(key, encTip);
            else if (text.german && text.german == INPUT_FILES_DEC_TIP.german)
                mended.insert(key, decTip);
        }
        // Catalogue text of trSuccessEnc is the row's German with its file extension written as
        // .crypt. The row must stay in FORM_TEXTS, because the result of find_if is dereferenced
        // without a check against the end.
        mended.insert(QStringLiteral("trSuccessEnc.text"),
            QString::fromUtf8(std::find_if(std::begin(FORM_TEXTS), std::end(FORM_TEXTS),
                                  [](const FormText &text) { return qstrcmp(text.key, "trSuccessEnc.text") == 0; })
                                  ->german)
                .replace(QStringLiteral(".crpyt"), QStringLiteral(".crypt")));
        // In the catalogue, menus and actions carry mnemonics marked by an ampersand, while their
        // German rows in FORM_TEXTS have none. formTexts reads these texts from QMenu::title and
        // QAction::text.
        mended.insert(QStringLiteral("menuDatei.title"), QStringLiteral("&Datei"));
        mended.insert(QStringLiteral("menuLanguage.title"), QStringLiteral("&Sprache/Language"));
        mended.insert(QStringLiteral("menuHelp.title"), QStringLiteral("&Hilfe"));
        mended.insert(QStringLiteral("actionClose.text"), QStringLiteral("&Schließen"));
        mended.insert(QStringLiteral("actionGerman.text"), QStringLiteral("&Deutsch"));
        // Mnemonic on the E, the same letter as the English row's &English.
        mended.insert(QStringLiteral("actionEnglish.text"), QStringLiteral("&Englisch"));
        mended.insert(QStringLiteral("actionOpenHelpFile.text"), QStringLiteral("&Hilfedatei öffnen"));
        mended.insert(QStringLiteral("actionOpenOnlineHelp.text"), QStringLiteral("&Projektwebseite aufrufen"));
        // Here the mnemonic falls inside the word, on the f that starts fehler.
        mended.insert(QStringLiteral("actionReportBug.text"), QStringLiteral("Programm&fehler melden"));
        // Mnemonic on the b. The three trailing dots stay in the text; formTexts strips them,
        // together with the ampersand, only when it derives the default tool tip.
        mended.insert(QStringLiteral("actionAbout.text"), QStringLiteral("Ü&ber Tarvel..."));
        return mended;
    }();
    // Reference to the static map. It is never empty, since the menu and action entries above are
    // inserted unconditionally.
    return texts;
}

namespace {

// Records a text only if it is non-empty. To differencesFrom, an unset property and a missing
// widget therefore look the same, because QMap::take yields an empty QString for an absent key.
void addText(QMap<QString, QString> &texts, const QString &key, const QString &text)
{
    if (!text.isEmpty())
        texts.insert(key, text);
}

} // namespace

// Tells widgets of Qt's own machinery apart from those of the form. The object must not be null,
// since its name is read before the loop checks for null.
bool isQtInternal(const QObject *object)
{
    // Qt names many of its internal helper children with the qt_ prefix, such as a scroll area's
    // viewport. Without this check their properties would add keys that no row expects.
    if (object->objectName().startsWith(QLatin1String("qt_")))
        return true;
    // Climbs from the object itself through each parent to the top, so a tab bar and every widget
    // inside it are caught.
    for (; object; object = object->parent()) {
        // Everything under a tab bar is skipped. The tab texts are read from the QTabWidget by
        // index instead, and keyed by the page names.
        if (qobject_cast<const QTabBar *>(object))
            return true;
    }
    // Neither test matched, so the widget's texts are compared against the rows.
    return false;
}

// Builds the actual text map of a window: for each widget and each named action, every non-empty
// user-visible property under objectName.property. Should two objects share a name and a property,
// the one visited later overwrites the earlier text.
QMap<QString, QString> formTexts(const QMainWindow *window)
{
    // Starts empty; a window with no texts at all yields an empty map, and differencesFrom then
    // reports every row as got "".
    QMap<QString, QString> texts;
    // findChildren searches recursively but leaves out the window itself, hence the prepend.
    // Hidden widgets are found too, so labels that are never shown still have their texts
    // recorded.
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    // The cast only fits the window into the list type; the loop reads the widgets through const
    // pointers and changes none.
    widgets.prepend(const_cast<QMainWindow *>(window));
    // qAsConst keeps the range-for from detaching the non-const list.
    for (const QWidget *widget : qAsConst(widgets)) {
        if (isQtInternal(widget))
            continue;
        // A widget with an empty object name yields keys such as .toolTip, which differencesFrom
        // reports as unexpected if the text is not empty.
        const QString name = widget->objectName();
        // Every widget is asked for every generic property, and addText keeps only the non-empty
        // ones; with the rows shown, only MainWindow.windowTitle is expected from this line.
        addText(texts, name + QStringLiteral(".windowTitle"), widget->windowTitle());
        addText(texts, name + QStringLiteral(".toolTip"), widget->toolTip());
        addText(texts, name + QStringLiteral(".statusTip"), widget->statusTip());
        addText(texts, name + QStringLiteral(".whatsThis"), widget->whatsThis());
        // Accessible names are expected for the file lists and result areas, e.g.
        // lsInputFilesEnc.accessibleName.
        addText(texts, name + QStringLiteral(".accessibleName"), widget->accessibleName());
        addText(texts, name + QStringLiteral(".accessibleDescription"), widget->accessibleDescription());
        // Tab texts belong to the QTabWidget, not to the page, yet are keyed by the page's name,
        // e.g. tabEncrypt.tabText and tabEncrypt.tabToolTip.
        if (const auto *tabs = qobject_cast<const QTabWidget *>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                // A page without an object name gives keys that begin with a dot.
                const QString page = tabs->widget(i)->objectName();
                // Each tab is asked for all three tab properties; tabWhatsThis has no row, so a
                // non-empty one would be reported as unexpected.
                addText(texts, page + QStringLiteral(".tabText"), tabs->tabText(i));
                addText(texts, page + QStringLiteral(".tabToolTip"), tabs->tabToolTip(i));
                addText(texts, page + QStringLiteral(".tabWhatsThis"), tabs->tabWhatsThis(i));
            }
        }
        // Group boxes and menus both report a title. A widget is at most one of these classes, so
        // the shared suffix never collides within one widget.
        if (const auto *group = qobject_cast<const QGroupBox *>(widget))
            addText(texts, name + QStringLiteral(".title"), group->title());
        if (const auto *menu = qobject_cast<const QMenu *>(widget))
            addText(texts, name + QStringLiteral(".title"), menu->title());
        // Labels and buttons both report text. The tr rows of FORM_TEXTS are expected under this
        // suffix.
        if (const auto *label = qobject_cast<const QLabel *>(widget))
            addText(texts, name + QStringLiteral(".text"), label->text());
        if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
            addText(texts, name + QStringLiteral(".text"), button->text());
            // PortableText gives platform-independent names such as Ctrl+S and F1, matching the
            // rows on every platform. A button without a shortcut gives an empty string and so no
            // key.
            addText(texts, name + QStringLiteral(".shortcut"), button->shortcut().toString(QKeySequence::PortableText));
        }
    }
    // Actions are found wherever they sit below the window, including inside menus, since
    // findChildren is recursive.
    for (const QAction *action : window->findChildren<QAction *>()) {
        const QString name = action->objectName();
        if (name.isEmpty())
            continue; // separators and the menus' own actions carry no texts of the form
        // With the German catalogue, this is where the ampersand forms from germanCatalogueTexts
        // are compared, e.g. actionClose.text as &Schließen.
        addText(texts, name + QStringLiteral(".text"), action->text());
        // Without a tool tip of its own, an action reports its text as one, less
        // mnemonics and ellipses.
        QString derivedToolTip = action->text();
        // Mirrors the default tool tip that QAction reports when none is set: every three-dot run
        // and every ampersand are removed, then the text is trimmed. Example: actionGerman's
        // &German becomes German, equal to the default, so no key is added, while actionClose's
        // own HTML tip differs and is recorded.
        derivedToolTip.remove(QStringLiteral("...")).remove(QLatin1Char('&'));
        // Only a tool tip that differs from this derived default is recorded, so rows need list
        // only explicitly set action tool tips.
        if (action->toolTip() != derivedToolTip.trimmed())
            addText(texts, name + QStringLiteral(".toolTip"), action->toolTip());
        // Same portable form as for buttons: actionAbout gives F12.
        addText(texts, name + QStringLiteral(".shortcut"), action->shortcut().toString(QKeySequence::PortableText));
        // No row expects a status tip or a What's This text, so any non-empty one ends up among
        // the unexpected leftovers.
        addText(texts, name + QStringLiteral(".statusTip"), action->statusTip());
        addText(texts, name + QStringLiteral(".whatsThis"), action->whatsThis());
    }
    // Returned by value; differencesFrom takes it by const reference and works on its own copy.
    return texts;
}

// Lists each difference between a text map from formTexts and the expected texts for the given
// Shown value, one readable line each. An empty list means every row matched and no text was left
// over.
QStringList differencesFrom(const QMap<QString, QString> &texts, Shown shown)
{
    // Every Shown value other than ENGLISH_CATALOGUE expects German. The catalogue changes apply
    // only to GERMAN_CATALOGUE.
    const bool german = shown != Shown::ENGLISH_CATALOGUE;
    // Lines have the forms key: got "x", want "y"; key: "x" lacks "y"; and key: unexpected text
    // "x".
    QStringList differences;
    // Working copy: each expected key is taken out of it, so whatever remains at the end had no
    // row.
    QMap<QString, QString> rest = texts;
    if (shown == Shown::GERMAN_CATALOGUE) {
        // The one text that the German catalogue changes.
        const QString notice = rest.take(QStringLiteral("trRetrievingANUData.text"));
        // Compared against the notice alone, with no fallback to the row's German. The loop below
        // skips this key, since take has already removed it and a second take would return an
        // empty string and report a false difference.
        if (notice != germanCatalogueRetrievingNotice())
            differences.append(QStringLiteral("trRetrievingANUData.text: got \"") + notice + QStringLiteral("\""));
    }
    // Rows are checked in table order, so the lines for expected texts appear in that order,
    // followed by the leftovers in key order.
    for (const FormText &expected : FORM_TEXTS) {
        const QString key = QString::fromUtf8(expected.key);
        // Skipped only under GERMAN_CATALOGUE; in the other modes the row's own text is expected.
        if (shown == Shown::GERMAN_CATALOGUE && key == QLatin1String("trRetrievingANUData.text"))
            continue;
        // take both fetches and removes. A key missing from texts gives an empty got, which then
        // differs from any non-empty want.
        const QString got = rest.take(key);
        // A non-null German text marks a row compared whole; null marks a long tool tip checked by
        // fragments.
        if (expected.german) {
            // For GERMAN_CATALOGUE, the catalogue text wins when there is one, e.g.
            // actionClose.text expects &Schließen instead of Schließen. Otherwise the row's text
            // for the chosen language is decoded from UTF-8.
            const QString want = shown == Shown::GERMAN_CATALOGUE && germanCatalogueTexts().contains(key)
                ? germanCatalogueTexts().value(key)
                : QString::fromUtf8(german ? expected.german : expected.english);
            // Exact comparison, including HTML markup, spaces and line breaks such as the one
            // inside trRetrievingANUData.
            if (got != want)
                differences.append(key + QStringLiteral(": got \"") + got + QStringLiteral("\", want \"") + want
                    + QStringLiteral("\""));
            // Whole-text rows have no longToolTips entry, so the fragment search is not reached
            // for them.
            continue;
        }
        // Linear search by key. A null row with no entry here has its key consumed without any
        // check, so a changed tool tip there goes unreported.
        for (const LongToolTip &tip : longToolTips()) {
            if (key != QLatin1String(tip.key))
                continue;
            // German fragments serve both German modes; no catalogue variant exists for the long
            // tool tips.
            for (const QString &part : german ? tip.german : tip.english) {
                // One line per missing fragment, each quoting the whole tool tip, so a changed
                // frame can produce several lines for one key.
                if (!got.contains(part))
                    differences.append(key + QStringLiteral(": \"") + got + QStringLiteral("\" lacks \"") + part
                        + QStringLiteral("\""));
            }
        }
    }
    // Leftovers are texts the window shows that no row expects, including any from widgets whose
    // names appear nowhere in FORM_TEXTS.
    for (auto it = rest.cbegin(); it != rest.cend(); ++it)
        differences.append(it.key() + QStringLiteral(": unexpected text \"") + it.value() + QStringLiteral("\""));
    // Empty when the window matches; the lines are meant to be joined into a failure message.
    return differences;
}

// Object names of the tr rows of FORM_TEXTS, in the same order and without the .text suffix; a new
// tr row needs its name here as well.
QStringList hiddenLabelNames()
{
    // Each name is also the first part of that row's key, so appending .text gives the key under
    // which formTexts records the label's text.
    return {QStringLiteral("trWhichFilesEnc"), QStringLiteral("trWhichFilesEncFileTypes"),
        QStringLiteral("trWhichFilesDecFileTypes"), QStringLiteral("trWhichFilesDec"), QStringLiteral("trSuccessEnc"),
        QStringLiteral("trErrorNoEncFiles"), QStringLiteral("trInfoLetsGo"), QStringLiteral("trRetrievingANUData"),
        QStringLiteral("trErrorTooBigForANU"), QStringLiteral("trInfoStartingEnc"),
        QStringLiteral("trInfoAfterSuccess"), QStringLiteral("trErrorEncMissingKeys"),
        QStringLiteral("trInfoDecryptExample"), QStringLiteral("trErrorNoDecFiles"), QStringLiteral("trStartingDec"),
        QStringLiteral("trSuccessDec"), QStringLiteral("trErrorANUNoConnection"), QStringLiteral("trInfoANUSuccess"),
        QStringLiteral("trErrorANUTooMuchData"), QStringLiteral("trErrorANUUnknown"),
        QStringLiteral("trErrorEncFailed"), QStringLiteral("trErrorDecFailed"),
        QStringLiteral("trErrorEncOutputsCollide"), QStringLiteral("trErrorDecOutputsCollide"),
        QStringLiteral("trErrorDecSizeMismatch"), QStringLiteral("trErrorEncNotDeleted"),
        QStringLiteral("trErrorDecNotDeleted"), QStringLiteral("trHelpViewerTitle"),
        QStringLiteral("trErrorHelpFileMissing"), QStringLiteral("trProjectPageTitle"),
        QStringLiteral("trInfoProjectPageAddress"), QStringLiteral("trInfoStopping"),
        QStringLiteral("trInfoStoppedBeforeEnc"), QStringLiteral("trInfoEncStoppedDone"),
        QStringLiteral("trInfoDecStoppedDone"), QStringLiteral("trInfoStoppedLeft"),
        QStringLiteral("trCloseWhileBusyTitle"), QStringLiteral("trCloseWhileBusyQuestion"),
        QStringLiteral("trStopAndClose"), QStringLiteral("trKeepRunning"), QStringLiteral("trInterruptedTitle"),
        QStringLiteral("trInterruptedEncFiles"), QStringLiteral("trInterruptedDecFiles"), QStringLiteral("trFinishNow"),
        QStringLiteral("trFinishLater"), QStringLiteral("trInterruptedEncAsk"), QStringLiteral("trInterruptedDecAsk"),
        QStringLiteral("trForget"), QStringLiteral("trInfoForgotten"), QStringLiteral("trLinkTitle"),
        QStringLiteral("trInfoLinkAddress"), QStringLiteral("trInfoFilesWaiting"),
        QStringLiteral("trInfoLeftOutNotFound"), QStringLiteral("trInfoLeftOutNotFile"),
        QStringLiteral("trInfoLeftOutNameNotHeld"), QStringLiteral("trInfoLeftOutTarvelPad"),
        QStringLiteral("trInfoLeftOutTarvelCipher"), QStringLiteral("trTarvelFilesTitle"),
        QStringLiteral("trTarvelFilesQuestion"), QStringLiteral("trTarvelFilesInclude"),
        QStringLiteral("trTarvelFilesLeaveOut"), QStringLiteral("trTarvelFilesMore"), QStringLiteral("trPadsBeside"),
        QStringLiteral("trPadsInFolder"), QStringLiteral("trWhichPadFolder"), QStringLiteral("trErrorPadFolderMissing"),
        QStringLiteral("trErrorPadNamesClash"), QStringLiteral("trSuccessEncPadFolder"),
        QStringLiteral("trInfoAfterSuccessPadFolder"), QStringLiteral("trErrorDecMissingKeysInFolder"),
        QStringLiteral("trInfoDecryptExampleInFolder"), QStringLiteral("trErrorDecPadNamesClash")};
}

// Text that trRetrievingANUData must hold under the German catalogue. It differs from the row's
// German in wording and in the range of seconds it states, and differencesFrom checks it apart
// from germanCatalogueTexts.
QString germanCatalogueRetrievingNotice()
{
    // Compared exactly, so the embedded line break and the div markup must match the catalogue
    // character for character.
    return QStringLiteral(
        "<div style=\"color:#3A3A3A;font-weight:bold;\">INFO</div>: Besorge "
        "Quantenfluktuationszufallsdaten von der Australian National University. Das dauert (wenn "
        "es klappt) in der Regel so etwa 5-30 Sekunden...\nSollte es nicht klappen, lasse ich es nach "
        "60 Sekunden bleiben.");
}
