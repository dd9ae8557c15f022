<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="de">
<context>
    <name>TarvelCli</name>
    <message>
        <source>Mehr dazu mit tarvel-cli --help.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Es fehlt der Befehl: encrypt oder decrypt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unbekannter Befehl: %1 (encrypt oder decrypt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Es fehlen die Dateien.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--quantum gibt es nur beim Verschlüsseln (encrypt).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 endet nicht auf .crypt; decrypt nimmt nur verschlüsselte Dateien.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nimmt die Zufallsdaten vom Quantenzufallsdienst der Australian National University statt vom Zufallsgenerator des Systems (höchstens 1 MiB für alle Dateien zusammen).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ohne Fortschrittsanzeige und Erfolgsmeldung; Fehler werden weiterhin gemeldet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zeigt diese Hilfe.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zeigt die Versionsnummer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BEFEHL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>encrypt oder decrypt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DATEI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Dateien, in ihrer Reihenfolge.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DATEI…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Schlüsseldateien (*.otp) liegen neben den verschlüsselten Dateien (*.crypt). Wer beide hat, kann die Dateien lesen: bring die Schlüsseldateien an einen anderen, sicheren Ort, etwa auf einen USB-Stick.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fehler: Es wurde nichts entschlüsselt, weil eine Schlüsseldatei nicht genau so lang ist wie ihre verschlüsselte Datei:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fehler: Diese Dateien wurden nicht verschlüsselt und sind unverändert geblieben:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fehler: Diese Dateien wurden nicht entschlüsselt und sind unverändert geblieben:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fehler: Diese Dateien wurden verschlüsselt, aber ihre Originale konnten nicht gelöscht werden. Bitte lösche sie selbst:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fehler: Diese Dateien wurden entschlüsselt, aber ihre verschlüsselten Dateien oder Schlüsseldateien konnten nicht gelöscht werden. Bitte lösche sie selbst:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fehler: Es wurde nichts entschlüsselt, weil diese Schlüsseldateien fehlen:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zu jeder verschlüsselten Datei gehört eine Schlüsseldatei im selben Ordner: zu Geheim.txt.crypt gehört Geheim.txt.otp.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fehler: Es wurde nichts verschlüsselt: die Dateien sind zusammen %1 Bytes groß, der Quantenzufallsdienst liefert höchstens %2 Bytes. Ohne --quantum nimmt tarvel-cli den Zufallsgenerator des Systems, der für große Dateien besser geeignet ist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zufallsdaten von der Australian National University erhalten, nach %1 Sekunden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fehler: Es wurde nichts verschlüsselt, weil vom Quantenzufallsdienst der Australian National University keine Zufallsdaten kamen. Versuch es später noch einmal, oder verschlüssele ohne --quantum mit dem Zufallsgenerator des Systems.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hole Zufallsdaten vom Quantenzufallsdienst der Australian National University. Das dauert meist 5 bis 30 Sekunden; nach %1 Sekunden gibt tarvel-cli auf.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %, %2 MB/s, noch %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fehler: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hinweis: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fehler: Diese Dateien gibt es nicht:</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Fertig: %1 von %n Dateien verschlüsselt.</source>
        <translation>
            <numerusform>Fertig: %1 von %n Datei verschlüsselt.</numerusform>
            <numerusform>Fertig: %1 von %n Dateien verschlüsselt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Fertig: %1 von %n Dateien entschlüsselt.</source>
        <translation>
            <numerusform>Fertig: %1 von %n Datei entschlüsselt.</numerusform>
            <numerusform>Fertig: %1 von %n Dateien entschlüsselt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 von %n Dateien wurden verschlüsselt. Bitte beachte die Fehlermeldungen oben.</source>
        <translation>
            <numerusform>%1 von %n Datei wurde verschlüsselt. Bitte beachte die Fehlermeldungen oben.</numerusform>
            <numerusform>%1 von %n Dateien wurden verschlüsselt. Bitte beachte die Fehlermeldungen oben.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 von %n Dateien wurden entschlüsselt. Bitte beachte die Fehlermeldungen oben.</source>
        <translation>
            <numerusform>%1 von %n Datei wurde entschlüsselt. Bitte beachte die Fehlermeldungen oben.</numerusform>
            <numerusform>%1 von %n Dateien wurden entschlüsselt. Bitte beachte die Fehlermeldungen oben.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 ist ein Ordner. Ordner nimmt tarvel-cli nur mit -r (--recursive): dann alle Dateien darin und in seinen Unterordnern.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nimmt für jeden genannten Ordner die Dateien darin und in allen Unterordnern (beim Entschlüsseln die auf .crypt); symbolische Links werden nicht verfolgt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In den Ordnern liegen keine passenden Dateien.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abgebrochen. Diese Dateien wurden vorher noch fertig verschlüsselt:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abgebrochen. Diese Dateien wurden vorher noch fertig entschlüsselt:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diese Dateien blieben beim Abbruch, wie sie waren:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 ist schon eine Schlüsseldatei von Tarvel (.otp) und wird nicht noch einmal verschlüsselt. Wer sie trotzdem verschlüsseln will, gibt --include-tarvel-files an.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 ist schon eine von Tarvel verschlüsselte Datei (.crypt) und wird nicht noch einmal verschlüsselt; entschlüsseln lässt sie sich mit tarvel-cli decrypt. Wer sie trotzdem verschlüsseln will, gibt --include-tarvel-files an.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Ebenso %n weitere genannte Dateien auf .otp oder .crypt.</source>
        <translation>
            <numerusform>Ebenso %n weitere genannte Datei auf .otp oder .crypt.</numerusform>
            <numerusform>Ebenso %n weitere genannte Dateien auf .otp oder .crypt.</numerusform>
        </translation>
    </message>
    <message>
        <source>--include-tarvel-files gibt es nur beim Verschlüsseln (encrypt).</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Aus %1 ausgelassen: %n Dateien, die Tarvel selbst geschrieben hat (Schlüsseldateien .otp und verschlüsselte Dateien .crypt); sie werden nicht noch einmal verschlüsselt.</source>
        <translation>
            <numerusform>Aus %1 ausgelassen: %n Datei, die Tarvel selbst geschrieben hat (eine Schlüsseldatei .otp oder verschlüsselte Datei .crypt); sie wird nicht noch einmal verschlüsselt.</numerusform>
            <numerusform>Aus %1 ausgelassen: %n Dateien, die Tarvel selbst geschrieben hat (Schlüsseldateien .otp und verschlüsselte Dateien .crypt); sie werden nicht noch einmal verschlüsselt.</numerusform>
        </translation>
    </message>
    <message>
        <source>Verschlüsselt auch Schlüsseldateien (.otp) und verschlüsselte Dateien (.crypt), die Tarvel sonst ablehnt (einzeln genannt) oder auslässt (in Ordnern).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Den Ordner %1 für die Schlüsseldateien (--pads) gibt es nicht; tarvel-cli legt ihn nicht selbst an.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 ist kein Ordner; --pads braucht einen Ordner.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schreibt die Schlüsseldateien in ORDNER statt neben die Dateien: die von DATEI als ORDNER/&lt;Name von DATEI&gt;.otp, mit -r die einer Datei unter einem genannten Ordner D als ORDNER/&lt;Name von D&gt;/&lt;Pfad darunter&gt;.otp (fehlende Ordner darin legt tarvel-cli nur für den Besitzer an). decrypt nimmt die Schlüsseldateien von dort.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ORDNER</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Schlüsseldateien (*.otp) liegen in %1. Wer sie und die verschlüsselten Dateien (*.crypt) hat, kann die Dateien lesen: bewahre beide getrennt auf.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fehler: Es wurde nichts verschlüsselt: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fehler: Es wurde nichts entschlüsselt: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mit --pads sucht tarvel-cli jede Schlüsseldatei in %1 und nirgends sonst: zu Geheim.txt.crypt gehört %1%2Geheim.txt.otp, zu D%2sub%2Geheim.txt.crypt aus einem mit -r genannten Ordner D gehört %1%2D%2sub%2Geheim.txt.otp.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fehler: Es wurde nichts verschlüsselt, weil diese Dateien alle die Schlüsseldatei %1 bekämen:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fehler: Es wurde nichts entschlüsselt, weil diese Dateien alle die Schlüsseldatei %1 bräuchten:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mit --pads liegen die Schlüsseldateien eines Laufs in einem Ordner, mit -r in einem Unterordner je genanntem Ordner. Dateien gleichen Namens aus verschiedenen Ordnern gehören in getrennte Läufe mit je einem eigenen Ordner für die Schlüsseldateien.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fehler: Es wurde nichts verschlüsselt: %1 ist ein symbolischer Link, und tarvel-cli legt Schlüsseldateien nur in Ordnern ab, die es ohne Link erreicht.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fehler: Es wurde nichts verschlüsselt: %1 ist kein Ordner, dort bräuchte tarvel-cli aber einen für die Schlüsseldateien.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>forget nimmt keine Dateien und keine Optionen außer --quiet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vergessen: der unterbrochene Lauf mit %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fehler: Es wurde nichts verschlüsselt, weil jede dieser Dateien für mehr als eine der genannten Dateien angelegt würde:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fehler: Es wurde nichts entschlüsselt, weil jede dieser Dateien für mehr als eine der genannten Dateien angelegt würde:</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fehler: Diese Dateien wurden entschlüsselt, aber nicht fertig aufgeräumt; derselbe Befehl, noch einmal gegeben, schließt sie ab:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Es gibt keinen unterbrochenen Lauf zu vergessen.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
