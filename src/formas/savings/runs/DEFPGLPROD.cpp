/*
 * Gathers the filters, the two products and the options of a bulk product change, runs it and
 * prints its voucher. The option rules live in m_options: a click goes to one of its setters and
 * applyOptions() then paints the resulting state, while m_applying keeps selections made by code
 * from being handled as the user's. A changed filter reloads both product lists through
 * met_actualiza_listas(), which also resets the range filter. runChange() freezes the form into
 * one Input, passes it to BulkProductChange and keeps the outcome in lastRun, from which
 * printVoucher() takes its rows. init() must succeed first, as it fills the combos and the charges
 * settings.
 */
#include "DEFPGLPROD.h"

#include "BulkChangeVoucher.h"
#include "clases/controls/botonprocesa.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/clscomentario.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txtfechas.h"
#include "clases/forms/FieldPanel.h"
#include "clases/grid/CursorGrid.h"
#include "clases/print/Prints_Reportes.h"
#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"
#include "services/Installation.h"
#include "services/MemberParameters.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace savings::bulkchange;

namespace {
const QString kScreen = QStringLiteral("defpglprod");
const QString kSystem = QStringLiteral("Mensaje del sistema");
const QString kData = QStringLiteral("Inconsistencia de Datos");
}  // namespace

