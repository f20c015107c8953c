// The fiscal-year closing: the closing entry brings the income, expense and cost accounts
// to zero into the surplus account and is posted with the month's sound entries; the
// period, the budget year and the flags move on; refusals and failures leave the database
// as it was.
#include "Screenshots.h"
#include "ScriptedDialogs.h"
#include "TestDb.h"

#include "formas/accounting/closings/FiscalClosing.h"
#include "formas/accounting/entries/JournalEntryWriter.h"
#include "formas/accounting/closings/cofpasicie.h"
#include "schema/ServerCatalog.h"
#include "services/AccountCode.h"
#include "services/GlobalState.h"

#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <tuple>

namespace {

const QString kType = QStringLiteral("009");
const QString kSurplus = QStringLiteral("3-301-01-01");
const QString kProfitAndLoss = QStringLiteral("3-302-01-01");
const QDateTime kInDecember(QDate(2024, 12, 10), QTime(10, 0));

Decimal dec(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }

EntryLine line(const QString& account, const char* kind, const char* amount) {
    EntryLine l;
    l.ccuentacon = account;
    l.ctipomovim = QString::fromLatin1(kind);
    l.nmontomovi = dec(amount);
    return l;
}

using Line = std::tuple<QString, QString, QString>;   // account, DB/CR, amount
std::vector<Line> plain(const std::vector<EntryLine>& lines) {
    std::vector<Line> out;
    for (const EntryLine& l : lines) out.emplace_back(l.ccuentacon, l.ctipomovim, l.nmontomovi.toString());
    return out;
}

// A procedure of the installation that fails, registered for one test.
struct FailingProcedure {
    QString name;
    explicit FailingProcedure(const QString& n) : name(n) {
        ServerCatalog::instance().addProcedure(name, [](const ServerCall& call) {
            if (call.message) *call.message = QStringLiteral("falla de prueba");
            return false;
        });
    }
    ~FailingProcedure() { ServerCatalog::instance().remove(name); }
};

// Records whether a transaction was open when each message was shown.
class WatchingDialogs : public ScriptedDialogs {
public:
    explicit WatchingDialogs(Connection& c) : m_c(c) {}
    int show(const Message& m) override {
        inTransaction.push_back(m_c.inTransaction());
        return ScriptedDialogs::show(m);
    }
    std::vector<bool> inTransaction;

private:
    Connection& m_c;
};

class FiscalClosingTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        signIn(QStringLiteral("CONTA"));
        globalsForUpdate().vpbdfechahoy = QDate(2025, 1, 5);
        ASSERT_TRUE(conn().exec(
            "UPDATE coparametr SET cmascaraco = '9-999-99-99', cmesconact = '13', cmescierre = '12', ciniperiod = '2024',"
            " cfinperiod = '2024', cmespresup = '12', ctipasient = ?, ccuentauti = ?, ccuentapyg = ?, cbanmescie = 'S',"
            " ctraprepro = 'N', cactrlpres = 'N'",
            {kType, kSurplus, kProfitAndLoss}))
            << conn().lastError().toStdString();
        ASSERT_TRUE(conn().exec("INSERT INTO cotipasien (ctipasient, cdesasien, nconsecuti, cmanconsec)"
                                " VALUES ('009', 'Cierre Fiscal', 5, 'S'), ('001', 'Diario', 1, 'S')"));
        for (const char* code : {"1-101-01-01", "1-101-01-02"}) account(code, "A1");
        account("3-301-01-01", "C1");
        account("3-302-01-01", "U1");
        account("4-401-01-01", "I1");
        account("4-401-01-02", "I1");
        account("5-501-01-01", "G1");
        account("6-601-01-01", "K1");
    }
    void TearDown() override {
        globalsForUpdate().vpbc_codiopcion.clear();
        globalsForUpdate().velnor.pcodigocliente.clear();
        globalsForUpdate().velnor.ntipoperio = 1;
        DbTest::TearDown();
    }

    // A posting account of a range and the header accounts above it.
    void account(const char* code, const char* range) {
        const QString masked = QString::fromLatin1(code);
        QStringList codes = accountcode::ancestors(masked);
        codes << masked;
        for (const QString& c : codes)
            ASSERT_TRUE(conn().exec("INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc, crangocont) VALUES (?, ?, ?, ?)"
                                    " ON CONFLICT (ccuentacon) DO NOTHING",
                                    {c, QStringLiteral("Cuenta ") + c, c == masked ? "S" : "N", range}))
                << conn().lastError().toStdString();
    }
    void balance(const QString& account, const char* debits, const char* credits) {
        ASSERT_TRUE(conn().exec("UPDATE cocatalogo SET ndebmesant = ?, ncremesant = ? WHERE ccuentacon = ?",
                                {dec(debits), dec(credits), account}));
    }
    // The year of a surplus of 420.00: income 900, expenses 300, costs 180; an income
    // account whose debits equal its credits; the profit-and-loss account agreeing.
    void surplusYear() {
        balance("4-401-01-01", "100", "1000");
        balance("4-401-01-02", "50", "50");
        balance("5-501-01-01", "300", "0");
        balance("6-601-01-01", "200", "20");
        balance(kProfitAndLoss, "0", "420");
    }
    EntryKey entry(const std::vector<EntryLine>& lines, const char* mark = "S", const QDateTime& date = kInDecember) {
        NewEntry e;
        e.ctipasient = QStringLiteral("001");
        e.description = QStringLiteral("Ajuste");
        e.dfechaasie = date;
        e.dfechacrea = date;
        e.cmarcadoas = QString::fromLatin1(mark);
        e.cusuariosi = QStringLiteral("CONTA");
        e.lines = lines;
        Transaction tx(conn());
        const auto r = JournalEntryWriter(conn()).write(e);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_TRUE(tx.commit());
        return {e.ctipasient, r.number};
    }
    EntryKey soundEntry(const char* mark = "S", const QDateTime& date = kInDecember) {
        return entry({line("1-101-01-01", "DB", "10.00"), line("1-101-01-02", "CR", "10.00")}, mark, date);
    }

    FiscalClosing::Input input() {
        AccountingPeriod period;
        EXPECT_EQ(period.load(conn()), AccountingPeriod::Load::Ok);
        FiscalClosing::Input in;
        in.closing = QDateTime(QDate(2024, 12, 31), QTime(0, 0));
        in.ctipasient = kType;
        in.description = QStringLiteral("Cierre del año 2024");
        in.user = QStringLiteral("CONTA");
        in.workingDate = globals().vpbdfechahoy;
        in.ccuentauti = kSurplus;
        in.ccuentapyg = kProfitAndLoss;
        in.budget = BudgetClosing::yearInput(period.parameters());
        return in;
    }
    FiscalClosing::Result runProcess() {
        FiscalClosing closing(conn());
        const auto in = input();
        const auto plan = closing.prepare(in);
        EXPECT_TRUE(plan.ok) << plan.message.toStdString();
        return closing.run(in, plan);
    }

    QString text(const char* sql, const Params& p = {}) { return conn().scalar(QString::fromUtf8(sql), p).toString().trimmed(); }
    int count(const char* sql, const Params& p = {}) { return int(conn().scalar(QString::fromUtf8(sql), p).toInt()); }
    Decimal amount(const char* column, const QString& account) {
        return conn().scalar(QStringLiteral("SELECT %1 FROM cocatalogo WHERE ccuentacon = ?").arg(QLatin1String(column)),
                             {account}).toDecimal();
    }
    std::vector<Line> historyLines(const EntryKey& k) {
        Cursor c;
        EXPECT_TRUE(conn().exec("SELECT ccuentacon, ctipomovim, nmontomovi FROM codesghist WHERE ctipasient = ? AND cnumasient = ?",
                                {k.ctipasient, k.cnumasient}, &c));
        std::vector<Line> out;
        for (int r = 0; r < c.rowCount(); ++r)
            out.emplace_back(c.value(r, 0).toString(), c.value(r, 1).toString(), c.value(r, 2).toDecimal().toString());
        std::sort(out.begin(), out.end());
        return out;
    }

    // Opens the screen with the run right on its option.
    void allowRun() {
        ASSERT_TRUE(conn().exec("INSERT INTO gederechos (ccodigousu, ccodopcion, nnivelder) VALUES ('CONTA', '0102011', 6)"));
        globalsForUpdate().vpbc_codiopcion = QStringLiteral("0102011    ");
    }
    void press(cofpasicie& screen, const QString& description) {
        screen.findChild<QLineEdit*>(QStringLiteral("txtdescrip"))->setText(description);
        screen.findChild<QPushButton*>(QStringLiteral("botonprocesa"))->click();
    }
};

