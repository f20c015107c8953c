/*
 * Reads a cheque layout in two steps: a query for header rows, then for each header in turn its
 * fields, until one header turns out to have fields. The account's reader and the default's reader
 * differ only in the filter and order of the header query; both turn a row into a layout through
 * the same loader. False means that a query failed, while a search that found nothing returns
 * true, so a caller has to test found() as well.
 */
#include "ChequeLayout.h"

#include "db/Connection.h"

namespace cheques {

namespace {

// load() reads these columns by position, 0 to 15, so a column added or moved here must be
// renumbered there too.
const QString kColumns = QStringLiteral(
    "e.ccodibanca, e.cctabancar, e.cconsforma, e.ntotalines, e.ndetalines, e.nleftmargi, e.nrightmarg, e.caplforgra, e.nlineafirm,"
    " e.cubicfirm1, e.cubicfirm2, e.ncararelle, e.cfechcorta, e.cutigrafic, e.cformgrafi, e.cpredeterm");
// Fields belong to the form code, so accounts whose headers name the same form share them. A field
// at row 0 comes back only when the header names a report layout.
const QString kFields = QStringLiteral(
    "SELECT e.ccodibanca, e.cctabancar, e.cconsforma, f.cparametro, f.nrowparame, f.ncolparame, f.cusanegrit, f.cusacompri"
    " FROM baencachek e JOIN baformacks f ON f.cconsforma = e.cconsforma WHERE e.ccodibanca = ? AND e.cctabancar = ? AND e.cconsforma = ?"
    " AND (f.nrowparame > 0 OR TRIM(COALESCE(e.cformgrafi, '')) <> '') ORDER BY f.nrowparame, f.ncolparame, f.cparametro");

bool yes(const Value& v) { return v.toString().trimmed().toUpper() == u"S"; }

// The layout of the header row `r` of `headers` with its fields.
bool load(Connection& c, const Cursor& headers, int r, ChequeLayout* out) {
    // Filled locally and moved out at the end, so a failed field query leaves *out as it was.
    ChequeLayout l;
    auto text = [&](int column) { return headers.value(r, column).toString().trimmed(); };
    auto number = [&](int column) { return int(headers.value(r, column).toInt()); };
    l.ccodibanca = text(0);
    l.cctabancar = text(1);
    l.cconsforma = text(2);
    l.ntotalines = number(3);
    l.ndetalines = number(4);
    l.nleftmargi = number(5);
    l.nrightmarg = number(6);
    l.caplforgra = yes(headers.value(r, 7));
    l.nlineafirm = number(8);
    l.cubicfirm1 = text(9);
    l.cubicfirm2 = text(10);
    l.ncararelle = number(11);
    l.cfechcorta = yes(headers.value(r, 12));
    l.cutigrafic = yes(headers.value(r, 13));
    l.cformgrafi = text(14);
    l.cpredeterm = yes(headers.value(r, 15));
    Cursor rows;
    if (!c.exec(kFields, {l.ccodibanca, l.cctabancar, l.cconsforma}, &rows)) return false;
    // The first three columns repeat the header's key; the field's own values start at column 3.
    for (int i = 0; i < rows.rowCount(); ++i)
        l.fields.push_back({rows.value(i, 3).toString().trimmed(), int(rows.value(i, 4).toInt()), int(rows.value(i, 5).toInt()),
                            yes(rows.value(i, 6)), yes(rows.value(i, 7))});
    // A layout without a field to print is no layout.
    if (l.fields.empty()) l.cconsforma.clear();
    *out = std::move(l);
    return true;
}

}  // namespace

bool readAccountLayout(Connection& c, const QString& bank, const QString& account, ChequeLayout* out) {
    Cursor headers;
    if (!c.exec(QStringLiteral("SELECT ") + kColumns +
                    QStringLiteral(" FROM baencachek e WHERE e.ccodibanca = ? AND e.cctabancar = ? ORDER BY e.cconsforma"),
                {bank.trimmed(), account.trimmed()}, &headers))
        return false;
    *out = ChequeLayout();
    // A header without fields is passed over for the next form code. If none has fields, *out
    // still holds the last header's other values with an empty cconsforma, which is what found()
    // tests.
    for (int r = 0; r < headers.rowCount(); ++r) {
        if (!load(c, headers, r, out)) return false;
        if (out->found()) return true;
    }
    return true;
}

// The bank is bound twice, once for the filter and once for the CASE that puts its own defaults
// ahead of those of other banks. Another bank's default qualifies only when it names no report
// layout.
bool readDefaultLayout(Connection& c, const QString& bank, ChequeLayout* out) {
    Cursor headers;
    if (!c.exec(QStringLiteral("SELECT ") + kColumns +
                    QStringLiteral(" FROM baencachek e WHERE e.cpredeterm = 'S' AND (e.ccodibanca = ? OR TRIM(COALESCE(e.cformgrafi, '')) = '')"
                                   " ORDER BY CASE WHEN e.ccodibanca = ? THEN 0 ELSE 1 END, e.ccodibanca, e.cctabancar, e.cconsforma"),
                {bank.trimmed(), bank.trimmed()}, &headers))
        return false;
    *out = ChequeLayout();
    for (int r = 0; r < headers.rowCount(); ++r) {
        if (!load(c, headers, r, out)) return false;
        if (out->found()) return true;
    }
    return true;
}

}  // namespace cheques
