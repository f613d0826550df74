// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandmatcher.h"

#include <QTest>

// Items as short words, so that a table row reads like what the tester saw.
static QStringList describe(const QList<CommandMatcher::Item> &items)
{
    // Unexpected bytes are shown as Latin-1 without escaping, so the expected strings hold the raw
    // CR and LF, as in "unexpected:AT\r\n".
    QStringList words;
    for (const CommandMatcher::Item &item : items) {
        switch (item.kind) {
        case CommandMatcher::Kind::RemoteMode:
            words << QStringLiteral("remote");
            break;
        case CommandMatcher::Kind::DataRequest:
            words << QStringLiteral("request");
            break;
        case CommandMatcher::Kind::Unexpected:
            words << QStringLiteral("unexpected:") + QString::fromLatin1(item.bytes);
            break;
        }
    }
    return words;
}

class CommandMatcherTest : public QObject
{
    Q_OBJECT

private slots:
    void commands();
    void pieces_data();
    void pieces();
    void everySplitOfBothCommands();
    void heldBackTailIsFlushed();
    void tailThatCannotBeACommandIsNotHeld();
};

void CommandMatcherTest::commands()
{
    QCOMPARE(CommandMatcher::remoteModeCommand(), QByteArray("SYST:REM\r\n"));
    QCOMPARE(CommandMatcher::dataRequestCommand(), QByteArray("MEM:DATA? ALL\r\n"));
}

// Each row is the pieces passed to feed() one after another and the items expected from all of
// them in order.
void CommandMatcherTest::pieces_data()
{
    QTest::addColumn<QList<QByteArray>>("pieces");
    QTest::addColumn<QStringList>("expected");

    const QByteArray remote = "SYST:REM\r\n";
    const QByteArray request = "MEM:DATA? ALL\r\n";
    QTest::newRow("both in one piece")
        << QList<QByteArray>{remote + request} << QStringList{"remote", "request"};
    QTest::newRow("one piece each")
        << QList<QByteArray>{remote, request} << QStringList{"remote", "request"};
    QTest::newRow("CR and LF apart") << QList<QByteArray>{"SYST:REM\r", "\nMEM:DATA? ALL\r", "\n"}
                                     << QStringList{"remote", "request"};
    QTest::newRow("request first")
        << QList<QByteArray>{request + remote} << QStringList{"request", "remote"};
    QTest::newRow("noise before") << QList<QByteArray>{"AT\r\n" + remote}
                                  << QStringList{"unexpected:AT\r\n", "remote"};
    QTest::newRow("unknown command between")
        << QList<QByteArray>{remote + "*IDN?\r\n" + request}
        << QStringList{"remote", "unexpected:*IDN?\r\n", "request"};
    QTest::newRow("noise after") << QList<QByteArray>{request + "xyz"}
                                 << QStringList{"request", "unexpected:xyz"};
    // A lone LF does not end a command: without the CR the whole line is unexpected.
    QTest::newRow("line feed only")
        << QList<QByteArray>{"SYST:REM\n"} << QStringList{"unexpected:SYST:REM\n"};
    // Matching is case-sensitive.
    QTest::newRow("lower case") << QList<QByteArray>{"syst:rem\r\n"}
                                << QStringList{"unexpected:syst:rem\r\n"};
    // "SYST:" is first held as a possible start; when the next piece does not continue it as a
    // command, the held bytes come out as unexpected before the command that follows.
    QTest::newRow("cut short, then another command")
        << QList<QByteArray>{"SYST:", remote} << QStringList{"unexpected:SYST:", "remote"};
    // The command is found inside noise, and the noise on each side is reported as a separate
    // item.
    QTest::newRow("a command inside noise")
        << QList<QByteArray>{"xSYST:REM\r\ny"}
        << QStringList{"unexpected:x", "remote", "unexpected:y"};
    QTest::newRow("repeated") << QList<QByteArray>{remote, remote, request, request}
                              << QStringList{"remote", "remote", "request", "request"};
}

// Items from every feed() are joined; after each row nothing may stay held back, since every row
// ends on a full command or on noise that cannot start one.
void CommandMatcherTest::pieces()
{
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(QStringList, expected);

    CommandMatcher matcher;
    QList<CommandMatcher::Item> items;
    for (const QByteArray &piece : pieces)
        items += matcher.feed(piece);
    QCOMPARE(describe(items), expected);
    QVERIFY(!matcher.isHoldingBack());
}

// The two commands take 10 + 15 = 25 bytes, so split points 1 to 24 are tried; each split, even
// between CR and LF, must give the same two items as one piece.
void CommandMatcherTest::everySplitOfBothCommands()
{
    const QByteArray both = "SYST:REM\r\nMEM:DATA? ALL\r\n";
    for (qsizetype at = 1; at < both.size(); ++at) {
        CommandMatcher matcher;
        QList<CommandMatcher::Item> items = matcher.feed(both.left(at));
        items += matcher.feed(both.mid(at));
        QCOMPARE(describe(items), (QStringList{"remote", "request"}));
    }
}

// A true prefix of a command yields no items and stays held until flush() hands it back; the
// second flush() finds nothing left.
void CommandMatcherTest::heldBackTailIsFlushed()
{
    CommandMatcher matcher;
    QVERIFY(matcher.feed("MEM:DATA?").isEmpty());
    QVERIFY(matcher.isHoldingBack());
    QCOMPARE(matcher.flush(), QByteArray("MEM:DATA?"));
    QVERIFY(!matcher.isHoldingBack());
    QCOMPARE(matcher.flush(), QByteArray());
    // A new start after the flush: the old tail does not complete anything.
    QCOMPARE(describe(matcher.feed(" ALL\r\n")), QStringList{"unexpected: ALL\r\n"});
}

// "SYSX" parts from "SYST" at its fourth byte, so no command can grow from it and it is reported
// at once.
void CommandMatcherTest::tailThatCannotBeACommandIsNotHeld()
{
    CommandMatcher matcher;
    QCOMPARE(describe(matcher.feed("SYSX")), QStringList{"unexpected:SYSX"});
    QVERIFY(!matcher.isHoldingBack());
}

// The matcher needs no application object, so none is created.
QTEST_APPLESS_MAIN(CommandMatcherTest)
#include "tst_commandmatcher.moc"
