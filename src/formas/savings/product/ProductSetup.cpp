/*
 * Reads what the product screen needs from the database and decides which controls are visible at
 * the start. Lists go into named cursors of the session through readInto(), and readLists() then
 * rewrites movements and currencies as display text plus code. origins() reads a cursor that
 * readLists() fills, so it has to come later. screenStart() keeps the user's right and the
 * time-savings state in members; its failures are shown to the user, while a failed list merely
 * stays empty.
 */
#include "ProductSetup.h"

#include "schema/ServerCatalog.h"
#include "schema/savings/ProductColumns.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Probes.h"
#include "services/Runners.h"
#include "services/SqlErrors.h"

namespace sp = schema::product;

namespace product_setup {

const std::vector<ListDef>& lists() {
    static const std::vector<ListDef> all = {
        {"CurTipoAsiento0503", "cmbtipoasiento"}, {"curMovimientos", "cmbtipomovi"}, {"Curtipopln", "cmbfrecuencia"},
        {"CurLstStat", "cmbstatus"},              {"CurMoneda", "cmbmoneda"},        {"CurGruposDE", "cmbgrupos"},
        {"curprorige", "cmbredistri"},            {"curLineaCredi", "cmblineacredi"}, {"curCodActivEc", "cboccodactivi"},
        {"curCargPro", "cmbccargoliqu"},
    };
    return all;
}

namespace {

// Controls that a shown product (or a click) shows; hidden when the screen is built.
const QStringList kShownByProduct{"txtmtopoliza", "txtmtosobregiro", "txtmtoplazomax", "cmbtipcapt", "spndiacort",
                                  "chksologiros", "opgcuotaadmi", "txtmtocuotaadmi", "cmbtipomovi", "txtmtocuota",
                                  "txtporcentaje", "cmbstatus", "cmbredistri", "check1", "txfmtorest", "grdusuarios",
                                  "btnguardar", "lblpoliza", "lblcuota", "chkmulticuota", "txtmonto1", "txtmonto2",
                                  "txtmonto3", "txtcuota1", "txtcuota2", "txtcuota3", "chkvalidusupoliza"};

// Controls a page shows for some installations beyond what their column says.
struct OwnClients {
    const char* control;
    QStringList clients;
};
const std::vector<OwnClients> kOwnClients = {
    {"chkcuotasms", {"0101"}},
};

}  // namespace

// The first rule that applies decides. A name in kShownByProduct is hidden whatever else holds, so
// the extra check1 starts hidden; chkcuotasms then depends on the client alone, without a look at
// its column.
bool shownAtStart(const Installation& in, const ProductColumnList& list, const QString& control, bool liquidationAccount) {
    const QString name = control.toLower();
    if (kShownByProduct.contains(name)) return false;
    for (const OwnClients& o : kOwnClients)
        if (name == QLatin1String(o.control)) return in.isClient(o.clients);
    const sp::ProductColumn* c = sp::columnOfControl(name);
    if (!c) return true;   // the extras of the pages
    if (c->hidden || !list.has(c->def.name)) return false;
    // The parameter only lifts the client condition: a hidden column, or one outside the
    // installation's list, was refused above.
    if (name == QLatin1String("txtcctaliquid") && liquidationAccount) return true;
    return c->shownFor.isEmpty() || in.isClient(c->shownFor);
}

}  // namespace product_setup

QString ProductSetup::movementText(const QString& name, const QString& description) {
    return name.trimmed() + QStringLiteral(" (") + description.trimmed() + QStringLiteral(")");
}

// Strips trailing spaces from the description only, then cuts the whole text at 20 characters, the
// length lengthOf() gives cmbmoneda. "COLONES   " with sign "C" becomes "COLONES  (C)"; a
// description of 20 characters or more leaves no room for the sign.
QString ProductSetup::currencyText(const QString& description, const QString& sign) {
    QString d = description;
    while (d.endsWith(u' ')) d.chop(1);
    return (d + QStringLiteral("  (") + sign + QStringLiteral(")")).left(20);
}

// A result of 0 means the statement failed; the cursor is then replaced by an empty one so that no
// earlier rows remain.
void ProductSetup::readInto(const QString& cursor, const QString& sql) {
    Cursor& c = m_session.cursor(cursor);
    if (sqlqry(sql, {}, &c) == 0) c = Cursor();
}

