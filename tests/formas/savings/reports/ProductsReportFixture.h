#pragma once
// A small book of members' products for the products-per-member report: two currencies,
// members with and without their catalogue rows, an instance whose member row is gone,
// one closed period with a member snapshot of its day.
#include "ScriptedDialogs.h"
#include "TestDb.h"

#include "formas/savings/reports/ProductsPerMemberQuery.h"
#include "reports/ReportEngine.h"
#include "reports/ReportTestSupport.h"

#include <QSet>

class ProductsReportTest : public DbTest {
protected:
    ScriptedDialogs dialogs;

    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        setLocalCurrency(QStringLiteral("001"));
        run("DELETE FROM comoneda WHERE ccodmoneda IN ('001', '002')");
        run("INSERT INTO comoneda (ccodmoneda, cdescmoned) VALUES ('001', 'COLONES'), ('002', 'DOLARES')");
        run("INSERT INTO decdeducci (ccoddeducc, cdesdeducc, ccodmoneda, cutilcuota, cgrupdeduc) VALUES"
            " ('P1', 'AHORRO', '001', 'S', 'G1'), ('P2', 'DOLARES', '002', 'N', 'G2')");
        run("INSERT INTO ascondasoc (ccondasoci, cnombconda) VALUES ('01', 'ACTIVO')");
        run("INSERT INTO asinttrab (cinstasoc, cnombinsti) VALUES ('E1', 'PATRONO UNO')");
        run("INSERT INTO asdivision (cidivision, cnombdivis) VALUES ('V1', 'DIVISION')");
        run("INSERT INTO asdepartam (cinstdepto, cnombdepto) VALUES ('D1', 'CENTRAL')");
        // M1 complete; M2 without a division; M3 with a condition the catalogue lacks and
        // no employer; X1's member row is gone.
        member("M1", "ANA", "01", "E1", "V1");
        member("M2", "BETO", "01", "E1", "");
        member("M3", "CARLA", "99", "", "V1");
        for (const char* m : {"M1", "M2", "M3", "X1"}) instance(m, "P1", "1", 100, 10, 0, 5);
        instance("M1", "P2", "1", 50, 1, 2, 0);
    }

    void run(const char* sql, const Params& p = {}) {
        ASSERT_TRUE(conn().exec(QString::fromUtf8(sql), p)) << conn().lastError().toStdString() << "\n" << sql;
    }
    void member(const char* id, const char* name, const char* condition, const char* employer, const char* division) {
        run("INSERT INTO asmaestras (cidasociad, cnombreaso, ccedulasoc, ccondasoci, cinstuasoc, cidivision, cinstdepto)"
            " VALUES (?, ?, ?, ?, ?, ?, 'D1')",
            {QString(id), QString(name), QStringLiteral("C") + id, QString(condition), QString(employer),
             QString(division)});
    }
    void instance(const char* id, const char* product, const char* number, int principal, int interest, int percent,
                  int quota, const char* table = "dededucaso", const Params& extra = {}) {
        const QString sql = QStringLiteral("INSERT INTO %1 (%2cidasociad, ccoddeducc, cnumdeducc, nmtoprinci, nmtointere,"
                                           " nmtoporcen, nmtocuotas, dfechainic, dfecactman) VALUES (%3?, ?, ?, ?, ?, ?,"
                                           " ?, ?, ?)")
                                .arg(QString::fromUtf8(table), extra.empty() ? QString() : QStringLiteral("dpercierre, "),
                                     extra.empty() ? QString() : QStringLiteral("?, "));
        Params p = extra;
        p.insert(p.end(), {QString(id), QString(product), QString(number), Decimal(principal), Decimal(interest),
                           Decimal(percent), Decimal(quota), QDate(2023, 1, 2), QDateTime(QDate(2024, 1, 15), QTime(9, 0))});
        ASSERT_TRUE(conn().exec(sql, p)) << conn().lastError().toStdString();
    }

    savingsreports::ProductsPerMemberOptions options() {
        savingsreports::ProductsPerMemberOptions o;
        o.today = QDate(2024, 6, 3);
        o.allCurrencies = true;
        o.user = QStringLiteral("ADMIN");
        return o;
    }
    // The statement of getcampos for the options and the client.
    std::optional<savingsreports::ProductsStatement> build(const savingsreports::ProductsPerMemberOptions& o,
                                                           const QString& client = {}) {
        DialogsInstaller installed(dialogs);
        savingsreports::ProductsPerMemberQuery q(conn(), Installation::fixed(client), dialogs);
        return q.getcampos(o);
    }
    // The statement's rows printed with its layout to `pdf`, the text read back with its
    // blanks run together.
    QString print(const savingsreports::ProductsStatement& st, const QString& pdf) {
        ReportVariables vars;
        vars.set(QStringLiteral("vlcc_dfecharep"), st.heading);
        QString why;
        if (!renderToPdf(st.layout, rowsOf(st), vars, pdf, &why)) return QStringLiteral("<not printed: ") + why + u'>';
        return reporttest::pdfText(pdf).simplified();
    }
    // The statement's rows.
    Cursor rowsOf(const savingsreports::ProductsStatement& st) {
        Cursor c;
        EXPECT_TRUE(conn().exec(st.sql, st.params, &c)) << conn().lastError().toStdString() << "\n" << st.sql.toStdString();
        return c;
    }
    // A column of the rows, sorted, joined by blanks.
    static QString column(const Cursor& c, const char* name) {
        QStringList out;
        for (int r = 0; r < c.rowCount(); ++r) out << c.value(r, QString::fromUtf8(name)).toString().trimmed();
        out.sort();
        return out.join(u' ');
    }
};
