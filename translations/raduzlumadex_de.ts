<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>CommandLine</name>
    <message>
        <location filename="../cli/main.cpp" line="+76"/>
        <source>PORT</source>
        <translation>ANSCHLUSS</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Write the data to FILE, replacing it only once the download is complete. Without it, or with -, the data goes to standard output.</source>
        <translation>Schreibt die Daten in DATEI und ersetzt sie erst, wenn die Übertragung vollständig ist. Ohne diese Option oder mit - gehen die Daten auf die Standardausgabe.</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+16"/>
        <location line="+4"/>
        <location line="+2"/>
        <source>FILE</source>
        <translation>DATEI</translation>
    </message>
    <message>
        <location line="-20"/>
        <source>Convert to the German convention: commas become semicolons, then full stops become commas.</source>
        <translation>In das deutsche Format umwandeln: Kommas werden zu Semikolons, danach Punkte zu Kommas.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Give up when no data has arrived after SECONDS (default: wait for ever).</source>
        <translation>Aufgeben, wenn nach SEKUNDEN keine Daten angekommen sind (Vorgabe: unbegrenzt warten).</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>SECONDS</source>
        <translation>SEKUNDEN</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Do not keep a copy of the download in the store of kept downloads.</source>
        <translation>Keine Kopie des Downloads in der Ablage aufbewahrter Downloads anlegen.</translation>
    </message>
    <message>
        <location filename="../cli/systemhelp_unix.cpp" line="+6"/>
        <source>The port to download from: a name as &apos;list&apos; shows it, a device path (such as a stable path below /dev/serial/by-id), or auto for the only USB or Bluetooth serial adapter present, waiting for one to be plugged in when there is none.</source>
        <translation>Der Anschluss, von dem heruntergeladen wird: ein Name, wie &apos;list&apos; ihn zeigt, ein Gerätepfad (etwa ein fester Pfad unter /dev/serial/by-id) oder auto für den einzigen vorhandenen seriellen USB- oder Bluetooth-Adapter; ist keiner vorhanden, wird gewartet, bis einer angeschlossen wird.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Ctrl-C, SIGTERM or SIGHUP</source>
        <translation>Strg-C, SIGTERM oder SIGHUP</translation>
    </message>
    <message>
        <location filename="../cli/main.cpp" line="+83"/>
        <source>No command given.</source>
        <translation>Kein Befehl angegeben.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>&apos;summary&apos; needs at least one FILE.</source>
        <translation>&apos;summary&apos; braucht mindestens eine DATEI.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Unerwartetes Argument &apos;%1&apos;.</translation>
    </message>
    <message>
        <location line="-81"/>
        <source>Downloads the stored results of a photovoltaic installation tester.

Commands:
  list       One line per serial port: name, device path, friendly name,
             VID:PID and stable path, separated by tabs; an unknown field is
             empty, control characters in a field are escaped (\t, \n, \xHH),
             and so are bytes of a name that are not UTF-8 (\xHH).
  download   Sends the tester its two commands and writes the reply, which
             ends at the first silence after data, unchanged.
  summary    For each FILE the summary of its table of records, then each
             failed record as its line stands in the file.
  report     The commissioning test report of the records of every FILE: a
             PDF (--pdf), an Excel workbook (--xlsx), or both, and a summary
             line per installation on standard error. Beside the tester&apos;s
             verdict it checks the insulation resistance against the minimum
             for its test voltage, the open-circuit voltage per module against
             the installation&apos;s median, the polarity, and missing values.
             The details file (--details) has one key = value per line:
               client, site, installer, inspector, instrument, serial,
               remarks (\n starts a new line), date (YYYY-MM-DD, default
               today), voc-tolerance (percent, default 5),
               insulation-minimum (MOhm, default by test voltage).

Every download is also kept, unchanged, in the store of kept downloads:
  %1
An incomplete download never replaces an existing FILE.

Exit status: 0 saved, 1 port not opened, 2 usage error (a details file
that is not one included), 3 no data within --wait, 4 output not written
or a FILE not read, 5 connection lost, 130 interrupted (%2), also while the
output waits for a reader.</source>
        <translation>Downloads the stored results of a photovoltaic installation tester.

Commands:
  list       One line per serial port: name, device path, friendly name,
             VID:PID and stable path, separated by tabs; an unknown field is
             empty, control characters in a field are escaped (\t, \n, \xHH),
             and so are bytes of a name that are not UTF-8 (\xHH).
  download   Sends the tester its two commands and writes the reply, which
             ends at the first silence after data, unchanged.
  summary    For each FILE the summary of its table of records, then each
             failed record as its line stands in the file.
  report     The commissioning test report of the records of every FILE: a
             PDF (--pdf), an Excel workbook (--xlsx), or both, and a summary
             line per installation on standard error. Beside the tester&apos;s
             verdict it checks the insulation resistance against the minimum
             for its test voltage, the open-circuit voltage per module against
             the installation&apos;s median, the polarity, and missing values.
             The details file (--details) has one key = value per line:
               client, site, installer, inspector, instrument, serial,
               remarks (\n starts a new line), date (YYYY-MM-DD, default
               today), voc-tolerance (percent, default 5),
               insulation-minimum (MOhm, default by test voltage).

Every download is also kept, unchanged, in the store of kept downloads:
  %1
An incomplete download never replaces an existing FILE.

Exit status: 0 saved, 1 port not opened, 2 usage error (a details file
that is not one included), 3 no data within --wait, 4 output not written
or a FILE not read, 5 connection lost, 130 interrupted (%2), also while the
output waits for a reader.</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>list | download --port PORT [--output FILE] [--german] [--wait SECONDS] [--no-keep] [--verbose] | summary FILE... | report FILE... [--pdf OUT.pdf] [--xlsx OUT.xlsx] [--details FILE.ini] [--language de|en]</source>
        <translation>list | download --port PORT [--output FILE] [--german] [--wait SECONDS] [--no-keep] [--verbose] | summary FILE... | report FILE... [--pdf OUT.pdf] [--xlsx OUT.xlsx] [--details FILE.ini] [--language de|en]</translation>
    </message>
    <message>
        <location line="+61"/>
        <source>&apos;download&apos; needs --port PORT.</source>
        <translation>&apos;download&apos; benötigt --port ANSCHLUSS.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Unknown command &apos;%1&apos;.</source>
        <translation>Unbekannter Befehl &apos;%1&apos;.</translation>
    </message>
    <message>
        <location line="+90"/>
        <source>--wait needs a number of seconds greater than 0 and below 2147483, not &apos;%1&apos;.</source>
        <translation>--wait benötigt eine Anzahl Sekunden größer als 0 und kleiner als 2147483, nicht &apos;%1&apos;.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Could not write to standard output: %1</source>
        <translation>Die Standardausgabe konnte nicht beschrieben werden: %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>A closed standard output will end the program without a message.</source>
        <translation>Eine geschlossene Standardausgabe beendet das Programm ohne Meldung.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Ctrl-C will end the program without writing anything: %1</source>
        <translation>Strg+C beendet das Programm, ohne etwas zu schreiben: %1</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Waiting for a USB or Bluetooth serial adapter to be plugged in...</source>
        <translation>Warte darauf, dass ein serieller USB- oder Bluetooth-Adapter angeschlossen wird...</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Interrupted while waiting for an adapter.</source>
        <translation>Beim Warten auf einen Adapter abgebrochen.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Several serial adapters are present; choose one with --port:</source>
        <translation>Mehrere serielle Adapter sind vorhanden; wählen Sie einen mit --port:</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>No USB or Bluetooth serial adapter was plugged in within %1 s.</source>
        <translation>Innerhalb von %1 s wurde kein serieller USB- oder Bluetooth-Adapter angeschlossen.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Using %1</source>
        <translation>Verwende %1</translation>
    </message>
    <message>
        <location filename="../cli/systemhelp_win.cpp" line="+7"/>
        <source>The port to download from: a COM port as &apos;list&apos; shows it, such as COM3, or auto for the only USB or Bluetooth serial adapter present, waiting for one to be plugged in when there is none.</source>
        <translation>Der Anschluss, von dem heruntergeladen wird: ein COM-Anschluss, wie &apos;list&apos; ihn zeigt, etwa COM3, oder auto für den einzigen vorhandenen seriellen USB- oder Bluetooth-Adapter; ist keiner vorhanden, wird gewartet, bis einer angeschlossen wird.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Ctrl-C, Ctrl-Break or closing the console</source>
        <translation>Strg-C, Strg-Pause oder Schließen der Konsole</translation>
    </message>
    <message>
        <location filename="../cli/main.cpp" line="-304"/>
        <source>Also show the serial layer&apos;s own diagnostic lines on standard error: each open and close of the port, and the system&apos;s error code of a failure.</source>
        <translation>Auch die eigenen Diagnosezeilen der seriellen Schicht auf der Standardfehlerausgabe zeigen: jedes Öffnen und Schließen des Anschlusses und den Fehlercode des Systems bei einem Fehler.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>report: write the test report as a PDF to FILE, replacing it only once it is complete.</source>
        <translation>report: das Prüfprotokoll als PDF in DATEI schreiben; eine vorhandene DATEI wird erst ersetzt, wenn es vollständig ist.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>report: write the records as an Excel workbook to FILE, replacing it only once it is complete.</source>
        <translation>report: die Datensätze als Excel-Arbeitsmappe in DATEI schreiben; eine vorhandene DATEI wird erst ersetzt, wenn sie vollständig ist.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>report: the job&apos;s details, from FILE (see the keys above).</source>
        <translation>report: die Angaben zum Auftrag aus DATEI (Schlüssel siehe oben).</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>report: the report&apos;s language, en (the default) or de; German numbers have a decimal comma.</source>
        <translation>report: die Sprache des Protokolls, en (Vorgabe) oder de; deutsche Zahlen haben ein Dezimalkomma.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>LANGUAGE</source>
        <translation>SPRACHE</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>list, download, summary or report</source>
        <translation>list, download, summary oder report</translation>
    </message>
    <message>
        <location line="+72"/>
        <source>&apos;%1&apos; takes no option --%2.</source>
        <translation>&apos;%1&apos; kennt keine Option --%2.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>&apos;report&apos; needs at least one FILE.</source>
        <translation>&apos;report&apos; braucht mindestens eine DATEI.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&apos;report&apos; needs --pdf FILE, --xlsx FILE or both.</source>
        <translation>&apos;report&apos; braucht --pdf DATEI, --xlsx DATEI oder beides.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>--language takes en or de, not &apos;%1&apos;.</source>
        <translation>--language nimmt en oder de, nicht &apos;%1&apos;.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>--pdf and --xlsx name the same file.</source>
        <translation>--pdf und --xlsx nennen dieselbe Datei.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The output %1 is also an input.</source>
        <translation>Die Ausgabe %1 ist auch eine Eingabe.</translation>
    </message>
