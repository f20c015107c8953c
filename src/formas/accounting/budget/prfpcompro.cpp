/*
 * Gathers the choices for the commitments report and prints it. load sets the dates and fills the
 * cost centres, the account controls follow the check box, and print turns the state of the
 * controls into one request for gatherCommitments, whose rows go to the report. byCentre decides
 * both whether the centre combo is seen and whether its value is meant as a filter, so load and
 * print must keep asking the same method.
 */
#include "prfpcompro.h"

#include "CommitmentsReport.h"
#include "clases/controls/PictureButton.h"
#include "clases/controls/botonimpresora.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/cuadrozoom.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txtfechas.h"
#include "clases/forms/FieldValid.h"
#include "clases/print/Prints_Reportes.h"
#include "clases/search/BUSQUEDAS.h"
#include "formas/accounting/reports/ReportPrint.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"
#include "services/Installation.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

prfpcompro::prfpcompro(QWidget* parent) : frmsimplenor(parent) {
    setObjectName(kScreen);
    auto* layout = new QVBoxLayout(this);
    auto* panel = new cuadrozoom(this);
    panel->setObjectName(QStringLiteral("Cuadrozoom1"));
    auto* grid = new QGridLayout(panel);
    chkemicuen = new checkboxqx(QStringLiteral("Por cuenta contable"), panel);
    chkemicuen->setObjectName(QStringLiteral("chkemicuen"));
    grid->addWidget(chkemicuen, 0, 1, 1, 2);
    // Puts a label in column 0 beside its control and returns it, so that the centre's label can
    // be kept and hidden together with its combo.
    const auto label = [&](const QString& text, QWidget* buddy, int row) {
        auto* l = new lbtetiquet(text, panel);
        l->setBuddy(buddy);
        grid->addWidget(l, row, 0);
        return l;
    };
    Txtcuecont1 = new txtcuecont(panel);
    Txtcuecont1->setObjectName(QStringLiteral("Txtcuecont1"));
    // The account box and its search button start disabled to match the unticked check box;
    // switchAccount changes them together from then on.
    Txtcuecont1->setEnabled(false);
    label(QStringLiteral("Cuenta:"), Txtcuecont1, 1);
    grid->addWidget(Txtcuecont1, 1, 1);
    Command2 = pictureButton(panel, QStringLiteral("Command2"), QStyle::SP_FileDialogContentsView, QStringLiteral("Buscar"));
    Command2->setEnabled(false);
    grid->addWidget(Command2, 1, 2);
    Txtfechas1 = new txtfechas(panel);
    Txtfechas1->setObjectName(QStringLiteral("Txtfechas1"));
    label(QStringLiteral("Desde:"), Txtfechas1, 2);
    grid->addWidget(Txtfechas1, 2, 1);
    Txtfechas2 = new txtfechas(panel);
    Txtfechas2->setObjectName(QStringLiteral("Txtfechas2"));
    label(QStringLiteral("hasta:"), Txtfechas2, 3);
    grid->addWidget(Txtfechas2, 3, 1);
    cmb_CentroCosto = new cmbingrsql(panel);
    cmb_CentroCosto->setObjectName(QStringLiteral("cmb_CentroCosto"));
    cmb_CentroCosto->setToolTip(QStringLiteral("Código de Centro de Costo, (toma en cuenta la moneda)"));
    cmb_CentroCosto->setMinimumWidth(200);
    lbtcentro = label(QStringLiteral("Centro de Costo:"), cmb_CentroCosto, 4);
    grid->addWidget(cmb_CentroCosto, 4, 1, 1, 2);
    grid->setColumnStretch(3, 1);
    layout->addWidget(panel);
    layout->addStretch(1);

    Botonimpresora1 = new botonimpresora(this);
    Botonimpresora1->setObjectName(QStringLiteral("Botonimpresora1"));
    auto* exit = new cmdsalirforma(this);
    exit->setObjectName(QStringLiteral("Cmdsalirforma1"));
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(Botonimpresora1);
    row->addWidget(exit);
    layout->addLayout(row);

    connect(chkemicuen, &checkboxqx::userChanged, this, [this] { switchAccount(); });
    connect(Command2, &QPushButton::clicked, this, [this] { searchAccount(); });
    connect(Botonimpresora1, &botonimpresora::allowedClick, this, [this] { print(); });
    // leaveAccount runs as the validation of the account box; its result is true in every case, so
    // a wrong account brings a message but does not hold the focus.
    installValid(Txtcuecont1, [this] { return leaveAccount(); });
}

bool prfpcompro::byCentre() const { return Installation::current().isClient({"0047"}); }

