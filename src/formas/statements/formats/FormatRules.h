#pragma once
// What a statement format does with one member, as data: from the format, the
// installation and the screen's options, the steps of the member's dispatch in order
// (layouts chosen, line kinds retained, preparations of the report data, routes, the
// page number, orders) before the paper step. A pure function, so every format and
// client variant is a case of a table.
#include "services/Installation.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace statements {

// The options and probes the rules read.
struct DispatchInputs {
    Installation installation;
    int format = 1;
    bool email = false;            // "Enviar solo a cuentas de correo electrónico"
    bool printingHouse = false;    // "Generar Archivos Moore"
    bool save = false;             // "Guardar el Archivo en Disco"
    bool message = false;          // "Emitir  Mensaje"
    bool otherGuarantees = false;  // "Mostrar Otras Garantías."
    bool printLocation = false;    // "Imprimir Ubicación"
    bool pensions = false;         // "Mostrar UVK Pensiones"
    bool imagePath = false;        // lc_crutaimagen is not empty
    QString item23;                // the format list's text of item 23
};

// The preparations of the report data the rules name, in the words of their effect.
enum class Prep {
    OtherGuaranteesFollow,   // vlcl_otrasgarantias = "Mostrar Otras Garantías."
    OtherGuaranteesOff,      // vlcl_otrasgarantias = false
    Notes0210,               // client 0210's notes when "Emitir  Mensaje" is ticked, else blank
    Columns0210,             // controla, dfecgestio, cdetallge on every line
    Met0210,                 // cur_dispcre (met_0210)
    Capacity0010,            // cappagdisp
    FrozenLines0040,         // met_selcongaso
    ForeignCredits0010,      // met_selpresmonext
    Observation,             // vpbc_observation and vpbn_capacipago (formats 29, 30)
    AppliedInstalments,      // format 44's applied-instalment lines
    Affiliation,             // vlcc_afiliacion (client 0022)
    AffiliationYes,          // vlcc_afiliacion = "S"
    Seniority0040,           // vlcn_ingreso, vlcn_fechaingr
    InstalmentDetailE018,    // client E018's instalment detail
    AvailabilityFlags,       // vlcb_dispbasico, vlcb_dispconge
    BasicFlag,               // vlcb_dispbasico
    Grouped0186,             // client 0186's grouped statement (retains P and D)
    MonthlyTerms0186,        // the monthly terms (and 018600's montoisr), then the order by grupo
    ChargeOnGuaranteed,      // the charge per instalment on the loans the member guarantees
    ChargeOnOwn,             // the same on the member's own credits (client 0287, format 9)
    SideBySide0164,          // deduc2_0158 and cur_nfian
    MovementValues0240,      // cur_valores and vpbn_mtodedgen
    LatestAmortisation,      // format 10
    ArrearsStatus0067,       // vlcc_estadomor
    ContributionsAsGuarantees,   // format 41: the employer-contribution lines become X
    Guarantors,              // met_vercanfia
    StatementKind,           // vlcc_estado
    SalaryFigure,            // vlcc_salari
    Notes,                   // vlcc_mensajes
    Indebtedness0186,        // format 31 at client 0186
    ExchangeRateText,        // vlcc_tipocam
    LocalCurrencyFlag,       // vlcl_mondelalocal
    Logo32,                  // vlclogo
    InterestAdjustment0126,  // format 34
    Invoices0374,            // format 34
};
QString prepName(Prep p);

struct DispatchStep {
    enum class Kind {
        Layout,          // the layout becomes `text` (blank: none)
        Retain,          // only the line kinds of `text` stay (e.g. "PDXW")
        Prepare,         // `prep`
        Email,           // met_estctapdf with the layout so far, when "Enviar solo..." is ticked (`always`: regardless)
        SummaryEmail,    // met_estctar3 when "Enviar solo..." is ticked
        PrintingHouse,   // `number` 1 met_enviamoore, 2 met_enviamoore2, 3 met_enviamoree3
        Character,       // `number` 1 met_resumido2_caracter, 2 met_voucher55, 3 caracterbrunelt
        PageCounter,     // vpbn_nnumpagina = the member's sequence number
        PageOne,         // vpbn_nnumpagina = 1
        Order,           // the lines ordered by the columns of `text` (comma separated)
        EndWithoutLines, // format 34: no line left ends the member's dispatch
    };
    Kind kind;
    QString text;
    Prep prep = Prep::Notes;
    int number = 0;
    bool always = false;
};
using DispatchPlan = std::vector<DispatchStep>;

// The steps of rules 1 to 35 that apply, in order (the paper step is the dispatch's).
DispatchPlan dispatchPlan(const DispatchInputs& in);

// The paper layout once the rules have run: blank when nothing goes on paper (client
// 0016; e-mail, printing house or 0274's format 45 at clients other than 0082; e-mail
// at 0082), else the client's replacement (0244, 0210, 0183) or `layout`.
QString paperLayout(const DispatchInputs& in, const QString& layout);

}  // namespace statements
