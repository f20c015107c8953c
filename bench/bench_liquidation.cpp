// A day of firm liquidations as the liquidation screen runs them: each resigned member
// loaded (the member box's validation), his products ticked, the projection posted and
// the firm run applied to a ledger account (FirmLiquidationRun: the member "L", the "LF"
// record, every product paid out with its movement, the journal entry). Times the load,
// the projection and the firm run per member and counts the statements of each, so the
// count can be seen to follow the member's products, not their movements.
//
// 200 members (--members N) of 40 products each. Runs on SQLite (a temporary file) and,
// when VELNOR_TEST_PG or argv[1] holds a URI, on PostgreSQL (a private schema).
//
// Usage: bench_liquidation [postgresql://...] [--members N] [--rounds R]
#include "BenchDb.h"
#include "formas/members/liquidation/load/LiquidationMemberLoad.h"
#include "formas/members/liquidation/posting/FirmLiquidationRun.h"
#include "formas/members/liquidation/posting/LiquidationPosting.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using benchdb::check;
using benchdb::die;
using namespace members::liquidation;

constexpr int kProducts = 40;
const QDate kToday(2026, 12, 30);

QString memberId(int i) { return QStringLiteral("L%1").arg(i, 6, 10, QChar(u'0')); }
QString productCode(int p) { return QStringLiteral("%1").arg(p + 1, 4, 10, QChar(u'0')); }

void exec(Connection& c, const QString& sql) { check(c.exec(sql), c, qPrintable(sql)); }

void insertAll(Connection& c, const QString& table, const QStringList& columns, const std::vector<Params>& rows) {
    QString error;
    if (!c.insertRows(table, columns, rows, &error)) die(table + QStringLiteral(": ") + error);
}

void writeData(Connection& c, int members) {
    exec(c, QStringLiteral("INSERT INTO bainstbanc (ccodibanca, cnombbanca, cescogeban) VALUES ('01', 'Banco', 'S')"));
    exec(c, QStringLiteral("INSERT INTO bactasbanc (cctabancar, ccodibanca, ccuentacon) VALUES ('100-2', '01', '1010')"));
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM coparametr")).toInt() == 0)
        exec(c, QStringLiteral("INSERT INTO coparametr (cmonelocal) VALUES ('CRC')"));
    exec(c, QStringLiteral("UPDATE coparametr SET cmonelocal = 'CRC'"));
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM plparametr")).toInt() == 0)
        exec(c, QStringLiteral("INSERT INTO plparametr (credoninte) VALUES ('S')"));
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM asparamete")).toInt() == 0)
        exec(c, QStringLiteral("INSERT INTO asparamete (crutasalid) VALUES ('')"));
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM crparametr")).toInt() == 0)
        exec(c, QStringLiteral("INSERT INTO crparametr (cfechaflex) VALUES ('S')"));
    exec(c, QStringLiteral("UPDATE asparamete SET ccuentaliq = '2200', cconcepliq = 'LQ', cmoviliqui = 'R001', ctipasient = 'LIQ',"
                           " cconsliqui = '1', cprosalsob = '0001', caplantran = 'S', caplfecren = 'S', cmovicusor = 'R001',"
                           " cmovicusde = 'D001'"));
    exec(c, QStringLiteral("INSERT INTO detipmovim (ccodmovimi, cnombretip, coperadora, cutilconse, nnumconsec)"
                           " VALUES ('R001', 'Retiro', '-', 'S', 10)"));
    exec(c, QStringLiteral("INSERT INTO detipmovim (ccodmovimi, cnombretip, coperadora) VALUES ('D001', 'Aporte', '+')"));
    exec(c, QStringLiteral("INSERT INTO cotipasien (ctipasient, cdesasien, nconsecuti) VALUES ('LIQ', 'Liquidaciones', 1)"));
    exec(c, QStringLiteral("INSERT INTO astipoplan (ctipoplani, cnombtipop, nnumerdias) VALUES ('01', 'Mensual', 30)"));
    exec(c, QStringLiteral("INSERT INTO ascondlabo (ccondlabor, cnombcondl, ccustofirme, cperdesliq, ccuenconta)"
                           " VALUES ('01', 'Renuncia', 'N', 'CNPT', '2300')"));
    exec(c, QStringLiteral("INSERT INTO asinttrab (cinstasoc, cnombinsti, ccuentacon) VALUES ('I1', 'Empresa', '2100')"));
    exec(c, QStringLiteral("INSERT INTO cocatalogo (ccuentacon, cdescripci, ccodmoneda) VALUES ('2200', 'Liquidaciones', 'CRC')"));
    std::vector<Params> products, people, instances;
    for (int p = 0; p < kProducts; ++p)
        products.push_back({productCode(p), QStringLiteral("Producto %1").arg(p), QStringLiteral("1"), QStringLiteral("CRC"),
                            QStringLiteral("N"), QStringLiteral("2") + productCode(p), QStringLiteral("5") + productCode(p)});
    insertAll(c, QStringLiteral("decdeducci"),
              {QStringLiteral("ccoddeducc"), QStringLiteral("cdesdeducc"), QStringLiteral("cprioridad"), QStringLiteral("ccodmoneda"),
               QStringLiteral("cnoliqinte"), QStringLiteral("ccuentacon"), QStringLiteral("ccuentacoi")},
              products);
    for (int m = 0; m < members; ++m) {
        people.push_back({memberId(m), QStringLiteral("R"), QStringLiteral("Asociado %1").arg(m), QStringLiteral("01"),
                          QStringLiteral("01"), QStringLiteral("I1")});
        for (int p = 0; p < kProducts; ++p)
            instances.push_back({memberId(m), productCode(p), QStringLiteral("001"), Decimal(100 + p), Decimal(0),
                                 QStringLiteral("0009")});
    }
    insertAll(c, QStringLiteral("asmaestras"),
              {QStringLiteral("cidasociad"), QStringLiteral("cestasocio"), QStringLiteral("cnombrecom"), QStringLiteral("ctipoplani"),
               QStringLiteral("ccondlabor"), QStringLiteral("cinstuasoc")},
              people);
    insertAll(c, QStringLiteral("dededucaso"),
              {QStringLiteral("cidasociad"), QStringLiteral("ccoddeducc"), QStringLiteral("cnumdeducc"), QStringLiteral("nmtoprinci"),
               QStringLiteral("nmtointere"), QStringLiteral("cnumepagos")},
              instances);
}

