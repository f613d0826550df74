// SPDX-License-Identifier: GPL-3.0-or-later
#include "programsettings.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

#include <functional>

// Each typed value lands under the key it has always had, in the form the toolkit stores it, and
// reads back from there; absent values read as empty.
class ProgramSettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // init runs before every row of every check, while initTestCase runs once before all of them.
    void init();
    void keys_data();
    void keys();
    void absentValues();
    void convertDataHasThreeStates_data();
    void convertDataHasThreeStates();
};

using Write = std::function<void()>;
using Read = std::function<QVariant()>;
// Registering the two callable types lets each row carry a write action and its read actions as
// QTest column values.
Q_DECLARE_METATYPE(Write)
Q_DECLARE_METATYPE(Read)

void ProgramSettingsTest::initTestCase()
{
    // Test mode makes QStandardPaths return test-only locations, so the settings written here stay
    // apart from a user's own.
    QStandardPaths::setTestModeEnabled(true);
    // A default-constructed QSettings picks its store from the organization and application names,
    // so they must be set before any QSettings or ProgramSettings call.
    QCoreApplication::setOrganizationName(QStringLiteral("Varnholt"));
    QCoreApplication::setApplicationName(QStringLiteral("Varnholt Raduz Quillon"));
}

void ProgramSettingsTest::init()
{
    // Clearing before each row means every key counted in keys comes from that row's write alone,
    // and absentValues starts from an empty store.
    QSettings().clear();
}

void ProgramSettingsTest::keys_data()
{
    QTest::addColumn<Write>("write");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QVariantList>("stored");
    QTest::addColumn<QList<Read>>("reads");

    // Binary blobs with NUL and high bytes, built with explicit lengths so the embedded NULs are
    // kept; they show that window placement round-trips as bytes.
    const QByteArray geometry("\x01\xd9\xd0\xcb geometry", 13);
    const QByteArray state("\x00\x00\x00\xff state", 10);
    // Each row holds an action that writes through ProgramSettings, the raw keys it must create,
    // the value stored under each, and one getter per key, all paired by position.
    QTest::newRow("language") << Write([] {
        ProgramSettings::setLanguage(QStringLiteral("Translations/raduzlumadex_de.qm"),
                                     QStringLiteral("de"));
    }) << QStringList{"CvGui/DialogLanguage/FilePath", "CvGui/DialogLanguage/Iso639Code"}
                              << QVariantList{"Translations/raduzlumadex_de.qm", "de"}
                              << QList<Read>{[] { return ProgramSettings::languageFilePath(); },
                                             [] { return ProgramSettings::languageCode(); }};
    QTest::newRow("window placement")
        << Write([=] { ProgramSettings::setWindowPlacement(geometry, state); })
        << QStringList{"MainWindow/Geometry", "MainWindow/State"} << QVariantList{geometry, state}
        << QList<Read>{[] { return ProgramSettings::windowGeometry(); },
                       [] { return ProgramSettings::windowState(); }};
    QTest::newRow("port") << Write([] {
        ProgramSettings::setPort(QStringLiteral("ttyUSB0"), QStringLiteral("usb:0403:6001:A10K"));
    }) << QStringList{"Device/PortName", "Device/PortIdentity"}
                          << QVariantList{"ttyUSB0", "usb:0403:6001:A10K"}
                          << QList<Read>{[] { return ProgramSettings::portName(); },
                                         [] { return ProgramSettings::portIdentity(); }};
    QTest::newRow("last saved file")
        << Write([] { ProgramSettings::setLastSavedFilePath(QStringLiteral("/home/u/r.csv")); })
        << QStringList{"Device/LastSavedFilePath"} << QVariantList{"/home/u/r.csv"}
        << QList<Read>{[] { return ProgramSettings::lastSavedFilePath(); }};
    QTest::newRow("conversion") << Write([] { ProgramSettings::setConvertData(true); })
                                << QStringList{"ConvertData"} << QVariantList{true}
                                << QList<Read>{[] {
                                       // convertData returns std::optional<bool>; value() is only
                                       // called after the write, when the optional holds true.
                                       return QVariant(ProgramSettings::convertData().value());
                                   }};
    QTest::newRow("report people") << Write([] {
        ProgramSettings::setReportPeople(QStringLiteral("Sonnenbau GmbH"),
                                         QStringLiteral("K. Weber"), QStringLiteral("PV 200"));
    }) << QStringList{"Report/Installer", "Report/Inspector", "Report/Instrument"}
                                   << QVariantList{"Sonnenbau GmbH", "K. Weber", "PV 200"}
                                   << QList<Read>{
                                          [] { return ProgramSettings::reportInstaller(); },
                                          [] { return ProgramSettings::reportInspector(); },
                                          [] { return ProgramSettings::reportInstrument(); }};
    // The limits are stored as two numbers; the minimum of 2 is read back as the double 2.0 and
    // compared as the text 2.
    QTest::newRow("report limits")
        << Write([] {
               CheckLimits limits;
               limits.vocTolerancePercent = 3.5;
               limits.insulationMinimumMOhm = 2;
               ProgramSettings::setReportLimits(limits);
           })
        << QStringList{"Report/VocTolerancePercent", "Report/InsulationMinimumMOhm"}
        << QVariantList{3.5, 2.0}
        << QList<Read>{
               [] { return QVariant(ProgramSettings::reportLimits().vocTolerancePercent); },
               [] { return QVariant(ProgramSettings::reportLimits().insulationMinimumMOhm); }};
}

