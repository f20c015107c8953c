/*
 * Drives the filter screen of the product portfolio report: it fills the lists, keeps the exchange
 * rate shown in step with currency and date, and enables or clears controls that exclude each
 * other. load() has to run before init(), which selects the local currency that load() reads. The
 * toggle methods set the state of other controls, and several share controls such as cmbgroupby,
 * so the order of their statements decides the final state. Rates pass through rateOf(), whose
 * negative results mean that there is no usable rate.
 */
#include "defrdecsoc.h"

#include "clases/controls/botonimpresora.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/combomoneda.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/PublicVariables.h"
#include "clases/search/BUSQUEDAS.h"
#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"
#include "services/SqlErrors.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace savingsreports;

namespace {
const QString kScreen = QStringLiteral("defrdecsoc");
const QString kSystem = QStringLiteral("Mensaje del sistema");
// Literals are read as UTF-8 so that the accented Spanish texts come out right.
QString s(const char* t) { return QString::fromUtf8(t); }

QString memberWord() { return globals().vpbc_asociado.trimmed().toUpper(); }
}  // namespace

defrdecsoc::defrdecsoc(QWidget* parent) : frmformsimple(parent), m_in(Installation::current()) {
    setObjectName(kScreen);
    setWindowTitle(s("Reporte de la Cartera de Productos"));
    build();
}

// Column 0 of the query is the text shown and column 1 the bound value. The catch-all entry goes
// last and is selected, so a fresh list filters nothing.
bool defrdecsoc::loadList(cmbingrsql* list, const QString& sql, const QString& all, const Params& params) {
    Cursor rows;
    if (!db().exec(sql, params, &rows)) {
        errorlog::recordLast(kScreen, db());
        Dialogs::current().message(sqlErrorMessage(db()), kSystem, Dialogs::Icon::Exclamation);
        return false;
    }
    // The old items are cleared only after a successful read, so a failed query leaves the list as
    // it was.
    list->clearItems();
    for (int r = 0; r < rows.rowCount(); ++r) list->addBoundItem(rows.value(r, 0).toString().trimmed(), rows.value(r, 1));
    // The catch-all's value is one blank; code that trims it, as productsInterlock does, sees an
    // empty choice.
    list->addBoundItem(all, QStringLiteral(" "));
    list->setCurrentIndex(list->count() - 1);
    return true;
}

// Prepares the currency codes and today's rate, and publishes them for the layouts. It returns
// false only when the member closings cannot be read.
bool defrdecsoc::load() {
    Connection& c = db();
    // The values this screen's layouts and the graph read while it is open; all but the
    // local currency are released when it closes.
    for (const char* name : {"vlcc_dfecharep", "vpbc_descrirep", "cpbc_moneextra", "cpbn_tipcamhoy"})
        declarePublic(s(name));
    PublicVariables::declare(s("cpbc_monelocal"));
    Cursor p;
    if (c.exec(s("SELECT cmonelocal, cmonerefer FROM coparametr"), {}, &p) && !p.isEmpty()) {
        cpbc_monelocal = p.value(0, 0).toString().trimmed();
        cpbc_moneextra = p.value(0, 1).toString().trimmed();
    }
    const double today = rateOf(cpbc_moneextra, globals().vpbdfechahoy);
    // Read failure, a day without a rate, and a null or zero rate all fall back to 1, so the
    // published rate is always positive.
    cpbn_tipcamhoy = today > 0 ? today : 1;
    PublicVariables::set(s("cpbc_monelocal"), cpbc_monelocal);
    PublicVariables::set(s("cpbc_moneextra"), cpbc_moneextra);
    PublicVariables::set(s("cpbn_tipcamhoy"), cpbn_tipcamhoy);
    Cursor stamps;
    // The rows are not kept; this read only establishes that the closings can be read.
    if (!c.exec(s("SELECT DISTINCT dfeccierre FROM ashmaestra"), {}, &stamps)) {
        // The screen cannot pick a member snapshot without them: say why it does not open.
        errorlog::recordLast(kScreen, c);
        Dialogs::current().message(s("No se pudieron leer los cierres de los asociados.\n") + sqlErrorMessage(c), kSystem,
                                   Dialogs::Icon::Stop);
        return false;
    }
    return true;
}

