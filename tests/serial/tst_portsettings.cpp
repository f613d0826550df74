// SPDX-License-Identifier: GPL-3.0-or-later
#include "portsettings.h"

#include <QTest>

#include <cstring>
#include <functional>
#include <memory>

// The line-settings record: what each setter stores and flags, and what a merge into a port's
// control block changes.
class PortSettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void freshRecord();
    void freshRecordMergesNothing();
    void setter_data();
    void setter();
    void settingAgainKeepsFlag();
    void nullParityIsForced();
    void baudRateAloneLeavesPortFormat();
};

using Apply = std::function<void(PortSettings &)>;
using Read = std::function<quint32(const PortSettings &)>;
using IsSet = std::function<bool(const PortSettings &)>;
using Expect = std::function<void(DCB &)>;
// Registering the std::function aliases lets them be stored in QTest data columns and fetched with
// QFETCH.
Q_DECLARE_METATYPE(Apply)
Q_DECLARE_METATYPE(Read)
Q_DECLARE_METATYPE(IsSet)
Q_DECLARE_METATYPE(Expect)

// A port's control block with every bit set, so that a merge that writes a member, or
// touches a neighbour in the same bit-field word, always shows.
static DCB busyPortBlock()
{
    DCB dcb;
    // Every bit, bit-fields included, starts at 1, so a merge that writes a 0 to any member shows
    // up in the byte compare.
    std::memset(&dcb, 0xff, sizeof dcb);
    dcb.DCBlength = sizeof(DCB);
    return dcb;
}

static bool sameBlock(const DCB &a, const DCB &b)
{
    // The compare is byte for byte, so a change to any bit in a packed bit-field word is caught,
    // not just a change to a named member.
    return std::memcmp(&a, &b, sizeof(DCB)) == 0;
}

// create() hands back a new record that the unique_ptr deletes; every "set" flag must be clear and
// every getter must return 0, and the getters are OR-ed together so that one compare covers
// several.
void PortSettingsTest::freshRecord()
{
    const std::unique_ptr<PortSettings> s(PortSettings::create());
    QVERIFY(!s->isBaudRateSet() && !s->isBinaryModeSet() && !s->isParityCheckSet());
    QVERIFY(!s->isOutxCtsFlowSet() && !s->isOutxDsrFlowSet() && !s->isDtrControlSet());
    QVERIFY(!s->isDsrSensitivitySet() && !s->isTxContinueOnXoffSet() && !s->isOutXSet());
    QVERIFY(!s->isInXSet() && !s->isErrorCharEnabledSet() && !s->isNullDiscardSet());
    QVERIFY(!s->isRtsControlSet() && !s->isAbortOnErrorSet() && !s->isXonLimSet());
    QVERIFY(!s->isXoffLimSet() && !s->isByteSizeSet() && !s->isParitySet());
    QVERIFY(!s->isStopBitsSet() && !s->isXonCharSet() && !s->isXoffCharSet());
    QVERIFY(!s->isEvtCharSet());

    QCOMPARE(s->baudRate(), 0u);
    QCOMPARE(s->binaryMode() | s->parityCheck() | s->outxCtsFlow() | s->outxDsrFlow(), 0);
    QCOMPARE(s->dtrControl() | s->dsrSensitivity() | s->txContinueOnXoff() | s->outX(), 0);
    QCOMPARE(s->inX() | s->errorCharEnabled() | s->nullDiscard() | s->rtsControl(), 0);
    QCOMPARE(s->abortOnError(), 0);
    QCOMPARE(s->xonLim() | s->xoffLim(), 0);
    QCOMPARE(s->byteSize() | s->parity() | s->stopBits(), 0);
    QCOMPARE(s->xonChar() | s->xoffChar() | s->evtChar(), 0);
}

