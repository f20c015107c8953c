/*
 * Builds and runs the maintenance screen of employers, stored in table asinttrab. The constructor
 * lays out five frames from lists of field descriptions; load then fills the combos, reads the
 * member parameters and works out which optional features the installation has, and hides the
 * boxes of the others. The same switches choose the columns the maintenance group handles, so they
 * must be known before met_ejeciniciar hands over the column list. From there the group drives the
 * screen through the met_ callbacks: showing a row, locking the boxes, opening them for a new
 * employer or for a change. The box handlers at the end keep dependent boxes in step with their
 * ticks while the user edits.
 */
#include "asfpinstra.h"

#include "EmployerPayrollProgram.h"
#include "EmployerScreenLayout.h"

#include "clases/controls/ReadOnlyLook.h"
#include "clases/controls/botonbuscacuenta.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/shacuadro3.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/FillScope.h"
#include "clases/forms/TipFilter.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "core/Text.h"
#include "schema/ServerCatalog.h"
#include "schema/members/EmployersSchema.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Probes.h"
#include "services/Runners.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Names both the table the group maintains and the table asked about in the liquidation-interest
// probe.
const QString kTable = QStringLiteral("asinttrab");
const QString kTitle = QStringLiteral("Mensaje del sistema");
// Text of the extra row loadLists adds to the payroll combos; its code is empty.
const QString kNoPayroll = QStringLiteral("PLANILLA NO DEFINIDA");
// Shown in the payroll program box when no program is found for the employer, or no employer is
// shown.
const QString kNoProgram = QStringLiteral("NO DEFINIDO");
const QString kFeatureRoutine = QStringLiteral("USP_Sel_General_CargCampoActivo_Filter");
// Serves as the width of the code box and as the length paddedCode fills to, so what is typed and
// what is stored agree.
constexpr int kCodeWidth = 10;

// Builds the numbered names of the four payroll slots, for controls and columns alike:
// "cmbccodplani" with 2 gives "cmbccodplani2".
QString slotName(const char* prefix, int slot) { return QString::fromLatin1(prefix) + QString::number(slot); }

// The fields of each frame, in keyboard order.
std::vector<Field> generalFields() {
    // Each entry ties a control name to its caption, kind, width and column. The control names are
    // looked up again as plain strings in buildControls, buildTips and the callbacks, so a rename
    // has to be made in all of them.
    return {
        {QStringLiteral("txtcinstasoc"), QStringLiteral("Código Institución"), FieldKind::Upper, kCodeWidth, {},
         QStringLiteral("cinstasoc")},
        // A new employer takes its acronym once saved: the tip says how.
        {QStringLiteral("txtcsiglasins"), QStringLiteral("Siglas"), FieldKind::Upper, 10, {}, QStringLiteral("csiglasins"),
         true, QString::fromUtf8("Siglas de la institución. En una institución nueva se digitan con \"Modificar\", "
                                 "una vez guardada.")},
        {QStringLiteral("txtcnombinsti"), QStringLiteral("Nombre de la Institución"), FieldKind::Text, 80, {},
         QStringLiteral("cnombinsti")},
        {QStringLiteral("cmbctipasient"), QStringLiteral("Tipo Asiento"), FieldKind::Combo, 30, {}, QStringLiteral("ctipasient")},
    };
}

// Three fields for each of four slots, twelve in all, with the slot number at the end of both
// control and column name. The count of four is repeated in buildTips, loadLists, applySwitches
// and met_actuobjsmod, which must change together with it.
std::vector<Field> slotFields() {
    std::vector<Field> f;
    for (int n = 1; n <= 4; ++n) {
        f.push_back({slotName("cmbccodplani", n), QStringLiteral("Tipo de Proyección para Cálculo %1").arg(n), FieldKind::Combo,
                     24, {}, slotName("ccodplani", n)});
        f.push_back({slotName("txtdFecCorte", n), QStringLiteral("Fecha de corte"), FieldKind::Date, 0, {},
                     slotName("dFecCorte", n), true});
        f.push_back({slotName("txtcconsplan", n), QStringLiteral("Consecutivo Planilla"), FieldKind::Upper, 4, {},
                     slotName("cconsplan", n), true});
    }
    return f;
}

