/*
 * Lets the user pick, mark and post the unapplied journal entries of an accounting period. Entries
 * flow from coasientos into curdetasie, which the grid shows through MarkColumnModel; a mark goes
 * back to the table at once, because the posting selects by the stored cmarcadoas and not by the
 * cursor. The period (inicio_periodo, fin_periodo) is shared state: cargar_periodo_contable sets
 * it, met_selecasient refreshes it before each listing, and marking and posting read it. Each
 * change of type or date therefore ends in met_selecasient. The button leads through met_procesa,
 * which checks, to aplicar_asientos, which hands the work to PostingRun and reports the outcome,
 * after which the list is read again.
 */
#include "cofpaplasi.h"

#include "clases/controls/botonprocesa.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/xpprogressbar.h"
#include "clases/forms/RunScreenLayout.h"
#include "clases/grid/CursorTableModel.h"
#include "clases/grid/MarkColumnModel.h"
#include "clases/print/Prints_Reportes.h"
#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/SqlErrors.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const QString kTitleSystem = QStringLiteral("Mensaje del sistema");
const QString kTitleInfo = QStringLiteral("Mensaje de Información");
const QString kNotUpdated = QStringLiteral("NO ACTUALIZADO");
}  // namespace

cofpaplasi::cofpaplasi(QWidget* parent) : frmsimplenor(parent) {
    setObjectName(QStringLiteral("cofpaplasi"));
    resize(760, 560);
    // The mark is held twice: lmarcadoas as 1 or 0 for the check box column, cmarcadoas as the "S"
    // or "N" of the table. setMark and met_marcartodos write both, and the two must stay in step.
    // ctipasient and cstatusasi have no grid column; ctipasient is kept because it forms, with
    // cnumasient, the key of the UPDATE in setMark. The order of names here is the order in which
    // met_selecasient appends its values.
    curdetasie.reset({QStringLiteral("cdesasien"), QStringLiteral("cnumasient"), QStringLiteral("cdescrip01"),
                      QStringLiteral("dfechaasie"), QStringLiteral("lmarcadoas"), QStringLiteral("cmarcadoas"),
                      QStringLiteral("cstatusasi"), QStringLiteral("ctipasient")});

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_types = new optiongroupqx(this, Qt::Horizontal);
    m_types->setObjectName(QStringLiteral("Optiongroupqx1"));
    m_types->addOption(QStringLiteral("Todos"));
    m_types->addOption(QStringLiteral("Por tipo de asiento"));
    m_types->setValue(1);
    m_typeCombo = new cmbingrsql(this);
    m_typeCombo->setObjectName(QStringLiteral("cmbtipasie"));
    m_typeCombo->setEnabled(false);
    top->addWidget(m_types);
    top->addWidget(m_typeCombo, 1);
    layout->addLayout(top);

    auto* hint = new QLabel(QStringLiteral("Marque los Asientos que desee Aplicar"), this);
    layout->addWidget(hint);
    // The "Marcado" column is a check box that stores the mark at once.
    m_model = new MarkColumnModel(&curdetasie, QStringLiteral("lmarcadoas"), this);
    // The model is given a pointer to curdetasie, and the row it passes here is used by setMark as
    // a row of that cursor.
    m_model->onMark = [this](int row, bool marked) { setMark(row, marked); };
    m_model->setColumns({{QStringLiteral("cdesasien"), QStringLiteral("Tipo"), 150},
                         {QStringLiteral("cnumasient"), QStringLiteral("N° Asiento"), 90},
                         {QStringLiteral("cdescrip01"), QStringLiteral("Descripción"), 280},
                         {QStringLiteral("dfechaasie"), QStringLiteral("Fecha"), 80, CursorTableModel::Kind::Date},
                         {QStringLiteral("lmarcadoas"), QStringLiteral("Marcado"), 60}});
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grdaplicar"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    const QList<CursorTableModel::Column> cols = m_model->columns();
    for (int i = 0; i < cols.size(); ++i) m_grid->setColumnWidth(i, cols[i].width);
    layout->addWidget(m_grid, 1);

    auto* marks = new QHBoxLayout;
    m_markAll = new checkboxqx(QStringLiteral("Marcar"), this);
    m_markAll->setObjectName(QStringLiteral("chkmarcar"));
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("lbtnumasientos"));
    m_unbalanced = new QLabel(this);
    m_unbalanced->setObjectName(QStringLiteral("lbtdesbalanceados"));
    m_unbalanced->hide();
    marks->addWidget(m_markAll);
    marks->addStretch();
    marks->addWidget(m_unbalanced);
    marks->addWidget(m_count);
    layout->addLayout(marks);

    auto* later = new QGridLayout;
    m_laterDates = new checkboxqx(QStringLiteral("Fechas posteriores al mes contable actual"), this);
    m_laterDates->setObjectName(QStringLiteral("chkfechap"));
    m_dateBox = new txtfechas(this);
    m_dateBox->setObjectName(QStringLiteral("txtdfechpreli"));
    m_dateBox->hide();
    m_showCalendar = new checkboxqx(this);
    m_showCalendar->setObjectName(QStringLiteral("chkver"));
    m_showCalendar->setToolTip(QStringLiteral("Ver el Calendario"));
    // The calendar switch becomes usable in laterDatesToggled, once the later-date option is
    // ticked.
    m_showCalendar->setEnabled(false);
    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("calendario"));
    m_calendar->hide();
    later->addWidget(m_laterDates, 0, 0);
    later->addWidget(m_dateBox, 0, 1);
    later->addWidget(m_showCalendar, 0, 2);
    later->addWidget(m_calendar, 1, 0, 1, 3);
    layout->addLayout(later);

    layout->addWidget(new QLabel(QStringLiteral("Progreso de la Aplicación de Asientos"), this));
    m_progress = new xpprogressbar(this);
    m_progress->setObjectName(QStringLiteral("xpprogressbar1"));
    layout->addWidget(m_progress);
    m_run = new botonprocesa(this);
    m_run->setObjectName(QStringLiteral("botonprocesa"));
    m_status = run_screen::addBottom(this, layout, m_run, {QStringLiteral("cmdsalirforma"), QStringLiteral("lbtestado")})
                   .status;

    connect(m_run, &botonprocesa::allowedClick, this, &cofpaplasi::met_procesa);
    connect(m_types, &optiongroupqx::userChanged, this, &cofpaplasi::typeChoiceChanged);
    connect(m_typeCombo, &cmbingrsql::userChanged, this, [this] { met_selecasient(chosenType()); });
    connect(m_markAll, &checkboxqx::userChanged, this, &cofpaplasi::met_marcartodos);
    connect(m_laterDates, &checkboxqx::userChanged, this, &cofpaplasi::laterDatesToggled);
    connect(m_showCalendar, &checkboxqx::userChanged, this,
            [this] { m_calendar->setVisible(m_showCalendar->isChecked()); });
    // clicked comes from the user's mouse and not from setSelectedDate, which is why
    // laterDatesToggled calls met_fechaelegida itself after preselecting a date.
    connect(m_calendar, &QCalendarWidget::clicked, this, &cofpaplasi::met_fechaelegida);
}

