<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>CountedTexts</name>
    <message numerus="yes">
        <source>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;FEHLER&lt;/div&gt;: %1 von %n Dateien wurden verschlüsselt. Bitte beachte die Fehlermeldungen oben.</source>
        <translation>
            <numerusform>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;ERROR&lt;/div&gt;: %1 of %Ln file was encrypted. Please read the error messages above.</numerusform>
            <numerusform>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;ERROR&lt;/div&gt;: %1 of %Ln files were encrypted. Please read the error messages above.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;FEHLER&lt;/div&gt;: %1 von %n Dateien wurden entschlüsselt. Bitte beachte die Fehlermeldungen oben.</source>
        <translation>
            <numerusform>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;ERROR&lt;/div&gt;: %1 of %Ln file was decrypted. Please read the error messages above.</numerusform>
            <numerusform>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;ERROR&lt;/div&gt;: %1 of %Ln files were decrypted. Please read the error messages above.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Angehalten: %1 von %n Dateien wurden verschlüsselt.</source>
        <translation>
            <numerusform>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Stopped: %1 of %Ln file was encrypted.</numerusform>
            <numerusform>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Stopped: %1 of %Ln files were encrypted.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Angehalten: %1 von %n Dateien wurden entschlüsselt.</source>
        <translation>
            <numerusform>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Stopped: %1 of %Ln file was decrypted.</numerusform>
            <numerusform>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Stopped: %1 of %Ln files were decrypted.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Aus dem Ordner %1 hinzugefügt: %n Dateien.</source>
        <translation>
            <numerusform>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Added from the folder %1: %Ln file.</numerusform>
            <numerusform>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Added from the folder %1: %Ln files.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Aus dem Ordner %1 nicht in die Liste aufgenommen: %n Schlüsseldateien von Tarvel (.otp), die nicht noch einmal verschlüsselt werden.</source>
        <translation>
            <numerusform>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Not listed from the folder %1: %n Tarvel key file (.otp), which is not encrypted again.</numerusform>
            <numerusform>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Not listed from the folder %1: %n Tarvel key files (.otp), which are not encrypted again.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;FEHLER&lt;/div&gt;: %n Dateien wurden entschlüsselt, aber nicht fertig aufgeräumt; dieselbe Liste, noch einmal gestartet, schließt sie ab:</source>
        <translation>
            <numerusform>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;ERROR&lt;/div&gt;: %Ln file was decrypted but not tidied up; the same list, started again, finishes it:</numerusform>
            <numerusform>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;ERROR&lt;/div&gt;: %Ln files were decrypted but not tidied up; the same list, started again, finishes them:</numerusform>
        </translation>
    </message>
</context>
</TS>
