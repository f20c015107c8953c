/*
 * Runs the options screen of the analytic ledger and starts its report. load() reads the
 * parameters and lists, and init() then copies them into properties and sets the first choices, so
 * it must come second. After that each user change runs a rule that ticks, clears, enables or
 * hides other controls; changes made through m_hooks run the rules of those controls in turn,
 * which makes the order of steps inside a rule matter. request() gathers the controls and
 * properties into one value, which print() passes to the run and which also decides whether
 * account exclusion is available.
 */
#include "cofranalit.h"

#include "AccountExclusion.h"
#include "AnalyticLedgerOutput.h"
#include "AnalyticLedgerRun.h"
#include "AnalyticLedgerSpreadsheet.h"
#include "clases/controls/botonbuscacuenta.h"
#include "clases/controls/botonimpresora.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txtfechas.h"
#include "clases/forms/FieldPanel.h"
#include "clases/forms/FieldValid.h"
#include "clases/forms/RunScreenLayout.h"
#include "clases/search/BUSQUEDAS.h"
#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/SqlErrors.h"
#include "services/PrintFolder.h"
#include "services/GlobalState.h"
#include "services/Helpers.h"
#include "services/Installation.h"
#include "services/Probes.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace analyticledger;

namespace {

const QString kScreenName = QStringLiteral("cofranalit");
const QString kSystemTitle = QStringLiteral("Mensaje del sistema");

// The constructor finds the controls by these names, and so do the setShown calls, so a name
// changed here has to change there as well.
const std::vector<Field>& fields() {
    static const std::vector<Field> list = {
        {.name = "txtcuenta1", .caption = "Cuenta Contable Inicial:", .kind = FieldKind::Account, .length = 35,
         .extra = "desc", .buttonName = "Botonbuscacuenta2", .descriptionName = "TxtDesCue1"},
        {.name = "txtcuenta2", .caption = "Cuenta Contable Final:", .kind = FieldKind::Account, .length = 35,
         .extra = "desc", .buttonName = "Botonbuscacuenta1", .descriptionName = "TxtDesCue2"},
        {.name = "cmbmovimiento", .caption = "Tipos de movimiento:", .kind = FieldKind::Combo, .length = 20},
        {.name = "txtfechaini", .caption = "Fecha Inicial:", .kind = FieldKind::Date},
        {.name = "txtfechafin", .caption = "Fecha Final:", .kind = FieldKind::Date, .sameRow = true},
        {.name = "ChkTipAsie", .caption = "Por tipo de asiento", .kind = FieldKind::Check},
        {.name = "cmbtipasie", .kind = FieldKind::Combo, .length = 30, .sameRow = true},
        {.name = "chkexctpas", .caption = "Exceptuar tipo de asiento:", .kind = FieldKind::Check, .labelName = "lblexctpas",
         .captionApart = true},
        {.name = "cmbtipasi2", .kind = FieldKind::Combo, .length = 30, .sameRow = true},
        {.name = "cmbformat", .caption = "Formato de reporte:", .kind = FieldKind::Combo, .length = 4},
        {.name = "OpgFormRep", .kind = FieldKind::Option, .sameRow = true, .options = {"Vertical", "Horizontal"}},
        {.name = "lblagrupar", .caption = "Agrupar por:", .kind = FieldKind::Caption},
        {.name = "ChkAgrTipo", .caption = "Tipo de asiento", .kind = FieldKind::Check},
        {.name = "ChkAgruFec", .caption = "Fecha", .kind = FieldKind::Check, .sameRow = true},
        {.name = "ChkAgrCuen", .caption = "Número de Cuenta", .kind = FieldKind::Check, .sameRow = true},
        {.name = "chkemicuen", .caption = "Emitir cuentas sin movimientos", .kind = FieldKind::Check},
        {.name = "chksinsaldo", .caption = "Emitir solo cuentas con saldo mayor a cero.", .kind = FieldKind::Check,
         .sameRow = true},
        {.name = "chkmonedaorig", .caption = "Emitir en moneda Origen", .kind = FieldKind::Check},
        {.name = "chkexportarexcel", .caption = "Exportar a Excel", .kind = FieldKind::Check, .sameRow = true},
        {.name = "chkCentroCosto", .caption = "Emitir solo un centro de costo", .kind = FieldKind::Check},
        {.name = "Combo1", .kind = FieldKind::Combo, .length = 30, .sameRow = true},
        {.name = "chknombre", .caption = "Emitir nombre como detalle.", .kind = FieldKind::Check},
        {.name = "chkSaldoInicial", .caption = "Emitir saldo inicial", .kind = FieldKind::Check, .sameRow = true,
         .tip = "Solo se habilita cuando la fecha inicial es el primer día del mes."},
        {.name = "chkobservasi", .caption = "Agregar Observaciones del Asiento", .kind = FieldKind::Check},
        {.name = "chkEmiteEspec", .caption = "Emitir detallado especial.", .kind = FieldKind::Check},
        {.name = "chkEmitResume", .caption = "Emitir resumido especial.", .kind = FieldKind::Check, .sameRow = true},
        {.name = "chkutilirecat", .caption = "Utilizar referencia de catalogo anterior", .kind = FieldKind::Check,
         .tip = "Utiliza referencia de la cuenta contable del catalogo anterior"},
        {.name = "chkFormatoEsp", .caption = "Formato especial LAVOQ", .kind = FieldKind::Check},
        {.name = "lblexclu1", .caption = "Selección de cuentas", .kind = FieldKind::Caption},
        {.name = "lblexclu2", .caption = "contables a excluir:", .kind = FieldKind::Label, .labelName = "lblexclu2cap"},
        {.name = "btnexclucuen", .caption = "...", .kind = FieldKind::Button, .sameRow = true,
         .tip = "Seleccionar cuentas contables a excluir en la emisión del reporte"},
        {.name = "txtarchivo", .caption = "Ruta y Nombre", .kind = FieldKind::Text, .length = 60,
         .labelName = "lblarchivo", .buttonName = "cmdbuscardirectorio"},
    };
    return list;
}

bool isFirstOfMonth(const QDate& d) { return d.isValid() && d.day() == 1; }

}  // namespace

