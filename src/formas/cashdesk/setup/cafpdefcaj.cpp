/*
 * Builds and runs the cash desk screen: a specification drives the inherited catalogue screen, and
 * a tab frame adds the currency page, three assignment pages and a panel of further desk fields.
 * Control passes from the base class to the met_ overrides, which call the base first and then
 * bring pages and boxes into line with the mode. The pages learn their desk through deskCode(), so
 * the row must be in place before they reload. The panel of further fields has to stay the last
 * tab, since several loops stop just before it.
 */
#include "cafpdefcaj.h"

#include "AssignmentPage.h"
#include "DeskCurrencyPage.h"
#include "DeskRules.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/print/param_impresion.h"
#include "schema/cash/CashRecords.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Runners.h"
#include "services/SqlErrors.h"

#include <QLabel>
#include <QScopedValueRollback>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace cashdesk;

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }
const QString kSystem = QStringLiteral("Mensaje del sistema");

Field check(const char* name, const char* caption, const char* column, const char* tip = "") {
    Field f{s(name), s(caption), FieldKind::Check, 0, {}, s(column)};
    f.tip = s(tip);
    return f;
}

std::vector<Field> variousFields() {
    // No stored values are given here, unlike the transaction kind in desks(): the screen works
    // with the option's number, 1 for "Carácter" and 2 for "Gráfico".
    Field print{s("OptImpresion"), s("Tipo de impresión"), FieldKind::Option, 0, {}, s("ctiporepor")};
    print.options = {s("Carácter"), s("Gráfico")};
    return {
        print,
        {s("TxtReportefrx"), s("Nombre del Archivo:"), FieldKind::Text, 60, {}, s("cnombrepor")},
        check("chkcmuestprev", "Mostrar ventana de vista previa al imprimir recibos", "cmuestprev"),
        check("chkcarqueacaj", "Arqueo de caja es obligatorio para el cierre.", "carqueacaj"),
        {s("cmbctipocompr"), s("Tipo de Factura"), FieldKind::Combo, 20, {}, s("ctipcharec")},
        check("chkcutilmoned", "Utiliza moneda por defecto", "cutilmoned"),
        {s("cmbccodmoneda"), s("Moneda predeterminada"), FieldKind::Combo, 30, {}, s("ccodmoneda")},
        check("chkcusefechas", "Permite registrar movimientos a créditos con fecha inferior a la actual.", "cusefechas"),
        check("chkcusefechpr",
              "Permite registrar movimientos a productos con fecha inferior a la actual pero superior al cierre de auxiliar"
              " e igual o superior al último movimiento del producto.",
              "cusefechpr"),
    };
}

