// SPDX-License-Identifier: GPL-3.0-or-later
#include "portsettings.h"

#include <cstring>

// changeMask starts at 0, so a fresh record flags nothing, and mergeInto leaves any target
// untouched until a setter has run.
PortSettings::PortSettings()
    : dcb(std::make_unique<DCB>()), changeMask(std::make_unique<quint32>(0))
{
    // Zeroing every member makes a getter return 0 for any member never set, e.g. baudRate() on a
    // fresh record. Only DCBlength is then filled, with the structure's size, which the Win32 comm
    // calls expect in that field.
    std::memset(dcb.get(), 0, sizeof(DCB));
    dcb->DCBlength = sizeof(DCB);
}

PortSettings::~PortSettings() = default;

// Returns a heap object that the caller owns. WinSerialDevice takes it into its settings
// unique_ptr, through its constructor or setPortSettings.
PortSettings *PortSettings::create()
{
    return new PortSettings;
}

// Bits are only ever added. Nothing in the class clears one, so once a member is set it stays part
// of every later merge.
void PortSettings::mark(Flag flag)
{
    *changeMask |= flag;
}

// True only if the member's setter has run, whatever value it stored. Setting a member to the
// value the port already has still marks it.
bool PortSettings::isMarked(Flag flag) const
{
    return (*changeMask & flag) != 0;
}

// Each setter first stores into the private block and then flags the member, so a value and its
// flag always change together. The baud rate is stored as given.
void PortSettings::setBaudRate(quint32 value)
{
    dcb->BaudRate = value;
    mark(BaudRateFlag);
}

// The flag members keep only their low bit (the low two bits for the DTR and RTS modes); the
// rest of the argument is ignored, as the control block's bit fields would.
void PortSettings::setBinaryMode(qint32 value)
{
    // Example: setBinaryMode(2) stores 2 & 0x1 = 0, yet the flag is still marked, so a merge
    // writes 0 into the port's fBinary.
    dcb->fBinary = DWORD(value) & 0x1u;
    mark(BinaryModeFlag);
}

void PortSettings::setParityCheck(qint32 value)
{
    dcb->fParity = DWORD(value) & 0x1u;
    mark(ParityCheckFlag);
}

void PortSettings::setOutxCtsFlow(qint32 value)
{
    dcb->fOutxCtsFlow = DWORD(value) & 0x1u;
    mark(OutxCtsFlowFlag);
}

void PortSettings::setOutxDsrFlow(qint32 value)
{
    dcb->fOutxDsrFlow = DWORD(value) & 0x1u;
    mark(OutxDsrFlowFlag);
}

void PortSettings::setDtrControl(qint32 value)
{
    // Two bits survive here: setDtrControl(6) stores 6 & 0x3 = 2, and -1 becomes 3 once cast to
    // DWORD and masked.
    dcb->fDtrControl = DWORD(value) & 0x3u;
    mark(DtrControlFlag);
}

void PortSettings::setDsrSensitivity(qint32 value)
{
    dcb->fDsrSensitivity = DWORD(value) & 0x1u;
    mark(DsrSensitivityFlag);
}

void PortSettings::setTxContinueOnXoff(qint32 value)
{
    dcb->fTXContinueOnXoff = DWORD(value) & 0x1u;
    mark(TxContinueOnXoffFlag);
}

void PortSettings::setOutX(qint32 value)
{
    dcb->fOutX = DWORD(value) & 0x1u;
    mark(OutXFlag);
}

void PortSettings::setInX(qint32 value)
{
    dcb->fInX = DWORD(value) & 0x1u;
    mark(InXFlag);
}

void PortSettings::setErrorCharEnabled(qint32 value)
{
    dcb->fErrorChar = DWORD(value) & 0x1u;
    mark(ErrorCharEnabledFlag);
}

void PortSettings::setNullDiscard(qint32 value)
{
    dcb->fNull = DWORD(value) & 0x1u;
    mark(NullDiscardFlag);
}

void PortSettings::setRtsControl(qint32 value)
{
    // The same two-bit mask as setDtrControl.
    dcb->fRtsControl = DWORD(value) & 0x3u;
    mark(RtsControlFlag);
}

void PortSettings::setAbortOnError(qint32 value)
{
    dcb->fAbortOnError = DWORD(value) & 0x1u;
    mark(AbortOnErrorFlag);
}

