/*
 * Fills the lists and default values of the savings movements screen and answers its member search
 * and exchange rate display. load reads the catalogues, currencies and print folder from the
 * database, and init then selects defaults among those entries, so load has to run first. Most
 * lists go through loadList, which pairs a visible text with a code and can add an entry standing
 * for everything. The numbers given to the order list follow the positions that the report classes
 * use for sorting and grouping.
 */
#include "defrmovimi.h"

#include "clases/controls/TransientNotice.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/combomoneda.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/PublicVariables.h"
#include "clases/search/BUSQUEDAS.h"
#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"
#include "services/SqlErrors.h"

#include <QLabel>
#include <QLineEdit>
#include <algorithm>

using namespace savingsmovements;

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }
const QString kSystem = QStringLiteral("Mensaje del sistema");
// Employer code of the entry for all employers. loadPayrollTypes compares against it, and init and
// lookUpMember select it.
const QString kAllEmployers = QStringLiteral("0000000000");
}  // namespace

defrmovimi::defrmovimi(QWidget* parent) : frmsimplenor(parent), m_in(Installation::current()) {
    setObjectName(kMovementsScreen);
    setWindowTitle(s("Movimientos de Productos"));
    setAuthorship(s("VEL"), s("30/12/2026"), QString(), QString());
    // The controls must exist before their signals can be connected, so build comes before wire.
    build();
    wire();
}

// Expects the query to return the text first and the code second. The extra entry is placed either
// by code among the others or at the very end; with an empty allText none is added.
bool defrmovimi::loadList(cmbingrsql* list, const QString& sql, const Params& params, const QString& allText,
                          const QString& allCode, bool allLast) {
    Cursor rows;
    // Cleared before the query, so a failed read leaves an empty list and not the entries of an
    // earlier load.
    list->clearItems();
    if (!db().exec(sql, params, &rows)) {
        errorlog::recordLast(kMovementsScreen, db());
        return false;
    }
    std::vector<std::pair<QString, QString>> items;
    for (int r = 0; r < rows.rowCount(); ++r)
        items.emplace_back(rows.value(r, 0).toString().trimmed(), rows.value(r, 1).toString().trimmed());
    // In this case the whole list is sorted by code, whatever order the query asked for. That is
    // how an entry with code 0000 comes before one with 0012. With allLast, or without an extra
    // entry, the query's own order is kept.
    if (!allText.isEmpty() && !allLast) {
        items.emplace_back(allText, allCode);
        std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    }
    for (const auto& [text, code] : items) list->addBoundItem(text, code);
    if (!allText.isEmpty() && allLast) list->addBoundItem(allText, allCode);
    return true;
}

bool defrmovimi::servesOwnEmployersOnly() {
    return DetailedMovements(db(), m_in, Dialogs::current()).servesOwnEmployersOnly();
}

void defrmovimi::loadEmployers() {
    // When the answer is yes, the list is limited to the employers linked to the current user that
    // have at least one member; otherwise all of asinttrab is listed.
    const bool own = servesOwnEmployersOnly();
    loadList(cmbInstitucion,
             own ? s("SELECT DISTINCT i.cnombinsti, i.cinstasoc FROM asinttrab i"
                     " INNER JOIN cainstxcaj u ON u.cinstasoc = i.cinstasoc AND u.ccodusuaca = ?"
                     " WHERE EXISTS (SELECT 1 FROM asmaestras m WHERE m.cinstuasoc = i.cinstasoc)")
                 : s("SELECT cnombinsti, cinstasoc FROM asinttrab"),
             own ? Params{globals().vpbc_codusuario} : Params{}, s("** TODAS LAS INSTITUCIONES"), kAllEmployers, false);
}

// Reads the employer list, so an employer must be selected there before the call. An empty value
// counts as all employers.
void defrmovimi::loadPayrollTypes() {
    const QString employer = cmbInstitucion->value().toString().trimmed();
    const bool one = !employer.isEmpty() && employer != kAllEmployers;
    QStringList choices;
    // Payroll types are stored in four columns, ccodplani1 to ccodplani4. Each gets its own SELECT
    // and the UNION merges them into one set without duplicates.
    for (int k = 1; k <= 4; ++k)
        choices << s("SELECT ccodplani%1 AS c FROM asinttrab").arg(k) + (one ? s(" WHERE cinstasoc = ?") : QString());
    Params params;
    // Each of the four SELECTs has its own question mark, so the same employer is bound four
    // times.
    if (one) params = {employer, employer, employer, employer};
    loadList(CmbTipoPlanilla,
             s("SELECT DISTINCT t.cnombtipop, t.ctipoplani FROM astipoplan t WHERE t.ctipoplani IN (") +
                 choices.join(s(" UNION ")) + u')',
             params, s("Todos"), s("00"), false);
    CmbTipoPlanilla->setCurrentIndex(0);
}