void ProductSetup::readLists() {
    readInto("CurTipoAsiento0503", "SELECT cdesasien, ctipasient FROM cotipasien WHERE cutilconta = 'S' ORDER BY ctipasient");
    readInto("curMovimientos", "SELECT cnombretip, cdescripci, ccodmovimi FROM detipmovim ORDER BY ccodmovimi");
    {
        // This refers to the session's own cursor, so the new rows are gathered apart and assigned
        // at the end. A row DEP, Depósito, 01 becomes DEP (Depósito), 01; after a failed read the
        // loop does nothing and the cursor is left with two named columns and no rows.
        Cursor& raw = m_session.cursor("curMovimientos");
        Cursor shown(QStringList{"cdescripcion", "ccodmovimi"});
        for (int r = 0; r < raw.rowCount(); ++r)
            shown.append({movementText(raw.value(r, 0).toString(), raw.value(r, 1).toString()), raw.value(r, 2)});
        raw = shown;
    }
    readInto("Curtipopln", "SELECT cnombtipop, ctipoplani FROM astipoplan ORDER BY cnombtipop");
    readInto("CurLstStat", "SELECT DISTINCT cnombconda, ccondasoci FROM ascondasoc ORDER BY ccondasoci");
    readInto("CurMoneda", "SELECT DISTINCT cdescmoned, csigmoneda, ccodmoneda FROM comoneda ORDER BY ccodmoneda");
    {
        Cursor& raw = m_session.cursor("CurMoneda");
        Cursor shown(QStringList{"cdescmoned", "ccodmoneda"});
        for (int r = 0; r < raw.rowCount(); ++r)
            shown.append({currencyText(raw.value(r, 0).toString(), raw.value(r, 1).toString()), raw.value(r, 2)});
        raw = shown;
    }
    readInto("CurGruposDE", "SELECT DISTINCT cdescripci, ccodigrupo FROM degrupdedu ORDER BY ccodigrupo");
    // origins() reads these columns by position: description first, code second.
    readInto("curprorige",
             "SELECT cdesdeducc, ccoddeducc FROM decdeducci WHERE cGenerPlan = 'S' AND cusadistri = 'N' ORDER BY cdesdeducc");
    readInto("curLineaCredi", "SELECT cdetalleli, ccodigolin FROM crcodlinea ORDER BY ccodigolin");
    readInto("curCodActivEc", "SELECT cdetactivi, ccodactivi FROM decodactec ORDER BY ccodactivi");
}

bool ProductSetup::readCharges(const ProductSwitches& sw) {
    Cursor& charges = m_session.cursor("curCargPro");
    // Emptied first, so each early return leaves no charges from a previous call.
    charges = Cursor();
    if (!sw.prp_ctotproliq) return false;
    Connection* c = dbOrNull();
    Cursor answer;
    if (!c || !ServerCatalog::instance().call(*c, sp::kManualChargesProcedure, {}, &answer) || answer.columnCount() < 2)
        return false;
    charges = answer;
    return !charges.isEmpty();
}

bool ProductSetup::screenStart(const Installation& in) {
    m_userRead = false;
    m_cprestdese = false;
    m_cahortiempo = false;
    m_ccodeductm.clear();
    Cursor& user = m_session.cursor("Cur_usuariosad");
    if (sqlqry("SELECT ccodigousu, cnomusuari, cprestdese FROM geadminusu WHERE ccodigousu = ?",
               {globals().vpbc_codusuario.trimmed()}, &user)
        == 0) {
        Dialogs::current().message(QStringLiteral("Falló la conexión "), QStringLiteral("Mensaje del sistema"),
                                   Dialogs::Icon::Exclamation);
        // Still true: the screen opens, with the restriction right denied and the time savings
        // skipped.
        return true;
    }
    m_userRead = true;
    // A read that finds no row still counts as read, but gives no right; only an S, spaces aside,
    // grants it.
    m_cprestdese = !user.isEmpty() && user.value(0, "cprestdese").toString().trimmed() == QLatin1String("S");

    // The client test comes first and spares other installations the three probes. One missing
    // piece ends the start normally with the switch off.
    if (!in.isClient({"0287"}) || !in.hasColumn("deparamgen", "ccodeductm") || !in.hasProcedure(product_setup::kTimeSavingsProcedure)
        || !in.hasColumn("deranahorr", "ccodeductm"))
        return true;
    Cursor& codes = m_session.cursor("Cur_AhorrosTiempos");
    if (sqlqry("SELECT DISTINCT ccodeductm FROM deranahorr", {}, &codes) == 0) {
        // The screen cannot tell which product has percentages by time: it says why.
        Dialogs::current().message(QStringLiteral("No se pudieron leer los ahorros con porcentaje por tiempo.\n")
                                       + sqlErrorMessage(lastSqlError()),
                                   QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Stop);
        return false;
    }
    // The switch goes on even when the table has no rows; the code then stays empty.
    m_cahortiempo = true;
    if (!codes.isEmpty()) m_ccodeductm = codes.value(0, 0).toString().trimmed();
    return true;
}

// Asks the database at each call and keeps nothing. No row counts as no, without a message.
bool ProductSetup::liquidationAccountParameter() const {
    Cursor row;
    if (sqlqry("SELECT clicuetran FROM deparamgen", {}, &row) == 0) {
        Dialogs::current().message(QStringLiteral("Inconsistencia al consulta parametro liquidacion a cuenta transitoria"),
                                   QStringLiteral("Mensaje"), Dialogs::Icon::Stop);
        return false;
    }
    return !row.isEmpty() && row.value(0, 0).toString().trimmed() == QLatin1String("S");
}

ProductListItems ProductSetup::origins() const {
    ProductListItems items;
    const Cursor& rows = m_session.cursor("curprorige");
    for (int r = 0; r < rows.rowCount(); ++r)
        items.emplace_back(rows.value(r, 0).toString().trimmed(), rows.value(r, 1).toString().trimmed());
    return items;
}
