/*
 * Runs the screen of the payroll types in astipoplan and works out the warnings about the 365-day
 * base. met_ejeciniciar() finds out which credit parameter columns exist; refreshWarnings() then
 * reads their values anew each time and passes them, with the days and base on screen, to
 * payrollWarnings(), which touches neither screen nor database. Showing a row or starting a new
 * one sets the days first and the base second, because setBase() refreshes the warnings from both.
 * On saving, fieldValue() supplies the days and the base, and moreSaveChecks() questions
 * fractional days.
 */
#include "asfptipopl.h"

#include "clases/controls/cmbingrsql.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "services/Probes.h"
#include "services/Runners.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace members {

// The method text needs a 365 base, a period of exactly 15 or 30 days and the cDiasHabil column;
// the quota warning ignores the period. With base 365, cDiasHabil "N" and cCuotas365 "S", 30 days
// give the calendar text and both warnings, while 7 days leave only the quota warning.
PayrollWarnings payrollWarnings(const DayBaseParameters& p, const Decimal& days, int base) {
    PayrollWarnings w;
    const bool halfOrMonth = days == Decimal(15) || days == Decimal(30);
    if (p.hasDiasHabil && halfOrMonth && base == 365) {
        // Any value other than "S" or "N", including the empty text of an unread row, leaves the
        // method text empty, and its label is then hidden.
        if (p.diasHabil == QLatin1String("S")) {
            w.method = QStringLiteral("Basado en días efectivos");
            w.methodTip = QStringLiteral("Días base anuales para cálculo de interés basado en días efectivos para "
                                         "planillas quincenales o mensuales");
        } else if (p.diasHabil == QLatin1String("N")) {
            w.method = QStringLiteral("Basado en días calendario");
            w.methodTip = QStringLiteral("Días base anuales para cálculo de interés basado en días calendario para "
                                         "planillas quincenales o mensuales");
            w.calendarWarning = true;
        }
    }
    w.quotas365 = p.hasCuotas365 && p.hasDiasHabil && p.cuotas365 == QLatin1String("S") && base == 365 &&
                  p.diasHabil == QLatin1String("N");
    return w;
}

}  // namespace members

namespace {

// The order is that of the option buttons: option 1 is 360, 2 is 364, 3 is 365. base(), setBase()
// and the captions in payrollTypes() all depend on it and must change together.
const int kBases[] = {360, 364, 365};

CatalogueSpec payrollTypes() {
    CatalogueSpec s;
    s.screen = QStringLiteral("asfptipopl");
    s.table = QStringLiteral("astipoplan");
    s.keyColumn = QStringLiteral("ctipoplani");
    s.keyWidth = 2;
    Field base{QStringLiteral("optndiasxano"), QStringLiteral("Días base anuales para cálculo de interés"),
               FieldKind::Option};
    // Same order as kBases, since only the option's number is read back.
    base.options = {QStringLiteral("360"), QStringLiteral("364"), QStringLiteral("365")};
    Field method{QStringLiteral("lbtmetododia"), QString(), FieldKind::Caption};
    Field calendar{QStringLiteral("lbtavisocale"),
                   QStringLiteral("El método 365 calendario no es recomendable por su volatilidad en el plazo y la cuota."),
                   FieldKind::Caption};
    Field quotas{QStringLiteral("lbtcuotas365"),
                 QStringLiteral("Aplica en la generación de tabla de pagos, calce de plazo y en la proyección de saldos"),
                 FieldKind::Caption};
    s.fields = {{QStringLiteral("txtctipoplani"), QStringLiteral("Código del tipo planilla:"), FieldKind::Text, 2, {},
                 QStringLiteral("ctipoplani")},
                {QStringLiteral("txtcnombtipop"), QStringLiteral("Descripción tipo planilla:"), FieldKind::Text, 30, {},
                 QStringLiteral("cnombtipop")},
                // The days and the base are read and written by the screen itself.
                {QStringLiteral("cmbnnumerdias"), QStringLiteral("Periodicidad:"), FieldKind::Combo, 6},
                base,
                method,
                calendar,
                quotas,
                {QStringLiteral("txtccomentari"), QStringLiteral("Observaciones:"), FieldKind::Text, 150, {},
                 QStringLiteral("ccomentari")}};
    s.columns = {QStringLiteral("ctipoplani"), QStringLiteral("cnombtipop"), QStringLiteral("nnumerdias"),
                 QStringLiteral("ndiasxano"), QStringLiteral("ccomentari")};
    // The code ctipoplani is left out, so an update does not rewrite it. The days stay in although
    // their box is locked on Modify; the value shown there is written back.
    s.updateColumns = {QStringLiteral("cnombtipop"), QStringLiteral("nnumerdias"), QStringLiteral("ndiasxano"),
                       QStringLiteral("ccomentari")};
    s.requiredColumns = {QStringLiteral("cnombtipop"), QStringLiteral("nnumerdias")};
    s.codeAtSave = CatalogueCodeRule::Required;
    s.missing = {QStringLiteral("Alguno de los campos requeridos no esta completo con su debida información. Por favor verificar"),
                 QStringLiteral("Falta información")};
    s.descritabla = QStringLiteral("Frecuencia de Pagos");
    s.generotabla = QStringLiteral("F");
    // Loans name their payment frequency by payroll type, and the liquidation joins them
    // by it: a type a loan names stays, like one a member holds or an employer pays by in
    // any of its four slots.
    s.dependants = {{QStringLiteral("asmaestras"), QStringLiteral("ctipoplani")},
                    {QStringLiteral("crprestamo"), QStringLiteral("cfrecupago")},
                    {QStringLiteral("asinttrab"), QStringLiteral("ccodplani1")},
                    {QStringLiteral("asinttrab"), QStringLiteral("ccodplani2")},
                    {QStringLiteral("asinttrab"), QStringLiteral("ccodplani3")},
                    {QStringLiteral("asinttrab"), QStringLiteral("ccodplani4")}};
    s.refusal = {QStringLiteral("El Tipo de frecuencia no puede ser borrado"), QStringLiteral("Mensaje del sistema"),
                 Dialogs::Icon::Exclamation};
    s.search = {QStringLiteral("astipoplan"), QStringLiteral("ctipoplani,cnombtipop"),
                QStringLiteral("Tipo de Planilla, Descripción"), QStringLiteral("150,345"), 2,
                QStringLiteral("ctipoplani"), QStringLiteral("Busqueda de los tipos de planilla")};
    s.printCursor = QStringLiteral("curtippla_0142");
    s.printLayout = QStringLiteral("asretippla");
    s.printFailure = {catalogue::printFailureB(), QStringLiteral("Mensaje del sistema")};
    return s;
}

}  // namespace