std::vector<Field> switchFields() {
    // Captions and codes pair up by position, giving option 1 ASCII "A", 2 DBF "D" and 3 Excel
    // "X". showFormat relies on these numbers, so a new order here needs the same change there.
    const QStringList formats{QStringLiteral("ASCII"), QStringLiteral("DBF"), QStringLiteral("Excel")};
    const QStringList codes{QStringLiteral("A"), QStringLiteral("D"), QStringLiteral("X")};
    // The captions go through fromUtf8 because they hold accented letters; names and columns are
    // plain ASCII and use fromLatin1.
    auto check = [](const char* name, const char* caption, const char* column) {
        return Field{QString::fromLatin1(name), QString::fromUtf8(caption), FieldKind::Check, 0, {}, QString::fromLatin1(column)};
    };
    std::vector<Field> f = {
        {QStringLiteral("optcformatenv"), QStringLiteral("Formato de envío:"), FieldKind::Option, 0, {},
         QStringLiteral("cformatenv"), false, {}, formats, codes},
        {QStringLiteral("optcformatrec"), QStringLiteral("Formato de recepción:"), FieldKind::Option, 0, {},
         QStringLiteral("cformatrec"), false, {}, formats, codes},
    };
    f.push_back(check("chkctrantrape", "Transferir movimientos en Tránsito a Pendientes", "ctrantrape"));
    f.push_back(check("chkcconsitran", "Considera las Proyecciones en Tránsito (Cajas)", "cconsitran"));
    f.push_back(check("chkcobligacob", "Cobro de productos pendientes obligatorio en cajas", "cobligacob"));
    f.push_back(check("chkcenviddcon", "Utiliza control de envío de deducciones", "cenviddcon"));
    f.push_back(check("chkcactuespec", "Formato especial para actualización de asociados", "cactuespec"));
    f.push_back(check("chkcenvsocioR", "Enviar a cobrar créditos de asociados en Renuncia", "cenvsocioR"));
    f.push_back(check("chkcproysamen", "Proyección mensual de saldos basado en fecha de corte", "cproysamen"));
    f.push_back(check("chkcHistorDvg", "Fecha anterior al histórico para el reporte sobre devengo", "cHistorDvg"));
    f.push_back(check("chkctrasautom", "Traslada de forma automática las proyecciones de tránsito a pendientes", "ctrasautom"));
    f.push_back(check("chkcusafecliq", "Cobro de interés al descubierto en la proyección", "cusafecliq"));
    f.push_back(check("chkccambiofec", "Cambio de fecha de corte de las proyecciones.", "ccambiofec"));
    f.push_back(check("chkcactivpref", "Institución se muestra en afiliación en línea", "cactivpref"));
    return f;
}

