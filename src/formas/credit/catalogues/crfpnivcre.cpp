#include "crfpnivcre.h"

#include "CreditCatalogue.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/controls/txtdetalle.h"
#include "schema/credit/CreditCatalogues.h"
#include "services/Runners.h"

namespace {

const QString kTable = QStringLiteral("crcodorgan");
const QString kMinimum = QStringLiteral("txtnmontomini");
const QString kMaximum = QStringLiteral("txtnmontomaxi");
const QString kPercentages = QStringLiteral("chkmanejaporcentaje");
const QString kMinutes = QStringLiteral("chkcmanejacta");
const QString kMinutesNumber = QStringLiteral("txtnconseacta");
const QString kErrorTitle = QStringLiteral("ERROR:");

CatalogueSpec levelSpec() {
    using namespace credit;
    CatalogueSpec s = catalogueSpec(QStringLiteral("crfpnivcre"), kTable, QStringLiteral("ccodigorga"), 2,
                                    QStringLiteral("Nivel de Crédito"), &schema::credit::levelColumns());
    s.fields = {
        {QStringLiteral("txtccodigorga"), QStringLiteral("Código grupo de analistas de crédito"), FieldKind::Text, 2, {},
         s.keyColumn},
        {QStringLiteral("txtcdetaorgan"), QStringLiteral("Descripción del grupo de analistas"), FieldKind::Text, 40, {},
         QStringLiteral("cdetaorgan")},
        {kMinimum, QStringLiteral("Monto mínimo del nivel"), FieldKind::Amount, 18, QStringLiteral("999,999,999.99"),
         QStringLiteral("nmontomini")},
        {kMaximum, QStringLiteral("Monto máximo del nivel"), FieldKind::Amount, 18, QStringLiteral("999,999,999,999.99"),
         QStringLiteral("nmontomaxi")},
        {kPercentages, QStringLiteral("Maneja Porcentajes de Disponible de Crédito"), FieldKind::Check, 0, {},
         QStringLiteral("cmanejapor")},
        {kMinutes, QStringLiteral("Maneja consecutivo de actas  - - -"), FieldKind::Check, 0, {},
         QStringLiteral("cmanejacta")},
        {kMinutesNumber, QStringLiteral("Consecutivo de Actas"), FieldKind::Amount, 11, QStringLiteral("999,999,999"),
         QStringLiteral("nconseacta")},
        {QStringLiteral("chkcexcedepla"),
         QStringLiteral("Permite exceder el plazo por rangos en Cobros (plazo mayor al actual)."), FieldKind::Check, 0, {},
         QStringLiteral("cexcedepla")},
        createdField(),
        modifiedField(),
    };
    s.fields[6].sameRow = true;   // the minutes number beside its box
    s.columns = schema::columnNames(schema::credit::levelColumns());
    s.updateColumns = s.columns.mid(1);
    stampDates(s);
    s.newValues = {{QStringLiteral("nmontomini"), Value(0)},
                   {QStringLiteral("nmontomaxi"), Value(Decimal::fromString(QStringLiteral("999999999.99")))},
                   {QStringLiteral("nconseacta"), Value(0)}};
    s.emptyCode = {QStringLiteral("El código del grupo de analistas de crédito está vacio"), kMissingTitle};
    s.requiredEach = {{QStringLiteral("cdetaorgan"),
                       {QStringLiteral("La descripción del grupo de analistas de crédito está vacia"), kMissingTitle}}};
    s.dependants = {{QStringLiteral("cranalista"), s.keyColumn}};
    s.refusal = {kCannotDelete, QStringLiteral("Error"), Dialogs::Icon::Exclamation};
    s.search = codeSearch(s, QStringLiteral("cdetaorgan"), QStringLiteral("Código del Grupo de Analistas,Descripción"),
                          QStringLiteral("195,300"), QStringLiteral("Buscar Grupo de Analistas"));
    s.printCursor = QStringLiteral("CurOrganis_0606");
    s.printColumns = {s.keyColumn, QStringLiteral("cdetaorgan"), QStringLiteral("nmontomini"), QStringLiteral("nmontomaxi"),
                      QStringLiteral("dfechacrea"), QStringLiteral("dfechamodi")};
    s.printLayout = QStringLiteral("crrenivcre");
    s.printFailure = {kNoMatch, QStringLiteral("Error")};
    return s;
}

}  // namespace

