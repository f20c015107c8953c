// The records written among the firm run's last steps: the payroll backup, the
// policies, the liquidation number and the "LF" record.
#include "ClosingRecords.h"

#include "db/Connection.h"
#include "schema/ServerCatalog.h"
#include "schema/payroll/PayrollRecords.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

namespace members::liquidation {

namespace {

const QString kScreen = QStringLiteral("asfpliqaso");
QString s(const char* t) { return QString::fromUtf8(t); }

// The backup's columns: the payroll item's, without its alias.
QString backupColumns() {
    QStringList names;
    for (const auto& c : schema::payroll::payrollItemColumns())
        if (c.name != QLatin1String("cnombalias")) names << c.name;
    return names.join(QStringLiteral(", "));
}

QString padLeft(const QString& text, int width) { return text.trimmed().rightJustified(width, u'0'); }

// A date of the member row as a date, null when empty.
Value dateOrNull(const QDate& d) { return d.isValid() ? Value(d) : Value(); }

Value memberDate(const LiquidationContext& ctx, const char* column) {
    if (ctx.curasmaestras.isEmpty() || !ctx.curasmaestras.hasColumn(QString::fromLatin1(column))) return {};
    return dateOrNull(ctx.curasmaestras.value(0, QString::fromLatin1(column)).toDate());
}

// The digits of a reference number as a number; null when it holds anything else.
Value referenceNumber(const QString& text) {
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? Value(n) : Value();
}

}  // namespace

PayoutReference payoutReference(const LiquidationContext& ctx, bool toProduct) {
    if (toProduct)
        return {padLeft(ctx.values.vpbc_cprosalsob, 4) + u'-' + padLeft(ctx.values.vpbc_cnumsalsob, 3), s("-PR"), s("0")};
    return {ctx.values.vpbc_ctabancar, ctx.values.vpbc_tipodocum, ctx.values.vpbc_numdocume};
}

ClosingRecords::ClosingRecords(Connection& c, LiquidationContext& ctx, LiquidationQuestions questions, Installation in,
                               QDate workingDate, ClosingInputs inputs, Transaction& firmRun)
    : LiquidationStep(c, ctx, std::move(questions), std::move(in), workingDate),
      m_inputs(std::move(inputs)),
      m_firmRun(firmRun) {}

ClosingAnswer ClosingRecords::refusedOutside() const {
    return ClosingAnswer::failed(s("Los registros del cierre de la liquidación solo se escriben dentro de su transacción."));
}

ClosingAnswer ClosingRecords::engineFailure(const QString& ours, const QString& title) {
    errorlog::recordLast(kScreen, m_conn);
    return ClosingAnswer::failed(ours + u'\n' + sqlErrorMessage(m_conn), title);
}

bool ClosingRecords::write(const QString& sql, const Params& params, const QString& ours, const AheadRefused& ahead,
                           ClosingAnswer* failed) {
    if (!ahead) {
        if (m_conn.exec(sql, params)) return true;
        *failed = engineFailure(ours);
        return false;
    }
    // The check runs when the answer comes, the engine's text and the statement in hand:
    // the same log line and answer as at once. The records outlive the run's transaction.
    AheadCheck check;
    check.failed = [this, ours, ahead] {
        const ClosingAnswer a = engineFailure(ours);
        ahead(a);
        return a.message;
    };
    if (m_conn.sendAhead(sql, params, std::move(check))) return true;
    *failed = ClosingAnswer::failed(m_conn.aheadFailure());
    return false;
}

ClosingAnswer ClosingRecords::met_planiresp(const AheadRefused& ahead) {
    if (!m_firmRun.ok() || !m_conn.inTransaction()) return refusedOutside();
    const QString ours = s("Se ha generado un inconveniente al guardar los datos de las planillas del asociado,"
                           "la operación se cancelo");
    const QString columns = backupColumns();
    ClosingAnswer failed;
    if (!write(s("DELETE FROM planuenvtr WHERE cidasociad = ?"), {member()}, ours, ahead, &failed)) return failed;
    if (!write(QStringLiteral("INSERT INTO planuenvtr (%1) SELECT %1 FROM plenvitran"
                              " WHERE cidasociad = ? AND corigdeduc = 'CR' AND cstatuspla IN ('T', 'P')")
                   .arg(columns),
               {member()}, ours, ahead, &failed))
        return failed;
    if (m_ctx.switches.prp_ccuodevdes == u"S") {
        QString why;
        if (!ServerCatalog::instance().call(m_conn, s("Usp_Gen_General_RespaCreCuoDesc_Filter"),
                                            {QString(), member(), m_inputs.user, s("LQ")}, nullptr, &why)) {
            errorlog::record(kScreen, s("Usp_Gen_General_RespaCreCuoDesc_Filter"), why);
            return ClosingAnswer::failed(ours + u'\n' + why);
        }
    }
    return ClosingAnswer::done();
}

ClosingAnswer ClosingRecords::met_actupoliz() {
    if (!m_firmRun.ok() || !m_conn.inTransaction()) return refusedOutside();
    // The products' switch, and with it the year close the "LF" record takes later in the
    // run: two one-row parameter tables, one statement.
    Cursor switchRow;
    m_yearClose.reset();
    if (!m_conn.exec(s("SELECT (SELECT cactprpoli FROM deparamgen LIMIT 1), (SELECT cfinperpre FROM coparametr LIMIT 1)"), {},
                     &switchRow))
        return engineFailure(s("Se produjo una inconsistencia al seleccionar los parámetros del producto"),
                             s("Mensaje del Sistema"));
    m_yearClose = switchRow.isEmpty() ? QString() : switchRow.value(0, 1).toString().trimmed();
    if (switchRow.isEmpty() || switchRow.value(0, 0).toString().trimmed() != u"S") return ClosingAnswer::done();
    const QString policy = s("Se produjo una inconsistencia al seleccionar información de la poliza");
    if (!m_conn.exec(s("INSERT INTO deincexcpo (cidasociad, ccodpoliza, ccoddeducc, cnumdeducc, dfechamovi, nmontopoli,"
                       " ctipomovim) SELECT cidasociad, ccodpoliza, ccoddeducc, cnumdeducc, ?, ROUND(nmontopoli, 2), 'EX'"
                       " FROM depolizsoc WHERE cidasociad = ?"),
                     {QDateTime(m_today, QTime(0, 0)), member()}))
        return engineFailure(s("No fue posible agregar el registro de la poliza"));
    if (!m_conn.exec(s("DELETE FROM depolizsoc WHERE cidasociad = ?"), {member()})) return engineFailure(policy);
    return ClosingAnswer::done();
}

ClosingAnswer ClosingRecords::claimLiquidationNumber() {
    if (!m_firmRun.ok() || !m_conn.inTransaction()) return refusedOutside();
    // Only a consecutive of digits is advanced; the row lock of the update makes a second
    // workstation wait for this run's end and then draw the next number.
    const QString digits = m_conn.isSqlite() ? s("TRIM(cconsliqui) <> '' AND TRIM(cconsliqui) NOT GLOB '*[^0-9]*'")
                                             : s("TRIM(cconsliqui) ~ '^[0-9]+$'");
    // The row comes back whole: until the commit the update holds it, so it is the row the
    // parameters' reload after the member's record would read (claimedParameters()). On
    // PostgreSQL its columns are named (quoted as the catalogue spells them): a statement
    // answering `*` is not kept prepared, and this one was parsed and planned again for
    // every member.
    QStringList columns = m_conn.isPostgres() ? m_conn.tableColumns(s("asparamete")) : QStringList();
    for (QString& c : columns) c = u'"' + c.replace(u'"', s("\"\"")) + u'"';
    Cursor claimed;
    m_claimedParameters = Cursor();
    if (!m_conn.exec(QStringLiteral("UPDATE asparamete SET cconsliqui = CAST(CAST(TRIM(cconsliqui) AS BIGINT) + 1 AS VARCHAR(10))"
                                    " WHERE %1 RETURNING %2")
                         .arg(digits, columns.isEmpty() ? s("*") : columns.join(s(", "))),
                     {}, &claimed))
        return engineFailure(s("No se pudo tomar el consecutivo de liquidaciones de los parámetros de asociados."));
    if (claimed.isEmpty()) {
        const QString stored = m_conn.scalar(s("SELECT cconsliqui FROM asparamete")).toString().trimmed();
        return ClosingAnswer::failed(
            QStringLiteral("El consecutivo de liquidaciones de los parámetros de asociados (\"%1\") no es un número.").arg(stored));
    }
    const qint64 next = claimed.value(0, s("cconsliqui")).toString().trimmed().toLongLong();
    m_ctx.values.vpbc_cconsectut = QString::number(next - 1);
    m_claimedParameters = std::move(claimed);
    return ClosingAnswer::done();
}

ClosingAnswer ClosingRecords::met_actualizaascopaliqu(const LiquidationRecordValues& v, const AheadRefused& ahead) {
    if (!m_firmRun.ok() || !m_conn.inTransaction()) return refusedOutside();
    const QString ours = s("No se pudo guardar el registro de la liquidación del asociado.");
    const PayoutReference ref = payoutReference(m_ctx, m_inputs.chkproducto);
    const QTime time = QTime::fromString(m_inputs.time, QStringLiteral("HH:mm:ss"));
    const Value reversal = v.reversalDate.isValid() ? Value(v.reversalDate) : Value();
    ClosingAnswer failed;
    if (!write(s("INSERT INTO ascopaliqu (cidasociad, cconsectut, dfechacrea, cstaliquid, canocierp, nmontoliq, ccodcon1,"
                 " ccodcon2, creversada, dfechareve, dfechainga, dfechaingc, dfechasali, dfecharenu, ccodigousu,"
                 " cctabancar, ctipodocum, nnumdocume) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {member(), referenceNumber(v.consecutive), QDateTime(v.created, QTime(0, 0)), v.status,
                v.yearClose.trimmed(), v.amount.rounded(2), v.conditionBefore, v.conditionAfter, v.reversed, reversal,
                memberDate(m_ctx, "dfechainga"), memberDate(m_ctx, "dfechaingc"),
                QDateTime(m_today, time.isValid() ? time : QTime(0, 0)), memberDate(m_ctx, "dfecharenu"),
                m_inputs.user, ref.account, ref.type, referenceNumber(ref.number)},
               ours, ahead, &failed))
        return failed;
    if (m_ctx.switches.prp_registrarcargos) {
        QString why;
        const QString name = s("USP_PROD_UPD_AsignaLiquidBitacoraCargosCobradosFactur");
        if (!ServerCatalog::instance().call(m_conn, name, {member(), v.consecutive}, nullptr, &why)) {
            errorlog::record(kScreen, name, why);
            return ClosingAnswer::failed(s("No se pudieron asignar a la liquidación los cargos cobrados.") + u'\n' + why);
        }
    }
    return ClosingAnswer::done();
}

void ClosingRecords::recordedCall(const QString& procedure, const Params& args, const QString& what) {
    Transaction savepoint(m_conn);
    Cursor answer;
    QString why;
    if (!savepoint.ok() || !ServerCatalog::instance().call(m_conn, procedure, args, &answer, &why)) {
        errorlog::record(kScreen, procedure, why);
        m_notices.push_back({what + u'\n' + why, s("Mensaje del sistema")});
        return;
    }
    if (!answer.isEmpty() && answer.hasColumn(s("cprodujoin")) &&
        answer.value(0, s("cprodujoin")).toString().trimmed() == u"S") {
        m_notices.push_back({answer.value(0, s("cmensajeus")).toString(), s("Mensaje del sistema")});
        return;
    }
    savepoint.commit();
}

}  // namespace members::liquidation