asfptipopl::asfptipopl(QWidget* parent) : CatalogueDialog(payrollTypes(), parent) {
    m_days = control<cmbingrsql>(QStringLiteral("cmbnnumerdias"));
    m_base = control<optiongroupqx>(QStringLiteral("optndiasxano"));
    m_method = control<lbtetiquet>(QStringLiteral("lbtmetododia"));
    m_calendar = control<lbtetiquet>(QStringLiteral("lbtavisocale"));
    m_quotas = control<lbtetiquet>(QStringLiteral("lbtcuotas365"));

    // These are only the ready choices. The box is editable, and days() reads its text, so a
    // picked and a typed value are treated alike.
    for (const char* d : {"1", "7", "7.5", "14", "15", "30"}) m_days->addBoundItem(QString::fromLatin1(d), Value(d));
    m_days->setEditable(true);
    m_days->setFixedWidth(FieldPanel::widthFor(m_days, 8));
    fields()->grid()->setAlignment(m_days, Qt::AlignLeft | Qt::AlignVCenter);
    // Keeps typed values from joining the list when Enter is pressed.
    m_days->setInsertPolicy(QComboBox::NoInsert);
    // Every part is optional so that a number can be typed step by step: "7", "7." and "7.5" pass,
    // "7.25" and "1000" do not. An empty box passes too, so the validator alone does not guarantee
    // a number.
    m_days->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}(\\.\\d?)?")), m_days));
    // Hidden until refreshWarnings() finds a reason to show them.
    for (lbtetiquet* l : {m_method, m_calendar, m_quotas}) {
        l->setStyleSheet(QStringLiteral("color: red;"));
        l->setVisible(false);
    }
    // Covers a base picked by the user; a base set by code is followed by the refresh inside
    // setBase().
    connect(m_base, &optiongroupqx::userChanged, this, [this] { refreshWarnings(); });
}

// Only the existence of the columns is settled here, once. Their contents are left to
// refreshWarnings(), so a parameter changed while the screen is open is noticed at the next
// refresh.
void asfptipopl::met_ejeciniciar() {
    CatalogueDialog::met_ejeciniciar();
    m_parameters.hasDiasHabil = fnc_existecampotabla(QStringLiteral("crparametr"), QStringLiteral("cDiasHabil")) == u'S';
    m_parameters.hasCuotas365 = fnc_existecampotabla(QStringLiteral("crparametr"), QStringLiteral("cCuotas365")) == u'S';
}

// Gives no value when the text is not a number; callers must handle that case.
std::optional<Decimal> asfptipopl::days() const { return Decimal::parse(m_days->currentText().trimmed()); }

