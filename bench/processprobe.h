// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QtGlobal>

// What the operating system knows about this process: CPU time, per thread and in all, and
// resident memory. Every figure is -1 when the system cannot tell.
namespace ProcessProbe {

// CPU time of the whole process, every thread included, in nanoseconds.
qint64 processCpuNs();

// The ids of this process's threads, as the system numbers them.
QList<qint64> threadIds();
// A handle to a thread's CPU clock, readable from any thread while that thread lives; 0 when
// there is none.
qint64 threadCpuClock(qint64 threadId);
qint64 threadCpuNs(qint64 clock);
// CPU time of the calling thread, in nanoseconds.
qint64 currentThreadCpuNs();

// Resident memory now and its peak since the start or the last resetPeakResident(), in bytes.
qint64 residentBytes();
qint64 peakResidentBytes();
// False when the peak cannot be reset; it then counts from the start of the process.
bool resetPeakResident();

} // namespace ProcessProbe