// Boxes that depend on the features of the installation. The days box has no caption of its own:
// the sentence starts in the caption of chkcopermordi and ends in the label lbtdiasmes.
std::vector<Field> clientFields() {
    return {
        {QStringLiteral("txtccodcretxt"), QStringLiteral("Cód. Crédito"), FieldKind::Text, 4, {}, QStringLiteral("ccodcretxt")},
        {QStringLiteral("txtnlongidaso"), QStringLiteral("Longitud Id Asociado"), FieldKind::Text, 2, QStringLiteral("99"),
         QStringLiteral("nlongidaso"), true},
        {QStringLiteral("txtccodcooper"), QStringLiteral("Identificación Cooperativa:"), FieldKind::Upper, 4, {},
         QStringLiteral("ccodcooper")},
        {QStringLiteral("txtcesquemaco"), QStringLiteral("Esquema:"), FieldKind::Text, 30, {}, QStringLiteral("cesquemaco")},
        {QStringLiteral("txtcvistacone"), QStringLiteral("Vista:"), FieldKind::Text, 30, {}, QStringLiteral("cvistacone")},
        {QStringLiteral("txtcprefijoin"), QStringLiteral("Prefijo:"), FieldKind::Upper, 1, {}, QStringLiteral("cprefijoin")},
        {QStringLiteral("txtcprefiinst"), QStringLiteral("Prefijo para afiliación en línea"), FieldKind::Upper, 4,
         QStringLiteral("AAAA"), QStringLiteral("cprefiinst")},
        {QStringLiteral("chkcopermordi"),
         QStringLiteral("Considera las operaciones atrasadas en el informe de morosidad después de los primeros"),
         FieldKind::Check, 0, {}, QStringLiteral("copermordi")},
        {QStringLiteral("txtnoperdiave"), QString(), FieldKind::Text, 3, QStringLiteral("999"), QStringLiteral("noperdiave"), true},
        {QStringLiteral("lbtdiasmes"), QStringLiteral("días del mes cuando su forma de pago es ventanilla y planilla."),
         FieldKind::Caption},
    };
}

std::vector<Field> accountFields() {
    Field account{QStringLiteral("txtccuentacon"), QStringLiteral("Cuenta Contable"), FieldKind::Account, 35, {},
                  QStringLiteral("ccuentacon")};
    // Asks for a description box beside the account; buildControls then finds it under the name
    // txtdesccuentacon.
    account.extra = QStringLiteral("desc");
    // The program box has no column: its text is worked out in met_actuobjssql and is not read
    // from the row.
    return {account,
            {QStringLiteral("txtcprograma"), QStringLiteral("Programa de Planillas"), FieldKind::Upper, 12, {}, {}}};
}

// Puts a control's own description into the tip line while the pointer rests on it.
class DescriptionTip : public QObject {
public:
    // The control is also the parent of the filter, so Qt deletes the filter with it.
    DescriptionTip(QWidget* control, QLabel* tipLine) : QObject(control), m_control(control), m_tipLine(tipLine) {}
    bool eventFilter(QObject*, QEvent* e) override {
        // The tool tip is read at the moment the pointer enters, so a text set later is picked up
        // too. Returning false lets the control handle the event as usual.
        if (e->type() == QEvent::Enter) m_tipLine->setText(m_control->toolTip());
        return false;
    }

private:
    QWidget* m_control;
    QLabel* m_tipLine;
};

// A click on a caption moves the focus to its box.
class CaptionFocus : public QObject {
public:
    // Owned by the caption it listens to; the box is only pointed at and has to live as long as
    // the caption does.
    CaptionFocus(QWidget* caption, QWidget* box) : QObject(caption), m_box(box) {}
    bool eventFilter(QObject*, QEvent* e) override {
        // A disabled box is left alone, so a click on the caption of a locked field does nothing.
        if (e->type() == QEvent::MouseButtonPress && m_box->isEnabled()) m_box->setFocus(Qt::MouseFocusReason);
        return false;
    }

private:
    QWidget* m_box;
};

}  // namespace

// Only builds the controls; nothing is read from the database until load.
asfpinstra::asfpinstra(QWidget* parent) : frmsimplenor(parent) {
    setObjectName(QStringLiteral("asfpinstra"));
    setWindowTitle(QStringLiteral("Instituciones de Trabajo"));
    buildControls();
}

