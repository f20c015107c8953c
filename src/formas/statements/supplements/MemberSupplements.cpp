/*
 * Reads one member's notes, guarantors, savings, loans and salary, and turns them into statement
 * lines or figures. The calculations (joinNotes, tiersOf, taxRowFor, capacityOf, capacityLine)
 * touch no database; the met_ functions and calculo_cap read the values and pass them in. Single
 * amounts go through one helper that logs, shows the message and returns nullopt, so a caller
 * stops at the first failed read and the user sees one message. ScreenSupplements is the run's way
 * in: it holds the connection, installation and format, and decides by client whether a step does
 * anything.
 */
#include "MemberSupplements.h"

#include "formas/statements/gathering/MemberStatement.h"
#include "formas/statements/gathering/StatementAvailability.h"
#include "OutputHelpers.h"
#include "HistoryCredits.h"
#include "PensionRows.h"

#include "db/Connection.h"
#include "db/Cursor.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

#include <set>

namespace statements {

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }
const QString kScreen = QStringLiteral("defrestcue");
Decimal d(const char* text) { return Decimal::fromString(QString::fromLatin1(text)); }

Decimal amountOf(const Value& v) { return v.isNull() ? Decimal() : v.toDecimal(); }

// One amount of a member's figures; none after the message.
std::optional<Decimal> amount(Connection& c, const QString& sql, const Params& params, const QString& failure,
                              const QString& title, Dialogs::Icon icon, bool engineFirst) {
    Cursor row;
    if (!c.exec(sql, params, &row)) {
        // The failure is logged before the message is shown; engineFirst puts the engine's text on
        // a line above the fixed one.
        errorlog::recordLast(kScreen, c);
        const QString engine = sqlErrorMessage(c);
        Dialogs::current().message(engineFirst ? engine + QLatin1Char('\n') + failure : failure, title, icon);
        return std::nullopt;
    }
    // No row and a null both count as 0. A SUM over no rows answers one row holding null, so a
    // member without loans or savings gets 0, not a failure.
    return row.isEmpty() ? Decimal() : amountOf(row.value(0, 0));
}

}  // namespace

QString joinNotes(const std::vector<std::pair<QString, QString>>& numberAndText) {
    QString text;
    for (const auto& [number, note] : numberAndText) text += number.trimmed() + QLatin1Char('.') + note + s("/ ");
    // Drops the separator after the last note: (" 1", "abc") and ("2", "def") give "1.abc/ 2.def".
    // On an empty text chop does nothing.
    text.chop(2);
    return text;
}

std::optional<QString> met_mensajes(Connection& c, const QString& memberId) {
    Cursor rows;
    if (!c.exec(s("SELECT cconsmensa, cdetallege FROM dedenotaso WHERE cidasociad = ? ORDER BY cidasociad, cconsmensa"),
                {memberId}, &rows)) {
        errorlog::recordLast(kScreen, c);
        // Nullopt means the read failed; a member without notes gets an empty text instead. No
        // message is shown here.
        return std::nullopt;
    }
    std::vector<std::pair<QString, QString>> notes;
    for (int i = 0; i < rows.rowCount(); ++i) notes.emplace_back(rows.value(i, 0).toString(), rows.value(i, 1).toString());
    return joinNotes(notes);
}