</context>
<context>
    <name>ConsoleReport</name>
    <message>
        <location filename="../tools/testersim/consolereport.cpp" line="+51"/>
        <source>sent %1 of %2 bytes in %3 s (planned %4 s), longest unintended gap %5 ms</source>
        <translation>%1 von %2 Bytes in %3 s gesendet (geplant %4 s), längste ungewollte Lücke %5 ms</translation>
    </message>
    <message>
        <location line="+6"/>
        <source> after %1 bytes</source>
        <translation> nach %1 Bytes</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>; hung up as asked</source>
        <translation>; wie verlangt aufgelegt</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>; the program closed the line</source>
        <translation>; das Programm hat die Leitung geschlossen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>; stopped</source>
        <translation>; angehalten</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>; the simulator stalled for more than %1 ms: this transfer proves nothing</source>
        <translation>; der Simulator stockte länger als %1 ms: diese Übertragung beweist nichts</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>the program opened the line</source>
        <translation>das Programm hat die Leitung geöffnet</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>the line is closed</source>
        <translation>die Leitung ist geschlossen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>received %1</source>
        <translation>empfangen: %1</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>unexpected bytes: %1</source>
        <translation>unerwartete Bytes: %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>data request ignored: %1</source>
        <translation>Datenanforderung ignoriert: %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>line: %1, as the tester needs</source>
        <translation>Leitung: %1, wie das Prüfgerät sie braucht</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>line: %1, NOT as the tester needs: 9600 baud, 8 data bits, no parity, 1 stop bit, raw</source>
        <translation>Leitung: %1, NICHT wie das Prüfgerät sie braucht: 9600 Baud, 8 Datenbits, keine Parität, 1 Stoppbit, roh</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>sending %1 bytes</source>
        <translation>sende %1 Bytes</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>failed: %1</source>
        <translation>fehlgeschlagen: %1</translation>
    </message>
    <message>
        <location line="-32"/>
        <source>unexpected bytes: %1 and %2 more</source>
        <translation>unerwartete Bytes: %1 und %2 weitere</translation>
    </message>
</context>
<context>
    <name>DataFileWriter</name>
    <message>
        <location filename="../core/datafilewriter_win.cpp" line="+33"/>
        <source>The file is open in another program, such as a spreadsheet. Close it there and try again.</source>
        <translation>Die Datei ist in einem anderen Programm geöffnet, etwa einer Tabellenkalkulation. Schließen Sie sie dort und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <location line="+296"/>
        <source>System error %1</source>
        <translation>Systemfehler %1</translation>
    </message>
</context>
<context>
    <name>DialogLanguage</name>
    <message>
        <location filename="../gui/dialoglanguage.ui" line="+14"/>
        <source>Please choose a language</source>
        <translation>Bitte wählen Sie eine Sprache</translation>
    </message>
</context>
<context>
    <name>DownloadCommand</name>
    <message>
        <location filename="../cli/downloadcommand.cpp" line="+39"/>
        <source>Now initiate the download on the tester</source>
        <translation>Starten Sie jetzt die Übertragung am Prüfgerät</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>No data arrived within %1 s.</source>
        <translation>Innerhalb von %1 s sind keine Daten angekommen.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The connection to the tester was lost before any data arrived.</source>
        <translation>Die Verbindung zum Prüfgerät wurde unterbrochen, bevor Daten angekommen sind.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The connection to the tester was lost. The data received so far may be incomplete.</source>
        <translation>Die Verbindung zum Prüfgerät wurde unterbrochen. Die bisher empfangenen Daten sind möglicherweise unvollständig.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Interrupted before any data arrived.</source>
        <translation>Abgebrochen, bevor Daten angekommen sind.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Interrupted. The data received so far may be incomplete.</source>
        <translation>Abgebrochen. Die bisher empfangenen Daten sind möglicherweise unvollständig.</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Received %1 bytes in %2 s</source>
        <translation>%1 Bytes in %2 s empfangen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>No data received; nothing was written.</source>
        <translation>Keine Daten empfangen; nichts wurde geschrieben.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1; %2 was left as it was, since the download is incomplete.</source>
        <translation>%1; %2 blieb unverändert, da der Download unvollständig ist.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1; standard output did not take all of it.</source>
        <translation>%1; die Standardausgabe hat nicht alles aufgenommen.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1; nothing was written.</source>
        <translation>%1; nichts wurde geschrieben.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1; %2.</source>
        <translation>%1; %2.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The data received is kept in %1</source>
        <translation>Die empfangenen Daten sind aufbewahrt in %1</translation>
    </message>
    <message>
        <location line="+16"/>
        <location line="+19"/>
        <source>Could not write to standard output: %1</source>
        <translation>Die Standardausgabe konnte nicht beschrieben werden: %1</translation>
    </message>
    <message>
        <location line="-14"/>
        <location line="+21"/>
        <source>Could not write %1: %2</source>
        <translation>%1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <location line="-81"/>
        <source>Could not keep a copy of the download in %1: %2</source>
        <translation>Keine Kopie des Downloads in %1 möglich: %2</translation>
    </message>
    <message>
        <location line="+88"/>
        <source>written to standard output</source>
        <translation>auf die Standardausgabe geschrieben</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>saved to %1</source>
        <translation>in %1 gespeichert</translation>
    </message>
    <message>
        <location line="-62"/>
        <source>%1; interrupted before standard output took all of it.</source>
        <translation>%1; abgebrochen, bevor die Standardausgabe alles aufgenommen hatte.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1; interrupted before %2 took all of it.</source>
        <translation>%1; abgebrochen, bevor %2 alles aufgenommen hatte.</translation>
    </message>
    <message>
        <location line="-26"/>
        <source>Could not keep a copy of the download in %1: %2. A copy is kept instead in %3</source>
        <translation>Keine Kopie des Downloads in %1 möglich: %2. Eine Kopie ist stattdessen aufbewahrt in %3</translation>
    </message>