// The all-ones block catches a merge that writes a zero, and the all-zero block catches one that
// writes a nonzero value; a fresh record must do neither.
void PortSettingsTest::freshRecordMergesNothing()
{
    PortSettings settings;
    const DCB port = busyPortBlock();
    DCB merged = port;
    settings.mergeInto(&merged);
    QVERIFY(sameBlock(merged, port));

    DCB zero = {};
    DCB mergedZero = zero;
    settings.mergeInto(&mergedZero);
    QVERIFY(sameBlock(mergedZero, zero));
}

// One row per settable member and argument: the setter's call, the stored value the getter
// must return, and the single member of the port's block that the merge must change.
void PortSettingsTest::setter_data()
{
    QTest::addColumn<Apply>("apply");
    QTest::addColumn<Read>("read");
    QTest::addColumn<IsSet>("isSet");
    QTest::addColumn<quint32>("stored");
    QTest::addColumn<Expect>("expect");

// Expect assigns the stored value to the same member of a copy of the busy block, so the row also
// fixes which single member the merge may change.
#define ROW(name, setter, arg, getter, flag, field, stored)                                        \
    QTest::newRow(name) << Apply([](PortSettings &s) { s.setter(arg); })                           \
                        << Read([](const PortSettings &s) { return quint32(s.getter()); })         \
                        << IsSet([](const PortSettings &s) { return s.flag(); })                   \
                        << quint32(stored) << Expect([](DCB &d) { d.field = stored; })

    ROW("BaudRate 9600", setBaudRate, 9600u, baudRate, isBaudRateSet, BaudRate, 9600u);
    ROW("BaudRate 0", setBaudRate, 0u, baudRate, isBaudRateSet, BaudRate, 0u);
    ROW("fBinary 1", setBinaryMode, 1, binaryMode, isBinaryModeSet, fBinary, 1u);
    // The setter keeps only as many bits as the member holds: 2 is binary 10, so a one-bit member
    // stores 0, and likewise -1 stores 1, 6 (110) in a two-bit member stores 2, and 4 (100) stores
    // 0.
    ROW("fBinary 2 keeps low bit", setBinaryMode, 2, binaryMode, isBinaryModeSet, fBinary, 0u);
    ROW("fParity 0", setParityCheck, 0, parityCheck, isParityCheckSet, fParity, 0u);
    ROW("fParity -1 keeps low bit", setParityCheck, -1, parityCheck, isParityCheckSet, fParity, 1u);
    ROW("fOutxCtsFlow 0", setOutxCtsFlow, 0, outxCtsFlow, isOutxCtsFlowSet, fOutxCtsFlow, 0u);
    ROW("fOutxCtsFlow 3 keeps low bit", setOutxCtsFlow, 3, outxCtsFlow, isOutxCtsFlowSet,
        fOutxCtsFlow, 1u);
    ROW("fOutxDsrFlow 0", setOutxDsrFlow, 0, outxDsrFlow, isOutxDsrFlowSet, fOutxDsrFlow, 0u);
    ROW("fDtrControl enable", setDtrControl, 1, dtrControl, isDtrControlSet, fDtrControl, 1u);
    ROW("fDtrControl 6 keeps low two bits", setDtrControl, 6, dtrControl, isDtrControlSet,
        fDtrControl, 2u);
    ROW("fDsrSensitivity 0", setDsrSensitivity, 0, dsrSensitivity, isDsrSensitivitySet,
        fDsrSensitivity, 0u);
    ROW("fTXContinueOnXoff 0", setTxContinueOnXoff, 0, txContinueOnXoff, isTxContinueOnXoffSet,
        fTXContinueOnXoff, 0u);
    ROW("fOutX 0", setOutX, 0, outX, isOutXSet, fOutX, 0u);
    ROW("fOutX 0x7ffffffe keeps low bit", setOutX, 0x7ffffffe, outX, isOutXSet, fOutX, 0u);
    ROW("fInX 0", setInX, 0, inX, isInXSet, fInX, 0u);
    ROW("fErrorChar 0", setErrorCharEnabled, 0, errorCharEnabled, isErrorCharEnabledSet, fErrorChar,
        0u);
    ROW("fNull 0", setNullDiscard, 0, nullDiscard, isNullDiscardSet, fNull, 0u);
    ROW("fRtsControl toggle", setRtsControl, 3, rtsControl, isRtsControlSet, fRtsControl, 3u);
    ROW("fRtsControl 4 keeps low two bits", setRtsControl, 4, rtsControl, isRtsControlSet,
        fRtsControl, 0u);
    ROW("fAbortOnError 0", setAbortOnError, 0, abortOnError, isAbortOnErrorSet, fAbortOnError, 0u);
    ROW("XonLim 100", setXonLim, quint16(100), xonLim, isXonLimSet, XonLim, 100u);
    ROW("XoffLim 100", setXoffLim, quint16(100), xoffLim, isXoffLimSet, XoffLim, 100u);
    ROW("ByteSize 8", setByteSize, quint8(8), byteSize, isByteSizeSet, ByteSize, 8u);
    ROW("Parity even", setParity, quint8(2), parity, isParitySet, Parity, 2u);
    ROW("StopBits one", setStopBits, quint8(0), stopBits, isStopBitsSet, StopBits, 0u);
    ROW("XonChar DC1", setXonChar, char(17), xonChar, isXonCharSet, XonChar, 17u);
    ROW("XoffChar DC3", setXoffChar, char(19), xoffChar, isXoffCharSet, XoffChar, 19u);
    ROW("EvtChar NUL", setEvtChar, char(0), evtChar, isEvtCharSet, EvtChar, 0u);
#undef ROW
}