// A box's account in the chart's form, under the mask read at the opening.
QString cofranalit::masked(const txtcuecont* box) const {
    // The account queries, the range bounds and the request take their codes from here, so they
    // compare in one form however the box was typed.
    return fun_actmascara(fun_elimascara(box->value()), prp_imputmasca);
}

namespace {

}  // namespace

cofranalit::cofranalit(QWidget* parent) : frmsimplenor(parent) {
    setObjectName(kScreenName);
    auto* top = new QWidget(this);
    m_fields = new FieldPanel(top, fields());
    const auto check = [this](const char* name) { return m_fields->get<checkboxqx>(QString::fromLatin1(name)); };
    const auto list = [this](const char* name) { return m_fields->get<cmbingrsql>(QString::fromLatin1(name)); };
    txtcuenta1 = m_fields->get<txtcuecont>(QStringLiteral("txtcuenta1"));
    txtcuenta2 = m_fields->get<txtcuecont>(QStringLiteral("txtcuenta2"));
    TxtDesCue1 = findChild<QLineEdit*>(QStringLiteral("TxtDesCue1"));
    TxtDesCue2 = findChild<QLineEdit*>(QStringLiteral("TxtDesCue2"));
    txtarchivo = m_fields->get<txttexcarc>(QStringLiteral("txtarchivo"));
    txtfechaini = m_fields->get<txtfechas>(QStringLiteral("txtfechaini"));
    txtfechafin = m_fields->get<txtfechas>(QStringLiteral("txtfechafin"));
    cmbmovimiento = list("cmbmovimiento");
    cmbtipasie = list("cmbtipasie");
    cmbtipasi2 = list("cmbtipasi2");
    cmbformat = list("cmbformat");
    Combo1 = list("Combo1");
    OpgFormRep = m_fields->get<optiongroupqx>(QStringLiteral("OpgFormRep"));
    ChkTipAsie = check("ChkTipAsie");
    chkexctpas = check("chkexctpas");
    ChkAgrTipo = check("ChkAgrTipo");
    ChkAgruFec = check("ChkAgruFec");
    ChkAgrCuen = check("ChkAgrCuen");
    chkemicuen = check("chkemicuen");
    chksinsaldo = check("chksinsaldo");
    chkmonedaorig = check("chkmonedaorig");
    chkexportarexcel = check("chkexportarexcel");
    chkCentroCosto = check("chkCentroCosto");
    chknombre = check("chknombre");
    chkSaldoInicial = check("chkSaldoInicial");
    chkobservasi = check("chkobservasi");
    chkEmiteEspec = check("chkEmiteEspec");
    chkEmitResume = check("chkEmitResume");
    chkutilirecat = check("chkutilirecat");
    chkFormatoEsp = check("chkFormatoEsp");
    btnexclucuen = m_fields->get<QPushButton>(QStringLiteral("btnexclucuen"));
    cmdbuscardirectorio = findChild<QPushButton*>(QStringLiteral("cmdbuscardirectorio"));
    // Options count from 1: 1 is vertical and 2 horizontal. The rules also use 0 for neither, as
    // with grouping.
    OpgFormRep->option(1)->setObjectName(QStringLiteral("optVertical"));
    OpgFormRep->option(2)->setObjectName(QStringLiteral("optHorizontal"));

    for (const char* kind : {kKindApplied, kKindHistory, kKindTransit, kKindAll})
        cmbmovimiento->addBoundItem(QString::fromLatin1(kind), QString::fromLatin1(kind));
    // The order matters: request() takes the format as the index plus 1, and the rules compare the
    // text.
    for (const char* format : {"1", "2", "3"}) cmbformat->addBoundItem(QString::fromLatin1(format), QString::fromLatin1(format));

    Botonimpresora1 = new botonimpresora(this);
    Botonimpresora1->setObjectName(QStringLiteral("Botonimpresora1"));
    run_screen::layOut(this, top, *m_fields, Botonimpresora1);

    // The rules of the user's own changes.
    for (txtcuecont* box : {txtcuenta1, txtcuenta2})
        connect(box, &QLineEdit::editingFinished, this, [this, box] { checkAccount(box); });
    // The button numbers run opposite to the boxes: Botonbuscacuenta2 serves txtcuenta1 and
    // Botonbuscacuenta1 serves txtcuenta2, as in the field list.
    findChild<botonbuscacuenta*>(QStringLiteral("Botonbuscacuenta2"))->setLookup([this] { searchAccount(txtcuenta1); });
    findChild<botonbuscacuenta*>(QStringLiteral("Botonbuscacuenta1"))->setLookup([this] { searchAccount(txtcuenta2); });
    connect(txtfechaini, &QLineEdit::editingFinished, this, [this] { startDateRule(); });
    connect(cmbmovimiento, &cmbingrsql::userChanged, this, [this] { movementRule(); });
    connect(ChkTipAsie, &checkboxqx::userChanged, this, [this] { entryTypeRule(); });
    connect(chkexctpas, &checkboxqx::userChanged, this, [this] { exceptTypeRule(); });
    connect(cmbformat, &cmbingrsql::userChanged, this, [this] { formatRule(); });
    connect(OpgFormRep, &optiongroupqx::userChanged, this, [this] { orientationRule(); });
    for (checkboxqx* box : {ChkAgrTipo, ChkAgruFec, ChkAgrCuen})
        connect(box, &checkboxqx::userChanged, this, [this, box] { groupingRule(box); });
    connect(chkemicuen, &checkboxqx::userChanged, this, [this] { withoutMovementRule(); });
    connect(chkmonedaorig, &checkboxqx::userChanged, this, [this] { originCurrencyRule(); });
    connect(chkCentroCosto, &checkboxqx::userChanged, this, [this] { centreBoxRule(); });
    connect(chkexportarexcel, &checkboxqx::userChanged, this, [this] { exportRule(); });
    connect(chkSaldoInicial, &checkboxqx::userChanged, this, [this] { openingBalanceRule(); });
    connect(chkobservasi, &checkboxqx::userChanged, this, [this] { observationsRule(); });
    connect(chkEmiteEspec, &checkboxqx::userChanged, this, [this] { specialRule(chkEmiteEspec, chkEmitResume); });
    connect(chkEmitResume, &checkboxqx::userChanged, this, [this] { specialRule(chkEmitResume, chkEmiteEspec); });
    connect(chkFormatoEsp, &checkboxqx::userChanged, this, [this] { lavoqRule(); });
    connect(btnexclucuen, &QPushButton::clicked, this, [this] { exclusionButtonRule(); });
    connect(Botonimpresora1, &botonimpresora::allowedClick, this, [this] { print(); });

    // The rules that run when another rule sets their control.
    m_hooks.hook(cmbmovimiento, [this] { movementRule(); });
    m_hooks.hook(cmbformat, [this] { formatRule(); });
    m_hooks.hook(OpgFormRep, [this] { orientationRule(); });
    // Clearing a grouping box from another rule runs groupingRule for it as well, with the box
    // already unticked.
    for (checkboxqx* box : {ChkAgrTipo, ChkAgruFec, ChkAgrCuen}) m_hooks.hook(box, [this, box] { groupingRule(box); });
    m_hooks.hook(chkexctpas, [this] { exceptTypeRule(); });
    m_hooks.hook(chkmonedaorig, [this] { originCurrencyRule(); });
    m_hooks.hook(chkexportarexcel, [this] { exportRule(); });
    m_hooks.hook(chkSaldoInicial, [this] { openingBalanceRule(); });
    m_hooks.hook(chkobservasi, [this] { observationsRule(); });
    // When another rule sets one of the special boxes, just the exclusion check is repeated. The
    // format and the export box are handled by specialRule for the box the user changed.
    m_hooks.hook(chkEmiteEspec, [this] { met_aplicaexclucuentas(); });
    m_hooks.hook(chkEmitResume, [this] { met_aplicaexclucuentas(); });
}

