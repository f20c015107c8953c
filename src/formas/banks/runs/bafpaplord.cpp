/*
 * Lists an account's open cheque requests, lets the user mark them within the available balance,
 * and hands the marked ones to RequestsToCheques. The option boxes shape the SQL that readRows()
 * builds, so changing the order or the range goes through reload(). The balance is read from
 * bactasbanc again at each check by balance(), and met_verifsaldos() uses it to apply "mark all"
 * and refresh the totals. run() starts with met_validar(), so a batch with unbalanced documents
 * never reaches the cheque run.
 */
#include "bafpaplord.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "clases/grid/MarkColumnModel.h"
#include "clases/print/Prints_Reportes.h"
#include "db/Connection.h"
#include "formas/banks/requests/RequestReads.h"
#include "schema/banks/BankProcedures.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Installation.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

using Kind = CursorTableModel::Kind;
const QString kScreen = QStringLiteral("bafpaplord");
const QString kMessage = QStringLiteral("Mensaje");
const QString kOverLimit = QStringLiteral("Saldo de la Cuenta no posee contenido para el monto ingresado");

// Columns each list row holds. The mark is not in the SELECT of readRows(), and ccodprovee is held
// without being shown in the grid.
QStringList rowColumns() {
    return {QStringLiteral("nnumdocume"), QStringLiteral("dfechacrea"), QStringLiteral("dfechaliqu"), QStringLiteral("cbenefbanc"),
            QStringLiteral("nmontomovi"), BankMarkRunScreen::kMark, QStringLiteral("ccodprovee")};
}

// Columns shown, with their starting widths; load() sets the beneficiary's width again for the
// installation.
QList<CursorTableModel::Column> gridColumns() {
    return {gridColumn(QStringLiteral("nnumdocume"), "N° Documento", 105, Kind::Integer),
            gridColumn(QStringLiteral("dfechacrea"), "Fecha Doc.", 85, Kind::Date),
            gridColumn(QStringLiteral("dfechaliqu"), "Fecha Liq.", 85, Kind::Date),
            gridColumn(QStringLiteral("cbenefbanc"), "Beneficiario", 260),
            gridColumn(QStringLiteral("nmontomovi"), "Monto", 120, Kind::Amount),
            gridColumn(BankMarkRunScreen::kMark, "Marcado", 60)};
}

// The caption is read as UTF-8 because captions may carry accents; the object name must stay plain
// Latin-1.
checkboxqx* box(QWidget* parent, const char* name, const char* caption, bool checked) {
    auto* b = new checkboxqx(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setChecked(checked);
    return b;
}

}  // namespace

bafpaplord::bafpaplord(QWidget* parent)
    : BankMarkRunScreen(kScreen, rowColumns(), gridColumns(), QStringLiteral("ccontorden"), QStringLiteral("Solicitudes de Cheques"),
                        QStringLiteral("ORD"), QStringLiteral("Total a aplicar:"), parent) {
    lblsobregi = new QLabel(QStringLiteral("Permite Sobregiros"), this);
    lblsobregi->setObjectName(QStringLiteral("lblsobregi"));
    chksolicitudes = box(this, "chksolicitudes", "Todas las Solicitudes", true);
    chkordenxben = box(this, "chkordenxben", "Ordenar por beneficiario", false);
    chknegociable = box(this, "chknegociable", "No es negociable", false);
    chknegociable->setToolTip(QStringLiteral("Si marca esta opción, se mostrará en el cheque impreso la leyenda: NO NEGOCIABLE"));
    txtsoli_inicial = new txttexcarc(this);
    txtsoli_inicial->setObjectName(QStringLiteral("txtsoli_inicial"));
    txtsoli_final = new txttexcarc(this);
    txtsoli_final->setObjectName(QStringLiteral("txtsoli_final"));
    // The range starts disabled at 0 because "Todas las Solicitudes" starts ticked. Fifteen digits
    // fit in the 64-bit integer that readRows() converts them to.
    for (txttexcarc* b : {txtsoli_inicial, txtsoli_final}) {
        b->setEntryMask(QStringLiteral("999999999999999"));
        b->setValue(QStringLiteral("0"));
        b->setEnabled(false);
    }
    txtsaldban = new txtdetalle(this);
    txtsaldban->setObjectName(QStringLiteral("txtsaldban"));
    txtsaldban->setEnabled(false);
    auto* range = new QHBoxLayout;
    range->addWidget(chksolicitudes);
    range->addWidget(lbtetiquet::create(this, "lblinicial", "Solicitud Inicial"));
    range->addWidget(txtsoli_inicial);
    range->addWidget(lbtetiquet::create(this, "lblfinal", "Solicitud Final"));
    range->addWidget(txtsoli_final);
    auto* balances = new QHBoxLayout;
    balances->addWidget(lbtetiquet::create(this, "lblsaldban", "Saldo en Bancos:"));
    balances->addWidget(txtsaldban);
    balances->addWidget(lblsobregi);
    optionsArea()->addLayout(range);
    optionsArea()->addWidget(chkordenxben);
    optionsArea()->addWidget(chknegociable);
    optionsArea()->addLayout(balances);

    // The sort is done by the SQL, so a new order means a new read.
    connect(chkordenxben, &checkboxqx::userChanged, this, [this] { reload(); });
    // Either change of the box resets the range to 0. Ticking it reads the full list at once;
    // unticking only opens the range and moves to its first box, since the list waits for the
    // final number.
    connect(chksolicitudes, &checkboxqx::userChanged, this, [this] {
        txtsoli_inicial->setValue(QStringLiteral("0"));
        txtsoli_final->setValue(QStringLiteral("0"));
        const bool all = chksolicitudes->isChecked();
        txtsoli_inicial->setEnabled(!all);
        txtsoli_final->setEnabled(!all);
        if (!all) {
            txtsoli_inicial->setFocus();
            return;
        }
        reload();
        met_verifsaldos();
    });
    // Leaving the final number is what applies the range. The check returns true whatever the
    // reload finds, so it never holds the user in the box.
    txtsoli_final->setValid([this] {
        reload();
        met_verifsaldos();
        return true;
    });
    connect(CmbCueBanc, &cmbingrsql::userChanged, this, [this] { met_verifsaldos(); });
    connect(CmbTipBanc, &cmbingrsql::userChanged, this, [this] { met_verifsaldos(); });
}

