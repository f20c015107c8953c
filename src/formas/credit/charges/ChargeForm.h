#pragma once
// The view-model of the charge screen (crfpcargos): what each control holds, whether it
// is enabled and shown, the captions and lists the rules change, and where the focus
// goes. Controls are named by the column they edit (lower case); values are as the
// bound controls hold them:
//   an option group  the chosen option's code ("A", "+", "P", "S" / "N"; "" for none)
//   a check box      "S" ticked, "N" clear
//   a number box     a Decimal
//   a list           the chosen item's code ("" for none)
//   a text box       its text; a date box its date (null when empty)
// The screen copies its widgets into the form before a rule runs and the form back into
// its widgets after; the rules (ChargeRules), the reading and writing of a row
// (ChargeRecord) and the save checks (ChargeSaveChecks) work on the form alone.
#include "core/Decimal.h"
#include "db/Value.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace charge {

// The columns, as the rules name the controls.
inline const QString kCode = QStringLiteral("ccodigocar");
inline const QString kDescription = QStringLiteral("cdetacargo");
inline const QString kBase = QStringLiteral("caplisobre");
inline const QString kOperator = QStringLiteral("ctipoperad");
inline const QString kMethod = QStringLiteral("caplicable");
inline const QString kPercentage = QStringLiteral("nvalorporc");
inline const QString kAccount = QStringLiteral("ccuentacon");
inline const QString kCapitalise = QStringLiteral("ccapitaliz");
inline const QString kAmount = QStringLiteral("nmontocarg");
inline const QString kCreated = QStringLiteral("dfechacrea");
inline const QString kModified = QStringLiteral("dfechamodi");
inline const QString kProduct = QStringLiteral("ccoddeducc");
inline const QString kNumerator = QStringLiteral("cnumdeducc");
inline const QString kMovementType = QStringLiteral("ccodmovimi");
inline const QString kMovementAccount = QStringLiteral("cctamovimi");
inline const QString kUsesNumerator = QStringLiteral("cutilnumer");
inline const QString kFinancing = QStringLiteral("ccalsobpri");
inline const QString kPeriodBase = QStringLiteral("ccuotsobre");
inline const QString kModifiable = QStringLiteral("cmodicargo");
inline const QString kDeferral = QStringLiteral("nporcdifer");
inline const QString kDeferralAccount = QStringLiteral("cctadiferi");
inline const QString kTerm = QStringLiteral("cvariaxtie");
inline const QString kMaturity = QStringLiteral("cinterprod");
inline const QString kCancellation = QStringLiteral("cvariaxcan");
inline const QString kIgnoreFrequency = QStringLiteral("cconfircar");
inline const QString kActivePeriodic = QStringLiteral("cactivocar");
inline const QString kByAmount = QStringLiteral("cvapormont");
inline const QString kPendingOnly = QStringLiteral("cproyepend");
inline const QString kHistorical = QStringLiteral("ccarsobhis");
inline const QString kWarning = QStringLiteral("ccobracobr");
inline const QString kRanges = QStringLiteral("cusarngdes");
inline const QString kMinimum = QStringLiteral("nmontomini");
inline const QString kOtherCharges = QStringLiteral("cinclotrca");
inline const QString kRequest = QStringLiteral("caplisolde");
inline const QString kPenalty = QStringLiteral("caplicasti");
inline const QString kDays = QStringLiteral("ndiaspendi");
inline const QString kOnInterest = QStringLiteral("csobinteres");
inline const QString kStepped = QStringLiteral("caplporesc");
inline const QString kAges = QStringLiteral("cranedades");
inline const QString kResignation = QStringLiteral("capliqrenu");
inline const QString kPerPeriod = QStringLiteral("cvarpercan");
inline const QString kZeroDisbursement = QStringLiteral("cnocobcero");
inline const QString kFutureIncome = QStringLiteral("cusacrefut");
inline const QString kThirdParties = QStringLiteral("cusacreter");
inline const QString kCostCentre = QStringLiteral("ccodcentro");

