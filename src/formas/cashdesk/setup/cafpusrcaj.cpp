/*
 * Builds and runs the screen of cash desk users: the cashier's row is edited through the inherited
 * catalogue screen, and five assignment pages below it hold the user's rights. A cashier must
 * first be a user in geadminusu, so the code is checked there and the name is read from there. The
 * user type drives which boxes are open, and two of the boxes decide in turn whether character
 * printing is allowed. The rights pages are closed while the head is edited, and the head's
 * command bar is hidden while a page is.
 */
#include "cafpusrcaj.h"

#include "AssignmentPage.h"
#include "CashierRules.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/print/param_impresion.h"
#include "clases/search/BUSQUEDAS.h"
#include "schema/cash/CashRecords.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Runners.h"
#include "services/SqlErrors.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace cashdesk;

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }
const QString kMissing = QStringLiteral("Falta Información");
// The boxes that applyTypeRule() opens or locks together. chkModoCarac is not among them because
// applyCharacterRule() governs it.
const char* const kPlainBoxes[] = {"chkcreimprime", "chkctransmora", "chkcvedetprod", "chkcvedetcred", "Chkcmanfectra"};

CatalogueSpec cashiers() {
    CatalogueSpec c;
    c.screen = s("cafpusrcaj");
    c.caption = s("Usuarios de Cajas");
    c.table = s("causuarios");
    c.keyColumn = s("ccodusuaca");
    c.descritabla = s("Usuario de Caja");
    Field code{s("txtCcodusuaca"), s("Código del usuario"), FieldKind::Text, 20, {}, s("ccodusuaca")};
    code.buttonName = s("cmdBuscausuario");
    // Neither the name nor the password box is tied to a column. The name is looked up in
    // geadminusu, and columnValue() turns the password into what is stored.
    Field name{s("txtCnomcajero"), {}, FieldKind::Text, 30};
    name.sameRow = true;
    Field password{s("txtCclaveusua"), s("Clave de entrada"), FieldKind::Text, 10};
    c.fields = {
        code, name, password,
        {s("cmbTipousuar"), s("Tipo de usuario"), FieldKind::Combo, 25, {}, s("ctipousuar")},
        {s("chkcreimprime"), s("Puede reimprimir recibos"), FieldKind::Check, 0, {}, s("creimprime")},
        {s("chkctransmora"), s("Transacciones con mora"), FieldKind::Check, 0, {}, s("ctransmora")},
        {s("chkcvedetprod"), s("Ve detalle productos"), FieldKind::Check, 0, {}, s("cvedetprod")},
        {s("chkcvedetcred"), s("Ve detalle créditos"), FieldKind::Check, 0, {}, s("cvedetcred")},
        {s("Chkcmanfectra"), s("Permite actualizar fecha de transferencias bancarias."), FieldKind::Check, 0, {},
         s("cmanfectra")},
        {s("chkModoCarac"), s("Imprimir en modo Caracter"), FieldKind::Check, 0, {}, s("cimpricara")},
    };
    for (const schema::ColumnDef& d : schema::cash::cashierColumns()) {
        c.columns << d.name;
        // The key is left out of the update, so changing a cashier never rewrites the code that
        // the other tables refer to.
        if (d.name != c.keyColumn) c.updateColumns << d.name;
    }
    c.emptyCode = {s("El código del usuario está vacio"), kMissing};
    // The name can't be typed; it is filled in when a row is shown or a code is accepted.
    c.lockedFields = {s("txtCnomcajero")};
    c.newValues = {{s("ctipousuar"), Value(s("C"))}};
    // Any movement, desk or item of the user keeps it; its employers go with it.
    for (const char* t : {"caencadepo", "caderconex", "caderconce", "cadeusuabo", "caenctrans", "cahenctran", "causrxcaja",
                          "cadertipmo"})
        c.dependants.push_back({s(t), s("ccodusuaca")});
    c.refusal = {s("No se puede borrar el cajero ya que posee registros relacionados"), s("Mensaje del sistema"),
                 Dialogs::Icon::Exclamation};
    // If one of these tables can't be read the deletion is refused, since it is unknown whether
    // the user has records there.
    c.refuseOnFailedRead = true;
    c.printsOwn = true;
    c.columnDefs = &schema::cash::cashierColumns();
    return c;
}