LiquidationQuestions quietQuestions() {
    LiquidationQuestions q;
    q.confirm = [](const QString&, const QString&) { return true; };
    q.confirmDefaultNo = q.confirm;
    q.notice = [](const QString&) {};
    q.refuse = [](const QString& text, const QString&, Dialogs::Icon icon) {
        if (icon != Dialogs::Icon::Information) die(QStringLiteral("refused: ") + text);
    };
    q.askText = [](const QString&, const QString&, const QString& proposed) { return std::optional<QString>(proposed); };
    return q;
}

struct Figures {
    std::vector<double> load, projection, firm;
    std::vector<qint64> statements;
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void liquidate(Connection& c, const QString& member, Figures& f) {
    LiquidationContext ctx;
    check(c.exec(QStringLiteral("SELECT * FROM asparamete"), {}, &ctx.cur_paramsocios), c, "parameters");
    ctx.values.vpbc_cmonelocal = QStringLiteral("CRC");
    ctx.values.vpbc_cidasociad = member;
    const Installation in = Installation::fixed(QString());
    QElapsedTimer t;
    c.resetStatementCount();
    t.start();
    LiquidationMemberLoad loader(c, ctx, quietQuestions(), in, kToday, QStringLiteral(" Asociado "), QStringLiteral("ANA"));
    if (!loader.validate(member).loaded) die(QStringLiteral("member not loaded: ") + member);
    f.load.push_back(t.nsecsElapsed() / 1e6);
    for (int i = 0; i < ctx.curdededucaso01.size(); ++i)
        ctx.curdededucaso01.edit(i, [](LiquidationProduct& p) { p.naplica = 1; });
    ctx.values.vpbn_genera = 4;
    ctx.values.vpbn_proyeccion = 1;
    PostingInputs inputs;
    inputs.user = QStringLiteral("ANA");
    inputs.txtccuenconta = QStringLiteral("2200");
    inputs.cmbcuenta = QStringLiteral("100-2");
    t.restart();
    LiquidationPosting projection(c, ctx, quietQuestions(), in, kToday, inputs);
    if (!projection.post()) die(QStringLiteral("projection: ") + projection.problem());
    f.projection.push_back(t.nsecsElapsed() / 1e6);
    FirmRunInputs firm;
    firm.posting = inputs;
    firm.chkctaconta = true;
    firm.time = QStringLiteral("10:00:00");
    FirmLiquidationRun run(c, ctx, quietQuestions(), in, kToday, firm);
    run.voucher = [](const VoucherInputs&) {};
    run.entryExchangeRate = [](const QString&, const QString&) { return Decimal(1); };
    t.restart();
    if (!run.run().committed) die(QStringLiteral("firm run not committed: ") + member);
    f.firm.push_back(t.nsecsElapsed() / 1e6);
    f.statements.push_back(c.statementsSent());
}

}  // namespace

int main(int argc, char** argv) {
    benchdb::g_program = "bench_liquidation";
    const benchdb::MemberArgs args = benchdb::memberArgs(argc, argv, 200, 1);
    benchdb::onBothEngines(args.pgUri, [&](const char* engine, const QString& uri) {
        auto db = benchdb::openDb(uri);
        Connection& c = *db->conn;
        globalsForUpdate().vpbn_conexionqx = &c;
        writeData(c, args.members);
        Figures f;
        for (int m = 0; m < args.members; ++m) liquidate(c, memberId(m), f);
        const qint64 liquidated = c.scalar(QStringLiteral("SELECT COUNT(*) FROM asmaestras WHERE cestasocio = 'L'")).toInt();
        if (liquidated != args.members) die(QStringLiteral("liquidated %1 of %2").arg(liquidated).arg(args.members));
        std::vector<qint64> s = f.statements;
        std::sort(s.begin(), s.end());
        std::printf("%s: %d members of %d products: median load %.2f ms, projection %.2f ms, firm run %.2f ms;"
                    " statements per liquidation (whole road) %lld..%lld\n",
                    engine, args.members, kProducts, median(f.load), median(f.projection), median(f.firm),
                    static_cast<long long>(s.front()), static_cast<long long>(s.back()));
    });
    return 0;
}
