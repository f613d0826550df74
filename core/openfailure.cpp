// SPDX-License-Identifier: GPL-3.0-or-later
#include "openfailure.h"

#include "nativeport.h"

QString OpenFailure::message(int systemErrorCode)
{
    // A busy port or a refused one gets the short headline, since checking the device cannot help
    // there; a missing port and every other code fall through to the longer one.
    switch (Cv::classifyPortError(systemErrorCode)) {
    case Cv::PortErrorKind::PermissionDenied:
    case Cv::PortErrorKind::Busy:
        return tr("Failed to connect.");
    case Cv::PortErrorKind::NotFound:
    case Cv::PortErrorKind::Other:
        break;
    }
    return tr("Failed to connect. Please check the device is connected and switched on");
}

QString OpenFailure::explanation(const QString &portPath, int systemErrorCode)
{
    // An empty path is told before the error code is looked at, whatever that code is.
    if (portPath.isEmpty())
        return tr("No port is selected. Connect the tester's adapter and refresh the list of "
                  "ports.");

    switch (Cv::classifyPortError(systemErrorCode)) {
    case Cv::PortErrorKind::PermissionDenied:
        return permissionAdvice(portPath);
    case Cv::PortErrorKind::Busy:
        return tr("The port %1 is being used by another program. Close that program and try "
                  "again.")
            .arg(portPath);
    case Cv::PortErrorKind::NotFound:
        return missingAdvice(portPath);
    case Cv::PortErrorKind::Other:
        break;
    }
    // A code of no known kind gets no advice, only the path and the system's raw number.
    return tr("The system could not open the port %1 (error %2).")
        .arg(portPath)
        .arg(systemErrorCode);
}
