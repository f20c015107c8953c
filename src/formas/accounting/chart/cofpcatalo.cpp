// The chart of accounts screen: its controls and its start-up.
#include "cofpcatalo.h"

#include "ChartMaintenanceGroup.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/combomoneda.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/shacuadro3.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/FieldValid.h"
#include "clases/forms/FillScope.h"
#include "clases/grid/CursorGrid.h"
#include "core/Text.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Helpers.h"
#include "services/Probes.h"
#include "services/Runners.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kSystemTitle = QStringLiteral("Mensaje del Sistema");
const QString kRangesCursor = QStringLiteral("currangos");
const QString kParametersCursor = QStringLiteral("coparametr");
constexpr int kCodeLength = 35;
constexpr int kDescriptionLength = 150;
constexpr int kEnglishLength = 50;

// Width of a box that shows `chars` characters like `sample`, with room for the frame.
int boxWidth(const QWidget* box, int chars, QChar sample) {
    // With digits 7 pixels wide, a box for 22 characters gets 22 * 7 + 16 = 170 pixels.
    return box->fontMetrics().horizontalAdvance(QString(chars, sample)) + 16;
}

// "Si" is added before "No", so the groups built here share one option order. The margins are
// dropped so that the buttons line up with the captions beside them in the grid.
optiongroupqx* yesNoGroup(QWidget* parent, const char* name) {
    auto* g = new optiongroupqx(parent, Qt::Horizontal);
    g->setObjectName(QString::fromLatin1(name));
    g->addOption(QStringLiteral("Si"));
    g->addOption(QStringLiteral("No"));
    g->layout()->setContentsMargins(0, 0, 0, 0);
    return g;
}

}  // namespace

// Only builds and wires the controls; this class's own database reads wait for load() and init(),
// which can refuse by answering false.
cofpcatalo::cofpcatalo(QWidget* parent) : frmsimplenor(parent) {
    // The name differs from the class name on purpose of the look-up: cofpbuscue finds this screen
    // by kChartScreen, "frmcatalogo". If the two texts differ, an accepted account never reaches
    // the chart.
    setObjectName(QStringLiteral("frmcatalogo"));
    // The controls must exist before connectControls() runs, since it uses their pointers at once.
    buildControls();
    connectControls();
}

// ---------------------------------------------------------------------------- controls