// The order matters: the panels create the controls, the lookups by name need the panels in
// m_form, and the handlers and tips need the pointers those lookups give.
void asfpinstra::buildControls() {
    auto* shacuadro31 = employers::frame(this, "shacuadro31");
    auto* shacuadro32 = employers::frame(this, "shacuadro32");
    auto* shacuadro33 = employers::frame(this, "shacuadro33");
    auto* shacuadro34 = employers::frame(this, "shacuadro34");
    auto* shacuadro35 = employers::frame(this, "shacuadro35");
    m_form.add(new FieldPanel(shacuadro31, generalFields()));
    m_form.add(new FieldPanel(shacuadro32, slotFields()));
    m_form.add(new FieldPanel(shacuadro33, switchFields()));
    // Kept as a member because applySwitches hides the whole frame when none of its boxes is in
    // use.
    m_clientPanel = new FieldPanel(shacuadro34, clientFields());
    m_form.add(m_clientPanel);
    auto* accountPanel = new FieldPanel(shacuadro35, accountFields());
    m_form.add(accountPanel);
    m_form.setColumns(&schema::employerColumns());

    // Controls used more than once are looked up here and kept; the rest are fetched by name where
    // needed.
    txtcinstasoc = control<txttexcarc>("txtcinstasoc");
    txtcprograma = control<txttexcarc>("txtcprograma");
    txtccuentacon = control<txtcuecont>("txtccuentacon");
    // The description is not a field of the form's lists, so it is searched among the children of
    // the screen.
    txtdesccuentacon = findChild<txttexcarc*>(QStringLiteral("txtdesccuentacon"));
    chkcopermordi = control<checkboxqx>("chkcopermordi");
    chkcactivpref = control<checkboxqx>("chkcactivpref");
    chkcusafecliq = control<checkboxqx>("chkcusafecliq");
    txtnoperdiave = control<txttexcarc>("txtnoperdiave");
    txtcprefiinst = control<txttexcarc>("txtcprefiinst");
    // The caption doubles as tool tip, which DescriptionTip copies into the tip line.
    chkcusafecliq->setToolTip(chkcusafecliq->text());

    cmdpartidas = new QPushButton(QStringLiteral("Partidas Presupuestarias"), shacuadro35);
    cmdpartidas->setObjectName(QStringLiteral("cmdpartidas"));
    cmdpartidas->setToolTip(QStringLiteral("Actualizar Partidas Presupuestarias"));
    // Row 1 is the second row of the account panel's grid, which puts the button next to the
    // payroll program.
    accountPanel->grid()->addWidget(cmdpartidas, 1, 2);
    connect(cmdpartidas, &QPushButton::clicked, this, [this] { met_partidas(); });

    m_grp = employers::makeGroup(this, this);

    auto* lbttips = lbtetiquet::create(this, "lbttips", "Tips:");
    lbtmensaje = new QLabel(this);
    lbtmensaje->setObjectName(QStringLiteral("lbtmensaje"));
    lbtmensaje->setWordWrap(true);

    // The first list of frames and the second are laid out apart; the tip line is added below them
    // afterwards.
    QVBoxLayout* layout = employers::layOut(this, {shacuadro31, shacuadro32, shacuadro35}, 3, {shacuadro33, shacuadro34}, 2, m_grp);
    auto* tips = new QHBoxLayout;
    tips->addWidget(lbttips, 0, Qt::AlignTop);
    tips->addWidget(lbtmensaje, 1);
    layout->addLayout(tips);

    // Keyboard order: the frames as they read, the budget button, then the group.
    employers::chainTabOrder(m_form, {cmdpartidas}, m_grp);

    // The handler's answer decides whether the code box may be left; false comes with a message
    // already shown.
    txtcinstasoc->setValid([this] { return leaveCode(); });
    control<txttexcarc>("txtcsiglasins")->setValid([this] { return leaveAcronym(); });
    auto* credit = control<txttexcarc>("txtccodcretxt");
    // Rewrites the credit code in its aligned form on leaving and does not refuse any text.
    // Capturing the box itself is enough, since the handler belongs to it.
    credit->setValid([credit] {
        credit->setValue(employers::alignedCreditCode(credit->text()));
        return true;
    });
    connect(chkcopermordi, &checkboxqx::userChanged, this, [this] { delinquencyChanged(); });
    connect(chkcactivpref, &checkboxqx::userChanged, this, [this] { onlineChanged(); });
    // The caption may be absent, so the click filter is installed only when the form returns one.
    if (QLabel* caption = m_form.label(QStringLiteral("txtcprefiinst")))
        caption->installEventFilter(new CaptionFocus(caption, txtcprefiinst));
    // The account comes only from the search; its description with it.
    showReadOnly(txtccuentacon);
    // Description and account must look alike: neither is typed, both are filled by the program.
    showReadOnly(txtdesccuentacon);
    // Comes last because the tips need the message label as well as the finished fields.
    buildTips();
}