// Opening, first part: the parameters, the entry types, the exclusion feature and the
// cost centres.
bool cofranalit::load() {
    Connection& c = db();
    Cursor& curparamet = session().cursor(QStringLiteral("curparamet"));
    if (!c.execTolerant(QStringLiteral("SELECT cmascaraco, ciniperiod, cfinperiod, cmescierre, cmesconact, ntipoperio"
                                       " FROM coparametr"),
                        {}, &curparamet) ||
        curparamet.rowCount() == 0) {
        // An empty parameter table raises no database error, so it gets a reason of its own;
        // otherwise the database's message is shown.
        const QString why = curparamet.rowCount() == 0 && c.lastError().isEmpty()
                                ? QStringLiteral("No existen parámetros contables.")
                                : c.lastError();
        Dialogs::current().message(QStringLiteral("Inconsistencia al leer los parámetros contables.\n") + why,
                                   QStringLiteral("Inconsistencia ejecutando sentencia SQL"), Dialogs::Icon::Exclamation);
        return false;
    }
    Cursor& curtipasie = session().cursor(QStringLiteral("curtipasie"));
    if (!c.execTolerant(QStringLiteral("SELECT cdesasien, ctipasient FROM cotipasien ORDER BY cdesasien"), {}, &curtipasie)) {
        Dialogs::current().message(QStringLiteral("Inconsistencia al seleccionar los tipos de asiento\n") + sqlErrorMessage(c),
                                   kSystemTitle, Dialogs::Icon::Exclamation);
        return false;
    }
    // The screen does not open without entry types, since both type lists are filled from this
    // cursor.
    if (curtipasie.rowCount() == 0) {
        Dialogs::current().message(QStringLiteral("No hay tipos de asiento seleccionados"), kSystemTitle,
                                   Dialogs::Icon::Exclamation);
        return false;
    }
    // Account exclusion exists for client 0160 alone; init() hides its button and captions for the
    // others.
    prp_exclucuentas = fnc_eselcliente(QStringLiteral("0160"));
    // Cost centres are read for client 0044 alone. For other clients Combo1 is still bound below,
    // to m_centres as it stands, and init() hides it.
    if (fnc_eselcliente(QStringLiteral("0044"))) {
        if (!c.execTolerant(QStringLiteral("SELECT cdescentro, ccodcentro FROM cocentcdep ORDER BY ccodcentro"), {},
                            &m_centres)) {
            Dialogs::current().message(QStringLiteral("Inconsistencia al seleccionar los centros de costo\n") + sqlErrorMessage(c),
                                       kSystemTitle, Dialogs::Icon::Exclamation);
            return false;
        }
    }
    session().cursor(QStringLiteral("cur_Centros")) = m_centres;
    // Both lists show the description and the code and give the code, ctipasient, as their value.
    for (cmbingrsql* types : {cmbtipasie, cmbtipasi2}) {
        types->setRowSource(curtipasie, {QStringLiteral("cdesasien"), QStringLiteral("ctipasient")},
                            QStringLiteral("ctipasient"));
        types->setColumnWidths({160, 25});
    }
    Combo1->setRowSource(m_centres, {QStringLiteral("cdescentro"), QStringLiteral("ccodcentro")},
                         QStringLiteral("ccodcentro"));
    return true;
}

