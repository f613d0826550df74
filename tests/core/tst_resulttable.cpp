// SPDX-License-Identifier: GPL-3.0-or-later
#include "datacontent.h"
#include "germanconversion.h"
#include "resulttable.h"
#include "tablenumber.h"
#include "tableorder.h"
#include "tablesummary.h"

#include <QFile>
#include <QTest>
#include <QTranslator>

#include <algorithm>

// The table inside a reply: where it is, how its fields split, which columns hold numbers
// and verdicts, how records sort, and the summary line in both languages.
class ResultTableTest : public QObject
{
    Q_OBJECT

private:
    // Kept as a member rather than a local so the catalogue stays alive for the whole run, since
    // the application holds the installed translator by pointer and does not own it.
    QTranslator english;

private slots:
    // Qt Test runs this once before the first test function, so every row of every test sees the
    // English catalogue.
    void initTestCase();
    // Each *_data function builds a table of rows, and Qt Test runs the test of the same name once
    // per row, fetching the columns by name.
    void parse_data();
    void parse();
    void notes_data();
    void notes();
    void order_data();
    void order();
    void number_data();
    void number();
    void summaryInBothLanguages_data();
    void summaryInBothLanguages();
    void content_data();
    void content();
};

// Installs the English catalogue for the whole run, so parse() can compare summaries as English
// text; summaryInBothLanguages() installs another translator over it for a while and removes it
// again.
void ResultTableTest::initTestCase()
{
    // The summaries below are read in English as the program shows them: with its catalogue.
    QVERIFY(
        english.load(QStringLiteral(LUMADEX_BINARY_DIR "/bin/Translations/raduzlumadex_en.qm")));
    // A failed load or install stops the run here, instead of letting every later summary
    // comparison fail.
    QVERIFY(QCoreApplication::installTranslator(&english));
}