// Describes the desk's row to the base class. The fields name their columns, but what is read and
// written follows columnList(), so a box whose column the installation lacks can be declared and
// is simply hidden by the constructor.
CatalogueSpec desks(const Installation& in) {
    CatalogueSpec c;
    c.screen = s("cafpdefcaj");
    c.caption = s("Definición de Cajas");
    c.table = s("cadefcajas");
    c.keyColumn = s("ccodigocaj");
    c.keyWidth = 3;
    c.descritabla = s("Caja");
    c.generotabla = s("F");
    Field kind{s("optTipmov"), s("Tipo de transacción permitida:"), FieldKind::Option, 0, {}, s("ctipotrans")};
    kind.options = {s("Ambos"), s("Retiro"), s("Depósito")};
    // The values pair with the captions by position: "Retiro" is the second caption and is stored
    // as "R". The two lists must be kept in the same order.
    kind.values = {s("T"), s("R"), s("D")};
    kind.otherwise = s("T");
    c.fields = {
        {s("txtccodigocaj"), s("Código de la caja"), FieldKind::Text, 3, {}, s("ccodigocaj")},
        {s("txtcdetalleca"), s("Descripción de la  caja"), FieldKind::Text, 30, {}, s("cdetalleca")},
        {s("cmbctipasient"), s("Tipo de asiento"), FieldKind::Combo, 30, {}, s("ctipasient")},
        check("chkccierredia", "¿Cierra diariamente?", "ccierredia"),
        check("Chkcmanegiros", "¿Maneja giros?", "cmanegiros"),
        check("chkcutilgloba", "¿Utiliza consecutivo global?", "cutilgloba"),
        check("chkconsman", "Utiliza Consecutivo Manual", "cconsecman"),
        {s("txtnnumrecibo"), s("Consecutivo de  Recibo"), FieldKind::Amount, 15, s("999,999,999,999"), s("nnumrecibo")},
        check("chkcautocanje", "¿Realiza canjes?", "cautocanje"),
        check("chkccajaseca", "¿Acepta depósito de otra caja?", "ccajaseca"),
        check("chkdepofondo", "¿Deposita el fondo de cajas?", "cdepofondo", "Permite depositar el fondo de caja(ideal de cajas)"),
        check("cretifondo", "¿Permite saldos menor al fondo de cajas?", "cretifondo"),
        check("chkcpermovext", "¿Acepta movimientos extraordinarios?", "cpermovext"),
        kind,
    };
    c.columns = desk::columnList(in);
    c.updateColumns = c.columns;
    c.lists = {{s("cmbctipasient"), s("SELECT cdesasien, ctipasient FROM cotipasien WHERE cutilconta = 'S' ORDER BY ctipasient"),
                {s("cdesasien")}, s("ctipasient")}};
    // Each table is looked up by the desk's code in the order of deleteCheckTables(), so a new
    // kind of record that must keep a desk is added there and not here.
    for (const QString& t : desk::deleteCheckTables()) c.dependants.push_back({t, s("ccodigocaj")});
    c.refusal = {s("No se puede borrar la caja ya que posee registros relacionados"), kSystem, Dialogs::Icon::Information};
    // A lookup that fails counts as a refusal, because related records might exist that could not
    // be seen.
    c.refuseOnFailedRead = true;
    c.search = {s("cadefcajas"), s("ccodigocaj,cdetalleca"), s("Código de las Cajas,Descripción"), s("195,300"), 2,
                s("ccodigocaj"), s("Buscar Cajas")};
    c.printsOwn = true;
    c.panelColumns = 2;
    c.columnDefs = &schema::cash::deskColumns();
    return c;
}

// What the constructor needs to make one assignment page. The specification is held as a function
// and is called only when the page is created.
struct ListPageDef {
    const char* name;
    const char* caption;
    AssignmentSpec (*spec)();
    PageTexts texts;
};

std::vector<ListPageDef> listPages() {
    // The last argument completes the object names of the two buttons: "Cajeros" gives
    // "cmdModiCajeros" and "cmdGuarCajeros".
    const auto t = [](const char* a, const char* b, const char* modify, const char* save, const char* suffix) {
        return PageTexts{s(a), s(b), s(modify), s(save), s("cmdModi") + s(suffix), s("cmdGuar") + s(suffix)};
    };
    return {
        {"pagCajeros", "Cajeros Asignados", deskCashiers,
         t("Lista de Cajeros Disponibles", "Lista de Cajeros Seleccionados", "Modificar Cajeros Asignados",
           "Guardar Cajeros Asignados", "Cajeros")},
        {"pagProductos", "Productos", deskProducts,
         t("Lista de Productos Disponibles", "Lista de Productos Seleccionados", "Modificar Productos Asignados",
           "Guardar Productos Asignados", "Productos")},
        {"pagLineas", "Líneas de Crédito", deskLines,
         t("Lista de Líneas de Crédito Disponibles", "Lista de Líneas de Crédito Seleccionadas", "Modificar Lineas Asignadas",
           "Guardar Lineas Asignadas", "Lineas")},
    };
}

}  // namespace

