<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>MainWindow</name>
    <message>
        <source>Tarvel 0.5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verschlüsselung</source>
        <comment>tabEncrypt</comment>
        <translation>Encryption</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Auf diesem Reiter kannst du Dateien verschlüsseln.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;This tab allows you to encrypt files.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Hier kannst du die Dateien auswählen, die verschlüsselt werden sollen. Benutze hierzu die Schaltlfläche &amp;quot;Dateien hinzufügen&amp;quot;.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Here you can choose which files should be encrypted. Use the &amp;quot;Add Files&amp;quot; for this.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>1. &quot;Klartext&quot;-Dateien auswählen</source>
        <comment>grpInputFilesEnc</comment>
        <translation>1. Choose which files to encrypt</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Mit dieser Schaltfläche fügst du Dateien hinzu, die verschlüsselt werden sollen. Ein Klick öffnet ein Auswahlfenster.&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Tipp: &lt;/span&gt;Im Auswahlfenster kannst du mehrere Dateien auf einmal auswählen: Ziehe mit gedrückter linker Maustaste einen Rahmen um sie oder markiere jede Datei mit Strg+Linksklick oder Umschalt+Linksklick.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Use this button to add the files that you want to encrypt.&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Tip: &lt;/span&gt;In the selection window you can choose several files at once: drag a frame around them with the left mouse button, or mark each file with CTRL+left click or SHIFT+left click.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Dateien hinzufügen</source>
        <comment>btnAddInputFiles</comment>
        <translation>Add files</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Diese Schaltfläche erlaubt es dir, in der oberen Ansicht markierte Dateien wieder zu entfernen, damit sie &lt;span style=&quot; font-weight:600;&quot;&gt;nicht&lt;/span&gt; verschlüsselt werden.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;You can use this button to remove selected files again, so they will &lt;span style=&quot; font-weight:600;&quot;&gt;not&lt;/span&gt; be encrypted.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Ausgewählte entfernen</source>
        <comment>btnRemoveInputFiles</comment>
        <translation>Remove selected</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Hier hast du die Auswahl zwischen zwei verschiedenen Quellen für die beim Verschlüsselungsvorgang genutzten Zufallszahlen.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Here you can choose between two sources of randomness to be used for the encryption.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>2. Quelle für Zufallszahlen auswählen</source>
        <translation>2. Choose the source for random numbers</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Mit dieser Option liefert der Quantenzufallszahlen-Webdienst https://qrng.anu.edu.au die Zufallszahlen für die Verschlüsselung.&lt;/p&gt;&lt;p&gt;Die Australian National University nutzt Quantenfluktuationen im Vakuum als Quelle für &amp;quot;echten&amp;quot; Zufall, also Zufall aus physikalischen Prozessen.&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; text-decoration: underline;&quot;&gt;Vorteile&lt;/span&gt;&lt;/p&gt;&lt;ul&gt;&lt;li&gt;Physikalischer Zufall erhöht die Sicherheit, denn er lässt sich weder vorhersagen noch im Nachhinein rekonstruieren.&lt;/li&gt;&lt;/ul&gt;&lt;p&gt;&lt;span style=&quot; text-decoration: underline;&quot;&gt;Nachteile&lt;/span&gt;&lt;/p&gt;&lt;ul&gt;&lt;li&gt;Eine Internetverbindung wird benötigt.&lt;/li&gt;&lt;li&gt;Es lassen sich nur kleine Datenmengen nutzen, damit der kostenlose Dienst der Universität nicht mit zu vielen Anfragen überflutet wird.&lt;/li&gt;&lt;/ul&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;With this option the quantum random number web service https://qrng.anu.edu.au supplies the random numbers for the encryption.&lt;/p&gt;&lt;p&gt;The Australian National University uses quantum fluctuations as a source of &amp;quot;true&amp;quot; randomness, that is randomness from physical processes.&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; text-decoration: underline;&quot;&gt;Advantages&lt;/span&gt;&lt;/p&gt;&lt;ul&gt;&lt;li&gt;Physical randomness raises the security, because it can neither be predicted nor reconstructed afterwards.&lt;/li&gt;&lt;/ul&gt;&lt;p&gt;&lt;span style=&quot; text-decoration: underline;&quot;&gt;Disadvantages&lt;/span&gt;&lt;/p&gt;&lt;ul&gt;&lt;li&gt;An internet connection is needed.&lt;/li&gt;&lt;li&gt;Only small amounts of data can be used, so that the free service of the university is not flooded with too many queries.&lt;/li&gt;&lt;/ul&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Physikalischer Zufall aus Quantenfluktuation (max. Gesamtdatengröße: 1MiB)</source>
        <comment>rbRandomOrg</comment>
        <translation>Physical randomness from quantum fluctuation (max. data size: 1MiB)</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Mit dieser Option wird der kryptographisch sichere Pseudozufallszahlengenerator (CSPRNG) deines Betriebssystems verwendet. Er ist von Betriebssystem zu Betriebssystem verschieden und speist in der Regel physikalischen Zufall in einen Algorithmus ein, der daraus Pseudozufallszahlen erzeugt.&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; text-decoration: underline;&quot;&gt;Vorteile&lt;/span&gt;&lt;/p&gt;&lt;ul&gt;&lt;li&gt;Schneller als der Quantenzufall, weil kein Server angefragt wird.&lt;/li&gt;&lt;li&gt;Keine Internetverbindung nötig.&lt;/li&gt;&lt;li&gt;Keine Begrenzung der Dateigrößen, daher die richtige Wahl für große Dateien.&lt;/li&gt;&lt;/ul&gt;&lt;p&gt;&lt;span style=&quot; text-decoration: underline;&quot;&gt;Nachteile&lt;/span&gt;&lt;/p&gt;&lt;ul&gt;&lt;li&gt;ETWAS weniger sicher als echter Zufall: Auf einem kompromittierten System könnte ein Angreifer beobachten oder rekonstruieren, womit der Generator gespeist wurde.&lt;/li&gt;&lt;/ul&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;With this option the cryptographically secure pseudo-random number generator (CSPRNG) of your operating system is used. It differs from one operating system to another and usually feeds physical randomness into an algorithm that outputs pseudo-random numbers.&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; text-decoration: underline;&quot;&gt;Advantages&lt;/span&gt;&lt;/p&gt;&lt;ul&gt;&lt;li&gt;Faster than the quantum source, because no server has to be asked.&lt;/li&gt;&lt;li&gt;No internet connection needed.&lt;/li&gt;&lt;li&gt;No limit on file sizes, so it is the choice for large files.&lt;/li&gt;&lt;/ul&gt;&lt;p&gt;&lt;span style=&quot; text-decoration: underline;&quot;&gt;Disadvantages&lt;/span&gt;&lt;/p&gt;&lt;ul&gt;&lt;li&gt;a LITTLE LESS secure than true randomness: on a compromised system an attacker might be able to observe or reconstruct the keys.&lt;/li&gt;&lt;/ul&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Systemeigener CSPRNG (Pseudozufallsgenerator)</source>
        <comment>rbCSPRNG</comment>
        <translation>CSPRNG of my OS</translation>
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
        <translation>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;