// Reads the sample reply in full on each call; an unreadable file ends the whole run with qFatal
// rather than failing one row.
static QByteArray sample()
{
    // The directory comes from a macro set at build time, so the file is found whatever the
    // working directory is.
    QFile file(QStringLiteral(LUMADEX_SOURCE_DIR "/tools/testersim/sample-results.txt"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the sample: %s", qPrintable(file.errorString()));
    return file.readAll();
}

// A literal's bytes, NUL bytes included.
template <size_t N> static QByteArray bytes(const char (&literal)[N])
{
    // N counts the literal's terminating NUL, so N - 1 drops only that one; embedded NULs survive.
    // For example bytes("a\0b") has N = 4 and gives 3 bytes, where the plain const char *
    // constructor would stop after "a".
    return QByteArray(literal, qsizetype(N) - 1);
}

// The 15 header names of the sample's table, in order, shared by the plain and the
// German-converted rows because conversion leaves the header line unchanged; index 14 is the
// verdict column.
static QStringList sampleNames()
{
    return {"No",        "Date",      "Time",       "Installation", "String",
            "Modules",   "Voc [V]",   "Isc [A]",    "Riso+ [MOhm]", "Riso- [MOhm]",
            "Utest [V]", "Rpe [Ohm]", "Irr [W/m2]", "Tcell [C]",    "Result"};
}

// Columns: 'n' for a column of numbers, 't' for text.
static QString numericPattern(const ResultTable &table)
{
    // One letter per column, so a parse without a table gives the empty string. The sample gives
    // "nttttnnnnnnnnnt": No is numeric, Date to String are text, Modules to Tcell are numeric and
    // Result is text.
    QString pattern;
    for (int column = 0; column < table.columnCount(); ++column)
        pattern += table.isNumericColumn(column) ? QLatin1Char('n') : QLatin1Char('t');
    return pattern;
}

// An empty delimiter means no table is expected, and the field check is skipped when the cell list
// is empty.
void ResultTableTest::parse_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<bool>("header");
    QTest::addColumn<QStringList>("names");
    // Records excludes the header line and any notes above or below the table.
    QTest::addColumn<int>("records");
    QTest::addColumn<QStringList>("above");
    QTest::addColumn<QStringList>("below");
    QTest::addColumn<QString>("numeric");
    QTest::addColumn<int>("verdictColumn");
    // passed, failed, other
    QTest::addColumn<QList<int>>("verdicts");
    // row, column and the field's text
    QTest::addColumn<QStringList>("cell");
    QTest::addColumn<QString>("summary");

    // The lines before the sample's header line become notes above, and the end marker becomes the
    // one note below.
    const QStringList sampleAbove = {"MEMORY DUMP,PV INSTALLATION TESTER,SN 20417733,FW 2.14",
                                     "RECORDS,197"};
    // 186 passed plus 11 failed plus 0 other makes the 197 records, read from column 14 (Result,
    // the last of the 15 columns); row 0 column 4 is the String field.
    QTest::newRow("sample with header lines and end marker")
        << sample() << "," << true << sampleNames() << 197 << sampleAbove
        << QStringList{"END OF DATA"} << "nttttnnnnnnnnnt" << 14 << QList<int>{186, 11, 0}
        << QStringList{"0", "4", "WR1.S1"} << "197 records: 186 passed, 11 failed, 0 other";
    // Conversion turns the delimiter into ';' and decimal points into commas, as in "FW 2,14" and
    // "773,7". The numeric pattern and the verdict counts are the same as for the original, so
    // decimal-comma fields between semicolons still count as numbers.
    QTest::newRow("German-converted sample")
        << GermanConversion::convert(sample()) << ";" << true << sampleNames() << 197
        << QStringList{"MEMORY DUMP;PV INSTALLATION TESTER;SN 20417733;FW 2,14", "RECORDS;197"}
        << QStringList{"END OF DATA"} << "nttttnnnnnnnnnt" << 14 << QList<int>{186, 11, 0}
        << QStringList{"0", "6", "773,7"} << "197 records: 186 passed, 11 failed, 0 other";
    // Tab is accepted as a delimiter. Nr and Voc hold only numbers, giving "nnt", and the field at
    // row 1, column 1 is "650".
    QTest::newRow("tab-separated")
        << QByteArray("Nr\tVoc\tResult\n1\t700.5\tOK\n2\t650\tNOK\n") << "\t" << true
        << QStringList{"Nr", "Voc", "Result"} << 2 << QStringList() << QStringList() << "nnt" << 2
        << QList<int>{1, 1, 0} << QStringList{"1", "1", "650"}
        << "2 records: 1 passed, 1 failed, 0 other";
    // A comma inside quotes does not split the field, and a doubled quote inside a quoted field
    // reads as one quote. The padded " fail " still counts as failed, so verdict words are matched
    // ignoring case and surrounding spaces; CRLF line ends are handled too.
    QTest::newRow("quoted fields with delimiters and quotes inside")
        << QByteArray("Name,Comment,Status\r\n\"Smith, J.\",\"said \"\"hi\"\"\",PASS\r\n"
                      "\"Doe, A.\",plain,\" fail \"\r\n")
        << "," << true << QStringList{"Name", "Comment", "Status"} << 2 << QStringList()
        << QStringList() << "ttt" << 2 << QList<int>{1, 1, 0}
        << QStringList{"0", "1", "said \"hi\""} << "2 records: 1 passed, 1 failed, 0 other";
    // Without a header line, every line is a record (3 here), and the column names are the column
    // numbers counted from 1.
    QTest::newRow("no header: columns are numbered")
        << QByteArray("1,773.7,PASS\n2,650.1,FAIL\n3,700,PASS\n") << "," << false
        << QStringList{"1", "2", "3"} << 3 << QStringList() << QStringList() << "nnt" << 2
        << QList<int>{2, 1, 0} << QStringList{"0", "1", "773.7"}
        << "3 records: 2 passed, 1 failed, 0 other";
    // Field counts per line are 3, 3, 2, 3, 3, 3, 1. The last run of three lines with three fields
    // beats the earlier run of two, so the first four lines become notes above, "end" becomes a
    // note below, and row 2 column 0 is "12".
    QTest::newRow("ragged lines: the longest even run is the table")
        << QByteArray("a,b,c\n1,2,3\n4,5\n6,7,8\n9,10,11\n12,13,14\nend\n") << "," << false
        << QStringList{"1", "2", "3"} << 3 << QStringList{"a,b,c", "1,2,3", "4,5"}
        << QStringList{"end"} << "nnn" << -1 << QList<int>{0, 0, 0} << QStringList{"2", "0", "12"}
        << "3 records";
    // The blank line splits the two-field lines into a run of two and a run of three; the longer
    // wins, and the blank line itself is kept as an empty note above.
    QTest::newRow("a blank line ends a run")
        << QByteArray("a,b\n1,2\n\n3,4\n5,6\n7,8\n") << "," << false << QStringList{"1", "2"} << 3
        << QStringList{"a,b", "1,2", ""} << QStringList() << "nn" << -1 << QList<int>{0, 0, 0}
        << QStringList{"0", "1", "4"} << "3 records";
    // A line holding only tabs would split into three empty fields but is treated as blank, so it
    // ends the first run and is kept verbatim as a note.
    QTest::newRow("a line of tabs only is blank")
        << QByteArray("a\tb\tc\n1\t2\t3\n\t\t\n4\t5\t6\n7\t8\t9\n10\t11\t12\n") << "\t" << false
        << QStringList{"1", "2", "3"} << 3 << QStringList{"a\tb\tc", "1\t2\t3", "\t\t"}
        << QStringList() << "nnn" << -1 << QList<int>{0, 0, 0} << QStringList{"0", "0", "4"}
        << "3 records";
    // With no delimiter on any line there is nothing to split, so no table is found even though
    // there are four lines.
    QTest::newRow("single column")
        << QByteArray("Value\n1\n2\n3\n") << "" << false << QStringList() << 0 << QStringList()
        << QStringList() << "" << -1 << QList<int>{0, 0, 0} << QStringList()
        << "The data has no table shape.";
    // A single line is not enough for a table, even with a comma in it; the "semicolon wins a tie"
    // row shows that two lines are.
    QTest::newRow("one line is no table")
        << QByteArray("MEMORY DUMP,EMPTY\r\n") << "" << false << QStringList() << 0 << QStringList()
        << QStringList() << "" << -1 << QList<int>{0, 0, 0} << QStringList()
        << "The data has no table shape.";
    // Empty input gets its own message, apart from the no-table case.
    QTest::newRow("empty reply") << QByteArray() << "" << false << QStringList() << 0
                                 << QStringList() << QStringList() << "" << -1
                                 << QList<int>{0, 0, 0} << QStringList() << "The data is empty.";
    // Without the test for text, these bytes are two records under a garbage header.
    // Without the test for text, these bytes are two records under a garbage header.
    QTest::newRow("bytes that are not text")
        << bytes("\x7f"
                 "ELF,\x02\x01\x01\0\0\0\n\0\0\x03\0,\0\x3e\0\n\x01\0\0\0,\0\0\0\0\n")
        << "" << false << QStringList() << 0 << QStringList() << QStringList() << "" << -1
        << QList<int>{0, 0, 0} << QStringList()
        << "The data is not text: it holds many NUL or control bytes.";
    // Lone CR characters end lines too: "Dump" is a note above, "END" a note below, and row 2
    // column 0 is "3".
    QTest::newRow("CR-only line ends")
        << QByteArray("Dump\rNo,Result\r1,PASS\r2,FAIL\r3,PASS\rEND\r") << "," << true
        << QStringList{"No", "Result"} << 3 << QStringList{"Dump"} << QStringList{"END"} << "nt"
        << 1 << QList<int>{2, 1, 0} << QStringList{"2", "0", "3"}
        << "3 records: 2 passed, 1 failed, 0 other";
    // Here the header name alone makes "Bewertung" the verdict column, although "Note" also holds
    // a failing word. "gut" and " I.O. " pass and "schlecht" matches no word, so the counts are 2
    // passed, 0 failed, 1 other; the field keeps its spaces.
    QTest::newRow("verdict by header, any value")
        << QByteArray("Nr;Bewertung;Note\n1;gut;x\n2;schlecht;FAIL\n3; I.O. ;y\n") << ";" << true
        << QStringList{"Nr", "Bewertung", "Note"} << 3 << QStringList() << QStringList() << "ntt"
        << 1 << QList<int>{2, 0, 1} << QStringList{"2", "1", " I.O. "}
        << "3 records: 2 passed, 0 failed, 1 other";
    // Columns 1 and 2 both hold only verdict words; the later one, column 2, is chosen, giving
    // FAIL and "not ok" as failed and "passed" as passed.
    QTest::newRow("verdict by values: the last such column")
        << QByteArray("1,ok,FAIL\n2,Good,passed\n3,IO,not ok\n") << "," << false
        << QStringList{"1", "2", "3"} << 3 << QStringList() << QStringList() << "ntt" << 2
        << QList<int>{1, 2, 0} << QStringList{"2", "2", "not ok"}
        << "3 records: 1 passed, 2 failed, 0 other";
    // The header "v" is no verdict name, so column 1 is chosen by its values; each of the eight
    // words counts as failed.
    QTest::newRow("every failing word")
        << QByteArray("n,v\n1,FAIL\n2,failed\n3,NOK\n4,Not Ok\n5,bad\n6,n.i.o.\n7,NIO\n8,Error\n")
        << "," << true << QStringList{"n", "v"} << 8 << QStringList() << QStringList() << "nt" << 1
        << QList<int>{0, 8, 0} << QStringList{"7", "1", "Error"}
        << "8 records: 0 passed, 8 failed, 0 other";
    // All seven words count as passed, in any letter case and with or without dots.
    QTest::newRow("every passing word")
        << QByteArray("n,v\n1,PASS\n2,passed\n3,ok\n4,GOOD\n5,gut\n6,i.o.\n7,io\n") << "," << true
        << QStringList{"n", "v"} << 7 << QStringList() << QStringList() << "nt" << 1
        << QList<int>{7, 0, 0} << QStringList{"6", "1", "io"}
        << "7 records: 7 passed, 0 failed, 0 other";
    // The single "?" disqualifies the column, since without a verdict header every value has to be
    // a verdict word; compare the "German, other" summary row, where the header Result makes "?"
    // count as other.
    QTest::newRow("a column with one other value is no verdict column")
        << QByteArray("1,PASS\n2,FAIL\n3,?\n") << "," << false << QStringList{"1", "2"} << 3
        << QStringList() << QStringList() << "nt" << -1 << QList<int>{0, 0, 0}
        << QStringList{"2", "1", "?"} << "3 records";
    // Conversion has turned the dots of "I.O." into commas. With ';' as delimiter those commas
    // stay inside the field, and "I,O," and "i,o," still pass while "N,I,O," fails.
    QTest::newRow("German-converted verdict words")
        << QByteArray("Nr;Ergebnis\n1;I,O,\n2;N,I,O,\n3;i,o,\n") << ";" << true
        << QStringList{"Nr", "Ergebnis"} << 3 << QStringList() << QStringList() << "nt" << 1
        << QList<int>{2, 1, 0} << QStringList{"1", "1", "N,I,O,"}
        << "3 records: 2 passed, 1 failed, 0 other";
    // Both delimiters give two fields on both lines; in this tie ';' is chosen, so "b,c" stays one
    // field.
    QTest::newRow("semicolon wins a tie over comma")
        << QByteArray("a;b,c\nd;e,f\n") << ";" << true << QStringList{"a", "b,c"} << 1
        << QStringList() << QStringList() << "tt" << -1 << QList<int>{0, 0, 0}
        << QStringList{"0", "1", "e,f"} << "1 record";
    // In a tie between comma and tab, comma is chosen, so "b\tc" stays one field.
    QTest::newRow("comma wins a tie over tab")
        << QByteArray("a,b\tc\nd,e\tf\n") << "," << true << QStringList{"a", "b\tc"} << 1
        << QStringList() << QStringList() << "tt" << -1 << QList<int>{0, 0, 0}
        << QStringList{"0", "1", "e\tf"} << "1 record";
    // ';' splits only the first line, a run of one, while tab gives a run of three lines; the
    // longer run wins over the tie preference and "x;y" becomes a note.
    QTest::newRow("a longer run beats the preferred delimiter")
        << QByteArray("x;y\na\tb\n1\t2\n3\t4\n") << "\t" << true << QStringList{"a", "b"} << 2
        << QStringList{"x;y"} << QStringList() << "nn" << -1 << QList<int>{0, 0, 0}
        << QStringList{"1", "1", "4"} << "2 records";
    // A comparison sign before a number does not make the column text, and the field is decoded
    // from UTF-8.
    QTest::newRow("comparison signs, UTF-8")
        << QByteArray("R,Result\n\xe2\x89\xa5"
                      "5,PASS\n<0.2,FAIL\n> 999,PASS\n")
        << "," << true << QStringList{"R", "Result"} << 3 << QStringList() << QStringList() << "nt"
        << 1 << QList<int>{2, 1, 0} << QStringList{"0", "0", QString::fromUtf8("\u22655")}
        << "3 records: 2 passed, 1 failed, 0 other";
    // Between commas, "1,5" has to be quoted and reads as text, so both columns are "tt".
    QTest::newRow("decimal comma is text between commas")
        << QByteArray("A,B\n\"1,5\",x\n\"2,5\",y\n") << "," << true << QStringList{"A", "B"} << 2
        << QStringList() << QStringList() << "tt" << -1 << QList<int>{0, 0, 0}
        << QStringList{"1", "0", "2,5"} << "2 records";
    // Between semicolons the same "1,5" is a number with a decimal comma, so column A becomes
    // numeric.
    QTest::newRow("decimal comma is a number between semicolons")
        << QByteArray("A;B\n1,5;x\n2,5;y\n") << ";" << true << QStringList{"A", "B"} << 2
        << QStringList() << QStringList() << "nt" << -1 << QList<int>{0, 0, 0}
        << QStringList{"1", "0", "2,5"} << "2 records";
    // Empty fields are skipped when deciding whether a column is numeric: A holds "1", "" and "3"
    // and still counts as numbers, and row 1 column 0 is "".
    QTest::newRow("empty values leave a column of numbers")
        << QByteArray("A,B\n1,\n,x\n3,y\n") << "," << true << QStringList{"A", "B"} << 3
        << QStringList() << QStringList() << "nt" << -1 << QList<int>{0, 0, 0}
        << QStringList{"1", "0", ""} << "3 records";
    // The 0xfc and 0xf6 bytes are not valid UTF-8, so the text is read as Latin-1 and gives
    // "München".
    QTest::newRow("Latin-1 text") << QByteArray("Ort,Result\nM\xfcnchen,PASS\nK\xf6ln,FAIL\n")
                                  << "," << true << QStringList{"Ort", "Result"} << 2
                                  << QStringList() << QStringList() << "tt" << 1
                                  << QList<int>{1, 1, 0}
                                  << QStringList{"0", "0", QString::fromUtf8("München")}
                                  << "2 records: 1 passed, 1 failed, 0 other";
}

void ResultTableTest::parse()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, delimiter);
    QFETCH(bool, header);
    QFETCH(QStringList, names);
    QFETCH(int, records);
    QFETCH(QStringList, above);
    QFETCH(QStringList, below);
    QFETCH(QString, numeric);
    QFETCH(int, verdictColumn);
    QFETCH(QList<int>, verdicts);
    QFETCH(QStringList, cell);
    QFETCH(QString, summary);

    const ResultTable table = ResultTable::parse(data);
    // A table exists exactly when a delimiter is expected.
    QCOMPARE(table.hasTable(), !delimiter.isEmpty());
    // delimiter() gives a char that is zero without a table; that zero maps to an empty string to
    // match the row's column.
    const QString found = table.delimiter() ? QString(QLatin1Char(table.delimiter())) : QString();
    QCOMPARE(found, delimiter);
    QCOMPARE(table.hasHeader(), header);
    QStringList foundNames;
    for (int column = 0; column < table.columnCount(); ++column)
        foundNames.append(table.columnName(column));
    QCOMPARE(foundNames, names);
    QCOMPARE(table.rowCount(), records);
    QCOMPARE(table.notesAbove(), above);
    QCOMPARE(table.notesBelow(), below);
    QCOMPARE(numericPattern(table), numeric);
    QCOMPARE(table.verdictColumn(), verdictColumn);
    // hasVerdicts() must agree with the verdict column index, where -1 means none.
    QCOMPARE(table.hasVerdicts(), verdictColumn >= 0);

    const ResultTable::Counts counts = table.counts();
    QCOMPARE(counts.records, records);
    QCOMPARE(QList<int>({counts.passed, counts.failed, counts.other}), verdicts);
    // Counting failures row by row through verdict() checks that the per-row verdicts agree with
    // the totals from counts().
    int failedRows = 0;
    for (int row = 0; row < table.rowCount(); ++row)
        failedRows += table.verdict(row) == Verdict::Failed ? 1 : 0;
    QCOMPARE(failedRows, verdicts.at(1));

    // The row and column are stored as text in the string list and read back with toInt().
    if (!cell.isEmpty())
        QCOMPARE(table.field(cell.at(0).toInt(), cell.at(1).toInt()), cell.at(2));
    // The summary is compared in English because initTestCase() installed that catalogue.
    QCOMPARE(TableSummary::text(table), summary);
}