cafpdefcaj::cafpdefcaj(QWidget* parent)
    : CatalogueScreen(desks(Installation::current()), parent), m_installation(Installation::current()) {
    connect(control<checkboxqx>(s("chkcutilgloba")), &checkboxqx::userChanged, this, [this] {
        auto* manual = control<checkboxqx>(s("chkconsman"));
        // The other box is unticked before applyNumbering() reads both. Were both left ticked,
        // each would lock the other and neither could be opened again.
        if (control<checkboxqx>(s("chkcutilgloba"))->isChecked()) manual->setChecked(false);
        applyNumbering();
    });
    connect(control<checkboxqx>(s("chkconsman")), &checkboxqx::userChanged, this, [this] {
        auto* global = control<checkboxqx>(s("chkcutilgloba"));
        if (control<checkboxqx>(s("chkconsman"))->isChecked()) global->setChecked(false);
        applyNumbering();
    });

    m_frame = new QTabWidget(this);
    m_frame->setObjectName(s("pgfCajas"));
    m_currencies = new DeskCurrencyPage(this, m_frame);
    m_currencies->setObjectName(s("pagMoneda"));
    m_frame->addTab(m_currencies, s("Parámetros por Moneda"));
    connect(m_currencies, &DeskCurrencyPage::editingChanged, this,
            [this](bool editing) { pageEditing(m_currencies, editing); });
    const std::vector<ListPageDef> defs = listPages();
    // The order of listPages() fixes both the tab order and the index listPage() takes. m_lists
    // has exactly three places, so a fourth page needs a larger array as well.
    for (size_t i = 0; i < defs.size(); ++i) {
        auto* p = new AssignmentPage(defs[i].spec(), defs[i].texts, m_frame);
        p->setObjectName(s(defs[i].name));
        p->holder = [this] { return deskCode(); };
        p->option = [this] { return grp()->prp_codigoingre; };
        p->screen = spec().screen;
        p->mayEdit = [this] { return validar_estado(); };
        // mayEdit asks before the page opens for editing; this asks again on the connection of the
        // save, since a cashier may have taken the desk in the meantime.
        p->recheck = [this](Connection& c) { return occupationRefusal(c, deskCode()); };
        connect(p, &AssignmentPage::editingChanged, this, [this, p](bool editing) { pageEditing(p, editing); });
        m_frame->addTab(p, s(defs[i].caption));
        m_lists[i] = p;
    }
    // The panel must exist before its boxes can be looked up by name, so their items and
    // connections follow it.
    FieldPanel* various = addPanel(variousFields(), s("PagVarios"));
    various->setColumns(&schema::cash::deskColumns());
    m_frame->addTab(various->container(), s("Parámetros Varios"));
    auto* format = control<cmbingrsql>(s("cmbctipocompr"));
    format->addBoundItem(s("Formato Normal"), Value(s("C")));
    format->addBoundItem(s("Formato Voucher"), Value(s("V")));
    connect(control<checkboxqx>(s("chkcutilmoned")), &checkboxqx::userChanged, this, &cafpdefcaj::applyDefaultCurrency);
    connect(control<optiongroupqx>(s("OptImpresion")), &optiongroupqx::userChanged, this, [this] { applyPrintKind(true); });
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    // Puts the frame before the last two items of the base layout: with four items it goes in at
    // index 2. The stretch of 1 gives it the spare height. The cast relies on the base screen
    // using a vertical box layout.
    layout->insertWidget(layout->count() - 2, m_frame, 1);

    // The optional boxes show only where they are read and written.
    const bool currency = desk::usesDefaultCurrency(m_installation);
    const QStringList columns = spec().columns;
    for (const char* name : {"chkcutilmoned", "cmbccodmoneda"}) control<QWidget>(s(name))->setVisible(currency);
    if (auto* label = various->label(s("cmbccodmoneda"))) label->setVisible(currency);
    control<QWidget>(s("chkcusefechas"))->setVisible(columns.contains(s("cusefechas")));
    control<QWidget>(s("chkcusefechpr"))->setVisible(columns.contains(s("cusefechpr")));
}

QString cafpdefcaj::deskCode() const {
    const Cursor& r = grp()->row();
    // While a new desk is typed the row still holds the desk shown before; the row shown
    // by a save (still in the new mode) is the saved desk.
    if ((grp()->mode() == MaintenanceGroup::Mode::New && !m_showingRow) || r.eof()) return {};
    return r.value(s("ccodigocaj")).toString().trimmed();
}