bool bafpaplord::load() {
    setWindowTitle(globals().vpbc_detaaplica);
    const Installation in = Installation::current();
    // The beneficiary as wide as the installation keeps it.
    const bool separateNames = in.hasColumn(QStringLiteral("asmaestras"), QStringLiteral("capellido1"));
    // The separate surname column takes precedence over the client: an installation with both gets
    // 420, client 0476 without it 300, the others 220.
    Grdaplicar->setColumnWidth(m_model->columnOf(QStringLiteral("cbenefbanc")), separateNames ? 420 : in.isClient({"0476"}) ? 300 : 220);
    // Shown only where baencadocu has the column for it; run() also tests visibility, so a hidden
    // box counts as not ticked.
    chknegociable->setVisible(in.hasColumn(QStringLiteral("baencadocu"), QStringLiteral("cesnegocia")));
    if (!openLists(QStringLiteral("Se produjo una inconsistencia al seleccionar las instituciones bancarias"),
                   QStringLiteral("Se produjo una inconsistencia al seleccinar las cuentas bancarias"), QString()))
        return false;
    met_verifsaldos();
    return probeMasterLink(in);
}

// Both switches go back to "N" first, so an early return leaves them off. For client 0044 the
// security value is read only where its column exists; without the column the value stays empty
// and the switch stays "N". A failed lookup shows a message and makes load() return false.
bool bafpaplord::probeMasterLink(const Installation& in) {
    prp_campoctipomaest = prp_cactimaest = QStringLiteral("N");
    if (!in.isClient({"0044"})) return true;
    // The view is looked up as the request screen does; its answer changes nothing here.
    requests::RequestReads reads(db(), AccountScope::unrestricted());
    bool view = false;
    QString cactimaest;
    if (!reads.viewExists(QStringLiteral("VW_BancosVincularDiferentesMaestros"), &view) ||
        (in.hasColumn(QStringLiteral("gesegurban"), QStringLiteral("cactimaest")) &&
         !reads.securityValue(QStringLiteral("cactimaest"), &cactimaest))) {
        Dialogs::current().message(QStringLiteral("Se produjo una inconsistencia al consultar si existe la vista sql."),
                                   QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Stop);
        return false;
    }
    if (cactimaest == u"S") prp_cactimaest = QStringLiteral("S");
    if (in.hasColumn(QStringLiteral("baencadocu"), QStringLiteral("ctipomaest"))) prp_campoctipomaest = QStringLiteral("S");
    return true;
}

