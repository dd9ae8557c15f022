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
        <source>Verschlüsselt Dateien mit einem One-Time-Pad und entschlüsselt sie wieder.

  encrypt DATEI…        schreibt zu jeder DATEI die Schlüsseldatei DATEI.otp und
                        die verschlüsselte Datei DATEI.crypt und löscht dann DATEI
  decrypt DATEI.crypt…  stellt DATEI mit der Schlüsseldatei DATEI.otp aus demselben
                        Ordner wieder her und löscht dann beide

Nichts wird überschrieben. Dateien auf .otp und .crypt hat Tarvel selbst geschrieben:
encrypt lässt sie in Ordnern aus und nimmt sie einzeln genannt nur mit
--include-tarvel-files.

Exit-Status: 0, wenn alle Dateien erledigt sind; 1, wenn einige fehlschlugen; 2 bei
einem falschen Aufruf oder wenn nichts getan wurde, weil zwei Dateien dieselbe Datei
ergäben oder Schlüsseldateien fehlen oder nicht passen. Strg+C (SIGINT), SIGTERM und
SIGHUP halten den Lauf an; danach endet tarvel-cli durch dieses Signal (die Shell
meldet 130 für Strg+C).

Umgebung: LANGUAGE, LC_ALL, LC_MESSAGES und LANG wählen die Sprache der Meldungen;
in XDG_STATE_HOME/tarvel hält jeder Lauf fest, welche Dateien er bearbeitet.</source>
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
</context>
</TS>