</context>
<context>
    <name>LineSettings</name>
    <message>
        <location filename="../tools/testersim/linesettings.cpp" line="+17"/>
        <source>no parity</source>
        <translation>keine Parität</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>even parity</source>
        <translation>gerade Parität</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>odd parity</source>
        <translation>ungerade Parität</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>mark parity</source>
        <translation>Mark-Parität</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>space parity</source>
        <translation>Space-Parität</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>unknown parity</source>
        <translation>unbekannte Parität</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>%1 baud</source>
        <translation>%1 Baud</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 data bits</source>
        <translation>%1 Datenbits</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>1 stop bit</source>
        <translation>1 Stoppbit</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 stop bits</source>
        <translation>%1 Stoppbits</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>RTS/CTS flow control</source>
        <translation>RTS/CTS-Flusssteuerung</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>XON/XOFF flow control</source>
        <translation>XON/XOFF-Flusssteuerung</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>not raw: %1</source>
        <translation>nicht roh: %1</translation>
    </message>
    <message>
        <location filename="../tools/testersim/pseudoterminal_unix.cpp" line="+261"/>
        <source>line by line (ICANON)</source>
        <translation>zeilenweise (ICANON)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>echo (ECHO)</source>
        <translation>Echo (ECHO)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>signal characters (ISIG)</source>
        <translation>Signalzeichen (ISIG)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>CR read as LF (ICRNL)</source>
        <translation>CR als LF gelesen (ICRNL)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>LF read as CR (INLCR)</source>
        <translation>LF als CR gelesen (INLCR)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>CR dropped (IGNCR)</source>
        <translation>CR verworfen (IGNCR)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>8th bit stripped (ISTRIP)</source>
        <translation>8. Bit entfernt (ISTRIP)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>parity marks (PARMRK)</source>
        <translation>Paritätsmarkierungen (PARMRK)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>output processing (OPOST)</source>
        <translation>Ausgabeverarbeitung (OPOST)</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../gui/mainwindow.ui" line="+14"/>
        <source>Raduz Lumadex</source>
        <translation>Raduz Lumadex</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Device Connection</source>
        <translation>Geräteverbindung</translation>
    </message>
    <message>
        <location line="+79"/>
        <source>Downloaded Output</source>
        <translation>Heruntergeladene Daten</translation>
    </message>
    <message>
        <location line="-17"/>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Download</source>
        <translation>Herunter&amp;laden</translation>
    </message>
    <message>
        <location line="+106"/>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Kept Downloads</source>
        <translation>&amp;Aufbewahrte Downloads</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>&amp;Tools</source>
        <translation>E&amp;xtras</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Country &amp;Settings</source>
        <translation>&amp;Ländereinstellungen</translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+71"/>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <location line="-59"/>
        <source>&amp;Open…</source>
        <translation>Ö&amp;ffnen…</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Opens a saved file of results in the Text and Table views</source>
        <translation>Öffnet eine gespeicherte Ergebnisdatei in den Ansichten Text und Tabelle</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Quits the application</source>
        <translation>Beendet das Programm</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Opens the folder in which every download is kept</source>
        <translation>Öffnet den Ordner, in dem jeder Download aufbewahrt wird</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Refresh Ports</source>
        <translation>&amp;Anschlüsse aktualisieren</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&amp;Other Port…</source>
        <translation>A&amp;nderer Anschluss…</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&amp;Change Language...</source>
        <translation>&amp;Sprache ändern...</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>&amp;Convert CSV Data</source>
        <translation>CSV-Daten &amp;umwandeln</translation>
    </message>
    <message>
        <location line="-40"/>
        <source>Refreshes the list of COM ports</source>
        <translation>Liest die Liste der seriellen Anschlüsse neu ein</translation>
    </message>
    <message>
        <location line="-11"/>
        <source>Show &amp;all downloads</source>
        <translation>&amp;Alle Downloads anzeigen</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Uses a port given by its device path</source>
        <translation>Verwendet einen Anschluss, der über seinen Gerätepfad angegeben wird</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Shows version information about Raduz Lumadex</source>
        <translation>Zeigt die Versionsinformationen zu Raduz Lumadex</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Change the language used in this application</source>
        <translation>Ändert die Sprache dieses Programms</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Shows documentation</source>
        <translation>Zeigt die Dokumentation</translation>
    </message>
    <message>
        <location filename="../gui/mainwindow.cpp" line="+77"/>
        <source>The records appear here as a table after a download or when a file is opened.</source>
        <translation>Die Datensätze erscheinen hier als Tabelle nach einem Herunterladen oder wenn eine Datei geöffnet wird.</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Please select a port and connect your device</source>
        <translation>Bitte wählen Sie einen Anschluss und schließen Sie Ihr Gerät an</translation>
    </message>
    <message>
        <location line="+178"/>
        <source>Download of %1</source>
        <translation>Download vom %1</translation>
    </message>
    <message>
        <location line="+250"/>
        <source>The language will be changed next time Raduz Lumadex is started.</source>
        <translation>Die Sprache wird beim nächsten Start von Raduz Lumadex geändert.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Would you like to restart now?</source>
        <translation>Möchten Sie das Programm jetzt neu starten?</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>The help page could not be found.</source>
        <translation>Die Hilfeseite wurde nicht gefunden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>It was looked for in: %1</source>
        <translation>Gesucht wurde in: %1</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Raduz Lumadex

 %1
</source>
        <comment>The %1 is replaced with the version number so please don&apos;t remove it!</comment>
        <translation>Raduz Lumadex

 %1
