<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
<context>
    <name>ChannelEditor</name>
    <message>
        <source>Formel eingeben</source>
        <translation>Enter formula</translation>
    </message>
    <message>
        <source>Kanal einfügen</source>
        <translation>Insert channel</translation>
    </message>
    <message>
        <source>Konstante einfügen</source>
        <translation>Insert constant</translation>
    </message>
    <message>
        <source>Variable einfügen</source>
        <translation>Insert variable</translation>
    </message>
    <message>
        <source>Operator einfügen</source>
        <translation>Insert operator</translation>
    </message>
    <message>
        <source>Auswertung:</source>
        <translation>Evaluation:</translation>
    </message>
    <message>
        <source>Formelprüfung</source>
        <translation>Formula check</translation>
    </message>
    <message>
        <source>Keine gültige Zahl: der Wert bleibt unverändert.</source>
        <translation>Not a valid number: the value stays unchanged.</translation>
    </message>
    <message>
        <source>Der Wert liegt außerhalb des erlaubten Bereichs und bleibt unverändert.</source>
        <translation>The value is outside the permitted range and stays unchanged.</translation>
    </message>
    <message>
        <source>Archivierung</source>
        <translation>Archiving</translation>
    </message>
    <message>
        <source>Kanal aktiv</source>
        <translation>Channel active</translation>
    </message>
    <message>
        <source>Name (deutsch):</source>
        <translation>Name (German):</translation>
    </message>
    <message>
        <source>Einheit (deutsch):</source>
        <translation>Unit (German):</translation>
    </message>
    <message>
        <source>Name (englisch):</source>
        <translation>Name (English):</translation>
    </message>
    <message>
        <source>Einheit (englisch):</source>
        <translation>Unit (English):</translation>
    </message>
    <message>
        <source>Ausgabeeinheit:</source>
        <translation>Output unit:</translation>
    </message>
    <message>
        <source>Maximum:</source>
        <translation>Maximum:</translation>
    </message>
    <message>
        <source>Toleranz MAX [%]:</source>
        <translation>Tolerance MAX [%]:</translation>
    </message>
    <message>
        <source>Minimum:</source>
        <translation>Minimum:</translation>
    </message>
    <message>
        <source>Toleranz MIN [%]:</source>
        <translation>Tolerance MIN [%]:</translation>
    </message>
    <message>
        <source>Kanaltyp:</source>
        <translation>Channel type:</translation>
    </message>
    <message>
        <source>Messgröße:</source>
        <translation>Measured quantity:</translation>
    </message>
    <message>
        <source>Speicherintervall:</source>
        <translation>Storage interval:</translation>
    </message>
    <message>
        <source>Stellen gesamt:</source>
        <translation>Total digits:</translation>
    </message>
    <message>
        <source>Nachkommastellen:</source>
        <translation>Decimal places:</translation>
    </message>
    <message>
        <source>Sensorversorgung:</source>
        <translation>Sensor supply:</translation>
    </message>
    <message>
        <source>Vorlaufzeit:</source>
        <translation>Warm-up time:</translation>
    </message>
    <message>
        <source>Vorskalierung:</source>
        <translation>Prescaling:</translation>
    </message>
    <message>
        <source>Max. Zählerstand:</source>
        <translation>Max. counter value:</translation>
    </message>
    <message>
        <source>Eingang:</source>
        <translation>Input:</translation>
    </message>
    <message>
        <source>Messintervall:</source>
        <translation>Measuring interval:</translation>
    </message>
    <message>
        <source>PT100-Strom:</source>
        <translation>PT100 current:</translation>
    </message>
    <message>
        <source>Messbereich:</source>
        <translation>Measuring range:</translation>
    </message>
    <message>
        <source>Sync.-seriell:</source>
        <translation>Sync. serial:</translation>
    </message>
    <message>
        <source>Modbus-Register (Master):</source>
        <translation>Modbus register (master):</translation>
    </message>
    <message>
        <source>Telegramm Startposition:</source>
        <translation>Telegram start position:</translation>
    </message>
    <message>
        <source>Telegramm Länge:</source>
        <translation>Telegram length:</translation>
    </message>
    <message>
        <source>Telegramm Nachkommastellen:</source>
        <translation>Telegram decimal places:</translation>
    </message>
    <message>
        <source>Trennzeichen:</source>
        <translation>Separator:</translation>
    </message>
    <message>
        <source>Modbus-Register:</source>
        <translation>Modbus register:</translation>
    </message>
    <message>
        <source>Modbus-Datentyp:</source>
        <translation>Modbus data type:</translation>
    </message>
    <message>
        <source>Modbus-Bytefolge:</source>
        <translation>Modbus byte order:</translation>
    </message>
    <message>
        <source>Geräteindex:</source>
        <translation>Device index:</translation>
    </message>
    <message>
        <source>Verknüpfter Kanal:</source>
        <translation>Linked channel:</translation>
    </message>
    <message>
        <source>Archivindex:</source>
        <translation>Archive index:</translation>
    </message>
    <message>
        <source>Telegramm-Werttyp:</source>
        <translation>Telegram value type:</translation>
    </message>
    <message>
        <source>Web-Anzeige:</source>
        <translation>Web display:</translation>
    </message>
    <message>
        <source>Telegramm-Einheit:</source>
        <translation>Telegram unit:</translation>
    </message>
    <message>
        <source>Polynom:</source>
        <translation>Polynomial:</translation>
    </message>
    <message>
        <source>Formel:</source>
        <translation>Formula:</translation>
    </message>
</context>
<context>
    <name>FormulaCheck</name>
    <message>
        <source>Die Formel ist leer.</source>
        <translation>The formula is empty.</translation>
    </message>
    <message>
        <source>Dem Operator &quot;%1&quot; fehlen Operanden.</source>
        <translation>The operator &quot;%1&quot; lacks operands.</translation>
    </message>
    <message>
        <source>Der Operand &quot;%1&quot; wird von keinem Operator verwendet und entfällt.</source>
        <translation>The operand &quot;%1&quot; is used by no operator and is dropped.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist weder Kanal noch Konstante, Variable oder Zahl.</source>
        <translation>&quot;%1&quot; is neither a channel nor a constant, variable or number.</translation>
    </message>
    <message>
        <source>Der Kanal &quot;%1&quot; ist nicht in Benutzung.</source>
        <translation>The channel &quot;%1&quot; is not in use.</translation>
    </message>
    <message>
        <source>Die Formel ist %1 Bytes lang; gespeichert werden höchstens 128 Bytes.</source>
        <translation>The formula is %1 bytes long; at most 128 bytes are stored.</translation>
    </message>
    <message>
        <source>Das Zeichen &quot;%1&quot; kann in einer Formel nicht gespeichert werden.</source>
        <translation>The character &quot;%1&quot; cannot be stored in a formula.</translation>
    </message>
    <message>
        <source>Formel trotzdem übernehmen?</source>
        <translation>Accept the formula anyway?</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>DEU</source>
        <translation>ENG</translation>
    </message>
</context>
<context>
    <name>TAbout_Form</name>
    <message>
        <source>Fehler beim Senden der EMail!</source>
        <translation>Error sending the e-mail!</translation>
    </message>
</context>
<context>
    <name>TArchCfg_Form</name>
    <message>
        <source>Archivinformationen</source>
        <translation>Archive information</translation>
    </message>
    <message>
        <source>Archivname</source>
        <translation>Archive name</translation>
    </message>
    <message>
        <source>Speicherintervall</source>
        <translation>Storage interval</translation>
    </message>
    <message>
        <source>Inhalt</source>
        <translation>Content</translation>
    </message>
    <message>
        <source>Speicheraufteilung</source>
        <translation>Memory allocation</translation>
    </message>
    <message>
        <source>Das Archiv</source>
        <translation>The archive</translation>
    </message>
    <message>
        <source>enthält</source>
        <translation>contains</translation>
    </message>
    <message>
        <source>Einträge</source>
        <translation>entries</translation>
    </message>
    <message>
        <source>Speicherverbrauch pro Tag</source>
        <translation>Memory usage per day</translation>
    </message>
    <message>
        <source>Speicherzeitraum</source>
        <translation>Storage period</translation>
    </message>
    <message>
        <source>Tage</source>
        <translation>days</translation>
    </message>
</context>
<context>
    <name>TCfgErrorList_Form</name>
    <message>
        <source>Fehlerliste der Konfiguration</source>
        <translation>Configuration error list</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
</context>
<context>
    <name>TCfgInputCh_Form</name>
    <message>
        <source>Eingang konfigurieren</source>
        <translation>Configure input</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>Minimum:</source>
        <translation>Minimum:</translation>
    </message>
    <message>
        <source>Maximum:</source>
        <translation>Maximum:</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>Keine Umrechnung: die beiden Eingangsgrenzen (mit der Vorverstärkung) sind gleich, Verstärkung und Offset bleiben.</source>
        <translation>No conversion: the two input limits (with the prescale) are equal, gain and offset stay.</translation>
    </message>
    <message>
        <source>Keine Umrechnung: Verstärkung oder Offset ist zu groß, Verstärkung und Offset bleiben.</source>
        <translation>No conversion: gain or offset is too large, gain and offset stay.</translation>
    </message>
