/*
 * Writes payroll test rows straight into their tables: a `Builder` method binds its arguments into
 * an INSERT and hands it to `run`, which keeps the database's message on failure. `generate`
 * builds a larger set, using `Builder` for the few shared rows and batches for members, loans and
 * instances, inside one transaction. `Builder` opens no transaction itself, so what earlier calls
 * wrote is not undone here when a later one fails.
 */
#include "PayrollBuilders.h"

namespace payrollbuild {

namespace {
QString s(const char* text) { return QString::fromUtf8(text); }
}  // namespace

// `m_error` is set only on failure and not cleared by a later success, so read `error()` right
// after a call that returned false. The SQL follows the message to show which insert failed.
bool Builder::run(const QString& sql, const Params& params) {
    if (m_c.exec(sql, params)) return true;
    m_error = m_c.lastError() + QStringLiteral("\n") + sql;
    return false;
}

bool Builder::payrollType(const QString& code, const QString& name, int days, const QString& calendar) {
    return run(s("INSERT INTO astipoplan (ctipoplani, cnombtipop, nnumerdias, ccalcperio) VALUES (?, ?, ?, ?)"),
               {code, name, days, calendar});
}

// The table has numbered column pairs, so the column list grows with the slots: two slots give
// `ccodplani1`, `dFecCorte1`, `ccodplani2`, `dFecCorte2` and six marks in all. Slots after the
// fourth are ignored without an error.
bool Builder::employer(const QString& code, const QString& name, const std::vector<std::pair<QString, QDate>>& cutOffSlots) {
    QStringList columns{s("cinstasoc"), s("cnombinsti")};
    Params values{code, name};
    for (size_t n = 0; n < cutOffSlots.size() && n < 4; ++n) {
        columns << QStringLiteral("ccodplani%1").arg(n + 1) << QStringLiteral("dFecCorte%1").arg(n + 1);
        values.push_back(cutOffSlots[n].first);
        // An invalid date is bound as a null value, which stores a slot with a payroll type but no
        // cut-off.
        values.push_back(cutOffSlots[n].second.isValid() ? Value(cutOffSlots[n].second) : Value());
    }
    QStringList marks;
    for (size_t i = 0; i < values.size(); ++i) marks << s("?");
    return run(QStringLiteral("INSERT INTO asinttrab (%1) VALUES (%2)").arg(columns.join(u','), marks.join(u',')), values);
}

// An empty name becomes "Asociado " plus the id, and both name columns get the same text.
bool Builder::member(const QString& id, const QString& employer, const QString& type, const QString& name) {
    return run(s("INSERT INTO asmaestras (cidasociad, cinstuasoc, ctipoplani, cnombreaso, cnombrecom) VALUES (?, ?, ?, ?, ?)"),
               {id, employer, type, name.isEmpty() ? s("Asociado ") + id : name, name.isEmpty() ? s("Asociado ") + id : name});
}

bool Builder::product(const QString& code, const QString& name) {
    return run(s("INSERT INTO decdeducci (ccoddeducc, cdesdeducc) VALUES (?, ?)"), {code, name});
}

bool Builder::instance(const QString& member, const QString& product, const QString& number, const Decimal& quota) {
    return run(s("INSERT INTO dededucaso (cidasociad, ccoddeducc, cnumdeducc, nmtocuotas) VALUES (?, ?, ?, ?)"),
               {member, product, number, quota});
}

bool Builder::line(const QString& code, const QString& name, const QString& mode, const QString& revolving) {
    return run(s("INSERT INTO crcodlinea (ccodigolin, cdetalleli, cmodcalcin, ccrerevolu) VALUES (?, ?, ?, ?)"),
               {code, name, mode, revolving});
}

// `formalised` is bound twice, for `dfechaform` and `dfepagreal`, so a test cannot set those two
// dates apart here.
bool Builder::loan(const Loan& l) {
    return run(s("INSERT INTO crprestamo (cnumoperac, cidasociad, ccodigolin, cfrecupago, nfrecupago, nmontoapro,"
                 " nsaldocred, ncuotapres, ntasainter, nmonpoliza, nnumcuotas, dfechaform, dfeprimabo, dfepagreal,"
                 " cformapago) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {l.operation, l.member, l.line, l.payrollType, l.frequency, l.approved, l.balance, l.instalment, l.rate,
                l.policy, l.terms, l.formalised, l.firstPayment, l.formalised, l.paidBy});
}

bool Builder::guarantor(const QString& operation, const QString& member, const Decimal& deduction) {
    return run(s("INSERT INTO crgarafidu (cnumoperac, cidasociad, ctipofiado, ndeduccion) VALUES (?, ?, 'I', ?)"),
               {operation, member, deduction});
}

bool Builder::item(const Item& i) {
    // Charges are part of the total: amortisation 100, interest 20, policy 5 and charges 3 store
    // 128 in both `ncuotareal` and `nsaldoactu`, with the 3 also in `nmtocargos`.
    const Decimal due = i.amortisation + i.interest + i.policy + i.charges;
    // Any kind other than "CR" is treated as a product item, which decides both the generic code
    // below and the link of the charge row.
    const bool loanItem = i.kind == u"CR";
    const QString generic = loanItem ? i.line : i.product;
    if (!run(s("INSERT INTO plenvitran (cidasociad, cinstuasoc, ctipoplani, ccodigener, dfechacort, ccoddeducc,"
               " cnumdeducc, cnumoperac, ccodigolin, ncuotareal, nsaldoactu, corigaplic, corigdeduc, cstatuspla,"
               " nmtocargos, nmtointere, nmtopoliza, nmtoamorti, caplicareg, ciddeudorf, cenviaplan)"
               " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {i.member, i.employer, i.type, generic, i.cutOff, i.product, i.instance, i.operation, i.line, due.rounded(2),
              due.rounded(2), i.origin, i.kind, i.status, i.charges.rounded(2), i.interest.rounded(2),
              i.policy.rounded(2), i.amortisation.rounded(2), i.applies, i.debtor.isEmpty() ? i.member : i.debtor, i.sent}))
        return false;
    // An item without charges gets no `plcargospc` row. With charges, the item row is already
    // written when the second insert runs, so a false result can leave the item without its
    // charge.
    if (i.charges == Decimal(0)) return true;
    // Here `ccodigener` identifies one loan or instance, unlike the item row, where it holds the
    // line or product: product "0001" with instance "001" gives "0001-001".
    const QString link = loanItem ? i.operation : i.product + s("-") + i.instance;
    return run(s("INSERT INTO plcargospc (cidasociad, cinstuasoc, ctipoplani, dfechacort, ccodigocar, corigdeduc,"
                 " nmtocargos, nsaldocarg, cnumoperac, ccodigener) VALUES (?, ?, ?, ?, '0001', ?, ?, ?, ?, ?)"),
               {i.member, i.employer, i.type, i.cutOff, i.kind, i.charges.rounded(2), i.charges.rounded(2),
                loanItem ? i.operation : QString(), link});
}

bool Builder::sent(const Sent& e) {
    return run(s("INSERT INTO plenviados (cinstuasoc, ctipoplani, dfechacort, cidasociad, cdeduccion, cCodPresup, ncuotareal,"
                 " corigdeduc, ctipoprodu, cNombArchi) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {e.employer, e.type, e.cutOff, e.member, e.item, e.budget, e.amount, e.kind, e.productKind, e.file});
}

bool Builder::budgetItem(const QString& employer, const QString& code, const QString& file, const QString& product,
                         const QString& line) {
    return run(s("INSERT INTO plcodpresu (cinstuasoc, ccoddeducc, ccodigolin, cCodPresup, cNombArchi) VALUES (?, ?, ?, ?, ?)"),
               {employer, product, line, code, file});
}

// Origin 'PR' and status 'A' are fixed, so this covers products only, not loans.
bool Builder::applied(const QString& member, const QString& product, const QDate& cutOff, const Decimal& paid) {
    return run(s("INSERT INTO plreciplan (cidasociad, ccoddeducc, dfechacorte, ncuotapaga, corigdeduc, cstatuspla)"
                 " VALUES (?, ?, ?, ?, 'PR', 'A')"),
               {member, product, cutOff, paid});
}

// Codes are fixed, so a second run on the same database would repeat the same keys. `error` may be
// null.
bool generate(Connection& c, int members, int loans, int instances, QString* error) {
    Transaction tx(c);
    // Shares the connection with `tx`, so the shared rows belong to the same transaction as the
    // batches.
    Builder b(c);
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (!tx.ok()) return fail(c.lastError());
    const QString employer = s("0000000001"), type = s("01");
    if (!b.payrollType(type, s("Mensual"), 30) ||
        !b.employer(employer, s("Ministerio"), {{type, QDate(2010, 1, 31)}}) || !b.product(s("0001"), s("Ahorro")) ||
        !b.line(s("0000000015"), s("Vivienda")))
        return fail(b.error());
    // All rows are held in memory before the first batch is written, so memory grows with members
    // times loans plus instances.
    std::vector<Params> memberRows, loanRows, instanceRows;
    for (int m = 0; m < members; ++m) {
        const QString id = QStringLiteral("A%1").arg(m + 1, 9, 10, QLatin1Char('0'));
        memberRows.push_back({id, employer, type, s("Asociado ") + id});
        // Operation numbers run on across members: with 2 loans each, the second member (m = 1)
        // gets VIVI000003 and VIVI000004. The `qint64` keeps the product from overflowing an int.
        for (int l = 0; l < loans; ++l)
            loanRows.push_back({QStringLiteral("VIVI%1").arg(qint64(m) * loans + l + 1, 6, 10, QLatin1Char('0')), id,
                                s("0000000015"), type, 30, Decimal(120000), Decimal(100000), Decimal(5000),
                                Decimal(12), 12, QDate(2010, 1, 1), QDate(2010, 1, 31), QDate(2010, 1, 1), s("P")});
        // Instance numbers restart at 001 for each member, so only member, product and number
        // together identify an instance.
        for (int p = 0; p < instances; ++p)
            instanceRows.push_back({id, s("0001"), QStringLiteral("%1").arg(p + 1, 3, 10, QLatin1Char('0')), Decimal(2500)});
    }
    QString why;
    // Values match columns by position, so a change to a column list needs the same change where
    // its rows are built above. Members go in before the loans and instances that refer to them.
    if (!c.insertRows(s("asmaestras"), {s("cidasociad"), s("cinstuasoc"), s("ctipoplani"), s("cnombreaso")}, memberRows, &why) ||
        !c.insertRows(s("crprestamo"),
                      {s("cnumoperac"), s("cidasociad"), s("ccodigolin"), s("cfrecupago"), s("nfrecupago"), s("nmontoapro"),
                       s("nsaldocred"), s("ncuotapres"), s("ntasainter"), s("nnumcuotas"), s("dfechaform"), s("dfeprimabo"),
                       s("dfepagreal"), s("cformapago")},
                      loanRows, &why) ||
        !c.insertRows(s("dededucaso"), {s("cidasociad"), s("ccoddeducc"), s("cnumdeducc"), s("nmtocuotas")}, instanceRows, &why))
        return fail(why);
    // Reached only when every insert succeeded; each earlier failure returns without committing.
    if (!tx.commit()) return fail(c.lastError());
    return true;
}

}  // namespace payrollbuild
