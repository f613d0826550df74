// SPDX-License-Identifier: GPL-3.0-or-later
#include "quantity.h"

#include <QList>

namespace {

// One row of the table below. The text is kept as UTF-8 bytes so that entries such as "prüfdatum"
// can be written in the source; lookUp() converts it at each comparison.
struct HeaderName
{
    const char *reduced; // UTF-8, as Quantities::reduced() leaves a header
    Quantity quantity;
};

// The header names testers and their programs write, in English and German, as reduced()
// leaves them. A new name is one more line here.
const HeaderName HeaderNames[] = {
    {"no", Quantity::RecordNumber},
    {"no.", Quantity::RecordNumber},
    {"nr", Quantity::RecordNumber},
    {"nr.", Quantity::RecordNumber},
    {"#", Quantity::RecordNumber},
    {"number", Quantity::RecordNumber},
    {"record", Quantity::RecordNumber},
    {"recordno", Quantity::RecordNumber},
    {"recordno.", Quantity::RecordNumber},
    {"index", Quantity::RecordNumber},
    {"id", Quantity::RecordNumber},
    {"nummer", Quantity::RecordNumber},
    {"lfdnr", Quantity::RecordNumber},
    {"lfd.nr.", Quantity::RecordNumber},
    {"pos.", Quantity::RecordNumber},

    {"date", Quantity::Date},
    {"testdate", Quantity::Date},
    {"datum", Quantity::Date},
    {"prüfdatum", Quantity::Date},

    {"time", Quantity::Time},
    {"zeit", Quantity::Time},
    {"uhrzeit", Quantity::Time},

    {"installation", Quantity::Installation},
    {"site", Quantity::Installation},
    {"plant", Quantity::Installation},
    {"system", Quantity::Installation},
    {"project", Quantity::Installation},
    {"object", Quantity::Installation},
    {"anlage", Quantity::Installation},
    {"standort", Quantity::Installation},
    {"projekt", Quantity::Installation},
    {"objekt", Quantity::Installation},

    {"string", Quantity::String},
    {"stringname", Quantity::String},
    {"strang", Quantity::String},

    {"modules", Quantity::Modules},
    {"module", Quantity::Modules},
    {"nmod", Quantity::Modules},
    {"n_mod", Quantity::Modules},
    {"modulecount", Quantity::Modules},
    {"modulanzahl", Quantity::Modules},
    {"anzahlmodule", Quantity::Modules},

    {"voc", Quantity::OpenCircuitVoltage},
    {"v_oc", Quantity::OpenCircuitVoltage},
    {"uoc", Quantity::OpenCircuitVoltage},
    {"u_oc", Quantity::OpenCircuitVoltage},
    {"u0", Quantity::OpenCircuitVoltage},
    {"u_0", Quantity::OpenCircuitVoltage},
    {"uo", Quantity::OpenCircuitVoltage},
    {"opencircuitvoltage", Quantity::OpenCircuitVoltage},
    {"leerlaufspannung", Quantity::OpenCircuitVoltage},

    {"isc", Quantity::ShortCircuitCurrent},
    {"i_sc", Quantity::ShortCircuitCurrent},
    {"ik", Quantity::ShortCircuitCurrent},
    {"i_k", Quantity::ShortCircuitCurrent},
    {"shortcircuitcurrent", Quantity::ShortCircuitCurrent},
    {"kurzschlussstrom", Quantity::ShortCircuitCurrent},

    {"riso+", Quantity::InsulationPlus},
    {"r_iso+", Quantity::InsulationPlus},
    {"rins+", Quantity::InsulationPlus},
    {"r_ins+", Quantity::InsulationPlus},
    {"riso-", Quantity::InsulationMinus},
    {"r_iso-", Quantity::InsulationMinus},
    {"rins-", Quantity::InsulationMinus},
    {"r_ins-", Quantity::InsulationMinus},
    {"riso", Quantity::Insulation},
    {"r_iso", Quantity::Insulation},
    {"rins", Quantity::Insulation},
    {"r_ins", Quantity::Insulation},
    {"insulation", Quantity::Insulation},
    {"insulationresistance", Quantity::Insulation},
    {"isolationswiderstand", Quantity::Insulation},

    {"utest", Quantity::TestVoltage},
    {"u_test", Quantity::TestVoltage},
    {"vtest", Quantity::TestVoltage},
    {"uiso", Quantity::TestVoltage},
    {"u_iso", Quantity::TestVoltage},
    {"uins", Quantity::TestVoltage},
    {"u_ins", Quantity::TestVoltage},
    {"uprüf", Quantity::TestVoltage},
    {"u_prüf", Quantity::TestVoltage},
    {"testvoltage", Quantity::TestVoltage},
    {"prüfspannung", Quantity::TestVoltage},

    {"rpe", Quantity::EarthContinuity},
    {"r_pe", Quantity::EarthContinuity},
    {"rlow", Quantity::EarthContinuity},
    {"r_low", Quantity::EarthContinuity},
    {"rlo", Quantity::EarthContinuity},
    {"continuity", Quantity::EarthContinuity},
    {"schutzleiter", Quantity::EarthContinuity},

    {"irr", Quantity::Irradiance},
    {"e", Quantity::Irradiance},
    {"g", Quantity::Irradiance},
    {"irradiance", Quantity::Irradiance},
    {"einstrahlung", Quantity::Irradiance},

    {"tcell", Quantity::CellTemperature},
    {"t_cell", Quantity::CellTemperature},
    {"tmodul", Quantity::CellTemperature},
    {"t_modul", Quantity::CellTemperature},
    {"tmodule", Quantity::CellTemperature},
    {"t_module", Quantity::CellTemperature},
    {"tmod", Quantity::CellTemperature},
    {"t_mod", Quantity::CellTemperature},
    {"celltemperature", Quantity::CellTemperature},
    {"zelltemperatur", Quantity::CellTemperature},
    {"modultemperatur", Quantity::CellTemperature},
};

// A linear scan that builds a QString from each entry on every call and stops at the first equal
// one; on false, *quantity is left as it was. The argument must already be in reduced() form,
// since the comparison is exact.
bool lookUp(const QString &reduced, Quantity *quantity)
{
    for (const HeaderName &name : HeaderNames) {
        if (reduced == QString::fromUtf8(name.reduced)) {
            *quantity = name.quantity;
            return true;
        }
    }
    return false;
}

// Any opening bracket pairs with any closing one: neither reduced() nor bracketed() matches kinds,
// so "(MOhm]" counts as one bracketed part.
bool isOpening(QChar c)
{
    return c == u'[' || c == u'(' || c == u'{';
}

bool isClosing(QChar c)
{
    return c == u']' || c == u')' || c == u'}';
}

// The first bracketed part of text and where it starts, or -1.
qsizetype bracketed(QStringView text, QStringView *content)
{
    // Only the first opening bracket is used, and the first closing bracket after it ends the
    // part. For "Riso (+) [MOhm]" this gives "+" and returns 5. An unclosed bracket takes the rest
    // of text, trimmed.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isOpening(text.at(i)))
            continue;
        for (qsizetype j = i + 1; j < text.size(); ++j) {
            if (isClosing(text.at(j))) {
                *content = text.sliced(i + 1, j - i - 1).trimmed();
                return i;
            }
        }
        *content = text.sliced(i + 1).trimmed();
        return i;
    }
    return -1;
}

