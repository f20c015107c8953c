/*
 * Maintains the budget rows, each an account with a cost centre and twelve monthly amounts. The
 * maintenance group drives the form through the met_ callbacks: they describe the table, copy the
 * current row into the controls, open or close the controls for each mode, and check and build
 * what is saved. The controls are the shared state, since the totals, the chart, the searches and
 * the saved values are read from them and not from the row. load must run first, because the
 * period, the cost-centre mode and the month lock it reads shape the later steps.
 */
#include "prfpmanpre.h"

#include "BudgetFigures.h"
#include "BudgetSettings.h"
#include "frmcambmon.h"
#include "frmsaldocue.h"

#include "clases/controls/BudgetChart.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txtdetalle.h"
#include "clases/forms/FormGroup.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace budget;

namespace {
const QString kTable = QStringLiteral("copresup");
const QString kSystem = QStringLiteral("Mensaje del sistema");
const QString kChecking = QStringLiteral("Validando...");
const QString kMask = QStringLiteral("999,999,999.99");
const QString kMaintenancePage = QStringLiteral("  Mantenimiento  ");
const QString kChartPage = QStringLiteral("  Gráfica  ");
// One limit serves both the box's maximum length and the warning in observationsEdited, so the two
// cannot drift apart.
constexpr int kObservations = 200;

QLineEdit* box(QWidget* parent, const char* name, bool readOnly) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(readOnly);
    return e;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, const char* tip) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(QString::fromUtf8(tip));
    // In a dialog, Qt lets Enter press an auto-default button; turning this off keeps Enter in an
    // edit box from opening a search or another form.
    b->setAutoDefault(false);
    return b;
}
}  // namespace

