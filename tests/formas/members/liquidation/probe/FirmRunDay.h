#pragma once
// One member of a day of firm liquidations, as the liquidation screen runs him with every
// question answered Yes: loaded (the member box's validation), his product 0001 ticked,
// projected and run in firm to the ledger account 2200 (pay-out kind 4). Shared by the
// kill test and the probe program it kills.
#include "db/Connection.h"
#include "formas/members/liquidation/load/LiquidationMemberLoad.h"
#include "formas/members/liquidation/posting/FirmLiquidationRun.h"
#include "formas/members/liquidation/posting/LiquidationPosting.h"

namespace firmrunday {

inline members::liquidation::LiquidationQuestions yesToAll() {
    members::liquidation::LiquidationQuestions q;
    q.confirm = [](const QString&, const QString&) { return true; };
    q.confirmDefaultNo = q.confirm;
    q.refuse = [](const QString&, const QString&, Dialogs::Icon) {};
    q.notice = [](const QString&) {};
    return q;
}

// True once the member's liquidation committed.
inline bool liquidate(Connection& c, const QString& id, const QDate& today) {
    using namespace members::liquidation;
    LiquidationContext ctx;
    if (!c.exec(QStringLiteral("SELECT * FROM asparamete"), {}, &ctx.cur_paramsocios)) return false;
    ctx.values.vpbc_cmonelocal = QStringLiteral("CRC");
    ctx.values.vpbc_cidasociad = id;
    const Installation in = Installation::fixed(QString());
    LiquidationMemberLoad loader(c, ctx, yesToAll(), in, today, QStringLiteral(" Asociado "), QStringLiteral("ANA"));
    if (!loader.validate(id).loaded) return false;
    for (int i = 0; i < ctx.curdededucaso01.size(); ++i)
        ctx.curdededucaso01.edit(i, [](LiquidationProduct& p) { p.naplica = p.ccoddeducc == u"0001" ? 1 : 0; });
    ctx.values.vpbn_genera = 4;
    ctx.values.vpbn_proyeccion = 1;
    FirmRunInputs firm;
    firm.posting.user = QStringLiteral("ANA");
    firm.posting.cmbcuenta = QStringLiteral("100-2");
    firm.posting.txtccuenconta = QStringLiteral("2200");
    firm.chkctaconta = true;
    firm.time = QStringLiteral("10:00:00");
    if (!LiquidationPosting(c, ctx, yesToAll(), in, today, firm.posting).post()) return false;
    FirmLiquidationRun run(c, ctx, yesToAll(), in, today, firm);
    run.voucher = [](const VoucherInputs&) {};
    return run.run().committed;
}

}  // namespace firmrunday