void ProgramSettingsTest::keys()
{
    QFETCH(Write, write);
    QFETCH(QStringList, keys);
    QFETCH(QVariantList, stored);
    QFETCH(QList<Read>, reads);

    write();
    QSettings settings;
    // The total key count must match the listed keys, so a write that stores an extra or misnamed
    // key fails.
    QCOMPARE(settings.allKeys().size(), keys.size());
    for (int i = 0; i < keys.size(); ++i) {
        QVERIFY2(settings.contains(keys.at(i)), qPrintable(keys.at(i)));
        const QVariant raw = settings.value(keys.at(i));
        const QVariant read = reads.at(i)();
        // Byte arrays are compared as bytes, since converting binary geometry to text would not
        // round-trip; everything else is compared as text, which also matches a stored bool true
        // against true.
        if (stored.at(i).typeId() == QMetaType::QByteArray) {
            QCOMPARE(raw.toByteArray(), stored.at(i).toByteArray());
            QCOMPARE(read.toByteArray(), stored.at(i).toByteArray());
        } else {
            QCOMPARE(raw.toString(), stored.at(i).toString());
            QCOMPARE(read.toString(), stored.at(i).toString());
        }
    }
}

void ProgramSettingsTest::absentValues()
{
    QVERIFY(ProgramSettings::languageFilePath().isEmpty());
    QVERIFY(ProgramSettings::languageCode().isEmpty());
    QVERIFY(ProgramSettings::windowGeometry().isEmpty());
    QVERIFY(ProgramSettings::windowState().isEmpty());
    QVERIFY(ProgramSettings::portName().isEmpty());
    QVERIFY(ProgramSettings::portIdentity().isEmpty());
    QVERIFY(ProgramSettings::lastSavedFilePath().isEmpty());
    QVERIFY(!ProgramSettings::convertData().has_value());
    QVERIFY(ProgramSettings::reportInstaller().isEmpty());
    QVERIFY(ProgramSettings::reportInspector().isEmpty());
    QVERIFY(ProgramSettings::reportInstrument().isEmpty());
    // With nothing stored, the limits read as the default tolerance constant and a minimum of 0.
    QCOMPARE(ProgramSettings::reportLimits().vocTolerancePercent,
             CheckLimits::DefaultVocTolerancePercent);
    QCOMPARE(ProgramSettings::reportLimits().insulationMinimumMOhm, 0.0);
    // Reading writes nothing.
    QVERIFY(QSettings().allKeys().isEmpty());
}

void ProgramSettingsTest::convertDataHasThreeStates_data()
{
    QTest::addColumn<QVariant>("raw");
    QTest::addColumn<int>("expected"); // -1: no value

    // -1 stands for an empty optional, the state in which the user is still to be asked.
    QTest::newRow("absent: ask") << QVariant() << -1;
    QTest::newRow("stored true") << QVariant(true) << 1;
    QTest::newRow("stored false") << QVariant(false) << 0;
    // As the store's text file holds it after a restart.
    QTest::newRow("text true") << QVariant(QStringLiteral("true")) << 1;
    QTest::newRow("text false") << QVariant(QStringLiteral("false")) << 0;
}

void ProgramSettingsTest::convertDataHasThreeStates()
{
    QFETCH(QVariant, raw);
    QFETCH(int, expected);

    // An invalid QVariant writes nothing, leaving the key absent because init cleared the store.
    if (raw.isValid())
        QSettings().setValue(QStringLiteral("ConvertData"), raw);
    const std::optional<bool> value = ProgramSettings::convertData();
    QCOMPARE(value.has_value(), expected != -1);
    if (value)
        QCOMPARE(int(*value), expected);
}

QTEST_GUILESS_MAIN(ProgramSettingsTest)
#include "tst_programsettings.moc"