// Opening, second part: the properties, the effective month, the initial choices, the
// print path and the probes.
bool cofranalit::init() {
    const Cursor& p = session().cursor(QStringLiteral("curparamet"));
    // Row 0 can be read without a check because load() refuses an empty parameter cursor.
    const auto text = [&p](const char* column) { return p.value(0, QString::fromLatin1(column)).toString().trimmed(); };
    prp_imputmasca = text("cmascaraco");
    // The boxes take the mask cut to their length, while prp_imputmasca keeps the whole text for
    // masked().
    for (txtcuecont* box : {txtcuenta1, txtcuenta2}) box->setEntryMask(prp_imputmasca.left(txtcuecont::kLength));
    prp_ciniperiod = text("ciniperiod");
    prp_cfinperiod = text("cfinperiod");
    // prp_cmesciecon keeps the month of the parameters, and print() restores prp_cmescierre from
    // it before each run.
    prp_cmescierre = prp_cmesciecon = text("cmescierre");
    prp_cmescontac = text("cmesconact");
    prp_ntipoperio = p.value(0, QStringLiteral("ntipoperio")).toInt();
    // This needs the period type, the closing month, the parameters' month and the initial year,
    // so it follows their assignment.
    if (!readCurrentMonth()) return false;
    // The cursor is emptied once its values are copied. Both p and the text helper refer to it, so
    // neither may be used below this line.
    session().cursor(QStringLiteral("curparamet")) = Cursor();

    const bool client0044 = fnc_eselcliente(QStringLiteral("0044"));
    m_fields->setShown(QStringLiteral("chkCentroCosto"), client0044);
    m_fields->setShown(QStringLiteral("Combo1"), client0044);
    // The cost-centre box starts disabled even for client 0044, until centreRule finds the right
    // combination of options.
    chkCentroCosto->setEnabled(false);
    Combo1->setEnabled(false);
    m_fields->setShown(QStringLiteral("chkEmitResume"), fnc_eselcliente(QStringLiteral("0225")));
    for (const char* name : {"btnexclucuen", "lblexclu1", "lblexclu2"}) m_fields->setShown(QString::fromLatin1(name), prp_exclucuentas);
    btnexclucuen->setEnabled(false);
    // withoutMovementRule shows this box later, for client E039.
    m_fields->setShown(QStringLiteral("chksinsaldo"), false);
    m_fields->setShown(QStringLiteral("chkFormatoEsp"), fnc_eselcliente(QStringLiteral("0032")));
    m_fields->setShown(QStringLiteral("chkutilirecat"), fnc_eselcliente(QStringLiteral("0071")));
    chkutilirecat->setEnabled(false);
    m_fields->setShown(QStringLiteral("txtarchivo"), false);
    if (cmdbuscardirectorio) cmdbuscardirectorio->setToolTip(QStringLiteral("Buscar un Subdirectorio"));

    txtfechaini->inicializafecha();
    txtfechafin->inicializafecha();
    cmbtipasie->setCurrentIndex(-1);
    cmbtipasi2->setCurrentIndex(-1);
    cmbmovimiento->setCurrentIndex(0);
    cmbformat->setCurrentIndex(0);
    OpgFormRep->setValue(1);
    setFocusTo(txtcuenta1);

    const auto path = printPath();
    // A failed read of the print path stops the opening, whereas a missing or empty setting does
    // not.
    if (!path) return false;
    txtarchivo->setText(*path);
    const auto probe = [](const char* procedure) { return fnc_existeusp(QString::fromLatin1(procedure)); };
    prp_cvalcierre = probe("Usp_Sel_Conta_GetCierresCtaCo_Filter");
    prp_cmostcolad = probe("Usp_Sel_Conta_GetDescriCtaCon_Filter");
    // When this procedure exists, the screen starts on horizontal instead of the vertical set
    // above.
    if (prp_cmostcolad == QLatin1String("S")) OpgFormRep->setValue(2);
    prp_cvalsalini = probe("Usp_Sel_Conta_GetSalIniCtaCon_Filter");
    declarePublic(QStringLiteral("vpbc_cdescrepor"), QString());
    declarePublic(QStringLiteral("vpbc_cemisaldos"), QString());
    return true;
}