p, li { white-space: pre-wrap; }
&lt;/style&gt;&lt;/head&gt;&lt;body style=&quot; font-size:9pt; font-weight:600; font-style:normal;&quot;&gt;
&lt;p style=&quot; margin-top:12px; margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-weight:400;&quot;&gt;A click on this button starts the encryption of the files chosen above.&lt;/span&gt;&lt;/p&gt;
&lt;p style=&quot; margin-top:12px; margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-weight:400;&quot;&gt;Whether it succeeded or failed is then written into the text box below.&lt;/span&gt;&lt;/p&gt;
&lt;p style=&quot; margin-top:12px; margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; text-decoration: underline;&quot;&gt;ATTENTION&lt;/span&gt;&lt;/p&gt;
&lt;p style=&quot; margin-top:12px; margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-weight:400;&quot;&gt;After the encryption the plain text files are &lt;/span&gt;deleted&lt;span style=&quot; font-weight:400;&quot;&gt;, and two kinds of files take their place:&lt;/span&gt;&lt;/p&gt;
&lt;p style=&quot; margin-top:12px; margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-weight:400;&quot;&gt;- &lt;/span&gt;&lt;span style=&quot; font-weight:400; font-style:italic;&quot;&gt;crypt&lt;/span&gt;&lt;span style=&quot; font-weight:400;&quot;&gt; file: the encrypted file&lt;/span&gt;&lt;/p&gt;
&lt;p style=&quot; margin-top:12px; margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-weight:400;&quot;&gt;- &lt;/span&gt;&lt;span style=&quot; font-weight:400; font-style:italic;&quot;&gt;otp&lt;/span&gt;&lt;span style=&quot; font-weight:400;&quot;&gt; file: the key&lt;/span&gt;&lt;/p&gt;
&lt;p style=&quot; margin-top:12px; margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-weight:400;&quot;&gt;Cut and paste the key files to another storage place, such as a flash drive, so that encrypted files and their keys &lt;/span&gt;DO NOT STAY ON THE SAME COMPUTER&lt;span style=&quot; font-weight:400;&quot;&gt;. Otherwise there is no security at all.&lt;/span&gt;&lt;/p&gt;
&lt;p style=&quot; margin-top:12px; margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-weight:400;&quot;&gt;Copy them back before you decrypt.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>3. Verschlüsselung durchführen!</source>
        <comment>btnEncrypt</comment>
        <translation>3. Start Encryption!</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Dieses Feld zeigt die Ausgabe des Verschlüsselungsvorgangs an. Fehler- oder Erfolgsmeldungen sind hier zu finden.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;This text area displays success and error messages during encryption.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>4. Ausgabe des Verschlüsselungsvorgangs</source>
        <comment>grpEncryptionResult</comment>
        <translation>4. Results of the encryption process</translation>
    </message>
    <message>
        <source>Entschlüsselung</source>
        <comment>tabDecrypt</comment>
        <translation>Decryption</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Auf diesem Reiter kannst du Dateien entschlüsseln.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Use this tab to decrypt files.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Diese Dateien mit der Endung &amp;quot;.crypt&amp;quot; werden von Tarvel beim Verschlüsselungsvorgang erstellt. Sie sind sind die verschlüsselten Dateien. &lt;/p&gt;&lt;p&gt;Bitte darauf achten, dass sich zum Entschlüsselungsvorgang die &amp;quot;.otp&amp;quot;-Schlüsseldateien in den selben Verzeichnissen befinden, wie ihre &amp;quot;.crypt&amp;quot;-Dateien.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;These files of the type &amp;quot;.crypt&amp;quot; are being created by Tarvel during encryption. They are your encrypted files. &lt;/p&gt;&lt;p&gt;Please make sure before starting the decryption process to place the matching &amp;quot;.otp&amp;quot;-files in the same directories as the &amp;quot;.crypt&amp;quot;-files.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>1. Zu entschlüsselnde Dateien (&quot;.crypt&quot;-Dateien) auswählen</source>
        <comment>grpInputFilesDec</comment>
        <translation>1. Choose which (&quot;.crypt&quot;) files to decrypt</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Mit dieser Schaltfläche fügst du Dateien hinzu, die entschlüsselt werden sollen. Ein Klick öffnet ein Auswahlfenster, in dem du die &amp;quot;.crypt&amp;quot;-Dateien auswählst.&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Tipp: &lt;/span&gt;Im Auswahlfenster kannst du mehrere Dateien auf einmal auswählen: Ziehe mit gedrückter linker Maustaste einen Rahmen um sie oder markiere jede Datei mit Strg+Linksklick oder Umschalt+Linksklick.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Use this button to add the files that you want to decrypt. A click opens a selection window in which you choose one or several &amp;quot;.crypt&amp;quot; files.&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Tip: &lt;/span&gt;In the selection window you can choose several files at once: drag a frame around them with the left mouse button, or mark each file with CTRL+left click or SHIFT+left click.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Dateien hinzufügen</source>
        <comment>grpAddInputFiles</comment>
        <translation>Add files</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Diese Schaltfläche erlaubt es dir, die oberhalb markierten &amp;quot;.crypt&amp;quot;-Dateien wieder zu entfernen, damit sie &lt;span style=&quot; font-weight:600;&quot;&gt;nicht&lt;/span&gt; entschlüsselt werden.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;You can use this button to remove selected files again, so they will &lt;span style=&quot; font-weight:600;&quot;&gt;not&lt;/span&gt; be decrypted.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Ausgewählte entfernen</source>
        <comment>grpRemoveInputFiles</comment>
        <translation>Remove selected</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Ein Klick startet die Entschlüsselung der oben ausgewählten Dateien.&lt;/p&gt;&lt;p&gt;Dazu werden zwei Arten von Dateien benötigt:&lt;/p&gt;&lt;ol&gt;&lt;li&gt;crypt-Dateien: Sie enthalten den Geheimtext.&lt;/li&gt;&lt;li&gt;otp-Dateien: Sie enthalten die Schlüssel.&lt;/li&gt;&lt;/ol&gt;&lt;p&gt;Die otp-Dateien müssen in den gleichen Ordnern liegen wie ihre crypt-Dateien.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;A click starts the decryption of the files chosen above.&lt;/p&gt;&lt;p&gt;Two kinds of files are needed, in the same directories:&lt;/p&gt;&lt;ol&gt;&lt;li&gt;crypt files, which hold the ciphertext&lt;/li&gt;&lt;li&gt;otp files, which hold the keys&lt;/li&gt;&lt;/ol&gt;&lt;p&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>2. Entschlüsselung durchführen!</source>
        <comment>btnDecrypt</comment>
        <translation>2. Start decryption!</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Hier werden die Ergebnisse des Entschlüsselungsvorgangs als Textmeldungen angezeigt.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;After starting the decryption you can see its results here.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>3. Ausgabe des Entschlüsselungsvorgangs</source>
        <comment>grpDecryptionResult</comment>
        <translation>3. Results of the decryption process</translation>
    </message>
    <message>
        <source>Welche Dateien sollen verschlüsselt werden?</source>
        <translation>Which files do you want to encrypt?</translation>
    </message>
    <message>
        <source>.crypt-Dateien (*.crypt)</source>
        <translation>.crypt-files (*.crypt)</translation>
    </message>
    <message>
        <source>Welche Dateien sollen entschlüsselt werden?</source>
        <translation>Which files do you want to decrypt?</translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:green;font-weight:bold;&quot;&gt;ERFOLG&lt;/div&gt;: Verschlüsselung erfolgreich beendet! Du findest die verschlüsselten Dateien (Dateiendung: &quot;.crpyt&quot;) und die Schlüsseldateien (Dateiendung: &quot;.otp&quot;) dort, wo sich zuvor die Klartextdateien befanden.</source>
        <translation>&lt;div style=&quot;color:green;font-weight:bold;&quot;&gt;SUCCESS&lt;/div&gt;: Encryption successfully completed! You can find the encrypted files (file type: &quot;.crypt&quot;) and the matching key files (file type &quot;.otp&quot;) at the former locations of the plain text files.</translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;FEHLER&lt;/div&gt;: Keine Dateien zur Verschlüsselung ausgewählt ;-)</source>
        <translation>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;ERROR&lt;/div&gt;: No files selected for encryption ;-)</translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Los geht&apos;s.</source>
        <translation>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Here we go.</translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Besorge mir Quantenfluktuationszufallsdaten von der Australian National University. Das dauert (wenn es klappt) in der Regel so etwa 20-30 Sekunden...
