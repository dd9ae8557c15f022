<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="de">
<context>
    <name>CountedTexts</name>
    <message numerus="yes">
        <source>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;FEHLER&lt;/div&gt;: %1 von %n Dateien wurden verschlüsselt. Bitte beachte die Fehlermeldungen oben.</source>
        <translation>
            <numerusform>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;FEHLER&lt;/div&gt;: %1 von %Ln Datei wurde verschlüsselt. Bitte beachte die Fehlermeldungen oben.</numerusform>
            <numerusform>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;FEHLER&lt;/div&gt;: %1 von %Ln Dateien wurden verschlüsselt. Bitte beachte die Fehlermeldungen oben.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;FEHLER&lt;/div&gt;: %1 von %n Dateien wurden entschlüsselt. Bitte beachte die Fehlermeldungen oben.</source>
        <translation>
            <numerusform>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;FEHLER&lt;/div&gt;: %1 von %Ln Datei wurde entschlüsselt. Bitte beachte die Fehlermeldungen oben.</numerusform>
            <numerusform>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;FEHLER&lt;/div&gt;: %1 von %Ln Dateien wurden entschlüsselt. Bitte beachte die Fehlermeldungen oben.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Angehalten: %1 von %n Dateien wurden verschlüsselt.</source>
        <translation>
            <numerusform>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Angehalten: %1 von %Ln Datei wurde verschlüsselt.</numerusform>
            <numerusform>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Angehalten: %1 von %Ln Dateien wurden verschlüsselt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Angehalten: %1 von %n Dateien wurden entschlüsselt.</source>
        <translation>
            <numerusform>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Angehalten: %1 von %Ln Datei wurde entschlüsselt.</numerusform>
            <numerusform>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Angehalten: %1 von %Ln Dateien wurden entschlüsselt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Aus dem Ordner %1 hinzugefügt: %n Dateien.</source>
        <translation>
            <numerusform>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Aus dem Ordner %1 hinzugefügt: %Ln Datei.</numerusform>
            <numerusform>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Aus dem Ordner %1 hinzugefügt: %Ln Dateien.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Aus dem Ordner %1 nicht in die Liste aufgenommen: %n Schlüsseldateien von Tarvel (.otp), die nicht noch einmal verschlüsselt werden.</source>
        <translation>
            <numerusform>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Aus dem Ordner %1 nicht in die Liste aufgenommen: %n Schlüsseldatei von Tarvel (.otp), die nicht noch einmal verschlüsselt wird.</numerusform>
            <numerusform>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Aus dem Ordner %1 nicht in die Liste aufgenommen: %n Schlüsseldateien von Tarvel (.otp), die nicht noch einmal verschlüsselt werden.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;FEHLER&lt;/div&gt;: %n Dateien wurden entschlüsselt, aber nicht fertig aufgeräumt; dieselbe Liste, noch einmal gestartet, schließt sie ab:</source>
        <translation>
            <numerusform>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;FEHLER&lt;/div&gt;: %Ln Datei wurde entschlüsselt, aber nicht fertig aufgeräumt; dieselbe Liste, noch einmal gestartet, schließt sie ab:</numerusform>
            <numerusform>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;FEHLER&lt;/div&gt;: %Ln Dateien wurden entschlüsselt, aber nicht fertig aufgeräumt; dieselbe Liste, noch einmal gestartet, schließt sie ab:</numerusform>
        </translation>
    </message>
</context>
</TS>
