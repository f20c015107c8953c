/*
 * Turns a member's statement lines into one header record and a list of detail records, in two
 * layouts. Both functions walk the lines once, telling product lines (tipo_a "D") from credit
 * lines ("P"), add up the header's figures on the way and write the header at the end. Repetition
 * carries the last product line written from one line to the next, so the order of the lines
 * matters: repeated lines must follow one another to be recognised. The small helpers hold the
 * sums both layouts share.
 */
#include "OrtamuvelaRecords.h"

#include "RowValues.h"

#include "core/FieldRecords.h"

#include <QSet>
#include <map>

namespace statements {

namespace {

using records::amount;
using records::plainNumber;

QString s(const char* t) { return QString::fromLatin1(t); }
QString dmy(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// The repetition test: a product line is passed over when it repeats the last line
// written of the same instance (description and previous balance equal). A credit line
// in between breaks the run.
class Repetition {
public:
    // Before the first product line, and after credit(), m_key is an empty list; it cannot equal a
    // key of four texts, so the next product line is written.
    bool repeats(const RowValues& v) const {
        return m_key == key(v);
    }
    void written(const RowValues& v) { m_key = key(v); }
    void credit() { m_key.clear(); }

private:
    // The balance is compared as the formatted text amount() gives, so two balances that print
    // alike count as equal.
    static QStringList key(const RowValues& v) {
        return {v.text("deducc"), v.text("operacion"), v.text("descripci"), amount(v.number("nsaldoant"))};
    }
    QStringList m_key;
};

// The separator keeps the two parts from running together: product "1" with instance "23" must not
// equal product "12" with instance "3".
QString instanceOf(const RowValues& v) { return v.text("deducc") + u'\x1f' + v.text("operacion"); }

struct ProductFigures {
    Decimal previous, deposits, withdrawals, yield;
    explicit ProductFigures(const RowValues& v)
        : previous(v.number("nsaldoant")), deposits(v.number("ndepositos")), withdrawals(v.number("nretiros")),
          yield(v.number("ninteract")) {}
    // The balance before yield: previous 100, deposits 50 and withdrawals 20 give 130. Callers add
    // the yield themselves where their group needs it.
    Decimal moved() const { return previous + deposits - withdrawals; }
};

// Principal, interest and charges together: 80, 15 and 5 make an instalment of 100.
Decimal instalmentOf(const RowValues& v) { return v.number("namortact") + v.number("ninteract") + v.number("ncargact"); }

// The printing house reads fields by position, so new ones belong after these. The last,
// ccedulasoc, is the value the detail records carry as their second field, which ties them to the
// header.
QStringList memberFields(const RowValues& m) {
    return {m.text("cidasociad"), m.text("cnombreaso"), m.text("cnombdepto"), m.text("cidasociad"), m.text("ccedulasoc")};
}

}  // namespace

MemberRecords ortamuvelaRecords(const Cursor& datos, const Cursor& lines, const QDate& statementDate) {
    MemberRecords out;
    const RowValues member(datos, 0);
    const QString id = member.text("ccedulasoc");
    Decimal ahorros, libreta, fondos, amortizacion, interes, cuota, saldo, cargos;
    // Unlike Repetition, this set remembers the whole statement, so an instance that comes back
    // after a credit line is still summed once.
    QSet<QString> counted;   // the instances already in the header's sums
    Repetition repetition;
    for (int r = 0; r < lines.rowCount(); ++r) {
        const RowValues v(lines, r);
        const QString type = v.text("tipo_a");
        if (type == QLatin1String("D")) {
            const QString group = v.text("grupo");
            // Summed before the repetition test, from the first line of the instance: its
            // principal and, for AOAP alone, its intere too. REVA adds nothing to the header.
            if (!counted.contains(instanceOf(v))) {
                counted.insert(instanceOf(v));
                if (group == QLatin1String("AOAP")) ahorros += v.number("principal") + v.number("intere");
                else if (group == QLatin1String("AOPE")) libreta += v.number("principal");
                else if (group == QLatin1String("FDES")) fondos += v.number("principal");
            }
            if (repetition.repeats(v)) continue;
            // The closing figure depends on the group. With previous 100, deposits 50, withdrawals
            // 20 and yield 3, AOAP closes at 130 and AOPE at 133.
            const ProductFigures f(v);
            QStringList fields;
            if (group == QLatin1String("AOAP"))
                fields = {group, id, v.text("deducc"), v.text("descripci"), amount(f.previous), amount(f.deposits),
                          amount(f.withdrawals), amount(f.moved())};
            else if (group == QLatin1String("REVA"))
                fields = {group, id, v.text("descripci"), amount(v.number("principal"))};
            else if (group == QLatin1String("AOPE"))
                fields = {group, id, v.text("descripci"), amount(f.previous), amount(f.deposits), amount(f.withdrawals),
                          amount(f.yield), amount(f.moved() + f.yield)};
            else if (group == QLatin1String("FDES"))
                fields = {group, id, v.text("descripci"), amount(f.previous), amount(f.deposits), amount(f.yield),
                          amount(f.moved() + f.yield)};
            // Leaving before written() means such a line does not break a run of repeated lines
            // around it.
            if (fields.isEmpty()) continue;   // a group without a record
            repetition.written(v);
            out.detail << records::tabbed(fields);
        } else if (type == QLatin1String("P")) {
            // Credit lines have no repetition test: each one is written and summed.
            repetition.credit();
            amortizacion += v.number("namortact");
            interes += v.number("ninteract");
            cuota += instalmentOf(v);
            saldo += v.number("saldo");
            cargos += v.number("ncargact");
            out.detail << records::tabbed({s("CRED"), id, v.text("operacion"), v.text("descripci"), plainNumber(v.number("tasa")),
                                           v.date("fecha_form"), amount(v.number("principal")), amount(v.number("nsaldoant")),
                                           amount(v.number("namortact")), amount(v.number("ninteract")), amount(instalmentOf(v)),
                                           amount(v.number("saldo")), amount(v.number("ncargact"))});
        }
    }
    QStringList header = memberFields(member);
    // The order of these fields is the layout. mid(3) drops the day and its slash, so 31/05/2024
    // gives 05/2024; the charges come after that period.
    header << amount(ahorros) << amount(libreta) << amount(fondos) << amount(amortizacion) << amount(interes) << amount(cuota)
           << amount(saldo) << dmy(statementDate).mid(3) << amount(cargos);
    out.header << records::tabbed(header);
    return out;
}

MemberRecords specialRecords(const Cursor& datos, const Cursor& lines, const QDate& reportDate) {
    MemberRecords out;
    const RowValues member(datos, 0);
    const QString id = member.text("ccedulasoc");
    // The order of the totals in the header. REVA is left out because its lines carry no total.
    const QStringList prefixes{s("AOAP"), s("APPA"), s("AOPE"), s("FDES"), s("DEDF"), s("CRED")};
    std::map<QString, Decimal> totals;
    Repetition repetition;
    for (int r = 0; r < lines.rowCount(); ++r) {
        const RowValues v(lines, r);
        const QString type = v.text("tipo_a");
        const QString prefix = v.text("grupopre");
        if (type == QLatin1String("D")) {
            // Here the totals are added after this test, so a line passed over adds nothing to
            // them.
            if (repetition.repeats(v)) continue;
            const ProductFigures f(v);
            QStringList fields{prefix, id, v.text("descripci")};
            if (prefix == QLatin1String("AOAP")) {
                // The yield is taken out of the deposits and shown in its own field: previous 100,
                // deposits 50, withdrawals 20 and yield 3 print as 100, 47, 20, 3 and 130, which
                // still adds up.
                fields << amount(f.previous) << amount(f.deposits - f.yield) << amount(f.withdrawals) << amount(f.yield)
                       << amount(f.moved());
                // With the same figures, grupo "0001" adds 130 to the total and any other grupo
                // adds 133.
                totals[prefix] += v.text("grupo") == QLatin1String("0001") ? f.moved() : f.moved() + f.yield;
            } else if (prefix == QLatin1String("APPA")) {
                fields << amount(f.previous) << amount(f.deposits) << amount(f.withdrawals) << amount(f.moved());
                totals[prefix] += f.moved();
            } else if (prefix == QLatin1String("REVA")) {
                fields << amount(v.number("principal"));
            } else if (prefix == QLatin1String("AOPE") || prefix == QLatin1String("FDES")) {
                fields << amount(f.previous) << amount(f.deposits) << amount(f.withdrawals) << amount(f.yield)
                       << amount(f.moved() + f.yield);
                totals[prefix] += f.moved() + f.yield;
            } else {
                continue;   // a prefix without a record
            }
            repetition.written(v);
            out.detail << records::tabbed(fields);
        } else if (type == QLatin1String("P")) {
            // A credit line with another prefix is skipped before credit(), so it does not break a
            // run of product lines.
            if (prefix != QLatin1String("DEDF") && prefix != QLatin1String("CRED")) continue;
            repetition.credit();
            QStringList fields{prefix, id, v.text("operacion"), v.text("descripci"), v.date("fecha_form"),
                               plainNumber(v.number("n_cuotas"))};
            // CRED has three fields more than DEDF: the rate here, and the principal and interest
            // parts below. That makes 13 fields against 10, in an order the reader of the records
            // depends on.
            if (prefix == QLatin1String("CRED")) fields << plainNumber(v.number("tasa"));
            fields << amount(v.number("principal")) << amount(v.number("nsaldoant"));
            if (prefix == QLatin1String("CRED")) fields << amount(v.number("namortact")) << amount(v.number("ninteract"));
            fields << amount(instalmentOf(v)) << amount(v.number("saldo"));
            totals[prefix] += v.number("saldo");
            out.detail << records::tabbed(fields, true);
        }
    }
    QStringList header = memberFields(member);
    header << dmy(reportDate) << member.date("dfechainga");
    // operator[] creates the entry for a prefix the member has no lines of, so the header keeps
    // the same number of fields for every member.
    for (const QString& p : prefixes) header << amount(totals[p]);
    out.header << records::tabbed(header, true);
    return out;
}

}  // namespace statements