// Whether the installation is client 0252 is settled here, once, and given to m_options for the
// life of the form.
DEFPGLPROD::DEFPGLPROD(QWidget* parent)
    : frmformsimple(parent), m_server(savings::productchange::Server::plain()),
      m_options(Installation::current().isClient({"0252"})) {
    setObjectName(QStringLiteral("DEFPGLPROD"));
    setStaysOnTop(true);
    // The title bar loses its close, minimise and maximise buttons, so the form is left through
    // the exit button connected at the end of this constructor.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    resize(900, 700);
    static const std::vector<Field> kFilters = {
        {"CmbInstitucion", "Institución:", FieldKind::Combo, 40},
        {"ChkTodasIn", "Todas", FieldKind::Check, 0, {}, {}, true},
        {"cmbCondicion", "Cond. Laboral:", FieldKind::Combo, 40},
        {"ChkCondicion", "Todas", FieldKind::Check, 0, {}, {}, true},
        {"cmbEstatus", "Estatus:", FieldKind::Combo, 40},
        {"chkEstatus", "Todas", FieldKind::Check, 0, {}, {}, true},
    };
    // These fields belong to a second panel. Their names must be looked up in optionPanel, which
    // is a local variable: a control needed after the constructor has to be kept in a member, as
    // done below.
    static const std::vector<Field> kOptions = {
        {"opgtipofiltro", "Filtro:", FieldKind::Option, 0, {}, {}, false, {}, {"Monto", "Porcentaje", "Ninguno"}},
        {"chkapliprinci", "Aplica a principal", FieldKind::Check},
        {"Txtnmontoinic", {}, FieldKind::Amount, 14, "999,999,999.99", {}, true, "Monto inicial"},
        {"Txtnmontofina", {}, FieldKind::Amount, 14, "999,999,999.99", {}, true, "Monto final"},
        {"chkapliintere", "Aplica a intereses", FieldKind::Check},
        {"Txtnmonintini", {}, FieldKind::Amount, 14, "999,999,999.99", {}, true, "Interes inicial"},
        {"Txtnmonintfin", {}, FieldKind::Amount, 14, "999,999,999.99", {}, true, "Interes final"},
        {"chkaplinpr", "Aplicar intereses a principal", FieldKind::Check},
        {"chkccobrariva", "Cobro de impuesto de renta", FieldKind::Check},
        {"TxtFechaInic", "Fecha de Inicio:", FieldKind::Date, 10, {}, {}, false,
         "Fecha de Inicio del Producto que se va a crear"},
        {"ChkAcumulaCuota", "Acumular la Cuota", FieldKind::Check},
        {"ChkCrearNumerador", "Crear numerador en el destino", FieldKind::Check, 0, {}, {}, true,
         "Crear numerador en el destino (si no existe)"},
        {"ChkResasiento", "Resumir Asiento", FieldKind::Check},
        {"chkemiasoc", "Emitir Asociados que no aplicó cambios", FieldKind::Check, 0, {}, {}, true},
        {"chkformind", "Imprimir el formato del comprobante individual", FieldKind::Check},
        {"chkPagarCuota", "Pagar Cuota", FieldKind::Check, 0, {}, {}, true},
    };
    auto* filters = new QWidget(this);
    m_panel = new FieldPanel(filters, kFilters);
    auto* options = new QWidget(this);
    auto* optionPanel = new FieldPanel(options, kOptions);
    m_employer = m_panel->get<cmbingrsql>(QStringLiteral("CmbInstitucion"));
    m_labour = m_panel->get<cmbingrsql>(QStringLiteral("cmbCondicion"));
    m_status = m_panel->get<cmbingrsql>(QStringLiteral("cmbEstatus"));
    m_allEmployers = m_panel->get<checkboxqx>(QStringLiteral("ChkTodasIn"));
    m_allLabour = m_panel->get<checkboxqx>(QStringLiteral("ChkCondicion"));
    m_allStatus = m_panel->get<checkboxqx>(QStringLiteral("chkEstatus"));
    m_filter = optionPanel->get<optiongroupqx>(QStringLiteral("opgtipofiltro"));
    m_principal = optionPanel->get<checkboxqx>(QStringLiteral("chkapliprinci"));
    m_interest = optionPanel->get<checkboxqx>(QStringLiteral("chkapliintere"));
    m_pFrom = optionPanel->get<txtdetalle>(QStringLiteral("Txtnmontoinic"));
    m_pTo = optionPanel->get<txtdetalle>(QStringLiteral("Txtnmontofina"));
    m_iFrom = optionPanel->get<txtdetalle>(QStringLiteral("Txtnmonintini"));
    m_iTo = optionPanel->get<txtdetalle>(QStringLiteral("Txtnmonintfin"));
    m_capitalise = optionPanel->get<checkboxqx>(QStringLiteral("chkaplinpr"));
    m_incomeTax = optionPanel->get<checkboxqx>(QStringLiteral("chkccobrariva"));
    // Hidden until applyOptions() finds incomeTaxShown in the state.
    m_incomeTax->setVisible(false);
    m_start = optionPanel->get<txtfechas>(QStringLiteral("TxtFechaInic"));
    m_accumulate = optionPanel->get<checkboxqx>(QStringLiteral("ChkAcumulaCuota"));
    m_create = optionPanel->get<checkboxqx>(QStringLiteral("ChkCrearNumerador"));
    m_summarise = optionPanel->get<checkboxqx>(QStringLiteral("ChkResasiento"));
    m_missing = optionPanel->get<checkboxqx>(QStringLiteral("chkemiasoc"));
    m_individual = optionPanel->get<checkboxqx>(QStringLiteral("chkformind"));
    m_payQuota = optionPanel->get<checkboxqx>(QStringLiteral("chkPagarCuota"));

    auto list = [this](const char* name) {
        auto* g = new CursorGrid(this);
        g->setObjectName(QString::fromLatin1(name));
        return g;
    };
    m_origin = list("LstOrigen");
    m_destination = list("LstDestino");
    // The grids are given the addresses of the two member cursors. A reload therefore assigns new
    // rows to the same objects and calls refresh(), instead of setting another source.
    m_origin->setSource(&CurResQ0507);
    m_destination->setSource(&CurResD0507);
    // The grids show ctotPri and ctotInt; setInstances() takes its figure from another column,
    // TotInt, so the rows need both.
    for (CursorGrid* g : {m_origin, m_destination})
        g->setColumns({QStringLiteral("ccoddeducc"), QStringLiteral("cdesdeducc"), QStringLiteral("ctotPri"),
                       QStringLiteral("ctotInt")},
                      {QStringLiteral("Código"), QStringLiteral("Descripción"), QStringLiteral("Principal"),
                       QStringLiteral("Intereses")},
                      {70, 150, 95, 80});

    auto* commentLabel = new QLabel(QStringLiteral("Comentario:"), this);
    m_comment = new QPlainTextEdit(this);
    m_comment->setObjectName(QStringLiteral("EdtComentario"));
    m_comment->setTabChangesFocus(true);
    m_comment->setMaximumHeight(m_comment->fontMetrics().height() * 3 + 12);
    commentLabel->setBuddy(m_comment);
    auto* note = new clscomentario(this);
    note->setObjectName(QStringLiteral("clscomentario1"));
    note->setTitulo(QStringLiteral("Notas:"));
    note->setComentario(QStringLiteral("Solo se mostrarán productos que permitan transferencia de productos y no esten "
                                       "bloqueados en transacciones.\nNota: Se pasarán los productos con saldos entre los "
                                       "rangos especificados"));
    m_progress = new QLabel(this);
    m_progress->setObjectName(QStringLiteral("LblProgreso"));
    m_run = new botonprocesa(this);
    m_run->setObjectName(QStringLiteral("Botonprocesa1"));
    auto* exit = new cmdsalirforma(this);
    exit->setObjectName(QStringLiteral("Cmdsalirforma1"));

    auto* layout = new QVBoxLayout(this);
    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("Origen:"), this), 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("Destino:"), this), 0, 1);
    lists->addWidget(m_origin, 1, 0);
    lists->addWidget(m_destination, 1, 1);
    layout->addWidget(filters);
    layout->addLayout(lists, 1);
    layout->addWidget(options);
    layout->addWidget(commentLabel);
    layout->addWidget(m_comment);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(note, 1);
    bottom->addWidget(m_progress);
    bottom->addWidget(m_run);
    bottom->addWidget(exit);
    layout->addLayout(bottom);

    // The tab order runs from the filters through the two lists to the options, the comment and
    // the buttons. m_filter is named by hand to join the lists to the second panel, which then
    // chains itself up to the comment.
    m_panel->chainTabOrder(m_origin);
    setTabOrder(m_origin, m_destination);
    setTabOrder(m_destination, m_filter);
    optionPanel->chainTabOrder(m_comment);
    setTabOrder(m_comment, m_run);
    setTabOrder(m_run, exit);

    // Shared by the three combos and their "Todas" boxes. The guard lets init() fill the combos
    // without reading the product lists for each of them.
    auto filterChanged = [this] {
        if (!m_applying) met_actualiza_listas();
    };
    for (cmbingrsql* c : {m_employer, m_labour, m_status}) connect(c, &cmbingrsql::userChanged, this, filterChanged);
    for (auto [all, combo] : {std::pair{m_allEmployers, m_employer}, std::pair{m_allLabour, m_labour},
                              std::pair{m_allStatus, m_status}}) {
        // Ticked, the combo is disabled and emptied (-1); unticked, it is enabled on its first row
        // (0), so a single value is chosen at once. The combo is settled before filterChanged(),
        // which reads it. The lambdas are captured by copy because these locals end with the
        // constructor.
        connect(all, &QCheckBox::clicked, this, [this, combo, filterChanged](bool on) {
            combo->setEnabled(!on);
            combo->setCurrentIndex(on ? -1 : 0);
            filterChanged();
        });
    }
    // The instances go to m_options before the painting, since applyOptions() shows the state that
    // results from them.
    auto chosenChanged = [this] {
        if (m_applying) return;
        setInstances();
        applyOptions();
    };
    connect(m_origin->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this, chosenChanged] {
        if (m_applying) return;
        // A new origin sends the destination back to its first row. If that moves the row, the
        // destination's own signal already runs chosenChanged; the call below is still needed for
        // when it was on row 0, because Qt then reports no change.
        m_destination->setCurrentRow(0);
        chosenChanged();
    });
    connect(m_destination->selectionModel(), &QItemSelectionModel::currentRowChanged, this, chosenChanged);
    connect(m_filter, &optiongroupqx::userChanged, this, [this] {
        // The option group's number is cast straight to Filter, and applyOptions() casts it back,
        // so the order of the captions in kOptions and the values of Filter must be kept in step.
        m_options.setFilter(Filter(m_filter->value()));
        applyOptions();
    });
    // Ties a check box to its setter in m_options. The whole state is painted after it, not just
    // the box clicked, because the state also decides which other controls are enabled or shown.
    auto box = [this](checkboxqx* b, void (BulkChangeOptions::*set)(bool)) {
        connect(b, &QCheckBox::clicked, this, [this, set](bool on) {
            (m_options.*set)(on);
            applyOptions();
        });
    };
    // ChkResasiento is not in this list: it has no setter in m_options, and input() reads its box
    // directly.
    box(m_principal, &BulkChangeOptions::setPrincipal);
    box(m_interest, &BulkChangeOptions::setInterest);
    box(m_capitalise, &BulkChangeOptions::setCapitalise);
    box(m_accumulate, &BulkChangeOptions::setAccumulateQuota);
    box(m_create, &BulkChangeOptions::setCreateInstance);
    box(m_missing, &BulkChangeOptions::setReportMissing);
    box(m_individual, &BulkChangeOptions::setIndividualVoucher);
    box(m_payQuota, &BulkChangeOptions::setPayQuota);
    box(m_incomeTax, &BulkChangeOptions::setIncomeTax);
    watchRanges();
    // No guard flag is needed here. setPlainText() fires textChanged again, but by then the text
    // is in upper case and within 250 characters, so the nested call returns at the comparison.
    // The text is not stored; input() reads it from the box.
    connect(m_comment, &QPlainTextEdit::textChanged, this, [this] {
        const QString typed = m_comment->toPlainText();
        const QString upper = typed.toUpper().left(250);
        if (upper == typed) return;
        const int at = std::min(int(upper.size()), m_comment->textCursor().position());
        m_comment->setPlainText(upper);
        QTextCursor c = m_comment->textCursor();
        c.setPosition(at);
        m_comment->setTextCursor(c);
    });
    connect(m_run, &botonprocesa::allowedClick, this, &DEFPGLPROD::runChange);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
}