prfpmanpre::prfpmanpre(QWidget* parent) : frmsimplenor(parent) {
    setObjectName(kScreen);
    setWindowTitle(QStringLiteral("Mantenimiento de Presupuesto"));
    txtccuentacon = new txtcuecont(this);
    txtccuentacon->setObjectName(QStringLiteral("txtccuentacon"));
    txtccuentacon->setReadOnly(true);
    cmdbuscacu = button(this, "cmdbuscacu", QStringLiteral("..."), "Permite buscar las cuentas que se pueden presupuestar");
    txtcdescripci = box(this, "txtcdescripci", true);
    txtcdescringl = box(this, "txtcdescringl", true);
    chkctransmonto = new checkboxqx(QStringLiteral("Permite Transferir el Monto a otra Cuenta"), this);
    chkctransmonto->setObjectName(QStringLiteral("chkctransmonto"));
    lbtcentro = new QLabel(QStringLiteral("Centro de Costo:"), this);
    Txtccencos = box(this, "Txtccencos", true);
    Txtccencos->setMaxLength(4);
    Txtcdescen = box(this, "Txtcdescen", true);
    Cmdbuscace = button(this, "Cmdbuscace", QStringLiteral("..."), "");

    auto* head = new QGridLayout;
    head->addWidget(new QLabel(QStringLiteral("Cuenta Contable:"), this), 0, 0);
    auto* accountRow = new QHBoxLayout;
    accountRow->addWidget(txtccuentacon);
    accountRow->addWidget(cmdbuscacu);
    accountRow->addStretch(1);
    head->addLayout(accountRow, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("Descripción en Español:"), this), 1, 0);
    head->addWidget(txtcdescripci, 1, 1);
    head->addWidget(new QLabel(QStringLiteral("Descripción en Inglés:"), this), 2, 0);
    head->addWidget(txtcdescringl, 2, 1);
    head->addWidget(lbtcentro, 3, 0);
    auto* centreRow = new QHBoxLayout;
    centreRow->addWidget(Txtccencos);
    centreRow->addWidget(Cmdbuscace);
    centreRow->addWidget(Txtcdescen, 1);
    head->addLayout(centreRow, 3, 1);
    head->addWidget(chkctransmonto, 4, 1);
    head->setColumnStretch(1, 1);

    Pageframe1 = new QTabWidget(this);
    Pageframe1->setObjectName(QStringLiteral("Pageframe1"));
    auto* upkeep = new QWidget(Pageframe1);
    auto* months = new QGroupBox(QStringLiteral(" Montos Presupuestados "), upkeep);
    auto* grid = new QGridLayout(months);
    // Months are counted from 1 to 12 and used directly as array indexes, so element 0 of the
    // label and box arrays is not used here.
    for (int m = 1; m <= 12; ++m) {
        // The month is padded to two digits for the object names: month 3 gives lblmes03 and
        // txtnmontpre03.
        const QString two = QStringLiteral("%1").arg(m, 2, 10, QChar(u'0'));
        m_labels[size_t(m)] = new QLabel(monthName(m), months);
        m_labels[size_t(m)]->setObjectName(QStringLiteral("lblmes") + two);
        m_months[size_t(m)] = new txtdetalle(kMask, months);
        m_months[size_t(m)]->setObjectName(QStringLiteral("txtnmontpre") + two);
        // Six months go side by side, and each group of six takes two grid rows, labels above
        // boxes. Month 8 gives (7 / 6) * 2 = 2 and 7 % 6 = 1, so its label is at row 2, column 1
        // and its box at row 3.
        const int row = ((m - 1) / 6) * 2, col = (m - 1) % 6;
        grid->addWidget(m_labels[size_t(m)], row, col);
        grid->addWidget(m_months[size_t(m)], row + 1, col);
    }
    // Chains the boxes in calendar order. The loop stops at 11 because each step also uses month m
    // + 1.
    for (int m = 1; m < 12; ++m) setTabOrder(m_months[size_t(m)], m_months[size_t(m + 1)]);
    txttotalpresu = new txtdetalle(QStringLiteral("9,999,999,999.99"), upkeep);
    txttotalpresu->setObjectName(QStringLiteral("txttotalpresu"));
    // The total is worked out by met_sumatoria from the month boxes, so the user cannot type in
    // it.
    txttotalpresu->setEnabled(false);
    txtcobservarci = box(upkeep, "txtcobservarci", false);
    txtcobservarci->setMaxLength(kObservations);
    auto* options = new QGroupBox(QStringLiteral(" Opciones Generales "), upkeep);
    cmdcambiar = button(options, "cmdcambiar", QStringLiteral("Incr. por %"),
                        "Permite incrementar un rango de cuentas por medio de un porcentaje");
    cmddesglozar = button(options, "cmddesglozar", QStringLiteral("Incr. por monto"),
                          "Permite incrementar un rango de cuentas desglosando un monto base");
    cmdsaldos = button(options, "cmdsaldos", QStringLiteral("Saldos"), "Presenta los montos que componen el saldo de la cuenta");
    auto* optionRow = new QHBoxLayout(options);
    for (QPushButton* b : {cmdcambiar, cmddesglozar, cmdsaldos}) optionRow->addWidget(b);
    auto* totalRow = new QHBoxLayout;
    totalRow->addStretch(1);
    totalRow->addWidget(new QLabel(QStringLiteral("Total Presupuestado:"), upkeep));
    totalRow->addWidget(txttotalpresu);
    auto* upkeepLayout = new QVBoxLayout(upkeep);
    upkeepLayout->addWidget(months);
    upkeepLayout->addLayout(totalRow);
    upkeepLayout->addWidget(new QLabel(QStringLiteral("Observaciones"), upkeep));
    upkeepLayout->addWidget(txtcobservarci);
    upkeepLayout->addWidget(options);
    upkeepLayout->addStretch(1);

    auto* chartPage = new QWidget(Pageframe1);
    Grafica = new BudgetChart(chartPage);
    Grafica->setObjectName(QStringLiteral("Grafica"));
    Optiongroup1 = new optiongroupqx(chartPage, Qt::Horizontal);
    Optiongroup1->setObjectName(QStringLiteral("Optiongroup1"));
    const char* const tips[] = {"Genera un gráfico de barras vertical", "Genera un gráfico de barras horizontal",
                                "Genera un gráfico de barras circular"};
    const char* const captions[] = {"Columnas", "Barras", "Circular"};
    // The order of the captions matters: the handler of userChanged reads value 2 as bars, 3 as
    // the circular chart and anything else as columns. The tips are matched by the same index.
    for (int i = 0; i < 3; ++i) Optiongroup1->addOption(QString::fromUtf8(captions[i]))->setToolTip(QString::fromUtf8(tips[i]));
    Optiongroup1->setValue(1);
    auto* chartLayout = new QVBoxLayout(chartPage);
    chartLayout->addWidget(Grafica, 1);
    chartLayout->addWidget(Optiongroup1);
    Pageframe1->addTab(upkeep, kMaintenancePage);
    Pageframe1->addTab(chartPage, kChartPage);
    Pageframe1->setStyleSheet(QStringLiteral("QTabBar::tab:selected { font-weight: bold; }"));

    Cmgmantenimie1 = new cmgmantenimie(this);
    Cmgmantenimie1->setObjectName(QStringLiteral("Cmgmantenimie1"));
    // From here the group can call this form's met_ methods and onSearch.
    Cmgmantenimie1->setCallbacks(this);
    Cmgmantenimie1->setButtonVisible(MaintenanceGroup::Print, false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(Pageframe1, 1);
    layout->addWidget(Cmgmantenimie1);
    resize(760, 560);

    m_group = new FormGroup(this);
    // Both secondary forms are made once and reused, so their controls keep their state between
    // openings. That is why openChange opens the month boxes again each time.
    m_change = new frmcambmon;
    m_balances = new frmsaldocue;
    m_group->addMember(m_change);
    m_group->addMember(m_balances);

    connect(chkctransmonto, &checkboxqx::userChanged, this, [this] { transferFlagChanged(); });
    connect(txtcobservarci, &QLineEdit::textEdited, this, [this] { observationsEdited(); });
    connect(txtccuentacon, &QLineEdit::editingFinished, this, [this] {
        // Leaving the box can end an edit even when it is read-only. The account can be typed only
        // while a row is being added, so otherwise the descriptions need no new read.
        if (txtccuentacon->isReadOnly()) return;
        // The codes e and i fetch the Spanish and the English description, as the two boxes are
        // labelled.
        txtcdescripci->setText(accountDescription(db(), QStringLiteral("e"), account()));
        txtcdescringl->setText(accountDescription(db(), QStringLiteral("i"), account()));
    });
    connect(Txtccencos, &QLineEdit::editingFinished, this, [this] {
        if (!Txtccencos->isReadOnly()) centreEntered();
    });
    connect(Cmdbuscace, &QPushButton::clicked, this, [this] {
        const std::optional<Value> chosen = BUSQUEDAS::pick(this, centreSearch());
        if (!chosen) return;
        Txtccencos->setText(chosen->toString().trimmed());
        // Setting the text from code does not raise editingFinished, so the centre picked is
        // processed by an explicit call, just like one typed.
        centreEntered();
    });
    connect(cmdbuscacu, &QPushButton::clicked, this, [this] {
        const std::optional<Value> chosen = BUSQUEDAS::pick(this, accountSearch());
        if (!chosen) return;
        txtccuentacon->setText(chosen->toString().trimmed());
        txtcdescripci->setText(accountDescription(db(), QStringLiteral("e"), account()));
        txtcdescringl->setText(accountDescription(db(), QStringLiteral("i"), account()));
    });
    connect(cmdcambiar, &QPushButton::clicked, this, [this] { openChange(true); });
    connect(cmddesglozar, &QPushButton::clicked, this, [this] { openChange(false); });
    connect(cmdsaldos, &QPushButton::clicked, this, [this] { openBalances(); });
    connect(Pageframe1, &QTabWidget::currentChanged, this, [this](int page) { pageChanged(page); });
    connect(Optiongroup1, &optiongroupqx::userChanged, this, [this] {
        Grafica->setKind(Optiongroup1->value() == 2   ? BudgetChart::Kind::Bars
                         : Optiongroup1->value() == 3 ? BudgetChart::Kind::Pie
                                                      : BudgetChart::Kind::Columns);
    });
    // The amounts shown may be among those the other form has just changed, so the group is asked
    // to bring the controls up to date.
    connect(m_change, &frmcambmon::changed, this, [this] { Cmgmantenimie1->met_actualiobjs(); });
}