crfpnivcre::crfpnivcre(QWidget* parent) : CatalogueScreen(levelSpec(), parent) {
    setWindowTitle(QStringLiteral("Niveles de Crédito"));
    auto* percentages = control<checkboxqx>(kPercentages);
    connect(percentages, &checkboxqx::userChanged, this, [this, percentages] {
        showRange(percentages->isChecked() ? RangeForm::Percentages : RangeForm::AmountsUnticked);
    });
    connect(control<checkboxqx>(kMinutes), &checkboxqx::userChanged, this, [this] { minutesChanged(); });
}

// The table must hold levels of one kind only.
bool crfpnivcre::load() {
    Cursor kinds;
    Dialogs& d = Dialogs::current();
    if (sqlqry(QStringLiteral("SELECT DISTINCT cmanejapor FROM crcodorgan"), {}, &kinds) == 0) {
        d.message(QStringLiteral("No fue posible consultar la tabla CRCODORGAN\nPor favor contacte con un técnico, Gracias."),
                  kErrorTitle, Dialogs::Icon::Stop);
        return false;
    }
    if (kinds.rowCount() > 1) {
        d.message(QStringLiteral("En los niveles sólo se permite que se maneje por un único tipo ya sea por porcentaje \n"
                                 "o por montos, sin embargo, se están utilizando ambos tipos a la vez.\n\n"
                                 "Por favor contacte con un técnico para que le corrija el error."),
                  kErrorTitle, Dialogs::Icon::Stop);
        return false;
    }
    return true;
}

void crfpnivcre::showRange(RangeForm form, bool masks) {
    const bool percent = form == RangeForm::Percentages;
    fields()->label(kMinimum)->setText(percent ? QStringLiteral("Porcentaje mínimo del nivel")
                                               : QStringLiteral("Monto mínimo del nivel"));
    fields()->label(kMaximum)->setText(percent ? QStringLiteral("Porcentaje máximo del nivel")
                                               : QStringLiteral("Monto máximo del nivel"));
    if (!masks) return;
    const QString minimum = percent ? QStringLiteral("999.99")
                            : form == RangeForm::Amounts ? QStringLiteral("999,999,999.99")
                                                         : QStringLiteral("99,999,999.99");
    control<txtdetalle>(kMinimum)->setEntryMask(minimum);
    control<txtdetalle>(kMaximum)->setEntryMask(percent ? QStringLiteral("999.99") : QStringLiteral("999,999,999,999.99"));
}

void crfpnivcre::met_actuobjssql() {
    CatalogueScreen::met_actuobjssql();
    const Cursor& r = grp()->row();
    const bool percent = !r.eof() && r.value(QStringLiteral("cmanejapor")).toString().trimmed() == u'S';
    tiponivel = r.eof() ? QStringLiteral("N") : percent ? QStringLiteral("P") : QStringLiteral("M");
    showRange(percent ? RangeForm::Percentages : RangeForm::Amounts);
}

void crfpnivcre::met_actuobjsinc() {
    CatalogueScreen::met_actuobjsinc();
    fields()->setFieldEnabled(kMinutesNumber, false);
    // The first level chooses the kind; every later one takes the table's.
    auto* percentages = control<checkboxqx>(kPercentages);
    percentages->setChecked(tiponivel == u'P');
    percentages->setEnabled(tiponivel == u'N');
    showRange(tiponivel == u'P' ? RangeForm::Percentages : RangeForm::Amounts, false);
}

void crfpnivcre::met_actuobjsmod() {
    CatalogueScreen::met_actuobjsmod();
    fields()->setFieldEnabled(kPercentages, false);
    fields()->setFieldEnabled(kMinutesNumber, control<checkboxqx>(kMinutes)->isChecked());
}

// A ticked minutes box opens the minutes number and moves there; unticked it locks the
// number, which keeps its value.
void crfpnivcre::minutesChanged() {
    const bool on = control<checkboxqx>(kMinutes)->isChecked();
    fields()->setFieldEnabled(kMinutesNumber, on);
    if (on) setFocusTo(control<QWidget>(kMinutesNumber));
}

bool crfpnivcre::moreSaveChecks() {
    const Decimal minimum = control<txtdetalle>(kMinimum)->value();
    const Decimal maximum = control<txtdetalle>(kMaximum)->value();
    QString text, title;
    if (minimum < Decimal() || maximum < Decimal()) {
        text = QStringLiteral("Los montos deben ser mayor o igual a cero");
        title = QStringLiteral("Error");
    } else if (!(minimum < maximum)) {
        text = QStringLiteral("El monto mínimo debe ser menor al monto máximo");
        title = credit::kMissingTitle;
    } else {
        return true;
    }
    Dialogs::current().message(text, title, Dialogs::Icon::Information);
    setFocusTo(control<QWidget>(kMinimum));
    return false;
}