void asfpinstra::buildTips() {
    // A field without a caption label is passed over silently, so a name in the lists below that
    // has no label costs nothing.
    auto tip = [this](const QString& field, const char* key) {
        if (lbtetiquet* l = m_form.label(field)) l->setTip(lbtmensaje, QString::fromLatin1(key));
    };
    // Several fields share one tip key; the text is found by key, not by field.
    for (const char* f : {"txtcinstasoc", "txtcsiglasins", "txtccodcooper", "txtccodcretxt", "txtcesquemaco", "txtcvistacone"})
        tip(QString::fromLatin1(f), "asfpinstra001");
    tip(QStringLiteral("cmbctipasient"), "asfpinstra002");
    tip(QStringLiteral("txtcnombinsti"), "asfpinstra002");
    for (int n = 1; n <= 4; ++n) {
        tip(slotName("cmbccodplani", n), "asfpinstra003");
        tip(slotName("txtdFecCorte", n), "asfpinstra004");
    }
    // This label is a field of its own kind, not the caption of another box, so it is found by
    // object name and not through m_form.label.
    if (auto* days = findChild<lbtetiquet*>(QStringLiteral("lbtdiasmes"))) days->setTip(lbtmensaje, QStringLiteral("asfpinstra003"));
    // This box shows its own description in place of a keyed tip.
    chkcusafecliq->installEventFilter(new DescriptionTip(chkcusafecliq, lbtmensaje));
    chkcusafecliq->setMouseTracking(true);
    for (auto* f : findChildren<shacuadro3*>()) installTip(f, lbtmensaje, QStringLiteral("00000"));
}

// ---------------------------------------------------------------------------- opening

bool asfpinstra::load() {
    // The steps build on each other: applySwitches needs both the parameters and the switches, so
    // any failure returns before a box is shown or hidden.
    if (!loadLists()) return false;   // silently, as the screen always has
    // Only Failed stops the opening; any other answer goes on with what m_parameters then holds.
    if (readMemberParameters(m_parameters) == ParameterRow::Failed) {
        Dialogs::current().message(QStringLiteral("Inconsistencia al consultar la base de datos"), kTitle, Dialogs::Icon::Stop);
        return false;
    }
    // Combines what the installation says with the probe of the database into one set of switches,
    // used here for the boxes and in met_ejeciniciar for the columns.
    m_switches = employers::switchesOf(Installation::current(), readLiquidationInterestSwitch());
    applySwitches();
    return true;
}

// Both lists are read before any combo is touched, so a failed read leaves all of them unfilled.
bool asfpinstra::loadLists() {
    Cursor types;
    if (sqlejec(nullptr, QStringLiteral("SELECT cnombtipop, ctipoplani FROM astipoplan ORDER BY nnumerdias, ctipoplani"), {},
                &types) != 1)
        return false;
    Cursor entries;
    if (sqlejec(nullptr,
                QStringLiteral("SELECT cdesasien, ctipasient FROM cotipasien WHERE cutilconta = 'S' ORDER BY ctipasient"), {},
                &entries) != 1)
        return false;
    // Added after the query, so it stands last whatever the sort order. Choosing it gives an empty
    // code, which is how a slot without payroll is expressed. Text comes first and code second, as
    // in the SELECT.
    types.append({kNoPayroll, QString()});
    // The four slots offer the same list, including the row for no payroll.
    for (int n = 1; n <= 4; ++n) m_form.get<cmbingrsql>(slotName("cmbccodplani", n))->setRowSource(types);
    control<cmbingrsql>("cmbctipasient")->setRowSource(entries);
    return true;
}