bool met_vercanfia(Connection& c, const QString& memberId, std::vector<StatementLine>& lines) {
    Cursor guarantors, guaranteed;
    // The guarantors of the member's loans, each once: a name on the link or an external
    // record with a name makes the guarantor count; an external record does not count it
    // a second time.
    const bool ok =
        c.exec(s("SELECT DISTINCT g.cidasociad FROM crprestamo p"
                 " INNER JOIN crcodlinea l ON l.ccodigolin = p.ccodigolin"
                 " INNER JOIN crcodgesti k ON k.ccodigoges = p.ccodigoges"
                 " INNER JOIN crgarafidu g ON g.cnumoperac = p.cnumoperac"
                 " INNER JOIN asmaestras a ON a.cidasociad = g.cidasociad"
                 " WHERE p.cidasociad = ? AND l.comitecart = 'N' AND g.ctipofiado IN ('I', 'E')"
                 " AND (a.cestasocio IS NULL OR a.cestasocio IN ('', 'L'))"
                 " AND (g.cnombreaso <> '' OR EXISTS (SELECT 1 FROM crfiadexte x"
                 "      WHERE x.cidasociad = g.cidasociad AND x.cnombreaso <> ''))"),
               {memberId}, &guarantors) &&
        c.exec(s("SELECT g.ndeduccion, p.ncuotapres FROM crgarafidu g INNER JOIN crprestamo p ON p.cnumoperac = g.cnumoperac"
                 " WHERE g.cidasociad = ? AND p.nsaldocred > 0 ORDER BY g.cnumoperac"),
               {memberId}, &guaranteed);
    // Both reads finish before a line is touched, which is what leaves the lines unchanged on
    // failure. The && skips the second read after a failed first one, so the log records the
    // statement that failed.
    if (!ok) {
        errorlog::recordLast(kScreen, c);
        return false;
    }
    const Decimal count(guarantors.rowCount());
    // Set before the "W" lines are appended, so those do not carry the count.
    for (StatementLine& l : lines) l.ncanfiador = count;
    for (int i = 0; i < guaranteed.rowCount(); ++i) {
        StatementLine w;
        const Decimal deduction = amountOf(guaranteed.value(i, 0));
        w.descripci = s("Fianza ") + QString::number(i + 1);
        // The deduction on the guarantee link wins; when it is null or 0 the loan's full
        // instalment is shown. Deduction 0 with an instalment of 75 gives 75.
        w.principal = deduction.isZero() ? amountOf(guaranteed.value(i, 1)) : deduction;
        w.tipo_a = s("W");
        lines.push_back(w);
    }
    return true;
}

// The first savings count in full, the second at 0, 60 and 100 percent, and the credits come off
// each tier. With 1000, 500 and 300 the tiers are 700, 1000 and 1200. A tier can be negative, as
// nothing raises it to 0.
AvailabilityTiers tiersOf(const Decimal& savingsA, const Decimal& savingsB, const Decimal& credits) {
    return {savingsA - credits, savingsA + d("0.60") * savingsB - credits, savingsA + savingsB - credits};
}

std::optional<AvailabilityTiers> met_0210(Connection& c, const QString& memberId) {
    const QString title = s("Mensaje de validación");
    Cursor lines;
    if (!c.exec(s("SELECT ccodigolin FROM crcodlinea WHERE cdiscreglo = 'N'"), {}, &lines)) {
        errorlog::recordLast(kScreen, c);
        Dialogs::current().message(sqlErrorMessage(c) + s("\nInconsistencia al buscar datos en CrCodLinea"), title,
                                   Dialogs::Icon::Exclamation);
        return std::nullopt;
    }
    const QString failure = s("Inconsistencia al buscar datos");
    // The three sums share one message, title and icon; each is checked before the next is read.
    const auto sum = [&](const QString& sql, const Params& p) {
        return amount(c, sql, p, failure, title, Dialogs::Icon::Exclamation, true);
    };
    const QString savings = s("SELECT SUM(nmtoprinci) FROM dededucaso WHERE cidasociad = ? AND ccoddeducc IN ");
    const std::optional<Decimal> a = sum(savings + s("('0002', '0012')"), {memberId});
    if (!a) return std::nullopt;
    const std::optional<Decimal> b = sum(savings + s("('0001')"), {memberId});
    if (!b) return std::nullopt;
    // The loans of lines with global availability; every loan when no line is marked.
    const std::optional<Decimal> credits =
        sum(s("SELECT SUM(p.nsaldocred) FROM crprestamo p WHERE p.cidasociad = ? AND NOT EXISTS"
              " (SELECT 1 FROM crcodlinea l WHERE l.ccodigolin = p.ccodigolin AND l.cdiscreglo = 'N')"),
            {memberId});
    if (!credits) return std::nullopt;
    return tiersOf(*a, *b, *credits);
}

