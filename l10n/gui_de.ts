<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>MainWindow</name>
    <message>
        <source>Tarvel 0.5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verschlüsselung</source>
        <comment>tabEncrypt</comment>
        <translation>Verschlüsselung</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Auf diesem Reiter kannst du Dateien verschlüsseln.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Hier kannst du die Dateien auswählen, die verschlüsselt werden sollen. Benutze hierzu die Schaltlfläche &amp;quot;Dateien hinzufügen&amp;quot;.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Hier kannst du die Dateien auswählen, die verschlüsselt werden sollen. Benutze hierzu die Schaltfläche &amp;quot;Dateien hinzufügen&amp;quot;.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>1. &quot;Klartext&quot;-Dateien auswählen</source>
        <comment>grpInputFilesEnc</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Mit dieser Schaltfläche fügst du Dateien hinzu, die verschlüsselt werden sollen. Ein Klick öffnet ein Auswahlfenster.&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Tipp: &lt;/span&gt;Im Auswahlfenster kannst du mehrere Dateien auf einmal auswählen: Ziehe mit gedrückter linker Maustaste einen Rahmen um sie oder markiere jede Datei mit Strg+Linksklick oder Umschalt+Linksklick.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dateien hinzufügen</source>
        <comment>btnAddInputFiles</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Diese Schaltfläche erlaubt es dir, in der oberen Ansicht markierte Dateien wieder zu entfernen, damit sie &lt;span style=&quot; font-weight:600;&quot;&gt;nicht&lt;/span&gt; verschlüsselt werden.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ausgewählte entfernen</source>
        <comment>btnRemoveInputFiles</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Hier hast du die Auswahl zwischen zwei verschiedenen Quellen für die beim Verschlüsselungsvorgang genutzten Zufallszahlen.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2. Quelle für Zufallszahlen auswählen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Mit dieser Option liefert der Quantenzufallszahlen-Webdienst https://qrng.anu.edu.au die Zufallszahlen für die Verschlüsselung.&lt;/p&gt;&lt;p&gt;Die Australian National University nutzt Quantenfluktuationen im Vakuum als Quelle für &amp;quot;echten&amp;quot; Zufall, also Zufall aus physikalischen Prozessen.&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; text-decoration: underline;&quot;&gt;Vorteile&lt;/span&gt;&lt;/p&gt;&lt;ul&gt;&lt;li&gt;Physikalischer Zufall erhöht die Sicherheit, denn er lässt sich weder vorhersagen noch im Nachhinein rekonstruieren.&lt;/li&gt;&lt;/ul&gt;&lt;p&gt;&lt;span style=&quot; text-decoration: underline;&quot;&gt;Nachteile&lt;/span&gt;&lt;/p&gt;&lt;ul&gt;&lt;li&gt;Eine Internetverbindung wird benötigt.&lt;/li&gt;&lt;li&gt;Es lassen sich nur kleine Datenmengen nutzen, damit der kostenlose Dienst der Universität nicht mit zu vielen Anfragen überflutet wird.&lt;/li&gt;&lt;/ul&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Physikalischer Zufall aus Quantenfluktuation (max. Gesamtdatengröße: 1MiB)</source>
        <comment>rbRandomOrg</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Mit dieser Option wird der kryptographisch sichere Pseudozufallszahlengenerator (CSPRNG) deines Betriebssystems verwendet. Er ist von Betriebssystem zu Betriebssystem verschieden und speist in der Regel physikalischen Zufall in einen Algorithmus ein, der daraus Pseudozufallszahlen erzeugt.&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; text-decoration: underline;&quot;&gt;Vorteile&lt;/span&gt;&lt;/p&gt;&lt;ul&gt;&lt;li&gt;Schneller als der Quantenzufall, weil kein Server angefragt wird.&lt;/li&gt;&lt;li&gt;Keine Internetverbindung nötig.&lt;/li&gt;&lt;li&gt;Keine Begrenzung der Dateigrößen, daher die richtige Wahl für große Dateien.&lt;/li&gt;&lt;/ul&gt;&lt;p&gt;&lt;span style=&quot; text-decoration: underline;&quot;&gt;Nachteile&lt;/span&gt;&lt;/p&gt;&lt;ul&gt;&lt;li&gt;ETWAS weniger sicher als echter Zufall: Auf einem kompromittierten System könnte ein Angreifer beobachten oder rekonstruieren, womit der Generator gespeist wurde.&lt;/li&gt;&lt;/ul&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Systemeigener CSPRNG (Pseudozufallsgenerator)</source>
        <comment>rbCSPRNG</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;