cofpaplasi::~cofpaplasi() = default;

bool cofpaplasi::load() {
    // The first argument chooses the mode of the run, and without arguments it is 2.
    // aplicar_asientos compares it with 1 alone: 1 gives the preliminary run, while 2 or another
    // number, including the 0 that toInt returns for text that is not a number, gives the firm
    // one.
    vpbn_opmayoriza = arguments().isEmpty() ? 2 : arguments().first().trimmed().toInt();
    declarePublic(QStringLiteral("vpbn_opmayoriza"), vpbn_opmayoriza);
    if (!db().exec(QStringLiteral("SELECT cdesasien, ctipasient FROM cotipasien ORDER BY cdesasien"), {}, &curtipasie)) {
        Dialogs::current().message(sqlFailure(QStringLiteral("Se produjo una inconsistencia al seleccionar los tipos de asiento"), db()),
                                   kTitleSystem, Dialogs::Icon::Exclamation);
        return false;
    }
    // The combo shows cdesasien but its value is ctipasient, the code that chosenType returns and
    // the queries compare.
    m_typeCombo->setRowSource(curtipasie, {QStringLiteral("cdesasien")}, QStringLiteral("ctipasient"));
    m_typeCombo->setCurrentIndex(-1);
    return true;
}

bool cofpaplasi::init() {
    if (!cargar_periodo_contable()) return false;
    if (!met_selecasient()) return false;
    if (parametros.load(db()) != AccountingPeriod::Load::Ok) return false;
    // The window title decides here: with "Bloque" in it the later-date controls are hidden, so
    // the user cannot move the end of the period beyond the accounting month. Changing the title's
    // wording changes this behaviour.
    if (windowTitle().contains(QStringLiteral("Bloque"))) {
        m_laterDates->hide();
        m_dateBox->hide();
        m_calendar->hide();
        m_showCalendar->hide();
    }
    return true;
}

