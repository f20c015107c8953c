/*
 * Checks the limits a bank has at the desk, either for one box or for the whole record at save.
 * Both paths share the sign rules in signOf and add their own comparisons between boxes. A check
 * with an empty message means passed, and the first refusal found is the one returned.
 */
#include "DeskBankRules.h"

namespace cashdesk {

namespace {
const QString kSystem = QStringLiteral("Mensaje del sistema");
const QString kBelowMinimum = QStringLiteral("El monto máximo de permisible debe ser mayor al mínimo");

BankCheck refusal(const char* text, const char* focus) { return {QString::fromUtf8(text), kSystem, true, QLatin1String(focus)}; }

// The sign rule of one box, or an empty check.
BankCheck signOf(const DeskBankLimits& l, BankField f) {
    // The maximum must be above zero, while the minimum, the change and the days may be zero.
    switch (f) {
    case BankField::Maximum:
        if (l.maximum <= Decimal(0)) return refusal("El monto máximo debe ser mayor a 0", "txtnmontomaxi");
        break;
    case BankField::Minimum:
        if (l.minimum < Decimal(0)) return refusal("El monto mínimo debe ser mayor o igual a 0", "txtnmontomini");
        break;
    case BankField::Change:
        if (l.change < Decimal(0)) return refusal("El vuelto máximo debe ser mayor o igual a 0", "txtnvueltomax");
        break;
    case BankField::Days:
        if (l.days < 0) return refusal("El número de días debe ser mayor o igual a 0", "txtndiastrans");
        break;
    }
    return {};
}
}  // namespace

BankCheck checkBankField(const DeskBankLimits& l, BankField f) {
    // The box's own sign rule goes before any comparison, so a maximum of -5 is reported as not
    // positive rather than as below the minimum.
    BankCheck sign = signOf(l, f);
    if (!sign.message.isEmpty()) return sign;
    // Equal limits pass, since only a maximum strictly below the minimum is refused. These
    // comparison refusals name no control and carry false, unlike the sign refusals.
    if ((f == BankField::Maximum || f == BankField::Minimum) && l.maximum < l.minimum) return {kBelowMinimum, kSystem, false, {}};
    if (f == BankField::Change && l.maximum < l.change)
        return {QStringLiteral("El monto máximo de permisible debe ser mayor al vuelto máximo"), kSystem, false, {}};
    return {};
}

BankCheck checkBankSave(const QString& code, const QString& name, const DeskBankLimits& l) {
    const QString missing = QStringLiteral("Falta Información");
    if (code.trimmed().isEmpty()) return {QStringLiteral("Debe ingresar el codigo del banco"), missing, true, QStringLiteral("txtccodibanca")};
    if (name.trimmed().isEmpty())
        return {QStringLiteral("Debe ingresar la descripción del banco"), missing, true, QStringLiteral("txtcnombbanca")};
    // Here the comparisons run before the signs: a maximum of -5 with a minimum of 0 gets the
    // comparison message, while 0 with 0 passes it and is refused by the sign rule below.
    if (l.maximum < l.minimum) return {kBelowMinimum, kSystem, true, QStringLiteral("txtnmontomaxi")};
    if (l.maximum < l.change)
        return {QStringLiteral("El monto máximo debe ser mayor al vuelto máximo"), kSystem, true, QStringLiteral("txtnmontomaxi")};
    for (BankField f : {BankField::Maximum, BankField::Minimum, BankField::Change, BankField::Days}) {
        BankCheck sign = signOf(l, f);
        if (!sign.message.isEmpty()) return sign;
    }
    return {};
}

}  // namespace cashdesk