bool cafpdefcaj::load() {
    if (!CatalogueScreen::load()) return false;
    // The desk screen needs to know whether withdrawals have their own account.
    Cursor params;
    // A result of 0 means the query failed and stops the loading. A table without rows does not:
    // separate accounts then stay off.
    if (sqlqry(s("SELECT cutictadif FROM caparametr ORDER BY nidparamet LIMIT 1"), {}, &params) == 0) return false;
    m_cutictadif = !params.isEmpty() && params.value(0, 0).toString().trimmed() == u"S";
    if (desk::usesDefaultCurrency(m_installation)) {
        Cursor currencies;
        sqlqry(s("SELECT cdescmoned, ccodmoneda FROM comoneda"), {}, &currencies);
        // Having no currencies only shows a message and the loading goes on, because the default
        // currency is one optional setting of the desk.
        if (currencies.isEmpty())
            Dialogs::current().message(s("No hay tipos de moneda definidos.  Favor revisar"), s("Mensaje del Sistema"),
                                       Dialogs::Icon::Information);
        else
            control<cmbingrsql>(s("cmbccodmoneda"))->setRowSource(currencies, {s("cdescmoned")}, s("ccodmoneda"));
    }
    return m_currencies->prepare();
}

// An empty text means the desk is free. A failed read, an unknown desk and an occupied desk each
// give a text, so a caller that only tests for empty refuses in all three cases. It is static and
// takes the connection, which lets a page run it inside its own transaction.
QString cafpdefcaj::occupationRefusal(Connection& c, const QString& desk) {
    Cursor row;
    if (!c.exec(s("SELECT cocupacion FROM cadefcajas WHERE ccodigocaj = ?"), {desk}, &row)) return sqlErrorMessage(c);
    if (row.isEmpty()) return s("Debe seleccionar una caja valida");
    if (row.value(0, 0).toString().trimmed() == u"O") return s("La caja está siendo utilizada por un usuario y no puede ser modificada");
    return {};
}

bool cafpdefcaj::validar_estado() {
    // A read that fails refuses too: the desk might be occupied.
    const QString refusal = occupationRefusal(db(), deskCode());
    if (refusal.isEmpty()) return true;
    // The icon is chosen by the opening words of the refusal, so this text must keep matching the
    // one occupationRefusal() returns for an occupied desk. Other refusals get the information
    // icon.
    const bool occupied = refusal.startsWith(s("La caja está siendo"));
    Dialogs::current().message(refusal, kSystem, occupied ? Dialogs::Icon::Stop : Dialogs::Icon::Information);
    return false;
}

void cafpdefcaj::met_actuobjssql() {
    // While this is set, deskCode() gives the row's desk even in the new mode, which is what the
    // pages need after a new desk is saved. The rollback restores the old value on every way out.
    const QScopedValueRollback<bool> showing(m_showingRow, true);
    CatalogueScreen::met_actuobjssql();
    auto* format = control<cmbingrsql>(s("cmbctipocompr"));
    // Any stored value but "V", an empty one included, is shown as the normal format.
    if (format->value().toString() != u"V") format->setValue(Value(s("C")));
    m_currencies->cargar_moneda();
    for (AssignmentPage* p : m_lists) p->reload();
}

// Returns the whole screen to browsing: the pages closed by a new or changed desk open again, and
// each one leaves its own editing state.
void cafpdefcaj::met_desactvobjs() {
    CatalogueScreen::met_desactvobjs();
    setListPagesEnabled(true);
    m_currencies->setEditing(false);
    for (AssignmentPage* p : m_lists) p->setEditing(false);
}

void cafpdefcaj::met_actuobjsinc() {
    CatalogueScreen::met_actuobjsinc();
    for (const auto& [column, value] : desk::newDeskValues())
        if (spec().columns.contains(column)) form().setValue(column, value);
    auto* types = control<cmbingrsql>(s("cmbctipasient"));
    if (types->count() > 0) types->setCurrentIndex(0);
    // What a desk shown before leaves in the kept boxes; without one, "Ambos" and the
    // normal format.
    if (control<optiongroupqx>(s("optTipmov"))->value() <= 0) form().setValue(s("ctipotrans"), Value(s("T")));
    if (control<cmbingrsql>(s("cmbctipocompr"))->value().isNull()) form().setValue(s("ctipcharec"), Value(s("C")));
    setListPagesEnabled(false);
    // The last tab is the only one left enabled, since the other pages need a desk that is already
    // saved.
    m_frame->setCurrentIndex(m_frame->count() - 1);
    // These three read the boxes, so they run after the new values are set. With both numbering
    // boxes at "N" the receipt counter opens; with print kind 1 the file name and the preview are
    // locked.
    applyNumbering();
    applyPrintKind(false);
    applyDefaultCurrency();
    setFocusTo(codeBox());
}

