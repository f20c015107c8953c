#pragma once
// The rules of the products-area parameters screen (defpparage) that need no widget:
// which switches an installation turns on (its client code and the probes of the
// database), the columns the screen reads and writes, every control with its page, frame,
// caption, list and the condition that shows it, and the values a save writes. The screen
// only applies them, so every client and database variant runs as a case.
#include "services/Installation.h"

#include "db/Value.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace savings::parameters {

// The server procedures whose answer two lists take when they exist.
inline constexpr const char* kEntryTypesProcedure = "Usp_Sel_Productos_CargarTipoAsien_Filter";
inline constexpr const char* kTimeSavingsProcedure = "USP_SEL_AH_TraerAhorrosPorcenTiempo_Filter";

// Switches set once when the screen opens.
struct Switches {
    bool ctipasiisr = false;        // prp_ctipasiisr: the column and its procedure exist
    bool cexcplaisr = false;        // prp_cexcplaisr: the column exists
    bool newlogpla = false;         // prp_newlogpla: client 0444 and the column
    bool notvenciap = false;        // prp_notvenciap: client 0090, ndiasvenap and cproddesap
    bool liquidolaresprod = false;  // prp_liquidolaresprod: client 0090 and cprodesdol
    bool cahortiempo = false;       // prp_cahortiempo: client 0287, both ccodeductm and the procedure
    bool comitinter = false;        // prp_comitinter: client 0011 and the column
    bool custodyBalance = false;    // the column cmansalcus exists
    bool otherPage = false;         // client 0246: the page "Otros parámetros"
    bool employerContribution = false;  // client 0210
    bool workerSavings = false;         // client 0181
    bool incomeTaxProduct = false;      // clients 0267, 0035, 0094, 0265
    bool rebuildSurplus = false;        // client 0126

    static Switches of(const Installation& in);
    bool operator==(const Switches&) const = default;
};

// The columns read, in order: the 57 every database has, then each optional one whose
// switch holds.
QStringList readColumns(const Switches& s);

// When a control shows.
enum class Shown {
    Always,
    Never,
    TipAsiIsr,
    ExcPlaIsr,
    NewLogPla,
    NotVenciAp,
    LiquiDolares,
    AhorTiempo,
    ComitInter,
    CustodyBalance,
    OtherPage,
    EmployerContribution,
    WorkerSavings,
    IncomeTaxProduct,
    RebuildSurplus,
    PeriodKind2,     // coparametr.ntipoperio is 2
    TransitTicked,   // while the transit check box is ticked
};

// Suffix: a text after the control before it on its row ("día(s).", "%").
enum class Kind { Counter, Date, Text, List, Check, YesNo, Days, Number, Percent, Button, Heading, Suffix };

struct Control {
    const char* name;      // the objectName
    const char* column;    // empty for a button or a heading
    Kind kind;
    const char* caption;
    const char* list;      // the result set of a list
    Shown shown;
    const char* frame;     // the frame on its page
    const char* tip;
    const char* mask = ""; // a number's digits ("9999")
};

// Every control of both pages, in keyboard order.
const std::vector<Control>& controls();
const Control* controlOf(const QString& name);
const Control* controlOfColumn(const QString& column);

// Whether a control's condition holds (TransitTicked and PeriodKind2 given by the screen).
bool isShown(Shown condition, const Switches& s, bool periodKind2, bool transitTicked);

// The switch columns a save writes as "S"/"N" although their box is ticked for any value
// but "N" when the row is shown (an empty value shows ticked).
const QStringList& tickedUnlessN();

// Columns no save writes: ndiasnocal (read only).
bool isWritten(const QString& column);

// The ten counters and the caption each one's box shows ("Consecutivo #3:").
QStringList counterColumns();
QString counterCaption(const QString& column);

// The first of the save's four checks that refuses (the message and the control the
// focus goes to); an empty message when none does.
struct SaveInput {
    bool transitTicked = false;
    QString transitProduct;
    QString transitUser;
    bool aprTicked = false;
    Decimal aprPercent;
    bool alpTicked = false;
    Decimal alpPercent;
};
struct Refusal {
    QString message;
    QString focus;   // the control the focus goes to; empty: none
};
Refusal firstRefusal(const SaveInput& in);

}  // namespace savings::parameters
