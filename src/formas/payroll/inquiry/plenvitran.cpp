/*
 * Lets the user narrow the payroll history through three dependent lists and shows the items found
 * in a grid. A change of employer reloads the types and then the dates, a change of type reloads
 * the dates, and choosing a date runs inquire(). That method has genereplanilla() fill
 * CurNewPlani, then hands the cursor over to the model, which filters it by member. Once items are
 * shown the lists are disabled, so the screen serves one successful inquiry each time it is
 * opened.
 */
#include "plenvitran.h"

#include "EmployerList.h"
#include "PayrollItemsModel.h"
#include "plfpunasoc.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/forms/clsinfosocio.h"
#include "clases/controls/lbtasociado.h"
#include "clases/controls/txttexcarc.h"
#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const QString kScreen = QStringLiteral("plenvitran");
const QString kData = QStringLiteral("Error de Datos");
QString s(const char* t) { return QString::fromUtf8(t); }
}  // namespace

plenvitran::plenvitran(QWidget* parent) : frmformsimple(parent) {
    setObjectName(kScreen);
    CmbInstitucion = new cmbingrsql(this);
    CmbInstitucion->setObjectName(QStringLiteral("CmbInstitucion"));
    CmbInstitucion->setToolTip(s("Seleccione la Institución a generar la Planilla"));
    CmbTipoPlanilla = new cmbingrsql(this);
    CmbTipoPlanilla->setObjectName(QStringLiteral("CmbTipoPlanilla"));
    CmbFechaMovi = new cmbingrsql(this);
    CmbFechaMovi->setObjectName(QStringLiteral("CmbFechaMovi"));
    for (cmbingrsql* c : {CmbInstitucion, CmbTipoPlanilla, CmbFechaMovi}) c->setMinimumWidth(260);
    m_model = new PayrollItemsModel(this);
    Grid1 = new QTableView(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setModel(m_model);
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->verticalHeader()->hide();
    // F12 is caught here, before the table view handles its own keys; see eventFilter().
    Grid1->installEventFilter(this);
    auto* exit = new cmdsalirforma(this);
    exit->setObjectName(QStringLiteral("cmdsalirforma"));
    // Not the dialog's default: Enter in a list (the cut-offs, even when empty) or in the
    // grid would otherwise press "Salir" and close the screen.
    exit->setAutoDefault(false);

    frmInfoSocio = new clsinfosocio(this);
    // As a window it opens apart from this screen, while the parent given above still owns and
    // deletes it.
    frmInfoSocio->setWindowFlag(Qt::Window);
    frmInfoSocio->hide();

    auto* lists = new QGridLayout;
    int r = 0;
    for (auto [text, box] : {std::pair{s("Institución:"), CmbInstitucion}, std::pair{s("Tipo de Planilla:"), CmbTipoPlanilla},
                             std::pair{s("Fecha de Corte:"), CmbFechaMovi}}) {
        auto* l = new QLabel(text, this);
        l->setBuddy(box);
        lists->addWidget(l, r, 0);
        lists->addWidget(box, r++, 1);
    }
    lists->setColumnStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addWidget(Grid1, 1);
    layout->addLayout(buttons);
    resize(900, 560);
    setTabOrder(CmbInstitucion, CmbTipoPlanilla);
    setTabOrder(CmbTipoPlanilla, CmbFechaMovi);
    setTabOrder(CmbFechaMovi, Grid1);
    setTabOrder(Grid1, exit);

    pickMember = [this] { return plfpunasoc::pick(this); };
    // The order matters: consufechas() reads the type from its list, so the types of the new
    // employer must be in place first.
    connect(CmbInstitucion, &cmbingrsql::userChanged, this, [this] {
        loadPayrollTypes();
        consufechas();
    });
    connect(CmbTipoPlanilla, &cmbingrsql::userChanged, this, &plenvitran::consufechas);
    connect(CmbFechaMovi, &cmbingrsql::userChanged, this, &plenvitran::inquire);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    connect(frmInfoSocio, &clsinfosocio::exitRequested, this, [this] { Grid1->setFocus(); });
}

// Loads the lists in the order of their dependence: employer, types, dates. Without an employer
// list the screen fails to start and returns false.
bool plenvitran::init() {
    if (!employerListWithDefault(CmbInstitucion, kScreen)) return false;
    // The member information form: its captions as this screen sets them.
    frmInfoSocio->lblCodigo->setText(s("Código del "));
    frmInfoSocio->lblIdentificacion->setText(s("Identificación del "));
    for (lbtasociado* word : {frmInfoSocio->lbtCodigo, frmInfoSocio->lbtIdentificacion}) {
        word->setNumtitulo(3);
        word->show();
    }
    frmInfoSocio->lblCentroTrabajo->setText(globals().vpbc_ctrabajo);
    loadPayrollTypes();
    reskin();
    consufechas();
    setFocusTo(CmbInstitucion);
    return true;
}

// Fills the type list from the four type slots of the employer's row. The list is cleared first,
// so a blank employer, a failed read or an employer without types leaves it empty.
void plenvitran::loadPayrollTypes() {
    CmbTipoPlanilla->clearItems();
    const QString employer = CmbInstitucion->value().toString().trimmed();
    if (employer.isEmpty()) return;
    QStringList parts;
    Params params;
    for (int slot = 1; slot <= 4; ++slot) {
        // One SELECT for each slot; arg() replaces both %1 marks, so slot 2 reads and joins on
        // ccodplani2. The join drops a slot whose code has no row in astipoplan.
        parts << QStringLiteral("SELECT t.cnombtipop AS cnomplani, a.ccodplani%1 AS ccodplani FROM asinttrab a"
                                " JOIN astipoplan t ON t.ctipoplani = a.ccodplani%1 WHERE a.cinstasoc = ?")
                     .arg(slot);
        // Each SELECT has its own placeholder, so the employer is bound four times.
        params.push_back(employer);
    }
    Cursor curTipoPlani;
    // UNION, unlike UNION ALL, removes duplicates: a type held in two slots is listed once.
    if (!db().exec(parts.join(QStringLiteral(" UNION ")), params, &curTipoPlani) || curTipoPlani.isEmpty()) return;
    CmbTipoPlanilla->setRowSource(curTipoPlani, {QStringLiteral("cnomplani")}, QStringLiteral("ccodplani"));
    CmbTipoPlanilla->setCurrentIndex(0);
}

void plenvitran::consufechas() {
    const QString employer = CmbInstitucion->value().toString().trimmed(), type = CmbTipoPlanilla->value().toString().trimmed();
    Cursor rows;
    // A date is listed when at least one of its items has a status other than T, newest first.
    if (!db().exec(s("SELECT DISTINCT dfechacort FROM plenvitran WHERE cinstuasoc = ? AND ctipoplani = ? AND cstatuspla <> 'T'"
                     " ORDER BY dfechacort DESC"),
                   {employer, type}, &rows)) {
        errorlog::recordLast(kScreen, db());
        return;   // the list keeps what it held
    }
    Cursor curFechasValidas({QStringLiteral("cfecha"), QStringLiteral("dfechacort")});
    QDate last;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QDate day = rows.value(r, 0).toDate();
        // DISTINCT works on the full stored value, so two times on one day come back as two rows.
        // The descending order puts them side by side, and comparing with the previous day is
        // enough to list that day once.
        if (day == last) continue;
        last = day;
        curFechasValidas.append({day.toString(QStringLiteral("dd/MM/yyyy")), day});
    }
    // The list shows and identifies rows by the formatted text; genereplanilla() takes the real
    // date from the dfechacort column of the same row, so both columns are needed.
    CmbFechaMovi->setRowSource(curFechasValidas, {QStringLiteral("cfecha")}, QStringLiteral("cfecha"));
    CmbFechaMovi->setCurrentIndex(curFechasValidas.isEmpty() ? -1 : 0);
}

