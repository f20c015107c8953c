/*
 * Seeds a small payroll database, runs the payroll calculation on it with scripted answers, and
 * turns the resulting tables into text that tests can compare. SetUp writes the data, run() queues
 * the dialog answers, builds the inputs and starts a PayrollRun, and the run calls the item steps
 * with the cursor of members. The steps and the run share PayrollRunState: the steps read the
 * employer, type, cut-off and kept sets from it, and leave their error text or the product rows
 * there. The seed has to be complete before inputs() is called, because the working date and user
 * are read from the globals at that moment.
 */
#include "RunFixture.h"

#include "services/GlobalState.h"

namespace runtest {

using namespace payroll::run;

// Works on the member at the cursor's current row. A false result comes with its message already
// stored in the state through fail(), so the caller needs no other source for the error. A member
// without instances gives true and writes nothing.
bool ItemSteps::calculeproductos(Connection& c, PayrollRunState& s, const Cursor& members) {
    const QString member = members.value(QStringLiteral("cidasociad")).toString();
    Cursor inst;
    if (!c.exec(QStringLiteral("SELECT ccoddeducc, cnumdeducc, nmtocuotas FROM dededucaso WHERE cidasociad = ?"), {member},
                &inst)) {
        s.fail(c.lastError());
        return false;
    }
    for (int r = 0; r < inst.rowCount(); ++r) {
        const QString product = inst.value(r, 0).toString(), number = inst.value(r, 1).toString();
        // Kept instances are keyed as product, hyphen, number: product 0001 with number 001 is
        // looked up as "0001-001". A kept one gets neither a new item nor a row in curupdprod.
        if (s.keptInstances.contains(product + u'-' + number)) continue;
        const Decimal quota = inst.value(r, 2).toDecimal();
        payrollbuild::Builder b(c);
        // The instance's nmtocuotas goes in unchanged as the item's amortisation, so the seeded
        // quota of 25 gives an item of 25.
        if (!b.item({.member = member, .employer = s.vlocinsti, .type = s.vloccodplanilla, .cutOff = s.vlodfecha_corte,
                     .kind = QStringLiteral("PR"), .product = product, .instance = number, .amortisation = quota})) {
            s.fail(b.error());
            return false;
        }
        // Appended after the item was written, so an instance whose item failed has no row here,
        // while rows of earlier instances stay. The date is the run's working day, not the
        // cut-off.
        s.curupdprod.appendNamed({{QStringLiteral("cidasociad"), member}, {QStringLiteral("ccoddeducc"), product},
                                  {QStringLiteral("cnumdeducc"), number}, {QStringLiteral("dfecultenv"), s.today},
                                  {QStringLiteral("nmtotransi"), quota}});
    }
    return true;
}

// Same contract as the product step: one member, false with the message in the state, true when
// there is nothing to do.
bool ItemSteps::calculecreditos(Connection& c, PayrollRunState& s, const Cursor& members) {
    const QString member = members.value(QStringLiteral("cidasociad")).toString();
    // Tested before the loans are read, so the chosen member gets no loan item from this call.
    // What earlier calls wrote for other members is left for the run to deal with.
    if (member == failAtMember) {
        s.fail(QStringLiteral("Falla de prueba en los créditos de ") + member);
        return false;
    }
    Cursor loans;
    if (!c.exec(QStringLiteral("SELECT cnumoperac, ccodigolin, namortiact, nintereact FROM crprestamo WHERE cidasociad = ?"),
                {member}, &loans)) {
        s.fail(c.lastError());
        return false;
    }
    for (int r = 0; r < loans.rowCount(); ++r) {
        // Loans are kept by operation number alone, without the line.
        if (s.keptOperations.contains(loans.value(r, 0).toString())) continue;
        payrollbuild::Builder b(c);
        // Amortisation and interest are copied from the loan row as it stands at this moment, so
        // whatever the run stored there earlier shows up in the item. The charge is a fixed 5 for
        // each loan item.
        if (!b.item({.member = member, .employer = s.vlocinsti, .type = s.vloccodplanilla, .cutOff = s.vlodfecha_corte,
                     .operation = loans.value(r, 0).toString(), .line = loans.value(r, 1).toString(),
                     .amortisation = loans.value(r, 2).toDecimal(), .interest = loans.value(r, 3).toDecimal(),
                     .charges = Decimal(5)})) {
            s.fail(b.error());
            return false;
        }
    }
    return true;
}

// Order matters: the payroll type, line and product come before the employers, and each employer
// before its members, whose instances and loans refer to them.
void RunTest::SetUp() {
    DbTest::SetUp();
    // A skip inside the base SetUp returns from that function only. Without this check the seed
    // would go on in a test already marked as skipped.
    if (IsSkipped()) return;
    signIn("ANA");
    grantRights("ANA", QStringLiteral("1002001"), {6});
    // Three days after the cut-off of 31/01/2010 held by the employers' slots, so the cut-off
    // being calculated already lies in the past.
    globalsForUpdate().vpbdfechahoy = QDate(2010, 2, 3);
    payrollbuild::Builder b(conn());
    ASSERT_TRUE(b.payrollType("01", "Mensual", 30)) << b.error().toStdString();
    // Has no WHERE and so reaches the type rows present now; it must follow the creation of type
    // 01.
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE astipoplan SET ndiasxano = 365")));
    ASSERT_TRUE(b.line("0000000015", "Vivienda", "CN")) << b.error().toStdString();
    ASSERT_TRUE(b.product("0001", "Ahorro ordinario")) << b.error().toStdString();
    int n = 0;
    for (const QString& e : kEmployers) {
        ++n;
        ASSERT_TRUE(b.employer(e, QStringLiteral("Institución %1").arg(n), {{"01", kCut}})) << b.error().toStdString();
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO ASInstiMov (cInstAsoc, ctipoplani, cCodConcep, cCodMovimi)"
                                               " VALUES (?, '01', 'C001', 'M001')"),
                                {e}));
        ASSERT_TRUE(conn().exec(
            QStringLiteral("INSERT INTO plcodpresu (cinstuasoc, ccoddeducc, cCodPresup) VALUES (?, '0001', 'P1')"), {e}));
        ASSERT_TRUE(conn().exec(
            QStringLiteral("INSERT INTO plcodpresu (cinstuasoc, ccodigolin, cCodPresup) VALUES (?, '0000000015', 'C1')"), {e}));
        for (int m = 1; m <= 2; ++m) {
            // Employer number then member number: employer 2 has A21 and A22. The operation below
            // uses the same two digits padded to six, so A21 owns VIVI000021.
            const QString id = QStringLiteral("A%1%2").arg(n).arg(m);
            ASSERT_TRUE(b.member(id, e, "01")) << b.error().toStdString();
            ASSERT_TRUE(b.instance(id, "0001", "001", Decimal(25))) << b.error().toStdString();
            ASSERT_TRUE(b.loan({.operation = QStringLiteral("VIVI%1").arg(n * 10 + m, 6, 10, QChar(u'0')), .member = id,
                                .line = "0000000015", .approved = Decimal(12000), .balance = Decimal(10000),
                                .instalment = Decimal(500), .rate = Decimal(12)}))
                << b.error().toStdString();
        }
    }
}