struct PageDef {
    const char* caption;
    AssignmentSpec (*spec)();
    PageTexts texts;
};

std::vector<PageDef> pageDefs() {
    // The last argument picks the button names. The first four pages share "cmdmodi_trans" and
    // "cmdnueva_trans", so a button has to be looked up inside its own page and not from the
    // screen.
    const auto t = [](const char* a, const char* b, const char* modify, const char* save, bool employers = false) {
        return PageTexts{s(a), s(b), s(modify), s(save), s(employers ? "cmdmodi_insti" : "cmdmodi_trans"),
                         s(employers ? "cmdnueva_insti" : "cmdnueva_trans")};
    };
    return {
        {"Tipos de Abono", cashierPaymentTypes,
         t("Tipos de Abono Disponibles", "Tipos de Abono Seleccionados", "Modificar Tipos de Abono", "Guardar Tipos de Abono")},
        {"Conceptos de Crédito", cashierCreditConcepts,
         t("Conceptos de Créditos Disponibles", "Conceptos de Créditos Seleccionados", "Modificar Conceptos de Crédito",
           "Guardar Concepto de Crédito")},
        {"Conceptos Extraordinarios", cashierExtraordinaryConcepts,
         t("Conceptos de Extraordinarios Disponibles", "Conceptos Extraordinarios Seleccionados",
           "Modificar Conceptos Extraordinarios", "Guardar Conceptos Extraordinarios")},
        {"Movimientos de Productos", cashierMovementTypes,
         t("Tipos de Movimientos Disponibles", "Tipos de Movimientos Seleccionados", "Modificar Movimientos de Productos",
           "Guardar Tipos de Movimientos")},
        {"Instituciones Autorizadas", cashierEmployers,
         t("Instituciones Disponibles", "Instituciones Autorizadas", "Modificar Instituciones Autorizadas",
           "Guardar Instituciones Autorizadas", true)},
    };
}

}  // namespace

cafpusrcaj::cafpusrcaj(QWidget* parent) : CatalogueScreen(cashiers(), parent) {
    auto* type = control<cmbingrsql>(s("cmbTipousuar"));
    for (const cashier::UserType& t : cashier::userTypes()) type->addBoundItem(s(t.caption), Value(s(t.code)));
    auto* password = control<txttexcarc>(s("txtCclaveusua"));
    password->setEchoMode(QLineEdit::Password);
    auto* searchButton = findChild<QPushButton*>(s("cmdBuscausuario"));
    searchButton->setToolTip(s("Busca los usuarios del sistema"));
    // Tab goes from the code to the password: the search is a click away, not a stop of the
    // keyboard between the two boxes a new cashier is typed into.
    searchButton->setFocusPolicy(Qt::ClickFocus);
    connect(type, &cmbingrsql::userChanged, this, [this] {
        // The type rule comes first because it can tick boxes itself, and the character rule then
        // has to read the new ticks.
        applyTypeRule();
        applyCharacterRule();
    });
    for (const char* box : {"chkcvedetprod", "chkcvedetcred"})
        connect(control<checkboxqx>(s(box)), &checkboxqx::userChanged, this, &cafpusrcaj::applyCharacterRule);
    connect(findChild<QPushButton*>(s("cmdBuscausuario")), &QPushButton::clicked, this, &cafpusrcaj::searchUser);

    auto* title = new QLabel(s("Derechos del usuario"), this);
    title->setObjectName(s("lblDerechos"));
    m_frame = new QTabWidget(this);
    m_frame->setObjectName(s("pgfDerechos"));
    const std::vector<PageDef> defs = pageDefs();
    for (size_t i = 0; i < defs.size(); ++i) {
        auto* p = new AssignmentPage(defs[i].spec(), defs[i].texts, m_frame);
        p->setObjectName(QStringLiteral("Page%1").arg(i + 1));
        // The page asks for its cashier each time it needs it, and gets an empty code when no row
        // is shown.
        p->holder = [this] {
            const Cursor& r = grp()->row();
            return r.eof() ? QString() : r.value(s("ccodusuaca")).toString().trimmed();
        };
        p->option = [this] { return grp()->prp_codigoingre; };
        p->screen = spec().screen;
        // The index is captured by value, as the loop is long over when the signal arrives. It
        // serves both as tab index and as position in m_pages, which are filled in the same order.
        connect(p, &AssignmentPage::editingChanged, this, [this, i](bool editing) { pageEditing(int(i), editing); });
        m_frame->addTab(p, s(defs[i].caption));
        m_pages[i] = p;
    }
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    // Both widgets go in before the last two items of the layout. Each insertion raises the count,
    // so with four items the title lands at index 2 and the frame at index 3, directly below it.
    layout->insertWidget(layout->count() - 2, title);
    layout->insertWidget(layout->count() - 2, m_frame, 1);
}

