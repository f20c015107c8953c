// The accounting parameters screen: the five pages and their controls.
#include "cofparamet.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Builds the controls of the five tab pages and hands each page back as a parentless widget, which
// the caller must place under a parent that will own it. Controls the rest of the class works with
// are kept in its fields, while frames and plain captions mostly live only in the widget tree.
// Account boxes come from addAccount, which collects them in m_accounts together with the rule
// that checkAccount and searchAccount apply later. No builder touches the database: the month
// lists get fixed entries here, the other lists stay empty. buildFiscalPage lays out every account
// collected so far, so it must run before buildEstimationPage.
const QString kAmountMask = QStringLiteral("999,999,999,999.99");
// The position decides the stored code: the month lists in buildFiscalPage bind entry i to i + 1,
// so Enero is "01" and the thirteenth entry is "13". Inserting or reordering names would shift the
// codes, and the loop there counts to 13 and must match this table.
const char* const kMonths[] = {"Enero",  "Febrero", "Marzo",     "Abril",   "Mayo",      "Junio",  "Julio",
                               "Agosto", "Setiembre", "Octubre", "Noviembre", "Diciembre", "Mes 13"};

// Returns the same pointer with its own type, so a control can be created, named and assigned in
// one expression. The names are read as Latin-1, so keep them plain ASCII.
template <class T>
T* named(T* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Room for `chars` digits, the frame and the cursor.
int charsWidth(const QWidget* w, int chars) { return w->fontMetrics().horizontalAdvance(QString(chars, u'9')) + 16; }

}  // namespace

