/*
 * Decides whether a product may be saved or deleted and gathers the messages that explain a
 * refusal. checkSave runs its rules in a fixed order over the surface and keeps collecting after a
 * breach, so the user sees the problems together; only a last interest date after today and a
 * negative contract number end it early. For deletion, holdings() looks for records that use the
 * product and deleteRefusal() words its answer. These checks query the database but leave the
 * surface unchanged.
 */
#include "ProductSaveRules.h"

#include "ProductIdentity.h"
#include "ProductWriter.h"

#include "core/Decimal.h"
#include "schema/ServerCatalog.h"
#include "services/GlobalState.h"
#include "services/Probes.h"
#include "services/Runners.h"
#include "services/SqlErrors.h"

namespace product_rules {

namespace {

using Icon = Dialogs::Icon;
const QString kValidation = QStringLiteral("Mensaje de validación");
const QString kSystem = QStringLiteral("Mensaje del sistema");
const QString kControl = QStringLiteral("Control");
const QString kDear = QStringLiteral("Estimado usuario:\n\n");

// Ties an account box to the message for a code the chart does not hold; checkAccounts applies the
// same tests to each entry.
struct Account {
    const char* box;
    const char* missing;   // the message of an account that is not in the chart
};
const Account kAccounts[] = {
    {"txtcuentacont", "La cuenta contable del principal no es válida "},
    {"txtcuentaco2", "La cuenta contable de intereses no es válida "},
    {"txtctagast", "La cuenta contable de gasto no es válida "},
};

// The account boxes: blank passes; otherwise an active posting account of the chart in
// the product's currency.
void checkAccounts(const ProductSurface& s, SaveRulesOutcome& out) {
    // Read once, because the three accounts are compared with the same product currency, both
    // sides trimmed.
    const QString currency = s.value("cmbmoneda").toString().trimmed();
    for (const Account& a : kAccounts) {
        const QString code = s.value(a.box).toString();
        if (code.trimmed().isEmpty()) continue;
        // Puts the focus on the box being checked and marks the save as refused without leaving
        // the loop, so each of the three accounts can add its own message.
        auto refuse = [&](const QString& text, const QString& title, Icon icon) {
            out.messages.push_back({text, title, icon, QString::fromLatin1(a.box), 1});
            out.refused = true;
        };
        Cursor found;
        const int r = sqlqry(QStringLiteral("SELECT cauxiliarc, cctaactiva, ccodmoneda FROM cocatalogo WHERE ccuentacon = ?"),
                             {code.trimmed()}, &found);
        // The tests run from the query outwards, since each later one needs a row to look at, and
        // an account gets one message at most: one that is inactive and also in another currency
        // is reported only as inactive.
        if (r == 0) {
            refuse(QStringLiteral("No se pudo consultar la cuenta contable %1.\n").arg(code.trimmed())
                       + sqlErrorMessage(lastSqlError()),
                   kControl, Icon::Stop);
        } else if (found.isEmpty()) {
            // This text has accented letters and is decoded as UTF-8; the box names are plain
            // ASCII.
            refuse(QString::fromUtf8(a.missing), kControl, Icon::None);
        } else if (found.value(0, 0).toString().trimmed() != QLatin1String("S")) {
            refuse(QStringLiteral("Solamente se aceptan cuentas de auxiliar"), QStringLiteral("Mensaje del Sistema"),
                   Icon::Exclamation);
        } else if (found.value(0, 1).toString().trimmed() != QLatin1String("S")) {
            refuse(QStringLiteral("Solamente se aceptan cuentas activas."), QStringLiteral("Mensaje del Sistema"),
                   Icon::Exclamation);
        } else if (found.value(0, 2).toString().trimmed() != currency) {
            refuse(QStringLiteral("La moneda de la cuenta contable es diferente de la moneda del producto."), kControl,
                   Icon::Stop);
        }
    }
}

}  // namespace

// The outcome lists its messages in rule order. cx.list has to point to a column list, because the
// switches and the client tests are read through it.
SaveRulesOutcome checkSave(const ProductSurface& s, const SaveRulesContext& cx) {
    SaveRulesOutcome out;
    const ProductSwitches& sw = cx.list->switches();
    // Records a refusal and lets the rules go on; a rule that must end the check sets `stopped`
    // and returns by itself. Without a focus argument the message names no control and page 0.
    auto fail = [&](const QString& text, const QString& title, Icon icon, const QString& focus = {}, int page = 0) {
        out.messages.push_back({text, title, icon, focus, page});
        out.refused = true;
    };
    // The code as ProductWriter derives it from the controls. The prefix check, the server
    // procedure, the redistribution test and the restriction look-up all use this form, not the
    // raw content of the box.
    const QString code = ProductWriter::code(s.controls());
    const bool interest = s.ticked("chkintereses");
    // The tick counts only where the installation has term savings switched on. Rules 8, 15 and 16
    // depend on this combined value, not on the tick alone.
    const bool termSaving = sw.prp_ahorroaplazos && s.ticked("chkahorroplazo");

    // 1. The ledger accounts.
    checkAccounts(s, out);
    // 2. Code and description.
    if (s.value("txtcoddedu").toInt() == 0 || s.value("txtcoddescr").toString().trimmed().isEmpty())
        fail(QStringLiteral("Alguno de los campos requeridos no esta completo con su debida información, Favor Verificar"),
             QStringLiteral("Falta Información"), Icon::Information);
    // The prefix, as leaving its box checks it: a product saved without a visit to the box
    // gets it checked too, and a failed look-up refuses (the unique index is the last guard).
    if (const auto refusal = product_identity::prefixRefusal(s.value("txtcprefijopr").toString(), code))
        fail(refusal->text, refusal->title, refusal->icon, QStringLiteral("txtcprefijopr"), 1);
    // 3. The limits; a maximum of 0 is no maximum.
    const Decimal minimum = s.value("spnmtominimo").toDecimal(), maximum = s.value("spnmtomaximo").toDecimal();
    // A minimum of 500 passes with a maximum of 0 or 500 and is refused with 400.
    if (!maximum.isZero() && minimum > maximum)
        fail(QStringLiteral("EL MONTO MINIMO NO PUEDE SER MAYOR AL MONTO MAXIMO !!!"), kValidation, Icon::Information);
    // 4. The last interest calculation after today: stop.
    const QDate last = s.value("txtultcali").toDate();
    // Today's date passes, as does any date while chkfecsup is ticked. A missing date is not
    // caught here; rule 16 asks for it, and only for a term saving.
    if (interest && s.button("opgactivo") == 1 && !s.ticked("chkfecsup") && last.isValid() && last > cx.today) {
        fail(QStringLiteral("La fecha de último cálculo de intereses debe ser menor ó igual a la fecha actual"), kValidation,
             Icon::Information, QStringLiteral("txtultcali"));
        // The rules below are skipped, the interest reminder included, but messages gathered so
        // far stay in the outcome.
        out.stopped = true;
        return out;
    }
    // 5. Negative special contracts: stop.
    if (s.value("txtnconesp").toInt() < 0) {
        fail(QStringLiteral("Consecutivo de Contratos Especiales debe ser mayor a cero"), kValidation, Icon::Information,
             QStringLiteral("txtnconesp"), 1);
        out.stopped = true;
        return out;
    }
    // 6. The three member statuses.
    const struct {
        const char* group;
        const char* state;
    } statuses[] = {{"optcestadoact", "activo"}, {"optcestadoren", "en renuncia"}, {"optcestadoliq", "liquidado"}};
    // Button 0 means that no option of the group is chosen; each unanswered group adds a message
    // naming its status.
    for (const auto& st : statuses)
        if (s.button(st.group) == 0)
            fail(QStringLiteral("Es necesario que indique la condición para el estado %1 del cliente/asociado").arg(st.state),
                 kValidation, Icon::Stop);
    // 7. The online channels' percentage, as the server judges it.
    if (sw.prp_cusaporcga && fnc_existeusp(kMaxPercentProcedure) == QLatin1String("S")) {
        // Reached only with the switch on and the procedure present in the database; otherwise the
        // percentage is not judged and the save is not held up by it.
        Cursor answer;
        Connection* c = dbOrNull();
        const bool ticked = s.ticked("chkcporcegagl");
        // The missing connection is tested first because the call dereferences it. It counts as a
        // failed call, and a failed call refuses the save.
        if (!c
            || !ServerCatalog::instance().call(*c, kMaxPercentProcedure,
                                               {code, QString(ticked ? "S" : "N"),
                                                s.value("txtnmaxporcen").toDecimal().rounded(2)},
                                               &answer)) {
            fail(QStringLiteral("Se produjo una inconsistencia al ejecutar el procedimiento almacenado "
                                "Usp_Sel_Productos_GetProdMaxPorce_Filter."),
                 kSystem, Icon::Exclamation);
        } else if (!answer.isEmpty() && answer.hasColumn("cprodujoin")
                   && answer.value(0, "cprodujoin").toString().trimmed() == QLatin1String("S")) {
            // The server's own text is shown. An empty answer, one without cprodujoin, or any
            // value other than "S" lets the product through.
            fail(answer.value(0, "cmensajeus").toString(), kSystem, Icon::Exclamation);
        }
    }
    // 8. By quota or by percentage, unless a term saving.
    if (!termSaving && !s.ticked("chkutilizacuota") && !s.ticked("chkutilizaporcentaje"))
        fail(QStringLiteral("Es necesario que indique si el producto se maneja por cuota o porcentaje"), kValidation, Icon::Stop);
    // 9. and 10. The payroll's condition and redistribution origin.
    if (s.ticked("chkmanejastatus") && s.value("cmbstatus").toString().trimmed().isEmpty())
        fail(QStringLiteral("No ha definido el estado para excluir en Determinado por Estatus..."), kControl, Icon::Stop,
             QStringLiteral("cmbstatus"), 2);
    // A blank origin is reported here; the next rule compares the trimmed origin with the
    // product's code, so "0013" redistributing from "0013" is refused.
    if (s.ticked("chkcusadistri") && s.value("cmbredistri").toString().trimmed().isEmpty())
        fail(QStringLiteral("No ha definido el producto origen de redistribución."), kControl, Icon::Stop,
             QStringLiteral("cmbredistri"), 2);
    // No product is its own redistribution origin.
    if (s.ticked("chkcusadistri") && s.value("cmbredistri").toString().trimmed() == code)
        fail(QStringLiteral("El producto origen de redistribución no puede ser el mismo producto."), kControl, Icon::Stop,
             QStringLiteral("cmbredistri"), 2);
    // 11. The contract's template.
    if (s.ticked("chkcontrato") && s.value("txtcrutadocum").toString().trimmed().isEmpty())
        fail(QStringLiteral("Debe ingresar la ruta del contrato "), kControl, Icon::Stop, QStringLiteral("cmdruta"));
    // 12. Members restricted on a product whose restriction is taken off.
    const bool restrictionRule = !cx.list->isClient({"0044"}) || cx.userMayRestrict;
    // For client 0044 the look-up is made only when the user may restrict; for other clients it is
    // made whenever the box is unticked.
    if (!s.ticked("chkrestricdes") && restrictionRule) {
        Cursor restricted;
        const int r = sqlqry(QStringLiteral("SELECT cidasociad FROM derestriah WHERE ccoddeducc = ?"), {code}, &restricted);
        // A failed look-up refuses as well, because it cannot show that no restricted members
        // remain.
        if (r == 0)
            fail(QStringLiteral("No se pudo consultar la Base de Datos."), QStringLiteral("CONTROL"), Icon::Exclamation);
        else if (r == 1 && !restricted.isEmpty())
            fail(QStringLiteral("Existen asociados que manejan restricción en el desembolso para este producto, debe "
                                "eliminarlos primero para proceder."),
                 QStringLiteral("CONTROL"), Icon::Exclamation);
    }
    // 13. Client 0045: the months of the disbursement range, switched on or not.
    if (cx.list->isClient({"0045"}) && s.value("cmbmesinic").toInt() > s.value("cmbmesfinal").toInt())
        fail(QStringLiteral("El mes inicial no puede ser despúes del mes final"), QStringLiteral("Validación de Rangos"),
             Icon::Stop);
    // 14. Clients 010100 and 010101: a donation uses a term.
    if (cx.list->isClient({"010100", "010101"}) && s.ticked("chkproducdonac") && !s.ticked("chkutilplazo"))
        fail(QStringLiteral("Es necesario que indique el plazo que utiliza el producto. "), kSystem, Icon::Stop);
    // 15. Client 015600: liquidating with the member only for a term saving.
    if (cx.list->isClient({"015600"}) && s.ticked("chkliqpras") && !termSaving)
        fail(QStringLiteral("El parámetro se habilitará solamente para los productos de tipo Ahorro a plazo. "), kSystem,
             Icon::Stop);
    // 16. A term saving that calculates interest needs its last calculation.
    if (interest && termSaving && !last.isValid())
        fail(kDear + QStringLiteral("Se debe agregar la fecha de último cálculo de intereses. Se recomienda colocar el día "
                                    "anterior a la fecha de creación del ahorro."),
             kSystem, Icon::Stop);
    // 18. The reminder of the interest set-up, refused or not.
    if (interest)
        out.messages.push_back({kDear + QStringLiteral("Este producto fue parametrizado para calcular intereses, por lo que "
                                                       "debe de parametrizar el manteniento Aplicacion de intereses a "
                                                       "productos por condición laboral. Si ya realizó este paso, omita "
                                                       "este mensaje."),
                                kSystem, Icon::Information});
    // The reminder above is added without touching `refused`, so a list with messages does not by
    // itself mean that the save is refused; the caller has to read the flag.
    return out;
}

// The tables consulted before a deletion, in the order they are probed. The names are fixed here
// because a table name cannot be a bound parameter and is placed into the statement's text; a
// table not listed is not consulted.
const QStringList& holdingTables() {
    static const QStringList tables{"dededucaso", "dederecarg", "dehistosoc", "detipotasa", "degirotran"};
    return tables;
}

// Unreadable outranks Found: if dededucaso has records but detipotasa cannot be read, the answer
// is Unreadable. `why` may be null and is written only in that case, so its earlier content
// survives the other answers.
Holdings holdings(const QString& code, QString* why) {
    Holdings result = Holdings::None;
    for (const QString& table : holdingTables()) {
        // The table's name comes from the list above, never from outside.
        const int r = sqlqry(QStringLiteral("SELECT 1 FROM %1 WHERE ccoddeducc = ?").arg(table), {code});
        if (r == 0) {
            // Taken at once, before another statement can replace the last error.
            if (why) *why = lastSqlError();
            return Holdings::Unreadable;
        }
        // The loop goes on after a hit, since a later table may still turn out unreadable.
        if (r == 1) result = Holdings::Found;
    }
    return result;
}

// Any value other than Unreadable gets the not-deletable text, None included, so this is meant for
// an answer that already bars the deletion. `why` is used only for Unreadable, where it carries
// the error that holdings() stored.
RuleMessage deleteRefusal(Holdings h, const QString& why) {
    if (h == Holdings::Unreadable)
        return {QStringLiteral("No se pudo comprobar si el producto tiene registros que lo usan; no se excluye.\n")
                    + sqlErrorMessage(why),
                QStringLiteral("Error al Borrar"), Icon::Stop};
    return {kNotDeletable, QStringLiteral("Error al Borrar"), Icon::Exclamation};
}

}  // namespace product_rules
