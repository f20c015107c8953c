/*
 * Writes a small cooperative into the database and generates the loans granted in each month of
 * kYear. found() has to run first, since the loans refer to its lines, members and payroll types.
 * loansOf() and dollarLoansOf() only build Loan values in memory; load() then stores one of them
 * with the entry type and number it is given. found() and loansOf() draw from the same m_rng, so
 * the order of their calls shapes the data. Failures travel as text, and an empty QString means
 * success.
 */
#include "Cooperative.h"

#include "support/PayrollBuilders.h"
#include "services/AccountCode.h"

#include <QDateTime>

namespace year {

// A weekend moves forward to Monday: Saturday 6 January 2024 gives 8 January. found() stores rates
// for weekdays only, so the grant dates passed through here fall on days that have one.
QDate weekdayFrom(QDate d) {
    while (d.dayOfWeek() > 5) d = d.addDays(1);
    return d;
}

// Depends on the date alone, so it can be recomputed without reading the table. The remainder runs
// from 0 to 22, which keeps the rate between 505.00 and 514.90; 2 January gives 14 * 0.45 over
// 505.00, that is 511.30.
Decimal dollarRate(const QDate& day) {
    return Decimal::fromString(QStringLiteral("505.00")) + Decimal((day.dayOfYear() * 7) % 23) * Decimal::fromString(QStringLiteral("0.45"));
}

// Expects c to be a cut-off of the type already. Fortnightly 15 January gives 31 January, which in
// turn gives 15 February.
QDate nextCutOff(const PayrollType& t, const QDate& c) {
    const QDate monthEnd(c.year(), c.month(), c.daysInMonth());
    if (t.days == 15 && c.day() == 15) return monthEnd;
    if (t.days == 15) return QDate(c.year(), c.month(), 1).addMonths(1).addDays(14);
    // Counting from the first of the month keeps month ends exact: 31 January gives 29 February
    // and then 31 March, where adding a month to 29 February would give 29 March.
    return QDate(c.year(), c.month(), 1).addMonths(2).addDays(-1);
}

// Undoes nextCutOff: fortnightly 31 January goes back to the 15th, while fortnightly 15 February
// and monthly 29 February both go back to 31 January.
QDate previousCutOff(const PayrollType& t, const QDate& c) {
    const QDate lastMonthEnd = QDate(c.year(), c.month(), 1).addDays(-1);
    return t.days == 15 && c.day() != 15 ? QDate(c.year(), c.month(), 15) : lastMonthEnd;
}

namespace {

// Posting accounts with their range in corangos; account() adds the levels above them. Rows here
// take the default currency 001, so the two dollar accounts are added separately in found().
const std::pair<const char*, const char*> kChart[] = {
    {"1-101-01-01", "A1"}, {"1-101-01-02", "A1"}, {"1-101-01-03", "A1"}, {"1-101-01-04", "A1"}, {"1-102-01-01", "A1"}, {"2-201-01-01", "P1"}, {"2-201-01-02", "P1"},
    {"3-301-01-01", "C1"}, {"3-301-01-02", "C1"}, {"3-302-01-01", "U1"}, {"4-401-01-01", "I1"},
    {"4-401-01-02", "I1"}, {"4-401-01-03", "I1"}, {"5-501-01-01", "G1"}, {"5-501-01-02", "G1"}, {"5-501-01-03", "G1"},
};

// Names split as the member record keeps them: first surname in 1-12, second in 13-24,
// given names in 25-42.
const char* const kSurnames[] = {"Mora", "Solís", "Vargas", "Rojas", "Jiménez", "Castro", "Araya", "Quesada"};
const char* const kGiven[] = {"Luis", "Ana", "Carlos", "María", "José", "Laura", "Jorge", "Elena"};

}  // namespace

QString Cooperative::exec(const QString& sql, const Params& p) {
    return m_c.exec(sql, p) ? QString() : m_c.lastError() + QStringLiteral(" (") + sql.left(60) + u')';
}

// Inserts the levels above first and the account last. Only the account itself is marked S and
// takes the requested currency; the levels above stay N in 001, even over a dollar account.
// Siblings share those levels, so the conflict clause passes over rows already there, and a
// repeated code keeps its first range and currency.
QString Cooperative::account(const QString& code, const char* range, const QString& currency) {
    QStringList codes = accountcode::ancestors(code);
    codes << code;
    for (const QString& c : codes)
        if (QString e = exec(QStringLiteral("INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc, crangocont, nnivelcont,"
                                            " ccodmoneda) VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (ccuentacon) DO NOTHING"),
                             {c, "Cuenta " + c, c == code ? "S" : "N", range, accountcode::level(c),
                              c == code ? currency : QStringLiteral("001")});
            !e.isEmpty())
            return e;
    return {};
}

// Up to the first return the steps are chained on e being empty, so the first failure skips the
// rest and is the one reported. After that, SQL errors travel in e and builder errors in ok, whose
// text is read after the member loop.
QString Cooperative::found() {
    QString e = exec(QStringLiteral(
                         "UPDATE coparametr SET cmascaraco = '9-999-99-99', ntipoperio = 1, ciniperiod = ?, cfinperiod = ?,"
                         " cmescierre = '12', cmesconact = '01', cbanmescie = 'N', ctipasient = '009',"
                         " ccuentauti = ?, ccuentapyg = ?, dultcierre = ?, cmespresup = '01', ciniperpre = ?, cfinperpre = ?,"
                         " cciepremes = 'S', cblockpres = 'S', ctraprepro = 'N'"),
                     {QString::number(kYear), QString::number(kYear), kSurplus, kResult,
                      QDateTime(QDate(kYear - 1, 12, 31), QTime(0, 0)), QString::number(kYear), QString::number(kYear)});
    if (e.isEmpty())
        e = exec(QStringLiteral("INSERT INTO cotipasien (ctipasient, cdesasien, nconsecuti, cmanconsec) VALUES"
                                " ('001', 'Diario', 1, 'S'), ('003', 'Desembolsos', 1, 'S'), ('009', 'Cierre Fiscal', 1, 'S')"));
    if (e.isEmpty())
        e = exec(QStringLiteral("INSERT INTO corangos (ctiporango, cdescripci, cctainicia, cctafinal, corderango) VALUES"
                                " ('A1', 'Activos', '1-   -  -', '1-999-99-99', '01'),"
                                " ('P1', 'Pasivos', '2-   -  -', '2-999-99-99', '02'),"
                                " ('C1', 'Patrimonio', '3-301-  -', '3-301-99-99', '03'),"
                                " ('U1', 'Resultados', '3-302-  -', '3-302-99-99', '04'),"
                                " ('I1', 'Ingresos', '4-   -  -', '4-999-99-99', '05'),"
                                " ('G1', 'Gastos', '5-   -  -', '5-999-99-99', '06')"));
    for (const auto& [code, range] : kChart)
        if (e.isEmpty()) e = account(QString::fromLatin1(code), range);
    for (const QString& code : {kDollarLoans, kDollarCash})
        if (e.isEmpty()) e = account(code, "A1", kDollars);
    // The currencies and the dollar's rates of every working day the year lives, from
    // the month before it to the January after.
    if (e.isEmpty())
        e = exec(QStringLiteral("INSERT INTO comoneda (ccodmoneda, cdescmoned, csigmoneda) VALUES ('001', 'Colones', 'C'),"
                                " ('002', 'Dólares', '$') ON CONFLICT (ccodmoneda) DO NOTHING"));
    // Committed only when all the rates went in. 2 January 2024 buys at 511.30 and sells at
    // 517.80.
    if (e.isEmpty()) {
        Transaction rates(m_c);
        for (QDate d(kYear - 1, 12, 1); e.isEmpty() && d <= QDate(kYear + 1, 1, 31); d = d.addDays(1))
            if (d.dayOfWeek() <= 5)
                e = exec(QStringLiteral("INSERT INTO cotipocambio (ccodmoneda, dfechatipo, ntipocamco, ntipocamve) VALUES (?, ?, ?, ?)"),
                         {kDollars, QDateTime(d, QTime(8, 0)), dollarRate(d), dollarRate(d) + Decimal::fromString(QStringLiteral("6.50"))});
        if (e.isEmpty() && !rates.commit()) e = m_c.lastError();
    }
    // The year's budget as the organisation approved it: the same amount every month.
    for (const BudgetRow& row : kBudget) {
        QStringList sets;
        Params p{row.account, QString::number(kYear), QString::number(kYear)};
        if (e.isEmpty())
            e = exec(QStringLiteral("INSERT INTO copresup (ccuentacon, ccodcentro, ciniperpre, cfinperpre) VALUES (?, '', ?, ?)"), p);
        p.clear();
        // Builds nmontpre01 to nmontpre12 with one amount each. The account is pushed after the
        // loop because its placeholder stands in the WHERE, behind the twelve amounts.
        for (int m = 1; m <= 12; ++m) {
            sets << QStringLiteral("nmontpre%1 = ?").arg(m, 2, 10, QLatin1Char('0'));
            p.push_back(row.monthly);
        }
        p.push_back(row.account);
        if (e.isEmpty()) e = exec(QStringLiteral("UPDATE copresup SET %1 WHERE ccuentacon = ?").arg(sets.join(QStringLiteral(", "))), p);
    }
    // The members' conditions and the resignation's reasons as their screens keep them;
    // every employer freezes the savings product of a member who resigns.
    const char* const conditions[] = {
        "INSERT INTO ascondasoc (ccondasoci, cnombconda) VALUES ('A', 'Activo'), ('I', 'Inactivo')",
        "INSERT INTO ascondlabo (ccondlabor, cnombcondl, ccondasoci, cformapago, centrasale) VALUES"
        " ('AC', 'Laborando', 'A', 'PL', 'N'), ('RE', 'Renunciado', 'I', 'CA', 'S')",
        "DELETE FROM asmotivliq",
        "INSERT INTO asmotivliq (ccodigomot, cdescripli, cperobserv) VALUES ('01', 'Traslado de empresa', 'N')",
        "UPDATE asparamete SET ccodcondls = 'RE'",
    };
    for (const char* sql : conditions)
        if (e.isEmpty()) e = exec(QString::fromLatin1(sql));
    // The savings area's parameters: the collection-management code and kind its changes log.
    if (e.isEmpty()) e = exec(QStringLiteral("DELETE FROM deparamgen"));
    if (e.isEmpty()) e = exec(QStringLiteral("INSERT INTO deparamgen (ccodigoges, ccodtipacc) VALUES ('0000', '07')"));
    if (!e.isEmpty()) return e;

    payrollbuild::Builder b(m_c);
    bool ok = b.line(kLine, QStringLiteral("Vivienda"), "CN") && b.line(kDollarLine, QStringLiteral("Vehículos en dólares"), "CN") &&
              b.product(kProduct, QStringLiteral("Ahorro ordinario"));
    if (ok) e = exec(QStringLiteral("UPDATE crcodlinea SET ccodmoneda = ? WHERE ccodigolin = ?"), {kDollars, kDollarLine});
    if (!e.isEmpty()) return e;
    for (const PayrollType* t : kPayrollTypes) ok = ok && b.payrollType(t->code, QString::fromLatin1(t->name), t->days);
    // Codes run from 0000000001 to 0000000003. The member loop below indexes m_employers, so it
    // needs all three there.
    for (int n = 1; ok && n <= 3; ++n) {
        const QString code = QStringLiteral("%1").arg(n, 10, 10, QLatin1Char('0'));
        m_employers << code;
        // The cut-offs each employer runs next.
        ok = b.employer(code, employerName(code), {{kMonthly.code, QDate(kYear, 1, 31)}, {kFortnightly.code, QDate(kYear, 1, 15)}});
        for (const PayrollType* t : kPayrollTypes)
            if (ok && e.isEmpty())
                e = exec(QStringLiteral("INSERT INTO ASInstiMov (cInstAsoc, ctipoplani, cCodConcep, cCodMovimi)"
                                        " VALUES (?, ?, 'C001', 'M001')"),
                         {code, t->code});
        if (ok && e.isEmpty())
            e = exec(QStringLiteral("INSERT INTO plcodpresu (cinstuasoc, ccoddeducc, cCodPresup) VALUES (?, ?, 'P1')"), {code, kProduct});
        if (ok && e.isEmpty())
            e = exec(QStringLiteral("INSERT INTO deproblock (cinstuasoc, ccoddeducc, cblocreoli) VALUES (?, ?, 'R')"), {code, kProduct});
        for (const QString& line : {kLine, kDollarLine})
            if (ok && e.isEmpty())
                e = exec(QStringLiteral("INSERT INTO plcodpresu (cinstuasoc, ccodigolin, cCodPresup) VALUES (?, ?, 'C1')"), {code, line});
        if (!e.isEmpty()) return e;
    }
    if (e = exec(QStringLiteral("UPDATE astipoplan SET ndiasxano = 365")); !e.isEmpty()) return e;
    // This G1 is the deduction group that cgrupdeduc names below, unrelated to the G1 range of
    // expense accounts in corangos.
    if (e = exec(QStringLiteral("INSERT INTO degrupdedu (ccodigrupo, cdescripci, cprioridad) VALUES ('G1', 'Ahorros', '1')"));
        !e.isEmpty())
        return e;
    // The savings product as its catalogue keeps it: active for members, deducted by payroll,
    // shown on the statements in its group.
    if (e = exec(QStringLiteral("UPDATE decdeducci SET cactivoaso = 'S', cgenerplan = 'S', cutilcuota = 'S', cutilporce = 'N',"
                                " cdeducplan = 'S', cvalidsald = 'N', cutilplazo = 'N', cmanestatu = 'N', cutilrecar = 'N',"
                                " cgeneconge = 'N', cmancutadm = 'N', ncuotamini = 0, cgrupdeduc = 'G1', cmuesdeduc = 'S',"
                                " ccodmoneda = '001'"));
        !e.isEmpty())
        return e;
    // Members, instances and the updates after them share this transaction; the early returns
    // below leave before its commit.
    Transaction tx(m_c);
    std::uniform_int_distribution<int> pick(0, 7), quota(1, 10);
    for (int n = 1; ok && n <= m_members; ++n) {
        // A negative width pads on the right: Mora takes 8 spaces, so the second surname starts at
        // column 13. Decoding before padding counts an accented letter as one character. Adding or
        // moving a draw here changes the later members and the loans of loansOf().
        const QString name = QStringLiteral("%1%2%3").arg(QString::fromUtf8(kSurnames[pick(m_rng)]), -12)
                                 .arg(QString::fromUtf8(kSurnames[pick(m_rng)]), -12)
                                 .arg(QString::fromUtf8(kGiven[pick(m_rng)]));
        // Employers rotate every three members and the fortnightly type falls on every fourth, so
        // members 4, 8 and 12 land on the first, second and third employer. Twelve members thus
        // give each employer both payroll types.
        ok = b.member(member(n), m_employers[(n - 1) % 3], typeOf(n).code, name) &&
             b.instance(member(n), kProduct, QStringLiteral("001"), Decimal(5 * quota(m_rng)));
    }
    if (!ok) return b.error();
    // The members at work, active, paid by payroll, in the one work place and department.
    if (e = exec(QStringLiteral("UPDATE asmaestras SET ccondlabor = 'AC', ccondasoci = 'A', cformapago = 'PL', cidivision = '01',"
                                " cinstdepto = '01'"));
        !e.isEmpty())
        return e;
    if (e = exec(QStringLiteral("INSERT INTO asdivision (cidivision, cnombdivis) VALUES ('01', 'Oficinas centrales')")); !e.isEmpty())
        return e;
    if (e = exec(QStringLiteral("INSERT INTO asdepartam (cinstdepto, cnombdepto) VALUES ('01', 'Administración')")); !e.isEmpty())
        return e;
    // The instances were opened before the year.
    if (e = exec(QStringLiteral("UPDATE dededucaso SET dfechainic = ?"), {QDateTime(QDate(kYear - 1, 12, 1), QTime(0, 0))});
        !e.isEmpty())
        return e;
    return tx.commit() ? QString() : m_c.lastError();
}

QString Cooperative::employerName(const QString& code) const {
    return QStringLiteral("Institución %1").arg(code.toInt());
}

// Advances m_rng and m_loans, so a second call for the same month gives other loans with new
// numbers. With 200 members January gets 100 loans and a later month 5. The same member may be
// drawn more than once, and m_members must be at least 1 for the distribution to be valid.
std::vector<Loan> Cooperative::loansOf(int month) {
    std::uniform_int_distribution<int> member(1, m_members), hundreds(10, 200), terms(12, 60);
    std::uniform_int_distribution<int> day(1, 10);   // granted before the month's payrolls
    const int count = month == 1 ? m_members / 2 : std::max(1, m_members / 40);
    std::vector<Loan> out;
    for (int i = 0; i < count; ++i) {
        Loan l;
        l.operation = QStringLiteral("VIVI%1").arg(++m_loans, 6, 10, QLatin1Char('0'));
        const int n = member(m_rng);
        // The local distribution called member hides the method, hence this->.
        l.member = this->member(n);
        l.type = &typeOf(n);
        l.amount = Decimal(100 * hundreds(m_rng));
        l.terms = terms(m_rng);
        // The drawn day is the 10th at most and a weekend carries it no further than the 12th,
        // ahead of the fortnightly cut-off on the 15th.
        l.granted = weekdayFrom(QDate(kYear, month, day(m_rng)));
        out.push_back(l);
    }
    return out;
}

// Draws nothing from m_rng, so it can be called at any point without changing what loansOf()
// gives.
std::vector<Loan> Cooperative::dollarLoansOf(int month) {
    std::vector<int> members;
    if (month == 1) members = {121, 131, 141, 151};
    else members = {160 + month};
    std::vector<Loan> out;
    for (size_t i = 0; i < members.size(); ++i) {
        const int n = members[i];
        // Members beyond m_members are skipped, so a cooperative of 120 or fewer has no dollar
        // loans.
        if (n > m_members) continue;
        Loan l;
        // Month times ten plus the position keeps the numbers apart: January gives AUTO000011 to
        // AUTO000014, December AUTO000121.
        l.operation = QStringLiteral("AUTO%1").arg(month * 10 + int(i) + 1, 6, 10, QLatin1Char('0'));
        l.member = member(n);
        l.type = &typeOf(n);
        l.line = kDollarLine;
        l.currency = kDollars;
        l.amount = Decimal(1000 + 250 * int(i) + 100 * month);
        l.terms = 24;
        l.granted = weekdayFrom(QDate(kYear, month, 4 + int(i)));
        out.push_back(l);
    }
    return out;
}

QString Cooperative::load(const Loan& l, const QString& entryType, const QString& entryNumber) {
    payrollbuild::Loan row;
    row.operation = l.operation;
    row.member = l.member;
    row.line = l.line;
    row.approved = row.balance = l.amount;
    row.rate = Decimal(12);
    row.terms = l.terms;
    row.payrollType = l.type->code;
    row.frequency = l.type->days;
    // Terms count months, so the payments are terms * 30 / days: 12 terms make 12 monthly or 24
    // fortnightly ones, and 1200 gives 100.00 or 50.00. This is an even share of the principal,
    // without interest.
    row.instalment = (l.amount / Decimal(l.terms * 30 / l.type->days)).rounded(2);
    row.formalised = l.granted;
    // The last day of the month after the grant, for both payroll types: 8 January gives 29
    // February.
    row.firstPayment = QDate(l.granted.year(), l.granted.month(), 1).addMonths(2).addDays(-1);
    payrollbuild::Builder b(m_c);
    if (!b.loan(row)) return b.error();
    // Runs after the builder because it completes the row the builder has just stored, found by
    // its operation number.
    return exec(QStringLiteral("UPDATE crprestamo SET ctipasient = ?, cnumasient = ?, dfeproxabo = ?, ccodmoneda = ? WHERE cnumoperac = ?"),
                {entryType, entryNumber, row.firstPayment, l.currency, l.operation});
}

}  // namespace year