// The group boxes with the masks, currencies and entry types form the left column and the switches
// form the right one. All controls are built whatever the installation uses, so the fields set
// here are not null once this has run.
QWidget* cofparamet::buildGeneralPage() {
    auto* page = named(new QWidget, "pagGenerales");
    // The parent is passed in because some labels belong to a group box and others directly to the
    // page.
    auto label = [](const QString& text, QWidget* parent) { return new lbtetiquet(text, parent); };

    // Masks.
    auto* masks = named(new QGroupBox(QStringLiteral("Máscaras"), page), "fraMascaras");
    // The warning's two sentences on two lines of their own, not word-wrapped: a wrapped
    // label inside the tab page may be given less height than its lines need, which cut
    // off its accents and its second line.
    auto* warning = named(label(QStringLiteral("Asegúrese de establecer una máscara adecuada para cada concepto.\n"
                                               "En general, una vez ingresadas no podrán ser modificadas"),
                                masks),
                          "lbtadvertencia");
    // The length limits (35, 30 and 20 characters) differ per mask and exceed the 16 digits the
    // boxes are wide, so a long mask may not be visible in full. What the masks may contain is
    // checked by validMascaraContable, validMascaraMonto and validMascaraPorcentaje, not here.
    txtcmascaraco = named(new txttexcarc(masks), "txtcmascaraco");
    txtcmascaraco->setMaxLength(35);
    txtcmascaramo = named(new txttexcarc(masks), "txtcmascaramo");
    txtcmascaramo->setMaxLength(30);
    txtcmascarapo = named(new txttexcarc(masks), "txtcmascarapo");
    txtcmascarapo->setMaxLength(20);
    for (txttexcarc* b : {txtcmascaraco, txtcmascaramo, txtcmascarapo}) b->setFixedWidth(charsWidth(b, 16));
    auto* mg = new QGridLayout(masks);
    mg->addWidget(warning, 0, 0, 1, 3);
    // The table copies the three box pointers, so it has to come after the boxes are created;
    // built earlier it would hold nulls. Captions are narrow literals and go through fromUtf8 so
    // that accented letters survive.
    const struct { const char* name; const char* caption; txttexcarc* box; const char* example; } maskRows[] = {
        {"lbtcontable", "Contable:", txtcmascaraco, "Ejemplo: 9-999-99-99 para: 1-111-55-11"},
        {"lbtmoneda", "Moneda:", txtcmascaramo, "Ejemplo: 99,999,999.99"},
        {"lbtporcentaje", "Porcentaje:", txtcmascarapo, "Ejemplo: 999.99"},
    };
    // Row 0 holds the warning across all three columns, so the masks take rows 1 to 3.
    int row = 1;
    for (const auto& m : maskRows) {
        mg->addWidget(named(label(QString::fromUtf8(m.caption), masks), m.name), row, 0);
        mg->addWidget(m.box, row, 1);
        mg->addWidget(label(QString::fromUtf8(m.example), masks), row, 2);
        ++row;
    }
    mg->setColumnStretch(2, 1);

    // Currencies.
    auto* currencies = named(new QGroupBox(QStringLiteral(" Monedas "), page), "fraMonedas");
    // Both lists are created without entries; a currency can only be shown once something has
    // filled them.
    cmbcmonelocal = named(new cmbingrsql(currencies), "cmbcmonelocal");
    cmbcmonerefer = named(new cmbingrsql(currencies), "cmbcmonerefer");
    auto* cg = new QGridLayout(currencies);
    cg->addWidget(named(label(QStringLiteral("Moneda local por defecto"), currencies), "lbtcmonelocal"), 0, 0);
    cg->addWidget(cmbcmonelocal, 0, 1);
    cg->addWidget(named(label(QStringLiteral("Moneda para referencia internacional"), currencies), "lbtcmonerefer"), 1, 0);
    cg->addWidget(cmbcmonerefer, 1, 1);
    cg->setColumnStretch(1, 1);

    // Deferred expenses.
    auto* deferred = named(new QGroupBox(QStringLiteral(" De gastos diferidos "), page), "fraGastosDif");
    // This switch has no column of its own in the row, so its state cannot be bound like that of
    // the other check boxes; the entry type and the closing date below it belong to the same
    // sub-module.
    chkgastosdif = named(new checkboxqx(QStringLiteral("Utiliza sub núcleo de gastos diferidos"), deferred), "chkgastosdif");
    cmbctipasigas = named(new cmbingrsql(deferred), "cmbctipasigas");
    txtdfecciegas = named(new txtfechas(deferred), "txtdfecciegas");
    txtdfecciegas->setFixedWidth(charsWidth(txtdfecciegas, 11));
    auto* dg = new QGridLayout(deferred);
    dg->addWidget(chkgastosdif, 0, 0, 1, 2);
    dg->addWidget(label(QStringLiteral("Tipo de asiento:"), deferred), 1, 0);
    dg->addWidget(cmbctipasigas, 1, 1);
    dg->addWidget(label(QStringLiteral("Cierre al:"), deferred), 2, 0);
    dg->addWidget(txtdfecciegas, 2, 1, Qt::AlignLeft);
    dg->setColumnStretch(1, 1);

    // Summaries.
    auto* summary = named(new QGroupBox(QStringLiteral("Resumen de Asientos"), page), "fraResumen");
    cmbctipresumen = named(new cmbingrsql(summary), "cmbctipresumen");
    // The same tip goes on the caption and on the list, so it appears whichever of the two the
    // pointer rests on.
    const QString summaryTip =
        QStringLiteral("Corresponde al Tipo de Asiento sobre el que se generan los Resumenes de Asientos Historicos");
    auto* summaryLabel = named(label(QStringLiteral("Tipo de asiento:"), summary), "lbtctipresumen");
    summaryLabel->setToolTip(summaryTip);
    cmbctipresumen->setToolTip(summaryTip);
    auto* sg = new QHBoxLayout(summary);
    sg->addWidget(summaryLabel);
    sg->addWidget(cmbctipresumen, 1);

    // Period kind and liquidity reserve.
    auto* periods = named(new QGroupBox(QStringLiteral("Períodos de Cierre"), page), "fraPeriodos");
    // The options are added in the order of PeriodKind: Mensual is 1 and DefinidoPorUsuario is 2.
    // The column stores that number, so swapping the two lines would change the meaning of rows
    // already saved.
    optntipoperio = named(new optiongroupqx(periods, Qt::Horizontal), "optntipoperio");
    optntipoperio->addOption(QStringLiteral("Mensual"));
    optntipoperio->addOption(QStringLiteral("Definido por el usuario"));
    (new QVBoxLayout(periods))->addWidget(optntipoperio);
    auto* reserve = named(new QGroupBox(QStringLiteral("Reserva de Liquidez"), page), "fraReserva");
    // Same rule as for the period kind, with ReserveKind: the monthly percentage is 1 and the
    // percentage by range of days is 2, so the order of these calls must follow the enum.
    optntiporeser = named(new optiongroupqx(reserve, Qt::Horizontal), "optntiporeser");
    optntiporeser->addOption(QStringLiteral("Porcentaje Mensual"));
    optntiporeser->addOption(QStringLiteral("Porcentaje por Rango de Días"));
    (new QVBoxLayout(reserve))->addWidget(optntiporeser);

    txtdfechpreli = named(new txtfechas(page), "txtdfechpreli");
    txtdfechpreli->setFixedWidth(charsWidth(txtdfechpreli, 11));
    auto* preliminary = new QHBoxLayout;
    preliminary->addWidget(named(label(QStringLiteral("Fecha de la Ultima Aplicación Preliminar:"), page), "lbtdfechpreli"));
    preliminary->addWidget(txtdfechpreli);
    preliminary->addStretch(1);

    // The column layout has no parent until the page layout adopts it further down. The closing
    // stretch takes the spare height, so the group boxes stay packed at the top instead of being
    // pulled apart.
    auto* left = new QVBoxLayout;
    left->addWidget(masks);
    left->addWidget(currencies);
    left->addWidget(deferred);
    left->addWidget(summary);
    left->addWidget(periods);
    left->addWidget(reserve);
    left->addLayout(preliminary);
    left->addStretch(1);

    // The switches.
    auto check = [page](const char* name, const char* caption) {
        // The page is captured by value, as a pointer, and becomes the parent of each switch. The
        // name passed in should repeat the field it is assigned to, since nothing ties the two
        // together except this convention.
        return named(new checkboxqx(QString::fromUtf8(caption), page), name);
    };
    chkcactivafec = check("chkcactivafec", "Modificar fecha de los asientos manualmente");
    chkcmodctacon = check("chkcmodctacon", "Núcleos auxiliares pueden modificar cuentas contables");
    chkcmoddescta = check("chkcmoddescta", "Modifica descripción de cuentas contables");
    chkcciepremes = check("chkcciepremes", "El cierre de presupuesto se realiza mensualmente");
    chkcutiasifor = check("chkcutiasifor", "Utiliza tipos de asientos foráneos en el editor");
    chkctraprepro = check("chkctraprepro", "Trasladar presupuesto proyectado en el cierre anual");
    // The caption is worded the opposite way to the stored value: a tick is saved as "N". Code
    // that reads or writes this box must invert it, unlike the plain flags around it.
    chkcblockpres = check("chkcblockpres", "Bloquear el presupuesto");
    chkcblockpres->setToolTip(QStringLiteral(
        "Al marcar esta opción sólo se permite modifcar el presupuesto mediante transferencias de partidas."));
    chkcciemonext = check("chkcciemonext", "Emitir Estados Financieros en Moneda Internacional");
    chkcordpartac = check("chkcordpartac", "Ordenar Por Partidas(Editor de Asientos)");
    chkcvalinclct = check("chkcvalinclct", "Permite incluir grupos de cuentas en los Estados Financieros");
    chkcvalinclct->setToolTip(QStringLiteral("Aplica sólo para los reportes del módulo de información gerencial"));
    chkcincsabres = check("chkcincsabres", "Toma en cuenta los días sábado para la reserva de liquidez");
    chkcincdomres = check("chkcincdomres", "Toma en cuenta los días domingo para la reserva de liquidez");
    // One switch for both weekend days, next to the two that treat Saturday and Sunday separately.
    // All three are built here, each standing for its own column, so a change to one does not
    // carry over to the others.
    chkcincfonres = check("chkcincfonres", "Tomar en cuenta los días sábado y domingos para la reserva de liquidez");
    chkcincferres = check("chkcincferres", "Toma en cuenta los días feriados para la reserva de liquidez");
    chkcusaconpar = check("chkcusaconpar", "Utiliza contabilidad paralela");
    // Created between chkcusaconpar and chkcactrlpres because Qt moves the focus in creation order
    // by default; this way the Tab key follows what the user sees on the page.
    txtcnomdbparl = named(new txttexcarc(page), "txtcnomdbparl");
    txtcnomdbparl->setMaxLength(20);
    lbtcnomdbparl = named(label(QStringLiteral("Nombre Base de Datos Paralela"), page), "lbtcnomdbparl");
    chkcactrlpres = check("chkcactrlpres", "Habilitar control de presupuesto en firme");
    chkcactrlpres->setToolTip(QStringLiteral(
        "IMPORTANTE:No funciona si opera en periodo fiscal diferente, Realiza la revisión del monto en la "
        "transacción, para que no sobrepase el monto autorizado en el presupuesto y asi evitar sobregiros al "
        "presupuesto."));
    chkcimportasi = check("chkcimportasi", "No muestra la opción de importar el asiento");
    chkcaltercuen = check("chkcaltercuen", "Agrega punto y quita guiones a la cuenta contable en reportes");
    chkcIsrDifCam = check("chkcIsrDifCam", "Habilitar lógica de ISR diferencial cambiario");
    chkcresliqmul = check("chkcresliqmul", "Maneja reserva de liquidez multimoneda ");
    chkcnofechsup = check("chkcnofechsup", "No permite ingresar asientos contables con fecha mayor a la del sistema");

    auto* right = new QVBoxLayout;
    right->setSpacing(3);
    // The order of this list is the order on screen. It stops at chkcusaconpar so that the name of
    // the parallel database can follow directly below the switch it depends on; the remaining
    // switches are added after that row.
    for (checkboxqx* b : {chkcactivafec, chkcmodctacon, chkcmoddescta, chkcciepremes, chkcutiasifor, chkctraprepro,
                          chkcblockpres, chkcciemonext, chkcordpartac, chkcvalinclct, chkcincsabres, chkcincdomres,
                          chkcincfonres, chkcincferres, chkcusaconpar})
        right->addWidget(b);
    auto* parallel = new QHBoxLayout;
    // The left margin of 20 pixels indents the row, which shows that the database name belongs to
    // the switch above it.
    parallel->setContentsMargins(20, 0, 0, 0);
    parallel->addWidget(lbtcnomdbparl);
    parallel->addWidget(txtcnomdbparl, 1);
    right->addLayout(parallel);
    for (checkboxqx* b : {chkcactrlpres, chkcimportasi, chkcaltercuen, chkcIsrDifCam, chkcresliqmul, chkcnofechsup})
        right->addWidget(b);
    right->addStretch(1);

    // Both columns get the same stretch factor, so they share the width evenly. Installing the
    // layout on the page also gives the left and right layouts their owner.
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left, 1);
    layout->addSpacing(8);
    layout->addLayout(right, 1);
    return page;
}