void cafpusrcaj::met_actuobjssql() {
    CatalogueScreen::met_actuobjssql();
    const QString code = grp()->row().eof() ? QString() : grp()->row().value(s("ccodusuaca")).toString().trimmed();
    // Without a row the code is empty, no user matches it and the name box is left blank.
    const Value name = db().scalar(s("SELECT cnomusuari FROM geadminusu WHERE ccodigousu = ?"), {code});
    control<QLineEdit>(s("txtCnomcajero"))->setText(name.toString().trimmed());
    // Clears whatever was typed for the cashier shown before, so that it can't be saved for this
    // one.
    control<QLineEdit>(s("txtCclaveusua"))->clear();
    for (AssignmentPage* p : m_pages) p->reload();
}

// Undoes the closing of the rights frame done when a cashier is added or changed.
void cafpusrcaj::met_desactvobjs() {
    CatalogueScreen::met_desactvobjs();
    m_frame->setEnabled(true);
}

void cafpusrcaj::met_actuobjsinc() {
    CatalogueScreen::met_actuobjsinc();
    control<QLineEdit>(s("txtCnomcajero"))->clear();
    // Character printing starts locked for a new cashier and opens only when applyCharacterRule()
    // finds the ticks that allow it.
    fields()->setFieldEnabled(s("chkModoCarac"), false);
    findChild<QPushButton*>(s("cmdBuscausuario"))->setEnabled(true);
    // The rights are stored under the cashier's code, so the pages wait until that cashier is
    // saved.
    m_frame->setEnabled(false);
}

// Opens a saved cashier for changes. The code is settled, so the user search closes, and the rules
// are applied to the values already in the boxes. The password starts empty with the focus on it,
// because moreSaveChecks() does not let an empty one through.
void cafpusrcaj::met_actuobjsmod() {
    CatalogueScreen::met_actuobjsmod();
    findChild<QPushButton*>(s("cmdBuscausuario"))->setEnabled(false);
    control<QLineEdit>(s("txtCclaveusua"))->clear();
    applyTypeRule();
    applyCharacterRule();
    m_frame->setEnabled(false);
    setFocusTo(control<QWidget>(s("txtCclaveusua")));
}

void cafpusrcaj::applyTypeRule() {
    const cashier::UserType& t = cashier::userType(control<cmbingrsql>(s("cmbTipousuar"))->value().toString());
    // All five boxes are opened or locked first, and the forced ones are closed again below; the
    // other way round this loop would reopen them. On changing from a forcing type to a freer one
    // the boxes open but keep their ticks.
    for (const char* box : kPlainBoxes) fields()->setFieldEnabled(s(box), t.boxes != cashier::PlainBoxes::Locked);
    if (t.boxes != cashier::PlainBoxes::DetailForced) return;
    for (const char* box : cashier::kForcedByCollections) {
        control<checkboxqx>(s(box))->setChecked(true);
        fields()->setFieldEnabled(s(box), false);
    }
}

void cafpusrcaj::applyCharacterRule() {
    const bool open = cashier::characterModeOpen(control<checkboxqx>(s("chkcvedetprod"))->isChecked(),
                                                 control<checkboxqx>(s("chkcvedetcred"))->isChecked());
    // The tick is removed before the box is locked; otherwise a closed box could still save
    // character printing as chosen.
    if (!open) control<checkboxqx>(s("chkModoCarac"))->setChecked(false);
    fields()->setFieldEnabled(s("chkModoCarac"), open);
}