// A limit of -1 asks for all notes and 0 for none; the counts report all notes whatever the limit.
void ResultTableTest::notes_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QStringList>("above");
    QTest::addColumn<int>("countAbove");
    QTest::addColumn<QStringList>("below");
    QTest::addColumn<int>("countBelow");

    // Three memory dumps in one reply: the first block is the table, the rest are notes.
    const QByteArray three = sample() + sample() + sample();
    const QString dump = "MEMORY DUMP,PV INSTALLATION TESTER,SN 20417733,FW 2.14";
    // Below the first table come its "END OF DATA" line and then two more dumps, each with 2 lines
    // above, 1 header, 197 records and 1 end line: 1 + 2 × 201 = 403 notes, of which the limit of
    // 3 returns the first three.
    QTest::newRow("repeated dumps, first notes")
        << three << 3 << QStringList{dump, "RECORDS,197"} << 2
        << QStringList{"END OF DATA", dump, "RECORDS,197"} << 1 + 2 * (2 + 1 + 197 + 1);
    // A limit of 0 returns empty lists, while the counts stay 2 and 403.
    QTest::newRow("repeated dumps, none asked for")
        << three << 0 << QStringList() << 2 << QStringList() << 403;
    // The leading CR makes an empty first line, so the notes above are "", "title" and the blank
    // before the header. The final CR does not add a note after "end", so the count below is 2.
    QTest::newRow("CR line ends and blank notes, all asked for")
        << QByteArray("\rtitle\r\rA;B\r1;2\r3;4\r\rend\r") << -1 << QStringList{"", "title", ""}
        << 3 << QStringList{"", "end"} << 2;
    // CRLF and LF both end lines, and a last line without a line end is still a note; a limit of 5
    // above the count of 1 returns just the one.
    QTest::newRow("mixed line ends, last note without one")
        << QByteArray("t\r\nA,B\n1,2\r\nx\r\ny") << 5 << QStringList{"t"} << 1
        << QStringList{"x", "y"} << 2;
}

