/*
 * Holds the cash parameter checks as static tables, with small lookups that walk them by column
 * name. The tables are built on first use and live until the program ends, so the pointers the
 * lookups hand out stay valid and must not be deleted. The withdrawal order functions are a
 * separate pair that translate between an option number and its stored letter.
 */
#include "CashParameterRules.h"

#include <QStringList>

namespace cashdesk {

const std::vector<CashFieldCheck>& cashFieldChecks() {
    static const std::vector<CashFieldCheck> checks = {
        {"ndiareimpr", 0, "Debe incluir una cantidad de días mayor que cero", FieldRefusal::KeepFocus},
        {"ndiasinret", 0, "Debe incluir un monto mayor que cero", FieldRefusal::KeepFocus},
        {"ntranxreci", 1, "Debe incluir un monto mayor o igual a uno", FieldRefusal::OneKeepFocus},
        {"nnumrecibo", 1, "Debe incluir un monto mayor o igual a uno", FieldRefusal::OneMoveOn},
        {"nconstraef", 1, "Debe incluir un monto mayor o igual a uno", FieldRefusal::OneMoveOn},
    };
    return checks;
}

const CashFieldCheck* cashFieldCheck(const QString& column) {
    for (const CashFieldCheck& c : cashFieldChecks())
        if (column == QLatin1String(c.column)) return &c;
    return nullptr;
}

// The order of the rows decides which message the user sees when several lists are empty.
const std::vector<CashRequired>& cashRequiredFields() {
    static const std::vector<CashRequired> fields = {
        {"ctipmovcie", "Debe ingresar el tipo de movimiento para el cierre general"},
        {"ctipasicie", "Debe ingresar el tipo de asiento para el cierre general"},
        {"cconcingre", "Debe seleccionar el concepto para anular depósitos de crédito"},
        {"cconcegres", "Debe seleccionar el concepto para anular retiros de crédito"},
        {"cmoviingre", "Debe seleccionar el tipo de movimiento para anular depósitos de productos"},
        {"cmoviegres", "Debe seleccionar el tipo de movimiento para anular retiros de productos"},
        {"cconeingre", "Debe seleccionar el concepto para anular depósitos extraordinarios"},
        {"cconeegres", "Debe seleccionar el concepto para anular retiros extraordinarios"},
        {"ctipasient", "Debe seleccionar el tipo de asiento de las anulaciones de recibos"},
    };
    return fields;
}

const CashRequired* firstMissingCashField(const QHash<QString, QString>& values) {
    // A column absent from the hash reads as an empty string, so it counts as missing just like
    // one holding only blanks.
    for (const CashRequired& r : cashRequiredFields())
        if (values.value(QLatin1String(r.column)).trimmed().isEmpty()) return &r;
    return nullptr;
}

// Any option other than 1 or 2 gives "N", and any code other than "I" or "P" reads back as 3, so
// an empty code saved again becomes "N".
QString withdrawalOrderCode(int option) {
    if (option == 1) return QStringLiteral("I");
    if (option == 2) return QStringLiteral("P");
    return QStringLiteral("N");
}

int withdrawalOrderOption(const QString& code) {
    const QString c = code.trimmed();
    if (c == QLatin1String("I")) return 1;
    if (c == QLatin1String("P")) return 2;
    return 3;
}

QStringList guardedCashColumns() { return {QStringLiteral("nnumrecibo"), QStringLiteral("nconstraef")}; }

}  // namespace cashdesk