// Fills the screen once load() has set the currencies. A list that fails to load shows its message
// and the rest carries on; only a failed read of the general parameters makes this return false.
bool defrdecsoc::init() {
    Connection& c = db();
    ProductsPerMemberQuery q(c, m_in, Dialogs::current());
    if (auto actions = q.carga_gestiones()) Cmbgestion->setRowSource(*actions);
    // No action is preselected.
    Cmbgestion->setCurrentIndex(-1);
    const bool only0355 = q.servesOwnEmployersOnly();
    loadList(cmbccodigrupo, s("SELECT cdescripci, ccodigrupo FROM degrupdedu ORDER BY cdescripci"), s("TODOS LOS GRUPOS"));
    loadList(cmbccoddeducc, s("SELECT UPPER(cdesdeducc), ccoddeducc FROM decdeducci ORDER BY cdesdeducc"),
             s("TODOS LOS PRODUCTOS"));
    // The restricted statement lists only employers linked to the current user that also have
    // members. Its single placeholder is the user's code, so the parameters must follow the same
    // condition as the SQL.
    loadList(cmbinstituciones,
             only0355 ? s("SELECT DISTINCT i.cnombinsti, i.cinstasoc FROM asinttrab i"
                          " JOIN asmaestras m ON m.cinstuasoc = i.cinstasoc"
                          " JOIN cainstxcaj u ON u.cinstasoc = i.cinstasoc AND u.ccodusuaca = ? ORDER BY i.cnombinsti")
                      : s("SELECT cnombinsti, cinstasoc FROM asinttrab ORDER BY cnombinsti"),
             s("TODAS LAS INSTITUCIONES"), only0355 ? Params{globals().vpbc_codusuario} : Params{});
    loadList(cmbdivision, s("SELECT cnombdivis, cidivision FROM asdivision ORDER BY cnombdivis"), s("TODAS LAS DIVISIONES"));
    loadList(cmbdepartamento, s("SELECT cnombdepto, cinstdepto FROM asdepartam ORDER BY cnombdepto"),
             s("TODOS LOS DEPARTAMENTOS"));
    loadList(cmbsubdepto, s("SELECT cnombsubde, ccodsubdep FROM assubdepar ORDER BY cnombsubde"),
             s("TODOS LOS SUB DEPARTAMENTOS"));
    loadList(cmbcondicionlaboral, s("SELECT cnombcondl, ccondlabor FROM ascondlabo ORDER BY cnombcondl"),
             s("TODAS LAS CONDICIONES LABORALES"));
    loadList(cmbformapago, s("SELECT DISTINCT cnombforma, cformapago FROM asformpago ORDER BY cnombforma"),
             s("TODAS LAS FORMAS DE PAGO"));
    loadList(cmbcondafiliado, s("SELECT cnombconde, ccondelega FROM ascondeleg ORDER BY cnombconde"),
             s("TODAS LAS CONDICIONES"));
    loadList(cmbfrecuencia, s("SELECT DISTINCT cnombtipop, ctipoplani FROM astipoplan ORDER BY ctipoplani"),
             s("TODOS LAS FRECUENCIAS DE PAGO"));
    loadList(cmbestatus, s("SELECT cnombconda, ccondasoci FROM ascondasoc ORDER BY cnombconda"), s("TODOS LOS ESTATUS"));
    cboMonedas->loadCurrencies();
    // The currencies must be loaded before one can be selected, and met_gettipocambio reads that
    // selection.
    cboMonedas->setValue(cpbc_monelocal);
    met_gettipocambio();
    Cursor g;
    if (!c.exec(s("SELECT crutaimpre FROM geparamgen"), {}, &g)) {
        errorlog::recordLast(kScreen, c);
        Dialogs::current().message(s("No se pudieron leer los parámetros generales.\n") + sqlErrorMessage(c), kSystem,
                                   Dialogs::Icon::Stop);
        return false;
    }
    txtArchivo->setText(g.isEmpty() || g.value(0, 0).isNull() ? QString() : g.value(0, 0).toString().trimmed());
    // These texts are replaced by position, so item 0 of the grouping and items 0 and 2 of the
    // order must stay the member entries.
    cmbgroupby->setItemText(0, memberWord());
    CmbOrdenRepo->setItemText(0, s(" ID. ") + memberWord());
    CmbOrdenRepo->setItemText(2, s(" NOMBRE DEL ") + memberWord());
    chktasaint->setVisible(m_in.isClient({"0362"}));
    chkFormatEspecialProduc->setVisible(m_in.isClient({"0417"}));
    // Whether the separate surname column exists decides how lookUpMember and searchMember build a
    // name.
    prp_lnombasoci = m_in.hasColumn(s("asmaestras"), s("capellido1")) ? s("S") : s("N");
    // Brings the dependent boxes in line with the initial grouping.
    groupingChanged();
    return true;
}

