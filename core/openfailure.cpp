#include "openfailure.h"

#include "nativeport.h"

QString OpenFailure::message(int systemErrorCode)
{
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
    if (portPath.isEmpty())
        return tr("No port is selected. Connect the tester's adapter and refresh the list of "
                  "ports.");

    switch (Cv::classifyPortError(systemErrorCode)) {
    case Cv::PortErrorKind::PermissionDenied: {
        // Joining the owning group helps only where the node lets that group read and write.
        const int permissions = Cv::portPermissions(portPath.toStdString());
        if (permissions >= 0 && (permissions & 060) != 060)
            return tr("You are not allowed to use the port %1: its permissions (%2) give no "
                      "group read and write access, so joining a group does not help. An "
                      "administrator must grant access to it, for example with a udev rule.")
                .arg(portPath)
                .arg(permissions, 4, 8, QLatin1Char('0'));
        QString group = QString::fromStdString(Cv::portOwnerGroup(portPath.toStdString()));
        if (group.isEmpty())
            group = QStringLiteral("dialout");
        return tr("You are not allowed to use the port %1. Your user account must belong to the "
                  "group \"%2\" that owns it; add it to that group, then log out and log in "
                  "again.")
            .arg(portPath, group);
    }
    case Cv::PortErrorKind::Busy:
        return tr("The port %1 is being used by another program. Close that program and try "
                  "again.")
            .arg(portPath);
    case Cv::PortErrorKind::NotFound:
        return tr("The port %1 is not there. Check that the adapter is plugged in, then refresh "
                  "the list of ports.")
            .arg(portPath);
    case Cv::PortErrorKind::Other:
        break;
    }
    return tr("The system could not open the port %1 (error %2).")
        .arg(portPath)
        .arg(systemErrorCode);
}
