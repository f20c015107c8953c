// A year of a small cooperative lived through its own processes, month by month, on the
// days an organisation runs them: loans granted (local and in dollars) and their
// disbursements entered as the organisation loads them, the payrolls of both types
// generated for each employer, the cash desk's day (opened, members' deposits and a
// withdrawal, a loan's instalment and a dollar loan's, closed), payment requests
// authorised, turned into cheques, printed to files and delivered, the bank's charges,
// the month's entries written and posted, the month closed on the 3rd to 5th of the next
// month, the bank's statement keyed in, reconciled, adjusted and closed, and a sample of
// members' statements issued to PDF files; in August a resignation and its liquidation
// paid by cheque; in January the financial ratios and the fiscal closing. After every
// month the books are proven from the raw tables with the proof's own rules (BooksProof.h,
// ProofRules.h), the payroll items match what is due one to one and each loan item
// carries the period's interest, each statement's rows are its member's records, each
// reconciliation agrees with the ledger and the statement, and every account of the
// analytic ledger opens and closes on its lines before and through its period.
//
// VELNOR_YEAR_MEMBERS gives a larger cooperative (2000 for the benchmark-like year); the
// time of each month is then printed.
#include "BankAccount.h"
#include "BooksProof.h"
#include "Cooperative.h"
#include "Desk.h"
#include "Liquidation.h"
#include "ProofRules.h"
#include "Statements.h"

#include "support/AnalyticRequests.h"
#include "support/BudgetInvariants.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include "formas/accounting/analytic/AnalyticLedgerRun.h"
#include "formas/accounting/budget/BudgetAmountChange.h"
#include "formas/accounting/ratios/RatioRun.h"
#include "formas/accounting/closings/FiscalClosing.h"
#include "formas/accounting/closings/MonthlyClosingRun.h"
#include "formas/accounting/entries/JournalEntryWriter.h"
#include "formas/accounting/posting/PostingRun.h"
#include "formas/members/resignation/ResignationProcess.h"
#include "formas/payroll/run/PayrollItems.h"
#include "formas/payroll/run/PayrollRun.h"
#include "formas/payroll/run/PayrollRunQuestions.h"
#include "formas/savings/runs/BulkQuotaChange.h"
#include "services/AccountingPeriod.h"
#include "services/GlobalState.h"

#include "reports/ReportTestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

namespace {

using namespace year;

// The member who resigns in August and is liquidated: one of the desk's savers of May.
const QString kLeaving = QStringLiteral("S00045");
// Each cheque account's opening balance, in the books and at the bank.
const Decimal kBankOpening(50000);

QString money(const Decimal& d) { return QLocale(QLocale::English).toString(d.toDouble(), 'f', 2); }
QString two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }
QDate lastDayOf(int month) { return QDate(kYear, month, 1).addMonths(1).addDays(-1); }

int membersWanted() {
    const int n = qEnvironmentVariableIntValue("VELNOR_YEAR_MEMBERS");
    return n > 0 ? n : 200;
}

// The payroll run's questions answered Yes, as the payroll clerk does; its messages kept
// for a failure's text.
class Clerk : public payroll::run::PayrollRunQuestions {
public:
    QStringList said;
    int show(const Dialogs::Message& m) override {
        said << m.title + QStringLiteral(": ") + m.text;
        return Dialogs::Yes;
    }
    std::optional<QDate> firstCutOff(const cutoff::Rules&, const QDate&, const QString&) override { return {}; }
    void showCalculated(const Cursor&) override {}
};

EntryLine line(const QString& account, const char* kind, const Decimal& amount) {
    EntryLine l;
    l.ccuentacon = account;
    l.ctipomovim = QString::fromLatin1(kind);
    l.nmontomovi = amount;
    return l;
}