// In historic mode this is the chosen closing, so dPerCierre must have its selection before any
// rate is asked for.
QDate defrdecsoc::dateThatApplies() const {
    return chklHistorico->isChecked() ? dPerCierre->value().toDate() : globals().vpbdfechahoy;
}

// Gives the rate in the query's first column, or 0 when that is null. -1 means the read failed and
// -2 that the day has no row; callers tell the two apart to word their message.
double defrdecsoc::rateOf(const QString& currency, const QDate& day) {
    Cursor r;
    // The day is bound as midnight and compared for equality, so a row stamped with another hour
    // would not match.
    if (!db().exec(s("SELECT ntipocamve, ntipocamco FROM cotipocambio WHERE ccodmoneda = ? AND dfechatipo = ?"),
                   {currency, QDateTime(day, QTime(0, 0))}, &r)) {
        errorlog::recordLast(kScreen, db());
        return -1;
    }
    if (r.isEmpty()) return -2;
    return r.value(0, 0).isNull() ? 0 : r.value(0, 0).toDouble();
}

// Shows the rate of the one foreign currency that matters: the reference currency when everything
// is converted, otherwise the chosen one. An empty `foreign` means local money, and the rate is
// then 1.
void defrdecsoc::met_gettipocambio() {
    double rate = 1;
    const QString chosen = cboMonedas->value().toString().trimmed();
    const bool all = chkTodoLocal->isChecked();
    const QString foreign = all ? (cpbc_monelocal != cpbc_moneextra ? cpbc_moneextra : QString())
                                : (chosen != cpbc_monelocal ? chosen : QString());
    if (!foreign.isEmpty()) {
        lblctipocambi->setText(chklHistorico->isChecked() ? s("Tipo cambio al cierre") : s("Tipo cambio a hoy"));
        rate = rateOf(foreign, dateThatApplies());
        // Without a usable rate the figure is left alone and nothing is said here; the messages
        // come from met_valimoneda.
        if (rate < 0) return;
    }
    // The English locale fixes the format whatever the desktop uses: 1234.5 shows as 1,234.50.
    txtntipocambi->setText(QLocale(QLocale::English).toString(rate, 'f', 2));
}

// Checks that the rates needed for the date that applies exist, and falls back to the local
// currency when one does not. Converting everything needs a rate for each foreign currency in the
// list; otherwise only the chosen one is checked.
void defrdecsoc::met_valimoneda() {
    const QDate day = dateThatApplies();
    // True after a message when the currency has no usable rate. A rate of 0 passes, since only
    // negative results count as missing.
    auto refused = [&](const QString& currency, const QString& description) {
        const double r = rateOf(currency, day);
        if (r >= 0) return false;
        Dialogs::current().message(r == -2 ? s("No se ha ingresado el tipo de cambio de ") + description + s(" para el ") +
                                                 day.toString(s("dd/MM/yyyy")) + u'.'
                                           : s("Se produjo una inconsistencia al consultar el tipo de cambio de ") +
                                                 description,
                                   s("Mensaje del Sistema"), Dialogs::Icon::Exclamation);
        return true;
    };
    if (chkTodoLocal->isChecked()) {
        const Cursor& money = cboMonedas->rowSource();
        for (int r = 0; r < money.rowCount(); ++r) {
            const QString code = money.value(r, s("ccodmoneda")).toString().trimmed();
            if (code == cpbc_monelocal) continue;
            if (refused(code, money.value(r, s("cdescmoned")).toString().trimmed())) {
                chkTodoLocal->setChecked(false);
                cboMonedas->setValue(cpbc_monelocal);
                // The first missing rate is enough to give up the conversion, so the user gets one
                // message and not one for each currency.
                break;
            }
        }
    } else {
        const QString chosen = cboMonedas->value().toString().trimmed();
        if (!chosen.isEmpty() && chosen != cpbc_monelocal && refused(chosen, cboMonedas->currentText().trimmed())) {
            cboMonedas->setValue(cpbc_monelocal);
            return;
        }
    }
    met_gettipocambio();
}

