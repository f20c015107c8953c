/*
 * Moves budgeted money from several months of one account to one month of another and prints the
 * voucher. Opening the screen reads the cost centres and the transfer calendar; the capture dialog
 * then supplies the two accounts, which fills the grid of origin months and the destination's
 * available amount. The process button commits the cell being edited, checks the observation,
 * hands one request to BudgetTransfer and, once that succeeds, publishes the voucher's values,
 * prints and clears the screen. The calendar must be loaded before anything else here runs,
 * because the other methods dereference it unchecked. The variant decides whether cost centres
 * take part in the searches, the request and the voucher layout.
 */
#include "prfpmatpar.h"

#include "BudgetSettings.h"
#include "frmcapdat.h"

#include "clases/controls/PictureButton.h"
#include "clases/controls/botoncomentar.h"
#include "clases/controls/botonprocesa.h"
#include "clases/controls/clseditbox.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/cuadrozoom.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txtfechas.h"
#include "clases/forms/FormGroup.h"
#include "clases/forms/PublicVariables.h"
#include "clases/grid/AmountCellEditor.h"
#include "clases/grid/EditingGrid.h"
#include "clases/print/Prints_Reportes.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

using namespace budget;

namespace {
const QString kSystem = QStringLiteral("Mensaje del sistema");
const QString kMask = QStringLiteral("999,999,999.99");
// The order is a contract: met_procesa pairs these names by position with its own list of values,
// so a name added or moved here needs the same change there. load declares them and printVoucher
// reads them back by name.
const QStringList kVoucherValues = {QStringLiteral("vpbn_nmontopart"), QStringLiteral("vpbc_cnumpartdi"),
                                    QStringLiteral("vpbc_ccuentasal"), QStringLiteral("vpbc_ccuentaent"),
                                    QStringLiteral("vpbd_dfechapart"), QStringLiteral("vpbc_cdetallepa"),
                                    QStringLiteral("vpbc_cmesafecta")};
// Pads the month to two digits, so 3 becomes "03". The destination list uses this text as its key,
// and toInt turns it back into 3 when the month is read.
QString two(int m) { return QStringLiteral("%1").arg(m, 2, 10, QChar(u'0')); }

// "Monto aplic." is typed in an amount box of the screen's mask; a text that is no
// number keeps the cell open with the box's message.
class AmountDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* box = new txtdetalle(kMask, parent);
        box->setObjectName(QStringLiteral("txtmontoaplic"));
        box->setFrame(false);
        return box;
    }
    // The cell's text goes through Decimal, so the box starts from the stored amount and not from
    // a formatted string.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* box = qobject_cast<txtdetalle*>(editor))
            box->setValue(Decimal::fromString(index.data(Qt::EditRole).toString()));
    }
    // Writes the amount back with two decimals, so 1500.5 is stored as "1500.50". From there it
    // reaches the cursor that met_procesa reads.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* box = qobject_cast<txtdetalle*>(editor)) model->setData(index, box->value().toString(2), Qt::EditRole);
    }

protected:
    // The amount check must come first: when it takes the event, the base filter never sees it and
    // so cannot commit and close the editor on a key or a loss of focus.
    bool eventFilter(QObject* editor, QEvent* event) override {
        return refuseUnreadableAmount(editor, event) || QStyledItemDelegate::eventFilter(editor, event);
    }
};

// Read-only rather than editable because the accounts shown here arrive through accept, which also
// reloads the months and the balance that belong to them. An account typed directly would leave
// those figures out of step.
QLineEdit* shownBox(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    return e;
}
}  // namespace

