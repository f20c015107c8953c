// The accounting parameters screen: the checks of the boxes, the account look-ups and
// searches, and the base-salary log written inside the save's transaction.
#include "cofparamet.h"

#include "clases/controls/txtcuecont.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "clases/search/BUSQUEDAS.h"
#include "schema/ServerCatalog.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Probes.h"

#include <QDateTime>
#include <QPushButton>

namespace {

const QString kSystemTitle = QStringLiteral("Mensaje del Sistema");
const QString kYes = QStringLiteral("S");
const QString kSelLog = QStringLiteral("USP_SEL_Contabilidad_Bitacora_cobitasalb");
const QString kInsLog = QStringLiteral("USP_INS_Contabilidad_Bitacora_cobitasalb");

bool onlyOf(const QString& text, const QString& allowed) {
    for (QChar c : text)
        if (!allowed.contains(c)) return false;
    return true;
}

bool refuseMask(const QString& text) {
    Dialogs::current().message(text, kSystemTitle, Dialogs::Icon::Exclamation);
    return false;
}

const QString kMaskContent = QStringLiteral("El contenido de la máscara no es estrictamente nueves,comas o punto, favor revisar");

}  // namespace

// ---------------------------------------------------------------------------- box checks

bool cofparamet::validMascaraContable() {
    const QString mask = txtcmascaraco->value().trimmed();
    if (mask.indexOf(u'-') <= 0)
        return refuseMask(QStringLiteral("Inconsistencia en el formato de la máscara contable,\nfavor revisar"));
    if (!onlyOf(mask, QStringLiteral("9-")))
        return refuseMask(QStringLiteral("El contenido de la máscara no es estrimente '9' o '-', favor revisar"));
    return true;
}

bool cofparamet::validMascaraMonto() {
    const QString mask = txtcmascaramo->value().trimmed();
    if (mask.isEmpty()) return true;
    if (!onlyOf(mask, QStringLiteral("9,."))) return refuseMask(kMaskContent);
    if (mask.count(u'.') > 1) return refuseMask(QStringLiteral("Debe registrarse solamente un punto para separar los decimales"));
    return true;
}

bool cofparamet::validMascaraPorcentaje() {
    if (!onlyOf(txtcmascarapo->value().trimmed(), QStringLiteral("9,."))) return refuseMask(kMaskContent);
    return true;
}

bool cofparamet::validSalarioNoDeducible() {
    if (!txtnSalMiniLU->value().isNegative()) return true;
    Dialogs::current().message(QStringLiteral("No se permite un monto negativo."), QStringLiteral("Mensaje"),
                               Dialogs::Icon::Stop);
    return false;
}

// ---------------------------------------------------------------------------- accounts

// Looks the typed account up among the accounts the box accepts. Found: its description
// is shown. Not found, an empty code included: the message, and code and description are
// emptied; the user moves on. A failed look-up keeps the user in the box.
bool cofparamet::checkAccount(AccountField& field) {
    const QString code = field.box->value().trimmed();
    Connection* c = dbOrNull();
    Cursor found;
    QString sql = QStringLiteral("SELECT cdescripci FROM cocatalogo WHERE ccuentacon = ?");
    if (!field.filter.isEmpty()) sql += QStringLiteral(" AND ") + field.filter;
    if (!c || !c->exec(sql, {code}, &found)) {
        Dialogs::current().message(field.lookupFailed, field.title, Dialogs::Icon::Exclamation);
        return false;
    }
    if (found.isEmpty()) {
        Dialogs::current().message(field.notFound, field.title, Dialogs::Icon::Exclamation);
        field.box->clear();
        field.description->clear();
        return true;
    }
    field.description->setValue(found.value(QStringLiteral("cdescripci")).toString());
    return true;
}

void cofparamet::searchAccount(AccountField& field) {
    BUSQUEDAS s(this);
    s.prp_nombtabla = QStringLiteral("cocatalogo");
    s.prp_tiposbusq = QStringLiteral("ccuentacon,cdescripci");
    s.prp_encabezados = QStringLiteral("Cuenta,Descripción");
    s.prp_anchos = QStringLiteral("120,450");
    s.prp_columnas = 2;
    s.prp_campollave = QStringLiteral("ccuentacon");
    s.prp_titbusqueda = QStringLiteral("Cuentas Contables");
    s.prp_filtrardatos = field.filter;
    if (!s.init() || s.show() != 1) return;
    field.box->setValue(s.prp_valorllave.toString());
    checkAccount(field);
}

// ---------------------------------------------------------------------------- base-salary log

// Runs inside the save's transaction, after the row is written: a changed base salary
// closes the period in force and opens a new one. The first change on an empty log
// opens its first period. A failing step shows the engine's text and rolls the whole
// save back, so the row and its log never disagree.
bool cofparamet::writeBaseSalaryLog() {
    if (prp_creformafi != kYes || fnc_existecampotabla(QStringLiteral("cobitasalb"), QStringLiteral("dfechinici")) != kYes)
        return true;
    const Decimal salary = txtnSalBaseRF->value().rounded(2);
    if (salary == prp_salariobaseactual.rounded(2)) return true;

    Connection& c = db();
    ServerCatalog& catalog = ServerCatalog::instance();
    auto fail = [](const QString& text) {
        Dialogs::current().message(text, QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Exclamation);
        return false;
    };
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime stamp(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));

    Cursor log;
    if (!c.exec(QStringLiteral("SELECT dfechinici FROM cobitasalb"), {}, &log)) return fail(c.lastError());
    if (!log.isEmpty() && fnc_existeusp(kSelLog) == kYes) {
        Cursor answer;
        QString why;
        if (!catalog.call(c, kSelLog, {}, &answer, &why)) return fail(why.isEmpty() ? c.lastError() : why);
        if (!answer.isEmpty()
            && !c.exec(QStringLiteral("UPDATE cobitasalb SET dfechfinal = ? WHERE dfechfinal IS NULL"), {stamp}))
            return fail(c.lastError());
    }
    if (fnc_existeusp(kInsLog) == kYes) {
        QString why;
        if (!catalog.call(c, kInsLog, {stamp, Value(), salary, globals().vpbc_codusuario}, nullptr, &why))
            return fail(why.isEmpty() ? c.lastError() : why);
    }
    return true;
}
