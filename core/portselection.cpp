// SPDX-License-Identifier: GPL-3.0-or-later
#include "portselection.h"

#include "portnaming.h"

namespace PortSelection {

static int indexOfName(const QList<PortInfo> &ports, const QString &name)
{
    if (name.isEmpty())
        return -1;
    for (int i = 0; i < ports.size(); ++i) {
        if (ports.at(i).portName == name)
            return i;
    }
    return -1;
}

static int indexOfIdentity(const QList<PortInfo> &ports, const QString &identity)
{
    if (identity.isEmpty())
        return -1;
    for (int i = 0; i < ports.size(); ++i) {
        if (PortNaming::stableIdentity(ports.at(i)) == identity)
            return i;
    }
    return -1;
}

int choose(const QList<PortInfo> &ports, const Situation &situation)
{
    if (ports.isEmpty())
        return -1;

    QList<int> newAdapters;
    for (int i = 0; i < ports.size(); ++i) {
        if (situation.appeared.contains(ports.at(i).portName) && PortNaming::isAdapter(ports.at(i)))
            newAdapters.append(i);
    }

    // The adapter the user chose last, back under whatever name, is wanted again, even though
    // another port stood in for it meanwhile.
    const int remembered = indexOfIdentity(ports, situation.rememberedIdentity);
    if (remembered >= 0 && situation.appeared.contains(ports.at(remembered).portName))
        return remembered;

    const int current = indexOfName(ports, situation.currentName);
    // Someone who plugs in an adapter while a UART of the machine is chosen means to use the
    // adapter; with several new ports, or an adapter already chosen, which one is unclear.
    if (newAdapters.size() == 1 && situation.appeared.size() == 1 &&
        (current < 0 || PortNaming::isBuiltIn(ports.at(current))))
        return newAdapters.first();
    if (current >= 0)
        return current;

    if (remembered >= 0)
        return remembered;
    if (!newAdapters.isEmpty())
        return newAdapters.first();
    const int stored = indexOfName(ports, situation.storedName);
    return stored >= 0 ? stored : 0;
}

QList<PortInfo> adapters(const QList<PortInfo> &ports)
{
    QList<PortInfo> result;
    for (const PortInfo &info : ports) {
        if (PortNaming::isAdapter(info))
            result.append(info);
    }
    return result;
}

} // namespace PortSelection
