// SPDX-License-Identifier: GPL-3.0-or-later
#include "reportdetailsfile.h"

#include <QDate>

#include <cmath>

namespace {

QString unquoted(QString value)
{
    // One pair of surrounding quotes is stripped only when both are there, so a lone quote stays;
    // each two-character \n then becomes a line break, quoted or not.
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        value = value.mid(1, value.size() - 2);
    return value.replace(QLatin1String("\\n"), QLatin1String("\n"));
}

// A positive number with a full stop or a comma as its decimal separator.
bool readPositive(const QString &text, double *value)
{
    bool ok = false;
    QString number = text;
    *value = number.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok && std::isfinite(*value) && *value > 0;
}

} // namespace

QStringList ReportDetailsFile::keys()
{
    return {QStringLiteral("client"),        QStringLiteral("site"),
            QStringLiteral("installer"),     QStringLiteral("inspector"),
            QStringLiteral("instrument"),    QStringLiteral("serial"),
            QStringLiteral("remarks"),       QStringLiteral("date"),
            QStringLiteral("voc-tolerance"), QStringLiteral("insulation-minimum")};
}

bool ReportDetailsFile::parse(const QByteArray &text, ReportDetails *details, CheckLimits *limits,
                              QString *errorString)
{
    QByteArray data = text;
    // A UTF-8 byte order mark is dropped so that it does not become part of the first key.
    if (data.startsWith("\xef\xbb\xbf"))
        data.remove(0, 3);
    // Splitting at line feeds alone leaves a carriage return on Windows line ends; trimmed() below
    // removes it.
    const QStringList lines = QString::fromUtf8(data).split(QLatin1Char('\n'));
    for (int number = 1; number <= lines.size(); ++number) {
        const QString line = lines.at(number - 1).trimmed();
        // Lines are counted from 1, as an editor shows them; returning false lets each check end
        // the parse with return fail(...).
        const auto fail = [&](const QString &reason) {
            *errorString = tr("line %1: %2").arg(number).arg(reason);
            return false;
        };
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) ||
            line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // The section name is matched without regard to case, and a [report] line may appear
            // anywhere and more than once.
            if (line.compare(QLatin1String("[report]"), Qt::CaseInsensitive) != 0)
                return fail(tr("only a [report] section is known, not %1").arg(line));
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Refuses both a line without "=" and one that starts with it, which would have an empty
        // key.
        if (equals <= 0)
            return fail(tr("not a line of the form key = value"));
        // Only the first "=" splits, so a value may contain more; a key given twice keeps its last
        // value.
        const QString key = line.left(equals).trimmed().toLower();
        const QString value = unquoted(line.mid(equals + 1).trimmed());

        if (key == QLatin1String("client")) {
            details->client = value;
        } else if (key == QLatin1String("site")) {
            details->siteAddress = value;
        } else if (key == QLatin1String("installer")) {
            details->installer = value;
        } else if (key == QLatin1String("inspector")) {
            details->inspector = value;
        } else if (key == QLatin1String("instrument")) {
            details->instrument = value;
        } else if (key == QLatin1String("serial")) {
            details->serialNumber = value;
        } else if (key == QLatin1String("remarks")) {
            details->remarks = value;
        } else if (key == QLatin1String("date")) {
            details->reportDate = QDate::fromString(value, Qt::ISODate);
            if (!details->reportDate.isValid())
                return fail(tr("the date must be written as YYYY-MM-DD, not '%1'").arg(value));
        } else if (key == QLatin1String("voc-tolerance")) {
            // Both limits must be above 0, since a zero insulation minimum would mean "take it
            // from the table" in CheckLimits.
            if (!readPositive(value, &limits->vocTolerancePercent))
                return fail(tr("voc-tolerance must be a percentage above 0, not '%1'").arg(value));
        } else if (key == QLatin1String("insulation-minimum")) {
            if (!readPositive(value, &limits->insulationMinimumMOhm))
                return fail(tr("insulation-minimum must be a number of megaohms above 0, not "
                               "'%1'")
                                .arg(value));
        } else {
            // An unknown key ends the parse instead of being skipped, so a misspelt key is not
            // silently lost.
            return fail(tr("unknown key '%1'; the keys are: %2")
                            .arg(key, keys().join(QLatin1String(", "))));
        }
    }
    // Keys the file does not name leave details and limits as the caller passed them.
    return true;
}