// Trimmed, because this value is used as a key in queries and in the saved row.
QString prfpmanpre::account() const { return txtccuentacon->value().trimmed(); }
// Without cost centres the centre is empty whatever the hidden box holds. Key checks and saves go
// through this method, so the row's key remains a pair in both modes.
QString prfpmanpre::centre() const { return prp_lusacentro ? Txtccencos->text().trimmed() : QString(); }
Decimal prfpmanpre::month(int m) const { return m_months[size_t(m)]->value(); }

// Reads the settings the rest of the form relies on. Without the budget period or the cost-centre
// mode the form does not open; a failure to read the list of centres only shows a message. The
// mode must be known before the centres are read and their controls shown.
bool prfpmanpre::load() {
    Dialogs& d = Dialogs::current();
    const PeriodRead period = readPeriod(db());
    if (!period.period) {
        d.message(period.refusal, kSystem, Dialogs::Icon::Stop);
        return false;
    }
    // The period is kept because met_actusentsql writes it into the rows it saves.
    prp_ciniperiod = period.period->first;
    prp_cfinperiod = period.period->last;
    const std::optional<bool> centres = readCentreMode(db());
    if (!centres) {
        d.message(QStringLiteral("Se produjo una inconsistencia al seleccionar los centros de costos"), kSystem,
                  Dialogs::Icon::Stop);
        return false;
    }
    prp_lusacentro = *centres;
    met_buscamescierre();
    if (prp_lusacentro && !readBudgetCentres(db(), &m_centres))
        d.message(QStringLiteral("Se produjo una inconsistencia al seleccionar el periodo inicial y final de presupuesto"),
                  kSystem, Dialogs::Icon::Stop);
    showCentreControls();
    return true;
}

