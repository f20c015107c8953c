/*
 * Lets the user choose which accounts and which balance the chart listing shows, then prints it.
 * The constructor builds the controls and keeps the dependent ones in step, and init() declares
 * the public variables and sets the starting choices. On a print, input() gathers the controls
 * into a ChartListing::Input, ChartListing does the reading and filtering, and print() turns its
 * outcome into a message or a report. The balance title is not set by print(): it follows the
 * option group as the user changes it.
 */
#include "cofrcatalo.h"

#include "clases/controls/botonbuscacuenta.h"
#include "clases/controls/botonimpresora.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtcuecont.h"
#include "clases/forms/FieldPanel.h"
#include "clases/forms/PublicVariables.h"
#include "clases/forms/RunScreenLayout.h"
#include "clases/print/Prints_Reportes.h"
#include "formas/accounting/reports/ReportPrint.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"
#include "services/LedgerAccounts.h"

#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kScreen = QStringLiteral("cofrcatalo");
const QString kKind = QStringLiteral("vpbn_tipodocume");
const QString kTitle = QStringLiteral("vpbc_nombremov0103");
const QString kFrom = QStringLiteral("vpbn_tipodocu1_0103");
const QString kTo = QStringLiteral("vpbn_tipodocu2_0103");
const QString kCount = QStringLiteral("vpbn_sumaregist0103");
const QString kTotal = QStringLiteral("vpbn_totsaldos0103");

// The names are the keys by which the constructor fetches the controls. The order of the options
// of opgsaldos matters too: input() passes the chosen number on as the ChartListing kind, so the
// third, "Saldo Acumul.", has to stay at 3, kAccumulated.
const std::vector<Field>& fields() {
    static const std::vector<Field> list = {
        {.name = "txtcuenta1", .caption = "Cuenta Contable Inicial:", .kind = FieldKind::Account, .length = 35,
         .extra = "desc", .buttonName = "Botonbuscacuenta4", .descriptionName = "TxtDesCue1"},
        {.name = "txtcuenta2", .caption = "Cuenta Contable Final:", .kind = FieldKind::Account, .length = 35,
         .extra = "desc", .buttonName = "Botonbuscacuenta3", .descriptionName = "TxtDesCue2"},
        {.name = "opgsaldos", .caption = "Tipos de Saldos:", .kind = FieldKind::Option,
         .options = {"Saldo Anterior", "Saldo del Mes", "Saldo Acumul.", "Sin Saldo"}},
        {.name = "chksaldocero", .caption = "Mostrar saldos en 0", .kind = FieldKind::Check},
        {.name = "chkactivo", .caption = "Solo cuentas activas", .kind = FieldKind::Check},
        {.name = "chkmayornoac", .caption = "Cuentas de Mayor Activas", .kind = FieldKind::Check},
        {.name = "ckb_Ccosto", .caption = "Mostrar solo Centro de Costo", .kind = FieldKind::Check,
         .tip = "Solo saldrán las cuentas que participen en el centro de costo."},
    };
    return list;
}

}  // namespace

cofrcatalo::cofrcatalo(QWidget* parent) : frmsimplenor(parent) {
    setObjectName(kScreen);
    auto* top = new QWidget(this);
    m_fields = new FieldPanel(top, fields());
    txtcuenta1 = m_fields->get<txtcuecont>(QStringLiteral("txtcuenta1"));
    txtcuenta2 = m_fields->get<txtcuecont>(QStringLiteral("txtcuenta2"));
    opgsaldos = m_fields->get<optiongroupqx>(QStringLiteral("opgsaldos"));
    chksaldocero = m_fields->get<checkboxqx>(QStringLiteral("chksaldocero"));
    chkactivo = m_fields->get<checkboxqx>(QStringLiteral("chkactivo"));
    chkmayornoac = m_fields->get<checkboxqx>(QStringLiteral("chkmayornoac"));
    ckb_Ccosto = m_fields->get<checkboxqx>(QStringLiteral("ckb_Ccosto"));
    const char* options[] = {"opgSaldoAnter", "opgsaldomensu", "opgsaldoactua", "opgsinsaldo"};
    // Options are numbered from 1, hence i + 1: "opgsaldoactua", at index 2, names option 3.
    for (int i = 0; i < 4; ++i) opgsaldos->option(i + 1)->setObjectName(QString::fromLatin1(options[i]));
    // The range's ends may be parent accounts: the searches offer the whole chart.
    for (const char* name : {"Botonbuscacuenta4", "Botonbuscacuenta3"})
        findChild<botonbuscacuenta*>(QString::fromLatin1(name))->filtro_cuenta.clear();

    cmdaceptar = new botonimpresora(this);
    cmdaceptar->setObjectName(QStringLiteral("cmdaceptar"));
    run_screen::layOut(this, top, *m_fields, cmdaceptar);

    for (txtcuecont* box : {txtcuenta1, txtcuenta2})
        connect(box, &QLineEdit::editingFinished, this, [this, box] { checkAccount(box); });
    // print() publishes the kind but not its title, so without this connection the report would
    // keep the title declared in init().
    connect(opgsaldos, &optiongroupqx::userChanged, this,
            [this] { PublicVariables::set(kTitle, ChartListing::balanceTitle(opgsaldos->value())); });
    connect(chkmayornoac, &QAbstractButton::clicked, this, [this] {
        // The parent test needs the inactive accounts in the read to recognise a parent whose
        // sub-accounts are all inactive, and "only active" would drop them in the SELECT. It is
        // therefore cleared as well as disabled, since input() looks only at the check mark. The
        // second line flips the enabled state at each click, so it relies on chkactivo being
        // enabled while chkmayornoac is unchecked. The clicked signal does not fire on
        // setChecked(), so code that sets chkmayornoac must adjust chkactivo itself.
        chkactivo->setChecked(false);
        chkactivo->setEnabled(!chkactivo->isEnabled());
    });
    connect(cmdaceptar, &botonimpresora::allowedClick, this, [this] { print(); });
}

