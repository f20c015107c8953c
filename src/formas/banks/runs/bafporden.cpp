/*
 * Lists an account's payment requests by authorisation state, switches the marked ones to the
 * opposite decision and prints those that changed. The option groups and the number range are
 * gathered by filter(), which readRows() passes to RequestAuthorisation. The same state() that
 * selects the list also goes to the run, so it describes the requests as they are now, not as they
 * will be. After a successful run the report is built from the rows still on screen, and only then
 * is the list read again.
 */
#include "bafporden.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txttexcarc.h"
#include "clases/grid/MarkColumnModel.h"
#include "clases/print/Prints_Reportes.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Installation.h"

#include <QHBoxLayout>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

using Kind = CursorTableModel::Kind;
const QString kScreen = QStringLiteral("bafporden");
const QString kMessage = QStringLiteral("Mensaje");

// ctiposolic is held but not shown in the grid; run() copies it, with the other columns, into the
// rows for the report.
QStringList rowColumns() {
    return {QStringLiteral("nnumdocume"), QStringLiteral("dfechacrea"), QStringLiteral("dfechaliqu"), QStringLiteral("cbenefbanc"),
            QStringLiteral("nmontomovi"), BankMarkRunScreen::kMark, QStringLiteral("cdescripc1"), QStringLiteral("ctiposolic")};
}

QList<CursorTableModel::Column> gridColumns() {
    return {gridColumn(QStringLiteral("nnumdocume"), "N° Solicitud", 90, Kind::Integer),
            gridColumn(QStringLiteral("dfechacrea"), "Fecha Doc.", 85, Kind::Date),
            gridColumn(QStringLiteral("dfechaliqu"), "Fecha Liq.", 85, Kind::Date),
            gridColumn(QStringLiteral("cbenefbanc"), "Beneficiario", 220),
            gridColumn(QStringLiteral("nmontomovi"), "Monto", 120, Kind::Amount),
            gridColumn(BankMarkRunScreen::kMark, "Marcado", 60),
            gridColumn(QStringLiteral("cdescripc1"), "Descripción", 300)};
}

// Options are numbered from 1 in the order of the captions. state() and filter() depend on those
// numbers, so moving a caption changes what is listed.
optiongroupqx* options(QWidget* parent, const char* name, std::initializer_list<const char*> captions, Qt::Orientation o) {
    auto* g = new optiongroupqx(parent, o);
    g->setObjectName(QString::fromLatin1(name));
    for (const char* c : captions) g->addOption(QString::fromUtf8(c));
    return g;
}

}  // namespace

bafporden::bafporden(QWidget* parent)
    : BankMarkRunScreen(kScreen, rowColumns(), gridColumns(), QStringLiteral("cautorizar"), QStringLiteral("SOLICITUDES"),
                        QStringLiteral("ORD"), QStringLiteral("Monto Documentos Seleccionados"), parent) {
    Opgtipsolic = options(this, "Opgtipsolic", {"Cheque", "Trans/Nd"}, Qt::Horizontal);
    Opgtipsolic->setValue(1);
    // The user cannot pick "Trans/Nd", so with value 1 set above filter() asks for type "C".
    Opgtipsolic->setOptionEnabled(2, false);
    opgtransito = options(this, "opgtransito", {"Autorizados", "Denegados", "Sin Autorizar"}, Qt::Horizontal);
    opgtransito->option(1)->setToolTip(QStringLiteral("Ordenes, Autorizadas que requieran  Denegarse"));
    opgtransito->option(2)->setToolTip(QStringLiteral("Ordenes, Denegadas que requieran  Autorizarse"));
    opgtransito->option(3)->setToolTip(QStringLiteral("Ordenes, sin autorizar que requieran  Autorizarse"));
    // Opens on "Sin Autorizar", which state() turns into Pending.
    opgtransito->setValue(3);
    opgOrden = options(this, "opgOrden", {"Ordenar por No. Documento", "Ordenar por Beneficiario"}, Qt::Horizontal);
    opgOrden->setValue(1);
    chkSolicitudes = new checkboxqx(QStringLiteral("Todas las Solicitudes"), this);
    chkSolicitudes->setObjectName(QStringLiteral("chkSolicitudes"));
    chkSolicitudes->setChecked(true);
    txtSoli_Inicial = new txttexcarc(this);
    txtSoli_Inicial->setObjectName(QStringLiteral("txtSoli_Inicial"));
    txtSoli_Final = new txttexcarc(this);
    txtSoli_Final->setObjectName(QStringLiteral("txtSoli_Final"));
    // Disabled at 0 to match the ticked "Todas las Solicitudes" box.
    for (txttexcarc* box : {txtSoli_Inicial, txtSoli_Final}) {
        box->setEntryMask(QStringLiteral("999999999999999"));
        box->setValue(QStringLiteral("0"));
        box->setEnabled(false);
    }
    auto* range = new QHBoxLayout;
    range->addWidget(chkSolicitudes);
    range->addWidget(lbtetiquet::create(this, "lblinicial", "Solicitud Inicial"));
    range->addWidget(txtSoli_Inicial);
    range->addWidget(lbtetiquet::create(this, "lblfinal", "Solicitud Final"));
    range->addWidget(txtSoli_Final);
    optionsArea()->addWidget(Opgtipsolic);
    optionsArea()->addWidget(opgtransito);
    optionsArea()->addWidget(opgOrden);
    optionsArea()->addLayout(range);

    // Each of the three groups feeds filter(), so a change in one needs a new read.
    for (optiongroupqx* g : {Opgtipsolic, opgtransito, opgOrden}) connect(g, &optiongroupqx::userChanged, this, [this] { reload(); });
    // Both ends return to 0 on each change. Ticking lists everything at once; unticking waits for
    // the range, which is applied when the final number is validated.
    connect(chkSolicitudes, &checkboxqx::userChanged, this, [this] {
        txtSoli_Inicial->setValue(QStringLiteral("0"));
        txtSoli_Final->setValue(QStringLiteral("0"));
        const bool all = chkSolicitudes->isChecked();
        txtSoli_Inicial->setEnabled(!all);
        txtSoli_Final->setEnabled(!all);
        if (all) reload();
        else txtSoli_Inicial->setFocus();
    });
    txtSoli_Final->setValid([this] {
        reload();
        return true;
    });
}

