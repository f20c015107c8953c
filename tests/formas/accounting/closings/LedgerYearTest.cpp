// A whole fiscal year through the ledger's processes, as the accountant runs it: each
// month's entries written by JournalEntryWriter, posted by the posting run and closed by
// the monthly closing run, with a recurring rent entry and a budget carried month to
// month; then the fiscal closing into the surplus account and the first month of the
// next year. After every step the ledger is checked whole: every entry balanced, the
// lines in the table of their entry's status, and every account's figures equal to its
// posted lines and those of its descendants.
#include "TestDb.h"
#include "DbPrinters.h"
#include "BudgetInvariants.h"

#include "formas/accounting/closings/FiscalClosing.h"
#include "formas/accounting/entries/JournalEntryWriter.h"
#include "formas/accounting/closings/MonthlyClosingRun.h"
#include "formas/accounting/posting/PostingRun.h"
#include "services/AccountCode.h"
#include "services/AccountingPeriod.h"
#include "services/GlobalState.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <tuple>

namespace {

Decimal dec(const char* text) { return Decimal::fromString(QString::fromLatin1(text)); }
QString two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

const QString kCash = QStringLiteral("1-101-01-01");
const QString kBank = QStringLiteral("1-101-01-02");
const QString kLoans = QStringLiteral("1-102-01-01");
const QString kSavings = QStringLiteral("2-201-01-01");
const QString kSurplus = QStringLiteral("3-301-01-02");       // ccuentauti
const QString kResult = QStringLiteral("3-302-01-01");        // ccuentapyg
const QString kInterest = QStringLiteral("4-401-01-01");
const QString kFees = QStringLiteral("4-401-01-02");
const QString kSalaries = QStringLiteral("5-501-01-01");
const QString kRent = QStringLiteral("5-501-01-02");
const QString kInterestPaid = QStringLiteral("6-601-01-01");
const QString kRentDescription = QStringLiteral("Alquiler mensual");

// The posting accounts and their ranges; the header accounts above each take its range.
// The result account sits in the results range "U1", whose first account is the head of
// its branch: the closing's rewrite reaches up to there and no further.
const std::pair<const char*, const char*> kChart[] = {
    {"1-101-01-01", "A1"}, {"1-101-01-02", "A1"}, {"1-102-01-01", "A1"}, {"2-201-01-01", "P1"},
    {"3-301-01-01", "C1"}, {"3-301-01-02", "C1"}, {"3-302-01-01", "U1"}, {"4-401-01-01", "I1"},
    {"4-401-01-02", "I1"}, {"5-501-01-01", "G1"}, {"5-501-01-02", "G1"}, {"6-601-01-01", "K1"},
};
// The accounts the result-account rewrite writes: their figures are the year's result,
// not posted lines.
const std::set<QString> kResultLine = {QStringLiteral("3-302-01-01"), QStringLiteral("3-302-01-"),
                                       QStringLiteral("3-302-  -")};

// Budget rows: account, cost centre, and the same budgeted, real and committed amounts
// every month (committed only in even months).
struct BudgetRow { const char* account; const char* centre; const char* budgeted; const char* real; const char* committedEven; };
const BudgetRow kBudget[] = {
    {"5-501-01-01", "", "150.00", "120.00", "0.00"},
    {"5-501-01-02", "0001", "100.00", "80.00", "5.25"},
};

EntryLine line(const QString& account, const char* kind, const Decimal& amount) {
    EntryLine l;
    l.ccuentacon = account;
    l.ctipomovim = QString::fromLatin1(kind);
    l.nmontomovi = amount;
    return l;
}

struct Figures {
    Decimal debits, credits, previousDebits, previousCredits;
    friend bool operator==(const Figures&, const Figures&) = default;
};
void PrintTo(const Figures& f, std::ostream* os) {
    *os << "month " << f.debits.toString().toStdString() << " / " << f.credits.toString().toStdString() << ", before "
        << f.previousDebits.toString().toStdString() << " / " << f.previousCredits.toString().toStdString();
}

class LedgerYearTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        signIn(QStringLiteral("CONTA"));
        globalsForUpdate().velnor.ntipoperio = 1;
        globalsForUpdate().vpbdfechahoy = QDate(2024, 1, 2);
        ASSERT_TRUE(conn().exec(
            "UPDATE coparametr SET cmascaraco = '9-999-99-99', ntipoperio = 1, ciniperiod = '2024', cfinperiod = '2024',"
            " cmescierre = '12', cmesconact = '01', cmespresup = '01', ciniperpre = '2024', cfinperpre = '2024',"
            " cciepremes = 'S', cblockpres = 'S', ctraprepro = 'N', cbanmescie = 'N', ctipasient = '009',"
            " ccuentauti = ?, ccuentapyg = ?, dultcierre = ?",
            {kSurplus, kResult, QDateTime(QDate(2023, 12, 31), QTime(0, 0))}))
            << conn().lastError().toStdString();
        ASSERT_TRUE(conn().exec("INSERT INTO cotipasien (ctipasient, cdesasien, nconsecuti, cmanconsec) VALUES"
                                " ('001', 'Diario', 1, 'S'), ('002', 'Caja', 1, 'S'), ('009', 'Cierre Fiscal', 1, 'S')"));
        ASSERT_TRUE(conn().exec("INSERT INTO corangos (ctiporango, cdescripci, cctainicia, cctafinal, corderango) VALUES"
                                " ('A1', 'Activos', '1-   -  -', '1-999-99-99', '01'),"
                                " ('P1', 'Pasivos', '2-   -  -', '2-999-99-99', '02'),"
                                " ('C1', 'Patrimonio', '3-301-  -', '3-301-99-99', '03'),"
                                " ('U1', 'Resultados', '3-302-  -', '3-302-99-99', '04'),"
                                " ('I1', 'Ingresos', '4-   -  -', '4-999-99-99', '05'),"
                                " ('G1', 'Gastos', '5-   -  -', '5-999-99-99', '06'),"
                                " ('K1', 'Costos', '6-   -  -', '6-999-99-99', '07')"));
        for (const auto& [code, range] : kChart) account(QString::fromLatin1(code), range);
        for (const BudgetRow& b : kBudget) {
            QStringList sets;
            Params p;
            for (int m = 1; m <= 12; ++m) {
                sets << QStringLiteral("nmontpre%1 = ?, nmontrea%1 = ?, nmontcop%1 = ?").arg(two(m));
                p.insert(p.end(), {dec(b.budgeted), dec(b.real), m % 2 == 0 ? dec(b.committedEven) : Decimal()});
            }
            ASSERT_TRUE(conn().exec("INSERT INTO copresup (ccuentacon, ccodcentro, ciniperpre, cfinperpre)"
                                    " VALUES (?, ?, '2024', '2024')",
                                    {b.account, b.centre}));
            p.insert(p.end(), {b.account, b.centre});
            ASSERT_TRUE(conn().exec("UPDATE copresup SET " + sets.join(", ") + " WHERE ccuentacon = ? AND ccodcentro = ?", p))
                << conn().lastError().toStdString();
        }
    }

    void account(const QString& code, const char* range) {
        QStringList codes = accountcode::ancestors(code);
        codes << code;
        for (const QString& c : codes)
            ASSERT_TRUE(conn().exec("INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc, crangocont, nnivelcont)"
                                    " VALUES (?, ?, ?, ?, ?) ON CONFLICT (ccuentacon) DO NOTHING",
                                    {c, "Cuenta " + c, c == code ? "S" : "N", range, accountcode::level(c)}))
                << conn().lastError().toStdString();
    }

    EntryKey write(const QString& type, const QDate& day, const std::vector<EntryLine>& lines,
                   const QString& description = QStringLiteral("Movimiento del mes")) {
        NewEntry e;
        e.ctipasient = type;
        e.description = description;
        e.dfechaasie = e.dfechacrea = QDateTime(day, QTime(10, 0));
        e.cusuariosi = QStringLiteral("CONTA");
        e.lines = lines;
        Transaction tx(conn());
        const auto r = JournalEntryWriter(conn()).write(e);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_TRUE(tx.commit());
        return {type, r.number};
    }

    // The month's own entries: deposits, interest and fees earned, salaries, interest paid
    // with a loan granted, a July bonus (a month with a loss); January also the rent that
    // the recurring entry copies into the later months.
    int writeMonth(int month) {
        const int y = 2024;
        const Decimal m(month);
        const Decimal deposit = Decimal(1000) + m, interest = dec("200.25") + m, fees = dec("50.25");
        write("001", QDate(y, month, 5), {line(kCash, "DB", deposit), line(kSavings, "CR", deposit)});
        write("002", QDate(y, month, 12),
              {line(kBank, "DB", interest + fees), line(kInterest, "CR", interest), line(kFees, "CR", fees)});
        write("001", QDate(y, month, 20), {line(kSalaries, "DB", dec("120.00")), line(kBank, "CR", dec("120.00"))});
        write("001", QDate(y, month, 28),
              {line(kInterestPaid, "DB", dec("15.75")), line(kSavings, "CR", dec("15.75")),
               line(kLoans, "DB", dec("500.00")), line(kCash, "CR", dec("500.00"))});
        int written = 4;
        if (month == 7) {
            write("001", QDate(y, 7, 25), {line(kSalaries, "DB", dec("300.00")), line(kBank, "CR", dec("300.00"))});
            ++written;
        }
        if (month == 1) {
            m_rentModel = write("001", QDate(y, 1, 3), {line(kRent, "DB", dec("80.00")), line(kCash, "CR", dec("80.00"))},
                                QStringLiteral("Alquiler de enero"));
            EXPECT_TRUE(conn().exec("INSERT INTO coasifijos (ctipasient, cnumasient, cdescripci, nperiodici, cperioapli,"
                                    " cultperiod) VALUES (?, ?, ?, 1, '022024', '122024')",
                                    {m_rentModel.ctipasient, m_rentModel.cnumasient, kRentDescription}));
            ++written;
        }
        return written;
    }

    PostingRun::Result postMonth() {
        AccountingPeriod period;
        EXPECT_EQ(period.load(conn()), AccountingPeriod::Load::Ok);
        PostingRun::Input in;
        in.mode = PostingRun::Mode::Firm;
        in.period = PostingRun::currentMonth(period);
        in.user = QStringLiteral("CONTA");
        in.postingDate = PostingRun::postingDate(period);
        return PostingRun(conn()).run(in);
    }

    MonthlyClosingRun::Result closeMonth(const QDate& lastDay) {
        MonthlyClosingRun::Input in;
        in.periodKind = 1;
        in.closing = QDateTime(lastDay, QTime(0, 0));
        in.periodo = two(lastDay.month());
        return MonthlyClosingRun(conn()).run(in);
    }

    FiscalClosing::Input fiscalInput() {
        AccountingPeriod period;
        EXPECT_EQ(period.load(conn()), AccountingPeriod::Load::Ok);
        FiscalClosing::Input in;
        in.closing = QDateTime(QDate(2024, 12, 31), QTime(0, 0));
        in.ctipasient = QStringLiteral("009");
        in.description = QStringLiteral("Cierre del ejercicio 2024");
        in.user = QStringLiteral("CONTA");
        in.workingDate = QDate(2025, 1, 3);
        in.ccuentauti = kSurplus;
        in.ccuentapyg = kResult;
        in.budget = BudgetClosing::yearInput(period.parameters());
        return in;
    }

    QString text(const char* sql, const Params& p = {}) { return conn().scalar(QString::fromUtf8(sql), p).toString().trimmed(); }
    int count(const QString& sql, const Params& p = {}) { return int(conn().scalar(sql, p).toInt()); }
    // The distinct stamps of the snapshots of a month code, in order.
    std::vector<QDateTime> snapshotStamps(const QString& month) {
        Cursor rows;
        EXPECT_TRUE(conn().exec("SELECT DISTINCT dfechacata FROM cocatahist WHERE cmescierre = ? ORDER BY dfechacata",
                                {month}, &rows));
        std::vector<QDateTime> stamps;
        for (int i = 0; i < rows.rowCount(); ++i) stamps.push_back(rows.value(i, 0).toDateTime());
        return stamps;
    }

    std::map<QString, Figures> chart() {
        Cursor c;
        EXPECT_TRUE(conn().exec("SELECT ccuentacon, nmtodebito, nmtocredit, ndebmesant, ncremesant FROM cocatalogo", {}, &c));
        std::map<QString, Figures> out;
        for (int r = 0; r < c.rowCount(); ++r)
            out[c.value(r, 0).toString()] = {c.value(r, 1).toDecimal(), c.value(r, 2).toDecimal(), c.value(r, 3).toDecimal(),
                                             c.value(r, 4).toDecimal()};
        return out;
    }
    // Debits and credits per line account of one line table.
    std::map<QString, std::pair<Decimal, Decimal>> lineSums(const QString& table) {
        Cursor c;
        EXPECT_TRUE(conn().exec(QStringLiteral("SELECT ccuentacon, ctipomovim, nmontomovi FROM %1").arg(table), {}, &c));
        std::map<QString, std::pair<Decimal, Decimal>> out;
        for (int r = 0; r < c.rowCount(); ++r) {
            auto& s = out[c.value(r, 0).toString()];
            (c.value(r, 1).toString() == QLatin1String("DB") ? s.first : s.second) += c.value(r, 2).toDecimal();
        }
        return out;
    }

    // The ledger check. Every entry balances within its line table and its lines sit in
    // the table of its status; every line account is a posting account of the chart; every
    // account's month figures equal the posted lines (codesgaplic) of it and its
    // descendants, and its previous balances the lines in history (codesghist). The
    // result account's line of parents holds the result of the closed months instead: with
    // `resultSoFar`, the net credit of income less expenses and costs over the history.
    void expectLedgerSound(bool resultSoFar = true) {
        for (const char* table : {"codesgnoapli", "codesgaplic", "codesghist"}) {
            SCOPED_TRACE(table);
            Cursor c;
            ASSERT_TRUE(conn().exec(QStringLiteral("SELECT ctipasient, cnumasient, ctipomovim, nmontomovi FROM %1")
                                        .arg(QLatin1String(table)), {}, &c));
            std::map<std::pair<QString, QString>, Decimal> balance;
            Decimal debits, credits;
            for (int r = 0; r < c.rowCount(); ++r) {
                const bool debit = c.value(r, 2).toString() == QLatin1String("DB");
                const Decimal amount = c.value(r, 3).toDecimal();
                (debit ? debits : credits) += amount;
                balance[{c.value(r, 0).toString(), c.value(r, 1).toString()}] += debit ? amount : -amount;
            }
            EXPECT_EQ(debits, credits) << debits.toString().toStdString() << " / " << credits.toString().toStdString();
            for (const auto& [key, b] : balance)
                EXPECT_TRUE(b.isZero()) << key.first.toStdString() << " " << key.second.toStdString() << " " << b.toString().toStdString();
            const QString status = JournalEntryWriter::lineTable(QStringLiteral("N")) == QLatin1String(table) ? "N"
                                 : JournalEntryWriter::lineTable(QStringLiteral("A")) == QLatin1String(table) ? "A" : "H";
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 l JOIN coasientos h ON h.ctipasient = l.ctipasient"
                                           " AND h.cnumasient = l.cnumasient WHERE h.cstatusasi <> ?")
                                .arg(QLatin1String(table)),
                            {status}),
                      0);
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 l LEFT JOIN cocatalogo a ON a.ccuentacon = l.ccuentacon"
                                           " WHERE a.ccuentacon IS NULL OR a.cauxiliarc <> 'S'")
                                .arg(QLatin1String(table))),
                      0);
        }

        const auto posted = lineSums(QStringLiteral("codesgaplic"));
        const auto history = lineSums(QStringLiteral("codesghist"));
        for (const auto& [code, f] : chart()) {
            if (kResultLine.count(code)) continue;
            Figures expected;
            for (const auto& [lineAccount, s] : posted)
                if (accountcode::isLeadingPart(code, lineAccount)) {
                    expected.debits += s.first;
                    expected.credits += s.second;
                }
            for (const auto& [lineAccount, s] : history)
                if (accountcode::isLeadingPart(code, lineAccount)) {
                    expected.previousDebits += s.first;
                    expected.previousCredits += s.second;
                }
            EXPECT_EQ(f, expected) << code.toStdString();
        }
        if (resultSoFar) {
            Decimal result;
            for (const auto& [lineAccount, s] : history) {
                const QChar letter = lineAccount.at(0);
                if (letter == u'4' || letter == u'5' || letter == u'6') result += s.second - s.first;
            }
            const auto figures = chart();
            for (const QString& code : kResultLine) {
                const Figures& f = figures.at(code);
                EXPECT_EQ(f.previousCredits + f.credits - f.previousDebits - f.debits, result) << code.toStdString();
            }
        }
    }

    // The copies of the rent entry written so far, by number.
    std::map<QString, QDate> rentCopies() {
        Cursor c;
        EXPECT_TRUE(conn().exec("SELECT cnumasient, dfechaasie, cstatusasi FROM coasientos WHERE ctipasient = '001'"
                                " AND cdescrip01 = ?", {kRentDescription}, &c));
        std::map<QString, QDate> out;
        for (int r = 0; r < c.rowCount(); ++r) out[c.value(r, 0).toString()] = c.value(r, 1).toDateTime().date();
        return out;
    }
    std::multiset<QString> linesOf(const EntryKey& k, const QString& table) {
        Cursor c;
        EXPECT_TRUE(conn().exec(QStringLiteral("SELECT ccuentacon, ctipomovim, nmontomovi FROM %1"
                                               " WHERE ctipasient = ? AND cnumasient = ?").arg(table),
                                {k.ctipasient, k.cnumasient}, &c));
        std::multiset<QString> out;
        for (int r = 0; r < c.rowCount(); ++r)
            out.insert(c.value(r, 0).toString() + u'|' + c.value(r, 1).toString() + u'|' + c.value(r, 2).toDecimal().toString());
        return out;
    }
    Decimal budget(const char* column, int month, const BudgetRow& b, const char* table = "copresup") {
        return conn().scalar(QStringLiteral("SELECT %1%2 FROM %3 WHERE ccuentacon = ? AND ccodcentro = ?")
                                 .arg(QLatin1String(column), two(month), QLatin1String(table)),
                             {b.account, b.centre}).toDecimal();
    }

    EntryKey m_rentModel;
};