void PortSettings::setXonLim(quint16 value)
{
    dcb->XonLim = value;
    mark(XonLimFlag);
}

void PortSettings::setXoffLim(quint16 value)
{
    dcb->XoffLim = value;
    mark(XoffLimFlag);
}

// ByteSize, Parity and StopBits take the byte as given; each number keeps the meaning of the
// control block's own encoding.
void PortSettings::setByteSize(quint8 value)
{
    dcb->ByteSize = value;
    mark(ByteSizeFlag);
}

void PortSettings::setParity(quint8 value)
{
    dcb->Parity = value;
    mark(ParityFlag);
}

void PortSettings::setStopBits(quint8 value)
{
    dcb->StopBits = value;
    mark(StopBitsFlag);
}

// The character goes into the block unchanged, as do XoffChar and EvtChar below.
void PortSettings::setXonChar(char value)
{
    dcb->XonChar = value;
    mark(XonCharFlag);
}

void PortSettings::setXoffChar(char value)
{
    dcb->XoffChar = value;
    mark(XoffCharFlag);
}

void PortSettings::setEvtChar(char value)
{
    dcb->EvtChar = value;
    mark(EvtCharFlag);
}

// Getters read the private block, not any port. They report what this record would write, and 0
// for a member never set.
quint32 PortSettings::baudRate() const
{
    return quint32(dcb->BaudRate);
}

qint32 PortSettings::binaryMode() const
{
    // Widening the stored bit field to qint32 yields only 0 or 1 here, and 0 to 3 for the DTR and
    // RTS modes.
    return qint32(dcb->fBinary);
}

qint32 PortSettings::parityCheck() const
{
    return qint32(dcb->fParity);
}

qint32 PortSettings::outxCtsFlow() const
{
    return qint32(dcb->fOutxCtsFlow);
}

qint32 PortSettings::outxDsrFlow() const
{
    return qint32(dcb->fOutxDsrFlow);
}

qint32 PortSettings::dtrControl() const
{
    return qint32(dcb->fDtrControl);
}

qint32 PortSettings::dsrSensitivity() const
{
    return qint32(dcb->fDsrSensitivity);
}

qint32 PortSettings::txContinueOnXoff() const
{
    return qint32(dcb->fTXContinueOnXoff);
}

qint32 PortSettings::outX() const
{
    return qint32(dcb->fOutX);
}

qint32 PortSettings::inX() const
{
    return qint32(dcb->fInX);
}

qint32 PortSettings::errorCharEnabled() const
{
    return qint32(dcb->fErrorChar);
}

qint32 PortSettings::nullDiscard() const
{
    return qint32(dcb->fNull);
}

qint32 PortSettings::rtsControl() const
{
    return qint32(dcb->fRtsControl);
}

qint32 PortSettings::abortOnError() const
{
    return qint32(dcb->fAbortOnError);
}

quint16 PortSettings::xonLim() const
{
    return quint16(dcb->XonLim);
}

quint16 PortSettings::xoffLim() const
{
    return quint16(dcb->XoffLim);
}

quint8 PortSettings::byteSize() const
{
    return quint8(dcb->ByteSize);
}

quint8 PortSettings::parity() const
{
    return quint8(dcb->Parity);
}

quint8 PortSettings::stopBits() const
{
    return quint8(dcb->StopBits);
}

char PortSettings::xonChar() const
{
    return char(dcb->XonChar);
}

char PortSettings::xoffChar() const
{
    return char(dcb->XoffChar);
}

char PortSettings::evtChar() const
{
    return char(dcb->EvtChar);
}

// These queries tell a stored 0 apart from an untouched member, which the getters alone cannot,
// since both read back as 0.
bool PortSettings::isBaudRateSet() const
{
    return isMarked(BaudRateFlag);
}

bool PortSettings::isBinaryModeSet() const
{
    return isMarked(BinaryModeFlag);
}

bool PortSettings::isParityCheckSet() const
{
    return isMarked(ParityCheckFlag);
}

bool PortSettings::isOutxCtsFlowSet() const
{
    return isMarked(OutxCtsFlowFlag);
}

bool PortSettings::isOutxDsrFlowSet() const
{
    return isMarked(OutxDsrFlowFlag);
}

bool PortSettings::isDtrControlSet() const
{
    return isMarked(DtrControlFlag);
}

