<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>FailureText</name>
    <message>
        <source>unbekannter Fehler</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <source>%1 kann nicht geöffnet werden: %2</source>
        <translation>Cannot open %1: %2</translation>
    </message>
    <message>
        <source>%1 kann nicht gelesen werden: %2</source>
        <translation>Cannot read %1: %2</translation>
    </message>
    <message>
        <source>%1 kann nicht angelegt werden: %2</source>
        <translation>Cannot create %1: %2</translation>
    </message>
    <message>
        <source>%1 kann nicht geschrieben werden: %2</source>
        <translation>Cannot write %1: %2</translation>
    </message>
    <message>
        <source>%1 kann nicht dauerhaft auf den Datenträger geschrieben werden: %2</source>
        <translation>Cannot flush %1 to disk: %2</translation>
    </message>
    <message>
        <source>Die Ausgabedateien sind vollständig, aber %1 konnte nicht gelöscht werden: %2</source>
        <translation>The outputs are complete, but %1 could not be deleted: %2</translation>
    </message>
    <message>
        <source>%1 kann nicht geöffnet werden: keine gewöhnliche Datei</source>
        <translation>Cannot open %1: not a regular file</translation>
    </message>
    <message>
        <source>%1 hat keine Endung, die sich entfernen ließe, daher gibt es keinen Namen für die entschlüsselte Datei</source>
        <translation>%1 has no extension to remove, so there is no name for the decrypted file</translation>
    </message>
    <message>
        <source>%1 ist als seine eigene Schlüsseldatei angegeben</source>
        <translation>%1 is given as its own pad file</translation>
    </message>
    <message>
        <source>Die Zufallsdaten für %1 sind kürzer als die Datei</source>
        <translation>The pad for %1 is shorter than the file</translation>
    </message>
    <message>
        <source>Der Zufallsgenerator des Systems hat versagt: %1</source>
        <translation>The system&apos;s random generator failed: %1</translation>
    </message>
    <message>
        <source>Die Ausgabedateien sind vollständig, aber %1 wurde behalten: eine fehlgeschlagene Datei braucht es</source>
        <translation>The outputs are complete, but %1 was kept: a file that failed needs it</translation>
    </message>
    <message>
        <source>Unerwarteter Fehler: %1</source>
        <translation>Unexpected failure: %1</translation>
    </message>
    <message>
        <source>Die Schlüsseldatei %1 und die verschlüsselte Datei %2 sind verschieden lang</source>
        <translation>The pad file %1 and the cipher file %2 differ in length</translation>
    </message>
    <message>
        <source>Die Schlüsseldatei %1 hat %2 Bytes, die verschlüsselte Datei %3 hat %4</source>
        <translation>The pad file %1 has %2 bytes, the cipher file %3 has %4</translation>
    </message>
    <message>
        <source>Der Datenträger von %1 nimmt keine Datei über %2 Bytes auf, eine Datei dieses Laufs hätte aber %3 Bytes; es wurde nichts geschrieben</source>
        <translation>The drive of %1 takes no file larger than %2 bytes, but a file of this run would have %3 bytes; nothing was written</translation>
    </message>
    <message>
        <source>Auf dem Datenträger von %1 ist nicht genug Platz für diesen Lauf: er braucht %2 Bytes, frei sind %3; es wurde nichts geschrieben</source>
        <translation>There is not enough space on the drive of %1 for this run: it needs %2 bytes, and %3 are free; nothing was written</translation>
    </message>
    <message>
        <source>Unerwarteter Fehler</source>
        <translation>Unexpected failure</translation>
    </message>
    <message>
        <source>Die Zufallsdaten sind kürzer als die Dateien; es wurde nichts verschlüsselt</source>
        <translation>The random data is shorter than the files; nothing was encrypted</translation>
    </message>
    <message>
        <source>Die Listen der verschlüsselten Dateien und der Schlüsseldateien sind verschieden lang; es wurde nichts entschlüsselt</source>
        <translation>The lists of cipher and pad files differ in length; nothing was decrypted</translation>
    </message>
    <message>
        <source>%1 hat sich verändert, während Tarvel damit arbeitete</source>
        <translation>%1 changed while Tarvel was working with it</translation>
    </message>
    <message>
        <source>%1 ist ein symbolischer Link auf %2; Tarvel bearbeitet keine Links, nur die Dateien selbst</source>
        <translation>%1 is a symbolic link to %2; Tarvel does not process links, only the files themselves</translation>
    </message>
    <message>
        <source>%1 hat %2 Namen (harte Links); unter den anderen Namen bliebe der Klartext stehen, daher wird die Datei nicht verschlüsselt</source>
        <translation>%1 has %2 names (hard links); the plaintext would stay under the other names, so the file is not encrypted</translation>
    </message>
    <message>
        <source>%1 ist verschwunden, nachdem es ganz gelesen war; die vollständigen Ausgabedateien bleiben erhalten</source>
        <translation>%1 disappeared after it had been read whole; its complete outputs are kept</translation>
    </message>
    <message>
        <source>Angehalten, bevor %1 fertig war; die Datei bleibt, wie sie war</source>
        <translation>Stopped before %1 was finished; the file was left as it was</translation>
    </message>
    <message>
        <source>Die fertige Datei kann nicht %1 genannt werden: %2</source>
        <translation>The finished file cannot be named %1: %2</translation>
    </message>
    <message>
        <source>Tarvel kann seine Notiz über den Lauf nicht in %1 schreiben: %2; es wurde nichts begonnen</source>
        <translation>Tarvel cannot write its record of the run to %1: %2; nothing was started</translation>
    </message>
    <message>
        <source>Die Ausgabedateien, die ein unterbrochener Lauf neben %1 hinterließ, passen nicht dazu; alle Dateien bleiben, wie sie sind</source>
        <translation>The outputs an interrupted run left beside %1 do not match it; all files were left as they are</translation>
    </message>
    <message>
        <source>Ein anderer Tarvel-Lauf arbeitet gerade mit %1</source>
        <translation>Another Tarvel run is working on %1</translation>
    </message>
    <message>
        <source>Datei oder Ordner nicht gefunden</source>
        <translation>No such file or directory</translation>
    </message>
    <message>
        <source>Zugriff verweigert</source>
        <translation>Permission denied</translation>
    </message>
    <message>
        <source>Vorgang nicht erlaubt</source>
        <translation>Operation not permitted</translation>
    </message>
    <message>
        <source>Kein Platz mehr auf dem Datenträger</source>
        <translation>No space left on device</translation>
    </message>
    <message>
        <source>Der Datenträger ist schreibgeschützt</source>
        <translation>Read-only file system</translation>
    </message>
    <message>
        <source>Der Dateiname ist zu lang</source>
        <translation>File name too long</translation>
    </message>
    <message>
        <source>Das ist ein Ordner</source>
        <translation>Is a directory</translation>
    </message>
    <message>
        <source>Ein-/Ausgabefehler des Datenträgers</source>
        <translation>Input/output error</translation>
    </message>
    <message>
        <source>%1 konnte nicht entfernt werden: %2; Tarvel entfernt es beim nächsten Lauf</source>
        <translation>%1 could not be removed: %2; Tarvel removes it on the next run</translation>
    </message>
    <message>
        <source>%1 wurde nicht angerührt: Tarvel kann nicht belegen, dass es diese Datei angelegt hat</source>
        <translation>%1 was left alone: Tarvel cannot prove that it made this file</translation>
    </message>
    <message>
        <source>Tarvel führt seine Notizen über Läufe in %1, aber dieser Ordner gehört nicht dir allein oder andere dürfen darin schreiben; es wurde nichts begonnen</source>
        <translation>Tarvel keeps its records of runs in %1, but that folder is not yours alone or others may write in it; nothing was started</translation>
    </message>
    <message>
        <source>Tarvel führt seine Notizen über Läufe in %1, aber das ist eine Datei und kein Ordner; es wurde nichts begonnen</source>
        <translation>Tarvel keeps its records of runs in %1, but that is a file, not a folder; nothing was started</translation>
    </message>
    <message>
        <source>Tarvel kann seine Notiz über den Lauf in %1 nicht nachtragen: %2; die Datei bleibt, wie sie war</source>
        <translation>Tarvel cannot update its record of the run in %1: %2; the file was left as it was</translation>
    </message>
    <message>
        <source>Ein anderes Programm (%2) hält die Notizen in %1 seit einigen Sekunden fest; es wurde nichts begonnen</source>
        <translation>Another program (%2) has held the records in %1 for several seconds; nothing was started</translation>
    </message>
    <message>
        <source>Tarvel übergeht %1: das ist keine Notiz dieses Benutzers über einen Lauf, die Tarvel lesen kann</source>
        <translation>Tarvel ignores %1: it is not a record of this user&apos;s runs that Tarvel can read</translation>
    </message>
    <message>
        <source>Tarvels Notiz über den Lauf, %1, konnte nicht gelöscht werden: %2; der Lauf erscheint beim nächsten Start noch einmal als unterbrochen</source>
        <translation>Tarvel&apos;s record of the run, %1, could not be deleted: %2; the run will be offered as interrupted once more</translation>
    </message>
    <message>
        <source>unbekannt</source>
        <translation>unknown</translation>
    </message>
    <message>
        <source>Prozess %1</source>
        <translation>process %1</translation>
    </message>
    <message>
        <source>%1, Prozess %2</source>
        <translation>%1, process %2</translation>
    </message>
    <message>
        <source>%1 kann nicht angelegt werden: der Name wäre länger als die 255 Bytes, die ein Dateiname haben darf; die Datei bleibt, wie sie war</source>
        <translation>Cannot create %1: its name would be longer than the 255 bytes a file name may have; the file was left as it was</translation>
    </message>
    <message>
        <source>%1: diesen Namen kann Tarvel nicht genau so festhalten, wie er auf dem Datenträger steht (er ist in der Zeichenkodierung des Systems ungültig); die Datei bleibt, wie sie war</source>
        <translation>%1: Tarvel cannot hold this name exactly as it is on the disk (it is not valid in the system&apos;s character encoding); the file was left as it was</translation>
    </message>
    <message>
        <source>%1 lässt sich nicht an der gesuchten Stelle lesen oder schreiben: %2</source>
        <translation>Cannot seek in %1: %2</translation>
    </message>
    <message>
        <source>die Schlüsseldatei von %1</source>
        <translation>the pad file of %1</translation>
    </message>
    <message>
        <source>die verschlüsselte Datei von %1</source>
        <translation>the cipher file of %1</translation>
    </message>
    <message>
        <source>die entschlüsselte Datei von %1</source>
        <translation>the decrypted file of %1</translation>
    </message>
    <message>
        <source>ein unfertiges Stück der Schlüsseldatei von %1</source>
        <translation>an unfinished piece of the pad file of %1</translation>
    </message>
    <message>
        <source>ein unfertiges Stück der verschlüsselten Datei von %1</source>
        <translation>an unfinished piece of the cipher file of %1</translation>
    </message>
    <message>
        <source>ein unfertiges Stück der entschlüsselten Datei von %1</source>
        <translation>an unfinished piece of the decrypted file of %1</translation>
    </message>
    <message>
        <source>%1 hat ein unterbrochener Lauf von Tarvel hinterlassen, daher bleibt alles, wie es ist; derselbe Befehl oder dieselbe Liste wie damals, noch einmal gestartet, führt jenen Lauf zu Ende</source>
        <translation>%1 was left by an interrupted run of Tarvel, so everything was left as it is; the same command or list as then, started again, finishes that run</translation>
    </message>
    <message>
        <source>%1 gibt es schon; Tarvel überschreibt keine Datei, daher bleibt alles, wie es ist</source>
        <translation>%1 already exists; Tarvel overwrites no file, so everything was left as it is</translation>
    </message>
    <message>
        <source>%1 und %2 hat ein unterbrochener Lauf von Tarvel hinterlassen, daher bleibt alles, wie es ist; derselbe Befehl oder dieselbe Liste wie damals, noch einmal gestartet, führt jenen Lauf zu Ende</source>
        <translation>%1 and %2 were left by an interrupted run of Tarvel, so everything was left as it is; the same command or list as then, started again, finishes that run</translation>
    </message>
    <message>
        <source>%1 und %2 gibt es schon; Tarvel überschreibt keine Datei, daher bleibt alles, wie es ist</source>
        <translation>%1 and %2 already exist; Tarvel overwrites no file, so everything was left as it is</translation>
    </message>
    <message>
        <source>%1 liegt in einem Ordner, der verschoben wurde oder nicht eingehängt ist: %2; Tarvel entfernt es, sobald es den Ordner wiederfindet, oder wenn du den Lauf vergessen lässt</source>
        <translation>%1 is in a folder that has moved or is not mounted: %2; Tarvel removes it once it finds the folder again, or when you have the run forgotten</translation>
    </message>
</context>
</TS>
