// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QString>
#include <QStyleFactory>
#include <QTest>

// Rows for a widget test that runs under each style the program may meet: the platform's
// default (an empty "style") and every style the toolkit offers here, Fusion among them.
namespace StyleRows {

inline void add()
{
    QTest::addColumn<QString>("style");
    QTest::newRow("default") << QString();
    for (const QString &key : QStyleFactory::keys())
        QTest::newRow(qPrintable(key)) << key;
}

// Sets the row's style for the application.
inline void apply(const QString &style)
{
    if (!style.isEmpty())
        QApplication::setStyle(QStyleFactory::create(style));
}

} // namespace StyleRows