// Fills the list and, on the way, the overdraft label and m_cautorizar. It returns false without
// reading any request when no account is chosen, or when the account is not found with ccontorden
// "S".
bool bafpaplord::readRows(Cursor* out) {
    if (account().isEmpty()) return false;
    Cursor a;
    if (!db().exec(QStringLiteral("SELECT csobregira, cautorizar FROM bactasbanc WHERE cctabancar = ? AND ccontorden = ?"),
                   {account(), QStringLiteral("S")}, &a) ||
        a.isEmpty())
        return false;
    lblsobregi->setText(a.value(0, 0).toString().trimmed() == u"S" ? QStringLiteral("Permite sobregirar")
                                                                   : QStringLiteral("No permite sobregirar"));
    m_cautorizar = a.value(0, 1).toString().trimmed();
    // COALESCE keeps the requests whose cautoanula is null: comparing null with <> is not true in
    // SQL, so they would drop out of the list.
    QString sql = QStringLiteral("SELECT nnumdocume, dfechacrea, dfechaliqu, cbenefbanc, nmontomovi, ccodprovee FROM baencadocu"
                                 " WHERE cctabancar = ? AND ctipodocum = ? AND ctiposolic = ? AND cstatusmov = ?"
                                 " AND COALESCE(cautoanula, '') <> ?");
    // Parameters follow the order of the placeholders; each optional condition below must append
    // its text and its values together, in the same order.
    Params p{account(), QStringLiteral("ORD"), QStringLiteral("C"), QStringLiteral("O"), QStringLiteral("S")};
    if (m_cautorizar == u"S") {
        sql += QStringLiteral(" AND cautorizar = ?");
        p.push_back(QStringLiteral("S"));
    }
    // BETWEEN includes both ends: 100 to 120 lists 100 and 120 too. A final number below the
    // initial one lists nothing, and blank text converts to 0.
    if (!chksolicitudes->isChecked()) {
        sql += QStringLiteral(" AND nnumdocume BETWEEN ? AND ?");
        p.push_back(txtsoli_inicial->value().trimmed().toLongLong());
        p.push_back(txtsoli_final->value().trimmed().toLongLong());
    }
    // The document number breaks ties, so several requests of one beneficiary keep a steady order.
    sql += chkordenxben->isChecked() ? QStringLiteral(" ORDER BY cbenefbanc, nnumdocume") : QStringLiteral(" ORDER BY nnumdocume");
    if (!db().exec(sql, p, out)) return false;
    // The beneficiary as long as the installation lists it: 120 with the member-name
    // columns, else 50 for client 0476 and 30 for the others.
    const Installation in = Installation::current();
    const int width = in.hasColumn(QStringLiteral("asmaestras"), QStringLiteral("capellido1")) ? 120 : in.isClient({"0476"}) ? 50 : 30;
    // Only the listed text is cut. run() passes on the number and the amount, so the shortened
    // name does not reach the cheque run from here.
    for (int r = 0; r < out->rowCount(); ++r)
        out->replace(r, QStringLiteral("cbenefbanc"), out->value(r, QStringLiteral("cbenefbanc")).toString().left(width));
    return true;
}

// Reads the account's balance and overdraft afresh on each call, so a check sees what the table
// holds then. When the query fails or finds no row, read stays false and the other fields keep
// their defaults; callers must test read before using the amounts.
bafpaplord::Balance bafpaplord::balance() {
    Balance b;
    Cursor a;
    if (!db().exec(QStringLiteral("SELECT nsaldactu, csobregira, nmontosobr, nsaldtran FROM bactasbanc WHERE cctabancar = ?"), {account()},
                   &a) ||
        a.isEmpty())
        return b;
    b.read = true;
    b.nsaldactu = a.value(0, 0).toDecimal();
    b.csobregira = a.value(0, 1).toString().trimmed();
    b.nmontosobr = a.value(0, 2).toDecimal();
    return b;
}

// With "mark all" ticked, marks every row or none; otherwise leaves the marks alone and only
// refreshes the total and the balance shown.
bool bafpaplord::met_verifsaldos() {
    const Balance b = balance();
    if (!b.read) return false;
    if (Check1->isChecked()) {
        // Every row marked while the sum stays within the balance and the overdraft allowed.
        Decimal all;
        for (int r = 0; r < rows().rowCount(); ++r) all += rows().value(r, amountColumn).toDecimal();
        // The limit is balance plus overdraft, and reaching it exactly is allowed. With a balance
        // of 1,000 and an overdraft of 200, rows of 700 and 500 are all marked; rows of 700 and
        // 600 come to 1,300, so every mark is cleared and the box is unticked.
        const bool over = markedTotal() > b.nsaldactu + b.nmontosobr || all > b.nsaldactu + b.nmontosobr;
        if (over) Dialogs::current().message(kOverLimit, QStringLiteral("Mensaje de Error"), Dialogs::Icon::Stop);
        for (int r = 0; r < rows().rowCount(); ++r) rows().replace(r, kMark, qint64(over ? 0 : 1));
        if (over) Check1->setChecked(false);
        // The marks were written straight into the rows, so the model has to be told to show them.
        m_model->refresh();
    }
    // Comes after the marks are settled, so that the total shown matches them.
    showTotal();
    txtsaldban->setValue(b.nsaldactu);
    return true;
}

