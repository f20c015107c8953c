/*
 * Prepares a database and a run state that agree with each other, so that an item step can be
 * called directly without the phases that normally come before it. SetUp builds the rows first and
 * then fills s with the same employer, type and cut-off. Derived fixtures call it before adding
 * their own members, loans or products, and read results back as text through rows().
 */
#pragma once
// One employer ("E1", payroll type "01", cut-off 31/01/2010, working date 03/02/2010)
// with its concept and movement, a credit line "L1" and a product "0001", for the item
// steps called one member at a time on the run's state.
#include "formas/payroll/run/PayrollRunState.h"
#include "formas/payroll/run/RunPhases.h"

#include "support/PayrollBuilders.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

namespace itemstest {

inline const QDate kCut(2010, 1, 31);
inline const QDate kToday(2010, 2, 3);
inline Decimal dec(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }

class ItemsTest : public DbTest {
protected:
    payroll::run::PayrollRunState s;

    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        payrollbuild::Builder b(conn());
        ASSERT_TRUE(b.payrollType("01", "Mensual", 30)) << b.error().toStdString();
        ASSERT_TRUE(b.employer("E1", "Ministerio", {{"01", kCut}})) << b.error().toStdString();
        // A second employer with the same type and cut-off, so that a step that fails to filter by
        // employer would show up.
        ASSERT_TRUE(b.employer("E2", "Hospital", {{"01", kCut}})) << b.error().toStdString();
        ASSERT_TRUE(b.line("L1", "Vivienda")) << b.error().toStdString();
        ASSERT_TRUE(b.product("0001", "Ahorro ordinario")) << b.error().toStdString();
        s.vlocinsti = QStringLiteral("E1");
        s.vloccodplanilla = QStringLiteral("01");
        s.vlodfecha_corte = kCut;
        s.vlcd_fechainicio = kCut;
        s.today = kToday;
        s.user = QStringLiteral("ANA");
        s.prp_ccodconcep = QStringLiteral("C001");
        s.prp_ccodmovimi = QStringLiteral("M001");
        s.clientCode = QStringLiteral("0001");
        // Both cursors start with their columns defined and no rows.
        s.cur_cuotxadel.reset({QStringLiteral("cnumoperac"), QStringLiteral("dfepagreal"), QStringLiteral("dfeproxabo")});
        s.curupdprod.reset(payroll::run::productItemColumns());
        reloadParameters();
    }
    // The steps read parameters from this copy in s, so a change to the table goes unseen until it
    // is loaded again.
    void reloadParameters() { ASSERT_TRUE(conn().exec(QStringLiteral("SELECT * FROM plparametr"), {}, &s.PL_Parametros)); }
    void parameters(const QString& assignments) {
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE plparametr SET ") + assignments)) << conn().lastError().toStdString();
        reloadParameters();
    }
    // A failed ASSERT here leaves only this helper; the calling test is marked as failed but goes
    // on.
    void sql(const QString& statement, const Params& p = {}) {
        ASSERT_TRUE(conn().exec(statement, p)) << conn().lastError().toStdString() << "\n" << statement.toStdString();
    }
    // The member's row as the sending phase hands it over.
    Cursor memberRow(const QString& id) {
        Cursor m;
        EXPECT_TRUE(conn().exec(QStringLiteral("SELECT ccondlabor, ccondasoci, cidasociad FROM asmaestras WHERE cidasociad = ?"),
                                {id}, &m));
        m.first();
        return m;
    }
    QString rows(const QString& query) {
        Cursor c;
        // The error is returned as text, so a comparison fails showing it and a broken query
        // cannot pass for an empty result.
        if (!conn().exec(query, {}, &c)) return QStringLiteral("failed: ") + conn().lastError();
        QStringList out;
        for (int r = 0; r < c.rowCount(); ++r) {
            QStringList cells;
            for (int k = 0; k < c.columnCount(); ++k) {
                const Value v = c.value(r, k);
                // Amounts get two decimals whichever numeric type the database returns: 510 reads
                // as 510.00. Integers such as a COUNT fall to the last branch and stay as they
                // are.
                if (v.type() == Value::Type::Decimal || v.type() == Value::Type::Double)
                    cells << v.toDecimal().toString(2);
                else if (!v.isNull() && (v.type() == Value::Type::DateTime || v.type() == Value::Type::Date ||
                                         c.columns()[k].toLower().startsWith(u'd')))
                    cells << v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
                else
                    cells << v.toString().trimmed();
            }
            out << cells.join(u'|');
        }
        return out.join(u'\n');
    }
};

}  // namespace itemstest
