/*
 * Judges a charge held in the form before it is saved or deleted, and settles its future-income
 * flag once the save is done. The checks read the form, look up stored rows and, when a switch
 * asks for it, call server procedures; a look-up answers below zero when it failed, and that
 * refuses just as a bad value does. Results travel back through the boolean, the dialogs and the
 * form's focus. afterSave relies on the charge being stored already, because its procedures
 * receive only the code.
 */
#include "ChargeSaveChecks.h"

#include "ChargeLookups.h"
#include "ChargeRecord.h"
#include "formas/credit/catalogues/CreditCatalogue.h"

#include "schema/ServerCatalog.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/LedgerAccounts.h"
#include "services/Runners.h"

#include <array>

namespace charge {

namespace {

const QString kInformationTitle = QStringLiteral("Información del sistema");

// Returns false so that a check can show its message, move the focus and end in one return
// statement. An empty focus leaves form.focus as it was, so a name set by an earlier refusal
// survives.
bool refuse(ChargeForm& form, const QString& text, const QString& title, Dialogs::Icon icon, const QString& focus) {
    Dialogs::current().message(text, title, icon);
    if (!focus.isEmpty()) form.focus = focus;
    return false;
}

// The first of the three conditions of "Considera el desembolso a terceros" that fails,
// as the end of its message; empty when all hold.
QString thirdPartiesProblem(const ChargeForm& form) {
    // The texts start with a space because the caller appends them to the opening of the sentence.
    // Only the first failure is reported: a wrong base hides a wrong method until the base is
    // corrected.
    if (form.text(kBase) != kDisbursement) return QStringLiteral(" solo aplica cuando el monto se cálcula sobre el desembolso.");
    if (form.text(kMethod) != kPercentageMethod)
        return QStringLiteral(" solo aplica cuando el método de cálculo sea porcentaje.");
    if (form.text(kOperator) != kMinus) return QStringLiteral(" solo aplica cuando el operador aritmético sea resta.");
    return {};
}

}  // namespace

bool saveChecks(ChargeForm& form, const ChargeSetup& setup, bool isNew) {
    const auto info = Dialogs::Icon::Information;
    // Only check 1 assigns this; the later ones return directly. It has to be what the function
    // returns at the end, or a deferral without its account would be saved once the other checks
    // pass.
    bool ok = true;
    // 1, which lets the others run.
    if (form.number(kDeferral) > Decimal() && form.text(kDeferralAccount).isEmpty())
        ok = refuse(form, QStringLiteral("La cuenta Contable del porcentaje a diferir no puede estar vacia"),
                    kInformationTitle, info, kDeferralAccount);
    // 2
    if (form.text(kCode).isEmpty())
        return refuse(form, QStringLiteral("El código del cargo está vacio"), kInformationTitle, info, kCode);
    // The look-ups and the cost centre procedure below take this padded form, not the text as
    // typed, so a new padding rule must reach them all together.
    const QString code = paddedCode(form.text(kCode));
    // 3
    if (isNew) {
        const int found = credit::rowExists(schema::credit::kChargeTable, kCode, code);
        // A failed read must be told apart from zero rows, otherwise a duplicate code would pass
        // as free. The check runs only for a new charge, since an existing one would find its own
        // row.
        if (found < 0) {
            credit::showFailedLookup(kInformationTitle);
            return false;
        }
        if (found > 0)
            return refuse(form, QStringLiteral("El Codigo ya Existe"), QStringLiteral("Validando..."), info, kCode);
    }
    // 4
    if (form.text(kDescription).isEmpty())
        return refuse(form, QStringLiteral("La descripción del cargo está vacia"), kInformationTitle, info, kDescription);
    // 5
    if (form.text(kBase) == kPeriod && form.text(kOperator) == kMinus)
        return refuse(form, QStringLiteral("El operador no puede ser '-' si el cargo se aplica a periodos"),
                      kInformationTitle, info, kBase);
    // 6: the account as it will be stored, trimmed.
    const QString account = form.text(kAccount);
    // An empty account passes here; only one that was entered has to be a posting account.
    if (!account.isEmpty() && !ledgeraccounts::isPostingAccount(account))
        return refuse(form, QStringLiteral("La cuenta contable es incorrecta"), kInformationTitle, info, {});
    // 7
    if (form.text(kMethod) == kAmountMethod) {
        const Decimal amount = form.number(kAmount);
        const bool fixed = form.text(kBase) == kPeriod && form.text(kPeriodBase) == kFixed;
        // A fixed charge per period may have amount 0 and is refused only below it. With another
        // base, 0 is refused unless the kRequest box is ticked. So 0 passes for kPeriod with
        // kFixed, and fails for kDisbursement with the box unticked.
        if ((!fixed && amount <= Decimal() && !form.ticked(kRequest)) || (fixed && amount < Decimal()))
            return refuse(form, QStringLiteral("El monto del cargo es incorrecto"), QStringLiteral("Mensaje del sistema "),
                          info, kAmount);
    }
    // 8, 9
    const int ranges = chargeHasRows(QStringLiteral("crrangdese"), code);
    if (ranges < 0)
        return refuse(form, QStringLiteral("Se produjo una inconsistencia al consultar la base de datos"),
                      QStringLiteral("Mensaje del Sistema"), Dialogs::Icon::Stop, {});
    // Ranges already stored for the charge would be left without the box that announces them, so
    // unticking is refused while any row exists.
    if (ranges > 0 && !form.ticked(kRanges))
        return refuse(form,
                      QStringLiteral("Para desmarcar el check de utiliza rango de desembolso, debe eliminar los rangos ya"
                                     " ligados a este cargo en la opción de Rango de Cargos por Desembolso"),
                      QStringLiteral("Mensaje del Sistema"), info, {});
    // 10
    if (setup.switches().prp_cusacreter && form.ticked(kThirdParties)) {
        const QString problem = thirdPartiesProblem(form);
        if (!problem.isEmpty())
            return refuse(form, QStringLiteral("El parámetro: Considera el desembolso a terceros,") + problem,
                          kInformationTitle, info, kThirdParties);
    }
    // 11, 12
    if (setup.switches().prp_cactinvcre) {
        Cursor answer;
        if (!ServerCatalog::instance().call(db(), kCostCentreCheckProcedure,
                                            {form.text(kCostCentre), code, account}, &answer))
            return refuse(form,
                          QStringLiteral("Se produjo una inconsistencia al validar las cuentas contables por centro de"
                                         " costo."),
                          QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Stop, {});
        // The first row flagged kYes ends the save with the procedure's own message. An answer
        // without rows, or with none flagged, lets it go on.
        for (int r = 0; r < answer.rowCount(); ++r)
            if (answer.value(r, QStringLiteral("cprodujoin")).toString().trimmed() == kYes)
                return refuse(form, answer.value(r, QStringLiteral("cmensajeus")).toString(),
                              QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Stop, {});
    }
    return ok;
}

bool deleteCheck(const QString& code) {
    // A row in crcarapxli blocks the deletion. The failure is handled first, so that an unanswered
    // question is never read as "not in use".
    const int found = chargeHasRows(QStringLiteral("crcarapxli"), code);
    if (found < 0) {
        prc_menerrorsql();
        return false;
    }
    if (found > 0) {
        Dialogs::current().message(QStringLiteral("El Tipo de Cargo no puede ser borrado"),
                                   QStringLiteral("Inconsistencia al borrar"), Dialogs::Icon::Exclamation);
        return false;
    }
    return true;
}

QString numberedList(const QStringList& descriptions) {
    std::array<QString, 5> pieces;
    int total = 0;
    for (int i = 0; i < descriptions.size(); ++i) {
        // The number comes from the position in the input, so an entry left out further down
        // leaves a gap in the numbering instead of shifting the rest.
        const QString entry = QString::number(i + 1) + QStringLiteral(". ") + descriptions[i] + u'\n';
        // The running total counts each entry, placed or not, line break included. It decides
        // which pieces are open: three entries of 100 characters give 100, 200 and 300, so two go
        // to the first piece and the third to the second.
        total += entry.size();
        int piece = -1;
        if (total <= 249) piece = 0;
        else if (pieces[1].size() < 250) piece = 1;
        else if (total > 498 && pieces[2].size() < 250) piece = 2;
        else if (total > 747 && pieces[3].size() < 250) piece = 3;
        else if (total > 996 && pieces[4].size() < 250) piece = 4;
        if (piece >= 0) pieces[size_t(piece)] += entry;
    }
    // The pieces fill from first to last and none is reopened once passed, so joining them keeps
    // the input order.
    return pieces[0] + pieces[1] + pieces[2] + pieces[3] + pieces[4];
}

void afterSave(ChargeForm& form, const ChargeSetup& setup) {
    // The client, the switch and the ticked box must all agree before the server is asked;
    // otherwise the save ends without a further message.
    if (!setup.list.isClient({"0020"}) || !setup.switches().prp_exreinfutu || !form.ticked(kFutureIncome)) return;
    Dialogs& d = Dialogs::current();
    const QString code = paddedCode(form.text(kCode));
    Cursor answer;
    if (!ServerCatalog::instance().call(db(), kFutureIncomeCheckProcedure, {code}, &answer)) {
        // What the check could not judge is not offered for disabling.
        d.message(QStringLiteral("Se produjo una inconsistencia ejecutando el procedimiento almacenado: "
                                 "USP_Sel_General_CargaParamCargo_Filter. Por favor verifique."),
                  QStringLiteral("Mensaje inconsistencia"), Dialogs::Icon::Stop);
        return;
    }
    // No rows means that nothing conflicts, so there is nothing to list or to ask.
    if (answer.isEmpty()) return;
    QStringList problems;
    for (int r = 0; r < answer.rowCount(); ++r)
        problems << answer.value(r, QStringLiteral("cdescparam")).toString().trimmed();
    const QString rule(47, u'=');
    d.message(QStringLiteral("Los siguientes parámetros no son compatibles con el concepto de créditos sobre ingresos"
                             " futuros: ")
                  + u'\n' + rule + u'\n' + numberedList(problems) + rule + u'\n' + QStringLiteral("Por favor verifique."),
              QStringLiteral("Mensaje de validación"), Dialogs::Icon::Stop);
    if (code.isEmpty()) return;
    const bool yes = d.question(QStringLiteral("¿Desea deshabilitar los parámetros no compatibles con la lógica de créditos"
                                               " futuros?"),
                                QStringLiteral("Mensaje del Sistema"), Dialogs::YesNo, Dialogs::Yes, Dialogs::Icon::Question);
    // The procedure runs after either answer and receives the choice as kYes or kNo; a "no" is
    // therefore also sent to the server, not just dropped.
    if (!ServerCatalog::instance().call(db(), kFutureIncomeUpdateProcedure, {code, yes ? kYes : kNo})) {
        d.message(QStringLiteral("Se produjo una inconsistencia ejecutando el procedimiento almacenado: "
                                 "Upd_Creditos_SalvaParamCargo_Filter. Por favor verifique."),
                  QStringLiteral("Mensaje inconsistencia"), Dialogs::Icon::Stop);
        return;
    }
    // Reached only when the update succeeded. After a failure the box keeps its tick, whatever the
    // answer was.
    if (!yes) form.tick(kFutureIncome, false);
}

const QStringList& printColumns() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid for callers.
    static const QStringList c = {kCode,    kDescription, kBase,   kOperator, kMethod,   kPercentage,
                                  kAccount, kCapitalise,  kAmount, kCreated,  kModified, kFinancing};
    return c;
}

}  // namespace charge