// Reads the four lookup tables before touching a widget, so a failed query returns false with the
// combos still unfilled. The rest then goes from the filters to the charges settings to the
// product lists, each needing the one before.
bool DEFPGLPROD::init() {
    auto& d = Dialogs::current();
    Cursor employers, labour, status, params;
    if (!db().exec(QStringLiteral("SELECT cnombinsti, cinstasoc FROM asinttrab ORDER BY cinstasoc"), {}, &employers)) {
        d.message(QStringLiteral("NO SE PUDO CONSULTAR LA TABLA DE INSTITUCIONES\nPOR FAVOR REINTENTELO DE NUEVO."), kData,
                  Dialogs::Icon::Stop);
        return false;
    }
    if (!db().exec(QStringLiteral("SELECT cinstidefa FROM asparamete"), {}, &params)) {
        d.message(QStringLiteral("NO SE PUDO CONSULTAR LA TABLA DE PARAMETROS DE") + globals().vpbc_asociado.toUpper(), kData,
                  Dialogs::Icon::Stop);
        return false;
    }
    if (!db().exec(QStringLiteral("SELECT cnombcondl, ccondlabor FROM ascondlabo ORDER BY cnombcondl"), {}, &labour)) {
        d.message(QStringLiteral("NO SE PUDO CONSULTAR LA TABLA DE \tCONDICIONES LABORALES\nPOR FAVOR REINTENTELO DE NUEVO."),
                  kData, Dialogs::Icon::Stop);
        return false;
    }
    if (!db().exec(QStringLiteral("SELECT cnombconda, ccondasoci FROM ascondasoc ORDER BY cnombconda"), {}, &status)) {
        d.message(QStringLiteral("NO SE PUDO CONSULTAR LA TABLA DE ESTATUS\nPOR FAVOR REINTENTELO DE NUEVO."), kData,
                  Dialogs::Icon::Stop);
        return false;
    }
    // Held while the combos are filled, so that no handler reloads the lists from half-filled
    // filters. They are read once, at the end.
    m_applying = true;
    m_employer->setRowSource(employers, {QStringLiteral("cnombinsti")}, QStringLiteral("cinstasoc"));
    m_labour->setRowSource(labour, {QStringLiteral("cnombcondl")}, QStringLiteral("ccondlabor"));
    m_status->setRowSource(status, {QStringLiteral("cnombconda")}, QStringLiteral("ccondasoci"));
    // The default employer comes from the first row of asparamete. An empty table is no error: the
    // combo stays as setRowSource() left it.
    if (!params.isEmpty()) m_employer->setValue(params.value(0, 0).toString().trimmed());
    // setChecked() does not send clicked, so the handler that empties and disables the combo does
    // not run and the lines below do its work by hand. The employer's box stays unticked, as that
    // filter starts on the default.
    m_allLabour->setChecked(true);
    m_allStatus->setChecked(true);
    m_labour->setCurrentIndex(-1);
    m_status->setCurrentIndex(-1);
    m_labour->setEnabled(false);
    m_status->setEnabled(false);
    m_start->setDate(globals().vpbdfechahoy);
    m_applying = false;
    // The charges logic and the two surplus products.
    const Installation inst = Installation::current();
    // Kept for runChange(), which does not compare the currencies of the two products for this
    // client.
    m_client0082 = inst.isClient({"0082"});
    // On with the fiscal plan and the two charges procedures, when the installation can
    // also detail the charges of each withdrawal.
    auto exists = [&inst](const char* procedure) { return inst.hasProcedure(QString::fromLatin1(procedure)); };
    // The order of the terms matters: fiscalPlanOn is tested for presence before it is called, and
    // no procedure is looked up while the plan is off.
    m_chargesOn = m_server.fiscalPlanOn && m_server.fiscalPlanOn() && exists(savings::productchange::kCalcCharges) &&
                  exists(savings::productchange::kProductCharges) && exists(savings::productchange::kDetailCharges) &&
                  m_server.charges;
    Cursor surplus;
    // If this query fails or finds no row, both codes stay empty and the form opens without a
    // message.
    if (m_chargesOn && db().exec(QStringLiteral("SELECT ccodexcede, ccodcapexc FROM deparamgen"), {}, &surplus) &&
        !surplus.isEmpty()) {
        m_surplus = surplus.value(0, 0).toString().trimmed();
        m_capitalisedSurplus = surplus.value(0, 1).toString().trimmed();
    }
    ChargesContext charges{m_chargesOn, m_surplus, m_capitalisedSurplus, {}};
    // Depends on its own procedure and not on m_chargesOn, so the lookup can be present while the
    // charges are off. An answer that is not ok becomes nullopt, which keeps a failure apart from
    // an empty set of rows. Capturing this holds because m_options is a member of the same form.
    if (m_server.productCharges && exists(savings::productchange::kProductCharges))
        charges.productCharges = [this](const QString& product) -> std::optional<Cursor> {
            const savings::productchange::Answer a = m_server.productCharges(product);
            if (!a.ok) return std::nullopt;
            return a.rows;
        };
    m_options.setCharges(std::move(charges));
    // Read after setCharges(), so the state already reflects the charges. This is the only place
    // that shows or hides the box; applyOptions() only sets its tick.
    m_payQuota->setVisible(m_options.state().payQuotaShown);
    met_actualiza_listas();
    setFocusTo(m_employer);
    return true;
}