</context>
<context>
    <name>TConfig_Form</name>
    <message>
        <source>Speicherung starten</source>
        <translation>Start storing</translation>
    </message>
    <message>
        <source>Speicherung stoppen</source>
        <translation>Stop storing</translation>
    </message>
    <message>
        <source>Alle Archive löschen</source>
        <translation>Delete all archives</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Aktuelles Datum</source>
        <translation>Current date</translation>
    </message>
    <message>
        <source>Datum setzen</source>
        <translation>Set date</translation>
    </message>
    <message>
        <source>Aktuelle Uhrzeit</source>
        <translation>Current time</translation>
    </message>
    <message>
        <source>Uhrzeit setzen</source>
        <translation>Set time</translation>
    </message>
    <message>
        <source>Speicherintervall</source>
        <translation>Storage interval</translation>
    </message>
    <message>
        <source>Kanalname</source>
        <translation>Channel name</translation>
    </message>
    <message>
        <source>Kanaleinheit</source>
        <translation>Channel unit</translation>
    </message>
    <message>
        <source>Messintervall</source>
        <translation>Measuring interval</translation>
    </message>
    <message>
        <source>Berechnungszeitraum</source>
        <translation>Calculation period</translation>
    </message>
    <message>
        <source>Das Dokument kann nicht geschrieben werden: %1 (%2)</source>
        <translation>The document cannot be written: %1 (%2)</translation>
    </message>
    <message>
        <source>Das Dokument wurde geschrieben, aber kein Programm hat es geöffnet: %1</source>
        <translation>The document was written, but no program opened it: %1</translation>
    </message>
    <message>
        <source>Die Bedienungsanleitung wurde nicht gefunden: %1</source>
        <translation>The user manual was not found: %1</translation>
    </message>
    <message>
        <source>Die Bedienungsanleitung konnte nicht geöffnet werden: %1</source>
        <translation>The user manual could not be opened: %1</translation>
    </message>
    <message>
        <source>Registeradresse</source>
        <translation>Register address</translation>
    </message>
    <message>
        <source>Datentyp</source>
        <translation>Data type</translation>
    </message>
    <message>
        <source>Momentanwert</source>
        <translation>Live value</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Seite %1 von %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>Der Bericht kann nicht geschrieben werden: %1 (%2)</source>
        <translation>The report cannot be written: %1 (%2)</translation>
    </message>
    <message>
        <source>Logo fehlt</source>
        <translation>Logo missing</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Länge</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Beispiel</source>
        <translation>Example</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Einheit</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Baudrate:</source>
        <translation>Baud rate:</translation>
    </message>
    <message>
        <source>Framing:</source>
        <translation>Framing:</translation>
    </message>
    <message>
        <source>Sensorversorgung:</source>
        <translation>Sensor supply:</translation>
    </message>
    <message>
        <source>Vorlaufzeit:</source>
        <translation>Pre-delay:</translation>
    </message>
    <message>
        <source>Gerätetyp:</source>
        <translation>Device type:</translation>
    </message>
    <message>
        <source>Schnittstellentyp:</source>
        <translation>Port type:</translation>
    </message>
    <message>
        <source>Protokoll:</source>
        <translation>Protocol:</translation>
    </message>
    <message>
        <source>Anzeige im LCD</source>
        <translation>Display at LCD</translation>
    </message>
    <message>
        <source>Stationsname:</source>
        <translation>Station name:</translation>
    </message>
    <message>
        <source>Display aus nach:</source>
        <translation>Display off after:</translation>
    </message>
    <message>
        <source>Stromsparmodus</source>
        <translation>Power saving mode</translation>
    </message>
    <message>
        <source>Sensorversorgung COM2</source>
        <translation>Sensor supply COM2</translation>
    </message>
    <message>
        <source>Archiv-ID:</source>
        <translation>Archive ID:</translation>
    </message>
    <message>
        <source>AB-Nr.:</source>
        <translation>Order no.:</translation>
    </message>
    <message>
        <source>GUID:</source>
        <translation>GUID:</translation>
    </message>
    <message>
        <source>Stationshöhe in m:</source>
        <translation>Station height in m:</translation>
    </message>
    <message>
        <source>Const2:</source>
        <translation>Const2:</translation>
    </message>
    <message>
        <source>Const3:</source>
        <translation>Const3:</translation>
    </message>
    <message>
        <source>Var1:</source>
        <translation>Var1:</translation>
    </message>
    <message>
        <source>Var2:</source>
        <translation>Var2:</translation>
    </message>
    <message>
        <source>Var3:</source>
        <translation>Var3:</translation>
    </message>
    <message>
        <source>Datumsformat:</source>
        <translation>Date format:</translation>
    </message>
    <message>
        <source>Zeitformat:</source>
        <translation>Time format:</translation>
    </message>
    <message>
        <source>Kanal für das Datum:</source>
        <translation>Channel for the date:</translation>
    </message>
    <message>
        <source>Kanal für die Uhrzeit:</source>
        <translation>Channel for the time:</translation>
    </message>
    <message>
        <source>mm Config</source>
        <translation>mm Config</translation>
    </message>
    <message>
        <source>Linux-Board vorhanden</source>
        <translation>Linux board available</translation>
    </message>
    <message>
        <source>LAN: DHCP</source>
        <translation>LAN: DHCP</translation>
    </message>
    <message>
        <source>IP-Adresse:</source>
        <translation>IP address:</translation>
    </message>
    <message>
        <source>Subnetzmaske:</source>
        <translation>Subnet mask:</translation>
    </message>
    <message>
        <source>Gateway:</source>
        <translation>Gateway:</translation>
    </message>
    <message>
        <source>WLAN: DHCP</source>
        <translation>WLAN: DHCP</translation>
    </message>
    <message>
        <source>SSID:</source>
        <translation>SSID:</translation>
    </message>
    <message>
        <source>PSK:</source>
        <translation>PSK:</translation>
    </message>
    <message>
        <source>Zeitserver (NTP)</source>
        <translation>Time server (NTP)</translation>
    </message>
    <message>
        <source>Für die Ethernet-Varainte darf der Stromsparmodus nicht aktiv sein! Stromsparmodus wird deaktiviert!</source>
        <translation>The power saving mode must not be active on the Ethernet variant! Power saving mode is switched off!</translation>
    </message>
    <message>
        <source>Konfiguration</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>BA</source>
        <translation>BA</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Verbinden</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>Trennen</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <source>Konfiguration öffnen</source>
        <translation>Open configuration</translation>
    </message>
    <message>
        <source>Konfiguration speichern</source>
        <translation>Save configuration</translation>
    </message>
    <message>
        <source>Werkseinstellung laden</source>
        <translation>Load factory settings</translation>
    </message>
    <message>
        <source>Rückgängig</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Wiederherstellen</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Online-Modus starten</source>
        <translation>Start online mode</translation>
    </message>
    <message>
        <source>Online-Modus beenden</source>
        <translation>Stop online mode</translation>
    </message>
    <message>
        <source>Bedienungsanleitung</source>
        <translation>User manual</translation>
    </message>
    <message>
        <source>Neues Gerät</source>
        <translation>New device</translation>
    </message>
    <message>
        <source>Gerät löschen</source>
        <translation>Delete device</translation>
    </message>
    <message>
        <source>Kanal hinzufügen</source>
        <translation>Add channel</translation>
    </message>
    <message>
        <source>Kanal löschen</source>
        <translation>Delete channel</translation>
    </message>
    <message>
        <source>Kanal nach oben</source>
        <translation>Channel up</translation>
    </message>
    <message>
        <source>Kanal nach unten</source>
        <translation>Channel down</translation>
    </message>
    <message>
        <source>Windsensor wählen</source>
        <translation>Select wind sensor</translation>
    </message>
    <message>
        <source>Niederschlagssensor wählen</source>
        <translation>Select precipitation sensor</translation>
    </message>
    <message>
        <source>Berechnungsart</source>
        <translation>Calculation mode</translation>
    </message>
    <message>
        <source>Gerät</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>Kanal</source>
        <translation>Channel</translation>
    </message>
    <message>
        <source>General Settings</source>
        <translation>General Settings</translation>
    </message>
    <message>
        <source>COM1</source>
        <translation>COM1</translation>
    </message>
    <message>
        <source>COM2</source>
        <translation>COM2</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>ETHERNET</source>
        <translation>ETHERNET</translation>
    </message>
    <message>
        <source>MIN-Wert</source>
        <translation>MIN-value</translation>
    </message>
    <message>
        <source>MAX-Wert</source>
        <translation>MAX-value</translation>
    </message>
    <message>
        <source>Gerätetyp</source>
        <translation>Device type</translation>
    </message>
    <message>
        <source>Schnittstelle</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Schnittstellentyp</source>
        <translation>Port type</translation>
    </message>
    <message>
        <source>Protokoll</source>
        <translation>Protocol</translation>
    </message>
    <message>
        <source>Bus-ID</source>
        <translation>Bus ID</translation>
    </message>
    <message>
        <source>Abfragebefehl</source>
        <translation>Request command</translation>
    </message>
    <message>
        <source>Beschreibung</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Abschluss</source>
        <translation>Termination</translation>
    </message>
    <message>
        <source>Datenrahmen</source>
        <translation>Data frame</translation>
    </message>
    <message>
        <source>Prüfsumme</source>
        <translation>Checksum</translation>
    </message>
    <message>
        <source>Trennzeichen Telegramm</source>
        <translation>Telegram separator</translation>
    </message>
    <message>
        <source>Trennzeichen Prüfsumme</source>
        <translation>Checksum separator</translation>
    </message>
    <message>
        <source>Startzeichen Prüfsumme</source>
        <translation>Checksum start character</translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation>Timeout</translation>
    </message>
    <message>
        <source>Pause nach Empfang</source>
        <translation>Pause after receive</translation>
    </message>
    <message>
        <source>Trennzeichen nach Prüfsumme</source>
        <translation>Separator after checksum</translation>
    </message>
    <message>
        <source>Trennzeichen in Prüfsumme</source>
        <translation>Separator inside checksum</translation>
    </message>
    <message>
        <source>Telegramm automatisch senden</source>
        <translation>Send telegram automatically</translation>
    </message>
    <message>
        <source>MIN</source>
        <translation>MIN</translation>
    </message>
    <message>
        <source>MAX</source>
        <translation>MAX</translation>
    </message>
    <message>
        <source>Eingang konfigurieren</source>
        <translation>Configure input</translation>
    </message>
    <message>
        <source>Auf andere Kanäle kopieren</source>
        <translation>Copy to other channels</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Kalibrierung</source>
        <translation>Calibration</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>Logdatei</source>
        <translation>Log file</translation>
    </message>
    <message>
        <source>Seriennummer</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <source>Fixed I/O-channels</source>
        <translation>Fixed I/O-channels</translation>
    </message>
    <message>
        <source>Calculated channels</source>
        <translation>Calculated channels</translation>
    </message>
    <message>
        <source>Slave-Adresse für den Sensor</source>
        <translation>Slave address of the sensor</translation>
    </message>
    <message>
        <source>Slave-Adresse:</source>
        <translation>Slave address:</translation>
    </message>
    <message>
        <source>Bus-ID für den Sensor</source>
        <translation>Bus ID of the sensor</translation>
    </message>
    <message>
        <source>Bus-ID:</source>
        <translation>Bus ID:</translation>
    </message>
    <message>
        <source>Slave-Adresse für den VKR (MODBUS-RTU Slave)</source>
        <translation>Slave address of the VKR (MODBUS-RTU slave)</translation>
    </message>
    <message>
        <source>Wollen Sie die Standardkanalnamen</source>
        <translation>Do you want to set the standard channel names</translation>
    </message>
    <message>
        <source>setzen ?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>Standardkanalnamen setzen</source>
        <translation>Set standard channel names</translation>
    </message>
    <message>
        <source>Wollen Sie die Standardformatierung</source>
        <translation>Do you want to set the standard formatting</translation>
    </message>
    <message>
        <source>Anzahl Stellen</source>
        <translation>Number of digits</translation>
    </message>
    <message>
        <source>Nachkommastellen</source>
        <translation>Decimal places</translation>
    </message>
    <message>
        <source>Standardformatierung setzen</source>
        <translation>Set standard formatting</translation>
    </message>
    <message>
        <source>255 (Anforderungsbefehl ohne ID)</source>
        <translation>255 (request command without ID)</translation>
    </message>
    <message>
        <source>Erweiterte Einstellungen</source>
        <translation>Advanced settings</translation>
    </message>
    <message>
        <source>E/A-Datenanzeige</source>
        <translation>Show I/O data</translation>
    </message>
    <message>
        <source>Status lesen</source>
        <translation>Read status</translation>
    </message>
    <message>
        <source>Lesen</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>Schreiben</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>Loggerstatus lesen</source>
        <translation>Read the logger status</translation>
    </message>
    <message>
        <source>Konfiguration vom Logger lesen</source>
        <translation>Read the configuration from the logger</translation>
    </message>
    <message>
        <source>Konfiguration in den Logger schreiben</source>
        <translation>Write the configuration to the logger</translation>
    </message>
    <message>
        <source>Archivinformationen</source>
        <translation>Archive information</translation>
    </message>
    <message>
        <source>Firmware lesen</source>
        <translation>Read firmware</translation>
    </message>
    <message>
        <source>Speichern</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Firmware übertragen</source>
        <translation>Download firmware</translation>
    </message>
    <message>
        <source>Logdatei lesen</source>
        <translation>Read log file</translation>
    </message>
    <message>
        <source>Flash lesen</source>
        <translation>Read flash</translation>
    </message>
    <message>
        <source>Abbruch</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Firmware speichern unter</source>
        <translation>Save firmware as</translation>
    </message>
    <message>
        <source>HEX-Dateien (*.hex)</source>
        <translation>HEX files (*.hex)</translation>
    </message>
    <message>
        <source>Die Datei existiert bereits. Ersetzen?</source>
        <translation>The file already exists. Replace it?</translation>
    </message>
    <message>
        <source>Firmware-Datei öffnen</source>
        <translation>Open firmware file</translation>
    </message>
    <message>
        <source>Hex-Dateien (*.hex)</source>
        <translation>Hex files (*.hex)</translation>
    </message>
    <message>
        <source>Seriennummer lesen</source>
        <translation>Read serial number</translation>
    </message>
    <message>
        <source>Seriennummer schreiben</source>
        <translation>Write serial number</translation>
    </message>
    <message>
        <source>Werte lesen</source>
        <translation>Read values</translation>
    </message>
    <message>
        <source>Defaultwerte setzen</source>
        <translation>Set default values</translation>
    </message>
    <message>
        <source>Passwort:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Terminal COM1/COM2</source>
        <translation>Terminal COM1/COM2</translation>
    </message>
    <message>
        <source>Die Datei enthält keine allgemeinen Einstellungen ([GenSett]). Die bisherigen allgemeinen Einstellungen bleiben erhalten.</source>
        <translation>The file holds no general settings ([GenSett]). The previous general settings are kept.</translation>
    </message>
    <message>
        <source>Werkseinstellung Datalogger VKR</source>
        <translation>Factory setting data logger VKR</translation>
    </message>
    <message>
        <source>Registeradressen der Momentanwerte (MODBUS-RTU)</source>
        <translation>Register addresses of the live values (MODBUS-RTU)</translation>
    </message>
    <message>
        <source>Bytereihenfolge: big endian</source>
        <translation>Byte order: big endian</translation>
    </message>
    <message>
        <source>COM-Port: </source>
        <translation>COM port: </translation>
    </message>
    <message>
        <source>Archivkonfiguration</source>
        <translation>Archive configuration</translation>
    </message>
    <message>
        <source>Momentanwertkonfiguration</source>
        <translation>Live value configuration</translation>
    </message>
    <message>
        <source>Configuration GUID: </source>
        <translation>Configuration GUID: </translation>
    </message>
    <message>
        <source>Länge der INI-Datei: </source>
        <translation>Length of the INI file: </translation>
    </message>
    <message>
        <source>CRC der INI-Datei: </source>
        <translation>CRC of the INI file: </translation>
    </message>
    <message>
        <source>CRC der INI-Datei (Logger): </source>
        <translation>CRC of the INI file (logger): </translation>
    </message>
    <message>
        <source>Defaultwerte</source>
        <translation>Defaults</translation>
    </message>
    <message>
        <source>Abgleich</source>
        <translation>Adjustment</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Gain</source>
        <translation>Gain</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Offset</translation>
    </message>
    <message>
        <source>Konfigurationsdateien (*.cfg)</source>
        <translation>Configuration files (*.cfg)</translation>
    </message>
