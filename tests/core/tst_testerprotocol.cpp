// SPDX-License-Identifier: GPL-3.0-or-later
#include "portsettings.h"
#include "testerprotocol.h"

#include <QTest>

#include <cstring>
#include <functional>
#include <memory>

class TesterProtocolTest : public QObject
{
    Q_OBJECT

private slots:
    void commands();
    void lineSettings_data();
    void lineSettings();
};

void TesterProtocolTest::commands()
{
    // Both commands end in a carriage return and line feed, and the whole byte string is compared,
    // so that line ending is part of what is checked.
    QCOMPARE(QByteArray(TesterProtocol::RemoteCommand), QByteArray("SYST:REM\r\n"));
    QCOMPARE(QByteArray(TesterProtocol::ReadMemoryCommand), QByteArray("MEM:DATA? ALL\r\n"));
}

using Getter = std::function<int(const PortSettings &)>;
using FlagQuery = std::function<bool(const PortSettings &)>;
Q_DECLARE_METATYPE(Getter)
Q_DECLARE_METATYPE(FlagQuery)

void TesterProtocolTest::lineSettings_data()
{
    QTest::addColumn<Getter>("value");
    QTest::addColumn<FlagQuery>("isSet");
    QTest::addColumn<int>("expected");

// Each row is named after the member, turned into a string by the macro, and carries two lambdas:
// one reads the member's value as an int and the other asks whether the member was marked as set.
// Every row therefore checks that the field was set explicitly, not only that its value matches.
#define ROW(member, flag, expected)                                                                \
    QTest::newRow(#member) << Getter([](const PortSettings &s) { return int(s.member()); })        \
                           << FlagQuery([](const PortSettings &s) { return s.flag(); })            \
                           << (expected)
    ROW(baudRate, isBaudRateSet, 9600);
    ROW(byteSize, isByteSizeSet, 8);
    ROW(stopBits, isStopBitsSet, 0);
    ROW(binaryMode, isBinaryModeSet, 1);
    ROW(parityCheck, isParityCheckSet, 0);
    ROW(parity, isParitySet, 0);
    ROW(outxDsrFlow, isOutxDsrFlowSet, 0);
    ROW(dsrSensitivity, isDsrSensitivitySet, 0);
    ROW(dtrControl, isDtrControlSet, 1);
    ROW(outxCtsFlow, isOutxCtsFlowSet, 0);
    ROW(rtsControl, isRtsControlSet, 1);
    ROW(outX, isOutXSet, 0);
    ROW(inX, isInXSet, 0);
    ROW(xonChar, isXonCharSet, 17);
    ROW(xoffChar, isXoffCharSet, 19);
    ROW(evtChar, isEvtCharSet, 0);
    ROW(xonLim, isXonLimSet, 100);
    ROW(xoffLim, isXoffLimSet, 100);
    ROW(txContinueOnXoff, isTxContinueOnXoffSet, 1);
    ROW(errorCharEnabled, isErrorCharEnabledSet, 0);
    ROW(nullDiscard, isNullDiscardSet, 0);
    ROW(abortOnError, isAbortOnErrorSet, 0);
#undef ROW
}

void TesterProtocolTest::lineSettings()
{
    QFETCH(Getter, value);
    QFETCH(FlagQuery, isSet);
    QFETCH(int, expected);

    // The unique_ptr takes ownership of the object that createPortSettings returns, so it is
    // deleted when the test returns, including when a check fails.
    const std::unique_ptr<PortSettings> settings(TesterProtocol::createPortSettings());
    // The set flag is checked before the value so that a field left at a default that happens to
    // equal the expected number still fails.
    QVERIFY(isSet(*settings));
    QCOMPARE(value(*settings), expected);
}

QTEST_APPLESS_MAIN(TesterProtocolTest)
#include "tst_testerprotocol.moc"