// Reads the globals and the database on each call, so a test that changes the date, user or client
// code must do it before calling this or run().
PayrollRunInputs RunTest::inputs(const QStringList& codes) const {
    PayrollRunInputs in;
    in.payrollType = QStringLiteral("01");
    in.periodDays = 30;
    in.calendarSwitch = QStringLiteral("N");
    // The name is rebuilt from the code's position in kEmployers and matches the one SetUp stored:
    // the second code gives "Institución 2". A code outside the list has index -1 and would be
    // named "Institución 0".
    for (const QString& c : codes)
        in.employers.push_back({c, QStringLiteral("Institución %1").arg(kEmployers.indexOf(c) + 1)});
    in.today = globals().vpbdfechahoy;
    in.user = globals().vpbc_codusuario;
    in.clientCode = globals().velnor.pcodigocliente;
    QString why;
    // The client code is filled in above because the probe takes it as an argument. The cast lets
    // this const method use the fixture's connection.
    RunSwitches::probe(const_cast<RunTest*>(this)->conn(), in.clientCode, &in.switches, &why);
    return in;
}

// With `with` given, that run is used and the fixture's own item steps take no part, which lets a
// test bring other steps or set callbacks first. The answers are queued before the run starts
// because its questions are asked while it is running.
PayrollRunResult RunTest::run(const QStringList& codes, std::initializer_list<int> more, PayrollRun* with) {
    dialogs.answer(Dialogs::Yes);
    dialogs.answer(Dialogs::Yes);
    for (int a : more) dialogs.answer(a);
    PayrollRun own(conn(), questions, &steps);
    PayrollRun& r = with ? *with : own;
    return r.run(inputs(codes));
}