void plenvitran::reskin() {
    // One width for each of the model's ten columns, in the same order; they add up to 875, within
    // the 900 of the window.
    const QList<int> widths = {110, 90, 120, 100, 100, 100, 70, 40, 35, 110};
    for (int c = 0; c < widths.size(); ++c) Grid1->setColumnWidth(c, widths[c]);
    QFont plain = Grid1->horizontalHeader()->font();
    plain.setBold(false);
    Grid1->horizontalHeader()->setFont(plain);
    Grid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
}

// Asks for confirmation, reads the items, then asks whether to show everyone or one member. The
// lists stay enabled on every early return, so the user can choose again.
void plenvitran::inquire() {
    auto& d = Dialogs::current();
    if (!d.question(s("Esta Seguro de Consultar la Proyección de Movimientos ?"), s("Mensaje de Aplicación"), Dialogs::YesNo,
                    Dialogs::No))
        return;
    if (CmbTipoPlanilla->value().toString().trimmed().isEmpty()) {
        d.message(s("ES NECESARIO INDICAR EL TIPO DE PLANILLA"), kData, Dialogs::Icon::Stop);
        return;
    }
    if (!genereplanilla()) {
        d.message(s("NO SE PUDO CONSULTAR LA TABLA DE PLANILLAS EN TRANSITO\nPOR FAVOR REINTENTELO DE NUEVO."), kData,
                  Dialogs::Icon::Stop);
        return;
    }
    // A date without items ends quietly, before the member question and before the lists are
    // locked.
    if (CurNewPlani.isEmpty()) return;
    QString member;
    // Yes leaves member blank, which showMember() takes as everyone. The picker's single space for
    // no member is trimmed there and has the same effect.
    if (!d.question(s("DESEA CONSULTAR TODA LA PLANILLA (NO PARA UN SOLO ASOCIADO) ?"), s("Preguntas del Sistema"),
                    Dialogs::YesNo, Dialogs::No))
        member = pickMember();
    // setItems() shows every row, so the member filter has to be applied after it.
    m_model->setItems(std::move(CurNewPlani));
    // A moved-from cursor should not be relied on, so it is replaced by a fresh one.
    CurNewPlani = Cursor();
    m_model->showMember(member);
    for (cmbingrsql* c : {CmbInstitucion, CmbTipoPlanilla, CmbFechaMovi}) c->setEnabled(false);
    Grid1->setFocus();
}

