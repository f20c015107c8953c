/*
 * Carries one member's resignation from the questions to the printed voucher. run first lets
 * checksPass ask and warn, which writes nothing, and then opens one transaction in which
 * met_procesa makes the writes in a fixed order. The writing helpers report failure by returning
 * false, and run alone logs it, rolls back and tells the user. The process log is the exception:
 * its savepoint lets it fail without undoing the rest. Messages go through show, which also keeps
 * the text in the result when it is given one.
 */
#include "ResignationProcess.h"

#include "ResignationVoucher.h"

#include "core/Decimal.h"
#include "db/Connection.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"
#include "services/Helpers.h"
#include "services/Probes.h"
#include "services/SqlErrors.h"
#include "schema/ServerCatalog.h"

#include <QTime>

namespace members::resignation {

namespace {
const QString kSystem = QStringLiteral("Mensaje del sistema");
const QString kProcessLog = QStringLiteral("Usp_Ins_Maestro_InsertaProcesoBitacora");

QDateTime atMidnight(const QDate& d) { return QDateTime(d, QTime(0, 0)); }
// An invalid date becomes an empty value, so the column gets NULL instead of a date that does not
// exist.
Value dateOrNull(const QDate& d) { return d.isValid() ? Value(atMidnight(d)) : Value(); }
}  // namespace

// The defaults used when the caller supplies no questions of its own. Any answer but Yes,
// including a closed dialog, counts as no. The voucher is printed over the connection of db(), not
// the one given to ResignationProcess, which is one more reason to print only after the commit.
ResignationQuestions::ResignationQuestions()
    : confirm([](const Dialogs::Message& m) { return Dialogs::current().show(m) == Dialogs::Yes; }),
      printVoucher([](const VoucherData& data) { printResignationVoucher(db(), data); }) {}

ResignationProcess::ResignationProcess(Connection& c, ResignationSwitches switches, ResignationQuestions questions)
    : m_c(c), m_switches(std::move(switches)), m_questions(std::move(questions)) {}

QString ResignationProcess::alreadyGoneMessage() {
    return QStringLiteral("El asociado ya no está activo: otro usuario lo renunció o liquidó.");
}
QString ResignationProcess::successMessage() {
    return QStringLiteral("La operación se realizó con éxito, prepare la impresora para la emisión del comprobante.");
}

// Without a result the text is only displayed. Warnings use that form so they do not pass for the
// outcome of the run.
void ResignationProcess::show(const QString& text, const QString& title, Dialogs::Icon icon, ResignationResult* r) {
    Dialogs::current().message(text, title, icon);
    if (r) r->message = text;
}

// Step 3: a warning only; a failing statement skips it.
void ResignationProcess::warnPolicies(const QString& member) {
    Cursor Cur_traeprod;
    if (!m_c.exec(QStringLiteral("SELECT ccoddeducc FROM asprodliq"), {}, &Cur_traeprod)) {
        errorlog::recordLast(screenName(), m_c);
        show(QStringLiteral("Inconsistencias presentadas en la conexión a la base de datos"), QString(), Dialogs::Icon::None);
        return;
    }
    // With no products listed there is nothing to add up, so the second query is spared.
    if (Cur_traeprod.isEmpty()) return;
    Cursor Cur_Validproductos;
    if (!m_c.exec(QStringLiteral("SELECT COALESCE(SUM(d.nmtocuotas), 0) AS principal FROM dededucaso d"
                                 " WHERE d.cidasociad = ? AND d.ccoddeducc IN (SELECT p.ccoddeducc FROM asprodliq p)"),
                  {member}, &Cur_Validproductos)) {
        errorlog::recordLast(screenName(), m_c);
        show(QStringLiteral("Inconsistencias presentadas en la conexión a la base de datos"), QString(), Dialogs::Icon::None);
        return;
    }
    // COALESCE makes the sum 0 when the member has none of these products, so only a positive
    // total warns.
    if (Cur_Validproductos.value(0, 0).toDecimal() > Decimal(0))
        show(QStringLiteral("El asociado que va a liquidar tiene pólizas activas"), QStringLiteral("Mensaje del Sistema"),
             Dialogs::Icon::Information);
}

// Step 4: a failing count stops; active certificates only warn.
bool ResignationProcess::certificatesChecked(const QString& member, ResignationResult* r) {
    Cursor count;
    if (!m_c.exec(QStringLiteral("SELECT COUNT(*) FROM ivcerdeppl WHERE cidasociad = ? AND cestinvers = 'P'"), {member},
                  &count)) {
        // Logged before the dialog, while the connection still holds the error of the count.
        errorlog::recordLast(screenName(), m_c);
        show(sqlErrorMessage(m_c), kSystem, Dialogs::Icon::Stop, r);
        return false;
    }
    if (count.value(0, 0).toInt() > 0)
        show(QStringLiteral("Existen certificados de depósito a plazo activos\rpara este Cliente/Asociado."),
             QStringLiteral("Informando"), Dialogs::Icon::Information);
    return true;
}

// False stops the run before anything is written. When the user is the one who declines, the
// result's message stays empty, since no failure was shown; the certificate count and the missing
// labour condition do leave a text.
bool ResignationProcess::checksPass(const ResignationMember& m, const ResignationChoice& ch, ResignationResult* r) {
    // A missing payment date is allowed once the user agrees; updateMember then stores NULL for
    // it.
    if (m_switches.prp_fechpagoliquidacion && !ch.paymentDate) {
        const Dialogs::Message q{QStringLiteral("No se ha registrado la fecha de pago de liquidación. ¿Desea continuar?"),
                                 kSystem, Dialogs::Icon::Information, Dialogs::YesNo, Dialogs::Yes};
        if (!m_questions.confirm(q)) return false;
    }
    warnPolicies(m.cidasociad);
    if (!certificatesChecked(m.cidasociad, r)) return false;
    if (ch.ccondlabor.trimmed().isEmpty()) {
        show(QStringLiteral("Debe definir la condición laboral para poder realizar la renuncia."), kSystem,
             Dialogs::Icon::Information, r);
        return false;
    }
    if (!m_questions.confirm({QStringLiteral("Realmente desea realizar el proceso"), kSystem, Dialogs::Icon::Question,
                              Dialogs::YesNo, Dialogs::Yes}))
        return false;
    // Asked only when the reason allows observations and none was typed. Yes opens the
    // observations and ends this run, so the user must start the process again; No goes on with an
    // empty observation.
    if (ch.hasObservationPage && ch.observationEnabled && ch.observation.trimmed().isEmpty()) {
        const Dialogs::Message q{QStringLiteral("Este motivo de renuncia permite ingresar observaciones, ¿Desea ingresar"
                                                " alguna observación a la renuncia?"),
                                 QStringLiteral("CONTROL"), Dialogs::Icon::Information, Dialogs::YesNo, Dialogs::Yes};
        if (m_questions.confirm(q)) {
            m_questions.showObservations();
            return false;
        }
    }
    return true;
}

bool ResignationProcess::met_actualizaracciones(const QString& member) {
    // Covers all of the member's shares whatever their present status, and having none is no
    // failure.
    return m_c.exec(QStringLiteral("UPDATE asacciones SET cestatusac = 'I' WHERE cidasociad = ?"), {member});
}

bool ResignationProcess::updateMember(const ResignationMember& m, const ResignationChoice& ch) {
    // A resignation date that is no date fails like a date the server cannot convert.
    if (!ch.resignationDate.isValid()) {
        // No statement has run at this point, so the error is set by hand; run would otherwise log
        // one unrelated to the date.
        m_c.setLastError(QStringLiteral("La fecha de renuncia no es una fecha válida."), true);
        return false;
    }
    QString sql = QStringLiteral("UPDATE asmaestras SET dfechasali = NULL, dfecharenu = ?, ccondasoci = ?, ccondlabor = ?,"
                                 " cformapago = ?, cestasocio = 'R', ccodigomot = ?");
    // The values stand in the order of the question marks. The optional payment date has to be
    // added after these and before the member id, because its column is placed between the fixed
    // columns and the WHERE.
    Params params{atMidnight(ch.resignationDate), ch.ccondasoci, ch.ccondlabor, ch.cformapago, ch.ccodigomot};
    if (m_switches.prp_fechpagoliquidacion) {
        sql += QStringLiteral(", dfecpagliq = ?");
        // A payment date left out overwrites a stored one with NULL. With the switch off the
        // column is not touched at all.
        params.push_back(ch.paymentDate ? Value(atMidnight(*ch.paymentDate)) : Value());
    }
    sql += QStringLiteral(" WHERE cidasociad = ? AND cestasocio NOT IN ('R', 'L')");
    params.push_back(m.cidasociad);
    if (!m_c.exec(sql, params)) return false;
    // Zero rows means that the member is already R or L, or that the id does not exist. Returning
    // false here makes run roll back, which also undoes the shares set inactive earlier. This
    // message is not kept in the result: run then shows and keeps the cancelled one.
    if (m_c.rowsAffected() != 1) {
        show(alreadyGoneMessage(), kSystem, Dialogs::Icon::Stop);
        return false;
    }
    return true;
}

// The member's highest "RE" number plus one, read inside the transaction.
bool ResignationProcess::nextConsecutive(const QString& member, qint64* next) {
    Cursor top;
    if (!m_c.exec(QStringLiteral("SELECT MAX(cconsectut) FROM ascopaliqu WHERE cidasociad = ? AND cstaliquid = 'RE'"),
                  {member}, &top))
        return false;
    // MAX over no rows is NULL, so the first resignation gets 1; after a highest number of 7 the
    // next is 8. Rows with another cstaliquid do not count.
    const Value v = top.isEmpty() ? Value() : top.value(0, 0);
    *next = v.isNull() ? 1 : v.toInt() + 1;
    return true;
}

// Keeps the state before and after: ccodcon1 is the condition the member had and ccodcon2 the
// chosen one. The dates come from the member as read earlier, so the old dfechasali is preserved
// here although updateMember has just cleared it in the member's row.
bool ResignationProcess::met_actualizaascopaliqu(const ResignationMember& m, const ResignationChoice& ch,
                                                 const QString& budgetYear, qint64 consecutive) {
    const QDateTime created = atMidnight(ch.resignationDate);
    // Text typed before the reason was changed to one without observations is dropped here.
    const QString observation = ch.hasObservationPage && ch.observationEnabled ? ch.observation.trimmed() : QString();
    if (!m_c.exec(QStringLiteral("INSERT INTO ascopaliqu (cidasociad, cconsectut, dfechacrea, cstaliquid, canocierp, nmontoliq,"
                                 " ccodcon1, ccodcon2, creversada, dfechareve, ccodigomot, dfechainga, dfechaingc, dfechasali,"
                                 " dfecharenu, ccodigousu, cobservaci)"
                                 " VALUES (?, ?, ?, 'RE', ?, 0, ?, ?, 'N', NULL, ?, ?, ?, ?, ?, ?, ?)"),
                  {m.cidasociad, consecutive, created, budgetYear, m.ccondlabor, ch.ccondlabor, ch.ccodigomot,
                   dateOrNull(m.dfechainga), dateOrNull(m.dfechaingc), dateOrNull(m.dfechasali), created,
                   globals().vpbc_codusuario, observation}))
        return false;
    if (fnc_eselcliente(QStringLiteral("0233")))
        return m_c.exec(QStringLiteral("UPDATE asmaestras SET dfechultsa = ? WHERE cidasociad = ?"), {created, m.cidasociad});
    return true;
}

bool ResignationProcess::bloquear_productos(const QString& member, const QString& employer) {
    // A time that cannot be read becomes midnight, so the freeze is still recorded with its day.
    const QTime time = QTime::fromString(hora().trimmed(), QStringLiteral("HH:mm:ss"));
    const QDateTime frozen(globals().vpbdfechahoy, time.isValid() ? time : QTime(0, 0));
    // An employer that has no product marked R freezes nothing, and that still counts as success.
    return m_c.exec(QStringLiteral("UPDATE dededucaso SET cprodconge = 'S', ctipoconge = 'N', dfechconge = ?"
                                   " WHERE cidasociad = ? AND ccoddeducc IN (SELECT b.ccoddeducc FROM deproblock b"
                                   " WHERE b.cinstuasoc = ? AND b.cblocreoli = 'R')"),
                    {frozen, member, employer});
}

// The process log of client 0101. Its failure is reported and the resignation goes on, so
// it runs under a savepoint that leaves the transaction as it was.
void ResignationProcess::met_actbitacora(const QString& member) {
    const QString mark = QStringLiteral("resignation_log");
    // If the mark cannot be set, the log is skipped and only the message appears. Without the
    // mark, a failed log statement could leave the whole transaction unusable on some servers.
    bool ok = m_c.savepoint(mark);
    if (ok) {
        const QString none;
        ok = ServerCatalog::instance().call(m_c, kProcessLog,
                                            {member, QStringLiteral("2"), globals().vpbc_codusuario, none, none, none, none});
        // A release that fails also counts as a failed log.
        if (ok) ok = m_c.releaseSavepoint(mark);
        else m_c.rollbackToSavepoint(mark);
    }
    if (!ok) show(QStringLiteral("Inconsistencia generada al ingresar datos en bitacora."), QStringLiteral("Mensaje"),
                  Dialogs::Icon::Exclamation);
}

int ResignationProcess::met_procesa(const ResignationMember& m, const ResignationChoice& ch, QString* consecutive) {
    Cursor parameters;
    // Read before any write, so an unreadable parameter table stops the process early. An empty
    // one gives an empty budget year and the process continues.
    if (!m_c.exec(QStringLiteral("SELECT cfinperpre FROM coparametr"), {}, &parameters)) return -1;
    const QString budgetYear = parameters.isEmpty() ? QString() : parameters.value(0, 0).toString().trimmed();
    // Must come before the number is taken: it turns away a member who has already left, and the
    // changed row holds back another workstation working on the same member.
    if (!updateMember(m, ch)) return -1;
    qint64 next = 0;
    if (!nextConsecutive(m.cidasociad, &next)) return -1;
    if (!met_actualizaascopaliqu(m, ch, budgetYear, next)) return -1;
    if (!bloquear_productos(m.cidasociad, m.cinstuasoc)) {
        show(QStringLiteral("Hubo problemas intentando bloquear los productos del asociado, por favor comuniquese con su"
                            " proveedor."),
             QStringLiteral("Bloquear Prouctos"), Dialogs::Icon::Stop);
        return -1;
    }
    // Needs both the client and the stored procedure; where either is lacking, the step is left
    // out without a message.
    if (fnc_eselcliente(QStringLiteral("0101")) && fnc_existeusp(kProcessLog) == QLatin1String("S"))
        met_actbitacora(m.cidasociad);
    *consecutive = QString::number(next);
    return 1;
}

ResignationResult ResignationProcess::run(const ResignationMember& member, const ResignationChoice& choice) {
    ResignationResult r;
    if (!checksPass(member, choice, &r)) return r;
    // Set before the transaction opens, so it says that the checks passed and writing was
    // attempted. Only done tells that the resignation was stored.
    r.written = true;
    Transaction tx(m_c);
    if (!tx.ok()) {
        errorlog::recordLast(screenName(), m_c);
        show(canceledMessage(), kSystem, Dialogs::Icon::Stop, &r);
        return r;
    }
    // Runs inside the transaction but before the member is checked, so it relies on the rollback
    // when met_procesa refuses. It has its own message in place of the general one.
    if (fnc_eselcliente(QStringLiteral("0233")) && !met_actualizaracciones(member.cidasociad)) {
        errorlog::recordLast(screenName(), m_c);
        tx.rollback();
        show(QStringLiteral("Inconsistencia al actualizar las acciones del asociado."), kSystem, Dialogs::Icon::Stop, &r);
        return r;
    }
    QString consecutive;
    const bool written = met_procesa(member, choice, &consecutive) >= 1;
    if (!written) errorlog::recordLast(screenName(), m_c);
    // The commit is tried only when every write succeeded. A failed write was logged just above
    // and a failed commit is logged below, so each case is recorded once, and before the rollback
    // can replace the error.
    if (!written || !tx.commit()) {
        if (written) errorlog::recordLast(screenName(), m_c);
        tx.rollback();
        show(canceledMessage(), kSystem, Dialogs::Icon::Stop, &r);
        return r;
    }
    // From here the resignation is permanent; nothing that happens while printing changes the
    // result.
    r.done = true;
    r.consecutive = consecutive;
    show(successMessage(), kSystem, Dialogs::Icon::Information, &r);
    m_questions.printVoucher({member, choice, consecutive});
    return r;
}

}  // namespace members::resignation
