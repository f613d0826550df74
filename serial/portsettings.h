// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dcb.h"

#include <QtGlobal>

#include <memory>

// How a serial line is to be configured, as a partial override: a full control-block image
// plus one flag per settable member. Opening a port merges only the flagged members into the
// block read from the port, so whatever the caller leaves alone stays as the port had it.
// Handled by pointer and never copied; a serial device owns the record once it is handed over.
class PortSettings
{
public:
    PortSettings();
    ~PortSettings();

    PortSettings(const PortSettings &) = delete;
    PortSettings &operator=(const PortSettings &) = delete;

    static PortSettings *create();

    void setBaudRate(quint32 value);
    void setBinaryMode(qint32 value);
    void setParityCheck(qint32 value);
    void setOutxCtsFlow(qint32 value);
    void setOutxDsrFlow(qint32 value);
    void setDtrControl(qint32 value);
    void setDsrSensitivity(qint32 value);
    void setTxContinueOnXoff(qint32 value);
    void setOutX(qint32 value);
    void setInX(qint32 value);
    void setErrorCharEnabled(qint32 value);
    void setNullDiscard(qint32 value);
    void setRtsControl(qint32 value);
    void setAbortOnError(qint32 value);
    void setXonLim(quint16 value);
    void setXoffLim(quint16 value);
    void setByteSize(quint8 value);
    void setParity(quint8 value);
    void setStopBits(quint8 value);
    void setXonChar(char value);
    void setXoffChar(char value);
    void setEvtChar(char value);

    quint32 baudRate() const;
    qint32 binaryMode() const;
    qint32 parityCheck() const;
    qint32 outxCtsFlow() const;
    qint32 outxDsrFlow() const;
    qint32 dtrControl() const;
    qint32 dsrSensitivity() const;
    qint32 txContinueOnXoff() const;
    qint32 outX() const;
    qint32 inX() const;
    qint32 errorCharEnabled() const;
    qint32 nullDiscard() const;
    qint32 rtsControl() const;
    qint32 abortOnError() const;
    quint16 xonLim() const;
    quint16 xoffLim() const;
    quint8 byteSize() const;
    quint8 parity() const;
    quint8 stopBits() const;
    char xonChar() const;
    char xoffChar() const;
    char evtChar() const;

    bool isBaudRateSet() const;
    bool isBinaryModeSet() const;
    bool isParityCheckSet() const;
    bool isOutxCtsFlowSet() const;
    bool isOutxDsrFlowSet() const;
    bool isDtrControlSet() const;
    bool isDsrSensitivitySet() const;
    bool isTxContinueOnXoffSet() const;
    bool isOutXSet() const;
    bool isInXSet() const;
    bool isErrorCharEnabledSet() const;
    bool isNullDiscardSet() const;
    bool isRtsControlSet() const;
    bool isAbortOnErrorSet() const;
    bool isXonLimSet() const;
    bool isXoffLimSet() const;
    bool isByteSizeSet() const;
    bool isParitySet() const;
    bool isStopBitsSet() const;
    bool isXonCharSet() const;
    bool isXoffCharSet() const;
    bool isEvtCharSet() const;

    // Overwrites in target exactly the members whose flag is set; bit fields are replaced
    // without disturbing their neighbours in the same word.
    void mergeInto(DCB *target) const;

private:
    // One bit per member, numbered by the member's place in the control block counting from
    // BaudRate; the gaps belong to members without a setter, whose bits are never set.
    enum Flag : quint32 {
        BaudRateFlag = 1u << 0,
        BinaryModeFlag = 1u << 1,
        ParityCheckFlag = 1u << 2,
        OutxCtsFlowFlag = 1u << 3,
        OutxDsrFlowFlag = 1u << 4,
        DtrControlFlag = 1u << 5,
        DsrSensitivityFlag = 1u << 6,
        TxContinueOnXoffFlag = 1u << 7,
        OutXFlag = 1u << 8,
        InXFlag = 1u << 9,
        ErrorCharEnabledFlag = 1u << 10,
        NullDiscardFlag = 1u << 11,
        RtsControlFlag = 1u << 12,
        AbortOnErrorFlag = 1u << 13,
        XonLimFlag = 1u << 16,
        XoffLimFlag = 1u << 17,
        ByteSizeFlag = 1u << 18,
        ParityFlag = 1u << 19,
        StopBitsFlag = 1u << 20,
        XonCharFlag = 1u << 21,
        XoffCharFlag = 1u << 22,
        EvtCharFlag = 1u << 25,
    };

    void mark(Flag flag);
    bool isMarked(Flag flag) const;

    std::unique_ptr<DCB> dcb;
    std::unique_ptr<quint32> changeMask;
};