// Builds the widgets and their connections; the lists, the calendar and the starting values come
// later, in load.
prfpmatpar::prfpmatpar(QWidget* parent) : frmsimplenor(parent) {
    setObjectName(kScreen);
    m_variant = transferVariant();
    // Builds one side of the transfer and stores its widgets in the members through the pointers
    // passed in. It uses grid rows 0 to 2, so the destination side can add its month and balance
    // in rows 3 and 4.
    const auto sideFrame = [&](const QString& caption, QLineEdit** account, const char* accountName, QLineEdit** detail,
                               const char* detailName, cmbingrsql** centre, const char* centreName, QLabel** centreLabel) {
        auto* frame = new QGroupBox(caption, this);
        auto* g = new QGridLayout(frame);
        *account = shownBox(frame, accountName);
        *detail = shownBox(frame, detailName);
        *centre = new cmbingrsql(frame);
        (*centre)->setObjectName(QString::fromLatin1(centreName));
        (*centre)->setToolTip(QStringLiteral("Código de Centro de Costo, (toma en cuenta la moneda)"));
        *centreLabel = new QLabel(QStringLiteral("Centro de Costo:"), frame);
        g->addWidget(new QLabel(QStringLiteral("Cuenta:"), frame), 0, 0);
        g->addWidget(*account, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Detalle:"), frame), 1, 0);
        g->addWidget(*detail, 1, 1);
        g->addWidget(*centreLabel, 2, 0);
        g->addWidget(*centre, 2, 1);
        g->setColumnStretch(1, 1);
        return frame;
    };
    QGroupBox* out = sideFrame(QStringLiteral(" Cuenta de la que se va a extraer "), &txtcuentasal, "txtcuentasal", &Txtdetalle1,
                               "Txtdetalle1", &cmb_CentroCosto, "cmb_CentroCosto", &lbtcentro1);
    QGroupBox* in = sideFrame(QStringLiteral(" Cuenta que va a recibir "), &txtcuentaent, "txtcuentaent", &Txtdetalle2,
                              "Txtdetalle2", &cmb_CentroCosto1, "cmb_CentroCosto1", &lbtcentro2);
    // The cast holds because sideFrame gave this frame a QGridLayout; a change of layout there
    // must be matched here.
    auto* inGrid = static_cast<QGridLayout*>(in->layout());
    CmbMesApli = new cmbingrsql(in);
    CmbMesApli->setObjectName(QStringLiteral("CmbMesApli"));
    txtsaldoent = new txtdetalle(kMask, in);
    txtsaldoent->setObjectName(QStringLiteral("txtsaldoent"));
    // Display only for the user, but not just decoration: met_procesa reads this box back as the
    // destination's available amount in the request.
    txtsaldoent->setEnabled(false);
    inGrid->addWidget(new QLabel(QStringLiteral("Mes a aplicar:"), in), 3, 0);
    inGrid->addWidget(CmbMesApli, 3, 1);
    inGrid->addWidget(new QLabel(QStringLiteral("Monto Disponible:"), in), 4, 0);
    inGrid->addWidget(txtsaldoent, 4, 1);

    auto* panel = new cuadrozoom(this);
    auto* pg = new QGridLayout(panel);
    lbtmesdes = new QLabel(panel);
    lbtmesdes->setObjectName(QStringLiteral("lbtmesdes"));
    txtdfechapart = new txtfechas(panel);
    txtdfechapart->setObjectName(QStringLiteral("txtdfechapart"));
    txtdfechapart->setPromodifecha(true);
    EdtDescrip = new clseditbox(panel);
    EdtDescrip->setObjectName(QStringLiteral("EdtDescrip"));
    EdtDescrip->setMaximumHeight(60);
    pg->addWidget(new QLabel(QStringLiteral("Mes actual del presupuesto:"), panel), 0, 0);
    pg->addWidget(lbtmesdes, 0, 1);
    pg->addWidget(new QLabel(QStringLiteral("Fecha del Movimiento:"), panel), 1, 0);
    pg->addWidget(txtdfechapart, 1, 1);
    pg->addWidget(new QLabel(QStringLiteral("Descripción:"), panel), 2, 0);
    pg->addWidget(EdtDescrip, 2, 1);
    pg->setColumnStretch(1, 1);

    // The grid's cursor takes the column layout of the voucher, which is wider than the three
    // columns shown. met_traemesespre appends its eight values in this column order.
    curmescpres.reset(BudgetTransfer::voucherColumns());
    Gridqx1 = new EditingGrid(this);
    Gridqx1->setObjectName(QStringLiteral("Gridqx1"));
    Gridqx1->setColumns({QStringLiteral("cnombremes"), QStringLiteral("nmontpreme"), QStringLiteral("nmontreame")},
                        {QStringLiteral("Mes"), QStringLiteral("Balance"), QStringLiteral("Monto aplic.")}, {120, 130, 130});
    for (const char* c : {"nmontpreme", "nmontreame"}) Gridqx1->rows()->setKind(QString::fromLatin1(c), CursorTableModel::Kind::Amount);
    Gridqx1->rows()->setEditable(QStringLiteral("nmontreame"), true);
    // Column 2 is nmontreame, the third name given to setColumns and the one column made editable.
    // Reordering the columns means changing this index and the one in met_traemesespre.
    Gridqx1->setItemDelegateForColumn(2, new AmountDelegate(Gridqx1));
    // With all triggers on, a cell opens for typing as soon as it becomes current, so the user can
    // go from month to month entering amounts.
    Gridqx1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    Gridqx1->setSelectionBehavior(QAbstractItemView::SelectItems);
    // The grid works on the member cursor by address, which is why code that changes the cursor
    // directly calls refresh afterwards.
    Gridqx1->setSource(&curmescpres);

    Command1 = pictureButton(this, QStringLiteral("Command1"), QStyle::SP_DialogOpenButton,
                             QStringLiteral("Permite definir la cuenta origen y la cuenta destino"));
    Botonprocesa1 = new botonprocesa(this);
    Botonprocesa1->setObjectName(QStringLiteral("Botonprocesa1"));
    Botonprocesa1->setToolTip(QStringLiteral("Realizar Proceso"));
    Botoncomentar1 = new botoncomentar(this);
    Botoncomentar1->setObjectName(QStringLiteral("Botoncomentar1"));
    auto* exit = new cmdsalirforma(this);
    exit->setObjectName(QStringLiteral("Cmdsalirforma1"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addStretch(1);
    for (QWidget* w : {static_cast<QWidget*>(Botonprocesa1), static_cast<QWidget*>(Botoncomentar1), static_cast<QWidget*>(exit)})
        buttons->addWidget(w);

    auto* sides = new QHBoxLayout;
    sides->addWidget(out);
    sides->addWidget(in);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sides);
    layout->addWidget(panel);
    layout->addWidget(Gridqx1, 1);
    layout->addLayout(buttons);
    resize(820, 560);

    m_group = new FormGroup(this);
    m_capture = new frmcapdat;
    m_group->addMember(m_capture);
    // The dialog passes its searches to this screen because the filter depends on the variant and
    // on the centres chosen here.
    m_capture->onSearch = [this](int side, txtcuecont* box) { search(side, box); };
    connect(m_capture, &frmcapdat::accepted, this, [this](const QString& o, const QString& d) { accept(o, d); });
    // Going back changes no account, so the screen returns to the state it had before the dialog
    // opened, either cleared or ready.
    connect(m_capture, &frmcapdat::back, this, [this] {
        m_capture->hide();
        m_state = m_beforeCapture;
    });
    connect(Command1, &QPushButton::clicked, this, [this] { openCapture(); });
    // Picking another destination month rereads its balance, since the amount shown belongs to one
    // account, centre and month.
    connect(CmbMesApli, &cmbingrsql::userChanged, this, [this] { readDestination(); });
    connect(Botonprocesa1, &botonprocesa::allowedClick, this, [this] { run(); });
}

// Returns false after a message when the centres or the calendar cannot be read. The order
// matters: the month list and the budget month both need the calendar, and met_limpia comes last
// to set the starting state.
bool prfpmatpar::load() {
    Dialogs& d = Dialogs::current();
    Cursor centres;
    if (!db().exec(QStringLiteral("SELECT ccodcentro, cdescentro FROM vr_modulos_ccostoxdepto WHERE cmodifpres = ?"
                                  " ORDER BY ccodcentro"),
                   {QStringLiteral("S")}, &centres)) {
        d.message(QStringLiteral("Error al Cargar los centros de Costos"), QStringLiteral("Mensaje de error"), Dialogs::Icon::Stop);
        return false;
    }
    const bool byCentre = m_variant == TransferVariant::Centres;
    for (cmbingrsql* list : {cmb_CentroCosto, cmb_CentroCosto1}) {
        // Outside centre mode the lists hold an extra entry with an empty code, which is then
        // selected; the lists are hidden there and centreOf ignores them anyway.
        if (!byCentre) list->addBoundItem(QStringLiteral("Ningún centro de costo"), QString());
        for (int r = 0; r < centres.rowCount(); ++r)
            list->addBoundItem(centres.value(r, 1).toString().trimmed(), centres.value(r, 0).toString().trimmed());
        // In centre mode the first centre is preselected. With no centres there is no row 0 to
        // take, so the selection is skipped.
        if (!byCentre || !centres.isEmpty()) list->setValue(byCentre ? centres.value(0, 0).toString().trimmed() : QString());
    }
    for (QWidget* w : {static_cast<QWidget*>(cmb_CentroCosto), static_cast<QWidget*>(cmb_CentroCosto1),
                       static_cast<QWidget*>(lbtcentro1), static_cast<QWidget*>(lbtcentro2)})
        w->setVisible(byCentre);
    QString problem;
    m_calendar = readTransferCalendar(db(), &problem);
    if (!m_calendar) {
        d.message(problem, kSystem, Dialogs::Icon::Stop);
        return false;
    }
    met_selmesapli();
    lbtmesdes->setText(monthName(m_calendar->budgetMonth()));
    Botoncomentar1->setComment(globals().vpbc_detaaplica,
                               QStringLiteral("Esta opción permite transferir dinero presupuestado de una cuenta a otra entre diferentes períodos."));
    // The names are declared while the screen opens, ahead of the first transfer that assigns
    // them.
    for (const QString& name : kVoucherValues) declarePublic(name);
    met_limpia();
    return true;
}

// Returns the screen to its starting point, both at opening and after a successful transfer. The
// chosen centres are kept and only unlocked, so the next transfer can start from the same pair.
void prfpmatpar::met_limpia() {
    curmescpres.clear();
    Gridqx1->refresh();
    for (QLineEdit* e : {txtcuentasal, Txtdetalle1, txtcuentaent, Txtdetalle2}) e->clear();
    EdtDescrip->setValor(QString());
    txtdfechapart->inicializafecha(globals().vpbdfechahoy);
    txtsaldoent->setValue(Decimal());
    // Processing stays off until accept has supplied both accounts.
    Botonprocesa1->setEnabled(false);
    CmbMesApli->setEnabled(false);
    cmb_CentroCosto->setEnabled(true);
    cmb_CentroCosto1->setEnabled(true);
    m_state = State::Cleared;
}

// An entry shows the month's name and number but carries the two-digit text as its value: month 4
// has the value "04". accept selects by that same text, so both must go through two().
void prfpmatpar::met_selmesapli() {
    CmbMesApli->clearItems();
    for (int m : m_calendar->openMonths()) CmbMesApli->addBoundItem(monthName(m) + u' ' + two(m), two(m));
}

void prfpmatpar::openCapture() {
    m_capture->clearAccounts();
    // The button can be pressed while the dialog is already open. Without this test the second
    // press would save Capturing as the earlier state, and going back would never return to Ready
    // or Cleared.
    if (m_state != State::Capturing) m_beforeCapture = m_state;
    m_state = State::Capturing;
    m_group->showMemberInPlace(m_capture);
}

// Gives an empty centre outside centre mode whatever the hidden list holds, so callers need not
// test the variant.
QString prfpmatpar::centreOf(const cmbingrsql* list) const {
    return m_variant == TransferVariant::Centres ? list->value().toString().trimmed() : QString();
}

// Reads the side from the widgets at the moment of the call, so the account boxes must be filled
// before anything that depends on it runs.
TransferSide prfpmatpar::side(bool origin) const {
    return origin ? TransferSide{txtcuentasal->text().trimmed(), centreOf(cmb_CentroCosto), Txtdetalle1->text().trimmed()}
                  : TransferSide{txtcuentaent->text().trimmed(), centreOf(cmb_CentroCosto1), Txtdetalle2->text().trimmed()};
}

// Takes over the accounts confirmed in the dialog. The boxes are filled first because
// met_traemesespre and readDestination both build their side from them.
void prfpmatpar::accept(const QString& origin, const QString& destination) {
    const auto description = [this](const QString& account) {
        return db().scalar(QStringLiteral("SELECT cdescripci FROM cocatalogo WHERE ccuentacon = ?"), {account}).toString().trimmed();
    };
    txtcuentasal->setText(origin);
    txtcuentaent->setText(destination);
    Txtdetalle1->setText(description(origin));
    Txtdetalle2->setText(description(destination));
    // Enabled before the balances are read, because readDestination switches it off again when its
    // read fails; enabling it afterwards would undo that.
    Botonprocesa1->setEnabled(true);
    if (m_variant == TransferVariant::Centres) {
        // The accounts were searched under these centres, so the centres are locked to keep the
        // pairs matched until met_limpia releases them.
        cmb_CentroCosto->setEnabled(false);
        cmb_CentroCosto1->setEnabled(false);
    }
    met_traemesespre();
    CmbMesApli->setEnabled(true);
    // The first open month is selected before readDestination, which takes its month from this
    // list.
    if (!m_calendar->openMonths().empty()) CmbMesApli->setValue(two(m_calendar->openMonths().front()));
    readDestination();
    m_capture->hide();
    m_state = State::Ready;
}

// Replaces the grid's rows with the origin's months and their balances. Read errors are shown one
// by one, and the months that were returned are still listed.
void prfpmatpar::met_traemesespre() {
    curmescpres.clear();
    QStringList errors;
    // The amount to apply starts at zero. The month's number travels in the hidden nnummespre
    // column, since met_procesa needs the number and the grid shows just the name.
    for (const TransferMonth& m : BudgetTransfer(db(), m_variant, *m_calendar).originMonths(side(true), &errors))
        curmescpres.append({monthName(m.month), m.balance, Decimal(), qint64(m.month), QString(), QString(), QString(), QString()});
    for (const QString& e : errors) Dialogs::current().message(e, kSystem, Dialogs::Icon::Stop);
    Gridqx1->refresh();
    if (curmescpres.rowCount() > 0) {
        // Placing the cursor on the first amount cell lets the user start typing at once; the test
        // above avoids pointing at a row that does not exist.
        Gridqx1->setCurrentIndex(Gridqx1->rows()->index(0, 2));
        setFocusTo(Gridqx1);
    }
}

// Shows what the destination has available in the selected month.
void prfpmatpar::readDestination() {
    const int month = CmbMesApli->value().toString().toInt();
    const std::optional<Decimal> available = BudgetTransfer(db(), m_variant, *m_calendar).destinationAvailable(side(false), month);
    // An empty optional means the read failed, which is different from a balance of zero. The box
    // then keeps its old amount, so processing is disabled to stop that figure from going into a
    // request.
    if (!available) {
        Dialogs::current().message(db().lastError(), kSystem, Dialogs::Icon::Stop);
        Botonprocesa1->setEnabled(false);
        return;
    }
    txtsaldoent->setValue(*available);
}

// Offers accounts that have at least one budget row with the transfer flag "S". Side 1 is the
// origin, and another number is taken as the destination.
BusquedaSpec prfpmatpar::accountSearch(int sideNumber) const {
    BusquedaSpec b;
    b.prp_titbusqueda = QStringLiteral("Busqueda de Cuentas");
    b.prp_nombtabla = QStringLiteral("cocatalogo");
    b.prp_tiposbusq = QStringLiteral("ccuentacon,cdescripci");
    b.prp_encabezados = QStringLiteral("Cuenta,Descripción");
    b.prp_anchos = QStringLiteral("150,350");
    b.prp_columnas = 2;
    b.prp_campollave = QStringLiteral("ccuentacon");
    b.prp_filtrardatos = QStringLiteral("EXISTS (SELECT 1 FROM copresup p WHERE p.ccuentacon = cocatalogo.ccuentacon"
                                        " AND p.ctransmonto = ?)");
    b.prp_filtrarparams = {QStringLiteral("S")};
    if (m_variant == TransferVariant::Centres) {
        // The parameters are bound by position, so the centre's condition and its value are both
        // appended after the flag's. In centre mode the account must also be assigned to the
        // centre selected on its side.
        b.prp_filtrardatos += QStringLiteral(" AND EXISTS (SELECT 1 FROM codisdptcd d WHERE d.ccodcentro = ?"
                                             " AND d.ccuentadis = cocatalogo.ccuentacon)");
        b.prp_filtrarparams.push_back(centreOf(sideNumber == 1 ? cmb_CentroCosto : cmb_CentroCosto1));
    }
    return b;
}

// Runs the account search over the capture dialog and puts the chosen account in the box it was
// given. The account mask is read first, and a failed read ends the search with a message.
void prfpmatpar::search(int sideNumber, txtcuecont* box) {
    Cursor mask;
    if (!db().exec(QStringLiteral("SELECT cmascaraco FROM coparametr"), {}, &mask)) {
        Dialogs::current().message(db().lastError(), kSystem, Dialogs::Icon::Exclamation);
        return;
    }
    BUSQUEDAS w(m_capture);
    w.configure(accountSearch(sideNumber));
    w.prp_mascaras = mask.value(0, 0).toString().trimmed();
    // A result other than 1 means nothing was chosen, so the box keeps what it had.
    if (w.show() != 1) return;
    box->setValue(w.prp_valorllave.toString().trimmed());
}

// An observation made of spaces alone is refused, as the text is trimmed before the test.
bool prfpmatpar::met_validar() {
    if (!EdtDescrip->valor().trimmed().isEmpty()) return true;
    Dialogs::current().message(QStringLiteral("Debe ingresar la observación"), kSystem, Dialogs::Icon::Stop);
    return false;
}

void prfpmatpar::run() {
    // An amount still being typed lives in the cell's editor and not in the cursor. Without this
    // commit the transfer would use the cell's previous value.
    Gridqx1->commitPendingEdit();
    if (met_validar()) met_procesa();
}

// Builds the request from the screen, runs it and returns true when the transfer succeeded. On
// failure the accounts and amounts stay on the screen so the user can correct them and try again.
bool prfpmatpar::met_procesa() {
    Dialogs& d = Dialogs::current();
    BudgetTransfer::Request req;
    req.origin = side(true);
    req.destination = side(false);
    // The rows are passed on without filtering, so months left at zero are in the request too,
    // each with the balance that was shown to the user.
    for (int r = 0; r < curmescpres.rowCount(); ++r)
        req.months.push_back({int(curmescpres.value(r, QStringLiteral("nnummespre")).toInt()),
                              curmescpres.value(r, QStringLiteral("nmontpreme")).toDecimal(),
                              curmescpres.value(r, QStringLiteral("nmontreame")).toDecimal()});
    req.destinationMonth = CmbMesApli->value().toString().toInt();
    req.observation = EdtDescrip->valor();
    // The user picks just the date; the time is that of processing. A movement dated the 15th and
    // run at 10:42 is stamped the 15th at 10:42.
    req.at = QDateTime(txtdfechapart->date(), QTime::currentTime());
    // This is the amount on display from the last readDestination, not one read again at this
    // moment.
    req.destinationAvailable = txtsaldoent->value();
    BudgetTransfer transfer(db(), m_variant, *m_calendar);
    BudgetTransfer::Result r = transfer.run(req);
    if (!r.ok) {
        if (r.numberFailed) return false;   // nothing of the screen's own to say; the entries stay
        d.message(r.message, kSystem, Dialogs::Icon::Stop);
        d.message(QStringLiteral("La operación se cancelo"), QStringLiteral("Mensaje del Sistema"), Dialogs::Icon::Stop);
        return false;
    }
    d.message(QStringLiteral("La operación se realizó con éxito"), kSystem, Dialogs::Icon::Information);
    // Same order and length as kVoucherValues. The total is stored as text with two decimals,
    // which printVoucher turns back into a Decimal.
    const QList<QVariant> values = {QVariant::fromValue(r.total.toString(2)), r.document, req.origin.account,
                                    req.destination.account, req.at.date(), req.observation.trimmed(),
                                    monthName(m_calendar->budgetMonth())};
    for (int i = 0; i < kVoucherValues.size(); ++i) PublicVariables::set(kVoucherValues[i], values[i]);
    if (m_variant == TransferVariant::Centres) {
        // The centres' descriptions for the voucher; the transfer stays committed whatever.
        for (const auto& [action, centre] : {std::pair{QStringLiteral("-"), req.origin.centre},
                                             std::pair{QStringLiteral("+"), req.destination.centre}}) {
            // Voucher rows marked "-" take the origin centre's description and those marked "+"
            // the destination's. If one description cannot be read, the message is shown, that
            // side's rows stay as they were and the other side is still tried.
            Cursor name;
            if (!db().exec(QStringLiteral("SELECT cdescentro FROM vr_modulos_ccostoxdepto WHERE ccodcentro = ?"), {centre}, &name)) {
                d.message(db().lastError(), kSystem, Dialogs::Icon::Stop);
                continue;
            }
            for (int i = 0; i < r.curmescpres.rowCount(); ++i)
                if (r.curmescpres.value(i, QStringLiteral("cacciontra")).toString() == action)
                    r.curmescpres.replace(i, QStringLiteral("ccentrocos"), name.value(0, 0).toString().trimmed());
        }
    }
    // The voucher prints from the result's own rows and the published values, so clearing the
    // screen afterwards does not affect it. Its count of prints is not used: the transfer counts
    // as done even if nothing was printed.
    printVoucher(r.curmescpres);
    met_limpia();
    return true;
}

// Prints the voucher in the layout of the variant and returns how many times it was shown
// successfully, from 0 to 2.
int prfpmatpar::printVoucher(const Cursor& rows) {
    const QString layout = m_variant == TransferVariant::Centres ? QStringLiteral("prrematpa1") : QStringLiteral("prrematpar");
    ReportVariables vars;
    // The amount and the date are given to the report as a Decimal and a date, the other values as
    // text. A new value that is neither text nor one of these two needs its own branch.
    for (const QString& name : kVoucherValues) {
        const QVariant v = PublicVariables::value(name);
        if (name == QLatin1String("vpbn_nmontopart"))
            vars.set(name, Decimal::fromString(v.toString()));
        else if (name == QLatin1String("vpbd_dfechapart"))
            vars.set(name, v.toDate());
        else
            vars.set(name, v.toString());
    }
    // Printed once, and once more when the user asks for it.
    int prints = 0;
    // The question comes after the first pass even if that pass did not print, which gives the
    // user a second chance. Answering no ends the loop; answering yes runs one more pass, with no
    // further question.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto report = Prints_Reportes::create(layout, kScreen, QStringLiteral("S"), rows, vars);
        // create may give no report, so the pointer is tested before show, and a pass without a
        // report adds nothing to the count.
        if (report && report->show(this)) ++prints;
        if (attempt == 0 &&
            !Dialogs::current().question(QStringLiteral("¿Desea reimprimir la boleta de transferencias?"), kSystem))
            break;
    }
    return prints;
}