void defrmovimi::loadBranches() {
    if (!loadList(Cmbsucursal, s("SELECT UPPER(cdetalle), ccodsucurs FROM gesucursal ORDER BY cdetalle"), {},
                  s("** TODAS LAS SUCURSALES"), s("   "), true)) {
        Dialogs::current().message(sqlErrorMessage(db()), kSystem, Dialogs::Icon::Exclamation);
        return;
    }
    // The entry for all branches was added last, so the last index selects it.
    Cmbsucursal->setCurrentIndex(Cmbsucursal->count() - 1);
}

// Doesn't use loadList because the entry for all users has to come first while the users stay in
// name order; loadList would either sort by code or put that entry at the end.
void defrmovimi::loadUsers() {
    cmb_usuarios->clearItems();
    Cursor rows;
    if (!db().exec(s("SELECT cnomusuari, ccodigousu FROM geadminusu ORDER BY cnomusuari"), {}, &rows)) {
        errorlog::recordLast(kMovementsScreen, db());
        Dialogs::current().message(s("No fue posible consultar los usuarios del sistema."), kSystem,
                                   Dialogs::Icon::Information);
        return;
    }
    cmb_usuarios->addBoundItem(s("Todos los usuarios"), s(" "));
    for (int r = 0; r < rows.rowCount(); ++r)
        cmb_usuarios->addBoundItem(rows.value(r, 0).toString().trimmed(), rows.value(r, 1).toString().trimmed());
    cmb_usuarios->setCurrentIndex(0);
}

void defrmovimi::loadCutOffs() {
    TransientNotice::show(this, s("Verificando Fechas de Cierre"));
    dPerCierre->clearItems();
    Cursor rows;
    // The formatted day is for display, while the plain date is selected next to it because
    // PostgreSQL demands that a DISTINCT query sorts by selected columns. Sorting by the text
    // would mix up months and years.
    const QString day = db().isPostgres() ? s("to_char(dfechacort, 'DD/MM/YYYY')") : s("strftime('%d/%m/%Y', dfechacort)");
    if (!db().exec(s("SELECT DISTINCT ") + day + s(", dfechacort FROM VR_Productos_TransacciAhorros"
                                                    " WHERE dfechacort IS NOT NULL ORDER BY dfechacort DESC"),
                   {}, &rows)) {
        errorlog::recordLast(kMovementsScreen, db());
        Dialogs::current().message(sqlErrorMessage(db()), kSystem, Dialogs::Icon::Exclamation);
        return;
    }
    // Each entry is bound to a real date and not to its text; met_gettipocambio reads it back with
    // toDate.
    for (int r = 0; r < rows.rowCount(); ++r)
        dPerCierre->addBoundItem(rows.value(r, 0).toString(), Value(rows.value(r, 1).toDate()));
}

// An entry's code is its position, counted from 1. The detailed positions match the sort columns
// of the payroll report and the summarised ones match the Grouping enumerators, so moving a text
// here without changing those would sort or group by something else.
void defrmovimi::loadOrders() {
    static const char* const detailed[] = {"Código del Asociado", "Nombre del Asociado", "Producto", "Tipo Movimiento",
                                           "Origen Movimiento", "Fecha Transacción", "Tipo Asiento"};
    static const char* const summarised[] = {"Producto", "Código Asociado", "Tipo Movimiento", "Origen Movimiento",
                                             "Fecha Transacción", "Tipo Asiento", "Institución", "Número de Cedula"};
    const bool summary = opgreporte->value() == 2;
    cmborden->clearItems();
    int n = 0;
    if (summary)
        for (const char* t : summarised) cmborden->addBoundItem(s(t), QString::number(++n));
    else
        for (const char* t : detailed) cmborden->addBoundItem(s(t), QString::number(++n));
}

