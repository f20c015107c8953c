/*
 * Screen that prints bank document vouchers for an account, chosen either by a date range or by a
 * number range. load() fetches the accounts the user may see, init() fills the lists with them and
 * sets the defaults, and the signal handlers keep the two ranges and the request boxes consistent.
 * Printing validates, takes a snapshot of the controls as a selection, reads the rows and sends
 * them either to a graphic layout or to the character printer. The account returns to the default
 * after a report has been attempted.
 */
#include "bafrcompro.h"

#include "ReportChecks.h"

#include "CharacterVouchers.h"
#include "clases/controls/botonimpresora.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/print/Prints_Reportes.h"
#include "clases/print/cDOSPrint.h"
#include "clases/print/Printers.h"
#include "db/Connection.h"
#include "services/Audit.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"
#include "services/SqlErrors.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Serves as the object name, as the key for logged errors and as the screen name given to the
// report.
const QString kScreen = QStringLiteral("bafrcompro");

cmbingrsql* list(QWidget* parent, const char* name) {
    auto* c = new cmbingrsql(parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}
}  // namespace

bafrcompro::bafrcompro(QWidget* parent) : frmsimplenor(parent) {
    setObjectName(kScreen);
    txtcuenta = list(this, "txtcuenta");
    txtcuenta->setMinimumWidth(300);
    opgopciones = new optiongroupqx(this, Qt::Horizontal);
    opgopciones->setObjectName(QStringLiteral("opgopciones"));
    // The rest of the class relies on the order of these options: value 2 is the number range, and
    // anything else is treated as dates.
    opgopciones->addOption(QStringLiteral("Por Rango de Fechas"))->setObjectName(QStringLiteral("opgfecha"));
    opgopciones->addOption(QStringLiteral("Por Rango de Números"))->setObjectName(QStringLiteral("opgnumero"));
    txtfechaini = new txtfechas(this);
    txtfechaini->setObjectName(QStringLiteral("txtfechaini"));
    txtfechafin = new txtfechas(this);
    txtfechafin->setObjectName(QStringLiteral("txtfechafin"));
    cmbfecha = list(this, "cmbfecha");
    for (const auto& k : bankreport::dateKinds()) cmbfecha->addBoundItem(QString::fromUtf8(k.text), k.value);
    txtdocini = new txttexcarc(this);
    txtdocini->setObjectName(QStringLiteral("txtdocini"));
    // Fifteen positions go beyond a 32-bit number, so selection() reads both fields with
    // toLongLong().
    txtdocini->setEntryMask(QStringLiteral("999999999999999"));
    txtdocfin = new txttexcarc(this);
    txtdocfin->setObjectName(QStringLiteral("txtdocfin"));
    txtdocfin->setEntryMask(QStringLiteral("999999999999999"));
    cmbdocu = list(this, "cmbdocu");
    for (const auto& k : bankreport::documentKinds()) cmbdocu->addBoundItem(QString::fromUtf8(k.text), QString::fromLatin1(k.value));
    chkordcheq = new checkboxqx(QStringLiteral("Cheque"), this);
    chkordcheq->setObjectName(QStringLiteral("chkordcheq"));
    chkordtran = new checkboxqx(QStringLiteral("Trans/Nd"), this);
    chkordtran->setObjectName(QStringLiteral("chkordtran"));
    cmbstatus = list(this, "cmbstatus");
    for (const auto& k : bankreport::statusKinds()) cmbstatus->addBoundItem(QString::fromUtf8(k.text), QString::fromLatin1(k.value));
    cmbusuario = list(this, "cmbusuario");
    cmbusuario->setToolTip(QStringLiteral("Usuario que crea el Movimiento"));
    Chktipimpr = new checkboxqx(QStringLiteral("Imprimir en media página"), this);
    Chktipimpr->setObjectName(QStringLiteral("Chktipimpr"));
    OpReporte = new optiongroupqx(this, Qt::Horizontal);
    OpReporte->setObjectName(QStringLiteral("OpReporte"));
    OpReporte->addOption(QStringLiteral("Gráfico"));
    OpReporte->addOption(QStringLiteral("Carácter "));
    // The graphic choice is the default and the group stays hidden until half a page is ticked.
    // Unticking hides it without resetting it, so run() tests the box as well as this value.
    OpReporte->setValue(1);
    OpReporte->hide();
    Botonimpresora1 = new botonimpresora(this);
    Botonimpresora1->setObjectName(QStringLiteral("Botonimpresora1"));
    Botonimpresora1->setRightLevel(rights::kPrint);
    auto* exit = new cmdsalirforma(this);
    exit->setObjectName(QStringLiteral("Cmdsalirforma1"));

    auto* grid = new QGridLayout;
    int row = 0;
    // `row` is advanced by the last widget placed on a line, so the statements below depend on
    // their order: a label has to come before the widget that carries row++.
    auto label = [&](const char* name, const char* caption, int r, int c) {
        grid->addWidget(lbtetiquet::create(this, name, caption), r, c);
    };
    label("lblcuenta", "Cta. Bancaria:", row, 0);
    grid->addWidget(txtcuenta, row++, 1, 1, 3);
    grid->addWidget(opgopciones, row++, 1, 1, 3);
    label("lblfechaini", "Fecha Inicial:", row, 0);
    grid->addWidget(txtfechaini, row, 1);
    label("lblfechafin", "Fecha Final:", row, 2);
    grid->addWidget(txtfechafin, row++, 3);
    label("lblfecha", "Tipo Fecha:", row, 0);
    grid->addWidget(cmbfecha, row++, 1);
    label("lbldocini", "Doc. Inicial:", row, 0);
    grid->addWidget(txtdocini, row, 1);
    label("lbldocfin", "Doc. Final:", row, 2);
    grid->addWidget(txtdocfin, row++, 3);
    label("lbldocu", "Tipo de Doc1:", row, 0);
    grid->addWidget(cmbdocu, row++, 1);
    label("lblsolicitud", "Emitir solicitudes:", row, 0);
    auto* requests = new QHBoxLayout;
    requests->addWidget(chkordcheq);
    requests->addWidget(chkordtran);
    requests->addStretch(1);
    grid->addLayout(requests, row++, 1, 1, 3);
    label("lblstatus", "Filtrar por estado:", row, 0);
    grid->addWidget(cmbstatus, row++, 1);
    label("lblusuario", "Usuario Crea Mov:", row, 0);
    grid->addWidget(cmbusuario, row++, 1, 1, 2);
    grid->addWidget(Chktipimpr, row, 1);
    grid->addWidget(OpReporte, row++, 2, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    bankreport::addButtons(layout, Botonimpresora1, exit);
    // Each call places its second widget after its first, so the chain has to run in the wanted
    // order; a new control needs a link on both sides.
    setTabOrder(txtcuenta, opgopciones);
    setTabOrder(opgopciones, txtfechaini);
    setTabOrder(txtfechaini, txtfechafin);
    setTabOrder(txtfechafin, cmbfecha);
    setTabOrder(cmbfecha, txtdocini);
    setTabOrder(txtdocini, txtdocfin);
    setTabOrder(txtdocfin, cmbdocu);
    setTabOrder(cmbdocu, chkordcheq);
    setTabOrder(chkordcheq, chkordtran);
    setTabOrder(chkordtran, cmbstatus);
    setTabOrder(cmbstatus, cmbusuario);
    setTabOrder(cmbusuario, Chktipimpr);
    setTabOrder(Chktipimpr, OpReporte);
    setTabOrder(OpReporte, Botonimpresora1);
    setTabOrder(Botonimpresora1, exit);

    // The connections come after all the controls exist. Filling cmbdocu can already change its
    // current index, and kindChanged() uses check boxes that are created after that list.
    connect(opgopciones, &optiongroupqx::userChanged, this, [this] { byDates(opgopciones->value() != 2); });
    connect(cmbdocu, &QComboBox::currentIndexChanged, this, [this] { kindChanged(); });
    connect(Chktipimpr, &QCheckBox::toggled, this, [this](bool on) { OpReporte->setVisible(on); });
    connect(txtfechafin, &QLineEdit::editingFinished, this, [this] { checkEndDate(); });
    connect(Botonimpresora1, &botonimpresora::allowedClick, this, [this] { run(); });
}

// Has to succeed before init(), which limits the account list with m_scope.
bool bafrcompro::load() {
    return bankreport::loadUserScope(db(), kScreen, &m_scope);
}

bool bafrcompro::init() {
    Connection& c = db();
    txtdocini->setValue(QStringLiteral("0"));
    txtdocfin->setValue(QStringLiteral("0"));
    // The left join keeps accounts whose bank is not on file, with a blank name. The bank code is
    // not among the list's displayed columns, but selection() takes it from the chosen row.
    QString sql = QStringLiteral("SELECT a.cctabancar, COALESCE(i.cnombbanca, '') AS cnombbanca, a.ccodibanca FROM bactasbanc a"
                                 " LEFT JOIN bainstbanc i ON i.ccodibanca = a.ccodibanca");
    const SqlFilter inScope = m_scope.filter(QStringLiteral("a.cctabancar"));
    if (!inScope.isEmpty()) sql += QStringLiteral(" WHERE ") + inScope.sql;
    sql += QStringLiteral(" ORDER BY cnombbanca, a.cctabancar");
    Cursor accounts;
    if (!bankreport::accountsReady(c, kScreen, c.exec(sql, inScope.params, &accounts), accounts)) return false;
    txtcuenta->setRowSource(accounts, {QStringLiteral("cctabancar"), QStringLiteral("cnombbanca")}, QStringLiteral("cctabancar"));
    // The first row exists, since accountsReady() has refused an empty list. This account stays
    // chosen when the default one cannot be used.
    txtcuenta->setValue(accounts.value(0, 0));
    cmbdocu->setValue(QStringLiteral("13"));
    cmbstatus->setValue(QStringLiteral("6"));
    cmbfecha->setValue(1);
    txtfechaini->inicializafecha();
    txtfechafin->inicializafecha();
    opgopciones->setValue(1);
    // Called directly so that the enabled fields match the option from the start, whether or not
    // setting the values above raised a signal. byDates() also moves the focus, which is why the
    // account takes it back at the end.
    byDates(true);
    kindChanged();
    // The result is not used: without a default account the screen still opens on the first one. A
    // failed read of the users, in contrast, stops it.
    met_selcuendefa();
    if (!cargar_usuario()) return false;
    txtcuenta->setFocus();
    return true;
}

// Needs the account list already filled, because setValue() reports whether the list holds the
// account. run() calls it again after a report. A missing default is kept as a single blank in
// prp_ccuentdefa.
bool bafrcompro::met_selcuendefa() {
    Cursor r;
    if (!db().exec(QStringLiteral("SELECT cctabancar FROM bainstbanc WHERE cescogeban = 'S'"), {}, &r)) {
        errorlog::recordLast(kScreen, db());
        Dialogs::current().message(QStringLiteral("Error al seleccionar la cuenta bancaria determinada"), QStringLiteral("Mensaje de error"),
                                   Dialogs::Icon::Stop);
        return false;
    }
    const QString account = r.isEmpty() ? QString() : r.value(0, 0).toString().trimmed();
    prp_ccuentdefa = account.isEmpty() ? QStringLiteral(" ") : account;
    // A default account outside the user's accounts leaves the account chosen as it is.
    const Value shown = txtcuenta->value();
    if (!account.isEmpty() && !txtcuenta->setValue(account)) txtcuenta->setValue(shown);
    return true;
}

// Offers the users who created at least one document. The name is both the text and the bound
// value, so the selection filters by name and not by code.
bool bafrcompro::cargar_usuario() {
    Cursor users;
    if (!db().exec(QStringLiteral("SELECT u.cnomusuari, u.ccodigousu AS cusuariosi FROM geadminusu u WHERE EXISTS"
                                  " (SELECT 1 FROM baencadocu h WHERE h.cusuariosi = u.ccodigousu) ORDER BY u.ccodigousu"),
                   {}, &users)) {
        Dialogs::current().message(sqlErrorMessage(db()), QStringLiteral("Cargar_Usuario"), Dialogs::Icon::Stop);
        return false;
    }
    cmbusuario->clearItems();
    for (int r = 0; r < users.rowCount(); ++r)
        cmbusuario->addBoundItem(users.value(r, 0).toString().trimmed(), users.value(r, 0).toString().trimmed());
    // Added last, so count() - 1 below selects it whatever the number of users.
    cmbusuario->addBoundItem(QStringLiteral("Todos"), QString());
    cmbusuario->setCurrentIndex(cmbusuario->count() - 1);
    return true;
}

// Resets the range that is not in use, so that a forgotten value cannot reach the selection:
// numbers go back to 0, dates are emptied. Dates that are still valid are kept when the date mode
// is set again; emptied ones are initialised anew.
void bafrcompro::byDates(bool on) {
    if (on) {
        txtdocini->setValue(QStringLiteral("0"));
        txtdocfin->setValue(QStringLiteral("0"));
        if (!txtfechaini->date().isValid()) txtfechaini->inicializafecha();
        if (!txtfechafin->date().isValid()) txtfechafin->inicializafecha();
    } else {
        txtfechaini->clear();
        txtfechafin->clear();
    }
    // Enabling comes before the focus change below, because a disabled widget does not accept the
    // keyboard focus.
    txtdocini->setEnabled(!on);
    txtdocfin->setEnabled(!on);
    txtfechaini->setEnabled(on);
    txtfechafin->setEnabled(on);
    cmbfecha->setEnabled(on);
    (on ? static_cast<QWidget*>(txtfechaini) : txtdocini)->setFocus();
}

// The two request boxes apply to kind "10" alone. For another kind they are unticked as well as
// disabled, since selection() reads their state without looking at the kind.
void bafrcompro::kindChanged() {
    const bool requests = cmbdocu->value().toString() == u"10";
    chkordcheq->setEnabled(requests);
    chkordtran->setEnabled(requests);
    if (!requests) {
        chkordcheq->setChecked(false);
        chkordtran->setChecked(false);
    }
}

// Acts on a start after the end, or on a valid start with no end while the end field is enabled;
// both dates then become today. From May 10 to May 1 is replaced this way. Nothing happens while
// the start is invalid, as it is after the switch to numbers.
void bafrcompro::checkEndDate() {
    const QDate from = txtfechaini->date(), to = txtfechafin->date();
    if ((from.isValid() && to.isValid() && from > to) || (from.isValid() && !to.isValid() && txtfechafin->isEnabled())) {
        Dialogs::current().message(QStringLiteral("Fecha Invalida"), QString());
        txtfechaini->setDate(QDate::currentDate());
        txtfechafin->setDate(QDate::currentDate());
    }
}

bankreport::Selection bafrcompro::selection() const {
    bankreport::Selection s;
    s.account = txtcuenta->value().toString().trimmed();
    s.bank = txtcuenta->columnValue(QStringLiteral("ccodibanca")).toString().trimmed();
    s.byDates = opgopciones->value() != 2;
    s.from = txtfechaini->date();
    s.to = txtfechafin->date();
    s.dateKind = int(cmbfecha->value().toInt());
    // A list without a usable choice falls back to the first date kind, so the query gets a kind
    // of at least 1.
    if (s.dateKind < 1) s.dateKind = 1;
    s.fromNumber = txtdocini->value().toLongLong();
    s.toNumber = txtdocfin->value().toLongLong();
    s.kind = cmbdocu->value().toString();
    s.status = cmbstatus->value().toString();
    s.requestCheques = chkordcheq->isChecked();
    s.requestTransfers = chkordtran->isChecked();
    s.userName = cmbusuario->value().toString();
    return s;
}

// Concerns client 0015. A number range passes here because it has no dates to compare.
bool bafrcompro::met_validaciones() {
    if (!Installation::current().isClient({"0015"})) return true;
    bool failed = false;
    const auto permitted = bankreport::permittedDates(db(), globals().vpbc_codusuario, &failed);
    // Tested before the missing value, which means that the user has no limits.
    if (failed) {
        Dialogs::current().message(sqlErrorMessage(db()), QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Stop);
        return false;
    }
    if (!permitted || opgopciones->value() == 2) return true;
    const QString refusal = bankreport::outsidePermitted(globals().vpbc_codusuario, txtfechaini->date(), txtfechafin->date(), *permitted);
    if (refusal.isEmpty()) return true;
    Dialogs::current().message(refusal, QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Stop);
    return false;
}

// Returns true only when a report or a character job was actually issued. A refusal returns early
// and leaves the account as chosen.
bool bafrcompro::run() {
    if (!met_validaciones()) return false;
    // Has to run before selection(), so that the snapshot holds the corrected dates.
    if (opgopciones->value() != 2) checkEndDate();
    bankreport::Selection s = selection();
    // For a number range the permitted dates travel inside the selection, because
    // met_validaciones() lets that mode through without comparing anything.
    if (!s.byDates && Installation::current().isClient({"0015"})) {
        bool failed = false;
        s.permitted = bankreport::permittedDates(db(), globals().vpbc_codusuario, &failed);
    }
    // Built here for its refusal text and for the SQL written to the error log; read() is given
    // the selection itself.
    const bankreport::Query q = bankreport::buildQuery(s);
    if (!q.refusal.isEmpty()) {
        Dialogs::current().message(q.refusal, QStringLiteral("Mensaje"), Dialogs::Icon::Exclamation);
        return false;
    }
    Cursor rows;
    QString error;
    const bool read = bankreport::read(db(), s, &rows, &error);
    if (!read) errorlog::record(kScreen, q.sql, error);
    bool printed = false;
    // A failed read and an empty result show the user the same message; the log entry above tells
    // them apart.
    if (!read || rows.isEmpty()) {
        Dialogs::current().message(QStringLiteral("Alguno de los datos para generar el reporte son incorrectos, favor verificar"),
                                   QStringLiteral("Error al Generar Reporte"), Dialogs::Icon::Information);
    } else if (Chktipimpr->isChecked() && OpReporte->value() == 2) {
        printed = met_caracter(rows);
    } else {
        // The half page has its own layout. The character format was handled above, so what
        // arrives here is graphic.
        const QString layout = Chktipimpr->isChecked() ? QStringLiteral("barecompr3") : QStringLiteral("barecompro");
        const auto report = Prints_Reportes::create(layout, kScreen, QStringLiteral("S"), rows,
                                                    bankreport::variables(s, Installation::current()));
        printed = report && report->show(this);
    }
    met_selcuendefa();
    return printed;
}

// The job is built completely before the printer is chosen, so cancelling the choice leaves
// nothing half sent. The three texts are given in the order of the fields of VoucherTexts.
bool bafrcompro::met_caracter(const Cursor& rows) {
    const GlobalState& g = globals();
    cDOSPrint job;
    bankreport::writeVouchers(rows, {g.vpbc_nomempresa, g.vpbc_detaaplica, g.vpbc_nomusuario}, &job);
    const QString queue = Dialogs::current().choosePrinter(QStringLiteral("Imprimir comprobantes de documentos bancarios"));
    if (queue.isEmpty()) return false;   // cancelled: nothing is sent
    QString why;
    if (printers::printCharacters(job, queue, QStringLiteral("Comprobantes bancarios"), &why)) return true;
    // arg() applies to the literal alone; the reason is appended afterwards, so a percent sign in
    // it is not taken for a marker.
    Dialogs::current().message(QStringLiteral("No fue posible enviar los comprobantes a la impresora %1.\n").arg(queue) + why,
                               QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Stop);
    return false;
}