</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Added &quot;%1&quot;. %2</source>
        <translation>„%1“ hinzugefügt. %2</translation>
    </message>
    <message>
        <location line="-381"/>
        <source>Now initiate the download on the tester</source>
        <translation>Starten Sie jetzt die Übertragung am Prüfgerät</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>The table is built when the download has ended.</source>
        <translation>Die Tabelle entsteht, wenn das Herunterladen beendet ist.</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Downloading...</source>
        <translation>Übertragung läuft...</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>The connection to the tester was lost.</source>
        <translation>Die Verbindung zum Prüfgerät wurde unterbrochen.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The data received so far may be incomplete.</source>
        <translation>Die bisher empfangenen Daten sind möglicherweise unvollständig.</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>No data has been received.</source>
        <translation>Es wurden keine Daten empfangen.</translation>
    </message>
    <message>
        <location filename="../gui/filesaver.cpp" line="+21"/>
        <location filename="../gui/resultsfile.cpp" line="+20"/>
        <source>Comma Separated Value files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <location line="+3"/>
        <location filename="../gui/resultsfile.cpp" line="+1"/>
        <source>Text files (*.txt)</source>
        <translation>Textdateien (*.txt)</translation>
    </message>
    <message>
        <location filename="../gui/resultsfile.cpp" line="+1"/>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Open a file of results</source>
        <translation>Ergebnisdatei öffnen</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+18"/>
        <source>Could not open &quot;%1&quot;.</source>
        <translation>&quot;%1&quot; konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <location line="-12"/>
        <source>&quot;%1&quot; is %2 MiB large.</source>
        <translation>&quot;%1&quot; ist %2 MiB groß.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Opening it takes a while and several times as much memory. Open it anyway?</source>
        <translation>Das Öffnen dauert eine Weile und braucht ein Mehrfaches an Arbeitsspeicher. Trotzdem öffnen?</translation>
    </message>
    <message>
        <location filename="../gui/mainwindow.cpp" line="+135"/>
        <source>Opened &quot;%1&quot;</source>
        <translation>&quot;%1&quot; geöffnet</translation>
    </message>
    <message>
        <location filename="../gui/filesaver.cpp" line="+1"/>
        <source>All files (*.*)</source>
        <translation>Alle Dateien (*.*)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>results-%1.csv</source>
        <comment>Proposed name of a first saved file; %1 is the date</comment>
        <translation>Messergebnisse-%1.csv</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Save downloaded data to file</source>
        <translation>Heruntergeladene Daten in Datei speichern</translation>
    </message>
    <message>
        <location filename="../gui/mainwindow.cpp" line="-86"/>
        <source>The reply did not end with a complete line; it may be incomplete.</source>
        <translation>Die Antwort endete mitten in einer Zeile; sie ist vielleicht unvollständig.</translation>
    </message>
    <message>
        <location filename="../gui/filesaver.cpp" line="+45"/>
        <source>Would you like to convert the data to German format?</source>
        <translation>Möchten Sie die Daten in das deutsche Format umwandeln?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Decimal points will be replaced by commas and the commas separating fields will be replaced by semi-colons.</source>
        <translation>Dezimalpunkte werden durch Kommas ersetzt und die Kommas zwischen den Feldern durch Semikolons.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>&quot;%1&quot; already exists. Do you want to replace it?</source>
        <translation>„%1“ ist bereits vorhanden. Möchten Sie die Datei ersetzen?</translation>
    </message>
    <message>
        <location filename="../gui/mainwindow.cpp" line="+11"/>
        <source>No application could open &quot;%1&quot;.</source>
        <translation>Kein Programm konnte „%1“ öffnen.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open the file from the file manager, or choose an application for this file type in the desktop&apos;s settings.</source>
        <translation>Öffnen Sie die Datei in der Dateiverwaltung, oder wählen Sie in den Einstellungen der Arbeitsumgebung ein Programm für diesen Dateityp.</translation>
    </message>
    <message>
        <location filename="../core/openfailure.cpp" line="+16"/>
        <source>Failed to connect. Please check the device is connected and switched on</source>
        <translation>Verbindung fehlgeschlagen. Bitte prüfen Sie, ob das Gerät angeschlossen und eingeschaltet ist</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>No port is selected. Connect the tester&apos;s adapter and refresh the list of ports.</source>
        <translation>Kein Anschluss ausgewählt. Schließen Sie den Adapter des Prüfgeräts an und aktualisieren Sie die Liste der Anschlüsse.</translation>
    </message>
    <message>
        <location filename="../core/openfailure_unix.cpp" line="+11"/>
        <source>You are not allowed to use the port %1: its permissions (%2) give no group read and write access, so joining a group does not help. An administrator must grant access to it, for example with a udev rule.</source>
        <translation>Sie dürfen den Anschluss %1 nicht verwenden: Seine Zugriffsrechte (%2) geben keiner Gruppe Lese- und Schreibzugriff, daher hilft der Beitritt zu einer Gruppe nicht. Ein Administrator muss den Zugriff freigeben, zum Beispiel mit einer udev-Regel.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>You are not allowed to use the port %1. Your user account must belong to the group &quot;%2&quot; that owns it; add it to that group, then log out and log in again.</source>
        <translation>Sie dürfen den Anschluss %1 nicht verwenden. Ihr Benutzerkonto muss der Gruppe „%2“ angehören, der er gehört; fügen Sie es dieser Gruppe hinzu, melden Sie sich dann ab und wieder an.</translation>
    </message>
    <message>
        <location filename="../core/openfailure.cpp" line="+7"/>
        <source>The port %1 is being used by another program. Close that program and try again.</source>
        <translation>Der Anschluss %1 wird von einem anderen Programm verwendet. Schließen Sie dieses Programm und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <location filename="../core/openfailure_unix.cpp" line="+8"/>
        <source>The port %1 is not there. Check that the adapter is plugged in, then refresh the list of ports.</source>
        <translation>Den Anschluss %1 gibt es nicht. Prüfen Sie, ob der Adapter eingesteckt ist, und aktualisieren Sie dann die Liste der Anschlüsse.</translation>
    </message>
    <message>
        <location filename="../core/openfailure.cpp" line="+8"/>
        <source>The system could not open the port %1 (error %2).</source>
        <translation>Das System konnte den Anschluss %1 nicht öffnen (Fehler %2).</translation>
    </message>
    <message>
        <location filename="../gui/mainwindow.cpp" line="+91"/>
        <source>The download is kept in %1</source>
        <translation>Der Download ist aufbewahrt in %1</translation>
    </message>
    <message>
        <location filename="../gui/keptdownloadsmenu.cpp" line="+44"/>
        <source>No downloads kept yet</source>
        <translation>Noch keine Downloads aufbewahrt</translation>
    </message>
    <message>
        <location filename="../gui/portchooser.cpp" line="+85"/>
        <source>Plugged in: %1</source>
        <translation>Angeschlossen: %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Unplugged: %1</source>
        <translation>Entfernt: %1</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>VID:PID %1</source>
        <translation>VID:PID %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Serial number: %1</source>
        <translation>Seriennummer: %1</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>Other Port</source>
        <translation>Anderer Anschluss</translation>
    </message>
    <message>
        <location filename="../core/typedport_unix.cpp" line="+8"/>
        <source>Device path of the port, for example a path below
/dev/serial/by-id or the tester simulator&apos;s link:</source>
        <translation>Gerätepfad des Anschlusses, zum Beispiel ein Pfad unter
/dev/serial/by-id oder die Verknüpfung des Prüfgeräte-Simulators:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Please enter the full path of the device.</source>
        <translation>Bitte geben Sie den vollständigen Pfad des Geräts ein.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>It begins with /, for example /dev/ttyUSB0.</source>
        <translation>Er beginnt mit /, zum Beispiel /dev/ttyUSB0.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>There is no device at %1.</source>
        <translation>Unter %1 gibt es kein Gerät.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Check that the adapter is plugged in and the path is spelt right.</source>
        <translation>Prüfen Sie, ob der Adapter angeschlossen und der Pfad richtig geschrieben ist.</translation>
    </message>
    <message>
        <location filename="../core/openfailure_win.cpp" line="+9"/>
        <source>Windows does not let your user account use the port %1. An administrator must grant access to it.</source>
        <translation>Windows lässt Ihr Benutzerkonto den Anschluss %1 nicht verwenden. Ein Administrator muss Ihnen den Zugriff darauf gewähren.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The port %1 is not there. Check that the adapter is plugged in and that its driver is installed: the Device Manager lists the adapter under &quot;Ports (COM &amp; LPT)&quot; once it is. Then refresh the list of ports.</source>
        <translation>Den Anschluss %1 gibt es nicht. Prüfen Sie, ob der Adapter eingesteckt und sein Treiber installiert ist: Dann führt der Geräte-Manager den Adapter unter „Anschlüsse (COM &amp; LPT)“ auf. Aktualisieren Sie danach die Liste der Anschlüsse.</translation>
    </message>
    <message>
        <location filename="../core/typedport_win.cpp" line="+28"/>
        <source>Name of the port, for example COM7:</source>
        <translation>Name des Anschlusses, zum Beispiel COM7:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Please enter the name of a COM port.</source>
        <translation>Bitte geben Sie den Namen eines COM-Anschlusses ein.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>It begins with COM, for example COM7.</source>
        <translation>Er beginnt mit COM, zum Beispiel COM7.</translation>
    </message>
    <message>
        <location filename="../gui/mainwindow.ui" line="-201"/>
        <source>Te&amp;xt</source>
        <translation>&amp;Text</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Ta&amp;ble</source>
        <translation>Ta&amp;belle</translation>
    </message>
    <message>
        <location filename="../gui/mainwindow.cpp" line="+87"/>
        <source>About %1</source>
        <comment>Title of the About box; %1 is the program&apos;s name</comment>
        <translation>Über %1</translation>
    </message>
    <message>
        <location filename="../core/openfailure.cpp" line="-26"/>
        <source>Failed to connect.</source>
        <translation>Verbindung fehlgeschlagen.</translation>
    </message>
    <message>
        <location filename="../gui/mainwindow.cpp" line="-471"/>
        <source>Connect your device, then click Download</source>
        <translation>Schließen Sie Ihr Gerät an und klicken Sie dann auf Herunterladen</translation>
    </message>
    <message>
        <location line="+77"/>
        <source>Quit and lose the download?</source>
        <translation>Beenden und den Download verlieren?</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Start a new download and lose the one shown?</source>
        <translation>Einen neuen Download beginnen und den angezeigten verlieren?</translation>
    </message>
    <message>
        <location line="+220"/>
        <source>File successfully saved to %1</source>
        <translation>Datei erfolgreich gespeichert in %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Saved to %1 in the German format: decimal commas, fields separated by semicolons</source>
        <translation>Gespeichert in %1 im deutschen Format: Dezimalkommas, Felder durch Semikolons getrennt</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Saved to %1 with decimal points, fields separated by commas</source>
        <translation>Gespeichert in %1 mit Dezimalpunkten, Felder durch Kommas getrennt</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>&amp;Open in Spreadsheet</source>
        <translation>In Tabellenkalkulation ö&amp;ffnen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Open File</source>
        <translation>Datei ö&amp;ffnen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Opens %1 in the program the desktop has for it</source>
        <translation>Öffnet %1 mit dem Programm, das der Desktop dafür vorsieht</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Open the file and lose the download shown?</source>
        <translation>Die Datei öffnen und den angezeigten Download verlieren?</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>The download could not be kept in %1 (%2); it is kept in %3</source>
        <translation>Der Download konnte nicht in %1 aufbewahrt werden (%2); er ist aufbewahrt in %3</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The download could not be kept in %1: %2. Save it before quitting.</source>
        <translation>Der Download konnte nicht in %1 aufbewahrt werden: %2. Speichern Sie ihn vor dem Beenden.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>The download is not saved, and no folder could keep a copy of it.</source>
        <translation>Der Download ist nicht gespeichert, und kein Ordner konnte eine Kopie davon aufnehmen.</translation>
    </message>
    <message>
        <location filename="../gui/filesaver.cpp" line="-32"/>
        <source>The file could not be written.</source>
        <translation>Die Datei konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The data was not saved to &quot;%1&quot;. Choose another folder or name; the data stays in the window.</source>
        <comment>%1 is the file&apos;s path</comment>
        <translation>Die Daten wurden nicht in „%1“ gespeichert. Wählen Sie einen anderen Ordner oder Namen; die Daten bleiben im Fenster.</translation>
    </message>
    <message>
        <location filename="../gui/keptdownloadsmenu.cpp" line="+13"/>
        <source>No file manager could be opened; the downloads are kept in %1</source>
        <translation>Es ließ sich kein Dateimanager öffnen; die Downloads sind aufbewahrt in %1</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>%1 %2 from %3</source>
        <comment>A kept download: its date, time and port</comment>
        <translation>%1 %2 von %3</translation>
    </message>
    <message>
        <location filename="../gui/portchooser.cpp" line="-64"/>
        <source>No adapter found — plug in the tester&apos;s USB cable</source>
        <translation>Kein Adapter gefunden – stecken Sie das USB-Kabel des Prüfgeräts ein</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Choose the tester&apos;s adapter</source>
        <translation>Wählen Sie den Adapter des Prüfgeräts</translation>
    </message>