// Reads the parameters again on each call, so a change of accounting month is picked up at the
// next listing. inicio_periodo and fin_periodo are written together and only for a valid period;
// on failure they keep their former values, the user has been told, and the caller must stop.
bool cofpaplasi::cargar_periodo_contable() {
    if (globals().velnor.ntipoperio == 1) {
        switch (parametros.load(db())) {
        case AccountingPeriod::Load::Failed:
            Dialogs::current().message(QStringLiteral("No fue posible consultar los parámetros contables.\n\n")
                                           + parametros.error(),
                                       windowTitle(), Dialogs::Icon::Stop);
            return false;
        case AccountingPeriod::Load::Missing:
            Dialogs::current().message(
                QStringLiteral("No se han definido los parámetros contables. Verifique la opción NÚCLEO DE PARAMETROS \\ "
                               "Parámetros de Contabilidad \\ Parámetros Especiales."),
                windowTitle(), Dialogs::Icon::Stop);
            return false;
        case AccountingPeriod::Load::Ok: break;
        }
        PostingRun::Period p = PostingRun::currentMonth(parametros);
        // The later date counts only while its option is ticked, since the hidden box keeps its
        // date. With March as the accounting month and 30 April in the box, the period ends on 30
        // April at 23:59:59.999; with the option cleared it ends on 31 March again.
        if (p.isValid() && m_laterDates->isChecked() && m_dateBox->date().isValid())
            p = PostingRun::endingOn(p, m_dateBox->date());
        if (p.isValid()) {
            inicio_periodo = p.start;
            fin_periodo = p.end;
            return true;
        }
    }
    // The user-defined periods are answered by the period object, which this
    // installation does not have: no period can be formed.
    Dialogs::current().message(QStringLiteral("Se produjo un error al consultar la fecha de cierre contable"), windowTitle(),
                               Dialogs::Icon::Stop);
    return false;
}

