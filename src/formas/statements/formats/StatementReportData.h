#pragma once
// The report data of one member's statement: the report variables every statement gets
// (flags, the statement kind, logo and contacts, client 0094's information, client 0354's
// instalments) and the preparations the format rules name, over the member's lines as the
// dispatch holds them. Every read is one statement for the member, whatever its number of
// credits; nothing is written. A failing read shows its message and answers false, which
// ends that member's dispatch only.
#include "StatementDispatch.h"

#include "formas/statements/gathering/RunOptions.h"
#include "formas/statements/gathering/StatementAvailability.h"

#include <QDate>

#include <functional>
#include <optional>
#include <vector>

class Connection;

namespace statements {

// What the preparations read of the screen besides the run's options.
struct ReportChoices {
    bool transactionComments = false;   // "Mostrar Comentarios de Transacciones"
    bool otherGuarantees = false;       // "Mostrar Otras Garantías."
    bool basicAvailability = false;     // "Solo datos básicos"
    bool frozenAvailability = false;    // "Disponible congelado"
    bool message = false;               // "Emitir  Mensaje"
    Cursor dayRates;                    // cur_tipocambio: the day's rate of each foreign currency
    bool printingHouse = false;         // "Generar Archivos Moore"
    QDate rateDate;                     // the exchange-rate date (txtfectipcamb)
};

// Client 0164's side-by-side table deduc2_0158: a row per product (D) or per credit (P),
// whichever are more, each ordered by description, the other kind filling the rows from
// the first; the member's availability (K amortiza) and guaranteed balance (X saldo) on
// every row.
Cursor sideBySideTable(const Cursor& lines, const QString& memberId);

// Client 0186's debt level and member figures (vlcc_endeudamie, vlcc_csobreahor,
// vlcc_cgaranahor, vlcc_dfechaingc, vlcc_dfechainga, vlcn_nsalarioas): blank and 0 at
// other installations or when the member row is missing.
void setIndebtedness(Connection& c, const Installation& in, StatementReport& r);

class StatementReportData : public ReportPreparations {
public:
    StatementReportData(Connection& c, const RunOptions& run, ReportChoices choices);

    // The member's availability rows (met_calcdispo) of client 0040's frozen lines; by
    // default the run's computation. False when they could not be made (messages shown).
    using Availability = std::function<bool(const QString& member, std::vector<AvailabilityRow>& rows)>;
    void setAvailability(Availability availability) { m_availability = std::move(availability); }

    bool common(StatementReport& report) override;
    bool prepare(Prep prep, StatementReport& report) override;
    // The first read that failed, told once with its cause; every preparation after it
    // answers false without a word: the run stops at it.
    QString readFailure() const override { return m_readFailure; }

    // The statement date of the preparations: the chosen closing in a history run, the
    // working date otherwise.
    QDate statementDate() const;

private:
    bool logoAndContacts(StatementReport& r);
    bool additionalInformation(StatementReport& r);
    bool instalments0354(StatementReport& r);
    bool observation(StatementReport& r);
    bool appliedInstalments(StatementReport& r);
    bool latestAmortisation(StatementReport& r);
    bool chargePerInstalment(StatementReport& r, bool own);
    bool salaryFigure(StatementReport& r);
    bool invoices(StatementReport& r);
    bool interestAdjustment(StatementReport& r);
    void exchangeRateText(StatementReport& r);
    bool movementValues(StatementReport& r);
    void seniority(StatementReport& r);
    void sideBySide(StatementReport& r);
    bool grouped(StatementReport& r);
    bool instalmentDetail(StatementReport& r);
    void frozenLines(StatementReport& r);
    void indebtedness(StatementReport& r);
    bool fail(const char* text, const char* title, int icon);

    Connection& m_c;
    RunOptions m_run;
    ReportChoices m_choices;
    std::optional<Cursor> m_groups;   // cur_grupos, read once a run
    Availability m_availability;
    QString m_localTitle, m_foreignTitle;   // client 0010's credit groups (vpbc_monloc, vpbc_monext)
    QString m_readFailure;
};

}  // namespace statements