// The flag must be clear before the setter and set after it, even for a value of 0; the merge must
// then match the busy block with just the row's member changed.
void PortSettingsTest::setter()
{
    QFETCH(Apply, apply);
    QFETCH(Read, read);
    QFETCH(IsSet, isSet);
    QFETCH(quint32, stored);
    QFETCH(Expect, expect);

    PortSettings settings;
    QVERIFY(!isSet(settings));
    apply(settings);
    QVERIFY(isSet(settings));
    QCOMPARE(read(settings), stored);

    const DCB port = busyPortBlock();
    DCB merged = port;
    settings.mergeInto(&merged);
    DCB expected = port;
    expect(expected);
    QVERIFY(sameBlock(merged, expected));
}

// Setting a member again must keep its flag and store the last value, without setting the flag of
// a neighbour such as RTS control.
void PortSettingsTest::settingAgainKeepsFlag()
{
    PortSettings settings;
    settings.setDtrControl(2);
    settings.setDtrControl(0);
    QVERIFY(settings.isDtrControlSet());
    QCOMPARE(settings.dtrControl(), 0);
    QVERIFY(!settings.isRtsControlSet());
}

// The port block holds parity 2, so writing 0 proves the merge follows the flag rather than
// skipping a value equal to the fresh record's.
void PortSettingsTest::nullParityIsForced()
{
    // The stored value equals the construction value, yet the flag makes the merge apply it.
    PortSettings settings;
    settings.setParity(0);
    DCB port = {};
    port.Parity = 2;
    settings.mergeInto(&port);
    QCOMPARE(int(port.Parity), 0);
}

// With only the rate set, the merge must change BaudRate alone and leave the port's data format,
// flow control and special characters as the port had them.
void PortSettingsTest::baudRateAloneLeavesPortFormat()
{
    PortSettings settings;
    settings.setBaudRate(9600);

    DCB port = {};
    port.DCBlength = sizeof(DCB);
    port.BaudRate = 38400;
    port.ByteSize = 7;
    port.Parity = 1;
    port.StopBits = 2;
    port.fOutxCtsFlow = 1;
    port.fRtsControl = 2;
    port.fOutX = 1;
    port.XonChar = 17;
    port.ErrorChar = '?';
    port.EofChar = 26;

    DCB expected = port;
    expected.BaudRate = 9600;
    settings.mergeInto(&port);
    QVERIFY(sameBlock(port, expected));
}

QTEST_APPLESS_MAIN(PortSettingsTest)
#include "tst_portsettings.moc"