// Fills the list for one type, or for all types when the argument is empty. The cursor is emptied
// before the first check, so a false return before the rows are read leaves no marked row behind,
// and met_procesa then stops for lack of a selection.
bool cofpaplasi::met_selecasient(const QString& type) {
    m_calendar->hide();
    m_showCalendar->setChecked(false);
    curdetasie.clear();
    m_model->refresh();
    if (!cargar_periodo_contable()) return false;
    const QDateTime end = m_laterDates->isChecked() && m_dateBox->date().isValid()
                              ? QDateTime(m_dateBox->date(), QTime(23, 59, 59, 999))
                              : fin_periodo;
    const PostingRun::Period listed{inicio_periodo, end};
    PostingRun run(db());
    Cursor wrong;
    const QString failed = QStringLiteral("Error al seleccionar los asientos no aplicados");
    // A single line on a header or inactive account, within the listed period and type, blocks the
    // whole list and not just its own entry. The user can have the offending lines printed, but
    // the method returns false either way.
    if (!run.headerOrInactiveLines(listed, type, &wrong)) {
        Dialogs::current().message(sqlFailure(failed, db()), QStringLiteral("Mensaje de error"), Dialogs::Icon::Exclamation);
        return false;
    }
    if (!wrong.isEmpty()) {
        if (Dialogs::current().question(
                QStringLiteral("Existen Asientos Contables con Cuentas de Mayor ó Inactivas en el Detalle, \n"
                               "por lo No se puede realizar la aplicación de Asientos.  ¿Desea emitir el reporte?"),
                QStringLiteral("Mensaje de Sistema"), Dialogs::YesNo, Dialogs::Yes)) {
            if (auto report = Prints_Reportes::create(QStringLiteral("coremayina"), objectName(), QStringLiteral("S"), wrong))
                report->show(this);
        }
        return false;
    }
    QString sql = QStringLiteral("SELECT t.cdesasien, h.cnumasient, h.cdescrip01, h.dfechaasie, h.cmarcadoas,"
                                 " h.cstatusasi, h.ctipasient FROM coasientos h"
                                 " JOIN cotipasien t ON t.ctipasient = h.ctipasient"
                                 " WHERE h.cstatusasi = 'N' AND h.dfechaasie BETWEEN ? AND ?");
    // Values are bound by position: start, end, then the type if there is one, so the condition
    // and its parameter are added together. BETWEEN includes both ends, and the end carries
    // 23:59:59.999 so that an entry dated at 14:00 on the last day is still listed.
    Params p{listed.start, listed.end};
    if (!type.isEmpty()) {
        sql += QStringLiteral(" AND h.ctipasient = ?");
        p.push_back(type);
    }
    sql += QStringLiteral(" ORDER BY h.ctipasient, h.cnumasient");
    Cursor rows;
    if (!db().exec(sql, p, &rows)) {
        Dialogs::current().message(sqlFailure(failed, db()), QStringLiteral("Mensaje de error"), Dialogs::Icon::Exclamation);
        return false;
    }
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString mark = rows.value(r, 4).toString();
        // The query returns seven columns and the cursor takes eight, because lmarcadoas is
        // derived from column 4. A stored "S" becomes 1 and "S"; another value becomes 0 and the
        // value as read. From there on the positions shift by one: query column 5 is cstatusasi
        // and column 6 is ctipasient.
        curdetasie.append({rows.value(r, 0), rows.value(r, 1), rows.value(r, 2), rows.value(r, 3).toDateTime().date(),
                           mark == QLatin1String("S") ? 1 : 0, mark, rows.value(r, 5), rows.value(r, 6)});
    }
    curdetasie.first();
    m_count->setText(QStringLiteral("Número de Asientos ") + QLocale(QLocale::English).toString(curdetasie.rowCount()));
    m_model->refresh();

    Cursor unbalanced;
    // This count takes neither period nor type, so the label can show unbalanced entries that are
    // not in the list. It warns without blocking: the run itself removes the marks of unbalanced
    // entries.
    if (!run.unbalancedEntries(&unbalanced)) return false;
    m_unbalanced->setText(QStringLiteral("Asientos sin cuadrar: ") + QString::number(unbalanced.rowCount()));
    m_unbalanced->setVisible(!unbalanced.isEmpty());
    return true;
}

// Settles the date in the box when it falls before the end of its own month. For 10 April,
// answering Yes keeps 10 April and answering No replaces it with 30 April. The choice is never
// cancelled: each path returns true, and the box holds the result.
bool cofpaplasi::met_asignafecha() {
    const QDate d = m_dateBox->date();
    if (!d.isValid()) return true;
    const QDate monthEnd(d.year(), d.month(), d.daysInMonth());
    if (d < monthEnd
        && !Dialogs::current().question(QStringLiteral("La fecha seleccionada es inferior a la fecha de cierre del mes, desea "
                                                       "continuar con el proceso?"),
                                        kTitleSystem, Dialogs::YesNo, Dialogs::Yes, Dialogs::Icon::Exclamation))
        m_dateBox->setDate(monthEnd);
    return true;
}

bool cofpaplasi::met_actcopreliminar() {
    Transaction tx(db());
    // The commit is attempted only after a successful refill. If the step that failed left no text
    // in cmensaje, the database's own error is shown instead.
    if (!PostingRun(db()).met_actcopreliminar(&cmensaje) || !tx.commit()) {
        setStatus(QString());
        if (cmensaje.isEmpty()) cmensaje = sqlErrorMessage(db());
        Dialogs::current().message(cmensaje, QStringLiteral("Mensaje"), Dialogs::Icon::Exclamation);
        return false;
    }
    return true;
}

// An empty result means every type, both for met_selecasient and for the ctipasient of the run.
QString cofpaplasi::chosenType() const {
    return m_types->value() == 2 ? m_typeCombo->value().toString() : QString();
}

