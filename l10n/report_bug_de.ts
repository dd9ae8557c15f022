<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="de">
<context>
    <name>report_bug</name>
    <message>
        <source>Fehlerbericht senden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name (optional):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E-Mail (optional):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trage deine E-Mailadresse nur ein, wenn du mit Rückfragen rechnest und es dir egal ist, dass sie im öffentlichen Repository von Tarvel auf Github angezeigt wird und somit öffentlich sichtbar ist.</source>
        <translation>Trage deine E-Mail-Adresse nur ein, wenn du mit Rückfragen rechnest und es dir egal ist, dass sie im öffentlichen Repository von Tarvel auf GitHub angezeigt wird und somit öffentlich sichtbar ist.</translation>
    </message>
    <message>
        <source>Titel:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fehlerbeschreibung:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Absenden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mit einem Klick auf &quot;Absenden&quot; wird aus deinen Einträgen ein sog. &quot;Issue&quot; auf der Quellcodeverwaltungsseite von Tarvel bei Github erstellt. Dieses Issue kann dann von Entwicklern bearbeitet und (hoffentlich) gelöst werden.</source>
        <translation>Mit einem Klick auf &quot;Absenden&quot; wird aus deinen Einträgen ein sog. &quot;Issue&quot; auf der Quellcodeverwaltungsseite von Tarvel bei GitHub erstellt. Dieses Issue kann dann von Entwicklern bearbeitet und (hoffentlich) gelöst werden.</translation>
    </message>
    <message>
        <source>Fehler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ungültige E-Mailadresse. Vielleicht hast du dich vertippt?</source>
        <translation>Ungültige E-Mail-Adresse. Vielleicht hast du dich vertippt?</translation>
    </message>
    <message>
        <source>Problem erfolgreich gemeldet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Du kannst den Status deines gemeldeten Problems hier einsehen: {}</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Fehlerbericht konnte leider nicht automatisiert versendet werden. Sieht so aus, als läge hier noch mehr im Argen. Schreibst du bitte eine E-Mail an {contactAddress}? Danke.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trag bitte einen Titel ein, der zu deiner Problemmeldung passt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Beschreibungsfeld darf nicht leer sein.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
