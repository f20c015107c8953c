// The line check before a line is saved (validar_linea_transaccion): fifteen checks in
// order, the first that fails shows its message, moves the focus and refuses the line.
#include "LinePanel.h"

namespace cashdesk::capture {

QString LinePanel::maximumMessage(const Decimal& maximum) {
    return QStringLiteral("El monto máximo del abono para este crédito es de ") + maximum.toString(2);
}

// Runs inside Grabar1 after the recalculation answers are set and before salvar_transacciones
// writes the line. It is more than a test: a credit payment is distributed again here, so
// `amounts` and sometimes txtmonto change on the way.
bool LinePanel::validar_linea_transaccion() {
    const QString k = kind();
    const QString productCode = cmbProducto.code().trimmed();
    const QString doc = document();
    // Returns false so a check can show its message and leave in one statement; a null `where`
    // keeps the focus where it is.
    const auto refuse = [&](const QString& text, const char* where, Dialogs::Icon icon = Dialogs::Icon::Information) {
        say(text, icon);
        if (where) focus = QString::fromLatin1(where);
        return false;
    };

    // 1. The same kind, product and document captured already (drafts' lines included).
    if (!modifying() && k != kExtraordinarios) {
        // A line being modified is still in this list and would match itself, hence the check is
        // for new lines only.
        for (const TransactionLine& l : capture.cur_catransacc)
            if (l.ctipotrans == k && l.cproductos.trimmed() == productCode && l.cdocumento.trimmed() == doc)
                return refuse(QStringLiteral("Transacción duplicada"), "cmbProducto");
    }
    // 2.
    if (k.isEmpty()) return refuse(QStringLiteral("Debe incluir el tipo de transacción"), "cmbTipoTransac");
    // 3. The product withdrawal's own rule.
    if (k == kProductos && facts.movement == MovementKind::Withdrawal && services.fun_evalconpro) {
        // Runs before the product and document are required, so either code may still be empty
        // here. An answer starting with S refuses and the rest is the message: "S Monto no
        // permitido" shows "Monto no permitido". Anything else, an empty answer included, passes.
        const QString answer = services.fun_evalconpro(facts.memberId, productCode, doc, txtmonto);
        if (answer.startsWith(QLatin1Char('S'))) return refuse(answer.mid(1).trimmed(), "cmbTipoTransac");
    }
    // 4. The administrative arrangement's plan.
    if (k == kCreditos && chkArreglo && services.validar_arreglo && !services.validar_arreglo(doc, txtmonto))
        return false;
    // 5 to 9: only the first that holds is looked at.
    if (capture.tipo_transaccion != kExtraordinarios) {
        // A chosen row with a blank description counts as no product.
        if (!cmbProducto.value() || cmbProducto.description().isEmpty())
            return refuse(QStringLiteral("Debe incluir el producto"), "cmbProducto");
        if (doc.isEmpty()) return refuse(QStringLiteral("Debe incluir el documento"), "cmbDocumento");
        if (k == kCreditos && !cmbabono.value()) return refuse(QStringLiteral("Debe incluir el tipo de abono"), "cmbabono");
        const QString type = cmbabono.code();
        if (capture.tipo_transaccion == kCreditos && (type == QLatin1String("0001") || type == QLatin1String("0002"))) {
            // salvar_transacciones copies this split into the line, so nothing of an earlier
            // distribution may remain.
            amounts.reset();
            const Decimal offered = txtmonto;
            if (services.distribuir_monto_abocredito && !services.distribuir_monto_abocredito(doc, offered, amounts))
                return false;
            if (amounts.sobrante > Decimal()) {
                // What the loan cannot absorb comes back as sobrante: 500 offered with 120 left
                // over gives a maximum of 380. The box takes 380 but the line is still refused, so
                // the cashier sees the new amount and saves again, which distributes the 380.
                const Decimal maximum = offered - amounts.sobrante;
                txtmonto = maximum;
                return refuse(maximumMessage(maximum), "txtmonto");
            }
        }
    }
    // 10 to 15, the extraordinary line's: the first refusal, its box focused.
    if (capture.tipo_transaccion == kExtraordinarios) {
        const QString refusal = extraordinary::lineRefusal(extraordinaryInput(), facts.installation);
        if (refusal.isEmpty()) return true;
        struct Where { const char* text; const char* focus; Dialogs::Icon icon; };
        // Matched by exact text against what lineRefusal returns, so a message reworded there must
        // be reworded here too.
        static const Where kWhere[] = {
            {"Debe incluir el número de documento", "txtDocumento", Dialogs::Icon::Information},
            {"Debe seleccionar el tipo de gasto", nullptr, Dialogs::Icon::Exclamation},
            {"Debe incluir el concepto de la transacción", "cmbconcepto", Dialogs::Icon::Information},
            {"El monto de la transacción debe ser mayor que cero", "txtmonto", Dialogs::Icon::Information},
            {"El monto de las transacciones excede el saldo de la caja", nullptr, Dialogs::Icon::Exclamation}};
        for (const Where& w : kWhere)
            if (refusal == QString::fromUtf8(w.text)) return refuse(refusal, w.focus, w.icon);
        // A text absent from the table is still shown, with the default icon and the focus
        // unmoved.
        return refuse(refusal, nullptr);
    }
    return true;
}

}  // namespace cashdesk::capture
