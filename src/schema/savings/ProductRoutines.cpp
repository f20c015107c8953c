// The server procedures of the savings products: the SINPE daily restriction of a product.
#include "ProductColumns.h"
#include "ProductRate.h"
#include "schema/SchemaAreas.h"
#include "schema/ServerCatalog.h"

namespace schema {

namespace {

bool failed(const ServerCall& call, const QString& why) {
    if (call.message) *call.message = why;
    return false;
}

// Usp_Ins_Deduc_InsertRestricc (product code, service code, amount): records the daily
// SINPE transaction limit of the product, replacing the one it had. The amount is kept
// with two decimals; 0 is a limit like any other.
bool insertRestriction(const ServerCall& call) {
    if (call.args.size() != 3)
        return failed(call, QStringLiteral("Usp_Ins_Deduc_InsertRestricc espera 3 argumentos"));
    const QString code = call.args[0].toString().trimmed();
    if (code.isEmpty()) return failed(call, QStringLiteral("Usp_Ins_Deduc_InsertRestricc: falta el código del producto"));
    if (!call.conn.exec(QStringLiteral("INSERT INTO geRestrSIN (cCodDeducc, cCodServic, nMontTran) VALUES (?, ?, ?)"
                                       " ON CONFLICT (cCodDeducc) DO UPDATE SET cCodServic = excluded.cCodServic,"
                                       " nMontTran = excluded.nMontTran"),
                        {code, call.args[1].toString().trimmed(), call.args[2].toDecimal().rounded(2)}))
        return failed(call, call.conn.lastError());
    return true;
}

}  // namespace

void registerProductRoutines(ServerCatalog& catalog) {
    catalog.addProcedure(product::kRestrictionProcedure, insertRestriction);
    product::registerProductRate(catalog);
}

}  // namespace schema