void cofpaplasi::setStatus(const QString& text) {
    m_status->setText(text);
    // The run works in the interface thread and returns to the event loop only at its end, so an
    // ordinary update could stay unpainted until then; repaint draws the text at once.
    m_status->repaint();
}

void cofpaplasi::typeChoiceChanged() {
    if (m_types->value() == 2) {
        m_typeCombo->setEnabled(true);
        // The first type is selected before the list is read, because chosenType below takes its
        // value from the combo.
        if (m_typeCombo->count() > 0) m_typeCombo->setCurrentIndex(0);
    } else {
        m_typeCombo->setCurrentIndex(-1);
        m_typeCombo->setEnabled(false);
    }
    met_selecasient(chosenType());
}

void cofpaplasi::laterDatesToggled() {
    if (m_laterDates->isChecked()) {
        m_dateBox->show();
        m_calendar->show();
        m_showCalendar->setEnabled(true);
        m_showCalendar->setChecked(true);
        // A date left from earlier use takes effect again as soon as the option is ticked.
        // met_fechaelegida also closes the calendar, so it stays open here only when the box has
        // no valid date.
        if (m_dateBox->date().isValid()) {
            m_calendar->setSelectedDate(m_dateBox->date());
            met_fechaelegida(m_dateBox->date());
        }
        return;
    }
    // The option is already cleared at this point, so the reload brings fin_periodo back to the
    // end of the accounting month.
    met_selecasient(chosenType());
    m_showCalendar->setChecked(false);
    m_showCalendar->setEnabled(false);
    m_dateBox->hide();
    m_calendar->hide();
}

void cofpaplasi::met_fechaelegida(const QDate& picked) {
    // Dates before the current end of the period are ignored and the calendar just closes: with
    // the period ending on 31 March, 20 March changes nothing, while 31 March or 15 April is
    // accepted.
    if (picked >= fin_periodo.date()) {
        m_dateBox->setDate(picked);
        // This must come before the reload. While the later-date option is ticked, met_selecasient
        // has fin_periodo rebuilt from the box, so if the user moves 10 April to the month's end
        // here, the list runs to 30 April and not to the day clicked.
        met_asignafecha();
        fin_periodo = QDateTime(picked, QTime(23, 59, 59, 999));
        met_selecasient(chosenType());
    }
    m_calendar->hide();
    m_showCalendar->setChecked(false);
}

// Stores the mark of one entry, table first. If the UPDATE fails the cursor is left alone, so
// curdetasie keeps the former mark. An entry that already has the wanted mark matches no row,
// which is not an error.
void cofpaplasi::setMark(int row, bool marked) {
    const QString mark = marked ? QStringLiteral("S") : QStringLiteral("N");
    if (!db().exec(QStringLiteral("UPDATE coasientos SET cmarcadoas = ? WHERE ctipasient = ? AND cnumasient = ?"
                                  " AND cmarcadoas <> ?"),
                   {mark, curdetasie.value(row, QStringLiteral("ctipasient")),
                    curdetasie.value(row, QStringLiteral("cnumasient")), mark})) {
        Dialogs::current().message(sqlFailure(kNotUpdated, db()), windowTitle(), Dialogs::Icon::Exclamation);
        return;
    }
    curdetasie.replace(row, QStringLiteral("lmarcadoas"), marked ? 1 : 0);
    curdetasie.replace(row, QStringLiteral("cmarcadoas"), mark);
}

void cofpaplasi::met_marcartodos() {
    const bool marked = m_markAll->isChecked();
    if (!Dialogs::current().question(QStringLiteral("ESTE PROCESO PUEDE DURAR VARIOS MINUTOS, DESEA CONTINUAR ?"),
                                     QStringLiteral("Preguntas del Sistema:"), Dialogs::YesNo, Dialogs::No)) {
        // The check box has already changed when this slot is called, so declining has to turn it
        // back to its former state.
        m_markAll->setChecked(!marked);
        return;
    }
    const QString mark = marked ? QStringLiteral("S") : QStringLiteral("N");
    for (int r = 0; r < curdetasie.rowCount(); ++r) {
        curdetasie.replace(r, QStringLiteral("lmarcadoas"), marked ? 1 : 0);
        curdetasie.replace(r, QStringLiteral("cmarcadoas"), mark);
    }
    if (!db().exec(QStringLiteral("UPDATE coasientos SET cmarcadoas = ? WHERE dfechaasie BETWEEN ? AND ? AND cmarcadoas <> ?"),
                   {mark, inicio_periodo, fin_periodo, mark}))
        Dialogs::current().message(sqlFailure(kNotUpdated, db()), windowTitle(), Dialogs::Icon::Exclamation);
    curdetasie.first();
    m_model->refresh();
    if (m_model->rowCount() > 0) m_grid->setCurrentIndex(m_model->index(0, 0));
}

