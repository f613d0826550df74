// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGenericPlugin>

// Loaded into the real program by the toolkit (QT_QPA_GENERIC_PLUGINS=lumadexprobe), so a
// test can run the built or installed executable and still see and answer its windows.
class ProbePlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "probe.json")

public:
    QObject *create(const QString &key, const QString &parameters) override;
};