p, li { white-space: pre-wrap; }
&lt;/style&gt;&lt;/head&gt;&lt;body style=&quot; font-size:9pt; font-weight:600; font-style:normal;&quot;&gt;
&lt;p style=&quot; margin-top:12px; margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-weight:400;&quot;&gt;Ein Klick auf diese Schaltfläche startet die Verschlüsselung der oben ausgewählten Dateien.&lt;/span&gt;&lt;/p&gt;
&lt;p style=&quot; margin-top:12px; margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-weight:400;&quot;&gt;Ob sie geklappt hat oder fehlgeschlagen ist, steht danach im Textfeld darunter.&lt;/span&gt;&lt;/p&gt;
&lt;p style=&quot; margin-top:12px; margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; text-decoration: underline;&quot;&gt;HINWEIS&lt;/span&gt;&lt;/p&gt;
&lt;p style=&quot; margin-top:12px; margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-weight:400;&quot;&gt;Nach der Verschlüsselung werden die Klartextdateien &lt;/span&gt;gelöscht&lt;span style=&quot; font-weight:400;&quot;&gt;. An ihre Stelle treten zwei Arten von Dateien:&lt;/span&gt;&lt;/p&gt;
&lt;p style=&quot; margin-top:12px; margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-weight:400;&quot;&gt;- &lt;/span&gt;&lt;span style=&quot; font-weight:400; font-style:italic;&quot;&gt;crypt&lt;/span&gt;&lt;span style=&quot; font-weight:400;&quot;&gt;-Datei: die verschlüsselte Datei&lt;/span&gt;&lt;/p&gt;
&lt;p style=&quot; margin-top:12px; margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-weight:400;&quot;&gt;- &lt;/span&gt;&lt;span style=&quot; font-weight:400; font-style:italic;&quot;&gt;otp&lt;/span&gt;&lt;span style=&quot; font-weight:400;&quot;&gt;-Datei: der Schlüssel&lt;/span&gt;&lt;/p&gt;
&lt;p style=&quot; margin-top:12px; margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-weight:400;&quot;&gt;Schneide entweder die Schlüsseldateien oder die verschlüsselten Dateien aus und füge sie an einem anderen Speicherort ein, etwa auf einem USB-Stick, damit sich verschlüsselte Dateien und ihre Schlüssel &lt;/span&gt;NICHT AUF DER GLEICHEN MASCHINE BEFINDEN&lt;span style=&quot; font-weight:400;&quot;&gt;. Sonst bietet die Verschlüsselung &lt;/span&gt;keine&lt;span style=&quot; font-weight:400;&quot;&gt; Sicherheit.&lt;/span&gt;&lt;/p&gt;
&lt;p style=&quot; margin-top:12px; margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-weight:400;&quot;&gt;Vor dem Entschlüsseln musst du sie wieder zurückkopieren.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3. Verschlüsselung durchführen!</source>
        <comment>btnEncrypt</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Dieses Feld zeigt die Ausgabe des Verschlüsselungsvorgangs an. Fehler- oder Erfolgsmeldungen sind hier zu finden.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4. Ausgabe des Verschlüsselungsvorgangs</source>
        <comment>grpEncryptionResult</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entschlüsselung</source>
        <comment>tabDecrypt</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Auf diesem Reiter kannst du Dateien entschlüsseln.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Diese Dateien mit der Endung &amp;quot;.crypt&amp;quot; werden von Tarvel beim Verschlüsselungsvorgang erstellt. Sie sind sind die verschlüsselten Dateien. &lt;/p&gt;&lt;p&gt;Bitte darauf achten, dass sich zum Entschlüsselungsvorgang die &amp;quot;.otp&amp;quot;-Schlüsseldateien in den selben Verzeichnissen befinden, wie ihre &amp;quot;.crypt&amp;quot;-Dateien.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Diese Dateien mit der Endung &amp;quot;.crypt&amp;quot; werden von Tarvel beim Verschlüsselungsvorgang erstellt. Sie sind die verschlüsselten Dateien. &lt;/p&gt;&lt;p&gt;Bitte darauf achten, dass sich zum Entschlüsselungsvorgang die &amp;quot;.otp&amp;quot;-Schlüsseldateien in denselben Verzeichnissen befinden, wie ihre &amp;quot;.crypt&amp;quot;-Dateien.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>1. Zu entschlüsselnde Dateien (&quot;.crypt&quot;-Dateien) auswählen</source>
        <comment>grpInputFilesDec</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Mit dieser Schaltfläche fügst du Dateien hinzu, die entschlüsselt werden sollen. Ein Klick öffnet ein Auswahlfenster, in dem du die &amp;quot;.crypt&amp;quot;-Dateien auswählst.&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Tipp: &lt;/span&gt;Im Auswahlfenster kannst du mehrere Dateien auf einmal auswählen: Ziehe mit gedrückter linker Maustaste einen Rahmen um sie oder markiere jede Datei mit Strg+Linksklick oder Umschalt+Linksklick.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dateien hinzufügen</source>
        <comment>grpAddInputFiles</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Diese Schaltfläche erlaubt es dir, die oberhalb markierten &amp;quot;.crypt&amp;quot;-Dateien wieder zu entfernen, damit sie &lt;span style=&quot; font-weight:600;&quot;&gt;nicht&lt;/span&gt; entschlüsselt werden.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ausgewählte entfernen</source>
        <comment>grpRemoveInputFiles</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Ein Klick startet die Entschlüsselung der oben ausgewählten Dateien.&lt;/p&gt;&lt;p&gt;Dazu werden zwei Arten von Dateien benötigt:&lt;/p&gt;&lt;ol&gt;&lt;li&gt;crypt-Dateien: Sie enthalten den Geheimtext.&lt;/li&gt;&lt;li&gt;otp-Dateien: Sie enthalten die Schlüssel.&lt;/li&gt;&lt;/ol&gt;&lt;p&gt;Die otp-Dateien müssen in den gleichen Ordnern liegen wie ihre crypt-Dateien.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2. Entschlüsselung durchführen!</source>
        <comment>btnDecrypt</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Hier werden die Ergebnisse des Entschlüsselungsvorgangs als Textmeldungen angezeigt.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3. Ausgabe des Entschlüsselungsvorgangs</source>
        <comment>grpDecryptionResult</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Welche Dateien sollen verschlüsselt werden?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>.crypt-Dateien (*.crypt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Welche Dateien sollen entschlüsselt werden?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:green;font-weight:bold;&quot;&gt;ERFOLG&lt;/div&gt;: Verschlüsselung erfolgreich beendet! Du findest die verschlüsselten Dateien (Dateiendung: &quot;.crpyt&quot;) und die Schlüsseldateien (Dateiendung: &quot;.otp&quot;) dort, wo sich zuvor die Klartextdateien befanden.</source>
        <translation>&lt;div style=&quot;color:green;font-weight:bold;&quot;&gt;ERFOLG&lt;/div&gt;: Verschlüsselung erfolgreich beendet! Du findest die verschlüsselten Dateien (Dateiendung: &quot;.crypt&quot;) und die Schlüsseldateien (Dateiendung: &quot;.otp&quot;) dort, wo sich zuvor die Klartextdateien befanden.</translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;FEHLER&lt;/div&gt;: Keine Dateien zur Verschlüsselung ausgewählt ;-)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Los geht&apos;s.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Besorge mir Quantenfluktuationszufallsdaten von der Australian National University. Das dauert (wenn es klappt) in der Regel so etwa 20-30 Sekunden...
