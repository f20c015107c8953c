/*
 * Turns product rows and entered values into decisions for a member's product instance, without
 * touching a widget. ProductRules::of() reads a row that holds the columns of productColumns().
 * checkAmount() corrects one amount, while firstSaveRefusal() corrects nothing and returns the
 * first failed check with the control to focus. The functions keep no state, so they can be called
 * in any order.
 */
#include "MemberProductRules.h"

namespace savings::instances {

namespace {

const QString kValidation = QStringLiteral("Mensaje de Validación");
const QString kError = QStringLiteral("Mensaje de Error");

QString below() { return QStringLiteral("Monto ingresado inválido - Menor al monto permitido"); }
QString above() { return QStringLiteral("Monto ingresado inválido - Sobrepasa el monto permitido"); }

}  // namespace

// ProductRules::of() looks values up by column name, so the order here is free, but a name it uses
// must not be dropped.
QStringList productColumns() {
    return {QStringLiteral("cdesdeducc"), QStringLiteral("ccoddeducc"), QStringLiteral("cutilcuota"),
            QStringLiteral("cutilporce"), QStringLiteral("nmtocuotas"), QStringLiteral("nmtoporcen"),
            QStringLiteral("nmtomaximo"), QStringLiteral("nmtominimo"), QStringLiteral("cutilplazo"),
            QStringLiteral("nplazomaxi"), QStringLiteral("cactctacon"), QStringLiteral("cnombalias")};
}

ProductRules ProductRules::of(const Cursor& p, int row) {
    // Only a capital "S", once trimmed, counts as yes; "s", "N" and a blank are all no.
    auto yes = [&](const char* column) { return p.value(row, QString::fromLatin1(column)).toString().trimmed() == QLatin1String("S"); };
    auto amount = [&](const char* column) { return p.value(row, QString::fromLatin1(column)).toDecimal(); };
    ProductRules r;
    r.code = p.value(row, QStringLiteral("ccoddeducc")).toString().trimmed();
    r.name = p.value(row, QStringLiteral("cdesdeducc")).toString().trimmed();
    r.byQuota = yes("cutilcuota");
    r.defaultQuota = amount("nmtocuotas");
    r.defaultPercent = amount("nmtoporcen");
    r.minimum = amount("nmtominimo");
    r.maximum = amount("nmtomaximo");
    r.usesTerm = yes("cutilplazo");
    r.longestTerm = p.value(row, QStringLiteral("nplazomaxi")).toInt();
    r.ownAccounts = yes("cactctacon");
    r.alias = p.value(row, QStringLiteral("cnombalias")).toString().trimmed();
    return r;
}

QuotaKind shownQuotaKind(const Decimal& percent) { return percent > Decimal() ? QuotaKind::Percent : QuotaKind::Quota; }

TermKind shownTermKind(const QDate& end, qint64 months) {
    if (end.isValid()) return TermKind::Period;
    return months != 0 ? TermKind::Term : TermKind::None;
}

AmountCheck checkAmount(const Decimal& value, const Decimal& minimum, const Decimal& maximum) {
    // Tested before the bounds, so -5 with a minimum of 100 comes back as 0, not as 100.
    if (value.isNegative()) return {Decimal(), QStringLiteral("Monto ingresado inválido - Monto debe ser mayo a cero")};
    // A bound of zero is skipped. With a minimum of 100 and a maximum of 500, 50 becomes 100, 700
    // becomes 500, and 100 and 500 themselves stand.
    if (!minimum.isZero() && value < minimum) return {minimum, below()};
    if (!maximum.isZero() && value > maximum) return {maximum, above()};
    return {value, {}};
}

QString nextNumber(const QStringList& stored) {
    qint64 highest = 0;
    // Text that is not a number converts to 0 and so never raises the highest.
    for (const QString& s : stored) highest = std::max(highest, s.trimmed().toLongLong());
    if (highest >= 999) return {};
    // "001" and "007" give "008": gaps are not filled. 998 still gives "999", the last number that
    // fits in three digits.
    return QString::number(highest + 1).rightJustified(3, u'0');
}

Refusal firstSaveRefusal(const SaveInput& in) {
    const QString noDescription = QStringLiteral("Debe ingresar la descripción de la deducción");
    // A stored instance is checked for its description alone; dates, amounts, term and accounts
    // are tested only for a new one.
    if (!in.isNew) {
        if (in.description.trimmed().isEmpty()) return {noDescription, kValidation, QStringLiteral("TxtDescrip")};
        return {};
    }
    if (!in.start.isValid() || in.start < in.working)
        return {QStringLiteral("La fecha de inicio de la deducción debe ser mayor o igual a la fecha actual"), kValidation,
                QStringLiteral("TxtFecinic")};
    if (in.description.trimmed().isEmpty()) return {noDescription, kValidation, QStringLiteral("TxtDescrip")};
    // The kind selects both the amount to test and the box to focus, so a value left in the other
    // box is not looked at.
    const bool quota = in.kind == QuotaKind::Quota;
    const Decimal amount = quota ? in.quota : in.percent;
    const QString box = quota ? QStringLiteral("TxtMontCuo") : QStringLiteral("TxtPorcent");
    // Zero is caught before the bounds, so an empty amount gets its own message instead of the one
    // about the minimum.
    if (amount.isZero())
        return {quota ? QStringLiteral("Debe ingresar el monto de la Cuota") : QStringLiteral("Debe ingresar el porcentaje a deducir"),
                kValidation, box};
    if (!in.minimum.isZero() && amount < in.minimum) return {below(), kError, box};
    if (!in.maximum.isZero() && amount > in.maximum) return {above(), kError, box};
    if (in.term == TermKind::Term && in.months < 1)
        return {QStringLiteral("El plazo de la deducción debe ser mayor o igual a uno"), kValidation,
                QStringLiteral("SpNPlazDed")};
    if (in.term == TermKind::Period && !in.end.isValid())
        return {QStringLiteral("Debe ingresar la fecha final de la deducción"), kValidation, QStringLiteral("TxtFecFina")};
    // The end must be strictly later than the start, whereas the start may equal the working date.
    // The check above has already ruled out an invalid end.
    if (in.term == TermKind::Period && in.end <= in.start)
        return {QStringLiteral("La fecha final de la deducción debe ser mayor al periodo inicial"), kValidation,
                QStringLiteral("TxtFecFina")};
    // Accounts matter only to a product with its own; the principal is reported before the
    // interest.
    if (in.ownAccounts && !in.principalPosting)
        return {QStringLiteral("Cuenta Contable del principal no existe"), kValidation, QStringLiteral("TxtCueCont")};
    if (in.ownAccounts && !in.interestPosting)
        return {QStringLiteral("Cuenta Contable de Intereses no existe"), kValidation, QStringLiteral("TxtCueInte")};
    return {};
}

}  // namespace savings::instances