bool plenvitran::genereplanilla() {
    const QDate day = CmbFechaMovi->columnValue(QStringLiteral("dfechacort")).toDate();
    CurNewPlani = Cursor();
    // The half-open range takes in any time of day: for 31 May it runs from 31 May 00:00 up to,
    // but not including, 1 June 00:00. Status is not tested here, so items in transit on that date
    // are loaded too.
    if (!db().exec(s("SELECT * FROM plenvitran WHERE dfechacort >= ? AND dfechacort < ? AND cinstuasoc = ? AND ctipoplani = ?"),
                   {day, day.addDays(1), CmbInstitucion->value().toString().trimmed(),
                    CmbTipoPlanilla->value().toString().trimmed()},
                   &CurNewPlani)) {
        errorlog::recordLast(kScreen, db());
        return false;
    }
    return true;
}

bool plenvitran::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Grid1 && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F12) {
        const QModelIndex at = Grid1->currentIndex();
        // Only the member column reacts; F12 elsewhere goes on to the base class. The view row can
        // be passed straight to memberAt(), which maps it to its item.
        if (at.isValid() && at.column() == 0) {
            frmInfoSocio->setPrpllaveasoc(m_model->memberAt(at.row()));
            frmInfoSocio->show();
            frmInfoSocio->txtcidasociad->setFocus();
            return true;
        }
    }
    return frmformsimple::eventFilter(watched, event);
}