// The code of the list's current row, product and number together. It is empty when no row is
// current or the row lies beyond the cursor, and runChange() relies on that to refuse a run
// without a product.
QString DEFPGLPROD::chosen(CursorGrid* list, const Cursor& rows) const {
    const int r = list->currentRow();
    return r < 0 || r >= rows.rowCount() ? QString() : rows.value(r, QStringLiteral("ccoddeducc")).toString();
}

// Reads both product lists for the present filters and starts the choice over: first rows, no
// range filter, options repainted. Called at the start, when a filter changes, and after a run,
// whose balances have to be read again.
void DEFPGLPROD::met_actualiza_listas() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_progress->setText(QStringLiteral("Actualizando los productos."));
    // A ticked "Todas" box sends an empty string, whatever the combo holds.
    ListFilters f{m_allEmployers->isChecked() ? QString() : m_employer->value().toString(),
                  m_allLabour->isChecked() ? QString() : m_labour->value().toString(),
                  m_allStatus->isChecked() ? QString() : m_status->value().toString(), globals().vpbc_codusuario,
                  globals().vpbdfechahoy};
    const Lists l = savings::bulkchange::met_actualiza_listas(db(), f);
    // Restored before the messages below, so that no dialog opens under the wait cursor.
    QApplication::restoreOverrideCursor();
    m_progress->clear();
    // Reported apart from ok, because the lists may have been read even though the switch was not;
    // in that case the loading goes on after the message.
    if (l.switchUnread)
        Dialogs::current().message(QStringLiteral("Se produjo una inconsistencia al acceder a los parámetros generales."), kSystem,
                                   Dialogs::Icon::Stop);
    if (!l.ok) return;   // the lists stay as they were
    // Assigning the cursors and moving the rows would fire the selection handlers while one list
    // is new and the other still old. They stay silent here, and setInstances() is called once
    // when both are in place.
    m_applying = true;
    CurResQ0507 = l.origin;
    CurResD0507 = l.destination;
    m_origin->refresh();
    m_destination->refresh();
    m_origin->setCurrentRow(0);
    m_destination->setCurrentRow(0);
    m_applying = false;
    // Only a warning: the form stays usable with an empty list, and runChange() stops later
    // because chosen() finds no code.
    if (CurResQ0507.isEmpty() || CurResD0507.isEmpty())
        Dialogs::current().message(noProductsMessage(), kSystem, Dialogs::Icon::Exclamation);
    // Each reload puts the range filter back to None, so a range chosen for the previous lists has
    // to be chosen again. The filter and the instances are set first and painted together.
    m_options.setFilter(Filter::None);
    setInstances();
    applyOptions();
}