void prfpmanpre::showCentreControls() {
    for (QWidget* w : {static_cast<QWidget*>(lbtcentro), static_cast<QWidget*>(Txtccencos),
                       static_cast<QWidget*>(Txtcdescen), static_cast<QWidget*>(Cmdbuscace)})
        w->setVisible(prp_lusacentro);
    // The change form follows the same mode, so both forms show or hide the centre together.
    m_change->setCentresShown(prp_lusacentro);
}

// Applies the month lock to this form and to the change form, and returns which months are open,
// with month m at index m. It only disables boxes and does not enable them, so a caller that wants
// to edit must enable them first and call this afterwards.
std::array<bool, 13> prfpmanpre::met_buscamescierre() {
    std::array<bool, 13> open{};
    open.fill(true);
    const std::optional<LockInputs> lock = readLock(db());
    if (!lock) {
        Dialogs::current().message(QStringLiteral("Inconsistencia al seleccionar el mes de presupuesto"),
                                   QStringLiteral("Mensaje"), Dialogs::Icon::Stop);
        return open;
    }
    prp_nmescierre = QStringLiteral("%1").arg(lock->budgetMonth, 2, 10, QChar(u'0'));
    open = lock->open();
    for (int m = 1; m <= 12; ++m) {
        if (!open[size_t(m)]) {
            m_months[size_t(m)]->setEnabled(false);
            m_change->monthBox(m)->setEnabled(false);
        }
        // The closing month's label turns blue. The others are given an empty style, which clears
        // the colour when the closing month has changed since the last call.
        const QString colour = m == lock->closingMonth ? QStringLiteral("color: blue;") : QString();
        m_labels[size_t(m)]->setStyleSheet(colour);
        m_change->monthLabel(m)->setStyleSheet(colour);
    }
    return open;
}

// Sets the buttons from the block value in the database. The action is 1 for adding, 2 for
// modifying and 3 for showing a row. A false result means the value could not be read and the form
// is closing, so callers that prepare a mode stop at once.
bool prfpmanpre::met_verificabloqueo(int action) {
    const std::optional<QString> block = readBlock(db());
    if (!block) {
        Dialogs::current().message(QStringLiteral("Se produjo una inconsistencia en la consulta SQL"),
                                   QStringLiteral("Mensaje del sietma"), Dialogs::Icon::Stop);
        close();
        return false;
    }
    const bool blocked = *block == QLatin1String("N");
    for (int b : {MaintenanceGroup::New, MaintenanceGroup::Modify, MaintenanceGroup::Delete})
        Cmgmantenimie1->setButtonEnabled(b, !blocked);
    // The two increase buttons need the value S and a form that is only showing a row. With S and
    // action 1 or 2 they are off, while the group's three buttons remain enabled.
    const bool changes = !blocked && action == 3 && *block == QLatin1String("S");
    cmdcambiar->setEnabled(changes);
    cmddesglozar->setEnabled(changes);
    return true;
}

// Adds up the boxes and not the database row, so it must be called after the boxes have been
// filled.
void prfpmanpre::met_sumatoria() {
    Decimal total;
    for (int m = 1; m <= 12; ++m) total = total + month(m);
    txttotalpresu->setValue(total);
}

void prfpmanpre::met_graficar() {
    std::array<Decimal, 13> amounts{};
    // The chart also takes its amounts from the boxes, so it shows what is on screen, saved or
    // not. Element 0 keeps its default because months start at 1.
    for (int m = 1; m <= 12; ++m) amounts[size_t(m)] = month(m);
    Grafica->setData(chartData(amounts));
}

// Shows the name of the centre in the box. An empty centre is valid and clears the name. A centre
// without a description returns the focus to the box and gives false, which keeps centreEntered
// from looking for a row.
bool prfpmanpre::met_cargdescec() {
    const QString c = Txtccencos->text().trimmed();
    if (c.isEmpty()) {
        Txtcdescen->clear();
        return true;
    }
    const std::optional<QString> name = centreDescription(db(), c);
    if (!name) {
        setFocusTo(Txtccencos);
        return false;
    }
    Txtcdescen->setText(*name);
    return true;
}

