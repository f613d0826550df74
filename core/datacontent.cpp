// SPDX-License-Identifier: GPL-3.0-or-later
#include "datacontent.h"

#include <array>

namespace {

// NUL and the C0 controls that text files do not carry; tab, line feed, vertical tab, form
// feed and carriage return do, and so does the end-of-file mark that old DOS programs wrote.
constexpr std::array<bool, 256> controlTable()
{
    std::array<bool, 256> table{};
    for (int c = 0; c < 0x20; ++c)
        table[size_t(c)] = true;
    for (const char text : {'\t', '\n', '\v', '\f', '\r', '\x1a'})
        table[size_t(text)] = false;
    table[0x7f] = true;
    return table;
}

constexpr std::array<bool, 256> IsControl = controlTable();
constexpr qsizetype ShareDivisor = 20;

} // namespace

DataContent DataContents::classify(QByteArrayView data)
{
    if (data.isEmpty())
        return DataContent::Empty;
    qsizetype controls = 0;
    for (const char c : data)
        controls += IsControl[static_cast<unsigned char>(c)] ? 1 : 0;
    return controls * ShareDivisor > data.size() ? DataContent::Binary : DataContent::Text;
}
