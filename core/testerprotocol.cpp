// SPDX-License-Identifier: GPL-3.0-or-later
#include "testerprotocol.h"

#include "portsettings.h"

namespace TesterProtocol {

namespace {

constexpr quint32 BaudRate = 9600;
constexpr quint8 DataBits = 8;
// The control block's switches are single bits.
constexpr qint32 Off = 0;
constexpr qint32 On = 1;
// The usual software flow-control characters, DC1 and DC3; unused while flow control is off,
// but set so that nothing of an earlier configuration survives.
constexpr char Xon = 0x11;
constexpr char Xoff = 0x13;
constexpr char NoEventCharacter = 0;
// Queue fill levels for software flow control, likewise unused while it is off.
constexpr quint16 FlowControlLimit = 100;

} // namespace

PortSettings *createPortSettings()
{
    // Every member is set, so nothing of a port's earlier configuration survives the open.
    PortSettings *settings = PortSettings::create();
    settings->setBaudRate(BaudRate);
    settings->setByteSize(DataBits);
    settings->setStopBits(ONESTOPBIT);
    settings->setBinaryMode(On); // no end-of-file check
    settings->setParityCheck(Off);
    settings->setParity(NOPARITY);
    settings->setOutxDsrFlow(Off);
    settings->setDsrSensitivity(Off);
    settings->setDtrControl(DTR_CONTROL_ENABLE); // raised while open
    settings->setOutxCtsFlow(Off);
    settings->setRtsControl(RTS_CONTROL_ENABLE); // raised while open
    settings->setOutX(Off);
    settings->setInX(Off);
    settings->setXonChar(Xon);
    settings->setXoffChar(Xoff);
    settings->setEvtChar(NoEventCharacter);
    settings->setXonLim(FlowControlLimit);
    settings->setXoffLim(FlowControlLimit);
    settings->setTxContinueOnXoff(On);
    settings->setErrorCharEnabled(Off);
    settings->setNullDiscard(Off); // NUL bytes are data
    settings->setAbortOnError(Off);
    return settings;
}

} // namespace TesterProtocol
