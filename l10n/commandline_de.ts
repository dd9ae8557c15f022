<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="de">
<context>
    <name>CommandLine</name>
    <message>
        <source>Verschlüsselt Dateien mit einem One-Time-Pad und entschlüsselt sie wieder.</source>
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
        <source>DATEI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dateien für die Listen: Namen auf .crypt kommen in die Entschlüsselung, alle anderen in die Verschlüsselung.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[DATEI…]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mehr dazu mit --help.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tarvel braucht eine grafische Oberfläche, aber es ist keine erreichbar (DISPLAY und WAYLAND_DISPLAY sind leer). Im Terminal verschlüsselt und entschlüsselt tarvel-cli.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