// prp_cmesconact: type 1 the month as read ("13" the closing month); type 2 the month of
// the start of the user-defined period, without its leading zero (empty without one).
bool cofranalit::readCurrentMonth() {
    // Period types other than 1 and 2 leave prp_cmesconact as it was and still return true.
    if (prp_ntipoperio == 1) {
        prp_cmesconact = prp_cmescontac == QLatin1String("13") ? prp_cmesciecon : prp_cmescontac;
    } else if (prp_ntipoperio == 2) {
        Cursor& month = session().cursor(QStringLiteral("cur_cmesconact"));
        if (!db().execTolerant(QStringLiteral("SELECT dfechainic FROM codetaperi WHERE cperiodo = ? AND nano = ?"),
                               {prp_cmescontac, prp_ciniperiod.toInt()}, &month))
            return false;
        // Without a matching period the date is invalid and the month becomes empty. A period
        // starting on 01/03 gives "3", not "03".
        const QDate start = month.rowCount() ? month.value(0, 0).toDate() : QDate();
        prp_cmesconact = start.isValid() ? QString::number(start.month()) : QString();
    }
    return true;
}

// An empty optional means that the read failed. A table without rows passes an empty text on and
// so gets the default folder.
std::optional<QString> cofranalit::printPath() {
    Cursor& path = session().cursor(QStringLiteral("cur_RutaImpresion"));
    if (!db().execTolerant(QStringLiteral("SELECT crutaimpre FROM geparamgen"), {}, &path)) return std::nullopt;
    // An empty setting (a new database) names the user's documents folder.
    return printfolder::orDefault(path.rowCount() ? path.value(0, 0).toString() : QString());
}

// The account check of a box the user leaves (and of a box a search or the start box
// filled). Any account of the chart bounds the range: a header account stands for its
// branch.
void cofranalit::checkAccount(txtcuecont* box) {
    const QString account = masked(box);
    // Leaving an empty box is not an error, so no query is made and no message appears.
    if (account.isEmpty()) return;
    QLineEdit* description = box == txtcuenta1 ? TxtDesCue1 : TxtDesCue2;
    Cursor& found = session().cursor(QStringLiteral("curcuencon"));
    const auto failed = [&] {
        Dialogs::current().message(QStringLiteral("Inconsistencia al consultar la cuenta contable.\n") + sqlErrorMessage(db()),
                                   kSystemTitle, Dialogs::Icon::Information);
    };
    if (!db().execTolerant(QStringLiteral("SELECT ccuentacon, cdescripci, cauxiliarc FROM cocatalogo WHERE ccuentacon = ?"),
                           {account}, &found))
        return failed();
    if (found.rowCount() == 0) {
        // The box is named, since either of the two may be the one refused.
        Dialogs::current().message(withFieldCaption(QStringLiteral("Cuenta ingresada no válida"), box),
                                   QStringLiteral("Mensaje del validación"), Dialogs::Icon::Information);
        box->clear();
        description->clear();
        // The stored bound belonged to the code just cleared, so it goes with it.
        if (box == txtcuenta2) m_lastBound = {};
        return;
    }
    const bool header = found.value(0, 2).toString().trimmed() != QLatin1String("S");
    // The description is written before the end box may be checked below, because that check fills
    // the same curcuencon cursor again.
    description->setText(found.value(0, 1).toString().trimmed());
    if (box == txtcuenta2) {
        // A header account as the end must take in its branch, so the range's real upper code is
        // looked up and stored next to the account it belongs to.
        const std::optional<QString> bound = lastBoundOf(db(), account, header);
        if (!bound) return failed();
        m_lastBound = {account, *bound};
        // An end account checked on its own counts as the user's choice and stops following the
        // start.
        m_endFollowsStart = false;
    } else if (m_endFollowsStart || masked(txtcuenta2).isEmpty() || lastBound().compare(account) < 0) {
        // The end account follows the start account while the user has not chosen one of
        // his own, and when the one chosen would lie before the new start.
        txtcuenta2->setText(txtcuenta1->text());
        // This call takes the branch above and sets m_endFollowsStart to false, so the flag can be
        // set to true only after it returns. The call goes one level deep, since the end box never
        // copies itself to the start.
        checkAccount(txtcuenta2);
        m_endFollowsStart = true;
    }
    met_aplicaexclucuentas();
    // Marked positions count from the first account of the range, so after a change of bounds they
    // would point at other accounts.
    forgetExclusion();
}

QString cofranalit::lastBound() const {
    const QString shown = masked(txtcuenta2);
    // The stored bound is valid only for the account it was worked out for. If the box now holds
    // another code, that code itself is the bound.
    return m_lastBound.first == shown ? m_lastBound.second : shown;
}

void cofranalit::searchAccount(txtcuecont* box) {
    BUSQUEDAS s(this);
    s.prp_nombtabla = QStringLiteral("cocatalogo JOIN comoneda ON comoneda.ccodmoneda = cocatalogo.ccodmoneda");
    s.prp_tiposbusq = QStringLiteral("ccuentacon,cdescripci,cdescmoned,crangocont");
    s.prp_encabezados = QStringLiteral("Cuenta Contable,Descripción de la Cuenta,Moneda,Rango Contable");
    s.prp_anchos = QStringLiteral("120,250,100,100");
    s.prp_campollave = QStringLiteral("ccuentacon");
    // The search offers posting accounts alone; a header account can still be typed into the box,
    // where checkAccount accepts it.
    s.prp_filtrardatos = QStringLiteral("cauxiliarc = 'S'");
    const QString free50(50, u'X');
    // There is one mask per searched column, joined by "&": the account mask with each 9 turned
    // into #, two free texts of 50 and a range of 3.
    s.prp_mascaras = QString(prp_imputmasca).replace(u'9', u'#') + u'&' + free50 + u'&' + free50 + u'&' + QStringLiteral("XXX");
    s.prp_titbusqueda = QStringLiteral("Buscar Cuentas Contables");
    s.prp_ordeninicial = 1;
    if (s.show() != 1) return;
    // setText does not emit editingFinished, so the account check has to be called by hand on the
    // next line.
    box->setText(fun_elimascara(s.prp_valorllave.toString()));
    checkAccount(box);
}

