// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The names under which a run's process reports its figures and the benchmark reads them, and
// the names of the scenarios a run's process is started for. Both sides use these, so a name
// is spelt in one place only.
namespace Figure {

// Every run
// Why the run failed; empty when it did not.
inline const QString Error = QStringLiteral("error");
// The simulator stalled: the run proves nothing and is repeated.
inline const QString Void = QStringLiteral("void");
inline const QString SimulatorGapMs = QStringLiteral("simulatorGapMs");
// Every byte in receivedData; the pane showing every byte.
inline const QString Complete = QStringLiteral("complete");
inline const QString PaneComplete = QStringLiteral("paneComplete");
inline const QString DownloadMs = QStringLiteral("downloadMs");

// End of transfer and the paced download
inline const QString LatencyMs = QStringLiteral("latencyMs");
inline const QString SilenceMs = QStringLiteral("silenceMs");
inline const QString WorkerStoppedMs = QStringLiteral("workerStoppedMs");
inline const QString DeviceDeletedMs = QStringLiteral("deviceDeletedMs");
inline const QString WallMs = QStringLiteral("wallMs");
inline const QString LineMs = QStringLiteral("lineMs");

// CPU, as shares of one core
inline const QString CpuShare = QStringLiteral("cpuShare");
inline const QString WindowCpuShare = QStringLiteral("windowCpuShare");
inline const QString GuiCpuShare = QStringLiteral("guiCpuShare");
inline const QString WorkerCpuShare = QStringLiteral("workerCpuShare");
inline const QString StillWaiting = QStringLiteral("stillWaiting");

// Bursts: stalls of the GUI loop, memory and throughput
inline const QString StallMs = QStringLiteral("stallMs");
inline const QString IdleStallMs = QStringLiteral("idleStallMs");
inline const QString PaneDoneMs = QStringLiteral("paneDoneMs");
inline const QString FootprintBytes = QStringLiteral("footprintBytes");
inline const QString PeakBytes = QStringLiteral("peakBytes");
inline const QString PeakSinceStart = QStringLiteral("peakSinceStart");
inline const QString BytesPerSecond = QStringLiteral("bytesPerSecond");
inline const QString PlainBytesPerSecond = QStringLiteral("plainBytesPerSecond");
inline const QString TransferMs = QStringLiteral("transferMs");
inline const QString GuiBusy = QStringLiteral("guiBusy");
inline const QString WorkerBusy = QStringLiteral("workerBusy");

// Start-up
inline const QString StartUpMs = QStringLiteral("startUpMs");
inline const QString BareStartUpMs = QStringLiteral("bareStartUpMs");

// The Table view
inline const QString ReadMs = QStringLiteral("readMs");
inline const QString TableMs = QStringLiteral("tableMs");
inline const QString Bytes = QStringLiteral("bytes");
inline const QString Rows = QStringLiteral("rows");
// Typing into the filter: the GUI loop's longest stall from the first key to the filtered
// table painted, how long that took, and the rows it left.
inline const QString FilterStallMs = QStringLiteral("filterStallMs");
inline const QString FilterMs = QStringLiteral("filterMs");
inline const QString FilteredRows = QStringLiteral("filteredRows");

// The test report (read from the disk as ReadMs)
inline const QString PdfMs = QStringLiteral("pdfMs");
inline const QString WorkbookMs = QStringLiteral("workbookMs");

} // namespace Figure

namespace Scenario {

inline const QString Latency = QStringLiteral("latency");
inline const QString Paced = QStringLiteral("paced");
// The same download delivered as a USB-to-serial adapter does, in packets at its latency timer.
inline const QString PacedUsb = QStringLiteral("pacedusb");
inline const QString Idle = QStringLiteral("idle");
inline const QString Burst = QStringLiteral("burst");
inline const QString LongLine = QStringLiteral("longline");
inline const QString Table = QStringLiteral("table");
inline const QString Report = QStringLiteral("report");
// Measured by the benchmark itself, not in a run's process of its own.
inline const QString StartUp = QStringLiteral("startup");

} // namespace Scenario
