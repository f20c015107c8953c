// The members area: the member record asmaestras, read by the ledger (the member a
// journal-entry line concerns), the member inquiry and every module that works per member.
#include "SchemaAreas.h"
#include "members/MemberCatalogues.h"
#include "members/BenefitPaymentsSchema.h"
#include "members/EmployersSchema.h"
#include "members/DepartmentSchema.h"
#include "members/MemberAccountsSchema.h"
#include "members/MemberInquirySchema.h"
#include "members/BenefitUsesSchema.h"
#include "members/ExternalGuarantorSchema.h"
#include "members/MemberKeyLockSchema.h"
#include "members/ResignationSchema.h"
#include "members/LiquidationLoadSchema.h"
#include "members/ClosingRecordsSchema.h"
#include "members/LoanSettlementSchema.h"
#include "members/LiquidationEntrySchema.h"
#include "members/MemberListingSchema.h"
#include "members/FirmRunSchema.h"
#include "members/StatementMailSchema.h"

namespace schema {

namespace {

// One row per member, keyed by the member id. The name cnombreaso holds three fixed
// fields: characters 1 to 12 the first surname, 13 to 24 the second, 25 to 42 the given
// names. Texts are empty and amounts 0 until known; dates, the photo path and the
// liquidity percentage stay null until set. The self-service key is wide enough for a
// salted hash: it must never be stored in the clear.
const char* const kAsmaestras =
    "CREATE TABLE asmaestras ("
    " cidasociad VARCHAR(20) PRIMARY KEY,"
    " ccedulasoc VARCHAR(20) NOT NULL DEFAULT '',"
    " cnombreaso VARCHAR(60) NOT NULL DEFAULT '',"
    " cnombrecom VARCHAR(120) NOT NULL DEFAULT '',"
    " cestasocio VARCHAR(1) NOT NULL DEFAULT '',"
    " ccondasoci VARCHAR(2) NOT NULL DEFAULT '',"
    " ccondlabor VARCHAR(2) NOT NULL DEFAULT '',"
    " cinstuasoc VARCHAR(10) NOT NULL DEFAULT '',"
    " ctipoplani VARCHAR(2) NOT NULL DEFAULT '',"
    " cidivision VARCHAR(10) NOT NULL DEFAULT '',"
    " cinstdepto VARCHAR(10) NOT NULL DEFAULT '',"
    " cprofesaso VARCHAR(10) NOT NULL DEFAULT '',"
    " cformapago VARCHAR(2) NOT NULL DEFAULT '',"
    " ccoddelega VARCHAR(20) NOT NULL DEFAULT '',"
    " ccondelega VARCHAR(10) NOT NULL DEFAULT '',"
    " dfechainga TIMESTAMP,"
    " dfechasali TIMESTAMP,"
    " dfecharenu TIMESTAMP,"
    " dfechanaci TIMESTAMP,"
    " nsalarioas NUMERIC(18,2) NOT NULL DEFAULT 0,"
    " nsalarione NUMERIC(18,2) NOT NULL DEFAULT 0,"
    " crutafotoa VARCHAR(254),"
    " cboletaing VARCHAR(20) NOT NULL DEFAULT '',"
    " cfirmletra VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cclaveloca VARCHAR(200) NOT NULL DEFAULT '',"
    " cnumregist VARCHAR(20) NOT NULL DEFAULT '',"
    " ccarneaso VARCHAR(20) NOT NULL DEFAULT '',"
    " cinfoadici TEXT NOT NULL DEFAULT '',"
    " cmensaofic TEXT NOT NULL DEFAULT '',"
    " cconttecno VARCHAR(1) NOT NULL DEFAULT 'N',"
    " nporcliqui NUMERIC(7,2),"
    " casoconfid VARCHAR(1) NOT NULL DEFAULT '',"
    " ndeudasemp NUMERIC(18,2) NOT NULL DEFAULT 0,"
    " ncuotasoen NUMERIC(18,2) NOT NULL DEFAULT 0,"
    " ndeubanpop NUMERIC(18,2) NOT NULL DEFAULT 0,"
    " nmontoemba NUMERIC(18,2) NOT NULL DEFAULT 0,"
    " ncuotaemba NUMERIC(18,2) NOT NULL DEFAULT 0,"
    " cvaliembar VARCHAR(1) NOT NULL DEFAULT 'N')";

// crcambline's 20 columns, those of the credit area's first (same types).
std::vector<ColumnDef> lineChangeColumns() {
    auto t = [](const char* name, int width) { return text(QString::fromLatin1(name), width); };
    auto money = [](const char* name) { return amount(QString::fromLatin1(name), 18, 2); };
    auto rate = [](const char* name) { return amount(QString::fromLatin1(name), 9, 4); };
    auto n = [](const char* name) { return whole(QString::fromLatin1(name)); };
    return {t("cnumoperac", 20),  timestamp(QStringLiteral("dfechamovi")), t("clineaorig", 10), t("clineadest", 10),
            rate("ntasaorige"),   rate("ntasadesti"),   money("nsaldocred"), money("ncuotorige"), money("ncuotdesti"),
            n("nnumcuorig"),      n("nnumcuodes"),      t("cidasociad", 20), t("cctaorigen", 35), t("cctadestin", 35),
            t("cusuarcamb", 20),  n("nfrecupago"),      t("cconcepcam", 2),  nullable(t("cconsectut", 10)),
            t("ctipasient", 3),   t("cnumasient", 10)};
}

}  // namespace

Area membersArea() {
    Area a;
    a.name = QStringLiteral("members");
    a.migrations.push_back({1, {
        QString::fromLatin1(kAsmaestras),
        // Members are searched by name and by identity card.
        QStringLiteral("CREATE INDEX asmaestras_nombre ON asmaestras (cnombreaso)"),
        QStringLiteral("CREATE INDEX asmaestras_cedula ON asmaestras (ccedulasoc)"),
    }});
    a.migrations.push_back({2, memberCatalogueSteps()});
    // Employers, their payroll programs and the labour conditions.
    a.migrations.push_back(employersMigration(3));
    a.migrations.push_back({4, benefitPaymentSteps()});
    // The members' bank accounts in full, their vehicles and the banks for transfer files.
    a.migrations.push_back({5, memberAccountSteps()});
    // The departments (service centres) members carry.
    a.migrations.push_back({6, departmentSteps()});
    // What the member inquiry reads besides the member, and the index of its log.
    a.migrations.push_back({7, memberInquirySteps()});
    // The loans' invoice documents the credits panel lists.
    a.migrations.push_back({8, memberInquiryPanelSteps()});
    // The external guarantors the credit detail names.
    a.migrations.push_back({10, externalGuarantorSteps()});
    // The periods of a benefit and the members' uses of it (members/BenefitUsesSchema.cpp).
    a.migrations.push_back({11, benefitUseSteps()});
    // The path of the member's signature picture, which the desk's signature viewer shows
    // beside the authorised persons' own (caretiross.crutafirma).
    a.migrations.push_back({12, {addColumns(QStringLiteral("asmaestras"), {text(QStringLiteral("crutafirma"), 250)})}});
    // The failed self-service logins counted per member, and the lock's length.
    a.migrations.push_back({13, memberKeyLockSteps()});
    // A member's exit: the whole resignation record under its new key, the member's exit
    // columns and history copy, and the tables the resignation and its letters read
    // (members/ResignationSchema.cpp).
    a.migrations.push_back({14, resignationSteps()});
    // The custody history of a liquidation: the balances of each custody origin instance
    // before the firm run moved them, and the destination product of its pair.
    a.migrations.push_back({16, {ensureTable(QStringLiteral("asprocusto"),
                                             {text(QStringLiteral("cidasociad"), 20), text(QStringLiteral("ccoddeducc"), 4),
                                              text(QStringLiteral("cnumdeducc"), 10), amount(QStringLiteral("nmtoprinci")),
                                              amount(QStringLiteral("nmtointere")), text(QStringLiteral("cdestino"), 4)},
                                             {QStringLiteral("cidasociad"), QStringLiteral("ccoddeducc"), QStringLiteral("cnumdeducc")})}});
    // Loading a member for liquidation: client 0354's employer-contribution record, the
    // multi-custody snapshot of the origin balances, the surplus calculations already made
    // (read only), and the closings read by the latest date and by member and date.
    a.migrations.push_back({17, liquidationLoadSteps()});
    // The line-change history of a loan moved at liquidation in its whole record: the
    // member, the two ledger accounts, the user, the frequency, the concept, the
    // liquidation's consecutive and the change's journal entry beside the credit area's
    // columns (laid down here first when this area runs before the credit area's).
    a.migrations.push_back({20, {ensureTable(QStringLiteral("crcambline"), lineChangeColumns())}});
    // Closing a liquidated member's file: the payroll backup, the items liquidated, the
    // documents' history copy, the policies and their log, the certificate tables.
    a.migrations.push_back({21, closingRecordSteps()});
    // Settling the loans of a liquidation: the loans client 0220 registers per
    // liquidation and the rate-increment rules of the credit lines.
    a.migrations.push_back({22, loanSettlementSteps()});
    // A liquidation paid out through a transit account: the link to its payment request.
    a.migrations.push_back({23, liquidationEntrySteps()});
    // The member listing: its catalogues, the members' additional information and the
    // member columns its boxes read (members/MemberListingSchema.cpp).
    a.migrations.push_back({24, memberListingSteps()});
    // The firm liquidation: the pay-out kind of each liquidation, the fixed-term savings
    // liquidated with the member, the signature records and the member's personnel action.
    a.migrations.push_back({25, firmRunSteps()});
    // The journal of the statements a run mails, so a run cut short resumes without
    // mailing a member twice.
    a.migrations.push_back({26, statementMailSteps()});
    // A reason of leaving, so that a new database can take a resignation.
    a.migrations.push_back({27, firstResignationReasonSteps()});
    return a;
}

}  // namespace schema