// Gives m_options the two codes and the interest total of the origin row. The row is tested
// against the same limits as in chosen(): without a valid row the code is empty and the interest
// 0.
void DEFPGLPROD::setInstances() {
    const int row = m_origin->currentRow();
    const Decimal interest = row >= 0 && row < CurResQ0507.rowCount()
                                 ? CurResQ0507.value(row, QStringLiteral("TotInt")).toDecimal()
                                 : Decimal(0);
    m_options.setInstances(chosen(m_origin, CurResQ0507), chosen(m_destination, CurResD0507), interest);
}

// Paints the state of m_options into the controls and never reads them back. A rule about which
// option is allowed therefore belongs in BulkChangeOptions; set only here, it would not reach
// input(), which takes the options from the state.
void DEFPGLPROD::applyOptions() {
    m_applying = true;
    const OptionState& s = m_options.state();
    m_filter->setValue(int(s.filter));
    m_principal->setChecked(s.principal);
    m_principal->setEnabled(s.principalEnabled);
    m_interest->setChecked(s.interest);
    m_interest->setEnabled(s.interestEnabled);
    m_capitalise->setChecked(s.capitalise);
    m_capitalise->setEnabled(s.capitaliseEnabled);
    m_accumulate->setChecked(s.accumulateQuota);
    m_create->setChecked(s.createInstance);
    m_missing->setChecked(s.reportMissing);
    m_individual->setChecked(s.individualVoucher);
    m_payQuota->setChecked(s.payQuota);
    m_incomeTax->setChecked(s.incomeTax);
    m_incomeTax->setVisible(s.incomeTaxShown);
    m_incomeTax->setEnabled(s.incomeTaxEnabled);
    // The start boxes serve two filters: with a percentage they hold a value such as 25.00 under
    // the mask 999.99, otherwise an amount. The mask is replaced only when it differs, so a
    // repaint leaves the box alone.
    const QString startMask = s.percentMask ? QStringLiteral("999.99") : QStringLiteral("999,999,999.99");
    for (txtdetalle* b : {m_pFrom, m_iFrom})
        if (b->entryMask() != startMask) b->setEntryMask(startMask);
    m_pFrom->setVisible(s.startsShown);
    m_iFrom->setVisible(s.startsShown);
    m_pTo->setVisible(s.endsShown);
    m_iTo->setVisible(s.endsShown);
    const QString tip = s.percentMask ? QStringLiteral("Porcentaje") : QString();
    m_pFrom->setToolTip(tip.isEmpty() ? QStringLiteral("Monto inicial") : tip);
    m_iFrom->setToolTip(tip.isEmpty() ? QStringLiteral("Interes inicial") : tip);
    m_pFrom->setEnabled(s.principal);
    m_pTo->setEnabled(s.principal);
    m_iFrom->setEnabled(s.interest);
    m_iTo->setEnabled(s.interest);
    // An unticked part loses its range, so input() does not carry old figures: with 100 to 500
    // typed and the principal then unticked, both boxes go to 0. This is also why checkRanges()
    // must pass over disabled boxes.
    if (!s.principal) {
        m_pFrom->setValue(Decimal(0));
        m_pTo->setValue(Decimal(0));
    }
    if (!s.interest) {
        m_iFrom->setValue(Decimal(0));
        m_iTo->setValue(Decimal(0));
    }
    m_applying = false;
}