void cofranalit::forgetExclusion() {
    prp_elemselected.clear();
    prp_cuentasel.clear();
}

bool cofranalit::met_aplicaexclucuentas() {
    // The decision rests on the whole request, which is why the rules that change an option call
    // this again at their end.
    const bool applies = exclusionApplies(request(), fun_elimascara(txtcuenta1->value()), fun_elimascara(txtcuenta2->value()));
    // An earlier selection is dropped as soon as exclusion stops applying, so that it cannot reach
    // the run through request().
    if (!applies) forgetExclusion();
    btnexclucuen->setEnabled(applies);
    return applies;
}

bool cofranalit::met_guardarcuentas() {
    // The positions must have been stored in prp_elemselected before this call. The bounds are the
    // codes shown in the boxes, the same pair the picker was opened with, so position 2 means the
    // same account in both. On failure prp_cuentasel keeps its value.
    const auto codes = accountsAtPositions(db(), masked(txtcuenta1), masked(txtcuenta2), prp_elemselected);
    if (!codes) return false;
    prp_cuentasel = *codes;
    return true;
}

void cofranalit::setGroupingEnabled(bool enabled) {
    for (checkboxqx* box : {ChkAgrTipo, ChkAgruFec, ChkAgrCuen}) box->setEnabled(enabled);
}

void cofranalit::startDateRule() {
    if (isFirstOfMonth(txtfechaini->date())) {
        chkSaldoInicial->setEnabled(true);
    } else {
        // The box is cleared through the hooks, so openingBalanceRule runs and, for a start that
        // is not the 1st, returns the form to vertical with both options enabled.
        m_hooks.setChecked(chkSaldoInicial, false);
        chkSaldoInicial->setEnabled(false);
    }
}

void cofranalit::movementRule() {
    const bool history = cmbmovimiento->currentText() == QLatin1String(kKindHistory);
    // The reference catalogue goes with the history movement alone, so the box is cleared as well
    // as disabled for the others; request() reads its tick regardless of whether it is enabled.
    if (!history) chkutilirecat->setChecked(false);
    chkutilirecat->setEnabled(history);
}

void cofranalit::entryTypeRule() {
    const bool on = ChkTipAsie->isChecked();
    cmbtipasie->setEnabled(on);
    cmbtipasie->setCurrentIndex(on ? 0 : -1);
    // Restricting to one type and excepting one exclude each other. Clearing through the hooks
    // also runs exceptTypeRule, which empties and disables the second type list.
    if (on) m_hooks.setChecked(chkexctpas, false);
    chkexctpas->setEnabled(!on);
}

void cofranalit::exceptTypeRule() {
    const bool on = chkexctpas->isChecked();
    cmbtipasi2->setEnabled(on);
    // Ticking selects the first type and clearing leaves no selection; entryTypeRule does the same
    // for its list.
    cmbtipasi2->setCurrentIndex(on ? 0 : -1);
}

void cofranalit::formatRule() {
    const QString format = cmbformat->currentText();
    QList<QWidget*> options = {ChkAgrTipo, ChkAgruFec, ChkAgrCuen, chkemicuen, chknombre, chkSaldoInicial, chkobservasi};
    if (format == QLatin1String("2")) {
        for (checkboxqx* box : {ChkAgrTipo, ChkAgruFec, ChkAgrCuen, chknombre, chkSaldoInicial}) m_hooks.setChecked(box, false);
        // The form is set after the boxes above are cleared, because their rules change it too:
        // openingBalanceRule looks at the date and not at its box, so with a start on the 1st it
        // would leave the form at 0.
        m_hooks.setValue(OpgFormRep, 1);
        m_hooks.setChecked(chkobservasi, false);
        // Disabling comes last, since clearing the observations runs observationsRule, which
        // enables the grouping boxes, chknombre and chkSaldoInicial again.
        for (QWidget* w : options) w->setEnabled(false);
        OpgFormRep->setEnabled(false);
    } else {
        for (QWidget* w : options) w->setEnabled(true);
        OpgFormRep->setEnabled(true);
        if (format == QLatin1String("3")) {
            // Format 3 keeps the other options but is fixed to vertical.
            OpgFormRep->setEnabled(false);
            m_hooks.setValue(OpgFormRep, 1);
        }
    }
    met_aplicaexclucuentas();
    centreRule();
}

void cofranalit::orientationRule() {
    met_aplicaexclucuentas();
    centreRule();
}

