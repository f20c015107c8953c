// The checks the boxes of page 1 make when they are left: the line code, the
// description, the operation-number prefix, the priority and the figures that cannot be
// negative. Each refusal says why and keeps the focus in the box.
#include "LinePage1.h"

#include "services/SqlErrors.h"

#include <QStringList>

namespace line {

namespace {

using Run = LineRuleRun;

QString k(const char* name) { return QString::fromLatin1(name); }

const QString kLowerTitle = QStringLiteral("Mensaje del sistema");
const QString kSystemTitle = QStringLiteral("Mensaje del Sistema");

void refuse(Run& r, const QString& text, const QString& title, Dialogs::Icon icon = Dialogs::Icon::Exclamation) {
    r.message(text, title, icon);
    r.keepFocus();
}

// Whether a line with the code exists; nullopt when the read fails.
std::optional<bool> lineExists(Connection& db, const QString& code) {
    Cursor rows;
    if (!db.exec(QStringLiteral("SELECT ccodigolin FROM crcodlinea WHERE ccodigolin = ?"), {code}, &rows)) return std::nullopt;
    return !rows.isEmpty();
}

// The line's key: zero-padded, new in a new line, existing otherwise. An accepted code
// proposes the payroll projection as the payment form (as a value only: the payment
// form's own rule does not run).
void codeLeft(Run& r) {
    if (r.text().isEmpty()) return refuse(r, QStringLiteral("Código de línea no puede quedar en blanco"), kLowerTitle);
    const QString code = padCode(r.text());
    if (r.value().toString() != code) r.force(r.driver(), code);
    if (Connection* db = r.env().db) {
        const std::optional<bool> exists = lineExists(*db, code);
        if (!exists) return refuse(r, sqlErrorMessage(*db), kLowerTitle, Dialogs::Icon::Stop);
        const bool isNew = r.env().mode == LineMode::New;
        if (isNew && *exists) return refuse(r, QStringLiteral("Código de línea ya existe"), QStringLiteral("Validación"));
        if (!isNew && !*exists) return refuse(r, QStringLiteral("Código de línea no existe"), QStringLiteral("Validación"));
    }
    r.force(k("cformapago"), k("P"));
}

// The description; once left, the heading shows the line's code and name.
void descriptionLeft(Run& r) {
    if (r.text().isEmpty()) return refuse(r, QStringLiteral("Descripción no puede quedar en blanco"), kLowerTitle);
    r.force(kHeadingLabel, r.text(k("ccodigolin")) + QStringLiteral(" - ") + r.text());
}

void prefixLeft(Run& r) {
    const QString upper = r.value().toString().toUpper();
    if (r.value().toString() != upper) r.force(r.driver(), upper);
    const PrefixProblem p = prefixProblem(r.env().db, upper, padCode(r.text(k("ccodigolin"))));
    if (!p.ok()) refuse(r, p.message, kSystemTitle, p.failed ? Dialogs::Icon::Stop : Dialogs::Icon::Exclamation);
}

// A figure typed as a number below zero; text that is no number is none.
bool negative(const Value& v) {
    if (v.isNull()) return false;
    if (v.isNumeric()) return v.toDecimal() < Decimal();
    const auto d = Decimal::parse(v.toString().trimmed());
    return d && *d < Decimal();
}

}  // namespace

PrefixProblem prefixProblem(Connection* db, const QString& prefix, const QString& ownCode) {
    const QString p = prefix.trimmed().toUpper();
    if (p.isEmpty()) return {kPrefixBlank};
    if (p.size() != 4) return {kPrefixLength};
    static const QStringList reserved = {"SORT", "ENCU", "ESTA", "DIRE", "TELE", "EMAI", "HORA", "GRAC"};
    if (reserved.contains(p) || p.startsWith(QLatin1String("WEB"))) return {kPrefixReserved};
    if (!db) return {};
    Cursor rows;
    if (!db->exec(QStringLiteral("SELECT ccodigolin FROM crcodlinea WHERE cprefijoli = ? AND ccodigolin <> ?"), {p, ownCode},
                  &rows))
        return {sqlErrorMessage(*db), true};
    if (!rows.isEmpty()) return {kPrefixOtherLine};
    if (!db->exec(QStringLiteral("SELECT ccoddeducc FROM decdeducci WHERE cprefijopr = ?"), {p}, &rows))
        return {sqlErrorMessage(*db), true};
    if (!rows.isEmpty()) return {kPrefixProduct};
    return {};
}

AccountFilter commissionAccountFilter(const LineRuleEnv& env, const QString& currency) {
    if (env.isClient("0048")) return {QStringLiteral("cauxiliarc = 'S'"), {}};
    return {QStringLiteral("cauxiliarc = 'S' AND ccodmoneda = ?"), {currency.trimmed()}};
}

void addPage1Checks(LineRules& rules) {
    rules.onLeave("ccodigolin", codeLeft);
    rules.onLeave("cdetalleli", descriptionLeft);
    rules.onLeave("cprefijoli", prefixLeft);
    rules.onLeave("nprioridad", [](Run& r) {
        if (negative(r.value())) refuse(r, QStringLiteral("Prioridad no puede ser menor a 0"), kSystemTitle);
    });
    for (const char* figure : {"ntasapisol", "nintermora", "nporcliqui", "nperiorevi", "nfactincre", "nperincrem", "ndiasnocre"})
        rules.onLeave(figure, [](Run& r) {
            if (negative(r.value())) refuse(r, QStringLiteral("Valor no puede ser menor a cero"), kSystemTitle);
        });
}

}  // namespace line