// Creates the four controls of one account and stores them with the look-up rule. Object names
// come from the column: ccuentauti gives lbtccuentauti, txtccuentauti, cmdccuentauti and
// txtdesccuentauti. The controls have no parent yet; the calling page must set one, because
// m_accounts owns only the AccountField and not its widgets. The returned pointer stays valid when
// the vector grows, since each field lives on the heap. Adding a column twice would leave the
// second entry unreachable through account().
cofparamet::AccountField* cofparamet::addAccount(const QString& column, const QString& caption,
                                                  const QString& filter, const QString& lookupFailed,
                                                  const QString& notFound, const QString& title) {
    auto f = std::make_unique<AccountField>();
    f->column = column;
    f->caption = new lbtetiquet(caption);
    f->caption->setObjectName(QStringLiteral("lbt") + column);
    f->box = new txtcuecont;
    f->box->setObjectName(QStringLiteral("txt") + column);
    f->box->setMinimumWidth(charsWidth(f->box, 18));
    f->search = new QPushButton(QStringLiteral("..."));
    f->search->setObjectName(QStringLiteral("cmd") + column);
    f->search->setToolTip(QStringLiteral("Buscar Cuenta Contable"));
    // Inside a dialog a push button is auto-default, so pressing Enter in a nearby box could open
    // the account search.
    f->search->setAutoDefault(false);
    f->search->setFixedWidth(f->search->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 20);
    f->description = new txttexcarc;
    f->description->setObjectName(QStringLiteral("txtdes") + column);
    // The description is only ever the result of a look-up: checkAccount fills or empties it.
    // Read-only and without focus, it cannot be typed into and the Tab key passes over it.
    f->description->setReadOnly(true);
    f->description->setFocusPolicy(Qt::NoFocus);
    f->filter = filter;
    f->lookupFailed = lookupFailed;
    f->notFound = notFound;
    f->title = title;
    // The move leaves f empty, so the pointer to return has to be taken from the vector's last
    // element.
    m_accounts.push_back(std::move(f));
    return m_accounts.back().get();
}

