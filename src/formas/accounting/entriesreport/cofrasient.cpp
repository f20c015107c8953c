/*
 * Builds the selection screen of the entries report, fills its lists and turns the state of its
 * controls into a Request for EntriesReportRun. The constructor lays out four FieldPanels from
 * tables of fields and binds the controls by name; load() then reads the lists from the database,
 * and init() sets the first choices and applies the rules that go with them. print() takes one
 * snapshot through request() and supplies the two callbacks that lead to the Excel outputs. The
 * lists are held both in members and in session cursors of fixed names, so a change to one has to
 * be made to the other.
 */
#include "cofrasient.h"

#include "EntriesReportRun.h"
#include "EntriesSheets.h"
#include "clases/controls/botonimpresora.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/FieldPanel.h"
#include "clases/forms/RunScreenLayout.h"
#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Installation.h"
#include "services/Probes.h"
#include "services/SqlErrors.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace entriesreport;

namespace {

const QString kScreenName = QStringLiteral("cofrasient");
const QString kErrorTitle = QStringLiteral("Mensaje de error");
const QString kMessageTitle = QStringLiteral("Mensaje");

// The names are the keys by which the constructor and init() look the controls up, so renaming one
// here means renaming it there too. A field with sameRow follows the field before it, which makes
// the order of the list part of the layout. The list is built once and returned by reference.
const std::vector<Field>& selectionFields() {
    static const std::vector<Field> list = {
        {.name = "cmbtipoasien", .caption = "Tipo de Asiento:", .kind = FieldKind::Combo, .length = 30},
        {.name = "chkemiasie", .caption = "Todos", .kind = FieldKind::Check, .sameRow = true},
        {.name = "chkexctpas", .caption = "Excepto:", .kind = FieldKind::Check},
        {.name = "cmbtipasi2", .kind = FieldKind::Combo, .length = 30, .sameRow = true},
        {.name = "txtasiento1", .caption = "Asiento Inicial:", .kind = FieldKind::Text, .length = 12},
        {.name = "txtasiento2", .caption = "Asiento Final:", .kind = FieldKind::Text, .length = 12, .sameRow = true},
        {.name = "cmbmovimiento", .caption = "Tipos Movimientos:", .kind = FieldKind::Combo, .length = 20},
        {.name = "cmbincluir", .caption = "Incluir:", .kind = FieldKind::Combo, .length = 20},
        {.name = "chkfechas", .caption = "Fechas", .kind = FieldKind::Check},
        {.name = "txtfechaini", .caption = "Inicial:", .kind = FieldKind::Date},
        {.name = "txtfechafin", .caption = "Final:", .kind = FieldKind::Date, .sameRow = true},
        {.name = "chkforaneo", .caption = "Movs. Foráneos", .kind = FieldKind::Check},
        {.name = "optmovsfora", .kind = FieldKind::Option, .sameRow = true, .options = {"Sí", "No"}},
        {.name = "chkusuario", .caption = "Usuario", .kind = FieldKind::Check},
        {.name = "cmbusuarios", .kind = FieldKind::Combo, .length = 30, .sameRow = true},
        {.name = "cmbcorigen", .caption = "Núcleo de origen", .kind = FieldKind::Combo, .length = 22},
        {.name = "Check_centro", .caption = "Filtro por centro de costo", .kind = FieldKind::Check,
         .tip = "Mostrar en el reporte Encabezado Completo"},
    };
    return list;
}

// These names must match the pairs in the constructor's loop over m_right. Six of the boxes, the
// special formats and the Excel one, are shown only for certain clients, which init() decides.
const std::vector<Field>& optionFields() {
    static const std::vector<Field> list = {
        {.name = "ChkImpAsiePag", .caption = "Imprimir asiento por página", .kind = FieldKind::Check},
        {.name = "ChkEmiDesc", .caption = "Emitir asientos descuadrados", .kind = FieldKind::Check},
        {.name = "chkencacomp", .caption = "Mostrar Encabezado Completo", .kind = FieldKind::Check,
         .tip = "Mostrar en el reporte Encabezado Completo"},
        {.name = "chkDetaAsie", .caption = "Emitir detalle completo del asiento", .kind = FieldKind::Check},
        {.name = "chbusucrador", .caption = "Mostrar nombre del creador del asiento", .kind = FieldKind::Check},
        {.name = "ChkDescripcion", .caption = "Mostrar la descripción del asiento", .kind = FieldKind::Check},
        {.name = "chkModificados", .caption = "Mostrar si asiento ha sido modificado", .kind = FieldKind::Check},
        {.name = "chknombre", .caption = "Mostrar nombre del cliente/asociado", .kind = FieldKind::Check},
        {.name = "chkrescta", .caption = "Emitir resumen por cuenta", .kind = FieldKind::Check},
        {.name = "chkmonedaorig", .caption = "Emitir en Moneda Origen", .kind = FieldKind::Check},
        {.name = "chkespecialdeta", .caption = "Formato especial detallado", .kind = FieldKind::Check,
         .tip = "Emite Formato especial para Auditoría"},
        {.name = "chkRepEspeVESTRANO", .caption = "Reporte especial VESTRANO", .kind = FieldKind::Check,
         .tip = "Emite reporte especial de asientos contables"},
        {.name = "chkEmiDetaEsp", .caption = "Emitir detalle especial", .kind = FieldKind::Check},
        {.name = "chkEmiResuEsp", .caption = "Emitir resumido especial", .kind = FieldKind::Check},
        {.name = "chkauditoria", .caption = "Formato Especial para Auditoría", .kind = FieldKind::Check,
         .tip = "Emite Formato especial para Auditoría"},
        {.name = "chk_emitirexcel", .caption = "Emitir reporte a Excel", .kind = FieldKind::Check, .tip = "Emite reporte a Excel"},
    };
    return list;
}

// Three pairs of a check and the list it governs. request() passes both halves on separately, so a
// list's value travels even when its check is off.
const std::vector<Field>& bankFields() {
    static const std::vector<Field> list = {
        {.name = "chkinstban", .caption = "Inst. bancaria:", .kind = FieldKind::Check},
        {.name = "cmbinstban", .kind = FieldKind::Combo, .length = 30, .sameRow = true},
        {.name = "chkcuenban", .caption = "Cuenta Bancaria:", .kind = FieldKind::Check},
        {.name = "cmbcuenban", .kind = FieldKind::Combo, .length = 22, .sameRow = true},
        {.name = "chktipodoc", .caption = "Documento:", .kind = FieldKind::Check},
        {.name = "cmbtipodoc", .kind = FieldKind::Combo, .length = 8, .sameRow = true},
    };
    return list;
}

// The options of Opt_centro count from 1 in this order: 1 is with a cost centre, 2 is without.
// That number is what request() passes as centreOption, so reordering the texts would change its
// meaning.
const std::vector<Field>& centreFields() {
    static const std::vector<Field> list = {
        {.name = "Opt_centro", .kind = FieldKind::Option, .options = {"Asientos con centro de costo", "Asientos sin centro de costo"},
         .extra = "vertical"},
        {.name = "cboccodcentro", .kind = FieldKind::Combo, .length = 30},
    };
    return list;
}

// The parent owns the frame through Qt's object tree, so nobody deletes it by hand.
QFrame* framed(QWidget* parent, const char* name) {
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

}  // namespace

cofrasient::cofrasient(QWidget* parent) : frmsimplenor(parent) {
    setObjectName(kScreenName);
    setAuthorship(QStringLiteral("4"), QStringLiteral("23/03/2000"), QStringLiteral("69"), QStringLiteral("13/08/2022"));
    // The panels are created in here, so each lookup by name below has to come after this call.
    buildLayout();
    const auto check = [this](FieldPanel* p, const char* name) { return p->get<checkboxqx>(QString::fromLatin1(name)); };
    const auto list = [](FieldPanel* p, const char* name) { return p->get<cmbingrsql>(QString::fromLatin1(name)); };
    cmbtipoasien = list(m_left, "cmbtipoasien");
    cmbtipasi2 = list(m_left, "cmbtipasi2");
    cmbmovimiento = list(m_left, "cmbmovimiento");
    cmbincluir = list(m_left, "cmbincluir");
    cmbusuarios = list(m_left, "cmbusuarios");
    cmbcorigen = list(m_left, "cmbcorigen");
    cmbinstban = list(m_banks, "cmbinstban");
    cmbcuenban = list(m_banks, "cmbcuenban");
    cmbtipodoc = list(m_banks, "cmbtipodoc");
    cboccodcentro = list(m_centres, "cboccodcentro");
    txtasiento1 = m_left->get<txttexcarc>(QStringLiteral("txtasiento1"));
    txtasiento2 = m_left->get<txttexcarc>(QStringLiteral("txtasiento2"));
    txtfechaini = m_left->get<txtfechas>(QStringLiteral("txtfechaini"));
    txtfechafin = m_left->get<txtfechas>(QStringLiteral("txtfechafin"));
    optmovsfora = m_left->get<optiongroupqx>(QStringLiteral("optmovsfora"));
    Opt_centro = m_centres->get<optiongroupqx>(QStringLiteral("Opt_centro"));
    chkemiasie = check(m_left, "chkemiasie");
    chkexctpas = check(m_left, "chkexctpas");
    chkfechas = check(m_left, "chkfechas");
    chkforaneo = check(m_left, "chkforaneo");
    chkusuario = check(m_left, "chkusuario");
    Check_centro = check(m_left, "Check_centro");
    // Each pair joins the address of a member to the field name it is looked up by, so one
    // statement can bind them all. A new option box needs its entry both here and in
    // optionFields().
    for (auto [box, name] : {std::pair{&ChkImpAsiePag, "ChkImpAsiePag"}, {&ChkEmiDesc, "ChkEmiDesc"}, {&chkencacomp, "chkencacomp"},
                             {&chkDetaAsie, "chkDetaAsie"}, {&chbusucrador, "chbusucrador"}, {&ChkDescripcion, "ChkDescripcion"},
                             {&chkModificados, "chkModificados"}, {&chknombre, "chknombre"}, {&chkrescta, "chkrescta"},
                             {&chkmonedaorig, "chkmonedaorig"}, {&chkespecialdeta, "chkespecialdeta"},
                             {&chkRepEspeVESTRANO, "chkRepEspeVESTRANO"}, {&chkEmiDetaEsp, "chkEmiDetaEsp"},
                             {&chkEmiResuEsp, "chkEmiResuEsp"}, {&chkauditoria, "chkauditoria"},
                             {&chk_emitirexcel, "chk_emitirexcel"}})
        *box = check(m_right, name);
    chkinstban = check(m_banks, "chkinstban");
    chkcuenban = check(m_banks, "chkcuenban");
    chktipodoc = check(m_banks, "chktipodoc");
    // Options are numbered from 1, the same numbers that setValue() takes in init() and value()
    // gives in request().
    optmovsfora->option(1)->setObjectName(QStringLiteral("optSi"));
    optmovsfora->option(2)->setObjectName(QStringLiteral("optNo"));
    Opt_centro->option(1)->setObjectName(QStringLiteral("optConCentro"));
    Opt_centro->option(2)->setObjectName(QStringLiteral("optSinCentro"));

    // The number boxes take digits only; more than ten is refused by the print.
    for (txttexcarc* box : {txtasiento1, txtasiento2}) {
        // The limit of fifteen leaves room for a number that is too long, so the user sees it
        // refused instead of finding it silently cut to ten digits. The validator is a child of
        // its box and is destroyed with it.
        box->setMaxLength(15);
        box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,15}")), box));
    }
    // Text and bound value are the same constant, which is why request() can pass on the current
    // text and specialArguments() can compare it with kHistory, kApplied and kTransit.
    for (const char* kind : {kApplied, kHistory, kTransit})
        cmbmovimiento->addBoundItem(QString::fromLatin1(kind), QString::fromLatin1(kind));
    for (const char* kind : {kHeadersOnly, kWithLines}) cmbincluir->addBoundItem(QString::fromLatin1(kind), QString::fromLatin1(kind));
    // The bound value becomes Request::origin, and "2" is what makes met_repespecialvestrano keep
    // only bank entries. The first item is the one init() selects, so the order counts as well.
    cmbcorigen->addBoundItem(QStringLiteral("TODOS LOS NUCLEOS"), QStringLiteral("1"));
    cmbcorigen->addBoundItem(QStringLiteral("NUCLEO DE BANCOS"), QStringLiteral("2"));
    // Comes last because the rules work on the controls bound above.
    connectRules();
}