void cofranalit::groupingRule(checkboxqx* box) {
    if (box->isChecked()) {
        // The other boxes are cleared before the form is set. Their hooks run this rule with the
        // box unticked, which selects vertical and enables both options, and that would undo the
        // lines below if it came later.
        for (checkboxqx* other : {ChkAgrTipo, ChkAgruFec, ChkAgrCuen})
            if (other != box) m_hooks.setChecked(other, false);
        // A grouped report has no orientation to choose, so the value is 0 and both options are
        // disabled.
        m_hooks.setValue(OpgFormRep, 0);
        OpgFormRep->setOptionEnabled(1, false);
        OpgFormRep->setOptionEnabled(2, false);
        m_hooks.setChecked(chkSaldoInicial, false);
        chkSaldoInicial->setEnabled(false);
    } else {
        chkSaldoInicial->setEnabled(true);
        m_hooks.setValue(OpgFormRep, 1);
        OpgFormRep->setOptionEnabled(1, true);
        OpgFormRep->setOptionEnabled(2, true);
    }
    met_aplicaexclucuentas();
}

void cofranalit::withoutMovementRule() {
    if (!fnc_eselcliente(QStringLiteral("E039"))) return;
    const bool on = chkemicuen->isChecked();
    // request() reads this box even while it is hidden, so it is cleared before it disappears;
    // otherwise a tick the user no longer sees would still limit the report.
    if (!on) chksinsaldo->setChecked(false);
    m_fields->setShown(QStringLiteral("chksinsaldo"), on);
}

void cofranalit::originCurrencyRule() {
    const QList<QWidget*> options = {chkemicuen, chkobservasi, ChkAgrTipo, ChkAgruFec, ChkAgrCuen,
                                     cmbformat,  chknombre,    chkSaldoInicial};
    if (chkmonedaorig->isChecked()) {
        // The boxes are cleared before they are disabled, because the rules run by the hooks
        // enable some of them again: groupingRule enables chkSaldoInicial and observationsRule the
        // grouping boxes.
        for (checkboxqx* box : {chkemicuen, chkobservasi, ChkAgrTipo, ChkAgruFec, ChkAgrCuen}) m_hooks.setChecked(box, false);
        // Index 0 is format "1". Its rule enables the options once more, which is another reason
        // to disable them afterwards.
        m_hooks.setCurrentIndex(cmbformat, 0);
        m_hooks.setChecked(chknombre, false);
        m_hooks.setChecked(chkSaldoInicial, false);
        for (QWidget* w : options) w->setEnabled(false);
        OpgFormRep->setEnabled(false);
        // Vertical is set last, since the rules run above may have left the form at 0.
        m_hooks.setValue(OpgFormRep, 1);
    } else {
        for (QWidget* w : options) w->setEnabled(true);
        OpgFormRep->setEnabled(true);
    }
    met_aplicaexclucuentas();
}

void cofranalit::centreBoxRule() {
    const bool on = chkCentroCosto->isChecked();
    Combo1->setEnabled(on);
    Combo1->setCurrentIndex(on ? 0 : -1);
}

void cofranalit::exportRule() {
    // The path box stays hidden whether the export is ticked or not. Its text is still filled in
    // below, because request() takes the sheet's file name from it.
    m_fields->setShown(QStringLiteral("txtarchivo"), false);
    const auto path = printPath();
    // When the path cannot be read the rule stops here, and the file name and the other controls
    // stay as they were.
    if (!path) return;
    txtarchivo->setText(exportPath(*path));
    if (fnc_eselcliente(QStringLiteral("0032"))) {
        if (chkexportarexcel->isChecked()) {
            // lavoqRule disabled the grouping boxes when the special format was ticked.
            // chkFormatoEsp has no hook to undo that, so they are enabled here before it is
            // cleared and hidden.
            if (chkFormatoEsp->isChecked()) setGroupingEnabled(true);
            m_fields->setShown(QStringLiteral("chkFormatoEsp"), false);
        } else {
            m_fields->setShown(QStringLiteral("chkFormatoEsp"), true);
        }
        chkFormatoEsp->setChecked(false);
    }
    met_aplicaexclucuentas();
    // The export tick is one of the conditions for the cost centre, so they are tested again.
    centreRule();
}

void cofranalit::openingBalanceRule() {
    // The test is on the start date and not on the box, so with a start on the 1st the form
    // becomes 0 and both options are disabled even when the box has just been cleared.
    if (isFirstOfMonth(txtfechaini->date())) {
        m_hooks.setValue(OpgFormRep, 0);
        OpgFormRep->setOptionEnabled(1, false);
        OpgFormRep->setOptionEnabled(2, false);
    } else {
        m_hooks.setChecked(chkSaldoInicial, false);
        chkSaldoInicial->setEnabled(false);
        m_hooks.setValue(OpgFormRep, 1);
        OpgFormRep->setOptionEnabled(1, true);
        OpgFormRep->setOptionEnabled(2, true);
    }
    met_aplicaexclucuentas();
}

void cofranalit::observationsRule() {
    const bool on = chkobservasi->isChecked();
    // The boxes are disabled without being cleared, so a tick already there stays and still
    // reaches request().
    for (checkboxqx* box : {ChkAgrTipo, ChkAgruFec, ChkAgrCuen, chknombre, chkSaldoInicial}) box->setEnabled(!on);
    met_aplicaexclucuentas();
    centreRule();
}

// The detailed and the summarised special layouts: format "2", without the spreadsheet.
void cofranalit::specialRule(checkboxqx* box, checkboxqx* other) {
    const bool on = box->isChecked();
    if (on) {
        // Going through the hooks runs formatRule for format "2", which clears and disables the
        // grouping, name, opening and observation options and fixes the form to vertical.
        m_hooks.setCurrentText(cmbformat, QStringLiteral("2"));
        m_hooks.setChecked(other, false);
    }
    // Unticking unlocks the format list but leaves it on "2"; the user has to choose another one.
    cmbformat->setEnabled(!on);
    // The export box is cleared both when the special box is ticked and when it is unticked. Its
    // hook runs exportRule, which fills in the file path again.
    m_hooks.setChecked(chkexportarexcel, false);
    chkexportarexcel->setEnabled(!on);
    met_aplicaexclucuentas();
}