// Accepts a code only for a user who is active, is not a group and is not yet a cashier, and fills
// in the name on the way. Since an existing cashier is refused, this suits only the typing of a
// new one. A failed query ends like an unknown code: a message, both boxes cleared and the code
// refused.
CatalogueScreen::CodeOutcome cafpusrcaj::checkCode(const QString& code) {
    Cursor found;
    const int r = sqlqry(s("SELECT cnomusuari FROM geadminusu u WHERE u.ccodigousu = ? AND u.cstatususu = 'A'"
                           " AND u.cesungrupo = 'N' AND NOT EXISTS (SELECT 1 FROM causuarios c WHERE c.ccodusuaca = u.ccodigousu)"),
                         {code}, &found);
    if (r == 1 && !found.isEmpty()) {
        control<QLineEdit>(s("txtCnomcajero"))->setText(found.value(0, 0).toString().trimmed());
        return CodeOutcome::Accept;
    }
    Dialogs::current().message(s("No existe el usuario seleccionado ó ya está definido como cajero"), s("Mensaje del Sistema"),
                               Dialogs::Icon::Information);
    control<QLineEdit>(s("txtCcodusuaca"))->clear();
    control<QLineEdit>(s("txtCnomcajero"))->clear();
    return CodeOutcome::Refuse;
}

bool cafpusrcaj::moreSaveChecks() {
    // Looks only at whether the user exists, not at the status, so a cashier whose user has since
    // become inactive passes this check.
    const Value user = db().scalar(s("SELECT ccodigousu FROM geadminusu WHERE ccodigousu = ?"), {code()});
    if (user.isNull()) {
        Dialogs::current().message(s("El código del usuario no existe"), kMissing, Dialogs::Icon::Information);
        setFocusTo(codeBox());
        return false;
    }
    if (control<QLineEdit>(s("txtCclaveusua"))->text().isEmpty()) {
        Dialogs::current().message(s("Debe introducir la clave del usuario"), kMissing, Dialogs::Icon::Information);
        setFocusTo(control<QWidget>(s("txtCclaveusua")));
        return false;
    }
    return true;
}

Value cafpusrcaj::columnValue(const QString& column) const {
    // Only the hash of the typed password is written; the text itself goes nowhere.
    if (column == u"cclaveusua") return Value(cashier::fun_encripclave(control<QLineEdit>(s("txtCclaveusua"))->text(), 0));
    return CatalogueScreen::columnValue(column);
}

// The table of employers is not among the dependants of cashiers(), so its rows never refuse a
// deletion and have to be removed here. On failure the database's message is handed over and false
// reports that the step did not succeed.
bool cafpusrcaj::met_procposbor(MaintenanceAction) {
    // The employers would otherwise pass to a user created later under the same code.
    if (db().exec(s("DELETE FROM cainstxcaj WHERE ccodusuaca = ?"), {code()})) return true;
    setInconsistency(sqlErrorMessage(db()), s("Mensaje del sistema"));
    return false;
}

void cafpusrcaj::pageEditing(int index, bool editing) {
    // Every tab of this frame is a rights page, so the loop runs over all of them and skips just
    // the one being edited.
    for (int i = 0; i < int(m_pages.size()); ++i)
        if (i != index) m_frame->widget(i)->setEnabled(!editing);
    grp()->setVisible(!editing);
}

void cafpusrcaj::searchUser() {
    BusquedaSpec b;
    b.prp_nombtabla = s("geadminusu");
    b.prp_tiposbusq = s("ccodigousu,cnomusuari");
    b.prp_encabezados = s("Código del Usuario,Nombre del Usuario");
    b.prp_anchos = s("195,300");
    b.prp_columnas = 2;
    b.prp_campollave = s("ccodigousu");
    b.prp_titbusqueda = s("Buscar Usuarios del Sistema");
    // The two marks take their values from prp_filtrarparams in order: "A" for the status and "N"
    // for the group flag.
    b.prp_filtrardatos = s("cstatususu = ? AND cesungrupo = ?");
    b.prp_filtrarparams = {s("A"), s("N")};
    const auto key = BUSQUEDAS::pick(this, b);
    if (!key) return;
    control<QLineEdit>(s("txtCcodusuaca"))->setText(key->toString().trimmed());
    // The list does not leave out users who are already cashiers, so the picked code goes through
    // the same check as a typed one, which may still refuse it and clear the boxes.
    if (checkCode(key->toString().trimmed()) == CodeOutcome::Accept) setFocusTo(control<QWidget>(s("txtCclaveusua")));
}

