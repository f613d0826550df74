// SPDX-License-Identifier: GPL-3.0-or-later
#include "stopsignalwatcher.h"

StopSignalWatcher::StopSignalWatcher(SignalSet signalSet, Repeat onRepeat, QObject *parent)
    : QObject(parent), watched(signalSet), repeat(onRepeat)
{
}

StopSignalWatcher::~StopSignalWatcher()
{
    // Gives back each taken signal before the pipe closes, so a later watcher can install; it does
    // nothing if install() never succeeded.
    restore();
}

bool StopSignalWatcher::isActive() const
{
    // True only between a successful install() and restore().
    return installed;
}

QString StopSignalWatcher::errorString() const
{
    return error;
}