// Notes are read from the bytes when asked for, as many as asked for.
void ResultTableTest::notes()
{
    QFETCH(QByteArray, data);
    QFETCH(int, limit);
    QFETCH(QStringList, above);
    QFETCH(int, countAbove);
    QFETCH(QStringList, below);
    QFETCH(int, countBelow);

    const ResultTable table = ResultTable::parse(data);
    QVERIFY(table.hasTable());
    QCOMPARE(table.notesAbove(limit), above);
    QCOMPARE(table.noteCountAbove(), countAbove);
    QCOMPARE(table.notesBelow(limit), below);
    QCOMPARE(table.noteCountBelow(), countBelow);
    // notesBelow() without a limit returns every note, so its size equals the count.
    QCOMPARE(table.notesBelow().size(), countBelow);
}

void ResultTableTest::order_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("expected");

    // The sign is ignored for ordering: "<0.1" sorts as 0.1, first, and ">999" as 999, after 998.
    QTest::newRow("numbers, comparison signs ignored")
        << QByteArray("R,Result\n5,PASS\n>999,PASS\n12.5,FAIL\n<0.1,PASS\n998,PASS\n") << 0
        << QStringList{"<0.1", "5", "12.5", "998", ">999"};
    // Values are compared as numbers, so "-1.5e1" (-15) comes first and 9 before 10.
    QTest::newRow("numbers, not text: 9 before 10")
        << QByteArray("R,x\n10,a\n9,b\n-1.5e1,c\n100,d\n") << 0
        << QStringList{"-1.5e1", "9", "10", "100"};
    // With ';' as delimiter, decimal commas are read as numbers: -1 < 9.75 < 10.5.
    QTest::newRow("decimal commas")
        << QByteArray("R;x\n10,5;a\n9,75;b\n-1;c\n") << 0 << QStringList{"-1", "9,75", "10,5"};
    // Runs of digits compare by value and letters ignore case, so S2 comes before S10 and WR1
    // before WR10.
    QTest::newRow("text in natural order, ignoring case")
        << QByteArray("String,x\nWR1.S10,1\nWR1.S2,2\nwr1.s1,3\nWR10.S1,4\n") << 0
        << QStringList{"wr1.s1", "WR1.S2", "WR1.S10", "WR10.S1"};
    // A shorter prefix comes first, so "S" precedes "S9" and "S9" precedes "S9a". Leading zeros
    // are ignored, so "S010" (10) comes before "S0011" (11).
    QTest::newRow("runs of digits by value, leading zeros aside")
        << QByteArray("String,x\nS010,1\nS9,2\nS0011,3\nS,4\nS9a,5\n") << 0
        << QStringList{"S", "S9", "S9a", "S010", "S0011"};
    // The verdict column is ordered as plain text, so FAIL comes before PASS.
    QTest::newRow("verdicts as text") << QByteArray("No,Result\n1,PASS\n2,FAIL\n3,PASS\n") << 1
                                      << QStringList{"FAIL", "PASS", "PASS"};
}

