/*
 * Seeds one loan's payroll items and charge rows, builds the settlement object under test and
 * turns what it leaves behind into short strings. SetUp writes the rows straight to the database,
 * outside any transaction of a test, so a test's own rollback returns to this state. The
 * settlement reads and fills the shared `ctx`, and the string helpers then read either `ctx`
 * (amounts, kept charges, kept items) or the tables (items, charges). A test compares both sides,
 * because a projection must fill the first without touching the second.
 */
#pragma once
// The loan OP1 of member 100 with two credit payroll items at the employer E1, payroll
// type 01: October's, pending (charges 5 with one charge row C1 of balance 5, interest 10,
// amortisation 50: 65 due) and November's, in transit (interest 8, amortisation 50: 58
// due); each item's balance is the sum of its parts. The loan's interest at liquidation is 18 unless a test says
// otherwise.
#include "LoanRecordsFixture.h"

#include "formas/members/liquidation/posting/PayrollItemsSettlement.h"

class PayrollItemsTest : public LoanRecordsTest {
protected:
    // Cut-offs carry midnight because the item rows are stored with a date and time; the charge
    // rows get only the date part.
    QDateTime october{QDate(2026, 10, 31), QTime(0, 0)};
    QDateTime november{QDate(2026, 11, 30), QTime(0, 0)};
    // Read each time the settlement asks for the loan's interest, so a test may change it even
    // after building the settlement object.
    Decimal interest{18};
    // Each refusal shown to the user, kept as title|text.
    QStringList refusals;