// Takes a copy of the form's choices. runChange() uses the same copy for the run and for the
// voucher, so the two agree whatever the boxes hold by then.
Input DEFPGLPROD::input() const {
    Input in;
    in.employer = m_allEmployers->isChecked() ? QString() : m_employer->value().toString();
    in.labourCondition = m_allLabour->isChecked() ? QString() : m_labour->value().toString();
    in.memberCondition = m_allStatus->isChecked() ? QString() : m_status->value().toString();
    const QString o = chosen(m_origin, CurResQ0507), d = chosen(m_destination, CurResD0507);
    // The code joins four characters of product, one separator and the number: "0005-001" gives
    // "0005" from left(4) and "001" from mid(5), which jumps over the dash at position 4. A
    // product code of another length would be split wrongly.
    in.originProduct = o.left(4);
    in.originNumber = o.mid(5).trimmed();
    in.destinationProduct = d.left(4);
    in.destinationNumber = d.mid(5).trimmed();
    const OptionState& s = m_options.state();
    in.filter = s.filter;
    in.principal = s.principal;
    in.interest = s.interest;
    in.principalFrom = m_pFrom->value();
    in.principalTo = m_pTo->value();
    in.interestFrom = m_iFrom->value();
    in.interestTo = m_iTo->value();
    in.capitalise = s.capitalise;
    in.accumulateQuota = s.accumulateQuota;
    in.createInstance = s.createInstance;
    in.startDate = m_start->date();
    in.reportMissing = s.reportMissing;
    in.payQuota = s.payQuota;
    in.summarise = m_summarise->isChecked();
    in.comment = m_comment->toPlainText();
    in.user = globals().vpbc_codusuario;
    in.workingDate = globals().vpbdfechahoy;
    // Only the last four characters are passed on, the same length as the client numbers tested in
    // this form.
    in.client = Installation::current().clientCode.right(4);
    in.chargesOn = m_chargesOn;
    // A tick counts only while its box is shown, so one left behind in a hidden box is not sent.
    in.incomeTax = s.incomeTaxShown && s.incomeTax;
    in.surplusProduct = m_surplus;
    in.capitalisedSurplusProduct = m_capitalisedSurplus;
    return in;
}

// Tests the ranges once more at the run, since the boxes' own checks run when a box is left and
// the filter may have changed afterwards. With Filter::None only the date is tested. The first
// refusal corrects the start box, shows its message and ends the check.
bool DEFPGLPROD::checkRanges() {
    const OptionState& s = m_options.state();
    auto refuse = [](const QString& text) {
        Dialogs::current().message(text, QStringLiteral("Mensaje"), Dialogs::Icon::Information);
        return false;
    };
    const QString range = QStringLiteral("El monto inicial debe ser mayor a cero y menor o igual al monto final.");
    if (s.filter == Filter::Percentage) {
        for (txtdetalle* b : {m_pFrom, m_iFrom}) {
            // A disabled box was set to 0 by applyOptions(), and 0 would be refused, so a part
            // that takes no share in the change must be skipped.
            if (!b->isEnabled()) continue;
            // Above 0 and up to 100: 0 is refused, 100 accepted, 100.01 refused. The box is left
            // at 100, a value that passes on the next try.
            if (b->value() <= Decimal(0) || b->value() > Decimal(100)) {
                b->setValue(Decimal(100));
                return refuse(QStringLiteral("El porcentaje debe estar en el siguiente rango [0-100]."));
            }
        }
    } else if (s.filter == Filter::Amount) {
        for (auto [from, to] : {std::pair{m_pFrom, m_pTo}, std::pair{m_iFrom, m_iTo}}) {
            if (!from->isEnabled()) continue;
            // An end of 0 is not compared. From 50 to 0 passes this test, from 50 to 60 too, while
            // from 50 to 40 is refused and the start becomes 0.01.
            if (from->value() <= Decimal(0) || (to->value() > Decimal(0) && from->value() > to->value())) {
                from->setValue(Decimal::fromString(u"0.01"));
                return refuse(range);
            }
        }
    }
    if (!m_start->date().isValid()) {
        Dialogs::current().message(QStringLiteral("LA FECHA ES INVALIDA"), kData, Dialogs::Icon::Exclamation);
        return false;
    }
    return true;
}