// Works from the gross rounded to two decimals; later steps keep their decimals until netCapacity
// is rounded. Gross 1000 with a row from 500 to 1000 at 10 gives reduced 985, tax 48.50,
// contribution 50, social security 98.50 and further 15, so deductions are 212, net 788 and
// capacity 394. Own instalments of 100 and guaranteed ones of 50 commit 125, leaving 269.
CapacityFigures capacityOf(const Decimal& gross, const Decimal& own, const Decimal& guaranteed, const IncomeTaxRow& t) {
    CapacityFigures f;
    f.gross = gross.rounded(2);
    f.reduced = f.gross - f.gross * d("0.015");
    // Above the row's end the full range is taxed at 10 percent and the excess at 15. Reduced 985
    // with a row from 500 to 800 gives 30 + 27.75 = 57.75.
    f.tax = f.reduced > t.to ? (t.to - t.from) * d("0.10") + (f.reduced - t.to) * d("0.15")
                             : (f.reduced - t.from) * d("0.10");
    // The row is chosen by gross but taxed on the reduced figure, which can lie below its start:
    // gross 1000 in a range from 990 gives (985 - 990) * 0.10 = -0.50, raised to 0.
    if (f.tax < Decimal()) f.tax = Decimal();
    f.contribution = f.gross * d("0.05");
    f.socialSecurity = f.reduced * t.percentage / Decimal(100);
    f.further = f.gross * d("0.015");
    f.deductions = f.contribution + f.socialSecurity + f.further + f.tax;
    f.net = f.gross - f.deductions;
    f.capacity = f.net * d("0.50");
    f.committed = own + guaranteed * d("0.50");
    f.netCapacity = (f.capacity - f.committed).rounded(2);
    return f;
}

// The last row starting at or below the salary is kept, so the rows must come in ascending order.
// With ranges 0-500 and 501-1000, a salary of 500.50 falls in the gap and takes the first, and
// 2000 takes the second.
IncomeTaxRow taxRowFor(const std::vector<IncomeTaxRow>& rows, const Decimal& salary) {
    const IncomeTaxRow* chosen = nullptr;
    for (const IncomeTaxRow& r : rows) {
        if (r.from <= salary && salary <= r.to) return r;
        if (r.from <= salary) chosen = &r;   // the highest range starting below the salary
    }
    if (chosen) return *chosen;
    return rows.empty() ? IncomeTaxRow() : rows.front();
}

// Fields not set here keep the values of the member's first line. The operation is cleared so that
// the line does not pass for part of that loan.
StatementLine capacityLine(const StatementLine& first, const QString& memberId, int format, const CapacityFigures& f) {
    StatementLine l = first;
    l.descripci = s("CAPACIDAD DE PAGO");
    l.operacion.clear();
    const QString kind = format == 30 ? s("L") : s("K");
    l.tipo_a = l.tipo_b = kind;
    l.aso = memberId + kind;
    if (format == 30) {
        l.principal = f.gross;
        l.amortiza = f.deductions;
        l.intercor = f.net;
        l.intermo = f.capacity;
        l.poliza = f.committed;
        l.amorti = f.netCapacity;
    } else {
        l.amortiza = f.netCapacity;
        // These amounts would otherwise show the first line's own figures.
        l.intercor = l.intermo = l.poliza = l.amorti = Decimal();
    }
    return l;
}