Sollte es nicht klappen, lasse ich es nach 60 Sekunden bleiben.</source>
        <translation>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Getting quantum fluctuation random data from the Australian National University. If it works, it will usually take 5-30 seconds...
If it should not work, I will stop trying after 60 seconds.</translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;FEHLER&lt;/div&gt;: Deine Dateien sind insg. größer als 1 Megabyte. Probier&apos;s stattdessen mit dem CSPRNG. Der ist für große Datenmengen besser geeignet.</source>
        <translation>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;ERROR&lt;/div&gt;: Your files have a total size in excess of 1 MiB. Try to use the CSPRNG instead. It is better suited for large amounts of data.</translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Beginne mit der Verschlüsselung der Dateien.</source>
        <translation>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Starting encryption.</translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Damit nicht IRGENDJEMAND deine Dateien entschlüsseln kann, musst du die Schlüsseldateien (*.otp) an einen anderen Speicherort verschieben, der sich am besten nicht ungesichert auf diesem Computer befindet; einen USB-Stick zum Beispiel, den du an einem gesicherten Ort aufbewahren kannst.</source>
        <translation>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: To prevent ANYBODY from accessing your files, it is important to cut and paste your &quot;.otp&quot; files to another storage location, preferably something portable like a flash drive, which you could then store in a secure place.</translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;FEHLER&lt;/div&gt;: Nicht alle Schlüssel befinden sich in den Verzeichnissen ihrer zugehörigen verschlüsselten Dateien. Es fehlen:</source>
        <translation>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;ERROR&lt;/div&gt;: Not all keys are in the same directories as their corresponding encrypted files. These are missing:</translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Um eine crypt-Datei wieder zu entschlüsseln, muss sich im gleichen Ordner eine passende otp-Datei befinden. Beispiel: &apos;Geheim.txt.crypt&apos; ist die verschlüsselte Datei. Im gleichen Ordner muss sich die Datei &apos;Geheim.txt.otp&apos; befinden. Diese ist der Schlüssel. Anschließend kann die Entschlüsselung erfolgen und heraus kommt: &apos;Geheim.txt&apos; - die ursprünglich verschlüsselte Datei wieder im Klartext.</source>
        <translation>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: To decrypt a &quot;crypt&quot;-file there has to be a matching &quot;otp&quot;-file in the same location. E.g.: &apos;secret.txt.crypt&apos; is an encrypted file. You need to have the matching key file &apos;secret.txt.otp&apos; in the same directory to be able to decrypt it. After the decryption is finished both the encrypted file and key are deleted and replaced by the original unencrypted file: &apos;secret.txt&apos;.</translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;FEHLER&lt;/div&gt;: Keine Dateien zur Entschlüsselung ausgewählt ;-)</source>
        <translation>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;ERROR&lt;/div&gt;: No files selected for decryption ;-)</translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Beginne mit der Entschlüsselung der Dateien.</source>
        <translation>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Starting decryption.</translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:green;font-weight:bold;&quot;&gt;ERFOLG&lt;/div&gt;: Die Dateien wurden erfolgreich wieder entschlüsselt! Sie befinden sich dort, wo sich zuvor die crypt-Dateien befanden.</source>
        <translation>&lt;div style=&quot;color:green;font-weight:bold;&quot;&gt;SUCCESS&lt;/div&gt;: The files have been decrypted successfully! You can find them at the former locations of the crypt files.</translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;FEHLER&lt;/div&gt;: Konnte keine Quantenzufallsdaten von den Servern der Australian National University anfordern. Probier&apos; es später noch einmal oder wähle den CSPRNG als Zufallsdatenquelle aus. Der ist nicht auf externe Server angewiesen und bietet ebenfalls nahezu perfekte Sicherheit für die OTP-Verschlüsselung.</source>
        <translation>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;ERROR&lt;/div&gt;: Could not retrieve any quantum fluctuation randomness from the server of the Australian National University. Either try again later or choose the CSPRNG for usage as a randomness source. It is not reliant on external servers and offers NEARLY the same amount of security.</translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Quantenfluktuationszufallsdaten von der Australian National University erhalten! Abfragedauer: {} Sekunden.</source>
        <translation>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Retrieved quantum fluctuation randomness from the Australian National University. It took {} seconds.</translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;FEHLER&lt;/div&gt;: Die angeforderte Datenmenge übersteigt 1MiB. Benutze einfach den CSPRNG für große Datenmengen.</source>
        <translation>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;ERROR&lt;/div&gt;: The requested amount of randomness exceeds 1MiB. Just use the CSPRNG for larger file sizes.</translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;FEHLER&lt;/div&gt;: Unbekannter Fehler bei der Anfrage der Zufallsdaten von der ANU.</source>
        <translation>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;ERROR&lt;/div&gt;: An unknown error occurred during the request to the ANU.</translation>
    </message>
    <message>
        <source>Datei</source>
        <comment>menuFile</comment>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Sprache/Language</source>
        <translation>&amp;Language/Sprache</translation>
    </message>
    <message>
        <source>Hilfe</source>
        <comment>menuHelp</comment>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Schließt Tarvel.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Closes Tarvel.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <comment>actionClose</comment>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>Deutsch</source>
        <translation>&amp;German</translation>
    </message>
    <message>
        <source>Englisch</source>
        <translation>&amp;English</translation>
    </message>
    <message>
        <source>Hilfedatei öffnen</source>
        <translation>Open help &amp;file</translation>
    </message>
    <message>
        <source>F1</source>
        <comment>actionOpenHelpFile</comment>
        <translation>F1</translation>
    </message>
    <message>
        <source>Projektwebseite aufrufen</source>
        <translation>Open project &amp;website</translation>
    </message>
    <message>
        <source>F3</source>
        <translation>F3</translation>
    </message>
    <message>
        <source>Programmfehler melden</source>
        <translation>&amp;Report bug</translation>
    </message>
    <message>
        <source>Über Tarvel...</source>
        <translation>&amp;About Tarvel...</translation>
    </message>
    <message>
        <source>F12</source>
        <translation>F12</translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;FEHLER&lt;/div&gt;: Die folgenden Dateien konnten nicht verschlüsselt werden und sind unverändert geblieben:</source>
        <translation>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;ERROR&lt;/div&gt;: The following files could not be encrypted and were left as they were:</translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;FEHLER&lt;/div&gt;: Die folgenden Dateien konnten nicht entschlüsselt werden und sind unverändert geblieben:</source>
        <translation>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;ERROR&lt;/div&gt;: The following files could not be decrypted and were left as they were:</translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;FEHLER&lt;/div&gt;: Es wurde nichts entschlüsselt, weil eine Schlüsseldatei nicht genau so lang ist wie ihre verschlüsselte Datei:</source>
        <translation>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;ERROR&lt;/div&gt;: Nothing was decrypted, because a key file is not exactly as long as its encrypted file:</translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;FEHLER&lt;/div&gt;: Die folgenden Dateien wurden verschlüsselt, aber ihre Originale konnten nicht gelöscht werden. Bitte lösche sie selbst:</source>
        <translation>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;ERROR&lt;/div&gt;: The following files were encrypted, but their originals could not be deleted. Please delete them yourself:</translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;FEHLER&lt;/div&gt;: Die folgenden Dateien wurden entschlüsselt, aber ihre verschlüsselten Dateien oder Schlüsseldateien konnten nicht gelöscht werden. Bitte lösche sie selbst:</source>
        <translation>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;ERROR&lt;/div&gt;: The following files were decrypted, but their encrypted files or key files could not be deleted. Please delete them yourself:</translation>
    </message>
    <message>
        <source>Tarvel – Benutzerhandbuch</source>
        <translation>Tarvel – User Manual</translation>
    </message>
    <message>
        <source>Das Benutzerhandbuch wurde nicht gefunden. Tarvel sucht es hier:&lt;br&gt;%1</source>
        <translation>The user manual was not found. Tarvel looks for it here:&lt;br&gt;%1</translation>
    </message>
    <message>
        <source>Projektwebseite</source>
        <translation>Project website</translation>
    </message>
    <message>
        <source>Die Projektwebseite konnte nicht im Browser geöffnet werden. Du findest sie unter dieser Adresse:&lt;br&gt;%1</source>
        <translation>The project website could not be opened in a browser. You can find it at this address:&lt;br&gt;%1</translation>
    </message>
    <message>
        <source>Zu verschlüsselnde Dateien</source>
        <translation>Files to encrypt</translation>
    </message>
    <message>
        <source>Ausgabe des Verschlüsselungsvorgangs</source>
        <translation>Results of the encryption process</translation>
    </message>
    <message>
        <source>Zu entschlüsselnde Dateien</source>
        <translation>Files to decrypt</translation>
    </message>
    <message>
        <source>Ausgabe des Entschlüsselungsvorgangs</source>
        <translation>Results of the decryption process</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Hält die laufende Verschlüsselung an. Dateien, die schon fertig verschlüsselt sind, bleiben verschlüsselt; alle anderen bleiben, wie sie waren, und stehen weiter in der Liste.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Stops the running encryption. Files that are already encrypted completely stay encrypted; all others are left as they were and stay on the list.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Anhalten</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Hält die laufende Entschlüsselung an. Dateien, die schon fertig entschlüsselt sind, bleiben entschlüsselt; alle anderen bleiben, wie sie waren, und stehen weiter in der Liste.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Stops the running decryption. Files that are already decrypted completely stay decrypted; all others are left as they were and stay on the list.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Tarvel hält nach dem Block an, an dem es gerade arbeitet. Dateien, deren Ausgabedateien schon vollständig sind, werden noch fertig; alle anderen bleiben, wie sie waren.</source>
        <translation>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Tarvel stops after the block it is working on. Files whose outputs are complete already are still finished; all others are left as they were.</translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Angehalten. Es wurde nichts verschlüsselt; die Dateien stehen weiter in der Liste.</source>
        <translation>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Stopped. Nothing was encrypted; the files are still on the list.</translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Angehalten. Diese Dateien wurden vorher noch fertig verschlüsselt:</source>
        <translation>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Stopped. These files were encrypted completely before the stop:</translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Angehalten. Diese Dateien wurden vorher noch fertig entschlüsselt:</source>
        <translation>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Stopped. These files were decrypted completely before the stop:</translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Diese Dateien blieben, wie sie waren, und stehen weiter in der Liste:</source>
        <translation>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: These files were left as they were and are still on the list:</translation>
    </message>
    <message>
        <source>Tarvel arbeitet noch</source>
        <translation>Tarvel is still working</translation>
    </message>
    <message>
        <source>Ein Lauf ist noch nicht fertig. Soll er angehalten und Tarvel danach geschlossen werden?&lt;br&gt;&lt;br&gt;Dateien, die schon fertig sind, bleiben fertig; alle anderen bleiben, wie sie waren.</source>
        <translation>A run is not finished yet. Stop it and close Tarvel then?&lt;br&gt;&lt;br&gt;Files that are done already stay done; all others are left as they were.</translation>
    </message>
    <message>
        <source>Anhalten und schließen</source>
        <translation>Stop and close</translation>
    </message>
    <message>
        <source>Weiterlaufen lassen</source>
        <translation>Keep running</translation>
    </message>
    <message>
        <source>Unterbrochener Lauf</source>
        <translation>Interrupted run</translation>
    </message>
    <message>
        <source>Tarvel wurde unterbrochen, während es diese Dateien verschlüsselte (Anzahl: %1):</source>
        <translation>Tarvel was interrupted while it was encrypting these files (number: %1):</translation>
    </message>
    <message>
        <source>Tarvel wurde unterbrochen, während es diese Dateien entschlüsselte (Anzahl: %1):</source>
        <translation>Tarvel was interrupted while it was decrypting these files (number: %1):</translation>
    </message>
    <message>
        <source>Jetzt zu Ende führen</source>
        <translation>Finish now</translation>
    </message>
    <message>
        <source>Später</source>
        <translation>Later</translation>
    </message>
    <message>
        <source>Soll die Verschlüsselung jetzt zu Ende geführt werden? Die Dateien kommen dann in die Liste des Reiters „Verschlüsselung“, und der Lauf beginnt sofort, mit dem Zufallsgenerator des Systems. Bei „Später“ bleibt alles, wie es ist, und Tarvel fragt beim nächsten Start wieder. „Vergessen“ entfernt nur, was Tarvel von diesem Lauf halb geschrieben zurückließ, und fragt nie wieder; die Dateien bleiben, wie sie sind.</source>
        <translation>Finish the encryption now? The files then go onto the list of the “Encryption” tab, and the run starts at once, with the system&apos;s random generator. With “Later” everything stays as it is, and Tarvel asks again at the next start. “Forget” removes only what Tarvel left half-written of this run, and never asks again; the files stay as they are.</translation>
    </message>
    <message>
        <source>Soll die Entschlüsselung jetzt zu Ende geführt werden? Die Dateien kommen dann in die Liste des Reiters „Entschlüsselung“, und der Lauf beginnt sofort. Bei „Später“ bleibt alles, wie es ist, und Tarvel fragt beim nächsten Start wieder. „Vergessen“ entfernt nur, was Tarvel von diesem Lauf halb geschrieben zurückließ, und fragt nie wieder; die Dateien bleiben, wie sie sind.</source>
        <translation>Finish the decryption now? The files then go onto the list of the “Decryption” tab, and the run starts at once. With “Later” everything stays as it is, and Tarvel asks again at the next start. “Forget” removes only what Tarvel left half-written of this run, and never asks again; the files stay as they are.</translation>
    </message>
    <message>
        <source>Vergessen</source>
        <translation>Forget</translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Tarvel hat den unterbrochenen Lauf vergessen und fragt nicht mehr danach. Die Dateien sind geblieben, wie sie waren.</source>
        <translation>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Tarvel has forgotten the interrupted run and will not ask about it again. The files stayed as they were.</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Diese Adresse ließ sich nicht im Browser öffnen. Du kannst sie hier kopieren:&lt;br&gt;%1</source>
        <translation>This address could not be opened in a browser. You can copy it from here:&lt;br&gt;%1</translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Tarvel arbeitet gerade. Die übergebenen Dateien kommen in die Liste, sobald der Lauf zu Ende ist.</source>
        <translation>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Tarvel is busy. The files handed over will be listed once the run is over.</translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Nicht in die Liste aufgenommen: %1 wurde nicht gefunden.</source>
        <translation>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Not listed: %1 was not found.</translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Nicht in die Liste aufgenommen: %1 ist keine gewöhnliche Datei.</source>
        <translation>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Not listed: %1 is not a regular file.</translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Nicht in die Liste aufgenommen: %1 – diesen Namen kann Tarvel nicht genau so festhalten, wie er auf dem Datenträger steht (er ist in der Zeichenkodierung des Systems ungültig).</source>
        <translation>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Not listed: %1 – Tarvel cannot hold this name exactly as it is on the disk (it is not valid in the system&apos;s character encoding).</translation>
    </message>
    <message>
        <source>Alle Dateien (*);; Wirklich ALLE Dateien (*)</source>
        <translation>All files (*);;Absolutely ALL files (*)</translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Nicht in die Liste aufgenommen: %1 ist schon eine Schlüsseldatei von Tarvel (.otp).</source>
        <translation>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Not listed: %1 is already a Tarvel key file (.otp).</translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Nicht in die Liste aufgenommen: %1 ist schon eine von Tarvel verschlüsselte Datei (.crypt).</source>
        <translation>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Not listed: %1 is already a file encrypted by Tarvel (.crypt).</translation>
    </message>
    <message>
        <source>Dateien von Tarvel</source>
        <translation>Tarvel&apos;s own files</translation>
    </message>
    <message>
        <source>Diese Dateien hat Tarvel selbst geschrieben: Jede ist schon eine Schlüsseldatei (.otp) oder eine verschlüsselte Datei (.crypt).&lt;br&gt;%1&lt;br&gt;&lt;br&gt;Eine verschlüsselte Datei lässt sich nur mit ihrer Schlüsseldatei entschlüsseln. Wird eine davon noch einmal verschlüsselt, fehlt sie der anderen, bis sie selbst wieder entschlüsselt ist. Sollen sie trotzdem in die Liste zum Verschlüsseln?</source>
        <translation>Tarvel wrote these files itself: each is already a key file (.otp) or an encrypted file (.crypt).&lt;br&gt;%1&lt;br&gt;&lt;br&gt;An encrypted file can only be decrypted with its key file. If one of the two is encrypted again, the other lacks it until that one is decrypted in turn. List them for encryption all the same?</translation>
    </message>
    <message>
        <source>Trotzdem aufnehmen</source>
        <translation>List them all the same</translation>
    </message>
    <message>
        <source>Weglassen</source>
        <translation>Leave them out</translation>
    </message>
    <message>
        <source>… und %1 weitere</source>
        <translation>… and %1 more</translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;FEHLER&lt;/div&gt;: Es wurde nichts verschlüsselt, weil jede der folgenden Dateien für mehr als eine Datei der Liste angelegt würde:</source>
        <translation>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;ERROR&lt;/div&gt;: Nothing was encrypted, because each of the following files would be created for more than one file on the list:</translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;FEHLER&lt;/div&gt;: Es wurde nichts entschlüsselt, weil jede der folgenden Dateien für mehr als eine Datei der Liste angelegt würde:</source>
        <translation>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;ERROR&lt;/div&gt;: Nothing was decrypted, because each of the following files would be created for more than one file on the list:</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Hier legst du fest, wohin Tarvel die Schlüsseldateien (.otp) schreibt: neben jede Datei oder gleich in einen Ordner deiner Wahl, etwa auf einem USB-Stick. Beim Entschlüsseln sucht Tarvel jede Schlüsseldatei zuerst neben ihrer crypt-Datei und dann in diesem Ordner.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Here you choose where Tarvel writes the key files (.otp): beside each file, or straight into a folder of your choice, on a flash drive for instance. When decrypting, Tarvel looks for each key file beside its crypt file first, then in this folder.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Ablageort der Schlüsseldateien</source>
        <translation>Where the key files go</translation>
    </message>
    <message>
        <source>Schlüsseldateien kommen neben jede Datei.</source>
        <translation>Key files go beside each file.</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Öffnet ein Auswahlfenster für den Ordner, in den die Schlüsseldateien kommen sollen, zum Beispiel auf einem USB-Stick. Tarvel merkt sich die Wahl.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Opens a window for choosing the folder the key files should go to, on a flash drive for instance. Tarvel remembers the choice.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Ordner wählen …</source>
        <translation>Choose folder …</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Die Schlüsseldateien kommen wieder neben jede Datei, die verschlüsselt wird.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;The key files go beside each file that is encrypted again.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Neben die Dateien</source>
        <translation>Beside the files</translation>
    </message>
    <message>
        <source>Schlüsseldateien kommen in den Ordner: %1</source>
        <translation>Key files go to: %1</translation>
    </message>
    <message>
        <source>In welchen Ordner sollen die Schlüsseldateien?</source>
        <translation>Which folder should the key files go to?</translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;FEHLER&lt;/div&gt;: Es wurde nichts verschlüsselt, weil der Ordner für die Schlüsseldateien nicht da ist: %1&lt;br&gt;Schließe den Datenträger an oder wähle einen anderen Ordner.</source>
        <translation>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;ERROR&lt;/div&gt;: Nothing was encrypted, because the folder for the key files is not there: %1&lt;br&gt;Connect the medium, or choose another folder.</translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;FEHLER&lt;/div&gt;: Es wurde nichts verschlüsselt, weil die Schlüsseldateien der folgenden Dateien im Ordner %1 denselben Namen bekämen. Benenne Dateien um, sodass jede Schlüsseldatei ihren eigenen Namen bekommt, oder lass die Schlüsseldateien neben ihre Dateien schreiben:</source>
        <translation>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;ERROR&lt;/div&gt;: Nothing was encrypted, because the key files of the following files would take the same name in the folder %1. Rename files so that each key file gets a name of its own, or let the key files go beside their files:</translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:green;font-weight:bold;&quot;&gt;ERFOLG&lt;/div&gt;: Verschlüsselung erfolgreich beendet! Du findest die verschlüsselten Dateien (Dateiendung: &quot;.crypt&quot;) dort, wo sich zuvor die Klartextdateien befanden, und die Schlüsseldateien (Dateiendung: &quot;.otp&quot;) im Ordner %1.</source>
        <translation>&lt;div style=&quot;color:green;font-weight:bold;&quot;&gt;SUCCESS&lt;/div&gt;: Encryption successfully completed! You can find the encrypted files (file type: &quot;.crypt&quot;) at the former locations of the plain text files, and the key files (file type &quot;.otp&quot;) in the folder %1.</translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Bewahre die Schlüsseldateien getrennt von den verschlüsselten Dateien auf, den USB-Stick zum Beispiel an einem gesicherten Ort: Wer beide hat, kann deine Dateien entschlüsseln.</source>
        <translation>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Keep the key files apart from the encrypted files, the flash drive in a secure place for instance: anybody who has both can decrypt your files.</translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;FEHLER&lt;/div&gt;: Nicht alle Schlüssel wurden gefunden, weder neben ihren verschlüsselten Dateien noch im Ordner %1. Es fehlen:</source>
        <translation>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;ERROR&lt;/div&gt;: Not all keys were found, neither beside their encrypted files nor in the folder %1. These are missing:</translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Tarvel sucht die Schlüsseldatei einer crypt-Datei zuerst im gleichen Ordner und dann im Ordner %1. Beispiel: Zu &apos;Geheim.txt.crypt&apos; gehört die Schlüsseldatei &apos;Geheim.txt.otp&apos;. Anschließend kann die Entschlüsselung erfolgen und heraus kommt: &apos;Geheim.txt&apos; - die ursprünglich verschlüsselte Datei wieder im Klartext.</source>
        <translation>&lt;div style=&quot;color:#3A3A3A;font-weight:bold;&quot;&gt;INFO&lt;/div&gt;: Tarvel looks for the key file of a &quot;crypt&quot;-file in the same directory first, then in the folder %1. E.g.: the key file of &apos;secret.txt.crypt&apos; is &apos;secret.txt.otp&apos;. After the decryption is finished both the encrypted file and key are deleted and replaced by the original unencrypted file: &apos;secret.txt&apos;.</translation>
    </message>
    <message>
        <source>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;FEHLER&lt;/div&gt;: Es wurde nichts entschlüsselt, weil die folgenden Dateien denselben Namen tragen und ihre Schlüsseldatei nicht neben sich haben: Im Ordner %1 kann nur die Schlüsseldatei einer von ihnen liegen. Lege jede Schlüsseldatei neben ihre verschlüsselte Datei:</source>
        <translation>&lt;div style=&quot;color:red;font-weight:bold;&quot;&gt;ERROR&lt;/div&gt;: Nothing was decrypted, because the following files have the same name and their key files are not beside them: the folder %1 can hold the key file of only one of them. Put each key file beside its encrypted file:</translation>
    </message>
</context>
</TS>
