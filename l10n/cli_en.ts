<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>TarvelCli</name>
    <message>
        <source>Mehr dazu mit tarvel-cli --help.</source>
        <translation>See tarvel-cli --help for more.</translation>
    </message>
    <message>
        <source>Es fehlt der Befehl: encrypt oder decrypt.</source>
        <translation>The command is missing: encrypt or decrypt.</translation>
    </message>
    <message>
        <source>Unbekannter Befehl: %1 (encrypt oder decrypt)</source>
        <translation>Unknown command: %1 (encrypt or decrypt)</translation>
    </message>
    <message>
        <source>Es fehlen die Dateien.</source>
        <translation>The files are missing.</translation>
    </message>
    <message>
        <source>--quantum gibt es nur beim Verschlüsseln (encrypt).</source>
        <translation>--quantum applies to encryption (encrypt) only.</translation>
    </message>
    <message>
        <source>%1 endet nicht auf .crypt; decrypt nimmt nur verschlüsselte Dateien.</source>
        <translation>%1 does not end in .crypt; decrypt takes encrypted files only.</translation>
    </message>
    <message>
        <source>Nimmt die Zufallsdaten vom Quantenzufallsdienst der Australian National University statt vom Zufallsgenerator des Systems (höchstens 1 MiB für alle Dateien zusammen).</source>
        <translation>Takes the random data from the quantum random number service of the Australian National University instead of the system&apos;s random generator (at most 1 MiB for all files together).</translation>
    </message>
    <message>
        <source>Ohne Fortschrittsanzeige und Erfolgsmeldung; Fehler werden weiterhin gemeldet.</source>
        <translation>No progress line and no success message; failures are still reported.</translation>
    </message>
    <message>
        <source>Zeigt diese Hilfe.</source>
        <translation>Displays this help.</translation>
    </message>
    <message>
        <source>Zeigt die Versionsnummer.</source>
        <translation>Displays the version number.</translation>
    </message>
    <message>
        <source>BEFEHL</source>
        <translation>COMMAND</translation>
    </message>
    <message>
        <source>encrypt oder decrypt</source>
        <translation>encrypt or decrypt</translation>
    </message>
    <message>
        <source>DATEI</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>Die Dateien, in ihrer Reihenfolge.</source>
        <translation>The files, in their order.</translation>
    </message>
    <message>
        <source>DATEI…</source>
        <translation>FILE...</translation>
    </message>
    <message>
        <source>Die Schlüsseldateien (*.otp) liegen neben den verschlüsselten Dateien (*.crypt). Wer beide hat, kann die Dateien lesen: bring die Schlüsseldateien an einen anderen, sicheren Ort, etwa auf einen USB-Stick.</source>
        <translation>The key files (*.otp) lie beside the encrypted files (*.crypt). Whoever has both can read the files: move the key files to another, safe place, a flash drive for example.</translation>
    </message>
    <message>
        <source>Fehler: Es wurde nichts entschlüsselt, weil eine Schlüsseldatei nicht genau so lang ist wie ihre verschlüsselte Datei:</source>
        <translation>Error: Nothing was decrypted, because a key file is not exactly as long as its encrypted file:</translation>
    </message>
    <message>
        <source>Fehler: Diese Dateien wurden nicht verschlüsselt und sind unverändert geblieben:</source>
        <translation>Error: These files were not encrypted and were left as they were:</translation>
    </message>
    <message>
        <source>Fehler: Diese Dateien wurden nicht entschlüsselt und sind unverändert geblieben:</source>
        <translation>Error: These files were not decrypted and were left as they were:</translation>
    </message>
    <message>
        <source>Fehler: Diese Dateien wurden verschlüsselt, aber ihre Originale konnten nicht gelöscht werden. Bitte lösche sie selbst:</source>
        <translation>Error: These files were encrypted, but their originals could not be deleted. Please delete them yourself:</translation>
    </message>
    <message>
        <source>Fehler: Diese Dateien wurden entschlüsselt, aber ihre verschlüsselten Dateien oder Schlüsseldateien konnten nicht gelöscht werden. Bitte lösche sie selbst:</source>
        <translation>Error: These files were decrypted, but their encrypted files or key files could not be deleted. Please delete them yourself:</translation>
    </message>
    <message>
        <source>Fehler: Es wurde nichts entschlüsselt, weil diese Schlüsseldateien fehlen:</source>
        <translation>Error: Nothing was decrypted, because these key files are missing:</translation>
    </message>
    <message>
        <source>Zu jeder verschlüsselten Datei gehört eine Schlüsseldatei im selben Ordner: zu Geheim.txt.crypt gehört Geheim.txt.otp.</source>
        <translation>Every encrypted file needs its key file in the same folder: secret.txt.crypt needs secret.txt.otp.</translation>
    </message>
    <message>
        <source>Fehler: Es wurde nichts verschlüsselt: die Dateien sind zusammen %1 Bytes groß, der Quantenzufallsdienst liefert höchstens %2 Bytes. Ohne --quantum nimmt tarvel-cli den Zufallsgenerator des Systems, der für große Dateien besser geeignet ist.</source>
        <translation>Error: Nothing was encrypted: the files hold %1 bytes together, and the quantum random number service supplies at most %2 bytes. Without --quantum, tarvel-cli uses the system&apos;s random generator, which is better suited for large files.</translation>
    </message>
    <message>
        <source>Zufallsdaten von der Australian National University erhalten, nach %1 Sekunden.</source>
        <translation>Received random data from the Australian National University after %1 seconds.</translation>
    </message>
    <message>
        <source>Fehler: Es wurde nichts verschlüsselt, weil vom Quantenzufallsdienst der Australian National University keine Zufallsdaten kamen. Versuch es später noch einmal, oder verschlüssele ohne --quantum mit dem Zufallsgenerator des Systems.</source>
        <translation>Error: Nothing was encrypted, because no random data came from the quantum random number service of the Australian National University. Try again later, or encrypt without --quantum with the system&apos;s random generator.</translation>
    </message>
    <message>
        <source>Hole Zufallsdaten vom Quantenzufallsdienst der Australian National University. Das dauert meist 5 bis 30 Sekunden; nach %1 Sekunden gibt tarvel-cli auf.</source>
        <translation>Getting random data from the quantum random number service of the Australian National University. This usually takes 5 to 30 seconds; tarvel-cli gives up after %1 seconds.</translation>
    </message>
    <message>
        <source>%1 %, %2 MB/s, noch %3</source>
        <translation>%1 %, %2 MB/s, %3 left</translation>
    </message>
    <message>
        <source>Fehler: %1</source>
        <translation>Error: %1</translation>
    </message>
    <message>
        <source>Hinweis: %1</source>
        <translation>Note: %1</translation>
    </message>
    <message>
        <source>Fehler: Diese Dateien gibt es nicht:</source>
        <translation>Error: These files were not found:</translation>
    </message>
    <message numerus="yes">
        <source>Fertig: %1 von %n Dateien verschlüsselt.</source>
        <translation>
            <numerusform>Done: %1 of %n file encrypted.</numerusform>
            <numerusform>Done: %1 of %n files encrypted.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Fertig: %1 von %n Dateien entschlüsselt.</source>
        <translation>
            <numerusform>Done: %1 of %n file decrypted.</numerusform>
            <numerusform>Done: %1 of %n files decrypted.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 von %n Dateien wurden verschlüsselt. Bitte beachte die Fehlermeldungen oben.</source>
        <translation>
            <numerusform>%1 of %n file was encrypted. Please read the errors above.</numerusform>
            <numerusform>%1 of %n files were encrypted. Please read the errors above.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 von %n Dateien wurden entschlüsselt. Bitte beachte die Fehlermeldungen oben.</source>
        <translation>
            <numerusform>%1 of %n file was decrypted. Please read the errors above.</numerusform>
            <numerusform>%1 of %n files were decrypted. Please read the errors above.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 ist ein Ordner. Ordner nimmt tarvel-cli nur mit -r (--recursive): dann alle Dateien darin und in seinen Unterordnern.</source>
        <translation>%1 is a folder. tarvel-cli takes folders only with -r (--recursive): then all files in it and in its subfolders.</translation>
    </message>
    <message>
        <source>Nimmt für jeden genannten Ordner die Dateien darin und in allen Unterordnern (beim Entschlüsseln die auf .crypt); symbolische Links werden nicht verfolgt.</source>
        <translation>Takes, for every folder named, the files in it and in all its subfolders (when decrypting, those ending in .crypt); symbolic links are not followed.</translation>
    </message>
    <message>
        <source>In den Ordnern liegen keine passenden Dateien.</source>
        <translation>There are no matching files in the folders.</translation>
    </message>
    <message>
        <source>Abgebrochen. Diese Dateien wurden vorher noch fertig verschlüsselt:</source>
        <translation>Stopped. These files were encrypted completely before the stop:</translation>
    </message>
    <message>
        <source>Abgebrochen. Diese Dateien wurden vorher noch fertig entschlüsselt:</source>
        <translation>Stopped. These files were decrypted completely before the stop:</translation>
    </message>
    <message>
        <source>Diese Dateien blieben beim Abbruch, wie sie waren:</source>
        <translation>These files were left as they were by the stop:</translation>
    </message>
    <message>
        <source>%1 ist schon eine Schlüsseldatei von Tarvel (.otp) und wird nicht noch einmal verschlüsselt. Wer sie trotzdem verschlüsseln will, gibt --include-tarvel-files an.</source>
        <translation>%1 is already a Tarvel key file (.otp) and is not encrypted again. To encrypt it all the same, add --include-tarvel-files.</translation>
    </message>
    <message>
        <source>%1 ist schon eine von Tarvel verschlüsselte Datei (.crypt) und wird nicht noch einmal verschlüsselt; entschlüsseln lässt sie sich mit tarvel-cli decrypt. Wer sie trotzdem verschlüsseln will, gibt --include-tarvel-files an.</source>
        <translation>%1 is already a file encrypted by Tarvel (.crypt) and is not encrypted again; tarvel-cli decrypt decrypts it. To encrypt it all the same, add --include-tarvel-files.</translation>
    </message>
    <message numerus="yes">
        <source>Ebenso %n weitere genannte Dateien auf .otp oder .crypt.</source>
        <translation>
            <numerusform>The same goes for %n more file named that ends in .otp or .crypt.</numerusform>
            <numerusform>The same goes for %n more files named that end in .otp or .crypt.</numerusform>
        </translation>
    </message>
    <message>
        <source>--include-tarvel-files gibt es nur beim Verschlüsseln (encrypt).</source>
        <translation>--include-tarvel-files applies to encryption (encrypt) only.</translation>
    </message>
    <message numerus="yes">
        <source>Aus %1 ausgelassen: %n Dateien, die Tarvel selbst geschrieben hat (Schlüsseldateien .otp und verschlüsselte Dateien .crypt); sie werden nicht noch einmal verschlüsselt.</source>
        <translation>
            <numerusform>Left out of %1: %n file that Tarvel wrote itself (a key file .otp or an encrypted file .crypt); it is not encrypted again.</numerusform>
            <numerusform>Left out of %1: %n files that Tarvel wrote itself (key files .otp and encrypted files .crypt); they are not encrypted again.</numerusform>
        </translation>
    </message>
    <message>
        <source>Verschlüsselt auch Schlüsseldateien (.otp) und verschlüsselte Dateien (.crypt), die Tarvel sonst ablehnt (einzeln genannt) oder auslässt (in Ordnern).</source>
        <translation>Also encrypts key files (.otp) and encrypted files (.crypt), which Tarvel otherwise refuses (named one by one) or leaves out (in folders).</translation>
    </message>
    <message>
        <source>Den Ordner %1 für die Schlüsseldateien (--pads) gibt es nicht; tarvel-cli legt ihn nicht selbst an.</source>
        <translation>The folder %1 for the key files (--pads) does not exist; tarvel-cli does not create it.</translation>
    </message>
    <message>
        <source>%1 ist kein Ordner; --pads braucht einen Ordner.</source>
        <translation>%1 is not a folder; --pads needs a folder.</translation>
    </message>
    <message>
        <source>Schreibt die Schlüsseldateien in ORDNER statt neben die Dateien: die von DATEI als ORDNER/&lt;Name von DATEI&gt;.otp, mit -r die einer Datei unter einem genannten Ordner D als ORDNER/&lt;Name von D&gt;/&lt;Pfad darunter&gt;.otp (fehlende Ordner darin legt tarvel-cli nur für den Besitzer an). decrypt nimmt die Schlüsseldateien von dort.</source>
        <translation>Writes the key files to DIR instead of beside the files: that of FILE as DIR/&lt;name of FILE&gt;.otp; with -r, that of a file below a named folder D as DIR/&lt;name of D&gt;/&lt;its path below D&gt;.otp (tarvel-cli makes the folders missing there, for the owner only). decrypt takes the key files from there.</translation>
    </message>
    <message>
        <source>ORDNER</source>
        <translation>DIR</translation>
    </message>
    <message>
        <source>Die Schlüsseldateien (*.otp) liegen in %1. Wer sie und die verschlüsselten Dateien (*.crypt) hat, kann die Dateien lesen: bewahre beide getrennt auf.</source>
        <translation>The key files (*.otp) are in %1. Whoever has them and the encrypted files (*.crypt) can read the files: keep the two apart.</translation>
    </message>
    <message>
        <source>Fehler: Es wurde nichts verschlüsselt: %1</source>
        <translation>Error: Nothing was encrypted: %1</translation>
    </message>
    <message>
        <source>Fehler: Es wurde nichts entschlüsselt: %1</source>
        <translation>Error: Nothing was decrypted: %1</translation>
    </message>
    <message>
        <source>Mit --pads sucht tarvel-cli jede Schlüsseldatei in %1 und nirgends sonst: zu Geheim.txt.crypt gehört %1%2Geheim.txt.otp, zu D%2sub%2Geheim.txt.crypt aus einem mit -r genannten Ordner D gehört %1%2D%2sub%2Geheim.txt.otp.</source>
        <translation>With --pads, tarvel-cli looks for each key file in %1 and nowhere else: the key file of Secret.txt.crypt is %1%2Secret.txt.otp, and that of D%2sub%2Secret.txt.crypt in a folder D named with -r is %1%2D%2sub%2Secret.txt.otp.</translation>
    </message>
    <message>
        <source>Fehler: Es wurde nichts verschlüsselt, weil diese Dateien alle die Schlüsseldatei %1 bekämen:</source>
        <translation>Error: Nothing was encrypted, because these files would all get the key file %1:</translation>
    </message>
    <message>
        <source>Fehler: Es wurde nichts entschlüsselt, weil diese Dateien alle die Schlüsseldatei %1 bräuchten:</source>
        <translation>Error: Nothing was decrypted, because these files would all need the key file %1:</translation>
    </message>
    <message>
        <source>Mit --pads liegen die Schlüsseldateien eines Laufs in einem Ordner, mit -r in einem Unterordner je genanntem Ordner. Dateien gleichen Namens aus verschiedenen Ordnern gehören in getrennte Läufe mit je einem eigenen Ordner für die Schlüsseldateien.</source>
        <translation>With --pads, the key files of a run are in one folder; with -r, in one subfolder for each folder named. Files of the same name from different folders belong in separate runs, each with a folder of its own for the key files.</translation>
    </message>
    <message>
        <source>Fehler: Es wurde nichts verschlüsselt: %1 ist ein symbolischer Link, und tarvel-cli legt Schlüsseldateien nur in Ordnern ab, die es ohne Link erreicht.</source>
        <translation>Error: Nothing was encrypted: %1 is a symbolic link, and tarvel-cli puts key files only in folders it reaches without a link.</translation>
    </message>
    <message>
        <source>Fehler: Es wurde nichts verschlüsselt: %1 ist kein Ordner, dort bräuchte tarvel-cli aber einen für die Schlüsseldateien.</source>
        <translation>Error: Nothing was encrypted: %1 is not a folder, but tarvel-cli would need one there for the key files.</translation>
    </message>
    <message>
        <source>forget nimmt keine Dateien und keine Optionen außer --quiet.</source>
        <translation>forget takes no files and no options but --quiet.</translation>
    </message>
    <message>
        <source>Vergessen: der unterbrochene Lauf mit %1</source>
        <translation>Forgotten: the interrupted run with %1</translation>
    </message>
    <message>
        <source>Fehler: Es wurde nichts verschlüsselt, weil jede dieser Dateien für mehr als eine der genannten Dateien angelegt würde:</source>
        <translation>Error: Nothing was encrypted, because each of these files would be created for more than one of the files named:</translation>
    </message>
    <message>
        <source>Fehler: Es wurde nichts entschlüsselt, weil jede dieser Dateien für mehr als eine der genannten Dateien angelegt würde:</source>
        <translation>Error: Nothing was decrypted, because each of these files would be created for more than one of the files named:</translation>
    </message>
    <message>
        <source>Verschlüsselt Dateien mit einem One-Time-Pad und entschlüsselt sie wieder.

  encrypt DATEI…        schreibt zu jeder DATEI die Schlüsseldatei DATEI.otp und
                        die verschlüsselte Datei DATEI.crypt und löscht dann DATEI
  decrypt DATEI.crypt…  stellt DATEI mit der Schlüsseldatei DATEI.otp aus demselben
                        Ordner wieder her und löscht dann beide