</context>
<context>
    <name>OutputView</name>
    <message>
        <location filename="../gui/outputview.cpp" line="+456"/>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Select All</source>
        <translation>Alles auswählen</translation>
    </message>
</context>
<context>
    <name>PortEnumeration</name>
    <message>
        <location filename="../serial/portenumeration_unix.cpp" line="+267"/>
        <source>Bluetooth serial</source>
        <translation>Serieller Bluetooth-Anschluss</translation>
    </message>
</context>
<context>
    <name>ProgressMeter</name>
    <message>
        <location filename="../cli/progressmeter.cpp" line="+18"/>
        <source>%1 bytes received, %2</source>
        <translation>%1 Bytes empfangen, %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 bytes received, %2 bytes/s, %3</source>
        <translation>%1 Bytes empfangen, %2 Bytes/s, %3</translation>
    </message>
</context>
<context>
    <name>Quantities</name>
    <message>
        <location filename="../core/quantity.cpp" line="+338"/>
        <source>No</source>
        <comment>column title: the record&apos;s number</comment>
        <translation>Nr.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Date</source>
        <comment>column title</comment>
        <translation>Datum</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Time</source>
        <comment>column title</comment>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Installation</source>
        <comment>column title</comment>
        <translation>Anlage</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>String</source>
        <comment>column title: a string of PV modules</comment>
        <translation>String</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Modules</source>
        <comment>column title: modules per string</comment>
        <translation>Module</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Voc</source>
        <comment>column title: open-circuit voltage</comment>
        <translation>Uoc</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Isc</source>
        <comment>column title: short-circuit current</comment>
        <translation>Isc</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Riso+</source>
        <comment>column title: insulation resistance plus to earth</comment>
        <translation>Riso+</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Riso−</source>
        <comment>column title: insulation resistance minus to earth</comment>
        <translation>Riso−</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Riso</source>
        <comment>column title: insulation resistance</comment>
        <translation>Riso</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Utest</source>
        <comment>column title: insulation test voltage</comment>
        <translation>UPrüf</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Rpe</source>
        <comment>column title: protective-earth continuity</comment>
        <translation>RPE</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Irr</source>
        <comment>column title: irradiance</comment>
        <translation>Einstr.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Tcell</source>
        <comment>column title: cell temperature</comment>
        <translation>TZelle</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>record number</source>
        <translation>Datensatznummer</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>installation</source>
        <translation>Anlage</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>string</source>
        <translation>String</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>modules per string</source>
        <translation>Module je String</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>open-circuit voltage</source>
        <translation>Leerlaufspannung</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>short-circuit current</source>
        <translation>Kurzschlussstrom</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>insulation resistance plus to earth</source>
        <translation>Isolationswiderstand Plus gegen Erde</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>insulation resistance minus to earth</source>
        <translation>Isolationswiderstand Minus gegen Erde</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>insulation resistance</source>
        <translation>Isolationswiderstand</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>insulation test voltage</source>
        <translation>Isolationsprüfspannung</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>protective-earth continuity</source>
        <translation>Durchgängigkeit des Schutzleiters</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>irradiance</source>
        <translation>Einstrahlung</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>cell temperature</source>
        <translation>Zelltemperatur</translation>
    </message>
</context>
<context>
    <name>ReportActions</name>
    <message>
        <location filename="../gui/reportactions.cpp" line="+21"/>
        <source>&amp;Add File…</source>
        <translation>Datei &amp;hinzufügen…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Create &amp;Report…</source>
        <translation>Bericht &amp;erstellen…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Export to Excel…</source>
        <translation>Nach Excel e&amp;xportieren…</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Adds a file to what is shown, so that the report includes the records of both</source>
        <translation>Fügt dem Angezeigten eine Datei hinzu, sodass der Bericht die Datensätze beider enthält</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Writes the customer&apos;s test report of what is shown as a PDF</source>
        <translation>Schreibt das Prüfprotokoll für den Kunden zum Angezeigten als PDF</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Writes the records of what is shown as an Excel workbook</source>
        <translation>Schreibt die Datensätze des Angezeigten als Excel-Arbeitsmappe</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>The report will include %1, %2.</source>
        <translation>Der Bericht umfasst: %1, %2.</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n files</source>
        <translation>
            <numerusform>%n Datei</numerusform>
            <numerusform>%n Dateien</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+0"/>
        <source>%n records</source>
        <translation>
            <numerusform>%n Datensatz</numerusform>
            <numerusform>%n Datensätze</numerusform>
        </translation>
    </message>
    <message>
        <location line="+38"/>
        <source>The file &quot;%1&quot; could not be written.</source>
        <translation>Die Datei „%1“ konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Export to Excel</source>
        <translation>Nach Excel exportieren</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Excel workbooks (*.xlsx)</source>
        <translation>Excel-Arbeitsmappen (*.xlsx)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>records-%1.xlsx</source>
        <comment>Proposed name of a workbook; %1 is the date</comment>
        <translation>messwerte-%1.xlsx</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The workbook could not be made.</source>
        <translation>Die Arbeitsmappe konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Exported to &quot;%1&quot;</source>
        <translation>Nach „%1“ exportiert</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Save Report</source>
        <translation>Bericht speichern</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>PDF documents (*.pdf)</source>
        <translation>PDF-Dokumente (*.pdf)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>report-%1.pdf</source>
        <comment>Proposed name of a report; %1 is the date</comment>
        <translation>pruefbericht-%1.pdf</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Report saved to &quot;%1&quot;</source>
        <translation>Bericht in „%1“ gespeichert</translation>
    </message>