// The power of ten a unit's prefix stands for, given the unit's symbol without it; false when
// the unit is not that symbol with or without a prefix.
bool prefixOf(QStringView unit, QStringView symbol, double *factor)
{
    // The symbol is matched ignoring case, so "kohm" and "KOHM" both end in "Ohm"; only the prefix
    // is then compared case by case.
    if (!unit.endsWith(symbol, Qt::CaseInsensitive))
        return false;
    // What is left before the symbol: "M" for "MOhm", empty for "V".
    const QStringView prefix = unit.chopped(symbol.size());
    if (prefix.isEmpty()) {
        *factor = 1;
        return true;
    }
    // Only single-character prefixes are known, so "kOhm" matches but "milliOhm" does not.
    if (prefix.size() != 1)
        return false;
    // Case matters: mOhm and MOhm are nine powers of ten apart.
    switch (prefix.at(0).unicode()) {
    case u'G':
        *factor = 1e9;
        return true;
    case u'M':
        *factor = 1e6;
        return true;
    case u'k':
    case u'K':
        *factor = 1e3;
        return true;
    case u'm':
        *factor = 1e-3;
        return true;
    case u'u':
    case u'µ':
    case u'μ':
        *factor = 1e-6;
        return true;
    default:
        return false;
    }
}

// Tries each spelling of the symbol in turn and returns the first factor found; 0 means none
// matched, which scale() turns into 1.
double prefixFactor(QStringView unit, std::initializer_list<QStringView> symbols)
{
    for (const QStringView symbol : symbols) {
        double factor = 1;
        if (prefixOf(unit, symbol, &factor))
            return factor;
    }
    return 0;
}

} // namespace

