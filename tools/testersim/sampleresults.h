// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// The stored results shipped with the simulator, as the tester sends them: a header, one line
// per test, CR LF line ends. Built into the library, so an installed simulator has them too.
namespace SampleResults {

QString resourcePath();
QByteArray load();

} // namespace SampleResults
