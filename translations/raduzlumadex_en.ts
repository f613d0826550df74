<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>CommandLine</name>
    <message>
        <location filename="../cli/main.cpp" line="+76"/>
        <source>PORT</source>
        <translation>PORT</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Write the data to FILE, replacing it only once the download is complete. Without it, or with -, the data goes to standard output.</source>
        <translation>Write the data to FILE, replacing it only once the download is complete. Without it, or with -, the data goes to standard output.</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+16"/>
        <location line="+4"/>
        <location line="+2"/>
        <source>FILE</source>
        <translation>FILE</translation>
    </message>
    <message>
        <location line="-20"/>
        <source>Convert to the German convention: commas become semicolons, then full stops become commas.</source>
        <translation>Convert to the German convention: commas become semicolons, then full stops become commas.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Give up when no data has arrived after SECONDS (default: wait for ever).</source>
        <translation>Give up when no data has arrived after SECONDS (default: wait for ever).</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>SECONDS</source>
        <translation>SECONDS</translation>
    </message>
    <message>
        <location filename="../cli/systemhelp_unix.cpp" line="+6"/>
        <source>The port to download from: a name as &apos;list&apos; shows it, a device path (such as a stable path below /dev/serial/by-id), or auto for the only USB or Bluetooth serial adapter present, waiting for one to be plugged in when there is none.</source>
        <translation>The port to download from: a name as &apos;list&apos; shows it, a device path (such as a stable path below /dev/serial/by-id), or auto for the only USB or Bluetooth serial adapter present, waiting for one to be plugged in when there is none.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Ctrl-C, SIGTERM or SIGHUP</source>
        <translation>Ctrl-C, SIGTERM or SIGHUP</translation>
    </message>
    <message>
        <location filename="../cli/main.cpp" line="+2"/>
        <source>Do not keep a copy of the download in the store of kept downloads.</source>
        <translation>Do not keep a copy of the download in the store of kept downloads.</translation>
    </message>
    <message>
        <location line="+83"/>
        <source>No command given.</source>
        <translation>No command given.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>&apos;summary&apos; needs at least one FILE.</source>
        <translation>&apos;summary&apos; needs at least one FILE.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Unexpected argument &apos;%1&apos;.</translation>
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
        <translation>&apos;download&apos; needs --port PORT.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Unknown command &apos;%1&apos;.</source>
        <translation>Unknown command &apos;%1&apos;.</translation>
    </message>
    <message>
        <location line="+90"/>
        <source>--wait needs a number of seconds greater than 0 and below 2147483, not &apos;%1&apos;.</source>
        <translation>--wait needs a number of seconds greater than 0 and below 2147483, not &apos;%1&apos;.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Could not write to standard output: %1</source>
        <translation>Could not write to standard output: %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>A closed standard output will end the program without a message.</source>
        <translation>A closed standard output will end the program without a message.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Ctrl-C will end the program without writing anything: %1</source>
        <translation>Ctrl-C will end the program without writing anything: %1</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Waiting for a USB or Bluetooth serial adapter to be plugged in...</source>
        <translation>Waiting for a USB or Bluetooth serial adapter to be plugged in...</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Interrupted while waiting for an adapter.</source>
        <translation>Interrupted while waiting for an adapter.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Several serial adapters are present; choose one with --port:</source>
        <translation>Several serial adapters are present; choose one with --port:</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>No USB or Bluetooth serial adapter was plugged in within %1 s.</source>
        <translation>No USB or Bluetooth serial adapter was plugged in within %1 s.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Using %1</source>
        <translation>Using %1</translation>
    </message>
    <message>
        <location filename="../cli/systemhelp_win.cpp" line="+7"/>
        <source>The port to download from: a COM port as &apos;list&apos; shows it, such as COM3, or auto for the only USB or Bluetooth serial adapter present, waiting for one to be plugged in when there is none.</source>
        <translation>The port to download from: a COM port as &apos;list&apos; shows it, such as COM3, or auto for the only USB or Bluetooth serial adapter present, waiting for one to be plugged in when there is none.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Ctrl-C, Ctrl-Break or closing the console</source>
        <translation>Ctrl-C, Ctrl-Break or closing the console</translation>
    </message>
    <message>
        <location filename="../cli/main.cpp" line="-304"/>
        <source>Also show the serial layer&apos;s own diagnostic lines on standard error: each open and close of the port, and the system&apos;s error code of a failure.</source>
        <translation>Also show the serial layer&apos;s own diagnostic lines on standard error: each open and close of the port, and the system&apos;s error code of a failure.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>report: write the test report as a PDF to FILE, replacing it only once it is complete.</source>
        <translation>report: write the test report as a PDF to FILE, replacing it only once it is complete.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>report: write the records as an Excel workbook to FILE, replacing it only once it is complete.</source>
        <translation>report: write the records as an Excel workbook to FILE, replacing it only once it is complete.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>report: the job&apos;s details, from FILE (see the keys above).</source>
        <translation>report: the job&apos;s details, from FILE (see the keys above).</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>report: the report&apos;s language, en (the default) or de; German numbers have a decimal comma.</source>
        <translation>report: the report&apos;s language, en (the default) or de; German numbers have a decimal comma.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>LANGUAGE</source>
        <translation>LANGUAGE</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>list, download, summary or report</source>
        <translation>list, download, summary or report</translation>
    </message>
    <message>
        <location line="+72"/>
        <source>&apos;%1&apos; takes no option --%2.</source>
        <translation>&apos;%1&apos; takes no option --%2.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>&apos;report&apos; needs at least one FILE.</source>
        <translation>&apos;report&apos; needs at least one FILE.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&apos;report&apos; needs --pdf FILE, --xlsx FILE or both.</source>
        <translation>&apos;report&apos; needs --pdf FILE, --xlsx FILE or both.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>--language takes en or de, not &apos;%1&apos;.</source>
        <translation>--language takes en or de, not &apos;%1&apos;.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>--pdf and --xlsx name the same file.</source>
        <translation>--pdf and --xlsx name the same file.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The output %1 is also an input.</source>
        <translation>The output %1 is also an input.</translation>
    </message>
