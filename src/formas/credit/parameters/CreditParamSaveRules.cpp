/*
 * Checks the view-model before a save and answers the first rule that fails as a Refusal, or an
 * empty one when all pass. firstRules and laterRules are separate so that the caller can put the
 * questions of askRateUpdate between them. The rules only read the view and return as soon as one
 * fails, so their order decides which message the user sees first. The check of an account is
 * delegated to the isPosting callback, which keeps database access out of these functions.
 */
#include "CreditParamSaveRules.h"

namespace creditparam {

namespace {

const QString kYes = QStringLiteral("S");

bool isOn(const View& v, const char* c) { return v.value(QString::fromLatin1(c)).toString() == kYes; }
// Both tests are needed: a value can be present and still not yield a valid date.
bool emptyDate(const View& v, const char* c) {
    const Value d = v.value(QString::fromLatin1(c));
    return d.isNull() || !d.toDate().isValid();
}
bool emptyText(const View& v, const char* c) { return v.value(QString::fromLatin1(c)).toString().trimmed().isEmpty(); }

// The step must not be 0, since a Refusal with step 0 converts to false and would count as a pass.
Refusal refuse(int step, const char* text, const QString& title, const char* column) {
    return {step, QString::fromUtf8(text), title, QString::fromLatin1(column)};
}

}  // namespace

const QStringList& accountColumns() {
    // Built once on the first call and returned by reference. The order also decides which wrong
    // account laterRules reports when there are several.
    static const QStringList columns{
        QStringLiteral("ccuentinte"), QStringLiteral("ccuentmora"), QStringLiteral("ccuentacxc"),
        QStringLiteral("ccuentadxc"), QStringLiteral("ccuentacxp"), QStringLiteral("cinterxcob"),
        QStringLiteral("ccuentaicp"), QStringLiteral("ccuentaaig"), QStringLiteral("ccuentadcc"),
        QStringLiteral("ccuentaiva")};
    return columns;
}

Refusal firstRules(const View& v, const CreditParamColumnList& list, const QString& caption) {
    // Applies to every installation, unlike the next rule, which also needs client 0233 and its
    // switch on.
    if (emptyDate(v, "dfechapltp"))
        return refuse(1, "La fecha de vigencia de la tasa de piso por línea de crédito no es correcta. Por favor verifique.",
                      caption, "dfechapltp");
    if (list.isClient({"0233"}) && list.switches().prp_fonlin == kYes && emptyDate(v, "dfecinifon"))
        return refuse(2, "La fecha de inicio del fondo solidario por línea de crédito no es correcta. Por favor verifique.",
                      caption, "dfecinifon");
    return {};
}

// Expects the view as readRow builds it, with lower-case keys. A key that is missing reads as
// empty, so a required text that never reached the view refuses just like a blank one.
Refusal laterRules(const View& v, const CreditParamColumnList& list, const QString& caption,
                   const std::function<bool(const QString&)>& isPosting) {
    if (emptyText(v, "creposolic"))
        return refuse(6, "Debe incluir el reporte para imprimir las solicitudes de crédito", caption, "creposolic");
    if (emptyText(v, "crepoaprob"))
        return refuse(7, "Debe incluir el reporte para imprimir las aprobación de crédito", caption, "crepoaprob");
    if (emptyText(v, "creporapid"))
        return refuse(8, "Debe incluir el reporte para imprimir los créditos rápidos", caption, "creporapid");
    // Equal limits pass, so the 0 and 0 that readRow sets while cusarancrl is clear are accepted.
    // A start of 10 with an end of 5 refuses, since 5 < 10.
    if (v.value(QStringLiteral("nmtorangma")).toDecimal() < v.value(QStringLiteral("nmtorangmi")).toDecimal())
        return refuse(9, "El rango inicial no puede ser mayor al rando final", kSystemTitle, "nmtorangmi");
    if (list.isClient({"0444"}) && isOn(v, "cfecvencgl")) {
        if (emptyDate(v, "dfechvengl"))
            return refuse(10, "Debe de digitar la fecha de vencimiento de los parámetros de excedentes desde la web.",
                          kSystemTitle, "dfechvengl");
        if (emptyText(v, "ccodilingl"))
            return refuse(11, "Debe de seleccionar una línea de crédito para los excedentes desde la web.", kSystemTitle,
                          "ccodilingl");
    }
    if (isOn(v, "cfechaflex")) {
        if (emptyText(v, "ctipasienc"))
            return refuse(12, "El tipo de Asiento de Cierre Diario no esta seleccionado", kSystemTitle, "ctipasienc");
        if (emptyText(v, "ctipasienr"))
            return refuse(13, "El tipo de Asiento de Reversión Intereses no esta seleccionado", kSystemTitle,
                          "ctipasienr");
        // Daily closing and accrual registration exclude each other. This makes the accrual rules
        // below reachable with cregistrad ticked only while cfechaflex is clear.
        if (isOn(v, "cregistrad"))
            return refuse(14, "Valores Predeterminados: Registrar intereses devengados. No puede estar marcada",
                          kSystemTitle, "cregistrad");
        // Zero and an absent value pass; 1 day is enough to refuse.
        if (v.value(QStringLiteral("ndiaintnoc")).toDecimal() > Decimal())
            return refuse(15,
                          "Generales: Días autorizados para el cobro de intereses ganados no percibidos. Debe de estar en Cero",
                          kSystemTitle, "ndiaintnoc");
    }
    // The start date and entry types matter only with both the feature and the box on; otherwise
    // assignments resets or leaves aside these columns.
    if (list.switches().prp_cactdeveng == kYes && isOn(v, "cregistrad")) {
        const QDate start = v.value(QStringLiteral("dfecinidev")).toDate();
        // 1 January 1900 is a valid QDate, so it needs its own test to be refused as if no date
        // had been entered.
        if (!start.isValid() || start == QDate(1900, 1, 1))
            return refuse(16, "Debe ingresar la fecha de inicio para el cálculo del devengo.", kSystemTitle, "dfecinidev");
        if (emptyText(v, "ctipdevrev"))
            return refuse(17, "El tipo de asiento para la reversión de intereses devengados no esta seleccionado.",
                          kSystemTitle, "ctipdevrev");
        if (emptyText(v, "ctipdeveng"))
            return refuse(18, "El tipo de asiento de registro de intereses devengados no esta seleccionado.",
                          kSystemTitle, "ctipdeveng");
    }
    for (const QString& column : accountColumns()) {
        const QString account = v.value(column).toString().trimmed();
        // A blank account is allowed, and a column that this installation's list does not have is
        // not checked.
        if (!list.has(column) || account.isEmpty()) continue;
        // An empty callback refuses any typed account, because calling an empty std::function
        // would throw and skipping the check would let an unverified account through.
        if (!isPosting || !isPosting(account))
            return {19, QStringLiteral("Cuenta contable no existe"), kSystemTitle, column};
    }
    return {};
}

bool askRateUpdate(Dialogs& d) {
    // The first question preselects No, so accepting the default ends here with false and the
    // second question is never shown.
    if (d.show({kRateQuestion1, QStringLiteral("Tasa Básica Pasiva"), Dialogs::Icon::Question, Dialogs::YesNo,
                Dialogs::No}) != Dialogs::Yes)
        return false;
    return d.show({kRateQuestion2, QStringLiteral("PRECAUCIÓN"), Dialogs::Icon::Question, Dialogs::YesNo,
                   Dialogs::Yes}) == Dialogs::Yes;
}

}  // namespace creditparam