// Twelve months written, posted and closed, then the fiscal closing and January of the
// next year. Each closing moves the month on and keeps the ledger sound, copies the rent
// into a new entry of the next month and carries each budget row's unspent balance into
// the next month; December carries no budget and leads to the fiscal-closing month "13".
TEST_P(LedgerYearTest, WholeYearMonthByMonthThenFiscalClosing) {
    std::map<const BudgetRow*, Decimal> carried;   // each row's balance carried so far
    std::set<QString> documents;                    // budget documents of the closings
    std::optional<BudgetInvariants> invariants;     // the budget's figures, document by document
    invariants.emplace(conn());
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE("month " + std::to_string(month));
        const QDate lastDay = QDate(2024, month, 1).addMonths(1).addDays(-1);
        const int written = writeMonth(month);
        const auto posted = postMonth();
        ASSERT_TRUE(posted.ok) << posted.message.toStdString();
        // The month's own entries and, after January, the rent copied at the last closing.
        EXPECT_EQ(posted.posted, written + (month > 1 ? 1 : 0));
        expectLedgerSound();

        const auto closed = closeMonth(lastDay);
        ASSERT_TRUE(closed.ok) << closed.text().toStdString() << closed.stepMessage.toStdString();
        EXPECT_TRUE(closed.warnings.isEmpty());
        EXPECT_EQ(text("SELECT cmesconact FROM coparametr"), month == 12 ? "13" : two(month + 1));
        // The last fiscal closing's date: a monthly closing leaves it alone.
        EXPECT_EQ(conn().scalar("SELECT dultcierre FROM coparametr").toDate(), QDate(2023, 12, 31));
        EXPECT_EQ(count("SELECT COUNT(*) FROM codesgaplic"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM cocatahist WHERE cmescierre = ?", {two(month)}), int(chart().size()));
        // Closed years after the month, its snapshot is dated by the month's last day.
        EXPECT_EQ(snapshotStamps(two(month)), (std::vector<QDateTime>{QDateTime(lastDay, QTime(0, 0))}));
        expectLedgerSound();

        // The rent: one new unposted copy dated the first of the next month, under a new
        // number, with the model's lines; none after December (its last period).
        const auto copies = rentCopies();
        ASSERT_EQ(int(copies.size()), std::min(month, 11));
        if (month <= 11) {
            const auto latest = std::find_if(copies.begin(), copies.end(),
                                             [&](const auto& c) { return c.second == lastDay.addDays(1); });
            ASSERT_NE(latest, copies.end());
            const EntryKey copy{QStringLiteral("001"), latest->first};
            EXPECT_NE(copy.cnumasient, m_rentModel.cnumasient);
            EXPECT_EQ(text("SELECT cstatusasi FROM coasientos WHERE ctipasient = ? AND cnumasient = ?",
                           {copy.ctipasient, copy.cnumasient}), "N");
            EXPECT_EQ(linesOf(copy, QStringLiteral("codesgnoapli")), linesOf(m_rentModel, QStringLiteral("codesghist")));
            EXPECT_EQ(text("SELECT cperioapli FROM coasifijos"), month < 11 ? two(month + 2) + "2024" : "122024");
            EXPECT_EQ(text("SELECT cultmesapl FROM coasifijos"), two(month + 1));
        }

        // The budget: each row's balance B = carried + budgeted - real - committed goes to
        // the month's difference and into the next month, recorded under one document.
        if (month <= 11) {
            EXPECT_EQ(text("SELECT cmespresup FROM coparametr"), two(month + 1));
            for (const BudgetRow& b : kBudget) {
                const Decimal B = carried[&b] + dec(b.budgeted) - dec(b.real) - (month % 2 == 0 ? dec(b.committedEven) : Decimal());
                carried[&b] = B;
                EXPECT_EQ(budget("nmontdif", month, b), B) << b.account;
                EXPECT_EQ(budget("nmontret", month + 1, b), B) << b.account;
            }
            Cursor docs;
            ASSERT_TRUE(conn().exec("SELECT DISTINCT cnumdocume FROM cotranpres WHERE cdetatrans = ?",
                                    {"TRASPASO DE SALDOS DE CIERRE DEL MES NUMERO: " + two(month)}, &docs));
            ASSERT_EQ(docs.rowCount(), 1);
            EXPECT_TRUE(documents.insert(docs.value(0, 0).toString()).second);
            EXPECT_EQ(count("SELECT COUNT(*) FROM cotranpres"), 4 * month);
        } else {
            EXPECT_EQ(text("SELECT cmespresup FROM coparametr"), "12");
            EXPECT_EQ(count("SELECT COUNT(*) FROM cotranpres"), 44);
            EXPECT_EQ(budget("nmontdif", 12, kBudget[0]), Decimal());
        }
        EXPECT_EQ(invariants->check().toStdString(), "");
    }
    // Income 3,084.00 less expenses 2,700.00 and costs 189.00.
    const Decimal yearResult = dec("195.00");
    {
        const Figures f = chart().at(kResult);
        EXPECT_EQ(f.previousCredits - f.previousDebits, yearResult);
    }

    // The fiscal closing: every income, expense and cost posting account reversed into the
    // surplus account, the entry posted and moved to history, the period in the next year.
    FiscalClosing closing(conn());
    const FiscalClosing::Input in = fiscalInput();
    const FiscalClosing::Plan plan = closing.prepare(in);
    ASSERT_TRUE(plan.ok) << plan.message.toStdString();
    EXPECT_EQ(plan.result, yearResult);
    EXPECT_FALSE(plan.mismatch());
    EXPECT_EQ(plan.lines.size(), 6u);
    const FiscalClosing::Result fiscal = closing.run(in, plan);
    ASSERT_TRUE(fiscal.ok) << fiscal.message.toStdString();
    EXPECT_EQ(text("SELECT cstatusasi FROM coasientos WHERE ctipasient = ? AND cnumasient = ?",
                   {fiscal.entry.ctipasient, fiscal.entry.cnumasient}), "H");
    EXPECT_EQ(linesOf(fiscal.entry, QStringLiteral("codesghist")).size(), 6u);
    EXPECT_EQ(text("SELECT cmesconact FROM coparametr"), "01");
    EXPECT_EQ(text("SELECT ciniperiod FROM coparametr"), "2025");
    EXPECT_EQ(text("SELECT cfinperiod FROM coparametr"), "2025");
    EXPECT_EQ(text("SELECT cbanmescie FROM coparametr"), "N");
    EXPECT_EQ(conn().scalar("SELECT dultcierre FROM coparametr").toDate(), QDate(2024, 12, 31));
    EXPECT_EQ(count("SELECT COUNT(*) FROM cocatahist WHERE cmescierre = '13'"), int(chart().size()));
    // The fiscal closing's snapshot: December's last day too, at its last second.
    EXPECT_EQ(snapshotStamps("13"), (std::vector<QDateTime>{QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59))}));
    for (const auto& [code, f] : chart()) {
        const QChar letter = code.at(0);
        if (letter == u'4' || letter == u'5' || letter == u'6') {
            EXPECT_EQ(f.previousDebits, f.previousCredits) << code.toStdString();
        }
    }
    {
        const Figures f = chart().at(kSurplus);
        EXPECT_EQ(f.previousCredits - f.previousDebits, yearResult);
    }
    expectLedgerSound(false);
    // The yearly budget closing: the year to history, the amounts cleared, the budget
    // month and periods into the new year.
    EXPECT_EQ(text("SELECT cmespresup FROM coparametr"), "01");
    EXPECT_EQ(count("SELECT COUNT(*) FROM copresuhist"), 2);
    for (const BudgetRow& b : kBudget) {
        EXPECT_EQ(budget("nmontdif", 11, b, "copresuhist"), carried[&b]) << b.account;
        EXPECT_EQ(budget("nmontpre", 1, b), Decimal()) << b.account;
        EXPECT_EQ(budget("nmontret", 12, b), Decimal()) << b.account;
    }
    EXPECT_EQ(text("SELECT MIN(ciniperpre) || MAX(cfinperpre) FROM copresup"), "20252025");
    EXPECT_EQ(invariants->check().toStdString(), "");
    invariants.emplace(conn());   // the new budget year

    // January of the new year: the result account starts again from the new year alone.
    const Decimal deposit = dec("700.00"), fees = dec("40.00");
    write("001", QDate(2025, 1, 8), {line(kCash, "DB", deposit), line(kSavings, "CR", deposit)});
    write("002", QDate(2025, 1, 15), {line(kCash, "DB", fees), line(kFees, "CR", fees)});
    const auto posted = postMonth();
    ASSERT_TRUE(posted.ok) << posted.message.toStdString();
    EXPECT_EQ(posted.posted, 2);
    const auto closed = closeMonth(QDate(2025, 1, 31));
    ASSERT_TRUE(closed.ok) << closed.text().toStdString() << closed.stepMessage.toStdString();
    EXPECT_EQ(text("SELECT cmesconact FROM coparametr"), "02");
    EXPECT_EQ(text("SELECT cmespresup FROM coparametr"), "02");
    EXPECT_EQ(snapshotStamps("01"), (std::vector<QDateTime>{QDateTime(QDate(2024, 1, 31), QTime(0, 0)),
                                                            QDateTime(QDate(2025, 1, 31), QTime(0, 0))}));
    EXPECT_EQ(invariants->check().toStdString(), "");
    expectLedgerSound();
    const Figures f = chart().at(kResult);
    EXPECT_EQ(f.previousCredits - f.previousDebits, fees);
}

// Two closings within one second of the server's clock, years after the months they
// close: each keeps its own chart snapshot, dated by its own month's last day.
TEST_P(LedgerYearTest, ClosingsWithinOneSecondKeepEverySnapshot) {
    for (int month = 1; month <= 2; ++month) {
        SCOPED_TRACE("month " + std::to_string(month));
        writeMonth(month);
        const auto posted = postMonth();
        ASSERT_TRUE(posted.ok) << posted.message.toStdString();
        MonthlyClosingRun::Input in;
        in.closing = QDateTime(QDate(2024, month, 1).addMonths(1).addDays(-1), QTime(0, 0));
        in.periodo = two(month);
        const auto closed = MonthlyClosingRun(conn()).run(in);
        ASSERT_TRUE(closed.ok) << closed.text().toStdString();
    }
    EXPECT_EQ(count("SELECT COUNT(DISTINCT dfechacata) FROM cocatahist"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM cocatahist WHERE cmescierre = '02'"), int(chart().size()));
    EXPECT_EQ(snapshotStamps("02"), (std::vector<QDateTime>{QDateTime(QDate(2024, 2, 29), QTime(0, 0))}));
}

}  // namespace

VELNOR_DB_TEST_SUITE(LedgerYearTest);