// A centre entered while browsing shows the row of the shown account and that centre,
// which is how the user moves between the centres of one account. With no such row the
// shown row comes back, so the box never names a centre the row does not have (a later
// modification would move the row to it).
void prfpmanpre::centreEntered() {
    // The name is brought up to date in any mode, since it is tested first. Looking for another
    // row makes sense only while browsing with an account shown; during an insert the centre typed
    // is part of the new row.
    if (!met_cargdescec() || Cmgmantenimie1->mode() != MaintenanceGroup::Mode::Browse || account().isEmpty()) return;
    Cursor found;
    const QString c = Txtccencos->text().trimmed();
    if (db().exec(QStringLiteral("SELECT ccuentacon FROM copresup WHERE ccuentacon = ? AND ccodcentro = ?"), {account(), c},
                  &found) &&
        !found.isEmpty()) {
        // The key is given as account, then centre, the same order as prop_ordentabla. The account
        // is taken as stored in the row found, not from the trimmed box.
        Cmgmantenimie1->vpbc_valorllave = {found.value(0, 0).toString(), c};
        Cmgmantenimie1->met_actbusqueda(Cmgmantenimie1->vpbc_valorllave);
        return;
    }
    Cmgmantenimie1->met_actualiobjs();
}

// Ignores the month lock, so enabling must be followed by met_buscamescierre, or months already
// closed could be edited.
void prfpmanpre::setMonthsEnabled(bool enabled) {
    for (int m = 1; m <= 12; ++m) m_months[size_t(m)]->setEnabled(enabled);
}

void prfpmanpre::pageChanged(int page) {
    const bool chart = page == 1;
    // Page 1 is the chart. The maintenance buttons are off while it is shown, so a row cannot be
    // added, changed or deleted with its boxes out of sight.
    Cmgmantenimie1->setEnabled(!chart);
    if (chart) met_graficar();
}

void prfpmanpre::transferFlagChanged() {
    if (mayTransfer(db(), globals().vpbc_codusuario)) return;
    Dialogs::current().message(QStringLiteral("Debe poseer Derechos para Transferir Montos, Favor Verificar"), kChecking,
                               Dialogs::Icon::Information);
    // Without the right, the change is answered with a message and the box ends unticked, so the
    // row would be saved with N.
    chkctransmonto->setChecked(false);
}

void prfpmanpre::observationsEdited() {
    // The box already stops at 200 characters, so the message appears on reaching the limit, not
    // on passing it. The text is counted trimmed: 199 characters and a final space count as 199
    // and give no message.
    if (txtcobservarci->text().trimmed().size() >= kObservations)
        Dialogs::current().message(QStringLiteral("No se permite digitar más de 200 caracteres"), kSystem,
                                   Dialogs::Icon::Stop);
}

// One form serves both kinds of increase: percent is true for a percentage and false for a base
// amount.
void prfpmanpre::openChange(bool percent) {
    // Every box opens first; the lock then closes the months the closing passed.
    for (int m = 1; m <= 12; ++m) m_change->monthBox(m)->setEnabled(true);
    const std::array<bool, 13> open = met_buscamescierre();
    // The open months are passed as well as being shown by the disabled boxes, and the account and
    // centre on screen are handed over as the starting values.
    m_change->prepare(percent, account(), accountDescription(db(), QStringLiteral("e"), account()), centre(),
                      Txtcdescen->text().trimmed(), open);
    m_group->showMember(m_change);
}

void prfpmanpre::openBalances() {
    // An absent centre means that cost centres are not in use, which differs from a centre in use
    // but left empty.
    std::optional<QString> c;
    if (prp_lusacentro) c = centre();
    // fill shows its own message when the months cannot be read, so the window is simply not
    // opened in that case.
    if (m_balances->fill(account(), txtcdescripci->text().trimmed(), c)) m_group->showMember(m_balances);
}

// ---- the maintenance group's callbacks ----

void prfpmanpre::met_ejeciniciar() {
    // The columns listed here are the ones met_actuobjssql reads from the row, so a new field must
    // be added in both places and in met_actusentsql if it is to be saved.
    Cmgmantenimie1->propnombretabla = kTable;
    QStringList columns{QStringLiteral("ccuentacon"), QStringLiteral("ctransmonto")};
    for (int m = 1; m <= 12; ++m) columns << column(Stem::Budgeted, m);
    columns << QStringLiteral("cobservarci") << QStringLiteral("ciniperpre") << QStringLiteral("cfinperpre")
            << QStringLiteral("ccodcentro");
    Cmgmantenimie1->propcampostabla = columns;
    // The row is identified by account and centre together, in this order. The key values set in
    // centreEntered, onSearch and met_actusentsql follow it.
    Cmgmantenimie1->prop_ordentabla = {QStringLiteral("ccuentacon"), QStringLiteral("ccodcentro")};
    Cmgmantenimie1->propdescritabla = QStringLiteral("Cuentas de presupuesto");
    met_inibarmante();
}