// Row indices start in file order and are sorted with the comparator from TableOrder. stable_sort
// keeps equal keys in file order, so the result does not depend on the sort algorithm.
void ResultTableTest::order()
{
    QFETCH(QByteArray, data);
    QFETCH(int, column);
    QFETCH(QStringList, expected);

    const ResultTable table = ResultTable::parse(data);
    QVERIFY(table.hasTable());
    QList<int> rows;
    for (int row = 0; row < table.rowCount(); ++row)
        rows.append(row);
    // The order is built once for one column and then compares rows by index.
    const TableOrder order(table, column);
    std::stable_sort(rows.begin(), rows.end(),
                     [&order](int a, int b) { return order.lessThan(a, b); });
    QStringList sorted;
    for (int row : rows)
        sorted.append(table.field(row, column));
    QCOMPARE(sorted, expected);
}

// The flag chooses whether a comma is the decimal separator, as it is between semicolons.
void ResultTableTest::number_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("decimalComma");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");

    QTest::newRow("integer") << QByteArray("1000") << false << true << 1000.0;
    QTest::newRow("decimal point") << QByteArray("773.7") << false << true << 773.7;
    // With the decimal-comma flag set, a decimal point is still accepted.
    QTest::newRow("decimal point among semicolons") << QByteArray("0.26") << true << true << 0.26;
    QTest::newRow("decimal comma") << QByteArray("0,26") << true << true << 0.26;
    // Without the flag a comma is not a separator, so "0,26" is rejected as a whole rather than
    // read as 0.
    QTest::newRow("decimal comma among commas") << QByteArray("0,26") << false << false << 0.0;
    // A leading comparison sign is dropped and the bound is taken as the value, with or without a
    // space after the sign.
    QTest::newRow("beyond the range") << QByteArray(">999") << false << true << 999.0;
    QTest::newRow("below the range") << QByteArray("< 0.1") << false << true << 0.1;
    QTest::newRow("at least") << QByteArray("\xe2\x89\xa5"
                                            "12")
                              << false << true << 12.0;
    QTest::newRow("at most") << QByteArray("\xe2\x89\xa4"
                                           "12")
                             << false << true << 12.0;
    QTest::newRow("negative") << QByteArray("-3.5") << false << true << -3.5;
    QTest::newRow("exponent") << QByteArray("1.5E+3") << false << true << 1500.0;
    QTest::newRow("surrounding spaces") << QByteArray("  42 ") << false << true << 42.0;
    QTest::newRow("no digits") << QByteArray(".") << false << false << 0.0;
    QTest::newRow("sign only") << QByteArray("-") << false << false << 0.0;
    // Text left over after the number, such as a second separator, a date, a time, a unit or a
    // bare exponent, makes the whole field invalid.
    QTest::newRow("two separators") << QByteArray("1.2.3") << false << false << 0.0;
    QTest::newRow("date") << QByteArray("2024-04-08") << false << false << 0.0;
    QTest::newRow("time") << QByteArray("09:29:25") << false << false << 0.0;
    QTest::newRow("unit") << QByteArray("12V") << false << false << 0.0;
    QTest::newRow("exponent without digits") << QByteArray("1e") << false << false << 0.0;
    QTest::newRow("sign only after comparison") << QByteArray(">") << false << false << 0.0;
    QTest::newRow("empty") << QByteArray() << false << false << 0.0;
}