// Same limit as met_verifsaldos(): with 1,000 and 200, a marked total of 1,200 is accepted and
// 1,200.01 is refused with a message.
bool bafpaplord::acceptMark(int) {
    const Balance b = balance();
    if (!b.read || markedTotal() <= b.nsaldactu + b.nmontosobr) return true;
    Dialogs::current().message(kOverLimit, QStringLiteral("Mensaje de Error"), Dialogs::Icon::Stop);
    return false;
}

void bafpaplord::afterMarkAll() {
    met_verifsaldos();
    const Balance b = balance();
    // A second, tighter limit for accounts with csobregira "N": the balance alone counts. With a
    // balance of 1,000, an overdraft of 200 and 1,100 marked, met_verifsaldos() passes but this
    // test clears the marks. When met_verifsaldos() has already refused, the box is unticked and
    // no second message appears.
    if (Check1->isChecked() && b.csobregira == u"N" && markedTotal() > b.nsaldactu) {
        Dialogs::current().message(QStringLiteral("Monto a aplicar supera saldo en bancos"), QStringLiteral("Mensaje de Validación"),
                                   Dialogs::Icon::Stop);
        for (int r = 0; r < rows().rowCount(); ++r) rows().replace(r, kMark, qint64(0));
    }
}

// Looks among the marked requests for unbalanced documents and returns true only when the lookup
// works and finds none.
bool bafpaplord::met_validar() {
    std::vector<qint64> numbers;
    for (int r : markedRows()) numbers.push_back(rows().value(r, QStringLiteral("nnumdocume")).toInt());
    Cursor unbalanced;
    if (!schema::banks::unbalancedDocuments(db(), account(), QStringLiteral("ORD"), numbers, &unbalanced)) {
        Dialogs::current().message(QStringLiteral("Inconsistencia verificando las transferencias"), QStringLiteral("Mensaje del sistema"),
                                   Dialogs::Icon::Information);
        return false;
    }
    // The answer decides only whether the report is shown; the run is refused either way.
    if (!unbalanced.isEmpty()) {
        if (Dialogs::current().question(QStringLiteral("Existen documentos con diferencias.\n¿Desea visualizarlos en un reporte?"),
                                        QStringLiteral("Mensaje del sistema"), Dialogs::YesNo, Dialogs::Yes)) {
            ReportVariables vars;
            vars.set(QStringLiteral("vlcc_instbanc"), CmbTipBanc->currentText());
            vars.set(QStringLiteral("vlcc_ctabanc"), account());
            if (auto report = Prints_Reportes::create(QStringLiteral("baredescua"), QStringLiteral("bafpmovban"), QStringLiteral("S"),
                                                      unbalanced, vars))
                report->show(this);
        }
        return false;
    }
    return true;
}

// Validates, gathers the input, runs the cheques and reads the list again. When the run fails it
// shows the message and returns false, leaving the list as it was.
bool bafpaplord::run(const std::vector<int>& marked) {
    if (!met_validar()) return false;
    runs::ChequeRunInput in;
    in.cctabancar = account();
    in.cnombbanca = bankName();
    for (int r : marked) in.requests.push_back({rows().value(r, QStringLiteral("nnumdocume")).toInt(), rows().value(r, amountColumn).toDecimal()});
    in.user = globals().vpbc_codusuario;
    in.workingDate = globals().vpbdfechahoy;
    in.noNegociable = chknegociable->isVisible() && chknegociable->isChecked();
    // Both switches must be "S": the column has to exist and the security setting has to be on.
    // Only client 0044 can get there, through probeMasterLink().
    in.masterKind = prp_campoctipomaest == u"S" && prp_cactimaest == u"S";
    const runs::ChequeRun r =
        runs::RequestsToCheques(db(), Installation::current()).run(in, [this](double p) { setProgress(p); });
    // Unticked before the list is read again; left ticked, the met_verifsaldos() call at the end
    // would mark the new list's requests.
    Check1->setChecked(false);
    setProgress(0);
    if (!r.ok) {
        Dialogs::current().message(QStringLiteral("Proceso no se pudo realizar satisfactoriamente. ") + r.message, kMessage,
                                   Dialogs::Icon::Information);
        return false;
    }
    Dialogs::current().message(QStringLiteral("Proceso realizado satisfactoriamente."), kMessage, Dialogs::Icon::Information);
    for (const QString& notice : r.notices) Dialogs::current().message(notice, kMessage, Dialogs::Icon::Information);
    // The list comes first, because met_verifsaldos() totals the rows it finds.
    reload();
    met_verifsaldos();
    return true;
}