</context>
<context>
    <name>ReportCommand</name>
    <message>
        <location filename="../cli/reportcommand.cpp" line="+29"/>
        <location line="+5"/>
        <source>Could not read %1: %2</source>
        <translation>%1 konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+17"/>
        <location line="+44"/>
        <source>Could not write %1: %2</source>
        <translation>%1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <location line="-31"/>
        <source>The details file %1 is not one: %2</source>
        <translation>Die Angabendatei %1 ist fehlerhaft: %2</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>The files hold no table of records.</source>
        <translation>Die Dateien enthalten keine Tabelle von Datensätzen.</translation>
    </message>
</context>
<context>
    <name>ReportDetailsFile</name>
    <message>
        <location filename="../cli/reportdetailsfile.cpp" line="+47"/>
        <source>line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>only a [report] section is known, not %1</source>
        <translation>nur ein Abschnitt [report] ist bekannt, nicht %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>not a line of the form key = value</source>
        <translation>keine Zeile der Form Schlüssel = Wert</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>the date must be written as YYYY-MM-DD, not &apos;%1&apos;</source>
        <translation>das Datum muss als JJJJ-MM-TT geschrieben sein, nicht &apos;%1&apos;</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>voc-tolerance must be a percentage above 0, not &apos;%1&apos;</source>
        <translation>voc-tolerance muss ein Prozentwert über 0 sein, nicht &apos;%1&apos;</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>insulation-minimum must be a number of megaohms above 0, not &apos;%1&apos;</source>
        <translation>insulation-minimum muss eine Zahl von Megaohm über 0 sein, nicht &apos;%1&apos;</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>unknown key &apos;%1&apos;; the keys are: %2</source>
        <translation>unbekannter Schlüssel &apos;%1&apos;; die Schlüssel sind: %2</translation>
    </message>
</context>
<context>
    <name>ReportDialog</name>
    <message>
        <location filename="../gui/reportdialog.cpp" line="+32"/>
        <source>Create Report</source>
        <translation>Bericht erstellen</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The site&apos;s address, or one of the installations the data names</source>
        <translation>Die Anschrift der Anlage oder eine der Anlagen, die die Daten nennen</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Left empty, the instrument the tester&apos;s notes name is reported</source>
        <translation>Leer gelassen, wird das Messgerät aus den Notizen des Prüfgeräts angegeben</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Details</source>
        <translation>Angaben</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Client:</source>
        <translation>&amp;Auftraggeber:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Site:</source>
        <translation>An&amp;lage:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Installer&apos;s c&amp;ompany:</source>
        <translation>&amp;Errichterfirma:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>I&amp;nspector:</source>
        <translation>&amp;Prüfer:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ins&amp;trument:</source>
        <translation>&amp;Messgerät:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Remarks:</source>
        <translation>Bemer&amp;kungen:</translation>
    </message>
    <message>
        <location line="+8"/>
        <source> %</source>
        <translation> %</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>How far a string&apos;s open-circuit voltage per module may stray from the installation&apos;s median</source>
        <translation>Wie weit die Leerlaufspannung je Modul eines Strangs vom Median der Anlage abweichen darf</translation>
    </message>
    <message>
        <location line="+7"/>
        <source> MΩ</source>
        <translation> MΩ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>By test voltage</source>
        <translation>Nach Prüfspannung</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>By test voltage: 0.5 MΩ at 250 V, 1 MΩ at 500 V and 1000 V</source>
        <translation>Nach Prüfspannung: 0,5 MΩ bei 250 V, 1 MΩ bei 500 V und 1000 V</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Checks</source>
        <translation>Kontrollen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Voc tolerance per module:</source>
        <translation>&amp;Voc-Toleranz je Modul:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Insulation minimum:</source>
        <translation>Mindest-&amp;Isolationswiderstand:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;PDF report</source>
        <translation>P&amp;DF-Bericht</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Excel workbook</source>
        <translation>E&amp;xcel-Arbeitsmappe</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Write</source>
        <translation>Schreiben</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Create</source>
        <translation>Erstellen</translation>
    </message>
</context>
<context>
    <name>ReportPdf</name>
    <message>
        <location filename="../core/reportpdf.cpp" line="+127"/>
        <source>PV commissioning test report</source>
        <translation>Prüfprotokoll PV-Anlage</translation>
    </message>
    <message numerus="yes">
        <location line="+16"/>
        <source>%n installations</source>
        <translation>
            <numerusform>%n Anlage</numerusform>
            <numerusform>%n Anlagen</numerusform>
        </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Report date: %1</source>
        <translation>Datum des Protokolls: %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>serial number %1</source>
        <translation>Seriennummer %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>firmware %1</source>
        <translation>Firmware %1</translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%1 (%n records)</source>
        <translation>
            <numerusform>%1 (%n Datensatz)</numerusform>
            <numerusform>%1 (%n Datensätze)</numerusform>
        </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Client</source>
        <translation>Auftraggeber</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Site address</source>
        <translation>Anschrift der Anlage</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Installer</source>
        <translation>Errichter</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+135"/>
        <source>Inspector</source>
        <translation>Prüfer</translation>
    </message>
    <message>
        <location line="-134"/>
        <source>Instrument</source>
        <translation>Prüfgerät</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Installations</source>
        <translation>Anlagen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Test dates</source>
        <translation>Prüfdatum</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Report date</source>
        <translation>Datum des Protokolls</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Data</source>
        <translation>Daten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Remarks</source>
        <translation>Bemerkungen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Summary</source>
        <translation>Zusammenfassung</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+36"/>
        <source>Installation</source>
        <translation>Anlage</translation>
    </message>
    <message>
        <location line="-35"/>
        <source>Strings tested</source>
        <translation>Strings geprüft</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Passed</source>
        <translation>Bestanden</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+1"/>
        <source>by the tester</source>
        <translation>laut Prüfgerät</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Failed</source>
        <translation>Nicht bestanden</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>To check</source>
        <translation>Zu prüfen</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+1"/>
        <source>by the checks</source>
        <translation>laut Kontrollen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Incomplete</source>
        <translation>Unvollständig</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>All installations</source>
        <translation>Alle Anlagen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Findings</source>
        <translation>Befunde</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No findings: the tester passed every record, and each record meets every check.</source>
        <translation>Keine Befunde: Das Prüfgerät hat jeden Datensatz bestanden, und jeder Datensatz erfüllt alle Kontrollen.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No findings.</source>
        <translation>Keine Befunde.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reasons</source>
        <translation>Gründe</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Findings (continued)</source>
        <translation>Befunde (Fortsetzung)</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Tester</source>
        <translation>Prüfgerät</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Checks</source>
        <translation>Kontrollen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Installation %1</source>
        <translation>Anlage %1</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n strings tested</source>
        <translation>
            <numerusform>%n String geprüft</numerusform>
            <numerusform>%n Strings geprüft</numerusform>
        </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>tested %1</source>
        <translation>Prüfung %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>median open-circuit voltage per module %1 V</source>
        <translation>Median der Leerlaufspannung je Modul %1 V</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Installation %1 (continued)</source>
        <translation>Anlage %1 (Fortsetzung)</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Data and columns understood</source>
        <translation>Daten und erkannte Spalten</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Notes in the file: %1</source>
        <translation>Notizen in der Datei: %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+1"/>
        <source>Signature</source>
        <translation>Unterschrift</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Place and date</source>
        <translation>Ort und Datum</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