// Scans the few entries in the order they were added and compares the column name exactly, case
// included. The result is nullptr for a column that no page has added, for example cctagasest
// before buildEstimationPage has run, so a caller must be sure the page exists or test for null.
cofparamet::AccountField* cofparamet::account(const QString& column) const {
    for (const auto& f : m_accounts)
        if (f->column == column) return f.get();
    return nullptr;
}

// Places the accounts above, and the accounting period beside the tax salaries below. It adds five
// accounts to m_accounts and should run once per screen, because a second run would add them
// again.
QWidget* cofparamet::buildFiscalPage() {
    auto* page = named(new QWidget, "pagFiscales");
    auto label = [](const QString& text, QWidget* parent, const char* name) {
        return named(new lbtetiquet(text, parent), name);
    };

    // The accounts.
    auto* accounts = named(new QGroupBox(QStringLiteral("  Sobre Cuentas Contables  "), page), "fraCuentas");
    cmbcrangopyga = named(new cmbingrsql(accounts), "cmbcrangopyga");
    cmbcrangopyga->setFixedWidth(charsWidth(cmbcrangopyga, 6) + 20);
    txtdescrango = named(new txttexcarc(accounts), "txtdescrango");
    txtdescrango->setReadOnly(true);
    txtdescrango->setFocusPolicy(Qt::NoFocus);
    const QString selectFailed = QStringLiteral("Error al seleccionar la cuenta del catalogo");
    const QString inconsistency = QStringLiteral("Se produjo una inconsistencia al seleccionar la cuenta del catalogo");
    const QString missing = QStringLiteral("Cuenta contable registrada no existe");
    const QString errorTitle = QStringLiteral("Mensaje de error");
    // The base condition of the five accounts on this page. checkAccount appends the filter after
    // AND, so ccuentauti is looked up with ccuentacon = ? AND cauxiliarc = 'S' AND
    // SUBSTR(crangocont, 1, 1) IN ('P', 'C'). No parentheses are added around it, so a filter with
    // OR at its top level must bring its own. searchAccount passes the same text to the search
    // window, which keeps both ways of choosing an account on one rule.
    const QString posting = QStringLiteral("cauxiliarc = 'S'");
    addAccount(QStringLiteral("ccuentauti"), QStringLiteral("Utilidades por Distribuir"),
               posting + QStringLiteral(" AND SUBSTR(crangocont, 1, 1) IN ('P', 'C')"), selectFailed, missing,
               errorTitle);
    // Accepts only accounts whose range begins with 'U'. An existing account of another range is
    // therefore reported as not found, which is why this message also mentions the kind of
    // account.
    addAccount(QStringLiteral("ccuentapyg"), QStringLiteral("Cuenta utilidad del período"),
               posting + QStringLiteral(" AND SUBSTR(crangocont, 1, 1) = 'U'"), selectFailed,
               QStringLiteral("Cuenta contable registrada no existe o no es de utilidad."), errorTitle);
    addAccount(QStringLiteral("cctaresliq"), QStringLiteral("Cuenta de reserva de liquidez"), posting, selectFailed,
               missing, errorTitle);
    addAccount(QStringLiteral("cctaincobr"), QStringLiteral("Cuenta de reserva de incobrables"), posting,
               inconsistency, missing, QStringLiteral("Mensaje de inconsistencia"));
    // Built on every installation, whatever prp_lctadisexc says, so account("cctadisexc") finds a
    // field even where the column is not in use.
    addAccount(QStringLiteral("cctadisexc"), QStringLiteral("Cuenta de cambio del excedente"), posting, inconsistency,
               missing, QStringLiteral("Mensaje de inconsistencia"));
    cmbctipasient = named(new cmbingrsql(accounts), "cmbctipasient");

    auto* ag = new QGridLayout(accounts);
    ag->addWidget(label(QStringLiteral("Rango cuenta de Utilidad"), accounts, "lbtcrangopyga"), 0, 0);
    ag->addWidget(cmbcrangopyga, 0, 1, Qt::AlignLeft);
    ag->addWidget(txtdescrango, 0, 2, 1, 2);
    // Row 0 holds the profit range. The five accounts take rows 1 to 5, which leaves row 6 for the
    // closing entry type after the loop; the counter lets accounts be added without renumbering.
    int row = 1;
    // Takes everything in m_accounts, not a list of its own. If the estimation accounts were
    // already there, this loop would move them onto this page as well, so the estimation page has
    // to be built afterwards.
    for (const auto& f : m_accounts) {
        // The list type is spelled out because the four pointers have different classes and a
        // plain braced list could not settle on a common one.
        for (QWidget* w : std::initializer_list<QWidget*>{f->caption, f->box, f->search, f->description})
            w->setParent(accounts);
        ag->addWidget(f->caption, row, 0);
        ag->addWidget(f->box, row, 1);
        ag->addWidget(f->search, row, 2);
        ag->addWidget(f->description, row, 3);
        ++row;
    }
    ag->addWidget(label(QStringLiteral("Tipo Asiento Cierre Fiscal"), accounts, "lbtctipasient"), row, 0);
    ag->addWidget(cmbctipasient, row, 1, 1, 3);
    ag->setColumnStretch(3, 1);

    // The fiscal period.
    auto* period = named(new QGroupBox(QStringLiteral("  Período Contable  "), page), "fraPeriodo");
    auto year = [period](const char* name) {
        auto* s = named(new QSpinBox(period), name);
        // QSpinBox moves a value outside the range to the nearest end, so a row with year 0 would
        // show 2000. The box alone then cannot tell a missing year from the year 2000.
        s->setRange(2000, 9000);
        s->setFixedWidth(charsWidth(s, 6) + 20);
        return s;
    };
    spnciniperiod = year("spnciniperiod");
    spncfinperiod = year("spncfinperiod");
    // Each list shows the month name and binds a two-digit text, padded with a zero: i = 0 gives
    // "01", i = 8 gives "09" and i = 12 gives "13". A value from the row must have the same
    // two-digit form to match an entry.
    auto month = [period](const char* name) {
        auto* m = named(new cmbingrsql(period), name);
        for (int i = 0; i < 13; ++i)
            m->addBoundItem(QString::fromUtf8(kMonths[i]), QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        // Leaves no month chosen, so the list does not suggest Enero before the row has been
        // shown.
        m->setCurrentIndex(-1);
        return m;
    };
    cmbcmescierre = month("cmbcmescierre");
    cmbcmesconact = month("cmbcmesconact");
    cmbcmespresup = month("cmbcmespresup");
    auto* pg = new QGridLayout(period);
    pg->addWidget(label(QStringLiteral("Año Inicio del período:"), period, "lbtciniperiod"), 0, 0);
    pg->addWidget(spnciniperiod, 0, 1, Qt::AlignLeft);
    pg->addWidget(label(QStringLiteral("Año fin del período:"), period, "lbtcfinperiod"), 1, 0);
    pg->addWidget(spncfinperiod, 1, 1, Qt::AlignLeft);
    pg->addWidget(label(QStringLiteral("Mes de cierre fiscal:"), period, "lbtcmescierre"), 2, 0);
    pg->addWidget(cmbcmescierre, 2, 1);
    pg->addWidget(label(QStringLiteral("Mes Contable Actual:"), period, "lbtcmesconact"), 3, 0);
    pg->addWidget(cmbcmesconact, 3, 1);
    pg->addWidget(label(QStringLiteral("Mes Actual de Presupuesto:"), period, "lbtcmespresup"), 4, 0);
    pg->addWidget(cmbcmespresup, 4, 1);
    pg->setColumnStretch(1, 1);
    pg->setRowStretch(5, 1);

    // Taxes and salaries.
    fraFiscales = named(new QGroupBox(QStringLiteral("Fiscales"), page), "fraFiscales");
    // The mask has twelve whole digits and two decimals. writeBaseSalaryLog rounds to the same two
    // decimals before it compares the old and new salary, so a mask with more decimals would let
    // the user make changes that the log ignores.
    txtnSalBaseRF = named(new txtdetalle(kAmountMask, fraFiscales), "txtnSalBaseRF");
    txtnSalBaseRF->setToolTip(QStringLiteral(
        "Este monto debe actualizarse cada año. Se utiliza en el cálculo de intereses de los ahorros y de los "
        "excedentes para calcular el impuesto de renta correspondiente."));
    txtnSalMiniLU = named(new txtdetalle(kAmountMask, fraFiscales), "txtnSalMiniLU");
    // Twenty digits of room for a mask of eighteen characters, separators included.
    for (txtdetalle* b : {txtnSalBaseRF, txtnSalMiniLU}) b->setFixedWidth(charsWidth(b, 20));
    lbtnSalBaseRF = label(QStringLiteral("Salario Base"), fraFiscales, "lbtnSalBaseRF");
    // One caption split over two labels, stacked without spacing so they read as a single text
    // beside txtnSalMiniLU. Anything that hides or shows that box has to treat both labels alike.
    lbtsalariono = label(QStringLiteral("Salario no"), fraFiscales, "lbtsalariono");
    lbtdeducible = label(QStringLiteral("deducible"), fraFiscales, "lbtdeducible");
    auto* fg = new QGridLayout(fraFiscales);
    fg->addWidget(lbtnSalBaseRF, 0, 0);
    fg->addWidget(txtnSalBaseRF, 0, 1, Qt::AlignLeft);
    auto* twoLines = new QVBoxLayout;
    twoLines->setSpacing(0);
    twoLines->addWidget(lbtsalariono);
    twoLines->addWidget(lbtdeducible);
    fg->addLayout(twoLines, 1, 0);
    fg->addWidget(txtnSalMiniLU, 1, 1, Qt::AlignLeft);
    fg->setColumnStretch(1, 1);
    fg->setRowStretch(2, 1);

    auto* lower = new QHBoxLayout;
    lower->addWidget(period, 1);
    lower->addWidget(fraFiscales, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(accounts);
    layout->addLayout(lower);
    layout->addStretch(1);
    return page;
}

// Builds four rows of name and position. The fields are arrays counted from 0 while the object
// names count from 1, so txtcoencabez[0] is named txtcoencabez1. The loop limit must equal the
// array size declared in the class.
QWidget* cofparamet::buildSignaturesPage() {
    auto* page = named(new QWidget, "pagFirmas");
    auto* frame = named(new QGroupBox(QStringLiteral("Personas autorizadas para firmar documentos contables"), page),
                        "fraFirmas");
    auto* grid = new QGridLayout(frame);
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::number(i + 1);
        auto* name = new lbtetiquet(QStringLiteral("Nombre"), frame);
        name->setObjectName(QStringLiteral("lbtnombre") + n);
        auto* position = new lbtetiquet(QStringLiteral("Cargo"), frame);
        position->setObjectName(QStringLiteral("lbtcargo") + n);
        txtcoencabez[i] = new txttexcarc(frame);
        txtcoencabez[i]->setObjectName(QStringLiteral("txtcoencabez") + n);
        txtcodetalle[i] = new txttexcarc(frame);
        txtcodetalle[i]->setObjectName(QStringLiteral("txtcodetalle") + n);
        for (txttexcarc* b : {txtcoencabez[i], txtcodetalle[i]}) {
            b->setMaxLength(30);
            // Measured with the letter N rather than a digit, because names and positions are
            // letters, often capitals, and a width based on digits could be too small for 30 of
            // them.
            b->setMinimumWidth(b->fontMetrics().horizontalAdvance(QString(30, u'N')) + 16);
        }
        grid->addWidget(name, i, 0);
        grid->addWidget(txtcoencabez[i], i, 1);
        grid->addWidget(position, i, 2);
        grid->addWidget(txtcodetalle[i], i, 3);
    }
    grid->setColumnMinimumWidth(2, 60);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(frame);
    layout->addStretch(1);
    return page;
}

// The date stands apart from the credit card entry type below it, which only some clients use. The
// captions of that second part are kept in fields next to its list so that all three can be shown
// or hidden together.
QWidget* cofparamet::buildOnlinePage() {
    auto* page = named(new QWidget, "pagTransacciones");
    auto* frame = named(new QGroupBox(QStringLiteral("Transacciones en LÍnea"), page), "fraTransacciones");
    txtdfechatran = named(new txtfechas(frame), "txtdfechatran");
    txtdfechatran->setFixedWidth(charsWidth(txtdfechatran, 11));
    auto* note = named(new QLabel(QStringLiteral("Esta fecha es utilizada por proyectos que se ejecutan vía web fuera "
                                                 "de la aplicación; debe establecerse únicamente para las tareas de "
                                                 "esos proyectos."),
                                  frame),
                       "lbtnotatran");
    note->setWordWrap(true);
    lbtintegracion = named(new lbtetiquet(QStringLiteral("Asiento para integración en línea de tarjeta de crédito"), frame),
                           "lbtintegracion");
    lbtctipasietr = named(new lbtetiquet(QStringLiteral("Tipo asiento"), frame), "lbtctipasietr");
    cmbctipasietr = named(new cmbingrsql(frame), "cmbctipasietr");
    // The list sits left-aligned in its cell, so it does not grow with the column; the minimum
    // width keeps entry descriptions legible even while the list is still empty.
    cmbctipasietr->setMinimumWidth(charsWidth(cmbctipasietr, 30));
    auto* grid = new QGridLayout(frame);
    grid->addWidget(named(new lbtetiquet(QStringLiteral("Fecha para transacciones en línea:"), frame), "lbtdfechatran"),
                    0, 0);
    grid->addWidget(txtdfechatran, 0, 1, Qt::AlignLeft);
    grid->addWidget(note, 1, 0, 1, 3);
    grid->addWidget(lbtintegracion, 2, 0, 1, 3);
    grid->addWidget(lbtctipasietr, 3, 0);
    grid->addWidget(cmbctipasietr, 3, 1, Qt::AlignLeft);
    // The empty third column takes the spare width, which keeps each caption close to its control.
    grid->setColumnStretch(2, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(frame);
    layout->addStretch(1);
    return page;
}

// Adds its two accounts after those of the fiscal page and lays out only these, through the
// pointers addAccount returns; a loop over m_accounts would pull the fiscal accounts over here
// too.
QWidget* cofparamet::buildEstimationPage() {
    auto* page = named(new QWidget, "pagEstimacion");
    const QString failed = QStringLiteral("Error al seleccionar la cuenta del catalogo");
    const QString missing = QStringLiteral("Cuenta contable registrada no existe");
    const QString title = QStringLiteral("Mensaje de error");
    // The empty filter means any account of the catalogue is accepted: checkAccount then adds no
    // condition beyond the code itself. The same holds for the second account below.
    AccountField* expense = addAccount(QStringLiteral("cctagasest"), QStringLiteral("Gastos de la Estimación"), {},
                                       failed, missing, title);
    AccountField* estimate = addAccount(QStringLiteral("cctaestima"), QStringLiteral("Estimación"), {}, failed,
                                        missing, title);
    // The mask has room for two whole digits and two decimals, so 99.99 is the largest percentage
    // it can express.
    txtnporceesti = named(new txtdetalle(QStringLiteral("99.99"), page), "txtnporceesti");
    txtnporceesti->setFixedWidth(charsWidth(txtnporceesti, 7));
    auto* grid = new QGridLayout;
    int row = 0;
    for (AccountField* f : {expense, estimate}) {
        for (QWidget* w : std::initializer_list<QWidget*>{f->caption, f->box, f->search, f->description})
            w->setParent(page);
        grid->addWidget(f->caption, row, 0);
        grid->addWidget(f->box, row, 1);
        grid->addWidget(f->search, row, 2);
        grid->addWidget(f->description, row, 3);
        ++row;
    }
    grid->addWidget(named(new lbtetiquet(QStringLiteral("Porcentaje de Estimación"), page), "lbtnporceesti"), row, 0);
    // The box and its percent sign share a small layout of their own, so the sign stays right
    // beside the box instead of landing in the next grid column.
    auto* percent = new QHBoxLayout;
    percent->addWidget(txtnporceesti);
    percent->addWidget(named(new lbtetiquet(QStringLiteral("%"), page), "lbtporcentajeesti"));
    percent->addStretch(1);
    grid->addLayout(percent, row, 1, 1, 3);
    grid->setColumnStretch(3, 1);
    auto* layout = new QVBoxLayout(page);
    // The grid was created without a parent and is adopted here; the stretch after it keeps its
    // three rows at the top of the page.
    layout->addLayout(grid);
    layout->addStretch(1);
    return page;
}