class YearTest : public DbTest {
protected:
    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};
    std::unique_ptr<Cooperative> coop;
    std::unique_ptr<Desk> desk;
    std::vector<std::unique_ptr<BankAccount>> banks;
    std::set<std::pair<QString, QString>> drawn;   // every entry number given so far
    std::optional<BudgetInvariants> budget;        // the budget's figures, document by document
    std::optional<BooksProof> books;               // the books proven after every road
    std::map<QString, Decimal> carried;            // each budget row's balance carried so far
    QString instalmentPayer;                       // the member who paid the month's instalment
    std::map<QString, Decimal> unmatchedCharge;    // per cheque account: the adjusted charge's statement line
    std::map<std::pair<QString, QString>, Decimal> quotas;   // each savings instance's quota as given it
    QDate resignedOn;                              // the day the leaving member resigned
    QString employerOfLeaving;

    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        signIn(kUser);
        grantRights(kUser, QStringLiteral("1002001"), {6});   // the payroll run
        grantRights(kUser, QStringLiteral("0010304"), {5});   // the analytic ledger's print
        grantRights(kUser, QStringLiteral("0403001"), {5});   // the members' statements
        grantRights(kUser, QStringLiteral("1303004"), {6});   // the reconciliation's firm close
        globalsForUpdate().velnor.ntipoperio = 1;
        on(QDate(kYear, 1, 2));
        coop = std::make_unique<Cooperative>(conn(), membersWanted(), 20240101u);
        setLocalCurrency();
        const QString founded = coop->found();
        ASSERT_TRUE(founded.isEmpty()) << founded.toStdString();
        budget.emplace(conn());
        books.emplace(conn(), kBankOpening);
        // The quotas the instances were loaded with.
        Cursor loaded;
        ASSERT_TRUE(conn().exec("SELECT cidasociad, cnumdeducc, nmtocuotas FROM dededucaso WHERE ccoddeducc = ?", {kProduct}, &loaded));
        for (int i = 0; i < loaded.rowCount(); ++i)
            quotas[{loaded.value(i, 0).toString().trimmed(), loaded.value(i, 1).toString().trimmed()}] = loaded.value(i, 2).toDecimal();
        employerOfLeaving = conn().scalar("SELECT cinstuasoc FROM asmaestras WHERE cidasociad = ?", {kLeaving}).toString().trimmed();
        desk = std::make_unique<Desk>(conn());
        const QString deskFounded = desk->found();
        ASSERT_TRUE(deskFounded.isEmpty()) << deskFounded.toStdString();
        const QString liquidationFounded = Liquidation(conn()).found();
        ASSERT_TRUE(liquidationFounded.isEmpty()) << liquidationFounded.toStdString();
        // The two cheque accounts' opening balances, loaded with the entry that opened each.
        const std::pair<const char*, const char*> accounts[] = {{"1", "1-101-01-03"}, {"2", "1-101-01-04"}};
        for (const auto& [code, ledger] : accounts) {
            const Decimal opening = kBankOpening;
            banks.push_back(std::make_unique<BankAccount>(conn(), QString::fromLatin1(code), QString::fromLatin1(ledger)));
            const QString bankFounded = banks.back()->found(opening);
            ASSERT_TRUE(bankFounded.isEmpty()) << bankFounded.toStdString();
            write(kDiary, QDate(kYear, 1, 2), {line(banks.back()->ledger(), "DB", opening), line(kCapital, "CR", opening)},
                  QStringLiteral("Saldo inicial de la cuenta corriente ") + QString::fromLatin1(code));
        }
    }

    // The working date of the next process.
    void on(const QDate& day) {
        ASSERT_LE(day.dayOfWeek(), 5) << day.toString(Qt::ISODate).toStdString() << " is no working day";
        globalsForUpdate().vpbdfechahoy = day;
    }

    // An entry written as the accountant writes it; its number must be one never given.
    EntryKey write(const QString& type, const QDate& day, const std::vector<EntryLine>& lines, const QString& description) {
        NewEntry e;
        e.ctipasient = type;
        e.description = description;
        e.dfechaasie = e.dfechacrea = QDateTime(day, QTime(10, 0));
        e.cusuariosi = kUser;
        e.lines = lines;
        Transaction tx(conn());
        const auto r = JournalEntryWriter(conn()).write(e);
        EXPECT_TRUE(r.ok) << "entry " << description.toStdString() << ": " << r.message.toStdString();
        EXPECT_TRUE(tx.commit());
        EXPECT_TRUE(drawn.insert({type, r.number}).second) << "entry number " << type.toStdString() << " " << r.number.toStdString()
                                                           << " given twice";
        return {type, r.number};
    }

    // The loans granted in the month, each with its disbursement entry from the bank; a
    // dollar loan's in local currency at the dollar's rate of its day.
    void grantLoans(int month) {
        for (const Loan& l : coop->loansOf(month)) {
            const EntryKey k = write(kDisbursement, l.granted, {line(kLoans, "DB", l.amount), line(kBank, "CR", l.amount)},
                                     QStringLiteral("Desembolso ") + l.operation);
            const QString loaded = coop->load(l, k.ctipasient, k.cnumasient);
            ASSERT_TRUE(loaded.isEmpty()) << loaded.toStdString();
        }
        for (const Loan& l : coop->dollarLoansOf(month)) {
            const Decimal rate = dollarRate(l.granted), local = (l.amount * rate).rounded(2);
            EntryLine loan = line(kDollarLoans, "DB", local);
            loan.ntipocambi = rate;
            const EntryKey k = write(kDisbursement, l.granted, {loan, line(kBank, "CR", local)}, QStringLiteral("Desembolso ") + l.operation);
            const QString loaded = coop->load(l, k.ctipasient, k.cnumasient);
            ASSERT_TRUE(loaded.isEmpty()) << loaded.toStdString();
        }
    }

    // The payroll of a type for each employer, generated on its own at the cut-off the
    // employer runs next.
    void runPayroll(const PayrollType& type, const QDate& day) {
        on(day);
        const QString slot = QStringLiteral("dFecCorte%1").arg(type.slot);
        for (const QString& employer : coop->employers()) {
            SCOPED_TRACE("payroll type " + type.code.toStdString() + ", employer " + employer.toStdString());
            const QDate cutOff = conn().scalar("SELECT " + slot + " FROM asinttrab WHERE cinstasoc = ?", {employer}).toDate();
            ASSERT_GT(cutOff, day) << "the cut-off run";
            payroll::run::PayrollRunInputs in;
            in.payrollType = type.code;
            in.periodDays = type.days;
            in.calendarSwitch = QStringLiteral("N");
            in.employers.push_back({employer, coop->employerName(employer)});
            in.today = day;
            in.user = kUser;
            in.clientCode = globals().velnor.pcodigocliente;
            QString why;
            payroll::run::RunSwitches::probe(conn(), in.clientCode, &in.switches, &why);
            Clerk clerk;
            payroll::run::PayrollItems items;
            const auto r = payroll::run::PayrollRun(conn(), clerk, &items).run(in);
            ASSERT_TRUE(r.started) << clerk.said.join(u'\n').toStdString();
            ASSERT_EQ(r.employers.size(), 1u);
            ASSERT_EQ(r.employers[0].outcome, payroll::run::EmployerResult::Outcome::Run)
                << r.employers[0].message.toStdString() << "\n" << clerk.said.join(u'\n').toStdString();
            // The employer's next cut-off of the type follows.
            EXPECT_EQ(conn().scalar("SELECT " + slot + " FROM asinttrab WHERE cinstasoc = ?", {employer}).toDate(),
                      nextCutOff(type, cutOff))
                << "next cut-off stored";
            ASSERT_NO_FATAL_FAILURE(expectItemsOneToOne(type, employer, cutOff));
            const int loanItems = expectLoanItems(type, employer, cutOff);
            if (cutOff.month() >= 3) {
                EXPECT_GT(loanItems, 0) << "loan items past their first";
            }
        }
    }

    // The items of the employer's members of the type at the cut-off, matched one to one:
    // one for each loan of the type with a balance (granted less the principal paid) whose
    // first payment is due by the cut-off, and one for each savings instance, but the
    // resigned member's after his resignation; nothing else, nothing twice. Each savings
    // item deducts the quota the member's instance was given (the loaded one, the bulk
    // change's from June for the first employer).
    void expectItemsOneToOne(const PayrollType& type, const QString& employer, const QDate& cutOff) {
        std::map<QString, int> expected, found;
        Cursor loans, instances, items;
        ASSERT_TRUE(conn().exec("SELECT p.cnumoperac FROM crprestamo p JOIN asmaestras m ON m.cidasociad = p.cidasociad"
                                " WHERE m.cinstuasoc = ? AND m.ctipoplani = ? AND p.cfrecupago = ? AND p.dfeprimabo <= ?"
                                " AND p.nmontoapro > (SELECT COALESCE(SUM(t.namorprinc), 0) FROM crregitran t WHERE t.cnumoperac = p.cnumoperac)",
                                {employer, type.code, type.code, cutOff}, &loans));
        for (int i = 0; i < loans.rowCount(); ++i) expected[QStringLiteral("loan ") + loans.value(i, 0).toString().trimmed()] = 1;
        ASSERT_TRUE(conn().exec("SELECT d.cidasociad, d.cnumdeducc FROM dededucaso d JOIN asmaestras m ON m.cidasociad = d.cidasociad"
                                " WHERE m.cinstuasoc = ? AND m.ctipoplani = ? AND d.ccoddeducc = ?",
                                {employer, type.code, kProduct}, &instances));
        for (int i = 0; i < instances.rowCount(); ++i) {
            const QString member = instances.value(i, 0).toString().trimmed();
            if (member == kLeaving && resignedOn.isValid() && cutOff >= resignedOn) continue;
            expected[QStringLiteral("savings ") + member + u' ' + instances.value(i, 1).toString().trimmed()] = 1;
        }
        ASSERT_TRUE(conn().exec("SELECT corigdeduc, cnumoperac, cidasociad, ccoddeducc, cnumdeducc, nmtoamorti FROM plenvitran"
                                " WHERE cinstuasoc = ? AND ctipoplani = ? AND dfechacort = ?",
                                {employer, type.code, cutOff}, &items));
        for (int i = 0; i < items.rowCount(); ++i) {
            const QString origin = items.value(i, 0).toString().trimmed();
            const QString member = items.value(i, 2).toString().trimmed(), number = items.value(i, 4).toString().trimmed();
            const QString key = origin == u"CR" ? QStringLiteral("loan ") + items.value(i, 1).toString().trimmed()
                                                : QStringLiteral("savings ") + member + u' ' + number;
            ++found[key];
            if (origin != u"CR") {
                const Decimal quota = quotas[{member, number}];
                EXPECT_EQ(items.value(i, 5).toDecimal(), quota) << key.toStdString() << ": the quota deducted";
            }
        }
        for (const auto& [key, n] : found)
            EXPECT_EQ(n, expected.count(key) ? 1 : 0) << key.toStdString() << ": its items at the cut-off "
                                                      << cutOff.toString(Qt::ISODate).toStdString();
        for (const auto& [key, n] : expected)
            EXPECT_TRUE(found.count(key)) << key.toStdString() << ": no item at the cut-off " << cutOff.toString(Qt::ISODate).toStdString();
        if (resignedOn.isValid() && cutOff >= resignedOn && employer == employerOfLeaving)
            for (const auto& [key, n] : found)
                EXPECT_FALSE(key.startsWith(QStringLiteral("savings ") + kLeaving + u' ')) << "the resigned member's savings item";
    }

    // The month's payrolls: the fortnightly one before the 15th and before the month's
    // end, the monthly one on the 20th (or the next weekday each).
    void runPayrolls(int month) {
        ASSERT_NO_FATAL_FAILURE(runPayroll(kFortnightly, weekdayFrom(QDate(kYear, month, 10))));
        ASSERT_NO_FATAL_FAILURE(runPayroll(kMonthly, weekdayFrom(QDate(kYear, month, 20))));
        ASSERT_NO_FATAL_FAILURE(runPayroll(kFortnightly, weekdayFrom(QDate(kYear, month, 24))));
    }

    // Each loan item after the loan's first at the cut-off: the period's interest on the
    // balance (the yearly rate over 365 days, from the last cut-off of the type), the
    // rest of the instalment to the principal.
    int expectLoanItems(const PayrollType& type, const QString& employer, const QDate& cutOff) {
        Cursor c;
        EXPECT_TRUE(conn().exec("SELECT p.cnumoperac, p.nsaldocred, p.ntasainter, p.ncuotapres, t.nmtointere, t.nmtoamorti"
                                " FROM crprestamo p JOIN plenvitran t ON t.cnumoperac = p.cnumoperac"
                                " WHERE t.cinstuasoc = ? AND t.ctipoplani = ? AND t.dfechacort = ? AND p.dfeprimabo < ?",
                                {employer, type.code, cutOff, cutOff}, &c));
        const Decimal days(previousCutOff(type, cutOff).daysTo(cutOff));
        for (int i = 0; i < c.rowCount(); ++i) {
            const Decimal interest = (c.value(i, 1).toDecimal() * c.value(i, 2).toDecimal() * days / Decimal(36500)).rounded(2);
            const Decimal instalment = c.value(i, 3).toDecimal();
            EXPECT_EQ(c.value(i, 4).toDecimal(), interest) << "loan " << c.value(i, 0).toString().toStdString() << ": interest";
            if (instalment > interest) {
                EXPECT_EQ(c.value(i, 5).toDecimal(), instalment - interest)
                    << "loan " << c.value(i, 0).toString().toStdString() << ": principal";
            }
        }
        return c.rowCount();
    }

    // The desk's day of the month (the 15th or the next weekday): opened, a few members'
    // deposits for the concept and into their savings, two paid in cash with change and
    // one partly by a member's cheque and the rest in cash with change, a withdrawal from
    // the savings deposited that day, from March a loan's instalment, and the day closed.
    void deskDay(int month) {
        const QDate day = weekdayFrom(QDate(kYear, month, 15));
        on(day);
        // The cashiers take the desk's day in turns, month by month.
        const QString opened = desk->open(day, month % 2 ? QStringLiteral("CAJ01") : QStringLiteral("CAJ02"));
        ASSERT_TRUE(opened.isEmpty()) << "opening: " << opened.toStdString();
        using Kind = Desk::Line::Kind;
        struct Receipt {
            int member;
            std::vector<Desk::Line> lines;
            int received;
            int cheque = 0;
        };
        const Receipt receipts[] = {
            {month, {{Kind::Concept, Decimal(15)}}, 15},
            {month + 20, {{Kind::Concept, Decimal(40)}}, 50},
            {month + 40, {{Kind::Savings, Decimal(100)}}, 100},
            {month + 60, {{Kind::Concept, Decimal(10)}, {Kind::Savings, Decimal(250)}}, 300},
            {month + 80, {{Kind::Concept, Decimal(30)}, {Kind::Savings, Decimal(120)}}, 60, 100},
        };
        for (const Receipt& r : receipts) {
            const QString member = QStringLiteral("S%1").arg(r.member, 5, 10, QLatin1Char('0'));
            const QString applied = desk->deposit(day, member, r.lines, Decimal(r.received), Decimal(r.cheque));
            ASSERT_TRUE(applied.isEmpty()) << "receipt of " << member.toStdString() << ": " << applied.toStdString();
        }
        const QString saver = QStringLiteral("S%1").arg(month + 60, 5, 10, QLatin1Char('0'));
        const Decimal saved = savingsOf(saver);
        const QString withdrawn = desk->withdraw(day, saver, Decimal(60));
        ASSERT_TRUE(withdrawn.isEmpty()) << "withdrawal of " << saver.toStdString() << ": " << withdrawn.toStdString();
        EXPECT_EQ(savingsOf(saver), saved - Decimal(60)) << "the savings of " << saver.toStdString() << " after the withdrawal";
        if (month >= 3) {
            ASSERT_NO_FATAL_FAILURE(payInstalment(day));
            ASSERT_NO_FATAL_FAILURE(payInstalment(day, kDollarLine));
        }
        const QString closed = desk->close(day);
        ASSERT_TRUE(closed.isEmpty()) << "closing: " << closed.toStdString();
    }

    Decimal savingsOf(const QString& member) {
        return conn().scalar("SELECT nmtoprinci FROM dededucaso WHERE cidasociad = ? AND ccoddeducc = ?", {member, kProduct})
            .toDecimal();
    }

    // A member pays at the window the instalment his payroll item of the last month's
    // cut-off asks (its interest and principal), in cash with change: the item settled
    // under the receipt, the loan's balance down by the principal.
    // A dollar loan's instalment is paid the same way at the window working in dollars,
    // the exact amount in dollar cash.
    void payInstalment(const QDate& day, const QString& line = kLine) {
        const bool dollars = line == kDollarLine;
        Cursor c;
        ASSERT_TRUE(conn().exec("SELECT t.cnumoperac, p.cidasociad, t.ccodigolin, t.nmtointere, t.nmtoamorti, p.nsaldocred"
                                " FROM plenvitran t JOIN crprestamo p ON p.cnumoperac = t.cnumoperac"
                                " WHERE t.corigdeduc = 'CR' AND t.ctipoplani = ? AND t.dfechacort = ? AND p.ccodigolin = ?"
                                " AND t.cstatuspla <> 'A' ORDER BY t.cnumoperac",
                                {kMonthly.code, QDate(day.year(), day.month(), 1).addDays(-1), line}, &c));
        ASSERT_GT(c.rowCount(), 0) << "no pending loan item of the last month on line " << line.toStdString();
        const QString operation = c.value(0, 0).toString();
        Desk::Instalment instalment{operation, c.value(0, 2).toString(), c.value(0, 3).toDecimal(), c.value(0, 4).toDecimal()};
        if (dollars) instalment.currency = kDollars;
        const Decimal due = instalment.interest + instalment.principal;
        const Decimal received = dollars ? due : (due / Decimal(1000)).rounded(0) * Decimal(1000) + Decimal(1000);
        if (!dollars) instalmentPayer = c.value(0, 1).toString();
        const QString paid = desk->pay(day, c.value(0, 1).toString(), instalment, received);
        ASSERT_TRUE(paid.isEmpty()) << "instalment of " << operation.toStdString() << ": " << paid.toStdString();
        EXPECT_EQ(conn().scalar("SELECT nsaldocred FROM crprestamo WHERE cnumoperac = ?", {operation}).toDecimal(),
                  c.value(0, 5).toDecimal() - instalment.principal)
            << "loan " << operation.toStdString() << ": balance";
        EXPECT_EQ(conn().scalar("SELECT cstatuspla FROM plenvitran WHERE cnumoperac = ? AND corigdeduc = 'CR' AND dfechacort = ?",
                                {operation, QDate(day.year(), day.month(), 1).addDays(-1)})
                      .toString()
                      .trimmed(),
                  "A")
            << "loan " << operation.toStdString() << ": the item settled";
    }

    // Mid-year the first employer's members raise their savings quota, all at once, by
    // the savings area's bulk change; the next payrolls deduct the new quota.
    void raiseQuotas(const QDate& day) {
        on(day);
        savings::quotachange::Input in;
        in.product = kProduct;
        in.employer = coop->employers().first();
        in.defineQuota = true;
        in.quota = Decimal(30);
        in.user = kUser;
        in.workingDate = day;
        const auto r = savings::quotachange::BulkQuotaChange(conn()).run(in);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        Cursor raised;
        ASSERT_TRUE(conn().exec("SELECT d.cidasociad, d.cnumdeducc FROM dededucaso d JOIN asmaestras m ON m.cidasociad = d.cidasociad"
                                " WHERE m.cinstuasoc = ? AND d.ccoddeducc = ?",
                                {in.employer, kProduct}, &raised));
        for (int i = 0; i < raised.rowCount(); ++i)
            quotas[{raised.value(i, 0).toString().trimmed(), raised.value(i, 1).toString().trimmed()}] = in.quota;
        const qint64 members =
            conn().scalar("SELECT COUNT(*) FROM asmaestras WHERE cinstuasoc = ?", {coop->employers().first()}).toInt();
        EXPECT_EQ(r.changed, members) << "instances changed";
        EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM dededucaso d JOIN asmaestras m ON m.cidasociad = d.cidasociad"
                                " WHERE m.cinstuasoc = ? AND d.nmtocuotas = 30",
                                {coop->employers().first()}).toInt(),
                  members)
            << "the first employer's quotas";
    }

    // In July the supplies' budget of the open months is raised by a tenth through the
    // budget's amount change.
    void raiseSuppliesBudget() {
        budget::AmountChange change;
        change.account = kBudget[1].account;
        change.kind = budget::ChangeKind::Percent;
        for (int m = 7; m <= 12; ++m) {
            change.value[m] = Decimal(10);
            change.open[m] = true;
        }
        const auto r = budget::runAmountChange(conn(), change, QStringLiteral("frmcambmon"));
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        for (int m = 1; m <= 12; ++m)
            EXPECT_EQ(budgetFigure("nmontpre", m, kBudget[1].account), m >= 7 ? Decimal(550) : Decimal(500)) << "month " << m;
    }

    Decimal budgetFigure(const char* column, int month, const QString& account) {
        return conn().scalar(QStringLiteral("SELECT %1%2 FROM copresup WHERE ccuentacon = ?").arg(QLatin1String(column), two(month)),
                             {account}).toDecimal();
    }

    // The monthly closing carried each row's unspent balance: what it had carried, plus the
    // month's budget as approved (the supplies' raised by a tenth from July), less what the
    // month spent and committed. No process of the system writes the spent ("real") or the
    // committed amount, and the budget accounts' lines never reach them: both stay 0, so
    // the whole budget is carried whatever the lines spent.
    void expectBudgetCarried(int month) {
        EXPECT_EQ(budget->check().toStdString(), "");
        if (month == 12) return;
        EXPECT_EQ(conn().scalar("SELECT cmespresup FROM coparametr").toString().trimmed(), two(month + 1)) << "the budget month";
        for (const BudgetRow& row : kBudget) {
            const bool raised = row.account == kBudget[1].account && month >= 7;
            const Decimal approved = raised ? (row.monthly * Decimal::fromString(QStringLiteral("1.1"))).rounded(2) : row.monthly;
            EXPECT_TRUE(budgetFigure("nmontrea", month, row.account).isZero()) << "budget " << row.account.toStdString() << ": real";
            EXPECT_TRUE(budgetFigure("nmontcop", month, row.account).isZero()) << "budget " << row.account.toStdString() << ": committed";
            Decimal& balance = carried[row.account];
            balance += approved;
            EXPECT_EQ(budgetFigure("nmontret", month + 1, row.account), balance) << "budget " << row.account.toStdString() << ": carried";
        }
    }

    // In August a member resigns through the resignation process: his status "R", his
    // savings instance frozen, so the later payrolls deduct no savings of his.
    void resign(const QString& id, const QDate& day) {
        on(day);
        Cursor m;
        ASSERT_TRUE(conn().exec("SELECT cnombreaso, cinstuasoc FROM asmaestras WHERE cidasociad = ?", {id}, &m));
        members::resignation::ResignationMember member;
        member.cidasociad = id;
        member.cnombreaso = m.value(0, 0).toString();
        member.ccondlabor = QStringLiteral("AC");
        member.cinstuasoc = m.value(0, 1).toString();
        member.labourConditionName = QStringLiteral("Laborando");
        member.memberConditionName = QStringLiteral("Activo");
        member.employerName = coop->employerName(member.cinstuasoc);
        members::resignation::ResignationChoice choice;
        choice.resignationDate = day;
        choice.ccondlabor = QStringLiteral("RE");
        choice.labourConditionName = QStringLiteral("Renunciado");
        choice.ccondasoci = QStringLiteral("I");
        choice.memberConditionName = QStringLiteral("Inactivo");
        choice.cformapago = QStringLiteral("CA");
        choice.ccodigomot = QStringLiteral("01");
        choice.reasonText = QStringLiteral("Traslado de empresa");
        members::resignation::ResignationQuestions questions;
        questions.confirm = [](const Dialogs::Message&) { return true; };
        questions.printVoucher = [](const members::resignation::VoucherData&) {};
        const auto r = members::resignation::ResignationProcess(conn(), {}, questions).run(member, choice);
        ASSERT_TRUE(r.done) << r.message.toStdString();
        resignedOn = day;
        EXPECT_EQ(conn().scalar("SELECT cestasocio FROM asmaestras WHERE cidasociad = ?", {id}).toString().trimmed(), "R");
        EXPECT_EQ(conn().scalar("SELECT cprodconge FROM dededucaso WHERE cidasociad = ?", {id}).toString().trimmed(), "S")
            << "the savings instance frozen";
    }

    // Two days after his resignation the member is liquidated with his savings, 40 of
    // them paying his loan, the rest paid out by a request on the first cheque account
    // that the requests-to-cheques run turns into its cheque the next working day: his
    // savings at zero, the loan's payment recorded, the request and the cheque for the
    // rest.
    void liquidate(const QString& id, const QDate& day) {
        on(day);
        const Decimal savings = savingsOf(id), toLoan(40);
        ASSERT_GT(savings, toLoan) << id.toStdString() << " has too little savings to liquidate";
        const QString loan =
            conn().scalar("SELECT MIN(cnumoperac) FROM crprestamo WHERE cidasociad = ? AND nsaldocred > 0", {id}).toString();
        ASSERT_FALSE(loan.isEmpty()) << id.toStdString() << " owes no loan";
        const Decimal balance = conn().scalar("SELECT nsaldocred FROM crprestamo WHERE cnumoperac = ?", {loan}).toDecimal();
        qint64 request = 0;
        const QString liquidated = Liquidation(conn()).liquidate(day, id, toLoan, QStringLiteral("1"), &request);
        ASSERT_TRUE(liquidated.isEmpty()) << liquidated.toStdString();
        EXPECT_EQ(savingsOf(id), Decimal(0)) << "the savings of " << id.toStdString() << " after the liquidation";
        // The loan's payment of the liquidation: the 40 to the interest due first, the rest
        // to the principal, the loan's balance down by that.
        Cursor paid;
        ASSERT_TRUE(conn().exec("SELECT nmontotran, ninterescor, namorprinc, nsaldoactu FROM crregitran"
                                " WHERE cnumoperac = ? AND corigmovim = '04'",
                                {loan}, &paid));
        ASSERT_EQ(paid.rowCount(), 1) << "loan " << loan.toStdString() << ": the liquidation's payment";
        EXPECT_EQ(paid.value(0, 0).toDecimal(), toLoan) << "loan " << loan.toStdString() << ": the payment";
        EXPECT_EQ(paid.value(0, 1).toDecimal() + paid.value(0, 2).toDecimal(), toLoan)
            << "loan " << loan.toStdString() << ": interest and principal of the payment";
        const Decimal after = conn().scalar("SELECT nsaldocred FROM crprestamo WHERE cnumoperac = ?", {loan}).toDecimal();
        EXPECT_EQ(after, balance - paid.value(0, 2).toDecimal()) << "loan " << loan.toStdString() << " after the liquidation";
        EXPECT_EQ(paid.value(0, 3).toDecimal(), after) << "loan " << loan.toStdString() << ": the payment's balance";
        EXPECT_EQ(conn().scalar("SELECT nmontomovi FROM baencadocu WHERE ctipodocum = 'ORD' AND nnumdocume = ?", {request}).toDecimal(),
                  savings - toLoan)
            << "the liquidation's request";
        const QString authorised = banks.front()->authorise(day, {request});
        ASSERT_TRUE(authorised.isEmpty()) << "the liquidation's request: " << authorised.toStdString();
        const QDate issued = weekdayFrom(day.addDays(1));
        on(issued);
        const QString cheque = banks.front()->cheques(issued, {request});
        ASSERT_TRUE(cheque.isEmpty()) << "the liquidation's cheque: " << cheque.toStdString();
        EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM baencadocu WHERE ctipodocum = 'CKS' AND cidasociad = ? AND nmontomovi = ?",
                                {id, savings - toLoan}).toInt(),
                  1)
            << "the liquidation's cheque";
    }

    // The month's supplies: two payment requests on each cheque account saved on the 16th
    // (or the next weekday) and authorised that day, turned into cheques the next working
    // day, printed to files and delivered; the bank's charge of the month recorded on the
    // 22nd (or the next weekday), before the posting.
    void bankDays(int month) {
        const QDate requested = weekdayFrom(QDate(kYear, month, 16));
        const QDate issued = weekdayFrom(requested.addDays(1));
        const QDate charged = weekdayFrom(QDate(kYear, month, 22));
        for (const auto& bank : banks) {
            SCOPED_TRACE("account " + bank->code().toStdString());
            on(requested);
            std::vector<qint64> numbers;
            for (const Decimal& amount : {Decimal(300 + 7 * month), Decimal(125)}) {
                qint64 number = 0;
                const QString saved = bank->request(requested, amount, &number);
                ASSERT_TRUE(saved.isEmpty()) << "request: " << saved.toStdString();
                numbers.push_back(number);
            }
            const QString authorised = bank->authorise(requested, numbers);
            ASSERT_TRUE(authorised.isEmpty()) << "authorisation: " << authorised.toStdString();
            on(issued);
            const QString run = bank->cheques(issued, numbers);
            ASSERT_TRUE(run.isEmpty()) << "cheques: " << run.toStdString();
            on(charged);
            const QString note = bank->note(charged, QStringLiteral("NDB"), 800 + month, bankCharge(month), kBankCharges);
            ASSERT_TRUE(note.isEmpty()) << "the bank's charge: " << note.toStdString();
        }
    }

    static Decimal bankCharge(int month) { return Decimal::fromString(QStringLiteral("12.%1").arg(month * 4, 2, 10, QLatin1Char('0'))); }
    static Decimal bankInterest(int month) { return Decimal::fromString(QStringLiteral("8.%1").arg(month * 3, 2, 10, QLatin1Char('0'))); }

    // The bank's statement of the month, read early in the next (BankAccount::statementOf):
    // keyed in, reconciled (its figures proven against the ledger and the statement), a
    // difference of amount adjusted, the month closed firm; then the bank's interest
    // recorded in the books (not after December: the next year's books are not this
    // year's).
    void bankStatement(int month, const QDate& day) {
        on(day);
        for (const auto& bank : banks) {
            SCOPED_TRACE("account " + bank->code().toStdString());
            // In July the bank charges the first account 0.45 more than the notice the books
            // recorded: the difference is recorded as an adjustment and both stay outstanding.
            const bool misread = month == 7 && bank == banks.front();
            const Decimal misreading = Decimal::fromString(QStringLiteral("0.45"));
            std::vector<BankAccount::Line> lines;
            Decimal outstanding;
            const QString made = bank->statementOf(month, misread ? misreading : Decimal(), bankInterest(month), &lines, &outstanding);
            ASSERT_TRUE(made.isEmpty()) << "the bank's statement: " << made.toStdString();
            const QString keyed = bank->statement(day, month, lines);
            ASSERT_TRUE(keyed.isEmpty()) << "statement lines: " << keyed.toStdString();

            QStringList problems;
            const BankMonth figures = bankMonth(conn(), bank->code(), bank->ledger(), kYear, month, kBankOpening, &problems);
            auto r = bank->reconcile(day, month);
            EXPECT_EQ(r.vars.diferencias, misread ? -misreading : Decimal(0)) << "the differences of amount";
            int adjusted = 0;
            const QString adjustment = bank->adjust(day, month, &adjusted);
            ASSERT_TRUE(adjustment.isEmpty()) << "the adjustments: " << adjustment.toStdString();
            EXPECT_EQ(adjusted, misread ? 1 : 0) << "pairs adjusted";
            if (misread) {
                EXPECT_EQ(conn().scalar("SELECT nmontodoc FROM baajustban WHERE cctabancar = ? AND ctipodocum = 'NDB' AND nnumdocume = ?",
                                        {bank->code(), 800 + month}).toDecimal(),
                          misreading)
                    << "the adjustment of the bank's charge";
                r = bank->reconcile(day, month);
                EXPECT_EQ(r.vars.diferencias, Decimal(0)) << "the differences of amount once adjusted";
            }
            problems << reconciliationProblems(figures, r);
            EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
            EXPECT_EQ(figures.outstandingCheques, outstanding) << "the month's last cheque outstanding";
            if (misread) unmatchedCharge[bank->code()] = bankCharge(month) + misreading;
            EXPECT_EQ(figures.bankItems, bankInterest(month) - unmatchedCharge[bank->code()]) << "the bank's own items";
            EXPECT_EQ(r.vars.cks_bancos, Decimal(0)) << "cheques paid by the bank that the books do not hold";
            EXPECT_EQ(r.vars.ncr_banco, bankInterest(month)) << "the bank's credit note not in the books";
            const QString closed = bank->closeReconciliation(day, month, r.difference);
            ASSERT_TRUE(closed.isEmpty()) << "the firm close: " << closed.toStdString();
            Cursor history;
            ASSERT_TRUE(conn().exec("SELECT nsaldlibro, nsaldbanco FROM bahctasban WHERE cctabancar = ? AND nmescierre = ? AND nanocierre = ?",
                                    {bank->code(), month, kYear}, &history));
            ASSERT_EQ(history.rowCount(), 1) << "the closed month's balances";
            EXPECT_EQ(history.value(0, 0).toDecimal(), figures.books) << "the closed month's book balance";
            EXPECT_EQ(history.value(0, 1).toDecimal(), figures.bank) << "the closed month's bank balance";
            EXPECT_EQ(conn().scalar("SELECT nmesconcil FROM bactasbanc WHERE cctabancar = ?", {bank->code()}).toInt(), month % 12 + 1)
                << "the account's next reconciliation month";
            if (month < 12) {
                const QString note = bank->note(day, QStringLiteral("NCR"), 900 + month, bankInterest(month), kBankInterest);
                ASSERT_TRUE(note.isEmpty()) << "the bank's interest: " << note.toStdString();
            }
        }
    }

    // The month's own entries: interest earned and salaries paid through the bank.
    void writeEntries(int month) {
        const Decimal interest = Decimal(1500) + Decimal(month * 10), salaries = Decimal(900);
        write(kDiary, weekdayFrom(QDate(kYear, month, 12)), {line(kBank, "DB", interest), line(kInterest, "CR", interest)},
              QStringLiteral("Intereses del mes"));
        write(kDiary, weekdayFrom(QDate(kYear, month, 25)), {line(kSalaries, "DB", salaries), line(kBank, "CR", salaries)},
              QStringLiteral("Salarios del mes"));
    }

    void post(const QDate& day) {
        on(day);
        AccountingPeriod period;
        ASSERT_EQ(period.load(conn()), AccountingPeriod::Load::Ok);
        PostingRun::Input in;
        in.mode = PostingRun::Mode::Firm;
        in.period = PostingRun::currentMonth(period);
        in.user = kUser;
        in.postingDate = PostingRun::postingDate(period);
        const auto r = PostingRun(conn()).run(in);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
    }

    void close(int month, const QDate& day) {
        ASSERT_TRUE(day > lastDayOf(month) && day.day() >= 3 && day.day() <= 5) << "a closing on " << day.toString(Qt::ISODate).toStdString();
        on(day);
        MonthlyClosingRun::Input in;
        in.periodKind = 1;
        in.closing = QDateTime(lastDayOf(month), QTime(0, 0));
        in.periodo = two(month);
        const auto r = MonthlyClosingRun(conn()).run(in);
        ASSERT_TRUE(r.ok) << r.text().toStdString() << r.stepMessage.toStdString();
        EXPECT_TRUE(r.warnings.isEmpty()) << r.warnings.join(u'\n').toStdString();
        EXPECT_EQ(conn().scalar("SELECT cmesconact FROM coparametr").toString().trimmed(), month == 12 ? "13" : two(month + 1));
    }

    // The analytic ledger of [start, end] over the whole chart, "Todos", as its screen asks
    // it: each account's opening equals its lines dated before the start and its closing
    // those through the end (debits less credits, all the books' line tables).
    void expectAnalyticLedger(const QDate& start, const QDate& end) {
        // "Emitir cuentas sin movimientos" ticked: every posting account is listed, those
        // without a line of the period with their opening alone.
        analyticledger::Request request = analytictest::wholeChartRequest(conn(), start, end);
        request.withoutMovement = true;
        const auto run = analyticledger::AnalyticLedgerRun(conn()).run(request);
        ASSERT_TRUE(run.ok()) << dialogs.texts().join(u'\n').toStdString();

        // Per account, from the lines of all the books' tables: debits less credits before
        // the start and through the end, and the lines within the period.
        struct Figures {
            Decimal before, through;
            int within = 0;
        };
        std::map<QString, Figures> lines;
        const QDateTime from(start, QTime(0, 0)), to(end.addDays(1), QTime(0, 0));
        for (const char* table : {"codesghist", "codesgaplic", "codesgnoapli"}) {
            Cursor c;
            ASSERT_TRUE(conn().exec(QStringLiteral("SELECT l.ccuentacon, l.ctipomovim, l.nmontomovi, h.dfechaasie FROM %1 l"
                                                   " JOIN coasientos h ON h.ctipasient = l.ctipasient AND h.cnumasient = l.cnumasient")
                                        .arg(QLatin1String(table)),
                                    {}, &c));
            for (int i = 0; i < c.rowCount(); ++i) {
                const Decimal amount = proof::debitLessCredit(c.value(i, 1).toString(), c.value(i, 2).toDecimal());
                const QDateTime day = c.value(i, 3).toDateTime();
                Figures& f = lines[c.value(i, 0).toString().trimmed()];
                if (day < from) f.before += amount;
                if (day < to) f.through += amount;
                if (day >= from && day < to) ++f.within;
            }
        }
        // Each account the ledger lists: its opening (the first row's) and closing (the last
        // row's running balance) in the account's nature, and one row for each of its lines
        // of the period.
        const Cursor& rows = run.curFinal;
        std::set<QString> listed;
        for (int i = 0; i < rows.rowCount();) {
            const QString code = rows.value(i, "ccuentacon").toString().trimmed();
            listed.insert(code);
            const Decimal opening = rows.value(i, "iniciosal").toDecimal();
            Decimal closing = opening;
            int shown = 0;
            for (; i < rows.rowCount() && rows.value(i, "ccuentacon").toString().trimmed() == code; ++i) {
                closing = rows.value(i, "nSaldoFinal").toDecimal();
                if (!rows.value(i, "ctipomovim").toString().trimmed().isEmpty()) ++shown;
            }
            const Figures& f = lines[code];
            const bool debit = proof::debitNature(code);
            EXPECT_EQ(opening, debit ? f.before : -f.before) << "account " << code.toStdString() << ": opening";
            EXPECT_EQ(closing, debit ? f.through : -f.through) << "account " << code.toStdString() << ": closing";
            EXPECT_EQ(shown, f.within) << "account " << code.toStdString() << ": its lines of the period";
        }
        // Every posting account of the chart is listed, but the result account, which the
        // ledger leaves out when it has no line; and every account with a line.
        Cursor chart;
        ASSERT_TRUE(conn().exec("SELECT ccuentacon FROM cocatalogo WHERE cauxiliarc = 'S'", {}, &chart));
        std::set<QString> expected;
        for (int i = 0; i < chart.rowCount(); ++i)
            if (chart.value(i, 0).toString().trimmed() != kResult) expected.insert(chart.value(i, 0).toString().trimmed());
        for (const auto& [code, f] : lines) expected.insert(code);
        for (const QString& code : expected) EXPECT_TRUE(listed.count(code)) << "account " << code.toStdString() << " missing from the ledger";
    }

    // The financial ratios' process after December's closing, as its screen runs it with
    // all thirteen ratios ticked, each term on an account of the kind it accepts (the
    // chart's first-level assets, liabilities, equity and income, the loans' account as
    // the inventories, the members' savings as the current liabilities, the result
    // account as the profits): each term's balance equal to the lines of its account and
    // its descendants on the term's side (the result account's, the year's result),
    // each ratio their quotient at four decimals (the acid test: the first less the
    // second over the third; in percent from the third ratio on).
    void expectRatios() {
        // The first-level account above a code: its class, the other segments blank.
        const auto top = [](const QString& code) {
            QStringList parts = code.split(u'-');
            for (int k = 1; k < parts.size(); ++k) parts[k] = QString(parts[k].size(), u' ');
            return parts.join(u'-');
        };
        const QString assets = top(kCash), liabilities = top(kSavings), equity = top(kCapital), income = top(kInterest);
        const std::map<int, QString> codes = {
            {1, assets},       {2, liabilities},  {3, assets},       {4, kLoans},       {5, liabilities},  {6, kResult},
            {7, equity},       {8, kResult},      {9, assets},       {10, kResult},     {11, assets},      {12, kResult},
            {13, income},      {14, kResult},     {15, income},      {16, kResult},     {17, income},      {18, liabilities},
            {19, assets},      {20, kSavings},    {21, liabilities}, {22, kSavings},    {23, equity},      {24, liabilities},
            {25, equity},      {26, liabilities}, {27, equity},
        };
        std::map<QString, Decimal> debits;   // debits less credits of each code's lines and its descendants'
        for (const char* table : {"codesghist", "codesgaplic"}) {
            Cursor c;
            ASSERT_TRUE(conn().exec(QStringLiteral("SELECT ccuentacon, ctipomovim, nmontomovi FROM %1").arg(QLatin1String(table)), {},
                                    &c));
            for (int i = 0; i < c.rowCount(); ++i) {
                const Decimal debit = c.value(i, 1).toString() == u"DB" ? c.value(i, 2).toDecimal() : -c.value(i, 2).toDecimal();
                for (const QString& code : {assets, liabilities, equity, income, kLoans, kSavings, kResult})
                    if (proof::inBranch(code, c.value(i, 0).toString())) debits[code] += debit;
            }
        }
        ASSERT_GT(-debits[liabilities], Decimal(0)) << "no liabilities";
        finanalysis::HeldValues held;
        finanalysis::RatioRun::Input in;
        for (int r = 1; r <= 13; ++r) in.ticked[size_t(r)] = true;
        in.code = [&](const finanalysis::RatioTerm& t) { return codes.at(t.number); };
        QStringList refused;
        in.check = [&](const finanalysis::RatioTerm& t) {
            const QString refusal = finanalysis::termCheckRefusal(conn(), t, in.code(t));
            if (!refusal.isEmpty()) refused << refusal;
            return refusal.isEmpty();
        };
        in.computed = [](const finanalysis::Ratio&) {};
        const auto out = finanalysis::RatioRun(conn(), held).run(in);
        ASSERT_EQ(out.kind, finanalysis::RatioRun::Outcome::Kind::Done) << out.message.toStdString() << refused.join(u'|').toStdString();
        // Each term's balance on its side: credits less debits for a liability, equity,
        // income or profit.
        // The result account holds the year's result until the fiscal closing posts it (the
        // monthly closing writes it there): the income less the expenses of the lines.
        const Decimal result = resultFromLines();
        const auto balance = [&](int term) {
            const QString& code = codes.at(term);
            if (code == kResult) return result;
            const bool debitSide = code == assets || code == kLoans;
            return debitSide ? debits[code] : -debits[code];
        };
        for (int t = 1; t <= 27; ++t)
            EXPECT_EQ(held.balance[size_t(t)].value_or(Decimal(-1)), balance(t)) << "ratio term " << t << " on " << codes.at(t).toStdString();
        // Each ratio's terms, whether it takes the second from the first, and its factor.
        const struct {
            int ratio, first, second, third;
            int factor;
        } expected[] = {{1, 1, 2, 0, 1},    {2, 3, 4, 5, 1},    {3, 6, 7, 0, 100},  {4, 8, 9, 0, 100},  {5, 10, 11, 0, 100},
                        {6, 12, 13, 0, 100}, {7, 14, 15, 0, 100}, {8, 16, 17, 0, 100}, {9, 18, 19, 0, 100}, {10, 20, 21, 0, 100},
                        {11, 22, 23, 0, 100}, {12, 24, 25, 0, 100}, {13, 26, 27, 0, 100}};
        for (const auto& e : expected) {
            const Decimal numerator = e.third ? balance(e.first) - balance(e.second) : balance(e.first);
            const Decimal denominator = balance(e.third ? e.third : e.second);
            EXPECT_EQ(held.total[size_t(e.ratio)].value_or(Decimal(-1)), (numerator * Decimal(e.factor) / denominator).rounded(4))
                << "ratio " << e.ratio;
        }
    }

    // The year's result from the history lines alone: income less expenses.
    Decimal resultFromLines() {
        Cursor c;
        EXPECT_TRUE(conn().exec("SELECT ccuentacon, ctipomovim, nmontomovi FROM codesghist", {}, &c));
        Decimal result;
        for (int i = 0; i < c.rowCount(); ++i) {
            const QChar letter = c.value(i, 0).toString().at(0);
            if (letter != u'4' && letter != u'5') continue;
            const Decimal amount = c.value(i, 2).toDecimal();
            result += c.value(i, 1).toString() == u"CR" ? amount : -amount;
        }
        return result;
    }

    // The fiscal closing as the accountant runs it in January: every income and expense
    // account closed into the surplus account, the books in the next year.
    void closeTheYear(const QDate& day) {
        on(day);
        const Decimal result = resultFromLines();
        AccountingPeriod period;
        ASSERT_EQ(period.load(conn()), AccountingPeriod::Load::Ok);
        FiscalClosing::Input in;
        in.closing = QDateTime(QDate(kYear, 12, 31), QTime(0, 0));
        in.ctipasient = QStringLiteral("009");
        in.description = QStringLiteral("Cierre del ejercicio %1").arg(kYear);
        in.user = kUser;
        in.workingDate = day;
        in.ccuentauti = kSurplus;
        in.ccuentapyg = kResult;
        in.budget = BudgetClosing::yearInput(period.parameters());
        FiscalClosing closing(conn());
        const FiscalClosing::Plan plan = closing.prepare(in);
        ASSERT_TRUE(plan.ok) << plan.message.toStdString();
        EXPECT_EQ(plan.result, result) << "the year's result";
        EXPECT_FALSE(plan.mismatch()) << "profit and loss " << plan.profitAndLoss.toString().toStdString();
        const FiscalClosing::Result r = closing.run(in, plan);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_TRUE(drawn.insert({r.entry.ctipasient, r.entry.cnumasient}).second) << "closing entry number given twice";
        EXPECT_EQ(conn().scalar("SELECT ciniperiod FROM coparametr").toString().trimmed(), QString::number(kYear + 1));
        EXPECT_EQ(conn().scalar("SELECT cmesconact FROM coparametr").toString().trimmed(), "01");
        // Every income and expense account at zero and the surplus holding the result, from
        // the lines: the year's history lines with the closing entry among them.
        std::map<QString, Decimal> debits;
        for (const char* table : {"codesghist", "codesgaplic", "codesgnoapli"}) {
            Cursor c;
            ASSERT_TRUE(conn().exec(QStringLiteral("SELECT ccuentacon, ctipomovim, nmontomovi FROM %1").arg(QLatin1String(table)), {}, &c));
            for (int i = 0; i < c.rowCount(); ++i)
                debits[c.value(i, 0).toString().trimmed()] += proof::debitLessCredit(c.value(i, 1).toString(), c.value(i, 2).toDecimal());
        }
        for (const auto& [code, d] : debits)
            if (proof::income(code) || proof::expense(code)) {
                EXPECT_TRUE(d.isZero()) << "account " << code.toStdString() << ": its lines " << d.toString(2).toStdString();
            }
        EXPECT_EQ(-debits[kSurplus], result) << "the surplus account's lines";
    }

    // What a member's statement must show, from the rows: a row per savings instance holding
    // something (its principal rebuilt from its movements by the type's operator, its
    // balance that principal with its interest, its quota as given it) and per loan (the amount granted, its balance rebuilt from its payments,
    // its instalment as loaded), each as "type operation description principal balance
    // quota", and the totals of the principal and balance columns.
    QStringList statementRows(const QString& member) {
        QStringList rows;
        Decimal principals, balances;
        Cursor c;
        EXPECT_TRUE(conn().exec("SELECT d.cnumdeducc, p.cdesdeducc,"
                                " (SELECT COALESCE(SUM(CASE WHEN t.coperadora = '+' THEN h.nmontomovi ELSE -h.nmontomovi END), 0)"
                                " FROM dehistosoc h JOIN detipmovim t ON t.ccodmovimi = h.ctipomovim WHERE h.cidasociad = d.cidasociad"
                                " AND h.ccoddeducc = d.ccoddeducc AND h.cnumdeducc = d.cnumdeducc AND COALESCE(h.cmovianula, 'N') <> 'S'),"
                                " (SELECT COALESCE(SUM(CASE WHEN t.coperadora = '+' THEN h.nintermovi ELSE -h.nintermovi END), 0)"
                                " FROM dehistosoc h JOIN detipmovim t ON t.ccodmovimi = h.ctipomovim WHERE h.cidasociad = d.cidasociad"
                                " AND h.ccoddeducc = d.ccoddeducc AND h.cnumdeducc = d.cnumdeducc AND COALESCE(h.cmovianula, 'N') <> 'S')"
                                " FROM dededucaso d JOIN decdeducci p ON p.ccoddeducc = d.ccoddeducc WHERE d.cidasociad = ? ORDER BY d.cnumdeducc",
                                {member}, &c))
            << conn().lastError().toStdString();
        for (int i = 0; i < c.rowCount(); ++i) {
            const QString number = c.value(i, 0).toString().trimmed();
            const Decimal principal = c.value(i, 2).toDecimal(), interest = c.value(i, 3).toDecimal();
            if (principal.isZero() && interest.isZero()) continue;   // an instance with nothing in it is not shown
            rows << QStringLiteral("D %1 %2 %3 %4 %5")
                        .arg(number, c.value(i, 1).toString().trimmed(), money(principal), money(principal + interest), money(quotas[{member, number}]));
            principals += principal;
            balances += principal + interest;
        }
        Cursor loans;
        EXPECT_TRUE(conn().exec("SELECT p.cnumoperac, l.cdetalleli, p.nmontoapro,"
                                " p.nmontoapro - (SELECT COALESCE(SUM(t.namorprinc), 0) FROM crregitran t WHERE t.cnumoperac = p.cnumoperac),"
                                " p.ncuotapres FROM crprestamo p JOIN crcodlinea l ON l.ccodigolin = p.ccodigolin"
                                " WHERE p.cidasociad = ? ORDER BY p.cnumoperac",
                                {member}, &loans));
        for (int i = 0; i < loans.rowCount(); ++i) {
            rows << QStringLiteral("P %1 %2 %3 %4 %5")
                        .arg(loans.value(i, 0).toString().trimmed(), loans.value(i, 1).toString().trimmed(),
                             money(loans.value(i, 2).toDecimal()), money(loans.value(i, 3).toDecimal()), money(loans.value(i, 4).toDecimal()));
            principals += loans.value(i, 2).toDecimal();
            balances += loans.value(i, 3).toDecimal();
        }
        rows << QStringLiteral("Totales %1 %2").arg(money(principals), money(balances));
        return rows;
    }

    // The rows a statement file shows: its product and loan rows and its totals, each with
    // its columns single-spaced.
    static QStringList shownRows(const QString& text) {
        static const QRegularExpression product(QStringLiteral("^[DP] "));
        QStringList rows;
        for (const QString& line : text.split(u'\n')) {
            const QString row = line.simplified();
            if (product.match(row).hasMatch() || row.startsWith(QStringLiteral("Totales "))) rows << row;
        }
        return rows;
    }

    // The statements issued after the month's closing, as the statement screen issues them
    // for a list of members: a sample every month (two of the desk's savers and the member
    // who paid an instalment) and every member of the default cooperative in December. Each member's
    // file is written and shows exactly the rows his records give (statementRows).
    void expectStatements(int month, const QDate& day) {
        on(day);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        QStringList members{QStringLiteral("S%1").arg(month + 60, 5, 10, QLatin1Char('0')),
                            QStringLiteral("S%1").arg(month + 80, 5, 10, QLatin1Char('0'))};
        if (!instalmentPayer.isEmpty() && !members.contains(instalmentPayer)) members << instalmentPayer;
        // December: the whole cooperative of the default size, its first 200 members (a
        // larger year keeps the same ones, each statement costing its rendering and reading).
        if (month == 12) {
            members.clear();
            for (int n = 1; n <= std::min(coop->members(), 200); ++n) members << QStringLiteral("S%1").arg(n, 5, 10, QLatin1Char('0'));
        }
        const QString issued = Statements(conn()).issue(day, members, folder.path());
        ASSERT_TRUE(issued.isEmpty()) << issued.toStdString() << dialogs.texts().join(u'\n').toStdString();
        for (const QString& member : members) {
            const QString file = QDir(folder.path()).filePath(QStringLiteral("EC_") + member + QStringLiteral(".pdf"));
            const QStringList expected = statementRows(member);
            // A member who holds nothing has no statement.
            if (expected.size() == 1) {
                EXPECT_FALSE(QFileInfo::exists(file)) << "a statement of " << member.toStdString() << ", who holds nothing";
                continue;
            }
            ASSERT_TRUE(QFileInfo::exists(file)) << "no statement file of " << member.toStdString() << ": " << expected.join(u'|').toStdString();
            const QString text = reporttest::pdfText(file);
            // The rows compared whatever their order on the page.
            QStringList shown = shownRows(text), wanted = expected;
            shown.sort();
            wanted.sort();
            EXPECT_EQ(shown.join(u'\n').toStdString(), wanted.join(u'\n').toStdString())
                << "the statement of " << member.toStdString() << "\n" << text.toStdString();
        }
    }

    void expectBooks() {
        const QStringList problems = books->problems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    }
};

