/*
 * Handles the earlier cut-offs a payroll run finds in transit, moves the loans' sending cycle and
 * marks on, and checks two kinds of charges. The question to the user loads those cut-offs into
 * the run state, newest first, and keeps the answer there; the step that changes statuses reads
 * both from the state, so it has to come after. The sending functions take the position or the
 * cut-off's day and turn it into a mark on the items. Failures come back as false, 2 or an empty
 * optional, and nothing here commits or rolls back.
 */
#include "EarlierPayrolls.h"

#include "PayrollRunQuestions.h"
#include "RunPhases.h"
#include "db/Connection.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

namespace payroll::run {

namespace {

const QString kProvider = QStringLiteral("Por favor contacte con su Proveedor");

// Records the last statement and error the connection holds, so it has to be called before
// anything else runs on it. The constant false lets a caller end with `return logged(c)`.
bool logged(Connection& c) {
    errorlog::record(QStringLiteral("plcalcinte"), c.lastStatement(), c.lastError());
    return false;
}

}  // namespace

int met_estatusplanillaanterior(Connection& c, PayrollRunState& s, PayrollRunQuestions& q) {
    s.prp_lcambiarestatusplanillasanteriores = false;
    if (s.cTranTraPe != QLatin1String("S")) return 7;
    // The strict bound at midnight keeps the run's own cut-off out. The descending order matters:
    // met_cambiarestatusplanilla takes the day it works on from row 0.
    if (!c.exec(QStringLiteral("SELECT cinstuasoc, ctipoplani, dfechacort FROM PLPlaniApl WHERE cinstuasoc = ? AND"
                               " ctipoplani = ? AND dfechacort < ? AND cEstadoPla = 'TR' ORDER BY dfechacort DESC"),
                {s.vlocinsti, s.vloccodplanilla, QDateTime(s.vlodfecha_corte, QTime(0, 0))}, &s.curPlanillasAnteriores)) {
        q.tell(QStringLiteral("Hubo problemas para recuperar los datos de las Proyecciones de Movimientos anteriores en"
                              " Tránsito\n") +
                   kProvider,
               QStringLiteral("Estatus Planillas Anteriores"), Dialogs::Icon::Stop);
        s.fail(sqlErrorMessage(c));
        return 2;
    }
    if (s.curPlanillasAnteriores.isEmpty()) return 7;
    const int a = q.ask(QStringLiteral("Existen Planillas Anteriores en Tránsito\n"
                                       "El parámetro de cambiar Movimientos en Tránsito a Pendientes está marcado\n"
                                       "¿Quiere que estas Planillas pasen al Estado F3?"),
                        QStringLiteral("Estatus Planillas Anteriores"), Dialogs::YesNoCancel, Dialogs::No);
    if (a == Dialogs::Yes) {
        s.prp_lcambiarestatusplanillasanteriores = true;
        return 6;
    }
    // No still goes on, but with the flag left false, so the header later keeps its status while
    // the items are processed all the same. Cancel stops the run.
    return a == Dialogs::No ? 7 : 2;
}

bool met_cambiarestatusplanilla(Connection& c, PayrollRunState& s, PayrollRunQuestions& q) {
    const QString title = QStringLiteral("Cambiar Estatus Planillas Anteriores");
    if (s.curPlanillasAnteriores.isEmpty()) return true;
    const QDate d = s.curPlanillasAnteriores.value(0, QStringLiteral("dfechacort")).toDate();
    // The cut-off is matched as a half-open range, from day[0] up to but not including day[1],
    // instead of by equality with one moment.
    const Params day = dayOf(d);
    auto fail = [&](const QString& text) {
        logged(c);
        s.fail(sqlErrorMessage(c));
        q.tell(text + u'\n' + kProvider, title, Dialogs::Icon::Stop);
        return false;
    };
    const Params ofCut{s.vlocinsti, s.vloccodplanilla, day[0], day[1]};
    // Only the header depends on the user's consent; the item updates below run whatever the
    // answer was.
    if (s.prp_lcambiarestatusplanillasanteriores &&
        !c.exec(QStringLiteral("UPDATE PLPlaniApl SET cEstadoPla = 'F3' WHERE cinstuasoc = ? AND ctipoplani = ? AND"
                               " dfechacort >= ? AND dfechacort < ?"),
                ofCut))
        return fail(QStringLiteral("Hubo problemas para Actualizar el Estatus de las Proyecciones de Movimientos anteriores"));
    if (!c.exec(QStringLiteral("UPDATE plenvitran SET cstatuspla = 'P' WHERE cinstuasoc = ? AND ctipoplani = ? AND"
                               " dfechacort >= ? AND dfechacort < ? AND cstatuspla = 'T'"),
                ofCut))
        return fail(QStringLiteral("No fue posible convertir las Proyecciones anteriores en Tránsito a Pendientes"));
    // This client's range is the calendar month of the newest cut-off: for one on 15 March it runs
    // from 1 March up to, but not including, 1 April. Items already changed by the update above no
    // longer have "T" and are not touched again.
    if (s.isClient(QStringLiteral("E012"))) {
        const QDate first(d.year(), d.month(), 1);
        if (!c.exec(QStringLiteral("UPDATE plenvitran SET cstatuspla = 'P' WHERE cinstuasoc = ? AND ctipoplani = ? AND"
                                   " dfechacort >= ? AND dfechacort < ? AND cstatuspla = 'T'"),
                    {s.vlocinsti, s.vloccodplanilla, QDateTime(first, QTime(0, 0)),
                     QDateTime(first.addMonths(1), QTime(0, 0))})) {
            const QString engine = c.lastError();
            const QString statement = c.lastStatement();
            s.fail(sqlErrorMessage(engine));
            q.tell(sqlErrorMessage(engine) + QStringLiteral("\nError actualizando estado de planilla anterior.\n") + statement,
                   QStringLiteral("met_cambiarestatusplanilla"), Dialogs::Icon::Stop);
            return false;
        }
    }
    // Has to follow the change from "T" to "P", because it picks its items by "P". With consent a
    // percentage product's item ends as "U"; without it the item goes from "T" to "P" and back to
    // "T". The range is the newest cut-off's day, for E012 too.
    Params pct{s.prp_lcambiarestatusplanillasanteriores ? QStringLiteral("U") : QStringLiteral("T")};
    for (const Value& v : ofCut) pct.push_back(v);
    if (!c.exec(QStringLiteral("UPDATE plenvitran SET cstatuspla = ? WHERE cinstuasoc = ? AND ctipoplani = ? AND"
                               " dfechacort >= ? AND dfechacort < ? AND cstatuspla = 'P' AND EXISTS (SELECT 1 FROM"
                               " decdeducci d WHERE d.ccoddeducc = plenvitran.ccoddeducc AND d.cUtilPorce = 'S')"),
                pct))
        return fail(QStringLiteral("No fue posible Cambiar el Estado de las Proyecciones anteriores en Tránsito de los"
                                   " Productos Porcentuales"));
    return true;
}

std::optional<int> nextFrequencyPosition(std::optional<int> stored, int cycle) {
    // With a cycle of 4, a stored 4 gives 1 and a stored 2 gives 3. A stored 5 gives none, for
    // which met_actualizarfrecuenciaenvio writes nothing.
    if (!stored) return std::nullopt;
    if (*stored == cycle) return 1;
    if (*stored < cycle) return *stored + 1;
    return std::nullopt;
}

bool met_actualizarfrecuenciaenvio(Connection& c, const PayrollRunState& s, const QString& member,
                                   const QString& operation, std::optional<int> next, int cycle) {
    if (!next) return true;
    const bool c0035 = s.isClient(QStringLiteral("0035"));
    const bool on15 = s.vlodfecha_corte.day() == 15;
    bool ok;
    // For client 0035 the position moves only for loans with cformapago "P" and cbloqplani "N",
    // and a cut-off on day 15 stores 2 whatever `next` holds. The mark written below is not bound
    // to that loan condition.
    if (c0035)
        ok = c.exec(QStringLiteral("UPDATE PLFrecEnvi SET nEstatus = ? WHERE cidasociad = ? AND cnumoperac = ? AND EXISTS"
                                   " (SELECT 1 FROM crprestamo p WHERE p.cidasociad = PLFrecEnvi.cidasociad AND"
                                   " p.cnumoperac = PLFrecEnvi.cnumoperac AND p.cformapago = 'P' AND p.cbloqplani = 'N')"),
                    {on15 ? 2 : *next, member, operation});
    else
        ok = c.exec(QStringLiteral("UPDATE PLFrecEnvi SET nEstatus = ? WHERE cidasociad = ? AND cnumoperac = ?"),
                    {*next, member, operation});
    if (!ok) return logged(c);
    // The whole "or" is the condition of the choice. With a cycle of 2, a next position of 2 marks
    // the items "S" and 1 marks them "N"; for 0035 on day 15 the mark is "S" in either case.
    const QString mark = (c0035 && on15) || *next == cycle ? QStringLiteral("S") : QStringLiteral("N");
    if (!c.exec(QStringLiteral("UPDATE plenvitran SET cenviaplan = ? WHERE cidasociad = ? AND cnumoperac = ? AND"
                               " cstatuspla = 'P'"),
                {mark, member, operation}))
        return logged(c);
    return true;
}

QString fortnightMark(const QDate& cutOff) { return cutOff.day() <= 15 ? QStringLiteral("S") : QStringLiteral("N"); }

// A non-blank operation alone selects the items, and product and number are then ignored. Unlike
// met_actualizarfrecuenciaenvio, neither update filters by cstatuspla, so items of every status
// take the mark.
bool met_actualizarfrecuenciaenvio2(Connection& c, const PayrollRunState& s, const QString& member,
                                    const QString& operation, const QString& product, const QString& number,
                                    const QString& percentage) {
    if (s.cenviddcon != QLatin1String("S")) return true;
    const QString mark = fortnightMark(s.vlodfecha_corte);
    bool ok;
    if (!operation.trimmed().isEmpty()) {
        ok = c.exec(QStringLiteral("UPDATE plenvitran SET cenviaplan = ? WHERE cidasociad = ? AND cnumoperac = ?"),
                    {mark, member, operation});
    } else {
        // A percentage product without an operation counts as success and keeps the mark it has.
        if (percentage.trimmed() == QLatin1String("S")) return true;
        ok = c.exec(QStringLiteral("UPDATE plenvitran SET cenviaplan = ? WHERE cidasociad = ? AND ccoddeducc = ? AND"
                                   " cnumdeducc = ?"),
                    {mark, member, product, number});
    }
    return ok || logged(c);
}

bool verificacarper(Connection& c, PayrollRunQuestions& q) {
    Cursor charges;
    if (!c.exec(QStringLiteral("SELECT ccodigocar FROM crcodcargo WHERE cactivocar = 'N' AND caplisobre = 'P'"), {},
                &charges)) {
        q.tell(QStringLiteral("Error recuperando cargos periódicos."), QStringLiteral("Control"), Dialogs::Icon::Stop);
        return false;
    }
    // With no deactivated periodic charge the run goes on without a question.
    if (charges.isEmpty()) return true;
    return q.ask(QStringLiteral("Existen cargos periódicos desactivados, desea continuar?."), QStringLiteral("Control"),
                 Dialogs::YesNo, Dialogs::Yes) == Dialogs::Yes;
}

// The result has three states, so a caller has to test for a value before reading it: an empty
// optional means the query failed, while a contained false means that no such charge exists.
std::optional<bool> validccarsobhis(Connection& c, PayrollRunQuestions& q) {
    Cursor cur_parcobhis;
    if (!c.exec(QStringLiteral("SELECT ccarsobhis FROM crcodcargo WHERE ccarsobhis = 'S'"), {}, &cur_parcobhis)) {
        q.tell(sqlErrorMessage(c), QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Exclamation);
        return std::nullopt;
    }
    return !cur_parcobhis.isEmpty();
}

}  // namespace payroll::run
