<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>CommandLine</name>
    <message>
        <source>Verschlüsselt Dateien mit einem One-Time-Pad und entschlüsselt sie wieder.</source>
        <translation>Encrypts files with a one-time pad and decrypts them again.</translation>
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
        <source>DATEI</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>Dateien für die Listen: Namen auf .crypt kommen in die Entschlüsselung, alle anderen in die Verschlüsselung.</source>
        <translation>Files for the lists: names ending in .crypt go to decryption, all others to encryption.</translation>
    </message>
    <message>
        <source>[DATEI…]</source>
        <translation>[FILE…]</translation>
    </message>
    <message>
        <source>Mehr dazu mit --help.</source>
        <translation>See --help for more.</translation>
    </message>
    <message>
        <source>Tarvel braucht eine grafische Oberfläche, aber es ist keine erreichbar (DISPLAY und WAYLAND_DISPLAY sind leer). Im Terminal verschlüsselt und entschlüsselt tarvel-cli.</source>
        <translation>Tarvel needs a graphical desktop, but none can be reached (DISPLAY and WAYLAND_DISPLAY are empty). In a terminal, tarvel-cli encrypts and decrypts.</translation>
    </message>
</context>
</TS>