// Results of loadList aren't checked here, so a list that can't be read stays empty and loading
// goes on. Just the read of the general parameters makes this return false.
bool defrmovimi::load() {
    Connection& c = db();
    // The currency values are shared with the other report screens (the products-per-member
    // report declares them too): set here, released by none of this screen's closing.
    for (const char* name : {"cpbc_monelocal", "cpbc_moneextra", "cpbn_tipcamhoy"}) PublicVariables::declare(s(name));
    loadEmployers();
    loadList(CmbCondLaboral, s("SELECT cnombcondl, ccondlabor FROM ascondlabo"), {}, s("** TODAS LAS CONDICIONES"),
             s("00"), false);
    loadList(cmbdeducc, s("SELECT cdesdeducc, ccoddeducc FROM decdeducci"), {}, s("** TODOS LOS PRODUCTOS"), s("0000"),
             false);
    // Loaded without an extra entry, as this list needs three of them, which are added below with
    // codes of their own.
    loadList(cmbtipmov, s("SELECT cnombretip, ccodmovimi FROM detipmovim"), {}, {}, {}, false);
    // The three "all" entries sort after every type code.
    for (const auto& [text, code] : {std::pair{"** TODOS LOS MOVIMIENTOS", "ZZZ1"}, std::pair{"** TODOS LOS DEPOSITOS", "ZZZ2"},
                                     std::pair{"** TODOS LOS RETIROS", "ZZZ3"}})
        cmbtipmov->addBoundItem(s(text), s(code));
    loadList(cmb_excep_tipos, s("SELECT cnombretip, ccodmovimi FROM detipmovim ORDER BY ccodmovimi"), {},
             s("SIN EXCEPCIONES"), s("0000"), true);
    loadList(cmborigen, s("SELECT cdescmovim, corigmovim FROM georigmovi WHERE ctipomovim = 'PR'"), {},
             s("** Todos los Origenes"), s("00"), false);
    loadList(cmb_excep_orig,
             s("SELECT cdescmovim, corigmovim FROM georigmovi WHERE ctipomovim = 'PR' AND corigmovim <> '00'"
               " ORDER BY corigmovim"),
             {}, s("SIN EXCEPCIONES"), s("00"), true);

    Cursor p;
    // Must precede the rate query, which looks for the rate of cpbc_moneextra. If the read fails,
    // both codes keep the values they had.
    if (c.exec(s("SELECT cmonelocal, cmonerefer FROM coparametr"), {}, &p) && !p.isEmpty()) {
        cpbc_monelocal = p.value(0, 0).toString().trimmed();
        cpbc_moneextra = p.value(0, 1).toString().trimmed();
    }
    if (m_in.isClient({"0098"})) {
        txtntipocambi->hide();
        lblTipoCambio->hide();
    }
    Cursor rate;
    // The rate stays 1 when there is none for today, when the query fails or when the stored rate
    // is zero.
    cpbn_tipcamhoy = 1;
    if (c.exec(s("SELECT ntipocamve FROM cotipocambio WHERE ccodmoneda = ? AND dfechatipo = ?"),
               {cpbc_moneextra, QDateTime(globals().vpbdfechahoy, QTime(0, 0))}, &rate) &&
        !rate.isEmpty() && rate.value(0, 0).toDouble() != 0)
        cpbn_tipcamhoy = rate.value(0, 0).toDouble();
    // Published after both reads, so that other screens get the final values and not the defaults.
    PublicVariables::set(s("cpbc_monelocal"), cpbc_monelocal);
    PublicVariables::set(s("cpbc_moneextra"), cpbc_moneextra);
    PublicVariables::set(s("cpbn_tipcamhoy"), cpbn_tipcamhoy);
    cboMonedas->loadCurrencies();
    // Selected before the call that follows, which reads the chosen currency from this list. With
    // the local currency chosen and the local option off, the rate shown is 1.00.
    cboMonedas->setValue(cpbc_monelocal);
    met_gettipocambio();
    Cursor g;
    if (!c.exec(s("SELECT crutaimpre FROM geparamgen"), {}, &g)) {
        // Without the print folder the export has nowhere to start: say so.
        errorlog::recordLast(kMovementsScreen, c);
        Dialogs::current().message(s("No se pudieron leer los parámetros generales.\n") + sqlErrorMessage(c), kSystem,
                                   Dialogs::Icon::Stop);
        return false;
    }
    // A missing row or a null folder isn't an error: the field is left empty and loading succeeds.
    txtArchivo->setText(g.isEmpty() || g.value(0, 0).isNull() ? QString() : g.value(0, 0).toString().trimmed());
    return true;
}

bool defrmovimi::init() {
    loadOrders();
    // Index 1 is the second entry: the member's name in the detailed list, the member's code in
    // the summarised one.
    cmborden->setCurrentIndex(1);
    cmbdeducc->setCurrentIndex(0);
    // The codes set here and below are those that load gave to the entries for everything and for
    // no exceptions; changing one there means changing it here.
    cmborigen->setValue(s("00"));
    cmbtipmov->setValue(s("ZZZ1"));
    CmbCondLaboral->setValue(s("00"));
    cmb_excep_orig->setValue(s("00"));
    cmb_excep_tipos->setValue(s("0000"));
    cmbInstitucion->setValue(kAllEmployers);
    // Called after the employer is set, because it reads that list to decide which payroll types
    // to offer.
    loadPayrollTypes();
    const QDate today = globals().vpbdfechahoy;
    // The period starts on the first day of the current month: 1 March when today is 17 March.
    txtfechaini->setDate(QDate(today.year(), today.month(), 1));
    loadBranches();
    loadUsers();
    chkreplanilla->setVisible(m_in.isClient({"0035"}));
    txtNombreaso->setText(s("** TODOS **"));
    typeChanged();
    originChanged();
    return true;
}

