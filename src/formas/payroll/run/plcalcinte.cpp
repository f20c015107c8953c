/*
 * Lets the user choose a payroll type, employers and switches, and runs the payroll projection for
 * them with progress and cancelling. load() must succeed before init(), which fills the controls
 * from the types and switches read there; the employer list is rebuilt whenever the type changes.
 * met_procesar copies the controls into PayrollRunInputs and runs PayrollRun on the window's own
 * thread, so the window answers only when a callback processes events. The Cancel button merely
 * sets m_cancel, which the run and the wait on the server ask for.
 */
#include "plcalcinte.h"

#include "db/ServerWait.h"

#include "PayrollItems.h"
#include "PayrollRunQuestions.h"
#include "clases/ScreenHost.h"
#include "clases/controls/botonprocesa.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/xpprogressbar.h"
#include "clases/print/Prints_Reportes.h"
#include "formas/payroll/plgetfecha.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/SqlErrors.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace payroll::run;

namespace {
const QString kScreen = QStringLiteral("plcalcinte");
const QString kHistoricTip = QStringLiteral("Fecha de cierre para el cálculo de cargos sobre saldos historicos,  lo permite"
                                            " el parametro Cobro Sobre Saldos Históricos");
// These four arrays are indexed by the number of the Phase in showProgress, so their order must
// follow the order of the phases. The captions end in a space because the percentage is appended
// to them.
const char* const kBarCaptions[3] = {"Calculando Intereses ", "Generando la Proyección ", "Archivando los datos a enviar "};
const char* const kBarNames[3] = {"XPProgressBar", "XPProgressBar1", "XPProgressBar2"};
const char* const kLabelNames[3] = {"LblPorcen", "LblPorcen1", "LblPorcen2"};
const char* const kCountNames[3] = {"LblCuenta", "LblCuenta1", "LblCuenta2"};
}  // namespace

// The window's answers: messages through Dialogs, the first cut-off through its dialog,
// the loans already calculated through the report.
class PlcalcinteQuestions : public DialogsRunQuestions {
public:
    // The window is kept as a plain pointer and serves as parent for the dialogs, so it must
    // outlive this object; met_procesar creates it on its stack for a single run.
    explicit PlcalcinteQuestions(plcalcinte* w) : m_w(w) {}
    std::optional<QDate> firstCutOff(const cutoff::Rules& rules, const QDate& today, const QString& name) override {
        return firstCutOffDate(rules, today, name, m_w);
    }
    void showCalculated(const Cursor& loans) override {
        // When no report can be created nothing is shown, and the run goes on.
        if (auto report = Prints_Reportes::create(kScreen, kScreen, QStringLiteral("S"), loans)) report->show(m_w);
    }

private:
    plcalcinte* m_w;
};