// The liquidation-interest feature: the column is there, the server knows the routine
// that says whether its feature is active, and the routine answers with a row. A
// missing column or routine, or a failed run, leaves it off.
bool asfpinstra::readLiquidationInterestSwitch() const {
    // The tests go from the column to the routine to the call, and the first that fails ends the
    // probe, so the routine is not run where it does not exist.
    if (fnc_existecampotabla(kTable, QStringLiteral("cusafecliq")) != QLatin1String("S")) return false;
    if (fnc_existeusp(kFeatureRoutine) != QLatin1String("S")) return false;
    // Without a connection the feature counts as off; nothing is reported to the user.
    Connection* c = dbOrNull();
    if (!c) return false;
    Cursor answer;
    // A successful call is not enough: an empty answer also means the feature is inactive.
    return ServerCatalog::instance().call(*c, kFeatureRoutine, {kTable, QStringLiteral("cusafecliq")}, &answer) &&
           !answer.isEmpty();
}

// Pairs each optional field with the switch that shows it. Several fields can hang on one switch:
// with s.delinquency off, the tick, the days box and the closing label disappear together, so no
// half sentence remains.
void asfpinstra::applySwitches() {
    const employers::Switches& s = m_switches;
    // The account box is the exception in this table: it follows cusactains of the member
    // parameters, not a switch of the installation.
    const struct {
        const char* field;
        bool shown;
    } shown[] = {
        {"chkcenviddcon", s.sendControl},       {"chkcproysamen", s.monthlyProjection},
        {"txtccodcretxt", s.cards},             {"txtnlongidaso", s.cards},
        {"chkcactuespec", s.cards},             {"chkcenvsocioR", s.cards},
        {"chkcactivpref", s.onlineAffiliation}, {"txtcprefiinst", s.onlineAffiliation},
        {"txtcesquemaco", s.payrollView},       {"txtcvistacone", s.payrollView},
        {"chkccambiofec", s.cutoffChange},      {"chkcHistorDvg", s.accrualHistory},
        {"chkctrasautom", s.accrualHistory},    {"chkcopermordi", s.delinquency},
        {"txtnoperdiave", s.delinquency},       {"lbtdiasmes", s.delinquency},
        {"txtcprefijoin", s.prefix},            {"txtccodcooper", s.cooperative},
        {"chkcusafecliq", s.liquidationInterest}, {"txtccuentacon", m_parameters.cusactains},
    };
    for (const auto& f : shown) m_form.setShown(QString::fromLatin1(f.field), f.shown);
    // The consecutive numbers are shown or hidden for all four slots at once.
    for (int n = 1; n <= 4; ++n) m_form.setShown(slotName("txtcconsplan", n), s.consecutives);
    // The frame of single installations' boxes only where one of them is shown.
    m_clientPanel->container()->setVisible(s.cards || s.onlineAffiliation || s.payrollView || s.delinquency || s.prefix ||
                                           s.cooperative);
}

// ---------------------------------------------------------------------------- callbacks

void asfpinstra::met_ejeciniciar() {
    // Describes the table to the group: name, columns, order, and the title with its grammatical
    // gender, "F" as in "la Institución". The column list depends on m_switches.
    m_grp->propnombretabla = kTable;
    m_grp->propcampostabla = employers::columnList(m_switches);
    m_grp->prop_ordentabla = {QStringLiteral("asinttrab.cinstasoc")};
    m_grp->propdescritabla = QStringLiteral("Institución de Trabajo y Autoridad Presupuestaria");
    m_grp->propgenerotabla = QStringLiteral("F");
    m_grp->vpbc_filtrdatos = {};
}