bool bafporden::load() {
    setWindowTitle(globals().vpbc_detaaplica);
    // Client 0476 keeps longer beneficiaries.
    Grdaplicar->setColumnWidth(m_model->columnOf(QStringLiteral("cbenefbanc")),
                               Installation::current().isClient({"0476"}) ? 300 : 220);
    return openLists(QStringLiteral("Error al seleccionar las instituciones bancarias"),
                     QStringLiteral("Error al seleccionar las cuentas bancarias"),
                     QStringLiteral("No se encuentra definida la cuenta predeterminada de la institución predeterminada/  \n"
                                    " o no existen cuentas bancarias que usen autorización .\nGracias"));
}

// Maps the chosen option to the state listed: 1 is Authorised, 2 is Denied, and 3 or another value
// falls to Pending.
runs::AuthorisationState bafporden::state() const {
    switch (opgtransito->value()) {
    case 1: return runs::AuthorisationState::Authorised;
    case 2: return runs::AuthorisationState::Denied;
    default: break;
    }
    return runs::AuthorisationState::Pending;
}

// Collects the options as they stand at the call. The range numbers are filled in even when all
// requests are wanted, so allNumbers has to be looked at first; blank boxes give 0.
runs::AuthorisationFilter bafporden::filter() const {
    runs::AuthorisationFilter f;
    f.cctabancar = account();
    f.state = state();
    f.ctiposolic = Opgtipsolic->value() == 2 ? QStringLiteral("T") : QStringLiteral("C");
    f.byBeneficiary = opgOrden->value() == 2;
    f.allNumbers = chkSolicitudes->isChecked();
    f.firstNumber = txtSoli_Inicial->value().trimmed().toLongLong();
    f.lastNumber = txtSoli_Final->value().trimmed().toLongLong();
    return f;
}

// Without an account it returns false before querying.
bool bafporden::readRows(Cursor* out) { return !account().isEmpty() && runs::RequestAuthorisation(db()).list(filter(), out); }

bool bafporden::run(const std::vector<int>& marked) {
    // The listed state sets the direction: authorised requests get denied, while denied and
    // pending ones get authorised. This flag picks the report's wording.
    const bool denying = state() == runs::AuthorisationState::Authorised;
    std::vector<qint64> numbers;
    for (int r : marked) numbers.push_back(rows().value(r, QStringLiteral("nnumdocume")).toInt());
    const runs::AuthorisationResult r =
        runs::RequestAuthorisation(db()).run(account(), state(), numbers, kScreen, [this](double p) { setProgress(p); });
    // A failed run leaves the list and its marks on screen and prints nothing.
    if (!r.ok) {
        Dialogs::current().message(QStringLiteral("El Proceso no fue realizado, ") + r.message, kMessage, Dialogs::Icon::Information);
        return false;
    }
    Dialogs::current().message(QStringLiteral("Proceso realizado satisfactoriamente"), kMessage, Dialogs::Icon::Information);
    // A successful run may still have something to say about requests it passed over; the notice
    // is shown only when there is one.
    if (!r.skippedNotice.isEmpty()) Dialogs::current().message(r.skippedNotice, kMessage, Dialogs::Icon::Information);
    Check1->setChecked(false);
    setProgress(0);
    // The rows changed, as the report prints them.
    Cursor printed;
    // Takes the list's own columns, so the values added by name below find their place.
    printed.reset(rows().columns());
    for (int row : marked) {
        const qint64 n = rows().value(row, QStringLiteral("nnumdocume")).toInt();
        // A marked request goes on the report only if the run says it changed: with 101, 102 and
        // 103 marked and 101 and 103 changed, two rows are printed.
        if (std::find(r.changed.begin(), r.changed.end(), n) == r.changed.end()) continue;
        std::vector<std::pair<QString, Value>> values;
        for (const QString& column : rows().columns()) values.emplace_back(column, rows().value(row, column));
        printed.appendNamed(values);
    }
    // The session cursor is replaced even when no row changed; the report itself is created only
    // when there are rows.
    session().cursor(QStringLiteral("curdetmovi_0106")) = printed;
    ReportVariables vars;
    vars.set(QStringLiteral("vlcc_titulo"), QStringLiteral("Informe de Cheques ") + (denying ? QStringLiteral("Denegados") : QStringLiteral("Autorizados")));
    vars.set(QStringLiteral("vlcc_msgtotal"), denying ? QStringLiteral("Total Denegado:") : QStringLiteral("Total Autorizado"));
    vars.set(QStringLiteral("vlcc_instbanc"), bankName());
    vars.set(QStringLiteral("vlcc_ctabanc"), account());
    if (!printed.isEmpty())
        if (auto report = Prints_Reportes::create(QStringLiteral("bareautsol"), kScreen, QStringLiteral("S"), printed, vars)) report->show(this);
    // Must stay after the report rows are built: marked holds positions in the old list, and a new
    // read could put other requests there.
    reload();
    return true;
}