</context>
<context>
    <name>ConsoleReport</name>
    <message>
        <location filename="../tools/testersim/consolereport.cpp" line="+51"/>
        <source>sent %1 of %2 bytes in %3 s (planned %4 s), longest unintended gap %5 ms</source>
        <translation>sent %1 of %2 bytes in %3 s (planned %4 s), longest unintended gap %5 ms</translation>
    </message>
    <message>
        <location line="+6"/>
        <source> after %1 bytes</source>
        <translation> after %1 bytes</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>; hung up as asked</source>
        <translation>; hung up as asked</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>; the program closed the line</source>
        <translation>; the program closed the line</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>; stopped</source>
        <translation>; stopped</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>; the simulator stalled for more than %1 ms: this transfer proves nothing</source>
        <translation>; the simulator stalled for more than %1 ms: this transfer proves nothing</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>the program opened the line</source>
        <translation>the program opened the line</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>the line is closed</source>
        <translation>the line is closed</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>received %1</source>
        <translation>received %1</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>unexpected bytes: %1</source>
        <translation>unexpected bytes: %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>data request ignored: %1</source>
        <translation>data request ignored: %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>line: %1, as the tester needs</source>
        <translation>line: %1, as the tester needs</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>line: %1, NOT as the tester needs: 9600 baud, 8 data bits, no parity, 1 stop bit, raw</source>
        <translation>line: %1, NOT as the tester needs: 9600 baud, 8 data bits, no parity, 1 stop bit, raw</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>sending %1 bytes</source>
        <translation>sending %1 bytes</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>failed: %1</source>
        <translation>failed: %1</translation>
    </message>
    <message>
        <location line="-32"/>
        <source>unexpected bytes: %1 and %2 more</source>
        <translation>unexpected bytes: %1 and %2 more</translation>
    </message>
</context>
<context>
    <name>DataFileWriter</name>
    <message>
        <location filename="../core/datafilewriter_win.cpp" line="+33"/>
        <source>The file is open in another program, such as a spreadsheet. Close it there and try again.</source>
        <translation>The file is open in another program, such as a spreadsheet. Close it there and try again.</translation>
    </message>
    <message>
        <location line="+296"/>
        <source>System error %1</source>
        <translation>System error %1</translation>
    </message>
</context>
<context>
    <name>DialogLanguage</name>
    <message>
        <location filename="../gui/dialoglanguage.ui" line="+14"/>
        <source>Please choose a language</source>
        <translation>Please choose a language</translation>
    </message>
</context>
<context>
    <name>DownloadCommand</name>
    <message>
        <location filename="../cli/downloadcommand.cpp" line="+39"/>
        <source>Now initiate the download on the tester</source>
        <translation>Now initiate the download on the tester</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>No data arrived within %1 s.</source>
        <translation>No data arrived within %1 s.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The connection to the tester was lost before any data arrived.</source>
        <translation>The connection to the tester was lost before any data arrived.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The connection to the tester was lost. The data received so far may be incomplete.</source>
        <translation>The connection to the tester was lost. The data received so far may be incomplete.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Interrupted before any data arrived.</source>
        <translation>Interrupted before any data arrived.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Interrupted. The data received so far may be incomplete.</source>
        <translation>Interrupted. The data received so far may be incomplete.</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Received %1 bytes in %2 s</source>
        <translation>Received %1 bytes in %2 s</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>No data received; nothing was written.</source>
        <translation>No data received; nothing was written.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1; %2 was left as it was, since the download is incomplete.</source>
        <translation>%1; %2 was left as it was, since the download is incomplete.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1; standard output did not take all of it.</source>
        <translation>%1; standard output did not take all of it.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1; nothing was written.</source>
        <translation>%1; nothing was written.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1; %2.</source>
        <translation>%1; %2.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The data received is kept in %1</source>
        <translation>The data received is kept in %1</translation>
    </message>
    <message>
        <location line="+16"/>
        <location line="+19"/>
        <source>Could not write to standard output: %1</source>
        <translation>Could not write to standard output: %1</translation>
    </message>
    <message>
        <location line="-14"/>
        <location line="+21"/>
        <source>Could not write %1: %2</source>
        <translation>Could not write %1: %2</translation>
    </message>
    <message>
        <location line="-81"/>
        <source>Could not keep a copy of the download in %1: %2</source>
        <translation>Could not keep a copy of the download in %1: %2</translation>
    </message>
    <message>
        <location line="+88"/>
        <source>written to standard output</source>
        <translation>written to standard output</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>saved to %1</source>
        <translation>saved to %1</translation>
    </message>
    <message>
        <location line="-62"/>
        <source>%1; interrupted before standard output took all of it.</source>
        <translation>%1; interrupted before standard output took all of it.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1; interrupted before %2 took all of it.</source>
        <translation>%1; interrupted before %2 took all of it.</translation>
    </message>
    <message>
        <location line="-26"/>
        <source>Could not keep a copy of the download in %1: %2. A copy is kept instead in %3</source>
        <translation>Could not keep a copy of the download in %1: %2. A copy is kept instead in %3</translation>
    </message>