void asfpinstra::met_inibarmante() { m_grp->vpbc_filtrdatos = {}; }

// The form reads the row first; the lines after it correct what that put into the boxes, so they
// have to stay behind it.
void asfpinstra::met_actuobjssql() {
    const Cursor& row = m_grp->row();
    m_form.read(row);
    // The stored letters are turned into option numbers separately, because a blank or unknown
    // letter needs a choice as well.
    showFormat(control<optiongroupqx>("optcformatenv"), row.value(QStringLiteral("cformatenv")).toString());
    showFormat(control<optiongroupqx>("optcformatrec"), row.value(QStringLiteral("cformatrec")).toString());
    auto* length = control<txttexcarc>("txtnlongidaso");
    // An empty length is shown as 0, so the box always holds a number.
    if (length->text().trimmed().isEmpty()) length->setValue(QStringLiteral("0"));
    for (const char* trimmed : {"txtcsiglasins", "txtcesquemaco", "txtcvistacone", "txtcprefijoin", "txtcprefiinst"}) {
        auto* box = control<txttexcarc>(trimmed);
        // Stored padding is removed, so that blanks do not take up the few places of these boxes:
        // one for the prefix, four for the online prefix.
        box->setValue(box->text().trimmed());
    }
    txtccuentacon->setValue(txtccuentacon->text().trimmed());
    // The program is asked for only when a row is there; otherwise the empty result leads to the
    // text for "not defined".
    const QString program =
        row.isEmpty() ? QString() : employers::payrollProgram(db(), company(), row.value(QStringLiteral("cinstasoc")).toString());
    txtcprograma->setValue(program.isEmpty() ? kNoProgram : program);
    // Uses the account trimmed just above. Its result is not needed here: on failure it has
    // already shown its own message.
    lookUpAccount();
}

void asfpinstra::showFormat(optiongroupqx* group, const QString& stored) {
    const QString f = stored.trimmed();
    // Without an employer, 0 leaves no option chosen. With one, "A" gives 1, "X" gives 3 and
    // everything else, "D" or a blank column alike, gives 2. A row holding "X " is trimmed first
    // and so shows Excel.
    if (m_grp->row().isEmpty()) group->setValue(0);   // no employer to show
    else group->setValue(f == QLatin1String("A") ? 1 : f == QLatin1String("X") ? 3 : 2);
}

void asfpinstra::met_desactvobjs() { m_form.setAllEnabled(false); }

void asfpinstra::met_actuobjsinc() {
    // Everything starts empty, the ledger account and the switches of the employer shown
    // before included.
    m_form.clear();
    // Opens every field first; the exceptions below must come after it or they would be undone.
    m_form.setAllEnabled(true);
    // A new employer starts with ASCII, option 1, for sending and receiving. This has to follow
    // the clear, which would remove it.
    control<optiongroupqx>("optcformatenv")->setValue(1);
    control<optiongroupqx>("optcformatrec")->setValue(1);
    // An acronym is entered by modifying the employer once it is saved.
    m_form.setFieldEnabled(QStringLiteral("txtcsiglasins"), false);
    txtnoperdiave->setValue(QStringLiteral("0"));
    // Both dependent boxes start locked because their ticks have just been cleared;
    // delinquencyChanged and onlineChanged open them when the user ticks.
    txtnoperdiave->setEnabled(false);
    txtcprefiinst->setEnabled(false);
    setFocusTo(txtcinstasoc);
}

void asfpinstra::met_actuobjsmod() {
    m_form.setAllEnabled(true);
    // The code is the key of the saved row, so it stays locked while the rest is changed.
    txtcinstasoc->setEnabled(false);
    // The cut-off dates of an existing employer change only through the payroll.
    for (int n = 1; n <= 4; ++n) m_form.setFieldEnabled(slotName("txtdFecCorte", n), false);
    // The two dependent boxes follow the ticks of the employer shown, by the same rule the
    // handlers apply later. setAllEnabled has opened them regardless of the ticks, so this must
    // come after it.
    txtnoperdiave->setEnabled(chkcopermordi->isChecked());
    txtcprefiinst->setEnabled(chkcactivpref->isChecked());
    setFocusTo(control<QWidget>("txtcnombinsti"));
}

