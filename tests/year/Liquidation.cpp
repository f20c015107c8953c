/*
 * Prepares the parameter rows a member's liquidation reads, then drives one liquidation from load
 * to committed firm run without a user. found() has to come first, because liquidate() reads
 * asparamete, which found() fills in. One LiquidationContext passes through the load, the
 * projection and the firm run, so each stage works on what the previous one left there. Questions
 * are answered by callbacks that also log what was said, and that log becomes the error text when
 * a stage stops.
 */
#include "Liquidation.h"
#include "Cooperative.h"

#include "formas/members/liquidation/LiquidationContext.h"
#include "formas/members/liquidation/LiquidationOpening.h"
#include "formas/members/liquidation/load/LiquidationMemberLoad.h"
#include "formas/members/liquidation/posting/FirmLiquidationRun.h"
#include "formas/members/liquidation/posting/LiquidationPosting.h"
#include "services/Installation.h"

namespace year {

QString Liquidation::found() {
    // Each statement travels with its own bound values, and an empty list means it has no
    // placeholders. The UPDATEs on asparamete, decdeducci and crcodlinea have no WHERE, so they
    // change every row of those tables.
    const std::pair<const char*, Params> rows[] = {
        {"INSERT INTO cotipasien (ctipasient, cdesasien, nconsecuti, cmanconsec) VALUES ('LIQ', 'Liquidaciones', 1, 'S')", {}},
        {"INSERT INTO detipmovim (ccodmovimi, cnombretip, cdescripci, coperadora, cutilconse, nnumconsec)"
         " VALUES ('R001', 'Liquidación', 'Liquidación', '-', 'S', 1)", {}},
        {"INSERT INTO crconcepto (ccodconcep, cdetaconce, cnormaglob, nconsecnom) VALUES ('LQ', 'Liquidación', 'S', 1)", {}},
        {"UPDATE asparamete SET ccuentaliq = ?, cconcepliq = 'LQ', cmoviliqui = 'R001', ctipasient = 'LIQ', cconsliqui = '1',"
         " cprosalsob = ?, caplfecren = 'S'",
         {kLiquidations, kProduct}},
        {"UPDATE ascondlabo SET cperdesliq = 'CNPT', ccuenconta = ?, ccustofirme = 'N' WHERE ccondlabor = 'RE'", {kLiquidations}},
        {"UPDATE decdeducci SET cprioridad = '1', ccuentacoi = ?", {kInterest}},
        {"UPDATE crcodlinea SET nprioridad = 1, comiteliqu = 'N', ctipasient = 'LIQ', ccodmoneda = '001'", {}},
    };
    // Stops at the first statement that fails and adds its first 50 characters to the error,
    // enough to tell which row it was. Statements already run are not undone here.
    for (const auto& [sql, params] : rows)
        if (!m_c.exec(QString::fromUtf8(sql), params)) return m_c.lastError() + QStringLiteral(" (") + QString::fromUtf8(sql).left(50) + u')';
    // An UPDATE on an empty table succeeds without changing anything, so a row must exist before
    // the flags are set below.
    if (m_c.scalar(QStringLiteral("SELECT COUNT(*) FROM crparametr")).toInt() == 0 &&
        !m_c.exec(QStringLiteral("INSERT INTO crparametr (cfechaflex) VALUES ('S')")))
        return m_c.lastError();
    return m_c.exec(QStringLiteral("UPDATE crparametr SET cfechaflex = 'S', cgenerarpr = 'S'")) ? QString() : m_c.lastError();
}

QString Liquidation::liquidate(const QDate& day, const QString& member, const Decimal& toLoan, const QString& account,
                               qint64* request) {
    using namespace members::liquidation;
    // The callbacks hold this list by reference and append in call order, so told() can show
    // everything said up to the failing stage.
    QStringList said;
    LiquidationQuestions q;
    q.refuse = [&said](const QString& t, const QString& title, Dialogs::Icon) { said << title + u'|' + t; };
    q.notice = [&said](const QString& t) { said << t; };
    q.confirm = [&said](const QString& t, const QString&) {
        said << QStringLiteral("? ") + t;
        return true;
    };
    // A copy of confirm, so questions that default to No are also answered yes and logged in the
    // same list.
    q.confirmDefaultNo = q.confirm;
    q.askText = [](const QString&, const QString&, const QString& proposed) { return std::optional<QString>(proposed); };
    auto told = [&said](const char* step) { return QString::fromLatin1(step) + QStringLiteral(": ") + said.join(QStringLiteral(" | ")); };

    LiquidationContext ctx;
    if (!m_c.exec(QStringLiteral("SELECT * FROM asparamete"), {}, &ctx.cur_paramsocios)) return m_c.lastError();
    ctx.values.vpbc_cmonelocal = m_c.scalar(QStringLiteral("SELECT cmonelocal FROM coparametr")).toString().trimmed();
    if (!LiquidationOpening::readBankAccounts(m_c, kUser, &ctx.curctasbanc)) return QStringLiteral("the bank accounts not read");
    ctx.values.vpbc_cidasociad = member;
    if (!LiquidationMemberLoad(m_c, ctx, q, Installation::fixed({}), day, QStringLiteral(" Asociado "), kUser).validate(member).loaded)
        return told("load");
    // Ticks every savings row loaded; with no rows the loop does nothing.
    for (int i = 0; i < ctx.curdededucaso01.size(); ++i)
        ctx.curdededucaso01.edit(i, [](LiquidationProduct& r) { r.naplica = 1; });
    // Zero skips the loans altogether. Otherwise the first listed loan takes the whole amount:
    // with 40, row 0 gets nmtocancel = 40 and the other loans stay as loaded.
    if (!toLoan.isZero()) {
        if (ctx.curcrprestamo01.size() == 0) return QStringLiteral("no loan of the member listed");
        ctx.curcrprestamo01.edit(0, [&toLoan](LiquidationLoan& l) { l.nmtocancel = toLoan; });
        ctx.curcrprestamo01.leaveRow();
    }
    ctx.values.vpbn_genera = 1;
    ctx.values.vpbn_proyeccion = 1;
    PostingInputs inputs;
    inputs.user = kUser;
    inputs.cmbcuenta = account;
    inputs.chkcheque = true;
    inputs.memberName = m_c.scalar(QStringLiteral("SELECT cnombrecom FROM asmaestras WHERE cidasociad = ?"), {member}).toString();
    // The projection must succeed before the firm run, which receives the same context and a copy
    // of the same posting inputs.
    if (!LiquidationPosting(m_c, ctx, q, Installation::fixed({}), day, inputs).post()) return told("projection");
    FirmRunInputs firm;
    firm.posting = inputs;
    firm.txtaccion = QStringLiteral("AP-1");
    firm.mainCaption = QStringLiteral("Liquidación de Asociados");
    firm.time = QStringLiteral("11:00:00");
    FirmLiquidationRun run(m_c, ctx, q, Installation::fixed({}), day, firm);
    // An empty callback, so the run's voucher request produces nothing.
    run.voucher = [](const VoucherInputs&) {};
    // An earlier return leaves *request untouched. After a commit it takes the member's highest
    // ORD number, which is the new request as long as numbers rise.
    if (!run.run().committed) return told("firm run");
    *request = m_c.scalar(QStringLiteral("SELECT MAX(nnumdocume) FROM baencadocu WHERE ctipodocum = 'ORD' AND cidasociad = ?"), {member})
                   .toInt();
    return {};
}

}  // namespace year