void prfpmanpre::met_inibarmante() { Cmgmantenimie1->vpbc_filtrdatos = {}; }

// Copies the current row into the controls, or empties them when there is none. The order matters,
// because the later steps read the controls: the account comes before its descriptions, the centre
// before its name and the months before the total.
void prfpmanpre::met_actuobjssql() {
    const Cursor& row = Cmgmantenimie1->row();
    const bool has = !row.eof();
    txtccuentacon->setText(has ? row.value(QStringLiteral("ccuentacon")).toString().trimmed() : QString());
    txtcdescripci->setText(accountDescription(db(), QStringLiteral("e"), account()));
    txtcdescringl->setText(accountDescription(db(), QStringLiteral("i"), account()));
    chkctransmonto->setChecked(has && row.value(QStringLiteral("ctransmonto")).toString().trimmed() == QLatin1String("S"));
    Txtccencos->setText(has ? row.value(QStringLiteral("ccodcentro")).toString().trimmed() : QString());
    met_cargdescec();
    for (int m = 1; m <= 12; ++m)
        m_months[size_t(m)]->setValue(has ? row.value(column(Stem::Budgeted, m)).toDecimal() : Decimal());
    txtcobservarci->setText(has ? row.value(QStringLiteral("cobservarci")).toString().trimmed() : QString());
    met_sumatoria();
    // The chart is redrawn here only while its page is in front; otherwise pageChanged draws it
    // when the user turns to it.
    if (Pageframe1->currentIndex() == 1) met_graficar();
    met_verificabloqueo(3);
}

// Puts the form in its browsing state: the row's fields are closed, while the centre and the
// balances stay available.
void prfpmanpre::met_desactvobjs() {
    if (!met_verificabloqueo(3)) return;
    chkctransmonto->setEnabled(false);
    cmdbuscacu->setEnabled(false);
    txtccuentacon->setReadOnly(true);
    Txtccencos->setReadOnly(!prp_lusacentro);   // a centre typed shows its row
    // The button can stay enabled in both modes because showCentreControls hides it when cost
    // centres are not in use.
    Cmdbuscace->setEnabled(true);
    cmdsaldos->setEnabled(true);
    setMonthsEnabled(false);
    txtcobservarci->setEnabled(false);
    txttotalpresu->setEnabled(false);
    Txtcdescen->setEnabled(false);
    met_sumatoria();
}

// Prepares an empty row for adding. This is the state in which the account can be typed or
// searched for, and the balances are off because the new row has none to show yet.
void prfpmanpre::met_actuobjsinc() {
    if (!met_verificabloqueo(1)) return;
    txtccuentacon->clear();
    txtccuentacon->setReadOnly(false);
    txtcdescripci->clear();
    txtcdescringl->clear();
    chkctransmonto->setChecked(false);
    chkctransmonto->setEnabled(true);
    cmdbuscacu->setEnabled(true);
    Txtccencos->setReadOnly(!prp_lusacentro);
    Cmdbuscace->setEnabled(true);
    cmdsaldos->setEnabled(false);
    setMonthsEnabled(true);
    // The amounts are set to zero before the lock is applied, so a month that is already closed
    // goes into the new row as zero.
    for (int m = 1; m <= 12; ++m) m_months[size_t(m)]->setValue(Decimal());
    txttotalpresu->setValue(Decimal());
    txtcobservarci->setEnabled(true);
    txtcobservarci->clear();
    // Must come after setMonthsEnabled(true), since it closes the locked months again among the
    // boxes just opened.
    met_buscamescierre();
    setFocusTo(txtccuentacon);
}

// Opens the current row for changes. The account stays as browsing left it, read-only, so the row
// cannot move to another account.
void prfpmanpre::met_actuobjsmod() {
    if (!met_verificabloqueo(2)) return;
    // The row being changed keeps its centre: a centre chosen now would show another row
    // under the edit.
    Txtccencos->setReadOnly(true);
    Cmdbuscace->setEnabled(false);
    setMonthsEnabled(true);
    // As when adding, the lock is applied after all the boxes have been opened.
    met_buscamescierre();
    txtcobservarci->setEnabled(true);
    chkctransmonto->setEnabled(true);
    cmdsaldos->setEnabled(false);
    // The focus goes to the first month the lock left open. If months 1 to 4 are closed, that is
    // month 5; if all twelve are closed, the focus is not moved.
    for (int m = 1; m <= 12; ++m)
        if (m_months[size_t(m)]->isEnabled()) {
            setFocusTo(m_months[size_t(m)]);
            break;
        }
}