</context>
<context>
    <name>TCopy_MBUS_Reg_Settings_Form</name>
    <message>
        <source>Einstellungen von folgendem Register übernehmen:</source>
        <translation>Take the settings from this register:</translation>
    </message>
    <message>
        <source>Abbruch</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Einstellungen für Register </source>
        <translation>Settings for register </translation>
    </message>
</context>
<context>
    <name>TEditorDialog</name>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Abbruch</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TFirmwareUpdate</name>
    <message>
        <source>Rücksetzsequenz: Register %1 ohne Wert, nicht geschrieben</source>
        <translation>Reset sequence: register %1 has no value, not written</translation>
    </message>
</context>
<context>
    <name>TFormelInput_Form</name>
    <message>
        <source>Formel (RPN):</source>
        <translation>Formula (RPN):</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Abbruch</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Formel:</source>
        <translation>Formula:</translation>
    </message>
    <message>
        <source>Operand:</source>
        <translation>Operand:</translation>
    </message>
    <message>
        <source>Konst. Operanden:</source>
        <translation>Const. operands:</translation>
    </message>
    <message>
        <source>Var. Operanden:</source>
        <translation>Var. operands:</translation>
    </message>
    <message>
        <source>Operator:</source>
        <translation>Operator:</translation>
    </message>
</context>
<context>
    <name>TGenIniFile_Form</name>
    <message>
        <source>Gerätebeschreibungen</source>
        <translation>Device descriptions</translation>
    </message>
    <message>
        <source>Die Gerätebeschreibung konnte nicht gespeichert werden!</source>
        <translation>The device description could not be saved!</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Device: </source>
        <translation>Device: </translation>
    </message>
</context>
<context>
    <name>TIO_Data_Form</name>
    <message>
        <source>Löschen</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Speichern</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>IO-Daten der ASCII-Ansicht speichern...</source>
        <translation>Save I/O data of the ASCII view...</translation>
    </message>
    <message>
        <source>IO-Daten der Binär-Ansicht speichern...</source>
        <translation>Save I/O data of the binary view...</translation>
    </message>
    <message>
        <source>Die Datei</source>
        <translation>The file</translation>
    </message>
    <message>
        <source>existiert bereits! Wollen Sie die Datei ersetzen ?</source>
        <translation>already exists! Do you want to replace the file?</translation>
    </message>
    <message>
        <source>Die Datei konnte nicht erstellt/gespeichert werden!</source>
        <translation>The file could not be created/saved!</translation>
    </message>
    <message>
        <source>Textdateien (*.txt)</source>
        <translation>Text files (*.txt)</translation>
    </message>
    <message>
        <source>IO-Data</source>
        <translation>I/O data</translation>
    </message>
</context>
<context>
    <name>TInfoDialog_Form</name>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