Nichts wird überschrieben. Dateien auf .otp und .crypt hat Tarvel selbst geschrieben:
encrypt lässt sie in Ordnern aus und nimmt sie einzeln genannt nur mit
--include-tarvel-files.

Mit --pads ORDNER schreibt encrypt die Schlüsseldateien gleich dorthin, etwa auf
einen USB-Stick, und decrypt nimmt sie von dort. Das ist besser, als sie später zu
verschieben: Eine verschobene Schlüsseldatei lässt ihre Blöcke auf dem Datenträger
zurück, auf den sie geschrieben wurde, neben den verschlüsselten Dateien, auf einer
SSD für immer. Eine Schlüsseldatei über 4 GiB passt nicht auf FAT32; das prüft
tarvel-cli vor dem Schreiben, ebenso, ob der Platz reicht.

Exit-Status: 0, wenn alle Dateien erledigt sind; 1, wenn einige fehlschlugen; 2 bei
einem falschen Aufruf oder wenn nichts getan wurde, weil zwei Dateien dieselbe Datei
ergäben, Schlüsseldateien fehlen oder nicht passen oder der Platz nicht reicht.
Strg+C (SIGINT), SIGTERM und SIGHUP halten den Lauf an; danach endet tarvel-cli
durch dieses Signal (die Shell meldet 130 für Strg+C).