bool prfpcompro::load() {
    // Both ends of the range start at the program's current date, so an untouched form asks for
    // that single day.
    for (txtfechas* d : {Txtfechas1, Txtfechas2}) {
        d->setPromodifecha(true);
        d->inicializafecha(globals().vpbdfechahoy);
    }
    Cursor centres;
    if (!db().exec(QStringLiteral("SELECT ccodcentro, cdescentro FROM VR_modulos_ccostoxdepto WHERE cmodifpres = ?"
                                  " ORDER BY ccodcentro"),
                   {QStringLiteral("S")}, &centres)) {
        errorlog::recordLast(kScreen, db());
        Dialogs::current().message(QStringLiteral("Error al Cargar los centros de Costos"), QStringLiteral("Mensaje de error"),
                                   Dialogs::Icon::Stop);
        // A failed read does not stop the form from opening. The cursor is emptied so that the
        // loop below adds no centres from it.
        centres.clear();
    }
    const bool all = byCentre();
    // The entry for all centres goes in before the ones read, so it heads the list, and its bound
    // value is the one selected below.
    if (all) cmb_CentroCosto->addBoundItem(QStringLiteral("TODOS LOS CENTROS DE COSTO"), budget::kAllCentres);
    for (int r = 0; r < centres.rowCount(); ++r)
        cmb_CentroCosto->addBoundItem(centres.value(r, QStringLiteral("cdescentro")).toString(),
                                      centres.value(r, QStringLiteral("ccodcentro")));
    cmb_CentroCosto->setValue(budget::kAllCentres);
    // The combo is filled even where it stays hidden; only its visibility and the filter flag in
    // print depend on the installation.
    cmb_CentroCosto->setVisible(all);
    lbtcentro->setVisible(all);
    return true;
}

void prfpcompro::switchAccount() {
    const bool on = chkemicuen->isChecked();
    // Turning the choice off also empties the box, so an account typed earlier is not left behind,
    // out of use, for print to pass on.
    if (!on) Txtcuecont1->setValue(QString());
    Txtcuecont1->setEnabled(on);
    Command2->setEnabled(on);
}

bool prfpcompro::leaveAccount() {
    const QString account = Txtcuecont1->value().trimmed();
    // An empty box is accepted without a query, which lets the user leave it before choosing an
    // account.
    if (account.isEmpty()) return true;
    Cursor found;
    if (!db().exec(QStringLiteral("SELECT ccuentacon FROM cocatalogo WHERE ccuentacon = ?"), {account}, &found) ||
        found.isEmpty())
        Dialogs::current().message(QStringLiteral("La cuenta digitada no existe o no es del presupuesto"),
                                   QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Stop);
    return true;   // the account stays and the focus moves on
}

void prfpcompro::searchAccount() {
    BusquedaSpec spec;
    spec.prp_titbusqueda = QStringLiteral("Busqueda de Cuentas");
    // The join limits the search to accounts that have a budget row. Both tables have a ccuentacon
    // column, so the names below carry their table.
    spec.prp_nombtabla = QStringLiteral("cocatalogo JOIN copresup ON copresup.ccuentacon = cocatalogo.ccuentacon");
    spec.prp_tiposbusq = QStringLiteral("cocatalogo.ccuentacon,cocatalogo.cdescripci");
    spec.prp_encabezados = QStringLiteral("Cuenta,Descripción");
    spec.prp_anchos = QStringLiteral("150,450");
    spec.prp_columnas = 2;
    spec.prp_campollave = QStringLiteral("cocatalogo.ccuentacon");
    // A search closed without a choice gives no key, and the account already in the box stays.
    if (const auto key = BUSQUEDAS::pick(this, spec)) Txtcuecont1->setValue(key->toString().trimmed());
}

bool prfpcompro::print() {
    // The print right is checked before the data is read, so a user without it causes no report
    // query.
    if (!accountingreports::mayPrint(kScreen, kOption)) return false;
    budget::CommitmentsRequest r;
    r.from = Txtfechas1->date();
    r.to = Txtfechas2->date();
    r.byAccount = chkemicuen->isChecked();
    r.account = Txtcuecont1->value();
    // The flag goes with the centre because the combo has a value even when it is hidden; it tells
    // the request whether the user was offered the choice.
    r.centreFilter = byCentre();
    r.centre = cmb_CentroCosto->value().toString();
    const budget::CommitmentsResult got = budget::gatherCommitments(db(), r);
    if (got.kind != budget::CommitmentsResult::Kind::Rows) {
        // Only a failed read has a database error to record. A bad range or another outcome
        // without rows is shown to the user but not logged.
        if (got.kind == budget::CommitmentsResult::Kind::ReadFailed) errorlog::recordLast(kScreen, db());
        const bool range = got.kind == budget::CommitmentsResult::Kind::BadRange;
        Dialogs::current().message(got.message, range ? QStringLiteral("Mensaje") : QStringLiteral("Mensaje del sistema"),
                                   Dialogs::Icon::Stop);
        return false;
    }
    const auto report = Prints_Reportes::create(QStringLiteral("prrecompro"), kScreen, QStringLiteral("S"), got.rows);
    // A report that could not be created counts as not shown, and the null test keeps show from
    // being called on it.
    return report && report->show(this);
}
