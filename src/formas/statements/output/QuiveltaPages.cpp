/*
 * Builds one member's statement page as lines of fixed columns, padding its areas with blank lines
 * towards fixed heights. quiveltaPage() writes the heading and hands each row to Page by its
 * tipo_a: D for products, P for credits, X for guarantees; other types are skipped. The counters
 * in Page tell which areas are still open, so the rows must come as contributions, other products,
 * credits and guarantees. end() closes what is left and must be called once, last.
 */
#include "QuiveltaPages.h"

#include "RowValues.h"

#include "core/FieldRecords.h"
#include "core/Text.h"

namespace statements {

namespace {

using records::amount;
using records::leftAligned;
using records::rightAligned;

QString dmy(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
const QString kPageBreak = QStringLiteral("SALTO PAGINA");

struct Totals {
    Decimal previous, deposits, withdrawals, final;
};

// The page being built, with the counters and running totals of its areas.
class Page {
public:
    Page(QStringList& out, QString periodLine) : m_out(out), m_period(std::move(periodLine)) {}

    // Group "0001" rows are contributions, the rest other products. The first other product closes
    // the contributions, repeats the period line and zeroes the totals, so the two blocks are not
    // added together. Without contributions, five blank lines take the place of their four rows
    // and totals.
    void product(const RowValues& v) {
        const bool contribution = v.text("grupo") == QLatin1String("0001");
        if (contribution) {
            ++a;
        } else {
            ++o;
            if (a > 0) {
                closeContributions();
                m_out << m_period;
                m_totals = {};
            } else if (o == 1) {
                blankLines(5);
            }
        }
        const Decimal previous = v.number("nsaldoant"), deposits = v.number("ndepositos"), withdrawals = v.number("nretiros");
        // A previous balance of 100 with deposits of 50 and withdrawals of 30 ends at 120.
        const Decimal final = previous + deposits - withdrawals;
        m_totals.previous += previous;
        m_totals.deposits += deposits;
        m_totals.withdrawals += withdrawals;
        m_totals.final += final;
        m_out << leftAligned(v.raw("descripci"), 25) + rightAligned(amount(previous), 20) + rightAligned(amount(deposits), 15) +
                     rightAligned(amount(withdrawals), 15) + rightAligned(amount(final), 15);
    }

    void credit(const RowValues& v) {
        if (++c == 1) {
            if (a > 0) {
                closeContributions();
                // Seven lines stand in for the missing block of other products: its period line,
                // five rows and the totals.
                if (o == 0) blankLines(7);
            }
            if (o > 0) closeOthers();
        }
        m_out << leftAligned(v.raw("descripci"), 31) + rightAligned(v.date("fecha_form"), 10) +
                     rightAligned(v.date("fecha_ult_pago"), 11) + rightAligned(amount(v.number("principal")), 15) +
                     rightAligned(text::padLeft(QString::number(v.number("n_cuotas").toLongLong()), 3), 4) +
                     rightAligned(records::plainNumber(v.number("tasa")), 6) + rightAligned(amount(instalment(v)), 15) +
                     rightAligned(amount(v.number("saldo")), 15);
    }

    void guarantee(const RowValues& v) {
        if (++g == 1) {
            if (a > 0) {
                closeContributions();
                if (o == 0) blankLines(7);
                if (c == 0) blankLines(12);
            }
            if (o > 0) closeOthers();
            if (c > 0) {
                blankLines(12 - c);
                // Marks the credits as padded, or end() would pad them again: three credits get
                // nine blank lines here and none there.
                c = 0;
            }
        }
        m_out << leftAligned(v.raw("descripci"), 26) + leftAligned(v.raw("deudor"), 30) +
                     rightAligned(amount(v.number("principal")), 15) + rightAligned(amount(v.number("saldo")), 15) +
                     rightAligned(amount(instalment(v)), 15) + rightAligned(v.date("fecha_ult_pago"), 11);
    }

    void end() {
        if (a > 0) {
            closeContributions();
            if (o == 0) blankLines(7);
            if (c == 0) blankLines(12);
        }
        if (o > 0) {
            closeOthers();
            if (c == 0) blankLines(12);
        }
        if (c > 0) blankLines(12 - c);
        blankLines(6 - g);
        m_out << kPageBreak;
    }

private:
    static Decimal instalment(const RowValues& v) {
        return v.number("namortact") + v.number("ninteract") + v.number("ncargact");
    }
    void totalsRecord() {
        // The 11 blanks and the 14 columns of the label fill the 25 columns of a product's
        // description, which puts each total under its own column.
        m_out << records::blanks(11) + leftAligned(QStringLiteral("Totales"), 14) + rightAligned(amount(m_totals.previous), 20) +
                     rightAligned(amount(m_totals.deposits), 15) + rightAligned(amount(m_totals.withdrawals), 15) +
                     rightAligned(amount(m_totals.final), 15);
    }
    // Three contributions give three rows, the totals and one blank line, five in all. The zeroed
    // counter marks the block closed, so later areas do not write its totals again.
    void closeContributions() {
        totalsRecord();
        blankLines(4 - a);
        a = 0;
    }
    void closeOthers() {
        totalsRecord();
        blankLines(5 - o);
        o = 0;
    }
    // A negative count adds nothing: with 14 credits, 12 - 14 is -2, so all the rows stay and the
    // page grows longer.
    void blankLines(int n) {
        for (int i = 0; i < n; ++i) m_out << QStringLiteral(" ");
    }

    QStringList& m_out;
    QString m_period;
    Totals m_totals;
    int a = 0, o = 0, c = 0, g = 0;
};

}  // namespace

// "DEL 01/03/2024 AL 31/03/2024" has 28 characters, so 36 blanks go before it and it ends at
// column 64.
QString quiveltaPeriodLine(const QDate& start, const QDate& statementDate) {
    return rightAligned(QStringLiteral("DEL ") + dmy(start) + QStringLiteral(" AL ") + dmy(statementDate), 64);
}

QStringList quiveltaPage(const Cursor& datos, const Cursor& lines, const QDate& statementDate, const QDate& periodStart) {
    QStringList out;
    const RowValues member(datos, 0);
    const QString period = quiveltaPeriodLine(periodStart, statementDate);
    out << leftAligned(member.raw("ccedulasoc"), 17) + leftAligned(member.raw("cnombreaso"), 72) + member.text("cnombdivis") +
               QStringLiteral("/") + member.text("cnombdepto");
    out << kPageBreak << QStringLiteral("AAD") + dmy(statementDate) << QStringLiteral(" ") << period;
    Page page(out, period);
    for (int r = 0; r < lines.rowCount(); ++r) {
        const RowValues v(lines, r);
        const QString type = v.text("tipo_a");
        if (type == QLatin1String("D")) page.product(v);
        else if (type == QLatin1String("P")) page.credit(v);
        else if (type == QLatin1String("X")) page.guarantee(v);
    }
    page.end();
    return out;
}

}  // namespace statements
