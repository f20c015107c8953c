#pragma once
// The member-parameters row (asparamete) as one table of column metadata, in the order of
// the parameters screen's column list: the 87 columns every database has (cajuplazca and
// crutaimage among them, listed for their clients only), then the 18 that some databases
// lack, each listed while its switch is on. The row's DDL is the member-parameters
// area's; this table types the values the screen writes and says, per column, which
// control of which page shows it and how a stored value reaches the control and comes
// back. The rules the table names are steps of the screen's reader and writer
// (formas/members/parameters/MemberParamMapping), each named there by its rule.
//
// Pages: 1 "Parámetros Especiales", 2 "Condiciones Laborales", 3 "Parámetros
// Liquidaciones", 4 "Estado de Cuenta"; 0 no control.
#include "schema/ColumnDef.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace schema::memberparams {

inline const QString kTable = QStringLiteral("asparamete");

// The screen's feature switches, each on for some clients and databases (switches()).
enum class Switch {
    None,
    ExDonacion,         // prp_exdonacion: the donations account (0022)
    TitBoleta,          // prp_titboleta: the fair-ticket title (0027)
    ClienteCampo,       // prp_clientecampo: the extra e-mail attachment (0150)
    CajusPlazo,         // prp_cajusplazo: adjusting the term with a rate change (0087)
    CorreoLiqui,        // prp_correoliqui: the liquidation vouchers' address (0272)
    ActuSalario,        // prp_actusalario: the net salaries loaded by hand
    AfiliadosMenores,   // prp_afiliadosmenores: minors as members
    Habilita4294,       // prp_habilita4294: the liquidations' authorisation (0035)
    CBloqueInf,         // prp_cbloqueinf: the personal data locked in the app
    CapacidadEspecial,  // prp_capacidadespecial: the special payment capacity
    CReingCust,         // prp_creingcust: custody contributions on re-entry
    CusaPriori,         // prp_cusapriori: products of priority zero left out
    CusaCorPen,         // prp_cusacorpen: the employer's frequency for former members
    Cactu13404,         // prp_cactu13404: partial payments left in transit
    CMensajLiq,         // prp_cmensajliq: the voucher's message with its line breaks (0094)
};

// A switch is on when the installation is one of `clients` (none: any), every column of
// `columns` ("table.column") and every procedure of `procedures` exists and, with
// `areaCode506`, the company's telephone area code (gecompania.ccodareate, trimmed) is
// "506".
struct SwitchDef {
    Switch sw;
    QString name;
    QStringList clients;
    QStringList columns;
    QStringList procedures;
    bool areaCode506 = false;
};
const std::vector<SwitchDef>& switches();
const SwitchDef& switchDef(Switch sw);

// How a stored value reaches its control (flags and codes go as stored).
enum class ReadRule {
    Stored,         // as stored
    Trimmed,        // the text trimmed
    Criterion,      // ctipobusca: "N" shows "N" ("Nombre"), anything else "I"
    FirstOption,    // an "S" / "N" pair: "S" the first option, anything else the second
    Number,         // text of digits shown as its whole number (0 when empty)
    Format,         // the statement format's number, found in the installation's list
    Comment,        // ccomentari and ccomentar2, each trimmed, one after the other
    DatePart,       // the date of the value, or none
    Message,        // cmensajead: as stored with the message switch, trimmed without it
    TempAccount,    // ccuentacon: empty for no value or the leftover "&vlcc_ctatempo"
    MailRoutine,    // cRepCorreo: the list's own spelling of a name of the closed list, or none
    KeyFormat,      // cRepoClave: a name of its closed list, or none
    NoControl,      // not shown
};

// How the control's value is written.
enum class WriteRule {
    Control,        // the control's value as the column's kind (a tick "S", none "N")
    Trimmed,        // the text trimmed at both ends
    Empty,          // always the empty text
    BlankWhenEmpty, // ccodcondle, ccodcondls: the code, or one blank
    NullWhenEmpty,  // ctipasiben: the code, or no value
    Criterion,      // "N" for "Nombre", "I" otherwise
    Format,         // the chosen format's number; none chosen keeps the stored number
    CommentFirst,   // the first 250 characters of the trimmed comment
    CommentSecond,  // its characters 251 to 500 while format 23 is chosen, else empty
    PathStem,       // the trimmed path without the extension of its last component
    TempAccount,    // the trimmed account, empty for the leftover "&vlcc_ctatempo"
    WhenOn,         // the control's value while `switchColumn` is written "S", else 0 or empty
    DateWhenOn,     // the date while `switchColumn` is written "S" and a date is given, else none
    Message,        // cmensajead: see the writer
    Plain,          // ccommemail: without line breaks and quote marks
    Count,          // a whole number of up to five digits, 0 when none
    Digits,         // cconsliqui: the number as plain digits, only while its box was open
    MailRoutine,    // a name of the closed list; none chosen "PRGESTCTA5"
    KeyFormat,      // a name of its closed list; none chosen the empty text
};

struct MemberParamColumn {
    ColumnDef def;
    int page = 0;
    QString control;        // the control's objectName; empty: none
    ReadRule read = ReadRule::Stored;
    WriteRule write = WriteRule::Control;
    QString switchColumn;   // WhenOn, DateWhenOn
    Switch sw = Switch::None;   // listed only while the switch is on
    QStringList clients;    // listed only for these clients

    MemberParamColumn& reading(ReadRule r);
    MemberParamColumn& writing(WriteRule w);
    MemberParamColumn& when(const QString& column);
    MemberParamColumn& dateWhen(const QString& column);
    MemberParamColumn& onlyWith(Switch s);
    MemberParamColumn& onlyFor(const QStringList& codes);
};

const std::vector<MemberParamColumn>& columns();
const std::vector<ColumnDef>& columnDefs();
// By column name (case-insensitive); null when none.
const MemberParamColumn* column(const QString& name);

// The leftover text that some rows hold in ccuentacon instead of an account.
inline const QString kLeftoverAccount = QStringLiteral("&vlcc_ctatempo");
// The e-mail statement variant stored when none is chosen.
inline const QString kDefaultMailRoutine = QStringLiteral("PRGESTCTA5");
// The statement format whose comment takes 500 characters.
constexpr int kLongCommentFormat = 23;
constexpr int kCommentPart = 250;

// The routines named by the row are a closed list in code: the row stores, and the account
// statement runs, only a name of these lists, whatever a row holds.
// The sets of routines that send statements by e-mail (cRepCorreo), as the list offers them.
const QStringList& mailStatementRoutines();
// The list's spelling of a stored name (compared without case); empty when not in the list.
QString mailStatementRoutine(const QString& stored);
// The formats of the members' key letters (cRepoClave). Keys are kept only as hashes, so no
// format can print a stored key: the list is empty until a letter that prints a key when it
// is issued exists.
const QStringList& keyLetterFormats();
QString keyLetterFormat(const QString& stored);

}  // namespace schema::memberparams
