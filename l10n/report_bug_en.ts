<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>report_bug</name>
    <message>
        <source>Fehlerbericht senden</source>
        <translation>Send Bug Report</translation>
    </message>
    <message>
        <source>Name (optional):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E-Mail (optional):</source>
        <translation>Email (optional):</translation>
    </message>
    <message>
        <source>Trage deine E-Mailadresse nur ein, wenn du mit Rückfragen rechnest und es dir egal ist, dass sie im öffentlichen Repository von Tarvel auf Github angezeigt wird und somit öffentlich sichtbar ist.</source>
        <translation>Only fill in your email address if you expect queries and you do not mind it being publicly displayed in the project repository on GitHub.</translation>
    </message>
    <message>
        <source>Titel:</source>
        <translation>Title:</translation>
    </message>
    <message>
        <source>Fehlerbeschreibung:</source>
        <translation>Description:</translation>
    </message>
    <message>
        <source> Absenden</source>
        <translation> Submit</translation>
    </message>
    <message>
        <source>Mit einem Klick auf &quot;Absenden&quot; wird aus deinen Einträgen ein sog. &quot;Issue&quot; auf der Quellcodeverwaltungsseite von Tarvel bei Github erstellt. Dieses Issue kann dann von Entwicklern bearbeitet und (hoffentlich) gelöst werden.</source>
        <translation>By clicking &quot;Submit&quot;, your inputs are being used to create an &quot;issue&quot; in Tarvel&apos;s source code repository on GitHub. This issue can then be seen by developers and is (hopefully) going to be fixed soon.</translation>
    </message>
    <message>
        <source>Fehler</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Ungültige E-Mailadresse. Vielleicht hast du dich vertippt?</source>
        <translation>Invalid email address. Maybe a typo?</translation>
    </message>
    <message>
        <source>Problem erfolgreich gemeldet</source>
        <translation>Bug successfully reported</translation>
    </message>
    <message>
        <source>Du kannst den Status deines gemeldeten Problems hier einsehen: {}</source>
        <translation>You can check the status of your reported bug here: {}</translation>
    </message>
    <message>
        <source>Der Fehlerbericht konnte leider nicht automatisiert versendet werden. Sieht so aus, als läge hier noch mehr im Argen. Schreibst du bitte eine E-Mail an {contactAddress}? Danke.</source>
        <translation>The bug report could not be sent automatically. Looks like there&apos;s something awry. Would you please write a mail to {contactAddress}? Thanks.</translation>
    </message>
    <message>
        <source>Trag bitte einen Titel ein, der zu deiner Problemmeldung passt.</source>
        <translation>Please enter a title which fits to the problem.</translation>
    </message>
    <message>
        <source>Das Beschreibungsfeld darf nicht leer sein.</source>
        <translation>The description must not be empty.</translation>
    </message>
</context>
</TS>
