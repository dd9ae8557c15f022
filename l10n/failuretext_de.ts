<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="de">
<context>
    <name>FailureText</name>
    <message>
        <source>unbekannter Fehler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 kann nicht geöffnet werden: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 kann nicht gelesen werden: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 kann nicht angelegt werden: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 kann nicht geschrieben werden: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 kann nicht dauerhaft auf den Datenträger geschrieben werden: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Ausgabedateien sind vollständig, aber %1 konnte nicht gelöscht werden: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 kann nicht geöffnet werden: keine gewöhnliche Datei</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 hat keine Endung, die sich entfernen ließe, daher gibt es keinen Namen für die entschlüsselte Datei</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 ist als seine eigene Schlüsseldatei angegeben</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Zufallsdaten für %1 sind kürzer als die Datei</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Zufallsgenerator des Systems hat versagt: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Ausgabedateien sind vollständig, aber %1 wurde behalten: eine fehlgeschlagene Datei braucht es</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unerwarteter Fehler: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Schlüsseldatei %1 und die verschlüsselte Datei %2 sind verschieden lang</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Schlüsseldatei %1 hat %2 Bytes, die verschlüsselte Datei %3 hat %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Datenträger von %1 nimmt keine Datei über %2 Bytes auf, eine Datei dieses Laufs hätte aber %3 Bytes; es wurde nichts geschrieben</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auf dem Datenträger von %1 ist nicht genug Platz für diesen Lauf: er braucht %2 Bytes, frei sind %3; es wurde nichts geschrieben</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unerwarteter Fehler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Zufallsdaten sind kürzer als die Dateien; es wurde nichts verschlüsselt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Listen der verschlüsselten Dateien und der Schlüsseldateien sind verschieden lang; es wurde nichts entschlüsselt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 hat sich verändert, während Tarvel damit arbeitete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 ist ein symbolischer Link auf %2; Tarvel bearbeitet keine Links, nur die Dateien selbst</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 hat %2 Namen (harte Links); unter den anderen Namen bliebe der Klartext stehen, daher wird die Datei nicht verschlüsselt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 ist verschwunden, nachdem es ganz gelesen war; die vollständigen Ausgabedateien bleiben erhalten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Angehalten, bevor %1 fertig war; die Datei bleibt, wie sie war</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die fertige Datei kann nicht %1 genannt werden: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tarvel kann seine Notiz über den Lauf nicht in %1 schreiben: %2; es wurde nichts begonnen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Ausgabedateien, die ein unterbrochener Lauf neben %1 hinterließ, passen nicht dazu; alle Dateien bleiben, wie sie sind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ein anderer Tarvel-Lauf arbeitet gerade mit %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datei oder Ordner nicht gefunden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zugriff verweigert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vorgang nicht erlaubt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kein Platz mehr auf dem Datenträger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Datenträger ist schreibgeschützt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Dateiname ist zu lang</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das ist ein Ordner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ein-/Ausgabefehler des Datenträgers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 konnte nicht entfernt werden: %2; Tarvel entfernt es beim nächsten Lauf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 wurde nicht angerührt: Tarvel kann nicht belegen, dass es diese Datei angelegt hat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tarvel führt seine Notizen über Läufe in %1, aber dieser Ordner gehört nicht dir allein oder andere dürfen darin schreiben; es wurde nichts begonnen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tarvel führt seine Notizen über Läufe in %1, aber das ist eine Datei und kein Ordner; es wurde nichts begonnen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tarvel kann seine Notiz über den Lauf in %1 nicht nachtragen: %2; die Datei bleibt, wie sie war</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ein anderes Programm (%2) hält die Notizen in %1 seit einigen Sekunden fest; es wurde nichts begonnen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tarvel übergeht %1: das ist keine Notiz dieses Benutzers über einen Lauf, die Tarvel lesen kann</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tarvels Notiz über den Lauf, %1, konnte nicht gelöscht werden: %2; der Lauf erscheint beim nächsten Start noch einmal als unterbrochen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unbekannt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prozess %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, Prozess %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 kann nicht angelegt werden: der Name wäre länger als die 255 Bytes, die ein Dateiname haben darf; die Datei bleibt, wie sie war</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: diesen Namen kann Tarvel nicht genau so festhalten, wie er auf dem Datenträger steht (er ist in der Zeichenkodierung des Systems ungültig); die Datei bleibt, wie sie war</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 lässt sich nicht an der gesuchten Stelle lesen oder schreiben: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>die Schlüsseldatei von %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>die verschlüsselte Datei von %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>die entschlüsselte Datei von %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ein unfertiges Stück der Schlüsseldatei von %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ein unfertiges Stück der verschlüsselten Datei von %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ein unfertiges Stück der entschlüsselten Datei von %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 hat ein unterbrochener Lauf von Tarvel hinterlassen, daher bleibt alles, wie es ist; derselbe Befehl oder dieselbe Liste wie damals, noch einmal gestartet, führt jenen Lauf zu Ende</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 gibt es schon; Tarvel überschreibt keine Datei, daher bleibt alles, wie es ist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 und %2 hat ein unterbrochener Lauf von Tarvel hinterlassen, daher bleibt alles, wie es ist; derselbe Befehl oder dieselbe Liste wie damals, noch einmal gestartet, führt jenen Lauf zu Ende</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 und %2 gibt es schon; Tarvel überschreibt keine Datei, daher bleibt alles, wie es ist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 liegt in einem Ordner, der verschoben wurde oder nicht eingehängt ist: %2; Tarvel entfernt es, sobald es den Ordner wiederfindet, oder wenn du den Lauf vergessen lässt</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