// Runs the posting for the period and type last listed and tells the user the result. The return
// value says whether the run succeeded; cmensaje keeps its message in both cases.
bool cofpaplasi::aplicar_asientos(int mode) {
    PostingRun run(db());
    run.onProgress([this](int percent) { m_progress->setCurval(percent); });
    run.onStatus([this](const QString& text) { setStatus(text); });
    PostingRun::Input in;
    in.mode = mode == 1 ? PostingRun::Mode::Preliminary : PostingRun::Mode::Firm;
    // The period comes from the last listing and is not recalculated here, so the run covers the
    // same dates the user saw.
    in.period = {inicio_periodo, fin_periodo};
    in.ctipasient = chosenType();
    in.user = globals().vpbc_codusuario;
    AccountingPeriod fresh;
    // The parameters are read into a separate object and adopted only on success, so a failed read
    // leaves the last good ones for the currency flag and the posting date.
    if (fresh.load(db()) == AccountingPeriod::Load::Ok) parametros = fresh;
    in.foreignCurrency = parametros.parameters().cciemonext == QLatin1String("S");
    // This date is stored after the run: 30 April if the later-date option is ticked with that
    // date, otherwise the last day of the accounting month, for example 31 March.
    in.postingDate = m_laterDates->isChecked() && m_dateBox->date().isValid() ? m_dateBox->date()
                                                                              : PostingRun::postingDate(parametros);
    const PostingRun::Result r = run.run(in);
    cmensaje = r.message;
    if (!r.ok) {
        switch (r.stage) {
        case PostingRun::Stage::Preliminary:
            Dialogs::current().message(r.message, QStringLiteral("Mensaje"), Dialogs::Icon::Exclamation);
            break;
        default: Dialogs::current().message(r.message, kTitleInfo, Dialogs::Icon::Stop); break;
        }
        return false;
    }
    Dialogs::current().message(QStringLiteral("Proceso realizado satisfactoriamente"), kTitleInfo,
                               Dialogs::Icon::Information);
    return true;
}

// Checks before posting, cheapest consequence first: nothing has been changed when one of the two
// refusals below returns. The redistribution check covers lines of any period, so an entry outside
// the list can stop the run.
void cofpaplasi::met_procesa() {
    PostingRun run(db());
    Cursor redistributed;
    if (!run.redistributedLines(&redistributed)) {
        Dialogs::current().message(sqlFailure(QStringLiteral("Se produjo una inconsistencia en carga de redistribución de montos."), db()),
                                   QStringLiteral("Control"), Dialogs::Icon::Stop);
        return;
    }
    if (!redistributed.isEmpty()) {
        Dialogs::current().message(QStringLiteral("Existen asientos en cuentas de orden y que usan redistribución. Primero "
                                                  "deberá ejecutar el proceso de prorrateo de costos."),
                                   QStringLiteral("Control"), Dialogs::Icon::Stop);
        return;
    }
    // Counts marks in the listed rows, not in the table; one marked row is enough to go on.
    if (curdetasie.count([](const Cursor& c, int r) { return c.value(r, QStringLiteral("lmarcadoas")).toInt() != 0; }) == 0) {
        Dialogs::current().message(QStringLiteral("No seleccionó asientos para aplicar"), kTitleSystem, Dialogs::Icon::Stop);
        return;
    }
    // The result is not tested because aplicar_asientos has already reported it. The list is read
    // again after a failure too, so it shows what the table holds once the run has ended: posted
    // entries no longer have status "N" and drop out, and unbalanced ones may have lost their
    // mark.
    aplicar_asientos(vpbn_opmayoriza);
    met_selecasient();
    m_progress->setCurval(0);
    m_types->setValue(1);
    typeChoiceChanged();
}