// Checks made before a save: an account is required, and a new row must not repeat an existing
// pair of account and centre.
bool prfpmanpre::met_validsalvar() {
    Dialogs& d = Dialogs::current();
    if (account().isEmpty()) {
        d.message(QStringLiteral("No es posible continuar, debe seleccionar una cuenta contable. Favor Verificar"), kChecking,
                  Dialogs::Icon::Information);
        return false;
    }
    // Only an insert is checked for a duplicate. A modified row would find itself, as its account
    // and centre are already in the table.
    if (Cmgmantenimie1->proptipotransac()) {
        Cursor r;
        if (db().exec(QStringLiteral("SELECT ccuentacon FROM copresup WHERE ccuentacon = ? AND ccodcentro = ?"),
                      {account(), centre()}, &r) &&
            !r.isEmpty()) {
            d.message(kBudgetRowExists, kChecking, Dialogs::Icon::Information);
            return false;
        }
    }
    return true;
}

// Builds the values to save from the controls. The same list serves the insert and, without its
// first entry, the update.
bool prfpmanpre::met_actusentsql(SaveStatement& s, MaintenanceAction a) {
    if (a == MaintenanceAction::Delete) return true;   // a budget row is deleted whatever it holds
    ColumnValues values{{QStringLiteral("ccuentacon"), Value(account())},
                        {QStringLiteral("ctransmonto"), Value(QString::fromLatin1(chkctransmonto->isChecked() ? "S" : "N"))}};
    // The amounts are rounded to two decimals, the precision of the boxes' mask, so the stored row
    // agrees with what is displayed.
    for (int m = 1; m <= 12; ++m) values.push_back({column(Stem::Budgeted, m), Value(month(m).rounded(2))});
    values.push_back({QStringLiteral("cobservarci"), Value(txtcobservarci->text().trimmed())});
    values.push_back({QStringLiteral("ciniperpre"), Value(prp_ciniperiod)});
    values.push_back({QStringLiteral("cfinperpre"), Value(prp_cfinperiod)});
    values.push_back({QStringLiteral("ccodcentro"), Value(centre())});
    s.vpbc_insertabla = values;
    // Skips the first value, the account, which an update does not change. The account must
    // therefore stay first in the list; a column placed before it would be left out of updates
    // instead.
    s.vpbc_updattabla.assign(values.begin() + 1, values.end());
    // The key of the saved row, in the order of prop_ordentabla, as it stands in the controls.
    s.vpbc_llaveactua = {account(), centre()};
    s.captions.insert(QStringLiteral("ccuentacon"), QStringLiteral("Cuenta Contable:"));
    s.captions.insert(QStringLiteral("cobservarci"), QStringLiteral("Observaciones"));
    return true;
}

// The read above leaves a moment in which another workstation may insert the same row;
// the claim inside the transaction closes it.
bool prfpmanpre::met_procpresalv(SaveStatement&, MaintenanceAction a) {
    // The claim is made only for an insert, as the test on the action comes first; updates and
    // deletions go straight on.
    if (a != MaintenanceAction::Insert || claimBudgetKey(db(), account(), centre())) return true;
    // Uses the same text and caption as met_validsalvar, so the user sees one message whichever
    // check finds the duplicate.
    setInconsistency(kBudgetRowExists, kChecking, Dialogs::Icon::Information);
    return false;
}

// In cost-centre mode the accounts come from the centre's own accounts; otherwise from the
// chart. Either way the centre is bound, never spliced.
BusquedaSpec prfpmanpre::accountSearch() const {
    BusquedaSpec b;
    b.prp_tiposbusq = QStringLiteral("ccuentacon,cdescripci");
    b.prp_encabezados = QStringLiteral("No. Cuenta, Descripción");
    b.prp_anchos = QStringLiteral("150,300");
    b.prp_columnas = 2;
    b.prp_campollave = QStringLiteral("ccuentacon");
    b.prp_titbusqueda = QStringLiteral("Busqueda de Cuentas");
    // Offers the accounts of the centre now in the box that do not yet have a budget row for it,
    // so the list depends on the centre chosen before the search.
    if (prp_lusacentro) {
        b.prp_nombtabla = QStringLiteral("vr_nucleo_cuentasxccostoxdepto");
        b.prp_filtrardatos = QStringLiteral("cmodifpres = ? AND cconcgasto = ? AND NOT EXISTS (SELECT 1 FROM copresup p"
                                            " WHERE p.ccuentacon = vr_nucleo_cuentasxccostoxdepto.ccuentacon"
                                            " AND p.ccodcentro = ?)");
        // The values follow the order of the question marks: the flag, the centre whose accounts
        // are listed, and the same centre again for the rows already budgeted. With centre 0012
        // they are S, 0012, 0012.
        b.prp_filtrarparams = {QStringLiteral("S"), centre(), centre()};
        return b;
    }
    b.prp_nombtabla = QStringLiteral("cocatalogo");
    b.prp_filtrardatos = QStringLiteral("cpresupue = ? AND NOT EXISTS (SELECT 1 FROM copresup p"
                                        " WHERE p.ccuentacon = cocatalogo.ccuentacon AND p.ccodcentro = ?)");
    // The empty centre is the one centre() gives in this mode, so the search looks for the same
    // key that a save would write.
    b.prp_filtrarparams = {QStringLiteral("S"), QString()};
    return b;
}