bool PortSettings::isDsrSensitivitySet() const
{
    return isMarked(DsrSensitivityFlag);
}

bool PortSettings::isTxContinueOnXoffSet() const
{
    return isMarked(TxContinueOnXoffFlag);
}

bool PortSettings::isOutXSet() const
{
    return isMarked(OutXFlag);
}

bool PortSettings::isInXSet() const
{
    return isMarked(InXFlag);
}

bool PortSettings::isErrorCharEnabledSet() const
{
    return isMarked(ErrorCharEnabledFlag);
}

bool PortSettings::isNullDiscardSet() const
{
    return isMarked(NullDiscardFlag);
}

bool PortSettings::isRtsControlSet() const
{
    return isMarked(RtsControlFlag);
}

bool PortSettings::isAbortOnErrorSet() const
{
    return isMarked(AbortOnErrorFlag);
}

bool PortSettings::isXonLimSet() const
{
    return isMarked(XonLimFlag);
}

bool PortSettings::isXoffLimSet() const
{
    return isMarked(XoffLimFlag);
}

bool PortSettings::isByteSizeSet() const
{
    return isMarked(ByteSizeFlag);
}

bool PortSettings::isParitySet() const
{
    return isMarked(ParityFlag);
}

bool PortSettings::isStopBitsSet() const
{
    return isMarked(StopBitsFlag);
}

bool PortSettings::isXonCharSet() const
{
    return isMarked(XonCharFlag);
}

bool PortSettings::isXoffCharSet() const
{
    return isMarked(XoffCharFlag);
}

bool PortSettings::isEvtCharSet() const
{
    return isMarked(EvtCharFlag);
}

// target must not be null. Example: a record with only setBaudRate(115200), merged into a block
// read from the port with ByteSize 8, leaves ByteSize at 8 and changes just BaudRate. Each test
// touches its own member, so their order does not matter.
void PortSettings::mergeInto(DCB *target) const
{
    if (isMarked(BaudRateFlag))
        target->BaudRate = dcb->BaudRate;
    if (isMarked(BinaryModeFlag))
        target->fBinary = dcb->fBinary;
    if (isMarked(ParityCheckFlag))
        target->fParity = dcb->fParity;
    if (isMarked(OutxCtsFlowFlag))
        target->fOutxCtsFlow = dcb->fOutxCtsFlow;
    if (isMarked(OutxDsrFlowFlag))
        target->fOutxDsrFlow = dcb->fOutxDsrFlow;
    if (isMarked(DtrControlFlag))
        target->fDtrControl = dcb->fDtrControl;
    if (isMarked(DsrSensitivityFlag))
        target->fDsrSensitivity = dcb->fDsrSensitivity;
    if (isMarked(TxContinueOnXoffFlag))
        target->fTXContinueOnXoff = dcb->fTXContinueOnXoff;
    if (isMarked(OutXFlag))
        target->fOutX = dcb->fOutX;
    if (isMarked(InXFlag))
        target->fInX = dcb->fInX;
    if (isMarked(ErrorCharEnabledFlag))
        target->fErrorChar = dcb->fErrorChar;
    if (isMarked(NullDiscardFlag))
        target->fNull = dcb->fNull;
    if (isMarked(RtsControlFlag))
        target->fRtsControl = dcb->fRtsControl;
    if (isMarked(AbortOnErrorFlag))
        target->fAbortOnError = dcb->fAbortOnError;
    if (isMarked(XonLimFlag))
        target->XonLim = dcb->XonLim;
    if (isMarked(XoffLimFlag))
        target->XoffLim = dcb->XoffLim;
    if (isMarked(ByteSizeFlag))
        target->ByteSize = dcb->ByteSize;
    if (isMarked(ParityFlag))
        target->Parity = dcb->Parity;
    if (isMarked(StopBitsFlag))
        target->StopBits = dcb->StopBits;
    if (isMarked(XonCharFlag))
        target->XonChar = dcb->XonChar;
    if (isMarked(XoffCharFlag))
        target->XoffChar = dcb->XoffChar;
    // EvtChar's flag is bit 25. Bits 14, 15, 23 and 24 have no setter, so the members they stand
    // for always keep the target's values.
    if (isMarked(EvtCharFlag))
        target->EvtChar = dcb->EvtChar;
}