void cofranalit::lavoqRule() {
    const bool on = chkFormatoEsp->isChecked();
    for (checkboxqx* box : {ChkAgrTipo, ChkAgruFec, ChkAgrCuen}) {
        box->setEnabled(!on);
        // The grouping boxes lose their ticks in both directions, so leaving the special format
        // does not bring back an earlier grouping.
        m_hooks.setChecked(box, false);
    }
}

void cofranalit::exclusionButtonRule() {
    // The codes are dropped before the picker opens, so cancelling it leaves no account excluded.
    // On accepting, the picker calls back into this object to store the positions and turn them
    // into codes.
    prp_cuentasel.clear();
    cofpexclcu picker(this, masked(txtcuenta1), masked(txtcuenta2), *this);
    picker.exec();
}

void cofranalit::centreRule() {
    if (!fnc_eselcliente(QStringLiteral("0044"))) return;
    // One cost centre can be chosen just for format "1", exported, with observations and in
    // vertical form. If one of the four is missing, the box is disabled and its choice discarded
    // below.
    const bool allowed = cmbformat->currentText() == QLatin1String("1") && chkexportarexcel->isChecked() &&
                         chkobservasi->isChecked() && OpgFormRep->value() == 1;
    chkCentroCosto->setEnabled(allowed);
    // When allowed, the box and its list keep their state, so a choice already made survives
    // changes to other options.
    if (allowed) return;
    chkCentroCosto->setChecked(false);
    Combo1->setEnabled(false);
    Combo1->setCurrentIndex(-1);
}

Request cofranalit::request() const {
    Request r;
    r.start = txtfechaini->date();
    r.end = txtfechafin->date();
    r.firstAccount = masked(txtcuenta1);
    // This is the upper code of the range and not always the one shown: for a header account it is
    // the bound stored by checkAccount.
    r.lastAccount = lastBound();
    r.movement = cmbmovimiento->currentText();
    r.byEntryType = ChkTipAsie->isChecked();
    r.entryType = cmbtipasie->value().toString();
    r.entryTypeText = cmbtipasie->currentText();
    r.excludeEntryType = chkexctpas->isChecked();
    r.excludedType = cmbtipasi2->value().toString();
    r.excludedTypeText = cmbtipasi2->currentText();
    r.observations = chkobservasi->isChecked();
    r.withoutMovement = chkemicuen->isChecked();
    r.memberAsDetail = chknombre->isChecked();
    r.groupByEntryType = ChkAgrTipo->isChecked();
    r.form = OpgFormRep->value();
    r.referenceCatalogue = chkutilirecat->isChecked();
    r.summarised = chkEmitResume->isChecked();
    r.positiveOnly = chksinsaldo->isChecked();
    r.oneCentre = chkCentroCosto->isChecked();
    r.centre = Combo1->value().toString();
    r.exportToSheet = chkexportarexcel->isChecked();
    r.sheetFile = txtarchivo->text();
    r.specialFormat = chkFormatoEsp->isChecked();
    r.originCurrency = chkmonedaorig->isChecked();
    // Index 0 is format "1". Without a selection the index is -1 and the format becomes 0.
    r.format = cmbformat->currentIndex() + 1;
    r.groupByDate = ChkAgruFec->isChecked();
    r.groupByAccount = ChkAgrCuen->isChecked();
    r.openingBalance = chkSaldoInicial->isChecked();
    r.detailedSpecial = chkEmiteEspec->isChecked();
    r.imputmasca = prp_imputmasca;
    r.ciniperiod = prp_ciniperiod;
    r.cfinperiod = prp_cfinperiod;
    r.cmesciecon = prp_cmesciecon;
    r.cmescontac = prp_cmescontac;
    r.cmesconact = prp_cmesconact;
    // These three properties hold the answers of the procedure probes made in init(); "S" becomes
    // true and another text false.
    r.cvalcierre = prp_cvalcierre == QLatin1String("S");
    r.cvalsalini = prp_cvalsalini == QLatin1String("S");
    r.cmostcolad = prp_cmostcolad == QLatin1String("S");
    r.exclucuentas = prp_exclucuentas;
    r.cuentasel = prp_cuentasel;
    r.client = Installation::current().clientCode;
    return r;
}

// The print: the run, then the layout's choice and the output (the spreadsheet export
// is the spreadsheet writer's; without one the output exports nothing).
void cofranalit::print() {
    prp_cmescierre = prp_cmesciecon;
    // The options are copied once, so the run works from this copy and not from the controls.
    const Request r = request();
    AnalyticLedgerRun run(db());
    const AnalyticLedgerRun::Result result = run.run(r);
    // A run that did not succeed produces no output, and prp_cmescieapl keeps its earlier value.
    if (!result.ok()) return;
    // The special format leaves the snapshot month alone.
    if (result.request.special == SpecialForm::None) prp_cmescieapl = result.values.cmescieapl;
    // The sheet and the output use the request carried by the result and not r, since the run's
    // special form is read from there. The sheet is a named object because the output holds a
    // pointer to it while it writes.
    AnalyticLedgerSpreadsheet sheet(db(), result.request, result);
    AnalyticLedgerOutput(&sheet).output(result.request, result);
}