// Builds the controls, their layout and their connections without touching the database; the data
// comes later from load() and init().
plcalcinte::plcalcinte(QWidget* parent) : frmformsimple(parent) {
    setObjectName(kScreen);
    auto named = [](QWidget* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    Label1 = new QLabel(QStringLiteral("Tipo de Proyección:"), this);
    named(Label1, "Label1");
    CmbTipoPlanilla = new cmbingrsql(this);
    named(CmbTipoPlanilla, "CmbTipoPlanilla");
    CmbTipoPlanilla->setMinimumWidth(260);
    Label1->setBuddy(CmbTipoPlanilla);
    Label2 = new QLabel(QStringLiteral("Instituciones:"), this);
    named(Label2, "Label2");
    Label3 = new QLabel(QStringLiteral("Fecha Corte:"), this);
    named(Label3, "Label3");
    LstInstitu = new QTreeWidget(this);
    named(LstInstitu, "LstInstitu");
    LstInstitu->setColumnCount(3);
    LstInstitu->setHeaderHidden(true);
    LstInstitu->setRootIsDecorated(false);
    // Each click toggles one row, so several employers can be picked without holding a key.
    LstInstitu->setSelectionMode(QAbstractItemView::MultiSelection);
    LstInstitu->setToolTip(QStringLiteral("Seleccione a que Instituciones desea Realizarle el Cálculo de los Intereses"));
    LstInstitu->setColumnWidth(0, 174 * 2);
    LstInstitu->setColumnWidth(1, 65 * 2);
    // The hidden column holds the employer's code, which met_procesar reads back from the selected
    // rows. Changing the column order means changing it there and in met_cargainstituciones too.
    LstInstitu->setColumnHidden(2, true);
    LstInstitu->setMinimumHeight(180);
    chkEnviaP = new QCheckBox(QStringLiteral("Enviar a cobrar movimientos pendientes."), this);
    named(chkEnviaP, "chkEnviaP");
    chkEnviaP->setChecked(true);
    chkEnviaP->setToolTip(QStringLiteral("Si se habilita este parámetro se enviarán a deducir tanto las cuotas en tránsito"
                                         " como las pendientes de los créditos y ahorros de los asociados."));
    chklHistorico = new QCheckBox(QStringLiteral("Históricos"), this);
    named(chklHistorico, "chklHistorico");
    chklHistorico->setToolTip(kHistoricTip);
    dPerCierre = new QComboBox(this);
    named(dPerCierre, "dPerCierre");
    // Stays disabled until the historic box is ticked; the toggled handler below and setRunning
    // keep the two in step.
    dPerCierre->setEnabled(false);
    dPerCierre->setToolTip(kHistoricTip);
    dPerCierre->setMinimumWidth(120);
    Botonprocesa1 = new botonprocesa(this);
    named(Botonprocesa1, "Botonprocesa1");
    Botonprocesa1->setToolTip(QStringLiteral("Calcula intereses y envía la proyección de movimientos"));
    Cmdsalirforma1 = new cmdsalirforma(this);
    named(Cmdsalirforma1, "Cmdsalirforma1");
    cmdCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    named(cmdCancelar, "cmdCancelar");
    cmdCancelar->setEnabled(false);
    LblNomIns = new QLabel(QStringLiteral("No se procesaron datos!."), this);
    named(LblNomIns, "LblNomIns");
    LblNomIns->setVisible(false);
    LblNotice = new QLabel(this);
    named(LblNotice, "LblNotice");

    auto* top = new QGridLayout;
    top->addWidget(Label1, 0, 0);
    top->addWidget(CmbTipoPlanilla, 0, 1, 1, 2);
    // The heading of the date column stands above it.
    auto* headings = new QHBoxLayout;
    // As wide as the first column plus the frame and a small margin, so that the next label starts
    // above the date column. It is computed once and does not follow a column resized later.
    Label2->setFixedWidth(LstInstitu->columnWidth(0) + LstInstitu->frameWidth() + 4);
    headings->addWidget(Label2);
    headings->addWidget(Label3);
    headings->addStretch();
    top->addLayout(headings, 1, 0, 1, 3);
    top->addWidget(LstInstitu, 2, 0, 1, 3);
    auto* switches = new QHBoxLayout;
    switches->addWidget(chkEnviaP);
    switches->addStretch();
    switches->addWidget(chklHistorico);
    switches->addWidget(dPerCierre);
    auto* progress = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        bars[i] = new xpprogressbar(this);
        named(bars[i], kBarNames[i]);
        bars[i]->setTextVisible(false);
        percentages[i] = new QLabel(QStringLiteral("0.00%"), this);
        named(percentages[i], kLabelNames[i]);
        // Room for the longest text is reserved beforehand, so the layout does not shift while the
        // percentages and counts grow.
        percentages[i]->setMinimumWidth(percentages[i]->fontMetrics().horizontalAdvance(
            QString::fromUtf8(kBarCaptions[i]) + QStringLiteral("100.00%")));
        counts[i] = new QLabel(this);
        named(counts[i], kCountNames[i]);
        counts[i]->setMinimumWidth(counts[i]->fontMetrics().horizontalAdvance(QStringLiteral("000000 de 000000")));
        counts[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Each phase takes two grid rows, texts above and bar below: phase 1 uses rows 2 and 3.
        progress->addWidget(percentages[i], i * 2, 0);
        progress->addWidget(counts[i], i * 2, 1);
        progress->addWidget(bars[i], i * 2 + 1, 0, 1, 2);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(LblNomIns);
    buttons->addStretch();
    buttons->addWidget(Botonprocesa1);
    buttons->addWidget(cmdCancelar);
    buttons->addWidget(Cmdsalirforma1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(switches);
    layout->addLayout(progress);
    layout->addWidget(LblNotice);
    layout->addLayout(buttons);
    resize(620, 520);
    setTabOrder(CmbTipoPlanilla, LstInstitu);
    setTabOrder(LstInstitu, chkEnviaP);
    setTabOrder(chkEnviaP, chklHistorico);
    setTabOrder(chklHistorico, dPerCierre);
    setTabOrder(dPerCierre, Botonprocesa1);
    setTabOrder(Botonprocesa1, cmdCancelar);
    setTabOrder(cmdCancelar, Cmdsalirforma1);

    connect(CmbTipoPlanilla, &cmbingrsql::userChanged, this, [this] { met_cargainstituciones(); });
    // Ticking selects the first closing date, the most recent one because init() loads them in
    // descending order. Clearing the box sets the index to -1, which met_procesar turns into an
    // empty closing date.
    connect(chklHistorico, &QCheckBox::toggled, this, [this](bool on) {
        dPerCierre->setEnabled(on);
        dPerCierre->setCurrentIndex(on && dPerCierre->count() ? 0 : -1);
    });
    connect(Botonprocesa1, &botonprocesa::allowedClick, this, [this] { met_procesar(); });
    // Nothing is stopped here; the flag takes effect when the run or a waiting statement next asks
    // for it.
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { m_cancel = true; });
}

bool plcalcinte::load() {
    Connection& c = *globals().vpbn_conexionqx;
    if (!c.exec(QStringLiteral("SELECT cnombtipop, nnumerdias, ctipoplani, ccalcperio FROM astipoplan ORDER BY cnombtipop"),
                {}, &curTipoPlanilla))
        return false;
    QString why;
    // The switches must be filled before init(), whose employer list depends on ctipofecha. On
    // failure the statement is left on the clipboard, so that it can be passed on to support.
    if (!RunSwitches::probe(c, globals().velnor.pcodigocliente, &m_switches, &why)) {
        QGuiApplication::clipboard()->setText(c.lastStatement());
        Dialogs::current().message(QStringLiteral("No fue posible consultar la tabla de parámetros de la proyección."),
                                   QStringLiteral("Cargando el Formulario"));
        return false;
    }
    return true;
}

bool plcalcinte::init() {
    Connection& c = *globals().vpbn_conexionqx;
    CmbTipoPlanilla->setRowSource(curTipoPlanilla, {QStringLiteral("cnombtipop")}, QStringLiteral("ctipoplani"));
    // With no payroll types nothing is selected, and the employer list below stays empty.
    if (curTipoPlanilla.rowCount()) CmbTipoPlanilla->setValue(curTipoPlanilla.value(0, QStringLiteral("ctipoplani")));
    met_cargainstituciones();
    // Closing dates, charges on historic balances, revolving lines.
    [&] {
        // The lambda lets a failed query leave this block alone: its return shows a message and
        // skips the remaining look-ups, but init() continues with the members' parameters.
        Cursor dates, charges;
        if (!c.exec(QStringLiteral("SELECT DISTINCT dpercierre FROM crhprestam ORDER BY dpercierre DESC"), {}, &dates) ||
            !c.exec(QStringLiteral("SELECT ccodigocar FROM crcodcargo WHERE ccarsobhis = 'S'"), {}, &charges)) {
            Dialogs::current().message(sqlErrorMessage(c), QStringLiteral("Mensaje del sistema"));
            return;
        }
        for (int r = 0; r < dates.rowCount(); ++r)
            dPerCierre->addItem(dates.value(r, 0).toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
        // Adding the first entry to an empty combo box selects it. Without this reset a closing
        // date would go to the run although the historic box is not ticked.
        dPerCierre->setCurrentIndex(-1);
        // With no charge on historic balances the option has no use. The hidden box stays
        // unticked, so the closing date sent is empty.
        if (charges.isEmpty()) {
            dPerCierre->hide();
            chklHistorico->hide();
        }
        const Value revolving = c.scalar(QStringLiteral("SELECT count(*) FROM crcodlinea WHERE ccrerevolu = 'S'"));
        // A count always yields a number, so null can only mean that the query failed.
        if (revolving.isNull()) {
            Dialogs::current().message(sqlErrorMessage(c), QStringLiteral("Mensaje del sistema"));
            return;
        }
        m_switches.prp_tienerevo = revolving.toInt() > 0;
    }();
    Cursor members;
    // A failed query here makes init() fail, while an empty table only gives a message and leaves
    // prp_crecaintcr as it was.
    if (!c.exec(QStringLiteral("SELECT crecaintcr FROM asparamete"), {}, &members)) {
        Dialogs::current().message(QStringLiteral("No se pudo leer la tabla de parámetros generales de clientes/asociados"),
                                   QStringLiteral("Control"));
        return false;
    }
    if (members.isEmpty())
        Dialogs::current().message(QStringLiteral("No estan definidos los parámetros generales de clientes/asociados"),
                                   QStringLiteral("Control"));
    else
        m_switches.prp_crecaintcr = members.value(0, 0).toString().trimmed();
    return true;
}

// Rebuilds the list from scratch, which also drops the user's selection. A failed query leaves it
// empty.
void plcalcinte::met_cargainstituciones() {
    LstInstitu->clear();
    const QString type = CmbTipoPlanilla->value().toString().trimmed();
    if (type.isEmpty()) return;
    Connection& c = *globals().vpbn_conexionqx;
    Cursor rows;
    // An employer can have up to four payroll types, each with its own cut-off date, so the chosen
    // type is searched in all four places.
    if (!c.exec(QStringLiteral("SELECT cnombinsti, cinstasoc, cenviddcon, ccodplani1, dFecCorte1, ccodplani2, dFecCorte2,"
                               " ccodplani3, dFecCorte3, ccodplani4, dFecCorte4 FROM asinttrab WHERE ccodplani1 = ? OR"
                               " ccodplani2 = ? OR ccodplani3 = ? OR ccodplani4 = ? ORDER BY cinstasoc"),
                {type, type, type, type}, &rows))
        return;
    const int at = curTipoPlanilla.columnIndex(QStringLiteral("ctipoplani"));
    // Finds the row that holds the period rules of the chosen type. The combo is filled from the
    // same cursor, so a match is expected; row 0 is only the starting value.
    int typeRow = 0;
    for (int r = 0; r < curTipoPlanilla.rowCount(); ++r)
        if (curTipoPlanilla.value(r, at).toString().trimmed() == type) typeRow = r;
    for (int r = 0; r < rows.rowCount(); ++r) {
        QDate date;
        // The first place that holds the type decides: a type found in ccodplani3 takes the date
        // of dFecCorte3.
        for (int n = 1; n <= 4; ++n)
            if (rows.value(r, QStringLiteral("ccodplani%1").arg(n)).toString().trimmed() == type) {
                date = rows.value(r, QStringLiteral("dfeccorte%1").arg(n)).toDate();
                break;
            }
        // With "N" the list shows the cut-off that follows the stored one, by the type's calendar
        // rules; otherwise it shows the stored date itself. An employer without a date gets an
        // empty cell and is still listed.
        if (date.isValid() && m_switches.ctipofecha == QLatin1String("N")) {
            cutoff::Rules rules;
            rules.calendarSwitch = curTipoPlanilla.value(typeRow, QStringLiteral("ccalcperio")).toString().trimmed();
            rules.periodDays = int(curTipoPlanilla.value(typeRow, QStringLiteral("nnumerdias")).toInt());
            rules.clientCode = globals().velnor.pcodigocliente;
            rules.employer = rows.value(r, QStringLiteral("cinstasoc")).toString().trimmed();
            date = cutoff::nextStandard(rules, date);
        }
        auto* item = new QTreeWidgetItem(LstInstitu);
        item->setText(0, rows.value(r, QStringLiteral("cnombinsti")).toString());
        item->setText(1, date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString());
        item->setText(2, rows.value(r, QStringLiteral("cinstasoc")).toString());
    }
    // Makes the first row current for the keyboard without selecting it, so no employer enters the
    // run unless the user picks it.
    if (LstInstitu->topLevelItemCount()) LstInstitu->setCurrentItem(LstInstitu->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
}

void plcalcinte::setRunning(bool on) {
    m_running = on;
    // Cleared at the start and at the end, so a Cancel from one run cannot stop the next.
    m_cancel = false;
    for (QWidget* w : std::initializer_list<QWidget*>{CmbTipoPlanilla, LstInstitu, chkEnviaP, chklHistorico, Botonprocesa1,
                                                       Cmdsalirforma1})
        w->setEnabled(!on);
    // The date list cannot simply follow the other controls: after the run it is enabled again
    // only if the historic box is ticked.
    dPerCierre->setEnabled(!on && chklHistorico->isChecked());
    cmdCancelar->setEnabled(on);
    if (on) cmdCancelar->setFocus();
}

void plcalcinte::showProgress(Phase phase, int done, int total) {
    const int i = int(phase);
    // With 45 of 120 done, pct is 37.5: the bar gets 37, the label ends in "37.50%" and the count
    // reads "45 de 120". A total of zero gives 0 percent and no count, which avoids dividing by
    // zero.
    const double pct = total > 0 ? 100.0 * done / total : 0.0;
    bars[i]->setCurval(int(pct));
    percentages[i]->setText(QString::fromUtf8(kBarCaptions[i]) + QString::number(pct, 'f', 2) + u'%');
    counts[i]->setText(total > 0 ? QStringLiteral("%1 de %2").arg(done).arg(total) : QString());
    // The Cancel button must be able to answer between two reports.
    QApplication::processEvents();
}

void plcalcinte::resetProgress() {
    for (int i = 0; i < 3; ++i) {
        bars[i]->setCurval(0);
        percentages[i]->setText(QStringLiteral("0.00%"));
        counts[i]->clear();
    }
    LblNomIns->setVisible(false);
    LblNotice->clear();
}

// Returns the run's result to the caller after putting the window back to rest. All choices are
// copied before the run starts, so it does not read the controls while it works.
PayrollRunResult plcalcinte::met_procesar() {
    const GlobalState& g = globals();
    PayrollRunInputs in;
    in.payrollType = CmbTipoPlanilla->value().toString().trimmed();
    for (int r = 0; r < curTipoPlanilla.rowCount(); ++r)
        if (curTipoPlanilla.value(r, QStringLiteral("ctipoplani")).toString().trimmed() == in.payrollType) {
            in.periodDays = int(curTipoPlanilla.value(r, QStringLiteral("nnumerdias")).toInt());
            in.calendarSwitch = curTipoPlanilla.value(r, QStringLiteral("ccalcperio")).toString().trimmed();
        }
    for (int i = 0; i < LstInstitu->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = LstInstitu->topLevelItem(i);
        if (item->isSelected()) in.employers.push_back({item->text(2).trimmed(), item->text(0).trimmed()});
    }
    in.chkEnviaP = chkEnviaP->isChecked();
    // Keeps only the day of the text shown: "31/12/2023 23:59:59" becomes "31/12/2023". No
    // selection gives an empty text.
    in.historicClosing = dPerCierre->currentIndex() >= 0 ? dPerCierre->currentText().left(10) : QString();
    in.today = g.vpbdfechahoy;
    in.clientCode = g.velnor.pcodigocliente;
    in.user = g.vpbc_codusuario;
    in.option = g.vpbc_codiopcion.trimmed().isEmpty() ? QStringLiteral("1002001") : g.vpbc_codiopcion.trimmed();
    in.switches = m_switches;

    // questions and items are declared before the run that is given them, so they are destroyed
    // after it.
    PlcalcinteQuestions questions(this);
    PayrollItems items;
    PayrollRun run(*g.vpbn_conexionqx, questions, &items);
    // The answer about keeping interest already calculated goes into the run and is read back
    // afterwards, so it holds for later runs from the same window.
    run.vlolskip = m_vlolskip;
    run.onRisingInstalments = [this](const QString& employer, const QString& type, const QDate& cut) {
        ScreenHost::instance().openOrSay(QStringLiteral("CRFPAjuPla"), QStringLiteral("Ajuste de Cuotas Crecientes"),
                                         {QStringLiteral("false"), employer, type, cut.toString(QStringLiteral("dd/MM/yyyy"))},
                                         this);
    };
    run.onProgress = [this](Phase p, int done, int total) { showProgress(p, done, total); };
    // Events are processed here so that the notice is painted while the run still holds the
    // thread.
    run.onNotice = [this](const QString& text) {
        LblNotice->setText(text);
        QApplication::processEvents();
    };
    run.onEmployer = [this](const RunEmployer& e) {
        LblNomIns->setText(e.name);
        LblNomIns->setVisible(true);
    };
    run.isCancelled = [this] { return m_cancel; };
    // Must come before the run: it clears an old Cancel and disables the process button, so that
    // events handled during the run cannot start a second one.
    setRunning(true);
    // "Cancelar" also ends a statement that waits on the server (another workstation's
    // lock, a server that stopped answering): it fails, and the employer rolls back.
    const serverwait::Interruption waitCancel([this] {
        QApplication::processEvents();
        return m_cancel;
    });
    const PayrollRunResult result = run.run(in);
    m_vlolskip = run.vlolskip;
    // Also clears m_cancel before the list is reloaded. waitCancel exists until the method ends
    // and answers with that flag, so a Cancel meant for the run must not reach the reload's query.
    setRunning(false);
    resetProgress();
    // A run that started may have changed the stored cut-off dates, so the list is read again;
    // otherwise the list and its selection stay for another try.
    if (result.started) met_cargainstituciones();
    return result;
}