</context>
<context>
    <name>ReportText</name>
    <message>
        <location filename="../core/reporttext.cpp" line="+60"/>
        <source>%1 to %2</source>
        <comment>a range of dates</comment>
        <translation>%1 bis %2</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>failed by the tester</source>
        <translation>vom Prüfgerät nicht bestanden</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 missing</source>
        <translation>%1 fehlt</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>reversed polarity: open-circuit voltage %1 V</source>
        <translation>Verpolung: Leerlaufspannung %1 V</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>open-circuit voltage per module %1 V is %2 % off the installation&apos;s median of %3 V (tolerance %4 %)</source>
        <translation>Leerlaufspannung je Modul %1 V weicht um %2 % vom Median der Anlage (%3 V) ab (Toleranz %4 %)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>%1 %2 MΩ is below the set minimum of %3 MΩ</source>
        <translation>%1 %2 MΩ liegt unter dem eingestellten Mindestwert von %3 MΩ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 %2 MΩ is below the minimum of %3 MΩ (test voltage unknown)</source>
        <translation>%1 %2 MΩ liegt unter dem Mindestwert von %3 MΩ (Prüfspannung unbekannt)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 %2 MΩ is below the minimum of %3 MΩ for a test at %4 V (no test voltage given; system voltage Voc × 1.25 = %5 V)</source>
        <translation>%1 %2 MΩ liegt unter dem Mindestwert von %3 MΩ für eine Prüfung mit %4 V (keine Prüfspannung angegeben; Systemspannung Uoc × 1,25 = %5 V)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 %2 MΩ is below the minimum of %3 MΩ for a test at %4 V</source>
        <translation>%1 %2 MΩ liegt unter dem Mindestwert von %3 MΩ für eine Prüfung mit %4 V</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>passed</source>
        <translation>bestanden</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>failed</source>
        <translation>nicht bestanden</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>to check</source>
        <translation>zu prüfen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>incomplete</source>
        <translation>unvollständig</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>no verdict</source>
        <translation>ohne Bewertung</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>not met</source>
        <comment>checks&apos; result</comment>
        <translation>nicht erfüllt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>to check</source>
        <comment>checks&apos; result</comment>
        <translation>zu prüfen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>incomplete</source>
        <comment>checks&apos; result</comment>
        <translation>unvollständig</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>OK</source>
        <comment>checks&apos; result</comment>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>(no installation name)</source>
        <translation>(Anlage ohne Namen)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1: %2: %3, %4, %5, %6</source>
        <comment>installation: strings tested: passed, failed, to check, incomplete</comment>
        <translation>%1: %2: %3, %4, %5, %6</translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%n strings tested</source>
        <translation>
            <numerusform>%n String geprüft</numerusform>
            <numerusform>%n Strings geprüft</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n passed</source>
        <translation>
            <numerusform>%n bestanden</numerusform>
            <numerusform>%n bestanden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+0"/>
        <source>%n failed</source>
        <translation>
            <numerusform>%n nicht bestanden</numerusform>
            <numerusform>%n nicht bestanden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n to check</source>
        <translation>
            <numerusform>%n zu prüfen</numerusform>
            <numerusform>%n zu prüfen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n incomplete</source>
        <translation>
            <numerusform>%n unvollständig</numerusform>
            <numerusform>%n unvollständig</numerusform>
        </translation>
    </message>
    <message>
        <location line="+18"/>
        <source>%1 as the tester&apos;s verdict</source>
        <translation>%1 als Bewertung des Prüfgeräts</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 as %2</source>
        <comment>column header as quantity</comment>
        <translation>%1 als %2</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>No table of records.</source>
        <translation>Keine Tabelle von Datensätzen.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No column understood; the records are shown as they stand, without checks.</source>
        <translation>Keine Spalte erkannt; die Datensätze werden unverändert gezeigt, ohne Prüfungen.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Understood: %1.</source>
        <translation>Erkannt: %1.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Shown as they stand: %1.</source>
        <translation>Unverändert gezeigt: %1.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>No column of the data was understood: the records are shown as they stand, without checks.</source>
        <translation>Keine Spalte der Daten wurde erkannt: Die Datensätze werden unverändert gezeigt, ohne Kontrollen.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>at least %1 MΩ, as set for this report</source>
        <translation>mindestens %1 MΩ, für dieses Protokoll eingestellt</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 V: %2 MΩ</source>
        <comment>test voltage: minimum</comment>
        <translation>%1 V: %2 MΩ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1, after IEC 62446-1; without a test voltage the row that Voc × 1.25 falls into</source>
        <translation>%1, nach IEC 62446-1; ohne Prüfspannung die Zeile, in die Uoc × 1,25 fällt</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Beside the tester&apos;s verdict, each record is checked: the insulation resistance against the minimum for its test voltage (%1); the open-circuit voltage per module against the installation&apos;s median (within %2 % either way); a negative open-circuit voltage as reversed polarity; and that the open-circuit voltage, the short-circuit current and the insulation resistance are there. A string the tester passed that does not meet a check is marked &quot;to check&quot;; it is not counted as failed.</source>
        <translation>Neben der Bewertung des Prüfgeräts wird jeder Datensatz kontrolliert: der Isolationswiderstand gegen den Mindestwert für seine Prüfspannung (%1); die Leerlaufspannung je Modul gegen den Median der Anlage (höchstens %2 % Abweichung nach oben oder unten); eine negative Leerlaufspannung als Verpolung; und ob Leerlaufspannung, Kurzschlussstrom und Isolationswiderstand vorhanden sind. Ein String, den das Prüfgerät bestanden hat, der aber eine Kontrolle nicht erfüllt, ist als „zu prüfen“ markiert; er zählt nicht als nicht bestanden.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The data has no column for: %1. These were not checked.</source>
        <translation>Die Daten haben keine Spalte für: %1. Diese Werte wurden nicht kontrolliert.</translation>
    </message>
</context>
<context>
    <name>ReportWorkbook</name>
    <message>
        <location filename="../core/reportworkbook.cpp" line="+260"/>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Tester</source>
        <translation>Prüfgerät</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Checks</source>
        <translation>Kontrollen</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+102"/>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <location line="-102"/>
        <location line="+103"/>
        <source>Reasons</source>
        <translation>Gründe</translation>
    </message>
    <message>
        <location line="-69"/>
        <location line="+148"/>
        <source>PV commissioning test report</source>
        <translation>Prüfprotokoll PV-Anlage</translation>
    </message>
    <message>
        <location line="-135"/>
        <source>Client</source>
        <translation>Auftraggeber</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Site address</source>
        <translation>Anschrift der Anlage</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Installer</source>
        <translation>Errichter</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Inspector</source>
        <translation>Prüfer</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Instrument</source>
        <translation>Prüfgerät</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Serial number</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Test dates</source>
        <translation>Prüfdatum</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Report date</source>
        <translation>Datum des Protokolls</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Data</source>
        <translation>Daten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Remarks</source>
        <translation>Bemerkungen</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+35"/>
        <source>Installation</source>
        <translation>Anlage</translation>
    </message>
    <message>
        <location line="-34"/>
        <source>Strings tested</source>
        <translation>Strings geprüft</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Passed by the tester</source>
        <translation>Bestanden laut Prüfgerät</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed by the tester</source>
        <translation>Nicht bestanden laut Prüfgerät</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>To check</source>
        <translation>Zu prüfen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Incomplete</source>
        <translation>Unvollständig</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>All installations</source>
        <translation>Alle Anlagen</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Findings</source>
        <translation>Befunde</translation>
    </message>
    <message>
        <location line="+66"/>
        <source>Could not make a temporary folder: %1</source>
        <translation>Konnte keinen temporären Ordner anlegen: %1</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Could not start the workbook.</source>
        <translation>Konnte die Arbeitsmappe nicht anlegen.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Records</source>
        <translation>Datensätze</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Summary</source>
        <translation>Zusammenfassung</translation>
    </message>
</context>
<context>
    <name>ResultTableModel</name>
    <message>
        <location filename="../gui/resulttablemodel.cpp" line="+64"/>
        <source>failed</source>
        <translation>nicht bestanden</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Mark</source>
        <translation>Markierung</translation>
    </message>
</context>
<context>
    <name>ResultTableView</name>
    <message>
        <location filename="../gui/resulttableview.cpp" line="+52"/>
        <source>Filter: rows containing this text</source>
        <translation>Filter: Zeilen, die diesen Text enthalten</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Only f&amp;ailed</source>
        <translation>Nur &amp;nicht bestandene</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <location line="+83"/>
        <source>Building the table…</source>
        <translation>Die Tabelle wird aufgebaut…</translation>
    </message>
    <message numerus="yes">
        <location line="+154"/>
        <source>… and %n more lines</source>
        <translation>
            <numerusform>… und %n weitere Zeile</numerusform>
            <numerusform>… und %n weitere Zeilen</numerusform>
        </translation>
    </message>
    <message>
        <location line="-258"/>
        <source>F&amp;ilter:</source>
        <translation>F&amp;ilter:</translation>
    </message>
    <message>
        <location line="+228"/>
        <source>The download was cancelled.</source>
        <translation>Das Herunterladen wurde abgebrochen.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The connection was lost during the download.</source>
        <translation>Die Verbindung wurde während des Herunterladens unterbrochen.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>%1, download cancelled</source>
        <comment>table summary</comment>
        <translation>%1, Herunterladen abgebrochen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1, connection lost during the download</source>
        <comment>table summary</comment>
        <translation>%1, Verbindung während des Herunterladens unterbrochen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 of %2 shown</source>
        <translation>%1 von %2 angezeigt</translation>
    </message>