void cofpcatalo::buildControls() {
    // Qt's default tab order follows creation, so the account frame comes first, then the options,
    // the annexes and the buttons. The balances frame is created last, but its boxes take no
    // focus.
    QWidget* account = buildAccountFrame();
    QWidget* options = buildOptionsFrame();

    auto* revaluations = new QGroupBox(QStringLiteral("Revaluaciones"), this);
    revaluations->setObjectName(QStringLiteral("fraRevaluaciones"));
    OptRevaluaciones = new optiongroupqx(revaluations, Qt::Vertical);
    OptRevaluaciones->setObjectName(QStringLiteral("OptRevaluaciones"));
    OptRevaluaciones->addOption(QStringLiteral("Dólares"));
    OptRevaluaciones->addOption(QStringLiteral("Colones"));
    OptRevaluaciones->addOption(QStringLiteral("No Revalúa"));
    OptRevaluaciones->setEnabled(false);   // set by the screen, never clicked
    auto* revaluationLayout = new QVBoxLayout(revaluations);
    revaluationLayout->addWidget(OptRevaluaciones);
    revaluationLayout->addStretch(1);

    auto* annexes = new QGroupBox(QStringLiteral("Anexos"), this);
    annexes->setObjectName(QStringLiteral("fraAnexos"));
    grdAnexos = new CursorGrid(annexes);
    grdAnexos->setObjectName(QStringLiteral("grdAnexos"));
    grdAnexos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The grid is given a pointer to the session's curanexos cursor; nothing is read here, so the
    // grid shows whatever rows that cursor is given elsewhere.
    grdAnexos->setSource(&session().cursor(QStringLiteral("curanexos")));
    grdAnexos->setColumns({QStringLiteral("ccodianexo"), QStringLiteral("cdescripci")},
                          {QStringLiteral("Anexo"), QStringLiteral("Detalle")}, {70, 330});
    grdAnexos->horizontalHeader()->setStretchLastSection(true);
    grdAnexos->verticalHeader()->setVisible(false);
    // The height is fixed from the font: with a line height of 16 pixels it is 5 * 16 + 12 = 92,
    // and the header row has to fit in that too.
    grdAnexos->setFixedHeight(grdAnexos->fontMetrics().height() * 5 + 12);
    auto* annexLayout = new QVBoxLayout(annexes);
    annexLayout->addWidget(grdAnexos);

    m_grp = new ChartMaintenanceGroup(this);
    m_grp->setObjectName(QStringLiteral("cmgmantenimie1"));
    // The screen itself is the group's callback object. The afterEachButton hook set below is a
    // separate way back into the screen, and it receives the number of the button.
    m_grp->setCallbacks(this);
    m_grp->setButtonVisible(MaintenanceGroup::Print, false);   // the screen prints nothing of its own
    m_grp->afterEachButton = [this](int option) { afterEachButton(option); };

    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    top->addWidget(account, 3);
    top->addWidget(options, 2);
    auto* middle = new QHBoxLayout;
    middle->setSpacing(10);
    middle->addWidget(revaluations);
    middle->addWidget(annexes, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(8);
    layout->addLayout(top);
    layout->addLayout(middle);
    // This call also fills m_figures, which init() later walks to set the amount mask, so it must
    // have run before init().
    layout->addWidget(buildBalancesFrame());
    layout->addStretch(1);
    layout->addWidget(m_grp);
}

// Builds the box with the account's identity, one grid row per field. Captions stay local
// variables except lbtcctaconref, which is a member because init() shows or hides the whole
// reference row by client.
QWidget* cofpcatalo::buildAccountFrame() {
    auto* frame = new shacuadro3(this);
    frame->setObjectName(QStringLiteral("shacuadro31"));
    auto label = [frame](const char* name, const char* caption) { return lbtetiquet::create(frame, name, caption); };
    auto* lbtRangos = label("lbtRangos", "Rango de la Cuenta:");
    Rangos = new cmbingrsql(frame);
    Rangos->setObjectName(QStringLiteral("Rangos"));
    // The width follows a fixed count of 36 characters instead of the longest entry, so a long
    // range description cannot widen the whole frame.
    Rangos->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Rangos->setMinimumContentsLength(36);

    auto* lbtCuenta = label("lbtCuenta", "Número de Cuenta:");
    TxtCuenta = new txttexcarc(frame);
    TxtCuenta->setObjectName(QStringLiteral("TxtCuenta"));
    // Up to 35 characters are accepted although the box is drawn only 22 digits wide. The entry
    // mask comes later, in init(), once the parameters have been read.
    TxtCuenta->setMaxLength(kCodeLength);
    TxtCuenta->setFixedWidth(boxWidth(TxtCuenta, 22, u'0'));

    auto* lbtNivel = label("lbtNivelConta", "Nivel Contable");
    TxtNivelConta = new txtdetalle(QStringLiteral("999"), frame);
    TxtNivelConta->setObjectName(QStringLiteral("TxtNivelConta"));
    // The level is shown and never typed, so the box is read-only and Tab passes over it.
    TxtNivelConta->setReadOnly(true);
    TxtNivelConta->setFocusPolicy(Qt::NoFocus);
    TxtNivelConta->setFixedWidth(boxWidth(TxtNivelConta, 4, u'0'));

    auto* lbtDeta = label("lbtDetaCuenta", "Detalle en Español:");
    TxtDetaCuenta = new txttexcarc(frame);
    TxtDetaCuenta->setObjectName(QStringLiteral("TxtDetaCuenta"));
    TxtDetaCuenta->setMaxLength(kDescriptionLength);

    auto* lbtIngl = label("lbtDetalling", "Detalle en Inglés:");
    TxtDetalling = new txttexcarc(frame);
    TxtDetalling->setObjectName(QStringLiteral("TxtDetalling"));
    TxtDetalling->setMaxLength(kEnglishLength);

    auto* lbtMonedas = label("lbtMonedas", "Moneda de  la Cuenta:");
    Monedas = new combomoneda(frame);
    Monedas->setObjectName(QStringLiteral("Monedas"));
    Monedas->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Monedas->setMinimumContentsLength(24);

    lbtcctaconref = label("lbtcctaconref", "Cuenta de Referencia:");
    Txtcctaconref = new txttexcarc(frame);
    Txtcctaconref->setObjectName(QStringLiteral("Txtcctaconref"));
    Txtcctaconref->setMaxLength(kCodeLength);
    Txtcctaconref->setFixedWidth(boxWidth(Txtcctaconref, 22, u'0'));
    cmdbusca2 = new QPushButton(QStringLiteral("..."), frame);
    cmdbusca2->setObjectName(QStringLiteral("cmdbusca2"));
    // Inside a QDialog an auto-default button can be triggered by Enter pressed in a text field.
    // Turning this off keeps Enter in the boxes from opening the account search.
    cmdbusca2->setAutoDefault(false);
    cmdbusca2->setToolTip(QStringLiteral("Buscar Cuentas Contables"));
    auto* reference = new QHBoxLayout;
    reference->setSpacing(4);
    reference->addWidget(Txtcctaconref);
    reference->addWidget(cmdbusca2);
    reference->addStretch(1);

    auto* code = new QHBoxLayout;
    code->setSpacing(8);
    code->addWidget(TxtCuenta);
    code->addSpacing(12);
    code->addWidget(lbtNivel);
    code->addWidget(TxtNivelConta);
    code->addStretch(1);

    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(12, 10, 12, 10);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    grid->addWidget(lbtRangos, 0, 0, right);
    grid->addWidget(Rangos, 0, 1);
    grid->addWidget(lbtCuenta, 1, 0, right);
    grid->addLayout(code, 1, 1);
    grid->addWidget(lbtDeta, 2, 0, right);
    grid->addWidget(TxtDetaCuenta, 2, 1);
    grid->addWidget(lbtIngl, 3, 0, right);
    grid->addWidget(TxtDetalling, 3, 1);
    grid->addWidget(lbtMonedas, 4, 0, right);
    grid->addWidget(Monedas, 4, 1, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(lbtcctaconref, 5, 0, right);
    grid->addLayout(reference, 5, 1);
    grid->setColumnStretch(1, 1);
    // Rows 0 to 5 hold the fields; the empty row 6 takes the spare height, so the fields stay
    // packed at the top when the window grows.
    grid->setRowStretch(6, 1);
    return frame;
}

// Builds the box with the account's switches. lbtConcilTrib and lbtnporcaplic are members, unlike
// the other captions, because they must be shown or hidden together with their controls after the
// database has been probed.
QWidget* cofpcatalo::buildOptionsFrame() {
    auto* frame = new shacuadro3(this);
    frame->setObjectName(QStringLiteral("shacuadro32"));
    auto label = [frame](const char* name, const char* caption) { return lbtetiquet::create(frame, name, caption); };
    auto* lbtAuxiliar = label("lbtAuxiliar", "Cuenta Auxiliar:");
    OptAuxiliar = yesNoGroup(frame, "OptAuxiliar");
    OptAuxiliar->setEnabled(false);   // a new account is always a posting account
    auto* lbtActiva = label("lbtCuentaActiva", "Cuenta Activa:");
    optCuentaActiva = yesNoGroup(frame, "optCuentaActiva");
    auto* lbtPresupues = label("lbtPresupues", "Cuenta Presupuesta:");
    OptPresupues = yesNoGroup(frame, "OptPresupues");
    auto* lbtCtroCosto = label("lbtCtroCosto", "Es Centro Costos:");
    OptCtroCosto = yesNoGroup(frame, "OptCtroCosto");
    lbtConcilTrib = label("lbtConcilTrib", "Conciliación Tributaria:");
    OptConcilTrib = yesNoGroup(frame, "OptConcilTrib");
    lbtnporcaplic = label("lbtnporcaplic", "Porcentaje de conciliación tributaria:");
    txtnporcaplic = new txtdetalle(QStringLiteral("999.99"), frame);
    txtnporcaplic->setObjectName(QStringLiteral("txtnporcaplic"));
    txtnporcaplic->setFixedWidth(boxWidth(txtnporcaplic, 7, u'0'));

    chkHistorica = new checkboxqx(QStringLiteral("Utiliza Saldos Historicos"), frame);
    chkHistorica->setObjectName(QStringLiteral("chkHistorica"));
    chkDistPorc = new checkboxqx(QStringLiteral("Utiliza Distribución Porcentual del Monto"), frame);
    chkDistPorc->setObjectName(QStringLiteral("chkDistPorc"));
    chkDistPorc->setToolTip(QStringLiteral("Sólo para las cuentas de orden (D o H)."));

    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(12, 10, 12, 10);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    const auto left = Qt::AlignLeft | Qt::AlignVCenter;
    int row = 0;
    // The first pair spells out its type, which lets the bare braces after it convert their
    // different control classes to QWidget*. The six pairs take rows 0 to 5, the two check boxes
    // rows 6 and 7, and the stretch below goes to row 8.
    for (auto [l, w] : {std::pair<QWidget*, QWidget*>{lbtAuxiliar, OptAuxiliar}, {lbtActiva, optCuentaActiva},
                        {lbtPresupues, OptPresupues}, {lbtCtroCosto, OptCtroCosto}, {lbtConcilTrib, OptConcilTrib},
                        {lbtnporcaplic, txtnporcaplic}}) {
        grid->addWidget(l, row, 0, right);
        grid->addWidget(w, row, 1, left);
        ++row;
    }
    grid->addWidget(chkHistorica, row++, 0, 1, 2, left);
    grid->addWidget(chkDistPorc, row++, 0, 1, 2, left);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(row, 1);
    return frame;
}

// Builds three group boxes of three read-only amounts from one flat table of nine entries and
// records each amount box in m_figures at the same position.
QWidget* cofpcatalo::buildBalancesFrame() {
    auto* frame = new shacuadro3(this);
    frame->setObjectName(QStringLiteral("shacuadro33"));
    struct Figure {
        const char* name;
        const char* caption;
    };
    // In the order of m_figures: previous pair and balance, the month's, the totals.
    static const Figure figures[9] = {
        {"txtndebmesant", "Débito Anterior:"}, {"txtncremesant", "Crédito Anterior:"},
        {"txtnsaldoant", "Saldo Anterior:"},   {"txtnmtodebito", "Débitos del Mes:"},
        {"txtnmtocredit", "Crédito del Mes:"}, {"txtnsaldomes", "Saldo del Mes:"},
        {"txtndebactual", "Débito  Actual"},   {"txtncreactual", "Crédito Actual"},
        {"txtnsaldoact", "Saldo Actual:"},
    };
    static const char* const boxes[3][2] = {{"fraAnteriores", "Datos de Anteriores"},
                                            {"fraMesActual", "Datos del Mes Actual"},
                                            {"fraSaldosGenerales", "Saldos Generales"}};
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    for (int b = 0; b < 3; ++b) {
        // Captions go through fromUtf8 because they hold accented letters, which fromLatin1 would
        // garble; the object names are plain ASCII.
        auto* box = new QGroupBox(QString::fromUtf8(boxes[b][1]), frame);
        box->setObjectName(QString::fromLatin1(boxes[b][0]));
        auto* grid = new QGridLayout(box);
        grid->setHorizontalSpacing(8);
        grid->setVerticalSpacing(4);
        for (int i = 0; i < 3; ++i) {
            // Box b and line i give the index b * 3 + i: the third line of the second box is 1 * 3
            // + 2 = 5, "Saldo del Mes:". The same index is used for m_figures below, so reordering
            // the table changes which member holds which amount.
            const Figure& f = figures[b * 3 + i];
            auto* l = new lbtetiquet(QString::fromUtf8(f.caption), box);
            // The label takes the amount's name with its first three letters replaced:
            // "txtndebmesant" becomes "lbtndebmesant".
            l->setObjectName(QStringLiteral("lbt") + QString::fromLatin1(f.name).mid(3));
            // This mask is the fallback: init() replaces it when the parameters hold an amount
            // mask and leaves it when that is blank.
            auto* t = new txtdetalle(QStringLiteral("99,999,999.99"), box);
            t->setObjectName(QString::fromLatin1(f.name));
            t->setReadOnly(true);
            t->setFocusPolicy(Qt::NoFocus);
            t->setToolTip(QStringLiteral("Solo lectura"));
            t->setFixedWidth(boxWidth(t, 16, u'0'));
            m_figures[b * 3 + i] = t;
            grid->addWidget(l, i, 0, Qt::AlignRight | Qt::AlignVCenter);
            grid->addWidget(t, i, 1);
        }
        row->addWidget(box);
    }

    auto* monthCaption = new lbtetiquet(QStringLiteral("Mes Contable Actual"), frame);
    monthCaption->setObjectName(QStringLiteral("lbtmescaption"));
    lbtmescontable = new lbtetiquet(frame);
    lbtmescontable->setObjectName(QStringLiteral("lbtmescontable"));
    QFont bold = lbtmescontable->font();
    bold.setBold(true);
    lbtmescontable->setFont(bold);
    // Measured after the bold font is set, because boxWidth() uses the label's current font
    // metrics.
    lbtmescontable->setMinimumWidth(boxWidth(lbtmescontable, 4, u'0'));
    auto* month = new QHBoxLayout;
    month->addWidget(monthCaption);
    month->addWidget(lbtmescontable);
    month->addStretch(1);

    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(6);
    layout->addLayout(row);
    layout->addLayout(month);
    return frame;
}

// Wires the controls to the screen's handlers. The checks set through setValid and installValid
// answer a bool, and false refuses the value.
void cofpcatalo::connectControls() {
    connect(Rangos, &cmbingrsql::userChanged, this, [this] { rangePickedByUser(); });
    installValid(Rangos, [this] {
        // Leaving the range list: a new account is not revalued.
        OptRevaluaciones->setValue(NoRevalua);
        return true;
    });
    TxtCuenta->setValid([this] { return validCuenta(); });
    // The descriptions open only once the code is accepted; Tab checks the code first, so
    // that it goes on to "Detalle en Español" instead of skipping the box still closed.
    TxtCuenta->installEventFilter(this);
    Txtcctaconref->setValid([this] { return validReferencia(); });
    txtnporcaplic->setValid([this] { return validPorcentaje(); });
    connect(OptConcilTrib, &optiongroupqx::userChanged, this, [this] { taxOptionPicked(); });
    connect(cmdbusca2, &QPushButton::clicked, this, [this] { buscarReferencia(); });
}

// Runs the code's check before Qt handles Tab. Qt skips disabled widgets when it looks for the
// next one, so the description must already be open when the key is passed on.
bool cofpcatalo::eventFilter(QObject* watched, QEvent* event) {
    // Once the description box is enabled this branch is skipped, and Tab behaves as usual.
    if (watched == TxtCuenta && event->type() == QEvent::KeyPress && TxtCuenta->isEnabled() &&
        !TxtDetaCuenta->isEnabled()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Tab with Shift or Ctrl is let through, so moving backwards does not trigger the check
        // here.
        if (key->key() == Qt::Key_Tab && !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) &&
            !runValid(TxtCuenta))
            return true;   // refused: the focus stays on the code
    }
    return frmsimplenor::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------- start-up

bool cofpcatalo::load() {
    if (!readRanges()) return false;
    readSwitches();
    return true;
}

// Fills the range list, ordered by first account with ctiporango breaking ties. The rows live in
// the session's currangos cursor, so cctainicia and cctafinal, which the list does not show, are
// kept along with them.
bool cofpcatalo::readRanges() {
    Cursor& ranges = session().cursor(kRangesCursor);
    // An answer other than 1 is treated as a failed statement; an empty corangos is not refused
    // here and just gives an empty list.
    if (sqlejec(nullptr,
                QStringLiteral("SELECT cdescripci, ctiporango, cctainicia, cctafinal FROM corangos"
                               " ORDER BY cctainicia, ctiporango"),
                {}, &ranges) != 1) {
        prc_menerrorsql();
        return false;
    }
    Rangos->setRowSource(ranges, {QStringLiteral("cdescripci"), QStringLiteral("ctiporango")},
                         QStringLiteral("ctiporango"));
    return true;
}

void cofpcatalo::readSwitches() {
    const QString yes = QStringLiteral("S");
    // The chain stops at the first answer that is not "S", so fnc_activocampotabla is called on
    // cactivacon only after the probes of both columns have succeeded.
    prp_aplicaconctrib = fnc_existecampotabla(QStringLiteral("coparcontr"), QStringLiteral("cactivacon")) == yes
                         && fnc_existecampotabla(QStringLiteral("cocatalogo"), QStringLiteral("cparcalren")) == yes
                         && fnc_activocampotabla(QStringLiteral("coparcontr"), QStringLiteral("cactivacon")) == yes;
    // Kept apart from prp_aplicaconctrib: this depends only on the nporcaplic column, so either
    // switch can be on without the other.
    prp_nporcaplic = fnc_existecampotabla(QStringLiteral("cocatalogo"), QStringLiteral("nporcaplic")) == yes;
    prp_bloqueoporcentaje = false;
    // Stays false unless cocontricc has at least one row. The table is queried only after its
    // probe answers "S", one row is enough to decide, and a failed query counts as no rows.
    if (fnc_existecampotabla(QStringLiteral("cocontricc"), QStringLiteral("ccuentacon")) == yes) {
        Cursor any;
        prp_bloqueoporcentaje = sqlejec(nullptr, QStringLiteral("SELECT 1 FROM cocontricc LIMIT 1"), {}, &any) == 1
                                && !any.isEmpty();
    }
    lbtConcilTrib->setVisible(prp_aplicaconctrib);
    OptConcilTrib->setVisible(prp_aplicaconctrib);
    // Comes last, when all three switches have their values.
    updatePercentageVisibility();
}

// Reads what the screen cannot work without, refusing with a message at the first thing that
// fails: currencies, the local currency, then the accounting parameters. After that it sets the
// masks and finally shows the current row, an order that matters because the amounts and codes are
// displayed under those masks.
bool cofpcatalo::init() {
    // This is the class name, not the object name "frmcatalogo" set in the constructor.
    globalsForUpdate().vpbcnomfor = QStringLiteral("cofpcatalo");
    Dialogs& d = Dialogs::current();

    // A read that works but brings no currency is refused just like a failed one.
    if (!Monedas->loadCurrencies() || Monedas->count() == 0) {
        d.message(QStringLiteral("No hay tipos de moneda definidos.  Favor revisar"), kSystemTitle,
                  Dialogs::Icon::Exclamation);
        return false;
    }

    Cursor local;
    // A failed read and an empty coparametr get the same message.
    if (sqlejec(nullptr, QStringLiteral("SELECT cmonelocal FROM coparametr LIMIT 1"), {}, &local) != 1
        || local.isEmpty()) {
        d.message(QStringLiteral("No hay moneda local definida en los parámetros de contabilidad"), kSystemTitle,
                  Dialogs::Icon::Exclamation);
        return false;
    }
    prp_cmonelocal = local.value(0, 0).toString().trimmed();

    Cursor& parameters = session().cursor(kParametersCursor);
    // Emptiness is not tested again, since the read just above found a row in the same table. The
    // full row goes to the session cursor, where it remains after init() ends.
    if (sqlejec(nullptr, QStringLiteral("SELECT * FROM coparametr LIMIT 1"), {}, &parameters) != 1) {
        d.message(QStringLiteral("No pudo establecer comunicación con el Servidor "), QStringLiteral("Error"),
                  Dialogs::Icon::Stop);
        return false;
    }
    // Only trailing blanks are removed from the account mask, so its positions counted from the
    // left stay as stored; the other values are trimmed on both sides.
    prp_cmascaraco = text::rtrim(parameters.value(QStringLiteral("cmascaraco")).toString());
    m_cmoddescta = parameters.value(QStringLiteral("cmoddescta")).toString().trimmed();
    const QString amountMask = parameters.value(QStringLiteral("cmascaramo")).toString().trimmed();

    // The reference account is also a code of the chart, so both boxes take the same mask.
    TxtCuenta->setEntryMask(prp_cmascaraco);
    Txtcctaconref->setEntryMask(prp_cmascaraco);
    if (!amountMask.isEmpty())
        for (txtdetalle* f : m_figures) f->setEntryMask(amountMask);
    lbtmescontable->setText(mescontable());

    const bool reference = fnc_eselcliente(QStringLiteral("0071"));
    // Caption, box and search button appear or vanish together, for client "0071" only. The list
    // type is written out because the three pointers have different classes.
    for (QWidget* w : std::initializer_list<QWidget*>{lbtcctaconref, Txtcctaconref, cmdbusca2}) w->setVisible(reference);

    // The row the group showed before the masks were known, shown again under them.
    FillScope fill;
    // fill lives until init() returns, so this refresh and the call after it both run inside its
    // scope.
    met_actuobjssql();
    met_desactvobjs();
    return true;
}
