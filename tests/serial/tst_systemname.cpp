// SPDX-License-Identifier: GPL-3.0-or-later
#include "systemname.h"

#include <QTest>

// Names the system gives as bytes, held as text byte for byte.
class SystemNameTest : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
};

// A lone code unit standing for one byte that is not UTF-8.
static QString escaped(uchar byte)
{
    // Adding the byte to 0xDC00 gives a lone low surrogate: 0xe4 becomes U+DCE4, and bytes 0 to
    // 255 cover U+DC00 to U+DCFF. Valid UTF-8 never decodes to these code points, so an escape
    // cannot be confused with decoded text.
    return QString(QChar(char16_t(0xDC00 + byte)));
}

void SystemNameTest::roundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("ASCII") << QByteArray("ttyUSB0") << "ttyUSB0";
    QTest::newRow("UTF-8") << QByteArray("Ger\xc3\xa4t") << QString::fromUtf8("Ger\xc3\xa4t");
    QTest::newRow("four-byte character")
        << QByteArray("\xf0\x9f\x92\x80") << QString::fromUtf8("\xf0\x9f\x92\x80");
    QTest::newRow("Latin-1 byte") << QByteArray("tty\xe4") << "tty" + escaped(0xe4);
    QTest::newRow("sequence cut off at the end") << QByteArray("tty\xc3") << "tty" + escaped(0xc3);
    // The lead byte starts a three-byte sequence, but 'x' arrives as its third byte. So the two
    // bytes read so far are escaped one by one, and 'x' stays plain.
    QTest::newRow("sequence cut off inside")
        << QByteArray("\xe2\x82x") << escaped(0xe2) + escaped(0x82) + "x";
    QTest::newRow("stray continuation byte") << QByteArray("\x80u") << escaped(0x80) + "u";
    QTest::newRow("overlong form") << QByteArray("\xc0\xaf") << escaped(0xc0) + escaped(0xaf);
    QTest::newRow("encoded surrogate")
        << QByteArray("\xed\xa0\x80") << escaped(0xed) + escaped(0xa0) + escaped(0x80);
    QTest::newRow("beyond U+10FFFF")
        << QByteArray("\xf4\x90\x80\x80")
        << escaped(0xf4) + escaped(0x90) + escaped(0x80) + escaped(0x80);
    QTest::newRow("empty") << QByteArray() << "";
}

void SystemNameTest::roundTrip()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);

    // Every row is checked in both directions, so the mapping must lose nothing: escapes turn back
    // into exactly the bytes they came from.
    QCOMPARE(SystemName::fromBytes(bytes), text);
    QCOMPARE(SystemName::toBytes(text), bytes);
}

QTEST_APPLESS_MAIN(SystemNameTest)
#include "tst_systemname.moc"
