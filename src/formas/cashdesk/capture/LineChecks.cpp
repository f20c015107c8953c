// The line check before a line is saved (validar_linea_transaccion): fifteen checks in
// order, the first that fails shows its message, moves the focus and refuses the line.
#include "LinePanel.h"

namespace cashdesk::capture {

QString LinePanel::maximumMessage(const Decimal& maximum) {
    return QStringLiteral("El monto máximo del abono para este crédito es de ") + maximum.toString(2);
}

bool LinePanel::validar_linea_transaccion() {
    const QString k = kind();
    const QString productCode = cmbProducto.code().trimmed();
    const QString doc = document();
    const auto refuse = [&](const QString& text, const char* where, Dialogs::Icon icon = Dialogs::Icon::Information) {
        say(text, icon);
        if (where) focus = QString::fromLatin1(where);
        return false;
    };

    // 1. The same kind, product and document captured already (drafts' lines included).
    if (!modifying() && k != kExtraordinarios) {
        for (const TransactionLine& l : capture.cur_catransacc)
            if (l.ctipotrans == k && l.cproductos.trimmed() == productCode && l.cdocumento.trimmed() == doc)
                return refuse(QStringLiteral("Transacción duplicada"), "cmbProducto");
    }
    // 2.
    if (k.isEmpty()) return refuse(QStringLiteral("Debe incluir el tipo de transacción"), "cmbTipoTransac");
    // 3. The product withdrawal's own rule.
    if (k == kProductos && facts.movement == MovementKind::Withdrawal && services.fun_evalconpro) {
        const QString answer = services.fun_evalconpro(facts.memberId, productCode, doc, txtmonto);
        if (answer.startsWith(QLatin1Char('S'))) return refuse(answer.mid(1).trimmed(), "cmbTipoTransac");
    }
    // 4. The administrative arrangement's plan.
    if (k == kCreditos && chkArreglo && services.validar_arreglo && !services.validar_arreglo(doc, txtmonto))
        return false;
    // 5 to 9: only the first that holds is looked at.
    if (capture.tipo_transaccion != kExtraordinarios) {
        if (!cmbProducto.value() || cmbProducto.description().isEmpty())
            return refuse(QStringLiteral("Debe incluir el producto"), "cmbProducto");
        if (doc.isEmpty()) return refuse(QStringLiteral("Debe incluir el documento"), "cmbDocumento");
        if (k == kCreditos && !cmbabono.value()) return refuse(QStringLiteral("Debe incluir el tipo de abono"), "cmbabono");
        const QString type = cmbabono.code();
        if (capture.tipo_transaccion == kCreditos && (type == QLatin1String("0001") || type == QLatin1String("0002"))) {
            amounts.reset();
            const Decimal offered = txtmonto;
            if (services.distribuir_monto_abocredito && !services.distribuir_monto_abocredito(doc, offered, amounts))
                return false;
            if (amounts.sobrante > Decimal()) {
                const Decimal maximum = offered - amounts.sobrante;
                txtmonto = maximum;
                return refuse(maximumMessage(maximum), "txtmonto");
            }
        }
    }
    if (capture.tipo_transaccion == kExtraordinarios) {
        const QString c = client4();
        const bool is0004 = c == QLatin1String("0004"), is0094 = c == QLatin1String("0094");
        // 10 and 11: the document number, which 0004 may leave empty and 0094 too when the
        // payment entry will copy the payment's document into the line.
        if (doc.isEmpty() && !is0004 && !is0094)
            return refuse(QStringLiteral("Debe incluir el número de documento"), "txtDocumento");
        if (doc.isEmpty() && is0094 &&
            !facts.installation.hasProcedure(QStringLiteral("USP_UPD_CAJAS_AplicarProcesoDepositoBancos")) &&
            !facts.installation.hasProcedure(QStringLiteral("USP_UPD_CAJAS_AplicarDepositoDocumentos")))
            return refuse(QStringLiteral("Debe incluir el número de documento"), "txtDocumento");
        // 12 to 15.
        if (expenseListVisible && cconcgasto.trimmed().isEmpty())
            return refuse(QStringLiteral("Debe seleccionar el tipo de gasto"), nullptr, Dialogs::Icon::Exclamation);
        if (!cmbconcepto.value() || cmbconcepto.description().isEmpty())
            return refuse(QStringLiteral("Debe incluir el concepto de la transacción"), "cmbconcepto");
        if (txtmonto <= Decimal())
            return refuse(QStringLiteral("El monto de la transacción debe ser mayor que cero"), "txtmonto");
        if (facts.movement == MovementKind::Withdrawal && txtmonto + capture.lineTotal() > facts.cashBalance)
            return refuse(QStringLiteral("El monto de las transacciones excede el saldo de la caja"), nullptr,
                          Dialogs::Icon::Exclamation);
    }
    return true;
}

}  // namespace cashdesk::capture