void asfpinstra::met_ingredatbus(const QString& key) {
    const QString k = key.trimmed();
    // A blank key is passed as no parameter at all, not as an empty code.
    m_grp->met_actbusqueda(k.isEmpty() ? Params{} : Params{k});
}

// ---------------------------------------------------------------------------- boxes

QString asfpinstra::paddedCode() const {
    // Trims and converts to capitals before filling on the left to ten, so "ab1" and " AB1 " give
    // the same key. An empty box stays empty and is not filled up, which is what lets the callers
    // recognise a missing code.
    const QString code = txtcinstasoc->value().trimmed().toUpper();
    return code.isEmpty() ? code : text::padLeft(code, kCodeWidth);
}

// The client code of the global state, trimmed; it is handed to the search for the payroll
// program.
QString asfpinstra::company() const { return globals().velnor.pcodigocliente.trimmed(); }

// Always returns false, so a handler can show its message and refuse in one statement.
bool asfpinstra::refuse(const QString& text, const QString& title) {
    Dialogs::current().message(text, title, Dialogs::Icon::Information);
    return false;
}

bool asfpinstra::leaveCode() {
    if (paddedCode().isEmpty()) return refuse(QStringLiteral("El Código no puede quedar vacío"), kTitle);
    // The box takes the filled-up code, so that what is seen is the key itself.
    txtcinstasoc->setValue(paddedCode());
    // An accepted code makes sure the name, the next thing to enter, is open.
    m_form.setFieldEnabled(QStringLiteral("txtcnombinsti"), true);
    return true;
}

bool asfpinstra::leaveAcronym() {
    // The acronym itself is not examined; only a missing code keeps the focus in the box.
    if (paddedCode().isEmpty()) return refuse(QStringLiteral("El Código no puede quedar vacío"), kTitle);
    return true;
}

void asfpinstra::delinquencyChanged() {
    if (chkcopermordi->isChecked()) {
        // Follows the tick's own state, so the days do not open while the tick itself is locked.
        txtnoperdiave->setEnabled(chkcopermordi->isEnabled());
    } else {
        txtnoperdiave->setEnabled(false);
        // Without the tick the number of days has no meaning, so it goes back to 0, the same value
        // a new employer starts with. Unticking with 15 in the box therefore loses the 15.
        txtnoperdiave->setValue(QStringLiteral("0"));
    }
}

// Only opens or locks the box; unlike the days above, the prefix text stays when the tick is
// removed.
void asfpinstra::onlineChanged() { txtcprefiinst->setEnabled(chkcactivpref->isChecked()); }

// Fills the description from the chart of accounts. No account clears the description and counts
// as success, without a query.
bool asfpinstra::lookUpAccount() {
    const QString account = txtccuentacon->text().trimmed();
    if (account.isEmpty()) {
        txtdesccuentacon->clear();
        return true;
    }
    Cursor found;
    if (sqlqry(QStringLiteral("SELECT cdescripci FROM cocatalogo WHERE ccuentacon = ?"), {account}, &found) == 0) {
        Dialogs::current().message(QStringLiteral("Inconsistencia al consultar la base de datos"), kTitle, Dialogs::Icon::Stop);
        // The focus goes to the account whose description could not be read, and false tells the
        // caller so.
        setFocusTo(txtccuentacon);
        return false;
    }
    // An account the chart does not hold is no error here: the description is emptied, so that of
    // an earlier account cannot remain beside it.
    txtdesccuentacon->setValue(found.isEmpty() ? QString() : found.value(0, 0).toString());
    return true;
}