// Spaces are dropped, and each bracketed part is skipped by moving i to its closing bracket,
// keeping only a lone sign: "Riso (+) [MOhm]" becomes "riso+". A slash stays, so "Voc/V" becomes
// "voc/v" and fromHeader() splits it.
QString Quantities::reduced(QStringView header)
{
    QString text;
    text.reserve(header.size());
    for (qsizetype i = 0; i < header.size(); ++i) {
        const QChar c = header.at(i);
        if (isOpening(c)) {
            qsizetype close = i + 1;
            // Without a closing bracket, close reaches the end, so the rest of the header is
            // dropped and the loop ends.
            while (close < header.size() && !isClosing(header.at(close)))
                ++close;
            const QStringView content = header.sliced(i + 1, close - i - 1).trimmed();
            if (content == u"+" || content == u"-")
                text += content;
            i = close;
        } else if (!c.isSpace()) {
            text += c;
        }
    }
    // Case folding rather than lower-casing; for "U_Prüf" it gives "u_prüf", which the table
    // holds.
    return text.toCaseFolded();
}

QString Quantities::unitText(QStringView header)
{
    QStringView rest = header;
    QStringView content;
    // Bracketed parts holding only a sign are skipped by searching again after their opening
    // bracket: for "Riso (+) [MOhm]" the first pass finds "+", the second "MOhm". An empty pair
    // such as "[]" returns empty at once, without looking for a slash.
    for (qsizetype at = bracketed(rest, &content); at >= 0; at = bracketed(rest, &content)) {
        if (content != u"+" && content != u"-")
            return content.toString();
        rest = rest.sliced(at + 1);
    }
    // The slash is searched for in the whole header, not only after skipped signs; a slash at the
    // very start does not count.
    const qsizetype slash = header.indexOf(u'/');
    return slash > 0 ? header.sliced(slash + 1).trimmed().toString() : QString();
}

// Example: "Voc / V" reduces to "voc/v", which is not in the table, so the part before the slash,
// "voc", is looked up next.
bool Quantities::fromHeader(QStringView header, Quantity *quantity)
{
    const QString name = reduced(header);
    if (lookUp(name, quantity))
        return true;
    // "Voc/V": the unit after a slash.
    const qsizetype slash = name.indexOf(u'/');
    // slash > 0 also rejects a name that starts with a slash, since there is nothing before it to
    // look up.
    return slash > 0 && lookUp(name.first(slash), quantity);
}

// Modules falls under default, so a module count is read as a number too.
bool Quantities::isMeasured(Quantity quantity)
{
    switch (quantity) {
    case Quantity::RecordNumber:
    case Quantity::Date:
    case Quantity::Time:
    case Quantity::Installation:
    case Quantity::String:
        return false;
    default:
        return true;
    }
}

// The quantities without a unit, Modules among them, fall to default.
QString Quantities::unit(Quantity quantity)
{
    switch (quantity) {
    case Quantity::OpenCircuitVoltage:
    case Quantity::TestVoltage:
        return QStringLiteral("V");
    case Quantity::ShortCircuitCurrent:
        return QStringLiteral("A");
    case Quantity::InsulationPlus:
    case Quantity::InsulationMinus:
    case Quantity::Insulation:
        return QStringLiteral("MΩ");
    case Quantity::EarthContinuity:
        return QStringLiteral("Ω");
    case Quantity::Irradiance:
        return QStringLiteral("W/m²");
    case Quantity::CellTemperature:
        return QStringLiteral("°C");
    default:
        return QString();
    }
}