</context>
<context>
    <name>LineSettings</name>
    <message>
        <location filename="../tools/testersim/linesettings.cpp" line="+17"/>
        <source>no parity</source>
        <translation>no parity</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>even parity</source>
        <translation>even parity</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>odd parity</source>
        <translation>odd parity</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>mark parity</source>
        <translation>mark parity</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>space parity</source>
        <translation>space parity</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>unknown parity</source>
        <translation>unknown parity</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>%1 baud</source>
        <translation>%1 baud</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 data bits</source>
        <translation>%1 data bits</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>1 stop bit</source>
        <translation>1 stop bit</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 stop bits</source>
        <translation>%1 stop bits</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>RTS/CTS flow control</source>
        <translation>RTS/CTS flow control</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>XON/XOFF flow control</source>
        <translation>XON/XOFF flow control</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>not raw: %1</source>
        <translation>not raw: %1</translation>
    </message>
    <message>
        <location filename="../tools/testersim/pseudoterminal_unix.cpp" line="+261"/>
        <source>line by line (ICANON)</source>
        <translation>line by line (ICANON)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>echo (ECHO)</source>
        <translation>echo (ECHO)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>signal characters (ISIG)</source>
        <translation>signal characters (ISIG)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>CR read as LF (ICRNL)</source>
        <translation>CR read as LF (ICRNL)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>LF read as CR (INLCR)</source>
        <translation>LF read as CR (INLCR)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>CR dropped (IGNCR)</source>
        <translation>CR dropped (IGNCR)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>8th bit stripped (ISTRIP)</source>
        <translation>8th bit stripped (ISTRIP)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>parity marks (PARMRK)</source>
        <translation>parity marks (PARMRK)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>output processing (OPOST)</source>
        <translation>output processing (OPOST)</translation>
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
        <translation>Device Connection</translation>
    </message>
    <message>
        <location line="+62"/>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Download</source>
        <translation>&amp;Download</translation>
    </message>
    <message>
        <location line="+106"/>
        <source>&amp;Open</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Save</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>&amp;Tools</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Country &amp;Settings</source>
        <translation>Country &amp;Settings</translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+71"/>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <location line="-59"/>
        <source>&amp;Open…</source>
        <translation>&amp;Open…</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Opens a saved file of results in the Text and Table views</source>
        <translation>Opens a saved file of results in the Text and Table views</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>E&amp;xit</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Opens the folder in which every download is kept</source>
        <translation>Opens the folder in which every download is kept</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Refresh Ports</source>
        <translation>&amp;Refresh Ports</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&amp;Other Port…</source>
        <translation>&amp;Other Port…</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Uses a port given by its device path</source>
        <translation>Uses a port given by its device path</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;About</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&amp;Change Language...</source>
        <translation>&amp;Change Language...</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>&amp;Convert CSV Data</source>
        <translation>&amp;Convert CSV Data</translation>
    </message>
    <message>
        <location line="-237"/>
        <source>Downloaded Output</source>
        <translation>Downloaded Output</translation>
    </message>
    <message>
        <location line="+130"/>
        <source>&amp;Kept Downloads</source>
        <translation>&amp;Kept Downloads</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>Quits the application</source>
        <translation>Quits the application</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Show &amp;all downloads</source>
        <translation>Show &amp;all downloads</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Refreshes the list of COM ports</source>
        <translation>Refreshes the list of COM ports</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Shows version information about Raduz Lumadex</source>
        <translation>Shows version information about Raduz Lumadex</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Change the language used in this application</source>
        <translation>Change the language used in this application</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Shows documentation</source>
        <translation>Shows documentation</translation>
    </message>
    <message>
        <location filename="../gui/mainwindow.cpp" line="+77"/>
        <source>The records appear here as a table after a download or when a file is opened.</source>
        <translation>The records appear here as a table after a download or when a file is opened.</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Please select a port and connect your device</source>
        <translation>Please select a port and connect your device</translation>
    </message>
    <message>
        <location line="+178"/>
        <source>Download of %1</source>
        <translation>Download of %1</translation>
    </message>
    <message>
        <location line="+250"/>
        <source>The language will be changed next time Raduz Lumadex is started.</source>
        <translation>The language will be changed next time Raduz Lumadex is started.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Would you like to restart now?</source>
        <translation>Would you like to restart now?</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>The help page could not be found.</source>
        <translation>The help page could not be found.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>It was looked for in: %1</source>
        <translation>It was looked for in: %1</translation>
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
        <translation>Added &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <location line="-381"/>
        <source>Now initiate the download on the tester</source>
        <translation>Now initiate the download on the tester</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>The table is built when the download has ended.</source>
        <translation>The table is built when the download has ended.</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Downloading...</source>
        <translation>Downloading...</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>The connection to the tester was lost.</source>
        <translation>The connection to the tester was lost.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The data received so far may be incomplete.</source>
        <translation>The data received so far may be incomplete.</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>No data has been received.</source>
        <translation>No data has been received.</translation>
    </message>
    <message>
        <location filename="../gui/filesaver.cpp" line="+21"/>
        <location filename="../gui/resultsfile.cpp" line="+20"/>
        <source>Comma Separated Value files (*.csv)</source>
        <translation>Comma Separated Value files (*.csv)</translation>
    </message>
    <message>
        <location line="+3"/>
        <location filename="../gui/resultsfile.cpp" line="+1"/>
        <source>Text files (*.txt)</source>
        <translation>Text files (*.txt)</translation>
    </message>
    <message>
        <location filename="../gui/resultsfile.cpp" line="+1"/>
        <source>All files (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Open a file of results</source>
        <translation>Open a file of results</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+18"/>
        <source>Could not open &quot;%1&quot;.</source>
        <translation>Could not open &quot;%1&quot;.</translation>
    </message>
    <message>
        <location line="-12"/>
        <source>&quot;%1&quot; is %2 MiB large.</source>
        <translation>&quot;%1&quot; is %2 MiB large.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Opening it takes a while and several times as much memory. Open it anyway?</source>
        <translation>Opening it takes a while and several times as much memory. Open it anyway?</translation>
    </message>
    <message>
        <location filename="../gui/mainwindow.cpp" line="+135"/>
        <source>Opened &quot;%1&quot;</source>
        <translation>Opened &quot;%1&quot;</translation>
    </message>
    <message>
        <location filename="../gui/filesaver.cpp" line="+1"/>
        <source>All files (*.*)</source>
        <translation>All files (*.*)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>results-%1.csv</source>
        <comment>Proposed name of a first saved file; %1 is the date</comment>
        <translation>results-%1.csv</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Save downloaded data to file</source>
        <translation>Save downloaded data to file</translation>
    </message>
    <message>
        <location filename="../gui/mainwindow.cpp" line="-86"/>
        <source>The reply did not end with a complete line; it may be incomplete.</source>
        <translation>The reply did not end with a complete line; it may be incomplete.</translation>
    </message>
    <message>
        <location filename="../gui/filesaver.cpp" line="+45"/>
        <source>Would you like to convert the data to German format?</source>
        <translation>Would you like to convert the data to German format?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Decimal points will be replaced by commas and the commas separating fields will be replaced by semi-colons.</source>
        <translation>Decimal points will be replaced by commas and the commas separating fields will be replaced by semi-colons.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>&quot;%1&quot; already exists. Do you want to replace it?</source>
        <translation>&quot;%1&quot; already exists. Do you want to replace it?</translation>
    </message>
    <message>
        <location filename="../gui/mainwindow.cpp" line="+11"/>
        <source>No application could open &quot;%1&quot;.</source>
        <translation>No application could open &quot;%1&quot;.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open the file from the file manager, or choose an application for this file type in the desktop&apos;s settings.</source>
        <translation>Open the file from the file manager, or choose an application for this file type in the desktop&apos;s settings.</translation>
    </message>
    <message>
        <location filename="../core/openfailure.cpp" line="+16"/>
        <source>Failed to connect. Please check the device is connected and switched on</source>
        <translation>Failed to connect. Please check the device is connected and switched on</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>No port is selected. Connect the tester&apos;s adapter and refresh the list of ports.</source>
        <translation>No port is selected. Connect the tester&apos;s adapter and refresh the list of ports.</translation>
    </message>
    <message>
        <location filename="../core/openfailure_unix.cpp" line="+11"/>
        <source>You are not allowed to use the port %1: its permissions (%2) give no group read and write access, so joining a group does not help. An administrator must grant access to it, for example with a udev rule.</source>
        <translation>You are not allowed to use the port %1: its permissions (%2) give no group read and write access, so joining a group does not help. An administrator must grant access to it, for example with a udev rule.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>You are not allowed to use the port %1. Your user account must belong to the group &quot;%2&quot; that owns it; add it to that group, then log out and log in again.</source>
        <translation>You are not allowed to use the port %1. Your user account must belong to the group &quot;%2&quot; that owns it; add it to that group, then log out and log in again.</translation>
    </message>
    <message>
        <location filename="../core/openfailure.cpp" line="+7"/>
        <source>The port %1 is being used by another program. Close that program and try again.</source>
        <translation>The port %1 is being used by another program. Close that program and try again.</translation>
    </message>
    <message>
        <location filename="../core/openfailure_unix.cpp" line="+8"/>
        <source>The port %1 is not there. Check that the adapter is plugged in, then refresh the list of ports.</source>
        <translation>The port %1 is not there. Check that the adapter is plugged in, then refresh the list of ports.</translation>
    </message>
    <message>
        <location filename="../core/openfailure.cpp" line="+8"/>
        <source>The system could not open the port %1 (error %2).</source>
        <translation>The system could not open the port %1 (error %2).</translation>
    </message>
    <message>
        <location filename="../gui/portchooser.cpp" line="+85"/>
        <source>Plugged in: %1</source>
        <translation>Plugged in: %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Unplugged: %1</source>
        <translation>Unplugged: %1</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>VID:PID %1</source>
        <translation>VID:PID %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Serial number: %1</source>
        <translation>Serial number: %1</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>Other Port</source>
        <translation>Other Port</translation>
    </message>
    <message>
        <location filename="../core/typedport_unix.cpp" line="+8"/>
        <source>Device path of the port, for example a path below
/dev/serial/by-id or the tester simulator&apos;s link:</source>
        <translation>Device path of the port, for example a path below
/dev/serial/by-id or the tester simulator&apos;s link:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Please enter the full path of the device.</source>
        <translation>Please enter the full path of the device.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>It begins with /, for example /dev/ttyUSB0.</source>
        <translation>It begins with /, for example /dev/ttyUSB0.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>There is no device at %1.</source>
        <translation>There is no device at %1.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Check that the adapter is plugged in and the path is spelt right.</source>
        <translation>Check that the adapter is plugged in and the path is spelt right.</translation>
    </message>
    <message>
        <location filename="../gui/mainwindow.cpp" line="+91"/>
        <source>The download is kept in %1</source>
        <translation>The download is kept in %1</translation>
    </message>
    <message>
        <location filename="../gui/keptdownloadsmenu.cpp" line="+44"/>
        <source>No downloads kept yet</source>
        <translation>No downloads kept yet</translation>
    </message>
    <message>
        <location filename="../core/openfailure_win.cpp" line="+9"/>
        <source>Windows does not let your user account use the port %1. An administrator must grant access to it.</source>
        <translation>Windows does not let your user account use the port %1. An administrator must grant access to it.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The port %1 is not there. Check that the adapter is plugged in and that its driver is installed: the Device Manager lists the adapter under &quot;Ports (COM &amp; LPT)&quot; once it is. Then refresh the list of ports.</source>
        <translation>The port %1 is not there. Check that the adapter is plugged in and that its driver is installed: the Device Manager lists the adapter under &quot;Ports (COM &amp; LPT)&quot; once it is. Then refresh the list of ports.</translation>
    </message>
    <message>
        <location filename="../core/typedport_win.cpp" line="+28"/>
        <source>Name of the port, for example COM7:</source>
        <translation>Name of the port, for example COM7:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Please enter the name of a COM port.</source>
        <translation>Please enter the name of a COM port.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>It begins with COM, for example COM7.</source>
        <translation>It begins with COM, for example COM7.</translation>
    </message>
    <message>
        <location filename="../gui/mainwindow.ui" line="-201"/>
        <source>Te&amp;xt</source>
        <translation>Te&amp;xt</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Ta&amp;ble</source>
        <translation>Ta&amp;ble</translation>
    </message>
    <message>
        <location filename="../gui/mainwindow.cpp" line="+87"/>
        <source>About %1</source>
        <comment>Title of the About box; %1 is the program&apos;s name</comment>
        <translation>About %1</translation>
    </message>
    <message>
        <location filename="../core/openfailure.cpp" line="-26"/>
        <source>Failed to connect.</source>
        <translation>Failed to connect.</translation>
    </message>
    <message>
        <location filename="../gui/mainwindow.cpp" line="-471"/>
        <source>Connect your device, then click Download</source>
        <translation>Connect your device, then click Download</translation>
    </message>
    <message>
        <location line="+77"/>
        <source>Quit and lose the download?</source>
        <translation>Quit and lose the download?</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Start a new download and lose the one shown?</source>
        <translation>Start a new download and lose the one shown?</translation>
    </message>
    <message>
        <location line="+220"/>
        <source>File successfully saved to %1</source>
        <translation>File successfully saved to %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Saved to %1 in the German format: decimal commas, fields separated by semicolons</source>
        <translation>Saved to %1 in the German format: decimal commas, fields separated by semicolons</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Saved to %1 with decimal points, fields separated by commas</source>
        <translation>Saved to %1 with decimal points, fields separated by commas</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>&amp;Open in Spreadsheet</source>
        <translation>&amp;Open in Spreadsheet</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Open File</source>
        <translation>&amp;Open File</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Opens %1 in the program the desktop has for it</source>
        <translation>Opens %1 in the program the desktop has for it</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Open the file and lose the download shown?</source>
        <translation>Open the file and lose the download shown?</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>The download could not be kept in %1 (%2); it is kept in %3</source>
        <translation>The download could not be kept in %1 (%2); it is kept in %3</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The download could not be kept in %1: %2. Save it before quitting.</source>
        <translation>The download could not be kept in %1: %2. Save it before quitting.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>The download is not saved, and no folder could keep a copy of it.</source>
        <translation>The download is not saved, and no folder could keep a copy of it.</translation>
    </message>
    <message>
        <location filename="../gui/filesaver.cpp" line="-32"/>
        <source>The file could not be written.</source>
        <translation>The file could not be written.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The data was not saved to &quot;%1&quot;. Choose another folder or name; the data stays in the window.</source>
        <comment>%1 is the file&apos;s path</comment>
        <translation>The data was not saved to &quot;%1&quot;. Choose another folder or name; the data stays in the window.</translation>
    </message>
    <message>
        <location filename="../gui/portchooser.cpp" line="-64"/>
        <source>No adapter found — plug in the tester&apos;s USB cable</source>
        <translation>No adapter found — plug in the tester&apos;s USB cable</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Choose the tester&apos;s adapter</source>
        <translation>Choose the tester&apos;s adapter</translation>
    </message>
    <message>
        <location filename="../gui/keptdownloadsmenu.cpp" line="+13"/>
        <source>No file manager could be opened; the downloads are kept in %1</source>
        <translation>No file manager could be opened; the downloads are kept in %1</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>%1 %2 from %3</source>
        <comment>A kept download: its date, time and port</comment>
        <translation>%1 %2 from %3</translation>
    </message>
</context>
<context>
    <name>OutputView</name>
    <message>
        <location filename="../gui/outputview.cpp" line="+456"/>
        <source>&amp;Copy</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Select All</source>
        <translation>Select All</translation>
    </message>
</context>
<context>
    <name>PortEnumeration</name>
    <message>
        <location filename="../serial/portenumeration_unix.cpp" line="+267"/>
        <source>Bluetooth serial</source>
        <translation>Bluetooth serial</translation>
    </message>
</context>
<context>
    <name>ProgressMeter</name>
    <message>
        <location filename="../cli/progressmeter.cpp" line="+18"/>
        <source>%1 bytes received, %2</source>
        <translation>%1 bytes received, %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 bytes received, %2 bytes/s, %3</source>
        <translation>%1 bytes received, %2 bytes/s, %3</translation>
    </message>
</context>
<context>
    <name>Quantities</name>
    <message>
        <location filename="../core/quantity.cpp" line="+338"/>
        <source>No</source>
        <comment>column title: the record&apos;s number</comment>
        <translation>No</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Date</source>
        <comment>column title</comment>
        <translation>Date</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Time</source>
        <comment>column title</comment>
        <translation>Time</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Installation</source>
        <comment>column title</comment>
        <translation>Installation</translation>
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
        <translation>Modules</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Voc</source>
        <comment>column title: open-circuit voltage</comment>
        <translation>Voc</translation>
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
        <translation>Utest</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Rpe</source>
        <comment>column title: protective-earth continuity</comment>
        <translation>Rpe</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Irr</source>
        <comment>column title: irradiance</comment>
        <translation>Irr</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Tcell</source>
        <comment>column title: cell temperature</comment>
        <translation>Tcell</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>record number</source>
        <translation>record number</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>date</source>
        <translation>date</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>time</source>
        <translation>time</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>installation</source>
        <translation>installation</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>string</source>
        <translation>string</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>modules per string</source>
        <translation>modules per string</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>open-circuit voltage</source>
        <translation>open-circuit voltage</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>short-circuit current</source>
        <translation>short-circuit current</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>insulation resistance plus to earth</source>
        <translation>insulation resistance plus to earth</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>insulation resistance minus to earth</source>
        <translation>insulation resistance minus to earth</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>insulation resistance</source>
        <translation>insulation resistance</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>insulation test voltage</source>
        <translation>insulation test voltage</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>protective-earth continuity</source>
        <translation>protective-earth continuity</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>irradiance</source>
        <translation>irradiance</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>cell temperature</source>
        <translation>cell temperature</translation>
    </message>
</context>
<context>
    <name>ReportActions</name>
    <message>
        <location filename="../gui/reportactions.cpp" line="+21"/>
        <source>&amp;Add File…</source>
        <translation>&amp;Add File…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Create &amp;Report…</source>
        <translation>Create &amp;Report…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Export to Excel…</source>
        <translation>&amp;Export to Excel…</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Adds a file to what is shown, so that the report includes the records of both</source>
        <translation>Adds a file to what is shown, so that the report includes the records of both</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Writes the customer&apos;s test report of what is shown as a PDF</source>
        <translation>Writes the customer&apos;s test report of what is shown as a PDF</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Writes the records of what is shown as an Excel workbook</source>
        <translation>Writes the records of what is shown as an Excel workbook</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>The report will include %1, %2.</source>
        <translation>The report will include %1, %2.</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n files</source>
        <translation>
            <numerusform>%n file</numerusform>
            <numerusform>%n files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+0"/>
        <source>%n records</source>
        <translation>
            <numerusform>%n record</numerusform>
            <numerusform>%n records</numerusform>
        </translation>
    </message>
    <message>
        <location line="+38"/>
        <source>The file &quot;%1&quot; could not be written.</source>
        <translation>The file &quot;%1&quot; could not be written.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Export to Excel</source>
        <translation>Export to Excel</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Excel workbooks (*.xlsx)</source>
        <translation>Excel workbooks (*.xlsx)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>records-%1.xlsx</source>
        <comment>Proposed name of a workbook; %1 is the date</comment>
        <translation>records-%1.xlsx</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The workbook could not be made.</source>
        <translation>The workbook could not be made.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Exported to &quot;%1&quot;</source>
        <translation>Exported to &quot;%1&quot;</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Save Report</source>
        <translation>Save Report</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>PDF documents (*.pdf)</source>
        <translation>PDF documents (*.pdf)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>report-%1.pdf</source>
        <comment>Proposed name of a report; %1 is the date</comment>
        <translation>report-%1.pdf</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Report saved to &quot;%1&quot;</source>
        <translation>Report saved to &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>ReportCommand</name>
    <message>
        <location filename="../cli/reportcommand.cpp" line="+29"/>
        <location line="+5"/>
        <source>Could not read %1: %2</source>
        <translation>Could not read %1: %2</translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+17"/>
        <location line="+44"/>
        <source>Could not write %1: %2</source>
        <translation>Could not write %1: %2</translation>
    </message>
    <message>
        <location line="-31"/>
        <source>The details file %1 is not one: %2</source>
        <translation>The details file %1 is not one: %2</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>The files hold no table of records.</source>
        <translation>The files hold no table of records.</translation>
    </message>
</context>
<context>
    <name>ReportDetailsFile</name>
    <message>
        <location filename="../cli/reportdetailsfile.cpp" line="+47"/>
        <source>line %1: %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>only a [report] section is known, not %1</source>
        <translation>only a [report] section is known, not %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>not a line of the form key = value</source>
        <translation>not a line of the form key = value</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>the date must be written as YYYY-MM-DD, not &apos;%1&apos;</source>
        <translation>the date must be written as YYYY-MM-DD, not &apos;%1&apos;</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>voc-tolerance must be a percentage above 0, not &apos;%1&apos;</source>
        <translation>voc-tolerance must be a percentage above 0, not &apos;%1&apos;</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>insulation-minimum must be a number of megaohms above 0, not &apos;%1&apos;</source>
        <translation>insulation-minimum must be a number of megaohms above 0, not &apos;%1&apos;</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>unknown key &apos;%1&apos;; the keys are: %2</source>
        <translation>unknown key &apos;%1&apos;; the keys are: %2</translation>
    </message>
</context>
<context>
    <name>ReportDialog</name>
    <message>
        <location filename="../gui/reportdialog.cpp" line="+32"/>
        <source>Create Report</source>
        <translation>Create Report</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The site&apos;s address, or one of the installations the data names</source>
        <translation>The site&apos;s address, or one of the installations the data names</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Left empty, the instrument the tester&apos;s notes name is reported</source>
        <translation>Left empty, the instrument the tester&apos;s notes name is reported</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Client:</source>
        <translation>&amp;Client:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Site:</source>
        <translation>&amp;Site:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Installer&apos;s c&amp;ompany:</source>
        <translation>Installer&apos;s c&amp;ompany:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>I&amp;nspector:</source>
        <translation>I&amp;nspector:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ins&amp;trument:</source>
        <translation>Ins&amp;trument:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Remarks:</source>
        <translation>&amp;Remarks:</translation>
    </message>
    <message>
        <location line="+8"/>
        <source> %</source>
        <translation> %</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>How far a string&apos;s open-circuit voltage per module may stray from the installation&apos;s median</source>
        <translation>How far a string&apos;s open-circuit voltage per module may stray from the installation&apos;s median</translation>
    </message>
    <message>
        <location line="+7"/>
        <source> MΩ</source>
        <translation> MΩ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>By test voltage</source>
        <translation>By test voltage</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>By test voltage: 0.5 MΩ at 250 V, 1 MΩ at 500 V and 1000 V</source>
        <translation>By test voltage: 0.5 MΩ at 250 V, 1 MΩ at 500 V and 1000 V</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Checks</source>
        <translation>Checks</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Voc tolerance per module:</source>
        <translation>&amp;Voc tolerance per module:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Insulation minimum:</source>
        <translation>&amp;Insulation minimum:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;PDF report</source>
        <translation>&amp;PDF report</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Excel workbook</source>
        <translation>&amp;Excel workbook</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Write</source>
        <translation>Write</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Create</source>
        <translation>Create</translation>
    </message>
</context>
<context>
    <name>ReportPdf</name>
    <message>
        <location filename="../core/reportpdf.cpp" line="+127"/>
        <source>PV commissioning test report</source>
        <translation>PV commissioning test report</translation>
    </message>
    <message numerus="yes">
        <location line="+16"/>
        <source>%n installations</source>
        <translation>
            <numerusform>%n installation</numerusform>
            <numerusform>%n installations</numerusform>
        </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Report date: %1</source>
        <translation>Report date: %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>serial number %1</source>
        <translation>serial number %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>firmware %1</source>
        <translation>firmware %1</translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%1 (%n records)</source>
        <translation>
            <numerusform>%1 (%n record)</numerusform>
            <numerusform>%1 (%n records)</numerusform>
        </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Client</source>
        <translation>Client</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Site address</source>
        <translation>Site address</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Installer</source>
        <translation>Installer</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+135"/>
        <source>Inspector</source>
        <translation>Inspector</translation>
    </message>
    <message>
        <location line="-134"/>
        <source>Instrument</source>
        <translation>Instrument</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Installations</source>
        <translation>Installations</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Test dates</source>
        <translation>Test dates</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Report date</source>
        <translation>Report date</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Data</source>
        <translation>Data</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Remarks</source>
        <translation>Remarks</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Summary</source>
        <translation>Summary</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+36"/>
        <source>Installation</source>
        <translation>Installation</translation>
    </message>
    <message>
        <location line="-35"/>
        <source>Strings tested</source>
        <translation>Strings tested</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Passed</source>
        <translation>Passed</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+1"/>
        <source>by the tester</source>
        <translation>by the tester</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Failed</source>
        <translation>Failed</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>To check</source>
        <translation>To check</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+1"/>
        <source>by the checks</source>
        <translation>by the checks</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Incomplete</source>
        <translation>Incomplete</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>All installations</source>
        <translation>All installations</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Findings</source>
        <translation>Findings</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No findings: the tester passed every record, and each record meets every check.</source>
        <translation>No findings: the tester passed every record, and each record meets every check.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No findings.</source>
        <translation>No findings.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Result</source>
        <translation>Result</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reasons</source>
        <translation>Reasons</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Findings (continued)</source>
        <translation>Findings (continued)</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Tester</source>
        <translation>Tester</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Checks</source>
        <translation>Checks</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Installation %1</source>
        <translation>Installation %1</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n strings tested</source>
        <translation>
            <numerusform>%n string tested</numerusform>
            <numerusform>%n strings tested</numerusform>
        </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>tested %1</source>
        <translation>tested %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>median open-circuit voltage per module %1 V</source>
        <translation>median open-circuit voltage per module %1 V</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Installation %1 (continued)</source>
        <translation>Installation %1 (continued)</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Data and columns understood</source>
        <translation>Data and columns understood</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Notes in the file: %1</source>
        <translation>Notes in the file: %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+1"/>
        <source>Signature</source>
        <translation>Signature</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Place and date</source>
        <translation>Place and date</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>page %1 of %2</source>
        <translation>page %1 of %2</translation>
    </message>
</context>
<context>
    <name>ReportText</name>
    <message>
        <location filename="../core/reporttext.cpp" line="+60"/>
        <source>%1 to %2</source>
        <comment>a range of dates</comment>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>failed by the tester</source>
        <translation>failed by the tester</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 missing</source>
        <translation>%1 missing</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>reversed polarity: open-circuit voltage %1 V</source>
        <translation>reversed polarity: open-circuit voltage %1 V</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>open-circuit voltage per module %1 V is %2 % off the installation&apos;s median of %3 V (tolerance %4 %)</source>
        <translation>open-circuit voltage per module %1 V is %2 % off the installation&apos;s median of %3 V (tolerance %4 %)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>%1 %2 MΩ is below the set minimum of %3 MΩ</source>
        <translation>%1 %2 MΩ is below the set minimum of %3 MΩ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 %2 MΩ is below the minimum of %3 MΩ (test voltage unknown)</source>
        <translation>%1 %2 MΩ is below the minimum of %3 MΩ (test voltage unknown)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 %2 MΩ is below the minimum of %3 MΩ for a test at %4 V (no test voltage given; system voltage Voc × 1.25 = %5 V)</source>
        <translation>%1 %2 MΩ is below the minimum of %3 MΩ for a test at %4 V (no test voltage given; system voltage Voc × 1.25 = %5 V)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 %2 MΩ is below the minimum of %3 MΩ for a test at %4 V</source>
        <translation>%1 %2 MΩ is below the minimum of %3 MΩ for a test at %4 V</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>passed</source>
        <translation>passed</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>failed</source>
        <translation>failed</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>to check</source>
        <translation>to check</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>incomplete</source>
        <translation>incomplete</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>no verdict</source>
        <translation>no verdict</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>not met</source>
        <comment>checks&apos; result</comment>
        <translation>not met</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>to check</source>
        <comment>checks&apos; result</comment>
        <translation>to check</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>incomplete</source>
        <comment>checks&apos; result</comment>
        <translation>incomplete</translation>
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
        <translation>(no installation name)</translation>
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
            <numerusform>%n string tested</numerusform>
            <numerusform>%n strings tested</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n passed</source>
        <translation>
            <numerusform>%n passed</numerusform>
            <numerusform>%n passed</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+0"/>
        <source>%n failed</source>
        <translation>
            <numerusform>%n failed</numerusform>
            <numerusform>%n failed</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n to check</source>
        <translation>
            <numerusform>%n to check</numerusform>
            <numerusform>%n to check</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n incomplete</source>
        <translation>
            <numerusform>%n incomplete</numerusform>
            <numerusform>%n incomplete</numerusform>
        </translation>
    </message>
    <message>
        <location line="+18"/>
        <source>%1 as the tester&apos;s verdict</source>
        <translation>%1 as the tester&apos;s verdict</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 as %2</source>
        <comment>column header as quantity</comment>
        <translation>%1 as %2</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>No table of records.</source>
        <translation>No table of records.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No column understood; the records are shown as they stand, without checks.</source>
        <translation>No column understood; the records are shown as they stand, without checks.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Understood: %1.</source>
        <translation>Understood: %1.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Shown as they stand: %1.</source>
        <translation>Shown as they stand: %1.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>No column of the data was understood: the records are shown as they stand, without checks.</source>
        <translation>No column of the data was understood: the records are shown as they stand, without checks.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>at least %1 MΩ, as set for this report</source>
        <translation>at least %1 MΩ, as set for this report</translation>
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
        <translation>%1, after IEC 62446-1; without a test voltage the row that Voc × 1.25 falls into</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Beside the tester&apos;s verdict, each record is checked: the insulation resistance against the minimum for its test voltage (%1); the open-circuit voltage per module against the installation&apos;s median (within %2 % either way); a negative open-circuit voltage as reversed polarity; and that the open-circuit voltage, the short-circuit current and the insulation resistance are there. A string the tester passed that does not meet a check is marked &quot;to check&quot;; it is not counted as failed.</source>
        <translation>Beside the tester&apos;s verdict, each record is checked: the insulation resistance against the minimum for its test voltage (%1); the open-circuit voltage per module against the installation&apos;s median (within %2 % either way); a negative open-circuit voltage as reversed polarity; and that the open-circuit voltage, the short-circuit current and the insulation resistance are there. A string the tester passed that does not meet a check is marked &quot;to check&quot;; it is not counted as failed.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The data has no column for: %1. These were not checked.</source>
        <translation>The data has no column for: %1. These were not checked.</translation>
    </message>
</context>
<context>
    <name>ReportWorkbook</name>
    <message>
        <location filename="../core/reportworkbook.cpp" line="+260"/>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Tester</source>
        <translation>Tester</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Checks</source>
        <translation>Checks</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+102"/>
        <source>Result</source>
        <translation>Result</translation>
    </message>
    <message>
        <location line="-102"/>
        <location line="+103"/>
        <source>Reasons</source>
        <translation>Reasons</translation>
    </message>
    <message>
        <location line="-69"/>
        <location line="+148"/>
        <source>PV commissioning test report</source>
        <translation>PV commissioning test report</translation>
    </message>
    <message>
        <location line="-135"/>
        <source>Client</source>
        <translation>Client</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Site address</source>
        <translation>Site address</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Installer</source>
        <translation>Installer</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Inspector</source>
        <translation>Inspector</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Instrument</source>
        <translation>Instrument</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Serial number</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Test dates</source>
        <translation>Test dates</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Report date</source>
        <translation>Report date</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Data</source>
        <translation>Data</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Remarks</source>
        <translation>Remarks</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+35"/>
        <source>Installation</source>
        <translation>Installation</translation>
    </message>
    <message>
        <location line="-34"/>
        <source>Strings tested</source>
        <translation>Strings tested</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Passed by the tester</source>
        <translation>Passed by the tester</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed by the tester</source>
        <translation>Failed by the tester</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>To check</source>
        <translation>To check</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Incomplete</source>
        <translation>Incomplete</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>All installations</source>
        <translation>All installations</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Findings</source>
        <translation>Findings</translation>
    </message>
    <message>
        <location line="+66"/>
        <source>Could not make a temporary folder: %1</source>
        <translation>Could not make a temporary folder: %1</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Could not start the workbook.</source>
        <translation>Could not start the workbook.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Records</source>
        <translation>Records</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Summary</source>
        <translation>Summary</translation>
    </message>
</context>
<context>
    <name>ResultTableModel</name>
    <message>
        <location filename="../gui/resulttablemodel.cpp" line="+64"/>
        <source>failed</source>
        <translation>failed</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Mark</source>
        <translation>Mark</translation>
    </message>
</context>
<context>
    <name>ResultTableView</name>
    <message>
        <location filename="../gui/resulttableview.cpp" line="+52"/>
        <source>Filter: rows containing this text</source>
        <translation>Filter: rows containing this text</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Only f&amp;ailed</source>
        <translation>Only f&amp;ailed</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <location line="+83"/>
        <source>Building the table…</source>
        <translation>Building the table…</translation>
    </message>
    <message numerus="yes">
        <location line="+154"/>
        <source>… and %n more lines</source>
        <translation>
            <numerusform>… and %n more line</numerusform>
            <numerusform>… and %n more lines</numerusform>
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
        <translation>The download was cancelled.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The connection was lost during the download.</source>
        <translation>The connection was lost during the download.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>%1, download cancelled</source>
        <comment>table summary</comment>
        <translation>%1, download cancelled</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1, connection lost during the download</source>
        <comment>table summary</comment>
        <translation>%1, connection lost during the download</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 of %2 shown</source>
        <translation>%1 of %2 shown</translation>
    </message>
</context>
<context>
    <name>SimulatorCommandLine</name>
    <message>
        <location filename="../tools/testersim/simulatorcommandline.cpp" line="+36"/>
        <source>Also make a symbolic link to the slave side at &lt;path&gt;, kept pointing at it.</source>
        <translation>Also make a symbolic link to the slave side at &lt;path&gt;, kept pointing at it.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>path</source>
        <translation>path</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Send the bytes of &lt;file&gt; as the reply (default: the built-in sample of stored results).</source>
        <translation>Send the bytes of &lt;file&gt; as the reply (default: the built-in sample of stored results).</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>file</source>
        <translation>file</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Wait &lt;ms&gt; milliseconds after the data request before sending, as the user starting the transfer on the tester (default: 1000).</source>
        <translation>Wait &lt;ms&gt; milliseconds after the data request before sending, as the user starting the transfer on the tester (default: 1000).</translation>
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
        <translation>Pace the reply at &lt;n&gt; baud with 8N1 framing; 0 sends as fast as the line takes it (default: 9600).</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>n</source>
        <translation>n</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Deliver the reply as a USB-to-serial adapter does: in packets of up to 62 bytes, each when it is full or at the next tick of a latency timer of &lt;ms&gt; milliseconds (16 is usual); 0 delivers every byte as it comes off the line (default: 0).</source>
        <translation>Deliver the reply as a USB-to-serial adapter does: in packets of up to 62 bytes, each when it is full or at the next tick of a latency timer of &lt;ms&gt; milliseconds (16 is usual); 0 delivers every byte as it comes off the line (default: 0).</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Fall silent after &lt;bytes&gt; bytes of the reply (with --pause).</source>
        <translation>Fall silent after &lt;bytes&gt; bytes of the reply (with --pause).</translation>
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
        <translation>How long the silence of --pause-after lasts, in milliseconds.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Drop the line after &lt;bytes&gt; bytes of the reply, as an unplugged adapter does; a new line is offered afterwards.</source>
        <translation>Drop the line after &lt;bytes&gt; bytes of the reply, as an unplugged adapter does; a new line is offered afterwards.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Exit after the first reply.</source>
        <translation>Exit after the first reply.</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Unexpected argument: %1</source>
        <translation>Unexpected argument: %1</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>--delay needs a number of milliseconds</source>
        <translation>--delay needs a number of milliseconds</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>--baud needs 0 or a rate from 50 to %1</source>
        <translation>--baud needs 0 or a rate from 50 to %1</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>--usb-latency needs 0 or a number of milliseconds up to 255</source>
        <translation>--usb-latency needs 0 or a number of milliseconds up to 255</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>--pause-after and --pause go together</source>
        <translation>--pause-after and --pause go together</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>--pause-after needs a number of bytes from 1 on</source>
        <translation>--pause-after needs a number of bytes from 1 on</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>--pause needs a number of milliseconds</source>
        <translation>--pause needs a number of milliseconds</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>--hangup-after needs a number of bytes</source>
        <translation>--hangup-after needs a number of bytes</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Cannot use %1: the reply must come from a regular file.</source>
        <translation>Cannot use %1: the reply must come from a regular file.</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+13"/>
        <source>Cannot read %1: %2</source>
        <translation>Cannot read %1: %2</translation>
    </message>
    <message>
        <location line="-6"/>
        <source>Cannot use %1: a reply of more than %2 MiB is more than a tester holds.</source>
        <translation>Cannot use %1: a reply of more than %2 MiB is more than a tester holds.</translation>
    </message>
</context>
<context>
    <name>SimulatorThread</name>
    <message>
        <location filename="../tools/testersim/simulatorthread.cpp" line="+100"/>
        <source>The line is not open</source>
        <translation>The line is not open</translation>
    </message>
    <message>
        <location line="+140"/>
        <source>not in remote mode: &quot;SYST:REM&quot; did not come first</source>
        <translation>not in remote mode: &quot;SYST:REM&quot; did not come first</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>a reply is already under way</source>
        <translation>a reply is already under way</translation>
    </message>
</context>
<context>
    <name>SlaveLink</name>
    <message>
        <location filename="../tools/testersim/slavelink.cpp" line="+27"/>
        <source>Cannot replace the link %1</source>
        <translation>Cannot replace the link %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 exists and is not a link</source>
        <translation>%1 exists and is not a link</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Cannot create the link %1 to %2</source>
        <translation>Cannot create the link %1 to %2</translation>
    </message>
</context>
<context>
    <name>SummaryCommand</name>
    <message>
        <location filename="../cli/summarycommand.cpp" line="+40"/>
        <location line="+6"/>
        <source>Could not read %1: %2</source>
        <translation>Could not read %1: %2</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Could not write to standard output: %1</source>
        <translation>Could not write to standard output: %1</translation>
    </message>
</context>
<context>
    <name>TableSummary</name>
    <message numerus="yes">
        <location filename="../core/tablesummary.cpp" line="+20"/>
        <source>%n records</source>
        <comment>table summary</comment>
        <translation>
            <numerusform>%n record</numerusform>
            <numerusform>%n records</numerusform>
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
            <numerusform>%n passed</numerusform>
            <numerusform>%n passed</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n failed</source>
        <comment>table summary</comment>
        <translation>
            <numerusform>%n failed</numerusform>
            <numerusform>%n failed</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n other</source>
        <comment>table summary</comment>
        <translation>
            <numerusform>%n other</numerusform>
            <numerusform>%n other</numerusform>
        </translation>
    </message>
    <message>
        <location line="-9"/>
        <source>The data has no table shape.</source>
        <translation>The data has no table shape.</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>The data is empty.</source>
        <translation>The data is empty.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The data is not text: it holds many NUL or control bytes.</source>
        <translation>The data is not text: it holds many NUL or control bytes.</translation>
    </message>
</context>
<context>
    <name>TesterSimulator</name>
    <message>
        <location filename="../tools/testersim/main.cpp" line="+39"/>
        <source>Try --help.</source>
        <translation>Try --help.</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>reply: %1 bytes from %2</source>
        <translation>reply: %1 bytes from %2</translation>
    </message>
</context>
</TS>