void ResultTableTest::number()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, decimalComma);
    QFETCH(bool, valid);
    QFETCH(double, value);

    // Starting from a value no row expects means a parse that reported success without writing the
    // result would fail the compare; for invalid input the value is not checked.
    double found = -12345;
    QCOMPARE(TableNumber::parse(text, decimalComma, &found), valid);
    if (valid)
        QCOMPARE(found, value);
}

// The count uses the singular "record" for 1 and the plural otherwise; the verdict part appears
// only when the table has a verdict column.
void ResultTableTest::summaryInBothLanguages_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("summary");

    const QByteArray one("No,Result\n1,PASS\n");
    const QByteArray two("No,Result\n1,PASS\n2,FAIL\n");
    const QByteArray other("No,Result\n1,?\n2,?\n");
    const QByteArray plain("No,Voc\n1,2\n");
    QTest::newRow("English, one") << "en" << one << "1 record: 1 passed, 0 failed, 0 other";
    QTest::newRow("English, two") << "en" << two << "2 records: 1 passed, 1 failed, 0 other";
    QTest::newRow("English, no verdicts") << "en" << plain << "1 record";
    QTest::newRow("English, sample")
        << "en" << sample() << "197 records: 186 passed, 11 failed, 0 other";
    QTest::newRow("German, one") << "de" << one
                                 << QString::fromUtf8(
                                        "1 Datensatz: 1 bestanden, 0 nicht bestanden, "
                                        "0 sonstige");
    QTest::newRow("German, two") << "de" << two
                                 << QString::fromUtf8(
                                        "2 Datensätze: 1 bestanden, 1 nicht bestanden, "
                                        "0 sonstige");
    // Under the header Result the "?" values are counted as other rather than disqualifying the
    // column.
    QTest::newRow("German, other")
        << "de" << other
        << QString::fromUtf8("2 Datensätze: 0 bestanden, 0 nicht bestanden, "
                             "2 sonstige");
    QTest::newRow("German, no verdicts") << "de" << plain << "1 Datensatz";
    QTest::newRow("German, sample")
        << "de" << sample()
        << QString::fromUtf8("197 Datensätze: 186 bestanden, 11 nicht bestanden, 0 sonstige");
    // A single line without a delimiter gives the no-table message.
    QTest::newRow("German, no table") << "de" << QByteArray("x")
                                      << "Die Daten haben keine "
                                         "Tabellenform.";
    QTest::newRow("German, empty") << "de" << QByteArray() << "Die Daten sind leer.";
    // Eight NUL bytes are classified as not text before any table is looked for.
    QTest::newRow("German, not text")
        << "de" << QByteArray(8, '\0')
        << "Die Daten sind kein Text: Sie enthalten viele NUL- oder Steuerbytes.";
}