// Choosing a single member switches off the filters that select groups of members. The number and
// name are cleared in both directions, so a former member never lingers.
void defrdecsoc::memberToggled() {
    const bool on = chkcidasociad->isChecked();
    txtcidasociad->setValue(QString());
    txtcnombre->clear();
    txtcidasociad->setEnabled(on);
    cmdBuscaSocio->setEnabled(on);
    if (on)
        for (const DateRange* r : {&m_joined, &m_entered, &m_left}) r->box->setChecked(false);
    for (QWidget* w : std::initializer_list<QWidget*>{cmbinstituciones, cmbdivision, cmbdepartamento, cmbcondicionlaboral,
                                                      cmbfrecuencia, cmbestatus, cmbformapago, cmbcondafiliado,
                                                      m_joined.box, m_entered.box, m_left.box, chkBloqueado,
                                                      chklHistorico})
        w->setEnabled(!on);
    // These two also depend on chkignora, so leaving member mode must not enable them while it is
    // checked.
    chkCuota->setEnabled(!on && !chkignora->isChecked());
    chkPorcentaje->setEnabled(!on && !chkignora->isChecked());
}

// Shows the name for the typed number. The name is cleared first, so no early return leaves the
// previous member's name beside a new number.
void defrdecsoc::lookUpMember() {
    txtcnombre->clear();
    const QString id = txtcidasociad->value().trimmed();
    if (id.isEmpty()) return;
    // Only one of two fixed column expressions is joined into the SQL; the number typed is bound
    // as a parameter.
    const QString name = prp_lnombasoci == u"S" ? s("TRIM(capellido1) || ' ' || TRIM(capellido2) || ' ' || TRIM(cnombasoci)")
                                               : s("cnombreaso");
    Cursor r;
    if (!db().exec(s("SELECT ") + name + s(" FROM asmaestras WHERE cidasociad = ?"), {id}, &r)) {
        errorlog::recordLast(kScreen, db());
        Dialogs::current().message(sqlErrorMessage(db()), kSystem, Dialogs::Icon::Exclamation);
        return;
    }
    if (r.isEmpty()) {
        Dialogs::current().message(s("El usuario no está definido"), kSystem, Dialogs::Icon::Information);
        txtcidasociad->setValue(QString());
        return;
    }
    const QString stored = r.value(0, 0).toString();
    if (prp_lnombasoci == u"S") {
        // An empty surname would leave two spaces between the other parts; simplified() reduces
        // them to one.
        txtcnombre->setText(stored.simplified());
        return;
    }
    // The single stored field is cut at fixed positions: 12 characters for each surname and 18 for
    // the given names. Empty parts are dropped before joining, so no stray spaces appear.
    QStringList parts{stored.left(12).trimmed(), stored.mid(12, 12).trimmed(), stored.mid(24, 18).trimmed()};
    parts.removeAll(QString());
    txtcnombre->setText(parts.join(u' '));
}

void defrdecsoc::searchMember() {
    BUSQUEDAS search(this);
    search.prp_nombtabla = s("asmaestras");
    search.prp_campollave = s("cidasociad");
    search.prp_columnas = 4;
    // The field, heading and width lists each hold four entries in the same order, in line with
    // prp_columnas. Both name expressions are free of commas, so each stays a single entry.
    search.prp_tiposbusq = s("cidasociad,") +
                           (prp_lnombasoci == u"S" ? s("TRIM(capellido1) || ' ' || TRIM(capellido2) || ' ' || TRIM(cnombasoci)")
                                                   : s("cnombreaso")) +
                           s(",ccedulasoc,cconoccomo");
    search.prp_encabezados = s("Número,Nombre del asociado,Cédula,Alias");
    search.prp_anchos = s("70,250,100,190");
    search.prp_titbusqueda = s("Buscar ") + globals().vpbc_asociados;
    if (search.show() != 1) return;
    // The name is looked up again from the number, so a found member and a typed one are shown the
    // same way.
    txtcidasociad->setValue(search.prp_valorllave.toString().trimmed());
    lookUpMember();
}

// Group and product exclude each other: choosing one disables the other until the choice returns
// to the catch-all, whose blank value trims to empty.
void defrdecsoc::productsInterlock() {
    cmbccodigrupo->setEnabled(cmbccoddeducc->value().toString().trimmed().isEmpty());
    cmbccoddeducc->setEnabled(cmbccodigrupo->value().toString().trimmed().isEmpty());
}

// Checking the box starts the range at today for both ends; unchecking it empties both dates.
void defrdecsoc::rangeToggled(const DateRange& r) {
    const bool on = r.box->isChecked();
    r.from->setEnabled(on);
    r.to->setEnabled(on);
    r.from->setDate(on ? globals().vpbdfechahoy : QDate());
    r.to->setDate(on ? globals().vpbdfechahoy : QDate());
}

