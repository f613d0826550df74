// SPDX-License-Identifier: GPL-3.0-or-later
#include "probeplugin.h"

#include "probe.h"

// Returns a new probe only for the key lumadexprobe, in any letter case; any other key gets null,
// and parameters are ignored.
QObject *ProbePlugin::create(const QString &key, const QString &parameters)
{
    Q_UNUSED(parameters);
    if (key.compare(QLatin1String("lumadexprobe"), Qt::CaseInsensitive) != 0)
        return nullptr;
    return new Probe;
}