</context>
<context>
    <name>SimulatorCommandLine</name>
    <message>
        <location filename="../tools/testersim/simulatorcommandline.cpp" line="+36"/>
        <source>Also make a symbolic link to the slave side at &lt;path&gt;, kept pointing at it.</source>
        <translation>Zusätzlich einen symbolischen Link &lt;path&gt; auf die Slave-Seite anlegen und aktuell halten.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>path</source>
        <translation>path</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Send the bytes of &lt;file&gt; as the reply (default: the built-in sample of stored results).</source>
        <translation>Die Bytes von &lt;file&gt; als Antwort senden (Vorgabe: das eingebaute Beispiel gespeicherter Ergebnisse).</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>file</source>
        <translation>file</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Wait &lt;ms&gt; milliseconds after the data request before sending, as the user starting the transfer on the tester (default: 1000).</source>
        <translation>Nach der Datenanforderung &lt;ms&gt; Millisekunden warten, bevor gesendet wird, wie der Benutzer, der die Übertragung am Prüfgerät startet (Vorgabe: 1000).</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+11"/>
        <location line="+5"/>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <location line="-14"/>
        <source>Pace the reply at &lt;n&gt; baud with 8N1 framing; 0 sends as fast as the line takes it (default: 9600).</source>
        <translation>Die Antwort mit &lt;n&gt; Baud bei 8N1-Rahmen senden; 0 sendet so schnell, wie die Leitung es aufnimmt (Vorgabe: 9600).</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>n</source>
        <translation>n</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Deliver the reply as a USB-to-serial adapter does: in packets of up to 62 bytes, each when it is full or at the next tick of a latency timer of &lt;ms&gt; milliseconds (16 is usual); 0 delivers every byte as it comes off the line (default: 0).</source>
        <translation>Die Antwort so liefern, wie ein USB-Seriell-Adapter es tut: in Paketen von bis zu 62 Bytes, jedes, sobald es voll ist oder beim nächsten Takt eines Latenz-Timers von &lt;ms&gt; Millisekunden (üblich sind 16); 0 liefert jedes Byte, sobald es von der Leitung kommt (Vorgabe: 0).</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Fall silent after &lt;bytes&gt; bytes of the reply (with --pause).</source>
        <translation>Nach &lt;bytes&gt; Bytes der Antwort verstummen (mit --pause).</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+6"/>
        <source>bytes</source>
        <translation>bytes</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>How long the silence of --pause-after lasts, in milliseconds.</source>
        <translation>Wie lange die Pause von --pause-after dauert, in Millisekunden.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Drop the line after &lt;bytes&gt; bytes of the reply, as an unplugged adapter does; a new line is offered afterwards.</source>
        <translation>Die Leitung nach &lt;bytes&gt; Bytes der Antwort trennen, wie ein abgezogener Adapter; danach wird eine neue Leitung angeboten.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Exit after the first reply.</source>
        <translation>Nach der ersten Antwort beenden.</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Unexpected argument: %1</source>
        <translation>Unerwartetes Argument: %1</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>--delay needs a number of milliseconds</source>
        <translation>--delay benötigt eine Anzahl Millisekunden</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>--baud needs 0 or a rate from 50 to %1</source>
        <translation>--baud benötigt 0 oder eine Rate von 50 bis %1</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>--usb-latency needs 0 or a number of milliseconds up to 255</source>
        <translation>--usb-latency braucht 0 oder eine Zahl von Millisekunden bis 255</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>--pause-after and --pause go together</source>
        <translation>--pause-after und --pause gehören zusammen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>--pause-after needs a number of bytes from 1 on</source>
        <translation>--pause-after benötigt eine Anzahl Bytes ab 1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>--pause needs a number of milliseconds</source>
        <translation>--pause benötigt eine Anzahl Millisekunden</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>--hangup-after needs a number of bytes</source>
        <translation>--hangup-after benötigt eine Anzahl Bytes</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Cannot use %1: the reply must come from a regular file.</source>
        <translation>%1 ist nicht verwendbar: Die Antwort muss aus einer regulären Datei stammen.</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+13"/>
        <source>Cannot read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <location line="-6"/>
        <source>Cannot use %1: a reply of more than %2 MiB is more than a tester holds.</source>
        <translation>%1 ist nicht verwendbar: Eine Antwort von mehr als %2 MiB ist mehr, als ein Prüfgerät speichert.</translation>
    </message>
</context>
<context>
    <name>SimulatorThread</name>
    <message>
        <location filename="../tools/testersim/simulatorthread.cpp" line="+100"/>
        <source>The line is not open</source>
        <translation>Die Leitung ist nicht geöffnet</translation>
    </message>
    <message>
        <location line="+140"/>
        <source>not in remote mode: &quot;SYST:REM&quot; did not come first</source>
        <translation>nicht im Fernsteuermodus: &quot;SYST:REM&quot; kam nicht zuerst</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>a reply is already under way</source>
        <translation>eine Antwort ist bereits unterwegs</translation>
    </message>
</context>
<context>
    <name>SlaveLink</name>
    <message>
        <location filename="../tools/testersim/slavelink.cpp" line="+27"/>
        <source>Cannot replace the link %1</source>
        <translation>Der Link %1 kann nicht ersetzt werden</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 exists and is not a link</source>
        <translation>%1 existiert und ist kein Link</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Cannot create the link %1 to %2</source>
        <translation>Der Link %1 auf %2 kann nicht angelegt werden</translation>
    </message>
</context>
<context>
    <name>SummaryCommand</name>
    <message>
        <location filename="../cli/summarycommand.cpp" line="+40"/>
        <location line="+6"/>
        <source>Could not read %1: %2</source>
        <translation>%1 konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Could not write to standard output: %1</source>
        <translation>Die Standardausgabe konnte nicht beschrieben werden: %1</translation>
    </message>
</context>
<context>
    <name>TableSummary</name>
    <message numerus="yes">
        <location filename="../core/tablesummary.cpp" line="+20"/>
        <source>%n records</source>
        <comment>table summary</comment>
        <translation>
            <numerusform>%n Datensatz</numerusform>
            <numerusform>%n Datensätze</numerusform>
        </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1: %2, %3, %4</source>
        <comment>table summary: records, passed, failed, other</comment>
        <translation>%1: %2, %3, %4</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n passed</source>
        <comment>table summary</comment>
        <translation>
            <numerusform>%n bestanden</numerusform>
            <numerusform>%n bestanden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n failed</source>
        <comment>table summary</comment>
        <translation>
            <numerusform>%n nicht bestanden</numerusform>
            <numerusform>%n nicht bestanden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n other</source>
        <comment>table summary</comment>
        <translation>
            <numerusform>%n sonstiger</numerusform>
            <numerusform>%n sonstige</numerusform>
        </translation>
    </message>
    <message>
        <location line="-9"/>
        <source>The data has no table shape.</source>
        <translation>Die Daten haben keine Tabellenform.</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>The data is empty.</source>
        <translation>Die Daten sind leer.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The data is not text: it holds many NUL or control bytes.</source>
        <translation>Die Daten sind kein Text: Sie enthalten viele NUL- oder Steuerbytes.</translation>
    </message>
</context>
<context>
    <name>TesterSimulator</name>
    <message>
        <location filename="../tools/testersim/main.cpp" line="+39"/>
        <source>Try --help.</source>
        <translation>Siehe --help.</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>reply: %1 bytes from %2</source>
        <translation>Antwort: %1 Bytes aus %2</translation>
    </message>
</context>
</TS>