Sollte es nicht klappen, lasse ich es nach 60 Sekunden bleiben.</source>
        <translation>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Besorge Quantenfluktuationszufallsdaten von der Australian National University. Das dauert (wenn es klappt) in der Regel so etwa 5-30 Sekunden...
Sollte es nicht klappen, lasse ich es nach 60 Sekunden bleiben.</translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;FEHLER&lt;/div&gt;: Deine Dateien sind insg. größer als 1 Megabyte. Probier&apos;s stattdessen mit dem CSPRNG. Der ist für große Datenmengen besser geeignet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Beginne mit der Verschlüsselung der Dateien.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Damit nicht IRGENDJEMAND deine Dateien entschlüsseln kann, musst du die Schlüsseldateien (*.otp) an einen anderen Speicherort verschieben, der sich am besten nicht ungesichert auf diesem Computer befindet; einen USB-Stick zum Beispiel, den du an einem gesicherten Ort aufbewahren kannst.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;FEHLER&lt;/div&gt;: Nicht alle Schlüssel befinden sich in den Verzeichnissen ihrer zugehörigen verschlüsselten Dateien. Es fehlen:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Um eine crypt-Datei wieder zu entschlüsseln, muss sich im gleichen Ordner eine passende otp-Datei befinden. Beispiel: &apos;Geheim.txt.crypt&apos; ist die verschlüsselte Datei. Im gleichen Ordner muss sich die Datei &apos;Geheim.txt.otp&apos; befinden. Diese ist der Schlüssel. Anschließend kann die Entschlüsselung erfolgen und heraus kommt: &apos;Geheim.txt&apos; - die ursprünglich verschlüsselte Datei wieder im Klartext.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;FEHLER&lt;/div&gt;: Keine Dateien zur Entschlüsselung ausgewählt ;-)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Beginne mit der Entschlüsselung der Dateien.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:green;font-weight:bold;&quot;&gt;ERFOLG&lt;/div&gt;: Die Dateien wurden erfolgreich wieder entschlüsselt! Sie befinden sich dort, wo sich zuvor die crypt-Dateien befanden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;FEHLER&lt;/div&gt;: Konnte keine Quantenzufallsdaten von den Servern der Australian National University anfordern. Probier&apos; es später noch einmal oder wähle den CSPRNG als Zufallsdatenquelle aus. Der ist nicht auf externe Server angewiesen und bietet ebenfalls nahezu perfekte Sicherheit für die OTP-Verschlüsselung.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Quantenfluktuationszufallsdaten von der Australian National University erhalten! Abfragedauer: {} Sekunden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;FEHLER&lt;/div&gt;: Die angeforderte Datenmenge übersteigt 1MiB. Benutze einfach den CSPRNG für große Datenmengen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;FEHLER&lt;/div&gt;: Unbekannter Fehler bei der Anfrage der Zufallsdaten von der ANU.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datei</source>
        <comment>menuFile</comment>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Sprache/Language</source>
        <translation>&amp;Sprache/Language</translation>
    </message>
    <message>
        <source>Hilfe</source>
        <comment>menuHelp</comment>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Schließt Tarvel.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <comment>actionClose</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deutsch</source>
        <translation>&amp;Deutsch</translation>
    </message>
    <message>
        <source>Englisch</source>
        <translation>&amp;Englisch</translation>
    </message>
    <message>
        <source>Hilfedatei öffnen</source>
        <translation>&amp;Hilfedatei öffnen</translation>
    </message>
    <message>
        <source>F1</source>
        <comment>actionOpenHelpFile</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Projektwebseite aufrufen</source>
        <translation>&amp;Projektwebseite aufrufen</translation>
    </message>
    <message>
        <source>F3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Programmfehler melden</source>
        <translation>Programm&amp;fehler melden</translation>
    </message>
    <message>
        <source>Über Tarvel...</source>
        <translation>Ü&amp;ber Tarvel...</translation>
    </message>
    <message>
        <source>F12</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;FEHLER&lt;/div&gt;: Die folgenden Dateien konnten nicht verschlüsselt werden und sind unverändert geblieben:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;FEHLER&lt;/div&gt;: Die folgenden Dateien konnten nicht entschlüsselt werden und sind unverändert geblieben:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;FEHLER&lt;/div&gt;: Es wurde nichts entschlüsselt, weil eine Schlüsseldatei nicht genau so lang ist wie ihre verschlüsselte Datei:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;FEHLER&lt;/div&gt;: Die folgenden Dateien wurden verschlüsselt, aber ihre Originale konnten nicht gelöscht werden. Bitte lösche sie selbst:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;FEHLER&lt;/div&gt;: Die folgenden Dateien wurden entschlüsselt, aber ihre verschlüsselten Dateien oder Schlüsseldateien konnten nicht gelöscht werden. Bitte lösche sie selbst:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tarvel – Benutzerhandbuch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Benutzerhandbuch wurde nicht gefunden. Tarvel sucht es hier:&lt;br&gt;%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Projektwebseite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Projektwebseite konnte nicht im Browser geöffnet werden. Du findest sie unter dieser Adresse:&lt;br&gt;%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zu verschlüsselnde Dateien</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ausgabe des Verschlüsselungsvorgangs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zu entschlüsselnde Dateien</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ausgabe des Entschlüsselungsvorgangs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Hält die laufende Verschlüsselung an. Dateien, die schon fertig verschlüsselt sind, bleiben verschlüsselt; alle anderen bleiben, wie sie waren, und stehen weiter in der Liste.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anhalten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Hält die laufende Entschlüsselung an. Dateien, die schon fertig entschlüsselt sind, bleiben entschlüsselt; alle anderen bleiben, wie sie waren, und stehen weiter in der Liste.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Tarvel hält nach dem Block an, an dem es gerade arbeitet. Dateien, deren Ausgabedateien schon vollständig sind, werden noch fertig; alle anderen bleiben, wie sie waren.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Angehalten. Es wurde nichts verschlüsselt; die Dateien stehen weiter in der Liste.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Angehalten. Diese Dateien wurden vorher noch fertig verschlüsselt:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Angehalten. Diese Dateien wurden vorher noch fertig entschlüsselt:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Diese Dateien blieben, wie sie waren, und stehen weiter in der Liste:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tarvel arbeitet noch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ein Lauf ist noch nicht fertig. Soll er angehalten und Tarvel danach geschlossen werden?&lt;br&gt;&lt;br&gt;Dateien, die schon fertig sind, bleiben fertig; alle anderen bleiben, wie sie waren.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anhalten und schließen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weiterlaufen lassen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unterbrochener Lauf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tarvel wurde unterbrochen, während es diese Dateien verschlüsselte (Anzahl: %1):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tarvel wurde unterbrochen, während es diese Dateien entschlüsselte (Anzahl: %1):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jetzt zu Ende führen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Später</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Soll die Verschlüsselung jetzt zu Ende geführt werden? Die Dateien kommen dann in die Liste des Reiters „Verschlüsselung“, und der Lauf beginnt sofort, mit dem Zufallsgenerator des Systems. Bei „Später“ bleibt alles, wie es ist, und Tarvel fragt beim nächsten Start wieder. „Vergessen“ entfernt nur, was Tarvel von diesem Lauf halb geschrieben zurückließ, und fragt nie wieder; die Dateien bleiben, wie sie sind.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Soll die Entschlüsselung jetzt zu Ende geführt werden? Die Dateien kommen dann in die Liste des Reiters „Entschlüsselung“, und der Lauf beginnt sofort. Bei „Später“ bleibt alles, wie es ist, und Tarvel fragt beim nächsten Start wieder. „Vergessen“ entfernt nur, was Tarvel von diesem Lauf halb geschrieben zurückließ, und fragt nie wieder; die Dateien bleiben, wie sie sind.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vergessen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Tarvel hat den unterbrochenen Lauf vergessen und fragt nicht mehr danach. Die Dateien sind geblieben, wie sie waren.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diese Adresse ließ sich nicht im Browser öffnen. Du kannst sie hier kopieren:&lt;br&gt;%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Tarvel arbeitet gerade. Die übergebenen Dateien kommen in die Liste, sobald der Lauf zu Ende ist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Nicht in die Liste aufgenommen: %1 wurde nicht gefunden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Nicht in die Liste aufgenommen: %1 ist keine gewöhnliche Datei.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Nicht in die Liste aufgenommen: %1 – diesen Namen kann Tarvel nicht genau so festhalten, wie er auf dem Datenträger steht (er ist in der Zeichenkodierung des Systems ungültig).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alle Dateien (*);; Wirklich ALLE Dateien (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Nicht in die Liste aufgenommen: %1 ist schon eine Schlüsseldatei von Tarvel (.otp).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Nicht in die Liste aufgenommen: %1 ist schon eine von Tarvel verschlüsselte Datei (.crypt).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dateien von Tarvel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diese Dateien hat Tarvel selbst geschrieben: Jede ist schon eine Schlüsseldatei (.otp) oder eine verschlüsselte Datei (.crypt).&lt;br&gt;%1&lt;br&gt;&lt;br&gt;Eine verschlüsselte Datei lässt sich nur mit ihrer Schlüsseldatei entschlüsseln. Wird eine davon noch einmal verschlüsselt, fehlt sie der anderen, bis sie selbst wieder entschlüsselt ist. Sollen sie trotzdem in die Liste zum Verschlüsseln?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trotzdem aufnehmen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weglassen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>… und %1 weitere</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;FEHLER&lt;/div&gt;: Es wurde nichts verschlüsselt, weil jede der folgenden Dateien für mehr als eine Datei der Liste angelegt würde:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;FEHLER&lt;/div&gt;: Es wurde nichts entschlüsselt, weil jede der folgenden Dateien für mehr als eine Datei der Liste angelegt würde:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Hier legst du fest, wohin Tarvel die Schlüsseldateien (.otp) schreibt: neben jede Datei oder gleich in einen Ordner deiner Wahl, etwa auf einem USB-Stick. Beim Entschlüsseln sucht Tarvel jede Schlüsseldatei zuerst neben ihrer crypt-Datei und dann in diesem Ordner.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ablageort der Schlüsseldateien</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schlüsseldateien kommen neben jede Datei.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Öffnet ein Auswahlfenster für den Ordner, in den die Schlüsseldateien kommen sollen, zum Beispiel auf einem USB-Stick. Tarvel merkt sich die Wahl.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ordner wählen …</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Die Schlüsseldateien kommen wieder neben jede Datei, die verschlüsselt wird.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Neben die Dateien</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schlüsseldateien kommen in den Ordner: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In welchen Ordner sollen die Schlüsseldateien?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;FEHLER&lt;/div&gt;: Es wurde nichts verschlüsselt, weil der Ordner für die Schlüsseldateien nicht da ist: %1&lt;br&gt;Schließe den Datenträger an oder wähle einen anderen Ordner.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;FEHLER&lt;/div&gt;: Es wurde nichts verschlüsselt, weil die Schlüsseldateien der folgenden Dateien im Ordner %1 denselben Namen bekämen. Benenne Dateien um, sodass jede Schlüsseldatei ihren eigenen Namen bekommt, oder lass die Schlüsseldateien neben ihre Dateien schreiben:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:green;font-weight:bold;&quot;&gt;ERFOLG&lt;/div&gt;: Verschlüsselung erfolgreich beendet! Du findest die verschlüsselten Dateien (Dateiendung: &quot;.crypt&quot;) dort, wo sich zuvor die Klartextdateien befanden, und die Schlüsseldateien (Dateiendung: &quot;.otp&quot;) im Ordner %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Bewahre die Schlüsseldateien getrennt von den verschlüsselten Dateien auf, den USB-Stick zum Beispiel an einem gesicherten Ort: Wer beide hat, kann deine Dateien entschlüsseln.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;FEHLER&lt;/div&gt;: Nicht alle Schlüssel wurden gefunden, weder neben ihren verschlüsselten Dateien noch im Ordner %1. Es fehlen:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Tarvel sucht die Schlüsseldatei einer crypt-Datei zuerst im gleichen Ordner und dann im Ordner %1. Beispiel: Zu &apos;Geheim.txt.crypt&apos; gehört die Schlüsseldatei &apos;Geheim.txt.otp&apos;. Anschließend kann die Entschlüsselung erfolgen und heraus kommt: &apos;Geheim.txt&apos; - die ursprünglich verschlüsselte Datei wieder im Klartext.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;FEHLER&lt;/div&gt;: Es wurde nichts entschlüsselt, weil die folgenden Dateien denselben Namen tragen und ihre Schlüsseldatei nicht neben sich haben: Im Ordner %1 kann nur die Schlüsseldatei einer von ihnen liegen. Lege jede Schlüsseldatei neben ihre verschlüsselte Datei:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