// The lines of the closing entry: range descending then account, a zero balance gives no
// line, the surplus line last; a loss debits the surplus account; nothing to close gives
// no line at all (not a lone surplus line of 0).
TEST(FiscalClosingLines, ReverseEachBalanceIntoTheSurplusAccount) {
    using B = FiscalClosing::Balance;
    struct Case {
        const char* name;
        std::vector<B> balances;
        std::vector<Line> lines;
        const char* result;
    };
    const Case cases[] = {
        {"surplus",
         {{"5-501-01-01", "G1", dec("300"), dec("0")}, {"4-401-01-01", "I1", dec("100"), dec("1000")},
          {"6-601-01-01", "K1", dec("200"), dec("20")}, {"4-401-01-02", "I1", dec("50"), dec("50")}},
         {{"6-601-01-01", "CR", "180.00"}, {"4-401-01-01", "DB", "900.00"}, {"5-501-01-01", "CR", "300.00"},
          {"3-301-01-01", "CR", "420.00"}},
         "420.00"},
        {"loss",
         {{"4-401-01-01", "I1", dec("0"), dec("100.10")}, {"5-501-01-01", "G1", dec("250.35"), dec("0.10")}},
         {{"4-401-01-01", "DB", "100.10"}, {"5-501-01-01", "CR", "250.25"}, {"3-301-01-01", "DB", "150.15"}},
         "-150.15"},
        {"only zero balances", {{"4-401-01-02", "I1", dec("50"), dec("50")}}, {}, "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Decimal r;
        const auto lines = FiscalClosing::closingLines(c.balances, kSurplus, &r);
        EXPECT_EQ(plain(lines), c.lines);
        EXPECT_EQ(r.toString(), c.result);
        EXPECT_TRUE(JournalEntryWriter::isBalanced(lines));
    }
}

// End to end through the screen: the entry closes the income, expense and cost accounts
// into the surplus account, is posted with the month's balanced entry (marked or not) and
// goes to history
// with the period; the header carries its columns; the new year starts.
TEST_P(FiscalClosingTest, ScreenClosesTheYearIntoTheSurplusAccount) {
    surplusYear();
    const EntryKey pending = soundEntry("N");   // unmarked: posted all the same
    ASSERT_TRUE(conn().exec("INSERT INTO copresup (ccuentacon, ccodcentro, ciniperpre, cfinperpre, nmontpre04)"
                            " VALUES ('5-501-01-01', '', '2024', '2024', 100)"))
        << conn().lastError().toStdString();
    allowRun();
    ScriptedDialogs dialogs;
    DialogsInstaller installed(dialogs);
    cofpasicie screen;
    ASSERT_TRUE(screen.start()) << dialogs.texts().join("|").toStdString();
    EXPECT_EQ(screen.findChild<QLineEdit*>(QStringLiteral("txtnumasien"))->text(), "5");
    EXPECT_EQ(screen.vpbd_fecasiento.date(), QDate(2024, 12, 31));
    saveScreenshot(&screen, "cofpasicie");
    press(screen, QStringLiteral("Cierre del año 2024"));
    ASSERT_EQ(dialogs.texts(), QStringList{"Proceso realizado satisfactoriamente"});
    EXPECT_EQ(dialogs.last().title, "Mensaje de Información");

    const EntryKey closing{kType, QStringLiteral("0000000005")};
    EXPECT_EQ(historyLines(closing), (std::vector<Line>{{"3-301-01-01", "CR", "420.00"}, {"4-401-01-01", "DB", "900.00"},
                                                        {"5-501-01-01", "CR", "300.00"}, {"6-601-01-01", "CR", "180.00"}}));
    // The header's columns as the closing writes them, then posted and carried to history.
    Cursor h;
    ASSERT_TRUE(conn().exec("SELECT cdescrip01, cdescrip02, dfechaasie, cstatusasi, cmarcadoas, cusuariosi, cusumodifi,"
                            " cusuaplica, dfechacrea, dfechaapli, ccodsucurs, casieforan, cautomodif FROM coasientos"
                            " WHERE ctipasient = ? AND cnumasient = ?",
                            {closing.ctipasient, closing.cnumasient}, &h));
    ASSERT_EQ(h.rowCount(), 1);
    EXPECT_EQ(h.value(0, 0).toString(), "Cierre del año 2024");
    EXPECT_EQ(h.value(0, 1).toString().trimmed(), "");
    EXPECT_EQ(h.value(0, 2).toDateTime().date(), QDate(2024, 12, 31));
    EXPECT_EQ(h.value(0, 3).toString(), "H");
    EXPECT_EQ(h.value(0, 4).toString(), "N");
    EXPECT_EQ(h.value(0, 5).toString(), "CONTA");
    EXPECT_EQ(h.value(0, 6).toString().trimmed(), "");
    EXPECT_EQ(h.value(0, 7).toString(), "CONTA");
    EXPECT_EQ(h.value(0, 8).toDateTime().date(), QDate(2025, 1, 5));
    EXPECT_TRUE(h.value(0, 9).toDateTime().isValid());
    EXPECT_FALSE(h.value(0, 10).isNull());
    EXPECT_EQ(h.value(0, 11).toString(), "N");
    EXPECT_EQ(h.value(0, 12).toString(), "N");

    // The accounts closed, the result in the surplus account.
    for (const char* a : {"4-401-01-01", "4-401-01-02", "5-501-01-01", "6-601-01-01"})
        EXPECT_EQ(amount("ndebmesant", QString::fromLatin1(a)), amount("ncremesant", QString::fromLatin1(a))) << a;
    EXPECT_EQ(amount("ncremesant", kSurplus) - amount("ndebmesant", kSurplus), dec("420"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM cocatalogo WHERE nmtodebito <> 0 OR nmtocredit <> 0"), 0);
    // The month's sound entry was posted with it, on its own amounts, though unmarked.
    EXPECT_EQ(text("SELECT cstatusasi FROM coasientos WHERE ctipasient = ? AND cnumasient = ?",
                   {pending.ctipasient, pending.cnumasient}),
              "H");
    EXPECT_EQ(amount("ndebmesant", "1-101-01-01"), dec("10"));
    // Period, counter, flags, budget year.
    EXPECT_EQ(text("SELECT cmesconact FROM coparametr"), "01");
    EXPECT_EQ(text("SELECT cfinperiod FROM coparametr"), "2025");
    EXPECT_EQ(count("SELECT nconsecuti FROM cotipasien WHERE ctipasient = '009'"), 6);
    EXPECT_EQ(text("SELECT cbanmescie FROM coparametr"), "N");
    EXPECT_EQ(conn().scalar("SELECT dultcierre FROM coparametr").toDateTime().date(), QDate(2024, 12, 31));
    EXPECT_EQ(count("SELECT COUNT(*) FROM copresuhist"), 1);
    EXPECT_EQ(text("SELECT cmespresup FROM coparametr"), "01");
    // The screen closed after the run.
    EXPECT_FALSE(screen.isVisible());
}

// The month's sound pending entries are posted with the closing entry, so the closing entry
// closes what they move as well: an income account they move that had no balance, the
// amounts they add to accounts that had one; the result and the profit-and-loss check
// include them (the entry also moves the profit-and-loss account, which then agrees), and
// no income, expense or cost account carries anything into the new year.
TEST_P(FiscalClosingTest, ClosingEntryClosesTheMonthsPendingEntriesToo) {
    account("4-401-01-03", "I1");
    surplusYear();
    balance(kProfitAndLoss, "0", "465");
    const EntryKey pending = entry({line("1-101-01-01", "DB", "60.00"), line("5-501-01-01", "DB", "20.00"),
                                    line("4-401-01-01", "CR", "30.00"), line("4-401-01-03", "CR", "50.00"),
                                    line("1-101-01-02", "DB", "15.00"), line(kProfitAndLoss, "CR", "15.00")});
    {
        FiscalClosing closing(conn());
        const auto plan = closing.prepare(input());
        ASSERT_TRUE(plan.ok) << plan.message.toStdString();
        EXPECT_EQ(plan.result, dec("480"));
        EXPECT_EQ(plan.profitAndLoss, dec("480"));
    }
    allowRun();
    ScriptedDialogs dialogs;
    DialogsInstaller installed(dialogs);
    cofpasicie screen;
    ASSERT_TRUE(screen.start()) << dialogs.texts().join("|").toStdString();
    press(screen, QStringLiteral("Cierre del año 2024"));
    ASSERT_EQ(dialogs.texts(), QStringList{"Proceso realizado satisfactoriamente"});

    EXPECT_EQ(historyLines({kType, QStringLiteral("0000000005")}),
              (std::vector<Line>{{"3-301-01-01", "CR", "480.00"}, {"4-401-01-01", "DB", "930.00"},
                                 {"4-401-01-03", "DB", "50.00"}, {"5-501-01-01", "CR", "320.00"},
                                 {"6-601-01-01", "CR", "180.00"}}));
    EXPECT_EQ(text("SELECT cstatusasi FROM coasientos WHERE ctipasient = ? AND cnumasient = ?",
                   {pending.ctipasient, pending.cnumasient}),
              "H");
    Cursor left;
    ASSERT_TRUE(conn().exec("SELECT ccuentacon FROM cocatalogo WHERE cauxiliarc = 'S' AND SUBSTR(crangocont, 1, 1) IN ('I', 'G', 'K')"
                            " AND (ndebmesant <> ncremesant OR nmtodebito <> 0 OR nmtocredit <> 0)",
                            {}, &left));
    EXPECT_EQ(left.rowCount(), 0) << (left.isEmpty() ? std::string() : left.value(0, 0).toString().toStdString());
    EXPECT_EQ(amount("ndebmesant", "4-401-01-03"), dec("50"));
    EXPECT_EQ(amount("ncremesant", kSurplus) - amount("ndebmesant", kSurplus), dec("480"));
    EXPECT_EQ(amount("ncremesant", kProfitAndLoss), dec("480"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM cocatalogo WHERE nmtodebito <> 0 OR nmtocredit <> 0"), 0);
}

// The screen refuses to open outside the fiscal-closing month or without its parameters.
TEST_P(FiscalClosingTest, ScreenRefusesToOpen) {
    struct Case { const char* name; const char* sql; const char* text; };
    const Case cases[] = {
        {"not the closing month", "UPDATE coparametr SET cmesconact = '12'",
         "No puede ingresar a la opción - No se encuentra en el mes de Cierre Fiscal (12)."},
        {"no surplus account", "UPDATE coparametr SET ccuentauti = ''", "Debe ingresar la cuenta de utilidades"},
        {"no entry type", "UPDATE coparametr SET ctipasient = '777'",
         "Se produjo una inconsistencia al seleccionar los tipos de asiento"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ASSERT_TRUE(conn().exec(QString::fromUtf8(c.sql)));
        ScriptedDialogs dialogs;
        DialogsInstaller installed(dialogs);
        cofpasicie screen;
        EXPECT_FALSE(screen.start());
        EXPECT_EQ(dialogs.last().text, QString::fromUtf8(c.text));
        EXPECT_EQ(dialogs.last().title, "Mensaje de inconsistencia");
    }
}

// An unposted entry of the closing month that is unbalanced would unbalance the ledger
// once posted: the run is refused, naming each one, before anything is written. Month
// figures left in the chart are refused too.
TEST_P(FiscalClosingTest, RefusesUnbalancedEntriesOfTheMonthAndListsThem) {
    surplusYear();
    soundEntry();
    soundEntry("N");
    const EntryKey unbalanced = entry({line("1-101-01-01", "DB", "10.00"), line("1-101-01-02", "CR", "9.99")});
    const EntryKey unbalancedUnmarked = entry({line("1-101-01-01", "DB", "10.00"), line("1-101-01-02", "CR", "9.00")}, "N");
    const QString before = testdb::snapshot(conn());
    FiscalClosing closing(conn());
    const auto plan = closing.prepare(input());
    ASSERT_FALSE(plan.ok);
    EXPECT_EQ(plan.message, QStringLiteral("Existen asientos sin aplicar en el mes de cierre que están descuadrados; el "
                                           "cierre fiscal no se puede realizar hasta corregirlos:\n"
                                           "Tipo 001 Asiento %1: descuadrado\nTipo 001 Asiento %2: descuadrado")
                                .arg(unbalanced.cnumasient, unbalancedUnmarked.cnumasient));
    // A plan taken before the entries appeared is refused inside the transaction as well.
    ASSERT_TRUE(conn().exec("UPDATE coasientos SET cstatusasi = 'X' WHERE ctipasient = '001'"));
    const auto stale = closing.prepare(input());
    ASSERT_TRUE(stale.ok) << stale.message.toStdString();
    ASSERT_TRUE(conn().exec("UPDATE coasientos SET cstatusasi = 'N' WHERE ctipasient = '001'"));
    const auto r = closing.run(input(), stale);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, plan.message);
    EXPECT_EQ(testdb::snapshot(conn()), before);

    // Through the screen: the list is shown once the run is refused, nothing is written.
    allowRun();
    ScriptedDialogs dialogs;
    DialogsInstaller installed(dialogs);
    cofpasicie screen;
    ASSERT_TRUE(screen.start()) << dialogs.texts().join("|").toStdString();
    press(screen, QStringLiteral("Cierre"));
    EXPECT_EQ(dialogs.last().text, plan.message);
    EXPECT_EQ(dialogs.last().title, "Mensaje de inconsistencia");
    EXPECT_EQ(count("SELECT COUNT(*) FROM coasientos WHERE ctipasient = '009'"), 0);
    EXPECT_EQ(text("SELECT cmesconact FROM coparametr"), "13");

    ASSERT_TRUE(conn().exec("DELETE FROM codesgnoapli"));
    ASSERT_TRUE(conn().exec("DELETE FROM coasientos"));
    ASSERT_TRUE(conn().exec("UPDATE cocatalogo SET nmtodebito = 5 WHERE ccuentacon = '1-101-01-01'"));
    EXPECT_EQ(closing.prepare(input()).message, "Existen saldos en el Mes");
}

// No income, expense or cost account to close: no entry, but the month's entries are
// posted, the period is closed and the bank flag reset; the budget year and the closing
// date are left to a closing that writes its entry.
TEST_P(FiscalClosingTest, NothingToCloseClosesThePeriodOnly) {
    balance("4-401-01-02", "50", "50");
    ASSERT_TRUE(conn().exec("UPDATE coparametr SET dultcierre = ?", {QDateTime(QDate(2023, 12, 31), QTime(0, 0))}));
    ASSERT_TRUE(conn().exec("INSERT INTO copresup (ccuentacon, ccodcentro, ciniperpre, cfinperpre, nmontpre04)"
                            " VALUES ('5-501-01-01', '', '2024', '2024', 100)"));
    const EntryKey pending = soundEntry("N");
    const auto r = runProcess();
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_TRUE(r.entry.cnumasient.isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM coasientos WHERE ctipasient = '009'"), 0);
    EXPECT_EQ(text("SELECT cstatusasi FROM coasientos WHERE ctipasient = ? AND cnumasient = ?",
                   {pending.ctipasient, pending.cnumasient}),
              "H");
    EXPECT_EQ(count("SELECT nconsecuti FROM cotipasien WHERE ctipasient = '009'"), 5);
    EXPECT_EQ(text("SELECT cmesconact FROM coparametr"), "01");
    EXPECT_EQ(text("SELECT cbanmescie FROM coparametr"), "N");
    EXPECT_EQ(conn().scalar("SELECT dultcierre FROM coparametr").toDateTime().date(), QDate(2023, 12, 31));
    EXPECT_EQ(count("SELECT COUNT(*) FROM copresuhist"), 0);
    EXPECT_EQ(text("SELECT cmespresup FROM coparametr"), "12");
}

// A pending entry of the year's last day, at its first moment or later in it, is taken
// like one of 10 December: an unbalanced one refuses the closing by name; a sound one is
// closed into the surplus (its income with the year's) and posted with the closing entry.
TEST_P(FiscalClosingTest, EntriesOfTheYearsLastDayAreClosedLikeAnyOther) {
    const QDateTime days[] = {kInDecember, QDateTime(QDate(2024, 12, 31), QTime(0, 0)),
                              QDateTime(QDate(2024, 12, 31), QTime(0, 0, 1)), QDateTime(QDate(2024, 12, 31), QTime(15, 30)),
                              QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59))};
    for (const QDateTime& day : days) {
        for (const char* mark : {"S", "N"}) {
            SCOPED_TRACE(day.toString(Qt::ISODate).toStdString() + " marked " + mark);
            TearDown();
            SetUp();
            ASSERT_FALSE(HasFatalFailure());
            surplusYear();
            balance(kProfitAndLoss, "0", "490");
            const EntryKey unbalanced =
                entry({line("1-101-01-01", "DB", "70.00"), line("4-401-01-01", "CR", "69.00")}, mark, day);
            const QString before = testdb::snapshot(conn());
            FiscalClosing closing(conn());
            const auto refused = closing.prepare(input());
            EXPECT_FALSE(refused.ok);
            EXPECT_TRUE(refused.message.endsWith(QStringLiteral("Tipo 001 Asiento %1: descuadrado").arg(unbalanced.cnumasient)))
                << refused.message.toStdString();
            EXPECT_EQ(testdb::snapshot(conn()), before);

            ASSERT_TRUE(conn().exec("UPDATE codesgnoapli SET nmontomovi = 70 WHERE ctipasient = ? AND cnumasient = ?",
                                    {unbalanced.ctipasient, unbalanced.cnumasient}));
            const auto plan = closing.prepare(input());
            ASSERT_TRUE(plan.ok) << plan.message.toStdString();
            EXPECT_EQ(plan.result, dec("490")) << "the entry's income in the year's result";
            EXPECT_FALSE(plan.mismatch());
            const auto r = closing.run(input(), plan);
            ASSERT_TRUE(r.ok) << r.message.toStdString();
            EXPECT_EQ(historyLines(r.entry),
                      (std::vector<Line>{{"3-301-01-01", "CR", "490.00"}, {"4-401-01-01", "DB", "970.00"},
                                         {"5-501-01-01", "CR", "300.00"}, {"6-601-01-01", "CR", "180.00"}}));
            EXPECT_EQ(text("SELECT cstatusasi FROM coasientos WHERE ctipasient = ? AND cnumasient = ?",
                           {unbalanced.ctipasient, unbalanced.cnumasient}),
                      "H");
            EXPECT_EQ(historyLines(unbalanced).size(), 2u) << "the entry's lines in the history";
            EXPECT_EQ(count("SELECT COUNT(*) FROM codesgnoapli"), 0);
            EXPECT_EQ(amount("ndebmesant", "4-401-01-01"), amount("ncremesant", "4-401-01-01")) << "the income account at zero";
            EXPECT_EQ(amount("ndebmesant", "1-101-01-01"), dec("70")) << "the entry's cash in the new year's balances";
            EXPECT_EQ(amount("ncremesant", kSurplus) - amount("ndebmesant", kSurplus), dec("490"));
            EXPECT_EQ(text("SELECT cmesconact FROM coparametr"), "01");
        }
    }
}

// A profit-and-loss balance that differs from the result is a warning: shown before the
// transaction begins (no row is held while the user reads it), and the year is closed.
TEST_P(FiscalClosingTest, MismatchWarnsAndGoesOn) {
    surplusYear();
    balance(kProfitAndLoss, "0", "400");
    allowRun();
    WatchingDialogs dialogs(conn());
    DialogsInstaller installed(dialogs);
    cofpasicie screen;
    ASSERT_TRUE(screen.start()) << dialogs.texts().join("|").toStdString();
    press(screen, QStringLiteral("Cierre"));
    ASSERT_EQ(dialogs.count(), 2) << dialogs.texts().join("|").toStdString();
    EXPECT_EQ(dialogs.texts()[0], FiscalClosing::mismatchText(kProfitAndLoss));
    EXPECT_EQ(dialogs.shown()[0].message.title, FiscalClosing::mismatchTitle());
    EXPECT_EQ(dialogs.shown()[0].message.buttons, Dialogs::Ok);
    EXPECT_EQ(dialogs.last().text, "Proceso realizado satisfactoriamente");
    EXPECT_EQ(dialogs.inTransaction, std::vector<bool>(size_t(dialogs.count()), false));
    EXPECT_EQ(text("SELECT cmesconact FROM coparametr"), "01");
    EXPECT_TRUE(FiscalClosing::mismatchText(kProfitAndLoss)
                    .startsWith("El saldo de la Cuenta: 3-302-01-01 de Perdidas y Ganancias         \n" + QString(50, ' ') +
                                "\nes diferente al saldo de cierre cálculado de las utilidades x Distribuir" + QString(17, ' ')));
}

// A failure after the entry was written, posted and the period closed undoes all of it;
// balances changed since the checks are refused inside the transaction.
TEST_P(FiscalClosingTest, FailureHalfWayLeavesEveryTableAsBefore) {
    surplusYear();
    soundEntry();
    const QString before = testdb::snapshot(conn());
    {
        FailingProcedure failing(QStringLiteral("Usp_Gen_Conta_ActCierreFiscal_Flter"));
        const auto r = runProcess();
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, "Se produjo una inconsistencia al realizar la actualización  del año de inicio del cierre "
                             "contable fiscal. \nEL proceso: Usp_Gen_Conta_ActCierreFiscal_Flter. Por favor verifique.");
        EXPECT_EQ(testdb::snapshot(conn()), before);
    }
    FiscalClosing closing(conn());
    const auto plan = closing.prepare(input());
    ASSERT_TRUE(plan.ok);
    balance("5-501-01-01", "310", "0");
    const QString changed = testdb::snapshot(conn());
    const auto r = closing.run(input(), plan);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.startsWith("Los saldos de las cuentas de ingresos, gastos y costos cambiaron")) << r.message.toStdString();
    EXPECT_EQ(testdb::snapshot(conn()), changed);
}

// User-defined periods: the closing date is the end of the period before the closing
// period; the year's closing period "14" is recorded open, only the entries of the closing
// day are posted with the closing entry, and the closing period is closed.
TEST_P(FiscalClosingTest, UserDefinedPeriodsRecordTheClosingPeriod) {
    globalsForUpdate().velnor.ntipoperio = 2;
    ASSERT_TRUE(conn().exec("UPDATE coparametr SET ntipoperio = 2, cmesconact = '12'"));
    ASSERT_TRUE(conn().exec("INSERT INTO coperiodos (nano) VALUES (2024)"));
    ASSERT_TRUE(conn().exec("INSERT INTO codetaperi (nano, cperiodo, cnombre, dfechainic, dfechafina) VALUES"
                            " (2024, '11', 'Diciembre', ?, ?), (2024, '12', 'Ajustes', ?, ?)",
                            {QDateTime(QDate(2024, 12, 1), QTime(0, 0)), QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)),
                             QDateTime(QDate(2024, 12, 31), QTime(0, 0)), QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59))}));
    surplusYear();
    const EntryKey onTheDay = soundEntry("S", QDateTime(QDate(2024, 12, 31), QTime(8, 0)));
    const EntryKey earlier = soundEntry("N");   // not of the closing day: neither refused nor posted
    allowRun();
    ScriptedDialogs dialogs;
    DialogsInstaller installed(dialogs);
    cofpasicie screen;
    ASSERT_TRUE(screen.start()) << dialogs.texts().join("|").toStdString();
    EXPECT_EQ(screen.vpbd_fecasiento, QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)));
    press(screen, QStringLiteral("Cierre"));
    ASSERT_EQ(dialogs.texts(), QStringList{"Proceso realizado satisfactoriamente"});
    Cursor p;
    ASSERT_TRUE(conn().exec("SELECT cnombre, dfechainic, dfechafina, ccerrado FROM codetaperi WHERE nano = 2024 AND cperiodo = '14'",
                            {}, &p));
    ASSERT_EQ(p.rowCount(), 1);
    EXPECT_EQ(p.value(0, 0).toString(), "PERIODO DE CIERRE");
    EXPECT_EQ(p.value(0, 1).toDateTime(), QDateTime(QDate(2024, 12, 31), QTime(0, 0)));
    EXPECT_EQ(p.value(0, 2).toDateTime(), QDateTime(QDate(2024, 12, 31), QTime(20, 0)));
    EXPECT_EQ(p.value(0, 3).toString(), "N");
    EXPECT_EQ(text("SELECT ccerrado FROM codetaperi WHERE nano = 2024 AND cperiodo = '12'"), "S");
    EXPECT_EQ(historyLines({kType, QStringLiteral("0000000005")}).size(), 4u);
    EXPECT_EQ(text("SELECT cstatusasi FROM coasientos WHERE ctipasient = ? AND cnumasient = ?",
                   {onTheDay.ctipasient, onTheDay.cnumasient}), "H");
    EXPECT_EQ(text("SELECT cstatusasi FROM coasientos WHERE ctipasient = ? AND cnumasient = ?",
                   {earlier.ctipasient, earlier.cnumasient}), "N");
    EXPECT_EQ(text("SELECT cmesconact FROM coparametr"), "01");
}

}  // namespace

VELNOR_DB_TEST_SUITE(FiscalClosingTest);
