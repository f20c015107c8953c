// The kept rows of the item steps written by ItemBatch: rows of both kinds of item (with
// and without carregload) and charge rows, more than one statement's worth, come back in
// the order they were added with every column of their own and of the run's; a change
// of the run's shared values between rows is kept row by row; an amount beyond the bound
// is refused without keeping anything.
#include "ItemsFixture.h"

#include "formas/payroll/run/ItemBatch.h"

namespace {

using namespace payroll::run;
using itemstest::dec;

class ItemBatchTest : public itemstest::ItemsTest {
protected:
    // The k-th item of a batch: its own values tell it apart from every other.
    static NewItem item(int k) {
        NewItem i;
        i.member = QStringLiteral("M%1").arg(k, 3, 10, QLatin1Char('0'));
        i.debtor = k % 5 == 0 ? QStringLiteral("D%1").arg(k) : QString();
        i.kind = k % 3 ? QStringLiteral("CR") : QStringLiteral("PR");
        i.operation = k % 3 ? QStringLiteral("OP%1").arg(k) : QString();
        i.line = k % 3 ? QStringLiteral("L1") : QString();
        i.generic = k % 3 ? QStringLiteral("L1") : QStringLiteral("0001");
        i.product = k % 3 ? QString() : QStringLiteral("0001");
        i.instance = k % 3 ? QString() : QString::number(k);
        i.amortisation = Decimal(k) + dec("0.005");
        i.interest = Decimal(k % 7);
        i.policy = dec("0.10");
        i.charges = Decimal(k % 4);
        i.total = i.amortisation + i.interest + i.policy + i.charges;
        i.applies = k % 2 ? QStringLiteral("S") : QStringLiteral("N");
        i.sent = k % 4 ? QStringLiteral("S") : QStringLiteral("N");
        i.action = k % 6 == 1 ? QStringLiteral("G%1").arg(k % 10) : QString();
        i.movement = QStringLiteral("C001");
        i.interestTotal = Decimal(k % 7);
        if (k % 3) i.periodStart = i.periodEnd = itemstest::kCut.addDays(-k);
        // Runs of items with carregload and without it, of different lengths.
        if ((k / 10) % 3 != 2) i.arrangement = k % 8 ? QStringLiteral("N") : QStringLiteral("S");
        i.status = k % 9 ? QStringLiteral("T") : QStringLiteral("A");
        return i;
    }
    // The line the item reads back as (itemsWritten(), blanks trimmed), worked out from the item.
    QString expected(const NewItem& i, const QDate& cut) const {
        const QString total = i.total.rounded(2).toString(2);
        const QString start = i.periodStart.isValid() ? i.periodStart.toString(QStringLiteral("dd/MM/yyyy")) : QString();
        const QString end = i.periodEnd.isValid() ? i.periodEnd.toString(QStringLiteral("dd/MM/yyyy")) : QString();
        return QStringList{i.member, s.vlocinsti, s.vloccodplanilla, i.generic, cut.toString(QStringLiteral("dd/MM/yyyy")),
                           i.product, i.instance, i.operation, i.line,
                           s.today.toString(QStringLiteral("dd/MM/yyyy")), total, QStringLiteral("0.00"), total,
                           i.movement, QString(), QStringLiteral("T"), i.kind, i.status, s.user, i.action,
                           i.charges.rounded(2).toString(2), QStringLiteral("0.00"), i.interest.rounded(2).toString(2),
                           i.policy.rounded(2).toString(2), i.amortisation.rounded(2).toString(2), i.applies,
                           i.debtor.isEmpty() ? i.member : i.debtor, i.sent, i.interestTotal.rounded(2).toString(2),
                           start, end, i.arrangement.value_or(QStringLiteral("N"))}
            .join(u'|');
    }
    // The order rows were written in: the row's number on SQLite, its place in a table
    // only ever inserted into on PostgreSQL.
    QString inOrder() { return conn().isSqlite() ? QStringLiteral(" ORDER BY rowid") : QStringLiteral(" ORDER BY ctid"); }
    QString itemsWritten() {
        return rows(QStringLiteral(
            "SELECT cidasociad, cinstuasoc, ctipoplani, ccodigener, dfechacort, ccoddeducc, cnumdeducc, cnumoperac,"
            " ccodigolin, dfechamovi, ncuotareal, ncuotapaga, nsaldoactu, ctipomovim, casientoco, corigaplic, corigdeduc,"
            " cstatuspla, cidusuario, ccodigoges, nmtocargos, nmtomorato, nmtointere, nmtopoliza, nmtoamorti, caplicareg,"
            " ciddeudorf, cenviaplan, nmtointeto, dfecinicor, dfecultcal, carregload FROM plenvitran") + inOrder());
    }
};

TEST_P(ItemBatchTest, RowsComeBackInOrderWithTheirOwnAndTheRunsValues) {
    // Two full statements' worth and a part of one, for items and for charge rows; the
    // cut-off moves for the last rows (a new group with its own shared values).
    const int n = 2 * ItemBatch::kRowsPerInsert + 11;
    ItemBatch batch;
    QStringList items, charges;
    QString error;
    for (int k = 0; k < n; ++k) {
        if (k == n - 5) s.vlodfecha_corte = itemstest::kCut.addDays(-1);
        const NewItem i = item(k);
        ASSERT_TRUE(batch.addItem(s, i, &error)) << error.toStdString();
        items << expected(i, s.vlodfecha_corte);
        const QString code = QStringLiteral("%1").arg(k % 9, 4, 10, QLatin1Char('0'));
        const Decimal amount = Decimal(k) / Decimal(8);
        ASSERT_TRUE(batch.addCharge(s, i.member, i.kind, i.generic, i.operation, code, amount, &error)) << error.toStdString();
        charges << QStringList{i.member, s.vlocinsti, s.vloccodplanilla, s.vlodfecha_corte.toString(QStringLiteral("dd/MM/yyyy")),
                               code, i.kind, amount.rounded(2).toString(2), amount.rounded(2).toString(2), i.operation,
                               i.generic}
                       .join(u'|');
    }
    EXPECT_EQ(batch.size(), size_t(2 * n));
    ASSERT_TRUE(batch.flush(conn(), &error)) << error.toStdString();
    EXPECT_TRUE(batch.isEmpty());
    EXPECT_EQ(itemsWritten(), items.join(u'\n'));
    EXPECT_EQ(rows(QStringLiteral("SELECT cidasociad, cinstuasoc, ctipoplani, dfechacort, ccodigocar, corigdeduc, nmtocargos,"
                                  " nsaldocarg, cnumoperac, ccodigener FROM plcargospc") + inOrder()),
              charges.join(u'\n'));
    // The batch serves again after a flush.
    ASSERT_TRUE(batch.addItem(s, item(1), &error)) << error.toStdString();
    ASSERT_TRUE(batch.flush(conn(), &error)) << error.toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM plenvitran")), QString::number(n + 1));
}

TEST_P(ItemBatchTest, AmountBeyondTheBoundIsRefusedAndNotKept) {
    ItemBatch batch;
    QString error;
    ASSERT_TRUE(batch.addItem(s, item(1), &error));
    NewItem large = item(2);
    large.charges = dec("1000000000");
    large.total = large.total + large.charges;
    EXPECT_FALSE(batch.addItem(s, large, &error));
    EXPECT_EQ(error, QStringLiteral("El monto 1000000000.00 excede el máximo que admite la planilla (999,999,999.99)."));
    error.clear();
    EXPECT_FALSE(batch.addCharge(s, QStringLiteral("M001"), QStringLiteral("PR"), QStringLiteral("0001"), QString(),
                                 QStringLiteral("0001"), dec("-999999999.995"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(batch.size(), size_t(1));
    ASSERT_TRUE(batch.flush(conn(), &error)) << error.toStdString();
    EXPECT_EQ(itemsWritten(), expected(item(1), s.vlodfecha_corte));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM plcargospc")), QStringLiteral("0"));
}

VELNOR_DB_TEST_SUITE(ItemBatchTest);

}  // namespace