// The language's catalogue is installed over the English one for one row, and the summary is
// produced while it is active.
void ResultTableTest::summaryInBothLanguages()
{
    QFETCH(QString, language);
    QFETCH(QByteArray, data);
    QFETCH(QString, summary);

    QTranslator translator;
    QVERIFY(translator.load(
        QStringLiteral(LUMADEX_BINARY_DIR "/bin/Translations/raduzlumadex_%1.qm").arg(language)));
    QVERIFY(QCoreApplication::installTranslator(&translator));
    const QString text = TableSummary::text(ResultTable::parse(data));
    // It is removed before the comparison, so English is in effect again for later rows even when
    // this compare fails and returns early.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(text, summary);
}

void ResultTableTest::content_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("content");

    // The buffer is filled from a fixed seed, taking the top byte of each state, so the same bytes
    // come out on every run.
    QByteArray random(4096, Qt::Uninitialized);
    quint32 state = 12345;
    for (char &c : random) {
        state = state * 1664525u + 1013904223u;
        c = char(state >> 24);
    }
    const auto text = int(DataContent::Text);
    const auto binary = int(DataContent::Binary);
    QTest::newRow("nothing") << QByteArray() << int(DataContent::Empty);
    QTest::newRow("the sample") << sample() << text;
    QTest::newRow("Latin-1 and UTF-8 letters") << QByteArray("M\xfcnchen,K\xc3\xb6ln\n") << text;
    // Tab, form feed, vertical tab, CR and the 0x1a end byte all count as text.
    QTest::newRow("tabs, form feeds and a DOS end mark")
        << QByteArray("a\tb\fc\vd\r\n\x1a") << text;
    // A few control and NUL bytes at the ends of the long sample do not tip it over into binary.
    QTest::newRow("the sample with line noise")
        << bytes("\0\x03") + sample() + bytes("\x05\x7f\0") << text;
    // One control byte in 20 bytes (5%) still counts as text, but one in 19 (about 5.3%) is
    // binary, so the limit lies between the two ratios.
    QTest::newRow("one control byte in twenty") << bytes("abcdefghi\x01klmnopqrst") << text;
    QTest::newRow("one control byte in nineteen") << bytes("abcdefghi\x01klmnopqrs") << binary;
    QTest::newRow("NUL bytes") << QByteArray(64, '\0') << binary;
    QTest::newRow("DEL bytes") << QByteArray(64, '\x7f') << binary;
    // The u"" literal holds 19 char16_t units, 38 bytes without the terminator; its ASCII letters
    // put a NUL in every second byte, so it counts as binary.
    QTest::newRow("UTF-16 text")
        << QByteArray(reinterpret_cast<const char *>(u"No,Result\r\n1,PASS\r\n"), 38) << binary;
    QTest::newRow("random bytes, as in a picture or an archive") << random << binary;
}

void ResultTableTest::content()
{
    QFETCH(QByteArray, data);
    QFETCH(int, content);

    // The classifier and the content() of a parsed table must give the same answer; both are
    // compared as int because the expected value is stored that way.
    QCOMPARE(int(DataContents::classify(data)), content);
    QCOMPARE(int(ResultTable::parse(data).content()), content);
}

// Creates a QCoreApplication without a GUI, which installTranslator() needs; the moc include
// compiles the meta-object code for a Q_OBJECT class declared in a .cpp file.
QTEST_GUILESS_MAIN(ResultTableTest)
#include "tst_resulttable.moc"