// The header's unit is matched against the quantity's own symbol with an optional prefix. For
// insulation the factor is divided by 1e6 to reach megaohms: "kOhm" gives 1e3 / 1e6 = 0.001,
// "GOhm" 1000 and a bare "Ohm" 1e-6. Irradiance, temperature and the quantities without a unit are
// not scaled.
double Quantities::scale(Quantity quantity, QStringView unitText)
{
    const QStringView unit = unitText.trimmed();
    double factor = 0;
    switch (quantity) {
    case Quantity::OpenCircuitVoltage:
    case Quantity::TestVoltage:
        // "mV" gives 0.001 and "kV" 1000; the unit of another quantity, such as "A" here, gives 0.
        factor = prefixFactor(unit, {u"V"});
        break;
    case Quantity::ShortCircuitCurrent:
        factor = prefixFactor(unit, {u"A"});
        break;
    case Quantity::InsulationPlus:
    case Quantity::InsulationMinus:
    case Quantity::Insulation:
        // The report gives insulation in megaohms.
        factor = prefixFactor(unit, {u"Ohm", u"Ω", u"Ω"}) / 1e6;
        break;
    case Quantity::EarthContinuity:
        factor = prefixFactor(unit, {u"Ohm", u"Ω", u"Ω"});
        break;
    default:
        break;
    }
    // 0 comes from no match, and also from an empty unitText, which ends in no symbol.
    return factor > 0 ? factor : 1.0;
}

// The switch lists every enumerator and has no default, so compilers that warn about unhandled
// enumerators flag a Quantity added without a title; the return after it is reached only by a
// value outside the enum.
QString Quantities::title(Quantity quantity)
{
    switch (quantity) {
    case Quantity::RecordNumber:
        // The second tr() argument is a disambiguation, so this "No" gets its own translation,
        // apart from any other "No" in the Quantities context.
        return tr("No", "column title: the record's number");
    case Quantity::Date:
        return tr("Date", "column title");
    case Quantity::Time:
        return tr("Time", "column title");
    case Quantity::Installation:
        return tr("Installation", "column title");
    case Quantity::String:
        return tr("String", "column title: a string of PV modules");
    case Quantity::Modules:
        return tr("Modules", "column title: modules per string");
    case Quantity::OpenCircuitVoltage:
        return tr("Voc", "column title: open-circuit voltage");
    case Quantity::ShortCircuitCurrent:
        return tr("Isc", "column title: short-circuit current");
    case Quantity::InsulationPlus:
        return tr("Riso+", "column title: insulation resistance plus to earth");
    case Quantity::InsulationMinus:
        return tr("Riso−", "column title: insulation resistance minus to earth");
    case Quantity::Insulation:
        return tr("Riso", "column title: insulation resistance");
    case Quantity::TestVoltage:
        return tr("Utest", "column title: insulation test voltage");
    case Quantity::EarthContinuity:
        return tr("Rpe", "column title: protective-earth continuity");
    case Quantity::Irradiance:
        return tr("Irr", "column title: irradiance");
    case Quantity::CellTemperature:
        return tr("Tcell", "column title: cell temperature");
    }
    return QString();
}

// The same switch over every enumerator without a default as in title(), falling back to an empty
// string.
QString Quantities::name(Quantity quantity)
{
    switch (quantity) {
    case Quantity::RecordNumber:
        return tr("record number");
    case Quantity::Date:
        return tr("date");
    case Quantity::Time:
        return tr("time");
    case Quantity::Installation:
        return tr("installation");
    case Quantity::String:
        return tr("string");
    case Quantity::Modules:
        return tr("modules per string");
    case Quantity::OpenCircuitVoltage:
        return tr("open-circuit voltage");
    case Quantity::ShortCircuitCurrent:
        return tr("short-circuit current");
    case Quantity::InsulationPlus:
        return tr("insulation resistance plus to earth");
    case Quantity::InsulationMinus:
        return tr("insulation resistance minus to earth");
    case Quantity::Insulation:
        return tr("insulation resistance");
    case Quantity::TestVoltage:
        return tr("insulation test voltage");
    case Quantity::EarthContinuity:
        return tr("protective-earth continuity");
    case Quantity::Irradiance:
        return tr("irradiance");
    case Quantity::CellTemperature:
        return tr("cell temperature");
    }
    return QString();
}