// Two columns in a 3 to 2 ratio: selection, banks and cost centres on the left, the options on the
// right. The frames cntmovbanc and fraCentro are themselves the containers of their panels, so
// hiding a frame, as init() does, hides every field in it.
void cofrasient::buildLayout() {
    auto* columns = new QWidget(this);
    auto* leftSide = new QWidget(columns);
    m_left = new FieldPanel(new QWidget(leftSide), selectionFields());
    cntmovbanc = framed(leftSide, "cntmovbanc");
    m_banks = new FieldPanel(cntmovbanc, bankFields());
    fraCentro = framed(leftSide, "fraCentro");
    m_centres = new FieldPanel(fraCentro, centreFields());
    auto* leftLayout = new QVBoxLayout(leftSide);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(m_left->container());
    leftLayout->addWidget(cntmovbanc);
    leftLayout->addWidget(fraCentro);
    // The stretch takes up the spare height, so the panels stay together at the top even while the
    // bank and centre frames are hidden.
    leftLayout->addStretch(1);
    auto* rightSide = framed(columns, "shacuadro3");
    m_right = new FieldPanel(rightSide, optionFields());
    auto* row = new QHBoxLayout(columns);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(leftSide, 3);
    row->addWidget(rightSide, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(columns);
    layout->addStretch(1);
    CmdImprime = new botonimpresora(this);
    CmdImprime->setObjectName(QStringLiteral("CmdImprime"));
    run_screen::BottomSpec spec;
    spec.exitName = QStringLiteral("CmdSalir");
    spec.statusName = QStringLiteral("lblestado");
    spec.statusInRow = true;
    // The exit button and the status label are created by this call under the names set in `spec`,
    // and both pointers must be kept: setStatus() writes to the label with each progress text.
    const run_screen::Bottom bottom = run_screen::addBottom(this, layout, CmdImprime, spec);
    CmdSalir = bottom.exit;
    m_status = bottom.status;
    // Needs CmdSalir, which exists only after addBottom(). The panels are listed as they are read
    // on the screen, the left column from top to bottom and then the options, with the two buttons
    // at the end.
    chainPanels({m_left, m_banks, m_centres, m_right}, {CmdImprime, CmdSalir});
}

void cofrasient::setStatus(const QString& text) {
    m_status->setText(text);
    // setText() alone leaves the painting to the event loop. Progress texts arrive from inside
    // long loops, such as the row loops of the Excel writers, so the label is painted at once.
    m_status->repaint();
}

// Searches the four panels by object name and also compares the pointer, so a widget that merely
// shares a field's name is not taken for it. A panel's own field is switched through the panel;
// anything else, such as a frame, is switched directly.
void cofrasient::setShown(QWidget* w, bool shown) {
    for (FieldPanel* p : {m_left, m_right, m_banks, m_centres})
        if (p->widget(w->objectName()) == w) {
            p->setShown(w->objectName(), shown);
            return;
        }
    w->setVisible(shown);
}

// Opening, before the controls are set: the entry types, the users, the bank scope, the
// banks, the first bank's accounts and the document types.
bool cofrasient::load() {
    Connection& c = db();
    const bool typesRead = c.execTolerant(QStringLiteral("SELECT ctipasient || '  ' || cdesasien AS detalle, ctipasient"
                                                         " FROM cotipasien ORDER BY ctipasient"),
                                          {}, &m_types);
    // Saved right away, since the query for the users runs on the same connection and could
    // replace the error before it is shown.
    const QString typesError = c.lastError();
    const bool usersRead =
        c.execTolerant(QStringLiteral("SELECT cnomusuari, ccodigousu FROM geadminusu ORDER BY cnomusuari, ccodigousu"), {}, &m_users);
    if (!typesRead) {
        Dialogs::current().message(QStringLiteral("Error al seleccionar los tipos de asiento\n\n") + sqlErrorMessage(typesError),
                                   kErrorTitle, Dialogs::Icon::Exclamation);
        return false;
    }
    // A lack of users does not stop the opening: the list is emptied and the user filter disabled,
    // and the rest goes on. A lack of entry types does stop it, because init() selects the first
    // one.
    if (!usersRead || m_users.isEmpty()) {
        Dialogs::current().message(QStringLiteral("Error al seleccionar los codigos de usuarios"), kErrorTitle,
                                   Dialogs::Icon::Exclamation);
        m_users.clear();
    }
    chkusuario->setEnabled(usersRead && !m_users.isEmpty());
    if (m_types.isEmpty()) {
        Dialogs::current().message(QStringLiteral("No existen tipos de asientos ingresados"), kErrorTitle,
                                   Dialogs::Icon::Exclamation);
        return false;
    }
    // The scope has to be in m_scope before loadBanks(), which builds both of its queries from it.
    // Without a scope the opening stops, so the bank lists are not filled as if the user had no
    // restriction.
    const auto scope = AccountScope::load(c, globals().vpbc_codusuario);
    if (!scope) return false;
    m_scope = *scope;
    prp_cuticueusu = m_scope.isOn() ? QStringLiteral("S") : QStringLiteral("N");
    if (!loadBanks()) return false;
    // met_seltipdocu() fails without a message of its own, unlike loadBanks(), so the user is told
    // here.
    if (!met_seltipdocu()) {
        Dialogs::current().message(QStringLiteral("Error al seleccinar las cuentas bancarias\n\n") + sqlErrorMessage(c),
                                   kMessageTitle, Dialogs::Icon::Information);
        return false;
    }
    session().cursor(QStringLiteral("Cur_TipoAsiento_0102")) = m_types;
    session().cursor(QStringLiteral("Cur_Usuarios")) = m_users;
    // cmbtipoasien is not filled here although it uses the same m_types: init() does so just
    // before it selects the first type.
    cmbtipasi2->setRowSource(m_types, {QStringLiteral("detalle"), QStringLiteral("ctipasient")}, QStringLiteral("ctipasient"));
    cmbusuarios->setRowSource(m_users, {QStringLiteral("cnomusuari"), QStringLiteral("ccodigousu")}, QStringLiteral("ccodigousu"));
    cmbtipodoc->setRowSource(m_documentTypes, {QStringLiteral("ctipodocum")}, QStringLiteral("ctipodocum"));
    return true;
}

// The banks of the list: those with an account, or, under the user's account scope,
// those with an account marked "S" (ccontorden) that the user may operate.
bool cofrasient::loadBanks() {
    Connection& c = db();
    // EXISTS lists a bank once however many accounts it has, where a join would repeat it for each
    // account. The parenthesis stays open so that the scope condition can be added inside the
    // subquery.
    QString sql = QStringLiteral("SELECT i.cnombbanca, i.ccodibanca, i.cescogeban, i.cctabancar FROM bainstbanc i"
                                 " WHERE EXISTS (SELECT 1 FROM bactasbanc b WHERE b.ccodibanca = i.ccodibanca");
    // The column is given with the alias b because the condition stands inside the subquery, next
    // to the outer table, which has a cctabancar too.
    const SqlFilter scope = m_scope.filter(QStringLiteral("b.cctabancar"));
    if (m_scope.isOn()) sql += QStringLiteral(" AND b.ccontorden = 'S' AND ") + scope.sql;
    sql += QStringLiteral(") ORDER BY i.cnombbanca, i.ccodibanca");
    if (!c.execTolerant(sql, scope.params, &m_bankList)) {
        Dialogs::current().message(QStringLiteral("Error al seleccionar las instituciones bancarias\n\n") + sqlErrorMessage(c),
                                   kMessageTitle, Dialogs::Icon::Information);
        return false;
    }
    session().cursor(QStringLiteral("curinstban")) = m_bankList;
    cmbinstban->setRowSource(m_bankList, {QStringLiteral("cnombbanca"), QStringLiteral("ccodibanca")}, QStringLiteral("ccodibanca"));
    cmbinstban->setColumnWidths({180, 40});
    // The first bank's accounts, before any choice.
    const QString first = m_bankList.isEmpty() ? QString() : m_bankList.value(0, 1).toString().trimmed();
    SqlFilter accounts{QStringLiteral("ccodibanca = ?"), {first}};
    // The user's account scope applies to the accounts as well as to the banks. andFilters() joins
    // the conditions together with their parameters, so both are passed on from the same object.
    accounts = andFilters(accounts, m_scope.filter());
    if (!c.execTolerant(QStringLiteral("SELECT cctabancar, ccodibanca, ccuentacon, csobregira, cautorizar, cbenefbanc"
                                       " FROM bactasbanc WHERE ") +
                            accounts.sql + QStringLiteral(" ORDER BY cctabancar"),
                        accounts.params, &m_accounts)) {
        Dialogs::current().message(QStringLiteral("Error al seleccinar las cuentas bancarias\n\n") + sqlErrorMessage(c),
                                   kMessageTitle, Dialogs::Icon::Information);
        return false;
    }
    // With no bank listed there is no first bank either, so whatever the query returned is dropped
    // and the account list stays empty.
    if (m_bankList.isEmpty()) m_accounts.clear();
    session().cursor(QStringLiteral("curctasban")) = m_accounts;
    cmbcuenban->setRowSource(m_accounts, {QStringLiteral("cctabancar")}, QStringLiteral("cctabancar"));
    return true;
}

// Reloads the account list for the bank now selected, under the same account scope as loadBanks().
// With no bank selected the query is skipped and the list becomes empty. When the query fails the
// function returns before touching the member, the session cursor or the box, so all three keep
// the former accounts.
bool cofrasient::met_selcuenban() {
    const Value bank = cmbinstban->value();
    Cursor accounts;
    if (!bank.isNull()) {
        const SqlFilter f = andFilters({QStringLiteral("ccodibanca = ?"), {bank.toString().trimmed()}}, m_scope.filter());
        if (!db().execTolerant(QStringLiteral("SELECT cctabancar, ccodibanca, ccuentacon, csobregira, cautorizar, cbenefbanc"
                                              " FROM bactasbanc WHERE ") +
                                   f.sql + QStringLiteral(" ORDER BY cctabancar"),
                               f.params, &accounts)) {
            Dialogs::current().message(QStringLiteral("Error al seleccionar las cuentas bancarias\n\n") + sqlErrorMessage(db()),
                                       kMessageTitle, Dialogs::Icon::Information);
            return false;
        }
    }
    m_accounts = accounts;
    session().cursor(QStringLiteral("curctasban")) = m_accounts;
    cmbcuenban->setRowSource(m_accounts, {QStringLiteral("cctabancar")}, QStringLiteral("cctabancar"));
    // Leaves no account selected, so the user has to choose one of the new bank's accounts and the
    // first is not taken by default.
    cmbcuenban->setCurrentIndex(-1);
    return true;
}

// Besides the two excluded types and the empty ones, rows with a NULL type drop out too, since
// neither comparison is true for NULL in SQL. The false answer comes without a message; load()
// shows one.
bool cofrasient::met_seltipdocu() {
    if (!db().execTolerant(QStringLiteral("SELECT DISTINCT ctipodocum FROM baencadocu"
                                          " WHERE ctipodocum NOT IN ('ORD', 'ORA') AND ctipodocum <> '' ORDER BY ctipodocum"),
                           {}, &m_documentTypes))
        return false;
    session().cursor(QStringLiteral("curtipodoc")) = m_documentTypes;
    return true;
}

// Answers false for an empty table as well as for a failed query, and init() then fails too. That
// is why init() calls this only when the cost-centre filter is offered: an installation that does
// not use centres can still open the screen.
bool cofrasient::cargar_centros() {
    if (!db().execTolerant(QStringLiteral("SELECT cdescentro, ccodcentro FROM cocentcdep WHERE ccodcentro <> ''"
                                          " ORDER BY ccodcentro"),
                           {}, &m_centreList)) {
        Dialogs::current().message(QStringLiteral("Error al seleccionar los centros de costos\n\n") + sqlErrorMessage(db()),
                                   kMessageTitle, Dialogs::Icon::Stop);
        return false;
    }
    if (m_centreList.isEmpty()) {
        Dialogs::current().message(QStringLiteral("No hay Centros de Costo definidos, fabor revisar"),
                                   QStringLiteral("Mensaje del Sistema"), Dialogs::Icon::Exclamation);
        return false;
    }
    // The row for all centres is added after the emptiness test, which would otherwise find at
    // least one row. Its code is empty, a value the WHERE clause keeps out of the real rows, so it
    // cannot be confused with a centre.
    m_centreList.appendNamed({{QStringLiteral("cdescentro"), QStringLiteral("Todos los centros de costo")},
                              {QStringLiteral("ccodcentro"), QString()}});
    session().cursor(QStringLiteral("cur_ccodcentro")) = m_centreList;
    cboccodcentro->setRowSource(m_centreList, {QStringLiteral("cdescentro")}, QStringLiteral("ccodcentro"));
    return true;
}

bool cofrasient::readCentreSwitch(bool* distributed) {
    // COUNT(*) gives a number even when nothing matches, so a null here means that the query
    // failed and not that there are no rows. The output parameter is written only on success.
    const Value found = db().scalar(QStringLiteral("SELECT COUNT(*) FROM codistcdep1 WHERE ccodcentro <> '' AND cmodifcont = 'S'"));
    if (found.isNull()) {
        Dialogs::current().message(QStringLiteral("Error al seleccionar los centros de costos\n\n") + sqlErrorMessage(db()),
                                   kMessageTitle, Dialogs::Icon::Stop);
        return false;
    }
    *distributed = found.toInt() > 0;
    return true;
}

// Opening, once the controls exist: the client boxes, the initial choices and their
// rules, the cost-centre filter.
bool cofrasient::init() {
    // Each special format belongs to a client code, and its box is shown only where
    // fnc_eselcliente() accepts that code. Two of the boxes share 0225.
    const struct {
        const char* name;
        const char* client;
    } clientBoxes[] = {{"chkespecialdeta", "0288"}, {"chkRepEspeVESTRANO", "0513"}, {"chkEmiDetaEsp", "0225"},
                       {"chkEmiResuEsp", "0225"},   {"chkauditoria", "0004"},       {"chk_emitirexcel", "0008"}};
    for (const auto& b : clientBoxes) m_right->setShown(QString::fromLatin1(b.name), fnc_eselcliente(QString::fromLatin1(b.client)));
    // Set ahead of the rule calls below, so that whatever a rule enables for the initial choices
    // is not disabled again afterwards.
    chk_emitirexcel->setEnabled(false);
    ChkImpAsiePag->setEnabled(false);
    ChkEmiDesc->setEnabled(false);
    chknombre->setEnabled(false);
    // Each of these five goes with a check: the excepted type with chkexctpas, the two dates with
    // chkfechas, the option group with chkforaneo and the users with chkusuario. They start out of
    // sight, as do the frames and the centre list below.
    for (const char* hidden : {"cmbtipasi2", "txtfechaini", "txtfechafin", "optmovsfora", "cmbusuarios"})
        m_left->setShown(QString::fromLatin1(hidden), false);
    cntmovbanc->setVisible(false);
    fraCentro->setVisible(false);
    m_centres->setShown(QStringLiteral("cboccodcentro"), false);
    optmovsfora->setValue(1);
    Opt_centro->setValue(2);
    txtfechaini->inicializafecha(globals().vpbdfechahoy);
    txtfechafin->inicializafecha(globals().vpbdfechahoy);

    // The row source comes first, since an empty box would have no index 0 to select. load() has
    // already refused an empty m_types, so the first item exists.
    cmbtipoasien->setRowSource(m_types, {QStringLiteral("detalle")}, QStringLiteral("ctipasient"));
    m_hooks.setCurrentIndex(cmbtipoasien, 0);
    m_hooks.setCurrentText(cmbmovimiento, QString::fromLatin1(kApplied));
    cmbincluir->setCurrentText(QString::fromLatin1(kHeadersOnly));
    // Called explicitly so that the dependent controls agree with the value just set. The same
    // goes for allTypesRule() after the check of all types and for bankFilterRule() on the three
    // bank checks.
    includeRule();
    // Together with the next line this proposes the widest range of numbers of up to ten digits,
    // starting at 1.
    txtasiento1->setText(QStringLiteral("1"));
    txtasiento2->setText(QStringLiteral("9999999999"));
    chkemiasie->setChecked(true);
    allTypesRule();
    cmbcorigen->setCurrentIndex(0);
    for (checkboxqx* box : {chkinstban, chkcuenban, chktipodoc}) bankFilterRule(box);

    bool distributed = false;
    if (!readCentreSwitch(&distributed)) return false;
    // The filter is offered only when readCentreSwitch() found a matching distribution row.
    // request() reads this visibility back as centreShown, so it is part of the report's input and
    // not just appearance.
    m_left->setShown(QStringLiteral("Check_centro"), distributed);
    if (distributed && !cargar_centros()) return false;
    // Each name the report can set is declared with an invalid QVariant, so it exists before the
    // first print.
    for (const QString& name : reportValueNames()) declarePublic(name, QVariant());
    setFocusTo(chkemiasie);
    return true;
}

// A plain copy of the controls, without any checks. Values whose filter is off are copied too, so
// a reader must look at the flag first: `user` counts only with byUser, `bank` only with byBank,
// and the dates only with byDates.
Request cofrasient::request() const {
    Request r;
    r.allTypes = chkemiasie->isChecked();
    r.entryType = cmbtipoasien->value().toString();
    r.exceptType = chkexctpas->isChecked();
    r.exceptedType = cmbtipasi2->value().toString();
    r.exceptedTypeText = cmbtipasi2->currentIndex() >= 0 ? cmbtipasi2->currentText() : QString();
    r.firstNumber = txtasiento1->text();
    r.lastNumber = txtasiento2->text();
    // An index below zero means that nothing is selected, and an empty text is passed on in that
    // case. specialRefusal() relies on this to report a missing movement.
    r.movement = cmbmovimiento->currentIndex() >= 0 ? cmbmovimiento->currentText() : QString();
    r.include = cmbincluir->currentIndex() >= 0 ? cmbincluir->currentText() : QString();
    r.byDates = chkfechas->isChecked();
    r.start = txtfechaini->date();
    r.end = txtfechafin->date();
    r.foreignOnly = chkforaneo->isChecked();
    r.foreign = optmovsfora->value();
    r.byUser = chkusuario->isChecked();
    r.user = cmbusuarios->value().toString();
    r.modifiedOnly = chkModificados->isChecked();
    r.unbalancedOnly = ChkEmiDesc->isChecked();
    r.origin = cmbcorigen->value().toString();
    r.byBank = chkinstban->isChecked();
    r.bank = cmbinstban->value().toString();
    r.byAccount = chkcuenban->isChecked();
    r.bankAccount = cmbcuenban->value().toString();
    r.byDocumentType = chktipodoc->isChecked();
    r.documentType = cmbtipodoc->value().toString();
    // isHidden() tells whether the box itself was hidden, as init() may do. isVisible() would also
    // be false whenever a parent is not on screen, which would turn the filter off by mistake.
    // Joining both conditions below keeps a checked but hidden box from filtering.
    r.centreShown = !Check_centro->isHidden();
    r.byCentre = r.centreShown && Check_centro->isChecked();
    r.centreOption = Opt_centro->value();
    r.centre = cboccodcentro->value().toString();
    r.pagePerEntry = ChkImpAsiePag->isChecked();
    r.fullHeader = chkencacomp->isChecked();
    r.completeDetail = chkDetaAsie->isChecked();
    r.showCreator = chbusucrador->isChecked();
    r.showDescription = ChkDescripcion->isChecked();
    r.showMemberName = chknombre->isChecked();
    r.byAccountSummary = chkrescta->isChecked();
    r.originCurrency = chkmonedaorig->isChecked();
    r.specialDetailed = chkespecialdeta->isChecked();
    r.specialWorkbook = chkRepEspeVESTRANO->isChecked();
    r.specialDetail = chkEmiDetaEsp->isChecked();
    r.specialSummary = chkEmiResuEsp->isChecked();
    r.audit = chkauditoria->isChecked();
    r.toSpreadsheet = chk_emitirexcel->isChecked();
    r.client = Installation::current().clientCode;
    return r;
}

// The run is created anew for each print and ends with this function, so the callbacks, which hold
// `this` through their copy of notice, are not kept beyond the screen's life by it.
void cofrasient::print() {
    const auto notice = [this](const QString& text) { setStatus(text); };
    EntriesReportRun run(db(), {}, notice);
    // The run receives the exports as functions and decides itself when to call them. Both report
    // progress through the same status label as the run.
    run.setSheetExport([notice](const Cursor& headers) { met_emitirexcel(db(), headers, notice); });
    // The answer goes back to the run: false when the special report stopped before writing, true
    // when it got as far as the save dialog and past the file check.
    run.setSpecialReport([notice](const Request& r) { return met_repespecialvestrano(db(), r, notice); });
    // The request is built once, before the run starts, so the whole report works from the same
    // values.
    run.print(request());
    // Clears the last progress text, whichever way the run came back.
    setStatus(QString());
}