</context>
<context>
    <name>TIniDeviceSettings_Frame</name>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Artikelnummer:</source>
        <translation>Article number:</translation>
    </message>
    <message>
        <source>Bild:</source>
        <translation>Picture:</translation>
    </message>
    <message>
        <source>Erweiterung FW file:</source>
        <translation>FW file extension:</translation>
    </message>
    <message>
        <source>Baudrate Bootloader:</source>
        <translation>Bootloader baud rate:</translation>
    </message>
    <message>
        <source>PW Befehl FB:</source>
        <translation>Password command FB:</translation>
    </message>
    <message>
        <source>Befehl zum Speichern:</source>
        <translation>Save command:</translation>
    </message>
    <message>
        <source>Parameterwert Speichern:</source>
        <translation>Save parameter value:</translation>
    </message>
    <message>
        <source>PW Befehl CI:</source>
        <translation>Password command CI:</translation>
    </message>
    <message>
        <source>Disable CI:</source>
        <translation>Disable CI:</translation>
    </message>
    <message>
        <source>Min SV Befehl CI:</source>
        <translation>Min. firmware command CI:</translation>
    </message>
    <message>
        <source>User Manual DEU:</source>
        <translation>User manual DEU:</translation>
    </message>
    <message>
        <source>User Manual ENG:</source>
        <translation>User manual ENG:</translation>
    </message>
    <message>
        <source>WEB User Manual DEU:</source>
        <translation>Web user manual DEU:</translation>
    </message>
    <message>
        <source>WEB User Manual ENG:</source>
        <translation>Web user manual ENG:</translation>
    </message>
    <message>
        <source>Resetsequenz (VAREK):</source>
        <translation>Reset sequence (VAREK):</translation>
    </message>
    <message>
        <source>Resetsequenz (MODBUS-RTU):</source>
        <translation>Reset sequence (MODBUS-RTU):</translation>
    </message>
    <message>
        <source>Endekennung</source>
        <translation>Terminator</translation>
    </message>
    <message>
        <source>Kommandos</source>
        <translation>Commands</translation>
    </message>
    <message>
        <source>Momentanwerte / Telegramme</source>
        <translation>Live values / telegrams</translation>
    </message>
    <message>
        <source>Allgemein</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Telegramme (VAREK)</source>
        <translation>Telegrams (VAREK)</translation>
    </message>
    <message>
        <source>DeviceTester Einstellungen</source>
        <translation>DeviceTester settings</translation>
    </message>
    <message>
        <source>VarekDeviceUtility Einstellungen</source>
        <translation>VarekDeviceUtility settings</translation>
    </message>
    <message>
        <source>Dieses Zeichen kann in der Datei nicht gespeichert werden!</source>
        <translation>This character cannot be stored in the file!</translation>
    </message>
    <message>
        <source>Endekennung Anforderung:</source>
        <translation>Request terminator:</translation>
    </message>
    <message>
        <source>Endekennung Antwort:</source>
        <translation>Answer terminator:</translation>
    </message>
    <message>
        <source>Endekennung Anf. mehrz.:</source>
        <translation>Request terminator, multi-char:</translation>
    </message>
    <message>
        <source>STX...ETX Anforderung</source>
        <translation>STX...ETX request</translation>
    </message>
    <message>
        <source>STX...ETX Antwort</source>
        <translation>STX...ETX answer</translation>
    </message>
    <message>
        <source>erweitertes VAREK Protokoll</source>
        <translation>extended VAREK protocol</translation>
    </message>
    <message>
        <source>Anzahl Zeichen pro Kommando:</source>
        <translation>Characters per command:</translation>
    </message>
    <message>
        <source>Anzahl Zeichen Parameter:</source>
        <translation>Characters per parameter:</translation>
    </message>
    <message>
        <source>Kommando Momentanwerte:</source>
        <translation>Live-value command:</translation>
    </message>
    <message>
        <source>Telegrammnr. Momentanwerte:</source>
        <translation>Live-value telegram no.:</translation>
    </message>
    <message>
        <source>Anzahl Stellen:</source>
        <translation>Number of digits:</translation>
    </message>
    <message>
        <source>automatische Telegrammausgabe</source>
        <translation>automatic telegram output</translation>
    </message>
    <message>
        <source>Telegrammnummer anhängen</source>
        <translation>append telegram number</translation>
    </message>
    <message>
        <source>STX...ETX Momentanwerttelegramm</source>
        <translation>STX...ETX live-value telegram</translation>
    </message>
    <message>
        <source>Endekennung (Antwort) vor ETX</source>
        <translation>Terminator (answer) before ETX</translation>
    </message>
    <message>
        <source>Warte auf Endekennung (Antwort)</source>
        <translation>Wait for terminator (answer)</translation>
    </message>
    <message>
        <source>Trennzeichen im Telegramm:</source>
        <translation>Separator in telegram:</translation>
    </message>
    <message>
        <source>Aufeinander folgende Trennzeichen zusammenfassen</source>
        <translation>Treat consecutive separators as one</translation>
    </message>
    <message>
        <source>Trennzeichen Prüfsumme:</source>
        <translation>Checksum separator:</translation>
    </message>
    <message>
        <source>Trennzeichen nach Prüfsumme</source>
        <translation>Separator after checksum</translation>
    </message>
    <message>
        <source>Art der Prüfsumme:</source>
        <translation>Checksum type:</translation>
    </message>
    <message>
        <source>Prüfsumme nur für Momentanwerttelegramm</source>
        <translation>Checksum for live-value telegram only</translation>
    </message>
    <message>
        <source>Identifikationsnummer:</source>
        <translation>Identification number:</translation>
    </message>
    <message>
        <source>Wiederholungen:</source>
        <translation>Retries:</translation>
    </message>
    <message>
        <source>Timeout Lesen (ms):</source>
        <translation>Read timeout (ms):</translation>
    </message>
    <message>
        <source>Timeout Schreiben (ms):</source>
        <translation>Write timeout (ms):</translation>
    </message>
    <message>
        <source>Wartezeit nach Ausführung eines Befehls (ms):</source>
        <translation>Delay after a command (ms):</translation>
    </message>
    <message>
        <source>Poll-Intervall (ms):</source>
        <translation>Poll interval (ms):</translation>
    </message>
    <message>
        <source>Automatisches Pollen der Momentanwerte</source>
        <translation>Poll live values automatically</translation>
    </message>
    <message>
        <source>Der Wert muss eine Zahl von %1 bis %2 sein und wird nicht übernommen!</source>
        <translation>The value must be a number from %1 to %2 and is not accepted!</translation>
    </message>
</context>
<context>
    <name>TIniDevicesInfoForm</name>
    <message>
        <source>Telegramm</source>
        <translation>Telegram</translation>
    </message>
    <message>
        <source>Modbus-Register</source>
        <translation>Modbus registers</translation>
    </message>