// Shows the rate that applies to the current choices and returns false, leaving the displayed text
// as it was, when no rate is found for that day. For a historic report the day is the selected
// cut-off date, otherwise today.
bool defrmovimi::met_gettipocambio() {
    const QDate day = chklHistorico->isChecked() ? dPerCierre->value().toDate() : globals().vpbdfechahoy;
    const QString chosen = cboMonedas->value().toString().trimmed();
    // Decides whose rate to show. With everything in local currency it is the reference currency,
    // otherwise the chosen one; in both cases it is empty if that is the local currency itself,
    // and then no query is made and the rate is 1.
    const QString foreign = chkTodoLocal->isChecked() ? (cpbc_monelocal != cpbc_moneextra ? cpbc_moneextra : QString())
                                                      : (chosen != cpbc_monelocal ? chosen : QString());
    double rate = 1;
    if (!foreign.isEmpty()) {
        Cursor r;
        if (!db().exec(s("SELECT ntipocamve FROM cotipocambio WHERE ccodmoneda = ? AND dfechatipo = ?"),
                       {foreign, QDateTime(day, QTime(0, 0))}, &r) ||
            r.isEmpty())
            return false;
        // A row with a null rate isn't treated as missing: it shows 0.00 and the method returns
        // true.
        rate = r.value(0, 0).isNull() ? 0 : r.value(0, 0).toDouble();
    }
    // The English locale fixes the format whatever the system's settings: 1234.5 is shown as
    // 1,234.50.
    txtntipocambi->setText(QLocale(QLocale::English).toString(rate, 'f', 2));
    return true;
}

void defrmovimi::lookUpMember() {
    // Set first, so that an empty code leaves the name for all members; in that case the selected
    // employer isn't touched.
    txtNombreaso->setText(s("** TODOS **"));
    const QString id = TxtIDAsoci->value().trimmed();
    if (id.isEmpty()) return;
    Cursor m;
    if (db().exec(s("SELECT cnombrecom, cinstuasoc FROM asmaestras WHERE cidasociad = ?"), {id}, &m) && !m.isEmpty()) {
        txtNombreaso->setText(m.value(0, 0).toString().trimmed());
        // Selecting a member also moves the employer list to that member's employer, so both
        // filters agree.
        cmbInstitucion->setValue(m.value(0, 1).toString().trimmed());
        return;
    }
    // For a code that isn't found the name is emptied instead of showing the text for all members,
    // the employer goes back to all and the focus returns to the code for correction.
    txtNombreaso->clear();
    cmbInstitucion->setValue(kAllEmployers);
    Dialogs::current().message(s("El código del asociado no existe.\nPor favor, verifíquelo."), s("Mensaje:"),
                               Dialogs::Icon::Information);
    TxtIDAsoci->setFocus();
}

void defrmovimi::searchMember() {
    BUSQUEDAS search(this);
    search.prp_nombtabla = s("asmaestras");
    search.prp_campollave = s("cidasociad");
    // The search columns, the headings and the widths are comma-separated lists matched by
    // position, two entries each; a new column needs an entry in all three.
    search.prp_tiposbusq = s("cidasociad,cnombrecom");
    search.prp_encabezados = s("Código del Asociado,Nombre del Asociado");
    search.prp_anchos = s("150,345");
    search.prp_titbusqueda = s("Búsqueda de los Asociados");
    if (servesOwnEmployersOnly()) {
        // Applies the same limit as the employer list: a user who serves certain employers finds
        // just their members. The user code fills the question mark through prp_filtrarparams.
        search.prp_filtrardatos = s("cinstuasoc IN (SELECT cinstasoc FROM cainstxcaj WHERE ccodusuaca = ?)");
        search.prp_filtrarparams = {globals().vpbc_codusuario};
    }
    // Any result other than 1 leaves the current member and the other fields unchanged.
    if (search.show() != 1) return;
    TxtIDAsoci->setValue(search.prp_valorllave.toString().trimmed());
    TxtIDAsoci->setFocus();
    // Called directly so that the name and the employer are filled in for the code just set.
    lookUpMember();
}
