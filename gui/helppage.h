// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The help page for a two-letter language code: the first of the search folders whose Help
// folder holds it, otherwise the English page, so a language without a page of its own still
// gets help. Empty when there is no page at all.
QString findHelpPage(const QString &language);