// The range boxes refuse to be left with a value outside their filter's rule; the start
// date refuses to be left empty. The run checks them all once more.
void DEFPGLPROD::watchRanges() {
    const QString range = QStringLiteral("El monto inicial debe ser mayor a cero y menor o igual al monto final.");
    auto refuse = [](const QString& text) {
        Dialogs::current().message(text, QStringLiteral("Mensaje"), Dialogs::Icon::Information);
        return false;
    };
    // Builds the check for a start box. The filter and the end value are read when the box is
    // checked, not now, so the one closure serves whichever filter is chosen then. The text and
    // refuse are captured by copy because they end with this method.
    auto start = [this, range, refuse](txtdetalle* from, txtdetalle* to) {
        from->setValid([this, from, to, range, refuse] {
            const Filter f = m_options.state().filter;
            const Decimal v = from->value();
            if (f == Filter::Percentage && (v <= Decimal(0) || v > Decimal(100))) {
                from->setValue(Decimal(100));
                return refuse(QStringLiteral("El porcentaje debe estar en el siguiente rango [0-100]."));
            }
            // The end box is filled after the start, so an end still at 0 is not compared;
            // otherwise the start could not be left until the end had been typed.
            if (f == Filter::Amount && (v <= Decimal(0) || (to->value() > Decimal(0) && v > to->value()))) {
                from->setValue(Decimal::fromString(u"0.01"));
                return refuse(range);
            }
            return true;
        });
    };
    start(m_pFrom, m_pTo);
    start(m_iFrom, m_iTo);
    // An end box has a rule only under the amount filter: with a start of 50, an end of 40 is
    // refused and one of 50 accepted. The value is left as typed, unlike in a start box.
    m_pTo->setValid([this, range, refuse] {
        if (m_options.state().filter == Filter::Amount && m_pFrom->value() > m_pTo->value()) return refuse(range);
        return true;
    });
    m_iTo->setValid([this, refuse] {
        if (m_options.state().filter == Filter::Amount && m_iTo->value() < m_iFrom->value())
            return refuse(QStringLiteral("El monto inicial debe ser mayor a cero y menor igual al monto final."));
        return true;
    });
    m_start->setValid([this] {
        if (m_start->date().isValid()) return true;
        Dialogs::current().message(QStringLiteral("LA FECHA ES INVALIDA"), kData, Dialogs::Icon::Exclamation);
        return false;
    });
}

// Compares the currency code of the two products in decdeducci. A currency that cannot be read
// refuses the change just as a different one does, with a message that tells which side failed.
bool DEFPGLPROD::sameCurrency() {
    const Input in = input();
    // False both for a failed query and for a product without a row. The output is set only on
    // success, so the two optionals may be dereferenced below once both calls have returned true.
    auto currency = [this](const QString& product, std::optional<QString>* out) {
        Cursor r;
        if (!db().exec(QStringLiteral("SELECT ccodmoneda FROM decdeducci WHERE ccoddeducc = ?"), {product}, &r) || r.isEmpty())
            return false;
        *out = r.value(0, 0).toString().trimmed();
        return true;
    };
    std::optional<QString> o, d;
    if (!currency(in.originProduct, &o)) {
        Dialogs::current().message(QStringLiteral("Se produjo una inconsistencia al consultar la moneda de origen."), kSystem,
                                   Dialogs::Icon::Information);
        return false;
    }
    if (!currency(in.destinationProduct, &d)) {
        Dialogs::current().message(QStringLiteral("Se produjo una inconsistencia al consultar la moneda de destino."), kSystem,
                                   Dialogs::Icon::Information);
        return false;
    }
    if (*o != *d) {
        Dialogs::current().message(QStringLiteral("La moneda del producto de origen y del producto de destino deben de ser del "
                                                  "mismo tipo. Verifique e intente de nuevo."),
                                   kSystem, Dialogs::Icon::Information);
        return false;
    }
    return true;
}