void cafpusrcaj::onSearch() {
    BusquedaSpec b;
    // The join brings in the user's name and lets the filter test the user's status, so cashiers
    // whose user is not active do not appear in the list.
    b.prp_nombtabla = s("causuarios INNER JOIN geadminusu ON geadminusu.ccodigousu = causuarios.ccodusuaca");
    b.prp_tiposbusq = s("causuarios.ccodusuaca,cnomusuari");
    b.prp_encabezados = s("Código del Usuario,Nombre del Usuario");
    b.prp_anchos = s("195,300");
    b.prp_columnas = 2;
    b.prp_campollave = s("ccodusuaca");
    b.prp_titbusqueda = s("Buscar Usuario de las Cajas");
    b.prp_filtrardatos = s("geadminusu.cstatususu = ? AND geadminusu.cesungrupo = ?");
    b.prp_filtrarparams = {s("A"), s("N")};
    if (const auto key = BUSQUEDAS::pick(this, b)) grp()->met_actbusqueda({*key});
}

void cafpusrcaj::onPrint() {
    // One row per assigned item of the four kinds, then the user's own row.
    const QString items = s(
        "SELECT a.ccodusuaca, a.%1 AS campo1, o.%2 AS campo2, '%3' AS campo3, c.ctipousuar AS campo4, '0' AS campo5,"
        " '0' AS campo6, '0' AS campo7, '0' AS campo8, c.creimprime AS campo9, c.ctransmora AS campo10,"
        " c.cvedetprod AS campo11, c.cvedetcred AS campo12, u.cnomusuari AS campo13, %5 AS orden"
        " FROM %4 a JOIN %6 o ON o.%1 = a.%1 JOIN causuarios c ON c.ccodusuaca = a.ccodusuaca"
        " JOIN geadminusu u ON u.ccodigousu = a.ccodusuaca WHERE a.ccodusuaca = ?");
    const struct { const char* item; const char* description; const char* section; const char* table; const char* origin; } kinds[] = {
        {"ccodtipabo", "cdetatipab", "Tipos de abono", "cadeusuabo", "catipoabon"},
        {"ccodconcep", "cdetaconce", "Concéptos de créditos", "caderconce", "crconcepto"},
        {"ccodconcep", "cdetaconce", "Concéptos extraordinarios", "caderconex", "caconcextr"},
        {"ccodmovimi", "cdescripci", "Movimientos de productos", "cadertipmo", "detipmovim"},
    };
    QStringList parts;
    Params params;
    int order = 1;
    for (const auto& k : kinds) {
        // The first call fills %1 to %4; each later one fills the lowest mark left, so the order
        // number goes to %5 and the origin table to %6. For payment types this reads cadeusuabo
        // joined to catipoabon on ccodtipabo, with order 1.
        parts << items.arg(s(k.item), s(k.description), s(k.section), s(k.table)).arg(order++).arg(s(k.origin));
        params.push_back(code());
    }
    // This row gives a cashier without any assigned right something to print. Its values must
    // match the pattern's fifteen columns in number and position, and its order 5 places it after
    // the four kinds.
    parts << s("SELECT c.ccodusuaca, 'X', '0', 'X', c.ctipousuar, ' ', ' ', ' ', '', c.creimprime, c.ctransmora,"
               " c.cvedetprod, c.cvedetcred, u.cnomusuari, 5 FROM causuarios c JOIN geadminusu u ON u.ccodigousu = c.ccodusuaca"
               " WHERE c.ccodusuaca = ?");
    params.push_back(code());
    Cursor& rows = session().cursor(s("curcausuarios"));
    // Column 15 is the order number and column 2 the item's code, so the rows come out kind by
    // kind. Each part has one mark, and the code was added once for each part.
    if (sqlqry(parts.join(s(" UNION ALL ")) + s(" ORDER BY 15, 2"), params, &rows) == 0) {
        Dialogs::current().message(sqlErrorMessage(db()), s("Mensaje del sistema"), Dialogs::Icon::Exclamation);
        return;
    }
    param_impresion::open(s("crreusrcaj"), s("cafpusrcaj"), s("S"), rows, {}, this);
}