Umgebung: LANGUAGE, LC_ALL, LC_MESSAGES und LANG wählen die Sprache der Meldungen;
in XDG_STATE_HOME/tarvel hält jeder Lauf fest, welche Dateien er bearbeitet.</source>
        <translation>Encrypts files with a one-time pad and decrypts them again.

  encrypt FILE...        writes the key file FILE.otp and the encrypted file
                         FILE.crypt for every FILE, then deletes FILE
  decrypt FILE.crypt...  restores FILE with the key file FILE.otp from the same
                         folder, then deletes both

Nothing is overwritten. Files ending in .otp and .crypt are Tarvel&apos;s own:
encrypt leaves them out of folders and takes one named only with
--include-tarvel-files.

With --pads DIR, encrypt writes the key files straight to DIR, a USB stick for
example, and decrypt takes them from there. That beats moving them later: a
moved key file leaves its blocks on the drive it was written to, next to the
encrypted files, on an SSD for good. A key file over 4 GiB does not fit on
FAT32; tarvel-cli checks that before writing, and whether there is room.

Exit status: 0 when every file is done; 1 when some failed; 2 for a wrong
call, or when nothing was done because two files would make the same file, key
files are missing or do not match, or there is not enough room. Ctrl+C (SIGINT),
SIGTERM and SIGHUP stop the run; tarvel-cli then ends by that signal (the shell
reports 130 for Ctrl+C).

Environment: LANGUAGE, LC_ALL, LC_MESSAGES and LANG choose the language of the
messages; in XDG_STATE_HOME/tarvel every run keeps a record of its files.</translation>
    </message>
    <message>
        <source>Fehler: Diese Dateien wurden entschlüsselt, aber nicht fertig aufgeräumt; derselbe Befehl, noch einmal gegeben, schließt sie ab:</source>
        <translation>Error: These files were decrypted but not tidied up; the same command, given again, finishes them:</translation>
    </message>
    <message>
        <source>Es gibt keinen unterbrochenen Lauf zu vergessen.</source>
        <translation>There is no interrupted run to forget.</translation>
    </message>
</context>
</TS>
