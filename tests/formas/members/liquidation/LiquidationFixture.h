#pragma once
// A small installation for the liquidation screen: the bank 01 (the default bank) with
// the accounts 100-1 and 100-2, the local currency CRC, three product movement types
// (two deposits, one withdrawal), the payroll parameter credoninte "S" and the member
// parameters row. Routines registered by a test are removed after it.
#include "../MembersTestSupport.h"

#include "schema/ServerCatalog.h"
#include "services/GlobalState.h"

#include <QStringList>

class LiquidationTest : public MembersTest {
protected:
    QStringList registered;

    void SetUp() override {
        MembersTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        seed();
    }
    void TearDown() override {
        for (const QString& r : registered) ServerCatalog::instance().remove(r);
        globalsForUpdate().velnor.pcodigocliente.clear();
        MembersTest::TearDown();
    }

    static void client(const char* code) { globalsForUpdate().velnor.pcodigocliente = QString::fromLatin1(code); }

    // A routine's answer: one row (column, value), or no row when it is empty.
    static void answer(Cursor* out, const std::vector<std::pair<QString, Value>>& row) {
        if (!out) return;
        QStringList columns;
        Cursor::Row values;
        for (const auto& [c, v] : row) {
            columns << c;
            values.push_back(v);
        }
        *out = Cursor(columns);
        if (!row.empty()) out->append(values);
    }
    // A procedure or function the test's database holds, answering `row` (column, value).
    void provide(const QString& name, const std::vector<std::pair<QString, Value>>& row = {}, bool function = false) {
        ServerRoutine r = [row](const ServerCall& call) {
            answer(call.out, row);
            return true;
        };
        if (function) ServerCatalog::instance().addFunction(name, r);
        else ServerCatalog::instance().addProcedure(name, r);
        registered << name;
    }
    void provideAll(const QStringList& names) {
        for (const QString& n : names) provide(n);
    }

    void seed() {
        insert(QStringLiteral("bainstbanc"), {{"ccodibanca", "01"}, {"cnombbanca", "Banco Central"}, {"cescogeban", "S"}});
        insert(QStringLiteral("bactasbanc"), {{"cctabancar", "100-2"}, {"ccodibanca", "01"}, {"ccuentacon", "1010"},
                                              {"nsaldactu", Decimal(5000)}, {"nconseccks", 7}});
        insert(QStringLiteral("bactasbanc"), {{"cctabancar", "100-1"}, {"ccodibanca", "01"}, {"ccuentacon", "1011"}});
        if (conn().scalar(QStringLiteral("SELECT COUNT(*) FROM coparametr")).toInt() == 0) {
            ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO coparametr (cmonelocal) VALUES ('CRC ')")));
        }
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE coparametr SET cmonelocal = 'CRC '")));
        insert(QStringLiteral("detipmovim"), {{"ccodmovimi", "D002"}, {"cnombretip", "Sobrante"}, {"coperadora", "+"}});
        insert(QStringLiteral("detipmovim"), {{"ccodmovimi", "D001"}, {"cnombretip", "Aporte"}, {"coperadora", "+"}});
        insert(QStringLiteral("detipmovim"), {{"ccodmovimi", "R001"}, {"cnombretip", "Retiro"}, {"coperadora", "-"}});
        if (conn().scalar(QStringLiteral("SELECT COUNT(*) FROM plparametr")).toInt() == 0) {
            ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO plparametr (credoninte) VALUES ('S')")));
        }
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE plparametr SET credoninte = 'S'")));
        if (conn().scalar(QStringLiteral("SELECT COUNT(*) FROM asparamete")).toInt() == 0) {
            ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO asparamete (crutasalid) VALUES ('')")));
        }
    }
};