bool cofrcatalo::init() {
    // The kind and title declared here must match the option selected below, so that a print
    // without touching the group carries the right title.
    declarePublic(kKind, ChartListing::kAccumulated);
    declarePublic(kTitle, ChartListing::balanceTitle(ChartListing::kAccumulated));
    declarePublic(kFrom, QString());
    declarePublic(kTo, QString());
    declarePublic(kCount, 0);
    declarePublic(kTotal, 0);
    opgsaldos->setValue(ChartListing::kAccumulated);
    chksaldocero->setChecked(true);
    setFocusTo(txtcuenta1);
    // Both probes are made once per opening and kept; input() combines them for each print.
    prp_caltercuen = ChartListing::alternativeCodeAsked();
    prp_existefuncion = ChartListing::alternativeCodeOffered();
    return true;
}

// An account typed shows its description, or none when the chart lacks it: an end of the
// range need not be an account.
void cofrcatalo::checkAccount(txtcuecont* box) {
    auto* search = findChild<botonbuscacuenta*>(box == txtcuenta1 ? QStringLiteral("Botonbuscacuenta4")
                                                                   : QStringLiteral("Botonbuscacuenta3"));
    const QString account = box->value();
    // An emptied box clears its description without a lookup.
    if (search->objeto_descripcion)
        search->objeto_descripcion->setText(account.isEmpty() ? QString() : ledgeraccounts::accountDescription(account));
}

ChartListing::Input cofrcatalo::input() const {
    ChartListing::Input in;
    in.kind = opgsaldos->value();
    in.from = txtcuenta1->value();
    in.to = txtcuenta2->value();
    in.showZero = chksaldocero->isChecked();
    in.activeOnly = chkactivo->isChecked();
    in.costCentresOnly = ckb_Ccosto->isChecked();
    in.activeParents = chkmayornoac->isChecked();
    // The parameter may ask for the alternative code on a server that lacks the function.
    // Requiring both keeps such a listing on the normal codes instead of ending in CodeFailed.
    in.alternativeCode = prp_caltercuen && prp_existefuncion;
    return in;
}

bool cofrcatalo::print() {
    // The print right comes before anything else, so a refusal leaves the public variables and the
    // session cursor untouched.
    if (!accountingreports::mayPrint(kScreen, kOption)) return false;
    const ChartListing::Input in = input();
    PublicVariables::set(kCount, 0);
    PublicVariables::set(kKind, in.kind);
    PublicVariables::set(kFrom, in.from);
    PublicVariables::set(kTo, in.to);
    ChartListing::Result r = ChartListing(db()).run(in);
    // Stored before the outcome is examined: after a failure or an empty listing the session
    // cursor holds no rows from an earlier print.
    session().cursor(kCursor) = r.rows;
    switch (r.outcome) {
    case ChartListing::Outcome::ReadFailed:
        errorlog::record(kScreen, r.statement, r.error);
        Dialogs::current().message(QStringLiteral("Error al seleccionar los datos del catalogo"), QStringLiteral("Mensaje de error"),
                                   Dialogs::Icon::Exclamation);
        return false;
    case ChartListing::Outcome::CodeFailed:
        // For this outcome the statement is the name of the server function, not the SELECT.
        errorlog::record(kScreen, r.statement, r.error);
        Dialogs::current().message(QStringLiteral("Se produjo una inconsistencia al seleccionar los datos consultados"),
                                   QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Exclamation);
        return false;
    case ChartListing::Outcome::Empty:
        Dialogs::current().message(QStringLiteral("No existen datos para poder generar el reporte, favor verificar"),
                                   QStringLiteral("Validando..."), Dialogs::Icon::Information);
        return false;
    case ChartListing::Outcome::Ready:
        break;
    }
    // The layout follows the kind in `in`, the same one the rows were built with, so a listing
    // without balances gets corecatacn.
    const auto report = Prints_Reportes::create(ChartListing::layoutFor(in.kind), kScreen, QStringLiteral("S"), r.rows,
                                                accountingreports::publicValues({kKind, kTitle, kFrom, kTo, kCount, kTotal}));
    return report && report->show(this);
}