QDate RunTest::storedDate(const QString& employer) {
    return conn().scalar(QStringLiteral("SELECT dFecCorte1 FROM asinttrab WHERE cinstasoc = ?"), {employer}).toDate();
}

// Cells are joined with a bar and rows with a line break; no rows give an empty text. A query that
// fails returns its error as text, so it appears in the comparison instead of passing for an empty
// table.
QString RunTest::rows(const QString& sql) {
    Cursor c;
    if (!conn().exec(sql, {}, &c)) return QStringLiteral("failed: ") + conn().lastError();
    QStringList out;
    for (int r = 0; r < c.rowCount(); ++r) {
        QStringList cells;
        for (int k = 0; k < c.columnCount(); ++k) {
            // Decimal and double values are printed with two decimals, so the text does not depend
            // on the scale in which the database returns them.
            const Value v = c.value(r, k);
            cells << (v.type() == Value::Type::Decimal || v.type() == Value::Type::Double ? v.toDecimal().toString(2)
                                                                                           : v.toString());
        }
        out << cells.join(u'|');
    }
    return out.join(u'\n');
}

// Meant to be taken before and after a run and compared whole. Each query is ordered, so equal
// data gives equal text, and the line breaks between the parts stay even when a part has no rows.
QString RunTest::employerState(const QString& employer) {
    // Loans and product instances are selected by member, so they are reached through the members
    // assigned to the employer.
    const QString members = QStringLiteral("(SELECT cidasociad FROM asmaestras WHERE cinstuasoc = '%1')").arg(employer);
    return rows(QStringLiteral("SELECT cnumoperac, dfecalcint, nintereact, namortiact, ninteremor, namortimor, namortitra,"
                               " ninteretra, ninterevol FROM crprestamo WHERE cidasociad IN %1 ORDER BY cnumoperac")
                    .arg(members)) +
           u'\n' +
           rows(QStringLiteral("SELECT cidasociad, nmtotransi, dfecultenv FROM dededucaso WHERE cidasociad IN %1 ORDER BY 1")
                    .arg(members)) +
           u'\n' +
           rows(QStringLiteral("SELECT cidasociad, cnumoperac, ccoddeducc, dfechacort, ncuotareal, nsaldoactu, cstatuspla"
                               " FROM plenvitran WHERE cinstuasoc = '%1' ORDER BY 1, 2, 3, 4")
                    .arg(employer)) +
           u'\n' +
           rows(QStringLiteral("SELECT cidasociad, ccodigener, nmtocargos FROM plcargospc WHERE cinstuasoc = '%1' ORDER BY 1, 2")
                    .arg(employer)) +
           u'\n' +
           rows(QStringLiteral("SELECT dfechacort, cEstadoPla, cPendiente FROM PLPlaniApl WHERE cinstuasoc = '%1' ORDER BY 1")
                    .arg(employer)) +
           u'\n' + rows(QStringLiteral("SELECT dFecCorte1 FROM asinttrab WHERE cinstasoc = '%1'").arg(employer));
}

}  // namespace runtest