// The checks go from the form to the database and the first failure ends the method. From the run
// onwards both outcomes end in a reload of the lists.
void DEFPGLPROD::runChange() {
    auto& d = Dialogs::current();
    // Advice only: after the message the run carries on.
    if (m_options.state().payQuota)
        d.message(QStringLiteral("Antes de realizar este proceso es recomendable realizar el cálculo de la planilla."), kSystem,
                  Dialogs::Icon::Information);
    if (!checkRanges()) return;
    prp_cmensaje.clear();
    // Both codes must be known before sameCurrency(), which would otherwise look up an empty
    // product and report a currency problem instead of the missing choice.
    if (chosen(m_origin, CurResQ0507).isEmpty()) {
        d.message(QStringLiteral("Es necesario indicar el código origen."), kSystem, Dialogs::Icon::Information);
        return;
    }
    if (chosen(m_destination, CurResD0507).isEmpty()) {
        d.message(QStringLiteral("Es necesario indicar el código destino."), kSystem, Dialogs::Icon::Information);
        return;
    }
    if (!m_client0082 && !sameCurrency()) return;
    const Input in = input();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The callback runs in the middle of the change. processEvents() lets the label repaint, while
    // ExcludeUserInputEvents holds back clicks and keys, so the run button cannot start a second
    // run inside the first.
    lastRun = BulkProductChange(db(), m_server).run(in, [this](int position, int count) {
        m_progress->setText(BulkProductChange::progressText(position, count));
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    // Pairs with the setOverrideCursor() above. Qt stacks these cursors, so a return added between
    // the two would leave the wait cursor on for the whole application.
    QApplication::restoreOverrideCursor();
    m_progress->clear();
    if (!lastRun.ok) {
        prp_cmensaje = lastRun.message;
        // Logged before met_actualiza_listas(), whose own queries use the same connection.
        errorlog::recordLast(kScreen, db());
        d.message(BulkProductChange::failurePrefix() + prp_cmensaje, QStringLiteral("Mensaje"), Dialogs::Icon::Information);
        met_actualiza_listas();
        return;
    }
    // The run can succeed and still leave members out. The message gives the full count but at
    // most 20 reasons, which keeps the dialog within the screen: with 35 skipped it says 35 and
    // lists the first 20.
    if (!lastRun.skipped.empty()) {
        QStringList lines;
        for (const auto& s : lastRun.skipped) lines << s.member + QStringLiteral(": ") + s.reason;
        d.message(QStringLiteral("No se aplicaron cambios a %1%2:\n").arg(lastRun.skipped.size()).arg(globals().vpbc_asociados) +
                      lines.mid(0, 20).join(u'\n'),
                  QStringLiteral("Mensaje"), Dialogs::Icon::Information);
    }
    if (d.question(QStringLiteral("¿Desea imprimir el comprobante?"), QStringLiteral("Mensaje"), Dialogs::YesNo, Dialogs::Yes))
        printVoucher(in);
    // The rows are dropped only after printing, since the report reads them from this member. The
    // lists come last, as the balances have changed.
    comprob0507.clear();
    met_actualiza_listas();
}

// Prints from lastRun, so it is called only after a successful run. Both branches leave a layout
// and a pointer to a member cursor, not to a local one, so the rows outlive the block that filled
// them.
void DEFPGLPROD::printVoucher(const Input& in) {
    QString layout;
    const Cursor* rows = nullptr;
    if (!m_options.state().individualVoucher) {
        // The same flag shapes the rows and picks the layout below, so the two must keep using
        // m_chargesOn together.
        comprob0507 = summaryVoucher(lastRun, m_chargesOn);
        if (comprob0507.isEmpty()) {
            Dialogs::current().message(QStringLiteral("No existen datos para imprimir, aségurese que los productos seleccionados "
                                                      "le originen un cambio entre ellos."),
                                       kSystem, Dialogs::Icon::Information);
            return;
        }
        layout = m_chargesOn ? QStringLiteral("dereglcap1") : QStringLiteral("dereglcapr");
        rows = &comprob0507;
    } else {
        QString error;
        // The individual voucher is read from the database again, for the Input of this run. A
        // read failure is logged and shown, and nothing is printed; the change itself stays
        // posted.
        if (!met_formatindiv(db(), lastRun, in, &comprobindiv, &error)) {
            errorlog::record(kScreen, QStringLiteral("comprobindiv"), error);
            Dialogs::current().message(voucherReadMessage(), QStringLiteral("Mensaje del Sistema"), Dialogs::Icon::Stop);
            return;
        }
        layout = m_chargesOn ? QStringLiteral("derecampr1") : QStringLiteral("derecampro");
        rows = &comprobindiv;
    }
    // Off top while the report is shown, so its window is not hidden behind this one.
    setStaysOnTop(false);
    // The window goes back on top even when no report could be created, because the line below
    // stands outside the condition.
    if (auto report = Prints_Reportes::create(layout, kScreen, QStringLiteral("S"), *rows)) report->show(this);
    setStaysOnTop(true);
}
