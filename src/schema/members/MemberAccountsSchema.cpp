#include "MemberAccountsSchema.h"

namespace schema {

const std::vector<ColumnDef>& memberBankAccountColumns() {
    // Codes are the member's (asmaestras), the account type's (astipoctas), the member
    // bank's (asinstbanc), the currency's (comoneda) and, for transfer files, the bank
    // of babancostr. The default mark is "S" on at most one account of a member per
    // bank institution. The IUC number is a text of digits.
    static const std::vector<ColumnDef> columns = {
        text(QStringLiteral("cidasociad"), 20),
        text(QStringLiteral("cctabancas"), 20),
        text(QStringLiteral("ctipoctaba"), 2),
        text(QStringLiteral("ccodbanca"), 2),
        flag(QStringLiteral("ccuentadef")),
        text(QStringLiteral("ccodmoneda"), 3),
        text(QStringLiteral("cctabancli"), 20),
        text(QStringLiteral("ccodbancli"), 2),
        flag(QStringLiteral("cusactacli")),
        text(QStringLiteral("ccuentiban"), 22),
        text(QStringLiteral("ccodbancas"), 3),
        text(QStringLiteral("nnumeroiuc"), 10),
    };
    return columns;
}

const std::vector<ColumnDef>& memberVehicleColumns() {
    // The model year is kept as the digits of the year ("1990").
    static const std::vector<ColumnDef> columns = {
        text(QStringLiteral("cidasociad"), 20),
        text(QStringLiteral("cnumeplaca"), 20),
        text(QStringLiteral("cmarcavehi"), 20),
        text(QStringLiteral("cmodeloveh"), 4),
        text(QStringLiteral("cnumseriev"), 30),
        text(QStringLiteral("ctipovehic"), 20),
        text(QStringLiteral("ccaracvehi"), 120),
    };
    return columns;
}

std::vector<Step> memberAccountSteps() {
    const QString accounts = QStringLiteral("asctasbanc");
    return {
        ensureTable(accounts, memberBankAccountColumns(),
                    {QStringLiteral("cidasociad"), QStringLiteral("ctipoctaba"), QStringLiteral("ccodbanca"),
                     QStringLiteral("cctabancas")}),
        // The IBAN may stand only on accounts of one person.
        ensureIndex(QStringLiteral("asctasbanc_iban"), accounts, {QStringLiteral("ccuentiban")}),
        ensureTable(QStringLiteral("asvehiasoc"), memberVehicleColumns(),
                    {QStringLiteral("cidasociad"), QStringLiteral("cnumeplaca")}),
        ensureTable(QStringLiteral("babancostr"),
                    {text(QStringLiteral("ccodigoban"), 3), text(QStringLiteral("cdescripba"), 60)},
                    {QStringLiteral("ccodigoban")}),
    };
}

}  // namespace schema