BusquedaSpec prfpmanpre::centreSearch() const {
    BusquedaSpec b;
    b.prp_titbusqueda = QStringLiteral("Busqueda de Centros de Costo");
    b.prp_nombtabla = QStringLiteral("vr_modulos_ccostoxdepto");
    b.prp_tiposbusq = QStringLiteral("ccodcentro,cdescentro");
    b.prp_encabezados = QStringLiteral("Cod. Centro Costo, Descripción");
    b.prp_anchos = QStringLiteral("110,300");
    b.prp_columnas = 2;
    b.prp_campollave = QStringLiteral("ccodcentro");
    // Leaves out the entry with an empty code and the centres not marked S in cmodifpres.
    b.prp_filtrardatos = QStringLiteral("ccodcentro <> ? AND cmodifpres = ?");
    b.prp_filtrarparams = {QString(), QStringLiteral("S")};
    return b;
}

// Describes the search for existing budget rows. The inner joins add the descriptions, and a row
// without its account in the catalogue, or without its centre in cost-centre mode, is not listed.
BusquedaSpec prfpmanpre::rowSearch() const {
    BusquedaSpec b;
    b.prp_titbusqueda = QStringLiteral("Cuentas para presupuesto");
    b.prp_campollave = QStringLiteral("copresup.ccuentacon");
    if (prp_lusacentro) {
        b.prp_nombtabla = QStringLiteral("copresup INNER JOIN cocatalogo ON cocatalogo.ccuentacon = copresup.ccuentacon"
                                         " INNER JOIN cocentcdep ON cocentcdep.ccodcentro = copresup.ccodcentro");
        b.prp_tiposbusq = QStringLiteral("copresup.ccuentacon,cocatalogo.cdescripci,copresup.ccodcentro,cocentcdep.cdescentro");
        b.prp_encabezados = QStringLiteral("Cuenta,Detalle de la cuenta,Código,Centro de Costo ");
        b.prp_anchos = QStringLiteral("150,260,70,200");
        // The count must agree with the fields, headings and widths above. The centre's code is
        // among them because onSearch needs it for the key.
        b.prp_columnas = 4;
    } else {
        b.prp_nombtabla = QStringLiteral("copresup INNER JOIN cocatalogo ON cocatalogo.ccuentacon = copresup.ccuentacon");
        b.prp_tiposbusq = QStringLiteral("copresup.ccuentacon,cocatalogo.cdescripci");
        b.prp_encabezados = QStringLiteral("Cuenta,Detalle de la cuenta ");
        b.prp_anchos = QStringLiteral("150,300");
        b.prp_columnas = 2;
    }
    return b;
}

// The chosen row is loaded by its key, the pair (account, centre).
void prfpmanpre::onSearch() {
    BUSQUEDAS search(this);
    search.configure(rowSearch());
    // Leaves the shown row as it is when the search ends without a choice or returns no row.
    if (search.show() != 1 || search.curbusqueda.isEmpty()) return;
    const Cursor& chosen = search.curbusqueda;
    const QString accountKey = chosen.value(0, QStringLiteral("ccuentacon")).toString();
    // Without cost centres rowSearch does not fetch the centre's column, so the key is completed
    // with an empty centre instead of being read from the result.
    const QString centreKey = prp_lusacentro ? chosen.value(0, QStringLiteral("ccodcentro")).toString() : QString();
    txtccuentacon->setText(accountKey.trimmed());
    // The key uses the values as the search returned them, while the box above gets the trimmed
    // account.
    Cmgmantenimie1->vpbc_valorllave = {accountKey, centreKey};
    Cmgmantenimie1->met_actbusqueda(Cmgmantenimie1->vpbc_valorllave);
}