// The codes of the options.
inline const QString kApproved = QStringLiteral("A"), kRequested = QStringLiteral("S"), kPeriod = QStringLiteral("P"),
                     kDisbursement = QStringLiteral("D"), kDebitNote = QStringLiteral("N"), kBalance = QStringLiteral("M");
inline const QString kByPrincipal = QStringLiteral("P"), kByBalance = QStringLiteral("S"), kFixed = QStringLiteral("F"),
                     kByDisbursement = QStringLiteral("D"), kByInstalment = QStringLiteral("C");
inline const QString kPercentageMethod = QStringLiteral("P"), kAmountMethod = QStringLiteral("M");
inline const QString kPlus = QStringLiteral("+"), kMinus = QStringLiteral("-");
inline const QString kYes = QStringLiteral("S"), kNo = QStringLiteral("N");

// Every column the screen has a control for, in the record's order.
const QStringList& controlColumns();
// The check boxes among them.
bool isCheckBox(const QString& column);
bool isNumberBox(const QString& column);

// One entry of a list: what it shows and the code it stands for; a movement type also
// carries its ledger account.
struct ListEntry {
    QString label;
    QString code;
    QString account;
};

class ChargeForm {
public:
    Value value(const QString& column) const { return m_values.value(column.toLower()); }
    void set(const QString& column, const Value& v) { m_values.insert(column.toLower(), v); }
    QString text(const QString& column) const { return value(column).toString().trimmed(); }
    Decimal number(const QString& column) const { return value(column).toDecimal(); }
    bool ticked(const QString& column) const { return text(column) == kYes; }
    void tick(const QString& column, bool on) { set(column, on ? kYes : kNo); }
    // A check box unticked, a number box 0, any other control emptied.
    void clear(const QString& column);

    bool isEnabled(const QString& column) const { return m_enabled.value(column.toLower(), false); }
    void enable(const QString& column, bool on = true) { m_enabled.insert(column.toLower(), on); }
    void disable(const QString& column) { enable(column, false); }
    void clearAndDisable(const QString& column) {
        clear(column);
        disable(column);
    }
    void enableAll(bool on);
    // Shown unless hidden by a rule or by the installation.
    bool isShown(const QString& column) const { return m_shown.value(column.toLower(), true); }
    void show(const QString& column, bool on) { m_shown.insert(column.toLower(), on); }

    // The label of the percentage box and the tip of the days box.
    QString percentageCaption = QStringLiteral("Porcentaje");
    QString daysTip;
    // The control that takes the focus once the form is applied; empty for none.
    QString focus;

    // The lists: the products that may receive a capitalised charge (Cur_Deducc), the
    // instance numbers of the chosen product (Cur_Numerador, "001" to "010" at first) and
    // the adding movement types (Tipos). `listsVersion` grows with every change.
    std::vector<ListEntry> products;
    std::vector<ListEntry> numerators;
    std::vector<ListEntry> movementTypes;
    // The cost centres (cur_CenCos), when they are in use.
    std::vector<ListEntry> costCentres;
    int listsVersion = 0;
    // Adds an entry for `code` to a list that lacks it (a stored value the list does not
    // offer stays shown).
    static bool ensureListed(std::vector<ListEntry>& list, const QString& code);

    // The screen is editing a row (editando), and the row exists (modificando).
    bool editing = false;
    bool modifying = false;
    // The calculation base when the user entered its group.
    QString enteredBase;
    // The stepped-percentage switch of the row on display (caplporesc as stored).
    QString storedStepped;

private:
    QHash<QString, Value> m_values;
    QHash<QString, bool> m_enabled;
    QHash<QString, bool> m_shown;
};

// The numerator list before a product's numbers replace it: "001" to "010".
std::vector<ListEntry> firstNumerators();

}  // namespace charge