// The range check guards the array index: option 2 reads kBases[1], which is 364, while a group
// with no valid option counts as 365.
int asfptipopl::base() const {
    const int option = m_base->value();
    return option >= 1 && option <= 3 ? kBases[option - 1] : 365;
}

// Anything but 360 and 364 selects the third option. A stored 0 therefore shows as 365, and base()
// returns 365 for the save.
void asfptipopl::setBase(int days) {
    m_base->setValue(days == 360 ? 1 : days == 364 ? 2 : 3);
    refreshWarnings();
}

void asfptipopl::refreshWarnings() {
    // Works on a copy, so m_parameters keeps only the existence flags and no value from an earlier
    // read lingers.
    members::DayBaseParameters p = m_parameters;
    QStringList columns;
    // Only columns known to exist are named, since one missing column would fail the whole query.
    // With neither present, no query is run.
    if (p.hasDiasHabil) columns << QStringLiteral("cDiasHabil");
    if (p.hasCuotas365) columns << QStringLiteral("cCuotas365");
    if (!columns.isEmpty()) {
        Cursor row;
        // An unreadable row shows no warning.
        if (sqlqry(QStringLiteral("SELECT %1 FROM crparametr LIMIT 1").arg(columns.join(QStringLiteral(", "))), {}, &row) == 1
            && !row.isEmpty()) {
            // Trimmed, so that a value padded with blanks still compares equal to "S" or "N".
            if (p.hasDiasHabil) p.diasHabil = row.value(0, QStringLiteral("cdiashabil")).toString().trimmed();
            if (p.hasCuotas365) p.cuotas365 = row.value(0, QStringLiteral("ccuotas365")).toString().trimmed();
        }
    }
    // Text that is not a number goes in as a default Decimal; the quota warning can still appear,
    // as it does not look at the days.
    const members::PayrollWarnings w = members::payrollWarnings(p, days().value_or(Decimal()), base());
    m_method->setText(w.method);
    m_method->setToolTip(w.methodTip);
    m_method->setVisible(!w.method.isEmpty());
    m_calendar->setVisible(w.calendarWarning);
    m_quotas->setVisible(w.quotas365);
}

void asfptipopl::met_actuobjssql() {
    CatalogueDialog::met_actuobjssql();
    const Cursor& row = grp()->row();
    // Clears the earlier choice, so with no row the box stays blank.
    m_days->setCurrentIndex(-1);
    // Set as text, not looked up in the list, so a stored period that is not among the ready
    // choices, such as 10, is shown as well.
    if (!row.isEmpty()) m_days->setEditText(row.value(QStringLiteral("nnumerdias")).toDecimal().toString(1));
    // Comes after the days because the refresh inside reads them. With no row the base falls to
    // 360, which raises no warning.
    setBase(row.isEmpty() ? 360 : int(row.value(QStringLiteral("ndiasxano")).toInt()));
}

void asfptipopl::met_actuobjsinc() {
    CatalogueDialog::met_actuobjsinc();
    // The first choice, 1 day; set before the base for the same reason as in met_actuobjssql().
    m_days->setCurrentIndex(0);
    setBase(360);
}

void asfptipopl::met_actuobjsmod() {
    CatalogueDialog::met_actuobjsmod();
    // The days of a period are fixed when the type is created.
    m_days->setEnabled(false);
}

Value asfptipopl::fieldValue(const QString& column) const {
    if (column.compare(QLatin1String("nnumerdias"), Qt::CaseInsensitive) == 0) {
        const std::optional<Decimal> d = days();
        // Text that is not a number becomes a null value, not zero days.
        return d ? Value(d->rounded(1)) : Value();
    }
    if (column.compare(QLatin1String("ndiasxano"), Qt::CaseInsensitive) == 0) return Value(base());
    return CatalogueDialog::fieldValue(column);
}

bool asfptipopl::moreSaveChecks() {
    const std::optional<Decimal> d = days();
    // A whole number equals its truncated self: 15 passes without a question, 7.5 becomes 7 and is
    // questioned. Days that cannot be read are not questioned here; nnumerdias is among the
    // required columns.
    if (!d || d->truncated(0) == *d) return true;
    // "No" is the default answer, so fractional days are saved only on a deliberate yes.
    const bool sure = Dialogs::current().question(
        QStringLiteral("Ha elegido días con fracciones como los días de esta frecuencia de pago, lo cual es irregular\n"
                       "¿Está seguro que este dato está correcto?"),
        QStringLiteral("Validar datos antes de grabarlos"), Dialogs::YesNo, Dialogs::No);
    if (!sure) setFocusTo(codeBox());
    return sure;
}