void cafpdefcaj::met_actuobjsmod() {
    CatalogueScreen::met_actuobjsmod();
    setListPagesEnabled(false);
    applyNumbering();
    applyPrintKind(false);
    applyDefaultCurrency();
}

void cafpdefcaj::setListPagesEnabled(bool enabled) {
    // The last tab is left out because its boxes belong to the desk's own row and are edited
    // together with the head. With five tabs, indexes 0 to 3 are switched.
    for (int i = 0; i < m_frame->count() - 1; ++i) m_frame->widget(i)->setEnabled(enabled);
    // The entry type is opened only where the accounting parameters let the auxiliary
    // modules change ledger settings.
    if (!enabled) {
        // The parameter is read each time the head opens for editing, so a change to it counts
        // without reopening the screen. Anything but "S", no value included, keeps the entry type
        // closed.
        const Value open = db().scalar(s("SELECT cmodctacon FROM coparametr LIMIT 1"));
        fields()->setFieldEnabled(s("cmbctipasient"), open.toString().trimmed() == u"S");
    }
}

// Opens the numbering boxes from their present ticks. With only the global box ticked, that box
// stays open so that it can be unticked, while the manual box and the counter are locked.
void cafpdefcaj::applyNumbering() {
    const desk::Numbering n{control<checkboxqx>(s("chkcutilgloba"))->isChecked(), control<checkboxqx>(s("chkconsman"))->isChecked()};
    fields()->setFieldEnabled(s("chkcutilgloba"), n.globalOpen());
    fields()->setFieldEnabled(s("chkconsman"), n.manualOpen());
    fields()->setFieldEnabled(s("txtnnumrecibo"), n.counterOpen());
}

// Leaving the graphic kind clears the file name and the preview before locking them, so no value
// stays behind in a closed box. focusFile is true only when the user picks the kind; when a mode
// opens, the focus belongs elsewhere.
void cafpdefcaj::applyPrintKind(bool focusFile) {
    const bool graphic = desk::graphicPrint(control<optiongroupqx>(s("OptImpresion"))->value());
    if (!graphic) {
        control<QLineEdit>(s("TxtReportefrx"))->clear();
        control<checkboxqx>(s("chkcmuestprev"))->setChecked(false);
    }
    form().setFieldEnabled(s("TxtReportefrx"), graphic);
    form().setFieldEnabled(s("chkcmuestprev"), graphic);
    if (graphic && focusFile) setFocusTo(control<QWidget>(s("TxtReportefrx")));
}

void cafpdefcaj::applyDefaultCurrency() {
    // For other installations nothing is touched, so the boxes the constructor hid stay hidden.
    if (!desk::usesDefaultCurrency(m_installation)) return;
    const bool on = control<checkboxqx>(s("chkcutilmoned"))->isChecked();
    control<QWidget>(s("cmbccodmoneda"))->setVisible(on);
    // Besides the tick, the mode counts: the combo box must not open while the desk is only being
    // browsed.
    form().setFieldEnabled(s("cmbccodmoneda"), on && grp()->mode() != MaintenanceGroup::Mode::Browse);
}

bool cafpdefcaj::firstSaveChecks() {
    // The checks work on the text as typed, before anything is written. The refusal's field is the
    // object name of a box, which is how the focus finds its way to it; a new check must therefore
    // name a box that exists on this screen.
    const desk::Refusal r = desk::saveRefusal(control<QLineEdit>(s("txtccodigocaj"))->text(),
                                              control<QLineEdit>(s("txtcdetalleca"))->text(),
                                              control<optiongroupqx>(s("OptImpresion"))->value(),
                                              control<QLineEdit>(s("TxtReportefrx"))->text());
    if (r.message.isEmpty()) return true;
    Dialogs::current().message(r.message, s("Falta Información"), Dialogs::Icon::Information);
    setFocusTo(control<QWidget>(r.field));
    return false;
}