</context>
<context>
    <name>TInputPolynom_Form</name>
    <message>
        <source>Eingabe Polynom</source>
        <translation>Enter polynomial</translation>
    </message>
    <message>
        <source>Invertierung</source>
        <translation>Inversion</translation>
    </message>
    <message>
        <source>Anzeige im LCD</source>
        <translation>Show on LCD</translation>
    </message>
    <message>
        <source>Einheit:</source>
        <translation>Unit:</translation>
    </message>
    <message>
        <source>Polynom:</source>
        <translation>Polynomial:</translation>
    </message>
    <message>
        <source>PT100-Einstellungen</source>
        <translation>PT100 settings</translation>
    </message>
    <message>
        <source>Default-Einstellungen</source>
        <translation>Default settings</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Abbruch</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Einheit von x: [</source>
        <translation>Unit of x: [</translation>
    </message>
    <message>
        <source>Einheit von y: [</source>
        <translation>Unit of y: [</translation>
    </message>
</context>
<context>
    <name>TInstValChart_Form</name>
    <message>
        <source>X-Achse</source>
        <translation>X axis</translation>
    </message>
    <message>
        <source>automatisch</source>
        <translation>automatic</translation>
    </message>
    <message>
        <source>Datum/Uhrzeit</source>
        <translation>Date/time</translation>
    </message>
    <message>
        <source>Y-Achse</source>
        <translation>Y axis</translation>
    </message>
    <message>
        <source>Sekundärachse (Y)</source>
        <translation>Secondary axis (Y)</translation>
    </message>
    <message>
        <source>Allgemein</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Punkte markieren</source>
        <translation>Mark points</translation>
    </message>
    <message>
        <source>Serien</source>
        <translation>Series</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Eigenschaften</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Einstellungen ausblenden</source>
        <translation>Hide settings</translation>
    </message>
    <message>
        <source>Einstellungen einblenden</source>
        <translation>Show settings</translation>
    </message>
    <message>
        <source>Sek. Y:</source>
        <translation>Sec. Y:</translation>
    </message>
    <message>
        <source>Grafik</source>
        <translation>Chart</translation>
    </message>
</context>
<context>
    <name>TInstValues_Form</name>
    <message>
        <source>Einstellungen</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Wollen Sie die zuletzt verwendeten Einstellungen laden ?</source>
        <translation>Do you want to load the last settings used?</translation>
    </message>
    <message>
        <source>Messwerte</source>
        <translation>Measured values</translation>
    </message>
    <message>
        <source>Logdatei</source>
        <translation>Log file</translation>
    </message>
    <message>
        <source>Grafik aktivieren</source>
        <translation>Enable chart</translation>
    </message>
    <message>
        <source>Logdatei speichern als...</source>
        <translation>Save log file as...</translation>
    </message>
    <message>
        <source>Textdatei (*.txt)</source>
        <translation>Text file (*.txt)</translation>
    </message>
    <message>
        <source>Die Logdatei kann nicht geöffnet werden:</source>
        <translation>The log file cannot be opened:</translation>
    </message>
</context>
<context>
    <name>TInterpreterInfo_Form</name>
    <message>
        <source>keine Definitionen</source>
        <translation>no definitions</translation>
    </message>
    <message>
        <source>Slave Adresse</source>
        <translation>Slave address</translation>
    </message>
    <message>
        <source>Register</source>
        <translation>Register</translation>
    </message>
    <message>
        <source>keine Register definiert</source>
        <translation>no registers defined</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Parametername</source>
        <translation>Parameter name</translation>
    </message>
    <message>
        <source>Einheit</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Multiplikator</source>
        <translation>Multiplier</translation>
    </message>
    <message>
        <source>Datentyp</source>
        <translation>Data type</translation>
    </message>
    <message>
        <source>Bytereihenfolge</source>
        <translation>Byte order</translation>
    </message>
    <message>
        <source>Protokolleinstellungen</source>
        <translation>Protocol settings</translation>
    </message>
    <message>
        <source>Interpreter: </source>
        <translation>Interpreter: </translation>
    </message>
    <message>
        <source>Endekennung</source>
        <translation>Terminator</translation>
    </message>
    <message>
        <source>Endekennung (Antwort)</source>
        <translation>Terminator (reply)</translation>
    </message>
    <message>
        <source>STX...ETX Rahmen für Befehle</source>
        <translation>STX...ETX frame for commands</translation>
    </message>
    <message>
        <source>STX...ETX Rahmen für Antworten</source>
        <translation>STX...ETX frame for replies</translation>
    </message>
    <message>
        <source>Befehl (Momentanwerte)</source>
        <translation>Command (instantaneous values)</translation>
    </message>
    <message>
        <source>Telegrammnummer (Momentanwerte)</source>
        <translation>Telegram number (instantaneous values)</translation>
    </message>
    <message>
        <source>Trennzeichen (Momentanwerte)</source>
        <translation>Separator (instantaneous values)</translation>
    </message>
    <message>
        <source>Trennzeichen Prüfsumme (Momentanwerte)</source>
        <translation>Checksum separator (instantaneous values)</translation>
    </message>
    <message>
        <source>Checksumme</source>
        <translation>Checksum</translation>
    </message>
    <message>
        <source>STX...ETX Rahmen für Momentanwerte</source>
        <translation>STX...ETX frame for instantaneous values</translation>
    </message>
    <message>
        <source>aufeinander folgende Trennzeichen als 1 Trennzeichen</source>
        <translation>consecutive separators as one separator</translation>
    </message>
    <message>
        <source>Checksumme nur für Momentanwerte</source>
        <translation>Checksum for instantaneous values only</translation>
    </message>
    <message>
        <source>Pollen der Momentanwerte</source>
        <translation>Polling of instantaneous values</translation>
    </message>
    <message>
        <source>Sensor mit selbstständiger Telegrammausgabe</source>
        <translation>Sensor with automatic telegram output</translation>
    </message>
    <message>
        <source>Poll-Intervall</source>
        <translation>Poll interval</translation>
    </message>
    <message>
        <source>Timeout Lesen</source>
        <translation>Read timeout</translation>
    </message>
    <message>
        <source>Timeout Schreiben</source>
        <translation>Write timeout</translation>
    </message>
    <message>
        <source>Anzahl Zeichen für Befehl</source>
        <translation>Number of characters for command</translation>
    </message>
    <message>
        <source>Anzahl Wiederholungen</source>
        <translation>Number of retries</translation>
    </message>
    <message>
        <source>Momentanwerttelegramm</source>
        <translation>Instantaneous value telegram</translation>
    </message>
    <message>
        <source>Befehle</source>
        <translation>Commands</translation>
    </message>
</context>
<context>
    <name>TMODBUS_DevId_Form</name>
    <message>
        <source>rücksetzen</source>
        <translation>reset</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Diese Funktion ist noch nicht verfügbar.</source>
        <translation>This function is not available yet.</translation>
    </message>
    <message>
        <source>SONIC_Bedienungsanleitung.pdf</source>
        <translation>SONIC_Bedienungsanleitung.pdf</translation>
    </message>
    <message>
        <source>keine</source>
        <translation>none</translation>
    </message>
    <message>
        <source>ungerade</source>
        <translation>odd</translation>
    </message>
    <message>
        <source>gerade</source>
        <translation>even</translation>
    </message>
    <message>
        <source>mark</source>
        <translation>mark</translation>
    </message>
    <message>
        <source>space</source>
        <translation>space</translation>
    </message>
    <message>
        <source>Port-Einstellungen</source>
        <translation>Port settings</translation>
    </message>
    <message>
        <source>    Port      : </source>
        <translation>    Port      : </translation>
    </message>
    <message>
        <source>    Baudrate  : </source>
        <translation>    Baud rate : </translation>
    </message>
    <message>
        <source>    Datenbits : </source>
        <translation>    Data bits : </translation>
    </message>
    <message>
        <source>    Parität   : </source>
        <translation>    Parity    : </translation>
    </message>
    <message>
        <source>    Stopbits  : </source>
        <translation>    Stop bits : </translation>
    </message>
    <message>
        <source>ID            : </source>
        <translation>ID            : </translation>
    </message>
    <message>
        <source>TT            : </source>
        <translation>TT            : </translation>
    </message>
    <message>
        <source>SW-Version    : </source>
        <translation>SW version    : </translation>
    </message>
    <message>
        <source>Interpreter   : </source>
        <translation>Interpreter   : </translation>
    </message>
    <message>
        <source>Art.-Nr.      : </source>
        <translation>Article no.   : </translation>
    </message>
    <message>
        <source>Keine seriellen Schnittstellen ausgewählt!</source>
        <translation>No serial ports selected!</translation>
    </message>
    <message>
        <source>Suche abgebrochen</source>
        <translation>Search aborted</translation>
    </message>
    <message>
        <source>Die Bedienungsanleitung wurde nicht gefunden:</source>
        <translation>The user manual was not found:</translation>
    </message>
    <message>
        <source>Terminal</source>
        <translation>Terminal</translation>
    </message>
    <message>
        <source>Konfiguration lesen</source>
        <translation>Read configuration</translation>
    </message>
    <message>
        <source>Wollen Sie die Konfiguration vom Datalogger VKR lesen ?</source>
        <translation>Do you want to read the configuration from the VKR data logger?</translation>
    </message>
    <message>
        <source>VKR Config</source>
        <translation>VKR Config</translation>
    </message>
    <message>
        <source>Hier klicken um angeschlossene Geräte zu suchen</source>
        <translation>Click here to search for connected devices</translation>
    </message>
    <message>
        <source>Die Einstellungen konnten nicht gespeichert werden:</source>
        <translation>The settings could not be saved:</translation>
    </message>
    <message>
        <source>Suchen</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Offline Konfiguration</source>
        <translation>Offline configuration</translation>
    </message>
    <message>
        <source>Wollen Sie die Konfiguration offline (ohne VKR) erstellen ?</source>
        <translation>Do you want to create the configuration offline (without VKR)?</translation>
    </message>
    <message>
        <source>VKR Auswahl</source>
        <translation>VKR selection</translation>
    </message>
    <message>
        <source>Wählen Sie einen VKR aus der Liste:</source>
        <translation>Choose a VKR from the list:</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Einstellungen</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Hilfe</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>serielle Schnittstellen</source>
        <translation>Serial ports</translation>
    </message>
    <message>
        <source>COM (seriell)</source>
        <translation>COM (serial)</translation>
    </message>
    <message>
        <source>Ethernet</source>
        <translation>Ethernet</translation>
    </message>
    <message>
        <source>Modbus over TCP/IP</source>
        <translation>Modbus over TCP/IP</translation>
    </message>
    <message>
        <source>COM-Ports:</source>
        <translation>COM ports:</translation>
    </message>
    <message>
        <source>Baudraten:</source>
        <translation>Baud rates:</translation>
    </message>
    <message>
        <source>Datenbits:</source>
        <translation>Data bits:</translation>
    </message>
    <message>
        <source>Parität:</source>
        <translation>Parity:</translation>
    </message>
    <message>
        <source>Stopbits:</source>
        <translation>Stop bits:</translation>
    </message>
    <message>
        <source>IP-Adresse:</source>
        <translation>IP address:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Transaction ID:</source>
        <translation>Transaction ID:</translation>
    </message>
    <message>
        <source>Protocol ID:</source>
        <translation>Protocol ID:</translation>
    </message>
    <message>
        <source>Unit ID:</source>
        <translation>Unit ID:</translation>
    </message>
    <message>
        <source>Bus-Adressen</source>
        <translation>Bus addresses</translation>
    </message>
    <message>
        <source>folgende ID&apos;s prüfen</source>
        <translation>check these IDs</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>Start:</translation>
    </message>
    <message>
        <source>Ende:</source>
        <translation>End:</translation>
    </message>
    <message>
        <source>Wartezeiten</source>
        <translation>Timeouts</translation>
    </message>
    <message>
        <source>Lesen:</source>
        <translation>Read:</translation>
    </message>
    <message>
        <source>Schreiben:</source>
        <translation>Write:</translation>
    </message>
    <message>
        <source>Nach Befehl:</source>
        <translation>After command:</translation>
    </message>
    <message>
        <source>Allgemein</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Suche nach einem Gerät beenden</source>
        <translation>Stop the search after one device</translation>
    </message>
    <message>
        <source>E/A-Datenanzeige</source>
        <translation>Show I/O data</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Gefundene Geräte</source>
        <translation>Devices found</translation>
    </message>
    <message>
        <source>Abbildung der Geräte</source>
        <translation>Device picture</translation>
    </message>
    <message>
        <source>Geräteeigenschaften</source>
        <translation>Device properties</translation>
    </message>
    <message>
        <source>Bedienungsanleitung</source>
        <translation>User manual</translation>
    </message>
    <message>
        <source>Keine serielle Schnittstelle ausgewählt!</source>
        <translation>No serial port selected!</translation>
    </message>
    <message>
        <source>Passwort für den Parameter FB</source>
        <translation>Password for the parameter FB</translation>
    </message>
    <message>
        <source>Passwort:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Bitte geben Sie eine IP-Adresse ein.</source>
        <translation>Please enter an IP address.</translation>
    </message>
    <message>
        <source>Die IP-Adresse &quot;%1&quot; ist ungültig.
Geben Sie vier Zahlen von 0 bis 255 mit Punkten dazwischen ein (z. B. 192.168.1.10) oder einen Rechnernamen.</source>
        <translation>The IP address &quot;%1&quot; is not valid.
Enter four numbers from 0 to 255 separated by dots (e.g. 192.168.1.10) or a host name.</translation>
    </message>
</context>
<context>
    <name>TModbusRegisterPage</name>
    <message>
        <source>Diese Zeile gehört zu keinem Register!</source>
        <translation>This row belongs to no register!</translation>
    </message>
    <message>
        <source>Die Registeradresse muss eine Zahl von 0 bis 65535 sein!</source>
        <translation>The register address must be a number from 0 to 65535!</translation>
    </message>
    <message>
        <source>Das Zeichen &quot;;&quot; ist in diesem Feld nicht erlaubt!</source>
        <translation>The character &quot;;&quot; is not allowed in this field!</translation>
    </message>
    <message>
        <source>Der Text ist länger als 255 Zeichen und wurde nicht übernommen!</source>
        <translation>The text is longer than 255 characters and was not taken!</translation>
    </message>
    <message>
        <source>Die Registerlisten für DEU und ENG sind unterschiedlich gross!</source>
        <translation>The register lists for DEU and ENG differ in size!</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Delete all</source>
        <translation>Delete all</translation>
    </message>
    <message>
        <source>Set default description</source>
        <translation>Set default description</translation>
    </message>
    <message>
        <source>Copy properties</source>
        <translation>Copy properties</translation>
    </message>
</context>
<context>
    <name>TReadWriteCfgProgress_Form</name>
    <message>
        <source>Abbruch</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Lesen der Konfiguration</source>
        <translation>Reading the configuration</translation>
    </message>
    <message>
        <source>Schreiben der Konfiguration</source>
        <translation>Writing the configuration</translation>
    </message>
</context>
<context>
    <name>TSelCalcMode_Form</name>
    <message>
        <source>Berechnungsart</source>
        <translation>Calculation mode</translation>
    </message>
    <message>
        <source>Mittelung</source>
        <translation>Averaging</translation>
    </message>
    <message>
        <source>skalare Mittelung</source>
        <translation>scalar averaging</translation>
    </message>
    <message>
        <source>vektorielle Mittelung</source>
        <translation>vectorial averaging</translation>
    </message>
</context>
<context>
    <name>TSelCh2CpyAllCh_Form</name>
    <message>
        <source>Anzahl Stellen gesamt</source>
        <translation>Total digits</translation>
    </message>
    <message>
        <source>Anzahl Nachkommastellen</source>
        <translation>Digits after the decimal point</translation>
    </message>
    <message>
        <source>Messintervall</source>
        <translation>Measuring interval</translation>
    </message>
    <message>
        <source>Speicherintervall (Mittelwertkanäle)</source>
        <translation>Storing interval (mean-value channels)</translation>
    </message>
    <message>
        <source>Speicherintervall (Extremwertkanäle)</source>
        <translation>Storing interval (extreme-value channels)</translation>
    </message>
    <message>
        <source>Kanaltyp</source>
        <translation>Channel type</translation>
    </message>
    <message>
        <source>Vorverstärkung</source>
        <translation>Prescale</translation>
    </message>
    <message>
        <source>Polynom (Verstärkungen und Offset)</source>
        <translation>Polynomial (gains and offset)</translation>
    </message>
    <message>
        <source>Web-Darstellung</source>
        <translation>Web display</translation>
    </message>
    <message>
        <source>MIN- und MAX-Kanäle</source>
        <translation>MIN and MAX channels</translation>
    </message>
    <message>
        <source>Archivierung</source>
        <translation>Archiving</translation>
    </message>
    <message>
        <source>Kanal aktiv</source>
        <translation>Channel active</translation>
    </message>
    <message>
        <source>Einstellungen auf andere Kanäle übertragen</source>
        <translation>Copy settings to other channels</translation>
    </message>
    <message>
        <source>Wählen Sie die Kanaleinstellungen welche auf alle anderen Kanäle des Geräts übertragen werden sollen:</source>
        <translation>Choose the channel settings to be copied to all other channels of the device:</translation>
    </message>
</context>
<context>
    <name>TSelPreciSensor_Form</name>
    <message>
        <source>Niederschlagsgeber konfigurieren</source>
        <translation>Configure precipitation sensor</translation>
    </message>
    <message>
        <source>Wählen Sie den Niederschlagsgeber:</source>
        <translation>Choose the precipitation sensor:</translation>
    </message>
</context>
<context>
    <name>TSelWindspeedSensor_Form</name>
    <message>
        <source>Windgeber konfigurieren</source>
        <translation>Configure wind sensor</translation>
    </message>
    <message>
        <source>Wählen Sie den Windgeber:</source>
        <translation>Choose the wind sensor:</translation>
    </message>
</context>
<context>
    <name>TSelectBaudrate_Form</name>
    <message>
        <source>Baudrate:</source>
        <translation>Baud rate:</translation>
    </message>
    <message>
        <source>Abbruch</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TSelectComPort_Form</name>
    <message>
        <source>COM-Port:</source>
        <translation>COM port:</translation>
    </message>
    <message>
        <source>Abbruch</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TSelectInterpreter_Form</name>
    <message>
        <source>Protokoll</source>
        <translation>Protocol</translation>
    </message>
    <message>
        <source>Abbruch</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TSelectTerminalCOMPort_Form</name>
    <message>
        <source>Terminalmodus</source>
        <translation>Terminal mode</translation>
    </message>
    <message>
        <source>COM-Port für Terminalmodus:</source>
        <translation>COM port for terminal mode:</translation>
    </message>
</context>
<context>
    <name>TSelectVkrDeviceTypeForm</name>
    <message>
        <source>Gerätetyp auswählen</source>
        <translation>Select device type</translation>
    </message>
    <message>
        <source>alle selektieren</source>
        <translation>select all</translation>
    </message>
    <message>
        <source>alle deselektieren</source>
        <translation>deselect all</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Bedienungsanleitung</source>
        <translation>User manual</translation>
    </message>
    <message>
        <source>Bedienungsanleitung (Web)</source>
        <translation>User manual (web)</translation>
    </message>
    <message>
        <source>Importieren</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Gerät:</source>
        <translation>Device:</translation>
    </message>
    <message>
        <source>Telegrammnummer:</source>
        <translation>Telegram number:</translation>
    </message>
    <message>
        <source>Messwerte:</source>
        <translation>Measured values:</translation>
    </message>
    <message>
        <source>Anschluss:</source>
        <translation>Connection:</translation>
    </message>
    <message>
        <source>Ihre Auswahl umfasst mehr als 125 Modbus Register!</source>
        <translation>Your selection comprises more than 125 Modbus registers!</translation>
    </message>
    <message>
        <source>Um diese Anzahl Register zu lesen, müssen Sie mehrere Geräte konfigurieren!</source>
        <translation>To read this number of registers you have to configure several devices!</translation>
    </message>
    <message>
        <source>Gerätekonfiguration importieren</source>
        <translation>Import device configuration</translation>
    </message>
    <message>
        <source>INI device configuration (*.ini)</source>
        <translation>INI device configuration (*.ini)</translation>
    </message>
    <message>
        <source>Die Datei enthält keine gültige Gerätekonfiguration!</source>
        <translation>The file contains no valid device configuration!</translation>
    </message>
    <message>
        <source>Die Gerätekonfiguration ist bereits vorhanden!</source>
        <translation>The device configuration already exists!</translation>
    </message>
    <message>
        <source>Wollen Sie das folgende Gerät importieren?</source>
        <translation>Do you want to import the following device?</translation>
    </message>
    <message>
        <source>Die Gerätekonfiguration konnte nicht gespeichert werden:</source>
        <translation>The device configuration could not be saved:</translation>
    </message>
    <message>
        <source>Anschluss von Sensor mit ASCII Protokoll</source>
        <translation>Connection of a sensor with ASCII protocol</translation>
    </message>
    <message>
        <source>Anschluss von Sensor mit MODBUS-RTU Protokoll</source>
        <translation>Connection of a sensor with MODBUS-RTU protocol</translation>
    </message>
    <message>
        <source>VKR als MODBUS-RTU Slave</source>
        <translation>VKR as MODBUS-RTU slave</translation>
    </message>
    <message>
        <source>VAREK Kommandointerpreter</source>
        <translation>VAREK command interpreter</translation>
    </message>
    <message>
        <source>Ausgabe Telegramm mm%1</source>
        <translation>Output telegram mm%1</translation>
    </message>
</context>
<context>
    <name>TSelectWsWdCh_Form</name>
    <message>
        <source>Wählen Sie den Kanal für die Windrichtung:</source>
        <translation>Select the channel for the wind direction:</translation>
    </message>
    <message>
        <source>Wählen Sie den Kanal für die Windgeschwindigkeit:</source>
        <translation>Select the channel for the wind speed:</translation>
    </message>
    <message>
        <source>Wählen Sie den Kanal für die Verknüpfung:</source>
        <translation>Select the channel to link:</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Abbruch</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TSelect_IP_Or_COM_Form</name>
    <message>
        <source>Schnittstelle</source>
        <translation>Interface</translation>
    </message>
    <message>
        <source>Schnittstelle wählen</source>
        <translation>Choose the interface</translation>
    </message>
    <message>
        <source>Abbruch</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TSeriesEditor_Form</name>
    <message>
        <source>Sekundärachse</source>
        <translation>Secondary axis</translation>
    </message>
    <message>
        <source>Punkte markieren</source>
        <translation>Mark points</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Abbruch</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Farbe:</source>
        <translation>Colour:</translation>
    </message>
    <message>
        <source>Liniendicke:</source>
        <translation>Line width:</translation>
    </message>
    <message>
        <source>Linienart:</source>
        <translation>Line type:</translation>
    </message>
</context>
<context>
    <name>TTeleDataPage</name>
    <message>
        <source>Telegrammnummer:</source>
        <translation>Telegram number:</translation>
    </message>
    <message>
        <source>Sichtbar:</source>
        <translation>Visible:</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>Das Zeichen &quot;;&quot; ist in diesem Feld nicht erlaubt!</source>
        <translation>The character &quot;;&quot; is not allowed in this field!</translation>
    </message>
    <message>
        <source>Der Eintrag würde länger als 255 Zeichen werden und wurde nicht übernommen!</source>
        <translation>The entry would be longer than 255 characters and was not accepted!</translation>
    </message>
</context>
<context>
    <name>TTerminal_COM1_2_Form</name>
    <message>
        <source>Daten:</source>
        <translation>Data:</translation>
    </message>
    <message>
        <source>Senden</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Empfangene Daten:</source>
        <translation>Received data:</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
</context>
<context>
    <name>TTerminal_Form</name>
    <message>
        <source>automatische Telegrammabfrage</source>
        <translation>automatic telegram polling</translation>
    </message>
    <message>
        <source>Baudrate:</source>
        <translation>Baud rate:</translation>
    </message>
    <message>
        <source>Firmware Update</source>
        <translation>Firmware update</translation>
    </message>
    <message>
        <source>Befehl:</source>
        <translation>Command:</translation>
    </message>
    <message>
        <source>Parse String (#xx)</source>
        <translation>Parse string (#xx)</translation>
    </message>
    <message>
        <source>senden</source>
        <translation>send</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Endekennung:</source>
        <translation>Terminator:</translation>
    </message>
    <message>
        <source>Antwort:</source>
        <translation>Answer:</translation>
    </message>
    <message>
        <source>Vordefinierte Register</source>
        <translation>Predefined registers</translation>
    </message>
    <message>
        <source>Manuelle Eingabe</source>
        <translation>Manual input</translation>
    </message>
    <message>
        <source>Daten:</source>
        <translation>Data:</translation>
    </message>
    <message>
        <source>Lesen</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>Schreiben</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>Slave Adresse:</source>
        <translation>Slave address:</translation>
    </message>
    <message>
        <source>Register Adresse:</source>
        <translation>Register address:</translation>
    </message>
    <message>
        <source>Anzahl Register:</source>
        <translation>Register count:</translation>
    </message>
    <message>
        <source>Funktion:</source>
        <translation>Function:</translation>
    </message>
    <message>
        <source>E/A-Datenanzeige</source>
        <translation>Show I/O data</translation>
    </message>
    <message>
        <source>Ganzzahl ohne VZ: </source>
        <translation>Unsigned integer: </translation>
    </message>
    <message>
        <source>Ganzzahl mit VZ: </source>
        <translation>Signed integer: </translation>
    </message>
    <message>
        <source>Fließkomma: </source>
        <translation>Floating point: </translation>
    </message>
    <message>
        <source>Binär: </source>
        <translation>Binary: </translation>
    </message>
    <message>
        <source>Der COM-Port kann nicht geöffnet werden!</source>
        <translation>The COM port cannot be opened!</translation>
    </message>
    <message>
        <source>Die TCP/IP-Verbindung kann nicht geöffnet werden!</source>
        <translation>The TCP/IP connection cannot be opened!</translation>
    </message>
    <message>
        <source>Die Timeoutzeit zum Lesen der Schnittstelle ist zu klein</source>
        <translation>The read timeout of the interface is too short</translation>
    </message>
    <message>
        <source>Setze Timeoutzeit zum Lesen der Schnittstelle auf</source>
        <translation>Setting the read timeout of the interface to</translation>
    </message>
    <message>
        <source>Unbekannte MODBUS Exception empfangen!</source>
        <translation>Unknown MODBUS exception received!</translation>
    </message>
    <message>
        <source>Fehler bei Kommando </source>
        <translation>Error in command </translation>
    </message>
    <message>
        <source>Fehlernummer: </source>
        <translation>Error number: </translation>
    </message>
    <message>
        <source>Select firmware file...</source>
        <translation>Select firmware file...</translation>
    </message>
    <message>
        <source>Die Firmware-Datei kann nicht gelesen werden!</source>
        <translation>The firmware file cannot be read!</translation>
    </message>
    <message>
        <source>Die Firmware-Datei ist leer!</source>
        <translation>The firmware file is empty!</translation>
    </message>
    <message>
        <source>Sensor neu starten lassen!</source>
        <translation>Let the sensor restart!</translation>
    </message>
    <message>
        <source>Firmware Update war erfolgreich!</source>
        <translation>Firmware update successful!</translation>
    </message>
    <message>
        <source>Firmware Update gescheitert!</source>
        <translation>Firmware update failed!</translation>
    </message>
    <message>
        <source>Wechsel des Interpreters</source>
        <translation>Change of interpreter</translation>
    </message>
    <message>
        <source>Eingabe der ID (Slave Adresse)</source>
        <translation>Enter the ID (slave address)</translation>
    </message>
    <message>
        <source>Neue ID:</source>
        <translation>New ID:</translation>
    </message>
    <message>
        <source>Wollen Sie auf den MODBUS-RTU Interpreter umschalten ?</source>
        <translation>Do you want to switch to the MODBUS-RTU interpreter?</translation>
    </message>
    <message>
        <source>Wenn Sie fortfahren, wird die ID des Sensors automatisch auf 0 gesetzt! Trotzdem fortfahren ? </source>
        <translation>If you continue, the sensor ID will automatically be set to 0! Continue anyway? </translation>
    </message>
    <message>
        <source>Wollen Sie auf den VAREK Interpreter umschalten ?</source>
        <translation>Do you want to switch to the VAREK interpreter?</translation>
    </message>
    <message>
        <source>[ja/nein]</source>
        <translation>[yes/no]</translation>
    </message>
    <message>
        <source>[% rel.F.]</source>
        <translation>[% r.H.]</translation>
    </message>
    <message>
        <source>Datum</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Uhrzeit</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Momentanwerte</source>
        <translation>Live values</translation>
    </message>
    <message>
        <source>Telegramm</source>
        <translation>Telegram</translation>
    </message>
    <message>
        <source>Lesen/Schreiben</source>
        <translation>Read/Write</translation>
    </message>
    <message>
        <source>Fastboot</source>
        <translation>Fastboot</translation>
    </message>
    <message>
        <source>ja/nein</source>
        <translation>yes/no</translation>
    </message>
    <message>
        <source>Identifikationsnummer</source>
        <translation>Identification number</translation>
    </message>
    <message>
        <source>Baudrate</source>
        <translation>Baud rate</translation>
    </message>
    <message>
        <source>Seriennummer</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <source>Schlüssel</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Duplexmodus</source>
        <translation>Duplex mode</translation>
    </message>
    <message>
        <source>Befehlsinterpreter</source>
        <translation>Command interpreter</translation>
    </message>
    <message>
        <source>Varek Artikelnummer</source>
        <translation>Varek article number</translation>
    </message>
    <message>
        <source>SW-Version</source>
        <translation>SW version</translation>
    </message>
</context>
<context>
    <name>TVkrCfgView_Form</name>
    <message>
        <source>Klemmenbelegung</source>
        <translation>Terminal assignment</translation>
    </message>
</context>
<context>
    <name>TVkrJobEngine</name>
    <message>
        <source>Wollen Sie alle im Vkr gespeicherten Werte löschen?</source>
        <translation>Do you want to delete all values stored in the Vkr?</translation>
    </message>
    <message>
        <source>Loggerstatus kann nicht gelesen werden!</source>
        <translation>The logger status cannot be read!</translation>
    </message>
    <message>
        <source>Kanalkonfiguration kann nicht gelesen werden!</source>
        <translation>The channel configuration cannot be read!</translation>
    </message>
    <message>
        <source>Die CRC der gelesenen Konfiguration stimmt nicht mit der CRC des Loggers überein!</source>
        <translation>The CRC of the configuration read does not match the logger&apos;s CRC!</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>Wollen Sie mit dem Download fortfahren?</source>
        <translation>Do you want to continue the download?</translation>
    </message>
    <message>
        <source>Das Linuxboard wird deaktiviert! Dies hat zur Folge, das eine ggf. konfigurierte Netzwerkverbindung nicht mehr funktioniert!</source>
        <translation>The Linux board will be deactivated! As a consequence, a configured network connection will no longer work!</translation>
    </message>
    <message>
        <source>Wollen Sie eine neue GUID für die Konfiguration erzeugen?</source>
        <translation>Do you want to create a new GUID for the configuration?</translation>
    </message>
    <message>
        <source>Eine neue GUID führt zum Löschen der Archive im Vkr!</source>
        <translation>A new GUID deletes the archives in the VKR!</translation>
    </message>
    <message>
        <source>Die Konfiguration wurde vom Logger nicht übernommen!</source>
        <translation>The logger did not take the configuration!</translation>
    </message>
    <message>
        <source>Parameter kann nicht gesetzt werden:</source>
        <translation>Parameter cannot be set:</translation>
    </message>
    <message>
        <source>Der COM-Port kann nicht geöffnet werden!</source>
        <translation>The COM port cannot be opened!</translation>
    </message>
    <message>
        <source>Schnittstelle</source>
        <translation>Interface</translation>
    </message>
    <message>
        <source>Der COM-Port</source>
        <translation>The COM port</translation>
    </message>
    <message>
        <source>ist nicht mehr vorhanden!</source>
        <translation>is no longer available!</translation>
    </message>
    <message>
        <source>Die Firmware-Datei kann nicht gelesen werden:</source>
        <translation>The firmware file cannot be read:</translation>
    </message>
    <message>
        <source>Der Logger liefert keinen Messwert für </source>
        <translation>The logger returns no measured value for </translation>
    </message>
    <message>
        <source>Die beiden Referenzwerte liegen zu dicht beieinander!</source>
        <translation>The two reference values are too close together!</translation>
    </message>
    <message>
        <source>Die beiden AD-Werte liegen zu dicht beieinander!</source>
        <translation>The two AD values are too close together!</translation>
    </message>
</context>
<context>
    <name>TVkrOnlineCycle</name>
    <message>
        <source>Socket-Verbindung ist gestört!</source>
        <translation>Socket connection is disturbed!</translation>
    </message>
</context>
<context>
    <name>TVkr_OnlineMode_Form</name>
    <message>
        <source>Kanalindex</source>
        <translation>Channel index</translation>
    </message>
    <message>
        <source>Kanalname</source>
        <translation>Channel name</translation>
    </message>
    <message>
        <source>Rohwert Kanal</source>
        <translation>Raw value channel</translation>
    </message>
    <message>
        <source>Wert Kanal</source>
        <translation>Value channel</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Startzeit</source>
        <translation>Start time</translation>
    </message>
    <message>
        <source>Gesendete Zeichen</source>
        <translation>Sent characters</translation>
    </message>
    <message>
        <source>Endzeit</source>
        <translation>End time</translation>
    </message>
    <message>
        <source>Empfangene Zeichen</source>
        <translation>Received characters</translation>
    </message>
    <message>
        <source>Status Empfang</source>
        <translation>Receive status</translation>
    </message>
    <message>
        <source>Anforderungsnummer</source>
        <translation>Request number</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Online-Modus</source>
        <translation>Online mode</translation>
    </message>
    <message>
        <source>Datenverkehr COM1</source>
        <translation>COM1 traffic</translation>
    </message>
    <message>
        <source>Datenverkehr COM2</source>
        <translation>COM2 traffic</translation>
    </message>
</context>
<context>
    <name>TXMODEM_Info_Form</name>
    <message>
        <source>Firmware-Übertragung</source>
        <translation>Firmware transfer</translation>
    </message>
    <message>
        <source>Dateiname:</source>
        <translation>File name:</translation>
    </message>
    <message>
        <source>aktuelles Paket:</source>
        <translation>Current packet:</translation>
    </message>
    <message>
        <source>Anzahl gesendeter Byte(s):</source>
        <translation>Number of bytes sent:</translation>
    </message>
    <message>
        <source>Wiederholungen:</source>
        <translation>Retries:</translation>
    </message>
    <message>
        <source>Anzahl Pakete:</source>
        <translation>Number of packets:</translation>
    </message>
    <message>
        <source>Anzahl Byte(s) gesamt:</source>
        <translation>Total number of bytes:</translation>
    </message>
    <message>
        <source>Fortschritt:</source>
        <translation>Progress:</translation>
    </message>
</context>
<context>
    <name>TmmCFG_Form</name>
    <message>
        <source>Bus-ID im Telegramm</source>
        <translation>Bus ID in the telegram</translation>
    </message>
    <message>
        <source>Defaultwerte</source>
        <translation>Defaults</translation>
    </message>
</context>
<context>
    <name>VkrCfgTransfer</name>
    <message>
        <source>Die aktuelle FW-Version des VKR</source>
        <translation>The current FW version of the VKR</translation>
    </message>
    <message>
        <source>ist nicht ausreichend!</source>
        <translation>is not sufficient!</translation>
    </message>
    <message>
        <source>Erforderlich ist die Version</source>
        <translation>Required is version</translation>
    </message>
</context>
<context>
    <name>VkrChannelDeletion</name>
    <message>
        <source>Kanal löschen</source>
        <translation>Delete channel</translation>
    </message>
    <message>
        <source>Wollen Sie den Kanal</source>
        <translation>Do you want to delete the channel</translation>
    </message>
    <message>
        <source>löschen ?</source>
        <translation>?</translation>
    </message>
</context>
<context>
    <name>VkrChannelList</name>
    <message>
        <source>Der Kanal kann nicht verschoben werden: die Formel von Kanal %1 würde länger als 128 Zeichen.</source>
        <translation>The channel cannot be moved: the formula of channel %1 would become longer than 128 characters.</translation>
    </message>
</context>
<context>
    <name>VkrConfigCheck</name>
    <message>
        <source>Der Kanal &quot;%1&quot; besitzt einen ungültigen Archivindex (&quot;uArchIndex&quot;)!</source>
        <translation>The channel &quot;%1&quot; has an invalid archive index (&quot;uArchIndex&quot;)!</translation>
    </message>
    <message>
        <source>Der Kanal &quot;%1&quot; ist mit einem ungültigen Gerät verbunden (&quot;uDevDescIndex&quot;)!</source>
        <translation>The channel &quot;%1&quot; is connected to an invalid device (&quot;uDevDescIndex&quot;)!</translation>
    </message>
    <message>
        <source>Der Kanal &quot;%1&quot; ist mit einem ungültigen Kanal verbunden (&quot;uCh_WD_WS_DescIndex&quot;)!</source>
        <translation>The channel &quot;%1&quot; is connected to an invalid channel (&quot;uCh_WD_WS_DescIndex&quot;)!</translation>
    </message>
    <message>
        <source>Der Kanal &quot;%1&quot; vom Typ Windrichtung ist nicht mit einer Windgeschwindigkeit verbunden (&quot;uCh_WD_WS_DescIndex&quot;)!</source>
        <translation>The channel &quot;%1&quot; of type wind direction is not connected to a wind speed (&quot;uCh_WD_WS_DescIndex&quot;)!</translation>
    </message>
    <message>
        <source>Der Kanal &quot;%1&quot; ist mit einem ungültigen Kanal verbunden (&quot;uChDescIndex&quot;)!</source>
        <translation>The channel &quot;%1&quot; is connected to an invalid channel (&quot;uChDescIndex&quot;)!</translation>
    </message>
    <message>
        <source>Die Umrechnung der Einheiten für den Kanal &quot;%1&quot; von &quot;%2&quot; nach &quot;%3&quot; ist nicht möglich!</source>
        <translation>The conversion of the units for the channel &quot;%1&quot; from &quot;%2&quot; to &quot;%3&quot; is not possible!</translation>
    </message>
    <message>
        <source>Der Kanal &quot;%1&quot; wird mit einer anderen Anzahl Stellen formatiert als der Basiskanal!</source>
        <translation>The channel &quot;%1&quot; is formatted with a different number of digits than the base channel!</translation>
    </message>
    <message>
        <source>Der Kanal &quot;%1&quot; wird mit einer anderen Anzahl Nachkommastellen formatiert als der Basiskanal!</source>
        <translation>The channel &quot;%1&quot; is formatted with a different number of decimal places than the base channel!</translation>
    </message>
    <message>
        <source>Der Kanal &quot;%1&quot; besitzt ein anderes &quot;aktiv&quot; Attribut als der Basiskanal!</source>
        <translation>The channel &quot;%1&quot; has a different &quot;active&quot; attribute than the base channel!</translation>
    </message>
    <message>
        <source>Der Kanal &quot;%1&quot; besitzt ein anderes &quot;Archivierung&quot; Attribut als der Basiskanal!</source>
        <translation>The channel &quot;%1&quot; has a different &quot;archiving&quot; attribute than the base channel!</translation>
    </message>
    <message>
        <source>Der Kanal &quot;%1&quot; besitzt keine Extremwerte!</source>
        <translation>The channel &quot;%1&quot; has no extreme values!</translation>
    </message>
    <message>
        <source>Die Timeouts aller Kanäle an COM1 &quot;%1ms&quot; ist länger als das kleinste Messintervall eines Kanals für COM1 &quot;%2ms&quot;</source>
        <translation>The timeouts of all channels on COM1 &quot;%1ms&quot; are longer than the smallest measuring interval of a channel for COM1 &quot;%2ms&quot;</translation>
    </message>
    <message>
        <source>Die Timeouts aller Kanäle an COM2 &quot;%1ms&quot; ist länger als das kleinste Messintervall eines Kanals für COM2 &quot;%2ms&quot;</source>
        <translation>The timeouts of all channels on COM2 &quot;%1ms&quot; are longer than the smallest measuring interval of a channel for COM2 &quot;%2ms&quot;</translation>
    </message>
    <message>
        <source>Das Archiv &quot;%1&quot; besitzt keine zu archivierenden Kanäle. Dies führt zu Fehlern mit dem Programm Lorix!</source>
        <translation>The archive &quot;%1&quot; has no channels to archive. This leads to errors with the program Lorix!</translation>
    </message>
    <message>
        <source>Die Einstellung für &quot;mm&quot; ist nicht kompatibel mit Lorix!</source>
        <translation>The setting for &quot;mm&quot; is not compatible with Lorix!</translation>
    </message>
</context>
</TS>
