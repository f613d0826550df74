#include "testerprotocol.h"

#include "portsettings.h"

namespace TesterProtocol {

PortSettings *createPortSettings()
{
    // Every member is set, so nothing of a port's earlier configuration survives the open.
    PortSettings *settings = PortSettings::create();
    settings->setBaudRate(9600);
    settings->setByteSize(8);
    settings->setStopBits(0);        // one stop bit
    settings->setBinaryMode(1);      // no end-of-file check
    settings->setParityCheck(0);
    settings->setParity(0);          // no parity
    settings->setOutxDsrFlow(0);
    settings->setDsrSensitivity(0);
    settings->setDtrControl(1);      // DTR raised while open
    settings->setOutxCtsFlow(0);
    settings->setRtsControl(1);      // RTS raised while open
    settings->setOutX(0);
    settings->setInX(0);
    settings->setXonChar(17);        // DC1
    settings->setXoffChar(19);       // DC3
    settings->setEvtChar(0);
    settings->setXonLim(100);
    settings->setXoffLim(100);
    settings->setTxContinueOnXoff(1);
    settings->setErrorCharEnabled(0);
    settings->setNullDiscard(0);     // NUL bytes are data
    settings->setAbortOnError(0);
    return settings;
}

} // namespace TesterProtocol