// An enabled operator list starts on its first entry; a disabled one has no selection.
void defrdecsoc::comparisonToggled(checkboxqx* box, cmbingrsql* ops) {
    ops->setEnabled(box->isChecked());
    ops->setCurrentIndex(box->isChecked() ? 0 : -1);
}

// The condition on the total replaces the separate ones on amount and interest, so both are
// unchecked before being disabled.
void defrdecsoc::totalToggled() {
    const bool on = chktodo->isChecked();
    if (on) {
        chkMonto->setChecked(false);
        chkIntereses->setChecked(false);
    }
    chkMonto->setEnabled(!on);
    chkIntereses->setEnabled(!on);
    comparisonToggled(chktodo, cmbcopermoint);
}

void defrdecsoc::historyToggled() {
    const bool on = chklHistorico->isChecked();
    // The closing dates are read on first use and kept. A failed read leaves m_datesLoaded false,
    // so checking the box again retries it.
    if (on && !m_datesLoaded) {
        if (auto dates = ProductsPerMemberQuery(db(), m_in, Dialogs::current()).cargar_fechas()) {
            dPerCierre->setRowSource(*dates, {s("fecha")}, s("dpercierre"));
            m_datesLoaded = true;
        }
    }
    dPerCierre->setEnabled(on);
    // The date must be selected or cleared before met_valimoneda runs, because the rates are
    // looked up for it.
    dPerCierre->setCurrentIndex(on && dPerCierre->count() > 0 ? 0 : -1);
    met_valimoneda();
}

// Index 0 is grouping by member. The quotas and e-mail boxes are cleared when another grouping is
// chosen, though the detailed format keeps the e-mail box available.
void defrdecsoc::groupingChanged() {
    const bool member = cmbgroupby->currentIndex() == 0;
    if (!member) {
        chkCuotas->setChecked(false);
        chkcemailasoc->setChecked(false);
    }
    chkCuotas->setEnabled(member);
    chkcemailasoc->setEnabled(member || chkfrmdetaso->isChecked());
    if (m_in.isClient({"0233"})) {
        chkvencimiento->setVisible(member);
        m_maturity.pair->setVisible(member);
    }
}

// The special workbook hides the folder controls and fixes the order. The grouping stays open only
// while none of the three special layouts is checked.
void defrdecsoc::specialFormatRule() {
    const bool special = Chkexcel2->isChecked();
    txtArchivo->setVisible(!special);
    cmdBuscarDirectorio->setVisible(!special);
    cmbgroupby->setEnabled(!special && !chkfrmdetaso->isChecked() && !chkFormatEspecialProduc->isChecked());
    CmbOrdenRepo->setEnabled(!special);
}

void defrdecsoc::exportToggled() {
    const bool on = chkExportarExcel->isChecked();
    txtArchivo->setEnabled(on);
    cmdBuscarDirectorio->setEnabled(on);
    if (m_in.isClient({"0027"})) {
        Chkexcel2->setVisible(on);
        Chkexcel2->setEnabled(on);
        // Cleared as it is hidden, so an invisible box cannot keep the special format on.
        if (!on) Chkexcel2->setChecked(false);
    }
}

void defrdecsoc::detailedToggled() {
    // The detailed and portfolio formats exclude each other; portfolioToggled does the reverse.
    if (chkfrmdetaso->isChecked()) chkFormatEspecialProduc->setChecked(false);
    // The grouping goes to item 1 on checking and on unchecking alike, and is locked only while
    // the format is on.
    cmbgroupby->setCurrentIndex(1);
    cmbgroupby->setEnabled(!chkfrmdetaso->isChecked());
    chkcemailasoc->setEnabled(true);
}

void defrdecsoc::portfolioToggled() {
    if (chkFormatEspecialProduc->isChecked()) chkfrmdetaso->setChecked(false);
    specialFormatRule();
    // Member grouping is selected here, and the enabling on the next line comes after
    // specialFormatRule, so it has the last word.
    cmbgroupby->setCurrentIndex(0);
    cmbgroupby->setEnabled(!chkFormatEspecialProduc->isChecked());
}

void defrdecsoc::chooseFolder() {
    const QString chosen = Dialogs::current().chooseFolderLabelled(s("Buscar un Subdirectorio"), txtArchivo->text(),
                                                                   {s("Seleccionar"), QString()});
    // An empty result means no folder was chosen, and the present path is kept.
    if (!chosen.isEmpty()) txtArchivo->setText(chosen);
}