TEST_P(YearTest, TwelveMonthsThroughTheProcessesWithTheBooksProvenEveryMonth) {
    const bool timed = qEnvironmentVariableIsSet("VELNOR_YEAR_MEMBERS");
    for (int month = 1; month <= 12; ++month) {
        QElapsedTimer clock;
        clock.start();
        const std::string name = "month " + std::to_string(month);
        {
            SCOPED_TRACE(name + ", loans granted");
            ASSERT_NO_FATAL_FAILURE(grantLoans(month));
        }
        if (month == 7) {
            SCOPED_TRACE(name + ", budget raised");
            on(weekdayFrom(QDate(kYear, 7, 1)));
            ASSERT_NO_FATAL_FAILURE(raiseSuppliesBudget());
        }
        if (month == 8) {
            SCOPED_TRACE(name + ", resignation");
            ASSERT_NO_FATAL_FAILURE(resign(kLeaving, weekdayFrom(QDate(kYear, 8, 5))));
            ASSERT_NO_FATAL_FAILURE(liquidate(kLeaving, weekdayFrom(QDate(kYear, 8, 7))));
        }
        if (month == 6) {
            SCOPED_TRACE(name + ", bulk quota change");
            ASSERT_NO_FATAL_FAILURE(raiseQuotas(weekdayFrom(QDate(kYear, 6, 3))));
        }
        {
            SCOPED_TRACE(name + ", payroll");
            ASSERT_NO_FATAL_FAILURE(runPayrolls(month));
        }
        {
            SCOPED_TRACE(name + ", cash desk");
            ASSERT_NO_FATAL_FAILURE(deskDay(month));
        }
        {
            SCOPED_TRACE(name + ", payment requests and cheques");
            ASSERT_NO_FATAL_FAILURE(bankDays(month));
        }
        {
            SCOPED_TRACE(name + ", entries posted");
            writeEntries(month);
            ASSERT_NO_FATAL_FAILURE(post(weekdayFrom(lastDayOf(month).addDays(-3))));
            expectBooks();
        }
        {
            SCOPED_TRACE(name + ", analytic ledger of the open month");
            ASSERT_NO_FATAL_FAILURE(expectAnalyticLedger(QDate(kYear, month, 1), lastDayOf(month)));
        }
        {
            SCOPED_TRACE(name + ", monthly closing");
            const QDate day = weekdayFrom(QDate(kYear, month, 1).addMonths(1).addDays(2));
            ASSERT_NO_FATAL_FAILURE(close(month, day));
            const QStringList closed = books->monthClosed(kYear, month);
            EXPECT_TRUE(closed.isEmpty()) << closed.join(u'\n').toStdString();
            expectBooks();
            expectBudgetCarried(month);
        }
        {
            SCOPED_TRACE(name + ", members' statements");
            ASSERT_NO_FATAL_FAILURE(expectStatements(month, weekdayFrom(QDate(kYear, month, 1).addMonths(1).addDays(3))));
        }
        {
            SCOPED_TRACE(name + ", analytic ledger of the closed month");
            ASSERT_NO_FATAL_FAILURE(expectAnalyticLedger(QDate(kYear, month, 1), lastDayOf(month)));
        }
        {
            SCOPED_TRACE(name + ", analytic ledger of the year so far");
            ASSERT_NO_FATAL_FAILURE(expectAnalyticLedger(QDate(kYear, 1, 1), lastDayOf(month)));
        }
        {
            SCOPED_TRACE(name + ", bank statement and reconciliation");
            ASSERT_NO_FATAL_FAILURE(bankStatement(month, weekdayFrom(QDate(kYear, month, 1).addMonths(1).addDays(3))));
        }

        if (HasFailure()) return;
        if (timed)
            std::printf("[year] %s, %d members: month %02d in %lld ms\n", testdb::engineName(GetParam()), coop->members(), month,
                        static_cast<long long>(clock.elapsed()));
    }
    {
        SCOPED_TRACE("January, financial ratios");
        ASSERT_NO_FATAL_FAILURE(expectRatios());
    }
    SCOPED_TRACE("January, fiscal closing");
    ASSERT_NO_FATAL_FAILURE(closeTheYear(weekdayFrom(QDate(kYear + 1, 1, 8))));
    expectBooks();
    // The yearly budget closing with it: the year's rows to the history, the new year's
    // budget period.
    EXPECT_EQ(budget->check().toStdString(), "");
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM copresuhist").toInt(), int(std::size(kBudget)));
    EXPECT_EQ(conn().scalar("SELECT MIN(ciniperpre) || MAX(cfinperpre) FROM copresup").toString(),
              QString::number(kYear + 1) + QString::number(kYear + 1));
}

}  // namespace

VELNOR_DB_TEST_SUITE(YearTest);