// Gives the value to be written for a column, which may differ from what the box shows: a typed
// "7" is stored as "007". Columns without a rule here take the base class's value.
Value cafpdefcaj::columnValue(const QString& column) const {
    if (column == u"ccodigocaj") return Value(desk::paddedCode(control<QLineEdit>(s("txtccodigocaj"))->text()));
    if (column == u"nnumrecibo") {
        // A negative counter becomes 0.
        const Value v = CatalogueScreen::columnValue(column);
        // An empty counter also counts as 0, so the column is not written as null.
        const qint64 n = v.isNull() ? 0 : v.toInt();
        return Value(n < 0 ? qint64(0) : n);
    }
    if (column == u"cnombrepor" || column == u"cmuestprev") {
        // The character kind stores no file name and "N" for the preview whatever the boxes hold,
        // so the row agrees with its print kind even if applyPrintKind() has not run.
        if (!desk::graphicPrint(control<optiongroupqx>(s("OptImpresion"))->value()))
            return Value(column == u"cmuestprev" ? s("N") : QString());
    }
    return CatalogueScreen::columnValue(column);
}

// The page being edited is not touched, nor is the last tab. Hiding the command bar keeps the user
// from moving to another desk halfway through; the same call with false undoes both steps.
void cafpdefcaj::pageEditing(QWidget* page, bool editing) {
    for (int i = 0; i < m_frame->count() - 1; ++i)
        if (m_frame->widget(i) != page) m_frame->widget(i)->setEnabled(!editing);
    grp()->setVisible(!editing);
}

void cafpdefcaj::onPrint() {
    const QString desk = deskCode();
    Cursor& rows = session().cursor(s("curcadefcajas"));
    // Joins four lists into one result: currencies, cashiers, products and credit lines. The
    // column names come from the first SELECT, so the others fill its amount columns with zeros to
    // keep the positions equal. ORDER BY 11, 3 sorts by block number and then by the item's code.
    // The inner joins leave out an assignment whose catalogue record does not exist.
    const QString sql = s(
        "SELECT k.ccodigocaj, k.cdetalleca, m.ccodmoneda || '-' || c.cdescmoned AS campo1,"
        " m.ccuentacon || '               ' AS campo2, m.nminefecti AS campo3, m.nmaxefecti AS campo4,"
        " m.nmaxdocume AS campo5, m.nmaxretira AS campo6, m.nmontoidea AS campo7, 'Parámetros de monedas' AS campo8, 1 AS bloque"
        " FROM cadefcajas k JOIN camonecaja m ON m.ccodigocaj = k.ccodigocaj JOIN comoneda c ON c.ccodmoneda = m.ccodmoneda"
        " WHERE k.ccodigocaj = ?"
        " UNION ALL SELECT k.ccodigocaj, k.cdetalleca, x.ccodusuaca, u.cnomusuari, 0, 0, 0, 0, 0, 'Usuarios asignados', 2"
        " FROM cadefcajas k JOIN causrxcaja x ON x.ccodigocaj = k.ccodigocaj JOIN geadminusu u ON u.ccodigousu = x.ccodusuaca"
        " WHERE k.ccodigocaj = ?"
        " UNION ALL SELECT k.ccodigocaj, k.cdetalleca, p.ccoddeducc, d.cdesdeducc, 0, 0, 0, 0, 0, 'Productos por caja', 3"
        " FROM cadefcajas k JOIN caprodxcaj p ON p.ccodigocaj = k.ccodigocaj JOIN decdeducci d ON d.ccoddeducc = p.ccoddeducc"
        " WHERE k.ccodigocaj = ?"
        " UNION ALL SELECT k.ccodigocaj, k.cdetalleca, l.ccodigolin, c.cdetalleli, 0, 0, 0, 0, 0, 'Líneas por caja', 4"
        " FROM cadefcajas k JOIN calinxcaja l ON l.ccodigocaj = k.ccodigocaj JOIN crcodlinea c ON c.ccodigolin = l.ccodigolin"
        " WHERE k.ccodigocaj = ?"
        " ORDER BY 11, 3");
    // The desk is bound once for each of the four blocks; a fifth block would need a fifth value.
    if (sqlqry(sql, {desk, desk, desk, desk}, &rows) == 0) {
        Dialogs::current().message(s("Error en la consulta SQL"), kSystem, Dialogs::Icon::Stop);
        return;
    }
    // The screen name the desk report is printed under.
    param_impresion::open(s("crredefcaj"), s("crfpdefcaj"), s("S"), rows, {}, this);
}