bool calculo_cap(Connection& c, MemberStatement& m, int format) {
    const QString failure = s("Inconsistencia al Consultar la base de datos");
    const QString title = s("Mensaje del Sistema");
    const auto read = [&](const QString& sql, const Params& p) {
        return amount(c, sql, p, failure, title, Dialogs::Icon::Stop, false);
    };
    // A member without a row or with a null salary counts as gross 0, and the line is still added.
    const std::optional<Decimal> gross = read(s("SELECT nsalarioas FROM asmaestras WHERE cidasociad = ?"), {m.vpbc_codigo});
    if (!gross) return false;
    const std::optional<Decimal> own =
        read(s("SELECT SUM(ncuotapres) FROM crprestamo WHERE cidasociad = ? AND nsaldocred > 0"), {m.vpbc_codigo});
    if (!own) return false;
    const std::optional<Decimal> guaranteed =
        read(s("SELECT SUM(p.ncuotapres) FROM crgarafidu g INNER JOIN crprestamo p ON p.cnumoperac = g.cnumoperac"
               " WHERE g.cidasociad = ? AND p.nsaldocred > 0"),
             {m.vpbc_codigo});
    if (!guaranteed) return false;
    Cursor taxRows;
    if (!c.exec(s("SELECT nrangoinic, nrangofina, nporcenimp FROM asimpurent ORDER BY nrangoinic, nrangofina"), {},
                &taxRows)) {
        errorlog::recordLast(kScreen, c);
        Dialogs::current().message(failure, title, Dialogs::Icon::Stop);
        return false;
    }
    std::vector<IncomeTaxRow> rows;
    for (int r = 0; r < taxRows.rowCount(); ++r)
        rows.push_back({amountOf(taxRows.value(r, 0)), amountOf(taxRows.value(r, 1)), amountOf(taxRows.value(r, 2))});
    // Rounded to two decimals as capacityOf rounds it, so the range is chosen by the same gross
    // the figures start from.
    const IncomeTaxRow tax = taxRowFor(rows, gross->rounded(2));
    const StatementLine first = m.lines.empty() ? StatementLine() : m.lines.front();
    // The line is appended only after all four reads succeeded; a failed one leaves m.lines as it
    // was.
    m.lines.push_back(capacityLine(first, m.vpbc_codigo, format, capacityOf(*gross, *own, *guaranteed, tax)));
    return true;
}

// The connection is held by reference and must outlive this object; the installation is a copy of
// its own.
ScreenSupplements::ScreenSupplements(Connection& c, Installation in, int format, bool pensions)
    : m_c(c), m_in(std::move(in)), m_format(format), m_pensions(pensions) {}

bool ScreenSupplements::pensions(Connection& c, const RunOptions&, const QStringList& ids,
                                 std::map<QString, std::vector<StatementLine>>& out, QString* error) {
    // With the switch off this reports success and leaves `out` alone, so false means only that
    // the read failed.
    return !m_pensions || pensionLines(c, m_in, ids, out, error);
}

std::optional<SectionStatement> ScreenSupplements::previousClosingCredits(const Connection& c, const RunOptions& o,
                                                                          const QStringList& ids) {
    // Applies no client test of its own, unlike met_disptolvek and calculo_cap below.
    return met_histcredit(c, o, ids);
}

Decimal ScreenSupplements::productCharge(const QString& product, const Decimal& principal) {
    return met_apliccargo(m_c, product, principal);
}

bool ScreenSupplements::met_disptolvek(AvailabilityRow& row) {
    if (!m_in.isClient({"0347"})) return true;
    Cursor p;
    if (!m_c.exec(s("SELECT nporcedisp FROM crparametr"), {}, &p)) {
        errorlog::recordLast(kScreen, m_c);
        Dialogs::current().message(s("Existen problemas consultando datos parametros."), s("Mensajes del Sistema."),
                                   Dialogs::Icon::Stop);
        return true;   // the availability stays; the run goes on
    }
    const Decimal share = p.isEmpty() ? Decimal() : amountOf(p.value(0, 0)) / Decimal(100);
    // A percentage of 80 turns an availability of 500 into 400. A missing, null, zero or negative
    // percentage leaves the row unchanged instead of wiping it out.
    if (share > Decimal()) row.ndispo = row.ndispo * share;
    return true;
}

bool ScreenSupplements::calculo_cap(MemberStatement& member) {
    if (!m_in.isClient({"0004"})) return true;
    // The qualifier is needed: inside the class the plain name finds this one-argument method, not
    // the free function.
    return statements::calculo_cap(m_c, member, m_format);
}

}  // namespace statements
