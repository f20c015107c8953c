#pragma once
// The analytic ledger's print as plain values: the screen's controls and the properties
// it set at start-up, so the run, its tests and the benchmark need no widget. Beside
// them, the steps of the run that read nothing: the movement kind, the date checks, the
// report description, the span the lines are gathered over and the local removal of the
// excluded accounts.
#include "PeriodFacts.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

class Connection;
class Cursor;

namespace analyticledger {

// The texts of the movement-kind box.
inline constexpr const char* kKindApplied = "Aplicados del Mes";
inline constexpr const char* kKindHistory = "Historicos";
inline constexpr const char* kKindTransit = "Transitos";
inline constexpr const char* kKindAll = "Todos";

// Client 0032's special format, once the user has chosen between its two forms.
enum class SpecialForm { None, Detailed, Summarised };

struct Request {
    // The controls (account codes already masked; an empty box is an empty text and an
    // empty date a null QDate).
    QDate start, end;                    // txtfechaini, txtfechafin
    QString firstAccount, lastAccount;   // txtcuenta1, txtcuenta2
    QString movement = QString::fromLatin1(kKindAll);   // cmbmovimiento
    bool byEntryType = false;            // ChkTipAsie
    QString entryType, entryTypeText;    // cmbtipasie: its value and its shown text
    bool excludeEntryType = false;       // chkexctpas
    QString excludedType, excludedTypeText;   // cmbtipasi2
    bool observations = false;           // chkobservasi
    bool withoutMovement = false;        // chkemicuen
    bool memberAsDetail = false;         // chknombre
    bool groupByEntryType = false;       // ChkAgrTipo
    int form = 1;                        // OpgFormRep: 1 vertical, 2 horizontal, 0 neither
    bool referenceCatalogue = false;     // chkutilirecat
    bool summarised = false;             // chkEmitResume
    bool positiveOnly = false;           // chksinsaldo
    bool oneCentre = false;              // chkCentroCosto
    QString centre;                      // Combo1
    bool exportToSheet = false;          // chkexportarexcel
    QString sheetFile;                   // txtarchivo
    bool specialFormat = false;          // chkFormatoEsp
    SpecialForm special = SpecialForm::None;   // the form of the special format chosen
    // The layout's options.
    bool originCurrency = false;         // chkmonedaorig
    int format = 1;                      // cmbformat: "1", "2" or "3"
    bool groupByDate = false;            // ChkAgruFec
    bool groupByAccount = false;         // ChkAgrCuen
    bool openingBalance = false;         // chkSaldoInicial
    bool detailedSpecial = false;        // chkEmiteEspec

    // The properties.
    QString imputmasca;                  // prp_imputmasca
    QString ciniperiod, cfinperiod;      // prp_ciniperiod, prp_cfinperiod
    QString cmesciecon;                  // prp_cmesciecon
    QString cmescontac;                  // prp_cmescontac
    QString cmesconact;                  // prp_cmesconact
    bool cvalcierre = false;             // prp_cvalcierre "S"
    bool cvalsalini = false;             // prp_cvalsalini "S"
    bool cmostcolad = false;             // prp_cmostcolad "S": the account-description format
    bool exclucuentas = false;           // prp_exclucuentas
    QStringList cuentasel;               // prp_cuentasel: the excluded codes, unquoted

    QString client;                      // the installation's client code
};

// The movement kind of the box's text; any text but the three named ones is "Todos".
periodfacts::Movement movementOf(const QString& kind);

// A refusal of the checks: the message and its title.
struct Refusal {
    QString message, title;
};
// The first check: a start after the end.
std::optional<Refusal> orderRefusal(const Request& r);
// The last check: both dates are needed and in order, whatever the movement kind (an
// empty date would otherwise reach the server as an empty bound).
std::optional<Refusal> rangeRefusal(const Request& r);

// vpbc_cdescrepor: the dates, the accounts, the kind and the entry-type filters.
QString description(const Request& r);

// The last account of the range as the gathering compares it. A posting account is its
// own bound; a header account stands for its branch, so that "1" as the last account
// takes in every account below it: the bound is the branch's last code (the header itself
// when nothing lies below it). Unset when the chart cannot be read.
std::optional<QString> lastBoundOf(Connection& c, const QString& code, bool header);

// The export box's path (txtarchivo): the print folder joined with "1" (the separator
// added when the folder lacks one); empty for an empty folder, which the print refuses.
QString exportPath(const QString& printFolder);

// The special format's record kind (TipoReporte): "D" detailed, "R" summarised.
QString reportKind(SpecialForm form);
// The special format's vpbc_cdescrepor: the period alone, "<start> al <end> " (the
// summarised form "<start> hasta el <end> "); an empty end adds nothing.
QString specialDescription(const Request& r);
// The request as the special format runs it: no opening-balance procedure (the lines
// from the start itself), no excluded accounts and no account-description format.
Request asSpecialFormat(Request r, SpecialForm form);

// The span of the gathered lines: from the start at 00:00:00, moved to the 1st of its
// month while the opening-balance procedure is used, to the end at 23:59:59.
QDateTime gatheredFrom(const Request& r);
QDateTime gatheredUntil(const Request& r);
// cfechainic ("dd/MM/yyyy 00:00:00", after that move) and cfechafina ("dd/MM/yyyy").
QString startText(const Request& r);
QString endText(const Request& r);

// Removes the rows of the excluded accounts (prp_exclucuentas with codes in
// prp_cuentasel), comparing codes without their trailing blanks.
void dropExcludedAccounts(const Request& r, Cursor& rows);

}  // namespace analyticledger