    void SetUp() override {
        LoanRecordsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // C1 gets its name and account 2101 here; a code without such a row, as C2 in some tests,
        // is kept with an empty account.
        insert(QStringLiteral("crcodcargo"), {{"ccodigocar", "C1"}, {"cdetacargo", "Seguro"}, {"ccuentacon", "2101"}});
        item(october, "P", 5, 10, 50);
        item(november, "T", 0, 8, 50);
        charge(october, "C1", 5);
        members::liquidation::LiquidationLoan l;
        l.cnumoperac = QStringLiteral("OP1");
        l.nsaldocred = Decimal(800);
        ctx.curcrprestamo01.append(l);
    }
    // Splits at every semicolon, so no statement may hold one inside a literal. A failing
    // statement ends this helper but not the calling test, which goes on with the failure
    // recorded.
    void execAll(const char* sql) {
        for (const QString& one : QString::fromUtf8(sql).split(u';', Qt::SkipEmptyParts))
            ASSERT_TRUE(conn().exec(one.trimmed())) << one.toStdString();
    }
    // Quota and balance both get the sum of the parts, as on an item with nothing paid yet: 5 + 10
    // + 50 gives 65.
    void item(const QDateTime& cut, const char* status, int charges, int interest, int amortisation) {
        const int due = charges + interest + amortisation;
        insert(QStringLiteral("plenvitran"),
               {{"cidasociad", "100"}, {"cinstuasoc", "E1"}, {"ctipoplani", "01"}, {"ccodigener", "L1"}, {"dfechacort", cut},
                {"cnumoperac", "OP1"}, {"ccodigolin", "L1"}, {"corigdeduc", "CR"}, {"cstatuspla", status},
                {"ncuotareal", due}, {"nsaldoactu", due}, {"nmtocargos", charges}, {"nmtointere", interest},
                {"nmtoamorti", amortisation}});
    }
    // Does not touch the item's nmtocargos: the caller has to keep the item's charges equal to the
    // sum of its charge rows. The generating code is the loan number here, while the item rows
    // carry L1.
    void charge(const QDateTime& cut, const char* code, int balance) {
        insert(QStringLiteral("plcargospc"), {{"cidasociad", "100"}, {"cinstuasoc", "E1"}, {"ctipoplani", "01"},
                                              {"dfechacort", cut.date()}, {"ccodigocar", code}, {"corigdeduc", "CR"},
                                              {"nmtocargos", balance}, {"nsaldocarg", balance}, {"cnumoperac", "OP1"},
                                              {"ccodigener", "OP1"}});
    }
    // A second loan of the member, OP2, with a pending item of 23 at `cut` and its charge
    // row C1 of 3.
    void secondLoansPendingItem(const QDateTime& cut) {
        insert(QStringLiteral("plenvitran"),
               {{"cidasociad", "100"}, {"cinstuasoc", "E1"}, {"ctipoplani", "01"}, {"ccodigener", "L1"}, {"dfechacort", cut},
                {"cnumoperac", "OP2"}, {"ccodigolin", "L1"}, {"corigdeduc", "CR"}, {"cstatuspla", "P"}, {"ncuotareal", 23},
                {"nsaldoactu", 23}, {"nmtocargos", 3}, {"nmtointere", 0}, {"nmtoamorti", 20}});
        insert(QStringLiteral("plcargospc"), {{"cidasociad", "100"}, {"cinstuasoc", "E1"}, {"ctipoplani", "01"},
                                              {"dfechacort", cut.date()}, {"ccodigocar", "C1"}, {"corigdeduc", "CR"},
                                              {"nmtocargos", 3}, {"nsaldocarg", 3}, {"cnumoperac", "OP2"}, {"ccodigener", "OP2"}});
    }
    // The guard is held by the caller and decides whether the writers may write. The interest
    // callback ignores the loan and the balance it is asked about and answers with the `interest`
    // field.
    members::liquidation::PayrollItemsSettlement settlement(members::liquidation::PostingGuard& guard, const char* client = "",
                                                            const QStringList& procedures = {}) {
        members::liquidation::LiquidationQuestions q;
        q.refuse = [this](const QString& text, const QString& title, Dialogs::Icon) { refusals << title + u'|' + text; };
        members::liquidation::PayrollItemsSettlement p(conn(), ctx, q, Installation::fixed(QString::fromLatin1(client), {}, procedures),
                                                       today, guard);
        p.loanInterest = [this](const QString&, const std::optional<Decimal>&) { return interest; };
        return p;
    }
    // In the order the cases show: charges, arrears, interest, a fourth amount that stays zero in
    // these tests, amortisation and a count of items.
    QString montos() const {
        QStringList out;
        for (const Decimal& m : ctx.values.vpbm_montos) out << m.toString(2);
        return out.join(u'/');
    }
    // Ordered by cut-off, so October comes before November; the rows of every loan are included.
    QString items() {
        return rows(QStringLiteral("plenvitran"),
                    QStringLiteral("cstatuspla, nmtocargos, nmtomorato, nmtointere, nmtopoliza, nmtoamorti, ncuotapaga, nsaldoactu"),
                    QStringLiteral("dfechacort"));
    }
    // Asks for no order, so it suits a table with one charge row; with several rows a test names
    // its own order.
    QString charges() { return rows(QStringLiteral("plcargospc"), QStringLiteral("ccodigocar, nsaldocarg, nultimpago")); }
    // Code, balance left / amount paid, account. An empty account leaves a trailing space, which
    // the expected strings must have too.
    QString keptCharges() const {
        QStringList out;
        for (const auto& c : ctx.curplcargospc01.allRows())
            out << QStringLiteral("%1 %2/%3 %4").arg(c.ccodigocar, c.nsaldocarg.toString(2), c.nultimpago.toString(2), c.ccuentacar);
        return out.join(u", ");
    }
    // Month of the cut-off, status, amount paid / balance left.
    QString keptItems() const {
        QStringList out;
        for (const auto& i : ctx.curplenvitran01.allRows())
            out << QStringLiteral("%1 %2 %3/%4").arg(i.dfechacort.date().toString(u"MM"), i.cstatuspla, i.ncuotapaga.toString(2),
                                                     i.nsaldoactu.toString(2));
        return out.join(u", ");
    }
};
